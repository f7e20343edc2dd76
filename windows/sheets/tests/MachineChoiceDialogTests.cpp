// The frame's machine choice on the test display: the machines listed with the one asked for preselected
// (the current one for a machine not in the table); OK without a machine keeps the dialog open; OK takes
// the machine chosen; Cancel takes none.

#include "windows/sheets/tests/SheetTestKit.h"

#include "database/Database.h"
#include "framework/tests/ModalScript.h"
#include "frame/NcMachineChoice.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineTables.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

class MachineChoiceDialogOnScreen : public sheettest::SheetViewTest {
protected:
    void SetUp() override
    {
        SheetViewTest::SetUp();
        for (const char* name : {"Plasma", "Laser"}) {
            auto* machine = new Machine;
            machine->name = name;
            machine->ncExtension = "nc";
            MachinesOf(*db).machines.insertAt(machine);
        }
        db->selectMachine(1);
        host = std::make_unique<sheettest::SheetViewHost>(Extent::fromBounds(0, 0, 600, 400));
    }
    void TearDown() override
    {
        host.reset();
        SheetViewTest::TearDown();
    }
    // Runs the dialog preselecting the machine; step gets the dialog's window and answers when it is done.
    int run(int machine, const std::function<void(HWND)>& step, bool& accepted)
    {
        MachineChoiceDialog dialog(&host->frame(), "Machine", "Choose the machine for \"12.nc\"", machine);
        ModalScript script;
        script.then([&] { return ShownThreadDialog(host->frame().handle()) != nullptr; }).then([&] {
            step(ShownThreadDialog(host->frame().handle()));
            return true;
        });
        script.start(40, 8000);
        dialog.run(1);
        accepted = dialog.accepted != 0;
        return dialog.chosenMachine();
    }
    std::unique_ptr<sheettest::SheetViewHost> host;
};

int Selection(HWND dialog)
{
    return int(SendMessageA(GetDlgItem(dialog, MachineChoiceDialog::ItemMachines), CB_GETCURSEL, 0, 0));
}

} // namespace

TEST_F(MachineChoiceDialogOnScreen, OkTakesTheChosenMachineAndWithoutOneStaysOpen)
{
    bool accepted = false;
    int shown = -2, count = 0;
    std::string message;
    EXPECT_EQ(run(0, [&](HWND dialog) {
        shown = Selection(dialog);
        count = int(SendMessageA(GetDlgItem(dialog, MachineChoiceDialog::ItemMachines), CB_GETCOUNT, 0, 0));
        message = WindowText(GetDlgItem(dialog, MachineChoiceDialog::ItemMessage));
        SaveScreenshot("machine-choice-dialog");
        SendMessageA(GetDlgItem(dialog, MachineChoiceDialog::ItemMachines), CB_SETCURSEL, 1, 0);
        ClickItem(dialog, IDOK);
    }, accepted), 1);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(shown, 0) << "the machine asked for";
    EXPECT_EQ(count, 2);
    EXPECT_EQ(message, "Choose the machine for \"12.nc\"");

    // A machine not in the table preselects the current one.
    EXPECT_EQ(run(7, [&](HWND dialog) {
        shown = Selection(dialog);
        ClickItem(dialog, IDOK);
    }, accepted), 1);
    EXPECT_EQ(shown, 1);

    // Nothing chosen: OK leaves the dialog open (with the error beep); Cancel then takes no machine.
    bool stayedOpen = false;
    EXPECT_EQ(run(0, [&](HWND dialog) {
        SendMessageA(GetDlgItem(dialog, MachineChoiceDialog::ItemMachines), CB_SETCURSEL, WPARAM(-1), 0);
        ClickItem(dialog, IDOK);
        stayedOpen = IsWindow(dialog) && IsWindowVisible(dialog);
        if (HoldsActivation())
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, MachineChoiceDialog::ItemMachines));
        ClickItem(dialog, IDCANCEL);
    }, accepted), -1);
    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(accepted);
}
