#pragma once
// What the menu walk and the caption walk share: a new installation with one user holding every right, a
// named job of two catalogue items with one stored process that nests it, TWMAIN's start-up in this
// process on that job, and the small window helpers both read with.

#include "../MainProgramParts.h"
#include "DriveInstallation.h"

#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "foundation/tests/TestKit.h"
#include "frame/MainFrame.h"
#include "frame/RunApplication.h"
#include "frame/tests/FrameTestKit.h"
#include "framework/MessageBox.h"
#include "framework/tests/ModalScript.h"
#include "framework/tests/ProgramDriver.h"

#include <windows.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>

namespace walk {

inline const char* const UserName = "walker";
inline const char* const UserPassword = "walk";
constexpr int LoginName = 1201, LoginPassword = 1200;

// A menu text as read: the key marks left out.
inline std::string Plain(const char* text)
{
    std::string plain;
    for (const char* c = text; *c; ++c)
        if (*c != '&')
            plain += *c;
    return plain;
}

inline std::string ClassOf(HWND window)
{
    char name[128] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

inline std::string Backslashed(const String& path)
{
    std::string text(path.c_str());
    for (char& c : text)
        if (c == '/')
            c = '\\';
    return text;
}

// Tips and open menus come and go by themselves: they are nothing a command opened.
inline bool Passing(HWND window)
{
    const std::string kind = ClassOf(window);
    return kind == "tooltips_class32" || kind == "#32768" || kind == "#32769";
}

inline std::set<HWND> ThreadWindows()
{
    std::set<HWND> found;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            if (IsWindowVisible(window))
                reinterpret_cast<std::set<HWND>*>(data)->insert(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The thread's messages handled for a while, as its own loop would; a quit is left for that loop.
inline void Pump(DWORD milliseconds)
{
    const DWORD until = GetTickCount() + milliseconds;
    while (GetTickCount() < until) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(int(msg.wParam));
                return;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

// drive_fixture beside this program, in the installation; true when it wrote what was asked.
inline bool RunFixture(const std::string& installation, const std::string& arguments)
{
    const std::string program = FolderOfThisProgram() + "drive_fixture.exe";
    std::string commandLine = "\"" + program + "\" \"" + installation + "\" " + arguments;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return false;
    WaitForSingleObject(pi.hProcess, 120000);
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code == 0;
}

// The installation in the scratch folder ('\' separators): the new installation, the dictionary and the
// zip library, the process "Walk", the job "Walk" of the catalogue's taper and straight, a seam merged in
// from another shop's job and the user, who is the last one to have logged in. Empty when a step failed.
inline std::string MakeWalkInstallation(testkit::ScratchFolder& scratch, bool ownCatalogue = false)
{
    const String folder = scratch.path;
    // A run that was stopped may have left its folder, with its job's lock, under the same name.
    File::removeFolder(folder.c_str(), false);
    CreateDirectoryA(folder.c_str(), nullptr);
    CopyInstallationTree(String(BINARY_DIR "/new-installation"), scratch.withoutSlash());
    for (const char* name : {"diction.ary", "programs/main/bszip.dll"})
        CopyFileA(String(BINARY_DIR "/").plus(name).c_str(), folder.plusString(FileNamePart(name, false)).c_str(), FALSE);
    const std::string installation = Backslashed(scratch.withoutSlash());
    // The copied item folder registrations name the build's catalogue; a walk that makes and saves items in
    // the catalogue's folders has them name the copy, so that what it writes stays in its own installation.
    if (ownCatalogue) {
        const std::string folders = installation + "\\FOLDERS.INI";
        std::string registrations = testkit::ReadBytes(folders.c_str());
        const std::string built = "Z:" BINARY_DIR "/new-installation/";
        for (size_t at; (at = registrations.find(built)) != std::string::npos;)
            registrations.replace(at, built.size(), std::string(scratch.path.c_str()));
        if (registrations.empty() || !testkit::WriteBytes(folders.c_str(), registrations))
            return std::string();
    }
    // The one stored process nests the job and writes its NC; the job is the catalogue's taper and straight.
    DeleteFileA((installation + "\\database\\Process.BRX").c_str());
    const std::string catalogue = installation + "\\catalogue\\ducts\\";
    if (!RunFixture(installation, "process Walk") ||
        !RunFixture(installation, "job Walk \"" + catalogue + "Rectangular taper.ITM\" \"" + catalogue +
                                      "Round straight.ITM\"") ||
        !RunFixture(installation, "merged \"Site B.BXJ\"") || !WriteFirstUser(installation, UserName, UserPassword))
        return std::string();
    WritePrivateProfileStringA("GENERAL", "LAST USER", UserName, (installation + "\\BRX.INI").c_str());
    return installation;
}

// The login answered and the frame shown with its job: answers the frame once it is there, asked on each
// tick; *failed when the program did not get there in time.
class WalkStart {
public:
    std::string loginPicture;   // photographed as answered, when named
    MainFrame* frame(std::string* failed)
    {
        if (GetTickCount() - created > LimitMs) {
            *failed = "the program does not start: " + WindowTitle(FindThreadWindow("#32770"));
            return nullptr;
        }
        if (!loggedIn) {
            HWND login = FindThreadWindow("#32770");
            if (login && GetDlgItem(login, LoginName) && GetDlgItem(login, LoginPassword)) {
                SetDlgItemTextA(login, LoginName, UserName);
                SetDlgItemTextA(login, LoginPassword, UserPassword);
                if (!loginPicture.empty())
                    SaveScreenshot(loginPicture.c_str());
                ClickItem(login, IDOK);
                loggedIn = true;
            }
            return nullptr;
        }
        Application* app = TheApp();
        MainFrame* shown = app ? dynamic_cast<MainFrame*>(app->mainWindow) : nullptr;
        if (!shown || !shown->handle() || !IsWindowVisible(shown->handle()) || !shown->jobIsOpen() ||
            ShownThreadDialog(nullptr))
            return nullptr;
        return shown;
    }

private:
    static constexpr DWORD LimitMs = 120000;
    DWORD created = GetTickCount();
    bool loggedIn = false;
};

// TWMAIN's start-up on the installation's job "Walk", boxes shown as a user sees them, with the closer's
// step asked by a script for as long as the program runs; answers the program's exit code.
inline int RunWalkedProgram(const std::string& installation, const String& folder, std::function<bool()> closerStep,
                            bool* closerTimedOut)
{
    Application* app = FrameTestApplication();
    // Boxes show as they do for a user (a test program's are answered by themselves otherwise).
    SetUnattended(false, nullptr);
    SetWorkingFolder(folder.c_str());
    TheProgramPaths().reset();
    InstallMainProgramParts();
    ModalScript closer;
    closer.then(std::move(closerStep));
    closer.start(60, 540000);
    const std::string job = "\"" + installation + "\\drawings\\Walk.BXJ\"";
    const int exitCode = RunApplication(app, job.c_str(), SW_SHOW);
    closer.stop();
    *closerTimedOut = closer.timedOut();
    return exitCode;
}

} // namespace walk
