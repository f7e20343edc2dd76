/*
 * Stores, copies and compares one splitter rule, works out where its blades stand for a given
 * size, and turns its values into text for lists and printouts. The blade rows live in an owned
 * parameter set, and the code that walks a row first limits its blade count through one helper.
 * Reading leaves the record with such a set, while a default-made record has none, so the methods
 * that use the set test for null. The texts depend on the dictionary, the current units and the
 * current database's tables at the moment of the call.
 */
#include "tables/components/Splitter.h"

#include "database/Database.h"
#include "database/DatabaseMerger.h"
#include "database/RecordTable.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "tables/components/Ancillary.h"
#include "tables/components/ConnectorAncillaries.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/ParameterSet.h"

#include <algorithm>

namespace {

enum : int {
    TextSplitterNone = 38, TextSplitterYes = 66, TextSplitterNo = 65, TextSplitterNew = 136, TextSplitterSize = 50,
    TextSplitterHeading = 1528, TextSplitterBlade = 1584, TextSplitterCosts = 982, TextSplitterMinAngle = 1590,
    TextSplitterEndFold1 = 1591, TextSplitterEndFold2 = 1592, TextSplitterEndClearance = 1048,
    TextSplitterMaxPitch = 1389, TextSplitterFixingSize = 1593, TextSplitterFixingFirst = 1594,
    TextSplitterFixingSecond = 1595, TextSplitterMakePart = 177, TextSplitterMinRatio = 2762,
    TextSplitterEndDistance = 1458, TextSplitterTimeEach = 1250, TextSplitterRateA = 2858,
    TextSplitterFixingAncillary = 3275, TextSplitterFixingSpacing = 3276
};

// The unit codes of the two time headings: minutes per piece and minutes per metre (foot).
constexpr uint32_t SplitterMinutes = 0x20100;
constexpr uint32_t SplitterPiece = 0xf0000;
constexpr uint32_t SplitterLength = 256;

const char* SplitterText(int number)
{
    return TheDictionary().text(number);
}

// The blades a row holds: its count, never more than the positions it stores (a damaged count would
// otherwise walk millions of absent positions).
int SplitterBladeCount(const ParameterList& row)
{
    // The count is stored as a double among the row's other values. A count of 1000000 in a row of
    // 6 values becomes 6, and a negative one becomes 0. The limit is the number of values of all
    // kinds, so it bounds the walk without proving that so many positions exist.
    int n = TruncatedInt32(row.valueOf(Splitter::BladeCountParameter));
    return std::clamp(n, 0, row.values.count());
}

}  // namespace

Splitter::Splitter() = default;

Splitter::Splitter(const char* text)
    : name(text ? text : SplitterText(TextSplitterNew)), positions(new ParameterSet(PositionsSetKind))
{
}

Splitter::~Splitter()
{
    delete positions;
}

int Splitter::io(Archive& archive)
{
    // The sequence of calls is the file format in both directions, so a field moved here would
    // make existing files read wrongly.
    archive.ioString(name);
    archive.ioDouble(endFold1);
    archive.ioDouble(endFold2);
    archive.ioDouble(endClearance);
    archive.ioDouble(maxPitch);
    archive.ioDouble(fixingSize);
    archive.ioInt(makePart);
    archive.ioDouble(minAngle);
    archive.ioDouble(minRatio);
    archive.ioDouble(timeEach);
    archive.ioDouble(timePerLength);
    archive.ioInt(fixingAncillary);
    archive.ioDouble(fixingSpacing);
    archive.ioInt(costA);
    archive.ioDouble(endDistance);
    archive.ioInt(coverExtensions);
    archive.endFixedPart();

    int32_t present = positions ? 1 : 0;
    if (archive.isReading()) {
        // Older files stored "no fixing" as 0.
        if (fixingSize == 0.0)
            fixingSize = SplitterFixingNone;
        // A record may be read into more than once, so the old set is released first. The flag is
        // cleared as well, so that it reflects the file and not the set just deleted.
        delete positions;
        positions = nullptr;
        present = 0;
    }
    archive.ioInt(present);
    if (archive.isWriting()) {
        if (positions)
            archive.writeObject(positions);
    } else if (present == 1) {
        // The set read here passes into this record's ownership. Null means the file announced a
        // set but did not deliver one, which marks the archive as damaged.
        positions = archive.readObjectAs<ParameterSet>();
        if (!positions)
            archive.failDamaged();
    } else if (present != 0) {
        archive.failDamaged();
    }
    archive.ioInt(positionsInPercent);
    archive.ioString(origin);
    archive.ioInt(colour);
    archive.ioString(lineType);
    // This also runs after a failed read, so code that later edits the positions finds a set, if
    // only an empty one.
    if (archive.isReading() && !positions)
        positions = new ParameterSet(PositionsSetKind);
    return archive.endBlock();
}

