// itemrun's entry point: the arguments, the database, the scratch job item and the run.

#include "programs/itemrun/ItemRun.h"

#include "database/Database.h"
#include "database/DatabaseTableType.h"
#include "database/Setup.h"
#include "database/TakeoffSettings.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "foundation/Trig.h"
#include "foundation/TypeRegistry.h"
#include "frame/RunApplication.h"
#include "geometry/ElementIterator.h"
#include "geometry/Part.h"
#include "items/model/Item.h"
#include "items/model/ItemClasses.h"
#include "items/model/ItemModelHooks.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "programs/itemrun/HarnessBranchTaps.h"
#include "programs/itemrun/HarnessComponents.h"
#include "programs/itemrun/HarnessFree.h"
#include "programs/itemrun/HarnessOffset.h"
#include "programs/itemrun/HarnessPlate.h"
#include "programs/itemrun/HarnessRoundPieces.h"
#include "programs/itemrun/HarnessStrips.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/Seam.h"
#include "tables/components/SeamReference.h"
#include "tables/components/SeamTable.h"
#include "tables/materials/MaterialTable.h"

#include <windows.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The scratch database's seams: index 1 to 3, the shapes of shop seams with plain allowances (millimetres).
struct ScratchSeam {
    const char* name;
    // Both allowances are kept in millimetres. PrepareScratchDatabase divides them by 25 for an
    // imperial run, so 25 and 8 become 1 and 0.32.
    double allowanceM;
    double allowanceF;
};
const ScratchSeam ScratchSeams[] = {{"Pittsburgh", 25, 8}, {"Button Punch", 20, 10}, {"Standing", 12, 12}};

// The material and gauge that --thickness and --double-wall take for the liner and the second wall.
constexpr int FirstMaterial = 0;
constexpr int FirstGauge = 0;
// Double walls: the first pass builds the inside wall.
constexpr int InsidePass = 1;
constexpr int OutsidePass = 2;
// Thickness mode: the liner lies outside.
constexpr int LinerOutside = 2;
// The bit of the item's state word that asks its model for connector solids.
constexpr int32_t ConnectorSolidsBit = 2;

// Nothing ties this text to ParseArguments: a switch added, renamed or given another format there
// has to be changed here by hand.
const char* const Usage =
    "itemrun CLASS PATTERN [N=VALUE ...] [o:K=VALUE ...] [options]\n"
    "itemrun --item=FILE [N=VALUE ...] [o:K=VALUE ...] [options]\n"
    "itemrun --rewrite IN OUT\n"
    "\n"
    "Builds one item in a scratch job item and writes, into the output folder:\n"
    "  summary.txt  class, pattern, validation, parameters (with the value a special value shows),\n"
    "               the label, choice, special-value and part-title messages the item window shows,\n"
    "               declared connectors and seams, the sheet trials, and per part\n"
    "               its islands (kind, closed, signed area, length, extents) and paths (name, direction,\n"
    "               tag, element kinds), the 3D model's face and entity counts; the same item always\n"
    "               gives the same text\n"
    "  parts.dxf    the parts side by side, one layer per path name\n"
    "  model.dxf    the 3D model's faces, one 3DFACE each (none for an invalid item); round and oval\n"
    "               items' faces as built, not refined for depth sorting; with --end-solids each end\n"
    "               mark as one 3DFACE on layer ENDS (the end, the mark, its two axes); with\n"
    "               --model-circles the model's circles on layer CIRCLES\n"
    "  item.bin     the item as an archive object, and item.hex, its bytes as a hex dump\n"
    "\n"
    "  CLASS          the item class id; 99100 is the harness's own plate (A x B, corners C, hole D),\n"
    "                 99101 its strips (o:0 chooses a throat wrapper, cone sector, arc strip, panel\n"
    "                 wrap or holed plate from the height A, lengths B and C, radius D and sweep E),\n"
    "                 99102 its rectangular components (o:0 chooses a duct wrap, plate, shoe take-off,\n"
    "                 angled stub or oval cap, o:1 its variant; see HarnessComponents.h),\n"
    "                 99103 a round main with one branch tap (o:0 chooses the tap, o:1 its form; see\n"
    "                 HarnessBranchTaps.h), 99104 a round piece (o:0 chooses a cone, gored bend, flat-wall\n"
    "                 tap, oval body, a branch on a cone or its model alone; see\n"
    "                 HarnessRoundPieces.h), 99105 a rectangular radius offset (see HarnessOffset.h)\n"
    "  PATTERN        the pattern number the class makes its item for\n"
    "  N=VALUE        parameter N (0-based) takes VALUE after the class's defaults (database units)\n"
    "  o:K=VALUE      option K (0-based) takes VALUE\n"
    "  --imperial     an imperial scratch database\n"
    "  --thickness    the thickness mode, the liner outside (first material, first gauge)\n"
    "  --double-wall  a double-walled job item: inside wall first, second wall of the first material\n"
    "  --end-solids   the model shows the item's ends as connector solids\n"
    "  --model-circles  model.dxf also holds each circle of the model, a CIRCLE on layer CIRCLES in the\n"
    "                 model's plane z = 0 (the holes a flat item's model draws)\n"
    "  --seams=I,J..  seam table indices of the declared seams, in declaration order\n"
    "  --connectors=I,J..  connector table indices of the declared ends\n"
    "  --section=L    the job item's usable sheet length for straight runs (its blank list)\n"
    "  --sheets=WxH,..  the stock sheets of every material: a part whose box fits none (either way\n"
    "                 round) is too large; the summary lists each trial the item asks for\n"
    "  --splitter=C,F1,F2,PITCH,HOLE,END,BLANK,COVER/P1,P2,..  a splitter record for the item's splitter\n"
    "                 set: end clearance, end folds, hole pitch and size, end distance, blank and cover\n"
    "                 flags, then the blade positions (see HarnessVanes.h)\n"
    "  --airturn=PITCH,VANEHOLE,RAILHOLE,RAILPITCH,SPREAD,MINIMUM  an air turn record for every air turn\n"
    "                 set of the item\n"
    "  --stiffener=SPACING,BARS,HOLE  a stiffener record: BARS tie bars a side at every position and end,\n"
    "                 through holes of diameter HOLE, at the spacing (see HarnessVanes.h)\n"
    "  --damper=BLADE,THICKNESS  a damper record with a blade for every damper of the item\n"
    "  --command=N    runs the class's option command N times before the values are set (the command\n"
    "                 of a class that adds a dimension with it, such as a section of 1324)\n"
    "  --choice=K     the entry the option chooser picks when a command asks (-1 cancels; default 0)\n"
    "  --cut-tool=T   the cutting tool's dimension the item reads, for every material (default: the\n"
    "                 database's current machine; the scratch database's cuts with no tool: 0)\n"
    "  --takeoff=NAME=VALUE  a takeoff setting the item reads, by its field name (rectItemValue1 to 6,\n"
    "                 storedValueC: the wrapper holes of the shaped bodies)\n"
    "  --database=DIR the database folder to load (default: a scratch database with the defaults and\n"
    "                 the seams 1 Pittsburgh 25/8, 2 Button Punch 20/10, 3 Standing 12/12, in inches\n"
    "                 the millimetres over 25)\n"
    "  --out=DIR      the output folder (default: the current folder)\n"
    "  --rewrite IN OUT  reads the item file IN and writes it again to OUT: a catalogue's item file\n"
    "                 (.ITM: the job item and the records it uses, as the catalogue reads and saves it)\n"
    "                 or a case's item.bin\n"
    "  --job          the parts as a job develops them (seam allowances added, the parts ordered, equal\n"
    "                 parts merged): the job item's parts are what the summary and parts.dxf show\n"
    "  --item=FILE    the item of an item file (a catalogue file) in place of CLASS PATTERN, as the file\n"
    "                 holds it: its groups and values; with --imperial its lengths over 25\n"
    "  --batch=LIST --cases=DIR [--from=N]  runs the cases of LIST (one a line: name, expected exit\n"
    "                 code and arguments, tab-separated) from the Nth (0-based), each from the state\n"
    "                 a fresh process starts in, into DIR/name: the outputs, run.log with what the\n"
    "                 case printed and exit-code.txt with its exit code\n"
    "  --free OP      class 1263 as the item windows make it: the build operation OP for the\n"
    "                 PATTERN given, then the windows' ONorm code (OP: rectangular-end, round-end,\n"
    "                 oval-end with 837; rectangular-straight, round-straight, oval-straight with 838\n"
    "                 or 166; none with 999); the summary lists its labels, length and ONorm values\n"
    "  --unit-option  with --free: the item window's unit option (o:0=1 chooses the large unit)\n"
    "  --part=FILE    the job item's first job part, read from the DXF file (class 1998 reshapes it)\n"
    "  --dimension=KIND,ISLAND,ELEMENT,POINT[,ISLAND2,ELEMENT2,POINT2]=VALUE  a driving dimension of\n"
    "                 class 1998 on the job part (see HarnessDriven.h); the summary lists its measure\n"
    "  --onorm        the takeoff setting that switches the ONorm labels on\n"
    "  --crash        ends the process with an access violation before the build, as a faulty\n"
    "                 class would (the batch's own tests)\n"
    "\n"
    "Exit code: 0 the item is valid, 1 it is not, 2 an unknown class or bad arguments.\n";

