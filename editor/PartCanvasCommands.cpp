// The command engine of the canvas: starting a command, stepping through it, the four handler tables
// that give each step kind its start, click, move and finish, and the input steps (picks, points, values
// and answers) that every command uses. The action steps join the tables with their families.

#include "editor/PartCanvas.h"

#include "controls/StatusBar.h"
#include "database/Database.h"
#include "database/Setup.h"
#include "editor/CommandBar.h"
#include "editor/DrawingSteps.h"
#include "editor/EditSteps.h"
#include "editor/EditorRules.h"
#include "editor/PartEditor.h"
#include "editor/SliceRuler.h"
#include "editor/StepHandlers.h"
#include "foundation/Dictionary.h"
#include "framework/Menu.h"
#include "framework/Window.h"
#include "geometry/Island.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"

#include <windows.h>

#include <cmath>

namespace {

enum : int {
    EngineIdleTitleText = 10607,
    EngineRelativeText = 1517,
    EngineAbsoluteText = 2070,
    EngineMoveUndoText = 10122,
    // Shown while a step's action is still to come: the command ends.
    EngineStepPendingText = 8890
};

// The stop value of the last driver call: one for every canvas and handler.
int EngineStopValue = 0;

// Tells showPrompt where the relative or absolute note, or an offered text, belongs behind the
// prompt.
bool IsPointStep(int kind)
{
    return kind == StepKind::Point || kind == StepKind::DragTo || kind == StepKind::Offset ||
           kind == StepKind::PickNearPoint;
}

// --- start handlers of the input steps

int StartNothing(PartCanvas&, String&)
{
    // The step just waits: a click, a move or the finish brings it on.
    return 1;
}

int StartDimStyle(PartCanvas&, String&)
{
    return 0;
}

int StartRepeat(PartCanvas& c, String&)
{
    // A negative kind says how many steps to go back. Kind -2 at index 3 sets the index to 0, and
    // nextStep raises it to 1, two steps before the repeat.
    const int n = -c.currentStepKind();
    c.stepIndex -= n + 1;
    c.nextStep(0);
    return 1;
}

int StartPickOrSelection(PartCanvas& c, String&)
{
    // Existing picks answer the step at once. After StartFreshPick they do not, and the step waits
    // for a click.
    if (c.pickedItems.count() > 0 && !c.freshPick)
        c.nextStep(0);
    return 1;
}

int StartFreshPick(PartCanvas& c, String&)
{
    // The flag is for the pick step that follows: it makes StartPickOrSelection wait and sends the
    // next click into the single-pick branch of ClickPick, which clears it on a hit.
    c.freshPick = true;
    c.nextStep(0);
    return 1;
}

// ClearSelection and SelectNone alike.
int StartEmptyPicks(PartCanvas& c, String&)
{
    c.clearPickedItems(1);
    c.nextStep(0);
    return 1;
}

int StartSelectAll(PartCanvas& c, String&)
{
    c.pickAll();
    c.nextStep(0);
    return 1;
}

int StartPoint(PartCanvas& c, String&)
{
    // Recognised by the action just before the command's last step, so the test depends on the
    // order of the steps in the command table.
    const EditCommand& command = c.currentCommand;
    // The stitches sit on the stitch positions only.
    if (command.stepCount() > 1 && command.stepKindAt(command.stepCount() - 2) == StepKind::DoStitch) {
        c.snaps.snapMaskMode = false;
        c.snaps.snapMask = 11;
    }
    // Relative input counts from dragStartPoint, so the last point becomes the base for the one
    // asked for now.
    c.dragStartPoint = c.movedStartPoint;
    return 1;
}

int StartOffsetSide(PartCanvas& c, String&)
{
    // The step changes its kind while it waits, so its clicks, moves and finish are looked up as
    // those of a point from here on.
    c.currentCommand.stepKind(c.stepIndex) = StepKind::Point;
    return 1;
}

int StartBoxMode(PartCanvas& c, String&)
{
    // 0 arms the box: the next ClickPoint starts it and sets 1, the one after ends it and sets -1.
    c.boxMode = 0;
    c.nextStep(0);
    return 1;
}

int StartLineMode(PartCanvas& c, String&)
{
    // Goes through the same values as boxMode: 0 armed, 1 with the first point placed, -1 off.
    c.lineMode = 0;
    c.nextStep(0);
    return 1;
}

int StartValue(PartCanvas& c, String& prompt)
{
    EditCommand& command = c.currentCommand;
    // startCommand sets the cursor to -1 and each step that asks for a value or an answer moves it
    // on before reading, so the first such step gets default 0 and the next default 1.
    ++command.defaultCursor;
    const String text = command.peekDefaultText(-1);
    prompt = text.isEmpty() ? FormatLength(command.defaultValue(-1)) : text;
    return 1;
}

int StartAnswer(PartCanvas& c, String& prompt)
{
    EditCommand& command = c.currentCommand;
    // Must move the cursor just as StartValue does, or the steps after it would read the wrong
    // default.
    ++command.defaultCursor;
    prompt = command.peekDefaultText(-1);
    return 1;
}

int StartOffset(PartCanvas& c, String& prompt)
{
    if (IsHugePoint(c.movedStartPoint))
        c.nextStep(0);
    // With the origin as base, a typed relative point is the displacement itself.
    c.dragStartPoint = Point3(0, 0, 0);
    c.movedStartPoint = Point3(0, 0, 0);
    prompt = FormatPoint(c.movedStartPoint);
    if (EditorSettings::relativeInput())
        c.nextStep(0);
    else
        c.pushRelativeMode(true);
    return 1;
}

int StartDragTo(PartCanvas& c, String& prompt)
{
    // Without picked geometry there is nothing to drag; the step then waits without an undo step
    // or a preview.
    if (!c.firstPickIsGeometry())
        return 1;
    c.completeSpans(1);
    c.pushUndo(Menu::plainText(DictionaryText(EngineMoveUndoText)).c_str(), 1);
    // All three points start out equal, so the first MoveDragTo measures its way from the place
    // where the drag began.
    c.dragBase = c.movedStartPoint;
    c.currentPoint = c.movedStartPoint;
    c.lastPreviewPoint = c.movedStartPoint;
    c.beginDrag();
    prompt = FormatPoint(c.movedStartPoint);
    c.drawDragPreview(Point3(0, 0));
    return 1;
}

int StartMoveSelection(PartCanvas& c, String&)
{
    // The displacement is read from movedStartPoint. StartOffset counts from the origin, so after
    // such a step a point of (20, 0) means 20 along x.
    for (PickedItem* item : c.pickedItems)
        if (item)
            item->move(c.movedStartPoint, c.currentLayer);
    c.clearPickedItems(1);
    c.refresh(1, 1);
    c.nextStep(0);
    return 1;
}

// Until an action's family is built, its step tells the user and ends the command.
int StartPendingAction(PartCanvas& c, String&)
{
    if (c.editor && c.editor->statusBar)
        c.editor->statusBar->setPaneText(DictionaryText(EngineStepPendingText), 0);
    // Passing 0 makes finishCommand beep and return to the idle command.
    c.finishCommand(0);
    return 0;
}

// --- click handlers

int ClickPick(PartCanvas& c, const Point3& point, int)
{
    // The cases are tried in a fixed order: a fresh pick, Ctrl, the end of a frame, a Shift span,
    // the element under the pointer, a shape nearby, and last a new frame. Only a PickOrSelection
    // step picks single elements; the Alt key toggles.
    const int kind = c.currentStepKind();
    const bool elements = kind == StepKind::PickOrSelection;
    const bool shift = KeyHeld(VK_SHIFT), ctrl = KeyHeld(VK_CONTROL);
    const int toggle = KeyHeld(VK_MENU) ? 1 : 0;
    // A fresh pick needs a hit. A click on empty ground leaves the step waiting and opens no
    // frame.
    if (c.freshPick) {
        if (c.findHoverElement()) {
            c.pickHover(elements, toggle);
            c.freshPick = false;
            // The earlier point moves to the drag start before the clicked one replaces it; the
            // other way round both would be the clicked point.
            c.dragStartPoint = c.movedStartPoint;
            c.movedStartPoint = point;
            c.nextStep(0);
        }
        return 0;
    }
    if (ctrl && elements) {
        c.pickHover(0, toggle);
    } else if (c.dragging) {
        // This is the second click of a frame. Drawing the frame again takes it off the screen
        // before the picks are made.
        c.drawDragFrame(nullptr, nullptr);
        c.pickInFrame(elements, toggle);
        c.dragging = false;
    } else if (shift && c.spanAnchor.island && c.spanEnd.island) {
        c.drawSpanMarks(c.spanAnchor, c.spanEnd);
        c.pickSpanToAnchor(toggle);
        c.spanPreviewHover.detach();
    } else if (c.findHoverElement()) {
        c.pickHover(elements, toggle);
    } else if (!c.pickShapeNear(0, toggle)) {
        // Nothing was hit, so a frame opens with both corners on the click, kept in screen units
        // for drawing and in drawing units for picking. MovePick then moves the far corner.
        c.dragStart = c.dragEnd = c.transform.worldToScreen(point);
        c.dragBox.min = Point3::fromPoint2(point);
        c.dragBox.max = Point3::fromPoint2(point);
        c.dragging = true;
        c.drawDragFrame(nullptr, nullptr);
    }
    return 0;
}

int ClickPoint(PartCanvas& c, const Point3& point, int byMouse)
{
    const int kind = c.currentStepKind();
    c.movedStartPoint = point;
    // A typed point was already stored by enterCommand; storing it here as well would double it.
    if (byMouse && kind != StepKind::OffsetSide && c.currentCommand.stepKindAt(2) != StepKind::UnusedStep29)
        c.pickedPoints.push_back(point);
    if (SnapPoint* snap = c.snaps.chosen()) {
        auto* onElement = dynamic_cast<ElementSnapPoint*>(snap);
        PathElement* e = onElement ? onElement->element : nullptr;
        if (snap->kind == 13 && e && (e->kind == KindCircle || e->kind == KindArc)) {
            // The first circle or arc stays as the first tangent. Another becomes the second only
            // while a rubber line exists, and a later one then replaces it.
            if (!c.firstTangent)
                c.firstTangent = e;
            else if (c.rubberLine)
                c.secondTangent = e;
        }
    }
    // The second click ends the box or line and switches both modes off. The first one, in the
    // branch below, makes a rubber line of no length that MovePoint then stretches.
    if (c.boxMode == 1 || c.lineMode == 1) {
        delete c.rubberLine;
        c.rubberLine = nullptr;
        c.boxMode = c.lineMode = -1;
        c.dragStart = c.dragEnd = IntPoint();
    } else if (c.boxMode == 0 || c.lineMode == 0) {
        delete c.rubberLine;
        c.rubberLine = new LineElement(point.x, point.y, point.x, point.y);
        if (c.lineMode == 0)
            c.lineMode = 1;
        else
            c.boxMode = 1;
    }
    // A typed point is moved on by enterCommand after the feed; stepping here too would skip a
    // step.
    if (byMouse)
        c.nextStep(0);
    return 0;
}

int ClickPickNearPoint(PartCanvas& c, const Point3&, int)
{
    const Point3 p = c.snappedPoint();
    // The step collects points and stays where it is. It has no finish handler, so dispatchFinish
    // moves on to the next step when the user is done.
    c.pickedPoints.push_back(p);
    // Only a square of 6 units around the new point is redrawn.
    c.invalidateWorldBox(Extent::fromBounds(p.x - 3.0, p.y - 3.0, p.x + 3.0, p.y + 3.0));
    return 0;
}

int ClickNothing(PartCanvas&, const Point3&, int)
{
    return 0;
}

int ClickDragTo(PartCanvas& c, const Point3& point, int byMouse)
{
    // A typed place advances through the command line, as a typed point does.
    if (byMouse)
        c.endDragMove(0);
    else
        c.endDragMoveAt(point, 0);
    c.keepSimpleElementPicks();
    c.refresh(1, 1);
    return 0;
}

int ClickAnswer(PartCanvas& c, const Point3&, int)
{
    if (c.commandBar) {
        // The answer is stored before nextStep, which can fill the bar with the next step's
        // prompt.
        c.currentCommand.defaultText(-1) = c.commandBar->text();
        c.commandBar->setPrompt(nullptr, "");
    }
    c.nextStep(0);
    return 0;
}

int ClickValue(PartCanvas& c, const Point3& point, int)
{
    if (c.currentCommand.word.equalsNoCase("ellipse") && c.stepIndex == 3 && !c.pickedPoints.empty()) {
        const Point3& first = c.pickedPoints.front();
        // The distance from the first picked point becomes the value: first point (0, 0) and a
        // click at (3, 4) give 5.
        c.currentCommand.defaultValue(0) = std::hypot(point.x - first.x, point.y - first.y);
        c.nextStep(0);
    }
    if (c.dragElement) {
        const Point3 centre = c.dragElement->centre();
        // The click sets the radius as its distance from the centre of the circle being placed,
        // the same measure MoveValue shows on the way.
        c.currentCommand.defaultValue(0) = std::hypot(point.x - centre.x, point.y - centre.y);
        c.nextStep(0);
    }
    return 0;
}

// --- move handlers

int MovePick(PartCanvas& c, const Point3& point)
{
    const int kind = c.currentStepKind();
    const bool spanStep = kind == StepKind::PickOrSelection || kind == StepKind::TrimPoint;
    if (KeyHeld(VK_SHIFT) && spanStep && c.spanAnchor.island) {
        // Shift walks the span from the anchor to the element of its island nearest the pointer.
        ElementIterator nearest(MaskContour, c.spanAnchor.island);
        c.spanAnchor.island->distanceTo(point, &nearest, false);
        // Drawing marks a second time takes them off. The span shown so far must therefore be
        // drawn again before spanEnd changes.
        if (c.spanEnd.island)
            c.drawSpanMarks(c.spanAnchor, c.spanEnd);
        else if (c.spanPreviewHover.island)
            c.drawSpanMarks(c.spanAnchor, c.spanPreviewHover);
        c.spanForward = c.spanIsForward(nearest);
        // Back on the anchor there is no span left, so its end is let go and nothing is drawn.
        if (nearest.element() == c.spanAnchor.element()) {
            c.spanEnd.detach();
        } else {
            c.spanEnd = nearest;
            c.drawSpanMarks(c.spanAnchor, c.spanEnd);
        }
        return 0;
    }
    if (c.dragging) {
        // The frame is drawn once at its old corner to remove it and once at the new one. Both
        // calls are needed, with the change between them.
        c.drawDragFrame(nullptr, nullptr);
        c.dragEnd = c.transform.worldToScreen(point);
        c.dragBox.max = Point3::fromPoint2(point);
        c.drawDragFrame(nullptr, nullptr);
        return 0;
    }
    // Shift is no longer held, or the step no longer takes spans: the marks still on the screen
    // are removed before the end is forgotten.
    if (c.spanEnd.island) {
        c.drawSpanMarks(c.spanAnchor, c.spanEnd);
        c.spanEnd.detach();
    }
    const bool hovered = c.findHoverElement() != 0;
    // The preview is redrawn only when the element under the pointer changes. This has to come
    // before spanPreviewHover is updated at the end, as it is compared with the new hover.
    if (hovered && c.hover.element() != c.spanPreviewHover.element())
        c.drawSpanPreview();
    else if (!hovered && c.spanPreviewHover.island)
        c.drawSpanPreview();
    const bool shapeNear = c.pickShapeNear(1, 0) != 0;
    if (hovered || shapeNear) {
        // With the mouse captured, moves still arrive after the pointer leaves the window. The
        // first move that finds nothing puts the arrow back and releases the capture.
        if (GetCapture() != c.handle())
            SetCapture(c.handle());
        SetCursor(LoadCursor(nullptr, IDC_HAND));
    } else if (GetCapture() == c.handle()) {
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        ReleaseCapture();
    }
    c.spanPreviewHover = c.hover;
    return 0;
}

int MovePoint(PartCanvas& c, const Point3& point)
{
    const Point3 p = c.snappedPoint();
    if (c.rubberLine) {
        const Point3 end = c.rubberLine->endPoint();
        // Moves within the tolerance are skipped, so a pointer resting on the same snap point does
        // not redraw the line.
        if (std::fabs(p.x - end.x) > c.tolerance || std::fabs(p.y - end.y) > c.tolerance)
            c.moveRubberLine(&p);
    } else if (c.dragElement) {
        // The circle being placed follows the pointer with its centre.
        const Point3 centre = c.dragElement->centre();
        c.dragElement->move(Point3(point.x - centre.x, point.y - centre.y, 0));
        c.drawDragElement();
    } else if (c.rubberElement && c.pickedPoints.size() == 2 && c.currentCommand.stepKindAt(1) == StepKind::ArcPoint) {
        // The three-point arc through the two points and the pointer.
        if (c.updateThreePointArc())
            c.drawRubberElement();
    } else if (c.stepIndex > 0 && IsShapeAction(c.currentCommand.stepKindAt(c.stepIndex - 1))) {
        // The new dimension's or label's text follows the pointer.
        TrackNewestShape(c, point);
    }
    return 0;
}

int MoveValue(PartCanvas& c, const Point3& point)
{
    if (!c.dragElement)
        return 0;
    const Point3 centre = c.dragElement->centre();
    const double radius = std::hypot(point.x - centre.x, point.y - centre.y);
    // Close to the centre the circle keeps its last radius, though the status bar shows the
    // measured one.
    if (radius > c.tolerance)
        c.dragElement->radius(radius);
    c.showValueInStatus(radius);
    c.invalidate();
    return 0;
}

int MoveDragTo(PartCanvas& c, const Point3&)
{
    const double t = CurrentUnits().tolerance();
    // The preview is fed with the way since it was last drawn, not since the start. Small moves
    // add up because lastPreviewPoint changes only on a drawing: at a tolerance of 0.01, three
    // moves of 0.004 draw once, with 0.012.
    const Point3 moved(c.currentPoint.x - c.lastPreviewPoint.x, c.currentPoint.y - c.lastPreviewPoint.y, 0);
    if (std::fabs(moved.x) > t || std::fabs(moved.y) > t) {
        c.drawDragPreview(moved);
        c.lastPreviewPoint = c.currentPoint;
    }
    return 0;
}

// --- finish handlers (stop 0)

int FinishPick(PartCanvas& c, int)
{
    c.freshPick = false;
    // Before the last step the finish means "done picking". Without picks, a negative
    // draftingState leads to a switch of the drafting state and the step stays; otherwise the
    // command is left.
    if (c.stepIndex < c.currentCommand.stepCount() - 1) {
        if (c.pickedItems.count() == 0 && c.editor->draftingState < 0) {
            c.editor->toggleDrafting(1, 1);
            return 0;
        }
        if (c.pickedItems.count() > 0)
            c.nextStep(0);
        else
            c.editor->leaveCommand(0);
        return 0;
    }
    // At the last step there is nothing to go on to, so the finish repeats the command
    // startCommand last remembered, if the setting allows it.
    if (EditorSettings::repeatOnRightClick())
        c.startCommand(c.lastCommand.word.c_str());
    return 0;
}

int FinishPoint(PartCanvas& c, int)
{
    // A box or line with only its first point is dropped. This is tested before the draft island,
    // so finishing here does not commit one.
    if (c.boxMode == 1 || c.lineMode == 1) {
        delete c.rubberLine;
        c.rubberLine = nullptr;
        c.boxMode = c.lineMode = -1;
        c.startCommand("default");
        c.refresh(1, 1);
        return 0;
    }
    // The rubber line goes first, then the island drawn so far is committed. The idle command
    // starts only after that, because starting a command can reset the drawing state.
    if (c.previewIsland) {
        delete c.rubberLine;
        c.rubberLine = nullptr;
        c.commitDraftIsland();
        c.startCommand("default");
        c.refresh(1, 1);
        return 0;
    }
    if (c.rubberElement || c.dragElement) {
        delete c.rubberElement;
        c.rubberElement = nullptr;
        delete c.dragElement;
        c.dragElement = nullptr;
        // Puts the index behind the last step so that the nextStep below returns to idle. That
        // holds for commands of up to eleven steps.
        c.stepIndex = 10;
        c.resetTransient();
    } else {
        // The next step decides what finishing without a point means. Before an extend or an
        // offset side it is "no point", marked by HugePoint; elsewhere the last point is taken
        // again as the answer.
        const int next = c.currentCommand.stepKindAt(c.stepIndex + 1);
        if (next == StepKind::DoExtend || c.currentCommand.stepKindAt(2) == StepKind::UnusedStep29 ||
            next == StepKind::OffsetSide) {
            c.movedStartPoint = HugePoint();
            c.clearPickedItems(1);
        } else {
            c.pickedPoints.push_back(c.movedStartPoint);
        }
    }
    c.nextStep(0);
    return 0;
}

int FinishOffsetSide(PartCanvas& c, int)
{
    // No nextStep here: the finish only ends the fresh pick, and the step goes on waiting.
    c.freshPick = false;
    return 0;
}

int FinishDragTo(PartCanvas& c, int)
{
    c.endDragMove(1);
    return 0;
}

int FinishOffset(PartCanvas& c, int)
{
    if (c.pickedItems.count() > 0) {
        // keepPicks decides whether simple element picks stay for the next use or all picks go.
        // Either way it happens before the next step starts, which may look at the picks.
        if (c.keepPicks)
            c.keepSimpleElementPicks();
        else
            c.clearPickedItems(0);
        c.nextStep(0);
        c.refresh(1, 1);
        return 0;
    }
    c.nextStep(0);
    return 0;
}

int FinishOptionAnswer(PartCanvas& c, int)
{
    // With picks the finish counts as a click, so ClickAnswer reads the bar and moves on. Without
    // picks the answer would have nothing to act on, and going past the last step ends the
    // command.
    if (c.pickedItems.count() > 0) {
        c.feedPoint(nullptr, 1);
        return 0;
    }
    c.stepIndex = c.currentCommand.stepCount() - 1;
    c.nextStep(0);
    return 0;
}

int FinishChoice(PartCanvas& c, int)
{
    c.nextStep(0);
    return 0;
}

// --- the four tables, in their registration order

template <class H> struct KindHandler {
    // The step kind as a number, the same one currentStepKind returns. Negative values mark
    // repeats.
    int kind;
    H handler;
};

#define PENDING StartPendingAction
// A kind missing here still works as a step: runStep shows an empty prompt and waits. Kind 55 is
// one, with click, move and finish handlers but no start.
const KindHandler<StartStepHandler> StartHandlers[] = {
    {-4, StartRepeat}, {-3, StartRepeat}, {-2, StartRepeat}, {-1, StartRepeat}, {0, StartNothing},
    {1, StartNothing}, {2, StartPickOrSelection}, {3, StartPoint}, {4, StartDragTo}, {6, StartNothing},
    {7, StartLineStart}, {8, StartLineSegment}, {9, StartArcStart}, {10, StartArcEnd}, {11, StartDoRefs}, {79, StartRefPoint},
    {12, StartOffset}, {5, StartMoveSelection}, {13, StartDoToolUse}, {15, StartValue}, {16, StartDoErase},
    {18, StartCircleStep}, {19, StartArcPoint}, {20, StartDoAlign2}, {21, StartAlignBase}, {22, StartDoFillet}, {23, StartDoRotate},
    {24, StartDoGridSpacing}, {25, StartDoMirror}, {26, StartDoExtend}, {27, StartDoBreak}, {28, StartDoTrim}, {29, PENDING},
    {30, StartAnswer}, {31, StartDoArray}, {67, StartDoRectArray}, {68, StartDoPolarArray}, {32, StartOffsetDistance}, {33, StartOffsetSide},
    {34, StartDoOffset}, {35, StartArcCentre}, {36, StartArcAngles}, {37, StartArcFromLast}, {38, StartFreshPick}, {39, PENDING},
    {40, StartEmptyPicks}, {41, StartDoChamfer}, {69, StartChamferCorner}, {42, StartDuplicateSelection}, {43, StartDoCustRepair}, {44, StartDoAlign},
    {46, StartDoStitch}, {47, StartAnswer}, {48, StartDoRectangle}, {49, StartDoEllipse}, {50, StartDoZoom}, {51, StartDimStyle},
    {52, StartDoStretch}, {53, StartBoxMode}, {54, StartLineMode}, {56, StartDoMapper}, {57, StartDoCommon},
    {58, StartAnswer}, {59, StartDoSlit}, {60, StartDoTag}, {61, StartDoSlopingNotch}, {62, StartDoVeeNotch}, {63, StartDoJunctionNotch},
    {64, StartDoPerp}, {65, StartDoSlottedHole}, {66, StartDoRectNotch}, {17, StartCloseLine}, {70, StartDoTrueText}, {45, StartDoLinearDim},
    {71, StartDoAlignedDim}, {72, PENDING}, {73, StartDoRadialDim}, {74, PENDING}, {75, StartDoAngularDim}, {76, StartDoLabel},
    {77, StartPlaceDimText}, {80, StartDimTextDefault}, {82, StartSelectAll}, {83, StartEmptyPicks}, {84, StartSetRelativeInput},
    {85, StartShowLength},
};
#undef PENDING

// Kinds whose click, move and finish belong to a later family are not listed yet; they do nothing.
const KindHandler<ClickStepHandler> ClickHandlers[] = {
    {30, ClickAnswer}, {58, ClickAnswer}, {2, ClickPick}, {1, ClickPick}, {33, ClickPoint},
    {3, ClickPoint}, {6, ClickPickNearPoint}, {12, ClickNothing}, {4, ClickDragTo}, {15, ClickValue},
    {10, ClickArcEnd}, {35, ClickArcCentre}, {37, ClickArcFromLast}, {20, ClickDoAlign2}, {52, ClickDoStretch},
    {32, ClickOffsetDistance}, {55, ClickTrimPoint},
};

// Kind 33 needs no entry, as StartOffsetSide turns its step into a point step and the moves then
// reach MovePoint. A kind without an entry ignores moves.
const KindHandler<MoveStepHandler> MoveHandlers[] = {
    {4, MoveDragTo}, {2, MovePick}, {1, MovePick}, {55, MovePick}, {3, MovePoint}, {15, MoveValue},
    {10, MoveArcEnd}, {35, MoveArcCentre}, {37, MoveArcFromLast}, {20, MoveDoAlign2}, {52, MoveDoStretch},
    {32, MoveOffsetDistance},
};

// A kind without an entry is not stuck: dispatchFinish then goes to the next step. A handler
// listed here must do its own advancing, or the step stays.
const KindHandler<FinishStepHandler> FinishHandlers[] = {
    {30, FinishOptionAnswer}, {4, FinishDragTo}, {2, FinishPick}, {1, FinishPick}, {33, FinishOffsetSide},
    {34, FinishOffsetSide}, {3, FinishPoint}, {12, FinishOffset}, {58, FinishChoice}, {19, FinishArcPoint},
    {20, FinishDoAlign2}, {52, FinishDoStretch}, {32, FinishOffsetDistance}, {55, FinishTrimPoint},
    {46, FinishDoStitch},
};

// A plain search from the top: if a kind were listed twice, the first entry would win. An unknown
// kind gives null, which the callers must test for.
template <class H, size_t N> H FindStepHandler(const KindHandler<H> (&table)[N], int kind)
{
    for (const KindHandler<H>& entry : table)
        if (entry.kind == kind)
            return entry.handler;
    return nullptr;
}

}  // namespace

