#pragma once
// A straight round or flat-oval main to which the user adds branches one at a time from the item's own
// command: each a straight collar (style 0), a shoe (1) or a reversed shoe (2) of two sizes, round when they
// are equal, with eight parameters and eight options of its own. The main may end at end 2 in a taper to a
// second round or oval section, which is only modelled. The branch count is the first of the stored ints.
//
// Dimensions: 0 and 1 the main's sizes (1 special: equal to 0), 2 its length, 3 and 4 the taper's sizes,
// 5 its length, 6 and 7 its offsets, 8 and 9 the main's extensions; branch a (from 1) from 8a + 2: sizes,
// length, angle, position, offset, rotation, extension. Options: 0 and 1 the main's and the taper's allowance
// choices, 2 the main's seam count, 3 its seam, 4 and 5 how the taper's offsets are measured, 6 the round
// main's end taper; branch a from 8a - 1: style, allowance choice, seam count, collar value, opening value,
// frame margins along and across, frame shape.

#include "foundation/DynPtrArray.h"
#include "items/model/Item.h"

#include <memory>
#include <vector>

class BranchTap;
class OvalTransitionBody;
class RunWrap;

class ItemClass1357 : public Item {
public:
    static constexpr int32_t TypeId = 1357;
    static constexpr int FirstBranchParameter = 10, BranchParameters = 8;
    static constexpr int FirstBranchOption = 7, BranchOptions = 8;
    enum : int {
        MainSize1, MainSize2, MainLength, TaperSize1, TaperSize2, TaperLength, TaperOffset1, TaperOffset2,
        MainExtension1, MainExtension2
    };
    enum : int { BranchSize1, BranchSize2, BranchLength, BranchAngle, BranchPosition, BranchOffset, BranchRotation,
                 BranchExtension };
    enum : int { MainAllowance, TaperAllowance, MainPieces, MainSeam, TaperMode1, TaperMode2, EndTaper };
    enum : int { BranchStyle, BranchAllowance, BranchPieces, CollarValue, OpeningValue, FrameAlong, FrameAcross,
                 FrameShape };
    enum : int { StyleStraight, StyleShoe, StyleShoeReversed };

    explicit ItemClass1357(int32_t patternNumber = 0);
    ~ItemClass1357() override;

    int32_t classId() const override { return TypeId; }
    int category() override { return 12; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    int redeclaresAttachments() override { return 0; }
    void declareConnectors() override;
    double length() override;
    void radiusToThroat() override;
    void radiusToCentre() override;
    int valueFor(String& text) override;
    void optionDialog() override;

    static int branchParameter(int a) { return FirstBranchParameter + BranchParameters * (a - 1); }
    static int branchOption(int a) { return FirstBranchOption + BranchOptions * (a - 1); }
    // The stored count, never more than the groups the parameters and options hold.
    int branchCount() const;
    // Appends branch a = count + 1 of the style with its parameters, options, end and seam.
    void addBranch(int style);
    // The seam value for the main: 1000 to 1003 for option 3's special values, else its angle.
    double mainSeamValue();
    static double taperOffset(double value, int special, int mode, bool centreLine, double D, double E);

    // The working values of the last readDimensions.
    std::unique_ptr<RunWrap> main;
    std::unique_ptr<OvalTransitionBody> taper;
    DynPtrArray<BranchTap> branches{true, 32};   // owning
    std::vector<int> branchNumbers;              // the branch (from 1) of each collar
    bool hasTaper = false;
    int farEnd = 2;
    double D1 = 0, D2 = 0, L = 0;

private:
    void declareMainEnds();
    // Branch a's length and position between the two conventions, R half the main's size 1.
    void convertBranch(int a, bool toSurface, double R, double& length, double& position);
};
