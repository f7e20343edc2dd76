/*
 * Gives a self-painting window its handle, either by registering a numbered window class and
 * creating a window of it, or by taking over a control that a dialog already has. The second way
 * stops early when the dialog has no such control, leaving the panel without handle or drawing
 * context. Pushing and popping keep the window's current context equal to the top of the stack, or
 * null when the stack is empty.
 */
#include "controls/Panel.h"

#include "framework/Application.h"
#include "framework/Dispatch.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"

#include <windows.h>

Panel::Panel(Window* parent, LayoutRule* rule, unsigned style, unsigned extendedStyle)
    : Window(parent, rule, style), exStyle(extendedStyle)
{
    setKind(KindPanel);
    Application* app = TheApp();
    String name;
    // The number from the application goes into the class name, so a new number gives a class of
    // its own; without an application it is 0.
    name.format("BRX:t8:n%i", app ? app->nextPanelClassNumber() : 0);
    setClassName(name.c_str());
    setWheelScrolling(true);
    create();
    pushDrawContext(new DrawContext(this));
}

Panel::Panel(Window* dialog, int itemId) : Window(dialog, nullptr, 0)
{
    setKind(KindPanel);
    setWheelScrolling(true);
    HWND owner = dialog ? dialog->handle() : nullptr;
    HWND item = owner ? GetDlgItem(owner, itemId) : nullptr;
    if (!item)
        return;
    const unsigned itemStyle = static_cast<unsigned>(GetWindowLongA(item, GWL_STYLE));
    setStyle(itemStyle);
    setVisibleFlag((itemStyle & WS_VISIBLE) != 0);
    // Only an item with another window procedure is bound to WindowProc; one that already runs it
    // is adopted as it is.
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrA(item, GWLP_WNDPROC)) != &WindowProc)
        bindHandle(item, reinterpret_cast<intptr_t>(&WindowProc));
    else
        adoptHandle(item);
    layoutRule()->arrange();
    DrawContext* context = new DrawContext(this);
    pushDrawContext(context);
    if (dialog) {
        context->begin();
        context->pushFont(new Font(dialog->font()->logFont()));
        context->end();
    }
}

Panel::~Panel()
{
    drawContexts.setSize(0);
}

int Panel::registerClass()
{
    return registerClassWith(windowClassName().c_str(), CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                             reinterpret_cast<void*>(static_cast<intptr_t>(COLOR_WINDOW + 1)), nullptr,
                             reinterpret_cast<intptr_t>(&WindowProc));
}

void Panel::create()
{
    // A second call leaves an existing window as it is.
    if (handle())
        return;
    registerClass();
    const LayoutRule* rule = layoutRule();
    const IntRect r = rule->isUnset() ? IntRect() : rule->rectangle();
    const String name = windowClassName();
    if (createHandle(name.c_str(), "", cachedStyle(), exStyle, &r, ancestorHandle(), 0))
        layoutRule()->arrange();
}

int Panel::panelQuery(int) { return 0; }

void Panel::panelNotice() {}

DrawContext* Panel::pushDrawContext(DrawContext* context)
{
    DrawContext* previous = drawContexts.count() ? drawContexts.at(drawContexts.count() - 1) : nullptr;
    drawContexts.insertAt(context, -1);
    setDrawContext(context);
    return previous;
}

DrawContext* Panel::popDrawContext()
{
    if (!drawContexts.count())
        return nullptr;
    // The false keeps the element alive on removal, so the pointer returned below stays valid.
    DrawContext* removed = drawContexts.removeAt(drawContexts.count() - 1, false);
    setDrawContext(drawContexts.count() ? drawContexts.at(drawContexts.count() - 1) : nullptr);
    return removed;
}
