#pragma once
// The scale of the drawing on the tablet and the rounding of measured lengths: two presets (1:50 and 1:100,
// or 1/4 and 1/8 inch a foot) or a custom scale.

#include "controls/FormDialog.h"

class ComboBox;
class NumberEdit;
class QDetailDigitizer;

class DigitizerScaleDialog : public FormDialog {
public:
    enum : int { TemplateId = 7011, PresetId = 7261, ScaleId = 7247, RoundingId = 7260 };

    DigitizerScaleDialog(Window* parent, QDetailDigitizer& tablet);

    int onInit(WindowMessage& m) override;
    int validate() override;

    double editedScale() const { return scale; }
    double editedRounding() const { return rounding; }

private:
    int onPreset(WindowMessage& m);

    QDetailDigitizer& digitizer;
    double presets[2];
    double opened;
    double scale;
    double rounding;
    ComboBox* choice = nullptr;
    NumberEdit* scaleEdit = nullptr;
};
