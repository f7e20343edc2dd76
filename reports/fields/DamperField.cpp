/*
 * Reports one value for a damper of the current job item, chosen by a numeric field id and the
 * damper's index in the item's list. The damper supplies its own name, label and length, while the
 * gauge is looked up through the item's material. valueText() handles the ids that are text by
 * nature and sends the rest through numericValue(). A missing item or damper gives 0 or an empty
 * text.
 */
#include "reports/fields/DamperField.h"

#include "database/Database.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "jobs/JobItem.h"
#include "reports/fields/AttachmentModes.h"
#include "tables/components/AttachmentTableHooks.h"
#include "tables/components/DamperReference.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/MaterialTable.h"

namespace {
enum : int { MsgDamperModeOne = 3701, MsgDamperModeWhole = 3190, MsgDamperNo = 65, MsgDamperYes = 66 };

const DamperReference* DamperAt(const void* record, int index)
{
    // The record has to be a JobItem, or null when nothing is being reported.
    const auto* item = static_cast<const JobItem*>(record);
    return item ? item->dampers.at(index) : nullptr;
}

// The damper's gauge: its stored value, truncated, as a gauge of the item's material.
const Gauge* DamperGauge(const JobItem& item, const DamperReference& damper)
{
    const MaterialTable* materials = MaterialsOf(GetDatabase());
    // Truncation means a stored 2.9 selects gauge 2. Without a material table there is no gauge,
    // and callers test for null.
    return materials ? materials->gauge(item.material, int(damper.recordValue)) : nullptr;
}

bool DamperFitted(const DamperReference& damper)
{
    // The facts are filled in only because the call needs somewhere to put them; what counts is
    // whether a record was found. An index of 0 or below means no damper and saves the lookup.
    DamperRecordFacts facts;
    return damper.damperIndex > 0 && damper.record(facts);
}
}

UnitCode DamperField::unitCode(int) const
{
    return UnitCode(id == 382 ? uint32_t(BaseLength) : uint32_t(UnitCodeUnset));
}

int DamperField::instanceCount(int) const
{
    const auto* item = static_cast<const JobItem*>(contextObject());
    return item ? item->dampers.count() : 0;
}

void DamperField::modeText(String& out, int mode) const
{
    // Dampers have no text for the per-piece mode, hence the 0. Modes the helper does not handle
    // go to the base class.
    if (!AttachmentModeText(out, mode, MsgDamperModeOne, 0, MsgDamperModeWhole))
        ReportField::modeText(out, mode);
}

void DamperField::choiceText(String& out, int index) const
{
    out = "";
    // Index 0 is no and 1 is yes, matching the 0 and 1 that numericValue() returns for id 381.
    if (index >= 0 && index < choiceCount())
        out = DictionaryText(index ? MsgDamperYes : MsgDamperNo);
}

double DamperField::numericValue(int id, int index, UnitCode unit, int) const
{
    if (id == -1)
        id = this->id;
    const DamperReference* damper = DamperAt(contextObject(), index);
    if (!damper)
        return 0;
    const auto& item = *static_cast<const JobItem*>(contextObject());
    switch (id) {
    case 381: return DamperFitted(*damper) ? 1 : 0;
    case 383: {
        const Gauge* gauge = DamperGauge(item, *damper);
        // As a number the gauge is its thickness; as text valueText() shows the gauge's label
        // instead.
        return gauge ? gauge->thickness : 0;
    }
    case 382: {
        const double length = damper->sizeDifference();
        // The length comes in BaseLength, so an unset unit or BaseLength itself needs no
        // conversion.
        return unit.isSet() && unit.word != BaseLength ? CurrentUnits().convert(length, UnitCode(BaseLength), unit)
                                                       : length;
    }
    // Text-only ids give 0, which keeps them apart from the default, where an unknown id yields
    // the number of dampers.
    case 379: case 380: case 384: return 0;
    default: return item.dampers.count();
    }
}

void DamperField::valueText(String& out, int id, int index, UnitCode unit, int mode) const
{
    out = "";
    if (id == -1)
        id = this->id;
    const DamperReference* damper = DamperAt(contextObject(), index);
    if (!damper)
        return;
    const auto& item = *static_cast<const JobItem*>(contextObject());
    switch (id) {
    case 379: out = damper->damperName(); return;
    case 380: out = damper->label; return;
    case 381: choiceText(out, DamperFitted(*damper) ? 1 : 0); return;
    case 384:
        // Without a material table the text stays empty.
        if (const MaterialTable* materials = MaterialsOf(GetDatabase()))
            out = materials->describe(item.material, int(damper->recordValue), -1);
        return;
    case 383:
        if (const Gauge* gauge = DamperGauge(item, *damper))
            out = gauge->label();
        return;
    default: break;
    }
    if (!unit.isSet())
        unit = unitCode(index);
    format(out, numericValue(id, index, unit, mode), unit);
}
