/*
 * Fills combo boxes with suppliers, time records and supplier items, and ties the selection to
 * record numbers held as entry data instead of list positions. Filling skips empty slots, adds the
 * entries and then loads the bound variable again, so the selection survives a refill. The
 * supplier item box works in two modes, told apart by whether it was given a supplier variable:
 * one supplier's items with plain item numbers, or the items of all suppliers with supplier and
 * item packed into one value. Building the entries and finding the one to select are free
 * functions that need no window.
 */
#include "tables/materials/SupplierPickers.h"

#include "controls/ItemStyle.h"
#include "framework/Bitmap.h"
#include "framework/ImageList.h"
#include "database/RecordTable.h"
#include "foundation/Dictionary.h"
#include "tables/materials/SupplierItem.h"
#include "tables/materials/SupplierTable.h"
#include "tables/materials/TimeTable.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>

namespace {

// Every present record's name with its number, after the none entry when asked.
template <class Table> void SupplierPickerFillNames(ComboBox& combo, const Table* table, bool withNone)
{
    // List positions and record numbers drift apart once a slot is empty: with records in slots 1
    // and 3, positions 0 and 1 carry the data 1 and 3.
    combo.clear();
    if (withNone)
        combo.addString(NoneRecordName(false).c_str(), 0);
    if (!table)
        return;
    for (int i = 1; i <= table->count(true); ++i)
        if (const auto* r = table->recordOrNull(i))
            combo.addString(r->name.c_str(), i);
}

}  // namespace

SupplierComboBox::SupplierComboBox(Window* parent, int itemId, int* supplier, SupplierTable* suppliers,
                                   bool none)
    : ComboBox(parent, itemId, supplier), table(suppliers), withNone(none)
{
    // This has to come before fill, which ends by loading the variable; its value is a record
    // number, not a position.
    setByData(true);
    fill();
}

void SupplierComboBox::fill()
{
    SupplierPickerFillNames(*this, table, withNone);
    load();
}

String* SupplierComboBox::labelOf(intptr_t data)
{
    Supplier* supplier = table ? table->recordOrNull(int(data)) : nullptr;
    return supplier ? &supplier->name : nullptr;
}

namespace {

// Owner-drawn supplier item and time record lists show whether an entry counts per item or per measure.
void GiveCostBasisImages(StyledComboBox& box, bool ownerDrawn)
{
    // The fill methods come here on each refill, so a box that already has its images keeps them.
    if (!ownerDrawn || box.images())
        return;
    auto* list = new ImageList(IntPoint(16, 16), ILC_COLOR24 | ILC_MASK, 0, 2);
    // The order matters: the itemStyle methods use image 0 for an entry counted per item and image
    // 1 for one counted per measure.
    for (int bitmap : {2073, 2074})
        list->addBitmap(new Bitmap(ResourceRef(bitmap)), nullptr, true, Colour(192, 192, 192));
    box.setImageList(list, true, false);
}

bool IsOwnerDrawn(const Window& box)
{
    // The style is read from the live control, so a box without a window handle counts as not
    // owner-drawn.
    return box.handle() && (GetWindowLongA(box.handle(), GWL_STYLE) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE));
}

}  // namespace

TimeRecordComboBox::TimeRecordComboBox(Window* parent, int itemId, int* record, TimeTable* times, bool none)
    : StyledComboBox(parent, itemId, record), table(times), withNone(none)
{
    setByData(true);
    fill();
}

void TimeRecordComboBox::fill()
{
    GiveCostBasisImages(*this, IsOwnerDrawn(*this));
    SupplierPickerFillNames(*this, table, withNone);
    load();
}

String* TimeRecordComboBox::labelOf(intptr_t data)
{
    TimeRecord* record = table ? table->recordOrNull(int(data)) : nullptr;
    return record ? &record->name : nullptr;
}

int TimeRecordComboBox::itemStyle(ItemStyle& style, intptr_t data)
{
    // A box without images, or an entry without a record such as the none entry, is left to the
    // base class.
    const TimeRecord* record = table && images() ? table->recordOrNull(int(data)) : nullptr;
    if (!record)
        return StyledComboBox::itemStyle(style, data);
    style.image = record->perMeasure ? 1 : 0;
    return 1;
}

// ---- supplier items

std::vector<SupplierItemEntry> SupplierItemEntries(const SupplierTable* table, int supplier, bool ownerDrawn,
                                                   bool withNone)
{
    std::vector<SupplierItemEntry> entries;
    if (withNone)
        entries.push_back({NoneRecordName(false), 0});
    if (!table)
        return entries;
    // Sorts the slot numbers, not the items, so an entry still carries its true item number after
    // sorting. Items with equal codes stay in slot order.
    auto itemsOf = [](const Supplier& s, bool sorted) {
        std::vector<int> items;
        for (int i = 1; i <= s.itemSlots(); ++i)
            if (s.itemOrNull(i))
                items.push_back(i);
        if (sorted)
            std::stable_sort(items.begin(), items.end(), [&s](int a, int b) {
                return s.itemOrNull(a)->code.compareNatural(s.itemOrNull(b)->code.c_str(), true) < 0;
            });
        return items;
    };
    // With a single supplier the data is the bare item number. A supplier that does not exist
    // leaves just the none entry, if that was asked for.
    if (supplier > 0) {
        if (const Supplier* s = table->recordOrNull(supplier))
            for (int i : itemsOf(*s, false))
                entries.push_back({s->itemOrNull(i)->code, i});
        return entries;
    }
    for (int si = 1; si <= table->count(true); ++si) {
        const Supplier* s = table->recordOrNull(si);
        if (!s)
            continue;
        // The supplier number sits above the item number: supplier 2 with item 5 gives 2 * 65536 +
        // 5 = 131077. Item numbers must stay below 65536, or they would run into the next
        // supplier's range.
        const intptr_t high = intptr_t(si) * SupplierItemScale;
        if (ownerDrawn)
            entries.push_back({s->name, high});
        for (int i : itemsOf(*s, ownerDrawn)) {
            String text;
            if (ownerDrawn)
                text = s->itemOrNull(i)->code;
            else
                text.format("%s: %s", s->name.c_str(), s->itemOrNull(i)->code.c_str());
            entries.push_back({text, high + i});
        }
    }
    return entries;
}

