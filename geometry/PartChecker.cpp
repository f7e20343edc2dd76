// The checker object: its lists and scope, the two drivers, the automatic mending, the small checks the
// drivers call directly, the part editor's queries and the status and progress protocol.

#include "geometry/PartChecker.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "foundation/WorkProgress.h"
#include "geometry/ElementIterator.h"
#include "geometry/GeometryInternal.h"
#include "geometry/Island.h"
#include "geometry/Part.h"

#include <algorithm>

namespace {

// Steps of PartChecker::run: the fault bit each one reports (step 1 always runs, and stops the run).
enum CheckStep { StepCutting, StepGaps, StepInnerOrder, StepOverlays, StepUnenclosed, StepCrossings, StepLayers };
// Indexed by CheckStep, so entries and enumerators must keep the same order. The order is also the
// order of the run: without continueAfterFault the earliest entry that fails decides the answer.
constexpr int CheckStepBits[] = {FaultNoCuttingElement, FaultGaps,       FaultInnerOrder, FaultOverlays,
                                 FaultUnenclosed,       FaultCrossings, FaultNoToolLayer};
// Any cutting element on a cutting path.
constexpr uint32_t MaskCuttingElement = uint32_t(-1041);
// The corner of the part's box that the cutting order starts from is taken over every path.
constexpr uint32_t MaskOrderExtents = 0x243;

// Relies on the island's stored closed state, so the checks below call checkClosed on every island
// before they ask this.
bool IsClosedOutline(Island& island)
{
    return island.kind == IslandOuter && island.isClosed();
}

} // namespace

// ------------------------------------------------------------------------------------------------
// Construction

PartChecker::PartChecker(Part* part, int* cancelFlag) : part(nullptr), cancelFlag(nullptr)
{
    init(part, cancelFlag);
}

PartChecker::PartChecker(Part* part, WorkProgress* progress, int* cancelFlag)
    : part(nullptr), cancelFlag(nullptr), progress(progress)
{
    init(part, cancelFlag);
}

// Shared by both constructors. Tolerances are read before the regions are made, because
// addRegionsOfMarked grows each box by half of checkDistance.
void PartChecker::init(Part* checked, int* cancel)
{
    part = checked;
    cancelFlag = cancel;
    if (!part) {
        part = new Part;
        ownsPart = true;
    }
    sorted = 0;
    classified = 0;
    crossingCount = -1;
    refreshTolerances();
    addRegionsOfMarked();
}

// Markers refer to elements of the part, so they go before a part the checker owns is deleted.
// Removal from the unenclosed list passes false because its islands belong to the part.
PartChecker::~PartChecker()
{
    clearMarkers();
    regions.deleteAllObjects();
    while (unenclosed.count() > 0)
        unenclosed.removeAt(-1, false);
    if (ownsPart)
        delete part;
}

void PartChecker::refreshTolerances()
{
    gapTolerance = GeometryTolerance();
    checkDistance = GetDatabase().setup().checkTolerance;
}

// Leaves the unenclosed list and the regions alone; those have a life of their own across runs.
void PartChecker::clearMarkers()
{
    gapMarkers.deleteAllObjects();
    openEndMarkers.deleteAllObjects();
    crossingMarkers.deleteAllObjects();
    overlayMarkers.deleteAllObjects();
}

// ------------------------------------------------------------------------------------------------
// Drivers

int PartChecker::run(int flags, bool continueAfterFault)
{
    DynPtrArray<Island> aside(false);
    part->moveOutIdle(aside);
    // The gap and overlay steps judge by marker counts, so markers left from an earlier run would
    // count as faults of this one.
    clearMarkers();

    int result = CheckClean;
    for (int step = StepCutting; step <= StepLayers; ++step) {
        // A cancelled run answers with the bits gathered so far, so CheckClean can also mean that
        // nothing was found before the cancel.
        if (isCancelled())
            break;
        int bit = CheckStepBits[step];
        // CheckEditorFaults is 782 = 2 + 4 + 8 + 256 + 512, so it passes over the layer step (16);
        // the cutting step runs although its bit 32 is not in the flags either.
        if (step != StepCutting && !(flags & bit))
            continue;
        bool fault = false;
        switch (step) {
        case StepCutting: fault = !part->hasElements(MaskCuttingElement); break;
        // The comma discards what checkGaps returns; the markers it made decide. The overlay step
        // works the same way.
        case StepGaps: fault = (checkGaps(), gapMarkers.count() > 0); break;
        case StepInnerOrder: fault = !checkInnerOrder(); break;
        case StepOverlays: fault = (checkOverlays(), overlayMarkers.count() > 0); break;
        case StepUnenclosed: fault = !findUnenclosed(false); break;
        case StepCrossings: fault = checkCrossings() > 0; break;
        case StepLayers: fault = !checkLayers(); break;
        }
        if (!fault)
            continue;
        // Gaps and overlays together give 1 + 2 + 512 = 515; bit 1 stays set whatever is found.
        result |= bit;
        if (step == StepCutting || !continueAfterFault)
            break;
    }
    part->appendIslands(aside, false);
    return result;
}

