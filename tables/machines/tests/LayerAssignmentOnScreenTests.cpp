// The DXF layer assignment page in a system property sheet on the test display: the import list's rows for
// a small layer list, the export list chosen by its radio button with the tool stems of the machines, a
// colour picked through the colour cell's chooser with real clicks and stored as its nearest index, a row
// added and one deleted, SETUP.BRX after OK; the export sheet's single page; nothing written without the
// right to change the tables. With SCREENSHOT_DIR set the pages are photographed.

#include "MachineScreenKit.h"
#include "MachineTestKit.h"

#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "database/Setup.h"
#include "tables/machines/DxfIndexColourCell.h"
#include "tables/machines/LayerAssignmentPage.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolTable.h"

#include <string>
#include <vector>

using namespace machinetest;

namespace {

// Drives the layer assignment page inside a real property sheet and checks what the user would see
// and what OK stores. The fixture fills the database with one machine and three stored records,
// run shows the sheet and plays a list of steps, and the helpers read or press grid cells. Steps
// gather values into locals, and the expectations follow once the sheet has closed. A step that
// returns false is tried again until what it waits for is there. CellText gives an empty string
// for a missing cell.
std::string CellText(Multibox& grid, int column, int row)
{
    MultiboxCell* cell = grid.cell(column, row);
    String text;
    if (cell)
        cell->text(text);
    return text.c_str();
}

// Returns the texts a cell offers for choosing, with an empty string in place of a null entry and
// an empty list when there is no cell, so that positions still match the cell's own.
std::vector<std::string> CellChoices(Multibox& grid, int column, int row)
{
    std::vector<std::string> texts;
    if (MultiboxCell* cell = grid.cell(column, row))
        for (const String* text : cell->choices())
            texts.push_back(text ? text->c_str() : "");
    return texts;
}

// A real press in the middle of a cell through the input queue, released at once or, for a cell that
// opens a dialog on the press, left to the step that finds the dialog.
IntPoint PressCell(Multibox& grid, int column, int row, bool release = true)
{
    // The cell rectangle is in the coordinates of the column's pane, so it is the pane, not the
    // grid, that converts it to the screen.
    MultiboxColumnPane* pane = grid.paneAt(column);
    const IntPoint at = pane->clientToScreen(grid.cellRect(column, row).centre());
    // Input from the queue goes to whatever window lies under the pointer, so the sheet is put in
    // front of all others first.
    SetWindowPos(GetAncestor(grid.handle(), GA_ROOT), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // The pointer moves before the button goes down, so that the press lands on the cell.
    SendMouse(0, at);
    SendMouse(MOUSEEVENTF_LEFTDOWN, at);
    if (release)
        SendMouse(MOUSEEVENTF_LEFTUP, at);
    // Handed back so that a caller who held back the release can make it at the same place later.
    return at;
}

class LayerPageOnScreen : public MachinePageTest {
protected:
    void SetUp() override
    {
        MachinePageTest::SetUp();

        auto* machine = new Machine;
        for (auto [name, stem] : {std::pair{"Plasma", "CT1"}, {"Scribe", "MT1"}}) {
            auto* table = new ToolTable(name);
            table->stem = stem;
            machine->toolTables.insertAt(table);
        }
        // Whatever machines the base set-up left are dropped, so the tool choices come from this
        // machine alone.
        MachinesOf(*db).machines.deleteAllObjects();
        MachinesOf(*db).machines.insertAt(machine);
        db->setup().defaultLayer = "CT1";

        // Scrap has the uncut kind, yet the test below expects it among the layers on offer like
        // the other two.
        const std::pair<const char*, int32_t> layers[] = {
            {"Outline", LayerKindCut}, {"Holes", LayerKindCut}, {"Scrap", LayerKindUncut}};
        for (auto [name, kind] : layers) {
            auto* record = new LayerToolAssignment(name, "", name, 7);
            record->recordKind = kind;
            layerRecords.insertAt(record);
        }
        // Two import records and one export record share this list; the page has to split them by
        // recordKind and put them together again on OK.
        DynPtrArray<Persistent>& stored = LayerAssignmentsOf(db->setup());
        auto* cuts = new LayerToolAssignment("CUTS", "CT1", "Outline", 1);
        cuts->recordKind = LayerKindImport;
        auto* text = new LayerToolAssignment("TEXT", "MT1", "Holes", 2);
        text->recordKind = LayerKindImport;
        text->option2 = 2;
        auto* cut = new LayerToolAssignment("CUT", "CT1", "Outline", 5);
        cut->recordKind = LayerKindExport;
        for (LayerToolAssignment* record : {cuts, text, cut})
            stored.insertAt(record);
        // 1 stands for the export list by layer record, which has no colour column. Clicking
        // ItemByTool changes the choice, and OK then stores 0.
        LayerExportChoiceOf(db->setup()) = 1;
    }
    // Shows one sheet with one page, plays the steps and closes it with the given button. The
    // export sheet gets no layer records.
    void run(bool exportSheet, const std::vector<std::function<bool()>>& steps, int button)
    {
        PropertySheet sheet(&host, exportSheet ? "Export" : "Set-up options", PSH_NOAPPLYNOW, false);
        sheet.addPage(new LayerAssignmentPage(&sheet, exportSheet, exportSheet ? nullptr : &layerRecords));
        // Set just while the sheet lives, because page and grid follow this pointer. The sheet is
        // local to run, so they may be called from the steps but not afterwards.
        shown = &sheet;
        RunSheet(sheet, steps, button);
        shown = nullptr;
    }
    // The cast holds because run adds this one page and no other type.
    LayerAssignmentPage& page() const { return *static_cast<LayerAssignmentPage*>(shown->page(0)); }
    Multibox& grid() const { return *page().grid(); }
    std::vector<std::string> storedNames()
    {
        std::vector<std::string> names;
        for (Persistent* entry : LayerAssignmentsOf(db->setup()))
            names.push_back(static_cast<LayerToolAssignment*>(entry)->name.c_str());
        return names;
    }

    // The page receives the address of this list, so it is a member that outlives every sheet
    // shown by run.
    DynPtrArray<LayerToolAssignment> layerRecords{true, 8};
    PropertySheet* shown = nullptr;
};

TEST_F(LayerPageOnScreen, RowsChoicesAPickedColourAndOkIntoTheSetUp)
{
    int importRows = 0, exportRows = 0, rowsAfterAdd = 0;
    std::string name0, layer1, elements1, texts1;
    std::vector<std::string> layerChoices, toolChoices;
    std::vector<int> enabledWhenOff;
    bool colourColumnByLayer = true;
    HWND chooser = nullptr;
    IntPoint pressed;
    // Stays -1 if the last step is not reached and becomes -2 if the cell is not a colour cell, so
    // the two failures can be told apart.
    int picked = -1;
    run(false,
        {Once([&] {
             LayerAssignmentPage& p = page();
             importRows = grid().rowCount();
             name0 = CellText(grid(), p.columnOf(LayerAssignmentPage::ColumnName), 0);
             layer1 = CellText(grid(), p.columnOf(LayerAssignmentPage::ColumnLayer), 1);
             layerChoices = CellChoices(grid(), p.columnOf(LayerAssignmentPage::ColumnLayer), 0);
             elements1 = CellText(grid(), 4, 1);
             texts1 = CellText(grid(), 5, 1);
             // Switching a layer off leaves its check and delete cells enabled, nothing else.
             PressCell(grid(), p.columnOf(LayerAssignmentPage::ColumnEnabled), 1);
             // The press is still waiting in the input queue; pumping messages lets the grid
             // handle it before the cells are read.
             PumpFor(200);
             // Starts at 2, so the check cell in front is not tested; of the rest, column 6 alone
             // is expected to be enabled.
             for (int c = 2; c < grid().columnCount(); ++c)
                 if (grid().cell(c, 1)->isEnabled())
                     enabledWhenOff.push_back(c);
             SaveScreenshot("layer_page_import");
             // The export list, each tool with a colour of its own.
             ClickDialogItem(page().handle(), LayerAssignmentPage::ItemExportList);
             // Read before ItemByTool is clicked. columnOf gives a negative number for a column
             // that the current list lacks.
             colourColumnByLayer = p.columnOf(LayerAssignmentPage::ColumnColour) >= 0;
             ClickDialogItem(page().handle(), LayerAssignmentPage::ItemByTool);
             exportRows = grid().rowCount();
             toolChoices = CellChoices(grid(), p.columnOf(LayerAssignmentPage::ColumnTool), 0);
             ClickDialogItem(page().handle(), LayerAssignmentPage::ItemAddRow);
             // The stored export record CUT is row 0, so the new row is row 1, the one deleted in
             // the last step.
             rowsAfterAdd = grid().rowCount();
             // The cell opens its dialog on the press, so the release is left out here and sent
             // once the dialog has been found.
             pressed = PressCell(grid(), p.columnOf(LayerAssignmentPage::ColumnColour), 0, false);
         }),
         [&] {
             // Looked up again on each try, since the chooser may not have opened yet.
             chooser = NestedDialog(shown->handle());
             if (!chooser)
                 return false;
             // The user lets the button go over the dialog, then types the colour.
             SendMouse(MOUSEEVENTF_LEFTUP, pressed);
             return true;
         },
         [&] {
             // The three fields make up the colour 250, 5, 5, which is close to an indexed colour
             // but not equal to it, so the result shows the search for the nearest one.
             SetDlgItemInt(chooser, 706, 250, FALSE);
             SetDlgItemInt(chooser, 707, 5, FALSE);
             SetDlgItemInt(chooser, 708, 5, FALSE);
             return true;
         },
         [&] {
             // Sent as a command and not as a click, so the place of the chooser's button does not
             // matter. The next step waits until the chooser is gone before the grid is read.
             SendMessageA(chooser, WM_COMMAND, IDOK, reinterpret_cast<LPARAM>(GetDlgItem(chooser, IDOK)));
             return true;
         },
         [&] { return !IsWindow(chooser) || !IsWindowVisible(chooser); },
         Once([&] {
             const int colourColumn = page().columnOf(LayerAssignmentPage::ColumnColour);
             auto* cell = dynamic_cast<DxfIndexColourCell*>(grid().cell(colourColumn, 0));
             picked = cell ? cell->shownIndex() : -2;
             SaveScreenshot("layer_page_export");
             // The added row goes again.
             PressCell(grid(), page().columnOf(LayerAssignmentPage::ColumnDelete), 1);
             // The deletion has to be handled before OK is pressed, or the added row would be
             // stored with the others.
             PumpFor(200);
         })},
        PSBTN_OK);

    // Two of the three stored records are of the import kind; CUT belongs to the export list.
    EXPECT_EQ(importRows, 2);
    EXPECT_EQ(name0, "CUTS");
    EXPECT_EQ(layer1, "Holes");
    EXPECT_EQ(layerChoices, (std::vector<std::string>{TheDictionary().text(38), "Outline", "Holes", "Scrap"}));
    EXPECT_EQ(elements1, TheDictionary().text(3426));
    EXPECT_EQ(texts1, TheDictionary().text(43));
    EXPECT_EQ(enabledWhenOff, std::vector<int>{6}) << "only the delete cell (and the check cell) stay enabled";
    EXPECT_FALSE(colourColumnByLayer) << "chosen by layer record: no colour column";
    EXPECT_EQ(exportRows, 1);
    const std::string cutting = Machine::toolTypeName(0).c_str(), marking = Machine::toolTypeName(1).c_str();
    const std::string header = TheDictionary().text(1604);
    // Guards the range below, which would run past the end of a shorter list. Entries after the
    // fifth are not compared.
    ASSERT_GE(toolChoices.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(toolChoices.begin(), toolChoices.begin() + 5),
              (std::vector<std::string>{TheDictionary().text(43), "Plasma " + cutting, header + " " + cutting,
                                        header + " " + marking, "Scribe " + marking}))
        << "the machine's stems under their types, the first default stem first";
    EXPECT_EQ(rowsAfterAdd, 2);
    EXPECT_EQ(picked, 1) << "250, 5, 5 is nearest to index 1";

    // OK: the set-up holds the page's records and the choice, and SETUP.BRX reads them back.
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"CUTS", "TEXT", "CUT"})) << "the added row was deleted";
    EXPECT_EQ(LayerExportChoiceOf(db->setup()), 0);
    // Index 1 is TEXT, the import row whose check cell was pressed.
    const auto* text = static_cast<LayerToolAssignment*>(LayerAssignmentsOf(db->setup()).at(1));
    EXPECT_EQ(text->enabled, 0);
    EXPECT_EQ(text->colour, 2) << "the check cell changes the enabled flag alone";
    ::Setup back;
    // A second object reads the file, so these values come from SETUP.BRX and not from the
    // database's set-up in memory.
    ASSERT_EQ(back.load(1), 1);
    ASSERT_EQ(LayerAssignmentsOf(back).count(), 3);
    // The cast also checks that the entry is read back as its own type; the colour was 5 before
    // the pick.
    auto* cut = dynamic_cast<LayerToolAssignment*>(LayerAssignmentsOf(back).at(2));
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->colour, 1);
    EXPECT_EQ(cut->recordKind, LayerKindExport);
    EXPECT_EQ(LayerExportChoiceOf(back), 0);
}

