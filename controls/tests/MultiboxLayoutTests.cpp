// The grid's arithmetic without a window: metrics per style, column widths with the carried fraction,
// the sideways shift with column 0 fixed, rows under a point, the scroll that shows a cell, block moves of
// rows and the Tab-order scan.

#include "controls/MultiboxLayout.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

const IntPoint CharSize(7, 13); // "X": rows are 15 high before style 2 adds 4

TEST(MultiboxLayout, MetricsOfEachStyle)
{
    // Style 1 traced: 200 less the inset of 4 is 196, and less the heading of 18 it leaves 178.
    // That holds 11 rows of 15 = 165, so the rows end at 18 + 165 = 183 and 13 pixels are left
    // over.
    struct Case {
        int style;
        bool heading;
        int image;
        int rowHeight, header, insetX, insetY, columnsLeft, columnsRight, rowsBottom, leftover, visible;
    };
    // Client 300 x 200, two columns, gap base -2 (gap 2).
    const Case cases[] = {
        {0, true, 0, 15, 17, 6, 3, 6, 292, 197, 0, 12},
        {1, true, 0, 15, 18, 6, 4, 6, 292, 183, 13, 11},
        {2, true, 0, 19, 18, 4, 4, 2, 292, 189, 7, 9},  // the heading measures the row before the +4
        {0, false, 0, 15, 2, 6, 3, 6, 292, 197, 0, 13},
        {2, false, 24, 19, 27, 4, 4, 2, 292, 179, 17, 8}, // an image heading sets the height
    };
    for (const Case& c : cases) {
        const MultiboxMetrics m =
            MultiboxMetricsFor(c.style, CharSize, c.heading, c.image, IntRect(0, 0, 300, 200), 2, -2);
        // Names the case in each message, since one loop checks all of them and a bare number
        // would not tell which failed.
        const std::string what = "style " + std::to_string(c.style) + (c.heading ? " heading" : "")
            + " image " + std::to_string(c.image);
        EXPECT_EQ(m.charWidth, 7) << what;
        EXPECT_EQ(m.rowHeight, c.rowHeight) << what;
        EXPECT_EQ(m.headerHeight, c.header) << what;
        EXPECT_EQ(m.rowsTop, c.header) << what;
        EXPECT_EQ(m.insetX, c.insetX) << what;
        EXPECT_EQ(m.insetY, c.insetY) << what;
        EXPECT_EQ(m.columnGap, 2) << what;
        EXPECT_EQ(m.columnsLeft, c.columnsLeft) << what;
        EXPECT_EQ(m.columnsRight, c.columnsRight) << what;
        EXPECT_EQ(m.rowsBottom, c.rowsBottom) << what;
        EXPECT_EQ(m.leftover, c.leftover) << what;
        EXPECT_EQ(m.visibleRows, c.visible) << what;
        // The rows' area is cut to a multiple of the row height, and the rest goes to leftover.
        // For the last case, 179 - 27 = 152 is 8 rows of 19, and 179 + 17 gives the 196 above the
        // inset.
        EXPECT_EQ((m.rowsBottom - m.rowsTop) % m.rowHeight, 0) << what << ": whole rows only";
        EXPECT_TRUE(m.roomForRows) << what;
    }
}

TEST(MultiboxLayout, AClientLowerThanTheHeadingAndOneRowHasNoRows)
{
    // Style 0: heading 17, bottom inset 3, a row 15: 35 holds one row, 34 none.
    const MultiboxMetrics fits = MultiboxMetricsFor(0, CharSize, true, 0, IntRect(0, 0, 300, 35), 2, -2);
    EXPECT_TRUE(fits.roomForRows);
    EXPECT_EQ(fits.visibleRows, 1);
    const MultiboxMetrics low = MultiboxMetricsFor(0, CharSize, true, 0, IntRect(0, 0, 300, 34), 2, -2);
    EXPECT_FALSE(low.roomForRows);
    EXPECT_EQ(low.visibleRows, 0);
}

TEST(MultiboxLayout, SharesBeyondAHundredScrollSideways)
{
    EXPECT_EQ(MultiboxHorizontalRange({50, 50}), 0) << "50 + 50 fits";
    EXPECT_EQ(MultiboxHorizontalRange({50, 50, 50}), 1);
    // The running sums are 30, 60, 90, 120 and 150. Two of them lie beyond 100, which gives the 2
    // positions to scroll.
    EXPECT_EQ(MultiboxHorizontalRange({30, 30, 30, 30, 30}), 2);
    EXPECT_EQ(MultiboxHorizontalRange({100.9}), 0) << "the running sum is truncated";
    EXPECT_EQ(MultiboxHorizontalRange({}), 0);
}

