/*
 * Runs the dialog that edits one cost record and the one that puts the records in order. Both work
 * on copies, a CostRecord in the first and a CostRecordOrder in the second, so leaving without OK
 * changes nothing in the table. onInit() makes the controls over those copies, and validate()
 * writes to the table after the base class has accepted the fields. The record dialog is told by
 * its caller whether it is read-only; the order dialog asks MayChangeCostTables() itself.
 */
#include "costing/tables/CostRecordDialogs.h"

#include "controls/ColourPickerButton.h"
#include "controls/EditBox.h"
#include "controls/ImageButton.h"
#include "controls/ListBox.h"
#include "controls/ToolTip.h"
#include "costing/tables/CostEditorKit.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "framework/Application.h"

#include <windows.h>
#include <commctrl.h>

#include <climits>

namespace {

enum : int {
    RecordDialogCaption = 4511, RecordDialogNewCaption = 4968, RecordDialogRenumberAsk = 4505,
    RecordDialogAskCaption = 274, OrderImageUp = 19, OrderImageDown = 21
};

struct NamedColour {
    int message;
    Colour value;
};

const NamedColour RecordColours[] = {
    {3322, Colour(0, 0, 0)},     {3327, Colour(255, 0, 0)},   {3324, Colour(255, 255, 0)}, {3326, Colour(0, 255, 0)},
    {3325, Colour(0, 255, 255)}, {3323, Colour(0, 0, 255)},   {3328, Colour(255, 0, 255)}, {3329, Colour(255, 255, 255)},
};

}  // namespace

// ------------------------------------------------------------------------------------------------
// One record

CostRecordDialog::CostRecordDialog(Window* parent, CostRecord* record, bool isNew, bool readOnly, CostTable* table)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), copy(record ? *record : CostRecord()), target(record),
      oldNumber(record ? record->number : 0), table(table ? table : CostsOf(GetDatabase())), isNew(isNew),
      readOnly(readOnly)
{
}

int CostRecordDialog::onInit(WindowMessage&)
{
    Dictionary& dictionary = TheDictionary();
    setText(dictionary.text(isNew ? RecordDialogNewCaption : RecordDialogCaption));
    // Held as EditBox pointers so that one loop below can load and lock them.
    EditBox* edits[] = {
        new EditBox(this, ItemName, &copy.name),
        new SpinEdit(this, ItemNumber, &copy.number, 0, INT_MAX, 1),
        new NumberEdit(this, ItemFactor, &copy.factor, 1, 3, 0, 2147483647.0),
        new EditBox(this, ItemText, &copy.text),
        new NumberEdit(this, ItemExtra, &copy.extraValue, 1, CostUnitDecimals()),
    };
    auto* tips = new ToolTip(this, TTS_ALWAYSTIP | TTS_NOPREFIX);
    auto* colour = new ColourPickerButton(this, ItemColour, &copy.colour, "", tips);
    for (const NamedColour& named : RecordColours)
        colour->addColour(named.value, dictionary.text(named.message));
    // The colours are added before this, so the record's colour is loaded into a complete list.
    colour->load();
    for (EditBox* edit : edits) {
        edit->load();
        if (readOnly)
            edit->setReadOnly(true);
    }
    // A read-only edit box still lets its text be selected and copied; the colour button is
    // disabled outright.
    if (readOnly)
        colour->enable(false);
    return 1;
}

int CostRecordDialog::validate()
{
    if (const int refused = FormDialog::validate())
        return refused;
    // OK then ends the dialog with nothing written, and the edits in copy are dropped.
    if (readOnly || !target || !table)
        return 0;
    commit(*table, *target, copy, oldNumber);
    return 0;
}

