// The frame's decoiler output: checks, the output dialog, the file recorded on the job, the run, the save.

#include "frame/FrameActions.h"

#include "database/Database.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "jobs/Job.h"
#include "nc/DecoilerRun.h"
#include "nc/windows/DecoilerWindow.h"
#include "tables/machines/DecoilerSettings.h"
#include "tables/machines/MachineTables.h"

#include <windows.h>

namespace {

enum : int { DecoilerTextNothing = 682, DecoilerTextCaption = 2457 };

String FullPathOf(const char* path)
{
    char buffer[MAX_PATH];
    DWORD n = GetFullPathNameA(path, MAX_PATH, buffer, nullptr);
    String full(n > 0 && n < MAX_PATH ? buffer : path);
    for (int i = 1; i <= full.length(); ++i)
        if (*full.at(i) == '/')
            *full.at(i) = '\\';
    return full;
}

// Whether a path lies inside the folder (a path with a trailing backslash), ignoring case.
bool LiesInside(const char* path, const String& folder)
{
    String full = FullPathOf(path);
    String inside = FullPathOf(folder.c_str());
    if (inside.lastChar() != '\\')
        inside.appendChar('\\');
    return full.length() > inside.length() && _strnicmp(full.c_str(), inside.c_str(), size_t(inside.length())) == 0;
}

}  // namespace

DecoilerSettings* FrameActionHost::decoilerSettings()
{
    return FirstDecoilerSettings(GetDatabase());
}

int FrameActionHost::runDecoilerDialog(String& path, int& includeSheets, DecoilerSettings& settings)
{
    DecoilerOutputDialog dialog(ownerWindow(), path.c_str(), includeSheets, settings);
    dialog.run(1);
    if (!dialog.accepted)
        return 0;
    path = dialog.path;
    includeSheets = dialog.includeSheets;
    return 1;
}

FrameActionStatus FrameActions::runDecoilerOutput(int includeSheets, bool batch)
{
    Job* job = host.openJob();
    DecoilerSettings* settings = host.decoilerSettings();
    if (!job || !settings)
        return FrameActionStatus::NothingToDo;
    // The job records the decoiler file, and the file it recorded before goes.
    if (!jobMayChange(*job))
        return FrameActionStatus::Failed;
    if (host.autoSaveOption())
        host.autoSaveJob(false);
    if (!DecoilerHasWork(*job)) {
        if (!batch)
            FoundationMessage(TheDictionary().text(DecoilerTextNothing), TheDictionary().text(DecoilerTextCaption),
                              HookOk | HookIconError);
        host.saveJob(true);
        return FrameActionStatus::NothingToDo;
    }
    host.saveJob(true);

    String path, problem;
    if (!DecoilerOutputPathFor(*settings, job->header.name.c_str(), path, problem)) {
        // Shown in batch runs too: the process log keeps what the box said.
        FoundationMessage(problem.c_str(), TheDictionary().text(DecoilerTextCaption), HookOk | HookIconWarning);
        return FrameActionStatus::Failed;
    }
    if (!batch && !host.runDecoilerDialog(path, includeSheets, *settings))
        return FrameActionStatus::Cancelled;

    // A recorded file is deleted only inside the decoiler output folder; the job file may name any path.
    String outputFolder = FolderPart(settings->outputPath("x").c_str(), false);
    if (!job->decoilerFile.isEmpty() && !LiesInside(job->decoilerFile.c_str(), outputFolder)) {
        job->ownsDecoilerFile = 0;   // dropped from the job, never deleted
        job->clearDecoilerFile();
    }
    job->setDecoilerFile(path.c_str(), true);

    int sent = 0;
    bool refused = false;
    {
        DecoilerRun run(path.c_str(), *settings);
        sent = run.run(job, includeSheets != 0, batch);
        refused = run.report().refused;
    }
    host.saveJob(true);
    if (refused)
        return FrameActionStatus::Failed;
    return sent ? FrameActionStatus::Done : FrameActionStatus::NothingToDo;
}
