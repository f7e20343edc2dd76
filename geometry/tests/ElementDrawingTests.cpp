// The path elements drawn into a memory surface: the pixels they light are computed here from the mapping.

#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/EllipseArcElement.h"
#include "geometry/EllipseElement.h"
#include "geometry/LineElement.h"
#include "geometry/PointElement.h"
#include "geometry/tests/IslandTestKit.h"
#include "geometry/tests/ViewTestKit.h"

#include <cmath>
#include <functional>
#include <memory>

namespace {

// World (0, 0) at pixel (100, 100), one unit a pixel, y up.
class ElementDrawingTest : public ::testing::Test {
protected:
    // By the time this body runs both members exist, whatever their order below, so the mapping
    // can be set on a finished canvas.
    ElementDrawingTest() { MapUnitsToPixels(view, canvas, 100, 100); }

    // lround takes halves away from zero, so px(5.2) is 105 and px(-0.5) is 99. Expected pixels
    // are worked out here rather than asked of the view, which keeps the two independent.
    int px(double x) const { return 100 + int(std::lround(x)); }
    int py(double y) const { return 100 - int(std::lround(y)); }
    // Ink within a pixel of the world point.
    bool inkAt(double x, double y) { return InkNear(canvas, px(x), py(y), Black, 1); }

