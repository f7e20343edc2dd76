// Message boxes: written out and answered by one of their own buttons in Shell Mode and in unattended
// runs (the foundation's retry loops end), the query box's four answers and their to-all flag reaching
// foundation callers, and a real box that rests the key commands and gives the focus back.

#include "ModalScript.h"
#include "TestWindows.h"

#include "foundation/CursorList.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "framework/MessageBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The application keeps a pointer to this object's own output, so the object must stay in place
// until its destructor has cleared that pointer.
struct ShellMode {
    String output;
    ShellMode()
    {
        // The output is attached before the mode starts and detached after it ends, so nothing
        // written in between misses it.
        Application* app = TestApp();
        app->consoleOutput = &output;
        app->enterShellMode();
    }
    ~ShellMode()
    {
        Application* app = TestApp();
        app->leaveShellMode();
        app->consoleOutput = nullptr;
    }
};

// Real boxes for one test; the test program otherwise runs unattended.
struct Attended {
    // The initializer does the switching: SetUnattended hands back the former state, which the
    // destructor sets again even when an assertion leaves the test early.
    bool was = SetUnattended(false);
    ~Attended() { SetUnattended(was); }
};

// GetTempPathA ends its answer with a separator, so the name is simply appended: "C:\Temp\" in
// process 812 with "a.lck" gives "C:/Temp/812-a.lck".
std::string tempPath(const char* name)
{
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    std::string path(folder);
    for (char& c : path)
        if (c == '\\')
            c = '/';
    // Of this process alone: test programs may run side by side.
    return path + std::to_string(GetCurrentProcessId()) + "-" + name;
}

void writeFile(const std::string& path, const char* text)
{
    File file(path.c_str());
    // A failed ASSERT returns from this helper only; the calling test is marked as failed but goes
    // on.
    ASSERT_TRUE(file.open(FileWrite | FileText));
    file.printf("%s", text);
    file.close();
}

struct MessageFixture : ::testing::Test {
    void SetUp() override
    {
        TestApp();
        OpenTestDictionary();
    }
};

TEST_F(MessageFixture, ShellModeWritesEveryBoxAndAnswersWithOneOfItsOwnButtons)
{
    struct Case {
        unsigned type;
        int answer;
        const char* line;
    };
    // Each line is the whole expected output: a leading line break, caption, text, then the chosen
    // button without its mnemonic mark.
    const Case cases[] = {
        {MB_OK | MB_ICONERROR, IDOK, "\nCaption: Text (OK)"},
        {MB_OKCANCEL, IDOK, "\nCaption: Text (OK)"},
        {MB_YESNO | MB_ICONQUESTION, IDYES, "\nCaption: Text (Yes)"},
        {MB_YESNOCANCEL, IDYES, "\nCaption: Text (Yes)"},
        // Not "Yes": a caller that retries until Cancel must end.
        {MB_RETRYCANCEL | MB_ICONERROR, IDCANCEL, "\nCaption: Text (Cancel)"},
        {MB_ABORTRETRYIGNORE, IDABORT, "\nCaption: Text (Abort)"},
    };
    for (const Case& c : cases) {
        // A new ShellMode for each case starts with empty output, which the exact comparison below
        // needs.
        ShellMode shell;
        MessageAnswer result;
        ShowMessageBox(result, nullptr, "Text", "Caption", c.type, 1);
        EXPECT_EQ(result.answer, c.answer) << c.line;
        EXPECT_EQ(result.toAll, 0) << "Shell Mode ignores the to-all question";
        EXPECT_STREQ(shell.output.c_str(), c.line);
    }
}

TEST_F(MessageFixture, InfoMessagesFormatSafelyAndAreCutAt1023Characters)
{
    ShellMode shell;
    MessageAnswer result;
    // Outside text is an argument, never a format.
    ShowInfoMessage(result, "%s and %d", "50%s%n", 3);
    EXPECT_EQ(result.answer, IDOK);
    EXPECT_STREQ(shell.output.c_str(), "\nInformation: 50%s%n and 3 (OK)");

    // Output accumulates from box to box; without this the second comparison would still see the
    // first message.
    shell.output = "";
    const std::string longText(5000, 'x');
    ShowInfoMessage(result, "%s", longText.c_str());
    // The limit counts the formatted text alone: 5000 characters shrink to 1023, while the caption
    // before them and the button after them stay whole.
    const std::string expected = "\nInformation: " + std::string(1023, 'x') + " (OK)";
    EXPECT_EQ(std::string(shell.output.c_str()), expected);
}

