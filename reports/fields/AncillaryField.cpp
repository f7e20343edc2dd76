/*
 * Reports the ancillary held by the context's job item as a name, length, cost, weight or time.
 * valueText writes the name itself and takes the rest from numericValue, which gets a figure from
 * the costing code, converts its unit and then moves it to the display mode asked for. An id of -1
 * stands for the field's own id. Without a job item or ancillary the number is 0 and the text
 * empty.
 */
#include "reports/fields/AncillaryField.h"

#include "costing/ReferenceCosts.h"
#include "database/Units.h"
#include "jobs/JobItem.h"
#include "reports/JobItemField.h"
#include "tables/components/AncillaryReference.h"

namespace {
// Index 0 is the one instance there is, so a higher index gives null just as a missing job item
// does.
const AncillaryReference* ItemAncillary(const void* record, int index)
{
    const auto* item = static_cast<const JobItem*>(record);
    return item && index == 0 ? item->ancillary : nullptr;
}
}

UnitCode AncillaryField::unitOfAncillaryField(int id)
{
    switch (id) {
    case 397: return UnitCode(LargeLength);
    case 399: return UnitCode(0x10100);
    case 398: return UnitCode(0x40000);
    case 400: return UnitCode(0x20100);
    default: return UnitCode(UnitCodeUnset);
    }
}

UnitCode AncillaryField::unitCode(int) const
{
    return unitOfAncillaryField(id);
}

int AncillaryField::instanceCount(int) const
{
    return ItemAncillary(contextObject(), 0) ? 1 : 0;
}

void AncillaryField::modeText(String& out, int mode) const
{
    if (!JobItemField::itemModeText(out, mode))
        ReportField::modeText(out, mode);
}

double AncillaryField::numericValue(int id, int index, UnitCode unit, int mode) const
{
    if (id == -1)
        id = this->id;
    const AncillaryReference* ancillary = ItemAncillary(contextObject(), index);
    if (!ancillary)
        return 0;
    // The ancillary was found through this same context object, so it is not null here.
    const auto& item = *static_cast<const JobItem*>(contextObject());
    double value = 0;
    switch (id) {
    case 397: value = AncillaryCosting::chargedLength(*ancillary, item); break;
    case 398: value = AncillaryCost(*ancillary, item, AttachmentMaterial, nullptr); break;
    case 399: value = AncillaryCost(*ancillary, item, AttachmentWeight, nullptr); break;
    case 400: value = AncillaryCost(*ancillary, item, AttachmentFabricationTime, nullptr); break;
    default: return 0;
    }
    // Conversion needs both units set and different; an unset unit from the caller leaves the
    // value in the field's own unit.
    const UnitCode own = unitOfAncillaryField(id);
    if (own.isSet() && unit.isSet() && own.word != unit.word)
        value = CurrentUnits().convert(value, own, unit);
    // The default mode belongs to this field's own id, so a value asked for under another id
    // counts as one piece. A mode of 0 asks for no move.
    const int ownMode = id == this->id ? defaultMode() : FieldModeOnePiece;
    return JobItemField::moveMode(item, value, ownMode, mode == 0 ? ownMode : mode);
}

void AncillaryField::valueText(String& out, int id, int index, UnitCode unit, int mode) const
{
    out = "";
    if (id == -1)
        id = this->id;
    const AncillaryReference* ancillary = ItemAncillary(contextObject(), index);
    if (!ancillary)
        return;
    if (id == 396) {
        out = ancillary->ancillaryName();
        return;
    }
    // The unit is settled before the call so that the number and its formatting use the same one.
    if (!unit.isSet())
        unit = unitOfAncillaryField(id);
    format(out, numericValue(id, index, unit, mode), unit);
}
