#pragma once
// A flat plate shaped as a regular polygon of n sides of the length D (corner to corner of the sharp
// polygon), each corner rounded with the radius r. The outline starts at the origin going left along the
// bottom side and turns clockwise by 360 / n at each corner.
//
// Dimensions: 0 D, 1 r, 2 n (a whole number of sides). No options.

#include "items/nonduct/FlatPlate.h"

class ItemClass1203 : public FlatPlate {
public:
    static constexpr int32_t TypeId = 1203;
    enum : int { Side, CornerRadius, SideCount };
    // More sides than this give a plate tens of metres across: refused before anything is drawn.
    static constexpr int MostSides = 1000;

    explicit ItemClass1203(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    // As many corners and sides as the polygon has: no fixed table of outline points.
    void fillModel(Pattern3d* model) override;

    // Working values: the interior angle a and the corner setback t, from a sharp corner to where its
    // rounding starts.
    double D = 0, r = 0, a = 0, t = 0;
    int n = 0;
};
