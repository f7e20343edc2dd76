#include "reports/fields/SupportField.h"

#include "costing/ReferenceCosts.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "jobs/JobItem.h"
#include "reports/JobItemField.h"
#include "reports/fields/AttachmentModes.h"
#include "tables/components/SupportReference.h"

namespace {
enum : int { MsgSupportModeOne = 3192, MsgSupportModePiece = 3127, MsgSupportModeWhole = 3190 };

int SupportOwnMode(int id)
{
    switch (id) {
    case 244: return FieldModeWholeQuantity;
    case 273: case 274: case 275: case 276: return FieldModeOnePiece;
    default: return 0;
    }
}
}

UnitCode SupportField::unitOfSupportField(int id)
{
    switch (id) {
    case 273: return UnitCode(0x40000);
    case 274: return UnitCode(0x10100);
    case 275: case 276: return UnitCode(0x20100);
    default: return UnitCode(UnitCodeUnset);
    }
}

UnitCode SupportField::unitCode(int) const
{
    return unitOfSupportField(id);
}

int SupportField::instanceCount(int) const
{
    const auto* item = static_cast<const JobItem*>(contextObject());
    return item && item->supportReference ? 1 : 0;
}

void SupportField::modeText(String& out, int mode) const
{
    if (!AttachmentModeText(out, mode, MsgSupportModeOne, MsgSupportModePiece, MsgSupportModeWhole))
        ReportField::modeText(out, mode);
}

double SupportField::moveSupportMode(double value, int supports, double quantity, int from, int to)
{
    if (from == 0 || to == from)
        return value;
    if (from == FieldModeOnePiece)
        value *= supports;
    else if (from == FieldModeWholeQuantity && quantity != 0)
        value /= quantity;
    if (to == FieldModeOnePiece && supports != 0)
        value /= supports;
    else if (to == FieldModeWholeQuantity)
        value *= quantity;
    return value;
}

double SupportField::numericValue(int id, int, UnitCode unit, int mode) const
{
    if (id == -1)
        id = this->id;
    const auto* item = static_cast<const JobItem*>(contextObject());
    const SupportReference* support = item ? item->supportReference : nullptr;
    if (!support)
        return 0;
    double value = 0;
    switch (id) {
    case 244: value = support->supportCount; break;
    case 273: value = SupportCost(*support, *item, AttachmentMaterial, nullptr); break;
    case 274: value = SupportCost(*support, *item, AttachmentWeight, nullptr); break;
    case 275: value = SupportCost(*support, *item, AttachmentFabricationTime, nullptr); break;
    case 276: value = SupportCost(*support, *item, AttachmentInstallationTime, nullptr); break;
    // The support record's component rules (lengths, counts, ancillary names) are not answered yet.
    default: return 0;
    }
    const UnitCode own = unitOfSupportField(id);
    if (own.isSet() && unit.isSet() && own.word != unit.word)
        value = CurrentUnits().convert(value, own, unit);
    const int from = id == this->id ? defaultMode() : SupportOwnMode(id);
    return moveSupportMode(value, support->supportCount, item->quantity, from, mode == 0 ? from : mode);
}

void SupportField::valueText(String& out, int id, int index, UnitCode unit, int mode) const
{
    out = "";
    if (id == -1)
        id = this->id;
    const auto* item = static_cast<const JobItem*>(contextObject());
    const SupportReference* support = item ? item->supportReference : nullptr;
    if (!support)
        return;
    if (id == 243) {
        out = support->supportName();
        return;
    }
    if (!unit.isSet())
        unit = unitOfSupportField(id);
    format(out, numericValue(id, index, unit, mode), unit);
}
