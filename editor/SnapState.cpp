/*
 * Keeps the list of snap points and picks the one nearest the pointer. Rebuilds fill the list with
 * points that stay put; findDynamic then refreshes the moving ones (grid, nearest, tangent,
 * intersections), and findNearCursor collects candidates and sets the current one, which chosen
 * returns. Because findDynamic can remove slots, findNearCursor has to run after it, or
 * nearSnapIndices names the wrong points. Two indexes speed up the searches: dynamicPoints lists
 * the moving points, and a hash of square cells holds the slots of the fixed ones. Both are
 * checked against the list and rebuilt when it changed in some other way.
 */
#include "editor/SnapState.h"

#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/MarkElement.h"
#include "geometry/Part.h"

#include <algorithm>
#include <cmath>

namespace {

// Contour elements with the marks let through: the rebuild's walk.
constexpr uint32_t SnapWalkMask = MaskContour & ~SkipMarks;
// Mark elements whose flag word has any of these bits are snap points.
constexpr int32_t SnapMarkFlags = 0x17;
// The dynamic searches intersect at most this many of the nearest elements.
constexpr int SnapIntersectionLimit = 5;

Extent SnapBoxAround(const Point3& p, double half)
{
    return Extent::fromBounds(p.x - half, p.y - half, p.x + half, p.y + half);
}

// Compares each axis by itself, limits included, so it tests a square around the point and not a
// circle.
bool SnapSamePoint(const Point3& a, const Point3& b, double tolerance)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// The quadrant directions (0, 90, 180 and 270 degrees) within an arc's span, ends included; all four of a
// circle.
void QuadrantOffsets(PathElement* element, std::vector<Point3>& offsets)
{
    const double r = element->radius();
    const Point3 unit[4] = {Point3(r, 0, 0), Point3(0, r, 0), Point3(-r, 0, 0), Point3(0, -r, 0)};
    if (element->kind == KindCircle) {
        offsets.assign(unit, unit + 4);
        return;
    }
    auto* arc = static_cast<ArcElement*>(element);
    auto norm = [](double a) {
        a = std::fmod(a, 360.0);
        return a < 0 ? a + 360.0 : a;
    };
    // Swapping the ends of a clockwise arc makes the span run counter-clockwise from lower to
    // upper in either case. Both are brought into 0 up to 360 first, so -90 becomes 270.
    const double lower = norm(arc->clockwise == 0 ? arc->angleStart : arc->angleEnd);
    const double upper = norm(arc->clockwise == 0 ? arc->angleEnd : arc->angleStart);
    // A span over the 0 direction has its upper end at or below its lower one: from 300 to 100 it
    // takes 0 and 90. Equal ends, such as 0 and 360, which both become 0, count as a full turn and
    // take all four.
    const bool wraps = upper <= lower;
    for (int q = 0; q < 4; ++q) {
        const double a = q * 90.0;
        const bool inside = wraps ? (a >= lower || a <= upper) : (a >= lower && a <= upper);
        if (inside)
            offsets.push_back(unit[q]);
    }
}

// The points that follow the pointer or the pick; all others stay put between rebuilds.
bool Moves(int32_t kind, int32_t tag)
{
    return kind == SnapGrid || kind == SnapNearest || kind == SnapIntersection || kind == SnapTangent ||
           tag == SnapTagSelection;
}

bool TangentPointsOf(PathElement* element, const Point3& from, Point3& a, Point3& b)
{
    if (element->kind == KindCircle)
        return static_cast<CircleElement*>(element)->tangentPoints(from, &a, &b);
    if (element->kind == KindArc)
        return static_cast<ArcElement*>(element)->tangentPoints(from, &a, &b);
    return false;
}

}  // namespace

void GridPointsAround(const Point3& p, const Point3& step, Point3 out[4])
{
    // k is the grid line nearest the value, halves rounded away from zero, and j the next line on
    // the value's other side. With a step of 5, 7.2 gives k = 5 and j = 10, and -7.2 gives -5 and
    // -10; a value on a line, such as 10, gives 10 and 5. The step has to be positive, or j falls
    // on the wrong side.
    auto axis = [](double value, double s, double& k, double& j) {
        const double n = value / s;
        const double kk = n < 0 ? -std::floor(-n + 0.5) : std::floor(n + 0.5);
        k = kk * s;
        j = (kk * s >= value ? kk - 1 : kk + 1) * s;
    };
    double kx, jx, ky, jy;
    axis(p.x, step.x, kx, jx);
    axis(p.y, step.y, ky, jy);
    // The nearest grid point comes first, then the others in order round the grid cell.
    out[0] = Point3(kx, ky, 0);
    out[1] = Point3(jx, ky, 0);
    out[2] = Point3(jx, jy, 0);
    out[3] = Point3(kx, jy, 0);
}

