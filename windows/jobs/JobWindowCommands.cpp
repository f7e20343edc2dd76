// The job window's commands on the selected job files (delete, break a lock) and on the selected project
// folder (new, delete, rename, properties). Several workstations share the projects folder: a file open
// elsewhere is never deleted, and another user's lock goes only after a Yes.

#include "windows/jobs/JobWindow.h"

#include "controls/InputDialog.h"
#include "controls/ToolBar.h"
#include "controls/TreeList.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/ShellOperation.h"
#include "framework/MessageBox.h"
#include "framework/User.h"
#include "database/Database.h"
#include "jobs/Job.h"
#include "jobs/windows/JobPropertySheet.h"
#include "layouts/JobInfoDialogs.h"
#include "layouts/JobInfoLayout.h"
#include "jobs/windows/ProjectPropertySheet.h"
#include "windows/jobs/JobFileList.h"
#include "windows/jobs/SaveJobAsDialog.h"

#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

namespace {

enum : int {
    JobCommandTextError = 290,
    JobCommandTextInformation = 274,
    JobCommandTextUnknownTitle = 251,
    JobCommandTextConfirmDelete = 268,
    JobCommandTextContinue = 574,
    JobCommandTextInUse = 4085,
    JobCommandTextDeleteOthers = 4086,
    JobCommandTextNothingDeleted = 1729,
    JobCommandTextLockedBy = 3597,
    JobCommandTextUnlock = 4083,
    JobCommandTextLockNotRemoved = 4084,
    JobCommandTextFolderPrompt = 3032,
    JobCommandTextNewFolder = 3033,
    JobCommandTextFolderNotMade = 3034,
    JobCommandTextFolderExists = 3035,
    JobCommandTextProjectNotCopied = 4690,
    JobCommandTextDeleteEmpty = 3299,
    JobCommandTextDeleteWithFiles = 3297,
    JobCommandTextDeleteContents = 3298,
    JobCommandTextFolderNotDeleted = 812,
    JobCommandTextFolder = 1083,
    JobCommandTextNotRenamed = 936,
};

constexpr const char* ProjectFileName = "project.brx";

int Ask(Window* owner, const String& text, int title, unsigned type, int withToAll = 0, int* toAll = nullptr)
{
    MessageAnswer answer;
    ShowMessageBox(answer, owner, text.c_str(), DictionaryText(title), type, withToAll);
    if (toAll)
        *toAll = answer.toAll;
    return answer.answer;
}

void ShowError(Window* owner, const String& text, int title = JobCommandTextError)
{
    Ask(owner, text, title, MB_OK | MB_ICONERROR);
}

String WithoutTrailingSlash(const String& folder)
{
    String path(folder);
    if (!path.isEmpty() && path.lastChar() == '/')
        path.dropRight(1);
    return path;
}

String FolderDisplayName(const String& folder)
{
    return FileNamePart(WithoutTrailingSlash(folder).c_str(), false);
}

String ParentFolder(const String& folder)
{
    return JobFolderPath(FolderPart(WithoutTrailingSlash(folder).c_str(), false).c_str());
}

bool FolderIsEmpty(const String& folder)
{
    CursorList<String> names;
    return ListFolder(folder.c_str(), "*.*", ListFiles | ListFolders, names) == 0;
}

}  // namespace

void JobWindow::showFolder(const String& shown)
{
    tree->refresh();
    // A folder new to a branch never opened has no place in the tree until its parent is opened.
    if (TreeItem* top = tree->root(); top && !tree->isExpanded(top))
        tree->expand(top);
    tree->selectByText(ToShellPath(WithoutTrailingSlash(shown).c_str()).c_str(), false);
}

String WithoutKeyMark(const char* text)
{
    std::string plain(text ? text : "");
    for (size_t at = plain.find('&'); at != std::string::npos; at = plain.find('&', at + 1))
        plain.erase(at, 1);
    return String(plain.c_str());
}

bool ProjectNameAllowed(const char* name)
{
    const String typed(name ? name : "");
    if (typed.isEmpty() || typed.equals(String(".")) || typed.equals(String("..")))
        return false;
    // One folder name inside the chosen folder: no separators, no drive, nothing the platform reads apart.
    if (!SafeFileName(typed.c_str()).equals(typed) || IsDeviceName(typed.c_str()))
        return false;
    const char last = typed.lastChar();
    return last != ' ' && last != '.' && *typed.at(1) != ' ';
}