Splitter* Splitter::clone() const
{
    // The default constructor is used because it makes no positions set; the one taking a name
    // would allocate a set that the assignment further down would then lose. A field added to the
    // class needs a line here as well as in io.
    Splitter* copy = new Splitter;
    copy->name = name;
    copy->endFold1 = endFold1;
    copy->endFold2 = endFold2;
    copy->endClearance = endClearance;
    copy->maxPitch = maxPitch;
    copy->fixingSize = fixingSize;
    copy->makePart = makePart;
    copy->minAngle = minAngle;
    copy->minRatio = minRatio;
    copy->timeEach = timeEach;
    copy->timePerLength = timePerLength;
    copy->fixingAncillary = fixingAncillary;
    copy->fixingSpacing = fixingSpacing;
    copy->costA = costA;
    copy->endDistance = endDistance;
    copy->coverExtensions = coverExtensions;
    // The set must be cloned, since both records delete their own.
    copy->positions = positions ? positions->clone() : nullptr;
    copy->positionsInPercent = positionsInPercent;
    copy->origin = origin;
    copy->colour = colour;
    copy->lineType = lineType;
    return copy;
}

String Splitter::description() const
{
    return RecordDisplayName(name, origin);
}

int Splitter::bladePositions(double size, std::vector<double>& list) const
{
    if (!positions)
        return 0;
    // A negative answer means that no row takes this size, and the result is then no blades.
    int at = positions->bestList(SizeParameter, size, nullptr);
    const ParameterList* row = at >= 0 ? positions->list(at) : nullptr;
    if (!row)
        return 0;
    int appended = 0;
    const int n = SplitterBladeCount(*row);
    for (int i = 0; i < n; ++i) {
        double g = row->valueOf(FirstPositionParameter + i);
        // Only the value 1 means per cent. With a size of 800, a stored 25 becomes 800 * 25 * 0.01
        // = 200; as a distance it stays 25.
        if (positionsInPercent == 1)
            g = size * g * 0.01;
        // A blade on or beyond an edge is left out, so for a size of 800 neither 0 nor 800 counts.
        // The answer can therefore be smaller than the row's blade count. Entries the caller
        // already had in the list stay.
        if (g > 0 && g < size) {
            list.push_back(g);
            ++appended;
        }
    }
    return appended;
}

bool Splitter::matches(const Splitter* other, int mode) const
{
    if (!other)
        return false;
    if (mode != 1)
        return name.equalsNoCase(other->name.c_str());
    // Two records without a set agree here whatever their per cent flags say, while one with a set
    // never agrees with one without.
    bool samePositions = positions ? other->positions && positionsInPercent == other->positionsInPercent
                                         && positions->equals(other->positions)
                                   : other->positions == nullptr;
    // Times, rate, fixing ancillary, fixing spacing, colour, line type and origin take no part.
    // Two splitters that differ only in timeEach are thus the same, and a merge that finds a match
    // this way does not see the difference. The numbers are compared exactly, without a tolerance.
    return endFold1 == other->endFold1 && endFold2 == other->endFold2 && endClearance == other->endClearance
        && maxPitch == other->maxPitch && fixingSize == other->fixingSize && minAngle == other->minAngle
        && makePart == other->makePart && name.equalsNoCase(other->name.c_str()) && minRatio == other->minRatio
        && endDistance == other->endDistance && coverExtensions == other->coverExtensions && samePositions;
}

int Splitter::remapReferences(DatabaseMerger& merger)
{
    // No result is assigned because the merger writes the new numbers into the fields themselves.
    // A new field that holds a number from another table needs its own call here.
    merger.resolveAncillary(fixingAncillary, AncillaryKindFixing);
    merger.resolveCostListA(costA);
    return 1;
}

String Splitter::shownNumber(double value)
{
    String format;
    // The units supply the printf format first, so the number of decimals follows the current
    // units and not this code.
    CurrentUnits().numberFormat(&format, 0);
    String text;
    text.format(format.c_str(), value);
    return text;
}

String Splitter::timeEachHeading()
{
    String units;
    CurrentUnits().formatRange(&units, SplitterMinutes, SplitterPiece);
    String heading;
    heading.format("%s %s", SplitterText(TextSplitterTimeEach), units.c_str());
    return heading;
}

String Splitter::timePerLengthHeading()
{
    String units;
    CurrentUnits().formatRange(&units, SplitterMinutes, SplitterLength);
    String heading;
    // The plus sign makes the heading read on from the one for the time per piece, to which this
    // time is added.
    heading.format("+ %s", units.c_str());
    return heading;
}

