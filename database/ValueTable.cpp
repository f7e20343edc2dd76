/*
 * Keeps a grid of doubles under two lists of keys, edits its shape, finds a cell from axis values
 * and reads or writes the whole through an archive. Cells of a layer lie in one flat vector, row
 * after row, so an index depends on the current column count. A size change therefore rebuilds the
 * vectors, while inserting, removing and moving are rotations combined with a grow or shrink at
 * the end. Keys and the layers in use must change together, or a cell would end up under another
 * key. Reading builds a separate table first and replaces this one only on success.
 */
#include "database/ValueTable.h"

#include "database/Units.h"

#include <algorithm>
#include <cmath>

namespace {

// Rotates the elements [first, last) of v so that middle becomes the first one.
void Rotate(std::vector<double>& v, size_t first, size_t middle, size_t last)
{
    std::rotate(v.begin() + std::ptrdiff_t(first), v.begin() + std::ptrdiff_t(middle), v.begin() + std::ptrdiff_t(last));
}

// The block [first, first+count) moved by delta inside n places, as one rotation of the span it sweeps.
bool MoveSpan(int n, int delta, int first, int count, size_t& from, size_t& middle, size_t& to)
{
    // Five places, first 1, count 2, delta 2 give from 1, middle 3, to 5, so A B C D E becomes A D
    // E B C. First 3, count 2, delta -2 gives the same three numbers, since moving a block left is
    // the same as moving its left neighbours right. The outputs stay untouched on refusal.
    if (delta == 0 || count <= 0 || first < 0 || first + count > n || first + delta < 0 || first + delta + count > n)
        return false;
    if (delta > 0) {
        from = size_t(first);
        middle = size_t(first + count);
        to = size_t(first + count + delta);
    } else {
        from = size_t(first + delta);
        middle = size_t(first);
        to = size_t(first + count);
    }
    return true;
}

// Index of the key that an axis value picks, or -1. Rows take their candidates strictly above -tolerance.
int LocateKey(const std::vector<double>& keys, double value, int mode, double tolerance, bool strict)
{
    // On an axis without keys this gives -1, which locate treats as no match.
    if (value == ValueTable::NoKey)
        return int(keys.size()) - 1;
    int found = -1;
    double best = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        double d = keys[i] - value;
        if (mode == ValueTable::Exact) {
            if (std::fabs(d) < tolerance)
                found = int(i);
        } else if (mode == ValueTable::AtOrAbove) {
            // The keys need not be sorted, as the smallest difference wins. With keys 100, 200,
            // 300 and value 150 the differences are -50, 50 and 150, so 200 is picked. A key just
            // below the value still counts: with tolerance 0.1, value 200.05 takes key 200 rather
            // than 300. The strict form differs only when the difference is exactly -tolerance. Of
            // equal keys the first stays, whereas Exact keeps the last.
            bool candidate = strict ? d > -tolerance : d >= -tolerance;
            if (candidate && (found < 0 || d < best)) {
                found = int(i);
                best = d;
            }
        }
    }
    return found;
}

}

void ValueTable::resize(int columns, int rows, bool keep)
{
    columns = std::max(columns, 0);
    rows = std::max(rows, 0);
    // The old sizes are needed to index the old vectors, and the key lists that supply them are
    // resized only after the cells are copied.
    int oldColumns = columnCount();
    int oldRows = rowCount();
    size_t cells = size_t(columns) * size_t(rows);
    for (int layer = 0; layer < MaxLayers; ++layer) {
        std::vector<double>& v = values[size_t(layer)];
        if (layer >= layers) {
            // Swapping with an empty vector releases the memory, which clear would not do. Layers
            // past the count hold no cells.
            std::vector<double>().swap(v);
            continue;
        }
        // A new vector is filled because a cell's index moves with the column count: column 1, row
        // 1 is element 4 with three columns but element 5 with four.
        std::vector<double> sized(cells, 0.0);
        if (keep)
            for (int r = 0; r < std::min(rows, oldRows); ++r)
                for (int c = 0; c < std::min(columns, oldColumns); ++c)
                    sized[size_t(c) + size_t(columns) * size_t(r)] = v[size_t(c) + size_t(oldColumns) * size_t(r)];
        v.swap(sized);
    }
    if (!keep) {
        columnKeys.assign(size_t(columns), 0.0);
        rowKeys.assign(size_t(rows), 0.0);
    } else {
        columnKeys.resize(size_t(columns), 0.0);
        rowKeys.resize(size_t(rows), 0.0);
    }
}

double& ValueTable::cell(int column, int row, int layer)
{
    // The scratch is zeroed on each such call, so an earlier stray write is not read back. One
    // scratch serves cells and both key lists, so a reference to it must not be kept.
    if (!inside(column, row, layer))
        return scratch = 0;
    return values[size_t(layer)][at(column, row)];
}

double ValueTable::cell(int column, int row, int layer) const
{
    return inside(column, row, layer) ? values[size_t(layer)][at(column, row)] : 0.0;
}

