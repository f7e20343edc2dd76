// Island union: overlapping closed islands of a part merged into the outlines of their unions, what stays
// apart, and random sets written out for shapely's unary_union to judge (check_island_unions.py): rectangles
// and circles anywhere, and rectangles on a grid, where edges run along each other, corners sit on edges,
// shapes repeat and nest; the grid sets once more with every coordinate moved off the grid by a hair.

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
        // Inside the union of two others but inside neither alone: merged.
        {"inside the union of two others", {{0, 0, 10, 10}, {8, 0, 18, 10}, {6, 2, 12, 8}}, {180}},
        {"inside one other, on its edge", {{0, 0, 20, 20}, {0, 5, 10, 10}}, {50, 400}},
        {"the same shape twice", {{0, 0, 10, 10}, {0, 0, 10, 10}}, {100}},
        // Two nested shapes that overlap merge with each other, not with the one round them.
        {"overlapping inside another", {{0, 0, 30, 30}, {5, 5, 15, 15}, {10, 10, 20, 20}}, {175, 900}},
        {"an end on the neighbour's edge", {{0, 0, 10, 10}, {10, 2, 20, 4}}, {120}},
        // Rectangles on each other's edges: two outlines, no hole.
        {"shapes on their neighbours' edges",
         {{0, 8, 8, 13}, {0, 0, 2, 3}, {8, 8, 10, 10}, {5, 10, 13, 16}, {7, 2, 11, 8}, {9, 2, 15, 10}},
         {141, 6}},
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

TEST_P(IslandUnionTest, AHoleTouchingTheOutlineIsAnIslandOfItsOwn)
{
    // The right-hand bars touch only at (10, 5), where the hole reaches the outline.
    Part part;
    for (auto b : std::vector<std::vector<double>>{{0, 0, 10, 2}, {0, 0, 2, 10}, {0, 8, 10, 10}, {8, 0, 10, 5}, {10, 5, 12, 10}})
        part.appendIsland(Rect(b[0], b[1], b[2], b[3]));
    IslandUnion merge(part);
    ASSERT_EQ(part.islandCount(), 2);
    EXPECT_EQ(part.island(0)->kind, IslandInner);
    EXPECT_NEAR(part.island(0)->signedArea(), -(6 * 6 + 2 * 3), 1e-9);
    EXPECT_EQ(part.island(1)->kind, IslandOuter);
    EXPECT_NEAR(part.island(1)->signedArea(), 10 * 10 + 2 * 5, 1e-9);
    EXPECT_EQ(merge.unions, 1);
}

TEST_P(IslandUnionTest, OverlappingHolesMergeIntoOneHole)
{
    // Holes are merged by the area they take out of the outline round them, which stays as it is.
    Part part;
    part.appendIsland(Rect(0, 0, 30, 30));
    part.appendIsland(PolygonIsland(IslandInner, {Point3(5, 5), Point3(15, 5), Point3(15, 15), Point3(5, 15)}));
    part.appendIsland(PolygonIsland(IslandInner, {Point3(10, 10), Point3(20, 10), Point3(20, 20), Point3(10, 20)}));
    IslandUnion merge(part);
    ASSERT_EQ(part.islandCount(), 2);
    EXPECT_EQ(part.island(0)->kind, IslandInner);
    EXPECT_NEAR(part.island(0)->signedArea(), -175, 1e-9);
    EXPECT_EQ(part.island(1)->kind, IslandOuter);
    EXPECT_NEAR(part.island(1)->signedArea(), 900, 1e-9);
}

