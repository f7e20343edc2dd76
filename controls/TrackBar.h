#pragma once
// The system track bar ("msctls_trackbar32") bound to an int: its value link's int is the position, and its
// range follows the track bar's. A moved position is reported like a scroll bar's: program message 0x8000
// on its own handler list (ScrollBar::onScroll's registration works here too).

#include "controls/Control.h"

class TrackBar : public Control {
public:
    // Binds the variable, sets the range and loads.
    TrackBar(Window* parent, int itemId, int* variable, int minimum, int maximum);

    int onScrollMessage(WindowMessage& m);
    int save() override;
    int load() override;

    // minimum < maximum also ranges the bound value; otherwise it has no range. 1 when the window exists.
    int setRange(int minimum, int maximum, bool redraw);
    // 1, 0 without window.
    int setPosition(int position, bool redraw, bool notify);
    // -1 without window.
    int position();

    template <class T, class U> int onScroll(T* target, int (U::*handler)(WindowMessage&))
    {
        return addHandler(target, handler, MsgPositionChanged);
    }
};
