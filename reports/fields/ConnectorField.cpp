/*
 * Turns one connector of the reported job item into a number or a text, picked by a numeric field
 * id. A running index over the item's two connector lists is resolved to a reference, and that to
 * its connector record, which may be missing. numericValue() works out the figure in the id's own
 * unit and display mode, converts the unit and last rescales to the mode asked for. valueText()
 * builds names, sizes and choice texts itself and takes plain numbers from numericValue(). An id
 * of -1 means the field's own id.
 */
#include "reports/fields/ConnectorField.h"

#include "costing/ReferenceCosts.h"
#include "database/Database.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "jobs/JobItem.h"
#include "reports/JobItemField.h"
#include "reports/fields/AttachmentModes.h"
#include "tables/components/Ancillary.h"
#include "tables/components/Connector.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/ConnectorTable.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {
enum : int {
    MsgConnectorModeOne = 3189, MsgConnectorModePiece = 3127, MsgConnectorModeWhole = 3190,
    MsgConnectorNo = 65, MsgConnectorYes = 66
};
// Both arrays are indexed by choice, so their order matters. Shape kinds start at 1 and are
// shifted down by one first, while drawing kinds index ConnectorTypeTexts directly. The 1428
// before 1427 is part of that mapping: sorting the numbers would swap the texts of kinds 3 and 4.
constexpr int ConnectorShapeTexts[] = {34, 142, 385};
constexpr int ConnectorTypeTexts[] = {1424, 1425, 1426, 1428, 1427, 1429, 38};
// Index of the last entry in ConnectorTypeTexts, used when a reference has no record. It has to
// move along if entries are added.
constexpr int ConnectorTypeWithoutRecord = 6;

// Decides which references count as instances. Counting and lookup both go through it, so an index
// below instanceCount() finds a reference; testing differently in one of them would leave blank or
// lost rows.
bool QualifyingConnector(const ConnectorReference* reference)
{
    return reference && reference->connectorIndex > 0 && reference->endWidth != 0;
}

int QualifyingCount(const JobItem& item, int list)
{
    int count = 0;
    for (int i = 0; i < item.connectorCount(list); i++)
        count += QualifyingConnector(item.connectorRef(i, list)) ? 1 : 0;
    return count;
}

// Null when the index is not positive, when there is no table or when the table has no such
// record, so callers test the result before using it.
const Connector* ConnectorRecordOf(const ConnectorReference& reference)
{
    ConnectorTable* table = reference.connectorIndex > 0 ? ConnectorsOf(GetDatabase()) : nullptr;
    return table ? table->recordOrNull(reference.connectorIndex) : nullptr;
}

// Picks the records whose perimeter ids 100 and 408 take at half. With a perimeter of 1600, id 394
// gives 1600 and id 408 starts from 800, before any mode scaling.
bool CountsHalf(const Connector* record)
{
    return record && (record->isSplit() || record->drawingKindIsOne());
}

// The record's yes/no option: only rectangular connectors keep one.
bool ShowsFlag(const Connector* record)
{
    // The cast also gives null for a null record, so callers may pass a missing one and get false.
    const auto* rectangular = dynamic_cast<const RectangularConnector*>(record);
    return rectangular && rectangular->showFlag1 != 0;
}

bool RoundEnd(const ConnectorReference& reference)
{
    return reference.sectionType == 2;
}

// The field's default mode for ids asked on another field.
int ConnectorOwnMode(int id)
{
    // A result of 0 marks a value that does not depend on a quantity, such as a width, and
    // numericValue() then skips the mode scaling.
    switch (id) {
    case 98: case 287: case 99: case 100: case 408: return FieldModeOnePiece;
    case 267: case 268: case 269: case 270: return FieldModePerCostUnit;
    case 117: case 118: return FieldModeWholeQuantity;
    default: return 0;
    }
}
}

const JobItem* ConnectorField::item() const
{
    return static_cast<const JobItem*>(contextObject());
}

const ConnectorReference* ConnectorField::instanceOf(const JobItem& item, int instance)
{
    if (instance < 0)
        return nullptr;
    for (int list = 0; list < 2; list++)
        for (int i = 0; i < item.connectorCount(list); i++) {
            const ConnectorReference* reference = item.connectorRef(i, list);
            // The && keeps instance from being counted down by references that do not qualify.
            // With two qualifying in the main list, instance 2 has reached 0 at the first
            // qualifying one of the branch list.
            if (QualifyingConnector(reference) && instance-- == 0)
                return reference;
        }
    return nullptr;
}

int ConnectorField::instanceCount(int) const
{
    const JobItem* jobItem = item();
    return jobItem ? QualifyingCount(*jobItem, 0) + QualifyingCount(*jobItem, 1) : 0;
}

