#include "controls/FloatingToolBar.h"

#include "controls/ToolBar.h"
#include "framework/Application.h"
#include "framework/FrameWindow.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Moves r (keeping its size) so that it lies inside the work area, left and top edges first.
void shiftIntoWorkArea(IntRect& r)
{
    const IntRect work = WorkArea();
    if (r.left < work.left)
        r.offsetX(work.left - r.left);
    else if (r.right > work.right)
        r.offsetX(work.right - r.right);
    if (r.top < work.top)
        r.offsetY(work.top - r.top);
    else if (r.bottom > work.bottom)
        r.offsetY(work.bottom - r.bottom);
}

IntPoint pointOf(LPARAM lParam)
{
    return IntPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

} // namespace

FloatingToolBar::FloatingToolBar(Window* parent, const IntPoint& position)
    : Panel(parent, new LayoutRule(), WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
            WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE)
{
    setKind(KindFloatingToolBar);
    setText("ToolBar");
    setBackgroundBrush(new Brush(SystemColour(COLOR_BTNFACE)), false);
    owner = ancestorWithHandle();
    if (!owner && TheApp())
        owner = TheApp()->mainWindow;
    placeAt(position);
    HWND h = handle();
    if (!owner || !owner->handle() || !h)
        return;
    if (!IsWindowEnabled(owner->handle())) {
        wasEnabled = IsWindowEnabled(h) ? 1 : 0;
        EnableWindow(h, FALSE);
        disabledWithOwner = 1;
    }
    hookedOwner = owner->handle();
    owner->addHandler(this, &FloatingToolBar::onOwnerEnable, WM_ENABLE);
    owner->addHandler(this, &FloatingToolBar::onOwnerNcActivate, WM_NCACTIVATE);
    owner->addHandler(this, &FloatingToolBar::onOwnerActivateApp, WM_ACTIVATEAPP);
}

FloatingToolBar::~FloatingToolBar()
{
    destroying = 1;
    if (owner && hookedOwner) {
        owner->removeHandler(this, &FloatingToolBar::onOwnerEnable, WM_ENABLE);
        owner->removeHandler(this, &FloatingToolBar::onOwnerNcActivate, WM_NCACTIVATE);
        owner->removeHandler(this, &FloatingToolBar::onOwnerActivateApp, WM_ACTIVATEAPP);
    }
    entries.deleteAllObjects();
}

void FloatingToolBar::applyFrame(bool redraw)
{
    shiftIntoWorkArea(frameRect);
    if (HWND h = handle())
        MoveWindow(h, frameRect.left, frameRect.top, frameRect.width(), frameRect.height(), redraw ? TRUE : FALSE);
}

void FloatingToolBar::placeAt(const IntPoint& parentPoint)
{
    Window* reference = parent() && parent()->handle() ? parent() : nullptr;
    const IntPoint at = reference ? reference->clientToScreen(parentPoint) : parentPoint;
    if (frameRect.width() <= 0 && frameRect.height() <= 0)
        frameRect = IntRect(at.x, at.y, at.x, at.y);
    else
        frameRect.moveTo(at);
    applyFrame(true);
}

IntRect FloatingToolBar::rectInParent()
{
    Window* reference = parent() && parent()->handle() ? parent() : nullptr;
    if (!reference)
        return frameRect;
    const IntPoint a = reference->screenToClient(frameRect.topLeft());
    const IntPoint b = reference->screenToClient(frameRect.bottomRight());
    return IntRect(a.x, a.y, b.x, b.y);
}

void FloatingToolBar::recomputeSize()
{
    int width = 0, height = 0;
    for (const BarEntry* entry : entries) {
        width = std::max(width, entry->width);
        height += entry->height;
    }
    frameRect.right = frameRect.left + width + 2 * GetSystemMetrics(SM_CXFRAME);
    frameRect.bottom = frameRect.top + height + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
    applyFrame(true);
}

int FloatingToolBar::addBar(Window* bar, int id)
{
    if (!bar)
        return -1;
    bar->setBarOrientation(0);
    IntPoint size;
    bar->defaultBarSize(size, 0);
    auto* entry = new BarEntry;
    entry->id = id;
    entry->bar = bar;
    entry->width = std::abs(size.x);
    entry->height = std::abs(size.y);
    entry->title = bar->title();
    entries.insertAt(entry, -1);
    recomputeSize();
    bar->show(SW_SHOW);
    return entries.count() - 1;
}

