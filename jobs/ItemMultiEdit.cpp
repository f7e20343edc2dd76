/*
 * Edits several job items at once through one working item. Construction builds a table of fields
 * and gathers into the working item the value the items agree on, or a marker where they differ;
 * it also disables fields and clears permissions that the selection rules out. The caller then
 * changes the working item, and apply writes the enabled fields back to each item, leaving out
 * those still marked as mixed. The job items are reached through the caller's pointers, so they
 * must still exist when apply runs.
 */
#include "jobs/ItemMultiEdit.h"

#include "database/Database.h"
#include "database/TakeoffSettings.h"
#include "foundation/Dictionary.h"
#include "items/model/Item.h"
#include "jobs/ItemPageRules.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "jobs/ValueHistory.h"
#include "tables/components/ConnectorReference.h"

#include <algorithm>

namespace {

constexpr int TextItemsCount = 8380;

// The value kinds the item object takes the three sizes by.
enum : int { SizeKindFirstOffset = 0, SizeKindSecondOffset = 1, SizeKindSecondLength = 2 };

const ConnectorReference* FirstConnector(const JobItem& item)
{
    return item.connectors.isEmpty() ? nullptr : item.connectors.at(0);
}

// Fields 26 and 27 are the width and depth of the first connector, which alone stands for the
// item. A missing connector or item object counts as size 0.
double SizeValue(JobItem& item, int fieldId)
{
    if (fieldId == 146)
        return item.item ? item.item->secondLength() : 0;
    const ConnectorReference* end = FirstConnector(item);
    if (!end)
        return 0;
    return fieldId == 26 ? end->endWidth : end->endDepth;
}

// Whether the two items hold the same value of a gathered field; fields the second pass does not compare
// (gathered in the first pass, or without a job-item property) count as equal.
bool SameValue(const JobItem& a, const JobItem& b, int fieldId)
{
    switch (fieldId) {
    case 29: return a.quantity == b.quantity;
    // Fields made of several members are compared as one: the same material with another gauge is
    // already a mixed value.
    case 5: return a.material == b.material && a.gauge == b.gauge;
    case 17: return a.orderNumber.equals(b.orderNumber);
    case 174: return a.pallet.equals(b.pallet);
    case 8: return a.notes.equals(b.notes);
    case 229: return a.costIndex == b.costIndex;
    case 9:
        return a.insulation.side == b.insulation.side && a.insulation.materialIndex == b.insulation.materialIndex &&
               a.insulation.gaugeIndex == b.insulation.gaugeIndex;
    case 330: return a.insulation.facingIndex == b.insulation.facingIndex;
    case 433: return a.materialExtraRecord == b.materialExtraRecord;
    case 40: return a.itemType == b.itemType;
    case 480: return a.excludedFromCutting == b.excludedFromCutting;
    case 238: return a.supplierIndex == b.supplierIndex && a.supplierItemIndex == b.supplierItemIndex;
    case 282: return a.fabricationTimeIndex == b.fabricationTimeIndex;
    case 283: return a.erectionTimeIndex == b.erectionTimeIndex;
    case 236: return a.workScope == b.workScope;
    case 446: return a.printedState == b.printedState;
    case 5019: return a.rateHistory->value == b.rateHistory->value;
    default: return true;
    }
}

// The cases here, in SameValue and in MarkMixed must stay in step. A field left out here would
// never reach the working item, and one left out of SameValue would pass as common to the items.
void CopyValue(JobItem& to, const JobItem& from, int fieldId)
{
    switch (fieldId) {
    case 29: to.quantity = from.quantity; break;
    case 5: to.material = from.material; to.gauge = from.gauge; break;
    case 17: to.orderNumber = from.orderNumber; break;
    case 174: to.pallet = from.pallet; break;
    case 8: to.notes = from.notes; break;
    case 229: to.costIndex = from.costIndex; break;
    case 9:
        to.insulation.side = from.insulation.side;
        to.insulation.materialIndex = from.insulation.materialIndex;
        to.insulation.gaugeIndex = from.insulation.gaugeIndex;
        break;
    case 330: to.insulation.facingIndex = from.insulation.facingIndex; break;
    case 433: to.materialExtraRecord = from.materialExtraRecord; break;
    case 40: to.itemType = from.itemType; break;
    case 480: to.excludedFromCutting = from.excludedFromCutting; break;
    case 238: to.supplierIndex = from.supplierIndex; to.supplierItemIndex = from.supplierItemIndex; break;
    case 282: to.fabricationTimeIndex = from.fabricationTimeIndex; break;
    case 283: to.erectionTimeIndex = from.erectionTimeIndex; break;
    case 236: to.workScope = from.workScope; break;
    case 446: to.printedState = from.printedState; break;
    case 5019: to.rateHistory->value = from.rateHistory->value; break;
    default: break;
    }
}

// The markers are values applyTo declines to write, so an untouched mixed field changes no item.
// Texts have no such spare value: they become empty, and applyTo consults the common flag to tell
// that from a text the user cleared.
void MarkMixed(JobItem& working, int fieldId)
{
    switch (fieldId) {
    case 29: working.quantity = MixedQuantity; break;
    case 5: working.material = MixedMaterial; working.gauge = MixedMaterial; break;
    case 17: working.orderNumber = ""; break;
    case 174: working.pallet = ""; break;
    case 8: working.notes = ""; break;
    case 229: working.costIndex = -1; break;
    // The side alone is marked because applyTo tests only the side before writing all three
    // insulation members.
    case 9: working.insulation.side = -1; break;
    case 330: working.insulation.facingIndex = -1; break;
    case 433: working.materialExtraRecord = -1; break;
    case 40: working.itemType = MixedItemType; break;
    case 480: working.excludedFromCutting = -1; break;
    case 238: working.supplierIndex = -1; working.supplierItemIndex = -1; break;
    case 282: working.fabricationTimeIndex = -1; break;
    case 283: working.erectionTimeIndex = -1; break;
    case 236: working.workScope = -1; break;
    case 446: working.printedState = -1; break;
    case 5019: working.rateHistory->value = -1; break;
    default: break;
    }
}

int NestedSum(const JobItem& item)
{
    int n = 0;
    for (const JobPart* part : item.parts)
        if (part)
            n += part->placed;
    return n;
}

// The dialog order of the several-items write-back.
const int ApplyOrder[] = {5, 446, 17, 174, 229, 26, 27, 146, 40, 5019, 5026, 480, 433, 330, 9, 8, 29, 236, 238, 283, 282, 386};

}

