#pragma once
// A report-view list whose cells are edited in place, one at a time, by an editor control that the
// derived list makes for that cell: the record lists of the table editors and the detail windows. The
// list keeps the present cell and its editor; every move commits the cell being left, and scrolling, the
// wheel and destruction close the editor. Keys: Enter steps on (wrapping), Ctrl with Home, End and the
// arrows jump, Escape closes the editor keeping its value, Tab walks the cells and leaves at the end.

#include "controls/ListView.h"

#include <climits>

// A (column, row) pair; row is the item's position in items. (INT_MAX, INT_MAX) is no cell.
struct ListCell {
    int column = INT_MAX;
    int row = INT_MAX;

    ListCell() = default;
    ListCell(int column, int row) : column(column), row(row) {}
    bool isCell() const { return column != INT_MAX && row != INT_MAX; }
    bool operator==(const ListCell& other) const { return column == other.column && row == other.row; }
    bool operator!=(const ListCell& other) const { return !(*this == other); }
};

class RecordListView : public ListView {
public:
    // Dialog-item form.
    RecordListView(Window* dialog, int itemId);
    // Child form, in report view.
    RecordListView(Window* parent, LayoutRule* rule, unsigned style, int controlId);
    ~RecordListView() override;

    using ListView::onCommand;
    using ListView::onNotify;

    // Window and control operations.
    void onDestroy() override;
    int onMessage(WindowMessage& m) override;
    int focusNext() override;
    int focusPrevious() override;
    // Saving first saves the editor's value (refused when the editor refuses); loading first loads it.
    int save() override;
    int load() override;

    // Cell operations, in their order; the defaults are neutral.
    // A click below the last row or, when accepted, beside the columns.
    virtual void onClickBelowRows() {}
    virtual bool acceptClickBesideColumns() { return false; }
    // The editor for a cell, placed over the rectangle (client coordinates of the list); null: none.
    virtual Control* createEditor(const ListCell& cell, const IntRect& r);
    // Takes the edited value of the cell being left.
    virtual void commitCell(const ListCell& /*cell*/) {}
    // The cells after and before a cell, in display order.
    virtual ListCell nextCell(const ListCell& cell, bool wrap);
    virtual ListCell previousCell(const ListCell& cell, bool wrap);

    // Commits the present cell (refused: error beep, the editor keeps the focus, answer 0) and opens an
    // editor over the new one; no cell or a cell without an editor leaves none. Answers 1 otherwise.
    int moveToCell(const ListCell& cell, bool commit);
    int closeEditor() { return moveToCell(ListCell(), true); }

    Control* editor() const { return editorControl; }
    const ListCell& presentCell() const { return present; }
    // The cell's rectangle in the list's client coordinates; empty for no cell.
    IntRect cellRect(const ListCell& cell);
    // The cell under a client point; column -1 beside the columns, row -1 below the rows.
    ListCell cellAtPoint(const IntPoint& p);

private:
    void setUpCells();
    int onCellKey(WindowMessage& m);
    int onCellMouse(WindowMessage& m);
    int onButtonDownMessage(WindowMessage& m);
    int tabToCell(bool forward);
    // The row shown before/after a row (position), or INT_MAX none.
    int rowAfter(int row, int step);
    int lastRow();
    bool rowExists(int row);

    Control* editorControl = nullptr; // owned while it stands over the present cell
    ListCell present;
};
