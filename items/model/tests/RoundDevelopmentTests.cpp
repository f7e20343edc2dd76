// Round developments: the heights of mitres and saddles against values by hand (and, for random saddles,
// against a ray-cylinder intersection computed with numpy in a CTest step of its own), the widths, the
// shifted start, drawing forwards and backwards, and where the marks go.

#include "items/model/RoundDevelopment.h"

#include "foundation/Trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// What a development drew, step by step.
class RecordingPen : public DevelopmentPen {
public:
    void lineBy(double dx, double dy) override { steps.push_back({dx, dy}); }
    void drawSectionTick() override { events.push_back("tick after " + std::to_string(steps.size())); }
    void addSectionSizedElement(int kind, int flag) override
    {
        events.push_back("element " + std::to_string(kind) + "/" + std::to_string(flag) + " after " +
                         std::to_string(steps.size()));
    }

    struct Step { double dx, dy; };
    std::vector<Step> steps;
    std::vector<std::string> events;
};

std::vector<double> Heights(RoundDevelopment& d)
{
    std::vector<double> list;
    for (double h : d.heights)
        list.push_back(h);
    return list;
}

// The angle of the round profile point at each height position (the layout of the height list).
double ThetaAt(int p, int N)
{
    const double s = 360.0 / N;
    const int q = N / 4;
    if (p == 0)
        return 0;
    if (p <= q + 1)
        return (p - 1) * s;
    if (p == q + 2)
        return 90;
    if (p <= 2 * q + 3)
        return (p - 3) * s;
    if (p == 2 * q + 4)
        return 180;
    if (p <= 3 * q + 5)
        return (p - 5) * s;
    if (p == 3 * q + 6)
        return 270;
    if (p <= N + 7)
        return (p - 7) * s;
    return 360;
}

TEST(RoundDevelopment, PlainMitreHeightsAndWidths)
{
    TakeMathError();
    RoundDevelopment d = RoundDevelopment::constructRoundPlain(100, 45, 16);
    const double expected[25] = {0,      0,      3.806,  14.645, 30.866, 50,     50,     50,     69.134,
                                 85.355, 96.194, 100,    100,    100,    96.194, 85.355, 69.134, 50,
                                 50,     50,     30.866, 14.645, 3.806,  0,      0};
    const std::vector<double> h = Heights(d);
    ASSERT_EQ(h.size(), 25u);
    for (int i = 0; i < 25; ++i)
        EXPECT_NEAR(h[size_t(i)], expected[i], 1e-3) << i;

    double sum = 0;
    for (int i = 1; i <= 24; ++i) {
        const bool special = i == 1 || i == 6 || i == 7 || i == 12 || i == 13 || i == 18 || i == 19 || i == 24;
        EXPECT_EQ(d.segmentWidthAt(i), special ? 0.0 : 100 * Pi / 16) << i;
        sum += d.segmentWidthAt(i);
    }
    EXPECT_DOUBLE_EQ(sum, 100 * Pi);
    EXPECT_EQ(TakeMathError(), 0);
}

TEST(RoundDevelopment, QuarterFlatsAndSquareCuts)
{
    for (double c : {45.0, 30.0, 72.5}) {
        RoundDevelopment d = RoundDevelopment::constructRound(100, 40, 0, c, 16);
        const double t = std::tan(c * Pi / 180);
        EXPECT_NEAR(d.heights.at(5), 50 / t, 1e-9) << c;
        EXPECT_NEAR(d.heights.at(6), 70 / t, 1e-9) << c;
        EXPECT_NEAR(d.heights.at(7), 90 / t, 1e-9) << c;
        EXPECT_NEAR(d.heights.at(12), 140 / t, 1e-9) << c;
        EXPECT_EQ(d.segmentWidthAt(6), 20.0);
        EXPECT_EQ(d.segmentWidthAt(7), 20.0);
        RoundDevelopment same = RoundDevelopment::constructRoundReordered(100, c, 16, 40, 0);
        EXPECT_EQ(Heights(same), Heights(d)) << c;
    }
    // The flat at the half point and over the ends.
    RoundDevelopment oval = RoundDevelopment::constructRound(100, 0, 30, 60, 16);
    for (int i : {1, 12, 13, 24})
        EXPECT_EQ(oval.segmentWidthAt(i), 15.0) << i;

    // A square cut has no height anywhere, and nothing divides by zero.
    TakeMathError();
    RoundDevelopment square = RoundDevelopment::constructRound(100, 40, 30, 90, 16);
    for (double h : square.heights)
        EXPECT_EQ(h, 0.0);
    EXPECT_EQ(TakeMathError(), 0);
}

