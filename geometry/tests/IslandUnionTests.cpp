// Island union: overlapping closed islands of a part merged into the outlines of their unions, what stays
// apart, and random sets of rectangles and circles written out for shapely's unary_union to judge
// (check_island_unions.py).

#include "geometry/ContourOperations.h"
#include "geometry/IslandUnion.h"
#include "geometry/Part.h"
#include "geometry/tests/IslandTestKit.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

class IslandUnionTest : public UnitsTest {
protected:
    void SetUp() override
    {
        UnitsTest::SetUp();
        RegisterIslandTypes();
    }
};

Island* Rect(double x1, double y1, double x2, double y2)
{
    return PolygonIsland(IslandOuter, {Point3(x1, y1), Point3(x1, y2), Point3(x2, y2), Point3(x2, y1)});
}

Island* Round(double cx, double cy, double r)
{
    auto* island = new Island(IslandOuter);
    auto* path = new IslandPath("CT");
    path->append(new CircleElement(cx, cy, r, 0, 1));
    island->appendPath(path);
    return island;
}

int ContourCount(Island& island)
{
    ElementIterator it(MaskContour, &island);
    return it.count();
}

std::vector<double> Areas(Part& part)
{
    std::vector<double> areas;
    for (Island* island : part.islands) {
        island->invalidate(true);
        areas.push_back(island->signedArea());
    }
    return areas;
}

} // namespace

TEST_P(IslandUnionTest, TwoOverlappingSquaresBecomeOneOutlineOfEightEdges)
{
    Part part;
    part.appendIsland(Rect(0, 0, 10, 10));
    part.appendIsland(Rect(5, 5, 15, 15));
    IslandUnion merge(part);
    ASSERT_EQ(part.islandCount(), 1);
    Island* outline = part.island(0);
    EXPECT_EQ(outline->kind, IslandOuter);
    EXPECT_TRUE(outline->isClosed(true));
    EXPECT_EQ(ContourCount(*outline), 8);
    EXPECT_NEAR(outline->signedArea(), 175, 1e-9);
}

TEST_P(IslandUnionTest, WhatMergesAndWhatStaysApart)
{
    struct Case {
        const char* name;
        std::vector<std::vector<double>> boxes;
        std::vector<double> areas;   // signed, in the part's order afterwards
    } cases[] = {
        {"touching at a corner", {{0, 0, 10, 10}, {10, 10, 20, 20}}, {100, 100}},
        {"one inside the other", {{0, 0, 20, 20}, {5, 5, 10, 10}}, {25, 400}},
        {"apart", {{0, 0, 10, 10}, {30, 0, 40, 10}}, {100, 100}},
        {"side by side, sharing an edge", {{0, 0, 10, 10}, {10, 0, 20, 10}}, {200}},
        {"overlapping along two edges", {{0, 0, 10, 10}, {5, 0, 15, 10}}, {150}},
        {"a cross", {{0, 4, 20, 6}, {9, 0, 11, 10}}, {40 + 20 - 4}},
        // Inside the union of two others, crossing both: not merged, like a shape inside another, and the
        // union not built a second time from it.
        {"inside the union of two others", {{0, 0, 10, 10}, {8, 0, 18, 10}, {6, 2, 12, 8}}, {36, 180}},
    };
    for (const Case& c : cases) {
        Part part;
        for (const auto& b : c.boxes)
            part.appendIsland(Rect(b[0], b[1], b[2], b[3]));
        IslandUnion merge(part);
        std::vector<double> areas = Areas(part);
        ASSERT_EQ(areas.size(), c.areas.size()) << c.name;
        for (size_t k = 0; k < areas.size(); ++k)
            EXPECT_NEAR(areas[k], c.areas[k], 1e-9) << c.name;
        for (Island* island : part.islands)
            EXPECT_TRUE(island->isClosed(true)) << c.name;
    }
}

