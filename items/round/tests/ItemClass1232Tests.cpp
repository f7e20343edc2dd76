// The rectangular end cap and flat plate: the perforated plate's hole grid (counts that fit by themselves,
// margins and pitches with their fractions, the refusals), the cap's rim less its connector's allowance,
// and the ONorm surface.

#include "geometry/PathElement.h"
#include "items/model/ItemModelHooks.h"
#include "items/round/ItemClass1232.h"
#include "items/round/tests/RoundTestKit.h"

#include <cmath>

namespace itemtest {
namespace {

enum : int {
    PlateTestWidth,
    PlateTestDepth,
    PlateTestRim,
    PlateTestMargin1,
    PlateTestMargin2,
    PlateTestPitch1,
    PlateTestPitch2,
    PlateTestCount1,
    PlateTestCount2,
    PlateTestHole
};
constexpr int PlateTestOnormArea = 8;

// Connector record 1 of the fixture table stands out 30 from the cap's rim.
bool PlateTestConnector(int index, ConnectorRecordFacts& out)
{
    if (index != 1)
        return false;
    out.allowance = 30;
    return true;
}

class PlateTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        InstallRoundClassesOnce();
    }
    TestOwner owner;
};

// The perforated plate (pattern 127) lies D (parameter 0) along x and W (parameter 1) along y. Counts not
// given are trunc((D - 2m) / q + 1); every hole lies inside the plate with its margin. An inch pitch of
// 0.75 keeps its fraction (27 holes across 24 inches, not a division by a pitch of 0); a pitch of 0 or less
// with counts that fit by themselves, a grid too wide, a margin below the hole's radius and a grid of
// millions of holes are refused by the dimension that causes them.
TEST_F(PlateTest, HoleGridOfThePerforatedPlate)
{
    constexpr double NotGiven = SpecialValueBase;
    struct Case {
        const char* name;
        bool imperial;
        std::vector<std::pair<int, double>> values;
        int answer;
        int holes1, holes2;   // the counts drawn
    } cases[] = {
        {"counts that fit", false, {{PlateTestCount1, NotGiven}, {PlateTestCount2, NotGiven}}, -1, 6, 4},
        {"given counts", false, {}, -1, 5, 3},
        {"counts that fit, inches", true, {{PlateTestCount1, NotGiven}, {PlateTestCount2, NotGiven}}, -1, 6, 4},
        {"pitch 0.75 inch", true,
         {{PlateTestCount1, NotGiven}, {PlateTestCount2, NotGiven}, {PlateTestPitch1, 0.75}}, -1, 27, 4},
        {"margin 12.5 and pitch 37.5", false,
         {{PlateTestCount1, NotGiven}, {PlateTestMargin1, 12.5}, {PlateTestPitch1, 37.5}}, -1, 16, 3},
        {"no hole diameter", false, {{PlateTestHole, 0}}, -1, 0, 0},
        {"pitch 0 counting", false, {{PlateTestCount1, NotGiven}, {PlateTestPitch1, 0}}, PlateTestPitch1, 0, 0},
        {"pitch below 0 counting", false, {{PlateTestCount2, NotGiven}, {PlateTestPitch2, -5}}, PlateTestPitch2, 0, 0},
        {"pitch below 0 with given holes", false, {{PlateTestPitch1, -100}}, PlateTestPitch1, 0, 0},
        {"one hole needs no pitch", false, {{PlateTestCount1, 1}, {PlateTestPitch1, 0}}, -1, 1, 3},
        {"too wide across D", false, {{PlateTestCount1, 7}}, PlateTestMargin1, 0, 0},
        {"too wide across W", false, {{PlateTestCount2, 5}, {PlateTestPitch2, 90}}, PlateTestMargin2, 0, 0},
        {"margin below the radius", false, {{PlateTestMargin2, 4}}, PlateTestMargin2, 0, 0},
        {"millions of holes", false,
         {{PlateTestCount1, NotGiven}, {PlateTestCount2, NotGiven}, {PlateTestPitch1, 0.01}, {PlateTestPitch2, 0.01}},
         PlateTestCount1, 0, 0},
    };
    for (const Case& c : cases) {
        GetDatabase().setup().unitSystem = c.imperial ? 1 : 0;
        auto item = MakeRoundItem<ItemClass1232>(owner, 127);
        // Given counts that fit the plate unless a case says otherwise.
        item->parameter(PlateTestCount1)->value = 5;
        item->parameter(PlateTestCount2)->value = 3;
        for (const auto& [n, value] : c.values)
            item->parameter(n)->value = value;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.name;
        item->developFlatPattern();
        ASSERT_EQ(item->parts.count(), 1) << c.name;
        const Part& plate = *item->parts.at(0);
        std::vector<Island*> holes = RoundIslandsOfKind(plate, IslandInner);
        ASSERT_EQ(int(holes.size()), c.holes1 * c.holes2) << c.name;
        std::vector<Island*> outline = RoundIslandsOfKind(plate, IslandOuter);
        ASSERT_EQ(outline.size(), 1u);
        const Extent box = RoundIslandBox(*outline[0]);
        EXPECT_NEAR(box.max.x - box.min.x, item->parameterValue(PlateTestWidth), 1e-9) << c.name;
        EXPECT_NEAR(box.max.y - box.min.y, item->parameterValue(PlateTestDepth), 1e-9) << c.name;
        const double r = item->parameterValue(PlateTestHole) / 2;
        for (Island* hole : holes) {
            const Point3 centre = hole->path(0)->element(0)->centre();
            EXPECT_GE(centre.x - r, box.min.x) << c.name;
            EXPECT_LE(centre.x + r, box.max.x) << c.name;
            EXPECT_GE(centre.y - r, box.min.y) << c.name;
            EXPECT_LE(centre.y + r, box.max.y) << c.name;
        }
    }
}

// The cap's rim carries the connector: the rim less the connector's allowance, nothing when the allowance
// is at least the rim. The cap is then a flat blank of W x D.
TEST_F(PlateTest, CapRimLessTheConnectorsAllowance)
{
    TheItemModelHooks().connectorRecord = PlateTestConnector;
    ConnectorReferenceFacts reference;
    reference.connectorIndex = 1;
    owner.connectors[{1, 0}] = reference;
    for (double rim : {25.0, 30.0, 50.0}) {
        auto item = MakeRoundItem<ItemClass1232>(owner, 12);
        item->parameter(PlateTestRim)->value = rim;
        item->developFlatPattern();
        ASSERT_EQ(item->parts.count(), 1);
        const double flange = std::max(rim - 30, 0.0);
        const Extent box = RoundIslandBox(*RoundIslandsOfKind(*item->parts.at(0), IslandOuter).at(0));
        EXPECT_NEAR(box.max.x - box.min.x, 600 + 2 * flange, 1e-9) << rim;
        EXPECT_NEAR(box.max.y - box.min.y, 400 + 2 * flange, 1e-9) << rim;
    }
}

// The ONorm cap's surface W x D counts from option 8's square metres up.
TEST_F(PlateTest, OnormSurfaceFromItsSmallestArea)
{
    for (double smallest : {0.0, 0.2, 0.3}) {
        auto item = MakeRoundItem<ItemClass1232>(owner, 401);
        item->option(PlateTestOnormArea)->value = smallest;
        EXPECT_EQ(item->onormCode, 1);
        EXPECT_DOUBLE_EQ(item->onormDerivedValue(), smallest <= 0.24 ? 240000 : 0) << smallest;
    }
}

} // namespace
} // namespace itemtest
