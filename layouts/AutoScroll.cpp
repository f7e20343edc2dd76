/*
 * Turns bar ranges, mouse offsets and message numbers into decisions, keeping no state and calling
 * no window. AutoScrollStep takes the dead zone off with AutoScrollOffset and scales the rest by
 * the bar's page; the window adds the step to the position and limits it with lastPosition.
 */
#include "layouts/AutoScroll.h"

#include <cstdlib>

namespace {

// Window messages by number: the rules stay free of the platform's headers.
enum : unsigned {
    MessageDestroy = 2, MessageKillFocus = 8, MessageNcDestroy = 130, MessageMouseMove = 512,
    MessageLeftDown = 513, MessageRightDown = 516, MessageMiddleDown = 519, MessageMiddleUp = 520,
    MessageWheel = 522
};

} // namespace

int AutoScrollBar::lastPosition() const
{
    // The page holds `page` positions, so the last start is maximum - page + 1.
    const int last = maximum - (page > 0 ? page - 1 : 0);
    // With 0 to 99 and a page of 10 the last start is 90. A page larger than the range would give
    // less than the minimum.
    return last < minimum ? minimum : last;
}

int AutoScrollOffset(int d)
{
    // Speed builds up from the zone's edge without a jump: 20 gives 0, 25 gives 5, -25 gives -5.
    if (d < -AutoScrollDeadZone)
        return d + AutoScrollDeadZone;
    if (d > AutoScrollDeadZone)
        return d - AutoScrollDeadZone;
    return 0;
}

int AutoScrollStep(const AutoScrollBar& bar, int d, int clientExtent)
{
    const int offset = AutoScrollOffset(d);
    if (!bar.canScroll() || offset == 0 || clientExtent <= 0)
        return 0;
    // In integers, so that 5 / 500 x 100 is exactly 1 and not a hair below it.
    const int64_t magnitude = int64_t(std::abs(offset)) * bar.page / clientExtent + 1;
    // The sign goes on after the division, so both directions move alike: offsets 5 and -5 give 2
    // and -2.
    return static_cast<int>(offset < 0 ? -magnitude : magnitude);
}

AutoScrollCursor AutoScrollCursorFor(const AutoScrollBar& horizontal, const AutoScrollBar& vertical)
{
    const bool across = horizontal.canScroll(), down = vertical.canScroll();
    if (across && down)
        return AutoScrollCursor::FourWay;
    if (across)
        return AutoScrollCursor::EastWest;
    if (down)
        return AutoScrollCursor::NorthSouth;
    return AutoScrollCursor::None;
}

AutoScrollEnding AutoScrollEndingFor(unsigned message)
{
    switch (message) {
    case MessageDestroy:
    case MessageNcDestroy: return AutoScrollEnding::Destroyed;
    case MessageKillFocus: return AutoScrollEnding::EndQuietly;
    case MessageMouseMove: return AutoScrollEnding::Moved;
    case MessageMiddleUp: return AutoScrollEnding::EndIfMoved;
    case MessageLeftDown:
    case MessageRightDown:
    case MessageMiddleDown:
    case MessageWheel: return AutoScrollEnding::EndActivate;
    default: return AutoScrollEnding::None;
    }
}
