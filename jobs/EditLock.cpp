#include "jobs/EditLock.h"

#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"

#include <string>

namespace {

constexpr const char* EditLockExtension = ".LOK";

// Paths compared as the platform does: case and the two slashes alike.
bool SameLockPath(const String& a, const String& b)
{
    std::string x(a.c_str()), y(b.c_str());
    for (std::string* s : {&x, &y})
        for (char& c : *s)
            if (c == '\\')
                c = '/';
    return lstrcmpiA(x.c_str(), y.c_str()) == 0;
}

}  // namespace

int EditLock::lock(HWND window, const char* path)
{
    ++lockDepth;
    if (lockDepth == 1) {
        lockFile = WaitForLockFile(path, window, EditLockExtension);
        return lockFile ? 1 : 0;
    }
    // The path itself is compared: the item file's own path names the item, not its lock, and is refused.
    if (lockFile && SameLockPath(String(path ? path : ""), lockFile->name))
        return 1;
    if (window) {
        String message;
        message.format("%s\n\n%s\n\n%s\n\n%s", TheDictionary().text(4467), path ? path : "", TheDictionary().text(4468),
                       lockFile ? lockFile->name.c_str() : "");
        FoundationMessage(message.c_str(), TheDictionary().text(251), HookOk | HookIconError);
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
