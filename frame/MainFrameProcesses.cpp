// The stored processes on the open job: the processes menu, the unattended run around a process and the
// frame's side of its steps.

#include "frame/MainFrame.h"

#include "controls/MessageWindow.h"
#include "database/Database.h"
#include "exchange/ProcessRun.h"
#include "exchange/ProcessTable.h"
#include "exchange/exports/ExportSettings.h"
#include "exchange/processes/ProcessDialog.h"
#include "foundation/Dictionary.h"
#include "framework/Application.h"
#include "framework/Menu.h"
#include "framework/MessageBox.h"
#include "jobs/JobSheet.h"
#include "nesting/LayoutRecords.h"
#include "nesting/Sheet.h"
#include "reports/ReportSettings.h"
#include "tables/machines/Machine.h"

#include <windows.h>

namespace {

enum : int {
    TextNoProcesses = 38, TextElapsed = 3472, TextFinished = 3473, TextProcesses = 8651,
};

constexpr int MostProcessItems = CmdProcessLast - CmdProcessFirst + 1;

bool IsProcessCommand(int id)
{
    return id >= CmdProcessFirst && id <= CmdProcessLast;
}

// The popup and position of the first process item, searched through the submenus.
bool FindProcessItem(HMENU menu, HMENU& owner, int& position)
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (IsProcessCommand(static_cast<int>(GetMenuItemID(menu, i)))) {
            owner = menu;
            position = i;
            return true;
        }
        if (HMENU sub = GetSubMenu(menu, i))
            if (FindProcessItem(sub, owner, position))
                return true;
    }
    return false;
}

void LogLine(const char* text)
{
    if (Application* app = TheApp())
        app->consolePrint(text);
}

// The print set-up's report kinds with their print marks.
class ReportSettingsKinds : public ProcessReportKinds {
public:
    explicit ReportSettingsKinds(ReportSettings& settings) : settings(settings) {}

    int kindCount() const override { return settings.kinds.count(); }
    String kindName(int index) const override
    {
        const ReportKind* kind = settings.kinds.at(index);
        return kind ? kind->name : String();
    }
    int isActive(int index) const override
    {
        const ReportKind* kind = settings.kinds.at(index);
        return kind ? kind->active : 0;
    }
    void setActive(int index, int active) override
    {
        if (ReportKind* kind = settings.kinds.at(index))
            kind->active = active;
    }

private:
    ReportSettings& settings;
};

// The steps of a process as the frame carries them out, each unattended.
class FrameProcessSteps : public ProcessStepActions {
public:
    FrameProcessSteps(MainFrame& frame, ReportSettings* reports) : frame(frame), reports(reports) {}

    void log(const char* text) override { LogLine(text); }
    void listReportTemplates() override
    {
        if (reports)
            reports->listReportTemplates(true);
    }
    ProcessStepResult runNesting() override
    {
        if (!frame.jobIsOpen())
            return ProcessStepResult::Failed;
        return Result(frame.jobActions().runAutoNest(nullptr, true));
    }
    ProcessStepResult writeNc(const String& machineName, bool forceMachine) override
    {
        if (!frame.jobIsOpen())
            return ProcessStepResult::Failed;
        Database& database = GetDatabase();
        const int found = machineName.isEmpty() ? -1 : database.findMachine(machineName.c_str());
        Machine* machine = found >= 0 ? database.machine(found) : database.currentMachine();
        if (!machine)
            return ProcessStepResult::Failed;
        SheetMachineSettings choice;
        choice.machineName = machine->name;
        choice.prepareForCutting = 1;
        choice.addLabelMarks = 1;
        choice.commonLineLayouts = 0;
        Job& job = frame.openJobDocument();
        DynPtrArray<Sheet> sheets(false);
        for (JobSheet* entry : job.sheets) {
            auto* sheet = dynamic_cast<Sheet*>(entry);
            if (!sheet || sheet->kindWord() != Sheet::KindOrdinary)
                continue;
            const Machine* current = sheet->findMachine();
            if (!current || (forceMachine && !sheet->machineName().equalsNoCase(machine->name.c_str())))
                sheet->assignMachine(&job, machine, &choice);
            sheets.insertAt(sheet, -1);
        }
        // A run that writes no program has sent nothing to the machine: that is no success.
        return Result(frame.jobActions().writeSheetsNc(sheets, 1, 1));
    }
    ProcessStepResult runDecoilerOutput(int option) override
    {
        if (!frame.jobIsOpen())
            return ProcessStepResult::Failed;
        // The step's option is the include-sheets choice; nothing sent is no success.
        return Result(frame.jobActions().runDecoilerOutput(option, true));
    }
    ProcessStepResult createRemnants() override
    {
        if (!frame.jobIsOpen() || !frame.jobActions().jobMayChange(frame.openJobDocument()))
            return ProcessStepResult::Failed;
        bool all = true;
        for (JobSheet* entry : frame.openJobDocument().sheets)
            if (auto* sheet = dynamic_cast<Sheet*>(entry); sheet && sheet->kindWord() == Sheet::KindOrdinary)
                all = sheet->createRemnant(false) != 0 && all;
        return all ? ProcessStepResult::Done : ProcessStepResult::Failed;
    }
    bool runExport(int kind, const String& definitionName, bool& written, String& outputFile) override
    {
        written = false;
        if (!frame.jobIsOpen())
            return false;
        ExportSettings definition(kind, definitionName.c_str());
        if (!definition.load())
            return false;
        Job& job = frame.openJobDocument();
        outputFile = definition.outputPath(&job);
        RunExport(definition, &job, nullptr, &written);
        return true;
    }
    ProcessStepResult printReports() override
    {
        if (!frame.jobIsOpen())
            return ProcessStepResult::Failed;
        return Result(frame.printReports(255, 1, 1, nullptr));
    }

private:
    static ProcessStepResult Result(FrameActionStatus status)
    {
        return status == FrameActionStatus::Done ? ProcessStepResult::Done : ProcessStepResult::Failed;
    }

