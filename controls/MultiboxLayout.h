#pragma once
// The arithmetic of the Multibox grid, apart from its windows: the metrics of a style, the column
// rectangles with their carried fractions, the sideways shift that keeps column 0 in place, the row under
// a point, the scroll that brings a cell into view, block moves of rows and the Tab-order scan. The grid
// calls these with what it measured; tests call them with numbers.

#include "foundation/IntGeometry.h"

#include <functional>
#include <vector>

// A cell's place in the grid, both 0-based; (-1, -1) is no cell.
struct CellPosition {
    int column = -1;
    int row = -1;

    CellPosition() = default;
    CellPosition(int column, int row) : column(column), row(row) {}
    bool isNone() const { return column < 0 || row < 0; }
    bool equals(const CellPosition& other) const { return column == other.column && row == other.row; }
};

// Everything the layout measures, in pixels of the grid's client area.
struct MultiboxMetrics {
    int horizontalMargin = 0;
    int verticalMargin = 0;
    int insetX = 0;
    int insetY = 0;
    int charWidth = 0;   // of "X"
    int rowHeight = 1;
    int columnsLeft = 0;
    int rowsTop = 0;
    int columnsRight = 0;
    int rowsBottom = 0;
    int visibleRows = 0;
    int headerHeight = 0;
    int leftover = 0;    // the strip below the last whole row
    int columnGap = 0;
    bool roomForRows = false; // the client area holds the heading and at least one row
};

// The metrics of a style (0 plain, 1 sunken columns, 2 raised cells) for a client rectangle. charSize is
// "X" in the grid's font; headingText says whether any column has a heading text, tallestImage is the
// height of the tallest heading image (0 for none). Without room for a row, visibleRows and leftover are 0.
MultiboxMetrics MultiboxMetricsFor(int style, const IntPoint& charSize, bool headingText, int tallestImage,
                                   const IntRect& client, int columnCount, int gapBase);

// The pixel width of each column: its share (percent) of the available width. The fraction each column
// drops is carried on, and a column gets one more pixel whenever the carry reaches a whole one, so that
// shares adding up to 100 fill the available width exactly.
std::vector<int> MultiboxColumnWidths(const std::vector<double>& shares, int available);

// The unscrolled column rectangles, side by side from left with gap pixels between them.
std::vector<IntRect> MultiboxColumnRects(const std::vector<int>& widths, const MultiboxMetrics& metrics);

// The last horizontal scroll position: the number of columns at which the running sum of the shares
// (truncated) exceeds 100. 0 when everything fits.
int MultiboxHorizontalRange(const std::vector<double>& shares);

// Shifts the unscrolled rectangles for the scroll position first (columns 1 to first hidden): column 0
// stays at the left, the columns after the hidden ones follow it, and a column that would overlap column
// 0 is moved out of the client area (left of it by twice column 0's limit).
void MultiboxShiftColumns(std::vector<IntRect>& rects, const std::vector<int>& widths, int first,
                          const MultiboxMetrics& metrics);

// The row at y in a pane: firstVisibleRow + y / rowHeight, limited when asked to the rows that exist and
// to the visible ones.
int MultiboxRowAtY(int y, int firstVisibleRow, const MultiboxMetrics& metrics, int rowCount, bool clampToVisible,
                   bool clampToRows);

// A cell's rectangle in its pane: the column's width, rowHeight high, counted from the first visible row.
IntRect MultiboxCellRect(int columnWidth, int row, int firstVisibleRow, int rowHeight);

// The first visible row after scrolling row into view: the row becomes the last visible row when it lies
// below, the first when it lies above; unchanged when it is visible.
int MultiboxRowScrollFor(int row, int firstVisibleRow, int visibleRows);

// The horizontal position that shows column, or -1 to stay. Column 0 is always visible; a column hidden
// to the left, or one at or past the first column that does not fit on the right, becomes the first one
// after column 0.
int MultiboxColumnScrollFor(int column, int firstColumn, const std::vector<IntRect>& rects,
                            const MultiboxMetrics& metrics);

// Whether count rows from `from` may move to stand before the row that had index `to`.
bool MultiboxMoveIsValid(int rowCount, int from, int to, int count);
// Where the row at index row stands after such a move (a target inside the block moves nothing).
int MultiboxRowAfterMove(int row, int from, int to, int count);
// Moves the block in place: the rows between block and target close up and the block lands before `to`.
template <class T> void MultiboxMoveBlock(T* items, int from, int to, int count);

// One slot as the Tab scan sees it.
struct TabStop {
    bool eligible = false; // a cell that can become current
    int order = -1;        // its tab order; -1 keeps it out
};

// The next (forward) or previous cell in tab order from current (none: from the start or the end). Cells
// are ordered by tab order and, among equal numbers, by their place row by row and column by column, so
// that Tab visits every cell of a number before the next number. A tab order of -1 never wins.
CellPosition MultiboxTabTarget(int rowCount, const std::function<int(int row)>& slotsInRow,
                               const std::function<TabStop(int column, int row)>& stopAt, CellPosition current,
                               bool forward);

template <class T> void MultiboxMoveBlock(T* items, int from, int to, int count)
{
    if (!items || count <= 0)
        return;
    auto rotate = [items](int first, int middle, int last) {
        // Reverse the two parts and then the whole: the block and the rows it passes change places.
        auto reverse = [items](int a, int b) {
            for (--b; a < b; ++a, --b) {
                T keep = items[a];
                items[a] = items[b];
                items[b] = keep;
            }
        };
        reverse(first, middle);
        reverse(middle, last);
        reverse(first, last);
    };
    if (to >= from + count)
        rotate(from, from + count, to);
    else if (to < from)
        rotate(to, from, from + count);
}
