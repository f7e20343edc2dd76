// The gap fill pass: candidates without copies passed over, the previous region searched first, copies
// stacked in strips by layout where they fit, and everything placed apart and inside.

#include "nesting/GapFillPass.h"
#include "nesting/NestGroup.h"
#include "nesting/SheetRun.h"

#include "nesting/tests/NestingTestKit.h"
#include "nesting/tests/StrategyTestKit.h"

#include <gtest/gtest.h>

namespace {

class GapFillPassTest : public nesttest::StrategyTest {};

TEST_F(GapFillPassTest, ACandidateWithoutCopiesIsPassedOverAndTheRestFillsTheSheet)
{
    PartCandidate* none = addRectangle(30, 30, 0, 1.0);
    PartCandidate* some = addRectangle(40, 30, 7, 1.0);
    GapFillPass pass;
    EXPECT_EQ(pass.run(sheetRun(130, 70, 1.0), chosen(), nullptr, false), 6);
    EXPECT_EQ(none->availableCopies(), 0);
    EXPECT_EQ(some->availableCopies(), 1);
    for (const auto& p : run->placementList())
        EXPECT_EQ(p->candidate, some);
    EXPECT_TRUE(nesttest::PlacementsApartAndInside(*run));
}

// A bar across the sheet makes two regions; after a fit in the second the next search starts there,
// though the first region would hold the part as well.
TEST_F(GapFillPassTest, AFitInTheSecondRegionKeepsLaterSearchesThere)
{
    addRectangle(30, 30, 4, 1.0);
    SheetRun& target = sheetRun(200, 100, 1.0, {Extent::fromBounds(95, -10, 105, 110)});
    ASSERT_EQ(target.freeCount(), 2);
    GapFillPass pass;
    pass.run(target, chosen(), nullptr, false);
    ASSERT_EQ(target.placementList().size(), 4u);
    const int second = target.freeBox(1).left > target.freeBox(0).left ? 1 : 0;
    SheetPlacement previous;
    previous.quad = 0;
    previous.cell = RasterPosition{target.freeBox(second).left, target.freeBox(second).top};
    previous.freeIndices = {second};
    // A fresh sheet, the pass bound to it by a stopped run: the hint sends the search into the second region.
    for (const auto& p : target.placementList())
        p->candidate->returnCopies(p->copies);
    SheetRun& fresh = sheetRun(200, 100, 1.0, {Extent::fromBounds(95, -10, 105, 110)});
    NestStopFlag stop{1};
    EXPECT_EQ(pass.run(fresh, chosen(), &stop, false), 0);
    stop = 0;
    int index = 0;
    std::unique_ptr<SheetPlacement> next = pass.nextPlacement(index, &previous);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->freeIndices, std::vector<int32_t>{second});
    std::unique_ptr<SheetPlacement> unhinted = pass.nextPlacement(index, nullptr);
    ASSERT_TRUE(unhinted);
    EXPECT_EQ(unhinted->freeIndices, std::vector<int32_t>{0});
}

// Three strips by layout: the first part gets two more copies a strip apart when both places are free, and
// only one when an occupied part takes the third.
TEST_F(GapFillPassTest, ThreeStripsByLayoutStackTwoMoreCopiesOrOneWhenTheThirdIsTaken)
{
    NestOptions o = chosen();
    o.strips.mode = 2;
    o.strips.count = 3;
    o.strips.length = 0;
    const struct {
        std::vector<Extent> occupied;
        int32_t copies;
    } cases[] = {{{}, 3}, {{Extent::fromBounds(0, 215, 60, 260)}, 2}};
    for (const auto& c : cases) {
        freshGroup();
        addRectangle(50, 40, 9, 1.0);
        GapFillPass pass;
        ASSERT_GT(pass.run(sheetRun(300, 300, 1.0, c.occupied), o, nullptr, false), 0);
        const SheetPlacement& first = *run->placementList().front();
        EXPECT_EQ(first.copies, c.copies);
        EXPECT_EQ(first.pitch, 100);
        EXPECT_EQ(int(first.freeIndices.size()), c.copies);
        EXPECT_TRUE(nesttest::PlacementsApartAndInside(*run));
    }
}

} // namespace
