/*
 * Turns window events into changes of the shown box and changes of the box back into window
 * updates. Scroll bar notices, the wheel and the zoom commands go to the inherited area
 * arithmetic; the overridden viewChanged, pixelsScrolled and rulersChanged then set the bars,
 * repaint the view and refresh the rulers. The flag updatingScrollBars keeps those two directions
 * from feeding each other. Rulers and their widths sit in parallel arrays indexed by side minus 1,
 * and a change to them ends in rulersMoved. Tracer messages run a separate path that ends in the
 * painter and tracerMarker.
 */
#include "geometry/windows/DrawingView.h"

#include "controls/ScrollBar.h"
#include "framework/LayoutRule.h"
#include "geometry/windows/ViewRuler.h"

#include <windows.h>

namespace {

constexpr int DefaultRulerWidth = 32;
// The notification code of a command that a key command sent.
constexpr int FromKey = 1;

struct ZoomKey {
    int command;
    int key;
};
// Registration, removal and key binding loop over this table, but a new command also needs its own
// case in onZoomCommand.
const ZoomKey ZoomKeys[] = {{CmdPan, VK_F2}, {CmdZoomIn, VK_F3}, {CmdZoomOut, VK_F4}, {CmdShowAll, VK_F5}};

} // namespace

// WS_CLIPCHILDREN keeps the view's painting off the rulers, which are child windows lying on top
// of it.
DrawingView::DrawingView(Window* parent, LayoutRule* rule, unsigned style, unsigned exStyle)
    : Panel(parent, rule, style | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN, exStyle)
{
    if (ScrollBar* bar = ensureHorizontalScrollBar<ScrollBar>()) {
        bar->onScroll(this, &DrawingView::onHorizontalBar);
        bar->reset();
    }
    if (ScrollBar* bar = ensureVerticalScrollBar<ScrollBar>()) {
        bar->onScroll(this, &DrawingView::onVerticalBar);
        bar->reset();
    }
    addHandler(this, &DrawingView::onErase, WM_ERASEBKGND);
    addHandler(this, &DrawingView::onTracerMessage, MsgTracerStep);
    // The view handles the commands sent to itself too, whether or not a window is bound.
    for (const ZoomKey& k : ZoomKeys)
        onCommand(this, &DrawingView::onZoomCommand, k.command);
    setRulerUnits(RulerWorld);
}

DrawingView::~DrawingView()
{
    // The bound window is not owned and holds handlers that name this view, so it must still be
    // alive here.
    unbindZoomCommands();
    if (ScrollBar* bar = horizontalScrollBar<ScrollBar>())
        bar->removeOnScroll(this, &DrawingView::onHorizontalBar);
    if (ScrollBar* bar = verticalScrollBar<ScrollBar>())
        bar->removeOnScroll(this, &DrawingView::onVerticalBar);
    removeHandler(this, &DrawingView::onErase, WM_ERASEBKGND);
    removeHandler(this, &DrawingView::onTracerMessage, MsgTracerStep);
    for (const ZoomKey& k : ZoomKeys)
        removeCommand(this, &DrawingView::onZoomCommand, k.command);
    // The rulers read this view while they paint: they go before it does.
    for (ViewRuler*& r : rulers) {
        delete r;
        r = nullptr;
    }
    delete tracer;
    tracer = nullptr;
}

IntRect DrawingView::clientArea() const
{
    IntRect r;
    const_cast<DrawingView*>(this)->clientRect(r);
    return r;
}

DrawContext* DrawingView::areaContext() const
{
    return drawContext();
}

int DrawingView::onSize(WindowMessage&)
{
    invalidate();
    update();
    // The rulers come last: repainting the view refits the transform in onErase, and the rulers
    // read that transform.
    refreshRulers(AllRulers);
    return 0;
}

int DrawingView::onWheelZoom(bool towardsUser, int)
{
    if (towardsUser)
        zoomIn(nullptr, WheelZoomFactor);
    else
        zoomOut(nullptr, WheelZoomFactor);
    return 1;
}

