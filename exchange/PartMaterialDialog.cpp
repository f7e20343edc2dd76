/*
 * Moves item pointers between two vectors, waiting and receiving, and writes the chosen material
 * and gauge into the items on the receiving side. The vectors hold the state and the list boxes
 * mirror them, with a row's position taken as the index in its vector. Each button handler
 * therefore changes the vectors first and refreshes the boxes after, unless Apply closes the
 * dialog.
 */
#include "exchange/PartMaterialDialog.h"

#include "controls/ListBox.h"
#include "database/Database.h"
#include "foundation/CursorList.h"
#include "foundation/Dictionary.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialPickers.h"
#include "tables/materials/MaterialTable.h"

#include <windows.h>

#include <algorithm>

namespace {

enum : int { TextItemsLeft = 1619 };

// Appends the items at the positions to the other list and takes them out of their own, highest position
// first so that the lower positions stay valid.
void MoveItems(std::vector<JobItem*>& from, std::vector<JobItem*>& to, std::vector<int> positions)
{
    // Sorting keeps the items in their list order, and dropping repeats moves an item once:
    // positions {2, 0, 2} on A, B, C become {0, 2}, which appends A and C and leaves B.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (int position : positions)
        if (position >= 0 && size_t(position) < from.size())
            to.push_back(from[size_t(position)]);
    // The range test matches the one above, so exactly the items appended are erased and none is
    // lost or listed twice.
    for (auto it = positions.rbegin(); it != positions.rend(); ++it)
        if (*it >= 0 && size_t(*it) < from.size())
            from.erase(from.begin() + *it);
}

}  // namespace

PartMaterialDialog::PartMaterialDialog(Window* parent, int material, int gauge, std::vector<JobItem*> items, int count)
    : FormDialog(parent, ResourceRef(TemplateId), 0, 1), material(material), gauge(gauge),
      receiving(std::move(items)), itemCount(count)
{
}

void PartMaterialDialog::moveToWaiting(const std::vector<int>& positions)
{
    MoveItems(receiving, waiting, positions);
}

void PartMaterialDialog::moveToReceiving(const std::vector<int>& positions)
{
    MoveItems(waiting, receiving, positions);
}

int PartMaterialDialog::applyMaterial()
{
    for (JobItem* item : receiving) {
        if (!item)
            continue;
        item->material = material;
        item->gauge = gauge;
        for (JobPart* part : item->parts)
            if (part && !part->isInsulation()) {
                part->material = material;
                part->gauge = gauge;
            }
    }
    // Served items leave the dialog here, while the waiting ones stay to be moved over for another
    // round with another material.
    receiving.clear();
    return waiting.empty() ? 1 : 0;
}

String PartMaterialDialog::statusText() const
{
    // With 3 items waiting and 2 receiving out of an import of 8, the text begins 5/8. Apply
    // lowers the first number; the second stays.
    String text;
    text.format("%i/%i %s", int(waiting.size() + receiving.size()), itemCount, TheDictionary().text(TextItemsLeft));
    return text;
}

int PartMaterialDialog::onInit(WindowMessage&)
{
    waitingList = new ListBox(this, ItemWaiting, nullptr);
    receivingList = new ListBox(this, ItemReceiving, nullptr);
    chooser = new MaterialGaugeComboBox(this, ItemMaterial, &material, &gauge, MaterialsOf(GetDatabase()),
                                        MaterialSheet, false);
    onButton(this, &PartMaterialDialog::onRight, ItemRight);
    onButton(this, &PartMaterialDialog::onLeft, ItemLeft);
    onButton(this, &PartMaterialDialog::onAllRight, ItemAllRight);
    onButton(this, &PartMaterialDialog::onAllLeft, ItemAllLeft);
    onButton(this, &PartMaterialDialog::onApply, ItemApply);
    refresh();
    return 1;
}

std::vector<int> PartMaterialDialog::selected(ListBox* list) const
{
    // A missing list box gives no positions, and the move that follows then changes nothing.
    std::vector<int> positions;
    CursorList<int> chosen;
    if (list)
        list->getSelection(chosen, true);
    for (int i = 0; i < chosen.count(); ++i)
        positions.push_back(chosen.at(i));
    return positions;
}

void PartMaterialDialog::refresh()
{
    if (!waitingList || !receivingList)
        return;
    waitingList->clear();
    // A null item still gets an empty row, so the rows after it keep the positions of their items.
    for (JobItem* item : waiting)
        waitingList->addString(item ? item->description().c_str() : "");
    receivingList->clear();
    for (JobItem* item : receiving)
        receivingList->addString(item ? item->description().c_str() : "");
    SetDlgItemTextA(handle(), ItemStatus, statusText().c_str());
}

int PartMaterialDialog::onRight(WindowMessage&)
{
    // The selection has to be read before refresh, which clears the boxes.
    moveToReceiving(selected(waitingList));
    refresh();
    return 1;
}

int PartMaterialDialog::onLeft(WindowMessage&)
{
    moveToWaiting(selected(receivingList));
    refresh();
    return 1;
}

int PartMaterialDialog::onAllRight(WindowMessage&)
{
    // Positions 0 to size - 1 send the whole list through the same move as a selection.
    std::vector<int> all(waiting.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = int(i);
    moveToReceiving(all);
    refresh();
    return 1;
}

int PartMaterialDialog::onAllLeft(WindowMessage&)
{
    std::vector<int> all(receiving.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = int(i);
    moveToWaiting(all);
    refresh();
    return 1;
}

int PartMaterialDialog::onApply(WindowMessage&)
{
    // The combo box was given the addresses of material and gauge, which applyMaterial reads, so
    // the choice is saved before it is applied.
    if (chooser)
        chooser->save();
    if (applyMaterial()) {
        close();
        return 1;
    }
    refresh();
    return 1;
}
