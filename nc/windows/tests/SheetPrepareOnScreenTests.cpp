// The machine preparation dialog on the test display, driven by control id: the indeterminate switch over
// a run of sheets, previous and next, OK without a machine, and the tool condition report opened from it
// and cancelled. With SCREENSHOT_DIR set the dialog is photographed.

#include "nc/windows/tests/SheetPrepareKit.h"

#include "controls/tests/ControlHost.h"
#include "framework/Dialog.h"
#include "framework/tests/ModalScript.h"
#include "nc/SheetNcWriter.h"
#include "tables/machines/ToolConditionQuestionsDialog.h"
#include "tables/machines/tests/MachineScreenKit.h"

#include <windows.h>

namespace {

// Kept outside the fixture because the beep handler is a lambda without captures and cannot reach
// the fixture's members. SetUp sets it back to zero for the next test.
unsigned PrepareBeeps = 0;

// Runs a real dialog under a script. The dialog's run does not return until it closes, so the work
// is done by steps that the script calls meanwhile: a step returning false is tried again later,
// one returning true lets the next begin. Steps leave their findings in locals of the test, which
// are checked after the dialog has gone.
class SheetPrepareOnScreen : public prepare::PrepareTest {
protected:
    void SetUp() override
    {
        PrepareTest::SetUp();
        OpenTestDictionary();
        PrepareBeeps = 0;
        previousBeep = SetBeepHandler([](unsigned, unsigned) { ++PrepareBeeps; });
    }
    void TearDown() override
    {
        // The former handler goes back first, then messages left by closed windows are delivered
        // before the base class takes its data down.
        SetBeepHandler(previousBeep);
        PumpMessages(5);
        PrepareTest::TearDown();
    }
    // Posted, so that the nested dialog's own loop runs after the script's step.
    static void postClick(HWND dialog, int id)
    {
        // The same message a button sends its parent when clicked: the id and the notification in
        // one parameter, the button's handle in the other.
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(dialog, id)));
    }
    // The first step: the dialog shown, its handle kept.
    static ModalScript::Step shown(Dialog& dialog, HWND& h)
    {
        // Both are captured by reference: the handle does not exist until the dialog runs, and
        // later steps read it through the same variable. The dialog and the handle must therefore
        // outlive the script.
        return [&dialog, &h] {
            h = dialog.handle();
            return h && IsWindowVisible(h);
        };
    }
    // The last step presses the button; the dialog runs until it closes.
    static void runEndingWith(ModalScript& script, Dialog& dialog, HWND& h, int button)
    {
        script.then([&h, button] {
            ClickItem(h, button);
            return true;
        });
        // The script must be started before the dialog runs, as the next line blocks until the
        // dialog is closed. A step that does not succeed in time shows up as a timeout below.
        script.start();
        dialog.run(1);
        EXPECT_FALSE(script.timedOut());
    }
    static int checkOf(HWND dialog, int id) { return int(SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0)); }

    ControlHost host{IntRect(20, 20, 200, 120)};
    BeepHandler previousBeep = nullptr;
};

