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

class StripStrategyTest : public nesttest::NestingTest {
protected:
    PartCandidate* add(std::unique_ptr<Part> shape, int copies, int32_t orientations = 15)
    {
        shapes.push_back(std::move(shape));
        PartCandidate* c = group->addCandidate(std::make_unique<PartCandidate>(*shapes.back(), copies, false, 360));
        c->prepare(0, 1.0, Point3());
        c->allowedOrientations = orientations;
        return c;
    }
    PartCandidate* addRectangle(double w, double h, int copies, int32_t orientations = 1)
    {
        return add(std::unique_ptr<Part>(MakeRectanglePart(Extent::fromBounds(0, 0, w, h), IslandOuter, "CT", 0)),
                   copies, orientations);
    }
    SheetRun& sheetRun(double w, double h)
    {
        outline.reset(nesttest::SheetOutline(w, h, "S"));
        run = std::make_unique<SheetRun>(group.get(), 0, *outline, std::vector<const Part*>{});
        run->InitRemnantSheet(1.0);
        return *run;
    }
    NestOptions chosen()
    {
        NestOptions o = options();
        o.partGap = 0;
        return o;
    }
    std::vector<std::unique_ptr<Part>> shapes;
    std::unique_ptr<Part> outline;
    std::unique_ptr<SheetRun> run;
    std::unique_ptr<NestGroup> group = std::make_unique<NestGroup>();
    void freshGroup()
    {
        run.reset();
        group = std::make_unique<NestGroup>();
    }
};

// After a first part 40 cells high only parts of 30 to 40 cells join its strip; others start the next one.
TEST_F(StripStrategyTest, AfterAFortyCellPartOnlyThirtyToFortyCellsJoin)
{
    const struct {
        double height;
        bool joins;
    } cases[] = {{29, false}, {30, true}, {40, true}, {41, false}};
    for (const auto& c : cases) {
        freshGroup();
        addRectangle(50, 40, 1);
        addRectangle(45, c.height, 1);
        StripStrategy strip;
        ASSERT_EQ(strip.run(sheetRun(200, 200), chosen(), nullptr, true), 2) << c.height;
        const auto& placed = run->placementList();
        const int32_t y0 = run->freeBox(0).top;
        EXPECT_EQ(placed[1]->cell.y == y0, c.joins) << c.height;
        EXPECT_EQ(placed[1]->cell.y, c.joins ? y0 : y0 + 40) << c.height;
        EXPECT_TRUE(nesttest::PlacementsApartAndInside(*run));
    }
}

// A rectangle leaves no waste against its neighbour: it joins at once, though a later one fills better.
TEST_F(StripStrategyTest, AChoiceWithoutWasteIsTakenAtOnce)
{
    addRectangle(50, 40, 1);
    PartCandidate* low = addRectangle(45, 30, 1);
    addRectangle(45, 40, 1);
    StripStrategy strip;
    strip.run(sheetRun(200, 200), chosen(), nullptr, true);
    ASSERT_GE(run->placementList().size(), 2u);
    EXPECT_EQ(run->placementList()[1]->candidate, low);
    EXPECT_EQ(run->placementList()[1]->cell.x, run->freeBox(0).left + 50);
}

// A U with a notch on top, then a T with a tab below: the T's strip drops by the notch's depth.
TEST_F(StripStrategyTest, EachStripDropsOntoTheOneBelowByTheLeastProfileGap)
{
    add(PartOf({PolygonIsland(IslandOuter, {Point3(0, 0), Point3(60, 0), Point3(60, 40), Point3(40, 40),
                                            Point3(40, 30), Point3(20, 30), Point3(20, 40), Point3(0, 40)})}),
        1, 1);
    add(PartOf({PolygonIsland(IslandOuter, {Point3(24, 0), Point3(36, 0), Point3(36, 10), Point3(60, 10),
                                            Point3(60, 40), Point3(0, 40), Point3(0, 10), Point3(24, 10)})}),
        1, 1);
    StripStrategy strip;
    ASSERT_EQ(strip.run(sheetRun(61, 200), chosen(), nullptr, true), 2);
    const auto& placed = run->placementList();
    const int32_t y0 = run->freeBox(0).top;
    EXPECT_EQ(placed[0]->cell.y, y0);
    // Sampled on scan lines, the notch and the tab each lose a line: the strip drops by nine.
    EXPECT_EQ(placed[1]->cell.y, y0 + 31);
    EXPECT_TRUE(nesttest::PlacementsApartAndInside(*run));
}

TEST_F(StripStrategyTest, NothingThatFitsPlacesNothing)
{
    PartCandidate* big = addRectangle(300, 40, 2);
    StripStrategy strip;
    EXPECT_EQ(strip.run(sheetRun(200, 200), chosen(), nullptr, true), 0);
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
                made.push_back(addRectangle(w, h, n, 3));
            else
                made.push_back(add(PartOf({PolygonIsland(IslandOuter, {Point3(0, 0), Point3(w, 0), Point3(w, h),
                                                                       Point3(w / 2, h / 3), Point3(0, h)})}),
                                   n));
        }
        StripStrategy strip;
        const int placed = strip.run(sheetRun(150 + random() % 100, 100 + random() % 100), chosen(), nullptr, true);
        EXPECT_TRUE(nesttest::PlacementsApartAndInside(*run)) << round;
        int left = 0;
        for (PartCandidate* c : made)
            left += c->availableCopies();
        EXPECT_EQ(placed, copies - left) << round;
    }
}

} // namespace
