/*
 * Checks circle and arc elements against values worked out by hand: offsets, chords, areas,
 * nearest points, cut pieces, ray crossings, transforms and end points. Angles are in degrees, and
 * the last constructor argument gives the direction, 0 for counter-clockwise and 1 for clockwise.
 * Many expectations follow from that flag, because a positive offset goes to the left of the
 * travel, which is inwards on a counter-clockwise circle and outwards on a clockwise one. Offset
 * copies, pieces and transformed copies are new objects that the test must own, and a piece with
 * nothing in it comes back as null. The closing tests feed in extreme angles and write fields
 * directly, to check that sweeps stay bounded and that ends worked out earlier are not reused.
 */
#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"
#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/EllipseArcElement.h"
#include "geometry/EllipseElement.h"
#include "geometry/LineElement.h"
#include "geometry/tests/GeometryTestSupport.h"

#include <cmath>
#include <memory>

namespace {

class CircleArcTest : public UnitsTest {};
INSTANTIATE_UNITS(CircleArcTest);

// Owns the elements of a list, as an island path would.
struct ElementList : DynPtrArray<PathElement> {
    // Deleting in the destructor also frees the lines when a failed ASSERT leaves the test early.
    ~ElementList() { deleteAllObjects(); }
};

TEST_P(CircleArcTest, CircleOffsets)
{
    CircleElement ccw(0, 0, 5, 0, 0);
    // Left of a counter-clockwise circle is its inside, so the radius goes from 5 to 5 - 2 = 3.
    // The clockwise one below goes to 5 + 2 = 7.
    std::unique_ptr<PathElement> inner(ccw.offsetCopy(2));
    EXPECT_DOUBLE_EQ(inner->radius(), 3);
    CircleElement cw(0, 0, 5, 0, 1);
    std::unique_ptr<PathElement> outer(cw.offsetCopy(2));
    EXPECT_DOUBLE_EQ(outer->radius(), 7);
    EXPECT_DOUBLE_EQ(ccw.radius(), 5) << "the original stays";
    // Unlike offsetCopy, this changes the element itself. 5 - 6 leaves no radius, which must show
    // as degenerate and not as a circle of radius 1.
    ccw.offsetSideways(6);
    EXPECT_TRUE(ccw.isDegenerate()) << "a circle offset past its centre vanishes";
}

TEST_P(CircleArcTest, ArcOffsetCollapsesToAPoint)
{
    // Counter-clockwise from 0 to 90, offset 6 to the left, towards and past the centre.
    ArcElement ccw(0, 0, 5, 0, 90, 0);
    ccw.offsetSideways(6);
    EXPECT_TRUE(ccw.isDegenerate());
    // The one point 6 from both former ends, on the far side of the centre.
    double q = std::sqrt(36 - 12.5) - 5 * std::sqrt(0.5);
    // The old ends (5, 0) and (0, 5) have their chord's middle 3.536 from the centre, and half the
    // chord squared is 12.5. The point 6 from both ends lies sqrt(36 - 12.5) = 4.848 from that
    // middle, through the centre and 1.312 beyond it, so q = 1.312 and both coordinates are
    // -0.928.
    EXPECT_POINT(ccw.startPoint(), -q * std::sqrt(0.5), -q * std::sqrt(0.5));
    EXPECT_POINT(ccw.endPoint(), -q * std::sqrt(0.5), -q * std::sqrt(0.5));
    EXPECT_NEAR(Distance(ccw.startPoint(), Point3(5, 0), 0), 6, PointTolerance);
    EXPECT_NEAR(Distance(ccw.startPoint(), Point3(0, 5), 0), 6, PointTolerance);
    ccw.computeExtent();
    EXPECT_POINT(ccw.extent.minCorner(), -q * std::sqrt(0.5), -q * std::sqrt(0.5));

    // The same arc run clockwise collapses to the same point when offset to its right.
    ArcElement cw(0, 0, 5, 90, 0, 1);
    // On a clockwise arc the centre lies to the right, so the distance has to be negative to go
    // the same way.
    cw.offsetSideways(-6);
    EXPECT_POINT(cw.startPoint(), -q * std::sqrt(0.5), -q * std::sqrt(0.5));

    // The copy is the offset chord instead.
    ArcElement arc(0, 0, 5, 0, 90, 0);
    // Once the distance passes the radius, the copy is a line: the chord from (5, 0) to (0, 5)
    // moved 6 to its left. Each coordinate drops by s = 4.243, giving (0.757, -4.243) and (-4.243,
    // 0.757).
    std::unique_ptr<PathElement> chord(arc.offsetCopy(6));
    ASSERT_EQ(chord->kind, KindLine);
    double s = 6 * std::sqrt(0.5);
    EXPECT_POINT(chord->startPoint(), 5 - s, -s);
    EXPECT_POINT(chord->endPoint(), -s, 5 - s);

    // While the radius stays positive the copy is still an arc, with the same angles and radius 5
    // - 2 = 3.
    std::unique_ptr<PathElement> smaller(arc.offsetCopy(2));
    ASSERT_EQ(smaller->kind, KindArc);
    EXPECT_DOUBLE_EQ(smaller->radius(), 3);
    EXPECT_POINT(smaller->endPoint(), 0, 3);
}

TEST_P(CircleArcTest, ArcAcrossZero)
{
    // The end angle is smaller than the start angle, yet the sweep is the 20 degrees through zero,
    // not 340. A box drawn round the two ends alone would stop at x = 9.848 and miss the 10
    // reached at 0 degrees.
    ArcElement arc(0, 0, 10, 350, 10, 0);
    EXPECT_NEAR(arc.length(), 10 * DegToRad(20), 1e-9);
    arc.computeExtent();
    EXPECT_NEAR(arc.extent.minX(), 9.848, PointTolerance);
    EXPECT_NEAR(arc.extent.maxX(), 10, 1e-12) << "the point at 0 degrees is in the box";
    EXPECT_NEAR(arc.extent.minY(), -1.736, PointTolerance);
    EXPECT_NEAR(arc.extent.maxY(), 1.736, PointTolerance);
    EXPECT_POINT(arc.midPoint(), 10, 0);
    // startAngle() and endAngle() give the direction of travel, not the fields angleStart and
    // angleEnd. Counter-clockwise travel is 90 degrees ahead of the radius: 350 + 90 comes round
    // to 80, and 10 + 90 is 100.
    EXPECT_DOUBLE_EQ(arc.startAngle(), 80);
    EXPECT_DOUBLE_EQ(arc.endAngle(), 100);

    // Mirroring keeps the flag and exchanges the mirrored angles: the image, reversed.
    ArcElement cw(0, 0, 10, 10, 350, 1);
    // Mirroring takes 10 to 170 and 350 to 190. With the clockwise flag kept, running from 170 to
    // 190 would cover 340 degrees, so the two are exchanged and the arc runs from 190 to 170.
    cw.mirrorX(0);
    EXPECT_EQ(cw.clockwise, 1);
    EXPECT_POINT(cw.startPoint(), -9.848, -1.736);
    EXPECT_POINT(cw.endPoint(), -9.848, 1.736);
    arc.mirrorX(0);
    EXPECT_EQ(arc.clockwise, 0);
    EXPECT_POINT(arc.startPoint(), -9.848, 1.736);
}

TEST_P(CircleArcTest, Polygonise)
{
    CircleElement circle(0, 0, 10, 30, 0);
    ElementList lines;
    // A chord may stand 0.1 off a radius of 10, so half its angle is at most acos(0.99) = 8.11
    // degrees. 360 / 16.22 = 22.2 is rounded up to 23 equal chords, because 22 would exceed the
    // tolerance.
    EXPECT_EQ(circle.polygonise(0.1, lines), 23);
    ASSERT_EQ(lines.count(), 23);
    EXPECT_POINT(lines.at(0)->startPoint(), 10 * cosd(30), 10 * sind(30));
    for (int i = 0; i < lines.count(); ++i) {
        PathElement* line = lines.at(i);
        EXPECT_NEAR(Distance(line->startPoint(), Point3(0, 0), 0), 10, 1e-9);
        EXPECT_LE(10 - Distance(line->midPoint(), Point3(0, 0), 0), 0.1) << "within the tolerance";
        if (i + 1 < lines.count()) {
            EXPECT_POINT(line->endPoint(), lines.at(i + 1)->startPoint().x, lines.at(i + 1)->startPoint().y);
        }
    }
    // The last chord must return to the start at 30 degrees, or the outline would stay open.
    EXPECT_POINT(lines.at(22)->endPoint(), 10 * cosd(30), 10 * sind(30));

    ElementList arcLines;
    ArcElement arc(0, 0, 10, 90, 0, 1);
    // 90 / 16.22 = 5.5 rounds up to 6 steps of 15 degrees. The first ends at 75 degrees, where x
    // is 2.59, below the 5 found at 60 degrees.
    EXPECT_EQ(arc.polygonise(0.1, arcLines), 6);
    EXPECT_POINT(arcLines.at(0)->startPoint(), 0, 10);
    EXPECT_LT(arcLines.at(0)->endPoint().x, 10 * cosd(60)) << "clockwise steps count down";
    EXPECT_POINT(arcLines.at(5)->endPoint(), 10, 0);

    ElementList none;
    // A tolerance of zero, one as large as the diameter and a straight line each yield no chords.
    // Callers have to treat 0 as "keep the element as it is".
    EXPECT_EQ(circle.polygonise(0, none), 0);
    EXPECT_EQ(circle.polygonise(20, none), 0);
    EXPECT_EQ(LineElement(0, 0, 1, 0).polygonise(0.1, none), 0);
}

TEST_P(CircleArcTest, CirclePolylineAndArea)
{
    CircleElement circle(1, 2, 4, 30, 0);
    CursorList<Point3> points;
    circle.appendPoints(points);
    // A full turn goes in 40 steps of 9 degrees, and the start is repeated at the end, which makes
    // 41 points. The first step leads from 30 to 39 degrees, or to 21 on the clockwise circle.
    ASSERT_EQ(points.count(), 41);
    EXPECT_POINT(points.at(0), 1 + 4 * cosd(30), 2 + 4 * sind(30));
    EXPECT_POINT(points.at(1), 1 + 4 * cosd(39), 2 + 4 * sind(39));
    EXPECT_POINT(points.at(40), 1 + 4 * cosd(30), 2 + 4 * sind(30));
    CircleElement clockwise(1, 2, 4, 30, 1);
    CursorList<Point3> back;
    clockwise.appendPoints(back);
    ASSERT_EQ(back.count(), 41);
    EXPECT_POINT(back.at(1), 1 + 4 * cosd(21), 2 + 4 * sind(21));
    // Clockwise outlines count as positive area here, so the counter-clockwise circle of radius 4
    // gives minus 16 Pi.
    EXPECT_NEAR(circle.areaTerm(), -Pi * 16, 1e-9);
    EXPECT_NEAR(clockwise.areaTerm(), Pi * 16, 1e-9);

    ArcElement arc(0, 0, 1, 0, 90, 0);
    DynPtrArray<Point3> copies;
    arc.appendPointCopies(copies);
    // 90 degrees in steps of 9 make 10 steps and 11 points. These are separate objects, which the
    // list is told to delete once they have been checked.
    EXPECT_EQ(copies.count(), 11);
    EXPECT_POINT(*copies.at(10), 0, 1);
    copies.deleteAllObjects();
}

TEST_P(CircleArcTest, ArcAreaTermsCloseWithTheirChords)
{
    // A half disc above the x axis, run clockwise (over the top, then back along the axis): +area.
    ArcElement top(0, 0, 2, 180, 0, 1);
    // The line runs from the arc's end back to its start, because an arc's term stands for an
    // enclosed area only when the terms of a closed outline are added up. Half a disc of radius 2
    // has area 2 Pi, and the sign turns with the direction of travel.
    LineElement axis(2, 0, -2, 0);
    EXPECT_NEAR(top.areaTerm() + axis.areaTerm(), Pi * 2, 1e-9);
    ArcElement ccw(0, 0, 2, 0, 180, 0);
    LineElement back(-2, 0, 2, 0);
    EXPECT_NEAR(ccw.areaTerm() + back.areaTerm(), -Pi * 2, 1e-9);
}

TEST_P(CircleArcTest, ClosestPoints)
{
    ArcElement arc(0, 0, 5, 0, 90, 0);
    // The point lies at 45 degrees, within the sweep, so the answer is straight along the radius.
    EXPECT_POINT(arc.closestPoint(Point3(10, 10)), 5 * cosd(45), 5 * sind(45));
    // This point lies at 288.4 degrees, outside the sweep. It is 71.6 degrees from the start when
    // measured across zero and 198.4 from the end, so the start wins. Comparing the plain numbers
    // 288.4, 0 and 90 would pick the end.
    EXPECT_POINT(arc.closestPoint(Point3(1, -3)), 5, 0) << "in the gap, nearer the start across it";
    EXPECT_POINT(arc.closestPoint(Point3(-3, -1)), 0, 5) << "in the gap, nearer the end";
    CircleElement circle(0, 0, 5, 0, 0);
    EXPECT_POINT(circle.closestPoint(Point3(0, -9)), 0, -5);
    // The result is 1 on the left of the travel, which is inside this circle, -1 on the right and
    // 0 on the line itself.
    EXPECT_EQ(circle.sideOfPoint(Point3(1, 1)), 1);
    EXPECT_EQ(circle.sideOfPoint(Point3(9, 1)), -1);
    EXPECT_EQ(circle.sideOfPoint(Point3(5, 0)), 0);
}

TEST_P(CircleArcTest, Pieces)
{
    CircleElement circle(0, 0, 5, 0, 0);
    // The point need not lie on the circle: (0, 9) only gives the angle 90. The flag 1 keeps the
    // piece from the start up to the point, and 0 keeps the piece from there to the end.
    std::unique_ptr<PathElement> quarter(circle.pieceTo(Point3(0, 9), 1));
    ASSERT_EQ(quarter->kind, KindArc);
    EXPECT_POINT(quarter->startPoint(), 5, 0);
    EXPECT_POINT(quarter->endPoint(), 0, 5);
    // 1000 is far beyond the circumference of 31.4, so the distance is limited to almost a whole
    // turn. The length may differ from the full one by no more than 0.001.
    std::unique_ptr<PathElement> whole(circle.pieceAtDistance(1000, 1));
    ASSERT_TRUE(whole) << "a whole turn stops short of the start";
    EXPECT_NEAR(whole->length(), circle.length(), 0.001);
    EXPECT_EQ(circle.pieceAtDistance(0, 1), nullptr);

    ArcElement arc(0, 0, 5, 0, 90, 0);
    EXPECT_EQ(arc.pieceTo(Point3(5, 0), 1), nullptr) << "nothing before the start";
    EXPECT_EQ(arc.pieceTo(Point3(0, 5), 0), nullptr) << "nothing after the end";
    // The distance is a length along the arc from its start, here 30 degrees at radius 5 or 2.618.
    // Flag 1 returns 0 to 30 degrees and flag 0 returns 30 to 90, so the two pieces together make
    // up the arc.
    std::unique_ptr<PathElement> head(arc.pieceAtDistance(5 * DegToRad(30), 1));
    EXPECT_POINT(head->endPoint(), 5 * cosd(30), 5 * sind(30));
    std::unique_ptr<PathElement> tail(arc.pieceAtDistance(5 * DegToRad(30), 0));
    EXPECT_POINT(tail->startPoint(), 5 * cosd(30), 5 * sind(30));
    EXPECT_POINT(tail->endPoint(), 0, 5);
}

TEST_P(CircleArcTest, TrimAndContain)
{
    ArcElement arc(0, 0, 5, 0, 90, 0);
    EXPECT_TRUE(arc.trimEnd(Point3(0, -5)) == false) << "the sweep jumped by more than half a turn";
    ArcElement kept(0, 0, 5, 0, 90, 0);
    // trimEnd can also lengthen the arc. Only the point's angle counts: (-1, 5) is 5.1 from the
    // centre, and the end moves from 90 to 101.3 degrees.
    EXPECT_TRUE(kept.trimEnd(Point3(-1, 5)));
    EXPECT_NEAR(kept.angleEnd, VectorAngle(5, -1, true, 0.01), 1e-9);

    ArcElement quarter(0, 0, 5, 0, 90, 0);
    EXPECT_TRUE(quarter.containsPoint(Point3(3, 3)));
    EXPECT_TRUE(quarter.containsPoint(Point3(1, 1))) << "loose: the radius is not tested";
    EXPECT_FALSE(quarter.containsPoint(Point3(-1, 1)));
    CircleElement circle(0, 0, 5, 0, 0);
    // (5, 5) is 7.07 from the centre and still accepted, while (5.1, 0) is not. The answer fits
    // the square round the circle and not its disc, so a caller can't take it as proof that a
    // point is on or in the circle.
    EXPECT_TRUE(circle.containsPoint(Point3(5, 5)));
    EXPECT_FALSE(circle.containsPoint(Point3(5.1, 0)));
}

TEST_P(CircleArcTest, RayOperations)
{
    CircleElement circle(0, 0, 5, 0, 0);
    // The answer is the one coordinate along the ray, y for up and down and x for right. At x = 3
    // a radius of 5 gives y = 4 or -4. A ray that misses returns NoValue.
    EXPECT_DOUBLE_EQ(circle.coordinateAt(Point3(3, 0), RayUp), 4);
    EXPECT_DOUBLE_EQ(circle.coordinateAt(Point3(3, 0), RayDown), -4);
    EXPECT_DOUBLE_EQ(circle.coordinateAt(Point3(3, -10), RayUp), -4) << "the nearer crossing";
    EXPECT_DOUBLE_EQ(circle.coordinateAt(Point3(0, 3), RayRight), 4);
    EXPECT_EQ(circle.coordinateAt(Point3(6, 0), RayUp), NoValue);
    EXPECT_TRUE(circle.pointOnRight(Point3(9, 0), RayUp)) << "outside a counter-clockwise circle";
    EXPECT_FALSE(circle.pointOnRight(Point3(1, 0), RayUp));

    ArcElement upper(0, 0, 5, 0, 180, 0);
    // Of the crossings at -4 and 4, only the upper one belongs to this half circle. In the next
    // check the ray starts above it at y = 10, so the crossing is behind and doesn't count.
    EXPECT_DOUBLE_EQ(upper.coordinateAt(Point3(3, -10), RayUp), 4) << "the lower crossing is off the sweep";
    EXPECT_EQ(upper.coordinateAt(Point3(3, 10), RayUp), NoValue);
    EXPECT_DOUBLE_EQ(upper.coordinateAt(Point3(-10, 3), RayRight), -4);
    EXPECT_TRUE(upper.touchesCoordinate(5, 0));
    EXPECT_TRUE(upper.touchesCoordinate(-5, 1));
    EXPECT_FALSE(upper.touchesCoordinate(5, 2));
}

TEST_P(CircleArcTest, TransformedCopies)
{
    ElementTransform equal;
    equal.scaleX = equal.scaleY = 2;
    equal.angle = 90;
    // The centre (1, 0) is scaled to (2, 0) and turned to (0, 2), the radius doubles to 6 and the
    // start angle moves from 10 to 100.
    std::unique_ptr<PathElement> bigger(CircleElement(1, 0, 3, 10, 0).transformedCopy(equal));
    ASSERT_EQ(bigger->kind, KindCircle);
    EXPECT_POINT(bigger->centre(), 0, 2);
    EXPECT_DOUBLE_EQ(bigger->radius(), 6);
    EXPECT_DOUBLE_EQ(static_cast<CircleElement&>(*bigger).angleStart, 100);

    ElementTransform stretch;
    stretch.scaleX = 2;
    stretch.scaleY = 1;
    // Unequal scales turn a circle into an ellipse, here with half axes 3 * 2 = 6 and 3 * 1 = 3,
    // and an arc into an elliptical arc. Callers must look at `kind` before casting the copy.
    std::unique_ptr<PathElement> ellipse(CircleElement(0, 0, 3, 0, 1).transformedCopy(stretch));
    ASSERT_EQ(ellipse->kind, KindEllipse);
    auto& e = static_cast<EllipseElement&>(*ellipse);
    EXPECT_DOUBLE_EQ(e.rx, 6);
    EXPECT_DOUBLE_EQ(e.ry, 3);
    EXPECT_EQ(e.clockwise, 1);
    std::unique_ptr<PathElement> ellipseArc(ArcElement(0, 0, 3, 0, 90, 0).transformedCopy(stretch));
    ASSERT_EQ(ellipseArc->kind, KindEllipseArc);
    EXPECT_POINT(ellipseArc->endPoint(), 0, 3);
    EXPECT_POINT(ellipseArc->startPoint(), 6, 0);
}

TEST_P(CircleArcTest, ReverseAndRotate)
{
    ArcElement arc(0, 0, 5, 0, 90, 0);
    EXPECT_EQ(arc.reverse(), 1);
    EXPECT_POINT(arc.startPoint(), 0, 5);
    EXPECT_POINT(arc.endPoint(), 5, 0);
    arc.rotate(Point3(0, 0), 90);
    EXPECT_POINT(arc.startPoint(), -5, 0);
    CircleElement circle(0, 0, 5, 0, 0);
    EXPECT_EQ(circle.reverse(), 1);
    // The start point stays at 0 degrees when a circle is reversed. What changes is the heading
    // there, from 90 to 270.
    EXPECT_DOUBLE_EQ(circle.startAngle(), 270);
    // Mirroring about x = 10 moves the centre from 0 to 20 and the start from 5 to 15. The
    // clockwise flag set by reverse() stays 1, as it does for arcs.
    circle.mirrorX(10);
    EXPECT_POINT(circle.centre(), 20, 0);
    EXPECT_POINT(circle.startPoint(), 15, 0);
    EXPECT_EQ(circle.clockwise, 1);
}

} // namespace