// The switches are 1, 0 and 1, so the run has no common value and the box is indeterminate. The
// machines differ too, so the current one, M1, is chosen: on OK, A and C keep machine and switch,
// while B moves from M2 to M1 and stores -1.
TEST_F(SheetPrepareOnScreen, ARunShowsTheDifferingSwitchIndeterminateAndOkKeepsEachSheets)
{
    Machine& first = addMachine("M1");
    Machine& second = addMachine("M2");
    Sheet& a = addSheet("A", &first, 1);
    Sheet& b = addSheet("B", &second, 0);
    Sheet& c = addSheet("C", &first, 1);

    // The last argument is the index of the sheet to open on: index 1 is shown as "(2/3)".
    SheetPrepareDialog dialog(&host, &job, {&a, &b, &c}, 1);
    HWND h = nullptr;
    int shownCheck = -1, commonCheck = -1;
    std::string explanation, afterNext, afterPrevious;
    // The flags start at the opposite of what is expected, so a step that did not run makes the
    // test fail.
    bool previousEnabled = false, nextEnabled = false, nextEnabledAtEnd = true, conditionsEnabled = false;
    ModalScript script;
    script.then(shown(dialog, h));
    script.then([&] {
        shownCheck = checkOf(h, SheetPrepareDialog::ItemPrepareCutting);
        commonCheck = checkOf(h, SheetPrepareDialog::ItemCommonLine);
        explanation = WindowText(GetDlgItem(h, SheetPrepareDialog::ItemExplanation));
        previousEnabled = IsWindowEnabled(GetDlgItem(h, SheetPrepareDialog::ItemPrevious));
        nextEnabled = IsWindowEnabled(GetDlgItem(h, SheetPrepareDialog::ItemNext));
        conditionsEnabled = IsWindowEnabled(GetDlgItem(h, SheetPrepareDialog::ItemConditions));
        SaveScreenshot("sheet_prepare_run");
        ClickItem(h, SheetPrepareDialog::ItemNext);
        afterNext = WindowText(GetDlgItem(h, SheetPrepareDialog::ItemExplanation));
        nextEnabledAtEnd = IsWindowEnabled(GetDlgItem(h, SheetPrepareDialog::ItemNext));
        // Two steps back from the third sheet, past the one the dialog opened on, to reach the
        // first.
        ClickItem(h, SheetPrepareDialog::ItemPrevious);
        ClickItem(h, SheetPrepareDialog::ItemPrevious);
        afterPrevious = WindowText(GetDlgItem(h, SheetPrepareDialog::ItemExplanation));
        return true;
    });
    runEndingWith(script, dialog, h, IDOK);

    EXPECT_EQ(shownCheck, BST_INDETERMINATE);
    EXPECT_EQ(commonCheck, BST_UNCHECKED);
    const std::string explained = TheDictionary().text(3890);
    EXPECT_EQ(explanation, explained + " (2/3)") << "opened on the start sheet";
    EXPECT_EQ(afterNext, explained + " (3/3)");
    EXPECT_EQ(afterPrevious, explained + " (1/3)");
    EXPECT_TRUE(previousEnabled && nextEnabled);
    EXPECT_FALSE(nextEnabledAtEnd) << "next is disabled on the last sheet";
    EXPECT_TRUE(conditionsEnabled) << "toolpost asks for CC01";
    EXPECT_EQ(dialog.accepted, 1);
    EXPECT_EQ(prepareSwitchOf(a), 1) << "the machines differ: the current one, M1, which A names already";
    EXPECT_EQ(prepareSwitchOf(c), 1);
    EXPECT_EQ(prepareSwitchOf(b), -1) << "B changed machine and took the indeterminate switch";
    EXPECT_STREQ(b.findMachine()->name.c_str(), "M1");
}

// No machine is added to the database here, so there is none to choose and OK has nothing to
// assign. The dialog must beep once and stay open; Cancel then closes it with nothing accepted.
TEST_F(SheetPrepareOnScreen, OneSheetHidesPreviousAndNextAndOkWithoutAMachineBeepsAndStays)
{
    Sheet& alone = addSheet("A", nullptr, 0);
    SheetPrepareDialog dialog(&host, &job, &alone);
    HWND h = nullptr;
    bool previousShown = true, nextShown = true, openAfterOk = false, conditionsEnabled = true;
    unsigned beeps = 0;
    ModalScript script;
    script.then(shown(dialog, h));
    script.then([&] {
        previousShown = IsWindowVisible(GetDlgItem(h, SheetPrepareDialog::ItemPrevious));
        nextShown = IsWindowVisible(GetDlgItem(h, SheetPrepareDialog::ItemNext));
        conditionsEnabled = IsWindowEnabled(GetDlgItem(h, SheetPrepareDialog::ItemConditions));
        ClickItem(h, IDOK);
        return true;
    });
    // A step of its own, so the dialog's loop has a turn after the click before its window is
    // looked at. The beeps are taken here, ahead of Cancel, to count those of OK alone.
    script.then([&] {
        openAfterOk = IsWindow(h) && IsWindowVisible(h);
        beeps = PrepareBeeps;
        return true;
    });
    runEndingWith(script, dialog, h, IDCANCEL);
    EXPECT_FALSE(previousShown);
    EXPECT_FALSE(nextShown);
    EXPECT_FALSE(conditionsEnabled) << "no machine, no questions";
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(beeps, 1u);
    EXPECT_EQ(dialog.accepted, 0);
    EXPECT_EQ(alone.findMachine(), nullptr);
}

