#pragma once
// The decoiler run: a job's straight duct items, and on request its nested sheets, sent through the
// settings' decoiler processor plug-in into one output file, with the report of what was sent. The run
// writes nothing itself; it only deletes the output file when nothing was sent.

#include "foundation/String.h"
#include "nc/DecoilerPlugin.h"

#include <functional>
#include <memory>

class DecoilerSettings;
class Job;
class JobItem;
class Sheet;
struct DplPieceRecord;

// The settings' output path for a job. A name from the caller must be a plain file name (no folder, no
// ".."): otherwise false, with the user's message in problem and nothing else done.
bool DecoilerOutputPathFor(const DecoilerSettings& settings, const char* jobName, String& path, String& problem);

// Whether a job item is sent: present in the current revision, a made item (kind 2), not excluded from
// cutting, with straight pieces, a quantity and a material and gauge that go to the decoiler.
bool DecoilerTakesItem(const Job& job, const JobItem& item);
// Whether a sheet is sent: its material and gauge exist and the gauge goes to the decoiler.
bool DecoilerTakesSheet(const Sheet& sheet);
// Whether the job has anything the run would send.
bool DecoilerHasWork(const Job& job);

// The item number of a name: every character that is not a digit read as 0 ("A12-3" is 1203); the
// largest int when the digits do not fit.
int32_t DecoilerItemNumber(const char* name);

struct DecoilerReport {
    int sheetsCounted = 0;
    int itemsCounted = 0;
    String message;   // what the user is shown
    String errors;    // the details
    String notes;
    bool refused = false;    // no usable plug-in, or the output file did not open
    bool nothing = false;    // nothing sent: the output file was deleted
};

class DecoilerRun {
public:
    // Loads the settings' plug-in; the settings must outlive the run.
    DecoilerRun(const char* outputPath, DecoilerSettings& settings);
    ~DecoilerRun();
    DecoilerRun(const DecoilerRun&) = delete;
    DecoilerRun& operator=(const DecoilerRun&) = delete;

    // Sends the job. 1 when a sheet or an item was counted.
    int run(Job* job, bool includeSheets, bool unattended);
    const DecoilerReport& report() const { return outcome; }
    DecoilerPlugin& plugin() { return *processor; }
    const String& outputPath() const { return path; }

    // Shows a message (text, details, caption, message box type); unattended runs show only refusals.
    // Unset, FoundationMessage shows the text with the details and the output path below it.
    std::function<void(const char* text, const char* details, const char* caption, unsigned type)> show;

private:
    struct Piece;
    void showMessage(const char* text, const char* details, const char* caption, unsigned type);
    void fillItemRecord(const JobItem& item, DplPieceRecord& record, String& seamName) const;
    int sendItem(const JobItem& item, bool customStraights);
    int queryItem(const JobItem& item);
    bool remainderSent(const JobItem& item) const;

    String path;
    DecoilerSettings& settings;
    std::unique_ptr<DecoilerPlugin> processor;
    DecoilerReport outcome;
};
