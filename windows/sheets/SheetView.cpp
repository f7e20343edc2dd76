/*
 * Routes the mouse to the current tool and keeps the feedback around the pointer: snapping,
 * cursor, marker, tooltip and rubber box. Each movement is snapped, optionally constrained to an
 * axis and then handed to the tool; a button press reuses the last snap. A tool with a nonzero
 * state keeps the mouse captured. The marker is painted over a saved copy of the picture, so
 * whatever draws or scrolls must hide it first and show it afterwards, in matched pairs. Derived
 * views supply the snapping and answer the tools' notices through virtual methods.
 */
#include "windows/sheets/SheetView.h"

#include "controls/ToolTip.h"
#include "database/Database.h"
#include "framework/Bitmap.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"
#include "reports/pages/IslandLeadDialog.h"
#include "database/Units.h"
#include "tables/machines/ColourTable.h"

#include <windows.h>
#include <windowsx.h>

#include <cmath>

namespace {

constexpr int MarkerHalf = SheetView::MarkerSize / 2;

// The button a button message is about: its press, release or double click.
int ButtonOf(const WindowMessage& m)
{
    switch (m.message) {
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK: return ButtonLeft;
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK: return ButtonRight;
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK: return ButtonMiddle;
    default: return 0;
    }
}

IntPoint ClientPointOf(const WindowMessage& m)
{
    // The coordinates are read as signed numbers. With the mouse captured the pointer can be left
    // of or above the view, where x may be -1; an unsigned reading would give 65535.
    return IntPoint(GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam));
}

// Brackets drawing into the view outside its paint.
class MarkerHidden {
public:
    explicit MarkerHidden(SheetView& view) : view(view) { view.hideMarker(); }
    ~MarkerHidden() { view.showMarker(); }
    MarkerHidden(const MarkerHidden&) = delete;
    MarkerHidden& operator=(const MarkerHidden&) = delete;

private:
    SheetView& view;
};

} // namespace

SheetView::SheetView(Window* parent, LayoutRule* rule, unsigned style)
    : DrawingView(parent, rule, style, 0), arrow(std::make_unique<Cursor>(IDC_ARROW))
{
    cursorShown = arrow.get();
    addHandler(this, &SheetView::onSetCursor, WM_SETCURSOR);
    addHandler(this, &SheetView::onCaptureChanged, WM_CAPTURECHANGED);
    addHandler(this, &SheetView::onPaintMessage, WM_PAINT);
    addHandler(this, &SheetView::onShowMarkerAgain, MsgShowMarkerAgain);
}

SheetView::~SheetView()
{
    // The cursor on show may belong to a tool, as the shear line tools' cursors do, so the view's
    // own arrow replaces it before the tools are deleted.
    applyCursor(arrow.get());
    removeHandler(this, &SheetView::onSetCursor, WM_SETCURSOR);
    removeHandler(this, &SheetView::onCaptureChanged, WM_CAPTURECHANGED);
    removeHandler(this, &SheetView::onPaintMessage, WM_PAINT);
    removeHandler(this, &SheetView::onShowMarkerAgain, MsgShowMarkerAgain);
    if (captured)
        releaseCapture();
    // With no current index, currentTool answers null while the tools are being destroyed. They go
    // here, while the view still exists, because a tool's destructor may call it, as the select
    // tool's does to remove its commands.
    current = -1;
    tools.deleteAllObjects();
    cursorShown = nullptr;
}

// ------------------------------------------------------------------------------------------------
// Tools

int SheetView::appendTool(SheetViewTool* tool)
{
    tools.insertAt(tool);
    return tools.count() - 1;
}

SheetViewTool* SheetView::currentTool() const
{
    return current >= 0 && current < tools.count() ? tools.at(current) : nullptr;
}

// The old tool is deactivated before the switch is put to canSwitchTool, so a refusal has to
// activate it again. Both outcomes return the previous index; a caller that must know whether the
// switch took place has to look at currentTool. An index outside the list, such as 5 with three
// tools, leaves the view without a tool.
int SheetView::selectTool(int index)
{
    const int previous = current;
    SheetViewTool* old = currentTool();
    if (old)
        old->deactivate();
    SheetViewTool* next = index >= 0 && index < tools.count() ? tools.at(index) : nullptr;
    if (!canSwitchTool(old ? old->type() : ToolNone, next ? next->type() : ToolNone)) {
        if (old)
            old->activate();
        return previous;
    }
    current = next ? index : -1;
    if (next)
        next->activate();
    return previous;
}