SnapState::SnapState()
{
    // The zero in slot 0 lets a kind number index its own bit directly.
    snapKindBits.push_back(0);
    for (int k = 1; k <= 15; ++k)
        snapKindBits.push_back(SnapBit(k));
}

SnapState::~SnapState()
{
    clearPoints();
}

bool SnapState::kindEnabled(int kind) const
{
    // snapMask has two readings: a set of bits in mask mode, a single kind number otherwise. The
    // value 4 offers kind 3 (bit 2^2) in mask mode, but kind 4 outside it.
    if (snapMaskMode)
        return (snapMask & SnapBit(kind)) != 0;
    return kind == snapMask;
}

void SnapState::clearPoints()
{
    snapPoints.deleteAllObjects();
    snapPoints.setSize(0);
    // Everything below holds slots or pointers into the list just emptied, so it has to be dropped
    // together with it.
    nearSnapIndices.clear();
    nearElements.clear();
    currentSnapIndex = -1;
    markIndex = -1;
    dynamicPoints.clear();
    // Records the empty list as indexed, so that the adds of a rebuild extend the index one by one
    // instead of forcing a rescan.
    noteIndexed();
    ++indexRescans;
    fixedCells.clear();
    uncelled.clear();
    cellsValid = false;
}

void SnapState::addToCells(int index, SnapPoint* s)
{
    // Slots arrive in rising order, so this ends as the highest slot of a fixed point; findDynamic
    // uses it to tell whether a removal shifts slots held in the cells.
    lastFixedIndex = index;
    const double cx = std::floor((s->point.x - cellOriginX) / cellSize);
    const double cy = std::floor((s->point.y - cellOriginY) / cellSize);
    // Written as a negated test so that a NaN lands here too. These points have no cell and are
    // candidates in each indexed search.
    if (!(std::fabs(cx) < 1e9 && std::fabs(cy) < 1e9)) {
        uncelled.push_back(index);
        return;
    }
    // Packs both cell numbers into one key. They are under 1e9 in size, and adding 2^30
    // (1073741824) makes each positive and less than 2^31, so the lower half never spills into the
    // upper one.
    const long long key = (static_cast<long long>(cx) + (1LL << 30)) << 32 | (static_cast<long long>(cy) + (1LL << 30));
    fixedCells[key].push_back(index);
}

void SnapState::updateCells()
{
    const int n = snapPoints.count();
    // The cells stay good while the list has only grown since they were filled. A changed
    // indexRescans means that the list was cleared or no longer matched its index, so the stored
    // slots can't be relied on.
    if (!(cellsValid && cellsRescans == indexRescans && n >= celledCount)) {
        fixedCells.clear();
        uncelled.clear();
        lastFixedIndex = -1;
        // About two points a cell over the box of the fixed points.
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
        int fixed = 0;
        for (SnapPoint* s : snapPoints) {
            // Points with huge or NaN coordinates are left out of the box, since a single one
            // would stretch the cells until all the others shared one.
            if (!s || Moves(s->kind, s->tag) || !(std::fabs(s->point.x) < 1e12 && std::fabs(s->point.y) < 1e12))
                continue;
            minX = fixed ? std::min(minX, s->point.x) : s->point.x;
            maxX = fixed ? std::max(maxX, s->point.x) : s->point.x;
            minY = fixed ? std::min(minY, s->point.y) : s->point.y;
            maxY = fixed ? std::max(maxY, s->point.y) : s->point.y;
            ++fixed;
        }
        cellOriginX = minX;
        cellOriginY = minY;
        // For 100 points over a 200 by 200 box this gives 200 * 1.5 / 10 = 30, about 44 cells and
        // so some 2.25 points in each. A single point, or several in one place, gives 0 and falls
        // back to 1 below, which also keeps the division in addToCells valid.
        cellSize = fixed ? std::max(maxX - minX, maxY - minY) * 1.5 / std::sqrt(double(fixed)) : 1;
        if (!(cellSize > 1e-9))
            cellSize = 1;
        celledCount = 0;
        cellsValid = true;
        cellsRescans = indexRescans;
    }
    // Files only the slots added since the last call; after a rebuild celledCount is 0, so it goes
    // through them all.
    for (int i = celledCount; i < n; ++i)
        if (SnapPoint* s = snapPoints.at(i); s && !Moves(s->kind, s->tag))
            addToCells(i, s);
    celledCount = n;
}