    MainFrame& frame;
    ReportSettings* reports;   // not owned; may be null
};

} // namespace

void MainFrame::buildProcessesMenu(bool enabled)
{
    Menu* bar = menu();
    if (!bar || !bar->handle())
        return;
    HMENU popup = nullptr;
    int position = 0;
    if (!FindProcessItem(bar->handle(), popup, position))
        return;
    for (int i = GetMenuItemCount(popup) - 1; i >= 0; --i)
        if (IsProcessCommand(static_cast<int>(GetMenuItemID(popup, i))))
            DeleteMenu(popup, i, MF_BYPOSITION);
    // Choosing item n runs process n: the menu lists the table in the order it runs by.
    processes->sortByName();
    int count = 0;
    for (int i = 0; i < processes->count() && count < MostProcessItems; ++i) {
        const ProcessDefinition* process = processes->at(i);
        InsertMenuA(popup, position + count, MF_BYPOSITION | MF_STRING | (enabled ? 0 : MF_GRAYED),
                    CmdProcessFirst + count, process ? process->name.c_str() : "");
        ++count;
    }
    if (count == 0)
        InsertMenuA(popup, position, MF_BYPOSITION | MF_STRING | MF_GRAYED, CmdProcessFirst,
                    DictionaryText(TextNoProcesses));
}

ProcessRunContext MainFrame::processRunContext(std::unique_ptr<ProcessReportKinds>& kinds)
{
    kinds.reset();
    if (reportSettings)
        kinds = std::make_unique<ReportSettingsKinds>(*reportSettings);
    ProcessRunContext context;
    context.database = &GetDatabase();
    context.reportKinds = kinds.get();
    context.ncFileNaming = ncNaming.get();
    return context;
}

int MainFrame::chooseAndRunProcess()
{
    std::unique_ptr<ProcessReportKinds> kinds;
    const ProcessRunContext context = processRunContext(kinds);
    ProcessDialog dialog(this, *processes, context, 0, jobIsOpen() ? 1 : 0);
    dialog.setReportKinds(kinds.get());
    dialog.run(1);
    if (dialog.accepted && dialog.runRequested && dialog.chosenIndex >= 0)
        runProcess(dialog.chosenIndex, false);
    return 1;
}

int MainFrame::runProcess(int index, bool quiet, String* lines)
{
    // A job that may not be changed is said so before the run: its nesting stays in memory, and the steps
    // that the job would record (NC output, decoiler output, remnants) refuse.
    if (!quiet && jobIsOpen())
        job.canModify(handle());
    String capture;
    const unsigned start = beginUnattended(&capture);
    const int result = runProcessSteps(index);
    endUnattended(start, quiet);
    if (lines)
        lines->append(capture.c_str());
    return result;
}

unsigned MainFrame::beginUnattended(String* capture)
{
    Application* app = TheApp();
    unattendedStates.push_back({unattendedCapture, app ? app->consoleOutput : nullptr, IsUnattended()});
    unattendedCapture = capture;
    SetUnattended(true, capture);
    // The console's lines go into the capture too, so that the caller has the whole run in order.
    if (app)
        app->consoleOutput = capture;
    return GetTickCount();
}

int MainFrame::runProcessSteps(int index)
{
    std::unique_ptr<ProcessReportKinds> kinds;
    const ProcessRunContext context = processRunContext(kinds);
    FrameProcessSteps steps(*this, reportSettings.get());
    const int result = RunProcessSteps(*processes, index, context, steps);
    // Printing wrote the run's marks to PRINT96.INI: the file gets the restored ones back at once.
    if (const ProcessDefinition* process = processes->at(index); process && process->printReports && reportSettings)
        reportSettings->save();
    return result;
}

void MainFrame::endUnattended(unsigned startTicks, bool quiet)
{
    const String elapsed = ElapsedTimeText(startTicks, GetTickCount());
    // The elapsed text brings its own leading blank.
    String line;
    line.format("\n%s%s", DictionaryText(TextElapsed), elapsed.c_str());
    LogLine(line.c_str());
    if (unattendedStates.empty())
        return;
    const UnattendedState before = unattendedStates.back();
    unattendedStates.pop_back();
    // Detached whether quiet or not: the caller's string ends when its run returns.
    String* captured = unattendedCapture;
    unattendedCapture = before.capture;
    SetUnattended(before.wasUnattended, before.capture);
    if (Application* app = TheApp()) {
        app->consoleOutput = before.consoleOutput;
        if (before.consoleOutput && captured)
            before.consoleOutput->append(captured->c_str());
    }
    if (!quiet)
        showProcessResult(DictionaryText(TextFinished), DictionaryText(TextProcesses), captured);
}

void MainFrame::showProcessResult(const char* title, const char* caption, const String* captured)
{
    if (captured && !captured->isEmpty()) {
        MessageQuery query(this, title, captured->c_str(), caption, MB_OK | MB_ICONINFORMATION, 1);
        return;
    }
    ask(title, caption, MB_OK | MB_ICONINFORMATION);
}
