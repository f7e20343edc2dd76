#pragma once
// The machine origin of a remnant: the machine it is cut on and the X and Y the picked point of its outer
// contour takes in that machine's coordinates. OK hands the choice back; the remnant view then moves the
// remnant onto it as one undoable edit.

#include "controls/FormDialog.h"
#include "foundation/Point3.h"

class OriginDialog : public FormDialog {
public:
    static constexpr int TemplateId = 8004;
    enum : int { ItemX = 8202, ItemY = 8204, ItemMachine = 8205 };

    // The fields show the origin given (the sheet's, or 0 without one); machine: preselected (-1: the
    // current machine).
    OriginDialog(Window* parent, const Point3& origin, int machine);

    int onInit(WindowMessage& m) override;
    int validate() override;

    Point3 originXY() const { return Point3(x, y); }
    int chosenMachine() const { return machine; }

    // X and Y greyed while the chosen machine fixes the origin itself.
    void greyFixedOrigin();

private:
    int onMachineChosen(WindowMessage& m);

    double x = 0;
    double y = 0;
    int machine = -1;
};
