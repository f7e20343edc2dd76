#pragma once
// The print font dialog: face and size from the system's font dialog, pitch by three radio buttons. It
// works on a normalised copy; only OK copies it into the caller's font.

#include "controls/FormDialog.h"
#include "layouts/PrintFont.h"

class EditBox;
class RadioGroup;

class PrintFontDialog : public FormDialog {
public:
    static constexpr int TemplateId = 1019;
    enum : int {
        ItemFace = 1266, ItemPitchGroup = 1267, ItemNarrow = 1268, ItemNormal = 1269, ItemWide = 1270,
        ItemChooseFont = 1271, ItemDefault = 1272
    };

    PrintFontDialog(Window* owner, PrintFont* font);

    int onInit(WindowMessage& m) override;
    int validate() override;

    // The pitch a radio button stands for, and the button that shows a pitch.
    static double pitchOfChoice(int choice);
    static int choiceOfPitch(double pitch);

    const PrintFont& workingCopy() const { return working; }

private:
    int onChooseFont(WindowMessage& m);
    int onDefault(WindowMessage& m);
    // The face and size line and the pitch buttons from the working copy.
    void showFont();

    PrintFont* target;   // the caller's, written on OK only
    PrintFont working;
    int pitchChoice = 1;
    EditBox* faceField = nullptr;     // a child
    RadioGroup* pitchGroup = nullptr; // a child
};
