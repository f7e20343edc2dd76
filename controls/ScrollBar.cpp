#include "controls/ScrollBar.h"

#include "controls/TrackBar.h"

ScrollBar::ScrollBar(Window* owner, int bar) : Control(owner, -1, -1, -1, ValueInt), whichBar(bar)
{
    setControlClass("SCROLLBAR");
    scrollInfo.cbSize = sizeof(scrollInfo);
}

HWND ScrollBar::barWindow() const
{
    if (whichBar == SB_CTL)
        return handle();
    return parent() ? parent()->handle() : nullptr;
}

int ScrollBar::readInfo(unsigned mask)
{
    HWND window = barWindow();
    if (!window)
        return 0;
    scrollInfo.cbSize = sizeof(scrollInfo);
    scrollInfo.fMask = mask;
    return GetScrollInfo(window, whichBar, &scrollInfo) ? 1 : 0;
}

int ScrollBar::position()
{
    return readInfo(SIF_POS) ? scrollInfo.nPos : -1;
}

int ScrollBar::page()
{
    return readInfo(SIF_PAGE) ? static_cast<int>(scrollInfo.nPage) : 0;
}

void ScrollBar::range(int& minimum, int& maximum)
{
    minimum = maximum = 0;
    if (readInfo(SIF_RANGE)) {
        minimum = scrollInfo.nMin;
        maximum = scrollInfo.nMax;
    }
}

int ScrollBar::notifyPosition(Control* control, HWND window, int position)
{
    WindowMessage record(window, reinterpret_cast<LPARAM>(control), static_cast<WPARAM>(position), MsgPositionChanged);
    return control->dispatch(record);
}

int ScrollBar::setPosition(int target, bool redraw, bool notify)
{
    HWND window = barWindow();
    if (!window)
        return 0;
    lastSet = position();
    if (lastSet == target)
        return target;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_POS;
    info.nPos = target;
    const int kept = SetScrollInfo(window, whichBar, &info, redraw ? TRUE : FALSE);
    if (notify)
        notifyPosition(this, window, target);
    return kept;
}

void ScrollBar::reportMove(int before)
{
    const int after = position();
    if (after == before)
        return;
    lastSet = after;
    notifyPosition(this, barWindow(), after);
}

void ScrollBar::change(SCROLLINFO& info, bool redraw)
{
    HWND window = barWindow();
    if (!window)
        return;
    const int before = position();
    info.cbSize = sizeof(info);
    SetScrollInfo(window, whichBar, &info, redraw ? TRUE : FALSE);
    reportMove(before);
}

void ScrollBar::setScroll(int minimum, int maximum, int pageValue, int lineValue, bool redraw)
{
    lineSize = lineValue;
    SCROLLINFO info{};
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = minimum;
    info.nMax = maximum;
    info.nPage = static_cast<UINT>(pageValue < 0 ? 0 : pageValue);
    change(info, redraw);
    if (barWindow())
        pageSize = page();
}

void ScrollBar::setRange(int minimum, int maximum, bool redraw)
{
    SCROLLINFO info{};
    info.fMask = SIF_RANGE;
    info.nMin = minimum;
    info.nMax = maximum;
    change(info, redraw);
}

void ScrollBar::setPage(int pageValue, bool redraw, bool updatePageStep)
{
    SCROLLINFO info{};
    info.fMask = SIF_PAGE;
    info.nPage = static_cast<UINT>(pageValue < 0 ? 0 : pageValue);
    change(info, redraw);
    if (updatePageStep && barWindow())
        pageSize = page();
}

void ScrollBar::reset()
{
    setScroll(0, 0, 0, 0, true);
    setPosition(0, true, true);
}

int ScrollBar::onScrollMessage(WindowMessage& m)
{
    const int p = position();
    int target;
    switch (LOWORD(m.wParam)) {
    case SB_LINEUP: target = p - lineSize; break;
    case SB_LINEDOWN: target = p + lineSize; break;
    case SB_PAGEUP: target = p - pageSize; break;
    case SB_PAGEDOWN: target = p + pageSize; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // The 32-bit track position: the message's high word holds only 16 bits of it, which puts the
        // thumb of a list longer than 65,535 rows in the wrong place.
        target = readInfo(SIF_TRACKPOS) ? scrollInfo.nTrackPos : static_cast<int>(HIWORD(m.wParam));
        break;
    case SB_TOP: {
        int low, high;
        range(low, high);
        target = low;
        break;
    }
    case SB_BOTTOM: {
        int low, high;
        range(low, high);
        target = high;
        break;
    }
    default:
        return 1;
    }
    setPosition(target, true, true);
    return 1;
}

int ScrollBar::save()
{
    intValue = position();
    return ValueLink::save();
}

int ScrollBar::load()
{
    const int answer = ValueLink::load();
    setPosition(intValue, true, true);
    return answer;
}

namespace {

Window* createBar(Window* owner, int bar)
{
    return new ScrollBar(owner, bar == 0 ? SB_HORZ : SB_VERT);
}

int setBarPosition(Window* bar, int position, bool redraw, bool notify)
{
    auto* scrollBar = dynamic_cast<ScrollBar*>(bar);
    return scrollBar ? scrollBar->setPosition(position, redraw, notify) : 0;
}

int scrollMessage(Window* sender, WindowMessage& record)
{
    if (auto* scrollBar = dynamic_cast<ScrollBar*>(sender))
        return scrollBar->onScrollMessage(record);
    if (auto* trackBar = dynamic_cast<TrackBar*>(sender))
        return trackBar->onScrollMessage(record);
    return 0;
}

} // namespace

void InstallScrollBarHooks()
{
    ScrollBarHooks& hooks = TheScrollBarHooks();
    hooks.create = &createBar;
    hooks.setPosition = &setBarPosition;
    hooks.onScrollMessage = &scrollMessage;
}
