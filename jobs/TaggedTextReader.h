#pragma once
// The reading side of tagged-text job files: the file's lines, trimmed, and where the reading stands; the
// job header section into a job's header and name, and an item section into a text item (the names and
// numbers the file gives, not yet a job item made from its template).
//
// Keywords are compared without regard to case; a value is the whole next line. A section whose end line is
// missing runs to the end of the file, and the user is told which line was missing. Numbers are read with
// '.' whatever the user's decimal separator, which is never changed meanwhile.
//
// A dropped file is outside input and chooses where the job goes: the project area and the job name are
// taken only when every level is a plain name and the job lands under the PROJECT folder; otherwise the
// job takes a default name in the PROJECT folder and the user (or the unattended run's log) is told.

#include "foundation/String.h"

#include <vector>

class Job;
class JobItem;

class TaggedTextReader {
public:
    // Reads the file's lines; false when it cannot be read.
    bool read(const char* path);
    bool atEnd() const { return at >= int(lines.size()); }
    // The next line (empty at the end), and the reading past it.
    const String& next();
    // Reads up to and past the next line equal to keyword; false, at the end of the file, when there is none.
    bool seek(const char* keyword);
    double progress() const { return lines.empty() ? 1.0 : double(at) / double(lines.size()); }
    // The file's name without its folder, as the reports name it.
    const String& fileName() const { return name; }

    // After JOBHEADER_START: the section into the job's header, and the job named the PROJECT folder + project
    // area + name + extension when that is a plain place inside the PROJECT folder; otherwise a default name
    // in the PROJECT folder, and the user told.
    void readJobHeader(Job& job);
    // After ITEM_START: the section into the text item (its dimension and option values in parameterValues
    // and optionValues, 2147483647 where a line was empty). Answers the gauge range given, 0 for none.
    double readItem(JobItem& item);

private:
    std::vector<String> lines;
    int at = 0;
    String name;
};

// Whether one level of a project area, or a job name, is a plain name that stays in its folder: not empty,
// no separator, drive colon or wildcard, not "." or "..", no blank or dot at its end, no device name.
bool IsPlainPathLevel(const char* level);
// The path made absolute as the platform makes it; empty when it cannot be.
String FullPath(const char* path);
// Whether path, made absolute as the platform makes it, lies inside folder (at any depth).
bool PathLiesInside(const char* path, const char* folder);
// A dimension or option line left empty: the catalogue's value stays.
constexpr double TaggedTextNotGiven = 2147483647.0;
