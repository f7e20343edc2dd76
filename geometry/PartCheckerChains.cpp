// Chaining and sort order: drawings from DXF files, part imports and the part editor often hold contours as
// loose elements in any order and direction, spread over islands, with ends that almost meet. These steps
// chain every open island's elements end to end into new islands, join open islands whose ends meet, make
// joints exact and test closure, drop degenerate elements and islands, move spikes out of the cutting path
// and choose where each contour starts.

#include "database/Database.h"
#include "database/Setup.h"
#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "geometry/ElementIterator.h"
#include "geometry/GeometryInternal.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"
#include "geometry/ProfileSplitter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// Status texts of the chaining.
constexpr const char* TextCountingIslands = "Counting Islands";
constexpr const char* TextRemovingZeroLength = "Removing Zero Length Elements";
constexpr const char* TextBuildingSortList = "Building Sort List";
constexpr const char* TextApplyingSortOrder = "Applying Sort Order To Islands";
constexpr int MessageSortingIslands = 4175;

// The chaining index pairs ends this many gap tolerances apart at most while it is built.
constexpr double ChainIndexReach = 100;

// A clearance this share of the best one still wins with a longer element: a long edge takes a lead
// better than a short one with a little more room.
constexpr double ClearanceShare = 0.95;

// Only lines, arcs and circles have a length to measure. An island made of other kinds (a point, a
// rectangle, an ellipse, a connector box) is never "too short": it would be lost, not cleaned.
bool TooShort(Island& island, double tolerance)
{
    double total = 0;
    ElementIterator it(MaskAllPaths, &island);
    if (!it.isValid())
        return true;
    do {
        PathElement* element = it.element();
        if (!HasLength(element))
            return false;
        total += element->length();
    } while (!it.advance());
    return total < tolerance;
}

PathElement* FirstContourElement(Island& island)
{
    ElementIterator it(MaskContour, &island);
    return it.element();
}

// The hole's best start: the element whose lead, laid from its middle into the hole, has the most room.
bool BestHoleStart(Island& island, ElementIterator& winner)
{
    double leadLength = island.lead.inLength;
    double best = 0;
    double bestLength = 0;
    bool found = false;
    ElementIterator it(MaskContour, &island);
    if (!it.isValid())
        return false;
    do {
        PathElement* element = it.element();
        Point3 middle = element->midPoint();
        PathElement* piece = element->pieceTo(middle, 1);
        if (!piece)
            continue;
        double direction = piece->endAngle();
        delete piece;
        Point3 leadPoint;
        PolarPoint(leadPoint.x, leadPoint.y, middle.x, middle.y, leadLength, direction + 90);
        if (island.containsPoint(leadPoint, nullptr))
            continue;
        double clearance = island.distanceTo(leadPoint, nullptr, false);
        double length = element->length();
        if (!found || clearance > best || (clearance > ClearanceShare * best && length > bestLength)) {
            winner = it;
            best = clearance;
            bestLength = length;
            found = true;
        }
    } while (!it.advance());
    return found;
}

Point3 BoxCorner(const Extent& box, int corner)
{
    switch (corner) {
    case 1: return box.cornerMinXMaxY();
    case 2: return box.cornerMaxXMinY();
    case 3: return box.maxCorner();
    default: return box.minCorner();
    }
}

// What the chaining cannot carry into a chain (notches, named notches, placeholders, marks: the kinds mask
// 172 leaves out) leaves the island first, so deleting the old island does not lose it.
void TakeUnchainable(Island& island, DynPtrArray<PathElement>& taken)
{
    for (IslandPath* path : island.paths) {
        if (!path)
            continue;
        for (PathElement*& slot : path->elements) {
            PathElement* element = slot;
            if (element && (element->kind == KindNotch || element->kind == KindNamedNotch ||
                            element->kind == KindPlaceholder || element->kind == KindMark)) {
                taken.insertAt(element, -1);
                slot = nullptr;
            }
        }
    }
}

} // namespace

void PartChecker::dropEmptyPaths(Island& island)
{
    bool changed = false;
    for (int i = island.pathCount() - 1; i >= 0; --i) {
        IslandPath* path = island.path(i);
        if (path && path->elements.compact(true) > 0)
            changed = true;
        if (!path || path->count() == 0) {
            island.paths.removeAt(i, true);
            changed = true;
        }
    }
    if (changed)
        island.invalidate(true);
}

