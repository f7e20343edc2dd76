// The cutting order of a part's islands and the sorting operations around it. The containment order of
// random nestings is also written out for shapely to judge (check_containment_order.py).

#include "geometry/MarkElement.h"
#include "geometry/Part.h"
#include "geometry/tests/IslandTestKit.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

class PartOrderingTest : public UnitsTest {
protected:
    void SetUp() override
    {
        UnitsTest::SetUp();
        RegisterIslandTypes();
    }
};

Island* OrderSquare(double x, double y, double size, const char* name = "CT")
{
    Island* island = PolygonIsland(IslandOuter, SquareCorners(x, y, size, true));
    island->paths.at(0)->name = name;
    return island;
}

Island* Stroke(const Point3& from, const Point3& to)
{
    auto* island = new Island(IslandOpen);
    island->appendPath(LinePath({from, to}, false));
    return island;
}

Island* RoundHole(double cx, double cy, double r, const char* name = "CT")
{
    auto* island = new Island(IslandInner);
    auto* path = new IslandPath(name);
    path->append(new CircleElement(cx, cy, r, 0, 0));
    island->appendPath(path);
    return island;
}

std::vector<double> MinXs(Part& part)
{
    std::vector<double> xs;
    for (Island* island : part.islands) {
        Extent box;
        island->extents(box, MaskContour);
        xs.push_back(box.minX());
    }
    return xs;
}

} // namespace

TEST_P(PartOrderingTest, NearestIslandTiesGoToTheFirstIslandAndTheStart)
{
    Part part;
    // Both start 10 from the origin; the stroke's end is as near as its start.
    part.appendIsland(OrderSquare(10, 0, 5));
    part.appendIsland(Stroke(Point3(0, 10), Point3(0, -10)));
    int index = -1;
    EXPECT_DOUBLE_EQ(part.nearestIsland(Point3(0, 0), true, index), 10);
    EXPECT_EQ(index, 0);

    Part strokes;
    strokes.appendIsland(Stroke(Point3(0, 10), Point3(0, -10)));
    EXPECT_DOUBLE_EQ(strokes.nearestIsland(Point3(0, 0), true, index), 10);
    EXPECT_EQ(index, 0);
    EXPECT_POINT(strokes.island(0)->path(0)->startPoint(), 0, 10);
    // Nearer its end: the stroke is turned round so that it is cut from there.
    EXPECT_DOUBLE_EQ(strokes.nearestIsland(Point3(0, -12), true, index), 2);
    EXPECT_POINT(strokes.island(0)->path(0)->startPoint(), 0, -10);
    EXPECT_DOUBLE_EQ(strokes.nearestIsland(Point3(0, 12), false, index), 22);

    Part empty;
    EXPECT_EQ(empty.nearestIsland(Point3(0, 0), true, index), NoValue);
    EXPECT_EQ(index, -1);
}

TEST_P(PartOrderingTest, OrderIslandsChainsFromTheStart)
{
    Part part;
    for (double x : {0.0, 30.0, 10.0, 20.0})
        part.appendIsland(OrderSquare(x, 0, 5));
    // An island without anything to cut goes first, out of the chain.
    auto* idle = new Island(IslandOuter);
    idle->appendPath(new IslandPath("CT"));
    part.appendIsland(idle);
    EXPECT_EQ(part.orderIslands(nullptr), 1);
    ASSERT_EQ(part.islandCount(), 5);
    EXPECT_EQ(part.island(0), idle);
    part.islands.removeAt(0, true);
    EXPECT_EQ(MinXs(part), (std::vector<double>{0, 10, 20, 30}));

    Point3 fromRight(100, 0);
    EXPECT_EQ(part.orderIslands(&fromRight), 1);
    EXPECT_EQ(MinXs(part), (std::vector<double>{30, 20, 10, 0}));

    Part single;
    single.appendIsland(OrderSquare(0, 0, 5));
    EXPECT_EQ(single.orderIslands(nullptr), 0);
}

