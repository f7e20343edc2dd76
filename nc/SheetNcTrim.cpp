// Parts that reach over the sheet's edge (nesting with edge options lets them) are trimmed to the sheet
// before they are cut: what lies beyond the edge is not there to cut, and the stretch along the edge is
// left uncut, as the sheet's own edge makes it.

#include "nc/SheetNcWriter.h"

#include "database/Units.h"
#include "geometry/Island.h"
#include "geometry/IslandLineCut.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "nesting/NestLayout.h"
#include "nesting/NestOptions.h"
#include "nesting/Sheet.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolRecords.h"
#include "tables/machines/ToolTable.h"

#include <cstring>

double SheetNcWriter::edgeTrimMargin()
{
    // Half the kerf: the cut's edge then runs along the sheet's edge.
    double margin = CurrentUnits().isMetric() ? 0.5 : 0.02;
    const int index = machine ? machine->findToolTable("CT", true) : -1;
    if (index < 0)
        return margin;
    ToolTable* table = machine->toolTable(index);
    // Without a record for the sheet's material the table's own values answer; the record is reported missing.
    const ToolMaterialRecord* record = table->selectMaterial(sheet->materialIndex, sheet->gaugeIndex, 0);
    if (!record)
        addMissingTool(table->name.c_str());
    double kerf = 0;
    if (table->findTool("TI04", kerf, 0, record) && kerf / 2 > margin)
        margin = kerf / 2;
    return margin;
}

void SheetNcWriter::shrinkIslands(DynPtrArray<Island>& islands, double distance)
{
    // The kerf offset moves a contour by half its tool's kerf: a table of its own, for the cutting paths
    // only, with the machine taken as one that writes kerfed programs.
    auto* table = new ToolTable("Shrink");
    table->stem = "NT2";
    table->tools.insertAt(new Tool("TI04", "TI04", 2 * distance, ToolKindNumber));
    machine->toolTables.insertAt(table, -1);
    const int32_t preKerfed = machine->preKerfed;
    machine->preKerfed = 1;
    for (Island*& slot : islands) {
        if (!slot)
            continue;
        String cutName;
        for (IslandPath* path : slot->paths)
            if (_strnicmp(path->name.c_str(), "CT", 2) == 0) {
                if (cutName.isEmpty())
                    cutName = path->name;
                path->name = "NT2";
            }
        if (cutName.isEmpty())
            continue;
        Part part;
        part.appendIsland(slot);
        PartPreparation how;
        how.makeCutPaths = false;
        how.keepUnselectable = true;
        how.machine = machine;
        how.material = sheet->materialIndex;
        how.gauge = sheet->gaugeIndex;
        part.prepare(how);
        slot = part.islandCount() > 0 ? part.islands.removeAt(0, false) : nullptr;
        while (part.islandCount() > 0)
            part.islands.removeAt(0, true);
        // Back on the cutting tool's own table.
        if (slot)
            for (IslandPath* path : slot->paths)
                if (path->name.equalsNoCase("NT2"))
                    path->name = cutName;
    }
    machine->preKerfed = preKerfed;
    machine->toolTables.removeAt(machine->toolTables.indexOf(table), true);
}

bool SheetNcWriter::prepareIsland(const Island& island, DynPtrArray<Island>& pieces, int copies, double pitch)
{
    if (!sheet || !sheet->edgeSettings.applied || !sheet->outline || !machine)
        return false;
    Extent box;
    sheet->outline->extents(box, MaskSelectableAll);
    if (box.minX() > box.maxX())
        return false;
    // A lathe part is wrapped, not cut from the sheet's height.
    if (lathe)
        box.maxY() = 1500;
    const double margin = edgeTrimMargin();
    box.inflate(-margin);
    // One path drives every torch: the copies shifted along the pitch must stay on the sheet as well, so the
    // path is trimmed short of the edge they are shifted towards.
    if (copies > 1) {
        const double reach = (copies - 1) * pitch;
        if (machine->startCorner == CornerTopLeft || machine->startCorner == CornerTopRight)
            box.minY() += reach;
        else
            box.maxY() -= reach;
    }
    if (box.minX() >= box.maxX() || box.minY() >= box.maxY())
        return false;
    // Edges drawn in by the edge options' lengths draw the parts' cutting contours in with them.
    const double shrink = -(sheet->edgeSettings.edgeLength1 + sheet->edgeSettings.edgeLength3);
    const bool shrinking = shrink > CurrentUnits().tolerance();
    const bool trimmed = TrimIslandToBox(island, box, pieces);
    if (!trimmed && !shrinking)
        return false;
    if (!trimmed)
        pieces.insertAt(island.clone(), -1);
    if (shrinking)
        shrinkIslands(pieces, shrink);
    return true;
}

void SheetNcWriter::addPathRuns(NestLayout* layout, Island& island)
{
    const NestOptions& options = InstalledNestOptions();
    if (!layout || !options.extraCut.on || island.kind == IslandOpen)
        return;
    // Each run starts with the edge length the cut reaches on past it: outward of an outline, into a hole.
    const double extra = island.kind == IslandInner ? -options.edges.edgeLength1 : options.edges.edgeLength1;
    layout->beginPathRuns();
    for (IslandPath* path : island.paths) {
        if (!path)
            continue;
        const double length = path->name.equalsNoCase("NT0") ? 0 : extra;
        for (PathElement* element : path->elements)
            layout->addPathRunElement(element, options.extraCut, length);
        layout->closePathRun(options.extraCut);
    }
    layout->finishPathRuns(options.extraCut);
}
