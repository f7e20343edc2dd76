// The action steps of the cutting and joining commands: offset (by a typed or measured distance, or
// through a point), trim, extend, break, the three fillets, the two chamfers and the outline repair.

#include "editor/EditSteps.h"

#include "database/Units.h"
#include "editor/CommandBar.h"
#include "editor/EditorRules.h"
#include "editor/CornerGeometry.h"
#include "editor/PartCanvas.h"
#include "editor/PartEditor.h"
#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/Island.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "jobs/JobPart.h"

#include <algorithm>
#include <cmath>

namespace {

enum : int {
    CutOffsetUndoText = 967,
    CutTrimUndoText = 2142,
    CutExtendUndoText = 2143,
    CutBreakUndoText = 10604,
    CutFilletUndoText = 2141,
    CutRepairUndoText = 2399,
    CutOffsetSecondPointText = 2437
};

// An island the cut commands may change: on the current layer, or on a layer shown and not locked.
bool CutEditable(PartCanvas& c, Island* island)
{
    // The current layer passes without regard to its being hidden or locked; those states count
    // only for other layers.
    return island && (island->layer == c.currentLayer || (island->layerShown() && !island->layerLocked()));
}

// The contour element nearest the point within the radius.
bool CutNearestElement(PartCanvas& c, const Point3& p, double radius, ElementIterator& at)
{
    // Starting from the radius makes it the limit: an element exactly that far away is not taken,
    // and the caller's iterator stays untouched when nothing is nearer.
    double best = radius;
    bool found = false;
    for (Island* island : c.workingPart->islands) {
        if (!island)
            continue;
        ElementIterator here(MaskContour, island);
        const double d = island->distanceTo(p, &here, false);
        if (d < best) {
            best = d;
            at = here;
            found = true;
        }
    }
    return found;
}

// The crossings of the element (on its extension when asked) with every other picked element.
std::vector<Point3> CutCrossings(PartCanvas& c, PathElement& e, bool extended)
{
    const double tol = CurrentUnits().tolerance() * 10;
    std::vector<Point3> points;
    for (PickedItem* item : c.pickedItems) {
        PathElement* other = item ? item->element() : nullptr;
        if (!other || other == &e || item->kind != PickedElement)
            continue;
        Point3 a, b;
        const int n = e.intersect(*other, &a, &b, 0);
        for (int k = 0; k < n && k < 2; ++k) {
            const Point3& p = k ? b : a;
            // The intersection may lie on extensions, so each crossing is checked against the real
            // elements. The other element must truly pass through it; asking for extensions lifts
            // the check for e alone.
            if (other->distanceTo(p) < tol && (extended || e.distanceTo(p) < tol))
                points.push_back(p);
        }
    }
    return points;
}

}  // namespace

// --- offset

int StartOffsetDistance(PartCanvas& c, String& prompt)
{
    // The stored text is offered when there is one, so an answer that is not a number survives;
    // the number is formatted only when the text is empty.
    c.clearPickedItems(1);
    EditCommand& command = c.currentCommand;
    ++command.defaultCursor;
    const String text = command.peekDefaultText(-1);
    prompt = text.isEmpty() ? FormatLength(command.defaultValue(-1)) : text;
    return 1;
}

// Measures a distance with two clicks. The rubber line marks which click this is: without one the
// click sets the first point and the step goes on waiting; with one it sets the second point and
// ends the step.
int ClickOffsetDistance(PartCanvas& c, const Point3& point, int byMouse)
{
    if (!byMouse)
        return 0;
    if (!c.rubberLine) {
        c.dragStartPoint = point;
        c.movedStartPoint = HugePoint();
        c.rubberLine = new LineElement(point.x, point.y, point.x, point.y);
        if (c.commandBar) {
            String line;
            line.format("%s: %s", c.currentCommand.title.c_str(), DictionaryText(CutOffsetSecondPointText));
            c.commandBar->setPrompt(line.c_str(), nullptr);
        }
        return 0;
    }
    c.movedStartPoint = point;
    // The measured length is the offset's distance, as a typed one would be.
    const double length = c.dragStartPoint.distanceTo(point);
    // Number and text are set together, because StartDoOffset reads both: an old "t" left in the
    // text would make it measure to the side point instead of using this length.
    c.currentCommand.defaultValue(0) = length;
    c.currentCommand.defaultText(0) = FormatLength(length);
    delete c.rubberLine;
    c.rubberLine = nullptr;
    c.invalidate();
    c.nextStep(0);
    return 0;
}

