// The round Y-piece with opposed outlets: its working values at the defaults, the two ways it develops,
// where the outlets end, and the offsets that leave no room for the branches.

#include "foundation/Trig.h"
#include "items/round/ItemClass1266.h"
#include "items/round/tests/RoundTestKit.h"

namespace itemtest {
namespace {

class OpposedYTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        InstallRoundClassesOnce();
    }
    TestOwner owner;
};

// D 400, L1 = L2 = 100, X = Y = 250: the branches rise at 45 degrees over 150 each way, and each outlet
// ends r + X across and r + Y above the inlet's end, as the drawn halves' height (k + g/2 + L2) has it.
TEST_F(OpposedYTest, DefaultsPlaceTheOutlets)
{
    auto item = MakeRoundItem<ItemClass1266>(owner, 1);
    ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
    EXPECT_NEAR(item->dx, 150, 1e-9);
    EXPECT_NEAR(item->dy, 150, 1e-9);
    EXPECT_NEAR(item->theta, 45, 1e-9);
    EXPECT_NEAR(item->psi, 22.5, 1e-9);
    for (int side : {0, 1}) {
        const Point3D end = item->outletEnd(side), inlet = item->inletEnd();
        EXPECT_NEAR(std::fabs(end.x - inlet.x), 200 + 250, 1e-9) << side;
        EXPECT_NEAR(end.y - inlet.y, 200 + 250, 1e-9) << side;
    }
    item->developFlatPattern();
    EXPECT_EQ(item->parts.count(), 3);
    item->option(ItemClass1266::PieceChoice)->value = 1;
    item->developFlatPattern();
    EXPECT_EQ(item->parts.count(), 5);
}

// Outlets too close to the inlet's axis leave no room for the branches (e < 0); outlets no higher than the
// inlet's straight make branches that do not rise, whose elbow would lie at infinity.
TEST_F(OpposedYTest, OffsetsWithoutRoomAreRefused)
{
    struct Case {
        int parameter;
        double value;
        int answer;
    } cases[] = {{ItemClass1266::OffsetX, 110, DimensionsRefused}, {ItemClass1266::OffsetY, 100, DimensionsRefused},
                 {ItemClass1266::OffsetY, 90, DimensionsRefused},  {ItemClass1266::OffsetX, 400, DimensionsValid},
                 {ItemClass1266::Diameter, 10, ItemClass1266::Diameter},
                 {ItemClass1266::OutletExtension, -1, ItemClass1266::OutletExtension}};
    for (const Case& c : cases) {
        auto item = MakeRoundItem<ItemClass1266>(owner, 1);
        item->parameter(c.parameter)->value = c.value;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.parameter << " " << c.value;
    }
}

} // namespace
} // namespace itemtest
