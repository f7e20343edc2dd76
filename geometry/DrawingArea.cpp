/*
 * Keeps the shown part of a drawing and its mapping to pixels in step. setExtents and showBox set
 * shownBox, refit the transform and then call viewChanged. Panning and scrolling go through
 * scrollAxis, which shifts box and mapping by whole pixels without a refit, and report through
 * pixelsScrolled. Rulers and grid take their ranges from extents. scrollBarMoved depends on the
 * scales that scrollBarSetting last stored.
 */
#include "geometry/DrawingArea.h"

#include "foundation/Trig.h"
#include "framework/DrawContext.h"
#include "geometry/GeometryInternal.h"

#include <algorithm>
#include <cmath>

namespace {

// Scroll-bar units and pixel counts come from doubles that may be far out of range for a tiny or a huge
// drawing.
int RoundToPixels(double value)
{
    return ClampToInt32(RoundHalfUp(value));
}

} // namespace

DrawingArea::DrawingArea()
{
    horizontalScale.mode = RulerWorld;
    verticalScale.mode = RulerWorld;
}

DrawingArea::~DrawingArea() = default;

// The margins have to be set before the fit, because drawingRect takes them off. Null margins set
// them back to 0.
void DrawingArea::setExtents(const Extent& box, bool keepShown, const IntPoint* margins)
{
    extents = box;
    if (!keepShown)
        shownBox = box;
    updateRulerScales();
    marginX = margins ? margins->x : 0;
    marginY = margins ? margins->y : 0;
    fitShownBox();
    viewChanged(true);
}

// The factor is the share taken off or added at each side: a width of 100 with 0.25 becomes 50
// zooming in and 150 zooming out. Zooming in by 0.5 leaves no size, and more turns the box inside
// out. A given point becomes the new centre.
Extent DrawingArea::zoomedBox(const Extent& shown, const Point3* point, double factor, bool in)
{
    Extent b = shown;
    if (point) {
        const Point3 c = b.centre();
        b.offset(Point3(point->x - c.x, point->y - c.y, 0));
    }
    const double dx = b.width() * factor * (in ? 1 : -1);
    const double dy = b.height() * factor * (in ? 1 : -1);
    b.min.x += dx;
    b.max.x -= dx;
    b.min.y += dy;
    b.max.y -= dy;
    return b;
}

// Returns 0 and leaves the view alone when the box misses the drawing. Corners may come in any
// order.
int DrawingArea::showBox(const Extent& box)
{
    Extent b = Extent::fromBounds(box.min.x, box.min.y, box.max.x, box.max.y);
    b.normalise();
    if (!b.intersects(extents))
        return 0;
    DrawContext* dc = areaContext();
    ViewDrawingScope scope(dc);

    // A box far below the unit tolerance would blow the picture up beyond any use: its diagonal grows by
    // the tolerance, each side in proportion.
    const double d = std::hypot(b.width(), b.height());
    const double t = UnitTolerance();
    if (d > 0 && d < t) {
        // With sides 0.3 and 0.4 and a tolerance of 1 the diagonal is 0.5. Each side moves out by
        // 0.3 and 0.4, giving 0.9 by 1.2 and a diagonal of 1.5.
        const double gx = b.width() * t / d / 2, gy = b.height() * t / d / 2;
        b.min.x -= gx;
        b.max.x += gx;
        b.min.y -= gy;
        b.max.y += gy;
    }

    if (dc) {
        const IntRect rect = drawingRect();
        transform.fit(dc, rect, b);
        // Zoomed out so far that the whole drawing shrinks to a dot: the previous view stays. An axis along
        // which the drawing has no size (a single straight line) always covers one pixel and does not count,
        // or such a drawing could never be zoomed at all.
        const IntRect onScreen = transform.rectToScreen(extents, true);
        const bool tooSmall = (extents.width() > 0 && onScreen.width() <= 2) || (extents.height() > 0 && onScreen.height() <= 2);
        if (tooSmall) {
            b = shownBox;
            // The trial fit has already changed the mapping, so it has to be fitted back to the
            // old box.
            transform.fit(dc, rect, b);
        }
    }
    shownBox = b;
    viewChanged(true);
    return 1;
}

