/*
 * Turns an NC program back into geometry with the help of the machine's post processor plug-in.
 * The plug-in parses text lines or a binary buffer into numbered commands; buildElements walks
 * these once, carrying feed, units, torches and tool state, and draws them as path elements;
 * makePart groups the elements into islands and makeItem wraps the part in a job item. Lines,
 * commands and elements are tied together by records that keep just the last index reached, so a
 * range starts one past the record before it. The commands stay the plug-in's to discard, which
 * clear() does before each new parse.
 */
#include "nc/NcProgramReader.h"

#include "database/Database.h"
#include "database/Units.h"
#include "nc/NcUnits.h"
#include "foundation/Dictionary.h"
#include "foundation/NumberText.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"
#include "geometry/PointElement.h"
#include "geometry/TextElement.h"
#include "jobs/JobItem.h"
#include "nc/PostParameterSource.h"
#include "nc/PostProcessorModule.h"
#include "plugins/common/PluginAbi.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolTable.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr double ReaderPi = 3.14159265358979323846;

enum : int { ReaderTextReading = 927, ReaderTextRead = 713 };

// An input filter may answer a few commands from one place (a tool change before the entity that needs it,
// a list state that reads its line again); more than this many in a row end the line or the buffer, so a
// plug-in that never moves on cannot hold the reader.
constexpr int ReaderStalledAnswers = 3;

// More torches than any gantry carries: a program's count beyond it is no count.
constexpr int ReaderMostTorches = 100;

// Kerf values of a contour: 0 none, 1 left, 2 right.
constexpr int ReaderKerfNone = 0;

// A value the plug-in did not supply reads as 0, so the command handlers can fetch their slots
// without looking at the count. The index must not be negative.
double ReaderValue(const PplArgs* args, int i)
{
    return args && args->values && i < args->count ? args->values[i] : 0.0;
}

// A command value that stands for a whole number (a kerf side, a corner, a subroutine number): its integer
// part, or otherwise when the program's value does not fit an int.
int ReaderWhole(double value, int otherwise)
{
    int whole = otherwise;
    return IntegerInRange(value, INT_MIN, INT_MAX, whole) ? whole : otherwise;
}

bool ReaderWithinRange(PathElement& element)
{
    // The box is read straight from the element's field, so it has to be worked out first.
    element.computeExtent();
    const Extent& box = element.extent;
    return WithinCoordinateLimit(box.min.x) && WithinCoordinateLimit(box.min.y) && WithinCoordinateLimit(box.max.x) &&
           WithinCoordinateLimit(box.max.y);
}

// Degrees counted up from the positive x axis, with the negative half of atan2 moved up by a full
// turn: a point straight below the centre comes out as 270, not -90.
double ReaderAngle(double cx, double cy, double x, double y)
{
    double a = std::atan2(y - cy, x - cx) * 180.0 / ReaderPi;
    return a < 0 ? a + 360.0 : a;
}

}

// Without a machine from the caller the database's current one is taken. If there is none either,
// or its plug-in does not load, the reader stays unprepared and the parse methods answer 0 unless
// the host reports itself created.
NcProgramReader::NcProgramReader(Machine* forMachine, bool interactive)
    : machine(forMachine ? forMachine : GetDatabase().currentMachine()), askUser(interactive)
{
    if (!machine)
        return;
    String folder = machine->folderPath();
    if (host.load(machine->pluginPath.c_str(), folder.c_str(), interactive))
        prepare(nullptr);
}

NcProgramReader::~NcProgramReader()
{
    // The commands go back through the plug-in's module, so this has to happen here, while the
    // host member still exists.
    clear();
}

String NcProgramReader::description()
{
    return host.isLoaded() ? host.description() : String();
}

