#include "reports/fields/DuctSectionField.h"

#include "database/Units.h"
#include "jobs/JobItem.h"

#include <algorithm>

UnitCode DuctSectionField::unitCode(int) const
{
    return UnitCode(id == 160 ? uint32_t(UnitCodeUnset) : uint32_t(BaseLength));
}

int DuctSectionField::instanceCount(int) const
{
    const auto* item = static_cast<const JobItem*>(contextObject());
    return item ? item->supportCount() : 0;
}

double DuctSectionField::numericValue(int id, int index, UnitCode unit, int) const
{
    if (id == -1)
        id = this->id;
    const auto* item = static_cast<const JobItem*>(contextObject());
    if (!item || index < 0 || index >= item->supportCount())
        return 0;
    double value = 0;
    switch (id) {
    // From the section's start to the next one's, the last reaching the run's end.
    case 155: {
        const double end = index + 1 < item->supportCount() ? item->supportPosition(index + 1) : item->supportLength(false);
        value = std::max(0.0, end - item->supportPosition(index));
        break;
    }
    case 156: case 157: case 158: case 159: value = item->supportValue(index, id - 156); break;
    case 160: return item->supportKindOf(index);
    default: return 0;
    }
    if (unit.isSet() && unit.word != BaseLength)
        value = CurrentUnits().convert(value, UnitCode(BaseLength), unit);
    return value;
}

void DuctSectionField::valueText(String& out, int id, int index, UnitCode unit, int mode) const
{
    out = "";
    if (id == -1)
        id = this->id;
    const auto* item = static_cast<const JobItem*>(contextObject());
    if (!item || index < 0 || index >= item->supportCount())
        return;
    if (!unit.isSet())
        unit = unitCode(index);
    format(out, numericValue(id, index, unit, mode), unit);
}
