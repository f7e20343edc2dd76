#include "tables/further/StiffenerEditors.h"

#include "database/Database.h"
#include "foundation/Dictionary.h"
#include "tables/components/StiffenerTable.h"

#include <windows.h>

namespace {

enum : int { TextStiffenerNone = 38 };

const StiffenerTable* StiffenersOrCurrent(const StiffenerTable* given)
{
    return given ? given : StiffenersOf(GetDatabase());
}

}  // namespace

StiffenerComboBox::StiffenerComboBox(Window* dialog, int itemId, int* index, const StiffenerTable* table,
                                     bool withNone)
    : ComboBox(dialog, itemId, index), table(table), withNone(withNone)
{
    setByData(true);
    fill();
    load();
}

StiffenerComboBox::StiffenerComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* index,
                                     const StiffenerTable* table, bool withNone)
    : ComboBox(parent, rule, style, controlId, index), table(table), withNone(withNone)
{
    setByData(true);
    fill();
    load();
}

void StiffenerComboBox::fill()
{
    clear();
    if (withNone)
        addString(TheDictionary().text(TextStiffenerNone), 0);
    if (const StiffenerTable* source = StiffenersOrCurrent(table))
        for (int i = 1; i <= source->count(true); ++i)
            if (const Stiffener* record = source->recordOrNull(i))
                addString(record->description().c_str(), i);
}

StiffenerCell::StiffenerCell(Multibox* grid, int* index, const StiffenerTable* table, int tabOrder)
    : RecordPickerCell(grid, index, tabOrder), table(table)
{
}

StiffenerCell::StiffenerCell(Multibox* grid, double* index, const StiffenerTable* table, int tabOrder)
    : RecordPickerCell(grid, index, tabOrder), table(table)
{
}

bool StiffenerCell::recordText(int index, String& out) const
{
    const StiffenerTable* source = StiffenersOrCurrent(table);
    const Stiffener* record = source ? source->recordOrNull(index) : nullptr;
    if (record)
        out = record->description();
    return record != nullptr;
}

ComboBox* StiffenerCell::makePicker(Window* pane, LayoutRule* rule, int* bound)
{
    return new StiffenerComboBox(pane, rule, WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, CellEditorId, bound, table, true);
}
