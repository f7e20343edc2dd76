#include "reports/templates/FieldFormat.h"

#include "database/FieldElement.h"
#include "database/ReportField.h"
#include "database/Units.h"

#include <algorithm>

namespace {
enum : int { MsgInstances = 3628, MsgSingleValue = 4453 };

// Time values round by their own steps (minutes, hours), never by a rounding mode.
constexpr int TimeDimension = UnitTime;

String AutomaticCaption(const ReportField& field, int instance)
{
    FieldElement plain;
    plain.instanceIndex = instance;
    String out;
    field.caption(out, &plain, false);
    return out;
}

int ShownDecimals(int stored, int fallback, int limit)
{
    return std::clamp(stored < 0 ? fallback : stored, 0, limit);
}
} // namespace

FormatKindParts FormatPartsOfKind(int kind)
{
    FormatKindParts parts;
    parts.allInstances = kind == 4 || kind == 0 || kind == 3;
    parts.unit = kind == 4 || kind == 1 || kind == 2 || kind == 5 || kind == 3;
    parts.displayMode = kind == 4 || kind == 1 || kind == 5 || kind == 3;
    parts.choice = kind == 4 || kind == 1;
    return parts;
}

FieldFormatForm ShowFieldFormat(const ReportField* field, const FieldElement& stored, int kind, bool imperial)
{
    const FormatKindParts parts = FormatPartsOfKind(kind);
    FieldFormatForm form;
    FieldElement record(stored);
    record.applyDefaults(const_cast<ReportField*>(field));
    form.caption = record.caption;
    form.decimalsLimit = FormatDecimalsLimit(imperial);

    form.multiValue = field && field->isMultiValue();
    if (form.multiValue) {
        form.groupEnabled = true;
        form.allEnabled = parts.allInstances;
        form.groupCaption = MsgInstances;
        const bool all = parts.allInstances && record.instanceIndex < 0;
        form.oneChosen = all ? 0 : 1;
        form.instanceNumber = record.instanceIndex < 0 ? 1 : record.instanceIndex + 1;
    } else {
        form.groupCaption = MsgSingleValue;
        form.oneChosen = -1;
        form.instanceNumber = 1;
    }

    form.unitEnabled = field && parts.unit && record.unitCode.isSet();

    if (field && field->isNumeric()) {
        int shown = 0;
        CurrentUnits().decimals(&shown, nullptr);
        form.decimalsEnabled = true;
        const UnitCode unit = record.unitCode.isSet() ? record.unitCode : field->unitCode(-1);
        form.roundingEnabled = unit.dimension() != TimeDimension;
        form.minDecimals = ShownDecimals(record.minDecimals, shown, form.decimalsLimit);
        form.maxDecimals = std::max(form.minDecimals, ShownDecimals(record.maxDecimals, shown, form.decimalsLimit));
        form.roundMode = form.roundingEnabled ? std::clamp(int(record.roundMode), 0, 2) : 0;
    }

    if (field && parts.displayMode) {
        for (int mode : FormatModes) {
            String name;
            field->modeText(name, mode);
            if (name.equals("*"))
                continue;
            form.modes.push_back(mode);
            form.modeNames.push_back(name);
        }
        const auto at = std::find(form.modes.begin(), form.modes.end(), int(record.displayMode));
        form.modeChoice = at == form.modes.end() ? -1 : int(at - form.modes.begin());
        form.modeEnabled = form.modeChoice >= 0;
    }

    form.choiceShown = parts.choice;
    form.choice = record.hAlign == 0 ? 1 : record.hAlign == 1 ? 2 : 0;
    return form;
}

void ApplyFieldFormat(const FieldFormatForm& form, const ReportField* field, int kind, FieldElement& record)
{
    const FormatKindParts parts = FormatPartsOfKind(kind);
    record.caption = form.caption;
    if (form.multiValue && form.oneChosen == 1)
        record.instanceIndex = std::max(form.instanceNumber, 1) - 1;
    else
        record.instanceIndex = -1;
    if (form.decimalsEnabled) {
        const int low = std::clamp(form.minDecimals, 0, form.decimalsLimit);
        record.minDecimals = low;
        record.maxDecimals = std::clamp(form.maxDecimals, low, form.decimalsLimit);
        record.roundMode = form.roundingEnabled ? std::clamp(form.roundMode, 0, 2) : 0;
    }
    if (field && parts.displayMode) {
        const bool chosen = form.modeChoice >= 0 && form.modeChoice < int(form.modes.size());
        record.displayMode = chosen ? form.modes[size_t(form.modeChoice)] : 0;
    }
    if (parts.choice)
        record.hAlign = form.choice - 1;
}

String CaptionAfterInstanceChange(const ReportField& field, const String& shown, int previous, int next)
{
    // The field's plain caption is automatic too: the box shows it while every instance was chosen.
    if (!shown.isEmpty() && !shown.equals(AutomaticCaption(field, previous - 1)) &&
        !shown.equals(AutomaticCaption(field, -1)))
        return shown;
    return AutomaticCaption(field, next - 1);
}
