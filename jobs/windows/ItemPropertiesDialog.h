#pragma once
// The item properties sheet. On one job item it edits a private working copy through the record pages
// (the item, its further fields, its parts-list field), the general, notes, specification and parts pages;
// on one part the record page and the parts page; on several items one record page over the working item
// the several-items core gathered. The sheet never touches the items while open: after OK the opener calls
// apply, which writes back (for several items only what the user gave).

#include "controls/CaptionedDialog.h"
#include "controls/PropertySheet.h"
#include "database/SelectionSet.h"
#include "jobs/ItemMultiEdit.h"
#include "jobs/ItemPageRules.h"

#include <memory>
#include <vector>

class Bitmap;
class Job;
class JobItem;
class RecordFormPanel;

// A page of job-item fields in the record form (the template is an empty frame the form fills).
class ItemRecordPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4103;

    // An item being edited: the fields of the kind (1 the item, 0 further fields, 3 the parts-list field).
    ItemRecordPage(PropertySheet* sheet, int kind, JobItem* item, uint32_t permissions, int recordOption,
                   const std::vector<int>* allowedTypes);
    // A new or working item: the item's own field list, else the caller's; the caption is the item's name.
    ItemRecordPage(PropertySheet* sheet, const char* caption, JobItem* item, uint32_t permissions,
                   const std::vector<int>& fieldIds, int recordOption = -1);

    int onInit(WindowMessage& m) override;
    // The form's values go into the item; a refused field keeps the user on the page.
    int validate() override;

    // What a new item lacks: the job's default material and gauge, a quantity of at least 0.
    bool prepareNewItem(const Job& job);
    // After the sheet was accepted: the form's edits become the item's own quantity, material and
    // insulation changes; 0 when the quantity change was refused.
    int commit(Window* owner);

    RecordFormPanel* form() const { return panel; }
    const SelectionSet& shownFields() const { return fields; }
    int kind() const { return pageKind; }
    uint32_t presence() const { return shown; }

private:
    JobItem* item;               // not owned
    int pageKind = 0;
    uint32_t permissions;
    int recordOption = -1;
    std::vector<int> itemTypes;
    SelectionSet fields;
    uint32_t shown = 0;
    RememberedItemValues remembered;
    RecordFormPanel* panel = nullptr; // child
};

class ItemPropertiesDialog : public PropertySheet {
public:
    // One item: caption empty for the sheet's own; the picture path's ".bmp" is shown when it loads.
    ItemPropertiesDialog(Window* parent, JobItem* item, const char* caption, uint32_t permissions,
                         const char* picturePath, int recordOption);
    // Several items: databaseList is the database's multi-edit list (empty: the built-in one).
    ItemPropertiesDialog(Window* parent, const std::vector<JobItem*>& items, uint32_t permissions,
                         const std::vector<int>& databaseList);
    // One part of one item, the sheet opening on its parts page.
    ItemPropertiesDialog(Window* parent, int partIndex, bool insulationEditable, JobItem* item);
    ~ItemPropertiesDialog() override;

    void run(int modal) override;

    // After OK: one item becomes the working copy (1; 0 when the record page refused the quantity), several
    // items take what was given (0).
    int apply(Window* window);
    // Hands the job to the first record page so that a new item takes the job's defaults.
    bool prepareNewItem(const Job& job);
    MultiEditField* field(int fieldId) { return edit ? edit->field(fieldId) : nullptr; }
    ItemMultiEdit& core() { return *edit; }
    ItemRecordPage* recordPage() const { return firstRecord; }
    JobItem* workingItem() const { return edit ? &edit->working() : working.get(); }

private:
    void buildOneItem(const char* picturePath);

    JobItem* item = nullptr;                 // the edited item, not owned
    std::unique_ptr<JobItem> working;        // one item's working copy
    std::unique_ptr<ItemMultiEdit> edit;     // several items
    std::unique_ptr<Bitmap> picture;
    uint32_t permissions = EditEverything;
    int recordOption = -1;
    bool emptyNotice = false;                // a null item: the notice shows when the sheet runs
    ItemRecordPage* firstRecord = nullptr;   // the sheet's first record page
};