// True only when strtod uses the whole text and reports no range error. value is written in either
// case, so it means nothing after a false. strtod also accepts "nan" and "inf", which is why
// callers with a lower bound test it in the form !(x > 0).
bool ParseNumber(const char* text, double& value)
{
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && errno == 0;
}

// Takes a whole decimal number, negative ones included; callers that want an index test the sign
// themselves. value changes only on success.
bool ParseIndex(const char* text, int& value)
{
    char* end = nullptr;
    errno = 0;
    long n = std::strtol(text, &end, 10);
    // A long has 32 bits on Windows, so a number that is too large comes back as 2147483647 with
    // errno set. There it is the errno test that refuses it, as the range test would let it pass.
    if (end == text || *end != '\0' || errno != 0 || n < -2147483647L || n > 2147483647L)
        return false;
    value = int(n);
    return true;
}

// "N=VALUE" after its prefix.
bool ParseAssignment(const char* text, std::pair<int, double>& out)
{
    // The text is split at the first equals sign, so "3=250" gives parameter 3 the value 250,
    // while "3=2=5" is refused because "2=5" is not wholly a number.
    const char* equals = std::strchr(text, '=');
    if (!equals)
        return false;
    std::string index(text, size_t(equals - text));
    int n = 0;
    // The comma expression stores the index last, so out.first changes only when both sides were
    // good. out.second may have been written even when the answer is false.
    return ParseIndex(index.c_str(), n) && n >= 0 && ParseNumber(equals + 1, out.second) && ((out.first = n), true);
}

// Each comma-separated item of the text, in order, until one is refused.
template <class Parse> bool ParseEachItem(const char* text, Parse parseItem)
{
    // An empty text counts as one empty item, and so does the gap in "1,,2". Refusing those is
    // left to the parser passed in, and both number parsers do so.
    std::string list(text);
    size_t start = 0;
    for (;;) {
        size_t comma = list.find(',', start);
        if (!parseItem(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start)))
            return false;
        if (comma == std::string::npos)
            return true;
        start = comma + 1;
    }
}

// Adds to what out already holds, so --seams=1 --seams=2 reads the same as --seams=1,2. When a
// later item is refused, the good ones before it stay in out.
bool ParseIndexList(const char* text, std::vector<int>& out)
{
    return ParseEachItem(text, [&](const std::string& item) {
        int n = 0;
        if (!ParseIndex(item.c_str(), n) || n < 0)
            return false;
        out.push_back(n);
        return true;
    });
}

