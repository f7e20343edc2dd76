#pragma once
// The item numbering dialog: the job's numbered items of the current revision under one header row per
// group, with the group and number buttons; OK keeps the changes (and the revision's numbers), Cancel puts
// every item's group and number back. The rules are ItemNumbering's.

#include "controls/CaptionedDialog.h"
#include "controls/ReportListView.h"
#include "jobs/ItemNumbering.h"

class Job;
class JobItem;

// The list of the dialog: columns number, item number and name; the number column sorts by value.
class ItemGroupListView : public ReportListView {
public:
    ItemGroupListView(Window* dialog, int itemId);

    // Rows for the listed items, under their groups in ascending order; the item numbers selected before
    // are selected again when keepSelection.
    void refill(const std::vector<JobItem*>& items, bool keepSelection);
    JobItem* itemOfRow(int index);
    JobItem* selectedItem(int k);
    std::vector<JobItem*> selectedItems();
    int compareRows(const ReportRow& a, const ReportRow& b, int column) override;

private:
    bool sorted = false;
};

class ItemNumberingDialog : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4162;
    enum : int { ListId = 5359, GroupId = 5357, NumberId = 5358 };

    ItemNumberingDialog(Window* parent, Job& job);
    // The job's own page of the cost detail sheet: the sheet's OK keeps the numbers, its Cancel puts them back.
    ItemNumberingDialog(PropertySheet* sheet, Job& job);

    int onInit(WindowMessage& m) override;
    int validate() override;
    int onCancel() override;

    ItemGroupListView* list() const { return listView; }
    ItemNumbering& numbering() { return model; }

    // The buttons' work once their input dialog answered; the tests and the buttons share them.
    void groupSelected(int group);
    void numberSelected(int number);

private:
    int onGroup(WindowMessage& m);
    int onNumber(WindowMessage& m);
    int onListChange(WindowMessage& m);
    void followSelection();

    Job& job;
    ItemNumbering model;
    ItemGroupListView* listView = nullptr; // child
};
