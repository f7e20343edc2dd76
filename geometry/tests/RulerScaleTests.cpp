// The rulers' scales and the grid without a window: the 1-2-5 steps of the major ticks, minor ticks by the
// room between major ones, per-cent scales pinned to the extents at every zoom, backward scales, snapping,
// and views in which nothing along the axis is in view.

#include "GeometryTestSupport.h"
#include "ViewTestKit.h"

#include "geometry/DrawingArea.h"
#include "geometry/PathElement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Gives a DrawingArea a view on a test canvas and checks tick steps, pixel positions, snapping and
// the grid. The tests set the view either with mapUnits, for an exact number of pixels a unit, or
// with setExtents and the zoom calls. computeTicks then leaves step, firstTick and lastTick in the
// scale, and the tests call it again after a change of view or units before they read majorTicks
// or snapToTick. LayOutRulerTicks and drawGrid need no such call first.
class RulerScaleTest : public UnitsTest {
protected:
    void SetUp() override
    {
        UnitsTest::SetUp();
        area.context = &canvas.dc();
        area.client = IntRect(0, 0, 300, 300);
    }
    // world units of pixels each: 1 unit = pixelsPerUnit pixels, world x 0 at the client's left edge.
    void mapUnits(double pixelsPerUnit, int clientWidth)
    {
        area.client = IntRect(0, 0, clientWidth, 300);
        area.extents = Extent::fromBounds(0, 0, 1000, 1000);
        area.updateRulerScales();
        MapUnitsToPixels(area.transform, canvas, 0, 300);
        // Whole pixels a unit exactly, so that the spacing of the ticks carries no rounding noise.
        area.transform.pixelsPerMmX = area.transform.pixelsPerMmY = pixelsPerUnit;
        area.transform.unitsPerDeviceMm = 1;
    }

    // The area keeps a pointer to this canvas's context, so the canvas is declared first and thus
    // destroyed last. Its 400 columns hold the widest client that the tests set.
    Canvas canvas{400, 300};
    DrawingArea area;
};

TEST_P(RulerScaleTest, MajorStepsFollowTheVisibleRange)
{
    struct Case {
        double range;
        double step;
    } cases[] = {{3, 0.5}, {7, 1}, {1.5, 0.2}, {30, 5}, {0.07, 0.01}, {150, 20}};
    for (const Case& c : cases) {
        area.setExtents(Extent::fromBounds(0, 0, 1000, 1000), false, nullptr);
        ASSERT_EQ(area.showBox(Extent::fromBounds(0, 0, c.range, c.range)), 1);
        const double a = area.horizontalScale.valueAtNearEdge(area, RulerTop);
        const double b = area.horizontalScale.valueAtFarEdge(area, RulerTop);
        ASSERT_NEAR(b - a, c.range, c.range * 0.02) << "the client spans the range";
        area.horizontalScale.computeTicks(area, RulerTop);
        EXPECT_NEAR(area.horizontalScale.step, c.step, c.step * 1e-9) << "range " << c.range;
        // The outer ticks enclose the client: they lie on its edges or beyond them, so no strip at
        // either end is left without a tick.
        EXPECT_LE(area.horizontalScale.firstTick, a);
        EXPECT_GE(area.horizontalScale.lastTick, b);
    }
}

