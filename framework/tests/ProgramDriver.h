#pragma once
// Driving one of our programs from another process, as its user would: started in an installation
// folder, its windows found by title, its end waited for.

#include <windows.h>

#include <string>

// The folder of the running program, with its trailing separator.
inline std::string FolderOfThisProgram()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path);
    const size_t cut = s.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : s.substr(0, cut + 1);
}

// A top-level window's title (GetWindowText answers it from this side without a message).
inline std::string WindowTitle(HWND window)
{
    char title[512] = {};
    GetWindowTextA(window, title, sizeof(title));
    return title;
}

// The first visible top-level window of the thread (of any thread when threadId is 0) that accept(HWND) takes.
template <class Accept>
HWND FindVisibleWindow(DWORD threadId, Accept accept)
{
    struct Search {
        Accept& accept;
        HWND found;
    } search{accept, nullptr};
    WNDENUMPROC look = [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (!IsWindowVisible(window) || !s->accept(window))
            return TRUE;
        s->found = window;
        return FALSE;
    };
    if (threadId)
        EnumThreadWindows(threadId, look, reinterpret_cast<LPARAM>(&search));
    else
        EnumWindows(look, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Such a window of the program's thread, looked for every 50 ms up to the given time; null when the program
// ended first or none came.
template <class Accept>
HWND WaitForVisibleWindow(const PROCESS_INFORMATION& pi, DWORD milliseconds, Accept accept)
{
    for (DWORD waited = 0; waited < milliseconds; waited += 50) {
        if (HWND found = FindVisibleWindow(pi.dwThreadId, accept))
            return found;
        if (WaitForSingleObject(pi.hProcess, 50) == WAIT_OBJECT_0)
            return nullptr;
    }
    return nullptr;
}

// Presses a dialog's button as a click does, from outside: posted, with the button's own notice (the
// dialogs act only on that).
inline void PressButton(HWND dialog, int id)
{
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Starts the program with the folder as its working folder.
inline bool StartProgramIn(const std::string& program, const std::string& folder, PROCESS_INFORMATION& pi)
{
    STARTUPINFOA si{};
    si.cb = sizeof(si);
    std::string commandLine = "\"" + program + "\"";
    return CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                          &si, &pi) != 0;
}

// Waits for the process to end and answers its exit code; -1 when it did not end in time (it is then
// ended, with exit code 99).
inline long WaitForExitCode(HANDLE process, DWORD milliseconds)
{
    if (WaitForSingleObject(process, milliseconds) != WAIT_OBJECT_0) {
        TerminateProcess(process, 99);
        return -1;
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(process, &exitCode);
    return static_cast<long>(exitCode);
}
