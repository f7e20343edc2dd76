/*
 * Moves an island's contour elements sideways by a distance and then closes the gaps this opens
 * between neighbours. The per-path offset takes its distance from the kerf or the allowance; the
 * whole-island offset takes one distance, doubles the lead lines and records the original corner
 * of each element. Rounding and bevelling read those corners by position in the walk, so they must
 * follow the whole-island offset before elements are added or removed. The work is done in place
 * on the target island, which the object remembers between calls. The free functions at the end
 * serve single elements, axis-parallel runs and seam leads.
 */
#include "geometry/IslandOffset.h"

#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/ElementIterator.h"
#include "geometry/ContourWork.h"
#include "geometry/GeometryInternal.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double AngleTol = 0.01;

// Notches, named notches, placeholders and marks are no contour geometry.
bool IsContourElement(const PathElement* e)
{
    // The test is a range, so it relies on the kinds from KindNotch to KindMark being numbered
    // together. A null element is no contour element either.
    return e && !(e->kind >= KindNotch && e->kind <= KindMark);
}

// A place of an element in the island.
struct Slot {
    IslandPath* path;
    int index;
    // Looked up anew at each call, so a slot sees an element that was replaced in place. Inserting
    // or removing ahead of it in the same path makes the index wrong.
    PathElement* element() const { return path->elements.at(index); }
};

// Every contour element of every path (leads included, in travel order), or only of the ordinary paths.
std::vector<Slot> Walk(Island* island, bool ordinaryPathsOnly)
{
    // A null island gives an empty list, which the callers use as their check for a missing
    // target.
    std::vector<Slot> slots;
    for (int p = 0; island && p < island->pathCount(); ++p) {
        IslandPath* path = island->path(p);
        if (!path || (ordinaryPathsOnly && IsLeadPath(path)))
            continue;
        for (int i = 0; i < path->count(); ++i)
            if (IsContourElement(path->elements.at(i)))
                slots.push_back({path, i});
    }
    return slots;
}

// Joins to insert after an element; inserted last to first so that the slots stay valid meanwhile.
struct Insertion {
    Slot after;
    std::vector<PathElement*> elements;
};

// With joins due after indexes 0 and 1 of one path, the one after 1 goes in first. The other order
// would shift element 1 to index 2 and put its join in front of it. The result counts junctions,
// not elements: a bevel of two lines counts once.
int InsertAll(std::vector<Insertion>& insertions)
{
    for (auto it = insertions.rbegin(); it != insertions.rend(); ++it)
        for (size_t k = 0; k < it->elements.size(); ++k)
            it->after.path->elements.insertAt(it->elements[k], it->after.index + 1 + int(k));
    return int(insertions.size());
}

} // namespace

IslandOffset::IslandOffset() = default;

// A nonzero allowance selects allowance mode, zero selects kerf mode; the number itself is not
// kept.
IslandOffset::IslandOffset(int allowance, const Machine* machine, int material, int gauge)
    : IslandOffset()
{
    allowanceMode = allowance != 0 ? 1 : 0;
    kerfMode = allowance == 0 ? 1 : 0;
    this->machine = machine;
    this->material = material;
    this->gauge = gauge;
}

void IslandOffset::clear()
{
    cornerPoints.clear();
}

// Switching the allowance off switches the kerf on, so this call cannot leave both modes off.
void IslandOffset::setAllowanceMode(bool on)
{
    allowanceMode = on ? 1 : 0;
    kerfMode = on ? 0 : 1;
}

double IslandOffset::pathAllowance(const IslandPath& path)
{
    return path.allowanceFlag ? path.allowance(true) : 0;
}

