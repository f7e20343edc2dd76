/*
 * Fills three small dialogs with controls when they open. The two form dialogs hand the caller's
 * pointers straight to their controls, whereas the display page edits its own copies and writes
 * them into the options in validate. The shared length format is asked for again at each opening,
 * so the length fields follow the units set at that time.
 */
#include "windows/sheets/RepeatDialog.h"

#include "controls/Button.h"
#include "controls/EditBox.h"
#include "controls/PropertySheet.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "framework/GdiObject.h"
#include "nesting/NestOptions.h"

#include <climits>

namespace {

enum : int { TextDisplayCaption = 146 };

constexpr double LargestValue = 2147483647.0;

// The edit width and decimals of lengths in the installation's units.
void LengthFormat(int& width, int& decimals)
{
    // The first value that decimals reports is not used here; the second goes to the caller as the
    // number of places.
    int shown = 0;
    CurrentUnits().decimals(&shown, &decimals);
    width = 12;
}

} // namespace

RepeatDialog::RepeatDialog(Window* parent, int* countValue, double* pitchValue, int* autoValue)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), count(countValue), pitch(pitchValue), autoPitch(autoValue)
{
}

int RepeatDialog::onInit(WindowMessage&)
{
    int width = 0, decimals = 0;
    LengthFormat(width, decimals);
    new SpinEdit(this, ItemCount, count, 1, INT_MAX, 1);
    new NumberEdit(this, ItemPitch, pitch, width, decimals, 0, LargestValue);
    new CheckBox(this, ItemAutoPitch, autoPitch);
    centre(true);
    return 1;
}

LeadDialog::LeadDialog(Window* parent, double* lengthValue, int* settingValue, int* flagValue)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), length(lengthValue), setting(settingValue), flag(flagValue)
{
}

int LeadDialog::onInit(WindowMessage&)
{
    int width = 0, decimals = 0;
    LengthFormat(width, decimals);
    // A null pointer is replaced by a member of the dialog, so that the control has storage for as
    // long as the dialog lives.
    auto* lengthEdit = new NumberEdit(this, ItemLength, length ? length : &unusedLength, width, decimals, 0,
                                      LargestValue);
    auto* settingEdit = new SpinEdit(this, ItemSetting, setting ? setting : &unusedSetting, 0, INT_MAX, 1);
    auto* flagBox = new CheckBox(this, ItemFlag, flag ? flag : &unusedFlag);
    // The pointer as passed in is tested, not the replacement, so exactly the controls without a
    // caller's value are greyed.
    if (!length)
        lengthEdit->disableWindow();
    if (!setting)
        settingEdit->disableWindow();
    if (!flag)
        flagBox->disableWindow();
    centre(true);
    return 1;
}

NestDisplayPage::NestDisplayPage(PropertySheet* sheet, NestViewOptions* settings)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(TextDisplayCaption)), options(settings)
{
}

int NestDisplayPage::onInit(WindowMessage&)
{
    toolColours = options->switches[DisplayToolColours];
    secondSwitch = options->switches[DisplaySecondSwitch];
    // The radio group works on 0 or 1, so a stored switch of, say, 4 is brought to 1 first.
    choice = options->switches[DisplayChoice] ? 1 : 0;
    new CheckBox(this, ItemToolColours, &toolColours);
    new CheckBox(this, ItemSecondSwitch, &secondSwitch);
    new RadioGroup(this, ItemChoiceGroup, ItemFirstChoice, ItemSecondChoice, &choice);
    return 1;
}

int NestDisplayPage::validate()
{
    // A nonzero answer keeps the page open, and the options stay untouched until the base class
    // has accepted the entries.
    if (int keepOpen = CaptionedDialog::validate())
        return keepOpen;
    options->switches[DisplayToolColours] = toolColours;
    options->switches[DisplaySecondSwitch] = secondSwitch;
    options->switches[DisplayChoice] = choice;
    return 0;
}
