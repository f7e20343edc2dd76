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

// Marks a grid value that differs between the records an editor of several records shows at once.
constexpr int RecordIndexNotGiven = -100000;

// A record number in a grid: the record's text, message 2463 for -100000, message 38 (with "*" for a
// number other than 0) without a record; edited with the table's drop-down list (with the none entry).
class ComboBox;
class Control;
class LayoutRule;

class RecordPickerCell : public EditorCell {
public:
    void text(String& out) override;
    Control* createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn* column) override;
    int save() override;
    void releaseEditor(Control* released) override;

protected:
    RecordPickerCell(Multibox* grid, int* index, int tabOrder);
    RecordPickerCell(Multibox* grid, double* index, int tabOrder);
    // The record's text; false without a record.
    virtual bool recordText(int index, String& out) const = 0;
    // A drop-down list bound to the int; most cells make a ComboBox, some a list of their own kind.
    virtual Control* makePicker(Window* pane, LayoutRule* rule, int* bound) = 0;

private:
    int shownIndex() const;
    int picked = 0;   // what the editor of a double-bound cell is bound to
};

