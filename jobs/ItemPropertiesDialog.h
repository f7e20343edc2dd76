#pragma once
// The item properties sheet on several job items: one record page over the working item that the
// several-items core gathered, its fields those of the multi-edit table; after OK the opener calls apply,
// which writes back only what the user gave.

#include "controls/CaptionedDialog.h"
#include "controls/PropertySheet.h"
#include "database/SelectionSet.h"
#include "jobs/ItemMultiEdit.h"

#include <memory>
#include <vector>

class JobItem;
class RecordFormPanel;

// A page of job-item fields in the record form (the template is an empty frame the form fills).
class ItemRecordPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4103;

    ItemRecordPage(PropertySheet* sheet, const char* caption, JobItem* item, uint32_t permissions,
                   const std::vector<int>& fieldIds);

    int onInit(WindowMessage& m) override;
    // The form's values go into the item; a refused field keeps the user on the page.
    int validate() override;

    RecordFormPanel* form() const { return panel; }
    const SelectionSet& shownFields() const { return fields; }

private:
    JobItem* item;               // not owned
    uint32_t permissions;
    SelectionSet fields;
    RecordFormPanel* panel = nullptr; // child
};

class ItemPropertiesDialog : public PropertySheet {
public:
    // items: not owned; databaseList: the database's multi-edit list (empty: the built-in one).
    ItemPropertiesDialog(Window* parent, const std::vector<JobItem*>& items, uint32_t permissions,
                         const std::vector<int>& databaseList);

    // After OK: writes the edited values into the items; the window owns any message. Answers 0 (the
    // several-items path writes item by item and has no single answer).
    int apply(Window* window);
    MultiEditField* field(int fieldId) { return edit.field(fieldId); }
    ItemMultiEdit& core() { return edit; }
    ItemRecordPage* recordPage() const { return page; }

private:
    ItemMultiEdit edit;
    ItemRecordPage* page = nullptr; // the sheet's
};
