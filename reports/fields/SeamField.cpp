/*
 * Reports the seams of the current job item, one instance per seam, with length, weight, cost and
 * times worked out on demand by the costing functions. numericValue converts the result to the
 * requested unit first and then moves it to the requested display mode. valueText answers the name
 * itself and formats the rest from numericValue.
 */
#include "reports/fields/SeamField.h"

#include "costing/ReferenceCosts.h"
#include "database/Units.h"
#include "jobs/JobItem.h"
#include "reports/JobItemField.h"
#include "tables/components/SeamReference.h"

UnitCode SeamField::unitOfSeamField(int id)
{
    // Each unit here must be the one the matching case in numericValue computes in, because it is
    // the source unit of the conversion.
    switch (id) {
    case 467: return UnitCode(LargeLength);
    case 469: return UnitCode(0x10100);
    case 468: return UnitCode(0x40000);
    case 470: case 471: return UnitCode(0x20100);
    default: return UnitCode(UnitCodeUnset);
    }
}

UnitCode SeamField::unitCode(int) const
{
    return unitOfSeamField(id);
}

int SeamField::instanceCount(int) const
{
    // Unchecked cast: the context object has to be a job item.
    const auto* item = static_cast<const JobItem*>(contextObject());
    return item ? item->seams.count() : 0;
}

void SeamField::modeText(String& out, int mode) const
{
    // The job item fields name their modes first; a mode they don't know goes to the base class.
    if (!JobItemField::itemModeText(out, mode))
        ReportField::modeText(out, mode);
}

double SeamField::numericValue(int id, int index, UnitCode unit, int mode) const
{
    if (id == -1)
        id = this->id;
    const auto* item = static_cast<const JobItem*>(contextObject());
    const SeamReference* seam = item ? item->seams.at(index) : nullptr;
    if (!seam)
        return 0;
    double value = 0;
    switch (id) {
    case 467: value = ReferenceCosting::seamLength(*seam, *item); break;
    case 469: value = SeamCost(*seam, *item, AttachmentWeight, nullptr); break;
    case 468: value = SeamCost(*seam, *item, AttachmentMaterial, nullptr); break;
    case 470: value = SeamCost(*seam, *item, AttachmentFabricationTime, nullptr); break;
    case 471: value = SeamCost(*seam, *item, AttachmentInstallationTime, nullptr); break;
    default: return 0;
    }
    const UnitCode own = unitOfSeamField(id);
    if (!unit.isSet())
        unit = own;
    // Converts only between two known, different units.
    if (own.isSet() && unit.isSet() && own.word != unit.word)
        value = CurrentUnits().convert(value, own, unit);
    // The field's configured default mode applies only to its own id; another id asked through
    // this object counts as one piece. Mode 0 then keeps that mode, so moveMode gets the same mode
    // on both sides.
    const int ownMode = id == this->id ? defaultMode() : FieldModeOnePiece;
    return JobItemField::moveMode(*item, value, ownMode, mode == 0 ? ownMode : mode);
}

void SeamField::valueText(String& out, int id, int index, UnitCode unit, int mode) const
{
    out = "";
    if (id == -1)
        id = this->id;
    const auto* item = static_cast<const JobItem*>(contextObject());
    const SeamReference* seam = item ? item->seams.at(index) : nullptr;
    if (!seam)
        return;
    if (id == 466) {
        out = seam->seamName();
        return;
    }
    if (!unit.isSet())
        unit = unitOfSeamField(id);
    format(out, numericValue(id, index, unit, mode), unit);
}
