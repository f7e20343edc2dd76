#pragma once
// The keyed sheet text of another nesting system, parsed apart from any geometry: the header that names the
// sheet, its material and size, and part blocks of directives (moves, lines, arcs, leads, kerf, tools,
// annotations). Keys are whole lines in any case; reading only moves forward, and every count of lines a
// directive takes is bounded by the file's end. Plain C++ only, so the parser is fuzzed natively too.

#include <string>
#include <vector>

struct KeyedSheetHeader {
    std::string name;
    std::string material;
    double thickness = 0;
    int wireGauge = 0;
    double length = 0;   // along x
    double width = 0;    // along y
    bool started = false;   // "SHEET START" was found
    int announced = 0;      // "NUMBER OF PARTS": the file's word, not a promise
};

struct KeyedDirective {
    enum Kind {
        Kerf,        // value: 1 left, 2 right, 0 none
        LeadStart,   // leadIn: a lead-in, else a lead-out
        LeadEnd,
        LeadsOff,
        LeadsOn,
        ToolOff,
        ToolOn,      // value: the tool number
        Move,        // v: x1, y1, x2, y2
        Line,        // v: x1, y1, x2, y2
        Arc,         // v: start x, y, end x, y, centre x, y; clockwise
        Annotate,    // text
        Pierce,
    };
    Kind kind = Pierce;
    int value = 0;
    bool leadIn = true;
    bool clockwise = false;
    double v[6] = {};
    std::string text;
};

struct KeyedPartBlock {
    std::string name;
    int item = 0;
    double rotation = 0;
    std::vector<KeyedDirective> directives;
    bool ended = false;   // the block's end line was read
};

class KeyedSheetText {
public:
    // The text of a file; lines end with a line feed, control characters other than tab are dropped and
    // blanks and tabs trimmed at both ends.
    explicit KeyedSheetText(const std::string& text);
    // The file's text; false when it cannot be read.
    static bool readFile(const char* path, std::string& text);

    // The first line is read and ignored, then the header keys in their order.
    void readHeader(KeyedSheetHeader& header);
    // On to the next part block's start line; false at the end of the file.
    bool findBlockStart();
    // The block after its start line, to its end line or the end of the file.
    void readBlock(KeyedPartBlock& block);
    bool atEnd() const { return at >= lines.size(); }

    // Numbers that do not parse read as 0; so do values beyond what a double or an int holds.
    static double number(const std::string& text);
    static int integer(const std::string& text);
    // The 1-based line of the first size, coordinate or angle beyond the geometry's working range
    // (CoordinateLimit), read as 0; 0 when there was none. The file's reader refuses the file for it.
    size_t beyondRangeLine() const { return firstBeyondRange; }
    // The 1-based line of the first header number given for the sheet's length, width or part count that
    // does not read whole, or is not above 0 (the count: not 0 or more), and its text; 0 when every one read. The file's reader refuses the file for it.
    size_t unreadableLine() const { return firstUnreadable; }
    const std::string& unreadableText() const { return unreadable; }

private:
    std::string next();
    void skip(size_t count);
    // Forward to the line after the key (a key on the last line is not found). Not found: the place stays,
    // so one missing key does not take the rest of the file with it.
    bool find(const char* key);
    std::string valueOf(const char* key);
    // number() of the line just read, noting a value past the working range.
    double measure(const std::string& text);
    // The next line, a header number that must read whole and be least or more; the first that is not is
    // noted.
    std::string headerText(double least);

    std::vector<std::string> lines;
    size_t at = 0;
    size_t firstBeyondRange = 0;
    size_t firstUnreadable = 0;
    std::string unreadable;
};