int DeleteJobFiles(Window* owner, const CursorList<String>& chosen)
{
    CursorList<String> paths(chosen);
    std::vector<std::unique_ptr<Job>> held;
    int refused = 0;
    for (int i = 0; i < paths.count(); ++i) {
        auto job = std::make_unique<Job>();
        job->setFileName(paths.at(i).c_str());
        // Without an owner the lock asks nothing: a file open elsewhere is simply left out.
        if (job->lock(nullptr))
            held.push_back(std::move(job));
        else
            ++refused;
    }
    bool go = !held.empty();
    if (refused) {
        String text;
        if (!held.empty()) {
            text.format("%s. %s.\n\n%s", DictionaryText(JobCommandTextInUse), DictionaryText(JobCommandTextDeleteOthers),
                        DictionaryText(JobCommandTextContinue));
            go = Ask(owner, text, TextWarningTitle, MB_YESNO | MB_ICONERROR) == IDYES;
        } else {
            text.format("%s.\n\n%s.", DictionaryText(JobCommandTextInUse), DictionaryText(JobCommandTextNothingDeleted));
            Ask(owner, text, JobCommandTextError, MB_OK | MB_ICONERROR);
        }
    }
    int handed = 0;
    if (go) {
        ShellPathList files;
        for (const std::unique_ptr<Job>& job : held)
            files.add(job->header.path.c_str());
        handed = files.count();
        ShellFileOperation(FO_DELETE, files, nullptr, owner ? owner->handle() : nullptr, FOF_ALLOWUNDO, nullptr);
    }
    // The locks taken go in every case, so that a refused delete leaves no lock of ours behind.
    for (std::unique_ptr<Job>& job : held)
        job->unlock();
    return handed;
}

int BreakJobLocks(Window* owner, const CursorList<String>& chosen)
{
    CursorList<String> paths(chosen);
    bool yesToAll = false;
    int removed = 0;
    for (int i = 0; i < paths.count(); ++i) {
        const String lockPath = JobFileLockPath(paths.at(i).c_str());
        if (!FileExists(lockPath.c_str()))
            continue;
        bool remove = yesToAll;
        bool stop = false;
        if (!yesToAll) {
            std::string holder(LockFileText(lockPath.c_str()).c_str());
            holder = holder.substr(0, holder.find_first_of("\r\n"));
            String text;
            text.format("\"%s\" %s %s.\n\n%s?", FileNamePart(paths.at(i).c_str(), false).c_str(),
                        DictionaryText(JobCommandTextLockedBy), holder.c_str(),
                        WithoutKeyMark(DictionaryText(JobCommandTextUnlock)).c_str());
            int toAll = 0;
            const int remaining = paths.count() - i;
            const int answer = Ask(owner, text, JobCommandTextInformation, MB_YESNO | MB_ICONWARNING,
                                   remaining >= 2 ? 1 : 0, &toAll);
            remove = answer == IDYES;
            yesToAll = remove && toAll;
            stop = !remove && toAll;
        }
        if (remove) {
            if (DeleteFileA(lockPath.c_str()) || !FileExists(lockPath.c_str()))
                ++removed;
            else
                ShowError(owner, String(DictionaryText(JobCommandTextLockNotRemoved)), JobCommandTextUnknownTitle);
        }
        if (stop)
            break;
    }
    return removed;
}

void JobWindow::deleteSelectedFiles()
{
    if (!list || list->isRecentMode() || list->selectedCount() == 0)
        return;
    CursorList<String> paths;
    list->selectedPaths(paths);
    if (DeleteJobFiles(this, paths) > 0)
        list->setFocus();
    list->refresh(0);
}

void JobWindow::breakSelectedLocks()
{
    if (!list || list->selectedCount() == 0)
        return;
    if (!TheUser().hasRights(JobRightBreakLocks)) {
        ErrorBeep();
        return;
    }
    CursorList<String> paths;
    list->selectedPaths(paths);
    BreakJobLocks(this, paths);
    list->refresh(0);
}

