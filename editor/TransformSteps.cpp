// The action steps of the transforming commands: erase, copy, reference marks, rotate, the two aligns,
// mirror, stretch and scale, and the rectangular and polar arrays. Each pushes its undo step before it
// changes the part and then advances the command.

#include "editor/EditSteps.h"

#include "controls/StatusBar.h"
#include "database/Units.h"
#include "editor/PartCanvas.h"
#include "editor/PartEditor.h"
#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "geometry/ArcFitter.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"

#include <windows.h>

#include <algorithm>
#include <cmath>

namespace {

enum : int {
    TransformCopyUndoText = 1168,
    TransformRefsUndoText = 2129,
    TransformRotateUndoText = 2135,
    TransformAlignUndoText = 2136,
    TransformMirrorUndoText = 1799,
    TransformStretchUndoText = 10853,
    TransformArrayUndoText = 2144,
    TransformArrayTooLargeText = 4601
};

double TransformDirection(const Point3& from, const Point3& to)
{
    return VectorAngle(to.y - from.y, to.x - from.x, true, 0.01);
}

// The signed smaller turn from direction a1 to a2.
double TransformTurn(double a1, double a2)
{
    // From 350 to 10 the difference normalises to 20 and stays; from 10 to 350 it is 340 and
    // becomes -20. A half turn stays +180.
    const double ccw = NormaliseAngle(a2 - a1);
    return ccw > 180 ? ccw - 360 : ccw;
}

void RotatePicks(PartCanvas& c, const Point3& centre, double angle)
{
    for (PickedItem* item : c.pickedItems)
        if (item)
            item->rotate(centre, angle, c.currentLayer);
}

// Elements the picks hold: an island counts its contour elements.
double PickedElementCount(PartCanvas& c)
{
    // Counted in a double, as ArrayTooLarge multiplies it by the number of copies and the product
    // must not overflow an integer.
    double n = 0;
    for (PickedItem* item : c.pickedItems) {
        if (!item || item->isEmpty())
            continue;
        if (item->kind == PickedIsland) {
            ElementIterator it(MaskContour, item->island());
            n += it.count();
        } else {
            n += 1;
        }
    }
    return n;
}

// An array that grew past the box shown is shown whole, with a little room about it.
void ShowArray(PartCanvas& c)
{
    c.refresh(1, 1);
    Extent box;
    c.workingPart->extents(box, static_cast<uint32_t>(c.islandMask()));
    if (!box.isValid() || (c.shownBox.contains(box.min) && c.shownBox.contains(box.max)))
        return;
    // The room is 5% of the longer side: a box of 200 by 100 gets 10 on every side.
    const double room = 0.05 * std::max(box.width(), box.height());
    c.showBox(Extent::fromBounds(box.minX() - room, box.minY() - room, box.maxX() + room, box.maxY() + room));
}

// The arrays end their command whatever they did.
int EndArray(PartCanvas& c)
{
    // Jumping to the last step makes the following nextStep leave it, so no step in between is
    // run.
    c.stepIndex = c.currentCommand.stepCount() - 1;
    c.nextStep(0);
    return 1;
}

// Called before the array pushes its undo step or fills the clipboard, so a refusal leaves the
// part as it was and nothing to undo.
int RefuseLargeArray(PartCanvas& c)
{
    if (c.editor && c.editor->statusBar)
        c.editor->statusBar->setPaneText(DictionaryText(TransformArrayTooLargeText), 0);
    MessageBeep(MB_ICONHAND);
    c.clearPickedItems(1);
    return EndArray(c);
}

// A circle or arc under unequal scales: lines within the tolerance, each scaled, then fitted again to as
// few lines and arcs as keep the shape.
void ScaleCurveAsLines(PartCanvas& c, PickedItem& item, const ElementTransform& scale, double tolerance)
{
    ElementIterator start(*item.iterator());
    start.anchor = nullptr;
    ElementIterator after(start);
    item.segmentArc(tolerance, &after, c.currentLayer);
    ElementIterator walk(start.mask, start.island);
    walk.pathIndex = start.pathIndex;
    walk.elementIndex = start.elementIndex;
    ElementIterator last(walk);
    // The walk normally stops at the iterator segmentArc left behind the new lines. The guard ends
    // it after one more round than there are elements, should that position never be met.
    int guard = walk.count() + 1;
    while (guard-- > 0 && walk.isValid() && !walk.equals(after)) {
        walk.replaceCurrent(walk.element()->transformedCopy(scale), true);
        // Remembered before advancing, so that last rests on the final scaled line; the fitter's
        // run then ends there and leaves the neighbouring elements out.
        last = walk;
        if (walk.advance())
            break;
    }
    Island* island = start.island;
    IslandFitter fitter(island, island->kind == IslandOuter, 0.1, 0.1, 0.1, 0.001, 15);
    fitter.runStart = start;
    fitter.runEnd = last;
    fitter.fitRun(true, true);
    island->purgeEmptyPaths(true);
    item.release();
}

}  // namespace