TEST_F(MessageFixture, UnattendedRunsCollectTheTextsAndAnswerThroughTheFoundationHooks)
{
    ASSERT_TRUE(IsUnattended()) << "a console test program runs unattended";
    String capture;
    // The run writes into this local string from here on, so it is detached at the end of the
    // test, before the string dies.
    SetUnattended(true, &capture);
    EXPECT_EQ(FoundationMessage("Disk full", "Error", HookRetryCancel | HookIconError), AnswerCancel);
    EXPECT_EQ(FoundationMessage("Replace it?", "Save", HookYesNo), AnswerYes);
    // Starts at 0, so that the 1 expected below can only come from the call.
    int toAll = 0;
    EXPECT_EQ(TheFoundationHooks().messageToAll("Remove the lock?", "Locks", HookYesNo, &toAll), AnswerYes);
    EXPECT_EQ(toAll, 1) << "one automatic answer stands for every object asked about";
    EXPECT_STREQ(capture.c_str(), "\nError: Disk full (Cancel)\nSave: Replace it? (Yes)\nLocks: Remove the lock? (Yes)");
    SetUnattended(true, nullptr);
}

TEST_F(MessageFixture, ALockThatStaysBusyEndsTheRetryLoopWhenNobodyAnswers)
{
    const std::string document = tempPath("h13-locked.job");
    const std::string lock = tempPath("h13-locked.lck");
    // Nothing removes this file during the wait, so the lock stays busy however often it is tried
    // again.
    writeFile(lock, "someone else");
    String capture;
    SetUnattended(true, &capture);
    TestWindow owner;
    owner.create();
    File* got = WaitForLockFile(document.c_str(), owner.handle(), ".lck");
    SetUnattended(true, nullptr);
    EXPECT_EQ(got, nullptr);
    EXPECT_NE(std::string(capture.c_str()).find("(Cancel)"), std::string::npos) << capture.c_str();
    // The first and the last match coincide when there is exactly one, but also when there is
    // none, which the check before this rules out.
    EXPECT_EQ(std::string(capture.c_str()).find("(Cancel)"), std::string(capture.c_str()).rfind("(Cancel)"))
        << "asked once";
    DeleteFileA(lock.c_str());
}

// Runs the query box and does one thing to it once it shows.
MessageAnswer runQueryBox(unsigned type, const std::function<void(HWND)>& act, std::string* buttonTexts = nullptr)
{
    MessageAnswer result;
    ModalScript script;
    // The first step is asked again at each tick until the box is visible; the second runs at a
    // later tick, with the box's own loop dispatching the timer.
    script.then([] { return FindThreadWindow("#32770") != nullptr; })
        .then([&] {
            HWND box = FindThreadWindow("#32770");
            // The captions are read before act, which may close the box and take its controls with
            // it.
            if (buttonTexts)
                *buttonTexts = WindowText(GetDlgItem(box, 1239)) + "|" + WindowText(GetDlgItem(box, IDOK)) + "|" +
                               WindowText(GetDlgItem(box, IDCANCEL)) + "|" + WindowText(GetDlgItem(box, 1238));
            act(box);
            return true;
        });
    // The timer must run before the box opens, because ShowMessageBox does not return until one of
    // the steps has ended the box.
    script.start();
    ShowMessageBox(result, nullptr, "Remove the lock of job 12?", "Locks", type, 1);
    // A script that runs out of time ends the box with IDCANCEL itself, so the answer alone could
    // not tell a stuck box from a pressed button.
    EXPECT_FALSE(script.timedOut());
    return result;
}

