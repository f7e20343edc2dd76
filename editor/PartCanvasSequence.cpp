// Two of the canvas's mouse modes: the cutting sequence (mode 2), in which islands are clicked in the
// order they are to be cut and numbered labels show the order, and the element ends (mode 3), in which the
// right button drags an element's end together with the neighbour that shares it and the left button
// closes the gap nearest the pointer. Every change is preceded by an undo step.

#include "editor/PartCanvas.h"

#include "editor/EditorRules.h"
#include "editor/PartEditor.h"
#include "foundation/Dictionary.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"
#include "geometry/PathElement.h"

#include <windows.h>

#include <cmath>

namespace {

// Numbers under which DictionaryText finds the names of the undo steps.
enum : int { SequenceUndoText = 1314, VertexUndoText = 2113 };
// Label position, label test and applySequence share this mask, so they agree on which element an
// island starts with.
constexpr uint32_t SequenceLabelMask = 2220;
constexpr uint32_t VertexEndMask = 172;

// Gives the start point of the first element the mask passes. Without such an element it returns
// false and leaves the point as it was.
bool SequenceFirstStart(Island* island, Point3& at)
{
    ElementIterator it(SequenceLabelMask, island);
    if (!it.isValid())
        return false;
    at = it.element()->startPoint();
    return true;
}

}  // namespace

// --- mode 2, the cutting sequence

Island* PartCanvas::sequenceIslandNear(const Point3& point, int& index)
{
    // The index and the returned island always agree: -1 goes with null. Callers can therefore use
    // the index as soon as the island is not null.
    index = -1;
    if (!workingPart || !checker)
        return nullptr;
    ElementIterator position;
    const double d = checker->smallestDistance(point, position, index);
    // An island beyond the pick radius counts as none, and the index that smallestDistance filled
    // in is reset.
    if (index < 0 || d > pixelLength(snaps.pickRadius)) {
        index = -1;
        return nullptr;
    }
    return workingPart->island(index);
}