int MoveOffsetDistance(PartCanvas& c, const Point3& point)
{
    if (c.rubberLine)
        c.moveRubberLine(&point);
    return 0;
}

// A measurement left after its first click is dropped, and the stored default stands as the
// distance.
int FinishOffsetDistance(PartCanvas& c, int)
{
    delete c.rubberLine;
    c.rubberLine = nullptr;
    c.nextStep(0);
    return 0;
}

int StartDoOffset(PartCanvas& c, String&)
{
    if (c.pickedItems.count() == 0 || IsHugePoint(c.movedStartPoint) || !c.workingPart) {
        c.startCommand("default");
        return 1;
    }
    // One undo entry is pushed before the loop, so all the copies are taken back together.
    c.pushUndo(DictionaryText(CutOffsetUndoText), 1);
    const bool through = c.currentCommand.peekDefaultText(0).equalsNoCase("t");
    bool first = true;
    for (PickedItem* item : c.pickedItems) {
        PathElement* e = item && item->kind == PickedElement ? item->element() : nullptr;
        if (!e)
            continue;
        // With "t" the first element's distance is measured to the picked point, so that its copy
        // passes through it: a point 7 away gives an offset of 7.
        const double d = first && through ? e->distanceTo(c.movedStartPoint) : c.currentCommand.defaultValue(0);
        first = false;
        PathElement* copy = OffsetTowards(e, c.movedStartPoint, d, false);
        // An offset can shrink an element to nothing, such as an arc moved inwards by its own
        // radius. That copy is dropped and the next pick is still tried.
        if (!copy || copy->isDegenerate() || copy->length() <= CurrentUnits().tolerance()) {
            delete copy;
            continue;
        }
        ElementIterator at;
        Island* island = item->island();
        // On the current layer the copy goes into the source's own path, right behind the source.
        // From any other layer it becomes a new island of its own, built in previewIsland, whose
        // earlier content is deleted first.
        if (island && island->layer == c.currentLayer && LocateInPart(*c.workingPart, e, at)) {
            at.island->path(at.pathIndex)->elements.insertAt(copy, at.elementIndex + 1);
            c.tellChecker(island);
        } else {
            delete c.previewIsland;
            c.previewIsland = c.newIsland(nullptr);
            c.addElement(c.previewIsland, copy);
            c.commitDraftIsland();
        }
    }
    c.clearPickedItems(1);
    c.pickedPoints.clear();
    c.refresh(1, 1);
    if (c.stepIndex > 0)
        c.currentCommand.stepKind(c.stepIndex - 1) = StepKind::OffsetSide;
    c.nextStep(0);
    return 1;
}

// --- trim

int ClickTrimPoint(PartCanvas& c, const Point3& point, int)
{
    // The check also leaves the found element in the canvas's hover, which is where StartDoTrim
    // takes it from.
    if (!c.findHoverElement())
        return 0;
    c.dragStartPoint = c.movedStartPoint;
    c.movedStartPoint = point;
    c.nextStep(0);
    return 0;
}

int FinishTrimPoint(PartCanvas& c, int)
{
    // The huge point stands for no point, so StartDoTrim cuts nothing; with the picks cleared too,
    // it goes on to end the command.
    c.movedStartPoint = HugePoint();
    c.clearPickedItems(1);
    c.nextStep(0);
    return 0;
}