TEST_P(RulerScaleTest, MinorTicksByTheRoomBetweenMajorOnes)
{
    struct Case {
        double pixelsPerUnit;   // the step is 1 unit in each case
        int width;
        size_t minors;
    } cases[] = {{30, 200, 0}, {31, 200, 4}, {50, 400, 4}, {51, 400, 9}};
    for (const Case& c : cases) {
        mapUnits(c.pixelsPerUnit, c.width);
        std::vector<RulerTick> ticks = LayOutRulerTicks(area.horizontalScale, area, RulerTop, 0, 3);
        ASSERT_DOUBLE_EQ(area.horizontalScale.step, 1) << c.pixelsPerUnit;
        ASSERT_GE(ticks.size(), 3u);
        const RulerTick& tick = ticks[1];
        EXPECT_EQ(ticks[2].pixel - tick.pixel, int(c.pixelsPerUnit));
        ASSERT_EQ(tick.minors.size(), c.minors) << c.pixelsPerUnit << " pixels apart";
        for (size_t k = 0; k < tick.minors.size(); ++k) {
            // Nine minor ticks cut the interval into ten parts, and the fifth of them (k = 4)
            // marks the half, so it is longer. Four ticks have none at the half.
            const bool middleOfTen = c.minors == 9 && k == 4;
            EXPECT_EQ(tick.minors[k].length, middleOfTen ? 10 : 8) << "minor " << k;
            // For 51 pixels and k = 4 this is 51 * 5 / 10 = 25.5, rounded to 26; the tolerance of
            // one pixel allows for another way of rounding.
            const int expected = tick.pixel + int(std::lround(c.pixelsPerUnit * double(k + 1) / double(c.minors + 1)));
            EXPECT_NEAR(tick.minors[k].pixel, expected, 1);
        }
    }
    // Labels as numbers of the unit's decimals, without units; the ruler's own offset is taken off.
    mapUnits(51, 400);
    std::vector<RulerTick> shifted = LayOutRulerTicks(area.horizontalScale, area, RulerTop, 20, 3);
    EXPECT_STREQ(shifted[1].label.c_str(), "0");
    EXPECT_EQ(shifted[1].pixel, -20);
}

TEST_P(RulerScaleTest, PerCentReadsNoughtAndAHundredAtTheExtentsAtEveryZoom)
{
    area.client = IntRect(0, 0, 400, 300);
    // The extents start away from 0 on both axes, so a scale that ignored their origin would fail:
    // 0 per cent is world x 20, 100 per cent is 220.
    area.setExtents(Extent::fromBounds(20, -40, 220, 60), false, nullptr);
    area.setRulerUnits(RulerPercent);
    for (double zoom : {0.0, 0.25, -0.25, 0.4}) {
        // Starting again from the full view keeps the zooms from adding up; the sign of the value
        // picks the direction, and 0 leaves the full view as it is.
        area.showAll();
        if (zoom > 0)
            area.zoomIn(nullptr, zoom);
        else if (zoom < 0)
            area.zoomOut(nullptr, -zoom);
        const RulerScale& x = area.horizontalScale;
        EXPECT_EQ(x.pixelOf(0, area, RulerTop), area.transform.worldToScreen(20, 0).x) << "zoom " << zoom;
        EXPECT_EQ(x.pixelOf(100, area, RulerBottom), area.transform.worldToScreen(220, 0).x) << "zoom " << zoom;
        EXPECT_DOUBLE_EQ(x.valueOfWorld(area, RulerTop, 20), 0);
        EXPECT_DOUBLE_EQ(x.valueOfWorld(area, RulerTop, 220), 100);
        EXPECT_EQ(area.verticalScale.pixelOf(100, area, RulerLeft), area.transform.worldToScreen(0, 60).y);
    }
}

TEST_P(RulerScaleTest, ABackwardScaleStepsDownFromItsNearEdge)
{
    area.setExtents(Extent::fromBounds(0, 0, 100, 100), false, nullptr);
    // The near edge gets the larger value, so the step is negative and the comparisons with the
    // edges turn round: the first tick is at or above the near value, the last at or below the far
    // one.
    area.horizontalScale.set(100, 0, RulerPercent);
    area.horizontalScale.computeTicks(area, RulerTop);
    const double a = area.horizontalScale.valueAtNearEdge(area, RulerTop);
    const double b = area.horizontalScale.valueAtFarEdge(area, RulerTop);
    ASSERT_GT(a, b);
    EXPECT_LT(area.horizontalScale.step, 0);
    const std::vector<double> ticks = area.horizontalScale.majorTicks();
    ASSERT_GE(ticks.size(), 5u);
    for (size_t i = 1; i < ticks.size(); ++i)
        EXPECT_LT(ticks[i], ticks[i - 1]);
    EXPECT_GE(ticks.front(), a) << "from the near edge";
    EXPECT_LE(ticks.back(), b) << "to the far edge";
    // Value 100 lies at the left edge of the extents.
    EXPECT_EQ(area.horizontalScale.pixelOf(100, area, RulerTop), area.transform.worldToScreen(0, 0).x);
}

