/*
 * Carries a stored process through its steps in a fixed order: nesting, then NC output with its
 * decoiler and remnant follow-ups, then exports and printouts. The caller's action object does the
 * work, while a guard object keeps the process's settings in force just for the block that runs
 * the steps. One log object writes the lines and also remembers whether a step failed, and that
 * memory decides the closing line and the answer. The elapsed-time text is separate and shares
 * none of this state.
 */
#include "exchange/ProcessRun.h"

#include "database/UnitCode.h"
#include "database/Units.h"
#include "exchange/ProcessTable.h"
#include "foundation/Dictionary.h"

namespace {

enum : int {
    TextRunning = 3471, TextCompleted = 8650, TextFailed = 784, TextExportNotLoaded = 3985,
    TextExportWritten = 3986, TextExportNoFile = 8659, TextStepFailed = 8652, TextStepNesting = 8653,
    TextStepNc = 8654, TextStepDecoiler = 8655, TextStepRemnants = 8656, TextStepExports = 8657,
    TextStepReports = 8658,
};

// The export lists run in this order of kinds.
constexpr int ExportRunOrder[] = {ExportKindItem, ExportKindNest, ExportKindJob, ExportKindAex, ExportKindPart};

// Restores what the process put in force however the run leaves.
class AppliedProcess {
public:
    // The process is held by reference and must outlive the guard. Applying in the constructor
    // ties the restore to the end of the enclosing scope.
    explicit AppliedProcess(ProcessDefinition& process) : process(process) { process.apply(); }
    ~AppliedProcess() { process.restore(); }
    AppliedProcess(const AppliedProcess&) = delete;
    AppliedProcess& operator=(const AppliedProcess&) = delete;

private:
    ProcessDefinition& process;
};

class StepLog {
public:
    explicit StepLog(ProcessStepActions& actions) : actions(actions) {}

    void line(int message, const String& detail)
    {
        String text;
        text.format("\n%s \"%s\"", DictionaryText(message), detail.c_str());
        actions.log(text.c_str());
    }
    // Notes the step's answer; a failure is logged with the step's name.
    bool step(ProcessStepResult result, int stepName)
    {
        if (result == ProcessStepResult::Done)
            return true;
        // Once set it stays set: a later step that succeeds does not clear it, so the run still
        // answers 0.
        failed = true;
        String text;
        text.format("\n%s %s", DictionaryText(TextStepFailed), DictionaryText(stepName));
        actions.log(text.c_str());
        return false;
    }

    bool failed = false;

private:
    ProcessStepActions& actions;
};

ProcessStepResult RunExports(ProcessDefinition& process, ProcessStepActions& actions, StepLog& log)
{
    // A definition that fails does not stop the loop. With one failure among five definitions the
    // other four still run, and the step as a whole answers Failed.
    bool allWritten = true;
    for (int kind : ExportRunOrder) {
        for (const String& definition : process.exportList(kind)) {
            bool written = false;
            String outputFile;
            if (!actions.runExport(kind, definition, written, outputFile)) {
                log.line(TextExportNotLoaded, definition);
                allWritten = false;
            } else if (!written) {
                // If the action gave no file name, the definition's name stands in so that the
                // line still tells which export it was.
                log.line(TextExportNoFile, outputFile.isEmpty() ? definition : outputFile);
                allWritten = false;
            } else {
                log.line(TextExportWritten, outputFile);
            }
        }
    }
    return allWritten ? ProcessStepResult::Done : ProcessStepResult::Failed;
}

} // namespace

int RunProcessSteps(ProcessTable& table, int index, const ProcessRunContext& context, ProcessStepActions& actions)
{
    ProcessDefinition* process = table.at(index);
    if (!process)
        return 0;
    // This must come before the process is applied: apply saves and sets the print marks by the
    // index of the kind, so the list of kinds has to be settled by then.
    actions.listReportTemplates();
    StepLog log(actions);
    log.line(TextRunning, process->name);
    process->bindContext(context.database, context.reportKinds, context.ncFileNaming);
    {
        // The block around the guard closes before the final line is logged, so the program's
        // settings are already back when the run reports its end.
        AppliedProcess applied(*process);
        // Nothing after a failed nesting: NC, exports and printouts of a half-nested job would go out.
        const bool nested = !process->runNesting || log.step(actions.runNesting(), TextStepNesting);
        if (nested) {
            if (process->runNcOutput) {
                // Decoiler output and remnants depend on the NC flag, not on what writeNc
                // answered: after a failed NC step both still run, and the run fails at its end.
                log.step(actions.writeNc(process->machineName, process->forceMachine != 0), TextStepNc);
                if (process->decoilerOutput)
                    log.step(actions.runDecoilerOutput(process->decoilerOption), TextStepDecoiler);
                if (process->createRemnants)
                    log.step(actions.createRemnants(), TextStepRemnants);
            }
            if (process->runExports)
                log.step(RunExports(*process, actions, log), TextStepExports);
            if (process->printReports)
                log.step(actions.printReports(), TextStepReports);
        }
    }
    String end;
    end.format("\n%s", DictionaryText(log.failed ? TextFailed : TextCompleted));
    actions.log(end.c_str());
    return log.failed ? 0 : 1;
}

String ElapsedTimeText(unsigned start, unsigned now)
{
    String text;
    // The unsigned subtraction below would wrap round to a huge time here.
    if (start > now)
        return text;
    const unsigned elapsed = now - start;
    // 3,723,000 ms gives 1 hour, 62 % 60 = 2 minutes and 3723 % 60 = 3 seconds. Hours are not
    // reduced to days, so 25 hours stay 25.
    const struct {
        unsigned value;
        int step;   // of the time units: 0 seconds, 1 minutes, 2 hours
    } parts[] = {{elapsed / 3600000u, 2}, {(elapsed / 60000u) % 60u, 1}, {(elapsed / 1000u) % 60u, 0}};
    auto unitOf = [](int step) {
        // The unit code holds UnitTime from bit 16 up and the step from bit 8 up, so hours (step
        // 2) add 0x200 to the code of seconds.
        return CurrentUnits().unitName(UnitCode(uint32_t(UnitTime) << 16 | uint32_t(step) << 8));
    };
    for (const auto& part : parts) {
        if (part.value == 0)
            continue;
        text.appendFormat(" %i %s", int(part.value), unitOf(part.step).c_str());
    }
    // A run of less than a second says so, rather than leaving "Elapsed time:" without a time.
    if (text.isEmpty())
        text.format(" 0 %s", unitOf(0).c_str());
    return text;
}
