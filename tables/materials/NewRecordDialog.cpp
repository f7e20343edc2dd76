/*
 * Lets the user pick how a new record starts and leaves the answer in choice and chosenItem. The
 * constructors gather the possible source items as pairs of supplier and item index, and onInit
 * builds the controls around plain int members. From then on onChange copies the control states
 * into those members, and update derives the dependent states and pushes them back to the
 * controls. validate turns the members into the answer, so choice means something only after it
 * has returned 0.
 */
#include "tables/materials/NewRecordDialog.h"

#include "controls/Button.h"
#include "controls/EditBox.h"
#include "controls/ListBox.h"
#include "database/Database.h"
#include "foundation/Dictionary.h"
#include "tables/materials/SupplierItem.h"
#include "tables/materials/SupplierTable.h"
#include "tables/materials/TimeTable.h"

#include <windows.h>

namespace {
enum : int { TextNewRecordCaption = 2848, TextNewRecordCopyOf = 2850 };
constexpr int NewRecordMaxCount = 2147483647;

const SupplierTable* NewRecordSuppliers(const SupplierTable* given)
{
    // A table given by the caller wins; the current database is asked only when there is none, and
    // its answer may be null too, which collectItems checks for.
    return given ? given : SuppliersOf(GetDatabase());
}
}  // namespace

NewRecordDialog::NewRecordDialog(Window* owner, const SupplierTable* table, const SupplierItem* current)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 1), suppliers(NewRecordSuppliers(table)), currentItem(current)
{
    collectItems();
}

NewRecordDialog::NewRecordDialog(Window* owner, const SupplierTable* table, const TimeRecord* current)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 1), suppliers(NewRecordSuppliers(table)), currentRecord(current)
{
    collectItems();
}

void NewRecordDialog::collectItems()
{
    items.clear();
    if (!suppliers)
        return;
    // Suppliers and item slots count from 1, and both may have gaps. Only pairs with a real item
    // are kept, so onInit can dereference both lookups without testing them again.
    for (int s = 1; s <= suppliers->count(true); ++s)
        if (const Supplier* supplier = suppliers->recordOrNull(s))
            for (int i = 1; i <= supplier->itemSlots(); ++i)
                if (supplier->itemOrNull(i))
                    items.emplace_back(s, i);
}

int NewRecordDialog::onInit(WindowMessage&)
{
    SetWindowTextA(handle(), DictionaryText(TextNewRecordCaption));
    String current;
    // With neither a current item nor a current record the quoted name is empty; the button is
    // then disabled further down.
    current.format("%s \"%s\"", DictionaryText(TextNewRecordCopyOf),
                   currentItem ? currentItem->code.c_str() : currentRecord ? currentRecord->name.c_str() : "");
    SetDlgItemTextA(handle(), ItemCopyCurrent, current.c_str());
    modes = new RadioGroup(this, ItemGroup, ItemBlank, ItemCopyItem, &mode);
    modes->onClick(this, &NewRecordDialog::onChange);
    list = new ListBox(this, ItemList, &listed);
    // Rows are added in the order of items, because listed is used directly as an index into that
    // vector.
    for (const auto& [s, i] : items) {
        const Supplier* supplier = suppliers->recordOrNull(s);
        String text;
        text.format("%s: %s", supplier->name.c_str(), supplier->itemOrNull(i)->code.c_str());
        list->addString(text.c_str());
    }
    clearBox = new CheckBox(this, ItemClear, &clearFlag);
    sizeBox = new CheckBox(this, ItemSize, &sizeFlag);
    columnEdit = new SpinEdit(this, ItemColumns, &columns, 0, NewRecordMaxCount, 1);
    rowEdit = new SpinEdit(this, ItemRows, &rows, 0, NewRecordMaxCount, 1);
    onCommand(this, &NewRecordDialog::onChange, ItemClear);
    onCommand(this, &NewRecordDialog::onChange, ItemSize);
    addHandler(this, &NewRecordDialog::onChange, WM_COMMAND, ItemList, LBN_SELCHANGE);
    // The controls take their first state from the members, which is why all of them must exist
    // before this loop runs.
    for (Control* c : std::initializer_list<Control*>{modes, list, clearBox, sizeBox, columnEdit, rowEdit})
        c->load();
    EnableWindow(GetDlgItem(handle(), ItemCopyCurrent), currentItem || currentRecord);
    EnableWindow(GetDlgItem(handle(), ItemCopyItem), !items.empty());
    // Passing false keeps the starting size of 1 by 1 instead of taking over a source's size.
    update(false);
    return 1;
}

int NewRecordDialog::onChange(WindowMessage& m)
{
    const int id = LOWORD(m.wParam);
    modes->save();
    list->save();
    clearBox->save();
    sizeBox->save();
    // A new source shows its own size; ticking the size option keeps what the edits hold.
    update(id == ItemGroup || id == ItemList);
    return 1;
}

void NewRecordDialog::update(bool sizesFromSource)
{
    // A blank record has nothing to keep, so the clear option is forced on. It stays on when the
    // user goes back to a copy mode, until it is unticked.
    if (mode == NewRecordChoice::Blank)
        clearFlag = 1;
    if (sizesFromSource && mode != NewRecordChoice::Blank) {
        const ValueTable* source = nullptr;
        // A supplier item contributes its table 0, a time record its only table of values.
        if (mode == NewRecordChoice::CopyCurrent)
            source = currentItem ? &currentItem->table(0) : currentRecord ? &currentRecord->values : nullptr;
        else if (listed >= 0 && listed < int(items.size()))
            source = &suppliers->supplierItem(items[size_t(listed)].first, items[size_t(listed)].second, true)->table(0);
        if (source) {
            columns = source->columnCount();
            rows = source->rowCount();
            columnEdit->load();
            rowEdit->load();
        }
    }
    clearBox->load();
    EnableWindow(GetDlgItem(handle(), ItemList), mode == NewRecordChoice::CopySupplierItem);
    EnableWindow(GetDlgItem(handle(), ItemClear), mode != NewRecordChoice::Blank);
    // The size edits can be changed only while the size option is ticked, though they still show
    // the source's size when it is not.
    EnableWindow(GetDlgItem(handle(), ItemColumns), sizeFlag != 0);
    EnableWindow(GetDlgItem(handle(), ItemRows), sizeFlag != 0);
}

int NewRecordDialog::validate()
{
    // A nonzero answer from the base class goes straight back, before choice or chosenItem is
    // touched.
    const int refused = FormDialog::validate();
    if (refused)
        return refused;
    choice.mode = mode;
    choice.clear = clearFlag != 0;
    choice.resize = sizeFlag != 0;
    choice.columns = columns;
    choice.rows = rows;
    // Reset first, so that an item from an earlier call does not survive a change of mode.
    chosenItem = nullptr;
    bool hasSource = false;
    if (mode == NewRecordChoice::CopyCurrent) {
        hasSource = currentItem || currentRecord;
    } else if (mode == NewRecordChoice::CopySupplierItem && listed >= 0 && listed < int(items.size())) {
        chosenItem = suppliers->supplierItem(items[size_t(listed)].first, items[size_t(listed)].second, true);
        hasSource = chosenItem != nullptr;
    }
    // A copy mode without a source falls back to a blank record: with an empty list, listed is 0
    // and the size is 0, so the range test fails and the mode becomes Blank. This has to come
    // before settle, which works on the final mode.
    if (!hasSource)
        choice.mode = NewRecordChoice::Blank;
    choice.settle(hasSource);
    return 0;
}
