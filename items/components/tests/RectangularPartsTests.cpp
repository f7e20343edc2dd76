// The flat rectangular components: plates (plain, hole grid, cross-shaped blank, corner notches that outlive
// the notch they were given), shoe take-offs (heel closing the cheek, heel strips, the one-piece body,
// footprint), angled stubs (base cut and long side by the angle, split index, flange notches) and oval caps.

#include "items/components/AngledRectangularStub.h"
#include "items/components/OvalCapPlate.h"
#include "items/components/RectanglePanel.h"
#include "items/components/RectangularPlate.h"
#include "items/components/RectangularShoeTap.h"

#include "foundation/Trig.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/PartBend.h"
#include "geometry/NotchElement.h"
#include "items/components/tests/ComponentTestKit.h"
#include "items/model/Passer.h"

#include <cmath>
#include <memory>
#include <vector>

namespace itemtest {
namespace {

// Arcs are measured by their chords.
constexpr double ChordAreaTolerance = 0.01;

// Gives the tests measures of a finished part (area, box, element counts and positions) and the
// two notches that the shoe passers point to.
class FlatPartsTest : public ComponentTest {
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        // End A without tabs along it.
        owner.connectors[{1, 0}].kind = 0;
    }
    static const Island* outlineOf(const Part& part) { return OutlineIsland(part); }
    static Extent outlineBox(const Part& part)
    {
        Extent e;
        if (const Island* island = outlineOf(part))
            const_cast<Island*>(island)->extents(e, MaskContour);
        return e;
    }
    // The shoelace area of the outline's lines (arcs by chords), positive clockwise.
    static double outlineArea(const Part& part)
    {
        const Island* island = outlineOf(part);
        // The sign follows the direction of travel: the unit square traced up, right, down and
        // back gives 1, and traced the other way -1. Comparing with a positive area therefore
        // checks the direction of the outline too.
        double area = 0;
        for (int p = 0; island && p < island->pathCount(); ++p)
            for (int e = 0; e < island->path(p)->count(); ++e) {
                const PathElement* element = island->path(p)->element(e);
                DynPtrArray<PathElement> chords;
                // Elements other than arcs and lines leave the chord list empty, so notches add
                // nothing to the area.
                if (element->kind == KindArc) {
                    element->polygonise(0.00001, chords);
                } else if (element->kind == KindLine) {
                    // A clone, because the loop below deletes whatever is in the list and the
                    // original still belongs to the path.
                    chords.insertAt(element->clone());
                }
                for (PathElement* chord : chords) {
                    const Point3 a = chord->startPoint(), b = chord->endPoint();
                    area += (b.x - a.x) * (b.y + a.y) / 2;
                    delete chord;
                }
                // The pointers have just been deleted, so the list is emptied before it goes out
                // of scope.
                chords.setSize(0);
            }
        return area;
    }
    static int countKind(const Part& part, int kind)
    {
        int n = 0;
        for (const Island* island : part.islands)
            for (int p = 0; island && p < island->pathCount(); ++p)
                for (int e = 0; e < island->path(p)->count(); ++e)
                    n += island->path(p)->element(e)->kind == kind ? 1 : 0;
        return n;
    }
    // Where the elements of a kind stand: the end of the element before them (a notch has no place of its
    // own).
    static std::vector<Point3> elementsOfKind(const Part& part, int kind)
    {
        std::vector<Point3> at;
        // The walk starts at element 1, since the first one has nothing before it to give a place.
        // A notch at the very start of a path is counted by countKind but not returned here.
        for (const Island* island : part.islands)
            for (int p = 0; island && p < island->pathCount(); ++p)
                for (int e = 1; e < island->path(p)->count(); ++e)
                    if (island->path(p)->element(e)->kind == kind)
                        at.push_back(island->path(p)->element(e - 1)->endPoint());
        return at;
    }
    static std::vector<Point3> holeCentresOf(const Part& part)
    {
        std::vector<Point3> centres;
        // A hole is recognised by the first element of its first path being a circle; openings of
        // another shape are passed over.
        for (const Island* island : part.islands)
            if (island && island->kind == IslandInner && island->path(0)->element(0)->kind == KindCircle)
                centres.push_back(island->path(0)->element(0)->centre());
        return centres;
    }
    // The order of the calls carries the meaning: end A, then end B, and the heel notch before the
    // strip notch. The passer receives addresses of fixture members, which outlive it and the taps
    // built from it.
    std::unique_ptr<Passer> shoePasser(const NotchElement* third)
    {
        auto p = std::make_unique<Passer>();
        p->addInt1(1);
        p->addInt1(2);
        p->addInt2(1);
        p->addObject(&heelNotch);
        p->addObject(&stripNotch);
        if (third)
            p->addObject(third);
        return p;
    }

