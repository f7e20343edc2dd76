// The value grid on screen, driven by real keys and mouse: the in-place editor with marker cells, moving,
// dragging and deleting rows and columns, the context menu and the read-only grid.

#include "DatabaseTestKit.h"
#include "ValueTableKit.h"

#include "controls/tests/MultiboxTestKit.h"
#include "database/ValueGrid.h"
#include "framework/LayoutRule.h"
#include "framework/tests/HeldKeys.h"
#include "framework/tests/ModalScript.h"

#include <memory>
#include <string>

namespace {

using valuetabletest::KeyedTable;
using valuetabletest::RowKeys;

class ValueGridTest : public ::testing::Test {
protected:
    dbtest::Messages messages{AnswerYes};
    ValueTable bound = KeyedTable(3, 6);
    std::unique_ptr<ControlHost> host;
    ValueGrid* grid = nullptr;   // the host's child

    void SetUp() override
    {
        dbtest::Prepare();
        host = std::make_unique<ControlHost>(IntRect(20, 20, 560, 260));
        grid = new ValueGrid(host.get(), LayoutRule::constructWithRect(IntRect(4, 4, 536, 236)), WS_VISIBLE | WS_BORDER,
                             500, &bound);
        Activate(*host);
        grid->setFocus(false);
        PumpFor(60);
    }
    void TearDown() override
    {
        host.reset();
        PumpFor(20);
    }

    IntPoint screenPoint(ValueGrid::Position at, int dx = 0) const
    {
        RECT r = grid->positionRect(at);
        POINT p{(r.left + r.right) / 2 + dx, (r.top + r.bottom) / 2};
        if (dx < 0)
            p.x = r.left + 1;
        ClientToScreen(grid->handle(), &p);
        return IntPoint(p.x, p.y);
    }
    void click(ValueGrid::Position at, bool onBorder = false)
    {
        IntPoint p = screenPoint(at, onBorder ? -1 : 0);
        SendMouse(0, p);
        SendMouse(MOUSEEVENTF_LEFTDOWN, p);
        PumpFor(30);
        SendMouse(MOUSEEVENTF_LEFTUP, p);
        PumpFor(40);
    }
    void key(WORD k, std::initializer_list<WORD> modifiers = {})
    {
        TypeKey(k, modifiers);
        PumpFor(60);
    }
};

}  // namespace

TEST_F(ValueGridTest, AMarkerCellLeftWithoutTypingKeepsItsMarkerAndTypingReplacesIt)
{
    bound.cell(1, 2) = ValueTable::Marker;
    grid->load();
    click({2, 1});
    ASSERT_TRUE(grid->editorOpen());
    EXPECT_EQ(grid->editorPosition(), (ValueGrid::Position{2, 1}));
    EXPECT_EQ(grid->table().cell(1, 2), 0) << "the editor starts from 0";
    key(VK_ESCAPE);
    EXPECT_FALSE(grid->editorOpen());
    EXPECT_EQ(grid->table().cell(1, 2), ValueTable::Marker);

    click({2, 1});
    ASSERT_TRUE(grid->editorOpen());
    key('7');
    key(VK_RETURN);
    EXPECT_EQ(grid->table().cell(1, 2), 7);
    EXPECT_EQ(grid->editorPosition(), (ValueGrid::Position{3, 1})) << "Enter: the next row in the same column";
    Screenshot("value-grid-editor");
    key(VK_ESCAPE);
    EXPECT_EQ(bound.cell(1, 2), ValueTable::Marker) << "the bound table waits for save";
    grid->save();
    EXPECT_EQ(bound.cell(1, 2), 7);
}

