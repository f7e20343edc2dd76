#pragma once
// The rules of middle-button auto-scrolling, apart from its window (AutoScrollWindow): which bars take
// part, how far one tick moves a bar, which cursor shows, and which messages end a run.

#include <cstdint>

// One scroll bar of the target as the system keeps it.
struct AutoScrollBar {
    int minimum = 0;
    int maximum = 0;
    int page = 0;
    int position = 0;
    bool present = false;   // the system answered for this bar

    // A bar scrolls when its range exceeds its page.
    bool canScroll() const { return present && maximum - minimum > page; }
    // The last position the page can start at.
    int lastPosition() const;
};

// Pixels round the marker in which the mouse scrolls nothing.
constexpr int AutoScrollDeadZone = 20;
constexpr unsigned AutoScrollInterval = 100;   // ms between ticks
constexpr int AutoScrollSize = 40;             // the marker window is this square, its centre at half

// One component of the mouse's offset from the marker with the dead zone taken off: 0 within it.
int AutoScrollOffset(int d);

// The signed move of one bar for one tick: (offset / client extent) x page + 1 in the offset's direction,
// truncated; 0 for a bar that cannot scroll, an offset within the dead zone or an empty client.
int AutoScrollStep(const AutoScrollBar& bar, int d, int clientExtent);

enum class AutoScrollCursor { None, FourWay, EastWest, NorthSouth };
// None when neither bar can scroll: the run ends at once.
AutoScrollCursor AutoScrollCursorFor(const AutoScrollBar& horizontal, const AutoScrollBar& vertical);

enum class AutoScrollEnding {
    None,             // the message changes nothing
    Moved,            // the mouse left the centre (when it did)
    EndIfMoved,       // the middle button's release: a click without a move keeps the run going
    EndActivate,      // ends and gives the target the focus
    EndQuietly,       // ends; the target is not activated
    Destroyed         // the window goes: ends without touching the target
};
AutoScrollEnding AutoScrollEndingFor(unsigned message);
