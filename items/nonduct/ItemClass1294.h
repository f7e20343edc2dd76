#pragma once
// A flat bracket plate H wide and T high whose lower-left corner is shaped by one of three styles: an
// inclined edge from the left edge's foot (Lv high) to the bottom edge's end (Lh long), a square corner,
// or two edges through a corner point (u, v) from there. Two inclined rows of holes run from a reference
// point as in the other bracket, the top-right corner is cut off when they come within M of it, and two
// optional rows of edge holes run along the bottom edge (from the right) and down the left edge. The
// part is checked after developing.
//
// Dimensions: 0 A, 1 B, 2 C, 3 D, 4 E, 5 F, 6 G, 7 H, 8 T, 9 Lv, 10 Lh, 11 d, 12 M, 13 u, 14 v, 15 and 16
// the second row's first hole from the reference point (calculated). Options: 0 n, 1 corner style, 2 the
// edge holes' diameter, 3 to 6 the bottom row (count, pitch, height, first hole from the right edge), 7 to
// 10 the left row (count, pitch, distance from the left edge, first hole below the top edge).

#include "items/nonduct/BracketPlate.h"

class ItemClass1294 : public BracketPlate {
public:
    static constexpr int32_t TypeId = 1294;
    enum : int {
        PlateWidth = RowGap + 1,
        PlateHeight,
        LeftEdge,
        BottomEdge,
        HoleDiameter,
        CornerClearance,
        CornerX,
        CornerY,
        FirstHoleX,
        FirstHoleY
    };
    enum : int {
        HoleCount,
        CornerStyle,
        EdgeHoleDiameter,
        BottomHoles,
        BottomPitch,
        BottomHeight,
        BottomFromRight,
        LeftHoles,
        LeftPitch,
        LeftFromEdge,
        LeftFromTop
    };
    enum : int { InclinedCorner, SquareCorner, PointCorner };

    explicit ItemClass1294(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord&) override { return 0; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override { return (readDimensions(), checkBracket(showMessages)); }
    void fillModel(Pattern3d* model) override;

    double Lv = 0, Lh = 0, u = 0, v = 0, kx = 0, ky = 0, re = 0;
    int style = 0;
    // The edge rows: count, pitch and the two offsets of each.
    int bottomCount = 0, leftCount = 0;
    double bottomPitch = 0, bottomHeight = 0, bottomFromRight = 0, leftPitch = 0, leftFromEdge = 0, leftFromTop = 0;
};
