#pragma once
// The reading side of tagged-text job files: the file's lines, trimmed, and where the reading stands; the
// job header section into a job's header and name, and an item section into a text item (the names and
// numbers the file gives, not yet a job item made from its template).
//
// The text itself is read by TaggedTextParser; here what it gave is looked up in the database and put into
// the job and its items. A section whose end line is missing runs to the end of the file, and the user is
// told which line was missing and where the section began. Numbers are read whole, with '.' whatever the
// user's decimal separator; an item whose number is not one, or whose quantity is not a count, is left out
// and the user told its line.
//
// A dropped file is outside input and chooses where the job goes: the project area and the job name are
// taken only when every level is a plain name and the job lands under the PROJECT folder; otherwise the
// job takes a default name in the PROJECT folder and the user (or the unattended run's log) is told.

#include "foundation/String.h"
#include "jobs/TaggedTextParser.h"

#include <memory>
#include <vector>

class Job;
class JobItem;

class TaggedTextReader {
public:
    TaggedTextReader();
    ~TaggedTextReader();
    // Reads the file's lines; false when it cannot be read.
    bool read(const char* path);
    // On past the next JOBHEADER_START, or ITEM_START, line; false, at the end of the file, when there is none.
    bool findJobHeader();
    bool findItem();
    double progress() const;
    // The file's name without its folder, as the reports name it.
    const String& fileName() const { return name; }

    // After JOBHEADER_START: the section into the job's header, and the job named the PROJECT folder + project
    // area + name + extension when that is a plain place inside the PROJECT folder; otherwise a default name
    // in the PROJECT folder, and the user told.
    void readJobHeader(Job& job);
    // After ITEM_START: the section into the text item (its dimension and option values in parameterValues
    // and optionValues, 2147483647 where a line was empty), and the gauge range given (0 for none). False,
    // with the item as it was, when the file's item is refused.
    bool readItem(JobItem& item, double& gaugeRange);
    // Tells the user, once for the file, of the sections not closed and of the items left out, with their
    // lines (in an unattended run the messages go to its log).
    void reportProblems();
    // Sections whose end line is missing, met so far; whether the file holds nothing but blank lines.
    int sectionsNotClosed() const;
    bool blank() const { return !parser || parser->blank(); }

private:
    std::unique_ptr<TaggedTextParser> parser;
    String path;
    String name;
};

// Whether one level of a project area, or a job name, is a plain name that stays in its folder: not empty,
// no separator, drive colon or wildcard, not "." or "..", no blank or dot at its end, no device name.
bool IsPlainPathLevel(const char* level);
// The path made absolute as the platform makes it; empty when it cannot be.
String FullPath(const char* path);
// Whether path, made absolute as the platform makes it, lies inside folder (at any depth).
bool PathLiesInside(const char* path, const char* folder);
