#pragma once
// The "tooluse" command's dialog: the canvas's selected elements go into paths of the chosen tool layer
// name and compensation side on Apply (consecutive ones into one path); OK closes.

#include "controls/FormDialog.h"
#include "foundation/String.h"

class ComboBox;
class EditComboBox;
class Part;
class PartCanvas;

// The tool layers offered, then the names the part's paths have besides them.
void FillToolLayerNames(EditComboBox& choice, Part* part);

class PathAssignDialog : public FormDialog {
public:
    static constexpr int TemplateId = 9225;
    enum : int { ItemLayerName = 9202, ItemProcessKind = 9226, ItemApply = 9219 };

    // The name and kind start as the first selected element's path has them.
    explicit PathAssignDialog(PartCanvas* canvas);
    int onInit(WindowMessage& m) override;
    // One undo step, then the assignment (ToolUseRules); answers the elements moved.
    int apply();

    String pathName;
    int side = 0;   // the compensation of the paths: 0 none, 1 left, 2 right

private:
    int onApply(WindowMessage& m);

    PartCanvas* canvas;
    EditComboBox* nameChoice = nullptr;
    ComboBox* kindChoice = nullptr;
};
