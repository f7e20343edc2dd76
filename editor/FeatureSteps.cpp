// The action steps of the sheet-metal features: stitches (uncut bridges), slits, vee and sloping notches,
// tags, perpendicular marks and slotted holes. A feature that cannot be built changes nothing, ends its
// command and beeps.

#include "editor/EditSteps.h"

#include "database/Units.h"
#include "editor/CornerGeometry.h"
#include "editor/PartCanvas.h"
#include "editor/PartEditor.h"
#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"

#include <cmath>

namespace {

enum : int {
    FeatureManStitchUndoText = 2919,
    FeatureRemStitchUndoText = 2920,
    FeatureStitchUndoText = 2622,
    FeatureSlitUndoText = 2406,
    FeatureNotchUndoText = 10605,
    FeaturePerpUndoText = 10606,
    FeatureJunctionUndoText = 3870,
    FeatureRectNotchUndoText = 4532,
    FeatureYesText = 66
};

// Only the first pick is looked at; null means nothing usable there, which the callers treat as a
// refusal.
PathElement* FirstPickedElement(PartCanvas& c)
{
    PickedItem* item = c.pickedItems.count() > 0 ? c.pickedItems.at(0) : nullptr;
    return item && item->kind == PickedElement && !item->isProtected(c.currentLayer) ? item->element() : nullptr;
}

// Where a notch of half widths h1 and h2 about x on a line or an arc starts and ends. A half width longer
// than the element's stretch on its side continues onto the line or arc that meets it there.
struct NotchSpan {
    PathElement* line = nullptr;
    Point3 e1, e2;
    PathElement* before = nullptr;   // the neighbour at the element's start the notch runs onto
    PathElement* after = nullptr;    // and at its end
};

bool IsNotchable(const PathElement* e)
{
    return e && (e->kind == KindLine || e->kind == KindArc);
}

// Takes the piece over and deletes it; a null piece counts as length 0.
double PieceLength(PathElement* piece)
{
    const double l = piece ? piece->length() : 0;
    delete piece;
    return l;
}

// The point at the distance along the element from its start.
Point3 PointAlong(PathElement* e, double distance, double tol)
{
    // Near the ends the exact end point is returned, so that no piece shorter than the tolerance
    // is asked for.
    if (distance <= tol)
        return e->startPoint();
    if (distance >= e->length() - tol)
        return e->endPoint();
    PathElement* piece = e->pieceAtDistance(distance, 1);
    const Point3 p = piece ? piece->endPoint() : e->startPoint();
    delete piece;
    return p;
}

// Half width h1 runs from x towards the element's start and h2 towards its end. Take an element
// 100 long, x at 3 from its start and both half widths 5. The end side has room 97, so e2 lies at
// 8; the start side has room 3, so e1 lies 2 along the neighbour and before is set. Nothing in the
// part changes here, so a false result needs no undo.
bool FindNotchSpan(PartCanvas& c, PathElement* line, const Point3& x, double h1, double h2, NotchSpan& span)
{
    if (!IsNotchable(line) || !c.workingPart)
        return false;
    const double tol = CurrentUnits().tolerance();
    span.line = line;
    const Point3 ends[2] = {line->startPoint(), line->endPoint()};
    const double half[2] = {h1, h2};
    const double room[2] = {PieceLength(line->pieceTo(x, 1)), PieceLength(line->pieceTo(x, 0))};
    for (int side = 0; side < 2; ++side) {
        const Point3& end = ends[side];
        Point3& edge = side ? span.e2 : span.e1;
        if (half[side] <= room[side] + tol) {
            edge = PointAlong(line, side ? room[0] + half[1] : room[0] - half[0], tol);
            continue;
        }
        ElementIterator at;
        if (!NearestOtherElement(*c.workingPart, line, end, at, tol))
            return false;
        PathElement* next = at.element();
        const double rest = half[side] - room[side];
        // The notch may run onto one neighbour per side; a rest longer than that neighbour refuses
        // it.
        if (!IsNotchable(next) || next->length() < rest)
            return false;
        // The rest is measured from the shared end: on a neighbour 50 long with rest 2, the edge
        // lies at 2 if it starts there and at 48 if it ends there.
        const bool startsThere = next->startPoint().distanceTo(end) <= tol;
        edge = PointAlong(next, startsThere ? rest : next->length() - rest, tol);
        (side ? span.after : span.before) = next;
    }
    return true;
}

// The span between the edges replaced by lines through the points in their order; the element keeps its
// shape (a line or an arc) outside the span, and a neighbour the notch ran onto is cut back to its edge.
void CutNotch(PartCanvas& c, const NotchSpan& span, std::vector<Point3> through)
{
    // The neighbours are changed in place from here on, so the caller must have pushed the undo
    // step already.
    const double tol = CurrentUnits().tolerance();
    for (PathElement* next : {span.before, span.after}) {
        if (!next)
            continue;
        const Point3 shared = next == span.before ? span.line->startPoint() : span.line->endPoint();
        const Point3 edge = next == span.before ? span.e1 : span.e2;
        if (next->endPoint().distanceTo(shared) <= tol)
            next->setEndPoint(edge);
        else
            next->setStartPoint(edge);
    }
    std::vector<PathElement*> pieces;
    // No piece is kept on a side where the notch ran onto a neighbour or reaches the element's
    // end, which avoids pieces of no length.
    if (!span.before && span.line->startPoint().distanceTo(span.e1) > tol)
        pieces.push_back(span.line->pieceTo(span.e1, 1));
    through.insert(through.begin(), span.e1);
    through.push_back(span.e2);
    for (size_t i = 0; i + 1 < through.size(); ++i)
        pieces.push_back(LineElement::fromPoints(through[i], through[i + 1]));
    if (!span.after && span.e2.distanceTo(span.line->endPoint()) > tol)
        pieces.push_back(span.line->pieceTo(span.e2, 0));
    c.replaceElement(span.line, pieces);
}

// Of the two points at distance d either side of the direction from e1 to e2 through the centre, the one
// nearer the side point.
Point3 NotchApex(const Point3& e1, const Point3& e2, const Point3& centre, double d, const Point3& side)
{
    // Both candidates stand at right angles to the span. For e1 (0, 0), e2 (10, 0), centre (5, 0)
    // and d 4 they are (5, 4) and (5, -4); a side point (6, 20) picks the first.
    const double a = VectorAngle(e2.y - e1.y, e2.x - e1.x, true, 0.01);
    Point3 left, right;
    PolarPoint(left.x, left.y, centre.x, centre.y, d, a + 90);
    PolarPoint(right.x, right.y, centre.x, centre.y, d, a + 270);
    return left.distanceTo(side) <= right.distanceTo(side) ? left : right;
}

// The crossing of the line p1 p2 (drawn either way) with the element, the nearer point put first.
bool SlitCrossing(PathElement* e, Point3& p1, Point3& p2, Point3& x)
{
    // The references change the caller's points as well: afterwards p2 is the far end, which
    // StartDoSlit and StartDoSlopingNotch use as the tip.
    if ((e->closestPoint(p2)).distanceTo(p2) < (e->closestPoint(p1)).distanceTo(p1))
        std::swap(p1, p2);
    LineElement drawn(p1.x, p1.y, p2.x, p2.y);
    Point3 a, b;
    const int n = drawn.intersect(*e, &a, &b, 0);
    if (n <= 0)
        return false;
    x = n > 1 && b.distanceTo(p1) < a.distanceTo(p1) ? b : a;
    // A crossing counts only if it lies within ten tolerances of the element itself.
    return e->distanceTo(x) < CurrentUnits().tolerance() * 10;
}

// The lead of the tool record named like the pick's path (for an island, its first outline path).
bool StitchLead(PickedItem& item, Island& island, Lead& lead)
{
    // The hook may be unset; then, or without a path, the result is false and setGaps gets a null
    // lead.
    auto layerLead = TheGeometryHooks().layerLead;
    ElementIterator* at = item.kind == PickedElement ? item.iterator() : nullptr;
    ElementIterator first(MaskContour, &island);
    IslandPath* path = at && at->isValid() ? at->path() : (first.isValid() ? first.path() : nullptr);
    return layerLead && path && layerLead(path->name.c_str(), 1, island.kind, lead);
}

// The result is 1 for a refused feature too; only finishCommand is told the difference.
int EndFeature(PartCanvas& c, bool ok)
{
    c.finishCommand(ok ? 1 : 0);
    return 1;
}

}  // namespace

