// The radius offset: the S of each wall from computed, given or equal radii against the offset and the run,
// the second arc shortened to fit, small sweeps folded into the straight, the overlap flag, the straight
// wall's plain bends, and cheeks whose straight edges keep their 3D lengths.

#include "items/components/RectangularRadiusOffset.h"

#include "foundation/Trig.h"
#include "geometry/PartBend.h"
#include "items/components/tests/ComponentTestKit.h"
#include "items/components/tests/OutlinePieceKit.h"
#include "items/model/Passer.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace itemtest {
namespace {

class RadiusOffsetTest : public ComponentTest {
protected:
    struct Sizes {
        double w1 = 400, d1 = 300, w2 = 400, d2 = 300, length = 1000, c1 = 100, c2 = 100, e = 200, f = 0;
        double radiusA = -1, radiusB = -1;
        int equal = 0;
    };
    // Ends 5 and 6 name no connector reference: no allowance comes off.
    std::unique_ptr<RectangularRadiusOffset> offset(const Sizes& s)
    {
        Passer p;
        p.addInt1(5);
        p.addInt1(6);
        p.addInt2(1);
        return std::make_unique<RectangularRadiusOffset>(item.get(), s.w1, s.d1, s.w2, s.d2, s.length, s.c1, s.c2, s.e,
                                                         s.f, s.radiusA, s.radiusB, &p, s.equal);
    }
    // Each wall's S reaches its offset at the run's end, the collar's line again.
    static void expectWallsReachTheirOffsets(RectangularRadiusOffset& o, double tolerance, const char* name)
    {
        for (int b = 0; b < 2; ++b) {
            const std::vector<Point3D> side = o.wallSide(b, 0);
            const double y0 = b ? -o.w1 / 2 : o.w1 / 2;
            EXPECT_NEAR(side[6].x, o.collar1 + o.run, tolerance) << name << " wall " << b;
            EXPECT_NEAR(side[6].y, y0 - o.walls[b].offset, tolerance) << name << " wall " << b;
        }
    }
};

// Without a given radius the two arcs of a wall (r and r + the width) meet: the offset is (1 - cos t)(r + r2)
// and the run sin t (r + r2), within 0.0004 unit scales.
TEST_F(RadiusOffsetTest, ComputedRadiiMeetTheOffsetAndTheRun)
{
    struct Case {
        const char* name;
        double w1, w2, e;
    } cases[] = {{"equal widths", 400, 400, 200}, {"wider end 2", 400, 500, 150}, {"towards +y", 400, 300, -250}};
    for (const Case& c : cases) {
        Sizes s;
        s.w1 = c.w1, s.w2 = c.w2, s.e = c.e;
        auto o = offset(s);
        EXPECT_EQ(o->overlap, 0) << c.name;
        for (const auto& wall : o->walls) {
            const double sum = wall.radius1 + wall.radius2;
            EXPECT_NEAR((1 - cosd(wall.sweep)) * sum, std::fabs(wall.offset), 0.0004 * 25) << c.name;
            EXPECT_NEAR(sind(wall.sweep) * sum, 800, 0.0004 * 25) << c.name;
            EXPECT_EQ(wall.straight, 0) << c.name;
        }
        expectWallsReachTheirOffsets(*o, 0.0004 * 25, c.name);
    }
    // The defaults' radii: 650 inside each bend, 1050 outside, the sweep whose sine is 800 / 1700.
    auto o = offset(Sizes());
    EXPECT_NEAR(o->walls[0].radius1, 1050, 1e-9);
    EXPECT_NEAR(o->walls[0].radius2, 650, 1e-9);
    EXPECT_NEAR(o->walls[1].radius1, 650, 1e-9);
    EXPECT_NEAR(o->walls[0].sweep, std::asin(800.0 / 1700) * RadiansToDegrees, 1e-9);
}

TEST_F(RadiusOffsetTest, GivenAndEqualRadiiWithAStraightBetween)
{
    struct Case {
        const char* name;
        double radius;
        int equal;
        double firstRadius;   // of wall A's first arc: the outer one of the first bend, radius + W1
    } cases[] = {
        {"given", 100, 0, 500},
        {"equal", 300, 1, 300},
        // r + r2 = 2100 is more than the distance between the centres: the other arc becomes R - r = 100.
        {"too large", 700, 0, 100},
    };
    for (const Case& c : cases) {
        Sizes s;
        s.radiusA = s.radiusB = c.radius;
        s.equal = c.equal;
        auto o = offset(s);
        EXPECT_EQ(o->overlap, 0) << c.name;
        EXPECT_NEAR(o->walls[0].radius1, c.firstRadius, 1e-9) << c.name;
        EXPECT_NEAR(o->walls[0].radius2, c.radius, 1e-9) << c.name;
        EXPECT_GT(o->walls[0].sweep, 0) << c.name;
        expectWallsReachTheirOffsets(*o, 1e-9, c.name);
    }
}

// A sweep under 0.1 degrees is folded into the straight; no offset at all leaves the wall straight, with
// plain bends of no radius on its strip.
TEST_F(RadiusOffsetTest, SmallSweepsFoldAndAStraightWallHasPlainBends)
{
    Sizes tiny;
    tiny.e = 0.001;
    tiny.radiusA = tiny.radiusB = 50;
    auto o = offset(tiny);
    EXPECT_EQ(o->walls[0].sweep, 0);
    EXPECT_GT(o->walls[0].straight, 799.99);

    Sizes straight;
    straight.e = 0;
    auto flat = offset(straight);
    for (const auto& wall : flat->walls) {
        EXPECT_EQ(wall.sweep, 0);
        EXPECT_EQ(wall.straight, 800);
        EXPECT_EQ(wall.radius1 + wall.radius2, 0);
    }
    flat->develop();
    ASSERT_EQ(flat->parts.count(), 4);
    for (int strip : {2, 3}) {
        const PartBendList* bends = flat->parts.at(strip)->bends;
        ASSERT_TRUE(bends);
        for (const PartBend* bend : bends->bends)
            EXPECT_NE(bend->kind, 2) << "a roll bend on a straight wall";
        EXPECT_NEAR(OutlinePieces(*flat->parts.at(strip)).front().length, 300, 1e-9);
    }
    // Both cheeks are the plain rectangle 1000 x 400.
    DumpOutlines("offset_straight_cheek", *flat->parts.at(0), 1000 * 400);
}

// Arcs that cannot be built set the overlap flag; the offset owner then refuses the fitting.
TEST_F(RadiusOffsetTest, OverlappingArcs)
{
    struct Case {
        const char* name;
        Sizes sizes;
        int overlap;
    };
    Sizes large;   // computed radii: an offset past what a quarter turn reaches
    large.e = 1500;
    Sizes tight;   // equal radii too large for the run
    tight.radiusA = tight.radiusB = 900;
    tight.equal = 1;
    // End 2 narrow and wall B's second arc large: each wall's S fits, but wall B's arc crosses wall A.
    Sizes crossing;
    crossing.w1 = 300;
    crossing.w2 = 50;
    crossing.e = -300;
    crossing.radiusA = 50;
    crossing.radiusB = 800;
    Sizes fine;
    const Case cases[] = {{"offset too large", large, 1}, {"equal radii too large", tight, 1},
                          {"walls crossing", crossing, 1}, {"defaults", fine, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(offset(c.sizes)->overlap, c.overlap) << c.name;
}

// A sloped cheek is laid flat from triangles of true lengths: its collars, straights and end edges keep their
// 3D lengths; a flat one its plan.
TEST_F(RadiusOffsetTest, CheeksKeepTheLengthsOfTheirEdges)
{
    for (double f : {0.0, 80.0}) {
        Sizes s;
        s.d2 = 200;
        s.f = f;
        s.radiusA = s.radiusB = 150;
        auto o = offset(s);
        o->develop();
        ASSERT_EQ(o->parts.count(), 4);
        for (int bottom = 0; bottom < 2; ++bottom) {
            const std::vector<Point3D> a = o->wallSide(0, bottom), b = o->wallSide(1, bottom);
            std::vector<double> expected = {b[0].distanceTo(a[0]), a[0].distanceTo(a[1]), a[3].distanceTo(a[4]),
                                            a[6].distanceTo(a[7]), a[7].distanceTo(b[7]), b[7].distanceTo(b[6]),
                                            b[4].distanceTo(b[3]), b[1].distanceTo(b[0])};
            std::vector<double> drawn;
            for (const OutlinePiece& piece : OutlinePieces(*o->parts.at(bottom)))
                if (piece.kind == KindLine)
                    drawn.push_back(piece.length);
            ASSERT_EQ(drawn.size(), expected.size()) << f;
            std::sort(drawn.begin(), drawn.end());
            std::sort(expected.begin(), expected.end());
            for (size_t i = 0; i < drawn.size(); ++i)
                EXPECT_NEAR(drawn[i], expected[i], 1e-6 * 1000) << "f " << f << " face " << bottom << " edge " << i;
            DumpOutlines("offset_cheek", *o->parts.at(bottom));
        }
    }
}

} // namespace
} // namespace itemtest
