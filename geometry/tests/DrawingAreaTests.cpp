// A drawing view's arithmetic without its window, on a 96-dpi memory context: zooming in and out, the
// limits of both, panning, whole-pixel scrolling with what is left over, the scroll bars and the drawing
// rectangle; every table in a metric and an imperial database.

#include "GeometryTestSupport.h"
#include "ViewTestKit.h"

#include "geometry/DrawingArea.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// An area that counts what its window would be asked to do.
class RecordingArea : public DrawingArea {
public:
    int changes = 0;
    std::vector<IntPoint> scrolls;

protected:
    void viewChanged(bool) override { ++changes; }
    void pixelsScrolled(int dx, int dy, bool) override { scrolls.emplace_back(dx, dy); }
};

class DrawingAreaTest : public UnitsTest {
protected:
    void SetUp() override
    {
        UnitsTest::SetUp();
        area.context = &canvas.dc();
        area.client = IntRect(0, 0, 400, 300);
        area.setExtents(Extent::fromBounds(0, 0, 1000, 500), false, nullptr);
    }
    // The world size of one pixel.
    double pixel() const { return area.transform.screenToWorldX(1); }

    Canvas canvas{400, 300};
    RecordingArea area;
};

::testing::AssertionResult BoxIs(const char*, const char*, const char*, const char*, const char*, const Extent& box,
                                 double cx, double cy, double w, double h)
{
    const double tolerance = 1e-9 * std::max(1.0, std::max(w, h));
    const Point3 c = box.centre();
    if (std::fabs(c.x - cx) <= tolerance && std::fabs(c.y - cy) <= tolerance && std::fabs(box.width() - w) <= tolerance &&
        std::fabs(box.height() - h) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "box centred (" << c.x << ", " << c.y << ") of " << box.width() << " x "
                                         << box.height() << ", expected (" << cx << ", " << cy << ") of " << w << " x " << h;
}
#define EXPECT_BOX(box, cx, cy, w, h) EXPECT_PRED_FORMAT5(BoxIs, box, cx, cy, w, h)

TEST_P(DrawingAreaTest, ZoomHalvesOrGrowsByHalfAboutTheCentreOrThePoint)
{
    const Extent box = Extent::fromBounds(200, 100, 300, 150);
    struct Case {
        bool in;
        bool withPoint;
        double cx, cy, w, h;
    } cases[] = {
        {true, false, 250, 125, 50, 25},
        {false, false, 250, 125, 150, 75},
        {true, true, 400, 300, 50, 25},
        {false, true, 400, 300, 150, 75},
    };
    const Point3 point(400, 300, 0);
    for (const Case& c : cases) {
        ASSERT_EQ(area.showBox(box), 1);
        const int changes = area.changes;
        EXPECT_EQ(c.in ? area.zoomIn(c.withPoint ? &point : nullptr, 0.25) : area.zoomOut(c.withPoint ? &point : nullptr, 0.25), 1);
        EXPECT_BOX(area.shownBox, c.cx, c.cy, c.w, c.h) << (c.in ? "in" : "out") << (c.withPoint ? " about a point" : "");
        EXPECT_EQ(area.changes, changes + 1) << "the window repaints and its bars follow";
    }
    // The wheel's step: 0.9 and 1.1 times.
    ASSERT_EQ(area.showBox(box), 1);
    area.zoomIn(nullptr, DrawingArea::WheelZoomFactor);
    EXPECT_BOX(area.shownBox, 250, 125, 90, 45);
    area.zoomOut(nullptr, DrawingArea::WheelZoomFactor);
    EXPECT_BOX(area.shownBox, 250, 125, 99, 49.5);
}

TEST_P(DrawingAreaTest, ZoomingOutStopsWhereTheDrawingWouldShrinkToTwoPixels)
{
    area.showAll();
    Extent before = area.shownBox;
    int steps = 0;
    while (steps < 100) {
        before = area.shownBox;
        area.zoomOut(nullptr, 0.25);
        ++steps;
        if (area.shownBox.width() == before.width())
            break;
    }
    ASSERT_LT(steps, 100) << "zooming out never stopped";
    EXPECT_BOX(area.shownBox, before.centre().x, before.centre().y, before.width(), before.height()) << "the last view stays";
    const IntRect kept = area.transform.rectToScreen(area.extents, true);
    EXPECT_GT(kept.width(), 2);
    EXPECT_GT(kept.height(), 2);

    // The refused step would indeed have shrunk the drawing to 2 pixels or less.
    RecordingArea probe;
    probe.context = &canvas.dc();
    probe.client = area.client;
    probe.setExtents(area.extents, false, nullptr);
    probe.transform.fit(&canvas.dc(), probe.drawingRect(), DrawingArea::zoomedBox(before, nullptr, 0.25, false));
    const IntRect refused = probe.transform.rectToScreen(area.extents, true);
    EXPECT_TRUE(refused.width() <= 2 || refused.height() <= 2);
}

TEST_P(DrawingAreaTest, ADrawingWithoutHeightStillZooms)
{
    // A single straight line always covers one pixel across; that must not count as zoomed out too far.
    area.setExtents(Extent::fromBounds(0, 50, 1000, 50), false, nullptr);
    EXPECT_EQ(area.zoomIn(nullptr, 0.25), 1);
    EXPECT_BOX(area.shownBox, 500, 50, 500, 0);
}

TEST_P(DrawingAreaTest, ABoxBelowTheToleranceGrowsByIt)
{
    const double t = metric ? 0.001 : 0.00005;
    const double w = t * 0.3, h = t * 0.4;   // diagonal 0.5 t
    area.setExtents(Extent::fromBounds(0, 0, 10, 10), false, nullptr);
    ASSERT_EQ(area.showBox(Extent::fromBounds(5, 5, 5 + w, 5 + h)), 1);
    EXPECT_NEAR(std::hypot(area.shownBox.width(), area.shownBox.height()), 1.5 * t, 1e-12);
    EXPECT_NEAR(area.shownBox.width() / area.shownBox.height(), 0.75, 1e-9) << "in proportion";
    EXPECT_BOX(area.shownBox, 5 + w / 2, 5 + h / 2, area.shownBox.width(), area.shownBox.height());

    // A box of no size at all is shown as it is.
    ASSERT_EQ(area.showBox(Extent::fromBounds(5, 5, 5, 5)), 1);
    EXPECT_EQ(area.shownBox.width(), 0);
}

TEST_P(DrawingAreaTest, SwappedCornersShowTheSameAreaAndBoxesOutsideAreRefused)
{
    ASSERT_EQ(area.showBox(Extent::fromBounds(300, 150, 200, 100)), 1);
    EXPECT_BOX(area.shownBox, 250, 125, 100, 50);
    const int originX = area.transform.originX, originY = area.transform.originY;
    ASSERT_EQ(area.showBox(Extent::fromBounds(200, 100, 300, 150)), 1);
    EXPECT_EQ(area.transform.originX, originX);
    EXPECT_EQ(area.transform.originY, originY);

    const int changes = area.changes;
    EXPECT_EQ(area.showBox(Extent::fromBounds(2000, 0, 2100, 50)), 0);
    EXPECT_BOX(area.shownBox, 250, 125, 100, 50);
    EXPECT_EQ(area.changes, changes) << "nothing changed";
}

TEST_P(DrawingAreaTest, PanningToTheCentreDoesNothingElsewhereItScrollsWholePixels)
{
    ASSERT_EQ(area.showBox(Extent::fromBounds(200, 100, 300, 150)), 1);
    EXPECT_EQ(area.panTo(area.shownBox.centre()), 0);
    EXPECT_TRUE(area.scrolls.empty());

    EXPECT_EQ(area.panTo(Point3(260, 130, 0)), 1);
    ASSERT_EQ(area.scrolls.size(), 1u);
    const double p = pixel();
    EXPECT_NEAR(area.shownBox.centre().x, 260, p);
    EXPECT_NEAR(area.shownBox.centre().y, 130, p);
    EXPECT_NEAR(area.scrolls[0].x * p, area.shownBox.centre().x - 250, 1e-6) << "moved by whole pixels";

    EXPECT_EQ(area.panTo(Point3(5000, 130, 0)), 0) << "the moved box would miss the drawing";
}

TEST_P(DrawingAreaTest, ScrollBarsAreResetWhileAllIsVisibleElseFollowTheShownBox)
{
    area.showAll();
    for (int bar : {0, 1})
        EXPECT_TRUE(area.scrollBarSetting(bar).reset) << "bar " << bar;

    // The upper left quarter-width strip of the drawing.
    ASSERT_EQ(area.showBox(Extent::fromBounds(0, 400, 200, 500)), 1);
    const Extent shown = area.visibleWorldBox();
    const ScrollBarSetting h = area.scrollBarSetting(0);
    ASSERT_FALSE(h.reset);
    EXPECT_EQ(h.minimum, 0);
    EXPECT_EQ(h.maximum, 64000);
    EXPECT_DOUBLE_EQ(area.scrollScaleX, 64.0);
    EXPECT_EQ(h.position, 0) << "at the left edge";
    EXPECT_NEAR(h.page, std::min(shown.max.x, 1000.0) * 64, 64);
    EXPECT_EQ(h.line, 64);
    const ScrollBarSetting v = area.scrollBarSetting(1);
    ASSERT_FALSE(v.reset);
    EXPECT_EQ(v.position, 0) << "the vertical bar counts from the top";
    EXPECT_DOUBLE_EQ(area.scrollScaleY, 128.0);

    // Moved to the lower right: both positions at the far ends of their ranges.
    ASSERT_EQ(area.showBox(Extent::fromBounds(800, 0, 1000, 100)), 1);
    const ScrollBarSetting h2 = area.scrollBarSetting(0), v2 = area.scrollBarSetting(1);
    EXPECT_NEAR(h2.position + h2.page, 64000, 1);
    EXPECT_NEAR(v2.position + v2.page, 64000, 1);
}

TEST_P(DrawingAreaTest, ScrollBarStepsOfAFractionOfAPixelAddUpInTheRemainder)
{
    // 10 world units a pixel and one bar unit a world unit: 4 bar units are 0.4 of a pixel.
    area.setExtents(Extent::fromBounds(0, 0, 64000, 48000), false, nullptr);
    ASSERT_EQ(area.showBox(Extent::fromBounds(0, 0, 4000, 3000)), 1);
    ASSERT_NEAR(pixel(), 10, 1e-6);
    area.scrollBarSetting(0);
    area.scrollBarSetting(1);
    ASSERT_DOUBLE_EQ(area.scrollScaleX, 1.0);

    struct Step {
        int delta;
        int pixels;   // whole pixels scrolled by this step
    } steps[] = {{4, 0}, {4, 1}, {4, 0}, {4, 1}, {4, 0}, {-4, 0}, {-4, 0}, {-4, -1}, {-4, 0}};
    double asked = 0;
    const double start = area.shownBox.min.x;
    for (const Step& s : steps) {
        const size_t before = area.scrolls.size();
        area.scrollBarMoved(0, s.delta);
        asked += s.delta;
        const int moved = area.scrolls.size() > before ? area.scrolls.back().x : 0;
        EXPECT_EQ(moved, s.pixels) << "after asking for " << asked;
        // Pixel counts round half up and truncate below zero (as device coordinates do): forwards the view
        // lags at most half a pixel, backwards less than one.
        EXPECT_NEAR(area.shownBox.min.x - start, asked, (asked >= 0 && s.delta > 0 ? 0.5 : 1) * pixel() - 1e-6);
    }
    // Down the vertical bar moves the drawing up: the shown box goes down.
    const double top = area.shownBox.max.y;
    area.scrollBarMoved(1, 40);
    EXPECT_NEAR(area.shownBox.max.y, top - 30, 1e-6);
}

TEST_P(DrawingAreaTest, TheDrawingRectangleLeavesOutRulersAndMargins)
{
    area.rulerWidths[RulerLeft - 1] = 32;
    area.rulerWidths[RulerTop - 1] = 32;
    area.rulerWidths[RulerBottom - 1] = 20;
    area.marginX = 10;
    area.marginY = 5;
    const IntRect r = area.drawingRect();
    EXPECT_EQ(r.left, 42);
    EXPECT_EQ(r.top, 37);
    EXPECT_EQ(r.right, 390);
    EXPECT_EQ(r.bottom, 275);

    // Margins wider than the room left: both sides on the centre.
    area.marginX = 300;
    area.marginY = 200;
    const IntRect collapsed = area.drawingRect();
    EXPECT_EQ(collapsed.left, collapsed.right);
    EXPECT_EQ(collapsed.top, collapsed.bottom);
    EXPECT_EQ(collapsed.left, (32 + 400) / 2);
    EXPECT_EQ(collapsed.top, (32 + 280) / 2);

    // A client area without width comes back as it is.
    area.client = IntRect(10, 10, 10, 300);
    const IntRect empty = area.drawingRect();
    EXPECT_TRUE(empty.equals(IntRect(10, 10, 10, 300)));
}

INSTANTIATE_UNITS(DrawingAreaTest);

} // namespace
