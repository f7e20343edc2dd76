// The round main with a segmented-bend branch: the main's seam list kept unique, the branch's position when
// not given, what pattern 899 shows and refuses, and the main left out of the parts.

#include "foundation/CursorList.h"
#include "items/components/RunWrap.h"
#include "items/components/SegmentedBend.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/round/ItemClass1285.h"
#include "items/round/tests/RoundTestKit.h"

#include <cmath>

namespace itemtest {
namespace {

class BranchBendTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        InstallRoundClassesOnce();
    }
    TestOwner owner;
};

// The seam list's unique append: a value present answers 0 and puts the cursor on it; a new one is appended
// as the cursor and answers 1; an empty list takes its first node.
TEST(SeamListTest, AddUniqueKeepsOneNodeAValue)
{
    CursorList<double> list;
    EXPECT_EQ(list.addUnique(0), 1);
    EXPECT_EQ(list.cursorIndex(), 0);
    list.addUnique(90);
    EXPECT_EQ(list.addUnique(90), 0);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.cursorIndex(), 1);
    EXPECT_EQ(list.addUnique(90.5), 1);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.cursorIndex(), 2);
}

// Three seams of which the second and third stand where the first does make one seam; no main seams leave the
// main out of the parts; a position not given puts the branch at the middle of the main.
TEST_F(BranchBendTest, MainSeamsAndPosition)
{
    auto item = MakeRoundItem<ItemClass1285>(owner, 1);
    item->option(ItemClass1285::MainSeams)->value = 3;
    item->option(ItemClass1285::SecondSeam)->value = 180;
    item->option(ItemClass1285::ThirdSeam)->value = 180;
    item->readDimensions();
    EXPECT_EQ(item->seamAngles, std::vector<double>{180});
    item->option(ItemClass1285::ThirdSeam)->value = 0;
    item->readDimensions();
    EXPECT_EQ(item->seamAngles, (std::vector<double>{180, 0}));
    item->parameter(ItemClass1285::Position)->value = SpecialValueBase;
    item->parameter(ItemClass1285::MainLength)->value = 900;
    item->readDimensions();
    EXPECT_EQ(item->X, 450);
    EXPECT_EQ(item->parameterValueOrFallback(ItemClass1285::Position), 450);
    ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
    // The main in two pieces (seams at 180 and 0) and the four gores; then the gores alone.
    item->developFlatPattern();
    EXPECT_EQ(item->parts.count(), 6);
    item->option(ItemClass1285::MainSeams)->value = 0;
    item->developFlatPattern();
    EXPECT_EQ(item->parts.count(), 4);
}

// Pattern 899 hides the bend radius, fixes the gores one by one at 0 and calculates the turn; its angle must
// lie strictly between 0 and 90, where r = H0 / cos a - Db and Db / sin a stay finite.
TEST_F(BranchBendTest, LeaningPattern)
{
    auto item = MakeRoundItem<ItemClass1285>(owner, ItemClass1285::LeaningPattern);
    EXPECT_FALSE(item->isParameterActive(ItemClass1285::BendRadius));
    EXPECT_FALSE(item->isOptionActive(ItemClass1285::OneByOne));
    EXPECT_EQ(item->optionValue(ItemClass1285::OneByOne), 0);
    EXPECT_EQ(item->parameter(ItemClass1285::Turn)->state, ParameterCalculated);
    for (double angle : {0.0, 90.0, -5.0, 95.0}) {
        item->parameter(ItemClass1285::BendAngle)->value = angle;
        EXPECT_EQ(item->checkDimensions(0), ItemClass1285::BendAngle) << angle;
    }
    item->parameter(ItemClass1285::BendAngle)->value = 45;
    item->parameter(ItemClass1285::MainLength)->value = 1200;
    item->parameter(ItemClass1285::Position)->value = 700;
    item->parameter(ItemClass1285::BranchDiameter)->value = 200;
    EXPECT_EQ(item->checkDimensions(0), DimensionsValid);
    EXPECT_EQ(MakeRoundItem<ItemClass1285>(owner, 1)->options.count(), 19);
}

// The bend learns how it stands on its collar: turned against it by the turn, the collar value on the
// saddle edge, and the main's origin where the main starts, X + R back from the bend's centre and H0 below
// it. A quarter turn of a branch as wide as the main turns the first gore's saddle edge: the same area (the
// saddle is the same curve a quarter round), a different outline.
TEST_F(BranchBendTest, BendStandsOnItsCollar)
{
    auto item = MakeRoundItem<ItemClass1285>(owner, 1);
    item->option(ItemClass1285::MainSeams)->value = 0;
    item->option(ItemClass1285::CollarValue)->value = 12;
    ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
    item->developFlatPattern();
    ASSERT_EQ(item->parts.count(), 4);
    const double area = item->parts.at(0)->area();
    const Extent plain = RoundIslandBox(*RoundIslandsOfKind(*item->parts.at(0), IslandOuter).at(0));
    EXPECT_EQ(item->bend->collarTurn, 0);
    EXPECT_EQ(item->bend->collarValue, 12);
    const double R = item->bend->centreRadius;
    EXPECT_NEAR(item->bend->referencePoint.x, -(R + item->X), 1e-9);
    EXPECT_NEAR(item->bend->referencePoint.y, -item->H0, 1e-9);
    item->parameter(ItemClass1285::Turn)->value = 90;
    item->developFlatPattern();
    EXPECT_EQ(item->bend->collarTurn, -90);
    ASSERT_EQ(item->parts.count(), 4);
    const Extent turned = RoundIslandBox(*RoundIslandsOfKind(*item->parts.at(0), IslandOuter).at(0));
    EXPECT_NEAR(item->parts.at(0)->area(), area, 1e-6 * area);
    EXPECT_GT(std::fabs(turned.minX() - plain.minX()) + std::fabs(turned.maxX() - plain.maxX()) +
                  std::fabs(turned.minY() - plain.minY()) + std::fabs(turned.maxY() - plain.maxY()),
              1e-3 * R);
}

} // namespace
} // namespace itemtest
