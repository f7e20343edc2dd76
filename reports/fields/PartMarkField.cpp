/*
 * Reports the marks of a job part, one instance per mark, under two sets of ids. markValue() reads
 * a mark in base units and says through lengthField whether the value is a length; shown()
 * converts lengths and leaves the rest. The two numericValue() versions split the ids:
 * PartMarkField answers 0 for 950 to 956, ItemPartMarkField 0 for ids outside that range.
 * valueText() is shared and reaches the right version by virtual call.
 */
#include "reports/fields/PartMarkField.h"

#include "database/Units.h"
#include "jobs/JobPart.h"
#include "nesting/NestLayout.h"
#include "nesting/NestOptions.h"
#include "nesting/Sheet.h"

#include <cmath>

namespace {
constexpr double MarkDegrees = 3.14159265358979323846 / 180.0;

PartMark* MarkAt(JobPart& part, int index)
{
    PartMarkList* marks = part.currentMarks(false);
    return marks ? marks->at(index) : nullptr;
}
}

int PartMarkField::instanceCount(int) const
{
    JobPart* jobPart = this->jobPart();
    PartMarkList* marks = jobPart ? jobPart->currentMarks(false) : nullptr;
    return marks ? marks->count() : 0;
}

UnitCode PartMarkField::unitCode(int) const
{
    switch (id) {
    case 422: case 424: case 425: case 5009: case 5010: return UnitCode(BaseLength);
    default: return UnitCode(UnitCodeUnset);
    }
}

double PartMarkField::markValue(int id, int index, bool& lengthField) const
{
    lengthField = false;
    JobPart* jobPart = this->jobPart();
    const PartMark* mark = jobPart ? MarkAt(*jobPart, index) : nullptr;
    if (!mark)
        return 0;
    // Presumes a length for all ids but these two; the 950 series and the default case settle it
    // again below.
    lengthField = id != 421 && id != 423;
    switch (id) {
    case 421: return mark->size > 0 ? 1 : 0;
    case 422: return mark->size;
    // One number for the whole part, so each of its marks reports the same value.
    case 423: return jobPart->currentMarks(false)->distinctSizes;
    case 424: return mark->centreX;
    case 425: return mark->centreY;
    case 5009: case 5010: {
        const NestLayout* layout = layoutOf();
        if (!layout)
            return 0;
        // From the layout's position to the part's lower corner, on to the mark, turned with the layout.
        const Size extents = jobPart->extents();
        // The position cancels out, which leaves the mark's offset from the middle of the part's
        // extents. Part 100 by 60, mark at 80, 30: x is 30 and y is 0. With the layout at 200, 100
        // and an angle of 90, the mark lies at 200, 130 on the sheet.
        const double x = layout->position.x - extents.width() / 2 + mark->centreX - layout->position.x;
        const double y = layout->position.y - extents.height() / 2 + mark->centreY - layout->position.y;
        const double c = std::cos(layout->angle * MarkDegrees), s = std::sin(layout->angle * MarkDegrees);
        const double sheetX = layout->position.x + x * c - y * s, sheetY = layout->position.y + x * s + y * c;
        // A machine that takes the sheet turned sees x along the sheet's height.
        const Sheet* on = sheet();
        // In the same example, on a sheet 1000 high, 5009 gives 1000 - 130 = 870 and 5010 gives
        // 200.
        if (on && on->outline && InstalledNestOptions().turnedSheets)
            return id == 5009 ? on->extent(false).height() - sheetY : sheetX;
        return id == 5009 ? sheetX : sheetY;
    }
    // The item part ids of the same values.
    case 950: return markValue(421, index, lengthField);
    case 951: return markValue(422, index, lengthField);
    case 952: return markValue(423, index, lengthField);
    case 953: return markValue(424, index, lengthField);
    case 954: return markValue(425, index, lengthField);
    case 955: lengthField = true; return mark->partWidth;
    case 956: lengthField = true; return mark->partHeight;
    default: lengthField = false; return 0;
    }
}

double PartMarkField::shown(double value, bool lengthField, UnitCode unit) const
{
    if (lengthField && unit.isSet() && unit.word != BaseLength)
        return CurrentUnits().convert(value, UnitCode(BaseLength), unit);
    return value;
}

double PartMarkField::numericValue(int id, int index, UnitCode unit, int) const
{
    if (id == -1)
        id = this->id;
    if (id >= 950 && id <= 956)
        return 0;   // the item part ids are ItemPartMarkField's
    bool lengthField = false;
    const double value = markValue(id, index, lengthField);
    return shown(value, lengthField, unit.isSet() ? unit : unitCode(index));
}

void PartMarkField::valueText(String& out, int id, int index, UnitCode unit, int mode) const
{
    out = "";
    // An index outside the marks leaves the text empty instead of formatting a value for it.
    if (index < 0 || index >= instanceCount(id))
        return;
    if (!unit.isSet())
        unit = unitCode(index);
    // The id may still be -1 here; numericValue() replaces it with the object's own.
    format(out, numericValue(id, index, unit, mode), unit);
}

UnitCode ItemPartMarkField::unitCode(int) const
{
    return UnitCode(id == 950 || id == 952 ? uint32_t(UnitCodeUnset) : uint32_t(BaseLength));
}

double ItemPartMarkField::numericValue(int id, int index, UnitCode unit, int) const
{
    if (id == -1)
        id = this->id;
    if (id < 950 || id > 956)
        return 0;
    bool lengthField = false;
    const double value = markValue(id, index, lengthField);
    return shown(value, lengthField, unit.isSet() ? unit : unitCode(index));
}
