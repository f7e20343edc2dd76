#pragma once
// Suppliers' price lists in their own text forms, read into the items of one supplier: Actionair's blocks
// of five-field entries (model, size, second and first breakpoint, price) and Waterloo's comma tables
// (row keys on the first line, a column key and one price per row key on each further line).
//
// The lists come from outside: every field is checked before it is used, a line ends at the first field
// that does not parse, and nothing is written past a table's keys.

#include "foundation/String.h"

#include <string>
#include <vector>

class SupplierTable;

struct ActionairEntry {
    String model;
    int size = 0;
    double secondBreakpoint = 0;
    double firstBreakpoint = 0;
    double price = 0;

    bool hasNumber() const { return secondBreakpoint != 0 || firstBreakpoint != 0 || price != 0; }
};

// The entries of one trimmed line, up to the first that does not parse (a size that is not all digits, a
// number that is not one, a field missing). Only the first ActionairLineLimit characters are read.
constexpr int ActionairLineLimit = 1024;
std::vector<ActionairEntry> ParseActionairLine(const std::string& line);

// Reads the list into the supplier "Actionair" of the table (made, and added when any item came in).
// Duplicate cells are told and overwritten. Answers the number of items added; 0 when the file will not
// open.
int ImportActionairPriceList(const char* path, SupplierTable& suppliers);

struct WaterlooTable {
    std::vector<double> rowKeys;
    std::vector<double> columnKeys;
    std::vector<std::vector<double>> columns;   // one per data line, a price per row key (0 where unread)
};

// The table starting at lines[at] (a line whose first character is ','), at set past it. False, with at
// unchanged, when no table starts there.
bool ParseWaterlooTable(const std::vector<std::string>& lines, size_t& at, WaterlooTable& table);

// Reads every table of the list into an item of the supplier "Waterloo" named after the file. Answers the
// number of items added.
int ImportWaterlooPriceList(const char* path, SupplierTable& suppliers);

// The file's lines with either line end, blanks kept; false when it will not open.
bool ReadTextLines(const char* path, std::vector<std::string>& lines);