int StartDoTrim(PartCanvas& c, String&)
{
    PathElement* e = c.hover.island ? c.hover.element() : nullptr;
    if (c.pickedItems.count() > 0 && !IsHugePoint(c.movedStartPoint) && e && CutEditable(c, c.hover.island)) {
        c.pushUndo(DictionaryText(CutTrimUndoText), 1);
        ElementIterator here(c.hover);
        // The element being trimmed may itself be one of the picked boundaries. Its pick is
        // removed first, since the element is about to be replaced and the pick would go on
        // referring to it.
        const int picked = c.findElementPick(here, -1, nullptr);
        if (picked >= 0)
            c.pickedItems.removeAt(picked, true);
        const Point3 x = e->closestPoint(c.movedStartPoint);
        const std::vector<Point3> crossings = CutCrossings(c, *e, false);
        const double tol = CurrentUnits().tolerance();
        // Each side of the trim point keeps its far end up to the crossing nearest the trim point.
        std::vector<PathElement*> kept;
        const Point3 ends[2] = {e->startPoint(), e->endPoint()};
        // On a line from 0 to 10 trimmed at 5 with crossings at 3 and 8, side 0 has a span of 5
        // and accepts 3 (3 + 2 = 5) but not 8, and side 1 accepts 8. The pieces 0 to 3 and 8 to 10
        // are kept. A side without a crossing keeps nothing, so with the crossing at 3 alone
        // everything beyond it goes.
        for (int side = 0; side < 2; ++side) {
            const Point3 farEnd = ends[side];
            const double span = farEnd.distanceTo(x);
            const Point3* cut = nullptr;
            double best = -1;
            for (const Point3& p : crossings) {
                const double fromFar = p.distanceTo(farEnd), fromX = p.distanceTo(x);
                // On this side: nearer the far end than the trim point is, and not at the trim point.
                if (fromX <= tol || fromFar > span || std::fabs(fromFar + fromX - span) > tol * 10)
                    continue;
                if (fromFar > best) {
                    best = fromFar;
                    cut = &p;
                }
            }
            // A crossing at the far end itself would leave a piece of no length, so that side is
            // dropped. The flag 1 asks for the piece from the start to the cut, 0 for the piece
            // from the cut to the end.
            if (cut && best > tol)
                kept.push_back(e->pieceTo(*cut, side == 0 ? 1 : 0));
        }
        c.replaceElement(e, kept);
        // Both hovers may still stand on the replaced element, so they are released before the
        // refresh.
        c.hover.detach();
        c.spanPreviewHover.detach();
        c.refresh(0, 1);
    }
    c.pickedPoints.clear();
    // Without boundaries there is nothing more to trim against, so the step index is put at the
    // end of the list before moving on.
    if (c.pickedItems.count() == 0) {
        c.clearPickedItems(1);
        c.stepIndex = c.currentCommand.stepCount();
    }
    c.nextStep(0);
    return 1;
}

// --- extend

int StartDoExtend(PartCanvas& c, String&)
{
    ElementIterator at;
    if (c.pickedItems.count() > 0 && !IsHugePoint(c.movedStartPoint) && c.workingPart &&
        CutNearestElement(c, c.movedStartPoint, c.pixelLength(c.snaps.pickRadius) + CurrentUnits().tolerance(), at) &&
        CutEditable(c, at.island)) {
        c.pushUndo(DictionaryText(CutExtendUndoText), 1);
        PathElement* e = at.element();
        // The piece from the start to the clicked point tells which end is meant: on an element 10
        // long clicked at 7, the piece is longer than 5, so the end moves. The piece serves only
        // for this and is deleted.
        PathElement* head = e->pieceTo(c.movedStartPoint, 1);
        const double length = e->length();
        const bool atEnd = head && head->length() > length / 2;
        delete head;
        double best = NoValue;
        Point3 target;
        for (const Point3& p : CutCrossings(c, *e, true)) {
            // Each crossing is tried on a clone, which gives the true new length for arcs as well
            // as lines. Only a real lengthening counts, and the smallest one wins: an element 10
            // long with trials of 4, 15 and 20 is extended to 15.
            PathElement* trial = e->clone();
            if (atEnd)
                trial->setEndPoint(p);
            else
                trial->setStartPoint(p);
            const double l = trial->length();
            delete trial;
            if (l > length + CurrentUnits().tolerance() && l < best) {
                best = l;
                target = p;
            }
        }
        if (best < NoValue) {
            if (atEnd)
                e->setEndPoint(target);
            else
                e->setStartPoint(target);
            // The moved end may have closed the contour, so the island's stored data is dropped
            // first and its closed state worked out again after that.
            at.island->invalidate(true);
            at.island->isClosed(true);
            c.tellChecker(at.island);
            c.refresh(0, 1);
        }
    }
    c.nextStep(0);
    return 1;
}

