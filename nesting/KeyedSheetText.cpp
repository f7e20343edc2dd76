/*
 * Cuts a whole text into cleaned lines once, then reads them through one forward cursor, at, which
 * every reading method shares. The order of calls matters: readHeader first, then findBlockStart
 * and readBlock in turn until findBlockStart answers false. A key is found by scanning ahead from
 * the cursor, and its values are the lines that follow it. Numbers that cannot be used read as 0
 * and do not stop the reading; the first one out of range and the first unreadable header number
 * are noted by line for the caller to ask about afterwards.
 */
#include "nesting/KeyedSheetText.h"

#include "foundation/NumberText.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

const char KeyedBlockStart[] = "***** PART START *****";
const char KeyedBlockEnd[] = "***** PART END *****";

bool KeyedIs(const std::string& line, const char* key)
{
    const size_t n = std::strlen(key);
    if (line.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::toupper(static_cast<unsigned char>(line[i])) != std::toupper(static_cast<unsigned char>(key[i])))
            return false;
    return true;
}

}

KeyedSheetText::KeyedSheetText(const std::string& text)
{
    size_t from = 0;
    // Empty lines are kept, since skips and noted line numbers count them: "A\n\nB\n" gives "A",
    // "" and "B", and the final line feed adds no fourth line.
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos)
            end = text.size();
        std::string line;
        // A carriage return is below 32 and goes here too, so lines ending in CR LF still match
        // their keys.
        for (size_t i = from; i < end; ++i)
            if (static_cast<unsigned char>(text[i]) >= 32 || text[i] == '\t')
                line += text[i];
        const size_t first = line.find_first_not_of(" \t");
        const size_t last = line.find_last_not_of(" \t");
        lines.push_back(first == std::string::npos ? std::string() : line.substr(first, last - first + 1));
        from = end + 1;
    }
}

