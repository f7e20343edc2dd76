#pragma once
// A flat plate P wide with two groups of bolt holes, one on each side, each one row or two parallel rows
// running at an angle away from a common reference point X from the left edge and Y from the bottom edge
// (below it for pattern 129, above it otherwise). The top corners are chamfered: pattern 129 works the
// chamfers out so that each corner is cut square to its rows at the edge distance beyond the last hole
// (none where that distance is not above the hole radius); pattern 130 takes the outline as given (top
// width, both side heights, the left chamfer) and runs the rows the other way in height. Checked after
// developing.
//
// Dimensions: 0 X, 1 Y, 2 P, 3 H (129), then for side 0 (the left group) 4 run, 5 rise, 6 first hole
// along the row, 7 pitch, 8 spacing between the rows (0: one row), 9 edge distance (129), 10 and 11 the
// inner row's first hole from the reference point (calculated); 12 to 19 the same for side 1; 20 T, 21 Hl,
// 22 Hr, 23 Cx0, 24 Cy0 (130). Options: 0 and 1 the holes per row of each side, 2 the hole diameter.

#include "items/nonduct/FlatPlate.h"

class ItemClass1295 : public FlatPlate {
public:
    static constexpr int32_t TypeId = 1295;
    static constexpr int32_t CalculatedChamfers = 129;
    static constexpr int32_t GivenOutline = 130;
    enum : int { RefX, RefY, PlateWidth, PlateHeight, FirstSide };
    // Side s's values from FirstSide + SideStride s.
    enum : int { Run, Rise, FirstHole, Pitch, Spacing, EdgeDistance, HoleX, HoleY, SideStride };
    enum : int { TopWidth = 20, LeftHeight, RightHeight, LeftChamferRun, LeftChamferRise };
    enum : int { HoleDiameter = 2 };

    explicit ItemClass1295(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    void upgradeParameters() override;
    void readDimensions() override;
    void developFlatPattern() override;
    // In both modes a run or rise whose chamfer would divide by 0 answers its index; after developing, the
    // part checker's verdict.
    int checkDimensions(int showMessages) override;
    int validatesAfterBuild() override { return 1; }
    void fillModel(Pattern3d* model) override;

    double X = 0, Y = 0, P = 0, H = 0, Hl = 0, Hr = 0, T = 0, r = 0;
    double run[2] = {}, rise[2] = {}, first[2] = {}, pitch[2] = {}, spacing[2] = {}, edge[2] = {};
    int count[2] = {};
    double theta[2] = {}, cosS[2] = {}, sinS[2] = {}, half[2] = {}, Cx[2] = {}, Cy[2] = {};
    bool single[2] = {};
    int brokenSide = -1;

    static int sideIndex(int side, int value) { return FirstSide + SideStride * side + value; }
    // The direction side s's rows run in: theta_1, and 180 - theta_0 on the left.
    double rowAngle(int side) const { return side == 0 ? 180 - theta[0] : theta[1]; }

private:
    void drawSide(int side);
};
