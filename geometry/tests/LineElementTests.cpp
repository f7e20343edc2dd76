#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/LineElement.h"
#include "geometry/NotchElement.h"
#include "geometry/PointElement.h"
#include "geometry/tests/GeometryTestSupport.h"

#include <memory>

namespace {

class LineTest : public UnitsTest {};
INSTANTIATE_UNITS(LineTest);

class ElementBaseTest : public UnitsTest {};
INSTANTIATE_UNITS(ElementBaseTest);

TEST_P(LineTest, DegenerateLine)
{
    LineElement line(3, 4, 3, 4);
    EXPECT_TRUE(line.isDegenerate());
    EXPECT_POINT(line.closestPoint(Point3(10, 10)), 3, 4);
    Point3 foot;
    EXPECT_FALSE(line.perpendicularFoot(Point3(10, 10), foot));
    line.setEndPoint(Point3(5, 4));
    EXPECT_FALSE(line.isDegenerate());
    EXPECT_DOUBLE_EQ(line.length(), 2);
}

TEST_P(LineTest, Trimming)
{
    LineElement start(0, 0, 10, 0);
    EXPECT_FALSE(start.trimStart(Point3(12, 0))) << "the direction flipped";
    EXPECT_POINT(start.startPoint(), 12, 0) << "moved all the same";

    LineElement end(0, 0, 10, 0);
    EXPECT_TRUE(end.trimEnd(Point3(10, 0.0004)));
    LineElement shrunk(0, 0, 10, 0);
    EXPECT_FALSE(shrunk.trimEnd(Point3(0, 0))) << "nothing left";
    LineElement shorter(0, 0, 10, 0);
    EXPECT_TRUE(shorter.trimStart(Point3(4, 0)));
    EXPECT_DOUBLE_EQ(shorter.length(), 6);
}

TEST_P(LineTest, RayCoordinates)
{
    LineElement vertical(2, 5, 2, -3);
    EXPECT_DOUBLE_EQ(vertical.coordinateAt(Point3(2, -10), RayUp), -3) << "an upward ray meets the lower end";
    EXPECT_DOUBLE_EQ(vertical.coordinateAt(Point3(2, 10), RayDown), 5);
    LineElement slope(0, 0, 10, 10);
    EXPECT_DOUBLE_EQ(slope.coordinateAt(Point3(4, -1), RayUp), 4);
    EXPECT_DOUBLE_EQ(slope.coordinateAt(Point3(-1, 7), RayRight), 7);
    EXPECT_EQ(slope.coordinateAt(Point3(11, 0), RayUp), NoValue);
    EXPECT_EQ(slope.coordinateAt(Point3(5, 0), 7), NoValue);
    // Material lies right of the travel: the top of a clockwise square is crossed from inside.
    LineElement top(0, 1, 1, 1);
    EXPECT_TRUE(top.pointOnRight(Point3(0.5, 0.5), RayUp));
    LineElement bottom(1, 0, 0, 0);
    EXPECT_FALSE(bottom.pointOnRight(Point3(0.5, 0.5), RayUp));
}

TEST_P(LineTest, AreaTermsOfTheUnitSquare)
{
    const double clockwise[][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    double cw = 0, ccw = 0;
    for (int i = 0; i < 4; ++i) {
        const double* a = clockwise[i];
        const double* b = clockwise[(i + 1) % 4];
        cw += LineElement(a[0], a[1], b[0], b[1]).areaTerm();
        ccw += LineElement(b[0], b[1], a[0], a[1]).areaTerm();
    }
    EXPECT_DOUBLE_EQ(cw, 1);
    EXPECT_DOUBLE_EQ(ccw, -1);
}

TEST_P(LineTest, Pieces)
{
    LineElement line(0, 0, 10, 0);
    std::unique_ptr<PathElement> whole(line.pieceAtDistance(15, 1));
    ASSERT_TRUE(whole);
    EXPECT_POINT(whole->endPoint(), 10, 0);
    EXPECT_EQ(line.pieceAtDistance(15, 0), nullptr) << "shorter than the tolerance";
    std::unique_ptr<PathElement> head(line.pieceAtDistance(4, 1));
    std::unique_ptr<PathElement> tail(line.pieceAtDistance(4, 0));
    EXPECT_POINT(head->endPoint(), 4, 0);
    EXPECT_POINT(tail->startPoint(), 4, 0);
    EXPECT_POINT(tail->endPoint(), 10, 0);
    std::unique_ptr<PathElement> projected(line.pieceTo(Point3(7, 3), 1));
    EXPECT_POINT(projected->endPoint(), 7, 0);
    EXPECT_EQ(LineElement(1, 1, 1, 1).pieceAtDistance(1, 1), nullptr);
}

TEST_P(LineTest, LooseContainment)
{
    LineElement flat(0, 0, 10, 0);
    EXPECT_TRUE(flat.containsPoint(Point3(5, 0.0009)));
    EXPECT_TRUE(flat.containsPoint(Point3(5, -0.0009)));
    EXPECT_FALSE(flat.containsPoint(Point3(5, 0.002)));
    EXPECT_FALSE(flat.containsPoint(Point3(10.01, 0)));
    LineElement upright(0, 0, 0, 10);
    EXPECT_TRUE(upright.containsPoint(Point3(0.0005, 3)));
    EXPECT_FALSE(upright.containsPoint(Point3(0, 10.5)));
    LineElement dot(1, 1, 1.0001, 1);
    EXPECT_TRUE(dot.containsPoint(Point3(1.009, 1.009)));
}

TEST_P(LineTest, MovesAndMirrors)
{
    LineElement line(0, 0, 10, 0);
    line.computeExtent();
    line.move(Point3(1, 2));
    EXPECT_TRUE(line.extentValid) << "a move carries the box along";
    EXPECT_DOUBLE_EQ(line.extent.minX(), 1);
    EXPECT_DOUBLE_EQ(line.extent.maxY(), 2);
    line.mirrorX(0);
    EXPECT_POINT(line.startPoint(), -11, 2) << "mirrored and reversed";
    EXPECT_POINT(line.endPoint(), -1, 2);
    line.rotate(Point3(-1, 2), 90);
    EXPECT_POINT(line.startPoint(), -1, -8);
    std::unique_ptr<PathElement> offset(LineElement(0, 0, 10, 0).offsetCopy(2));
    EXPECT_POINT(offset->startPoint(), 0, 2);
    EXPECT_POINT(offset->endPoint(), 10, 2);
    EXPECT_EQ(LineElement(0, 0, 10, 0).sideOfPoint(Point3(5, 1)), 1);
    EXPECT_EQ(LineElement(0, 0, 10, 0).sideOfPoint(Point3(5, -1)), -1);
}

TEST_P(LineTest, RectangleHasNoEnds)
{
    RectangleElement box(0, 0, 4, 3);
    EXPECT_TRUE(IsNoPoint(box.startPoint()));
    EXPECT_EQ(box.length(), 0);
    EXPECT_DOUBLE_EQ(box.diagonal, 5);
    CursorList<Point3> corners;
    box.appendPoints(corners);
    ASSERT_EQ(corners.count(), 4);
    EXPECT_POINT(corners.at(1), 0, 3);
    EXPECT_POINT(corners.at(3), 4, 0);
    EXPECT_TRUE(RectangleElement(2, 2, 2, 2).isDegenerate());
}

TEST_P(ElementBaseTest, DefaultElementsAreDegenerate)
{
    std::unique_ptr<PathElement> elements[] = {
        std::make_unique<PathElement>(),  std::make_unique<LineElement>(),  std::make_unique<RectangleElement>(),
        std::make_unique<CircleElement>(), std::make_unique<ArcElement>(), std::make_unique<PointElement>(),
        std::make_unique<NotchElement>()};
    for (auto& e : elements) {
        SCOPED_TRACE(e->kind);
        EXPECT_TRUE(e->isDegenerate());
        EXPECT_EQ(e->leadMarker, 0);
        EXPECT_EQ(e->label, nullptr);
    }
}

TEST_P(ElementBaseTest, SameAs)
{
    double t = UnitTolerance();
    LineElement line(0, 0, 10, 0);
    std::unique_ptr<PathElement> reversed(line.clone());
    reversed->reverse();
    EXPECT_FALSE(line.sameAs(*reversed));
    EXPECT_TRUE(line.sameAs(LineElement(0, t / 2, 10, -t / 2)));
    EXPECT_FALSE(line.sameAs(LineElement(0, 2 * t, 10, 0)));
    EXPECT_FALSE(line.sameAs(ArcElement(5, 0, 5, 180, 0, 1))) << "kinds differ";
}

TEST_P(ElementBaseTest, CopyBaseToCopiesTheLabel)
{
    LineElement labelled(0, 0, 1, 0);
    labelled.setLabel("M*");
    labelled.leadMarker = 1;
    labelled.setFlag(ElementNotchPiece);
    LineElement target(0, 0, 2, 0);
    labelled.copyBaseTo(&target);
    ASSERT_NE(target.label, nullptr);
    EXPECT_NE(target.label, labelled.label) << "a separate copy";
    EXPECT_STREQ(target.label->text.c_str(), "M*");
    EXPECT_EQ(target.leadMarker, 1);
    EXPECT_TRUE(target.hasFlag(ElementNotchPiece));

    LineElement plain(0, 0, 1, 0);
    plain.copyBaseTo(&target);
    EXPECT_EQ(target.label, nullptr);
    plain.copyBaseTo(nullptr);
}

TEST_P(ElementBaseTest, Flags)
{
    LineElement line(0, 0, 1, 0);
    EXPECT_EQ(line.setFlag(0x10), 1);
    EXPECT_EQ(line.setFlag(0x10), 0) << "already set";
    EXPECT_EQ(line.clearFlag(0x30), 1);
    EXPECT_EQ(line.clearFlag(0x30), 0);
    line.setFlag(0x5);
    line.clearFlag(~0u);
    EXPECT_EQ(line.flags, 0u);
}

TEST_P(ElementBaseTest, TurnsAndEnds)
{
    LineElement line(0, 0, 10, 0);
    EXPECT_EQ(line.turnAngleTo(nullptr, false), 0);
    LineElement straightOn(10, 0, 20, 0);
    EXPECT_DOUBLE_EQ(line.turnAngleTo(&straightOn, false), 180);
    LineElement left(10, 0, 10, 5);
    EXPECT_DOUBLE_EQ(line.turnAngleTo(&left, false), 270);
    EXPECT_POINT(line.nearerEnd(Point3(5, 1)), 0, 0) << "a tie goes to the start";
    EXPECT_POINT(line.nearerEnd(Point3(6, 1)), 10, 0);
    EXPECT_DOUBLE_EQ(line.distanceTo(Point3(13, 4)), 5);
    line.extendBoth(2);
    EXPECT_POINT(line.startPoint(), -2, 0);
    EXPECT_POINT(line.endPoint(), 12, 0);
    LineElement diagonal(0, 0, 1, 1);
    diagonal.mirrorAboutLine(Point3(0, 0), 0);
    EXPECT_POINT(diagonal.startPoint(), 1, -1) << "mirrored about the x axis and reversed";
    EXPECT_POINT(diagonal.endPoint(), 0, 0);
}

TEST_P(ElementBaseTest, RayHits)
{
    // Two elements meet where the ray crosses and disagree on the side: the crossing stays undecided.
    LineElement inward(-5, 5, 0, 5);
    LineElement outward(5, 5, 0, 5);
    RayHit tie;
    EXPECT_EQ(inward.rayHit(Point3(0, 0), RayUp, tie), 1);
    EXPECT_EQ(tie.element, &inward);
    EXPECT_EQ(outward.rayHit(Point3(0, 0), RayUp, tie), 0);
    EXPECT_EQ(tie.tie, 1);
    EXPECT_FALSE(tie.hasCrossing());

    // A point on the element records it at distance 0, whatever the side test says.
    LineElement under(10, 0, 0, 0);
    RayHit on;
    EXPECT_EQ(under.rayHit(Point3(5, 0), RayUp, on), 1);
    EXPECT_EQ(on.distance, 0);
    EXPECT_EQ(on.element, &under);

    // The nearer crossing wins; one behind the point does not count.
    LineElement nearTop(0, 2, 10, 2), farTop(0, 8, 10, 8), below(0, -1, 10, -1);
    RayHit hit;
    EXPECT_EQ(farTop.rayHit(Point3(5, 0), RayUp, hit), 1);
    EXPECT_EQ(nearTop.rayHit(Point3(5, 0), RayUp, hit), 1);
    EXPECT_EQ(below.rayHit(Point3(5, 0), RayUp, hit), 0);
    EXPECT_EQ(hit.element, &nearTop);
    EXPECT_DOUBLE_EQ(hit.distance, 2);
    EXPECT_DOUBLE_EQ(hit.prevDistance, 8);
    EXPECT_EQ(farTop.rayHit(Point3(5, 0), RayUp, hit), 0);
    // A vertical line is too narrow for a vertical ray.
    EXPECT_EQ(LineElement(5, 1, 5, 9).rayHit(Point3(5, 0), RayUp, hit), 0);
}

TEST(ElementTransform, ScaleAboutAPoint)
{
    ElementTransform t;
    t.text = "x";
    t.setScaleAbout(Point3(2, 3), Point3(1, 1));
    EXPECT_STREQ(t.text.c_str(), "");
    EXPECT_POINT(t.map(Point3(1, 1)), 1, 1);
    EXPECT_POINT(t.map(Point3(2, 2)), 3, 4);
    ElementTransform turn;
    turn.angle = 90;
    turn.targetX = 10;
    EXPECT_POINT(turn.map(Point3(1, 0)), 10, 1);
    std::unique_ptr<PathElement> copy(LineElement(0, 0, 1, 0).transformedCopy(turn));
    EXPECT_POINT(copy->endPoint(), 10, 1);
}

} // namespace
