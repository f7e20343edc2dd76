// The worksheet layout dialog on the test display over a reports folder of its own: New names and when
// it writes, the copy, Save As moving the file and keeping typed names inside the folder, Delete and the
// selection after it, read-only files kept byte for byte, the preview only with a job that has items, the
// page set-up's label stock, and nothing written without the right to change templates.

#include "layouts/tests/ReportKit.h"

#include "controls/tests/ControlHost.h"

#include "database/DatabaseHooks.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/tests/TestKit.h"
#include "framework/MessageBox.h"
#include "framework/tests/ModalScript.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "layouts/LayoutEditorWindow.h"
#include "layouts/windows/PageLayoutDialog.h"
#include "layouts/ReportTemplate.h"
#include "layouts/ReportTemplateReader.h"
#include "layouts/windows/LabelSheetDialog.h"
#include "layouts/PrinterPage.h"
#include "layouts/tests/TestPrinter.h"
#include "layouts/WorksheetPrintout.h"
#include "reports/ReportSettings.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <prsht.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

using namespace reportkit;
using testkit::ScratchFolder;

namespace {

// Binary mode keeps line ends and control bytes as they are on disk, so two results can be
// compared byte for byte. A file that cannot be opened gives an empty string, not an error.
std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The data starts zeroed, so a query that fails gives a time of zero rather than garbage. The path
// is queried without opening the file, so looking does not touch its last write time.
FILETIME LayoutWrittenAt(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

// The tests compare the result with names such as "WORKS1.WZN", so the extension stays on. The
// characters are copied into the returned string before the temporary goes at the end of the
// statement.
std::string LayoutFileName(const String& path)
{
    return FileNamePart(path.c_str(), false).c_str();
}

// Gives each test a scratch folder, settings that point at it, and an empty job. Message boxes
// answer themselves and leave their text in shown, so a test can go on without a user and still
// check what was said.
class PageLayoutDialogOnScreen : public OnScreenReportFixture {
protected:
    void SetUp() override
    {
        OnScreenReportFixture::SetUp();
        InstallReportTemplateReaders();
        // Set before a test builds its dialog, so the layouts listed are those the test wrote
        // itself.
        settings.reportsFolder = folder.path;
        previous = SetUnattended(true, &shown);
        // Kept because a test may put its own function into these shared hooks; TearDown puts this
        // one back for the tests that follow.
        rights = TheDatabaseHooks().hasRights;
    }
    void TearDown() override
    {
        TheDatabaseHooks().hasRights = rights;
        // Passing nullptr also drops the pointer to shown, a member that is gone once the fixture
        // is destroyed.
        SetUnattended(previous, nullptr);
        PumpMessages(5);
        // Windows does not delete a file marked read-only, so the mark goes while the folder
        // member still exists. In tests that never wrote this file the call just fails, which does
        // no harm.
        for (const char* name : {"READONLY.WZN"})
            SetFileAttributesA(path(name).c_str(), FILE_ATTRIBUTE_NORMAL);
        OnScreenReportFixture::TearDown();
    }
    // Joins the two parts without adding a separator, so folder.path has to end with one.
    std::string path(const char* name) const { return std::string(folder.path.c_str()) + name; }

    // A job worksheet layout of two cells, the left one showing the item's name.
    void writeLayout(const char* file, const char* name)
    {
        // The page is 400 by 100 and is cut at x 200, which gives two cells of 200 each. Tests
        // later count these two cells to tell that a layout survived. A failed ASSERT here leaves
        // this helper alone; the calling test carries on.
        ReportTemplate sheet(ReportTypeItemWorksheet, name);
        sheet.layout.setTargetRect(IntRect(0, 0, 400, 100));
        ASSERT_EQ(sheet.layout.splitVertically(IntPoint(200, 50), 0), 1);
        sheet.layout.cells.at(0)->fieldId = NameField;
        sheet.layout.cells.at(0)->makeElement(nullptr);
        ASSERT_TRUE(sheet.save(path(file).c_str()));
    }
    // Reads the layout back from disk, apart from any open dialog. A file that is missing or does
    // not load gives -1, so it cannot be mistaken for a layout with 0 cells.
    static int CellsOf(const std::string& file)
    {
        ReportTemplate sheet;
        return sheet.load(file.c_str(), true) ? sheet.layout.cells.count() : -1;
    }
    void addItem()
    {
        auto* item = new JobItem();
        item->itemName = "Duct 1";
        job.addItem(item, false, false);
    }
    // Runs the dialog, calls look once it shows, then presses OK (1) or Cancel (2).
    void run(PageLayoutDialog& dialog, const std::function<void(HWND)>& look, int button)
    {
        // The script has to be started before dialog.run, because that call does not return until
        // the dialog closes; the steps do their work while it is open. A step that returns false
        // is tried again, which is how the scripts here wait for a window.
        ModalScript script;
        script.then([&] { return dialog.handle() != nullptr && IsWindowVisible(dialog.handle()); }).then([&] {
            PumpMessages(5);
            // A failed ASSERT inside look returns from look alone, so the button below is still
            // pressed and the dialog still closes.
            look(dialog.handle());
            ClickItem(dialog.handle(), button);
            // OK can be refused when the layout cannot be saved. The dialog then stays open with
            // accepted still false, so Cancel is pressed to let dialog.run return, and refusedOk
            // tells the test which way it went.
            if (button == IDOK && !dialog.accepted) {
                refusedOk = true;
                ClickItem(dialog.handle(), IDCANCEL);
            }
            return true;
        });
        script.start(40, 60000);
        dialog.run(1);
        EXPECT_TRUE(script.finished());
    }
    // An id without a control gives a null window, and Windows reports that as not enabled, so a
    // missing control also reads as false.
    static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != 0; }

    // Declared before the other members and so destroyed after them, when TearDown has already
    // made the files writable again.
    ScratchFolder folder;
    ReportSettings settings;
    Job job;
    // Receives the text of the message boxes. A test that looks for one particular message empties
    // it first if earlier steps may have written to it.
    String shown;
    bool previous = false;
    // Set by run when OK did not close the dialog, and not reset between runs of the same test.
    bool refusedOk = false;
    bool (*rights)(unsigned) = nullptr;
};

TEST_F(PageLayoutDialogOnScreen, NewInAnEmptyListWritesNothingUntilSavedAndTakesTheNextNumber)
{
    {
        PageLayoutDialog dialog(nullptr, &settings, ReportTypeItemWorksheet, &job);
        run(dialog, [&](HWND h) {
            EXPECT_EQ(dialog.layoutCount(), 0);
            EXPECT_FALSE(Enabled(h, PageLayoutDialog::ItemSaveAs));
            EXPECT_FALSE(Enabled(h, PageLayoutDialog::ItemDelete));
            EXPECT_FALSE(IsWindowVisible(dialog.editor()->handle()));
            dialog.newLayout();
            ASSERT_NE(dialog.currentLayout(), nullptr);
            EXPECT_EQ(LayoutFileName(dialog.currentLayout()->path), "WORKS1.WZN");
            // Compared with the dictionary's text and not a literal, so the check holds in
            // whatever language the dictionary is loaded.
            EXPECT_STREQ(dialog.currentLayout()->name.c_str(), TheDictionary().text(136));
            EXPECT_FALSE(FileExists(path("WORKS1.WZN").c_str())) << "written only when saved";
            EXPECT_TRUE(Enabled(h, PageLayoutDialog::ItemSaveAs));
            EXPECT_TRUE(IsWindowVisible(dialog.editor()->handle()));
            // The new layout takes a field over its whole page.
            IntRect client;
            dialog.editor()->clientRect(client);
            const IntPoint centre((client.left + client.right) / 2, (client.top + client.bottom) / 2);
            ReportField* field = GetTableRegistry().openCopy(NameField);
            EXPECT_TRUE(dialog.editor()->accepts(field, centre));
            dialog.editor()->drop(field, centre);
            // One cell after the drop means the field took the page without splitting it. The same
            // count is expected from the file once OK has saved it.
            EXPECT_EQ(dialog.edited().layout.cells.count(), 1);
        }, IDOK);
    }
    EXPECT_EQ(CellsOf(path("WORKS1.WZN")), 1);
    {
        // A new dialog object, built after the first has been destroyed, so the count of 1 comes
        // from the folder and not from the earlier list.
        PageLayoutDialog dialog(nullptr, &settings, ReportTypeItemWorksheet, &job);
        run(dialog, [&](HWND) {
            EXPECT_EQ(dialog.layoutCount(), 1);
            dialog.newLayout();
            EXPECT_EQ(LayoutFileName(dialog.currentLayout()->path), "WORKS2.WZN");
        }, IDCANCEL);
    }
    EXPECT_FALSE(FileExists(path("WORKS2.WZN").c_str())) << "a new layout left by Cancel is never written";
}

TEST_F(PageLayoutDialogOnScreen, NewWithYesCopiesTheLayoutIntoTheNextFile)
{
    // There has to be a layout to copy: with an empty list newLayout starts a blank one, as the
    // test before shows.
    writeLayout("WORKS1.WZN", "Cut list");
    PageLayoutDialog dialog(nullptr, &settings, ReportTypeItemWorksheet, &job);
    run(dialog, [&](HWND) {
        ASSERT_EQ(dialog.layoutCount(), 1);
        dialog.newLayout(); // nobody at the screen answers Yes: a copy
        ASSERT_NE(dialog.currentLayout(), nullptr);
        EXPECT_EQ(LayoutFileName(dialog.currentLayout()->path), "WORKS2.WZN");
        String copyName;
        copyName.format("%s %s", TheDictionary().text(1136), "Cut list");
        EXPECT_STREQ(dialog.currentLayout()->name.c_str(), copyName.c_str());
        EXPECT_EQ(dialog.edited().layout.cells.count(), 2) << "the copy keeps the layout";
        EXPECT_FALSE(FileExists(path("WORKS2.WZN").c_str()));
    }, IDOK);
    // Both files are read back, the copy to show that OK wrote it and the original to show that it
    // still has its own 2 cells.
    EXPECT_EQ(CellsOf(path("WORKS2.WZN")), 2);
    EXPECT_EQ(CellsOf(path("WORKS1.WZN")), 2);
}

// One layout is followed through a chain of names: A.WZN becomes Moved.WZN, then x.WZN, is refused
// as TAKEN.WZN and stays x.WZN. Each step starts from the result of the one before, so their order
// matters.
TEST_F(PageLayoutDialogOnScreen, SaveAsMovesTheFileAndKeepsTypedNamesInsideTheFolder)
{
    writeLayout("A.WZN", "A");
    writeLayout("TAKEN.WZN", "Taken");
    const std::string taken = FileBytes(path("TAKEN.WZN"));
    PageLayoutDialog dialog(nullptr, &settings, ReportTypeItemWorksheet, &job);
    run(dialog, [&](HWND) {
        ASSERT_EQ(dialog.layoutCount(), 2);
        // The chain depends on A.WZN being the layout selected when the dialog opens; with
        // TAKEN.WZN selected the later checks would mean nothing.
        ASSERT_EQ(LayoutFileName(dialog.currentLayout()->path), "A.WZN");
        dialog.saveAs("Moved");
        EXPECT_EQ(LayoutFileName(dialog.currentLayout()->path), "Moved.WZN");
        EXPECT_TRUE(FileExists(path("Moved.WZN").c_str()));
        EXPECT_FALSE(FileExists(path("A.WZN").c_str())) << "moved, not copied";
        // The folder part of a typed name is dropped and the extension added, so "..\x" ends as
        // x.WZN in the reports folder. The checks below look in the parent folder too, where
        // nothing may appear.
        dialog.saveAs("..\\x");
        EXPECT_TRUE(FileExists(path("x.WZN").c_str()));
        EXPECT_FALSE(FileExists((std::string(folder.path.c_str()) + "../x.WZN").c_str()));
        EXPECT_FALSE(FileExists(path("Moved.WZN").c_str()));
        // Emptied here so that the text found below can come from this refusal alone.
        shown = "";
        dialog.saveAs("TAKEN");
        EXPECT_EQ(LayoutFileName(dialog.currentLayout()->path), "x.WZN") << "refused onto another layout";
        EXPECT_NE(std::string(shown.c_str()).find(TheDictionary().text(1638)), std::string::npos) << shown.c_str();
        // The name already has its extension, which is not added a second time, and a clash with
        // the layout's own file does not count as a clash.
        dialog.saveAs("x.WZN");
        EXPECT_EQ(LayoutFileName(dialog.currentLayout()->path), "x.WZN") << "its own name saves in place";
    }, IDCANCEL);
    // The dialog was left by Cancel, yet x.WZN is there with its 2 cells: saveAs acts on the disk
    // at once and Cancel does not undo it.
    EXPECT_EQ(FileBytes(path("TAKEN.WZN")), taken);
    EXPECT_EQ(CellsOf(path("x.WZN")), 2);
}

TEST_F(PageLayoutDialogOnScreen, DeletingTheLastEntrySelectsTheOneBeforeAndTheOnlyOneDisablesEditing)
{
    writeLayout("ONE.WZN", "One");
    writeLayout("TWO.WZN", "Two");
    // The last edited layout is remembered by its name, "Two", and not by its file name. It puts
    // the selection on index 1, the last entry, which is the case under test.
    settings.lastItemWorksheet = "Two";
    PageLayoutDialog dialog(nullptr, &settings, ReportTypeItemWorksheet, &job);
    run(dialog, [&](HWND h) {
        ASSERT_EQ(dialog.layoutCount(), 2);
        ASSERT_EQ(dialog.selectedIndex(), 1) << "the last edited is chosen";
        // With index 1 of 2 deleted, the selection would point past the end, so it moves back to
        // index 0. Deleting that one as well leaves no entry, and currentLayout is then null.
        dialog.deleteLayout();
        EXPECT_FALSE(FileExists(path("TWO.WZN").c_str()));
        EXPECT_EQ(dialog.layoutCount(), 1);
        EXPECT_EQ(dialog.selectedIndex(), 0);
        ASSERT_NE(dialog.currentLayout(), nullptr);
        EXPECT_STREQ(dialog.currentLayout()->name.c_str(), "One");
        dialog.deleteLayout();
        EXPECT_FALSE(FileExists(path("ONE.WZN").c_str()));
        EXPECT_EQ(dialog.layoutCount(), 0);
        EXPECT_EQ(dialog.currentLayout(), nullptr);
        for (int id : {PageLayoutDialog::ItemSaveAs, PageLayoutDialog::ItemDelete, PageLayoutDialog::ItemTree,
                       PageLayoutDialog::ItemCondition, PageLayoutDialog::ItemPreview})
            EXPECT_FALSE(Enabled(h, id)) << id;
        EXPECT_FALSE(IsWindowVisible(dialog.editor()->handle()));
    }, IDOK);
}

TEST_F(PageLayoutDialogOnScreen, AReadOnlyLayoutLoadsAndPreviewsButIsNeverWritten)
{
    writeLayout("READONLY.WZN", "Shared");
    // Preview needs a job with an item. Without this line its button would be disabled for that
    // reason, and the check below would say nothing about read-only files.
    addItem();
    // The mark is set after the layout has been written, since writeLayout has to save to this
    // file first.
    ASSERT_TRUE(SetFileAttributesA(path("READONLY.WZN").c_str(), FILE_ATTRIBUTE_READONLY));
    const std::string before = FileBytes(path("READONLY.WZN"));
    const FILETIME written = LayoutWrittenAt(path("READONLY.WZN"));
    PageLayoutDialog dialog(nullptr, &settings, ReportTypeItemWorksheet, &job);
    run(dialog, [&](HWND h) {
        EXPECT_TRUE(dialog.isReadOnly());
        EXPECT_EQ(dialog.edited().layout.cells.count(), 2) << "loaded";
        EXPECT_NE(std::string(shown.c_str()).find(TheDictionary().text(3336)), std::string::npos) << shown.c_str();
        EXPECT_TRUE(Enabled(h, PageLayoutDialog::ItemPreview));
        for (int id : {PageLayoutDialog::ItemSaveAs, PageLayoutDialog::ItemDelete, PageLayoutDialog::ItemCondition})
            EXPECT_FALSE(Enabled(h, id)) << id;
        // The buttons for these are disabled, so the methods are called directly to show that they
        // refuse by themselves and do not rely on the buttons.
        dialog.saveAs("Elsewhere");
        dialog.deleteLayout();
        // With a read-only layout there is nothing to save, and that counts as success. It returns
        // 1, so OK closes the dialog, where a save that is refused returns 0 and keeps it open.
        EXPECT_EQ(dialog.saveCurrent(), 1);
    }, IDOK);
    EXPECT_FALSE(refusedOk);
    EXPECT_EQ(FileBytes(path("READONLY.WZN")), before);
    // Equal bytes alone would not reveal a file rewritten with the same content; the unchanged
    // write time does.
    const FILETIME after = LayoutWrittenAt(path("READONLY.WZN"));
    EXPECT_EQ(CompareFileTime(&written, &after), 0);
    EXPECT_FALSE(FileExists(path("Elsewhere.WZN").c_str()));
}

TEST_F(PageLayoutDialogOnScreen, ThePreviewNeedsAJobWithItems)
{
    writeLayout("WORKS1.WZN", "Cut list");
    // Jobs of the test's own, so that the empty one and the one with an item can stand side by
    // side in the table of cases.
    Job empty, withItem;
    auto* item = new JobItem();
    withItem.addItem(item, false, false);
    const struct {
        const char* name;
        Job* job;
        bool preview;
    } cases[] = {{"without a job", nullptr, false}, {"a job without items", &empty, false}, {"a job with an item", &withItem, true}};
    for (const auto& c : cases) {
        PageLayoutDialog dialog(nullptr, &settings, ReportTypeItemWorksheet, c.job);
        run(dialog, [&](HWND h) {
            EXPECT_EQ(Enabled(h, PageLayoutDialog::ItemPreview), c.preview) << c.name;
            // The button's state and previewAllowed are checked together, so the two cannot drift
            // apart unnoticed.
            EXPECT_EQ(dialog.previewAllowed(), c.preview) << c.name;
        }, IDCANCEL);
    }
    // The part editor's part worksheets: no job, and neither the condition nor the job's fields.
    PageLayoutDialog parts(nullptr, &settings, ReportTypePartWorksheet, nullptr);
    run(parts, [&](HWND h) {
        EXPECT_EQ(parts.layoutCount(), 0) << "the job worksheet is not a part worksheet";
        EXPECT_STREQ(parts.extension().c_str(), ".PWN");
        parts.newLayout();
        // Numbers are counted for each extension on its own: WORKS1.WZN is already in the folder,
        // and the new part worksheet still gets number 1.
        EXPECT_EQ(LayoutFileName(parts.currentLayout()->path), "WORKS1.PWN");
        EXPECT_FALSE(Enabled(h, PageLayoutDialog::ItemCondition));
    }, IDCANCEL);
}

// The page set-up's label sheet dialog, cancelled and then accepted on the built-in stock: only OK changes
// the template, and the editor then edits one label on a grid of 70 across; the layout's cells survive it
// into the file.
TEST_F(PageLayoutDialogOnScreen, ThePageSetUpPutsTheLayoutOnTheStockChosenThere)
{
    writeLayout("WORKS1.WZN", "Cut list");
    PageLayoutDialog dialog(nullptr, &settings, ReportTypeItemWorksheet, &job);
    IntRect freePage, afterCancel, onStock;
    // Starting values that no passing run leaves behind, so a step that never ran shows up in the
    // checks at the end.
    int usedAfterCancel = -1, usedAfterOk = -1, standardAfterOk = -1, gridAfterOk = 0;
    // The click is posted, not sent. It opens a modal dialog, and a sent message would not return
    // until that dialog closed, so the step that has to work in it could not start.
    auto pageSetUp = [&] {
        PostMessageA(dialog.handle(), WM_COMMAND, MAKEWPARAM(PageLayoutDialog::ItemPageSetup, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog.handle(), PageLayoutDialog::ItemPageSetup)));
    };
    // Recognises the set-up by one of its controls and gives null until it is on screen. The steps
    // use it both ways, to wait for the dialog to appear and to wait for it to go.
    auto labelSheet = [&] {
        HWND shown = FindThreadWindow(nullptr, dialog.handle());
        return shown && GetDlgItem(shown, LabelSheetDialog::ItemBuiltIn) ? shown : nullptr;
    };
    ModalScript script;
    script.then([&] { return dialog.handle() != nullptr && IsWindowVisible(dialog.handle()); })
        .then([&] {
            PumpMessages(5);
            EXPECT_TRUE(Enabled(dialog.handle(), PageLayoutDialog::ItemPageSetup));
            freePage = dialog.editor()->pageRect();
            pageSetUp();
            return true;
        })
        .then([&] {
            HWND h = labelSheet();
            if (!h)
                return false;
            // CheckDlgButton changes the mark without telling the dialog; the click that follows
            // lets the dialog react to it.
            CheckDlgButton(h, LabelSheetDialog::ItemUseSheet, BST_CHECKED);
            ClickItem(h, LabelSheetDialog::ItemUseSheet);
            ClickItem(h, IDCANCEL);
            return true;
        })
        .then([&] {
            // The template is read after the set-up has gone, so the values are those that Cancel
            // really left.
            if (labelSheet())
                return false;
            afterCancel = dialog.editor()->pageRect();
            usedAfterCancel = dialog.edited().labelStockUsed;
            pageSetUp();
            return true;
        })
        .then([&] {
            HWND h = labelSheet();
            if (!h)
                return false;
            CheckDlgButton(h, LabelSheetDialog::ItemUseSheet, BST_CHECKED);
            ClickItem(h, LabelSheetDialog::ItemUseSheet);
            // Clears the radio buttons whose ids lie between the two limits and marks the built-in
            // stock. The click below then reports the change to the dialog.
            CheckRadioButton(h, LabelSheetDialog::ItemOwnStock, LabelSheetDialog::ItemBuiltIn, LabelSheetDialog::ItemBuiltIn);
            ClickItem(h, LabelSheetDialog::ItemBuiltIn);
            ClickItem(h, IDOK);
            return true;
        })
        .then([&] {
            if (labelSheet())
                return false;
            PumpMessages(5);
            onStock = dialog.editor()->pageRect();
            usedAfterOk = dialog.edited().labelStockUsed;
            standardAfterOk = dialog.edited().labelStock.standardStock;
            gridAfterOk = dialog.editor()->gridStep.x;
            ClickItem(dialog.handle(), IDOK);
            return true;
        });
    script.start(40, 60000);
    dialog.run(1);
    // The values checked below were gathered by the steps, so without a finished script they would
    // be no more than the starting ones.
    ASSERT_TRUE(script.finished());
    EXPECT_EQ(usedAfterCancel, 0) << "Cancel leaves the template as it was";
    EXPECT_EQ(afterCancel.width(), freePage.width());
    EXPECT_EQ(usedAfterOk, 1);
    EXPECT_EQ(standardAfterOk, LayoutReference::BuiltInStock);
    // One 5 x 3 inch label (156 x 92 thirty-seconds) on the test printer's square pixels.
    ASSERT_GT(onStock.height(), 0);
    EXPECT_LT(onStock.width(), freePage.width());
    // 156 / 92 is about 1.70, and the tolerance of 0.03 leaves room for rounding to whole pixels.
    // The height is asserted above zero first because it is the divisor.
    EXPECT_NEAR(double(onStock.width()) / onStock.height(), 156.0 / 92.0, 0.03);
    // Whole-number division: a label 700 pixels wide would give a step of 10, and so would one 769
    // wide.
    EXPECT_EQ(gridAfterOk, onStock.width() / 70);
    // Loaded afresh from the file, so these checks cover what the worksheet's OK saved and not
    // what the editor held in memory.
    ReportTemplate read;
    ASSERT_TRUE(read.load(path("WORKS1.WZN").c_str(), true));
    EXPECT_EQ(read.labelStockUsed, 1);
    EXPECT_EQ(read.labelStock.standardStock, LayoutReference::BuiltInStock);
    EXPECT_EQ(read.layout.cells.count(), 2);
}

