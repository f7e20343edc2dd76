/*
 * Reports the rolled shells held in the current job item's markers, one instance per shell.
 * valueText answers the name, shape, flag, seam and connector ids directly; the dimensions go
 * through numericValue, which reads them in the base length and converts on request. A missing
 * item or shell gives 0 or empty text.
 */
#include "reports/fields/SeamConnectorField.h"

#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "jobs/JobItem.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/RolledShell.h"
#include "tables/components/SeamReference.h"

namespace {
enum : int { MsgShellNo = 65, MsgShellYes = 66, MsgShellRound = 142, MsgShellOval = 385 };

bool IsShellLength(int id)
{
    // Must list the ids that numericValue computes; one left out here would be formatted without a
    // unit.
    return (id >= 212 && id <= 215) || id == 239 || id == 240;
}
}

const RolledShell* SeamConnectorField::shellAt(int index) const
{
    // The cast is unchecked, so the field may be used only where the context object is a job item.
    const auto* item = static_cast<const JobItem*>(contextObject());
    return item ? item->markers.at(index) : nullptr;
}

UnitCode SeamConnectorField::unitCode(int) const
{
    return UnitCode(IsShellLength(id) ? uint32_t(BaseLength) : uint32_t(UnitCodeUnset));
}

int SeamConnectorField::instanceCount(int) const
{
    const auto* item = static_cast<const JobItem*>(contextObject());
    return item ? item->markers.count() : 0;
}

double SeamConnectorField::numericValue(int id, int index, UnitCode unit, int) const
{
    if (id == -1)
        id = this->id;
    const RolledShell* shell = shellAt(index);
    if (!shell)
        return 0;
    double value = 0;
    switch (id) {
    case 212: value = shell->secondAxis; break;
    case 213: value = shell->diameter; break;
    case 214: value = shell->blankLength(true); break;
    case 215: value = shell->girth(true); break;
    case 239: value = shell->girth(false); break;
    case 240: value = shell->length; break;
    // Leaves before the conversion, so an id without a dimension is 0 in any unit.
    default: return 0;
    }
    // An unset unit means the base length, as stored.
    if (unit.isSet() && unit.word != BaseLength)
        value = CurrentUnits().convert(value, UnitCode(BaseLength), unit);
    return value;
}

void SeamConnectorField::valueText(String& out, int id, int index, UnitCode unit, int mode) const
{
    out = "";
    if (id == -1)
        id = this->id;
    const RolledShell* shell = shellAt(index);
    if (!shell)
        return;
    switch (id) {
    case 209: out = shell->labelText(); return;
    case 210: out = DictionaryText(shell->isOval() ? MsgShellOval : MsgShellRound); return;
    case 211: out = DictionaryText(shell->makeBlank ? MsgShellYes : MsgShellNo); return;
    // The shell keeps only indexes; a temporary reference made from the index looks the name up.
    case 216: out = SeamReference(shell->seamIndex).seamName(); return;
    case 217: out = ConnectorReference(shell->connectorIndex).connectorName(); return;
    default: break;
    }
    if (!unit.isSet())
        unit = unitCode(index);
    // Passes the same unit to both calls, so the number and its unit text agree.
    format(out, numericValue(id, index, unit, mode), unit);
}
