// The console: its history, the words "shell" and "exit", the owner's commands, cd and the folders it
// leads to, a command run through Wine's own interpreter by the batch file, message boxes printed into
// the pane in Shell Mode, and the keys of the input line.

#include "ControlHost.h"

#include "controls/EditBox.h"
#include "controls/ScrollBar.h"
#include "controls/ShellModeWindow.h"
#include "controls/TextOutputWindow.h"
#include "framework/MessageBox.h"
#include "framework/tests/ModalScript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// An owner that knows one command.
class ConsoleOwner : public ControlHost {
public:
    // The return value tells the console whether the line was understood: 1 for "units" in any
    // letter case, 0 for the rest, which the pane then reports as an unknown command. The line is
    // recorded before it is judged, so refused lines are listed too.
    int onConsoleCommand(ConsoleLine* line) override
    {
        received.push_back(line->text.c_str());
        return line->text.equalsNoCase("units") ? 1 : 0;
    }
    // Lines in the order they arrived. A line the console handles itself, such as "exit", must not
    // turn up here.
    std::vector<std::string> received;
};

// Opens the console through the application for each test and closes it again. Tests feed it with
// enter() and judge it by pane(), by the owner's list and by the current folder.
struct Console : ::testing::Test {
    void SetUp() override
    {
        app = ControlHostApp();
        InstallScrollBarHooks();
        InstallConsoleHooks();
        owner = std::make_unique<ConsoleOwner>();
        // Ctrl+Shift+C becomes the key that shows and hides the console, which the toggle test
        // relies on. The owner is passed as a bare pointer, so the fixture has to keep it alive.
        console = static_cast<ShellModeWindow*>(app->openConsole(owner.get(), 'C', KeyCtrl | KeyShift, true));
        ASSERT_NE(console, nullptr);
        PumpMessages();
        // The current folder belongs to the whole process, and cd in Shell Mode really changes it,
        // so it is noted here and put back in TearDown.
        GetCurrentDirectoryA(sizeof savedFolder, savedFolder);
    }
    void TearDown() override
    {
        SetCurrentDirectoryA(savedFolder);
        // The console goes before its owner is destroyed, because it was opened with a pointer to
        // that owner.
        app->closeConsole();
        EXPECT_FALSE(app->inShellMode()) << "the console takes its Shell Mode with it";
        owner.reset();
        PumpMessages();
    }
    // Calls onEnter directly, so no focus or key message is involved. The Return key itself is
    // tried in the Up, Down and Escape test.
    void enter(const char* line)
    {
        console->inputLine()->setText(line);
        console->onEnter();
    }
    // Everything the pane holds, lines joined by '\n'.
    std::string pane() const
    {
        std::string all;
        TextOutputWindow* output = console->outputPane();
        // The separator stands before every line but the first. A search for "\nabc" therefore
        // proves that a line starts with abc, but it cannot match the very first line.
        for (int i = 0; i < output->lineCount(); ++i)
            all += std::string(i ? "\n" : "") + output->line(i).c_str();
        return all;
    }
    // Searches everything the pane still holds, not just the latest output, so a check proves
    // something only if its text could not have been printed earlier in the same test.
    bool paneHas(const std::string& text) const { return pane().find(text) != std::string::npos; }

    Application* app = nullptr;
    std::unique_ptr<ConsoleOwner> owner;
    ShellModeWindow* console = nullptr;
    char savedFolder[MAX_PATH] = {};
};

TEST_F(Console, TheHistoryKeepsARepeatedLineOnceAndTheLast32)
{
    enter("units");
    enter("units");
    EXPECT_EQ(console->historyCount(), 1);
    // Adds 32 different lines to the "units" already there. That makes 33, one more than the
    // history holds, so the oldest is dropped and "units 2" moves to entry 0.
    for (int i = 2; i <= 33; ++i)
        enter(("units " + std::to_string(i)).c_str());
    EXPECT_EQ(console->historyCount(), 32);
    EXPECT_STREQ(console->historyEntry(0).c_str(), "units 2") << "the 33rd line dropped the first";
    EXPECT_STREQ(console->historyEntry(31).c_str(), "units 33");
    // An index equal to the count, one past the last entry, means that no entry is being shown.
    EXPECT_EQ(console->shownHistoryIndex(), 32);
    EXPECT_EQ(WindowText(console->inputLine()->handle()), "") << "entering empties the line";
}

