#pragma once
// A bend whose section is a regular octagon standing in for a round duct: the diameter is the octagon's
// width across flats. Eight flat faces: two cheeks, the inner and outer strips and four slanted faces
// developed by triangulation. Dimensions: 0 the width across flats, 1 the radius to the inner face, 2 the
// angle.

#include "items/model/Item.h"

#include <memory>
#include <vector>

class Def3DArc;

class ItemClass1341 : public Item {
public:
    static constexpr int32_t TypeId = 1341;
    // Flat patterns are developed with at least this many segments per arc.
    static constexpr int FewestPatternSegments = 48;

    explicit ItemClass1341(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    int kind() override { return ItemKindOrdinary; }
    void readDimensions() override { ensureCalculated(); }
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override {}
    void declareConnectors() override {}

    // The octagon's side.
    double side();
    // The eight edge arcs A1 .. A8 of N segments each.
    std::vector<std::unique_ptr<Def3DArc>> edgeArcs(int N);
};