// Paints a numbered box centred on the island's start point directly on the canvas. The number is
// the island's place in the part's list, counted from 1, so it changes as soon as the list is
// reordered.
void PartCanvas::drawSequenceLabel(Island* island, uint32_t colour)
{
    DrawContext* dc = drawContext();
    Point3 at;
    if (!dc || !island || !workingPart || !SequenceFirstStart(island, at))
        return;
    const IntPoint p = transform.worldToScreen(at);
    dc->begin();
    HDC hdc = dc->hdc();
    SIZE size{};
    // The size is measured on a fixed text, not on the number itself. All labels are equally
    // large, and one redrawn in another colour covers the earlier one completely.
    GetTextExtentPoint32A(hdc, "9999", 4, &size);
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF oldText = SetTextColor(hdc, RGB(0, 0, 0));
    // The second half is computed as the remainder so that odd sizes lose nothing: a width of 25
    // gives 12 to the left and 13 to the right.
    RECT box{p.x - size.cx / 2, p.y - size.cy / 2, p.x + size.cx - size.cx / 2, p.y + size.cy - size.cy / 2};
    Rectangle(hdc, box.left, box.top, box.right, box.bottom);
    char text[32];
    wsprintfA(text, " %3i ", workingPart->islands.indexOf(island) + 1);
    DrawTextA(hdc, text, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetTextColor(hdc, oldText);
    SetBkMode(hdc, oldMode);
    // The old pen and brush go back first, since a brush must not be deleted while it is selected
    // in a device context.
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(brush);
    dc->end();
}

void PartCanvas::drawSequenceLabels()
{
    if (!workingPart)
        return;
    // Every island placed: the next click starts a new round.
    if (selection.count() >= workingPart->islandCount()) {
        selection.deleteAllObjects();
        selection.setSize(0);
    }
    for (Island* island : workingPart->islands) {
        ElementIterator it(SequenceLabelMask, island);
        // White marks an island already placed in this round, green one still to be clicked.
        if (island && it.isValid())
            drawSequenceLabel(island, selectionIndexOf(island) >= 0 ? RGB(255, 255, 255) : RGB(0, 255, 0));
    }
}

// Follows the pointer by repainting just two labels: the one left goes back to white or green, the
// one entered turns red. Nothing is drawn while the pointer stays with the same island.
int PartCanvas::sequenceModeMove(WindowMessage&)
{
    int index = -1;
    Island* island = sequenceIslandNear(currentPoint, index);
    if (island == hover.island)
        return 1;
    // The list is checked because hover may still hold an island that is no longer in the part.
    if (hover.island && workingPart->islands.indexOf(hover.island) >= 0)
        drawSequenceLabel(hover.island, selectionIndexOf(hover.island) >= 0 ? RGB(255, 255, 255) : RGB(0, 255, 0));
    if (island) {
        drawSequenceLabel(island, RGB(255, 0, 0));
        hover.attach(island);
    } else {
        hover.detach();
    }
    return 1;
}

// Keeps the rule that the first selection.count() islands of the part are the placed ones, in
// order. The left button adds the clicked island to that run; the right button makes the run end
// at the clicked island, and with Shift orders the others as well.
int PartCanvas::sequenceModeButtonUp(WindowMessage& m)
{
    int index = -1;
    Island* island = sequenceIslandNear(currentPoint, index);
    if (!island)
        return 0;
    int answer = 0;
    if (m.isButton(1)) {
        pushUndo(DictionaryText(SequenceUndoText), 1);
        const int placed = selection.count();
        // An index inside the placed run means the island already has its number, so nothing moves
        // and the answer is 1.
        if (index < placed) {
            answer = 1;
        } else {
            // The island is taken out without being deleted, as it goes straight back in. With
            // five islands and two placed, a click on index 4 moves it to index 2 and it is
            // labelled 3. Its old index is never below placed, so the removal does not shift the
            // run.
            workingPart->islands.removeAt(index, false);
            workingPart->islands.insertAt(island, placed);
            selection.insertAt(new ElementIterator(MaskContour, island));
        }
    } else if (m.isButton(2)) {
        pushUndo(DictionaryText(SequenceUndoText), 0);
        selection.deleteAllObjects();
        selection.setSize(0);
        // The clicked island is included. Any earlier run is replaced, so a click on a lower
        // number shortens it.
        for (int i = 0; i <= index; ++i)
            if (Island* each = workingPart->island(i))
                selection.insertAt(new ElementIterator(MaskContour, each));
        if (m.wParam & MK_SHIFT)
            applySequence();
    }
    workingPart->invalidate(false, false, false);
    invalidate();
    update();
    return answer;
}

// Fixes the placed islands at the front and lets orderIslands arrange the rest. The placed ones
// are taken out of the part meanwhile, so that they do not take part in that ordering.
void PartCanvas::applySequence()
{
    if (!workingPart || selection.isEmpty())
        return;
    DynPtrArray<Island> placed(false);
    for (ElementIterator* it : selection) {
        Island* island = it ? it->island : nullptr;
        const int at = island ? workingPart->islands.indexOf(island) : -1;
        if (at >= 0)
            placed.insertAt(workingPart->islands.removeAt(at, false));
    }
    // The rest follow in the order that starts where the last placed island ends.
    Point3 from;
    bool known = false;
    if (Island* last = placed.at(placed.count() - 1)) {
        ElementIterator it(SequenceLabelMask, last);
        // The iterator is moved to the last element, whose end point is where the placed run
        // leaves off.
        it.last();
        if (it.isValid()) {
            from = it.element()->endPoint();
            known = true;
        }
    }
    // A null pointer is passed when the last placed island gave no end point to start from.
    workingPart->orderIslands(known ? &from : nullptr);
    // Inserting at the front from last to first restores the order: for A, B, C the calls insert
    // C, then B, then A.
    for (int i = placed.count() - 1; i >= 0; --i)
        workingPart->islands.insertAt(placed.at(i), 0);
    selection.deleteAllObjects();
    selection.setSize(0);
    workingPart->invalidate(false, false, false);
}

// Forgets the placed islands and the nearest one, but leaves the part's order as it stands.
void PartCanvas::resetSequenceMode(int show)
{
    selection.deleteAllObjects();
    selection.setSize(0);
    nearestIslandIndex = 0;
    if (show)
        setCanvasCursor(CursorSequence);
}

// --- mode 3, element ends

double PartCanvas::nearestElementEnd(const Point3& point, ElementIterator& at, bool& atStart)
{
    // Returned unchanged when no end is found, so the distance is then very large and the iterator
    // stays detached.
    double best = HugeCoordinate;
    at.detach();
    atStart = false;
    if (!workingPart)
        return best;
    for (Island* island : workingPart->islands) {
        ElementIterator it(VertexEndMask, island);
        if (!island || !it.isValid())
            continue;
        do {
            PathElement* e = it.element();
            const double s = point.distanceTo(e->startPoint()), t = point.distanceTo(e->endPoint());
            // The start wins a tie with its own element's end.
            if (s < best - tolerance || (s < best && !at.isValid())) {
                best = s;
                at = it;
                atStart = true;
            }
            // A later end must be nearer by more than the tolerance. Where two elements join,
            // rounding therefore does not make the choice jump: with a tolerance of 0.01, an end
            // at 5.000 keeps its place against a following start at 4.995.
            if (t < best - tolerance) {
                best = t;
                at = it;
                atStart = false;
            }
        } while (!it.advance());
    }
    return best;
}

// Draws in XOR mode, so a second call with the same iterator and end removes the handle. Callers
// must therefore draw once before changing these fields and once after.
void PartCanvas::drawVertexHandle()
{
    DrawContext* dc = drawContext();
    if (!dc || !vertexIterator.isValid())
        return;
    // During a drag the clone carries the moving end; the part's own element still has the old
    // one.
    PathElement* e = vertexDragElement ? vertexDragElement : vertexIterator.element();
    const IntPoint p = transform.worldToScreen(vertexAtStart ? e->startPoint() : e->endPoint());
    dc->begin();
    HDC hdc = dc->hdc();
    const int oldRop = SetROP2(hdc, R2_XORPEN);
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    Rectangle(hdc, p.x - 3, p.y - 3, p.x + 3, p.y + 3);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
    SetROP2(hdc, oldRop);
    dc->end();
}

// Draws the clones and the handle in XOR mode. As with the handle, a second call with unchanged
// ends takes the clones off the screen.
void PartCanvas::drawVertexDrag()
{
    DrawContext* dc = drawContext();
    if (!dc || !vertexDragElement)
        return;
    dc->begin();
    Pen pen(Colour(255, 0, 0));
    dc->pushPen(&pen);
    const int oldRop = dc->setRop2(R2_XORPEN);
    vertexDragElement->draw(transform, nullptr, nullptr);
    if (vertexDragNeighbour)
        vertexDragNeighbour->draw(transform, nullptr, nullptr);
    dc->setRop2(oldRop);
    dc->popPen();
    dc->end();
    drawVertexHandle();
}

// Works while the right button is held. Without a clone it moves the handle to the nearest element
// end; with one it drags that end and the neighbour's. vertexModeButtonDown starts a drag just
// from an end chosen here.
int PartCanvas::vertexModeMove(WindowMessage& m)
{
    if (!(m.wParam & MK_RBUTTON) || !workingPart)
        return 0;
    if (!vertexDragElement) {
        ElementIterator at;
        bool atStart = false;
        nearestElementEnd(currentPoint, at, atStart);
        const bool same = at.isValid() && vertexIterator.isValid() && at.element() == vertexIterator.element() &&
                          atStart == vertexAtStart;
        if (!same) {
            // This call still uses the old iterator and removes the old handle, so it has to come
            // before the assignments.
            drawVertexHandle();
            vertexIterator = at;
            vertexAtStart = atStart;
            drawVertexHandle();
        }
        return 1;
    }
    // The clones are drawn over at their old place before their ends change; afterwards the old
    // lines could no longer be removed.
    drawVertexDrag();
    if (vertexAtStart) {
        vertexDragElement->setStartPoint(currentPoint);
        if (vertexDragNeighbour)
            vertexDragNeighbour->setEndPoint(currentPoint);
    } else {
        vertexDragElement->setEndPoint(currentPoint);
        if (vertexDragNeighbour)
            vertexDragNeighbour->setStartPoint(currentPoint);
    }
    drawVertexDrag();
    return 1;
}

// Starts a drag on clones of the element and of the neighbour that shares the end. The part itself
// stays unchanged until the release, so the undo step pushed there still holds the old geometry.
int PartCanvas::vertexModeButtonDown(WindowMessage& m)
{
    if (!m.isButton(2) || !vertexIterator.isValid() || !workingPart)
        return 1;
    PathElement* e = vertexIterator.element();
    delete vertexDragElement;
    delete vertexDragNeighbour;
    vertexDragNeighbour = nullptr;
    vertexDragElement = e->clone();
    vertexNeighbour = vertexIterator;
    // A start point is shared with the element before, an end point with the one after.
    if (vertexAtStart)
        vertexNeighbour.retreat();
    else
        vertexNeighbour.advance();
    PathElement* n = vertexNeighbour.isValid() ? vertexNeighbour.element() : nullptr;
    const Point3 end = vertexAtStart ? e->startPoint() : e->endPoint();
    // The neighbour comes along if it is another element and its facing end lies within the
    // tolerance. A contour of one element leads back to itself and is ruled out by n != e.
    // Otherwise the end is dragged alone.
    if (n && n != e && (vertexAtStart ? n->endPoint() : n->startPoint()).distanceTo(end) <= tolerance)
        vertexDragNeighbour = n->clone();
    else
        vertexNeighbour.detach();
    drawVertexDrag();
    return 1;
}

int PartCanvas::vertexModeButtonUp(WindowMessage& m)
{
    if (!workingPart)
        return 0;
    // Every release is a step of its own, even one that changes nothing.
    pushUndo(DictionaryText(VertexUndoText), 1);
    if (m.isButton(1)) {
        // The chosen end is given up before closeGapAt may change the elements it refers to.
        vertexIterator.detach();
        const int closed = checker ? checker->closeGapAt(currentPoint) : 0;
        if (closed) {
            refreshMode();
            invalidate();
        }
        return closed;
    }
    if (m.isButton(2) && vertexDragElement && vertexIterator.isValid()) {
        // Takes the clones off the screen while their ends are still those last drawn.
        drawVertexDrag();
        PathElement* e = vertexIterator.element();
        // Just the dragged end is copied from the clone, not the whole element.
        if (vertexAtStart)
            e->setStartPoint(vertexDragElement->startPoint());
        else
            e->setEndPoint(vertexDragElement->endPoint());
        if (vertexDragNeighbour && vertexNeighbour.isValid()) {
            PathElement* n = vertexNeighbour.element();
            if (vertexAtStart)
                n->setEndPoint(vertexDragNeighbour->endPoint());
            else
                n->setStartPoint(vertexDragNeighbour->startPoint());
        }
        if (vertexIterator.island)
            vertexIterator.island->invalidate(true);
        workingPart->invalidate(false, false, false);
        // Deletes the clones, so it must follow the copying of their ends. The argument 0 leaves
        // the cursor alone.
        resetVertexMode(0);
        refreshMode();
        invalidate();
    }
    return 1;
}

// Ends any drag without applying it. The pointers must become null, because vertexModeMove and
// vertexModeButtonUp take a non-null clone as a running drag.
void PartCanvas::resetVertexMode(int show)
{
    delete vertexDragElement;
    vertexDragElement = nullptr;
    delete vertexDragNeighbour;
    vertexDragNeighbour = nullptr;
    vertexIterator.detach();
    vertexNeighbour.detach();
    if (show)
        setCanvasCursor(CursorVertex);
}
