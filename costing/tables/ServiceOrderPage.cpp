/*
 * Moves service kinds between an offered list and an ordered chosen list, on a working copy that
 * reaches the bound order only in validate(). Each move handler takes the current list indexes,
 * lets the working copy change itself, and passes the resulting indexes to fill(). That rebuilds
 * both lists from the copy and then sets the button states, so the controls hold no state of their
 * own worth keeping. onInit() has to create the lists before the first fill().
 */
#include "costing/tables/ServiceOrderPage.h"

#include "controls/EditBox.h"
#include "controls/ListBox.h"
#include "database/ReportDialogs.h"
#include "foundation/Dictionary.h"

#include <windows.h>

namespace {

const char* KindText(int32_t kind)
{
    // A kind whose message number is 0 has no dictionary text and shows as an empty label.
    const int message = ServiceOrderEditing::kindMessage(kind);
    return message ? DictionaryText(message) : "";
}

} // namespace

ServiceOrderPage::ServiceOrderPage(PropertySheet* sheet, ServiceOrder& order)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(CaptionText)), target(order), edit(order)
{
}

ServiceOrderPage::~ServiceOrderPage()
{
    // SetButtonImage() results are kept in onInit() and destroyed here; a null one is skipped.
    for (HICON icon : icons)
        if (icon)
            DestroyIcon(icon);
}

int ServiceOrderPage::onInit(WindowMessage&)
{
    textBox = new EditBox(this, ItemText, &edit.text);
    offeredList = new ListBox(this, ItemOffered, nullptr);
    chosenList = new ListBox(this, ItemChosen, nullptr);
    for (auto [id, image] : {std::pair{int(ItemAdd), int(ImageAdd)}, std::pair{int(ItemRemove), int(ImageRemove)},
                             std::pair{int(ItemUp), int(ImageUp)}, std::pair{int(ItemDown), int(ImageDown)}})
        icons.push_back(SetButtonImage(handle(), id, image));
    onButton(this, &ServiceOrderPage::onAdd, ItemAdd);
    onButton(this, &ServiceOrderPage::onRemove, ItemRemove);
    onButton(this, &ServiceOrderPage::onUp, ItemUp);
    onButton(this, &ServiceOrderPage::onDown, ItemDown);
    onCommand(this, &ServiceOrderPage::onSelection, ItemOffered, LBN_SELCHANGE);
    onCommand(this, &ServiceOrderPage::onSelection, ItemChosen, LBN_SELCHANGE);
    textBox->load();
    fill(edit.offered.empty() ? -1 : 0, edit.chosen.empty() ? -1 : 0);
    return 1;
}

void ServiceOrderPage::fill(int offeredIndex, int chosenIndex)
{
    // Selection notices that arrive during the rebuild would judge half-filled lists;
    // updateButtons() returns at once while this is set and runs once at the end.
    filling = true;
    offeredList->clear();
    for (int32_t kind : edit.offered)
        offeredList->addItem(KindText(kind), kind);
    chosenList->clear();
    for (int32_t kind : edit.chosen)
        chosenList->addItem(KindText(kind), kind);
    if (offeredIndex >= 0 && offeredIndex < offeredList->count())
        offeredList->select(offeredIndex, false);
    if (chosenIndex >= 0 && chosenIndex < chosenList->count())
        chosenList->select(chosenIndex, false);
    filling = false;
    updateButtons();
}

void ServiceOrderPage::updateButtons()
{
    if (filling)
        return;
    HWND h = handle();
    const int chosen = chosenList->currentIndex();
    // With three chosen rows last is 2: row 0 can only go down, row 2 only up, row 1 both ways.
    const int last = chosenList->count() - 1;
    EnableWindow(GetDlgItem(h, ItemAdd), offeredList->currentIndex() >= 0);
    EnableWindow(GetDlgItem(h, ItemRemove), chosen >= 0);
    EnableWindow(GetDlgItem(h, ItemUp), chosen > 0);
    EnableWindow(GetDlgItem(h, ItemDown), chosen >= 0 && chosen < last);
}

int ServiceOrderPage::onSelection(WindowMessage&)
{
    updateButtons();
    return 1;
}

int ServiceOrderPage::onAdd(WindowMessage&)
{
    const int offered = offeredList->currentIndex();
    const int at = edit.add(offered, chosenList->currentIndex());
    // A negative place means nothing was added, so the lists stay as they are. Otherwise the
    // offered selection keeps its position: taking row 2 of three leaves two rows, and min(2, 1)
    // selects the new last one.
    if (at >= 0)
        fill(edit.offered.empty() ? -1 : std::min(offered, int(edit.offered.size()) - 1), at);
    return 1;
}

int ServiceOrderPage::onRemove(WindowMessage&)
{
    const int next = edit.remove(chosenList->currentIndex());
    // An empty offered list gives -1 here, which selects nothing.
    fill(int(edit.offered.size()) - 1, next);
    return 1;
}

int ServiceOrderPage::onUp(WindowMessage&)
{
    fill(offeredList->currentIndex(), edit.moveUp(chosenList->currentIndex()));
    return 1;
}

int ServiceOrderPage::onDown(WindowMessage&)
{
    fill(offeredList->currentIndex(), edit.moveDown(chosenList->currentIndex()));
    return 1;
}

int ServiceOrderPage::validate()
{
    const int refused = CaptionedDialog::validate();
    if (refused)
        return refused;
    edit.applyTo(target);
    return 0;
}
