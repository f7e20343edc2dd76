// The stiffener page in its sheet on the test display: a new record cancelled leaves the file written
// on OK exactly as it was, the list's commands follow the selection, the tie-bar dialog edits a copy and
// without the right to change tables shows no buttons and changes nothing, a dangling number shows as
// such, and the printout carries the tie bars.

#include "FurtherPageOnScreenKit.h"

#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "controls/PropertySheet.h"
#include "database/TablePrintout.h"
#include "foundation/Dictionary.h"
#include "framework/LayoutRule.h"
#include "framework/Menu.h"
#include "tables/components/StiffenerTable.h"
#include "tables/further/StiffenerEditors.h"
#include "tables/materials/ParameterSet.h"

#include <commctrl.h>

#include <string>
#include <vector>

using namespace furthertest;
using dbtest::ReadBytes;
using dbtest::WriteBytes;

namespace {

struct StiffenerPageOnScreen : FurtherPageOnScreen {
    void SetUp() override
    {
        FurtherPageOnScreen::SetUp();
        static bool registered = [] {
            RegisterParameterSetClasses();
            RegisterStiffenerTable();
            return true;
        }();
        (void)registered;
        const struct {
            const char* name;
            const char* origin;
        } rows[] = {{"Heavy", "J7"}, {"light", ""}, {"Medium", ""}};
        for (const auto& r : rows) {
            auto* s = new Stiffener(r.name);
            s->origin = r.origin;
            // insertList(-1) appends a row and returns it, and value gives a reference to write
            // through. A record thus has one row, size 800 with one bar, which the printout test
            // finds again.
            ParameterList* bars = s->barsBySize->insertList(-1);
            bars->value(Stiffener::SizeParameter) = 800;
            bars->value(Stiffener::BarCountParameter) = 1;
            stiffeners().add(s);
        }
        ASSERT_TRUE(stiffeners().save());
    }
    StiffenerTable& stiffeners() { return *StiffenersOf(*db); }