void SnapState::noteIndexed()
{
    // Remembers the list's length, its last point and that point's kind, as a cheap sign by which
    // updateDynamicIndex and add notice that the list was changed elsewhere.
    dynamicIndexed = true;
    indexedCount = snapPoints.count();
    indexedLast = indexedCount > 0 ? snapPoints.at(indexedCount - 1) : nullptr;
    indexedLastKind = indexedLast ? indexedLast->kind : SnapNone;
}

void SnapState::updateDynamicIndex()
{
    const int n = snapPoints.count();
    // The index is kept if the list is no shorter, its formerly last point is still in place with
    // the same kind, and each indexed moving point is still in its slot. Then only the new tail is
    // looked at; otherwise the whole list is scanned again, and the raised indexRescans makes
    // updateCells start over as well.
    bool holds = dynamicIndexed && n >= indexedCount;
    if (holds && indexedCount > 0) {
        SnapPoint* last = snapPoints.at(indexedCount - 1);
        holds = last == indexedLast && (last ? last->kind : SnapNone) == indexedLastKind;
    }
    for (std::size_t k = 0; holds && k < dynamicPoints.size(); ++k)
        holds = snapPoints.at(dynamicPoints[k].index) == dynamicPoints[k].point;
    int from = indexedCount;
    if (!holds) {
        dynamicPoints.clear();
        from = 0;
        ++indexRescans;
    }
    for (int i = from; i < n; ++i)
        if (SnapPoint* s = snapPoints.at(i); s && Moves(s->kind, s->tag))
            dynamicPoints.push_back({i, s});
    noteIndexed();
}

std::vector<int> SnapState::dynamicSlots() const
{
    std::vector<int> slots;
    slots.reserve(dynamicPoints.size());
    for (const IndexedPoint& d : dynamicPoints)
        slots.push_back(d.index);
    return slots;
}

SnapPoint* SnapState::chosen() const
{
    // Two lookups are needed: currentSnapIndex is a position in nearSnapIndices, whose entry is
    // the slot in snapPoints. Null means that nothing is chosen.
    if (currentSnapIndex < 0 || currentSnapIndex >= static_cast<int>(nearSnapIndices.size()))
        return nullptr;
    return snapPoints.at(nearSnapIndices[static_cast<std::size_t>(currentSnapIndex)]);
}

ElementSnapPoint* SnapState::add(int kind, const Point3& p, PathElement* element, Island* island, int tag)
{
    auto* point = new ElementSnapPoint(kind, p, element, island, tag);
    // Extended in step only while the list is as it was indexed; otherwise the next search looks again.
    const bool inStep = dynamicIndexed && snapPoints.count() == indexedCount &&
                        (indexedCount == 0 || snapPoints.at(indexedCount - 1) == indexedLast);
    // The in-step test has to come before this line, as the insertion changes the count it
    // compares. From here on the new point is taken to be in the last slot.
    snapPoints.insertAt(point);
    if (inStep) {
        if (Moves(kind, tag))
            dynamicPoints.push_back({snapPoints.count() - 1, point});
        noteIndexed();
    } else {
        dynamicIndexed = false;
    }
    return point;
}

void SnapState::addPartPoints(Part* working, Part* reference, const Extent& partBox, bool stopAtIslands)
{
    // The box points go in whatever the mask says; kindEnabled sorts them out when findNearCursor
    // chooses.
    add(SnapBoxCorner, partBox.min, nullptr, nullptr);
    add(SnapBoxCorner, partBox.cornerMaxXMinY(), nullptr, nullptr);
    add(SnapBoxCorner, partBox.max, nullptr, nullptr);
    add(SnapBoxCorner, partBox.cornerMinXMaxY(), nullptr, nullptr);
    add(SnapBoxCentre, partBox.centre(), nullptr, nullptr);
    if (stopAtIslands)
        return;
    for (Part* part : {working, reference}) {
        if (!part)
            continue;
        // Ends, middles, centres and quadrants of the reference part get a null island, while
        // marks and island box points carry theirs for either part.
        const bool recordIsland = part == working;
        for (int i = 0; i < part->islandCount(); ++i) {
            Island* island = part->island(i);
            if (!island || island->pathCount() == 0 || !island->layerShown())
                continue;
            ElementIterator it(SnapWalkMask, island);
            if (!it.isValid())
                continue;
            do
                addElementPoints(it.element(), island, i, recordIsland);
            while (!it.advance());
            if (!island->isClosed()) {
                // Walks with the full contour mask, which skips marks, so that the last element is
                // a contour element with a real end point.
                ElementIterator last(MaskContour, island);
                if (last.isValid()) {
                    last.last();
                    add(SnapEnd, last.element()->endPoint(), last.element(), recordIsland ? island : nullptr);
                }
            }
            addIslandBoxPoints(island);
        }
    }
}

