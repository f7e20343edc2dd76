// The questions nesting, cut ordering, the part checker and the profile operations ask of an island:
// distances, the material side of a point, crossings and containment. They read the island and leave it
// as it was; a box they compute for another mask is put back afterwards.

#include "foundation/Trig.h"
#include "geometry/GeometryHooks.h"
#include "geometry/GeometryInternal.h"
#include "geometry/BoxTree.h"
#include "geometry/Island.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Crossing masks: the contour and its lead paths on selectable islands, without joined leads, overcuts,
// notches, placeholders and marks; the lead-in paths left out as well.
constexpr uint32_t MaskCrossingWithLeadIn = 2796;
constexpr uint32_t MaskCrossing = 2797;

// The crossing's length along the element from its start, or -1 when the point does not count: it must
// lie on the element, and not at its very start.
double PlaceAlong(PathElement& element, const Point3& point)
{
    if (Distance(element.closestPoint(point), point, 0) > SmallDistance)
        return -1;
    PathElement* piece = element.pieceTo(point, 1);
    if (!piece)
        return -1;
    double l = piece->length();
    delete piece;
    return l;
}

// Whether the contour runs clockwise, from the sum of its elements' area terms (positive clockwise), read
// afresh: the island's cached area may carry the sign of its kind instead of its own.
bool RunsClockwise(Island& island)
{
    double sum = 0;
    ElementIterator it(MaskContour, &island);
    if (it.isValid()) {
        do
            sum += it.element()->areaTerm();
        while (!it.advance());
    }
    return sum >= 0;
}

// A copy of the element moved by the offset, or null without one; the caller deletes it.
PathElement* MovedCopy(const PathElement& element, const Point3* offset)
{
    if (!offset)
        return nullptr;
    PathElement* moved = element.clone();
    moved->move(*offset);
    return moved;
}

} // namespace

uint32_t Island::crossingMask(double clearance) const
{
    uint32_t mask = lead.inKind != 0 && (clearance == 0 || clearance <= lead.inLength) ? MaskCrossingWithLeadIn
                                                                                         : MaskCrossing;
    if (lead.outKind == 0 || (clearance != 0 && clearance > lead.outLength))
        mask |= SkipLeadOut;
    return mask;
}

double Island::distanceTo(const Point3& point, ElementIterator* position, bool stopEarly)
{
    double best = NoValue;
    double t = UnitTolerance();
    ElementIterator it(MaskContour, this);
    ElementIterator bestAt(it);
    bool found = false;
    if (it.isValid()) {
        do {
            double d = it.element()->distanceTo(point);
            if (d < best) {
                best = d;
                bestAt = it;
                found = true;
            }
            if (stopEarly ? d <= t : d <= 0)
                break;
        } while (!it.advance());
    }
    if (found && position)
        *position = bestAt;
    return best;
}

double Island::nearestPathElement(const Point3& point, int& pathIndex, int& elementIndex) const
{
    pathIndex = -1;
    elementIndex = -1;
    double best = NoValue;
    for (int i = 0; i < paths.count(); ++i) {
        IslandPath* path = paths.at(i);
        if (!path)
            continue;
        int index;
        double d = path->nearestElement(point, index);
        if (d < best) {
            best = d;
            pathIndex = i;
            elementIndex = index;
        }
    }
    return best;
}

bool Island::containsPoint(const Point3& point, const Point3* offset)
{
    Point3 p = offset ? point.plus(*offset) : Point3::fromPoint2(point);
    RayHit hits[4];
    if (kind != IslandOpen) {
        ElementIterator it(MaskContour, this);
        if (it.isValid()) {
            do {
                PathElement* element = it.element();
                for (int direction = RayUp; direction <= RayLeft; ++direction)
                    element->rayHit(p, direction, hits[direction]);
            } while (!it.advance());
        }
    }
    int open = 0;
    for (const RayHit& hit : hits) {
        if (hit.element)
            return true;
        if (hit.fresh)
            ++open;
        else if (hit.tie)
            open = 4;
    }
    // Rays that meet nothing at all: a point far from a hole is outside the hole, on the material.
    return open >= 4 && kind == IslandInner;
}

bool Island::skipToFilteredPath(ElementIterator& position, const char* layerFilter)
{
    if (!layerFilter || !position.isValid())
        return false;
    String filter(layerFilter);
    for (;;) {
        String layer(position.path()->name);
        layer.keepRange(1, 2);
        if (filter.find(layer.c_str()) > 0)
            return false;
        if (position.nextPath())
            return true;
    }
}

