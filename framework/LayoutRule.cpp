/*
 * Places windows inside their parents by passing a shrinking rectangle from child to child.
 * layoutChildren sets the full and the remaining area and calls apply on the children's rules in
 * order; a rule cuts out its share in take, then moves its window or, while that has no handle,
 * lays out its own children from the computed rectangle. The order of the children therefore
 * decides who gets what, and whatever follows a fill rule finds an empty area. Anchored windows
 * measure against the full area and consume nothing.
 */
#include "framework/LayoutRule.h"

#include "framework/Window.h"

#include <algorithm>

#include <windows.h>

LayoutRule::LayoutRule(bool skipWhenHidden) : skipHidden(skipWhenHidden) {}

LayoutRule* LayoutRule::constructWithRect(const IntRect& r, bool skipWhenHidden)
{
    LayoutRule* rule = new LayoutRule(skipWhenHidden);
    rule->rect = r;
    return rule;
}

bool LayoutRule::isUnset() const
{
    return rect.left == Unset && rect.top == Unset && rect.right == Unset && rect.bottom == Unset;
}

// The parent is ignored and nothing of its area is consumed. A set rectangle without extent, such
// as (10, 10, 10, 50) with width 0, goes back to unset, so that position leaves the placing to the
// system.
void LayoutRule::take(LayoutRule*)
{
    if (!isUnset() && (rect.width() <= 0 || rect.height() <= 0))
        rect = IntRect(Unset, Unset, Unset, Unset);
}

void LayoutRule::apply(LayoutRule* parent)
{
    if (!boundWindow)
        return;
    if (parent)
        offered = parent->remaining;
    take(parent);
    arrange();
}

Window* LayoutRule::bindWindow(Window* window)
{
    Window* previous = boundWindow;
    boundWindow = window;
    return previous;
}

IntRect LayoutRule::windowRectInParent() const
{
    if (!boundWindow || !boundWindow->handle())
        return IntRect();
    RECT r;
    if (!GetWindowRect(boundWindow->handle(), &r))
        return IntRect();
    // GetParent answers the owner of a popup window, so the style decides: a child's two corners
    // are mapped to client coordinates, while another window keeps screen coordinates.
    HWND parent = GetParent(boundWindow->handle());
    if (parent && (GetWindowLongA(boundWindow->handle(), GWL_STYLE) & WS_CHILD))
        MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    return IntRect(r.left, r.top, r.right, r.bottom);
}

void LayoutRule::arrange()
{
    if (!boundWindow)
        return;
    IntRect inParent = windowRectInParent();
    IntRect area;
    // A window that has a size on screen wins over the stored rectangle, so the rule takes over
    // what the user or the system did to it.
    if (inParent.width() > 0 && inParent.height() > 0) {
        rect = inParent;
        boundWindow->contentRect(area);
    } else {
        // The unset marker must not reach the children as a coordinate.
        area = isUnset() ? IntRect() : rect;
    }
    layoutChildren(area);
}

void LayoutRule::rearrange()
{
    if (!boundWindow)
        return;
    IntRect area;
    boundWindow->contentRect(area);
    layoutChildren(area);
}

void LayoutRule::layoutChildren(const IntRect& area)
{
    full = area;
    remaining = area;
    // A child's layout may create or delete windows; walk by index over the current list.
    const DynPtrArray<Window>& children = boundWindow->children();
    for (int i = 0; i < children.count(); ++i) {
        Window* child = children.at(i);
        if (child && child->layoutRule())
            child->layoutRule()->apply(this);
    }
}

void LayoutRule::position(IntPoint& pos, IntPoint& size) const
{
    if (isUnset() || rect.width() <= 0 || rect.height() <= 0) {
        pos = IntPoint(CW_USEDEFAULT, CW_USEDEFAULT);
        size = IntPoint(CW_USEDEFAULT, CW_USEDEFAULT);
        return;
    }
    pos = IntPoint(rect.left, rect.top);
    size = IntPoint(rect.width(), rect.height());
}

void LayoutRule::moveWindowToRect(bool repaint)
{
    if (boundWindow && boundWindow->handle())
        MoveWindow(boundWindow->handle(), rect.left, rect.top, rect.width(), rect.height(), repaint ? TRUE : FALSE);
}

namespace {

// A hidden window gives up its space only when its rule asks for that; without the flag it keeps
// its share.
bool takesNoSpace(LayoutRule* rule)
{
    Window* w = rule->window();
    return rule->skipsWhenHidden() && (!w || !w->isVisible());
}

} // namespace

FillLayoutRule::FillLayoutRule(bool skipWhenHidden) : LayoutRule(skipWhenHidden)
{
    ruleKind = 1;
}

