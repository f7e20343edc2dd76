// Starts TWMAIN.exe (beside this program) in a fresh installation folder, the files of a new installation
// copied in, waits for its main window and ends it twice: by closing the window (exit code 0) and by a
// quit message carrying its own exit code, which must come back as the process exit code.
// With "--login" the installation has a users folder with one user: the login dialog must come up over
// the maximised main window, and its Cancel must end the program cleanly (exit code 0, no other box).
// With "--damaged-users" the only user file is cut short: a box names it, no first administrator is asked
// for, and the program ends cleanly; an empty users folder still asks for one.
// With "--registry found" or "--registry none" it starts TWMAIN instead from a folder without BRX.INI,
// where the installation must come from the registry key that the caller wrote: found, the main window
// comes up without the box about the missing dictionary; none (an empty text in the key), the box comes
// first and, once answered (with whatever else an installation without its files tells), the main window.
// Either way the program must end with exit code 0. Answers 0 when every check held.

#include "DriveInstallation.h"

#include "foundation/File.h"
#include "foundation/tests/CopiedInstallation.h"
#include "foundation/tests/TestKit.h"
#include "framework/tests/ProgramDriver.h"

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

const char* const MainTitle = "TWMAIN";
const char* const LoginTitle = "User Login";
const char* const NoDictionaryTitle = "Error Opening Specified Dictionary";
const char* const DialogClass = "#32770";

std::string classOf(HWND window)
{
    char name[64] = {};
    GetClassNameA(window, name, sizeof(name));
    return name;
}

// A top-level window with the title; a null title takes any box (a dialog of the system's class). The main
// window's title names the open job after the program's: "TWMAIN (New1)".
auto titled(const char* title)
{
    return [title](HWND window) {
        if (GetWindowLongA(window, GWL_STYLE) & WS_CHILD)
            return false;
        if (!title)
            return classOf(window) == DialogClass;
        const std::string shown = WindowTitle(window);
        if (shown == title)
            return true;
        return std::string(title) == MainTitle && shown.rfind(std::string(MainTitle) + " (", 0) == 0;
    };
}

HWND findWindow(DWORD threadId, const char* title)
{
    return FindVisibleWindow(threadId, titled(title));
}

// The visible top-level window of the program's thread with that title; null when the program ended or
// none came within 60 seconds (a loaded machine starts Wine slowly). The splash, shown first, is passed over.
HWND waitForWindow(const PROCESS_INFORMATION& pi, const char* title)
{
    return WaitForVisibleWindow(pi, 60000, titled(title));
}

// Waits for the process to end; its exit code, -1 on a hang (the process is then ended).
long exitCodeOf(HANDLE process)
{
    const long code = WaitForExitCode(process, 60000);
    check(code != -1, "TWMAIN.exe ends");
    return code;
}

// Starts TWMAIN with the folder as its working folder.
bool start(const std::string& program, const std::string& folder, PROCESS_INFORMATION& pi)
{
    const bool started = StartProgramIn(program, folder, pi);
    check(started, "TWMAIN.exe starts");
    return started;
}

