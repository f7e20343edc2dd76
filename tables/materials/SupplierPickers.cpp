#include "tables/materials/SupplierPickers.h"

#include "database/RecordTable.h"
#include "tables/materials/SupplierTable.h"
#include "tables/materials/TimeTable.h"

namespace {

// Every present record's name with its number, after the none entry when asked.
template <class Table> void SupplierPickerFillNames(ComboBox& combo, const Table* table, bool withNone)
{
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

TimeRecordComboBox::TimeRecordComboBox(Window* parent, int itemId, int* record, TimeTable* times, bool none)
    : StyledComboBox(parent, itemId, record), table(times), withNone(none)
{
    setByData(true);
    fill();
}

void TimeRecordComboBox::fill()
{
    SupplierPickerFillNames(*this, table, withNone);
    load();
}

String* TimeRecordComboBox::labelOf(intptr_t data)
{
    TimeRecord* record = table ? table->recordOrNull(int(data)) : nullptr;
    return record ? &record->name : nullptr;
}
