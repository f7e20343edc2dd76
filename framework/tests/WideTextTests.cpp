// UTF-8 texts through the wide calls, whatever the ANSI code page, and command enabling of the system's own
// menus and tool bars.

#include "framework/WideText.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <set>

namespace {

// Each text goes into a real edit control as UTF-8 and is read back both as UTF-16 and as UTF-8,
// then compared with a wide literal. A step that went through the ANSI code page would lose the
// Chinese characters wherever that page has no place for them.
TEST(WideTextTests, Utf8TextsReachWindowsWhole)
{
    struct Case {
        const char* utf8;
        std::wstring wide;
    } cases[] = {
        {"", L""},
        {"transcoda", L"transcoda"},
        {"\xE8\xBD\xAC\xE6\x8D\xA2\xE5\xA4\xB1\xE8\xB4\xA5", L"转换失败"},
        {"a\xE2\x86\x92" "b", L"a→b"},
        {"bad \xFF end", L"bad \xFFFD end"}, // an invalid byte is marked, the rest kept
    };
    // Without a parent and not visible: the control serves here as a store for its text.
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    for (const Case& c : cases) {
        EXPECT_EQ(WideFromUtf8(c.utf8), c.wide) << c.utf8;
        ASSERT_TRUE(SetWindowTextUtf8(edit, c.utf8));
        EXPECT_EQ(WindowTextWide(edit), c.wide);
        // Compared after widening, because the case with the invalid byte cannot give its own
        // bytes back: FF goes in, the mark U+FFFD comes out.
        EXPECT_EQ(WideFromUtf8(WindowTextUtf8(edit).c_str()), c.wide);
    }
    EXPECT_EQ(Utf8FromWide(L"转换"), "\xE8\xBD\xAC\xE6\x8D\xA2");
    // A null window is answered with false.
    EXPECT_FALSE(SetWindowTextUtf8(nullptr, "x"));
    DestroyWindow(edit);
}

// One predicate serves both kinds of control: 101 and 103 are enabled and 102 is not, so the menu
// and the tool bar each hold one command that has to be greyed.
TEST(WideTextTests, CommandsAreEnabledOnMenusAndToolBarsByOneTest)
{
    const std::set<int> enabled = {101, 103};
    const CommandEnabledTest test = [&](int id) { return enabled.count(id) > 0; };

    HMENU popup = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    for (int id : {101, 102})
        AppendMenuW(popup, MF_STRING, UINT_PTR(id), L"item");
    AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
    // For a sub-menu the id argument carries the menu's handle, so there is no command to ask the
    // predicate about. The entry stands at position 3, after two items and the separator.
    AppendMenuW(popup, MF_POPUP, UINT_PTR(sub), L"sub");
    EnableMenuCommands(popup, test);
    EXPECT_FALSE(GetMenuState(popup, 101, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(GetMenuState(popup, 102, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(GetMenuState(popup, 3, MF_BYPOSITION) & MF_GRAYED); // the sub-menu is left alone
    // This destroys the attached sub-menu too, so sub needs no call of its own.
    DestroyMenu(popup);

    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    HWND bar = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"", WS_POPUP, 0, 0, 200, 30, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(bar, nullptr);
    // A tool bar has to be told the size of TBBUTTON before it is given buttons.
    SendMessageW(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    TBBUTTON buttons[4] = {};
    const int ids[] = {101, 0, 102, 103};
    for (int i = 0; i < 4; ++i) {
        buttons[i].idCommand = ids[i];
        buttons[i].fsState = TBSTATE_ENABLED;
        buttons[i].fsStyle = ids[i] ? BTNS_BUTTON : BTNS_SEP;
    }
    SendMessageW(bar, TB_ADDBUTTONSW, 4, LPARAM(buttons));
    EXPECT_EQ(EnableToolBarCommands(bar, test), 1); // only 102 changes
    // The answer counts changes, not buttons: a second pass finds the states already right.
    EXPECT_EQ(EnableToolBarCommands(bar, test), 0);
    EXPECT_TRUE(SendMessageW(bar, TB_ISBUTTONENABLED, 101, 0));
    EXPECT_FALSE(SendMessageW(bar, TB_ISBUTTONENABLED, 102, 0));
    EXPECT_TRUE(SendMessageW(bar, TB_ISBUTTONENABLED, 103, 0));
    DestroyWindow(bar);
}

} // namespace
