#pragma once
// itemrun: the item test harness. Builds one item class from the command line in a scratch job item and
// writes what came out, so that tests can compare it with golden texts and check it with tools we did
// not write (ezdxf, shapely). Usage: see UsageText.

#include "foundation/String.h"
#include "programs/itemrun/HarnessDriven.h"
#include "programs/itemrun/HarnessVanes.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class Item;
class JobItem;

// Exit codes.
enum : int { RunValid = 0, RunInvalid = 1, RunRefused = 2 };

struct RunOptions {
    int32_t classId = 0;
    int32_t patternNumber = 0;
    std::vector<std::pair<int, double>> parameters;   // (index, value), in the order given
    std::vector<std::pair<int, double>> options;
    bool imperial = false;
    bool job = false;              // the parts as a job develops them
    bool thickness = false;
    bool doubleWall = false;
    bool endSolids = false;        // the model marks the item's ends (its connector solids)
    bool modelCircles = false;     // model.dxf also holds the model's circles
    std::vector<int> seams;        // seam table indices of the declared seams, in order
    std::vector<int> connectors;   // connector table indices of the declared ends
    double section = 0;            // above 0: the blank list's usable sheet length
    std::vector<std::pair<double, double>> sheets;   // the stock sheets the parts are tried on (none: no trial)
    VaneFixtures vanes;            // the splitter and air turn records the job item's sets name
    int commands = 0;              // times the class's option command runs before the values are set
    int choice = 0;                // what the option chooser answers the command (-1: cancel)
    double cutTool = -1;           // 0 or more: the cutting tool's dimension the item reads (below: the machine's)
    std::vector<std::pair<std::string, double>> takeoff;   // takeoff settings by field name, set before the build
    std::string database;          // empty: a scratch database
    std::string out = ".";
    // --item: the item of an item file in place of a class's defaults.
    std::string itemFile;
    // --rewrite: reads an item file (a catalogue's .ITM or a case's item.bin) and writes it again.
    std::string rewriteFrom;
    std::string rewriteTo;
    // --free: the free item's build operation (HarnessFree.h), its unit option and the ONorm setting.
    std::string freeOperation;
    bool unitOption = false;
    bool onorm = false;
    // --part and --dimension: the dimension-driven item's job part and dimensions (HarnessDriven.h).
    std::string partFile;
    std::vector<DimensionFixture> dimensions;
    bool crash = false;            // --crash: the case ends the process as a faulty class would
    // --batch: the cases of a list file, from the case numbered from (0-based), each into its folder
    // under cases.
    std::string batch;
    std::string cases;
    int from = 0;
};

// The usage text.
const char* UsageText();
// False, with the reason, for arguments that do not make a run.
bool ParseArguments(int argc, char** argv, RunOptions& options, std::string& error);
// The reason (if any) and the usage text on the error stream.
void ReportBadArguments(const std::string& error);

// One case from the state a fresh process starts in (a database of its own, the hooks as the start-up
// left them): the build, or the rewrite of --rewrite. Answers the exit code.
int RunCase(const RunOptions& options);
// The start-up state RunCase goes back to, taken once the classes are registered.
void KeepStartupState();
// The cases of options.batch (ItemRunBatch.cpp): each line a case's name, its expected exit code and its
// arguments, tab-separated. Each case writes its outputs, run.log (what it printed) and exit-code.txt
// into its own folder. Answers 0, or 2 when the list cannot be read.
int RunBatch(const RunOptions& options);

// One trial of the finished parts on the stock sheets: how many parts, how many fit on none.
struct SheetTrial {
    int parts = 0;
    int tooLarge = 0;
};

// What the run found, for the summary.
struct RunResult {
    int valid = 0;
    int message = 0;   // the message validate chose; 0 none
    std::vector<SheetTrial> trials;
};

// The outputs (ItemRunOutputs.cpp); each answers false when its file could not be written.
bool WriteSummary(const char* path, const RunOptions& options, const JobItem& jobItem, Item& item,
                  const RunResult& result);
bool WritePartsDxf(const char* path, Item& item);
// The model's faces (a file without faces when the item built no model), then on layer ENDS one face per
// end mark by end number: the end's point, the mark's place, and one unit along each of its two axes
// from there.
bool WriteModelDxf(const char* path, Item& item, bool withCircles);
// The item as an archive object, and its bytes as a hex dump beside it.
bool WriteItemFile(const char* path, Item& item);
bool WriteHexDump(const char* binaryPath, const char* hexPath);
// Reads the item from one file and writes it to the other: 0 done, 2 refused. An item file goes through the
// job item's own read and save, as every other reader of item files takes it.
int RewriteItemFile(const char* from, const char* to);
