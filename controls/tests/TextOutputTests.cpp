// The text output panel: how appended text becomes lines (tabs, continued lines, the line limit, text
// that looks like a format), where the lines show (the last rows while following the end), following and
// leaving the end by scrolling, Tab, and the context menu's font and colour.

#include "ControlHost.h"

#include "controls/EditBox.h"
#include "controls/ScrollBar.h"
#include "controls/TextOutputWindow.h"
#include "framework/Bitmap.h"
#include "framework/GdiObject.h"
#include "framework/tests/ModalScript.h"
#include "framework/tests/PixelTools.h"

#include <gtest/gtest.h>
#include <commdlg.h>
#include <dlgs.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Each test gets a fresh host window with one 400 by 300 panel in it, made with a line limit of
// 512. Tests act on the panel directly or through window messages and read the result back through
// its accessors, pumping messages wherever the window has to catch up before a check.
struct TextFixture : ::testing::Test {
    void SetUp() override
    {
        InstallScrollBarHooks();
        host = new ControlHost(IntRect(40, 40, 640, 440));
        panel = new TextOutputWindow(host, LayoutRule::constructWithRect(IntRect(10, 10, 410, 310)),
                                     WS_CHILD | WS_VISIBLE | WS_TABSTOP, 512);
        PumpMessages(10);
    }
    void TearDown() override
    {
        // Only the host is deleted here, never the panel, so a test that makes further panels on
        // the same host has to delete those it wants gone early.
        delete host;
        PumpMessages(5);
    }
    Lines lines() const
    {
        // Copied into std::string, so two lists compare by content and a failed check prints the
        // text.
        Lines out;
        for (int i = 0; i < panel->lineCount(); ++i)
            out.push_back(panel->line(i).c_str());
        return out;
    }
    // Sizes the panel so that its content area holds exactly rows lines.
    void makeRows(int rows)
    {
        IntRect content;
        panel->clientRect(content);
        IntRect r = panel->layoutRule()->windowRectInParent();
        // Only the bottom edge moves, by the difference between the wanted and the present content
        // height, so the frame keeps its share. With rows of 16 pixels and 296 of content, ten
        // rows give 160 - 296 = -136, and the bottom goes up by 136.
        r.bottom += rows * panel->rowHeight() - content.height();
        panel->setRect(r, true);
        PumpMessages(10);
        panel->clientRect(content);
        // A fatal check returns from the function it stands in, so a failure here ends makeRows
        // and not the test that called it.
        ASSERT_EQ(content.height(), rows * panel->rowHeight());
    }
    void key(int virtualKey)
    {
        // Sent straight to the panel's window procedure, so the key needs neither focus nor an
        // active window and has been handled when the call returns.
        SendMessageA(panel->handle(), WM_KEYDOWN, static_cast<WPARAM>(virtualKey), 1);
        PumpMessages(5);
    }
    ControlHost* host = nullptr;
    TextOutputWindow* panel = nullptr;
};