void FillLayoutRule::take(LayoutRule* parent)
{
    if (!parent)
        return;
    rect = parent->remainingArea();
    parent->remainingArea() = IntRect(0, 0, 0, 0);
}

void FillLayoutRule::apply(LayoutRule* parent)
{
    if (!boundWindow)
        return;
    if (takesNoSpace(this)) {
        // One already folded away stays as it is: a move costs a round trip to the display even when
        // nothing moves (an OpenGL view's most of all), on every lay-out of its parent.
        HWND h = boundWindow->handle();
        if (h && !windowRectInParent().equals(IntRect(0, 0, 0, 0)))
            MoveWindow(h, 0, 0, 0, 0, FALSE);
        // take is not called here, so the whole remaining area goes on to the next siblings.
        offered = IntRect();
        return;
    }
    if (parent)
        offered = parent->remainingArea();
    take(parent);
    if (boundWindow->handle())
        moveWindowToRect(true);
    else
        arrange();
}

DockLayoutRule::DockLayoutRule(int side, int size, bool skipWhenHidden)
    : LayoutRule(skipWhenHidden), dockSide(side), dockSize(size)
{
    ruleKind = 2;
}

void DockLayoutRule::take(LayoutRule* parent)
{
    if (!parent)
        return;
    // A reference, so the shares cut below show in the parent. With (0, 0, 800, 600) left, a top
    // dock of 30 gets (0, 0, 800, 30) and a left dock of 200 after it gets (0, 30, 200, 600). An
    // unknown side leaves both rectangles alone.
    IntRect& a = parent->remainingArea();
    const int s = dockSize;
    switch (dockSide) {
    case DockLeft: rect = IntRect(a.left, a.top, a.left + s, a.bottom); a.left += s; break;
    case DockTop: rect = IntRect(a.left, a.top, a.right, a.top + s); a.top += s; break;
    case DockRight: rect = IntRect(a.right - s, a.top, a.right, a.bottom); a.right -= s; break;
    case DockBottom: rect = IntRect(a.left, a.bottom - s, a.right, a.bottom); a.bottom -= s; break;
    default: break;
    }
}

void DockLayoutRule::apply(LayoutRule* parent)
{
    if (moving || !boundWindow)
        return;
    // Unlike under the fill rule, a skipped dock's window is not moved, and the rule keeps its
    // last rectangle.
    if (takesNoSpace(this)) {
        offered = IntRect();
        return;
    }
    if (parent)
        offered = parent->remainingArea();
    take(parent);
    if (boundWindow->handle()) {
        // MoveWindow sends its size messages before it returns. While the flag is set, a nested
        // apply does nothing and setSize corrects the strip in place instead of starting another
        // pass over the parent.
        moving = true;
        moveWindowToRect(true);
        moving = false;
    } else {
        arrange();
    }
}

void DockLayoutRule::setSize(int size)
{
    dockSize = size;
    if (!moving) {
        Window* parentWindow = boundWindow ? boundWindow->parent() : nullptr;
        if (parentWindow && parentWindow->layoutRule())
            parentWindow->layoutRule()->rearrange();
        return;
    }
    // The parent's pass is still running and later siblings are not placed yet, so it is enough to
    // shift the inner edge and the parent's remaining area. A bottom dock at (0, 570, 800, 600)
    // set to 50 gets top 550, and the parent's area then ends at 550.
    Window* parentWindow = boundWindow ? boundWindow->parent() : nullptr;
    LayoutRule* parentRule = parentWindow ? parentWindow->layoutRule() : nullptr;
    switch (dockSide) {
    case DockLeft:
        rect.right = rect.left + size;
        if (parentRule)
            parentRule->remainingArea().left = rect.right;
        break;
    case DockTop:
        rect.bottom = rect.top + size;
        if (parentRule)
            parentRule->remainingArea().top = rect.bottom;
        break;
    case DockRight:
        rect.left = rect.right - size;
        if (parentRule)
            parentRule->remainingArea().right = rect.left;
        break;
    case DockBottom:
        rect.top = rect.bottom - size;
        if (parentRule)
            parentRule->remainingArea().bottom = rect.top;
        break;
    default:
        break;
    }
    moveWindowToRect(true);
}

ProportionalDockLayoutRule::ProportionalDockLayoutRule(int side, double percentage, bool skipWhenHidden)
    : LayoutRule(skipWhenHidden), dockSide(side), percent(percentage)
{
    ruleKind = 3;
}