const std::vector<MultiEditDefault>& BuiltInMultiEditTable()
{
    static const std::vector<MultiEditDefault> table = {
        {29, true},   {5, true},    {17, false},  {386, true},  {174, false}, {229, true},  {9, true},  {330, true},
        {433, false}, {8, true},    {40, true},   {480, false}, {238, true},  {282, true},  {283, true}, {236, true},
        {146, false}, {26, false},  {27, false},  {446, false}, {5019, false}, {5026, false}};
    return table;
}

std::vector<int> DefaultMultiEditFields()
{
    std::vector<int> ids;
    for (const MultiEditDefault& entry : BuiltInMultiEditTable())
        if (entry.on)
            ids.push_back(entry.fieldId);
    return ids;
}

std::vector<int> StoredMultiEditFields(const std::vector<int>& chosen)
{
    // An empty list stands for the defaults, which is how the constructor reads it back. The
    // comparison includes the order, so the default fields in another order are stored in full.
    return chosen == DefaultMultiEditFields() ? std::vector<int>() : chosen;
}

// Only clears bits, so a permission the caller did not pass cannot appear. A single placed piece
// is enough to lose EditUnnestedOnly.
uint32_t NarrowOneItemPermissions(const JobItem& item, uint32_t permissions)
{
    if (!item.materialIsFree(0))
        permissions &= ~EditMaterial;
    if (!item.materialIsFree(1))
        permissions &= ~EditInsulation;
    if (NestedSum(item) > 0)
        permissions &= ~EditUnnestedOnly;
    return permissions;
}

ItemMultiEdit::ItemMultiEdit(const std::vector<JobItem*>& items, uint32_t permissions,
                             const std::vector<int>& databaseList)
    : items(items), workingItem(std::make_unique<JobItem>()), editPermissions(permissions)
{
    // Null entries go before anything else, since the later loops dereference each item without a
    // test. The member is named through this because the parameter hides it.
    this->items.erase(std::remove(this->items.begin(), this->items.end(), nullptr), this->items.end());
    // Entries start enabled and common; gathering only ever switches these flags off.
    for (int id : databaseList.empty() ? DefaultMultiEditFields() : databaseList)
        table.push_back(MultiEditField{id, 1, 1});
    gather();
}