double IslandOffset::halfKerf(const IslandPath& path) const
{
    auto kerfWidth = TheGeometryHooks().toolKerfWidth;
    // Without a machine or a kerf hook there is no width to ask for, and the path stays where it
    // is.
    if (!machine || !kerfWidth)
        return 0;
    // A doubled line is cut whatever side it names: both of its elements lie on the kerf.
    if (path.directionCode == 0 && path.toolingMode != ToolingDoubledLine)
        return 0;
    // A kerf width of 2 gives 1, or -1 for direction code 2; kerfSign is then applied on top.
    double half = kerfWidth(*machine, path.name.c_str(), material, gauge) * 0.5;
    if (path.directionCode == 2)
        half = -half;
    return half * kerfSign;
}

// With both modes on the allowance wins here, whereas offsetEdges adds the two. With neither, the
// distance of the last offset call is answered.
double IslandOffset::edgeDistance(const IslandPath& path) const
{
    if (allowanceMode)
        return pathAllowance(path);
    if (kerfMode)
        return halfKerf(path);
    return distance;
}

int IslandOffset::offsetEdges(Island* target)
{
    island = target;
    // Each path gets its own distance below, so no common one is kept from an earlier call.
    distance = 0;
    if (!island)
        return 0;
    if (!allowanceMode && !kerfMode)
        return 1;
    ElementIterator it(MaskContour, island);
    if (!it.isValid())
        return 0;
    for (int p = 0; p < island->pathCount(); ++p) {
        IslandPath* path = island->path(p);
        if (!path || IsLeadPath(path))
            continue;
        const double h = kerfMode ? halfKerf(*path) : 0;
        const double d = h + (allowanceMode ? pathAllowance(*path) : 0);
        if (d == 0)
            continue;
        for (int i = 0; i < path->count(); ++i) {
            PathElement* e = path->elements.at(i);
            if (!IsContourElement(e))
                continue;
            // Taken before the move, since afterwards there is no other way to tell whether the
            // arc shrank.
            const double radiusBefore = e->kind == KindArc ? e->radius() : 0;
            e->offsetSideways(d);
            if (!kerfMode || e->kind != KindArc || !(e->radius() < radiusBefore))
                continue;
            // A half circle or more shrunk to a chord within the kerf: its halves can each meet a neighbour.
            auto* arc = static_cast<ArcElement*>(e);
            const double sweep = SweepAngle(arc->angleStart, arc->angleEnd, arc->clockwise != 0);
            // With a half kerf of 2, a half circle of radius 3 shrinks to radius 1; its chord of 2
            // is within the limit of 4, so it is split. One of radius 5 shrinks to 3, and its
            // chord of 6 keeps it whole.
            if (sweep >= 180 && Distance(arc->startPoint(), arc->endPoint(), 0) <= 2 * std::fabs(h)) {
                const Point3 middle = arc->midPoint();
                // The first half has to be taken while the arc still has its old start; then the
                // arc itself becomes the second half.
                PathElement* first = arc->pieceTo(middle, 1);
                if (first) {
                    arc->setStartPoint(middle);
                    path->elements.insertAt(first, i);
                    // Steps onto the remaining half, which is already offset and must not be moved
                    // a second time.
                    ++i;
                }
            }
        }
    }
    island->invalidate(true);
    return 1;
}

