#pragma once
// A scroll bar: a window's own horizontal or vertical bar (made by the window on first use,
// Window::ensureVerticalScrollBar) or a scroll bar control. It keeps a line and a page step and turns every
// scroll action into one notice: program message 0x8000 on its own handler list, wParam the position asked
// for, lParam the ScrollBar. Its value link's int is the position.

#include "controls/Control.h"

#include <windows.h>

class ScrollBar : public Control {
public:
    // bar: SB_HORZ or SB_VERT of the owner's own bars, or SB_CTL for a scroll bar control bound later
    // (attach).
    ScrollBar(Window* owner, int bar);

    int onScrollMessage(WindowMessage& m);
    int save() override;
    int load() override;

    // -1 (range: 0 .. 0) without a window.
    int position();
    int page();
    void range(int& minimum, int& maximum);
    // Nothing when the position is already there; otherwise sets it and, with notify, reports the position
    // asked for. Answers the position the system kept.
    int setPosition(int position, bool redraw, bool notify);
    // Range and page together; the page step follows the page the system kept. A position that moves
    // through these is reported.
    void setScroll(int minimum, int maximum, int pageSize, int lineSize, bool redraw);
    void setRange(int minimum, int maximum, bool redraw);
    void setPage(int pageSize, bool redraw, bool updatePageStep);
    void reset();

    template <class T, class U> int onScroll(T* target, int (U::*handler)(WindowMessage&))
    {
        return addHandler(target, handler, MsgPositionChanged);
    }
    template <class T, class U> int removeOnScroll(T* target, int (U::*handler)(WindowMessage&))
    {
        return removeHandler(target, handler, MsgPositionChanged);
    }

    int bar() const { return whichBar; }
    int lineStep() const { return lineSize; }
    int pageStep() const { return pageSize; }
    int lastPosition() const { return lastSet; }
    // The window the system keeps this bar's values in.
    HWND barWindow() const;

    // Dispatches 0x8000 with the position to the object's list (scroll and track bars alike).
    static int notifyPosition(Control* control, HWND window, int position);

private:
    int readInfo(unsigned mask);
    // Sets what info holds; a position the change moved is reported.
    void change(SCROLLINFO& info, bool redraw);
    void reportMove(int before);

    SCROLLINFO scrollInfo{};
    int lastSet = 0;
    int whichBar = SB_VERT;
    int pageSize = 1;
    int lineSize = 1;
};

// Fills the framework's ScrollBarHooks: windows make their bars here, and scroll messages reach the
// objects. Called once at start-up.
void InstallScrollBarHooks();
