/*
 * Builds the controls through which ancillary records are picked and edited. The dialog fills a
 * two-column grid with the name and one row per rate that the kind's mask allows, its cells bound
 * to the record's own fields. The record number cell opens a combo box and takes the choice back
 * when that editor is released. The supplier price cell works on a single number and converts
 * between it and the record on load and save.
 */
#include "tables/components/AncillaryEditor.h"

#include "controls/Multibox.h"
#include "database/Database.h"
#include "database/RecordTable.h"
#include "database/Units.h"
#include "framework/LayoutRule.h"
#include "foundation/Dictionary.h"
#include "tables/components/Ancillary.h"
#include "tables/components/AncillaryEditing.h"
#include "tables/components/AncillaryTable.h"
#include "tables/materials/GaugeDialog.h"
#include "tables/materials/SupplierTable.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace {

enum : int { TextAncillaryNone = 38, TextAncillaryName = 173, TextAncillaryLabel = 1409, TextAncillaryValue = 135 };
constexpr double AncillaryMaxRate = 2147483647.0;
constexpr int AncillaryPickerListHeight = 100;

const AncillaryTable& AncillaryTableOrCurrent(const AncillaryTable* given)
{
    if (given)
        return *given;
    if (const AncillaryTable* current = AncillariesOf(GetDatabase()))
        return *current;
    // Static, so the returned reference stays valid after the call; with no table at all, lookups
    // find no record.
    static const AncillaryTable empty;
    return empty;
}

}  // namespace

// ---- picker

AncillaryComboBox::AncillaryComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* record,
                                     int recordKind, const AncillaryTable* records, bool none)
    : ComboBox(parent, rule, style, controlId, record), kind(recordKind), table(records), withNone(none)
{
    // The entries are in name order, so the bound value is matched with an entry's data, the
    // record number, and not with its position. They must exist before load() can select one.
    setByData(true);
    fill();
    load();
}

void AncillaryComboBox::fill()
{
    // Clearing first lets fill() run again without doubling the entries. A null table is resolved
    // anew on each call, so it follows the current database.
    clear();
    if (withNone)
        addString(TheDictionary().text(TextAncillaryNone), 0);
    const AncillaryTable& source = AncillaryTableOrCurrent(table);
    std::vector<int> numbers;
    for (int i = 1; i <= source.count(true); ++i)
        if (const Ancillary* r = source.recordOrNull(i); r && r->kind == kind)
            numbers.push_back(i);
    // Every number collected above has a record, so the lookups here need no null check. Equal
    // names stay in number order because the sort is stable.
    std::stable_sort(numbers.begin(), numbers.end(), [&source](int a, int b) {
        return source.recordOrNull(a)->name.compareNatural(source.recordOrNull(b)->name.c_str(), true) < 0;
    });
    for (int i : numbers)
        addString(source.recordOrNull(i)->description().c_str(), i);
}

// ---- cells

AncillaryCell::AncillaryCell(Multibox* grid, int* record, int recordKind, const AncillaryTable* records, bool none,
                             int tabOrder)
    : EditorCell(grid, tabOrder, CellCombo, ValueInt, 5, false), kind(recordKind), table(records), withNone(none)
{
    bindInt(record);
}

AncillaryCell::AncillaryCell(Multibox* grid, double* record, int recordKind, const AncillaryTable* records, bool none,
                             int tabOrder)
    : EditorCell(grid, tabOrder, CellCombo, ValueDouble, 5, false), kind(recordKind), table(records), withNone(none)
{
    bindDouble(record);
}

void AncillaryCell::text(String& out)
{
    const double number = controlKind() == ValueDouble ? doubleValue : double(intValue);
    out = AncillaryCellText(AncillaryTableOrCurrent(table), number, kind);
}

Control* AncillaryCell::createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn*)
{
    // A double-bound cell keeps the number as an int while the list edits it.
    const bool asDouble = controlKind() == ValueDouble;
    picked = asDouble ? int(doubleValue) : intValue;
    IntRect list = r;
    // Windows takes the creation height of a drop-down combo box as closed field plus list, so the
    // cell's rectangle is extended by the list height; otherwise the list would have no room to
    // open.
    list.bottom = r.bottom + AncillaryPickerListHeight;
    auto* combo = new AncillaryComboBox(pane, LayoutRule::constructWithRect(list),
                                        WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, CellEditorId,
                                        asDouble ? &picked : &intValue, kind, table, withNone);
    return hooked(combo);
}

int AncillaryCell::save()
{
    if (editor)
        editor->save();
    if (controlKind() == ValueDouble)
        doubleValue = picked;
    return ValueLink::save();
}