// --- the tables as the tests and the later families see them

StartStepHandler StartHandlerOf(int kind)
{
    return FindStepHandler(StartHandlers, kind);
}

ClickStepHandler ClickHandlerOf(int kind)
{
    return FindStepHandler(ClickHandlers, kind);
}

MoveStepHandler MoveHandlerOf(int kind)
{
    return FindStepHandler(MoveHandlers, kind);
}

FinishStepHandler FinishHandlerOf(int kind)
{
    return FindStepHandler(FinishHandlers, kind);
}

std::vector<int> StartHandlerKinds()
{
    std::vector<int> kinds;
    for (const auto& entry : StartHandlers)
        kinds.push_back(entry.kind);
    return kinds;
}

std::vector<int> PendingActionKinds()
{
    std::vector<int> kinds;
    // Pending kinds are found by comparing the handler itself, so a step that gets its own start
    // function drops out of this list with no other change.
    for (const auto& entry : StartHandlers)
        if (entry.handler == StartPendingAction)
            kinds.push_back(entry.kind);
    return kinds;
}

// Hands out the variable itself, so handlers elsewhere can read and set the value of the running
// call.
int& StepStopValue()
{
    return EngineStopValue;
}

// --- the engine

int PartCanvas::buildCommands(int defaultPickKind)
{
    return BuildCommandTable(commands, defaultPickKind, CurrentUnits().isMetric());
}

