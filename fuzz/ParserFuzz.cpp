// Runs every parser of outside input over its fixtures and over seeded mutations of them, the way the program
// drives it, in a native build under the address and undefined-behaviour sanitizers. A parse that does not end
// within the time limit is a hang; the input that crashed or hung is written out so it can join the regression
// table (regressions.txt) and be replayed with --replay.

#include "barcodes/BarcodeSettingsRange.h"
#include "costing/imports/OutItemText.h"
#include "foundation/DeviceName.h"
#include "foundation/LibraryExports.h"
#include "foundation/NumberText.h"
#include "frame/SupportEntryName.h"
#include "fuzz/FuzzMutator.h"
#include "jobs/CatalogueDefinitionText.h"
#include "jobs/OlderJobSheetList.h"
#include "jobs/PartsListText.h"
#include "layouts/LabelStockRange.h"
#include "layouts/LayoutGeometryRange.h"
#include "nc/NcNamingRange.h"
#include "jobs/TaggedTextParser.h"
#include "nesting/KeyedSheetText.h"
#include "nesting/RemnantRecordRange.h"
#include "plugins/cadpost/CadFileFilter.h"
#include "plugins/campost/CamFileFilter.h"
#include "plugins/common/PluginExports.h"
#include "plugins/common/PostProcessor.h"
#include "plugins/p57post/P57PostProcessor.h"
#include "plugins/userpost/MachineConfig.h"
#include "plugins/userpost/UserPostProcessor.h"
#include "plugins/vexa3post/Vexa3FileFilter.h"
#include "plugins/zovizpost/ZovizPostProcessor.h"

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

extern "C" void __sanitizer_set_death_callback(void (*callback)(void));

PPL_EXPORT void PPLInitialise(int32_t, double, double, double, double, double, double);
PPL_EXPORT void PPLActiveFeatures(const char*);
PPL_EXPORT void PPLMainUnit(int32_t);
PPL_EXPORT void PPLMetricUnits(void);
PPL_EXPORT void PPLInchUnits(void);
PPL_EXPORT void PPLRelativeMotion(void);
PPL_EXPORT void PPLAbsoluteMotion(void);
PPL_EXPORT void PPLSetDecimalPlaces(int32_t);
PPL_EXPORT void PPLAtHome(int32_t);
PPL_EXPORT void PPLExpand(PplArgs*);
PPL_EXPORT void PPLProgramStart(PplArgs*);
PPL_EXPORT PplArgs* PPLParse(const char*, int32_t*);
PPL_EXPORT PplArgs* PPLParseBinary(const unsigned char*, int32_t*, int32_t);
PPL_EXPORT void PPLDiscard(PplArgs*);

