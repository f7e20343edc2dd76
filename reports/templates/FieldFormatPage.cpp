#include "reports/templates/FieldFormatPage.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/PropertySheet.h"
#include "controls/TabControl.h"
#include "database/FieldElement.h"
#include "database/FilterTerm.h"
#include "database/ReportField.h"
#include "database/TableRegistry.h"
#include "database/UnitComboBox.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"

#include <windows.h>

#include <cstdlib>

namespace {
enum : int {
    MsgSheetCaption = 9761,
    MsgRoundNearest = 3867, MsgRoundUp = 3868, MsgRoundDown = 3869,
    MsgLeft = 1189, MsgCentred = 1190, MsgRight = 1191
};
constexpr int InstanceLimit = 9999;

void EnableItem(HWND page, int id, bool on)
{
    if (HWND item = GetDlgItem(page, id))
        EnableWindow(item, on ? TRUE : FALSE);
}
} // namespace

FieldFormatPage::FieldFormatPage(TabControl* tabs, bool imperial, int kind)
    : CaptionedDialog(tabs, ResourceRef(TemplateId)), kind(kind), imperial(imperial)
{
    form = ShowFieldFormat(nullptr, FieldElement(), kind, imperial);
}

FieldFormatPage::FieldFormatPage(PropertySheet* sheet, int fieldId, TextStyle* element, int kind)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), TheDictionary().text(MsgSheetCaption)), kind(kind),
      imperial(CurrentUnits().isImperial())
{
    target = dynamic_cast<FieldElement*>(element);
    if (target) {
        field = GetTableRegistry().openCopy(fieldId);
        ownsField = field != nullptr;
    }
    form = ShowFieldFormat(field, target ? *target : FieldElement(), kind, imperial);
    if (target)
        unit = target->unitCode, appendUnit = target->unitShown;
}

FieldFormatPage::~FieldFormatPage()
{
    if (ownsField)
        delete field;
}

int FieldFormatPage::onInit(WindowMessage&)
{
    const int limit = form.decimalsLimit;
    captionEdit = new EditBox(this, ItemCaption, &form.caption);
    units = new UnitComboBox(this, ItemUnit, &unit, false);
    new CheckBox(this, ItemAppendUnit, &appendUnit);
    minDecimals = new SpinEdit(this, ItemMinDecimals, &form.minDecimals, 0, limit, 1);
    maxDecimals = new SpinEdit(this, ItemMaxDecimals, &form.maxDecimals, 0, limit, 1);
    rounding = new ComboBox(this, ItemRounding, &form.roundMode);
    for (int message : {MsgRoundNearest, MsgRoundUp, MsgRoundDown})
        rounding->addText(TheDictionary().text(message));
    modes = new ComboBox(this, ItemMode, &form.modeChoice);
    instances = new RadioGroup(this, ItemInstanceGroup, ItemAllInstances, ItemOneInstance, &form.oneChosen);
    instances->onClick(this, &FieldFormatPage::onInstanceGroup);
    instance = new SpinEdit(this, ItemInstance, &form.instanceNumber, 1, InstanceLimit, 1);
    instance->onChange(this, &FieldFormatPage::onInstanceNumber);
    choices = new ComboBox(this, ItemChoice, &form.choice);
    for (int message : {MsgLeft, MsgCentred, MsgRight})
        choices->addText(TheDictionary().text(message));
    showForm();
    return 1;
}

void FieldFormatPage::showForm()
{
    if (!handle())
        return;
    showing = true;
    modes->clear();
    for (const String& name : form.modeNames)
        modes->addText(name.c_str());
    units->bind(&unit);
    units->fill();
    shownInstance = form.instanceNumber;
    firstInvalidControl();
    SetDlgItemTextA(handle(), ItemInstanceGroup, form.groupCaption ? TheDictionary().text(form.groupCaption) : "");
    const int show = form.choiceShown ? SW_SHOW : SW_HIDE;
    ShowWindow(GetDlgItem(handle(), ItemChoice), show);
    ShowWindow(GetDlgItem(handle(), ItemChoiceLabel), show);
    if (!form.decimalsEnabled) {
        SetDlgItemTextA(handle(), ItemMinDecimals, "");
        SetDlgItemTextA(handle(), ItemMaxDecimals, "");
        rounding->selectIndex(-1);
    }
    enableControls();
    showing = false;
}