// Returns 1 only if the picture really moved; a shift that rounds to no whole pixel gives 0.
int DrawingArea::panTo(const Point3& point)
{
    const Point3 c = shownBox.centre();
    if (point.x == c.x && point.y == c.y)
        return 0;
    const Point3 delta(point.x - c.x, point.y - c.y, 0);
    Extent moved = shownBox;
    moved.offset(delta);
    if (!moved.intersects(extents))
        return 0;
    const Point3 done = scrollBy(delta);
    return done.x != 0 || done.y != 0 ? 1 : 0;
}

// Returns the distance really moved, which differs from the one asked for by the rounding. At 10
// pixels to the unit, 0.27 across becomes 3 pixels and 0.3 is returned.
double DrawingArea::scrollAxis(int bar, double distance, int& pixels)
{
    pixels = RoundToPixels(bar == 0 ? transform.toDeviceX(distance) : transform.toDeviceY(distance));
    if (pixels == 0)
        return 0;
    const double world = bar == 0 ? transform.screenToWorldX(pixels) : transform.screenToWorldY(pixels);
    // The box and the mapping move together by the whole pixels, so the area stays consistent before the
    // window refits it.
    if (bar == 0) {
        shownBox.min.x += world;
        shownBox.max.x += world;
        transform.worldBox.min.x += world;
        transform.worldBox.max.x += world;
        transform.originX -= pixels;
    } else {
        shownBox.min.y += world;
        shownBox.max.y += world;
        transform.worldBox.min.y += world;
        transform.worldBox.max.y += world;
        transform.originY -= pixels;
    }
    return world;
}

double DrawingArea::scrollX(double dx)
{
    int pixels = 0;
    const double world = scrollAxis(0, dx, pixels);
    if (pixels != 0)
        pixelsScrolled(pixels, 0, false);
    return world;
}

double DrawingArea::scrollY(double dy)
{
    int pixels = 0;
    const double world = scrollAxis(1, dy, pixels);
    if (pixels != 0)
        pixelsScrolled(0, pixels, false);
    return world;
}

// Moves both axes before reporting, so a diagonal move is one notification instead of two.
Point3 DrawingArea::scrollBy(const Point3& delta)
{
    int a = 0, b = 0;
    const double wx = scrollAxis(0, delta.x, a);
    const double wy = scrollAxis(1, delta.y, b);
    if (a == 0 && b == 0)
        return Point3();
    pixelsScrolled(a, b, true);
    return Point3(wx, wy, 0);
}

void DrawingArea::scrollBarMoved(int bar, int delta)
{
    if (bar == 0) {
        // The rounding error of the last move is taken off the next, so errors do not add up over
        // a long drag. If 0.1 was wanted and 0.08 done, the remainder is -0.02 and the next equal
        // step asks for 0.12.
        const double wanted = delta / scrollScaleX - scrollRemainderX;
        const double done = scrollX(wanted);
        scrollRemainderX = done - wanted;
    } else {
        // Moving the bar down moves the drawing up.
        const double wanted = -delta / scrollScaleY - scrollRemainderY;
        const double done = scrollY(wanted);
        scrollRemainderY = done - wanted;
    }
}

// What the rulers and margins leave of the client area. If they need more than there is, the
// rectangle shrinks to the middle of the overlap: left 60 and right 40 both become 50.
IntRect DrawingArea::drawingRect() const
{
    const IntRect c = clientArea();
    if (c.width() == 0 || c.height() == 0)
        return c;
    IntRect r(c.left + rulerWidths[RulerLeft - 1] + marginX, c.top + rulerWidths[RulerTop - 1] + marginY,
              c.right - rulerWidths[RulerRight - 1] - marginX, c.bottom - rulerWidths[RulerBottom - 1] - marginY);
    if (r.width() < 0)
        r.left = r.right = r.left + r.width() / 2;
    if (r.height() < 0)
        r.top = r.bottom = r.top + r.height() / 2;
    return r;
}

Extent DrawingArea::visibleWorldBox() const
{
    return transform.screenRectToWorld(drawingRect(), true);
}

