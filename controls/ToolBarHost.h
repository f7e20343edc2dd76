#pragma once
// The split bar: a thin strip beside a proportionally docked window that the user drags to change that
// window's share of its parent. It has no window of its own; it watches the mouse on the nearest handled
// ancestor and draws its tracking rectangle on the screen, inverted so that drawing it twice erases it.

#include "foundation/IntGeometry.h"
#include "framework/Window.h"

// The neighbour's new percentage after a drag of distance pixels across an area: towards the inside for a
// left or top dock (side 1, 2), towards the outside for a right or bottom one (3, 4). Unchanged for a zero
// distance or an area without extent on that side.
double SplitPercentage(double percentage, int side, int distance, const IntRect& area);
// The pointer coordinate across the bar kept inside [thickness / 2 + 1, extent − thickness / 2 − 2].
int ClampSplitPosition(int coordinate, int thickness, int extent);

class ToolBarHost : public WindowGroup {
public:
    // share (not owned, may be null) mirrors the neighbour's percentage; with one, the bar links at once.
    ToolBarHost(Window* parent, Window* neighbour, double* share, int thickness);
    ~ToolBarHost() override;

    // Reads the neighbour's rule: a proportional dock gives the bar its side and thickness (and the
    // neighbour the share's percentage); any other rule leaves everything as it is.
    virtual void link();
    virtual void applyDrag(int distance, const IntRect& area);
    // link, then the host laid out again.
    void relink();

    bool isDragging() const { return dragging != 0; }
    bool isVertical() const { return vertical != 0; }
    const IntRect& trackingRect() const { return trackRect; }
    Window* hostWindow() const { return host; }

private:
    int onHostMouseMove(WindowMessage& m);
    int onHostButtonDown(WindowMessage& m);
    int onHostButtonUp(WindowMessage& m);
    IntRect barRect();
    // Erases the old rectangle and draws the new one (either may be empty); nothing when they are equal.
    void drawTracking(const IntRect& old, const IntRect& next);
    void setSizingCursor();

    Window* host = nullptr;      // not owned
    Window* neighbour = nullptr; // not owned
    int dragging = 0;
    int vertical = 1;
    IntRect trackRect;           // screen coordinates
    IntPoint current;
    IntPoint start;
    int thickness = 0;
    double* share = nullptr;     // not owned
};