// The factors that take the reference point r to p with b fixed. With b (0,0), r (10,5) and p
// (20,5) they are 2 and 1. An offset of r below the tolerance gives no ratio on that axis, which
// keeps a near-zero divisor out.
Point3 StretchFactors(const Point3& b, const Point3& r, const Point3& p, double tolerance)
{
    const double sx = std::fabs(r.x - b.x) >= tolerance ? (p.x - b.x) / (r.x - b.x) : 1;
    const double sy = std::fabs(r.y - b.y) >= tolerance ? (p.y - b.y) / (r.y - b.y) : (r.y - b.y < 0 ? -1 : 1);
    return Point3(sx, sy);
}

// The copies exclude the original, so callers pass one less than the array's size. A product of
// exactly MaxArrayElements is still accepted.
bool ArrayTooLarge(double copies, double pickedElements)
{
    return copies * pickedElements > MaxArrayElements;
}

int StartDoErase(PartCanvas& c, String&)
{
    c.erasePicked();
    c.nextStep(0);
    return 1;
}

int StartDuplicateSelection(PartCanvas& c, String&)
{
    if (c.pickedItems.count() > 0 && c.workingPart) {
        c.pushUndo(DictionaryText(TransformCopyUndoText), 1);
        c.copyToClipboard(0);
        // The clipboard's own islands go into the part, not copies of them. That is why the list
        // must be cut to nothing afterwards, before anything else uses or empties it.
        for (Island* island : c.clipboard) {
            if (!island)
                continue;
            island->setLayer(c.currentLayer);
            c.workingPart->appendIsland(island);
            c.tellChecker(island);
        }
        // The islands now belong to the part.
        c.clipboard.setSize(0);
        c.workingPart->invalidate(false, true, false);
        c.invalidate();
    }
    c.nextStep(0);
    return 1;
}

// Stays on this step to wait for the offset, which starts at 0,0. The relative mode pushed here is
// popped by StartDoRefs, so the two steps have to run as a pair.
int StartRefPoint(PartCanvas& c, String& prompt)
{
    c.dragStartPoint = c.movedStartPoint;
    prompt = FormatPoint(Point3(0, 0));
    c.pushRelativeMode(true);
    c.invalidate();
    return 1;
}

int StartDoRefs(PartCanvas& c, String&)
{
    if (!c.pickedPoints.empty()) {
        c.pushUndo(DictionaryText(TransformRefsUndoText), 1);
        // The offset typed from the first point: the last point the steps took.
        c.placeMark(c.pickedPoints.back());
        c.refresh(1, 1);
    }
    // Clearing the points and popping the relative mode happen even when no point was taken;
    // otherwise the mode pushed by StartRefPoint would outlive the command.
    c.pickedPoints.clear();
    c.popRelativeMode();
    c.nextStep(0);
    return 1;
}

