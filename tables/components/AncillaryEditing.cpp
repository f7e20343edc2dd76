/*
 * Turns ancillary records and record numbers into the texts and numbers that cells, pickers and
 * the list show, and an edited supplier price back into record fields. That price travels as one
 * double, packed by SupplierPriceValue and unpacked by StoreSupplierPrice, so both must use the
 * same scale. The list functions share one mapping from column to rate index, which keeps heading,
 * cell and sort order on the same value.
 */
#include "tables/components/AncillaryEditing.h"

#include "database/RecordTable.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "tables/components/Ancillary.h"
#include "tables/components/AncillaryTable.h"
#include "tables/materials/SupplierTable.h"

#include <cmath>

namespace {
constexpr int SupplierPriceScale = 65536;
constexpr double DiffersMark = -100000.0;
constexpr int DiffersText = 2463;
}  // namespace

double SupplierPriceCode(int supplier, int item)
{
    // Supplier 2, item 3 gives -131075. Item numbers must stay below the scale, or they carry into
    // the supplier part: item 65536 of supplier 1 would read back as supplier 2, item 0.
    return -(double(supplier) * SupplierPriceScale + item);
}

double SupplierPriceValue(const Ancillary& record)
{
    if (record.supplierIndex != 0)
        return SupplierPriceCode(record.supplierIndex, record.supplierItemIndex);
    return record.values[RatePiecePrice];
}

void StoreSupplierPrice(Ancillary& record, double value)
{
    if (value >= 0) {
        record.values[RatePiecePrice] = value;
        record.supplierIndex = 0;
        record.supplierItemIndex = 0;
        return;
    }
    // Undoes the packing: -131075 becomes 131075, which divides into supplier 2 with remainder 3.
    const long long code = std::llround(-value);
    record.values[RatePiecePrice] = 0;
    record.supplierIndex = int32_t(code / SupplierPriceScale);
    record.supplierItemIndex = int32_t(code % SupplierPriceScale);
}

String SupplierPriceText(const Ancillary& record, const SupplierTable& suppliers)
{
    String text;
    if (suppliers.supplierItem(record.supplierIndex, record.supplierItemIndex, true))
        text = suppliers.describe(record.supplierIndex, record.supplierItemIndex);
    else
        text.format("%1.2f", record.values[RatePiecePrice]);
    return text;
}

String AncillaryCellText(const AncillaryTable& table, double number, int kind)
{
    const int index = int(number);
    if (const Ancillary* found = table.recordOrNull(index))
        return found->isKind(kind, true) ? found->description() : NoneRecordName(true);
    // Reached only when the lookup found no record. The mark is exact in a double, so plain
    // equality is enough.
    if (number == DiffersMark)
        return String(DictionaryText(DiffersText));
    return NoneRecordName(index != 0);
}

int AncillaryPageKind(const AncillaryTable& table)
{
    const int kind = table.firstKind();
    return kind != 0 ? kind : 1;
}

namespace {
struct AncillaryMeasureInfo {
    int caption;
    uint32_t unit;
};
constexpr AncillaryMeasureInfo AncillaryMeasureInfos[] = {
    {11, 0x40000}, {1233, 0x10100}, {1250, 0x20100}, {1252, 0x20100}};
}  // namespace

int AncillaryMeasureCaption(int measure)
{
    // The mask keeps the index inside the four entries, so measure 5 reads entry 1.
    return AncillaryMeasureInfos[measure & 3].caption;
}

uint32_t AncillaryMeasureUnit(int measure)
{
    return AncillaryMeasureInfos[measure & 3].unit;
}

String AncillaryRateLabel(int measure, bool perLength)
{
    String unit;
    CurrentUnits().formatRange(&unit, UnitCode(AncillaryMeasureUnit(measure)), UnitCode(perLength ? 0x100u : 0x50000u));
    String label;
    label.format("%s %s", DictionaryText(AncillaryMeasureCaption(measure)), unit.c_str());
    return label;
}

namespace {
// The value index of a list column's rate, -1 for the name column.
int AncillaryColumnRate(int column)
{
    if (column < 1 || column >= AncillaryListColumns)
        return -1;
    // Columns 1 and 2 belong to measure 0, columns 3 and 4 to measure 1: column 3 gives rate 1,
    // column 4 gives rate 5.
    const int measure = (column - 1) / 2;
    return (column - 1) % 2 == 0 ? measure : 4 + measure;
}

bool AncillaryColumnApplies(int kind, int column)
{
    const int rate = AncillaryColumnRate(column);
    if (rate < 0)
        return column == 0;
    // The kind mask holds the per-piece rates in bits 0 to 3 and the per-length rates from bit 8
    // on, so rate 5 tests 0x200.
    const unsigned bit = rate < 4 ? (1u << rate) : (0x100u << (rate - 4));
    return (AncillaryTable::maskOfKind(kind) & bit) != 0;
}
}  // namespace

String AncillaryListHeading(int kind, int column)
{
    if (column == 0)
        return String(DictionaryText(173));
    if (!AncillaryColumnApplies(kind, column))
        return String();
    const int rate = AncillaryColumnRate(column);
    return AncillaryRateLabel(rate % 4, rate >= 4);
}

String AncillaryListCell(const Ancillary& record, int column, const SupplierTable* suppliers)
{
    if (column == 0)
        return record.description();
    if (!AncillaryColumnApplies(record.kind, column))
        return String();
    const int rate = AncillaryColumnRate(column);
    // The item is looked up here first, so a link without an item falls through to the plain
    // number in the unit's decimals, not to the two fixed decimals of SupplierPriceText.
    if (rate == 0 && record.supplierPriced && record.supplierIndex != 0 && suppliers &&
        suppliers->supplierItem(record.supplierIndex, record.supplierItemIndex, true))
        return SupplierPriceText(record, *suppliers);
    int decimals = 2;
    CurrentUnits().decimals(&decimals, nullptr);
    String text;
    text.format("%1.*f", decimals, record.values[rate]);
    return text;
}

int CompareAncillaryRows(const Ancillary& a, const Ancillary& b, int column)
{
    const int rate = AncillaryColumnRate(column);
    if (rate < 0)
        return a.name.compareNatural(b.name.c_str(), true);
    // A record linked by StoreSupplierPrice holds 0 here and sorts as 0 in the piece price column.
    return a.values[rate] < b.values[rate] ? -1 : a.values[rate] > b.values[rate] ? 1 : 0;
}
