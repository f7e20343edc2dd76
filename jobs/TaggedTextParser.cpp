/*
 * Walks a list of text lines with one shared position and turns the job header and the items into
 * plain structures. Callers first seek a start line with findJobHeader or findItem and then call
 * the matching read method, which takes up right behind that line. Inside, a Section hands out
 * lines until its end keyword; nested sections, values and skipped keys move the same position, so
 * the order of calls decides which line comes next. What goes wrong is added to problems while
 * reading goes on, so the caller has to look there and at the item's refused mark.
 */
#include "jobs/TaggedTextParser.h"

#include "foundation/NumberText.h"
#include "foundation/PlainText.h"

#include <climits>
#include <utility>

namespace {

// The keyword has to be longer than the ending, so a bare "_START" is an ordinary key whose next
// line is its value.
bool TaggedEndsWithStart(const std::string& keyword)
{
    static const char Start[] = "_START";
    const size_t n = sizeof Start - 1;
    return keyword.size() > n && SameNoCase(keyword.substr(keyword.size() - n), Start);
}

// The end keyword of a section from its start keyword ("DIMS_START" gives "DIMS_END").
std::string TaggedEndOf(const std::string& startKeyword)
{
    // Cuts six characters unchecked, so the argument must end in "_START": callers pass literals
    // or a keyword TaggedEndsWithStart has accepted. The name keeps its case, so "foo_start" gives
    // "foo_END".
    return startKeyword.substr(0, startKeyword.size() - 6) + "_END";
}

}  // namespace

// One section: each of its lines until its end keyword; at the end of the file it is noted as not closed.
class TaggedTextParser::Section {
public:
    // Must be built straight after the start line was read, since lineNumber() is taken as the
    // section's start line. The member start is declared before end, so it is already filled when
    // end is made from it.
    Section(TaggedTextParser& parser, std::string startKeyword, bool exactEnd = false)
        : parser(parser), start(std::move(startKeyword)), end(TaggedEndOf(start)), startLine(parser.lineNumber()),
          exactEnd(exactEnd)
    {
    }
    bool next(std::string& line)
    {
        // Once finished it stays finished, so calling again neither reads past the end line nor
        // notes the section twice.
        if (finished)
            return false;
        // When the file ends inside nested sections, those still open come here in turn, the
        // innermost first: a file cut within an item's DIMS_START section gives one problem for
        // the dimensions and one for the item.
        if (parser.atEnd()) {
            finished = true;
            TaggedTextProblem problem;
            problem.kind = TaggedTextProblem::NotClosed;
            problem.line = startLine;
            problem.keyword = ShownValue(start);
            problem.text = ShownValue(end);
            parser.problems.push_back(problem);
            return false;
        }
        line = parser.next();
        if (exactEnd ? line == end : SameNoCase(line, end.c_str())) {
            finished = true;
            return false;
        }
        return true;
    }
    void skipRest()
    {
        std::string line;
        while (next(line)) {
        }
    }

private:
    TaggedTextParser& parser;
    std::string start;
    std::string end;
    int startLine;
    bool exactEnd;
    bool finished = false;
};

TaggedTextParser::TaggedTextParser(std::vector<std::string> given) : lines(std::move(given)) {}

bool TaggedTextParser::blank() const
{
    for (const std::string& line : lines)
        if (!line.empty())
            return false;
    return true;
}

// The reference points into lines, which does not change after construction, or to a shared empty
// string. At the end the position stays put, so a key on the last line gets an empty value and
// lineNumber() still names that last line.
const std::string& TaggedTextParser::next()
{
    static const std::string none;
    return atEnd() ? none : lines[at++];
}

// Searches from the current position onwards and uses up what it passes; on false the parser
// stands at the end of the file.
bool TaggedTextParser::seek(const char* keyword)
{
    while (!atEnd())
        if (SameNoCase(next(), keyword))
            return true;
    return false;
}

bool TaggedTextParser::findItem()
{
    // 0 means that no stray lines are pending, which works because line numbers start at 1.
    int firstLine = 0;
    std::string firstText;
    while (!atEnd()) {
        const std::string& line = next();
        if (SameNoCase(line, "ITEM_START"))
            return true;
        if (line.empty())
            continue;
        if (firstLine == 0) {
            firstLine = lineNumber();
            firstText = line;
        }
        if (SameNoCase(line, "ITEM_END")) {
            problems.push_back({TaggedTextProblem::NoStart, firstLine, ShownValue(firstText), "ITEM_START", 0, 0});
            firstLine = 0;
        }
    }
    return false;
}

void TaggedTextParser::skipUnknown(const std::string& keyword)
{
    // The contents are passed over without looking at their keywords, so an ITEM_END inside the
    // unknown section does not end the item.
    if (TaggedEndsWithStart(keyword)) {
        Section(*this, keyword, true).skipRest();
        return;
    }
    // An unknown key's value line is never an item's bounds: a damaged key before ITEM_END must not take
    // the end, or the next item's start, for its value.
    if (!atEnd() && (SameNoCase(lines[at], "ITEM_START") || SameNoCase(lines[at], "ITEM_END")))
        return;
    next();
}

