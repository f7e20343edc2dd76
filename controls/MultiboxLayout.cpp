#include "controls/MultiboxLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Shares such as 100 / 3 leave their fractions a hair below the whole pixel they add up to.
constexpr double PixelTolerance = 1e-7;

} // namespace

MultiboxMetrics MultiboxMetricsFor(int style, const IntPoint& charSize, bool headingText, int tallestImage,
                                   const IntRect& client, int columnCount, int gapBase)
{
    MultiboxMetrics m;
    m.charWidth = charSize.x;
    m.rowHeight = charSize.y + 2;
    m.horizontalMargin = 2;
    m.verticalMargin = style == 0 ? 1 : 2;
    const int height = client.bottom - client.top;

    int heading = headingText ? m.rowHeight : 0;
    heading = std::max(heading, tallestImage);
    m.headerHeight = heading + m.verticalMargin + 1;

    m.insetX = m.horizontalMargin + (style == 2 ? 2 : 4);
    m.insetY = m.verticalMargin + 2;
    if (style == 2)
        m.rowHeight += 4;
    m.rowHeight = std::max(1, m.rowHeight);

    m.rowsTop = m.headerHeight;
    m.rowsBottom = height - m.insetY;
    m.roomForRows = m.rowsBottom - m.rowsTop >= m.rowHeight;
    if (m.roomForRows) {
        m.leftover = (m.rowsBottom - m.rowsTop) % m.rowHeight;
        m.rowsBottom -= m.leftover;
        m.visibleRows = (m.rowsBottom - m.rowsTop) / m.rowHeight;
    }

    m.columnGap = gapBase + 2 * m.horizontalMargin;
    m.columnsLeft = style == 2 ? m.horizontalMargin : m.insetX;
    const int available = (client.right - client.left) - 2 * m.insetX - std::max(0, columnCount - 1) * m.columnGap;
    m.columnsRight = m.columnsLeft + available;
    return m;
}

std::vector<int> MultiboxColumnWidths(const std::vector<double>& shares, int available)
{
    std::vector<int> widths;
    widths.reserve(shares.size());
    double carry = 0.0;
    for (double share : shares) {
        const double exact = available * share * 0.01;
        double whole = std::floor(exact + PixelTolerance);
        carry += exact - whole;
        if (carry >= 1.0 - PixelTolerance) {
            carry -= 1.0;
            whole += 1.0;
        }
        widths.push_back(static_cast<int>(whole));
    }
    return widths;
}

std::vector<IntRect> MultiboxColumnRects(const std::vector<int>& widths, const MultiboxMetrics& metrics)
{
    std::vector<IntRect> rects;
    rects.reserve(widths.size());
    int x = metrics.columnsLeft;
    for (int w : widths) {
        rects.emplace_back(x, metrics.rowsTop, x + w, metrics.rowsBottom);
        x += w + metrics.columnGap;
    }
    return rects;
}

int MultiboxHorizontalRange(const std::vector<double>& shares)
{
    double sum = 0.0;
    int over = 0;
    for (double share : shares) {
        sum += share;
        if (static_cast<long long>(sum) > 100)
            ++over;
    }
    return over;
}

void MultiboxShiftColumns(std::vector<IntRect>& rects, const std::vector<int>& widths, int first,
                          const MultiboxMetrics& metrics)
{
    const int n = static_cast<int>(std::min(rects.size(), widths.size()));
    if (n == 0)
        return;
    int shift = 0;
    for (int i = 1; i <= first && i < n; ++i)
        shift += widths[static_cast<size_t>(i)] + metrics.columnGap;
    rects[0] = IntRect(metrics.columnsLeft, metrics.rowsTop, metrics.columnsLeft + widths[0], metrics.rowsBottom);
    const int limit = rects[0].right + metrics.columnGap;
    for (int i = 1; i < n; ++i) {
        IntRect& r = rects[static_cast<size_t>(i)];
        r.left -= shift;
        r.right = r.left + widths[static_cast<size_t>(i)];
        if (r.left < limit)
            r.offsetX(-2 * limit);
    }
}

int MultiboxRowAtY(int y, int firstVisibleRow, const MultiboxMetrics& metrics, int rowCount, bool clampToVisible,
                   bool clampToRows)
{
    int row = firstVisibleRow + y / std::max(1, metrics.rowHeight);
    if (clampToRows)
        row = std::max(0, std::min(row, rowCount - 1));
    if (clampToVisible)
        row = std::max(firstVisibleRow, std::min(row, firstVisibleRow + metrics.visibleRows - 1));
    return row;
}

