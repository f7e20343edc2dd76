#include "tables/materials/PriceTableEditing.h"

#include "database/Units.h"
#include "database/ValueTable.h"
#include "foundation/Dictionary.h"
#include "tables/materials/SupplierItem.h"
#include "tables/materials/TimeTable.h"

namespace {

// Message numbers of the names a new record takes.
constexpr int NewRecordNameText = 136;
constexpr int CopyNamePrefixText = 1136;

int PriceAxisSize(const ValueTable& table, int axis)
{
    return axis == AxisColumns ? table.columnCount() : table.rowCount();
}

double& PriceAxisKey(ValueTable& table, int axis, int i)
{
    return axis == AxisColumns ? table.columnKey(i) : table.rowKey(i);
}

UnitCode& SupplierAxisUnit(SupplierItem& item, int axis)
{
    return axis == AxisColumns ? item.columnUnit : item.rowUnit;
}

UnitCode& TimeAxisUnit(TimeRecord& record, int axis)
{
    return axis == AxisColumns ? record.columnUnit : record.rowUnit;
}

String PriceCopyName(const String& source)
{
    String name;
    name.format("%s %s", DictionaryText(CopyNamePrefixText), source.c_str());
    return name;
}

}  // namespace

bool AxisKeysZero(const ValueTable& table, int axis)
{
    for (int i = 0; i < PriceAxisSize(table, axis); ++i)
        if ((axis == AxisColumns ? table.columnKey(i) : table.rowKey(i)) != 0.0)
            return false;
    return true;
}

void ConvertAxisKeys(ValueTable& table, int axis, UnitCode from, UnitCode to, const Units& units)
{
    for (int i = 0; i < PriceAxisSize(table, axis); ++i) {
        double& key = PriceAxisKey(table, axis, i);
        key = units.convert(key, from, to);
    }
}

bool SupplierAxisChangeAsks(const SupplierItem& item, int axis, UnitCode to)
{
    if ((axis == AxisColumns ? item.columnUnit : item.rowUnit).equals(to))
        return false;
    for (int layer = 0; layer < item.layerCount(); ++layer)
        if (!AxisKeysZero(item.table(layer), axis))
            return true;
    return false;
}

bool TimeAxisChangeAsks(const TimeRecord& record, int axis, UnitCode to)
{
    return !(axis == AxisColumns ? record.columnUnit : record.rowUnit).equals(to) &&
           !AxisKeysZero(record.values, axis);
}

void ChangeSupplierAxisUnit(SupplierItem& item, int axis, UnitCode to, bool convert, const Units& units)
{
    UnitCode& unit = SupplierAxisUnit(item, axis);
    if (convert && !unit.equals(to))
        for (int layer = 0; layer < item.layerCount(); ++layer)
            ConvertAxisKeys(item.table(layer), axis, unit, to, units);
    unit = to;
}

void ChangeTimeAxisUnit(TimeRecord& record, int axis, UnitCode to, bool convert, const Units& units)
{
    UnitCode& unit = TimeAxisUnit(record, axis);
    if (convert && !unit.equals(to))
        ConvertAxisKeys(record.values, axis, unit, to, units);
    unit = to;
}

AdjustAsk AdjustQuestion(bool multiply, double value, int layerCount)
{
    if (multiply ? value == 1.0 : value == 0.0)
        return AdjustAsk::Nothing;
    return layerCount > 1 ? AdjustAsk::WhichLayers : AdjustAsk::ShownLayer;
}

void AdjustValues(ValueTable& table, bool multiply, double value, int layer)
{
    if (multiply)
        table.scale(value, layer);
    else
        table.offset(value, layer);
}

const TimeResultUnit& TimeResultUnitEntry(int entry)
{
    static const TimeResultUnit entries[TimeResultUnitCount] = {
        {UnitCode(0x20000), UnitCode(UnitCodeUnset)}, {UnitCode(0x20100), UnitCode(UnitCodeUnset)},
        {UnitCode(0x20200), UnitCode(UnitCodeUnset)}, {UnitCode(0x20000), UnitCode(0x10100)},
        {UnitCode(0x20100), UnitCode(0x10100)},       {UnitCode(0x20200), UnitCode(0x10100)},
    };
    return entries[entry >= 0 && entry < TimeResultUnitCount ? entry : 1];
}