bool Island::elementCrossings(PathElement& element, double clearance, DynPtrArray<ContourHit>* hits,
                              const char* layerFilter, const Point3* offset)
{
    ExtentKeeper keeper(*this);
    uint32_t mask = crossingMask(clearance);
    Extent box;
    extents(box, mask);
    if (offset)
        box.offset(*offset);
    element.computeExtent();
    if (!box.intersects(element.extent))
        return false;

    bool crossed = false;
    ElementIterator it(mask, this);
    bool more = it.isValid();
    while (more) {
        if (skipToFilteredPath(it, layerFilter))
            break;
        PathElement* walked = it.element();
        PathElement* moved = MovedCopy(*walked, offset);
        PathElement& candidate = moved ? *moved : *walked;
        candidate.computeExtent();
        // Elements whose boxes stay apart cannot meet; the boxes are widened by the on-element distance
        // within which intersections are still found.
        Extent grown(candidate.extent);
        grown.inflate(SmallDistance);
        if (walked != &element && grown.intersects(element.extent)) {
            Point3 points[2];
            int n = candidate.intersect(element, &points[0], &points[1], 1);
            if (n > 0) {
                crossed = true;
                if (hits) {
                    double along[2] = {-1, -1};
                    for (int i = 0; i < n && i < 2; ++i)
                        along[i] = PlaceAlong(candidate, points[i]);
                    if (n > 1 && along[0] >= 0 && along[1] >= 0 && along[0] > along[1]) {
                        std::swap(points[0], points[1]);
                        std::swap(along[0], along[1]);
                    }
                    for (int i = 0; i < n && i < 2; ++i)
                        if (along[i] >= 0)
                            hits->insertAt(new ContourHit(it, points[i], nullptr), -1);
                }
            }
        }
        delete moved;
        if (crossed && !hits)
            break;
        more = !it.advance();
    }
    return crossed;
}

bool Island::plainCrossingSearch = false;

namespace {

bool FiniteBox(const Extent& box)
{
    return std::isfinite(box.minX()) && std::isfinite(box.minY()) && std::isfinite(box.maxX()) &&
           std::isfinite(box.maxY());
}

// One of the other island's elements as elementCrossings walks them: where it stands, the element moved
// by the offset, and its box widened by the on-element distance.
struct CrossingCandidate {
    ElementIterator position;
    PathElement* walked;
    std::unique_ptr<PathElement> moved;
    Extent grown;
    PathElement& candidate() { return moved ? *moved : *walked; }
};

// Below this many elements on the other island a walk of them all costs less than a tree.
constexpr size_t CrossingTreeFrom = 16;

} // namespace

