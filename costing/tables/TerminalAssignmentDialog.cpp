/*
 * Gives several job items a common service code, product and button. The constructor reduces each
 * field to the shared value or to SeveralValues, the combo boxes are bound to those three numbers,
 * and validate() writes back to all items only the ones that are not SeveralValues. The items are
 * held as the caller's pointers, so they must outlive the dialog.
 */
#include "costing/tables/TerminalAssignmentDialog.h"

#include "costing/tables/CostPickers.h"
#include "database/Database.h"
#include "foundation/Dictionary.h"
#include "jobs/JobItem.h"

#include <windows.h>

namespace {

enum : int { TerminalTextNone = 38, TerminalTextNotGiven = 2463 };

// The one value every item holds, else several values.
template <class Read> int TerminalSharedValue(const std::vector<JobItem*>& items, Read read)
{
    // Without items there is no first one to compare with. Codes 3, 3 give 3; codes 3, 4 give
    // SeveralValues.
    if (items.empty())
        return TerminalAssignmentDialog::SeveralValues;
    const int first = read(*items.front());
    for (const JobItem* item : items)
        if (read(*item) != first)
            return TerminalAssignmentDialog::SeveralValues;
    return first;
}

} // namespace

// ------------------------------------------------------------------------------------------------
// The terminal list combo box

TerminalListComboBox::TerminalListComboBox(Window* parent, int itemId, int* number,
                                           const std::vector<TerminalEntry>* list)
    : ComboBox(parent, itemId, number), entries(list)
{
    setByData(true);
    fill();
}

void TerminalListComboBox::fill()
{
    clear();
    addString(DictionaryText(TerminalTextNone), 0);
    if (entries)
        for (const TerminalEntry& entry : *entries)
            addString(entry.name.c_str(), entry.number);
    // Only the bound number is fetched here, without selecting anything yet: the item to select
    // may still have to be added below.
    ValueLink::load();
    if (intValue == SeveralValues)
        addString(DictionaryText(TerminalTextNotGiven), SeveralValues);
    else if (findData(intValue) < 0)
        addString(TerminalLists::barcodeText(intValue).c_str(), intValue);
    // The first item of a number: duplicates further down are never chosen.
    setCurSel(findData(intValue));
}

// ------------------------------------------------------------------------------------------------
// The dialog

TerminalAssignmentDialog::TerminalAssignmentDialog(Window* parent, const std::vector<JobItem*>& given,
                                                   const ServiceOptions* lists)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), items(given),
      options(lists ? lists : ServiceOptionsOf(GetDatabase()))
{
    setFlags(DialogCentre);
    serviceCode = TerminalSharedValue(items, [](const JobItem& i) { return int(i.serviceCode); });
    product = TerminalSharedValue(items, [](const JobItem& i) { return int(i.terminalProduct); });
    button = TerminalSharedValue(items, [](const JobItem& i) { return int(i.terminalButton); });
}

int TerminalAssignmentDialog::onInit(WindowMessage&)
{
    SetWindowTextA(handle(), DictionaryText(CaptionText));
    // Without options the lists are null, and the terminal combo boxes then offer just "None" and
    // the number in use.
    new NumberedEntryCombo(this, ItemServiceCode, &serviceCode, options ? &options->lists[1] : nullptr);
    new TerminalListComboBox(this, ItemProduct, &product, options ? &options->terminals.products : nullptr);
    new TerminalListComboBox(this, ItemButton, &button, options ? &options->terminals.buttons : nullptr);
    return 1;
}

int TerminalAssignmentDialog::validate()
{
    const int refused = FormDialog::validate();
    if (refused)
        return refused;
    // No item changes until the base class has accepted the input.
    for (JobItem* item : items) {
        if (serviceCode != SeveralValues)
            item->serviceCode = serviceCode;
        // For items with products 5 and 8 left at "Not given", both keep their own, even if the
        // button is set for both.
        if (product != SeveralValues)
            item->terminalProduct = product;
        if (button != SeveralValues)
            item->terminalButton = button;
    }
    return 0;
}
