/*
 * Edits a working copy of a font and writes it to the caller's font only when validate succeeds.
 * The pitch passes through the radio group as choice 0, 1 or 2, and showFont refreshes the
 * controls from the copy after each change.
 */
#include "layouts/PrintFontDialog.h"

#include "controls/Button.h"
#include "controls/EditBox.h"
#include "framework/CommonDialogs.h"
#include "framework/GdiObject.h"

PrintFontDialog::PrintFontDialog(Window* owner, PrintFont* font)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 1), target(font)
{
    if (font)
        working = *font;
    working.normalise();
}

double PrintFontDialog::pitchOfChoice(int choice)
{
    return choice == 0 ? 0.6 : choice == 2 ? 2.0 : 1.0;
}

int PrintFontDialog::choiceOfPitch(double pitch)
{
    return pitch < 1.0 ? 0 : pitch > 1.0 ? 2 : 1;
}

int PrintFontDialog::onInit(WindowMessage&)
{
    faceField = new EditBox(this, ItemFace);
    faceField->setReadOnly(true);
    pitchGroup = new RadioGroup(this, ItemPitchGroup, ItemNarrow, ItemWide, &pitchChoice);
    onButton(this, &PrintFontDialog::onChooseFont, ItemChooseFont);
    onButton(this, &PrintFontDialog::onDefault, ItemDefault);
    showFont();
    return 1;
}

void PrintFontDialog::showFont()
{
    pitchChoice = choiceOfPitch(working.pitch);
    if (pitchGroup)
        pitchGroup->load();
    if (faceField)
        faceField->setTextF("%s x %i (pt)", working.face.c_str(), static_cast<int>(working.pointSize));
}

int PrintFontDialog::onChooseFont(WindowMessage&)
{
    // A pitch just clicked is saved first, as showFont reloads the group from the working copy and
    // would lose it.
    if (pitchGroup)
        pitchGroup->save();
    working.pitch = pitchOfChoice(pitchChoice);
    Font* current = working.makeFont(nullptr, false);
    FontDialog chooser(this, current, Colour(0, 0, 0), false);
    if (chooser.run()) {
        working.face = chooser.logFont().faceName();
        // The chooser counts in tenths of a point: 120 becomes 12.
        working.pointSize = chooser.pointSize() / 10;
        working.normalise();
    }
    delete current;
    showFont();
    return 1;
}

int PrintFontDialog::onDefault(WindowMessage&)
{
    working.reset();
    showFont();
    return 1;
}

int PrintFontDialog::validate()
{
    // A refusal returns before the target is touched.
    if (const int refused = FormDialog::validate())
        return refused;
    working.pitch = pitchOfChoice(pitchChoice);
    if (target)
        *target = working;
    return 0;
}