TEST_P(PartOrderingTest, OrderByContainmentCutsHolesAndCrossingStrokesFirst)
{
    Part part;
    Island* outline = OrderSquare(0, 0, 100);
    Island* hole = RoundHole(50, 50, 20);
    Island* inHole = OrderSquare(45, 45, 10);
    Island* stroke = Stroke(Point3(-10, 10), Point3(10, 10));
    Island* apart = OrderSquare(200, 0, 10);
    for (Island* island : {outline, apart, hole, stroke, inHole})
        part.appendIsland(island);
    Part parallel;
    for (Island* island : part.islands)
        parallel.appendIsland(island->clone());
    std::vector<Island*> copies(parallel.islands.begin(), parallel.islands.end());

    EXPECT_EQ(part.orderByContainment(&parallel), 1);
    std::vector<Island*> order(part.islands.begin(), part.islands.end());
    auto at = [&order](Island* island) { return std::find(order.begin(), order.end(), island) - order.begin(); };
    EXPECT_LT(at(inHole), at(hole));
    EXPECT_LT(at(hole), at(outline));
    EXPECT_LT(at(stroke), at(outline));
    // The parallel part's islands made the same moves.
    for (int i = 0; i < part.islandCount(); ++i) {
        auto original = std::find(copies.begin(), copies.end(), parallel.island(i)) - copies.begin();
        EXPECT_TRUE(parallel.island(i)->sameAs(*part.island(i), false)) << i << " came from " << original;
    }
}

namespace {

// Outlines on a grid, each with holes, some holes with a part inside: contours within contours, in a
// shuffled order.
std::unique_ptr<Part> RandomNesting(std::mt19937& random)
{
    std::uniform_real_distribution<double> share(0.55, 0.95);
    std::uniform_int_distribution<int> count(0, 2);
    auto part = std::make_unique<Part>();
    for (int cell = 0; cell < 6; ++cell) {
        double x = 120.0 * (cell % 3), y = 120.0 * (cell / 3);
        double size = 100 * share(random);
        part->appendIsland(OrderSquare(x, y, size));
        int holes = cell == 0 ? 2 : count(random);
        for (int h = 0; h < holes; ++h) {
            double hx = x + 5 + h * size / 2, hy = y + 5;
            double hs = (size / 2 - 10) * share(random);
            if (hs < 4)
                continue;
            if (random() % 2) {
                part->appendIsland(RoundHole(hx + hs / 2, hy + hs / 2, hs / 2));
            } else {
                part->appendIsland(PolygonIsland(IslandInner, SquareCorners(hx, hy, hs, false)));
            }
            if (random() % 2)
                part->appendIsland(OrderSquare(hx + hs * 0.3, hy + hs * 0.3, hs * 0.35));
        }
    }
    std::shuffle(part->islands.begin(), part->islands.end(), random);
    return part;
}

} // namespace

TEST_P(PartOrderingTest, OrderByContainmentOnRandomNestingsForShapely)
{
    std::string file = std::string(BINARY_DIR) + "/geometry/containment_orders_" + (metric ? "metric" : "imperial") +
                       ".txt";
    std::ofstream out(file);
    out.precision(17);
    std::mt19937 random(metric ? 20261 : 20262);
    for (int nesting = 0; nesting < 25; ++nesting) {
        auto part = RandomNesting(random);
        int before = part->islandCount();
        part->orderByContainment(nullptr);
        ASSERT_EQ(part->islandCount(), before);
        out << "N " << nesting << " " << part->islandCount() << "\n";
        for (Island* island : part->islands) {
            out << "I " << island->kind << " ";
            WriteRingPoints(out, *island);
        }
    }
}

// The order of output: the part takes the order its prepared copy is cut in, every hole before the contour
// around it. Written for the same shapely check.
TEST_P(PartOrderingTest, OrderForOutputOnRandomNestingsForShapely)
{
    std::string file = std::string(BINARY_DIR) + "/geometry/output_orders_" + (metric ? "metric" : "imperial") + ".txt";
    std::ofstream out(file);
    out.precision(17);
    std::mt19937 random(metric ? 20263 : 20264);
    for (int nesting = 0; nesting < 25; ++nesting) {
        auto part = RandomNesting(random);
        std::vector<Island*> before(part->islands.begin(), part->islands.end());
        EXPECT_EQ(part->orderForOutput(true, false), 1);
        std::vector<Island*> after(part->islands.begin(), part->islands.end());
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        ASSERT_EQ(after, before) << "the same islands, only reordered";
        out << "N " << nesting << " " << part->islandCount() << "\n";
        for (Island* island : part->islands) {
            out << "I " << island->kind << " ";
            WriteRingPoints(out, *island);
        }
    }
}

