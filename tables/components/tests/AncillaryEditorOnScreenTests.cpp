// The ancillary editor and the ancillary cell on the test display: a supplier-priced record gets a name
// typed with keys and a supplier item chosen in its price cell, and OK stores them; a record cell of one
// kind shows a record of another kind as missing and picks a record of its own kind.

#include "AncillaryEditingKit.h"
#include "controls/tests/ControlHost.h"
#include "framework/tests/ModalScript.h"

#include "controls/Multibox.h"
#include "database/RecordTable.h"
#include "framework/LayoutRule.h"
#include "tables/components/AncillaryEditing.h"
#include "tables/components/AncillaryEditor.h"
#include "tables/components/AncillaryTable.h"
#include "tables/materials/SupplierTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives the ancillary editor and a single record cell through real windows. SetUp builds a host
// window and a supplier with two items; the helpers find the open dialog, type into an edit and
// choose from a cell's list. For the modal editor the steps are queued in a ModalScript before
// run() blocks, they gather values while the dialog is up, and the checks follow once it has
// closed. The cell test needs no script, because its grid sits directly in the host and messages
// are pumped by hand.
struct AncillaryEditorOnScreenTest : ancillarytest::AncillaryFolderTest {
    ControlHost* host = nullptr;

    void SetUp() override
    {
        AncillaryFolderTest::SetUp();
        ControlHostApp();
        OpenTestDictionary();
        host = new ControlHost(IntRect(40, 40, 500, 400));
        auto* supplier = new Supplier("Ductparts");
        // Added out of alphabetical order on purpose: "FL-20" is item 2 but comes first in a
        // sorted list, so a mix-up of list position and item number shows.
        for (const char* code : {"FL-30", "FL-20"}) {
            auto* item = new SupplierItem;
            item->code = code;
            supplier->addItem(item);
        }
        suppliers().add(supplier);
    }
    void TearDown() override
    {
        // The window goes first and its remaining messages are pumped before the base class takes
        // down the database.
        delete host;
        PumpMessages(5);
        AncillaryFolderTest::TearDown();
    }
    static HWND shownDialog()
    {
        // "#32770" is the window class Windows gives its standard dialogs. A dialog that exists
        // but is still hidden counts as not shown.
        HWND dialog = FindThreadWindow("#32770");
        return dialog && IsWindowVisible(dialog) ? dialog : nullptr;
    }
    // Characters as the keyboard's translation hands them to the edit.
    static void type(HWND target, const char* text)
    {
        // The cast to unsigned char keeps characters above 127 from being sign-extended into a
        // wrong WPARAM. The characters are posted, so they reach the edit only when the message
        // loop runs again.
        for (const char* c = text; *c; ++c)
            PostMessageA(target, WM_CHAR, WPARAM(static_cast<unsigned char>(*c)), 1);
    }
    // The open editor's list: its entry chosen as the user does, and the grid told.
    static void chooseInEditor(Multibox* grid, int index)
    {
        MultiboxCell* cell = grid->cell(grid->currentCell().column, grid->currentCell().row);
        HWND combo = cell && cell->editorWindow() ? cell->editorWindow()->handle() : nullptr;
        // A failed ASSERT leaves only this helper; the calling step carries on.
        ASSERT_NE(combo, nullptr);
        // CB_SETCURSEL does not raise CBN_SELCHANGE, so the notification is sent to the combo's
        // parent by hand.
        SendMessageA(combo, CB_SETCURSEL, WPARAM(index), 0);
        SendMessageA(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo));
    }
};

