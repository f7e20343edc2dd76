#pragma once
// The base of every window whose contents the program paints itself. Each panel registers a window class
// of its own and keeps a stack of drawing contexts bound to its window; the top one is the window's
// current context, which painting uses.

#include "foundation/DynPtrArray.h"
#include "framework/Window.h"

class DrawContext;

class Panel : public Window {
public:
    // Creates the window and pushes a drawing context bound to it.
    Panel(Window* parent, LayoutRule* rule, unsigned style, unsigned exStyle);
    // Adopts the item of a dialog (no window when there is none); its context selects a copy of the
    // dialog's font.
    Panel(Window* dialog, int itemId);
    // Empties the stack without deleting its elements; the window deletes its current context.
    ~Panel() override;

    void create() override;

    // Panel operations, in their order.
    // Sets "registered here", so that the window unregisters the class when it goes; 1 when it exists.
    virtual int registerClass();
    // Hooks of the printing layer's page panels; a plain panel answers 0 and does nothing.
    virtual int panelQuery(int value);
    virtual void panelNotice();

    // Answers the previous top (null for an empty stack).
    DrawContext* pushDrawContext(DrawContext* context);
    // Answers the removed context (the caller's again), null on an empty stack.
    DrawContext* popDrawContext();
    int drawContextCount() const { return drawContexts.count(); }
    unsigned extendedStyle() const { return exStyle; }

private:
    DynPtrArray<DrawContext> drawContexts{false};
    unsigned exStyle = 0;
};
