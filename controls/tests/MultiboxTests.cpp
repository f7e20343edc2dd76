// The grid's rows and cells: setting cells, inserting, removing and moving rows with the current cell
// following its cell, the cell types' texts and checks, and a laid-out grid's geometry.

#include "MultiboxTestKit.h"

#include "controls/ComboBox.h"
#include "controls/HoverTip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A text cell that counts its deletions, so that a test sees who deleted what.
struct CountedCell : TextCell {
    // The counter belongs to the test and is written from the destructor, so it has to live longer
    // than the cell.
    CountedCell(Multibox* grid, String* variable, int* deletions)
        : TextCell(grid, variable, 0), deletions(deletions)
    {
    }
    // Counting in the destructor catches every deletion alike, whether the test deletes the cell
    // or the grid does so when the cell is replaced.
    ~CountedCell() override { ++*deletions; }
    int* deletions;
};

// Each test starts with a new host and a grid of three columns without rows. TearDown deletes the
// host while the fixture's members still exist, so the Strings in texts outlive the windows that
// show them.
struct GridFixture : ::testing::Test {
    void SetUp() override
    {
        ControlHostApp();
        InstallScrollBarHooks();
        OpenTestDictionary();
        host = new ControlHost(IntRect(40, 40, 480, 300));
        grid = new Multibox(host, LayoutRule::constructWithRect(IntRect(10, 10, 430, 250)), WS_VISIBLE, nullptr, 300);
        // Three columns of 30 percent take 90 of the 100, so all of them fit side by side. The
        // geometry test adds a fourth to get past the edge.
        for (const char* heading : {"A", "B", "C"})
            grid->columns.insertAt(new MultiboxColumn(30, -1, heading), -1);
    }
    void TearDown() override { delete host; }

    // A text cell showing "cR" in column c, row R, bound to a String of the fixture.
    TextCell* textAt(int column, int row)
    {
        // The cell keeps working with the address of this String. Growing the vector moves the
        // unique_ptrs but not the Strings they own, so addresses handed out earlier stay valid.
        texts.emplace_back(new String());
        // The text names the place where the cell was created: column 1, row 3 gives "b3". It does
        // not change when the cell is moved, and that is how picture() shows where each cell went.
        texts.back()->format("%c%i", 'a' + column, row);
        // Row 3, column 1 gives 31. The numbers differ from cell to cell as long as there are
        // fewer than ten columns.
        auto* cell = new TextCell(grid, texts.back().get(), row * 10 + column);
        // An ASSERT would not compile here, because it returns without a value and this helper
        // returns the cell. A refused cell is therefore reported and the test goes on.
        EXPECT_EQ(grid->setCell(column, row, cell), 1);
        return cell;
    }
    // The texts of the grid's first columns, row by row: "." for an empty slot, rows separated by "|".
    std::string picture(int columns = 3)
    {
        std::string out;
        for (int r = 0; r < grid->rowCount(); ++r) {
            if (r)
                out += "|";
            for (int c = 0; c < columns; ++c) {
                MultiboxCell* cell = grid->cell(c, r);
                // An empty slot answers with the grid's shared default cell and not with null, so
                // it is recognised by comparing addresses.
                if (cell == grid->defaultCell()) {
                    out += c ? " ." : ".";
                    continue;
                }
                String text;
                cell->text(text);
                // The blank goes before each column except the first, so a row holding just a1
                // reads "a1 . ." with nothing trailing.
                out += (c ? " " : "") + std::string(text.c_str());
            }
        }
        return out;
    }

    ControlHost* host = nullptr;
    Multibox* grid = nullptr;
    // Kept in the order of creation; the tip test relies on that when it looks up texts[1].
    std::vector<std::unique_ptr<String>> texts;
};

