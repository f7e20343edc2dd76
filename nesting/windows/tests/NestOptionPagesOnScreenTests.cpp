// The nesting option pages on the test display: without the right to change shared settings nothing is
// changed (NESTING.BRX keeps its bytes and time), pairing off clears and disables pair singles, the strip
// page repairs a stored length and count, a custom speed lands on its slider row, the third strategy asks
// once per showing, and OK writes a NESTING.BRX that a fresh reader reads back with the changed values.
// With SCREENSHOT_DIR set each page is photographed.

#include "controls/tests/ControlHost.h"
#include "controls/tests/SheetScript.h"
#include "database/DatabaseHooks.h"
#include "database/RecordContext.h"
#include "jobs/JobHooks.h"
#include "nesting/Sheet.h"
#include "framework/User.h"
#include "framework/tests/ModalScript.h"
#include "nesting/windows/NestOptionPages.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineTables.h"
#include "nesting/tests/NestingTestKit.h"

#include "foundation/tests/ArchiveTestKit.h"
#include "foundation/tests/TestKit.h"
#include "foundation/Dictionary.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

namespace {

// The helpers read and drive the live controls through their window handles, so the tests see what
// a user would see and not what the page objects hold. A page therefore needs its window before a
// helper is called on it.
class NestOptionPagesOnScreen : public nesttest::NestingTest {
protected:
    void SetUp() override
    {
        NestingTest::SetUp();
        ControlHostApp();
        OpenTestDictionary();
        // The rights hook is a global that the tests replace. In this fixture a null hook is the
        // state with the right to change shared settings, and a test that needs the refusal
        // installs its own function afterwards.
        savedRights = TheDatabaseHooks().hasRights;
        TheDatabaseHooks().hasRights = nullptr;
        db->loaded = 1;
    }
    void TearDown() override
    {
        // Put back before the base class tears down, because the hook outlives the fixture and a
        // refusal left in it would reach later tests.
        TheDatabaseHooks().hasRights = savedRights;
        NestingTest::TearDown();
    }
    static HWND item(Window* page, int id) { return GetDlgItem(page->handle(), id); }
    // Reads at most 63 characters, and longer text is cut. The buffer starts zeroed, so a control
    // that can't be found gives an empty string.
    static std::string text(Window* page, int id)
    {
        char shown[64] = {};
        GetDlgItemTextA(page->handle(), id, shown, sizeof shown);
        return shown;
    }
    // For a missing control GetDlgItem gives null and IsWindowEnabled then returns 0, so it reads
    // as disabled just like a greyed one.
    static bool enabled(Window* page, int id) { return IsWindowEnabled(item(page, id)) != 0; }
    static bool checked(Window* page, int id) { return IsDlgButtonChecked(page->handle(), id) == BST_CHECKED; }
    // The click is sent, so the page has handled it when this returns and the result can be read
    // on the next line. A button that opens a modal dialog would hold the caller here until that
    // dialog closed; such buttons get a posted click instead.
    static void click(Window* page, int id) { SendMessageA(item(page, id), BM_CLICK, 0, 0); }
    // The string is built from the byte range and not from a C string, so zero bytes in the file
    // are kept and two snapshots compare in full.
    std::string fileBytes() const
    {
        const std::vector<uint8_t> bytes = archivetest::ReadFileBytes(path(NestOptions::FileName).c_str());
        return std::string(bytes.begin(), bytes.end());
    }
    // The structure starts zeroed, so a file that can't be queried gives a zero time.
    FILETIME fileTime() const
    {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        GetFileAttributesExA(path(NestOptions::FileName).c_str(), GetFileExInfoStandard, &data);
        return data.ftLastWriteTime;
    }
    // The order matters: list row 2, the third entry, is the strategy that asks its question in
    // the rules test.
    const std::vector<String> strategies{"Corner", "Strips", "Search"};
    bool (*savedRights)(unsigned) = nullptr;
};

// Without the right every page only shows its values: clicks and typing change nothing and OK writes nothing.
TEST_F(NestOptionPagesOnScreen, WithoutTheRightNothingChanges)
{
    // Saved first so that there is a file to compare with, holding a gap that differs from the 99
    // typed later.
    options().partGap = 7;
    ASSERT_EQ(options().save(1), 1);
    const std::string before = fileBytes();
    const FILETIME stamp = fileTime();
    // A rewrite with equal bytes would show only in the write time. The pause is longer than the
    // usual system clock tick of about 16 ms, so such a rewrite would get a later stamp.
    Sleep(20);
    // Refuses any mask that contains RightChangeShared and grants the rest. It is in place before
    // the sheet is built, so the pages already meet it when they are created.
    TheDatabaseHooks().hasRights = [](unsigned mask) { return (mask & RightChangeShared) == 0; };
    NestOptionsSheet sheet(nullptr, options(), strategies);
    bool editsReadOnly = false, pairingDisabled = false, stripsDisabled = false, listDisabled = false;
    ModalScript script;
    // True only once both the sheet and its first page have windows, so the steps after it can
    // rely on the handles.
    script.then([&] { return sheet.handle() && sheet.firstPage() && sheet.firstPage()->handle(); });
    // A property sheet creates a page's window when the page is first shown, so each one is
    // visited before its controls are read. The index is captured by value because the steps run
    // after this loop has ended; the comma drops selectPage's result, so the step counts as done
    // either way.
    for (int i = 1; i < sheet.pageCount(); ++i)
        script.then([&, i] { return sheet.selectPage(i, true), true; });
    script.then([&] {
        Window* general = sheet.page(0);
        // ES_READONLY stops typing by the user but not WM_SETTEXT, so the 99 does land in the
        // control. The gap still being 7 after OK shows that the page didn't take the text back
        // into the options.
        editsReadOnly = (GetWindowLongA(item(general, NestGeneralPage::ItemPartGap), GWL_STYLE) & ES_READONLY) != 0;
        SetDlgItemTextA(general->handle(), NestGeneralPage::ItemPartGap, "99");
        pairingDisabled = !enabled(sheet.page(1), NestTuningPage::ItemPairing);
        stripsDisabled = !enabled(sheet.page(3), NestStripPage::ItemMode0) &&
                         !enabled(sheet.page(2), NestMachinePage::ItemMachine) &&
                         !enabled(sheet.page(4), NestSheetEdgePage::ItemA1);
        listDisabled = !enabled(sheet.page(5), NestStrategyPage::ItemStrategies);
        SaveScreenshot("nest-options-read-only");
        sheet.pressButton(PSBTN_OK);
        return true;
    });
    // Started before confirm, which holds this thread in the sheet's modal loop until OK; the
    // steps run inside that loop.
    script.start();
    const bool confirmed = sheet.confirm();
    EXPECT_FALSE(script.timedOut());
    // OK still counts as confirmed without the right; only the change and the write are left out.
    EXPECT_TRUE(confirmed);
    EXPECT_TRUE(editsReadOnly);
    EXPECT_TRUE(pairingDisabled);
    EXPECT_TRUE(stripsDisabled);
    EXPECT_TRUE(listDisabled);
    EXPECT_EQ(options().partGap, 7);
    EXPECT_EQ(fileBytes(), before);
    const FILETIME after = fileTime();
    EXPECT_EQ(CompareFileTime(&stamp, &after), 0) << "the file was not written again";
}

// The tuning and strip pages' rules, the strategy question once per showing, and OK's file read back.
TEST_F(NestOptionPagesOnScreen, RulesAndWhatOkWrites)
{
    auto& machines = *static_cast<MachineList*>(db->member(MemberMachines));
    // Two machines give the combo box three rows: no machine at 0, then LASER and PLASMA, so row 2
    // picked further down must be saved as PLASMA.
    for (const char* name : {"LASER", "PLASMA"}) {
        auto* machine = new Machine;
        machine->name = name;
        machines.machines.insertAt(machine);
    }
    // The sheet works on this same object. The starting values are chosen to be changed: pairing
    // and its singles are on so that one click clears both, the strip length and count are out of
    // range, and the key list is empty so that its starting keys appear.
    NestOptions& o = options();
    o.autoNest.pairing = 1;
    o.autoNest.pairSingles = 1;
    o.autoNest.strategy = 0;
    o.strips.mode = 1;
    o.strips.selector = 1;
    o.strips.length = -5;
    o.strips.count = 0;
    o.numbers.clear();
    NestOptionsSheet sheet(nullptr, o, strategies);
    bool singlesOffAndDisabled = false, lengthOn = false, countOff = false, switchOff = false;
    std::string shownLength, shownCount;
    bool stressShown = false;
    // The rows start at -1, which is no valid row, so a step that didn't run can't pass for a
    // result. The steps write these locals by reference, which holds because confirm runs them
    // within this scope.
    int customRow = -1, sliderAt = -1, questions = 0, refusedFirst = -1, machineEntries = 0, keyLines = 0;
    int batchingLines = 0;
    bool partnerOffFirst = false, partnerOnAfter = false;
    // Set by the step that finds each dialog, used by the step that fills it in, and checked by
    // the step that waits for its window to go.
    HWND speedDialog = nullptr, extraCutDialog = nullptr;
    ModalScript script;
    script.then([&] { return sheet.handle() && sheet.firstPage() && sheet.firstPage()->handle(); });
    for (int i = 1; i < sheet.pageCount(); ++i)
        script.then([&, i] { return sheet.selectPage(i, true), true; });
    script.then([&] {
        SetDlgItemTextA(sheet.page(0)->handle(), NestGeneralPage::ItemPartGap, "4.5");
        sheet.selectPage(1, true);
        auto* tuning = static_cast<NestTuningPage*>(sheet.page(1));
        click(tuning, NestTuningPage::ItemPairing);
        singlesOffAndDisabled = !checked(tuning, NestTuningPage::ItemPairSingles) &&
                                !enabled(tuning, NestTuningPage::ItemPairSingles);
        SaveScreenshot("nest-options-tuning");
        // Posted and not sent: the handler opens a modal dialog, and a sent click would keep this
        // step from returning, so the steps that fill in the dialog couldn't run.
        PostMessageA(item(tuning, NestTuningPage::ItemCustomSpeed), BM_CLICK, 0, 0);
        return true;
    });
    // The custom speed dialog, modal over the sheet: d 2.0, n 3 and a pair efficiency of 75.
    script.then([&] {
        // The dialog is found by its title, dictionary text 1835. Until it exists and is visible
        // the step yields false and nothing is typed.
        speedDialog = FindWindowA(nullptr, DictionaryText(1835));
        return speedDialog && IsWindowVisible(speedDialog);
    });
    script.then([&] {
        SetDlgItemTextA(speedDialog, CustomSpeedDialog::ItemEfficiency, "75");
        SetDlgItemTextA(speedDialog, CustomSpeedDialog::ItemDivisor, "2");
        SetDlgItemTextA(speedDialog, CustomSpeedDialog::ItemStep, "3");
        SaveScreenshot("nest-options-custom-speed");
        // The same message a click on the OK button produces, with the button's handle in the last
        // parameter. Posting it lets the step end before the dialog closes.
        PostMessageA(speedDialog, WM_COMMAND, IDOK, LPARAM(GetDlgItem(speedDialog, IDOK)));
        return true;
    });
    // The tuning page is read only after the dialog's window is gone, when its values have been
    // handed back.
    script.then([&] { return !IsWindow(speedDialog); });
    script.then([&] {
        auto* tuning = static_cast<NestTuningPage*>(sheet.page(1));
        customRow = tuning->speedRow();
        sliderAt = int(SendMessageA(item(tuning, NestTuningPage::ItemSpeed), TBM_GETPOS, 0, 0));
        sheet.selectPage(2, true);
        Window* machine = sheet.page(2);
        machineEntries = int(SendDlgItemMessageA(machine->handle(), NestMachinePage::ItemMachine, CB_GETCOUNT, 0, 0));
        // CB_SETCURSEL sends no selection-change notice to the page, so PLASMA in the saved file
        // also shows that the page reads the combo box itself. The list and combo box on the
        // strategy page are set the same way.
        SendDlgItemMessageA(machine->handle(), NestMachinePage::ItemMachine, CB_SETCURSEL, 2, 0);
        SaveScreenshot("nest-options-machine");
        sheet.selectPage(4, true);
        Window* edge = sheet.page(4);
        // Taken before and after one click on A1. The click clears A1, which frees B1 and is saved
        // as sideA[0] equal to 0.
        partnerOffFirst = !enabled(edge, NestSheetEdgePage::ItemB1);
        click(edge, NestSheetEdgePage::ItemA1);
        partnerOnAfter = enabled(edge, NestSheetEdgePage::ItemB1);
        // IsWindowVisible is true only while the parents are visible too, so this has to be read
        // while the edge page is the one on show.
        stressShown = IsWindowVisible(item(edge, NestSheetEdgePage::ItemStressLoading)) != 0;
        SaveScreenshot("nest-options-sheet-edge");
        PostMessageA(item(edge, NestSheetEdgePage::ItemExtraCut), BM_CLICK, 0, 0);
        return true;
    });
    // The extra-cut dialog on the page's working copy: switched on with an angle of 30.
    script.then([&] {
        extraCutDialog = FindWindowA(nullptr, DictionaryText(3968));
        return extraCutDialog && IsWindowVisible(extraCutDialog);
    });
    script.then([&] {
        SendDlgItemMessageA(extraCutDialog, ExtraCutDialog::ItemOn, BM_CLICK, 0, 0);
        SetDlgItemTextA(extraCutDialog, ExtraCutDialog::ItemAngle, "30");
        SaveScreenshot("nest-options-extra-cut");
        PostMessageA(extraCutDialog, WM_COMMAND, IDOK, LPARAM(GetDlgItem(extraCutDialog, IDOK)));
        return true;
    });
    script.then([&] { return !IsWindow(extraCutDialog); });
    script.then([&] {
        sheet.selectPage(3, true);
        Window* strips = sheet.page(3);
        // The stored -5 and 0 should already appear as 0 and 1 here, before OK. Mode 1 with
        // selector 1 leaves the length open for editing and greys the count and the strip switch.
        shownLength = text(strips, NestStripPage::ItemLength);
        shownCount = text(strips, NestStripPage::ItemCount);
        lengthOn = enabled(strips, NestStripPage::ItemLength);
        countOff = !enabled(strips, NestStripPage::ItemCount);
        switchOff = !enabled(strips, NestStripPage::ItemStripSwitch);
        SaveScreenshot("nest-options-strips");
        sheet.selectPage(5, true);
        CaptionedDialog* strategy = sheet.page(5);
        SendDlgItemMessageA(strategy->handle(), NestStrategyPage::ItemStrategies, LB_SETCURSEL, 2, 0);
        batchingLines =
            int(SendDlgItemMessageA(strategy->handle(), NestStrategyPage::ItemBatching, CB_GETCOUNT, 0, 0));
        SendDlgItemMessageA(strategy->handle(), NestStrategyPage::ItemBatching, CB_SETCURSEL, 1, 0);
        SaveScreenshot("nest-options-strategy");
        {
            // The No answers end with this block, before the Yes answers begin, so the two counts
            // stay apart.
            testkit::Messages no(AnswerNo);
            refusedFirst = strategy->validate();
            questions += int(no.count());
        }
        testkit::Messages yes(AnswerYes);
        EXPECT_EQ(strategy->validate(), 0);
        // The second call must pass without asking again. The No adds one question and the two Yes
        // calls add one together, which makes the 2 expected below.
        EXPECT_EQ(strategy->validate(), 0);
        questions += int(yes.count());
        sheet.selectPage(6, true);
        keyLines = int(SendDlgItemMessageA(sheet.page(6)->handle(), SheetValueListPage::ItemKeys, LB_GETCOUNT, 0, 0));
        SaveScreenshot("nest-options-sheet-values");
        sheet.selectPage(0, true);
        SaveScreenshot("nest-options-general");
        sheet.pressButton(PSBTN_OK);
        return true;
    });
    script.start();
    // Answers whatever is asked while the sheet runs outside the strategy step's own answers, so
    // no message box can hold up the script.
    testkit::Messages quiet(AnswerYes);
    ASSERT_TRUE(sheet.confirm());
    EXPECT_FALSE(script.timedOut());
    EXPECT_TRUE(singlesOffAndDisabled);
    EXPECT_EQ(customRow, 4) << "d 2.0, n 3";
    EXPECT_EQ(sliderAt, 4);
    EXPECT_EQ(shownLength, "0");
    EXPECT_EQ(shownCount, "1");
    EXPECT_TRUE(lengthOn && countOff && switchOff) << "equal strips by length";
    EXPECT_NE(refusedFirst, 0) << "No keeps the page open";
    EXPECT_EQ(questions, 2) << "asked for the No, then once for the Yes";

    // A new object filled from the file shows what was written, not what the options in memory
    // hold.
    NestOptions fresh;
    ASSERT_EQ(fresh.load(1), 1);
    EXPECT_EQ(fresh.partGap, 4.5);
    EXPECT_EQ(fresh.autoNest.pairing, 0);
    EXPECT_EQ(fresh.autoNest.pairSingles, 0);
    EXPECT_EQ(fresh.autoNest.rasterDivisor, 2.0);
    EXPECT_EQ(fresh.autoNest.positionStep, 3);
    EXPECT_EQ(fresh.autoNest.pairEfficiency, 75);
    EXPECT_EQ(fresh.autoNest.strategy, 2);
    EXPECT_EQ(batchingLines, 2);
    EXPECT_EQ(fresh.autoNest.batching, 1) << "parts kept together by their cost name";
    EXPECT_EQ(fresh.strips.length, 0);
    EXPECT_EQ(fresh.strips.count, 1);
    EXPECT_EQ(machineEntries, 3) << "no machine, then both";
    EXPECT_STREQ(fresh.autoNest.machineName.c_str(), "PLASMA");
    EXPECT_TRUE(partnerOffFirst) << "B1 waits while A1 is set";
    EXPECT_TRUE(partnerOnAfter);
    EXPECT_TRUE(stressShown) << "the installation's own edge record offers the stress loading tables";
    EXPECT_EQ(fresh.edges.sideA[0], 0);
    EXPECT_EQ(fresh.extraCut.on, 1);
    EXPECT_EQ(fresh.numbers, (std::vector<int32_t>{48, 49, -64, 185})) << "the keys an empty list starts with";
    EXPECT_EQ(keyLines, 4);
    EXPECT_EQ(fresh.extraCut.angle, 30);
}

// The turned-sheet switch on the general page: a click there is what OK saves; an older file had it off.
TEST_F(NestOptionPagesOnScreen, TheTurnedSheetSwitchIsSetOnTheGeneralPage)
{
    NestOptions& o = options();
    // Off at the start, so a single click must turn it on and the saved 1 can only come from that
    // click.
    o.turnedSheets = 0;
    NestOptionsSheet sheet(nullptr, o, strategies);
    bool offFirst = false, onAfter = false;
    std::string label;
    ModalScript script;
    script.then([&] { return sheet.handle() && sheet.firstPage() && sheet.firstPage()->handle(); });
    script.then([&] {
        Window* general = sheet.page(0);
        offFirst = !checked(general, NestGeneralPage::ItemTurnedSheets);
        label = text(general, NestGeneralPage::ItemTurnedSheets);
        click(general, NestGeneralPage::ItemTurnedSheets);
        onAfter = checked(general, NestGeneralPage::ItemTurnedSheets);
        SaveScreenshot("nest-options-turned-sheets");
        sheet.pressButton(PSBTN_OK);
        return true;
    });
    script.start();
    testkit::Messages quiet(AnswerYes);
    ASSERT_TRUE(sheet.confirm());
    EXPECT_FALSE(script.timedOut());
    EXPECT_TRUE(offFirst);
    EXPECT_TRUE(onAfter);
    EXPECT_EQ(label, DictionaryText(11500));
    // OK updates the options object handed to the sheet as well as the file, which is read back
    // next.
    EXPECT_EQ(o.turnedSheets, 1);
    NestOptions fresh;
    ASSERT_EQ(fresh.load(1), 1);
    EXPECT_EQ(fresh.turnedSheets, 1);
}

// These rules are plain functions on option values, so the test needs neither the fixture nor a
// window.
TEST(NestOptionRules, StripRepairAndStartRow)
{
    struct Case {
        int count;
        double length;
        int shownCount;
        double shownLength;
    };
    // A count below 1 becomes 1. A length that is negative or has reached 1000000 becomes 0 and
    // isn't cut to the nearest limit, while 999999 is kept as it is.
    for (const Case& c : {Case{0, -5, 1, 0}, Case{-3, 1000000, 1, 0}, Case{4, 999999, 4, 999999}}) {
        SheetStripOptions stored;
        stored.count = c.count;
        stored.length = c.length;
        const SheetStripOptions shown = ShownStripOptions(stored);
        EXPECT_EQ(shown.count, c.shownCount) << c.count;
        EXPECT_EQ(shown.length, c.shownLength) << c.length;
    }
    AutoNestOptions tuning;
    // A divisor of 0 starts on row 2. A divisor of 2.0 with step 3 starts on row 4, the same row
    // the custom speed dialog leads to in the sheet test.
    tuning.rasterDivisor = 0;
    EXPECT_EQ(TuningStartRow(tuning), 2);
    tuning.rasterDivisor = 2.0;
    tuning.positionStep = 3;
    EXPECT_EQ(TuningStartRow(tuning), 4);
}

// The job's sheet ordering asked first: the sheet titled 3029 shows the stored keys; OK sorts by them and,
// with the right, saves the options (an empty list saved as the four it starts with); Cancel neither sorts
// nor saves; OK without the right sorts and writes nothing.
TEST_F(NestOptionPagesOnScreen, TheSheetOrderingAskedFirstSortsOnOkAndSavesWithTheRight)
{
    // Needed before sortSheets(true), which has to open the key window here. The sheetSortKeys
    // hook is cleared at the end so that it doesn't stay set for later tests.
    InstallNestingWindows();
    // Without the record context the sheets compare by their own keys: 45 the sheet number, others the name.
    RecordContextHooks& context = TheRecordContextHooks();
    const auto savedSheetAt = context.sheetAt;
    context.sheetAt = nullptr;
    // Each case gives the keys in memory, the button pressed and the right held, then the expected
    // sheet order, whether the file changes, and the keys read back if it does.
    struct Case {
        const char* what;
        std::vector<int32_t> stored;
        bool ok, right;
        const char* order;
        bool written;
        std::vector<int32_t> saved;
    };
    // A negative key sorts downwards: -45 on the numbers 2, 3, 1 gives S3 S2 S1. Cancel leaves the
    // order of insertion, and the four starting keys end in ascending names.
    const Case cases[] = {
        {"OK", {-45}, true, true, "S3 S2 S1", true, {-45}},
        {"Cancel", {-45}, false, true, "S2 S3 S1", false, {}},
        {"OK without the right", {-45}, true, false, "S3 S2 S1", false, {}},
        {"OK on an empty list", {}, true, true, "S1 S2 S3", true, {48, 49, -64, 185}},
    };
    for (const Case& c : cases) {
        // The case before may have left the refusal in place, so the right is given back before
        // the file is prepared.
        TheDatabaseHooks().hasRights = nullptr;
        // The file gets key 7 while memory then gets the case's own keys, unsaved. Any save
        // therefore changes the bytes, even when OK is pressed without editing the list.
        options().numbers = {7};
        ASSERT_EQ(options().save(1), 1);
        options().numbers = c.stored;
        const std::string before = fileBytes();
        bool (*denied)(unsigned) = [](unsigned mask) { return (mask & RightChangeShared) == 0; };
        TheDatabaseHooks().hasRights = c.right ? nullptr : denied;
        Job job;
        // Neither ascending nor descending, so an untouched order can be told from both sorted
        // ones.
        const char* names[] = {"S2", "S3", "S1"};
        for (int i = 0; i < 3; ++i) {
            auto* sheet = new Sheet(0, 0, nesttest::SheetOutline(1000, 2000, names[i]), nullptr, nullptr);
            // The sheet number comes from the digit in the name, so "S2" gets 2 and key 45 has a
            // number to sort by.
            sheet->setName(names[i], names[i][1] - '0');
            job.sheets.insertAt(sheet);
        }
        std::string title;
        int keyLines = -1;
        ModalScript script;
        script.then([&] {
            // The sheet is created inside sortSheets, so the test has no object for it and looks
            // for a window of the standard dialog class on this thread. Without a sheet or a
            // current page the step returns false and touches nothing.
            HWND sheet = FindThreadWindow("#32770");
            HWND pageWindow = sheet ? PropSheet_GetCurrentPageHwnd(sheet) : nullptr;
            if (!pageWindow)
                return false;
            char shown[128] = {};
            GetWindowTextA(sheet, shown, sizeof shown);
            title = shown;
            keyLines = int(SendDlgItemMessageA(pageWindow, SheetValueListPage::ItemKeys, LB_GETCOUNT, 0, 0));
            SaveScreenshot("sheet-order");
            PropSheet_PressButton(sheet, c.ok ? PSBTN_OK : PSBTN_CANCEL);
            return true;
        });
        script.start();
        // Returns only after the window has closed, so the order and the file can be checked
        // straight away.
        job.sortSheets(true);
        EXPECT_TRUE(script.finished()) << c.what;
        EXPECT_EQ(title, TheDictionary().text(3029)) << c.what;
        EXPECT_EQ(keyLines, c.stored.empty() ? 4 : int(c.stored.size())) << c.what;
        std::string order;
        // Joins the names with single spaces for the comparison. The cast holds because each entry
        // in this job was created above as a Sheet.
        for (JobSheet* sheet : job.sheets)
            order += (order.empty() ? "" : " ") + std::string(static_cast<Sheet*>(sheet)->name().c_str());
        EXPECT_EQ(order, c.order) << c.what;
        EXPECT_EQ(fileBytes() != before, c.written) << c.what;
        if (c.written) {
            NestOptions fresh;
            ASSERT_EQ(fresh.load(1), 1);
            EXPECT_EQ(fresh.numbers, c.saved) << c.what;
        }
    }
    // The fixture restores only the rights hook, so the other two globals changed here are put
    // back by the test itself.
    context.sheetAt = savedSheetAt;
    TheJobHooks().sheetSortKeys = nullptr;
    TheDatabaseHooks().hasRights = nullptr;
}

} // namespace