TEST_F(PageLayoutDialogOnScreen, AWiderTallerDialogGivesTheRoomToTheLayout)
{
    writeLayout("WORKS1.WZN", "Cut list");
    PageLayoutDialog dialog(nullptr, &settings, ReportTypeItemWorksheet, &job);
    run(dialog, [&](HWND h) {
        // Turns the screen rectangle into the dialog's own coordinates, as two points, so places
        // before and after can be compared wherever the dialog stands on the screen.
        auto placeOf = [&](HWND window) {
            RECT r;
            GetWindowRect(window, &r);
            MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&r), 2);
            return r;
        };
        HWND editor = dialog.editor()->handle(), tree = GetDlgItem(h, PageLayoutDialog::ItemTree);
        HWND ok = GetDlgItem(h, IDOK), combo = GetDlgItem(h, PageLayoutDialog::ItemLayouts);
        const RECT editorBefore = placeOf(editor), treeBefore = placeOf(tree), okBefore = placeOf(ok),
                   comboBefore = placeOf(combo);
        RECT outer;
        GetWindowRect(h, &outer);
        // The zeros for the position are ignored because of SWP_NOMOVE; the dialog just grows by
        // 100 across and 80 down.
        SetWindowPos(h, nullptr, 0, 0, outer.right - outer.left + 100, outer.bottom - outer.top + 80,
                     SWP_NOMOVE | SWP_NOZORDER);
        PumpMessages(5);
        const RECT editorAfter = placeOf(editor), treeAfter = placeOf(tree), okAfter = placeOf(ok),
                   comboAfter = placeOf(combo);
        // The editor takes the whole 100 and 80 for itself. The tree moves right by the same 100,
        // so neither covers the other.
        EXPECT_EQ(editorAfter.right - editorAfter.left, editorBefore.right - editorBefore.left + 100);
        EXPECT_EQ(editorAfter.bottom - editorAfter.top, editorBefore.bottom - editorBefore.top + 80);
        EXPECT_EQ(treeAfter.left, treeBefore.left + 100) << "the tree keeps to the right";
        EXPECT_EQ(treeAfter.bottom, treeBefore.bottom + 80);
        EXPECT_EQ(okAfter.top, okBefore.top + 80);
        EXPECT_EQ(okAfter.left, okBefore.left + 100);
        EXPECT_EQ(comboAfter.left, comboBefore.left) << "the list stays where it was";
    }, IDCANCEL);
}