void DrawingView::updateScrollBars(bool refresh)
{
    // Setting a bar can lead back here or into onBarMoved; the flag stops both. A nested call also
    // skips the ruler refresh, which the outer call does if asked.
    if (updatingScrollBars)
        return;
    updatingScrollBars = 1;
    for (int bar = 0; bar < 2; ++bar) {
        ScrollBar* scrollBar = bar == 0 ? horizontalScrollBar<ScrollBar>() : verticalScrollBar<ScrollBar>();
        if (!scrollBar)
            continue;
        const ScrollBarSetting setting = scrollBarSetting(bar);
        if (setting.reset) {
            scrollBar->reset();
            continue;
        }
        // A page of 1 first, so that the position is not held inside the old page.
        scrollBar->setScroll(setting.minimum, setting.maximum, 1, setting.line, true);
        // Windows limits a position to maximum - page + 1: in a range of 0 to 1000 with a page of
        // 400 still set, 700 would be cut to 601. Hence range, position, page in this order.
        scrollBar->setPosition(setting.position, true, false);
        scrollBar->setPage(setting.page, true, true);
    }
    updatingScrollBars = 0;
    if (refresh)
        refreshRulers(AllRulers);
}

int DrawingView::onHorizontalBar(WindowMessage&)
{
    return onBarMoved(0);
}

int DrawingView::onVerticalBar(WindowMessage&)
{
    return onBarMoved(1);
}

int DrawingView::onBarMoved(int bar)
{
    ScrollBar* scrollBar = bar == 0 ? horizontalScrollBar<ScrollBar>() : verticalScrollBar<ScrollBar>();
    // A notice that arrives while updateScrollBars sets the bars is not a user's move and must not
    // scroll the view.
    if (updatingScrollBars || !scrollBar)
        return 1;
    // The position the bar kept (a line step past the end stops there), against the one before.
    const int now = scrollBar->position();
    // Passes on a difference, not a position: from 100 to 140 gives 40, and back again -40.
    scrollBarMoved(bar, now - scrollBar->lastPosition());
    scrollBar->setPosition(now, true, false);
    return 1;
}

int DrawingView::onErase(WindowMessage&)
{
    fitShownBox();
    return 0;
}

void DrawingView::viewChanged(bool refresh)
{
    // If the change arises inside updateScrollBars, this call returns at once and only the
    // invalidation takes effect.
    updateScrollBars(refresh);
    invalidate();
}

void DrawingView::pixelsScrolled(int dx, int dy, bool fromScrollBy)
{
    IntRect c;
    clientRect(c);
    // The picture moves against the scroll: a dx of 10 shifts the pixels 10 to the left.
    scrollRect(-dx, -dy, c);
    update();
    // Scrolling along one axis leaves the other axis's rulers valid, so dx 0 and dy 5 repaint just
    // the vertical ones.
    refreshRulers((dx != 0 ? HorizontalRulers : 0) | (dy != 0 ? VerticalRulers : 0));
    // After a bar's own move onBarMoved sets the position itself. The rulers are already fresh,
    // hence false.
    if (fromScrollBy)
        updateScrollBars(false);
}

void DrawingView::rulersChanged(bool repaintView)
{
    refreshRulers(AllRulers);
    if (repaintView)
        invalidate();
}

void DrawingView::bindZoomCommands(Window* window)
{
    if (!window || window == commandWindow)
        return;
    unbindZoomCommands();
    commandWindow = window;
    for (const ZoomKey& k : ZoomKeys) {
        window->addKeyCommand(k.command, k.key, 0);
        window->onCommand(this, &DrawingView::onZoomCommand, k.command);
    }
}

void DrawingView::unbindZoomCommands()
{
    if (!commandWindow)
        return;
    for (const ZoomKey& k : ZoomKeys)
        commandWindow->removeCommand(this, &DrawingView::onZoomCommand, k.command);
    commandWindow = nullptr;
}

int DrawingView::onZoomCommand(WindowMessage& m)
{
    // WM_COMMAND packs the command into the low word and the notification code into the high word:
    // 0 from a menu, 1 from a key.
    const int id = LOWORD(m.wParam);
    const int code = HIWORD(m.wParam);
    const IntPoint cursor = screenToClient(Window::cursorPos());
    // Computed even when the cursor is outside the view, because pan uses this point without the
    // tests that the zooms apply.
    const Point3 world = transform.screenToWorld(cursor);
    const bool overView = clientArea().containsPoint(cursor);
    const Point3* zoomPoint = code == FromKey && overView ? &world : nullptr;
    switch (id) {
    case CmdZoomIn: zoomIn(zoomPoint, CommandZoomFactor); return 1;
    case CmdZoomOut: zoomOut(zoomPoint, CommandZoomFactor); return 1;
    case CmdShowAll: showAll(); return 1;
    case CmdPan: panTo(world); return 1;
    default: return 0;
    }
}