ItemMultiEdit::~ItemMultiEdit() = default;

MultiEditField* ItemMultiEdit::field(int fieldId)
{
    for (MultiEditField& entry : table)
        if (entry.fieldId == fieldId)
            return &entry;
    return nullptr;
}

std::vector<int> ItemMultiEdit::fieldIds() const
{
    std::vector<int> ids;
    for (const MultiEditField& entry : table)
        ids.push_back(entry.fieldId);
    return ids;
}

bool ItemMultiEdit::usable(int fieldId) const
{
    // A field absent from the table is as unusable as a disabled one.
    for (const MultiEditField& entry : table)
        if (entry.fieldId == fieldId)
            return entry.enabled != 0;
    return false;
}

void ItemMultiEdit::disable(int fieldId)
{
    // Fields outside the table are ignored, so gather can disable any field without knowing which
    // ones were chosen.
    if (MultiEditField* entry = field(fieldId))
        entry->enabled = 0;
}

// Works in steps: one pass over the items collects flags, sizes, angles and allowed types, the
// rules below turn the flags into disabled fields and cleared permissions, and gatherValues
// handles the remaining fields.
void ItemMultiEdit::gather()
{
    JobItem& w = *workingItem;
    w.material = MixedMaterial;
    w.gauge = MixedMaterial;
    w.costIndex = -1;
    w.angles[0] = 0;
    w.angles[1] = 360;
    double sizes[3] = {0, 0, 0}; // fields 26, 27, 146
    // Starts with the full set of candidates; each item then removes the types it does not allow,
    // so what remains is allowed by all of them.
    itemTypes = {1, 2, 3, 5, 6, 7, 8, 9, 10};
    // With no items the table and permissions stay as passed in and parameterValues is not filled.
    if (items.empty())
        return;

    bool allHaveItem = true, allHaveMode = true, anyHasMode = false, materialFixed = false;
    bool insulationFixed = false, sameQuantity = true, anyTakesMaterial = false, anyHasParts = false;
    bool anyNonRoundEnd = false, anglesSeen = false;
    const int sizeIds[3] = {26, 27, 146};
    JobItem& first = *items.front();
    for (JobItem* item : items) {
        if (!item->item)
            allHaveItem = false;
        if (item->mode)
            anyHasMode = true;
        else
            allHaveMode = false;
        if (!item->materialIsFree(0))
            materialFixed = true;
        if (!item->materialIsFree(1))
            insulationFixed = true;
        if (item->quantity != first.quantity)
            sameQuantity = false;
        if (JobItemTakesMaterial(*item))
            anyTakesMaterial = true;
        if (!item->parts.isEmpty())
            anyHasParts = true;
        if (const ConnectorReference* end = FirstConnector(*item); end && end->sectionType != 2)
            anyNonRoundEnd = true;
        // Stops at the first item without an item object. The sizes gathered up to then do not
        // matter, because all three size fields are disabled below in that case.
        if (allHaveItem) {
            for (int k = 0; k < 3; ++k) {
                const double value = SizeValue(*item, sizeIds[k]);
                // The first item sets the value the others are compared with. Widths of 300, 300
                // and 400 turn field 26 to MixedSize at the third item, and later items then leave
                // it alone.
                if (item == &first)
                    sizes[k] = value;
                else if (value != sizes[k] && sizes[k] != MixedSize) {
                    sizes[k] = MixedSize;
                    if (MultiEditField* entry = field(sizeIds[k]))
                        entry->common = 0;
                }
            }
        }
        for (const JobPart* part : item->parts) {
            if (!part || (w.angles[0] == MixedAngle && w.angles[1] == MixedAngle))
                break;
            // The first part met replaces the starting 0 and 360, and every later one is compared
            // with it, across items as well. Parts with (0, 90) and (0, 180) keep the first angle
            // at 0 and mark only the second as mixed.
            const double values[2] = {part->fixedAngle, part->rotationStep};
            for (int k = 0; k < 2; ++k) {
                if (!anglesSeen)
                    w.angles[k] = values[k];
                else if (values[k] != w.angles[k])
                    w.angles[k] = MixedAngle;
            }
            // Set after both angles are taken, or the second would be compared with its starting
            // value instead of being adopted.
            anglesSeen = true;
        }
        std::erase_if(itemTypes, [item](int type) { return !item->allowsItemType(type); });
    }
    w.quantity = first.quantity;

    // One item with a fixed material, or without a mode, blocks the material for the whole
    // selection.
    if (!allHaveMode || materialFixed) {
        disable(5);
        editPermissions &= ~EditMaterial;
    }
    // Parts on a single item are enough to keep the rotation editable; the items without parts
    // have nothing to write.
    if (!anyHasParts || materialFixed) {
        disable(386);
        editPermissions &= ~EditRotation;
    }
    if (!allHaveMode) {
        disable(17);
        editPermissions &= ~EditOrderNumber;
    }
    if (anyHasMode)
        editPermissions &= ~EditCatalogueOnly;
    if (!allHaveItem)
        for (int id : sizeIds)
            disable(id);
    // Needs at least one first connector whose section type is not 2. The marker also keeps
    // applyTo from writing the size.
    if (!anyNonRoundEnd) {
        disable(27);
        sizes[1] = NoSecondOffset;
    }
    if (materialFixed) {
        disable(40);
        disable(480);
        editPermissions &= ~EditUnnestedOnly;
        // Insulation is closed only when both flags are set, and these may come from different
        // items. Fixed insulation with free material leaves fields 9 and 330 enabled.
        if (insulationFixed) {
            disable(9);
            disable(330);
            editPermissions &= ~EditInsulation;
        }
    }
    // The permission goes but field 29 stays enabled, so a quantity put in place of the marker
    // would still be applied.
    if (!sameQuantity) {
        if (MultiEditField* entry = field(29))
            entry->common = 0;
        editPermissions &= ~EditQuantity;
        w.quantity = MixedQuantity;
    }
    // The order 26, 27, 146 is the one applyTo indexes by.
    w.parameterValues.assign(sizes, sizes + 3);
    gatherValues();
    if (anyTakesMaterial)
        w.categoryBits = JobCategoryMask;
    // A single item is titled with its file name, several with their number and the dictionary
    // text.
    if (items.size() == 1)
        w.itemName = first.fileName;
    else
        w.itemName.format("%i %s", int(items.size()), DictionaryText(TextItemsCount));
}