TEST_F(PageLayoutDialogOnScreen, WithoutTheRightToChangeTemplatesNothingIsWritten)
{
    writeLayout("WORKS1.WZN", "Cut list");
    const std::string before = FileBytes(path("WORKS1.WZN"));
    // Refuses a request that includes bit 4 and grants the others: a mask of 4 or 6 gives false, a
    // mask of 3 gives true. The lambda captures nothing, which lets it be stored in the plain
    // function pointer.
    TheDatabaseHooks().hasRights = [](unsigned mask) { return (mask & 4u) == 0; };
    PageLayoutDialog dialog(nullptr, &settings, ReportTypeItemWorksheet, &job);
    run(dialog, [&](HWND) {
        // Makes a change first, so that there is something to save and the 0 from saveCurrent
        // means a refusal.
        dialog.edited().layout.cells.at(1)->fieldId = NumberField;
        EXPECT_EQ(dialog.saveCurrent(), 0);
        dialog.saveAs("Other");
        dialog.newLayout(); // the failed save is left by Yes
    }, IDOK);
    EXPECT_TRUE(refusedOk) << "OK stays in the dialog when the layout cannot be saved";
    EXPECT_EQ(FileBytes(path("WORKS1.WZN")), before);
    // Other.WZN would come from saveAs and WORKS2.WZN from newLayout; each has to be stopped by
    // the missing right.
    for (const char* name : {"Other.WZN", "WORKS2.WZN"})
        EXPECT_FALSE(FileExists(path(name).c_str())) << name;
}

