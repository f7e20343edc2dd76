#include "jobs/EditLock.h"

#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"

namespace {

enum EditLockText : int { TextAnotherLockRequested = 4467, TextLockAlreadyHeld = 4468 };

constexpr const char* EditLockExtension = ".LOK";

}  // namespace

int EditLock::lock(HWND window, const char* path)
{
    ++lockDepth;
    if (lockDepth == 1) {
        lockFile = WaitForLockFile(path, window, EditLockExtension);
        return lockFile ? 1 : 0;
    }
    // The path itself is compared with the lock held: a caller that locks the same item again names its
    // lock file; the item file's own path names the item, and is refused.
    String wanted(path ? path : "");
    if (lockFile && wanted.comparePath(lockFile->name.c_str()) == 0)
        return 1;
    if (window) {
        String message;
        message.format("%s\n\n%s\n\n%s\n\n%s", DictionaryText(TextAnotherLockRequested), wanted.c_str(),
                       DictionaryText(TextLockAlreadyHeld), lockFile ? lockFile->name.c_str() : "");
        FoundationMessage(message.c_str(), DictionaryText(TextErrorCaption), HookOk | HookIconError);
    }
    return 0;
}

int EditLock::unlock()
{
    if (lockDepth <= 0)
        return 0;
    if (--lockDepth > 0)
        return 0;
    if (!lockFile)
        return 0;
    return ReleaseLockFile(lockFile);
}