int SheetView::selectToolOfType(int type)
{
    // The first tool of the type is taken. If there is none, the index stays -1 and the view ends
    // up with no current tool, provided the switch is allowed.
    int index = -1;
    for (int i = 0; i < tools.count() && index < 0; ++i)
        if (tools.at(i) && tools.at(i)->type() == type)
            index = i;
    return selectTool(index);
}

int SheetView::canSwitchTool(int, int)
{
    return 1;
}

// ------------------------------------------------------------------------------------------------
// Mouse routing

int SheetView::keysHeld()
{
    return (KeyHeld(VK_SHIFT) ? ToolKeyShift : 0) | (KeyHeld(VK_CONTROL) ? ToolKeyCtrl : 0) | (KeyHeldNow(VK_MENU) ? ToolKeyAlt : 0);
}

double SheetView::worldTolerance() const
{
    return (std::fabs(transform.screenToWorldX(snapPixels)) + std::fabs(transform.screenToWorldY(snapPixels))) / 2;
}

int SheetView::onMouseMove(WindowMessage& m)
{
    pointerMoved(&m);
    return 0;
}

void SheetView::refreshPointer()
{
    pointerMoved(nullptr);
}

// Does the work of a mouse move, and with a null message works out the pointer again after a
// setting has changed. The marker stays hidden throughout, since the tool may draw into the view.
void SheetView::pointerMoved(const WindowMessage* m)
{
    hideMarker();
    // Windows also sends move messages when the pointer has not moved; comparing positions keeps
    // the tooltip from vanishing on those.
    if (!m || ClientPointOf(*m).x != tooltipAt.x || ClientPointOf(*m).y != tooltipAt.y)
        hideTooltip();
    Point3 point;
    int keys = 0;
    if (m) {
        point = transform.screenToWorld(ClientPointOf(*m));
        keys = keysHeld();
    } else if (snapped.hasKind()) {
        point = snapped.point;
    } else {
        point = transform.screenToWorld(screenToClient(Window::cursorPos()));
    }
    const double tolerance = worldTolerance();
    snapped = snap(point, tolerance, snapFlags);
    SheetViewTool* tool = currentTool();
    if (tool) {
        const SnapResult own = tool->snap(point, tolerance, snapFlags);
        // The tool's own snap must be strictly nearer to replace the view's, so at equal distance
        // the view's stays.
        if (own.distance < snapped.distance)
            snapped = own;
    }
    if (snapped.hasKind())
        point = snapped.point;
    // The marker's position is taken before the axis constraint: it shows the snapped point, while
    // the tool receives the constrained one.
    cursorAt = Point3::fromPoint2(point);
    if (tool) {
        if (ortho != 0 && tool->wantsOrtho())
            point = constrainOrtho(point, tool->anchorPoint());
        setToolCursor(tool->onMouseMove(point, keys), point);
        // The tool may have been switched by what it did.
        tool = currentTool();
        // A tool that has finished, or that has switched itself away, must not leave the mouse
        // captured.
        if ((!tool || tool->state() == 0) && captured)
            releaseCapture();
    } else {
        setToolCursor(nullptr, point);
    }
    showMarker();
}

int SheetView::onButtonDown(WindowMessage& m)
{
    hideMarker();
    hideTooltip();
    setFocus();
    pointerButton(m, true);
    SheetViewTool* tool = currentTool();
    // The state is looked at after the tool has seen the press, since it is the press that starts
    // a drag.
    if (!captured && tool && tool->state() != 0)
        takeCapture();
    showMarker();
    return 0;
}

int SheetView::onButtonUp(WindowMessage& m)
{
    hideMarker();
    hideTooltip();
    pointerButton(m, false);
    SheetViewTool* tool = currentTool();
    if (captured && (!tool || tool->state() == 0))
        releaseCapture();
    showMarker();
    return 0;
}

void SheetView::pointerButton(const WindowMessage& m, bool down)
{
    // The snap found by the last movement goes before the position in the message, so the click
    // lands on the point the marker shows.
    Point3 point = snapped.hasKind() ? snapped.point : transform.screenToWorld(ClientPointOf(m));
    const int buttons = ButtonOf(m);
    const int keys = keysHeld();
    SheetViewTool* tool = currentTool();
    if (!tool)
        return;
    if (ortho != 0 && tool->wantsOrtho())
        point = constrainOrtho(point, tool->anchorPoint());
    Cursor* cursor = down ? tool->onButtonDown(point, buttons, keys) : tool->onButtonUp(point, buttons, keys);
    setToolCursor(cursor, point);
}

