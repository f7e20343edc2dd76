#include "database/PluginLibrary.h"

#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"

#include <windows.h>

namespace {
enum : int { MsgPluginError = 545, MsgMissingExport = 546, MsgModule = 547, MsgPluginNotLoaded = 8350 };

using PluginExport = int(__cdecl*)(int);
}

const String& GlobalEmptyString()
{
    static const String empty(32);
    return empty;
}

PluginLibrary::PluginLibrary(const char* libraryName, bool quiet) : name(libraryName ? libraryName : "")
{
    if (name.isEmpty()) {
        module = GetModuleHandleA(nullptr);
        ownModule = true;
        return;
    }
    char buffer[MAX_PATH];
    DWORD n = GetFullPathNameA(name.c_str(), MAX_PATH, buffer, nullptr);
    fullPath = n > 0 && n < MAX_PATH ? buffer : name.c_str();
    // With a full path the system looks nowhere else, and the library's own folder serves its imports.
    module = LoadLibraryExA(fullPath.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (module)
        return;
    if (quiet)
        return;
    DWORD code = GetLastError();
    // A plug-in that fails to load must not bind to the program's own exports: it stays unloaded and the
    // user is told which file failed.
    String text;
    text.format("%s\n%s\n(%lu)", TheDictionary().text(MsgPluginNotLoaded), fullPath.c_str(), static_cast<unsigned long>(code));
    String caption;
    caption.format("%s %s", name.c_str(), TheDictionary().text(MsgPluginError));
    FoundationMessage(text.c_str(), caption.c_str(), HookOk | HookIconError);
}

PluginLibrary::~PluginLibrary()
{
    if (module && !ownModule)
        FreeLibrary(module);
    module = nullptr;
}

int PluginLibrary::call(const char* exportName, int argument, bool quiet)
{
    auto function = reinterpret_cast<PluginExport>(lookUp(exportName, quiet));
    return function ? function(argument) : 0;
}

void* PluginLibrary::lookUp(const char* exportName, bool quiet)
{
    if (!module || !exportName)
        return nullptr;
    void* function = reinterpret_cast<void*>(GetProcAddress(module, exportName));
    if (function)
        return function;
    if (!quiet) {
        String caption;
        caption.format("%s %s", name.c_str(), TheDictionary().text(MsgPluginError));
        String text;
        text.format("%s %s %s=%lld", TheDictionary().text(MsgMissingExport), exportName, TheDictionary().text(MsgModule),
                    static_cast<long long>(reinterpret_cast<intptr_t>(module)));
        FoundationMessage(text.c_str(), caption.c_str(), HookOk);
    }
    return nullptr;
}
