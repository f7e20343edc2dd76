// The strip strategy: which heights join a strip, a rectangle taken at once, a strip dropping into the one
// below, and random jobs checked cell by cell.

#include "nesting/NestGroup.h"
#include "nesting/SheetRun.h"
#include "nesting/StripStrategy.h"

#include "geometry/tests/IslandTestKit.h"
#include "nesting/tests/NestingTestKit.h"
#include "nesting/tests/StrategyTestKit.h"

#include <gtest/gtest.h>

#include <random>

namespace {

class StripStrategyTest : public nesttest::StrategyTest {};

// After a first part 40 cells high only parts of 30 to 40 cells join its strip; others start the next one.
TEST_F(StripStrategyTest, AfterAFortyCellPartOnlyThirtyToFortyCellsJoin)
{
    const struct {
        double height;
        bool joins;
    } cases[] = {{29, false}, {30, true}, {40, true}, {41, false}};
    for (const auto& c : cases) {
        freshGroup();
        addRectangle(50, 40, 1, 1.0, 1);
        addRectangle(45, c.height, 1, 1.0, 1);
        StripStrategy strip;
        ASSERT_EQ(strip.run(sheetRun(200, 200, 1.0), chosen(), nullptr, true), 2) << c.height;
        const auto& placed = run->placementList();
        const int32_t y0 = run->freeBox(0).top;
        EXPECT_EQ(placed[1]->cell.y == y0, c.joins) << c.height;
        EXPECT_EQ(placed[1]->cell.y, c.joins ? y0 : y0 + 41) << c.height;
        EXPECT_TRUE(nesttest::PlacementsApartAndInside(*run));
    }
}

// A rectangle leaves no waste against its neighbour: it joins at once, though a later one fills better.
TEST_F(StripStrategyTest, AChoiceWithoutWasteIsTakenAtOnce)
{
    addRectangle(50, 40, 1, 1.0, 1);
    PartCandidate* low = addRectangle(45, 30, 1, 1.0, 1);
    addRectangle(45, 40, 1, 1.0, 1);
    StripStrategy strip;
    strip.run(sheetRun(200, 200, 1.0), chosen(), nullptr, true);
    ASSERT_GE(run->placementList().size(), 2u);
    EXPECT_EQ(run->placementList()[1]->candidate, low);
    EXPECT_EQ(run->placementList()[1]->cell.x, run->freeBox(0).left + 50);
}

// A U with a notch on top, then a T with a tab below: the T's strip drops by the notch's depth.
TEST_F(StripStrategyTest, EachStripDropsOntoTheOneBelowByTheLeastProfileGap)
{
    add(PartOf({PolygonIsland(IslandOuter, {Point3(0, 0), Point3(60, 0), Point3(60, 40), Point3(40, 40),
                                            Point3(40, 30), Point3(20, 30), Point3(20, 40), Point3(0, 40)})}),
        1, 1.0, 1);
    add(PartOf({PolygonIsland(IslandOuter, {Point3(24, 0), Point3(36, 0), Point3(36, 10), Point3(60, 10),
                                            Point3(60, 40), Point3(0, 40), Point3(0, 10), Point3(24, 10)})}),
        1, 1.0, 1);
    StripStrategy strip;
    ASSERT_EQ(strip.run(sheetRun(61, 200, 1.0), chosen(), nullptr, true), 2);
    const auto& placed = run->placementList();
    const int32_t y0 = run->freeBox(0).top;
    EXPECT_EQ(placed[0]->cell.y, y0);
    // Sampled on scan lines, the notch and the tab each lose a line, and the strips keep the line between
    // them: the strip drops by eight.
    EXPECT_EQ(placed[1]->cell.y, y0 + 32);
    EXPECT_TRUE(nesttest::PlacementsApartAndInside(*run, nullptr, true));
}

TEST_F(StripStrategyTest, NothingThatFitsPlacesNothing)
{
    PartCandidate* big = addRectangle(300, 40, 2, 1.0, 1);
    StripStrategy strip;
    EXPECT_EQ(strip.run(sheetRun(200, 200, 1.0), chosen(), nullptr, true), 0);
    EXPECT_EQ(big->availableCopies(), 2);
}

TEST_F(StripStrategyTest, RandomJobsArePlacedApartAndInside)
{
    std::mt19937 random(77);
    for (int round = 0; round < 15; ++round) {
        freshGroup();
        int copies = 0;
        std::vector<PartCandidate*> made;
        for (int k = 0; k < 4; ++k) {
            const double w = 10 + random() % 60, h = 10 + random() % 50;
            const int n = 1 + int(random() % 8);
            copies += n;
            if (k % 2)
                made.push_back(addRectangle(w, h, n, 1.0, 3));
            else
                made.push_back(add(PartOf({PolygonIsland(IslandOuter, {Point3(0, 0), Point3(w, 0), Point3(w, h),
                                                                       Point3(w / 2, h / 3), Point3(0, h)})}),
                                   n, 1.0));
        }
        StripStrategy strip;
        const int placed = strip.run(sheetRun(150 + random() % 100, 100 + random() % 100, 1.0), chosen(), nullptr, true);
        EXPECT_TRUE(nesttest::PlacementsApartAndInside(*run, nullptr, true)) << round;
        int left = 0;
        for (PartCandidate* c : made)
            left += c->availableCopies();
        EXPECT_EQ(placed, copies - left) << round;
    }
}

} // namespace
