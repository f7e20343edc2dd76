/*
 * Reports the cut runs kept with a layout, one instance per run. Counting and reading both start
 * from the layout's pathRuns, and a layout without them has 0 instances. The numeric path takes
 * lengths in BaseLength and converts them on request; the text path reuses it, except for 800,
 * whose kind is handed to choiceText() as an index.
 */
#include "reports/fields/LayoutEntryField.h"

#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "nesting/LayoutRecords.h"
#include "nesting/NestLayout.h"

namespace {
enum : int { MsgRunStraight = 587 };
}

const PathRun* LayoutEntryField::runAt(int index) const
{
    const NestLayout* layout = layoutOf();
    return layout && layout->pathRuns ? layout->pathRuns->runs.at(index) : nullptr;
}

UnitCode LayoutEntryField::unitCode(int) const
{
    return UnitCode(id == 801 || id == 802 ? uint32_t(BaseLength) : uint32_t(UnitCodeUnset));
}

int LayoutEntryField::instanceCount(int) const
{
    const NestLayout* layout = layoutOf();
    return layout && layout->pathRuns ? layout->pathRuns->runs.count() : 0;
}

void LayoutEntryField::choiceText(String& out, int index) const
{
    out = "";
    if (id == 800 && (index == 0 || index == 1))
        out = DictionaryText(MsgRunStraight);
}

double LayoutEntryField::numericValue(int id, int index, UnitCode unit, int) const
{
    if (id == -1)
        id = this->id;
    const PathRun* run = runAt(index);
    if (!run)
        return 0;
    double value = 0;
    switch (id) {
    // The kind is a code, so it returns here before the unit conversion below.
    case 800: return run->kind;
    case 801: value = run->length; break;
    case 802: value = run->radius; break;
    default: return 0;
    }
    if (unit.isSet() && unit.word != BaseLength)
        value = CurrentUnits().convert(value, UnitCode(BaseLength), unit);
    return value;
}

void LayoutEntryField::valueText(String& out, int id, int index, UnitCode unit, int mode) const
{
    out = "";
    if (id == -1)
        id = this->id;
    const PathRun* run = runAt(index);
    if (!run)
        return;
    if (id == 800) {
        choiceText(out, run->kind);
        return;
    }
    // The unit is settled before the call so that the number and the unit given to format() agree.
    if (!unit.isSet())
        unit = unitCode(index);
    format(out, numericValue(id, index, unit, mode), unit);
}
