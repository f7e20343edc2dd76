#pragma once
// The grids of rows with insert and delete buttons that the table editors keep (tie bars, blade positions,
// draw parameters, segment counts, end sizes): column 0 holds an insert button on every row and on a last,
// insert-only row, a delete column one on every row. The buttons exist only with the right to change
// tables; without it the grid is read-only.

#include "controls/MultiboxLayout.h"
#include "foundation/MessageTarget.h"

#include <memory>

class Bitmap;
class Multibox;
class Window;

// What a click on a button cell of a rows grid asks (the grid's 0x8003 notice): RowInsert for column 0 of a
// row or of the last, insert-only row; RowDelete for the delete column of a row; RowNoButton otherwise.
enum RowButton : int { RowNoButton = 0, RowInsert = 1, RowDelete = 2 };
RowButton RowButtonAction(const WindowMessage& m, int rows, int deleteColumn);

// The part of a dialog or page that keeps such a grid: the grid, the button pictures (2007 and 2008), and
// the flag that keeps the grid's notices out while it is rebuilt. The owner builds the columns and cells
// between beginRows and endRows and has insertRow(r) and deleteRow(r, quiet).
class RowButtonGrid {
public:
    RowButtonGrid();
    ~RowButtonGrid();
    RowButtonGrid(const RowButtonGrid&) = delete;
    RowButtonGrid& operator=(const RowButtonGrid&) = delete;

    // Null until the owner made it.
    Multibox* grid() const { return table; }

protected:
    // Loads the pictures and makes the grid on the owner's control.
    void makeRowGrid(Window* owner, int gridId);
    // A rebuild starts: the notices are kept out, the right to change tables is read and the grid emptied.
    void beginRows();
    // The insert button in column 0 of row r and, for a deleteColumn of 0 or more, the delete button there;
    // nothing without the right.
    void rowButtons(int r, int deleteColumn);
    // The rebuild ends: the grid loads its cells and is read-only without the right; with it the cell kept
    // from before the rebuild becomes current again where the grid still has it and it may be current, else
    // the first cell (none: the grid's own choice). Then the grid is laid out and repainted when shown.
    void endRows(CellPosition first, CellPosition kept = CellPosition());
    // A notice of the grid: the owner's insertRow or deleteRow on the row of the button clicked; 0 for any
    // other notice and while the grid is rebuilt.
    template <class Owner>
    int onRowButton(Owner& owner, const WindowMessage& m, int rows, int deleteColumn)
    {
        if (rebuilding)
            return 0;
        switch (RowButtonAction(m, rows, deleteColumn)) {
        case RowInsert: owner.insertRow(int(m.lParam)); return 1;
        case RowDelete: owner.deleteRow(int(m.lParam), false); return 1;
        default: return 0;
        }
    }

    Multibox* table = nullptr;   // child of the owner
    std::unique_ptr<Bitmap> insertImage;
    std::unique_ptr<Bitmap> deleteImage;
    bool rebuilding = false;
    bool mayChange = false;   // as the last rebuild read it
};
