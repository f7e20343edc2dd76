/*
 * Decides whether a closed island is an outline or a hole from its nesting, and regroups picked
 * elements into contour paths of one name and compensation side. The regrouping first moves
 * elements one by one, which can leave empty paths behind, then visits the islands met to drop
 * those and rebuild orientation and leads. That second pass tells islands apart by comparing
 * neighbouring picks, so the sort by island has to come first.
 */
#include "editor/ToolUseRules.h"

#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Lead.h"
#include "geometry/Part.h"

#include <algorithm>
#include <cstring>

namespace {

// A contour path of the name and compensation side: lead and link paths take no picked elements.
bool ToolUsePathIs(const IslandPath* path, const char* name, int side)
{
    return path && path->processKind == ProcessContour && std::strcmp(path->name.c_str(), name) == 0 &&
           path->directionCode == side;
}

bool ToolUseLocate(Island& island, PathElement* e, int& pathIndex, int& elementIndex)
{
    for (pathIndex = 0; pathIndex < island.paths.count(); ++pathIndex)
        if (IslandPath* path = island.paths.at(pathIndex)) {
            elementIndex = path->elements.indexOf(e);
            if (elementIndex >= 0)
                return true;
        }
    return false;
}

}  // namespace

int ToolUseCutSide(Part& part, Island& island)
{
    island.kind = IslandOuter;
    island.areaValid = 0;
    island.orient();
    // Only the parity counts: inside one island gives a hole, while inside two, such as a hole and
    // the outline around it, flips twice and leaves an outline.
    bool odd = false;
    for (Island* other : part.islands)
        if (other && other != &island && other->encloses(island, true))
            odd = !odd;
    if (odd) {
        island.kind = IslandInner;
        island.areaValid = 0;
        island.orient();
    }
    return island.kind;
}

int AssignPaths(Part& part, std::vector<std::pair<Island*, PathElement*>> picks, const char* pathName, int side)
{
    // The picks of one island side by side, in the order they were picked.
    std::stable_sort(picks.begin(), picks.end(), [&part](const auto& a, const auto& b) {
        return part.islands.indexOf(a.first) < part.islands.indexOf(b.first);
    });
    int moved = 0;
    for (const auto& [island, e] : picks) {
        int pi = -1, ei = -1;
        if (!island || !e || !ToolUseLocate(*island, e, pi, ei))
            continue;
        IslandPath* path = island->paths.at(pi);
        if (ToolUsePathIs(path, pathName, side))
            continue;
        // A neighbouring path counts only when the element sits at that end of its own path, so
        // the order of elements is kept. Two consecutive picks from the middle share one new path:
        // the first splits the path, the second is then first in the tail and joins the path
        // before it.
        IslandPath* before = ei == 0 && pi > 0 ? island->paths.at(pi - 1) : nullptr;
        IslandPath* after = ei == path->count() - 1 && pi + 1 < island->paths.count() ? island->paths.at(pi + 1) : nullptr;
        path->elements.removeAt(ei, false);
        if (ToolUsePathIs(before, pathName, side)) {
            before->append(e);
        } else if (ToolUsePathIs(after, pathName, side)) {
            after->elements.insertAt(e, 0);
        } else {
            // The path it leaves keeps what came before it; what came after goes on in a path like it.
            auto* tail = new IslandPath(*path);
            // With five elements and ei 2, four remain after the removal: indices 2 and 3 go to
            // the tail and two stay.
            while (path->count() > ei)
                tail->append(path->elements.removeAt(ei, false));
            auto* own = new IslandPath(pathName, side);
            own->append(e);
            island->paths.insertAt(own, pi + 1);
            island->paths.insertAt(tail, pi + 2);
        }
        ++moved;
    }
    Island* last = nullptr;
    for (const auto& pick : picks) {
        Island* island = pick.first;
        if (!island || island == last)
            continue;
        last = island;
        for (int i = island->paths.count() - 1; i >= 0; --i)
            if (!island->paths.at(i) || island->paths.at(i)->count() == 0)
                island->paths.removeAt(i, true);
        // The set-up is copied before removeLeads and applied again only after orient, so the
        // leads are laid on the island as it now runs.
        Lead saved(island->lead);
        island->removeLeads();
        island->areaValid = 0;
        island->orient();
        island->applyLeads(saved);
        island->invalidate(true);
    }
    part.invalidate(false, true, false);
    return moved;
}
