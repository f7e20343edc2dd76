#pragma once
// A flat-oval (in some patterns round) main with one or two branches, rectangular by default and round or
// oval in the patterns 114 and 355 to 359, each a collar standing on the main's round, and an optional taper
// at the main's outlet (pattern 889). Pattern 580 is the rectangular tap alone, without its main.
//
// Dimensions: 0 and 1 the main's width and depth, 2 its length, 3 and 4 its extensions; branch k (from 0)
// from 8k + 5: width, depth, length, angle, position (special: centred), offset, rotation, extension;
// 21 to 25 the taper's outlet width and depth, its length and its two offsets. Options: 0 the main
// developed, 1 the collars developed, 2 and 3 the allowance choices of the main and the branches, 4 the
// main's first seam, 5 the allowance choice of the taper's outlet.

#include "foundation/DynPtrArray.h"
#include "items/model/Item.h"

#include <memory>
#include <vector>

class BranchTap;
class OvalTransitionBody;
class RunWrap;

class ItemClass1280 : public Item {
public:
    static constexpr int32_t TypeId = 1280;
    static constexpr int32_t CurrentVersion = 2;
    static constexpr int TapPattern = 580, TaperPattern = 889;
    enum : int { MainWidth, MainDepth, MainLength, MainExtension1, MainExtension2 };
    enum : int { BranchWidth, BranchDepth, BranchLength, BranchAngle, BranchPosition, BranchOffset, BranchRotation,
                 BranchExtension };
    enum : int { OutletWidth = 21, OutletDepth, TaperLength, TaperWidthOffset, TaperDepthOffset };
    enum : int { MainDeveloped, CollarsDeveloped, MainAllowance, BranchAllowance, MainSeam, OutletAllowance };
    enum : int { ShapeAbsent, ShapeRectangular, ShapeRound, ShapeOval };

    explicit ItemClass1280(int32_t patternNumber = 0);
    ~ItemClass1280() override;

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryOval; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    double length() override;
    int primaryDrawFlag() override { return hasMainDuct() ? 1 : 2; }
    int classFlagB() override { return hasMainDuct() ? 1 : 0; }
    void radiusToThroat() override;
    void radiusToCentre() override;

    static int groupStart(int k) { return 5 + 8 * k; }
    bool hasMainDuct() const { return patternNumber != TapPattern; }
    bool mainIsRound() const { return patternNumber == 355 || patternNumber == TapPattern; }
    // The shape of branch k as the pattern sets it.
    int branchShape(int k) const;
    // The main's first seam: an angle, or the seam codes 1000 to 1002; no collar takes the option's angle.
    double mainSeamValue();

    // The working values of the last readDimensions.
    std::unique_ptr<RunWrap> main;
    std::unique_ptr<OvalTransitionBody> taper;
    DynPtrArray<BranchTap> collars{true, 4};   // owning
    std::vector<int> collarGroups;
    double W = 0, H = 0, L = 0;
    double widthOffset = 0, depthOffset = 0;
};
