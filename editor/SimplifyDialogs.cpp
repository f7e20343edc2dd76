/*
 * Edits the simplify settings on a copy, coarsely with two track bars or exactly in a second
 * dialog. The constructor turns the stored tolerances into shown ones and finds the bar positions
 * for them; takeBars() goes the other way, from bars to values. editValues() does both around the
 * exact dialog, and validate() takes the bars a last time before it writes the record.
 */
#include "editor/SimplifyDialogs.h"

#include "controls/Button.h"
#include "controls/EditBox.h"
#include "controls/TrackBar.h"
#include "database/Units.h"

SimplifyValuesDialog::SimplifyValuesDialog(Window* parent, PartEditorDefaults& values)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), values(values)
{
}

int SimplifyValuesDialog::onInit(WindowMessage&)
{
    // Lengths use this precision and the angle one decimal more: 3 for lengths gives 4 for the
    // angle.
    const int decimals = CurrentUnits().decimals(nullptr, nullptr);
    for (auto [id, value] : {std::pair{int(ItemFirst), &values.value1}, std::pair{int(ItemSecond), &values.value2},
                             std::pair{int(ItemThird), &values.value3}})
        (new NumberEdit(this, id, value, 0, decimals, 0, 2147483647.0))->load();
    (new NumberEdit(this, ItemAngle, &values.value4, 0, decimals + 1, 0, 180))->load();
    return 1;
}

SimplifySettingsDialog::SimplifySettingsDialog(Window* parent, PartEditorDefaults& record)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), record(record)
{
    values = record;
    metric = CurrentUnits().isMetric();
    for (double* t : {&values.value1, &values.value2, &values.value3})
        *t = ShownSimplifyTolerance(*t, metric);
    double t[3];
    tolerancesOut(t);
    positions.fromValues(t, values.value4, metric);
}

// Packs the three fields into the array form the positions work with. tolerancesIn() must keep the
// same order.
void SimplifySettingsDialog::tolerancesOut(double out[3]) const
{
    out[0] = values.value1;
    out[1] = values.value2;
    out[2] = values.value3;
}

void SimplifySettingsDialog::tolerancesIn(const double in[3])
{
    values.value1 = in[0];
    values.value2 = in[1];
    values.value3 = in[2];
}

int SimplifySettingsDialog::onInit(WindowMessage&)
{
    toleranceBar = new TrackBar(this, ItemTolerance, &positions.tolerance, 0, 6);
    angleBar = new TrackBar(this, ItemAngle, &positions.angle, 0, 6);
    scopeGroup = new RadioGroup(this, ItemScope, ItemSelected, ItemWholePart, &values.flag);
    toleranceBar->load();
    angleBar->load();
    scopeGroup->load();
    onCommand(this, &SimplifySettingsDialog::onValues, ItemValues);
    return 1;
}

void SimplifySettingsDialog::takeBars()
{
    // editValues() may run before onInit has made the bars; the positions then stand as they are.
    // Both bars are made together, so one test covers both.
    if (toleranceBar) {
        toleranceBar->save();
        angleBar->save();
    }
    double t[3];
    tolerancesOut(t);
    positions.toValues(t, values.value4, metric);
    tolerancesIn(t);
}

void SimplifySettingsDialog::editValues()
{
    // The bars are taken first so that the exact dialog opens on what they show.
    takeBars();
    SimplifyValuesDialog exact(this, values);
    exact.run(1);
    if (!exact.accepted)
        return;
    double t[3];
    tolerancesOut(t);
    positions.fromValues(t, values.value4, metric);
    if (toleranceBar) {
        toleranceBar->load();
        angleBar->load();
    }
}

int SimplifySettingsDialog::onValues(WindowMessage&)
{
    editValues();
    return 0;
}

int SimplifySettingsDialog::validate()
{
    const int refused = FormDialog::validate();
    if (refused)
        return refused;
    // Reached only when the base check passes, so a refusal leaves the caller's record untouched.
    takeBars();
    record = values;
    return 0;
}
