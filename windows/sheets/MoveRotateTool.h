#pragma once
// The move and rotate tool (type 1): the left button drags the selection, the right button turns it about
// its reference point in steps of the nesting options' rotation step, and pressing the other button during
// a drag switches between the two; a press on empty space draws a rubber box. A drag from the first press
// on an item until the last button is up is one undoable change.

#include "windows/sheets/SheetViewTool.h"

#include <memory>

class MoveRotateTool : public SheetViewTool {
public:
    enum : int { StateMoving = 1, StateRotating = 2, StateBox = 3 };

    explicit MoveRotateTool(SheetView* view);
    ~MoveRotateTool() override;

    int activate() override;
    int deactivate() override;
    Cursor* onButtonDown(const Point3& point, int buttons, int keys) override;
    Cursor* onButtonUp(const Point3& point, int buttons, int keys) override;
    Cursor* onMouseMove(const Point3& point, int keys) override;
    // The rotation step dialog, modal; 1.
    int showOptions() override;
    int hasOptions() override;

    // The proposed absolute angle rounded to the step (90 with Ctrl, else the nesting options' rotation
    // step; unrounded with Shift or without a step), then offered to the view.
    double snapAngle(double angle, int keys);
    // The nesting options' rotation step in whole degrees; 0 for one that is no number of degrees at all.
    static int rotationStep();

private:
    // The drag ends: the view keeps or refuses the placement.
    void endDrag();

    std::unique_ptr<Cursor> moveCursor;
    std::unique_ptr<Cursor> rotateCursor;
    Point3 lastPoint;
    double referenceAngle = 0;
    int interrupted = 0;     // the drag state a press of the other button interrupted
    int pressSelected = -1;  // the item this press selected
    int changed = 0;         // something was moved or turned in this drag
    int changeOpen = 0;
    int dropResult = 0;
};