namespace {

// Angles from a damaged file may lie far outside a turn; nothing may step through them one by one.
TEST_P(CircleArcTest, AnglesFarOutsideATurnStayBounded)
{
    // At 1e300 neighbouring doubles lie much more than 360 apart, so adding or subtracting a turn
    // changes nothing and a loop doing so would not end. 41 points is what a full circle gives, so
    // an arc may not exceed it.
    ArcElement arc(0, 0, 5, 1e300, -1e300, 0);
    CursorList<Point3> points;
    arc.appendPoints(points);
    EXPECT_LE(points.count(), 41);
    arc.computeExtent();
    EXPECT_TRUE(arc.extent.isValid());

    EllipseArcElement ellipseArc(0, 0, 5, 3, 1e300, 7e299, 0, 1);
    ellipseArc.computeExtent();
    EXPECT_TRUE(ellipseArc.extent.isValid());
    DynPtrArray<PathElement> arcs;
    int index = -1;
    ellipseArc.expandInto(arcs, index, 0);
    EXPECT_LE(arcs.count(), 100);
    arcs.deleteAllObjects();
    double lo, hi;
    // Whatever the angles, the span has to be above zero and at most one turn, with a little room
    // for rounding.
    AngleSpan(1e300, 5, false, lo, hi);
    EXPECT_LT(hi - lo, 360.000001);
    EXPECT_GT(hi, lo);
    TakeMathError();
}

} // namespace

