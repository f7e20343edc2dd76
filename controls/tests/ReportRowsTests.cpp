// The report list's rows, groups, selection, sort and type-ahead, driven without a window.

#include "controls/ReportRows.h"
#include "framework/Timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Columns of its own, texts 7 pixels a character, and a count of the parent's notices.
class TestList : public ReportListModel {
public:
    // A zero width marks a hidden column. Resizing writes back into this struct, so a test reads
    // its results here.
    struct Column {
        std::string title;
        int width;
    };
    std::vector<Column> columns;
    int notices = 0;
    int repaintedRows = 0;

    void sendSelectionNotice() override { ++notices; }
    void repaintRow(int index) override { repaintedRows += index >= 0 ? 1 : 0; }
    bool hasHeader() const override { return !columns.empty(); }
    // A list without columns still reports one, although it has no header.
    int columnCount() override { return columns.empty() ? 1 : int(columns.size()); }
    // Indexes the vector unchecked, as the two width methods do, so i must be below
    // columns.size().
    String columnTitle(int i) override { return String(columns[i].title.c_str()); }
    int columnWidth(int i) override { return columns[i].width; }
    void storeColumnWidth(int i, int width) override { columns[i].width = width; }
    // A fixed width per character makes sizes computable by hand: "abc" is 21 pixels wide on every
    // machine.
    int textWidth(const char* text) override { return 7 * int(std::strlen(text)); }
    int widthLimit() override { return 200; }

    ReportGroupRow* group(int key, const char* text, bool expanded = true)
    {
        auto* g = new ReportGroupRow(this, key, text, -1, nullptr, expanded);
        addGroup(g);
        return g;
    }
    // Returns the row so that a cell can be set in the same statement. The default key -1 names no
    // group, which puts the row at the end.
    ReportTextRow* add(const char* text, int key = -1)
    {
        auto* r = new ReportTextRow(this, text, -1, nullptr);
        addRow(r, key);
        return r;
    }
    // Joins the rows in list order, headings included. Members of a collapsed group appear too,
    // since rowCount() counts hidden rows.
    std::string texts()
    {
        std::string out;
        for (int i = 0; i < rowCount(); ++i)
            out += (i ? " " : "") + std::string(row(i)->text.c_str());
        return out;
    }
    // Lists the texts in the order the rows were selected, which can differ from their order in
    // the list.
    std::vector<std::string> selectedTexts()
    {
        std::vector<std::string> out;
        for (int k = 0; k < selectedCount(); ++k)
            out.push_back(selectedRow(k)->text.c_str());
        return out;
    }
};

} // namespace

TEST(ReportRows, GroupsTakeTheirMembersAtTheirEnds)
{
    TestList list;
    list.group(1, "G1");
    list.group(2, "G2");
    // Members arrive out of group order on purpose: "b" goes in before G2 and pushes G2 and "a"
    // down by one.
    list.add("a", 2);
    list.add("b", 1);
    list.add("c", 2);
    list.add("free", -1);
    list.add("d", 1);
    list.add("e", 7); // no such group: the end
    EXPECT_EQ(list.texts(), "G1 b d G2 a c free e");
    EXPECT_EQ(list.groupInsertPosition(1), 3);
    // Group 2 is the last group, so its insert position is the end of the list, even with "free"
    // and "e" standing there.
    EXPECT_EQ(list.groupInsertPosition(2), list.rowCount());
    // The all-rows index follows the order of adding, without headings: "a" is 0 and "b" is 1. Row
    // 1 on display is "b", hence 1, and the first row added, "a", is displayed at 4.
    EXPECT_EQ(list.allRowIndex(1), 1);
    EXPECT_EQ(list.displayIndexOfAllRow(0), 4);
    // Takes a display index: row 3 is the heading G2, the second group, while row 1 is a member
    // and gives -1.
    EXPECT_EQ(list.groupIndex(3), 1);
    EXPECT_EQ(list.groupIndex(1), -1);
}

