// The job's lock file and the free default names of new jobs.

#include "database/DatabaseHooks.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "jobs/Job.h"

namespace {

enum JobLockText : int { TextJobNotLocked = 4057, TextJobReadOnlyHint = 3337 };

// The right to break another user's job lock.
constexpr unsigned RightResetLock = 32;

String LockFolderOf(const char* folder)
{
    File asFolder(folder);
    asFolder.asFolder();
    return asFolder.name;
}

}  // namespace

int Job::lock(HWND window)
{
    if (readOnly)
        return 0;
    if (!lockingEnabled)
        return 1;
    if (lockCount == 0)
        lockFile = WaitForLockFile(header.path.c_str(), window, header.lockExtension().c_str());
    ++lockCount;
    return canModify(nullptr);
}

int Job::unlock()
{
    if (readOnly || !lockingEnabled)
        return 1;
    --lockCount;
    if (lockCount < 0) {
        lockCount = 0;
        return 0;
    }
    if (lockCount == 0)
        return ReleaseLockFile(lockFile);
    return 0;
}

int Job::canModify(HWND window) const
{
    if (!lockingEnabled || (lockCount > 0 && lockFile))
        return 1;
    if (window) {
        String text;
        text.format("%s\n\n%s", DictionaryText(TextJobNotLocked), DictionaryText(TextJobReadOnlyHint));
        FoundationMessage(text.c_str(), DictionaryText(TextInformation), HookOk | HookIconWarning);
    }
    return 0;
}

int Job::resetLock(HWND window)
{
    if (!UserHasRights(RightResetLock))
        return 0;
    if (!opened || canModify(nullptr))
        return 0;
    String lockPath = header.lockPath();
    if (!FileExists(lockPath.c_str()))
        return 0;
    unlock();
    File(lockPath).remove();
    return lock(window);
}

String MakeDefaultJobName(const char* folder, const char* secondFolder)
{
    String first;
    if (folder && *folder)
        first = folder;
    else
        ProgramPaths::pathString(first, PathProject);
    first = LockFolderOf(first.c_str());
    String second;
    if (secondFolder && *secondFolder && File(secondFolder).isFolder())
        second = LockFolderOf(secondFolder);
    for (int n = 1; n <= 9999; ++n) {
        String name;
        name.format("%s%i", DictionaryText(TextNewRecord), n);
        String base = first.plusString(name);
        bool taken = FileExists(base.plus(".ESJ").c_str()) || FileExists(base.plus(".BXJ").c_str()) ||
                     FileExists(base.plus(".BXK").c_str()) || FileExists(base.plus(".ELK").c_str());
        if (!taken && !second.isEmpty()) {
            String other = second.plusString(name);
            taken = FileExists(other.plus(".BXJ").c_str()) || FileExists(other.plus(".ESJ").c_str());
        }
        if (!taken)
            return name;
    }
    return String();
}
