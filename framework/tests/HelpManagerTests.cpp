// Help on windows and controls: which registered context a help request finds, how it is shown (topic or
// pop-up, through the viewer, captured here), and the F1 key in a dialog reaching the help manager through
// the system's WM_HELP.

#include "ModalScript.h"
#include "TestWindows.h"

#include "framework/Dialog.h"
#include "framework/HelpManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int HelpTemplate = 9101; // edits 1215 and 1216

struct ViewerCall {
    unsigned command;
    uintptr_t data;
    std::string file;
};
std::vector<ViewerCall> viewerCalls;

int recordViewer(HWND, const char* file, unsigned command, uintptr_t data)
{
    viewerCalls.push_back({command, data, file ? file : ""});
    return 1;
}

struct Help : ::testing::Test {
    void SetUp() override
    {
        TestApp();
        OpenTestDictionary();
        viewerCalls.clear();
        previousViewer = HelpManager::setViewer(&recordViewer);
        owner = std::make_unique<TestWindow>();
        owner->create();
        owner->show(SW_SHOW);
        dialog = std::make_unique<Dialog>(owner.get(), ResourceRef(HelpTemplate), 1, 1);
        dialog->run(0);
        Pump(5);
        GetHelpManager().setHelpFile("C:/BRX/HELP/TW4100.HLP", owner.get());
    }
    void TearDown() override
    {
        GetHelpManager().removeWindow(dialog.get());
        GetHelpManager().setHelpFile(nullptr, nullptr);
        dialog.reset();
        owner.reset();
        HelpManager::setViewer(previousViewer);
        Pump(5);
    }
    // Help asked on a control of a window, as the system sends it; the window procedure's answer (a
    // dialog's procedure answers the system otherwise, so its answer is not read).
    static intptr_t askHelp(HWND window, int controlId, int contextType = HELPINFO_WINDOW)
    {
        HELPINFO info{};
        info.cbSize = sizeof info;
        info.iContextType = contextType;
        info.iCtrlId = controlId;
        info.hItemHandle = GetDlgItem(window, controlId);
        return SendMessageA(window, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    }
    void askHelp(int controlId, int contextType = HELPINFO_WINDOW)
    {
        askHelp(dialog->handle(), controlId, contextType);
    }
    HelpManager::Viewer previousViewer = nullptr;
    std::unique_ptr<TestWindow> owner;
    std::unique_ptr<Dialog> dialog;
};

TEST_F(Help, TheMostSpecificEntryAnswersAsTopicOrPopup)
{
    HelpManager& help = GetHelpManager();
    const int before = help.entryCount();
    EXPECT_EQ(help.addWindow(dialog.get(), 64), 1);
    EXPECT_EQ(help.addControl(dialog.get(), 1215, 17, 1), 1);
    EXPECT_EQ(help.addControl(dialog.get(), 0, 18, 1), 0) << "control id 0 registers nothing";
    EXPECT_EQ(help.addWindow(nullptr, 65), 0);
    EXPECT_EQ(help.entryCount(), before + 2);

    struct Case {
        int control;
        int contextType;
        unsigned command;
        uintptr_t context;
    } cases[] = {
        {1215, HELPINFO_WINDOW, HELP_CONTEXTPOPUP, 17},
        {1216, HELPINFO_WINDOW, HELP_CONTEXT, 64},
        {1215, HELPINFO_MENUITEM, HELP_CONTEXT, 64},
    };
    for (const Case& c : cases) {
        viewerCalls.clear();
        askHelp(c.control, c.contextType);
        ASSERT_EQ(viewerCalls.size(), 1u) << c.control;
        EXPECT_EQ(viewerCalls[0].command, c.command) << c.control;
        EXPECT_EQ(viewerCalls[0].data, c.context) << c.control;
        EXPECT_EQ(viewerCalls[0].file, "C:/BRX/HELP/TW4100.HLP");
    }

    WindowMessage other(dialog->handle(), 0, 0, WM_COMMAND);
    EXPECT_EQ(help.onHelp(dialog.get(), other), -1) << "only help requests are answered";
    EXPECT_EQ(help.onHelp(owner.get(), WindowMessage(owner->handle(), 0, 0, WM_HELP)), -1);

    // Without a help file a request is still matched and answered, but nothing opens.
    help.setHelpFile(nullptr, owner.get());
    viewerCalls.clear();
    askHelp(1215);
    EXPECT_TRUE(viewerCalls.empty());

    EXPECT_EQ(help.removeWindow(dialog.get()), 2);
    EXPECT_EQ(help.entryCount(), before);

    // A window's procedure answers 1 for a request the manager answered, else the default handling's 0.
    EXPECT_EQ(askHelp(owner->handle(), 0), 0);
    help.addWindow(owner.get(), 80);
    EXPECT_EQ(askHelp(owner->handle(), 0), 1);
    EXPECT_EQ(help.removeWindow(owner.get()), 1);
}

TEST_F(Help, RemovingAWindowStopsAtItsOwnEntry)
{
    HelpManager& help = GetHelpManager();
    const int before = help.entryCount();
    // The dialog registered twice, as a page reopened inside the same dialog would.
    help.addWindow(dialog.get(), 64);
    help.addControl(dialog.get(), 1215, 17, 1);
    help.addWindow(dialog.get(), 70);
    help.addControl(dialog.get(), 1216, 71, 0);
    EXPECT_EQ(help.removeWindow(dialog.get()), 2);
    EXPECT_EQ(help.entryCount(), before + 2);
    viewerCalls.clear();
    askHelp(1216);
    ASSERT_EQ(viewerCalls.size(), 1u);
    EXPECT_EQ(viewerCalls[0].data, 64u) << "the earlier registration answers again";
    EXPECT_EQ(help.removeWindow(dialog.get()), 2);
}

TEST_F(Help, F1InADialogReachesTheHelpManager)
{
    GetHelpManager().addWindow(dialog.get(), 64);
    GetHelpManager().addControl(dialog.get(), 1215, 17, 1);
    HWND edit = GetDlgItem(dialog->handle(), 1215);
    SetForegroundWindow(dialog->handle());
    SetFocus(edit);
    Pump(20);
    if (!HoldsActivation() || GetFocus() != edit)
        GTEST_SKIP() << "another program holds the keyboard";
    viewerCalls.clear();
    keybd_event(VK_F1, 0, 0, 0);
    keybd_event(VK_F1, 0, KEYEVENTF_KEYUP, 0);
    for (int i = 0; i < 50 && viewerCalls.empty(); ++i)
        Pump(20);
    ASSERT_EQ(viewerCalls.size(), 1u);
    EXPECT_EQ(viewerCalls[0].command, unsigned(HELP_CONTEXTPOPUP));
    EXPECT_EQ(viewerCalls[0].data, 17u);
}

TEST(HtmlHelp, TheLibraryIsInitialisedAndEndedOnce)
{
    unsigned long cookie = 99;
    const int initialised = InitialiseHtmlHelp(cookie);
    if (!initialised)
        GTEST_SKIP() << "no HTML help library on this system";
    EXPECT_NE(cookie, 99u);
    EXPECT_EQ(UninitialiseHtmlHelp(cookie), 1);
}

} // namespace