int TimeResultEntryOf(const TimeRecord& record)
{
    const int first = record.isRateRecord() ? 3 : 0;
    for (int entry = first; entry < first + 3; ++entry)
        if (TimeResultUnitEntry(entry).time.equals(record.resultUnit))
            return entry;
    return -1;
}

bool ResultUnitChangeAsks(const TimeRecord& record, int toEntry)
{
    const ValueTable& values = record.values;
    if (values.columnCount() == 0 || values.rowCount() == 0 || values.isZero(-1))
        return false;
    return !record.resultUnit.equals(TimeResultUnitEntry(toEntry).time);
}

double ResultUnitFactor(const TimeRecord& record, int toEntry, const Units& units)
{
    const TimeResultUnit& to = TimeResultUnitEntry(toEntry);
    if (record.isRateRecord() || to.mass.isSet())
        return units.convert(1.0, to.time, record.resultUnit);
    return units.convert(1.0, record.resultUnit, to.time);
}

void ChangeResultUnit(TimeRecord& record, int toEntry, bool convert, const Units& units)
{
    if (convert && ResultUnitChangeAsks(record, toEntry))
        record.values.scale(ResultUnitFactor(record, toEntry, units), -1);
    const TimeResultUnit& to = TimeResultUnitEntry(toEntry);
    record.resultUnit = to.time;
    record.rateMassUnit = to.mass;
}

int AddTimeLayer(TimeRecord& record, int shownLayer, bool copy)
{
    const int added = record.values.addLayer(copy ? shownLayer : -1);
    if (added >= 0)
        record.layerRates[added] = 0;
    return added;
}

int RemoveTimeLayer(TimeRecord& record, int layer)
{
    const int count = record.values.layerCount();
    if (layer < 0 || layer >= count || !record.values.removeLayer(layer))
        return -1;
    for (int i = layer; i + 1 < count; ++i) {
        record.layerRates[i] = record.layerRates[i + 1];
        record.appliesTo[i] = record.appliesTo[i + 1];
    }
    return layer < count - 1 ? layer : count - 2;
}

void NewRecordChoice::settle(bool hasSource)
{
    if (hasSource)
        return;
    clear = true;
    if (!resize) {
        resize = true;
        columns = 1;
        rows = 1;
    }
}

SupplierItem* MakeNewSupplierItem(const NewRecordChoice& choice, const SupplierItem* source)
{
    SupplierItem* item = source ? source->clone() : new SupplierItem;
    item->code = source ? PriceCopyName(source->code) : String(DictionaryText(NewRecordNameText));
    ValueTable& first = item->table(0);
    if (!source)
        first.resize(choice.resize ? choice.columns : 1, choice.resize ? choice.rows : 1, false);
    else if (choice.resize)
        first.resize(choice.columns, choice.rows, true);
    if (source && choice.clear)
        first.fill(0.0, 0);
    return item;
}

TimeRecord* MakeNewTimeRecord(const NewRecordChoice& choice, const TimeRecord* current, const SupplierItem* item,
                              UnitCode tableUnit)
{
    auto* record = new TimeRecord(tableUnit);
    const bool copyCurrent = choice.mode == NewRecordChoice::CopyCurrent && current;
    const bool copyItem = choice.mode == NewRecordChoice::CopySupplierItem && item;
    if (copyCurrent) {
        record->assign(*current);
        record->origin = String();
        record->name = PriceCopyName(current->name);
    } else if (copyItem) {
        record->values.assign(item->table(0));
        record->name = PriceCopyName(item->code);
    } else {
        record->name = DictionaryText(NewRecordNameText);
    }
    if (copyCurrent || copyItem) {
        if (choice.resize)
            record->values.resize(choice.columns, choice.rows, true);
        if (choice.clear)
            record->values.fill(0.0, -1);
    } else {
        record->values.resize(choice.resize ? choice.columns : 1, choice.resize ? choice.rows : 1, false);
    }
    return record;
}
