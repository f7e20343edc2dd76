// The nest sheet view's dialogs on the test display: the repeat dialog refuses a count of 0 and stays
// open, OK hands the typed values back and Cancel none; the lead dialog with only a length disables the
// setting and the flag; the display page writes its switches and choice back on OK only.

#include "windows/sheets/tests/SheetTestKit.h"

#include "controls/PropertySheet.h"
#include "controls/tests/SheetScript.h"
#include "framework/tests/ModalScript.h"
#include "nesting/NestOptions.h"
#include "windows/sheets/RepeatDialog.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Holds the host view for one test at a time and drives modal dialogs over it. A test constructs a
// dialog on pointers to its own variables, passes it to runDialog with the clicks to make, and
// then compares those variables with what OK or Cancel should have left in them.
class NestViewDialogs : public sheettest::SheetViewTest {
protected:
    void SetUp() override
    {
        SheetViewTest::SetUp();
        db->loaded = 1;
        host = std::make_unique<sheettest::SheetViewHost>(Extent::fromBounds(0, 0, 600, 400));
    }
    // The host goes before the base class is torn down, the reverse of SetUp.
    void TearDown() override
    {
        host.reset();
        SheetViewTest::TearDown();
    }
    // Runs the dialog; the action gets its handle once it shows. Answers whether OK closed it.
    bool runDialog(FormDialog& dialog, const std::function<void(HWND)>& action)
    {
        // The script steps capture this by reference, which works because dialog.run does not
        // return until the dialog has closed.
        bool stayedOpen = false;
        ModalScript script;
        // Answers false until the dialog shows, so the action in the next step gets a real handle.
        script.then([&] { return ShownThreadDialog(host->frame().handle()) != nullptr; })
            .then([&] {
                action(ShownThreadDialog(host->frame().handle()));
                return true;
            })
            .then([&] {
                // A dialog that refused its input is still up here. Cancelling it lets dialog.run
                // return; without that the test would hang until the script's time ran out.
                if (HWND still = ShownThreadDialog(host->frame().handle())) {
                    stayedOpen = true;
                    ClickItem(still, IDCANCEL);
                }
                return true;
            });
        // Started before run, because run keeps the thread in the dialog's own message loop and
        // nothing after it executes until the dialog is gone.
        script.start(40, 8000);
        dialog.run(1);
        EXPECT_FALSE(script.timedOut());
        // This would also be true if the script had never reached its last step, which is why the
        // timeout is checked first.
        return !stayedOpen;
    }

    std::unique_ptr<sheettest::SheetViewHost> host;
};

} // namespace

TEST_F(NestViewDialogs, TheRepeatDialogRefusesACountOfNoneAndHandsBackWhatOkAccepts)
{
    // The count starts at 2 in each case. "0" and "-3" are refused, so the helper cancels and 2
    // remains; "5" is accepted and replaces it.
    const struct {
        const char* count;
        bool closes;
        int expected;
    } cases[] = {{"0", false, 2}, {"-3", false, 2}, {"5", true, 5}};
    for (const auto& c : cases) {
        int count = 2, automatic = 1;
        double pitch = 120;
        RepeatDialog dialog(&host->view(), &count, &pitch, &automatic);
        const bool closed = runDialog(dialog, [&](HWND shown) {
            EXPECT_EQ(WindowText(GetDlgItem(shown, RepeatDialog::ItemCount)), "2");
            SetDlgItemTextA(shown, RepeatDialog::ItemCount, c.count);
            // The box starts ticked because automatic is 1, so one click clears it. The change may
            // reach the variable on OK only: 0 for "5", still 1 for the two refused counts.
            SendMessageA(GetDlgItem(shown, RepeatDialog::ItemAutoPitch), BM_CLICK, 0, 0);
            SaveScreenshot("repeat-dialog");
            ClickItem(shown, IDOK);
        });
        EXPECT_EQ(closed, c.closes) << c.count;
        EXPECT_EQ(count, c.expected) << c.count;
        EXPECT_EQ(automatic, c.closes ? 0 : 1) << "Cancel leaves the flag: " << c.count;
        // The pitch is not typed in any case, so 120 has to survive both OK and Cancel.
        EXPECT_EQ(pitch, 120);
    }
}