TEST_F(ValueGridTest, EnterStepsDownTheColumnToTheNextHeaderAndClosesAfterTheLastColumn)
{
    click({5, 0});   // the last row of the first column
    ASSERT_TRUE(grid->editorOpen());
    key(VK_RETURN);
    EXPECT_EQ(grid->editorPosition(), (ValueGrid::Position{-1, 1})) << "after the last row: the next column's key";
    key(VK_RETURN, {VK_SHIFT});
    EXPECT_EQ(grid->editorPosition(), (ValueGrid::Position{5, 0})) << "Shift+Enter goes back";
    click({5, 2});   // the last cell of the last column
    ASSERT_TRUE(grid->editorOpen());
    key(VK_RETURN);
    EXPECT_FALSE(grid->editorOpen());
}

TEST_F(ValueGridTest, AltRightMovesTheSelectedRowsWithTheirKeysAndCells)
{
    click({1, -1}, true);   // the border of row header 1
    key(VK_RIGHT);          // the selection moves to row 2
    key(VK_RIGHT, {VK_SHIFT});
    key(VK_RIGHT, {VK_SHIFT});
    ASSERT_EQ(grid->selectedRows(), (ValueGrid::Range{2, 4}));
    key(VK_RIGHT, {VK_MENU});
    EXPECT_EQ(grid->selectedRows(), (ValueGrid::Range{3, 5}));
    EXPECT_EQ(RowKeys(grid->table()), (std::vector<double>{100, 200, 600, 300, 400, 500}));
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(grid->table().cell(c, r), grid->table().columnKey(c) + grid->table().rowKey(r));
    key(VK_RIGHT, {VK_MENU});
    EXPECT_EQ(grid->selectedRows(), (ValueGrid::Range{3, 5})) << "nothing moves past the end";
}

TEST_F(ValueGridTest, ShiftHeldThroughTheKeyReaderExtendsTheSelectionAndWithoutItMoves)
{
    // The key messages go straight to the grid; only the reader says whether Shift is down.
    grid->selectRows({1, 1});
    {
        HeldKeys keys{VK_SHIFT};
        PostKey(grid->handle(), VK_RIGHT);
        PumpFor(30);
        EXPECT_EQ(grid->selectedRows(), (ValueGrid::Range{1, 2}));
    }
    PostKey(grid->handle(), VK_RIGHT);
    PumpFor(30);
    EXPECT_EQ(grid->selectedRows(), (ValueGrid::Range{2, 2})) << "the real Shift is not held";
}

TEST_F(ValueGridTest, DeletingRowsAndColumnsTogetherAsksOnceNamingBothRanges)
{
    grid->select({1, 2}, {0, 0});
    key(VK_DELETE);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages[0].text, "Delete Row 200 -> 300\n   + Column 10");
    EXPECT_EQ(messages[0].caption, "Confirm Delete");
    EXPECT_EQ(RowKeys(grid->table()), (std::vector<double>{100, 400, 500, 600}));
    EXPECT_EQ(grid->table().columnCount(), 2);
    EXPECT_EQ(grid->table().cell(0, 1), 20 + 400);
    EXPECT_TRUE(grid->selectedRows().none());

    dbtest::Messages no(AnswerNo);
    grid->select({0, 0}, {});
    key(VK_DELETE);
    EXPECT_EQ(no[0].text, "Delete Row 100");
    EXPECT_EQ(grid->table().rowCount(), 4) << "No keeps the rows";
}

TEST_F(ValueGridTest, DraggingSelectedRowsShowsTheMarkerAndDropsThemBeforeTheTarget)
{
    click({0, -1}, true);
    ASSERT_EQ(grid->selectedRows(), (ValueGrid::Range{0, 0}));
    IntPoint from = screenPoint({0, -1});
    RECT target = grid->positionRect({4, -1});
    POINT to{target.left + 2, (target.top + target.bottom) / 2};
    ClientToScreen(grid->handle(), &to);
    SendMouse(0, from);
    SendMouse(MOUSEEVENTF_LEFTDOWN, from);
    PumpFor(30);
    SendMouse(0, IntPoint(from.x + 20, from.y));
    PumpFor(30);
    SendMouse(0, IntPoint(to.x, to.y));
    PumpFor(60);
    EXPECT_EQ(grid->dragTarget(), 4) << "the marker stands before row 4";
    HCURSOR dragRows = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(2071));
    ASSERT_NE(dragRows, nullptr) << "the program carries the grid's cursors";
    EXPECT_EQ(GetCursor(), dragRows);
    Screenshot("value-grid-drag");
    SendMouse(MOUSEEVENTF_LEFTUP, IntPoint(to.x, to.y));
    PumpFor(60);
    EXPECT_EQ(grid->dragTarget(), -1);
    EXPECT_EQ(RowKeys(grid->table()), (std::vector<double>{200, 300, 400, 100, 500, 600}));
    EXPECT_EQ(grid->selectedRows(), (ValueGrid::Range{3, 3})) << "the block stays selected";
}