// ------------------------------------------------------------------------------------------------
// Re-chaining

int PartChecker::sortAndJoin()
{
    DynPtrArray<Island> list(false);
    if (!isCancelled()) {
        for (Island* island : part->islands) {
            if (!island || !island->checkMark || isContinuous(*island, false, 0))
                continue;
            island->removeLeads();
            list.insertAt(island, -1);
        }
    }
    DynPtrArray<PathElement> taken(false);
    for (Island* island : list)
        TakeUnchainable(*island, taken);

    int result = countIslands(list, true);
    joinTouchingIslands(0);

    if (taken.count() > 0) {
        part->insertElements(taken);
        // A part without a contour element to put them before keeps them in an island of their own.
        if (taken.count() > 0) {
            auto* holder = new Island(IslandOpen);
            auto* path = new IslandPath("NT0");
            for (PathElement* element : taken)
                path->append(element);
            while (taken.count() > 0)
                taken.removeAt(-1, false);
            holder->appendPath(path);
            part->appendIsland(holder);
        }
    }
    if (list.ownsElements())
        list.deleteAllObjects();
    return result;
}

int PartChecker::countIslands(DynPtrArray<Island>& list, bool removeZeroLength)
{
    int wasSorted = sorted;
    sorted = 0;
    setStatusText(TextCountingIslands);
    int total = 0;
    for (Island* island : list) {
        ElementIterator it(MaskContour, island);
        total += it.isValid() ? it.count() : 0;
    }

    if (removeZeroLength) {
        beginStage(TextRemovingZeroLength, list.count());
        for (int i = 0; i < list.count(); ++i) {
            setProgress(i, list.count());
            if (isCancelled()) {
                endStage();
                return wasSorted;
            }
            if (Island* island = list.at(i))
                for (IslandPath* path : island->paths)
                    if (path)
                        total -= path->removeShortElements(nullptr);
        }
        endStage();
    }

    // From here the list holds the old islands; elements leave them one by one into the chains.
    std::unordered_set<const Island*> listed(list.begin(), list.end());
    for (Island*& slot : part->islands)
        if (listed.count(slot))
            slot = nullptr;
    part->islands.compact(true);
    list.setOwns(true);
    part->invalidate(false, true, false);

    // Whatever the chaining has not taken when it stops goes back into the part in its old island; taken
    // elements leave their old slots, dropped duplicates are deleted.
    auto finish = [&] {
        closeChain();
        std::vector<char> done(index.usedFlags.size(), 0);
        for (EndPointEntry* entry : index.entries) {
            size_t ordinal = size_t(entry->ordinal);
            if (ordinal >= done.size() || done[ordinal] || !index.usedFlags[ordinal])
                continue;
            done[ordinal] = 1;
            if (!entry->element())
                continue;
            bool inChain = ordinal < chained.size() && chained[ordinal];
            entry->reference.replaceCurrent(nullptr, !inChain);
        }
        index.reset(0, NoValue);
        for (int i = 0; i < list.count(); ++i) {
            Island* old = list.at(i);
            if (!old)
                continue;
            dropEmptyPaths(*old);
            if (old->pathCount() == 0)
                continue;
            list.at(i) = nullptr;
            old->closureState = 0;
            part->appendIsland(old);
        }
    };

    beginStage(TextBuildingSortList, total);
    refreshTolerances();
    index.reset(0, ChainIndexReach * gapTolerance);
    chained.clear();
    remaining = 0;
    for (Island* island : list) {
        if (isCancelled()) {
            endStage();
            finish();
            return wasSorted;
        }
        dropEmptyPaths(*island);
        ElementIterator it(MaskAllPaths, island);
        if (!it.isValid())
            continue;
        do {
            PathElement* element = it.element();
            if (element->kind != KindCircle && element->kind != KindPoint)
                index.add(element->startPoint(), EndAtStart, false, it);
            index.add(element->endPoint(), EndAtEnd, true, it);
            ++remaining;
            stepProgress();
        } while (!it.advance());
    }
    endStage();
    chained.assign(index.usedFlags.size(), 0);

    if (isCancelled()) {
        finish();
        return wasSorted;
    }
    setStatusText(DictionaryText(MessageSortingIslands));
    index.setRange(0, gapTolerance);
    index.sort();

    Point3 current(0, 0);
    double angle = 0;
    bool reversedAtDeadEnd = false;
    bool reversedAtJunction = false;
    Island* lastSource = nullptr;
    String lastName;
    auto take = [&](int entryIndex) {
        EndPointEntry* entry = index.entry(entryIndex);
        Island* source = entry->reference.island;
        IslandPath* sourcePath = entry->element() ? entry->reference.path() : nullptr;
        angle = appendToChain(entryIndex, current);
        lastSource = source;
        lastName = sourcePath ? sourcePath->name : String();
    };
    auto startNew = [&] {
        closeChain();
        reversedAtDeadEnd = reversedAtJunction = false;
        if (remaining <= 0 || !index.findNearestFree(current))
            return;
        int c = index.foundIndex(0);
        Point3 at = index.entry(c)->point;
        if (index.collectInRange(at) > 1)
            remaining -= index.dropDuplicates(at, true);
        if (index.foundCount() > 0)
            c = index.foundIndex(0);
        take(c);
    };
    // The chain turns round at a dead end or a junction once: the search goes on from its other end.
    auto turnChain = [&] {
        chainIsland->reverse(false);
        chainPath = chainIsland->path(chainIsland->pathCount() - 1);
        ElementEndPoint(*chainIsland, current, MaskAllPaths);
        ElementIterator last(MaskAllPaths, chainIsland);
        last.last();
        angle = last.isValid() ? last.element()->endAngle() : 0;
    };

    startNew();
    beginStage(TextApplyingSortOrder, remaining);
    // Every turn takes an element, turns the chain (at most twice a chain) or starts a chain; the bound
    // only guards against entries that never count down.
    long long turnsLeft = 4LL * index.count() + 8;
    while (remaining > 0 && !isCancelled() && turnsLeft-- > 0) {
        index.collectInRange(current);
        if (index.foundCount() > 1)
            remaining -= index.dropDuplicates(current, true);
        std::vector<int> candidates(index.found);
        if (candidates.size() > 1) {
            bool preferred = false;
            std::vector<int> sameIsland;
            for (int c : candidates)
                if (index.entry(c)->reference.island == lastSource)
                    sameIsland.push_back(c);
            if (!sameIsland.empty()) {
                candidates = sameIsland;
                preferred = true;
            }
            if (candidates.size() > 1 && !lastName.isEmpty()) {
                std::vector<int> sameName;
                for (int c : candidates) {
                    EndPointEntry* entry = index.entry(c);
                    if (entry->element() && entry->reference.path()->name.equals(lastName.c_str()))
                        sameName.push_back(c);
                }
                if (!sameName.empty()) {
                    candidates = sameName;
                    preferred = true;
                }
            }
            // A junction of unrelated contours ends the chain.
            if (candidates.size() > 1 && !preferred)
                candidates.clear();
        }

        if (candidates.empty()) {
            if (chainIsland && !reversedAtDeadEnd) {
                reversedAtDeadEnd = true;
                turnChain();
            } else {
                startNew();
            }
        } else if (candidates.size() == 1) {
            take(candidates[0]);
        } else if (chainIsland && !reversedAtJunction) {
            reversedAtJunction = true;
            turnChain();
        } else {
            // The sharpest turn to the left that is still a turn.
            int best = candidates[0];
            double bestTurn = -1;
            for (int c : candidates) {
                PathElement* element = index.entry(c)->element();
                if (!element)
                    continue;
                if (current.distanceTo(element->endPoint()) < current.distanceTo(element->startPoint()))
                    element->reverse();
                double turn = DeltaAngle(angle, element->startAngle(), false);
                if (turn < 180 && turn > bestTurn) {
                    bestTurn = turn;
                    best = c;
                }
            }
            take(best);
        }
        stepProgress();
    }
    endStage();
    finish();
    removeEmptyIslands();
    addRegionsOfMarked();
    sorted = 1;
    return 1;
}

