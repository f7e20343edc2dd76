#pragma once
// A rectangular tray folded from one blank: the base L x W, a wall H high on each of the four sides and
// on each wall an optional return flange. The blank takes the material thickness off the bends; the
// flange corners at side 1 and at side 3 can be mitred at 45 degrees, the fold lines marked, and each side
// can carry a row of holes in the base, the wall and the flange. Sides 1 and 3 run along the width, sides
// 2 and 4 along the length.
//
// Dimensions: 0 L, 1 W, 2 H, 3 to 6 the flanges F1, F2, F3, F4, 7 to 10 the rows' end distances E1, E4,
// E2, E3, 11 the hole diameter, 12 the pitch. Options: 0 and 1 mitre the corners at side 1 and side 3
// (entry 0), 2 marks the fold lines (entry 0), 3 to 6 the hole rows of sides 1, 3, 2 and 4, 7 the least
// distance of a row's last hole from the far end.

#include "items/rectangular/RectangularItem.h"

class ItemClass1366 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1366;
    enum Dimension : int {
        TrayLength, TrayWidth, WallHeight, Flange1, Flange2, Flange3, Flange4,
        End1, End4, End2, End3, HoleDiameter, Pitch
    };
    enum Choice : int { MitreSide1, MitreSide3, FoldMarks, Rows1, Rows3, Rows2, Rows4, LeastEndDistance };
    // The hole-row entries of options 3 to 6.
    enum Rows : int { NoRows, BaseRow, WallRow, FlangeRow, BaseAndWall, BaseAndFlange, WallAndFlange, RowsThatFit };

    explicit ItemClass1366(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    // A sheet-metal item without a duct section, although it takes the rectangular frame's faces.
    int category() override { return CategorySheetMetal; }
    void readDimensions() override;
    void developFlatPattern() override;
    // The base sides above twice the thickness (0, 1), the other lengths not negative, and a pitch above
    // the hole diameter and at least a unit scale (12).
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    int refinesModelFaces() override { return 1; }

    // One side's values; sides are indexed 1 to 4 as the tray names them (entry 0 unused).
    struct Side {
        double flange = 0;      // F
        double end = 0;         // E
        int holes = 0;          // N
        bool base = false, wall = false, flangeRow = false;
    };

    // Working values of the last readDimensions.
    double L = 0, W = 0, H = 0, Dh = 0, r = 0, P = 0, Em = 0, t = 0;
    double s2 = 0, s4 = 0;
    bool mitre1 = false, mitre3 = false, marks = false;
    Side sides[5];

private:
    // The largest count of holes at the pitch from the end distance whose last stays Em from the far end
    // (none when even the first would not).
    int holeCount(double run, double end) const;
};
