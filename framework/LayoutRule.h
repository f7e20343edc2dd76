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
