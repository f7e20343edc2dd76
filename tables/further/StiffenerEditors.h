#pragma once
// Where stiffeners are chosen: the drop-down list of the stiffener table's records and the grid cell that
// shows a stiffener number by its record's name and edits it with that list.

#include "controls/ComboBox.h"
#include "database/PickerCell.h"

class StiffenerTable;

// The records by name (with origin), each carrying its number, after the none entry (message 38, number
// 0) when asked. table: not owned; null: the current database's.
class StiffenerComboBox : public ComboBox {
public:
    StiffenerComboBox(Window* dialog, int itemId, int* index, const StiffenerTable* table = nullptr,
                      bool withNone = true);
    StiffenerComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* index,
                      const StiffenerTable* table = nullptr, bool withNone = true);
    void fill();

private:
    const StiffenerTable* table;
    bool withNone;
};

// A stiffener number held as an int or a double: the record's name, message 2463 for a number that
// differs between records edited together, message 38 (with "*" for a number other than 0) without one.
class StiffenerCell : public RecordPickerCell {
public:
    StiffenerCell(Multibox* grid, int* index, const StiffenerTable* table, int tabOrder);
    StiffenerCell(Multibox* grid, double* index, const StiffenerTable* table, int tabOrder);

protected:
    bool recordText(int index, String& out) const override;
    ComboBox* makePicker(Window* pane, LayoutRule* rule, int* bound) override;

private:
    const StiffenerTable* table;   // not owned; null: the current database's
};
