#pragma once
// A straight round main with one or two round branches on shoe collars, an optional reducing cone behind
// the main's second end (pattern 890), a plate round each opening when its margins ask for one, and ways
// of cutting a branch's development into pieces (0, 1, 2, 4, or 4 with the third-last cut across). Patterns
// 66, 67 and 871 have one branch; with 871 the branch is a tap alone, off the item's main end.
//
// Dimensions: 0 main diameter, 1 main length, 2 and 3 the main's extensions; branch k (from 0) from 7k + 4:
// diameter, length, angle, position, offset, rotation, extension; 18 and 19 the reducer's outlet diameter
// and length. Options: 0 main pieces, 1 branch pieces, 2 the main's seam, 3 a one-piece branch's seam, 4 to
// 6 the allowance choices, 7 the branches' value, 8 the openings' value, 9 mark points on the collars, 10 to
// 12 the plates, 13 the outlet's allowance choice.

#include "foundation/DynPtrArray.h"
#include "items/model/Item.h"

#include <memory>
#include <vector>

class RoundBranchPiece;
class RoundRunWrap;
class ShoeBranchTap;

class ItemClass1239 : public Item {
public:
    static constexpr int32_t TypeId = 1239;
    static constexpr int32_t CurrentVersion = 6;
    enum : int { MainDiameter, MainLength, MainExtension1, MainExtension2 };
    enum : int { GroupDiameter, GroupLength, GroupAngle, GroupPosition, GroupOffset, GroupRotation, GroupExtension };
    enum : int { OutletDiameter = 18, ReducerLength = 19 };
    enum : int {
        MainPieces, BranchPieces, MainSeam, BranchSeam, MainAllowance, Branch1Allowance, Branch2Allowance,
        BranchValue, OpeningValue, MarkPoints, PlateMargin, PlateOutline, PlateMargin2, OutletAllowance
    };

    explicit ItemClass1239(int32_t patternNumber = 0);
    ~ItemClass1239() override;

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

    static int groupStart(int k) { return 7 * k + 4; }
    bool oneBranch() const { return patternNumber == 66 || patternNumber == 67 || patternNumber == 871; }
    bool hasMainDuct() const { return patternNumber != 871; }
    // The branch pieces: choices 0 to 4 are 0, 1, 2, 4, and 4 with the third-last cut across (5).
    int branchPieceCount();

    DynPtrArray<ShoeBranchTap> collars{true, 32};   // owning
    std::vector<int> collarGroups;
    std::unique_ptr<RoundRunWrap> main;
    std::unique_ptr<RoundBranchPiece> reducer;
    double D = 0, R = 0, L = 0;

private:
    void cutThirdLast(const ShoeBranchTap& collar);
};
