/*
 * Runs one auto-scroll as a small marker window, a child of the window it scrolls. The constructor
 * prepares the target, places the marker, takes focus and mouse capture and starts a timer; each
 * tick reads the bars afresh and moves them by the mouse's distance from the marker's centre.
 * Messages are sorted by AutoScrollEndingFor, and a run finishes in end(), which acts once and
 * gives back what the constructor took. InstallAutoScroll has to be called before a run can be
 * started through the starter it sets.
 */
#include "layouts/AutoScrollWindow.h"

#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "framework/Timer.h"

#include <windows.h>

#include <algorithm>

namespace {

// From a centre at 20 in the square of 40, this radius and a pen 2 wide reach 19 pixels, just
// inside the window.
constexpr int RingRadius = 18;
constexpr int DotRadius = 3;

const char* CursorResource(AutoScrollCursor kind)
{
    switch (kind) {
    case AutoScrollCursor::FourWay: return IDC_SIZEALL;
    case AutoScrollCursor::EastWest: return IDC_SIZEWE;
    case AutoScrollCursor::NorthSouth: return IDC_SIZENS;
    default: return IDC_ARROW;
    }
}

int StartAutoScroll(Window* window, const IntPoint& at)
{
    // A child of the window, which deletes it with itself if the run has not deleted it first.
    new AutoScrollWindow(window, at);
    return 1;
}

} // namespace

AutoScrollWindow::AutoScrollWindow(Window* scrolled, const IntPoint& at)
    : Panel(scrolled, LayoutRule::constructWithRect(IntRect(0, 0, 0, 0)), WS_CHILD, 0), target(scrolled)
{
    HWND scrolledHandle = target ? target->handle() : nullptr;
    if (!handle() || !scrolledHandle) {
        end(false, false);
        return;
    }
    // Kept as found, so that end() removes WS_CLIPCHILDREN only from a target that did not have it
    // before.
    targetStyle = static_cast<unsigned>(GetWindowLongA(scrolledHandle, GWL_STYLE));
    // The marker must not be painted over while the target scrolls beneath it.
    if (!(targetStyle & WS_CLIPCHILDREN))
        target->addStyle(WS_CLIPCHILDREN);
    cursorKind = AutoScrollCursorFor(readBar(0), readBar(1));
    if (cursorKind == AutoScrollCursor::None) {
        // The style may already have been added, so the target has to be touched to undo it.
        end(false, true);
        return;
    }
    timer = std::make_unique<Timer>(this, &AutoScrollWindow::onTimer, AutoScrollInterval);
    timer->start(false);
    // The marker is centred on the point: with a centre of 20, a start at (200, 150) covers 180 to
    // 220 across and 130 to 170 down.
    const IntRect placed(at.x - centre.x, at.y - centre.y, at.x - centre.x + AutoScrollSize,
                         at.y - centre.y + AutoScrollSize);
    layoutRule()->setRect(placed);
    SetWindowPos(handle(), HWND_TOP, placed.left, placed.top, AutoScrollSize, AutoScrollSize, SWP_NOACTIVATE);
    show(SW_SHOW);
    update();
    // Holding the focus lets its loss end the run; the capture brings in mouse moves and buttons
    // from outside the small marker.
    setFocus(false);
    SetCapture(handle());
    SetCursor(LoadCursorA(nullptr, CursorResource(cursorKind)));
}

AutoScrollWindow::~AutoScrollWindow()
{
    // Deleted with its target or by anyone else mid-run: nothing may tick against a freed window.
    deleting = true;
    // With deleting set, end() still stops the timer and gives back style and capture, but returns
    // before it would ask for a second deletion.
    end(false, true);
}

int AutoScrollWindow::onTimer(void* self)
{
    auto* window = static_cast<AutoScrollWindow*>(self);
    // The timer reads the mouse itself, so scrolling goes on while the mouse is held still away
    // from the centre.
    window->tick(window->screenToClient(Window::cursorPos()));
    return 0;
}

AutoScrollBar AutoScrollWindow::readBar(int bar) const
{
    AutoScrollBar values;
    HWND scrolledHandle = target ? target->handle() : nullptr;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (!scrolledHandle || !GetScrollInfo(scrolledHandle, bar == 0 ? SB_HORZ : SB_VERT, &info))
        return values;
    values.present = true;
    values.minimum = info.nMin;
    values.maximum = info.nMax;
    values.page = static_cast<int>(info.nPage);
    values.position = info.nPos;
    return values;
}

