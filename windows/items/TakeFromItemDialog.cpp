/*
 * Lists the candidates and hands back the index of the chosen one. Null candidates get no row, so
 * each row carries its index in the caller's list as item data, which onView() and validate() read
 * instead of the row number.
 */
#include "windows/items/TakeFromItemDialog.h"

#include "controls/ListBox.h"
#include "foundation/Dictionary.h"
#include "jobs/JobItem.h"
#include "jobs/windows/ItemPropertiesDialog.h"
#include "windows/items/QDetailEntries.h"

String TakeFromRowText(const JobItem& item)
{
    String text;
    text.format("%s x %s", item.fullName().c_str(), TakeFromQuantityText(item).c_str());
    return text;
}

// Here list is the parameter, which hides the list box member. Only the pointers are copied, so
// the items must outlive the dialog.
TakeFromItemDialog::TakeFromItemDialog(Window* parent, const std::vector<JobItem*>& list)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), candidates(list)
{
}

TakeFromItemDialog::~TakeFromItemDialog() = default;

int TakeFromItemDialog::onInit(WindowMessage&)
{
    list = new ListBox(this, ListId, nullptr);
    // With candidates {A, null, B} the two rows carry 0 and 2, so choosing the second row gives 2.
    for (size_t i = 0; i < candidates.size(); ++i)
        if (candidates[i])
            list->addItem(TakeFromRowText(*candidates[i]).c_str(), intptr_t(i));
    if (list->count() > 0)
        list->select(0, false);
    onCommand(this, &TakeFromItemDialog::onView, ViewId);
    centre(true);
    return 1;
}

int TakeFromItemDialog::onView(WindowMessage&)
{
    const int row = list ? list->currentIndex() : -1;
    if (row < 0)
        return 1;
    const intptr_t index = list->itemData(row);
    if (index < 0 || size_t(index) >= candidates.size() || !candidates[size_t(index)])
        return 1;
    // A copy is shown, so that nothing done in the sheet reaches the job.
    JobItem copy;
    copy.assign(*candidates[size_t(index)]);
    ItemPropertiesDialog sheet(this, &copy, "View of Item; no changes will be saved", 0, nullptr, 0);
    sheet.run(1);
    return 1;
}

int TakeFromItemDialog::validate()
{
    if (const int refused = FormDialog::validate())
        return refused;
    const int row = list ? list->currentIndex() : -1;
    chosen = row >= 0 ? int(list->itemData(row)) : -1;
    return 0;
}