// --- stitches

int StartDoStitch(PartCanvas& c, String&)
{
    c.snaps.snapMaskMode = true;
    c.snaps.snapMask = c.snaps.snapMaskSaved;
    EditCommand& command = c.currentCommand;
    // The number of values selects the work: one adds a gap of that size at the point, none
    // removes the gap near it, and two or more set the gaps of the picked items' islands.
    const int defaults = static_cast<int>(command.defaultValues.size());
    const double tol = CurrentUnits().tolerance();
    if (defaults <= 1 && c.workingPart) {
        ElementIterator at;
        const Point3 p = c.movedStartPoint;
        // The search starts at the pick radius turned into drawing units, so an island farther
        // from the point is not taken; among equal distances the first stays.
        double best = c.pixelLength(c.snaps.pickRadius) + tol;
        Island* owner = nullptr;
        for (Island* island : c.workingPart->islands) {
            ElementIterator here(MaskContour, island);
            const double d = island ? island->distanceTo(p, &here, false) : NoValue;
            if (d < best) {
                best = d;
                at = here;
                owner = island;
            }
        }
        if (owner && defaults == 1 && command.defaultValue(0) > 0) {
            c.pushUndo(DictionaryText(FeatureManStitchUndoText), 1);
            owner->addGap(p, command.defaultValue(0), &at);
            c.tellChecker(owner);
        } else if (owner && defaults == 0) {
            c.pushUndo(DictionaryText(FeatureRemStitchUndoText), 1);
            owner->removeGapNear(p, tol);
            c.tellChecker(owner);
        }
        c.invalidate();
        c.nextStep(0);
        return 1;
    }
    if (c.pickedItems.count() > 0) {
        c.pushUndo(DictionaryText(FeatureStitchUndoText), 1);
        const double size = command.defaultValue(0);
        const int count = static_cast<int>(std::trunc(command.defaultValue(1)));
        const String answer = command.peekDefaultText(2);
        const int atEnds = answer.equalsNoCase("y") || answer.equalsNoCase(DictionaryText(FeatureYesText)) ? 1 : 0;
        for (PickedItem* item : c.pickedItems)
            if (Island* island = item && !item->isProtected(c.currentLayer) ? item->island() : nullptr) {
                Lead lead;
                const bool found = StitchLead(*item, *island, lead);
                island->setGaps(size, count, atEnds, found ? &lead : nullptr);
                c.tellChecker(island);
            }
        c.clearPickedItems(0);
        c.pickedPoints.clear();
        c.invalidate();
    }
    return 1;
}