TEST_F(MessageFixture, TheQueryBoxAnswersYesNoAndTheirToAllForms)
{
    Attended attended;
    struct Case {
        const char* name;
        std::function<void(HWND)> act;
        int answer, toAll;
    };
    // The box reuses the standard ids: IDOK is plain Yes and IDCANCEL is No to All. That is why
    // Enter gives IDYES with 0, while Escape gives IDNO with 1.
    const Case cases[] = {
        {"yes to all", [](HWND box) { ClickItem(box, 1239); }, IDYES, 1},
        {"no", [](HWND box) { ClickItem(box, 1238); }, IDNO, 0},
        {"yes", [](HWND box) { ClickItem(box, IDOK); }, IDYES, 0},
        {"no to all", [](HWND box) { ClickItem(box, IDCANCEL); }, IDNO, 1},
        {"Escape", [](HWND box) { PostKey(GetDlgItem(box, IDOK), VK_ESCAPE); }, IDNO, 1},
        {"Enter", [](HWND box) { PostKey(GetDlgItem(box, IDOK), VK_RETURN); }, IDYES, 0},
        // The mnemonic of "N&o" (N went to "&No to All") works without Alt.
        {"key O", [](HWND box) { PostMessageA(GetDlgItem(box, IDOK), WM_KEYDOWN, 'O', 1); }, IDNO, 0},
    };
    for (const Case& c : cases) {
        std::string texts;
        MessageAnswer result = runQueryBox(MB_YESNO | MB_ICONQUESTION, c.act, &texts);
        EXPECT_EQ(result.answer, c.answer) << c.name;
        EXPECT_EQ(result.toAll, c.toAll) << c.name;
        EXPECT_EQ(texts, "&Yes to All|Y&es|&No to All|N&o") << c.name;
    }
    std::string texts;
    // The same four controls carry other captions for an OK/Cancel question. The click only ends
    // the box; its answer is not looked at.
    runQueryBox(MB_OKCANCEL, [](HWND box) { ClickItem(box, IDOK); }, &texts);
    EXPECT_EQ(texts, "&OK to All|O&K|&Cancel All|C&ancel");
}

TEST_F(MessageFixture, YesToAllOnTheFirstLockRemovesTheOthersWithoutAsking)
{
    Attended attended;
    const std::string first = tempPath("h13-a.lck");
    const std::string second = tempPath("h13-b.lck");
    writeFile(first, "Anne");
    writeFile(second, "Bert");
    CursorList<String> locks;
    locks.insertAt(String(first.c_str()), -1);
    locks.insertAt(String(second.c_str()), -1);

    // The count shows that a box did appear. The script has a single step, so a second box would
    // find none left and stay until the time limit cancels it.
    int boxes = 0;
    ModalScript script;
    script.then([&] {
        HWND box = FindThreadWindow("#32770");
        if (!box)
            return false;
        ++boxes;
        ClickItem(box, 1239);
        return true;
    });
    script.start();
    EXPECT_EQ(BreakLockFiles(locks, nullptr), 2);
    EXPECT_EQ(boxes, 1);
    EXPECT_FALSE(FileExists(first.c_str()));
    EXPECT_FALSE(FileExists(second.c_str()));
}

TEST_F(MessageFixture, APlainBoxAnswersItsButtonRestsTheKeyCommandsAndGivesTheFocusBack)
{
    Attended attended;
    TestWindow owner;
    owner.create();
    owner.show(SW_SHOW);
    SetFocus(owner.handle());
    // Noted before the box opens: the focus can only be seen to return if the owner had it and
    // this thread held the activation.
    const bool focusKnown = GetFocus() == owner.handle() && HoldsActivation();
    owner.addKeyCommand(600, 'P', KeyCtrl);
    KeyCommand* command = nullptr;
    // The command is looked up in the application's list by its id, so that its enabled state can
    // be read while the box is up.
    for (int i = 0; i < TestApp()->keyCommandCount(); ++i)
        if (TestApp()->keyCommandAt(i)->commandId == 600)
            command = TestApp()->keyCommandAt(i);
    ASSERT_NE(command, nullptr);

    // Starts at -1, so that 0 proves a reading was really taken during the box.
    int enabledDuring = -1;
    HWND box = nullptr;
    ModalScript script;
    script.then([&] { return (box = FindThreadWindow("#32770")) != nullptr; })
        .then([&] {
            // Painting gets a step of its own, so the box is drawn before the next tick takes the
            // picture.
            UpdateWindow(box);
            return true;
        })
        .then([&] {
            // Must be read before IDRETRY is sent: once the box has ended, the command is enabled
            // again.
            enabledDuring = command->enabled;
            SaveScreenshot("message-box");
            SendMessageA(box, WM_COMMAND, IDRETRY, 0);
            return true;
        });
    script.start();
    MessageAnswer result;
    ShowMessageBox(result, &owner, "The file is being used by another user.", "File in Use",
                   MB_RETRYCANCEL | MB_ICONERROR);
    EXPECT_EQ(result.answer, IDRETRY);
    EXPECT_EQ(enabledDuring, 0);
    EXPECT_EQ(command->enabled, 1);
    if (focusKnown && HoldsActivation()) {
        EXPECT_EQ(GetFocus(), owner.handle());
    }
    // The application's list still holds the command, so it is taken out while the owner window
    // exists.
    TestApp()->removeKeyCommands(&owner);
}

} // namespace