void ProportionalDockLayoutRule::take(LayoutRule* parent)
{
    if (!parent)
        return;
    IntRect& a = parent->remainingArea();
    const bool across = dockSide == DockLeft || dockSide == DockRight;
    const int extent = across ? a.right - a.left : a.bottom - a.top;
    // The share counts from what is left, not from the whole parent: two strips of 50 % on 400
    // pixels get 200 and 100. The least extent raises it and the extent left caps it: 25 % of 400
    // with a least of 120 gives 120, and on 80 pixels it gives 80.
    const int n = std::min(std::max(static_cast<int>(extent * percent * 0.01), least), std::max(extent, 0));
    switch (dockSide) {
    case DockLeft: rect = IntRect(a.left, a.top, a.left + n + 1, a.bottom); a.left += n; break;
    case DockTop: rect = IntRect(a.left, a.top, a.right, a.top + n + 1); a.top += n; break;
    case DockRight: rect = IntRect(a.right - n - 1, a.top, a.right, a.bottom); a.right -= n; break;
    case DockBottom: rect = IntRect(a.left, a.bottom - n - 1, a.right, a.bottom); a.bottom -= n; break;
    default: break;
    }
}

void ProportionalDockLayoutRule::apply(LayoutRule* parent)
{
    if (!boundWindow)
        return;
    if (takesNoSpace(this)) {
        offered = IntRect();
        return;
    }
    if (parent)
        offered = parent->remainingArea();
    take(parent);
    if (boundWindow->handle())
        moveWindowToRect(true);
    else
        arrange();
}

AnchorLayoutRule::AnchorLayoutRule(AnchorEdge left, AnchorEdge top, AnchorEdge right, AnchorEdge bottom)
    : edges{left, top, right, bottom}
{
    ruleKind = 5;
}

namespace {

int truncated(double v)
{
    return static_cast<int>(v);
}

// The new value of an edge at v; lowEdge/highEdge are the parent's edges across the edge's direction.
int followEdge(const AnchorEdge& edge, int v, int newLow, int newHigh, int baseLow, int baseHigh)
{
    double p;
    if (edge.percentage) {
        p = *edge.percentage;
    } else {
        switch (edge.code) {
        case 1: return v + newLow - baseLow;
        case 2: return v + newHigh - baseHigh;
        case 3: p = 25; break;
        case 4: p = 50; break;
        case 5: p = 75; break;
        case 6: p = 33.3; break;
        case 7: p = 66.6; break;
        default: return v;
        }
    }
    // Each point is truncated to whole pixels and the edge moves by their difference. An edge at
    // 300 following the 50 % point goes to 300 + 250 - 200 = 350 when the parent grows from 400 to
    // 500. With an unchanged percentage, shrinking back to 400 restores exactly 300, so rounding
    // does not add up over many resizes.
    return v + truncated(p * (newHigh - newLow) * 0.01 + newLow) - truncated(p * (baseHigh - baseLow) * 0.01 + baseLow);
}

} // namespace

void AnchorLayoutRule::take(LayoutRule* parent)
{
    if (!parent)
        return;
    const IntRect n = parent->fullArea();
    if (!initialised) {
        const IntRect inParent = windowRectInParent();
        const IntRect own = (inParent.width() > 0 || inParent.height() > 0) ? inParent : rect;
        // Before the parent has an area or the window a rectangle there is nothing to keep distances to
        // (a rule handed to a window's constructor meets its parent before either exists).
        if (n.width() <= 0 || n.height() <= 0 || (isUnset() && own.equals(rect)))
            return;
        // With the base equal to the present area, every edge keeps its place in this first pass.
        baseArea = n;
        previousRect = own;
        initialised = true;
    }
    const IntRect& b = baseArea;
    const IntRect& v = previousRect;
    IntRect r;
    r.left = followEdge(edges[0], v.left, n.left, n.right, b.left, b.right);
    r.top = followEdge(edges[1], v.top, n.top, n.bottom, b.top, b.bottom);
    r.right = followEdge(edges[2], v.right, n.left, n.right, b.left, b.right);
    r.bottom = followEdge(edges[3], v.bottom, n.top, n.bottom, b.top, b.bottom);
    rect = r;
    // The next pass starts from these two values, not from the window, so a move made by other
    // means is overwritten then.
    previousRect = r;
    baseArea = n;
}

void AnchorLayoutRule::apply(LayoutRule* parent)
{
    if (moving || !boundWindow)
        return;
    if (parent)
        offered = parent->remainingArea();
    take(parent);
    if (HWND h = boundWindow->handle()) {
        moving = true;
        moveWindowToRect(true);
        moving = false;
        InvalidateRect(h, nullptr, TRUE);
    } else {
        arrange();
    }
}
