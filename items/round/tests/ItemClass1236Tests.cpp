// The mitred Y-pieces, round and flat-oval: the checks of the angle and the legs, the owner's measuring
// switch, the oval piece of equal sizes against the round one, and the oval's record mapping.

#include "foundation/Trig.h"
#include "items/model/DimensionRecord.h"
#include "items/round/ItemClass1236.h"
#include "items/round/ItemClass1363.h"
#include "items/round/tests/RoundTestKit.h"

namespace itemtest {
namespace {

class MitredYTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        InstallRoundClassesOnce();
    }
    TestOwner owner;
};

// The angle lies within 1 and 89 degrees; at 89 a leg of the default 50 stops inside its joint with the
// inlet (its end would cross the mitre), and from r (tan(A/2) - cot A) on it passes.
TEST_F(MitredYTest, ChecksNameTheDimension)
{
    struct Case {
        int32_t classId;
        int parameter;
        double value;
        double legLength;
        int answer;
    } cases[] = {
        {1236, 3, 89, 100, DimensionsValid}, {1236, 3, 90, 100, 3},   {1236, 3, 0, 100, 3},
        {1236, 3, 45, 50, DimensionsValid},  {1236, 3, 89, 50, 2},    {1236, 0, 10, 50, 0},
        {1236, 6, -1, 50, 6},                {1363, 4, 90, 150, 4},   {1363, 4, 89, 50, 3},
        {1363, 4, 89, 150, DimensionsValid}, {1363, 7, -1, 50, 7},
    };
    for (const Case& c : cases) {
        std::unique_ptr<ItemClass1236> item;
        if (c.classId == 1236)
            item = MakeRoundItem<ItemClass1236>(owner, 1);
        else
            item = MakeRoundItem<ItemClass1363>(owner, 1);
        item->parameter(c.classId == 1236 ? 2 : 3)->value = c.legLength;
        item->parameter(c.parameter)->value = c.value;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.classId << " " << c.parameter << " " << c.value;
    }
}

// Measured to the axes' meeting point the stored lengths hold the mitres' offsets; switching back restores
// them exactly, and the working lengths stay the same throughout.
TEST_F(MitredYTest, MeasuringSwitchRestoresTheLengths)
{
    for (int32_t classId : {1236, 1363}) {
        std::unique_ptr<ItemClass1236> item;
        if (classId == 1236)
            item = MakeRoundItem<ItemClass1236>(owner, 1);
        else
            item = MakeRoundItem<ItemClass1363>(owner, 1);
        const int l1 = classId == 1236 ? 1 : 2, l2 = l1 + 1, a = l1 + 2;
        item->parameter(l1)->value = 73.1;
        item->parameter(l2)->value = 91.7;
        item->parameter(a)->value = 35;
        item->readDimensions();
        const double L1 = item->L1, L2 = item->L2;
        const double r = item->parameter(0)->value / 2;
        item->radiusToCentre();
        EXPECT_NEAR(item->parameter(l1)->value, 73.1 + r * tand(17.5), 1e-9);
        EXPECT_NEAR(item->parameter(l2)->value, 91.7 + r * tand(55), 1e-9);
        owner.setting = 1;
        item->readDimensions();
        EXPECT_NEAR(item->L1, L1, 1e-9);
        EXPECT_NEAR(item->L2, L2, 1e-9);
        owner.setting = 0;
        item->radiusToThroat();
        EXPECT_EQ(item->parameter(l1)->value, 73.1) << classId;
        EXPECT_EQ(item->parameter(l2)->value, 91.7) << classId;
    }
}

// The oval piece with W = D has no flats: its pieces are the round piece's, the round one opened at 0 as the
// oval always is.
TEST_F(MitredYTest, OvalOfEqualSizesDevelopsAsTheRoundPiece)
{
    auto round = MakeRoundItem<ItemClass1236>(owner, 1);
    round->parameter(0)->value = 250;
    round->parameter(3)->value = 40;
    round->option(1)->value = 270;
    auto oval = MakeRoundItem<ItemClass1363>(owner, 1);
    oval->parameter(0)->value = 250;
    oval->parameter(1)->value = 250;
    oval->parameter(4)->value = 40;
    ASSERT_EQ(round->checkDimensions(0), DimensionsValid);
    ASSERT_EQ(oval->checkDimensions(0), DimensionsValid);
    EXPECT_EQ(round->openingIndex(48), 0);
    round->developFlatPattern();
    oval->developFlatPattern();
    ASSERT_EQ(round->parts.count(), 3);
    ASSERT_EQ(oval->parts.count(), 3);
    for (int k = 0; k < 3; ++k) {
        Island* a = RoundIslandsOfKind(*round->parts.at(k), IslandOuter).at(0);
        Island* b = RoundIslandsOfKind(*oval->parts.at(k), IslandOuter).at(0);
        EXPECT_NEAR(a->signedArea(), b->signedArea(), 1e-6) << k;
        const Extent boxA = RoundIslandBox(*a), boxB = RoundIslandBox(*b);
        EXPECT_NEAR(boxA.maxX() - boxA.minX(), boxB.maxX() - boxB.minX(), 1e-9) << k;
        EXPECT_NEAR(boxA.maxY() - boxA.minY(), boxB.maxY() - boxB.minY(), 1e-9) << k;
    }
}

// Option 1 turns the opening round the girth from the outline point of 90 degrees.
TEST_F(MitredYTest, OpeningFollowsOptionOne)
{
    auto item = MakeRoundItem<ItemClass1236>(owner, 1);
    EXPECT_EQ(item->openingIndex(48), (48 + 8) / 4);
    item->option(1)->value = 90;
    EXPECT_EQ(item->openingIndex(48), (48 + 8) / 2);
}

// The oval's record: width and depth from the record's own dimensions 1 and 2, L1, L2, the angle and the
// first two extensions from the round piece's 2, 11, 5, 17 and 18; the third extension keeps its value.
TEST_F(MitredYTest, OvalRecordFillsItsOwnParameters)
{
    auto item = MakeRoundItem<ItemClass1363>(owner, 1);
    DimensionRecord record;
    for (int k = 1; k <= DimensionRecord::DimensionCount; ++k)
        record.dimensions[k - 1] = 1000 + k;
    record.further[0] = 2;
    EXPECT_EQ(item->takeDimensionRecord(record), 1);
    const double expected[] = {1001, 1002, 1002, 1011, 1005, 1017, 1018, 50};
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(item->parameter(n)->value, expected[n]) << n;
    EXPECT_EQ(item->optionValue(0), 2);
}

} // namespace
} // namespace itemtest
