// Cross-sections: the standard layout of rectangles, rounds and ovals, the variant chooser, and the
// operations that address points by index (shift, blend, turn, rotate, respacing, ring expansion). The
// outlines are also written for a shapely check of area, closure and orientation (check_outlines.py).

#include "items/model/CrossSection.h"

#include "foundation/Trig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

// For coordinates checked against worked figures; points that should coincide go through
// SameSectionPoint, whose default of 1e-9 is much tighter.
constexpr double SectionTol = 0.001;

// Checks each axis by itself without stopping the test, so one run reports every wrong coordinate
// together with its point index.
void ExpectPoint(const CrossSection& s, int i, double x, double y, double z)
{
    const Point3D p = s.pointAt(i);
    EXPECT_NEAR(p.x, x, SectionTol) << "point " << i;
    EXPECT_NEAR(p.y, y, SectionTol) << "point " << i;
    EXPECT_NEAR(p.z, z, SectionTol) << "point " << i;
}

bool SameSectionPoint(const Point3D& a, const Point3D& b, double tol = 1e-9)
{
    return a.isNear(b, tol);
}

// Every index of a group holds one point, and neighbouring groups differ.
void ExpectGroups(const CrossSection& s, const std::vector<std::vector<int>>& groups)
{
    // Each index is compared with the first of its group, at 1e-6 so that the rounding of a
    // rotation does not count as a difference.
    for (const auto& group : groups)
        for (int i : group)
            EXPECT_TRUE(SameSectionPoint(s.pointAt(i), s.pointAt(group.front()), 1e-6)) << i << " vs " << group.front();
    // Only consecutive groups are compared, not the last with the first. Writing g + 1 < size()
    // keeps an empty list from wrapping the unsigned size.
    for (size_t g = 0; g + 1 < groups.size(); ++g)
        EXPECT_FALSE(SameSectionPoint(s.pointAt(groups[g].front()), s.pointAt(groups[g + 1].front()), 1e-6));
}

// One line per outline for check_outlines.py sections: the sizes, then the points as (along A, z) pairs.
void WriteOutline(std::ofstream& out, const std::string& name, const CrossSection& s)
{
    // The section stands upright along its angle, so projecting x and y on that direction flattens
    // it without loss: at 90 degrees an offset of (0, 200, z) becomes the pair (200, z).
    const double ca = cosd(s.angle), sa = sind(s.angle);
    out << name << ' ' << s.width << ' ' << s.height << ' ' << s.radiusAcross << ' ' << s.radiusUp << ' '
        << s.segmentCount << " :";
    // The precision stays set on the stream, so it also applies to the header sizes of the
    // outlines written after this one.
    out.precision(12);
    for (int i = 0; i < s.pointCount(); ++i) {
        // Taken relative to the origin, so outlines built at different places are all written
        // about (0, 0).
        const Point3D p = s.pointAt(i).minus(s.origin);
        out << ' ' << p.x * ca + p.y * sa << ' ' << p.z;
    }
    out << '\n';
}

const Point3D SectionOrigin(0, 0, 0);

// With N = 16 each corner has 16 / 4 + 1 = 5 points. Four corners, the four side midpoints and the
// closing point make 20 + 4 + 1 = 25, or N + 9. The midpoints sit at 0, 6, 12 and 18, with the
// corners between them.
TEST(CrossSectionTest, RoundedRectangleFollowsTheStandardLayout)
{
    const CrossSection s = CrossSection::construct(SectionOrigin, 400, 200, 50, 50, 0, 16, 0);
    ASSERT_EQ(s.pointCount(), 25);
    EXPECT_EQ(s.kind, SectionRounded);
    ExpectPoint(s, 0, 0, 0, 100);
    ExpectPoint(s, 1, 150, 0, 100);
    ExpectPoint(s, 5, 200, 0, 50);
    for (int i = 1; i <= 5; ++i)   // the corner arc about (150, 0, 50)
        EXPECT_NEAR(s.pointAt(i).distanceTo(Point3D(150, 0, 50)), 50, SectionTol) << i;
    ExpectPoint(s, 6, 200, 0, 0);
    ExpectPoint(s, 12, 0, 0, -100);
    ExpectPoint(s, 18, -200, 0, 0);
    EXPECT_TRUE(SameSectionPoint(s.pointAt(24), s.pointAt(0)));

    // With the last argument 1 the outline starts at the corner's tangent point, 200 - 50 = 150,
    // not in the middle of the top side. Points 0 and 12 then repeat 1 and 11, so the count and
    // the corner indices stay the same.
    const CrossSection c = CrossSection::construct(SectionOrigin, 400, 200, 50, 50, 0, 16, 1);
    ASSERT_EQ(c.pointCount(), 25);
    ExpectPoint(c, 0, 150, 0, 100);
    ExpectPoint(c, 1, 150, 0, 100);
    ExpectPoint(c, 11, 150, 0, -100);
    ExpectPoint(c, 12, 150, 0, -100);
    EXPECT_TRUE(SameSectionPoint(c.pointAt(24), c.pointAt(0)));

    // The direction turns the plane: at A = 90 the +A side lies along +y, about the origin given.
    const CrossSection t = CrossSection::construct(Point3D(10, 20, 30), 400, 200, 50, 50, 90, 16, 0);
    // Half the width of 400 is added to y: 20 + 200 = 220 here and 20 - 200 = -180 opposite, while
    // x and z keep the origin's values.
    ExpectPoint(t, 6, 10, 220, 30);
    ExpectPoint(t, 18, 10, -180, 30);
}

