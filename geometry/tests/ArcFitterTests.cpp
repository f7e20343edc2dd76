// The arc and line fitting: chords become arcs and circles, collinear runs one line, corners stay.

#include "foundation/Trig.h"
#include "geometry/ArcFitter.h"
#include "geometry/Part.h"
#include "geometry/tests/IslandTestKit.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

class ArcFitterTest : public UnitsTest {
protected:
    void SetUp() override
    {
        UnitsTest::SetUp();
        RegisterIslandTypes();
    }
};

// Chords of the circle about the origin from one angle to another, counter-clockwise.
std::vector<Point3> ArcPoints(double r, double from, double to, int chords)
{
    std::vector<Point3> points;
    for (int i = 0; i <= chords; ++i) {
        double a = from + (to - from) * i / chords;
        points.push_back(Point3(r * cosd(a), r * sind(a)));
    }
    return points;
}

std::unique_ptr<Island> IslandThrough(int32_t kind, const std::vector<Point3>& points)
{
    auto island = std::make_unique<Island>(kind);
    island->appendPath(LinePath(points, false));
    return island;
}

std::vector<int32_t> Kinds(Island& island)
{
    std::vector<int32_t> kinds;
    ElementIterator it(MaskAll, &island);
    if (it.isValid()) {
        do
            kinds.push_back(it.element()->kind);
        while (!it.advance());
    }
    return kinds;
}

int Fit(Island& island, bool arcs, bool lines, double inside = 0.1, double outside = 0.1, int maxTurn = 15)
{
    IslandFitter fitter(&island, island.kind == IslandOuter, inside, outside, 0.1, 1e-6, maxTurn);
    return fitter.fitIsland(arcs, lines);
}

} // namespace

TEST_P(ArcFitterTest, ChordsOfACircleBecomeOneArc)
{
    // 5-degree chords of radius 100 lie 0.095 inside the circle.
    auto island = IslandThrough(IslandOpen, ArcPoints(100, 0, 90, 18));
    EXPECT_EQ(Fit(*island, true, true), 1);
    ASSERT_EQ(Kinds(*island), (std::vector<int32_t>{KindArc}));
    PathElement* arc = island->path(0)->element(0);
    EXPECT_POINT(arc->centre(), 0, 0);
    EXPECT_NEAR(arc->radius(), 100, 1e-6);
    EXPECT_POINT(arc->startPoint(), 100, 0);
    EXPECT_POINT(arc->endPoint(), 0, 100);

    // Beyond the turn limit of the ends (2.5 degrees here) the chords stay.
    auto strict = IslandThrough(IslandOpen, ArcPoints(100, 0, 90, 18));
    Fit(*strict, true, true, 0.1, 0.1, 2);
    EXPECT_EQ(Kinds(*strict).size(), 18u);
    // Without arcs, nothing of it is straight enough for a line.
    auto linesOnly = IslandThrough(IslandOpen, ArcPoints(100, 0, 90, 18));
    Fit(*linesOnly, false, true);
    EXPECT_EQ(Kinds(*linesOnly).size(), 18u);
}

TEST_P(ArcFitterTest, AWholeCircleOfChordsBecomesACircle)
{
    std::vector<Point3> points = ArcPoints(50, 0, 360, 72);
    points.back() = points.front();
    auto island = IslandThrough(IslandOuter, points);
    island->reverse(false);
    Fit(*island, true, true);
    ASSERT_EQ(Kinds(*island), (std::vector<int32_t>{KindCircle}));
    PathElement* circle = island->path(0)->element(0);
    EXPECT_POINT(circle->centre(), 0, 0);
    EXPECT_NEAR(circle->radius(), 50, 1e-6);
    EXPECT_NEAR(island->signedArea(), Pi * 2500, 1e-6);
}

// Chords whose last end meets the first only within rounding: still one circle, not an arc of no sweep.
TEST_P(ArcFitterTest, AWholeCircleOfChordsClosedWithinRoundingBecomesACircle)
{
    std::vector<Point3> points;
    for (int i = 0; i <= 72; ++i)
        points.emplace_back(150 + 100 * std::cos(i * 5 * Pi / 180), 150 + 100 * std::sin(i * 5 * Pi / 180));
    auto island = IslandThrough(IslandOuter, points);
    IslandFitter fitter(island.get(), true, 0.2, 0.2, 0.2, 0.001, 20);
    fitter.fitIsland(true, true);
    ASSERT_EQ(Kinds(*island), (std::vector<int32_t>{KindCircle}));
    EXPECT_NEAR(island->path(0)->element(0)->radius(), 100, 1e-6);
}

