/*
 * Offers the records of the support, damper and air turn tables for choice, as drop-down lists, as
 * grid cells and as fields of the record form. A choice is held as the record's slot number, with
 * 0 for none, and the lists and cells both look that number up in the table PickerTable settles
 * on. The form's builders bind a list directly to the record's own reference index, while a grid
 * cell makes its list through makePicker. RegisterFurtherFormFields has to run before the form can
 * find these fields, and it joins each one to the table page its caption opens.
 */
#include "tables/further/FurtherPickers.h"

#include "tables/further/ComponentEditors.h"

#include "controls/EditBox.h"
#include "controls/Multibox.h"
#include "database/Database.h"
#include "database/FormRecord.h"
#include "database/RecordFormPanel.h"
#include "foundation/Dictionary.h"
#include "framework/LayoutRule.h"
#include "tables/further/AirturnTable.h"
#include "tables/further/DamperTable.h"
#include "tables/components/SplitterPickers.h"
#include "tables/further/FurtherEditors.h"
#include "tables/further/SplitterEditors.h"
#include "tables/further/StiffenerEditors.h"
#include "tables/further/SupportTable.h"

#include <windows.h>

#include <climits>

namespace {

enum : int { TextPickerNone = 38 };

// The given table, else the current database's, else an empty one.
template <class Table>
const Table& PickerTable(const Table* given, Table* (*of)(Database&))
{
    // A table handed in wins over the database's, so an editor working on a copy lists the copy's
    // records, including ones not yet saved.
    if (given)
        return *given;
    if (const Table* current = of(GetDatabase()))
        return *current;
    // Static because a reference to it is returned; there is one per table type, made the first
    // time no database table exists.
    static const Table empty;
    return empty;
}

template <class Table>
void FillPicker(ComboBox& box, const Table& source, bool withNone)
{
    // Cleared first so that filling again doesn't list the records twice.
    box.clear();
    if (withNone)
        box.addString(TheDictionary().text(TextPickerNone), 0);
    // Slots count from 1 and the last is included. Empty slots are skipped, so an entry's position
    // can differ from its number: with the none entry and records in slots 1 and 3, record 3
    // stands at position 2 but carries 3 as its data.
    for (int i = 1; i <= source.count(true); ++i)
        if (const auto* record = source.recordOrNull(i))
            box.addString(record->displayName().c_str(), i);
}

// Without CBS_SORT the entries keep slot order, and CBS_DROPDOWNLIST allows only a listed record,
// not typed text.
constexpr unsigned PickerStyle = WS_CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

// Fields 113, 242 and 361: a picker on reference j's record, watched; 242 also the count of supports.
constexpr int AirturnField = 113;
constexpr int SupportField = 242;
constexpr int DamperField = 361;
constexpr int SplitterField = 112;
constexpr int FurtherFieldEditBit = 0x1000;

// Answers false before any control is added or id used when the record has no reference index for
// this entry. The picker gets the pointer itself, so it works on the record's own number.
bool BuildAirturnField(FormFieldBuild& b)
{
    int* index = b.record.referenceIndex(AirturnField, b.entry);
    if (!index)
        return false;
    b.add(new AirturnCombo(&b.panel, b.rule(), PickerStyle, b.nextId++, index), true);
    b.group.editBit = FurtherFieldEditBit;
    b.group.lockTable = LockAirTurn;
    return true;
}

bool BuildSupportField(FormFieldBuild& b)
{
    int* index = b.record.referenceIndex(SupportField, b.entry);
    // May be null, unlike the index: the field is then built with the picker alone.
    int* count = b.record.intField(SupportField);
    if (!index)
        return false;
    b.add(new SupportComboBox(&b.panel, b.rule(), PickerStyle, b.nextId++, index), true);
    // Takes the id after the picker's, so the order of the two adds fixes their ids: from 100, the
    // picker has 100 and the count 101.
    if (count)
        b.add(new SpinEdit(&b.panel, b.rule(), WS_CHILD | WS_TABSTOP | WS_BORDER, b.nextId++, count, 0, INT_MAX, 1),
              true);
    b.group.editBit = FurtherFieldEditBit;
    b.group.lockTable = LockSupport;
    return true;
}

bool BuildDamperField(FormFieldBuild& b)
{
    int* index = b.record.referenceIndex(DamperField, b.entry);
    if (!index)
        return false;
    b.add(new DamperComboBox(&b.panel, b.rule(), PickerStyle, b.nextId++, index), true);
    b.group.lockTable = LockDamper;
    return true;
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// The lists

SupportComboBox::SupportComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* index,
                                 const SupportTable* table, bool withNone)
    : ComboBox(parent, rule, style, controlId, index), table(table), withNone(withNone)
{
    // The bound number is a slot number, not a list position, so matching by data must be set
    // before load. The entries must also be there by then, or load has nothing to select.
    setByData(true);
    fill();
    load();
}

void SupportComboBox::fill()
{
    FillPicker(*this, PickerTable(table, &SupportsOf), withNone);
}

DamperComboBox::DamperComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* index,
                               const DamperTable* table, bool withNone)
    : ComboBox(parent, rule, style, controlId, index), table(table), withNone(withNone)
{
    // Same order as in SupportComboBox: by data, then fill, then load.
    setByData(true);
    fill();
    load();
}