// The page set-up of a worksheet on its own printer: a printer chosen in Printer settings and OK there
// is the set-up's until its own OK; a Cancel of the set-up leaves the template, and the file the
// worksheet's OK saves, byte for byte as before.
class LabelSheetPrinterCancel : public PageLayoutDialogOnScreen {
protected:
    // The visible system sheet of this thread that shows the printer page, with that page.
    static HWND PrinterSheet(HWND& page)
    {
        // The enumeration callback is a plain function pointer and cannot capture, so the result
        // travels through this struct by its address.
        struct Search {
            HWND sheet = nullptr, page = nullptr;
        } search;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND h, LPARAM data) -> BOOL {
                auto* s = reinterpret_cast<Search*>(data);
                // Hidden windows are passed over. The others are asked for their current property
                // page, and a page counts once it holds the printer list, so other dialogs of the
                // thread are not taken for the sheet.
                HWND shown = IsWindowVisible(h) ? PropSheet_GetCurrentPageHwnd(h) : nullptr;
                if (!shown || !GetDlgItem(shown, PrinterPage::ItemPrinter))
                    return TRUE;
                s->sheet = h;
                s->page = shown;
                // FALSE ends the enumeration at the first match. Without a match both handles stay
                // null, and the caller takes that as not there yet, or already closed.
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        page = search.page;
        return search.sheet;
    }
};