void PartChecker::closeChain()
{
    if (chainIsland) {
        chainIsland->invalidate(true);
        chainIsland->closureState = 0;
    }
    chainIsland = nullptr;
    chainPath = nullptr;
}

double PartChecker::appendToChain(int entryIndex, Point3& point)
{
    EndPointEntry* entry = index.entry(entryIndex);
    if (!entry)
        return 0;
    int32_t& used = index.usedFlagOf(*entry);
    if (used)
        return 0;
    PathElement* element = entry->element();
    if (!element) {
        // Counted down all the same: the chaining ends when every element is taken or skipped.
        used = 1;
        --remaining;
        return 0;
    }
    Island* source = entry->reference.island;
    IslandPath* sourcePath = entry->reference.path();
    if (element->kind == KindCircle)
        closeChain();
    if (!chainIsland) {
        chainIsland = new Island(source->kind);
        if (source->lead.inKind != 0 || source->lead.outKind != 0)
            chainIsland->lead.assign(source->lead);
        part->appendIsland(chainIsland);
    }
    if (!chainPath || !chainPath->sameSettings(*sourcePath)) {
        chainPath = new IslandPath(*sourcePath);
        chainIsland->appendPath(chainPath);
    }
    if (point.distanceTo(element->endPoint()) < point.distanceTo(element->startPoint()))
        element->reverse();
    if (GetDatabase().setup().checkGaps && point.distanceTo(element->startPoint()) < gapTolerance)
        element->setStartPoint(point);
    chainPath->append(element);
    point = element->endPoint();
    used = 1;
    if (size_t(entry->ordinal) < chained.size())
        chained[size_t(entry->ordinal)] = 1;
    --remaining;
    double endAngle = element->endAngle();
    if (element->kind == KindCircle)
        closeChain();
    return endAngle;
}

