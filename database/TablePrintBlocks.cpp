#include "database/TablePrintBlocks.h"

#include "database/ValueTable.h"
#include "foundation/Dictionary.h"

#include <algorithm>

namespace {

enum : int { MsgMarker = 4312 };

constexpr int RowsPerBlock = 15;
constexpr double PrintedColumnPercent = 6.25;

String Number(double value)
{
    String s;
    s.format("%.2f", value);
    return s;
}

}  // namespace

std::vector<PrintColumnBlock> ValueTableBlocks(const ValueTable& table, int layer)
{
    std::vector<PrintColumnBlock> blocks;
    for (int first = 0; first < table.rowCount(); first += RowsPerBlock) {
        const int last = std::min(first + RowsPerBlock, table.rowCount());
        PrintColumnBlock block;
        block.widthPercent.assign(size_t(last - first + 1), PrintedColumnPercent);
        std::vector<String> heading{String()};
        for (int r = first; r < last; ++r)
            heading.push_back(Number(table.rowKey(r)));
        block.rows.push_back(std::move(heading));
        for (int c = 0; c < table.columnCount(); ++c) {
            std::vector<String> line{Number(table.columnKey(c))};
            for (int r = first; r < last; ++r) {
                const double v = table.cell(c, r, layer);
                if (v == ValueTable::Marker)
                    line.emplace_back(TheDictionary().text(MsgMarker));
                else
                    line.push_back(v == 0 ? String() : Number(v));
            }
            block.rows.push_back(std::move(line));
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

std::vector<std::vector<int>> ListColumnBlocks(const std::vector<int>& widths, int frozen, int perBlock)
{
    std::vector<int> shown;
    for (size_t i = 0; i < widths.size(); ++i)
        if (widths[i] != 0)
            shown.push_back(int(i));
    std::vector<std::vector<int>> blocks;
    if (shown.empty())
        return blocks;
    const int count = int(shown.size());
    frozen = std::clamp(frozen, 0, count);
    if (perBlock < 1 || perBlock > count)
        perBlock = count;
    // A block always adds a column of its own, even when the frozen ones fill the limit: the rest would
    // never print otherwise.
    const int further = std::max(1, perBlock - frozen);
    int next = frozen;
    do {
        std::vector<int> block(shown.begin(), shown.begin() + frozen);
        for (int i = next; i < std::min(next + further, count); ++i)
            block.push_back(shown[size_t(i)]);
        next += further;
        blocks.push_back(std::move(block));
    } while (next < count);
    return blocks;
}
