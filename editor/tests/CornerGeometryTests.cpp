// The corner and element geometry without a window: fillet arcs on lines and arcs at right, sharp and
// obtuse corners in metric and inch sizes, parallel lines joined by a half circle, chamfers by two
// distances and by an angle, offsets towards a point, joins where two elements meet.

#include "editor/CornerGeometry.h"

#include "geometry/ArcElement.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

constexpr double CornerTestPi = 3.14159265358979323846;

// Compares x and y each on its own, so the accepted area is a square around the point, and z is
// ignored. The bound itself does not count as near.
bool CornerNear(const Point3& p, double x, double y, double tol = 1e-9)
{
    return std::fabs(p.x - x) < tol && std::fabs(p.y - y) < tol;
}

}  // namespace

TEST(CornerGeometry, FilletArcsTouchBothElementsAtTheRadiusAndTurnTheShorterWay)
{
    // First line runs into the corner at the origin, the second leaves it; c and t1, t2 by hand.
    const struct {
        const char* name;
        Point3 a, corner, b;
        double r;
        // At a right angle the centre lies r from both lines, so r = 25 gives (25, 25) and
        // touching points 25 from the corner. In the obtuse case that distance is 10 * tan(22.5
        // degrees), about 4.14, which puts t2 near (2.93, 2.93).
        Point3 centre, t1, t2;
    } cases[] = {
        {"right angle, mm", {0, 100}, {0, 0}, {100, 0}, 25, {25, 25}, {0, 25}, {25, 0}},
        {"right angle, inch", {0, 4}, {0, 0}, {4, 0}, 1, {1, 1}, {0, 1}, {1, 0}},
        {"turning left", {-100, 0}, {0, 0}, {0, 100}, 10, {-10, 10}, {-10, 0}, {0, 10}},
        // 90 + 45: the centre lies on the bisector at r / sin(22.5) from the corner.
        {"obtuse", {-100, 0}, {0, 0}, {100, 100}, 10, {-10 * std::tan(CornerTestPi / 8), 10},
         {-10 * std::tan(CornerTestPi / 8), 0},
         {-10 * std::tan(CornerTestPi / 8) + 10 * std::sin(CornerTestPi / 4), 10 - 10 * std::cos(CornerTestPi / 4)}},
    };
    for (const auto& c : cases) {
        LineElement first(c.a.x, c.a.y, c.corner.x, c.corner.y), second(c.corner.x, c.corner.y, c.b.x, c.b.y);
        Point3 t1, t2;
        // The caller owns the returned arc, and null means that none fits. The touching points
        // come back through t1 and t2, in the order of the two elements.
        std::unique_ptr<ArcElement> arc(FitFilletArc(first, second, c.r, c.corner, 0.001, 0.001, t1, t2));
        ASSERT_TRUE(arc) << c.name;
        EXPECT_TRUE(CornerNear(arc->centre(), c.centre.x, c.centre.y)) << c.name;
        EXPECT_NEAR(arc->r, c.r, 1e-12) << c.name;
        EXPECT_TRUE(CornerNear(t1, c.t1.x, c.t1.y)) << c.name;
        EXPECT_TRUE(CornerNear(t2, c.t2.x, c.t2.y)) << c.name;
        EXPECT_TRUE(CornerNear(arc->startPoint(), c.t1.x, c.t1.y, 1e-9)) << c.name;
        EXPECT_TRUE(CornerNear(arc->endPoint(), c.t2.x, c.t2.y, 1e-9)) << c.name;
        // Centre, radius and both ends would also suit the rest of the circle drawn the other way
        // round. At the right angle the fillet sweeps 90 degrees and its complement 270, so this
        // line tells them apart.
        EXPECT_LT(arc->sweep(), 180) << c.name;
    }
}

TEST(CornerGeometry, FilletsRefuseTinyRadiiAndRadiiTooLargeForTheElements)
{
    LineElement first(0, 100, 0, 0), second(0, 0, 100, 0);
    Point3 t1, t2;
    for (double r : {0.0, 0.0005, 150.0})
        EXPECT_EQ(FitFilletArc(first, second, r, Point3(0, 0), 0.001, 0.001, t1, t2), nullptr) << r;
    // A negative radius bulges the other way across the same chord.
    std::unique_ptr<ArcElement> arc(FitFilletArc(first, second, -25, Point3(0, 0), 0.001, 0.001, t1, t2));
    ASSERT_TRUE(arc);
    // The ends are the same as for +25, at (0, 25) and (25, 0), but the centre moves from (25, 25)
    // to the corner itself.
    EXPECT_TRUE(CornerNear(arc->centre(), 0, 0, 1e-9));
    EXPECT_TRUE(CornerNear(arc->startPoint(), 0, 25, 1e-9));
    EXPECT_TRUE(CornerNear(arc->endPoint(), 25, 0, 1e-9));
}

