#pragma once
// The simplify command's settings: the scope (the picked islands or the whole part) and two track bars
// over the tolerance and angle tables; the exact values dialog edits the three tolerances and the angle
// themselves. OK writes the dialog's copy back into the database's record.

#include "controls/FormDialog.h"
#include "database/Setup.h"
#include "editor/DialogRules.h"

class NumberEdit;
class RadioGroup;
class TrackBar;

class SimplifyValuesDialog : public FormDialog {
public:
    static constexpr int TemplateId = 9031;
    enum : int { ItemFirst = 9290, ItemSecond = 9289, ItemThird = 9288, ItemAngle = 9283 };

    // Edits the record in place on OK.
    SimplifyValuesDialog(Window* parent, PartEditorDefaults& values);
    int onInit(WindowMessage& m) override;

private:
    PartEditorDefaults& values;
};

class SimplifySettingsDialog : public FormDialog {
public:
    static constexpr int TemplateId = 9008;
    enum : int {
        ItemScope = 9284,
        ItemSelected = 9285,
        ItemWholePart = 9286,
        ItemValues = 9511,
        ItemTolerance = 9512,
        ItemAngle = 9513
    };

    // The record is copied; OK writes the copy back into it.
    SimplifySettingsDialog(Window* parent, PartEditorDefaults& record);
    int onInit(WindowMessage& m) override;
    int validate() override;
    // Opens the exact values on the copy, as button 9511 does.
    void editValues();

    PartEditorDefaults values;
    SimplifyPositions positions;

private:
    int onValues(WindowMessage& m);
    void takeBars();
    void tolerancesOut(double out[3]) const;
    void tolerancesIn(const double in[3]);

    PartEditorDefaults& record;
    bool metric = true;
    TrackBar* toleranceBar = nullptr;
    TrackBar* angleBar = nullptr;
    RadioGroup* scopeGroup = nullptr;
};