int StartDoRotate(PartCanvas& c, String&)
{
    // The first point is the centre and the command's first value the angle. Without picks or a
    // point there is no undo step, yet the picks are still cleared and the command moves on.
    if (c.pickedItems.count() > 0 && !c.pickedPoints.empty()) {
        c.pushUndo(DictionaryText(TransformRotateUndoText), 1);
        c.completeSpans(1);
        RotatePicks(c, c.pickedPoints.front(), c.currentCommand.defaultValue(0));
    }
    c.clearPickedItems(0);
    c.refresh(1, 1);
    c.nextStep(0);
    return 1;
}

int StartDoAlign(PartCanvas& c, String&)
{
    if (c.pickedPoints.size() == 4 && c.pickedItems.count() > 0) {
        // The points come in pairs, source then target. With s1 (0,0), t1 (5,5), s2 (10,0) and t2
        // (5,15) the directions are 0 and 90, so the picks move by (5,5) and turn by 90 about t1.
        const Point3 s1 = c.pickedPoints[0], t1 = c.pickedPoints[1], s2 = c.pickedPoints[2], t2 = c.pickedPoints[3];
        const double tol = CurrentUnits().tolerance();
        // Two points closer than the tolerance have no usable direction, so the rotation below
        // counts theirs as 0.
        const bool aShort = std::hypot(s2.x - s1.x, s2.y - s1.y) < tol;
        const bool bShort = std::hypot(t2.x - t1.x, t2.y - t1.y) < tol;
        const double rotation =
            NormaliseAngle((bShort ? 0 : TransformDirection(t1, t2)) - (aShort ? 0 : TransformDirection(s1, s2)));
        c.pushUndo(DictionaryText(TransformAlignUndoText), 1);
        c.completeSpans(1);
        if (!aShort)
            for (PickedItem* item : c.pickedItems)
                if (item)
                    item->move(Point3(t1.x - s1.x, t1.y - s1.y), c.currentLayer);
        // The turn follows the move because s1 then lies on t1, the centre, and stays there.
        // Turning about t1 first would carry s1 away and the move would miss.
        RotatePicks(c, t1, rotation);
        c.clearPickedItems(0);
        c.refresh(1, 1);
    }
    c.nextStep(0);
    return 1;
}

int StartAlignBase(PartCanvas& c, String& prompt)
{
    c.rotationCentre = c.movedStartPoint;
    prompt = FormatPoint(c.rotationCentre);
    c.nextStep(0);
    return 1;
}

// Works in one of three ways: a start point begins a drag that waits for a click, a typed
// rotationAngle is applied at once and advances, and with neither the step shows a length of 0 and
// waits.
int StartDoAlign2(PartCanvas& c, String& prompt)
{
    if (!c.firstPickIsGeometry())
        return 1;
    c.completeSpans(1);
    c.alignTurn = 0;
    if (!IsHugePoint(c.movedStartPoint)) {
        c.pushUndo(DictionaryText(TransformRotateUndoText), 1);
        c.beginDrag();
        prompt = FormatPoint(c.movedStartPoint);
        // The drag opens already turned: the start point's direction from the centre is brought
        // onto that of the snapped cursor. The preview takes the turn in the x of its point.
        c.alignTurn = TransformTurn(TransformDirection(c.rotationCentre, c.movedStartPoint),
                                    TransformDirection(c.rotationCentre, c.snappedPoint()));
        c.drawDragPreview(Point3(c.alignTurn, 0));
        return 1;
    }
    if (c.rotationAngle != 0) {
        c.endDragRotate(0);
        c.nextStep(0);
        c.refresh(1, 1);
        return 1;
    }
    prompt = FormatLength(0);
    return 1;
}

