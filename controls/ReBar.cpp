/*
 * Holds the frame's bars as bands of a common-controls rebar docked at one side. Which bars exist
 * is not recorded here: ids, windows and counts are asked from the control each time, so they
 * follow the user's rearranging. Inserting or moving bands makes the control report a new height,
 * which onNotify passes to the dock layout rule. A drag that leaves the rebar is handed to the
 * frame window, which may move the bar elsewhere.
 */
#include "controls/ReBar.h"

#include "controls/ToolBar.h"
#include "framework/Dispatch.h"
#include "framework/FrameWindow.h"
#include "framework/LayoutRule.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>

namespace {

// The vertical sides combine CCS_VERT with top or bottom, which then stand for left and right. A
// side other than the three named ones is treated as the bottom.
unsigned sideStyle(int side)
{
    switch (side) {
    case DockLeft: return CCS_VERT | CCS_TOP;
    case DockTop: return CCS_TOP;
    case DockRight: return CCS_VERT | CCS_BOTTOM;
    default: return CCS_BOTTOM;
    }
}

REBARBANDINFOA bandRecord(unsigned mask)
{
    REBARBANDINFOA band{};
    band.cbSize = sizeof(band);
    // The mask tells the control which fields to read or fill; the others stay zero and are
    // ignored.
    band.fMask = mask;
    return band;
}

} // namespace

// CCS_NORESIZE and CCS_NOPARENTALIGN keep the control from placing itself, which would work
// against the dock rule. The rule starts with size 0 and gets its real one from onNotify. The
// window class must be set before create.
ReBar::ReBar(Window* frame, int side, int id, unsigned style)
    : Control(frame, new DockLayoutRule(side, 0, true),
              style | sideStyle(side) | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CCS_NORESIZE | CCS_NOPARENTALIGN,
              id, -1, -1, ValueNone),
      dockSide(side)
{
    setKind(KindReBar);
    setControlClass(REBARCLASSNAMEA);
    create();
}

bool ReBar::isVertical()
{
    return (style() & CCS_VERT) != 0;
}

int ReBar::bandCount()
{
    // Without a window the count is 0, so loops over the bands simply do not run.
    return handle() ? static_cast<int>(SendMessageA(handle(), RB_GETBANDCOUNT, 0, 0)) : 0;
}

// Appends the bar as the last band and answers 1, or 0 if either window is missing or the control
// refuses.
int ReBar::insertBar(Window* bar, int id)
{
    if (!handle() || !bar || !bar->handle())
        return 0;
    const bool vertical = isVertical();
    // The orientation is set before the size is asked, as a bar may measure differently when it
    // stands upright.
    bar->setBarOrientation(vertical ? CCS_VERT : 0);
    IntPoint size;
    bar->defaultBarSize(size, vertical ? CCS_VERT : 0);
    // A negative length along the band asks for a row of its own.
    const bool newRow = vertical ? size.y < 0 : size.x < 0;
    size = IntPoint(std::abs(size.x), std::abs(size.y));
    // Band sizes are given along and across the band, so a vertical rebar swaps them: a bar
    // answering 24 x -200 gets its own row, a length of 200 and a depth of 24.
    if (vertical)
        size = IntPoint(size.y, size.x);
    REBARBANDINFOA band = bandRecord(RBBIM_STYLE | RBBIM_TEXT | RBBIM_IMAGE | RBBIM_CHILD | RBBIM_CHILDSIZE |
                                     RBBIM_SIZE | RBBIM_BACKGROUND | RBBIM_ID);
    band.fStyle = RBBS_CHILDEDGE | (newRow ? RBBS_BREAK : 0);
    band.lpText = nullptr;
    band.iImage = 0;
    band.hwndChild = bar->handle();
    band.cxMinChild = static_cast<UINT>(size.x);
    band.cyMinChild = static_cast<UINT>(size.y);
    band.cx = static_cast<UINT>(size.x);
    band.hbmBack = nullptr;
    band.wID = static_cast<UINT>(id);
    if (!SendMessageA(handle(), RB_INSERTBANDA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band)))
        return 0;
    // Shown only once the band exists, so a failed insertion does not make the bar visible.
    bar->show(SW_SHOW);
    return 1;
}

int ReBar::removeBar(int id)
{
    // The index is looked up at the moment of use, because it changes when bands are moved or
    // deleted.
    const int index = indexOfBar(id);
    if (index < 0)
        return 0;
    const int answer = static_cast<int>(SendMessageA(handle(), RB_DELETEBAND, static_cast<WPARAM>(index), 0));
    // An empty rebar is hidden rather than left as a bare strip.
    if (bandCount() == 0)
        show(SW_HIDE);
    return answer;
}

int ReBar::indexOfBar(int id)
{
    const int n = bandCount();
    for (int i = 0; i < n; ++i)
        if (barIdAt(i) == id)
            return i;
    return -1;
}

int ReBar::barIdAt(int index)
{
    if (!handle() || index < 0 || index >= bandCount())
        return -1;
    REBARBANDINFOA band = bandRecord(RBBIM_ID);
    if (!SendMessageA(handle(), RB_GETBANDINFOA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&band)))
        return -1;
    return static_cast<int>(band.wID);
}