TEST(ReportRows, CollapsedGroupMembershipAndEmptyGroups)
{
    TestList list;
    list.setCollapsibleGroups(true);
    ReportGroupRow* closed = list.group(1, "closed", false);
    list.group(2, "open");
    EXPECT_FALSE(closed->hasMembers);
    ReportRow* hidden = list.add("hidden", 1);
    EXPECT_FALSE(hidden->visible);
    EXPECT_TRUE(closed->hasMembers);
    // Just the two headings are visible; the row added to the collapsed group exists but does not
    // count.
    EXPECT_EQ(list.visibleCount(), 2);

    ReportRow* only = list.add("only", 2);
    ReportGroupRow* open = list.findGroup(2);
    EXPECT_TRUE(open->hasMembers);
    list.deleteRow(list.findRowObject(only));
    EXPECT_FALSE(open->hasMembers);
    // "closed" survives because its hidden row counts as a member; "open" lost its last one with
    // the deletion above.
    list.removeEmptyGroups();
    EXPECT_EQ(list.texts(), "closed hidden");
    EXPECT_FALSE(list.hasGroup(2));

    list.expandGroup(1);
    EXPECT_TRUE(hidden->visible);
    list.collapseAll();
    EXPECT_EQ(list.visibleCount(), 1);
    list.expandAll();
    EXPECT_EQ(list.visibleCount(), 2);
}

TEST(ReportRows, InsertRemoveAndMoveKeepSelectionOnTheirRows)
{
    TestList list;
    list.setMultipleSelection(true);
    list.group(1, "G1");
    list.group(2, "G2");
    list.add("a", 1);
    list.add("b", 1);
    list.add("c", 2);
    list.add("d", 2); // G1 a b G2 c d
    list.setCurrent(2, false);      // b
    // Adds d to the selection and leaves b the current row, so the steps below can follow both.
    list.toggleRange(5, 5, false);  // d
    ASSERT_EQ(list.selectedTexts(), (std::vector<std::string>{"b", "d"}));

    // Run after each change. Indexes shift at every step, so the check compares texts: a selection
    // stored as stale indexes would name other rows.
    auto check = [&](const char* step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(list.selectedTexts(), (std::vector<std::string>{"b", "d"}));
        EXPECT_STREQ(list.row(list.currentRow())->text.c_str(), "b");
    };
    ReportTextRow* x = new ReportTextRow(&list, "x", -1, nullptr);
    list.insertRow(x, 0);
    check("insert before");
    list.removeRowAt(0);
    // removeRowAt() takes the row out without destroying it, so the test has to delete it.
    delete x;
    check("remove before");
    ReportRow* a = list.row(1);
    // Row a leaves index 1 for the end, so b goes from 2 to 1 and d from 5 to 4.
    list.moveRowToGroup(a, 2); // down, past the selected row b
    EXPECT_EQ(list.texts(), "G1 b G2 c d a");
    check("moved down");
    // The row joins the end of its group, so it comes back behind b and not to its old place
    // before it.
    list.moveRowToGroup(a, 1); // back up
    EXPECT_EQ(list.texts(), "G1 b a G2 c d");
    check("moved up");
    ReportRow* d = list.row(5);
    list.moveRowToGroup(d, 1);
    EXPECT_EQ(list.texts(), "G1 b a d G2 c");
    check("selected row moved up");
    // Nothing to move gives 0: d is already in group 1, and row 0 is a heading, not a member.
    EXPECT_EQ(list.moveRowToGroup(d, 1), 0);
    EXPECT_EQ(list.moveRowToGroup(list.row(0), 2), 0);
}

