#pragma once
// Where a connector is chosen: the drop-down picker of a connector by name, its records gathered under
// their groups, and the grid cell that shows a connector index and edits it with that picker. Both read a
// connector table they do not own (null: the current database's) and never change it.

#include "controls/DropListEditor.h"
#include "database/PickerCell.h"

class ConnectorTable;

// The value of the picker's automatic entry.
constexpr int ConnectorAutomatic = -1000000;

class ConnectorPicker : public DropListEditor {
public:
    // kind: 0 lists every kind. withNone offers message 38 (value 0), withAutomatic message 44
    // (-1000000); both come first. Filled at once.
    ConnectorPicker(Window* dialog, int itemId, int* index, const ConnectorTable* table, int kind, bool withNone,
                    bool withAutomatic);
    ConnectorPicker(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* index,
                    const ConnectorTable* table, int kind, bool withNone, bool withAutomatic);

    // The records of the kind by name in natural order, under their group headings when any has a group
    // (the no-group heading first when some record has none), each carrying its 1-based index.
    void fill();

private:
    const ConnectorTable* table;   // not owned
    int kind;
    bool withNone;
    bool withAutomatic;
};

// A connector index in a grid, bound to an int or a double: the record's description, message 44 for the
// automatic value, else the none texts of the record cells. Edited with a ConnectorPicker (with the none
// entry) over the cell.
class ConnectorCell : public RecordPickerCell {
public:
    ConnectorCell(Multibox* grid, int* index, const ConnectorTable* table, int kind, bool withAutomatic,
                  int tabOrder);
    ConnectorCell(Multibox* grid, double* index, const ConnectorTable* table, int kind, bool withAutomatic,
                  int tabOrder);

protected:
    bool recordText(int index, String& out) const override;
    Control* makePicker(Window* pane, LayoutRule* rule, int* bound) override;

private:
    const ConnectorTable* table;   // not owned
    int kind;
    bool withAutomatic;
};