String Splitter::rateName() const
{
    CostTable* costs = CostsOf(GetDatabase());
    return costs ? costs->fabricationRateName(costA) : String();
}

String Splitter::fixingAncillaryName() const
{
    // The lookup answers a record even when the number names none, so the name can be taken
    // without a test.
    return AncillaryRecordOrNone(fixingAncillary).name;
}

String Splitter::fixingSizeText() const
{
    // The named choices are exact negative constants, so comparing doubles for equality is
    // reliable here. They must be tested before the number is formatted, or a printout would show
    // -1002 as a length.
    if (fixingSize == SplitterFixingNone)
        return String(SplitterText(TextSplitterNone));
    if (fixingSize == SplitterFixingFirst)
        return String(SplitterText(TextSplitterFixingFirst));
    if (fixingSize == SplitterFixingSecond)
        return String(SplitterText(TextSplitterFixingSecond));
    return shownNumber(fixingSize);
}

SplitterPrintout Splitter::printout() const
{
    SplitterPrintout out;
    out.heading.format("\n%s \"%s\"", SplitterText(TextSplitterHeading), name.c_str());
    auto number = [](double value) { return shownNumber(value); };

    const std::vector<std::pair<String, String>> left = {
        {String(SplitterText(TextSplitterMinAngle)), number(minAngle)},
        {String(SplitterText(TextSplitterEndFold1)), number(endFold1)},
        {String(SplitterText(TextSplitterEndFold2)), number(endFold2)},
        {String(SplitterText(TextSplitterEndClearance)), number(endClearance)},
        {String(SplitterText(TextSplitterMaxPitch)), number(maxPitch)},
        {String(SplitterText(TextSplitterFixingSize)), fixingSizeText()},
        {String(SplitterText(TextSplitterMakePart)), String(SplitterText(makePart ? TextSplitterYes : TextSplitterNo))},
        {String(SplitterText(TextSplitterMinRatio)), number(minRatio)},
        {String(SplitterText(TextSplitterEndDistance)), number(endDistance)},
    };
    const std::vector<std::pair<String, String>> right = {
        {timeEachHeading(), number(timeEach)},
        {timePerLengthHeading(), number(timePerLength)},
        {String(SplitterText(TextSplitterRateA)), rateName()},
        {String(SplitterText(TextSplitterFixingAncillary)), fixingAncillaryName()},
        {String(SplitterText(TextSplitterFixingSpacing)), number(fixingSpacing)},
    };
    out.values.widthPercent = {25, 23, 4, 25, 23};
    out.values.rows.push_back({String(SplitterText(TextSplitterBlade)), String(), String(),
                               String(SplitterText(TextSplitterCosts)), String()});
    // The left column sets the number of rows: nine pairs there against five on the right, where
    // empty texts fill the last four. Pairs on the right beyond the length of the left would not
    // be printed.
    for (size_t i = 0; i < left.size(); ++i) {
        std::vector<String> row = {left[i].first, left[i].second, String()};
        row.push_back(i < right.size() ? right[i].first : String());
        row.push_back(i < right.size() ? right[i].second : String());
        out.values.rows.push_back(std::move(row));
    }

    if (!positions || positions->listCount() == 0)
        return out;
    // The row with the most blades decides how many position columns the whole block gets.
    int most = 0;
    for (const ParameterList* row : positions->lists)
        if (row)
            most = std::max(most, SplitterBladeCount(*row));
    // Rows without blades leave the size column alone (the share of 85 would divide by 0).
    out.positions.widthPercent.push_back(15);
    std::vector<String> headings(1);
    headings[0].format("<= %s", SplitterText(TextSplitterSize));
    for (int j = 1; j <= most; ++j) {
        // The division drops the remainder: with 3 blades each column gets 28, which makes 99 with
        // the 15 of the size column.
        out.positions.widthPercent.push_back(85 / most);
        String heading;
        heading.format("#%i", j);
        headings.push_back(heading);
    }
    out.positions.rows.push_back(std::move(headings));
    for (const ParameterList* row : positions->lists) {
        if (!row)
            continue;
        std::vector<String> line = {number(row->valueOf(SizeParameter))};
        const int n = SplitterBladeCount(*row);
        // Columns count from 1, so column 1 reads parameter 4010. Shorter rows are filled up with
        // empty cells to match the headings. The values appear as stored, without the conversion
        // from per cent or the edge test of bladePositions.
        for (int j = 1; j <= most; ++j)
            line.push_back(j <= n ? number(row->valueOf(FirstPositionParameter - 1 + j)) : String());
        out.positions.rows.push_back(std::move(line));
    }
    return out;
}
