// The zovizpost plug-in: ZovizPostProcessor behind the shared export shell. Its display name is read from
// ZOVIZPOST.INI beside the library, never from the Windows folder a bare name would mean; a file without the
// name gets it written back.

#include "plugins/common/PluginExports.h"
#include "plugins/zovizpost/ZovizPostProcessor.h"

#include <new>

#include <windows.h>

PPL_EXPORT int32_t Create(PplHostContext* context)
{
    if (!PluginContextUsable(context))
        return 0;
    return PluginInstallController(new (std::nothrow) ZovizPostProcessor(context));
}

PPL_EXPORT const char* Extension(void)
{
    return "B3";
}

PPL_EXPORT const char* IsBrxPostProcessor(void)
{
    // The answer lives in the library: the host copies it and frees nothing.
    static char zovizDisplayName[81];
    static const char zovizDefaultName[] = "Zoviz Post Processor";
    char path[MAX_PATH + 16] = {};
    HMODULE self = nullptr;
    DWORD length = 0;
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCSTR>(&IsBrxPostProcessor), &self))
        length = GetModuleFileNameA(self, path, MAX_PATH);
    char* slash = nullptr;
    if (length > 0 && length < MAX_PATH) {
        for (char* c = path; *c; ++c)
            if (*c == '\\' || *c == '/')
                slash = c;
    }
    if (!slash) {
        lstrcpynA(zovizDisplayName, zovizDefaultName, sizeof zovizDisplayName);
        return zovizDisplayName;
    }
    lstrcpyA(slash + 1, "ZOVIZPOST.INI");
    // A key that is missing is written with the name answered, so that a shop finds the key to edit; a file
    // that has it is never rewritten (only its time would change). A failed write leaves the answer as it is.
    static const char missing[] = "\x01";
    GetPrivateProfileStringA("Post Processor", "Name", missing, zovizDisplayName, sizeof zovizDisplayName, path);
    if (lstrcmpA(zovizDisplayName, missing) == 0) {
        lstrcpynA(zovizDisplayName, zovizDefaultName, sizeof zovizDisplayName);
        WritePrivateProfileStringA("Post Processor", "Name", zovizDefaultName, path);
    }
    return zovizDisplayName;
}
