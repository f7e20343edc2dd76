// The segmented bend with a branch: the gore that carries it, the fit of its foot on the gore's heel, the
// opening cut into that gore, and the measuring switch.

#include "foundation/Trig.h"
#include "items/components/SegmentedBend.h"
#include "items/model/Option.h"
#include "items/round/ItemClass1276.h"
#include "items/round/tests/RoundTestKit.h"

namespace itemtest {
namespace {

class GoreBranchTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        InstallRoundClassesOnce();
    }
    TestOwner owner;
};

// The branch gore is at most n - 1; a foot exactly as long as the gore's heel passes, a hair longer does not.
TEST_F(GoreBranchTest, GoreAndFootprint)
{
    auto item = MakeRoundItem<ItemClass1276>(owner, 1);
    item->option(ItemClass1276::BranchGore)->value = 9;
    item->readDimensions();
    EXPECT_EQ(item->k, 3);
    const double h = item->bend->halfMitre, heel = 2 * sind(h) * (item->r + item->D) / cosd(h);
    const double fits = heel * sind(item->collarAngle());
    item->parameter(ItemClass1276::BranchDiameter)->value = fits;
    EXPECT_EQ(item->checkDimensions(0), DimensionsValid);
    item->parameter(ItemClass1276::BranchDiameter)->value = fits * (1 + 1e-9);
    EXPECT_EQ(item->checkDimensions(0), ItemClass1276::BranchDiameter);
}

// The collar's opening lands inside the piece of its gore and nowhere else; the collar's own piece follows
// the gores.
TEST_F(GoreBranchTest, OpeningIsCutIntoItsGore)
{
    auto item = MakeRoundItem<ItemClass1276>(owner, 1);
    item->option(ItemClass1276::OneByOne)->value = 1;
    ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
    item->developFlatPattern();
    ASSERT_EQ(item->parts.count(), 5);
    for (int p = 0; p < 4; ++p) {
        const std::vector<Island*> holes = RoundIslandsOfKind(*item->parts.at(p), IslandInner);
        EXPECT_EQ(holes.size(), p + 1 == item->k ? 1u : 0u) << p;
        if (holes.empty())
            continue;
        const Extent hole = RoundIslandBox(*holes[0]);
        const Extent outline = RoundIslandBox(*RoundIslandsOfKind(*item->parts.at(p), IslandOuter).at(0));
        EXPECT_GT(hole.minX(), outline.minX());
        EXPECT_LT(hole.maxX(), outline.maxX());
        EXPECT_GT(hole.minY(), outline.minY());
        EXPECT_LT(hole.maxY(), outline.maxY());
    }
}

// The defaults develop in strips: the one strip carries the collar's opening inside its outline, gore 2 or 3.
TEST_F(GoreBranchTest, StripCarriesTheOpening)
{
    for (int gore : {2, 3}) {
        auto item = MakeRoundItem<ItemClass1276>(owner, 1);
        item->option(ItemClass1276::BranchGore)->value = gore;
        ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
        item->developFlatPattern();
        ASSERT_EQ(item->parts.count(), 2);
        const std::vector<Island*> holes = RoundIslandsOfKind(*item->parts.at(0), IslandInner);
        ASSERT_EQ(holes.size(), 1u) << gore;
        const Extent hole = RoundIslandBox(*holes[0]);
        const Extent outline = RoundIslandBox(*RoundIslandsOfKind(*item->parts.at(0), IslandOuter).at(0));
        EXPECT_GT(hole.minY(), outline.minY()) << gore;
        EXPECT_LT(hole.maxY(), outline.maxY()) << gore;
        EXPECT_TRUE(RoundIslandsOfKind(*item->parts.at(1), IslandInner).empty());
    }
}

// Pattern 326 hides the one-by-one choice and is refused until its transition is built; the measuring
// switch moves the radius by D / 2 and back, and relabels it.
TEST_F(GoreBranchTest, AcrossJointPatternAndMeasuringSwitch)
{
    auto across = MakeRoundItem<ItemClass1276>(owner, ItemClass1276::AcrossJointPattern);
    EXPECT_FALSE(across->isOptionActive(ItemClass1276::OneByOne));
    EXPECT_EQ(across->checkDimensions(0), DimensionsRefused);
    auto item = MakeRoundItem<ItemClass1276>(owner, 1);
    item->radiusToCentre();
    EXPECT_EQ(item->parameter(ItemClass1276::Radius)->value, 400);
    EXPECT_EQ(item->parameter(ItemClass1276::Radius)->label, 116);
    item->radiusToThroat();
    EXPECT_EQ(item->parameter(ItemClass1276::Radius)->value, 200);
    EXPECT_EQ(item->parameter(ItemClass1276::Radius)->label, 6);
}

} // namespace
} // namespace itemtest