TEST_F(NestViewDialogs, TheLeadDialogWithOnlyALengthDisablesTheOtherTwo)
{
    double length = 5;
    // The null pointers for setting and flag are what make the dialog disable those two controls.
    LeadDialog lengthOnly(&host->view(), &length, nullptr, nullptr);
    // Each starts as the opposite of what is expected, so an action that did not run would fail
    // the checks below.
    bool lengthOn = false, settingOn = true, flagOn = true;
    EXPECT_TRUE(runDialog(lengthOnly, [&](HWND shown) {
        lengthOn = IsWindowEnabled(GetDlgItem(shown, LeadDialog::ItemLength)) != 0;
        settingOn = IsWindowEnabled(GetDlgItem(shown, LeadDialog::ItemSetting)) != 0;
        flagOn = IsWindowEnabled(GetDlgItem(shown, LeadDialog::ItemFlag)) != 0;
        SetDlgItemTextA(shown, LeadDialog::ItemLength, "7.5");
        ClickItem(shown, IDOK);
    }));
    EXPECT_TRUE(lengthOn);
    EXPECT_FALSE(settingOn);
    EXPECT_FALSE(flagOn);
    EXPECT_DOUBLE_EQ(length, 7.5);

    // With all three pointers given, the setting is enabled. settingOn is still false from the
    // first dialog, so a true value must come from this run.
    int setting = 3, flag = 0;
    LeadDialog all(&host->view(), &length, &setting, &flag);
    EXPECT_TRUE(runDialog(all, [&](HWND shown) {
        settingOn = IsWindowEnabled(GetDlgItem(shown, LeadDialog::ItemSetting)) != 0;
        SetDlgItemTextA(shown, LeadDialog::ItemSetting, "4");
        SendMessageA(GetDlgItem(shown, LeadDialog::ItemFlag), BM_CLICK, 0, 0);
        ClickItem(shown, IDOK);
    }));
    EXPECT_TRUE(settingOn);
    EXPECT_EQ(setting, 4);
    EXPECT_EQ(flag, 1);
}

TEST_F(NestViewDialogs, TheDisplayPageWritesItsSwitchesBackOnOkOnly)
{
    // Both ways of closing start from the same values and make the same clicks, so a difference in
    // the result comes from the button alone.
    for (const int button : {PSBTN_CANCEL, PSBTN_OK}) {
        NestViewOptions shown;
        // The two switches start at opposite values so that the clicks cover both directions. OK
        // gives 1, 0 and choice 1; Cancel leaves 0, 1 and choice 0.
        shown.switches[DisplayToolColours] = 0;
        shown.switches[DisplaySecondSwitch] = 1;
        shown.switches[DisplayChoice] = 0;
        PropertySheet sheet(&host->frame(), "Settings", PSH_NOAPPLYNOW, false);
        auto* page = new NestDisplayPage(&sheet, &shown);
        sheet.addPage(page);
        // The clicks run as a step inside the sheet because the page's controls can be reached
        // only while the sheet is up.
        RunSheet(sheet,
                 {Once([&] {
                     SendMessageA(GetDlgItem(page->handle(), NestDisplayPage::ItemToolColours), BM_CLICK, 0, 0);
                     SendMessageA(GetDlgItem(page->handle(), NestDisplayPage::ItemSecondSwitch), BM_CLICK, 0, 0);
                     SendMessageA(GetDlgItem(page->handle(), NestDisplayPage::ItemSecondChoice), BM_CLICK, 0, 0);
                     SaveScreenshot("nest-display-page");
                 })},
                 button);
        const bool ok = button == PSBTN_OK;
        EXPECT_EQ(shown.switches[DisplayToolColours], ok ? 1 : 0);
        EXPECT_EQ(shown.switches[DisplaySecondSwitch], ok ? 0 : 1);
        EXPECT_EQ(shown.switches[DisplayChoice], ok ? 1 : 0);
    }
}
