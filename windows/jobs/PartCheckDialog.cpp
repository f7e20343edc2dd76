#include "windows/jobs/PartCheckDialog.h"

#include "windows/jobs/PartRotationDialog.h"

#include "controls/ListBox.h"
#include "foundation/CursorList.h"
#include "foundation/Dictionary.h"
#include "frame/FrameRequest.h"
#include "jobs/ItemChanges.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "windows/jobs/JobItemListView.h"

#include <windows.h>

#include <algorithm>

namespace {
enum : int { MsgCaption = 1782, MsgItem = 239, MsgPart = 766 };
}  // namespace

PartCheckDialog::PartCheckDialog(JobItemListView* owner, const std::vector<JobItem*>& items,
                                 const std::vector<JobPart*>& parts)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 1), owner(owner)
{
    setFlags(DialogCentre);
    // Entries without a part are not listed.
    for (size_t i = 0; i < items.size() && i < parts.size(); ++i)
        if (items[i] && parts[i]) {
            this->items.push_back(items[i]);
            this->parts.push_back(parts[i]);
        }
}

String PartCheckDialog::entryText(int entry) const
{
    String text;
    if (entry < 0 || entry >= entryCount())
        return text;
    if (refreshed)
        text.format("%s %s - %s", DictionaryText(MsgItem), items[size_t(entry)]->fullName().c_str(),
                    parts[size_t(entry)]->label().c_str());
    else
        text.format("%s %s, %s %s", DictionaryText(MsgItem), items[size_t(entry)]->fullName().c_str(),
                    DictionaryText(MsgPart), parts[size_t(entry)]->label().c_str());
    return text;
}

JobPart* PartCheckDialog::entryPart(int entry) const
{
    return entry >= 0 && entry < entryCount() ? parts[size_t(entry)] : nullptr;
}

int PartCheckDialog::onInit(WindowMessage&)
{
    setText(DictionaryText(MsgCaption));
    list = new ListBox(this, ItemParts, nullptr);
    list->onSelChange(this, &PartCheckDialog::onSelection);
    onButton(this, &PartCheckDialog::onOpen, ItemOpen);
    onButton(this, &PartCheckDialog::onEditParts, ItemEditParts);
    onButton(this, &PartCheckDialog::onRotate, ItemRotate);
    fillList({});
    if (list->count() > 0)
        list->addToSelection(0);
    updateButtons();
    return 1;
}

void PartCheckDialog::fillList(const std::vector<JobPart*>& selected)
{
    if (!list)
        return;
    list->clear();
    for (int entry = 0; entry < entryCount(); ++entry) {
        const int at = list->addItem(entryText(entry).c_str(), entry);
        if (std::find(selected.begin(), selected.end(), parts[size_t(entry)]) != selected.end())
            list->addToSelection(at);
    }
}

int PartCheckDialog::singleSelection()
{
    if (!list || list->selectionCount() != 1)
        return -1;
    CursorList<int> chosen;
    list->getSelection(chosen, true);
    return chosen.count() == 1 ? int(list->itemData(chosen.at(0))) : -1;
}

void PartCheckDialog::updateButtons()
{
    if (!handle())
        return;
    const int one = singleSelection();
    EnableWindow(GetDlgItem(handle(), ItemOpen), one >= 0 && items[size_t(one)]->item ? TRUE : FALSE);
    EnableWindow(GetDlgItem(handle(), ItemEditParts), one >= 0 ? TRUE : FALSE);
    EnableWindow(GetDlgItem(handle(), ItemRotate), list && list->selectionCount() > 0 ? TRUE : FALSE);
}

int PartCheckDialog::onSelection(WindowMessage&)
{
    updateButtons();
    return 0;
}

int PartCheckDialog::onOpen(WindowMessage&)
{
    const int one = singleSelection();
    if (one >= 0 && owner)
        owner->postRequest(new EditItemPartRequest(items[size_t(one)], 0), 0);
    return 1;
}

int PartCheckDialog::onEditParts(WindowMessage&)
{
    const int one = singleSelection();
    if (one >= 0 && owner)
        owner->postRequest(new EditItemPartRequest(items[size_t(one)], 1), 0);
    return 1;
}

int PartCheckDialog::onRotate(WindowMessage&)
{
    turnSelected();
    return 1;
}

int PartCheckDialog::turnSelected()
{
    if (!list)
        return 0;
    std::vector<JobPart*> chosen;
    DynPtrArray<JobItem> owners(false);
    CursorList<int> selection;
    list->getSelection(selection, true);
    for (int i = 0; i < selection.count(); ++i) {
        const int entry = int(list->itemData(selection.at(i)));
        JobPart* part = entryPart(entry);
        if (!part)
            continue;
        chosen.push_back(part);
        if (owners.indexOf(items[size_t(entry)]) < 0)
            owners.insertAt(items[size_t(entry)]);
    }
    if (chosen.empty())
        return 0;
    PartRotationDialog dialog(this, chosen);
    dialog.run(1);
    if (!dialog.accepted)
        return 0;
    // The turned parts nest anew: their items are brought up to date in the job before the list shows them.
    if (Job* job = owner ? owner->job() : nullptr)
        job->refreshItems(owners);
    if (owner)
        owner->loadOrUpdate(1);
    refresh();
    return 1;
}

void PartCheckDialog::refresh()
{
    const Job* job = owner ? owner->job() : nullptr;
    std::vector<JobPart*> selected;
    if (list) {
        CursorList<int> chosen;
        list->getSelection(chosen, true);
        for (int i = 0; i < chosen.count(); ++i)
            if (JobPart* part = entryPart(int(list->itemData(chosen.at(i)))))
                selected.push_back(part);
    }
    std::vector<JobItem*> kept;
    for (JobItem* item : items)
        if (job && job->items.indexOf(item) >= 0 && (kept.empty() || kept.back() != item))
            kept.push_back(item);
    items.clear();
    parts.clear();
    refreshed = 1;
    for (JobItem* item : kept)
        for (JobPart* part : ItemPartCheck(*item)) {
            items.push_back(item);
            parts.push_back(part);
        }
    // A part that went is no longer selected: its pointer may now be another's.
    selected.erase(std::remove_if(selected.begin(), selected.end(),
                                  [&](JobPart* part) {
                                      return std::find(parts.begin(), parts.end(), part) == parts.end();
                                  }),
                   selected.end());
    fillList(selected);
    updateButtons();
}

int PartCheckDialog::validate()
{
    closed = 1;
    return 0;
}

int PartCheckDialog::onCancel()
{
    closed = 1;
    return 0;
}

int PartCheckDialog::onClose(WindowMessage& m)
{
    closed = 1;
    return FormDialog::onClose(m);
}
