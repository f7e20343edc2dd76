// The questions nesting asks of a part while it places parts on a sheet (does a point lie on the part,
// do two parts overlap, does one lie inside the other, how far must one slide to clear the other) and
// the matching of a part against an equal part that another item already holds. They work on the
// selectable islands; a part produced as a repeat strip answers for every piece of the strip.

#include "database/Database.h"
#include "database/Setup.h"
#include "foundation/Trig.h"
#include "geometry/ElementIterator.h"
#include "geometry/GeometryHooks.h"
#include "geometry/GeometryInternal.h"
#include "geometry/Island.h"
#include "geometry/Part.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The boxes of the nesting tests: the contour of the selectable islands, with the strip when asked.
uint32_t NestingBoxMask(bool useRepeat)
{
    return uint32_t(MaskSelectableContour) | (useRepeat ? uint32_t(PartWithRepeats) : 0u);
}

// Both boxes are widened by this before the box test.
double OverlapDistance()
{
    return GetDatabase().setup().overlapDistance;
}

int StripCount(const Part& part, bool useRepeat)
{
    return useRepeat && part.repeatCount > 1 ? part.repeatCount : 1;
}

Point3 StripOffset(const Part& part, int k)
{
    return Point3(0, k * part.repeatPitch);
}

bool IsOuterSelectable(Island* island)
{
    return island && island->kind == IslandOuter && island->isSelectable();
}

// Islands that take part in the crossing test of a pair.
bool TakesPart(Island* island, bool onlyKnownKinds)
{
    return island && (!onlyKnownKinds || island->kind != IslandOpen);
}

// The start points of the outer islands' first contour elements, at every piece of the part's strip.
std::vector<Point3> OuterStartPoints(Part& part, bool useRepeat)
{
    std::vector<Point3> points;
    for (Island* island : part.islands) {
        if (!IsOuterSelectable(island))
            continue;
        ElementIterator it(MaskContour, island);
        if (!it.isValid())
            continue;
        Point3 start = it.element()->startPoint();
        for (int k = 0; k < StripCount(part, useRepeat); ++k)
            points.push_back(start.plus(StripOffset(part, k)));
    }
    return points;
}

// Any pair of islands crosses, each taken at every strip place it has.
bool AnyPairCrosses(Part& mine, Part& theirs, double gap, bool onlyKnownKinds, bool skipInner, bool useRepeat,
                    const Point3* offsetOther)
{
    for (Island* island : mine.islands) {
        if (!island || !island->isSelectable() || !TakesPart(island, onlyKnownKinds))
            continue;
        if (skipInner && island->kind == IslandInner)
            continue;
        for (Island* other : theirs.islands) {
            if (!TakesPart(other, onlyKnownKinds))
                continue;
            if (!useRepeat) {
                if (island->crossesIsland(*other, gap, nullptr, nullptr, offsetOther, nullptr))
                    return true;
                continue;
            }
            for (int k = 0; k < StripCount(mine, true); ++k) {
                Point3 offsetThis = StripOffset(mine, k);
                for (int l = 0; l < StripCount(theirs, true); ++l) {
                    Point3 offsetThat = StripOffset(theirs, l);
                    if (island->crossesIsland(*other, gap, nullptr, nullptr, &offsetThat, &offsetThis))
                        return true;
                }
            }
        }
    }
    return false;
}

// The turn between two start directions in whole degrees. A copy turned by a right angle measures a hair
// below it (89.9999999...), which a plain truncation would refuse.
int WholeDegrees(double turn)
{
    return int(std::floor(NormaliseAngle(turn) + 1e-6)) % 360;
}

// The indices of the selectable islands.
std::vector<int> SelectableIndices(const Part& part)
{
    std::vector<int> indices;
    for (int i = 0; i < part.islandCount(); ++i)
        if (Island* island = part.island(i); island && island->isSelectable())
            indices.push_back(i);
    return indices;
}

// The element of the island nearest the point; none when the island has no contour element.
PathElement* NearestElement(Island* island, const Point3& point)
{
    ElementIterator at(MaskContour, island);
    if (!island || !(island->distanceTo(point, &at, false) < NoValue))
        return nullptr;
    return at.element();
}

} // namespace

