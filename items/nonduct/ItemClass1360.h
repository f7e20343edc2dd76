#pragma once
// A flat saddle plate: a rectangle W wide whose top is cut out by a circular cradle of the radius Rc, its
// lowest point Hc above the bottom edge, reached from the top of each side (Hs high) by a 45-degree
// shoulder. Two fixing holes sit a1 in from the side edges and b1 above the bottom; bolt holes on a pitch
// circle Rp about the cradle's centre are punched only within the cradle arc's span, and a bolt hole that
// would cross the outline is dropped again.
//
// Dimensions: 0 W, 1 Hc, 2 Hs, 3 Rc (group 0); 4 d1, 5 a1, 6 b1 (group 1); 7 Rp, 8 np, 9 d2, 10 phi0
// (group 2). No options.

#include "items/nonduct/FlatPlate.h"

class ItemClass1360 : public FlatPlate {
public:
    static constexpr int32_t TypeId = 1360;
    enum : int {
        Width,
        CradleHeight,
        SideHeight,
        CradleRadius,
        FixingDiameter,
        FixingInset,
        FixingHeight,
        PitchRadius,
        BoltCount,
        BoltDiameter,
        FirstBoltAngle
    };
    // More bolt positions than this are refused: each is drawn and checked one by one.
    static constexpr int MostBolts = 3600;

    explicit ItemClass1360(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    void readDimensions() override;
    void developFlatPattern() override;
    // A cradle that reaches the bottom edge, runs wider than the plate or misses the shoulders answers the
    // cradle height's index.
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;

    double W = 0, Hc = 0, Hs = 0, Rc = 0, d1 = 0, a1 = 0, b1 = 0, Rp = 0, d2 = 0, phi0 = 0;
    int np = 0;
    // The cradle centre's height above the sides' tops, its distance from a top corner and elevation seen
    // from there, the triangle's angles, the shoulder's length and the arc's half-angle from straight down.
    double h = 0, dist = 0, beta = 0, gamma = 0, delta = 0, eps = 0, s = 0, phi = 0;
    // The shoulder line misses the cradle circle (no triangle).
    bool shoulderMisses = false;

    // Bolt position i's angle about the cradle centre, and whether it lies within the cradle's span.
    double boltAngle(int i) const;
    bool boltPunched(int i) const;
};
