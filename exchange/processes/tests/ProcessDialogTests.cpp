// The process dialog and its step dialogs on the test display, with real clicks and keys: an empty table,
// Run without a job, renaming by typing, a deletion kept on OK and undone by Cancel, a new process copied
// from the selected one, the decoiler check box that leaves the option alone, and the export choice that
// drops definitions no longer there. Without a window: the nesting options' divisor.

#include "exchange/processes/ProcessDialog.h"

#include "controls/tests/ControlHost.h"
#include "controls/tests/RealInput.h"
#include "database/Database.h"
#include "database/FilterTerm.h"
#include "database/tests/DatabaseTestKit.h"
#include "exchange/exports/ExportSettings.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "framework/tests/ModalScript.h"
#include "nesting/NestOptions.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

namespace {

// The tests put processes into table, open a dialog over it and hand their steps to runDialog,
// which plays them while the dialog's modal loop runs. A step copies control states into locals of
// the test, because the window is gone by the time the expectations run. What OK or Cancel did is
// read from table, from the process itself or from the dialog's working copy.
class ProcessDialogTest : public dbtest::DatabaseFolderTest {
protected:
    void SetUp() override
    {
        ControlHostApp();
        OpenTestDictionary();
        DatabaseFolderTest::SetUp();
        // SetUp runs again for each test, but the initializer of a static local runs once per
        // program, so the three registrations are not repeated.
        static bool registered = [] {
            RegisterNestOptions();
            RegisterProcessClasses();
            RegisterExportClasses();
            return true;
        }();
        (void)registered;
        // Kept with its trailing slash so that file names can be appended with plus(); the program
        // path gets the same folder without the slash.
        reports = folder.path.plus("mis/");
        File(reports.c_str()).createFolder();
        TheProgramPaths().addPath(PathReports, folder.path.plus("mis").c_str());
        context.database = db;
    }
    ProcessDefinition* add(const char* name)
    {
        // The returned pointer is the entry the table holds, so a test may go on setting its
        // fields after the call.
        auto* process = new ProcessDefinition(name);
        table.add(process);
        return process;
    }
    // Runs the dialog with the steps, then presses the button (IDOK, IDCANCEL) unless a step closed it.
    void runDialog(FormDialog& dialog, std::vector<ModalScript::Step> steps, int button)
    {
        ModalScript script;
        // Holds the script until the window is on screen, so later steps can use its handle. A
        // step that returns false is tried again; one that returns true lets the next begin.
        script.then([&] { return dialog.handle() != nullptr && IsWindowVisible(dialog.handle()); });
        for (auto& step : steps)
            script.then(step);
        script.then([&] {
            if (IsWindow(dialog.handle()))
                QueueClickOnItem(dialog.handle(), button);
            return true;
        });
        // The script must be started before run(), which comes back only when the dialog has
        // closed.
        script.start(40, 12000);
        dialog.run(1);
        // A step that never becomes true ends up here as a timeout.
        EXPECT_FALSE(script.timedOut());
    }
    // An id the dialog does not have gives a null handle, which IsWindowEnabled reports as not
    // enabled.
    static bool enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