bool KeyedSheetText::readFile(const char* path, std::string& text)
{
    std::ifstream in(path ? path : "", std::ios::binary);
    if (!in)
        return false;
    std::stringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

double KeyedSheetText::number(const std::string& text)
{
    const char* start = text.c_str();
    char* end = nullptr;
    const double v = std::strtod(start, &end);
    // strtod stops at the first character it cannot use, so "12.5mm" gives 12.5. Infinity, NaN and
    // overflow are turned into 0 by isfinite.
    return end != start && std::isfinite(v) ? v : 0;
}

double KeyedSheetText::measure(const std::string& text)
{
    const double v = number(text);
    if (WithinCoordinateLimit(v))
        return v;
    // The cursor already stands one past the line just read, so the 0-based at is that line's
    // 1-based number.
    if (firstBeyondRange == 0)
        firstBeyondRange = at;
    return 0;
}

std::string KeyedSheetText::headerText(double least)
{
    const std::string text = next();
    double v = 0;
    // The text is returned even when it is noted as unreadable, so the caller still gets a value
    // from it and reading goes on. Later failures do not replace the first.
    if ((!ReadWholeNumber(text, v) || v < least) && firstUnreadable == 0) {
        firstUnreadable = at;
        unreadable = text;
    }
    return text;
}

int KeyedSheetText::integer(const std::string& text)
{
    const char* start = text.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an old error would spoil a good
    // number. The int limits are tested apart because long may be wider.
    errno = 0;
    const long v = std::strtol(start, &end, 10);
    if (end == start || errno == ERANGE || v > INT_MAX || v < INT_MIN)
        return 0;
    return static_cast<int>(v);
}

std::string KeyedSheetText::next()
{
    return at < lines.size() ? lines[at++] : std::string();
}

void KeyedSheetText::skip(size_t count)
{
    // Comparing with what is left avoids a sum that could wrap. With 10 lines and the cursor at 7,
    // skip(9) stops at 10.
    at = count < lines.size() - at ? at + count : lines.size();
}

bool KeyedSheetText::find(const char* key)
{
    // Written as i + 1 because size() - 1 would wrap on an empty list. Everything before the match
    // is passed for good, so keys have to be asked for in the order of the text.
    for (size_t i = at; i + 1 < lines.size(); ++i) {
        if (KeyedIs(lines[i], key)) {
            at = i + 1;
            return true;
        }
    }
    return false;
}

std::string KeyedSheetText::valueOf(const char* key)
{
    return find(key) ? next() : std::string();
}

void KeyedSheetText::readHeader(KeyedSheetHeader& header)
{
    header = KeyedSheetHeader();
    next();
    header.name = valueOf("SHEET NAME");
    // The line right after the key is passed over; the material is the second one.
    if (find("MATERIAL")) {
        next();
        header.material = next();
    }
    header.thickness = measure(valueOf("GAUGE"));
    header.wireGauge = integer(valueOf("WIRE GAUGE"));
    // A sheet of no size, or whose part count does not read, is no nest: before, it read as an empty sheet.
    // A key that is missing leaves 0 as before; one that is there must give a number that reads.
    const double smallest = std::nextafter(0.0, 1.0);
    // The smallest positive double as the least value refuses 0 and negatives while letting
    // through every size above 0.
    if (find("LENGTH"))
        header.length = measure(headerText(smallest));
    if (find("WIDTH"))
        header.width = measure(headerText(smallest));
    header.started = find("SHEET START");
    if (header.started && find("NUMBER OF PARTS"))
        header.announced = integer(headerText(0));
}

bool KeyedSheetText::findBlockStart()
{
    return find(KeyedBlockStart);
}

void KeyedSheetText::readBlock(KeyedPartBlock& block)
{
    block = KeyedPartBlock();
    block.name = valueOf("PART");
    block.item = integer(valueOf("ITEM"));
    skip(9);
    block.rotation = measure(valueOf("ROTATION"));
    auto values = [&](KeyedDirective& d, int count) {
        for (int i = 0; i < count; ++i)
            d.v[i] = measure(next());
    };
    // A text that stops before the end line leaves ended false, with the directives read so far
    // kept.
    while (!atEnd()) {
        const std::string line = next();
        if (KeyedIs(line, KeyedBlockEnd)) {
            block.ended = true;
            return;
        }
        KeyedDirective d;
        // The value lines of directives that are not kept are consumed too, so a value spelled
        // like a key is not taken for a directive.
        if (KeyedIs(line, "FEEDRATE") || KeyedIs(line, "TOOL SELECT") || KeyedIs(line, "TOOL DESELECT")) {
            skip(1);
            continue;
        }
        if (KeyedIs(line, "PUNCH")) {
            skip(2);
            continue;
        }
        if (KeyedIs(line, "KERF")) {
            const std::string side = next();
            d.kind = KeyedDirective::Kerf;
            d.value = KeyedIs(side, "LEFT") ? 1 : KeyedIs(side, "RIGHT") ? 2 : 0;
        } else if (KeyedIs(line, "***** LEADIN START *****") || KeyedIs(line, "***** LEADOUT START *****")) {
            d.kind = KeyedDirective::LeadStart;
            d.leadIn = KeyedIs(line, "***** LEADIN START *****");
        } else if (KeyedIs(line, "***** LEADIN END *****") || KeyedIs(line, "***** LEADOUT END *****")) {
            d.kind = KeyedDirective::LeadEnd;
            d.leadIn = KeyedIs(line, "***** LEADIN END *****");
        } else if (KeyedIs(line, "***** LEADS OFF *****")) {
            d.kind = KeyedDirective::LeadsOff;
        } else if (KeyedIs(line, "***** LEADS ON *****")) {
            d.kind = KeyedDirective::LeadsOn;
        } else if (KeyedIs(line, "TOOL OFF")) {
            skip(1);
            d.kind = KeyedDirective::ToolOff;
        } else if (KeyedIs(line, "TOOL ON")) {
            d.kind = KeyedDirective::ToolOn;
            d.value = integer(next());
        } else if (KeyedIs(line, "MOVE") || KeyedIs(line, "LINE")) {
            d.kind = KeyedIs(line, "MOVE") ? KeyedDirective::Move : KeyedDirective::Line;
            values(d, 4);
        } else if (KeyedIs(line, "ARC")) {
            // An arc takes seven lines, six numbers and the direction; anything but "CW" counts as
            // counter-clockwise.
            d.kind = KeyedDirective::Arc;
            values(d, 6);
            d.clockwise = KeyedIs(next(), "CW");
        } else if (KeyedIs(line, "ANNOTATE")) {
            d.kind = KeyedDirective::Annotate;
            d.text = next();
            skip(2);
        } else if (KeyedIs(line, "PIERCE")) {
            d.kind = KeyedDirective::Pierce;
        } else {
            // "UNKNOWN DIRECTIVE" and every other line: nothing.
            continue;
        }
        block.directives.push_back(d);
    }
}
