// Middle-button auto-scrolling: the rules by themselves, then the marker window on a panel of the test display
// whose bars are set by hand. The ticks are called with the mouse point they would read, and nothing pumps
// messages while a run lasts, so the real 100 ms timer never races the test.

#include "layouts/AutoScroll.h"
#include "layouts/AutoScrollWindow.h"

#include "controls/Panel.h"
#include "controls/ScrollBar.h"
#include "controls/tests/ControlHost.h"
#include "framework/Application.h"
#include "framework/LayoutRule.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

namespace {

AutoScrollBar Bar(int minimum, int maximum, int page, int position = 0)
{
    AutoScrollBar bar;
    bar.minimum = minimum;
    bar.maximum = maximum;
    bar.page = page;
    bar.position = position;
    bar.present = true;
    return bar;
}

TEST(AutoScrollRules, StepsFollowTheOffsetBeyondTheDeadZone)
{
    struct Case {
        int d, clientExtent, page;
        int step;
    };
    const Case cases[] = {
        {25, 500, 100, 2},     // 5 / 500 x 100 + 1
        {-25, 500, 100, -2},
        {20, 500, 100, 0},     // on the dead zone's edge
        {-20, 500, 100, 0},
        {21, 500, 100, 1},     // just beyond: the + 1 alone
        {520, 500, 100, 101},  // a whole client beyond: a page and one
        {80, 300, 30, 7},      // 60 / 300 x 30 + 1
        {25, 0, 100, 0},       // an empty client
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutoScrollStep(Bar(0, 1000, c.page), c.d, c.clientExtent), c.step)
            << c.d << " in " << c.clientExtent << " with page " << c.page;
    EXPECT_EQ(AutoScrollStep(Bar(0, 100, 100), 200, 500), 0) << "a bar whose page holds its range";
    AutoScrollBar absent = Bar(0, 1000, 100);
    absent.present = false;
    EXPECT_EQ(AutoScrollStep(absent, 200, 500), 0);
}

TEST(AutoScrollRules, TheCursorShowsTheBarsThatCanScroll)
{
    const AutoScrollBar scrolls = Bar(0, 1000, 100), still = Bar(0, 50, 100);
    EXPECT_EQ(AutoScrollCursorFor(scrolls, scrolls), AutoScrollCursor::FourWay);
    EXPECT_EQ(AutoScrollCursorFor(scrolls, still), AutoScrollCursor::EastWest);
    EXPECT_EQ(AutoScrollCursorFor(still, scrolls), AutoScrollCursor::NorthSouth);
    EXPECT_EQ(AutoScrollCursorFor(still, still), AutoScrollCursor::None);
    EXPECT_EQ(Bar(0, 1000, 100).lastPosition(), 901);
}

// A panel with both bars of the system, sized so that its client is 500 x 300.
class ScrolledPanel : public Panel {
public:
    explicit ScrolledPanel(Window* parent)
        : Panel(parent, LayoutRule::constructWithRect(IntRect(0, 0, 520, 320)),
                WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, 0)
    {
    }
};

class AutoScrollWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ControlHostApp();
        // Process-wide: the other tests of the layer run without bar objects, so they are given back.
        hooksBefore = TheScrollBarHooks();
        InstallScrollBarHooks();
        host = std::make_unique<ControlHost>(IntRect(20, 20, 620, 420));
        other = CreateWindowA("EDIT", "", WS_CHILD | WS_VISIBLE, 0, 360, 100, 20, host->handle(), nullptr,
                              nullptr, nullptr);
        panel = new ScrolledPanel(host.get());
        setBars(1000, 1000);
        RECT client{}, outer{};
        GetClientRect(panel->handle(), &client);
        GetWindowRect(panel->handle(), &outer);
        MoveWindow(panel->handle(), 0, 0, 500 + (outer.right - outer.left) - client.right,
                   300 + (outer.bottom - outer.top) - client.bottom, TRUE);
        PumpMessages();
        GetClientRect(panel->handle(), &client);
        ASSERT_EQ(client.right, 500);
        timersBefore = TheApp()->timerCount();
        clipBefore = panel->hasStyle(WS_CLIPCHILDREN);
    }
    void TearDown() override
    {
        PumpMessages();
        host.reset();
        TheScrollBarHooks() = hooksBefore;
    }

    // Ranges of 0 .. maximum with pages of 100; a maximum of 50 cannot scroll.
    void setBars(int horizontal, int vertical)
    {
        panel->ensureHorizontalScrollBar()->setScroll(0, horizontal, 100, 1, true);
        panel->ensureVerticalScrollBar()->setScroll(0, vertical, 100, 1, true);
        panel->ensureHorizontalScrollBar()->setPosition(0, true, false);
        panel->ensureVerticalScrollBar()->setPosition(0, true, false);
    }
    int position(int bar)
    {
        SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
        GetScrollInfo(panel->handle(), bar, &info);
        return info.nPos;
    }
    // What every ending leaves: no timer, the mouse free, the target's style as before.
    void expectCleanEnd(AutoScrollWindow* run, const char* what)
    {
        EXPECT_TRUE(run->hasEnded()) << what;
        EXPECT_EQ(run->tickTimer(), nullptr) << what;
        EXPECT_EQ(TheApp()->timerCount(), timersBefore) << what;
        EXPECT_EQ(GetCapture(), nullptr) << what;
        EXPECT_EQ(panel->hasStyle(WS_CLIPCHILDREN), clipBefore) << what;
        EXPECT_FALSE(IsWindowVisible(run->handle())) << what;
    }

    std::unique_ptr<ControlHost> host;
    ScrolledPanel* panel = nullptr;   // the host's child
    HWND other = nullptr;             // somewhere else for the focus to go
    int timersBefore = 0;
    bool clipBefore = false;
    ScrollBarHooks hooksBefore;
};