TEST(ReportRows, HeaderClicksAlternateAndSortWithinGroups)
{
    TestList list;
    list.columns = {{"Name", 50}, {"Size", 40}};
    list.setMultipleSelection(true);
    list.group(1, "G1");
    list.add("b10", 1);
    list.add("b2", 1);
    list.add("B1", 1);
    list.group(2, "G2");
    list.add("z", 2);
    list.add("y", 2);
    list.setCurrent(list.findRowObject(list.row(2)), false); // b2
    list.toggleRange(5, 5, false);                           // z

    // Digits compare as numbers and case is ignored, so B1, b2, b10 is ascending. The state is the
    // column number plus one, negative when descending: column 0 gives 1, then -1.
    const struct {
        const char* order;
        int state;
    } clicks[] = {
        {"G1 B1 b2 b10 G2 y z", 1},
        {"G1 b10 b2 B1 G2 z y", -1},
        {"G1 B1 b2 b10 G2 y z", 1},
    };
    for (const auto& expected : clicks) {
        list.sortByHeaderClick(0);
        EXPECT_EQ(list.texts(), expected.order);
        EXPECT_EQ(list.sortState(), expected.state);
        EXPECT_EQ(list.selectedTexts(), (std::vector<std::string>{"b2", "z"}));
        EXPECT_STREQ(list.row(list.currentRow())->text.c_str(), "b2");
    }
    // Columns 0 and 1 exist, so sorting by 2 is refused with 0.
    EXPECT_EQ(list.sortBy(2, false, true), 0);
    list.sortByHeaderClick(1); // a new column starts ascending
    EXPECT_EQ(list.sortState(), 2);
}

TEST(ReportRows, SortsKeepTheSelectionInTheOrderItWasMade)
{
    TestList list;
    list.setMultipleSelection(true);
    for (const char* text : {"c", "a", "b"})
        list.add(text);
    list.toggleRange(1, 1, false); // a
    list.toggleRange(0, 0, false); // c
    // first and second are the places of a and c. Descending puts a at 2 and c at 0, yet a stays
    // first in the selection; rebuilding it from the top of the list would give c, a.
    const struct {
        bool descending;
        const char* order;
        int first;
        int second;
    } sorts[] = {{false, "a b c", 0, 2}, {true, "c b a", 2, 0}};
    for (const auto& sort : sorts) {
        list.sortBy(0, sort.descending, true);
        EXPECT_EQ(list.texts(), sort.order);
        EXPECT_EQ(list.selectedTexts(), (std::vector<std::string>{"a", "c"}));
        EXPECT_EQ(list.selectedIndex(0), sort.first);
        EXPECT_EQ(list.selectedIndex(1), sort.second);
    }
}