void SnapState::addElementPoints(PathElement* element, Island* owner, int islandIndex, bool recordIsland)
{
    if (!element)
        return;
    if (element->kind == KindMark) {
        auto* mark = static_cast<MarkElement*>(element);
        // Flags of 0x08 alone give 0 against 0x17, so such a mark makes no point and isn't
        // counted.
        if (mark->markFlags & SnapMarkFlags) {
            add(SnapMark, mark->position, element, owner, islandIndex);
            ++markCounter;
        }
        return;
    }
    // Here the mask is applied while the points are made. A kind switched on later therefore has
    // no element points until the list is rebuilt.
    if ((snapMask & (1 | 2 | 4 | 8)) == 0)
        return;
    Island* island = recordIsland ? owner : nullptr;
    if (snapMask & 1) {
        add(SnapEnd, element->startPoint(), element, island);
        add(SnapEnd, element->endPoint(), element, island);
    }
    if (snapMask & 2)
        add(SnapMiddle, element->midPoint(), element, island);
    if (element->kind != KindArc && element->kind != KindCircle)
        return;
    std::vector<Point3> offsets;
    QuadrantOffsets(element, offsets);
    const Point3 c = element->centre();
    if (snapMask & 8)
        add(SnapCentre, c, element, island);
    // An element of radius 0 has only zero offsets; skipping them avoids four quadrants on top of
    // its centre.
    if (snapMask & 4)
        for (const Point3& o : offsets)
            if (o.x != 0 || o.y != 0)
                add(SnapQuadrant, Point3(c.x + o.x, c.y + o.y, 0), element, island);
}

void SnapState::addIslandBoxPoints(Island* island)
{
    Extent box;
    island->extents(box, MaskContour);
    add(SnapIslandCorner, box.min, nullptr, island);
    add(SnapIslandCorner, box.cornerMaxXMinY(), nullptr, island);
    add(SnapIslandCorner, box.max, nullptr, island);
    add(SnapIslandCorner, box.cornerMinXMaxY(), nullptr, island);
    add(SnapIslandCentre, box.centre(), nullptr, island);
}