TEST(RoundDevelopment, TeeSaddlesByHand)
{
    TakeMathError();
    struct Case { double main, branch; } cases[] = {{400, 400}, {400, 200}};
    for (const Case& k : cases) {
        const int N = 16;
        RoundDevelopment d = RoundDevelopment::constructRoundBranch(k.main, k.branch, 90, 0, N, 0, 0, 0);
        const std::vector<double> h = Heights(d);
        ASSERT_EQ(h.size(), size_t(N + 9));
        const double Rm = k.main / 2, r = k.branch / 2;
        for (int p = 0; p <= N + 8; ++p) {
            const double theta = ThetaAt(p, N) * Pi / 180;
            const double expected = Rm - std::sqrt(Rm * Rm - std::pow(r * std::sin(theta), 2));
            EXPECT_NEAR(h[size_t(p)], expected, 1e-9) << k.branch << " position " << p;
        }
        EXPECT_NEAR(d.segmentWidthAt(2), Pi * k.branch / N, 1e-12);
    }
    // The equal tee is Rm (1 - |cos theta|): full depth at the sides.
    RoundDevelopment tee = RoundDevelopment::constructRoundBranch(400, 400, 90, 0, 16, 0, 0, 0);
    EXPECT_NEAR(tee.heights.at(6), 200, 1e-9);
    EXPECT_EQ(TakeMathError(), 0);
}

// Random saddles (round and rounded-rectangle branches on round mains, offsets and angles from 30 to 90)
// for the numpy check, which intersects each generator line with the main cylinder.
TEST(RoundDevelopment, RandomSaddlesForTheRayCheck)
{
    const std::string path = std::string(BINARY_DIR) + "/items/model/round_saddles.txt";
    FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(out) << path;
    std::mt19937 random(39);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    const int counts[] = {16, 24, 32, 48};
    int written = 0;
    for (int c = 0; c < 240; ++c) {
        const double main = uniform(200, 1200), Rm = main / 2;
        const int N = counts[c % 4];
        double angle = c % 10 == 0 ? 90 : uniform(30, 90);
        double width, depth, radius;
        RoundDevelopment d;
        if (c % 3 != 2) {
            width = depth = uniform(0.15, 0.95) * main;
            radius = width / 2;
            const double room = 0.98 * Rm - depth / 2;
            const double offset = c % 7 == 0 ? 0 : uniform(-room, room);
            d = RoundDevelopment::constructRoundBranch(main, width, angle, offset, N, 0, 0, 0);
        } else {
            width = uniform(0.1, 1.5) * main;
            depth = uniform(0.1, 0.9) * main;
            radius = c % 5 == 0 ? -1 : uniform(0, std::fmin(width, depth) / 2);
            const double room = 0.98 * Rm - depth / 2;
            const double offset = uniform(-room, room);
            d = RoundDevelopment::constructRoundedRectangle(main, width, depth, radius, angle, offset, N, 0, 0, 0, 90);
        }
        ASSERT_EQ(d.heights.count(), N + 9);
        std::fprintf(out, "CASE %.17g %.17g %.17g %.17g %.17g %.17g %d\n", main, width, depth, d.cornerRadius, angle,
                     d.offset, N);
        for (double h : d.heights)
            std::fprintf(out, "%.17g\n", h);
        ++written;
    }
    std::fclose(out);
    EXPECT_EQ(written, 240);
}