bool Part::containsPoint(const Point3& point, bool useRepeat)
{
    Extent box;
    extents(box, NestingBoxMask(useRepeat));
    if (!box.contains(point))
        return false;
    for (int j = 0; j < StripCount(*this, useRepeat); ++j) {
        Point3 p = point.minus(StripOffset(*this, j));
        RayHit hits[4];
        for (Island* island : islands) {
            if (!island || island->kind == IslandOpen || !island->isSelectable())
                continue;
            ElementIterator it(MaskContour, island);
            if (!it.isValid())
                continue;
            do {
                for (int direction = RayUp; direction <= RayLeft; ++direction)
                    it.element()->rayHit(p, direction, hits[direction]);
            } while (!it.advance());
        }
        for (const RayHit& hit : hits)
            if (hit.element)
                return true;
    }
    return false;
}

int Part::overlaps(Part& other, double gap, bool testContainment, bool onlyKnownKinds, bool useRepeat,
                   bool skipInner)
{
    double g = OverlapDistance();
    Extent mine, theirs;
    extents(mine, NestingBoxMask(useRepeat));
    other.extents(theirs, NestingBoxMask(useRepeat));
    if (!mine.inflate(g).intersects(theirs.inflate(g)))
        return 0;
    if (testContainment) {
        for (const Point3& p : OuterStartPoints(*this, useRepeat))
            if (other.containsPoint(p, useRepeat))
                return 1;
        for (const Point3& p : OuterStartPoints(other, useRepeat))
            if (containsPoint(p, useRepeat))
                return 1;
    }
    return AnyPairCrosses(*this, other, gap, onlyKnownKinds, skipInner, useRepeat, nullptr) ? 1 : 0;
}

int Part::overlapsAt(Part& other, const Point3& offset, double gap, bool onlyKnownKinds, bool skipInner)
{
    Extent mine, theirs;
    extents(mine, MaskSelectableContour);
    other.extents(theirs, MaskSelectableContour);
    theirs.offset(offset);
    if (gap != NoValue) {
        double g = OverlapDistance();
        mine.inflate(g);
        theirs.inflate(g);
    }
    if (!mine.intersects(theirs))
        return 0;
    // Each of the other's islands that comes near is moved once, as a copy: handing the offset down
    // would copy every one of its elements for every element of this part it is tested against.
    std::vector<std::unique_ptr<Island>> moved;
    for (Island* nearby : other.islands) {
        Extent box;
        if (!TakesPart(nearby, onlyKnownKinds))
            continue;
        nearby->extents(box, MaskAllPaths);
        if (!box.offset(offset).intersects(mine))
            continue;
        moved.emplace_back(nearby->clone());
        moved.back()->move(offset);
    }
    for (Island* island : islands) {
        if (!island || !island->isSelectable() || !TakesPart(island, onlyKnownKinds))
            continue;
        if (skipInner && island->kind == IslandInner)
            continue;
        for (auto& nearby : moved)
            if (island->crossesIsland(*nearby, gap, nullptr, nullptr, nullptr, nullptr))
                return 1;
    }
    return 0;
}

PathElement* Part::firstElement(bool excludeLeads)
{
    uint32_t mask = uint32_t(MaskAllPaths) | (excludeLeads ? uint32_t(SkipLeadPaths) : 0u);
    for (Island* island : islands) {
        if (!island || !island->isSelectable())
            continue;
        ElementIterator it(mask, island);
        if (it.isValid())
            return it.element();
    }
    return nullptr;
}

int Part::liesInside(Part& other, bool excludeLeads, int samples, bool useRepeat)
{
    int copies = StripCount(other, useRepeat);
    auto passesEverywhere = [&](const Point3& p, int& misses) {
        for (int k = 0; k < copies; ++k)
            if (!containsPoint(p.plus(StripOffset(other, k)), useRepeat))
                ++misses;
    };

    bool sampled = false;
    for (Island* island : other.islands) {
        if (!IsOuterSelectable(island))
            continue;
        ElementIterator it(MaskContour, island);
        if (!it.isValid())
            continue;
        sampled = true;
        double length = island->length(MaskAllPaths);
        int n = samples < 1 || length < UnitTolerance() ? 1 : samples;
        Point3 p = it.element()->startPoint();
        int misses = 0;
        for (int i = 0; i < n; ++i) {
            passesEverywhere(p, misses);
            if (misses > n / 2)
                return 0;
            if (i + 1 < n && !it.walkDistance(length / n, p))
                break;
        }
    }
    if (!sampled) {
        PathElement* first = other.firstElement(excludeLeads);
        if (!first)
            return 0;
        int misses = 0;
        passesEverywhere(first->startPoint(), misses);
        if (misses > 0)
            return 0;
    }
    return overlaps(other, excludeLeads ? NoValue : 0, false, true, useRepeat, false) ? 0 : 1;
}