int FloatingToolBar::removeBar(int id)
{
    const int index = indexOf(id);
    if (index < 0)
        return 0;
    BarEntry* entry = entries.removeAt(index, false);
    if (entry->bar)
        entry->bar->show(SW_HIDE);
    delete entry;
    if (entries.isEmpty())
        show(SW_HIDE);
    recomputeSize();
    return 1;
}

int FloatingToolBar::indexOf(int id) const
{
    for (int i = 0; i < entries.count(); ++i)
        if (entries.at(i)->id == id)
            return i;
    return -1;
}

Window* FloatingToolBar::barAt(int index) const
{
    const BarEntry* entry = entries.at(index);
    return entry ? entry->bar : nullptr;
}

int FloatingToolBar::idAt(int index) const
{
    const BarEntry* entry = entries.at(index);
    return entry ? entry->id : -1;
}

template <class Action> int FloatingToolBar::forEachToolBar(Action action)
{
    int changed = 0;
    for (BarEntry* entry : entries)
        if (entry->bar && entry->bar->kind() == KindToolBar)
            changed += action(static_cast<ToolBar*>(entry->bar));
    return changed;
}

int FloatingToolBar::enableButton(int id, bool enabled)
{
    return forEachToolBar([&](ToolBar* bar) { return bar->enableButton(id, enabled); });
}

int FloatingToolBar::checkButton(int id, bool checked)
{
    return forEachToolBar([&](ToolBar* bar) { return bar->checkButton(id, checked); });
}

void FloatingToolBar::fitToBar(const IntPoint& size)
{
    const int cxFrame = GetSystemMetrics(SM_CXFRAME);
    const int cyFrame = GetSystemMetrics(SM_CYFRAME);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    const IntPoint offered(size.x - 2 * cxFrame, size.y - caption - cyFrame);
    IntPoint needed(offered.x - 2, offered.y - 2);
    if (Window* bar = barAt(0))
        bar->convertPoint(needed, offered);
    frameRect.right = frameRect.left + needed.x + 2 * cxFrame + 2;
    frameRect.bottom = frameRect.top + needed.y + caption + cyFrame + 2;
    applyFrame(true);
}

int FloatingToolBar::onSize(WindowMessage&)
{
    IntRect client;
    clientRect(client);
    int top = client.top;
    for (int i = 0; i < entries.count(); ++i) {
        BarEntry* entry = entries.at(i);
        int bottom = top + entry->height;
        if (i == entries.count() - 1)
            bottom = std::max(bottom, client.bottom);
        if (entry->bar)
            entry->bar->setRect(IntRect(client.left, top, client.right, bottom), true);
        top += entry->height;
    }
    return 0;
}

int FloatingToolBar::onClose(WindowMessage&)
{
    if (destroying)
        return 1;
    auto* frame = dynamic_cast<FrameWindow*>(parent());
    // Hiding through the frame records each bar's place and takes it out of this window.
    while (!entries.isEmpty()) {
        BarEntry* entry = entries.at(0);
        const int id = entry->id;
        if (entry->bar && entry->bar->kind() == KindToolBar)
            static_cast<ToolBar*>(entry->bar)->closeByUser();
        if (frame)
            frame->hideBar(id);
        if (indexOf(id) >= 0)
            removeBar(id);
    }
    return 1;
}

void FloatingToolBar::endDrag()
{
    moving = 0;
    sizing = 0;
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    if (handle() && GetCapture() == handle())
        ReleaseCapture();
}