void ItemMultiEdit::gatherValues()
{
    JobItem& w = *workingItem;
    const JobItem& first = *items.front();
    for (MultiEditField& entry : table) {
        const int id = entry.fieldId;
        if (id == 29 || id == 386 || id == 26 || id == 27 || id == 146)
            continue; // gathered with the first pass
        // Starts from the first item's value and compares each item with it, which is enough to
        // prove that all agree. Pallets "A", "A" and "B" clear the common flag at the third item
        // and leave the working text empty.
        CopyValue(w, first, id);
        for (const JobItem* item : items)
            if (!SameValue(first, *item, id)) {
                entry.common = 0;
                MarkMixed(w, id);
                break;
            }
    }
}

void ItemMultiEdit::apply(Window* window)
{
    for (JobItem* item : items)
        applyTo(*item, window);
}

void ItemMultiEdit::applyTo(JobItem& item, Window* window)
{
    const JobItem& w = *workingItem;
    bool sizeChanged = false, insulationChanged = false;
    // Walks the fixed order and not the table, so the sequence of writes does not depend on how
    // the fields were chosen. A field missing from ApplyOrder is never written, even when it is
    // enabled.
    for (int id : ApplyOrder) {
        const MultiEditField* entry = nullptr;
        for (const MultiEditField& e : table)
            if (e.fieldId == id)
                entry = &e;
        if (!entry || !entry->enabled)
            continue;
        // Decides what an empty text means. If the items agreed on "A" and the user cleared it,
        // the empty text is written; if they differed, empty still means mixed and each item keeps
        // its own.
        const bool agreed = entry->common != 0;
        switch (id) {
        case 5:
            // Here -1 is a value that can be written, unlike in most index fields below; only
            // lower values are skipped.
            if (w.material >= -1) {
                // Negative gauges are folded to -1 before the comparison, so that a marker is
                // never passed on as a gauge.
                const int32_t gauge = w.gauge < 0 ? -1 : w.gauge;
                // Only a real difference goes on, so an item that already has this material is not
                // marked as chosen by hand.
                if (w.material != item.material || gauge != item.gauge) {
                    item.changeMaterial(w.material, gauge);
                    item.setMaterialChosenByHand(1);
                }
            }
            break;
        case 446:
            if (agreed || w.printedState >= 0)
                item.printedState = w.printedState;
            break;
        case 17:
            if (agreed || !w.orderNumber.isEmpty())
                item.orderNumber = w.orderNumber;
            break;
        case 174:
            if (agreed || !w.pallet.isEmpty())
                item.pallet = w.pallet;
            break;
        case 8:
            if (agreed || !w.notes.isEmpty())
                item.notes = w.notes;
            break;
        case 229:
            if (w.costIndex >= 0)
                item.costIndex = w.costIndex;
            break;
        case 26:
        case 27:
        case 146: {
            const double value = w.parameterValues[id == 26 ? 0 : id == 27 ? 1 : 2];
            const int kind = id == 26 ? SizeKindFirstOffset : id == 27 ? SizeKindSecondOffset : SizeKindSecondLength;
            // Only a size the item object accepts sets the flag; a refused one causes no
            // recalculation.
            if (value != MixedSize && value != NoSecondOffset && item.item &&
                item.item->setValueByKind(kind, value, 0, 0))
                sizeChanged = true;
            break;
        }
        case 40:
            if (w.itemType != MixedItemType)
                item.itemType = w.itemType;
            break;
        case 5019:
            // An unchanged rate is skipped, and a new one goes through setValue, not through the
            // plain assignment CopyValue makes on the working item.
            if (w.rateHistory->value != -1 && w.rateHistory->value != item.rateHistory->value)
                item.rateHistory->setValue(w.rateHistory->value);
            break;
        case 480:
            if (w.excludedFromCutting >= 0)
                item.setExcludedFromCutting(w.excludedFromCutting);
            break;
        case 433:
            if (w.materialExtraRecord != -1)
                item.materialExtraRecord = w.materialExtraRecord;
            break;
        case 330:
            if (w.insulation.facingIndex != -1) {
                item.insulation.facingIndex = w.insulation.facingIndex;
                insulationChanged = true;
            }
            break;
        case 9:
            // This one test guards all three members, since MarkMixed leaves the first item's
            // material and gauge in place.
            if (w.insulation.side != -1) {
                item.insulation.side = w.insulation.side;
                item.insulation.materialIndex = w.insulation.materialIndex;
                item.insulation.gaugeIndex = w.insulation.gaugeIndex;
                insulationChanged = true;
            }
            break;
        case 29:
            // changeQuantity takes the difference: a new quantity of 10 on an item with 4 passes
            // 6, and going back to 4 passes -6.
            if (w.quantity != MixedQuantity && w.quantity != item.quantity)
                item.changeQuantity(w.quantity - item.quantity, window);
            break;
        case 236:
            if (w.workScope >= 0)
                item.workScope = w.workScope;
            break;
        case 238:
            if (w.supplierIndex >= 0) {
                item.supplierIndex = w.supplierIndex;
                item.supplierItemIndex = w.supplierItemIndex;
            }
            break;
        case 283:
            if (w.erectionTimeIndex >= 0)
                item.erectionTimeIndex = w.erectionTimeIndex;
            break;
        case 282:
            if (w.fabricationTimeIndex >= 0)
                item.fabricationTimeIndex = w.fabricationTimeIndex;
            break;
        case 386:
            for (JobPart* part : item.parts) {
                if (!part)
                    continue;
                // The angles are tested separately, so one can be set on every part while the
                // other stays as each part had it.
                if (w.angles[0] != MixedAngle)
                    part->fixedAngle = w.angles[0];
                if (w.angles[1] != MixedAngle)
                    part->rotationStep = w.angles[1];
            }
            break;
        default: break; // 5026 has no job-item property to write
        }
    }
    // Rebuilding waits until all fields are written, so changing both 330 and 9 builds the
    // insulation parts once, with both new values.
    if (insulationChanged)
        item.buildInsulationParts(GetDatabase().takeoff().insulationBuildOption);
    // Several changed sizes also cost one recalculation. An item whose mode is 0 keeps its new
    // sizes without being recalculated here.
    if (sizeChanged && item.item && item.mode != 0)
        item.recalculate(1, 0, 0);
}
