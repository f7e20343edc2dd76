// The order in which a part's islands are cut and the sorting of islands and elements that the import,
// the profile operations and the output preparation need: a greedy nearest-start chain, holes before the
// contour that holds them (a part cut free first drops out of the sheet before its holes are cut), and
// the islands that do not take part set aside and put back at the end.

#include "foundation/Trig.h"
#include "geometry/BoxTree.h"
#include "geometry/ElementIterator.h"
#include "geometry/GeometryHooks.h"
#include "geometry/GeometryInternal.h"
#include "geometry/Island.h"
#include "geometry/IslandOffset.h"
#include "geometry/MarkElement.h"
#include "geometry/Part.h"
#include "geometry/WorkMemory.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Islands with nothing to cut take no part in the ordering.
bool IsIdle(Island* island)
{
    return !island || !island->isSelectable() || !island->hasElements(MaskAllPaths);
}

Point3 StartOf(Island& island)
{
    Point3 p;
    ElementStartPoint(island, p, MaskAllPaths);
    return p;
}

Point3 EndOf(Island& island)
{
    Point3 p;
    ElementEndPoint(island, p, MaskAllPaths);
    return p;
}

// Moves the slot at from to the place behind the slot now at behind (from < behind).
template <class T> void MoveBehind(DynPtrArray<T>& list, int from, int behind)
{
    T* moved = list.removeAt(from, false);
    list.insertAt(moved, behind);
}

// The exchange pass of the chain: neighbours change places when the moves between them get shorter.
void ExchangePass(DynPtrArray<Island>& chain)
{
    int n = chain.count();
    if (n <= 3)
        return;
    auto gap = [&chain](int from, int to) { return EndOf(*chain.at(from)).distanceTo(StartOf(*chain.at(to))); };
    for (int i = 2; i <= n - 2; ++i) {
        double current = gap(i - 2, i - 1) + gap(i - 1, i) + gap(i, i + 1);
        double exchanged = gap(i - 2, i) + gap(i, i - 1) + gap(i - 1, i + 1);
        if (exchanged < current)
            std::swap(chain.at(i - 1), chain.at(i));
    }
}

// A must be cut after B: B is a stroke that crosses the outline A, or a smaller contour inside A.
bool MustFollow(Island& a, Island& b)
{
    if (a.kind == IslandOuter && b.kind == IslandOpen && a.crossesIsland(b, NoValue, nullptr, nullptr, nullptr, nullptr))
        return true;
    return a.encloses(b, false) && std::fabs(b.signedArea()) < std::fabs(a.signedArea());
}

// The boxes MustFollow starts from, taken once per island: an island whose box cache holds another mask
// would walk its elements again for each pair.
struct FollowBoxes {
    double paths[4];     // every path, leads included: holds the box of any crossing test
    double contour[4];   // the box enclosure compares
};

FollowBoxes BoxesOf(Island& island)
{
    ExtentKeeper keeper(island);
    Extent contour, paths;
    // On a selectable island both contour masks pass the same elements; the selectable one asks at every
    // step. The contour first: the box of all paths then only adds the lead paths to it.
    island.extents(contour, island.isSelectable() ? uint32_t(MaskContour) : uint32_t(MaskSelectableContour));
    island.extents(paths, MaskAllPaths);
    return {{paths.minX(), paths.minY(), paths.maxX(), paths.maxY()},
            {contour.minX(), contour.minY(), contour.maxX(), contour.maxY()}};
}

// False only where MustFollow must answer false: the boxes of a stroke and an outline miss each other, and
// the box of B does not lie within the box of A as enclosure asks.
bool MayFollow(const Island& a, const Island& b, const FollowBoxes& boxA, const FollowBoxes& boxB)
{
    const double* p = boxA.paths;
    const double* q = boxB.paths;
    if (a.kind == IslandOuter && b.kind == IslandOpen && p[0] <= q[2] && q[0] <= p[2] && p[1] <= q[3] && q[1] <= p[3])
        return true;
    double t = 100 * UnitTolerance();
    const double* mine = boxA.contour;
    const double* theirs = boxB.contour;
    return mine[0] - t <= theirs[0] && mine[1] - t <= theirs[1] && mine[2] + t >= theirs[2] && mine[3] + t >= theirs[3];
}

} // namespace

double Part::nearestIsland(const Point3& point, bool allowReverse, int& index)
{
    index = -1;
    double best = NoValue;
    bool byEnd = false;
    for (int i = 0; i < islands.count(); ++i) {
        Island* island = islands.at(i);
        if (!island || !island->isSelectable())
            continue;
        ElementIterator it(MaskContour, island);
        if (!it.isValid())
            continue;
        double toStart = point.distanceTo(it.element()->startPoint());
        if (toStart < best) {
            best = toStart;
            index = i;
            byEnd = false;
        }
        if (allowReverse && !island->isClosed()) {
            it.last();
            double toEnd = point.distanceTo(it.element()->endPoint());
            if (toEnd < best) {
                best = toEnd;
                index = i;
                byEnd = true;
            }
        }
    }
    if (byEnd)
        islands.at(index)->reverse(true);
    return best;
}

