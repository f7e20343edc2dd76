/*
 * Finds a supplier's price for a job item. Both axis measures are taken from the job item, its
 * material picks a layer, and that layer's table is searched for the cell, which may then be
 * reduced by the layer's discount. The tables, discounts and material names are parallel lists
 * sharing one index, so code that adds or removes a layer has to change all three. Storing runs
 * through one routine for both directions, which makes the order of its calls the file format.
 */
#include "tables/materials/SupplierItem.h"

#include "database/Database.h"
#include "database/ValueTable.h"
#include "tables/materials/CostedItem.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialTable.h"

#include <algorithm>

namespace {

// Older lists marked an item they could not supply with a price above this.
constexpr double OlderNotAvailableAbove = 2000000.0;

// The supplier's measure kinds, by code.
MeasureQuantity SupplierQuantityOfKind(int kind)
{
    // Items are stored with these codes as their column and row kinds, so a renumbered case would
    // make existing lists read another measure. Unknown codes give MeasureNone instead of failing.
    switch (kind) {
    case 1: return MeasureParameter1;
    case 2: return MeasureParameter2;
    case 3: return MeasureParameter3;
    case 4: return MeasureArea;
    case 5: return MeasureWeight;
    case 6: return MeasureThickness;
    case 20: return MeasureGaugeNumber;
    case 7: return MeasureConnection1First;
    case 8: return MeasureConnection1Second;
    case 9: return MeasureConnection2First;
    case 10: return MeasureConnection2Second;
    case 11: return MeasureConnection3First;
    case 12: return MeasureConnection3Second;
    case 13: return MeasureLarger;
    case 14: return MeasureSmaller;
    case 15: return MeasureSum;
    case 19: return MeasurePerimeter;
    case 16: return MeasureDiagonal;
    case 17: return MeasureItemLength;
    case 18: return MeasureSecondLength;
    default: return MeasureNone;
    }
}

} // namespace

SupplierItem::SupplierItem()
{
    // Layer 0 must exist from the start, because io uses the first table, discount and name
    // without checking for them.
    addLayer("", 0.0, -1);
}

SupplierItem::~SupplierItem()
{
    tables.deleteAllObjects();
}

int SupplierItem::io(Archive& archive)
{
    archive.ioString(code);
    archive.ioInt(columnKind);
    archive.ioInt(rowKind);
    // The archive handles plain integers, so the unit codes pass through this array. When writing,
    // the same values are simply put back.
    uint32_t units[2] = {columnUnit.value(), rowUnit.value()};
    archive.ioInt(units[0]);
    archive.ioInt(units[1]);
    columnUnit = UnitCode(units[0]);
    rowUnit = UnitCode(units[1]);
    archive.ioDouble(discounts[0]);
    archive.ioInt(perMeasure);
    archive.ioString(notes);
    archive.ioString(reference);
    archive.ioInt(columnMatch);
    archive.ioInt(rowMatch);
    archive.ioString(materialNames[0]);
    archive.endFixedPart();
    archive.ioObject(tables.at(0));

    // The count includes the first layer, stored above; a count past the bytes left ends at the first
    // layer that is not there, which marks the file damaged.
    int32_t n = layerCount();
    archive.ioInt(n);
    if (archive.isReading()) {
        // An item that is read into may already hold several layers. They are dropped from the
        // back, which leaves layer 0 with the data just read. A stored count of 3 then adds layers
        // 1 and 2.
        while (layerCount() > 1)
            removeLayer(layerCount() - 1);
        for (int i = 1; i < n && !archive.failed(); ++i) {
            int layer = addLayer("", 0.0, -1);
            archive.ioObject(tables.at(layer));
            archive.ioDouble(discounts[size_t(layer)]);
            archive.ioString(materialNames[size_t(layer)]);
        }
        ValueTable& first = *tables.at(0);
        for (int c = 0; c < first.columnCount(); ++c)
            for (int r = 0; r < first.rowCount(); ++r)
                if (first.cell(c, r) > OlderNotAvailableAbove)
                    first.cell(c, r) = NotAvailablePrice;
    } else {
        for (int i = 1; i < n; ++i) {
            archive.ioObject(tables.at(i));
            archive.ioDouble(discounts[size_t(i)]);
            archive.ioString(materialNames[size_t(i)]);
        }
    }
    return archive.endBlock();
}