void FloatingToolBar::redrawFrame(HWND h)
{
    if (h)
        SetWindowPos(h, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int FloatingToolBar::onMessage(WindowMessage& m)
{
    HWND h = handle();
    if (!h)
        return 0;
    switch (m.message) {
    case WM_LBUTTONDOWN:
        moving = 1;
        dragStart = pointOf(m.lParam);
        SetCapture(h);
        SetCursor(LoadCursorA(nullptr, IDC_SIZEALL));
        return 1;
    case WM_NCLBUTTONDOWN:
        switch (m.wParam) {
        case HTCAPTION:
            if (owner && owner->handle())
                SetActiveWindow(owner->handle());
            moving = 1;
            dragStart = screenToClient(pointOf(m.lParam));
            SetCapture(h);
            SetCursor(LoadCursorA(nullptr, IDC_SIZEALL));
            return 1;
        case HTRIGHT:
        case HTBOTTOM:
        case HTBOTTOMRIGHT:
            sizing = static_cast<int>(m.wParam);
            SetCapture(h);
            return 1;
        case HTLEFT:
        case HTTOP:
        case HTTOPLEFT:
        case HTTOPRIGHT:
        case HTBOTTOMLEFT:
            // The bar decides the window's size; the left and top edges stay where they are.
            return 1;
        default:
            return 0;
        }
    case WM_MOUSEMOVE: {
        const IntPoint p = pointOf(m.lParam);
        if (moving) {
            auto* frame = dynamic_cast<FrameWindow*>(parent());
            if (entries.count() == 1 && frame && frame->moveBar(entries.at(0)->id, clientToScreen(p))) {
                // Docked: the window has nothing left to move.
                endDrag();
                return 1;
            }
            frameRect.offset(IntPoint(p.x - dragStart.x, p.y - dragStart.y));
            inMove = 1;
            applyFrame(true);
            inMove = 0;
            return 1;
        }
        if (sizing) {
            Window* bar = entries.count() == 1 ? entries.at(0)->bar : nullptr;
            if (!bar)
                return 1;
            const IntPoint pointer = clientToScreen(p);
            IntRect client;
            clientRect(client);
            IntPoint offered(client.width(), client.height());
            if (sizing == HTRIGHT || sizing == HTBOTTOMRIGHT)
                offered.x += pointer.x - frameRect.right;
            if (sizing == HTBOTTOM || sizing == HTBOTTOMRIGHT)
                offered.y += pointer.y - frameRect.bottom;
            IntPoint needed;
            bar->convertPoint(needed, offered);
            const int dx = needed.x - client.width();
            const int dy = needed.y - client.height();
            if (dx != 0 || dy != 0) {
                frameRect.right += dx;
                frameRect.bottom += dy;
                MoveWindow(h, frameRect.left, frameRect.top, frameRect.width(), frameRect.height(), TRUE);
                // The system keeps a least size of its own: the rectangle is what the window took.
                windowRect(frameRect);
            }
            return 1;
        }
        return 0;
    }
    case WM_LBUTTONUP:
        if (moving || sizing) {
            endDrag();
            return 1;
        }
        return 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(m.lParam) != h) {
            moving = 0;
            sizing = 0;
        }
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(m.wParam) != WA_INACTIVE && owner && owner->handle())
            SendMessageA(owner->handle(), WM_NCACTIVATE, TRUE, 0);
        return 0;
    case WM_NCLBUTTONDBLCLK:
    case WM_LBUTTONDBLCLK:
        if (owner && owner->handle())
            SetActiveWindow(owner->handle());
        return 1;
    case WM_ENABLE:
    case WM_ACTIVATEAPP:
        redrawFrame(h);
        return 0;
    default:
        return 0;
    }
}

int FloatingToolBar::onOwnerEnable(WindowMessage& m)
{
    HWND h = handle();
    if (!h || destroying)
        return 0;
    if (!m.wParam) {
        wasEnabled = IsWindowEnabled(h) ? 1 : 0;
        EnableWindow(h, FALSE);
        disabledWithOwner = 1;
        SendMessageA(m.hwnd, WM_NCACTIVATE, FALSE, 0);
    } else if (disabledWithOwner) {
        if (wasEnabled)
            EnableWindow(h, TRUE);
        disabledWithOwner = 0;
        SendMessageA(m.hwnd, WM_NCACTIVATE, TRUE, 0);
    }
    return 0;
}

int FloatingToolBar::onOwnerNcActivate(WindowMessage& m)
{
    if (handle() && !destroying)
        SendMessageA(handle(), WM_NCACTIVATE, m.wParam, 0);
    return 0;
}

int FloatingToolBar::onOwnerActivateApp(WindowMessage& m)
{
    if (!destroying)
        redrawFrame(m.hwnd);
    return 0;
}
