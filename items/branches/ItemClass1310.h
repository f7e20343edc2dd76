#pragma once
// A flat-oval main (round when its depth is not given) with one tapered branch, or two for pattern 887: the
// branch widens towards its opening on the main, along the main at the taper angle and across it at the
// branch angle, and stands at its rotation round the main; its section is oval, round when its depth is not
// given, and a sharp rectangle on the round main of pattern 906.
//
// Dimensions: 0 and 1 the main's width and depth, 2 its length, 3 and 4 its extensions; branch k (from 0)
// from 9k + 5: width, depth, length, taper angle, branch angle, position (special: calculated), offset
// (special: flush with one side or the other), rotation, extension. Options: 0 and 1 the main's and the
// branches' pieces, 2 the main's seam, 3 and 4 their allowance choices, 5 and 6 the branches' values, 7 the
// openings' clearance.

#include "foundation/DynPtrArray.h"
#include "items/model/Item.h"

#include <memory>
#include <vector>

class FlaredBranchTap;
class RunWrap;

class ItemClass1310 : public Item {
public:
    static constexpr int32_t TypeId = 1310;
    static constexpr int32_t CurrentVersion = 2;
    static constexpr int TwoBranches = 887, RectangularBranch = 906;
    enum : int { MainWidth, MainDepth, MainLength, MainExtension1, MainExtension2 };
    enum : int { BranchWidth, BranchDepth, BranchLength, TaperAngle, BranchAngle, BranchPosition, BranchOffset,
                 BranchRotation, BranchExtension };
    enum : int { MainPieces, BranchPieces, MainSeam, MainAllowance, BranchAllowance, BranchValue1, BranchValue2,
                 OpeningClearance };

    explicit ItemClass1310(int32_t patternNumber = 0);
    ~ItemClass1310() override;

    int32_t classId() const override { return TypeId; }
    int category() override { return patternNumber == RectangularBranch ? CategoryRound : CategoryOval; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    double length() override;

    static int groupStart(int k) { return 5 + 9 * k; }
    int groupCount() const { return patternNumber == TwoBranches ? 2 : 1; }
    bool mainIsOval();
    // The main's first seam: an angle, or 1000 to 1002; with no branch the option's angle, or 0.
    double mainSeamValue();

    // The working values of the last readDimensions.
    std::unique_ptr<RunWrap> main;
    DynPtrArray<FlaredBranchTap> collars{true, 32};   // owning
    std::vector<int> collarGroups;
    double R = 0, L = 0;

private:
    // The main's ends by its shape: oval with its two sizes, else round.
    void declareMainShape();
};
