// The layout dialogs on the test display, on a print set-up of their own in a scratch folder: the nest
// report sheet's track bar, listing and OK writing the set-up; the label sheet's built-in and own stock,
// what a label kind cannot change, and OK writing the default stock file; the label layouts' last type,
// a layout without cells left unwritten, the preview's conditions and the missing layout file said.

#include "layouts/tests/ReportKit.h"

#include "database/DatabaseHooks.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/tests/TestKit.h"
#include "framework/MessageBox.h"
#include "framework/tests/ModalScript.h"
#include "jobs/Job.h"
#include "layouts/LayoutEditorWindow.h"
#include "layouts/windows/LabelLayoutDialog.h"
#include "layouts/windows/LabelSheetDialog.h"
#include "layouts/windows/NestReportSheet.h"
#include "reports/ReportSettings.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

using namespace reportkit;
using testkit::ScratchFolder;

namespace {

// Reads in binary, so line ends come back untranslated and a comparison covers the file byte for
// byte. A file that cannot be opened gives an empty string, which differs from any content saved
// before.
std::string Bytes(const String& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Gives each test a print set-up, an ini file and a reports folder of its own. Tests change the
// kinds through setup, run a dialog on it, and then look at the kinds or at the files written.
class LayoutDialogsOnScreen : public OnScreenReportFixture {
protected:
    void SetUp() override
    {
        OnScreenReportFixture::SetUp();
        // From here on the text of messages is collected in shown, which a test can search, and
        // nobody has to answer a box. The earlier mode is kept for TearDown.
        previous = SetUnattended(true, &shown);
        // The closing slash matters: the tests append bare file names to reports with plus and
        // append.
        reports = folder / "mis/";
        CreateDirectoryA(reports.c_str(), nullptr);
        ini = folder / "PRINT96.INI";
        setup.reset(PrintSetupIn(ini.c_str(), reports.c_str(), folder.path.c_str()));
        // A fatal failure here skips the test body but not TearDown, so TearDown has to cope with
        // a null setup; reset does.
        ASSERT_NE(setup, nullptr);
    }
    void TearDown() override
    {
        setup.reset();
        // The null takes the address of shown away again, since that string dies with the fixture.
        SetUnattended(previous, nullptr);
        PumpMessages(5);
        OnScreenReportFixture::TearDown();
    }
    // Runs the dialog modally, calls look once its window shows, then presses the button.
    void run(Dialog& dialog, const std::function<HWND()>& shownWindow, const std::function<void(HWND)>& look,
             int button)
    {
        ModalScript script;
        // The steps run while the dialog's own modal loop holds the thread. A step that returns
        // false is tried again, so this first one waits for the window to be visible. The window
        // is asked for through a function because it does not exist until run creates it.
        script.then([&] {
                  HWND h = shownWindow();
                  return h != nullptr && IsWindowVisible(h);
              })
            .then([&] {
                PumpMessages(5);
                HWND h = shownWindow();
                // Whatever look wants from the controls it must read here, as the button pressed
                // next closes the window.
                look(h);
                ClickItem(h, button);
                return true;
            });
        // Has to come before dialog.run, which returns only when the dialog has closed. The
        // lambdas may hold references to locals for the same reason: this frame stays alive
        // throughout.
        script.start(40, 30000);
        dialog.run(1);
        // Shows that the steps really ran to their end; a dialog that closed early would otherwise
        // leave the caller's variables at their starting values.
        EXPECT_TRUE(script.finished());
    }
    // Null when the set-up has no kind of this type or the kind found is not a label kind.
    LabelKind* labelKind(int type) { return dynamic_cast<LabelKind*>(setup->findKind(type)); }
    // An id the dialog does not have gives a null window, which also counts as not enabled.
    static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != 0; }
    static std::string ItemText(HWND dialog, int id)
    {
        // Longer texts are cut to 255 characters and the terminator; an id without a control
        // leaves the text empty.
        char text[256] = {};
        GetDlgItemTextA(dialog, id, text, sizeof text);
        return text;
    }

    ScratchFolder folder;
    String reports, ini, shown;
    std::unique_ptr<ReportSettings> setup;
    bool previous = false;
};

// Starts with one nest height between two steps and a chosen listing, changes only the nests per
// page, and follows both values through the sheet into the kind and the ini file.
TEST_F(LayoutDialogsOnScreen, TheNestReportSheetKeepsNoListingForFourNestsAPageAndWritesTheSetUp)
{
    auto* nest = dynamic_cast<NestPrintoutKind*>(setup->findKind(ReportTypeNestPrintout));
    ASSERT_NE(nest, nullptr);
    // Only the path goes into the set-up; the test writes no such file, and the listing is still
    // offered by its name.
    const String listingPath = reports.plus("LISTING.PRP");
    setup->kinds.insertAt(new ReportTemplateKind(setup.get(), "Parts listing", listingPath.c_str()));
    nest->readSettings();
    // 55 is deliberately no track bar height. It shows as step 4, and OK stores that step's 50, so
    // the final check can tell a value taken from the bar from one left alone.
    nest->nestHeight = 55;
    nest->listingName = "Parts listing";
    setup->save();

    // The sheet runs the way File > Settings runs it: on the definition's entries read afresh.
    int position = -1, listed = -1, chosenBefore = -1, chosenAfter = -1;
    // Here and in the tests below, results start at the opposite of what is expected or at -1, so
    // a step that never ran fails the checks.
    bool listingEnabled = true, heightEnabled = true;
    ModalScript script;
    HWND sheetWindow = nullptr;
    script.then([&] {
              // The sheet is made inside RunNestReportSettings, so there is no dialog object to
              // ask for a handle and the window is found by its title.
              sheetWindow = FindWindowA(nullptr, TheDictionary().text(1652));
              return sheetWindow != nullptr && IsWindowVisible(sheetWindow);
          })
        .then([&] {
            PumpMessages(5);
            // The page is the parent of its track bar, wherever the tabs put it.
            HWND page = nullptr;
            // EnumChildWindows goes down through nested children too, so it reaches controls that
            // sit on a page inside the sheet. The callback cannot capture, so the address of page
            // travels in the LPARAM; returning FALSE ends the search at the first match.
            EnumChildWindows(
                sheetWindow,
                [](HWND child, LPARAM found) {
                    if (GetDlgCtrlID(child) != NestReportPage::ItemHeight)
                        return TRUE;
                    *reinterpret_cast<HWND*>(found) = GetParent(child);
                    return FALSE;
                },
                reinterpret_cast<LPARAM>(&page));
            // Without the page the sheet is still closed, so the modal call returns and the test
            // fails on its values instead of waiting.
            if (!page) {
                ClickItem(sheetWindow, IDCANCEL);
                return true;
            }
            position = int(SendDlgItemMessageA(page, NestReportPage::ItemHeight, TBM_GETPOS, 0, 0));
            listed = int(SendDlgItemMessageA(page, NestReportPage::ItemListing, CB_GETCOUNT, 0, 0));
            chosenBefore = int(SendDlgItemMessageA(page, NestReportPage::ItemListing, CB_GETCURSEL, 0, 0));
            SaveScreenshot("nest-report-sheet");
            // No notification is sent by hand: the new text alone must make the page choose None
            // and disable the listing and the height.
            SetDlgItemTextA(page, NestReportPage::ItemPerPage, "4");
            PumpMessages(5);
            chosenAfter = int(SendDlgItemMessageA(page, NestReportPage::ItemListing, CB_GETCURSEL, 0, 0));
            listingEnabled = Enabled(page, NestReportPage::ItemListing);
            heightEnabled = Enabled(page, NestReportPage::ItemHeight);
            SaveScreenshot("nest-report-sheet-four-a-page");
            ClickItem(sheetWindow, IDOK);
            return true;
        });
    script.start(40, 30000);
    EXPECT_EQ(RunNestReportSettings(nullptr, *setup), 1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(position, 4) << "55 per cent is nearest to 50";
    EXPECT_EQ(listed, 2) << "None and the one part report";
    EXPECT_EQ(chosenBefore, 1);
    EXPECT_EQ(chosenAfter, 0) << "four a page shows None";
    EXPECT_FALSE(listingEnabled);
    EXPECT_FALSE(heightEnabled);
    // nest was fetched before the sheet ran, and the accepted values arrive in that same object.
    EXPECT_EQ(nest->perPage, 4);
    EXPECT_TRUE(nest->listingName.isEmpty());
    EXPECT_EQ(nest->nestHeight, 50);
    // nest came from this set-up and is not used past this line. TearDown resets the pointer
    // again, which does nothing on null.
    setup.reset();
    // The written set-up, for the configparser check beside the tests.
    const std::string out = BINARY_DIR "/layouts/windows/nest-report";
    // The result is not checked because the folder may be there from an earlier run. Only the last
    // level is made, so its parent must exist.
    CreateDirectoryA(out.c_str(), nullptr);
    // FALSE lets the copy replace the one of an earlier run.
    ASSERT_TRUE(CopyFileA(ini.c_str(), (out + "/PRINT96.INI").c_str(), FALSE));
}

// Reads the controls first on the built-in stock, then on the own stock, enters values there and
// checks the file that OK writes.
TEST_F(LayoutDialogsOnScreen, TheBuiltInStockDisablesTheValuesAndOkWithAnOwnStockWritesTheDefaultFile)
{
    LabelKind* kind = labelKind(ReportTypePartLabels);
    ASSERT_NE(kind, nullptr);
    kind->readSettings();
    LabelSheetDialog dialog(nullptr, kind, setup.get());
    bool valuesBuiltIn = true, valuesOwn = false, choiceEnabled = true, useSheetEnabled = true;
    int builtInLabels = 0;
    Size builtInSize;
    run(dialog, [&] { return dialog.handle(); },
        [&](HWND h) {
            choiceEnabled = Enabled(h, LabelSheetDialog::ItemPrinterChoice);
            useSheetEnabled = Enabled(h, LabelSheetDialog::ItemUseSheet);
            valuesBuiltIn = Enabled(h, LabelSheetDialog::ItemWidth);
            // -1 tells an absent preview panel from one that drew no labels.
            builtInLabels = dialog.previewPanel() ? dialog.previewPanel()->drawnLabels : -1;
            builtInSize = dialog.sheet.labelSize;
            SaveScreenshot("label-sheet-built-in");
            // CheckRadioButton only moves the mark and notifies nobody; the click after it is what
            // makes the dialog act on the choice. The other radio button changes follow the same
            // pair of steps.
            CheckRadioButton(h, LabelSheetDialog::ItemOwnStock, LabelSheetDialog::ItemBuiltIn, LabelSheetDialog::ItemOwnStock);
            ClickItem(h, LabelSheetDialog::ItemOwnStock);
            PumpMessages(5);
            valuesOwn = Enabled(h, LabelSheetDialog::ItemWidth);
            CheckRadioButton(h, LabelSheetDialog::ItemMillimetres, LabelSheetDialog::ItemThirtySeconds,
                             LabelSheetDialog::ItemMillimetres);
            // The unit is chosen before the numbers go in, so 90 is entered as millimetres and the
            // file gives back 90 with millimetres at 1.
            ClickItem(h, LabelSheetDialog::ItemMillimetres);
            // The first pair is spelled out, with its id cast to int, to fix the element type; the
            // braces after it then convert from the enum.
            for (auto [id, text] : {std::pair{int(LabelSheetDialog::ItemOffsetX), "5"}, {LabelSheetDialog::ItemOffsetY, "5"},
                                    {LabelSheetDialog::ItemWidth, "90"}, {LabelSheetDialog::ItemHeight, "50"},
                                    {LabelSheetDialog::ItemPitchX, "95"}, {LabelSheetDialog::ItemPitchY, "55"}})
                SetDlgItemTextA(h, id, text);
            PumpMessages(5);
            SaveScreenshot("label-sheet-own");
        },
        IDOK);
    EXPECT_FALSE(choiceEnabled);
    EXPECT_FALSE(useSheetEnabled);
    EXPECT_FALSE(valuesBuiltIn);
    EXPECT_TRUE(valuesOwn);
    // Five by three inches, with the stock's pitch of 5 1/32 by 3 inch, several to an A4 page.
    EXPECT_DOUBLE_EQ(builtInSize.x, 156);
    EXPECT_DOUBLE_EQ(builtInSize.y, 92);
    EXPECT_GT(builtInLabels, 0);
    EXPECT_EQ(dialog.accepted, 1);
    String written(reports);
    written.append(TheDictionary().text(136));
    written.append(".LBL");
    ASSERT_TRUE(FileExists(written.c_str())) << written.c_str();
    // A fresh object is loaded, so the values checked come from the disk and not from the dialog's
    // memory.
    LayoutReference read;
    ASSERT_TRUE(read.loadFile(written.c_str()));
    EXPECT_EQ(read.standardStock, 0);
    EXPECT_DOUBLE_EQ(read.labelSize.x, 90);
    EXPECT_DOUBLE_EQ(read.pitch.y, 55);
    EXPECT_EQ(read.millimetres, 1);
}

// The file says 100, the user types 77, goes to the built-in stock and back: the field must show
// 100.0 again. Merely enabling the field once more would leave another width in it.
TEST_F(LayoutDialogsOnScreen, BackToTheOwnStockReloadsItsFile)
{
    const String stockPath = reports.plus("TWOBYFIVE.LBL");
    LayoutReference stock(0, nullptr);
    stock.offset = Point3(4, 4, 0);
    stock.labelSize = Size(100, 50);
    stock.pitch = Size(102, 55);
    ASSERT_EQ(stock.save(stockPath.c_str()), 1);
    LabelKind* kind = labelKind(ReportTypePartLabels);
    kind->readSettings();
    // With custom set and a file named, the dialog opens on the own stock, so the first switch
    // below is really a change.
    kind->custom = 1;
    kind->customFile = stockPath;
    LabelSheetDialog dialog(nullptr, kind, setup.get());
    std::string ownText, widthAfter;
    bool valuesBuiltIn = true;
    run(dialog, [&] { return dialog.handle(); },
        [&](HWND h) {
            ownText = ItemText(h, LabelSheetDialog::ItemOwnStock);
            SetDlgItemTextA(h, LabelSheetDialog::ItemWidth, "77");
            PumpMessages(5);
            CheckRadioButton(h, LabelSheetDialog::ItemOwnStock, LabelSheetDialog::ItemBuiltIn, LabelSheetDialog::ItemBuiltIn);
            ClickItem(h, LabelSheetDialog::ItemBuiltIn);
            PumpMessages(5);
            valuesBuiltIn = Enabled(h, LabelSheetDialog::ItemWidth);
            CheckRadioButton(h, LabelSheetDialog::ItemOwnStock, LabelSheetDialog::ItemBuiltIn, LabelSheetDialog::ItemOwnStock);
            ClickItem(h, LabelSheetDialog::ItemOwnStock);
            PumpMessages(5);
            widthAfter = ItemText(h, LabelSheetDialog::ItemWidth);
        },
        IDCANCEL);
    EXPECT_NE(ownText.find("TWOBYFIVE.LBL"), std::string::npos) << ownText;
    EXPECT_FALSE(valuesBuiltIn);
    EXPECT_EQ(widthAfter, "100.0");
    // The dialog's data must have gone back as well, not just the text in the field. The object
    // outlives its window, so it can be read after run.
    EXPECT_EQ(dialog.sheet.labelSize.x, 100);
}

// The unreadable file loads as a layout without cells. Leaving the part labels is the moment a
// save could overwrite it, which is why the test goes on to a third type.
TEST_F(LayoutDialogsOnScreen, TheLastLabelTypeComesBackAndALayoutWithoutCellsIsNeverWritten)
{
    // The part labels' layout file holds what no layout reads: it must stay as it is.
    LabelKind* parts = labelKind(ReportTypePartLabels);
    parts->readSettings();
    const String partFile = reports.plus("MINE.LZN");
    { std::ofstream(partFile.c_str(), std::ios::binary) << "not a layout"; }
    parts->zoneFile = partFile;
    parts->writeSettings();
    setup->currentLabelType = ReportTypeItemLabels;
    // A job without items: the dialog has a job, yet item labels have nothing to be made from, so
    // the preview must stay off.
    Job job;
    std::string firstType;
    int firstCan = -1;
    bool previewEnabled = true;
    {
        LabelLayoutDialog dialog(nullptr, *setup, &job);
        run(dialog, [&] { return dialog.handle(); },
            [&](HWND h) {
                firstType = dialog.currentKind() ? dialog.currentKind()->name.c_str() : "";
                firstCan = dialog.canPreview();
                previewEnabled = Enabled(h, LabelLayoutDialog::ItemPreview);
                SaveScreenshot("label-layouts");
                // To the part labels and on to the nest labels: the empty layout writes nothing.
                for (int type : {int(ReportTypePartLabels), int(ReportTypeNestLabels)}) {
                    const LabelKind* kind = labelKind(type);
                    const int index = int(SendDlgItemMessageA(h, LabelLayoutDialog::ItemType, CB_FINDSTRINGEXACT, WPARAM(-1),
                                                              reinterpret_cast<LPARAM>(kind->name.c_str())));
                    // CB_SETCURSEL sends no CBN_SELCHANGE, so the command a user's choice would
                    // cause is sent by hand right after it.
                    SendDlgItemMessageA(h, LabelLayoutDialog::ItemType, CB_SETCURSEL, WPARAM(index), 0);
                    SendMessageA(h, WM_COMMAND, MAKEWPARAM(LabelLayoutDialog::ItemType, CBN_SELCHANGE),
                                 reinterpret_cast<LPARAM>(GetDlgItem(h, LabelLayoutDialog::ItemType)));
                    PumpMessages(5);
                }
            },
            IDCANCEL);
    }
    EXPECT_STREQ(firstType.c_str(), labelKind(ReportTypeItemLabels)->name.c_str());
    EXPECT_EQ(firstCan, 0) << "item labels of a job without items";
    EXPECT_FALSE(previewEnabled);
    EXPECT_EQ(Bytes(partFile), "not a layout");
    // The last type is remembered on the set-up although the dialog was closed with Cancel.
    EXPECT_EQ(setup->currentLabelType, ReportTypeNestLabels);
    // The next time the nest labels are chosen again.
    std::string secondType;
    // Runs on the same set-up object, so this shows that the dialog starts from currentLabelType.
    LabelLayoutDialog again(nullptr, *setup, nullptr);
    run(again, [&] { return again.handle(); },
        [&](HWND) { secondType = again.currentKind() ? again.currentKind()->name.c_str() : ""; }, IDCANCEL);
    EXPECT_STREQ(secondType.c_str(), labelKind(ReportTypeNestLabels)->name.c_str());
}

TEST_F(LayoutDialogsOnScreen, AMissingLayoutFileIsSaidUnlessItIsTheDefault)
{
    LabelKind* items = labelKind(ReportTypeItemLabels);
    items->readSettings();
    setup->currentLabelType = ReportTypeItemLabels;
    const std::string missingText = TheDictionary().text(469);
    struct {
        const char* file;
        bool said;
    } const cases[] = {{"GONE.IZN", true}, {"DEFAULT.IZN", false}};
    for (const auto& c : cases) {
        items->zoneFile = reports.plus(c.file);
        items->writeSettings();
        // Cleared for each case; the message about GONE.IZN would otherwise still be found when
        // DEFAULT.IZN must give none.
        shown = "";
        LabelLayoutDialog dialog(nullptr, *setup, nullptr);
        // Nothing needs doing in the window: opening the dialog is what loads the layout and may
        // give the message.
        run(dialog, [&] { return dialog.handle(); }, [&](HWND) {}, IDCANCEL);
        EXPECT_EQ(std::string(shown.c_str()).find(missingText) != std::string::npos, c.said) << c.file << shown.c_str();
        EXPECT_FALSE(FileExists(items->zoneFile.c_str())) << c.file;
    }
}

// Switching type saves the layout being left. Here that save is refused, the dialog asks, and No
// must leave the list, the kind, the cells and the file as they were.
TEST_F(LayoutDialogsOnScreen, AFailedSaveOnATypeSwitchAsksAndNoKeepsTheTypeAndTheWork)
{
    // A layout of two cells that a user without the right to change templates cannot save.
    LabelKind* parts = labelKind(ReportTypePartLabels);
    parts->readSettings();
    const String locked = reports.plus("LOCKED.LZN");
    LabelLayout layout;
    layout.setTargetRect(IntRect(0, 0, 400, 100));
    // The split at x 200 of a 400 wide area makes the two cells counted below.
    ASSERT_EQ(layout.splitVertically(IntPoint(200, 50), 0), 1);
    layout.cells.at(0)->fieldId = NameField;
    layout.cells.at(0)->makeElement(nullptr);
    // Written through the layout itself while the right is still there, so that the file has
    // content to compare.
    ASSERT_EQ(layout.save(locked.c_str()), 1);
    const std::string before = Bytes(locked);
    parts->zoneFile = locked;
    parts->writeSettings();
    setup->currentLabelType = ReportTypePartLabels;

    auto saved = TheDatabaseHooks().hasRights;
    // Refuses any request that includes bit 4 and grants the rest: a mask of 4 or 6 gives false, 2
    // gives true. It is put back by hand at the end, so no ASSERT may stand in between, as its
    // early return would leave the right taken away for later tests.
    TheDatabaseHooks().hasRights = [](unsigned mask) { return (mask & 4u) == 0; };
    // The question must open as a real box here, for the script to read and answer it.
    const bool wasUnattended = SetUnattended(false);
    LabelLayoutDialog dialog(nullptr, *setup, nullptr);
    HWND main = nullptr;
    std::string asked;
    int cellsBefore = -1, cellsAfter = -1, listAfter = -1, listBefore = -1;
    const LabelKind* kindAfter = nullptr;
    ModalScript script;
    script.then([&] { return (main = ShownThreadDialog(nullptr)) != nullptr; })
        .then([&] {
            cellsBefore = dialog.layout().cells.count();
            listBefore = int(SendDlgItemMessageA(main, LabelLayoutDialog::ItemType, CB_GETCURSEL, 0, 0));
            const int other = int(SendDlgItemMessageA(main, LabelLayoutDialog::ItemType, CB_FINDSTRINGEXACT, WPARAM(-1),
                                                      reinterpret_cast<LPARAM>(labelKind(ReportTypeNestLabels)->name.c_str())));
            SendDlgItemMessageA(main, LabelLayoutDialog::ItemType, CB_SETCURSEL, WPARAM(other), 0);
            // Posted: the question runs its own loop, in which the next steps tick.
            PostMessageA(main, WM_COMMAND, MAKEWPARAM(LabelLayoutDialog::ItemType, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(GetDlgItem(main, LabelLayoutDialog::ItemType)));
            return true;
        })
        .then([&] {
            // main is passed so that the dialog found is the question and not the layout dialog
            // behind it.
            HWND box = ShownThreadDialog(main);
            if (!box)
                return false;
            EnumChildWindows(
                box,
                [](HWND child, LPARAM text) {
                    *reinterpret_cast<std::string*>(text) += WindowText(child) + "|";
                    // TRUE keeps the search going, so asked gathers the texts of all the box's
                    // children, whichever of them holds the question.
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&asked));
            SaveScreenshot("label-layouts-save-failed");
            ClickItem(box, IDNO);
            return true;
        })
        .then([&] {
            // Waits until the box has gone, since the dialog puts its list back only after the
            // answer.
            if (ShownThreadDialog(main))
                return false;
            cellsAfter = dialog.layout().cells.count();
            listAfter = int(SendDlgItemMessageA(main, LabelLayoutDialog::ItemType, CB_GETCURSEL, 0, 0));
            kindAfter = dialog.currentKind();
            ClickItem(main, IDCANCEL);
            return true;
        });
    script.start(40, 30000);
    dialog.run(1);
    SetUnattended(wasUnattended);
    TheDatabaseHooks().hasRights = saved;
    EXPECT_TRUE(script.finished());
    EXPECT_NE(asked.find(TheDictionary().text(2884)), std::string::npos) << asked;
    EXPECT_EQ(cellsBefore, 2);
    EXPECT_EQ(cellsAfter, 2) << "the editor keeps the user's work";
    // The script itself had moved the list to the nest labels, so an equal index means that the
    // dialog moved it back.
    EXPECT_EQ(listAfter, listBefore) << "the list shows the kept type again";
    EXPECT_EQ(kindAfter, parts);
    EXPECT_EQ(Bytes(locked), before);
}

// The layout is changed in memory before OK, so a write that did go through would show as
// different bytes.
TEST_F(LayoutDialogsOnScreen, AReadOnlyLayoutIsShownAndOkLeavesItAsItIs)
{
    LabelKind* parts = labelKind(ReportTypePartLabels);
    parts->readSettings();
    const String kept = reports.plus("KEPT.LZN");
    LabelLayout layout;
    layout.setTargetRect(IntRect(0, 0, 400, 100));
    ASSERT_EQ(layout.splitVertically(IntPoint(200, 50), 0), 1);
    layout.cells.at(0)->fieldId = NameField;
    layout.cells.at(0)->makeElement(nullptr);
    ASSERT_EQ(layout.save(kept.c_str()), 1);
    const std::string before = Bytes(kept);
    // Set only after the file has been written and its bytes kept.
    SetFileAttributesA(kept.c_str(), FILE_ATTRIBUTE_READONLY);
    parts->zoneFile = kept;
    parts->writeSettings();
    setup->currentLabelType = ReportTypePartLabels;
    LabelLayoutDialog dialog(nullptr, *setup, nullptr);
    int shownCells = -1;
    run(dialog, [&] { return dialog.handle(); },
        [&](HWND) {
            shownCells = dialog.layout().cells.count();
            // A change the file never takes.
            dialog.layout().cells.at(1)->fieldId = NumberField;
            dialog.layout().cells.at(1)->makeElement(nullptr);
        },
        IDOK);
    // Put back whatever the outcome, because Windows refuses to delete a read-only file.
    SetFileAttributesA(kept.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(shownCells, 2);
    EXPECT_EQ(dialog.okFlag, 1) << "OK closes the dialog";
    EXPECT_EQ(Bytes(kept), before);
}

} // namespace
