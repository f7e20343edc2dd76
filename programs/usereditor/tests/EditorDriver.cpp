// Runs BRXUSER.exe (beside this program) in fixture installations as a new user would: a shared one whose
// users folder holds an administrator and two users (written through the user list), and one without a
// users folder. It logs in through the login dialog's controls and checks the refusals, the maximised
// window, LAST USER, and the details dialog of a new user: empty password edits, Cancel leaving nothing.
// Run by CTest through the test runner, which also takes the photographs the checks ask for.

#include "controls/UserDialogs.h"
#include "controls/UserList.h"
#include "foundation/File.h"
#include "foundation/TypeRegistry.h"
#include "foundation/tests/TestKit.h"
#include "framework/PasswordHash.h"
#include "framework/tests/ProgramDriver.h"
#include "framework/tests/Screenshot.h"
#include "programs/usereditor/UserEditor.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

void check(bool ok, const std::string& what)
{
    EXPECT_TRUE(ok) << what;
}

// The windows belong to BRXUSER, which paints them itself: this side only waits.
void photograph(const char* name)
{
    TakeScreenshot(name, [](int ms) { Sleep(DWORD(ms)); });
}

// A control's text in the other process: GetWindowText answers only the caption it was created with.
std::string controlText(HWND control)
{
    char text[512] = {};
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(control, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                        &copied);
    return text;
}

// The visible top-level window of the thread whose title starts with the text; null when the program
// ended or none came within ten seconds.
HWND waitFor(const PROCESS_INFORMATION& pi, const char* title)
{
    return WaitForVisibleWindow(pi, 10000, [title](HWND window) { return WindowTitle(window).rfind(title, 0) == 0; });
}

// A message box's text (the static item 0xFFFF of the system's box).
std::string boxText(HWND box)
{
    return controlText(GetDlgItem(box, 0xFFFF));
}

void waitGone(HWND window)
{
    for (int i = 0; i < 100 && IsWindow(window) && IsWindowVisible(window); ++i)
        Sleep(50);
}

void answerBox(HWND box)
{
    PressButton(box, IDOK);
    waitGone(box);
}

long exitCodeOf(PROCESS_INFORMATION& pi)
{
    const long code = WaitForExitCode(pi.hProcess, 30000);
    check(code != -1, "BRXUSER.exe ends");
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

bool start(const std::string& program, const std::string& folder, PROCESS_INFORMATION& pi)
{
    const bool started = StartProgramIn(program, folder, pi);
    const DWORD error = started ? 0 : GetLastError();
    check(started, "BRXUSER.exe starts in " + folder + " (error " + std::to_string(error) + ")");
    return started;
}

std::string makeInstallation(const std::string& here, const char* name, bool withUsers)
{
    std::string folder = testkit::NewTempFolder(name);
    folder.pop_back();
    CreateDirectoryA((folder + "\\database").c_str(), nullptr);
    std::ofstream(folder + "\\BRX.INI") << "[GENERAL]\n";
    CopyFileA((here + "..\\..\\diction.ary").c_str(), (folder + "\\diction.ary").c_str(), FALSE);
    if (withUsers) {
        const std::string users = folder + "\\database\\users\\";
        CreateDirectoryA(users.c_str(), nullptr);
        TheUserList().setFolder(users.c_str());
        const struct {
            const char* name;
            const char* password;
            unsigned rights;
        } fixture[] = {{"Ann", "ann pass", RightAdministrator}, {"Bob", "bob pass", RightChangeShared}, {"Cleo", "cleo pass", 0}};
        int id = 0;
        for (const auto& f : fixture) {
            User user(id++);
            user.name = f.name;
            user.rights = f.rights;
            String typed(f.password);
            check(user.setPassword(typed) && TheUserList().save(user), std::string("the user file of ") + f.name);
        }
    }
    return folder;
}

// Types a name and password into the login dialog through its controls and presses OK.
void logIn(HWND login, const char* name, const char* password)
{
    SetDlgItemTextA(login, ItemUserName, name);
    SetDlgItemTextA(login, ItemUserPassword, password);
    PressButton(login, IDOK);
    waitGone(login);
}

std::string contentsOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The files under the folder whose bytes hold the text, as a list for the message.
std::string filesHolding(const std::string& folder, const std::string& text)
{
    std::string found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && contentsOf(entry.path().string()).find(text) != std::string::npos)
            found += entry.path().string() + " ";
    return found;
}

std::string lastUser(const std::string& folder)
{
    char value[128] = {};
    GetPrivateProfileStringA("GENERAL", "LAST USER", "", value, sizeof(value), (folder + "\\BRX.INI").c_str());
    return value;
}

void singleUser(const std::string& here, const std::string& program)
{
    const std::string folder = makeInstallation(here, "brxuser_single_", false);
    PROCESS_INFORMATION pi{};
    if (!start(program, folder, pi))
        return;
    HWND box = waitFor(pi, "Cannot run User Manager");
    check(box && boxText(box) == "This program is not for single-user installations",
          "a single-user installation is refused: \"" + (box ? boxText(box) : std::string()) + "\"");
    if (box)
        answerBox(box);
    check(exitCodeOf(pi) == 0, "the program then ends");
    testkit::RemoveTree(folder);
}