// The answer of setCell decides who owns the cell: after 1 it belongs to the grid, after 0 the
// caller still has to delete it.
TEST_F(GridFixture, SetCellOnAMissingRowTakesNothingAndOnTheCurrentCellReselects)
{
    int deletions = 0;
    String value("x");
    // The same cell is offered for every refused place, so a single counter shows whether any of
    // the refusals deleted it.
    auto* stray = new CountedCell(grid, &value, &deletions);
    EXPECT_EQ(grid->setCell(0, 0, stray), 0) << "no rows yet";
    EXPECT_EQ(deletions, 0) << "the refused cell is still the caller's";
    grid->insertRows(0, 2);
    EXPECT_EQ(grid->setCell(4, 0, stray), 0) << "beyond the columns";
    EXPECT_EQ(grid->setCell(0, 2, stray), 0) << "below the last row";
    EXPECT_EQ(grid->setCell(0, -1, stray), 0);
    EXPECT_EQ(deletions, 0);
    delete stray;
    EXPECT_EQ(deletions, 1);

    // The delete above has already counted one, so the counter starts again for the cell that the
    // grid is going to own.
    deletions = 0;
    ASSERT_EQ(grid->setCell(1, 1, new CountedCell(grid, &value, &deletions)), 1);
    ASSERT_EQ(grid->setCurrentCell(CellPosition(1, 1), true), 1);
    ASSERT_NE(grid->cell(1, 1)->editorWindow(), nullptr);
    // textAt calls setCell on the occupied slot (1, 1) while its editor is open; the replacement
    // and the deletion of the counted cell both happen inside this call.
    TextCell* replacement = textAt(1, 1);
    EXPECT_EQ(deletions, 1) << "the replaced cell was deleted";
    EXPECT_TRUE(grid->currentCell().equals(CellPosition(1, 1))) << "the same place is current again";
    EXPECT_NE(replacement->editorWindow(), nullptr) << "with the new cell's editor";
    EXPECT_TRUE(grid->positionOf(replacement).equals(CellPosition(1, 1)));
}

TEST_F(GridFixture, InsertingTakesUpEmptyRowsAtTheEnd)
{
    grid->insertRows(0, 4);
    for (int c = 0; c < 3; ++c) {
        textAt(c, 0);
        textAt(c, 1);
    }
    // Rows 2 and 3 are empty on purpose: they are the room that the next insertion can use.
    ASSERT_EQ(picture(), "a0 b0 c0|a1 b1 c1|. . .|. . .");
    ASSERT_EQ(grid->setCurrentCell(CellPosition(2, 1), true), 1);

    // Two rows go in before row 1. The cells of row 1, with the current one, move to row 1 + 2 =
    // 3, and the count stays at 4.
    EXPECT_EQ(grid->insertRows(1, 2), 1);
    EXPECT_EQ(picture(), "a0 b0 c0|. . .|. . .|a1 b1 c1") << "the two empty rows at the end were taken up";
    EXPECT_TRUE(grid->currentCell().equals(CellPosition(2, 3))) << "the current cell moved with its cell";
    EXPECT_NE(grid->cell(2, 3)->editorWindow(), nullptr);

    // The last row now holds a1, b1 and c1, so nothing can be taken up and the grid grows from 4
    // rows to 5.
    EXPECT_EQ(grid->insertRows(0, 1), 1);
    EXPECT_EQ(grid->rowCount(), 5) << "no empty row left: one more row";
    EXPECT_EQ(picture(), ". . .|a0 b0 c0|. . .|. . .|a1 b1 c1");

    // Columns and rows are given as start and end, the end not included: 1 to 2 means column 1,
    // and again row 1. In that column b0 slides from row 1 to 2 and b1 from row 4 to 5, which
    // needs a sixth row, while columns 0 and 2 stay.
    EXPECT_EQ(grid->insertCells(1, 2, 1, 2), 1) << "one column only";
    EXPECT_EQ(picture(), ". . .|a0 . c0|. b0 .|. . .|a1 . c1|. b1 .");
    // A start behind the end and a count of zero are both answered with 0.
    EXPECT_EQ(grid->insertCells(2, 1, 0, 1), 0) << "inverted columns";
    EXPECT_EQ(grid->insertRows(2, 0), 0) << "no rows";
}

TEST_F(GridFixture, RemovingRowsDropsTheEmptiedRowsAtTheEndButNotAnEmptyRowAbove)
{
    // Five rows with cells in 1 and 2 leave empty rows both above and below the ones to be
    // removed.
    grid->insertRows(0, 5);
    for (int c = 0; c < 3; ++c) {
        textAt(c, 1);
        textAt(c, 2);
    }
    ASSERT_EQ(picture(), ". . .|a1 b1 c1|a2 b2 c2|. . .|. . .");
    // Once rows 1 and 2 are gone, the two empty rows below them form the end of the grid and are
    // dropped as well.
    EXPECT_EQ(grid->removeRows(1, 2), 1);
    EXPECT_EQ(picture(), ". . .") << "row 0 lay above the rows with cells and stays";

    // One row is left, so inserting at 1 appends rows 1 to 3.
    grid->insertRows(1, 3);
    textAt(0, 1);
    textAt(1, 3);
    ASSERT_EQ(picture(), ". . .|a1 . .|. . .|. b3 .");
    // The ends are again not included, so just the slot of b3 is removed. Row 3 is then empty and
    // disappears, but row 2, empty from the start, stays.
    EXPECT_EQ(grid->removeCells(1, 2, 3, 4), 1);
    EXPECT_EQ(picture(), ". . .|a1 . .|. . .") << "the emptied row goes; the walk ends at the removed rows";
    // The grid has three rows at this point, so a start of 5 lies past the end.
    EXPECT_EQ(grid->removeRows(5, -1), 0) << "nothing there";
}