// Drafting is toggled last, after the picks, the step index and the transient state of the stitch
// command have been reset.
int FinishDoStitch(PartCanvas& c, int)
{
    c.snaps.snapMaskMode = true;
    c.snaps.snapMask = c.snaps.snapMaskSaved;
    c.clearPickedItems(0);
    c.stepIndex = 0;
    c.resetTransient();
    c.editor->toggleDrafting(1, 1);
    return 0;
}

// --- features cut into an element

int StartDoSlit(PartCanvas& c, String&)
{
    PathElement* e = FirstPickedElement(c);
    Point3 p1 = c.dragStartPoint, p2 = c.movedStartPoint, x;
    ElementIterator at;
    // All tests come before pushUndo, so a refused slit leaves neither a change nor an undo step.
    if (!e || !SlitCrossing(e, p1, p2, x) || !LocateInPart(*c.workingPart, e, at))
        return EndFeature(c, false);
    c.pushUndo(DictionaryText(FeatureSlitUndoText), 1);
    Island* island = at.island;
    auto* slit = new IslandPath(*island->path(at.pathIndex));
    slit->processKind = ProcessChainLink;
    slit->setPathValue(0);
    // Out to the tip and back, so the slit path ends on the outline where it began.
    slit->append(LineElement::fromPoints(x, p2));
    slit->append(LineElement::fromPoints(p2, x));
    PathElement* before = e->pieceTo(x, 1);
    PathElement* after = e->pieceTo(x, 0);
    c.replaceElement(e, {before, after});
    // The slit path goes in where the element was: before the piece after, or after the piece before.
    ElementIterator place(MaskAll, island);
    if (after && place.locateElement(after)) {
        place.insertPath(slit, 0);
    } else if (before && LocateInPart(*c.workingPart, before, place)) {
        island->paths.insertAt(slit, place.pathIndex + 1);
    } else {
        island->appendPath(slit);
    }
    // The path list was changed directly, so the island and the checker are told here.
    island->invalidate(true);
    c.tellChecker(island);
    return EndFeature(c, true);
}