    // Whether the list's context menu for the present selection offers the command.
    static bool Offered(StiffenerListView& list, int command)
    {
        // The list fills the menu itself, so the answer depends on its present selection; the
        // unique_ptr destroys the menu on leaving.
        std::unique_ptr<Menu> menu(Menu::constructPopup(0, &list));
        list.fillItemContextMenu(*menu);
        const UINT state = GetMenuState(menu->handle(), UINT(command), MF_BYCOMMAND);
        // GetMenuState answers -1 for a command that is not in the menu. Missing, greyed and
        // disabled alike count as not offered.
        return state != UINT(-1) && !(state & (MF_GRAYED | MF_DISABLED));
    }
};

// The bytes taken before the sheet opens are compared with those after OK, so the cancelled record
// must leave no trace such as an extra slot.
TEST_F(StiffenerPageOnScreen, ANewRecordCancelledLeavesTheFileAsItWas)
{
    const std::string before = ReadBytes(path("STIFFNER.BRX").c_str());
    PropertySheet sheet(host, "Tables", PSH_NOAPPLYNOW, false);
    auto* page = new StiffenerTablePage(&sheet);
    sheet.addPage(page);
    auto list = [&] { return static_cast<StiffenerListView*>(page->list()); };
    int editRows = -1, rowsAfterCancel = -1;
    std::string editTitle, barsButton;
    std::vector<int> columnCounts;
    ModalScript script;
    script.then([&] { return page->handle() && list() && list()->handle(); })
        .then([&] {
            // Mode 0 comes last so that the list is back in it for the picture and the new record.
            // The counts are therefore collected as mode 1 with 8 columns, mode 2 with 6 and mode
            // 0 with 11.
            for (int mode : {1, 2, 0}) {
                list()->setMode(mode);
                columnCounts.push_back(list()->columnCount());
            }
            SaveScreenshot("stiffener-page");
            // Posting lets this step return before the modal record dialog opens; the next one
            // waits for its grid to appear.
            PostMessageA(page->handle(), WM_COMMAND, MAKEWPARAM(RecordTablePage::NewId, BN_CLICKED), 0);
            return true;
        })
        .then([&] { return DialogWith(sheet, RecordGridDialog::GridId) != nullptr; })
        .then([&] {
            HWND dialog = DialogWith(sheet, RecordGridDialog::GridId);
            auto* grid = dynamic_cast<Multibox*>(WindowFromHandle(GetDlgItem(dialog, RecordGridDialog::GridId)));
            editRows = grid ? grid->rowCount() : -1;
            editTitle = WindowText(dialog);
            barsButton = WindowText(GetDlgItem(dialog, RecordGridDialog::ExtraButtonId));
            SaveScreenshot("stiffener-new-record");
            ClickItem(dialog, IDCANCEL);
            return true;
        })
        .then([&] { return DialogWith(sheet, RecordGridDialog::GridId) == nullptr; })
        .then([&] {
            // Counted after the dialog has gone and before OK, so it shows the list as the cancel
            // left it.
            rowsAfterCancel = list()->itemCount();
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(columnCounts, (std::vector<int>{8, 6, 11})) << "the columns of the three modes";
    EXPECT_EQ(editRows, 11) << "the name and the ten rule values";
    EXPECT_NE(editTitle.find(TheDictionary().text(8080)), std::string::npos) << editTitle;
    EXPECT_EQ(barsButton, std::string(TheDictionary().text(1603)) + "...");
    EXPECT_EQ(rowsAfterCancel, 3);
    EXPECT_TRUE(page->accepted());
    const std::string after = ReadBytes(path("STIFFNER.BRX").c_str());
    EXPECT_EQ(after, before) << "saved on OK, byte for byte as it was";
    // Both left for cmp (tables_further_stiffener_cmp).
    const std::string folder = BINARY_DIR "/tables/further/stiffener-cmp";
    // The call fails when the folder is already there, which does no harm, so its answer is
    // ignored. It creates the last folder of the path alone; the folders above it must exist.
    CreateDirectoryA(folder.c_str(), nullptr);
    // Reached even when the comparison above fails, because EXPECT_EQ does not end the test, so
    // both files are there to be compared.
    WriteBytes((folder + "/before.BRX").c_str(), before);
    WriteBytes((folder + "/after.BRX").c_str(), after);
}

TEST_F(StiffenerPageOnScreen, TheCommandsFollowTheSelection)
{
    StiffenerListView list(host, LayoutRule::constructWithRect(IntRect(10, 10, 600, 300)), 302, stiffeners(),
                           StiffenerModeRules);
    list.refill();
    ASSERT_EQ(list.itemCount(), 3);
    // An index of -1 selects all three rows.
    list.selectItems(-1, false);
    EXPECT_FALSE(Offered(list, CmdStiffenerBars)) << "three selected: no tie-bar dialog";
    EXPECT_TRUE(Offered(list, CmdRecordClearOrigins)) << "one of them has an origin";
    // Record 2, light, is a single record without an origin, which turns both answers round.
    list.selectOnly(list.itemIndex(list.findData(stiffeners().recordOrNull(2))), false);
    EXPECT_TRUE(Offered(list, CmdStiffenerBars));
    EXPECT_FALSE(Offered(list, CmdRecordClearOrigins)) << "no origin among the selected";

    // Sorting by name: natural order, any case.
    list.sortItems(0, false, false);
    std::vector<std::string> names;
    for (int r = 0; r < list.itemCount(); ++r)
        names.push_back(list.cellText(r, 0).c_str());
    // An ordering by character code would put Medium before light, as capitals come first.
    EXPECT_EQ(names, (std::vector<std::string>{"Heavy {J7}", "light", "Medium"}));

    // The printout: heading, values, the tie bars, a page break.
    TablePrintout out("Stiffeners");
    // The selection is still record 2, so the printout holds the four pieces of a single record.
    list.fillPrintout(out, true);
    std::vector<TablePrintPiece::Kind> kinds;
    for (const TablePrintPiece& p : out.pieces)
        kinds.push_back(p.kind);
    EXPECT_EQ(kinds, (std::vector<TablePrintPiece::Kind>{TablePrintPiece::Text, TablePrintPiece::Grid,
                                                          TablePrintPiece::Grid, TablePrintPiece::PageBreak}));
    // The EXPECT_EQ above does not stop the test, so the size is secured before the pieces are
    // indexed.
    ASSERT_GE(out.pieces.size(), 3u);
    ASSERT_EQ(out.pieces[2].grid.rows.size(), 2u);
    // Row 0 is the heading; row 1 is the size of 800 with its count of 1 in column 1.
    EXPECT_STREQ(out.pieces[2].grid.rows[1][1].c_str(), "1");

    // A dangling number shows the none text with a star.
    auto* grid = new Multibox(host, LayoutRule::constructWithRect(IntRect(10, 320, 300, 400)), WS_CHILD, nullptr, 303);
    grid->columns.insertAt(new MultiboxColumn(50, -1, ""), -1);
    // 7 has no record in a table of three, 0 means none and 3 is Medium. The cells are given the
    // address of their number, so the array has to outlive their loading.
    int numbers[] = {7, 0, 3};
    grid->insertRows(0, 3);
    std::vector<std::string> texts;
    for (int r = 0; r < 3; ++r) {
        auto* cell = new StiffenerCell(grid, &numbers[r], &stiffeners(), r);
        grid->setCell(0, r, cell);
        cell->load();
        String text;
        cell->text(text);
        texts.push_back(text.c_str());
    }
    const std::string noneText = TheDictionary().text(38);
    EXPECT_EQ(texts, (std::vector<std::string>{noneText + "*", noneText, "Medium"}));
}

// The dialog runs once with full rights and once with the administrator right alone. OK is clicked
// in both passes, so the second shows that OK itself writes nothing back without the right.
TEST_F(StiffenerPageOnScreen, TheTieBarDialogEditsACopyAndWithoutTheRightShowsOnly)
{
    for (unsigned rights : {unsigned(RightsAll), unsigned(RightAdministrator)}) {
        const bool mayChange = rights == RightsAll;
        // Set before the dialog is built, as the grid's rows and buttons depend on the right.
        TheUser().rights = rights;
        Stiffener record("Bars");
        ParameterList* row = record.barsBySize->insertList(-1);
        row->value(Stiffener::SizeParameter) = 600;
        row->value(Stiffener::BarCountParameter) = 2;
        StiffenerBarsDialog dialog(host, record);
        int rows = -1, buttons = 0;
        std::string countShown;
        double newRowHeld = 0;
        bool readOnly = false;
        ModalScript script;
        script.then([&] { return dialog.handle() && dialog.grid() && IsWindowVisible(dialog.handle()); })
            .then([&] {
                Multibox* grid = dialog.grid();
                rows = grid->rowCount();
                readOnly = grid->isReadOnly();
                String shown;
                grid->cell(2, 0)->text(shown);
                countShown = shown.c_str();
                // Buttons can stand in columns 0 and 3. With the right, the data row has both and
                // the insert-only row has one, which makes 3; a cell of another kind casts to null
                // and adds nothing.
                for (int r = 0; r < grid->rowCount(); ++r)
                    for (int c : {0, 3})
                        buttons += dynamic_cast<ButtonCell*>(grid->cell(c, r)) ? 1 : 0;
                if (mayChange) {
                    dialog.insertRow(1);   // as the last row's insert button does
                    // Read before the size is overwritten below; the new row has come in behind
                    // the existing one, at index 1.
                    newRowHeld = dialog.copy().list(1)->valueOf(Stiffener::SizeParameter);
                    // A new row's -1 would not pass OK's check: the user gives it a size and a count.
                    dialog.copy().list(1)->value(Stiffener::SizeParameter) = 900;
                    dialog.copy().list(1)->value(Stiffener::BarCountParameter) = 3;
                    // The numbers went straight into the copy, so the grid is reloaded to show
                    // them before OK.
                    dialog.grid()->load();
                }
                SaveScreenshot(mayChange ? "stiffener-tie-bars" : "stiffener-tie-bars-read-only");
                ClickItem(dialog.handle(), IDOK);
                return true;
            });
        script.start();
        dialog.run(1);
        EXPECT_TRUE(script.finished()) << rights;
        EXPECT_EQ(rows, mayChange ? 2 : 1) << "the insert-only row with the right";
        EXPECT_EQ(buttons, mayChange ? 3 : 0) << "no button cells without the right";
        EXPECT_EQ(readOnly, !mayChange);
        EXPECT_EQ(record.barsBySize->listCount(), mayChange ? 2 : 1) << "without the right nothing goes back";
        // The first row must be untouched in both passes, since the insertion went behind it.
        EXPECT_EQ(record.barsBySize->list(0)->valueOf(Stiffener::BarCountParameter), 2);
        EXPECT_EQ(countShown, "2") << "the count the row holds";
        if (mayChange) {
            EXPECT_EQ(newRowHeld, -1) << "a new row starts at -1";
            ASSERT_EQ(record.barsBySize->listCount(), 2);
            EXPECT_EQ(record.barsBySize->list(1)->valueOf(Stiffener::BarCountParameter), 3);
        }
    }
}

}  // namespace
