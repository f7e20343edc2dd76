#pragma once
// The sheets file (".OPT") of an older two-file job: records of three lines, the second naming a sheet file
// of the CNC folder without its extension. Plain C++ only, so the reader is fuzzed natively.

#include <string>
#include <vector>

struct OlderJobSheetName {
    int line = 0;          // 1-based
    std::string name;      // trailing blanks, tabs and carriage returns cut
    bool device = false;   // the platform would open a device by it, never to be read
};

// Every record's sheet name, in file order; records whose name line is empty name no sheet and are not listed.
std::vector<OlderJobSheetName> ReadOlderJobSheetNames(const std::string& text);
