/*
 * Answers report fields from the row's remnant record, as a number or as text. valueText handles
 * names, file time and the two-sided size itself and sends the other ids through numericValue and
 * the base formatting. Without a record the number is 0 and the text empty.
 */
#include "reports/fields/RemnantField.h"

#include "database/Units.h"
#include "foundation/DateTime.h"
#include "nesting/RemnantRecord.h"

UnitCode RemnantField::unitOfRemnantField(int id)
{
    switch (id) {
    case 486: return UnitCode(0x30000);
    case 487: return UnitCode(BaseLength);
    case 490: return UnitCode(0x20000);
    default: return UnitCode(UnitCodeUnset);
    }
}

UnitCode RemnantField::unitCode(int) const
{
    // Uses the field's own id, while the value methods may be asked for another id and look its
    // unit up themselves.
    return unitOfRemnantField(id);
}

double RemnantField::numericValue(int id, int, UnitCode unit, int) const
{
    // An id of -1 stands for the field's own.
    if (id == -1)
        id = this->id;
    const RemnantRecord* record = remnant();
    if (!record)
        return 0;
    switch (id) {
    case 485: return record->thickness;
    case 486: return record->usedPercent;
    case 487: {
        const double area = record->size.width() * record->size.height();
        // An area in the length unit asked for: converted side by side.
        if (!unit.isSet() || unit.word == BaseLength)
            return area;
        // The unit is a length, so both sides are converted before multiplying; converting the
        // product once would apply the factor only once.
        const Units units = CurrentUnits();
        return units.convert(record->size.width(), UnitCode(BaseLength), unit) *
               units.convert(record->size.height(), UnitCode(BaseLength), unit);
    }
    case 488: return record->count;
    default: return 0;
    }
}

void RemnantField::valueText(String& out, int id, int index, UnitCode unit, int mode) const
{
    out = "";
    if (id == -1)
        id = this->id;
    const RemnantRecord* record = remnant();
    if (!record)
        return;
    if (!unit.isSet())
        unit = unitOfRemnantField(id);
    switch (id) {
    case 484: out = record->materialName; return;
    case 489: out = record->fileName; return;
    case 490: out = record->fileTime.toDateTime().dateTimeText(); return;
    // As text the size shows both sides, though numericValue gives their product.
    case 487: {
        const Units units = CurrentUnits();
        String width, height;
        formatDecimal(width, units.convert(record->size.width(), UnitCode(BaseLength), unit));
        formatDecimal(height, units.convert(record->size.height(), UnitCode(BaseLength), unit));
        out.format("%s x %s", width.c_str(), height.c_str());
        return;
    }
    default: break;
    }
    format(out, numericValue(id, index, unit, mode), unit);
}