// Starts a tool's press from code instead of a mouse message. The point reaches the tool as given,
// without snapping or axis constraint, and no keys count as held.
void SheetView::beginCapture(int buttons, const Point3& point)
{
    SheetViewTool* tool = currentTool();
    if (!tool)
        return;
    setToolCursor(tool->onButtonDown(point, buttons, 0), point);
    if (!captured && tool->state() != 0)
        takeCapture();
}

void SheetView::endCapture()
{
    if (captured)
        releaseCapture();
}

void SheetView::takeCapture()
{
    if (!handle())
        return;
    captured = 1;
    SetCapture(handle());
}

void SheetView::releaseCapture()
{
    captured = 0;
    // The capture is given up only if this view still has it; otherwise the call would take it
    // from another window of the same thread.
    if (handle() && GetCapture() == handle())
        ReleaseCapture();
}

int SheetView::onCaptureChanged(WindowMessage& m)
{
    // Another window took the mouse (a menu, a dialog): the view no longer holds it.
    if (reinterpret_cast<HWND>(m.lParam) != handle())
        captured = 0;
    return 0;
}

// Mode 1 keeps the point level with the anchor. Other modes follow the larger distance, with a tie
// going to the vertical: from anchor (10,10), the point (14,17) becomes (10,17) and (17,14)
// becomes (17,10).
Point3 SheetView::constrainOrtho(const Point3& point, const Point3& anchor) const
{
    if (ortho == 1)
        return Point3(point.x, anchor.y, 0);
    if (std::fabs(point.y - anchor.y) >= std::fabs(point.x - anchor.x))
        return Point3(anchor.x, point.y, 0);
    return Point3(point.x, anchor.y, 0);
}

// ------------------------------------------------------------------------------------------------
// Cursor

Cursor* SheetView::hoverCursor()
{
    return arrow.get();
}

void SheetView::setToolCursor(Cursor* cursor, const Point3& point)
{
    // A tool that returns no cursor leaves the choice to what lies under the pointer. Both kinds
    // of item are asked for in the move and rotate tool's name, and askingHover is set meanwhile
    // so that a derived view can tell these questions from a tool's own notices.
    if (!cursor) {
        ToolNotice selected(OpSelectedAt), unselected(OpUnselectedAt);
        selected.toolType = unselected.toolType = ToolMoveRotate;
        selected.point = unselected.point = point;
        askingHover = true;
        const int a = onToolNotify(selected);
        const int b = onToolNotify(unselected);
        askingHover = false;
        const bool over = (a != NotHandled && a >= 0) || (b != NotHandled && b >= 0);
        cursor = over ? hoverCursor() : arrow.get();
    }
    applyCursor(cursor);
}

int SheetView::applyCursor(Cursor* cursor)
{
    // A null cursor or the one already on show changes nothing and gives 0.
    if (!cursor || cursor == cursorShown)
        return 0;
    cursorShown = cursor;
    Window::setCursor(cursor, false);
    return 1;
}

int SheetView::onSetCursor(WindowMessage& m)
{
    // The class cursor would put the arrow back at every move; over the client area the tool's stays.
    if (LOWORD(m.lParam) != HTCLIENT || !cursorShown)
        return 0;
    Window::setCursor(cursorShown, false);
    return 1;
}

// ------------------------------------------------------------------------------------------------
// Snapping

void SheetView::setSnapFlags(int flags)
{
    snapFlags = flags;
    // The snap is worked out again at once, so the marker and the tool follow the new flags
    // without waiting for the mouse to move.
    refreshPointer();
}

void SheetView::addSnapFlags(int bits)
{
    setSnapFlags(snapFlags | bits);
}

void SheetView::clearSnapFlags(int bits)
{
    setSnapFlags(snapFlags & ~bits);
}

void SheetView::setSnapTolerance(int pixels)
{
    snapPixels = pixels;
    refreshPointer();
}

int SheetView::setOrthoMode(int mode)
{
    // The previous mode is returned so that a caller can put it back.
    const int previous = ortho;
    ortho = mode;
    refreshPointer();
    return previous;
}