double& ValueTable::columnKey(int index)
{
    if (index < 0 || index >= columnCount())
        return scratch = 0;
    return columnKeys[size_t(index)];
}

double& ValueTable::rowKey(int index)
{
    if (index < 0 || index >= rowCount())
        return scratch = 0;
    return rowKeys[size_t(index)];
}

double ValueTable::columnKey(int index) const
{
    return index >= 0 && index < columnCount() ? columnKeys[size_t(index)] : 0.0;
}

double ValueTable::rowKey(int index) const
{
    return index >= 0 && index < rowCount() ? rowKeys[size_t(index)] : 0.0;
}

int ValueTable::addLayer(int sourceLayer)
{
    if (layers >= MaxLayers)
        return -1;
    int index = layers++;
    size_t cells = size_t(columnCount()) * size_t(rowCount());
    // The count has already gone up, so comparing with index rather than layers keeps the new,
    // still empty layer from being its own source.
    if (sourceLayer >= 0 && sourceLayer < index)
        values[size_t(index)] = values[size_t(sourceLayer)];
    else
        values[size_t(index)].assign(cells, 0.0);
    return index;
}

bool ValueTable::removeLayer(int index)
{
    // The last layer stays: a table without one could be neither shown nor stored.
    if (index < 0 || index >= layers || layers == 1)
        return false;
    // The swaps carry the removed layer to the last place and close the gap, exchanging buffers
    // without copying cells. It is released there once the count has dropped.
    for (int i = index; i + 1 < layers; ++i)
        values[size_t(i)].swap(values[size_t(i + 1)]);
    --layers;
    std::vector<double>().swap(values[size_t(layers)]);
    return true;
}

template <class F> void ValueTable::eachCell(int layer, F f)
{
    // Only layers in use are visited, so an index at or past the layer count changes nothing.
    for (int i = 0; i < layers; ++i)
        if (layer < 0 || layer == i)
            for (double& v : values[size_t(i)])
                f(v);
}

void ValueTable::fill(double value, int layer)
{
    // Unlike scale and offset, this also overwrites cells holding NoValue or Marker.
    eachCell(layer, [value](double& v) { v = value; });
}

// The two marks are words, not amounts: a price list multiplied by 1.1 must still say "not available"
// where it did, and an empty cell must stay empty.
static bool ValueCellHoldsAmount(double v)
{
    return v != ValueTable::NoValue && v != ValueTable::Marker;
}

void ValueTable::scale(double factor, int layer)
{
    eachCell(layer, [factor](double& v) {
        if (ValueCellHoldsAmount(v))
            v *= factor;
    });
}

void ValueTable::offset(double amount, int layer)
{
    eachCell(layer, [amount](double& v) {
        if (ValueCellHoldsAmount(v))
            v += amount;
    });
}

bool ValueTable::isZero(int layer) const
{
    // NoValue and Marker count as non-zero here. Without any cells to look at the answer is true.
    for (int i = 0; i < layers; ++i)
        if (layer < 0 || layer == i)
            for (double v : values[size_t(i)])
                if (v != 0.0)
                    return false;
    return true;
}

void ValueTable::insertColumn(int position, double key)
{
    int n = columnCount();
    if (position < 0 || position > n)
        position = n;
    // From here at() works with the wider rows, and n, taken before, is the index of the new last
    // column.
    grow(1, 0, true);
    // Growing keeps (c, r) at (c, r): shift the columns from the position one place right, then clear it.
    Rotate(columnKeys, size_t(position), size_t(n), size_t(n + 1));
    columnKeys[size_t(position)] = key;
    for (int layer = 0; layer < layers; ++layer)
        for (int r = 0; r < rowCount(); ++r) {
            // Each row rotates within its own bounds. Inserting at 1 into A B C gives A B C 0
            // after growing, then A 0 B C.
            Rotate(values[size_t(layer)], at(position, r), at(n, r), at(n, r) + 1);
            values[size_t(layer)][at(position, r)] = 0.0;
        }
}

void ValueTable::insertRow(int position, double key)
{
    int n = rowCount();
    if (position < 0 || position > n)
        position = n;
    grow(0, 1, true);
    Rotate(rowKeys, size_t(position), size_t(n), size_t(n + 1));
    rowKeys[size_t(position)] = key;
    for (int layer = 0; layer < layers; ++layer) {
        // A row is contiguous, so one rotation per layer shifts all rows from the position on. The
        // row that wraps round is the new one.
        Rotate(values[size_t(layer)], at(0, position), at(0, n), at(0, n + 1));
        std::fill_n(values[size_t(layer)].begin() + std::ptrdiff_t(at(0, position)), columnCount(), 0.0);
    }
}

bool ValueTable::removeColumns(int first, int count)
{
    int n = columnCount();
    if (first < 0 || first >= n || count <= 0 || first + count > n)
        return false;
    // Move the doomed columns to the end, then shrink them away.
    if (first + count < n)
        moveColumns(n - first - count, first, count);
    // Shrinking with keep drops the highest indexes, hence the move before it. Removing 2 columns
    // from index 1 of 5 moves them by 2 to indexes 3 and 4, and the three that remain keep their
    // order.
    grow(-count, 0, true);
    return true;
}

