#pragma once
// A value table whose keys and cells tell where they stand, for the grid and print tests: row keys 100,
// 200 ..., column keys 10, 20 ..., each cell the sum of its two keys.

#include "database/ValueTable.h"

#include <vector>

namespace valuetabletest {

inline ValueTable KeyedTable(int columns, int rows)
{
    ValueTable t;
    t.resize(columns, rows, false);
    for (int c = 0; c < columns; ++c)
        t.columnKey(c) = 10.0 * (c + 1);
    for (int r = 0; r < rows; ++r)
        t.rowKey(r) = 100.0 * (r + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            t.cell(c, r) = t.columnKey(c) + t.rowKey(r);
    return t;
}

inline std::vector<double> RowKeys(const ValueTable& t)
{
    std::vector<double> keys;
    for (int r = 0; r < t.rowCount(); ++r)
        keys.push_back(t.rowKey(r));
    return keys;
}

}  // namespace valuetabletest
