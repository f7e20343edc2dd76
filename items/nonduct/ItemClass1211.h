#pragma once
// A flat lug: a straight base B, a round top of the radius R whose top lies L above the base, two straight
// sides tangent to the round from the base's ends, and an optional round hole of the radius h concentric
// with the top. The base's left end is the origin.
//
// Dimensions: 0 L, 1 B, 2 R, 3 h. No options.

#include "items/nonduct/FlatPlate.h"

class ItemClass1211 : public FlatPlate {
public:
    static constexpr int32_t TypeId = 1211;
    enum : int { Height, Base, Radius, HoleRadius };

    explicit ItemClass1211(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    void readDimensions() override;
    void developFlatPattern() override;
    // No tangents when a base end lies inside the round; the hole smaller than the round and the base.
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;

    // Working values: the round's centre (cx, cy), the distance k from a base end to it, the round's start
    // and end angles a1 and a2 (clockwise over the top) and the left tangent point (t1x, t1y).
    double L = 0, B = 0, R = 0, h = 0;
    double cx = 0, cy = 0, k = 0, a1 = 0, a2 = 0, t1x = 0, t1y = 0;
    bool noTangents = false;
};
