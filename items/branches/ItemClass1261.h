#pragma once
// A straight round main with two round branches, each a short mitred stub that leaves the main at its angle
// and turns square to it (extension before the mitre, extension at the end), and a reducing cone behind the
// main's second end for pattern 892; pattern 82 has one branch. Each branch declares two ends, the first of
// reference mode 3, so the branch ends are 3 and 4, then 5 and 6; the reducer's joint is end 7.
//
// Dimensions: 0 main diameter, 1 main length, 2 and 3 the main's extensions; branch k (from 0) from 8k + 4:
// diameter, length, angle, position, offset, rotation, extension before the mitre, extension at the end; 20
// and 21 the reducer's outlet diameter and length. Options: 0 main pieces, 1 branch pieces, 2 to 4 the
// main's further seams, 5 its first seam, 6 to 8 the allowance choices, 9 the openings' value, 10 the
// branches' value, 11 the branches' split angle, 12 the reducer's allowance choice.

#include "foundation/DynPtrArray.h"
#include "items/model/Item.h"

#include <memory>
#include <vector>

class AngledBranchStub;
class RoundBranchPiece;
class RoundRunWrap;

class ItemClass1261 : public Item {
public:
    static constexpr int32_t TypeId = 1261;
    static constexpr int32_t CurrentVersion = 2;
    enum : int { MainDiameter, MainLength, MainExtension1, MainExtension2, ReducerDiameter = 20, ReducerLength = 21 };
    enum : int {
        GroupDiameter, GroupLength, GroupAngle, GroupPosition, GroupOffset, GroupRotation, GroupMitreExtension,
        GroupExtension
    };
    enum : int {
        MainPieces, BranchPieces, MainSeam2, MainSeam3, MainSeam4, MainSeam1, MainAllowance, Branch1Allowance,
        Branch2Allowance, OpeningValue, BranchValue, BranchSplit, ReducerAllowance
    };

    explicit ItemClass1261(int32_t patternNumber = 0);
    ~ItemClass1261() override;

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    void upgradeParameters() override;
    void readDimensions() override;
    int checkDimensions(int showMessages) override;
    void developFlatPattern() override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;
    int primaryDrawFlag() override;
    double length() override;

    static int groupStart(int k) { return 8 * k + 4; }
    bool oneBranch() const { return patternNumber == 82; }
    bool reducerPattern() const { return patternNumber == 892; }

    DynPtrArray<AngledBranchStub> branches{true, 32};   // owning
    std::vector<int> branchGroups;
    std::unique_ptr<RoundRunWrap> main;
    std::unique_ptr<RoundBranchPiece> reducer;
    double D = 0, L = 0;
};
