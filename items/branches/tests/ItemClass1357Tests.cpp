// The main with branches added on demand: the rotations of the added branches, the main's second size
// left equal, the taper left out with any size 0, the seam codes, the frames, the stored count clamped to
// the groups the record holds, the sizes checked, and the item's command.

#include "items/branches/ItemClass1357.h"
#include "items/branches/tests/BranchTestKit.h"

#include "foundation/Archive.h"
#include "foundation/Dictionary.h"
#include "foundation/String.h"
#include "items/components/BranchTap.h"
#include "items/components/RunWrap.h"
#include "items/model/ItemValues.h"
#include "items/model/Option.h"

#include <gtest/gtest.h>

namespace itemtest {
namespace {

using M1357 = ItemClass1357;

class AddedBranchesTest : public BranchItemTest {
protected:
    // Each style in the list becomes one added branch, in order, so branch a, counted from 1, has
    // the style at index a - 1.
    std::unique_ptr<M1357> withBranches(std::initializer_list<int> styles)
    {
        auto item = makeBranchItem<M1357>(1);
        for (int style : styles)
            item->addBranch(style);
        return item;
    }
};

TEST_F(AddedBranchesTest, AddedBranchesTurnRoundTheMain)
{
    auto item = makeBranchItem<M1357>(1);
    EXPECT_EQ(item->branchCount(), 0);
    EXPECT_EQ(item->redeclaresAttachments(), 0);
    // Entry a - 1 is the rotation expected of branch a: the first two lie opposite each other, the
    // next two take the remaining quarter turns, and the last two fall between neighbours, as 135
    // does between 90 and 180.
    const double rotations[] = {90, 270, 0, 180, 135, 225};
    for (int a = 1; a <= 6; ++a) {
        // The styles run 1, 2, 0, 1, 2, 0, so neighbouring branches always differ and a style
        // written to the wrong group shows up.
        item->addBranch(a % 3);
        EXPECT_EQ(item->classInts[0], a);
        // b and c are where branch a's own parameters and options begin; the enumerators added to
        // them are offsets within that group.
        const int b = M1357::branchParameter(a), c = M1357::branchOption(a);
        EXPECT_EQ(item->parameterValue(b + M1357::BranchRotation), rotations[a - 1]) << a;
        EXPECT_EQ(item->optionValue(c + M1357::BranchStyle), a % 3) << a;
        EXPECT_EQ(item->parameter(b)->group, a);
        EXPECT_EQ(item->option(c + M1357::FrameShape)->group, a);
        // The main's three ends and its seam came first, then each branch's end.
        EXPECT_EQ(item->connectorPairs.size(), size_t(3 + a));
    }
    // Six whole groups follow the fixed entries with nothing left over, which the index arithmetic
    // of branchParameter and branchOption relies on.
    EXPECT_EQ(item->parameters.count(), M1357::FirstBranchParameter + 6 * M1357::BranchParameters);
    EXPECT_EQ(item->options.count(), M1357::FirstBranchOption + 6 * M1357::BranchOptions);
    item->readDimensions();
    EXPECT_EQ(item->branches.count(), 6);
    EXPECT_EQ(item->checkDimensions(0), DimensionsValid);
}

TEST_F(AddedBranchesTest, MainSecondSizeLeftEqualMakesItRound)
{
    auto item = withBranches({0});
    // The special second size falls back on the first, so both count as 400 and the radius is 400
    // / 2 = 200.
    item->parameterValue(M1357::MainSize1) = 400;
    item->parameterValue(M1357::MainSize2) = SpecialValueBase;
    item->readDimensions();
    EXPECT_TRUE(item->main->isRound());
    EXPECT_DOUBLE_EQ(item->main->roundRadius(), 200);
    EXPECT_DOUBLE_EQ(item->parameterValueOrFallback(M1357::MainSize2), 400);
    // A real second size of 250 beside 400 makes the main oval, and its rounds take half the
    // smaller size, 125.
    item->parameterValue(M1357::MainSize2) = 250;
    item->readDimensions();
    EXPECT_FALSE(item->main->isRound());
    EXPECT_DOUBLE_EQ(item->main->roundRadius(), 125);
}

TEST_F(AddedBranchesTest, AnyTaperSizeZeroLeavesTheMainItsOwnEnd)
{
    // The -1 names no parameter: that pass keeps every taper size and is the control for the three
    // passes that set one size to 0.
    for (int zero : {-1, int(M1357::TaperSize1), int(M1357::TaperSize2), int(M1357::TaperLength)}) {
        auto item = withBranches({0});
        // The extension shows which piece carries the far end: with a taper the main's own
        // allowance there is 0, without one it is the full 30.
        item->parameterValue(M1357::MainExtension2) = 30;
        if (zero >= 0)
            item->parameterValue(zero) = 0;
        item->readDimensions();
        EXPECT_EQ(item->hasTaper, zero < 0) << zero;
        // The taper brings a further end, so the far end is number 3 with it and number 2 when the
        // main ends by itself.
        EXPECT_EQ(item->farEnd, zero < 0 ? 3 : 2) << zero;
        EXPECT_EQ(bool(item->taper), zero < 0) << zero;
        EXPECT_DOUBLE_EQ(item->main->allowanceB, zero < 0 ? 0 : 30) << zero;
    }
}

TEST_F(AddedBranchesTest, SeamValuesAndCodes)
{
    struct Case {
        double option;
        double value;
    } cases[] = {{SpecialValueBase, 1000}, {SpecialValueBase + 1, 1001}, {SpecialValueBase + 2, 1002},
                 {SpecialValueBase + 3, 1003}, {45, 45}};
    // The four special options read back as 1000 to 1003, while a plain 45 passes through
    // unchanged. In the wrap 1003 becomes 45 as well, so the last two cases end with the same seam
    // code.
    for (const Case& c : cases) {
        auto item = withBranches({0});
        item->parameterValue(M1357::MainSize2) = 200;
        item->optionValue(M1357::MainSeam) = c.option;
        EXPECT_EQ(item->mainSeamValue(), c.value);
        item->developFlatPattern();
        // The cast below is unchecked and holds only for an oval main, so a round one has to stop
        // the test here.
        ASSERT_FALSE(item->main->isRound());
        EXPECT_EQ(static_cast<OvalRunWrap&>(*item->main).seamCode, c.value == 1003 ? 45 : c.value);
    }
}

TEST_F(AddedBranchesTest, FramesOnlyWithAMargin)
{
    struct Case {
        double along, across;
        int extra;
    } cases[] = {{0, 0, 0}, {20, 0, 1}, {0, 20, 1}, {20, 30, 1}};
    const int c = M1357::branchOption(1);
    // The same item without margins gives the part count that each case is measured against.
    auto plain = withBranches({0});
    plain->developFlatPattern();
    // Either margin alone is enough for a frame, and both together still add one part, not two.
    for (const Case& k : cases) {
        auto item = withBranches({0});
        item->optionValue(c + M1357::FrameAlong) = k.along;
        item->optionValue(c + M1357::FrameAcross) = k.across;
        item->developFlatPattern();
        EXPECT_EQ(item->parts.count(), plain->parts.count() + k.extra) << k.along << " " << k.across;
    }
}

TEST_F(AddedBranchesTest, StoredCountIsClampedToTheGroupsPresent)
{
    // With two groups present, 1000000 and 7 count as 2, -5 counts as 0 and 2 stays 2.
    for (int claimed : {1000000, -5, 2, 7}) {
        auto item = withBranches({0, 1});
        item->classInts[0] = claimed;
        EXPECT_EQ(item->branchCount(), std::clamp(claimed, 0, 2)) << claimed;
    }
    // Options of a third group missing: only two count; a branch added then lands as the third.
    auto item = withBranches({0, 1, 2});
    // Taking away the last option leaves the third group incomplete, so it no longer counts
    // although its other entries remain.
    item->options.removeAt(item->options.count() - 1, true);
    EXPECT_EQ(item->branchCount(), 2);
    item->addBranch(0);
    EXPECT_EQ(item->branchCount(), 3);
    // The broken third group had style 2, so reading 0 here proves that the new branch's options
    // took its place instead of landing behind the remains.
    EXPECT_EQ(item->optionValue(M1357::branchOption(3) + M1357::BranchStyle), 0);
}

TEST_F(AddedBranchesTest, RecordClaimingAMillionBranchesLoadsClamped)
{
    auto item = withBranches({0, 1});
    item->classInts[0] = 1000000;
    const std::string path = std::string(BINARY_DIR) + "/items/branches/added-branches-claimed.bin";
    {
        // The writer lives in its own block so that it is closed and destroyed before the same
        // path is opened for reading.
        Archive archive(path.c_str(), ArchiveWrite);
        ASSERT_EQ(archive.writeObject(item.get()), 1);
        ASSERT_EQ(archive.close(), 1);
    }
    Archive archive(path.c_str(), ArchiveRead);
    std::unique_ptr<Item> read(archive.readObjectAs<Item>());
    ASSERT_FALSE(archive.failed());
    // The archive hands back a base item; the cast checks that the class itself survived the round
    // trip.
    auto* loaded = dynamic_cast<M1357*>(read.get());
    ASSERT_NE(loaded, nullptr);
    loaded->setOwner(&owner);
    // Loading keeps the claimed number as it was stored. The limit is applied whenever branchCount
    // is asked, so code that loops over branches must use that and not the raw integer.
    EXPECT_EQ(loaded->classInts[0], 1000000);
    EXPECT_EQ(loaded->branchCount(), 2);
    loaded->readDimensions();
    EXPECT_EQ(loaded->branches.count(), 2);
    loaded->developFlatPattern();
    EXPECT_GT(loaded->parts.count(), 0);
}

TEST_F(AddedBranchesTest, SizesAreChecked)
{
    // A refused size is reported as the index of the parameter at fault, so for a branch the
    // answer includes the start of its group.
    const int b = M1357::branchParameter(1);
    struct Case {
        int parameter;
        double value;
        int answer;
    } cases[] = {{M1357::MainSize1, 0, M1357::MainSize1},
                 {M1357::MainLength, 0, M1357::MainLength},
                 {b + M1357::BranchSize1, 0, b + M1357::BranchSize1},
                 {b + M1357::BranchSize2, 400, b + M1357::BranchSize2},
                 {b + M1357::BranchAngle, 0, b + M1357::BranchAngle},
                 {b + M1357::BranchPosition, 5000, b + M1357::BranchPosition},
                 {b + M1357::BranchPosition, 100, DimensionsValid}};
    // Each case starts from a fresh item and changes one value. The two positions, 5000 refused
    // and 100 accepted, show that the answer depends on the value and not merely on which
    // parameter was touched.
    for (const Case& c : cases) {
        auto item = withBranches({0});
        item->parameterValue(c.parameter) = c.value;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.parameter << " " << c.value;
        item->developFlatPattern();
        // A refused item must develop to no parts at all, not to a partial pattern.
        EXPECT_EQ(item->parts.count() > 0, c.answer == DimensionsValid) << c.parameter;
    }
}

TEST_F(AddedBranchesTest, MeasuringConventionsAreExactInverses)
{
    auto item = withBranches({0, 1, 2});
    // Length and position are stored in turn for each branch, so the length of branch a is at 2 *
    // (a - 1), for example index 4 for the third.
    std::vector<double> before;
    for (int a = 1; a <= 3; ++a)
        for (int i : {int(M1357::BranchLength), int(M1357::BranchPosition)})
            before.push_back(item->parameterValue(M1357::branchParameter(a) + i));
    item->radiusToCentre();
    // On the centre line every branch is longer by at least the main's radius.
    for (int a = 1; a <= 3; ++a)
        EXPECT_GT(item->parameterValue(M1357::branchParameter(a) + M1357::BranchLength), before[size_t(2 * (a - 1))] + 150 - 1e-9);
    // The conversions rewrite the parameters in place, so going there and back must restore every
    // value; k walks the saved list in the order it was filled.
    item->radiusToThroat();
    size_t k = 0;
    for (int a = 1; a <= 3; ++a)
        for (int i : {int(M1357::BranchLength), int(M1357::BranchPosition)})
            EXPECT_NEAR(item->parameterValue(M1357::branchParameter(a) + i), before[k++], 1e-9) << a << " " << i;
    // A special position stays as it is.
    item->parameterValue(M1357::branchParameter(1) + M1357::BranchPosition) = SpecialValueBase;
    // A special position is a code and not a distance: adding an offset would turn it into a
    // different value, hence the exact comparison.
    item->radiusToCentre();
    EXPECT_EQ(item->parameterValue(M1357::branchParameter(1) + M1357::BranchPosition), SpecialValueBase);
}

TEST_F(AddedBranchesTest, CommandCaption)
{
    auto item = makeBranchItem<M1357>(1);
    String text;
    // The call must both report success with 1 and fill in the text.
    EXPECT_EQ(item->valueFor(text), 1);
    EXPECT_STREQ(text.c_str(), TheDictionary().text(3602));
}

} // namespace
} // namespace itemtest