TEST_F(GridFixture, RemovingTheCurrentCellsRowMakesTheNearestCellAboveCurrent)
{
    grid->insertRows(0, 4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            textAt(c, r);
    // The current cell stands in the last row, so it is among the removed ones and has no row
    // below it to fall back on.
    ASSERT_EQ(grid->setCurrentCell(CellPosition(1, 3), true), 1);
    EXPECT_EQ(grid->removeRows(2, 3), 1);
    // Rows 2 and 3 are gone; the nearest one above is row 1, and the column stays 1.
    EXPECT_TRUE(grid->currentCell().equals(CellPosition(1, 1)));
    EXPECT_NE(grid->cell(1, 1)->editorWindow(), nullptr);

    // An entry the editor refuses cannot keep a removed cell current.
    grid->insertRows(2, 1);
    // The variable has to outlive its cell, which the removal of row 2 takes away before the test
    // ends.
    int number = 5;
    grid->setCell(0, 2, new IntCell(grid, &number, 1, 10, 0));
    ASSERT_EQ(grid->setCurrentCell(CellPosition(0, 2), true), 1);
    // The text is written straight into the editor's window. 99 lies outside 1 to 10, so the cell
    // cannot accept it when it is left.
    SetWindowTextA(grid->cell(0, 2)->editorWindow()->handle(), "99");
    // A count of -1 removes everything from row 2 to the end.
    EXPECT_EQ(grid->removeRows(2, -1), 1);
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_TRUE(grid->currentCell().equals(CellPosition(0, 1)));
    // The refused 99 was dropped with the cell and did not reach the variable.
    EXPECT_EQ(number, 5);
}

// The current cell is followed by its text: whatever row it lands in, it must still be the one
// that was created as a2.
TEST_F(GridFixture, MovedRowsTakeTheCurrentCellAlong)
{
    grid->insertRows(0, 6);
    for (int r = 0; r < 6; ++r)
        textAt(0, r);
    ASSERT_EQ(grid->setCurrentCell(CellPosition(0, 2), true), 1);
    // The target is a gap between rows, counted before the move. Going down, the block therefore
    // lands at to - count: moving row 2 to 5 puts it in row 4.
    struct Case {
        int from, to, count, answer;
        const char* after;
        int currentRow;
    };
    // The cases build on each other, each starting from the order the one before left behind, so
    // they cannot be rearranged. The last four are refused and must change nothing: target 2 lies
    // inside the block 1 to 3, row 3 would move onto itself, rows 5 and 6 include one that does
    // not exist, and the highest target in six rows is 6.
    const Case cases[] = {
        {2, 5, 1, 1, "a0|a1|a3|a4|a2|a5", 4},  // down
        {4, 0, 1, 1, "a2|a0|a1|a3|a4|a5", 0},  // up, to the top
        {0, 6, 2, 1, "a1|a3|a4|a5|a2|a0", 4},  // to the end
        {1, 2, 3, 0, "a1|a3|a4|a5|a2|a0", 4},  // into itself
        {3, 3, 1, 0, "a1|a3|a4|a5|a2|a0", 4},
        {5, 0, 2, 0, "a1|a3|a4|a5|a2|a0", 4},  // past the end
        {0, 7, 1, 0, "a1|a3|a4|a5|a2|a0", 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid->moveRows(c.from, c.to, c.count, true), c.answer) << c.from << " -> " << c.to;
        EXPECT_EQ(picture(1), c.after) << c.from << " -> " << c.to;
        EXPECT_EQ(grid->currentCell().row, c.currentRow) << c.from << " -> " << c.to;
        // The row number alone could be right while another cell stands there, so the cell itself
        // is fetched and its text compared.
        MultiboxCell* current = grid->cellAt(grid->currentCell());
        String shown;
        current->text(shown);
        EXPECT_STREQ(shown.c_str(), "a2") << "the current cell is still a2";
    }
    PumpMessages(20);
    // The last move that was carried out left a2 in row 4, and the refused ones did not disturb
    // it.
    Control* editor = grid->cell(0, 4)->editorWindow();
    ASSERT_NE(editor, nullptr);
    IntRect r;
    editor->windowRect(r);
    // cellRect counts from the column's pane, while the editor's rectangle is in screen
    // coordinates, so the corner is converted through the pane first.
    const IntPoint expected = grid->paneAt(0)->clientToScreen(grid->cellRect(0, 4).topLeft());
    EXPECT_NEAR(r.top, expected.y, 2) << "the editor stands on the moved row";
}

// These cells are made for the grid but not put into a slot, so they stay the test's property and
// are deleted at its end.
TEST_F(GridFixture, CellTypesShowAndCheckTheirValues)
{
    grid->insertRows(0, 1);
    int unranged = 12345, ranged = 11;
    auto* free = new IntCell(grid, &unranged, 0, 0, 0);
    auto* bounded = new IntCell(grid, &ranged, 1, 10, 0);
    EXPECT_EQ(free->validate(), 1) << "min = max = 0: no range";
    EXPECT_EQ(bounded->validate(), 0) << "11 is outside 1 to 10";
    // The variable changes without the cell's knowledge; load() brings the cell up to date before
    // it is checked again. The bounds belong to the range, so 10 passes.
    ranged = 10;
    bounded->load();
    EXPECT_EQ(bounded->validate(), 1);
    String shown;
    free->text(shown);
    EXPECT_STREQ(shown.c_str(), "12345");

    double gap = 0, spacing = 999;
    // The value 0 lies outside 1 to 100, yet as a named choice it is shown by its name.
    auto* named = new NumberChoiceCell(grid, &gap, 1, 100, 1, 2, 0);
    named->addChoice("Auto", 0);
    named->addChoice("Never", 999);
    named->text(shown);
    EXPECT_STREQ(shown.c_str(), "Auto");
    // No choice is named for 2.5, so the number itself is shown.
    gap = 2.5;
    named->load();
    named->text(shown);
    EXPECT_STREQ(shown.c_str(), "2.5");
    auto* outside = new NumberChoiceCell(grid, &spacing, 1, 100, 1, 2, 0);
    outside->addChoice("Never", 999);
    EXPECT_EQ(outside->validate(), 1) << "999 lies outside the range but is named";
    // 150 is neither within 1 to 100 nor named, so it fails where 999 passed.
    spacing = 150;
    outside->load();
    EXPECT_EQ(outside->validate(), 0);

    DynPtrArray<String> choices;
    choices.insertAt(new String("Left"), -1);
    choices.insertAt(new String("Right"), -1);
    int none = -1, second = 1;
    auto* empty = new TextListCell(grid, &none, &choices, 0);
    auto* right = new TextListCell(grid, &second, &choices, 0);
    empty->text(shown);
    EXPECT_STREQ(shown.c_str(), "") << "index -1 shows nothing";
    right->text(shown);
    EXPECT_STREQ(shown.c_str(), "Right");
    choices.deleteAllObjects();

    auto* label = new LabelCell(grid, "", -1);
    label->setLabelKind(3);
    // The text depends on the position passed in, not on a slot: the grid has one row, but row 4
    // is answered with 4 + 1.
    EXPECT_STREQ(label->displayText(CellPosition(0, 4)).c_str(), "5");
    label->setLabelKind(6);
    // Kinds 6 and 5 both show column and row of the position (1, 2), kind 6 as letters and kind 5
    // as numbers counted from 1.
    EXPECT_STREQ(label->displayText(CellPosition(1, 2)).c_str(), "B/C");
    label->setLabelKind(5);
    EXPECT_STREQ(label->displayText(CellPosition(1, 2)).c_str(), "2/3");
    EXPECT_FALSE(label->isEnabled()) << "labels never become current";
    EXPECT_FALSE(grid->canBecomeCurrent(label));

    for (MultiboxCell* cell : std::initializer_list<MultiboxCell*>{free, bounded, named, outside, empty, right, label})
        delete cell;
}

TEST_F(GridFixture, SetChoicesRefillsAnOpenComboBox)
{
    grid->insertRows(0, 1);
    DynPtrArray<String> gauges;
    for (const char* g : {"0.5", "0.6"})
        gauges.insertAt(new String(g), -1);
    int chosen = 1;
    auto* combo = new ComboCell(grid, &chosen, &gauges, 0);
    grid->setCell(0, 0, combo);
    grid->setFocus();
    ASSERT_EQ(grid->setCurrentCell(CellPosition(0, 0), true), 1);
    // editorWindow() gives a general control; the cast both proves that a combo box was opened and
    // gives access to its list.
    auto* editor = dynamic_cast<ComboBox*>(combo->editorWindow());
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->count(), 2);

    // The old Strings go while the combo box is open, and the same array is filled with three new
    // ones before the cell hears of it.
    gauges.deleteAllObjects();
    for (const char* g : {"0.8", "1.0", "1.2"})
        gauges.insertAt(new String(g), -1);
    EXPECT_EQ(combo->setChoices(&gauges), 3);
    EXPECT_EQ(editor->count(), 3) << "the open list was filled again";
    EXPECT_STREQ(editor->itemText(2).c_str(), "1.2");
    // The choice is kept by position: index 1 meant "0.6" before and means "1.0" now.
    EXPECT_EQ(editor->getCurSel(), 1) << "the cell's index is selected again";
    gauges.deleteAllObjects();
}