// Without a context the mapping stays as it was, though shownBox may already be new.
void DrawingArea::fitShownBox()
{
    DrawContext* dc = areaContext();
    if (!dc)
        return;
    ViewDrawingScope scope(dc);
    transform.fit(dc, drawingRect(), shownBox);
}

ScrollBarSetting DrawingArea::scrollBarSetting(int bar)
{
    const Extent v = visibleWorldBox();
    const bool horizontal = bar == 0;
    const double size = horizontal ? extents.width() : extents.height();
    // A drawing without size on this axis gets scale 1, which avoids a division by zero here and
    // in scrollBarMoved.
    const double scale = size != 0 ? ScrollRange / size : 1;
    (horizontal ? scrollScaleX : scrollScaleY) = scale;

    const double low = horizontal ? extents.min.x : extents.min.y;
    const double high = horizontal ? extents.max.x : extents.max.y;
    const double shownLow = std::max(horizontal ? v.min.x : v.min.y, low);
    const double shownHigh = std::min(horizontal ? v.max.x : v.max.y, high);

    ScrollBarSetting setting;
    if (shownLow == low && shownHigh == high)
        return setting;
    // For a drawing 200 wide that shows 50 to 100 from its left edge, position and page are each a
    // quarter of the range.
    setting.reset = false;
    setting.minimum = 0;
    setting.maximum = ScrollRange;
    // The vertical bar counts from the top of the drawing.
    setting.position = ClampToInt32(horizontal ? (shownLow - low) * scale : (high - shownHigh) * scale);
    // With the drawing wholly out of view the shown part is negative, so the page is held at 0.
    setting.page = std::max(0, ClampToInt32((shownHigh - shownLow) * scale));
    setting.line = std::max(1, ClampToInt32(scale));
    return setting;
}

void DrawingArea::setRulerUnits(int mode)
{
    horizontalScale.mode = mode;
    verticalScale.mode = mode;
    updateRulerScales();
    rulersChanged(gridOn != 0);
}

// Percent rulers run from 0 to 100 whatever the drawing's size. Other modes get an empty range,
// which drawGrid skips.
void DrawingArea::updateRulerScales()
{
    auto update = [](RulerScale& scale, double low, double high) {
        switch (scale.mode) {
        case RulerPercent: scale.set(0, 100, scale.mode); break;
        case RulerWorld: scale.set(low, high, scale.mode); break;
        default: scale.set(0, 0, scale.mode); break;
        }
    };
    update(horizontalScale, extents.min.x, extents.max.x);
    update(verticalScale, extents.min.y, extents.max.y);
}

void DrawingArea::setGrid(bool on)
{
    gridOn = on ? 1 : 0;
    updateRulerScales();
    rulersChanged(true);
}

// Ticks are computed afresh on each call, before majorTicks is read, so the lines follow the
// present mapping.
void DrawingArea::drawGrid()
{
    DrawContext* dc = areaContext();
    if (!gridOn || !dc)
        return;
    ViewDrawingScope scope(dc);
    const IntRect c = clientArea();
    if (horizontalScale.mode != RulerNoScale && horizontalScale.startValue != horizontalScale.endValue) {
        horizontalScale.computeTicks(*this, RulerTop);
        for (double v : horizontalScale.majorTicks()) {
            const int x = horizontalScale.pixelOf(v, *this, RulerTop);
            dc->line(IntPoint(x, c.bottom), IntPoint(x, c.top));
        }
    }
    if (verticalScale.mode != RulerNoScale && verticalScale.startValue != verticalScale.endValue) {
        verticalScale.computeTicks(*this, RulerLeft);
        for (double v : verticalScale.majorTicks()) {
            const int y = verticalScale.pixelOf(v, *this, RulerLeft);
            dc->line(IntPoint(c.left, y), IntPoint(c.right, y));
        }
    }
}

// This function and the two below do nothing here. The methods above call them after the mapping,
// scales or grid flag have changed, so they can rely on the new state.
void DrawingArea::viewChanged(bool) {}

void DrawingArea::pixelsScrolled(int, int, bool) {}

void DrawingArea::rulersChanged(bool) {}