TEST_F(AutoScrollWindowTest, TicksScrollByTheOffsetAndNeverAlongABarThatCannotScrollOnScreen)
{
    auto* run = new AutoScrollWindow(panel, IntPoint(200, 150));
    ASSERT_FALSE(run->hasEnded());
    EXPECT_EQ(run->cursorShown(), AutoScrollCursor::FourWay);
    EXPECT_TRUE(panel->hasStyle(WS_CLIPCHILDREN)) << "added for the run";
    EXPECT_EQ(GetCapture(), run->handle());
    EXPECT_EQ(TheApp()->timerCount(), timersBefore + 1);
    RECT placed{};
    GetWindowRect(run->handle(), &placed);
    MapWindowPoints(nullptr, panel->handle(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, 180);
    EXPECT_EQ(placed.top, 130);
    EXPECT_EQ(placed.right - placed.left, 40);

    struct Case {
        IntPoint mouse;
        int horizontal, vertical;   // the positions after the tick
    };
    const Case cases[] = {
        {{20 + 25, 20}, 2, 0},       // 25 right: 2 units
        {{20 - 25, 20}, 0, 0},       // 25 left: back again
        {{40, 0}, 0, 0},             // within 20 of the centre both ways
        {{20, 20 + 80}, 0, 21},      // 60 / 300 x 100 + 1 down
        {{20, 20 - 80}, 0, 0},
    };
    for (const Case& c : cases) {
        run->tick(c.mouse);
        EXPECT_EQ(position(SB_HORZ), c.horizontal) << c.mouse.x << "," << c.mouse.y;
        EXPECT_EQ(position(SB_VERT), c.vertical) << c.mouse.x << "," << c.mouse.y;
    }
    run->tick(IntPoint(20 - 200, 20));
    EXPECT_EQ(position(SB_HORZ), 0) << "held at the start of the range";

    SendMessageA(run->handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    expectCleanEnd(run, "left button");
}

TEST_F(AutoScrollWindowTest, OneBarChoosesItsCursorAndNeitherEndsAtOnceOnScreen)
{
    setBars(50, 1000);
    auto* down = new AutoScrollWindow(panel, IntPoint(200, 150));
    EXPECT_EQ(down->cursorShown(), AutoScrollCursor::NorthSouth);
    down->tick(IntPoint(20 + 200, 20 + 200));
    EXPECT_EQ(position(SB_HORZ), 0) << "never sideways";
    EXPECT_GT(position(SB_VERT), 0);
    SendMessageA(down->handle(), WM_RBUTTONDOWN, MK_RBUTTON, 0);
    expectCleanEnd(down, "right button");
    PumpMessages();

    setBars(1000, 50);
    auto* across = new AutoScrollWindow(panel, IntPoint(200, 150));
    EXPECT_EQ(across->cursorShown(), AutoScrollCursor::EastWest);
    SendMessageA(across->handle(), WM_MBUTTONDOWN, MK_MBUTTON, 0);
    expectCleanEnd(across, "middle button");
    PumpMessages();

    setBars(50, 50);
    auto* neither = new AutoScrollWindow(panel, IntPoint(200, 150));
    EXPECT_EQ(neither->cursorShown(), AutoScrollCursor::None);
    expectCleanEnd(neither, "a target that cannot scroll");
    PumpMessages();

    // The bars stop scrolling mid-run: the next tick ends it.
    setBars(1000, 1000);
    auto* stopped = new AutoScrollWindow(panel, IntPoint(200, 150));
    setBars(50, 50);
    stopped->tick(IntPoint(100, 100));
    expectCleanEnd(stopped, "bars that stopped scrolling");
}

TEST_F(AutoScrollWindowTest, EndingsFollowTheirMessagesAndActivateTheTargetWhenAskedOnScreen)
{
    struct Case {
        const char* what;
        unsigned message;
        WPARAM wParam;
        bool activates;
    };
    const Case cases[] = {
        {"left button", WM_LBUTTONDOWN, MK_LBUTTON, true},
        {"right button", WM_RBUTTONDOWN, MK_RBUTTON, true},
        {"middle button", WM_MBUTTONDOWN, MK_MBUTTON, true},
        {"wheel", WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), true},
        {"middle release after a move", WM_MBUTTONUP, 0, false},
    };
    for (const Case& c : cases) {
        SetFocus(other);
        auto* run = new AutoScrollWindow(panel, IntPoint(200, 150));
        ASSERT_EQ(GetFocus(), run->handle()) << c.what;
        SendMessageA(run->handle(), WM_MOUSEMOVE, 0, MAKELPARAM(60, 20));
        SendMessageA(run->handle(), c.message, c.wParam, MAKELPARAM(60, 20));
        expectCleanEnd(run, c.what);
        if (c.activates)
            EXPECT_EQ(GetFocus(), panel->handle()) << c.what;
        PumpMessages();
    }

    // A middle click without a move keeps it going; the release after a move ends it.
    auto* clicked = new AutoScrollWindow(panel, IntPoint(200, 150));
    SendMessageA(clicked->handle(), WM_MBUTTONUP, 0, MAKELPARAM(20, 20));
    SendMessageA(clicked->handle(), WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
    EXPECT_FALSE(clicked->hasEnded()) << "released where it was pressed";
    EXPECT_FALSE(clicked->hasMoved());
    SendMessageA(clicked->handle(), WM_MOUSEMOVE, 0, MAKELPARAM(21, 20));
    SendMessageA(clicked->handle(), WM_MBUTTONUP, 0, MAKELPARAM(21, 20));
    expectCleanEnd(clicked, "middle release after a one-pixel move");
    PumpMessages();

    // Losing the focus ends it and leaves the focus where it went.
    auto* left = new AutoScrollWindow(panel, IntPoint(200, 150));
    SetFocus(other);
    expectCleanEnd(left, "focus lost");
    EXPECT_EQ(GetFocus(), other) << "the target is not activated";
}

TEST_F(AutoScrollWindowTest, AMiddlePressThatThePanelLeavesStartsARunThatDeletesItselfOnScreen)
{
    InstallAutoScroll();
    const int childrenBefore = panel->children().count();
    SendMessageA(panel->handle(), WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(200, 150));
    HWND marker = GetCapture();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(GetParent(marker), panel->handle());
    EXPECT_EQ(panel->children().count(), childrenBefore + 1);
    SendMessageA(marker, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    EXPECT_EQ(GetCapture(), nullptr);
    PumpMessages();
    EXPECT_FALSE(IsWindow(marker)) << "the ended run deleted itself";
    EXPECT_EQ(panel->children().count(), childrenBefore);
    SetAutoScrollStarter(nullptr);
}

TEST_F(AutoScrollWindowTest, ATargetDestroyedMidRunEndsItCleanlyOnScreen)
{
    auto* run = new AutoScrollWindow(panel, IntPoint(200, 150));
    ASSERT_FALSE(run->hasEnded());
    DestroyWindow(panel->handle());
    EXPECT_TRUE(run->hasEnded());
    EXPECT_EQ(run->tickTimer(), nullptr);
    EXPECT_EQ(TheApp()->timerCount(), timersBefore);
    EXPECT_EQ(GetCapture(), nullptr);
    run->tick(IntPoint(200, 200));   // a late tick changes nothing and touches nothing freed
    EXPECT_TRUE(run->hasEnded());
    // The panel object goes with the host, and the run's object with it.
}

} // namespace
