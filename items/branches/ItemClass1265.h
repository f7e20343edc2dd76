#pragma once
// The eccentric reducer with one branch: a cone from D1 at end 1 to D2 at end 2 whose outlet axis stands
// the offset above the inlet's (a level top line when the offset is (D1 - D2) / 2), developed between its
// end circles in 0 to 4 pieces with its seams at fixed angles, and a round branch on its top line that
// leaves the cone at its angle and turns square to the axis, ending in a straight length. The branch's
// opening is cut into the cone's development on the top line; the branch develops in one or two pieces.
//
// Frame: the cone's axis along +x from end 1's centre at the origin to end 2's at (L, offset, 0); the
// branch on top (+y). Angles round the cone: 0 across on +z, 90 up.

#include "items/model/Item.h"

#include <memory>
#include <vector>

class ReducerElbowBranchTap;
class RoundBranchPiece;

class ItemClass1265 : public Item {
public:
    static constexpr int32_t TypeId = 1265;
    enum : int {
        Diameter1, Diameter2, ConeLength, AxisOffset, Extension1, Extension2, BranchDiameter, BranchLength,
        BranchAngle, BranchPosition, BendExtension, BranchExtension
    };
    enum : int { ConePieces, BranchPieces, SeamSide, Measure1, Measure2, BranchMeasure, OpeningValue, BranchValue,
                 BranchRange };

    explicit ItemClass1265(int32_t patternNumber = 0);
    ~ItemClass1265() override;

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void upgradeParameters() override;
    void readDimensions() override;
    int checkDimensions(int showMessages) override;
    void developFlatPattern() override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;
    double length() override { return parameterValue(ConeLength); }

    // The cone's seams for n pieces: their outline indexes (of the development's N segments) and angles.
    struct Seams {
        std::vector<int32_t> indexes;
        std::vector<double> angles;
    };
    static Seams seamsFor(int n, int side, int N);
    // The distance along the cone's top line from end 2 to the branch's far foot.
    double farFootFromEnd2() const;

    double D1 = 0, D2 = 0, L = 0, offset = 0, e1 = 0, e2 = 0;
    std::unique_ptr<RoundBranchPiece> cone;
    std::unique_ptr<ReducerElbowBranchTap> branch;
};
