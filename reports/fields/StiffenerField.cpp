/*
 * Reports one value per stiffener position of the current job item, numbering the positions of its
 * successive stiffener references as one run. instanceCount gives the length of that run and
 * positionOf turns an index back into a reference and its position, so both must skip and count
 * entries alike. numericValue takes sizes from the reference and calculated amounts from the
 * stiffener's record, then converts the unit and moves the result to the quantity mode. valueText
 * writes names and stiffening texts itself and formats the other ids from numericValue.
 */
#include "reports/fields/StiffenerField.h"

#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "jobs/JobItem.h"
#include "reports/JobItemField.h"
#include "reports/fields/AttachmentModes.h"
#include "tables/components/Ancillary.h"
#include "tables/components/Stiffener.h"
#include "tables/components/StiffenerPosition.h"
#include "tables/components/StiffenerReference.h"

namespace {
enum : int { MsgStiffenerModeOne = 3193, MsgStiffenerModeWhole = 3190 };

// The ids whose default mode is one position (moved to the item's quantity).
bool StiffenerPerPosition(int id)
{
    // The lengths 198, 426 and 427 are listed beside counts, price, weight and times, so an id's
    // unit does not tell whether it belongs here. A new id of numericValue that is worked out for
    // one position needs an entry too, or it starts from mode 0 when asked through another field.
    switch (id) {
    case 402: case 194: case 195: case 324: case 203: case 204: case 198: case 426: case 427: case 429:
    case 428: case 199: case 200: case 272: case 271:
        return true;
    default: return false;
    }
}
}

// With references of 2 and 3 positions, index 3 passes the first, becomes 1 and finds the second
// position of the second reference. Use the outputs only when the result is true: if the position
// found is null, the reference has already been set.
bool StiffenerField::positionOf(const JobItem& item, int index, const StiffenerReference*& reference,
                                const StiffenerPosition*& position)
{
    reference = nullptr;
    position = nullptr;
    if (index < 0)
        return false;
    for (const StiffenerReference* each : item.stiffeners) {
        if (!each)
            continue;
        if (index < each->positionCount()) {
            reference = each;
            position = each->position(index);
            return position != nullptr;
        }
        // The index now counts from the start of the next reference.
        index -= each->positionCount();
    }
    return false;
}

UnitCode StiffenerField::unitOfStiffenerField(int id)
{
    switch (id) {
    case 189: case 190: case 191: case 192: case 193: case 201: case 196: case 197: case 198: case 426: case 427:
        return UnitCode(BaseLength);
    case 199: return UnitCode(0x40000);
    case 200: return UnitCode(0x10100);
    case 271: case 272: return UnitCode(0x20100);
    default: return UnitCode(UnitCodeUnset);
    }
}

UnitCode StiffenerField::unitCode(int) const
{
    return unitOfStiffenerField(id);
}

int StiffenerField::instanceCount(int) const
{
    const auto* item = static_cast<const JobItem*>(contextObject());
    // A null entry adds nothing, just as positionOf skips it, so the indexes from 0 to one below
    // this count cover the run without gaps.
    int count = 0;
    if (item)
        for (const StiffenerReference* each : item->stiffeners)
            count += each ? each->positionCount() : 0;
    return count;
}

void StiffenerField::modeText(String& out, int mode) const
{
    // A mode the shared helper has no text for is left to the base class.
    if (!AttachmentModeText(out, mode, MsgStiffenerModeOne, 0, MsgStiffenerModeWhole))
        ReportField::modeText(out, mode);
}

