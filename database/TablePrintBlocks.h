#pragma once
// How the table print list cuts what a table editor shows into blocks of printed columns, before the blocks
// become text blocks of a printout: a value table layer in blocks of 15 rows, and list-view columns in
// blocks that repeat the frozen columns. Kept apart from the print window so that it runs without one.

#include "foundation/String.h"

#include <vector>

class ValueTable;

// One block: its printed columns (share of the page width in per cent) and its rows of texts, the first
// row being the headings.
struct PrintColumnBlock {
    std::vector<double> widthPercent;
    std::vector<std::vector<String>> rows;
};

// A value table layer as the value grid shows it: the table's columns down the page, its rows across.
// Each block has the column keys on the left and up to 15 row keys along the top, every printed column
// 6.25 per cent wide; keys and cells with 2 decimals, nothing for 0 and the marker text for the marker.
std::vector<PrintColumnBlock> ValueTableBlocks(const ValueTable& table, int layer);

// The columns of a list view by index: those of width 0 are left out; each block repeats the first
// `frozen` shown columns and adds up to perBlock - frozen further ones (all of them when perBlock is
// below 1 or above the count). No shown column: no block.
std::vector<std::vector<int>> ListColumnBlocks(const std::vector<int>& widths, int frozen, int perBlock);

// One record of a table editor's printout: a heading line, then a block of columns; a page break follows.
struct PrintedTableRecord {
    String heading;
    PrintColumnBlock block;
};