// Copies a folder's files and subfolders into another (made when missing).
bool copyTree(const std::string& from, const std::string& to)
{
    CreateDirectoryA(to.c_str(), nullptr);
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA((from + "\\*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    do {
        const std::string name = entry.cFileName;
        if (name == "." || name == "..")
            continue;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            ok = copyTree(from + "\\" + name, to + "\\" + name) && ok;
        else
            ok = CopyFileA((from + "\\" + name).c_str(), (to + "\\" + name).c_str(), FALSE) && ok;
    } while (FindNextFileA(find, &entry));
    FindClose(find);
    return ok;
}

// An installation folder as a new shop has it: the settings file, the dictionary and the files of a new
// installation (default tables, CAD settings, splash picture).
std::string makeInstallation(const std::string& here, const char* name)
{
    std::string folder = testkit::NewTempFolder(name);
    folder.pop_back();
    if (FILE* f = std::fopen((folder + "\\BRX.INI").c_str(), "w")) {
        std::fputs("[GENERAL]\n", f);
        std::fclose(f);
    }
    // A real installation has its dictionary; without it the start-up stops at the error box, as it should.
    check(CopyFileA((here + "..\\..\\diction.ary").c_str(), (folder + "\\diction.ary").c_str(), FALSE) != 0,
          "the built dictionary is copied into the installation folder");
    check(copyTree(here + "..\\..\\new-installation", folder), "the files of a new installation are copied in");
    testkit::NameCopiedFolders(here + "..\\..\\new-installation", folder);
    return folder;
}

// Such an installation with a users folder holding one user, id 0 with every right.
std::string makeInstallationWithUser(const std::string& here, const char* name)
{
    const std::string folder = makeInstallation(here, name);
    check(WriteFirstUser(folder, "Ann", "shop floor"), "a user file is written");
    return folder;
}

// How a run ends: the window is closed, the thread is sent a quit message, or the menu's Exit command (838).
enum class RunEnd { CloseWindow, QuitMessage, ExitCommand };

// One run: start, find the window, end it the given way, answer the exit code (-1 on a hang).
long runOnce(const std::string& program, const std::string& folder, RunEnd end, DWORD quitCode)
{
    PROCESS_INFORMATION pi{};
    if (!start(program, folder, pi))
        return -1;
    HWND window = waitForWindow(pi, MainTitle);
    check(window != nullptr, "the main window is shown");
    if (window) {
        check(findWindow(pi.dwThreadId, nullptr) == nullptr, "no box comes with a new installation's start");
        check(IsZoomed(window) != 0, "the main window is maximised");
        check(WindowTitle(window).rfind(std::string(MainTitle) + " (", 0) == 0, "a new job is open in it");
        if (end == RunEnd::QuitMessage)
            PostThreadMessageA(pi.dwThreadId, WM_QUIT, quitCode, 0);
        else if (end == RunEnd::ExitCommand)
            PostMessageA(window, WM_COMMAND, 838, 0);
        else
            PostMessageA(window, WM_CLOSE, 0, 0);
    }
    long code = exitCodeOf(pi.hProcess);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

// An installation with a users folder: the login dialog comes over the maximised main window, and Cancel
// ends the run without any further box.
int runLogin(const std::string& here, const std::string& program)
{
    const std::string folder = makeInstallationWithUser(here, "twmain_login_");

    PROCESS_INFORMATION pi{};
    if (!start(program, folder, pi))
        return 1;
    HWND login = waitForWindow(pi, LoginTitle);
    check(login != nullptr, "the login dialog is shown");
    if (login) {
        HWND main = findWindow(pi.dwThreadId, MainTitle);
        check(main && IsZoomed(main), "the maximised main window is behind it");
        // As a click on Cancel gives it.
        PostMessageA(GetDlgItem(login, IDCANCEL), BM_CLICK, 0, 0);
        for (int i = 0; i < 100 && WaitForSingleObject(pi.hProcess, 50) != WAIT_OBJECT_0; ++i) {
            if (HWND box = findWindow(pi.dwThreadId, nullptr); box && box != login) {
                check(false, ("no box after Cancel, but \"" + WindowTitle(box) + "\"").c_str());
                PostMessageA(box, WM_COMMAND, IDOK, 0);
            }
        }
    }
    long code = exitCodeOf(pi.hProcess);
    check(code == 0, "Cancel in the login dialog ends TWMAIN with exit code 0");
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    testkit::RemoveTree(folder);
    std::printf("%d failure(s)\n", failures);
    return failures == 0 ? 0 : 1;
}

// The texts of a box's static items, one a line (the message of a message box among them).
std::string boxText(HWND box)
{
    std::string text;
    for (HWND item = GetWindow(box, GW_CHILD); item; item = GetWindow(item, GW_HWNDNEXT))
        if (classOf(item) == "Static")
            text += WindowTitle(item) + "\n";
    return text;
}

// What the program shows instead of the awaited window, for the log of a failed run.
void tellVisibleWindows(DWORD threadId)
{
    FindVisibleWindow(threadId, [](HWND window) {
        std::printf("-- shown: \"%s\" (%s)\n%s", WindowTitle(window).c_str(), classOf(window).c_str(),
                    boxText(window).c_str());
        return false;
    });
}

// Answers every box of the program with OK until it ends, passing over one already answered; the titles
// seen, one a line.
std::string answerBoxesUntilEnd(const PROCESS_INFORMATION& pi, HWND answered = nullptr)
{
    std::string titles;
    HWND last = answered;
    for (int i = 0; i < 600 && WaitForSingleObject(pi.hProcess, 50) != WAIT_OBJECT_0; ++i) {
        HWND box = findWindow(pi.dwThreadId, nullptr);
        if (!box || box == last)
            continue;
        last = box;
        titles += WindowTitle(box) + "\n";
        PressButton(box, IDOK);
    }
    return titles;
}

// The users folder decides whether a first administrator is asked for: a folder whose only user file is
// damaged names that file and logs nobody in, never offering the prompt; an empty folder still asks.
int runDamagedUsers(const std::string& here, const std::string& program)
{
    {
        const std::string folder = makeInstallationWithUser(here, "twmain_damaged_");
        // Cut by two bytes, as a full disk or a broken copy leaves it.
        const std::string file = folder + "\\database\\users\\0.idu";
        HANDLE h = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        SetFilePointer(h, -2, nullptr, FILE_END);
        check(h != INVALID_HANDLE_VALUE && SetEndOfFile(h), "the file is cut by two bytes");
        CloseHandle(h);

        PROCESS_INFORMATION pi{};
        if (!start(program, folder, pi))
            return 1;
        HWND box = waitForWindow(pi, "Login Problem");
        check(box != nullptr, "a box tells of the damaged user file");
        if (box) {
            const std::string text = boxText(box);
            std::printf("  box: %s", text.c_str());
            check(text.find("0.idu") != std::string::npos, "the box names the damaged file");
            check(findWindow(pi.dwThreadId, "First Administrator") == nullptr, "no first administrator is asked for");
            PressButton(box, IDOK);
        }
        const std::string later = answerBoxesUntilEnd(pi, box);
        check(later.empty(), ("no box after the one that names the file, but: " + later).c_str());
        long code = exitCodeOf(pi.hProcess);
        check(code == 0, "TWMAIN ends with exit code 0, nobody logged in");
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        testkit::RemoveTree(folder);
    }
    {
        const std::string folder = makeInstallation(here, "twmain_nousers_");
        CreateDirectoryA((folder + "\\database\\users").c_str(), nullptr);
        PROCESS_INFORMATION pi{};
        if (!start(program, folder, pi))
            return 1;
        HWND prompt = waitForWindow(pi, "First Administrator");
        check(prompt != nullptr, "an empty users folder asks for the first administrator");
        if (prompt)
            PressButton(prompt, IDCANCEL);
        answerBoxesUntilEnd(pi, prompt);
        long code = exitCodeOf(pi.hProcess);
        check(code == 0, "Cancel on the prompt ends TWMAIN with exit code 0");
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        testkit::RemoveTree(folder);
    }
    std::printf("%d failure(s)\n", failures);
    return failures == 0 ? 0 : 1;
}

// TWMAIN started from a folder without BRX.INI, so that only the registry can name its installation.
int runFromRegistry(const std::string& program, bool expectFound)
{
    std::string folder = testkit::NewTempFolder("twmain_elsewhere");
    folder.pop_back();

    PROCESS_INFORMATION pi{};
    if (!start(program, folder, pi))
        return 1;
    HWND window = nullptr;
    if (expectFound) {
        window = waitForWindow(pi, MainTitle);
        if (!window)
            tellVisibleWindows(pi.dwThreadId);
        check(window != nullptr, "the installation named by the registry is found: the main window comes up");
        check(window && findWindow(pi.dwThreadId, nullptr) == nullptr, "no box tells of missing files");
    } else {
        HWND box = waitForWindow(pi, NoDictionaryTitle);
        check(box != nullptr, "without an installation the missing dictionary is told");
        // Then whatever else a folder without the installation's files tells, each answered, until the
        // main window comes.
        for (int i = 0; i < 50 && box; ++i) {
            PostMessageA(box, WM_COMMAND, IDOK, 0);
            for (int k = 0; k < 100 && IsWindow(box) && IsWindowVisible(box); ++k)
                Sleep(50);
            box = nullptr;
            for (int k = 0; k < 1200 && !window && !box; ++k) {
                window = findWindow(pi.dwThreadId, MainTitle);
                box = window ? nullptr : findWindow(pi.dwThreadId, nullptr);
                if (!window && !box && WaitForSingleObject(pi.hProcess, 50) == WAIT_OBJECT_0)
                    break;
            }
        }
        if (!window)
            tellVisibleWindows(pi.dwThreadId);
        check(window != nullptr, "the main window follows the answered boxes");
    }
    if (window)
        PostMessageA(window, WM_CLOSE, 0, 0);
    long code = exitCodeOf(pi.hProcess);
    check(code == 0, "TWMAIN ends with exit code 0");
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    // With whatever the program wrote there.
    testkit::RemoveTree(folder);
    std::printf("%d failure(s)\n", failures);
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string here = FolderOfThisProgram();
    const std::string program = here + "TWMAIN.exe";
    if (argc == 3 && std::string(argv[1]) == "--registry")
        return runFromRegistry(program, std::string(argv[2]) == "found");
    if (argc == 2 && std::string(argv[1]) == "--login")
        return runLogin(here, program);
    if (argc == 2 && std::string(argv[1]) == "--damaged-users")
        return runDamagedUsers(here, program);

    const std::string folder = makeInstallation(here, "twmain_driver_");
    long closed = runOnce(program, folder, RunEnd::CloseWindow, 0);
    check(closed == 0, "closing the main window ends the loop with exit code 0");
    long exited = runOnce(program, folder, RunEnd::ExitCommand, 0);
    check(exited == 0, "the Exit command ends the program with exit code 0 and no question on an empty job");
    long quit = runOnce(program, folder, RunEnd::QuitMessage, 7);
    check(quit == 7, "the loop's exit code becomes the process exit code");
    testkit::RemoveTree(folder);
    std::printf("%d failure(s)\n", failures);
    return failures == 0 ? 0 : 1;
}