// The first call builds the table with the kind; later calls change the commands already there and
// so keep what they hold. defaultCommand is not part of the table and is set separately.
int PartCanvas::setPickKind(int kind)
{
    if (commands.count() == 0) {
        buildCommands(kind);
    } else {
        for (EditCommand* command : commands)
            if (command)
                command->setDefaultPickKind(kind);
    }
    defaultCommand.setDefaultPickKind(kind);
    return commands.count();
}

EditCommand* PartCanvas::findCommand(const char* name) const
{
    return FindCommand(commands, name);
}

// The word to return to when a command ends. It is derived from the setting on each call, so a
// change applies to the next nextStep past the end.
const char* PartCanvas::idleCommandWord() const
{
    return EditorSettings::preselect() ? "default" : "none";
}

bool PartCanvas::isIdle() const
{
    return currentCommand.word.equalsNoCase(idleCommandWord());
}

int PartCanvas::currentStepKind() const
{
    return currentCommand.stepKindAt(stepIndex);
}

int PartCanvas::startCommand(const char* name)
{
    // The running command is written back to its table entry first, so that values and texts
    // changed while it ran are offered the next time.
    EditCommand* left = findCommand(currentCommand.word.c_str());
    if (left)
        left->assign(currentCommand);
    EditCommand* next = findCommand(name);
    // A command that needs drafting is refused while inspecting, and the editor stays as it was: running the
    // current step in drafting mode from inspection took typed points into a part with no draft.
    if (next && !next->anyMode && editor->draftingState <= 0)
        return 0;
    if (next && next->clearsSelection) {
        pickedItems.deleteAllObjects();
        pickedItems.setSize(0);
    }
    // Unlike the picks, this list is emptied for any command that gets past the drafting test.
    if (selection.count() > 0) {
        selection.deleteAllObjects();
        selection.setSize(0);
    }
    if (next) {
        // Only commands marked so become the one FinishPick repeats, which keeps the idle commands
        // from replacing it if they are not marked.
        if (next->remembered)
            lastCommand.assign(*next);
        // A command that keeps the drawing state still needs the last command's elements while its
        // first step starts; for it the reset waits until after runStep at the end.
        if (!next->keepsDrawingState)
            resetTransient();
        currentCommand.assign(*next);
        // One before the first default, because StartValue and StartAnswer move the cursor on
        // before they read.
        currentCommand.defaultCursor = -1;
        if (commandBar)
            commandBar->setPrompt(nullptr, "");
    }
    stepIndex = 0;
    // Takes back one relative mode that a step such as StartOffset may have pushed in the command
    // being left.
    popRelativeMode();
    if (editor->mode != ModeDrafting)
        editor->setMode(ModeDrafting, 0);
    editor->hideProgress();
    // Restarting the running command leaves its first step's start alone.
    if (next != left)
        runStep(0);
    if (next && next->keepsDrawingState)
        resetTransient();
    return 0;
}