int IslandOffset::offsetIsland(Island* target, double d, int keepLeadsOnly, int dropLeadIns, int dropLeadOuts,
                               int dropJoinedLeads)
{
    island = target;
    distance = d;
    if (!island)
        return 0;
    // The removals come before the test for a zero distance, so a call with distance 0 can still
    // be used just to strip leads or contour.
    if (dropLeadIns)
        island->removeLeadInPaths();
    if (dropLeadOuts) {
        island->removeLeadOutPaths();
        island->removeExtensionPaths();
    }
    if (dropJoinedLeads)
        island->removeJoinedLeadPaths();
    if (keepLeadsOnly) {
        for (const Slot& slot : Walk(island, true)) {
            delete slot.element();
            // Emptied rather than removed, so that the indexes in the remaining slots still hold;
            // the purge follows once the loop is done.
            slot.path->elements.at(slot.index) = nullptr;
        }
        island->purgeEmptyPaths(true);
    }
    if (distance == 0)
        return 1;

    cornerPoints.clear();
    if (Walk(island, false).empty())
        return 0;
    // Read once before any element moves, so that every lead is doubled on the same basis.
    const bool kerfSideReversed = island->needsReversalForDirection();
    const bool outer = island->kind == IslandOuter;
    for (int p = 0; p < island->pathCount(); ++p) {
        IslandPath* path = island->path(p);
        if (!path)
            continue;
        // The path is reversed before its corners are recorded, because they must match the travel
        // order that the later walk finds.
        if (path->processKind == ProcessJoinedLeads) {
            // A joined lead turns round whole and is moved in place.
            path->reverseElements(0, path->count() - 1);
            for (PathElement* e : path->elements)
                if (IsContourElement(e)) {
                    // Recorded before the move: the original end point is the centre about which
                    // the corner is rounded later.
                    cornerPoints.push_back(e->endPoint());
                    e->offsetSideways(distance);
                }
            continue;
        }
        for (int i = 0; i < path->count(); ++i) {
            PathElement* e = path->elements.at(i);
            if (!IsContourElement(e))
                continue;
            int at = i;
            if (IsLeadPath(path)) {
                // The outline runs round a lead line and back: a reversed copy beside it.
                PathElement* back = e->clone();
                // Reversing swaps the sides, so the same distance moves the copy to the opposite
                // side of the lead line from the element itself.
                back->reverse();
                const bool backAfter = path->processKind == ProcessLeadIn ? kerfSideReversed : !kerfSideReversed;
                // Two corners for two elements, in the order they will have in the path. One
                // missing or swapped would shift or mix the corners of the junctions that follow.
                cornerPoints.push_back(backAfter ? e->endPoint() : back->endPoint());
                cornerPoints.push_back(backAfter ? back->endPoint() : e->endPoint());
                back->offsetSideways(distance);
                path->elements.insertAt(back, backAfter ? i + 1 : i);
                // The index of the original element, which moves up by one when the copy is put in
                // front of it.
                at = backAfter ? i : i + 1;
                ++i;   // past the pair
            } else {
                cornerPoints.push_back(e->endPoint());
            }
            // An outer island takes a newly made offset element where one can be made; otherwise
            // the element is moved in place. The old one is deleted once its slot holds the
            // replacement.
            PathElement* moved = outer ? e->offsetCopy(distance) : nullptr;
            if (moved) {
                path->elements.at(at) = moved;
                delete e;
            } else {
                e->offsetSideways(distance);
            }
        }
    }
    island->invalidate(true);
    return 1;
}

namespace {

// The junctions of the walk: element k and its successor, the last wrapping round to the first.
template <class Join> int ForEachJunction(Island* island, size_t cornerCount, Join join)
{
    // The slots are read once, so a join may move the ends of its two elements but must hand new
    // elements over in the list. They are inserted after the last junction has been visited.
    const std::vector<Slot> slots = Walk(island, false);
    std::vector<Insertion> insertions;
    const size_t n = slots.size();
    // With four elements, k = 3 joins the last to the first. The bound on the corner count keeps
    // the callers' lookup of corner k in range.
    for (size_t k = 0; k < n && k < cornerCount; ++k) {
        const Slot& e = slots[k];
        const Slot& f = slots[(k + 1) % n];
        std::vector<PathElement*> made;
        join(k, e, f, made);
        if (!made.empty())
            insertions.push_back({e, made});
    }
    const int joins = InsertAll(insertions);
    island->invalidate(true);
    return joins;
}

} // namespace

int IslandOffset::roundCorners()
{
    if (!island)
        return 0;
    int joins = 0;
    joins += ForEachJunction(island, cornerPoints.size(), [&](size_t k, const Slot& e, const Slot& f, auto& made) {
        const Point3 p = e.element()->endPoint(), q = f.element()->startPoint();
        if (SamePlace(p, q))
            return;
        // Between a lead-in and a lead-out or extension, in either order, the gap is bridged
        // straight instead of round a corner.
        const bool leadPair = (e.path->processKind == ProcessLeadIn && f.path->isLeadOutOrExtension()) ||
                              (f.path->processKind == ProcessLeadIn && e.path->isLeadOutOrExtension());
        // A refused arc leaves the gap open and is not counted.
        PathElement* join = leadPair ? makeLine(p, q) : makeCornerArc(p, q, cornerPoints[k], std::fabs(distance));
        if (join)
            made.push_back(join);
    });
    return joins;
}

