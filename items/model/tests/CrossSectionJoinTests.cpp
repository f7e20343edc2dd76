// Join and assembled outlines: the standard layout and kind of every member, the branch on a round main
// lying on the main's cylinder and pairing with its branch section, the computed ring's halves and the
// dividing angles of the four-arc outline.

#include "items/model/CrossSection.h"

#include "foundation/Trig.h"
#include "items/model/RoundDevelopment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

constexpr double Tol = 0.001;
constexpr double NotGiven = 2147483647.0;
const Point3D Origin(0, 0, 0);

// Distance of p from the line through c along x.
double FromXAxis(const Point3D& p, const Point3D& c)
{
    return std::hypot(p.y - c.y, p.z - c.z);
}

TEST(CrossSectionJoinTest, EveryMemberFollowsTheLayoutWithTheKindOfItsTable)
{
    struct Case {
        std::string name;
        std::function<CrossSection(int)> make;
        int kind;
    };
    const Point3D o(10, 20, 30);
    double length = 0, angle = 0;   // the vertical ring's outputs
    const Case cases[] = {
        {"rounded, W = H",
         [&](int n) { return CrossSection::constructJoinRounded(o, 600, 200, 200, 40, 90, 0, n, 0); },
         SectionJoinSecond},
        {"rounded, W > H",
         [&](int n) { return CrossSection::constructJoinRounded(o, 600, 300, 200, 40, 90, 0, n, 0); },
         SectionOvalLying},
        {"rounded, H > W",
         [&](int n) { return CrossSection::constructJoinRounded(o, 600, 200, 300, 40, 75, 20, n, 0); },
         SectionOvalStanding},
        {"square",
         [&](int n) { return CrossSection::constructJoinSquare(o, 600, 200, 90, 0, n, 0); },
         SectionJoinSecond},
        {"round",
         [&](int n) { return CrossSection::constructJoinRound(o, 600, 200, 90, 0, 0, 0, n); },
         SectionJoinSecond},
        {"round, second",
         [&](int n) { return CrossSection::constructJoinRoundSecond(o, 300, 100, 0, 90, 200, 90, n); },
         SectionJoinSecond},
        {"rounded angled, W = H",
         [&](int n) { return CrossSection::constructJoinRoundedAngled(o, 600, 200, 200, 40, 60, 50, 0, n, 0, 0, 90); },
         SectionJoinFirst},
        {"rounded angled, W > H",
         [&](int n) { return CrossSection::constructJoinRoundedAngled(o, 600, 300, 200, 40, 60, 50, 0, n, 0, 1, 90); },
         SectionOvalLying},
        {"round angled with flag",
         [&](int n) { return CrossSection::constructJoinRoundAngled(o, 600, 200, 60, 50, 0, 45, 0, n, 10, 1); },
         SectionJoinSecond},
        {"round angled without",
         [&](int n) { return CrossSection::constructJoinRoundAngled(o, 600, 200, 60, 50, 0, 45, 0, n, 10, 0); },
         SectionJoinFirst},
        {"rounded splayed",
         [&](int n) { return CrossSection::constructJoinRoundedSplayed(o, 600, 200, 200, 40, 60, 30, 0, n); },
         SectionJoinSplayed},
        {"ellipse",
         [&](int n) { return CrossSection::constructJoinEllipse(o, 600, 120, 100, 60, n, 20); },
         SectionRounded},
        {"computed ring",
         [&](int n) { return CrossSection::constructComputedRing(o, 600, 300, 200, 50, 10, 60, n, 0); },
         SectionOvalLying},
        {"computed vertical",
         [&](int n) {
             return CrossSection::constructComputedRingVertical(o, 600, 200, 200, 100, 10, 50, 60, 0, n, &length,
                                                                &angle);
         },
         SectionJoinSecond},
        {"on a cone",
         [&](int n) { return CrossSection::constructJoinOnCone(nullptr, 600, 200, 90, 0, 90, 100, 20, n); },
         SectionJoinSecond},
        {"four arcs",
         [&](int n) {
             return CrossSection::constructFourArcs(o, 200, 100, 90, 270, n, NotGiven, NotGiven, SectionSlice);
         },
         SectionSlice},
        {"two half rounds",
         [&](int n) { return CrossSection::constructTwoHalfRounds(o, o.plusX(100), 200, 150, 90, 270, n); },
         SectionJoinFirst},
    };
    for (const Case& c : cases)
        for (int n : {16, 24, 48}) {
            const CrossSection s = c.make(n);
            EXPECT_EQ(s.pointCount(), n + 9) << c.name << ", N " << n;
            EXPECT_EQ(s.segmentCount, n) << c.name;
            EXPECT_EQ(s.kind, c.kind) << c.name;
            EXPECT_TRUE(s.pointAt(0).isNear(s.pointAt(n + 8), 1e-9)) << c.name << ", N " << n;
            for (int i = 0; i < n + 9; ++i)
                EXPECT_TRUE(std::isfinite(s.pointAt(i).x + s.pointAt(i).y + s.pointAt(i).z)) << c.name << " " << i;
        }
}