bool Island::crossesIsland(Island& other, double clearance, DynPtrArray<ContourHit>* hits, const char* layerFilter,
                           const Point3* offsetOther, const Point3* offsetThis)
{
    ExtentKeeper keepThis(*this);
    ExtentKeeper keepOther(other);
    uint32_t mask = crossingMask(clearance);
    uint32_t otherMask = other.crossingMask(clearance);
    Extent mine, theirs;
    extents(mine, mask);
    other.extents(theirs, otherMask);
    if (offsetThis)
        mine.offset(*offsetThis);
    if (offsetOther)
        theirs.offset(*offsetOther);
    if (!mine.intersects(theirs))
        return false;

    if (plainCrossingSearch) {
        bool crossed = false;
        ElementIterator it(mask, this);
        bool more = it.isValid();
        while (more) {
            if (skipToFilteredPath(it, layerFilter))
                break;
            PathElement* walked = it.element();
            PathElement* moved = MovedCopy(*walked, offsetThis);
            if (other.elementCrossings(moved ? *moved : *walked, clearance, hits, layerFilter, offsetOther))
                crossed = true;
            delete moved;
            if (crossed && !hits)
                break;
            more = !it.advance();
        }
        return crossed;
    }

    // The same pairs in the same order as elementCrossings for each element in turn, but the other's
    // elements are moved once and only those whose boxes meet the element are intersected with it.
    std::vector<CrossingCandidate> candidates;
    {
        ElementIterator it(otherMask, &other);
        bool more = it.isValid();
        while (more) {
            if (other.skipToFilteredPath(it, layerFilter))
                break;
            PathElement* walked = it.element();
            CrossingCandidate entry{it, walked, std::unique_ptr<PathElement>(MovedCopy(*walked, offsetOther)), {}};
            entry.candidate().computeExtent();
            entry.grown = entry.candidate().extent;
            entry.grown.inflate(SmallDistance);
            candidates.push_back(std::move(entry));
            more = !it.advance();
        }
    }
    // Boxes with a non-finite corner meet others by rules no tree follows: they are always looked at.
    std::vector<int> treed, always;
    for (int k = 0; k < int(candidates.size()); ++k)
        (FiniteBox(candidates[size_t(k)].grown) ? treed : always).push_back(k);
    std::unique_ptr<BoxTree> tree;
    if (candidates.size() >= CrossingTreeFrom)
        tree = std::make_unique<BoxTree>(int(treed.size()),
                                         [&](int k) { return candidates[size_t(treed[size_t(k)])].grown; });

    bool crossed = false;
    std::vector<int> nearby;
    ElementIterator it(mask, this);
    bool more = it.isValid();
    while (more && !(crossed && !hits)) {
        if (skipToFilteredPath(it, layerFilter))
            break;
        PathElement* walked = it.element();
        std::unique_ptr<PathElement> moved(MovedCopy(*walked, offsetThis));
        PathElement& element = moved ? *moved : *walked;
        element.computeExtent();
        if (theirs.intersects(element.extent)) {
            nearby.clear();
            if (tree && FiniteBox(element.extent)) {
                tree->visit(element.extent, [&](int k) { nearby.push_back(treed[size_t(k)]); });
                nearby.insert(nearby.end(), always.begin(), always.end());
                std::sort(nearby.begin(), nearby.end());
            } else {
                for (int k = 0; k < int(candidates.size()); ++k)
                    nearby.push_back(k);
            }
            for (int k : nearby) {
                CrossingCandidate& entry = candidates[size_t(k)];
                if (entry.walked == &element || !entry.grown.intersects(element.extent))
                    continue;
                PathElement& candidate = entry.candidate();
                Point3 points[2];
                int n = candidate.intersect(element, &points[0], &points[1], 1);
                if (n <= 0)
                    continue;
                crossed = true;
                if (!hits)
                    break;
                double along[2] = {-1, -1};
                for (int i = 0; i < n && i < 2; ++i)
                    along[i] = PlaceAlong(candidate, points[i]);
                if (n > 1 && along[0] >= 0 && along[1] >= 0 && along[0] > along[1]) {
                    std::swap(points[0], points[1]);
                    std::swap(along[0], along[1]);
                }
                for (int i = 0; i < n && i < 2; ++i)
                    if (along[i] >= 0)
                        hits->insertAt(new ContourHit(entry.position, points[i], nullptr), -1);
            }
        }
        more = !it.advance();
    }
    return crossed;
}

bool Island::encloses(Island& other, bool anyLayer)
{
    if (!isClosed() || !isSelectable())
        return false;
    ExtentKeeper keepThis(*this);
    ExtentKeeper keepOther(other);
    Extent mine, theirs;
    // A selectable island's selectable contour is its contour: the box kept for that mask is read, not the
    // contour walked again for a mask that differs only in that.
    extents(mine, MaskContour);
    other.extents(theirs, other.isSelectable() ? MaskContour : MaskSelectableContour);
    double t = 100 * UnitTolerance();
    if (!(mine.minX() - t <= theirs.minX() && mine.minY() - t <= theirs.minY() && mine.maxX() + t >= theirs.maxX() &&
          mine.maxY() + t >= theirs.maxY()))
        return false;

    ElementIterator theirIt(MaskContour, &other);
    if (!theirIt.isValid())
        return true;
    // The ray test calls the right of the nearest element inside: inside a clockwise contour, outside an
    // anticlockwise one. Inside means inside the contour (an outline's material, a hole's opening), however
    // the island came to run.
    const bool clockwise = RunsClockwise(*this);
    do {
        if (!anyLayer && IsNT0(theirIt.path()->name))
            continue;
        PathElement* theirElement = theirIt.element();
        Point3 middle = theirElement->midPoint();
        Point3 start = theirElement->startPoint();
        Point3 end = theirElement->endPoint();
        start.setTolerance(t);
        end.setTolerance(t);
        RayHit hits[4];
        ElementIterator myIt(MaskContour, this);
        if (myIt.isValid()) {
            do {
                PathElement* mine = myIt.element();
                for (int direction = RayUp; direction <= RayLeft; ++direction)
                    mine->rayHit(middle, direction, hits[direction]);
                Point3 points[2];
                int n = theirElement->intersect(*mine, &points[0], &points[1], 1);
                // Touching at the other element's own ends is allowed; crossing anywhere else is not.
                for (int i = 0; i < n && i < 2; ++i)
                    if (!start.equals(points[i]) && !end.equals(points[i]))
                        return false;
            } while (!myIt.advance());
        }
        const bool insideHit = hits[0].element || hits[1].element || hits[2].element || hits[3].element;
        if (insideHit != clockwise)
            return false;
    } while (!theirIt.advance());
    return true;
}
