#pragma once
// The item defaults page of the set-up options: which values new items take from the job's default item
// (one switch each), the default item itself, the take-off default specifications and the fields the item
// properties sheet edits on several items at once. The page edits working copies; OK gives them back.

#include "controls/CaptionedDialog.h"
#include "database/Setup.h"
#include "foundation/CursorList.h"
#include "jobs/ItemPageRules.h"
#include "jobs/windows/ItemPropertiesDialog.h"

#include <vector>

class CheckListView;
class Job;
class JobItem;

// The job's default item in the record form: its name, material, order number, insulation, pallet, notes
// and the other values new items may take from it.
class ItemDefaultsRecordPage : public ItemRecordPage {
public:
    static const std::vector<int>& Fields();
    ItemDefaultsRecordPage(PropertySheet* sheet, JobItem* defaultItem, uint32_t permissions);
};

class ItemDefaultsPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4113;
    enum : int { ListId = 5646, DefaultItemId = 5032, SpecificationsId = 5327, FieldsId = 5513 };

    // options and fields null: the database's own (its set-up's switches and multi-edit list).
    ItemDefaultsPage(PropertySheet* sheet, Job* job, ItemDefaultFlags* options, CursorList<int32_t>* fields,
                     int optionWord);

    int onInit(WindowMessage& m) override;
    // The working switches and list go back to the record and the list given.
    int validate() override;

    const ItemDefaultFlags& workingOptions() const { return working; }
    const ItemDefaultsFieldList& workingFields() const { return fieldList; }
    const std::vector<ItemDefaultsRow>& rows() const { return listed; }

private:
    int onDefaultItem(WindowMessage& m);
    int onSpecifications(WindowMessage& m);
    int onFields(WindowMessage& m);

    Job* job; // not owned; may be null
    ItemDefaultFlags* target;
    CursorList<int32_t>* targetFields;
    bool databaseOwn;
    int optionWord;
    ItemDefaultFlags working;
    ItemDefaultsFieldList fieldList;
    std::vector<ItemDefaultsRow> listed;
    CheckListView* list = nullptr; // child
};
