/*
 * Computes the values of a placed part from the layout, sheet, nest entry and job item of the
 * report row. layoutValue() gives a value in the unit that unitOfLayoutField() names for its id,
 * numericValue() converts it to the requested unit, and valueText() formats that or substitutes a
 * name or label. The two id switches must therefore agree: a value in another unit than the
 * declared one would be converted wrongly.
 */
#include "reports/fields/PartLayoutField.h"

#include "database/Database.h"
#include "database/Units.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "nesting/NestLayout.h"
#include "nesting/NestPartList.h"
#include "nesting/Sheet.h"
#include "foundation/Dictionary.h"
#include "geometry/Part.h"
#include "tables/components/StressLoadTable.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialTable.h"

JobPart* PartLayoutField::jobPart() const
{
    // The pointer from part() is reinterpreted as a NestPartEntry, so the row must have put a nest
    // entry there; any other object would be misread.
    const auto* entry = reinterpret_cast<const NestPartEntry*>(part());
    return entry && contextObject() ? entry->part : nullptr;
}

UnitCode PartLayoutField::unitOfLayoutField(int id)
{
    switch (id) {
    case 61: case 72: return UnitCode(LargeArea);
    case 73: case 74: case 94: case 108: case 183: case 430: case 431: case 432: case 441: return UnitCode(BaseLength);
    case 75: return UnitCode(0x10100);
    case 93: return UnitCode(0x20000);
    case 132: return UnitCode(0x40000);
    default: return UnitCode(UnitCodeUnset);
    }
}

UnitCode PartLayoutField::unitCode(int) const
{
    return unitOfLayoutField(id);
}

double PartLayoutField::layoutValue(int id) const
{
    JobPart* jobPart = this->jobPart();
    const auto* item = static_cast<const JobItem*>(contextObject());
    if (!jobPart || !item)
        return 0;
    NestLayout* layout = layoutOf();
    const MaterialTable* materials = MaterialsOf(GetDatabase());
    const Material* material = materials ? materials->materialSlot(jobPart->material) : nullptr;
    // Without a layout the size is a default Size and the other layout values are 0, while the ids
    // that need just the job part, item or material still get their values.
    const Size size = layout ? layout->size(false) : Size();
    const Units units = CurrentUnits();
    switch (id) {
    case 73: return size.width();
    case 74: return size.height();
    // Twice width plus height: 100 by 50 gives 300. valueText() shows the same id as the two sides
    // instead.
    case 94: return 2 * (size.width() + size.height());
    case 108: return layout ? layout->cutLength(false) : 0;
    // 61 is the layout's own area, 72 the rectangle of its width and height. Both are converted
    // from BaseArea because unitOfLayoutField() declares LargeArea.
    case 61: return layout ? units.convert(layout->area(false), UnitCode(BaseArea), UnitCode(LargeArea)) : 0;
    case 72: return units.convert(size.width() * size.height(), UnitCode(BaseArea), UnitCode(LargeArea));
    case 75: return layout && sheet() && material ? material->weight(jobPart->gauge, layout->area(false)) : 0;
    case 132: return layout && material ? material->cost(jobPart->gauge, size.width() * size.height()) : 0;
    case 81: return layout ? layoutIndex() + 1 : 0;
    case 21: return jobPart->number;
    // Indexes start at 0 and shown numbers at 1: with an offset of 10, layout index 2 is number
    // 13.
    case 63: return layout && sheet() ? sheet()->numberOffset() + layoutIndex() + 1 : 0;
    case 444: return partIndex() + 1;
    case 432: return jobPart->extents().width();
    case 431: return jobPart->extents().height();
    case 430: {
        const Size extents = jobPart->extents();
        return 2 * (extents.width() + extents.height());
    }
    case 183: {
        const Gauge* gauge = materials ? materials->gauge(jobPart->material, jobPart->gauge) : nullptr;
        return gauge ? gauge->thickness : 0;
    }
    // The cast comes before the multiplication, so the product is formed in double.
    case 208: return double(jobPart->perItem) * item->quantity;
    case 410: return layout ? layout->copies : 0;
    case 255: return material ? material->density(jobPart->gauge) : 0;
    case 414: case 415: {
        const StressLoadTable* loading = StressLoadingOf(GetDatabase());
        if (!loading)
            return 0;
        return id == 414 ? loading->loading1(jobPart->material, jobPart->gauge, size.width())
                         : loading->loading2(jobPart->material, jobPart->gauge, size.width());
    }
    case 186: return material && material->isMarked() ? 1 : 0;
    // The layouts keep no such flag: always no.
    case 5018: return 0;
    default: return 0;
    }
}

double PartLayoutField::numericValue(int id, int, UnitCode unit, int) const
{
    if (id == -1)
        id = this->id;
    double value = layoutValue(id);
    const UnitCode own = unitOfLayoutField(id);
    // Ids without a unit of their own, such as counts, pass unchanged, as does a value when the
    // caller names no unit or the same one.
    if (own.isSet() && unit.isSet() && own.word != unit.word)
        value = CurrentUnits().convert(value, own, unit);
    return value;
}

void PartLayoutField::valueText(String& out, int id, int index, UnitCode unit, int mode) const
{
    out = "";
    if (id == -1)
        id = this->id;
    JobPart* jobPart = this->jobPart();
    if (!jobPart)
        return;
    if (!unit.isSet())
        unit = unitOfLayoutField(id);
    const MaterialTable* materials = MaterialsOf(GetDatabase());
    // Both sides go through numericValue() with the unit settled above. Ids 94 and 430 and their
    // sides all use BaseLength, so the default suits each side.
    const auto sizeText = [&](int widthId, int heightId) {
        String width, height;
        ReportField::format(width, numericValue(widthId, index, unit, mode), unit);
        ReportField::format(height, numericValue(heightId, index, unit, mode), unit);
        out.format("%s x %s", width.c_str(), height.c_str());
    };
    switch (id) {
    case 21: out = jobPart->label(); return;
    case 114: {
        // A section takes its name from its unsplit geometry, other job parts from their own.
        const Part* geometry = jobPart->isSection() ? jobPart->unsplitGeometry(true) : jobPart->geometry;
        if (geometry)
            out = geometry->name;
        return;
    }
    case 186: case 5018: choiceText(out, int(numericValue(id, index, unit, mode))); return;
    case 94: sizeText(73, 74); return;
    case 430: sizeText(432, 431); return;
    case 180:
        if (materials)
            out = materials->describe(jobPart->material, jobPart->gauge, -1);
        return;
    case 181: case 182:
        if (const Material* material = materials ? materials->materialSlot(jobPart->material) : nullptr)
            out = id == 182 ? material->name : material->description;
        return;
    case 183:
        // The text is the gauge's label, while numericValue() gives its thickness.
        if (const Gauge* gauge = materials ? materials->gauge(jobPart->material, jobPart->gauge) : nullptr)
            out = gauge->label();
        return;
    default: break;
    }
    format(out, numericValue(id, index, unit, mode), unit);
}

void PartLayoutField::choiceText(String& out, int index) const
{
    out = "";
    if (choiceCount() == 2 && (index == 0 || index == 1))
        out = DictionaryText(index == 1 ? 66 : 65);
}
