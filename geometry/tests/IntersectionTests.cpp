/*
 * Checks where lines, circles and arcs cross, touch, join and overlap, and where tangents from a
 * point meet a circle or arc. Tables and generated joints supply the element pairs; intersect is
 * called on them, for pairs with a circle or arc from both sides, and the count and the out points
 * are compared. In the tables the out points start at coordinates that no row expects, so a write
 * to a slot that ought to stay unused shows up. Some rows depend on the unit tolerance, which is
 * why the parameterised tests run in both unit systems.
 */
#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/ElementIntersection.h"
#include "geometry/LineElement.h"
#include "geometry/tests/GeometryTestSupport.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

class IntersectionTest : public UnitsTest {};
INSTANTIATE_UNITS(IntersectionTest);

struct LineLineCase {
    const char* name;
    // Start x, start y, end x, end y, in the order LineElement takes them.
    double a[4];
    double b[4];
    // With 1 a crossing counts if it lies on both segments; with 0 the lines are extended. The
    // line from (0, 0) to (1, 1) reaches the crossing at (5, 5) only in the second way.
    int bounded;
    int count;
    double x, y;
};

TEST_P(IntersectionTest, LineLineTable)
{
    // Puts one line half a tolerance beyond the end of the other. Bounded, that must give no
    // crossing: ends at x = 10 and x = 10 + half do not count as meeting, while an end shared
    // exactly at (10, 0) does.
    double half = UnitTolerance() / 2;
    const LineLineCase cases[] = {
        {"crossing", {0, 0, 10, 10}, {0, 10, 10, 0}, 1, 1, 5, 5},
        {"crossing unbounded", {0, 0, 10, 10}, {0, 10, 10, 0}, 0, 1, 5, 5},
        {"parallel", {0, 0, 10, 0}, {0, 1, 10, 1}, 0, 0, 0, 0},
        {"collinear overlapping", {0, 0, 10, 0}, {5, 0, 15, 0}, 0, 0, 0, 0},
        {"degenerate", {3, 3, 3, 3}, {0, 10, 10, 0}, 0, 0, 0, 0},
        {"short segment bounded", {0, 0, 1, 1}, {0, 10, 10, 0}, 1, 0, 0, 0},
        {"short segment unbounded", {0, 0, 1, 1}, {0, 10, 10, 0}, 0, 1, 5, 5},
        {"meet at an end", {0, 0, 10, 0}, {10, 0, 10, 10}, 1, 1, 10, 0},
        {"ends touching at an angle", {0, 0, 10, 0}, {10, 0, 20, 5}, 1, 1, 10, 0},
        {"boxes apart by less than the tolerance", {0, 0, 10, 0}, {10 + half, 0, 10 + half, 10}, 1, 0, 0, 0},
        {"apart beyond the tolerance", {0, 0, 10, 0}, {10.1, -5, 10.1, 5}, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LineElement a(c.a[0], c.a[1], c.a[2], c.a[3]);
        LineElement b(c.b[0], c.b[1], c.b[2], c.b[3]);
        // The two start values differ, so a write to the wrong point can be told from one that
        // never happened.
        Point3 first(-1, -1), second(-7, -7);
        EXPECT_EQ(a.intersect(b, &first, &second, c.bounded), c.count);
        if (c.count) {
            EXPECT_POINT(first, c.x, c.y);
        }
        EXPECT_POINT(second, -7, -7);   // line pairs never use it
    }
}

struct CircularCase {
    const char* name;
    std::unique_ptr<PathElement> a;
    std::unique_ptr<PathElement> b;
    // For an arc, 0 also completes the circle: the arc from 0 to 180 degrees then meets y = -3 at
    // (4, -3) and (-4, -3), both off its sweep.
    int bounded;
    int count;
    Point3 first;
    // Compared when count is 2; otherwise the out point must keep its start value.
    Point3 second;
};

std::unique_ptr<PathElement> Line(double x1, double y1, double x2, double y2)
{
    return std::make_unique<LineElement>(x1, y1, x2, y2);
}
std::unique_ptr<PathElement> Circle(double cx, double cy, double r)
{
    return std::make_unique<CircleElement>(cx, cy, r, 0, 0);
}
// Angles are in degrees, running counter-clockwise from s to e, or clockwise when cw is 1.
std::unique_ptr<PathElement> Arc(double cx, double cy, double r, double s, double e, int cw = 0)
{
    return std::make_unique<ArcElement>(cx, cy, r, s, e, cw);
}

TEST_P(IntersectionTest, CircularTable)
{
    // A line 1e-9 inside the circle of radius 5 crosses it 2e-4 apart: one touching point within the metric
    // tolerance, two crossings within the finer imperial one.
    int justInside = 2 * std::sqrt(2 * 5 * 1e-9) <= UnitTolerance() ? 1 : 2;
    double reach = std::sqrt(25 - (5 - 1e-9) * (5 - 1e-9));
    // About 0.0032, so x = deeper can be told from a touching point at x = 0 with the point
    // tolerance of 0.001. The value of reach, about 0.0001, cannot; there the count alone
    // separates one point from two.
    double deeper = std::sqrt(25 - (5 - 1e-6) * (5 - 1e-6));
    // Of two crossings with a line, the one further along its direction comes first: from x = -10
    // to 10 at y = 3 that is (4, 3), then (-4, 3). If it is dropped, the other moves up into
    // first. The line from (10, 3) to (0, 3) shows this: x = -4 lies past its end, so (4, 3) is
    // reported as the first and only point.
    CircularCase cases[] = {
        {"line through circle", Line(-10, 3, 10, 3), Circle(0, 0, 5), 1, 2, {4, 3}, {-4, 3}},
        {"tangent line: one point", Line(-10, 5, 10, 5), Circle(0, 0, 5), 1, 1, {0, 5}, {}},
        {"1e-9 outside: the tangent's point", Line(-10, 5 + 1e-9, 10, 5 + 1e-9), Circle(0, 0, 5), 1, 1, {0, 5}, {}},
        {"1e-6 outside: the tangent's point", Line(-10, 5 + 1e-6, 10, 5 + 1e-6), Circle(0, 0, 5), 1, 1, {0, 5}, {}},
        {"1e-9 inside", Line(-10, 5 - 1e-9, 10, 5 - 1e-9), Circle(0, 0, 5), 1, justInside,
         {justInside == 1 ? 0 : reach, 5}, {-reach, 5}},
        {"1e-6 inside: two crossings", Line(-10, 5 - 1e-6, 10, 5 - 1e-6), Circle(0, 0, 5), 1, 2, {deeper, 5}, {-deeper, 5}},
        {"tangent from below, unbounded", Line(10, -5, -10, -5), Circle(0, 0, 5), 0, 1, {0, -5}, {}},
        {"tangent to an arc off its sweep", Line(-10, 5, 10, 5), Arc(0, 0, 5, 180, 360), 1, 0, {}, {}},
        {"past the tolerance outside", Line(-10, 5.01, 10, 5.01), Circle(0, 0, 5), 0, 0, {}, {}},
        {"only the second crossing on the segment", Line(10, 3, 0, 3), Circle(0, 0, 5), 1, 1, {4, 3}, {}},
        {"line missing", Line(-10, 6, 10, 6), Circle(0, 0, 5), 0, 0, {}, {}},
        {"upper arc against y = -3, bounded", Line(-10, -3, 10, -3), Arc(0, 0, 5, 0, 180), 1, 0, {}, {}},
        {"upper arc against y = -3, unbounded", Line(-10, -3, 10, -3), Arc(0, 0, 5, 0, 180), 0, 2, {4, -3}, {-4, -3}},
        {"lower arc keeps one crossing", Line(-10, -3, 10, -3), Arc(0, 0, 5, 270, 360), 1, 1, {4, -3}, {}},
        {"two circles", Circle(0, 0, 5), Circle(8, 0, 5), 1, 2, {4, 3}, {4, -3}},
        {"circles touching outside", Circle(0, 0, 5), Circle(10, 0, 5), 0, 0, {}, {}},
        {"circle inside circle", Circle(0, 0, 5), Circle(1, 0, 2), 0, 0, {}, {}},
        {"concentric circles", Circle(0, 0, 5), Circle(0, 0, 5), 0, 0, {}, {}},
        {"circle and arc", Circle(0, 0, 5), Arc(8, 0, 5, 180, 270), 1, 1, {4, -3}, {}},
        {"arc and circle: the circle computes", Arc(8, 0, 5, 180, 270), Circle(0, 0, 5), 1, 1, {4, -3}, {}},
        {"two arcs", Arc(0, 0, 5, 0, 90), Arc(8, 0, 5, 90, 180), 1, 1, {4, 3}, {}},
        {"two arcs unbounded", Arc(0, 0, 5, 0, 90), Arc(8, 0, 5, 90, 180), 0, 2, {4, 3}, {4, -3}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Point3 first(-99, -99), second(-99, -99);
        EXPECT_EQ(c.a->intersect(*c.b, &first, &second, c.bounded), c.count);
        if (c.count >= 1) {
            EXPECT_POINT(first, c.first.x, c.first.y);
        }
        if (c.count == 2) {
            EXPECT_POINT(second, c.second.x, c.second.y);
            EXPECT_GT(Distance(first, second, 0), UnitTolerance()) << "never the same point twice";
        } else {
            EXPECT_POINT(second, -99, -99);
        }
        // The pair answers alike from either side, and without out points.
        Point3 swapped(-99, -99);
        EXPECT_EQ(c.b->intersect(*c.a, &swapped, nullptr, c.bounded), c.count);
        EXPECT_EQ(c.a->intersect(*c.b, nullptr, nullptr, c.bounded), c.count);
    }
}

// Elements that meet where one ends and the other begins: lines ending on circles and arcs, arcs joined to
// arcs, lines joined tangentially to arcs. The joint is computed once, as a contour builder would, and each
// element then takes it as its own end; bounded, the joint must count whatever the rounding did.
struct Joint {
    std::string name;
    std::unique_ptr<PathElement> a;
    std::unique_ptr<PathElement> b;
    Point3 at;
    int count;   // a tangent joint gives the touching point once
};

Point3 Polar(const Point3& c, double r, double angle)
{
    Point3 p;
    PolarPoint(p.x, p.y, c.x, c.y, r, angle);
    return p;
}

// Three radii, 18 angles and seven kinds of joint give 378 entries. A line takes the computed
// point itself as its end, while a circle or arc reaches it through centre, radius and angle, so
// the two may differ in their last bits; that difference is what the joints are built to produce.
std::vector<Joint> Joints()
{
    std::vector<Joint> joints;
    const Point3 c(12.7, -3.1);
    for (double r : {50.0, 7.3, 0.35}) {
        for (double a : {0.0, 7.0, 22.5, 30.0, 45.0, 61.0, 90.0, 111.0, 135.0, 172.0, 180.0, 203.0, 225.0, 247.0,
                         270.0, 299.0, 315.0, 333.3}) {
            std::string where = " r " + std::to_string(r) + " at " + std::to_string(a);
            Point3 p = Polar(c, r, a);
            // From outside, at 60 degrees to the outward normal: one crossing, at the joint.
            Point3 q = Polar(p, r, a + 60);
            // Extended past p the line would cut the circle again after a chord of 2 * r * cos(60)
            // = r. Bounded, that second crossing lies off the line, so the count stays 1.
            joints.push_back({"line ending on a circle" + where, Line(q.x, q.y, p.x, p.y), Circle(c.x, c.y, r), p, 1});
            joints.push_back({"line leaving a circle" + where, Line(p.x, p.y, q.x, q.y), Circle(c.x, c.y, r), p, 1});
            joints.push_back(
                {"line ending on an arc's end" + where, Line(q.x, q.y, p.x, p.y), Arc(c.x, c.y, r, a - 40, a), p, 1});
            // Clockwise the arc runs from a + 40 down to a, so the joint is its end again: for a =
            // 30 it sweeps from 70 to 30.
            joints.push_back({"line leaving a clockwise arc's end" + where, Line(p.x, p.y, q.x, q.y),
                              Arc(c.x, c.y, r, a + 40, a, 1), p, 1});
            // A second arc whose centre lies 50 degrees off the first one's normal at the joint.
            Point3 c2 = Polar(p, r / 2, a + 230);
            // The direction in which the second centre sees the joint. Seen from p the centre lies
            // at a + 230, so this comes to about a + 50, but it is taken from the rounded
            // coordinates so that the second arc starts as near to p as they allow.
            double from = VectorAngle(p.y - c2.y, p.x - c2.x, true, 0.01);
            joints.push_back({"arc joined to an arc" + where, Arc(c.x, c.y, r, a - 40, a), Arc(c2.x, c2.y, r / 2, from,
                              from + 60), p, 1});
            joints.push_back({"clockwise arc joined to an arc" + where, Arc(c.x, c.y, r, a + 40, a, 1),
                              Arc(c2.x, c2.y, r / 2, from, from - 60, 1), p, 1});
            // Tangent at the joint, running on the way the arc ran.
            Point3 t = Polar(p, r, a + 90);
            joints.push_back(
                {"line running on tangentially" + where, Arc(c.x, c.y, r, a - 40, a), Line(p.x, p.y, t.x, t.y), p, 1});
        }
    }
    return joints;
}

// Tries each joint in both orders and goes on after a failure, so that one run lists the radii and
// angles that miss.
TEST_P(IntersectionTest, JointsCountWhateverTheRounding)
{
    int missed = 0;
    for (Joint& j : Joints()) {
        SCOPED_TRACE(j.name);
        for (bool swapped : {false, true}) {
            PathElement& one = swapped ? *j.b : *j.a;
            PathElement& other = swapped ? *j.a : *j.b;
            Point3 first(-99, -99), second(-99, -99);
            int n = one.intersect(other, &first, &second, 1);
            // The joint may be in either slot; second is looked at when n is 2, as it is not a
            // result otherwise.
            bool atJoint = (n >= 1 && Distance(first, j.at, 0) < PointTolerance) || (n == 2 && Distance(second, j.at, 0) < PointTolerance);
            if (n != j.count || !atJoint) {
                ++missed;
                ADD_FAILURE() << (swapped ? "swapped: " : "") << n << " points, first (" << first.x << ", " << first.y
                              << ")";
            }
        }
    }
    EXPECT_EQ(missed, 0);
}

TEST_P(IntersectionTest, TwoCirclesCountOutsideEveryBox)
{
    // Circles are whole: bounded changes nothing for them.
    CircleElement a(0, 0, 5, 0, 0), b(8, 0, 5, 0, 0);
    Point3 first, second;
    EXPECT_EQ(a.intersect(b, &first, &second, 1), 2);
    EXPECT_POINT(first, 4, 3);
    EXPECT_POINT(second, 4, -3);
}

TEST_P(IntersectionTest, TangentPoints)
{
    CircleElement circle(0, 0, 5, 0, 0);
    Point3 first, second;
    // The tangent from (13, 0) is sqrt(169 - 25) = 12 long, so the touching points lie at x = 25 /
    // 13 = 1.923 and y = 5 * 12 / 13 = 4.615 above and below the axis.
    ASSERT_TRUE(circle.tangentPoints(Point3(13, 0), &first, &second));
    EXPECT_POINT(first, 1.923, 4.615);
    EXPECT_POINT(second, 1.923, -4.615);
    EXPECT_FALSE(circle.tangentPoints(Point3(1, 0), &first, &second)) << "inside";
    EXPECT_FALSE(circle.tangentPoints(Point3(5, 0), &first, &second)) << "on the circle";

    // An arc keeps only the tangent points within its sweep.
    ArcElement arc(0, 0, 5, 0, 90, 0);
    Point3 only(-99, -99), unused(-99, -99);
    // The touching points lie at 67.4 and 292.6 degrees. The sweep from 0 to 90 holds the first,
    // which is enough for true and leaves the second out point untouched; the sweep from 180 to
    // 270 below holds neither, so that call returns false.
    ASSERT_TRUE(arc.tangentPoints(Point3(13, 0), &only, &unused));
    EXPECT_POINT(only, 1.923, 4.615);
    EXPECT_POINT(unused, -99, -99);
    ArcElement lower(0, 0, 5, 180, 270, 0);
    EXPECT_FALSE(lower.tangentPoints(Point3(13, 0), &only, &unused));
}

TEST(CircleCircleIntersection, AnglesOnBothCircles)
{
    double a1, a2, b1, b2;
    // The result 1 means that the circles cross, not how often. The letter of an angle stands for
    // the crossing and the digit for the circle: (4, 3) is seen at a1 = 36.87 from the first
    // centre and at a2 = 143.13 from the second, and b1 and b2 are the same for (4, -3).
    ASSERT_EQ(CircleCircleIntersection(Point3(0, 0), 5, Point3(8, 0), 5, a1, a2, b1, b2), 1);
    EXPECT_NEAR(a1, 36.870, PointTolerance);
    EXPECT_NEAR(a2, 143.130, PointTolerance);
    // Normalised first, so the check fixes the direction and not the turn in which the raw angle
    // is given.
    EXPECT_NEAR(NormaliseAngle(b1), 323.130, PointTolerance);
    EXPECT_NEAR(NormaliseAngle(b2), 216.870, PointTolerance);
}

struct OverlapCase {
    const char* name;
    std::unique_ptr<PathElement> a;
    std::unique_ptr<PathElement> b;
    bool found;
    Point3 start;
    Point3 end;
};

// The shared stretch runs the way the first element runs, whatever the direction of the other: 0
// to 10 against 15 to 5 gives 5 to 10. Touching in one point is no overlap. For the arcs, 0 to 90
// and 45 to 135 share 45 to 90, from (3.536, 3.536) to (0, 5).
TEST_P(IntersectionTest, OverlapTable)
{
    OverlapCase cases[] = {
        {"collinear lines", Line(0, 0, 10, 0), Line(5, 0, 15, 0), true, {5, 0}, {10, 0}},
        {"other runs backwards", Line(0, 0, 10, 0), Line(15, 0, 5, 0), true, {5, 0}, {10, 0}},
        {"one inside the other", Line(0, 0, 10, 0), Line(2, 0, 4, 0), true, {2, 0}, {4, 0}},
        {"end to end", Line(0, 0, 10, 0), Line(10, 0, 20, 0), false, {}, {}},
        {"parallel apart", Line(0, 0, 10, 0), Line(0, 1, 10, 1), false, {}, {}},
        {"itself", Line(0, 0, 10, 0), Line(0, 0, 10, 0), true, {0, 0}, {10, 0}},
        {"its reverse", Line(0, 0, 10, 0), Line(10, 0, 0, 0), true, {0, 0}, {10, 0}},
        {"arcs of one circle", Arc(0, 0, 5, 0, 90), Arc(0, 0, 5, 45, 135), true, {3.536, 3.536}, {0, 5}},
        {"crossing lines", Line(0, 0, 10, 10), Line(0, 10, 10, 0), false, {}, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The result is an element of its own that the caller has to delete, or null when nothing
        // is shared.
        std::unique_ptr<PathElement> shared(c.a->overlapWith(*c.b, 0));
        ASSERT_EQ(shared != nullptr, c.found);
        if (!shared)
            continue;
        EXPECT_EQ(shared->kind, c.a->kind);
        EXPECT_POINT(shared->startPoint(), c.start.x, c.start.y);
        EXPECT_POINT(shared->endPoint(), c.end.x, c.end.y);
    }
}

} // namespace