// "WxH,WxH..."
bool ParseSheets(const char* text, std::vector<std::pair<double, double>>& out)
{
    return ParseEachItem(text, [&](const std::string& item) {
        size_t x = item.find_first_of("xX");
        double w = 0, h = 0;
        // Both sizes must be above zero. The tests are written as !(w > 0) and not w <= 0 so that
        // a NaN is refused too, since every comparison with it is false.
        if (x == std::string::npos || !ParseNumber(item.substr(0, x).c_str(), w) ||
            !ParseNumber(item.substr(x + 1).c_str(), h) || !(w > 0) || !(h > 0))
            return false;
        out.emplace_back(w, h);
        return true;
    });
}

// The takeoff settings --takeoff sets, by their field names.
const struct {
    const char* name;
    // A pointer to member, so Run can write a setting found by name without a branch for each
    // field. A further setting of type double needs only a row in the table.
    double TakeoffSettings::*field;
} TakeoffFields[] = {
    {"rectItemValue1", &TakeoffSettings::rectItemValue1}, {"rectItemValue2", &TakeoffSettings::rectItemValue2},
    {"rectItemValue3", &TakeoffSettings::rectItemValue3}, {"rectItemValue4", &TakeoffSettings::rectItemValue4},
    {"rectItemValue5", &TakeoffSettings::rectItemValue5}, {"rectItemValue6", &TakeoffSettings::rectItemValue6},
    {"storedValueC", &TakeoffSettings::storedValueC},
};

// Null for a name the table lacks. ParseTakeoff refuses such names, and Run relies on that when it
// uses the result without a test.
double TakeoffSettings::*TakeoffField(const std::string& name)
{
    for (const auto& entry : TakeoffFields)
        if (name == entry.name)
            return entry.field;
    return nullptr;
}

// "NAME=VALUE" for a takeoff field the table names.
bool ParseTakeoff(const char* text, std::pair<std::string, double>& out)
{
    const char* equals = std::strchr(text, '=');
    if (!equals)
        return false;
    out.first.assign(text, size_t(equals - text));
    return TakeoffField(out.first) && ParseNumber(equals + 1, out.second);
}

bool StartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Boxes become lines on the error stream: the harness runs without a desktop.
int ReportMessage(const char* text, const char* caption, unsigned)
{
    // A null caption or text is printed as an empty string, because passing null for %s is
    // undefined.
    std::fprintf(stderr, "itemrun: message%s%s: %s\n", caption && *caption ? " " : "", caption ? caption : "",
                 text ? text : "");
    // Each box is answered with OK at once, so the code that raised it carries on without waiting
    // for a user.
    return AnswerOk;
}

// diction.ary beside the program or in a folder above it (the build puts it at the top of the tree).
void OpenDictionary()
{
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string folder(module);
    // Each pass cuts the last part off the path before it looks. The first pass cuts the program's
    // file name, so its own folder is searched first and then up to three folders above it; the
    // nearest dictionary wins.
    for (int up = 0; up < 4; ++up) {
        size_t slash = folder.find_last_of("\\/");
        if (slash == std::string::npos)
            break;
        folder.resize(slash);
        std::string path = folder + "/diction.ary";
        if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
            TheDictionary().openWithLanguage(path.c_str(), Dictionary::BaseLanguage);
            return;
        }
    }
    // A missing dictionary does not stop the run; it is reported on the error stream and the build
    // goes on.
    std::fprintf(stderr, "itemrun: no diction.ary found; texts stay empty\n");
}

// Points the program at one database folder. Each case of a batch that prepares a database comes
// through here, so the reset drops the folder of the case before. It must be called before
// loadAll, which both callers do next.
void UseDatabaseFolder(const char* folder)
{
    ProgramPaths& paths = TheProgramPaths();
    paths.reset();
    paths.addPath(PathDatabase, folder);
    paths.loaded = 1;
}

