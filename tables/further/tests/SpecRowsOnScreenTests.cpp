// The specification row list and its row editor on the test display: a new row typed in the editor lands
// at its place by size, Cancel adds nothing, two rows edited together show their differing connector as
// such and keep it, and without the right to change tables the grid only shows.

#include "FurtherPageOnScreenKit.h"

#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "foundation/Dictionary.h"
#include "framework/LayoutRule.h"
#include "tables/components/Connector.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/SeamTable.h"
#include "tables/components/SplitterTable.h"
#include "tables/components/StiffenerTable.h"
#include "tables/further/FurtherEditors.h"
#include "tables/further/SpecRowEditors.h"
#include "tables/further/SpecTable.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/tests/MaterialTestKit.h"

#include <commctrl.h>

#include <string>
#include <vector>

using namespace furthertest;

namespace {

// Each test starts from a "Shop" specification with rows of 300, 600 and 1000, shown in a live
// list. The tests post commands to that list, and a ModalScript then drives the dialog that opens,
// one step at a time.
struct SpecRowsOnScreen : FurtherPageOnScreen {
    void SetUp() override
    {
        FurtherPageOnScreen::SetUp();
        // SetUp runs for every test, but a static initialiser runs once in the process, so the
        // tables are registered a single time however many tests follow.
        static bool registered = [] {
            RegisterMaterialTable();
            RegisterSeamTable();
            RegisterConnectorTable();
            RegisterStiffenerTable();
            RegisterSplitterTable();
            RegisterSpecTable();
            return true;
        }();
        (void)registered;
        materialtest::Fill(*MaterialsOf(*db), {materialtest::MakeMaterial("Galvanised", {{0.8}, {1.0}, {1.5}})});
        ConnectorsOf(*db)->add(new RectangularConnector("Flange"));
        ConnectorsOf(*db)->add(new RectangularConnector("Slip"));
        spec = new ParameterSet(0, "Shop");
        spec->mode = 1;
        SpecificationsOf(*db)->add(spec);
        for (double size : {300.0, 600.0, 1000.0}) {
            ParameterList* r = spec->insertList(-1);
            r->value(1000) = 2;
            r->value(1001) = size;
            // The 300 row gets connector 1, the 600 and 1000 rows connector 2, so that list rows 0
            // and 1 differ in this value.
            r->value(2000) = size < 500 ? 1 : 2;
        }
        list = new SpecRowListView(host, LayoutRule::constructWithRect(IntRect(0, 0, 600, 400)),
                                   WS_CHILD | WS_VISIBLE | WS_BORDER, 2854);
        // The specification is filled before the view is set. The view asks for shape 2, material
        // 0, measure 0 and class 255, which the three rows match.
        list->setView(spec, 2, 0, 0, 255);
    }
    // The visible dialog of this thread that holds the row grid (other dialogs may linger hidden).
    static HWND RowDialog()
    {
        HWND found = nullptr;
        // The callback must convert to a plain function pointer, so it captures nothing and hands
        // its find back through the LPARAM. Returning FALSE stops the enumeration at the first
        // match; with no match the result stays null, which the scripts read as "no dialog open".
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND h, LPARAM out) {
                if (IsWindowVisible(h) && GetDlgItem(h, SpecRowDialog::GridId)) {
                    *reinterpret_cast<HWND*>(out) = h;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }
    static Multibox* GridOf(HWND dialog)
    {
        // The cast gives null when the control is no Multibox, so the waiting steps test this
        // result as well as the dialog.
        return dynamic_cast<Multibox*>(WindowFromHandle(GetDlgItem(dialog, SpecRowDialog::GridId)));
    }
    // Column 1 holds the values. A null grid or a missing cell gives an empty string, so a failure
    // shows up in the comparison and not as a crash.
    static std::string CellText(Multibox* grid, int row)
    {
        String text;
        if (MultiboxCell* cell = grid ? grid->cell(1, row) : nullptr)
            cell->text(text);
        return text.c_str();
    }
    std::vector<std::string> firstColumn()
    {
        std::vector<std::string> out;
        for (int r = 0; r < list->itemCount(); ++r)
            out.push_back(list->cellText(r, 0).c_str());
        return out;
    }

    ParameterSet* spec = nullptr;       // owned by the table
    SpecRowListView* list = nullptr;    // child of the host
};

TEST_F(SpecRowsOnScreen, ANewRowTypedInTheEditorLandsByItsSize)
{
    int gridRows = -1;
    std::string caption, connectorText;
    bool cancelled = false;
    ModalScript script;
    script.then([&] {
              // The command is posted, not sent: a send would return only after the modal dialog
              // had closed, and the step that must close it could never run.
              PostMessageA(list->handle(), WM_COMMAND, MAKEWPARAM(CmdRecordNew, 0), 0);
              return true;
          })
        .then([&] { return RowDialog() != nullptr; })
        .then([&] {
            ClickItem(RowDialog(), IDCANCEL);
            cancelled = true;
            return true;
        })
        .then([&] { return RowDialog() == nullptr; })
        .then([&] {
            PostMessageA(list->handle(), WM_COMMAND, MAKEWPARAM(CmdRecordNew, 0), 0);
            return true;
        })
        .then([&] { return RowDialog() != nullptr && GridOf(RowDialog()); })
        .then([&] {
            Multibox* grid = GridOf(RowDialog());
            MultiboxCell* first = grid->cell(1, 0);
            // No key can be typed before the cell has its editor window, so the step reports false
            // and types nothing until then.
            if (!first || !first->editorWindow())
                return false;
            HWND edit = first->editorWindow()->handle();
            SetWindowTextA(edit, "");
            // The digits go in as WM_CHAR, the way typed keys arrive, after the old text is
            // cleared. The cast keeps a char above 127 from being sign-extended into WPARAM; the
            // last 1 is the repeat count.
            for (char c : std::string("400"))
                PostMessageA(edit, WM_CHAR, WPARAM(static_cast<unsigned char>(c)), 1);
            return true;
        })
        .then([&] {
            HWND dialog = RowDialog();
            Multibox* grid = GridOf(dialog);
            gridRows = grid->rowCount();
            caption = WindowText(dialog);
            // Two size rows come first here, so the connector, third of the values, is at row 2 +
            // 2 = 4. The grid is read before OK closes the dialog.
            connectorText = CellText(grid, 4);
            SaveScreenshot("spec-row-new");
            ClickItem(dialog, IDOK);
            return true;
        })
        .then([&] { return RowDialog() == nullptr; });
    script.start();
    // The posted messages belong to this thread, so it has to keep pumping them. The time-out ends
    // the loop when a step never succeeds, and finished() then fails the test.
    while (!script.finished() && !script.timedOut())
        PumpMessages(20);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(gridRows, 14) << "two sizes and the twelve values of a rectangular row";
    EXPECT_NE(caption.find("\"Shop\""), std::string::npos) << caption;
    EXPECT_EQ(connectorText, TheDictionary().text(38)) << "a new row names no connector";
    // Three rows plus one make 4; a row left behind by Cancel would make 5. The check is an ASSERT
    // because list(1) is read next.
    ASSERT_EQ(spec->listCount(), 4) << "Cancel added nothing, OK one row";
    EXPECT_EQ(spec->list(1)->valueOf(1001), 400) << "before the 600 row";
    EXPECT_EQ(list->itemCount(), 4);
    EXPECT_EQ(list->firstSelected(), 1) << "the new row is selected in its place";
}

TEST_F(SpecRowsOnScreen, TwoRowsEditedTogetherShowTheirDifferingConnector)
{
    // The selection is the 300 and 600 rows, whose connectors are 1 and 2.
    list->selectOnly(0, false);
    list->selectItems(1, false);
    std::string connectorText, allowanceText;
    int gridRows = -1;
    ModalScript script;
    script.then([&] {
              PostMessageA(list->handle(), WM_COMMAND, MAKEWPARAM(CmdRecordEdit, 0), 0);
              return true;
          })
        .then([&] { return RowDialog() != nullptr && GridOf(RowDialog()); })
        .then([&] {
            HWND dialog = RowDialog();
            Multibox* grid = GridOf(dialog);
            gridRows = grid->rowCount();
            // With the size rows gone the connector moves up to grid row 2, from row 4 in the
            // editor of a new row, and the allowance is at row 1.
            connectorText = CellText(grid, 2);
            allowanceText = CellText(grid, 1);
            SaveScreenshot("spec-rows-several");
            // OK and not Cancel, so the differing value goes through the write-back and must still
            // leave both rows alone.
            ClickItem(dialog, IDOK);
            return true;
        })
        .then([&] { return RowDialog() == nullptr; });
    script.start();
    while (!script.finished() && !script.timedOut())
        PumpMessages(20);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(gridRows, 12) << "no sizes when several rows are edited";
    EXPECT_EQ(connectorText, TheDictionary().text(2463));
    EXPECT_NE(allowanceText, TheDictionary().text(2463)) << "equal values show as they are";
    EXPECT_EQ(spec->list(0)->valueOf(2000), 1) << "untouched: each row keeps its own connector";
    EXPECT_EQ(spec->list(1)->valueOf(2000), 2);
}

TEST_F(SpecRowsOnScreen, WithoutTheRightToChangeTablesTheEditorOnlyShows)
{
    // The administrator right alone does not include changing tables. It is set before any
    // command, so that each one meets it.
    TheUser().rights = RightAdministrator;
    list->selectOnly(0, false);
    bool readOnly = false;
    ModalScript script;
    script.then([&] {
              // Both calls are made directly, not posted: they have to refuse at once, for a modal
              // dialog opened here would hold up the step.
              EXPECT_EQ(list->newRow(), nullptr);
              EXPECT_EQ(list->deleteSelected(true), 0);
              PostMessageA(list->handle(), WM_COMMAND, MAKEWPARAM(CmdRecordEdit, 0), 0);
              return true;
          })
        .then([&] { return RowDialog() != nullptr && GridOf(RowDialog()); })
        .then([&] {
            readOnly = GridOf(RowDialog())->isReadOnly();
            SaveScreenshot("spec-row-read-only");
            // OK is pressed on the read-only grid too: it must close the dialog, and the row count
            // stays 3.
            ClickItem(RowDialog(), IDOK);
            return true;
        })
        .then([&] { return RowDialog() == nullptr; });
    script.start();
    while (!script.finished() && !script.timedOut())
        PumpMessages(20);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(spec->listCount(), 3);
}

}  // namespace