bool TaggedTextParser::number(const std::string& key, const std::string& value, double& result,
                              TaggedTextItem& item)
{
    if (ReadWholeNumber(value, result))
        return true;
    result = 0;
    // number and integer share this mark, so an item gets a problem for its first bad value and
    // later ones pass silently, while reading goes on to the item's end.
    if (!item.refused) {
        item.refused = true;
        problems.push_back({TaggedTextProblem::NotANumber, lineNumber(), key, ShownValue(value), 0, 0});
    }
    return false;
}

bool TaggedTextParser::integer(const std::string& key, const std::string& value, int lowest, int highest,
                               int& result, TaggedTextItem& item)
{
    double read = 0;
    // Text that is no number and a number outside the range end in the same OutOfRange problem,
    // which carries the range.
    if (ReadWholeNumber(value, read) && IntegerInRange(read, lowest, highest, result))
        return true;
    if (!item.refused) {
        item.refused = true;
        problems.push_back({TaggedTextProblem::OutOfRange, lineNumber(), key, ShownValue(value), lowest, highest});
    }
    return false;
}

// The place in the result matters, so an empty line still gives an entry and a nested group gives
// none: the lines "100", "", a whole group section and "20" become 100, TaggedTextNotGiven, 20.
std::vector<double> TaggedTextParser::readValues(const char* startKeyword, const char* groupKeyword,
                                                 TaggedTextItem& item)
{
    std::vector<double> values;
    Section section(*this, startKeyword);
    std::string line;
    while (section.next(line)) {
        if (SameNoCase(line, groupKeyword)) {
            Section(*this, groupKeyword).skipRest();
            continue;
        }
        double value = TaggedTextNotGiven;
        if (!line.empty())
            number(startKeyword, line, value, item);
        values.push_back(value);
    }
    return values;
}

TaggedTextAddress TaggedTextParser::readAddress(const char* startKeyword)
{
    TaggedTextAddress address;
    Section section(*this, startKeyword);
    std::string line;
    bool first = true;
    while (section.next(line)) {
        if (first) {
            address.name = line;
            first = false;
            continue;
        }
        // The break goes in only once there is text, so empty lines at the top vanish while inner
        // ones stay: "A", "" and "B" become A, an empty line and B.
        if (!address.postal.empty())
            address.postal += '\n';
        address.postal += line;
    }
    return address;
}

void TaggedTextParser::readJobHeader(TaggedTextJobHeader& header)
{
    // Starting from an empty result leaves the optional of a missing key unset, which the reader
    // takes as keeping what the job has.
    header = TaggedTextJobHeader();
    Section section(*this, "JOBHEADER_START");
    std::string key;
    while (section.next(key)) {
        if (SameNoCase(key, "JOB_NAME")) {
            header.name = next();
            // Has to follow next(), because lineNumber() speaks of the line read last.
            header.nameLine = lineNumber();
        } else if (SameNoCase(key, "JOB_REFERENCE")) {
            header.reference = next();
        } else if (SameNoCase(key, "JOB_DATE")) {
            header.date = next();
        } else if (SameNoCase(key, "COMPANYADDRESS_START")) {
            header.company = readAddress("COMPANYADDRESS_START");
        } else if (SameNoCase(key, "CUSTOMERADDRESS_START")) {
            header.customer = readAddress("CUSTOMERADDRESS_START");
        } else if (SameNoCase(key, "PROJECTAREA_START")) {
            std::vector<std::string> area;
            Section levels(*this, "PROJECTAREA_START");
            std::string level;
            while (levels.next(level))
                area.push_back(level);
            // Set even for an empty section: an empty list asks for no folder levels, an unset one
            // leaves the job's area alone.
            header.area = std::move(area);
        } else if (SameNoCase(key, "ARCHIVE")) {
            header.archive = SameNoCase(next(), "ON");
        } else if (SameNoCase(key, "FIELD1")) {
            header.field1 = next();
        } else if (SameNoCase(key, "FIELD2")) {
            header.field2 = next();
        } else if (SameNoCase(key, "PROCESS")) {
            header.process = next();
        } else {
            skipUnknown(key);
        }
    }
}