// A fresh database folder under the output folder: whatever an earlier run left there goes first.
bool PrepareScratchDatabase(const RunOptions& options, std::string& error)
{
    std::string folder = options.out + "/scratch-database";
    // The result is not tested here, because the call also fails when the folder is already there
    // from an earlier run. The attribute test after the clean-up decides whether there is a folder
    // to use.
    CreateDirectoryA(folder.c_str(), nullptr);
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "/*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            // Only plain files are deleted. Folders are passed over, the "." and ".." entries
            // among them, so the clean-up stays at the top level of the scratch folder.
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileA((folder + "/" + found.cFileName).c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    if (GetFileAttributesA(folder.c_str()) == INVALID_FILE_ATTRIBUTES) {
        error = "cannot make the scratch database folder " + folder;
        return false;
    }
    UseDatabaseFolder(folder.c_str());
    Database& db = GetDatabase();
    db.loadAll(0);
    // The unit system has to be set before Run makes the item, because constructors read it to
    // decide whether their defaults are converted to inches.
    if (options.imperial) {
        db.setup().unitSystem = 1;
        // The default material's gauges follow the unit system they were made in.
        if (auto* materials = static_cast<MaterialTable*>(db.member(MemberMaterials)))
            materials->createDefault();
    }
    SeamTable* seams = SeamsOf(db);
    if (!seams) {
        error = "the scratch database has no seam table";
        return false;
    }
    // The table is emptied before the three scratch seams go in, so that the indices 1 to 3 given
    // in the usage text hold whatever loadAll put there.
    seams->clear();
    // The seams' allowances are lengths: in inches the millimetres over 25, as the dimensions take them.
    const double scale = options.imperial ? 1.0 / 25 : 1.0;
    for (const ScratchSeam& seam : ScratchSeams)
        seams->add(new Seam(seam.name, seam.allowanceM * scale, seam.allowanceF * scale));
    return true;
}

// The scratch job item, which tries the item's parts on the fixture sheets: a part fits a sheet when its
// box fits it either way round.
class HarnessJobItem : public JobItem {
public:
    // Adds the index of each part that fits none of the sheets and answers whether the list holds
    // any. The caller's list is not cleared first, so entries already in it count in the answer
    // and in the recorded trial.
    bool partsTooLarge(const DynPtrArray<Part>& given, std::vector<int32_t>& indexes) override
    {
        // Without --sheets no part is too large, and no trial is recorded either, so the summary
        // has none to list.
        if (sheets.empty())
            return false;
        for (int i = 0; i < given.count(); ++i) {
            const Part* part = given.at(i);
            if (!part)
                continue;
            // The given parts are const, so the contour box is measured on a copy, which the
            // unique_ptr deletes at the end of each pass.
            std::unique_ptr<Part> copy(part->clone());
            Extent box;
            copy->extents(box, MaskContour);
            const double w = box.max.x - box.min.x, h = box.max.y - box.min.y;
            bool fits = false;
            // A box of 1200 by 2000 fails the first test on a 2400x1250 sheet, as 2000 is more
            // than 1250, but passes turned round: 2000 <= 2400 and 1200 <= 1250. A box exactly as
            // large as the sheet fits.
            for (const auto& [sheetW, sheetH] : sheets)
                fits = fits || (w <= sheetW && h <= sheetH) || (h <= sheetW && w <= sheetH);
            if (!fits)
                indexes.push_back(i);
        }
        // A trial is recorded even when all parts fit, with a count of zero too large, so the
        // summary shows that the item asked.
        trials.push_back({given.count(), int(indexes.size())});
        return !indexes.empty();
    }

    std::vector<std::pair<double, double>> sheets;
    std::vector<SheetTrial> trials;
};

// A folder named with --database is used as it stands: the unit system, the default gauges and the
// scratch seams are set only on the scratch path. The folder must exist, as it is not created
// here.
bool PrepareDatabase(const RunOptions& options, std::string& error)
{
    if (options.database.empty())
        return PrepareScratchDatabase(options, error);
    if (GetFileAttributesA(options.database.c_str()) == INVALID_FILE_ATTRIBUTES) {
        error = "no database folder " + options.database;
        return false;
    }
    UseDatabaseFolder(options.database.c_str());
    GetDatabase().loadAll(1);
    return true;
}

// The factory of a class: the harness's plate, the bare item base, or a catalogue class that has landed.
ItemFactory FactoryOf(int32_t classId)
{
    // The harness's own classes and the bare item are matched by their ids before the catalogue's
    // table is searched. A null result means that the id is unknown.
    if (classId == HarnessPlate::TypeId)
        return MakeItem<HarnessPlate>;
    if (classId == HarnessStrips::TypeId)
        return MakeItem<HarnessStrips>;
    if (classId == HarnessComponents::TypeId)
        return MakeItem<HarnessComponents>;
    if (classId == HarnessBranchTaps::TypeId)
        return MakeItem<HarnessBranchTaps>;
    if (classId == HarnessOffset::TypeId)
        return MakeItem<HarnessOffset>;
    if (classId == HarnessRoundPieces::TypeId)
        return MakeItem<HarnessRoundPieces>;
    // The base class is made without a pattern number, so this factory drops the one it is given.
    if (classId == Item::TypeId)
        return [](int32_t) -> Item* { return new Item(); };
    int count = 0;
    const ItemClassEntry* rows = ItemClassTable(count);
    for (int i = 0; i < count; ++i)
        if (rows[i].classId == classId)
            return rows[i].factory;
    return nullptr;
}

// Lets Run refuse an unknown class before PrepareDatabase empties the scratch folder, so a
// mistyped id leaves the earlier scratch database in place.
bool HasFactory(int32_t classId)
{
    return FactoryOf(classId) != nullptr;
}

// The caller owns the new item and has to be ready for null, which an unknown class gives.
Item* MakeClassItem(int32_t classId, int32_t patternNumber)
{
    ItemFactory factory = FactoryOf(classId);
    return factory ? factory(patternNumber) : nullptr;
}

// The user's table choices for the declared ends and seams, in both pass sides' lists.
void ChooseRecords(const RunOptions& options, JobItem& jobItem)
{
    // The references must exist by now, so Run calls redeclareAttachments first. An index with no
    // reference behind it is passed over without a message, and declared seams or ends beyond the
    // given list keep the record they have.
    for (size_t i = 0; i < options.seams.size(); ++i)
        for (int second : {0, 1})
            if (SeamReference* seam = jobItem.seamRef(int(i), second)) {
                seam->seamIndex = options.seams[i];
                seam->chosenByUser = 1;
            }
    for (size_t i = 0; i < options.connectors.size(); ++i)
        for (int second : {0, 1})
            if (ConnectorReference* connector = jobItem.connectorRef(int(i), second)) {
                connector->connectorIndex = options.connectors[i];
                connector->chosenByUser = 1;
            }
}

// Run has checked that each number names a parameter or option, so the pointers are used without a
// test. Values are written in the order of the command line: 0=100 0=120 leaves parameter 0 at
// 120.
void ApplyValues(const RunOptions& options, Item& item)
{
    for (const auto& [n, value] : options.parameters)
        item.parameter(n)->value = value;
    for (const auto& [k, value] : options.options)
        item.option(k)->value = value;
    // Options written into an item set the states of the parameters they govern, as when a job item
    // writes stored values.
    if (!options.options.empty())
        item.applyOptionStates();
}

// The cutting tool's dimension of --cut-tool, for every material.
double HarnessCutTool = 0;

// The item model's hooks as the start-up filled them: --cut-tool replaces one for its case only.
ItemModelHooks StartupItemModelHooks;

// Both index arguments are ignored and the answer is always true, so once this hook is installed
// each query gets the one dimension of --cut-tool.
bool HarnessCutToolDimension(int, int, double& value)
{
    value = HarnessCutTool;
    return true;
}

// The harness shows no window: the option chooser answers --choice.
int HarnessChoice = 0;

// A negative choice answers false, as a cancelled chooser does, and leaves selection as it was.
// Any other choice is handed back as the picked entry.
bool HarnessChooseOption(const char*, const char*, const int*, int& selection)
{
    if (HarnessChoice < 0)
        return false;
    selection = HarnessChoice;
    return true;
}

// The class's defaults for the pattern, made in the units of the unit system given.
std::unique_ptr<Item> DefaultsIn(int unitSystem, int32_t classId, int32_t patternNumber)
{
    // The unit system is switched in the shared setup because constructors read it there. It has
    // to be put back before returning, so an early return added between the two assignments would
    // leave the rest of the run in the wrong units.
    Setup& setup = GetDatabase().setup();
    const int32_t kept = setup.unitSystem;
    setup.unitSystem = unitSystem;
    std::unique_ptr<Item> made(MakeClassItem(classId, patternNumber));
    // Some classes add parameters and options only in this call, so it must run while the
    // requested unit system is still set. An unknown class skips it and gives null.
    if (made)
        made->ensureCalculated();
    setup.unitSystem = kept;
    return made;
}

// Whether a default in inches is the millimetre default over 25: a length of a class that converts its
// defaults itself.
bool ScaledByUnits(double metric, double inches)
{
    // A zero is the same in both units and proves nothing, and values from SpecialValueBase up are
    // codes and not lengths. The tolerance follows the size of the value: a default of 250 has to
    // come out as 10 to within 0.00000025.
    return metric != 0 && metric < SpecialValueBase &&
           std::fabs(inches - metric * MillimetresToInches) <= 1e-9 * std::fabs(metric);
}

// Whether an option holds a length: declared as one, or its defaults say so.
bool HoldsLength(const Option& option, const Option* metric, const Option* inches)
{
    // An option declared without the length kind still counts when its defaults show it, for
    // example 50 in millimetres and 2 in inches. If either default is missing, only the declared
    // kind is left to go by.
    return option.unitKind == UnitKindLength || (metric && inches && ScaledByUnits(metric->value, inches->value));
}

// The item of an item file, taken out of the job item the file holds. In an imperial database its
// lengths go to inches, as the class's defaults would.
Item* LoadItemFile(const RunOptions& options, std::string& error)
{
    JobItem fileJobItem;
    if (!fileJobItem.loadFromFile(options.itemFile.c_str(), 0, 0, false) || !fileJobItem.item) {
        error = "cannot read the item file " + options.itemFile;
        return nullptr;
    }
    Item* item = fileJobItem.item;
    // The item is taken out of the file's job item before that goes out of scope, so that it is
    // not destroyed along with it. Clearing the owner keeps the item from pointing at a job item
    // that no longer exists.
    fileJobItem.item = nullptr;
    item->setOwner(nullptr);
    if (options.imperial) {
        // The class's defaults are made once in each unit system, and comparing them shows which
        // values are lengths. Either can be null when the class has no factory, and the tests in
        // both loops allow for that.
        std::unique_ptr<Item> metric = DefaultsIn(0, item->classId(), item->patternNumber);
        std::unique_ptr<Item> inches = DefaultsIn(1, item->classId(), item->patternNumber);
        for (int n = 0; n < item->parameters.count(); ++n) {
            Parameter* parameter = item->parameter(n);
            if (!parameter)
                continue;
            // The file's item can have more parameters than a newly made one. Those have no
            // default to compare with, so m and i are null for them and the declared unit kind
            // decides.
            const Parameter* m = metric && n < metric->parameters.count() ? metric->parameter(n) : nullptr;
            const Parameter* i = inches && n < inches->parameters.count() ? inches->parameter(n) : nullptr;
            // Where the defaults tell, they do: a class's own conversion is what its inch items start from.
            const bool told = m && i && m->value != 0 && m->value < SpecialValueBase;
            // There are three outcomes. Without usable defaults, a parameter of any kind but plain
            // is converted. With defaults that differ by the factor, the value is scaled unless it
            // is a special one. With defaults that do not, such as an angle of 90 in both systems,
            // the value stays as the file holds it.
            if (!told && parameter->unitKind != UnitKindPlain)
                parameter->convertDefaultToInches();
            else if (told && ScaledByUnits(m->value, i->value) && parameter->value < SpecialValueBase)
                parameter->value *= MillimetresToInches;
        }
        for (int k = 0; k < item->options.count(); ++k) {
            Option* option = item->option(k);
            const Option* m = metric && k < metric->options.count() ? metric->option(k) : nullptr;
            const Option* i = inches && k < inches->options.count() ? inches->option(k) : nullptr;
            // Special values are codes, so scaling one would turn it into a different number; they
            // are left alone even in an option that holds a length.
            if (option && option->value < SpecialValueBase && HoldsLength(*option, m, i))
                option->value *= MillimetresToInches;
        }
    }
    return item;
}

// As a job develops the item: the job item takes its parts, and its job parts, each with its count for one
// item, are what the outputs show.
void TakeJobParts(JobItem& jobItem, Item& item)
{
    // This call comes first because it fills jobItem.parts, which the loop then reads.
    jobItem.takePartsFromItem(&item, 1, 0);
    for (JobPart* part : jobItem.parts)
        if (part && part->geometry) {
            // The job part keeps its own geometry and the item's list gets a copy. The count goes
            // with it, so two equal parts merged into one job part with perItem 2 show up as one
            // part with a repeat count of 2.
            Part* copy = part->geometry->clone();
            copy->repeatCount = part->perItem;
            item.parts.insertAt(copy, -1);
        }
}

// Builds and writes one case. RunRefused covers whatever stops it before the build, and outputs
// that cannot be written; otherwise the code tells whether the item is valid. An invalid item gets
// its output files too, so its summary can be compared. The order of the steps matters throughout,
// as later ones read what earlier ones set.
int Run(const RunOptions& options)
{
    std::string error;
    if (options.itemFile.empty() && !HasFactory(options.classId)) {
        std::fprintf(stderr, "itemrun: no item class %d\n", int(options.classId));
        return RunRefused;
    }
    // The class makes its defaults in the units of the database: that comes first.
    if (!PrepareDatabase(options, error)) {
        std::fprintf(stderr, "itemrun: %s\n", error.c_str());
        return RunRefused;
    }
    // LoadItemFile explains a failure in error, while MakeClassItem leaves error empty. The two
    // tests that follow use this to choose the message.
    std::unique_ptr<Item> made(options.itemFile.empty() ? MakeClassItem(options.classId, options.patternNumber)
                                                        : LoadItemFile(options, error));
    if (!made && !error.empty()) {
        std::fprintf(stderr, "itemrun: %s\n", error.c_str());
        return RunRefused;
    }
    if (!made) {
        std::fprintf(stderr, "itemrun: the class %d made no item\n", int(options.classId));
        return RunRefused;
    }
    // Classes that add parameters and options as they bring a new item up to date have them only then.
    // The free item is calculated once its build operation has made it, as the job item does.
    if (options.freeOperation.empty())
        made->ensureCalculated();
    // The volatile access keeps the write through null from being optimised away.
    if (options.crash)
        *static_cast<volatile int*>(nullptr) = 0;
    // The choice and its hook must be in place before the commands run, since a command may ask
    // the chooser.
    HarnessChoice = options.choice;
    TheItemModelHooks().chooseOption = HarnessChooseOption;
    // The command runs on a placed item, as in the item window: what it declares reaches the job item.
    HarnessJobItem jobItem;
    made->setOwner(&jobItem);
    for (int i = 0; i < options.commands; ++i)
        made->optionDialog();
    if (!options.freeOperation.empty() && !RunFreeOperation(options.freeOperation, options.unitOption, *made, error)) {
        std::fprintf(stderr, "itemrun: %s\n", error.c_str());
        return RunRefused;
    }
    if ((!options.partFile.empty() && !ReadJobPart(options.partFile, jobItem, error)) ||
        (!options.dimensions.empty() && !AddDimensions(options.dimensions, jobItem, *made, error))) {
        std::fprintf(stderr, "itemrun: %s\n", error.c_str());
        return RunRefused;
    }
    // ParseArguments accepts only 0 and up, so a negative value means that the switch was not
    // given and the start-up hook stays. --cut-tool=0 does install the hook and answers 0.
    if (options.cutTool >= 0) {
        HarnessCutTool = options.cutTool;
        TheItemModelHooks().cutToolDimension = HarnessCutToolDimension;
    }
    // The numbers are checked only now because a command or the free operation can add parameters
    // and options. The checks come before the values are written, and ApplyValues depends on them.
    for (const auto& [n, value] : options.parameters)
        if (!made->parameter(n)) {
            std::fprintf(stderr, "itemrun: the item has no parameter %d\n", n);
            return RunRefused;
        }
    for (const auto& [k, value] : options.options)
        if (!made->option(k)) {
            std::fprintf(stderr, "itemrun: the item has no option %d\n", k);
            return RunRefused;
        }

    // The takeoff settings belong to the case's own database, which RunCase makes anew, so a
    // change made here does not reach the next case of a batch.
    TakeoffSettings& takeoff = GetDatabase().takeoff();
    for (const auto& [name, value] : options.takeoff)
        takeoff.*TakeoffField(name) = value;
    if (options.onorm)
        takeoff.itemModeA = 1;
    // The sheets must be set before the build, during which the item asks partsTooLarge about its
    // parts.
    jobItem.sheets = options.sheets;
    jobItem.itemName = "itemrun";
    jobItem.material = FirstMaterial;
    jobItem.gauge = FirstGauge;
    if (options.thickness) {
        takeoff.thicknessMode = 1;
        jobItem.insulation.side = LinerOutside;
        jobItem.insulation.materialIndex = FirstMaterial;
        jobItem.insulation.gaugeIndex = FirstGauge;
    }
    // Both walls take the first material and the first gauge. For each pass the side and the value
    // are given the same number, inside for the first and outside for the second.
    if (options.doubleWall) {
        jobItem.secondPassEnabled = 1;
        jobItem.materialB = FirstMaterial;
        jobItem.gaugeB = FirstGauge;
        jobItem.firstPassSide = InsidePass;
        jobItem.secondPassSide = OutsidePass;
        jobItem.firstPassValue = InsidePass;
        jobItem.secondPassValue = OutsidePass;
    }
    // ParseArguments accepts only lengths above zero, so zero or less means that the switch was
    // not given and the job item keeps its own blank length.
    if (options.section > 0)
        jobItem.setBlankLength(options.section);
    // The unique_ptr gives the item up before setItem hands it to the job item, so that it is not
    // deleted twice.
    Item* item = made.release();
    // The item's switch for connector solids in its model.
    if (options.endSolids)
        item->stateBits |= ConnectorSolidsBit;
    jobItem.setItem(item);
    // These four calls build on each other. The values come first, because the ends and seams an
    // item declares can depend on them; redeclaring makes the references that ChooseRecords fills;
    // and the fixtures come last, as the stiffener's refresh takes the ends' sizes from the item
    // as it then is.
    ApplyValues(options, *item);
    jobItem.redeclareAttachments();
    ChooseRecords(options, jobItem);
    InstallVaneFixtures(options.vanes, jobItem);

    RunResult result;
    // The values have changed since the item was made, so it is calculated again before it is
    // validated. For an item of a free operation this is the first calculation in Run.
    item->ensureCalculated();
    // The letters validate names parameters by, as the dimension list shows them.
    item->rebuildParameterOrder(1);
    result.valid = item->validate(0, 1, &result.message);
    // A class that validates after developing can still refuse its parts: the verdict and its message
    // are the build's then.
    if (result.valid && !item->buildParts(0, nullptr))
        result.valid = item->validate(1, 0, &result.message);
    // The verdict is tested again because the validation after a failed buildParts may have turned
    // it. An invalid item gets no model.
    if (result.valid) {
        // Round and oval items keep their faces as built (the 3D view's plain face export): refined for
        // depth sorting they would be cut into cells.
        item->buildModel(0, item->refinesModelFaces());
    }
    // This comes after buildModel, so the model is made while the item still holds the parts of
    // its own build and not those of the job.
    if (result.valid && options.job)
        TakeJobParts(jobItem, *item);
    // The trials are copied after the build because they are recorded while the item is being
    // developed.
    result.trials = jobItem.trials;

    std::string summary = options.out + "/summary.txt";
    std::string dxf = options.out + "/parts.dxf";
    std::string binary = options.out + "/item.bin";
    std::string hex = options.out + "/item.hex";
    std::string modelDxf = options.out + "/model.dxf";
    // The chain stops at the first file that cannot be written. The hex dump has to stay behind
    // WriteItemFile, since it reads the item.bin that call has just made.
    bool written = WriteSummary(summary.c_str(), options, jobItem, *item, result) && WritePartsDxf(dxf.c_str(), *item)
                   && WriteModelDxf(modelDxf.c_str(), *item, options.modelCircles) && WriteItemFile(binary.c_str(), *item)
                   && WriteHexDump(binary.c_str(), hex.c_str());
    if (!written) {
        std::fprintf(stderr, "itemrun: cannot write the outputs into %s\n", options.out.c_str());
        return RunRefused;
    }
    return result.valid ? RunValid : RunInvalid;
}

} // namespace