namespace {

// --- what a failure leaves behind

std::string OutputFolder = ".";
char FailurePath[4096];
const std::string* CurrentInput = nullptr;
const char* CurrentTarget = "";

void SaveCurrentInput(const char* kind)
{
    if (!CurrentInput)
        return;
    // Async-signal-safe from here on: the path is made before the run, writing is plain write().
    std::snprintf(FailurePath, sizeof FailurePath, "%s/%s-%s.bin", OutputFolder.c_str(), kind, CurrentTarget);
    int file = open(FailurePath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0)
        return;
    const char* data = CurrentInput->data();
    size_t left = CurrentInput->size();
    while (left > 0) {
        ssize_t written = write(file, data, left);
        if (written <= 0)
            break;
        data += written;
        left -= static_cast<size_t>(written);
    }
    close(file);
}

void OnSanitizerDeath()
{
    SaveCurrentInput("crash");
    std::fprintf(stderr, "parser_fuzz: %s crashed; its input is in %s\n", CurrentTarget, FailurePath);
}

// UBSan halts through abort() (abort_on_error, as tools/fuzz sets it) without the death callback.
void OnAbort(int)
{
    SaveCurrentInput("crash");
    const char text[] = "parser_fuzz: aborted; the input is saved as crash-<target>.bin\n";
    ssize_t ignored = write(2, text, sizeof text - 1);
    (void)ignored;
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

// A parser that answers a position outside what it was given breaks the reader's contract: the reader would
// hand that position back, or take a block for text the parser never read.
void PositionFault(const char* what, long position, long end)
{
    SaveCurrentInput("crash");
    std::fprintf(stderr, "parser_fuzz: %s answered position %ld outside 0..%ld; the input is in %s\n", what,
                 position, end, FailurePath);
    std::exit(71);
}

void OnAlarm(int)
{
    SaveCurrentInput("hang");
    const char text[] = "parser_fuzz: a parse did not end in time; the input is saved as hang-<target>.bin\n";
    ssize_t ignored = write(2, text, sizeof text - 1);
    (void)ignored;
    _exit(70);
}

// As the reader: an input filter may answer a few commands from one place (a tool change before the entity
// that needs it); more than this many in a row end the line or the buffer.
constexpr int ReaderStalledAnswers = 3;

// The frames a parse can start in; see PrepareController.
constexpr unsigned Variants = 256;

// --- the host the plug-ins see: it knows no numbers or texts, so every setting is the plug-in's default

int32_t NoNumber(PplHostContext*, const char*, const char*, double*) { return 0; }
int32_t NoNumberByIndex(PplHostContext*, const char*, int32_t, double*) { return 0; }
const char* NoText(PplHostContext*, const char*, const char*) { return nullptr; }
const char* NoTextByIndex(PplHostContext*, const char*, int32_t) { return nullptr; }
int32_t NoSpecial(PplHostContext*, const char*, double*) { return 0; }

const PplHostOperations SilentOperations = {sizeof(PplHostOperations), NoNumber, NoNumberByIndex, NoText,
                                            NoTextByIndex, NoSpecial};
PplHostContext SilentHost = {&SilentOperations, nullptr};

// As the reader's prepare: the machine's frame, units and decimals before a parse. The variant (from the
// iteration) turns the corner, the units, the motion mode, the decimals, expansion and the active features,
// so their paths are fuzzed too.
void PrepareController(PostProcessor* controller, unsigned variant)
{
    PluginInstallController(controller);
    const bool inches = variant & 1;
    PPLInitialise(static_cast<int32_t>(variant >> 1 & 3), 3000, 1500, inches ? 1.0 / 25.4 : 1.0, 1, 0, 0);
    // The second dialect and the feature words of the zoviz fixtures change which words mean what.
    PPLActiveFeatures((variant & 128) ? "FT0,FT*18,FT*20,FT*25,FT*26,FT*27" : "");
    // The reader starts the program (no file is open, so nothing is written): the dialect is settled there.
    double start[5] = {static_cast<double>(variant), 0, 0, 0, 0};
    PplArgs startBlock{start, nullptr, -1, 5};
    PPLProgramStart(&startBlock);
    PPLMainUnit(2);
    inches ? PPLInchUnits() : PPLMetricUnits();
    (variant & 8) ? PPLRelativeMotion() : PPLAbsoluteMotion();
    PPLSetDecimalPlaces(static_cast<int32_t>(1 + (variant >> 4) % 4));
    PPLAtHome(0);
    double expand = (variant & 64) ? 1.0 : 0.0;
    PplArgs block{&expand, nullptr, -1, 1};
    PPLExpand(&block);
}

// Touches what a block holds, so a bad count or an unterminated text shows under the sanitizer.
void ConsumeBlock(PplArgs* args)
{
    volatile double sum = 0;
    for (int i = 0; i < args->count; ++i)
        sum = sum + args->values[i];
    if (args->text)
        (void)std::strlen(args->text);
    PPLDiscard(args);
}

// The reader's text loop: each line on its own, exactly sized, so a read past its end is seen.
void ParseLines(const std::string& input)
{
    std::istringstream in(input);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t length = std::strlen(line.c_str());
        std::unique_ptr<char[]> copy(new char[length + 1]);
        std::memcpy(copy.get(), line.c_str(), length + 1);
        int32_t position = 0;
        const int32_t end = static_cast<int32_t>(length);
        int stalled = 0;
        while (position < end && stalled <= ReaderStalledAnswers) {
            const int32_t before = position;
            PplArgs* args = PPLParse(copy.get(), &position);
            if (position < before || position > end)
                PositionFault("PPLParse", position, end);
            if (!args)
                break;
            ConsumeBlock(args);
            stalled = position <= before ? stalled + 1 : 0;
        }
    }
}

// The reader's binary loop over an exactly sized copy of the file.
void ParseBuffer(const std::string& input)
{
    if (input.empty())
        return;
    std::unique_ptr<unsigned char[]> copy(new unsigned char[input.size()]);
    std::memcpy(copy.get(), input.data(), input.size());
    const int32_t length = static_cast<int32_t>(input.size());
    int32_t position = 0;
    int stalled = 0;
    while (position < length && stalled <= ReaderStalledAnswers) {
        const int32_t before = position;
        PplArgs* args = PPLParseBinary(copy.get(), &position, length);
        if (position < before || position > length)
            PositionFault("PPLParseBinary", position, length);
        if (args)
            ConsumeBlock(args);
        else if (position <= before)
            break;
        stalled = position <= before ? stalled + 1 : 0;
    }
}

// A text file's lines as the program's line reader gives them: split at line feeds, characters below lowest
// (other than tab) dropped, and with trim blanks and tabs cut from both ends.
std::vector<std::string> TextLines(const std::string& input, unsigned char lowest, bool trim)
{
    std::vector<std::string> lines;
    std::string line;
    auto end = [&] {
        if (trim) {
            const size_t first = line.find_first_not_of(" \t");
            const size_t last = line.find_last_not_of(" \t");
            line = first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
        }
        lines.push_back(line);
        line.clear();
    };
    for (char c : input) {
        if (c == '\n')
            end();
        else if (static_cast<unsigned char>(c) >= lowest || c == '\t')
            line += c;
    }
    if (!line.empty())
        end();
    return lines;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "parser_fuzz: cannot read %s\n", path.c_str());
        std::exit(2);
    }
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

std::string SourceFolder;
std::vector<std::string> UserConfigs; // the MACHINE.CFG fixtures, read once

// The keys MachineConfig knows, and those a mutated file may name.
const char* const ConfigKeys[] = {"program_start", "program_end", "units_mm", "units_inch", "motion_relative",
                                  "motion_absolute", "feedrate", "stop", "remark_start", "remark_end",
                                  "kerf_left", "kerf_right", "kerf_off", "tool_on", "tool_off", "line",
                                  "traverse", "cw_arc", "ccw_arc", "block", "auto_load", "tool_support",
                                  "essi", "fly_mode", "keep_underscore", "corner_stop_on", "dwell", ""};