TEST(CornerGeometry, AFilletBetweenALineAndAnArcTouchesTheArcsCircle)
{
    Point3 t1, t2;
    // A line meeting an arc at a right angle: the fillet touches the arc's circle.
    LineElement across(100, -100, 100, 0);
    // The circle about (150, 0) with radius 50 passes through (100, 0), where the line ends; that
    // shared point is the corner given to the fit.
    ArcElement away(150, 0, 50, 180, 90, 1);
    std::unique_ptr<ArcElement> fillet(FitFilletArc(across, away, 10, Point3(100, 0), 0.001, 0.001, t1, t2));
    ASSERT_TRUE(fillet);
    // No position is worked out by hand here. The test checks distances instead: t2 lies 50 from
    // the arc's centre, and t1 lies 10 from the fillet's centre.
    EXPECT_NEAR(std::hypot(t2.x - 150, t2.y), 50, 1e-6);
    EXPECT_NEAR(std::hypot(fillet->cx - t1.x, fillet->cy - t1.y), 10, 1e-6);
}

TEST(CornerGeometry, CornersArePutInOrderByReversingOrSwapping)
{
    const struct {
        Point3 a1, a2, b1, b2;
        // 1 means the elements already run through the corner, 2 that both start there, 3 that
        // both end there, 4 that the second runs into the first. 0 means no ends meet; in the last
        // row the nearest ends are 10 apart.
        int answer;
    } cases[] = {
        {{0, 10}, {0, 0}, {0, 0}, {10, 0}, 1},
        {{0, 0}, {0, 10}, {0, 0}, {10, 0}, 2},
        {{0, 10}, {0, 0}, {10, 0}, {0, 0}, 3},
        {{0, 0}, {0, 10}, {10, 0}, {0, 0}, 4},
        {{0, 0}, {0, 10}, {10, 0}, {20, 0}, 0},
    };
    for (const auto& c : cases) {
        LineElement a(c.a1.x, c.a1.y, c.a2.x, c.a2.y), b(c.b1.x, c.b1.y, c.b2.x, c.b2.y);
        // Passed as pointers because the order itself may change. The check below must therefore
        // read first and second, since after a swap they no longer stand for a and b.
        PathElement *first = &a, *second = &b;
        EXPECT_EQ(PutCornerInOrder(first, second, 0.001), c.answer);
        if (c.answer) {
            EXPECT_TRUE(CornerNear(first->endPoint(), second->startPoint().x, second->startPoint().y));
        }
    }
}

TEST(CornerGeometry, ParallelLinesAreJoinedByAHalfCircleToTheFootOfThePerpendicular)
{
    LineElement first(0, 0, 100, 0), second(150, 20, 0, 20);
    std::unique_ptr<ArcElement> half(JoinLinesByHalfCircle(first, second, 0.001));
    ASSERT_TRUE(half);
    // The second line started at x = 150 and is cut back to x = 100, straight above the end of the
    // first. The gap of 20 then gives the radius 10 and the centre (100, 10).
    EXPECT_TRUE(CornerNear(second.startPoint(), 100, 20));
    EXPECT_TRUE(CornerNear(half->centre(), 100, 10));
    EXPECT_NEAR(half->r, 10, 1e-12);
    EXPECT_TRUE(CornerNear(half->startPoint(), 100, 0, 1e-9));
    EXPECT_TRUE(CornerNear(half->endPoint(), 100, 20, 1e-9));
    // It bulges away from the lines.
    EXPECT_GT(half->midPoint().x, 105);
    // On the same line there is nothing to join.
    LineElement along(200, 0, 300, 0);
    EXPECT_EQ(JoinLinesByHalfCircle(first, along, 0.001), nullptr);
}