TEST(CrossSectionTest, RoundsRepeatTheirQuarterPointsThroughARoundRotation)
{
    CrossSection s = CrossSection::constructRound(Point3D(5, 6, 7), 100, 30, 8);
    ASSERT_EQ(s.pointCount(), 17);
    EXPECT_EQ(s.kind, SectionRound);
    // A round has no flats, so each midpoint falls on the arc ends beside it. The 17 indices of N
    // = 8 therefore hold eight distinct points, and the group at the start also takes in the
    // closing point 16.
    const std::vector<std::vector<int>> groups = {{15, 16, 0, 1}, {2}, {3, 4, 5}, {6}, {7, 8, 9},
                                                  {10}, {11, 12, 13}, {14}};
    ExpectGroups(s, groups);

    // Turned about every axis, with a quarter turn about y so that the start moves as well.
    const Point3D centre(1, 2, 3);
    s.rotate(centre, 30, 90, 20, 1);
    ASSERT_EQ(s.pointCount(), 17);
    ExpectGroups(s, groups);
    // The stored origin has to turn with the points; this copy is turned separately by the same
    // centre and angles to give the expected place.
    Point3D origin(5, 6, 7);
    origin.rotateAbout(centre, 30, 90, 20);
    EXPECT_TRUE(SameSectionPoint(s.origin, origin, 1e-9));
    for (int i = 0; i < 17; ++i)
        EXPECT_NEAR(s.pointAt(i).distanceTo(origin), 50, SectionTol) << i;
    // The eight distinct points stay 45 degrees apart in order.
    for (int g = 0; g + 1 < int(groups.size()); ++g)
        EXPECT_NEAR(s.pointAt(groups[size_t(g)].back()).distanceTo(s.pointAt(groups[size_t(g + 1)].front())),
                    100 * sind(22.5), SectionTol);
}

// Here N + 9 does not hold: two segments over four corners leave no step per corner, so each
// corner is one point, and 4 corners + 4 midpoints + 1 closing point make 9.
TEST(CrossSectionTest, TwoSegmentsGiveNinePoints)
{
    const CrossSection s = CrossSection::construct(SectionOrigin, 400, 200, 50, 50, 0, 2, 0);
    EXPECT_EQ(s.pointCount(), 9);
    EXPECT_TRUE(SameSectionPoint(s.pointAt(8), s.pointAt(0)));
}

