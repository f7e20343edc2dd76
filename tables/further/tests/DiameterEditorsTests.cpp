// The diameter editors on the test display: the segment counts dialog (a row inserted takes the default
// count, OK writes the normalised rows and saves them), the sizes page in its sheet with its printout,
// its end form pictures and its print button, and both read-only, without buttons, for a user without the
// right to change tables.

#include "FurtherPageOnScreenKit.h"

#include "controls/ImageButton.h"
#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "controls/PropertySheet.h"
#include "database/DatabaseHooks.h"
#include "database/TablePrintout.h"
#include "foundation/Dictionary.h"
#include "framework/Dispatch.h"
#include "framework/User.h"
#include "tables/further/DiameterEditors.h"
#include "tables/further/DiameterTable.h"
#include "tables/materials/ParameterSet.h"

#include <string>

using namespace furthertest;

namespace {

// One table for the three tests: segment rows up to 200 with 24 and up to 400 with 48, and one
// size row for 250. Parameter 1001 is a row's diameter, 4100 its segment count and 16384 one of
// its end sizes.
struct DiameterEditorsOnScreen : FurtherPageOnScreen {
    void SetUp() override
    {
        FurtherPageOnScreen::SetUp();
        static bool registered = [] {
            RegisterParameterSetClasses();
            RegisterDiameterTable();
            return true;
        }();
        (void)registered;
        DiameterTable& table = *DiametersOf(*db);
        // A fresh table has no row sets; normalising creates the set that insertList() below
        // needs, as sortSizeRows() does for the sizes.
        table.normaliseSegmentRows();
        for (auto [bound, count] : {std::pair{200.0, 24.0}, std::pair{400.0, 48.0}}) {
            ParameterList* row = table.segmentRows->insertList(-1);
            row->value(1001) = bound;
            row->value(4100) = count;
        }
        table.sortSizeRows();
        ParameterList* size = table.sizeRows->insertList(-1);
        size->value(1001) = 250;
        size->value(16384) = 248;
    }
};

TEST_F(DiameterEditorsOnScreen, SegmentCountsAreInsertedAndWrittenBackNormalisedOnOk)
{
    DiameterSegmentsDialog dialog(host);
    int rows = 0;
    bool defaultRow = false;
    double insertedCount = 0;
    ModalScript script;
    script.then([&] { return dialog.grid() && dialog.grid()->handle(); })
        .then([&] {
            rows = dialog.grid()->rowCount();
            // A position without a cell of its own answers with the grid's default cell, so a
            // different cell at row 2 means the insert button is there.
            defaultRow = dialog.grid()->cell(0, 2) != dialog.grid()->defaultCell();
            dialog.copy().defaultSegments = 72;
            dialog.grid()->load();
            // Goes in between the rows of 200 and 400; the bound of 300 it gets next keeps the
            // rows in order.
            dialog.insertRow(1);
            insertedCount = dialog.copy().segmentRows->list(1)->valueOf(4100);
            dialog.copy().segmentRows->list(1)->value(1001) = 300;
            dialog.grid()->load();
            SaveScreenshot("diameter-segments");
            ClickItem(dialog.handle(), IDOK);
            return true;
        });
    script.start();
    dialog.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(rows, 3) << "two rows and the default's";
    EXPECT_TRUE(defaultRow) << "the last row's insert button";
    EXPECT_EQ(insertedCount, 72) << "a new row takes the default count";
    // 250 lies above the row of 200 and within the new row of 300. Its 72 is a multiple of 24, so
    // normalising leaves it alone, and it differs from the 24 and 48 of the other rows.
    EXPECT_EQ(db->segmentsForDiameter(250), 72);
    EXPECT_TRUE(exists("Diameter.BRX"));
}

TEST_F(DiameterEditorsOnScreen, WithoutTheRightTheGridsOnlyShow)
{
    // Administrator alone, without the right to change tables; set before the dialog is built and
    // its grid filled.
    TheUser().rights = RightAdministrator;
    DiameterSegmentsDialog dialog(host);
    bool readOnly = false, noButtons = false;
    ModalScript script;
    script.then([&] { return dialog.grid() && dialog.grid()->handle(); })
        .then([&] {
            readOnly = dialog.grid()->isReadOnly();
            noButtons = dialog.grid()->cell(0, 0) == dialog.grid()->defaultCell();
            ClickItem(dialog.handle(), IDCANCEL);
            return true;
        });
    script.start();
    dialog.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(noButtons);
}

TEST_F(DiameterEditorsOnScreen, TheSizesPageEditsACopyAndPrintsItsRows)
{
    PropertySheet sheet(host, "Defaults", PSH_NOAPPLYNOW, false);
    auto* page = new DiameterSizesPage(&sheet);
    sheet.addPage(page);
    int columns = 0, pictures = 0, printImage = -1;
    PrintedTableRecord printed;
    // Static, so that the lambda below, which captures nothing, can write to it.
    static std::string printedTitle;
    TheTablePrintHooks().show = [](Window*, const TablePrintout& shown) {
        printedTitle = shown.title.c_str();
        return true;
    };
    ModalScript script;
    script.then([&] { return page->handle() && page->grid() && page->grid()->handle(); })
        .then([&] {
            columns = page->grid()->columnCount();
            for (int c = 2; c < 8; ++c)
                pictures += page->grid()->columns.at(c)->image ? 1 : 0;
            // The new row goes in front of 250 and gets 300, which leaves the copy out of order;
            // the sorted table checked at the end is the work of OK.
            page->insertRow(0);
            page->copy().sizeRows->list(0)->value(1001) = 300;
            page->grid()->load();
            // Taken from the page before OK, so it shows the edited copy with the added row, while
            // the table still has one.
            printed = page->printout();
            SaveScreenshot("diameter-sizes");
            HWND print = GetDlgItem(page->handle(), DiameterSizesPage::PrintId);
            if (auto* button = dynamic_cast<ImageButton*>(WindowFromHandle(print)))
                printImage = button->imageIndex();
            // Sent, so the print hook has run and stored the title before OK closes the sheet.
            SendMessageA(page->handle(), WM_COMMAND, MAKEWPARAM(DiameterSizesPage::PrintId, BN_CLICKED),
                         LPARAM(print));
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    // The hook is global and would otherwise stay in place for later tests.
    TheTablePrintHooks().show = nullptr;
    EXPECT_EQ(columns, 9);
    EXPECT_EQ(pictures, 6) << "the end forms' pictures head the size columns";
    EXPECT_EQ(printImage, 23) << "the print button shows the shared list's picture";
    EXPECT_EQ(printedTitle, TheDictionary().text(148));
    ASSERT_EQ(printed.block.rows.size(), 3u) << "the heading row and two size rows";
    EXPECT_EQ(printed.block.rows[0].size(), 7u);
    const DiameterTable& table = *DiametersOf(*db);
    ASSERT_EQ(table.sizeRows->listCount(), 2);
    EXPECT_EQ(table.sizeRows->list(0)->valueOf(1001), 250) << "sorted by nominal diameter";
    EXPECT_EQ(table.sizeRows->list(1)->valueOf(1001), 300);
}

}  // namespace