TEST_F(LabelSheetPrinterCancel, OnScreenOnlyTheSetUpsOkKeepsAPrinterChosenInPrinterSettings)
{
    std::unique_ptr<PrinterDC> own = OpenTestPrinter(TestPrinterA);
    ASSERT_NE(own, nullptr);
    // The same steps run twice and differ in the button that closes the set-up: first Cancel, then
    // OK.
    for (int button : {IDCANCEL, IDOK}) {
        writeLayout("WORKS1.WZN", "Cut list");
        {
            ReportTemplate sheet;
            ASSERT_TRUE(sheet.load(path("WORKS1.WZN").c_str(), true));
            // Gives the worksheet TestPrinterA as its own printer, so that a change to
            // TestPrinterB can be seen in the file.
            sheet.setPrinterChoice(ReportTemplate::PrinterOfTemplate, own.get());
            ASSERT_TRUE(sheet.save(path("WORKS1.WZN").c_str()));
        }
        // Taken after the printer was saved, because the file with TestPrinterA in it is what a
        // cancelled set-up has to leave.
        const std::string before = FileBytes(path("WORKS1.WZN"));
        PageLayoutDialog dialog(nullptr, &settings, ReportTypeItemWorksheet, &job);
        HWND setUp = nullptr;
        std::string duringSetUp;
        auto post = [](HWND to, int id) {
            PostMessageA(to, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(to, id)));
        };
        ModalScript script;
        script.then([&] { return dialog.handle() != nullptr && IsWindowVisible(dialog.handle()); })
            .then([&] {
                PumpMessages(5);
                post(dialog.handle(), PageLayoutDialog::ItemPageSetup);
                return true;
            })
            .then([&] {
                HWND shown = FindThreadWindow(nullptr, dialog.handle());
                if (!shown || !GetDlgItem(shown, LabelSheetDialog::ItemPrinterSettings))
                    return false;
                // Kept for the later steps, which press the set-up's button once the printer sheet
                // above it has closed.
                setUp = shown;
                EXPECT_TRUE(IsWindowEnabled(GetDlgItem(setUp, LabelSheetDialog::ItemPrinterSettings)));
                post(setUp, LabelSheetDialog::ItemPrinterSettings);
                return true;
            })
            .then([&] {
                HWND page = nullptr;
                HWND sheet = PrinterSheet(page);
                if (!sheet)
                    return false;
                HWND list = GetDlgItem(page, PrinterPage::ItemPrinter);
                // The -1 starts the search at the top of the list. A printer that is not listed
                // gives CB_ERR, which is negative and fails the check below.
                const LRESULT index = SendMessageA(list, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(TestPrinterB));
                EXPECT_GE(index, 0);
                SendMessageA(list, CB_SETCURSEL, WPARAM(index), 0);
                // Choosing an entry with CB_SETCURSEL sends no notice, so the page is told of the
                // change by hand; otherwise it would not know of the new printer.
                SendMessageA(page, WM_COMMAND, MAKEWPARAM(PrinterPage::ItemPrinter, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
                PropSheet_PressButton(sheet, PSBTN_OK);
                return true;
            })
            .then([&] {
                HWND page = nullptr;
                if (PrinterSheet(page))
                    return false;
                PumpMessages(5);
                // Read between the printer sheet's OK and the set-up's own button, the moment at
                // which the new choice must not yet have reached the template.
                duringSetUp = dialog.edited().printerName.c_str();
                ClickItem(setUp, button);
                return true;
            })
            .then([&] {
                // IsWindow comes first because the handle may already belong to a destroyed
                // window.
                if (IsWindow(setUp) && IsWindowVisible(setUp))
                    return false;
                PumpMessages(5);
                ClickItem(dialog.handle(), IDOK);
                return true;
            });
        script.start(40, 60000);
        dialog.run(1);
        ASSERT_TRUE(script.finished()) << button;
        EXPECT_EQ(duringSetUp, TestPrinterA) << "the template keeps its printer while the set-up is open";
        ReportTemplate read;
        ASSERT_TRUE(read.load(path("WORKS1.WZN").c_str(), true));
        EXPECT_EQ(read.printerChoice, ReportTemplate::PrinterOfTemplate);
        if (button == IDCANCEL) {
            // The worksheet itself was closed with OK in this pass too, so equal bytes also show
            // that its saving added nothing.
            EXPECT_EQ(FileBytes(path("WORKS1.WZN")), before) << "a cancelled set-up changes nothing";
        } else {
            EXPECT_STREQ(read.printerName.c_str(), TestPrinterB) << "OK keeps the printer chosen";
        }
        DeleteFileA(path("WORKS1.WZN").c_str());
    }
}

} // namespace