TEST_F(GridFixture, ALaidOutGridPlacesItsColumnsAndCells)
{
    // Four columns of 30 make 120 percent, so they cannot all be shown at once.
    grid->columns.insertAt(new MultiboxColumn(30, 1, "D"), -1);
    grid->insertRows(0, 40);
    for (int r = 0; r < 40; ++r)
        textAt(3, r);
    host->update();
    PumpMessages(20);
    ASSERT_TRUE(grid->isLaidOut());
    const MultiboxMetrics& m = grid->metrics();
    EXPECT_EQ(m.columnGap, 2);
    EXPECT_GT(m.visibleRows, 3);
    // Fewer than 40 rows must be visible, or going to row 30 below would not need to scroll.
    EXPECT_LT(m.visibleRows, 40);
    const IntRect a = grid->columnRect(0);
    EXPECT_EQ(a.left, m.columnsLeft);
    EXPECT_EQ(grid->columnRect(1).left, a.right + m.columnGap);

    // Column 3 lies beyond 100 %: making a cell in it current scrolls sideways (as far as the bar goes:
    // one column), and down.
    ASSERT_EQ(grid->setCurrentCell(CellPosition(3, 30), true), 1);
    EXPECT_EQ(grid->firstColumn(), 1);
    EXPECT_LE(grid->columnRect(1).right, 0) << "column 1 is hidden";
    // Column 2 moves to the place that column 1 had, directly behind column 0, which does not
    // scroll.
    EXPECT_EQ(grid->columnRect(2).left, a.right + m.columnGap) << "column 2 follows column 0";
    IntRect client;
    grid->clientRect(client);
    EXPECT_LE(grid->columnRect(3).right, client.right) << "column 3 is shown whole";
    EXPECT_TRUE(grid->columnRect(0).equals(a)) << "column 0 stays";
    // With 10 visible rows, for example, the first one is 30 - 10 + 1 = 21.
    EXPECT_EQ(grid->firstVisibleRow(), 30 - m.visibleRows + 1) << "row 30 is the last visible row";
    // The rectangle counts from the pane, so its left is 0. With 10 visible rows, row 30 is the
    // tenth and spans 9 to 10 row heights.
    EXPECT_TRUE(grid->cellRect(3, 30).equals(IntRect(0, (m.visibleRows - 1) * m.rowHeight, grid->columnRect(3).width(),
                                                      m.visibleRows * m.rowHeight)));
    EXPECT_EQ(grid->rowAtY(0, true, true), grid->firstVisibleRow());
    EXPECT_TRUE(grid->cellRect(9, 0).equals(IntRect())) << "outside the columns";
}