int DrawingView::showRuler(int side, int width)
{
    if (side < RulerLeft || side > RulerBottom)
        return 0;
    const int w = width < 0 ? DefaultRulerWidth : width;
    return adoptRuler(new ViewRuler(this, side, w), w);
}

// Takes ownership even when it fails: a ruler with a side out of range is deleted. A null ruler
// gets side 0 and is refused the same way.
int DrawingView::adoptRuler(ViewRuler* ruler, int width)
{
    const int side = ruler ? ruler->side() : 0;
    if (side < RulerLeft || side > RulerBottom) {
        delete ruler;
        return 0;
    }
    hideRuler(side);
    rulers[side - 1] = ruler;
    // This does not resize the ruler, whose dock rule got its width on construction, so the two
    // widths must agree. A top ruler of 32 makes the drawing rectangle start at 32 plus the
    // margin.
    rulerWidths[side - 1] = width < 0 ? DefaultRulerWidth : width;
    ruler->show(SW_SHOW);
    rulersMoved();
    return 1;
}

int DrawingView::hideRuler(int side)
{
    if (side < RulerLeft || side > RulerBottom || !rulers[side - 1])
        return 0;
    ViewRuler* gone = rulers[side - 1];
    // The slot is emptied before the window is hidden and deleted, so that a refresh in between
    // cannot reach a dying ruler.
    rulers[side - 1] = nullptr;
    rulerWidths[side - 1] = 0;
    gone->show(SW_HIDE);
    delete gone;
    // Laid out after the delete, so that the gone ruler takes no more room.
    rulersMoved();
    return 1;
}

int DrawingView::hideAllRulers()
{
    int n = 0;
    for (int side = RulerLeft; side <= RulerBottom; ++side)
        n += hideRuler(side);
    return n;
}

bool DrawingView::hasRuler(int side) const
{
    return side >= RulerLeft && side <= RulerBottom && rulers[side - 1];
}

ViewRuler* DrawingView::ruler(int side) const
{
    return hasRuler(side) ? rulers[side - 1] : nullptr;
}

int DrawingView::refreshRulers(int mask)
{
    int n = 0;
    for (ViewRuler* r : rulers) {
        if (!r || !(mask & (r->isHorizontal() ? HorizontalRulers : VerticalRulers)))
            continue;
        r->invalidate();
        r->update();
        ++n;
    }
    return n;
}

// The drawing rectangle changed with the docks: lay them out, refit and repaint.
void DrawingView::rulersMoved()
{
    // The order matters: the refit needs the arranged docks, and the bars and rulers need the
    // refitted box.
    layoutRule()->arrange();
    fitShownBox();
    updateScrollBars(true);
    invalidate();
}

int DrawingView::onTracerMessage(WindowMessage& m)
{
    if (m.wParam == 0) {
        // With lParam 0 and no painter, or none of its positions waiting, the message is dropped
        // and the marker stays.
        TracerPosition next;
        if (m.lParam)
            next = *reinterpret_cast<const TracerPosition*>(m.lParam);
        else if (!tracer || !tracer->takePosted(next))
            return 0;
        if (tracer)
            tracer->drawMove(*this, tracerMarker, next);
        // Replaced after drawMove, which needs the old position to draw from. Steps 7 and 8 give a
        // move from none to 7, then from 7 to 8.
        tracerMarker = next;
    } else if (m.wParam == 1) {
        if (tracer && !tracer->endsRun(static_cast<intptr_t>(m.lParam)))
            return 0;
        if (tracer)
            tracer->eraseMarker(*this, tracerMarker);
        // Cleared after eraseMarker, which needs to know where the marker stood.
        tracerMarker = TracerPosition();
        if (tracer && tracer->deleteAtEnd()) {
            // This deletes the painter, so it must not be used after this point.
            setTracer(nullptr);
            invalidate();
        }
    }
    return 0;
}

void DrawingView::setTracer(TracerPainter* painter)
{
    // Without this test, setting the current painter again would delete it and keep a dangling
    // pointer.
    if (painter == tracer)
        return;
    delete tracer;
    tracer = painter;
    // The marker was the old painter's.
    tracerMarker = TracerPosition();
}