const char* const ToolCodes[] = {"NT0", "CT1", "MT2", "PT3", "DT4", "SW", "", "C", "XYZ"};

// The fields of a stored block, read in order from just past its head (class id, length, part length), as
// far as the input goes; without the block they are read from the input's start.
struct BlockFields {
    BlockFields(const std::string& data, int32_t classId) : input(data)
    {
        const char* id = reinterpret_cast<const char*>(&classId);
        auto found = std::search(input.begin(), input.end(), id, id + 4);
        at = found == input.end() ? 0 : size_t(found - input.begin()) + 12;
    }
    void take(void* to, size_t n)
    {
        if (at + n <= input.size())
            std::memcpy(to, input.data() + at, n);
        at += n;
    }
    const std::string& input;
    size_t at = 0;
};

struct Target {
    const char* name;
    std::vector<const char*> fixtures; // relative to the source folder
    std::function<void(const std::string& input, unsigned variant)> run;
};

std::vector<Target> Targets()
{
    auto textThrough = [](auto make) {
        return [make](const std::string& input, unsigned variant) {
            PrepareController(make(), variant);
            ParseLines(input);
            Destroy();
        };
    };
    auto binaryThrough = [](auto make) {
        return [make](const std::string& input, unsigned variant) {
            PrepareController(make(), variant);
            ParseBuffer(input);
            Destroy();
        };
    };
    auto zoviz = [] { return new ZovizPostProcessor(&SilentHost); };
    auto p57 = [] { return new P57PostProcessor(&SilentHost); };
    // userpost reads with the templates of one of its fixture configurations.
    auto user = [] {
        static unsigned turn = 0;
        auto* controller = new UserPostProcessor(&SilentHost);
        controller->loadConfigText(UserConfigs[turn++ % UserConfigs.size()].c_str());
        return controller;
    };
    const std::vector<const char*> zovizPrograms = {"plugins/zovizpost/tests/golden/zoviz-cut.B3",
                                                    "plugins/zovizpost/tests/golden/zoviz-features.B3"};
    const std::vector<const char*> p57Programs = {"plugins/p57post/tests/golden/p57-cut.B3",
                                                  "plugins/p57post/tests/golden/p57-frame.B3"};
    auto cam = [] { return new CamFileFilter(&SilentHost); };
    auto vexa3 = [] { return new Vexa3FileFilter(&SilentHost); };
    auto cad = [] { return new CadFileFilter(&SilentHost); };
    const std::vector<const char*> camFiles = {"plugins/tests/fixtures/part.CAM"};
    const std::vector<const char*> vexa3Files = {"plugins/tests/fixtures/square.CMP"};
    const std::vector<const char*> cadFiles = {"plugins/tests/fixtures/named.CAD",
                                               "plugins/tests/fixtures/headered.CAD"};
    const std::vector<const char*> userPrograms = {"plugins/userpost/tests/golden/user-essi.USR",
                                                   "plugins/userpost/tests/golden/user-rs274.USR"};
    return {
        {"zoviz-text", zovizPrograms, textThrough(zoviz)},
        {"zoviz-binary", zovizPrograms, binaryThrough(zoviz)},
        {"p57-text", p57Programs, textThrough(p57)},
        {"p57-binary", p57Programs, binaryThrough(p57)},
        {"user-text", userPrograms, textThrough(user)},
        {"user-binary", userPrograms, binaryThrough(user)},
        // The input filters read part files from other systems, each as the host reads it, and the other way.
        {"cam-text", camFiles, textThrough(cam)},
        {"cam-binary", camFiles, binaryThrough(cam)},
        {"vexa3-binary", vexa3Files, binaryThrough(vexa3)},
        {"vexa3-text", vexa3Files, textThrough(vexa3)},
        {"cad-binary", cadFiles, binaryThrough(cad)},
        {"cad-text", cadFiles, textThrough(cad)},
        // Nests another system sends back, one keyed text a sheet: the header and as many blocks as the file
        // holds, whatever it announces.
        {"keyed-text",
         {"nesting/tests/keyed/sheet.REL"},
         [](const std::string& input, unsigned) {
             KeyedSheetText file(input);
             KeyedSheetHeader header;
             file.readHeader(header);
             volatile double sum = header.length + header.width + header.thickness + header.wireGauge;
             for (int i = 0; i < header.announced && file.findBlockStart(); ++i) {
                 KeyedPartBlock block;
                 file.readBlock(block);
                 for (const KeyedDirective& d : block.directives)
                     sum = sum + d.v[0] + d.v[5] + d.value + static_cast<double>(d.text.size());
             }
             (void)sum;
         }},
        // The numbers of outside texts, read whole and turned into integer fields of several ranges; the
        // undefined-behaviour check catches any conversion of a double past what an int holds.
        {"whole-number",
         {"fuzz/corpus/numbers.txt"},
         [](const std::string& input, unsigned variant) {
             volatile double sum = 0;
             const int lowest = (variant & 1) ? 1 : INT_MIN;
             for (const std::string& line : TextLines(input, 1, false)) {
                 double value = 0;
                 if (ReadWholeNumber(line, value)) {
                     int whole = 0;
                     if (IntegerInRange(value, lowest, INT_MAX, whole))
                         sum = sum + whole;
                     sum = sum + (WithinCoordinateLimit(value) ? value : 0);
                 }
                 ReadWholeNumber(line.data(), line.size() / 2, value);
             }
             (void)sum;
         }},
        // The numbers of NC programs as the plug-ins read them after each address letter, with either
        // decimal mark: a number read whole never moves the position back or past the line's end.
        {"nc-numbers",
         {"fuzz/corpus/nc-numbers.txt", "plugins/zovizpost/tests/golden/zoviz-cut.B3"},
         [](const std::string& input, unsigned variant) {
             volatile double sum = 0;
             const char decimal = (variant & 1) ? ',' : '.';
             for (const std::string& line : TextLines(input, 1, false)) {
                 const int end = static_cast<int>(line.size());
                 for (int from = 0; from < end; ++from) {
                     if (line[from] < 'A' || line[from] > 'Z')
                         continue;
                     int at = from + 1;
                     const double value = PostProcessor::parseNumber(line.c_str(), at, decimal);
                     if (at <= from || at > end)
                         std::abort();
                     int whole = 0;
                     if (WithinCoordinateLimit(value) && IntegerInRange(value, INT_MIN, INT_MAX, whole))
                         sum = sum + whole;
                 }
                 sum = sum + PostProcessor::numberAfter(line.c_str(), "X") + PostProcessor::intAfter(line.c_str(), "G");
             }
             (void)sum;
         }},
        // LATHE.INI and NC.INI: the six numbering keys as whole numbers, the range check, then names and
        // step alignments from what was accepted. A name is never wider than the pad allows, and the counter
        // stays within its limits.
        {"lathe-ini",
         {"fuzz/corpus/LATHE.INI"},
         [](const std::string& input, unsigned variant) {
             NcNamingValues values;
             int* const fields[] = {&values.minimum, &values.maximum, &values.pad,
                                    &values.next,    &values.step,    &values.group};
             const char* const keys[] = {"MINIMUM FILE NUMBER", "MAXIMUM FILE NUMBER", "PAD TO LENGTH",
                                         "NEXT SHEET NUMBER",   "STEP VALUE",          "WRITE NC FOR GROUP"};
             std::vector<int> bases;
             for (const std::string& line : TextLines(input, 1, false)) {
                 const size_t equals = line.find('=');
                 if (equals == std::string::npos)
                     continue;
                 double value = 0;
                 int whole = 0;
                 if (!ReadWholeNumber(line.substr(equals + 1), value) || !IntegerInRange(value, INT_MIN, INT_MAX, whole))
                     continue;
                 bool known = false;
                 for (size_t k = 0; k < 6; ++k)
                     if (line.compare(0, equals, keys[k]) == 0) {
                         *fields[k] = whole;
                         known = true;
                     }
                 if (!known)
                     bases.push_back(whole);
             }
             RefuseNcNamingValues(values);
             if (values.pad < 0 || values.pad > NcNamingMaximumPad || values.group < 0 || values.group > 1)
                 PositionFault("RefuseNcNamingValues", values.pad, NcNamingMaximumPad);
             const int advance = (variant & 1) ? INT_MAX : std::max(1, values.step);
             for (int run = 0; run < 4; ++run) {
                 KeepNcNumberInRange(values);
                 if (values.next < values.minimum || values.next > values.maximum)
                     PositionFault("KeepNcNumberInRange", values.next, values.maximum);
                 char name[NcNamingMaximumPad + 16];
                 const int length = std::snprintf(name, sizeof name, "%0*i", std::max(1, values.pad), values.next);
                 if (length < 0 || length >= int(sizeof name))
                     PositionFault("program name", length, int(sizeof name));
                 SetNextNcNumber(values, static_cast<long long>(values.next) + advance);
                 AlignNextNcNumber(values, bases.empty() ? values.minimum : bases[size_t(run) % bases.size()]);
             }
         }},
        // A catalogue definition file (catalogs.txt) line by line: the name, then each dimension read
        // whole within the working range, as the catalogue's import reads them.
        {"catalogue-definition",
         {"fuzz/corpus/catalogs.txt"},
         [](const std::string& input, unsigned) {
             volatile double sum = 0;
             for (const std::string& text : TextLines(input, 1, false)) {
                 CatalogueDefinitionLine line;
                 if (!ReadCatalogueDefinitionLine(text, line))
                     continue;
                 if (line.name.find(',') != std::string::npos)
                     PositionFault("ReadCatalogueDefinitionLine", long(line.name.find(',')), long(line.name.size()));
                 sum = sum + (IsDeviceName(line.name.c_str()) ? 1 : 0);
                 for (const std::string& field : line.fields) {
                     double value = 0;
                     int whole = 0;
                     if (ReadCatalogueDimension(field, value) && IntegerInRange(value, INT_MIN, INT_MAX, whole))
                         sum = sum + whole;
                 }
             }
             (void)sum;
         }},
        // A customer's comma-separated parts list, as the job item reads it.
        {"parts-list",
         {"fuzz/corpus/parts-list.csv"},
         [](const std::string& input, unsigned) {
             PartsListText text;
             text.read(TextLines(input, 1, false));
             volatile double sum = 0;
             for (const PartsListTextRow& row : text.rows)
                 for (const PartsListField& field : row.fields)
                     sum = sum + field.number + static_cast<double>(field.text.size() + row.name.size());
             for (const PartsListRefusal& refused : text.refused)
                 sum = sum + refused.line + refused.column + static_cast<double>(refused.field.size());
             (void)sum;
         }},
        // A tagged-text job dropped into the hot folder: the header and every item section, as the import
        // walks them.
        {"tagged-text",
         {"fuzz/corpus/job.TXT", "fuzz/corpus/damaged-items.TXT"},
         [](const std::string& input, unsigned) {
             TaggedTextParser parser(TextLines(input, 32, true));
             volatile double sum = 0;
             if (parser.findJobHeader()) {
                 TaggedTextJobHeader header;
                 parser.readJobHeader(header);
                 sum = sum + static_cast<double>(header.name ? header.name->size() : 0) +
                       static_cast<double>(header.area ? header.area->size() : 0);
             }
             while (parser.findItem()) {
                 TaggedTextItem item;
                 parser.readItem(item);
                 for (const TaggedTextItemHeader& h : item.headers)
                     sum = sum + h.thickness + h.gaugeRange + h.wireGauge + h.quantity.value_or(0) +
                           static_cast<double>(h.lookups.size());
                 if (item.dimensions)
                     for (double v : *item.dimensions)
                         sum = sum + v;
                 sum = sum + static_cast<double>(item.connectors.size() + item.seams.size());
                 sum = sum + parser.progress();
             }
             for (const TaggedTextProblem& p : parser.problems)
                 sum = sum + p.line + static_cast<double>(p.keyword.size() + p.text.size());
             (void)sum;
         }},
        // The export table of a library in a plug-in folder, read as data before anything is loaded.
        {"library-exports",
         {"fuzz/corpus/exports.dll"},
         [](const std::string& input, unsigned) {
             std::vector<std::string> names;
             ReadLibraryExports(input, names);
             volatile size_t total = 0;
             for (const std::string& name : names)
                 total = total + name.size();
             (void)total;
         }},
        // A label stock as its file (".LBL") or a worksheet template keeps it: the block of type 1996 holds
        // the six values and the unit. The range check decides, and the fit of an accepted stock (or of any
        // values at all) is a count by division that ends at once and stays within its limit.
        {"label-stock",
         {"layouts/tests/templates/two-across.LBL", "layouts/tests/templates/job.WZN"},
         [](const std::string& input, unsigned variant) {
             const char type[4] = {'\xcc', '\x07', 0, 0};
             auto at = std::search(input.begin(), input.end(), std::begin(type), std::end(type));
             const size_t from = at == input.end() ? 0 : size_t(at - input.begin()) + 12;
             double v[6] = {};
             int32_t millimetres = 1;
             if (input.size() >= from + sizeof v + 4) {
                 std::memcpy(v, input.data() + from, sizeof v);
                 std::memcpy(&millimetres, input.data() + from + sizeof v, 4);
             }
             LabelStockValues stock;
             stock.offsetX = v[0], stock.offsetY = v[1], stock.width = v[2], stock.height = v[3];
             stock.pitchX = v[4], stock.pitchY = v[5], stock.millimetres = millimetres;
             const bool accepted = LabelStockFieldOutOfRange(stock) == LabelStockField::None;
             const double page = (variant & 1) ? LargestPageMm : 200.0;
             const int limit = (variant & 2) ? 10000 : INT_MAX;
             for (int side = 0; side < 2; ++side) {
                 const int count = LabelsAlong(v[side], v[2 + side], v[4 + side], page, limit);
                 if (count < 0 || count > limit || (accepted && count > int(2 * LargestPageMm) + 2))
                     PositionFault("LabelsAlong", count, limit);
             }
         }},
        // A worksheet template (".WZN", ".PWN") in its stored order: name, condition, sort fields, printer
        // choice, the stock's block, the paper switch and, with the template's own printer, its name and
        // settings block. The settings check takes whatever the block holds; every guide block's position
        // (type 7079801) becomes a device coordinate of a label of any size, and stays within what GDI draws.
        {"worksheet-template",
         {"layouts/tests/templates/job.WZN", "layouts/tests/templates/own-printer.WZN",
          "layouts/tests/templates/part.PWN"},
         [](const std::string& input, unsigned variant) {
             BlockFields fields(input, 10129801);
             size_t& at = fields.at;
             auto take = [&](void* to, size_t n) { fields.take(to, n); };
             auto skip = [&](int32_t n, size_t each) { at += n > 0 ? size_t(n) * each : 0; };
             int32_t n = 0;
             take(&n, 4), skip(n, 1);                 // name
             n = 0, take(&n, 4), skip(n, 1);          // condition
             n = 0, take(&n, 4), skip(n % 4096, 4);   // sort fields
             int32_t choice = 0, used = 0, stock[2] = {}, paper = 0, present = 0;
             take(&choice, 4), take(&used, 4), take(stock, 8);
             at += stock[1] > 0 ? size_t(stock[1]) : 0;
             take(&paper, 4), take(&present, 4);
             if (present == 1 && at < input.size()) {
                 n = 0, take(&n, 4), skip(n, 1);      // printer name
                 int32_t length = 0;
                 take(&length, 4);
                 const size_t left = at < input.size() ? input.size() - at : 0;
                 const int size = length < 0 ? length : int(std::min<size_t>(size_t(length), left));
                 const auto* block = reinterpret_cast<const uint8_t*>(input.data() + std::min(at, input.size()));
                 if (DevModeBlockFits(block, size, 148) &&
                     (size < 148 || (block[36] | (block[37] << 8)) + (block[38] | (block[39] << 8)) > size))
                     PositionFault("DevModeBlockFits: a block shorter than it claims taken", size, 0);
             }
             const int32_t guideId = 7079801;
             const char* guideBytes = reinterpret_cast<const char*>(&guideId);
             const int32_t extents[] = {0, 1, -1, 4960, INT_MAX, INT_MIN};
             for (auto g = input.begin(); (g = std::search(g, input.end(), guideBytes, guideBytes + 4)) != input.end(); ++g) {
                 const size_t position = size_t(g - input.begin()) + 12;
                 if (position + 8 > input.size())
                     break;
                 double percent = 0;
                 std::memcpy(&percent, input.data() + position, 8);
                 const int32_t origin = extents[variant % 6], last = extents[(variant / 6) % 6];
                 const int32_t extent = DeviceExtent(origin, last);
                 const int32_t device = PercentToDevice(origin, extent, percent);
                 if (device < -LargestDeviceCoordinate || device > LargestDeviceCoordinate ||
                     extent < -LargestDeviceCoordinate || extent > LargestDeviceCoordinate)
                     PositionFault("PercentToDevice", long(device), long(LargestDeviceCoordinate));
             }
         }},
        // The barcode settings record ("barcode.brx") in its stored order: seven flags, ratio and gain, two
        // flags, two texts, the font size and two flags, bar height, width and angle. The range check takes
        // whatever the damaged record holds.
        {"barcode-settings",
         {"fuzz/corpus/barcode.brx"},
         [](const std::string& input, unsigned) {
             const char type[4] = {'\x61', '\xc7', '\x32', '\x0a'};
             auto found = std::search(input.begin(), input.end(), std::begin(type), std::end(type));
             size_t at = found == input.end() ? 0 : size_t(found - input.begin()) + 12;
             auto take = [&](void* to, size_t n) {
                 if (at + n <= input.size())
                     std::memcpy(to, input.data() + at, n);
                 at += n;
             };
             auto skipText = [&] {
                 int32_t n = 0;
                 take(&n, 4);
                 at += n > 0 ? size_t(n) : 0;
             };
             BarcodeSettingsValues v;
             int32_t flags[7] = {};
             take(&v.type, 4);
             take(flags + 1, 24);
             take(&v.ratio, 8);
             take(&v.gain, 8);
             take(flags, 8);
             skipText();
             skipText();
             take(&v.fontSize, 4);
             take(flags, 8);
             take(&v.barHeight, 8);
             take(&v.widthFactor, 8);
             take(&v.angle, 8);
             volatile int field = int(BarcodeSettingsFieldOutOfRange(v));
             (void)field;
         }},
        // The sheets file of an older two-file job: every name it gives, and whether a device is behind it,
        // as the import builds the sheet file's path from it.
        {"older-job-sheets",
         {"fuzz/corpus/older-job.OPT"},
         [](const std::string& input, unsigned) {
             volatile size_t total = 0;
             for (const OlderJobSheetName& named : ReadOlderJobSheetNames(input)) {
                 const std::string path = "C:/BRX/CNC/" + named.name + ".REL";
                 if (IsDeviceName(path.c_str()) && !named.device)
                     PositionFault("ReadOlderJobSheetNames: a device not named so", named.line, 0);
                 total = total + named.name.size() + size_t(named.line);
             }
             (void)total;
         }},
        // The paths packed into the support archive, one a line: every stored name stays inside its folder
        // (no root, no "..", no backslash), or is empty and the file left out.
        {"support-names",
         {"fuzz/corpus/support-paths.txt"},
         [](const std::string& input, unsigned) {
             for (const std::string& line : TextLines(input, 1, false)) {
                 const std::string name = SupportEntryNameOf(line);
                 const bool climbs = name == ".." || name.rfind("../", 0) == 0 ||
                                     name.find("/../") != std::string::npos ||
                                     (name.size() >= 3 && name.compare(name.size() - 3, 3, "/..") == 0);
                 if (climbs || name.find('\\') != std::string::npos || (!name.empty() && name[0] == '/'))
                     PositionFault("SupportEntryNameOf: a name outside its folder", long(name.size()), 0);
             }
         }},
        // The items file of an older two-file job (".OUT"): its lines as the reader keeps them, and every line
        // read as the whole number of a field of each range the reader gives one (quantity, blanks, connector
        // number, user number, header numbers).
        {"out-items",
         {"costing/imports/tests/fixtures/items.out"},
         [](const std::string& input, unsigned variant) {
             struct Range {
                 int lowest, highest;
             };
             static const Range ranges[] = {{1, INT_MAX}, {0, INT_MAX}, {INT_MIN, INT_MAX}, {-5, 5}};
             const std::vector<std::string> lines = OutFileLines(input);
             size_t kept = 0;
             for (const std::string& line : lines) {
                 kept += line.size() + 1;
                 for (unsigned char c : line)
                     if (c < 32 && c != '\t')
                         PositionFault("OutFileLines: a control character kept", long(c), 0);
                 if (!line.empty() && (line.front() == ' ' || line.front() == '\t' || line.back() == ' ' ||
                                       line.back() == '\t'))
                     PositionFault("OutFileLines: a blank left at an end", long(line.size()), 0);
                 const Range& range = ranges[variant % 4];
                 int result = -1;
                 const OutCount read = ReadOutCount(line.c_str(), range.lowest, range.highest, result);
                 const bool fits = read == OutCount::Read ? result >= range.lowest && result <= range.highest
                                                          : result == 0;
                 if (!fits || (read == OutCount::Blank && range.lowest > 0))
                     PositionFault("ReadOutCount", long(result), long(range.highest));
             }
             if (kept > input.size() + 1)
                 PositionFault("OutFileLines", long(kept), long(input.size()));
         }},
        // A remnant file (".rem"): the record block (type 17119801) holds the material's name, thickness, count,
        // used share and size; the doubles after it, four at a time, stand for the outline's box. What the
        // range checks take must be within the coordinate limit and 0 to 100 %.
        {"remnant-record",
         {"fuzz/corpus/remnant.rem"},
         [](const std::string& input, unsigned variant) {
             BlockFields fields(input, 17119801);
             size_t& at = fields.at;
             auto take = [&](void* to, size_t n) { fields.take(to, n); };
             int32_t nameLength = 0;
             take(&nameLength, 4);
             at += nameLength > 0 ? size_t(nameLength) : 0;
             RemnantRecordValues record;
             double depth = 0;
             take(&record.thickness, 8);
             take(&record.count, 4);
             take(&record.usedPercent, 8);
             take(&record.width, 8);
             take(&record.height, 8);
             take(&depth, 8);
             auto within = WithinCoordinateLimit;
             if (RemnantRecordFieldOutOfRange(record) == RemnantRecordField::None &&
                 !(within(record.thickness) && within(record.width) && within(record.height) && record.count >= 0 &&
                   record.usedPercent >= 0 && record.usedPercent <= 100 && record.thickness >= 0))
                 PositionFault("RemnantRecordFieldOutOfRange: a record outside its range taken", record.count, 0);
             // Each variant starts the boxes at another byte, so a box straddles the block headers too.
             for (size_t box = at + variant % 8; box + 32 <= input.size(); box += 32) {
                 double v[4];
                 std::memcpy(v, input.data() + box, sizeof v);
                 if (RemnantOutlineWithinRange(v[0], v[1], v[2], v[3]) &&
                     !(within(v[0]) && within(v[1]) && within(v[2]) && within(v[3])))
                     PositionFault("RemnantOutlineWithinRange: an outline past the limit taken", long(box), 0);
             }
         }},
        // A shop's MACHINE.CFG is outside input too: the reader, its queries, and the template matcher
        // reading both golden programs with whatever templates survived the checks.
        {"machine-cfg",
         {"plugins/userpost/tests/essi/MACHINE.CFG", "plugins/userpost/tests/rs274/MACHINE.CFG"},
         [](const std::string& input, unsigned variant) {
             auto config = std::make_unique<MachineConfig>();
             config->readText(input.c_str());
             for (const char* key : ConfigKeys) {
                 (void)config->lookup(key);
                 (void)config->switchValue(key, 0);
                 (void)std::strlen(config->matchText(key));
                 for (const char* tool : ToolCodes)
                     (void)config->lookupInSection(key, tool);
             }
             for (int i = 0; i < config->entryCount(); ++i) {
                 const MachineConfigEntry& entry = config->entry(i);
                 (void)config->lookup(entry.key.c_str());
                 (void)std::strlen(config->matchText(entry.key.c_str()));
             }
             auto* controller = new UserPostProcessor(&SilentHost);
             controller->loadConfigText(input.c_str());
             PrepareController(controller, variant);
             ParseLines(ReadFile(SourceFolder + "/plugins/userpost/tests/golden/user-essi.USR"));
             ParseLines(ReadFile(SourceFolder + "/plugins/userpost/tests/golden/user-rs274.USR"));
             // The file's own lines as a program: text that nearly matches each template.
             ParseLines(input);
             Destroy();
         }},
        // The templates are also what the shop's programs are written with: a sheet written through a mutated
        // MACHINE.CFG, then read back through the same templates.
        {"machine-cfg-write",
         {"plugins/userpost/tests/essi/MACHINE.CFG", "plugins/userpost/tests/rs274/MACHINE.CFG"},
         [](const std::string& input, unsigned variant) {
             auto* controller = new UserPostProcessor(&SilentHost);
             controller->loadConfigText(input.c_str());
             PrepareController(controller, variant);
             const std::string path = OutputFolder + "/written.USR";
             controller->fileCreate(path.c_str(), 0);
             controller->programStart(static_cast<int>(variant));
             controller->remarkText("FUZZ SHEET");
             controller->toolSelect("CT1");
             controller->traverseTo(10, 10, nullptr);
             controller->kerfLeft(0, 0);
             controller->toolOn();
             controller->lineTo(110, 10);
             controller->clockwiseArcTo(110, 60, 110, 35);
             controller->anticlockwiseArcTo(60, 60, 85, 60);
             controller->lineTo(1e9, -1e-9);
             controller->dwell(1.5);
             controller->toolOff();
             controller->kerfOff();
             controller->toolSelect("MT2");
             controller->text("A%s%n", 5, 5, 0, 1, 0);
             controller->toolDeselect();
             controller->programEnd();
             controller->fileClose();
             std::ifstream written(path, std::ios::binary);
             std::stringstream all;
             all << written.rdbuf();
             written.close();
             std::remove(path.c_str());
             ParseLines(all.str());
             Destroy();
         }},
    };
}

