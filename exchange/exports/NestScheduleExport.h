#pragma once
// The nest schedule another nesting system reads: one DXF drawing and one symbol file per job part, the
// schedule (".rns" XML) listing every part with its quantity, material and orientation, and two
// fixed-column text files with the same parts. Everything goes into the job's folder; the schedule and its
// text files appear only when the whole run succeeded, so a stopped or failed run leaves none of its files.

#include "foundation/String.h"

class Job;
class JobPart;

// The namespace the schedule's root element declares.
extern const char* const NestScheduleNamespace;

// What the run asks and tells the user, and where it shows its progress. The default answers through the
// foundation's message boxes.
class NestSchedulePrompts {
public:
    virtual ~NestSchedulePrompts() = default;
    // A name that breaks the name rule: true to go on with it as it stands.
    virtual bool askContinue(const String& text);
    virtual void inform(const String& text);
    virtual void progress(int done, int total) { (void)done, (void)total; }
};

// The rule names for the other system follow: letters, digits and '-', '|', '~', '^', '_'. A name that
// passes is converted ('^' to '~', '_' to '-', upper case); answers whether it passed (then name changed).
bool NestScheduleName(String& name);
// 8 free, 5 a fixed part at 0 or 180 degrees, 6 at 90 or 270, 8 at any other fixed angle.
int NestScheduleOrientation(const JobPart& part);

// Writes the schedule of the job; 1 when it ran to the end, 0 when the user stopped it, a name was too
// long or a file could not be written (then none of the run's files is left).
int NestScheduleExport(Job& job, NestSchedulePrompts* prompts = nullptr);

class Window;
// The layer-to-tool page of the export sheet first; when the user accepts it, the schedule of the job.
// Answers what NestScheduleExport answered, 0 when the sheet was cancelled.
int NestScheduleCommand(Window* owner, Job& job);
