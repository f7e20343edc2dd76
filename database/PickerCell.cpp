#include "database/PickerCell.h"

#include "controls/ComboBox.h"
#include "controls/Multibox.h"
#include "foundation/Dictionary.h"
#include "framework/LayoutRule.h"

namespace {
// The drop-down area is twelve cell heights (and as many pixels) below the cell itself.
constexpr int PickerListRows = 12;
enum : int { RecordPickerNone = 38, RecordPickerNotGiven = 2463 };
constexpr int RecordPickerListHeight = 100;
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

RecordPickerCell::RecordPickerCell(Multibox* grid, int* index, int tabOrder)
    : EditorCell(grid, tabOrder, CellCombo, ValueInt, 5, false)
{
    bindInt(index);
}

RecordPickerCell::RecordPickerCell(Multibox* grid, double* index, int tabOrder)
    : EditorCell(grid, tabOrder, CellCombo, ValueDouble, 5, false)
{
    bindDouble(index);
}

int RecordPickerCell::shownIndex() const
{
    return controlKind() == ValueDouble ? int(doubleValue) : intValue;
}

void RecordPickerCell::text(String& out)
{
    const int index = shownIndex();
    if (index == RecordIndexNotGiven) {
        out = TheDictionary().text(RecordPickerNotGiven);
        return;
    }
    if (recordText(index, out))
        return;
    out = TheDictionary().text(RecordPickerNone);
    if (index != 0)
        out.append("*");
}

Control* RecordPickerCell::createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn*)
{
    const bool asDouble = controlKind() == ValueDouble;
    picked = shownIndex();
    IntRect list = r;
    list.bottom = r.bottom + RecordPickerListHeight;
    return hooked(makePicker(pane, LayoutRule::constructWithRect(list),
                             asDouble ? &picked : &intValue));
}

int RecordPickerCell::save()
{
    if (editor)
        editor->save();
    if (controlKind() == ValueDouble && editor)
        doubleValue = picked;
    return ValueLink::save();
}

void RecordPickerCell::releaseEditor(Control* released)
{
    if (released) {
        released->save();
        if (controlKind() == ValueDouble)
            doubleValue = picked;
    }
    EditorCell::releaseEditor(released);
}
