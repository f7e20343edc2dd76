#pragma once
// The text of a comma-separated parts list, apart from the list it fills: the lines as the file gave them
// (each trimmed), the revision, the header's column kinds, and each row with its fields by column. A row
// whose numeric column holds something that is not a number is refused as a whole, with its line and
// column, so the shop never cuts a size the file did not give. Plain C++ only, so it is fuzzed natively.
//
// Lines: empty ones and those starting with ';' are skipped; the first "REVISION" line gives the text after
// its '=' (trimmed); the first other line is the header when its first field is "NAME"; every other line is
// a row, its name first. Without a header, and past the header's columns, fields are dimension values.
// Numbers are read whole (foundation/NumberText.h); an empty numeric field is 0, as a spreadsheet's blank
// cell always read.

#include <string>
#include <vector>

enum class PartsListColumn { Dimension, Option, Area, Weight, Alias, Order, CadBlock, Skipped };

struct PartsListField {
    PartsListColumn kind = PartsListColumn::Skipped;
    double number = 0;          // the numeric kinds
    std::string text;           // the text kinds
};

struct PartsListTextRow {
    int line = 0;               // 1-based, in the file
    std::string name;
    std::vector<PartsListField> fields;   // skipped columns left out
};

struct PartsListRefusal {
    int line = 0;
    int column = 0;             // 1-based, the name being column 1
    std::string field;          // as the file gave it, cut to a readable length
    bool beyondRange = false;   // a dimension that reads, but past the geometry's working range
};

struct PartsListText {
    bool revisionGiven = false;
    std::string revision;
    std::vector<PartsListTextRow> rows;         // in file order, refused ones left out
    std::vector<PartsListRefusal> refused;

    // Reads the lines (without their line ends) of one file.
    void read(const std::vector<std::string>& lines);
};
