// The rectangle strategies: a hand-made table of forty boxes on one sheet, the overlap tolerance, the edge
// strategy's kept corners, and sheets that carry parts already.

#include "nesting/CornerStrategy.h"
#include "nesting/NestGroup.h"
#include "nesting/NestLayout.h"
#include "nesting/Sheet.h"
#include "nesting/SheetRun.h"

#include "nesting/tests/NestingTestKit.h"

#include <gtest/gtest.h>

namespace {

class CornerStrategyTest : public nesttest::NestingTest {
protected:
    PartCandidate* addRectangles(double w, double h, int copies, int32_t orientations = 3)
    {
        rectangle.reset(MakeRectanglePart(Extent::fromBounds(0, 0, w, h), IslandOuter, "CT", 0));
        PartCandidate* c = group.addCandidate(std::make_unique<PartCandidate>(*rectangle, copies, false, 360));
        c->prepare(10, 0, Point3());
        c->shapeOrientations &= orientations;
        return c;
    }
    std::unique_ptr<Part> rectangle;
    std::unique_ptr<Part> sheetOutline{nesttest::SheetOutline(2500, 1250, "S")};
    NestGroup group;
};

// First at the lower-left corner plus (gap, gap), then above, then to the right of the boxes placed before;
// the turned box wins on equal union area.
TEST_F(CornerStrategyTest, FortyRectanglesFollowTheHandMadeTable)
{
    PartCandidate* candidate = addRectangles(300, 200, 40);
    SheetRun run(&group, 10, *sheetOutline, {});
    CornerStrategy corner;
    ASSERT_EQ(corner.run(run, options(), nullptr, true), 40);
    const struct {
        double x, y;
        int quad;
    } table[40] = {
        {10, 10, 1},     {10, 320, 1},    {220, 10, 1},    {10, 630, 0},    {220, 320, 1},   {430, 10, 1},
        {10, 840, 0},    {320, 630, 1},   {430, 320, 1},   {640, 10, 1},    {320, 940, 1},   {530, 630, 1},
        {640, 320, 1},   {10, 1050, 0},   {850, 10, 1},    {530, 940, 1},   {740, 630, 1},   {850, 320, 1},
        {1060, 10, 1},   {740, 940, 1},   {950, 630, 1},   {1060, 320, 1},  {1270, 10, 1},   {950, 940, 1},
        {1160, 630, 1},  {1270, 320, 1},  {1480, 10, 1},   {1160, 940, 1},  {1370, 630, 1},  {1480, 320, 1},
        {1690, 10, 1},   {1370, 940, 1},  {1580, 630, 1},  {1690, 320, 1},  {1900, 10, 1},   {1580, 940, 1},
        {1790, 630, 1},  {1900, 320, 1},  {2110, 10, 1},   {1790, 940, 1},
    };
    const auto& placed = run.placementList();
    ASSERT_EQ(placed.size(), 40u);
    for (size_t i = 0; i < 40; ++i) {
        // The placement carries the grown outline's corner: one gap below and left of the part box.
        EXPECT_NEAR(placed[i]->world.x, table[i].x - 10, 1e-9) << i;
        EXPECT_NEAR(placed[i]->world.y, table[i].y - 10, 1e-9) << i;
        EXPECT_EQ(placed[i]->quad, table[i].quad) << i;
        EXPECT_EQ(placed[i]->candidate, candidate);
    }
    EXPECT_EQ(candidate->availableCopies(), 0);
    EXPECT_EQ(corner.placedCount, 40);
}

// More copies than room: only what fits counts, and the rest stays with the candidate.
TEST_F(CornerStrategyTest, ThePlacedCountIsWhatLandedOnThisSheet)
{
    PartCandidate* candidate = addRectangles(1000, 500, 9, 1);
    SheetRun run(&group, 10, *sheetOutline, {});
    CornerStrategy corner;
    EXPECT_EQ(corner.run(run, options(), nullptr, true), 4);
    EXPECT_EQ(candidate->availableCopies(), 5);
    // A strategy chosen for a kind places only parts of that kind: these geometry candidates have none.
    SheetRun second(&group, 10, *sheetOutline, {});
    EXPECT_EQ(corner.run(second, options(), nullptr, false), 0);
    EXPECT_EQ(candidate->availableCopies(), 5);
}

TEST_F(CornerStrategyTest, BoxesTouchingWithinTheToleranceDoNotOverlap)
{
    CornerStrategy corner;
    SheetRun run(&group, 10, *sheetOutline, {});
    corner.run(run, options(), nullptr, true);
    corner.placedBoxes.clear();
    AddPlacedBox(corner.placedBoxes, Extent::fromBounds(100, 100, 200, 200), nullptr, nullptr, String());
    const Extent part = Extent::fromBounds(0, 0, 50, 50);
    const struct {
        double x, y;
        bool fits;
    } cases[] = {{200, 100, true}, {199.95, 100, true}, {199.9, 100, true}, {199.8, 100, false},
                 {100, 199.95, true}, {150, 150, false}, {2450.05, 0, true}, {2450.2, 0, false}, {-0.2, 0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(corner.tryAt(Point3(c.x, c.y), part, 0).has_value(), c.fits) << c.x << " " << c.y;

    // A box accepted within the tolerance past the free area is pulled back inside it.
    const auto pulled = corner.tryAt(Point3(2450.05, -0.05), part, 0);
    ASSERT_TRUE(pulled.has_value());
    EXPECT_EQ(pulled->point.x, 2450);
    EXPECT_EQ(pulled->point.y, 0);
}

// A grown box carries its gap on one side: a box coming to its bare side (left or below) must still keep
// the gap from the part itself, less the tolerance, rather than touch it.
TEST_F(CornerStrategyTest, APartKeepsTheGapOnTheBareSidesOfAPlacedBoxToo)
{
    CornerStrategy corner;
    SheetRun run(&group, 10, *sheetOutline, {});
    corner.run(run, options(), nullptr, true);
    ASSERT_EQ(options().partGap, 10);
    corner.placedBoxes.clear();
    AddPlacedBox(corner.placedBoxes, Extent::fromBounds(100, 100, 210, 210), nullptr, nullptr, String());
    corner.placedBoxes.back()->part = Extent::fromBounds(100, 100, 200, 200);
    const Extent part = Extent::fromBounds(0, 0, 50, 50);
    const struct {
        double x, y;
        bool fits;
    } cases[] = {{210, 100, true}, {209.95, 100, true}, {209.8, 100, false}, {40, 100, true},
                 {40.1, 100, true}, {50, 100, false}, {45, 100, false}, {100, 40, true}, {100, 50, false},
                 {40, 40, true}, {49, 49, false}};
    for (const auto& c : cases)
        EXPECT_EQ(corner.tryAt(Point3(c.x, c.y), part, 0).has_value(), c.fits) << c.x << " " << c.y;
}

// The quads are whole cells, so a turned outline sits in from its quad's corner; that excess belongs to
// cell positions only. Added to the rectangle strategies' world positions it moved turned copies off their
// boxes, onto their neighbours and over the sheet's edge.
TEST_F(CornerStrategyTest, CommittedCopiesLieOnTheBoxesTheStrategyChose)
{
    options().partGap = 5;
    options().edgeMargin = 0;
    Job ownJob;
    auto* item = new JobItem;
    auto* jobPart = new JobPart(item, MakeRectanglePart(Extent::fromBounds(0, 0, 300, 200), IslandOuter, "CT", 0),
                                0, 0, 1, 6, 0);
    jobPart->number = 1;
    item->parts.insertAt(jobPart);
    ownJob.items.insertAt(item);
    Sheet sheet(0, 0, nesttest::SheetOutline(1000, 640, "K"), nullptr, nullptr);
    NestGroup own;
    PartCandidate* candidate = own.addCandidate(std::make_unique<PartCandidate>(jobPart, Point3(1000, 640), 0));
    ASSERT_TRUE(candidate->prepare(5, 8.0, false, Point3()));
    SheetRun run(&own, 5, sheet, 0);
    CornerStrategy corner;
    const int placed = corner.run(run, options(), nullptr, true);
    ASSERT_GE(placed, 3);
    ASSERT_EQ(run.commit(), placed);
    ASSERT_EQ(sheet.layouts.layouts.count(), placed);
    bool turned = false;
    for (int i = 0; i < placed; ++i) {
        const Extent box = sheet.layouts.layouts.at(i)->extent(false);
        const Extent& chosen = corner.placedBoxes[size_t(i)]->part;
        EXPECT_NEAR(box.minX(), chosen.minX(), 1e-6) << i;
        EXPECT_NEAR(box.minY(), chosen.minY(), 1e-6) << i;
        EXPECT_NEAR(box.maxX(), chosen.maxX(), 1e-6) << i;
        EXPECT_NEAR(box.maxY(), chosen.maxY(), 1e-6) << i;
        turned = turned || run.placementList()[size_t(i)]->quad == 1;
    }
    EXPECT_TRUE(turned);
}

// The edge strategy starts in the kept corner itself, works without the gap in the sheet run, and moves the
// sides that are not kept inward by the second edge length when asked.
TEST_F(CornerStrategyTest, TheEdgeStrategyStartsInTheKeptCornerAndMovesFreeSidesInward)
{
    addRectangles(300, 200, 2, 1);
    NestOptions chosen = options();
    chosen.edges.sideA[0] = 0;   // left side not kept: moved in by edge length 2
    chosen.edges.sideB[0] = 1;
    chosen.edges.edgeLength2 = 25;
    SheetRun run(&group, 10, *sheetOutline, {});
    EdgeStrategy edge;
    ASSERT_EQ(edge.run(run, chosen, nullptr, true), 2);
    EXPECT_EQ(run.gap, 0);
    EXPECT_EQ(edge.edgeSettings.applied, 1);
    EXPECT_NEAR(edge.freeArea.minX(), 25, 1e-9);
    const auto& placed = run.placementList();
    // Lower left is not a kept corner (left is free): the first kept corner is lower right.
    EXPECT_NEAR(placed[0]->world.x + 10, 2200, 1e-9);
    EXPECT_NEAR(placed[0]->world.y + 10, 0, 1e-9);
}

TEST_F(CornerStrategyTest, ASheetCarryingPartsIsLeftAlone)
{
    PartCandidate* candidate = addRectangles(300, 200, 3);
    auto occupied = std::unique_ptr<Part>(nesttest::SquarePart(100));
    SheetRun run(&group, 10, *sheetOutline, {occupied.get()});
    CornerStrategy corner;
    EXPECT_EQ(corner.run(run, options(), nullptr, true), 0);
    EXPECT_EQ(candidate->availableCopies(), 3);
}

} // namespace