namespace {

// The vee notch and the tag: both cut at the first picked point, towards the side point.
int CutNotchAtPoint(PartCanvas& c, bool tag)
{
    PathElement* e = FirstPickedElement(c);
    const double w = c.currentCommand.defaultValue(0), d = c.currentCommand.defaultValue(1);
    if (!e || c.pickedPoints.size() < 2 || w <= 0 || d <= 0)
        return EndFeature(c, false);
    const Point3 x = e->closestPoint(c.pickedPoints[0]);
    const Point3 side = c.pickedPoints[1];
    NotchSpan span;
    if (!FindNotchSpan(c, e, x, w / 2, w / 2, span))
        return EndFeature(c, false);
    c.pushUndo(DictionaryText(FeatureNotchUndoText), 1);
    if (tag) {
        // Computed about the origin, the apex is a shift of length d towards the side point, and
        // both edges move by it. Edges (0, 0) and (10, 0) with d 4 give the corners (0, 4) and
        // (10, 4), so the tag keeps its full width.
        const Point3 lift = NotchApex(span.e1, span.e2, Point3(0, 0), d, Point3(side.x - x.x, side.y - x.y));
        CutNotch(c, span,
                 {Point3(span.e1.x + lift.x, span.e1.y + lift.y), Point3(span.e2.x + lift.x, span.e2.y + lift.y)});
    } else {
        CutNotch(c, span, {NotchApex(span.e1, span.e2, x, d, side)});
    }
    return EndFeature(c, true);
}

}  // namespace

int StartDoVeeNotch(PartCanvas& c, String&)
{
    return CutNotchAtPoint(c, false);
}

int StartDoTag(PartCanvas& c, String&)
{
    return CutNotchAtPoint(c, true);
}

// Only the width is a typed value; depth and slope come from the drawn line, whose far end p2
// becomes the apex.
int StartDoSlopingNotch(PartCanvas& c, String&)
{
    PathElement* e = FirstPickedElement(c);
    const double w = c.currentCommand.defaultValue(0);
    Point3 p1 = c.dragStartPoint, p2 = c.movedStartPoint, x;
    NotchSpan span;
    if (!e || w <= 0 || !SlitCrossing(e, p1, p2, x) || !FindNotchSpan(c, e, x, w / 2, w / 2, span))
        return EndFeature(c, false);
    c.pushUndo(DictionaryText(FeatureNotchUndoText), 1);
    CutNotch(c, span, {p2});
    return EndFeature(c, true);
}

namespace {

// The two picked lines and where they meet (of two crossings the one nearer the first's end).
bool MeetingLines(PartCanvas& c, PathElement*& a, PathElement*& b, Point3& j)
{
    // Two picks are needed, and their order counts: the callers treat the first line as ending at
    // the corner and the second as starting there.
    PickedItem* first = c.pickedItems.count() > 1 ? c.pickedItems.at(0) : nullptr;
    PickedItem* second = first ? c.pickedItems.at(1) : nullptr;
    a = first && first->kind == PickedElement ? first->element() : nullptr;
    b = second && second->kind == PickedElement ? second->element() : nullptr;
    if (!a || !b || a == b || a->kind != KindLine || b->kind != KindLine)
        return false;
    Point3 p, q;
    const int n = a->intersect(*b, &p, &q, 0);
    if (n <= 0)
        return false;
    j = n > 1 && q.distanceTo(a->endPoint()) < p.distanceTo(a->endPoint()) ? q : p;
    return std::fabs(j.x) < NoValue && std::fabs(j.y) < NoValue;
}

}  // namespace

