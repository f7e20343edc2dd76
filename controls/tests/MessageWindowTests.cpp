// The long-message window (button sets, details folding out and back, the countdown), the query that runs
// it or answers by itself, and the activity notice's moving highlight.

#include "ControlHost.h"

#include "controls/IntroWindow.h"
#include "controls/MessageWindow.h"
#include "framework/MessageBox.h"
#include "framework/tests/ModalScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Attended {
    bool was = SetUnattended(false);
    ~Attended() { SetUnattended(was); }
};

// gtest builds a new fixture for each test, so the application and the test dictionary are set up
// again before a test makes its first window.
struct MessageWindowFixture : ::testing::Test {
    void SetUp() override
    {
        ControlHostApp();
        OpenTestDictionary();
    }
};

TEST_F(MessageWindowFixture, AnOkOnlyWindowShowsOneButtonInTheCancelPlace)
{
    MessageWindow window(nullptr, "12 parts were imported.", "", "Import", MB_OK | MB_ICONINFORMATION, 0, 0);
    // run(0) comes back while the window is still open, so the test can look at its buttons and
    // click them. The countdown test below uses run(1), which returns once the window has closed.
    window.run(0);
    HWND h = window.handle();
    ASSERT_NE(h, nullptr);
    RECT ok{}, cancel{};
    GetWindowRect(GetDlgItem(h, IDOK), &ok);
    GetWindowRect(GetDlgItem(h, IDCANCEL), &cancel);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(h, IDCANCEL)));
    // GetWindowRect also gives the place of a hidden window, so the invisible Cancel button still
    // serves as the mark for where OK has to stand.
    EXPECT_EQ(ok.left, cancel.left);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, MessageWindow::ItemDetailsButton))) << "no details to show";
    ClickItem(h, IDOK);
    // Messages still waiting after the click are handled before the answer is read.
    PumpMessages();
    EXPECT_EQ(window.answer, IDOK);
    EXPECT_TRUE(window.isOk());
}

TEST_F(MessageWindowFixture, DetailsFoldOutAndBackToTheSameHeightWithTheWidthKept)
{
    MessageWindow window(nullptr, "Some parts could not be read.", "part1.dxf: no closed contour\npart2.dxf: empty",
                         "Import", MB_YESNO | MB_ICONWARNING, 0, 0);
    window.run(0);
    HWND h = window.handle();
    ASSERT_NE(h, nullptr);
    // The two buttons keep the ids IDOK and IDCANCEL whatever their captions say. A click on
    // IDCANCEL therefore means No here, and the window turns it into IDNO, as the end of the test
    // checks.
    EXPECT_EQ(WindowText(GetDlgItem(h, IDOK)), "Yes");
    EXPECT_EQ(WindowText(GetDlgItem(h, IDCANCEL)), "No");
    EXPECT_EQ(WindowText(GetDlgItem(h, MessageWindow::ItemDetailsButton)), "Details >>");
    RECT collapsed{};
    // Taken before the first click, as the reference for both the opened and the refolded size.
    GetWindowRect(h, &collapsed);

    ClickItem(h, MessageWindow::ItemDetailsButton);
    RECT open{};
    GetWindowRect(h, &open);
    EXPECT_EQ(open.bottom - open.top, collapsed.bottom - collapsed.top + window.detailsHeight);
    // Without this check a detailsHeight of 0 would let the height comparison above pass although
    // nothing had folded out.
    EXPECT_GT(window.detailsHeight, 0);
    EXPECT_EQ(WindowText(GetDlgItem(h, MessageWindow::ItemDetailsButton)), "<< Details");
    // The details went in with a bare \n and are read back with \r\n, the line end a multi-line
    // Windows edit control needs.
    EXPECT_EQ(WindowText(GetDlgItem(h, MessageWindow::ItemDetails)), "part1.dxf: no closed contour\r\npart2.dxf: empty");
    window.show(SW_SHOW);
    SaveScreenshot("message-window-details");

    ClickItem(h, MessageWindow::ItemDetailsButton);
    RECT back{};
    GetWindowRect(h, &back);
    EXPECT_EQ(back.bottom - back.top, collapsed.bottom - collapsed.top);
    EXPECT_EQ(back.right - back.left, collapsed.right - collapsed.left);

    ClickItem(h, IDCANCEL);
    PumpMessages();
    EXPECT_EQ(window.answer, IDNO);
}

struct CaptionLog {
    std::vector<std::string> captions;
    int onSetText(WindowMessage& m)
    {
        // For WM_SETTEXT lParam points at the new caption, which need not outlive the message, so
        // the log stores a copy. The cast fits a window that gets its text as char, not as wide
        // characters.
        captions.push_back(reinterpret_cast<const char*>(m.lParam));
        return 0;
    }
};

