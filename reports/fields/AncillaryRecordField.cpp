/*
 * Reports one AncillaryUse row against the context's job item, and maps the kind field (473)
 * between choice positions and stored kind values. numericValue reads the row, converts the unit
 * and moves the figure to the display mode, and valueText formats that result or looks up a name.
 * The row must be set before values are read; without a row or a job item the number is 0 and the
 * text empty.
 */
#include "reports/fields/AncillaryRecordField.h"

#include "database/Database.h"
#include "database/Units.h"
#include "jobs/JobItem.h"
#include "reports/JobItemField.h"
#include "tables/components/Ancillary.h"
#include "tables/components/AncillaryTable.h"

// The row counts only together with a context object, since numericValue goes on to dereference
// the job item once this has returned a row.
const AncillaryUse* AncillaryRecordField::use() const
{
    return contextObject() ? static_cast<const AncillaryUse*>(ancillaryUse()) : nullptr;
}

UnitCode AncillaryRecordField::unitOfAncillaryField(int id)
{
    switch (id) {
    case 475: return UnitCode(LargeLength);
    case 477: return UnitCode(0x10100);
    case 476: return UnitCode(0x40000);
    case 478: case 479: return UnitCode(0x20100);
    // The quantity (474) has no unit, so numericValue skips the conversion for it.
    default: return UnitCode(UnitCodeUnset);
    }
}

UnitCode AncillaryRecordField::unitCode(int) const
{
    return unitOfAncillaryField(id);
}

void AncillaryRecordField::modeText(String& out, int mode) const
{
    if (!JobItemField::itemModeText(out, mode))
        ReportField::modeText(out, mode);
}

// Turns a position in the choice list into the kind stored in the row. Other fields, and positions
// outside 0 to 10, get the index back unchanged.
int AncillaryRecordField::valueOfChoice(int index) const
{
    if (id == 473 && index >= 0 && index < 11)
        return AncillaryKinds[index];
    return index;
}

// The inverse of valueOfChoice: searches the kinds for the value and gives its position, or -1 for
// a kind that is not listed.
int AncillaryRecordField::choiceOfValue(int value) const
{
    if (id != 473)
        return value;
    for (int i = 0; i < 11; i++)
        if (AncillaryKinds[i] == value)
            return i;
    return -1;
}

void AncillaryRecordField::choiceText(String& out, int index) const
{
    out = "";
    // The range is tested first because valueOfChoice would pass a bad index through as if it were
    // a kind. For fields other than 473 the count is 0, so the text stays empty.
    if (index >= 0 && index < choiceCount())
        out = AncillaryTable::kindName(valueOfChoice(index));
}

double AncillaryRecordField::numericValue(int id, int, UnitCode unit, int mode) const
{
    if (id == -1)
        id = this->id;
    const AncillaryUse* row = use();
    if (!row)
        return 0;
    double value = 0;
    switch (id) {
    // A kind is a code and not an amount, so it returns before the unit and mode steps that would
    // change it.
    case 473: return row->kind;
    case 474: value = row->quantity; break;
    case 475: value = row->length; break;
    case 476: value = row->cost; break;
    case 477: value = row->weight; break;
    case 479: value = row->firstTime; break;
    case 478: value = row->secondTime; break;
    default: return 0;
    }
    const UnitCode own = unitOfAncillaryField(id);
    if (own.isSet() && unit.isSet() && own.word != unit.word)
        value = CurrentUnits().convert(value, own, unit);
    // Only the field's own id starts from its default mode; another id starts from one piece, and
    // mode 0 keeps the starting mode.
    const int ownMode = id == this->id ? defaultMode() : FieldModeOnePiece;
    const auto& item = *static_cast<const JobItem*>(contextObject());
    return JobItemField::moveMode(item, value, ownMode, mode == 0 ? ownMode : mode);
}

void AncillaryRecordField::valueText(String& out, int id, int index, UnitCode unit, int mode) const
{
    out = "";
    if (id == -1)
        id = this->id;
    const AncillaryUse* row = use();
    if (!row)
        return;
    switch (id) {
    case 472: {
        const AncillaryTable* table = AncillariesOf(GetDatabase());
        // The name stays empty when the table or the record is missing.
        if (const Ancillary* record = table ? table->recordOrNull(row->ancillaryIndex) : nullptr)
            out = record->name;
        return;
    }
    case 473: out = AncillaryTable::kindName(row->kind); return;
    default: break;
    }
    if (!unit.isSet())
        unit = unitOfAncillaryField(id);
    format(out, numericValue(id, index, unit, mode), unit);
}
