// Parts that reach over the sheet's edge (nesting with edge options lets them) are trimmed to the sheet
// before they are cut: what lies beyond the edge is not there to cut, and the stretch along the edge is
// left uncut, as the sheet's own edge makes it.

#include "nc/SheetNcWriter.h"

#include "database/Units.h"
#include "geometry/Island.h"
#include "geometry/IslandLineCut.h"
#include "geometry/Part.h"
#include "nesting/Sheet.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolTable.h"

#include <algorithm>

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

bool SheetNcWriter::prepareIsland(const Island& island, DynPtrArray<Island>& pieces)
{
    if (!sheet || !sheet->edgeSettings.applied || !sheet->outline)
        return false;
    Extent box;
    sheet->outline->extents(box, MaskSelectableAll);
    if (box.minX() > box.maxX())
        return false;
    const double margin = edgeTrimMargin();
    box.inflate(-margin);
    if (box.minX() >= box.maxX() || box.minY() >= box.maxY())
        return false;
    return TrimIslandToBox(island, box, pieces);
}
