/*
 * Keeps a system track bar and a bound int in step: load moves the thumb to the value, save reads
 * it back, and scrolling by the user is reported through ScrollBar::notifyPosition.
 */
#include "controls/TrackBar.h"

#include "controls/ScrollBar.h"

#include <windows.h>
#include <commctrl.h>

TrackBar::TrackBar(Window* parent, int itemId, int* variable, int minimum, int maximum)
    : Control(parent, itemId, -1, -1, ValueInt)
{
    setControlClass(TRACKBAR_CLASSA);
    bindInt(variable);
    // The range must be set before load, since the control clamps positions: with 0 to 100 in
    // force, 150 would end at 100.
    setRange(minimum, maximum, false);
    load();
}

int TrackBar::setRange(int minimum, int maximum, bool redraw)
{
    if (minimum < maximum)
        ValueLink::setRange(minimum, maximum);
    else
        clearRange();
    if (!handle())
        return 0;
    SendMessageA(handle(), TBM_SETRANGEMIN, FALSE, minimum);
    SendMessageA(handle(), TBM_SETRANGEMAX, redraw ? TRUE : FALSE, maximum);
    return 1;
}

int TrackBar::setPosition(int target, bool redraw, bool notify)
{
    if (!handle())
        return 0;
    SendMessageA(handle(), TBM_SETPOS, redraw ? TRUE : FALSE, target);
    if (notify)
        ScrollBar::notifyPosition(this, handle(), target);
    return 1;
}

int TrackBar::position()
{
    return handle() ? static_cast<int>(SendMessageA(handle(), TBM_GETPOS, 0, 0)) : -1;
}

int TrackBar::onScrollMessage(WindowMessage&)
{
    // Not every scroll code carries the position, so the control is asked for it.
    ScrollBar::notifyPosition(this, handle(), position());
    return 1;
}

int TrackBar::save()
{
    if (!handle())
        return 1;
    intValue = position();
    return ValueLink::save();
}

int TrackBar::load()
{
    const int answer = ValueLink::load();
    // Sent without a notice, so loading does not look like a move by the user.
    setPosition(intValue, true, false);
    return answer;
}
