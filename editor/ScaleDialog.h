#pragma once
// The scale dialog: the part's width and height, a factor (free, millimetres to inches or inches to
// millimetres) or the new width or height it scales to, whether the whole outline is measured, and whether
// the leads scale too. Each value typed sets the others (ScaleValues); OK leaves the factor for the caller.

#include "controls/FormDialog.h"
#include "editor/DialogRules.h"

class CheckBox;
class NumberEdit;
class PartCanvas;
class RadioGroup;

class ScaleDialog : public FormDialog {
public:
    static constexpr int TemplateId = 9005;
    enum : int {
        ItemWidth = 9246, ItemHeight = 9247, ItemConversion = 9248, ItemFree = 9249, ItemToInches = 9250,
        ItemToMillimetres = 9251, ItemFactor = 9252, ItemNewWidth = 9253, ItemNewHeight = 9254,
        ItemScaleLeads = 9257, ItemMeasureAll = 9517
    };
    // Element masks of the measure: the cut outlines, or with the measure-flag the whole outline.
    static constexpr unsigned OutlineMask = 579, WholeMask = 2220;

    ScaleDialog(Window* parent, PartCanvas* canvas);

    int onInit(WindowMessage& m) override;

    ScaleValues values;
    int conversion = 0;
    int measureAll = 0;
    int scaleLeads = 0;

private:
    int onFactor(WindowMessage& m);
    int onNewWidth(WindowMessage& m);
    int onNewHeight(WindowMessage& m);
    int onConversion(WindowMessage& m);
    int onMeasure(WindowMessage& m);
    // The typed value into its variable; false while loading or when it fails its check.
    bool takeTyped(NumberEdit* edit);
    // Every display again but the one just typed.
    void reload(Control* typed);
    void measure(double& width, double& height) const;

    PartCanvas* canvas;
    bool busy = false;
    NumberEdit* widthEdit = nullptr;
    NumberEdit* heightEdit = nullptr;
    NumberEdit* factorEdit = nullptr;
    NumberEdit* newWidthEdit = nullptr;
    NumberEdit* newHeightEdit = nullptr;
    RadioGroup* conversionGroup = nullptr;
    CheckBox* measureCheck = nullptr;
    CheckBox* leadsCheck = nullptr;
};