TEST(CrossSectionJoinTest, ARoundBranchMeetsItsMainOnTheMainsCylinder)
{
    // A round branch 200 standing square on a main 400 whose axis runs along x through (0, -200, 0): the
    // join section carries every branch point down along -y.
    const double Dm = 400;
    for (int n : {16, 24, 48}) {
        const CrossSection join = CrossSection::constructJoinRounded(Origin, Dm, 200, 200, 100, 90, 0, n, 0);
        const CrossSection branch = CrossSection::constructRound(Point3D(-100, 0, 0), 200, 180, n);
        ASSERT_EQ(join.pointCount(), branch.pointCount());
        for (int i = 0; i < n + 9; ++i) {
            const Point3D p = join.pointAt(i), q = branch.pointAt(i);
            EXPECT_NEAR(FromXAxis(p, Point3D(0, -Dm / 2, 0)), Dm / 2, 1e-9 * Dm) << "N " << n << ", point " << i;
            // Lofted against its branch section, each pair lies on one generator of the branch.
            EXPECT_NEAR(p.x, q.x, 1e-9) << i;
            EXPECT_NEAR(p.z, q.z, 1e-9) << i;
            // The carried length is the main's depth at the point's lateral position.
            const double theta = arcsind(q.z, 100, false, 0.01);
            EXPECT_NEAR(q.y - p.y, SaddleDepth(Dm / 2, 100, 90, 0, theta), 1e-9 * Dm) << i;
        }
    }
}

TEST(CrossSectionJoinTest, ComputedRingsLieOnTheMainAndSplitTheirHalvesByTheFlat)
{
    const int n = 16, q = n / 4;
    const double Dm = 500, b = 10, h = 20;
    // P0, through which the main's axis runs along x: the origin less (r + b) along y and h up.
    const Point3D axis(0, -(Dm / 2 + b), -h);
    const CrossSection flat = CrossSection::constructComputedRing(Origin, Dm, 200, 100, 50, b, 70, n, h);
    for (int i = 0; i < n + 9; ++i) {
        if (i == 0 || i == q + 2 || i == 2 * q + 4 || i == 3 * q + 6 || i == n + 8)
            continue;   // the midpoints of the layout are chords, not on the main
        EXPECT_NEAR(FromXAxis(flat.pointAt(i), axis), Dm / 2, Tol) << i;
    }
    // H = 2a: both halves at h, so the two computations of the middle angle meet; with a flat they do not.
    EXPECT_TRUE(flat.pointAt(q + 1).isNear(flat.pointAt(q + 3), 1e-9));
    const CrossSection tall = CrossSection::constructComputedRing(Origin, Dm, 200, 180, 50, b, 70, n, h);
    EXPECT_GT(tall.pointAt(q + 1).distanceTo(tall.pointAt(q + 3)), 50);
}

TEST(CrossSectionJoinTest, FourArcsDivideAtTheMiddleUnlessBothAnglesAreGiven)
{
    const int n = 16, q = n / 4;
    const double rho = 100, w = 60;
    struct Case {
        double a, b, c, d;
        double divideAt;   // the angle of places q + 1 and q + 3
    };
    const Case cases[] = {
        {90, 270, NotGiven, NotGiven, 180},
        {270, 90, NotGiven, NotGiven, 0},
        {90, 270, 150, NotGiven, 180},    // one marker is taken for both
        {90, 270, NotGiven, 200, 180},
        {90, 270, 150, 150, 150},
    };
    for (const Case& c : cases) {
        const CrossSection s = CrossSection::constructFourArcs(Origin, 2 * rho, w, c.a, c.b, n, c.c, c.d, SectionSlice);
        ASSERT_EQ(s.pointCount(), n + 9);
        const Point3D divide(-w / 2, rho * sind(c.divideAt), rho * cosd(c.divideAt));
        EXPECT_TRUE(s.pointAt(q + 1).isNear(divide, Tol)) << c.a << " " << c.b << " " << c.c << " " << c.d;
        EXPECT_TRUE(s.pointAt(q + 3).isNear(divide, Tol)) << c.a << " " << c.b;
        // The start at angle a in the middle plane, the end of the sweep at angle b on the left arc.
        EXPECT_TRUE(s.pointAt(0).isNear(Point3D(0, rho * sind(c.a), rho * cosd(c.a)), Tol));
        EXPECT_TRUE(s.pointAt(2 * q + 3).isNear(Point3D(-w / 2, rho * sind(c.b), rho * cosd(c.b)), Tol));
        for (int i = 0; i < n + 9; ++i)
            EXPECT_NEAR(std::hypot(s.pointAt(i).y, s.pointAt(i).z), rho, Tol) << i;
    }
}

} // namespace
