#pragma once
// The base of the grid cells in the table editors that refer to a record of another table (a material, a
// gauge, a tool, a colour): the cell is bound to an int, a double or a String, and its editor is a
// drop-down picker that each table editor makes itself, reaching twelve cell heights below the cell.

#include "controls/MultiboxCell.h"

class PickerCell : public EditorCell {
public:
    PickerCell(Multibox* grid, int* variable, int flags);
    PickerCell(Multibox* grid, double* variable, int flags);
    PickerCell(Multibox* grid, String* variable, int flags);

    // For subclasses, on the editor they made: its selection changes reach the grid as change notices, and
    // the mouse over it gives it the focus. Answers the editor.
    Control* hookEditor(Control* made) { return hooked(made); }
};
