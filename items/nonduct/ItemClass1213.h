#pragma once
// A flat plate shaped as a sector of a ring: an inner arc of the radius r and an outer arc of r + w over
// the angle a, closed by two radial edges. The inner arc starts at the origin; r of 0 gives a pie slice.
//
// Dimensions: 0 r, 1 a (degrees), 2 w. No options.

#include "items/nonduct/FlatPlate.h"

class ItemClass1213 : public FlatPlate {
public:
    static constexpr int32_t TypeId = 1213;
    enum : int { InnerRadius, Angle, RingWidth };

    explicit ItemClass1213(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    void readDimensions() override;
    void developFlatPattern() override;
    // An angle above 0 and short of a full turn, a radius of 0 or more and a width above 0.
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;

    double r = 0, a = 0, w = 0, R = 0;
};
