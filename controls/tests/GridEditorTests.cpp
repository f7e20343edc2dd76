// The grid editor base on a test grid: what show, showReadOnly, detach, save and rebind do to the grid and
// to the editor's state, with and without a bound object.

#include "MultiboxTestKit.h"

#include "controls/GridEditor.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Edits a list of names, one row each; the object is the list the page hands it.
class NamesGridEditor : public GridEditor {
public:
    explicit NamesGridEditor(Multibox* grid, bool header = false) : GridEditor(grid, header) {}

    // Takes over whatever the page put in next. A null leaves the editor unbound and names null,
    // so fillRows may run only while something is bound.
    int bind() override
    {
        setBound(next != nullptr);
        names = next;
        return isBound();
    }
    // The counter lets a test tell a rebuilt grid from one whose cells were only reloaded.
    void buildColumns() override
    {
        ++builds;
        gridWindow->columns.insertAt(new MultiboxColumn(30, -1, "#"), -1);
        gridWindow->columns.insertAt(new MultiboxColumn(70, -1, "Name"), -1);
    }
    // Starts at firstRow() to leave room for a header: with one, two names fill rows 1 and 2 and
    // the grid has three. Rows are inserted before their cells are set.
    int fillRows() override
    {
        const int first = firstRow();
        gridWindow->insertRows(first, int(names->size()));
        for (int i = 0; i < int(names->size()); ++i) {
            gridWindow->setCell(0, first + i, new LabelCell(gridWindow, "", -1));
            // The cell gets the address of the string inside the vector, so the vector must not
            // grow or shrink while its rows are shown.
            gridWindow->setCell(1, first + i, new TextCell(gridWindow, &(*names)[size_t(i)], i));
        }
        count = int(names->size());
        return count;
    }
    void onDetach() override { ++detaches; }

    std::vector<String>* next = nullptr;   // what the page shows next
    std::vector<String>* names = nullptr;
    int builds = 0;
    int detaches = 0;
};

struct GridEditorFixture : ::testing::Test {
    void SetUp() override
    {
        ControlHostApp();
        InstallScrollBarHooks();
        OpenTestDictionary();
        host = new ControlHost(IntRect(40, 40, 480, 300));
        grid = new Multibox(host, LayoutRule::constructWithRect(IntRect(10, 10, 430, 250)), WS_VISIBLE, nullptr, 300);
        first = {String("Alpha"), String("Beta")};
        second = {String("Gamma")};
    }
    // The editors are locals of the test bodies, so they are gone before the host is deleted here.
    void TearDown() override { delete host; }
    // Column 1 holds the names; the row counts from the top of the grid, header included.
    std::string nameAt(int row)
    {
        String text;
        grid->cell(1, row)->text(text);
        return text.c_str();
    }

    ControlHost* host = nullptr;
    Multibox* grid = nullptr;
    std::vector<String> first;
    std::vector<String> second;
};

TEST_F(GridEditorFixture, NothingBoundEmptiesTheGridAndALaterRebindFillsItEditable)
{
    NamesGridEditor editor(grid);
    EXPECT_EQ(editor.grid(), nullptr) << "not shown yet";
    // A leftover column, so that the zero below proves that show() clears the grid even with
    // nothing bound.
    grid->columns.insertAt(new MultiboxColumn(100, -1, "stale"), -1);
    ASSERT_EQ(editor.show(), 1);
    EXPECT_EQ(editor.shownState(), GridEditor::ShownEditable);
    EXPECT_EQ(grid->columnCount(), 0);
    EXPECT_EQ(grid->rowCount(), 0);

    editor.next = &first;
    EXPECT_EQ(editor.rebind(), 1);
    EXPECT_EQ(editor.shownState(), GridEditor::ShownEditable);
    EXPECT_EQ(editor.grid(), grid);
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(nameAt(1), "Beta");
    EXPECT_FALSE(grid->isDisabled());
    EXPECT_TRUE(grid->currentCell().equals(CellPosition(1, 0))) << "the first enabled cell in keyboard order";

    editor.next = nullptr;
    // The answer tells whether an object is bound now, not whether the grid is shown: the state
    // stays editable.
    EXPECT_EQ(editor.rebind(), 0);
    EXPECT_EQ(grid->rowCount(), 0) << "nothing bound now: the grid is emptied";
    EXPECT_EQ(editor.shownState(), GridEditor::ShownEditable);
}