int PartCanvas::nextStep(int stop)
{
    // Going past either end starts the idle command. A handler that wants to end the command
    // therefore sets the index to the last step and calls this.
    ++stepIndex;
    if (stepIndex < 0 || stepIndex >= currentCommand.stepCount())
        startCommand(idleCommandWord());
    else
        runStep(stop);
    return 0;
}

int PartCanvas::finishCommand(int ok)
{
    // The flag is read before nextStep replaces currentCommand with the idle one.
    if (currentCommand.clearsSelection)
        clearPickedItems(1);
    refresh(1, 1);
    // From any step this jumps to the last, so that nextStep runs out of steps and goes idle. The
    // steps between are not run.
    stepIndex = currentCommand.stepCount() - 1;
    nextStep(0);
    if (!ok)
        MessageBeep(MB_ICONHAND);
    return ok;
}

int PartCanvas::runStep(int stop)
{
    // The drag and the previews belong to the step before and are dropped before the new start
    // handler can build its own.
    abandonDrag();
    dragPickCopies.deleteAllObjects();
    dragPickCopies.setSize(0);
    previewIslands.deleteAllObjects();
    previewIslands.setSize(0);
    EngineStopValue = stop;
    const int kind = currentStepKind();
    // A nonzero stop enters the step without running its start: the prompt is emptied and the step
    // only waits.
    StartStepHandler handler = stop == 0 ? StartHandlerOf(kind) : nullptr;
    String prompt;
    if (!handler) {
        showPrompt("");
        return 0;
    }
    // The handler may call nextStep and so run later steps inside this call. On return stepIndex
    // can already be further on, or belong to another command, and showPrompt reads it afresh.
    const int result = handler(*this, prompt);
    if (commandBar && promptsOn)
        showPrompt(prompt.isEmpty() ? nullptr : prompt.c_str());
    return result;
}