TEST_F(GridFixture, OnlyATextThatDoesNotFitGetsATipAndTheCurrentCellNone)
{
    grid->columns.at(1)->heading = "A heading far too long for its column of thirty percent";
    grid->insertRows(0, 2);
    textAt(0, 0);
    texts.emplace_back(new String("a text far too long for the cell it stands in, whatever the font"));
    grid->setCell(1, 0, new TextCell(grid, texts.back().get(), 1));
    texts.emplace_back(new String("long as well, long as well, long as well, long as well"));
    grid->setCell(1, 1, new TextCell(grid, texts.back().get(), 2));
    host->update();
    PumpMessages(20);
    // Asks the grid directly, without mouse or delay. The centre of the cell counts from its
    // column's pane, so the column's corner is added to get the grid coordinates that answerTip
    // expects.
    auto tipAt = [&](int column, int row) {
        TipInfo tip;
        const IntRect c = grid->columnRect(column);
        const IntPoint centre = grid->cellRect(column, row).centre();
        tip.x = c.left + centre.x;
        tip.y = c.top + centre.y;
        grid->answerTip(tip);
        return tip;
    };
    EXPECT_EQ(tipAt(0, 0).show, 0) << "a0 fits";
    const TipInfo long0 = tipAt(1, 0);
    ASSERT_EQ(long0.show, 1);
    // Entry 0 is the "a0" made by textAt, so entry 1 is the text of the cell in column 1, row 0.
    EXPECT_STREQ(long0.text.c_str(), texts[1]->c_str()) << "the whole text";
    const IntRect c = grid->columnRect(1);
    EXPECT_EQ(long0.rect.left, c.left + 1) << "the cell inside its frame, in grid coordinates";
    EXPECT_EQ(long0.rect.top, c.top + 1);
    EXPECT_EQ(tipAt(1, 1).show, 1);
    ASSERT_EQ(grid->setCurrentCell(CellPosition(1, 1), true), 1);
    EXPECT_EQ(tipAt(1, 1).show, 0) << "the current cell never";

    TipInfo heading;
    // Three pixels into column 1 and halfway down the header, a point on the heading and on no
    // cell.
    heading.x = c.left + 3;
    heading.y = grid->metrics().headerHeight / 2;
    grid->answerTip(heading);
    EXPECT_EQ(heading.show, 1);
    EXPECT_STREQ(heading.text.c_str(), grid->columns.at(1)->heading.c_str());
    EXPECT_EQ(heading.rect.bottom, grid->metrics().headerHeight - 1);
    TipInfo outside;
    outside.x = -5;
    outside.y = 3;
    grid->answerTip(outside);
    EXPECT_EQ(outside.show, 0);
}