    // The caller's table. ProcessDialog edits its own copy, working, and OK brings the result back
    // here.
    ProcessTable table;
    ProcessRunContext context;
    String reports;
};

TEST_F(ProcessDialogTest, EmptyTableOpensWithoutSelectionOnScreen)
{
    ProcessDialog dialog(nullptr, table, context, 0, 1);
    // The four flags start at the opposite of what is expected, so a step that never ran fails the
    // test.
    bool run = true, nesting = true, remove = true, create = false;
    int shown = 0;
    runDialog(dialog,
              {[&] {
                  HWND h = dialog.handle();
                  run = enabled(h, ProcessDialog::ItemRun);
                  nesting = enabled(h, ProcessDialog::ItemNesting);
                  remove = enabled(h, ProcessDialog::ItemDelete);
                  create = enabled(h, ProcessDialog::ItemNew);
                  shown = int(SendDlgItemMessageA(h, ProcessDialog::ItemProcess, CB_GETCOUNT, 0, 0));
                  SaveScreenshot("process-dialog-empty");
                  return true;
              }},
              IDCANCEL);
    // Index 0 was asked for in the constructor, but an empty table has no such entry, so the
    // selection becomes -1.
    EXPECT_EQ(dialog.selected, -1);
    EXPECT_FALSE(run);
    EXPECT_FALSE(nesting);
    EXPECT_FALSE(remove);
    EXPECT_TRUE(create);
    EXPECT_EQ(shown, 0);
}

// Run waits for a job; a name typed into the box renames the process on OK, an empty one keeps it.
TEST_F(ProcessDialogTest, TypedNameRenamesAndRunWaitsForAJobOnScreen)
{
    add("ALPHA")->runNesting = 1;
    add("GAMMA");
    bool runWithoutJob = true;
    {
        // Table and index are the same as for the second dialog below. Only the last argument
        // differs, 0 here for no job and 1 there, so it alone decides whether Run is enabled.
        ProcessDialog dialog(nullptr, table, context, 0, 0);
        runDialog(dialog, {[&] {
                      runWithoutJob = enabled(dialog.handle(), ProcessDialog::ItemRun);
                      return true;
                  }},
                  IDCANCEL);
    }
    EXPECT_FALSE(runWithoutJob);

    ProcessDialog dialog(nullptr, table, context, 0, 1);
    bool runWithJob = false, nestingChecked = false;
    runDialog(dialog,
              {[&] {
                   HWND h = dialog.handle();
                   runWithJob = enabled(h, ProcessDialog::ItemRun);
                   nestingChecked = IsDlgButtonChecked(h, ProcessDialog::ItemNesting) == BST_CHECKED;
                   // The name box is a combo box, and its typing goes to a child window of class
                   // Edit. GetDlgItem gives the combo, so the child has to be looked up for the
                   // focus, the selection and the keys.
                   HWND edit = FindWindowExA(GetDlgItem(h, ProcessDialog::ItemProcess), nullptr, "Edit", nullptr);
                   SetFocus(edit);
                   // From 0 to -1 selects the whole text, so the first key replaces ALPHA. Without
                   // it the new letters would join the old name.
                   SendMessageA(edit, EM_SETSEL, 0, -1);
                   // For capital letters the virtual key code equals the character code, 66 for B,
                   // so one value can serve as both.
                   for (char c : std::string("BETA"))
                       TypeKey(edit, c, c);
                   return true;
               },
               [&] {
                   // Gives the typed keys time to be handled before the picture is taken and OK
                   // follows.
                   PumpFor(100);
                   SaveScreenshot("process-dialog-renamed");
                   return true;
               }},
              IDOK);
    EXPECT_TRUE(runWithJob);
    EXPECT_TRUE(nestingChecked);
    ASSERT_TRUE(dialog.accepted);
    // ASSERT ends the test on a wrong count, so the two entries below are read only if they exist.
    ASSERT_EQ(table.count(), 2);
    EXPECT_STREQ(table.at(0)->name.c_str(), "BETA");
    EXPECT_STREQ(table.at(1)->name.c_str(), "GAMMA");
    EXPECT_EQ(dialog.chosenIndex, 0);
    EXPECT_TRUE(FileExists(ProcessTable::defaultPath().c_str())) << "saved for a user who may";
}

// Delete asks first (the box answers itself here); OK keeps the deletion, Cancel gives the frame's table back untouched.
TEST_F(ProcessDialogTest, DeletionIsKeptOnOkAndDroppedOnCancelOnScreen)
{
    add("ONE");
    add("TWO");
    // Cancel has to come first: it leaves both processes for the second round. After OK only ONE
    // would be left, and index 1 would select nothing.
    for (int button : {IDCANCEL, IDOK}) {
        ProcessDialog dialog(nullptr, table, context, 1, 1);
        // The test program's boxes answer themselves (Yes) and say so on the output.
        runDialog(dialog,
                  {[&] {
                       // The click is queued so that this step can finish before the deletion is
                       // carried out. The next step then waits until working has shrunk to one
                       // process.
                       QueueClickOnItem(dialog.handle(), ProcessDialog::ItemDelete);
                       return true;
                   },
                   [&] { return dialog.working.count() == 1; }},
                  button);
        // TWO at index 1 is gone, so the selection falls back to ONE at index 0. This is the
        // dialog's own state and is the same for both buttons.
        EXPECT_EQ(dialog.selected, 0);
        if (button == IDCANCEL) {
            EXPECT_EQ(table.count(), 2) << "Cancel: nothing changed";
        } else {
            ASSERT_EQ(table.count(), 1);
            EXPECT_STREQ(table.at(0)->name.c_str(), "ONE");
        }
    }
}

TEST_F(ProcessDialogTest, NewProcessCopiesOrKeepsTheCapturedSettings)
{
    ProcessDefinition* first = add("BASE");
    // Two settings a fresh process does not have, so a copied process can be told from a new one.
    first->runExports = 1;
    first->itemExports = {String("ITEMS")};
    ProcessDialog dialog(nullptr, table, context, 0, 1);
    // The dialog is not run in this test. newProcess gets the answer as its argument, so each
    // outcome can be tried without a message box; Cancel adds nothing.
    dialog.newProcess(AnswerCancel);
    EXPECT_EQ(dialog.working.count(), 1);
    dialog.newProcess(AnswerYes);
    ASSERT_EQ(dialog.working.count(), 2);
    EXPECT_EQ(dialog.selected, 1);
    EXPECT_EQ(dialog.working.at(1)->runExports, 1);
    EXPECT_EQ(dialog.working.at(1)->itemExports.size(), 1u);
    EXPECT_STREQ(dialog.working.at(1)->name.c_str(), (std::string(DictionaryText(1136)) + " BASE").c_str());
    // The copy with runExports 1 is in the list, yet No starts from default settings, so the new
    // entry must show 0.
    dialog.newProcess(AnswerNo);
    ASSERT_EQ(dialog.working.count(), 3);
    EXPECT_EQ(dialog.working.at(2)->runExports, 0);
    EXPECT_STREQ(dialog.working.at(2)->name.c_str(), DictionaryText(136));
    // Three entries and three deletions, from 3 down to 0. While entries remain, each call must
    // leave one of them selected, or the next call would have nothing to delete.
    dialog.deleteSelected();
    dialog.deleteSelected();
    dialog.deleteSelected();
    EXPECT_EQ(dialog.selected, -1) << "the only process deleted leaves no selection";
    EXPECT_EQ(table.count(), 1) << "the frame's table waits for OK";
}

TEST_F(ProcessDialogTest, ClearedDecoilerKeepsItsOptionOnScreen)
{
    ProcessDefinition* process = add("NC");
    // Both values start at 1, so clearing the check box must turn one to 0 and leave the other.
    process->decoilerOutput = 1;
    process->decoilerOption = 1;
    ProcessNcOutputDialog dialog(nullptr, *process, *db);
    bool optionEnabledAfter = true;
    runDialog(dialog,
              {[&] {
                   QueueClickOnItem(dialog.handle(), ProcessNcOutputDialog::ItemDecoiler);
                   return true;
               },
               [&] {
                   // The click counts only once its message is handled, so the step repeats until
                   // the box is clear. Read earlier, the option would still be enabled.
                   if (IsDlgButtonChecked(dialog.handle(), ProcessNcOutputDialog::ItemDecoiler) == BST_CHECKED)
                       return false;
                   optionEnabledAfter = enabled(dialog.handle(), ProcessNcOutputDialog::ItemDecoilerOption);
                   SaveScreenshot("process-nc-dialog");
                   return true;
               }},
              IDOK);
    EXPECT_FALSE(optionEnabledAfter);
    EXPECT_EQ(process->decoilerOutput, 0);
    EXPECT_EQ(process->decoilerOption, 1);
}

// A definition deleted since leaves the process's list on OK, and stays there on Cancel.
TEST_F(ProcessDialogTest, ExportChoiceDropsStaleNamesOnScreen)
{
    // Kind and name decide the file: ITEMS is saved as ITEMS.IEX and SHEETS as SHEETS.NEX, the two
    // files removed further down.
    for (auto [name, kind] : {std::pair{"ITEMS", int(ExportKindItem)}, std::pair{"SHEETS", int(ExportKindNest)}}) {
        ExportSettings definition(kind, name);
        definition.columns.columns.insertAt(new FilterTerm(43));
        ASSERT_EQ(definition.save(), 1);
    }
    ProcessDefinition* process = add("EXPORTS");
    process->itemExports = {String("ITEMS"), String("GONE")};
    const std::vector<ExchangeFilesDialog::Entry> offered = ExchangeFilesDialog::offered(*process);
    // The offer comes from the saved definitions, so it holds ITEMS and SHEETS but not GONE. ITEMS
    // is checked because the process names it.
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_TRUE(offered[0].checked);
    EXPECT_FALSE(offered[1].checked);
    auto names = [](const std::vector<String>& list) {
        std::vector<std::string> out;
        for (const String& name : list)
            out.push_back(name.c_str());
        return out;
    };
    // Cancel must be tried while GONE is still in the list, since OK rewrites it.
    for (int button : {IDCANCEL, IDOK}) {
        ExchangeFilesDialog dialog(nullptr, *process);
        runDialog(dialog, {[&] {
                      SaveScreenshot("process-export-choice");
                      return true;
                  }},
                  button);
        if (button == IDCANCEL)
            EXPECT_EQ(names(process->itemExports), (std::vector<std::string>{"ITEMS", "GONE"}));
    }
    // OK rebuilds the list from the checked entries: ITEMS stays, and GONE drops out because it
    // was never offered. SHEETS was offered unchecked, so nestExports stays empty.
    EXPECT_EQ(names(process->itemExports), std::vector<std::string>{"ITEMS"});
    EXPECT_TRUE(process->nestExports.empty());

    File(reports.plus("ITEMS.IEX").c_str()).remove();
    File(reports.plus("SHEETS.NEX").c_str()).remove();
    ExchangeFilesDialog::takeChecked(*process, ExchangeFilesDialog::offered(*process));
    EXPECT_TRUE(process->itemExports.empty()) << "no definitions: every list empty";
}

// Gives the dialog three fixed report kinds. isActive answers 0 for each of them, so a mark can
// come only from the process's own names or from a click.
class FixedReportKinds : public ProcessReportKinds {
public:
    int kindCount() const override { return int(names.size()); }
    // The index must lie between 0 and kindCount() - 1.
    String kindName(int index) const override { return String(names[size_t(index)].c_str()); }
    int isActive(int) const override { return 0; }
    void setActive(int, int) override {}
    std::vector<std::string> names{"Items", "Labels", "Nests"};
};

// The marks follow the process's names exactly; a click adds one; names of no report kind are dropped.
TEST_F(ProcessDialogTest, ReportChoiceMarksTheNamedReportsOnScreen)
{
    FixedReportKinds kinds;
    ProcessDefinition* process = add("PRINT");
    process->reportNames = {String("Labels"), String("items"), String("Gone")};
    ReportChoiceDialog dialog(nullptr, *process, kinds);
    // One mark for each kind, in the order of the kinds: Items 0, because the process spells it
    // "items"; Labels 1; Nests 0.
    EXPECT_EQ(dialog.marks, (std::vector<int>{0, 1, 0})) << "names compare exactly";
    runDialog(dialog, {[&] {
                  HWND list = GetDlgItem(dialog.handle(), ReportChoiceDialog::ItemList);
                  RECT item{};
                  // The rectangle is in the list's client coordinates, so its centre hits row 2,
                  // Nests, whatever the height of a row.
                  SendMessageA(list, LB_GETITEMRECT, 2, LPARAM(&item));
                  ClickAt(list, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
                  return true;
              },
              [&] { return SendDlgItemMessageA(dialog.handle(), ReportChoiceDialog::ItemList, LB_GETSEL, 2, 0) > 0; }},
              IDOK);
    std::vector<std::string> names;
    for (const String& name : process->reportNames)
        names.push_back(name.c_str());
    // OK writes the names of the marked kinds: Labels was marked from the start, Nests by the
    // click. "items" and "Gone" matched no kind and are lost.
    EXPECT_EQ(names, (std::vector<std::string>{"Labels", "Nests"}));
}

TEST_F(ProcessDialogTest, NestingOptionsTakeADivisorOfFive)
{
    NestOptions options;
    options.partGap = 10;
    options.autoNest.rasterDivisor = 0;
    // A divisor of 0 is replaced by 5 before the cell is worked out as gap by divisor: 10 / 5 = 2.
    ConfirmProcessNestOptions(options);
    EXPECT_EQ(options.autoNest.rasterDivisor, 5);
    EXPECT_DOUBLE_EQ(options.autoNest.rasterCell, 2);
    options.autoNest.rasterDivisor = 4;
    // A divisor that is not 0 is kept, and the cell is worked out anew: 10 / 4 = 2.5.
    ConfirmProcessNestOptions(options);
    EXPECT_DOUBLE_EQ(options.autoNest.rasterCell, 2.5);
}

// The button shows the nesting run's pages over the process's own options; OK on the sheet makes a divisor
// of 0 five and leaves the shop's nesting options file alone.
TEST_F(ProcessDialogTest, NestingOptionsButtonEditsTheProcessCopyOnScreen)
{
    ProcessDefinition* process = add("NEST");
    process->runNesting = 1;
    process->nestOptions.partGap = 10;
    process->nestOptions.autoNest.rasterDivisor = 0;
    const std::string shopFile = std::string(folder.path.c_str()) + "NESTING.BRX";
    // Presence is compared before and after, so the test holds whether or not the folder starts
    // out with the file.
    const bool shopFileBefore = File(shopFile.c_str()).exists();
    ProcessDialog dialog(nullptr, table, context, 0, 1);
    HWND sheet = nullptr;
    std::string caption;
    runDialog(dialog,
              {[&] {
                   QueueClickOnItem(dialog.handle(), ProcessDialog::ItemNestingOptions);
                   return true;
               },
               [&] {
                   // #32770 is the window class Windows gives to dialogs, and the caption tells
                   // the sheet from the process dialog. Until the sheet is up the result is null
                   // and the step is tried again.
                   sheet = FindWindowA("#32770", DictionaryText(3438));
                   if (!sheet)
                       return false;
                   char text[128] = {};
                   GetWindowTextA(sheet, text, sizeof text);
                   caption = text;
                   SaveScreenshot("process-nesting-options");
                   // Posted, not sent, so the sheet closes after this step has returned; the next
                   // step waits for that.
                   PostMessageA(sheet, WM_COMMAND, IDOK, 0);
                   return true;
               },
               [&] { return !IsWindow(sheet); }},
              IDOK);
    EXPECT_EQ(caption, DictionaryText(3438));
    // The same sum as without a window, 10 / 5 = 2, now found in the process after OK on the sheet
    // and then on the dialog.
    EXPECT_EQ(process->nestOptions.autoNest.rasterDivisor, 5);
    EXPECT_DOUBLE_EQ(process->nestOptions.autoNest.rasterCell, 2);
    EXPECT_EQ(File(shopFile.c_str()).exists(), shopFileBefore);
}

} // namespace