// The plain view snaps to nothing. A derived view can build its answer from snapToGrid and
// snapToElements, which both offer their finds to one result.
SnapResult SheetView::snap(const Point3&, double, int)
{
    return SnapResult(SnapNone);
}

int SheetView::snapToGrid(const Point3& point, double tolerance, int flags, SnapResult& result)
{
    if (!(flags & SnapRuler))
        return 0;
    // The divisions the rulers show at the present zoom.
    RulerScale horizontal = horizontalScale, vertical = verticalScale;
    horizontal.computeTicks(*this, RulerTop);
    vertical.computeTicks(*this, RulerLeft);
    if (horizontal.mode == RulerNoScale || vertical.mode == RulerNoScale || horizontal.step == 0 || vertical.step == 0)
        return 0;
    const double x = horizontal.snapToTick(point.x, *this, RulerTop);
    const double y = vertical.snapToTick(point.y, *this, RulerLeft);
    if (x == NoValue || y == NoValue)
        return 0;
    // Each axis is rounded on its own, and the distance is taken to the crossing of the two: with
    // divisions of 10, the point (12,19) goes to (10,20), about 2.24 away.
    const Point3 division(x, y, 0);
    return result.offer(SnapRuler, division, point.distanceTo(division), tolerance) ? 1 : 0;
}

int SheetView::snapToElements(const Point3& point, double tolerance, int flags, Part* part, SnapResult& result)
{
    if (!part || !(flags & (SnapEnds | SnapNearest)))
        return 0;
    Extent box;
    part->extents(box, MaskContour);
    // A point farther than the tolerance outside the contour's box is turned away before the
    // elements are walked through. The box is inflated in a copy.
    if (!box.isValid() || !Extent(box).inflate(tolerance).contains(point))
        return 0;
    int taken = 0;
    for (int i = 0; i < part->islandCount(); ++i) {
        ElementIterator it(MaskAllPaths, part->island(i));
        if (!it.isValid())
            continue;
        do {
            const PathElement* element = it.element();
            // In this loop, continue jumps to the condition at its end, so a null element is
            // skipped and the iterator still advances.
            if (!element)
                continue;
            if (flags & SnapEnds) {
                for (const Point3& end : {element->startPoint(), element->endPoint()}) {
                    // With a tolerance of 5, an end 4 away replaces a point on an element 1 away:
                    // the nearer result is cleared first, since the end might lose against it on
                    // distance.
                    const double d = point.distanceTo(end);
                    // An end within the tolerance wins over a point on an element, whichever came first.
                    if (result.kind == SnapNearest && d < tolerance)
                        result = SnapResult(SnapNone);
                    taken |= result.offer(SnapEnds, end, d, tolerance) ? 1 : 0;
                }
            }
            // Once an end was found, points on elements no longer count.
            if ((flags & SnapNearest) && (result.kind == SnapNone || result.kind == SnapNearest)) {
                // A result that comes in with another kind, such as a ruler division, shuts these
                // points out as well.
                const Point3 nearest = element->closestPoint(point);
                taken |= result.offer(SnapNearest, nearest, point.distanceTo(nearest), tolerance) ? 1 : 0;
            }
        } while (!it.advance());
    }
    return taken;
}

// ------------------------------------------------------------------------------------------------
// Notifications, cut starts and leads

int SheetView::onToolNotify(ToolNotice&)
{
    // This base answer tells a tool that nobody took its notice. Tools have to test for it
    // separately from an index or a count.
    return NotHandled;
}

int SheetView::setCutStart(ElementIterator& position)
{
    if (!position.isValid() || !position.island)
        return 0;
    return position.island->rotateStart(position, false) ? 1 : 0;
}

int SheetView::editIslandLeads(ElementIterator& position)
{
    if (!position.isValid() || !position.island)
        return 0;
    return EditIslandLead(this, *position.island) ? 1 : 0;
}

// ------------------------------------------------------------------------------------------------
// The marker