// The report from the dialog's button: cancelled, a sheet's earlier answer stays; a sheet without answers
// gets the defaults.
TEST_F(SheetPrepareOnScreen, TheConditionReportCancelledKeepsAnswersAndGivesDefaults)
{
    Machine& machine = addMachine("M1");
    Sheet& answered = addSheet("A", &machine, 1);
    Sheet& fresh = addSheet("B", &machine, 1);
    // The earlier answer, 50, differs from the default of 0, so the result shows whether the
    // cancelled report overwrote it.
    auto* earlier = new ToolConditionValue;
    earlier->name = "CC01";
    earlier->value = 50;
    answered.layouts.cutPaths.extraRecords.insertAt(earlier);

    SheetPrepareDialog dialog(&host, &job, {&answered, &fresh}, 0);
    HWND h = nullptr;
    std::string reportCaption, reportHeader;
    // Makes a step that waits for the report, notes its caption and header and cancels it. The
    // flag is captured by value because the parameter is gone when the step runs; the rest refers
    // to the test's locals.
    auto cancelReport = [&](bool photograph) {
        return [&h, &reportCaption, &reportHeader, photograph] {
            HWND nested = machinetest::NestedDialog(h);
            if (!nested)
                return false;
            reportCaption = WindowText(nested);
            reportHeader = WindowText(GetDlgItem(nested, ToolConditionQuestionsDialog::ItemHeader));
            if (photograph)
                SaveScreenshot("tool_condition_report");
            ClickItem(nested, IDCANCEL);
            return true;
        };
    };
    // Waits for the report to close. Without it the next step could act while the first report is
    // still open, and the second cancel could find that one.
    auto gone = [&] { return machinetest::NestedDialog(h) == nullptr; };
    ModalScript script;
    script.then(shown(dialog, h));
    script.then([&] {
        postClick(h, SheetPrepareDialog::ItemConditions);
        return true;
    });
    script.then(cancelReport(true)).then(gone);
    // Next is clicked at once, so B is the current sheet by the time the posted click opens the
    // second report.
    script.then([&] {
        ClickItem(h, SheetPrepareDialog::ItemNext);
        postClick(h, SheetPrepareDialog::ItemConditions);
        return true;
    });
    script.then(cancelReport(false)).then(gone);
    // The preparation dialog is cancelled as well, yet B has its defaults afterwards: the report
    // writes to the sheet by itself and does not depend on this dialog's OK.
    runEndingWith(script, dialog, h, IDCANCEL);

    EXPECT_EQ(messages.count(), 0u);
    EXPECT_EQ(reportCaption, TheDictionary().text(633));
    // A search for the prefix from position 0 backwards gives 0 exactly when the text begins with
    // it.
    EXPECT_EQ(reportHeader.rfind("M1\n", 0), 0u) << reportHeader;
    EXPECT_EQ(answersOf(answered), (std::vector<std::string>{"CC01=50.0"})) << "cancelled: the earlier answer";
    EXPECT_EQ(answersOf(fresh), (std::vector<std::string>{"CC01=0.0"})) << "no answers yet: the defaults";
}

// The properties button opens the chosen machine's property sheet; cancelled, nothing is written.
TEST_F(SheetPrepareOnScreen, PropertiesOpenTheMachinesSheet)
{
    Machine& machine = addMachine("M1");
    Sheet& sheet = addSheet("A", &machine, 1);
    SheetPrepareDialog dialog(&host, &job, &sheet);
    HWND h = nullptr;
    std::string caption;
    ModalScript script;
    script.then(shown(dialog, h));
    script.then([&] {
        postClick(h, SheetPrepareDialog::ItemProperties);
        return true;
    });
    // Returns false until the property sheet is up. Its Cancel is posted, so the sheet closes in
    // its own loop after this step has returned.
    script.then([&] {
        HWND nested = machinetest::NestedDialog(h);
        if (!nested)
            return false;
        caption = WindowText(nested);
        PostMessageA(nested, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    // The property sheet must be gone before the last step cancels the dialog that owns it.
    script.then([&] { return machinetest::NestedDialog(h) == nullptr; });
    runEndingWith(script, dialog, h, IDCANCEL);
    EXPECT_EQ(caption, TheDictionary().text(924));
    // The machine's folder would hold this file had the sheet been confirmed.
    EXPECT_FALSE(FileExists(machine.folderPath().plus("MACHINE.BRX").c_str())) << "cancelled: not written";
}

// Interactive NC runs with a sheet lacking a machine show the dialog; cancelling it stops the run.
TEST_F(SheetPrepareOnScreen, AnInteractiveRunAsksForTheMachine)
{
    // The machine is in the database but the sheet does not name it, which is what makes the run
    // ask.
    addMachine("M1");
    Sheet& sheet = addSheet("A", nullptr, 0);
    SheetNcWriter writer(&job, {&sheet}, nullptr, false);
    // The writer asks through this hook; here it is the function that shows the real dialog.
    writer.questions.prepare = PrepareSheetsInDialog;
    bool shown = false;
    ModalScript script;
    script.then([&] {
        // The writer creates the dialog itself, so the test has no object to ask for a handle. It
        // looks for a dialog shown on this thread and knows it by its machine control.
        HWND dialog = ShownThreadDialog(host.handle());
        if (!dialog || !GetDlgItem(dialog, SheetPrepareDialog::ItemMachine))
            return false;
        shown = true;
        ClickItem(dialog, IDCANCEL);
        return true;
    });
    script.start();
    // Blocks until the script cancels the dialog, and false then tells the run to stop.
    EXPECT_FALSE(writer.prepareMachines(&host, true));
    EXPECT_FALSE(script.timedOut());
    EXPECT_TRUE(shown);
    EXPECT_EQ(sheet.findMachine(), nullptr) << "cancelled: no machine given";
    // The second argument says whether someone is there to ask. With false no dialog appears, and
    // the sheet is given the current machine.
    EXPECT_TRUE(writer.prepareMachines(&host, false)) << "unattended: the current machine";
    EXPECT_NE(sheet.findMachine(), nullptr);
}

} // namespace