// Ten passes that build on each other: elements are chained before anything is checked, gaps are
// mended before contours are classified, and kinds are known before leads are taken, contours
// oriented and starts placed. Pass 2 decides whether the rest is worth doing, and pass 9 replaces
// its answer with one for the finished part. A cancel in between returns the answer of pass 2.
int PartChecker::runRounds(bool continueAfterFault)
{
    DynPtrArray<Island> aside(false);
    part->moveOutIdle(aside);
    if (progress)
        progress->pushStage(20);
    // Starts without the CheckClean bit, so a cancel before pass 2 cannot be taken for a clean
    // part.
    int result = FaultNoCuttingElement;
    std::vector<int32_t> taken;
    bool stop = false;
    for (int pass = 0; pass <= 9 && !stop; ++pass) {
        if (isCancelled())
            break;
        switch (pass) {
        case 0: sortAndJoin(); break;
        case 1: separateDoubledElements(); break;
        case 2:
            if (progress)
                progress->pushStage(3);
            // Only looks for leads at this point; they are taken in pass 4, once classifyContours
            // has run.
            detectLeads(taken, false);
            stepProgress();
            part->splitDrillPaths();
            result = run(CheckEveryFault, continueAfterFault);
            stepProgress();
            if (result != CheckClean && GetDatabase().setup().checkGaps)
                result = mendFaults(result);
            // Chaining and mending can replace islands, so the scope is derived anew from the
            // regions, which are plain boxes and outlast the islands they came from.
            markIslandsInRegions();
            if (result & FaultGaps) {
                // Gaps the set-up does not let us close: nothing is classified on an open drawing.
                clearKinds();
                stop = true;
            }
            if (progress)
                progress->popStage();
            break;
        case 3: classifyContours(); break;
        case 4: detectLeads(taken, true); break;
        case 5: orientMarked(); break;
        case 6: placeStarts(taken, 0); break;
        case 7: {
            // A part without a valid box has no corner to start from; orderContours then gets
            // NoPoint, which it accepts as no starting point.
            Extent box;
            part->extents(box, MaskOrderExtents);
            orderContours(box.isValid() ? box.maxCorner() : NoPoint());
            break;
        }
        case 8: classifyContours(); break;
        case 9:
            part->splitDrillPaths();
            // Continues after faults regardless of the caller's wish, so the final answer names
            // every fault left unless the run is cancelled.
            result = run(CheckEveryFault, true);
            break;
        }
        stepProgress();
    }
    if (progress)
        progress->popStage();
    part->appendIslands(aside, false);
    // Runs after the idle islands are back, so their check marks are cleared too. After a clean
    // result no island is in scope until something marks it again.
    if (result == CheckClean)
        clearRegions();
    return result;
}

// Works on the markers of the last run, so no clearMarkers may come between. A bit goes only when
// its list is empty: 515 with all gaps joined but one overlay left becomes 513.
int PartChecker::mendFaults(int result)
{
    if (result & FaultGaps) {
        // The index moves on only after a failure, since a removal brings the next marker into
        // slot k.
        for (int k = 0; k < gapMarkers.count();) {
            if (GapJoin(*gapMarkers.at(k), *part, nullptr, true).succeeded())
                gapMarkers.removeAt(k, true);
            else
                ++k;
        }
        if (gapMarkers.count() == 0)
            result &= ~FaultGaps;
    }
    if (result & FaultOverlays) {
        for (int k = 0; k < overlayMarkers.count();) {
            if (OverlayResolution(*overlayMarkers.at(k), *part, checkDistance).succeeded())
                overlayMarkers.removeAt(k, true);
            else
                ++k;
        }
        if (overlayMarkers.count() == 0)
            result &= ~FaultOverlays;
    }
    // Any other fault blocks the tidying: 7 (gaps and crossings) with all gaps closed becomes 5,
    // and the part is not chained again.
    if (result == CheckClean) {
        sortAndJoin();
        removeEmptyIslands();
        separateDoubledElements();
    }
    return result;
}