const char* UsageText()
{
    return Usage;
}

// A call without arguments comes here with an empty error and prints the usage text alone. Both
// texts go to the error stream.
void ReportBadArguments(const std::string& error)
{
    if (!error.empty())
        std::fprintf(stderr, "itemrun: %s\n\n", error.c_str());
    std::fputs(UsageText(), stderr);
}

// Must be called once the start-up has filled the hooks and before the first RunCase, which copies
// this state back. Called later, it would keep a case's own hooks as the starting point for all
// that follow.
void KeepStartupState()
{
    StartupItemModelHooks = TheItemModelHooks();
}

int RunCase(const RunOptions& options)
{
    // What one case may leave behind in the process: the current database (each case gets its own), the
    // hooks the harness sets, its cutting tool and an unread math error flag. The classes keep no other
    // state of their own between builds; the batch's order test shows it.
    TheItemModelHooks() = StartupItemModelHooks;
    HarnessCutTool = 0;
    TakeMathError();
    // The database lives in this stack frame and must be made current before Run or
    // RewriteItemFile starts, as GetDatabase has to find it there.
    Database database;
    SetCurrentDatabase(&database);
    int code = options.rewriteFrom.empty() ? Run(options)
                                           : RewriteItemFile(options.rewriteFrom.c_str(), options.rewriteTo.c_str());
    // The current database is cleared while the object still exists, so no pointer to it is left
    // once this function returns.
    SetCurrentDatabase(nullptr);
    return code;
}

