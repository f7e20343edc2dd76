/*
 * Paints a scale along one edge of a drawing view, using the view's transform and its scale for
 * that axis. The view and the ruler have different pixel origins, and offsetInView bridges them
 * for both pixelOfWorld and the tick layout. Painting goes from back to front: shaded band, edge
 * lines, then ticks with their labels. One set of drawing steps serves the four sides by measuring
 * from the edge that touches the view.
 */
#include "geometry/windows/ViewRuler.h"

#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "geometry/GeometryHooks.h"
#include "geometry/windows/DrawingView.h"

#include <windows.h>

#include <algorithm>
#include <memory>

namespace {

// The band next to the view is the button face shaded by this much: darker where the light falls away
// (left and top rulers), lighter on the others.
constexpr double BandShade = 12.5;

Colour Shaded(Colour face, bool darker)
{
    return darker ? face.darken(BandShade) : face.lighten(BandShade);
}

// Length decimals of ruler labels: those of the installation's units.
int LabelDecimals()
{
    return UnitsAreMetric() ? 3 : 5;
}

// Pens and the font pushed for one paint, popped again on every way out.
class PaintObjects {
public:
    explicit PaintObjects(DrawContext* dc) : dc(dc) {}
    ~PaintObjects()
    {
        // The destructor body runs before the members are destroyed, so the font leaves the
        // context before it is deleted.
        if (font)
            dc->popFont();
    }
    PaintObjects(const PaintObjects&) = delete;
    PaintObjects& operator=(const PaintObjects&) = delete;

    void line(Pen& pen, const IntPoint& a, const IntPoint& b)
    {
        dc->pushPen(&pen);
        dc->line(a, b);
        dc->popPen();
    }
    // Takes ownership of the font. Call it once per object, since a single font is popped at the
    // end.
    void useFont(Font* f)
    {
        font.reset(f);
        dc->pushFont(f);
    }

private:
    DrawContext* dc;
    std::unique_ptr<Font> font;
};

} // namespace

ViewRuler::ViewRuler(DrawingView* owner, int side, int width)
    : Panel(owner, new DockLayoutRule(side, width), WS_CHILD | WS_CLIPSIBLINGS, 0), view(owner), rulerSide(side)
{
    setWheelScrolling(false);
    setBackgroundColour(SystemColour(COLOR_BTNFACE), false);
}

bool ViewRuler::isHorizontal() const
{
    return IsHorizontalSide(rulerSide);
}

// The background colour was stored on construction and has to be fetched again; the colours used
// in paint are read anew at each paint.
void ViewRuler::onSysColorChange()
{
    const Colour face = SystemColour(COLOR_BTNFACE);
    setBackgroundColour(face, true);
    if (DrawContext* dc = drawContext())
        dc->setBkColor(face);
}

int ViewRuler::offsetInView() const
{
    const IntRect r = layoutRule()->rectangle();
    // Before the dock rule has a rectangle, the ruler counts as starting at the view's origin.
    if (layoutRule()->isUnset())
        return 0;
    return isHorizontal() ? r.left : r.top;
}

int ViewRuler::pixelOfWorld(double coordinate) const
{
    if (rulerSide < RulerLeft || rulerSide > RulerBottom)
        return 0;
    // The 0 is a filler: only the component along the ruler is used below. A point at view pixel
    // 232 on a ruler that starts at 32 gives 200.
    const IntPoint p = isHorizontal() ? view->transform.worldToScreen(coordinate, 0) : view->transform.worldToScreen(0, coordinate);
    return (isHorizontal() ? p.x : p.y) - offsetInView();
}

