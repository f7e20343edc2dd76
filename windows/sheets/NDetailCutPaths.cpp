// The nest sheet view's answers to the cut-path tools: where a cut starts and which way it runs, the leads
// placed by hand, and the shear lines across and along the sheet. The hit rules live with the cut paths
// (SheetPick); here they are run over the view's islands and the edits are guarded by the window.

#include "windows/sheets/NDetailSheetView.h"

#include "cutpaths/CutPath.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "nesting/ChopLine.h"
#include "nesting/Sheet.h"

namespace {

double Limit(const std::optional<double>& tolerance)
{
    return tolerance ? *tolerance : NoValue;
}

} // namespace

std::vector<Island*> NDetailSheetView::pickIslands() const
{
    std::vector<Island*> islands;
    PartList* list = working ? working.get() : placed.get();
    if (!list)
        return islands;
    for (int p = 0; p < list->count(); ++p)
        if (Part* part = list->part(p))
            for (int i = 0; i < part->islandCount(); ++i)
                if (Island* island = part->island(i))
                    islands.push_back(island);
    return islands;
}

bool NDetailSheetView::cutStartOf(int pathIndex, SheetPick& pick) const
{
    CutPath* path = layout && working ? layout->cutPaths.pathAt(pathIndex) : nullptr;
    if (!path || !path->island)
        return false;
    ElementIterator it(MaskSelectableContour, path->island);
    if (!it.isValid())
        return false;
    pick.point = it.element()->startPoint();
    pick.position.assign(it);
    return true;
}

int NDetailSheetView::nearestCutStart(const Point3& point, double maxDistance, SheetPick& pick) const
{
    int best = -1;
    double bestDistance = maxDistance;
    const int n = layout && working ? layout->cutPaths.count() : 0;
    for (int i = 0; i < n; ++i) {
        SheetPick start;
        if (!cutStartOf(i, start))
            continue;
        const double d = point.distanceTo(start.point);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
            pick.point = start.point;
            pick.position.assign(start.position);
        }
    }
    return best;
}

int NDetailSheetView::moveCutStart(SheetPick& pick)
{
    Island* island = pick.island();
    if (!island || !pick.isValid() || !mayEdit())
        return 0;
    if (!island->moveStartTo(pick.point, &pick.position, false, tolerance()))
        return 0;
    keepInCutPath(*island, true);
    invalidate();
    return 1;
}

int NDetailSheetView::reverseCut(SheetPick& pick)
{
    Island* island = pick.island();
    if (!island || !layout || !mayEdit())
        return 0;
    CutPath* path = layout->cutPaths.pathAt(layout->cutPaths.findPathByIsland(island));
    if (!path || (path->kerfSide != 1 && path->kerfSide != 2))
        return 0;
    const int32_t side = path->kerfSide == 1 ? 2 : 1;
    for (IslandPath* each : island->paths)
        if (each && each->processKind == ProcessContour)
            each->directionCode = side;
    path->setKerfSide(side);
    island->refreshCut();
    island->reapplyLeads();
    invalidate();
    return 1;
}

int NDetailSheetView::placeLead(SheetPick& pick, double length, bool final)
{
    Island* island = pick.island();
    if (!island || !pick.isValid() || !(length >= tolerance()) || !mayEdit())
        return 0;
    if (!final) {
        std::unique_ptr<IslandPath> preview(island->previewLead(pick.point, length, pick.position));
        return preview ? 1 : 0;
    }
    if (!island->addLead(pick.point, length, pick.position))
        return 0;
    keepInCutPath(*island, true);
    invalidate();
    return 1;
}

int NDetailSheetView::removeIslandLead(SheetPick& pick, int index)
{
    Island* island = pick.island();
    if (!island || !mayEdit() || !island->removeLead(index))
        return 0;
    keepInCutPath(*island, false);
    invalidate();
    return 1;
}

void NDetailSheetView::keepInCutPath(Island& island, bool withStart)
{
    // The working parts are built again from the cut paths (undo, refresh): what the island got must be there.
    CutPath* path = layout ? layout->cutPaths.pathAt(layout->cutPaths.findPathByIsland(&island)) : nullptr;
    if (!path)
        return;
    path->setLead(island.lead);
    ElementIterator first(MaskSelectableContour, &island);
    if (withStart && first.isValid())
        path->setStart(first.element()->startPoint(), path->objects.count() > 0 ? path->objects.at(0) : path->startObject, 1);
}

int NDetailSheetView::findShearLine(bool across, double position, double limit, bool takeUp)
{
    if (!sheet || (takeUp && !mayEdit()))
        return -1;
    const int index = sheet->chopLineNear(across, position, limit);
    if (index >= 0 && takeUp) {
        sheet->removeChopLine(index);
        invalidate();
    }
    return index;
}

int NDetailSheetView::addShearLine(bool across, double position, double limit)
{
    if (!sheet || !mayEdit())
        return 0;
    sheet->placeChopLine(across, position, limit);
    invalidate();
    return 1;
}

int NDetailSheetView::onCutPathNotify(ToolNotice& n)
{
    const int type = n.toolType;
    if (type == ToolCutStart && placed) {
        switch (n.opcode) {
        case OpCutOrderCount:
            return working && layout ? layout->cutPaths.count() : 0;
        case OpLabelPlace:
            return cutStartOf(n.index, n.pick) ? 1 : 0;
        case OpCutOrderItemAt:
            return nearestCutStart(n.point, Limit(n.tolerance), n.pick) >= 0 ? 1 : 0;
        case OpNearestPick: {
            Island* island = n.pick.island();
            n.pick.point = n.point;
            return NearestOnIsland(island, n.pick, Limit(n.tolerance), type, nullptr) < NoValue ? 1 : 0;
        }
        case OpCutStartEditable:
            return 1;
        case OpMove:
            return moveCutStart(n.pick);
        case OpRotate:
            return reverseCut(n.pick);
        case OpFirstItemCommand:
            return n.pick.island() ? editIslandLeads(n.pick.position) : 0;
        default:
            return 0;
        }
    }
    if (type == ToolLead && placed) {
        switch (n.opcode) {
        case OpCutOrderItemAt:
            return n.pick.island() ? n.pick.island()->leadAt(n.pick.point, Limit(n.tolerance)) : -1;
        case OpNearestPick: {
            n.pick.clear();
            if (!n.tolerance)
                return 0;
            n.pick.point = n.point;
            std::vector<Island*> islands = pickIslands();
            return NearestOverIslands(islands, n.pick, *n.tolerance, type, nullptr) < NoValue ? 1 : 0;
        }
        case OpRemoveLead:
            return removeIslandLead(n.pick, n.index);
        case OpPlaceLead:
            return placeLead(n.pick, n.value, n.index != 0);
        default:
            return 0;
        }
    }
    if (type == ToolShearAcross || type == ToolShearAlong) {
        switch (n.opcode) {
        case OpCutOrderCount:
            return sheet ? sheet->chopLineCount() : 0;
        case OpFindShearAcross:
        case OpFindShearAlong:
            return findShearLine(n.opcode == OpFindShearAcross, n.value, Limit(n.tolerance), n.second != 0);
        case OpAddShearAcross:
        case OpAddShearAlong:
            return addShearLine(n.opcode == OpAddShearAcross, n.value, Limit(n.tolerance));
        default:
            return 0;
        }
    }
    return NotHandled;
}
