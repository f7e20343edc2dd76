// The splitter page in its sheet on the test display: the list in its three modes, a new record cancelled
// (the file written again is the file that was there), the record and positions commands on the selected
// record, deleting and clearing origins, sorting by a column, and the printout with the blade positions.

#include "FurtherPageOnScreenKit.h"

#include "controls/Multibox.h"
#include "controls/PropertySheet.h"
#include "database/TablePrintout.h"
#include "foundation/Dictionary.h"
#include "framework/Dispatch.h"
#include "tables/components/Splitter.h"
#include "tables/components/SplitterPickers.h"
#include "tables/components/SplitterTable.h"
#include "tables/further/SplitterEditors.h"
#include "tables/materials/ParameterSet.h"

#include <commctrl.h>

#include <string>
#include <vector>

using namespace furthertest;
using dbtest::ReadBytes;

namespace {

struct SplitterPageOnScreen : FurtherPageOnScreen {
    void SetUp() override
    {
        FurtherPageOnScreen::SetUp();
        static bool registered = [] {
            RegisterParameterSetClasses();
            RegisterSplitterTable();
            return true;
        }();
        (void)registered;
        // The values make the orders differ: slots 1 to 3 hold b10, B9, a2; by name it is a2, B9,
        // b10; by angle B9 (30), a2 (45), b10 (60). A comparison by character code would sort the
        // names as B9, a2, b10 and so fail the name check.
        const struct {
            const char* name;
            const char* origin;
            double minAngle;
        } rows[] = {{"b10", "J4", 60}, {"B9", "", 30}, {"a2", "", 45}};
        for (const auto& r : rows) {
            auto* s = new Splitter(r.name);
            s->origin = r.origin;
            s->minAngle = r.minAngle;
            AddBladeRow(*s->positions, 500, 2, {30, 60});
            splitters().add(s);
        }
        // The file has to be on disk before a test body reads its bytes for comparison; a fatal
        // failure here keeps the body from running.
        ASSERT_TRUE(splitters().save());
    }
    SplitterTable& splitters() { return *SplittersOf(*db); }

