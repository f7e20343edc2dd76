/*
 * Builds the item sheet from pages that edit one working copy, and writes that copy back only when
 * apply is called. The constructors choose the pages. Each record page creates its form when its
 * window opens, saves the form into the copy in validate, and in commit hands the copy to
 * CommitItemRecord with the values remembered at the start. apply runs that commit first and
 * copies to the item only if it succeeds. Since copy and item share their parts, the copy's part
 * lists must be emptied before the copy is destroyed.
 */
#include "jobs/windows/ItemPropertiesDialog.h"

#include "database/RecordFormPanel.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "framework/Bitmap.h"
#include "framework/LayoutRule.h"
#include "foundation/Hooks.h"
#include "jobs/windows/ItemPages.h"
#include "jobs/JobItem.h"

namespace {
enum : int { TextItemProperties = 8383, TextItemPage = 239, TextFurtherFields = 4151, TextItemFieldsPage = 10415,
             TextNoItemTitle = 856, TextNoItem = 857, TextPartProperties = 858, TextPartsPairTitle = 3115,
             TextPartsPair = 3116, TextPartsPairQuestion = 3117 };

// The parts of the edited item are shared with the working copy: before the copy goes, the item owns them
// again.
void GiveBackParts(JobItem* item, JobItem* working)
{
    if (!working)
        return;
    // Emptied before the copy is destroyed, so that its lists no longer name parts the item also
    // holds; only then does the item bind them to itself again.
    working->parts.setSize(0);
    working->partRefs.setSize(0);
    if (item)
        item->bindParts();
}

// The third page holds the item's own named fields; the usual caption number reads "Parts List" here.
const char* KindCaption(int kind)
{
    // Kind 1 gives text 239 and kind 3 gives 10415; other kinds, such as 0, fall through to 4151.
    return DictionaryText(kind == 1 ? TextItemPage : kind == 3 ? TextItemFieldsPage : TextFurtherFields);
}

} // namespace

// The item must not be null: remembered reads it here, before the form can change anything. A null
// allowedTypes becomes an empty list.
ItemRecordPage::ItemRecordPage(PropertySheet* sheet, int kind, JobItem* item, uint32_t permissions,
                               int recordOption, const std::vector<int>* allowedTypes)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), KindCaption(kind)), item(item), pageKind(kind),
      permissions(permissions), recordOption(recordOption), itemTypes(allowedTypes ? *allowedTypes : std::vector<int>()),
      remembered(*item)
{
    fields.setFieldIds(ItemRecordPageFields(kind));
    shown = ItemRecordPresence(ItemRecordPageFields(kind), false);
}

// pageKind keeps its default 0 here, so validate never demands an item number on such a page.
ItemRecordPage::ItemRecordPage(PropertySheet* sheet, const char* caption, JobItem* item, uint32_t permissions,
                               const std::vector<int>& fieldIds, int recordOption)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), caption), item(item), permissions(permissions),
      recordOption(recordOption), remembered(*item)
{
    // The record form shows only the fields it knows; the others stay in the list. The item's own choice
    // comes before the caller's.
    std::vector<int> ids = fieldIds;
    if (item->ownFields) {
        ids.clear();
        item->ownFields->fieldIds(ids);
    }
    fields.setFieldIds(ids);
    shown = ItemRecordPresence(ids, true);
}

// The panel exists only from here on, because its rectangle comes from the open window: a client
// area of 300 by 200 gives a form from 4,4 to 296,196.
int ItemRecordPage::onInit(WindowMessage&)
{
    RECT client{};
    GetClientRect(handle(), &client);
    panel = new RecordFormPanel(this, LayoutRule::constructWithRect(IntRect(4, 4, client.right - 4, client.bottom - 4)),
                                item, int(permissions), &fields, nullptr, recordOption);
    panel->show(SW_SHOW);
    panel->load();
    return 1;
}

// Returns 0 to accept and nonzero to stay. The form is saved first because the number check below
// reads the item, not the control. A page that was never opened has no panel and skips the form
// step.
int ItemRecordPage::validate()
{
    if (panel && (!panel->validate() || !panel->save()))
        return 1;
    const int refused = CaptionedDialog::validate();
    if (refused)
        return refused;
    // An item edited on its own needs a number when the page offers one.
    if (pageKind != 0 && (shown & ShowsItemNumber) && (permissions & EditItemNumber) && item->itemNumber.isEmpty()) {
        MessageBeep(MB_OK);
        return 1;
    }
    return 0;
}

// Fills the working copy, then moves the remembered values along with it, so that commit starts
// from the job's defaults and not from the values before them. The quantity is remembered anew
// only if the page shows it.
bool ItemRecordPage::prepareNewItem(const Job& job)
{
    const bool changed = PrepareNewItem(*item, job, shown & ShowsMaterial, shown & ShowsQuantity);
    if (changed) {
        remembered.material = item->material;
        remembered.gauge = item->gauge;
        if (shown & ShowsQuantity)
            remembered.quantity = item->quantity;
    }
    return changed;
}

// The callback lets CommitItemRecord put the parts question itself; it yields true only for Yes.
int ItemRecordPage::commit(Window* owner)
{
    return CommitItemRecord(*item, remembered, shown, owner, [] {
        String text;
        text.format("%s.\n\n%s?", DictionaryText(TextPartsPair), DictionaryText(TextPartsPairQuestion));
        return FoundationMessage(text.c_str(), DictionaryText(TextPartsPairTitle), HookYesNo | HookIconWarning) == AnswerYes;
    });
}

