#pragma once
// The round tee with two branches on a tapered main: a main from D1 to D2 over its length L with up to two
// round branches, each of its own diameter, height of its end above the main's axis, angle, position along
// the main, side offset and turn about the main's axis (90 and 270 by default: opposite each other). The
// main develops as a cone with both openings cut in, each branch as a cone branch placed by its end's
// height. Pattern 74 has one branch; pattern 908 stands the branches at 180 less their angle and measures
// their ends from the main's side.
//
// Dimensions: 0 D1, 1 D2, 2 L, 3 and 4 the main's extensions, then per branch (5 and 12) its diameter, the
// height of its end, its angle, its position, its side offset, its turn, its extension. Options: 0 main
// pieces, 1 branch pieces, 2 the main's seam angle, 3 the seam of a one-piece branch, 4 to 7 how D1, D2
// and the branches are measured, 8 the openings' value, 9 the branches' value.

#include "items/further/TaperedTees.h"
#include "items/model/Item.h"

#include <memory>
#include <vector>

class RoundBranchPiece;

class ItemClass1268 : public Item {
public:
    static constexpr int32_t TypeId = 1268;
    static constexpr int32_t OneBranchPattern = 74, FromSidePattern = 908;
    enum : int { MainDiameter1, MainDiameter2, MainLength, Extension1, Extension2, FirstBranch };
    // Offsets within a branch's block of seven.
    enum : int { BranchDiameter, BranchHeight, BranchAngle, BranchPosition, BranchSideOffset, BranchTurn,
                 BranchExtension, BranchBlock };
    enum : int { MainPieces, BranchPieces, MainSeamAngle, BranchSeam, Measure1, Measure2, BranchMeasure1,
                 BranchMeasure2, OpeningValue, BranchValue };

    explicit ItemClass1268(int32_t patternNumber = 0);
    ~ItemClass1268() override;

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    double length() override { return parameterValue(MainLength); }
    int connectorKind(int end) override { return end < 2 ? MainLength : BranchBlock * end - 3; }
    int offersField148() override { return patternNumber != FromSidePattern ? 1 : 0; }
    // Positions measured to the branch's centre line where it crosses the main's first-end radius, and
    // back to the branch's near foot.
    void radiusToCentre() override;
    void radiusToThroat() override;

    static int blockStart(int branch) { return FirstBranch + BranchBlock * branch; }

    // The working values of the last readDimensions.
    std::unique_ptr<RoundBranchPiece> main;
    std::vector<TaperedTeeBranch> branches;
    double D1 = 0, D2 = 0, L = 0, E1 = 0, E2 = 0;

private:
    // The branch's angle to the main's axis for the angle a of its block.
    double axisAngle(double a) const;
    // tan c tan a + 1 and the rest of the convention's conversion for block k, from the dimensions as
    // entered; false when the branch lies along the main (no conversion).
    bool conventionTerms(int k, double& shift, double& scale);
};
