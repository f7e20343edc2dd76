#include "database/PickerCell.h"

namespace {
// The drop-down area is twelve cell heights (and as many pixels) below the cell itself.
constexpr int PickerListRows = 12;
}

PickerCell::PickerCell(Multibox* grid, int* variable, int flags)
    : EditorCell(grid, flags, CellCombo, ValueInt, PickerListRows, false)
{
    bindInt(variable);
    load();
}

PickerCell::PickerCell(Multibox* grid, double* variable, int flags)
    : EditorCell(grid, flags, CellCombo, ValueDouble, PickerListRows, false)
{
    bindDouble(variable);
    load();
}

PickerCell::PickerCell(Multibox* grid, String* variable, int flags)
    : EditorCell(grid, flags, CellEditCombo, ValueText, PickerListRows, false)
{
    bindString(variable);
    load();
}