int ViewRuler::paint(WindowMessage&)
{
    DrawContext* dc = drawContext();
    if (!dc || !view)
        return 1;
    IntRect r;
    clientRect(r);
    // Client rectangles exclude their right and bottom, so this makes them the last pixels inside.
    // A width of 32 gives right 31 and centre 15.
    r.right -= 1;
    r.bottom -= 1;
    const IntPoint c((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    const bool horizontal = isHorizontal();
    // Left and top rulers touch the view with their right and bottom edges.
    const bool nearSide = rulerSide == RulerLeft || rulerSide == RulerTop;

    PaintObjects objects(dc);
    // In tenths of a degree, counterclockwise: left labels read upwards at 90 degrees, right ones
    // downwards at 270.
    const int escapement = rulerSide == RulerLeft ? 900 : rulerSide == RulerRight ? 2700 : 0;
    objects.useFont(Font::constructFromFace("Arial", IntPoint(0, 0), FW_NORMAL, 0, 0, 0, escapement, escapement));
    const int mode = dc->setBkMode(TRANSPARENT);

    Pen black(Colour(0, 0, 0)), white(Colour(255, 255, 255));
    Pen highlight(SystemColour(COLOR_BTNHIGHLIGHT)), shadow(SystemColour(COLOR_BTNSHADOW));

    // The touching edge, a line one pixel inside it, and the half of the ruler next to the view shaded.
    IntRect band;
    IntPoint edgeA, edgeB, innerA, innerB;
    // Fills and lines leave out their end, hence the + 1 along the ruler. On a left ruler 32 wide
    // the band covers x 16 to 30, the edge line lies at 31 and the inner line at 30.
    switch (rulerSide) {
    case RulerLeft:
        band = IntRect(c.x + 1, r.top, r.right, r.bottom + 1);
        edgeA = IntPoint(r.right, r.top), edgeB = IntPoint(r.right, r.bottom + 1);
        innerA = IntPoint(r.right - 1, r.top), innerB = IntPoint(r.right - 1, r.bottom + 1);
        break;
    case RulerTop:
        band = IntRect(r.left, c.y + 1, r.right + 1, r.bottom);
        edgeA = IntPoint(r.left, r.bottom), edgeB = IntPoint(r.right + 1, r.bottom);
        innerA = IntPoint(r.left, r.bottom - 1), innerB = IntPoint(r.right + 1, r.bottom - 1);
        break;
    case RulerRight:
        band = IntRect(r.left + 1, r.top, c.x, r.bottom + 1);
        edgeA = IntPoint(r.left, r.top), edgeB = IntPoint(r.left, r.bottom + 1);
        innerA = IntPoint(r.left + 1, r.top), innerB = IntPoint(r.left + 1, r.bottom + 1);
        break;
    default:
        band = IntRect(r.left, r.top + 1, r.right + 1, c.y);
        edgeA = IntPoint(r.left, r.top), edgeB = IntPoint(r.right + 1, r.top);
        innerA = IntPoint(r.left, r.top + 1), innerB = IntPoint(r.right + 1, r.top + 1);
        break;
    }
    Brush bandBrush(Shaded(SystemColour(COLOR_BTNFACE), nearSide));
    // Filled before the lines, because the inner line lies on the band's outermost row or column.
    dc->fillRect(band, &bandBrush);
    objects.line(nearSide ? black : white, edgeA, edgeB);
    objects.line(nearSide ? shadow : highlight, innerA, innerB);

    RulerScale& scale = horizontal ? view->horizontalScale : view->verticalScale;
    // Ticks come back in the ruler's own pixels because the offset is passed in.
    const std::vector<RulerTick> ticks = LayOutRulerTicks(scale, *view, rulerSide, offsetInView(), LabelDecimals());
    // Where tick lines start: two pixels inside the touching edge, growing away from the view.
    const int edge = rulerSide == RulerLeft ? r.right : rulerSide == RulerTop ? r.bottom : rulerSide == RulerRight ? r.left : r.top;
    const int inward = nearSide ? -1 : 1;
    // Draws across the ruler at a position along it, with distances counted from the touching
    // edge. On a left ruler with edge 31, distances 2 to 16 run from x 29 towards 15, whose pixel
    // is left out.
    auto across = [&](int along, int fromEdge, int toEdge, Pen& pen) {
        const int a = edge + inward * fromEdge, b = edge + inward * toEdge;
        if (horizontal)
            objects.line(pen, IntPoint(along, a), IntPoint(along, b));
        else
            objects.line(pen, IntPoint(a, along), IntPoint(b, along));
    };
    const int toCentre = std::abs((horizontal ? c.y : c.x) - edge);
    for (const RulerTick& tick : ticks) {
        const int p = tick.pixel;
        across(p, 2, toCentre, black);
        across(p + 1, 2, toCentre, highlight);
        // The extent is measured as if the text were not rotated, so on the vertical rulers w runs
        // along the ruler and h across it.
        const IntPoint size = dc->textExtent(tick.label);
        const int w = size.x, h = size.y;
        IntPoint at;
        switch (rulerSide) {
        // Text rotated by 90 degrees runs up from its start: at p 100 with w 40 it starts at 120
        // and ends at 80, centred on the tick. Its top faces left, so it fills c.x - h to c.x, the
        // half away from the view.
        case RulerLeft: at = IntPoint(c.x - h, p + w / 2); break;
        // Mirrored: the text runs down from 80 to 120 and its top faces right.
        case RulerRight: at = IntPoint(c.x + h, p - w / 2); break;
        // A label taller than the upper half starts at 0 rather than above the ruler: c.y 15 and h
        // 16 would give -1.
        case RulerTop: at = IntPoint(p - w / 2, c.y - h < 1 ? 0 : c.y - h); break;
        // Moved up when the lower half is too small: c.y 9, bottom 19 and h 16 give 3.
        default: at = IntPoint(p - w / 2, std::min(c.y, r.bottom - h)); break;
        }
        dc->textOut(at, tick.label.c_str());
        for (const RulerTick::Minor& minor : tick.minors)
            across(minor.pixel, 2, minor.length, black);
    }
    // The mode is restored by hand; the font is popped when objects goes out of scope.
    dc->setBkMode(mode);
    return 1;
}
