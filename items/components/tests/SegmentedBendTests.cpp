// The gored bend: a middle gore's throat and heel edges against 2 r tan h and 2 (r + D) tan h, its flat
// area, two segments meeting at one mitre (the steps that divided by n - 2), a count below two that
// develops nothing, strips as long as their segments' edges, the reducing oval's sizes stepped segment by
// segment, mark mode 3 without corner marks, the oval's flat sides, and a closed ring of 360 degrees
// whose faces meet edge to edge in both loft styles.

#include "items/components/SegmentedBend.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/PathElement.h"
#include "items/components/tests/ComponentTestKit.h"
#include "items/model/CrossSection.h"
#include "items/model/Def3DFace.h"
#include "items/model/Passer.h"
#include "items/components/RectanglePanel.h"
#include "items/components/StraightBranchTap.h"
#include "items/model/Pattern3d.h"

#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

namespace itemtest {
namespace {

// Opens the mitre planes to the test.
class OpenBend : public RoundSegmentedBend {
public:
    using RoundSegmentedBend::RoundSegmentedBend;
    using SegmentedBend::mitreSection;
};

double BendPointGap(const CrossSection& a, const CrossSection& b, int i)
{
    const Point3D *p = a.points.at(i), *q = b.points.at(i);
    return std::hypot(p->x - q->x, p->y - q->y, p->z - q->z);
}

int BendElementsOfKind(Item& bend, int kind)
{
    int count = 0;
    for (Part* part : bend.parts)
        for (Island* island : part->islands)
            for (int p = 0; island && p < island->pathCount(); ++p)
                for (int e = 0; e < island->path(p)->count(); ++e)
                    count += island->path(p)->element(e)->kind == kind;
    return count;
}

// Twice the area of the face's two triangles, summed.
double BendFaceArea(const Def3DFace& face)
{
    auto cross = [](const Point3D& o, const Point3D& p, const Point3D& q) {
        const double ux = p.x - o.x, uy = p.y - o.y, uz = p.z - o.z;
        const double vx = q.x - o.x, vy = q.y - o.y, vz = q.z - o.z;
        return std::hypot(uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx);
    };
    const Point3D* c = face.corners;
    return cross(c[0], c[1], c[2]) + cross(c[0], c[2], c[3]);
}

using BendTest = ComponentTest;

TEST_F(BendTest, MiddleGoreEdgesAndArea)
{
    OpenBend bend(item.get(), 300, 300, 150, 90, 0, 0, 0, 5);
    EXPECT_DOUBLE_EQ(bend.halfMitre, 11.25);
    const int N = 48, c = N + 8;
    const CrossSection A = bend.mitreSection(1, 180 - 11.25, N, 0);
    const CrossSection B = bend.mitreSection(2, 180 - 3 * 11.25, N, 0);
    // The quarter points lie on the throat and the heel, in the bend's plane.
    const double g1 = BendPointGap(A, B, c / 4), g2 = BendPointGap(A, B, 3 * c / 4);
    EXPECT_NEAR(std::min(g1, g2), 59.674, 5e-4);
    EXPECT_NEAR(std::max(g1, g2), 179.021, 5e-4);
    // Across the bend (the top and the bottom) every gore is as long as its centre line.
    EXPECT_NEAR(BendPointGap(A, B, 0), 2 * 300 * tand(11.25), 1e-9);

    Passer passer;
    bend.develop(&passer, 1, 1, 90, 2, 3, 3);
    ASSERT_EQ(bend.parts.count(), 1);
    // The gore's area is its girth by its centre line's length (the polygon's girth of 48 chords).
    const double girth = 48 * 300 * sind(360.0 / 96);
    const double area = girth * 2 * 300 * tand(11.25);
    EXPECT_NEAR(bend.parts.at(0)->area(), area, area * 1e-3);
    DumpOutlines("bend_middle_gore", *bend.parts.at(0));
}

// An opening cut into a whole segment lands on that segment's piece only, inside it and of its own size.
TEST_F(BendTest, OpeningIsCutIntoItsSegment)
{
    OpenBend bend(item.get(), 300, 300, 150, 90, 0, 0, 0, 5);
    RectanglePanel panel(item.get(), 60, 60, 1);
    std::unique_ptr<Island> opening(panel.drawPart());
    ASSERT_NE(opening, nullptr);
    bend.cutOpening(opening.get(), 3, 0);
    Passer passer;
    bend.develop(&passer, 1, 1, 90, 2, 2, 4);
    ASSERT_EQ(bend.parts.count(), 3);
    for (int p = 0; p < 3; ++p) {
        std::vector<Island*> holes, outlines;
        for (Island* island : bend.parts.at(p)->islands)
            (island->kind == IslandInner ? holes : outlines).push_back(island);
        ASSERT_EQ(holes.size(), p == 1 ? 1u : 0u) << p;
        if (holes.empty())
            continue;
        Extent hole, outline;
        holes[0]->extents(hole, MaskContour);
        outlines.at(0)->extents(outline, MaskContour);
        EXPECT_GT(hole.minX(), outline.minX());
        EXPECT_LT(hole.maxX(), outline.maxX());
        EXPECT_GT(hole.minY(), outline.minY());
        EXPECT_LT(hole.maxY(), outline.maxY());
        EXPECT_NEAR(hole.maxX() - hole.minX(), 60, 1e-6);
    }
}

TEST_F(BendTest, SegmentCountsAtTheirLimits)
{
    // Two segments: no middle segment, nothing stepped, the two end segments meet at one mitre.
    RoundSegmentedBend two(item.get(), 300, 200, 150, 90, 50, 50, 30, 2);
    EXPECT_EQ(two.widthStep, 0);
    EXPECT_EQ(two.riseStep, 0);
    Passer passer;
    two.develop(&passer, 1, 1, 0, 2);
    EXPECT_EQ(two.parts.count(), 2);
    for (Part* part : two.parts)
        EXPECT_TRUE(std::isfinite(part->area()) && part->area() > 0);
    // One segment (the owner refuses it) and none develop nothing.
    for (int n : {1, 0}) {
        RoundSegmentedBend bend(item.get(), 300, 300, 150, 90, 0, 0, 0, n);
        bend.develop(&passer, 1, 1, 0, 2);
        EXPECT_EQ(bend.parts.count(), 0) << n;
    }
}

TEST_F(BendTest, StripsAreAsLongAsTheirSegmentsEdges)
{
    for (int n : {5, 4}) {
        RoundSegmentedBend bend(item.get(), 300, 300, 150, 90, 50, 40, 0, n);
        Passer passer;
        bend.develop(&passer, 4, 0, 0, 2);
        ASSERT_EQ(bend.parts.count(), 4) << n;
        const double t = tand(bend.halfMitre);
        for (int i = 0; i < 4; ++i) {
            const Island* outline = OutlineIsland(*bend.parts.at(i));
            ASSERT_TRUE(outline);
            // The first path is the strip's first side, at the piece's first outline point.
            const int p0 = bend.splitIndexes[size_t(i)];
            double sum = 0;
            for (int k = 1; k <= n; ++k)
                sum += bend.stripSegmentLength(k, p0);
            EXPECT_NEAR(outline->path(0)->element(0)->length(), sum, 1e-9);
            // With an odd count the gores turned end for end make every strip as long as the centre line.
            if (n % 2) {
                EXPECT_NEAR(sum, 2 * (n - 1) * t * 300 + 90, 1e-9);
            }
            DumpOutlines(("bend_strip_" + std::to_string(n) + "_" + std::to_string(i)).c_str(), *bend.parts.at(i));
        }
    }
}

// A bend of 300 standing on a main of 600 as the branch of a tap 100 long: each strip grows by the tap's
// length and the saddle's depth under it, so the strips together by pi d L and the area between the
// saddle and its foot line, integrated here over the branch's girth; its inlet edge dips as deep as the
// main's curve, R - sqrt(R^2 - r^2), at the branch's sides. Segment by segment the first segment reaches
// down to the saddle the same way.
TEST_F(BendTest, LinkedTapCarriesTheInletDownToTheSaddle)
{
    const double d = 300, D = 600, L = 100, R = D / 2, r = d / 2;
    auto tap = RoundStraightBranchTap(item.get(), D, d, L, 90, 0, 0, 90, 0, 0, 0);
    double saddleArea = 0;
    const int steps = 20000;
    for (int i = 0; i < steps; ++i) {
        const double theta = (i + 0.5) * 2 * Pi / steps;
        saddleArea += (R - std::sqrt(R * R - r * r * std::sin(theta) * std::sin(theta))) * r * 2 * Pi / steps;
    }
    auto stripsArea = [&](bool linked, double& deepest) {
        RoundSegmentedBend bend(item.get(), d, d, 150, 90, 0, 40, 0, 5);
        if (linked)
            bend.linkBranchTap(tap.get());
        Passer passer;
        bend.develop(&passer, 4, 0, 0, 2);
        double area = 0;
        deepest = 0;
        for (Part* part : bend.parts) {
            area += part->area();
            Extent box;
            OutlineIsland(*part)->extents(box, MaskContour);
            deepest = std::max(deepest, -box.min.y);
        }
        return area;
    };
    double plainDepth = 0, linkedDepth = 0;
    const double plain = stripsArea(false, plainDepth), linked = stripsArea(true, linkedDepth);
    // The strips' girth is the inlet's polygon, a little short of pi d: the saddle's area is too.
    EXPECT_NEAR(linked - plain, Pi * d * L + saddleArea, 2e-3 * (Pi * d * L));
    EXPECT_NEAR(plainDepth, 0, 1e-9);
    EXPECT_NEAR(linkedDepth, R - std::sqrt(R * R - r * r), 1e-6 * d);

    RoundSegmentedBend bySegment(item.get(), d, d, 150, 90, 0, 40, 0, 5), plainSegments(item.get(), d, d, 150, 90, 0, 40, 0, 5);
    bySegment.linkBranchTap(tap.get());
    Passer p1, p2;
    bySegment.develop(&p1, 1, 1, 0, 2);
    plainSegments.develop(&p2, 1, 1, 0, 2);
    ASSERT_EQ(bySegment.parts.count(), plainSegments.parts.count());
    EXPECT_NEAR(bySegment.parts.at(0)->area() - plainSegments.parts.at(0)->area(), Pi * d * L + saddleArea,
                2e-3 * (Pi * d * L));
    for (int i = 1; i < bySegment.parts.count(); ++i)
        EXPECT_NEAR(bySegment.parts.at(i)->area(), plainSegments.parts.at(i)->area(), 1e-9 * d * d) << i;
}

// In strips an opening goes into the strip over its gore's heel: an odd gore's heel runs over the inlet's
// heel, an even one's (the gore turned end for end) over the inlet's throat, half the girth away; the
// middles of gores 2 and 3 lie the centreline's length of a whole gore apart on the strip, 2 R tan h.
TEST_F(BendTest, StripCarriesTheOpeningsOverTheirGoresHeels)
{
    OpenBend bend(item.get(), 300, 300, 150, 90, 40, 40, 0, 5);
    RectanglePanel panel(item.get(), 60, 60, 1);
    std::unique_ptr<Island> opening(panel.drawPart());
    ASSERT_NE(opening, nullptr);
    bend.cutOpening(opening.get(), 2, 0);
    bend.cutOpening(opening.get(), 3, 0);
    Passer passer;
    bend.develop(&passer, 1, 0, 90, 2);
    ASSERT_EQ(bend.parts.count(), 1);
    std::vector<Point3> centres;
    Extent outline;
    for (Island* island : bend.parts.at(0)->islands) {
        Extent box;
        island->extents(box, MaskContour);
        if (island->kind == IslandInner)
            centres.push_back(Point3((box.minX() + box.maxX()) / 2, (box.minY() + box.maxY()) / 2));
        else
            outline = box;
    }
    ASSERT_EQ(centres.size(), 2u);
    const double girth = outline.maxX() - outline.minX(), R = bend.centreRadius;
    EXPECT_NEAR(std::fabs(centres[1].x - centres[0].x), girth / 2, 1e-6 * girth);
    EXPECT_NEAR(centres[1].y - centres[0].y, 2 * R * tand(bend.halfMitre), 1e-6 * R);
}

// The bend turned on its collar: a turn of nothing gives the tap's own saddle point for point (square and
// leaning, with and without an offset across the main), a quarter turn the same saddle a quarter of the
// girth round, and a leaning tap turned half round its deepest point on the other side of the inlet; each
// generator still pairs with the mitre's.
TEST_F(BendTest, TurnedCollarTurnsTheSaddleUnderTheInlet)
{
    const double d = 300, D = 600, L = 100;
    const int N = 32;
    for (auto [angle, offset] : {std::pair{90.0, 0.0}, {90.0, 50.0}, {60.0, 0.0}, {60.0, 50.0}}) {
        auto tap = RoundStraightBranchTap(item.get(), D, d, L, angle, 0, offset, 90, 0, 0, 0);
        RoundSegmentedBend plain(item.get(), d, d, 150, 90, 0, 40, 0, 5), turned(item.get(), d, d, 150, 90, 0, 40, 0, 5);
        plain.linkBranchTap(tap.get());
        turned.linkBranchTap(tap.get());
        turned.setCollar(1e-9, 0, Point3D());
        const CrossSection a = plain.linkedSaddle(N), b = turned.linkedSaddle(N);
        ASSERT_EQ(a.pointCount(), b.pointCount());
        for (int i = 0; i < a.pointCount(); ++i)
            EXPECT_NEAR(BendPointGap(a, b, i), 0, 1e-6) << angle << " " << offset << " " << i;
    }
    auto tap = RoundStraightBranchTap(item.get(), D, d, L, 90, 0, 0, 90, 0, 0, 0);
    RoundSegmentedBend plain(item.get(), d, d, 150, 90, 0, 40, 0, 5), turned(item.get(), d, d, 150, 90, 0, 40, 0, 5);
    plain.linkBranchTap(tap.get());
    turned.linkBranchTap(tap.get());
    turned.setCollar(90, 0, Point3D());
    const CrossSection a = plain.linkedSaddle(N), b = turned.linkedSaddle(N);
    ASSERT_EQ(a.pointCount(), b.pointCount());
    int deepestPlain = 0, deepestTurned = 0;
    for (int i = 0; i < a.pointCount(); ++i) {
        EXPECT_NEAR(a.pointAt(i).x, b.pointAt(i).x, 1e-9) << i;
        EXPECT_NEAR(a.pointAt(i).z, b.pointAt(i).z, 1e-9) << i;
        if (a.pointAt(i).y < a.pointAt(deepestPlain).y)
            deepestPlain = i;
        if (b.pointAt(i).y < b.pointAt(deepestTurned).y)
            deepestTurned = i;
    }
    // The main's axis now runs across the inlet: its sides dip where the plain saddle's crown stood.
    const Point3D p = a.pointAt(deepestPlain);
    const Point3D q = b.pointAt(deepestTurned);
    EXPECT_NEAR(p.y, q.y, 1e-9);
    const Point3D centre(-plain.centreRadius, 0, 0);
    const double cosine = ((p.x - centre.x) * (q.x - centre.x) + p.z * q.z) / (d / 2) / (d / 2);
    EXPECT_NEAR(cosine, 0, 1e-9);

    auto leaning = RoundStraightBranchTap(item.get(), D, d, L, 60, 0, 0, 90, 0, 0, 0);
    RoundSegmentedBend upright(item.get(), d, d, 150, 90, 0, 40, 0, 5), half(item.get(), d, d, 150, 90, 0, 40, 0, 5);
    upright.linkBranchTap(leaning.get());
    half.linkBranchTap(leaning.get());
    half.setCollar(180, 0, Point3D());
    const CrossSection s0 = upright.linkedSaddle(N), s1 = half.linkedSaddle(N);
    int deep0 = 0, deep1 = 0;
    for (int i = 0; i < s0.pointCount(); ++i) {
        if (s0.pointAt(i).y < s0.pointAt(deep0).y)
            deep0 = i;
        if (s1.pointAt(i).y < s1.pointAt(deep1).y)
            deep1 = i;
    }
    EXPECT_NEAR(s0.pointAt(deep0).y, s1.pointAt(deep1).y, 1e-9);
    EXPECT_NEAR(s0.pointAt(deep0).x - centre.x, -(s1.pointAt(deep1).x - centre.x), 1e-9);
    EXPECT_GT(std::fabs(s0.pointAt(deep0).x - centre.x), d / 4);
}

TEST_F(BendTest, ReducingOvalStepsItsSizesAndMarkModeThreeHasNoCornerMarks)
{
    OvalSegmentedBend bend(item.get(), 600, 300, 400, 200, 200, 90, 0, 0, 0, 5, 0);
    const double k = 1 / cosd(bend.halfMitre);
    for (int j = 1; j <= 4; ++j) {
        const double f = (j - 1) / 3.0;
        const SegmentedBend::MitreSizes m = bend.mitreSizes(j);
        EXPECT_NEAR(m.width, (600 + f * (400 - 600)) * k, 1e-9) << j;
        EXPECT_NEAR(m.depth, 300 + f * (200 - 300), 1e-9) << j;
        EXPECT_NEAR(m.flatAcross, (300 + f * (200 - 300)) * k, 1e-9) << j;
    }
    Passer passer;
    passer.addInt1(1);
    passer.addInt1(1);
    passer.addInt1(2);
    passer.addInt2(1);
    bend.develop(&passer, 1, 1, 0, 0);
    const int plain = BendElementsOfKind(bend, KindMark) + BendElementsOfKind(bend, KindNotch);
    ASSERT_EQ(bend.parts.count(), 5);
    for (Part* part : bend.parts)
        EXPECT_GT(part->area(), 0);
    EXPECT_GT(plain, 0);
    bend.develop(&passer, 1, 1, 0, 3);
    EXPECT_EQ(BendElementsOfKind(bend, KindMark) + BendElementsOfKind(bend, KindNotch), 0);
}

TEST_F(BendTest, OvalFlatSidesAreTwoMirroredCheeks)
{
    OvalSegmentedBend bend(item.get(), 600, 300, 600, 300, 200, 90, 50, 50, 0, 4, 1);
    Passer passer;
    bend.develop(&passer, 2, 1, 0, 2);
    // Four strips (the flat-side construction) and two cheeks.
    ASSERT_EQ(bend.parts.count(), 6);
    const double a1 = bend.parts.at(4)->area(), a2 = bend.parts.at(5)->area();
    EXPECT_GT(a1, 0);
    EXPECT_NEAR(a1, a2, a1 * 1e-9);
    DumpOutlines("bend_cheek", *bend.parts.at(4));
}

TEST_F(BendTest, FullRingClosesInBothLoftStyles)
{
    for (int style : {1, 0}) {
        RoundSegmentedBend bend(item.get(), 300, 300, 150, 360, 0, 0, 0, 9);
        bend.setLoftStyle(style);
        Pattern3d model(item.get());
        item->model = &model;
        bend.buildModel(Point3D(), 0, 0, 0);
        item->model = nullptr;
        ASSERT_GT(model.faces.count(), 0);
        // Every edge between two different corners is shared by exactly two faces.
        std::map<std::tuple<long, long, long, long, long, long>, int> edges;
        auto key = [](const Point3D& p) {
            return std::make_tuple(std::lround(p.x * 1e5), std::lround(p.y * 1e5), std::lround(p.z * 1e5));
        };
        for (const Def3DFace* face : model.faces) {
            // The faces at a section's doubled quadrant points collapse to a line: no surface.
            if (BendFaceArea(*face) < 1e-9)
                continue;
            for (int i = 0; i < 4; ++i) {
                auto a = key(face->corners[i]), b = key(face->corners[(i + 1) % 4]);
                if (a == b)
                    continue;
                if (b < a)
                    std::swap(a, b);
                ++edges[std::tuple_cat(a, b)];
            }
        }
        int open = 0;
        for (const auto& [edge, count] : edges)
            open += count != 2;
        EXPECT_EQ(open, 0) << style;
    }
}

} // namespace
} // namespace itemtest