// The page option: offered for a job worksheet layout only; its choice of one sheet per unit of quantity is
// saved with the template, and the template printed on the test printer gives an item of quantity 3 three
// worksheets.
TEST_F(PageLayoutDialogOnScreen, WorksheetPageOption)
{
    // The folder is still empty at this point, which gives the case without a layout. The part
    // worksheet comes next, and the job worksheet is written after both.
    PageLayoutDialog none(nullptr, &settings, ReportTypeItemWorksheet, &job);
    run(none, [&](HWND h) { EXPECT_FALSE(Enabled(h, PageLayoutDialog::ItemPageOption)) << "no layout"; }, IDCANCEL);
    PageLayoutDialog parts(nullptr, &settings, ReportTypePartWorksheet, nullptr);
    run(parts, [&](HWND h) {
        parts.newLayout();
        ASSERT_NE(parts.currentLayout(), nullptr);
        EXPECT_FALSE(Enabled(h, PageLayoutDialog::ItemPageOption)) << "a part worksheet";
    }, IDCANCEL);

    writeLayout("WORKS1.WZN", "Cut list");
    PageLayoutDialog dialog(nullptr, &settings, ReportTypeItemWorksheet, &job);
    bool enabled = false;
    int perItemShown = -1;
    // Finds the option dialog by its per-unit button and gives null while it is not there, so one
    // step can wait for it to open and the next for it to close.
    auto option = [&] {
        HWND shown = FindThreadWindow(nullptr, dialog.handle());
        return shown && GetDlgItem(shown, PageOptionDialog::ItemPerUnit) ? shown : nullptr;
    };
    ModalScript script;
    script.then([&] { return dialog.handle() != nullptr && IsWindowVisible(dialog.handle()); })
        .then([&] {
            PumpMessages(5);
            enabled = Enabled(dialog.handle(), PageLayoutDialog::ItemPageOption);
            PostMessageA(dialog.handle(), WM_COMMAND, MAKEWPARAM(PageLayoutDialog::ItemPageOption, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog.handle(), PageLayoutDialog::ItemPageOption)));
            return true;
        })
        .then([&] {
            HWND h = option();
            if (!h)
                return false;
            // Read before the click below changes the choice, so it shows what a layout starts
            // with.
            perItemShown = IsDlgButtonChecked(h, PageOptionDialog::ItemPerItem) == BST_CHECKED ? 1 : 0;
            ClickItem(h, PageOptionDialog::ItemPerUnit);
            SaveScreenshot("worksheet-page-option");
            ClickItem(h, IDOK);
            return true;
        })
        .then([&] {
            if (option())
                return false;
            ClickItem(dialog.handle(), IDOK);
            return true;
        });
    script.start(40, 60000);
    dialog.run(1);
    ASSERT_TRUE(script.finished());
    EXPECT_TRUE(enabled) << "a job worksheet layout";
    EXPECT_EQ(perItemShown, 1) << "a new layout prints a sheet per job item";
    ReportTemplate read;
    ASSERT_TRUE(read.load(path("WORKS1.WZN").c_str(), true));
    EXPECT_EQ(read.copiesByQuantity, 1);

    // Added after the dialog has closed, so the option was offered and saved for a job without
    // items.
    auto* item = new JobItem();
    item->itemName = "Duct 1";
    item->quantity = 3;
    job.addItem(item, false, false);
    WorksheetKind kind(nullptr, ReportTypeItemWorksheet, "Cut list", "");
    ControlHost host(IntRect(0, 0, 700, 600));
    WorksheetPrintout printout(&host, &kind, path("WORKS1.WZN").c_str(), &job, nullptr);
    ASSERT_TRUE(printout.hasPrinter());
    // One item with quantity 3 and one sheet per unit make 3 worksheets. The printout is built
    // from the saved file, so the choice has to have reached the disk to count here.
    EXPECT_EQ(printout.labels(), 3);
    EXPECT_EQ(printout.lastPage, 3) << "one worksheet per unit";
}
