/*
 * Two dialog pages spread one set of common values over a collection's items. Both constructors
 * fill a private working JobItem through gather, onInit binds controls to it, and validate ends in
 * gathered.apply, which writes into the caller's items. The first page also reports the chosen
 * list row; the second resolves a typed file name to one member.
 */
#include "jobs/windows/ItemCollectionPage.h"

#include "controls/EditBox.h"
#include "controls/ListBox.h"
#include "controls/PropertySheet.h"
#include "controls/SuggestEdit.h"
#include "database/RecordFormPanel.h"
#include "framework/LayoutRule.h"
#include "jobs/JobItem.h"

#include <climits>

ItemCollectionPage::ItemCollectionPage(PropertySheet* sheet, const std::vector<JobItem*>& items,
                                       const char* collectionName, int* selectedIndex)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), collectionName), items(items),
      common(std::make_unique<JobItem>()), name(collectionName), selectedIndex(selectedIndex)
{
    gathered.gather(this->items, *common, nullptr, false);
}

// Defined here because destroying the unique_ptr needs JobItem complete, and the header only
// forward-declares it.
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
    if (applied)
        return;
    // Quantities are multiplied, so a second pass would compound: 3 times 2 gives 6, then 12.
    applied = true;
    common->quantity = quantity;
    gathered.apply(items, *common, name.c_str(), handle() ? this : nullptr);
}

// ---- CollectionMemberPage

CollectionMemberPage::CollectionMemberPage(PropertySheet* sheet, const std::vector<JobItem*>& items,
                                           const char* collectionName, Job* job)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), collectionName), items(items),
      common(std::make_unique<JobItem>()), collection(collectionName)
{
    common->quantity = 1;
    gathered.gather(this->items, *common, job, true);
    for (const JobItem* item : this->items)
        if (item)
            names.push_back(item->fileName);
    fields.setFieldIds({20, 17, 29, 229, 174, 8});
}

CollectionMemberPage::~CollectionMemberPage() = default;

int CollectionMemberPage::onInit(WindowMessage&)
{
    // The list stays hidden: the record form takes its place.
    ShowWindow(GetDlgItem(handle(), ListId), SW_HIDE);
    nameEdit = new SuggestEdit(this, NameId, &common->itemName, &names);
    RECT frame{};
    GetWindowRect(GetDlgItem(handle(), FormId), &frame);
    // GetWindowRect answers in screen coordinates; mapping the RECT as two points turns both
    // corners into the dialog's client coordinates, where the panel is placed.
    MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&frame), 2);
    ShowWindow(GetDlgItem(handle(), FormId), SW_HIDE);
    panel = new RecordFormPanel(this, LayoutRule::constructWithRect(IntRect(frame.left, frame.top, frame.right, frame.bottom)),
                                common.get(), -1, &fields, nullptr, -1);
    panel->show(SW_SHOW);
    panel->load();
    return 1;
}

// A null name is compared as empty text, and among duplicate file names the first in items order
// wins.
JobItem* CollectionMemberPage::memberNamed(const char* name) const
{
    for (JobItem* item : items)
        if (item && item->fileName.equalsNoCase(name ? name : ""))
            return item;
    return nullptr;
}

Control* CollectionMemberPage::firstInvalidEditField()
{
    if (nameEdit && handle()) {
        // Read from the window itself rather than common->itemName, so the check sees what is
        // typed now; at most 259 characters fit before the terminator.
        char text[260] = {};
        GetWindowTextA(nameEdit->handle(), text, sizeof text);
        if (!memberNamed(text))
            return nameEdit;
    }
    return CaptionedDialog::firstInvalidEditField();
}

int CollectionMemberPage::validate()
{
    // The form saves into common before apply reads it; panel is null until onInit has run.
    if (panel && (!panel->validate() || !panel->save()))
        return 1;
    const int refused = CaptionedDialog::validate();
    if (refused)
        return refused;
    // Looked up before apply, so an unknown name returns 1 with no item changed.
    chosen = memberNamed(common->itemName.c_str());
    if (!chosen)
        return 1;
    // The form's quantity multiplies the members' own, its texts go where they were common or given.
    gathered.apply(items, *common, collection.c_str(), this);
    // Runs after apply so that the working item's number is the one left on every member.
    for (JobItem* item : items)
        if (item)
            item->itemNumber = common->itemNumber;
    return 0;
}
