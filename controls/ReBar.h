#pragma once
// The docking row of one side of a frame: the common-controls rebar, one band per bar (the band's id is the
// bar's id, its child the bar). A press on an empty part of a band, or on the empty part of a bar in it,
// starts dragging that bar; moved outside the rebar, the frame docks it elsewhere or floats it.

#include "controls/Control.h"

class ToolBar;

class ReBar : public Control {
public:
    // side 1 left, 2 top, 3 right, 4 bottom sets the orientation; laid out by a dock rule of that side
    // (size 0, which the rebar's height notices change). Created at once, hidden.
    ReBar(Window* frame, int side, int id, unsigned style);

    int onMessage(WindowMessage& m) override;
    int onNotify(WindowMessage& m) override;
    int onEraseBackground(WindowMessage& m) override;

    // The bar takes the rebar's orientation and a band of its default size; a negative length starts a new
    // row. Answers 1 when the band was added.
    int insertBar(Window* bar, int id);
    // The RB_DELETEBAND answer, 0 when the id has no band; the rebar hides when its last band goes.
    int removeBar(int id);
    int indexOfBar(int id);
    int barIdAt(int index);
    Window* barAt(int index);
    // -1 outside the bands.
    int barIdAtPoint(const IntPoint& clientPoint);
    int bandCount();
    bool isVertical();
    // The extent of the bands across the rebar plus its borders; 0 without bands.
    int thickness();
    // Passed on to every band's tool bar; the number of items changed.
    int enableButton(int id, bool enabled);
    int checkButton(int id, bool checked);

    int side() const { return dockSide; }
    bool isDragging() const { return dragging != 0; }
    int draggedId() const { return dragId; }

private:
    // Sums the action's answers over the tool bars of the bands.
    template <class Action> int forEachToolBar(Action action);

    int dockSide;
    int dragging = 0;
    int dragId = -1;
};
