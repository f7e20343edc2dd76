#pragma once
// The side plate of a scroll casing: a flat plate whose curved edge is a spiral of four quarter arcs, each
// G smaller in radius than the one before, about a centre C left of and A below the top of the straight
// outlet edge (Do long). A small cut-off arc of the radius B joins the bottom edge to the innermost quarter
// arc. The centre carries a round inlet (Ri) and a circle of n bolt holes on Rb, the first straight above
// it. A wrapper strip Sw wide, as long as the curved edge and the two straight edges besides the outlet
// (plus option 0), is developed as a second part when Sw is above 0; option 1's entry 1 mirrors the side
// plate, not the strip. Checked after developing.
//
// Dimensions: 0 A, 1 B, 2 C, 3 Do, 4 Ri, 5 Rb, 6 G, 7 bolt hole diameter, 8 n, 9 Sw. Options: 0 the strip's
// extra length, 1 mirrored.

#include "items/nonduct/FlatPlate.h"

class ItemClass1287 : public FlatPlate {
public:
    static constexpr int32_t TypeId = 1287;
    enum : int {
        ScrollSize,
        CutOffRadius,
        OutletDistance,
        OutletHeight,
        InletRadius,
        BoltCircleRadius,
        SpiralStep,
        BoltDiameter,
        BoltCount,
        StripWidth
    };
    enum : int { StripExtra, Mirrored };
    static constexpr int MostBolts = 3600;

    explicit ItemClass1287(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    int validatesAfterBuild() override { return 1; }
    void fillModel(Pattern3d* model) override;

    double A = 0, B = 0, C = 0, Do = 0, Ri = 0, Rb = 0, G = 0, rb = 0, Sw = 0;
    int n = 0;
    double r1 = 0, r2 = 0, r3 = 0, r4 = 0, b = 0, e = 0, alpha = 0, Lb = 0;
    bool invalid = false;
    // The strip's length: the curved edge, the bottom and top edges and option 0.
    double stripLength();
};