int IslandOffset::bevelCorners()
{
    if (!island)
        return 0;
    int sharp = 0;
    const int bevels =
        ForEachJunction(island, cornerPoints.size(), [&](size_t k, const Slot& e, const Slot& f, auto& made) {
            PathElement* first = e.element();
            PathElement* second = f.element();
            const Point3 p = first->endPoint(), q = second->startPoint();
            if (SamePlace(p, q))
                return;
            Point3 r1, r2;
            const int found = first->intersect(*second, &r1, &r2, 0);
            if (found > 0) {
                Point3 r = r1;
                double d1 = first->distanceTo(r1);
                if (found > 1 && Distance(p, r2, 0) < d1) {
                    r = r2;
                    d1 = first->distanceTo(r2);
                }
                const double d2 = second->distanceTo(r);
                // At distance 5 the crossing must lie less than 10 from both elements. This keeps
                // nearly parallel neighbours from being drawn out into a long spike.
                if (d1 < std::fabs(2 * distance) && d2 < std::fabs(2 * distance)) {
                    first->setEndPoint(r);
                    second->setStartPoint(r);
                    // Counted apart, because a junction without new elements does not show in the
                    // count of ForEachJunction.
                    ++sharp;
                    return;
                }
            }
            const double a1 = first->endAngle(), a2 = second->startAngle();
            // Travelling at 90 degrees and then at 0, the half angle is 90 / 2 + 0 + 90 = 135. The
            // apex lies at the offset distance from the old corner in that direction, and two
            // lines through it replace the arc.
            const double half = NormaliseAngle(NormaliseAngle(a1 - a2) / 2 + a2 + 90);
            const Point3 apex = cornerPoints[k].offsetPolar(distance, half);
            made.push_back(makeLine(p, apex));
            made.push_back(makeLine(apex, q));
        });
    return bevels + sharp;
}

int IslandOffset::joinAtIntersections()
{
    if (!island)
        return 0;
    const std::vector<Slot> slots = Walk(island, false);
    const size_t n = slots.size();
    for (size_t k = 0; k < n; ++k) {
        PathElement* e = slots[k].element();
        PathElement* f = slots[(k + 1) % n].element();
        // A lone element is its own successor and has nothing to be joined to.
        if (e == f || SamePlace(e->endPoint(), f->startPoint()))
            continue;
        Point3 first, second;
        // Uses the first point reported; elements that do not meet keep their gap. No element is
        // added, so the slots hold throughout.
        if (e->intersect(*f, &first, &second, 1) > 0) {
            e->setEndPoint(first);
            f->setStartPoint(first);
        }
    }
    island->invalidate(true);
    return 0;
}

int IslandOffset::tidyOffsetIsland()
{
    // Dropping collapsed elements leaves their neighbours apart, so the joining has to come
    // second. It also runs when nothing was flagged, as long as the ordinary paths hold contour.
    return removeFlaggedElements() == 1 ? joinAtIntersections() : 0;
}

namespace {

// Only what has a length can have lost it; the other kinds carry the flag from their construction.
bool FlaggedForRemoval(const PathElement* e)
{
    return HasLength(e) && e->hasFlag(ElementZeroLength);
}

}  // namespace

int IslandOffset::flaggedElementCount() const
{
    int n = 0;
    for (const Slot& slot : Walk(island, true))
        n += FlaggedForRemoval(slot.element()) ? 1 : 0;
    return n;
}