// --- break

int StartDoBreak(PartCanvas& c, String&)
{
    // Only the first pick is broken; any others are just cleared at the end.
    PickedItem* item = c.pickedItems.count() > 0 ? c.pickedItems.at(0) : nullptr;
    PathElement* e = item && item->kind == PickedElement ? item->element() : nullptr;
    if (e && !item->isProtected(c.currentLayer)) {
        c.pushUndo(DictionaryText(CutBreakUndoText), 1);
        const double reach = c.pixelLength(c.snaps.pickRadius);
        Point3 p1 = c.dragStartPoint, p2 = c.movedStartPoint;
        // Tested before the points are moved onto the element, because afterwards both would lie
        // on it and the test would tell nothing.
        const bool on1 = e->distanceTo(p1) < reach, on2 = e->distanceTo(p2) < reach;
        p1 = e->closestPoint(p1);
        p2 = e->closestPoint(p2);
        // When just one point was on the element, the other takes its place. A line is then split
        // there without a gap, while a circle stays whole, since it needs two distinct points.
        if (on1 != on2)
            (on1 ? p2 : p1) = on1 ? p1 : p2;
        if (on1 || on2) {
            const double tol = CurrentUnits().tolerance();
            if (e->kind == KindCircle) {
                if (p1.distanceTo(p2) > tol) {
                    const Point3 centre = e->centre();
                    const double r = e->radius();
                    // The order of the points matters on a circle: with the first at 0 and the
                    // second at 90 degrees, the arc left runs from 90 round to 0, 270 degrees
                    // long; the other way round only the quarter from 0 to 90 is left.
                    const double a1 = VectorAngle(p1.y - centre.y, p1.x - centre.x, true, 0.01);
                    const double a2 = VectorAngle(p2.y - centre.y, p2.x - centre.x, true, 0.01);
                    // Open at the first point, the span from it to the second taken out.
                    c.replaceElement(e, {new ArcElement(centre.x, centre.y, r, a2, a1, 0)});
                }
            } else {
                const Point3 s = e->startPoint();
                // The points are put in order from the start, so that the two pieces do not
                // overlap: a line from 0 to 10 broken at 7 and then 3 keeps 0 to 3 and 7 to 10.
                if (s.distanceTo(p2) < s.distanceTo(p1))
                    std::swap(p1, p2);
                c.replaceElement(e, {e->pieceTo(p1, 1), e->pieceTo(p2, 0)});
            }
        }
    }
    c.clearPickedItems(1);
    c.refresh(1, 1);
    c.nextStep(0);
    return 1;
}

// --- fillets and chamfers

int StartDoFillet(PartCanvas& c, String&)
{
    if (c.pickedItems.count() == 2 && c.pickedItems.at(0)->kind == PickedElement &&
        c.pickedItems.at(1)->kind == PickedElement)
        c.filletTwoPicks();
    c.collectCorners();
    if (!c.pickedPoints.empty()) {
        c.pushUndo(DictionaryText(CutFilletUndoText), 1);
        // The loop walks a copy, so it does not depend on what happens to pickedPoints while the
        // corners are filleted.
        const std::vector<Point3> corners = c.pickedPoints;
        for (size_t i = 0; i < corners.size(); ++i) {
            // filletAtPoint takes no arguments: the corner and its index are handed over through
            // the canvas and must be set before each call.
            c.dragStartPoint = corners[i];
            c.cornerHint = i;
            c.filletAtPoint();
        }
        c.cornerPairs.clear();
        c.tellCheckerOfFillets();
    }
    c.pickedPoints.clear();
    c.cornerPairs.clear();
    c.clearPickedItems(1);
    c.refresh(1, 1);
    c.nextStep(0);
    return 1;
}

