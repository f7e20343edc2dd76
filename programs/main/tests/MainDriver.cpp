// Starts TWMAIN.exe (beside this program) in a fresh installation folder, waits for its main window and
// ends it twice: by closing the window (exit code 0) and by a quit message carrying its own exit code,
// which must come back as the process exit code. Answers 0 when every check held.
// With "--registry found" or "--registry none" it starts TWMAIN instead from a folder without BRX.INI,
// where the installation must come from the registry key that the caller wrote: found, the main window
// comes up without the box about the missing dictionary; none (an empty text in the key), the box comes
// first and, once answered, the main window. Either way the program must end with exit code 0.

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

int failures = 0;

void check(bool ok, const char* what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    if (!ok)
        ++failures;
}

std::string folderOfThisProgram()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path);
    size_t cut = s.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : s.substr(0, cut + 1);
}

const char* const MainTitle = "TWMAIN";
const char* const NoDictionaryTitle = "Error Opening Specified Dictionary";

struct Found {
    HWND window = nullptr;
};

BOOL CALLBACK takeVisible(HWND hwnd, LPARAM lParam)
{
    if (IsWindowVisible(hwnd) && !(GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD)) {
        reinterpret_cast<Found*>(lParam)->window = hwnd;
        return FALSE;
    }
    return TRUE;
}

std::string titleOf(HWND window)
{
    char title[128] = {};
    GetWindowTextA(window, title, sizeof(title));
    return title;
}

// The first visible top-level window of the program's thread; null when the program ended or none came.
HWND waitForWindow(DWORD threadId, HANDLE process)
{
    for (int i = 0; i < 600; ++i) {
        Found found;
        EnumThreadWindows(threadId, &takeVisible, reinterpret_cast<LPARAM>(&found));
        if (found.window)
            return found.window;
        if (WaitForSingleObject(process, 50) == WAIT_OBJECT_0)
            return nullptr;
    }
    return nullptr;
}

// Waits for the process to end; its exit code, -1 on a hang (the process is then ended).
long exitCodeOf(HANDLE process)
{
    if (WaitForSingleObject(process, 60000) != WAIT_OBJECT_0) {
        check(false, "TWMAIN.exe ends");
        TerminateProcess(process, 99);
        return -1;
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(process, &exitCode);
    return static_cast<long>(exitCode);
}

// Starts TWMAIN with the folder as its working folder.
bool start(const std::string& program, const std::string& folder, PROCESS_INFORMATION& pi)
{
    STARTUPINFOA si{};
    si.cb = sizeof(si);
    std::string commandLine = "\"" + program + "\"";
    const bool started = CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                        folder.c_str(), &si, &pi) != 0;
    check(started, "TWMAIN.exe starts");
    return started;
}

// One run: start, find the window, end it the given way, answer the exit code (-1 on a hang).
long runOnce(const std::string& program, const std::string& folder, bool byQuitMessage, DWORD quitCode)
{
    PROCESS_INFORMATION pi{};
    if (!start(program, folder, pi))
        return -1;
    HWND window = waitForWindow(pi.dwThreadId, pi.hProcess);
    check(window != nullptr, "the main window is shown");
    if (window) {
        check(titleOf(window) == MainTitle, "the main window carries the program's title");
        check(IsZoomed(window) != 0, "the main window is maximised");
        if (byQuitMessage)
            PostThreadMessageA(pi.dwThreadId, WM_QUIT, quitCode, 0);
        else
            PostMessageA(window, WM_CLOSE, 0, 0);
    }
    long code = exitCodeOf(pi.hProcess);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

// TWMAIN started from a folder without BRX.INI, so that only the registry can name its installation.
int runFromRegistry(const std::string& program, bool expectFound)
{
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    std::string folder = std::string(temp) + "twmain_elsewhere_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);

    PROCESS_INFORMATION pi{};
    if (!start(program, folder, pi))
        return 1;
    HWND window = waitForWindow(pi.dwThreadId, pi.hProcess);
    check(window != nullptr, "TWMAIN.exe shows a window and does not fail at start-up");
    if (window && !expectFound) {
        check(titleOf(window) == NoDictionaryTitle, "without an installation the missing dictionary is told");
        PostMessageA(window, WM_COMMAND, IDOK, 0);
        for (int i = 0; i < 200 && IsWindow(window) && IsWindowVisible(window); ++i)
            Sleep(50);
        window = waitForWindow(pi.dwThreadId, pi.hProcess);
        check(window != nullptr, "the main window follows the answered box");
    }
    if (window) {
        check(titleOf(window) == MainTitle,
              expectFound ? "the installation named by the registry is found: its dictionary opens"
                          : "the main window carries the program's title");
        PostMessageA(window, WM_CLOSE, 0, 0);
    }
    long code = exitCodeOf(pi.hProcess);
    check(code == 0, "TWMAIN ends with exit code 0");
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    RemoveDirectoryA(folder.c_str());
    std::printf("%d failure(s)\n", failures);
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string here = folderOfThisProgram();
    const std::string program = here + "TWMAIN.exe";
    if (argc == 3 && std::string(argv[1]) == "--registry")
        return runFromRegistry(program, std::string(argv[2]) == "found");

    // An installation folder of its own, so that the settings file is found in the working folder.
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    std::string folder = std::string(temp) + "twmain_driver_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string ini = folder + "\\BRX.INI";
    if (FILE* f = std::fopen(ini.c_str(), "w")) {
        std::fputs("[GENERAL]\n", f);
        std::fclose(f);
    }

    // A real installation has its dictionary; without it the start-up stops at the error box, as it should.
    std::string dictionary = folder + "\\diction.ary";
    check(CopyFileA((here + "..\\..\\diction.ary").c_str(), dictionary.c_str(), FALSE) != 0,
          "the built dictionary is copied into the installation folder");

    long closed = runOnce(program, folder, false, 0);
    check(closed == 0, "closing the main window ends the loop with exit code 0");
    long quit = runOnce(program, folder, true, 7);
    check(quit == 7, "the loop's exit code becomes the process exit code");

    DeleteFileA(ini.c_str());
    DeleteFileA(dictionary.c_str());
    RemoveDirectoryA(folder.c_str());
    std::printf("%d failure(s)\n", failures);
    return failures == 0 ? 0 : 1;
}