TEST_P(IslandUnionTest, MarkersAndPathsGoWithTheirStretches)
{
    // A notch at a corner that stays on the outline, one at a corner the other shape covers; the second
    // square's contour on another tool layer.
    auto* a = new Island(IslandOuter);
    auto* path = new IslandPath("CT");
    path->append(LineElement::fromPoints(Point3(0, 0), Point3(0, 10)));
    path->append(new NotchElement(2, 90, 1, 1));
    path->append(LineElement::fromPoints(Point3(0, 10), Point3(10, 10)));
    path->append(new NotchElement(2, 90, 1, 1));
    path->append(LineElement::fromPoints(Point3(10, 10), Point3(10, 0)));
    path->append(LineElement::fromPoints(Point3(10, 0), Point3(0, 0)));
    a->appendPath(path);
    auto* b = PolygonIsland(IslandOuter, {Point3(5, 5), Point3(5, 15), Point3(15, 15), Point3(15, 5)});
    b->path(0)->name = "MT";
    Part part;
    part.appendIsland(a);
    part.appendIsland(b);
    IslandUnion merge(part);
    ASSERT_EQ(part.islandCount(), 1);
    Island* outline = part.island(0);
    int notches = 0;
    ElementIterator it(MaskNoLeads, outline);
    ASSERT_TRUE(it.isValid());
    do
        notches += it.element()->kind == KindNotch ? 1 : 0;
    while (!it.advance());
    EXPECT_EQ(notches, 1);
    std::string names;
    for (int k = 0; k < outline->pathCount(); ++k)
        names += std::string(outline->path(k)->name.c_str()) + " ";
    EXPECT_NE(names.find("CT"), std::string::npos) << names;
    EXPECT_NE(names.find("MT"), std::string::npos) << names;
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

// Rectangles with corners on a grid of the step, in a field of 24 steps: many share edges, stand on each
// other's edges, repeat or nest.
std::vector<Shape> GridSet(std::mt19937& random, double step)
{
    std::uniform_int_distribution<int> count(2, 8), place(0, 16), size(1, 10);
    std::vector<Shape> shapes;
    for (int n = count(random); n > 0; --n) {
        int x = place(random), y = place(random);
        shapes.push_back({false, step * x, step * y, step * (x + size(random)), step * (y + size(random))});
    }
    return shapes;
}

// Sets that once gave a spurious outline and hole, and a shape inside the union of two others, in grid
// steps.
std::vector<std::vector<Shape>> NamedSets(double step)
{
    std::vector<std::vector<std::vector<double>>> named = {
        {{0, 8, 8, 13}, {0, 0, 2, 3}, {8, 8, 10, 10}, {5, 10, 13, 16}, {7, 2, 11, 8}, {9, 2, 15, 10}},
        {{0, 0, 10, 10}, {8, 0, 18, 10}, {6, 2, 12, 8}},
    };
    std::vector<std::vector<Shape>> sets;
    for (const auto& boxes : named) {
        std::vector<Shape> shapes;
        for (const auto& b : boxes)
            shapes.push_back({false, step * b[0], step * b[1], step * b[2], step * b[3]});
        sets.push_back(shapes);
    }
    return sets;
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
    std::vector<std::vector<Shape>> sets = NamedSets(u);
    for (int n = 0; n < 240; ++n)
        sets.push_back(RandomSet(random, u, n >= 180));
    for (int n = 0; n < 320; ++n)
        sets.push_back(GridSet(random, u));
    // The shapes are written as drawn; a jittered set is merged with its coordinates moved by up to a
    // ten-millionth of a grid step, so that edges that ran along each other are no longer exactly parallel.
    std::uniform_real_distribution<double> hair(-1e-7 * u, 1e-7 * u);
    size_t grid = sets.size() - 320;
    for (size_t n = 0; n < sets.size() + 320; ++n) {
        bool jittered = n >= sets.size();
        const std::vector<Shape>& shapes = sets[jittered ? grid + (n - sets.size()) : n];
        Part part;
        out << "SET " << n << " " << tolerance << " " << shapes.size() << "\n";
        for (const Shape& s : shapes) {
            out << (s.round ? "CIRCLE " : "RECT ") << s.a << " " << s.b << " " << s.c << " " << s.d << "\n";
            if (s.round)
                part.appendIsland(Round(s.a, s.b, s.c));
            else if (jittered)
                part.appendIsland(Rect(s.a + hair(random), s.b + hair(random), s.c + hair(random), s.d + hair(random)));
            else
                part.appendIsland(Rect(s.a, s.b, s.c, s.d));
        }
        IslandUnion merge(part);
        EXPECT_EQ(merge.failed, 0) << n;
        out << "RESULT " << part.islandCount() << "\n";
        for (Island* island : part.islands) {
            EXPECT_TRUE(island->isClosed(true)) << n;
            out << island->kind << " ";
            WriteFineRing(out, *island, tolerance);
        }
    }
}

INSTANTIATE_UNITS(IslandUnionTest);
