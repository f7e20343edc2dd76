#pragma once
// The settings of the move and rotate tool: the step in whole degrees that turning snaps to. OK keeps a
// changed step in the installation's nesting options for the rest of the run, and writes NESTING.BRX only
// for a user with the right to change shared settings.

#include "controls/FormDialog.h"

class MoveRotateTool;
class SheetView;

class RotationStepDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4087;
    enum : int { ItemStep = 4848, ItemExplanation = 4851 };
    // Steps beyond a full turn mean nothing; 0 turns the steps off.
    static constexpr int LargestStep = 360;

    // The tool whose step it sets (the step itself lives in the nesting options).
    RotationStepDialog(SheetView* view, MoveRotateTool* tool);

    int onInit(WindowMessage& m) override;
    int validate() override;

    int step() const { return value; }

private:
    int value = 0;
};