namespace {

// An arc answers its ends from the points its box worked out only while none of its fields has moved since:
// a field written directly (the editor's drafting and the part checks write them) must show at once.
TEST_P(CircleArcTest, EndPointsFollowFieldsWrittenDirectly)
{
    struct Change {
        const char* what;
        void (*apply)(ArcElement&);
    };
    // The change of 1e-9 is there because an arc that compared its fields within a tolerance would
    // miss it and answer with the old ends. The "nothing" case covers the opposite path, where the
    // kept points are still valid.
    const Change changes[] = {
        {"nothing", [](ArcElement&) {}},
        {"centre x", [](ArcElement& a) { a.cx += 0.25; }},
        {"centre y", [](ArcElement& a) { a.cy -= 1e-9; }},
        {"radius", [](ArcElement& a) { a.r *= 2; }},
        {"start angle", [](ArcElement& a) { a.angleStart = 33.3; }},
        {"end angle", [](ArcElement& a) { a.angleEnd = 271; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        ArcElement arc(3, 7, 12.5, 10, 200, 1);
        // The box has to be worked out before the change, otherwise the arc would hold no earlier
        // end points that could be out of date.
        arc.computeExtent();
        change.apply(arc);
        // The clone is taken after the change, so it would show any outdated points copied along
        // with the fields.
        std::unique_ptr<PathElement> copy(arc.clone());
        // Never asked for its box: its ends are worked out from its fields.
        const ArcElement fresh(arc.cx, arc.cy, arc.r, arc.angleStart, arc.angleEnd, arc.clockwise);
        for (const PathElement* e : {static_cast<const PathElement*>(&arc), static_cast<const PathElement*>(copy.get())}) {
            // Exact equality is intended: kept and freshly computed ends must agree to the last
            // bit.
            EXPECT_EQ(e->startPoint().x, fresh.startPoint().x);
            EXPECT_EQ(e->startPoint().y, fresh.startPoint().y);
            EXPECT_EQ(e->endPoint().x, fresh.endPoint().x);
            EXPECT_EQ(e->endPoint().y, fresh.endPoint().y);
        }
    }
}

} // namespace
