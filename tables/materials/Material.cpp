/*
 * Holds a material's gauges in slots that may be empty, finds gauges by content or thickness, and
 * works out weight and cost from them. Callers keep slot indices, so the searches skip empty slots
 * and copying reproduces them. Cost builds on weight for sheet material, and weight builds on
 * density, which a gauge's own weight per area can override.
 */
#include "tables/materials/Material.h"

#include "database/RecordTable.h"
#include "database/Units.h"

#include <algorithm>
#include <cmath>

namespace {

// The nearest-thickness searches start from "nothing found yet".
constexpr double NothingFound = 2147483647.0;
// A material's own exact gauge search.
constexpr double ExactGaugeTolerance = 0.0001;

} // namespace

int Material::io(Archive& archive)
{
    // Applies to reading alone: writing takes the newer layout even if the file type is 1.
    bool older = archive.isReading() && archive.fileType() == 1;
    archive.ioString(name);
    archive.ioString(description);
    archive.ioString(legacyLabel);
    archive.ioDouble(baseDensity);
    if (older) {
        ReadCountedList(archive, gauges);
    } else {
        archive.endFixedPart();
        IoSlotList(archive, gauges);
    }
    archive.ioInt(kind);
    archive.ioString(origin);
    return archive.endBlock();
}

const Gauge* Material::gaugeOrEmpty(int index, bool noEmpty) const
{
    // One fixed gauge for every absent one: lookups run on nesting's worker threads, so nothing handed
    // out is ever written.
    static const Gauge empty;
    if (const Gauge* gauge = gaugeSlot(index))
        return gauge;
    return noEmpty ? nullptr : &empty;
}

int Material::findGauge(const Gauge& wanted, bool full) const
{
    for (int i = 0; i < gauges.count(); ++i)
        if (gauges.at(i) && gauges.at(i)->matches(wanted, full))
            return i;
    return -1;
}

int Material::addGauge(Gauge* gauge)
{
    // Reuses an empty slot before growing the list, searching from the end: with gauges in slots 0
    // and 2 of four, the new one goes to 3 and the next to 1. Other gauges keep their indices.
    for (int i = gauges.count() - 1; i >= 0; --i) {
        if (!gauges.at(i)) {
            gauges.at(i) = gauge;
            return i;
        }
    }
    gauges.insertAt(gauge, -1);
    return gauges.count() - 1;
}

bool Material::removeGauge(int index)
{
    return DeleteSlot(gauges, index);
}

int Material::thicknesses(std::vector<double>& values, bool sorted) const
{
    size_t before = values.size();
    for (const Gauge* gauge : gauges)
        if (gauge)
            values.push_back(gauge->thickness);
    // Sorts the whole vector, including values the caller had in it before; the answer counts just
    // those added here.
    if (sorted)
        std::sort(values.begin(), values.end());
    return int(values.size() - before);
}

int Material::nearestGauge(double thickness, bool any) const
{
    int result = -1;
    double best = NothingFound;
    for (int i = 0; i < gauges.count(); ++i) {
        const Gauge* gauge = gauges.at(i);
        if (!gauge)
            continue;
        double d = std::fabs(gauge->thickness - thickness);
        // A distance set to NothingFound cannot be below the starting value, so the gauge is
        // passed over. With gauges 1.0 and 1.5, asking for 1.2 gives index 0 if any is set,
        // otherwise -1. On a tie the lower index wins.
        if (!any && d >= ExactGaugeTolerance)
            d = NothingFound;
        if (d < best) {
            best = d;
            result = i;
        }
    }
    return result;
}

int Material::firstGauge() const
{
    for (int i = 0; i < gauges.count(); ++i)
        if (gauges.at(i))
            return i;
    return -1;
}

void Material::assign(const Material& other)
{
    // Assigning to itself would delete the gauges about to be cloned.
    if (&other == this)
        return;
    copyFields(other);
    gauges.deleteAllObjects();
    // Empty slots are copied as empty, so an index means the same gauge in both materials.
    for (const Gauge* gauge : other.gauges)
        gauges.insertAt(gauge ? gauge->clone(true) : nullptr, -1);
}

Material* Material::clone(bool withGauges) const
{
    Material* copy = new Material(kind);
    if (withGauges)
        copy->assign(*this);
    else
        copy->copyFields(*this);
    return copy;
}

void Material::copyFields(const Material& other)
{
    name = other.name;
    description = other.description;
    legacyLabel = other.legacyLabel;
    baseDensity = other.baseDensity;
    kind = other.kind;
    origin = other.origin;
}

bool Material::matches(const Material& other) const
{
    return kind == other.kind && name.compareNatural(other.name.c_str(), true, true) == 0;
}

double Material::density(int gauge) const
{
    const Gauge* found = gaugeSlot(gauge);
    // The gauge's weight per area takes precedence: 8 kg/m² at 0.001 m gives 8000 kg/m³. A zero
    // thickness or a zero quotient falls back to the material's own density.
    if (found && found->weightPerArea != 0) {
        double thickness = CurrentUnits().convert(found->thickness, BaseLength, LargeLength);
        if (thickness != 0 && found->weightPerArea / thickness != 0)
            return found->weightPerArea / thickness;
    }
    return baseDensity;
}

double Material::weight(int gauge, double area) const
{
    const Gauge* found = gaugeSlot(gauge);
    if (!found)
        return 0;
    // Area times thickness is a volume in base units, converted to match the density: 1,000,000
    // mm² at 1 mm is 0.001 m³, which at 7850 kg/m³ weighs 7.85 kg.
    double volume = CurrentUnits().convert(area * found->thickness, BaseVolume, LargeVolume);
    return density(gauge) * volume;
}

double Material::cost(int gauge, double area) const
{
    const Gauge* found = gaugeSlot(gauge);
    if (!found)
        return 0;
    // Sheet material is priced by weight, other kinds by area; a weight of 7.85 at price 2 costs
    // 15.7.
    double quantity = kind != MaterialSheet ? CurrentUnits().convert(area, BaseArea, LargeArea) : weight(gauge, area);
    return quantity * found->price;
}