void JobWindow::newProject()
{
    if (!list || list->isRecentMode())
        return;
    String name;
    InputDialog ask(this, DictionaryText(JobCommandTextNewFolder), DictionaryText(JobCommandTextFolderPrompt), &name);
    ask.run(1);
    if (!ask.accepted || name.isEmpty())
        return;
    const String parent = folder;
    const String created = JobFolderPath(parent.plus(name.c_str()).c_str());
    String text;
    if (!ProjectNameAllowed(name.c_str())) {
        text.format("%s\n\n%s", DictionaryText(JobCommandTextFolderNotMade), name.c_str());
        ShowError(this, text);
        return;
    }
    if (FileExists(WithoutTrailingSlash(created).c_str())) {
        ShowError(this, String(DictionaryText(JobCommandTextFolderExists)));
        return;
    }
    // The closing '/' makes the last name a folder to create, not a file whose folders are made.
    File made(created);
    if (!made.createFolder() || !File(created).isFolder()) {
        text.format("%s\n\n%s", DictionaryText(JobCommandTextFolderNotMade), created.c_str());
        ShowError(this, text);
        return;
    }
    showFolder(created);
    const String source = parent.plus(ProjectFileName);
    if (FileExists(source.c_str()) && !CopyFileA(source.c_str(), created.plus(ProjectFileName).c_str(), TRUE))
        Ask(this, String(DictionaryText(JobCommandTextProjectNotCopied)), JobCommandTextInformation, MB_OK | MB_ICONWARNING);
}

