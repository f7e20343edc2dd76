/*
 * Edits the scale and rounding of a tablet's measure on copies, so the measure itself changes only
 * when validation passes. The constructor takes the values and the presets for the measure's unit
 * system, onInit binds the fields to the copies, and picking a list row rewrites the scale and
 * locks or frees its field.
 */
#include "windows/items/DigitizerScaleDialog.h"

#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "windows/items/ItemOptionGrid.h"
#include "windows/items/QDetailDigitizer.h"

#include <algorithm>

DigitizerScaleDialog::DigitizerScaleDialog(Window* parent, QDetailDigitizer& tablet)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), digitizer(tablet)
{
    const DigitizerMeasure& m = tablet.measure();
    presets[0] = m.imperial ? 48 : 50;
    presets[1] = m.imperial ? 96 : 100;
    opened = m.scale;
    scale = std::clamp(m.scale, 0.001, 1000.0);
    rounding = m.rounding;
}

int DigitizerScaleDialog::onInit(WindowMessage&)
{
    const int decimals = ItemGridDecimals();
    scaleEdit = new NumberEdit(this, ScaleId, &scale, 12, decimals, 0.001, 1000);
    new NumberEdit(this, RoundingId, &rounding, 12, decimals, 0.001, 2147483647.0);
    choice = new ComboBox(this, PresetId);
    const bool imperial = digitizer.measure().imperial;
    choice->addText(imperial ? "1/4 inch / foot" : "1:50");
    choice->addText(imperial ? "1/8 inch / foot" : "1:100");
    choice->addText("Custom");
    // Exact comparison is enough, as the presets are whole numbers: a metric scale of 100 opens on
    // row 1, one of 48 on the custom row with the field enabled.
    const int start = scale == presets[0] ? 0 : scale == presets[1] ? 1 : 2;
    choice->selectIndex(start);
    scaleEdit->enable(start == 2);
    choice->onSelect(this, &DigitizerScaleDialog::onPreset);
    return 1;
}

int DigitizerScaleDialog::onPreset(WindowMessage&)
{
    const int index = choice->getCurSel();
    // Going back to the custom row brings the scale the dialog opened with, not a number typed
    // since.
    scale = index == 0 ? presets[0] : index == 1 ? presets[1] : std::clamp(opened, 0.001, 1000.0);
    scaleEdit->load();
    scaleEdit->enable(index == 2);
    return 1;
}

int DigitizerScaleDialog::validate()
{
    if (const int refused = FormDialog::validate())
        return refused;
    DigitizerMeasure& m = digitizer.measure();
    m.scale = scale;
    m.rounding = rounding;
    return 0;
}
