/*
 * Checks angle, triangle, arc, rounding and comparison functions, mostly by running tables of
 * inputs against known answers, with angles in degrees. Functions that cannot compute a result
 * give a fallback value and may raise a math error flag kept per thread; TakeMathError reads and
 * clears it in one call. The fixture clears the flag before each test and expects it clear
 * afterwards, so a test that provokes a failure has to take the flag itself. The arc functions
 * answer through reference arguments, which FoundArc gathers so that one result can be checked as
 * a whole.
 */
#include "foundation/Trig.h"

#include "foundation/CursorList.h"
#include "foundation/Point3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

namespace {

// Every test starts and ends with a clear flag, so a stray flag shows where it was raised.
class Trig : public ::testing::Test {
protected:
    void SetUp() override { TakeMathError(); }
    // Taking the flag also clears it, so a failure here does not spill into the next test.
    void TearDown() override { EXPECT_EQ(TakeMathError(), 0) << "flag left raised"; }
};

const double Nan = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST_F(Trig, MathErrorFlagIsTakenOnce)
{
    MathError("caller");
    EXPECT_EQ(TakeMathError(), 1);
    EXPECT_EQ(TakeMathError(), 0);
}

// A nesting worker must neither raise nor clear the flag of an item calculation on another thread.
TEST_F(Trig, MathErrorFlagBelongsToItsThread)
{
    MathError("main");
    // Neither 0 nor 1, so a worker that never stored its answer would show.
    int workerSawAtStart = -1, workerTook = -1;
    std::thread worker([&] {
        workerSawAtStart = TakeMathError();
        tand(90);
        workerTook = TakeMathError();
        // Left raised on purpose when the worker ends: the main thread must still find just its
        // own flag, 1 and then 0.
        MathError("left raised by the worker");
    });
    // The join comes before the results are read, so plain ints are enough to carry them over.
    worker.join();
    EXPECT_EQ(workerSawAtStart, 0);
    EXPECT_EQ(workerTook, 1);
    EXPECT_EQ(TakeMathError(), 1);
    EXPECT_EQ(TakeMathError(), 0);
}

TEST_F(Trig, NormaliseAngle)
{
    // The result lies in 0 up to but not including 360: -719 plus two turns is 1, and 1080.25 less
    // three turns is 0.25.
    struct Case { double a, expected; } cases[] = {
        {-30, 330}, {720, 0}, {360, 0}, {-360, 0}, {0, 0}, {359.5, 359.5}, {-719, 1}, {1080.25, 0.25},
        {-1e-20, 0},   // lifting a tiny negative rounds to 360, which is outside the range
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(NormaliseAngle(c.a), c.expected) << c.a;

    // At this size subtracting 360 does not change the double at all, so a loop of subtractions
    // would never end.
    double huge = NormaliseAngle(1e300);   // must not loop for ever
    EXPECT_TRUE(huge >= 0 && huge < 360);
    EXPECT_EQ(TakeMathError(), 0);
    EXPECT_EQ(NormaliseAngle(Nan), 0);
    EXPECT_EQ(NormaliseAngle(std::numeric_limits<double>::infinity()), 0);
    // The flag is no counter: one take after both bad inputs is enough to leave it clear.
    EXPECT_EQ(TakeMathError(), 1);
}

// The short cuts within two turns either way give fmod's own bits: zeros keep their sign, the turn's edges
// and the doubles just beside them land where the remainder puts them.
TEST_F(Trig, NormaliseAngleGivesTheRemaindersBits)
{
    // The reference result. fmod keeps the sign of its argument, so -30 stays -30 and is lifted to
    // 330; -1e-20 is lifted to exactly 360 by rounding, which the last test turns into 0.
    auto plain = [](double a) {
        double r = std::fmod(a, 360.0);
        if (r < 0)
            r += 360;
        if (r >= 360)
            r = 0;
        return r;
    };
    // Comparing bits tells 0.0 from -0.0, which == takes as equal.
    auto bits = [](double v) {
        uint64_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    std::vector<double> values;
    for (double edge : {0.0, 180.0, 360.0, 720.0, 1080.0, 1e-300, 1e-20, 1e-12, 0.1, 90.0, 359.99999999999994}) {
        // Each edge is tried with both signs, together with the next double on either side of it.
        for (double a : {edge, -edge}) {
            values.push_back(a);
            values.push_back(std::nextafter(a, 1e308));
            values.push_back(std::nextafter(a, -1e308));
        }
    }
    values.push_back(std::numeric_limits<double>::denorm_min());
    values.push_back(-std::numeric_limits<double>::denorm_min());
    // A fixed seed, so each run tests the same values and a failure can be repeated.
    uint64_t state = 12345;
    for (int k = 0; k < 200000; ++k) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 53 bits divided by 2^53 give u from 0 up to but not including 1. Below, 1500
        // spreads it over -750 to 750, just past two turns, and 7.2e8 over a million turns each
        // way.
        const double u = double(state >> 11) / 9007199254740992.0;
        // Most within two turns, where the short cuts are, and the rest out to a million turns.
        values.push_back(k % 4 ? (u - 0.5) * 1500 : (u - 0.5) * 7.2e8);
    }
    // Counts each mismatch, but only the first nine are printed.
    int wrong = 0;
    for (double a : values)
        if (bits(NormaliseAngle(a)) != bits(plain(a)) && ++wrong < 10)
            ADD_FAILURE() << std::hexfloat << a << " gives " << NormaliseAngle(a) << ", the remainder " << plain(a);
    EXPECT_EQ(wrong, 0);
}

TEST_F(Trig, SineAndCosineAreExactOnQuarterTurns)
{
    // Compared exactly: computing through radians would leave about 6e-17 for the cosine of 90,
    // because Pi / 2 is not exact in a double.
    struct Case { double a, sine, cosine; } cases[] = {
        {0, 0, 1}, {90, 1, 0}, {180, 0, -1}, {270, -1, 0}, {-90, -1, 0}, {450, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sind(c.a), c.sine) << c.a;
        EXPECT_EQ(cosd(c.a), c.cosine) << c.a;
    }
    EXPECT_NEAR(sind(30), 0.5, 1e-15);
    EXPECT_NEAR(cosd(-60), 0.5, 1e-15);
    // The angle is brought into the full turn first: -90 becomes 270, which is 1.5 Pi and not -0.5
    // Pi.
    EXPECT_NEAR(DegToRad(-90), 1.5 * Pi, 1e-15);
    EXPECT_NEAR(RadToDeg(Pi), 180, 1e-12);
}

TEST_F(Trig, TangentPoleRaisesTheFlag)
{
    EXPECT_NEAR(tand(45), 1, 1e-15);
    EXPECT_NEAR(tand(135), -1, 1e-15);
    EXPECT_EQ(TakeMathError(), 0);
    // The pole gives 0 as a fallback. The flag is taken inside the loop so that each angle has to
    // raise it anew.
    for (double a : {90.0, 270.0, -90.0}) {
        EXPECT_EQ(tand(a), 0) << a;
        EXPECT_EQ(TakeMathError(), 1) << a;
    }
}

TEST_F(Trig, CheckedSqrtForgivesRoundingNoiseOnly)
{
    // Negatives down to and including -0.1 pass as a root of 0 without the flag; -0.2 also gives 0
    // but raises it.
    struct Case { double x, root; int flag; } cases[] = {
        {4, 2, 0}, {0, 0, 0}, {-0.05, 0, 0}, {-0.1, 0, 0}, {-0.2, 0, 1}, {Nan, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckedSqrt(c.x), c.root) << c.x;
        EXPECT_EQ(TakeMathError(), c.flag) << c.x;
    }
    EXPECT_EQ(Length3(2, 3, 6), 7);
    EXPECT_EQ(Square(-3), 9);
}

TEST_F(Trig, VectorAngle)
{
    // Without scaling, a dx of 0.0001 lies within the tolerance of 0.01 and the direction snaps to
    // 90. With scaling the same vector keeps its true angle, about 89.994.
    struct Case { double dy, dx; bool scale; double tol, expected; } cases[] = {
        {1, 0.0001, false, 0.01, 90},
        {1, 0.0001, true, 0.01, RadToDeg(std::atan(1 / 0.0001))},
        {0, 0, false, 0.01, 0},     {1, 0, false, 0.01, 90},    {-1, 0, false, 0.01, 270},
        {1, 1, false, 0.01, 45},    {1, -1, false, 0.01, 135},  {-1, -1, false, 0.01, 225},
        {-1, 1, false, 0.01, 315},  {0, -1, false, 0.01, 180},  {0, 5, false, 0.01, 0},
        {1, -0.0, false, 0, 90},          // a negative zero must not turn straight up into 270
        {-1, -0.0001, true, 0.01, 180 + RadToDeg(std::atan(1 / 0.0001))},
        {-1e-20, 1, false, 0.01, 0},      // never 360
    };
    for (const Case& c : cases)
        EXPECT_NEAR(VectorAngle(c.dy, c.dx, c.scale, c.tol), c.expected, 1e-12) << c.dy << ", " << c.dx;
    EXPECT_LT(VectorAngle(1, 0.0001, true, 0.01), 90);
}

TEST_F(Trig, InverseSineAndCosine)
{
    // The second value is the hypotenuse, so 3 over 6 is a ratio of 0.5. The inverse sine comes
    // back within the full turn, 330 and not -30, while the inverse cosine stays within 0 to 180.
    struct Case { double x, h, asin, acos; } cases[] = {
        {-0.5, 1, 330, 120}, {0.5, 1, 30, 60}, {1, 1, 90, 0}, {-1, 1, 270, 180}, {0, 1, 0, 90},
        {3, 6, 30, 60},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(arcsind(c.x, c.h, true, 0.01), c.asin, 1e-9) << c.x;
        EXPECT_NEAR(arccosd(c.x, c.h, true, 0.01), c.acos, 1e-9) << c.x;
    }
    EXPECT_EQ(TakeMathError(), 0);

    EXPECT_EQ(arcsind(2, 1, true, 0.01), 0);
    EXPECT_EQ(TakeMathError(), 1);
    // Just beyond the hypotenuse is rounding, not a failure.
    EXPECT_EQ(arccosd(1.0000001, 1, true, 0.01), 0);
    EXPECT_EQ(TakeMathError(), 0);
}

TEST_F(Trig, AnglesBetweenDirections)
{
    EXPECT_EQ(MirrorAngle(30), 150);
    // The mirror is 180 less the angle and is not normalised, so 270 gives -90.
    EXPECT_EQ(MirrorAngle(270), -90);
    EXPECT_EQ(MirrorAngle(-180), 0);

    // From 10 to 350 is 340 counterclockwise but 20 clockwise. Directions that coincide after
    // normalising, such as 0 and 720, sweep 0 and not a full turn.
    struct Case { double a, b; bool clockwise; double sweep; } cases[] = {
        {10, 350, false, 340}, {10, 350, true, 20}, {350, 10, false, 20}, {-10, 10, false, 20},
        {45, 45, false, 0},    {0, 720, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SweepAngle(c.a, c.b, c.clockwise), c.sweep, 1e-12) << c.a << " " << c.b;
        EXPECT_NEAR(DeltaAngle(c.a, c.b, c.clockwise), c.sweep, 1e-12) << c.a << " " << c.b;
    }
}

TEST_F(Trig, AngleInSweep)
{
    // Equal start and end mean a single direction, not a whole circle. The ends have a little
    // slack: 9.995 still counts as 10, while 10.02 does not. Reversed takes the other way round,
    // so 270 lies in 0 to 180.
    struct Case { double a, start, end; bool reversed, inside; } cases[] = {
        {5, 350, 10, false, true},    {180, 350, 10, false, false}, {355, 350, 10, false, true},
        {10, 10, 10, false, true},    {10.02, 10, 10, false, false}, {9.995, 10, 10, false, true},
        {90, 0, 180, false, true},    {270, 0, 180, false, false},  {270, 0, 180, true, true},
        {90, 0, 180, true, false},    {-10, 350, 10, false, true},  {360, 0, 90, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AngleInSweep(c.a, c.start, c.end, c.reversed), c.inside) << c.a << " in " << c.start << ".." << c.end;
}

TEST_F(Trig, RotationsAndPolarPoints)
{
    double x = 1, y = 0;
    RotateXY(x, y, 90);
    // Exact comparison works because sine and cosine are exact on quarter turns.
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 1);

    x = 2, y = 1;
    RotatePoint(x, y, Point3(1, 1), 180);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 1);

    double px, py;
    PolarPoint(px, py, 1, 1, 2, 270);
    EXPECT_EQ(px, 1);
    EXPECT_EQ(py, -1);
    PolarPoint(px, py, 0, 0, 2, 60);
    EXPECT_NEAR(px, 1, 1e-15);
    EXPECT_NEAR(py, std::sqrt(3.0), 1e-15);

    // The top of an ellipse 3 × 1 about (1, 2), turned a quarter: it lands left of the centre.
    EllipsePoint(px, py, 1, 2, 3, 1, 90, 90);
    // Before the turn the point lies (0, 1) from the centre, after it (-1, 0); adding the centre
    // (1, 2) gives (0, 2).
    EXPECT_EQ(px, 0);
    EXPECT_EQ(py, 2);
    EllipsePoint(px, py, 1, 2, 3, 1, 0, 0);
    EXPECT_EQ(px, 4);
    EXPECT_EQ(py, 2);
}

TEST_F(Trig, DistanceTakesTheAxisWithinThreshold)
{
    // When one difference is within the threshold the other is the whole distance: 0.05 across and
    // 4 up gives 4, not 4.0003.
    struct Case { Point3 p, q; double threshold, distance; } cases[] = {
        {{0, 0}, {3, 4}, 0, 5},      {{0, 0}, {0.05, 4}, 0.1, 4},  {{0, 0}, {3, 0.05}, 0.1, 3},
        {{1, 1}, {1, 1}, 0, 0},      {{-1, -1}, {2, 3}, 0.1, 5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Distance(c.p, c.q, c.threshold), c.distance);
}

TEST_F(Trig, TriangleRelations)
{
    // The angle lies opposite the first side: for 5, 3, 4 the cosine is (9 + 16 - 25) / 24 = 0, so
    // 90. A side of zero or less returns the caller's fallback, here -1, whereas 3, 1, 1 gives a
    // cosine of -3.5 and the answer 0.
    struct Case { double a, b, c, expected; } cases[] = {
        {5, 3, 4, 90},          {1, 1, 1, 60},   {0.05, 0.03, 0.04, 90},   // small sides are scaled up first
        {1, 0, 1, -1},          {-1, 1, 1, -1},  {3, 1, 1, 0},             // beyond the triangle inequality
        {std::sqrt(3.0), 1, 1, 120},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(TriangleAngle(c.a, c.b, c.c, -1), c.expected, 1e-9) << c.a << " " << c.b << " " << c.c;

    EXPECT_NEAR(TriangleSide(90, 3, 4), 5, 1e-12);
    EXPECT_NEAR(TriangleSide(60, 1, 1), 1, 1e-12);
    EXPECT_NEAR(TriangleSide(120, 1, 1), std::sqrt(3.0), 1e-12);

    EXPECT_EQ(QuadraticRoot(1, -3, 2, true), 2);
    EXPECT_EQ(QuadraticRoot(1, -3, 2, false), 1);
    // None of the refused triangles above raised the flag, unlike the refused quadratics below.
    EXPECT_EQ(TakeMathError(), 0);
    EXPECT_EQ(QuadraticRoot(0, 2, 1, true), 0);   // no quadratic at all
    EXPECT_EQ(TakeMathError(), 1);
    EXPECT_EQ(QuadraticRoot(1, 0, 1, true), 0);   // no real root
    EXPECT_EQ(TakeMathError(), 1);
}

TEST_F(Trig, ArcAndChordRelations)
{
    EXPECT_NEAR(ArcLength(2, 90), Pi, 1e-15);
    EXPECT_NEAR(ArcAngle(2, Pi), 90, 1e-12);
    // From 350 to 10 is 20 degrees across zero, Pi / 9 on a radius of 1; the other way round is
    // the remaining 340.
    EXPECT_NEAR(ArcLengthOfSweep(1, 350, 10, false), Pi / 9, 1e-12);
    EXPECT_NEAR(ArcLengthOfSweep(1, 350, 10, true), ArcLength(1, 340), 1e-12);
    EXPECT_NEAR(ChordLength(1, 0, 60, false), 1, 1e-12);
    EXPECT_NEAR(ChordLength(2, 0, 180, false), 4, 1e-12);
    EXPECT_NEAR(ChordAngle(1, 1), 60, 1e-9);
    EXPECT_NEAR(ChordAngle(1, 2), 180, 1e-9);
    // The second argument is the height of the segment. A height of 1 - cos 30 belongs to a half
    // angle of 30, so the whole angle is 60 and its chord is 2 sin 30 = 1.
    EXPECT_NEAR(SegmentAngle(1, 1 - cosd(30)), 60, 1e-9);
    EXPECT_NEAR(SegmentAngle(1, 1), 180, 1e-9);
    EXPECT_NEAR(ChordOfSegment(1, 1 - cosd(30)), 1, 1e-9);
    EXPECT_EQ(TakeMathError(), 0);

    EXPECT_EQ(ChordAngle(1, 3), 0);   // a chord longer than the diameter
    EXPECT_EQ(TakeMathError(), 1);
    EXPECT_EQ(ArcAngle(0, 1), 0);
    EXPECT_EQ(TakeMathError(), 1);

    EXPECT_NEAR(OvalEqualPerimeterDiameter(10, 10), 10, 1e-12);
    // An oval of 10 by 20 has two straight sides of 10 and two half circles of diameter 10. Its
    // perimeter of 20 + 10 Pi equals that of a circle about 16.37 across.
    EXPECT_NEAR(OvalEqualPerimeterDiameter(10, 20), (20 + 10 * Pi) / Pi, 1e-12);
    EXPECT_EQ(OvalEqualPerimeterDiameter(0, 0), 0);
    EXPECT_EQ(OvalEqualPerimeterDiameter(-5, -1), 0);
}

TEST_F(Trig, PolygonAreaByShoelace)
{
    // The points are listed once each, in order; the edge from the last back to the first is
    // implied. Either direction gives a positive area.
    auto area = [](std::initializer_list<Point3> points) {
        CursorList<Point3> list;
        for (const Point3& p : points)
            list.insertAt(p, -1);
        return PolygonArea(list);
    };
    EXPECT_EQ(area({{0, 0}, {2, 0}, {2, 2}, {0, 2}}), 4);
    EXPECT_EQ(area({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}), 4);
    EXPECT_EQ(area({{0, 2}, {2, 2}, {2, 0}, {0, 0}}), 4);   // clockwise
    EXPECT_EQ(area({{0, 0}, {4, 0}, {0, 3}}), 6);
    // The foot is 4 by 1 and the upright above it 1 by 2, so 4 + 2 = 6.
    EXPECT_EQ(area({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}}), 6);   // an L
    EXPECT_EQ(area({{0, 0}, {4, 0}}), 0);
    EXPECT_EQ(area({}), 0);
}

namespace {

struct FoundArc {
    int found = 0;
    Point3 centre;
    double radius = 0, start = 0, end = 0;
    bool clockwise = false;
};

// Check found before the other fields: they describe an arc only when it is 1.
FoundArc Through(Point3 p1, Point3 p2, Point3 p3)
{
    FoundArc a;
    a.found = ArcThroughThreePoints(p1, p2, p3, a.centre, a.radius, a.start, a.end, a.clockwise);
    return a;
}

}  // namespace

TEST_F(Trig, ArcThroughThreePoints)
{
    // The path runs from 180 over the top at 90 down to 0, so the angles fall and the arc is
    // clockwise.
    FoundArc a = Through({0, 0}, {1, 1}, {2, 0});
    ASSERT_EQ(a.found, 1);
    EXPECT_NEAR(a.centre.x, 1, 1e-12);
    EXPECT_NEAR(a.centre.y, 0, 1e-12);
    EXPECT_NEAR(a.radius, 1, 1e-12);
    EXPECT_TRUE(a.clockwise);
    EXPECT_NEAR(a.start, 180, 1e-9);
    EXPECT_NEAR(a.end, 0, 1e-9);

    // A horizontal chord is an ordinary chord: the circle through (0,0), (1,0), (2,1) has its centre at
    // (0.5, 1.5).
    a = Through({0, 0}, {1, 0}, {2, 1});
    ASSERT_EQ(a.found, 1);
    EXPECT_NEAR(a.centre.x, 0.5, 1e-12);
    EXPECT_NEAR(a.centre.y, 1.5, 1e-12);
    EXPECT_NEAR(a.radius, std::sqrt(2.5), 1e-12);
    EXPECT_FALSE(a.clockwise);

    // Points on the circle about (3, -2) of radius 5, either way round, some with horizontal chords.
    struct Case { double a1, a2, a3; bool clockwise; } cases[] = {
        {10, 100, 200, false}, {200, 100, 10, true}, {30, 90, 150, false}, {30, 150, 270, false},
        {350, 5, 20, false},   {300, 240, 180, true},
    };
    for (const Case& c : cases) {
        Point3 centre(3, -2);
        // The order of the three angles sets the direction: 200, 100, 10 falls and is clockwise,
        // while 350, 5, 20 rises across zero and is not.
        a = Through(centre.offsetPolar(5, c.a1), centre.offsetPolar(5, c.a2), centre.offsetPolar(5, c.a3));
        ASSERT_EQ(a.found, 1) << c.a1;
        EXPECT_NEAR(a.centre.x, 3, 1e-9) << c.a1;
        EXPECT_NEAR(a.centre.y, -2, 1e-9) << c.a1;
        EXPECT_NEAR(a.radius, 5, 1e-9) << c.a1;
        EXPECT_EQ(a.clockwise, c.clockwise) << c.a1;
        EXPECT_NEAR(a.start, c.a1, 1e-7) << c.a1;
        EXPECT_NEAR(a.end, c.a3, 1e-7) << c.a1;
    }

    EXPECT_EQ(Through({0, 0}, {1, 1}, {2, 2}).found, 0);      // collinear
    EXPECT_EQ(Through({0, 0}, {1, 0}, {5, 0}).found, 0);
    EXPECT_EQ(Through({1, 1}, {1, 1}, {2, 0}).found, 0);      // coinciding
    EXPECT_EQ(Through({0, 0}, {1, 1}, {0, 0}).found, 0);      // there and back
}

TEST_F(Trig, ArcFromChordAndLength)
{
    // A shallow arc of radius 10 over a chord of 2: the series solution is close there.
    double half = std::asin(0.1);
    FoundArc a;
    ASSERT_EQ(ArcFromChordAndLength(Point3(0, 0), Point3(2, 0), 20 * half, false, a.centre, a.radius, a.start,
                                    a.end, a.clockwise), 1);
    EXPECT_NEAR(a.radius, 10, 1e-3);
    EXPECT_NEAR(a.centre.x, 1, 1e-9);
    EXPECT_NEAR(a.centre.y, -std::sqrt(99.0), 1e-2);   // the bulge is on the left of P1→P2
    EXPECT_TRUE(a.clockwise);

    // The same chord and length with the side switched: the centre moves above the chord and the
    // direction turns round.
    ASSERT_EQ(ArcFromChordAndLength(Point3(0, 0), Point3(2, 0), 20 * half, true, a.centre, a.radius, a.start,
                                    a.end, a.clockwise), 1);
    EXPECT_NEAR(a.centre.y, std::sqrt(99.0), 1e-2);
    EXPECT_FALSE(a.clockwise);

    // A half circle over a chord of 2 comes out near radius 1.
    ASSERT_EQ(ArcFromChordAndLength(Point3(0, 0), Point3(2, 0), Pi, false, a.centre, a.radius, a.start, a.end,
                                    a.clockwise), 1);
    // Pi is the exact length of a half circle of radius 1; the wide tolerance allows for the
    // series being less close on so deep an arc.
    EXPECT_NEAR(a.radius, 1, 0.01);

    // A length equal to the chord is a straight line and a shorter one cannot span it. The 300
    // shows that there is an upper limit as well.
    struct Refused { double length; } refused[] = {{2}, {1.5}, {300}, {0}, {-3}};
    for (const Refused& r : refused)
        EXPECT_EQ(ArcFromChordAndLength(Point3(0, 0), Point3(2, 0), r.length, false, a.centre, a.radius, a.start,
                                        a.end, a.clockwise), 0) << r.length;
}

TEST_F(Trig, Rounding)
{
    // Mode 0 rounds to the nearest, 1 up and 2 down. Rounding up ignores a tiny excess as noise:
    // 2.0000002 goes to 3 but 2.00000001 stays 2. A negative number of decimals acts as none, so
    // 7.9 cut down gives 7.
    struct Case { double x; int decimals, mode; double expected; } cases[] = {
        {2.125, 2, 0, 2.13},       {2.3400001, 2, 1, 2.35},  {2.34, 2, 1, 2.34},   {2.349, 2, 2, 2.34},
        {2.5, 0, 0, 3},            {2.4999, 0, 0, 2},        {2.0000002, 0, 1, 3}, {2.00000001, 0, 1, 2},
        {-1.6, 0, 0, -1},          {-2.126, 2, 0, -2.12},    {7.9, -1, 2, 7},
        {1.23456789, 9, 0, 1.234568},   // at most six decimals
    };
    for (const Case& c : cases)
        EXPECT_NEAR(RoundTo(c.x, c.decimals, c.mode), c.expected, 1e-12) << c.x << " " << c.decimals << " " << c.mode;

    EXPECT_EQ(RoundHalfUp(-1.6), -1);
    EXPECT_EQ(RoundHalfUp(0.5), 1);
    EXPECT_EQ(RoundHalfUp(3e10 + 0.5), 3e10 + 1);   // beyond the int range
    EXPECT_EQ(RoundMode(4.2, 2), 4);

    // A remainder that rounds up to a full inch is not carried: 0.99 * 16 = 15.84 gives 16 beside
    // a whole of 2, so callers must expect 16. For a negative length both parts carry the sign.
    struct Inch { double x, whole; int sixteenths; } inches[] = {
        {2.5, 2, 8}, {0.03, 0, 0}, {0.04, 0, 1}, {2.99, 2, 16}, {-1.25, -1, -4},
    };
    for (const Inch& c : inches) {
        // No case expects -99, so an output that was not written would show.
        double whole = -99;
        int sixteenths = -99;
        EXPECT_EQ(SplitSixteenths(c.x, whole, sixteenths), c.sixteenths) << c.x;
        EXPECT_EQ(whole, c.whole) << c.x;
        EXPECT_EQ(sixteenths, c.sixteenths) << c.x;
    }
}

TEST_F(Trig, SmallNumberHelpers)
{
    // The tolerance itself is already outside: -0.01 with a tolerance of 0.01 counts as negative.
    struct Sign { double x, tol; int sign; } signs[] = {{0.005, 0.01, 0}, {-0.02, 0.01, -1}, {3, 0, 1}, {-0.01, 0.01, -1}};
    for (const Sign& c : signs)
        EXPECT_EQ(SignWithTolerance(c.x, c.tol), c.sign) << c.x;

    EXPECT_TRUE(IsEven(-4));
    EXPECT_TRUE(IsOdd(-3));
    EXPECT_FALSE(IsOdd(0));
    EXPECT_TRUE(InRange(1, 1, 2));
    EXPECT_FALSE(InRange(2.0001, 1, 2));
    EXPECT_TRUE(NearlyEqual(1, 1.005, 0.01));
    // In doubles 1.01 - 1 comes out a little above 0.01, so this says nothing about a difference
    // exactly at the tolerance.
    EXPECT_FALSE(NearlyEqual(1, 1.01, 0.01));

    EXPECT_TRUE(IsOneOf(3, 1, 2, 3, IsOneOfEnd));
    EXPECT_FALSE(IsOneOf(4, 1, 2, IsOneOfEnd, 4));   // values after the marker do not count
    EXPECT_FALSE(IsOneOf(4, IsOneOfEnd));
    EXPECT_FALSE(IsOneOf(4));
    EXPECT_TRUE(IsOneOf(2, 1, 2));                   // a forgotten marker ends with the arguments

    // A zero on either side gives 0.
    struct Lcm { int a, b, lcm; } lcms[] = {{4, 6, 12}, {6, 4, 12}, {7, 7, 7}, {3, 5, 15}, {0, 5, 0}, {5, 0, 0}, {1, 9, 9}};
    for (const Lcm& c : lcms)
        EXPECT_EQ(LeastCommonMultiple(c.a, c.b), c.lcm) << c.a << " " << c.b;

    // A NaN on either side gives -1, so swapping the arguments does not swap the sign; an ordering
    // built on this needs values free of NaN.
    struct Compare { double a, b; int result; } compares[] = {{1, 1, 0}, {2, 1, 1}, {1, 2, -1}, {Nan, 1, -1}, {1, Nan, -1}};
    for (const Compare& c : compares)
        EXPECT_EQ(CompareDoubles(c.a, c.b), c.result) << c.a << " " << c.b;

    EXPECT_TRUE(std::isnan(FloatingPointReset()));
}

TEST_F(Trig, AddDistinctValue)
{
    CursorList<double> values;
    EXPECT_TRUE(AddDistinctValue(values, 1.0, 0.01, true));
    EXPECT_FALSE(AddDistinctValue(values, 1.005, 0.01, true));
    // With false the function only answers whether the value would be new: 2.0 is reported as
    // distinct, yet the count stays 1 until the call with true.
    EXPECT_TRUE(AddDistinctValue(values, 2.0, 0.01, false));
    EXPECT_EQ(values.count(), 1);
    EXPECT_TRUE(AddDistinctValue(values, 2.0, 0.01, true));
    ASSERT_EQ(values.count(), 2);
    EXPECT_EQ(values.at(1), 2.0);
}