// ------------------------------------------------------------------------------------------------
// Scope

void PartChecker::markAll()
{
    for (Island* island : part->islands)
        if (island)
            island->checkMark = 1;
    Extent box;
    part->extents(box, MaskSelectableAll);
    if (box.isValid())
        regions.insertAt(new Extent(box), -1);
}

// Adds to the scope and never takes away: islands that miss the box keep the mark they had.
void PartChecker::collectIslands(const Extent& box)
{
    for (Island* island : part->islands) {
        if (!island)
            continue;
        Extent own;
        island->extents(own, MaskAllPaths);
        if (own.isValid() && own.inflate(checkDistance / 2).intersects(box))
            island->checkMark = 1;
    }
    regions.insertAt(new Extent(box), -1);
}

// The regions stay, so markIslandsInRegions can mark the island again if its box still meets one.
void PartChecker::unmarkIsland(Island& island)
{
    island.checkMark = 0;
}

// Appends without looking for regions already there, so a second call adds the same boxes again.
// The margin of half the check distance lets a region reach neighbours that lie close by.
void PartChecker::addRegionsOfMarked()
{
    for (Island* island : part->islands) {
        if (!island || !island->checkMark)
            continue;
        Extent own;
        island->extents(own, MaskAllPaths);
        if (own.isValid())
            regions.insertAt(new Extent(own.inflate(checkDistance / 2)), -1);
    }
}

// Sets marks both ways: an island outside every region loses its mark, and with no regions at all
// every island does. The islands' boxes are not grown here.
void PartChecker::markIslandsInRegions()
{
    for (Island* island : part->islands) {
        if (!island)
            continue;
        Extent own;
        island->extents(own, MaskAllPaths);
        bool inside = false;
        for (const Extent* region : regions)
            if (region && own.isValid() && own.intersects(*region)) {
                inside = true;
                break;
            }
        island->checkMark = inside ? 1 : 0;
    }
}

void PartChecker::clearRegions()
{
    regions.deleteAllObjects();
    for (Island* island : part->islands)
        if (island)
            island->checkMark = 0;
}

// ------------------------------------------------------------------------------------------------
// Small checks

std::vector<Extent> PartChecker::islandBoxes(uint32_t mask) const
{
    std::vector<Extent> boxes;
    boxes.reserve(size_t(part->islandCount()));
    for (Island* island : part->islands) {
        Extent box;
        if (island)
            island->extents(box, mask);
        // Empty slots get a box as well, so box i belongs to island i, as the pair loops rely on.
        boxes.push_back(box);
    }
    return boxes;
}

// A cheap first test: false rules containment out, true only means that encloses has to be asked.
// Invalid boxes hold nothing and lie in nothing.
bool PartChecker::boxMayHold(const Extent& outer, const Extent& inner)
{
    if (!outer.isValid() || !inner.isValid())
        return false;
    // The margin keeps touching contours from being ruled out by rounding. With t = 0.01, an outer
    // minimum of 0 still admits an inner minimum of -0.005, since -0.01 <= -0.005.
    double t = 100 * UnitTolerance();
    return outer.minX() - t <= inner.minX() && outer.minY() - t <= inner.minY() && outer.maxX() + t >= inner.maxX() &&
           outer.maxY() + t >= inner.maxY();
}

// An island that nothing encloses passes here, as that is findUnenclosed's concern. The enclosing
// island needs only to be closed: neither its kind nor its check mark is asked for. A part without
// islands answers 0, the same as a fault.
int PartChecker::checkInnerOrder()
{
    if (!part || part->islandCount() == 0)
        return 0;
    for (Island* island : part->islands)
        if (island)
            checkClosed(*island, false, 0);
    int n = part->islandCount();
    std::vector<Extent> boxes = islandBoxes();
    for (int i = 0; i < n; ++i) {
        Island* inner = part->island(i);
        if (!inner || !inner->checkMark || IsClosedOutline(*inner))
            continue;
        bool enclosed = false;
        bool outerAfter = false;
        for (int j = 0; j < n && !outerAfter; ++j) {
            Island* outer = part->island(j);
            // Ordered by cost: the box comparison drops most distant pairs before encloses looks
            // at the contours.
            if (j == i || !outer || !boxMayHold(boxes[size_t(j)], boxes[size_t(i)]) || !outer->isClosed() ||
                !outer->encloses(*inner, false))
                continue;
            enclosed = true;
            outerAfter = j > i;
        }
        // A hole must be cut before the outline that holds it, so it must stand before it.
        if (enclosed && !outerAfter)
            return 0;
    }
    return 1;
}