// Each line is cut back d from the corner, and the pieces removed are moved w towards the side
// point. Lines (0, 0) to (100, 0) to (100, 100) with d 10, w 5 and side (90, 10) become (0, 0),
// (90, 0), (90, 5), (95, 5), (95, 10), (100, 10), (100, 100).
int StartDoJunctionNotch(PartCanvas& c, String&)
{
    PathElement *a = nullptr, *b = nullptr;
    Point3 j;
    const double w = c.currentCommand.defaultValue(0), d = c.currentCommand.defaultValue(1);
    const Point3 side = c.movedStartPoint;
    if (!(w > 0) || !(d > 0) || !MeetingLines(c, a, b, j) || a->length() < d || b->length() < d)
        return EndFeature(c, false);
    c.pushUndo(DictionaryText(FeatureJunctionUndoText), 1);
    JoinAtIntersection(*a, *b, j);
    // Joining can change the lengths, so they are tested again; if one is now below d, the command
    // ends as done with the joined corner and no notch.
    if (a->length() < d || b->length() < d)
        return EndFeature(c, true);
    const Point3 cutA = j.pointTowards(a->startPoint(), d), cutB = j.pointTowards(b->endPoint(), d);
    auto* pieceA = LineElement::fromPoints(cutA, j);
    auto* pieceB = LineElement::fromPoints(j, cutB);
    PathElement* offA = OffsetTowards(pieceA, side, w, true);
    PathElement* offB = OffsetTowards(pieceB, side, w, true);
    const bool met = JoinAtIntersection(*offA, *offB, j) != 0;
    std::vector<PathElement*> corner{LineElement::fromPoints(a->startPoint(), cutA)};
    LineElement connectA(cutA.x, cutA.y, offA->startPoint().x, offA->startPoint().y);
    LineElement connectB(offB->endPoint().x, offB->endPoint().y, cutB.x, cutB.y);
    Point3 x, y;
    // With w 20 in the example above, the connecting lines run from (90, 0) to (90, 20) and from
    // (80, 10) to (100, 10), and cross at (90, 10).
    if (connectA.intersect(connectB, &x, &y, 1) > 0) {
        // The connecting lines cross: they meet there and the offset pieces go.
        corner.push_back(LineElement::fromPoints(cutA, x));
        corner.push_back(LineElement::fromPoints(x, cutB));
    } else {
        corner.push_back(LineElement::fromPoints(cutA, offA->startPoint()));
        // Clones go into the corner, because offA and offB are deleted below.
        corner.push_back(offA->clone());
        if (!met)
            corner.push_back(LineElement::fromPoints(offA->endPoint(), offB->startPoint()));
        corner.push_back(offB->clone());
        corner.push_back(LineElement::fromPoints(offB->endPoint(), cutB));
    }
    delete offA;
    delete offB;
    const Point3 endB = b->endPoint();
    // The whole corner replaces a, and b only loses its first stretch, so the elements stay in
    // outline order.
    c.replaceElement(a, corner);
    c.replaceElement(b, {LineElement::fromPoints(cutB, endB)});
    return EndFeature(c, true);
}