IntRect MultiboxCellRect(int columnWidth, int row, int firstVisibleRow, int rowHeight)
{
    const int top = rowHeight * (row - firstVisibleRow);
    return IntRect(0, top, columnWidth, top + rowHeight);
}

int MultiboxRowScrollFor(int row, int firstVisibleRow, int visibleRows)
{
    const int below = row - visibleRows - firstVisibleRow + 1;
    if (below > 0)
        return firstVisibleRow + below;
    if (firstVisibleRow - row > 0)
        return row;
    return firstVisibleRow;
}

int MultiboxColumnScrollFor(int column, int firstColumn, const std::vector<IntRect>& rects,
                            const MultiboxMetrics& metrics)
{
    const int n = static_cast<int>(rects.size());
    if (column <= 0 || column >= n || firstColumn < 0)
        return -1;
    // Setting the position to the column itself would hide it (the position counts the hidden columns):
    // the column becomes the first one shown after column 0 instead.
    if (column <= firstColumn)
        return column - 1;
    // columnsRight leaves out the gaps between the columns; the columns themselves reach that much further.
    const int right = metrics.columnsRight + (n - 1) * metrics.columnGap;
    int outside = firstColumn + 1;
    while (outside < n) {
        const IntRect& r = rects[static_cast<size_t>(outside)];
        if (r.left < metrics.columnsLeft || r.right > right)
            break;
        ++outside;
    }
    if (outside < n && column >= outside && column - 1 != firstColumn)
        return column - 1;
    return -1;
}

bool MultiboxMoveIsValid(int rowCount, int from, int to, int count)
{
    return rowCount > 0 && count > 0 && from != to && to >= 0 && to <= rowCount && from >= 0
        && from + count <= rowCount;
}

int MultiboxRowAfterMove(int row, int from, int to, int count)
{
    const bool inBlock = row >= from && row < from + count;
    if (to >= from + count) {
        if (inBlock)
            return row - from + to - count;
        if (row >= from + count && row < to)
            return row - count;
    } else if (to < from) {
        if (inBlock)
            return row - from + to;
        if (row >= to && row < from)
            return row + count;
    }
    return row;
}

CellPosition MultiboxTabTarget(int rowCount, const std::function<int(int row)>& slotsInRow,
                               const std::function<TabStop(int column, int row)>& stopAt, CellPosition current,
                               bool forward)
{
    // The key of a cell is (tab order, scan index); the current cell's key is the one to step from.
    long long currentScan = -1;
    int currentOrder = forward ? -1 : INT_MAX;
    long long scan = 0;
    if (!current.isNone()) {
        for (int r = 0; r < rowCount && currentScan < 0; ++r) {
            const int slots = slotsInRow(r);
            if (r == current.row && current.column < slots) {
                currentScan = scan + current.column;
                currentOrder = stopAt(current.column, current.row).order;
            }
            scan += slots;
        }
    }
    auto before = [](int orderA, long long scanA, int orderB, long long scanB) {
        return orderA < orderB || (orderA == orderB && scanA < scanB);
    };
    CellPosition best;
    int bestOrder = 0;
    long long bestScan = 0;
    scan = 0;
    for (int r = 0; r < rowCount; ++r) {
        const int slots = slotsInRow(r);
        for (int c = 0; c < slots; ++c, ++scan) {
            const TabStop stop = stopAt(c, r);
            if (!stop.eligible || stop.order < 0)
                continue;
            if (forward) {
                if (currentScan >= 0 ? !before(currentOrder, currentScan, stop.order, scan) : stop.order <= currentOrder)
                    continue;
                if (best.isNone() || before(stop.order, scan, bestOrder, bestScan)) {
                    best = CellPosition(c, r);
                    bestOrder = stop.order;
                    bestScan = scan;
                }
            } else {
                if (currentScan >= 0 ? !before(stop.order, scan, currentOrder, currentScan) : stop.order >= currentOrder)
                    continue;
                if (best.isNone() || before(bestOrder, bestScan, stop.order, scan)) {
                    best = CellPosition(c, r);
                    bestOrder = stop.order;
                    bestScan = scan;
                }
            }
        }
    }
    return best;
}