TEST_P(ArcFitterTest, StraightRunsMergeAndCornersStay)
{
    // A square of 100 with every side in four pieces.
    std::vector<Point3> points;
    const Point3 corners[5] = {Point3(0, 0), Point3(0, 100), Point3(100, 100), Point3(100, 0), Point3(0, 0)};
    for (int side = 0; side < 4; ++side)
        for (int k = 0; k < 4; ++k)
            points.push_back(corners[side].interpolate(corners[side + 1], k / 4.0));
    points.push_back(corners[0]);
    auto square = IslandThrough(IslandOuter, points);
    for (bool arcs : {true, false}) {
        SCOPED_TRACE(arcs ? "arcs and lines" : "lines only");
        auto copy = std::unique_ptr<Island>(square->clone());
        Fit(*copy, arcs, true);
        EXPECT_EQ(Kinds(*copy), (std::vector<int32_t>{KindLine, KindLine, KindLine, KindLine}));
        EXPECT_NEAR(copy->signedArea(), 10000, 1e-9);
    }
    // A vertex half a unit off its side keeps that side in its four pieces.
    points[6].y += 0.5;
    auto bumped = IslandThrough(IslandOuter, points);
    Fit(*bumped, false, true);
    EXPECT_EQ(Kinds(*bumped).size(), 7u);
}

// Left of the travel the inside tolerance holds, right of it the outside one.
TEST_P(ArcFitterTest, TheSideOfAPointChoosesItsTolerance)
{
    struct Case {
        double offset;
        size_t elements;
    };
    for (const Case& c : {Case{0.15, 1}, Case{-0.15, 2}, Case{0.25, 2}, Case{-0.05, 1}}) {
        SCOPED_TRACE(c.offset);
        auto island = IslandThrough(IslandOuter, {Point3(0, 0), Point3(5, c.offset), Point3(10, 0)});
        Fit(*island, false, true, 0.2, 0.1);
        EXPECT_EQ(Kinds(*island).size(), c.elements);
    }
}

TEST_P(ArcFitterTest, ShortIslandsAndSingleRunsStayAsTheyAre)
{
    auto single = IslandThrough(IslandOpen, {Point3(0, 0), Point3(10, 0)});
    EXPECT_EQ(Fit(*single, true, true), 0);
    EXPECT_EQ(Kinds(*single).size(), 1u);
    EXPECT_EQ(Fit(*single, true, true), 0);
    IslandFitter none(nullptr, false, 0.1, 0.1, 0.1, 1e-6, 15);
    EXPECT_EQ(none.fitIsland(true, true), 0);

    // A run is broken by another kind of element and by a change of path.
    auto island = std::make_unique<Island>(IslandOpen);
    island->appendPath(LinePath({Point3(0, 0), Point3(10, 0)}, false));
    island->path(0)->append(new CircleElement(20, 0, 5, 180, 0));
    island->path(0)->append(new LineElement(25, 0, 30, 0));
    island->appendPath(LinePath({Point3(30, 0), Point3(40, 0)}, false));
    Fit(*island, true, true);
    EXPECT_EQ(Kinds(*island), (std::vector<int32_t>{KindLine, KindCircle, KindLine, KindLine}));
}

TEST_P(ArcFitterTest, ArcFitterFitsACopyOfThePart)
{
    auto* part = new Part;
    std::vector<Point3> ring = ArcPoints(20, 0, 360, 36);
    ring.pop_back();
    Island* round = PolygonIsland(IslandInner, ring);
    part->appendIsland(round);
    part->appendIsland(PolygonIsland(IslandOuter, {Point3(-50, -50), Point3(-50, 0), Point3(-50, 50), Point3(50, 50),
                                                   Point3(50, -50)}));
    ArcFitter fitter(part, 0.1, 0.1, 0.1, 1e-6, 30);
    EXPECT_EQ(fitter.run(true, true), 0);
    ASSERT_NE(fitter.result, nullptr);
    EXPECT_EQ(fitter.islands.count(), 2);
    EXPECT_EQ(Kinds(*fitter.result->island(0)), (std::vector<int32_t>{KindCircle}));
    EXPECT_EQ(Kinds(*fitter.result->island(1)).size(), 4u);
    // The source stays as it was.
    EXPECT_EQ(Kinds(*part->island(0)).size(), 36u);
}

INSTANTIATE_UNITS(ArcFitterTest);