void JobWindow::deleteProject()
{
    if (!list || list->isRecentMode() || treeRootSelected() || !File(folder).isFolder())
        return;
    const String doomed = folder;
    const bool empty = FolderIsEmpty(doomed);
    String text;
    if (empty)
        text.format("%s \"%s\"", DictionaryText(JobCommandTextDeleteEmpty), FolderDisplayName(doomed).c_str());
    else
        text.format("%s \"%s\"!\n\n%s?", DictionaryText(JobCommandTextDeleteWithFiles), FolderDisplayName(doomed).c_str(),
                    DictionaryText(JobCommandTextDeleteContents));
    if (Ask(this, text, JobCommandTextConfirmDelete, MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    bool done;
    if (empty) {
        done = RemoveDirectoryA(WithoutTrailingSlash(doomed).c_str()) != 0;
    } else {
        beginWait();
        done = ShellFileOperation(FO_DELETE, ShellPathList(WithoutTrailingSlash(doomed).c_str()), nullptr, handle(),
                                  FOF_ALLOWUNDO | FOF_NOCONFIRMATION, nullptr) == 1;
        endWait();
    }
    if (!done) {
        text.format("%s\n\n%s", DictionaryText(JobCommandTextFolderNotDeleted), doomed.c_str());
        ShowError(this, text);
        return;
    }
    showFolder(ParentFolder(doomed));
}

void JobWindow::renameProject()
{
    if (!list || list->isRecentMode() || treeRootSelected() || !File(folder).isFolder())
        return;
    const String old = folder;
    const String oldName = FolderDisplayName(old);
    String caption;
    caption.format("%s \"%s\"", WithoutKeyMark(DictionaryText(JobCommandTextFolder)).c_str(), oldName.c_str());
    String name(oldName);
    InputDialog ask(this, caption.c_str(), DictionaryText(JobCommandTextFolderPrompt), &name);
    ask.run(1);
    if (!ask.accepted || name.isEmpty() || name.equalsNoCase(oldName.c_str()))
        return;
    const String renamed = JobFolderPath(ParentFolder(old).plus(name.c_str()).c_str());
    String text;
    // A typed name is one folder name: "..\x" or "C:x" would move the project out of its folder.
    if (!ProjectNameAllowed(name.c_str()) || FileExists(WithoutTrailingSlash(renamed).c_str())) {
        text.format("%s\n\n%s\n->\n%s", DictionaryText(JobCommandTextNotRenamed), old.c_str(), name.c_str());
        ShowError(this, text);
        return;
    }
    beginWait();
    ShellPathList from(WithoutTrailingSlash(old).c_str());
    ShellPathList to(WithoutTrailingSlash(renamed).c_str());
    const bool moved = ShellFileOperation(FO_RENAME, from, &to, handle(), FOF_NOCONFIRMATION, nullptr) == 1;
    endWait();
    if (!moved) {
        text.format("%s\n\n%s\n->\n%s", DictionaryText(JobCommandTextNotRenamed), old.c_str(), renamed.c_str());
        ShowError(this, text);
        return;
    }
    showFolder(renamed);
}

ScratchDatabase::ScratchDatabase() : previous(CurrentDatabaseOverride()), scratch(std::make_unique<Database>())
{
    // Set up as at start-up, so that the job file's records merge into a database of their own and never
    // into the shop's tables.
    scratch->nameTimingTables();
    SetCurrentDatabase(scratch.get());
    scratch->loadAll(0);
}

ScratchDatabase::~ScratchDatabase()
{
    SetCurrentDatabase(previous);
}

int ReadJobForEdit(Job& job, const char* path, bool& readOnly)
{
    job.reset();
    job.setFileName(path);
    // Without an owner the lock asks nothing: a job open elsewhere is shown read-only.
    job.lock(nullptr);
    if (!job.readFile(nullptr, true, true)) {
        // The lock taken for the read goes with it: a refused read leaves nothing of ours behind.
        job.unlock();
        job.reset();
        return 0;
    }
    job.opened = 1;
    readOnly = !job.canModify(nullptr);
    return 1;
}

void JobWindow::showProperties()
{
    if (!list || list->selectedCount() != 1) {
        ErrorBeep();
        return;
    }
    const String path = list->selectedPath(0);
    String shownPath;
    bool renamed = false;
    bool openNow = false;
    {
        ScratchDatabase scratch;
        Job job;
        bool readOnly = true;
        if (!ReadJobForEdit(job, path.c_str(), readOnly))
            return;
        const String oldName = job.header.name;
        bool confirmed = false;
        if (JobInfoLayout::isAvailable()) {
            JobInfoDialog dialog(this, job, readOnly);
            dialog.run(1);
            confirmed = dialog.closedByOk;
            openNow = confirmed && dialog.openNow;
        } else {
            // A job open elsewhere is shown, every page read-only, and never saved.
            JobPropertySheet sheet(this, job, true, !readOnly, true, readOnly);
            sheet.run(1);
            confirmed = sheet.allAccepted() != 0;
        }
        if (confirmed && !readOnly) {
            job.save(handle(), job.header.path.c_str(), false);
            renamed = !job.header.name.equalsNoCase(oldName.c_str());
            shownPath = job.header.path;
        }
        job.reset();
    }
    if (renamed) {
        list->refresh(0);
        list->selectPath(shownPath.c_str());
    }
    list->setFocus();
    if (openNow)
        openSelected();
}

void JobWindow::openSelected()
{
    // The open button's road: the window closes as confirmed when its validation passes.
    PostMessageA(handle(), WM_COMMAND, MAKEWPARAM(IDOK, 1), 0);
}

void JobWindow::saveSelectedAs()
{
    if (!list || list->selectedCount() != 1) {
        ErrorBeep();
        return;
    }
    const String path = list->selectedPath(0);
    ScratchDatabase scratch;
    Job job;
    bool readOnly = true;
    if (!ReadJobForEdit(job, path.c_str(), readOnly))
        return;
    // The copy is a job of its own: the original's lock is not the copy's.
    job.unlock();
    NextEstimateNumber(job.header, handle());
    SaveJobAsDialog dialog(this, job, projectsRoot.c_str());
    dialog.run(1);
    const bool saved = dialog.accepted && SaveJobCopy(this, job);
    job.header.releaseEstimateNumber(saved);
    job.reset();
    if (saved)
        list->setFocus();
}

void JobWindow::newJob(int estimate)
{
    if (!list || list->isRecentMode())
        return;
    String made;
    bool openNow = false;
    {
        // The new job takes its project's settings and records into a database of its own, as a job read
        // for editing does.
        ScratchDatabase scratch;
        Job job;
        job.createNew(WithoutTrailingSlash(folder).c_str(), nullptr, estimate ? 1 : 0);
        NextEstimateNumber(job.header, handle());
        bool confirmed = false;
        if (JobInfoLayout::isAvailable()) {
            JobInfoDialog dialog(this, job, false);
            dialog.run(1);
            confirmed = dialog.closedByOk;
            openNow = confirmed && dialog.openNow;
        } else {
            JobPropertySheet sheet(this, job, false, true, true);
            sheet.run(1);
            confirmed = sheet.allAccepted() != 0;
        }
        const bool saved = confirmed && job.save(handle(), job.header.path.c_str(), false);
        // A number is kept only by the job it was given to.
        job.header.releaseEstimateNumber(saved);
        if (saved)
            made = job.header.path;
        job.unlock();
        job.reset();
    }
    if (!made.isEmpty()) {
        list->refresh(0);
        list->selectPath(made.c_str());
        list->setFocus();
        if (openNow)
            openSelected();
    }
}

void JobWindow::editProjectProperties()
{
    if (!list || list->isRecentMode())
        return;
    EditProjectSettings(this, folder.c_str());
}