// Reads the arguments in order and stops at the first bad one, with the reason in error; options
// may then be partly filled. For a switch with a single value the last one given counts, while
// parameter values, option values, takeoff settings, dimensions, seams, connectors and sheets add
// up.
bool ParseArguments(int argc, char** argv, RunOptions& options, std::string& error)
{
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        std::pair<int, double> assignment;
        if (std::strcmp(arg, "--rewrite") == 0) {
            // Two arguments must follow, so i + 2 has to be a valid index. The two increments then
            // move the loop past both, and IN and OUT are not read again as arguments of their
            // own.
            if (i + 2 >= argc) {
                error = "--rewrite needs IN and OUT";
                return false;
            }
            options.rewriteFrom = argv[++i];
            options.rewriteTo = argv[++i];
        } else if (std::strcmp(arg, "--free") == 0) {
            if (i + 1 >= argc) {
                error = std::string("--free needs an operation: ") + FreeOperationNames();
                return false;
            }
            // The operation is an argument of its own and is taken here as given; RunFreeOperation
            // works with the name later, in Run.
            options.freeOperation = argv[++i];
        } else if (StartsWith(arg, "--part=")) {
            // The number added to arg is the length of the prefix just matched, 7 for "--part=".
            // It has to change with the prefix, here and in the other switches that take a value.
            options.partFile = arg + 7;
        } else if (StartsWith(arg, "--dimension=")) {
            DimensionFixture dimension;
            if (!ParseDimensionFixture(arg + 12, dimension)) {
                error = std::string("bad dimension: ") + arg;
                return false;
            }
            options.dimensions.push_back(dimension);
        } else if (std::strcmp(arg, "--unit-option") == 0) {
            options.unitOption = true;
        } else if (std::strcmp(arg, "--onorm") == 0) {
            options.onorm = true;
        } else if (std::strcmp(arg, "--imperial") == 0) {
            options.imperial = true;
        } else if (std::strcmp(arg, "--job") == 0) {
            options.job = true;
        } else if (std::strcmp(arg, "--thickness") == 0) {
            options.thickness = true;
        } else if (std::strcmp(arg, "--double-wall") == 0) {
            options.doubleWall = true;
        } else if (std::strcmp(arg, "--end-solids") == 0) {
            options.endSolids = true;
        } else if (std::strcmp(arg, "--model-circles") == 0) {
            options.modelCircles = true;
        } else if (std::strcmp(arg, "--crash") == 0) {
            options.crash = true;
        } else if (StartsWith(arg, "--batch=")) {
            options.batch = arg + 8;
        } else if (StartsWith(arg, "--cases=")) {
            options.cases = arg + 8;
        } else if (StartsWith(arg, "--from=")) {
            // ParseIndex accepts negative numbers, so the sign is tested here. 0 is the first case
            // of the list.
            if (!ParseIndex(arg + 7, options.from) || options.from < 0) {
                error = std::string("bad first case: ") + arg;
                return false;
            }
        } else if (StartsWith(arg, "--seams=")) {
            if (!ParseIndexList(arg + 8, options.seams)) {
                error = std::string("bad seam indices: ") + arg;
                return false;
            }
        } else if (StartsWith(arg, "--connectors=")) {
            if (!ParseIndexList(arg + 13, options.connectors)) {
                error = std::string("bad connector indices: ") + arg;
                return false;
            }
        } else if (StartsWith(arg, "--section=")) {
            // The form !(x > 0) also refuses "nan", which ParseNumber lets through.
            if (!ParseNumber(arg + 10, options.section) || !(options.section > 0)) {
                error = std::string("bad section length: ") + arg;
                return false;
            }
        } else if (StartsWith(arg, "--sheets=")) {
            if (!ParseSheets(arg + 9, options.sheets)) {
                error = std::string("bad sheet sizes: ") + arg;
                return false;
            }
        } else if (StartsWith(arg, "--splitter=")) {
            if (!ParseSplitterFixture(arg + 11, options.vanes.splitter)) {
                error = std::string("bad splitter record: ") + arg;
                return false;
            }
        } else if (StartsWith(arg, "--airturn=")) {
            if (!ParseAirturnFixture(arg + 10, options.vanes.airturn)) {
                error = std::string("bad air turn record: ") + arg;
                return false;
            }
        } else if (StartsWith(arg, "--stiffener=")) {
            if (!ParseStiffenerFixture(arg + 12, options.vanes.stiffener)) {
                error = std::string("bad stiffener record: ") + arg;
                return false;
            }
        } else if (StartsWith(arg, "--damper=")) {
            if (!ParseDamperFixture(arg + 9, options.vanes.damper)) {
                error = std::string("bad damper record: ") + arg;
                return false;
            }
        } else if (StartsWith(arg, "--command=")) {
            if (!ParseIndex(arg + 10, options.commands) || options.commands < 0) {
                error = std::string("bad command count: ") + arg;
                return false;
            }
        } else if (StartsWith(arg, "--choice=")) {
            char* end = nullptr;
            const long value = std::strtol(arg + 9, &end, 10);
            // The range runs from -1, which cancels, to 100. errno is not needed: a number too
            // large for a long comes back as the largest or smallest one, and both lie outside the
            // range.
            if (end == arg + 9 || *end != '\0' || value < -1 || value > 100) {
                error = std::string("bad choice: ") + arg;
                return false;
            }
            options.choice = int(value);
        } else if (StartsWith(arg, "--cut-tool=")) {
            // Zero is allowed, since it stands for cutting with no tool.
            if (!ParseNumber(arg + 11, options.cutTool) || !(options.cutTool >= 0)) {
                error = std::string("bad cutting tool dimension: ") + arg;
                return false;
            }
        } else if (StartsWith(arg, "--takeoff=")) {
            std::pair<std::string, double> setting;
            if (!ParseTakeoff(arg + 10, setting)) {
                error = std::string("bad takeoff setting: ") + arg;
                return false;
            }
            options.takeoff.push_back(setting);
        } else if (StartsWith(arg, "--database=")) {
            options.database = arg + 11;
        } else if (StartsWith(arg, "--item=")) {
            options.itemFile = arg + 7;
        } else if (StartsWith(arg, "--out=")) {
            options.out = arg + 6;
        } else if (StartsWith(arg, "o:")) {
            if (!ParseAssignment(arg + 2, assignment)) {
                error = std::string("bad option value: ") + arg;
                return false;
            }
            options.options.push_back(assignment);
        } else if (StartsWith(arg, "--")) {
            // This test has to stay behind those for the known switches, as it takes whatever else
            // begins with two dashes.
            error = std::string("unknown switch: ") + arg;
            return false;
        } else if (std::strchr(arg, '=')) {
            // Switches and o: arguments have been dealt with by now, so an equals sign here
            // belongs to N=VALUE. Placed earlier, this test would take --seams=1 for a bad
            // parameter.
            if (!ParseAssignment(arg, assignment)) {
                error = std::string("bad parameter value: ") + arg;
                return false;
            }
            options.parameters.push_back(assignment);
        } else if (positional < 2) {
            // The first bare number is the class id and the second the pattern number; a third is
            // refused. A number such as -1 gets here too, as it begins with a single dash only.
            int n = 0;
            if (!ParseIndex(arg, n)) {
                error = std::string(positional == 0 ? "bad class id: " : "bad pattern number: ") + arg;
                return false;
            }
            (positional == 0 ? options.classId : options.patternNumber) = n;
            ++positional;
        } else {
            error = std::string("unexpected argument: ") + arg;
            return false;
        }
    }
    if (!options.batch.empty() && options.cases.empty()) {
        error = "--batch needs --cases";
        return false;
    }
    // A rewrite takes its item from a file and a batch takes its cases from a list, so neither
    // needs a class id or a pattern number.
    if (!options.rewriteFrom.empty() || !options.batch.empty())
        return true;
    // The item file brings its own class and pattern number. Giving them as well is refused, so
    // that they are not silently ignored.
    if (!options.itemFile.empty() && positional > 0) {
        error = "--item takes no class id or pattern number";
        return false;
    }
    if (positional < 2 && options.itemFile.empty()) {
        error = "a class id and a pattern number are needed";
        return false;
    }
    return true;
}