TEST_F(TextFixture, AppendedTextBecomesLines)
{
    // Tabs go to the next multiple of 16. One character before the tab leaves 16 - 1 = 15 blanks,
    // whether it came in the same append or in an earlier one that left its line open.
    const std::string pad15(15, ' ');
    struct Case {
        const char* what;
        std::vector<const char*> appended;
        Lines expected;
    };
    // The texts of a case are appended one after another. A closing newline ends its line without
    // adding an empty one, so "a\n\nb\n" makes three lines and not four.
    const Case cases[] = {
        {"a tab puts b in column 16", {"a\tb"}, {"a" + pad15 + "b"}},
        {"a tab counts the continued line", {"x", "\ty"}, {"x" + pad15 + "y"}},
        {"an open line is continued", {"one", "two\n", "three"}, {"onetwo", "three"}},
        {"empty lines between newlines", {"a\n\nb\n"}, {"a", "", "b"}},
        {"a format in the text stays text", {"100%s done %d\n"}, {"100%s done %d"}},
        {"nothing added for nothing", {"", nullptr}, {}},
    };
    for (const Case& c : cases) {
        // Each case needs a panel of its own, since an open last line would otherwise run on into
        // the next case.
        auto* fresh = new TextOutputWindow(host, LayoutRule::constructWithRect(IntRect(10, 10, 410, 310)), WS_CHILD, 512);
        // lines() reads the panel member, so the new panel takes its place for the case. The
        // second swap must come before the delete: it puts the fixture's panel back and leaves the
        // case's panel in fresh.
        std::swap(fresh, panel);
        for (const char* text : c.appended)
            EXPECT_EQ(panel->append(text), 1);
        EXPECT_EQ(lines(), c.expected) << c.what;
        std::swap(fresh, panel);
        delete fresh;
    }
    panel->append("abc\n");
    panel->append("next");
    EXPECT_EQ(lines(), (Lines{"abc", "next"})) << "after a newline the next text starts a new line";
    // The longest line is the open one, "next" with 4 characters against 3 in "abc"; a line counts
    // before its newline has come.
    EXPECT_EQ(panel->longestLineLength(), 4);
}

// A program driving a console from outside reads its answers as the window's text.
TEST_F(TextFixture, TheWindowTextIsTheLinesJoined)
{
    char buffer[64] = {};
    EXPECT_EQ(GetWindowTextLengthA(panel->handle()), 0);
    panel->append("first\n\nthird");
    // Lines are joined with a carriage return and a line feed, with none after the last: 5 + 2 + 0
    // + 2 + 5 = 14. The empty line in the middle adds only its break.
    EXPECT_EQ(GetWindowTextLengthA(panel->handle()), 14);
    EXPECT_EQ(GetWindowTextA(panel->handle(), buffer, sizeof buffer), 14);
    EXPECT_STREQ(buffer, "first\r\n\r\nthird");
    // A buffer of 6 holds 5 characters and the terminating null, and the return counts the
    // characters alone.
    EXPECT_EQ(GetWindowTextA(panel->handle(), buffer, 6), 5) << "cut to the buffer";
    EXPECT_STREQ(buffer, "first");
}

TEST_F(TextFixture, PrintfIsBoundedAndOutsideTextIsNeverAFormat)
{
    // The name itself holds %s. It must pass through as an argument only; if the finished text
    // were used as a format again, that %s would ask for an argument nobody gave.
    const std::string name = "C:/jobs/100%s.job";
    // "Loading " has 8 characters and the newline is the ninth.
    EXPECT_EQ(panel->printf("Loading %s\n", name.c_str()), static_cast<int>(9 + name.size()));
    // A null format returns 0 and leaves no line behind, which the list at the end confirms by
    // holding just two.
    EXPECT_EQ(panel->printf(nullptr), 0);
    const std::string huge(3000, 'q');
    // The return is the number of characters kept, unlike snprintf, which would report the 3000
    // that were wanted.
    EXPECT_EQ(panel->printf("%s", huge.c_str()), 1023) << "cut at the buffer";
    EXPECT_EQ(lines(), (Lines{"Loading " + name, std::string(1023, 'q')}));
}

TEST_F(TextFixture, TheLineLimitKeepsOneLineLess)
{
    for (int i = 0; i < 600; ++i)
        panel->printf("line %d\n", i);
    EXPECT_EQ(panel->lineCount(), 511);
    EXPECT_STREQ(panel->line(0).c_str(), "line 89");
    EXPECT_STREQ(panel->line(510).c_str(), "line 599");
}

