// The round end cap: where the spigot's hole lies on the disc and when it leaves it, the four spigots'
// holes and collars, the rim taken from the connector when it is not given, and the dome.

#include "geometry/PathElement.h"
#include "items/model/Pattern3d.h"
#include "items/round/ItemClass1254.h"
#include "items/round/tests/RoundTestKit.h"

#include <cmath>

namespace itemtest {
namespace {

enum : int { RoundCapTestDiameter, RoundCapTestOffsetX, RoundCapTestOffsetY, RoundCapTestSpigot, RoundCapTestRim };
constexpr int RoundCapTestFirstSpigot = 5, RoundCapTestDome = 21;

class RoundCapTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        InstallRoundClassesOnce();
    }
    std::vector<Point3> holeCentres(ItemClass1254& item)
    {
        std::vector<Point3> centres;
        for (Island* hole : RoundIslandsOfKind(*item.parts.at(0), IslandInner))
            centres.push_back(hole->path(0)->element(0)->centre());
        return centres;
    }
    TestOwner owner;
};

// One spigot (79): y 150 and d 100 on a cap of 500 put the hole 150 + 50 - 250 = -50 from the centre in y
// and 0 in x; at y 0 it touches the edge and at 420 it leaves the disc (dimension 2); a spigot of 0 is
// refused (dimension 3).
TEST_F(RoundCapTest, OneSpigotsHoleOnTheDisc)
{
    struct Case {
        double y, d;
        int answer;
    } cases[] = {{150, 100, -1}, {10, 100, -1}, {0, 100, RoundCapTestOffsetY}, {420, 100, RoundCapTestOffsetY},
                 {150, 0, RoundCapTestSpigot}};
    for (const Case& c : cases) {
        auto item = MakeRoundItem<ItemClass1254>(owner, 79);
        item->parameter(RoundCapTestOffsetY)->value = c.y;
        item->parameter(RoundCapTestSpigot)->value = c.d;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.y << " " << c.d;
        if (c.answer != DimensionsValid)
            continue;
        item->developFlatPattern();
        ASSERT_EQ(item->parts.count(), 1);
        const std::vector<Point3> holes = holeCentres(*item);
        ASSERT_EQ(holes.size(), 1u);
        EXPECT_NEAR(holes[0].x, 0, 1e-9);
        EXPECT_NEAR(holes[0].y, c.y + c.d / 2 - 250, 1e-9);
        EXPECT_NEAR(RoundIslandsOfKind(*item->parts.at(0), IslandInner)[0]->path(0)->element(0)->radius(), c.d / 2,
                    1e-9);
    }
}

// Four spigots (856) on their bolt circle; one of diameter 0 has neither hole nor collar. The rim's and the
// collars' strips are left with the job item; a rim not given takes the connector's extension.
TEST_F(RoundCapTest, SpigotsCollarsAndRim)
{
    owner.connectorLengths[{1, 0}] = 40;
    auto item = MakeRoundItem<ItemClass1254>(owner, 856);
    item->parameter(RoundCapTestFirstSpigot + 4)->value = 0;   // spigot 2
    item->parameter(RoundCapTestRim)->value = SpecialValueBase;
    ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
    item->developFlatPattern();
    const std::vector<Point3> holes = holeCentres(*item);
    ASSERT_EQ(holes.size(), 3u);
    EXPECT_NEAR(holes[0].x, 100, 1e-9);
    EXPECT_NEAR(holes[0].y, 0, 1e-9);
    EXPECT_NEAR(holes[1].x, -100, 1e-9);
    EXPECT_NEAR(holes[2].y, -100, 1e-9);
    ASSERT_EQ(owner.stripRecords.size(), 4u);
    EXPECT_DOUBLE_EQ(owner.stripRecords[0].diameter, 500);
    EXPECT_DOUBLE_EQ(owner.stripRecords[0].width, 40);
    EXPECT_EQ(owner.stripRecords[0].referenceNumber, 1);
    EXPECT_DOUBLE_EQ(owner.stripRecords[1].diameter, 100);
    EXPECT_DOUBLE_EQ(owner.stripRecords[1].width, 25);
    EXPECT_DOUBLE_EQ(owner.stripRecords[2].diameter, 100);
    EXPECT_DOUBLE_EQ(owner.stripRecords[3].diameter, 150);
    EXPECT_DOUBLE_EQ(item->parameter(RoundCapTestRim)->fallback, 40);
}

// The dome stands above the rim: a dome height not above it builds no dome (the model of the plain cap), a
// higher one adds the dome's faces.
TEST_F(RoundCapTest, DomeOnlyAboveTheRim)
{
    auto faces = [&](int pattern, double dome) {
        auto item = MakeRoundItem<ItemClass1254>(owner, pattern);
        if (pattern == 2060)
            item->parameter(RoundCapTestDome)->value = dome;
        item->buildModel(0, 1);
        return item->model ? item->model->faces.count() : -1;
    };
    const int plain = faces(60, 0);
    ASSERT_GT(plain, 0);
    EXPECT_EQ(faces(2060, 30), plain);
    EXPECT_EQ(faces(2060, 50), plain);
    EXPECT_GT(faces(2060, 150), plain);
}

} // namespace
} // namespace itemtest