int Part::moveOutIdle(DynPtrArray<Island>& list)
{
    for (int i = 0; i < islands.count();) {
        Island* island = islands.at(i);
        if (!IsIdle(island)) {
            ++i;
            continue;
        }
        islands.removeAt(i, false);
        if (island)
            list.insertAt(island, -1);
    }
    invalidate(false, true, false);
    return list.count();
}

int Part::appendIslands(DynPtrArray<Island>& list, bool keepIndex)
{
    int n = list.count();
    for (int j = 0; j < n; ++j)
        islands.insertAt(list.at(j), keepIndex ? j : -1);
    while (list.count() > 0)
        list.removeAt(-1, false);
    invalidate(false, true, false);
    return n;
}

int Part::orderIslands(const Point3* startPoint)
{
    if (islands.count() < 2)
        return 0;
    DynPtrArray<Island> setAside(false);
    moveOutIdle(setAside);
    Extent box;
    extents(box, MaskSelectableAll);
    Point3 reference = startPoint ? *startPoint : (islands.count() > 0 ? StartOf(*islands.at(0)) : Point3());

    DynPtrArray<Island> chain(false);
    int n = islands.count();
    for (int k = 0; k < n; ++k) {
        int index = -1;
        nearestIsland(reference, true, index);
        if (index < 0)
            break;
        Island* next = islands.removeAt(index, false);
        chain.insertAt(next, -1);
        // Looking slightly ahead in the direction of travel.
        Point3 end = EndOf(*next);
        reference = end.plus(end.minus(reference).dividedBy(20));
    }
    ExchangePass(chain);
    // Islands the chain could not reach (none in practice) stay behind the chained ones.
    chain.moveRangeTo(0, chain.count(), islands, 0);
    setAside.moveRangeTo(0, setAside.count(), islands, 0);
    invalidate(false, true, false);
    return 1;
}

int Part::orderByContainment(Part* parallel)
{
    DynPtrArray<Island> setAside(false);
    moveOutIdle(setAside);
    int n = islands.count();
    // Only the islands whose boxes meet can answer MustFollow: a tree of the boxes names them, so that a
    // part of many islands side by side is not asked of every pair. Islands are known by their place
    // before the first move; idAt follows them through the moves.
    static thread_local WorkMemory::Kept kept;
    WorkMemory memory(kept);
    std::pmr::vector<int> idAt(size_t(n), -1, memory.resource());
    std::pmr::vector<Island*> listed(memory.resource());
    std::pmr::vector<FollowBoxes> boxes(memory.resource());
    listed.reserve(size_t(n));
    boxes.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        Island* island = islands.at(i);
        if (!island)
            continue;
        idAt[size_t(i)] = int(listed.size());
        listed.push_back(island);
        boxes.push_back(BoxesOf(*island));
    }
    double t = 100 * UnitTolerance();
    auto reach = [&](int id) {
        const FollowBoxes& b = boxes[size_t(id)];
        Extent hull = Extent::fromBounds(std::min(b.paths[0], b.contour[0]), std::min(b.paths[1], b.contour[1]),
                                         std::max(b.paths[2], b.contour[2]), std::max(b.paths[3], b.contour[3]));
        return hull.inflate(t);
    };
    // Per island the islands that may have to come first, as (island, candidate) in one list by island.
    std::pmr::vector<std::pair<int, int>> candidates(memory.resource());
    if (listed.size() > 1) {
        BoxTree(int(listed.size()), reach, memory.resource()).pairs([&](int a, int b) {
            if (MayFollow(*listed[size_t(a)], *listed[size_t(b)], boxes[size_t(a)], boxes[size_t(b)]))
                candidates.emplace_back(a, b);
            if (MayFollow(*listed[size_t(b)], *listed[size_t(a)], boxes[size_t(b)], boxes[size_t(a)]))
                candidates.emplace_back(b, a);
        });
    }
    std::sort(candidates.begin(), candidates.end());
    std::pmr::vector<int> position(listed.size(), -1, memory.resource());
    for (int i = 0; i < n; ++i)
        if (idAt[size_t(i)] >= 0)
            position[size_t(idAt[size_t(i)])] = i;
    // Enclosure needs a strictly larger area and a crossing stroke never moves, so the moves come to an
    // end; the bound only guards against contours that answer both ways.
    long long movesLeft = 1LL * n * n + n;
    for (int i = 0; i < n; ++i) {
        int id = idAt[size_t(i)];
        if (id < 0)
            continue;
        Island* a = listed[size_t(id)];
        // The last island after it that must come first.
        auto first = std::lower_bound(candidates.begin(), candidates.end(), std::make_pair(id, -1));
        auto last = first;
        while (last != candidates.end() && last->first == id)
            ++last;
        std::sort(first, last, [&](const std::pair<int, int>& x, const std::pair<int, int>& y) {
            return position[size_t(x.second)] > position[size_t(y.second)];
        });
        int behind = -1;
        for (auto c = first; c != last; ++c) {
            int b = c->second;
            if (position[size_t(b)] <= i)
                break;
            if (MustFollow(*a, *listed[size_t(b)])) {
                behind = position[size_t(b)];
                break;
            }
        }
        if (behind < 0 || movesLeft-- <= 0)
            continue;
        MoveBehind(islands, i, behind);
        if (parallel && behind < parallel->islands.count())
            MoveBehind(parallel->islands, i, behind);
        std::rotate(idAt.begin() + i, idAt.begin() + i + 1, idAt.begin() + behind + 1);
        for (int k = i; k <= behind; ++k)
            if (idAt[size_t(k)] >= 0)
                position[size_t(idAt[size_t(k)])] = k;
        --i;
    }
    appendIslands(setAside, false);
    if (parallel)
        parallel->invalidate(false, true, false);
    return 1;
}

