#pragma once
// The rectangular-to-round boot: a rectangular end W x D facing up turns into a round end of diameter d
// facing sideways. The round end's circle passes through the rectangle's two far corners, so the far side D
// is a chord of it. The body, the warped surface from the near side to the major arc below the chord, is
// developed by triangulation; the collar side over the chord is a flat plate whose lower edge follows the
// minor arc.
//
// Dimensions: 0 the width W, 1 the depth D (the chord), 2 the round end's diameter, 3 the collar height E1,
// 4 the spigot length E2. Option 0: the round end's size convention.

#include "items/model/Item.h"
#include "items/model/PointList.h"

class ItemClass1269 : public Item {
public:
    static constexpr int32_t TypeId = 1269;

    explicit ItemClass1269(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRectangular | CategoryRound; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override {}
    void declareConnectors() override;
    int isRoundOrOval() override { return 1; }
    double length() override { return parameterValue(1); }
    int connectorKind(int) override { return 1; }

    // The near side as a degenerate ring and the major arc of the round end, n segments: both rings hold
    // n + 2 points, rung i joining point i of each.
    void rings(int n, PointList& nearSide, PointList& arc) const;
    // The round end's sagitta above the rectangle's plane.
    double sagitta() const;

    double W = 0, D = 0, d = 0, E1 = 0, E2 = 0, r = 0, theta = 0;
    int segments = 0;
};
