#pragma once
// The page on which a field's format record is edited: caption, unit, decimals, rounding, display mode,
// which instance of a multi-valued field, and (in the template editor) the alignment. The template editor
// shows it in its tab control for the selected column; a field's editProperties adds it to a layout
// element's property sheet. The page works on a form copied out of the record and writes it back when it
// is applied (the editor) or the sheet is accepted (a layout element).

#include "controls/CaptionedDialog.h"
#include "database/UnitCode.h"
#include "reports/templates/FieldFormat.h"

class ComboBox;
class EditBox;
class FieldElement;
class FilterTerm;
class RadioGroup;
class ReportField;
class SpinEdit;
class TabControl;
class TextStyle;
class UnitComboBox;

class FieldFormatPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4142;
    enum : int {
        ItemCaption = 5248, ItemUnit = 4873, ItemAppendUnit = 5247, ItemMinDecimals = 4874, ItemMaxDecimals = 4875,
        ItemRounding = 5450, ItemMode = 5403, ItemInstanceGroup = 5391, ItemAllInstances = 5388,
        ItemOneInstance = 5389, ItemInstance = 5390, ItemChoice = 5402, ItemChoiceLabel = 5404
    };

    // In the template editor's tab control (context kind 4); imperial bounds the decimals at 5, else 3.
    FieldFormatPage(TabControl* tabs, bool imperial, int kind = FormatKindTemplate);
    // On a layout element's sheet: the element's format record when it has one (a FieldElement), with the
    // element's kind as context. The units are the installation's.
    FieldFormatPage(PropertySheet* sheet, int fieldId, TextStyle* element, int kind);
    ~FieldFormatPage() override;

    int onInit(WindowMessage& m) override;
    // The sheet form writes the form into the element once the sheet is accepted.
    int validate() override;
    // In the template editor the page applies its values when its tab is left.
    int onKillActive(int direction) override;

    // The template form: shows a column's record (null: cleared and disabled).
    void showColumn(FilterTerm* column);
    // Writes the form into the bound column's record; false when a control refused its value.
    bool applyColumn();
    void setReadOnly(bool on);

    const FieldFormatForm& shownForm() const { return form; }

private:
    int onInstanceGroup(WindowMessage& m);
    int onInstanceNumber(WindowMessage& m);
    // The form into the controls: lists, values, enabled states and captions.
    void showForm();
    void enableControls();
    void applyTo(FieldElement& record);

    int kind;
    bool imperial;
    bool readOnly = false;
    bool showing = false;
    ReportField* field = nullptr;       // the column's, or owned (sheet form)
    bool ownsField = false;
    FieldElement* target = nullptr;     // not owned: the element (sheet form) or the column's record
    FilterTerm* column = nullptr;       // not owned
    FieldFormatForm form;
    UnitCode unit{UnitCodeUnset};
    int appendUnit = 0;
    int shownInstance = 1;
    EditBox* captionEdit = nullptr;     // the page's children
    UnitComboBox* units = nullptr;
    SpinEdit* minDecimals = nullptr;
    SpinEdit* maxDecimals = nullptr;
    ComboBox* rounding = nullptr;
    ComboBox* modes = nullptr;
    RadioGroup* instances = nullptr;
    SpinEdit* instance = nullptr;
    ComboBox* choices = nullptr;
};

// What ReportField::editProperties adds for a field element: the format page, when a sheet and a field
// element are given. Answers the number of pages added.
int AddFieldFormatPage(PropertySheet* sheet, int fieldId, TextStyle* element, int kind);