void AncillaryCell::releaseEditor(Control* released)
{
    // The choice has to be read before the base class takes over the control. The editor of an
    // int-bound cell writes to intValue itself; that of a double-bound cell writes to picked,
    // which is copied on here.
    if (released) {
        released->save();
        if (controlKind() == ValueDouble)
            doubleValue = picked;
    }
    EditorCell::releaseEditor(released);
}

// Only the address of shown goes to the base class, since shown is initialised after the base
// constructor has run; load() gives it its real content.
SupplierPriceCell::SupplierPriceCell(Multibox* grid, Ancillary& priced, const SupplierTable& suppliers, int tabOrder)
    : NumberChoiceCell(grid, &shown, 0, AncillaryMaxRate, 0, 2, tabOrder), record(priced)
{
    // Per supplier in slot order, its items priced per piece by code.
    for (int s = 1; s <= suppliers.count(true); ++s) {
        const Supplier* supplier = suppliers.recordOrNull(s);
        if (!supplier)
            continue;
        std::vector<int> items;
        for (int i = 1; i <= supplier->itemSlots(); ++i)
            if (const SupplierItem* item = supplier->itemOrNull(i); item && !item->perMeasure)
                items.push_back(i);
        std::stable_sort(items.begin(), items.end(), [supplier](int a, int b) {
            return supplier->itemOrNull(a)->code.compareNatural(supplier->itemOrNull(b)->code.c_str(), true) < 0;
        });
        for (int i : items) {
            String text;
            text.format("%s: %s", supplier->name.c_str(), supplier->itemOrNull(i)->code.c_str());
            // Both numbers start at 1, so a code is never above -65537 and cannot collide with a
            // plain price, which is 0 or more.
            addChoice(text.c_str(), SupplierPriceCode(s, i));
        }
    }
}

int SupplierPriceCell::load()
{
    shown = SupplierPriceValue(record);
    return NumberChoiceCell::load();
}

int SupplierPriceCell::save()
{
    // The base class has to save first, as that brings the edited number into shown; only then can
    // it be split into a price or a link.
    const int answer = NumberChoiceCell::save();
    StoreSupplierPrice(record, shown);
    return answer;
}

// ---- the record's dialog

AncillaryEditor::AncillaryEditor(Window* owner, Ancillary& edited, bool onlyRead)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 1), record(edited), readOnly(onlyRead)
{
}

int AncillaryEditor::onInit(WindowMessage&)
{
    Dictionary& dictionary = TheDictionary();
    String caption;
    caption.format("%s: %s", AncillaryTable::kindName(record.kind), record.description().c_str());
    SetWindowTextA(handle(), caption.c_str());
    // The template is shared with the gauge dialog; an ancillary has no sheet sizes.
    ArrangeGridDialog(handle(), false);
    table = new Multibox(this, ItemGrid, nullptr);
    table->columns.insertAt(new MultiboxColumn(50, -1, dictionary.text(TextAncillaryLabel)), -1);
    table->columns.insertAt(new MultiboxColumn(50, -1, dictionary.text(TextAncillaryValue)), -1);

    const unsigned mask = AncillaryTable::maskOfKind(record.kind);
    int shownDecimals = 2;
    CurrentUnits().decimals(&shownDecimals, nullptr);
    const SupplierTable* suppliers = SuppliersOf(GetDatabase());
    int row = 0;
    // Appends one row, label in column 0 and editing cell in column 1. row advances last, so
    // callers can use it as the number of the row about to be added.
    auto addRow = [&](const char* label, MultiboxCell* cell) {
        table->insertRows(row, 1);
        table->setCell(0, row, new LabelCell(table, label, -1));
        table->setCell(1, row, cell);
        ++row;
    };
    addRow(dictionary.text(TextAncillaryName), new TextCell(table, &record.name, 0));
    for (int k = 0; k < 4; ++k) {
        if (mask & (1u << k)) {
            MultiboxCell* cell = nullptr;
            // The row is noted before addRow advances it. A price edited in a plain number cell
            // leaves piecePriceRow at -1.
            if (k == 0 && record.supplierPriced && suppliers) {
                piecePriceRow = row;
                cell = new SupplierPriceCell(table, record, *suppliers, row);
            } else {
                cell = new NumberCell(table, &record.values[k], 0, AncillaryMaxRate, 0, shownDecimals, row);
            }
            addRow(AncillaryRateLabel(k, false).c_str(), cell);
        }
        // Per-length bits sit eight above the per-piece ones: k = 2 tests 0x400 and edits
        // values[6].
        if (mask & (0x100u << k))
            addRow(AncillaryRateLabel(k, true).c_str(),
                   new NumberCell(table, &record.values[4 + k], 0, AncillaryMaxRate, 0, shownDecimals, row));
    }
    // Loading waits until the last row is in place, so that every cell gets its value.
    table->load();
    if (readOnly)
        table->setReadOnly(true);
    if (!readOnly)
        table->setCurrentCell(CellPosition{1, 0}, false);
    return 1;
}