// Rows of the panel's content that hold a pixel of the colour.
std::vector<int> RowsWithColour(TextOutputWindow* panel, COLORREF colour)
{
    // The bitmap starts at the outer corner of the window, while rows count from the content's
    // corner. The difference between origin and frame, both on the screen, carries one over to the
    // other. The bitmap belongs to this function, which deletes it before returning.
    Bitmap* shot = panel->captureBitmap(true);
    IntRect frame;
    panel->windowRect(frame);
    const IntPoint origin = panel->clientToScreen(IntPoint(0, 0));
    IntRect content;
    panel->clientRect(content);
    std::vector<int> rows;
    const int h = panel->rowHeight();
    // The division leaves out a row that is only partly visible at the bottom.
    for (int row = 0; row < content.height() / h; ++row) {
        bool found = false;
        // Both loops stop at the first match. Only the left 60 pixels are searched, and the colour
        // must match exactly, so text has to begin near the left edge and have at least one pixel
        // in its full colour.
        for (int y = row * h; y < (row + 1) * h && !found; ++y)
            for (int x = 0; x < 60 && !found; ++x)
                found = BitmapPixel(shot, origin.x - frame.left + x, origin.y - frame.top + y) == colour;
        if (found)
            rows.push_back(row);
    }
    delete shot;
    return rows;
}

TEST_F(TextFixture, FollowingTheEndFewerLinesThanRowsShowInTheLastRows)
{
    makeRows(10);
    // Red sets the text apart from everything else in the picture, so a red pixel means a row with
    // text.
    panel->setTextColour(Colour(255, 0, 0), true);
    for (const char* text : {"first\n", "second\n", "third"})
        panel->append(text);
    PumpMessages(20);
    EXPECT_EQ(panel->firstShownLine(), -7);
    EXPECT_EQ(RowsWithColour(panel, RGB(255, 0, 0)), (std::vector<int>{7, 8, 9}));
    Screenshot("text-output");
}

TEST_F(TextFixture, ScrollingUpLeavesTheEndAndTheLastPageFollowsItAgain)
{
    makeRows(10);
    for (int i = 0; i < 30; ++i)
        panel->printf("line %d\n", i);
    EXPECT_TRUE(panel->followsEnd());
    // 30 lines less 10 rows.
    EXPECT_EQ(panel->firstShownLine(), 20);
    key(VK_UP);
    EXPECT_EQ(panel->firstShownLine(), 19);
    EXPECT_FALSE(panel->followsEnd());
    panel->append("line 30\n");
    EXPECT_EQ(panel->firstShownLine(), 19) << "new text no longer moves the view";
    // A page is the ten visible rows: 19 - 10 = 9. The line appended before does not matter here,
    // as the view no longer hangs on the end.
    key(VK_PRIOR);
    EXPECT_EQ(panel->firstShownLine(), 9);
    key(VK_END);
    // There are 31 lines by now, so the last page begins at 31 - 10 = 21, and at 22 after one
    // more.
    EXPECT_EQ(panel->firstShownLine(), 21);
    EXPECT_TRUE(panel->followsEnd()) << "back on the last page";
    panel->append("line 31\n");
    EXPECT_EQ(panel->firstShownLine(), 22) << "new text scrolls into view";
    key(VK_HOME);
    EXPECT_EQ(panel->firstShownLine(), 0);

    // A line wider than the panel gives the arrow keys columns to scroll over. Two steps right and
    // one left end in column 1.
    panel->append(std::string(300, 'w').c_str());
    key(VK_RIGHT);
    key(VK_RIGHT);
    EXPECT_EQ(panel->firstShownColumn(), 2);
    key(VK_LEFT);
    EXPECT_EQ(panel->firstShownColumn(), 1);
}

