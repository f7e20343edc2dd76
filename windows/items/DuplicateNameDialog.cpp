/*
 * Offers a base text taken from the first item and, once the entry passes validation, writes a
 * numbered description into each item.
 */
#include "windows/items/DuplicateNameDialog.h"

#include "controls/EditBox.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "jobs/JobItem.h"

#include <windows.h>

namespace {
constexpr int MsgDuplicateNameCaption = 1779;
constexpr int MsgDuplicateNumbered = 1620;
}  // namespace

// base is worked out from this->items because the parameter has been moved from by then; this
// relies on items being declared before base.
DuplicateNameDialog::DuplicateNameDialog(Window* owner, std::vector<JobItem*> items, int value)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 1), items(std::move(items)), base(firstBase(this->items)),
      value(value)
{
    setFlags(DialogCentre);
}

String DuplicateNameDialog::firstBase(const std::vector<JobItem*>& items)
{
    for (JobItem* item : items) {
        if (!item)
            continue;
        String name = FileNamePart(item->storedIconPath.c_str(), true);
        CutExtension(name);
        name.trim(0);
        return name.isEmpty() ? item->itemName : name;
    }
    return String();
}

String DuplicateNameDialog::countText() const
{
    int count = 0;
    for (JobItem* item : items)
        if (item)
            ++count;
    String text;
    text.format("%i %s: %s", count, base.c_str(), DictionaryText(MsgDuplicateNumbered));
    return text;
}

int DuplicateNameDialog::applyBase()
{
    // Null entries take no number: an item, a null and another item with the base "duct" become
    // "duct-1" and "duct-2".
    int number = 0;
    for (JobItem* item : items)
        if (item)
            item->extraText.format("%s-%i", base.c_str(), ++number);
    return number;
}

int DuplicateNameDialog::onInit(WindowMessage&)
{
    setText(DictionaryText(MsgDuplicateNameCaption));
    SetDlgItemTextA(handle(), ItemCount, countText().c_str());
    new EditBox(this, ItemBase, &base);
    return 1;
}

int DuplicateNameDialog::validate()
{
    // A non-zero answer from the base class goes straight back, before base is trimmed or an item
    // changed.
    const int kept = FormDialog::validate();
    if (kept)
        return kept;
    base.trim(0);
    // An empty base would leave names that are numbers only.
    if (base.isEmpty()) {
        MessageBeep(MB_ICONWARNING);
        return 1;
    }
    applyBase();
    return 0;
}