    NotchElement heelNotch{5, 90, 1, 1};
    NotchElement stripNotch{4, 60, 1, 1};
};

TEST_F(FlatPartsTest, PlainPlateHoleGridCrossBlankAndCornerNotches)
{
    RectangularPlate bare(item.get(), 300, 200, nullptr, 0, 0, 1, nullptr);
    bare.developFlatPattern();
    ASSERT_EQ(bare.parts.count(), 1);
    EXPECT_NEAR(outlineArea(*bare.parts.at(0)), 300 * 200, 1e-6);
    EXPECT_EQ(countKind(*bare.parts.at(0), KindNotch), 0);
    DumpOutlines("plate_plain", *bare.parts.at(0), 300 * 200);

    // Two columns of three holes: up the first column from (a + 30, -(a + D) + 20), down the second.
    RectangularPlate grid(item.get(), 300, 200, nullptr, 10, 0, 1, nullptr);
    grid.setHoleGrid(2, 3, 30, 20, 100, 50, 12);
    grid.developFlatPattern();
    std::vector<Point3> holes = holeCentresOf(*grid.parts.at(0));
    ASSERT_EQ(holes.size(), 6u);
    for (size_t i = 0; i < holes.size(); ++i) {
        // The margin of 10 and the first distance of 30 put the first column at 40, and the
        // spacing of 100 puts the second at 140. Within a column the holes stand 0, 50 and 100
        // from its own first hole.
        EXPECT_NEAR(holes[i].x, i < 3 ? 40 : 140, 1e-9) << i;
        EXPECT_NEAR(std::fabs(holes[i].y - holes[i < 3 ? 0 : 3].y), double(i % 3) * 50, 1e-9) << i;
    }
    // The margin is added on both sides: 300 + 2 x 10 by 200 + 2 x 10. The holes are separate
    // islands and take nothing off the outline's area.
    EXPECT_NEAR(outlineArea(*grid.parts.at(0)), 320 * 220, 1e-6);

    // The cross-shaped blank: the face and four flanges of the margin; the extend flag widens them when the
    // edge connector's value 0 (40) exceeds the margin (25): by 2 x 15.
    for (int extend : {0, 1}) {
        Passer passer;
        passer.addInt1(1);
        passer.addInt2(1);
        RectangularPlate cross(item.get(), 300, 200, &passer, 25, extend, 0, nullptr);
        cross.developFlatPattern();
        // The four corner squares stay empty, so the flanges add 2 x 25 x (w + d): 60000 + 25000 =
        // 85000 without the extension, and 330 x 230 + 28000 = 103900 with it.
        const double e = extend ? 30 : 0, w = 300 + e, d = 200 + e;
        EXPECT_NEAR(outlineArea(*cross.parts.at(0)), w * d + 2 * 25 * (w + d), 1e-6) << extend;
        DumpOutlines("plate_cross", *cross.parts.at(0), w * d + 2 * 25 * (w + d));
    }

    // Named notches at the four corners.
    const int32_t records[4] = {7, 8, 9, 10};
    RectangularPlate named(item.get(), 300, 200, nullptr, 10, 0, 1, records);
    named.developFlatPattern();
    std::vector<int> found;
    for (const Island* island : named.parts.at(0)->islands)
        for (int p = 0; p < island->pathCount(); ++p)
            for (int e = 0; e < island->path(p)->count(); ++e)
                if (island->path(p)->element(e)->kind == KindNamedNotch)
                    found.push_back(static_cast<const NamedNotchElement*>(island->path(p)->element(e))->notchIndex);
    // The outline meets the corners beginning with the third record, so the four indexes come back
    // turned by two places.
    EXPECT_EQ(found, (std::vector<int>{9, 10, 7, 8}));
}

TEST_F(FlatPartsTest, PlateKeepsItsCornerNotchAfterThePasserIsGone)
{
    auto passer = std::make_unique<Passer>();
    auto notch = std::make_unique<NotchElement>(5, 90, 1, 1);
    passer->addInt2(1);
    passer->addObject(notch.get());
    RectangularPlate plate(item.get(), 300, 200, passer.get(), 10, 0, 1, nullptr);
    // Passer and notch are both gone before the first development, so the plate has to hold a
    // notch of its own; a kept pointer would lead to freed memory.
    passer.reset();
    notch.reset();
    // The second round shows that developing neither uses up the stored notch nor adds to the
    // parts of the first round.
    for (int round = 0; round < 2; ++round) {
        plate.developFlatPattern();
        ASSERT_EQ(plate.parts.count(), 1);
        EXPECT_EQ(countKind(*plate.parts.at(0), KindNotch), 4) << round;
    }
}

TEST_F(FlatPartsTest, ShoeHeelClosesTheCheekAndItsStripsTakeTheHeelLength)
{
    // W 300, H 200, L 500 (less the ends' allowances 12 and 20), s 50 (less end A's 12).
    struct Heel {
        int square;
        double step;
        int heelNotches;
    };
    // A notch is expected in one case: a square heel above a step. A round heel has none, and
    // neither has a square one whose step is 0.
    for (const Heel& h : {Heel{1, 50, 1}, Heel{0, 50, 0}, Heel{1, 0, 0}}) {
        SCOPED_TRACE(std::to_string(h.square) + " " + std::to_string(h.step));
        // The temporary passer is destroyed at the end of this statement, so the tap must have
        // taken its values before developFlatPattern runs.
        RectangularShoeTap tap(item.get(), 300, 200, 500, h.step, 0, h.square, 0, shoePasser(nullptr).get(), 0);
        tap.developFlatPattern();
        // The length is 500 - 12 - 20 = 468. A step of 50 gives s = 38 and R = 430; a step of 0
        // stays at 0 instead of turning negative, and R is then the full 468.
        const double L = 468, s = h.step > 12 ? h.step - 12 : 0, R = L - s;
        EXPECT_NEAR(tap.length, L, 1e-9);
        EXPECT_NEAR(tap.step, s, 1e-9);
        EXPECT_NEAR(tap.radius, R, 1e-9);
        ASSERT_EQ(tap.parts.count(), 4);
        // The square heel adds a triangle with both legs R, as L - s equals R: 430 x 430 / 2 =
        // 92450. The round heel adds what a quarter circle leaves of the R by R square.
        const double cheek = 300 * L + (h.square ? R * (L - s) / 2 : R * R * (1 - Pi / 4));
        for (int i : {0, 1}) {
            EXPECT_NEAR(outlineArea(*tap.parts.at(i)), cheek, ChordAreaTolerance) << i;
            DumpOutlines("shoe_cheek", *tap.parts.at(i), cheek);
            EXPECT_EQ(countKind(*tap.parts.at(i), KindNotch), h.heelNotches) << i;
        }
        const Extent cheekBox = outlineBox(*tap.parts.at(0));
        EXPECT_NEAR(cheekBox.maxX() - cheekBox.minX(), 300 + R, 1e-9);
        // The heel edge is the slope of that triangle, about 608.1 for R = 430, or the quarter
        // circle, about 675.4. The strip has to cover this edge and the step, so its length is s
        // more.
        const double heel = h.square ? std::hypot(R, L - s) : Pi * R / 2;
        EXPECT_NEAR(tap.heelLength(), heel, 1e-9);
        const Extent back = outlineBox(*tap.parts.at(2)), strip = outlineBox(*tap.parts.at(3));
        // The longer side is compared, so the check holds whichever way the strip lies on the
        // blank.
        EXPECT_NEAR(std::max(back.maxX() - back.minX(), back.maxY() - back.minY()), L, 1e-9);
        EXPECT_NEAR(std::max(strip.maxX() - strip.minX(), strip.maxY() - strip.minY()), s + heel, 1e-9);
        // The island comes back as a raw pointer that the caller has to free, hence the
        // unique_ptr.
        std::unique_ptr<Island> footprint(tap.footprintIsland());
        ASSERT_TRUE(footprint);
        Extent e;
        footprint->extents(e, MaskContour);
        EXPECT_NEAR(e.maxX() - e.minX(), 300 + R, 1e-9);
        EXPECT_NEAR(e.maxY() - e.minY(), 200, 1e-9);
    }
}

TEST_F(FlatPartsTest, ShoeOnePieceBodyFoldsByEndAsConnector)
{
    // End A on connector 2 folds its panels; on connector 1 it neither folds nor has a third notch.
    struct Body {
        int endA;
        int foldIslands;
    };
    for (const Body& b : {Body{2, 2}, Body{1, 0}}) {
        SCOPED_TRACE(b.endA);
        auto passer = shoePasser(nullptr);
        // The two ends swap connectors, so both stay in use and together still shorten the length
        // by 32, while end A, the one that decides about folding, changes.
        passer->ints1.at(0) = b.endA;
        passer->ints1.at(1) = b.endA == 1 ? 2 : 1;
        RectangularShoeTap tap(item.get(), 300, 200, 500, 50, 0, 1, 1, passer.get(), 0);
        tap.developFlatPattern();
        ASSERT_EQ(tap.parts.count(), 2);
        const Part& body = *tap.parts.at(0);
        // Read back from the tap, because the allowance taken off the step depends on the
        // connector at end A, which differs between the two cases.
        const double L = tap.length, s = tap.step, R = tap.radius;
        // One outline holds both cheeks, each with its square heel, and the back of 200 by L
        // between them; the heel strip remains a second part.
        const double area = 2 * (300 * L + R * (L - s) / 2) + 200 * L;
        EXPECT_NEAR(outlineArea(body), area, ChordAreaTolerance);
        DumpOutlines("shoe_body", body, area);
        int inner = 0;
        for (const Island* island : body.islands)
            inner += island && island->kind != IslandOuter ? 1 : 0;
        EXPECT_EQ(inner, b.foldIslands);
        ASSERT_NE(body.bends, nullptr);
        // One bend on either side of the back, where a cheek is folded up.
        EXPECT_EQ(body.bends->count(), 2);
    }
}

TEST_F(FlatPartsTest, AngledStubSidesByTheAngleAndFlangeNotches)
{
    AngledRectangularStub upright(item.get(), 300, 200, 400, 90, 0, 0, 0);
    EXPECT_NEAR(upright.baseWidth, 300, 1e-9);
    EXPECT_NEAR(upright.longLength, 400, 1e-9);

    AngledRectangularStub slanted(item.get(), 300, 200, 400, 60, 0, 0, 0);
    // The slanted cut is longer than the duct is wide: 300 / sin 60 = 346.41. The long side gains
    // cos 60 times that, 173.21, and comes to 573.21; at 90 degrees both additions vanish.
    EXPECT_NEAR(slanted.baseWidth, 300 / sind(60), 1e-9);
    EXPECT_NEAR(slanted.longLength, cosd(60) * 300 / sind(60) + 400, 1e-9);
    EXPECT_EQ(AngledRectangularStub::SplitIndexFor(48), 35);

    // Seam 1's value 0 is 10: 10 / sin 60 = 11.55; a flange of 11 has no notches, one of 40 has them.
    for (double f : {11.0, 40.0}) {
        AngledRectangularStub stub(item.get(), 300, 200, 400, 60, 0, 0, 0);
        stub.developFlanged(f);
        ASSERT_EQ(stub.parts.count(), 4);
        // When the flange is deep enough for the seam, a cheek gets two notches; otherwise it gets
        // none.
        const int notches = f > 10 / sind(60) ? 2 : 0;
        const double W = 300, L = stub.length, L2 = stub.longLength;
        // The trapezoid of L and L2 along the slope, W apart, on the base W'; the flange below it.
        const double cheek = (L + L2) / 2 * W + f * (2 * f + stub.baseWidth);
        for (int i : {0, 1}) {
            EXPECT_EQ(countKind(*stub.parts.at(i), KindNotch), notches) << f;
            EXPECT_NEAR(outlineArea(*stub.parts.at(i)), cheek, 1e-6) << f;
            DumpOutlines("stub_cheek", *stub.parts.at(i), cheek);
        }
        const Extent shortSide = outlineBox(*stub.parts.at(2)), longSide = outlineBox(*stub.parts.at(3));
        // The straight sides grow by the flange once, at the foot, so they measure 400 + f and
        // about 573.21 + f.
        EXPECT_NEAR(shortSide.maxY() - shortSide.minY(), L + f, 1e-9);
        EXPECT_NEAR(longSide.maxY() - longSide.minY(), L2 + f, 1e-9);
    }

    // Without a diameter table the surface takes 48 segments.
    EXPECT_EQ(item->patternSegmentSetting(), 48);
    AngledRectangularStub surface(item.get(), 300, 200, 400, 60, 0, 50, 30);
    surface.developFlatPattern();
    // This is the SplitIndexFor(48) checked above, so the result depends on the segment setting
    // staying at 48.
    EXPECT_EQ(surface.splitIndexes, (std::vector<int32_t>{35}));
    EXPECT_GE(surface.parts.count(), 1);
    for (const Part* part : surface.parts)
        DumpOutlines("stub_surface", *part);
}

TEST_F(FlatPartsTest, OvalCapPlateCircleFlatOvalAndFlanges)
{
    const double r = 100;
    // Equal width and height leave no straight part, so the outline is a circle of radius 100.
    OvalCapPlate round(item.get(), 200, 200, 0, 0);
    round.drawBlank(1);
    ASSERT_EQ(round.parts.count(), 1);
    EXPECT_NEAR(outlineArea(*round.parts.at(0)), Pi * r * r, ChordAreaTolerance);
    const Extent disc = outlineBox(*round.parts.at(0));
    EXPECT_NEAR(disc.maxX() - disc.minX(), 200, 1e-9);
    DumpOutlines("oval_cap_circle", *round.parts.at(0), Pi * r * r);

    OvalCapPlate plain(item.get(), 500, 200, 0, 0);
    plain.drawBlank(1);
    const Island* outline = outlineOf(*plain.parts.at(0));
    ASSERT_NE(outline, nullptr);
    // The argument of drawBlank has to reach each path of the outline as its connector reference,
    // arcs and straight sides alike.
    for (int p = 0; p < outline->pathCount(); ++p)
        EXPECT_EQ(outline->path(p)->connectorReferenceNumber(), 1) << p;
    // A width of 500 less the height of 200 leaves a straight part of 300 between two half circles
    // of radius 100.
    EXPECT_NEAR(outlineArea(*plain.parts.at(0)), 300 * 200 + Pi * r * r, ChordAreaTolerance);

    OvalCapPlate flanged(item.get(), 500, 200, 20, 15);
    flanged.drawBlank(1);
    const Part& part = *flanged.parts.at(0);
    // The flanges run along the two straight sides and not round the arcs: 2 x 300 x (20 + 15) =
    // 21000 more than the plain oval.
    EXPECT_NEAR(outlineArea(part), 300 * 200 + Pi * r * r + 2 * 300 * 35, ChordAreaTolerance);
    DumpOutlines("oval_cap_flanged", part, 300 * 200 + Pi * r * r + 2 * 300 * 35);
    const std::vector<Point3> marks = elementsOfKind(part, KindNotch);
    ASSERT_EQ(marks.size(), 4u);
    // The notches stand where the flange of 20 ends and the one of 15 begins, 100 + 20 from the
    // middle line, two on either side.
    for (const Point3& m : marks)
        EXPECT_NEAR(std::fabs(m.y), 100 + 20, 1e-9);

    RectanglePanel opening(item.get(), 100, 60, 0, 0, 50, 0, -1);
    // The panel is added to the blank already drawn; the reference to the part taken above is read
    // again below, so the part must not be replaced.
    flanged.addPanel(opening);
    std::vector<Point3> centres;
    for (const Island* island : part.islands)
        if (island->kind == IslandInner) {
            Extent e;
            const_cast<Island*>(island)->extents(e, MaskContour);
            centres.push_back(Point3((e.minX() + e.maxX()) / 2, (e.minY() + e.maxY()) / 2));
        }
    ASSERT_EQ(centres.size(), 1u);
    // The blank is drawn round its own centre, so the panel's position of 50 and 0 appears
    // unchanged as the centre of the hole.
    EXPECT_NEAR(centres[0].x, 50, 1e-9);
    EXPECT_NEAR(centres[0].y, 0, 1e-9);
}

} // namespace
} // namespace itemtest