// The list is emptied in both modes, so the call from run, which does not collect, also discards a
// list collected earlier. Untooled islands and closed outlines need no outline around them.
int PartChecker::findUnenclosed(bool collect)
{
    while (unenclosed.count() > 0)
        unenclosed.removeAt(-1, false);
    for (Island* island : part->islands)
        if (island)
            checkClosed(*island, false, 0);
    std::vector<Extent> boxes = islandBoxes();
    for (int i = 0; i < part->islandCount(); ++i) {
        Island* island = part->island(i);
        if (!island || !island->checkMark || island->isUntooled() || IsClosedOutline(*island))
            continue;
        bool enclosed = false;
        for (int j = 0; j < part->islandCount(); ++j) {
            Island* outer = part->island(j);
            // Unlike in checkInnerOrder, the enclosing island must itself be marked and be an
            // outline, so the scope has to include the outlines around the islands of interest.
            if (outer && outer != island && outer->checkMark && boxMayHold(boxes[size_t(j)], boxes[size_t(i)]) &&
                IsClosedOutline(*outer) && outer->encloses(*island, false)) {
                enclosed = true;
                break;
            }
        }
        if (enclosed)
            continue;
        if (!collect)
            return 0;
        unenclosed.insertAt(island, -1);
    }
    return collect ? (unenclosed.count() == 0 ? 1 : 0) : 1;
}

int PartChecker::checkLayers()
{
    constexpr int NoToolType = 7;
    for (Island* island : part->islands) {
        if (!island || !island->checkMark)
            continue;
        for (IslandPath* path : island->paths)
            if (path && Database::toolTypeIndex(path->name.c_str(), 1) == NoToolType)
                return 0;
    }
    return 1;
}

// Depends on classification: islands reset by clearKinds are IslandOpen and keep the direction
// they have.
void PartChecker::orientIsland(Island& island)
{
    if (island.kind == IslandOpen || !island.isClosed())
        return;
    island.invalidate(true);
    island.orient();
}

void PartChecker::orientMarked()
{
    for (Island* island : part->islands)
        if (island && island->checkMark)
            orientIsland(*island);
}

// IslandOpen makes the other steps here treat the island as unclassified: it no longer counts as a
// closed outline, and orientIsland passes over it.
void PartChecker::clearKinds()
{
    for (Island* island : part->islands)
        if (island && island->checkMark)
            island->kind = IslandOpen;
}

// ------------------------------------------------------------------------------------------------
// Queries and drawing for the part editor

void PartChecker::drawMarkers(DynPtrArray<CheckMarker>& markers, ViewTransform& view, const Extent* clip)
{
    for (CheckMarker* marker : markers)
        if (marker)
            marker->draw(view, clip, *part);
}

void PartChecker::drawOpenEnds(ViewTransform& view, const Extent* clip)
{
    drawMarkers(openEndMarkers, view, clip);
}

void PartChecker::drawGapMarkers(ViewTransform& view, const Extent* clip)
{
    drawMarkers(gapMarkers, view, clip);
}

void PartChecker::drawCrossings(ViewTransform& view, const Extent* clip)
{
    drawMarkers(crossingMarkers, view, clip);
}

void PartChecker::drawOverlays(ViewTransform& view, const Extent* clip)
{
    drawMarkers(overlayMarkers, view, clip);
}

// The strict comparison keeps the lower index on ties, and a marker without a distance never
// displaces the start value.
double PartChecker::nearestGapMarker(const Point3& point, int& index) const
{
    index = -1;
    double best = NoValue;
    for (int k = 0; k < gapMarkers.count(); ++k) {
        CheckMarker* marker = gapMarkers.at(k);
        double d = marker ? marker->distanceTo(point) : NoValue;
        if (d < best) {
            best = d;
            index = k;
        }
    }
    return best;
}

