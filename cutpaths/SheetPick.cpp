/*
 * Finds the contour point nearest the pointer, for one island or over a list. The list search
 * calls the single-island test on a fresh trial pick each time, passing the best distance so far
 * as the new limit. The pick's point is both input (the pointer) and output (the hit), and it is
 * written only on success.
 */
#include "cutpaths/SheetPick.h"

#include "geometry/Island.h"
#include "geometry/IslandPath.h"

namespace {

bool HasChainLinkPath(const Island& island)
{
    for (const IslandPath* path : island.paths)
        if (path && path->processKind == ProcessChainLink)
            return true;
    return false;
}

} // namespace

double NearestOnIsland(Island* island, SheetPick& pick, double maxDistance, int toolType, const Island* excluded,
                       const IslandFilter& filter)
{
    if (!island || island == excluded)
        return NoValue;
    // The box stays cached for the next mouse move.
    Extent box;
    island->extents(box, MaskSelectableContour);
    if (!box.contains(pick.point, maxDistance))
        return NoValue;
    ElementIterator it(MaskSelectableContour, island);
    if (!it.isValid())
        return NoValue;
    // Only the bridge and chain tools consult the filter; an empty one must not be called, as
    // std::function would throw.
    if ((toolType == PickBridge || toolType == PickChain) && filter && !filter(*island))
        return NoValue;

    // A reference, so it stops meaning the pointer once pick.point is written below.
    const Point3& from = pick.point;
    double distance = NoValue;
    bool chosen = false;
    Point3 candidate;
    if ((toolType == PickChain || toolType == PickCutStart) && (island->kind == IslandOpen || HasChainLinkPath(*island))) {
        // A copy, so the first element stays in it for the start point.
        ElementIterator last(it);
        last.last();
        Point3 start = it.element()->startPoint();
        Point3 end = last.element()->endPoint();
        // On a tie the start wins.
        if (from.distanceTo(end) < from.distanceTo(start)) {
            it.assign(last);
            candidate = end;
        } else {
            candidate = start;
        }
        distance = from.distanceTo(candidate);
        chosen = true;
    } else if (toolType == PickCutOrder || toolType == PickCutOrderSecond) {
        candidate = it.element()->startPoint();
        distance = from.distanceTo(candidate);
        chosen = true;
    } else if (toolType == PickBridge && island->kind == IslandOpen) {
        return NoValue;
    } else {
        distance = island->distanceTo(from, &it, false);
    }
    // A distance equal to the limit is a miss.
    if (!(distance < maxDistance) || !it.element())
        return NoValue;
    pick.point = chosen ? candidate : it.element()->closestPoint(from);
    pick.position.assign(it);
    return distance;
}

double NearestOverIslands(std::span<Island* const> islands, SheetPick& pick, double maxDistance, int toolType,
                          const Island* excluded, const IslandFilter& filter)
{
    double best = NoValue;
    SheetPick found;
    for (Island* island : islands) {
        SheetPick trial;
        trial.point = pick.point;
        // With a limit of 10 and islands at 5, 3 and 3, the limits run 10, 5, 3; the third misses,
        // so the earlier island keeps the tie.
        double d = NearestOnIsland(island, trial, best < maxDistance ? best : maxDistance, toolType, excluded, filter);
        if (d < best) {
            best = d;
            found.point = trial.point;
            found.position.assign(trial.position);
        }
    }
    if (best < NoValue) {
        pick.point = found.point;
        pick.position.assign(found.position);
    }
    return best;
}
