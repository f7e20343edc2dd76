/*
 * Unpacks the snap mask and the radius setting into one int a check box, lets the controls edit
 * those, and packs them again when the dialog is accepted. The constructor fills the ints before
 * onInit binds the controls to their addresses, onRadiusCheck keeps the two radius checks
 * exclusive while the dialog is open, and validate writes the result.
 */
#include "editor/SnapSettingsDialog.h"

#include "controls/Button.h"
#include "controls/TrackBar.h"
#include "editor/DialogRules.h"

SnapSettingsDialog::SnapSettingsDialog(Window* parent, int32_t mask, int pickRadius, int* radiusOn, double* radius)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), mask(mask), pickRadius(pickRadius), radiusOn(radiusOn),
      radius(radius)
{
    // Bit k stands for kind k + 1, so a mask of 5 ticks kinds 1 and 3.
    for (int k = 0; k < 13; ++k)
        kinds[k] = (mask >> k) & 1;
    bool u = false, p = false;
    SnapRadiusChecks(radiusOn ? *radiusOn : 0, radius ? *radius : UnlimitedSearchRadius, u, p);
    unlimited = u ? 1 : 0;
    fromPickRadius = p ? 1 : 0;
}

int SnapSettingsDialog::onInit(WindowMessage&)
{
    for (int k = 0; k < 13; ++k)
        kindChecks[k] = new CheckBox(this, KindItems[k], &kinds[k]);
    radiusBar = new TrackBar(this, ItemPickRadius, &pickRadius, 0, 100);
    unlimitedCheck = new CheckBox(this, ItemUnlimited, &unlimited);
    fromPickCheck = new CheckBox(this, ItemFromPickRadius, &fromPickRadius);
    onCommand(this, &SnapSettingsDialog::onRadiusCheck, ItemUnlimited);
    onCommand(this, &SnapSettingsDialog::onRadiusCheck, ItemFromPickRadius);
    for (CheckBox* check : kindChecks)
        check->load();
    radiusBar->load();
    unlimitedCheck->load();
    fromPickCheck->load();
    return 1;
}

int SnapSettingsDialog::onRadiusCheck(WindowMessage& m)
{
    const int before[2] = {unlimited, fromPickRadius};
    unlimitedCheck->save();
    fromPickCheck->save();
    // The one just ticked stays; the other goes.
    if (unlimited && fromPickRadius) {
        // Needs the states from before the save: with unlimited already on, ticking the other
        // check arrives with that check's id and before[0] at 1, so unlimited is the one cleared.
        const bool unlimitedNew = LOWORD(m.wParam) == ItemUnlimited || before[0] == 0;
        if (unlimitedNew) {
            fromPickRadius = 0;
            fromPickCheck->load();
        } else {
            unlimited = 0;
            unlimitedCheck->load();
        }
    }
    return 0;
}

int SnapSettingsDialog::validate()
{
    // A refusal leaves mask and the caller's radius values as they were.
    const int refused = FormDialog::validate();
    if (refused)
        return refused;
    mask = 0;
    for (int k = 0; k < 13; ++k)
        if (kinds[k])
            mask |= 1 << k;
    int on = 0;
    double r = UnlimitedSearchRadius;
    SnapRadiusFromChecks(unlimited != 0, fromPickRadius != 0, pickRadius, on, r);
    if (radiusOn)
        *radiusOn = on;
    if (radius)
        *radius = r;
    return 0;
}
