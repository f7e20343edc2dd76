/*
 * Answers a report's questions about the support reference of the job item in context, as text or
 * as a number. valueText() settles the name ids itself and sends the other ids through
 * numericValue(), which finds the raw figure, converts its unit and then moves it to the requested
 * counting mode. unitOfSupportField() and SupportOwnMode() state the unit and mode a figure is
 * found in, so a new numeric id has to be entered consistently in these switches.
 */
#include "reports/fields/SupportField.h"

#include "costing/ReferenceCosts.h"
#include "database/Database.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "jobs/JobItem.h"
#include "reports/JobItemField.h"
#include "reports/fields/AttachmentModes.h"
#include "tables/components/Ancillary.h"
#include "tables/components/AncillaryTable.h"
#include "tables/components/SupportReference.h"
#include "tables/further/SupportTable.h"

namespace {
enum : int { MsgSupportModeOne = 3192, MsgSupportModePiece = 3127, MsgSupportModeWhole = 3190 };

// The mode numericValue() finds a figure in when the id is not the field's own. 0 marks a figure
// without a counting basis, such as the single lengths 342 and 343, which moveSupportMode() then
// returns unchanged.
int SupportOwnMode(int id)
{
    switch (id) {
    case 244: return FieldModeWholeQuantity;
    case 246: case 247: case 249: case 250: case 252: case 254: case 317: case 319:
    case 273: case 274: case 275: case 276: return FieldModeOnePiece;
    default: return 0;
    }
}

// The record's ancillary index a name field shows: 1 and 2 the length items (second, first), 3 and 4 the
// fixed pieces, 5 the span item, 6 the pieces counted with the first item; as the fields' captions pair
// them.
int SupportAncillaryIndex(const SupportRecord& record, int id)
{
    switch (id) {
    case 245: return record.secondAncillary;
    case 248: return record.firstAncillary;
    case 253: return record.fixedAncillary1;
    case 251: return record.fixedAncillary2;
    case 316: return record.spanAncillary;
    case 318: return record.countedAncillary;
    default: return 0;
    }
}

// One support's pieces and lengths of the record's components.
double SupportComponentValue(const SupportRecord& record, const SupportReference& reference, int id)
{
    const double a = SupportCosting::larger(reference);
    const double b = SupportCosting::smaller(reference);
    const int shape = reference.variant;
    switch (id) {
    case 246: return record.secondPieces();
    case 249: case 319: return record.firstPieces();
    case 252: return record.fixedQuantity2;
    case 254: return record.fixedQuantity1;
    case 342: return record.secondLength(a, b, shape);
    case 343: return record.firstLength(a, b, shape);
    case 317: return record.spanLength(a, b, shape);
    // Ids 247 and 250 are length times pieces: 2 pieces of 400 give 800, where 342 and 343 give
    // 400.
    case 247: return record.secondLength(a, b, shape) * record.secondPieces();
    case 250: return record.firstLength(a, b, shape) * record.firstPieces();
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
    case 247: case 250: case 317: case 342: case 343: return UnitCode(BaseLength);
    // An unset code makes numericValue() skip the unit conversion, as counts need.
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
    // There is one instance however many supports the reference counts; their number is the value
    // of id 244.
    return item && item->supportReference ? 1 : 0;
}

void SupportField::modeText(String& out, int mode) const
{
    if (!AttachmentModeText(out, mode, MsgSupportModeOne, MsgSupportModePiece, MsgSupportModeWhole))
        ReportField::modeText(out, mode);
}

// Goes through a middle form that is neither per piece nor for the whole quantity: first out of
// from, then into to. With 4 supports and quantity 3, a one-piece value of 5 becomes 5 * 4 = 20
// and then 20 * 3 = 60 for the whole quantity. A zero count or quantity skips the division.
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
    default: {
        const SupportRecord* record = SupportCosting::record(*support);
        if (!record)
            return 0;
        value = SupportComponentValue(*record, *support, id);
        break;
    }
    }
    const UnitCode own = unitOfSupportField(id);
    if (own.isSet() && unit.isSet() && own.word != unit.word)
        value = CurrentUnits().convert(value, own, unit);
    // The field's own id takes its mode from defaultMode(), other ids from SupportOwnMode(). A
    // requested mode of 0 leaves the value in the mode it was found in.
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
    // Name ids must leave before the numeric path, where they would come out as a formatted 0.
    if (id == 245 || id == 248 || id == 251 || id == 253 || id == 316 || id == 318) {
        // Empty when the record names no such component or its ancillary is gone.
        const SupportRecord* record = SupportCosting::record(*support);
        const int ancillaryIndex = record ? SupportAncillaryIndex(*record, id) : 0;
        const AncillaryTable* ancillaries = ancillaryIndex ? AncillariesOf(GetDatabase()) : nullptr;
        if (const Ancillary* ancillary = ancillaries ? ancillaries->recordOrNull(ancillaryIndex) : nullptr)
            out = ancillary->name;
        return;
    }
    // Filled in here because numericValue() and format() must be given the same unit.
    if (!unit.isSet())
        unit = unitOfSupportField(id);
    format(out, numericValue(id, index, unit, mode), unit);
}