int SnapState::findDynamic(const SnapQuery& q, bool update)
{
    // With no kind offered the list is left untouched and the answer is 0; a finished search
    // answers 1.
    if (snapMask == 0)
        return 0;
    // The plain search walks the whole list and doesn't keep the index up, so the index is marked
    // stale for the next indexed search.
    if (plainSearch)
        dynamicIndexed = false;
    else
        updateDynamicIndex();
    // The first point of the list (in list order) that passes the test, or null.
    auto firstWhere = [&](auto&& test) -> SnapPoint* {
        if (plainSearch) {
            for (SnapPoint* s : snapPoints)
                if (s && test(s))
                    return s;
            return nullptr;
        }
        for (const IndexedPoint& d : dynamicPoints)
            if (SnapPoint* s = snapPoints.at(d.index); s && test(s))
                return s;
        return nullptr;
    };
    Point3 grid[4];
    if (q.gridShown)
        GridPointsAround(q.current, q.gridSpacing, grid);

    // The nearest element, in a search box that halves whenever more than two new hits arrive.
    double t = q.radius / 5;
    Extent box = SnapBoxAround(q.current, t);
    struct Hit {
        double distance;
        PathElement* element;
        Point3 point;
    };
    std::vector<Hit> hits;
    std::size_t sinceShrink = 0;
    auto search = [&](Island* island) {
        if (!island)
            return;
        Extent islandBox;
        island->extents(islandBox, MaskContour);
        if (!islandBox.intersects(box))
            return;
        ElementIterator it(MaskContour, island);
        if (!it.isValid())
            return;
        do {
            PathElement* element = it.element();
            element->computeExtent();
            // In a do-while, continue goes to the condition, so a skipped element still advances
            // the iterator.
            if (!element->extent.intersects(box))
                continue;
            const Point3 p = element->closestPoint(q.current);
            hits.push_back({Point3(p.x, p.y, 0).distanceTo(Point3(q.current.x, q.current.y, 0)), element, p});
            if (hits.size() - sinceShrink > 2) {
                sinceShrink = hits.size();
                t /= 2;
                box = SnapBoxAround(q.current, t);
            }
        } while (!it.advance());
    };
    if (q.workingPart)
        for (Island* island : q.workingPart->islands)
            search(island);
    if (q.previewIsland) {
        q.previewIsland->invalidate(true);
        search(q.previewIsland);
    }
    // The sort is stable, so of equally distant elements the one walked first wins. The pointer
    // taken next refers into hits, which must not change from there on.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.distance < b.distance; });
    const Hit* nearest = hits.empty() ? nullptr : &hits.front();

    // Tangent from the start of the line being drawn.
    if (nearest && q.rubberLine && nearest->element->isCircular()) {
        Point3 a, b;
        if (TangentPointsOf(nearest->element, q.rubberLine->startPoint(), a, b)) {
            // Of the two points of contact the one nearer the pointer is offered, the first on a
            // tie.
            const Point3 at = a.distanceTo(q.current) <= b.distanceTo(q.current) ? a : b;
            // The cast relies on the list holding ElementSnapPoints, which is what add creates.
            // Reusing the existing point keeps a single tangent point in the list while the
            // pointer moves.
            auto* existing = static_cast<ElementSnapPoint*>(firstWhere([](SnapPoint* s) { return s->kind == SnapTangent; }));
            if (existing) {
                existing->point = Point3(at.x, at.y, 0);
                existing->element = nearest->element;
            } else {
                add(SnapTangent, at, nearest->element, nullptr);
            }
        }
    }

    if (update) {
        if (q.gridShown) {
            int first = -1;
            if (plainSearch) {
                for (int i = 0; i < snapPoints.count(); ++i)
                    if (snapPoints.at(i) && snapPoints.at(i)->kind == SnapGrid) {
                        first = i;
                        break;
                    }
            } else {
                for (const IndexedPoint& d : dynamicPoints)
                    if (SnapPoint* s = snapPoints.at(d.index); s && s->kind == SnapGrid) {
                        first = d.index;
                        break;
                    }
            }
            // The four slots from the first grid point on move, whatever they hold (as they always did).
            for (int k = 0; first >= 0 && k < 4 && first + k < snapPoints.count(); ++k)
                if (SnapPoint* s = snapPoints.at(first + k)) {
                    // Fixed points are filed in cells by position, so moving one makes the cells
                    // stale; moving points aren't filed at all.
                    if (!Moves(s->kind, s->tag))
                        cellsValid = false;
                    s->point = grid[k];
                }
        }
        if (nearest) {
            const bool tangentWanted = nearest->element->isCircular() && kindEnabled(SnapTangent) && !q.rubberLine;
            const int kind = tangentWanted ? SnapTangent : SnapNearest;
            // Without a line being drawn, one point serves as nearest or tangent and changes its
            // kind as needed. With a line, the tangent point belongs to the block above and must
            // not be overwritten here.
            auto* target = static_cast<ElementSnapPoint*>(firstWhere(
                [&](SnapPoint* s) { return s->kind == SnapNearest || (!q.rubberLine && s->kind == SnapTangent); }));
            if (target) {
                target->point = Point3(nearest->point.x, nearest->point.y, 0);
                target->kind = kind;
                target->element = nearest->element;
            } else {
                add(kind, nearest->point, nearest->element, nullptr);
            }
        }
    } else {
        // This branch is for a list that has no such points yet: it appends without looking for
        // existing ones, so calling it repeatedly would pile them up.
        if (q.gridShown)
            for (const Point3& g : grid)
                add(SnapGrid, g, nullptr, nullptr);
        if (nearest)
            add(SnapNearest, nearest->point, nearest->element, nullptr);
    }

    // Intersections among the nearest elements.
    nearElements.clear();
    for (const Hit& h : hits) {
        if (static_cast<int>(nearElements.size()) >= SnapIntersectionLimit)
            break;
        if (std::find(nearElements.begin(), nearElements.end(), h.element) == nearElements.end())
            nearElements.push_back(h.element);
    }
    // Five elements make ten pairs to intersect; with shift held only the two nearest are left,
    // which is one pair.
    const std::size_t count = q.shiftHeld ? std::min<std::size_t>(2, nearElements.size()) : nearElements.size();
    struct Crossing {
        Point3 point;
        PathElement* element;
    };
    std::vector<Crossing> crossings;
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = i + 1; j < count; ++j) {
            PathElement* a = nearElements[i];
            PathElement* b = nearElements[j];
            const Point3 aEnds[2] = {a->startPoint(), a->endPoint()};
            const Point3 bEnds[2] = {b->startPoint(), b->endPoint()};
            // Elements that share an end point meet there anyway, so a crossing at an end of the
            // first one is dropped below. Another crossing of the same pair, such as a line
            // cutting an arc a second time, is kept, as is a crossing at an end when the two
            // aren't connected.
            bool connected = false;
            for (const Point3& x : aEnds)
                for (const Point3& y : bEnds)
                    connected = connected || SnapSamePoint(x, y, q.tolerance);
            Point3 p1 = NoPoint(), p2 = NoPoint();
            const int found = a->intersect(*b, &p1, &p2, q.shiftHeld ? 0 : 1);
            for (int n = 0; n < std::min(found, 2); ++n) {
                const Point3& p = n == 0 ? p1 : p2;
                if (IsNoPoint(p))
                    continue;
                if (connected && (SnapSamePoint(p, aEnds[0], q.tolerance) || SnapSamePoint(p, aEnds[1], q.tolerance)))
                    continue;
                crossings.push_back({Point3(p.x, p.y, 0), a});
            }
        }
    }
    // The intersections found before stay when found again; the others go (from the back, as before).
    const std::vector<int> slots = plainSearch ? std::vector<int>() : dynamicSlots();
    bool removed = false;
    // Goes from the back so that a removal doesn't shift the slots still to be visited. slots is a
    // copy, so it isn't affected by changes to dynamicPoints.
    for (int k = plainSearch ? snapPoints.count() - 1 : static_cast<int>(slots.size()) - 1; k >= 0; --k) {
        const int i = plainSearch ? k : slots[static_cast<std::size_t>(k)];
        SnapPoint* s = snapPoints.at(i);
        if (!s || s->kind != SnapIntersection)
            continue;
        auto same = std::find_if(crossings.begin(), crossings.end(),
                                 [&](const Crossing& c) { return SnapSamePoint(c.point, s->point, q.tolerance); });
        if (same != crossings.end()) {
            // A crossing already in the list is taken out here, so what remains at the end is new
            // and gets added.
            crossings.erase(same);
            continue;
        }
        snapPoints.removeAt(i, true);
        removed = true;
        // The cells hold slot numbers: a removal in front of a fixed point shifts that point's
        // slot, while one behind them all leaves the cells valid.
        if (i <= lastFixedIndex)
            cellsValid = false;
    }
    if (removed && !plainSearch) {
        // Slots behind a removed one moved up; the list is short, so index it again from what is left.
        std::vector<IndexedPoint> kept;
        int shift = 0;
        for (const IndexedPoint& d : dynamicPoints) {
            // If slots 4, 5 and 6 were indexed and 5 was removed, slot 5 now holds another point,
            // so shift becomes 1; the old 6 is then found at 6 - 1 = 5 and kept with that slot.
            if (snapPoints.at(d.index - shift) != d.point) {
                ++shift;
                continue;
            }
            kept.push_back({d.index - shift, d.point});
        }
        dynamicPoints.swap(kept);
        noteIndexed();
    }
    for (const Crossing& c : crossings)
        add(SnapIntersection, c.point, c.element, nullptr);
    return 1;
}