int MoveDoAlign2(PartCanvas& c, const Point3& point)
{
    if (!c.dragRunning() || c.dragKind != StepKind::DoAlign2 || IsHugePoint(c.movedStartPoint))
        return 0;
    // The preview is moved on by differences. With alignTurn 30 and the cursor now at 45 it is
    // given 15, and 45 is stored, so alignTurn must match what has been drawn so far.
    const double turn = TransformTurn(TransformDirection(c.rotationCentre, c.movedStartPoint),
                                      TransformDirection(c.rotationCentre, point));
    if (turn != c.alignTurn) {
        c.drawDragPreview(Point3(turn - c.alignTurn, 0));
        c.alignTurn = turn;
    }
    return 0;
}

namespace {

// The end of the align2 turn: kept by a click, taken back by the finish. A typed point advances through
// the command line, as a typed point does.
void EndAlign2(PartCanvas& c, int cancel, bool advance)
{
    // This has to come before the picks are cleared, since it walks them to tell the checker and,
    // for a typed angle, to turn them.
    c.endDragRotate(cancel);
    if (c.keepPicks)
        c.keepSimpleElementPicks();
    else
        c.clearPickedItems(0);
    if (advance)
        c.nextStep(0);
    // A huge point means no start: MoveDoAlign2 then ignores the mouse, and StartDoAlign2 looks at
    // the typed angle instead.
    c.movedStartPoint = HugePoint();
}

}  // namespace

int ClickDoAlign2(PartCanvas& c, const Point3&, int byMouse)
{
    EndAlign2(c, 0, byMouse != 0);
    c.refresh(1, 1);
    return 0;
}

int FinishDoAlign2(PartCanvas& c, int)
{
    EndAlign2(c, 1, true);
    return 0;
}

// Ends a turn in either form. A running drag is ended through abandonDrag, which is told whether
// to cancel; without a drag, the picks are turned here about rotationCentre by the negated
// rotationAngle. The mouse is released in both cases.
int PartCanvas::endDragRotate(int cancel)
{
    if (dragRunning()) {
        // Copied first, as abandonDrag ends the drag this box belongs to and the checker needs it
        // afterwards.
        const Extent found = dragFoundBox;
        abandonDrag(cancel ? 1 : 0);
        if (!cancel && checker) {
            if (found.isValid())
                checker->collectIslands(found);
            for (PickedItem* item : pickedItems)
                if (Island* island = item ? item->island() : nullptr)
                    tellChecker(island);
        }
        alignTurn = 0;
    } else if (rotationAngle != 0) {
        // The checker is told of the islands both before and after the turn, so it hears of them
        // at their old place and at their new one.
        if (!cancel)
            for (PickedItem* item : pickedItems)
                if (Island* island = item ? item->island() : nullptr)
                    tellChecker(island);
        RotatePicks(*this, rotationCentre, -rotationAngle);
        if (!cancel)
            for (PickedItem* item : pickedItems)
                if (Island* island = item ? item->island() : nullptr)
                    tellChecker(island);
    }
    if (mouseCaptured) {
        ReleaseCapture();
        mouseCaptured = false;
    }
    return 0;
}