// Runs two cases on one fixture, so the second starts from the records the first one stored. Both
// press OK, and just the user with the right gets a file.
TEST_F(LayerPageOnScreen, TheExportSheetAndAUserWithoutTheRight)
{
    struct Case {
        bool exportSheet;
        bool right;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.exportSheet ? "export sheet" : "without the right");
        mayChange() = c.right;
        // Any file from the round before is removed, so the checks for SETUP.BRX speak for this
        // round's OK.
        DeleteFileA(path("SETUP.BRX").c_str());
        int rows = 0;
        // radiosShown and addShown start as true, the opposite of what the export case expects, so
        // a step that did not run would fail there.
        bool radiosShown = true, addShown = true, readOnly = false;
        std::string firstTool;
        run(c.exportSheet,
            {Once([&] {
                 rows = grid().rowCount();
                 radiosShown = IsWindowVisible(GetDlgItem(page().handle(), LayerAssignmentPage::ItemImportList)) != 0;
                 // Counts as shown just when the button is both visible and enabled, so hiding it
                 // or greying it both satisfy the checks.
                 addShown = IsWindowVisible(GetDlgItem(page().handle(), LayerAssignmentPage::ItemAddRow)) &&
                            IsWindowEnabled(GetDlgItem(page().handle(), LayerAssignmentPage::ItemAddRow));
                 readOnly = grid().isReadOnly();
                 if (c.exportSheet) {
                     firstTool = CellText(grid(), page().columnOf(LayerAssignmentPage::ColumnTool), 0);
                     SaveScreenshot("layer_page_export_sheet");
                 }
             })},
            PSBTN_OK);
        if (c.exportSheet) {
            // One export record was stored, yet two rows appear: this sheet lists tools, including
            // one without a record so far.
            EXPECT_EQ(rows, 2) << "the cutting and marking tools' entries";
            EXPECT_EQ(firstTool, TheDictionary().text(218));
            EXPECT_FALSE(radiosShown);
            EXPECT_FALSE(addShown);
            EXPECT_FALSE(readOnly);
            // The import records are not visible on this sheet and still have to survive its OK,
            // in front of the newly added ones.
            EXPECT_EQ(storedNames(), (std::vector<std::string>{"CUTS", "TEXT", "CUT", "0", "0", "0"}))
                << "the other tool's export entry stays";
            EXPECT_TRUE(exists("SETUP.BRX"));
        } else {
            // The set-up sheet opens on the import list, whose two records the export case left
            // alone.
            EXPECT_EQ(rows, 2);
            EXPECT_TRUE(radiosShown);
            EXPECT_FALSE(addShown);
            EXPECT_TRUE(readOnly);
            EXPECT_FALSE(exists("SETUP.BRX")) << "nothing written";
        }
    }
}

}  // namespace
