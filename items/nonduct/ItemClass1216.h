#pragma once
// A rectangular frame flange L by W (corners rounded by rc), with an optional rectangular opening l by w
// placed from the top-left corner, and a row of bolt holes along each side. The rows start at the corner
// holes, c1 and c2 in from the top-left corner; each has an end pitch at both ends and an inner pitch
// between. Pattern 220 derives the counts from a smallest pitch instead of taking them from options 0
// and 1. Option 3's entry 1 leaves the corner holes out; option 4's entry 1 splits the plate into two L
// halves along a knife running along the opening's bottom edge, across it and along its top edge.
//
// Dimensions: 0 L, 1 W, 2 l, 3 w, 4 opening x, 5 opening y (down from the top), 6 e1, 7 e2, 8 c1, 9 c2,
// 10 rc. Options: 0 N1, 1 N2, 2 hole diameter, 3 corner holes, 4 split.

#include "items/nonduct/FlatPlate.h"

class ItemClass1216 : public FlatPlate {
public:
    static constexpr int32_t TypeId = 1216;
    static constexpr int32_t PitchTablePattern = 220;
    static constexpr int CurrentVersion = 3;
    // More holes than this in one row are refused.
    static constexpr int MostHoles = 10000;
    enum : int {
        Length,
        Width,
        OpeningLength,
        OpeningWidth,
        OpeningX,
        OpeningY,
        EndPitchL,
        EndPitchW,
        CornerX,
        CornerY,
        CornerRadius
    };
    enum : int { HolesL, HolesW, HoleDiameter, CornerHoles, Split };

    explicit ItemClass1216(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    void upgradeParameters() override;
    void readDimensions() override;
    void developFlatPattern() override;
    // Negative counts; with pattern 220 a smallest pitch not above 0 or giving more than MostHoles.
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;

    double L = 0, W = 0, l = 0, w = 0, ox = 0, oy = 0, e1 = 0, e2 = 0, c1 = 0, c2 = 0, rc = 0, h = 0;
    double g1 = 0, g2 = 0;
    int N1 = 0, N2 = 0;
    bool cornerHoles = true;
    // Pattern 220's smallest pitch that gives no count (0 or less), or too many holes: its index, or -1.
    int badPitch = -1;

private:
    // The counts and pitches of one direction: the rows along the length (side 0) or the width.
    void readRows(int side, double length, double corner, double& end, double& inner, int& count);
    void splitPlate();
};