TEST_F(ValueGridTest, TheContextMenuFollowsTheClickedHeader)
{
    struct Case {
        const char* what;
        ValueGrid::Position at;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"a row header", {2, -1}, {"Insert Row", "Add Column", "Delete Selection"}},
        {"a column header", {-1, 1}, {"Add Row", "Insert Column", "Delete Selection"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> seen;
        bool deleteEnabled = false;
        ModalScript script;
        script.then([&] {
            return TakeShownMenuTexts(seen, [&](HMENU menu) {
                deleteEnabled = !(GetMenuState(menu, ValueGrid::CommandDelete, MF_BYCOMMAND) & MF_GRAYED);
            });
        });
        script.start();
        IntPoint p = screenPoint(c.at);
        SendMouse(0, p);
        SendMouse(MOUSEEVENTF_RIGHTDOWN, p);
        PumpFor(30);
        SendMouse(MOUSEEVENTF_RIGHTUP, p);
        PumpFor(400);
        EXPECT_TRUE(script.finished());
        EXPECT_EQ(seen, c.texts);
        EXPECT_TRUE(deleteEnabled) << "the right click selected the header";
    }
}

TEST_F(ValueGridTest, ARowInsertedFromTheMenuGoesBeforeTheClickedOne)
{
    grid->selectRows({});
    HMENU menu = CreatePopupMenu();
    EXPECT_EQ(grid->fillContextMenu(menu, {-1, -1}), 3);
    EXPECT_TRUE(GetMenuState(menu, ValueGrid::CommandDelete, MF_BYCOMMAND) & MF_GRAYED) << "nothing selected";
    DestroyMenu(menu);
    grid->insertRowAt(2);
    grid->insertColumnAt(-1);
    EXPECT_EQ(RowKeys(grid->table()), (std::vector<double>{100, 200, 0, 300, 400, 500, 600}));
    EXPECT_EQ(grid->table().columnCount(), 4);
    EXPECT_TRUE(grid->table().isZero(-1) == false);
    EXPECT_EQ(grid->table().cell(3, 1), 0);
}

TEST_F(ValueGridTest, AReadOnlyGridIgnoresKeysClicksAndMenuButScrolls)
{
    bound = KeyedTable(3, 40);
    grid->load();
    EXPECT_FALSE(grid->setReadOnly(true));
    click({1, 1});
    EXPECT_FALSE(grid->editorOpen());
    click({1, -1}, true);
    EXPECT_TRUE(grid->selectedRows().none());
    key(VK_SPACE);
    EXPECT_TRUE(grid->selectedColumns().none());
    IntPoint p = screenPoint({1, -1});
    SendMouse(0, p);
    SendMouse(MOUSEEVENTF_RIGHTDOWN, p);
    SendMouse(MOUSEEVENTF_RIGHTUP, p);
    PumpFor(150);
    EXPECT_EQ(FindWindowA("#32768", nullptr) && IsWindowVisible(FindWindowA("#32768", nullptr)), false);

    SendMessageA(grid->handle(), WM_HSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(grid->firstVisibleRow(), 1);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(grid->handle(), SB_HORZ, &info);
    EXPECT_EQ(info.nMax, 40) << "the bar runs over the table's rows";
    EXPECT_EQ(info.nPos, 1);
    EXPECT_EQ(RowKeys(grid->table()).size(), 40u);
}