void SupplierItem::assign(const SupplierItem& other)
{
    if (&other == this)
        return;
    code = other.code;
    notes = other.notes;
    reference = other.reference;
    columnKind = other.columnKind;
    rowKind = other.rowKind;
    columnMatch = other.columnMatch;
    rowMatch = other.rowMatch;
    columnUnit = other.columnUnit;
    rowUnit = other.rowUnit;
    perMeasure = other.perMeasure;
    discounts = other.discounts;
    materialNames = other.materialNames;
    // The discounts and names were copied whole, so the old tables have to go before copies of the
    // other item's are appended, or the three lists would differ in length.
    tables.deleteAllObjects();
    for (const ValueTable* t : other.tables)
        tables.insertAt(new ValueTable(*t), -1);
}

SupplierItem* SupplierItem::clone() const
{
    SupplierItem* copy = new SupplierItem;
    copy->assign(*this);
    return copy;
}

int SupplierItem::addLayer(const char* material, double discount, int copyLayer)
{
    const ValueTable* source = copyLayer >= 0 ? tables.at(copyLayer) : nullptr;
    tables.insertAt(source ? new ValueTable(*source) : new ValueTable, -1);
    discounts.push_back(discount);
    materialNames.emplace_back(material ? material : "");
    return tables.count() - 1;
}

bool SupplierItem::removeLayer(int layer)
{
    if (!tables.at(layer))
        return false;
    // All three lists are cut at the same index and later layers move down: with layer 1 of 0 to 2
    // removed, the former layer 2 becomes layer 1.
    tables.removeAt(layer, true);
    discounts.erase(discounts.begin() + layer);
    materialNames.erase(materialNames.begin() + layer);
    return true;
}

double SupplierItem::applyDiscount(double value, int layer) const
{
    // A layer index out of range means no discount. With 15 percent, a value of 200 becomes 200 -
    // 200 * 15 * 0.01 = 170.
    double discount = layer >= 0 && size_t(layer) < discounts.size() ? discounts[size_t(layer)] : 0.0;
    return value - value * discount * 0.01;
}

UnitCode SupplierItem::unitForKind(int kind)
{
    return NaturalUnit(SupplierQuantityOfKind(kind));
}

double SupplierItem::measure(int kind, const CostedItem& item, UnitCode axisUnit)
{
    return MeasureInUnit(SupplierQuantityOfKind(kind), item, axisUnit);
}

int SupplierItem::layerForMaterial(int material) const
{
    if (material < 0)
        return 0;
    const MaterialTable* materials = MaterialsOf(GetDatabase());
    const Material* found = materials ? materials->materialSlot(material) : nullptr;
    if (!found)
        return -1;
    // The first fit in layer order wins, and an empty name fits any material. A nameless layer 0
    // therefore hides a layer 1 made for the very material sought; named layers have to come
    // before it.
    for (size_t i = 0; i < materialNames.size(); ++i)
        if (materialNames[i].isEmpty() || materialNames[i].equalsNoCase(found->name.c_str()))
            return int(i);
    return -1;
}

double SupplierItem::price(double x, double y, int material, bool discount) const
{
    int layer = layerForMaterial(material);
    if (layer < 0 || !tables.at(layer))
        return 0.0;
    // An axis without a kind drops the caller's value, so the table is searched by the other axis
    // alone. With neither axis left there is nothing to search by.
    if (columnKind == 0)
        x = NoMeasure;
    if (rowKind == 0)
        y = NoMeasure;
    if (x == NoMeasure && y == NoMeasure)
        return 0.0;
    int column = 0;
    int row = 0;
    const ValueTable& table = *tables.at(layer);
    if (!table.locate(column, row, x, y, columnMatch, rowMatch))
        return 0.0;
    double cell = table.cell(column, row);
    if (cell == NoMeasure)
        cell = 0.0;
    // The marker must come back before the discount: 10 percent off would turn -1000001 into
    // -900000.9, which callers comparing with NotAvailablePrice would take for a price.
    if (cell == NotAvailablePrice)
        return cell;
    return discount ? applyDiscount(cell, layer) : cell;
}

double SupplierItem::priceFor(const CostedItem& item, bool discount) const
{
    return price(measure(columnKind, item, columnUnit), measure(rowKind, item, rowUnit), item.costedMaterial(),
                 discount);
}
