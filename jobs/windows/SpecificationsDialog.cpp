/*
 * Shows a combo box for each specification slot and carries the chosen values back on OK. Both
 * constructors fill the same working slots, one gathered from job items and the other read from
 * the caller's integers, so onInit binds the boxes to them alike. validate brings the boxes' state
 * into the slots and then writes them to the items or through the pointers.
 */
#include "jobs/windows/SpecificationsDialog.h"

#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "jobs/JobItem.h"
#include "tables/further/SpecPicker.h"

namespace {
enum : int { TextCaption = 3420, TextTakenOut = 3441, TextTakenOutNote = 3443, TextInfoTitle = 3420 };
// The specification table's category filter.
constexpr int FilterCategory = 1000;
constexpr int FilterMaterial = 3000;
}

const int SpecificationsDialog::BoxIds[SpecificationSlots::Count] = {5323, 5324, 5325, 5326, 5630};

SpecificationsDialog::SpecificationsDialog(Window* parent, const std::vector<JobItem*>& items)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), perItems(true), items(items)
{
    // Counted before gathering, so that the message can show the items taken out against those
    // given, such as 1/4.
    given = int(this->items.size());
    removed = working.gather(this->items);
}

SpecificationsDialog::SpecificationsDialog(Window* parent, int32_t* values[SpecificationSlots::Count])
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), perItems(false)
{
    for (int slot = 0; slot < SpecificationSlots::Count; ++slot) {
        targets[slot] = values[slot];
        // A null pointer marks a slot the caller does not offer: it starts at -1, its box is
        // disabled and validate writes nothing for it.
        working.values[slot] = values[slot] ? *values[slot] : -1;
        working.present[slot] = values[slot] != nullptr;
    }
}

int SpecificationsDialog::onInit(WindowMessage&)
{
    SetWindowTextA(handle(), DictionaryText(TextCaption));
    for (int slot = 0; slot < SpecificationSlots::Count; ++slot) {
        auto* box = new SpecComboBox(this, BoxIds[slot], &working.values[slot], nullptr, -1, true);
        box->addFilter(FilterCategory, SpecificationSlots::CategoryBits[slot]);
        // Over items, the first item of the slot also filters by its material.
        if (perItems)
            for (const JobItem* item : items)
                if (SpecificationSlots::slotOf(*item) == slot && item->material >= 0) {
                    box->addFilter(FilterMaterial, item->material);
                    break;
                }
        box->refill(true);
        // Set after the refill, so that a slot without a common value shows no row.
        if (working.values[slot] < 0)
            box->setCurSel(-1);
        EnableWindow(box->handle(), working.present[slot] ? TRUE : FALSE);
        boxes[slot] = box;
    }
    if (removed > 0) {
        String text;
        text.format("%s (%i/%i)\n\n%s.", DictionaryText(TextTakenOut), removed, given, DictionaryText(TextTakenOutNote));
        FoundationMessage(text.c_str(), DictionaryText(TextInfoTitle), HookOk | HookIconInformation);
    }
    return 1;
}

int SpecificationsDialog::validate()
{
    const int refused = FormDialog::validate();
    if (refused)
        return refused;
    // A box left showing nothing keeps -1: its items keep what they had.
    for (int slot = 0; slot < SpecificationSlots::Count; ++slot)
        if (boxes[slot] && boxes[slot]->getCurSel() < 0)
            working.values[slot] = -1;
    if (perItems) {
        working.apply(items);
    } else {
        // Here -1 is written too: a box showing nothing sets the caller's integer to -1.
        for (int slot = 0; slot < SpecificationSlots::Count; ++slot)
            if (targets[slot])
                *targets[slot] = working.values[slot];
    }
    return 0;
}
