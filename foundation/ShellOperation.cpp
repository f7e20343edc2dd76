/*
 * Runs shell file operations and reads the target of a shortcut. ShellPathList gathers paths,
 * turned to backslashes, into the zero-separated block that ShellFileOperation hands to the
 * current runner, which is SHFileOperationA unless SetShellOperationRunner has put another in its
 * place. ResolveLink works apart from these: it loads COM for the length of one call and answers
 * an empty string when a step it depends on fails.
 */
#include "foundation/ShellOperation.h"

#include "foundation/File.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <atomic>

namespace {

int RunShell(SHFILEOPSTRUCTA* operation)
{
    return SHFileOperationA(operation);
}

std::atomic<ShellOperationRunner> Runner{&RunShell};

// COM lives in ole32, which the foundation does not link; the shortcut reader loads it when it is needed.
struct Ole32 {
    // The destructor unloads the library, so interfaces must be released and COM uninitialised
    // before the Ole32 object goes out of scope.
    HMODULE module = nullptr;
    HRESULT(WINAPI* initialize)(LPVOID, DWORD) = nullptr;
    void(WINAPI* uninitialize)() = nullptr;
    HRESULT(WINAPI* createInstance)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*) = nullptr;

    Ole32()
    {
        module = LoadLibraryA("ole32.dll");
        if (!module)
            return;
        initialize = reinterpret_cast<decltype(initialize)>(reinterpret_cast<void*>(GetProcAddress(module, "CoInitializeEx")));
        uninitialize = reinterpret_cast<decltype(uninitialize)>(reinterpret_cast<void*>(GetProcAddress(module, "CoUninitialize")));
        createInstance = reinterpret_cast<decltype(createInstance)>(reinterpret_cast<void*>(GetProcAddress(module, "CoCreateInstance")));
    }
    ~Ole32()
    {
        if (module)
            FreeLibrary(module);
    }
    bool ready() const { return initialize && uninitialize && createInstance; }
};

}  // namespace

String ToShellPath(const char* path)
{
    String shell(path);
    for (int i = 1; i <= shell.length(); ++i)
        if (*shell.at(i) == '/')
            *shell.at(i) = '\\';
    return shell;
}

void ShellPathList::add(const char* path)
{
    // An empty entry would put two zeros in a row, which the shell reads as the end of the list,
    // hiding the paths after it.
    if (!path || !*path)
        return;
    bytes += ToShellPath(path).c_str();
    bytes.push_back('\0');
    ++paths;
}

const char* ShellPathList::block() const
{
    // The literal holds two zeros, the written one and the implicit one; for a filled list c_str
    // supplies the second zero after the last path's own.
    return paths == 0 ? "\0" : bytes.c_str();
}

int ShellFileOperation(unsigned operation, const ShellPathList& from, const ShellPathList* to, HWND owner,
                       unsigned flags, const char* title)
{
    SHFILEOPSTRUCTA op{};
    op.hwnd = owner;
    op.wFunc = operation;
    op.pFrom = from.block();
    op.pTo = to ? to->block() : nullptr;
    op.fFlags = static_cast<FILEOP_FLAGS>(flags);
    op.lpszProgressTitle = title;
    // A cancelled operation can still return 0, so the abort flag is checked as well.
    return Runner.load()(&op) == 0 && !op.fAnyOperationsAborted ? 1 : 0;
}

ShellOperationRunner SetShellOperationRunner(ShellOperationRunner runner)
{
    // The old runner is answered so that a caller can put it back; null brings back RunShell.
    return Runner.exchange(runner ? runner : &RunShell);
}

String ResolveLink(const char* linkFile)
{
    static const CLSID ShellLinkClass = {0x00021401, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
    String result;
    if (!FileExists(linkFile))
        return result;
    Ole32 ole;
    if (!ole.ready())
        return result;
    HRESULT init = ole.initialize(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkA* link = nullptr;
    if (SUCCEEDED(ole.createInstance(ShellLinkClass, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IShellLinkA),
                                     reinterpret_cast<void**>(&link)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(__uuidof(IPersistFile), reinterpret_cast<void**>(&file)))) {
            wchar_t wide[MAX_PATH];
            if (MultiByteToWideChar(CP_ACP, 0, linkFile, -1, wide, MAX_PATH) > 0 &&
                SUCCEEDED(file->Load(wide, STGM_READ))) {
                char path[MAX_PATH] = "";
                if (SUCCEEDED(link->GetPath(path, MAX_PATH, nullptr, SLGP_UNCPRIORITY)))
                    result.assign(path);
            }
            file->Release();
        }
        link->Release();
    }
    // Only a successful initialisation is balanced. It can fail because the thread already runs
    // COM in another mode, and the link is then still read.
    if (SUCCEEDED(init))
        ole.uninitialize();
    return result;
}