TEST_P(RulerScaleTest, SnappingToTheNearestTick)
{
    mapUnits(51, 400);
    area.horizontalScale.computeTicks(area, RulerTop);
    EXPECT_DOUBLE_EQ(area.horizontalScale.snapToTick(3.4, area, RulerTop), 3);
    EXPECT_DOUBLE_EQ(area.horizontalScale.snapToTick(3.6, area, RulerTop), 4);

    // Without a scale there is no tick to snap to, and the answer is NoValue rather than the value
    // passed in.
    area.setRulerUnits(RulerNoScale);
    area.horizontalScale.computeTicks(area, RulerTop);
    EXPECT_EQ(area.horizontalScale.snapToTick(3.4, area, RulerTop), NoValue);
    EXPECT_TRUE(LayOutRulerTicks(area.horizontalScale, area, RulerTop, 0, 3).empty());
}

TEST_P(RulerScaleTest, NothingInViewAlongTheAxisDrawsNoTicksAndNoGrid)
{
    Pen ink(Colour(0, 0, 0));
    canvas.dc().pushPen(&ink);
    area.setGrid(true);
    struct Case {
        const char* what;
        Extent extents;
    } cases[] = {
        {"a point", Extent::fromBounds(50, 50, 50, 50)},
        {"a vertical line", Extent::fromBounds(50, 0, 50, 100)},
    };
    for (const Case& c : cases) {
        area.setExtents(c.extents, false, nullptr);
        area.setRulerUnits(RulerPercent);
        canvas.fill(Colour(255, 255, 255));
        area.horizontalScale.computeTicks(area, RulerTop);
        EXPECT_EQ(area.horizontalScale.step, 0) << c.what;
        EXPECT_TRUE(area.horizontalScale.majorTicks().empty()) << c.what;
        area.drawGrid();
        // The vertical line still has its horizontal grid lines; no vertical ones anywhere.
        bool verticalInk = false;
        for (int y = 0; y < canvas.height && !verticalInk; ++y)
            verticalInk = y > 0 && canvas.is(5, y, Colour(0, 0, 0)) && canvas.is(5, y - 1, Colour(0, 0, 0));
        EXPECT_FALSE(verticalInk) << c.what;
    }
    // A mapping gone wrong (not finite) gives no ticks either.
    area.setExtents(Extent::fromBounds(0, 0, 100, 100), false, nullptr);
    area.transform.unitsPerDeviceMm = std::numeric_limits<double>::infinity();
    area.horizontalScale.computeTicks(area, RulerTop);
    EXPECT_EQ(area.horizontalScale.step, 0);
    // The context was given the address of a local pen, so the pen is taken off before it goes out
    // of scope.
    canvas.dc().popPen();
}

TEST_P(RulerScaleTest, GridLinesLieOnTheMajorTicks)
{
    Pen ink(Colour(0, 0, 0));
    canvas.dc().pushPen(&ink);
    mapUnits(51, 400);
    area.setGrid(true);
    canvas.fill(Colour(255, 255, 255));
    area.drawGrid();
    canvas.dc().popPen();
    // Rows 150 and 10 lie on no horizontal grid line (those are at 300 minus multiples of 51), so
    // ink there comes from the vertical ones.
    for (int x : {51, 102, 153})
        EXPECT_TRUE(canvas.is(x, 150, Colour(0, 0, 0)) && canvas.is(x, 10, Colour(0, 0, 0))) << "column " << x;
    EXPECT_FALSE(canvas.is(76, 150, Colour(0, 0, 0))) << "no line between ticks";
    // World y runs upwards from the bottom row, hence 300 minus the multiple. Column 200 lies just
    // short of the vertical line at 204.
    for (int y : {300 - 51, 300 - 102})
        EXPECT_TRUE(canvas.is(200, y, Colour(0, 0, 0))) << "row " << y;

    area.setGrid(false);
    canvas.fill(Colour(255, 255, 255));
    area.drawGrid();
    EXPECT_EQ(canvas.firstInkRow(), -1) << "the grid is off";
}

INSTANTIATE_UNITS(RulerScaleTest);

} // namespace
