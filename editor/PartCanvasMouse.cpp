// The canvas's mouse: in the command modes presses and moves go to the running command; in the mouse
// modes the canvas selects islands (click, window and crossing frames) and moves an island's start point
// with its leads kept.

#include "editor/PartCanvas.h"

#include "editor/EditorRules.h"
#include "editor/PartEditor.h"
#include "foundation/Dictionary.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "reports/pages/IslandLeadDialog.h"

#include <windows.h>

#include <cmath>
#include <memory>

namespace {

// Numbers of the undo step names, looked up through DictionaryText: the first for a moved start
// point, the second for leads changed in the dialog.
enum : int { MouseStartUndoText = 3650, MouseLeadsUndoText = 3649 };
// A press this near an island's start point (pixels) takes the start point.
constexpr double MouseStartReach = 10;
// The start handle's radius in pixels.
constexpr int MouseHandleRadius = 8;
// In a command mode a release this far (pixels, up or down) from the frame's corner ends the frame.
constexpr int MouseFrameRelease = 8;

// Compares x and y only, each within 1e-9 in world units; z is ignored. A difference of 5e-10
// counts as the same point, 2e-9 does not.
bool MouseSame(const Point3& a, const Point3& b)
{
    return std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9;
}

// Whether any element of the island crosses or touches one of the frame's sides.
bool MouseIslandMeetsFrame(Island& island, const Extent& f)
{
    // The sides run round the frame from its minimum corner, so f has to be normalised first. An
    // island lying wholly inside without touching a side gives false, which is why the caller
    // tests containment separately.
    LineElement sides[4] = {LineElement(f.minX(), f.minY(), f.maxX(), f.minY()),
                            LineElement(f.maxX(), f.minY(), f.maxX(), f.maxY()),
                            LineElement(f.maxX(), f.maxY(), f.minX(), f.maxY()),
                            LineElement(f.minX(), f.maxY(), f.minX(), f.minY())};
    ElementIterator it(MaskContour, &island);
    if (!it.isValid())
        return false;
    do {
        for (LineElement& side : sides) {
            Point3 a, b;
            if (it.element()->intersect(side, &a, &b, 1) > 0)
                return true;
        }
    } while (!it.advance());
    return false;
}

// The island's paths become copies of the model's.
void MouseRestorePaths(Island& island, const Island& model)
{
    // Works on a clone, so the model stays intact and can serve for another restore. The clone's
    // paths are handed to the island by pointer, and its list is then emptied so that they do not
    // go away with the clone.
    std::unique_ptr<Island> copy(model.clone());
    island.paths.deleteAllObjects();
    island.paths.setSize(0);
    for (IslandPath* path : copy->paths)
        island.appendPath(path);
    copy->paths.setSize(0);
    island.invalidate(true);
}

}  // namespace

// Islands that are not selectable are passed over. Only a strictly smaller distance replaces the
// best so far, so on a tie the lower index wins. Without a candidate the result is null, the index
// -1 and the distance HugeCoordinate.
Island* PartCanvas::nearestIsland(const Point3& point, double& distance, int& index)
{
    distance = HugeCoordinate;
    index = -1;
    Island* best = nullptr;
    if (!workingPart)
        return nullptr;
    for (int i = 0; i < workingPart->islandCount(); ++i) {
        Island* island = workingPart->island(i);
        if (!island || !island->isSelectable())
            continue;
        const double d = island->distanceTo(point, nullptr, false);
        if (d < distance) {
            distance = d;
            best = island;
            index = i;
        }
    }
    return best;
}