void FieldFormatPage::enableControls()
{
    HWND h = handle();
    if (!h)
        return;
    const bool on = target && !readOnly;
    EnableItem(h, ItemCaption, on);
    const bool unitOn = on && form.unitEnabled;
    EnableItem(h, ItemUnit, unitOn && units->enabled);
    EnableItem(h, ItemAppendUnit, unitOn);
    EnableItem(h, ItemMinDecimals, on && form.decimalsEnabled);
    EnableItem(h, ItemMaxDecimals, on && form.decimalsEnabled);
    EnableItem(h, ItemRounding, on && form.decimalsEnabled && form.roundingEnabled);
    EnableItem(h, ItemMode, on && form.modeEnabled);
    EnableItem(h, ItemInstanceGroup, on && form.groupEnabled);
    EnableItem(h, ItemAllInstances, on && form.groupEnabled && form.allEnabled);
    EnableItem(h, ItemOneInstance, on && form.groupEnabled);
    EnableItem(h, ItemInstance, on && form.groupEnabled && instances->selection() == 1);
    EnableItem(h, ItemChoice, on && form.choiceShown);
    EnableItem(h, ItemChoiceLabel, on && form.choiceShown);
}

int FieldFormatPage::onInstanceGroup(WindowMessage&)
{
    if (!showing)
        enableControls();
    return 1;
}

int FieldFormatPage::onInstanceNumber(WindowMessage&)
{
    if (showing || !field || !form.multiValue)
        return 1;
    const int next = std::atoi(instance->text().c_str());
    if (next < 1 || next > InstanceLimit)
        return 1;
    const String shown = captionEdit->text();
    const String updated = CaptionAfterInstanceChange(*field, shown, shownInstance, next);
    shownInstance = next;
    if (!updated.equals(shown))
        captionEdit->setText(updated.c_str());
    return 1;
}

void FieldFormatPage::showColumn(FilterTerm* shownColumn)
{
    column = shownColumn;
    field = column ? column->table() : nullptr;
    target = column ? column->record() : nullptr;
    form = ShowFieldFormat(field, target ? *target : FieldElement(), kind, imperial);
    if (target) {
        FieldElement filled(*target);
        filled.applyDefaults(field);
        unit = filled.unitCode;
        appendUnit = filled.unitShown;
    } else {
        unit = UnitCode(UnitCodeUnset);
        appendUnit = 0;
        form.caption = "";
    }
    showForm();
}

void FieldFormatPage::applyTo(FieldElement& record)
{
    ApplyFieldFormat(form, field, kind, record);
    if (form.unitEnabled) {
        record.unitCode = unit;
        record.unitShown = appendUnit;
    }
}

bool FieldFormatPage::applyColumn()
{
    if (!column || !target || readOnly)
        return true;
    if (CaptionedDialog::validate())
        return false;
    // The record keeps only what differs from the field's defaults, as a layout editor stores it.
    FieldElement edited(*target);
    edited.applyDefaults(field);
    applyTo(edited);
    edited.stripDefaults(field);
    target->copyFormat(edited);
    target->hAlign = edited.hAlign;
    return true;
}

void FieldFormatPage::setReadOnly(bool on)
{
    readOnly = on;
    enableControls();
}

int FieldFormatPage::validate()
{
    if (column || !propertySheet())
        return applyColumn() ? 0 : 1;
    const int result = CaptionedDialog::validate();
    if (!result && target)
        applyTo(*target);
    return result;
}

int FieldFormatPage::onKillActive(int)
{
    return applyColumn() ? 1 : 0;
}

int AddFieldFormatPage(PropertySheet* sheet, int fieldId, TextStyle* element, int kind)
{
    if (!sheet || !dynamic_cast<FieldElement*>(element))
        return 0;
    sheet->addPage(new FieldFormatPage(sheet, fieldId, element, kind));
    return 1;
}
