// Dragging the picks: the picks themselves follow the pointer (or turn about the align2 base) while their
// outline is drawn in XOR over the picture the drag found, which stays painted from a copy of the part.
// The end of a drag moves them the rest of the way, or back where they were.

#include "editor/PartCanvas.h"

#include "database/Units.h"
#include "editor/CommandBar.h"
#include "editor/EditSteps.h"
#include "editor/EditorRules.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"

#include <windows.h>

namespace {

// Runs a drag of the picks from start to finish. beginDrag copies the part into previewPart, which
// from then on also marks a drag as running, and drawDragPreview moves copies of the picks and
// redraws their outline. endDragMove finishes or cancels the drag and abandonDrag breaks it off;
// both use the distance from lastPreviewPoint to move the picks themselves. Whoever ends a drag
// must draw the shown outline away before clearing rubberPolylines, or it stays on the screen.
void MovePicks(PartCanvas& c, const Point3& offset)
{
    if (offset.x == 0 && offset.y == 0)
        return;
    for (PickedItem* item : c.pickedItems)
        if (item)
            item->move(offset, c.currentLayer);
}

// The checker's markers rebuilt where the drag found the picks and where they are now.
void TellCheckerOfPicks(PartCanvas& c)
{
    if (!c.checker)
        return;
    if (c.dragFoundBox.isValid())
        c.checker->collectIslands(c.dragFoundBox);
    for (PickedItem* item : c.pickedItems)
        if (Island* island = item ? item->island() : nullptr)
            c.tellChecker(island);
}

}  // namespace

int PartCanvas::beginDrag()
{
    if (!firstPickIsGeometry() || !workingPart)
        return 0;
    abandonDrag();
    // Set after abandonDrag, which still needs the kind of the drag it breaks off.
    dragKind = currentStepKind();
    previewPart = workingPart->clone(0);
    previewIslands.deleteAllObjects();
    previewIslands.setSize(0);
    dragPickCopies.deleteAllObjects();
    dragPickCopies.setSize(0);
    dragVertices.clear();
    // The first pick decides for the whole drag: element copies gather in one loose island, or
    // picked islands are cloned one by one.
    const bool elements = pickedItems.at(0)->kind == PickedElement;
    Island* loose = elements ? newIsland(nullptr) : nullptr;
    const double tol = CurrentUnits().tolerance();
    for (PickedItem* item : pickedItems) {
        if (!item || item->isEmpty())
            continue;
        dragPickCopies.insertAt(item->clone(currentLayer));
        if (PathElement* e = item->kind == PickedElement ? item->element() : nullptr) {
            addElement(loose, e->clone());
            const Point3 s = e->startPoint();
            // Chained elements share a vertex and a huge point marks a break. Lines (0,0)-(10,0)
            // and (10,0)-(10,5) give three vertices; a further line from (20,0) adds the mark and
            // then its two ends.
            if (dragVertices.empty() || dragVertices.back().distanceTo(s) > tol) {
                if (!dragVertices.empty())
                    dragVertices.push_back(HugePoint());
                dragVertices.push_back(s);
            }
            dragVertices.push_back(e->endPoint());
        } else if (item->kind == PickedIsland && !elements) {
            previewIslands.insertAt(item->island()->clone());
        }
    }
    if (loose)
        previewIslands.insertAt(loose);
    rubberPolylines[0].reset();
    rubberPolylines[1].reset();
    // Taken before the picks move, so the checker can later be sent to the place they left.
    dragFoundBox = pickedItemsBox();
    SetCursor(LoadCursor(nullptr, IDC_SIZEALL));
    return 1;
}

// What value means depends on the kind of drag: a turn in its x for DoAlign2, an offset otherwise,
// and nothing for a stretch. The copies keep their new place, so value must be the step since the
// last call, not the total.
int PartCanvas::drawDragPreview(const Point3& value)
{
    if (!previewPart)
        return 0;
    IntPolylineList fresh;
    if (dragKind == StepKind::DoStretch) {
        if (pickedPoints.size() >= 2) {
            const Point3 b = pickedPoints[0];
            // The factors are applied to the vertices stored at the start, so nothing builds up
            // between calls. With base (0,0) and factors 2 and 1, (3,4) goes to (6,4).
            const Point3 f = StretchFactors(b, pickedPoints[1], snappedPoint(), CurrentUnits().tolerance());
            fresh.startPolyline();
            for (const Point3& v : dragVertices) {
                if (IsHugePoint(v)) {
                    fresh.startPolyline();
                    continue;
                }
                fresh.lastPolyline()->addPoint(
                    transform.worldToScreen(b.x + (v.x - b.x) * f.x, b.y + (v.y - b.y) * f.y));
            }
        }
    } else {
        for (PickedItem* item : dragPickCopies) {
            if (!item)
                continue;
            if (dragKind == StepKind::DoAlign2) {
                if (value.x != 0)
                    item->rotate(rotationCentre, value.x, currentLayer);
            } else if (value.x != 0 || value.y != 0) {
                item->move(value, currentLayer);
            }
        }
        const Extent* clip = visibleBox.isValid() && !visibleBox.isEmpty() ? &visibleBox : nullptr;
        for (PickedItem* item : dragPickCopies)
            if (item)
                item->appendOutline(transform, fresh, clip, currentLayer);
    }
    // The outline shown goes, the new one shows; the shown one is kept to be drawn away next time.
    drawDragOutline(rubberPolylines[0]);
    // From here the fresh outline is on the screen. Slot 0 must hold exactly that one, and slot 1
    // gets the one before it, copied before slot 0 is cleared.
    drawDragOutline(fresh);
    rubberPolylines[1].reset();
    rubberPolylines[1].appendAll(rubberPolylines[0]);
    rubberPolylines[0].reset();
    rubberPolylines[0].appendAll(fresh);
    return 1;
}

