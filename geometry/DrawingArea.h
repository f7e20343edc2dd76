#pragma once
// What a drawing view knows and works out, without its window: the extents of the drawing and the box now
// shown, the margins, the transform fitted to the drawing rectangle, the ruler scales, and the arithmetic
// of zooming, panning, whole-pixel scrolling and the scroll bars. DrawingView (DrawingView.h) is this
// plus a window: it answers the client rectangle and the context, and carries out on screen what the
// hooks at the end report. Tests drive a DrawingArea on a memory context.

#include "foundation/IntGeometry.h"
#include "foundation/Point3.h"
#include "geometry/RulerScale.h"
#include "geometry/ViewTransform.h"

#include <cstdint>

class DrawContext;

// One scroll bar as the shown box asks for it.
struct ScrollBarSetting {
    bool reset = true;   // everything of the axis is visible: range and position 0
    int minimum = 0;
    int maximum = 0;
    int page = 0;
    int position = 0;
    int line = 0;
};

// Sides of rulers, as the docks count them.
enum : int { RulerLeft = 1, RulerTop = 2, RulerRight = 3, RulerBottom = 4 };
// Bits of DrawingArea::refreshRulers.
enum : int { HorizontalRulers = 1, VerticalRulers = 2, AllRulers = 3 };

class DrawingArea {
public:
    // The scroll bars' range stands for the whole extents on either axis.
    static constexpr int ScrollRange = 64000;
    // How far the wheel with Ctrl, and the zoom commands, move each side of the shown box.
    static constexpr double WheelZoomFactor = 0.05;
    static constexpr double CommandZoomFactor = 0.25;

    DrawingArea();
    virtual ~DrawingArea();
    DrawingArea(const DrawingArea&) = delete;
    DrawingArea& operator=(const DrawingArea&) = delete;

    // --- what the window supplies (a bare area answers its own fields)
    virtual IntRect clientArea() const { return client; }
    virtual DrawContext* areaContext() const { return context; }

    // --- the drawing and the box shown
    // The extents, and the shown box with them unless keepShown; margins (x, y) or none (0, 0). Fits the
    // transform and reports the change with ruler refresh.
    void setExtents(const Extent& box, bool keepShown, const IntPoint* margins);
    // 1 when shown; 0 when the box misses the extents (nothing changes). A box that would shrink the
    // whole drawing to 2 pixels or less keeps the previous view (and still answers 1).
    virtual int showBox(const Extent& box);
    int showAll() { return showBox(extents); }
    int zoomIn(const Point3* point, double factor) { return showBox(zoomedBox(shownBox, point, factor, true)); }
    int zoomOut(const Point3* point, double factor) { return showBox(zoomedBox(shownBox, point, factor, false)); }
    // 1 when the view moved its centre to the point; 0 when it is the centre already or the moved box
    // would miss the extents.
    int panTo(const Point3& point);
    // The box moved so that its centre lies on the point (when given), then each side moved in (or out)
    // by the factor of its size: 0.25 halves (or grows by half) the box.
    static Extent zoomedBox(const Extent& shown, const Point3* point, double factor, bool in);

    // --- scrolling by whole pixels; each answers what it moved, in world units
    virtual double scrollX(double dx);
    virtual double scrollY(double dy);
    virtual Point3 scrollBy(const Point3& delta);
    // A scroll bar's position moved by delta (0 horizontal, 1 vertical): the world distance with what
    // earlier moves left over, scrolled by whole pixels; what is left over is kept for the next move.
    void scrollBarMoved(int bar, int delta);

    // --- rectangles and boxes
    // The client area less the rulers and the margins. A client area without width or height comes back
    // as it is; margins that leave no width (height) put both sides on the centre.
    virtual IntRect drawingRect() const;
    // The world box of the drawing rectangle, a pixel wider on every side.
    Extent visibleWorldBox() const;
    // The transform fitted to the drawing rectangle and the shown box.
    void fitShownBox();
    // The scroll bar of an axis (0 horizontal, 1 vertical) for the box shown; sets that axis's scale.
    ScrollBarSetting scrollBarSetting(int bar);

    // --- rulers and grid
    // Mode 1 per cent of the extents, 2 world coordinates, anything else no scale; both axes.
    void setRulerUnits(int mode);
    void updateRulerScales();
    void setGrid(bool on);
    bool isGridOn() const { return gridOn != 0; }
    // Grid lines at the major ticks over the client area, in the context's current pen; nothing while
    // the grid is off.
    void drawGrid();

    // --- state, as the view keeps it
    int32_t gridOn = 0;
    double scrollRemainderX = 0;   // world distance asked for but not yet scrolled by whole pixels
    double scrollRemainderY = 0;
    double scrollScaleX = 1;       // scroll-bar units per world unit
    double scrollScaleY = 1;
    Extent shownBox;
    Extent extents;
    int32_t marginX = 0;           // pixels kept free left and right (x), top and bottom (y)
    int32_t marginY = 0;
    ViewTransform transform;
    RulerScale horizontalScale;
    RulerScale verticalScale;
    // The docked width of the ruler on each side (index side - 1); 0 where none is shown.
    int32_t rulerWidths[4] = {};
    // The bare area's client rectangle and context (not owned); a view answers its window's.
    IntRect client;
    DrawContext* context = nullptr;

protected:
    // What the window carries out; a bare area does nothing.
    // The view changed (zoom, extents): the scroll bars follow (with the rulers when asked), and the
    // window is repainted.
    virtual void viewChanged(bool refreshRulers);
    // The shown box moved by whole pixels (dx, dy); scrollBy also brings the scroll bars up to date.
    virtual void pixelsScrolled(int dx, int dy, bool fromScrollBy);
    // The grid or the ruler units changed.
    virtual void rulersChanged(bool gridShown);

private:
    double scrollAxis(int bar, double distance, int& pixels);
};
