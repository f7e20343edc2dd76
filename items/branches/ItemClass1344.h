#pragma once
// A round main with two round branches on straight collars, each branch leaning sideways out of the plane
// of its angle by a skew angle. Lengths and positions are measured to the main's centre line at all times.
// The main is developed in up to four pieces with an opening per branch, each collar in up to four pieces,
// with an optional patch round each opening.
//
// Dimensions: 0 main diameter, 1 main length, 2 and 3 the main's extensions; branch k (from 0) from 8k + 4:
// diameter, length, angle, skew angle, position, offset (inactive), rotation, extension. Options: 0 main
// pieces, 1 collar pieces, 2 to 4 the main's further seams, 5 its first seam, 6 to 8 the allowance choices,
// 9 the openings' value, 10 the collars' value, 11 the collars' first seam, 12 the collar angle, 13 the collar
// percentage, 14 and 16 the patch margins, 15 the patch outline, 17 one seam number for both collars.

#include "foundation/DynPtrArray.h"
#include "items/model/Item.h"

#include <memory>
#include <vector>

class RoundRunWrap;
class StraightBranchTap;

// What a skewed branch becomes: its length A0 at the angle a turned sideways by the skew t stands at the
// effective angle to the main with the effective length; its foot moves round the main by t.
struct SkewedBranch {
    double length = 0;   // A
    double angle = 0;    // b, in degrees
    double along = 0;    // x = A0 cos a
    bool valid = false;  // b inside (0, 180) and the skew short of a quarter turn
};
SkewedBranch SkewBranch(double length, double angle, double skew);

class ItemClass1344 : public Item {
public:
    static constexpr int32_t TypeId = 1344;
    enum : int { MainDiameter, MainLength, MainExtension1, MainExtension2 };
    enum : int {
        GroupDiameter, GroupLength, GroupAngle, GroupSkew, GroupPosition, GroupOffset, GroupRotation, GroupExtension
    };
    enum : int {
        MainPieces, CollarPieces, MainSeam2, MainSeam3, MainSeam4, MainSeam1, MainAllowance, Branch1Allowance,
        Branch2Allowance, OpeningValue, CollarValue, CollarSeam, CollarAngle, CollarPercent, PatchMargin,
        PatchOutline, SecondPatchMargin, CollarSeamOne
    };

    explicit ItemClass1344(int32_t patternNumber = 0);
    ~ItemClass1344() override;

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void adjustDimensionsForThickness() override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    int primaryDrawFlag() override;
    double length() override;
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;
    int setValueByKind(int valueKind, double value, int a, int end) override;
    // Lengths and positions always stand on the main's centre line.
    int ownerSetting() override { return 1; }
    int wantsSecondPass() override { return 1; }

    static int groupStart(int k) { return 8 * k + 4; }

    DynPtrArray<StraightBranchTap> collars{true, 32};   // owning
    std::vector<int> collarGroups;                      // the group of each collar
    std::unique_ptr<RoundRunWrap> main;
    double L = 0, R = 0;
    bool noBranch = false;
    int badGroupPlace = -1;   // the angle or skew of the first group whose skewed angle has no foot on the main

private:
    void deleteComponents();
    void developCollar(int c, StraightBranchTap& collar, int mainPieces, int collarPieces);
};