int PartChecker::joinTouchingIslands(double minimumGap)
{
    refreshTolerances();
    gapTolerance = std::max(gapTolerance, minimumGap);
    // The ends of the open islands, found by cell: an island looks only at the islands whose ends lie in the
    // cells around its own, and after a join only its new ends are looked up.
    const double cell = std::max(gapTolerance, UnitTolerance());
    auto key = [cell](const Point3& p) {
        return std::pair<long long, long long>(std::llround(std::floor(p.x / cell)), std::llround(std::floor(p.y / cell)));
    };
    struct PairHash {
        size_t operator()(const std::pair<long long, long long>& k) const
        {
            return std::hash<long long>()(k.first * 1000003LL ^ k.second);
        }
    };
    for (bool joined = true; joined && !isCancelled();) {
        joined = false;
        int n = part->islandCount();
        std::vector<char> open(static_cast<size_t>(n), 0);
        std::vector<Point3> starts(static_cast<size_t>(n)), ends(static_cast<size_t>(n));
        std::unordered_map<std::pair<long long, long long>, std::vector<int>, PairHash> cells;
        auto enter = [&](int i) {
            Island* island = part->island(i);
            ElementStartPoint(*island, starts[size_t(i)], MaskContour);
            ElementEndPoint(*island, ends[size_t(i)], MaskContour);
            cells[key(starts[size_t(i)])].push_back(i);
            cells[key(ends[size_t(i)])].push_back(i);
        };
        for (int i = 0; i < n; ++i) {
            Island* island = part->island(i);
            if (island && island->checkMark && island->hasElements(MaskContour) && !checkClosed(*island, false, 0)) {
                open[size_t(i)] = 1;
                enter(i);
            }
        }
        // The first open island in list order whose start or end lies within the tolerance of the point.
        auto partner = [&](int self, const Point3& p) {
            int best = -1;
            auto [cx, cy] = key(p);
            for (long long dx = -1; dx <= 1; ++dx)
                for (long long dy = -1; dy <= 1; ++dy) {
                    auto found = cells.find({cx + dx, cy + dy});
                    if (found == cells.end())
                        continue;
                    for (int j : found->second)
                        if (j != self && open[size_t(j)] && (best < 0 || j < best) &&
                            (p.distanceTo(starts[size_t(j)]) < gapTolerance || p.distanceTo(ends[size_t(j)]) < gapTolerance))
                            best = j;
                }
            return best;
        };
        for (int i = 0; i < n; ++i) {
            Island* a = part->island(i);
            if (!a || !open[size_t(i)])
                continue;
            // Joins the island's inner gaps up to the check distance; a contour that closes takes no island.
            if (checkClosed(*a, true, 0)) {
                open[size_t(i)] = 0;
                continue;
            }
            bool grown = false;
            for (;;) {
                if (isCancelled())
                    break;
                // At the end first; the start only when the end is stuck, turning the island round once so
                // that it goes on growing at its end.
                int j = partner(i, ends[size_t(i)]);
                bool atStart = j < 0;
                if (atStart && (j = partner(i, starts[size_t(i)])) < 0)
                    break;
                Island* b = part->island(j);
                const Point3 meet = atStart ? starts[size_t(i)] : ends[size_t(i)];
                if (atStart)
                    a->reverse(false);
                if (meet.distanceTo(starts[size_t(j)]) >= gapTolerance)
                    b->reverse(false);
                ProfileSplitter::appendIsland(*a, *b);
                delete b;
                part->islands.at(j) = nullptr;
                open[size_t(j)] = 0;
                a->invalidate(true);
                a->checkMark = 1;
                grown = true;
                joined = true;
                ElementStartPoint(*a, starts[size_t(i)], MaskContour);
                ElementEndPoint(*a, ends[size_t(i)], MaskContour);
                cells[key(starts[size_t(i)])].push_back(i);
                cells[key(ends[size_t(i)])].push_back(i);
                if (starts[size_t(i)].distanceTo(ends[size_t(i)]) < gapTolerance) {
                    checkClosed(*a, false, 0);
                    open[size_t(i)] = 0;
                    break;
                }
            }
            // The grown island's box becomes a region of the scope.
            if (grown) {
                Extent box;
                a->extents(box, MaskAllPaths);
                if (box.isValid())
                    regions.insertAt(new Extent(box.inflate(checkDistance / 2)), -1);
            }
        }
        removeEmptyIslands();
    }
    return 0;
}

