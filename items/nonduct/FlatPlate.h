#pragma once
// The base of the flat sheet-metal items that have no duct section: plates, discs, rings, lugs and the
// like. Each develops its flat parts with the pen and draws its model as a drawing of the flat part in the
// plane z = 0, which the 3D view shows flat and never turns. No connectors, no seams.
//
// Classes whose checks need the developed part (the part checker's verdict on holes and crossings) answer
// validatesAfterBuild with 1 and call partCheckAfterDeveloping from checkDimensions: the build develops
// first and then validates with the check asked for.

#include "foundation/DynPtrArray.h"
#include "items/components/RectanglePanel.h"
#include "items/model/Item.h"
#include "items/model/Point3D.h"

#include <initializer_list>

// One dimension a plate adds: its default (millimetres for a length), label message and unit kind.
struct PlateDimension {
    double value;
    int32_t label;
    int32_t unitKind;
};

// The cut-out panels an item keeps between reading its dimensions and drawing; it owns them.
struct OwnedPanels : DynPtrArray<RectanglePanel> {
    OwnedPanels() = default;
    OwnedPanels(const OwnedPanels&) = delete;
    OwnedPanels& operator=(const OwnedPanels&) = delete;
    ~OwnedPanels() { deleteAllObjects(); }
};

class FlatPlate : public Item {
public:
    // Pattern number 0 makes the empty object that reading fills; the flat-model flags are set either way,
    // since they are not stored.
    FlatPlate();

    int category() override { return CategorySheetMetal; }

protected:
    // The drawing of the model: outlines in every view, dimension lines beside them, annotations in the
    // fixed views.
    static constexpr int ModelViews = 63;
    static constexpr int NoteViews = 9;

    // Appends the dimensions in order, each numbered by its place in the parameter list (state 0, group 0),
    // lengths in the database's units.
    void addDimensions(std::initializer_list<PlateDimension> dimensions);
    // Halfway from a to b: where the model notes what a line measures.
    static Point3D midpoint(const Point3D& a, const Point3D& b) { return a.plus((b.x - a.x) / 2, (b.y - a.y) / 2, 0); }
    // A length option's default or bound given in millimetres, in the database's units (options, unlike
    // parameters, do not convert their own).
    static double optionLength(double millimetres);
    // Record dimensions first to first + count - 1 into parameters 0 to count - 1, then the calculation;
    // answers 1 (the dimension record operation of most plates).
    int takeRecordDimensions(const DimensionRecord& record, int first, int count);

    // The outline: an outer island with one path on the cutting layer, and its end.
    void beginOutline();
    void finishOutline();
    // The part being drawn, finished without fitting.
    void finishPlate() { finishPart(0, 0); }

    // Each valid panel's outline cut out of the part being built (or the last finished one) at the panel's
    // position moved by (dx, dy).
    void cutOutPanels(DynPtrArray<RectanglePanel>& panels, double dx = 0, double dy = 0);
    // One panel's outline cut out there, centred at (x, y); nothing for a panel that is not valid.
    void cutOutPanel(RectanglePanel* panel, double x, double y);
    // Each panel's outline in the model about the origin, at its own position.
    static void drawPanelOutlines(DynPtrArray<RectanglePanel>& panels, const Point3D& origin);

    // Without the check (the checks before developing): -1. With it, every developed part must pass the
    // part checker (no crossing islands, every hole inside an outline), else DimensionsRefused.
    int partCheckAfterDeveloping(int check);
};
