// The record list edited cell by cell: the keys that walk the cells (Enter wrapping, Ctrl with Home, End
// and arrows, swallowed at the edges), Escape with and without an editor, Tab leaving at the last cell, a
// click that selects a row and opens its editor at once, an editor that refuses its value, and scrolling
// closing the editor.

#include "RealInput.h"

#include "controls/EditBox.h"
#include "controls/RecordListView.h"
#include "framework/LayoutRule.h"

#include <gtest/gtest.h>
#include <commctrl.h>

#include <string>

namespace {

// An editor that refuses the text "bad".
class PickyEdit : public EditBox {
public:
    PickyEdit(Window* parent, const IntRect& r, String* variable)
        : EditBox(parent, LayoutRule::constructWithRect(r), WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, 900, variable)
    {
    }
    int save() override { return text().equals("bad") ? 0 : EditBox::save(); }
};

// Three columns of text cells; each cell's editor edits a copy that the commit writes back.
class CellList : public RecordListView {
public:
    explicit CellList(Window* parent)
        : RecordListView(parent, LayoutRule::constructWithRect(IntRect(10, 10, 330, 160)), WS_VISIBLE | WS_TABSTOP, 720)
    {
        for (int c = 0; c < 3; ++c)
            insertColumn(c, ("Column " + std::to_string(c)).c_str(), 90, LVCFMT_LEFT, -1);
        for (int r = 0; r < 12; ++r) {
            insertItem(new ListViewItem(this, "", -1, nullptr), -1);
            for (int c = 0; c < 3; ++c)
                setItemText(r, c, (std::to_string(c) + "/" + std::to_string(r)).c_str());
        }
    }
    Control* createEditor(const ListCell& cell, const IntRect& r) override
    {
        editing = cellText(displayIndexOf(cell.row), cell.column);
        return new PickyEdit(this, r, &editing);
    }
    void commitCell(const ListCell& cell) override
    {
        setItemText(displayIndexOf(cell.row), cell.column, editing.c_str());
        ++commits;
    }
    String editing;
    int commits = 0;
};

struct RecordListFixture : HostedControlTest {
    void SetUp() override
    {
        HostedControlTest::SetUp();
        list = new CellList(host);
        after = new EditBox(host, LayoutRule::constructWithRect(IntRect(10, 200, 200, 224)),
                            WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 721);
        PumpMessages();
        SetFocus(list->handle());
    }
    void TearDown() override
    {
        HoldKey(VK_CONTROL, false);
        HostedControlTest::TearDown();
    }
    void key(int virtualKey, bool ctrl = false)
    {
        HoldKey(VK_CONTROL, ctrl);
        TypeKey(GetFocus(), virtualKey);
        HoldKey(VK_CONTROL, false);
        PumpMessages(5);
    }
    std::string typed(const char* text)
    {
        SetWindowTextA(GetFocus(), text);
        return text;
    }
    CellList* list = nullptr;
    EditBox* after = nullptr;
};

} // namespace

TEST_F(RecordListFixture, KeysWalkTheCells)
{
    ASSERT_EQ(list->moveToCell(ListCell(2, 11), true), 1);
    ASSERT_NE(list->editor(), nullptr);
    EXPECT_EQ(GetFocus(), list->editor()->handle());
    struct Step {
        int key;
        bool ctrl;
        ListCell expected;
    } steps[] = {
        {VK_RETURN, false, {0, 0}}, // the last cell of the last row wraps
        {VK_LEFT, true, {0, 0}},    // swallowed at the first column
        {VK_UP, true, {0, 0}},      // and at the first row
        {VK_RIGHT, true, {1, 0}},
        {VK_DOWN, true, {1, 1}},
        {VK_RETURN, false, {2, 1}},
        {VK_RIGHT, true, {2, 1}},   // the last column
        {VK_END, true, {2, 11}},
        {VK_DOWN, true, {2, 11}},   // the last row
        {VK_UP, true, {2, 10}},
        {VK_HOME, true, {0, 0}},
    };
    for (const Step& s : steps) {
        key(s.key, s.ctrl);
        EXPECT_EQ(list->presentCell().column, s.expected.column) << s.key;
        EXPECT_EQ(list->presentCell().row, s.expected.row) << s.key;
        ASSERT_NE(list->editor(), nullptr);
    }
}

TEST_F(RecordListFixture, EscapeClosesTheEditorKeepingItsValue)
{
    key(VK_ESCAPE);
    EXPECT_EQ(list->editor(), nullptr);
    EXPECT_EQ(list->commits, 0);

    list->moveToCell(ListCell(1, 3), true);
    typed("new value");
    key(VK_ESCAPE);
    EXPECT_EQ(list->editor(), nullptr);
    EXPECT_FALSE(list->presentCell().isCell());
    EXPECT_STREQ(list->cellText(3, 1).c_str(), "new value");
    EXPECT_EQ(GetFocus(), list->handle());

    // Scrolling closes the editor as well, committing it.
    list->moveToCell(ListCell(0, 0), true);
    SendMessageA(list->handle(), WM_VSCROLL, SB_LINEDOWN, 0);
    PumpMessages();
    EXPECT_EQ(list->editor(), nullptr);
}

TEST_F(RecordListFixture, TabWalksTheCellsAndLeavesAfterTheLast)
{
    list->moveToCell(ListCell(0, 0), true);
    key(VK_TAB);
    EXPECT_EQ(list->presentCell(), ListCell(1, 0));
    EXPECT_EQ(GetFocus(), list->editor()->handle());

    list->moveToCell(ListCell(2, 11), true);
    typed("last");
    key(VK_TAB);
    EXPECT_EQ(list->editor(), nullptr);
    EXPECT_EQ(GetFocus(), after->handle());
    EXPECT_STREQ(list->cellText(11, 2).c_str(), "last");
}

TEST_F(RecordListFixture, ClickInALaterColumnSelectsAndEdits)
{
    const IntRect r = list->cellRect(ListCell(2, 4));
    ClickAt(list->handle(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_TRUE(list->isSelected(4));
    EXPECT_EQ(list->presentCell(), ListCell(2, 4));
    ASSERT_NE(list->editor(), nullptr);
    Screenshot("record-list-editing");

    // Column 0 of another, unselected row: the editor closes and the row is selected.
    const IntRect first = list->cellRect(ListCell(0, 6));
    ClickAt(list->handle(), first.left + 10, (first.top + first.bottom) / 2);
    EXPECT_EQ(list->editor(), nullptr);
    EXPECT_TRUE(list->isSelected(6));
    EXPECT_FALSE(list->isSelected(4));
}

TEST_F(RecordListFixture, ARefusedValueKeepsTheCell)
{
    list->moveToCell(ListCell(1, 2), true);
    typed("bad");
    key(VK_RETURN);
    EXPECT_EQ(list->presentCell(), ListCell(1, 2));
    ASSERT_NE(list->editor(), nullptr);
    EXPECT_EQ(GetFocus(), list->editor()->handle());
    EXPECT_EQ(list->save(), 0);
    EXPECT_EQ(list->commits, 0);

    typed("good");
    key(VK_RETURN);
    EXPECT_EQ(list->presentCell(), ListCell(2, 2));
    EXPECT_STREQ(list->cellText(2, 1).c_str(), "good");
}