// Looks only at the island nearest to the pointer; a start point of another island is not
// considered even if it is close. It reads currentPoint and mouseScreen, which must belong to the
// same event, and it overwrites nearestIslandIndex.
int PartCanvas::isNearStartPoint()
{
    double distance = 0;
    Island* island = nearestIsland(currentPoint, distance, nearestIslandIndex);
    if (!island)
        return 0;
    ElementIterator first(751, island);
    if (!first.isValid())
        return 0;
    const IntPoint s = transform.worldToScreen(first.element()->startPoint());
    // The distance is taken in pixels, so the reach is the same at each zoom. An offset of (6,7)
    // is about 9.2 and counts as near; (6,8) is exactly 10 and does not.
    return std::hypot(double(s.x - mouseScreen.x), double(s.y - mouseScreen.y)) < MouseStartReach ? 1 : 0;
}

int PartCanvas::selectionIndexOf(Island* island)
{
    // In a command mode the picked items are searched first and the selection after them. The
    // index does not tell which list it belongs to, so the caller has to know the mode before
    // using it.
    if (!isMouseMode())
        for (int i = 0; i < pickedItems.count(); ++i)
            if (pickedItems.at(i) && pickedItems.at(i)->kind == PickedIsland && pickedItems.at(i)->island() == island)
                return i;
    for (int i = 0; i < selection.count(); ++i)
        if (selection.at(i) && selection.at(i)->island == island)
            return i;
    return -1;
}

int PartCanvas::addIslandToSelection(Island* island)
{
    ElementIterator whole(0, island);
    return addToSelection(whole);
}

int PartCanvas::addToSelection(ElementIterator& it)
{
    // The list entry is a fresh iterator, since the caller's may be a local one as in
    // addIslandToSelection. The filter is set on the copy and leaves the caller's iterator as it
    // was.
    ElementIterator copy(it);
    copy.setFilter(751);
    if (!copy.island)
        return 0;
    // The mouse modes keep bare iterators in selection, the command modes wrap them as picked
    // items. An iterator without an island has already been turned away with 0.
    if (isMouseMode())
        selection.insertAt(new ElementIterator(copy));
    else
        pickedItems.insertAt(new PickedItem(PickedIsland, new ElementIterator(copy)));
    return 1;
}

// Adds the island if it is not selected and removes it otherwise; either way it becomes the
// hovered one.
void PartCanvas::toggleIsland(Island* island)
{
    hover.attach(island);
    const int at = selectionIndexOf(island);
    if (at < 0)
        addIslandToSelection(island);
    else
        selection.removeAt(at, true);
    // The panel opens only on the step from none to one selected island. Adding a second leaves it
    // as it is, and removing the last hides it.
    if (selection.count() == 0)
        hideIslandPanel();
    else if (at < 0 && selection.count() == 1)
        showIslandPanel();
    Extent box;
    island->extents(box, MaskContour);
    invalidateWorldBox(box);
}

void PartCanvas::setCanvasCursor(int cursor)
{
    if (cursor >= 0 && cursor < CanvasCursorCount && cursors[cursor])
        setClassCursor(cursors[cursor], false);
}

// --- the three slots

int PartCanvas::onButtonDown(WindowMessage& m)
{
    if (!takeMousePoint(m))
        return 0;
    // With the mouse captured, moves and the release reach the canvas even when the pointer is
    // outside its window. The mode handlers and onButtonUp give the capture back.
    SetCapture(handle());
    mouseCaptured = true;
    int answer = 1;
    switch (editor->mode) {
    case ModeSelect: answer = selectModeButtonDown(m); break;
    case ModeStartPoint: answer = startModeButtonDown(m); break;
    // In these two modes the press itself does nothing; the work is done in their move and release
    // handlers.
    case ModeSequence:
    case ModeConnector: answer = 1; break;
    case ModeElementEnds: answer = vertexModeButtonDown(m); break;
    case ModeSlice: answer = sliceModeButtonDown(m); break;
    default:
        // The left button gives the running step a point (a quick second click too); another ends the step.
        if (stepIndex >= 0) {
            if (m.isButton(1))
                feedPoint(nullptr, 1);
            else
                finishStep(0);
        }
        // No step or a step done: the capture goes either way, or the pointer would stay held.
        ReleaseCapture();
        mouseCaptured = false;
        break;
    }
    return answer;
}

