/*
 * Turns mouse presses into moves, turns and box selections of the sheet's items. A press chooses
 * the state and opens one change, moves apply small steps relative to the last point or angle, and
 * the release drops the selection and closes the change. The change is kept only if something
 * moved and the drop succeeded, so changed and dropResult must be settled before closeChange is
 * called. Pressing the second button stores the running state in interrupted, which lets the
 * release of either button carry on with the other one.
 */
#include "windows/sheets/MoveRotateTool.h"

#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "framework/GdiObject.h"
#include "nesting/NestOptions.h"
#include "windows/sheets/RotationStepDialog.h"
#include "windows/sheets/SheetView.h"

#include <cmath>
#include <cstdlib>

namespace {

enum : int { TextMoveRotateName = 1408 };
enum : int { CursorMove = 4019, CursorRotate = 4020 };
constexpr double AngleTolerance = 0.01;

// The direction from one point to the other in [0, 360).
double DirectionAngle(const Point3& from, const Point3& to)
{
    return VectorAngle(to.y - from.y, to.x - from.x, false, AngleTolerance);
}

} // namespace

MoveRotateTool::MoveRotateTool(SheetView* view)
    : SheetViewTool(view, ToolMoveRotate), moveCursor(LoadToolCursor(CursorMove)),
      rotateCursor(LoadToolCursor(CursorRotate))
{
    toolName = DictionaryText(TextMoveRotateName);
}

MoveRotateTool::~MoveRotateTool() = default;

int MoveRotateTool::activate()
{
    changed = 0;
    changeOpen = 0;
    setViewMode(2);
    return 1;
}

int MoveRotateTool::deactivate()
{
    // Changing the tool in the middle of a drag ends it as a release would: the items are dropped
    // first, because the result decides whether the change is kept.
    if (changeOpen) {
        dropResult = drop();
        closeChange(changed && dropResult);
        changeOpen = 0;
    }
    if (toolState == StateBox) {
        view()->drawRubberBox();
        view()->resetRubberBox();
    }
    toolState = 0;
    interrupted = 0;
    return 1;
}

void MoveRotateTool::endDrag()
{
    dropResult = drop();
    toolState = 0;
}

Cursor* MoveRotateTool::onButtonDown(const Point3& point, int buttons, int keys)
{
    // With both buttons in the mask, right wins over left; with neither, the state stays as it is.
    int next = (buttons & ButtonRight) ? StateRotating : (buttons & ButtonLeft) ? StateMoving : toolState;
    const int before = toolState;
    if (toolState == 0 && !(buttons & ButtonMiddle)) {
        // Selected items are tried first, so a press on one of them drags the whole selection. A
        // press on an unselected item replaces the selection unless Shift, Ctrl or Alt is held.
        bool hit = selectedItemAt(point) >= 0;
        if (!hit) {
            const int item = unselectedItemAt(point);
            if (item >= 0) {
                if (!(keys & (ToolKeyShift | ToolKeyCtrl | ToolKeyAlt)))
                    deselect(-1);
                pressSelected = select(item);
                hit = true;
            } else {
                next = StateBox;
            }
        }
        if (hit && !changeOpen) {
            openChange(DictionaryText(TextMoveRotateName));
            changeOpen = 1;
        }
    }
    if (toolState == StateBox)
        return nullptr;
    if (toolState != 0 && next != toolState)
        interrupted = toolState;
    toolState = next;
    // Only a new drag starts unchanged: what the drag moved before a switch between moving and turning
    // still counts when its last button goes up.
    if (before == 0 && toolState != 0)
        changed = 0;
    switch (toolState) {
    case StateMoving:
        lastPoint = point;
        return moveCursor.get();
    case StateRotating: {
        Extent box;
        selectionBox(box);
        referenceAngle = DirectionAngle(box.centre(), point);
        return rotateCursor.get();
    }
    case StateBox:
        view()->startRubberBox(point);
        view()->drawRubberBox();
        return nullptr;
    default:
        return nullptr;
    }
}

