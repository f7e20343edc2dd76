// The flat-pattern builder: paths split at equal steps with notches between the pieces.

#include "items/model/Item.h"

#include "foundation/CursorList.h"
#include "foundation/Point3.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/NotchElement.h"
#include "items/model/ItemInternal.h"
#include "items/model/ItemOwner.h"

#include <cmath>
#include <vector>

namespace {

// A path closed on itself (its end within this many unit scales of its start) ends with a notch too.
constexpr double ClosedPathTolerance = 0.00004;

} // namespace

void Item::splitPaths(Island* island, IslandPath* path, double step, double value, double allowance)
{
    if (!island || !path || path->count() == 0 || step <= 0 || allowance <= 0)
        return;
    if (allowance != UnsetOverride)
        path->setPathValue(allowance + path->allowance(true));
    else
        allowance = path->allowance(true);

    // Whole steps: the division points, the first piece starting at slot 0 and the end after the last.
    CursorList<int> divisions;
    path->divide(step, divisions, true, true);
    std::vector<int> starts(divisions.begin(), divisions.end());
    if (starts.size() < 3)
        return;

    Point3 start = path->startPoint();
    Point3 end = path->endPoint();
    bool closed = !IsNoPoint(start) && !IsNoPoint(end)
                  && std::hypot(end.x - start.x, end.y - start.y) <= ClosedPathTolerance * unitScale();
    // The pieces stand where the path stood, so that the island's paths still follow each other; a path
    // not yet in the island (the one being drawn) has its pieces appended.
    int slot = island->paths.indexOf(path);
    if (slot >= 0)
        island->paths.removeAt(slot, false);
    else
        slot = island->pathCount();
    int pieces = int(starts.size()) - 1;
    for (int k = 0; k < pieces; ++k) {
        auto* piece = new IslandPath(*path);
        for (int i = starts[size_t(k)]; i < starts[size_t(k) + 1]; ++i)
            if (PathElement* element = path->element(i))
                piece->append(element->clone());
        if (k < pieces - 1 || closed)
            piece->append(new NotchElement(allowance, value, 1, 1));
        island->paths.insertAt(piece, slot + k);
    }
    island->invalidate(true);
    if (path == currentPath)
        currentPath = nullptr;
    delete path;
}

void Item::splitCurrentPath(double step, double value)
{
    splitPaths(currentIslandOrLast(), currentPathOrLast(), step, value, UnsetOverride);
}

int Item::splitIslandPaths(Island* island)
{
    const TakeoffSettings& takeoff = Takeoff();
    double step = takeoff.stiffenerValue2;
    double allowance = takeoff.stiffenerValue1;
    if (!island || !owner || !owner->splitsPaths() || step <= 0 || allowance <= 0)
        return 0;
    island->removeElementsOfKind(KindNotch);
    island->setGaps(0, 0, 0, nullptr);
    // The pieces join the island behind its paths: split what was there before.
    std::vector<IslandPath*> paths(island->paths.begin(), island->paths.end());
    for (IslandPath* path : paths)
        splitPaths(island, path, step, takeoff.stiffenerValue3, allowance);
    return 1;
}
