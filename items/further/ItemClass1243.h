#pragma once
// The round tee with up to four branches on a tapered main: a main from D1 to D2 over its length L with up
// to four round branches (turned 90, 180, 270 and 0 degrees about the main's axis by default), each of its
// own diameter, length, angle to the axis, position, side offset, turn and extension. The main develops as
// a cone with the openings cut in, each branch as a straight cone branch. Pattern numbers choose fixed
// variants (fewer branches, fixed turns and offsets; 173 a branch sized by the cone); the second main
// diameter and the branches' can be percentages of D1.
//
// Dimensions: 0 D1, 1 D2, 2 L, 3 and 4 the main's extensions, then per branch (5, 12, 19, 26) its diameter,
// length, angle, position, side offset, turn and extension. Options: 0 main pieces, 1 branch pieces, 2 to
// 4 the main's further seam angles, 5 its first, 6 and 7 how D1 and D2 are measured, 8 to 11 how the
// branches are, 12 the openings' value, 13 the branches' value, 14 the branch seams' start angle, 15 the
// branches' range angle, 16 the percentage of D1, 17 the branches' range factor in per cent.

#include "items/further/TaperedTees.h"
#include "items/model/Item.h"

#include <memory>
#include <vector>

class RoundBranchPiece;

class ItemClass1243 : public Item {
public:
    static constexpr int32_t TypeId = 1243;
    static constexpr int32_t CurrentVersion = 6;
    static constexpr int32_t SizedByConePattern = 173;
    static constexpr int BranchCount = 4;
    enum : int { MainDiameter1, MainDiameter2, MainLength, Extension1, Extension2, FirstBranch };
    // Offsets within a branch's block of seven.
    enum : int { BranchDiameter, BranchLength, BranchAngle, BranchPosition, BranchSideOffset, BranchTurn,
                 BranchExtension, BranchBlock };
    enum : int { MainPieces, BranchPieces, SeamAngle2, SeamAngle3, SeamAngle4, SeamAngle1, Measure1, Measure2,
                 BranchMeasure1, OpeningValue = BranchMeasure1 + BranchCount, BranchValue, BranchSeamStart,
                 BranchRangeAngle, Percentage, BranchRangeFactor };

    explicit ItemClass1243(int32_t patternNumber = 0);
    ~ItemClass1243() override;

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void prepareParameters() override;
    int takeDimensionRecord(const DimensionRecord& record) override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    double length() override { return parameterValue(MainLength); }
    int connectorKind(int end) override { return end < 2 ? MainLength : BranchBlock * end - 8; }
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;
    int offersField148() override { return 1; }
    int offersField447() override { return 1; }
    // Lengths and positions measured to where the branch's centre line crosses the main's axis, and back
    // to the branch's near foot and its length from the main's side.
    void radiusToCentre() override;
    void radiusToThroat() override;

    static int blockStart(int branch) { return FirstBranch + BranchBlock * branch; }
    // How many branch blocks the pattern keeps.
    int branchesKept() const;
    // One group per branch holding its centre line, turned about the main's axis by the branch's rotation.
    void addCentreLines(Pattern3d& model);

    // The working values of the last readDimensions.
    std::unique_ptr<RoundBranchPiece> main;
    std::vector<TaperedTeeBranch> branches;
    double D1 = 0, D2 = 0, L = 0, E1 = 0, E2 = 0;

private:
    // The centre-line values of block k turned into the edge convention (length and position, either
    // 2147483647 when not given), for a branch of diameter d on the main of r1, r2 over L.
    void centreToEdge(int k, double d, double r1, double r2, double L, double& length, double& position);
};