int PartChecker::removeEmptyIslands()
{
    int removed = 0;
    double tolerance = UnitTolerance();
    // One pass and one compaction: a drawing of thousands of islands loses most of them here at once.
    for (Island*& slot : part->islands) {
        if (slot && slot->hasElements(MaskContour) && !TooShort(*slot, tolerance))
            continue;
        delete slot;
        slot = nullptr;
        ++removed;
    }
    if (removed) {
        part->islands.compact(true);
        part->invalidate(false, true, false);
    }
    return removed;
}

// ------------------------------------------------------------------------------------------------
// Continuity and closure

int PartChecker::checkContinuity(ElementIterator& from, ElementIterator& to, bool closeGaps, double maximumGap)
{
    if (from.equals(to))
        return 1;
    if (isCancelled() || from.island != to.island || !from.isValid())
        return 0;
    maximumGap = std::max(maximumGap, checkDistance);
    const double exact = UnitTolerance();
    ElementIterator at(from);
    at.setFilter(MaskContour);
    // One pass round the island at most, whatever the iterators say.
    for (int n = at.count(); n > 0 && !at.equals(to); --n) {
        ElementIterator next(at);
        if (next.advance())
            break;
        PathElement* element = at.element();
        PathElement* successor = next.element();
        Point3 e = element->endPoint();
        Point3 s = successor->startPoint();
        s.setTolerance(gapTolerance);
        if (s.equals(e)) {
            if (Distance(s, e, 0) > exact) {
                successor->setStartPoint(e);
                element->setEndPoint(successor->startPoint());
            }
        } else if (!(closeGaps && Distance(s, e, 0) <= maximumGap && ElementJoin(element, successor, &e, true).succeeded())) {
            to = at;
            return 0;
        }
        at = next;
    }
    return 1;
}

int PartChecker::isContinuous(Island& island, bool closeGaps, double maximumGap)
{
    ElementIterator from(MaskContour, &island);
    if (!from.isValid())
        return 1;
    ElementIterator to(from);
    to.last();
    int answer = checkContinuity(from, to, closeGaps, maximumGap);
    if (answer)
        island.invalidate(true);
    return answer;
}

int PartChecker::checkClosed(Island& island, bool closeGaps, double maximumGap)
{
    Lead kept(island.lead);
    bool closed = false;
    if (isContinuous(island, closeGaps, maximumGap)) {
        Point3 start, end;
        ElementStartPoint(island, start, MaskContour);
        ElementEndPoint(island, end, MaskContour);
        closed = island.hasElements(MaskContour) && start.distanceTo(end) < gapTolerance;
    }
    dropEmptyPaths(island);
    island.setClosed(closed);
    if (kept.hasLeadIn() || kept.hasLeadOut())
        island.applyLeads(kept);
    return closed ? 1 : 0;
}

// ------------------------------------------------------------------------------------------------
// Short elements, unenclosed islands, spikes