// Puts the plug-in at the start of a program: machine data, features, program number, units,
// decimals and home corner. It runs before each parsing pass, because the plug-in carries position
// and modes from line to line.
void NcProgramReader::prepare(const char* fileName)
{
    if (!machine)
        return;
    // As the writer: the corner programs start at is the plug-in's home, the origin corner its transform's.
    homeCorner = machine->startCorner;
    originCorner = machine->homeCorner;
    PostProcessorModule* m = host.module();
    if (!host.isLoaded() || !m)
        return;
    unitFactor = NcUnitFactor(*machine);
    if (PostParameterSource* context = host.hostContext())
        context->bind(nullptr, nullptr, machine);
    m->PPLInitialise(originCorner, machine->sizeX, machine->sizeY, unitFactor, machine->scale, machine->originX,
                     machine->originY);
    m->PPLActiveFeatures(machine->enabledFeatures.c_str());
    int number = 0;
    // The leading digits of the name are the program number: "1203A" gives 1203, and a null name
    // 0. The limit stops before an int can overflow, as 214748363 * 10 + 9 still fits.
    for (const char* c = fileName ? fileName : ""; *c >= '0' && *c <= '9' && number < 214748364; ++c)
        number = number * 10 + (*c - '0');
    m->callWithValues("PPLProgramStart", nullptr, {static_cast<double>(number)});
    m->PPLMainUnit(CurrentUnits().isMetric() ? 2 : 1);
    m->setUnitsAndMotion(NcInchUnits(*machine), machine->coordinateMode == 1);
    m->PPLSetDecimalPlaces(machine->ncDecimals + 1);
    m->PPLAtHome(homeCorner);
}

// Called while parsing, as soon as a tool command is met, so that parameters the plug-in asks for
// afterwards come from that tool's table. An unknown or null name binds no table, which also drops
// the one of the tool before.
void NcProgramReader::bindTool(const char* toolName)
{
    PostParameterSource* context = host.hostContext();
    if (!context || !machine)
        return;
    int index = toolName ? machine->findToolTable(toolName, false) : -1;
    context->bind(index >= 0 ? machine->toolTable(index) : nullptr, nullptr, machine);
}

bool NcProgramReader::readProgramLines(const char* path, std::vector<String>& lines)
{
    lines.clear();
    // Binary mode keeps the bytes as they are, so one carriage return is taken off each line by
    // hand and both common line endings read alike. A file that does not open gives false and an
    // empty list; an empty file gives true.
    std::ifstream in(path ? path : "", std::ios::binary);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.emplace_back(line.c_str());
    }
    return true;
}

// With expand set and at least one call found, the program is parsed twice. The first pass only
// finds the calls and definitions, the bodies are then copied into the caller's lines, and the
// second pass reads the longer text afresh. The count answered includes commands that were
// discarded as skipped.
int NcProgramReader::parseText(std::vector<String>& lines, const volatile int* stop, bool expand)
{
    if (host.created() != 1)
        return 0;
    clear();
    tellStatus(DictionaryText(ReaderTextReading));
    prepare(nullptr);
    host.module()->callWithValues("PPLExpand", nullptr, {expand ? 1.0 : 0.0});
    int count = parseLines(lines, stop, expand, false);
    if (expand && !callNumbers.empty()) {
        tellStatus("Expanding Subroutines");
        // This needs the call and definition lists of the first pass, so it has to come before
        // clear() empties them. The prepare() after it takes the plug-in back to the program's
        // start.
        expandSubroutines(lines, stop);
        clear();
        prepare(nullptr);
        count = parseLines(lines, stop, false, true);
    }
    tellStatus(DictionaryText(ReaderTextRead));
    return count;
}

// Reads the buffer command by command. Each command gets a line record of its own, and a "*" in
// lines when the caller wants them, so that the line queries work for binary programs too. A null
// answer that moved the position on is passed over; one that did not ends the reading.
int NcProgramReader::parseBinary(const std::vector<unsigned char>& buffer, const volatile int* stop,
                                 std::vector<String>* lines)
{
    if (host.created() != 1)
        return 0;
    clear();
    tellStatus(DictionaryText(ReaderTextReading));
    prepare(nullptr);
    PostProcessorModule* m = host.module();
    // Positions are 32-bit in the plug-in's interface, so a larger buffer is read up to that
    // limit.
    const int32_t length = static_cast<int32_t>(std::min<size_t>(buffer.size(), INT32_MAX));
    int32_t position = 0;
    int count = 0;
    int stalled = 0;
    while (position < length && !(stop && *stop)) {
        if (progress)
            progress(double(length), double(position));
        const int32_t before = position;
        PplArgs* args = m->PPLParseBinary(buffer.data(), position, length);
        // A position behind the last one, or past the end, is a plug-in out of step with its buffer: what it
        // answered is not trusted, and nothing after it is asked for.
        if (position < before || position > length) {
            if (args)
                m->PPLDiscard(args);
            break;
        }
        // Counts answers in a row that left the position where it was. The fourth is still kept,
        // and then the loop ends.
        stalled = position == before ? stalled + 1 : 0;
        if (args) {
            if (args->code == 2)
                bindTool(args->text);
            commands.push_back(args);
            if (lines)
                lines->emplace_back("*");
            lineRecords.push_back({static_cast<int>(commands.size()) - 1, args->code == 1 ? 3 : 0});
            ++count;
        } else if (position == before) {
            break;
        }
        if (stalled > ReaderStalledAnswers)
            break;
    }
    tellStatus(DictionaryText(ReaderTextRead));
    return count;
}

