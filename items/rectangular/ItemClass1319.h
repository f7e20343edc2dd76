#pragma once
// The arched hood, D deep: two cheeks of base W whose straight flanks rise, tangent, into a round top of
// radius R, H high over a straight e at the base; a wrapper strip runs over the straights, the flanks and
// the arc.
//
// Dimensions: 0 W, 1 D, 2 H, 3 R, 4 e. Options: 0 and 1 the notch sizes of the cheeks and the wrapper (not
// given: the seam's), 2 and 3 their angles.

#include "items/rectangular/RectangularItem.h"

class ItemClass1319 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1319;
    enum Dimension : int { Width, Depth, Height, Radius, Straight };
    enum Choice : int { CheekNotchSize, WrapperNotchSize, CheekNotchAngle, WrapperNotchAngle };

    explicit ItemClass1319(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    void readDimensions() override;
    void developFlatPattern() override;
    // Besides the ranges, a top wider than the distance from a base corner to its centre (3): the flanks
    // could not touch it.
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;

    // Working values of the last readDimensions.
    double W = 0, D = 0, H = 0, R = 0, e = 0;
    double q = 0;       // from a base corner (on top of the straight) to the arc's centre
    double c = 0;       // the flanks' angle
    double span = 0;    // s: between the two tangent points
    double rise = 0;    // t: the tangent points' height over the straight
    double run = 0;     // u: each flank's run

private:
    void drawCheek();
};
