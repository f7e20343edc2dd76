// Starts TWMAIN.exe (beside this program) in a fresh installation folder, waits for its main window and
// ends it twice: by closing the window (exit code 0) and by a quit message carrying its own exit code,
// which must come back as the process exit code. Answers 0 when every check held.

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

HWND waitForMainWindow(DWORD threadId, HANDLE process)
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

// One run: start, find the window, end it the given way, answer the exit code (-1 on a hang).
long runOnce(const std::string& program, const std::string& folder, bool byQuitMessage, DWORD quitCode)
{
    STARTUPINFOA si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    std::string commandLine = "\"" + program + "\"";
    if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi)) {
        check(false, "TWMAIN.exe starts");
        return -1;
    }
    HWND window = waitForMainWindow(pi.dwThreadId, pi.hProcess);
    check(window != nullptr, "the main window is shown");
    if (window) {
        char title[64] = {};
        GetWindowTextA(window, title, sizeof(title));
        check(std::string(title) == "TWMAIN", "the main window carries the program's title");
        check(IsZoomed(window) != 0, "the main window is maximised");
        if (byQuitMessage)
            PostThreadMessageA(pi.dwThreadId, WM_QUIT, quitCode, 0);
        else
            PostMessageA(window, WM_CLOSE, 0, 0);
    }
    long code = -1;
    if (WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0) {
        DWORD exitCode = 0;
        GetExitCodeProcess(pi.hProcess, &exitCode);
        code = static_cast<long>(exitCode);
    } else {
        check(false, "TWMAIN.exe ends");
        TerminateProcess(pi.hProcess, 99);
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

} // namespace

int main()
{
    const std::string here = folderOfThisProgram();
    const std::string program = here + "TWMAIN.exe";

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
