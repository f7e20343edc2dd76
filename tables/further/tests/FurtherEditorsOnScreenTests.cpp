// The support, damper and air turn pages in their sheet on the test display: each list with its record
// dialog, a new record cancelled (the file written again is the file that was there), read-only without
// the right to change tables, the cells and pickers, and the printout of a record.

#include "FurtherTablesTestKit.h"
#include "controls/tests/ControlHost.h"
#include "framework/tests/ModalScript.h"

#include "controls/Multibox.h"
#include "controls/PropertySheet.h"
#include "database/DatabaseHooks.h"
#include "database/TablePrintout.h"
#include "foundation/Dictionary.h"
#include "framework/Dispatch.h"
#include "framework/User.h"
#include "tables/further/FurtherEditors.h"
#include "tables/further/FurtherPickers.h"
#include "tables/further/StiffenerEditors.h"

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace furthertest;
using dbtest::ReadBytes;

namespace {

// Puts one support (S1), one damper (D1) and one air turn (Vanes) into the tables and saves them,
// so a test starts from three files on disk and lists of one record. Pages are opened over `host`,
// and a test may change the rights, since TearDown puts them back.
struct FurtherPagesOnScreen : FurtherFolderTest {
    ControlHost* host = nullptr;
    // Read when the fixture is constructed, before SetUp grants full rights, so it is the value
    // from before the test.
    unsigned savedRights = TheUser().rights;

    void SetUp() override
    {
        FurtherFolderTest::SetUp();
        static bool images = ControlHostApp()->loadImageCache() >= 0;
        (void)images;
        host = new ControlHost(IntRect(40, 40, 640, 520));
        // Routes the tables' question about rights to TheUser(), so setting TheUser().rights is
        // enough to switch a page to read-only.
        TheDatabaseHooks().hasRights = [](unsigned mask) { return TheUser().hasRights(mask); };
        TheUser().rights = RightsAll;
        // The number returned here links the support to its ancillary; the printout test finds
        // "Rod" through it.
        const int rod = addAncillary(AncillaryKindSupport, "Rod", 1, 2);
        auto* s = new SupportRecord;
        s->name = "S1";
        s->origin = "J12";
        s->type = 2;
        s->firstAncillary = rod;
        supports().add(s);
        auto* d = new Damper;
        d->name = "D1";
        dampers().add(d);
        auto* a = new Airturn;
        a->name = "Vanes";
        airturns().add(a);
        // The files must exist before a test runs: the cancelled-record test compares their bytes
        // from before and after.
        ASSERT_TRUE(supports().save());
        ASSERT_TRUE(dampers().save());
        ASSERT_TRUE(airturns().save());
    }
    void TearDown() override
    {
        TheUser().rights = savedRights;
        // The host window goes first and remaining messages are pumped before the base class takes
        // down the rest, so no late message meets a fixture that is already gone.
        delete host;
        PumpMessages(5);
        FurtherFolderTest::TearDown();
    }

    // The record dialog that stands over the sheet: the last active popup with the grid.
    static HWND RecordDialog(PropertySheet& sheet)
    {
        // GetLastActivePopup answers the window itself when it has no popup, so a window without
        // the record grid, such as the sheet or a message box, is turned down with null.
        HWND popup = GetLastActivePopup(GetAncestor(sheet.handle(), GA_ROOT));
        return popup && GetDlgItem(popup, RecordGridDialog::GridId) ? popup : nullptr;
    }