// Runs after a pick. The first line just moves the command on, and the second makes the chamfer.
// Anything but a line is taken out of the picks and the command goes back to ask again.
int StartChamferCorner(PartCanvas& c, String&)
{
    const int n = c.pickedItems.count();
    if (n == 0) {
        c.nextStep(0);
        return 1;
    }
    PickedItem* last = c.pickedItems.at(n - 1);
    PathElement* e = last && last->kind == PickedElement ? last->element() : nullptr;
    if (!e || e->kind != KindLine) {
        // The box is taken while the pick still exists, so that its highlight can be repainted
        // after the removal.
        Extent box;
        if (last)
            last->extents(box);
        c.pickedItems.removeAt(n - 1, true);
        c.invalidateWorldBox(box);
        c.stepIndex -= 3;
        c.nextStep(0);
        return 1;
    }
    if (n >= 2)
        c.chamferCorner();
    else
        c.nextStep(0);
    return 1;
}

int StartDoChamfer(PartCanvas& c, String&)
{
    // The answer "a" leads to the chamfer by angle, any other to the one by two distances.
    c.startCommand(c.currentCommand.peekDefaultText(1).equalsNoCase("a") ? "polarchamfer" : "rectchamfer");
    return 1;
}

// --- outline repair

int StartDoCustRepair(PartCanvas& c, String&)
{
    // Whole-island picks are first broken up into picks of their contour elements, as the loop
    // below gathers element picks only.
    c.explodeIslandPicks(MaskContour);
    std::vector<PathElement*> loose;
    for (PickedItem* item : c.pickedItems)
        if (PathElement* e = item && item->kind == PickedElement && !item->isProtected(c.currentLayer) ? item->element()
                                                                                                       : nullptr)
            loose.push_back(e);
    if (loose.empty() || !c.workingPart) {
        c.resetTransient();
        c.editor->toggleDrafting(1, 1);
        return 1;
    }
    c.pushUndo(DictionaryText(CutRepairUndoText), 1);
    c.completeSpans(1);
    ElementIterator firstAt;
    Island* repaired = c.newIsland(nullptr);
    // The first element's path has to be looked up now: once the loop below has taken the elements
    // out, LocateInPart no longer finds them.
    if (LocateInPart(*c.workingPart, loose.front(), firstAt) && repaired->pathCount() > 0) {
        repaired->paths.removeAt(0, true);
        repaired->appendPath(new IslandPath(*firstAt.island->path(firstAt.pathIndex)));
    }
    // Out of their paths, then chained end to end: each next element is the one that starts (or, turned
    // round, ends) where the chain ends.
    for (PathElement* e : loose) {
        ElementIterator at;
        // Removed without being deleted: from here on only the list holds the elements, until they
        // are added to the repaired island.
        if (LocateInPart(*c.workingPart, e, at))
            at.island->path(at.pathIndex)->elements.removeAt(at.elementIndex, false);
    }
    const double tol = std::max(c.tolerance, CurrentUnits().tolerance());
    // The first pick sets the direction and is never turned itself. If it runs from (0, 0) to (10,
    // 0) and another from (10, 5) to (10, 0), the second is reversed so that it starts at (10, 0).
    std::vector<PathElement*> chain{loose.front()};
    loose.erase(loose.begin());
    while (!loose.empty()) {
        const Point3 end = chain.back()->endPoint();
        auto next = std::find_if(loose.begin(), loose.end(), [&](PathElement* e) {
            return e->startPoint().distanceTo(end) <= tol || e->endPoint().distanceTo(end) <= tol;
        });
        // When nothing meets the end of the chain, the first element left is taken as it is and a
        // gap remains. Each pass moves one element over, so the loop ends even for pieces that do
        // not touch.
        if (next == loose.end())
            next = loose.begin();
        else if (((*next)->startPoint()).distanceTo(end) > tol)
            (*next)->reverse();
        chain.push_back(*next);
        loose.erase(next);
    }
    for (PathElement* e : chain)
        c.addElement(repaired, e);
    c.pickedItems.deleteAllObjects();
    c.pickedItems.setSize(0);
    // Islands that gave up all their elements are dropped before the repaired one joins the part.
    c.removeEmptyIslands();
    // The closed state is worked out once all the elements are in and before the island is
    // classified.
    repaired->isClosed(true);
    c.classifyDrawnIsland(*repaired);
    c.workingPart->appendIsland(repaired);
    c.tellChecker(repaired);
    c.workingPart->invalidate(false, true, false);
    if (JobPart* part = c.editor->currentPart())
        part->checkFlags |= CheckModifiedByEditor;
    c.invalidate();
    c.nextStep(0);
    return 1;
}