TEST(CrossSectionTest, TheSimplestVariantIsChosenForTheSizes)
{
    struct Case {
        double w, h, r;
        int kind;
        double width, height, radius;
    };
    // A radius of -1 asks for half the smaller side, so 300 x 100 gets 50 and becomes an oval. A
    // radius of 0 is taken literally and gives a rectangle.
    const Case cases[] = {
        {200, 200, -1, SectionRound, 200, 200, 100},
        {300, 100, -1, SectionOvalLying, 300, 100, 50},
        {100, 300, -1, SectionOvalStanding, 100, 300, 50},
        {300, 100, 0, SectionRectangle, 300, 100, 0},
        {300, 200, 20, SectionRounded, 300, 200, 20},
    };
    for (const Case& c : cases) {
        const CrossSection s = MakeRoundedCrossSection(SectionOrigin, c.w, c.h, c.r, 0, 16, 0);
        EXPECT_EQ(s.kind, c.kind) << c.w << " x " << c.h << " r " << c.r;
        EXPECT_EQ(s.width, c.width);
        EXPECT_EQ(s.height, c.height);
        EXPECT_EQ(s.radiusAcross, c.radius);
        EXPECT_EQ(s.pointCount(), 25);
    }
    // cornerStart reaches the lying oval only.
    EXPECT_EQ(MakeRoundedCrossSection(SectionOrigin, 300, 100, -1, 0, 16, 1).cornerStart, 1);
    EXPECT_EQ(MakeRoundedCrossSection(SectionOrigin, 300, 200, 20, 0, 16, 1).cornerStart, 0);

    struct FlatCase {
        double flatW, flatH;
        int kind;
    };
    // With both flats given the lying oval is chosen, so the flat width decides before the flat
    // height.
    const FlatCase flats[] = {{0, 0, SectionRound}, {0, 80, SectionOvalStanding}, {80, 0, SectionOvalLying},
                              {80, 80, SectionOvalLying}};
    for (const FlatCase& f : flats) {
        const CrossSection s = CrossSection::constructOvalByFlats(SectionOrigin, 50, 50, 0, 16, f.flatW, f.flatH);
        EXPECT_EQ(s.kind, f.kind) << f.flatW << ", " << f.flatH;
        // Two radii of 50 plus the flat: a flat of 80 makes 180, and no flat leaves the round's
        // 100.
        EXPECT_EQ(s.width, 100 + f.flatW);
        EXPECT_EQ(s.height, 100 + f.flatH);
    }
}

TEST(CrossSectionTest, ShiftingTheStartKeepsTheOutlineClosed)
{
    const CrossSection original = CrossSection::construct(SectionOrigin, 400, 200, 50, 50, 0, 16, 0);
    struct Case {
        int n;
        int newStart;   // the index of the original that becomes point 0
    };
    // The closing point is a copy, so the shift counts modulo 24 and not 25: -1 starts at 23 and
    // -4 at 20.
    const Case cases[] = {{0, 0}, {-1, 23}, {6, 6}, {-4, 20}};
    for (const Case& c : cases) {
        CrossSection s = original.clone();
        s.shiftStart(c.n);
        ASSERT_EQ(s.pointCount(), 25) << c.n;
        // Stops short of index 24, which must be a fresh copy of the new start and is checked on
        // its own below.
        for (int i = 0; i < 24; ++i)
            EXPECT_TRUE(SameSectionPoint(s.pointAt(i), original.pointAt((c.newStart + i) % 24))) << c.n << ": " << i;
        EXPECT_TRUE(SameSectionPoint(s.pointAt(24), s.pointAt(0)));
    }
}

TEST(CrossSectionTest, BlendsJoinTwoHalvesOfEqualCounts)
{
    const CrossSection round = CrossSection::constructRound(SectionOrigin, 200, 0, 16);
    const CrossSection oval = CrossSection::constructOval(SectionOrigin, 400, 200, 0, 16, 0);
    const CrossSection other = CrossSection::constructRound(SectionOrigin, 200, 0, 24);

    // 16 and 24 segments give 25 and 33 points, which cannot be paired by index, so the result is
    // an empty section that callers have to test for.
    const CrossSection none = round.blend(other);
    EXPECT_EQ(none.pointCount(), 0);
    EXPECT_EQ(none.segmentCount, 0);

    // Both outlines are 200 high and pass through (0, 0, 100) at index 0 and (0, 0, -100) at index
    // 12. That is why the halves meet and the oval's closing point also closes the round's half.
    const CrossSection mixed = round.blend(oval);
    ASSERT_EQ(mixed.pointCount(), 25);
    EXPECT_EQ(mixed.kind, SectionRounded);
    EXPECT_EQ(mixed.flatWidth, 1);
    EXPECT_EQ(mixed.flatHeight, 0);
    for (int i = 0; i <= 12; ++i)
        EXPECT_TRUE(SameSectionPoint(mixed.pointAt(i), round.pointAt(i))) << i;
    for (int i = 13; i <= 24; ++i)
        EXPECT_TRUE(SameSectionPoint(mixed.pointAt(i), oval.pointAt(i))) << i;

    // Two sections of the same kind keep that kind; the mixed pair above became SectionRounded.
    EXPECT_EQ(round.blend(round.clone()).kind, SectionRound);
}

