// Saving under another name or kind, renaming, the auto-save copy and recovery from it: the job file, its
// lock file, its auto-save copy and its decoiler file kept in step.

#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "jobs/Job.h"

namespace {

enum JobOperationText : int {
    TextOverwrite = 780,
    TextOverwriteHint = 781,
    TextOverwriteCaption = 779,
    TextNameLocked = 3596,
    TextLockUnreadable = 251,
    TextLockEmpty = 333,
    TextOutSheetsMissing = 885,
    TextOutPairNeeded = 886,
    TextOutJobKept = 887,
    TextOutJobCaption = 888,
    TextOutItemsMissing = 889,
    TextOutItemsNeeded = 890,
};

bool AskOverwrite(HWND window, const String& path)
{
    String question;
    question.format("%s\n\n  %s\n\n%s", DictionaryText(TextOverwrite), path.c_str(), DictionaryText(TextOverwriteHint));
    (void)window;
    return FoundationMessage(question.c_str(), DictionaryText(TextOverwriteCaption), HookYesNo | HookIconQuestion) == AnswerYes;
}

void TellLocked(HWND window)
{
    if (window)
        FoundationMessage(DictionaryText(TextNameLocked), DictionaryText(TextErrorCaption), HookOk | HookIconError);
}

String BaseNameOf(const String& path)
{
    String name = FileNamePart(path.c_str(), false);
    CutExtension(name);
    return name;
}

}  // namespace

int Job::checkOutJobPair(const char* path)
{
    String base(path ? path : "");
    CutExtension(base);
    const String items = base.plus(".OUT");
    const String sheets = base.plus(".OPT");
    const bool haveItems = FileExists(items.c_str());
    const bool haveSheets = FileExists(sheets.c_str());
    if (haveItems && haveSheets)
        return 1;
    // The missing file is named whole, so that the user knows which one to bring back.
    String text;
    if (haveItems)
        text.format("%s\n%s\n%s.\n%s", DictionaryText(TextOutSheetsMissing), sheets.c_str(),
                    DictionaryText(TextOutPairNeeded), DictionaryText(TextOutJobKept));
    else
        text.format("%s\n%s\n%s.", DictionaryText(TextOutItemsMissing), items.c_str(), DictionaryText(TextOutItemsNeeded));
    FoundationMessage(text.c_str(), DictionaryText(TextOutJobCaption), HookOk | HookIconInformation);
    return 0;
}

int Job::save(HWND window, const char* path, bool keepOld)
{
    if (!opened)
        return 0;
    if (FileExtension(path).equalsNoCase(".JOT"))
        return writeFile(window, path, false);

    const int newArchive = FileExtension(path).equalsNoCase(".ESJ") ? 1 : 0;
    if (newArchive != header.archive)
        keepOld = true;
    JobHeader named;
    named.setName(path);
    const String newPath = named.path;
    const String newLock = named.lockPath();
    const String newAutoSave = autoSaveFolder.isEmpty() ? String() : autoSaveFolder.plusString(named.fileName());
    const String oldPath = header.path;
    const String oldLock = header.lockPath();
    const String oldAutoSave = autoSaveFolder.isEmpty() ? String() : autoSaveFolder.plusString(header.fileName());

    if (newPath.comparePath(oldPath.c_str()) != 0) {
        if (newLock.comparePath(oldLock.c_str()) != 0 && FileExists(newLock.c_str())) {
            TellLocked(window);
            return 0;
        }
        if (FileExists(newPath.c_str()) && !AskOverwrite(window, newPath))
            return 0;
        unlock();
        if (keepOld) {
            setArchive(newArchive);
            setFileName(newPath.c_str());
            lock(window);
            if (!oldAutoSave.isEmpty() && FileExists(oldAutoSave.c_str()))
                File(oldAutoSave).rename(newAutoSave.c_str());
        } else {
            if (FileExists(oldPath.c_str()))
                File(oldPath).rename(newPath.c_str());
            if (!oldAutoSave.isEmpty() && FileExists(oldAutoSave.c_str()))
                File(oldAutoSave).rename(newAutoSave.c_str());
            renameDecoilerFile(BaseNameOf(oldPath).c_str(), BaseNameOf(newPath).c_str());
            setArchive(newArchive);
            setFileName(newPath.c_str());
            lock(window);
        }
    }
    return writeFile(window, header.path.c_str(), true);
}

int Job::rename(HWND window, const char* newName)
{
    String wanted = JobHeader::joinPath(FolderPart(header.path.c_str(), false).c_str(), "", newName)
                        .plusString(FileExtension(header.path.c_str()));
    JobHeader named;
    named.setName(wanted.c_str());
    const String newPath = named.path;
    const String newLock = named.lockPath();
    const String newAutoSave = autoSaveFolder.isEmpty() ? String() : autoSaveFolder.plusString(named.fileName());
    const String oldPath = header.path;
    const String oldAutoSave = autoSaveFolder.isEmpty() ? String() : autoSaveFolder.plusString(header.fileName());
    if (newPath.comparePath(oldPath.c_str()) == 0)
        return 1;
    if (FileExists(newLock.c_str()) && newLock.comparePath(header.lockPath().c_str()) != 0) {
        TellLocked(window);
        return 0;
    }
    const bool replacing = FileExists(newPath.c_str());
    if (replacing && !AskOverwrite(window, newPath))
        return 0;

    unlock();
    if (replacing)
        File(newPath).remove();
    const bool hadFile = FileExists(oldPath.c_str());
    const bool renamed = hadFile && File(oldPath).rename(newPath.c_str());
    if (!newAutoSave.isEmpty()) {
        if (replacing && FileExists(newAutoSave.c_str()))
            File(newAutoSave).remove();
        if (FileExists(oldAutoSave.c_str()))
            File(oldAutoSave).rename(newAutoSave.c_str());
    }
    int result = hadFile && !renamed ? 0 : 1;
    if (renamed || !hadFile) {
        renameDecoilerFile(BaseNameOf(oldPath).c_str(), BaseNameOf(newPath).c_str());
        header.setName(newPath.c_str());
    }
    lock(window);
    return result;
}

int Job::autoSave()
{
    if (!opened || autoSaveFolder.isEmpty() || !File(autoSaveFolder).isFolder())
        return 0;
    return writeFile(nullptr, autoSaveFolder.plusString(header.fileName()).c_str(), false);
}

void Job::removeAutoSaveCopy()
{
    if (!opened || autoSaveFolder.isEmpty() || !File(autoSaveFolder).isFolder())
        return;
    String copy = autoSaveFolder.plusString(header.fileName());
    if (FileExists(copy.c_str()))
        File(copy).remove();
}

int Job::recover(HWND window, const char* path)
{
    reset();
    header.setName(path);
    header.path = path;
    int read = readFile(window, true, false);
    if (read) {
        // The copy names the job's own file: the recovered job points there again.
        header.path = JobHeader::buildPath(header.baseFolder.c_str(), header.projectArea.c_str(), header.name.c_str(),
                                           header.archive);
        String lockPath = header.lockPath();
        if (FileExists(lockPath.c_str())) {
            String holder = LockFileText(lockPath.c_str());
            String me(CurrentUserDisplayName());
            // Only the user's own lock left by a crash goes; another user's stays.
            if (holder.equals(me) || holder.equals(String(DictionaryText(TextLockUnreadable))) ||
                (holder.equals(String(DictionaryText(TextLockEmpty))) && me.isEmpty()))
                File(lockPath).remove();
        }
        afterOpen(window, true);
        return 1;
    }
    clear(true);
    return 0;
}
