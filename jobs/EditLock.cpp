#include "jobs/EditLock.h"

#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "jobs/JobItem.h"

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

int EditLock::lock(JobItem& item, HWND window, const char* path)
{
    ++item.lockDepth;
    if (item.lockDepth == 1) {
        item.lockFile = WaitForLockFile(path, window, EditLockExtension);
        return item.lockFile ? 1 : 0;
    }
    String wanted(path ? path : "");
    ChangeExtension(EditLockExtension, wanted);
    if (item.lockFile && SameLockPath(wanted, item.lockFile->name))
        return 1;
    if (window) {
        String message;
        message.format("%s\n\n%s\n\n%s\n\n%s", TheDictionary().text(4467), path ? path : "", TheDictionary().text(4468),
                       item.lockFile ? item.lockFile->name.c_str() : "");
        FoundationMessage(message.c_str(), TheDictionary().text(251), HookOk | HookIconError);
    }
    return 0;
}

int EditLock::unlock(JobItem& item)
{
    if (item.lockDepth <= 0)
        return 0;
    if (--item.lockDepth > 0)
        return 0;
    if (!item.lockFile)
        return 0;
    return ReleaseLockFile(item.lockFile);
}
