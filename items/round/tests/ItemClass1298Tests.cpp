// The single gore: where its pieces are split round the girth, the reducing pattern and its checks.

#include "foundation/Trig.h"
#include "items/round/ItemClass1298.h"
#include "items/round/tests/RoundTestKit.h"

namespace itemtest {
namespace {

class SingleGoreTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        InstallRoundClassesOnce();
    }
    TestOwner owner;
};

// Two pieces with the seam at 0 split at the section points nearest 270 and 90 degrees; each piece is a
// part of its own.
TEST_F(SingleGoreTest, TwoPiecesSplitAtTheQuarterPoints)
{
    auto item = MakeRoundItem<ItemClass1298>(owner, 1);
    item->option(0)->value = 2;
    const std::vector<int32_t> splits = item->splitIndexes(48);
    ASSERT_EQ(splits.size(), 2u);
    EXPECT_EQ(splits[0], Item::segmentIndexForAngle(270, 48, 0));
    EXPECT_EQ(splits[1], Item::segmentIndexForAngle(90, 48, 0));
    ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
    item->developFlatPattern();
    EXPECT_EQ(item->parts.count(), 2);
}

// Pattern 172 shows the second diameter and its end-2 section has it; other patterns hide it.
TEST_F(SingleGoreTest, ReducingPatternShowsTheSecondDiameter)
{
    auto plain = MakeRoundItem<ItemClass1298>(owner, 1);
    EXPECT_FALSE(plain->isParameterActive(3));
    auto reducing = MakeRoundItem<ItemClass1298>(owner, ItemClass1298::ReducingPattern);
    ASSERT_TRUE(reducing->isParameterActive(3));
    reducing->parameter(3)->value = 150;
    reducing->readDimensions();
    EXPECT_EQ(reducing->d2, 150);
    // End 2's centre lies on the centreline radius of end 2 about the bend centre.
    const Point3D centre = Point3D().polarXY(reducing->centre1, reducing->angle / 2);
    const Point3D p = reducing->endTwoCentre();
    EXPECT_NEAR(std::hypot(p.x - centre.x, p.y - centre.y), 100 + 75, 1e-9);
}

TEST_F(SingleGoreTest, ChecksNameTheDimension)
{
    struct Case {
        int parameter;
        double value;
        int answer;
    } cases[] = {{2, 180, 2}, {2, 179, DimensionsValid}, {2, 0.5, 2}, {0, 4, 0}, {1, 4, 1}, {1, 5, DimensionsValid}};
    for (const Case& c : cases) {
        auto item = MakeRoundItem<ItemClass1298>(owner, 1);
        item->parameter(c.parameter)->value = c.value;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.parameter << " " << c.value;
    }
}

} // namespace
} // namespace itemtest