TEST_F(TextFixture, TabMovesTheFocusOn)
{
    host->setTabRoot(true);
    auto* next = new EditBox(host, LayoutRule::constructWithRect(IntRect(420, 10, 560, 34)),
                             WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 70);
    SetForegroundWindow(host->handle());
    PumpMessages(10);
    // Focus can be checked only while this program is active. Another active program is no failure
    // of the panel, so the test is skipped.
    if (!HoldsActivation())
        GTEST_SKIP() << "another program holds the activation";
    panel->setFocus();
    ASSERT_EQ(GetFocus(), panel->handle());
    // With DLGC_WANTTAB a dialog's message handling leaves Tab to the panel, so passing the focus
    // on is the panel's own work. That is what the posted key then checks.
    EXPECT_EQ(SendMessageA(panel->handle(), WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS);
    PostKey(panel->handle(), VK_TAB);
    PumpMessages(10);
    EXPECT_EQ(GetFocus(), next->handle());
}

// The font dialog's colour list, by the colour its item carries.
int ColourIndex(HWND list, COLORREF colour)
{
    // Each entry of the colour list carries its COLORREF as item data, so the search does not
    // depend on the colour names, which change with the language of Windows. A colour that is not
    // in the list gives -1.
    const int n = static_cast<int>(SendMessageA(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i)
        if (static_cast<COLORREF>(SendMessageA(list, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == colour)
            return i;
    return -1;
}

TEST_F(TextFixture, TheFontMenuAppliesTheChosenFontAndColour)
{
    panel->append("Some text\n");
    const int rowsBefore = panel->rowHeight();
    std::string chosenFace;
    // The menu and the font dialog run message loops of their own inside the WM_CONTEXTMENU call
    // below, so everything to be done in them has to be queued and started beforehand. A step
    // returns false while its window is not there yet and true once it has acted.
    ModalScript script;
    script.then([&] {
        // #32768 is the window class of menus, and #32770 in the next step that of dialogs.
        HWND menu = FindThreadWindow("#32768");
        if (!menu)
            return false;
        PostKey(menu, 'F', 'f');
        return true;
    });
    script.then([&] {
        HWND dialog = FindThreadWindow("#32770");
        if (!dialog)
            return false;
        HWND faces = GetDlgItem(dialog, cmb1);
        HWND sizes = GetDlgItem(dialog, cmb3);
        HWND colours = GetDlgItem(dialog, cmb4);
        // Another face, a large size and red.
        const int faceCount = static_cast<int>(SendMessageA(faces, CB_GETCOUNT, 0, 0));
        // The last face in the list is taken because the installed fonts differ between machines.
        // Its name is read from the list and compared later with the panel's font.
        const int face = faceCount - 1;
        char name[LF_FACESIZE] = {};
        SendMessageA(faces, CB_GETLBTEXT, static_cast<WPARAM>(face), reinterpret_cast<LPARAM>(name));
        chosenFace = name;
        SendMessageA(faces, CB_SETCURSEL, static_cast<WPARAM>(face), 0);
        // Setting a selection from code sends no notification, so the dialog has to be told as if
        // the user had chosen. The same goes for the size and the colour below.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), reinterpret_cast<LPARAM>(faces));
        SetWindowTextA(sizes, "28");
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb3, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(sizes));
        SendMessageA(colours, CB_SETCURSEL, static_cast<WPARAM>(ColourIndex(colours, RGB(255, 0, 0))), 0);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb4, CBN_SELCHANGE), reinterpret_cast<LPARAM>(colours));
        ClickItem(dialog, IDOK);
        return true;
    });
    script.start();
    // WM_CONTEXTMENU carries screen coordinates, hence the conversion from the panel's own.
    const IntPoint at = panel->clientToScreen(IntPoint(50, 50));
    SendMessageA(panel->handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(panel->handle()), MAKELPARAM(at.x, at.y));
    // The call returned only after menu and dialog had closed, so the script must be through by
    // now.
    EXPECT_TRUE(script.finished());
    ASSERT_NE(panel->textColourSet(), nullptr);
    EXPECT_EQ(panel->textColourSet()->value, Colour(255, 0, 0).value);
    ASSERT_NE(panel->currentFont(), nullptr);
    EXPECT_EQ(std::string(panel->currentFont()->logFont().record()->lfFaceName), chosenFace);
    EXPECT_GT(panel->rowHeight(), rowsBefore) << "measured again in the larger font";
}

} // namespace
