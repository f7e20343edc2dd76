#pragma once
// The text of an older items file (".OUT"): its lines and the whole numbers of an item's fields. Plain
// C++ only, so that what a damaged file can hold is fuzzed natively too; the reader takes its lines and
// counts from here.

#include <string>
#include <vector>

// A number of an older text file: always with a point, whatever the locale. Leading '+' allowed; trailing
// text after the number is ignored as the DOS programs' reader ignored it. False (value 0) when no finite
// number starts it.
bool LegacyNumber(const char* text, double& value);

// The file's lines, split at line feeds: every control character but the tab dropped, blanks (spaces and
// tabs) cut from both ends.
std::vector<std::string> OutFileLines(const std::string& bytes);

// How a field's whole number line read.
enum class OutCount {
    Read,    // a number whose whole part is within the field's range
    Blank,   // no number starts the line, and 0 fits: 0, as the older programs read it
    Refused  // a number past the field, or no number where 0 does not fit: 0
};
OutCount ReadOutCount(const char* text, int lowest, int highest, int& result);
