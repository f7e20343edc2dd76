// The cost editors on the test display: the cost settings sheet with every page photographed, OK writing
// what the pages changed (against a file written from the same settings) and Cancel leaving "Cost.BRX" as
// it was; the records page's new, order and delete buttons with their dialogs; the pricing rules and the
// price band dialog; the mark-up rule and a user without right 2; the numbered entry pages with real
// clicks and keys; the entry combo on a value history.

#include "CostTablesKit.h"

#include "controls/ComboBox.h"
#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "controls/tests/ControlHost.h"
#include "costing/tables/CostEditorKit.h"
#include "costing/tables/CostTablePages.h"
#include "costing/tables/CostPickers.h"
#include "costing/tables/CostRecordDialogs.h"
#include "costing/tables/CostRecordsPage.h"
#include "costing/tables/CostSettingsPages.h"
#include "costing/tables/EntryListPages.h"
#include "costing/tables/NotesPage.h"
#include "database/DatabaseTableType.h"
#include "foundation/Dictionary.h"
#include "framework/Dialog.h"
#include "framework/LayoutRule.h"
#include "jobs/ValueHistory.h"
#include "tables/materials/tests/CostTableLayout.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

using namespace costtablestest;

namespace {

// The pages as the set-up options carry them (after the numbered entry lists when those are given): OK
// copies every page back and, for a user who may change the tables, saves "Cost.BRX".
class CostOptionsSheet : public PropertySheet {
public:
    // A null table means the open database's own cost table. The list pages are added first, so
    // the cost pages start at index 3 when lists are given and at index 0 otherwise. The lists
    // pointer is read at 0, 1 and 2, so an array passed here needs three entries.
    CostOptionsSheet(Window* parent, CostTable* given, int initialRecord, NumberedEntryList* const* lists = nullptr)
        : PropertySheet(parent, "Costs", PSH_NOAPPLYNOW, false), table(given ? given : CostsOf(GetDatabase()))
    {
        if (lists) {
            addPage(new EntryListPage(this, lists[0]));
            addPage(new ReservedEntryListPage(this, lists[1]));
            addPage(new FixedEntryListPage(this, lists[2]));
        }
        AddCostTablePages(*this, table, initialRecord, 172);
    }
    // The result tells whether every page accepted OK, not whether a file was written: a user who
    // may not change the tables gets true as well, with the save left out. Tests that need to know
    // about the file compare its bytes.
    bool runAndSave()
    {
        run(1);
        if (!allAccepted())
            return false;
        if (table && MayChangeCostTables())
            table->save();
        return true;
    }

private:
    // The same table the pages were given, so what they copy back on OK is what gets saved
    // afterwards.
    CostTable* table;
};

// The error sounds the pages make, counted instead of played.
std::vector<unsigned> HeardAlerts;
// The alert handler is set as a plain function pointer and can't carry a test's own variables, so
// the sounds land in a vector at namespace scope. It outlives a test, so clear it before
// installing the handler.
void HearAlert(unsigned type)
{
    HeardAlerts.push_back(type);
}

class CostEditorsOnScreen : public CostTablesTest {
protected:
    // Parent window of every sheet and control made here. It lives from SetUp to TearDown, and
    // controls made directly on it are not deleted by the tests themselves.
    ControlHost* host = nullptr;

    void SetUp() override
    {
        CostTablesTest::SetUp();
        // A static local, so the image cache is loaded once per test process, by the first test
        // that gets here. The result is not checked; the cast below only keeps the compiler from
        // warning about an unused variable.
        static bool images = ControlHostApp()->loadImageCache() >= 0;
        (void)images;
        messages.listen();
        host = new ControlHost(IntRect(40, 40, 700, 600));
    }
    void TearDown() override
    {
        // The host goes before the base fixture is torn down, and the pump after it lets messages
        // still queued from closing windows be handled while the base fixture's state exists.
        delete host;
        PumpMessages(5);
        CostTablesTest::TearDown();
    }
    // How the next questions are answered; the recorder keeps taking them.
    static void answerWith(int answer) { testkit::Messages chosen(answer); }
    // The whole file as raw bytes, so comparing two results is a byte for byte comparison.
    std::string costFile() { return dbtest::ReadBytes(path("Cost.BRX").c_str()); }
    // A real click in the middle of a grid cell, left in the input queue for the running loop.
    static void clickCell(Multibox* grid, int column, int row)
    {
        // The rectangle is relative to the pane that holds the column, not to the grid as a whole,
        // so the conversion to screen coordinates has to go through that pane's window. A cell
        // from 0 to 100 across and 20 to 40 down is clicked at (50, 30) of its pane.
        const IntRect r = grid->cellRect(column, row);
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(grid->paneAt(column)->handle(), &p);
        // The pointer is moved first, because the press and the release act where the pointer is.
        // Nothing has reached the grid when this returns: the effect must be checked in a later
        // step, and the grid has to be laid out and visible beforehand.
        SendMouse(0, p.x, p.y);
        SendMouse(MOUSEEVENTF_LEFTDOWN, p.x, p.y);
        SendMouse(MOUSEEVENTF_LEFTUP, p.x, p.y);
    }
    // A button press that runs after the step (so that a dialog it opens is driven by the next steps).
    static void postClick(HWND dialog, int id)
    {
        // Posted, not sent: a sent command that opens a modal dialog would not return until that
        // dialog closed, and the step that should drive the dialog could never start. The
        // parameters are those a button itself gives its parent when clicked.
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    }
    static bool enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != 0; }
    // An edit can be enabled and still refuse typing, so the mark-up checks look at this style as
    // well as at the enabled state.
    static bool readOnly(HWND dialog, int id) { return (GetWindowLongA(GetDlgItem(dialog, id), GWL_STYLE) & ES_READONLY) != 0; }
    // The dialog shown on this thread besides the sheet itself, or null when there is none. Steps
    // wait on it in both directions: not null once a dialog has opened, null once it has closed.
    static HWND otherDialog(PropertySheet& sheet) { return ShownThreadDialog(sheet.handle()); }
};