// ---- the sheet

ItemPropertiesDialog::ItemPropertiesDialog(Window* parent, JobItem* item, const char* caption, uint32_t permissions,
                                           const char* picturePath, int recordOption)
    : PropertySheet(parent, caption && *caption ? caption : DictionaryText(TextItemProperties), PSH_NOAPPLYNOW, false),
      item(item), permissions(permissions), recordOption(recordOption)
{
    buildOneItem(picturePath);
}

ItemPropertiesDialog::ItemPropertiesDialog(Window* parent, const std::vector<JobItem*>& items, uint32_t permissions,
                                           const std::vector<int>& databaseList)
    : PropertySheet(parent, DictionaryText(TextItemProperties), PSH_NOAPPLYNOW, false),
      edit(std::make_unique<ItemMultiEdit>(items, permissions, databaseList)), permissions(permissions)
{
    // The several-items path writes through the core; its record firstRecord is the only one.
    if (!edit->fields().empty()) {
        // The page edits the core's working item under the core's own permissions, which need not
        // equal those passed to this constructor. With no common fields the sheet gets no page and
        // firstRecord stays null.
        firstRecord = new ItemRecordPage(this, edit->working().itemName.c_str(), &edit->working(), edit->permissions(),
                                  edit->fieldIds());
        addPage(firstRecord);
    }
}

ItemPropertiesDialog::ItemPropertiesDialog(Window* parent, int partIndex, bool insulationEditable, JobItem* item)
    : PropertySheet(parent, DictionaryText(TextPartProperties), PSH_NOAPPLYNOW, false), item(item),
      permissions(insulationEditable ? 0x2F3DD : 0x2F3CD), recordOption(1)
{
    // No page is built for a null item; run then shows the notice in place of the sheet.
    if (!item) {
        emptyNotice = true;
        return;
    }
    working = std::make_unique<JobItem>();
    working->copyFrom(*item, false);
    firstRecord = new ItemRecordPage(this, 1, working.get(), permissions, recordOption, nullptr);
    addPage(firstRecord);
    addPage(new ItemPartsPage(this, working.get(), permissions, partIndex));
    // Pages count from 0: the record page is 0 and the parts page 1.
    setStartPage(1);
}

// Covers a cancelled sheet as well as an applied one. For several items there is no working copy
// here and nothing happens.
ItemPropertiesDialog::~ItemPropertiesDialog()
{
    GiveBackParts(item, working.get());
}

void ItemPropertiesDialog::buildOneItem(const char* picturePath)
{
    if (picturePath && *picturePath) {
        String bmp(picturePath);
        ChangeExtension(".bmp", bmp);
        if (FileExists(bmp.c_str())) {
            picture.reset(Bitmap::constructFromFile(bmp.c_str(), false, false));
            if (picture && !picture->hbitmap())
                picture.reset();
        }
    }
    if (!item) {
        emptyNotice = true;
        return;
    }
    // Narrowed before any page is made, since each page receives the value as it stands at its
    // construction.
    permissions = NarrowOneItemPermissions(*item, permissions);
    working = std::make_unique<JobItem>();
    working->copyFrom(*item, false);
    JobItem* w = working.get();
    firstRecord = new ItemRecordPage(this, 1, w, permissions, recordOption, nullptr);
    addPage(firstRecord);
    // Pages with nothing to show are left out: this one needs extra or custom values, the
    // specification page a connector or seam, the parts page at least one part.
    if (!w->extraValues.empty() || w->customValues.values.count() > 0)
        addPage(new ItemRecordPage(this, 0, w, permissions, recordOption, nullptr));
    addPage(new ItemGeneralPage(this, w, true, picturePath));
    addPage(new ItemNotesPage(this, w));
    if (w->connectors.count() > 0 || w->seams.count() > 0)
        addPage(new ItemSpecificationPage(this, w));
    addPage(new ItemRecordPage(this, 3, w, permissions, recordOption, nullptr));
    if (w->parts.count() > 0)
        addPage(new ItemPartsPage(this, w, permissions, -1));
}

void ItemPropertiesDialog::run(int modal)
{
    if (emptyNotice) {
        FoundationMessage(DictionaryText(TextNoItem), DictionaryText(TextNoItemTitle), HookOk | HookIconInformation);
        return;
    }
    PropertySheet::run(modal);
}

// Changes the working copy only; the item gets the defaults through apply. False for several items
// or a sheet without a record page.
bool ItemPropertiesDialog::prepareNewItem(const Job& job)
{
    return firstRecord && !edit ? firstRecord->prepareNewItem(job) : false;
}

int ItemPropertiesDialog::apply(Window* window)
{
    if (edit) {
        edit->apply(window);
        return 0;
    }
    if (!item || !working || !firstRecord)
        return 0;
    // Must come before the copy below: on a refusal the item is still untouched.
    if (!firstRecord->commit(window))
        return 0;
    // Compared before copyFrom, after which both flags would be equal and the change could no
    // longer be seen.
    const bool formedChanged = item->separateFormedParts != working->separateFormedParts;
    item->copyFrom(*working, false);
    // The parts are shared with the working copy: their forming records change only now.
    if (formedChanged)
        item->setFormedPartsApart(item->separateFormedParts);
    working->parts.setSize(0);
    working->partRefs.setSize(0);
    return 1;
}