// Depends on the id passed in and not on the field, so that values asked for under another id
// convert from the right unit. Counts, choices and names have no unit.
UnitCode ConnectorField::unitOfConnectorField(int id)
{
    switch (id) {
    case 34: case 35: case 393: case 482: case 394: case 36: case 37: case 100: case 408:
        return UnitCode(BaseLength);
    case 267: return UnitCode(0x40000);
    case 268: return UnitCode(0x10100);
    case 269: case 270: return UnitCode(0x20100);
    default: return UnitCode(UnitCodeUnset);
    }
}

UnitCode ConnectorField::unitCode(int) const
{
    return unitOfConnectorField(id);
}

void ConnectorField::modeText(String& out, int mode) const
{
    if (!AttachmentModeText(out, mode, MsgConnectorModeOne, MsgConnectorModePiece, MsgConnectorModeWhole))
        ReportField::modeText(out, mode);
}

int ConnectorField::choiceCount() const
{
    switch (id) {
    case 101: return 3;
    case 116: return 7;
    case 298: return 2;
    default: return 0;
    }
}

void ConnectorField::choiceText(String& out, int index) const
{
    out = "";
    if (index < 0 || index >= choiceCount())
        return;
    switch (id) {
    case 101: out = DictionaryText(ConnectorShapeTexts[index]); break;
    case 116: out = DictionaryText(ConnectorTypeTexts[index]); break;
    case 298: out = DictionaryText(index ? MsgConnectorYes : MsgConnectorNo); break;
    default: break;
    }
}

int ConnectorField::choiceOfValue(int value) const
{
    // Shape kinds 1 to 3 become choices 0 to 2. A kind of 0 becomes -1, for which choiceText()
    // gives an empty text. valueOfChoice() must stay the exact inverse.
    return id == 101 ? value - 1 : value;
}

int ConnectorField::valueOfChoice(int index) const
{
    return id == 101 ? index + 1 : index;
}

double ConnectorField::numericValue(int id, int index, UnitCode unit, int mode) const
{
    if (id == -1)
        id = this->id;
    const JobItem* jobItem = item();
    const ConnectorReference* reference = jobItem ? instanceOf(*jobItem, index) : nullptr;
    if (!reference)
        return 0;
    const Connector* record = ConnectorRecordOf(*reference);
    const double width = reference->endWidth, depth = reference->endDepth;
    const double half = CountsHalf(record) ? 0.5 : 1.0;
    double value = 0;
    switch (id) {
    case 34: value = width; break;
    case 35: value = depth; break;
    // A rectangular size has no single number, so the larger side stands for it: 300 by 500 gives
    // 500. A round end has only its width.
    case 393: case 482: value = RoundEnd(*reference) ? width : std::max(width, depth); break;
    case 394: value = record ? record->perimeter(width, depth, true) : 0; break;
    case 98: value = record ? record->quantityA(width, depth) : 0; break;
    case 287: value = record ? record->quantityB(width, depth) : 0; break;
    case 99: value = record ? record->countC() : 0; break;
    case 100: value = record ? record->perimeter(width, depth, false) * half : 0; break;
    case 408: value = record ? record->perimeter(width, depth, true) * half : 0; break;
    case 101: value = record ? record->kind : 0; break;
    case 116: value = record ? record->drawingKindOf() : ConnectorTypeWithoutRecord; break;
    case 118: value = ReferenceCosting::jointCount(*reference, *jobItem, jobItem->quantity); break;
    case 117:
        // Ends that are not round count twice: 4 joints give 8 here, but 4 on a round end.
        value = ReferenceCosting::jointCount(*reference, *jobItem, jobItem->quantity) * (RoundEnd(*reference) ? 1 : 2);
        break;
    case 267: value = ConnectorCost(*reference, *jobItem, AttachmentMaterial, nullptr); break;
    case 268: value = ConnectorCost(*reference, *jobItem, AttachmentWeight, nullptr); break;
    case 269: value = ConnectorCost(*reference, *jobItem, AttachmentInstallationTime, nullptr); break;
    case 270: value = ConnectorCost(*reference, *jobItem, AttachmentFabricationTime, nullptr); break;
    // The enlarged sizes count only where the record's option says so.
    case 36: value = ShowsFlag(record) ? width + record->allowance(0) : 0; break;
    case 37: value = ShowsFlag(record) ? depth + record->allowance(1) : 0; break;
    case 298: value = ShowsFlag(record) ? 1 : 0; break;
    // These ids exist only as text. Listing them keeps them from falling into the default, which
    // returns a count.
    case 33: case 407: case 416: case 417: case 419: value = 0; break;
    default: value = jobItem->connectorCount(0); break;
    }
    const UnitCode own = unitOfConnectorField(id);
    if (!unit.isSet())
        unit = own;
    // Ids without a unit of their own pass through unconverted, whatever unit is asked for.
    if (own.isSet() && unit.isSet() && own.word != unit.word)
        value = CurrentUnits().convert(value, own, unit);

    // Display modes: one connector, one piece of the item, the whole quantity.
    const int from = id == this->id ? defaultMode() : ConnectorOwnMode(id);
    // Mode 0 asks for the value as it stands. The starting mode is the field's defaultMode() only
    // for its own id, since that setting says nothing about another id.
    const int to = mode == 0 ? from : mode;
    if (from == 0 || from == to)
        return value;
    // The value goes to one piece of the item first and from there to the target mode. With 2
    // joints per piece and a quantity of 5, a value of 3 per connector becomes 3 * 2 = 6 per piece
    // and 6 * 5 = 30 for the whole. The divisions are skipped for a zero count or quantity.
    const double perPiece = ReferenceCosting::jointCount(*reference, *jobItem, 1);
    if (from == FieldModeOnePiece)
        value *= perPiece;
    else if (from == FieldModeWholeQuantity && jobItem->quantity != 0)
        value /= jobItem->quantity;
    if (to == FieldModeOnePiece && perPiece != 0)
        value /= perPiece;
    else if (to == FieldModeWholeQuantity)
        value *= jobItem->quantity;
    return value;
}