int Part::excludeIslandsByName(const char* names)
{
    String list(names ? names : "");
    bool any = false;
    for (Island* island : islands) {
        if (!island)
            continue;
        bool matches = list.find(island->primaryNameAll().c_str()) > 0;
        island->setBuiltInLayer(matches ? 1 : 0);
        any = any || matches;
    }
    DynPtrArray<Island> idle(false);
    moveOutIdle(idle);
    appendIslands(idle, false);
    return any ? 1 : 0;
}

int Part::renameSmallHoles(double limit, const char* name)
{
    bool changed = false;
    for (Island* island : islands) {
        if (!island || island->primaryNameAll().equals(name))
            continue;
        bool small = false;
        ElementIterator it(SkipLeadIn, island);
        if (it.isValid()) {
            do {
                PathElement* element = it.element();
                small = element->kind == KindCircle && element->radius() <= limit;
            } while (!small && !it.advance());
        }
        if (!small)
            continue;
        island->removeLeads();
        island->renamePaths(name);
        island->applyLayerLeads();
        changed = true;
    }
    return changed ? 1 : 0;
}

int Part::splitDrillPaths()
{
    for (Island* island : islands) {
        if (!island)
            continue;
        IslandPath* undrilled = nullptr;
        for (IslandPath* path : island->paths) {
            if (!path || path->name.find("DT") != 1)
                continue;
            for (PathElement*& slot : path->elements) {
                PathElement* element = slot;
                if (!element || element->kind == KindCircle || element->kind == KindNotch ||
                    element->kind == KindNamedNotch || element->kind == KindPlaceholder || element->kind == KindMark)
                    continue;
                if (!undrilled)
                    undrilled = new IslandPath("NT0");
                undrilled->append(element->clone());
                delete element;
                slot = nullptr;
            }
            path->elements.compact(true);
        }
        if (undrilled) {
            island->paths.insertAt(undrilled, 0);
            island->invalidate(true);
        }
    }
    invalidate(false, true, false);
    return 1;
}

int Part::removeMarkedElements(uint32_t markBits, DynPtrArray<PathElement>* list)
{
    // Everything but the marks is left out, and unselectable islands with it.
    constexpr uint32_t MaskMarksOnly = uint32_t(-385);
    for (Island* island : islands) {
        if (!island)
            continue;
        ElementIterator it(MaskMarksOnly, island);
        if (it.isValid()) {
            do {
                auto* mark = dynamic_cast<MarkElement*>(it.element());
                if (!mark || (uint32_t(mark->markFlags) & markBits) == 0)
                    continue;
                if (list) {
                    list->insertAt(mark, -1);
                    it.elementSlot() = nullptr;
                } else {
                    it.replaceCurrent(nullptr, true);
                }
            } while (!it.advance());
        }
        island->purgeEmptyPaths(true);
    }
    return 0;
}

int Part::removeFlaggedElements(bool countOnly)
{
    int n = 0;
    for (Island* island : islands) {
        if (!island)
            continue;
        IslandOffset work;
        work.island = island;
        const int flagged = work.flaggedElementCount();
        n += flagged;
        if (flagged > 0 && !countOnly)
            work.removeFlaggedElements();
    }
    if (n > 0 && !countOnly)
        invalidate(false, true, false);
    return n;
}

int Part::insertElements(DynPtrArray<PathElement>& list)
{
    for (Island* island : islands) {
        if (!island)
            continue;
        ElementIterator it(MaskContour, island);
        if (!it.isValid())
            continue;
        for (PathElement* element : list)
            if (element)
                it.insert(element, 0);
        while (list.count() > 0)
            list.removeAt(-1, false);
        island->invalidate(true);
        invalidate(false, true, false);
        return 0;
    }
    return 0;
}
