/*
 * Works out picture layout numbers from its arguments alone, without touching a device or a job. A
 * parts grid takes two calls: ChoosePartsGrid picks rows and columns from a physical size, then
 * PartsGridCells cuts a device rectangle by them and must be given the same part count. The
 * margins and cells use integer division, so they can leave a few units of the rectangle
 * uncovered. The duct and airturn rules work in plain doubles and leave scaling to the caller.
 */
#include "reports/fields/PictureRules.h"

#include <algorithm>
#include <cmath>
#include <utility>

bool PictureTurnsPart(double width, double height, bool hasLabel)
{
    return hasLabel && 2 * width < height;
}

IntRect PictureMarginRect(const IntRect& rect, int percent)
{
    // Rounds toward zero: 5 percent of a width of 250 gives 12, not 12.5.
    const int dx = percent * rect.width() / 100;
    const int dy = percent * rect.height() / 100;
    return IntRect(rect.left + dx, rect.top + dy, rect.right - dx, rect.bottom - dy);
}

PartsGrid ChoosePartsGrid(double width, double height, int parts)
{
    PartsGrid grid;
    // Written as !(x > 0) so that a NaN size is turned away as well; rows stays 0, which
    // PartsGridCells answers with no cells.
    if (parts <= 0 || !(width > 0) || !(height > 0))
        return grid;
    if (height > width) {
        std::swap(width, height);
        grid.exchanged = true;
    }
    grid.ratio = width / height;
    bool chosen = false;
    // Tries every row count k with q = parts / k whole columns. For 300 x 100 and 6 parts the
    // ratio is 3: k = 1 gives 6 (off by 3), k = 2 gives 3 / 2 (off by 1.5), k = 3 gives 2 / 3 (off
    // by 2.33), so 2 rows of 3 win. On a tie the smaller k stays.
    for (int k = 1; k < parts; k++) {
        const int q = parts / k;
        const double d = std::fabs(double(q) / k - grid.ratio);
        if (!chosen || d < grid.distance) {
            grid.k = k;
            grid.q = q;
            grid.distance = d;
            chosen = true;
        }
    }
    // A single part never enters the loop and gets one cell.
    if (!chosen) {
        grid.k = 1;
        grid.q = 1;
        grid.distance = std::fabs(1 - grid.ratio);
    }
    // The search ran on the lying rectangle, so a standing one swaps the result: 100 x 300 with 6
    // parts becomes 3 rows of 2.
    grid.rows = grid.k;
    grid.columns = grid.q;
    // A single column of a tall rectangle already stands the right way up.
    if (grid.exchanged && !(grid.q == 1 && grid.k < parts))
        std::swap(grid.rows, grid.columns);
    return grid;
}

std::vector<IntRect> PartsGridCells(const IntRect& rect, const PartsGrid& grid, int parts)
{
    std::vector<IntRect> cells;
    if (grid.rows <= 0 || grid.columns <= 0 || parts <= 0)
        return cells;
    const int cellHeight = rect.height() / grid.rows;
    for (int row = 0; row < grid.rows; row++) {
        // The last row absorbs the remainder of parts / k: 7 parts on 2 rows of 3 give 3 cells,
        // then 4 narrower ones.
        const int inRow = row == grid.rows - 1 ? parts - grid.columns * (grid.rows - 1) : grid.columns;
        if (inRow <= 0)
            break;
        const int cellWidth = rect.width() / inRow;
        const int top = rect.top + row * cellHeight;
        for (int i = 0; i < inRow; i++) {
            const int left = rect.left + i * cellWidth;
            cells.emplace_back(left, top, left + cellWidth, top + cellHeight);
        }
    }
    return cells;
}

IntRect FitBitmapRect(const IntRect& rect, int bitmapWidth, int bitmapHeight, double rx, double ry)
{
    if (rx == 0 || ry == 0 || bitmapWidth <= 0 || bitmapHeight <= 0)
        return IntRect();
    // Physical size of the rectangle; the larger pixels-per-unit scale then makes both sides fit.
    // A 400 x 400 bitmap in 600 x 300 at 300 units each way gives max(200, 400) = 400, so it is
    // drawn 300 x 300, 150 in from the left.
    const double w = rect.width() / rx;
    const double h = rect.height() / ry;
    double scale = 1;
    if (w != 0 && h != 0)
        scale = std::max(bitmapWidth / w, bitmapHeight / h);
    if (scale == 0)
        scale = 1;
    const int fittedWidth = ClampToInt32(bitmapWidth * rx / scale);
    const int fittedHeight = ClampToInt32(bitmapHeight * ry / scale);
    const int left = rect.left + (rect.width() - fittedWidth) / 2;
    const int top = rect.top + (rect.height() - fittedHeight) / 2;
    return IntRect(left, top, left + fittedWidth, top + fittedHeight);
}

DuctPieceBlank DuctBlankOutsideSplit(double itemLength, double connectorDimension, bool fullWidth)
{
    DuctPieceBlank blank{connectorDimension, itemLength};
    // A connector of 50 on an item of 800 is below 100, so the length becomes 200. The 0.75 factor
    // comes last and does not affect these proportion tests.
    if (blank.length < blank.breadth / 8)
        blank.length = blank.breadth / 4;
    if (blank.breadth < blank.length / 8)
        blank.breadth = blank.length / 8;
    if (!fullWidth)
        blank.breadth *= 0.75;
    return blank;
}

DuctPieceBlank DuctBlankInSplit(double sectionLength, double rectWidth, double rectHeight, bool fullWidth)
{
    DuctPieceBlank blank{sectionLength, rectHeight != 0 ? sectionLength * rectWidth / rectHeight : 0};
    if (!fullWidth)
        blank.breadth *= 0.75;
    return blank;
}

std::vector<double> DuctCutLinePositions(const std::vector<double>& pieceLengths, double sectionLength,
                                         double startAllowance, double endAllowance)
{
    std::vector<double> positions;
    double at = 0;
    for (size_t i = 0; i < pieceLengths.size(); i++) {
        // Pieces of 500 and 500 in a section of 1000 with allowances 10 and 20 give cuts at 510,
        // 1010 and 1030.
        at += pieceLengths[i] + (i == 0 ? startAllowance : 0);
        positions.push_back(at);
    }
    // The last segment closes the section whatever the pieces add up to.
    positions.push_back(sectionLength + startAllowance + endAllowance);
    return positions;
}

AirturnVanes AirturnPictureVanes(double length, int vaneCount, double pitch)
{
    AirturnVanes vanes{vaneCount > 0 ? vaneCount : 0, pitch, 0};
    if (vanes.count > 20) {
        vanes.count = 20;
        // Twenty vanes at length / 21 leave one pitch free at both ends: a length of 2100 gives
        // pitch 100 and firstX 100.
        vanes.pitch = length / 21;
    }
    vanes.firstX = vanes.count ? (length - (vanes.count - 1) * vanes.pitch) * 0.5 : 0;
    return vanes;
}

String DuctPieceLabel(int sectionIndex, int sectionCount, int pieceIndex, int piecesInSection)
{
    String out;
    out.appendFormat("%i/%i", sectionIndex + 1, sectionCount);
    if (piecesInSection >= 2)
        out.appendFormat(" (%i)", pieceIndex + 1);
    return out;
}
