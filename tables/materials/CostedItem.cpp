/*
 * Reads one quantity of a job item as a number and, on request, converts it to the unit of a table
 * axis. MeasureInUnit takes the value from ItemMeasureOf and its unit from NaturalUnit, so the two
 * switches must agree on every quantity. Thickness, gauge number and density are looked up in the
 * current database's material table by the item's material and gauge; the other quantities come
 * from the item itself. Nothing is cached, so each call sees the item as it is then.
 */
#include "tables/materials/CostedItem.h"

#include "database/Database.h"
#include "database/Units.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialTable.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t LengthUnit = 0;
constexpr uint32_t AreaUnit = 0x101;
constexpr uint32_t MassUnit = 0x10100;
// The same number secondLength() answers without an item object, so that case passes through
// ItemMeasureOf unchanged.
constexpr double NotTaken = -1000000.0;

const Gauge* ItemGauge(const CostedItem& item)
{
    const MaterialTable* materials = MaterialsOf(GetDatabase());
    return materials ? materials->gauge(item.costedMaterial(), item.costedGauge()) : nullptr;
}

double ConnectionSize(const CostedItem& item, int n, bool second)
{
    // Both start as NotTaken, so a size that the item leaves unset is still reported as not taken.
    double a = NotTaken;
    double b = NotTaken;
    if (!item.connectionSizes(n, a, b))
        return NotTaken;
    return second ? b : a;
}

// The material's density as the material table gives it for the gauge.
double Density(const CostedItem& item)
{
    const MaterialTable* materials = MaterialsOf(GetDatabase());
    const Material* material = materials ? materials->materialSlot(item.costedMaterial()) : nullptr;
    return material ? material->density(item.costedGauge()) : NotTaken;
}

} // namespace

UnitCode NaturalUnit(MeasureQuantity quantity)
{
    switch (quantity) {
    case MeasureArea: return UnitCode(AreaUnit);
    case MeasureWeight: return UnitCode(MassUnit);
    // MeasureInUnit never converts these, whatever the axis unit.
    case MeasureNone: case MeasureGaugeNumber: case MeasureSecondLength: case MeasureDensity:
        return UnitCode(UnitCodeUnset);
    default: return UnitCode(LengthUnit);
    }
}

double ItemMeasureOf(MeasureQuantity quantity, const CostedItem& item)
{
    double width = 0.0;
    double depth = 0.0;
    // Fetched for every quantity but used only from MeasureLarger to MeasureDiagonal. With 400 by
    // 300 these give larger 400, smaller 300, sum 700, perimeter 1400 and diagonal 500.
    item.largestConnectionSize(width, depth);
    switch (quantity) {
    case MeasureParameter1: return item.copiedParameter(1);
    case MeasureParameter2: return item.copiedParameter(2);
    case MeasureParameter3: return item.copiedParameter(3);
    case MeasureArea: return item.areaMeasure();
    case MeasureWeight: return item.weightMeasure();
    case MeasureThickness: {
        const Gauge* gauge = ItemGauge(item);
        // Without a gauge, thickness and gauge number are 0.0, whereas density without a material
        // is NotTaken.
        return gauge ? gauge->thickness : 0.0;
    }
    case MeasureGaugeNumber: {
        const Gauge* gauge = ItemGauge(item);
        return gauge ? double(gauge->gaugeNumber) : 0.0;
    }
    case MeasureConnection1First: return ConnectionSize(item, 1, false);
    case MeasureConnection1Second: return ConnectionSize(item, 1, true);
    case MeasureConnection2First: return ConnectionSize(item, 2, false);
    case MeasureConnection2Second: return ConnectionSize(item, 2, true);
    case MeasureConnection3First: return ConnectionSize(item, 3, false);
    case MeasureConnection3Second: return ConnectionSize(item, 3, true);
    case MeasureLarger: return std::max(width, depth);
    case MeasureSmaller: return std::min(width, depth);
    case MeasureSum: return width + depth;
    case MeasurePerimeter: return 2.0 * (width + depth);
    case MeasureDiagonal: return std::sqrt(width * width + depth * depth);
    case MeasureItemLength: return item.itemMeasure();
    case MeasureSecondLength: return item.secondLength();
    case MeasureDensity: return Density(item);
    default: return NotTaken;
    }
}

double MeasureInUnit(MeasureQuantity quantity, const CostedItem& item, UnitCode axisUnit)
{
    double value = ItemMeasureOf(quantity, item);
    UnitCode natural = NaturalUnit(quantity);
    // If either unit is unset, the value goes back as it was read.
    if (natural.isSet() && axisUnit.isSet())
        return CurrentUnits().convert(value, natural, axisUnit);
    return value;
}