// The watchdog counts the parse's own processor time, not the clock: a parse that loops spends it, while a
// busy machine that leaves the run waiting does not make a hang of it.
void SetWatchdog(unsigned seconds)
{
    itimerval limit{};
    limit.it_value.tv_sec = seconds;
    setitimer(ITIMER_PROF, &limit, nullptr);
}

void RunOne(const Target& target, const std::string& input, unsigned variant, unsigned timeLimit)
{
    CurrentTarget = target.name;
    CurrentInput = &input;
    SetWatchdog(timeLimit);
    target.run(input, variant);
    SetWatchdog(0);
    CurrentInput = nullptr;
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: parser_fuzz --source DIR [--iterations N] [--seed S] [--target NAME] [--out DIR]\n"
                 "                   [--time-limit SECONDS] [--replay NAME FILE] [--list]\n");
    return 2;
}

}

int main(int argc, char** argv)
{
    unsigned long iterations = 200;
    unsigned long long seed = 1;
    unsigned timeLimit = 10;
    std::string only;
    std::string replayTarget;
    std::string replayFile;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                std::exit(Usage());
            return argv[++i];
        };
        if (a == "--source")
            SourceFolder = value();
        else if (a == "--iterations")
            iterations = std::stoul(value());
        else if (a == "--seed")
            seed = std::stoull(value());
        else if (a == "--target")
            only = value();
        else if (a == "--out")
            OutputFolder = value();
        else if (a == "--time-limit")
            timeLimit = static_cast<unsigned>(std::stoul(value()));
        else if (a == "--replay") {
            replayTarget = value();
            replayFile = value();
        } else if (a == "--list")
            list = true;
        else
            return Usage();
    }
    const std::vector<Target> targets = Targets();
    if (list) {
        for (const Target& target : targets)
            std::printf("%s\n", target.name);
        return 0;
    }
    if (SourceFolder.empty())
        return Usage();
    __sanitizer_set_death_callback(OnSanitizerDeath);
    std::signal(SIGPROF, OnAlarm);
    std::signal(SIGABRT, OnAbort);
    UserConfigs = {ReadFile(SourceFolder + "/plugins/userpost/tests/essi/MACHINE.CFG"),
                   ReadFile(SourceFolder + "/plugins/userpost/tests/rs274/MACHINE.CFG")};

    auto find = [&](const std::string& name) -> const Target* {
        for (const Target& target : targets)
            if (name == target.name)
                return &target;
        std::fprintf(stderr, "parser_fuzz: no target %s\n", name.c_str());
        std::exit(2);
    };
    if (!replayTarget.empty()) {
        const std::string input = ReadFile(replayFile);
        for (unsigned variant = 0; variant < Variants; ++variant)
            RunOne(*find(replayTarget), input, variant, timeLimit);
        std::printf("parser_fuzz: %s ran %s in every variant\n", replayTarget.c_str(), replayFile.c_str());
        return 0;
    }

    // The regression table first: each input that once crashed or hung, in every variant.
    std::ifstream table(SourceFolder + "/fuzz/regressions.txt");
    std::string row;
    int regressions = 0;
    while (std::getline(table, row)) {
        std::istringstream fields(row);
        std::string name, file;
        if (!(fields >> name >> file) || name[0] == '#')
            continue;
        if (!only.empty() && name != only)
            continue;
        const std::string input = ReadFile(SourceFolder + "/fuzz/regressions/" + file);
        for (unsigned variant = 0; variant < Variants; ++variant)
            RunOne(*find(name), input, variant, timeLimit);
        ++regressions;
    }

    for (const Target& target : targets) {
        if (!only.empty() && only != target.name)
            continue;
        std::vector<std::string> corpus;
        for (const char* fixture : target.fixtures)
            corpus.push_back(ReadFile(SourceFolder + "/" + fixture));
        // Each target its own stream, so adding a target changes no other's inputs.
        uint64_t nameHash = 1469598103934665603ull; // FNV-1a: the same on every library
        for (const char* c = target.name; *c; ++c)
            nameHash = (nameHash ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
        FuzzRandom random(seed * 1000003ull ^ nameHash);
        for (size_t i = 0; i < corpus.size(); ++i)
            RunOne(target, corpus[i], static_cast<unsigned>(i), timeLimit);
        for (unsigned long i = 0; i < iterations; ++i) {
            const std::string& base = corpus[random.below(corpus.size())];
            const std::string input = FuzzMutate(random, base, corpus);
            RunOne(target, input, static_cast<unsigned>(random.next() & 255), timeLimit);
        }
        std::printf("parser_fuzz: %-12s %lu mutated inputs, no crash or hang\n", target.name, iterations);
    }
    std::printf("parser_fuzz: %d regression inputs replayed\n", regressions);
    return 0;
}
