#pragma once
// One priced item of a supplier's list: a two-way price table per material layer, looked up by two
// measures of a job item and less the layer's discount.

#include "database/UnitCode.h"
#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <cstdint>
#include <vector>

class CostedItem;
class ValueTable;

// A measure that is not used or cannot be taken; ValueTable reads it as any key.
constexpr double NoMeasure = -1000000.0;
// A cell whose item this supplier does not sell.
constexpr double NotAvailablePrice = -1000001.0;

class SupplierItem : public Persistent {
public:
    static constexpr int32_t TypeId = 16039901;
    // Match modes of an axis.
    enum : int { MatchEqual = 0, MatchAtOrBelow = 1 };

    // One layer with an empty material name, no discount and an empty table.
    SupplierItem();
    ~SupplierItem() override;
    SupplierItem(const SupplierItem&) = delete;
    SupplierItem& operator=(const SupplierItem&) = delete;

    int32_t typeId() const override { return TypeId; }
    // Reading turns cells above 2000000 of the first layer into NotAvailablePrice, as older lists
    // marked such items.
    int io(Archive& archive) override;
    void assign(const SupplierItem& other);
    SupplierItem* clone() const;

    int layerCount() const { return tables.count(); }
    ValueTable& table(int layer) const { return *tables.at(layer); }
    // Answers the new layer's 0-based index; with copyLayer an existing layer, its table is copied.
    int addLayer(const char* material, double discount, int copyLayer);
    bool removeLayer(int layer);
    ValueTable& lastTable() const { return *tables.at(tables.count() - 1); }
    double applyDiscount(double value, int layer) const;

    static UnitCode unitForKind(int kind);
    // The measure of the kind of the job item, in the axis unit when both units are set.
    static double measure(int kind, const CostedItem& item, UnitCode axisUnit);
    // The layer for the material: -1 when its slot is empty or no layer fits; a negative index gives 0.
    int layerForMaterial(int material) const;
    // The cell for the two values in the material's layer, less the discount when asked. 0 when nothing
    // is found; NotAvailablePrice comes back as it is.
    double price(double x, double y, int material, bool discount) const;
    double priceFor(const CostedItem& item, bool discount) const;

    String code;
    String notes;
    String reference;           // sought first when the same item is wanted of another supplier
    int32_t columnKind = 0;
    int32_t rowKind = 0;
    int32_t columnMatch = MatchAtOrBelow;
    int32_t rowMatch = MatchAtOrBelow;
    UnitCode columnUnit = UnitCodeUnset;
    UnitCode rowUnit = UnitCodeUnset;
    int32_t perMeasure = 0;     // 1: priced per unit of the job item's costing measure
    std::vector<double> discounts;        // percentages, per layer
    std::vector<String> materialNames;    // per layer; empty: any material

private:
    DynPtrArray<ValueTable> tables{true, 32};   // owned, one per layer
};
