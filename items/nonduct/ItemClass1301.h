#pragma once
// A flat link plate: two round ends of the diameters D0 (above, its centre at the origin) and D1 (its
// centre L below), joined by their two outer tangents, each with an optional hole at its centre.
//
// Dimensions: 0 D0, 1 D1, 2 H0, 3 H1 (the hole diameters), 4 L. No options.

#include "items/nonduct/FlatPlate.h"

class ItemClass1301 : public FlatPlate {
public:
    static constexpr int32_t TypeId = 1301;
    enum : int { FirstDiameter, SecondDiameter, FirstHole, SecondHole, Distance };

    explicit ItemClass1301(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    void readDimensions() override;
    void developFlatPattern() override;
    // Holes smaller than their ends and apart; no end lying within the other.
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;

    // Working values: the radii, the tangents' angle theta and the straight side's run (dx, dy).
    double r0 = 0, r1 = 0, h0 = 0, h1 = 0, L = 0, theta = 0, dx = 0, dy = 0;
};