// The arguments are read before any start-up work, so a bad call only prints the usage text. The
// message hook is set first, so that messages raised while the classes are registered already
// reach the error stream.
int main(int argc, char** argv)
{
    RunOptions options;
    std::string error;
    if (argc < 2 || !ParseArguments(argc, argv, options, error)) {
        ReportBadArguments(error);
        return RunRefused;
    }
    TheFoundationHooks().message = ReportMessage;
    RegisterFrameworkTypes();
    OpenDictionary();
    RegisterAllPersistentClasses();
    // Reading makes an object by its class id and then fills it, so the harness classes are added
    // with pattern number 0, which leaves them empty. The factory's own argument is not used.
    GetTypeRegistry().add([](int32_t) -> Persistent* { return MakeItem<HarnessPlate>(0); }, HarnessPlate::TypeId);
    GetTypeRegistry().add([](int32_t) -> Persistent* { return MakeItem<HarnessStrips>(0); }, HarnessStrips::TypeId);
    GetTypeRegistry().add([](int32_t) -> Persistent* { return MakeItem<HarnessComponents>(0); },
                          HarnessComponents::TypeId);
    GetTypeRegistry().add([](int32_t) -> Persistent* { return MakeItem<HarnessOffset>(0); }, HarnessOffset::TypeId);
    GetTypeRegistry().add([](int32_t) -> Persistent* { return MakeItem<HarnessRoundPieces>(0); },
                          HarnessRoundPieces::TypeId);
    // The registrations above may fill hooks, so their state is kept only now, ahead of both the
    // batch and the single case.
    KeepStartupState();
    if (!options.batch.empty())
        return RunBatch(options);
    return RunCase(options);
}
