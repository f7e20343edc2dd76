#pragma once
// The material report of the material dialog, built without a window: per material its name, density and
// a table of its gauges with their sheet sizes, and for insulation a second table of labour times.

class CostTable;
class MaterialTable;
class TablePrintout;

// The report's title: message 1217 for insulation, 1867 for sheet materials.
const char* MaterialReportTitle(int kind);
// Appends one material; false when the slot is empty or holds another kind. costs may be null (rate
// names then print as none).
bool PrintMaterial(TablePrintout& out, const MaterialTable& table, int index, int kind, const CostTable* costs);
// Every material of the kind in index order, or only the shown one; answers how many were printed.
int PrintMaterials(TablePrintout& out, const MaterialTable& table, int kind, bool all, int shown,
                   const CostTable* costs);