int StartDoMirror(PartCanvas& c, String&)
{
    if (c.pickedItems.count() > 0 && c.workingPart) {
        // Collects the mirrored copies of single elements, which have no island of their own. It
        // joins the part only if something landed in it, and is deleted otherwise.
        Island* loose = c.newIsland(nullptr);
        c.completeSpans(1);
        c.pushUndo(DictionaryText(TransformMirrorUndoText), 1);
        // The mirror line runs through both points, so it does not matter which one the direction
        // starts from: 30 and 210 name the same line.
        const double axis = TransformDirection(c.movedStartPoint, c.dragStartPoint);
        const bool copy = c.currentCommand.peekDefaultText(0).equalsNoCase("y");
        for (PickedItem* item : c.pickedItems) {
            if (!item)
                continue;
            // The untyped result is an Island for an island pick and a PathElement for others, so
            // the casts below must follow item->kind. Without copying, the result is not used.
            void* mirrored = item->mirror(c.dragStartPoint, axis, copy, c.currentLayer);
            if (!mirrored || !copy)
                continue;
            if (item->kind == PickedIsland) {
                auto* island = static_cast<Island*>(mirrored);
                c.workingPart->appendIsland(island);
                c.tellChecker(island);
            } else {
                c.addElement(loose, static_cast<PathElement*>(mirrored));
            }
        }
        ElementIterator filled(MaskAll, loose);
        if (filled.isValid()) {
            c.workingPart->appendIsland(loose);
            c.tellChecker(loose);
        } else {
            delete loose;
        }
        c.clearPickedItems(0);
        c.refresh(1, 1);
    }
    c.nextStep(0);
    return 1;
}

int StartDoStretch(PartCanvas& c, String& prompt)
{
    c.explodeIslandPicks(MaskContour);
    prompt = FormatPoint(c.movedStartPoint);
    // Set before the drag begins, because MoveDoStretch measures from it whether the cursor has
    // moved enough to draw again.
    c.lastPreviewPoint = c.currentPoint;
    c.beginDrag();
    c.drawDragPreview(Point3(0, 0));
    return 1;
}

int MoveDoStretch(PartCanvas& c, const Point3& point)
{
    const double t = CurrentUnits().tolerance();
    // Draws again only when the cursor has moved more than the tolerance in x or y. The status
    // shows the x factor alone.
    if (c.pickedPoints.size() < 2 ||
        (std::fabs(point.x - c.lastPreviewPoint.x) <= t && std::fabs(point.y - c.lastPreviewPoint.y) <= t))
        return 0;
    c.showValueInStatus(StretchFactors(c.pickedPoints[0], c.pickedPoints[1], point, t).x);
    c.drawDragPreview(Point3(0, 0));
    c.lastPreviewPoint = point;
    return 0;
}

int ClickDoStretch(PartCanvas& c, const Point3& point, int byMouse)
{
    c.abandonDrag();
    if (c.pickedItems.count() > 0 && c.pickedPoints.size() >= 2) {
        const Point3 b = c.pickedPoints[0], r = c.pickedPoints[1];
        const Point3 f = StretchFactors(b, r, point, CurrentUnits().tolerance());
        ElementTransform scale;
        scale.setScaleAbout(f, b);
        c.pushUndo(DictionaryText(TransformStretchUndoText), 1);
        c.explodeIslandPicks(MaskNoLeads);
        // Equal factors keep a circle a circle, so (2,2) scales it as it is. Under (2,1) it would
        // become an ellipse, which lines and arcs can only approximate.
        const bool uneven = std::fabs(f.x - f.y) >= CurrentUnits().tolerance();
        // The lines are cut before scaling, which enlarges their deviation by up to the larger
        // factor. Factor 4 gives 0.025, again 0.1 once scaled; the floor of 0.0001 takes over
        // above factor 1000.
        const double curveTolerance = std::max(0.0001, 0.1 / std::max(std::fabs(f.x), std::fabs(f.y)));
        for (PickedItem* item : c.pickedItems) {
            PathElement* e = item ? item->element() : nullptr;
            if (!e)
                continue;
            if (e->isCircular() && uneven && !item->isProtected(c.currentLayer))
                ScaleCurveAsLines(c, *item, scale, curveTolerance);
            else
                item->scaleElement(scale, c.currentLayer);
        }
        for (PickedItem* item : c.pickedItems)
            if (Island* island = item ? item->island() : nullptr)
                c.tellChecker(island);
    }
    c.clearPickedItems(1);
    c.refresh(1, 1);
    if (byMouse)
        c.nextStep(0);
    return 0;
}