int SnapState::findNearCursor(const Point3& current, double radius, double /*tolerance*/)
{
    nearSnapIndices.clear();
    currentSnapIndex = -1;
    if (snapPoints.count() == 0)
        return 0;
    // Slot 0 is listed without a box test, so a list with points gives at least one entry; the
    // distance test further down decides whether it can be chosen.
    nearSnapIndices.push_back(0);
    double r = radius;
    Extent box = SnapBoxAround(current, r);
    // The box only shrinks, so the walk below needs only the points in the first box, in list order: the
    // moving ones and those of the grid's cells under the box.
    std::vector<int> order;
    if (!plainSearch) {
        updateDynamicIndex();
        updateCells();
        // Moving points go in untested, as the walk below checks each candidate against the box
        // anyway.
        for (const IndexedPoint& d : dynamicPoints)
            order.push_back(d.index);
        order.insert(order.end(), uncelled.begin(), uncelled.end());
        auto take = [&](const std::vector<int>& cell) {
            for (int i : cell)
                if (SnapPoint* s = snapPoints.at(i); s && box.contains(s->point))
                    order.push_back(i);
        };
        const double x0 = std::floor((box.minX() - cellOriginX) / cellSize), x1 = std::floor((box.maxX() - cellOriginX) / cellSize);
        const double y0 = std::floor((box.minY() - cellOriginY) / cellSize), y1 = std::floor((box.maxY() - cellOriginY) / cellSize);
        const bool inRange = std::fabs(x0) < 1e9 && std::fabs(x1) < 1e9 && std::fabs(y0) < 1e9 && std::fabs(y1) < 1e9;
        // Looks up the cells under the box only if they are no more than the filled ones. A box
        // over 4 by 4 cells needs 16 lookups, so with 10 filled cells going through those is
        // cheaper. A box out of range takes that way too.
        if (inRange && x1 >= x0 && y1 >= y0 && (x1 - x0 + 1) * (y1 - y0 + 1) <= double(fixedCells.size())) {
            for (double cx = x0; cx <= x1; ++cx)
                for (double cy = y0; cy <= y1; ++cy) {
                    const long long key = (static_cast<long long>(cx) + (1LL << 30)) << 32 | (static_cast<long long>(cy) + (1LL << 30));
                    if (auto found = fixedCells.find(key); found != fixedCells.end())
                        take(found->second);
                }
        } else {
            for (const auto& cell : fixedCells)
                take(cell.second);
        }
        // The cells deliver slots in no useful order, but the point at which the box shrinks
        // depends on the order of the walk. Sorting restores list order, as in the plain search.
        std::sort(order.begin(), order.end());
        order.erase(std::unique(order.begin(), order.end()), order.end());
    }
    const int walked = plainSearch ? snapPoints.count() : static_cast<int>(order.size());
    // Starts at 1 so that the untested entry for slot 0 doesn't count towards the first shrink.
    std::size_t sinceShrink = nearSnapIndices.size();
    for (int k = 0; k < walked; ++k) {
        const int i = plainSearch ? k : order[static_cast<std::size_t>(k)];
        SnapPoint* s = snapPoints.at(i);
        if (!s || !box.contains(s->point))
            continue;
        nearSnapIndices.push_back(i);
        if (nearSnapIndices.size() - sinceShrink > 2) {
            sinceShrink = nearSnapIndices.size();
            r /= 2;
            box = SnapBoxAround(current, r);
        }
    }
    // The box is square, but the choice goes by distance, which has to be less than the radius.
    // With a radius of 10, a point 8 off in both x and y passes the box but lies 11.3 away and
    // isn't chosen.
    double best = radius;
    int fallback = -1;
    double fallbackDistance = radius;
    // A nearest point lies on the element by the pointer and would nearly always beat exact
    // points. In mask mode it is therefore taken only if no other offered kind is within the
    // radius: an end 6 away wins over a nearest point 0.5 away.
    const bool nearestIsFallback = snapMaskMode && (snapMask & SnapBit(SnapNearest));
    for (std::size_t k = 0; k < nearSnapIndices.size(); ++k) {
        SnapPoint* s = snapPoints.at(nearSnapIndices[k]);
        if (!s || !kindEnabled(s->kind))
            continue;
        const double d = Point3(s->point.x, s->point.y, 0).distanceTo(Point3(current.x, current.y, 0));
        if (nearestIsFallback && s->kind == SnapNearest) {
            if (d < fallbackDistance) {
                fallbackDistance = d;
                fallback = static_cast<int>(k);
            }
            continue;
        }
        if (d < best) {
            best = d;
            currentSnapIndex = static_cast<int>(k);
        }
    }
    if (currentSnapIndex < 0 && nearestIsFallback)
        currentSnapIndex = fallback;
    // Counts the candidates, those of kinds not offered and the entry for slot 0 included, so a
    // positive answer doesn't mean that a point was chosen; currentSnapIndex tells that.
    return static_cast<int>(nearSnapIndices.size());
}
