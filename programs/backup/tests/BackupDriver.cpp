// Runs BRXBACK.exe (beside this program) in a fixture installation with the command lines a shop uses and
// checks the page the wizard opens on; the mode page is photographed from outside. Run by CTest through
// the test runner, which takes the photographs.

#include "framework/tests/ProgramDriver.h"
#include "framework/tests/Screenshot.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <string>

namespace {

// The page ids the driver recognises a page by: the mode, restore and backup-type pages.
enum : int { DriverModePage = 0, DriverRestorePage = 1, DriverTypePage = 2 };

int PageShown(HWND sheet)
{
    HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    if (!page)
        return -1;
    if (GetDlgItem(page, 530))
        return DriverModePage;
    if (GetDlgItem(page, 523))
        return DriverRestorePage;
    if (GetDlgItem(page, 500))
        return DriverTypePage;
    return -1;
}

bool StartWith(const std::string& arguments, const std::string& folder, PROCESS_INFORMATION& pi)
{
    const std::string program = FolderOfThisProgram() + "BRXBACK.exe";
    STARTUPINFOA si{};
    si.cb = sizeof(si);
    std::string commandLine = "\"" + program + "\" " + arguments;
    return CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                          &si, &pi) != 0;
}

TEST(BrxBackProgram, TheCommandLineChoosesTheFirstPage)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "brxback-driver";
    CreateDirectoryA(folder.c_str(), nullptr);
    HANDLE ini = CreateFileA((folder + "\\brx.ini").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(ini, INVALID_HANDLE_VALUE);
    CloseHandle(ini);

    const struct {
        const char* arguments;
        int page;
        bool backupChosen;
    } cases[] = {
        {"", DriverModePage, true},
        {"-restore -backup", DriverTypePage, false},
        {"-BACKUP", DriverModePage, true},
        {"-restore", DriverRestorePage, false},
    };
    bool photographed = false;
    for (const auto& c : cases) {
        PROCESS_INFORMATION pi{};
        ASSERT_TRUE(StartWith(c.arguments, folder, pi)) << c.arguments;
        HWND sheet = WaitForVisibleWindow(pi, 20000, [](HWND window) { return PageShown(window) >= 0; });
        ASSERT_NE(sheet, nullptr) << c.arguments;
        EXPECT_EQ(PageShown(sheet), c.page) << c.arguments;
        if (c.page == DriverModePage) {
            HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
            EXPECT_EQ(SendDlgItemMessageA(page, 530, BM_GETCHECK, 0, 0) == BST_CHECKED, c.backupChosen) << c.arguments;
            if (!photographed) {
                TakeScreenshot("brxback-mode-page", [](int ms) { Sleep(DWORD(ms)); });
                photographed = true;
            }
        }
        PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        EXPECT_EQ(WaitForExitCode(pi.hProcess, 20000), 0) << c.arguments;
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
}

}  // namespace
