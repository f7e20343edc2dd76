// Sheet runs: the free raster of a plain and of an occupied sheet, regions against a flood fill, repeating
// a layout, and equivalence.

#include "nesting/NestGroup.h"
#include "nesting/Sheet.h"
#include "nesting/SheetRun.h"

#include "geometry/tests/IslandTestKit.h"
#include "nesting/tests/NestingTestKit.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

std::unique_ptr<Part> RunBox(double x0, double y0, double x1, double y1)
{
    return PartOf({PolygonIsland(IslandOuter, {Point3(x0, y0), Point3(x1, y0), Point3(x1, y1), Point3(x0, y1)})});
}

using RunCells = std::set<std::pair<int, int>>;

RunCells CellsOfRaster(const NestRaster& r)
{
    RunCells cells;
    for (int k = 0; k < r.rowCount(); ++k)
        if (const SpanList* row = r.rowAt(k))
            for (const CellSpan& s : row->all())
                for (int x = s.start; x < s.end; ++x)
                    cells.insert({r.originX + x, r.originY + k});
    return cells;
}

class SheetRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        nesttest::RegisterNestingTestClasses();
        square = RunBox(0, 0, 10, 10);
        candidate = group.addCandidate(std::make_unique<PartCandidate>(*square, 2, false, 360));
        candidate->prepare(0, 1.0, Point3());
    }
    std::unique_ptr<Part> square;
    NestGroup group;
    PartCandidate* candidate = nullptr;
};

TEST_F(SheetRunTest, ARectangularSheetIsTheInnerBoxAtTheCentredOrigin)
{
    auto sheet = RunBox(0, 0, 100, 50);
    SheetRun run(&group, 2, *sheet, {});
    EXPECT_EQ(run.rectangular, 1);
    EXPECT_EQ(run.InitRemnantSheet(1.0), 1);
    ASSERT_EQ(run.freeCount(), 1);
    const NestRaster& free = *run.freeRaster(0);
    EXPECT_EQ(free.originX, 2);
    EXPECT_EQ(free.originY, 2);
    EXPECT_EQ(free.rowCount(), 46);
    EXPECT_EQ(free.rowAt(0)->all(), (std::vector<CellSpan>{{0, 96}}));
    EXPECT_EQ(free.fullWidth, 100);
    EXPECT_EQ(run.smallestPartCells[0], 10);
    EXPECT_EQ(run.grownPartCells[1], 14);

    EXPECT_EQ(run.InitRemnantSheet(1e-8), 0);
    EXPECT_EQ(run.freeCount(), 0);
}

TEST_F(SheetRunTest, OccupiedPartsCutTheFreeSpaceIntoRegionsAndSmallPiecesGo)
{
    auto sheet = RunBox(0, 0, 100, 50);
    auto bar = RunBox(40, -10, 50, 60);
    auto sliver = RunBox(90, -10, 95, 60);
    SheetRun run(&group, 2, *sheet, {bar.get(), sliver.get()});
    run.InitRemnantSheet(1.0);
    ASSERT_EQ(run.freeCount(), 2);
    // Left of the bar, and between the bar and the sliver; right of the sliver too little is left.
    EXPECT_EQ(run.freeBox(0).left, 2);
    EXPECT_LE(run.freeBox(0).right, 38);
    EXPECT_GE(run.freeBox(1).left, 52);
    EXPECT_LE(run.freeBox(1).right, 88);

    // An occupied part the remnant's outline leaves out takes no free space.
    bar->included = 0;
    SheetRun without(&group, 2, *sheet, {bar.get()});
    without.InitRemnantSheet(1.0);
    ASSERT_EQ(without.freeCount(), 1);
    EXPECT_EQ(without.freeRaster(0)->area, int64_t(96) * 46);
}

TEST_F(SheetRunTest, SpansThatOnlyTouchAreTwoRegions)
{
    auto sheet = RunBox(0, 0, 20, 4);
    SheetRun run(nullptr, 0, *sheet, {});
    run.InitRemnantSheet(1.0);
    NestRaster& free = *run.freeRaster(0);
    free.clear();
    free.addSpanAt(CellSpan{0, 5}, 0);
    free.addSpanAt(CellSpan{5, 9}, 1);
    free.addSpanAt(CellSpan{8, 12}, 2);
    free.normalise(true);
    // The first region still starts on the raster's first row.
    EXPECT_FALSE(run.splitRegions(0, 0));
    ASSERT_EQ(run.freeCount(), 2);
    EXPECT_EQ(CellsOfRaster(*run.freeRaster(0)).size(), 5u);
    EXPECT_EQ(CellsOfRaster(*run.freeRaster(1)).size(), 8u);
}