TEST(MultiboxLayout, CarriedFractionsFillTheAvailableWidthExactly)
{
    struct Case {
        std::vector<double> shares;
        int available;
        std::vector<int> widths;
    };
    // A third has no exact binary form, so the sum of three can miss a whole number by a hair; the
    // last column must still get its full width.
    const double third = 100.0 / 3.0;
    const Case cases[] = {
        {{25, 25, 25, 25}, 301, {75, 75, 75, 76}},
        {{third, third, third}, 100, {33, 33, 34}},
        {{third, third, third}, 599, {199, 200, 200}},
        {{33.3, 33.3, 33.4}, 1000, {333, 333, 334}},
        {{10, 20, 30, 40}, 287, {28, 58, 86, 115}},
        {{50, 50}, 285, {142, 143}},
        {{100}, 0, {0}},
    };
    // Each width is cut to whole pixels and the lost fraction is added to the next column. For 10,
    // 20, 30, 40 in 287: 28.7 gives 28, 57.4 + 0.7 gives 58, 86.1 + 0.1 gives 86, and 114.8 + 0.2
    // gives 115.
    for (const Case& c : cases) {
        const std::vector<int> widths = MultiboxColumnWidths(c.shares, c.available);
        EXPECT_EQ(widths, c.widths) << "available " << c.available;
        // Holds because the shares of each case add up to 100; with larger sums the columns would
        // run beyond the available width.
        EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0), c.available);
    }
}

TEST(MultiboxLayout, ScrollingHidesColumnsAfterTheFirstWhichStays)
{
    const MultiboxMetrics m = MultiboxMetricsFor(0, CharSize, true, 0, IntRect(0, 0, 300, 200), 3, -2);
    const std::vector<int> widths = MultiboxColumnWidths({50, 50, 50}, m.columnsRight - m.columnsLeft);
    // Three columns have two gaps of 2 between them, so 300 - 2 * 6 - 2 * 2 = 284 pixels remain,
    // and a share of 50 is 142.
    ASSERT_EQ(widths, (std::vector<int>{142, 142, 142}));
    std::vector<IntRect> rects = MultiboxColumnRects(widths, m);
    EXPECT_TRUE(rects[1].equals(IntRect(150, 17, 292, 197)));

    MultiboxShiftColumns(rects, widths, 1, m);
    EXPECT_TRUE(rects[0].equals(IntRect(6, 17, 148, 197))) << "column 0 stays at the left";
    EXPECT_LE(rects[1].right, 0) << "column 1 is moved out of the client area";
    EXPECT_EQ(rects[1].width(), 142);
    // Column 2 lands exactly where column 1 stood: column 0 ends at 148, and a gap of 2 leads to
    // 150.
    EXPECT_TRUE(rects[2].equals(IntRect(150, 17, 292, 197))) << "column 2 follows column 0";

    // The shift changes the rectangles in place, so position 0 is tried on a fresh set.
    std::vector<IntRect> back = MultiboxColumnRects(widths, m);
    MultiboxShiftColumns(back, widths, 0, m);
    EXPECT_TRUE(back[1].equals(IntRect(150, 17, 292, 197))) << "position 0 shows everything unshifted";
}