int PartCanvas::onMouseMove(WindowMessage& m)
{
    // The casts to short keep the sign. With the mouse captured the pointer can be left of or
    // above the window, where x = -5 arrives as 65531 and would otherwise count as far to the
    // right.
    mouseScreen = IntPoint(static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam)));
    currentPoint = transform.screenToWorld(mouseScreen);
    if (!workingPart)
        return 0;
    refreshSelectionSnaps();
    updateSnapMarker(1);
    // Leaving the drawing area ends the capture, and this move is not passed on to the mode, so a
    // frame or handle keeps its last position inside.
    if (mouseCaptured) {
        const IntRect r = drawingRect();
        if (mouseScreen.x < r.left || mouseScreen.x > r.right || mouseScreen.y < r.top || mouseScreen.y > r.bottom) {
            ReleaseCapture();
            mouseCaptured = false;
            return 1;
        }
    }
    switch (editor->mode) {
    case ModeSelect: selectModeMove(m); break;
    case ModeStartPoint: startModeMove(m); break;
    case ModeSequence: sequenceModeMove(m); break;
    case ModeElementEnds: vertexModeMove(m); break;
    case ModeConnector: connectorModeMove(m); break;
    case ModeSlice: sliceModeMove(m); break;
    default:
        if (stepIndex >= 0)
            feedMove(currentPoint);
        break;
    }
    return 1;
}

int PartCanvas::onButtonUp(WindowMessage& m)
{
    if (!workingPart)
        return 0;
    if (isMouseMode()) {
        takeMousePoint(m);
        // Slice mode keeps the capture beyond a single press, so it is not released here.
        if (editor->mode != ModeSlice) {
            ReleaseCapture();
            mouseCaptured = false;
        }
        switch (editor->mode) {
        case ModeSelect: return selectModeButtonUp(m);
        case ModeStartPoint: return startModeButtonUp(m);
        case ModeSequence: return sequenceModeButtonUp(m);
        case ModeElementEnds: return vertexModeButtonUp(m);
        case ModeConnector: return connectorModeButtonUp(m);
        // A quick second press in slice mode is a press like any other.
        case ModeSlice: return m.isDoubleClick() ? sliceModeButtonDown(m) : 1;
        default: return 1;
        }
    }
    const IntPoint released(static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam)));
    // Only the vertical distance counts. With the press at y = 200 a release at 208 does nothing,
    // while one at 209 feeds the release point to the running step as the second corner.
    if (dragging && std::abs(released.y - dragStart.y) > MouseFrameRelease && stepIndex >= 0) {
        const Point3 p = transform.screenToWorld(released);
        feedPoint(&p, 1);
    }
    return 1;
}

// --- mode 0: selecting islands

int PartCanvas::selectModeButtonDown(WindowMessage& m)
{
    // A press on a start point with at most one island selected changes to start-point mode and is
    // handled there. That handler makes the same test and hands the press back when it fails; as
    // the pointer has not moved in between, the two cannot pass it to and fro.
    if (isNearStartPoint() && selection.count() < 2) {
        selection.deleteAllObjects();
        selection.setSize(0);
        editor->setMode(ModeStartPoint, 0);
        return startModeButtonDown(m);
    }
    if (!m.isButton(1)) {
        ReleaseCapture();
        mouseCaptured = false;
        return 0;
    }
    // With an island hovered no frame is begun and the selection is left alone; the release
    // decides what happens to it.
    if (hover.island)
        return 1;
    selection.deleteAllObjects();
    selection.setSize(0);
    dragStart = dragEnd = mouseScreen;
    // dragBox.min is the corner where the press was and max follows the pointer, so the box may be
    // reversed while dragging. The release reads the direction from that.
    dragBox.min = dragBox.max = Point3::fromPoint2(currentPoint);
    // This first drawing gives the first move something to erase, as each move starts by inverting
    // the old frame.
    drawDragFrame(nullptr, nullptr);
    dragging = true;
    return 1;
}