void SheetView::copyMarkerBacking(bool save)
{
    DrawContext* dc = drawContext();
    if (!dc || !markerBacking || !markerBacking->isValid())
        return;
    dc->begin();
    HDC view = dc->hdc();
    if (HDC memory = view ? CreateCompatibleDC(view) : nullptr) {
        HGDIOBJ before = SelectObject(memory, markerBacking->hbitmap());
        const int left = markerSavedAt.x - MarkerHalf, top = markerSavedAt.y - MarkerHalf;
        if (save)
            BitBlt(memory, 0, 0, MarkerSize, MarkerSize, view, left, top, SRCCOPY);
        else
            BitBlt(view, left, top, MarkerSize, MarkerSize, memory, 0, 0, SRCCOPY);
        // The bitmap has to leave the memory context before that is deleted, as GDI lets a bitmap
        // be selected into just one context at a time.
        SelectObject(memory, before);
        DeleteDC(memory);
    }
    dc->end();
}

void SheetView::hideMarker()
{
    // Calls nest, and the background is put back on the step from 0 to 1. A button press that
    // leads a tool to draw the rubber box counts up to 2 and down again without touching the
    // marker in between.
    ++markerHidden;
    if (markerHidden == 1 && markerEnabled && hasCursorPosition() && markerBacking)
        copyMarkerBacking(false);
}

void SheetView::showMarker()
{
    if (markerHidden <= 0)
        return;
    // Pending paints are carried out while the marker still counts as hidden. Otherwise the
    // background saved below could be out of date, and the next hide would put old pixels back.
    if (markerHidden == 1)
        update();
    --markerHidden;
    if (markerHidden != 0 || !markerEnabled || !hasCursorPosition() || !handle())
        return;
    if (!markerBacking) {
        markerBacking.reset(Bitmap::constructCompatible(IntPoint(MarkerSize, MarkerSize), drawContext()));
        // Without a usable bitmap the marker is not drawn at all, because it could not be taken
        // off again. The next call tries once more.
        if (!markerBacking->isValid()) {
            markerBacking.reset();
            return;
        }
    }
    markerSavedAt = transform.worldToScreen(cursorAt);
    copyMarkerBacking(true);
    drawMarker();
}

int SheetView::onPaintMessage(WindowMessage&)
{
    // A paint while the marker shows draws over part of it, and its saved background may no longer be what
    // lies there: the marker counts as hidden without being restored, its square is painted again after
    // this paint, and then it is saved and drawn afresh.
    if (markerHidden == 0 && markerEnabled && markerBacking && hasCursorPosition() && !markerHiddenForPaint &&
        handle() && PostMessageA(handle(), MsgShowMarkerAgain, 0, 0)) {
        // The flag holds back a second message until the first has been handled. The count is
        // raised only after a successful post, so each raise has its matching showMarker in
        // onShowMarkerAgain.
        markerHiddenForPaint = true;
        ++markerHidden;
        const IntRect square(markerSavedAt.x - MarkerHalf, markerSavedAt.y - MarkerHalf, markerSavedAt.x + MarkerHalf,
                             markerSavedAt.y + MarkerHalf);
        invalidate(&square, true);
    }
    return 0;
}

int SheetView::onShowMarkerAgain(WindowMessage&)
{
    if (markerHiddenForPaint) {
        markerHiddenForPaint = false;
        showMarker();
    }
    return 1;
}

void SheetView::drawMarker()
{
    DrawContext* dc = drawContext();
    if (markerHidden != 0 || !hasCursorPosition() || !dc)
        return;
    const IntPoint p = transform.worldToScreen(cursorAt);
    dc->begin();
    // A snapped point shows the symbol of its kind, any other a white cross. Neither is drawn in
    // XOR; taking them off relies on the saved background.
    if (snapped.hasKind()) {
        snapped.drawSymbol(*dc, p);
    } else {
        Pen white(Colour(255, 255, 255), PS_SOLID, 1);
        dc->pushPen(&white);
        // Each line leaves out its last pixel: drawn towards right and bottom they stay inside the square the
        // backing saved (32 pixels before the point, 31 after).
        dc->line(IntPoint(p.x - MarkerHalf, p.y), IntPoint(p.x + MarkerHalf, p.y));
        dc->line(IntPoint(p.x, p.y - MarkerHalf), IntPoint(p.x, p.y + MarkerHalf));
        dc->popPen();
    }
    dc->end();
}

// ------------------------------------------------------------------------------------------------
// Tooltip

void SheetView::createTooltip()
{
    if (tooltip || !handle())
        return;
    tooltip = new ToolTip(this, 0);
    tooltip->addTool(this, nullptr);
}

void SheetView::hideTooltip()
{
    if (!tooltip)
        return;
    tooltip->pop();
    // The area the tooltip covered is repainted at once. The mouse handlers call this with the
    // marker already hidden, so the repaint does not disturb it.
    update();
}