TEST(CrossSectionTest, TurningHalfRebuildsAtTheStoredOrigin)
{
    CrossSection s = CrossSection::construct(Point3D(10, 0, 0), 400, 200, 50, 50, 270, 16, 0);
    // 270 + 180 = 450 is brought back below 360, giving 90.
    s.turnHalf();
    EXPECT_EQ(s.angle, 90);
    ASSERT_EQ(s.pointCount(), 25);
    ExpectPoint(s, 6, 10, 200, 0);

    // Translating moves the points but leaves the stored origin behind, so the two disagree from
    // here on.
    s.translate(0, 0, 500);
    ExpectPoint(s, 6, 10, 200, 500);
    EXPECT_TRUE(SameSectionPoint(s.origin, Point3D(10, 0, 0)));
    // The rebuild starts from that origin, so the lift of 500 is lost and z is 0 again. Code that
    // needs both has to turn first and translate afterwards.
    s.turnHalf();
    EXPECT_EQ(s.angle, 270);
    ExpectPoint(s, 6, 10, -200, 0);
}

TEST(CrossSectionTest, RespacingSplitsBothFlatsIntoEqualSteps)
{
    // The radius is 100, so each flat is 400 - 2 * 100 = 200 long. Eight steps of 25 need nine
    // points where there were three, and 25 + 2 * 6 = 37.
    CrossSection s = CrossSection::constructOval(SectionOrigin, 400, 200, 0, 16, 0);
    s.respaceFlats(0);
    ASSERT_EQ(s.pointCount(), 37);
    // The segment count is unchanged, so after respacing the number of points can no longer be
    // worked out as N + 9.
    EXPECT_EQ(s.segmentCount, 16);
    EXPECT_TRUE(SameSectionPoint(s.pointAt(36), s.pointAt(0)));
    // Each flat: nine points 25 apart at the same height, running +x on top and -x below.
    auto flatRun = [&s](double z) {
        std::vector<double> xs;
        // Leaves out the closing point 36, which would otherwise count the middle of the top flat
        // twice.
        for (int i = 0; i < 36; ++i)
            if (std::fabs(s.pointAt(i).z - z) < SectionTol)
                xs.push_back(s.pointAt(i).x);
        return xs;
    };
    std::vector<double> top = flatRun(100), bottom = flatRun(-100);
    ASSERT_EQ(top.size(), 9u);
    ASSERT_EQ(bottom.size(), 9u);
    // The outline starts in the middle of the top flat, so that run is collected in two pieces,
    // and the bottom one runs backwards. Sorting lets both be compared with the same rising
    // values.
    std::sort(top.begin(), top.end());
    std::sort(bottom.begin(), bottom.end());
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_NEAR(top[i], -100 + 25.0 * double(i), SectionTol);
        EXPECT_NEAR(bottom[i], -100 + 25.0 * double(i), SectionTol);
    }
    ExpectPoint(s, 0, 0, 0, 100);   // the start at the middle of the top flat
}

TEST(CrossSectionTest, ClonesAndRingsRebuildTheSamePoints)
{
    CrossSection s = CrossSection::construct(Point3D(1, 2, 3), 300, 200, 40, 30, 33, 24, 1);
    // Set after construction, so the clone has to carry the kind over and cannot get it by
    // choosing again from the sizes.
    s.kind = SectionSlice;
    const CrossSection c = s.clone();
    EXPECT_EQ(c.kind, SectionSlice);
    ASSERT_EQ(c.pointCount(), s.pointCount());
    for (int i = 0; i < s.pointCount(); ++i)
        EXPECT_TRUE(SameSectionPoint(c.pointAt(i), s.pointAt(i))) << i;

    // A closed plain ring expands into the layout of the round of the same size.
    const CrossSection ring = CrossSection::constructTiltedRound(Point3D(1, 2, 3), 100, 0, 360, 16, 0, 40, 0, 0);
    EXPECT_EQ(ring.pointCount(), 17);
    CrossSection expanded(16);
    // The plain ring has N + 1 = 17 points; the layout needs 8 more, the repeats at the quarter
    // points.
    expanded.setFromRing(ring);
    const CrossSection round = CrossSection::constructRound(Point3D(1, 2, 3), 100, 40, 16);
    ASSERT_EQ(expanded.pointCount(), 25);
    EXPECT_EQ(expanded.radiusAcross, 50);
    for (int i = 0; i < 25; ++i)
        EXPECT_TRUE(SameSectionPoint(expanded.pointAt(i), round.pointAt(i), 1e-9)) << i;

    // Repeats of the plain rings: middle and ends, and the closing clone.
    EXPECT_EQ(CrossSection::constructTiltedRound(SectionOrigin, 100, 0, 180, 8, 2, 0, 1, 1).pointCount(), 9 + 2 + 2 + 1);
    EXPECT_EQ(CrossSection::constructTiltedEllipse(SectionOrigin, 80, 50, 0, 0, 8, 1, 0, 1).pointCount(), 9 + 1 + 1);
}

