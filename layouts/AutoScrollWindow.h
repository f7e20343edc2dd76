#pragma once
// Middle-button auto-scrolling: a small round marker, a child of the window it scrolls, that holds the
// mouse capture and moves the target's scroll bars every tick, farther the farther the mouse is from it.
// The rules live in layouts/AutoScroll.h; this is their window.

#include "controls/Panel.h"
#include "layouts/AutoScroll.h"

#include <memory>

class Timer;

class AutoScrollWindow : public Panel {
public:
    // Starts at the point (the target's client coordinates). A target that can scroll neither way ends
    // the run at once. The window deletes itself when the run ends.
    AutoScrollWindow(Window* target, const IntPoint& at);
    ~AutoScrollWindow() override;

    int paint(WindowMessage& m) override;
    int onMessage(WindowMessage& m) override;

    // One tick with the mouse at the point (this window's client coordinates); nothing after the end.
    void tick(const IntPoint& mouse);

    bool hasEnded() const { return ended != 0; }
    bool hasMoved() const { return moved != 0; }
    AutoScrollCursor cursorShown() const { return cursorKind; }
    Timer* tickTimer() const { return timer.get(); }

private:
    static int onTimer(void* self);
    // The target's bar as the system keeps it (0 horizontal, 1 vertical).
    AutoScrollBar readBar(int bar) const;
    // Moves the bar by the step and tells the target as its own bar would.
    void moveBar(int bar, const AutoScrollBar& values, int step);
    // The one end step; with touchTarget false (the window is being destroyed) the target is left alone.
    void end(bool activate, bool touchTarget);

    Window* target;                 // the parent: not owned
    std::unique_ptr<Timer> timer;   // ticks every 100 ms while the run lasts
    IntPoint centre{AutoScrollSize / 2, AutoScrollSize / 2};
    unsigned targetStyle = 0;
    int moved = 0;
    int ended = 0;
    bool deleting = false;   // the destructor runs: the window neither hides nor deletes itself
    AutoScrollCursor cursorKind = AutoScrollCursor::None;
};

// Lets every window with the auto-scroll flag start an AutoScrollWindow on a middle-button press its own
// handler leaves alone. Called once at start-up.
void InstallAutoScroll();
