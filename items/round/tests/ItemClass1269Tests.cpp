// The rectangular-to-round boot: the two rings its body is developed between, the developed outline's true
// lengths, and what the drawings cannot show of the chord check.

#include "foundation/Trig.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "items/round/ItemClass1269.h"
#include "items/round/tests/RoundTestKit.h"

#include <cmath>

namespace itemtest {
namespace {

class BootTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        InstallRoundClassesOnce();
    }
    TestOwner owner;
};

// Even and odd segment counts: both rings hold n + 2 points, the near corner n / 2 + 1 times, the arc from
// one chord end to the other on the circle through them, its middle point doubled.
TEST_F(BootTest, RingsPairEveryPointWithAPartner)
{
    auto item = MakeRoundItem<ItemClass1269>(owner, 1);
    item->readDimensions();
    EXPECT_NEAR(item->theta, 30, 1e-9);
    EXPECT_NEAR(item->sagitta(), 400 * (1 - std::cos(Pi / 6)), 1e-9);
    for (int n : {48, 7, 5}) {
        PointList nearSide, arc;
        item->rings(n, nearSide, arc);
        ASSERT_EQ(nearSide.count(), n + 2) << n;
        ASSERT_EQ(arc.count(), n + 2) << n;
        for (int i = 0; i < n + 2; ++i)
            EXPECT_EQ(nearSide.at(i).z, i <= n / 2 ? -200 : 200) << n << " " << i;
        EXPECT_NEAR(arc.at(0).y, 0, 1e-9);
        EXPECT_NEAR(arc.at(0).z, -200, 1e-9);
        EXPECT_NEAR(arc.at(n + 1).z, 200, 1e-9);
        EXPECT_EQ(RoundDistance(arc.at(n / 2), arc.at(n / 2 + 1)), 0) << n;
        const Point3D centre(300, -400 * std::cos(Pi / 6), 0);
        for (int i = 0; i < n + 2; ++i) {
            EXPECT_NEAR(RoundDistance(arc.at(i), centre), 400, 1e-9) << n << " " << i;
            EXPECT_NEAR(arc.at(i).x, 300, 1e-12);
        }
    }
}

// The body's outline is its three straight sides and the developed arc; every arc element keeps the true
// length of its chord on the round end, and the plate's lower edge is the minor arc.
TEST_F(BootTest, DevelopedEdgesKeepTheirTrueLengths)
{
    auto item = MakeRoundItem<ItemClass1269>(owner, 1);
    item->developFlatPattern();
    ASSERT_EQ(item->parts.count(), 2);
    const int n = item->segments;
    PointList nearSide, arc;
    item->rings(n, nearSide, arc);
    double girth = 0;
    for (int i = 0; i + 1 < arc.count(); ++i)
        girth += RoundDistance(arc.at(i), arc.at(i + 1));
    std::vector<Island*> body = RoundIslandsOfKind(*item->parts.at(0), IslandOuter);
    ASSERT_EQ(body.size(), 1u);
    double straight = 0, developedArc = 0;
    int arcElements = 0;
    for (IslandPath* path : body[0]->paths) {
        const bool roundEnd = path->count() > 3;
        for (PathElement* element : path->elements) {
            if (element->kind != KindLine)
                continue;
            (roundEnd ? developedArc : straight) += element->length();
            arcElements += roundEnd ? 1 : 0;
        }
    }
    EXPECT_NEAR(straight, 600 + 400 + 600, 1e-9 * 1600);
    EXPECT_NEAR(developedArc, girth, 1e-9 * girth);
    EXPECT_NEAR(girth, 400 * (2 * Pi - Pi / 3), 400 * (2 * Pi - Pi / 3) * 1e-3);
    EXPECT_GE(arcElements, n);
    std::vector<Island*> plate = RoundIslandsOfKind(*item->parts.at(1), IslandOuter);
    ASSERT_EQ(plate.size(), 1u);
    const Extent box = RoundIslandBox(*plate[0]);
    EXPECT_NEAR(box.max.x - box.min.x, 400, 1e-9);
    EXPECT_NEAR(box.max.y - box.min.y, 100, 1e-9);
}

// A chord wider than the round end leaves no angle: the maths error flag goes up and the item is not valid,
// whatever the collar.
TEST_F(BootTest, ChordWiderThanTheRoundEndIsNotValid)
{
    auto item = MakeRoundItem<ItemClass1269>(owner, 1);
    item->parameter(1)->value = 900;
    TakeMathError();
    item->readDimensions();
    EXPECT_EQ(item->theta, 0);
    EXPECT_NE(TakeMathError(), 0);
}

} // namespace
} // namespace itemtest