void CostRecordDialog::commit(CostTable& table, CostRecord& target, const CostRecord& edited, int oldNumber)
{
    // The sequence has to be judged before target takes its new number, which would itself make a
    // gap or a duplicate. With records 1 to 5 and number 4 changed to 2, Yes moves 2 and 3 to 3
    // and 4; No leaves two records numbered 2 and none numbered 4.
    if (edited.number != oldNumber && table.numbersConsecutive()) {
        Dictionary& dictionary = TheDictionary();
        if (FoundationMessage(dictionary.text(RecordDialogRenumberAsk), dictionary.text(RecordDialogAskCaption),
                              HookYesNo | HookIconWarning) == IDYES) {
            // The slot is found by address, so target must be the table's own record. For a copy
            // the index would stay 0, and ShiftRecordNumbers() would leave no slot out.
            int index = 0;
            for (int i = 1; i <= table.recordSlots() && !index; ++i)
                if (table.record(i, true) == &target)
                    index = i;
            ShiftRecordNumbers(table, index, oldNumber, edited.number);
        }
    }
    target = edited;
}

// ------------------------------------------------------------------------------------------------
// The order

namespace {

// CostRecordOrder needs a reference, so a default-constructed table stands in when there is none.
// It is static because the reference must stay valid after the return.
const CostTable& OrderSource(CostTable* table)
{
    static const CostTable empty;
    return table ? *table : empty;
}

}  // namespace

// this->table names the member, in which a null argument has already been replaced by the
// database's table. It is declared before list in the class and so is set when list is built; a
// plain table here would mean the argument.
CostRecordOrderDialog::CostRecordOrderDialog(Window* parent, CostTable* table)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), table(table ? table : CostsOf(GetDatabase())),
      list(OrderSource(this->table))
{
}

int CostRecordOrderDialog::onInit(WindowMessage&)
{
    box = new ListBox(this, ItemList, &selected);
    box->onSelChange(this, &CostRecordOrderDialog::onSelect);
    Application* app = TheApp();
    ImageList* images = app ? app->imageList() : nullptr;
    auto* tips = new ToolTip(this, TTS_ALWAYSTIP | TTS_NOPREFIX);
    new ImageButton(this, ItemUp, images, OrderImageUp, false, tips, false);
    new ImageButton(this, ItemDown, images, OrderImageDown, false, tips, false);
    onButton(this, &CostRecordOrderDialog::onUp, ItemUp);
    onButton(this, &CostRecordOrderDialog::onDown, ItemDown);
    // Comes last because it needs the list box and sets the state of both buttons.
    refill();
    return 1;
}

void CostRecordOrderDialog::refill()
{
    if (!box)
        return;
    box->clear();
    // texts() renumbers the copies, so the numbers shown run 1, 2, 3 again after a move.
    for (const String& text : list.texts())
        box->addString(text.c_str());
    // An empty list gives -1, which turns both buttons off in followSelection().
    if (selected >= list.count())
        selected = list.count() - 1;
    box->select(selected, false);
    followSelection();
}

void CostRecordOrderDialog::followSelection()
{
    const bool may = MayChangeCostTables();
    EnableWindow(GetDlgItem(handle(), ItemUp), may && selected > 0);
    EnableWindow(GetDlgItem(handle(), ItemDown), may && selected >= 0 && selected + 1 < list.count());
}

int CostRecordOrderDialog::onSelect(WindowMessage&)
{
    selected = box->currentIndex();
    followSelection();
    return 1;
}

int CostRecordOrderDialog::onUp(WindowMessage&)
{
    // The selection goes with the moved entry, so repeated clicks carry the same record further
    // up.
    if (MayChangeCostTables() && list.moveUp(selected))
        --selected;
    refill();
    return 1;
}

int CostRecordOrderDialog::onDown(WindowMessage&)
{
    if (MayChangeCostTables() && list.moveDown(selected))
        ++selected;
    refill();
    return 1;
}

int CostRecordOrderDialog::validate()
{
    if (const int refused = FormDialog::validate())
        return refused;
    // Without the right to change, OK closes the dialog and the table stays as it is.
    if (table && MayChangeCostTables())
        list.apply(*table);
    return 0;
}
