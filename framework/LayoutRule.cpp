#include "framework/LayoutRule.h"

#include "framework/Window.h"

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
    if (inParent.width() > 0 && inParent.height() > 0) {
        rect = inParent;
        boundWindow->contentRect(area);
    } else {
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