void AutoScrollWindow::moveBar(int bar, const AutoScrollBar& values, int step)
{
    // From position 85, a step of 12 in a range of 0 to 99 with a page of 10 stops at 90. The
    // limits are in order because lastPosition is never below the minimum.
    const int position = std::clamp(values.position + step, values.minimum, values.lastPosition());
    if (position == values.position)
        return;
    Window* object = target->barObject(bar);
    auto setPosition = TheScrollBarHooks().setPosition;
    if (object && setPosition) {
        setPosition(object, position, true, true);
        return;
    }
    // A window without bar objects (a common control) hears of it as of its thumb dragged there.
    const unsigned message = bar == 0 ? WM_HSCROLL : WM_VSCROLL;
    // The message has 16 bits for the position. The end message follows, as it does after a real
    // drag.
    SendMessageA(target->handle(), message, MAKEWPARAM(SB_THUMBPOSITION, position & 0xffff), 0);
    SendMessageA(target->handle(), message, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
}

void AutoScrollWindow::tick(const IntPoint& mouse)
{
    if (ended || !target || !target->handle())
        return;
    const AutoScrollBar across = readBar(0), down = readBar(1);
    // The range can shrink during a run, and with nothing left to scroll the run ends.
    if (!across.canScroll() && !down.canScroll()) {
        end(false, true);
        return;
    }
    RECT client{};
    GetClientRect(target->handle(), &client);
    const int stepX = AutoScrollStep(across, mouse.x - centre.x, client.right - client.left);
    const int stepY = AutoScrollStep(down, mouse.y - centre.y, client.bottom - client.top);
    if (stepX)
        moveBar(0, across, stepX);
    if (stepY)
        moveBar(1, down, stepY);
}

int AutoScrollWindow::paint(WindowMessage&)
{
    DrawContext* context = drawContext();
    if (!context)
        return 1;
    Pen ring(SystemColour(COLOR_BTNSHADOW), PS_SOLID, 2);
    std::unique_ptr<Brush> hollow(Brush::constructStock(NULL_BRUSH));
    // Pens and brushes are popped before they go out of scope, so the context never holds a
    // destroyed one.
    context->pushPen(&ring);
    context->pushBrush(hollow.get());
    context->circle(centre, RingRadius);
    context->popBrush();
    context->popPen();
    Pen dotEdge(SystemColour(COLOR_BTNFACE));
    Brush dot(SystemColour(COLOR_BTNFACE));
    context->pushPen(&dotEdge);
    context->pushBrush(&dot);
    context->circle(centre, DotRadius);
    context->popBrush();
    context->popPen();
    return 1;
}

int AutoScrollWindow::onMessage(WindowMessage& m)
{
    if (m.message == WM_SETCURSOR && !ended) {
        // Returning 1 keeps the default handling from setting another cursor. The constructor sets
        // it too, because this message is not sent while the mouse is captured.
        SetCursor(LoadCursorA(nullptr, CursorResource(cursorKind)));
        return 1;
    }
    switch (AutoScrollEndingFor(m.message)) {
    case AutoScrollEnding::Destroyed:
        // The handle goes (the target closed mid-run, say): the dispatch still has to forget it.
        end(false, false);
        return 0;
    case AutoScrollEnding::EndQuietly:
        end(false, true);
        return 0;
    case AutoScrollEnding::Moved: {
        // The casts keep the sign: under capture, positions left of or above the marker are
        // negative.
        const IntPoint at(static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam)));
        if (!ended && (at.x != centre.x || at.y != centre.y))
            moved = 1;
        return 0;
    }
    case AutoScrollEnding::EndIfMoved:
        if (moved)
            end(false, true);
        return 1;
    case AutoScrollEnding::EndActivate:
        end(true, true);
        return 1;
    case AutoScrollEnding::None:
        break;
    }
    return Panel::onMessage(m);
}

void AutoScrollWindow::end(bool activate, bool touchTarget)
{
    if (ended)
        return;
    // Set before anything else, because releasing the capture and moving the focus send messages
    // that lead back here.
    ended = 1;
    timer.reset();
    HWND scrolledHandle = target ? target->handle() : nullptr;
    if (touchTarget && scrolledHandle && !(targetStyle & WS_CLIPCHILDREN))
        target->removeStyle(WS_CLIPCHILDREN);
    if (handle() && GetCapture() == handle())
        ReleaseCapture();
    if (!touchTarget || !scrolledHandle || deleting)
        return;
    if (activate)
        target->setFocus(false);
    show(SW_HIDE);
    target->update();
    // The caller may be this window's own constructor or message handler, so the object is freed
    // later; hiding it removes the marker at once.
    deleteLater();
}

void InstallAutoScroll()
{
    SetAutoScrollStarter(&StartAutoScroll);
}