// Parses each line until its end, a null answer or a stall, and closes it with a record, even if
// it gave no command: that record repeats the last command index and so stands for an empty range.
// A set stop flag ends the pass with the commands read so far.
int NcProgramReader::parseLines(std::vector<String>& lines, const volatile int* stop, bool expand, bool reparse)
{
    PostProcessorModule* m = host.module();
    int count = 0;
    bool skip = false;
    bool sheetEnded = false;
    for (size_t index = 0; index < lines.size(); ++index) {
        if (stop && *stop)
            break;
        if (progress)
            progress(double(lines.size()), double(index));
        const char* line = lines[index].c_str();
        // From the sheet's end on, commands are dropped until a subroutine definition is reached.
        // The second pass drops those definitions as well, since their bodies already stand behind
        // the calls.
        if (std::strstr(line, "END OF SHEET"))
            skip = sheetEnded = true;
        const int end = static_cast<int>(std::strlen(line));
        // The line's kind: 0 plain, 1 skipped, 2 starting with '^', 3 holding a command of code 1.
        // It is set anew for each command, so the last one decides, and a line without commands
        // stays 0.
        int kind = 0;
        bool heldEnd = false;
        int32_t position = 0;
        int stalled = 0;
        while (position < end && stalled <= ReaderStalledAnswers && !(stop && *stop)) {
            const int32_t before = position;
            PplArgs* args = m->PPLParse(line, position);
            if (!args)
                break;
            if (position < before || position > end) {
                m->PPLDiscard(args);
                break;
            }
            kind = line[0] == '^' ? 2 : 0;
            switch (args->code) {
            case 1: kind = 3; break;
            case 2: bindTool(args->text); break;
            case 33:
                callNumbers.push_back(ReaderWhole(ReaderValue(args, 0), -1));
                // The line after the call, counted from 0: the place where the body will be
                // inserted.
                callNextLines.push_back(static_cast<int>(index) + 1);
                break;
            case 34:
                // A body copied after its call is part of the program; the definition is not.
                skip = reparse ? sheetEnded : !expand;
                subroutineNumbers.push_back(ReaderWhole(ReaderValue(args, 0), -1));
                subroutineFirstLines.push_back(static_cast<int>(index) + 1);
                break;
            case 35:
                heldEnd = true;
                subroutineEndLines.push_back(static_cast<int>(index));
                break;
            default: break;
            }
            // Skipping is decided before this point, so a skipped definition's opening command is
            // discarded along with its body.
            if (skip)
                m->PPLDiscard(args);
            else
                commands.push_back(args);
            ++count;
            // A plug-in that answers without moving on would hold the line for ever.
            stalled = position == before ? stalled + 1 : 0;
        }
        if (!expand && skip)
            kind = 1;
        // Lifted after the line is finished, not when the end command is met, so that the end
        // command of a skipped body is dropped too.
        if (heldEnd)
            skip = reparse && sheetEnded;
        lineRecords.push_back({static_cast<int>(commands.size()) - 1, kind});
    }
    return count;
}

void NcProgramReader::expandSubroutines(std::vector<String>& lines, const volatile int* stop)
{
    if (host.isLoaded())
        host.module()->PPLAtHome(homeCorner);
    int inserted = 0;
    for (size_t call = 0; call < callNumbers.size(); ++call) {
        if (stop && *stop)
            break;
        // The first definition with the called number wins. Its end line is found at the same
        // place in the list of ends, so definitions must not be nested; a call without a
        // definition or an end is left as it is.
        size_t start = 0;
        while (start < subroutineNumbers.size() && subroutineNumbers[start] != callNumbers[call])
            ++start;
        if (start >= subroutineNumbers.size() || start >= subroutineEndLines.size())
            continue;
        // The start's own line and its body to the end line, placed after the call. The body is taken
        // whole before the copies go in: inserting ahead of it moves it down line by line.
        const int first = subroutineFirstLines[start] - 1;
        const int last = subroutineEndLines[start];
        const int after = callNextLines[call];
        const int shift = after <= first ? inserted : 0;
        std::vector<String> body;
        for (int k = 0; k <= last - first; ++k) {
            const size_t from = static_cast<size_t>(first + k + shift);
            if (from >= lines.size())
                break;
            body.push_back(lines[from]);
        }
        const size_t to = static_cast<size_t>(after + inserted);
        if (to > lines.size())
            continue;
        lines.insert(lines.begin() + static_cast<long>(to), body.begin(), body.end());
        inserted += static_cast<int>(body.size());
    }
}

