#pragma once
// The pickers of suppliers and time records, bound by data to the 1-based record number (0: none). Typing
// into an editable one renames the chosen record.

#include "controls/StyledComboBox.h"

class SupplierTable;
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

    void fill();
    String* labelOf(intptr_t data) override;

private:
    TimeTable* table;   // not owned
    bool withNone;
};