TEST(RoundDevelopment, TwoDiameterAndTwoCylinderHeightsAreFiniteAndSymmetric)
{
    struct Case { double a1, a2, length; int mode; } twoDiameters[] = {
        {20, 40, 300, 0}, {15, 50, 500, 0}, {30, 45, 400, 1}, {10, 80, 250, 0}};
    for (const Case& k : twoDiameters) {
        TakeMathError();
        RoundDevelopment d = RoundDevelopment::constructTwoDiameters(400, 200, k.a1, 0, k.a2, k.length, 16, k.mode);
        const std::vector<double> h = Heights(d);
        ASSERT_EQ(h.size(), 25u);
        for (int p = 0; p <= 24; ++p) {
            EXPECT_TRUE(std::isfinite(h[size_t(p)])) << k.a1 << " " << k.a2 << " " << p;
            EXPECT_NEAR(h[size_t(p)], h[size_t(24 - p)], 1e-9) << k.a1 << " " << k.a2 << " " << p;
        }
        EXPECT_EQ(TakeMathError(), 0) << k.a1 << " " << k.a2;
    }
    struct Cylinders { double r1, r2, a1, a2; } twoCylinders[] = {{200, 150, 20, 30}, {300, 300, 10, 45}, {250, 120, 35, 15}};
    for (const Cylinders& k : twoCylinders) {
        TakeMathError();
        RoundDevelopment d = RoundDevelopment::constructTwoCylinders(k.r1, k.r2, 999, k.a1, 100, k.a2, 16);
        const std::vector<double> h = Heights(d);
        ASSERT_EQ(h.size(), 25u);
        for (int p = 0; p <= 24; ++p) {
            EXPECT_TRUE(std::isfinite(h[size_t(p)])) << k.r1 << " " << p;
            EXPECT_NEAR(h[size_t(p)], h[size_t(24 - p)], 1e-9) << k.r1 << " " << p;
        }
        EXPECT_EQ(TakeMathError(), 0) << k.r1;
    }
    // A square sum of the two angles loses its tangent term instead of dividing by zero.
    TakeMathError();
    RoundDevelopment square = RoundDevelopment::constructTwoDiameters(400, 200, 30, 0, 60, 300, 16, 0);
    for (double h : square.heights)
        EXPECT_TRUE(std::isfinite(h));
}

TEST(RoundDevelopment, ShiftedStartBeginsOnTheSecondHalfOfTheQuarterFlat)
{
    const int N = 16;
    RoundDevelopment d = RoundDevelopment::constructRound(100, 40, 0, 45, N);
    const std::vector<double> before = Heights(d);
    d.addMark(N / 4 + 5, 1);
    d.addMark(2, 2);
    d.addMark(2, 3);   // once per position
    ASSERT_EQ(d.markPositions.count(), 2);
    d.setStart(N / 4 + 2);
    const std::vector<double> after = Heights(d);
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < N + 8; ++i)
        EXPECT_EQ(after[size_t(i)], before[size_t((i + N / 4 + 2) % (N + 8))]) << i;
    EXPECT_EQ(after.back(), after.front());
    EXPECT_EQ(d.markPositions.at(0), 3);
    EXPECT_EQ(d.markPositions.at(1), 2 - (N / 4 + 2) + N + 8);

    RecordingPen pen;
    d.draw(pen, 1, 0, -1, -1, 0, 0);
    ASSERT_EQ(pen.steps.size(), size_t(N + 8));
    EXPECT_EQ(pen.steps[0].dx, 20.0);
    EXPECT_NEAR(pen.steps[0].dy, before[size_t(N / 4 + 3)] - before[size_t(N / 4 + 2)], 1e-12);
    // The whole edge still spans the girth and the two quarter flats.
    double girth = 0;
    for (const RecordingPen::Step& s : pen.steps)
        girth += s.dx;
    EXPECT_NEAR(girth, 100 * Pi + 80, 1e-9);

    // A start counted from the end.
    RoundDevelopment back = RoundDevelopment::constructRound(100, 40, 0, 45, N);
    back.setStart(-2);
    EXPECT_EQ(back.heights.at(0), before[size_t(N + 6)]);
    EXPECT_EQ(back.segmentWidthAt(1), back.segmentWidth);
    EXPECT_EQ(back.segmentWidthAt(2), 0.0);   // the step into the old start
}