int PartChecker::removeShortElements(bool thenRemoveEmpty)
{
    refreshTolerances();
    for (Island* island : part->islands) {
        if (!island || !island->checkMark || isCancelled())
            continue;
        ElementIterator it(MaskShortElements, island);
        if (!it.isValid())
            continue;
        int n = it.count();
        for (int k = 0; k < n && it.isValid(); ++k) {
            PathElement* element = it.element();
            if (HasLength(element) && element->length() < gapTolerance)
                it.remove(0);
            else
                it.advance();
        }
    }
    if (thenRemoveEmpty)
        removeEmptyIslands();
    return 0;
}

int PartChecker::separateUnenclosed(bool force)
{
    findUnenclosed(true);
    std::vector<Island*> islands(unenclosed.begin(), unenclosed.end());
    while (unenclosed.count() > 0)
        unenclosed.removeAt(-1, false);
    for (Island* island : islands)
        CutLayerGrouping(*part, island, force);
    return int(islands.size());
}

int PartChecker::separateDoubledElementsOf(Island& island)
{
    // The contour elements in walking order, chain moves and bridges left out: a spike once moved is not
    // met again.
    std::vector<PathElement*> walk;
    for (IslandPath* path : island.paths) {
        if (!path || path->processKind == ProcessBridgeSecond || path->processKind == ProcessChainLink)
            continue;
        ElementIterator probe(MaskContour, &island);
        for (PathElement* element : path->elements)
            if (element && probe.locateElement(element))
                walk.push_back(element);
    }
    std::vector<std::pair<PathElement*, PathElement*>> spikes;
    for (size_t k = 0; k + 1 < walk.size(); ++k) {
        PathElement* first = walk[k];
        PathElement* second = walk[k + 1];
        second->reverse();
        bool spike = second->sameAs(*first);
        second->reverse();
        if (!spike)
            continue;
        spikes.emplace_back(first, second);
        ++k;
    }
    for (auto [first, second] : spikes) {
        ElementIterator at(MaskContour, &island);
        if (!at.locateElement(first))
            continue;
        auto* spikePath = new IslandPath(*at.path());
        spikePath->toolingMode = ToolingNone;
        spikePath->processKind = ProcessChainLink;
        at.insertPath(spikePath, 0);
        for (PathElement* element : {first, second}) {
            ElementIterator slot(MaskAll, &island);
            if (slot.locateElement(element))
                slot.elementSlot() = nullptr;
            spikePath->append(element);
        }
    }
    if (spikes.empty())
        return 0;
    dropEmptyPaths(island);
    island.invalidate(true);
    Extent box;
    island.extents(box, MaskAllPaths);
    return 1;
}

int PartChecker::separateDoubledElements()
{
    int any = 0;
    for (Island* island : part->islands)
        if (island && island->checkMark)
            any |= separateDoubledElementsOf(*island);
    return any;
}

// ------------------------------------------------------------------------------------------------
// Start points

int PartChecker::placeStart(Island& island, int corner)
{
    if (island.kind == IslandOpen || !island.isClosed())
        return 0;
    ElementIterator first(MaskContour, &island);
    if (!first.isValid() || first.path()->name.find("CT") != 1)
        return 0;
    PathElement* before = first.element();
    Point3 startBefore = before->startPoint();

    if (island.kind == IslandInner) {
        ElementIterator winner(MaskContour, &island);
        if (!BestHoleStart(island, winner))
            return 0;
        PathElement* element = winner.element();
        if (element->kind != KindCircle)
            island.moveStartTo(element->midPoint(), &winner, false, 0);
        else if (element != before)
            island.rotateStart(winner, false);
    } else {
        Extent box;
        island.extents(box, MaskAllPaths);
        ElementIterator nearest(MaskContour, &island);
        if (!(island.nearestStartCandidate(BoxCorner(box, corner), nearest) < NoValue) || nearest.element() == before)
            return 0;
        island.rotateStart(nearest, false);
    }
    PathElement* after = FirstContourElement(island);
    return after != before || !SamePlace(after->startPoint(), startBefore) ? 1 : 0;
}

int PartChecker::placeStarts(const std::vector<int32_t>& taken, int corner)
{
    int any = 0;
    for (int i = 0; i < part->islandCount(); ++i) {
        Island* island = part->island(i);
        if (!island || !island->checkMark || (size_t(i) < taken.size() && taken[size_t(i)]))
            continue;
        any |= placeStart(*island, corner);
        island->applyLayerLeads();
    }
    return any;
}