bool ValueTable::removeRows(int first, int count)
{
    int n = rowCount();
    if (first < 0 || first >= n || count <= 0 || first + count > n)
        return false;
    if (first + count < n)
        moveRows(n - first - count, first, count);
    grow(0, -count, true);
    return true;
}

bool ValueTable::moveColumns(int delta, int first, int count)
{
    size_t from = 0, middle = 0, to = 0;
    if (!MoveSpan(columnCount(), delta, first, count, from, middle, to))
        return false;
    Rotate(columnKeys, from, middle, to);
    for (int layer = 0; layer < layers; ++layer)
        for (int r = 0; r < rowCount(); ++r) {
            // The span counts columns, so the start of the row is added to all three bounds.
            size_t row = at(0, r);
            Rotate(values[size_t(layer)], row + from, row + middle, row + to);
        }
    return true;
}

bool ValueTable::moveRows(int delta, int first, int count)
{
    size_t from = 0, middle = 0, to = 0;
    if (!MoveSpan(rowCount(), delta, first, count, from, middle, to))
        return false;
    Rotate(rowKeys, from, middle, to);
    size_t width = size_t(columnCount());
    // The span counts rows; multiplied by the width it becomes a span of cells, and whole rows
    // move in one rotation.
    for (int layer = 0; layer < layers; ++layer)
        Rotate(values[size_t(layer)], from * width, middle * width, to * width);
    return true;
}

bool ValueTable::locate(int& column, int& row, double columnValue, double rowValue, int columnMode, int rowMode) const
{
    if (columnValue == NoKey && rowValue == NoKey)
        return false;
    double tolerance = CurrentUnits().tolerance();
    int c = LocateKey(columnKeys, columnValue, columnMode, tolerance, false);
    int r = LocateKey(rowKeys, rowValue, rowMode, tolerance, true);
    if (c < 0 || r < 0)
        return false;
    // Both outputs are written only after both axes have matched, so a caller's values survive a
    // failure.
    column = c;
    row = r;
    return true;
}

// ------------------------------------------------------------------------------------------------
// Stored form: column count, row count, column keys, row keys, layer 0 (columns fastest), layer count,
// the further layers. Old files hold 4-byte floats and may end after layer 0.

int ValueTable::io(Archive& archive)
{
    ioInPlace(archive);
    return archive.endBlock();
}

int ValueTable::ioInPlace(Archive& archive)
{
    if (archive.isReading()) {
        // The separate table starts with one layer and no keys, which readFrom relies on when it
        // adds layers up to the stored count.
        ValueTable read;
        if (!read.readFrom(archive))
            return 0;
        *this = std::move(read);
        return 1;
    }
    int columns = columnCount();
    int rows = rowCount();
    archive.ioInt(columns);
    archive.ioInt(rows);
    for (double& key : columnKeys)
        archive.ioDouble(key);
    for (double& key : rowKeys)
        archive.ioDouble(key);
    for (double& v : values[0])
        archive.ioDouble(v);
    // The layer count comes after layer 0, so a one-layer table differs from the older form only
    // by this trailing number.
    archive.ioInt(layers);
    for (int layer = 1; layer < layers; ++layer)
        for (double& v : values[size_t(layer)])
            archive.ioDouble(v);
    return archive.error() == 0 ? 1 : 0;
}

int ValueTable::readFrom(Archive& archive)
{
    const uint64_t each = archive.hasFloats() ? 4 : 8;
    int columns = 0;
    int rows = 0;
    archive.ioInt(columns);
    archive.ioInt(rows);
    // Every count is checked against the bytes that are there before anything is sized from it.
    uint64_t cells = uint64_t(std::max(columns, 0)) * uint64_t(std::max(rows, 0));
    // The order matters: negative counts were clamped only for the product, and the limit on cells
    // keeps the byte total from overflowing 64 bits before holds is asked.
    if (columns < 0 || rows < 0 || cells > UINT32_MAX || !archive.holds((uint64_t(columns) + uint64_t(rows) + cells) * each)) {
        archive.failDamaged();
        return 0;
    }
    resize(columns, rows, false);
    for (double& key : columnKeys)
        archive.ioDouble(key);
    for (double& key : rowKeys)
        archive.ioDouble(key);
    for (double& v : values[0])
        archive.ioDouble(v);
    // A file that ends here is an older one-layer table.
    int stored = 1;
    archive.ioInt(stored);
    // The further layers get their own check, since their number was unknown at the first one. A
    // stored count of 1 asks for 0 more bytes.
    if (stored < 1 || stored > MaxLayers || !archive.holds(uint64_t(stored - 1) * cells * each)) {
        archive.failDamaged();
        return 0;
    }
    while (layers < stored)
        addLayer(-1);
    for (int layer = 1; layer < layers; ++layer)
        for (double& v : values[size_t(layer)])
            archive.ioDouble(v);
    return archive.error() == 0 ? 1 : 0;
}
