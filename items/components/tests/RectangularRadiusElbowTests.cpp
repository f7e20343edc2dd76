// The radius elbow: the throat strip of an arc, a chord or two tangents, the heel's straights and split, the
// flat cheek's arcs and area, and a sloped cheek whose straight edges keep their 3D lengths.

#include "items/components/RectangularRadiusElbow.h"

#include "foundation/Trig.h"
#include "items/components/tests/ComponentTestKit.h"
#include "items/components/tests/OutlinePieceKit.h"
#include "items/model/Passer.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace itemtest {
namespace {

enum : int { ElbowArc, ElbowChord, ElbowTangents };

class RadiusElbowTest : public ComponentTest {
protected:
    struct Sizes {
        double w1 = 400, d1 = 300, w2 = 400, d2 = 300, angle = 90, throat = 150, b = 25, c = 40, d = 0, heel = -1;
        int form = ElbowArc;
    };
    // Ends 5 and 6 name no connector reference: no allowance comes off.
    std::unique_ptr<RectangularRadiusElbow> elbow(const Sizes& s)
    {
        Passer p;
        p.addInt1(5);
        p.addInt1(6);
        p.addInt2(1);
        return std::make_unique<RectangularRadiusElbow>(item.get(), s.w1, s.d1, s.w2, s.d2, s.angle, s.throat, s.b, s.c,
                                                        s.d, s.heel, s.form == ElbowChord, s.form == ElbowTangents, &p);
    }
    static double run(const Part& part)
    {
        Extent e;
        const_cast<Part&>(part).extents(e, MaskContour);
        return e.maxX() - e.minX();
    }
};

TEST_F(RadiusElbowTest, ThroatStripOfAnArcAChordOrTwoTangents)
{
    struct Case {
        int form;
        double angle, throat;
        double length;   // the throat's own part of the strip
        int lines;       // lines along one long edge
    } cases[] = {
        {ElbowArc, 90, 150, 150 * Pi / 2, 3},
        {ElbowChord, 90, 150, 2 * 150 * std::sin(Pi / 4), 3},
        // The throat size of a tangent throat is each tangent's length: the radius is 150 / tan 45.
        {ElbowTangents, 90, 150, 2 * 150, 4},
        {ElbowArc, 60, 200, 200 * Pi / 3, 3},
        {ElbowTangents, 60, 100, 2 * 100, 4},
    };
    for (const Case& c : cases) {
        Sizes s;
        s.form = c.form;
        s.angle = c.angle;
        s.throat = c.throat;
        auto e = elbow(s);
        if (c.form == ElbowTangents) {
            EXPECT_NEAR(2 * e->r * tand(c.angle / 2), c.length, 1e-9);
        }
        e->develop(1, 0);
        ASSERT_EQ(e->parts.count(), 4);
        const Part& strip = *e->parts.at(2);
        EXPECT_NEAR(run(strip), 25 + c.length + 40, 1e-9) << c.form << " " << c.angle;
        // Two long edges of collar, throat, collar; the tangents meet at a notch in the middle.
        EXPECT_EQ(CountPieces(OutlinePieces(strip), KindLine), 2 + 2 * c.lines) << c.form;
        DumpOutlines("elbow_throat", strip, (25 + c.length + 40) * 300);
    }
}

TEST_F(RadiusElbowTest, HeelStraightsExtensionsAndSplit)
{
    struct Case {
        const char* name;
        double w2, heel;
        double radius, h1, h2;
        int atHalf;
    } cases[] = {
        // Equal widths: the heel is concentric, no straight, the extensions are the collars.
        {"equal widths", 400, -1, 550, 0, 0, 0},
        // End 2 narrower: the heel takes the smaller width and a straight of the difference at end 2.
        {"narrower end 2", 200, -1, 350, 0, 200, 0},
        // A heel radius of 50: both straights grow by 300, the one at end 2 beyond half the heel's length.
        {"small heel", 200, 50, 50, 300, 500, 1},
    };
    for (const Case& c : cases) {
        Sizes s;
        s.w2 = c.w2;
        s.heel = c.heel;
        auto e = elbow(s);
        EXPECT_NEAR(e->heelRadius, c.radius, 1e-9) << c.name;
        EXPECT_NEAR(e->straight1, c.h1, 1e-9) << c.name;
        EXPECT_NEAR(e->straight2, c.h2, 1e-9) << c.name;
        EXPECT_NEAR(e->extension1, 25 + c.h1, 1e-9) << c.name;
        EXPECT_NEAR(e->extension2, 40 + c.h2, 1e-9) << c.name;
        EXPECT_EQ(e->splitAtHalf, c.atHalf) << c.name;
        const double arc = c.radius * Pi / 2, half = (arc + c.h1 + c.h2) / 2;
        EXPECT_NEAR(e->splitAngle, c.atHalf ? 45 : 90 * (half - c.h1) / arc, 1e-9) << c.name;
        e->develop(1, 0);
        EXPECT_NEAR(run(*e->parts.at(3)), 25 + c.h1 + arc + c.h2 + 40, 1e-9) << c.name;
    }
}

// A flat cheek of equal widths is a quarter annulus between collars: its arcs are the heel and the throat.
TEST_F(RadiusElbowTest, FlatCheekClosesWithTheHeelAndThroatRadii)
{
    for (int form : {int(ElbowArc), int(ElbowChord), int(ElbowTangents)}) {
        Sizes s;
        s.w1 = s.w2 = 300;
        s.form = form;
        auto e = elbow(s);
        e->develop(1, 0);
        for (int cheek = 0; cheek < 2; ++cheek) {
            const std::vector<OutlinePiece> pieces = OutlinePieces(*e->parts.at(cheek));
            std::vector<double> radii;
            for (const OutlinePiece& piece : pieces)
                if (piece.kind == KindArc)
                    radii.push_back(piece.radius);
            ASSERT_EQ(radii.size(), form == ElbowArc ? 2u : 1u) << form;
            std::sort(radii.begin(), radii.end(), [](double a, double b) { return a > b; });
            EXPECT_NEAR(radii[0], 450, 1e-9);
            if (form == ElbowArc) {
                EXPECT_NEAR(radii[1], 150, 1e-9);
            }
            // The outline closes: every piece starts where the one before it ended.
            for (size_t i = 0; i < pieces.size(); ++i)
                EXPECT_LT(pieces[i].end.distanceTo(pieces[(i + 1) % pieces.size()].start), 1e-9) << form << " " << i;
        }
        if (form == ElbowArc)
            DumpOutlines("elbow_flat_cheek", *e->parts.at(0), 25 * 300 + 40 * 300 + Pi / 4 * (450 * 450 - 150 * 150));
        else
            DumpOutlines("elbow_flat_cheek_straight_throat", *e->parts.at(0));
    }
}

// Sloped cheeks are laid flat from triangles of true lengths: every straight outline edge keeps the length of
// the 3D edge it stands for, on both faces and for unequal widths, a heel of its own and every throat form.
TEST_F(RadiusElbowTest, SlopedCheekKeepsTheLengthsOfItsEdges)
{
    for (int form : {int(ElbowArc), int(ElbowChord), int(ElbowTangents)}) {
        Sizes s;
        s.w1 = 400, s.w2 = 250, s.d1 = 400, s.d2 = 200, s.d = 120, s.heel = 300, s.form = form;
        auto e = elbow(s);
        e->develop(1, 0);
        for (int bottom = 0; bottom < 2; ++bottom) {
            const RectangularRadiusElbow::FaceOutline f = e->face(bottom);
            const auto& h = f.heel;
            const auto& t = f.throat;
            // End 1, the heel's collar and straight, its straight and collar at end 2, end 2,
            // the throat's collar at end 2, the throat's straights (tangents or a chord), its collar at end 1.
            std::vector<double> expected = {t[0].distanceTo(h[0]), h[0].distanceTo(h[1]), h[1].distanceTo(h[2]),
                                            h[4].distanceTo(h[5]), h[5].distanceTo(h[6]), h[6].distanceTo(t[4]),
                                            t[4].distanceTo(t[3])};
            if (form != ElbowArc) {
                expected.push_back(t[3].distanceTo(t[2]));
                expected.push_back(t[2].distanceTo(t[1]));
            }
            expected.push_back(t[1].distanceTo(t[0]));
            std::vector<double> drawn;
            for (const OutlinePiece& piece : OutlinePieces(*e->parts.at(bottom)))
                if (piece.kind == KindLine)
                    drawn.push_back(piece.length);
            ASSERT_EQ(drawn.size(), expected.size()) << form << " " << bottom;
            // The second cheek is mirrored, which turns its outline round.
            std::sort(drawn.begin(), drawn.end());
            std::sort(expected.begin(), expected.end());
            for (size_t i = 0; i < drawn.size(); ++i)
                EXPECT_NEAR(drawn[i], expected[i], 1e-6 * 400) << form << " face " << bottom << " edge " << i;
            DumpOutlines("elbow_sloped_cheek", *e->parts.at(bottom));
        }
    }
}

// The allowances of the ends come off the collars; what a collar cannot take reduces the radius.
TEST_F(RadiusElbowTest, AllowancesComeOffTheCollars)
{
    Passer p;
    p.addInt1(1);
    p.addInt1(2);
    RectangularRadiusElbow e(item.get(), 300, 300, 300, 300, 90, 150, 25, 40, 0, -1, 0, 0, &p);
    e.applyAllowances(0);
    // Connector 1 takes 12 off the end-1 collar; connector 2's 20 leave 20 of the end-2 collar.
    EXPECT_NEAR(e.collar1, 13, 1e-12);
    EXPECT_NEAR(e.collar2, 20, 1e-12);
    EXPECT_NEAR(e.extension1, 13, 1e-12);
    EXPECT_NEAR(e.extension2, 20, 1e-12);
    EXPECT_NEAR(e.r, 150, 1e-12);
    RectangularRadiusElbow back(item.get(), 300, 300, 300, 300, 90, 150, 25, 40, 0, -1, 0, 0, &p);
    back.applyAllowances(1);
    EXPECT_NEAR(back.collar1, 25, 1e-12);
    EXPECT_NEAR(back.collar2, 40, 1e-12);
}

} // namespace
} // namespace itemtest