int PartCanvas::dispatchClick(const Point3& point, int byMouse)
{
    EngineStopValue = 0;
    ClickStepHandler handler = ClickHandlerOf(currentStepKind());
    // A step without a click handler ignores the click and stays.
    return handler ? handler(*this, point, byMouse) : 0;
}

int PartCanvas::dispatchMove(const Point3& point)
{
    EngineStopValue = 0;
    // Moves below a thousandth are the same place.
    if (std::fabs(point.x - lastMovePoint.x) <= 0.001 && std::fabs(point.y - lastMovePoint.y) <= 0.001)
        return 0;
    MoveStepHandler handler = MoveHandlerOf(currentStepKind());
    const int result = handler ? handler(*this, point) : 0;
    // Set after the handler, and only for moves that passed the test, so slow movement adds up:
    // two moves of 0.0006 count as one of 0.0012.
    lastMovePoint = point;
    return result;
}

int PartCanvas::dispatchFinish(int stop)
{
    EngineStopValue = stop;
    // Only a stop of 0 reaches the step's finish handler. Any other value goes straight on and is
    // passed to runStep, which then leaves out the next step's start as well.
    if (stop == 0)
        if (FinishStepHandler handler = FinishHandlerOf(currentStepKind()))
            return handler(*this, 0);
    nextStep(stop);
    return 0;
}