TEST_F(GridEditorFixture, ReadOnlyStaysReadOnlyForTheNextObject)
{
    NamesGridEditor editor(grid, true);
    editor.setCaptions("Names", "Second");
    editor.next = &first;
    // These tests bind before the first show; rebind() later does both for the next object.
    editor.bind();
    ASSERT_EQ(editor.showReadOnly(), 1);
    EXPECT_EQ(editor.shownState(), GridEditor::ShownReadOnly);
    EXPECT_TRUE(grid->isDisabled());
    ASSERT_EQ(grid->rowCount(), 3) << "the header row and two names";
    String heading;
    grid->cell(0, 0)->text(heading);
    EXPECT_STREQ(heading.c_str(), "Names");
    String shownCount;
    // The header's second column shows the count that fillRows stored, 2 for this list.
    grid->cell(1, 0)->text(shownCount);
    EXPECT_STREQ(shownCount.c_str(), "2");
    EXPECT_FALSE(grid->cell(1, 0)->isEnabled());

    editor.next = &second;
    editor.rebind();
    EXPECT_EQ(editor.shownState(), GridEditor::ShownReadOnly);
    EXPECT_TRUE(grid->isDisabled());
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(nameAt(1), "Gamma");
    // The rebind detached the first list once; showing it before that had nothing to detach.
    EXPECT_EQ(editor.detaches, 1);
}

TEST_F(GridEditorFixture, SaveStoresOnlyWhileShown)
{
    NamesGridEditor editor(grid);
    EXPECT_EQ(editor.save(), 0) << "nothing bound";
    editor.next = &first;
    editor.bind();
    editor.show();
    grid->cell(1, 0)->textValue = "Changed";
    // detach() answers the state it ended. The second call finds nothing shown, so it answers
    // NotShown and onDetach doesn't run again.
    EXPECT_EQ(editor.detach(), GridEditor::ShownEditable);
    EXPECT_EQ(editor.detach(), GridEditor::NotShown);
    EXPECT_EQ(editor.detaches, 1);
    EXPECT_EQ(editor.save(), 1) << "a detached editor answers whether an object is bound";
    EXPECT_STREQ(first[0].c_str(), "Alpha") << "and stores nothing";

    // No new bind is needed, since detaching left the object bound.
    editor.show();
    grid->cell(1, 1)->textValue = "Changed";   // not the current cell, whose open editor would win
    EXPECT_EQ(editor.save(), 1);
    EXPECT_STREQ(first[1].c_str(), "Changed");
}

TEST_F(GridEditorFixture, ShowingAShownObjectReloadsItsCellsWithoutRebuilding)
{
    NamesGridEditor editor(grid);
    editor.next = &first;
    editor.bind();
    editor.show();
    MultiboxCell* cell = grid->cell(1, 1);
    // Moves off the cell that show() picks by default, column 1 of row 0; otherwise a reset of the
    // current cell would go unnoticed.
    ASSERT_EQ(grid->setCurrentCell(CellPosition(1, 1), false), 1);
    // Assigns to the string in place, so its address, which the cell was given, stays good and a
    // reload can find the new text.
    first[1] = "Renamed";
    ASSERT_EQ(editor.show(), 1);
    EXPECT_EQ(editor.builds, 1);
    EXPECT_EQ(grid->cell(1, 1), cell) << "the cell objects survive";
    EXPECT_TRUE(grid->currentCell().equals(CellPosition(1, 1))) << "and so does the current cell";
    EXPECT_EQ(nameAt(1), "Renamed");
}

}  // namespace