int PartCanvas::selectModeMove(WindowMessage& m)
{
    // The cursor and the hover are looked after only while nothing is selected and no frame is
    // open, so the hovered island of a selection is kept.
    if (selection.count() == 0 && !dragging) {
        if (isNearStartPoint()) {
            setCanvasCursor(CursorStartPoint);
        } else {
            hover.detach();
            setCanvasCursor(CursorSelect);
        }
    }
    if ((m.wParam & MK_LBUTTON) && dragging) {
        // The order is erase, update, draw. The frame is inverted from dragEnd, so the old value
        // must still be there for the first call.
        drawDragFrame(nullptr, nullptr);
        dragEnd = mouseScreen;
        dragBox.max = Point3::fromPoint2(currentPoint);
        drawDragFrame(nullptr, nullptr);
    }
    return 1;
}

int PartCanvas::selectModeButtonUp(WindowMessage& m)
{
    // A click without Shift starts a new selection; with Shift it adds to or removes from the
    // present one. For a frame the press has already emptied the selection.
    if (!(m.wParam & MK_SHIFT) && !dragging) {
        selection.deleteAllObjects();
        selection.setSize(0);
        invalidate();
    }
    if (m.isButton(2)) {
        invalidate();
        return 0;
    }
    if (dragging) {
        drawDragFrame(nullptr, nullptr);
        dragging = false;
        // Dragged from right to left the frame takes what it crosses too.
        const bool crossing = dragBox.max.x < dragBox.min.x;
        // The direction has to be read before this point, because normalising swaps the corners.
        // Pressed at x = 80 and released at x = 30, max.x is less than min.x and the frame is a
        // crossing one; afterwards it runs from 30 to 80 either way.
        Extent frame = dragBox;
        frame.normalise();
        bool taken = false;
        for (Island* island : workingPart->islands) {
            if (!island || !island->isSelectable())
                continue;
            // The box covers all paths of the island, so a frame has to enclose them all to
            // contain it. The crossing test looks at the contour only.
            Extent box;
            island->extents(box, MaskAllPaths);
            if (!box.isValid())
                continue;
            const bool inside = frame.contains(box.min) && frame.contains(box.max);
            if (inside || (crossing && MouseIslandMeetsFrame(*island, frame))) {
                toggleIsland(island);
                taken = true;
            }
        }
        if (taken) {
            invalidate();
            return 1;
        }
    }
    // A frame that took nothing also comes here, so a press and release on one spot acts as a
    // click on the nearest island.
    double distance = 0;
    int index = -1;
    Island* island = nearestIsland(currentPoint, distance, index);
    // The pick radius is converted to world units to match the distance, so the reach on the
    // screen does not depend on the zoom. A click beyond it clears the selection.
    if (!island || distance >= std::fabs(pixelLength(snaps.pickRadius))) {
        selection.deleteAllObjects();
        selection.setSize(0);
        hover.detach();
        invalidate();
    } else {
        toggleIsland(island);
    }
    return 1;
}

// --- mode 1: start points and leads

