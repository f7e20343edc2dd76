// The job start wizard as the frame runs it, and the two modes that take several job files: their items
// put into one new job, or a process run on each of them in turn.

#include "frame/MainFrame.h"

#include "database/Database.h"
#include "database/UserOptions.h"
#include "exchange/ProcessTable.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "frame/FrameWindows.h"
#include "frame/HotFolder.h"
#include "frame/JobStartSheet.h"
#include "framework/Application.h"
#include "framework/MessageBox.h"
#include "jobs/JobHeader.h"

#include <windows.h>

namespace {

enum : int { TextAddingJobFile = 3918 };

// The names NEWJOBTYPE keeps the last new-job action under.
struct NewJobType {
    int action;
    const char* name;
};
constexpr NewJobType NewJobTypes[] = {
    {JobStartSheet::ActionNewJob, "BLANK.BXJ"},
    {JobStartSheet::ActionNewTakeoff, "TAKEOFF.BXJ"},
    {JobStartSheet::ActionNewJob | JobStartSheet::EstimateMark, "BLANK.ESJ"},
    {JobStartSheet::ActionNewTakeoff | JobStartSheet::EstimateMark, "TAKEOFF.ESJ"},
};

// Each job file the run takes, named in its log before its own messages.
void LogJobFile(const String& path)
{
    String line;
    line.format("\n%s \"%s\"...", DictionaryText(TextAddingJobFile), path.c_str());
    if (Application* app = TheApp())
        app->consolePrint(line.c_str());
}

}  // namespace

bool MainFrame::chooseJobStart(JobStartSheet& sheet)
{
    // A modal wizard in a run nobody watches would wait for ever: there it counts as cancelled.
    if (NobodyAnswers())
        return false;
    return sheet.choose();
}

int MainFrame::askJobStart(int style, Job& fresh, JobStartChoice& choice)
{
    if (style == 2)
        return askJobFromList(choice);
    UserOptions& options = GetDatabase().userOptions();
    const int wasStyle = options.openJobMode;
    int showAtStart = wasStyle == 1 ? 1 : 0;
    int initial = JobStartSheet::ActionNone;
    for (const NewJobType& type : NewJobTypes)
        if (newJobType.equalsNoCase(type.name))
            initial = type.action;

    String folder = !projectFolder.isEmpty() && File(projectFolder).isFolder() ? projectFolder : FrameFolderOfKind(PathProject);
    const String name = MakeDefaultJobName(folder.c_str(), job.autoSaveFolder.c_str());
    fresh.header.setName(JobHeader::buildPath(folder.c_str(), "", name.c_str(), 0).c_str());
    NextEstimateNumber(fresh.header, handle());

    std::unique_ptr<ProcessReportKinds> kinds;
    int viewStyle = openJobStyle;
    JobStartSheet sheet(this, &fresh, processes.get(), processRunContext(kinds), -1,
                        HotFolder(mainFolder.c_str()).isSwitchedOn(), &showAtStart, &viewStyle, initial,
                        options.detailOption == 1, JobStartSheet::OfferAll);
    const bool chosen = chooseJobStart(sheet);
    const int style2 = showAtStart ? 1 : (wasStyle == 1 ? 0 : wasStyle);
    if (style2 != wasStyle) {
        options.openJobMode = style2;
        options.save();
    }
    openJobStyle = viewStyle;
    const int mode = sheet.mode();
    // A number is taken only by the job it was shown for.
    fresh.header.releaseEstimateNumber(chosen && (mode == OpenNewJob || mode == OpenNewJobQuantities));
    if (!chosen)
        return 0;
    choice.mode = mode;
    choice.processIndex = sheet.processIndex;
    choice.files.clear();
    for (const String* path : sheet.files)
        if (path)
            choice.files.push_back(*path);
    const int newAction = mode | (sheet.isEstimate() ? JobStartSheet::EstimateMark : 0);
    for (const NewJobType& type : NewJobTypes)
        if (type.action == newAction)
            newJobType = type.name;
    return 1;
}

int MainFrame::askJobFromList(JobStartChoice& choice)
{
    auto chooseJobFile = TheFrameWindowService().chooseJobFile;
    if (!chooseJobFile || NobodyAnswers())
        return 0;
    UserOptions& options = GetDatabase().userOptions();
    const int wasStyle = options.openJobMode;
    int showAtStart = wasStyle == 2 ? 1 : 0;
    DynPtrArray<String> recent(true);
    for (int i = 0; i < recentFileCount(); ++i)
        recent.insertAt(new String(recentFile(i)));
    const String folder = !projectFolder.isEmpty() && File(projectFolder).isFolder() ? projectFolder
                                                                                    : FrameFolderOfKind(PathProject);
    const String chosen = chooseJobFile(this, folder.c_str(), &showAtStart, &recent);
    const int style2 = showAtStart ? 2 : (wasStyle == 2 ? 0 : wasStyle);
    if (style2 != wasStyle) {
        options.openJobMode = style2;
        options.save();
    }
    if (chosen.isEmpty())
        return 0;
    choice.mode = options.detailOption == 1 ? OpenJobFileQuantities : OpenJobFile;
    choice.files.clear();
    choice.files.push_back(chosen);
    return 1;
}

int MainFrame::addJobFiles(const std::vector<String>& paths, int processIndex)
{
    const bool withProcess = processes && processes->at(processIndex) != nullptr;
    String capture;
    const unsigned start = withProcess ? beginUnattended(&capture) : 0;
    int added = 0;
    {
        FrameBusyCursor busy(this);
        for (const String& path : paths) {
            if (withProcess)
                LogJobFile(path);
            // A file that does not load says so itself, into the run's log when there is one.
            added += job.appendJobFile(path.c_str(), handle()) ? 1 : 0;
        }
    }
    refreshJobWindows(0);
    if (withProcess) {
        if (added > 0)
            runProcessSteps(processIndex);
        endUnattended(start, false);
        refreshJobWindows(0);
    }
    return added;
}

int MainFrame::processEachFile(const std::vector<String>& paths, int processIndex)
{
    if (!processes || !processes->at(processIndex)) {
        refreshJobWindows(1);
        return 1;
    }
    String capture;
    const unsigned start = beginUnattended(&capture);
    const bool wasOpening = openingJob;
    openingJob = true;
    for (const String& path : paths) {
        LogJobFile(path);
        if (!job.load(handle(), path.c_str()))
            continue;
        jobNamed = true;
        updateTitle();
        runProcessSteps(processIndex);
        // Answered by itself, the save question keeps what the process did.
        if (!closeJob(1, 1, 1)) {
            job.reset();
            job.opened = 0;
        }
        jobNamed = false;
    }
    openingJob = wasOpening;
    // The log shows over a frame that names no job any more.
    updateTitle();
    endUnattended(start, false);
    reloadDatabaseIfJobEmpty();
    refreshJobWindows(1);
    return 1;
}