TEST_F(SheetRunTest, RegionsAreTheFloodFillComponents)
{
    std::mt19937 random(68);
    auto sheet = RunBox(0, 0, 40, 20);
    for (int round = 0; round < 200; ++round) {
        SheetRun run(nullptr, 0, *sheet, {});
        run.InitRemnantSheet(1.0);
        NestRaster& free = *run.freeRaster(0);
        free.clear();
        for (int y = 0; y < 20; ++y) {
            int at = int(random() % 3);
            while (at < 38) {
                const int length = 1 + int(random() % 6);
                free.addSpanAt(CellSpan{at, std::min(at + length, 40)}, y);
                at += length + 1 + int(random() % 4);
            }
        }
        free.normalise(true);
        RunCells all = CellsOfRaster(free);
        std::set<RunCells> components;
        while (!all.empty()) {
            RunCells component;
            std::vector<std::pair<int, int>> stack{*all.begin()};
            all.erase(all.begin());
            while (!stack.empty()) {
                auto [x, y] = stack.back();
                stack.pop_back();
                component.insert({x, y});
                for (auto next : {std::pair{x + 1, y}, std::pair{x - 1, y}, std::pair{x, y + 1}, std::pair{x, y - 1}})
                    if (all.erase(next))
                        stack.push_back(next);
            }
            components.insert(component);
        }
        run.splitRegions(0, 0);
        std::set<RunCells> regions;
        for (int k = 0; k < run.freeCount(); ++k)
            regions.insert(CellsOfRaster(*run.freeRaster(k)));
        ASSERT_EQ(regions, components) << "round " << round;
    }
}

TEST_F(SheetRunTest, ALayoutWhoseCandidatesLackCopiesIsNotRepeated)
{
    auto other = group.addCandidate(std::make_unique<PartCandidate>(*square, 0, false, 360));
    auto sheet = RunBox(0, 0, 100, 50);
    SheetRun first(&group, 0, *sheet, {});
    SheetRun second(&group, 0, *sheet, {});
    first.InitRemnantSheet(1.0);
    second.InitRemnantSheet(1.0);
    SheetPlacement placed;
    placed.candidate = candidate;
    placed.freeIndices = {0};
    first.recordPlacement(placed, true, 0);
    placed.candidate = other;
    placed.cell = {20, 0};
    first.recordPlacement(placed, true, 0);
    EXPECT_FALSE(first.repeatOn(second));
    EXPECT_EQ(candidate->copiesLeft, 2);
    EXPECT_TRUE(second.placementList().empty());

    other->copiesLeft = 1;
    EXPECT_TRUE(first.repeatOn(second));
    EXPECT_EQ(candidate->copiesLeft, 1);
    EXPECT_EQ(second.placementList().size(), 2u);
}

TEST_F(SheetRunTest, EqualSheetsElsewhereAreLooselyButNotStrictlyEquivalent)
{
    auto here = RunBox(0, 0, 100, 50);
    auto there = RunBox(200, 0, 300, 50);
    auto bigger = RunBox(0, 0, 100, 60);
    SheetRun a(&group, 0, *here, {});
    SheetRun b(&group, 0, *there, {});
    SheetRun c(&group, 0, *bigger, {});
    SheetRun d(&group, 0, *here, {square.get()});
    EXPECT_TRUE(a.isEquivalent(b, false));
    EXPECT_FALSE(a.isEquivalent(b, true));
    EXPECT_FALSE(a.isEquivalent(c, false));
    EXPECT_TRUE(a.isEquivalent(d, false));
    EXPECT_FALSE(a.isEquivalent(d, true));
    SheetRun e(&group, 0, *here, {});
    EXPECT_TRUE(a.isEquivalent(e, true));
}

} // namespace

namespace {

class SheetRunCommitTest : public nesttest::NestingTest {};

// A job part nested by first fit on a sheet and committed: the layout lands where the raster placed it.
TEST_F(SheetRunCommitTest, APlacementBecomesALayoutWhereTheRasterPutIt)
{
    JobPart* square = addPart(3, 100);
    Sheet sheet(0, 0, nesttest::SheetOutline(500, 300, "S1"), nullptr, nullptr);
    NestGroup group;
    PartCandidate* candidate = group.addCandidate(std::make_unique<PartCandidate>(square, Point3(500, 300), 0));
    ASSERT_TRUE(candidate->prepare(5, 1.0, Point3()));
    SheetRun run(&group, 5, sheet);
    run.InitRemnantSheet(1.0);
    for (int k : {0, 1}) {
        const RasterPosition fit = run.freeRaster(0)->findFit(*candidate->quad(k), 0, 1);
        ASSERT_TRUE(fit.found());
        SheetPlacement placed;
        placed.candidate = candidate;
        placed.quad = k;
        placed.cell = fit;
        placed.freeIndices = {0};
        ASSERT_TRUE(candidate->takeCopies(1));
        run.recordPlacement(placed, false, 0);
    }
    EXPECT_EQ(run.commit(), 2);
    ASSERT_EQ(sheet.layouts.layouts.count(), 2);
    const Extent first = sheet.layouts.layouts.at(0)->extent(false);
    const Extent second = sheet.layouts.layouts.at(1)->extent(false);
    EXPECT_NEAR(first.minX(), 10, 1.0);
    EXPECT_NEAR(first.minY(), 10, 1.0);
    EXPECT_NEAR(first.width(), 100, 1e-6);
    // The second copy stands to the right, at least two gaps away.
    EXPECT_GE(second.minX() - first.maxX(), 10 - 1e-6);
    EXPECT_LE(second.minX() - first.maxX(), 12);
    EXPECT_NEAR(second.minY(), 10, 1.0);
}

} // namespace