TEST(CrossSectionTest, ObliqueArcsAndLinesGoInWhereAsked)
{
    // A square cut (theta 90) through a round of 100 between offsets -20 and 20: the arc's points lie on
    // the round's circle about the centre, in the plane along +y.
    const Point3D centre(0, 0, 0);
    CrossSection s = CrossSection::constructRound(centre, 100, 0, 16);
    s.fitObliqueArc(100, 40, 0, 90, centre, 1);
    // One point gives way to seven, 25 - 1 + 7 = 31, and the new ones take indices 12 to 18.
    // Offsets of 20 on radius 50 put the arc's ends sqrt(2500 - 400), about 45.83, above or below
    // the centre.
    ASSERT_EQ(s.pointCount(), 25 - 1 + 7);
    for (int k = 12; k < 19; ++k) {
        EXPECT_NEAR(s.pointAt(k).distanceTo(centre), 50, SectionTol) << k;
        EXPECT_NEAR(s.pointAt(k).x, 0, SectionTol) << k;
    }
    // With 0 the arc goes in at the start, where the first point and its closing copy both give
    // way. The seven new points and a new closing point make 31 - 2 + 7 + 1 = 37.
    s.fitObliqueArc(100, 40, 0, 90, centre, 0);
    EXPECT_EQ(s.pointCount(), 31 - 2 + 7 + 1);
    EXPECT_TRUE(SameSectionPoint(s.pointAt(s.pointCount() - 1), s.pointAt(0)));

    CrossSection line(4);
    // Four steps of 10 give five points, and the last argument doubles each end, hence seven.
    line.appendLine(Point3D(0, 0, 0), Point3D(40, 0, 0), 4, 1);
    ASSERT_EQ(line.pointCount(), 7);
    const double xs[] = {0, 0, 10, 20, 30, 40, 40};
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(line.pointAt(i).x, xs[i], SectionTol) << i;
}

TEST(CrossSectionTest, PointListsRotateByCountFromEitherEnd)
{
    struct Case {
        int n;
        std::vector<int> order;
    };
    // A positive count beyond the length wraps, 6 acting as 2 on four points. A negative one does
    // not: -5 leaves the order as it is, where -1 moves the last point to the front.
    const Case cases[] = {{0, {0, 1, 2, 3}}, {1, {1, 2, 3, 0}}, {-1, {3, 0, 1, 2}}, {-5, {0, 1, 2, 3}},
                          {6, {2, 3, 0, 1}}};
    for (const Case& c : cases) {
        DynPtrArray<Point3D> list;
        for (int i = 0; i < 4; ++i)
            list.insertAt(new Point3D(i, 0, 0));
        RotatePointList(list, c.n);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(list.at(i)->x, c.order[size_t(i)]) << c.n;
        // The points were made with new for this case alone, so they are freed before the list
        // goes out of scope.
        list.deleteAllObjects();
    }
}

TEST(CrossSectionTest, OutlinesForTheShapelyCheck)
{
    // An ofstream creates the file but not its folder, so items/model must already exist under
    // BINARY_DIR; the assertion below stops the test if it does not.
    std::ofstream out(std::string(BINARY_DIR) + "/items/model/cross_sections.txt");
    ASSERT_TRUE(out);
    // 4 is the smallest count that gives each corner a step of its own, 13 points in all.
    for (int n : {4, 16, 24, 48}) {
        WriteOutline(out, "rounded", CrossSection::construct(Point3D(3, 4, 5), 400, 200, 50, 30, 20, n, 0));
        WriteOutline(out, "cornerStart", CrossSection::construct(SectionOrigin, 400, 200, 50, 50, 200, n, 1));
        WriteOutline(out, "round", CrossSection::constructRound(SectionOrigin, 100, 0, n));
        WriteOutline(out, "standing", CrossSection::constructOvalTurned(SectionOrigin, 300, 100, 90, n));
        WriteOutline(out, "rectangle", CrossSection::constructRectangle(SectionOrigin, 300, 100, 45, n));
    }
    // A stream's error state stays set once a write fails, so a single check after the loop is
    // enough.
    EXPECT_TRUE(out.good());
}

} // namespace
