// The round Y-piece with opposed outlets: its working values at the defaults, the two ways it develops,
// where the outlets end, and the offsets that leave no room for the branches.

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "items/model/CrossSection.h"
#include "items/model/Option.h"
#include "items/round/ItemClass1266.h"
#include "items/round/tests/RoundTestKit.h"

#include <cmath>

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

// Where along a piece's girth (0 to 1 from its side edge) its longest generator stands: the outline's lowest
// point, the square end's edge running straight along the top.
double DeepestAlong(const Part& part)
{
    Island* outline = RoundIslandsOfKind(part, IslandOuter).at(0);
    const Extent box = RoundIslandBox(*outline);
    Point3 deepest(0, 1e300);
    for (IslandPath* path : outline->paths)
        for (PathElement* element : path->elements)
            if (element->startPoint().y < deepest.y)
                deepest = element->startPoint();
    return (deepest.x - box.minX()) / (box.maxX() - box.minX());
}

// Five pieces: the right outlet opens at outline index (N + 8) / 2, half round from where the left one and
// every other piece open (0). Each outlet's longest generator (found on its sections) lies as far round its
// piece from the side edge as its index lies from the opening index: the right one's half a girth from
// where opening at 0 would put it.
TEST_F(OpposedYTest, RightOutletOpensHalfRound)
{
    auto item = MakeRoundItem<ItemClass1266>(owner, 1);
    item->option(ItemClass1266::PieceChoice)->value = 1;
    ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
    item->developFlatPattern();
    ASSERT_EQ(item->parts.count(), 5);
    const int n = item->diameterRowValue(item->parameterValue(ItemClass1266::Diameter)), m = n + 8;
    ItemClass1266::Sections s;
    item->buildSections(n, s);
    const struct {
        int part;
        const CrossSection *end, *cut;
        int opening;
    } outlets[] = {{3, &s.outletLeft, &s.elbowLeft, 0}, {4, &s.outletRight, &s.elbowRight, m / 2}};
    for (const auto& outlet : outlets) {
        int longest = 0;
        for (int i = 0; i < m; ++i)
            if (outlet.end->pointAt(i).distanceTo(outlet.cut->pointAt(i)) >
                outlet.end->pointAt(longest).distanceTo(outlet.cut->pointAt(longest)) + 1e-9)
                longest = i;
        const double wanted = std::fmod(double(longest - outlet.opening) / m + 1, 1);
        EXPECT_NEAR(DeepestAlong(*item->parts.at(outlet.part)), wanted, 1.0 / n) << outlet.part;
    }
}

} // namespace
} // namespace itemtest