void ConnectorField::countText(String& out, int id, double value) const
{
    out = "";
    if (id == 118) {
        // The 1e-9 absorbs floating point noise, so a hair above 3 still prints "3", while 2.5 is
        // rounded up and marked as "3*".
        const double whole = std::ceil(value - 1e-9);
        out.appendFormat("%.0f%s", whole, whole - value > 1e-9 ? "*" : "");
    } else {
        // For 117 the mark means an odd count: 7 prints "7*" and 8 prints "8".
        const double whole = std::round(value);
        out.appendFormat("%.0f%s", whole, std::fmod(whole, 2.0) != 0 ? "*" : "");
    }
}

void ConnectorField::format(String& out, double value, UnitCode unit) const
{
    // No id is passed in here, so the field's own id decides.
    if (id == 117 || id == 118)
        countText(out, id, value);
    else
        ReportField::format(out, value, unit);
}

void ConnectorField::valueText(String& out, int id, int index, UnitCode unit, int mode) const
{
    out = "";
    if (id == -1)
        id = this->id;
    const JobItem* jobItem = item();
    const ConnectorReference* reference = jobItem ? instanceOf(*jobItem, index) : nullptr;
    if (!reference)
        return;
    const Connector* record = ConnectorRecordOf(*reference);
    if (!unit.isSet())
        unit = unitOfConnectorField(id);
    // Takes a length in BaseLength. The base class formatter is named outright to keep a size from
    // being printed as a count when the field's own id is 117 or 118.
    const auto length = [&](double value) {
        String text;
        ReportField::format(text, CurrentUnits().convert(value, UnitCode(BaseLength), unit), unit);
        return text;
    };
    switch (id) {
    case 33: out = reference->connectorName(); return;
    case 393: case 482: {
        if (RoundEnd(*reference)) {
            out = length(reference->endWidth);
            return;
        }
        double first = reference->endWidth, second = reference->endDepth;
        // Only 482 puts the larger side first: 300 by 500 reads as 500 x 300, where 393 keeps
        // width before depth.
        if (id == 482 && second > first)
            std::swap(first, second);
        out.format("%s x %s", length(first).c_str(), length(second).c_str());
        return;
    }
    case 407: case 416: case 417: case 419:
        if (record) {
            const Ancillary& related = id == 407 ? record->ancillaryARecord() : id == 416 ? record->ancillaryBRecord()
                                     : id == 417 ? record->ancillaryCRecord() : record->ancillaryDRecord();
            out = related.name;
        }
        return;
    case 101: case 116: case 298: {
        const int value = int(numericValue(id, index, unit, mode));
        // The choice is worked out from the id asked for, as choiceText() and choiceOfValue() look
        // at the field's own id. Without a record the shape value is 0, the choice -1, and the
        // text stays empty.
        const int choice = id == 101 ? value - 1 : value;
        const int count = id == 101 ? 3 : id == 116 ? 7 : 2;
        if (choice >= 0 && choice < count)
            out = DictionaryText(id == 101 ? ConnectorShapeTexts[choice] : id == 116 ? ConnectorTypeTexts[choice]
                                 : choice ? MsgConnectorYes : MsgConnectorNo);
        return;
    }
    case 117: case 118: countText(out, id, numericValue(id, index, unit, mode)); return;
    default: break;
    }
    ReportField::format(out, numericValue(id, index, unit, mode), unit);
}
