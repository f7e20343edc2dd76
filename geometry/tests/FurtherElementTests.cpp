/*
 * Exercises the notch, mark, point and ellipse elements through their geometry: lengths,
 * mirroring, closest points, boxes and expansion into simpler elements. Each test runs once per
 * unit system, and only the size of an expanded point depends on it. Ellipse expansion takes its
 * step count from a global hook, which tests set before expanding and the fixture clears
 * afterwards. Expanded elements land in a list that owns them, and two helpers measure how well
 * the resulting arcs follow the ellipse.
 */
#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"
#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/EllipseArcElement.h"
#include "geometry/EllipseElement.h"
#include "geometry/MarkElement.h"
#include "geometry/NotchElement.h"
#include "geometry/PointElement.h"
#include "geometry/tests/GeometryTestSupport.h"

#include <cmath>
#include <memory>

namespace {

class FurtherElementTest : public UnitsTest {
protected:
    // The hook is global, so a table left in place would change the step counts of later tests.
    void TearDown() override
    {
        TheGeometryHooks().segmentsForDiameter = nullptr;
        UnitsTest::TearDown();
    }
    // The table stays in force until the next call or the end of the test.
    static void useDiameterSegments(int (*table)(double)) { TheGeometryHooks().segmentsForDiameter = table; }
};
INSTANTIATE_UNITS(FurtherElementTest);

// Deletes its elements when it goes out of scope. Only heap objects may go in, which is why a test
// inserts a clone of its local point and not the point itself.
struct ElementList : DynPtrArray<PathElement> {
    ~ElementList() { deleteAllObjects(); }
};

// How far a point lies off the ellipse, as a fraction of its radii.
double OffEllipse(const Point3& p, double cx, double cy, double rx, double ry, double rotation)
{
    // Moves the centre to the origin, turns the rotation back and divides by the radii, which
    // makes the ellipse a unit circle. With radii 10 and 5 and a rotation of 90, the point (0, 10)
    // turns to (10, 0), scales to (1, 0) and gives 0. Both radii must be non-zero.
    double x = p.x - cx, y = p.y - cy;
    RotateXY(x, y, -rotation);
    return std::fabs(std::hypot(x / rx, y / ry) - 1);
}

// The arcs follow each other without gaps and lie near the ellipse.
void ExpectArcChain(const ElementList& arcs, const EllipseElement& on)
{
    // An empty list passes without a single check, so callers compare the count themselves.
    for (int i = 0; i < arcs.count(); ++i) {
        PathElement* arc = arcs.at(i);
        ASSERT_EQ(arc->kind, KindArc);
        EXPECT_LT(OffEllipse(arc->startPoint(), on.cx, on.cy, on.rx, on.ry, on.rotation), 1e-9);
        // Circular arcs meet the ellipse at their ends but only approximate it between them, hence
        // the much wider tolerance here.
        EXPECT_LT(OffEllipse(arc->midPoint(), on.cx, on.cy, on.rx, on.ry, on.rotation), 0.01);
        // The last arc has no successor; whether the chain ends in the right place is left to the
        // caller.
        if (i + 1 < arcs.count()) {
            EXPECT_POINT(arc->endPoint(), arcs.at(i + 1)->startPoint().x, arcs.at(i + 1)->startPoint().y);
        }
    }
}

TEST_P(FurtherElementTest, Notches)
{
    NotchElement seam(NotchSizeOfSeam, 90, 1, 1);
    EXPECT_EQ(seam.sizeIsSeam, 1);
    EXPECT_EQ(seam.sizeIsAllowance, 0);
    // The size given is a marker and not a measure, so the length has to come from the seam
    // allowance.
    EXPECT_DOUBLE_EQ(seam.length(), 2);
    EXPECT_FALSE(seam.isDegenerate());
    EXPECT_TRUE(NotchElement(0, 90, 1, 1).isDegenerate());
    // The angle of -10 is not kept: the opening becomes 0 and the notch counts as plain.
    NotchElement slit(5, -10, 1, 0);
    EXPECT_EQ(slit.opening, 0);
    EXPECT_EQ(slit.plain, 1);
    EXPECT_EQ(NotchElement(NotchSizeOfAllowances, 60, 0, 1).sizeIsAllowance, 1);
    EXPECT_TRUE(IsNoPoint(seam.startPoint())) << "a notch has no points of its own";

    NamedNotchElement named(0, 7, 1, 2.5);
    EXPECT_EQ(named.notchIndex, -1);
    // The order matters, as each call changes the notch: the first yields 1 and the second, on the
    // mirrored notch, 0 again.
    EXPECT_EQ(named.mirrorX(0), 1);
    EXPECT_EQ(named.mirrorX(0), 0) << "twice restores the side";
    std::unique_ptr<PathElement> copy(named.clone());
    EXPECT_EQ(static_cast<NamedNotchElement&>(*copy).code, 7);
    // This constructor accepts a null record and leaves the index at 0, not at the -1 seen above.
    EXPECT_EQ(NamedNotchElement(1, nullptr, 3).notchIndex, 0) << "no record";
}

TEST_P(FurtherElementTest, Marks)
{
    MarkElement start(Point3(3, 4), "A", MarkAtStart, 1.5);
    // The polar values follow from the position: the sides 3 and 4 give the radius 5 and an angle
    // of about 53.13.
    EXPECT_DOUBLE_EQ(start.polarRadius, 5);
    EXPECT_NEAR(start.polarAngle, 53.130, PointTolerance);
    EXPECT_TRUE(start.extentValid);
    // Mirroring at x = 0 takes x from 3 to -3 and the angle to 180 - 53.13 = 126.87, and the start
    // flag becomes the end flag.
    start.mirrorX(0);
    EXPECT_EQ(start.markFlags, MarkAtEnd);
    EXPECT_POINT(start.position, -3, 4);
    EXPECT_NEAR(start.polarAngle, 126.870, PointTolerance);
    MarkElement both(Point3(3, 4), "B", MarkAtStart | MarkFixed, 0);
    both.mirrorX(0);
    EXPECT_EQ(both.markFlags, MarkAtStart | MarkFixed) << "only the bare start flag turns";

    MarkElement fixed(Point3(1, 1), "F", MarkFixed, 0);
    fixed.move(Point3(5, 5));
    fixed.rotate(Point3(0, 0), 90);
    ElementTransform t;
    // Would shift the copy by 10 if the mark were not fixed.
    t.targetX = 10;
    std::unique_ptr<PathElement> copy(fixed.transformedCopy(t));
    EXPECT_POINT(fixed.position, 1, 1);
    EXPECT_POINT(static_cast<MarkElement&>(*copy).position, 1, 1);
    // The axis is x = 2, so x becomes 2 * 2 - 1 = 3 while y stays 1.
    fixed.mirrorX(2);
    EXPECT_POINT(fixed.position, 3, 1) << "mirroring moves even a fixed mark";

    MarkElement loose(Point3(1, 0), "L", 0, 0);
    loose.rotate(Point3(0, 0), 90);
    EXPECT_POINT(loose.position, 0, 1);
    EXPECT_DOUBLE_EQ(loose.polarAngle, 90);
}

TEST_P(FurtherElementTest, PointExpandsToASmallCircle)
{
    PointElement point(2, 3, 'X');
    EXPECT_TRUE(point.isDegenerate()) << "until its creator clears the bit";
    ElementList list;
    list.insertAt(point.clone(), -1);
    // The index goes in as the position of the element being expanded and comes out as that of the
    // last one added. Here the circle lands behind the point, at 1, and the point stays in the
    // list.
    int index = 0;
    EXPECT_TRUE(point.expandInto(list, index, 0));
    EXPECT_EQ(index, 1);
    ASSERT_EQ(list.count(), 2);
    auto* circle = static_cast<CircleElement*>(list.at(1));
    ASSERT_EQ(circle->kind, KindCircle);
    EXPECT_DOUBLE_EQ(circle->r, metric ? 1.0 : 0.05);
    EXPECT_EQ(circle->angleStart, 0);
    EXPECT_EQ(circle->clockwise, 0);
    EXPECT_POINT(circle->centre(), 2, 3);
}

TEST_P(FurtherElementTest, EllipseBoxFollowsTheRotation)
{
    // A quarter turn stands the long axis upright, so the box is 2 * 5 wide and 2 * 10 high.
    EllipseElement ellipse(0, 0, 10, 5, 0, 90, 0);
    ellipse.computeExtent();
    EXPECT_NEAR(ellipse.extent.width(), 10, 0.01);
    EXPECT_NEAR(ellipse.extent.height(), 20, 0.01);
    EXPECT_TRUE(EllipseElement(0, 0, 10, 0, 0, 0, 0).isDegenerate());
}

TEST_P(FurtherElementTest, EllipseRotationInPolylineClosestAndMiddle)
{
    EllipseElement ellipse(1, 1, 10, 5, 0, 90, 0);
    EXPECT_POINT(ellipse.startPoint(), 1, 11);
    EXPECT_POINT(ellipse.midPoint(), 1, -9);
    EXPECT_POINT(ellipse.closestPoint(Point3(1, 30)), 1, 11);
    EXPECT_POINT(ellipse.closestPoint(Point3(-30, 1)), -4, 1);
    CursorList<Point3> points;
    ellipse.appendPoints(points);
    // Forty steps and a closing point that repeats the first. The quarter below keeps the same
    // spacing with 10 steps and 11 points.
    ASSERT_EQ(points.count(), 41);
    EXPECT_POINT(points.at(0), 1, 11);
    EXPECT_POINT(points.at(40), 1, 11);
    for (const Point3& p : points)
        EXPECT_LT(OffEllipse(p, 1, 1, 10, 5, 90), 1e-9);

    EllipseArcElement quarter(0, 0, 10, 5, 0, 90, 90, 0);
    EXPECT_POINT(quarter.midPoint(), -5 * sind(45), 10 * cosd(45));
    // The end is not chosen by straight distance: the point lies about 12.1 from the start (0, 10)
    // but only 10.0 from the end (-5, 0). Measured by angle round the ellipse, the start is the
    // nearer one.
    EXPECT_POINT(quarter.closestPoint(Point3(5, -1)), 0, 10) << "off the sweep, nearer the start";
    CursorList<Point3> arcPoints;
    quarter.appendPoints(arcPoints);
    EXPECT_EQ(arcPoints.count(), 11);
    EXPECT_POINT(arcPoints.at(10), -5, 0);
}

// Both tables ignore the diameter, so the expected counts do not depend on the size of the
// ellipse.
int TenSegments(double) { return 10; }
int ThirtySixSegments(double) { return 36; }

TEST_P(FurtherElementTest, EllipseExpansion)
{
    useDiameterSegments(TenSegments);
    EllipseElement ellipse(0, 0, 10, 5, 30, 20, 0);
    ElementList arcs;
    // With -1 and an empty list the first arc goes to position 0, and the index ends at the last
    // arc, 7.
    int index = -1;
    EXPECT_TRUE(ellipse.expandInto(arcs, index, 0));
    EXPECT_EQ(arcs.count(), 8) << "at least 16 steps, two to an arc";
    EXPECT_EQ(index, 7);
    ExpectArcChain(arcs, ellipse);
    EXPECT_POINT(arcs.at(0)->startPoint(), ellipse.startPoint().x, ellipse.startPoint().y);
    EXPECT_POINT(arcs.at(7)->endPoint(), ellipse.startPoint().x, ellipse.startPoint().y);

    // An odd step count is rounded up, so that the chain closes where it began.
    ElementList odd;
    index = -1;
    // A step count other than 0 is used instead of the table's: 17 becomes 18, which makes 9 arcs.
    ellipse.expandInto(odd, index, 17);
    EXPECT_EQ(odd.count(), 9);
    EXPECT_POINT(odd.at(8)->endPoint(), ellipse.startPoint().x, ellipse.startPoint().y);

    useDiameterSegments(ThirtySixSegments);
    EllipseArcElement quarter(0, 0, 10, 5, 0, 90, 0, 0);
    ElementList quarterArcs;
    index = -1;
    EXPECT_TRUE(quarter.expandInto(quarterArcs, index, 0));
    // The table's 36 stands for a whole turn, so a sweep of 90 degrees gets a quarter of it.
    EXPECT_EQ(quarterArcs.count(), 9);
    EXPECT_POINT(quarterArcs.at(0)->startPoint(), 10, 0);
    EXPECT_POINT(quarterArcs.at(8)->endPoint(), 0, 5);
    // The same quarter run backwards: the angles are swapped, and the clockwise flag must reach
    // the single arcs too.
    EllipseArcElement back(0, 0, 10, 5, 90, 0, 0, 1);
    ElementList backArcs;
    index = -1;
    back.expandInto(backArcs, index, 0);
    ASSERT_EQ(backArcs.count(), 9);
    EXPECT_POINT(backArcs.at(0)->startPoint(), 0, 5);
    EXPECT_EQ(static_cast<ArcElement*>(backArcs.at(0))->clockwise, 1);
    EXPECT_POINT(backArcs.at(8)->endPoint(), 10, 0);

    // Equal angles are a whole turn here as in the box and the drawing.
    EllipseArcElement whole(0, 0, 10, 5, 45, 45, 0, 0);
    ElementList wholeArcs;
    index = -1;
    whole.expandInto(wholeArcs, index, 0);
    // A sweep taken as 90 - 90 style difference would be 0 here; the full 36 arcs show that it
    // counts as 360.
    EXPECT_EQ(wholeArcs.count(), 36);
}

TEST_P(FurtherElementTest, EllipseArcBox)
{
    EllipseArcElement upper(0, 0, 10, 5, 0, 180, 0, 0);
    upper.computeExtent();
    EXPECT_NEAR(upper.extent.minX(), -10, 1e-9);
    EXPECT_NEAR(upper.extent.maxX(), 10, 1e-9);
    // The box follows the sweep and not the whole ellipse: its top, 5, is reached at 90 degrees,
    // between the ends, while the lower half adds nothing.
    EXPECT_NEAR(upper.extent.minY(), 0, 1e-9);
    EXPECT_NEAR(upper.extent.maxY(), 5, 1e-9);
    // The same angles turned clockwise pass through 270 degrees, so the box covers the other half.
    EllipseArcElement lower(0, 0, 10, 5, 0, 180, 0, 1);
    lower.computeExtent();
    EXPECT_NEAR(lower.extent.minY(), -5, 1e-9);
    EXPECT_NEAR(lower.extent.maxY(), 0, 1e-9);
}

} // namespace