void PartCanvas::finishStep(int stop)
{
    // An open frame is taken off and dropped without picking, before the finish handler looks at
    // the picks.
    if (dragging) {
        drawDragFrame(nullptr, nullptr);
        dragging = false;
    }
    dispatchFinish(stop);
}

int PartCanvas::feedPoint(const Point3* point, int byMouse)
{
    // A null point stands for the snapped pointer position; a given point is used as it is,
    // without snapping.
    const Point3 p = point ? *point : snappedPoint();
    return dispatchClick(p, byMouse);
}

int PartCanvas::feedMove(const Point3& point)
{
    return dispatchMove(point);
}

void PartCanvas::pushRelativeMode(bool mode)
{
    // The mode in force is saved, so pushes can nest, and each pop returns to the mode before its
    // push.
    relativeModeStack.push_back(relativeMode ? 1 : 0);
    relativeMode = mode;
}

void PartCanvas::popRelativeMode()
{
    // With nothing pushed the mode stays as it is, which lets startCommand call this for commands
    // that never pushed one.
    if (relativeModeStack.empty())
        return;
    relativeMode = relativeModeStack.back() != 0;
    relativeModeStack.pop_back();
}

void PartCanvas::showValueInStatus(double x)
{
    if (editor && editor->statusBar)
        editor->statusBar->setPaneText(FormatLength(x).c_str(), 1);
}

