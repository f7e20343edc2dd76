// Two gored bends with a connecting piece: which gores are developed, the straight between the bends and the
// checks (a half-turn angle and a radius without a throat are refused by their index).

#include "foundation/Trig.h"
#include "items/components/SegmentedBend.h"
#include "items/round/ItemClass1282.h"
#include "items/round/tests/RoundTestKit.h"

namespace itemtest {
namespace {

enum : int { TwinTestDiameter, TwinTestDistance, TwinTestRadius1, TwinTestAngle1, TwinTestExt1, TwinTestRadius2,
             TwinTestAngle2 };
enum : int { TwinTestGores1 = 2, TwinTestGores2 = 3 };

class TwinBendTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        InstallRoundClassesOnce();
    }
    TestOwner owner;
};

// Defaults (two gores each past the first half gore, one by one): bend 1 and bend 2 develop gores 2 to 4,
// three parts each, and the connecting piece one more. With option 2 = 0 bend 1 has two gores and only its
// second half gore is a gore.
TEST_F(TwinBendTest, GoresPastTheFirstAndTheConnectingPiece)
{
    auto item = MakeRoundItem<ItemClass1282>(owner, 1);
    ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
    item->developFlatPattern();
    EXPECT_EQ(item->parts.count(), 3 + 3 + 1);
    item->option(TwinTestGores1)->value = 0;
    item->developFlatPattern();
    EXPECT_EQ(item->parts.count(), 1 + 3 + 1);
    // The straight between the vertices' tangents.
    item->readDimensions();
    EXPECT_NEAR(item->straight, 800 - 400 * tand(45) - 400 * tand(45), 1e-9);
    EXPECT_NEAR(item->costMeasure(), 400 + 400 + 800, 1e-9);
}

TEST_F(TwinBendTest, ChecksNameTheDimension)
{
    struct Case {
        int parameter;
        double value;
        int answer;
    } cases[] = {
        {TwinTestAngle1, 180, TwinTestAngle1},  {TwinTestAngle2, 180, TwinTestAngle2},
        {TwinTestAngle1, 0, TwinTestAngle1},    {TwinTestAngle2, 179, TwinTestDistance}, {TwinTestAngle2, 60, DimensionsValid},
        {TwinTestRadius2, 200, TwinTestRadius2}, {TwinTestRadius1, 200, TwinTestRadius1},
        {TwinTestDistance, 800, DimensionsValid},
    };
    for (const Case& c : cases) {
        auto item = MakeRoundItem<ItemClass1282>(owner, 1);
        item->parameter(c.parameter)->value = c.value;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.parameter << " " << c.value;
    }
    // L = T1 + T2: no straight, still valid while the half gores' throats have a length.
    auto touching = MakeRoundItem<ItemClass1282>(owner, 1);
    touching->parameter(TwinTestDistance)->value = 800;
    touching->readDimensions();
    EXPECT_NEAR(touching->straight, 0, 1e-9);
    EXPECT_EQ(touching->checkDimensions(0), DimensionsValid);
    touching->developFlatPattern();
    EXPECT_EQ(touching->parts.count(), 7);
}

} // namespace
} // namespace itemtest