TEST_F(GridFixture, TheContextMenuOffersTheFontAndChecksTheCurrentLook)
{
    grid->insertRows(0, 1);
    textAt(0, 0);
    host->update();
    PumpMessages(20);
    std::vector<std::string> items;
    bool raisedChecked = false;
    ModalScript script;
    // An open menu runs its own message loop, so the test cannot act on it from outside; this step
    // does its work while the menu is up.
    script.then([&] {
        // "#32768" is the class name Windows gives to menu windows.
        HWND menu = FindThreadWindow("#32768");
        if (!menu)
            return false;
        HMENU handle = reinterpret_cast<HMENU>(SendMessageA(menu, MN_GETHMENU, 0, 0));
        for (int i = 0; i < GetMenuItemCount(handle); ++i) {
            char text[64] = {};
            GetMenuStringA(handle, static_cast<UINT>(i), text, sizeof(text), MF_BYPOSITION);
            items.push_back(text);
        }
        // Read before the keys are sent, because choosing an entry changes the look.
        raisedChecked = (GetMenuState(handle, GridStyle2Command, MF_BYCOMMAND) & MF_CHECKED) != 0;
        // Down to the first look (the separator is passed over) and choose it.
        for (int key : {VK_DOWN, VK_DOWN, VK_RETURN})
            PostKey(menu, key);
        return true;
    });
    script.start();
    SendMouse(0, CellCentre(*grid, 0, 0));
    // Press and release are real input, so the menu opens the way it does for a user.
    SendMouse(MOUSEEVENTF_RIGHTDOWN, CellCentre(*grid, 0, 0));
    SendMouse(MOUSEEVENTF_RIGHTUP, CellCentre(*grid, 0, 0));
    PumpFor(600);
    script.stop();
    SendMouse(0, IntPoint(2, 2));
    // The separator has no text and appears as the empty second entry.
    EXPECT_EQ(items, (std::vector<std::string>{"Font...", "", "Flat Cells", "Sunken Columns", "Raised Cells"}));
    EXPECT_TRUE(raisedChecked) << "the current look, 2";
    // The first step down reaches "Font...", the second passes the separator to "Flat Cells",
    // which is look 0.
    EXPECT_EQ(grid->gridStyle(), 0) << "the chosen look";
}

} // namespace