void PartCanvas::clearPickedItems(int redraw)
{
    // The box has to be measured while the picks still exist. With redraw 0 nothing is repainted,
    // and the caller does so if needed.
    const Extent box = pickedItemsBox();
    pickedItems.deleteAllObjects();
    pickedItems.setSize(0);
    selection.deleteAllObjects();
    selection.setSize(0);
    if (redraw && box.isValid())
        invalidateWorldBox(box);
    if (redraw)
        invalidate();
}

namespace {

// The code a slice line carries in its label ("v", "h", "m"); none for any other line.
char SliceLineCode(const PathElement* line)
{
    // A null line is allowed, so snappedPoint can pass its rubber line untested. The label must be
    // exactly one character long.
    if (!line || !line->label || line->label->text.length() != 1)
        return 0;
    const char code = line->label->text.c_str()[0];
    return code == 'v' || code == 'h' || code == 'm' ? code : 0;
}

}  // namespace

// Works in three stages, each on the result of the one before: the chosen snap point replaces the
// pointer, ortho straightens that, and Ctrl puts a slice line on a ruler tick. currentPoint itself
// is not changed.
Point3 PartCanvas::snappedPoint()
{
    Point3 p = currentPoint;
    if (SnapPoint* snap = snaps.chosen())
        p = snap->point;
    const char sliceCode = SliceLineCode(rubberLine);
    // A box is left out because its rubber line is the diagonal, which ortho would flatten.
    if (orthoOn && rubberLine && boxMode == -1 && !sliceCode) {
        const Point3 s = rubberLine->startPoint();
        double dx = std::fabs(s.x - p.x), dy = std::fabs(s.y - p.y);
        // A snap point at exactly 45 degrees gives no direction, so the raw pointer decides. From
        // (0, 0), with the snap at (5, 5) and the pointer at (5.2, 4.9), x is the longer way and
        // the result is (5, 0).
        if (dx == dy && (p.x != currentPoint.x || p.y != currentPoint.y)) {
            dx = std::fabs(s.x - currentPoint.x);
            dy = std::fabs(s.y - currentPoint.y);
        }
        // Only a line within the band of an axis is straightened. With a band of 2 and a start at
        // (0, 0), (10, 1) becomes (10, 0), while (10, 6) stays.
        if (dx < orthoBand || dy < orthoBand) {
            if (dx >= dy)
                p.y = s.y;
            else
                p.x = s.x;
        }
    }
    // Ctrl holds a full-length slice line on the ticks of the ruler that measures its position.
    if ((sliceCode == 'h' || sliceCode == 'v') && KeyHeld(VK_CONTROL)) {
        // A horizontal line is placed by its y, read on the left ruler, and a vertical one by its
        // x, read on the top ruler. Without a slice ruler or a tick the point stays unchanged.
        auto* ruler = dynamic_cast<SliceRuler*>(this->ruler(sliceCode == 'h' ? RulerLeft : RulerTop));
        double tick = 0;
        if (ruler && ruler->nearestTick(sliceCode == 'h' ? p.y : p.x, tick))
            (sliceCode == 'h' ? p.y : p.x) = tick;
    }
    return p;
}