// Answers 1 when the ordinary paths had contour elements to look at, even if none was removed, and
// 0 when there were none.
int IslandOffset::removeFlaggedElements()
{
    const std::vector<Slot> slots = Walk(island, true);
    if (slots.empty())
        return 0;
    for (const Slot& slot : slots)
        if (FlaggedForRemoval(slot.element())) {
            delete slot.element();
            slot.path->elements.at(slot.index) = nullptr;
        }
    island->purgeEmptyPaths(true);
    island->invalidate(true);
    return 1;
}

Island* IslandOffset::resultIsland() const
{
    // Hands back the target itself, not a copy, or null when no contour is left, leads included.
    return Walk(island, false).empty() ? nullptr : island;
}

PathElement* IslandOffset::makeLine(const Point3& p, const Point3& q) const
{
    return LineElement::fromPoints(p, q);
}

PathElement* IslandOffset::makeCornerArc(const Point3& p, const Point3& q, const Point3& centre, double radius) const
{
    const double start = VectorAngle(p.y - centre.y, p.x - centre.x, false, AngleTol);
    const double end = VectorAngle(q.y - centre.y, q.x - centre.x, false, AngleTol);
    const bool clockwise = distance >= 0;
    // Around (0,0) at distance 5, from (-5,0) to (0,5) runs clockwise from 180 to 90 degrees, a
    // sweep of 90, and the arc is made. The opposite way would sweep 270: the offset edges overlap
    // there instead of parting, and no arc fits.
    if (DeltaAngle(start, end, clockwise) > 180 + SmallDistance)
        return nullptr;
    return new ArcElement(centre.x, centre.y, radius, start, end, clockwise ? 1 : 0);
}

// ------------------------------------------------------------------------------------------------
// Element services

int ExtendLineElement(PathElement* element, double distance, int atEnd)
{
    // Tested first, so a zero distance succeeds even for a null element or one that is no line.
    if (distance == 0)
        return 1;
    if (!element || element->kind != KindLine)
        return 0;
    element->extend(distance, atEnd);
    return 1;
}

int NearerPointFirst(Point3& p, Point3& q, const Point3& a, const Point3& b)
{
    // Compares the summed distance to both ends. For ends (0,0) and (2,0), a point (1,0) scores 2
    // and (10,0) scores 18, so the former goes first. A tie keeps the order.
    if (Distance(a, q, 0) + Distance(b, q, 0) < Distance(a, p, 0) + Distance(b, p, 0)) {
        std::swap(p, q);
        return 1;
    }
    return 0;
}

int BestCornerIntersection(Point3& point, double& change1, double& change2, PathElement& a, PathElement& b)
{
    Point3 hits[2] = {NoPoint(), NoPoint()};
    const int n = a.intersect(b, &hits[0], &hits[1], 0);
    bool found = false;
    double best = 0;
    for (int k = 0; k < n && k < 2; ++k) {
        Point3 none(NoValue, NoValue, 1.0);
        if (none.equals(hits[k]))
            continue;
        // Trimming is tried on clones, so a and b stay unchanged. The outputs are written only
        // when a usable point is found.
        std::unique_ptr<PathElement> first(a.clone());
        std::unique_ptr<PathElement> second(b.clone());
        const double lengthA = first->length(), lengthB = second->length();
        if (!first->trimEnd(hits[k]) || !second->trimStart(hits[k]))
            continue;
        // The product weighs both changes: 3 and 2 give 6 and lose to 1 and 4, which give 4. A
        // point already on one of the ends scores 0.
        const double c1 = std::fabs(first->length() - lengthA), c2 = std::fabs(second->length() - lengthB);
        // On a tie the second point wins.
        if (!found || c1 * c2 <= best) {
            found = true;
            best = c1 * c2;
            point = Point3::fromPoint2(hits[k]);
            change1 = c1;
            change2 = c2;
        }
    }
    return found ? 1 : 0;
}