TEST(RoundDevelopment, DrawnBackwardsTheEdgeIsTheForwardEdgeMirrored)
{
    RoundDevelopment d = RoundDevelopment::constructRoundedRectangle(500, 300, 200, 40, 60, 30, 16, 0, 0, 0, 90);
    for (int negate : {0, 1}) {
        RecordingPen forward, backward;
        d.draw(forward, 1, negate, -1, -1, 0, 0);
        d.draw(backward, 0, negate, -1, -1, 0, 0);
        ASSERT_EQ(forward.steps.size(), backward.steps.size());
        const size_t n = forward.steps.size();
        // Forward points P_k; the backward path from the same start is P_(n-m) - P_n with y turned over.
        std::vector<double> px(n + 1, 0), py(n + 1, 0);
        for (size_t k = 0; k < n; ++k) {
            px[k + 1] = px[k] + forward.steps[k].dx;
            py[k + 1] = py[k] + forward.steps[k].dy;
        }
        double qx = 0, qy = 0;
        for (size_t m = 1; m <= n; ++m) {
            qx += backward.steps[m - 1].dx;
            qy += backward.steps[m - 1].dy;
            EXPECT_NEAR(qx, px[n - m] - px[n], 1e-9) << m;
            EXPECT_NEAR(qy, -(py[n - m] - py[n]), 1e-9) << m;
        }
        if (negate)
            EXPECT_LT(forward.steps[2].dy, 0);
        else
            EXPECT_GT(forward.steps[2].dy, 0);
    }
}

TEST(RoundDevelopment, MarksNeedAWidthOnBothSides)
{
    // Plain round of 16: the steps into 1, 6, 7, 12, 13, 18, 19 and 24 have no width.
    struct Case {
        double flatA;
        int position, kind, start, end, raw, notch;
        const char* expected;   // empty: no mark
    } cases[] = {
        {0, 6, 1, -1, -1, 0, 0, "element 1/0 after 6"},
        {0, 6, 1, 6, 7, 1, 0, ""},          // nothing before it inside the range
        {0, 6, 1, 2, 7, 1, 0, ""},          // nothing after it inside the range
        {0, 6, 1, 2, 8, 1, 0, "element 1/0 after 5"},
        {40, 6, 1, 6, 7, 1, 0, "element 1/0 after 1"},   // the quarter flat gives both sides a width
        {0, 3, 2, -1, -1, 0, 1, "tick after 3"},
        {0, 3, 2, -1, -1, 0, 0, "element 2/0 after 3"},
        {0, 24, 1, -1, -1, 0, 0, ""},       // the end of the range takes no mark
    };
    for (const Case& k : cases) {
        RoundDevelopment d = RoundDevelopment::constructRound(100, k.flatA, 0, 45, 16);
        d.addMark(k.position, k.kind);
        for (int forward : {1, 0}) {
            RecordingPen pen;
            d.draw(pen, forward, 0, k.start, k.end, k.notch, k.raw);
            if (!*k.expected) {
                EXPECT_TRUE(pen.events.empty()) << k.position << " " << k.start << "-" << k.end;
                continue;
            }
            ASSERT_EQ(pen.events.size(), 1u) << k.position << " " << k.start << "-" << k.end;
            if (forward) {
                EXPECT_EQ(pen.events[0], k.expected);
            }
        }
    }
}

