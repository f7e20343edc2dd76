/*
 * Each override is a constant answer or an empty body, and the class declares no fields, so the
 * order of calls makes no difference. What goes in through an add or set call cannot be read back:
 * after addConnectorStrip the count is still 0 and connectorStrip still returns false. Lookups
 * that return false leave their output argument as the caller had it, while the material getters
 * do write theirs.
 */
#pragma once
// A job item for the benchmarks: it answers every question an item asks with the plain answer of an owner
// that keeps nothing (no connectors, seams, sheets or attachments). Benchmarks derive from it for what they
// need.

#include "foundation/String.h"
#include "items/model/ItemOwner.h"

class BenchOwner : public ItemOwner {
public:
    String name() const override { return String("bench"); }
    String description() const override { return String(""); }
    int settingWord() const override { return 0; }
    int drawingModeWord() const override { return 0; }
    int itemKind() const override { return 1; }
    // Both outputs are written, so a caller may pass uninitialised variables here, unlike with the
    // bool lookups below.
    void materialAndGauge(int& m, int& g) const override { m = g = -1; }
    void linerMaterialAndGauge(int& m, int& g) const override { m = g = -1; }
    int linerSide() const override { return 0; }
    void secondMaterialAndGauge(int& m, int& g) const override { m = g = -1; }
    bool isDoubleWalled() const override { return false; }
    int passSide(int) const override { return 0; }
    int passValue(int) const override { return 0; }
    // Agrees with passSide and passValue, which give 0 for any pass; a subclass that varies those
    // by pass has to override this as well.
    bool passSidesEqual() const override { return true; }
    double connectorLength(int, int) const override { return 0; }
    bool connectorReference(int, int, ConnectorReferenceFacts&) const override { return false; }
    void resetConnectorMode(int, int) override {}
    void swapConnectorSizes(int, int, int) override {}
    bool seamReference(int, int, SeamReferenceFacts&) const override { return false; }
    void addConnector(int, const char*, int) override {}
    int changeConnectorType(int, int, const char*, int) override { return 0; }
    void addDamper(int, const char*) override {}
    void setSilencer(int, int, int) override {}
    void addSeam(int, int, const char*) override {}
    void clearConnectorStrips() override {}
    int connectorStripCount() const override { return 0; }
    void addConnectorStrip(const ConnectorStrip&) override {}
    bool connectorStrip(int, ConnectorStrip&) const override { return false; }
    // Null stands for no template, so the result has to be tested before it is used.
    const NotchElement* notchTemplate() const override { return nullptr; }
    bool splitsPaths() const override { return false; }
    int applySpecification(int) override { return 0; }
    void updateConnectorPositions(int) override {}
    void refreshAttachmentPositions() override {}
    void refreshParameterAttachment() override {}
    // The length is not written, not even after setUsableSheetLength, so only the false result may
    // be relied on.
    bool usableSheetLength(double&) const override { return false; }
    void setBlankDivision(int, double) override {}
    void setUsableSheetLength(double) override {}
    void clearBlankPieces() override {}
    void addBlankPiece(const BlankPieceFacts&) override {}
    int blankPieceCount() const override { return 0; }
    bool blankPiece(int, BlankPieceFacts&) const override { return false; }
    void setBlankPieceEdges(int, int, int, int, int) override {}
    int damperReferenceCount() const override { return 0; }
    bool damperReference(int, DamperReferenceFacts&) const override { return false; }
};