TEST_F(AncillaryEditorOnScreenTest, AnAncillaryIsEditedThroughItsCells)
{
    Ancillary record(AncillaryKindSupplierPriced, "Bolt");
    // A price other than 0, so that the check for 0 at the end proves the link cleared it.
    record.values[RatePiecePrice] = 3.5;
    AncillaryEditor editor(host, record, false);
    int priceRow = -1;
    std::string priceText;
    ModalScript script;
    script.then([&] { return shownDialog() && editor.grid(); })
        .then([&] {
            Multibox* grid = editor.grid();
            MultiboxCell* name = grid->cell(1, 0);
            if (!name || !name->editorWindow())
                return false;
            // Selects the whole old name, so the typed characters replace "Bolt" and are not added
            // to it.
            SendMessageA(name->editorWindow()->handle(), EM_SETSEL, 0, -1);
            type(name->editorWindow()->handle(), "Bolt M8");
            return true;
        })
        .then([&] {
            Multibox* grid = editor.grid();
            priceRow = editor.priceRow();
            // Making the price cell current opens its list, which chooseInEditor needs. This is a
            // step of its own so that the posted characters are handled before the name cell is
            // left.
            grid->setCurrentCell(CellPosition(1, priceRow), true);
            // FL-20 sorts before FL-30: the supplier's second item.
            chooseInEditor(grid, 0);
            SaveScreenshot("ancillary-editor");
            return true;
        })
        .then([&] {
            // Moves off the price cell before its text is read and OK is pressed.
            editor.grid()->setCurrentCell(CellPosition(1, 0), true);
            String text;
            editor.grid()->cell(1, priceRow)->text(text);
            priceText = text.c_str();
            ClickItem(shownDialog(), IDOK);
            return true;
        });
    script.start();
    // Returns only when the dialog closes, so the script has to be started before it.
    editor.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(editor.accepted);
    // Row 0 is the name, and -1 would mean the step never ran.
    EXPECT_GE(priceRow, 1);
    EXPECT_EQ(priceText, "Ductparts: FL-20");
    EXPECT_STREQ(record.name.c_str(), "Bolt M8");
    EXPECT_EQ(record.supplierIndex, 1);
    EXPECT_EQ(record.supplierItemIndex, 2);
    EXPECT_EQ(record.values[RatePiecePrice], 0) << "a linked price keeps no price of its own";
}

TEST_F(AncillaryEditorOnScreenTest, ARecordCellShowsAnotherKindAsMissingAndPicksItsOwnKind)
{
    const int gasket = ancillaries().add(new Ancillary(2, "Gasket"));
    const int clip = ancillaries().add(new Ancillary(1, "Clip"));
    ancillaries().add(new Ancillary(1, "Bracket"));
    // The cell is given the address of this number and writes the choice back through it. It
    // starts on a kind-2 record, which a kind-1 cell must show as missing.
    int chosen = gasket;
    auto* grid = new Multibox(host, LayoutRule::constructWithRect(IntRect(10, 10, 400, 200)), WS_VISIBLE, nullptr, 1);
    grid->columns.insertAt(new MultiboxColumn(100, -1, "Ancillary"), -1);
    grid->insertRows(0, 1);
    auto* cell = new AncillaryCell(grid, &chosen, 1, &ancillaries(), true, 0);
    grid->setCell(0, 0, cell);
    grid->load();
    PumpMessages(20);
    String text;
    cell->text(text);
    EXPECT_EQ(std::string(text.c_str()), std::string(NoneRecordName(true).c_str()));

    grid->setCurrentCell(CellPosition(0, 0), false);
    PumpMessages(20);
    ASSERT_NE(cell->editorWindow(), nullptr);
    auto* combo = static_cast<ComboBox*>(cell->editorWindow());
    // The gasket is left out for its kind, and the others are sorted by name: "Clip" was added
    // before "Bracket" but is entry 2.
    ASSERT_EQ(combo->count(), 3) << "none, Bracket, Clip";
    EXPECT_STREQ(combo->itemText(1).c_str(), "Bracket");
    chooseInEditor(grid, 2);
    // The choice is checked in the variable after the grid has saved its cells.
    grid->save();
    EXPECT_EQ(chosen, clip);
}

}  // namespace
