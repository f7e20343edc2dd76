#pragma once
// What the material dialog and its gauge list and gauge dialog do to the records, without a window: the
// material first shown, a new material, renames through the combo box, the gauge list's columns and sort
// keys, and the sheet-size grid's rows.

class Gauge;
class Material;
class MaterialTable;

// The material the dialog opens on: the requested index, or for -1 the first material of the kind.
int PreselectedMaterial(const MaterialTable& table, int kind, int requested);
// A new material of the kind: a copy of the shown one (gauges kept) or a blank one; either way named and
// described by message 136, labelled message 38, density 0. The caller owns it.
Material* MakeNewMaterial(const Material* shown, int kind);
// A non-empty text that differs from the name other than in letter case becomes the name; answers
// whether it did.
bool RenameMaterial(Material& material, const char* text);

// The gauge list: six columns for sheet materials, twelve for insulation.
int GaugeColumnCount(int kind);
// What a column sorts by; the sheet-size column by the preferred sheet's area, 0 without sizes. Columns
// that do not sort answer 0.
double GaugeSortKey(const Gauge& gauge, int column, int kind);

// The sheet-size grid: a size (0, 0) appended, answering its row.
int AppendSheetSize(Gauge& gauge);
// Size j goes; a selection at or after it moves one up, never below 0. False for a row that is not there.
bool RemoveSheetSize(Gauge& gauge, int j);
