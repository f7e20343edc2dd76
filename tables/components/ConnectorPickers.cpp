/*
 * Fills a drop-down with the connectors of one kind and shows a chosen connector as text in a grid
 * cell. Both classes keep the table pointer they were given and resolve it anew at each use, so a
 * null pointer follows whichever database is current. The cell formats its own text and, for
 * editing, creates a picker with the same table, kind and automatic setting.
 */
#include "tables/components/ConnectorPickers.h"

#include "controls/Multibox.h"
#include "controls/ReportListView.h"
#include "database/Database.h"
#include "foundation/Dictionary.h"
#include "framework/LayoutRule.h"
#include "tables/components/ConnectorListing.h"
#include "tables/components/ConnectorTable.h"

#include <windows.h>

namespace {

enum : int { TextConnectorPickerNone = 38, TextConnectorPickerAutomatic = 44 };

// Falls back from the given table to the current database's, then to one shared empty table, so
// callers always get a valid reference and need no null check.
const ConnectorTable& ConnectorTableOrCurrent(const ConnectorTable* given)
{
    if (given)
        return *given;
    if (const ConnectorTable* current = ConnectorsOf(GetDatabase()))
        return *current;
    static const ConnectorTable empty;
    return empty;
}

}  // namespace

// ---- the picker

ConnectorPicker::ConnectorPicker(Window* dialog, int itemId, int* index, const ConnectorTable* records, int recordKind,
                                 bool none, bool automatic)
    : DropListEditor(dialog, itemId, index, false), table(records), kind(recordKind), withNone(none),
      withAutomatic(automatic)
{
    // The initializer list has already set the table, kind and flags that fill() reads; the
    // entries are in place before load() runs.
    fill();
    load();
}

ConnectorPicker::ConnectorPicker(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* index,
                                 const ConnectorTable* records, int recordKind, bool none, bool automatic)
    : DropListEditor(parent, rule, style | WS_VSCROLL | WS_HSCROLL, controlId, index, false), table(records),
      kind(recordKind), withNone(none), withAutomatic(automatic)
{
    fill();
    load();
}

void ConnectorPicker::fill()
{
    // Redraws are held while the list is rebuilt; the release at the end must stay paired with
    // this.
    if (listView())
        listView()->holdRedraws(true);
    clear();
    const ConnectorTable& source = ConnectorTableOrCurrent(table);
    const ConnectorGroups groups = GroupConnectors(source, kind);
    const bool headings = groups.showsHeadings();
    // Key 0 is the heading for records without a group, so the loop starts at 1 when there are
    // none.
    if (headings)
        for (size_t key = groups.anyUngrouped ? 0 : 1; key < groups.names.size(); ++key)
            addGroup(groups.names[key].c_str(), int(key));
    // Group -1 places an entry under no heading.
    if (withAutomatic)
        addItem(TheDictionary().text(TextConnectorPickerAutomatic), -1, ConnectorAutomatic);
    if (withNone)
        addItem(TheDictionary().text(TextConnectorPickerNone), -1, 0);
    // Relies on ConnectorsByName giving indexes that have a record, since the pointer is used
    // without a test.
    for (int i : ConnectorsByName(source, kind)) {
        const Connector* record = source.recordOrNull(i);
        addItem(record->description().c_str(), headings ? groups.keyOf(*record) : -1, i);
    }
    if (listView())
        listView()->holdRedraws(false);
}

// ---- the cell

ConnectorCell::ConnectorCell(Multibox* grid, int* index, const ConnectorTable* records, int recordKind,
                             bool automatic, int tabOrder)
    : RecordPickerCell(grid, index, tabOrder), table(records), kind(recordKind), withAutomatic(automatic)
{
    load();
}

ConnectorCell::ConnectorCell(Multibox* grid, double* index, const ConnectorTable* records, int recordKind,
                             bool automatic, int tabOrder)
    : RecordPickerCell(grid, index, tabOrder), table(records), kind(recordKind), withAutomatic(automatic)
{
    load();
}

bool ConnectorCell::recordText(int index, String& out) const
{
    // The automatic value names no record but still has a text, so it must pass this test; other
    // values without a record answer false.
    if (index != ConnectorAutomatic && !ConnectorTableOrCurrent(table).recordOrNull(index))
        return false;
    out = ConnectorIndexText(ConnectorTableOrCurrent(table), index);
    return true;
}

Control* ConnectorCell::makePicker(Window* pane, LayoutRule* rule, int* bound)
{
    return new ConnectorPicker(pane, rule, WS_CHILD, CellEditorId, bound, table, kind, true, withAutomatic);
}
