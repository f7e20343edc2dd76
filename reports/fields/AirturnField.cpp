/*
 * Turns the airturns of the job item in the report context into report values: name, place in the
 * list, costs, and counted or measured pieces. The field id picks the value, and valueText formats
 * what numericValue returns. Both find their airturn through airturnAt and give an empty text or 0
 * when there is none. Amounts are worked out in their own unit, converted to the unit asked for,
 * and last moved between one airturn and the item's quantity.
 */
#include "reports/fields/AirturnField.h"

#include "costing/ReferenceCosts.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "jobs/JobItem.h"
#include "reports/JobItemField.h"
#include "reports/fields/AttachmentModes.h"
#include "tables/components/AirturnReference.h"

namespace {
enum : int { MsgAirturnModeOne = 3191, MsgAirturnModeWhole = 3190 };
}

UnitCode AirturnField::unitOfAirturnField(int id)
{
    switch (id) {
    case 120: case 121: case 310: case 314: case 309: return UnitCode(BaseLength);
    case 277: return UnitCode(0x40000);
    case 278: return UnitCode(0x10100);
    case 279: case 280: return UnitCode(0x20100);
    // Counts and places have no unit, and numericValue leaves a value whose own unit is unset
    // unconverted.
    default: return UnitCode(UnitCodeUnset);
    }
}

UnitCode AirturnField::unitCode(int) const
{
    return unitOfAirturnField(id);
}

int AirturnField::instanceCount(int) const
{
    const auto* item = static_cast<const JobItem*>(contextObject());
    return item ? item->airturns.count() : 0;
}

const AirturnReference* AirturnField::airturnAt(int index) const
{
    const auto* item = static_cast<const JobItem*>(contextObject());
    if (!item)
        return nullptr;
    // An airturn named by the row wins over the index, while instanceCount still gives the length
    // of the item's list.
    if (const AirturnReference* named = airturnReference())
        return named;
    return item->airturns.at(index);
}

void AirturnField::modeText(String& out, int mode) const
{
    if (!AttachmentModeText(out, mode, MsgAirturnModeOne, 0, MsgAirturnModeWhole))
        ReportField::modeText(out, mode);
}

double AirturnField::numericValue(int id, int index, UnitCode unit, int mode) const
{
    if (id == -1)
        id = this->id;
    const AirturnReference* airturn = airturnAt(index);
    if (!airturn)
        return 0;
    const auto& item = *static_cast<const JobItem*>(contextObject());
    double value = 0;
    int from = 0;
    switch (id) {
    case 205: {
        const int position = item.airturns.indexOf(airturn);
        // Returns before the unit and quantity steps, since a place is no amount. The second
        // airturn of the list gives 2, one that is not in the list gives 0.
        return position >= 0 ? position + 1 : 0;
    }
    case 277: value = AirturnCost(*airturn, item, AttachmentMaterial, nullptr); from = FieldModeOnePiece; break;
    case 278: value = AirturnCost(*airturn, item, AttachmentWeight, nullptr); from = FieldModeOnePiece; break;
    case 279: value = AirturnCost(*airturn, item, AttachmentFabricationTime, nullptr); from = FieldModeOnePiece; break;
    case 280: value = AirturnCost(*airturn, item, AttachmentInstallationTime, nullptr); from = FieldModeOnePiece; break;
    default: {
        const AirturnCosting::Measures set = AirturnCosting::measures(*airturn, &item.insulation);
        switch (id) {
        case 120: value = set.length; break;
        case 121: value = set.vaneLength; break;
        case 122: value = set.vanes; break;
        case 309: value = set.vaneLength * set.vanes; break;
        case 310: value = set.length * set.sideRails; break;
        case 311: value = set.sideRails; break;
        case 312: value = set.jointRails; break;
        case 313: value = set.outerFixings; break;
        case 314: value = set.length * set.jointRails; break;
        case 315: value = set.innerFixings; break;
        default: return 0;
        }
        // One air turn's; the counted ones also for the item's quantity.
        from = id == 120 || id == 121 ? 0 : FieldModeOnePiece;
        break;
    }
    }
    const UnitCode own = unitOfAirturnField(id);
    if (own.isSet() && unit.isSet() && own.word != unit.word)
        value = CurrentUnits().convert(value, own, unit);
    // For the field's own id the value is taken to be in defaultMode(); the mode set in the switch
    // counts only when another id is asked for.
    if (id == this->id)
        from = defaultMode();
    // Mode 0 asks for no move: source and target mode are then the same.
    return MoveOneToQuantity(value, item.quantity, from, mode == 0 ? from : mode);
}

void AirturnField::valueText(String& out, int id, int index, UnitCode unit, int mode) const
{
    out = "";
    if (id == -1)
        id = this->id;
    const AirturnReference* airturn = airturnAt(index);
    if (!airturn)
        return;
    switch (id) {
    case 119: out = airturn->airturnName(); return;
    case 205:
        out.appendFormat("%i/%i", int(numericValue(id, index, unit, mode)), instanceCount(id));
        return;
    default: break;
    }
    // Settled before numericValue is called, so that the number and the unit it is formatted with
    // match.
    if (!unit.isSet())
        unit = unitOfAirturnField(id);
    format(out, numericValue(id, index, unit, mode), unit);
}