    // Runs the page's sheet: asks for a new record, checks and cancels its dialog, and closes the sheet
    // with OK. Answers what the checks saw.
    struct Seen {
        // The defaults here are values the checks reject, so a step that is not reached shows up
        // as a failure.
        bool listed = false;
        bool dialogShown = false;
        int rows = 0;
        bool newEnabled = false;
        int countAfterCancel = -1;
    };
    // Drives one page type through the whole course; `expectedRows` is the number of grid rows its
    // record dialog has to show. The script alternates between acting and waiting, because the
    // dialog opens and closes between steps.
    template <class Page>
    Seen runNewRecordCancelled(const char* screenshot, int expectedRows)
    {
        PropertySheet sheet(host, "Tables", PSH_NOAPPLYNOW, false);
        auto* page = new Page(&sheet);
        sheet.addPage(page);
        Seen seen;
        ModalScript script;
        script.then([&] { return page->handle() && page->list() && page->list()->handle(); })
            .then([&] {
                seen.listed = page->list()->itemCount() == 1;
                seen.newEnabled = IsWindowEnabled(GetDlgItem(page->handle(), RecordTablePage::NewId)) != 0;
                // Posted, because the record dialog is modal: a sent command would return when the
                // dialog has closed, and the steps that look at it and cancel it could not run.
                PostMessageA(page->handle(), WM_COMMAND, MAKEWPARAM(RecordTablePage::NewId, BN_CLICKED), 0);
                return true;
            })
            .then([&] { return RecordDialog(sheet) != nullptr; })
            .then([&] {
                HWND dialog = RecordDialog(sheet);
                seen.dialogShown = true;
                auto* grid = dynamic_cast<Multibox*>(WindowFromHandle(GetDlgItem(dialog, RecordGridDialog::GridId)));
                seen.rows = grid ? grid->rowCount() : -1;
                SaveScreenshot(screenshot);
                ClickItem(dialog, IDCANCEL);
                return true;
            })
            .then([&] { return RecordDialog(sheet) == nullptr; })
            .then([&] {
                seen.countAfterCancel = page->list()->itemCount();
                sheet.pressButton(PSBTN_OK);
                return true;
            });
        script.start();
        sheet.run(1);
        EXPECT_TRUE(script.finished());
        // OK is taken although nothing was changed, so the page goes through its accepting path
        // before the files are compared.
        EXPECT_TRUE(page->accepted());
        EXPECT_EQ(seen.rows, expectedRows) << screenshot;
        return seen;
    }
};

TEST_F(FurtherPagesOnScreen, ANewRecordCancelledLeavesEachFileAsItWas)
{
    TheUser().rights = RightsAll;
    // Raw bytes, not records: a file written again with the same records in another form would be
    // noticed.
    const std::string supportFile = ReadBytes(path("SUPPORT.BRX").c_str());
    const std::string damperFile = ReadBytes(path("DAMPER.BRX").c_str());
    const std::string airturnFile = ReadBytes(path("Airturn.BRX").c_str());

    // Name, type, two ancillaries and their allowances; name and ten damper values; name and the first
    // page's thirteen air turn values.
    for (const Seen& seen : {runNewRecordCancelled<SupportTablePage>("supports-new-record", 6),
                             runNewRecordCancelled<DamperTablePage>("dampers-new-record", 11),
                             runNewRecordCancelled<AirturnTablePage>("airturns-new-record", 14)}) {
        EXPECT_TRUE(seen.listed);
        EXPECT_TRUE(seen.newEnabled);
        EXPECT_TRUE(seen.dialogShown);
        EXPECT_EQ(seen.countAfterCancel, 1) << "the cancelled record is not listed";
    }
    EXPECT_EQ(ReadBytes(path("SUPPORT.BRX").c_str()), supportFile);
    EXPECT_EQ(ReadBytes(path("DAMPER.BRX").c_str()), damperFile);
    EXPECT_EQ(ReadBytes(path("Airturn.BRX").c_str()), airturnFile);
    EXPECT_EQ(supports().count(true), 1);
}

TEST_F(FurtherPagesOnScreen, WithoutTheRightToChangeTablesThePageOnlyShows)
{
    // Administrator right without the right to change tables: the page opens, but its New button,
    // its list and the record dialog refuse changes.
    TheUser().rights = RightAdministrator;
    PropertySheet sheet(host, "Tables", PSH_NOAPPLYNOW, false);
    auto* page = new SupportTablePage(&sheet);
    sheet.addPage(page);
    bool newOff = false, readOnlyGrid = false, deleted = true;
    std::string firstRow;
    ModalScript script;
    script.then([&] { return page->handle() && page->list() && page->list()->handle(); })
        .then([&] {
            newOff = !IsWindowEnabled(GetDlgItem(page->handle(), RecordTablePage::NewId));
            auto* list = static_cast<SupportListView*>(page->list());
            firstRow = list->itemAt(0) ? list->itemAt(0)->text.c_str() : "";
            // With S1 selected the deletion has something to delete, so a result of 0 comes from
            // the missing right.
            list->selectOnly(0, false);
            deleted = list->deleteSelected(true) != 0 || list->newRecord() != 0;
            // Editing stays open without the right and shows the record in a read-only grid.
            // Posted for the same reason as a new record: the dialog is modal.
            PostMessageA(list->handle(), WM_COMMAND, MAKEWPARAM(CmdRecordEdit, 0), 0);
            return true;
        })
        .then([&] { return RecordDialog(sheet) != nullptr; })
        .then([&] {
            HWND dialog = RecordDialog(sheet);
            auto* grid = dynamic_cast<Multibox*>(WindowFromHandle(GetDlgItem(dialog, RecordGridDialog::GridId)));
            readOnlyGrid = grid && grid->isReadOnly();
            SaveScreenshot("supports-read-only");
            ClickItem(dialog, IDCANCEL);
            return true;
        })
        .then([&] { return RecordDialog(sheet) == nullptr; })
        .then([&] {
            sheet.pressButton(PSBTN_CANCEL);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(newOff);
    EXPECT_EQ(firstRow, "S1 {J12}");
    EXPECT_FALSE(deleted) << "no deleting or adding without the right";
    EXPECT_TRUE(readOnlyGrid);
    EXPECT_EQ(supports().count(true), 1);
}

// An existing record's dialog closed with OK, nothing typed: values with more decimals than the units show
// stay as they were.
TEST_F(FurtherPagesOnScreen, OkWithoutChangesKeepsEveryValue)
{
    // The values are made of halves, quarters and eighths, which a double holds exactly, so the
    // comparisons at the end can demand equality; an 8.125 stored back from a display with fewer
    // decimals would fail them.
    Damper damper;
    damper.lengthDeduction = 12.25;
    damper.offset = 3.75;
    damper.firstHoleSize = 8.125;
    damper.angle = 22.5;
    damper.initialValue = 0.125;
    SupportRecord support;
    support.firstAllowance = 12.25;
    support.secondAllowance = 0.375;
    DamperEditDialog damperDialog(host, damper);
    SupportEditDialog supportDialog(host, support, 0, nullptr);
    for (RecordGridDialog* dialog : {static_cast<RecordGridDialog*>(&damperDialog),
                                     static_cast<RecordGridDialog*>(&supportDialog)}) {
        // A new script for each dialog: run() blocks until OK has closed it, so the second dialog
        // starts after the first has ended.
        ModalScript script;
        script.then([&] { return dialog->grid() && dialog->grid()->handle(); }).then([&] {
            ClickItem(dialog->handle(), IDOK);
            return true;
        });
        script.start();
        dialog->run(1);
        EXPECT_TRUE(script.finished());
    }
    EXPECT_EQ(damper.lengthDeduction, 12.25);
    EXPECT_EQ(damper.offset, 3.75);
    EXPECT_EQ(damper.firstHoleSize, 8.125);
    EXPECT_EQ(damper.angle, 22.5);
    EXPECT_EQ(damper.initialValue, 0.125);
    EXPECT_EQ(support.firstAllowance, 12.25);
    EXPECT_EQ(support.secondAllowance, 0.375);
}

// A row of a record dialog: its label shows the text, its cell the record's value; the typed text is what
// OK stores.
struct TypedRow {
    // Row of the grid; column 0 has the label and column 1 the value.
    int row;
    int label;
    std::string shown;
    const char* typed;
};

// Answers the rows as "label=value" strings as they stood before typing, then types the new texts
// and closes the dialog with OK. What OK stored is for the caller to check in the record.
std::vector<std::string> RunTypingRows(RecordGridDialog& dialog, const std::vector<TypedRow>& rows, const char* shot)
{
    std::vector<std::string> seen;
    size_t next = 0;
    ModalScript script;
    script.then([&] { return dialog.grid() && dialog.grid()->handle(); })
        .then([&] {
            Multibox* grid = dialog.grid();
            for (const TypedRow& r : rows) {
                String label, value;
                grid->cell(0, r.row)->text(label);
                grid->cell(1, r.row)->text(value);
                seen.push_back(std::string(label.c_str()) + "=" + value.c_str());
            }
            SaveScreenshot(shot);
            return true;
        })
        .then([&] {
            // One row at a time: current, its editor typed into.
            if (next == rows.size())
                return true;
            Multibox* grid = dialog.grid();
            // The editor window belongs to the current cell, so the cell has to be made current
            // before its editor can be asked for.
            grid->setCurrentCell(CellPosition(1, rows[next].row), true);
            MultiboxCell* cell = grid->cell(1, rows[next].row);
            // No editor yet: false repeats the step for the same row, as `next` has not moved.
            if (!cell || !cell->editorWindow())
                return false;
            HWND edit = cell->editorWindow()->handle();
            SetWindowTextA(edit, rows[next].typed);
            ++next;
            // False here asks for the next row. With two rows the step types rows[0], then
            // rows[1], and on the run after that finds `next` equal to 2 and lets the script go on
            // to OK, with the last text still in its editor.
            return false;
        })
        .then([&] {
            ClickItem(dialog.handle(), IDOK);
            return true;
        });
    script.start();
    dialog.run(1);
    EXPECT_TRUE(script.finished()) << shot;
    return seen;
}

TEST_F(FurtherPagesOnScreen, DamperBlade)
{
    Damper damper;
    damper.name = "Butterfly";
    damper.bladeFlag = 1;
    damper.bladeDiameter = 180;
    damper.bladeThickness = 1.5;
    DamperEditDialog dialog(host, damper);
    const std::vector<TypedRow> rows = {{9, 11752, "180", "215"}, {10, 11753, "1.5", "0.8"}};
    const std::vector<std::string> seen = RunTypingRows(dialog, rows, "damper-blade-rows");
    ASSERT_EQ(seen.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(seen[i].substr(0, seen[i].find('=')), TheDictionary().text(rows[i].label)) << i;
    // Matches the start of the number, so decimals added by the display, as in 180.0, do not
    // matter.
    EXPECT_NE(seen[0].find("=180"), std::string::npos) << seen[0];
    EXPECT_EQ(damper.bladeFlag, 1);
    EXPECT_DOUBLE_EQ(damper.bladeDiameter, 215);
    EXPECT_DOUBLE_EQ(damper.bladeThickness, 0.8);

    // The blade's three rows follow the initial value; the list and the printout show them.
    damper.name = "D2";
    dampers().add(damper.clone());
    // A list on its own, without page or sheet; refill() reads the table into it and has to come
    // before printout().
    DamperListView list(host, LayoutRule::constructWithRect(IntRect(10, 210, 400, 400)), 303, dampers());
    list.refill();
    const std::vector<PrintedTableRecord> printed = list.printout(false);
    ASSERT_EQ(printed.size(), 2u);
    const auto& blade = printed[1].block.rows;
    // Row 0 is the heading, so the blade's flag, diameter and thickness stand in rows 8, 9 and 10
    // and the empty row is 11.
    ASSERT_EQ(blade.size(), 12u) << "heading row, ten pairs, an empty row";
    EXPECT_STREQ(blade[8][0].c_str(), TheDictionary().text(11751));
    EXPECT_STREQ(blade[8][1].c_str(), TheDictionary().text(66));
    EXPECT_STREQ(blade[9][1].c_str(), "215.0");
    EXPECT_STREQ(blade[1][1].c_str(), printed[0].block.rows[1][1].c_str());
}

TEST_F(FurtherPagesOnScreen, StiffenerHoleSize)
{
    Stiffener stiffener("Bars");
    stiffener.barAllowance = 40;
    stiffener.barHoleDiameter = 12;
    StiffenerEditDialog dialog(host, stiffener, StiffenerModeRules);
    // The first row is typed with the value it already has, the second goes from 12 to 14: typing
    // an equal text must keep the 40.
    const std::vector<TypedRow> rows = {{9, 3686, "40", "40"}, {10, 11750, "12", "14"}};
    const std::vector<std::string> seen = RunTypingRows(dialog, rows, "stiffener-hole-row");
    ASSERT_EQ(seen.size(), rows.size());
    EXPECT_EQ(seen[1].substr(0, seen[1].find('=')), TheDictionary().text(11750));
    EXPECT_NE(seen[1].find("=12"), std::string::npos) << seen[1];
    EXPECT_DOUBLE_EQ(stiffener.barHoleDiameter, 14);
    EXPECT_DOUBLE_EQ(stiffener.barAllowance, 40);
}

// The cells name a record, "not given" or none; the lists name every record after the none entry.
TEST_F(FurtherPagesOnScreen, CellsAndPickersNameTheRecords)
{
    Multibox grid(host, LayoutRule::constructWithRect(IntRect(10, 10, 400, 200)), WS_VISIBLE, nullptr, 300);
    grid.columns.insertAt(new MultiboxColumn(100, -1, "Record"), -1);
    grid.insertRows(0, 4);
    // The cells get the addresses of these variables, so the variables have to stay alive while
    // the grid is read. Records count from 1: 1 is the one support, and 7 is past the end.
    int support = 1, missing = 7, notGiven = RecordIndexNotGiven;
    double damper = 1;
    grid.setCell(0, 0, new SupportCell(&grid, &support, nullptr, 0));
    grid.setCell(0, 1, new DamperCell(&grid, &damper, nullptr, 1));
    grid.setCell(0, 2, new AirturnCell(&grid, &missing, nullptr, 2));
    grid.setCell(0, 3, new SupportCell(&grid, &notGiven, nullptr, 3));
    grid.load();
    // Rows 2 and 3 are null because their texts come from the dictionary; the choice below must
    // pick those first, as a string cannot be made from null.
    const char* expected[] = {"S1 {J12}", "D1", nullptr, nullptr};
    // A number that names no record shows as none with a star behind it.
    std::string none = std::string(TheDictionary().text(38)) + "*";
    for (int row = 0; row < 4; ++row) {
        String text;
        grid.cell(0, row)->text(text);
        const std::string wanted = row == 2 ? none : row == 3 ? TheDictionary().text(2463) : expected[row];
        EXPECT_EQ(std::string(text.c_str()), wanted) << row;
    }

    int picked = 1;
    SupportComboBox box(host, LayoutRule::constructWithRect(IntRect(10, 220, 200, 400)),
                        WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 301, &picked);
    // The none entry is 0 and S1 is 1, so the picked record number is also the position in the
    // list.
    EXPECT_EQ(box.count(), 2);
    EXPECT_EQ(int(SendMessageA(box.handle(), CB_GETCURSEL, 0, 0)), 1);
}

// A support's printout: the heading, then the two sides under their headings, each ending with an empty
// row; a hole size of none prints as message 38.
TEST_F(FurtherPagesOnScreen, PrintoutsListTheRecords)
{
    SupportListView supportList(host, LayoutRule::constructWithRect(IntRect(10, 10, 400, 200)), 302, supports(), 0);
    supportList.refill();
    const std::vector<PrintedTableRecord> printed = supportList.printout(false);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_NE(std::string(printed[0].heading.c_str()).find("\"S1\""), std::string::npos);
    ASSERT_EQ(printed[0].block.rows.size(), 10u) << "heading row, eight pairs on the right, an empty row";
    // Row 2 is the second pair under the heading row: the first ancillary, resolved from its
    // number to its name.
    EXPECT_STREQ(printed[0].block.rows[2][1].c_str(), "Rod");

    DamperListView damperList(host, LayoutRule::constructWithRect(IntRect(10, 210, 400, 400)), 303, dampers());
    damperList.refill();
    EXPECT_STREQ(damperList.printout(false)[0].block.rows[3][1].c_str(), TheDictionary().text(38));
    EXPECT_EQ(damperList.itemCount(), 1);
    // The checks sit in the hook, which gets the finished printout; one record gives one grid
    // piece. The hook is global, so it is cleared after printing.
    TheTablePrintHooks().show = [](Window*, const TablePrintout& printout) {
        EXPECT_EQ(std::count_if(printout.pieces.begin(), printout.pieces.end(),
                                [](const TablePrintPiece& p) { return p.kind == TablePrintPiece::Grid; }), 1);
        EXPECT_STREQ(printout.title.c_str(), TheDictionary().text(3488));
        return true;
    };
    damperList.print(false);
    TheTablePrintHooks().show = nullptr;
}

}  // namespace

// Each page names its category tabs by what they hold, and a record opened from a tab is titled with the
// same word: a user looks for a setting under the tab that names it.
TEST_F(FurtherPagesOnScreen, CategoryTabsAndRecordTitlesNameWhatTheyHold)
{
    struct Case {
        std::function<RecordTablePage*(PropertySheet&)> make;
        std::vector<std::string> tabs;
        std::string lastTabTitle;   // the record dialog opened on the last tab
    };
    const Case cases[] = {
        {[](PropertySheet& s) { return new SupportTablePage(&s); }, {"Values", "Costs"}, "(Costs)"},
        {[](PropertySheet& s) { return new DamperTablePage(&s); }, {"Values"}, "(Values)"},
        {[](PropertySheet& s) { return new AirturnTablePage(&s); }, {"Values", "Costs", "Drawing"}, ""},
    };
    for (const Case& c : cases) {
        PropertySheet sheet(host, "Tables", PSH_NOAPPLYNOW, false);
        RecordTablePage* page = c.make(sheet);
        sheet.addPage(page);
        std::vector<std::string> tabs;
        std::string title;
        ModalScript script;
        script.then([&] { return page->handle() && page->list() && page->list()->handle(); })
            .then([&] {
                HWND tabWindow = GetDlgItem(page->handle(), RecordTablePage::TabsId);
                const int count = int(SendMessageA(tabWindow, TCM_GETITEMCOUNT, 0, 0));
                for (int i = 0; i < count; ++i) {
                    char text[64] = {};
                    TCITEMA tab{};
                    tab.mask = TCIF_TEXT;
                    tab.pszText = text;
                    // The buffer is of char, so its size in bytes is also the number of characters
                    // it has room for, the ending zero included.
                    tab.cchTextMax = sizeof text;
                    SendMessageA(tabWindow, TCM_GETITEMA, WPARAM(i), LPARAM(&tab));
                    tabs.push_back(text);
                }
                // Without a title to check, the record dialog is not opened, and the later steps
                // pass straight through to closing the sheet.
                if (c.lastTabTitle.empty())
                    return true;
                SendMessageA(tabWindow, TCM_SETCURSEL, WPARAM(count - 1), 0);
                // TCM_SETCURSEL changes the tab without a notification, so TCN_SELCHANGE is built
                // and sent by hand. `changed` may live on the stack because SendMessageA returns
                // after the page has handled it.
                NMHDR changed{tabWindow, UINT_PTR(RecordTablePage::TabsId), UINT(TCN_SELCHANGE)};
                SendMessageA(page->handle(), WM_NOTIFY, WPARAM(RecordTablePage::TabsId), LPARAM(&changed));
                // The record is chosen after the tab change, and the edit command is posted
                // because the dialog it opens is modal.
                page->list()->selectOnly(0, false);
                PostMessageA(page->list()->handle(), WM_COMMAND, MAKEWPARAM(CmdRecordEdit, 0), 0);
                return true;
            })
            .then([&] { return c.lastTabTitle.empty() || RecordDialog(sheet) != nullptr; })
            .then([&] {
                if (c.lastTabTitle.empty())
                    return true;
                HWND dialog = RecordDialog(sheet);
                char shown[256] = {};
                GetWindowTextA(dialog, shown, sizeof shown);
                title = shown;
                SaveScreenshot(("category-tabs-" + c.tabs.back()).c_str());
                ClickItem(dialog, IDCANCEL);
                return true;
            })
            .then([&] { return c.lastTabTitle.empty() || RecordDialog(sheet) == nullptr; })
            .then([&] {
                if (!sheet.hasEnded())
                    sheet.pressButton(PSBTN_CANCEL);
                return true;
            });
        script.start();
        sheet.run(1);
        EXPECT_TRUE(script.finished());
        EXPECT_EQ(tabs, c.tabs);
        if (!c.lastTabTitle.empty()) {
            // Searched for inside the title, brackets included, because the category is one part
            // of it.
            EXPECT_NE(title.find(c.lastTabTitle), std::string::npos) << title;
        }
    }
}
