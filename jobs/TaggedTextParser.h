#pragma once
// The text of a tagged-text job, apart from the job it fills: keyword lines each followed by its value,
// grouped in sections from a NAME_START line to the matching NAME_END line. The parser reads the job header
// section and each item section into plain values (names as the file gives them, numbers read whole), so
// the reader that looks them up in the database (TaggedTextReader) sees only what the file said. Plain C++
// only, so it is fuzzed natively.
//
// Lines come trimmed; keywords compare without regard to case; a value is the whole next line. An unknown
// keyword ending in _START (longer than six characters) skips to the line equal, case and all, to its
// NAME_END; any other unknown keyword takes its value line with it. A section whose end line is missing runs
// to the end of the file and is noted with the line it started on. An item whose number field is not a
// number, or whose quantity is not a count the field holds, is refused and noted with its line and field.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// How a text item names its template (the job item's sourceKind).
enum : int32_t {
    LookupNone = 0, LookupClassId = 1, LookupPatternNumber = 2, LookupAlias = 3, LookupItemFile = 4,
    LookupPatternRef = 5
};

// A dimension or option line left empty: the catalogue's value stays.
constexpr double TaggedTextNotGiven = 2147483647.0;

struct TaggedTextProblem {
    // NoStart: an item's lines up to its ITEM_END with no ITEM_START before them (line and text: the first
    // of them, where the start should stand).
    enum Kind { NotClosed, NotANumber, OutOfRange, NoStart };
    Kind kind = NotClosed;
    int line = 0;              // 1-based: the section's start line, or the value's line
    std::string keyword;       // the section's start keyword, or the value's key
    std::string text;          // the missing end line, or the value as the file gave it
    int lowest = 0;            // OutOfRange: the field's range
    int highest = 0;
};

struct TaggedTextAddress {
    std::string name;          // the section's first line
    std::string postal;        // the following lines, joined by "\n"
};

struct TaggedTextJobHeader {
    std::optional<std::string> name, reference, date, field1, field2, process;
    std::optional<bool> archive;
    std::optional<TaggedTextAddress> company, customer;
    std::optional<std::vector<std::string>> area;   // one folder level a line
    int nameLine = 0;          // the JOB_NAME value's line
};

// One ITEMHEADER section.
struct TaggedTextItemHeader {
    struct Lookup {
        int32_t kind = LookupNone;
        int number = 0;        // kinds 1 and 2
        std::string text;      // kinds 3 to 5
    };
    std::vector<Lookup> lookups;   // in file order, only those with a value
    std::optional<std::string> itemNumber, specification, notes, orderNumber, pallet, facing;
    std::optional<int> quantity;
    std::string material;
    double thickness = 0;
    double gaugeRange = 0;
    int wireGauge = 0;
    std::string insulationMaterial;
    double insulationThickness = 0;
    int insulationSide = 0;    // 0 as it was, 1 inside, 2 outside
};

struct TaggedTextItem {
    int line = 0;              // the ITEM_START line
    std::vector<TaggedTextItemHeader> headers;
    std::optional<std::vector<double>> dimensions, options;   // TaggedTextNotGiven where a line was empty
    std::vector<std::string> connectors, seams, splitters;
    bool refused = false;      // the parser's problems say why
};

class TaggedTextParser {
public:
    // The file's lines, each trimmed of blanks and tabs.
    explicit TaggedTextParser(std::vector<std::string> lines);

    bool atEnd() const { return at >= lines.size(); }
    bool blank() const;
    double progress() const { return lines.empty() ? 1.0 : double(at) / double(lines.size()); }
    // On past the next line equal to JOBHEADER_START; false, at the end of the file, when there is none.
    bool findJobHeader() { return seek("JOBHEADER_START"); }
    void readJobHeader(TaggedTextJobHeader& header);
    // On past the next ITEM_START line; false at the end of the file. The lines of an item whose start line
    // is damaged, up to its ITEM_END, are noted as one item left out.
    bool findItem();
    void readItem(TaggedTextItem& item);

    // Unclosed sections and refused values, in the order they were met.
    std::vector<TaggedTextProblem> problems;

private:
    class Section;
    const std::string& next();
    int lineNumber() const { return int(at); }   // of the line read last
    bool seek(const char* keyword);
    void skipUnknown(const std::string& keyword);
    std::vector<double> readValues(const char* startKeyword, const char* groupKeyword, TaggedTextItem& item);
    TaggedTextAddress readAddress(const char* startKeyword);
    void readItemHeader(TaggedTextItemHeader& header, TaggedTextItem& item);
    bool number(const std::string& key, const std::string& value, double& result, TaggedTextItem& item);
    bool integer(const std::string& key, const std::string& value, int lowest, int highest, int& result,
                 TaggedTextItem& item);

    std::vector<std::string> lines;
    size_t at = 0;
};