TEST(RoundDevelopment, EdgeDirectionsSkipStepsWithoutWidth)
{
    RoundDevelopment d = RoundDevelopment::constructRoundPlain(100, 45, 16);
    const double w = 100 * Pi / 16;
    const std::vector<double> h = Heights(d);
    // Forward from 0 the step into 1 has no width: the direction to position 2.
    EXPECT_NEAR(d.edgeAngleAt(0, 0), std::atan2(h[2] - h[0], w) * 180 / Pi, 1e-9);
    EXPECT_NEAR(d.edgeAngleAt(2, 0), std::atan2(h[3] - h[2], w) * 180 / Pi, 1e-9);
    // Backward from the quarter point 6: the last step with a width is the one into 5.
    EXPECT_NEAR(d.edgeAngleAt(6, 1), std::atan2(h[6] - h[4], w) * 180 / Pi, 1e-9);
    // Going down the edge points below the x axis.
    EXPECT_NEAR(d.edgeAngleAt(14, 0), 360 + std::atan2(h[15] - h[14], w) * 180 / Pi, 1e-9);
    RoundDevelopment empty;
    EXPECT_EQ(empty.edgeAngleAt(0, 0), 0.0);
}

} // namespace

// Where a wall meets a round main of radius R and where the tangent from its top touches it, against the
// closed forms of a line and a circle (angles from the +z side, 90 at the top): the upper crossing of the
// line through (h + z, H) leaning by tilt, and the touching point seen from (h + z, H). A line that passes
// the main by answers by its miss mode: the tangent angle, 0, or the marker no caller takes for an angle.
TEST(RoundDevelopment, MainCircleAnglesAgainstLinesAndTangents)
{
    struct Case {
        double R, h, H, z, tilt;
        bool misses;
    } cases[] = {{200, 100, 350, 0, 0, false},   {200, 100, 350, 50, 0, false}, {200, 100, 350, -80, 10, false},
                 {200, 100, 350, 60, -12, false}, {200, 100, 200, -250, 0, false}, {200, 150, 350, 100, 0, true},
                 {200, 100, 300, 150, 0, true},   {200, 100, 350, 50, 40, true},
                 {200, 100, 350, -400, 0, true}};
    const double degrees = 180 / Pi;
    for (const Case& c : cases) {
        const double qx = c.h + c.z, qy = c.H;
        const double tangent = NormaliseAngle(std::atan2(qy, qx) * degrees - std::acos(c.R / std::hypot(qx, qy)) * degrees);
        EXPECT_NEAR(NormaliseAngle(MainCircleTangentAngle(c.R, c.h, c.H, c.z)), tangent, 1e-9) << c.z;
        const double dx = -sind(c.tilt), dy = cosd(c.tilt);
        const double b = qx * dx + qy * dy, disc = b * b - (qx * qx + qy * qy - c.R * c.R);
        ASSERT_EQ(disc < 0, c.misses) << c.z << " " << c.tilt;
        if (!c.misses) {
            const double s = -b + std::sqrt(disc);
            const double meet = NormaliseAngle(std::atan2(qy + s * dy, qx + s * dx) * degrees);
            for (int mode : {0, 1, 2})
                EXPECT_NEAR(MainCircleMeetAngle(c.R, c.h, c.H, c.z, c.tilt, mode), meet, 1e-7) << c.z << " " << mode;
        } else {
            EXPECT_NEAR(MainCircleMeetAngle(c.R, c.h, c.H, c.z, c.tilt, 0), tangent, 1e-9) << c.z;
            EXPECT_EQ(MainCircleMeetAngle(c.R, c.h, c.H, c.z, c.tilt, 1), 0) << c.z;
            EXPECT_EQ(MainCircleMeetAngle(c.R, c.h, c.H, c.z, c.tilt, 2), MainCircleMiss) << c.z;
        }
    }
    EXPECT_EQ(TakeMathError(), 0) << "a miss on either side is no maths error";
}
