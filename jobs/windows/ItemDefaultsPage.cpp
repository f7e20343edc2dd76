/*
 * Edits which values new items take from a job's default item, and which fields can be edited on
 * several items at once. The constructor copies switches and field list from the caller's objects,
 * or from the database set-up when none are given; the handlers change the copies and validate
 * writes them back. The default item and the take-off specifications are outside this scheme:
 * their dialogs work on the live objects, so cancelling this page does not undo them.
 */
#include "jobs/windows/ItemDefaultsPage.h"

#include "controls/ListView.h"
#include "controls/PropertySheet.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/SelectionDialog.h"
#include "database/SelectionSet.h"
#include "database/TableRegistry.h"
#include "database/TakeoffSettings.h"
#include "foundation/Dictionary.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/windows/SpecificationsDialog.h"

#include <commctrl.h>

#include <algorithm>

namespace {

enum : int {
    TextCaption = 2562, TextDefaultItemPage = 9680, TextColumn = 9681, TextFieldsCaption = 4016,
    TextFieldsPage = 2019, TextDefaultItemButton = 1604
};

}

// The list is static because the constructor below passes it to the base class before the page
// itself exists.
const std::vector<int>& ItemDefaultsRecordPage::Fields()
{
    static const std::vector<int> fields{20, 5, 17, 9, 174, 8, 5026, 229, 5019, 359};
    return fields;
}

ItemDefaultsRecordPage::ItemDefaultsRecordPage(PropertySheet* sheet, JobItem* defaultItem, uint32_t permissions)
    : ItemRecordPage(sheet, DictionaryText(TextDefaultItemPage), defaultItem, permissions, Fields())
{
}

// The two fallbacks are independent, but databaseOwn follows options alone: a caller's switches
// with null fields still edit the set-up's list, without the rights check in onInit.
ItemDefaultsPage::ItemDefaultsPage(PropertySheet* sheet, Job* job, ItemDefaultFlags* options,
                                   CursorList<int32_t>* fields, int optionWord)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(TextCaption)), job(job),
      target(options ? options : &GetDatabase().setup().itemDefaultFlags),
      targetFields(fields ? fields : &GetDatabase().setup().intList), databaseOwn(!options), optionWord(optionWord)
{
    working = *target;
    for (int i = 0; i < targetFields->count(); ++i)
        fieldList.fields.push_back(targetFields->at(i));
    // The predicate tells the row builder which field numbers the table registry knows.
    listed = ItemDefaultsRows([](int field) { return GetTableRegistry().find(field) != nullptr; }, optionWord);
}

int ItemDefaultsPage::onInit(WindowMessage&)
{
    list = new CheckListView(this, ListId);
    list->insertColumn(0, DictionaryText(TextColumn), 300, LVCFMT_LEFT, -1);
    SendMessageA(list->handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    // Places count from 1 and flags from 0, so a row with place 3 edits flags[2], wherever it
    // stands in the list. The list keeps pointers into working, which therefore has to stay in
    // place while the page is open.
    for (const ItemDefaultsRow& row : listed)
        list->addRow(DictionaryText(row.text), &working.flags[row.place - 1]);
    onButton(this, &ItemDefaultsPage::onDefaultItem, DefaultItemId);
    onButton(this, &ItemDefaultsPage::onSpecifications, SpecificationsId);
    onButton(this, &ItemDefaultsPage::onFields, FieldsId);
    if (!job || !job->defaultItem)
        EnableWindow(GetDlgItem(handle(), DefaultItemId), FALSE);
    // The right matters only for the database's own switches; the default item button is not
    // affected by it.
    if (databaseOwn && !UserHasRights(RightChangeTables)) {
        EnableWindow(list->handle(), FALSE);
        EnableWindow(GetDlgItem(handle(), SpecificationsId), FALSE);
        EnableWindow(GetDlgItem(handle(), FieldsId), FALSE);
    }
    return 1;
}

int ItemDefaultsPage::onDefaultItem(WindowMessage&)
{
    if (!job || !job->defaultItem)
        return 1;
    // The switches shown now decide what the default item's page lets the user change.
    if (list)
        list->save();
    PropertySheet sheet(this, DictionaryText(TextCaption), PSH_NOAPPLYNOW, true);
    sheet.addPage(new ItemDefaultsRecordPage(&sheet, job->defaultItem, ItemDefaultsPermissions(working.flags)));
    sheet.run(1);
    // The template is reset only after an accepted edit; a cancelled sheet leaves it as it was.
    if (sheet.allAccepted())
        job->resetItemTemplate();
    return 1;
}

int ItemDefaultsPage::onSpecifications(WindowMessage&)
{
    TakeoffSettings& takeoff = GetDatabase().takeoff();
    // The dialog's slots follow this order, not the number in the names: slot 0 is
    // categoryDefault2 and slot 3 is categoryDefault1.
    int32_t* values[SpecificationSlots::Count] = {&takeoff.categoryDefault2, &takeoff.categoryDefault4,
                                                  &takeoff.categoryDefault8, &takeoff.categoryDefault1,
                                                  &takeoff.categoryDefault256};
    // The dialog writes through the pointers, so the old values must be copied first. The
    // comparison below then covers both Cancel and an OK that changed nothing, and neither saves.
    int32_t before[SpecificationSlots::Count];
    for (int slot = 0; slot < SpecificationSlots::Count; ++slot)
        before[slot] = *values[slot];
    SpecificationsDialog dialog(this, values);
    dialog.run(1);
    // OK writes the five values; Cancel leaves them.
    if (std::equal(before, before + SpecificationSlots::Count, values, [](int32_t a, int32_t* b) { return a == *b; }))
        return 1;
    // The mixed rectangular and round category follows the rectangular default.
    takeoff.categoryDefault6 = takeoff.categoryDefault2;
    takeoff.save();
    return 1;
}

int ItemDefaultsPage::onFields(WindowMessage&)
{
    // Declared before the sheet so that it outlives the dialog page; the choice is read back from
    // it after the run.
    SelectionSet set;
    set.setOwner(MultiEditCatalogue(), CataloguePairs);
    set.setFieldIds(fieldList.preset());
    PropertySheet sheet(this, DictionaryText(TextFieldsCaption), PSH_NOAPPLYNOW, true);
    sheet.addPage(new SelectionDialog(&sheet, set, DictionaryText(TextFieldsPage)));
    sheet.setExtraButton(DictionaryText(TextDefaultItemButton));
    sheet.setInitialSize(IntPair(246, 148));
    sheet.setMinTrackSize(IntPair(128, 132));
    sheet.run(1);
    if (!sheet.allAccepted())
        return 1;
    std::vector<int> chosen;
    set.fieldIds(chosen);
    // Only the working list changes here; targetFields waits for validate.
    fieldList.choose(chosen, [](int field) { return GetTableRegistry().find(field) != nullptr; });
    return 1;
}

int ItemDefaultsPage::validate()
{
    // The check boxes are stored first so that working is current when it is copied to the target;
    // list is null if onInit never ran. A refusal below leaves the target untouched.
    if (list)
        list->save();
    const int refused = CaptionedDialog::validate();
    if (refused)
        return refused;
    *target = working;
    // Emptied first so that the working list replaces the old entries instead of adding to them.
    targetFields->clear();
    for (int field : fieldList.fields)
        targetFields->insertAt(field);
    return 0;
}