void Part::slideTo(double& offset, Part& other, double distance, double gap, bool alongX)
{
    Extent mine, theirs;
    extents(mine, MaskSelectableContour);
    other.extents(theirs, MaskSelectableContour);
    auto along = [alongX](double d) { return alongX ? Point3(d, 0) : Point3(0, d); };
    double sizes = alongX ? mine.width() + theirs.width() : mine.height() + theirs.height();
    offset = distance + sizes / 2;
    double step = offset / 2;
    // Out until clear; a step of nothing would never get there.
    while (step > 0 && overlapsAt(other, along(offset), gap, true, true))
        offset += step;
    double resolution = UnitsAreMetric() ? 0.01 : 0.001;
    step = offset / 2;
    while (2 * step > resolution) {
        if (!overlapsAt(other, along(offset - step), gap, true, true))
            offset -= step;
        step /= 2;
    }
}

int Part::placeBeside(Part& other, double distance, bool alongX)
{
    Extent box;
    extents(box, MaskSelectableContour);
    other.extents(box, MaskSelectableContour);
    move(other.pivot.minus(pivot));
    // The offset outline belongs to the cutting-path geometry; until it is there the clone stands for it.
    std::unique_ptr<Part> copy(clone(0));
    copy->extents(box, MaskSelectableContour);
    copy->move(other.pivot.minus(copy->pivot));
    double offset = 0;
    other.slideTo(offset, *copy, distance, NoValue, alongX);
    move(alongX ? Point3(offset, 0) : Point3(0, offset));
    return 1;
}

namespace {

// Steps 2 to 6 of matching, on a copy that is this part as it is (align) or mirrored about its pivot.
int AlignCopy(Part& part, Part& other, std::unique_ptr<Part> copy, int mode, bool rightAnglesOnly, bool mirrored)
{
    // Listed on the copy, which holds this part's islands in their order (empty slots left out).
    std::vector<int> mine = SelectableIndices(*copy);
    std::vector<int> theirs = SelectableIndices(other);
    if (mine.size() != theirs.size() || mine.empty())
        return 0;
    Extent box;
    part.extents(box, MaskSelectableAll);
    other.extents(box, MaskSelectableAll);
    Point3 pivot = part.pivot;
    PathElement* myElement = NearestElement(copy->island(mine.back()), pivot);
    PathElement* theirElement = NearestElement(other.island(theirs.back()), other.pivot);
    if (!myElement || !theirElement || myElement->kind != theirElement->kind ||
        std::fabs(myElement->length() - theirElement->length()) > UnitTolerance())
        return 0;
    double a1 = NormaliseAngle(myElement->startAngle());
    double a2 = NormaliseAngle(theirElement->startAngle());
    if (rightAnglesOnly && WholeDegrees(a2 - a1) % 90 != 0)
        return 0;

    copy->rotate(pivot, a2 - a1, true);
    copy->invalidate(true, false, false);
    copy->extents(box, MaskSelectableAll);
    copy->move(other.pivot.minus(pivot));

    for (size_t i = 0; i < mine.size(); ++i) {
        Island* candidate = copy->island(mine[i]);
        Island* target = other.island(theirs[i]);
        Point3 from, to;
        ElementStartPoint(*candidate, from, MaskNoLeads);
        ElementStartPoint(*target, to, MaskNoLeads);
        if (!SamePlace(from, to))
            candidate->moveStartTo(to, nullptr, false, GeometryTolerance());
        if (mirrored)
            candidate->mirrored = 0;
        if (!candidate->sameAs(*target, mode != 0))
            return 0;
    }
    part.islands.deleteAllObjects();
    copy->islands.moveRangeTo(0, copy->islands.count(), part.islands);
    if (mirrored)
        part.mirrored = 0;
    return 1;
}

} // namespace

int Part::alignTo(Part* other, int mode, bool rightAnglesOnly)
{
    if (!other)
        return 0;
    return AlignCopy(*this, *other, std::unique_ptr<Part>(clone(0)), mode, rightAnglesOnly, false);
}

int Part::alignMirroredTo(Part* other, int mode, bool rightAnglesOnly)
{
    if (!other)
        return 0;
    Extent box;
    extents(box, MaskSelectableAll);
    std::unique_ptr<Part> copy(clone(0));
    copy->mirror(pivot, false);
    // The start direction is read on the mirrored copy: its element, not this part's, is the one the turn
    // must bring onto the other part's.
    return AlignCopy(*this, *other, std::move(copy), mode, rightAnglesOnly, true);
}