TEST_F(Console, UpDownAndEscapeWalkTheHistoryInTheInputLine)
{
    for (const char* line : {"one", "two", "three"})
        enter(line);
    HWND input = console->inputLine()->handle();
    // Each step gives a key, the text it should leave in the line and the history index. With
    // three entries the index runs from 0 to 3, where 3 is the empty line. Up at 0 and Down at 3
    // are repeated to show that the walk stops at both ends and does not wrap.
    struct Step {
        int key;
        const char* shows;
        int index;
    } steps[] = {
        {VK_UP, "three", 2}, {VK_UP, "two", 1}, {VK_UP, "one", 0}, {VK_UP, "one", 0},
        {VK_DOWN, "two", 1}, {VK_DOWN, "three", 2}, {VK_DOWN, "", 3}, {VK_DOWN, "", 3},
        {VK_UP, "three", 2}, {VK_ESCAPE, "", 3},
    };
    for (const Step& step : steps) {
        SendMessageA(input, WM_KEYDOWN, WPARAM(step.key), 1);
        EXPECT_EQ(WindowText(input), step.shows) << step.key;
        EXPECT_EQ(console->shownHistoryIndex(), step.index) << step.key;
    }
    SetWindowTextA(input, "units");
    // "units" differs from the line before it, so the three entries become four.
    SendMessageA(input, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(console->historyCount(), 4) << "Return enters the line";
}

TEST_F(Console, ShellAndExitSwitchShellModeAndOtherLinesGoToTheOwner)
{
    enter("exit");
    EXPECT_TRUE(paneHas("Not in Shell Mode!"));
    enter("units");
    enter("frobnicate now");
    // The earlier "exit" is missing from the list: the console answers that word itself even
    // outside Shell Mode.
    EXPECT_EQ(owner->received, (std::vector<std::string>{"units", "frobnicate now"}));
    EXPECT_FALSE(paneHas("Unknown Command \"units\""));
    EXPECT_TRUE(paneHas("Unknown Command \"frobnicate now\""));

    // The spaces and mixed case show that the word is trimmed and compared without regard to case.
    enter("  SheLL  ");
    EXPECT_TRUE(console->inShellMode());
    EXPECT_TRUE(app->inShellMode());
    EXPECT_TRUE(paneHas("Entering Shell Mode (Use Ctrl+C to interrupt commands)"));
    // Inside, "shell" is a command of the interpreter, and no line reaches the owner.
    enter("shell");
    EXPECT_TRUE(console->inShellMode());
    EXPECT_EQ(owner->received.size(), 2u);

    enter("Exit");
    EXPECT_FALSE(console->inShellMode());
    EXPECT_FALSE(app->inShellMode());
    EXPECT_TRUE(paneHas("Exiting Shell Mode..."));
}

TEST_F(Console, CdGoesUpByItsDotsAndDownByItsNames)
{
    // These cases only compute text, so the folders need not exist. One dot stays, and each
    // further dot climbs one level: "..." from C:\a\b climbs two, to C:\, and "...." stops at the
    // root. Relative results end in a backslash, while a path with a drive or a leading slash
    // replaces the folder and gets none added.
    struct Case {
        const char* folder;
        const char* argument;
        const char* result;
    } cases[] = {
        {"C:\\a\\b", "..", "C:\\a\\"},
        {"C:\\a\\b", "...", "C:\\"},
        {"C:\\a\\b\\", "....", "C:\\"},
        {"C:\\a", ".", "C:\\a\\"},
        {"C:\\a", "x\\y", "C:\\a\\x\\y\\"},
        {"C:\\a\\b", "..\\c", "C:\\a\\c\\"},
        {"C:\\a", "D:\\jobs", "D:\\jobs"},
        {"C:\\a", "/jobs", "\\jobs"},
        {"C:\\a", "", "C:\\a\\"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(ShellModeWindow::changedFolder(c.folder, c.argument).c_str(), c.result)
            << c.folder << " cd " << c.argument;

    CreateDirectoryA("C:\\a", nullptr);
    CreateDirectoryA("C:\\a\\b", nullptr);
    // From here on the folders must exist, since cd now changes the real current folder.
    ASSERT_TRUE(SetCurrentDirectoryA("C:\\a\\b"));
    enter("shell");
    enter("cd ..");
    char now[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof now, now);
    // Windows reports the current folder without a closing backslash except at a root, hence
    // "C:\a" here and "C:\" further down.
    EXPECT_STREQ(now, "C:\\a");
    EXPECT_TRUE(paneHas("C:\\a>"));
    // Goes back down two levels, so that "..." has two to climb.
    ASSERT_TRUE(SetCurrentDirectoryA("C:\\a\\b"));
    enter("cd ...");
    GetCurrentDirectoryA(sizeof now, now);
    EXPECT_STREQ(now, "C:\\");
    enter("cd Q:\\nowhere\\at all");
    EXPECT_TRUE(paneHas("Bad path [Q:\\nowhere\\at all]"));
    // A folder can't be removed while it is a process's current folder, and RemoveDirectory takes
    // only empty ones, so the inner folder goes first.
    SetCurrentDirectoryA(savedFolder);
    RemoveDirectoryA("C:\\a\\b");
    RemoveDirectoryA("C:\\a");
}

TEST_F(Console, ALineRunsThroughTheBatchFileAndPrintsItsOutputAsText)
{
    // In a batch file a single percent sign starts a variable or an argument, so a lone one is
    // doubled to survive. A closed pair such as %PATH% stays and is expanded, while %1 is doubled
    // so that it prints as typed.
    EXPECT_STREQ(ShellModeWindow::batchLine("echo 100% done").c_str(), "echo 100%% done");
    EXPECT_STREQ(ShellModeWindow::batchLine("echo %PATH% and %1 or 5%").c_str(), "echo %PATH% and %%1 or 5%%");

    enter("shell");
    enter("echo 100% done %d %s");
    // The leading newline tells the output from the typed command, where "echo " stands before the
    // same words. The %d and %s must come through as plain text.
    EXPECT_TRUE(paneHas("\n100% done %d %s")) << pane();
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    const std::string listing = std::string(temp) + "console listing.txt";
    if (FILE* f = std::fopen(listing.c_str(), "wb")) {
        // Covers a tab, which the pane shows as spaces, a percent sequence, and a last line with
        // no line end, which must still be printed.
        std::fputs("first line\r\n\tsecond %s line\r\nlast line without its end", f);
        std::fclose(f);
    }
    // The file name contains a space, so the command needs the quotes.
    enter(("type \"" + listing + "\"").c_str());
    EXPECT_TRUE(paneHas("\nfirst line\n                second %s line\nlast line without its end")) << pane();
    SaveScreenshot("console");
    DeleteFileA(listing.c_str());
    for (const char* left : {"doscom.bat", "dosflag.log", "doslog.log"})
        EXPECT_EQ(GetFileAttributesA((std::string(temp) + left).c_str()), INVALID_FILE_ATTRIBUTES) << left;
}

TEST_F(Console, AMessageBoxInShellModePrintsIntoThePaneAndAnswersItself)
{
    String unattended;
    // Unattended mode is turned off so that the answers below come from Shell Mode. The previous
    // setting is put back at the end.
    const bool was = SetUnattended(false, nullptr);
    enter("shell");
    MessageAnswer answer;
    ShowMessageBox(answer, owner.get(), "Overwrite the job file?", "Save Job", MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(answer.answer, IDYES);
    EXPECT_TRUE(paneHas("Save Job: Overwrite the job file? (Yes)")) << pane();
    // The percent signs check that a message is printed as it stands and not used as a format.
    ShowMessageBox(answer, owner.get(), "100% of %s done", "Progress", MB_OK);
    EXPECT_EQ(answer.answer, IDOK);
    EXPECT_TRUE(paneHas("Progress: 100% of %s done (OK)")) << pane();
    // "#32770" is the class Windows gives its dialog boxes, message boxes included.
    EXPECT_EQ(FindThreadWindow("#32770", console->handle()), nullptr) << "no box was shown";
    SetUnattended(was, nullptr);
}

TEST_F(Console, TheToggleKeyShowsAndHidesAndClosingOnlyHides)
{
    EXPECT_TRUE(console->isVisible());
    // Replaces the reading of the real keyboard, so Ctrl and Shift count as held without being
    // pressed.
    app->setModifierReader([](LPARAM) { return int(KeyCtrl | KeyShift); });
    WindowMessage key(owner->handle(), 1, 'C', WM_KEYDOWN);
    EXPECT_EQ(app->handleKeyDown(key), 1);
    EXPECT_FALSE(console->isVisible());
    EXPECT_EQ(app->handleKeyDown(key), 1);
    EXPECT_TRUE(console->isVisible());
    // Focus can be checked only while this program is the active one.
    if (HoldsActivation()) {
        EXPECT_EQ(GetFocus(), console->inputLine()->handle()) << "shown with the focus in the input line";
    }
    app->setModifierReader(nullptr);
    SendMessageA(console->handle(), WM_CLOSE, 0, 0);
    PumpMessages();
    EXPECT_EQ(app->console, console) << "closing only hides the console";
    EXPECT_FALSE(IsWindowVisible(console->handle()));
    // Printing must still work while the window is hidden.
    ConsolePrintf(console, "%s %i\n", "rows", 3);
    EXPECT_TRUE(paneHas("rows 3"));
}

} // namespace