Window* ReBar::barAt(int index)
{
    if (!handle() || index < 0 || index >= bandCount())
        return nullptr;
    REBARBANDINFOA band = bandRecord(RBBIM_CHILD);
    if (!SendMessageA(handle(), RB_GETBANDINFOA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&band)))
        return nullptr;
    // The control knows just the window handle; this finds the framework object that belongs to
    // it.
    return WindowFromHandle(band.hwndChild);
}

int ReBar::barIdAtPoint(const IntPoint& clientPoint)
{
    if (!handle())
        return -1;
    RBHITTESTINFO hit{};
    hit.pt = POINT{clientPoint.x, clientPoint.y};
    const int index = static_cast<int>(SendMessageA(handle(), RB_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    // The hit test answers a negative index when no band lies under the point.
    return index >= 0 ? barIdAt(index) : -1;
}

int ReBar::thickness()
{
    const int n = bandCount();
    if (n == 0)
        return 0;
    int top = 0, bottom = 0;
    // The extent spans from the topmost to the lowest band edge, so bands sharing a row count
    // once: rows at 0 to 26 and 26 to 52 give 52, and with band borders and WS_BORDER 56.
    for (int i = 0; i < n; ++i) {
        RECT r{};
        SendMessageA(handle(), RB_GETRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        // The first band sets both edges outright, so the starting zeros do not enter the result.
        if (i == 0 || r.top < top)
            top = r.top;
        if (i == 0 || r.bottom > bottom)
            bottom = r.bottom;
    }
    int extent = bottom - top;
    const unsigned bits = style();
    if (bits & RBS_BANDBORDERS)
        extent += (bits & WS_BORDER) ? 4 : 2;
    else if (bits & WS_BORDER)
        extent += 4;
    return extent;
}

// Runs the action on the toolbars among the bands and adds up their answers. The kind is tested
// before the cast, since a band may hold another sort of window.
template <class Action> int ReBar::forEachToolBar(Action action)
{
    int changed = 0;
    for (int i = 0; i < bandCount(); ++i)
        if (Window* bar = barAt(i); bar && bar->kind() == KindToolBar)
            changed += action(static_cast<ToolBar*>(bar));
    return changed;
}

int ReBar::enableButton(int id, bool enabled)
{
    // The id is offered to each toolbar, as the same command may have a button on several of them.
    return forEachToolBar([&](ToolBar* bar) { return bar->enableButton(id, enabled); });
}

int ReBar::checkButton(int id, bool checked)
{
    return forEachToolBar([&](ToolBar* bar) { return bar->checkButton(id, checked); });
}

int ReBar::onNotify(WindowMessage& m)
{
    const auto* header = reinterpret_cast<const NMHDR*>(m.lParam);
    // Other notifications, and those from other controls, pass through untouched.
    if (!header || header->hwndFrom != handle() || header->code != static_cast<UINT>(RBN_HEIGHTCHANGE))
        return 0;
    // The new thickness is stored in the dock rule, which decides the room the rebar gets along
    // its side.
    if (auto* dock = dynamic_cast<DockLayoutRule*>(layoutRule()))
        dock->setSize(thickness());
    return 0;
}

int ReBar::onEraseBackground(WindowMessage& m)
{
    HDC dc = reinterpret_cast<HDC>(m.wParam);
    if (dc && handle()) {
        RECT r;
        GetClientRect(handle(), &r);
        FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    }
    // The control goes on to paint its bands.
    return 0;
}

int ReBar::onMessage(WindowMessage& m)
{
    // The casts to short keep the sign: while the mouse is captured, a point left of or above the
    // window has negative coordinates, and 0xFFFB must read as -5, not 65531.
    const IntPoint p(static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam)));
    switch (m.message) {
    case WM_LBUTTONDOWN:
        if (!dragging && handle()) {
            dragId = barIdAtPoint(p);
            // A press outside the bands takes the last one. In an empty rebar dragId stays -1.
            if (dragId < 0)
                dragId = barIdAt(bandCount() - 1);
            dragging = 1;
            // With the capture, mouse moves outside the rebar still arrive here, which the test in
            // WM_MOUSEMOVE depends on.
            SetCapture(handle());
            SetCursor(LoadCursorA(nullptr, IDC_SIZEALL));
        }
        break;
    case WM_MOUSEMOVE:
        if (dragging && handle()) {
            RECT client;
            GetClientRect(handle(), &client);
            // Inside the rebar the control moves the band by itself; the frame is called for each
            // move outside, with the point in screen coordinates.
            if (!PtInRect(&client, POINT{p.x, p.y}))
                if (auto* frame = dynamic_cast<FrameWindow*>(parent()))
                    frame->moveBar(dragId, clientToScreen(p));
        }
        break;
    case WM_LBUTTONUP:
        if (dragging) {
            SetCursor(LoadCursorA(nullptr, IDC_ARROW));
            dragging = 0;
            dragId = -1;
            // Released only if the capture is still held here, so another window's capture is not
            // taken away.
            if (GetCapture() == handle())
                ReleaseCapture();
        }
        break;
    default:
        break;
    }
    // The common control goes on, moving bands within the rebar itself.
    return Control::onMessage(m);
}