TEST(CornerGeometry, ChamfersCutByDistancesOrByAngleAndKeepTheLinesWithoutTrim)
{
    const struct {
        const char* name;
        // An angle other than zero replaces d2, which is why the 99 has no effect. The second
        // distance follows from the sine rule: for 30 degrees 10 * sin 30 / sin 60, about 5.77,
        // and for 45 degrees 10 again.
        double d1, d2, angle;
        // Without trim the chamfer line is still made, but both elements keep their ends at the
        // corner.
        bool trim;
        Point3 c1, c2, firstEnd, secondStart;
    } cases[] = {
        {"two distances", 10, 20, 0, true, {0, 10}, {20, 0}, {0, 10}, {20, 0}},
        {"angle 45 gives d2 = d1", 10, 99, 45, true, {0, 10}, {10, 0}, {0, 10}, {10, 0}},
        {"angle 30", 10, 99, 30, true, {0, 10}, {10 * 0.5 / std::sin(CornerTestPi / 3), 0}, {0, 10},
         {10 * 0.5 / std::sin(CornerTestPi / 3), 0}},
        {"without trim", 10, 10, 0, false, {0, 10}, {10, 0}, {0, 0}, {0, 0}},
        {"inch", 0.5, 0.5, 0, true, {0, 0.5}, {0.5, 0}, {0, 0.5}, {0.5, 0}},
    };
    for (const auto& c : cases) {
        LineElement first(0, 100, 0, 0), second(0, 0, 100, 0);
        std::unique_ptr<LineElement> line(ChamferElements(first, second, Point3(0, 80), Point3(80, 0), c.d1, c.d2,
                                                          c.angle, c.trim, 0.001));
        ASSERT_TRUE(line) << c.name;
        EXPECT_TRUE(CornerNear(line->startPoint(), c.c1.x, c.c1.y)) << c.name;
        EXPECT_TRUE(CornerNear(line->endPoint(), c.c2.x, c.c2.y)) << c.name;
        EXPECT_TRUE(CornerNear(first.endPoint(), c.firstEnd.x, c.firstEnd.y)) << c.name;
        EXPECT_TRUE(CornerNear(second.startPoint(), c.secondStart.x, c.secondStart.y)) << c.name;
        EXPECT_TRUE(CornerNear(first.startPoint(), 0, 100)) << c.name;
    }
    // Lines that stop short of each other are trimmed to their crossing first.
    LineElement apart1(0, 100, 0, 5), apart2(5, 0, 100, 0);
    std::unique_ptr<LineElement> joined(
        ChamferElements(apart1, apart2, Point3(0, 80), Point3(80, 0), 10, 10, 0, true, 0.001));
    ASSERT_TRUE(joined);
    EXPECT_TRUE(CornerNear(joined->startPoint(), 0, 10));
    EXPECT_TRUE(CornerNear(joined->endPoint(), 10, 0));
    // A distance longer than an element, or parallel lines, change nothing.
    LineElement shortOne(0, 8, 0, 0), other(0, 0, 100, 0), parallel(10, 8, 10, 0);
    // The first line is 8 long, so a distance of 10 would run past its far end.
    EXPECT_EQ(ChamferElements(shortOne, other, Point3(0, 4), Point3(80, 0), 10, 10, 0, true, 0.001), nullptr);
    EXPECT_EQ(ChamferElements(shortOne, parallel, Point3(0, 4), Point3(10, 4), 1, 1, 0, true, 0.001), nullptr);
    EXPECT_TRUE(CornerNear(shortOne.endPoint(), 0, 0));
    EXPECT_TRUE(CornerNear(other.startPoint(), 0, 0));
}

TEST(CornerGeometry, OffsetsGoTowardsThePointAndJoinsMeetWhereTheElementsCross)
{
    for (double d : {10.0, 0.25}) {
        auto* line = new LineElement(0, 0, 100, 0);
        // One line serves both offsets. The last argument is false while the line is still needed
        // and true at its final use, so the two calls must keep this order.
        std::unique_ptr<PathElement> up(OffsetTowards(line, Point3(50, 30), d, false));
        std::unique_ptr<PathElement> down(OffsetTowards(line, Point3(50, -30), d, true));
        ASSERT_TRUE(up && down);
        EXPECT_TRUE(CornerNear(up->startPoint(), 0, d) && CornerNear(up->endPoint(), 100, d)) << d;
        EXPECT_TRUE(CornerNear(down->startPoint(), 0, -d) && CornerNear(down->endPoint(), 100, -d)) << d;
    }
    auto* arc = new ArcElement(0, 0, 50, 0, 90, 0);
    std::unique_ptr<PathElement> outer(OffsetTowards(arc, Point3(100, 100), 5, true));
    ASSERT_TRUE(outer);
    // The point (100, 100) lies about 141 from the centre and so outside the radius of 50; the
    // offset therefore adds 5.
    EXPECT_NEAR(outer->radius(), 55, 1e-9);

    LineElement a(0, 0, 50, 0), b(60, 10, 60, 100);
    // Both lines stop 10 short of (60, 0), one along x and one along y, and each is lengthened to
    // the crossing. The parallel pair further down has no crossing and answers 0.
    ASSERT_EQ(JoinAtIntersection(a, b, Point3(60, 0)), 1);
    EXPECT_TRUE(CornerNear(a.endPoint(), 60, 0));
    EXPECT_TRUE(CornerNear(b.startPoint(), 60, 0));
    LineElement p(0, 0, 50, 0), q(0, 10, 50, 10);
    EXPECT_EQ(JoinAtIntersection(p, q, Point3(0, 0)), 0);
}

TEST(CornerGeometry, TheNearestOtherElementIsFoundInAnyIslandAndOnlyWithinTheTolerance)
{
    Part part;
    auto* path = new IslandPath("CT");
    auto* left = new LineElement(0, 0, 0, 100);
    auto* top = new LineElement(0, 100, 100, 100);
    path->append(left);
    path->append(top);
    auto* island = new Island(IslandOpen);
    island->appendPath(path);
    part.appendIsland(island);
    ElementIterator at;
    // Both lines touch (0, 100). The element passed in is left out of the search, so the answer is
    // the other line.
    EXPECT_EQ(NearestOtherElement(part, top, Point3(0, 100), at, 0.001), 1);
    EXPECT_EQ(at.element(), left);
    // The nearest candidate, the left line, is 5 away, far beyond the tolerance of 0.001.
    EXPECT_EQ(NearestOtherElement(part, top, Point3(5, 50), at, 0.001), 0);
    ASSERT_EQ(LocateInPart(part, top, at), 1);
    // Indices count from zero in the order of appending, so the line appended second has index 1.
    EXPECT_EQ(at.elementIndex, 1);
    EXPECT_EQ(at.element(), top);
}