void TaggedTextParser::readItemHeader(TaggedTextItemHeader& header, TaggedTextItem& item)
{
    Section section(*this, "ITEMHEADER_START");
    std::string key;
    // The pattern keys count only with a value: an empty one leaves the lookup as it was.
    auto lookup = [&](int32_t kind, bool byNumber) {
        const std::string& value = next();
        if (value.empty())
            return;
        TaggedTextItemHeader::Lookup entry;
        entry.kind = kind;
        if (byNumber && !integer(key, value, 0, INT_MAX, entry.number, item))
            return;
        if (!byNumber)
            entry.text = value;
        header.lookups.push_back(entry);
    };
    // Sizes may be left empty (none given); anything else must be a number.
    auto size = [&](double& target) {
        const std::string& value = next();
        // Cleared first, so a later empty line undoes a size given earlier in the section.
        target = 0;
        if (!value.empty())
            number(key, value, target, item);
    };
    while (section.next(key)) {
        if (SameNoCase(key, "PATTERN_CID")) {
            lookup(LookupClassId, true);
        } else if (SameNoCase(key, "PATTERN_NUMBER")) {
            lookup(LookupPatternNumber, true);
        } else if (SameNoCase(key, "PATTERN_ALIAS")) {
            lookup(LookupAlias, false);
        } else if (SameNoCase(key, "ITEMFILE")) {
            lookup(LookupItemFile, false);
        } else if (SameNoCase(key, "PATTERN_REF")) {
            lookup(LookupPatternRef, false);
        } else if (SameNoCase(key, "ITEM_NUMBER")) {
            header.itemNumber = next();
        } else if (SameNoCase(key, "SPEC")) {
            header.specification = next();
        } else if (SameNoCase(key, "MATERIAL")) {
            header.material = next();
        } else if (SameNoCase(key, "GAUGE")) {
            size(header.thickness);
        } else if (SameNoCase(key, "GAUGE_RANGE")) {
            size(header.gaugeRange);
        } else if (SameNoCase(key, "WIRE_GAUGE")) {
            const std::string& value = next();
            header.wireGauge = 0;
            if (!value.empty())
                integer(key, value, 0, INT_MAX, header.wireGauge, item);
        } else if (SameNoCase(key, "QUANTITY")) {
            // Read into a local, so a refused count leaves header.quantity unset.
            int quantity = 0;
            if (integer(key, next(), 1, INT_MAX, quantity, item))
                header.quantity = quantity;
        } else if (SameNoCase(key, "INSULATION_MATERIAL")) {
            header.insulationMaterial = next();
        } else if (SameNoCase(key, "INSULATION_GAUGE")) {
            size(header.insulationThickness);
        } else if (SameNoCase(key, "INSULATION_SIDE")) {
            const std::string& side = next();
            if (SameNoCase(side, "INSIDE"))
                header.insulationSide = 1;
            else if (SameNoCase(side, "OUTSIDE"))
                header.insulationSide = 2;
        } else if (SameNoCase(key, "FACINGS_START")) {
            Section facings(*this, "FACINGS_START");
            std::string line;
            bool first = true;
            // The first line alone is kept, but the rest must be read to bring the position behind
            // FACINGS_END.
            while (facings.next(line)) {
                if (first)
                    header.facing = line;
                first = false;
            }
        } else if (SameNoCase(key, "NOTES")) {
            header.notes = next();
        } else if (SameNoCase(key, "ORDER_NUMBER")) {
            header.orderNumber = next();
        } else if (SameNoCase(key, "PALLET")) {
            header.pallet = next();
        } else {
            skipUnknown(key);
        }
    }
}

void TaggedTextParser::readItem(TaggedTextItem& item)
{
    item = TaggedTextItem();
    // Right only directly after findItem, while ITEM_START is still the line read last.
    item.line = lineNumber();
    Section section(*this, "ITEM_START");
    std::string key;
    // Appends, so a repeated section adds to its list, whereas a repeated DIMS_START or
    // OPTIONS_START replaces the earlier values.
    auto names = [&](const char* startKeyword, std::vector<std::string>& list) {
        Section references(*this, startKeyword);
        std::string name;
        while (references.next(name))
            list.push_back(name);
    };
    while (section.next(key)) {
        if (SameNoCase(key, "ITEM_START")) {
            // The next item starts before this one ended: this one is left out, the next read in turn.
            --at;
            problems.push_back({TaggedTextProblem::NotClosed, item.line, "ITEM_START", "ITEM_END", 0, 0});
            item.refused = true;
            return;
        }
        if (SameNoCase(key, "ITEMHEADER_START")) {
            item.headers.emplace_back();
            readItemHeader(item.headers.back(), item);
        } else if (SameNoCase(key, "DIMS_START")) {
            item.dimensions = readValues("DIMS_START", "DIMGROUP_START", item);
        } else if (SameNoCase(key, "OPTIONS_START")) {
            item.options = readValues("OPTIONS_START", "OPTIONGROUP_START", item);
        } else if (SameNoCase(key, "CONNS_START")) {
            names("CONNS_START", item.connectors);
        } else if (SameNoCase(key, "SEAMS_START")) {
            names("SEAMS_START", item.seams);
        } else if (SameNoCase(key, "SPLITTERS_START")) {
            names("SPLITTERS_START", item.splitters);
        } else {
            skipUnknown(key);
        }
    }
}
