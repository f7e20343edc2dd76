#pragma once
// The pickers of suppliers and time records, bound by data to the 1-based record number (0: none). Typing
// into an editable one renames the chosen record.

#include "controls/StyledComboBox.h"

#include <vector>

class SupplierTable;
class ImageList;
class TimeTable;

class SupplierComboBox : public ComboBox {
public:
    // table: not owned. withNone puts message 38 (number 0) first.
    SupplierComboBox(Window* parent, int itemId, int* supplier, SupplierTable* table, bool withNone);

    // The present suppliers by name in slot order; the variable is shown again.
    void fill();
    String* labelOf(intptr_t data) override;

private:
    SupplierTable* table;   // not owned
    bool withNone;
};

class TimeRecordComboBox : public StyledComboBox {
public:
    TimeRecordComboBox(Window* parent, int itemId, int* record, TimeTable* table, bool withNone);

    // Owner-drawn, the list gets the per-item and per-measure images first.
    void fill();
    String* labelOf(intptr_t data) override;
    // Owner-drawn: a record's image says whether it counts per item or per measure.
    int itemStyle(ItemStyle& style, intptr_t data) override;

private:
    TimeTable* table;   // not owned
    bool withNone;
};

// The entries of a supplier item list, without a window. One supplier: its present items' codes with the
// 1-based item number. All suppliers: data s * 65536 + i; drawn by the list itself (ownerDrawn) a
// supplier's entry (item 0) precedes its items sorted by code in natural order, else only the items in
// stored order as "supplier: code". withNone puts message 38 (data 0) first.
struct SupplierItemEntry {
    String text;
    intptr_t data;
};
constexpr intptr_t SupplierItemScale = 65536;
std::vector<SupplierItemEntry> SupplierItemEntries(const SupplierTable* table, int supplier, bool ownerDrawn,
                                                   bool withNone);
// The entry to select for supplier s, item i in an all-suppliers list: that item, else the supplier's own
// entry, else -1.
int SupplierItemEntryFor(const std::vector<SupplierItemEntry>& entries, int supplier, int item);

class SupplierItemComboBox : public StyledComboBox {
public:
    // One supplier's items, bound to the 1-based item number; the item text is its code, so typing
    // renames the item.
    SupplierItemComboBox(Window* parent, int itemId, int* item, int supplier, SupplierTable* table, bool withNone);
    // Every supplier's items, bound to two numbers; CBS_OWNERDRAWFIXED in the style draws the two levels.
    SupplierItemComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* supplier, int* item,
                         SupplierTable* table, bool withNone);
    ~SupplierItemComboBox() override;

    void fill();
    // One supplier: another supplier's items (the list is filled again).
    void setSupplier(int supplier);
    int load() override;
    int save() override;
    String* labelOf(intptr_t data) override;
    int itemStyle(ItemStyle& style, intptr_t data) override;
    bool allSuppliers() const { return supplierVariable != nullptr; }

private:
    bool ownerDrawn() const;

    SupplierTable* table;          // not owned
    bool drawnStyle = false;       // the child form's CBS_OWNERDRAWFIXED
    int supplier = 0;              // one-supplier mode
    int* supplierVariable = nullptr;
    int* itemVariable = nullptr;
    int scratch = 0;               // what the base class binds in all-suppliers mode
    bool withNone;
};
