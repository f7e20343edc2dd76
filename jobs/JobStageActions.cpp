// The actions of a job stage newly ticked in the job information form: its export, then the job file
// copied or moved into the stage's folder.

#include "foundation/Dictionary.h"
#include "foundation/CommonTexts.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "jobs/Job.h"

namespace {

enum : int {
    TextStageExportFailed = 4330, TextStageCopyFailed = 4331, TextStageNameLocked = 3596, TextStageReplace = 753,
    TextStageDeleteFailed = 2354, TextStageWarning = 274 };

// Without a window nothing is shown, so an unattended caller learns of the failure from the return
// value alone.
void ShowStageError(HWND window, const String& text)
{
    if (window)
        FoundationMessage(text.c_str(), DictionaryText(TextErrorCaption), HookOk | HookIconError);
}

}  // namespace

// The reference lets a caller assign the export function to this one slot. It is null until then,
// and runDatedRecordActions counts a null slot as a failed export.
Job::StageExport& Job::stageExport()
{
    static StageExport run = nullptr;
    return run;
}

// Runs the export first, then the copy or move. A 0 ends it at once, so nothing after a failed or
// refused step runs.
int Job::runDatedRecordActions(DatedRecord& record, HWND window)
{
    String error;
    if (record.runExport && !record.exportName.isEmpty()) {
        const StageExport run = stageExport();
        if (!run || !run(*this, record.exportName)) {
            error.format("%s \"%s\"", DictionaryText(TextStageExportFailed), record.exportName.c_str());
            ShowStageError(window, error);
            return 0;
        }
    }
    if ((record.copyJob == 1 || record.copyJob == 2) && !record.copyFolder.isEmpty()) {
        // The copy or move needs the file on disk, so a job without one is saved first.
        if (!FileExists(header.path.c_str()) && !saveToOwnPath(window))
            return 0;
        const String source = header.path;
        String target = record.copyFolder;
        if (target.lastChar() != '/' && target.lastChar() != '\\')
            target.appendChar('/');
        target.appendString(FileNamePart(source.c_str(), false));
        // A job already in the folder is its own target; going on would offer to replace it and
        // then delete the source.
        if (target.comparePath(source.c_str()) == 0)
            return 1;
        if (FileExists(target.c_str())) {
            // A lock file under the target's name stops the replacement before the user is asked.
            String lock = target;
            CutExtension(lock);
            lock.appendString(header.lockExtension());
            if (FileExists(lock.c_str())) {
                error.format("%s\n\n%s", DictionaryText(TextStageNameLocked), target.c_str());
                ShowStageError(window, error);
                return 0;
            }
            String question;
            question.format("%s\n\n%s", target.c_str(), DictionaryText(TextStageReplace));
            if (FoundationMessage(question.c_str(), DictionaryText(TextStageWarning), HookYesNo | HookIconWarning) !=
                AnswerYes)
                return 0;
            if (!DeleteFileA(target.c_str())) {
                error.format("%s\n\n%s", DictionaryText(TextStageDeleteFailed), target.c_str());
                ShowStageError(window, error);
                return 0;
            }
        }
        bool done = false;
        if (record.copyJob == 1) {
            // TRUE makes CopyFileA fail on an existing target, so a file that appeared since the
            // check above is not overwritten.
            done = CopyFileA(source.c_str(), target.c_str(), TRUE) != 0;
        } else {
            // The lock goes with the old name and is taken again under the new one.
            unlock();
            // MOVEFILE_COPY_ALLOWED lets the move cross to another volume. The header takes the
            // new name only on success, so after a failed move the old name is locked again.
            done = MoveFileExA(source.c_str(), target.c_str(), MOVEFILE_COPY_ALLOWED) != 0;
            if (done)
                header.setName(target.c_str());
            lock(window);
        }
        if (!done) {
            error.format("%s \"%s\" to \"%s\"", DictionaryText(TextStageCopyFailed), source.c_str(), target.c_str());
            ShowStageError(window, error);
            return 0;
        }
    }
    if (record.stepOption)
        record.done = 0;
    return 1;
}