TEST(ReportRows, LargeSortsOfEqualSortedAndReversedKeys)
{
    struct Case {
        const char* name;
        std::string (*key)(int i);
    };
    // Such inputs can drive a simple quicksort to quadratic time and deep recursion. All numbers
    // have six digits, so comparing them as text or as numbers gives the same order.
    const Case cases[] = {
        {"equal", [](int) { return std::string("same"); }},
        {"sorted", [](int i) { return std::to_string(100000 + i); }},
        {"reversed", [](int i) { return std::to_string(200000 - i); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestList list;
        std::vector<std::string> keys;
        for (int i = 0; i < 10000; ++i) {
            keys.push_back(c.key(i));
            list.add(keys.back().c_str());
        }
        const ReportRow* first = list.row(0);
        ASSERT_EQ(list.sortBy(0, false, true), 1);
        std::vector<std::string> expected = keys;
        std::stable_sort(expected.begin(), expected.end());
        // Samples eleven rows, 0 to 9970, instead of comparing all 10000.
        for (int i = 0; i < 10000; i += 997)
            EXPECT_EQ(list.row(i)->text.c_str(), expected[i]);
        if (std::string(c.name) == "equal") {
            EXPECT_EQ(list.row(0), first); // equal keys keep their order
        }
    }
}

TEST(ReportRows, SingleSelectionToggleDropsTheOldRow)
{
    TestList list;
    list.add("a");
    list.add("b");
    list.setCurrent(0, false);
    list.toggleRange(1, 1, true);
    EXPECT_EQ(list.selectedTexts(), std::vector<std::string>{"b"});
    // The toggle selects b without making it current, and the old current row a is gone from the
    // selection.
    EXPECT_EQ(list.currentRow(), -1);
    // One notice covers both changes, a dropped and b selected; the quiet setCurrent() before it
    // sent none.
    EXPECT_EQ(list.notices, 1);

    list.setMultipleSelection(true);
    list.toggleRange(0, 0, true);
    EXPECT_EQ(list.selectedTexts(), (std::vector<std::string>{"b", "a"}));
}

TEST(ReportRows, NoticesOnClearAndDelete)
{
    TestList list;
    list.clearRows();
    EXPECT_EQ(list.notices, 0);
    list.add("a");
    list.add("b");
    list.setCurrent(1, false);
    list.deleteRow(1); // the parent must not keep showing a deleted record
    EXPECT_EQ(list.notices, 1);
    EXPECT_EQ(list.selectedCount(), 0);
    EXPECT_EQ(list.currentRow(), -1);
    // Row a was not selected, so deleting it changes nothing for the parent and the count stays at
    // 1.
    list.deleteRow(0);
    EXPECT_EQ(list.notices, 1);
    list.add("c");
    list.selectRange(-1, -1, false);
    list.clearRows();
    EXPECT_EQ(list.notices, 2);
}

TEST(ReportRows, TypeAhead)
{
    TestList list;
    list.group(1, "Group");
    for (const char* t : {"apple", "Beta", "bet", "cherry", "Zed"})
        list.add(t, 1);

    const struct {
        const char* typed;
        const char* found;
    } cases[] = {
        {"b", "Beta"},     // first prefix from the top
        {"bet", "bet"},    // the exact match beats the longer row
        {"xc", "cherry"},  // starts no row: falls back to its second letter
        {"Z", "Zed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Zero empties the collected letters; otherwise "bet" would be added to the "b" of the
        // case before.
        list.typeAhead(0);
        // No current row makes each case scan from the top, whatever the previous one found.
        list.setCurrent(-1, false);
        for (const char* p = c.typed; *p; ++p)
            list.typeAhead(*p);
        ASSERT_GE(list.currentRow(), 0);
        EXPECT_STREQ(list.row(list.currentRow())->text.c_str(), c.found);
    }
    // From the last row the scan starts over at the top.
    list.typeAhead(0);
    // Zed, the last row, is still current from the loop above.
    list.typeAhead('a');
    EXPECT_STREQ(list.row(list.currentRow())->text.c_str(), "apple");

    EXPECT_FALSE(list.typeAheadText().isEmpty());
    EXPECT_EQ(list.typeAheadClock()->interval(), 1400u);
    // Fires the clock by hand, so the test need not wait for the interval to see the letters
    // dropped.
    list.typeAheadClock()->fire();
    EXPECT_TRUE(list.typeAheadText().isEmpty());
}

TEST(ReportRows, AutoSizeColumns)
{
    TestList list;
    list.columns = {{"Name", 10}, {"Hidden", 0}, {"Long title", 10}};
    list.add("abc")->setCellText(2, "x");
    list.add("a very long name that runs on")->setCellText(2, "yy");
    // An end of -1 reaches the last column. Column 0: 29 characters make 203 + 14 + 2 = 219, cut
    // to 200. Column 2: its title needs 88, more than the 30 of the cell "yy".
    const int total = list.autoSizeColumns(0, -1);
    // Cells: text + 2 "X" + 2, titles: text + 2 "X" + 4, at most the limit; hidden stays hidden.
    EXPECT_EQ(list.columns[0].width, 200);
    EXPECT_EQ(list.columns[1].width, 0);
    EXPECT_EQ(list.columns[2].width, 7 * 10 + 14 + 4);
    EXPECT_EQ(total, 200 + 88);
    EXPECT_EQ(list.contentWidth(), 288);
}

TEST(ReportRows, CellFormattingIsBounded)
{
    TestList list;
    list.add("row");
    const std::string name(3000, 'n');
    // The name alone overfills the cell, so the text is cut at 1023 characters and the call still
    // answers 1.
    ASSERT_EQ(list.setCellTextF(0, 1, "%s %%d", name.c_str()), 1);
    EXPECT_EQ(list.row(0)->cellText(1).length(), 1023);
    // There is no row 5, so nothing is written and the answer is 0.
    EXPECT_EQ(list.setCellTextF(5, 0, "x"), 0);
}
