#pragma once
// The run of a stored process on the open job: the order of its steps, what each step's answer does to the
// rest of the run, and the lines it logs. The steps themselves are the frame's (ProcessStepActions), so the
// order and the restoring of the program's settings are the same whoever carries the steps out.
//
// Each step answers whether it did its work. A failed nesting skips every later step; any failed step
// fails the run, and the log names it. The settings a process put in force are restored in every case.

#include "foundation/String.h"

class Database;
class NcFileNaming;
class ProcessReportKinds;
class ProcessTable;

// What a step came to.
enum class ProcessStepResult { Done, Failed };

class ProcessStepActions {
public:
    virtual ~ProcessStepActions() = default;

    // The run's lines (the frame's console).
    virtual void log(const char* text) = 0;
    // The report kinds brought in line with the reports folder, before the process marks its own.
    virtual void listReportTemplates() {}
    // Automatic nesting of all the job's items, unattended.
    virtual ProcessStepResult runNesting() = 0;
    // Every sheet without a machine (with force: every sheet of another machine) takes the named machine,
    // the current one when the name is empty or unknown; then NC output of all the job's sheets.
    virtual ProcessStepResult writeNc(const String& machineName, bool forceMachine) = 0;
    virtual ProcessStepResult runDecoilerOutput(int option) = 0;
    virtual ProcessStepResult createRemnants() = 0;
    // The export definition of that kind and name run over the job. Answers whether the definition
    // loaded; when it did, written says whether its file was written and outputFile names it.
    virtual bool runExport(int kind, const String& definitionName, bool& written, String& outputFile)
    {
        (void)kind, (void)definitionName, (void)written, (void)outputFile;
        return false;
    }
    // The report kinds marked active, printed unattended.
    virtual ProcessStepResult printReports() = 0;
};

// The context a run binds its process to; any member may be null.
struct ProcessRunContext {
    Database* database = nullptr;
    ProcessReportKinds* reportKinds = nullptr;
    NcFileNaming* ncFileNaming = nullptr;
};

// Runs the process at the index of the table. 1 when every chosen step did its work; 0 when a step
// failed or the index names no process (then nothing is logged or changed).
int RunProcessSteps(ProcessTable& table, int index, const ProcessRunContext& context, ProcessStepActions& actions);

// " 1 hr 2 min 3 sec": each non-zero part of the time from start to now (milliseconds) with its unit's
// name, " 0 sec" under a second; empty when the start lies after now.
String ElapsedTimeText(unsigned start, unsigned now);