int SupplierItemEntryFor(const std::vector<SupplierItemEntry>& entries, int supplier, int item)
{
    // If supplier 2 has lost its item 9, 131081 is not found and its own entry 131072 is taken. A
    // list without supplier entries has no such fallback and gives -1. Supplier 0 with item 0
    // finds the none entry by the direct comparison.
    const intptr_t wanted = intptr_t(supplier) * SupplierItemScale + item;
    const intptr_t own = intptr_t(supplier) * SupplierItemScale;
    int fallback = -1;
    for (size_t e = 0; e < entries.size(); ++e) {
        if (entries[e].data == wanted)
            return int(e);
        if (entries[e].data == own && supplier > 0 && fallback < 0)
            fallback = int(e);
    }
    return fallback;
}

SupplierItemComboBox::SupplierItemComboBox(Window* parent, int itemId, int* item, int oneSupplier,
                                           SupplierTable* suppliers, bool none)
    : StyledComboBox(parent, itemId, item), table(suppliers), supplier(oneSupplier), withNone(none)
{
    setByData(true);
    fill();
}

SupplierItemComboBox::SupplierItemComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId,
                                           int* supplierIndex, int* itemIndex, SupplierTable* suppliers, bool none)
    : StyledComboBox(parent, rule, style, controlId, &scratch), table(suppliers), drawnStyle(style & CBS_OWNERDRAWFIXED),
      supplierVariable(supplierIndex), itemVariable(itemIndex), withNone(none)
{
    // The supplier variable is already set by the initialisers here, which fill needs because
    // allSuppliers decides by it what is listed and how it is loaded.
    setByData(true);
    fill();
}

SupplierItemComboBox::~SupplierItemComboBox() = default;

bool SupplierItemComboBox::ownerDrawn() const
{
    // The two-supplier-variable constructor remembers the style it was asked for, so the layout
    // does not depend on a window handle. In the other mode the control's own style decides.
    return drawnStyle || IsOwnerDrawn(*this);
}

void SupplierItemComboBox::fill()
{
    clear();
    GiveCostBasisImages(*this, ownerDrawn());
    for (const SupplierItemEntry& entry : SupplierItemEntries(table, allSuppliers() ? 0 : supplier, ownerDrawn(),
                                                              withNone))
        addString(entry.text.c_str(), entry.data);
    load();
}

void SupplierItemComboBox::setSupplier(int shown)
{
    supplier = shown;
    fill();
}

int SupplierItemComboBox::load()
{
    if (!allSuppliers())
        return StyledComboBox::load();
    std::vector<SupplierItemEntry> entries;
    // The search compares data alone, so the texts stay empty. Entries are gathered in list order,
    // which makes the index found usable as the selection.
    for (int e = 0; e < count(); ++e)
        entries.push_back({String(), itemData(e)});
    const int at = SupplierItemEntryFor(entries, *supplierVariable, *itemVariable);
    setCurSel(at);
    return 1;
}

int SupplierItemComboBox::save()
{
    if (!allSuppliers())
        return StyledComboBox::save();
    // No selection stores 0 in both variables. Otherwise the data is split again: 131077 gives
    // supplier 2 and item 5, and a supplier's own entry 131072 gives supplier 2 and item 0.
    const int at = getCurSel();
    const intptr_t data = at >= 0 ? itemData(at) : 0;
    *supplierVariable = int(data / SupplierItemScale);
    *itemVariable = int(data % SupplierItemScale);
    return 1;
}

String* SupplierItemComboBox::labelOf(intptr_t data)
{
    // Only the one-supplier list renames its items.
    if (allSuppliers() || !table)
        return nullptr;
    // The answer points at the code inside the stored item, not at a copy, so a change made
    // through it changes the item.
    const Supplier* s = table->recordOrNull(supplier);
    SupplierItem* item = s ? s->itemOrNull(int(data)) : nullptr;
    return item ? &item->code : nullptr;
}

int SupplierItemComboBox::itemStyle(ItemStyle& style, intptr_t data)
{
    // Packed data starts at 65536 with supplier 1, so a smaller value is the none entry and names
    // no item.
    if (!allSuppliers() || data < SupplierItemScale || !table)
        return StyledComboBox::itemStyle(style, data);
    const SupplierItem* item = table->supplierItem(int(data / SupplierItemScale), int(data % SupplierItemScale), true);
    // Item numbers start at 1, so a supplier's own entry, with item part 0, ends here and stays
    // unindented above its items.
    if (!item)
        return StyledComboBox::itemStyle(style, data);
    style.indent = 2;
    if (images())
        style.image = item->perMeasure ? 1 : 0;
    return 1;
}
