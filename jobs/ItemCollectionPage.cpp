/*
 * Gathers the values a set of job items share into one scratch item, binds the edit controls to
 * that item's fields, and spreads them back over the items on OK. Construction gathers first, so
 * the controls made in onInit start from gathered values. validate is the step that applies them
 * and reports the chosen row.
 */
#include "jobs/ItemCollectionPage.h"

#include "controls/EditBox.h"
#include "controls/ListBox.h"
#include "controls/PropertySheet.h"
#include "jobs/JobItem.h"

#include <climits>

ItemCollectionPage::ItemCollectionPage(PropertySheet* sheet, const std::vector<JobItem*>& items,
                                       const char* collectionName, int* selectedIndex)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), collectionName), items(items),
      common(std::make_unique<JobItem>()), name(collectionName), selectedIndex(selectedIndex)
{
    gathered.gather(this->items, *common, nullptr, false);
}

ItemCollectionPage::~ItemCollectionPage() = default;

int ItemCollectionPage::onInit(WindowMessage&)
{
    list = new ListBox(this, ListId, &chosen);
    for (const JobItem* item : items)
        if (item)
            list->addString(CollectionRowText(*item, name.c_str()).c_str());
    new EditBox(this, NameId, &name);
    new SpinEdit(this, QuantityId, &quantity, 1, INT_MAX, 1);
    new EditBox(this, OrderId, &common->orderNumber);
    new EditBox(this, PalletId, &common->pallet);
    new EditBox(this, NotesId, &common->notes);
    return 1;
}

int ItemCollectionPage::validate()
{
    const int refused = CaptionedDialog::validate();
    if (refused)
        return refused;
    applyCommon();
    if (selectedIndex)
        *selectedIndex = chosen;
    return 0;
}

void ItemCollectionPage::applyCommon()
{
    // The quantity multiplies each item's own, so a second run would compound it: 3 applied twice
    // would give 9 times the pieces.
    if (applied)
        return;
    applied = true;
    common->quantity = quantity;
    gathered.apply(items, *common, name.c_str(), handle() ? this : nullptr);
}