TEST_P(PartOrderingTest, ExcludeIslandsByNameLocksAndMovesThemBehind)
{
    Part part;
    Island* a = OrderSquare(0, 0, 5, "CT");
    Island* b = OrderSquare(10, 0, 5, "MT");
    Island* c = OrderSquare(20, 0, 5, "CT");
    Island* d = OrderSquare(30, 0, 5, "NT0");
    for (Island* island : {a, b, c, d})
        part.appendIsland(island);
    EXPECT_EQ(part.excludeIslandsByName("CT"), 1);
    std::vector<Island*> order(part.islands.begin(), part.islands.end());
    EXPECT_EQ(order, (std::vector<Island*>{b, d, a, c}));
    EXPECT_FALSE(a->isSelectable());
    EXPECT_TRUE(b->isSelectable());
    EXPECT_EQ(part.excludeIslandsByName("PT"), 0);
    EXPECT_TRUE(a->isSelectable());
}

TEST_P(PartOrderingTest, RenameSmallHolesAndSplitDrillPaths)
{
    Part part;
    part.appendIsland(RoundHole(10, 10, 2));
    part.appendIsland(RoundHole(30, 10, 5));
    part.appendIsland(RoundHole(50, 10, 1, "PT"));
    EXPECT_EQ(part.renameSmallHoles(3, "PT"), 1);
    EXPECT_STREQ(part.island(0)->primaryName().c_str(), "PT");
    EXPECT_STREQ(part.island(1)->primaryName().c_str(), "CT");
    EXPECT_EQ(part.renameSmallHoles(3, "PT"), 0);

    Part drilled;
    auto* island = new Island(IslandOuter);
    auto* path = new IslandPath("DT4");
    path->append(new CircleElement(0, 0, 3, 0, 0));
    path->append(new LineElement(5, 0, 8, 0));
    island->appendPath(path);
    drilled.appendIsland(island);
    drilled.splitDrillPaths();
    ASSERT_EQ(island->pathCount(), 2);
    EXPECT_STREQ(island->path(0)->name.c_str(), "NT0");
    ASSERT_EQ(island->path(0)->count(), 1);
    EXPECT_EQ(island->path(0)->element(0)->kind, KindLine);
    ASSERT_EQ(island->path(1)->count(), 1);
    EXPECT_EQ(island->path(1)->element(0)->kind, KindCircle);
}

TEST_P(PartOrderingTest, MarkedElementsComeOutAndGoBackBeforeTheContour)
{
    Part part;
    Island* island = OrderSquare(0, 0, 10);
    IslandPath* path = island->path(0);
    path->append(new MarkElement(Point3(1, 1), "A", MarkAtStart, 0));
    path->append(new MarkElement(Point3(2, 2), "B", MarkAtEnd, 0));
    part.appendIsland(island);

    DynPtrArray<PathElement> taken;
    EXPECT_EQ(part.removeMarkedElements(MarkAtStart, &taken), 0);
    ASSERT_EQ(taken.count(), 1);
    EXPECT_STREQ(static_cast<MarkElement*>(taken.at(0))->text.c_str(), "A");
    EXPECT_EQ(path->count(), 5);

    part.insertElements(taken);
    EXPECT_EQ(taken.count(), 0);
    ASSERT_EQ(path->count(), 6);
    EXPECT_EQ(path->element(0)->kind, KindMark);
    EXPECT_EQ(path->element(1)->kind, KindLine);

    part.removeMarkedElements(MarkAtStart | MarkAtEnd, nullptr);
    EXPECT_EQ(path->count(), 4);
}

INSTANTIATE_UNITS(PartOrderingTest);