    // The mapping puts world x from -100 to 99 and y from -99 to 100 on the canvas. Shapes in new
    // tests have to stay in that range to be seen whole.
    Canvas canvas{200, 200};
    ViewTransform view;
};

TEST_F(ElementDrawingTest, ALineLightsItsPixelsButTheLast)
{
    LineElement(-30, 20, 40, 20).draw(view, nullptr, nullptr);
    LineElement(-50, -40, -50, 10).draw(view, nullptr, nullptr);
    for (int x = -30; x < 40; ++x)
        EXPECT_TRUE(canvas.is(px(x), py(20), Black)) << x;
    EXPECT_FALSE(canvas.is(px(40), py(20), Black));
    EXPECT_FALSE(canvas.is(px(-31), py(20), Black));
    for (int y = -40; y < 10; ++y)
        EXPECT_TRUE(canvas.is(px(-50), py(y), Black)) << y;
    // 70 columns from -30 to 39 and 50 rows from -40 to 9. The lines do not cross, so an exact
    // total also rules out stray pixels elsewhere.
    EXPECT_EQ(CountColour(canvas, Black), 70 + 50);
    // A line within one pixel is that pixel.
    canvas.fill(White);
    // Both ends round to pixel (105, 95). Leaving out the last pixel here would leave nothing, so
    // this length is a case of its own.
    LineElement(5, 5, 5.2, 5.1).draw(view, nullptr, nullptr);
    EXPECT_EQ(CountColour(canvas, Black), 1);
    EXPECT_TRUE(canvas.is(px(5), py(5), Black));
}

TEST_F(ElementDrawingTest, ArcsRunTheirOwnWayRound)
{
    // From 0 to 90 degrees: counter-clockwise the quarter above right, clockwise the other three.
    struct Case {
        int32_t clockwise;
        std::vector<double> inked;
        std::vector<double> clear;
    } cases[] = {
        {0, {10, 45, 80, 90}, {135, 180, 225, 315}},
        {1, {135, 180, 225, 315, 0}, {30, 45, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clockwise);
        canvas.fill(White);
        ArcElement(0, 0, 60, 0, 90, c.clockwise).draw(view, nullptr, nullptr);
        // The end at 90 can be listed although its very last pixel may stay unlit, because inkAt
        // accepts ink one pixel away.
        for (double a : c.inked)
            EXPECT_TRUE(inkAt(60 * cosd(a), 60 * sind(a))) << a;
        // These angles keep well clear of both ends for the same reason: ink near an end would
        // count as a hit.
        for (double a : c.clear)
            EXPECT_FALSE(inkAt(60 * cosd(a), 60 * sind(a))) << a;
        // Blank at the centre means neither a filled sector nor radii were drawn.
        EXPECT_FALSE(inkAt(0, 0));
    }
}

TEST_F(ElementDrawingTest, CirclesAndRotatedEllipses)
{
    CircleElement(-20, 10, 50, 30, 1).draw(view, nullptr, nullptr);
    for (double a = 0; a < 360; a += 15)
        EXPECT_TRUE(inkAt(-20 + 50 * cosd(a), 10 + 50 * sind(a))) << a;
    EXPECT_FALSE(inkAt(-20, 10));

    canvas.fill(White);
    EllipseElement ellipse(0, 0, 80, 30, 0, 30, 0);
    ellipse.draw(view, nullptr, nullptr);
    for (double a = 0; a < 360; a += 20) {
        double x, y;
        EllipsePoint(x, y, 0, 0, 80, 30, a, 30);
        EXPECT_TRUE(inkAt(x, y)) << a;
    }
    // Turned by 30 degrees, the long axis ends near (69, 40) and the curve crosses the x axis near
    // 50, so (80, 0) is inked if the rotation is ignored.
    EXPECT_FALSE(inkAt(80, 0)) << "the unturned ellipse's end";

    canvas.fill(White);
    EllipseArcElement(0, 0, 80, 30, 0, 90, 30, 0).draw(view, nullptr, nullptr);
    double x, y;
    EllipsePoint(x, y, 0, 0, 80, 30, 45, 30);
    EXPECT_TRUE(inkAt(x, y));
    // 200 degrees lies on the full ellipse but outside the 0 to 90 sweep, so ink here would mean
    // the whole curve was drawn.
    EllipsePoint(x, y, 0, 0, 80, 30, 200, 30);
    EXPECT_FALSE(inkAt(x, y));
}

TEST_F(ElementDrawingTest, DegenerateElementsDrawNothingAndAppendNoScreenPoint)
{
    std::vector<std::unique_ptr<PathElement>> degenerate;
    degenerate.emplace_back(new LineElement());
    degenerate.emplace_back(new LineElement(4, 4, 4, 4));
    degenerate.emplace_back(new CircleElement());
    degenerate.emplace_back(new ArcElement());
    degenerate.emplace_back(new EllipseElement());
    degenerate.emplace_back(new PointElement(3, 3, 'X'));   // a point keeps the bit until its maker clears it
    degenerate.emplace_back(new RectangleElement(1, 1, 1, 1));
    // The raw pointer is kept just long enough to set the label. Ownership passes to the vector
    // with the emplace_back below.
    auto* labelled = new LineElement(2, 2, 2, 2);
    labelled->setLabel("M");
    degenerate.emplace_back(labelled);
    for (auto& element : degenerate) {
        SCOPED_TRACE(element->kind);
        element->draw(view, nullptr, nullptr);
        element->drawLabel(view);
        // A new array for each element, so the zero count speaks for that element alone.
        IntPointArray points;
        // The answer is 1 although nothing is appended: a degenerate element is not reported the
        // way a clipped line is in the next test.
        EXPECT_EQ(element->appendScreenPoints(view, points, nullptr), 1);
        EXPECT_EQ(points.count(), 0);
    }
    // The canvas is not cleared inside the loop, so this one check covers the drawing and the
    // labels of the whole list. -1 means no row has ink.
    EXPECT_EQ(canvas.firstInkRow(), -1);
}

TEST_F(ElementDrawingTest, AClipBoxMissingTheMovedBoxDrawsNothing)
{
    // The shapes sit around the origin and reach at most 10 units out, short of the box at 30.
    // Moved by (40, 40), the line runs from (30, 40) to (50, 40), inside it.
    const Extent clip = Extent::fromBounds(30, 30, 60, 60);
    const Point3 offset(40, 40);
    struct Case {
        const char* name;
        std::function<PathElement*()> make;
    } cases[] = {
        {"line", [] { return new LineElement(-10, 0, 10, 0); }},
        {"rectangle", [] { return new RectangleElement(-5, -5, 5, 5); }},
        {"circle", [] { return new CircleElement(0, 0, 5, 0, 0); }},
        {"arc", [] { return new ArcElement(0, 0, 5, 0, 180, 0); }},
        {"ellipse", [] { return new EllipseElement(0, 0, 8, 4, 0, 0, 0); }},
        {"point", [] {
             auto* p = new PointElement(0, 0, 0);
             // With the bit still set the point would draw nothing, and the second draw below
             // would fail.
             p->clearFlag(ElementZeroLength);
             return p;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<PathElement> element(c.make());
        canvas.fill(White);
        element->draw(view, &clip, nullptr);
        EXPECT_EQ(canvas.firstInkRow(), -1) << "the element itself lies off the clip box";
        // No refill is needed first, since the draw before it has just been shown to leave no ink.
        element->draw(view, &clip, &offset);
        EXPECT_NE(canvas.firstInkRow(), -1) << "moved by the offset it meets the clip box";
        // Rows grow downwards, so a row above py(30), which is 70, means world y over 30. Ink at
        // the unmoved place, around row 100, would fail.
        EXPECT_LT(canvas.lastInkRow(), py(30));
        IntPointArray points;
        // The condition groups as (line or circular) ? 0 : 1. No offset is passed, so the element
        // is tested where it lies, off the box; lines and circular elements answer 0, the other
        // kinds still 1.
        EXPECT_EQ(element->appendScreenPoints(view, points, &clip), element->kind == KindLine || element->isCircular() ? 0 : 1);
    }
}

TEST_F(ElementDrawingTest, AChainSharesItsJointsAndDropsRepeatedPoints)
{
    LineElement first(0, 0, 30, 0);
    LineElement tiny(30, 0, 30.2, 0.1);   // within one pixel of the joint
    // The arc starts at 270 degrees, which is (30, 0), and ends at 0 degrees, which is (50, 20),
    // where the last line begins.
    ArcElement arc(30, 20, 20, 270, 0, 0);
    LineElement last(50, 20, 50, 40);
    IntPointArray points;
    // The list type is spelled out because the addresses have different pointer types and no
    // common one would be deduced.
    for (PathElement* element : std::initializer_list<PathElement*>{&first, &tiny, &arc, &last})
        EXPECT_EQ(element->appendScreenPoints(view, points, nullptr), 1);
    // start, joint, the arc's 6 degree steps (14 between 276 and 354), the arc's end, the last line's end
    ASSERT_EQ(points.count(), 2 + 14 + 1 + 1);
    EXPECT_TRUE(points.at(0).equals(IntPoint(px(0), py(0))));
    EXPECT_TRUE(points.at(1).equals(IntPoint(px(30), py(0))));
    // Index 0 is the start, 1 the joint, 2 to 15 the arc's steps, so the arc's end lands at 16 and
    // the last line's end at 17.
    EXPECT_TRUE(points.at(16).equals(IntPoint(px(50), py(20))));
    EXPECT_TRUE(points.at(17).equals(IntPoint(px(50), py(40))));
    for (int i = 1; i < points.count(); ++i)
        EXPECT_FALSE(points.at(i).equals(points.at(i - 1))) << i;

    IntPointArray circle;
    CircleElement(0, 0, 40, 30, 0).appendScreenPoints(view, circle, nullptr);
    // 60 steps of 6 degrees plus the closing point, which repeats the first one.
    ASSERT_EQ(circle.count(), 61);
    EXPECT_TRUE(circle.at(0).equals(circle.at(60)));
    // The fourth constructor argument, 30, is the angle at which the circle starts, so the outline
    // begins there and not at 0.
    EXPECT_TRUE(circle.at(0).equals(view.worldToScreen(40 * cosd(30), 40 * sind(30))));
}

TEST_F(ElementDrawingTest, LabelsAndMarkedPointsAreCentredOnTheirPoints)
{
    LineElement line(-60, -50, 60, -50);
    line.setLabel("M*");
    line.drawLabel(view);
    IntPoint size = canvas.dc().textExtent("M*");
    // The label box is centred on row 150, the line's own height, so its top is half a text height
    // above. The checks below hold the ink to that box.
    int top = py(-50) - size.y / 2;
    EXPECT_GE(canvas.firstInkRow(), top);
    EXPECT_LT(canvas.lastInkRow(), top + size.y);
    EXPECT_FALSE(canvas.rowHasInk(top - 1));

    canvas.fill(White);
    PointElement point(20, 30, 'X');
    point.clearFlag(ElementZeroLength);
    point.draw(view, nullptr, nullptr);
    EXPECT_TRUE(canvas.is(px(20), py(30), Black));
    // The height measured for the label serves as a loose bound here: the marker's ink may reach
    // one text height either way from the point.
    EXPECT_GE(canvas.firstInkRow(), py(30) - size.y);
    EXPECT_LE(canvas.lastInkRow(), py(30) + size.y);
}

} // namespace
