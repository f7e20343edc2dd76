/*
 * Lets the user pick a machine and type the X and Y its origin gets. The two number fields work on
 * x and y directly, while the machine is read from the list in validate(), after the base class
 * has accepted the fields. List entries stand in database order, so a list index serves as a
 * machine index throughout.
 */
#include "windows/sheets/OriginDialog.h"

#include "controls/EditBox.h"
#include "database/Database.h"
#include "database/Units.h"
#include "tables/machines/Machine.h"

#include <windows.h>

OriginDialog::OriginDialog(Window* parent, const Point3& origin, int preselected)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), x(origin.x), y(origin.y), machine(preselected)
{
}

int OriginDialog::onInit(WindowMessage&)
{
    int decimals = 2;
    CurrentUnits().decimals(&decimals, nullptr);
    new NumberEdit(this, ItemX, &x, 0, decimals);
    new NumberEdit(this, ItemY, &y, 0, decimals);
    HWND list = GetDlgItem(handle(), ItemMachine);
    Database& db = GetDatabase();
    const int count = db.machineCount();
    // An index outside the database counts as none given, and the loop then takes the current
    // machine's entry. If that is not found either, entry stays -1, which leaves the list without
    // a selection.
    int entry = machine >= 0 && machine < count ? machine : -1;
    for (int i = 0; i < count; ++i) {
        Machine* m = db.machine(i);
        // A missing machine still gets an empty entry; skipping it would shift the later entries
        // against their database indexes.
        SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m ? m->name.c_str() : ""));
        if (entry < 0 && m && m == db.currentMachine())
            entry = i;
    }
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
    onCommand(this, &OriginDialog::onMachineChosen, ItemMachine, CBN_SELCHANGE);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the fields have to be greyed here for the
    // preselected machine.
    greyFixedOrigin();
    centre(true);
    return 1;
}

int OriginDialog::onMachineChosen(WindowMessage&)
{
    greyFixedOrigin();
    return 0;
}

void OriginDialog::greyFixedOrigin()
{
    // A machine that takes the picked point through its own transform fixes where the origin lies.
    const int chosen = int(SendMessageA(GetDlgItem(handle(), ItemMachine), CB_GETCURSEL, 0, 0));
    Database& db = GetDatabase();
    const Machine* m = chosen >= 0 && chosen < db.machineCount() ? db.machine(chosen) : nullptr;
    const bool fixed = m && m->originMode == 1;
    for (int item : {ItemX, ItemY})
        EnableWindow(GetDlgItem(handle(), item), fixed ? FALSE : TRUE);
}

int OriginDialog::validate()
{
    if (int keepOpen = FormDialog::validate())
        return keepOpen;
    machine = int(SendMessageA(GetDlgItem(handle(), ItemMachine), CB_GETCURSEL, 0, 0));
    return 0;
}