// Giving up the stretch changes no element and pushes no undo step; it resets the transient state
// and moves on.
int FinishDoStretch(PartCanvas& c, int)
{
    c.resetTransient();
    c.refresh(0, 1);
    c.nextStep(0);
    return 0;
}

int StartDoArray(PartCanvas& c, String&)
{
    // The answer "r" starts the rectangular array and any other the polar one. There is no
    // nextStep, since the command started here takes over.
    c.startCommand(c.currentCommand.peekDefaultText(0).equalsNoCase("r") ? "rectarray" : "polararray");
    return 1;
}

int StartDoRectArray(PartCanvas& c, String&)
{
    if (c.pickedItems.count() > 0) {
        // Counts are cut towards zero, so 3.9 gives 3 columns. A count of 1000 or more skips the
        // work and just ends the command.
        const double n = std::trunc(c.currentCommand.defaultValue(0));
        const double m = std::trunc(c.currentCommand.defaultValue(1));
        const double dx = c.currentCommand.defaultValue(2), dy = c.currentCommand.defaultValue(3);
        if (m < 1000 && n < 1000) {
            if (n > 0 && m > 0 && ArrayTooLarge(n * m - 1, PickedElementCount(c)))
                return RefuseLargeArray(c);
            c.pushUndo(DictionaryText(TransformArrayUndoText), 1);
            c.copyToClipboard(1);
            for (int r = 0; r < static_cast<int>(m); ++r)
                for (int col = 0; col < static_cast<int>(n); ++col)
                    if (r || col)
                        c.insertClipboard(Point3(col * dx, r * dy), 0);
            c.emptyClipboard();
            c.clearPickedItems(1);
            ShowArray(c);
        }
    }
    return EndArray(c);
}

int StartDoPolarArray(PartCanvas& c, String&)
{
    const double n = std::fabs(std::trunc(c.currentCommand.defaultValue(0)));
    const double a = std::clamp(c.currentCommand.defaultValue(1), -360.0, 360.0);
    // The base point is not const because it travels with the copies below. A huge point stands
    // for a base or centre that was not given.
    Point3 base = c.pickedPoints.size() > 0 ? c.pickedPoints[0] : HugePoint();
    const Point3 centre = c.pickedPoints.size() > 1 ? c.pickedPoints[1] : HugePoint();
    const bool rotateItems = c.currentCommand.peekDefaultText(2).equalsNoCase("y") && !IsHugePoint(base);
    if (n > 0 && c.pickedItems.count() > 0) {
        if (ArrayTooLarge(n - 1, PickedElementCount(c)))
            return RefuseLargeArray(c);
        c.pushUndo(DictionaryText(TransformArrayUndoText), 1);
        c.copyToClipboard(1);
        // A full turn is shared by n, as the last copy must not fall on the original: 4 items over
        // 360 stand 90 apart. A partial turn has an item at both ends, so 4 over 90 stand 30
        // apart.
        double step = a / n;
        if (std::fabs(a) < 359 && n > 1)
            step = a / (n - 1);
        // The clipboard islands are turned further on each pass, not from the start again, so a
        // single step per pass is enough.
        for (int k = 1; k < static_cast<int>(n); ++k) {
            for (Island* island : c.clipboard) {
                if (!island)
                    continue;
                // Turning back about the base before turning about the centre cancels the rotation
                // and leaves a plain shift, so the items keep their attitude.
                if (!rotateItems && !IsHugePoint(base))
                    island->rotate(base, -step);
                if (!IsHugePoint(centre))
                    island->rotate(centre, step);
            }
            c.insertClipboard(Point3(0, 0), 0);
            // The base follows the copy just placed; the next pass would otherwise turn the
            // islands back about a point they have left.
            if (!IsHugePoint(base) && !IsHugePoint(centre))
                RotatePoint(base.x, base.y, centre, step);
        }
        c.emptyClipboard();
        c.clearPickedItems(0);
        ShowArray(c);
    }
    return EndArray(c);
}
