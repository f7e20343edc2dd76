#pragma once
// The small tool window a bar floats in. The user moves it by its caption or its client area (over a
// docking area of the frame the bar docks instead) and sizes it by its right and bottom edges, where the
// window follows the size the bar needs. Its caption stays as active as its owner's, and closing it takes
// its bars down through the frame, which remembers their places.

#include "controls/Panel.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

class ToolBar;

// One bar in a floating window.
struct BarEntry {
    int id = 0;
    Window* bar = nullptr; // not owned
    int width = 0;
    int height = 0;
    String title;
};

class FloatingToolBar : public Panel {
public:
    // position in the parent's client coordinates; the window is kept inside the work area. Created
    // hidden.
    FloatingToolBar(Window* parent, const IntPoint& position);
    ~FloatingToolBar() override;

    int onSize(WindowMessage& m) override;
    int onClose(WindowMessage& m) override;
    int onMessage(WindowMessage& m) override;

    // The bar lies horizontal at its default size; answers the entry index.
    int addBar(Window* bar, int id);
    // 1 when found; the window hides when its last bar leaves.
    int removeBar(int id);
    int indexOf(int id) const;
    Window* barAt(int index) const;
    int idAt(int index) const;
    int count() const { return entries.count(); }
    // Passed on to every tool bar held; the number of items changed.
    int enableButton(int id, bool enabled);
    int checkButton(int id, bool checked);
    // The window sized around the size its first bar needs in the client area an outer size leaves.
    void fitToBar(const IntPoint& size);
    // Top-left at a point in the parent's client coordinates, inside the work area.
    void placeAt(const IntPoint& parentPoint);
    IntRect rectInParent();
    const IntRect& windowFrame() const { return frameRect; }

    bool isMoving() const { return moving != 0; }
    int sizingEdge() const { return sizing; }

private:
    // Sums the action's answers over the tool bars held.
    template <class Action> int forEachToolBar(Action action);
    // Moves frameRect into the work area and the window to frameRect.
    void applyFrame(bool redraw);
    void recomputeSize();
    void endDrag();
    int onOwnerEnable(WindowMessage& m);
    int onOwnerNcActivate(WindowMessage& m);
    int onOwnerActivateApp(WindowMessage& m);
    void redrawFrame(HWND h);

    int destroying = 0;
    int disabledWithOwner = 0;
    int wasEnabled = 0;
    int moving = 0;
    int inMove = 0;
    int sizing = 0;
    Window* owner = nullptr;          // not owned
    HWND hookedOwner = nullptr;       // the owner's handle when its handlers were registered
    IntPoint dragStart;
    DynPtrArray<BarEntry> entries;    // owning
    IntRect frameRect;                // screen coordinates
};