Cursor* MoveRotateTool::onMouseMove(const Point3& point, int keys)
{
    if (toolState == 0)
        return nullptr;
    if (toolState != StateBox && selectedCount() == 0) {
        // The selection went (the view dropped it): the drag ends as if both buttons came up.
        interrupted = 0;
        return onButtonUp(point, ButtonLeft | ButtonRight, 0);
    }
    switch (toolState) {
    case StateMoving:
        changed = 1;
        moveSelection(point.minus(lastPoint));
        lastPoint = Point3::fromPoint2(point);
        return moveCursor.get();
    case StateBox:
        view()->moveRubberBox(point, true);
        return defaultCursor();
    case StateRotating: {
        changed = 1;
        Point3 reference;
        double angle = 0;
        if (!selectionPlace(reference, angle))
            return rotateCursor.get();
        const double proposed = DirectionAngle(reference, point) - referenceAngle + angle;
        const double snapped = snapAngle(proposed, keys);
        if (snapped != angle) {
            // The reference follows by the angle really turned, so the part lost in rounding is
            // not lost for the next move. With angle 0, reference 30, pointer at 50 and a step of
            // 15, the proposal 20 snaps to 15 and the reference becomes 45; the same pointer then
            // proposes 20 again and nothing turns.
            referenceAngle += snapped - angle;
            rotateSelection(snapped - angle);
        }
        return rotateCursor.get();
    }
    default:
        return nullptr;
    }
}

Cursor* MoveRotateTool::onButtonUp(const Point3& point, int buttons, int)
{
    Cursor* cursor = nullptr;
    if (toolState == StateMoving || toolState == StateRotating) {
        if (interrupted) {
            // The other button is still down: its drag goes on.
            if (buttons != (ButtonLeft | ButtonRight))
                cursor = onButtonDown(point, (buttons & ButtonLeft) ? ButtonRight : ButtonLeft, 0);
            else
                endDrag();
            // onButtonDown has just noted the state it left as interrupted. That button is up now,
            // so the note must go, or the last release would start another drag.
            interrupted = 0;
        } else if (!changed) {
            // A click on a selected item takes it out of the selection, unless this press selected it.
            const int selected = selectedItemAt(point);
            if (selected >= 0 && selected != pressSelected)
                deselect(selected);
            endDrag();
        } else {
            endDrag();
        }
    }
    if (toolState == 0 && changeOpen) {
        closeChange(changed && dropResult);
        changeOpen = 0;
    }
    if (toolState == StateBox) {
        view()->drawRubberBox();
        // An empty box is a plain click on empty space and clears the selection.
        if (view()->rubberBox().isEmpty())
            deselect(-1);
        else
            selectInRubberBox(false);
        view()->resetRubberBox();
        toolState = 0;
    }
    pressSelected = -1;
    return cursor;
}

double MoveRotateTool::snapAngle(double angle, int keys)
{
    const int step = (keys & ToolKeyCtrl) ? 90 : rotationStep();
    // Shift wins over Ctrl. The bound keeps the conversion to a whole number within its range.
    if (step > 0 && !(keys & ToolKeyShift) && std::isfinite(angle) && std::fabs(angle) < 1e15) {
        // The whole degrees to the nearest step, a negative angle as the mirror of its positive one.
        const long long whole = static_cast<long long>(angle);
        const long long magnitude = std::llabs(whole);
        const long long remainder = magnitude % step;
        long long rounded = magnitude - remainder;
        // With a step of 15, 22 leaves 7 and goes to 15, 23 leaves 8 and goes to 30, and -23 goes
        // to -30. Fractions are cut off first, so 22.9 counts as 22.
        if (double(remainder) / step >= 0.5)
            rounded += step;
        angle = double(whole < 0 ? -rounded : rounded);
    }
    return fitAngle(angle);
}

int MoveRotateTool::rotationStep()
{
    // A damaged NESTING.BRX may hold anything.
    const double step = InstalledNestOptions().view.rotationStep;
    // The bound keeps the conversion to int defined. A step below one degree becomes 0, and
    // snapAngle rounds only to a step above 0.
    return std::isfinite(step) && std::fabs(step) <= 1e6 ? static_cast<int>(step) : 0;
}

int MoveRotateTool::hasOptions()
{
    return 1;
}

int MoveRotateTool::showOptions()
{
    RotationStepDialog dialog(view(), this);
    dialog.run(1);
    return 1;
}