void PartCanvas::showPrompt(const char* text)
{
    if (!commandBar)
        return;
    const int kind = currentStepKind();
    const bool pointStep = IsPointStep(kind);
    String mode;
    if (pointStep && kind != StepKind::Offset)
        mode.format(" (%s)", DictionaryText(relativeMode ? EngineRelativeText : EngineAbsoluteText));
    // These two steps show no mode note; an offered text can still take its place below.
    if (kind == StepKind::DragTo || kind == StepKind::Offset)
        mode = "";
    const String offered = currentCommand.peekDefaultText(-1);
    // The offered text replaces the mode note, but only at a point step where the caller brings no
    // text of its own.
    if ((!text || !*text) && !offered.isEmpty() && pointStep)
        mode.format(" (%s)", offered.c_str());
    String title =
        stepIndex >= currentCommand.stepCount() ? String(DictionaryText(EngineIdleTitleText)) : currentCommand.title;
    // Titles made of menu texts bring their mnemonics: the bar shows "&&" as '&' and drops a single one.
    String plain;
    // "Cut && &Paste" comes out as "Cut & Paste". A single '&' at the very end leaves p on the
    // terminator, and the break keeps the loop from stepping past it.
    for (const char* p = title.c_str(); *p; ++p)
        if (*p != '&' || *++p)
            plain.appendChar(*p);
        else
            break;
    title = plain;
    const String* prompt = currentCommand.stepPrompt(stepIndex);
    String line;
    if (prompt && !prompt->isEmpty()) {
        line.format("%s : %s%s", title.c_str(), prompt->c_str(), mode.c_str());
        commandBar->setPrompt(line.c_str(), text);
    } else {
        // A step whose prompt has no text still offers its answer: Enter must not take an empty one.
        line.format("%s?", Menu::plainText(DictionaryText(EngineIdleTitleText)).c_str());
        commandBar->setPrompt(line.c_str(), text);
    }
}
