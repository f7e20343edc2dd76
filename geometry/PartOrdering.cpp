// The order in which a part's islands are cut and the sorting of islands and elements that the import,
// the profile operations and the output preparation need: a greedy nearest-start chain, holes before the
// contour that holds them (a part cut free first drops out of the sheet before its holes are cut), and
// the islands that do not take part set aside and put back at the end.

#include "foundation/Trig.h"
#include "geometry/ElementIterator.h"
#include "geometry/GeometryInternal.h"
#include "geometry/Island.h"
#include "geometry/MarkElement.h"
#include "geometry/Part.h"

#include <cmath>
#include <unordered_map>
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

// A must be cut after B: B is a stroke that crosses the outline A, or a smaller contour inside A. Islands
// whose boxes (every path) stay apart do neither, which spares the element tests of most pairs.
bool MustFollow(Island& a, Island& b, const Extent& boxA, const Extent& boxB)
{
    if (!Extent(boxA).inflate(SmallDistance).intersects(boxB))
        return false;
    if (a.kind == IslandOuter && b.kind == IslandOpen && a.crossesIsland(b, NoValue, nullptr, nullptr, nullptr, nullptr))
        return true;
    return a.encloses(b, false) && std::fabs(b.signedArea()) < std::fabs(a.signedArea());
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
    std::unordered_map<const Island*, Extent> boxes;
    for (Island* island : islands) {
        Extent box;
        if (island)
            island->extents(box, MaskAllPaths);
        boxes[island] = box;
    }
    // Enclosure needs a strictly larger area and a crossing stroke never moves, so the moves come to an
    // end; the bound only guards against contours that answer both ways.
    long long movesLeft = 1LL * n * n + n;
    for (int i = 0; i < n; ++i) {
        Island* a = islands.at(i);
        int behind = -1;
        for (int j = n - 1; j > i && a; --j) {
            Island* b = islands.at(j);
            if (b && MustFollow(*a, *b, boxes[a], boxes[b])) {
                behind = j;
                break;
            }
        }
        if (behind < 0 || movesLeft-- <= 0)
            continue;
        MoveBehind(islands, i, behind);
        if (parallel && behind < parallel->islands.count())
            MoveBehind(parallel->islands, i, behind);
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
