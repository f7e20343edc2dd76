#include "geometry/IslandOffset.h"

#include "geometry/ArcElement.h"
#include "geometry/GeometryInternal.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"

#include <cmath>

namespace {

constexpr double AngleTol = 0.01;

// Notches, named notches, placeholders and marks are no contour geometry.
bool IsContourElement(const PathElement* e)
{
    return e && !(e->kind >= KindNotch && e->kind <= KindMark);
}

bool IsLeadPath(const IslandPath* path)
{
    return path->processKind == ProcessLeadIn || path->processKind == ProcessLeadOut ||
           path->processKind == ProcessExtension || path->processKind == ProcessJoinedLeads;
}

// A place of an element in the island.
struct Slot {
    IslandPath* path;
    int index;
    PathElement* element() const { return path->elements.at(index); }
};

// Every contour element of every path (leads included, in travel order), or only of the ordinary paths.
std::vector<Slot> Walk(Island* island, bool ordinaryPathsOnly)
{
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

int InsertAll(std::vector<Insertion>& insertions)
{
    for (auto it = insertions.rbegin(); it != insertions.rend(); ++it)
        for (size_t k = 0; k < it->elements.size(); ++k)
            it->after.path->elements.insertAt(it->elements[k], it->after.index + 1 + int(k));
    return int(insertions.size());
}

} // namespace

int IslandOffset::offsetIsland(Island* target, double d, int keepLeadsOnly, int dropLeadIns, int dropLeadOuts,
                               int dropJoinedLeads)
{
    island = target;
    distance = d;
    if (!island)
        return 0;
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
            slot.path->elements.at(slot.index) = nullptr;
        }
        island->purgeEmptyPaths(true);
    }
    if (distance == 0)
        return 1;

    cornerPoints.clear();
    if (Walk(island, false).empty())
        return 0;
    // Which side the kerf lies on is a question of the cut paths; the part geometry offsets as the island runs.
    const bool kerfSideReversed = false;
    const bool outer = island->kind == IslandOuter;
    for (int p = 0; p < island->pathCount(); ++p) {
        IslandPath* path = island->path(p);
        if (!path)
            continue;
        if (path->processKind == ProcessJoinedLeads) {
            // A joined lead turns round whole and is moved in place.
            path->reverseElements(0, path->count() - 1);
            for (PathElement* e : path->elements)
                if (IsContourElement(e)) {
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
                back->reverse();
                const bool backAfter = path->processKind == ProcessLeadIn ? kerfSideReversed : !kerfSideReversed;
                cornerPoints.push_back(backAfter ? e->endPoint() : back->endPoint());
                cornerPoints.push_back(backAfter ? back->endPoint() : e->endPoint());
                back->offsetSideways(distance);
                path->elements.insertAt(back, backAfter ? i + 1 : i);
                at = backAfter ? i : i + 1;
                ++i;   // past the pair
            } else {
                cornerPoints.push_back(e->endPoint());
            }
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
    const std::vector<Slot> slots = Walk(island, false);
    std::vector<Insertion> insertions;
    const size_t n = slots.size();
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
        const bool leadPair = (e.path->processKind == ProcessLeadIn && f.path->isLeadOutOrExtension()) ||
                              (f.path->processKind == ProcessLeadIn && e.path->isLeadOutOrExtension());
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
                if (d1 < std::fabs(2 * distance) && d2 < std::fabs(2 * distance)) {
                    first->setEndPoint(r);
                    second->setStartPoint(r);
                    ++sharp;
                    return;
                }
            }
            const double a1 = first->endAngle(), a2 = second->startAngle();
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
        if (e == f || SamePlace(e->endPoint(), f->startPoint()))
            continue;
        Point3 first, second;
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
    return removeFlaggedElements() == 1 ? joinAtIntersections() : 0;
}

int IslandOffset::removeFlaggedElements()
{
    const std::vector<Slot> slots = Walk(island, true);
    if (slots.empty())
        return 0;
    // Only what has a length can have lost it; the other kinds carry the flag from their construction.
    for (const Slot& slot : slots)
        if (HasLength(slot.element()) && slot.element()->hasFlag(ElementZeroLength)) {
            delete slot.element();
            slot.path->elements.at(slot.index) = nullptr;
        }
    island->purgeEmptyPaths(true);
    island->invalidate(true);
    return 1;
}

Island* IslandOffset::resultIsland() const
{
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
    if (DeltaAngle(start, end, clockwise) > 180 + SmallDistance)
        return nullptr;
    return new ArcElement(centre.x, centre.y, radius, start, end, clockwise ? 1 : 0);
}
