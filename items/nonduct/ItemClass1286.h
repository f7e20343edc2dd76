#pragma once
// A flat bracket plate: a left edge T high, a top edge H long, a right edge I long, an inclined edge
// rising J over its run and a bottom edge K long, with two parallel rows of n holes running in the
// incline's direction (C across, D up) from a reference point A left of and B below the bottom-left
// corner. When the rows' last holes come within M of the top-right corner, the corner is cut off square
// to the rows. Pattern 125 gives I, J and K; pattern 126 the total height and the perpendicular distance
// from the reference point to the inclined edge, from which the edges follow; any other pattern develops
// as 125. The part is checked after developing.
//
// Dimensions: 0 A, 1 B, 2 C, 3 D, 4 E (along the incline to the first holes), 5 F (pitch), 6 G (between
// the rows), 7 H, 8 I (126: the total height), 9 J, 10 K (126: the distance), 11 d, 12 M, 13 and 14 the
// first hole's place from the reference point (calculated). Option 0: holes per row.

#include "items/nonduct/BracketPlate.h"

class ItemClass1286 : public BracketPlate {
public:
    static constexpr int32_t TypeId = 1286;
    static constexpr int32_t GivenEdgesPattern = 125;
    static constexpr int32_t DistancePattern = 126;
    enum : int {
        TopEdge = RowGap + 1,
        RightEdge,
        InclineHeight,
        BottomEdge,
        HoleDiameter,
        CornerClearance,
        FirstHoleX,
        FirstHoleY
    };
    enum : int { HoleCount };

    explicit ItemClass1286(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord&) override { return 0; }
    void upgradeParameters() override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override { return (readDimensions(), checkBracket(showMessages)); }
    void fillModel(Pattern3d* model) override;

    double I = 0, J = 0, K = 0;
    // Pattern 126's total height and distance.
    double totalGiven = 0, distanceGiven = 0;
    // Where a cut reaching below the right edge meets the inclined edge.
    double t1 = 0, t2 = 0, t3 = 0;
};
