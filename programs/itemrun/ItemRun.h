#pragma once
// itemrun: the item test harness. Builds one item class from the command line in a scratch job item and
// writes what came out, so that tests can compare it with golden texts and check it with tools we did
// not write (ezdxf, shapely). Usage: see UsageText.

#include "foundation/String.h"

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
    bool thickness = false;
    bool doubleWall = false;
    bool endSolids = false;        // the model marks the item's ends (its connector solids)
    std::vector<int> seams;        // seam table indices of the declared seams, in order
    std::vector<int> connectors;   // connector table indices of the declared ends
    double section = 0;            // above 0: the blank list's usable sheet length
    std::vector<std::pair<double, double>> sheets;   // the stock sheets the parts are tried on (none: no trial)
    int commands = 0;              // times the class's option command runs before the values are set
    double cutTool = -1;           // 0 or more: the cutting tool's dimension the item reads (none: no machine)
    std::vector<std::pair<std::string, double>> takeoff;   // takeoff settings by field name, set before the build
    std::string database;          // empty: a scratch database
    std::string out = ".";
    // --rewrite: reads an item file and writes it again.
    std::string rewriteFrom;
    std::string rewriteTo;
};

// The usage text.
const char* UsageText();
// False, with the reason, for arguments that do not make a run.
bool ParseArguments(int argc, char** argv, RunOptions& options, std::string& error);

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
bool WriteModelDxf(const char* path, Item& item);
// The item as an archive object, and its bytes as a hex dump beside it.
bool WriteItemFile(const char* path, Item& item);
bool WriteHexDump(const char* binaryPath, const char* hexPath);
// Reads the item from one file and writes it to the other: 0 done, 2 refused.
int RewriteItemFile(const char* from, const char* to);
