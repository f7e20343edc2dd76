#pragma once
// A straight round main with one or two round branches that flare down to it at an angle on twin-flared
// collars; a branch is given by its angle or by the length of its opening along the main, and an angle that
// would take a wall past the main's tangent is cut back to just short of it. Pattern 891 adds a reducer at
// end 2, patterns 75 and 751 have one branch, and 751 is the branch alone, for a main outside the item.
//
// Dimensions: 0 main diameter, 1 main length, 2 and 3 the main's extensions; branch k (from 0) from 6k + 4:
// diameter, length, angle, position, rotation, extension; 16 retired; 17 and 18 the openings' lengths along
// the main; 19 and 20 the reducer's end diameter and length. Options: 0 main seams, 1 branch seams (choice
// 0 to 6: 0, 1, 2, 3, 4, 6, 8 seams), 2 the main's seam, 3 to 5 the allowance choices, 6 the openings'
// value, 7 the collars' value, 8 the collars' seam, 9 retired, 10 and 13 the frame margins across and along
// the main, 11 the frame's outline, 12 by angle (0) or opening length (1), 14 the reducer's allowance choice.

#include "foundation/DynPtrArray.h"
#include "items/model/Item.h"

#include <memory>
#include <vector>

class RoundBranchPiece;
class RoundRunWrap;
class TwinFlaredBranchTap;

class ItemClass1245 : public Item {
public:
    static constexpr int32_t TypeId = 1245;
    static constexpr int32_t CurrentVersion = 6;
    enum : int {
        MainDiameter, MainLength, MainExtension1, MainExtension2, Retired = 16, Opening1 = 17, Opening2 = 18,
        ReducerDiameter = 19, ReducerLength = 20
    };
    enum : int { GroupDiameter, GroupLength, GroupAngle, GroupPosition, GroupRotation, GroupExtension };
    enum : int {
        MainSeams, BranchSeams, MainSeam, MainAllowance, Branch1Allowance, Branch2Allowance, OpeningValue,
        CollarValue, CollarSeam, RetiredOption, FrameAcross, FrameOutline, ByOpening, FrameAlong, ReducerAllowance
    };

    explicit ItemClass1245(int32_t patternNumber = 0);
    ~ItemClass1245() override;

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
    double costMeasure() override;
    int classFlagB() override { return hasMainDuct() ? 1 : 0; }
    void radiusToThroat() override;
    void radiusToCentre() override;

    static int groupStart(int k) { return 6 * k + 4; }
    bool hasMainDuct() const { return patternNumber != 751; }
    bool oneBranch() const { return patternNumber == 75 || patternNumber == 751; }
    // The seam count of branch seam choice c: 0, 1, 2, 3, 4, 6, 8; 2 for a choice out of the list.
    static int branchSeamCount(int c);
    // The largest angle whose walls still meet a main of radius R for a branch of radius r whose end stands
    // l above the main: the tangent angle less 0.01 when the angle passes it.
    static double keepBelowTangent(double R, double r, double l, double angle);

    DynPtrArray<TwinFlaredBranchTap> collars{true, 32};   // owning
    std::vector<int> collarGroups;
    std::unique_ptr<RoundRunWrap> main;
    std::unique_ptr<RoundBranchPiece> reducer;
    double D = 0, L = 0;

private:
    void convertGroups(bool toSurface);
};
