// The bend cut from a tube: the cuts each layout lays up the tube, the fillers in the rest (and that a rest
// no filler fits ends the layout), and the upgrade of the gore count's minimum.

#include "foundation/Trig.h"
#include "items/components/SegmentedBend.h"
#include "items/round/ItemClass1328.h"
#include "items/round/tests/RoundTestKit.h"

namespace itemtest {
namespace {

enum : int { TubeTestCount = 0, TubeTestScheme = 2, TubeTestLength = 3, TubeTestFiller1 = 4, TubeTestFiller2 = 5 };

class TubeBendTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        InstallRoundClassesOnce();
    }
    std::unique_ptr<ItemClass1328> makeTube(int count, int scheme)
    {
        auto item = MakeRoundItem<ItemClass1328>(owner, 1);
        item->option(TubeTestCount)->value = count;
        item->option(TubeTestScheme)->value = scheme;
        item->readDimensions();
        return item;
    }
    TestOwner owner;
};

TEST_F(TubeBendTest, UpgradeLowersTheGoreMinimum)
{
    auto item = MakeRoundItem<ItemClass1328>(owner, 1);
    EXPECT_EQ(dynamic_cast<RangeOption*>(item->option(TubeTestCount))->minimum, 2);
    EXPECT_EQ(item->kind(), 5);
}

// Two gores always lay out pairs of end gores, whatever the layout chosen: a straight cut, then per pair a
// move, a joint cut, a move and a straight cut.
TEST_F(TubeBendTest, TwoGoresAlwaysPair)
{
    auto item = makeTube(2, 0);
    const double th = tand(item->bend->halfMitre);
    const double pair = item->bend->heelRadius * th + 50 + item->bend->throatRadius * th + 50;
    const ItemClass1328::TubeLayout layout = item->layOut(3 * pair, 0, 0, 0, 0, 0);
    EXPECT_EQ(layout.joints, 3);
    EXPECT_EQ(layout.straightCuts, 4);
    EXPECT_NEAR(layout.rest, 0, 1e-9);
    ASSERT_GE(layout.steps.size(), 5u);
    EXPECT_EQ(layout.steps[0].kind, ItemClass1328::TubeStep::StraightCut);
    EXPECT_EQ(layout.steps[2].kind, ItemClass1328::TubeStep::JointCut);
    EXPECT_EQ(layout.steps[4].kind, ItemClass1328::TubeStep::StraightCut);
}

// Whole bends: a tube of exactly two bends has no rest and no filler; a rest with the default fillers of 0
// ends the layout with the rest uncut (a filler of 0 never shortens it); short fillers fill it down to less
// than the shortest.
TEST_F(TubeBendTest, RestAndFillers)
{
    auto item = makeTube(4, 0);
    const double Pf = 2 * item->bend->centreRadius * tand(item->bend->halfMitre);
    const double B = 3 * Pf + 100;
    ItemClass1328::TubeLayout exact = item->layOut(2 * B, 0, 0, 0, 0, 0);
    EXPECT_NEAR(exact.rest, 0, 1e-9);
    EXPECT_EQ(exact.fillers, 0);
    EXPECT_EQ(exact.joints, 6);

    ItemClass1328::TubeLayout uncut = item->layOut(2 * B + 10, 0, 0, 0, 0, 0);
    EXPECT_NEAR(uncut.rest, 10, 1e-9);
    EXPECT_EQ(uncut.fillers, 0);

    item->option(TubeTestFiller1)->value = 7;
    item->option(TubeTestFiller2)->value = 2;
    ItemClass1328::TubeLayout filled = item->layOut(2 * B + 20, 0, 0, 0, 0, 0);
    // 20 = 7 + 7 + 2 + 2 + 2, the last 2 not strictly shorter than the rest of 2.
    EXPECT_EQ(filled.fillers, 4);
    EXPECT_NEAR(filled.rest, 2, 1e-9);
    // A long tube of short fillers still ends.
    item->option(TubeTestLength)->value = 100000;
    item->developFlatPattern();
    EXPECT_EQ(item->parts.count(), 1);
}

// However long the tube, in every layout, no cut lies on another: between two cuts the pen moves on.
TEST_F(TubeBendTest, NoCutTwiceInOnePlace)
{
    for (int scheme : {0, 1, 2}) {
        auto item = makeTube(4, scheme);
        item->option(TubeTestFiller1)->value = 50;
        item->option(TubeTestFiller2)->value = 20;
        for (double L = 100; L < 3000; L += 7.5) {
            const ItemClass1328::TubeLayout layout = item->layOut(L, 0, 0, 0, 0, 0);
            bool cutHere = false;
            for (const ItemClass1328::TubeStep& step : layout.steps) {
                if (step.kind == ItemClass1328::TubeStep::Move) {
                    cutHere = cutHere && step.length == 0;
                } else if (step.kind == ItemClass1328::TubeStep::StraightCut) {
                    EXPECT_FALSE(cutHere) << "scheme " << scheme << " tube " << L;
                    cutHere = true;
                } else {
                    cutHere = false;
                }
            }
        }
    }
}

// Full gores only: whole gores up the tube, the rest after the last.
TEST_F(TubeBendTest, FullGoresOnly)
{
    auto item = makeTube(4, 1);
    const double Pf = 2 * item->bend->centreRadius * tand(item->bend->halfMitre);
    const ItemClass1328::TubeLayout layout = item->layOut(5 * Pf, 0, 0, 0, 0, 0);
    EXPECT_GE(layout.joints, 5);
    EXPECT_GE(layout.rest, 0);
    EXPECT_LT(layout.rest, Pf);
}

} // namespace
} // namespace itemtest