TEST_P(IslandUnionTest, AChainOfThreeMergesInEveryOrder)
{
    std::vector<std::vector<double>> boxes = {{0, 0, 10, 10}, {8, 2, 18, 8}, {16, 0, 26, 10}};
    std::vector<int> order = {0, 1, 2};
    int orders = 0;
    do {
        Part part;
        for (int k : order)
            part.appendIsland(Rect(boxes[k][0], boxes[k][1], boxes[k][2], boxes[k][3]));
        IslandUnion merge(part);
        ASSERT_EQ(part.islandCount(), 1) << orders;
        EXPECT_NEAR(part.island(0)->signedArea(), 100 + 60 + 100 - 12 - 12, 1e-9);
        EXPECT_EQ(ContourCount(*part.island(0)), 12) << "five edges of each square, two of the bar";
        ++orders;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(orders, 6);
}

TEST_P(IslandUnionTest, OpenIslandsAreNotMergedAndComeFirst)
{
    Part part;
    part.appendIsland(Rect(0, 0, 10, 10));
    auto* stroke = new Island(IslandOpen);
    stroke->appendPath(LinePath({Point3(-5, 5), Point3(25, 5)}, false, "MT"));
    part.appendIsland(stroke);
    part.appendIsland(Rect(5, 5, 15, 15));
    IslandUnion merge(part);
    ASSERT_EQ(part.islandCount(), 2);
    EXPECT_EQ(part.island(0), stroke);
    EXPECT_EQ(ContourCount(*stroke), 1) << "not cut";
    EXPECT_NEAR(part.island(1)->signedArea(), 175, 1e-9);
}

TEST_P(IslandUnionTest, ACircleOverTheEdgeOfASquare)
{
    Part part;
    part.appendIsland(Rect(0, 0, 10, 10));
    part.appendIsland(Round(10, 5, 5));
    IslandUnion merge(part);
    ASSERT_EQ(part.islandCount(), 1);
    EXPECT_TRUE(part.island(0)->isClosed(true));
    EXPECT_NEAR(part.island(0)->signedArea(), 100 + Pi * 25 / 2, 1e-9);
}

TEST_P(IslandUnionTest, ARingOfRectanglesKeepsItsHole)
{
    // Four bars round a square hole: the union's outline and the hole inside it.
    Part part;
    part.appendIsland(Rect(0, 0, 30, 6));
    part.appendIsland(Rect(24, 0, 30, 30));
    part.appendIsland(Rect(0, 24, 30, 30));
    part.appendIsland(Rect(0, 0, 6, 30));
    IslandUnion merge(part);
    ASSERT_EQ(part.islandCount(), 2);
    EXPECT_EQ(part.island(0)->kind, IslandInner) << "the hole before the outline that holds it";
    EXPECT_NEAR(part.island(0)->signedArea(), -18 * 18, 1e-9);
    EXPECT_EQ(part.island(1)->kind, IslandOuter);
    EXPECT_NEAR(part.island(1)->signedArea(), 30 * 30, 1e-9);

    // A fifth shape over the hole that reaches out over the outline fills the hole.
    Part filled;
    for (auto b : std::vector<std::vector<double>>{{0, 0, 60, 20}, {40, 0, 60, 60}, {0, 40, 60, 60}, {0, 0, 20, 60}, {18, 18, 65, 42}})
        filled.appendIsland(Rect(b[0], b[1], b[2], b[3]));
    IslandUnion fill(filled);
    ASSERT_EQ(filled.islandCount(), 1);
    EXPECT_NEAR(filled.island(0)->signedArea(), 60 * 60 + 5 * 24, 1e-9);
}

// ------------------------------------------------------------------------------------------------
// Random sets judged by shapely

namespace {

struct Shape {
    bool round;
    double a, b, c, d;   // a rectangle's corners, or a circle's centre and radius
    Extent box() const
    {
        return round ? Extent::fromBounds(a - c, b - c, a + c, b + c) : Extent::fromBounds(a, b, c, d);
    }
};

bool Holds(const Extent& outer, const Extent& inner)
{
    return outer.minX() <= inner.minX() && outer.minY() <= inner.minY() && outer.maxX() >= inner.maxX() &&
           outer.maxY() >= inner.maxY();
}

// Shapes in a field, none wholly inside another (judged by their boxes, which is stricter for circles).
std::vector<Shape> RandomSet(std::mt19937& random, double u, bool withCircles)
{
    std::uniform_int_distribution<int> count(2, 7);
    std::uniform_real_distribution<double> place(0, 60 * u);
    std::uniform_real_distribution<double> size(8 * u, 40 * u);
    std::vector<Shape> shapes;
    int wanted = count(random);
    for (int tries = 0; int(shapes.size()) < wanted && tries < 200; ++tries) {
        Shape s;
        s.round = withCircles && random() % 3 == 0;
        double x = place(random), y = place(random);
        if (s.round) {
            double r = size(random) / 2;
            s = {true, x + r, y + r, r, 0};
        } else {
            s = {false, x, y, x + size(random), y + size(random)};
        }
        bool nested = false;
        for (const Shape& other : shapes)
            nested = nested || Holds(other.box(), s.box()) || Holds(s.box(), other.box());
        if (!nested)
            shapes.push_back(s);
    }
    return shapes;
}

} // namespace

TEST_P(IslandUnionTest, RandomSetsForShapely)
{
    double u = metric ? 1 : 0.04;
    double tolerance = 0.01 * u;
    std::string file = std::string(BINARY_DIR) + "/geometry/island_unions_" + (metric ? "metric" : "imperial") + ".txt";
    std::ofstream out(file);
    out.precision(17);
    std::mt19937 random(metric ? 5154 : 5155);
    for (int n = 0; n < 240; ++n) {
        bool withCircles = n >= 180;
        std::vector<Shape> shapes = RandomSet(random, u, withCircles);
        Part part;
        out << "SET " << n << " " << tolerance << " " << shapes.size() << "\n";
        for (const Shape& s : shapes) {
            out << (s.round ? "CIRCLE " : "RECT ") << s.a << " " << s.b << " " << s.c << " " << s.d << "\n";
            part.appendIsland(s.round ? Round(s.a, s.b, s.c) : Rect(s.a, s.b, s.c, s.d));
        }
        IslandUnion merge(part);
        out << "RESULT " << part.islandCount() << "\n";
        for (Island* island : part.islands) {
            EXPECT_TRUE(island->isClosed(true)) << n;
            out << island->kind << " ";
            WriteFineRing(out, *island, tolerance);
        }
    }
}

INSTANTIATE_UNITS(IslandUnionTest);