int PartCanvas::startModeButtonDown(WindowMessage& m)
{
    if (!isNearStartPoint()) {
        selection.deleteAllObjects();
        selection.setSize(0);
        editor->setMode(ModeSelect, 0);
        return selectModeButtonDown(m);
    }
    double distance = 0;
    int index = -1;
    editedIsland = nearestIsland(snappedPoint(), distance, index);
    if (!editedIsland)
        return 0;
    if (m.isButton(1)) {
        // The lead is saved before the leads are removed, because the release applies it again
        // whether or not the start has moved.
        leadTemplate.assign(editedIsland->lead);
        editedIsland->removeLeads();
        hover.attach(editedIsland);
        selection.deleteAllObjects();
        selection.setSize(0);
        addIslandToSelection(editedIsland);
        ElementIterator first(751, editedIsland);
        // Read after the leads are gone, so this is the start of the outline itself and not of a
        // lead-in.
        dragStartPoint = movedStartPoint = first.isValid() ? first.element()->startPoint() : currentPoint;
        drawStartHandle(movedStartPoint);
        return 1;
    }
    // The right button edits the island's lead in its dialog; an accepted lead is one undo step.
    Island* island = editedIsland;
    // Cleared so that the release of this button finds no island being edited and returns at once.
    editedIsland = nullptr;
    IslandLeadDialog dialog(this, island);
    dialog.run(1);
    if (!dialog.accepted)
        return 1;
    // The undo step is taken before the island changes, so it holds the old lead. A cancelled
    // dialog has returned already and leaves no step.
    pushUndo(DictionaryText(MouseLeadsUndoText), 1);
    Lead accepted(dialog.lead());
    island->applyLeads(accepted);
    island->invalidate(true);
    workingPart->invalidate(false, true, false);
    invalidate();
    return 1;
}

int PartCanvas::startModeMove(WindowMessage& m)
{
    if (selection.count() == 0)
        setCanvasCursor(isNearStartPoint() ? CursorStartPoint : CursorSelect);
    if (!(m.wParam & MK_LBUTTON))
        return 1;
    Island* island = hover.island;
    // Without a hovered island the position is set to the huge point, which draws no handle and
    // which the release takes as unchanged for a closed island.
    if (!island) {
        movedStartPoint = HugePoint();
        return 1;
    }
    const Point3 p = snappedPoint();
    Point3 next = movedStartPoint;
    // On a closed island the start slides along the contour: the pointer is projected onto the
    // nearest element, as long as it is within the pick radius. Farther away the last position
    // stays.
    if (island->isClosed()) {
        ElementIterator at(MaskContour, island);
        const double d = island->distanceTo(p, &at, false);
        if (!at.isValid() || d > std::fabs(pixelLength(snaps.pickRadius)))
            return 1;
        next = at.element()->closestPoint(p);
    } else {
        // An open island can start only at one of its two ends, so the only new position taken is
        // its far end. The snapped point has to match it within MouseSame.
        ElementIterator last(MaskContour, island);
        last.last();
        if (!last.isValid() || !MouseSame(last.element()->endPoint(), p))
            return 1;
        next = p;
    }
    // The handle is redrawn only when it really moves: the first call inverts the old one away,
    // the second draws the new one. Updating movedStartPoint before the first would leave the old
    // handle on the screen.
    if (!IsHugePoint(movedStartPoint) && !MouseSame(next, movedStartPoint)) {
        drawStartHandle(movedStartPoint);
        movedStartPoint = next;
        drawStartHandle(movedStartPoint);
    }
    return 1;
}

