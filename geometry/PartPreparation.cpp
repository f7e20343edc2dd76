// What every part goes through before it is nested, cut, exported or saved for output: allowances raised
// and named notches resolved on its contours, notch markers cut, the machine's kerf applied where its
// programs carry it, and the islands ordered so a hole is cut before the contour that holds it (a part cut
// free first would drop out of the sheet with its holes uncut). And the part's outline at a distance, which
// nesting keeps its parts apart by.

#include "geometry/ContourWork.h"
#include "geometry/IslandOffset.h"
#include "geometry/LineElement.h"
#include "geometry/NotchApplier.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"

#include <memory>

namespace {

// The outline's corners: 1 round, 2 bevelled.
enum : int { CornersRound = 1, CornersBevelled = 2 };

bool HasTools(const Machine& machine)
{
    auto answer = TheGeometryHooks().machineHasTools;
    return answer && answer(machine);
}

bool WritesKerfedPrograms(const Machine& machine)
{
    auto answer = TheGeometryHooks().machinePreKerfed;
    return answer && answer(machine);
}

} // namespace

Part* Part::prepareCutPaths(int withLoopRemoval)
{
    // Mirrored about the pivot and back about the same line (the first mirror leaves the pivot stale).
    const Point3 axis = pivot;
    if (mirrorWhenPrepared)
        mirror(axis, true);
    for (Island* island : islands) {
        if (!island || !island->isSelectable())
            continue;
        IslandOffset work(1, nullptr, -1, -1);
        work.applyNotches(island, withLoopRemoval);
        work.clear();
    }
    if (mirrorWhenPrepared)
        mirror(axis, true);
    if (checkWhenPrepared) {
        PartChecker checker(this);
        checker.runRounds(true);
    }
    invalidate(true, true, true);
    return this;
}

Part* Part::preparedCopy() const
{
    Part* copy = clone(0);
    copy->prepareCutPaths(0);
    NotchApplier(copy, nullptr, -1, -1);
    return copy;
}

int Part::prepare(const PartPreparation& how)
{
    if (!how.keepUnselectable) {
        for (int i = islands.count() - 1; i >= 0; --i) {
            Island* island = islands.at(i);
            if (!island || !island->isSelectable())
                islands.removeAt(i, true);
        }
    }
    if (how.makeCutPaths)
        prepareCutPaths(how.withLoopRemoval);
    if (how.cutNotches) {
        NotchApplier(this, how.machine, how.material, how.gauge);
        invalidate(true, true, true);
    }
    const Machine* machine = how.machine;
    bool toolsDropped = false;
    if (machine && !HasTools(*machine)) {
        for (Island* island : islands)
            if (island && island->isSelectable())
                island->applyDirection();
        machine = nullptr;
        toolsDropped = true;
    }
    if (!machine) {
        if (toolsDropped)
            for (Island* island : islands)
                if (island)
                    island->markGaps();
        return 0;
    }

    // Each island's share of the progress is its share of the elements.
    double total = 0;
    if (how.progress)
        for (Island* island : islands)
            if (island)
                for (IslandPath* path : island->paths)
                    total += path ? path->count() : 0;
    const bool kerfed = WritesKerfedPrograms(*machine);
    double position = 0;
    int result = 0;
    bool everyOne = true;
    for (Island* island : islands) {
        if (!island)
            continue;
        double share = 0;
        if (how.progress) {
            double elements = 0;
            for (IslandPath* path : island->paths)
                elements += path ? path->count() : 0;
            share = 100 * elements / (total + 1);
        }
        int bits = 1;
        if (kerfed) {
            IslandOffset work(0, machine, how.material, how.gauge);
            bits = work.kerfIsland(island, how.looseClosing, how.progress, position + share, position);
            work.clear();
        }
        position += share;
        result |= bits;
        everyOne = everyOne && (bits & 1);
        island->applyDirection();
        if (how.progress)
            how.progress->setPosition(position);
        island->purgeEmptyPaths(true);
        island->invalidate(true);
    }
    if (how.reportAll && !everyOne)
        result &= ~1;
    invalidate(true, true, false);
    return result;
}

int Part::orderForOutput(bool makeCutPaths, bool cutNotches)
{
    // The idle islands stand at the end of both lists, so the prepared copy's places are this part's.
    DynPtrArray<Island> idle(false);
    moveOutIdle(idle);
    appendIslands(idle, false);
    std::unique_ptr<Part> prepared(clone(0));
    PartPreparation how;
    how.makeCutPaths = makeCutPaths;
    how.cutNotches = cutNotches;
    how.keepUnselectable = true;
    prepared->prepare(how);
    if (prepared->islandCount() == islandCount())
        prepared->orderByContainment(this);
    else
        orderByContainment(nullptr);
    return 1;
}

Part* Part::offsetOutline(double distance, double leadLimit, int cornerStyle)
{
    auto* result = new Part;
    result->repeatCount = repeatCount;
    result->repeatPitch = repeatPitch;
    bool anyKind = false;
    for (Island* island : islands) {
        if (!island || !island->isSelectable())
            continue;
        Island* copy = island->clone();
        const Lead& lead = island->lead;
        bool limited = leadLimit > 0;
        IslandOffset work;
        work.offsetIsland(copy, distance, copy->kind == IslandOpen,
                          limited && lead.inKind != 0 && leadLimit > lead.inLength, limited && leadLimit > lead.outLength,
                          limited && leadLimit > lead.loopSize);
        if (cornerStyle == CornersRound)
            work.roundCorners();
        else if (cornerStyle == CornersBevelled)
            work.bevelCorners();
        work.tidyOffsetIsland();
        Island* grown = work.resultIsland();
        work.clear();
        if (!grown || (island->kind == IslandInner && !grown->hasElements(MaskContour))) {
            delete copy;
            continue;
        }
        anyKind = anyKind || island->kind == IslandInner || island->kind == IslandOuter;
        result->appendIsland(grown);
    }
    if (!anyKind) {
        // Nothing with a kind to grow: the box stands for the part instead.
        result->islands.deleteAllObjects();
        Extent box;
        extents(box, MaskContour);
        if (box.isValid()) {
            box.inflate(distance);
            auto* outline = new Island(IslandOuter);
            auto* path = new IslandPath("");
            Point3 corners[4] = {box.minCorner(), box.cornerMinXMaxY(), box.maxCorner(), box.cornerMaxXMinY()};
            for (int k = 0; k < 4; ++k)
                path->append(LineElement::fromPoints(corners[k], corners[(k + 1) % 4]));
            outline->appendPath(path);
            result->appendIsland(outline);
        }
    }
    result->angle = angle;
    result->pivot = pivot;
    result->pivotValid = 1;
    result->origin = origin;
    result->invalidate(false, true, true);
    return result;
}