int SheetView::tooltipText(String& out, const IntPoint& point)
{
    if (snapped.hasKind()) {
        out.format("%s @ (%s,%s)", snapped.kindName().c_str(), DisplayNumber(snapped.point.x).c_str(),
                   DisplayNumber(snapped.point.y).c_str());
        // The position is remembered so that pointerMoved keeps the tooltip until the pointer
        // really leaves it. A snap's description goes before the tool's text.
        tooltipAt = point;
        return 1;
    }
    SheetViewTool* tool = currentTool();
    if (!tool)
        return 0;
    String text;
    if (!tool->tooltipText(text, transform.screenToWorld(point)) || text.isEmpty())
        return 0;
    out = text;
    tooltipAt = point;
    return 1;
}

// ------------------------------------------------------------------------------------------------
// Rubber box

void SheetView::resetRubberBox()
{
    rubberAnchor = rubberCorner = Point3();
}

void SheetView::startRubberBox(const Point3& point)
{
    // Both corners start at the same point, so a press without movement leaves a box without size.
    rubberAnchor = rubberCorner = Point3::fromPoint2(point);
}

int SheetView::moveRubberBox(const Point3& point, bool redraw)
{
    // Draws the box once at the old corner to remove it and once at the new one to show it. With
    // redraw the box must therefore be on the screen already, as it is after the select tool's
    // press.
    if (redraw)
        drawRubberBox();
    rubberCorner = Point3::fromPoint2(point);
    if (redraw)
        drawRubberBox();
    return 1;
}

int SheetView::drawRubberBox()
{
    DrawContext* dc = drawContext();
    if (!dc)
        return 1;
    // The marker comes off before the box is drawn and returns when this object goes out of scope,
    // after dc->end. Its new background then includes the box's lines.
    MarkerHidden hidden(*this);
    const ColourTable& colours = ColoursOf(GetDatabase());
    const Colour background = colours.colourByName("NC_SH");
    Pen pen(colours.xorPenColour("TC_SL", background), PS_DOT, 1);
    dc->begin();
    dc->pushPen(&pen);
    const int rop = dc->setRop2(R2_NOTXORPEN);
    dc->outlineRect(transform.rectToScreen(rubberBox(), false));
    dc->setRop2(rop);
    dc->popPen();
    dc->end();
    return 1;
}

// ------------------------------------------------------------------------------------------------
// Repainting, zoom and scrolling

void SheetView::invalidateWorldBox(const Extent* box)
{
    MarkerHidden hidden(*this);
    if (box) {
        const IntRect r = transform.rectToScreen(*box, true);
        invalidate(&r, true);
    } else {
        invalidate(nullptr, true);
    }
    // The repaint happens here, before the marker returns at the end of the method, so the marker
    // is saved over the fresh picture.
    update();
}

int SheetView::invalidateIsland(ElementIterator& position)
{
    if (!position.isValid() || !position.island)
        return 0;
    Extent box;
    position.island->extents(box, MaskAllPaths);
    const IntRect r = transform.rectToScreen(box, true);
    // The area is just marked for repainting; unlike invalidateWorldBox, this does not update, so
    // several islands can be marked and painted together.
    invalidate(&r, true);
    return 1;
}

int SheetView::showBox(const Extent& box)
{
    // The marker's background belongs to a place in pixels, so it is put back before the transform
    // changes. Afterwards showMarker converts cursorAt anew, and the marker appears at the same
    // point of the drawing.
    MarkerHidden hidden(*this);
    const int shown = DrawingView::showBox(box);
    update();
    return shown;
}

double SheetView::scrollX(double dx)
{
    MarkerHidden hidden(*this);
    const double moved = DrawingView::scrollX(dx);
    // Painting now, with the marker still hidden, gives it a finished picture to save.
    update();
    return moved;
}

double SheetView::scrollY(double dy)
{
    MarkerHidden hidden(*this);
    const double moved = DrawingView::scrollY(dy);
    update();
    return moved;
}

Point3 SheetView::scrollBy(const Point3& delta)
{
    // As in the single-axis scrolls, the marker is off before the picture moves, and the returned
    // value is what the base class reports as moved.
    MarkerHidden hidden(*this);
    const Point3 moved = DrawingView::scrollBy(delta);
    update();
    return moved;
}