// Two runs over one table. The first also proves that a cancelled click does not leak: had it
// reached the table, the same click in the second run would switch the setting back off and the
// file would differ from the expected one.
TEST_F(CostEditorsOnScreen, SheetOkWritesWhatThePagesChangedAndCancelLeavesTheFile)
{
    addRecords({1, 2});
    costs().addFabricationRate("Laser", 90);
    costs().notes.add("Seal all joints");
    // Saved first so that there is a file to compare with; the bytes read next are the state that
    // Cancel must preserve.
    ASSERT_EQ(costs().save(), 1);
    const std::string before = costFile();

    {
        CostOptionsSheet sheet(host, nullptr, 0);
        ModalScript script;
        // The steps run inside the sheet's own message loop. This one holds the script back until
        // the first page has a window, since the later steps address its controls.
        script.then([&] { return sheet.page(0)->handle() != nullptr; });
        static const char* const names[] = {"cost-sheet-records", "cost-sheet-pricing", "cost-sheet-markups",
                                            "cost-sheet-lengths", "cost-sheet-view", "cost-sheet-notes"};
        // The index is captured by value because the steps run after this loop has ended; by
        // reference they would all read a variable that is gone.
        for (int i = 0; i < 6; ++i)
            script.then([&, i] {
                sheet.selectPage(i, true);
                // Lets the newly selected page paint before it is photographed.
                PumpMessages(20);
                SaveScreenshot(names[i]);
                return true;
            });
        // A setting is changed before Cancel, otherwise an unchanged file would prove nothing.
        script.then([&] {
            SendMessageA(GetDlgItem(sheet.page(0)->handle(), CostRecordsPage::ItemSameDifficulty), BM_CLICK, 0, 0);
            sheet.pressButton(PSBTN_CANCEL);
            return true;
        });
        script.start();
        EXPECT_FALSE(sheet.runAndSave());
        // Guards against a sheet that closed early: without it the other checks could pass
        // although some steps never ran.
        EXPECT_TRUE(script.finished());
    }
    EXPECT_EQ(costFile(), before);

    // The same settings written from a table changed by hand.
    CostTable expected;
    // The table is copied part by part, then only the fields the clicks below should change are
    // set by hand. A field that a page changes without being asked therefore shows up as a
    // difference between the two files.
    expected.copyRecordsAndRates(costs());
    expected.copyMaterialPricing(costs());
    expected.copyMarkups(costs());
    expected.copyEquivalentLengths(costs());
    expected.copyItemCostView(costs());
    expected.notes.assign(costs().notes);
    expected.sameCostingComparesDifficulty = 1;
    expected.materialPricing = 1;
    // No step clicks this setting. It goes to 0 as a consequence of choosing pricing by area,
    // which the pricing test below checks on its own.
    expected.weightBandIncludesExtras = 0;
    expected.materialMarkupPercent = 15;
    expected.rateItemsEnabled = 1;
    // Written with the cost table's own file type, so that the two files can be equal down to
    // their headers.
    ASSERT_EQ(WriteTableFile(expected, path("Golden.BRX").c_str(), CostTable::FileType), 1);

    CostOptionsSheet sheet(host, nullptr, 0);
    ModalScript script;
    script.then([&] { return sheet.page(0)->handle() != nullptr; })
        .then([&] {
            SendMessageA(GetDlgItem(sheet.page(0)->handle(), CostRecordsPage::ItemSameDifficulty), BM_CLICK, 0, 0);
            sheet.selectPage(1, true);
            SendMessageA(GetDlgItem(sheet.page(1)->handle(), MaterialPricingPage::ItemByArea), BM_CLICK, 0, 0);
            sheet.selectPage(2, true);
            SetDlgItemTextA(sheet.page(2)->handle(), MarkupPage::ItemMaterial, "15");
            sheet.selectPage(3, true);
            SendMessageA(GetDlgItem(sheet.page(3)->handle(), EquivalentLengthPage::ItemRateItems), BM_CLICK, 0, 0);
            // The view and notes pages are never selected in this run, so the comparison also
            // covers OK with pages the user did not visit.
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    EXPECT_TRUE(sheet.runAndSave());
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(costFile(), dbtest::ReadBytes(path("Golden.BRX").c_str()));
}

// The file of the layout with every setting off its default: OK on any one page writes it again byte for
// byte (a page that loses or rounds a field it was not asked to change shows here).
TEST_F(CostEditorsOnScreen, OkOnEachPageWritesTheGoldenBytesAgain)
{
    const std::string golden = archivetest::AsString(costlayout::GoldenFile());
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Written anew in every round, so that a page which spoils the file fails its own round
        // only and doesn't pass the damage on to the next.
        ASSERT_TRUE(dbtest::WriteBytes(path("Cost.BRX").c_str(), golden));
        // Loaded before the sheet is built, because the pages take their settings from this table.
        ASSERT_EQ(costs().load(1), 1);
        CostOptionsSheet sheet(host, nullptr, 0);
        ModalScript script;
        script.then([&] { return sheet.page(0)->handle() != nullptr; }).then([&, i] {
            // Only the selected page varies between rounds; no control is touched. The trace
            // number in a failure is the index of the page to look at.
            sheet.selectPage(i, true);
            PumpMessages(5);
            sheet.pressButton(PSBTN_OK);
            return true;
        });
        script.start();
        EXPECT_TRUE(sheet.runAndSave());
        EXPECT_TRUE(script.finished());
        EXPECT_EQ(costFile(), golden);
    }
}

// Records are known in two ways here: by slot, which stays the same, and by number, which the
// order dialog and a deletion change. The test runs a plain sheet, so it checks the table in
// memory and not a file.
TEST_F(CostEditorsOnScreen, RecordsPageAddsOrdersAndDeletesRecords)
{
    addRecords({1, 2, 3});
    PropertySheet sheet(host, "Costs", PSH_NOAPPLYNOW, false);
    auto* page = new CostRecordsPage(&sheet, nullptr, 0);
    sheet.addPage(page);
    // Filled in by the steps and checked after the loop has ended. Zero is never an expected
    // value, so a step that did not run makes the checks fail.
    int listedAfterNew = 0, currentAfterNew = 0, numberOfNew = 0;
    std::string orderFirst;
    ModalScript script;
    script.then([&] { return page->handle() != nullptr; })
        .then([&] {
            postClick(page->handle(), CostRecordsPage::ItemNew);
            return true;
        })
        .then([&] { return otherDialog(sheet) != nullptr; })
        .then([&] {
            // Looked up again in each step: the handle belongs to one dialog only, and the order
            // dialog that comes later is another window.
            HWND dialog = otherDialog(sheet);
            SetDlgItemTextA(dialog, CostRecordDialog::ItemName, "Heavy gauge");
            SetDlgItemTextA(dialog, CostRecordDialog::ItemFactor, "1.5");
            SaveScreenshot("cost-record-dialog");
            postClick(dialog, IDOK);
            return true;
        })
        .then([&] { return otherDialog(sheet) == nullptr; })
        .then([&] {
            // Read from the page's working copy before OK. The fourth record is listed, is the
            // current one and holds slot 4 and number 4; slot and number part only when the order
            // changes.
            listedAfterNew = int(SendDlgItemMessageA(page->handle(), CostRecordsPage::ItemRecords, CB_GETCOUNT, 0, 0));
            currentAfterNew = page->currentRecord();
            if (const CostRecord* added = page->working().record(currentAfterNew, true))
                numberOfNew = added->number;
            postClick(page->handle(), CostRecordsPage::ItemOrder);
            return true;
        })
        .then([&] { return otherDialog(sheet) != nullptr; })
        .then([&] {
            HWND dialog = otherDialog(sheet);
            SendDlgItemMessageA(dialog, CostRecordOrderDialog::ItemList, LB_SETCURSEL, 3, 0);
            // Selecting a list box item by message does not notify the parent, so the notification
            // a user's click would cause is sent by hand. Without it the dialog would not learn
            // that the fourth item, index 3, was chosen.
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(CostRecordOrderDialog::ItemList, LBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, CostRecordOrderDialog::ItemList)));
            // Three moves take the item from index 3 to index 0, where its text must begin with
            // the new number: "1) Heavy gauge".
            ClickItem(dialog, CostRecordOrderDialog::ItemUp);
            ClickItem(dialog, CostRecordOrderDialog::ItemUp);
            ClickItem(dialog, CostRecordOrderDialog::ItemUp);
            char text[64] = {};
            SendDlgItemMessageA(dialog, CostRecordOrderDialog::ItemList, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
            orderFirst = text;
            SaveScreenshot("cost-record-order");
            postClick(dialog, IDOK);
            return true;
        })
        .then([&] { return otherDialog(sheet) == nullptr; })
        .then([&] {
            // Delete "R2" (now number 3) and close the gap.
            SendDlgItemMessageA(page->handle(), CostRecordsPage::ItemRecords, CB_SETCURSEL, 2, 0);
            // A combo box doesn't report a selection made by message either. After the reordering
            // the list runs Heavy gauge, R1, R2, R3, so index 2 is R2.
            SendMessageA(page->handle(), WM_COMMAND, MAKEWPARAM(CostRecordsPage::ItemRecords, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(GetDlgItem(page->handle(), CostRecordsPage::ItemRecords)));
            // Set before the click, because the question is asked while the click is being
            // handled. The answer covers both questions of the deletion: removing the record and
            // closing the gap in the numbers.
            answerWith(IDYES);
            ClickItem(page->handle(), CostRecordsPage::ItemDelete);
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(listedAfterNew, 4);
    EXPECT_EQ(currentAfterNew, 4);
    EXPECT_EQ(numberOfNew, 4);
    EXPECT_EQ(orderFirst, "1) Heavy gauge");
    // Heavy gauge 1, R1 2, R2 went, R3 3; every record kept its slot.
    EXPECT_EQ(numbers(), (std::vector<int>{2, -1, 3, 1}));
    EXPECT_STREQ(costs().record(4, true)->name.c_str(), "Heavy gauge");
    EXPECT_DOUBLE_EQ(costs().record(4, true)->factor, 1.5);
}

// Follows the three pricing choices through the controls they switch, then deletes the only price
// band with a real click and cancels the sheet.
TEST_F(CostEditorsOnScreen, PricingRulesAndTheOnlyBandDeleted)
{
    costs().materialPricing = 2;
    costs().weightBandIncludesExtras = 1;
    if (ParameterList* band = costs().priceBands.insertList(-1))
        band->value(CostTable::BandLimit) = 50;
    PropertySheet sheet(host, "Costs", PSH_NOAPPLYNOW, false);
    auto* page = new MaterialPricingPage(&sheet, nullptr);
    sheet.addPage(page);
    bool bandOff = true, bandOnByArea = false, extrasOnByArea = true, extrasOnByWeight = false;
    // Both start at -1, which neither check accepts, so a step that was skipped can't pass for a
    // result.
    int extrasByArea = -1, rowsLeft = -1;
    CellPosition currentLeft;
    ModalScript script;
    script.then([&] { return page->handle() != nullptr; })
        .then([&] {
            HWND h = page->handle();
            SendMessageA(GetDlgItem(h, MaterialPricingPage::ItemByMaterial), BM_CLICK, 0, 0);
            bandOff = !enabled(h, MaterialPricingPage::ItemBands);
            // By area keeps the bands available but turns the extras setting off and clears it
            // from 1 to 0 in the working copy. The value is read before the next click, while that
            // choice still applies.
            SendMessageA(GetDlgItem(h, MaterialPricingPage::ItemByArea), BM_CLICK, 0, 0);
            bandOnByArea = enabled(h, MaterialPricingPage::ItemBands);
            extrasOnByArea = enabled(h, MaterialPricingPage::ItemExtrasOn);
            extrasByArea = page->working().weightBandIncludesExtras;
            SendMessageA(GetDlgItem(h, MaterialPricingPage::ItemByWeight), BM_CLICK, 0, 0);
            extrasOnByWeight = enabled(h, MaterialPricingPage::ItemExtrasOn);
            SaveScreenshot("cost-pricing-page");
            // Posted because the button opens the band dialog, which the following steps drive.
            postClick(h, MaterialPricingPage::ItemBands);
            return true;
        })
        .then([&] { return otherDialog(sheet) != nullptr; })
        .then([&] {
            // The dialog object is needed, not just its window, to reach its grid. The step
            // reports false until both exist, so it also serves as the wait for the grid.
            auto* dialog = dynamic_cast<PriceBandDialog*>(WindowFromHandle(otherDialog(sheet)));
            if (!dialog || !dialog->grid())
                return false;
            SaveScreenshot("cost-price-bands");
            // The answer to the question about deleting has to be ready before the click is taken
            // from the queue.
            answerWith(IDYES);
            clickCell(dialog->grid(), PriceBandDialog::ColumnDelete, 0);
            return true;
        })
        .then([&] {
            auto* dialog = dynamic_cast<PriceBandDialog*>(WindowFromHandle(otherDialog(sheet)));
            // The click is handled after the step that made it, so this waits for the band to go.
            // The deletion shows in the page's working copy at once, before the dialog's own OK.
            if (!dialog || page->working().priceBands.listCount() != 0)
                return false;
            // With no band left the grid still has one row, and the current cell moves to the
            // first price in it, so there is always a place to type a price.
            rowsLeft = dialog->grid()->rowCount();
            currentLeft = dialog->grid()->currentCell();
            SaveScreenshot("cost-price-bands-fallback");
            postClick(dialog->handle(), IDOK);
            return true;
        })
        .then([&] { return otherDialog(sheet) == nullptr; })
        .then([&] {
            sheet.pressButton(PSBTN_CANCEL);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(bandOff);
    EXPECT_TRUE(bandOnByArea);
    EXPECT_FALSE(extrasOnByArea);
    EXPECT_EQ(extrasByArea, 0);
    EXPECT_TRUE(extrasOnByWeight);
    EXPECT_EQ(rowsLeft, 1);
    EXPECT_EQ(currentLeft.column, PriceBandDialog::ColumnPrice1);
    EXPECT_EQ(currentLeft.row, 0);
    EXPECT_EQ(costs().priceBands.listCount(), 1);   // cancelled: the table keeps its band
}

TEST_F(CostEditorsOnScreen, SplitMarkupSwapsTheColumnsAndWithoutRight2NothingChanges)
{
    PropertySheet sheet(host, "Costs", PSH_NOAPPLYNOW, false);
    auto* markups = new MarkupPage(&sheet, nullptr);
    sheet.addPage(markups);
    bool finalModeBefore = false, secondBefore = true, finalModeAfter = true, secondAfter = false, finalEditAfter = false;
    ModalScript script;
    script.then([&] { return markups->handle() != nullptr; }).then([&] {
        HWND h = markups->handle();
        finalModeBefore = enabled(h, MarkupPage::ItemFinalMode);
        // Asked through the read-only style, because these edits are locked against typing and not
        // necessarily disabled.
        secondBefore = !readOnly(h, MarkupPage::ItemMaterial2);
        // Splitting turns the choice of the final mode off, opens the second material mark-up for
        // typing and keeps the final mark-up read-only. The three reads below take that state
        // straight after the click.
        SendMessageA(GetDlgItem(h, MarkupPage::ItemSplit), BM_CLICK, 0, 0);
        finalModeAfter = enabled(h, MarkupPage::ItemFinalMode);
        secondAfter = !readOnly(h, MarkupPage::ItemMaterial2);
        finalEditAfter = !readOnly(h, MarkupPage::ItemFinal);
        SaveScreenshot("cost-markups-split");
        sheet.pressButton(PSBTN_CANCEL);
        return true;
    });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(finalModeBefore);
    EXPECT_FALSE(secondBefore);
    EXPECT_FALSE(finalModeAfter);
    EXPECT_TRUE(secondAfter);
    EXPECT_FALSE(finalEditAfter);

    // Without right 2: every control of the records page and the three setting pages is off or read-only,
    // and OK writes nothing.
    ASSERT_EQ(costs().save(), 1);
    const std::string before = costFile();
    // The right is taken away before the sheet is built, so the pages are made for a user who
    // doesn't have it.
    withoutRight2();
    CostOptionsSheet locked(host, nullptr, 0);
    std::vector<std::string> changeable;
    ModalScript lockedScript;
    lockedScript.then([&] { return locked.page(0)->handle() != nullptr; }).then([&] {
        // The page has to be selected before its controls are read, so that it has a window. The
        // view and notes pages are left out of this loop.
        for (int i : {0, 1, 2, 3}) {
            locked.selectPage(i, true);
            HWND h = locked.page(i)->handle();
            // Visits the page's direct children only; the edit inside a combo box belongs to the
            // combo and is not looked at separately.
            for (HWND child = GetWindow(h, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                if (i == 0 && GetDlgCtrlID(child) == CostRecordsPage::ItemRecords)
                    continue;   // choosing which record to look at changes nothing
                char kind[32] = {};
                GetClassNameA(child, kind, sizeof kind);
                const LONG style = GetWindowLongA(child, GWL_STYLE);
                const bool on = IsWindowEnabled(child) != 0;
                const bool isEdit = _stricmp(kind, "Edit") == 0;
                // The low four bits of a button's style give its type. Group boxes can't be
                // operated and push buttons are not counted, which leaves check boxes and radio
                // buttons.
                const bool isButton = _stricmp(kind, "Button") == 0 && (style & 0x0F) != BS_GROUPBOX &&
                                      (style & 0x0F) != BS_PUSHBUTTON;
                const bool isCombo = _stricmp(kind, "ComboBox") == 0;
                // An edit counts as changeable only when it is enabled and not read-only; for the
                // others being enabled is enough. An entry reads page, colon, control: control 500
                // on page 2 gives "2:500", so a failure names the control to look at.
                if ((isEdit && on && !(style & ES_READONLY)) || ((isButton || isCombo) && on))
                    changeable.push_back(std::to_string(i) + ":" + std::to_string(GetDlgCtrlID(child)));
            }
        }
        locked.selectPage(2, true);
        SaveScreenshot("cost-markups-read-only");
        locked.pressButton(PSBTN_OK);
        return true;
    });
    lockedScript.start();
    // True although nothing is saved: the pages accept OK, and only the check of the user's right
    // keeps the file as it was.
    EXPECT_TRUE(locked.runAndSave());
    EXPECT_TRUE(lockedScript.finished());
    EXPECT_EQ(changeable, std::vector<std::string>{});
    EXPECT_EQ(costFile(), before);
}

// Three sheets in turn: adding on two kinds of list, a repeated number that OK must refuse, and an
// empty list for a user who may not change it.
TEST_F(CostEditorsOnScreen, EntryPagesAddFromTheirFloorsAndRefuseRepeatedNumbers)
{
    // Declared before the sheets, so that the lists the pages point to outlive them.
    NumberedEntryList first, reserved, second;
    reserved.setName(1, "Straight");
    reserved.setName(7, "Bend");
    second.addNew("Supply", 1);   // 2
    second.addNew("Extract", 1);  // 3
    PropertySheet sheet(host, "Lists", PSH_NOAPPLYNOW, false);
    auto* firstPage = new EntryListPage(&sheet, &first);
    auto* reservedPage = new ReservedEntryListPage(&sheet, &reserved);
    sheet.addPage(firstPage);
    sheet.addPage(reservedPage);
    int emptyRows = -1, addedNumber = -1, reservedRows = -1, reservedAdded = -1;
    ModalScript script;
    // A window alone is not enough here: the real click needs cell rectangles, which exist once
    // the grid is laid out.
    script.then([&] { return firstPage->grid() && firstPage->grid()->isLaidOut(); })
        .then([&] {
            // An empty list still shows one row, the one for adding, so a click in row 0 makes the
            // first entry.
            emptyRows = firstPage->grid()->rowCount();
            clickCell(firstPage->grid(), 0, 0);
            return true;
        })
        .then([&] {
            // Reports false until the click has been handled and the entry is in the working copy;
            // only then can its number be read.
            if (firstPage->working().count() != 1)
                return false;
            addedNumber = firstPage->working().entryAt(0).number;
            SaveScreenshot("cost-entry-list");
            sheet.selectPage(1, true);
            return true;
        })
        .then([&] { return reservedPage->grid() && reservedPage->grid()->isLaidOut(); })
        .then([&] {
            reservedRows = reservedPage->grid()->rowCount();
            // Two entries fill rows 0 and 1, so row 2 is the row for adding.
            clickCell(reservedPage->grid(), 0, 2);
            return true;
        })
        .then([&] {
            if (reservedPage->working().count() != 3)
                return false;
            reservedAdded = reservedPage->working().entryAt(2).number;
            SaveScreenshot("cost-reserved-entry-list");
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(emptyRows, 1);
    EXPECT_EQ(addedNumber, 2);
    EXPECT_EQ(reservedRows, 3);
    // The reserved list has 1 and 7, yet the new entry gets 101 and not 8: numbers added on this
    // page start above the reserved range. On the plain list the first added number is 2.
    EXPECT_EQ(reservedAdded, 101);
    EXPECT_EQ(first.count(), 1);
    EXPECT_EQ(reserved.count(), 3);

    // Typing the number of the other row: OK is refused with the message, the page stays.
    PropertySheet again(host, "Lists", PSH_NOAPPLYNOW, false);
    auto* page = new EntryListPage(&again, &second);
    again.addPage(page);
    bool openAfterOk = false;
    // Keeps the handler that was installed before, so that it can be put back and later sheets
    // don't go on filling the vector.
    AlertSoundHandler previousAlert = nullptr;
    std::vector<std::string> shown;
    ModalScript typing;
    typing.then([&] { return page->grid() && page->grid()->isLaidOut(); })
        .then([&] {
            clickCell(page->grid(), EntryListPage::ColumnNumber, 1);
            return true;
        })
        .then([&] {
            // The click opens the cell's editor only when it is handled, so the step is tried
            // until the editor is there.
            Control* editor = page->grid()->cell(EntryListPage::ColumnNumber, 1)->editorWindow();
            if (!editor)
                return false;
            // The caret goes to the end and three backspaces remove up to three characters; those
            // beyond the start do nothing. The 3 of the second row is thus replaced by 2, the
            // number of the first row.
            PostKey(editor->handle(), VK_END);
            for (int i = 0; i < 3; ++i)
                PostKey(editor->handle(), VK_BACK, '\b');
            PostKey(editor->handle(), '2', '2');
            return true;
        })
        .then([&] {
            // The answer, the empty vector and the handler must all be in place before OK, because
            // the refusal brings both a message and a sound.
            answerWith(IDOK);
            HeardAlerts.clear();
            previousAlert = SetAlertSoundHandler(&HearAlert);
            again.pressButton(PSBTN_OK);
            return true;
        })
        .then([&] {
            // Put back first, so the handler is restored whatever the checks after it find.
            SetAlertSoundHandler(previousAlert);
            // Visible and not ended together mean that OK was refused. The sheet then has to be
            // closed with Cancel, or its loop would never return.
            openAfterOk = IsWindowVisible(again.handle()) != 0 && !again.hasEnded();
            for (const auto& message : testkit::Messages::shown())
                shown.push_back(message.text);
            SaveScreenshot("cost-entry-list-repeated");
            again.pressButton(PSBTN_CANCEL);
            return true;
        });
    typing.start();
    again.run(1);
    EXPECT_TRUE(typing.finished());
    EXPECT_TRUE(openAfterOk);
    // Compares the whole list, so a second message would fail the test just as a wrong one would;
    // the same goes for the sounds.
    EXPECT_EQ(shown, std::vector<std::string>{TheDictionary().text(4724)});
    EXPECT_EQ(HeardAlerts, std::vector<unsigned>{MB_ICONHAND});
    EXPECT_EQ(second.entryAt(1).number, 3);   // cancelled: unchanged

    // Without right 2 an empty list shows nothing at all.
    withoutRight2();
    NumberedEntryList none;
    PropertySheet locked(host, "Lists", PSH_NOAPPLYNOW, false);
    auto* lockedPage = new EntryListPage(&locked, &none);
    locked.addPage(lockedPage);
    int lockedRows = -1;
    ModalScript lockedScript;
    lockedScript.then([&] { return lockedPage->grid() != nullptr; }).then([&] {
        lockedRows = lockedPage->grid()->rowCount();
        locked.pressButton(PSBTN_CANCEL);
        return true;
    });
    lockedScript.start();
    locked.run(1);
    // The same empty list gave one row to a user with the right, so it is the row for adding that
    // is missing here.
    EXPECT_EQ(lockedRows, 0);
}

// The combo is tried on a value with a history and on a plain int. In both cases saving an
// untouched combo must leave the value as it was.
TEST_F(CostEditorsOnScreen, EntryComboOnAHistoryRecordsOnlyRealChanges)
{
    NumberedEntryList list;
    list.setName(3, "Supply");
    list.setName(4, "Extract");
    ValueHistory history;
    history.value = 3;
    auto* combo = new NumberedEntryCombo(host, LayoutRule::constructWithRect(IntRect(10, 10, 210, 200)),
                                         WS_CHILD | WS_VISIBLE, 500, &history, &list);
    combo->save();
    EXPECT_EQ(history.depth(), 0);          // the same entry again: no node
    // Selects by entry number, not by position. Saving then stores 4 as the value and leaves one
    // node in the history for the change from 3.
    combo->selectData(4);
    combo->save();
    EXPECT_EQ(history.value, 4);
    EXPECT_EQ(history.depth(), 1);

    ValueHistory unset;
    unset.value = -1;
    auto* none = new NumberedEntryCombo(host, LayoutRule::constructWithRect(IntRect(220, 10, 420, 200)),
                                        WS_CHILD | WS_VISIBLE, 501, &unset, &list);
    // Two entries and the item for "not given", which is the one selected for -1. The count is
    // asserted because the next check reads the text of the selected item.
    ASSERT_EQ(none->count(), 3);
    EXPECT_STREQ(none->itemText(none->getCurSel()).c_str(), TheDictionary().text(2463));
    none->save();
    EXPECT_EQ(unset.value, -1);
    EXPECT_EQ(unset.depth(), 0);

    // An int that differs between several items shows "not given" too and keeps its value.
    int various = -100000;
    auto* mixed = new NumberedEntryCombo(host, LayoutRule::constructWithRect(IntRect(430, 10, 630, 200)),
                                         WS_CHILD | WS_VISIBLE, 502, &various, &list);
    // The selected item carries the special number itself as its data, which is why saving gives
    // back exactly that number and not -1.
    EXPECT_EQ(int(mixed->itemData(mixed->getCurSel())), -100000);
    mixed->save();
    EXPECT_EQ(various, -100000);
}

// The sheet has no saving of its own, so the file read at the end was written by the notes page
// when OK was pressed.
TEST_F(CostEditorsOnScreen, NotesPageInsertsAndDeletesWithRealClicks)
{
    notes().add("Seal all joints");
    notes().add("Galvanised");
    PropertySheet sheet(host, "Notes", PSH_NOAPPLYNOW, false);
    auto* page = new NotesPage(&sheet, nullptr, "Notes");
    sheet.addPage(page);
    int rowsBefore = -1, rowsAfterInsert = -1;
    CellPosition currentAfterInsert;
    bool grewWith = false;
    ModalScript script;
    script.then([&] { return page->grid() && page->grid()->isLaidOut(); })
        .then([&] {
            // Two notes and one empty row below them: a click in row 2 inserts a third note there,
            // and a new empty row makes four.
            rowsBefore = page->grid()->rowCount();
            clickCell(page->grid(), NotesPage::ColumnNote, 2);
            return true;
        })
        .then([&] {
            if (page->working().count() != 3)
                return false;
            rowsAfterInsert = page->grid()->rowCount();
            currentAfterInsert = page->grid()->currentCell();
            // The new row is already being edited. The text goes into the editor only; the click
            // on another row that follows must make the grid store it. If no editor were open the
            // text would be missing from the final check.
            Control* editor = page->grid()->cell(NotesPage::ColumnNote, 2)->editorWindow();
            if (editor)
                SetWindowTextA(editor->handle(), "Painted");
            SaveScreenshot("cost-notes-page");
            answerWith(IDYES);
            // Deletes the first note while the edited one is in row 2. The edited note moves up to
            // row 1 and must keep its text, which the checks after the loop confirm.
            clickCell(page->grid(), NotesPage::ColumnButton, 0);
            return true;
        })
        .then([&] {
            if (page->working().count() != 2)
                return false;
            // A larger page: the grid grows with it, keeping its margins.
            RECT pageBefore{}, gridBefore{}, pageAfter{}, gridAfter{};
            GetClientRect(page->handle(), &pageBefore);
            GetWindowRect(page->grid()->handle(), &gridBefore);
            RECT outer{};
            // The window is sized by its outer measures, so these are read here, while the
            // comparison below uses the client area.
            GetWindowRect(page->handle(), &outer);
            SetWindowPos(page->handle(), nullptr, 0, 0, outer.right - outer.left + 60, outer.bottom - outer.top + 40,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            GetClientRect(page->handle(), &pageAfter);
            GetWindowRect(page->grid()->handle(), &gridAfter);
            // The grid must grow by exactly what the page's client area gained in each direction:
            // a page 60 wider and 40 higher makes the grid 60 wider and 40 higher. The last
            // condition rules out a page that did not grow, where 0 would equal 0.
            grewWith = (gridAfter.right - gridAfter.left) - (gridBefore.right - gridBefore.left) ==
                           (pageAfter.right - pageBefore.right) &&
                       (gridAfter.bottom - gridAfter.top) - (gridBefore.bottom - gridBefore.top) ==
                           (pageAfter.bottom - pageBefore.bottom) &&
                       pageAfter.right > pageBefore.right;
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(rowsBefore, 3);
    EXPECT_EQ(rowsAfterInsert, 4);
    EXPECT_EQ(currentAfterInsert.row, 2);
    EXPECT_TRUE(grewWith);
    ASSERT_EQ(notes().count(), 2);
    EXPECT_STREQ(notes().note(0).c_str(), "Galvanised");
    EXPECT_STREQ(notes().note(1).c_str(), "Painted");
    // A fresh table loaded from the file, so the count is that of the saved notes and not of those
    // in memory.
    NoteTable saved;
    saved.fileName = NoteTable::FileName;
    ASSERT_EQ(saved.load(1), 1);
    EXPECT_EQ(saved.count(), 2);
}

// Cells hold only a slot or an entry number and look the name up when asked for their text. A
// number without a match gives an empty text for a rate and the "not given" text for an entry.
TEST_F(CostEditorsOnScreen, CellsShowTheNamesTheirValuesStandFor)
{
    costs().addFabricationRate("Laser", 90);
    costs().addFabricationRate("Plasma", 60);
    costs().addFabricationRate("Waterjet", 70);   // slot 6
    NumberedEntryList list;
    list.setName(3, "Supply");
    list.entryPointer(0)->linkedFile = "supply.dxf";
    auto* grid = new Multibox(host, LayoutRule::constructWithRect(IntRect(10, 10, 410, 210)), WS_CHILD | WS_VISIBLE,
                              nullptr, 600);
    for (int c = 0; c < 4; ++c)
        grid->columns.insertAt(new MultiboxColumn(25, -1, ""), -1);
    grid->insertRows(0, 2);
    // The cells are bound to these variables by address. Slot 6 has a rate, slot 9 has none, 3 is
    // the number of the one entry and -1 stands for no entry.
    int rate = 6, missingRate = 9, entry = 3, noEntry = -1;
    String note("Seal all joints");
    auto* rateCell = new HourlyRateCell(grid, &rate, nullptr, FabricationRates, 0);
    auto* missingCell = new HourlyRateCell(grid, &missingRate, nullptr, FabricationRates, 1);
    auto* entryCell = new NumberedEntryCell(grid, &entry, &list, 2);
    auto* noEntryCell = new NumberedEntryCell(grid, &noEntry, &list, 3);
    auto* noteCell = new NoteCell(grid, &note, nullptr, 4);
    grid->setCell(0, 0, rateCell);
    grid->setCell(1, 0, missingCell);
    grid->setCell(2, 0, entryCell);
    grid->setCell(3, 0, noEntryCell);
    grid->setCell(0, 1, noteCell);
    grid->layout();
    String text;
    rateCell->text(text);
    EXPECT_STREQ(text.c_str(), "Waterjet");
    missingCell->text(text);
    EXPECT_STREQ(text.c_str(), "");
    entryCell->text(text);
    // The number is padded to three places, and the linked file follows the name in parentheses.
    EXPECT_STREQ(text.c_str(), "  3: Supply (supply.dxf)");
    noEntryCell->text(text);
    EXPECT_STREQ(text.c_str(), TheDictionary().text(2463));
    noteCell->text(text);
    EXPECT_STREQ(text.c_str(), "Seal all joints");

    // The rate cell's editor lists the rates without values and shows the bound one.
    ASSERT_EQ(grid->setCurrentCell(CellPosition(0, 0), false), 1);
    // The editor exists only while its cell is the current one, so the cell is made current first.
    // The cast also checks that it is the combo meant for rates.
    auto* editor = dynamic_cast<HourlyRateComboBox*>(rateCell->editorWindow());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->count(), 7);
    // The items carry the slot as their data, so the selection is checked by slot and not by
    // position in the list.
    EXPECT_EQ(int(editor->itemData(editor->getCurSel())), 6);
    // Leaves the edited cell while the variable it is bound to is still in scope.
    grid->setCurrentCell(CellPosition(-1, -1), false);
}

TEST_F(CostEditorsOnScreen, TheSheetCarriesTheListsFirstAndTheFixedListEditsTextsFlagsAndValues)
{
    NumberedEntryList groups, kinds, fixed;
    fixed.setName(0, "Base");
    fixed.setName(1, "Lined");
    fixed.entryPointer(1)->value = 12;
    NumberedEntryList* lists[] = {&groups, &kinds, &fixed};
    CostOptionsSheet sheet(host, nullptr, 0, lists);
    // The pages exist before the sheet runs, so the order can be checked right away: the third
    // list page must be at index 2.
    auto* page = dynamic_cast<FixedEntryListPage*>(sheet.page(2));
    ASSERT_NE(page, nullptr);
    // Each of these starts at a value the checks below reject, so a step that was skipped can't go
    // unnoticed.
    int pages = 0, rows = -1;
    bool valueForZero = true, valueForOne = false;
    ModalScript script;
    script.then([&] { return sheet.page(0)->handle() != nullptr; })
        .then([&] {
            pages = sheet.pageCount();
            sheet.selectPage(2, true);
            // Until the grid is laid out the step reports false and is tried again as a whole, so
            // selecting the page has to stand being repeated.
            return page->grid() && page->grid()->isLaidOut();
        })
        .then([&] {
            rows = page->grid()->rowCount();
            // A place without a cell of its own may give either null or the grid's default cell,
            // so both count as no value. Entry 0 has no value to edit, entry 1 has.
            valueForZero = page->grid()->cell(FixedEntryListPage::ColumnValue, 0) != page->grid()->defaultCell() &&
                           page->grid()->cell(FixedEntryListPage::ColumnValue, 0) != nullptr;
            valueForOne = page->grid()->cell(FixedEntryListPage::ColumnValue, 1) != nullptr;
            clickCell(page->grid(), FixedEntryListPage::ColumnFlag, 1);
            return true;
        })
        .then([&] {
            SaveScreenshot("cost-fixed-entry-list");
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    EXPECT_TRUE(sheet.runAndSave());
    EXPECT_TRUE(script.finished());
    // Three list pages and the six cost pages.
    EXPECT_EQ(pages, 9);
    EXPECT_EQ(rows, 2);   // no adding on the fixed list
    EXPECT_FALSE(valueForZero);
    EXPECT_TRUE(valueForOne);
    // The real click switched the flag on and OK copied it back to the list; the value next to it,
    // which was not touched, must still be 12.
    EXPECT_EQ(fixed.entryAt(1).flag, 1);
    EXPECT_EQ(fixed.entryAt(1).value, 12);
}

}  // namespace