void refusals(const std::string& folder, const std::string& program)
{
    // A user who is no administrator.
    PROCESS_INFORMATION pi{};
    if (start(program, folder, pi)) {
        if (HWND login = waitFor(pi, "Login")) {
            logIn(login, "Bob", "bob pass");
            HWND box = waitFor(pi, "Unable to login");
            check(box && boxText(box) == "You must be an administrator to use this program",
                  "a user without the administrator bit is refused: \"" + (box ? boxText(box) : std::string()) + "\"");
            if (box)
                answerBox(box);
        } else {
            check(false, "the login dialog comes");
        }
        check(exitCodeOf(pi) == 0, "after the refusal the program ends");
        check(lastUser(folder) == "Bob", "LAST USER holds the typed name after a refusal");
    }
    // Three wrong passwords.
    if (start(program, folder, pi)) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            HWND login = waitFor(pi, "Login");
            check(login != nullptr, "login attempt " + std::to_string(attempt + 1));
            if (!login)
                break;
            if (attempt == 0)
                check(controlText(GetDlgItem(login, ItemUserName)) == "Bob", "the login starts with the last user");
            logIn(login, "Ann", "wrong");
            if (HWND box = waitFor(pi, "Unable to login"))
                answerBox(box);
        }
        check(exitCodeOf(pi) == 0, "three wrong passwords end the program");
    }
}

void administrator(const std::string& folder, const std::string& program)
{
    PROCESS_INFORMATION pi{};
    if (!start(program, folder, pi))
        return;
    HWND login = waitFor(pi, "Login");
    check(login != nullptr, "the login dialog comes");
    if (!login) {
        exitCodeOf(pi);
        return;
    }
    logIn(login, "Ann", "ann pass");
    HWND main = waitFor(pi, "TW4100 User Manager [Ann]");
    check(main != nullptr, "the administrator's window is titled with the name");
    if (main) {
        check(IsZoomed(main) != 0, "the window is maximised");
        HWND list = GetDlgItem(main, UserListId);
        check(list && SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) == 3, "the list shows the three users");
        check(lastUser(folder) == "Ann", "LAST USER holds the administrator's name");
        photograph("brxuser-list");

        // The selected user's details (the first row): a password typed in both edits replaces the stored
        // one and is written nowhere in the installation, the debug log included.
        const std::string annFile = folder + "\\database\\users\\0.idu";
        const std::string before = contentsOf(annFile);
        PostMessageA(main, WM_COMMAND, CmdEditUser, 0);
        if (HWND shown = waitFor(pi, "User Details - \"")) {
            photograph("brxuser-details");
            const char* typed = "Ann's new secret";
            SetDlgItemTextA(shown, 202, typed);
            SetDlgItemTextA(shown, 201, typed);
            PressButton(shown, IDOK);
            waitGone(shown);
            for (int waited = 0; waited < 5000 && contentsOf(annFile) == before; waited += 20)
                Sleep(20);
            check(!before.empty() && contentsOf(annFile) != before, "a typed password changes the user file");
            check(filesHolding(folder, typed).empty(), "the typed password is in no file: " + filesHolding(folder, typed));
            check(contentsOf("C:\\DEBUG.LOG").find(typed) == std::string::npos, "nor in the debug log");
        } else {
            check(false, "Edit opens the selected user's details");
        }
        PostMessageA(main, WM_COMMAND, CmdAccessKey, 0);
        if (HWND legend = waitFor(pi, "Access Key")) {
            check(boxText(legend).find("A = ") != std::string::npos, "the access-key legend names the rights");
            photograph("brxuser-access-key");
            answerBox(legend);
        } else {
            check(false, "the access-key legend comes");
        }

        // A new user: both password edits read empty, and Cancel leaves neither row nor file.
        PostMessageA(main, WM_COMMAND, CmdNewUser, 0);
        HWND details = waitFor(pi, "User Details - \"New User\"");
        check(details != nullptr, "New opens the details dialog");
        if (details) {
            for (int item : {202, 201}) {
                char text[64] = "not read";
                SendMessageA(GetDlgItem(details, item), WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text));
                check(text[0] == 0, "password edit " + std::to_string(item) + " reads empty");
                check((GetWindowLongA(GetDlgItem(details, item), GWL_STYLE) & ES_PASSWORD) != 0,
                      "password edit " + std::to_string(item) + " hides what is typed");
            }
            PressButton(details, IDCANCEL);
            waitGone(details);
            Sleep(200);
            check(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) == 3, "Cancel on a new user adds no row");
            check(!FileExists((folder + "\\database\\users\\3.idu").c_str()), "Cancel on a new user leaves no file");
        }
        PostMessageA(main, WM_CLOSE, 0, 0);
    }
    check(exitCodeOf(pi) == 0, "closing the window ends the program");
}

} // namespace

TEST(EditorProgram, RunsInFixtureInstallationsAsAUserWould)
{
    const std::string here = FolderOfThisProgram();
    const std::string program = here + "BRXUSER.exe";
    RegisterType<User>(User::TypeId);
    SetPasswordIterationsForTests(1000);

    singleUser(here, program);
    const std::string folder = makeInstallation(here, "brxuser_shared_", true);
    refusals(folder, program);
    administrator(folder, program);
    testkit::RemoveTree(folder);
}