void JoinElements(PathElement* a, PathElement* b)
{
    if (!a || !b)
        return;
    Point3 first = NoPoint(), second = NoPoint();
    const int n = a->intersect(*b, &first, &second, 0);
    if (n <= 0)
        return;
    // Both ends must still be at their old places when the nearer point is chosen.
    if (n > 1)
        NearerPointFirst(first, second, a->endPoint(), b->startPoint());
    a->setEndPoint(first);
    b->setStartPoint(first);
}

int SeparateAxisRuns(Island* island, const IslandPath* model, double tolerance, bool vertical, bool dropTrailingRun)
{
    if (!island || island->pathCount() == 0)
        return 0;
    if (tolerance < 0)
        tolerance = UnitTolerance();
    const IslandPath* settings = model ? model : island->path(0);
    auto onAxis = [&](const PathElement* e) {
        if (!HasLength(e))
            return false;
        const Point3 s = e->startPoint(), t = e->endPoint();
        // Compares just the end points: with tolerance 0.01, a line from (0,0) to (0.005,10)
        // counts as vertical.
        return vertical ? std::fabs(s.x - t.x) < tolerance : std::fabs(s.y - t.y) < tolerance;
    };
    DynPtrArray<IslandPath> rebuilt(false);
    for (int p = 0; p < island->pathCount(); ++p) {
        IslandPath* path = island->path(p);
        if (!path)
            continue;
        // The path is cut where a run starts or ends; the pieces keep its order and its settings, runs the model's.
        IslandPath* current = nullptr;
        int currentIsRun = -1;
        for (int i = 0; i < path->count(); ++i) {
            PathElement* e = path->elements.at(i);
            if (!e)
                continue;
            // An element without length stays with the run or stretch before it, so a notch does
            // not split a run. At the start of a path it opens an ordinary piece.
            const int run = onAxis(e) ? 1 : (HasLength(e) ? 0 : currentIsRun == 1 ? 1 : 0);
            if (!current || run != currentIsRun) {
                current = new IslandPath(run ? *settings : *path);
                rebuilt.insertAt(current, -1);
                currentIsRun = run;
            }
            current->append(e);
            // The element now belongs to the new piece; left in the old path it would be deleted
            // with it.
            path->elements.at(i) = nullptr;
        }
        // Applies to each source path on its own: if its last piece is a run, that piece is
        // discarded with its elements.
        if (dropTrailingRun && current && currentIsRun == 1) {
            rebuilt.removeAt(rebuilt.count() - 1, false);
            delete current;
        }
    }
    // The old paths stand emptied; purging drops them, and the pieces follow in their order.
    for (IslandPath* path : rebuilt)
        island->appendPath(path);
    island->invalidate(true);
    return island->purgeEmptyPaths(true);
}

double ElementDirectionAt(const PathElement* element, const Point3& point)
{
    if (!element)
        return 0;
    if (element->kind == KindLine)
        return element->endAngle();
    if (element->kind == KindArc || element->kind == KindCircle) {
        const Point3 c = element->centre();
        const double radial = VectorAngle(point.y - c.y, point.x - c.x, false, 0.01);
        const bool clockwise = element->kind == KindArc ? static_cast<const ArcElement*>(element)->clockwise != 0
                                                         : static_cast<const CircleElement*>(element)->clockwise != 0;
        // The tangent is square to the radius: at (5,0) on a circle about (0,0) it is 90 degrees
        // anticlockwise and -90, normalised, clockwise.
        return NormaliseAngle(radial + (clockwise ? -90 : 90));
    }
    return 0;
}

double SeamLeadLength(const IslandPath& path)
{
    GeometryHooks& hooks = TheGeometryHooks();
    if (path.isConnectorTag()) {
        // An allowance on a connector path leaves no run-in, and a hook that is not set counts as
        // length 0.
        if (path.allowanceFlag || !hooks.connectorRunIn)
            return 0;
        return hooks.connectorRunIn(path.tableIndex);
    }
    if (path.isSeamTag()) {
        const Seam* seam = path.seamRecord();
        return seam && hooks.seamEndValue ? hooks.seamEndValue(*seam, path.tagSubIndex()) : 0;
    }
    return 0;
}
