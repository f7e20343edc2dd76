#pragma once
// A two-dimensional table of doubles over a list of column keys and a list of row keys, with up to four
// layers of values on the same keys: the time, price and stress tables that depend on two sizes.

#include "foundation/Archive.h"

#include <array>
#include <cstdint>
#include <vector>

class ValueTable : public Persistent {
public:
    static constexpr int32_t TypeId = 3090299;
    static constexpr int MaxLayers = 4;
    // Given to locate for an axis: no key on that axis. Stored in a cell: no value (readers take 0).
    static constexpr double NoKey = -1000000.0;
    static constexpr double NoValue = NoKey;
    // A cell value that a table may give a meaning of its own (the supplier tables' picture).
    static constexpr double Marker = -1000001.0;
    // locate's modes per axis.
    enum LocateMode : int { Exact = 0, AtOrAbove = 1 };

    ValueTable() = default;
    ValueTable(const ValueTable& other) = default;
    ValueTable& operator=(const ValueTable& other) = default;

    int32_t typeId() const override { return TypeId; }
    // The object's block: the in-place layout, then the end of the block.
    int io(Archive& archive) override;
    // The layout alone, for records that embed a table in their own block. A read that fails (counts
    // that do not fit the bytes left, a layer count outside 1-4) marks the archive damaged and leaves
    // this table as it was. Answers 1 done, 0 failed.
    int ioInPlace(Archive& archive);

    void assign(const ValueTable& other) { *this = other; }
    // Keys and every layer up to the layer count take the new size. With keep a cell inside both sizes
    // keeps its value and new keys and cells are 0; without keep everything is 0 (the caller fills it).
    void resize(int columns, int rows, bool keep);
    void grow(int columnDelta, int rowDelta, bool keep) { resize(columnCount() + columnDelta, rowCount() + rowDelta, keep); }

    int columnCount() const { return int(columnKeys.size()); }
    int rowCount() const { return int(rowKeys.size()); }
    int layerCount() const { return layers; }

    // Out of range: a scratch zero of this table, so a write there changes nothing that is read.
    double& cell(int column, int row, int layer = 0);
    double cell(int column, int row, int layer = 0) const;
    double& columnKey(int index);
    double& rowKey(int index);
    double columnKey(int index) const;
    double rowKey(int index) const;

    // The new layer's index, or -1 when four exist; a copy of the source layer when that is an existing
    // layer, else zeros.
    int addLayer(int sourceLayer);
    // Refused for the only layer.
    bool removeLayer(int index);

    // One layer, or every layer when layer is negative.
    void fill(double value, int layer);
    // Cells holding NoValue or Marker keep them.
    void scale(double factor, int layer);
    void offset(double amount, int layer);
    bool isZero(int layer) const;

    // A position below 0 or past the end appends; the new column (row) is 0 in every layer.
    void insertColumn(int position, double key);
    void insertRow(int position, double key);
    // Refused when first is out of range, count is not positive or the range passes the end.
    bool removeColumns(int first, int count);
    bool removeRows(int first, int count);
    // Moves columns (rows) first .. first+count-1 by delta places with their keys and cells; the displaced
    // ones take the freed places. Refused when the block or its target leaves the table or delta is 0.
    bool moveColumns(int delta, int first, int count);
    bool moveRows(int delta, int first, int count);

    // The cell for a column value and a row value (NoKey: no key on that axis, which takes its last index).
    // Exact: the last key within the units' tolerance; AtOrAbove: the smallest key at or above the value,
    // so a key k stands for every value up to k. False without a match, on an empty axis, or with no key
    // on both axes; the outputs are set only on true.
    bool locate(int& column, int& row, double columnValue, double rowValue, int columnMode, int rowMode) const;

private:
    // Element of column c, row r.
    size_t at(int column, int row) const { return size_t(column) + size_t(columnCount()) * size_t(row); }
    bool inside(int column, int row, int layer) const
    {
        return column >= 0 && column < columnCount() && row >= 0 && row < rowCount() && layer >= 0 && layer < layers;
    }
    template <class F> void eachCell(int layer, F f);
    int readFrom(Archive& archive);

    std::vector<double> columnKeys;
    std::vector<double> rowKeys;
    std::array<std::vector<double>, MaxLayers> values;   // a layer: column count x row count, columns fastest
    int layers = 1;
    mutable double scratch = 0;
};
