#include "jobs/windows/ItemNumberingDialog.h"

#include "controls/InputDialog.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"

#include <climits>
#include <set>

namespace {

enum : int {
    TextNumberCaption = 3584, TextNumberPrompt = 3585, TextGroupCaption = 3586, TextGroupPrompt = 3587,
    TextGroupTaken = 3588, TextMakeRoom = 3589, TextNumberingCaption = 3590, TextItemColumn = 239,
    TextQuestionTitle = 355, TextGroupHeading = 8384, TextNumberColumn = 8385, TextNameColumn = 8386
};

class ItemNumberRow : public ReportRow {
public:
    ItemNumberRow(ReportListModel* owner, JobItem* item) : ReportRow(owner, "", -1, item) {}
    String cellText(int column) const override
    {
        const auto* item = static_cast<const JobItem*>(data);
        String text;
        switch (column) {
        case 0: text.format("%i", int(item->sequenceNumber)); break;
        case 1: text = item->itemNumber; break;
        default: text = item->itemName; break;
        }
        return text;
    }
};

}

ItemGroupListView::ItemGroupListView(Window* dialog, int itemId) : ReportListView(dialog, itemId)
{
    insertColumn(0, DictionaryText(TextNumberColumn), 50, 0);
    insertColumn(1, DictionaryText(TextItemColumn), 60, 0);
    insertColumn(2, DictionaryText(TextNameColumn), 120, 0);
}

JobItem* ItemGroupListView::itemOfRow(int index)
{
    ReportRow* r = row(index);
    return r && !r->isGroup() ? static_cast<JobItem*>(r->data) : nullptr;
}

JobItem* ItemGroupListView::selectedItem(int k)
{
    ReportRow* r = selectedRow(k);
    return r && !r->isGroup() ? static_cast<JobItem*>(r->data) : nullptr;
}

std::vector<JobItem*> ItemGroupListView::selectedItems()
{
    std::vector<JobItem*> items;
    for (int k = 0; k < selectedCount(); ++k)
        if (JobItem* item = selectedItem(k))
            items.push_back(item);
    return items;
}

void ItemGroupListView::refill(const std::vector<JobItem*>& items, bool keepSelection)
{
    std::set<std::string> selectedNumbers;
    if (keepSelection)
        for (JobItem* item : selectedItems())
            selectedNumbers.insert(item->itemNumber.c_str());
    holdRedraws(true);
    clear(false);
    std::set<int> groupNumbers;
    for (const JobItem* item : items)
        groupNumbers.insert(item->groupNumber);
    for (int group : groupNumbers) {
        String heading;
        heading.format("%s %i", DictionaryText(TextGroupHeading), group);
        addGroup(new ReportGroupRow(this, group, heading.c_str(), -1, nullptr, true));
    }
    for (JobItem* item : items)
        addRow(new ItemNumberRow(this, item), item->groupNumber);
    if (!sorted) {
        sortBy(0, false, true);
        sorted = true;
    } else {
        resort();
    }
    holdRedraws(false);
    for (int i = 0; i < rowCount(); ++i)
        if (JobItem* item = itemOfRow(i); item && selectedNumbers.count(item->itemNumber.c_str())) {
            clickRow(i, false, true);
            ensureVisible(i);
        }
}

int ItemGroupListView::compareRows(const ReportRow& a, const ReportRow& b, int column)
{
    if (column == 0) {
        const int x = static_cast<const JobItem*>(a.data)->sequenceNumber;
        const int y = static_cast<const JobItem*>(b.data)->sequenceNumber;
        return x < y ? -1 : x > y ? 1 : 0;
    }
    return a.cellText(column).compareNatural(b.cellText(column).c_str(), true);
}

ItemNumberingDialog::ItemNumberingDialog(Window* parent, Job& job)
    : CaptionedDialog(parent, ResourceRef(TemplateId), 1, 1), job(job), model(job)
{
}

ItemNumberingDialog::ItemNumberingDialog(PropertySheet* sheet, Job& job)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(TextNumberingCaption)), job(job), model(job)
{
}

int ItemNumberingDialog::onInit(WindowMessage&)
{
    if (!propertySheet()) {
        SetWindowTextA(handle(), DictionaryText(TextNumberingCaption));
    } else {
        // On a sheet the sheet's own buttons close it.
        for (int id : {IDOK, IDCANCEL})
            ShowWindow(GetDlgItem(handle(), id), SW_HIDE);
    }
    listView = new ItemGroupListView(this, ListId);
    listView->refill(model.listed(), false);
    onButton(this, &ItemNumberingDialog::onGroup, GroupId);
    onButton(this, &ItemNumberingDialog::onNumber, NumberId);
    onCommand(this, &ItemNumberingDialog::onListChange, ListId);
    followSelection();
    return 1;
}

int ItemNumberingDialog::onListChange(WindowMessage&)
{
    followSelection();
    return 1;
}

void ItemNumberingDialog::followSelection()
{
    const size_t selected = listView ? listView->selectedItems().size() : 0;
    EnableWindow(GetDlgItem(handle(), GroupId), selected >= 1 ? TRUE : FALSE);
    EnableWindow(GetDlgItem(handle(), NumberId), selected == 1 ? TRUE : FALSE);
}

void ItemNumberingDialog::groupSelected(int group)
{
    const std::vector<JobItem*> selected = listView->selectedItems();
    if (selected.empty() || group < 1)
        return;
    bool makeRoom = false;
    if (model.groupTaken(group)) {
        String text;
        text.format("%i: %s. %s", group, DictionaryText(TextGroupTaken), DictionaryText(TextMakeRoom));
        makeRoom = FoundationMessage(text.c_str(), DictionaryText(TextQuestionTitle), HookYesNo | HookIconQuestion) ==
                   AnswerYes;
    }
    model.setGroup(selected, group, makeRoom);
    listView->refill(model.listed(), true);
    followSelection();
}

void ItemNumberingDialog::numberSelected(int number)
{
    const std::vector<JobItem*> selected = listView->selectedItems();
    if (selected.size() != 1)
        return;
    model.renumber(selected.front(), number);
    listView->refill(model.listed(), true);
    followSelection();
}

int ItemNumberingDialog::onGroup(WindowMessage&)
{
    int group = ItemNumbering::presetGroup(listView->selectedItems());
    InputDialog input(this, DictionaryText(TextGroupCaption), DictionaryText(TextGroupPrompt), &group, 1, INT_MAX, 1);
    input.run(1);
    if (input.accepted)
        groupSelected(group);
    return 1;
}

int ItemNumberingDialog::onNumber(WindowMessage&)
{
    const std::vector<JobItem*> selected = listView->selectedItems();
    if (selected.size() != 1)
        return 1;
    int number = selected.front()->sequenceNumber;
    InputDialog input(this, DictionaryText(TextNumberCaption), DictionaryText(TextNumberPrompt), &number, 1, INT_MAX, 1);
    input.run(1);
    if (input.accepted && number != selected.front()->sequenceNumber)
        numberSelected(number);
    return 1;
}

int ItemNumberingDialog::validate()
{
    const int refused = CaptionedDialog::validate();
    if (refused)
        return refused;
    model.commit();
    return 0;
}

int ItemNumberingDialog::onCancel()
{
    model.restore();
    return CaptionedDialog::onCancel();
}