    // The index is a record number counted from 1, not a row. The row is looked up through the
    // record's pointer held as item data, so sorting does not matter: after sorting by angle,
    // record 1 stands in the last row.
    static void selectRecord(SplitterEditListView& list, int index)
    {
        list.selectOnly(list.itemIndex(list.findData(list.table().recordOrNull(index))), false);
    }
};

TEST_F(SplitterPageOnScreen, TheListsCommandsWorkOnACopyThatOkWritesBack)
{
    const std::string before = ReadBytes(path("splitter.BRX").c_str());
    PropertySheet sheet(host, "Tables", PSH_NOAPPLYNOW, false);
    auto* page = new SplitterTablePage(&sheet);
    sheet.addPage(page);
    // Asked for anew at each use, because the page may have no list until its window has been
    // created; the first step waits for that.
    auto list = [&] { return static_cast<SplitterEditListView*>(page->list()); };
    std::vector<std::string> headings[3];
    std::vector<std::string> sortedByName, sortedByAngle;
    int editRows = -1, positionColumns = -1, rowsAfterCancel = -1;
    std::string fileAfterCancel, editTitle;
    bool positionsShown = false, clearedOne = false, deletedOne = false, positionsButtonOn = false;
    std::string positionsButton;
    ModalScript script;
    script.then([&] { return page->handle() && list() && list()->handle(); })
        .then([&] {
            HWND tabs = GetDlgItem(page->handle(), RecordTablePage::TabsId);
            for (int mode = 0; mode < 3; ++mode) {
                TabCtrl_SetCurSel(tabs, mode);
                // TabCtrl_SetCurSel does not send TCN_SELCHANGE, so the page is told by hand. The
                // structure is on the stack, which calls for SendMessage: it returns after the
                // page has handled the notification.
                NMHDR changed{tabs, UINT_PTR(RecordTablePage::TabsId), UINT(TCN_SELCHANGE)};
                SendMessageA(page->handle(), WM_NOTIFY, RecordTablePage::TabsId, LPARAM(&changed));
                for (int c = 0; c < list()->columnCount(); ++c)
                    headings[mode].push_back(list()->columnText(c).c_str());
            }
            // No notification follows this time, so the list's mode is set directly to agree with
            // the tab.
            TabCtrl_SetCurSel(tabs, 0);
            list()->setMode(SplitterListView::ModeBlade);
            list()->sortItems(0, false, false);
            sortedByName = Names(*list());
            list()->sortItems(1, false, false);
            sortedByAngle = Names(*list());
            // Posted, not sent: the command opens a modal dialog, and a send would not return
            // until that dialog had closed, leaving this step stuck while the script still has to
            // cancel it.
            PostMessageA(page->handle(), WM_COMMAND, MAKEWPARAM(RecordTablePage::NewId, BN_CLICKED), 0);
            return true;
        })
        .then([&] { return DialogWith(sheet, RecordGridDialog::GridId) != nullptr; })
        .then([&] {
            HWND dialog = DialogWith(sheet, RecordGridDialog::GridId);
            auto* grid = dynamic_cast<Multibox*>(WindowFromHandle(GetDlgItem(dialog, RecordGridDialog::GridId)));
            // A grid that is not found leaves -1, which fails the check after the run instead of
            // crashing inside the dialog's message loop.
            editRows = grid ? grid->rowCount() : -1;
            editTitle = WindowText(dialog);
            positionsButton = WindowText(GetDlgItem(dialog, 2551));
            positionsButtonOn = IsWindowEnabled(GetDlgItem(dialog, 2551)) != 0;
            SaveScreenshot("splitters-new-record");
            ClickItem(dialog, IDCANCEL);
            return true;
        })
        .then([&] { return DialogWith(sheet, RecordGridDialog::GridId) == nullptr; })
        .then([&] {
            rowsAfterCancel = list()->itemCount();
            // The positions command acts on the selected record, and the same selection later
            // serves clearOrigins.
            selectRecord(*list(), 1);
            PostMessageA(list()->handle(), WM_COMMAND, MAKEWPARAM(CmdSplitterPositions, 0), 0);
            return true;
        })
        .then([&] { return DialogWith(sheet, SplitterPositionsDialog::GridId) != nullptr; })
        .then([&] {
            HWND dialog = DialogWith(sheet, SplitterPositionsDialog::GridId);
            auto* grid =
                dynamic_cast<Multibox*>(WindowFromHandle(GetDlgItem(dialog, SplitterPositionsDialog::GridId)));
            positionsShown = true;
            positionColumns = grid ? grid->columnCount() : -1;
            SaveScreenshot("splitters-positions-from-list");
            ClickItem(dialog, IDCANCEL);
            return true;
        })
        .then([&] { return DialogWith(sheet, SplitterPositionsDialog::GridId) == nullptr; })
        .then([&] {
            // The first record (merged from J4) loses its origin; the second goes.
            clearedOne = list()->clearOrigins(true) == 1;
            // The selection moves to record 2 after record 1 has lost its origin, as both commands
            // work on what is selected and answer how many records they changed.
            selectRecord(*list(), 2);
            deletedOne = list()->deleteSelected(true) == 1;
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    // The sheet has closed by now, so despite its name the string holds the bytes written on OK,
    // after the cleared origin and the deletion.
    fileAfterCancel = ReadBytes(path("splitter.BRX").c_str());
    EXPECT_TRUE(script.finished());

    Dictionary& d = TheDictionary();
    EXPECT_EQ(headings[0].size(), 11u);
    EXPECT_EQ(headings[1].size(), 6u);
    EXPECT_EQ(headings[2].size(), 5u);
    EXPECT_EQ(headings[1][1], SplitterListView::modeColumnHeading(1, 1).c_str()) << "the time heading with its unit";
    EXPECT_EQ(headings[2][4], "\xAB" "LineType" "\xBB");
    EXPECT_EQ(sortedByName, (std::vector<std::string>{"a2", "B9", "b10 {J4}"})) << "natural order, any case";
    EXPECT_EQ(sortedByAngle, (std::vector<std::string>{"B9", "a2", "b10 {J4}"}));
    EXPECT_EQ(editRows, 11) << "the name and the ten blade values";
    EXPECT_NE(editTitle.find(d.text(1528)), std::string::npos);
    EXPECT_EQ(positionsButton, std::string(d.text(1596)) + "...");
    EXPECT_TRUE(positionsButtonOn) << "the record dialog opens the positions from its button";
    EXPECT_EQ(rowsAfterCancel, 3) << "the cancelled record is not listed";
    EXPECT_TRUE(positionsShown);
    EXPECT_EQ(positionColumns, 6) << "insert, size, count, two positions, delete";
    EXPECT_TRUE(clearedOne);
    EXPECT_TRUE(deletedOne);
    EXPECT_TRUE(page->accepted());

    // OK wrote the copy back: record 1 without its origin, record 2's slot empty, record 3 kept in place.
    ASSERT_NE(fileAfterCancel, before);
    // A fresh table is loaded from the disk, so the checks see the file and not records still held
    // in memory.
    SplitterTable reread;
    ASSERT_TRUE(reread.load(1));
    // The empty slot 2 is counted because record 3 lies behind it.
    EXPECT_EQ(reread.count(true), 3);
    ASSERT_NE(reread.recordOrNull(1), nullptr);
    EXPECT_TRUE(reread.record(1).origin.isEmpty());
    EXPECT_EQ(reread.recordOrNull(2), nullptr);
    EXPECT_STREQ(reread.record(3).name.c_str(), "a2");
}

// Two passes over the same file. With full rights New opens its dialog, which is cancelled; with
// the administrator right alone New is disabled and the commands have to answer 0. Both passes
// close with OK and must leave the same bytes.
TEST_F(SplitterPageOnScreen, ANewRecordCancelledLeavesTheFileAsItWasAndReadOnlyOnlyShows)
{
    const std::string before = ReadBytes(path("splitter.BRX").c_str());
    for (unsigned rights : {unsigned(RightsAll), unsigned(RightAdministrator)}) {
        const bool mayChange = rights == RightsAll;
        TheUser().rights = rights;
        PropertySheet sheet(host, "Tables", PSH_NOAPPLYNOW, false);
        auto* page = new SplitterTablePage(&sheet);
        sheet.addPage(page);
        // newEnabled and changed start with the value that fails, so a script that stops early
        // cannot pass for a good run.
        bool newEnabled = !mayChange, changed = true, dialogShown = false;
        auto list = [&] { return static_cast<SplitterEditListView*>(page->list()); };
        ModalScript script;
        script.then([&] { return page->handle() && list() && list()->handle(); })
            .then([&] {
                newEnabled = IsWindowEnabled(GetDlgItem(page->handle(), RecordTablePage::NewId)) != 0;
                // A row is selected so that an answer of 0 comes from the missing right and not
                // from an empty selection.
                list()->selectOnly(0, false);
                if (mayChange) {
                    changed = false;
                    PostMessageA(page->handle(), WM_COMMAND, MAKEWPARAM(RecordTablePage::NewId, BN_CLICKED), 0);
                } else {
                    // These calls go round the disabled button, so the list itself has to refuse.
                    changed = list()->deleteSelected(true) != 0 || list()->newRecord() != 0 ||
                              list()->clearOrigins(true) != 0;
                    SaveScreenshot("splitters-read-only");
                }
                return true;
            })
            .then([&] { return !mayChange || DialogWith(sheet, RecordGridDialog::GridId) != nullptr; })
            .then([&] {
                // Without the right no dialog has opened, and this step passes straight through.
                if (HWND dialog = DialogWith(sheet, RecordGridDialog::GridId)) {
                    dialogShown = true;
                    ClickItem(dialog, IDCANCEL);
                }
                return true;
            })
            .then([&] { return DialogWith(sheet, RecordGridDialog::GridId) == nullptr; })
            .then([&] {
                changed = changed || list()->itemCount() != 3;
                sheet.pressButton(PSBTN_OK);
                return true;
            });
        script.start();
        sheet.run(1);
        EXPECT_TRUE(script.finished()) << rights;
        EXPECT_EQ(newEnabled, mayChange) << rights;
        EXPECT_EQ(dialogShown, mayChange) << rights;
        EXPECT_FALSE(changed) << "a cancelled record is not listed; nothing changes without the right";
        EXPECT_EQ(ReadBytes(path("splitter.BRX").c_str()), before) << rights;
    }
}

// A record prints its heading, its values and its blade positions, then a page break; the delete question
// counts in the table's word.
TEST_F(SplitterPageOnScreen, ThePrintoutCarriesTheBladePositions)
{
    SplitterEditListView list(host, LayoutRule::constructWithRect(IntRect(10, 10, 600, 300)), 302, splitters(),
                              SplitterListView::ModeBlade);
    list.refill();
    ASSERT_EQ(list.itemCount(), 3);
    list.selectOnly(0, false);
    TablePrintout out("Splitters");
    // With true the printout takes the selected record: one record, four pieces. print(false)
    // below gives twelve pieces with the same row still selected, so false means the whole list.
    list.fillPrintout(out, true);
    ASSERT_EQ(out.pieces.size(), 4u);
    EXPECT_EQ(out.pieces[0].kind, TablePrintPiece::Text);
    EXPECT_NE(std::string(out.pieces[0].text.c_str()).find("\"b10\""), std::string::npos);
    EXPECT_EQ(out.pieces[1].kind, TablePrintPiece::Grid);
    ASSERT_EQ(out.pieces[2].kind, TablePrintPiece::Grid);
    // Fatal, because the next check indexes into these rows.
    ASSERT_EQ(out.pieces[2].grid.rows.size(), 2u) << "the heading row and the one size row";
    EXPECT_EQ(out.pieces[2].grid.rows[0].size(), 3u) << "the size and two blades";
    EXPECT_EQ(out.pieces[3].kind, TablePrintPiece::PageBreak);
    EXPECT_EQ(out.pieces[3].value, 1);

    // print hands its finished printout to this hook, so the checks run inside that call. The hook
    // is global, hence the reset afterwards; otherwise later tests could run into these
    // expectations.
    TheTablePrintHooks().show = [](Window*, const TablePrintout& shown) {
        EXPECT_STREQ(shown.title.c_str(), TheDictionary().text(68));
        EXPECT_EQ(shown.pieces.size(), 12u) << "three records of four pieces";
        return true;
    };
    list.print(false);
    TheTablePrintHooks().show = nullptr;
}

}  // namespace