// Draws the commands in order and answers the number of elements. Each command gets one record,
// whether it drew something or not, so that commandRecords can be indexed like commands. When an
// element leaves the coordinate range the answer is 0, and beyondRange holds the index of the
// command at fault, otherwise -1.
int NcProgramReader::buildElements()
{
    elements.clear();
    commandRecords.clear();
    beyondRange = -1;
    if (host.isLoaded())
        host.module()->PPLAtHome(homeCorner);
    const double defaultFeed = machine ? machine->defaultFeed : 0;
    double feed = defaultFeed;
    double factor = 1;
    int torchCount = 1;
    double torchSpacing = 0;
    bool cutting = false;
    ToolTable* table = nullptr;
    double programmedFeed = 0;
    String materialName;
    double thickness = 0;
    double totalLength = 0;
    double totalTime = 0;
    const int decimals = machine ? machine->ncDecimals + 1 : 3;
    // One unit of the last decimal the plug-in was told to use: with ncDecimals at 2 it is 0.001.
    // It decides whether the ends of an arc meet.
    const double tolerance = decimals < 0 ? 1.0 : std::pow(0.1, decimals);
    int corner = homeCorner;
    double originX = 0;
    double originY = 0;
    size_t cutStartElements = 0;
    double startX = 0;
    double startY = 0;
    // Stretches a point about the origin corner, not about 0,0. With the corner at x = 1000 and a
    // factor of 25.4, x = 990 becomes 1000 - 10 * 25.4 = 746. A factor of exactly 1 leaves the
    // coordinates untouched by rounding.
    auto scaled = [&](double& x, double& y) {
        if (factor != 1) {
            x = originX + (x - originX) * factor;
            y = originY + (y - originY) * factor;
        }
    };
    // The tool table's TI03 for the current material and thickness, if it is above 0. The lookup
    // uses what the program has named so far; a material named later does not change a feed
    // already chosen.
    auto tableFeed = [&](double fallback) {
        double value = fallback;
        if (table) {
            const ToolMaterialRecord* record = table->selectMaterialByName(materialName.c_str(), thickness, 0);
            double ti03 = 0;
            if (table->findTool("TI03", ti03, 0, record) && ti03 > 0)
                value = ti03;
        }
        return value;
    };
    for (const PplArgs* args : commands) {
        std::vector<std::unique_ptr<PathElement>> made;
        double v[8];
        for (int i = 0; i < 8; ++i)
            v[i] = ReaderValue(args, i);
        switch (args->code) {
        case 2: {
            cutting = true;
            cutStartElements = elements.size();
            startX = v[0];
            startY = v[1];
            scaled(startX, startY);
            int index = machine && args->text ? machine->findToolTable(args->text, false) : -1;
            table = index >= 0 ? machine->toolTable(index) : nullptr;
            // The program's own feed goes first, then the tool table's, then the machine's.
            // programmedFeed outlasts the end of a cut, so the next tool start takes it up again.
            feed = programmedFeed > 0 ? programmedFeed : tableFeed(defaultFeed);
            break;
        }
        case 3:
            // A tool switched on and off without a move in between is a single hit: it becomes a
            // point at the place where the tool was switched on.
            if (cutting && elements.size() == cutStartElements)
                made.emplace_back(new PointElement(startX, startY, 'X'));
            cutting = false;
            feed = defaultFeed;
            break;
        case 6: {
            double x1 = v[0], y1 = v[1], x2 = v[2], y2 = v[3];
            // The corner nearest the end of the move, measured before scaling, since scaling needs
            // it. On a machine of 3000 by 1500 a first move to 2990,10 picks 3000,0. Until such a
            // move the origin is 0,0.
            if (elements.empty() && machine) {
                // The first move fixes the corner the program's units are scaled about.
                const double w = machine->sizeX;
                const double l = machine->sizeY;
                const double corners[4][2] = {{0, 0}, {0, l}, {w, l}, {w, 0}};
                double best = -1;
                for (const auto& c : corners) {
                    double d = std::hypot(x2 - c[0], y2 - c[1]);
                    if (best < 0 || d < best) {
                        best = d;
                        originX = c[0];
                        originY = c[1];
                    }
                }
            }
            scaled(x1, y1);
            scaled(x2, y2);
            made.emplace_back(new LineElement(x1, y1, x2, y2));
            break;
        }
        case 7: {
            double sx = v[0], sy = v[1], ex = v[2], ey = v[3], cx = v[4], cy = v[5];
            scaled(sx, sy);
            scaled(ex, ey);
            scaled(cx, cy);
            // The radius comes from the start point alone; the end point gives just the angle.
            const double r = std::hypot(sx - cx, sy - cy);
            const double a1 = ReaderAngle(cx, cy, sx, sy);
            const double a2 = ReaderAngle(cx, cy, ex, ey);
            const int clockwise = v[6] != 0 ? 1 : 0;
            // The turn from start to end in the direction of cutting, brought into 0 to 360:
            // counterclockwise from 350 to 10 is -340 and becomes 20.
            double sweep = clockwise ? a1 - a2 : a2 - a1;
            while (sweep < 0)
                sweep += 360;
            while (sweep >= 360)
                sweep -= 360;
            // Ends that meet are not enough for a circle: a very small arc has them within the
            // tolerance as well. The sweep has to be close to nothing or to a full turn too; a
            // tiny half circle, with a sweep of 180, stays an arc.
            if (std::hypot(sx - ex, sy - ey) <= tolerance && (sweep < 0.1 || sweep > 359.9))
                made.emplace_back(new CircleElement(cx, cy, r, a1, clockwise));
            else
                made.emplace_back(new ArcElement(cx, cy, r, a1, a2, clockwise));
            break;
        }
        case 9: {
            double sx = v[0], sy = v[1], cx = v[4], cy = v[5];
            scaled(sx, sy);
            scaled(cx, cy);
            made.emplace_back(
                new CircleElement(cx, cy, std::hypot(sx - cx, sy - cy), ReaderAngle(cx, cy, sx, sy), v[6] != 0 ? 1 : 0));
            break;
        }
        case 13:
            // A feed command without a value clears programmedFeed, so the next tool start falls
            // back to the table. A value below 1 after scaling does not count as a feed for the
            // moves that follow.
            feed = args->count > 0 ? factor * v[0] : 0;
            programmedFeed = args->count > 0 ? feed : 0;
            if (feed < 1.0)
                feed = cutting ? tableFeed(defaultFeed) : defaultFeed;
            break;
        case 16: {
            // The program's units into the installation's; the plug-in's parse has already divided its
            // numbers by the unit factor of a machine with a setting of its own.
            const bool imperial = !CurrentUnits().isMetric();
            // A value other than 0 means the program is in inches. For an inch program in a metric
            // installation with a unitFactor of 1 the factor is 25.4, so a coordinate of 2 becomes
            // 50.8.
            const double into = v[0] != 0 ? (imperial ? 1 : 25.4) : (imperial ? 1 / 25.4 : 1);
            factor = into * unitFactor;
            // Two conversions that cancel out may miss 1 by a rounding error; set to 1 exactly,
            // they let scaled() pass coordinates through unchanged.
            if (std::fabs(factor - 1) < 1e-12)
                factor = 1;
            break;
        }
        case 19: {
            double x = v[0], y = v[1];
            scaled(x, y);
            made.emplace_back(new PointElement(x, y, 'X'));
            break;
        }
        case 22: {
            double x = v[0], y = v[1];
            scaled(x, y);
            double height = factor * v[2];
            double width = v[3];
            const double angle = v[4];
            if (table) {
                const ToolMaterialRecord* record = table->selectMaterialByName(materialName.c_str(), thickness, 0);
                // A height or width of -1 asks for the tool table's value. The test uses the raw
                // value, as height has already been scaled. Without a table the negative value
                // falls through to the fixed defaults below.
                if (v[2] == -1)
                    table->findTool("TI22", height, 0, record);
                if (v[3] == -1)
                    table->findTool("TI45", width, 0, record);
            }
            if (height <= 0)
                height = CurrentUnits().isImperial() ? 0.5 : 12.0;
            if (width <= 0)
                width = 0.7;
            const String text(args->text ? args->text : "");
            if (machine && machine->enabledFeatures.find("FT*19") > 0) {
                // Two lines: the first half of the fields above the position, the rest below it.
                std::vector<std::string> fields;
                std::string all(text.c_str());
                for (size_t at = 0;;) {
                    const size_t comma = all.find(',', at);
                    fields.push_back(all.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
                    if (comma == std::string::npos)
                        break;
                    at = comma + 1;
                }
                // The odd field goes to the upper line: "A,B,C" gives "A,B" above and "C" below.
                // At angle 0 the upper text is placed one height above the position and the lower
                // one half a height below it.
                const size_t half = (fields.size() + 1) / 2;
                std::string first;
                std::string second;
                for (size_t i = 0; i < fields.size(); ++i) {
                    std::string& target = i < half ? first : second;
                    if (!target.empty())
                        target += ",";
                    target += fields[i];
                }
                const double down = (angle - 90) * ReaderPi / 180;
                const double up = (angle + 90) * ReaderPi / 180;
                made.emplace_back(new TextElement(second.c_str(), x + height / 2 * std::cos(down),
                                                  y + height / 2 * std::sin(down), height, 0, angle, width));
                if (!first.empty())
                    made.emplace_back(new TextElement(first.c_str(), x + height * std::cos(up),
                                                      y + height * std::sin(up), height, 0, angle, width));
            } else {
                made.emplace_back(new TextElement(text.c_str(), x, y, height, 0, angle, width));
            }
            break;
        }
        case 23:
            // A torch count is a gantry's handful: anything else is taken as one torch, not copies without end.
            torchCount = ReaderWhole(v[0], 1);
            if (torchCount < 1 || torchCount > ReaderMostTorches)
                torchCount = 1;
            torchSpacing = factor * v[1];
            break;
        case 28: materialName = args->text ? args->text : ""; break;
        case 29: thickness = factor * v[0]; break;
        case 31: corner = ReaderWhole(v[0], corner); break;
        default: break;
        }
        // A program whose geometry leaves the working range is no sheet's: nothing of it is built.
        for (auto& e : made)
            if (!ReaderWithinRange(*e)) {
                beyondRange = static_cast<int>(commandRecords.size());
                elements.clear();
                commandRecords.clear();
                return 0;
            }
        // Moves while the tool is off are traverses: drawn, but neither cut length nor cutting time.
        double length = 0;
        // Code 3 has already cleared cutting, but the point it may have made belongs to the cut;
        // code 19 marks a point with no tool start at all. Where a command made two elements, only
        // the longer one counts.
        if (cutting || args->code == 3 || args->code == 19)
            for (auto& e : made)
                length = std::max(length, e->length());
        double commandLength = length;
        if (torchCount > 1 && cutting) {
            // The corner sets the side on which the other torches stand. Three torches 500 apart
            // add copies at y + 500 and y + 1000, or at y - 500 and y - 1000 for corners 1 and 3.
            const double direction = corner == 1 || corner == 3 ? -1 : 1;
            // Fixed before the loop, because made grows with each copy and copies must not be
            // copied again.
            const size_t single = made.size();
            for (int k = 1; k < torchCount; ++k) {
                for (size_t i = 0; i < single; ++i) {
                    PathElement* copy = made[i]->clone();
                    copy->move(Point3(0, direction * k * torchSpacing));
                    made.emplace_back(copy);
                }
                commandLength += length;
            }
        }
        for (auto& e : made)
            elements.push_back(std::move(e));
        totalLength += commandLength;
        if (feed > 0)
            totalTime += commandLength / feed;
        // Length and time are running totals up to and including this command. A command that drew
        // nothing repeats the element index before it.
        commandRecords.push_back({static_cast<int>(elements.size()) - 1, totalLength, totalTime});
    }
    return static_cast<int>(elements.size());
}

// The inclusive range of elements a command drew. For one that drew nothing, first is last + 1, so
// a loop up to last does not run; an index outside the records gives 0 and -1.
void NcProgramReader::commandElements(int i, int& first, int& last) const
{
    first = 0;
    last = -1;
    if (i < 0 || i >= static_cast<int>(commandRecords.size()))
        return;
    first = i == 0 ? 0 : commandRecords[static_cast<size_t>(i - 1)].lastElement + 1;
    last = std::min(commandRecords[static_cast<size_t>(i)].lastElement, static_cast<int>(elements.size()) - 1);
}

// Groups the elements into islands, one from each tool start to its end. buildElements must have
// run, as the ranges come from its records. The elements are cloned, so the part does not depend
// on the reader. The caller owns the part and gets null when no island was kept; material, gauge
// and quantity keep the values passed in unless the program supplies them.
Part* NcProgramReader::makePart(int& material, int& gauge, int& quantity, bool textMode, int startKerfMode)
{
    commandText24.free();
    commandText25.free();
    auto part = std::make_unique<Part>();
    std::unique_ptr<Island> island;
    IslandPath* path = nullptr; // the open island's last path
    int kerf = startKerfMode;
    bool ripCut = false;
    bool named = false;
    String materialName;
    double thickness = 0;
    // The early return leaves a rip cut note standing when no island is open, so that it applies
    // to the island opened next. The path belongs to the island and is forgotten with it.
    auto closeIsland = [&] {
        if (!island)
            return;
        // A rip cut parts the sheet; it is no contour of the part.
        if (ripCut)
            ripCut = false;
        else
            part->appendIsland(island.release());
        island.reset();
        path = nullptr;
    };
    auto openIsland = [&](int32_t kind, const char* name, int kerfValue) {
        closeIsland();
        island = std::make_unique<Island>(kind);
        path = new IslandPath(name ? name : "", kerfValue);
        island->appendPath(path);
    };
    for (int i = 0; i < static_cast<int>(commands.size()); ++i) {
        const PplArgs* args = commands[static_cast<size_t>(i)];
        const char* text = args->text ? args->text : "";
        switch (args->code) {
        case 1:
            if (std::strstr(text, "RIP CUT"))
                ripCut = true;
            break;
        case 2: {
            // Only cutting and bevel tools take a kerf.
            const std::string family(text, std::min<size_t>(2, std::strlen(text)));
            // The length test comes first because strstr finds an empty or one-letter name inside
            // the list as well. A kerf cleared here stays cleared for later tools until a command
            // of code 10 sets it again.
            if (family.size() < 2 || !std::strstr("CT,BT", family.c_str()))
                kerf = ReaderKerfNone;
            openIsland(kerf != ReaderKerfNone ? IslandOuter : IslandOpen, text, kerf);
            break;
        }
        case 19: openIsland(IslandOpen, text, ReaderKerfNone); break;
        case 10:
            kerf = ReaderWhole(ReaderValue(args, 0), ReaderKerfNone);
            if (kerf < 0 || kerf > 2)
                kerf = ReaderKerfNone;
            // Only a path that already holds elements is split. One that is still empty just takes
            // the new side below, and the island keeps the kind it was opened with.
            if (path && path->count() > 0 && path->directionCode != kerf) {
                // The rest of the contour on the other side: a path of its own.
                path = new IslandPath(path->name.c_str(), kerf);
                island->appendPath(path);
            }
            if (path)
                path->directionCode = kerf;
            break;
        case 24: commandText24 = text; break;
        case 25: commandText25 = text; break;
        // Limited before the conversion, since a double too large for an int has no defined
        // result.
        case 27: quantity = static_cast<int>(std::clamp(ReaderValue(args, 0), 0.0, 1e9)); break;
        case 28:
            materialName = text;
            named = true;
            break;
        case 29: thickness = ReaderValue(args, 0); break;
        default: break;
        }
        if (path) {
            int first = 0;
            int last = -1;
            commandElements(i, first, last);
            for (int e = first; e <= last; ++e)
                path->append(elements[static_cast<size_t>(e)]->clone());
        }
        // Closed after the command's own elements were added: the point of a single hit is drawn
        // by the closing command itself and would be lost otherwise.
        if (args->code == 3 || args->code == 19)
            closeIsland();
    }
    closeIsland();
    if (part->islands.count() == 0)
        return nullptr;
    if (named) {
        if (textMode) {
            namedMaterial = materialName;
            namedThickness = thickness;
            materialText = materialName;
            materialText.append(" x ");
            materialText.append(DisplayNumber(thickness).c_str());
        } else {
            // Looked up into locals, so a material that is not found leaves the caller's numbers
            // alone.
            int m = -1;
            int g = -1;
            if (GetDatabase().resolveMaterial(materialName.c_str(), thickness, 0, &m, &g, askUser ? 1 : 0)) {
                material = m;
                gauge = g;
            }
        }
    }
    return part.release();
}

// Wraps the program's part in a new item that the caller owns, or answers null when the program
// gave no part. Elements are built first if there are none yet. In text mode material and gauge
// stay -1, and the name and thickness are left in namedMaterial and namedThickness.
JobItem* NcProgramReader::makeItem(bool textMode)
{
    materialText.free();
    namedMaterial.free();
    namedThickness = 0;
    if (elements.empty())
        buildElements();
    int material = -1;
    int gauge = -1;
    int quantity = 1;
    // Cutting starts with kerf 1, left, until the program says otherwise. This call also fills
    // commandText24 and commandText25, which the item takes as order number and name below.
    Part* part = makePart(material, gauge, quantity, textMode, 1);
    if (!part)
        return nullptr;
    auto* item = new JobItem;
    item->material = material;
    item->gauge = gauge;
    item->quantity = quantity;
    // As the other part files: no parametric item behind it, a blank cut as drawn.
    item->sourceKind = 0;
    item->itemType = 1;
    item->patternNumber = 998;
    item->blanks = 1;
    item->itemName = commandText25;
    item->orderNumber = commandText24;
    item->addPart(part, material, gauge, 1);
    return item;
}

void NcProgramReader::clear()
{
    // The list holds bare pointers, so the commands are handed back before it is emptied.
    if (PostProcessorModule* m = host.module())
        for (PplArgs* args : commands)
            m->PPLDiscard(args);
    commands.clear();
    elements.clear();
    lineRecords.clear();
    commandRecords.clear();
    callNumbers.clear();
    callNextLines.clear();
    subroutineNumbers.clear();
    subroutineFirstLines.clear();
    subroutineEndLines.clear();
}

int NcProgramReader::lineKind(int line) const
{
    return line >= 0 && line < static_cast<int>(lineRecords.size()) ? lineRecords[static_cast<size_t>(line)].kind : 0;
}

int NcProgramReader::commandRange(int line, bool wantLast) const
{
    if (line < 0 || lineRecords.empty())
        return -1;
    if (line >= static_cast<int>(lineRecords.size()))
        line = static_cast<int>(lineRecords.size()) - 1;
    const int last = lineRecords[static_cast<size_t>(line)].lastCommand;
    if (wantLast)
        return last;
    const int first = line == 0 ? 0 : lineRecords[static_cast<size_t>(line - 1)].lastCommand + 1;
    return std::min(first, last);
}

// The same reckoning one level down, from command to element: a command that drew nothing answers
// the last element drawn before it.
int NcProgramReader::elementRange(int command, bool wantLast) const
{
    if (command < 0 || commandRecords.empty())
        return -1;
    if (command >= static_cast<int>(commandRecords.size()))
        command = static_cast<int>(commandRecords.size()) - 1;
    const int last = commandRecords[static_cast<size_t>(command)].lastElement;
    if (wantLast)
        return last;
    const int first = command == 0 ? 0 : commandRecords[static_cast<size_t>(command - 1)].lastElement + 1;
    return std::min(first, last);
}

// Where the tool stands after a line: the start of the first element the next line draws. When
// there is no later element to take, as on the last line, it is the end of the program's last
// element.
Point3 NcProgramReader::positionAfterLine(int line) const
{
    if (elements.empty())
        return Point3();
    int next = line + 1 < static_cast<int>(lineRecords.size()) ? line + 1 : line;
    int first = lineElements(next, false);
    if (first < 0 || first >= static_cast<int>(elements.size()) || first <= lineElements(line, true))
        return elements.back()->endPoint();
    return elements[static_cast<size_t>(first)]->startPoint();
}

// The cut length up to and including the line. A line without commands shows the total of the line
// before it; the answer is 0 ahead of the first command and as long as no elements are built.
double NcProgramReader::lengthAtLine(int line) const
{
    if (line < 0 || line >= static_cast<int>(lineRecords.size()))
        return 0;
    int c = lineRecords[static_cast<size_t>(line)].lastCommand;
    return c >= 0 && c < static_cast<int>(commandRecords.size()) ? commandRecords[static_cast<size_t>(c)].length : 0;
}

// The running time, found in the same way; the difference between two lines is the time spent
// between them.
double NcProgramReader::timeAtLine(int line) const
{
    if (line < 0 || line >= static_cast<int>(lineRecords.size()))
        return 0;
    int c = lineRecords[static_cast<size_t>(line)].lastCommand;
    return c >= 0 && c < static_cast<int>(commandRecords.size()) ? commandRecords[static_cast<size_t>(c)].time : 0;
}