TEST_F(MessageWindowFixture, ACountdownNamesTheSecondsLeftAndClosesWithYes)
{
    MessageWindow window(nullptr, "The job will be saved.", "", "Saving", MB_YESNO, 0, 3);
    CaptionLog log;
    // Attached before run, because the first expected caption, the plain "Saving", is set while
    // the window opens.
    window.addHandler(&log, &CaptionLog::onSetText, WM_SETTEXT);
    const DWORD start = GetTickCount();
    window.run(1);
    const DWORD took = GetTickCount() - start;
    // With 3 seconds to go the first tick already shows 2; a caption with 3 never appears. The
    // window closes after showing 0.
    const std::vector<std::string> expected{"Saving", "Saving ... 2", "Saving ... 1", "Saving ... 0"};
    EXPECT_EQ(log.captions, expected);
    EXPECT_EQ(window.answer, IDYES) << "closed by the countdown";
    // Slightly less than the full 3000 ms, since GetTickCount moves in steps of several
    // milliseconds and may make the wait look shorter.
    EXPECT_GE(took, 2900u);
}

TEST_F(MessageWindowFixture, AQueryNobodyAnswersWritesItsMessageAndAnswersItself)
{
    struct Case {
        unsigned type;
        int answer;
        const char* line;
    };
    // Yes is the answer wherever it is offered and OK where it stands alone, but Retry/Cancel is
    // answered with Cancel. The details text appears in none of the expected lines.
    const Case cases[] = {
        {MB_YESNO, IDYES, "\nOld files: Delete them? (YES)"},
        {MB_YESNOCANCEL, IDYES, "\nOld files: Delete them? (YES)"},
        {MB_OK, IDOK, "\nOld files: Delete them? (OK)"},
        {MB_RETRYCANCEL, IDCANCEL, "\nOld files: Delete them? (CANCEL)"},
    };
    for (const Case& c : cases) {
        String output;
        Application* app = ControlHostApp();
        app->consoleOutput = &output;
        app->enterShellMode();
        // The constructor carries out the whole query and sets the answer, so shell mode and
        // consoleOutput must be in place before this line.
        MessageQuery query(nullptr, "Delete them?", "details", "Old files", c.type);
        app->leaveShellMode();
        // output dies at the end of each turn of the loop, so the application must not keep its
        // address.
        app->consoleOutput = nullptr;
        EXPECT_EQ(query.answer, c.answer) << c.line;
        EXPECT_STREQ(output.c_str(), c.line);
    }
}

TEST_F(MessageWindowFixture, TheActivityHighlightRunsToAndFroInStepsOfEight)
{
    ControlHost host(IntRect(20, 20, 620, 420));
    ActivityNotice notice(&host, "Watching the hot folder");
    notice.run(0);
    ASSERT_NE(notice.handle(), nullptr);
    ASSERT_NE(notice.strip, nullptr);
    EXPECT_NE(SendDlgItemMessageA(notice.handle(), ActivityNotice::ItemIcon, STM_GETICON, 0, 0), 0)
        << "the icon kept as icon-file bytes is shown";
    IntRect strip;
    notice.strip->clientRect(strip);
    // A width divisible by 8 lets steps of eight end exactly on the edge.
    EXPECT_EQ(strip.width() % 8, 0);

    // Centred in the host's client area, and again after the host changes size.
    RECT own{}, area{};
    GetWindowRect(notice.handle(), &own);
    GetClientRect(host.handle(), &area);
    // GetWindowRect gives screen coordinates and GetClientRect coordinates of the host, so the
    // corner is converted before the two are compared. The tolerance of 1 covers the halving of an
    // odd remainder.
    POINT topLeft{own.left, own.top};
    ScreenToClient(host.handle(), &topLeft);
    EXPECT_NEAR(topLeft.x, (area.right - (own.right - own.left)) / 2, 1);
    SetWindowPos(host.handle(), nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(notice.handle(), &own);
    GetClientRect(host.handle(), &area);
    topLeft = POINT{own.left, own.top};
    ScreenToClient(host.handle(), &topLeft);
    EXPECT_NEAR(topLeft.x, (area.right - (own.right - own.left)) / 2, 1);

    int highest = 0, turns = 0, lastDirection = notice.direction;
    // One way takes about width / 8 steps; the 4 extra leave room for the turns. A strip 160 wide
    // would get 2 * 160 / 8 + 4 = 44 steps. No messages are pumped in the loop, so the steps
    // counted are the ones made here.
    for (int i = 0; i < 2 * strip.width() / 8 + 4; ++i) {
        notice.step();
        highest = notice.position > highest ? notice.position : highest;
        if (notice.direction != lastDirection)
            ++turns;
        lastDirection = notice.direction;
    }
    // As position moves in eights and the width is a multiple of 8, this demands the edge itself:
    // with a width of 160, the first multiple of 8 above 152 is 160.
    EXPECT_GT(highest, strip.right - 8);
    EXPECT_GE(turns, 2) << "turned at the right edge and again at the left";
    EXPECT_EQ(notice.position % 8, 0);
    notice.close();
}

} // namespace
