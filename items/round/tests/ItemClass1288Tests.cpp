// The round duct with one flattened end: the flat's size, the girth it is developed over, where the seams
// fall, and the true lengths of the developed edges.

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "items/round/ItemClass1288.h"
#include "items/round/tests/RoundTestKit.h"

#include <cmath>

namespace itemtest {
namespace {

class FlatEndTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        InstallRoundClassesOnce();
    }
    TestOwner owner;
};

// D 300, h 100: the flat subtends 141.058 degrees about the top and its chord is 282.843; the girth holds
// the flat's ends and middle, and at the flattened end every point inside the flat lies on the chord.
TEST_F(FlatEndTest, FlatAndGirthAtTheDefaults)
{
    auto item = MakeRoundItem<ItemClass1288>(owner, 1);
    ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
    item->readDimensions();
    EXPECT_NEAR(item->flatAngle, 141.058, 5e-4);
    EXPECT_NEAR(item->flatStart, 90 - 141.0576 / 2, 1e-3);
    const std::vector<ItemClass1288::GirthPoint> points = item->girth(48);
    EXPECT_EQ(points.front().angle, 0);
    EXPECT_EQ(points.back().angle, 360);
    PointList flattened, round;
    item->ring(points, 0, true, flattened);
    item->ring(points, 600, false, round);
    ASSERT_EQ(flattened.count(), int(points.size()));
    const int middle = ItemClass1288::girthIndex(points, 90);
    ASSERT_GE(middle, 0);
    EXPECT_EQ(points[size_t(middle)].place, ItemClass1288::AtFlatMiddle);
    const int start = ItemClass1288::girthIndex(points, item->flatStart);
    const int end = ItemClass1288::girthIndex(points, item->flatEnd);
    ASSERT_GE(start, 0);
    ASSERT_GE(end, 0);
    EXPECT_NEAR(RoundDistance(flattened.at(start), flattened.at(end)), 282.843, 5e-4);
    for (int i = start; i <= end; ++i)
        EXPECT_NEAR(flattened.at(i).z, 50, 1e-9) << i;
    for (int i = 0; i < round.count(); ++i)
        EXPECT_NEAR(std::hypot(round.at(i).y, round.at(i).z), 150, 1e-9) << i;
}

// Seams: one inside the flat moves to its middle, the second of two lies half a turn on and moves there
// too when it falls inside; a flat wider than a half turn still holds its seams (its start lies past 0).
TEST_F(FlatEndTest, SeamsInsideTheFlatMoveToItsMiddle)
{
    struct Case {
        double depth, seam;
        int pieces;
        double first, second;
        bool inFlat;
    } cases[] = {{100, 0, 1, 0, 0, false},   {100, 60, 1, 90, 90, true},   {100, 120, 1, 90, 90, true},
                 {100, 0, 2, 0, 180, false}, {100, 280, 2, 280, 90, true}, {250, 10, 1, 90, 90, true},
                 {0, 90, 1, 90, 90, false}};
    for (const Case& c : cases) {
        auto item = MakeRoundItem<ItemClass1288>(owner, 1);
        item->parameter(2)->value = c.depth;
        item->option(0)->value = c.seam;
        item->option(1)->value = c.pieces - 1;
        item->readDimensions();
        EXPECT_EQ(item->seamInFlat, c.inFlat) << c.depth << " " << c.seam;
        EXPECT_NEAR(item->seam, c.first, 1e-9) << c.depth << " " << c.seam;
        EXPECT_NEAR(item->secondSeam, c.second, 1e-9) << c.depth << " " << c.seam;
        item->developFlatPattern();
        EXPECT_EQ(item->parts.count(), c.pieces) << c.depth << " " << c.seam;
    }
}

// Every developed outline edge keeps its 3D length: the round end's edges are the chords of its ring, and a
// seam moved into the flat runs from the chord's middle to the top of the round end.
TEST_F(FlatEndTest, DevelopedEdgesKeepTheirTrueLengths)
{
    auto item = MakeRoundItem<ItemClass1288>(owner, 1);
    item->option(0)->value = 90;
    item->developFlatPattern();
    ASSERT_EQ(item->parts.count(), 1);
    std::vector<Island*> outline = RoundIslandsOfKind(*item->parts.at(0), IslandOuter);
    ASSERT_EQ(outline.size(), 1u);
    ASSERT_EQ(outline[0]->pathCount(), 4);
    const std::vector<ItemClass1288::GirthPoint> points = item->girth(item->segments);
    PointList round;
    item->ring(points, 600, false, round);
    double roundEnd = 0;
    for (int i = 0; i + 1 < round.count(); ++i)
        roundEnd += RoundDistance(round.at(i), round.at(i + 1));
    auto pathLength = [](IslandPath* path) {
        double total = 0;
        for (PathElement* element : path->elements)
            total += element->length();
        return total;
    };
    EXPECT_NEAR(pathLength(outline[0]->path(0)), std::hypot(600, 100), 1e-9 * 600);
    EXPECT_NEAR(pathLength(outline[0]->path(2)), std::hypot(600, 100), 1e-9 * 600);
    EXPECT_NEAR(pathLength(outline[0]->path(3)), roundEnd, 1e-9 * roundEnd);
}

// A diameter or length below the unit scale, and a depth below 0 or beyond the diameter, are refused by
// their index; the depth equal to the diameter passes.
TEST_F(FlatEndTest, DimensionsOutsideTheCircleAreRefused)
{
    const struct {
        int index;
        double value;
        int answer;
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {2, -1, 2}, {2, 301, 2}, {2, 300, DimensionsValid}, {2, 0, DimensionsValid}};
    for (const auto& c : cases) {
        auto item = MakeRoundItem<ItemClass1288>(owner, 1);
        item->parameter(c.index)->value = c.value;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.index << " " << c.value;
    }
}

} // namespace
} // namespace itemtest