int PartChecker::closeGapAt(const Point3& point)
{
    if (!GetDatabase().setup().checkGaps)
        return 0;
    int index = -1;
    nearestGapMarker(point, index);
    CheckMarker* marker = gapMarkers.at(index);
    if (!marker || !GapJoin(*marker, *part, nullptr, true).succeeded())
        return 0;
    // The index is still good because the list was not touched since the search; the indices of
    // later markers shift down by one.
    gapMarkers.removeAt(index, true);
    return 1;
}

// Walks every contour element of each selectable island. When nothing is found, position is left
// as the caller passed it, so islandIndex must be checked for -1 first.
double PartChecker::smallestDistance(const Point3& point, ElementIterator& position, int& islandIndex)
{
    double best = NoValue;
    islandIndex = -1;
    for (int i = 0; i < part->islandCount(); ++i) {
        Island* island = part->island(i);
        if (!island || !island->isSelectable())
            continue;
        ElementIterator it(MaskContour, island);
        if (!it.isValid())
            continue;
        do {
            double d = point.distanceTo(it.element()->closestPoint(point));
            if (d < best) {
                best = d;
                position = it;
                islandIndex = i;
            }
        } while (!it.advance());
    }
    return best;
}

// Works in two phases per island: elements are deleted with their slots kept, then the paths are
// purged and the island invalidated. The part itself is invalidated once at the end, and only if
// something went.
int PartChecker::dropMarkedElements()
{
    bool any = false;
    for (Island* island : part->islands) {
        if (!island)
            continue;
        bool dropped = false;
        for (IslandPath* path : island->paths) {
            if (!path)
                continue;
            for (int k = 0; k < path->count(); ++k) {
                PathElement* element = path->element(k);
                if (element && element->shouldDrop(path->elements, k)) {
                    delete element;
                    // The slot is emptied rather than removed, so k stays in step with the list;
                    // shouldDrop for later elements can therefore meet null neighbours.
                    path->elements.at(k) = nullptr;
                    dropped = true;
                }
            }
        }
        if (dropped) {
            island->purgeEmptyPaths(true);
            island->invalidate(true);
            any = true;
        }
    }
    if (any)
        part->invalidate(false, true, false);
    return any ? 1 : 0;
}

// Compares the pointer and never follows it. All lists are walked backwards, so a removal does not
// shift entries still to be visited. Regions need no attention, since they hold boxes and not
// islands.
void PartChecker::forgetIsland(const Island* island)
{
    if (!island)
        return;
    // Markers and index entries hold iterators on the island's elements, which must go before it does.
    for (DynPtrArray<CheckMarker>* list : {&gapMarkers, &openEndMarkers, &crossingMarkers, &overlayMarkers})
        for (int i = list->count() - 1; i >= 0; --i) {
            const CheckMarker* marker = list->at(i);
            bool onIsland = false;
            for (int k = 0; marker && k < marker->endCount() && !onIsland; ++k)
                onIsland = marker->end(k)->reference.island == island;
            // One end on the island is enough to drop the whole marker, even when a gap's other
            // end lies on an island that stays.
            if (onIsland)
                list->removeAt(i, true);
        }
    for (int i = index.entries.count() - 1; i >= 0; --i)
        if (EndPointEntry* entry = index.entries.at(i); entry && entry->reference.island == island)
            index.entries.removeAt(i, true);
    index.found.clear();
    for (int i = unenclosed.count() - 1; i >= 0; --i)
        if (unenclosed.at(i) == island)
            unenclosed.removeAt(i, false);
    if (chainIsland == island) {
        chainIsland = nullptr;
        chainPath = nullptr;
    }
}

// ------------------------------------------------------------------------------------------------
// Status and progress

void PartChecker::setStatusText(const char* text)
{
    if (progress)
        progress->status(text ? text : "");
}

// Each call needs a matching endStage, which pops the stage pushed here. The step count is raised
// to at least 1, so an empty list of work still gives a usable stage.
void PartChecker::beginStage(const char* text, int steps)
{
    setStatusText(text);
    if (progress)
        progress->pushStage(std::max(steps, 1));
}

void PartChecker::stepProgress()
{
    if (progress)
        progress->step();
}

void PartChecker::setProgress(double position, double total)
{
    // The progress object takes the total first, the reverse of this method's own order.
    if (progress)
        progress->progress(total, position);
}

// Empties the status text instead of restoring the one shown before, so an outer stage that wants
// its text back must set it again.
void PartChecker::endStage()
{
    setStatusText("");
    if (progress)
        progress->popStage();
}