int StartDoRectNotch(PartCanvas& c, String&)
{
    PathElement *a = nullptr, *b = nullptr;
    Point3 j;
    const double w = c.currentCommand.defaultValue(0), d = c.currentCommand.defaultValue(1);
    if (!(w > 0) || !(d > 0) || !MeetingLines(c, a, b, j))
        return EndFeature(c, false);
    // Pushed before the join, because the join already changes the lines; the refusal below relies
    // on this step to take it back.
    c.pushUndo(DictionaryText(FeatureRectNotchUndoText), 1);
    JoinAtIntersection(*a, *b, j);
    // Into the corner: along the bisector of the two directions at the corner.
    const double da = a->endAngle(), db = b->startAngle();
    // The point q serves only to tell OffsetTowards which side to take.
    const double inward = NormaliseAngle((da - db) / 2 + db + 270);
    Point3 q;
    PolarPoint(q.x, q.y, j.x, j.y, w, inward);
    // Line a moves by w and b by d, so their crossing t, the notch's inner corner, is w away from
    // a and d away from b.
    PathElement* offA = OffsetTowards(a, q, w, false);
    PathElement* offB = OffsetTowards(b, q, d, false);
    Point3 t, other, footA, footB;
    const int n = offA && offB ? offA->intersect(*offB, &t, &other, 0) : 0;
    delete offA;
    delete offB;
    // Both feet must lie on the lines themselves; a notch too large for a line puts a foot past
    // its end.
    if (n <= 0 || !a->perpendicularFoot(t, footA) || !b->perpendicularFoot(t, footB) ||
        a->distanceTo(footA) > CurrentUnits().tolerance() || b->distanceTo(footB) > CurrentUnits().tolerance()) {
        c.undo(0, 1);
        return EndFeature(c, false);
    }
    const Point3 startA = a->startPoint(), endB = b->endPoint();
    // Lines (0, 0) to (100, 0) to (100, 50) with w 10, d 20 and t at (80, 10) have feet (80, 0)
    // and (100, 10), so the outline runs (0, 0), (80, 0), (80, 10), (100, 10), (100, 50).
    c.replaceElement(a, {LineElement::fromPoints(startA, footA), LineElement::fromPoints(footA, t),
                         LineElement::fromPoints(t, footB)});
    c.replaceElement(b, {LineElement::fromPoints(footB, endB)});
    return EndFeature(c, true);
}

int StartDoPerp(PartCanvas& c, String&)
{
    PathElement* e = FirstPickedElement(c);
    Point3 foot;
    ElementIterator at;
    if (!e || !e->perpendicularFoot(c.movedStartPoint, foot) || !LocateInPart(*c.workingPart, e, at))
        return EndFeature(c, false);
    c.pushUndo(DictionaryText(FeaturePerpUndoText), 1);
    // The mark goes into the same path straight after the picked element, which itself stays
    // uncut.
    at.island->path(at.pathIndex)->elements.insertAt(LineElement::fromPoints(c.movedStartPoint, foot),
                                                    at.elementIndex + 1);
    at.island->invalidate(true);
    c.tellChecker(at.island);
    return EndFeature(c, true);
}

int StartDoSlottedHole(PartCanvas& c, String&)
{
    // The value l is the distance between the arc centres, not the overall length. With l 30, w 10
    // and alpha 0 about (0, 0), the centres are (15, 0) and (-15, 0) and the radius is 5, a hole
    // of 40 by 10. An l of 0 is accepted and puts both centres on one point.
    const double l = c.currentCommand.defaultValue(0), w = c.currentCommand.defaultValue(1);
    const double alpha = c.currentCommand.defaultValue(2);
    if (!(w > 0) || l < 0 || !c.workingPart)
        return EndFeature(c, false);
    const Point3 centre = c.movedStartPoint;
    Point3 a, b;
    PolarPoint(a.x, a.y, centre.x, centre.y, l / 2, alpha);
    PolarPoint(b.x, b.y, centre.x, centre.y, l / 2, alpha + 180);
    auto* atA = new ArcElement(a.x, a.y, w / 2, NormaliseAngle(alpha + 270), NormaliseAngle(alpha + 90), 0);
    auto* atB = new ArcElement(b.x, b.y, w / 2, NormaliseAngle(alpha + 90), NormaliseAngle(alpha + 270), 0);
    delete c.previewIsland;
    c.previewIsland = c.newIsland(nullptr);
    // Added head to tail: each element starts where the one before it ends, and the last line
    // returns to the first arc's start.
    c.addElement(c.previewIsland, atA);
    c.addElement(c.previewIsland, LineElement::fromPoints(atA->endPoint(), atB->startPoint()));
    c.addElement(c.previewIsland, atB);
    c.addElement(c.previewIsland, LineElement::fromPoints(atB->endPoint(), atA->startPoint()));
    // A grown count after the commit tells that an island was added; the last one is then picked.
    const int before = c.workingPart->islandCount();
    c.commitDraftIsland();
    c.clearPickedItems(1);
    if (c.workingPart->islandCount() > before)
        c.pickIsland(c.workingPart->island(c.workingPart->islandCount() - 1));
    c.refresh(1, 1);
    c.nextStep(0);
    return 1;
}