// Drawing the same outline a second time takes it off again, so the polylines passed must be
// exactly those shown.
void PartCanvas::drawDragOutline(const IntPolylineList& outline)
{
    DrawContext* dc = handle() ? drawContext() : nullptr;
    if (!dc || outline.count() == 0)
        return;
    // Not-XOR with the background shows pen ^ ~background: this pen shows the highlight there.
    Pen pen(Colour::fromValue(~(highlightColour.value ^ backgroundColour.value)));
    dc->begin();
    dc->pushPen(&pen);
    // The mode yields ~(pen ^ screen). For a highlight byte 0x0F on background 0xF0 the pen is
    // 0x00: the first pass gives 0x0F, the second 0xF0 again.
    const int oldRop = dc->setRop2(R2_NOTXORPEN);
    for (int i = 0; i < outline.count(); ++i)
        if (IntPointArray* polyline = outline.polyline(i); polyline && polyline->count() > 1)
            dc->polyline(*polyline);
    dc->setRop2(oldRop);
    dc->popPen();
    dc->end();
}

// The picks stand at lastPreviewPoint, so only the rest of the way is moved. With base (0,0), last
// point (7,3) and target (10,5) they move by (3,2), or by (-7,-3) on cancel.
int PartCanvas::endDragMove(int cancel, int advance)
{
    if (dragging) {
        drawDragFrame(nullptr, nullptr);
        dragging = false;
    }
    drawDragOutline(rubberPolylines[0]);
    rubberPolylines[0].reset();
    rubberPolylines[1].reset();
    dragPickCopies.deleteAllObjects();
    dragPickCopies.setSize(0);
    previewIslands.deleteAllObjects();
    previewIslands.setSize(0);
    dragVertices.clear();
    if (previewPart) {
        delete previewPart;
        previewPart = nullptr;
        if (cancel) {
            MovePicks(*this, Point3(dragBase.x - lastPreviewPoint.x, dragBase.y - lastPreviewPoint.y));
            movedStartPoint = dragBase;
        } else {
            const Point3 target = snappedPoint();
            MovePicks(*this, Point3(target.x - lastPreviewPoint.x, target.y - lastPreviewPoint.y));
            TellCheckerOfPicks(*this);
            movedStartPoint = target;
        }
        lastPreviewPoint = movedStartPoint;
    }
    if (mouseCaptured) {
        ReleaseCapture();
        mouseCaptured = false;
    }
    if (!advance)
        return 0;
    if (EditorSettings::noOffsets()) {
        refresh(1, 1);
        nextStep(0);
        if (commandBar)
            commandBar->setPrompt(nullptr, "");
    } else {
        startCommand("moveselrel");
    }
    return 0;
}

int PartCanvas::endDragMoveAt(const Point3& point, int advance)
{
    // The typed point is the place, whatever snap point lies near the pointer.
    const int snap = snaps.currentSnapIndex;
    // endDragMove takes its target from snappedPoint, so the current snap is switched off for the
    // call and put back afterwards.
    snaps.currentSnapIndex = -1;
    currentPoint = point;
    endDragMove(0, advance);
    snaps.currentSnapIndex = snap;
    return 0;
}

// Does nothing unless a drag is running, so beginDrag can call it every time.
void PartCanvas::abandonDrag(int putBack)
{
    if (!previewPart)
        return;
    drawDragOutline(rubberPolylines[0]);
    rubberPolylines[0].reset();
    rubberPolylines[1].reset();
    // The stretch preview moves nothing; the others moved or turned the picks themselves.
    if (putBack && dragKind == StepKind::DoAlign2 && alignTurn != 0) {
        // Turns the picks back by the whole angle so far, 30 by -30, and then clears it so that
        // the turn cannot be undone twice.
        for (PickedItem* item : pickedItems)
            if (item)
                item->rotate(rotationCentre, -alignTurn, currentLayer);
        alignTurn = 0;
    } else if (putBack && dragKind == StepKind::DragTo) {
        MovePicks(*this, Point3(dragBase.x - lastPreviewPoint.x, dragBase.y - lastPreviewPoint.y));
        lastPreviewPoint = dragBase;
    }
    delete previewPart;
    previewPart = nullptr;
    dragPickCopies.deleteAllObjects();
    dragPickCopies.setSize(0);
    previewIslands.deleteAllObjects();
    previewIslands.setSize(0);
    dragVertices.clear();
}