int PartCanvas::startModeButtonUp(WindowMessage& m)
{
    if (!editedIsland || !m.isButton(1))
        return 0;
    Island* island = editedIsland;
    ElementIterator first(MaskContour, island), last(MaskContour, island);
    last.last();
    const bool closed = island->isClosed(true);
    bool unchanged = false;
    if (closed) {
        unchanged = IsHugePoint(movedStartPoint) || !first.isValid() || MouseSame(movedStartPoint, first.element()->startPoint());
    } else if (first.isValid() && last.isValid()) {
        const Point3 s = first.element()->startPoint(), e = last.element()->endPoint();
        // An open island is turned round only if the release is nearer to its end than to its
        // start. With the start at (0,0), the end at (10,0) and a release at (7,0), 3 is less than
        // 7 and it is reversed; a tie leaves it as it was.
        unchanged = std::hypot(currentPoint.x - e.x, currentPoint.y - e.y) >= std::hypot(currentPoint.x - s.x, currentPoint.y - s.y);
    }
    if (unchanged) {
        // The press took the leads off, so they go back on even when nothing has changed.
        island->applyLeads(leadTemplate);
    } else {
        // One undo step for the start moves until the transient state is reset.
        if (startPoints.empty()) {
            pushUndo(DictionaryText(MouseStartUndoText), 1);
            // One entry for each island, by its index in the part; the huge point means not moved
            // yet. A filled list also shows that the undo step exists, so later moves add no
            // further one.
            startPoints.assign(static_cast<size_t>(workingPart->islandCount()), HugePoint());
            startOriginals.clear();
            startOriginals.resize(startPoints.size());
        }
        // The leads are off before the outline is copied below, so a later restore brings back a
        // bare outline and applyLeads puts on a single set.
        island->removeLeads();
        const int index = workingPart->islands.indexOf(island);
        if (index >= 0 && index < static_cast<int>(startPoints.size())) {
            const auto at = static_cast<size_t>(index);
            // A closed island moved before starts again from the outline the undo step has, without the
            // earlier split. An open one is only ever turned round, which its present form takes as it is.
            if (closed && !IsHugePoint(startPoints[at]) && startOriginals[at])
                MouseRestorePaths(*island, *startOriginals[at]);
            else if (closed && !startOriginals[at])
                startOriginals[at].reset(island->clone());
            startPoints[at] = movedStartPoint;
        }
        if (closed)
            island->moveStartTo(movedStartPoint, nullptr, false, tolerance);
        else
            island->reverse(false);
        island->purgeEmptyPaths(true);
        // Leads come last, because they have to join the outline at its new start.
        island->applyLeads(leadTemplate);
        island->invalidate(true);
        workingPart->invalidate(false, true, false);
    }
    selection.deleteAllObjects();
    selection.setSize(0);
    editedIsland = nullptr;
    invalidate();
    // The canvas stays in start-point mode while the pointer is still on a start point, so the
    // next press can take it straight away; otherwise it goes back to selecting.
    if (!isNearStartPoint()) {
        setCanvasCursor(CursorSelect);
        editor->setMode(ModeSelect, 0);
    }
    return 1;
}

// Like the drag frame, the handle is removed by drawing it a second time at the same point. The
// huge point stands for no position and draws nothing.
void PartCanvas::drawStartHandle(const Point3& at)
{
    DrawContext* dc = drawContext();
    if (!dc || IsHugePoint(at))
        return;
    const IntPoint p = transform.worldToScreen(at);
    dc->begin();
    const int oldRop = dc->setRop2(R2_NOTXORPEN);
    HDC hdc = dc->hdc();
    // Under R2_NOTXORPEN black inverts what is on the screen and white leaves it alone, so only
    // the circle's outline shows and the picture inside stays visible. Stock objects need no
    // deleting, but the old pen and brush must go back into the context.
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    Ellipse(hdc, p.x - MouseHandleRadius, p.y - MouseHandleRadius, p.x + MouseHandleRadius, p.y + MouseHandleRadius);
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    dc->setRop2(oldRop);
    dc->end();
}

// Draws the fixed circles as part of a full paint, between the begin and end of paintPart. Unlike
// the moving handle they are not inverted: the white filling covers the lines beneath, and a
// second drawing does not remove them.
void PartCanvas::drawStartPoints()
{
    DrawContext* dc = drawContext();
    if (!dc || !workingPart)
        return;
    Pen pen(highlightColour);
    dc->pushPen(&pen);
    HDC hdc = dc->hdc();
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    for (Island* island : workingPart->islands) {
        if (!island || !island->isSelectable())
            continue;
        ElementIterator first(751, island);
        // An island without an element that passes the filter has no start point to show.
        if (!first.isValid())
            continue;
        const IntPoint p = transform.worldToScreen(first.element()->startPoint());
        Ellipse(hdc, p.x - MouseHandleRadius, p.y - MouseHandleRadius, p.x + MouseHandleRadius,
                p.y + MouseHandleRadius);
    }
    SelectObject(hdc, oldBrush);
    dc->popPen();
}
