// The corner commands on the canvas: corners found among the picks, a fillet arc put into a corner, the
// two-element fillet with its tries, and the chamfer. The geometry itself is CornerGeometry's.

#include "editor/PartCanvas.h"

#include "database/Setup.h"
#include "database/Units.h"
#include "editor/CornerGeometry.h"
#include "editor/PartEditor.h"
#include "foundation/Dictionary.h"
#include "geometry/ArcElement.h"
#include "geometry/Island.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"

#include <algorithm>
#include <cmath>

namespace {

// Finds the corners among the picked elements and islands and rounds or bevels them in the working
// part. collectCorners fills pickedPoints and, for island joints, the parallel list cornerPairs.
// filletAtPoint takes its corner from dragStartPoint, settles which two elements meet there and
// hands them to filletCorner, which puts in the arc, trims both and notes the island in
// filletedIslands. tellCheckerOfFillets must run after the last corner, since that is where the
// checker learns of those islands. filletTwoPicks drives this path itself, while chamferCorner
// works apart from it and puts in a line.
enum : int { CornerFilletUndoText = 2141, CornerChamferUndoText = 2345 };

// Compares x and y separately, so the reach is a square: with a tolerance of 0.1 the points (0, 0)
// and (0.1, 0.1) meet although they lie about 0.14 apart.
bool CornerPointsMeet(const Point3& a, const Point3& b, double tol)
{
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

double CornerUnitTolerance()
{
    return CurrentUnits().tolerance();
}

// Moves the element's start (or end) to the point; a move that fails is undone.
bool MoveElementEnd(PathElement* e, const Point3& p, bool atStart)
{
    const Point3 old = atStart ? e->startPoint() : e->endPoint();
    const bool done = atStart ? e->trimStart(p) : e->trimEnd(p);
    if (!done) {
        if (atStart)
            e->setStartPoint(old);
        else
            e->setEndPoint(old);
    }
    return done;
}

// The element that follows (or precedes) the one at the position along its island, round a closed one.
PathElement* CornerNeighbour(ElementIterator at, bool after)
{
    ElementIterator it(MaskContour, at.island);
    if (!it.isValid() || !it.locateElement(at.element()))
        return nullptr;
    // A non-zero result means the walk ran off the end. An open island has no neighbour there; a
    // closed one goes on from its other end.
    const int ended = after ? it.advance() : it.retreat();
    if (ended) {
        if (!at.island->isClosed())
            return nullptr;
        if (after)
            it.first();
        else
            it.last();
    }
    // In a closed island of one element the wrap comes back to the same element, which must not be
    // paired with itself.
    return it.element() == at.element() ? nullptr : it.element();
}

}  // namespace

// The island is invalidated before its extents are read, so the box comes from the changed
// geometry. Without a checker nothing happens here, not even the invalidation, so replaceElement
// and filletCorner do that themselves.
void PartCanvas::tellChecker(Island* island)
{
    if (!checker || !island)
        return;
    Extent box;
    island->invalidate(true);
    island->extents(box, MaskAllPaths);
    if (box.isValid())
        checker->collectIslands(box);
}

// Takes ownership of the pieces: they go into the path at the element's place, or are deleted when
// the element is not in the part. Null pieces leave no gap, so for an element at index 3 the
// pieces A, null, B land at 3 and 4. Once replaced, the element is gone and the caller must not
// use it.
void PartCanvas::replaceElement(PathElement* e, std::vector<PathElement*> pieces)
{
    ElementIterator at;
    if (!workingPart || !LocateInPart(*workingPart, e, at)) {
        for (PathElement* piece : pieces)
            delete piece;
        return;
    }
    // Nothing may still point at the element once it is gone.
    for (int i = pickedItems.count() - 1; i >= 0; --i) {
        PickedItem* item = pickedItems.at(i);
        if (item && item->kind == PickedElement && item->element() == e)
            pickedItems.removeAt(i, true);
    }
    // These four are let go whatever they hold, without a test for this element.
    for (ElementIterator* held : {&hover, &spanPreviewHover, &spanAnchor, &spanEnd})
        held->detach();
    IslandPath* path = at.island->path(at.pathIndex);
    path->elements.removeAt(at.elementIndex, true);
    int slot = at.elementIndex;
    for (PathElement* piece : pieces)
        if (piece)
            path->elements.insertAt(piece, slot++);
    at.island->invalidate(true);
    at.island->setClosed(false);
    at.island->isClosed(true);
    tellChecker(at.island);
}

// Appends to pickedPoints without clearing it. For picked lines (0,0)-(10,0) and (10,0)-(10,5) the
// loose list starts as (0,0), (10,0); the first line's end takes (10,0) and becomes a corner, the
// second's end (10,5) finds no match and joins the list.
void PartCanvas::collectCorners()
{
    std::vector<Point3> loose;
    std::vector<PathElement*> elements;
    for (PickedItem* item : pickedItems)
        if (item && item->kind == PickedElement && item->element())
            elements.push_back(item->element());
    // The starts go in before any end is looked at, so the order of the picks does not matter.
    for (PathElement* e : elements)
        loose.push_back(e->startPoint());
    auto takeMatch = [this, &loose](const Point3& p) {
        for (size_t i = 0; i < loose.size(); ++i)
            if (CornerPointsMeet(loose[i], p, tolerance)) {
                // A matched point is used up, so it cannot serve a second corner.
                loose.erase(loose.begin() + static_cast<long>(i));
                return true;
            }
        return false;
    };
    for (PathElement* e : elements) {
        const Point3 end = e->endPoint();
        if (takeMatch(end))
            pickedPoints.push_back(end);
        else
            loose.push_back(end);
    }
    // Ends were already compared with the starts and with earlier ends, so what can still meet
    // here is two starts, as in lines (0,0)-(10,0) and (0,0)-(0,5).
    for (size_t i = 0; i < loose.size(); ++i)
        for (size_t j = i + 1; j < loose.size(); ++j)
            if (CornerPointsMeet(loose[i], loose[j], tolerance)) {
                pickedPoints.push_back(loose[i]);
                // The higher index goes first; erasing i before j would shift j onto the next
                // point.
                loose.erase(loose.begin() + static_cast<long>(j));
                loose.erase(loose.begin() + static_cast<long>(i));
                // The next point has slid into slot i, so that slot is looked at again. At i = 0
                // the unsigned value wraps and the loop's ++i brings it back to 0.
                --i;
                break;
            }
    for (PickedItem* item : pickedItems) {
        Island* island = item && item->kind == PickedIsland ? item->island() : nullptr;
        if (!island)
            continue;
        std::vector<PathElement*> chain;
        ElementIterator it(MaskContour, island);
        if (it.isValid())
            do
                chain.push_back(it.element());
            while (!it.advance());
        const size_t n = chain.size();
        // Four elements have four joints in a closed island, the last back to the first through
        // the modulo, and three in an open one. A single element has none either way.
        const size_t pairs = island->isClosed() && n > 1 ? n : (n > 0 ? n - 1 : 0);
        for (size_t k = 0; k < pairs; ++k) {
            const Point3 end = chain[k]->endPoint();
            if (CornerPointsMeet(end, chain[(k + 1) % n]->startPoint(), 0.1)) {
                pickedPoints.push_back(end);
                // Keeps the pair at the same index as its point. If picked elements gave two
                // points before the first joint, the resize fills slots 0 and 1 with null pairs
                // and the joint goes to slot 2.
                cornerPairs.resize(pickedPoints.size() - 1);
                cornerPairs.emplace_back(chain[k], chain[(k + 1) % n]);
            }
        }
    }
}

// Rounds the corner at dragStartPoint with the command's first value as radius; returns 1 when an
// arc went in, else 0. The two elements come from the hinted pair, from exactly two picked
// elements, or from a search of the part, in that order.
int PartCanvas::filletAtPoint()
{
    const Point3 corner = dragStartPoint;
    // filletCorner reads the corner from movedStartPoint, so it has to be set before the call.
    movedStartPoint = corner;
    const double radius = currentCommand.defaultValue(0);
    if (IsHugePoint(corner) || std::fabs(radius) <= CornerUnitTolerance() || !workingPart)
        return 0;
    ElementIterator firstAt, secondAt;
    bool haveFirst = false, haveSecond = false;
    // The joint of a picked island is known from its walk; searching the part for it at every corner made
    // rounding every corner of a big outline quadratic.
    const size_t hint = cornerHint;
    // The hint serves one search. Left standing, it would be tried again for the next corner.
    cornerHint = static_cast<size_t>(-1);
    // The list can be shorter than pickedPoints and hold null pairs, and trimming may have moved
    // the ends since the walk, so the pair counts only while both ends still lie at the corner.
    if (hint < cornerPairs.size() && cornerPairs[hint].first &&
        CornerPointsMeet(cornerPairs[hint].first->endPoint(), corner, tolerance) &&
        CornerPointsMeet(cornerPairs[hint].second->startPoint(), corner, tolerance))
        return filletCorner(cornerPairs[hint].first, cornerPairs[hint].second, radius, 1);
    PickedItem* pickA = pickedItems.count() == 2 ? pickedItems.at(0) : nullptr;
    PickedItem* pickB = pickedItems.count() == 2 ? pickedItems.at(1) : nullptr;
    if (pickA && pickB && pickA->kind == PickedElement && pickB->kind == PickedElement && pickA->element() &&
        pickB->element()) {
        haveFirst = LocateInPart(*workingPart, pickedItems.at(0)->element(), firstAt) != 0;
        haveSecond = LocateInPart(*workingPart, pickedItems.at(1)->element(), secondAt) != 0;
    } else {
        // The element ends at the corner, in the part's order.
        for (Island* island : workingPart->islands) {
            ElementIterator it(MaskContour, island);
            if (!island || !it.isValid())
                continue;
            do {
                PathElement* e = it.element();
                // The continue jumps to the loop condition, so the iterator still advances.
                if (!CornerPointsMeet(e->startPoint(), corner, tolerance) &&
                    !CornerPointsMeet(e->endPoint(), corner, tolerance))
                    continue;
                if (!haveFirst) {
                    firstAt = it;
                    haveFirst = true;
                } else if (!haveSecond && e != firstAt.element()) {
                    secondAt = it;
                    haveSecond = true;
                }
            } while (!haveSecond && !it.advance());
            if (haveSecond)
                break;
        }
        // One element alone reaches the corner, so its neighbour on that side is taken, even if
        // that one's end lies outside the tolerance: the preceding element when the corner is at
        // the start, the following one otherwise.
        if (haveFirst && !haveSecond) {
            const bool atStart = CornerPointsMeet(firstAt.element()->startPoint(), corner, tolerance);
            if (PathElement* next = CornerNeighbour(firstAt, !atStart))
                haveSecond = LocateInPart(*workingPart, next, secondAt) != 0;
        }
    }
    if (!haveFirst || !haveSecond)
        return 0;
    PathElement* first = firstAt.element();
    PathElement* second = secondAt.element();
    int inOrder = 0;
    // In order means that first ends and second starts at the corner, within one island. If
    // neither arrangement fits, the flag stays 0 and filletCorner calls PutCornerInOrder.
    if (firstAt.island == secondAt.island && first != second) {
        if (CornerPointsMeet(first->endPoint(), corner, tolerance) &&
            CornerPointsMeet(second->startPoint(), corner, tolerance)) {
            inOrder = 1;
        } else if (CornerPointsMeet(second->endPoint(), corner, tolerance) &&
                   CornerPointsMeet(first->startPoint(), corner, tolerance)) {
            std::swap(first, second);
            inOrder = 1;
        }
    }
    return filletCorner(first, second, radius, inOrder);
}

// A non-zero inOrder is the caller's promise that first runs into the corner and second out of it.
// The radius may be negative, since its size alone is tested here.
int PartCanvas::filletCorner(PathElement* first, PathElement* second, double radius, int inOrder)
{
    if (std::fabs(radius) <= CornerUnitTolerance() || !first || !second || !workingPart)
        return 0;
    if (!inOrder && !PutCornerInOrder(first, second, tolerance))
        return 0;
    Point3 t1, t2;
    ArcElement* arc =
        FitFilletArc(*first, *second, radius, movedStartPoint, tolerance, CornerUnitTolerance(), t1, t2);
    ElementIterator at;
    if (!arc || !LocateInPart(*workingPart, first, at)) {
        delete arc;
        return 0;
    }
    Island* island = at.island;
    // The arc belongs to the path from here on. It goes right behind first, so the path runs
    // first, arc, second.
    at.island->path(at.pathIndex)->elements.insertAt(arc, at.elementIndex + 1);
    const bool leads = island->lead.hasLeadIn() || island->lead.hasLeadOut();
    // The settings are copied before the leads come off, and the leads go back on after the
    // trimming, so they are applied to the rounded outline.
    Lead settings(island->lead);
    if (leads)
        island->removeLeads();
    // t1 and t2 are where the arc touches. For lines (0,0)-(10,0) and (10,0)-(10,10) with an arc
    // of radius 2 inside the corner they are (8,0) and (10,2).
    first->trimEnd(t1);
    second->trimStart(t2);
    if (leads)
        island->applyLeads(settings);
    island->invalidate(true);
    // The checker hears of each island once, when the command has done all its corners.
    if (std::find(filletedIslands.begin(), filletedIslands.end(), island) == filletedIslands.end())
        filletedIslands.push_back(island);
    return 1;
}

// The list holds plain pointers, so it must be emptied while the islands still exist and before
// another command adds to it.
void PartCanvas::tellCheckerOfFillets()
{
    for (Island* island : filletedIslands)
        tellChecker(island);
    filletedIslands.clear();
}

// Expects exactly two picked elements, with the points they were picked at in dragStartPoint and
// movedStartPoint. The result is 0 whether or not a fillet was made.
int PartCanvas::filletTwoPicks()
{
    if (pickedItems.count() != 2 || !workingPart)
        return 0;
    PathElement* e1 = pickedItems.at(0)->element();
    PathElement* e2 = pickedItems.at(1)->element();
    if (!e1 || !e2 || e1 == e2)
        return 0;
    pushUndo(DictionaryText(CornerFilletUndoText), 1);
    // A fillet that finds no way leaves both elements as they were.
    PathElement* kept1 = e1->clone();
    PathElement* kept2 = e2->clone();
    // Copied because the fillet calls overwrite both members, while the choice of side and
    // crossing below needs the picked places.
    const Point3 pick1 = dragStartPoint, pick2 = movedStartPoint;
    bool done = false;
    const Point3 s1 = e1->startPoint(), f1 = e1->endPoint(), s2 = e2->startPoint(), f2 = e2->endPoint();
    const bool meet = CornerPointsMeet(f1, s2, tolerance) || CornerPointsMeet(f1, f2, tolerance) ||
                      CornerPointsMeet(s1, s2, tolerance) || CornerPointsMeet(s1, f2, tolerance);
    if (meet) {
        // Elements that meet keep their directions: turning one round in a closed outline would break it.
        pickedPoints.clear();
        collectCorners();
        const std::vector<Point3> corners = pickedPoints;
        for (const Point3& corner : corners) {
            dragStartPoint = corner;
            // The call stands left of the || so that it runs for a second corner too; two arcs
            // that share both ends have two.
            done = filletAtPoint() != 0 || done;
        }
        pickedPoints.clear();
        cornerPairs.clear();
    } else {
        // Each element keeps the side it was picked on: the first runs to the corner, the second from it.
        auto halfPiece = [](PathElement* e, const Point3& pick) {
            PathElement* piece = e->pieceTo(pick, 1);
            const double length = piece ? piece->length() : -1;
            delete piece;
            return length;
        };
        const double piece1 = halfPiece(e1, pick1), piece2 = halfPiece(e2, pick2);
        // Lengths of 10 and pieces of 7 turn the first (7 > 5) and leave the second. Pieces of 3
        // do the opposite. A missing piece counts as -1, which leaves the first and turns the
        // second.
        if (piece1 > e1->length() / 2)
            e1->reverse();
        if (piece2 < 0 || piece2 < e2->length() / 2)
            e2->reverse();
        auto chooseX = [&](int bounded, Point3& x) {
            Point3 a, b;
            const int n = e1->intersect(*e2, &a, &b, bounded);
            if (n <= 0)
                return false;
            auto sum = [&](const Point3& p) {
                return std::hypot(p.x - pick1.x, p.y - pick1.y) + std::hypot(p.x - pick2.x, p.y - pick2.y);
            };
            // Of two crossings the one with the smaller summed distance to both picks wins, and a
            // tie goes to a. For picks (0,0) and (10,0), (5,1) beats (5,20).
            x = n > 1 && sum(b) < sum(a) ? b : a;
            return sum(x) < NoValue;
        };
        auto filletAt = [&](const Point3& x) {
            refresh(1, 1);
            dragStartPoint = x;
            return filletAtPoint() != 0;
        };
        Point3 x;
        if (chooseX(1, x)) {
            const Point3 old2 = e2->startPoint();
            if (MoveElementEnd(e2, x, true)) {
                if (MoveElementEnd(e1, x, false))
                    done = filletAt(x);
                else
                    e2->setStartPoint(old2);
            }
        } else if (chooseX(0, x)) {
            // The tries in their order: which end of each moves, and which then turn round.
            const struct {
                // Whichever try succeeds, the first element finally ends at x and the second
                // starts there. In the second try both starts move to x and the first element is
                // then reversed.
                bool secondStart, firstStart, reverseFirst, reverseSecond;
            } tries[] = {{true, false, false, false}, {true, true, true, false}, {false, true, true, true},
                         {false, false, false, true}};
            for (const auto& t : tries) {
                const Point3 old2 = t.secondStart ? e2->startPoint() : e2->endPoint();
                if (!MoveElementEnd(e2, x, t.secondStart))
                    continue;
                if (!MoveElementEnd(e1, x, t.firstStart)) {
                    if (t.secondStart)
                        e2->setStartPoint(old2);
                    else
                        e2->setEndPoint(old2);
                    continue;
                }
                if (t.reverseFirst)
                    e1->reverse();
                if (t.reverseSecond)
                    e2->reverse();
                // The first try that moves both ends settles it; the loop stops even when the
                // fillet then fails.
                done = filletAt(x);
                break;
            }
        }
        // The last resort for two lines, parallel ones included: a half circle joins them. It
        // bypasses filletCorner, so the checker is told directly.
        if (!done && e1->kind == KindLine && e2->kind == KindLine) {
            ElementIterator at;
            ArcElement* half = JoinLinesByHalfCircle(*e1, *e2, tolerance);
            if (half && LocateInPart(*workingPart, e1, at)) {
                at.island->path(at.pathIndex)->elements.insertAt(half, at.elementIndex + 1);
                tellChecker(at.island);
                done = true;
            } else {
                delete half;
            }
        }
    }
    // The clones were taken before any reversing or trimming. replaceElement takes them over and
    // removes e1 and e2, so neither pointer may be used after this.
    if (!done) {
        replaceElement(e1, {kept1});
        replaceElement(e2, {kept2});
    } else {
        delete kept1;
        delete kept2;
    }
    tellCheckerOfFillets();
    clearPickedItems(1);
    refresh(1, 0);
    return 0;
}

int PartCanvas::chamferCorner()
{
    EditCommand* table = findCommand("chamfer");
    if (!table || pickedItems.count() < 2 || !workingPart)
        return 0;
    const double d1 = table->defaultValue(0), d2 = table->defaultValue(1);
    // With "a" as the chamfer command's second text, the current command's first value is the
    // angle and its second text may ask for trimming; otherwise its first text may.
    const bool angleForm = table->peekDefaultText(1).equalsNoCase("a");
    const double angle = angleForm ? currentCommand.defaultValue(0) : 0;
    const bool trim = currentCommand.peekDefaultText(angleForm ? 1 : 0).equalsNoCase("t");
    PathElement* e1 = pickedItems.at(0)->element();
    PathElement* e2 = pickedItems.at(1)->element();
    // An element must be strictly longer than its cut: a length of 5 with a distance of 5 is
    // refused. The undo step is pushed after this test, so a refusal leaves none.
    if (e1 && e2 && e1 != e2 && e1->length() > d1 && e2->length() > d2) {
        pushUndo(DictionaryText(CornerChamferUndoText), 1);
        ElementIterator at;
        LineElement* line =
            ChamferElements(*e1, *e2, dragStartPoint, movedStartPoint, d1, d2, angle, trim, CornerUnitTolerance());
        if (line && LocateInPart(*workingPart, e1, at)) {
            at.island->path(at.pathIndex)->elements.insertAt(line, at.elementIndex + 1);
            tellChecker(at.island);
        } else {
            delete line;
        }
    }
    // Reached by a refused chamfer too, so the picks are dropped and the command steps on either
    // way.
    clearPickedItems(1);
    refresh(1, 1);
    nextStep(0);
    return 0;
}