TEST(MultiboxLayout, RowsUnderAPointAndCellRectangles)
{
    const MultiboxMetrics m = MultiboxMetricsFor(0, CharSize, true, 0, IntRect(0, 0, 300, 200), 2, -2);
    ASSERT_EQ(m.visibleRows, 12);
    struct Case {
        // y counts from the top of the first shown row, here row 5 with rows 15 high: 14 is still
        // row 5, 15 is row 6, and 500 / 15 = 33 gives row 38. With visible set, the result stops
        // at the last shown row, 5 + 12 - 1 = 16; with rows set, at the last existing one, and an
        // empty grid gives 0. A y of -20 gives row 4, above the shown ones.
        int y, rowCount;
        bool visible, rows;
        int row;
    };
    const Case cases[] = {
        {0, 30, false, false, 5},   {14, 30, false, false, 5},  {15, 30, false, false, 6},
        {500, 30, false, false, 38}, {500, 30, true, false, 16}, {300, 8, false, true, 7},
        {-20, 30, false, true, 4},  {0, 0, false, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MultiboxRowAtY(c.y, 5, m, c.rowCount, c.visible, c.rows), c.row) << "y " << c.y;

    // Row 7 is the third one shown when row 5 is the first, so it starts at 2 * 15 = 30. The
    // rectangle is relative to its column, hence the left edge 0.
    EXPECT_TRUE(MultiboxCellRect(142, 7, 5, 15).equals(IntRect(0, 30, 142, 45)));
    EXPECT_TRUE(MultiboxCellRect(142, 5, 5, 19).equals(IntRect(0, 0, 142, 19)));
}

TEST(MultiboxLayout, TheCurrentCellIsScrolledIntoView)
{
    // Vertically: the row becomes the last visible row from below, the first from above.
    EXPECT_EQ(MultiboxRowScrollFor(20, 5, 12), 9);
    // Rows 5 to 16 are shown, so row 17 is just below. To make it the last of 12, the first has to
    // be 17 - 11 = 6.
    EXPECT_EQ(MultiboxRowScrollFor(17, 5, 12), 6);
    EXPECT_EQ(MultiboxRowScrollFor(16, 5, 12), 5) << "the last visible row";
    EXPECT_EQ(MultiboxRowScrollFor(3, 5, 12), 3);
    EXPECT_EQ(MultiboxRowScrollFor(10, 5, 12), 5);

    // Sideways: three columns of 50 in 300 pixels; column 2 does not fit beside column 1.
    const MultiboxMetrics m = MultiboxMetricsFor(0, CharSize, true, 0, IntRect(0, 0, 300, 200), 3, -2);
    const std::vector<int> widths = MultiboxColumnWidths({50, 50, 50}, m.columnsRight - m.columnsLeft);
    std::vector<IntRect> unscrolled = MultiboxColumnRects(widths, m);
    // The result -1 means that no scrolling is needed; any other value is the new position.
    EXPECT_EQ(MultiboxColumnScrollFor(0, 0, unscrolled, m), -1) << "column 0 is always shown";
    EXPECT_EQ(MultiboxColumnScrollFor(1, 0, unscrolled, m), -1) << "column 1 is shown";
    EXPECT_EQ(MultiboxColumnScrollFor(2, 0, unscrolled, m), 1) << "column 2 becomes the first after column 0";
    std::vector<IntRect> scrolled = unscrolled;
    MultiboxShiftColumns(scrolled, widths, 1, m);
    // The position passed in and the rectangles belong together: position 1 goes with rectangles
    // already shifted by 1.
    EXPECT_EQ(MultiboxColumnScrollFor(2, 1, scrolled, m), -1);
    EXPECT_EQ(MultiboxColumnScrollFor(1, 1, scrolled, m), 0) << "a hidden column comes back";

    // Four columns of 25 fit exactly: none needs scrolling.
    const MultiboxMetrics four = MultiboxMetricsFor(0, CharSize, true, 0, IntRect(0, 0, 300, 200), 4, -2);
    // Three gaps leave 282 pixels, or 70.5 for each column. With the carried halves the widths
    // come to 70, 71, 70 and 71, which fills the space without going past the edge.
    const std::vector<int> quarter = MultiboxColumnWidths({25, 25, 25, 25}, four.columnsRight - four.columnsLeft);
    const std::vector<IntRect> all = MultiboxColumnRects(quarter, four);
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(MultiboxColumnScrollFor(column, 0, all, four), -1) << column;
}

TEST(MultiboxLayout, BlockMovesOfRows)
{
    struct Case {
        // The target is the row before which the block is put, counted before the move. Moving 2
        // rows from 2 to 6 puts them ahead of old row 6, so they end up at 4 and 5. A target equal
        // to the row count means the end.
        int from, to, count;
        std::vector<int> after;
    };
    const Case cases[] = {
        {2, 6, 2, {0, 1, 4, 5, 2, 3, 6, 7, 8, 9}},  // down
        {0, 10, 3, {3, 4, 5, 6, 7, 8, 9, 0, 1, 2}}, // down to the end
        {5, 1, 2, {0, 5, 6, 1, 2, 3, 4, 7, 8, 9}},  // up
        {9, 0, 1, {9, 0, 1, 2, 3, 4, 5, 6, 7, 8}},  // the last to the top
        {2, 3, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},  // into itself: nothing moves
        {4, 5, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},  // before its own follower: the same place
    };
    for (const Case& c : cases) {
        // A target inside the block or right behind it is valid and changes nothing, whereas a
        // target equal to the start is refused below.
        ASSERT_TRUE(MultiboxMoveIsValid(10, c.from, c.to, c.count));
        std::vector<int> rows(10);
        // Each entry starts as its own index, so after the move the content of a place tells which
        // row came there.
        std::iota(rows.begin(), rows.end(), 0);
        MultiboxMoveBlock(rows.data(), c.from, c.to, c.count);
        EXPECT_EQ(rows, c.after) << c.from << " -> " << c.to;
        // Checks that the computed index agrees with the real move for every row, not just those
        // in the block. In the first case row 4 moves up to 2, and rows[2] is indeed 4.
        for (int r = 0; r < 10; ++r)
            EXPECT_EQ(rows[static_cast<size_t>(MultiboxRowAfterMove(r, c.from, c.to, c.count))], r)
                << "row " << r << " followed by its index, " << c.from << " -> " << c.to;
    }

    struct Refused {
        int rows, from, to, count;
        const char* why;
    };
    // Each entry breaks one limit: a target of 10 is still allowed with 10 rows but 11 is not, and
    // a block of 3 from row 8 would need a row 10.
    const Refused refused[] = {
        {0, 0, 0, 1, "no rows"},        {10, 2, 5, 0, "nothing to move"}, {10, 2, 5, -1, "negative count"},
        {10, 3, 3, 1, "from = to"},     {10, 2, -1, 1, "target before the first row"},
        {10, 2, 11, 1, "target past the end"}, {10, -1, 5, 1, "block before the first row"},
        {10, 8, 2, 3, "block past the end"},
    };
    for (const Refused& r : refused)
        EXPECT_FALSE(MultiboxMoveIsValid(r.rows, r.from, r.to, r.count)) << r.why;
}

TEST(MultiboxLayout, TabOrderVisitsEqualNumbersRowByRowAndNeverMinusOne)
{
    // Tab orders by row; 'x' marks a cell that cannot become current (disabled), -1 a button.
    struct Slot {
        bool eligible;
        int order;
    };
    // The rows differ in length and one is empty, so the scan has to ask for the number of slots
    // in each row before it looks at a cell.
    const std::vector<std::vector<Slot>> grid = {
        {{true, 1}, {true, 1}, {true, -1}, {true, 2}},
        {{true, 1}, {false, 0}, {true, 3}},
        {},
        {{true, 0}},
    };
    auto slots = [&](int row) { return static_cast<int>(grid[static_cast<size_t>(row)].size()); };
    auto stop = [&](int column, int row) {
        const Slot& s = grid[static_cast<size_t>(row)][static_cast<size_t>(column)];
        TabStop t;
        t.eligible = s.eligible;
        t.order = s.order;
        return t;
    };
    // Order 0 comes first although it stands in the last row; the other 0, at (1, 1), cannot
    // become current and is left out. Then follow the three cells with 1, row by row, then 2 and
    // 3.
    const std::vector<CellPosition> forward = {{0, 3}, {0, 0}, {1, 0}, {0, 1}, {3, 0}, {2, 1}};
    // Starts as no cell at all, from which the forward scan gives the first stop. Each result is
    // the start of the next search.
    CellPosition at;
    for (const CellPosition& expected : forward) {
        at = MultiboxTabTarget(4, slots, stop, at, true);
        EXPECT_TRUE(at.equals(expected)) << "got (" << at.column << ", " << at.row << ")";
    }
    EXPECT_TRUE(MultiboxTabTarget(4, slots, stop, at, true).isNone()) << "nothing after the last";

    // Going backwards from no cell gives the last stop, and the way back must be the exact reverse
    // of the way forward.
    CellPosition back;
    for (auto it = forward.rbegin(); it != forward.rend(); ++it) {
        back = MultiboxTabTarget(4, slots, stop, back, false);
        EXPECT_TRUE(back.equals(*it)) << "got (" << back.column << ", " << back.row << ")";
    }
    // At the first stop the search ends with none: the function itself does not wrap round.
    EXPECT_TRUE(MultiboxTabTarget(4, slots, stop, back, false).isNone());
    EXPECT_TRUE(MultiboxTabTarget(4, slots, stop, CellPosition(2, 0), false).isNone())
        << "from a button (-1) there is nothing before";
}

} // namespace