double StiffenerField::numericValue(int id, int index, UnitCode unit, int mode) const
{
    if (id == -1)
        id = this->id;
    const auto* item = static_cast<const JobItem*>(contextObject());
    const StiffenerReference* reference = nullptr;
    const StiffenerPosition* position = nullptr;
    // Past this test the item, reference and position are non-null; the record fetched next may
    // still be null.
    if (!item || !positionOf(*item, index, reference, position))
        return 0;
    const Stiffener* record = reference->record();
    // The reference may hold fewer than two end sizes; a missing one reads as a default point
    // instead of going past the end.
    const auto end = [&](size_t i) {
        return i < reference->endSizes.size() ? reference->endSizes[i] : Point3();
    };
    double value = 0;
    switch (id) {
    // This is the record's stored value as a number; valueText turns the same value into words.
    case 188: value = record ? record->stiffening : 0; break;
    case 5014: value = record ? record->endStiffening : 0; break;
    case 189: value = reference->length; break;
    case 201: value = reference->sectionLength; break;
    case 402: value = reference->placedCount; break;
    // The lower ids read the second entry: 190 and 191 belong to end 1, 192 and 193 to end 0.
    case 190: value = end(1).x; break;
    case 191: value = end(1).y; break;
    case 192: value = end(0).x; break;
    case 193: value = end(0).y; break;
    default:
        // The values below are worked out by the record for this position, so they are 0 without
        // one. The lengths, placed count and end sizes above come from the reference and do not
        // need it.
        if (!record)
            return 0;
        switch (id) {
        case 194: value = record->barCount(*position); break;
        case 195: value = record->nutCount(*position); break;
        case 324: value = record->cornerCount(*position); break;
        case 196: value = record->frameLongLength(*position); break;
        case 197: value = record->frameShortLength(*position); break;
        case 203: value = record->frameLongCount(*position); break;
        case 204: value = record->frameShortCount(*position); break;
        case 198: value = record->framePerimeter(*position); break;
        case 426: value = record->longBarLength(*position); break;
        case 427: value = record->shortBarLength(*position); break;
        case 428: value = record->longBarCount(*position); break;
        case 429: value = record->shortBarCount(*position); break;
        case 199: value = record->price(*position, nullptr); break;
        case 200: value = record->weight(*position, nullptr); break;
        case 271: value = record->timeA(*position, nullptr); break;
        case 272: value = record->timeB(*position, nullptr); break;
        default: return 0;
        }
    }
    const UnitCode own = unitOfStiffenerField(id);
    // Conversion runs only when both units are set and differ, so counts, which have no unit of
    // their own, pass through unchanged.
    if (own.isSet() && unit.isSet() && own.word != unit.word)
        value = CurrentUnits().convert(value, own, unit);
    // One position to the item's quantity and back.
    const int from = id == this->id ? defaultMode() : (StiffenerPerPosition(id) ? FieldModeOnePiece : 0);
    // Mode 0 asks for no particular mode, so the starting mode is passed as the target as well.
    return MoveOneToQuantity(value, item->quantity, from, mode == 0 ? from : mode);
}

void StiffenerField::valueText(String& out, int id, int index, UnitCode unit, int mode) const
{
    out = "";
    if (id == -1)
        id = this->id;
    const auto* item = static_cast<const JobItem*>(contextObject());
    const StiffenerReference* reference = nullptr;
    const StiffenerPosition* position = nullptr;
    if (!item || !positionOf(*item, index, reference, position))
        return;
    const Stiffener* record = reference->record();
    switch (id) {
    case 187: out = reference->stiffenerName(); return;
    case 188: case 5014:
        // Without a record the text stays empty, although numericValue gives 0 for the same ids.
        if (record)
            out = Stiffener::stiffeningText(id == 188 ? record->stiffening : record->endStiffening);
        return;
    case 325: case 326: case 327: case 5004:
        if (record) {
            // The last branch serves id 5004, so an id added to the case labels above needs its
            // own test here or it would show the frame's ancillary.
            const Ancillary& related = id == 325 ? record->barAncillaryRecord() : id == 326 ? record->nutAncillaryRecord()
                                     : id == 327 ? record->cornerAncillaryRecord() : record->frameAncillaryRecord();
            out = related.name;
        }
        return;
    default: break;
    }
    // Set before both calls below, so the number is converted to the same unit it is then
    // formatted with.
    if (!unit.isSet())
        unit = unitOfStiffenerField(id);
    format(out, numericValue(id, index, unit, mode), unit);
}
