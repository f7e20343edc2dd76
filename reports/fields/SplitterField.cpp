/*
 * Reports one value per splitter reference of the current job item. numericValue measures the
 * vanes or reads the record, converts lengths to the unit asked for and then moves the result to
 * the quantity mode. valueText writes the names, the list of vane sizes and the yes/no itself, and
 * formats the remaining ids from numericValue. Both take an id's own unit from
 * unitOfSplitterField, so a length missing there would be neither converted nor given a default
 * unit.
 */
#include "reports/fields/SplitterField.h"

#include "costing/ReferenceCosts.h"
#include "database/Database.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "jobs/JobItem.h"
#include "reports/JobItemField.h"
#include "reports/fields/AttachmentModes.h"
#include "tables/components/Splitter.h"
#include "tables/components/SplitterReference.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/MaterialTable.h"

namespace {
enum : int { MsgSplitterModeOne = 3194, MsgSplitterModeWhole = 3190, MsgSplitterNo = 65, MsgSplitterYes = 66 };

// The record is cast unchecked and must be a JobItem or null. Callers test the result for null
// before using either the splitter or the item.
const SplitterReference* SplitterAt(const void* record, int index)
{
    const auto* item = static_cast<const JobItem*>(record);
    return item ? item->splitters.at(index) : nullptr;
}

// Vane i's size: the blade's end point with the record's folds, less the item's gauge thickness.
Point3 VaneSize(const JobItem& item, const SplitterReference& splitter, int vane)
{
    const MaterialTable* materials = MaterialsOf(GetDatabase());
    // Without a material table or a matching gauge the thickness is taken as 0.
    const Gauge* gauge = materials ? materials->gauge(item.material, item.gauge) : nullptr;
    return splitter.bladePoint(vane, gauge ? gauge->thickness : 0);
}
}

UnitCode SplitterField::unitOfSplitterField(int id)
{
    switch (id) {
    case 124: case 125: case 126: return UnitCode(BaseLength);
    default: return UnitCode(UnitCodeUnset);
    }
}

UnitCode SplitterField::unitCode(int) const
{
    return unitOfSplitterField(id);
}

int SplitterField::instanceCount(int) const
{
    const auto* item = static_cast<const JobItem*>(contextObject());
    return item ? item->splitters.count() : 0;
}

void SplitterField::modeText(String& out, int mode) const
{
    // A mode the shared helper has no text for is left to the base class.
    if (!AttachmentModeText(out, mode, MsgSplitterModeOne, 0, MsgSplitterModeWhole))
        ReportField::modeText(out, mode);
}

void SplitterField::choiceText(String& out, int index) const
{
    out = "";
    // Index 0 is no and 1 is yes, matching the 0 and 1 numericValue gives for id 128. For other
    // ids choiceCount is 0, so the text stays empty.
    if (index >= 0 && index < choiceCount())
        out = DictionaryText(index ? MsgSplitterYes : MsgSplitterNo);
}

double SplitterField::numericValue(int id, int index, UnitCode unit, int mode) const
{
    if (id == -1)
        id = this->id;
    const SplitterReference* splitter = SplitterAt(contextObject(), index);
    if (!splitter)
        return 0;
    const auto& item = *static_cast<const JobItem*>(contextObject());
    const int vanes = int(splitter->blades.size());
    double value = 0;
    switch (id) {
    // As a number, id 126 is the vane count just like 127; the sizes themselves exist only in
    // valueText.
    case 126: case 127: value = vanes; break;
    // The height comes from the first vane alone, while id 125 adds up the widths: vanes 300, 320
    // and 340 wide give 960.
    case 124: value = vanes > 0 ? VaneSize(item, *splitter, 0).y : 0; break;
    case 125:
        for (int i = 0; i < vanes; i++)
            value += VaneSize(item, *splitter, i).x;
        break;
    case 321: value = SplitterCosting::fixingCount(*splitter); break;
    // A yes/no of the record: no unit, no quantity.
    case 128: {
        const Splitter* record = splitter->record();
        // Returns ahead of the unit and quantity steps, so a yes on an item with quantity 10 is
        // still 1.
        return record && record->makePart != 0 ? 1 : 0;
    }
    default: return 0;
    }
    // Id 126 is listed as a length for the sake of its text. Its number is a count, so the unit is
    // dropped here; otherwise 3 vanes would be converted as if they were a length.
    const UnitCode own = id == 126 ? UnitCode(UnitCodeUnset) : unitOfSplitterField(id);
    if (own.isSet() && unit.isSet() && own.word != unit.word)
        value = CurrentUnits().convert(value, own, unit);
    // One splitter to the item's quantity and back.
    const int from = id == this->id ? defaultMode() : (id == 125 || id == 127 || id == 321 ? FieldModeOnePiece : 0);
    // Mode 0 asks for no particular mode, so the starting mode is passed as the target as well.
    return MoveOneToQuantity(value, item.quantity, from, mode == 0 ? from : mode);
}

void SplitterField::valueText(String& out, int id, int index, UnitCode unit, int mode) const
{
    out = "";
    if (id == -1)
        id = this->id;
    const SplitterReference* splitter = SplitterAt(contextObject(), index);
    if (!splitter)
        return;
    // Filled in before the switch because the vane sizes below are converted to this unit, and a
    // caller may leave it unset.
    if (!unit.isSet())
        unit = unitOfSplitterField(id);
    switch (id) {
    case 123: out = splitter->splitterName(); return;
    case 320:
        if (const Splitter* record = splitter->record())
            out = record->fixingAncillaryName();
        return;
    case 126: {
        const auto& item = *static_cast<const JobItem*>(contextObject());
        const Units units = CurrentUnits();
        // Gives one pair per vane in blade order, such as "300 x 200, 320 x 200". A splitter
        // without vanes leaves the text empty.
        for (int i = 0; i < int(splitter->blades.size()); i++) {
            const Point3 size = VaneSize(item, *splitter, i);
            String first, second;
            formatDecimal(first, units.convert(size.x, UnitCode(BaseLength), unit));
            formatDecimal(second, units.convert(size.y, UnitCode(BaseLength), unit));
            if (i > 0)
                out.append(", ");
            out.appendFormat("%s x %s", first.c_str(), second.c_str());
        }
        return;
    }
    case 128: out = DictionaryText(numericValue(id, index, unit, mode) != 0 ? MsgSplitterYes : MsgSplitterNo); return;
    default: break;
    }
    format(out, numericValue(id, index, unit, mode), unit);
}