void DamperComboBox::fill()
{
    FillPicker(*this, PickerTable(table, &DampersOf), withNone);
}

AirturnCombo::AirturnCombo(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* index,
                           const AirturnTable* table, bool withNone)
    : ComboBox(parent, rule, style, controlId, index), table(table), withNone(withNone)
{
    setByData(true);
    fill();
    load();
}

void AirturnCombo::fill()
{
    FillPicker(*this, PickerTable(table, &AirturnsOf), withNone);
}

// ------------------------------------------------------------------------------------------------
// The cells

SupportCell::SupportCell(Multibox* grid, int* index, const SupportTable* table, int tabOrder)
    : RecordPickerCell(grid, index, tabOrder), table(table)
{
}

// For grids that hold the record number in a double; the picker made later still binds an int.
SupportCell::SupportCell(Multibox* grid, double* index, const SupportTable* table, int tabOrder)
    : RecordPickerCell(grid, index, tabOrder), table(table)
{
}

// Gives the same displayName the picker lists. For a number without a record it answers false and
// leaves out untouched.
bool SupportCell::recordText(int index, String& out) const
{
    const SupportRecord* record = PickerTable(table, &SupportsOf).recordOrNull(index);
    if (record)
        out = record->displayName();
    return record != nullptr;
}

// Passes on the cell's own table, so the picker offers the records that recordText reads. The none
// entry is always offered, letting the user clear the reference.
ComboBox* SupportCell::makePicker(Window* pane, LayoutRule* rule, int* bound)
{
    return new SupportComboBox(pane, rule, WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, CellEditorId, bound, table, true);
}

DamperCell::DamperCell(Multibox* grid, int* index, const DamperTable* table, int tabOrder)
    : RecordPickerCell(grid, index, tabOrder), table(table)
{
}

DamperCell::DamperCell(Multibox* grid, double* index, const DamperTable* table, int tabOrder)
    : RecordPickerCell(grid, index, tabOrder), table(table)
{
}

bool DamperCell::recordText(int index, String& out) const
{
    const Damper* record = PickerTable(table, &DampersOf).recordOrNull(index);
    if (record)
        out = record->name;
    return record != nullptr;
}

ComboBox* DamperCell::makePicker(Window* pane, LayoutRule* rule, int* bound)
{
    return new DamperComboBox(pane, rule, WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, CellEditorId, bound, table, true);
}

AirturnCell::AirturnCell(Multibox* grid, int* index, const AirturnTable* table, int tabOrder)
    : RecordPickerCell(grid, index, tabOrder), table(table)
{
}

AirturnCell::AirturnCell(Multibox* grid, double* index, const AirturnTable* table, int tabOrder)
    : RecordPickerCell(grid, index, tabOrder), table(table)
{
}

bool AirturnCell::recordText(int index, String& out) const
{
    const Airturn* record = PickerTable(table, &AirturnsOf).recordOrNull(index);
    if (record)
        out = record->name;
    return record != nullptr;
}

ComboBox* AirturnCell::makePicker(Window* pane, LayoutRule* rule, int* bound)
{
    return new AirturnCombo(pane, rule, WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, CellEditorId, bound, table, true);
}

void RegisterFurtherFormFields()
{
    const FormFieldRow rows[] = {
        {AirturnField, &BuildAirturnField, &OpenAirturnTablePage},
        {SupportField, &BuildSupportField, &OpenSupportTablePage},
        {DamperField, &BuildDamperField, &OpenDamperTablePage},
    };
    // The rows are local to this function, so RegisterFormField must not hold on to their
    // addresses.
    for (const FormFieldRow& row : rows)
        RegisterFormField(row);
    RegisterConnectorFormField();
    RegisterStiffenerFormField();
    // The splitter field is the splitter table's; its caption opens the splitter page kept here.
    RegisterSplitterFormField();
    // Needs the splitter field registered just before, otherwise nothing is found and no page is
    // linked. The found row is const, so a copy is changed and registered under the same number,
    // keeping everything but openTable.
    if (const FormFieldRow* splitter = FindFormField(SplitterField)) {
        FormFieldRow linked = *splitter;
        linked.openTable = &OpenSplitterTablePage;
        RegisterFormField(linked);
    }
}
