#pragma once
// A window's placement rule: it computes the window's rectangle from the area its parent offers and lays
// out the window's own children in turn. The base rule keeps the rectangle as set; fill, dock,
// proportional and anchor rules derive from it.

#include "foundation/IntGeometry.h"

class Window;

class LayoutRule {
public:
    static constexpr int32_t Unset = -2147483647 - 1;

    explicit LayoutRule(bool skipWhenHidden = false);
    static LayoutRule* constructWithRect(const IntRect& rect, bool skipWhenHidden = false);
    virtual ~LayoutRule() = default;

    // Computes the rectangle from the parent rule's remaining area and consumes this rule's share.
    virtual void take(LayoutRule* parent);
    // Called by the parent's layout pass for each child in the children's order.
    virtual void apply(LayoutRule* parent);

    // Answers the previous window.
    Window* bindWindow(Window* window);
    Window* window() const { return boundWindow; }

    // Lays the children out from the window's current rectangle.
    void arrange();
    // Lays the children out from the window's content rectangle, keeping the rule's own rectangle.
    void rearrange();

    // The rectangle as position and size; all four are CW_USEDEFAULT when the rectangle is empty.
    void position(IntPoint& pos, IntPoint& size) const;
    // The window's screen rectangle in its parent's client coordinates; empty without a handle.
    IntRect windowRectInParent() const;

    bool isUnset() const;
    void setRect(const IntRect& r) { rect = r; }
    const IntRect& rectangle() const { return rect; }
    const IntRect& fullArea() const { return full; }
    IntRect& remainingArea() { return remaining; }
    const IntRect& offeredArea() const { return offered; }
    bool skipsWhenHidden() const { return skipHidden; }
    int kind() const { return ruleKind; }
    // The window's handle moved to the rectangle (a no-op without a handle).
    void moveWindowToRect(bool repaint);

protected:
    void layoutChildren(const IntRect& area);

    IntRect rect{Unset, Unset, Unset, Unset};
    IntRect full;
    IntRect remaining;
    IntRect offered;
    Window* boundWindow = nullptr;
    bool skipHidden = false;
    int ruleKind = 0;
};

// Takes all of the remaining area.
class FillLayoutRule : public LayoutRule {
public:
    explicit FillLayoutRule(bool skipWhenHidden = false);
    void take(LayoutRule* parent) override;
    void apply(LayoutRule* parent) override;
};

// Sides of docks and dock bars.
enum : int { DockLeft = 1, DockTop = 2, DockRight = 3, DockBottom = 4 };

// A strip of a fixed number of pixels on one side.
class DockLayoutRule : public LayoutRule {
public:
    DockLayoutRule(int side, int size, bool skipWhenHidden = false);
    void take(LayoutRule* parent) override;
    void apply(LayoutRule* parent) override;
    // From inside the window's own resize the inner edge follows at once; otherwise the parent is laid
    // out again.
    void setSize(int size);
    int side() const { return dockSide; }
    int size() const { return dockSize; }
    bool isMoving() const { return moving; }

private:
    int dockSide;
    int dockSize;
    bool moving = false;
};

// A strip of a percentage of the remaining width or height, one pixel wider than its share so that
// neighbours overlap by one pixel.
class ProportionalDockLayoutRule : public LayoutRule {
public:
    ProportionalDockLayoutRule(int side, double percentage, bool skipWhenHidden = false);
    void take(LayoutRule* parent) override;
    void apply(LayoutRule* parent) override;
    int side() const { return dockSide; }
    double percentage() const { return percent; }
    void setPercentage(double value) { percent = value; }
    // The least extent in pixels, so that a strip of controls is not cut off on a small parent (never more
    // than the parent has).
    void setLeastExtent(int pixels) { least = pixels; }

private:
    int dockSide;
    double percent;
    int least = 0;
};

// How one edge of an anchored window follows its parent: 1 keeps the distance from the parent's left (or
// top) edge, 2 from its right (or bottom) edge, 3 to 7 keep the distance from a point at 25, 50, 75, 33.3
// or 66.6 % across the parent, and a percentage given by reference follows a point the caller may move.
// Any other code leaves the edge where it is.
struct AnchorEdge {
    int code = 0;
    const double* percentage = nullptr; // not owned

    AnchorEdge(int anchorCode = 0) : code(anchorCode) {}
    AnchorEdge(const double* percent) : percentage(percent) {}
};

class AnchorLayoutRule : public LayoutRule {
public:
    AnchorLayoutRule(AnchorEdge left, AnchorEdge top, AnchorEdge right, AnchorEdge bottom);
    void take(LayoutRule* parent) override;
    void apply(LayoutRule* parent) override;
    bool isInitialised() const { return initialised; }

private:
    AnchorEdge edges[4];
    IntRect baseArea;
    IntRect previousRect;
    bool initialised = false;
    bool moving = false;
};

// One line of Window::anchorChildren's table; a line without a window ends it.
struct AnchorEntry {
    Window* window;
    AnchorEdge left, top, right, bottom;
};

