/*
 * Measures the part and keeps the factor, the new width and the new height in step while one of
 * them is typed. A change handler saves its control into values, lets ScaleValues work out the
 * others, and calls reload() to show them. The busy flag is shared by the handlers and is set
 * while the dialog fills its own controls, so that this is not taken for typing. The part itself
 * is not scaled here; the result stays in the public fields.
 */
#include "editor/ScaleDialog.h"

#include "controls/Button.h"
#include "controls/EditBox.h"
#include "database/Units.h"
#include "editor/PartCanvas.h"
#include "geometry/Part.h"

namespace {

// The units' length precision: a conversion to inches needs its three decimals.
int ScaleLengthDecimals()
{
    return CurrentUnits().decimals(nullptr, nullptr);
}

}  // namespace

ScaleDialog::ScaleDialog(Window* parent, PartCanvas* canvas)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), values(0, 0), canvas(canvas)
{
    double w = 0, h = 0;
    measure(w, h);
    values = ScaleValues(w, h);
}

void ScaleDialog::measure(double& width, double& height) const
{
    // Both sizes stay 0 when there is no part or its box is not valid.
    width = height = 0;
    if (!canvas || !canvas->workingPart)
        return;
    Extent box;
    canvas->workingPart->invalidate(true, false, true);
    canvas->workingPart->extents(box, measureAll ? WholeMask : OutlineMask);
    if (box.isValid()) {
        width = box.width();
        height = box.height();
    }
}

int ScaleDialog::onInit(WindowMessage&)
{
    busy = true;
    const int decimals = ScaleLengthDecimals();
    const double tolerance = CurrentUnits().tolerance();
    widthEdit = new NumberEdit(this, ItemWidth, &values.width, 0, decimals, 0, 2147483647.0);
    heightEdit = new NumberEdit(this, ItemHeight, &values.height, 0, decimals, 0, 2147483647.0);
    // The measured size is for display only, so neither field can be typed in or gets a change
    // handler.
    widthEdit->enable(false);
    heightEdit->enable(false);
    // The lower bounds keep the factor and the new sizes above zero, since a size of 0 would mean
    // a factor of 0.
    factorEdit = new NumberEdit(this, ItemFactor, &values.factor, 0, 6, 1e-6, 2147483647.0);
    newWidthEdit = new NumberEdit(this, ItemNewWidth, &values.newWidth, 0, decimals, tolerance, 2147483647.0);
    newHeightEdit = new NumberEdit(this, ItemNewHeight, &values.newHeight, 0, decimals, tolerance, 2147483647.0);
    conversionGroup = new RadioGroup(this, ItemConversion, ItemFree, ItemToMillimetres, &conversion);
    measureCheck = new CheckBox(this, ItemMeasureAll, &measureAll);
    leadsCheck = new CheckBox(this, ItemScaleLeads, &scaleLeads);
    factorEdit->onChange(this, &ScaleDialog::onFactor);
    newWidthEdit->onChange(this, &ScaleDialog::onNewWidth);
    newHeightEdit->onChange(this, &ScaleDialog::onNewHeight);
    conversionGroup->onClick(this, &ScaleDialog::onConversion);
    onCommand(this, &ScaleDialog::onMeasure, ItemMeasureAll);
    reload(nullptr);
    busy = false;
    return 1;
}

void ScaleDialog::reload(Control* typed)
{
    // The former state is restored instead of plain false, because onInit calls this while busy
    // and must remain so until its end.
    const bool wasBusy = busy;
    busy = true;
    for (Control* control : std::initializer_list<Control*>{widthEdit, heightEdit, factorEdit, newWidthEdit,
                                                            newHeightEdit, conversionGroup, measureCheck, leadsCheck})
        if (control && control != typed)
            control->load();
    busy = wasBusy;
}

bool ScaleDialog::takeTyped(NumberEdit* edit)
{
    // busy is tested first, so a control that is just being loaded is neither checked nor saved.
    if (busy || !edit->validate())
        return false;
    edit->save();
    return true;
}

int ScaleDialog::onFactor(WindowMessage&)
{
    if (!takeTyped(factorEdit))
        return 0;
    values.typeFactor(values.factor);
    conversion = 0;
    reload(factorEdit);
    return 0;
}

// A factor of the size's own is no longer a conversion.
int ScaleDialog::onNewWidth(WindowMessage&)
{
    if (!takeTyped(newWidthEdit))
        return 0;
    values.typeNewWidth(values.newWidth);
    conversion = 0;
    reload(newWidthEdit);
    return 0;
}

int ScaleDialog::onNewHeight(WindowMessage&)
{
    if (!takeTyped(newHeightEdit))
        return 0;
    values.typeNewHeight(values.newHeight);
    conversion = 0;
    reload(newHeightEdit);
    return 0;
}

int ScaleDialog::onConversion(WindowMessage&)
{
    if (busy)
        return 0;
    conversionGroup->save();
    values.chooseConversion(conversion);
    reload(conversionGroup);
    return 0;
}

int ScaleDialog::onMeasure(WindowMessage&)
{
    if (busy)
        return 0;
    // The flag must be saved before measuring, because measure() chooses its mask by measureAll.
    measureCheck->save();
    double w = 0, h = 0;
    measure(w, h);
    values.remeasure(w, h);
    reload(measureCheck);
    return 0;
}
