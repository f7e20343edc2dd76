#pragma once
// The translate and rotate dialog: a rotation angle and a displacement given by a from and a to point, or
// by a distance and a direction. Every point field also lists the part's mark points: choosing one puts its
// code (TranslateCodes) in the field, which the caller resolves. The from point is marked on the canvas.

#include "controls/FormDialog.h"
#include "editor/DialogRules.h"

#include <string>
#include <vector>

class NumberComboBox;
class NumberEdit;
class PartCanvas;

class TranslateDialog : public FormDialog {
public:
    static constexpr int TemplateId = 9002;
    enum : int {
        ItemRotation = 9228, ItemFromX = 9230, ItemFromY = 9231, ItemToX = 9232, ItemToY = 9233,
        ItemDistance = 9236, ItemAngle = 9237
    };

    TranslateDialog(Window* parent, PartCanvas* canvas);

    int onInit(WindowMessage& m) override;

    double rotation = 0;
    double fromX = TranslateBaseCode;
    double fromY = TranslateBaseCode;
    double toX = 0;
    double toY = 0;
    double distance = 0;
    double angle = 0;
    // The mark points listed, in code order, and their names.
    TranslateCodes codes;
    std::vector<std::string> names;

private:
    int onFrom(WindowMessage& m);
    int onTo(WindowMessage& m);
    int onDistance(WindowMessage& m);
    void markFrom(bool draw);

    PartCanvas* canvas;
    bool busy = false;
    NumberEdit* rotationEdit = nullptr;   // children of the dialog
    NumberComboBox* from[2] = {};
    NumberComboBox* to[2] = {};
    NumberComboBox* distanceBox = nullptr;
    NumberComboBox* angleBox = nullptr;
};
