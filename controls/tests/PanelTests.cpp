// Panels and their drawing-context stack, the hover tip (asking, showing, placing inside the work area,
// hiding) and the common-controls tooltip.

#include "ControlHost.h"

#include "controls/HoverTip.h"
#include "controls/Panel.h"
#include "controls/ToolTip.h"
#include "controls/Button.h"
#include "framework/DrawContext.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Two panels are compared to see that each has a window class of its own, and one of them is then
// taken through its stack of contexts until it is empty.
TEST(Panel, ClassesPerPanelAndTheDrawContextStack)
{
    ControlHost host;
    Panel first(&host, LayoutRule::constructWithRect(IntRect(0, 0, 50, 50)), WS_CHILD | WS_VISIBLE, 0);
    Panel second(&host, LayoutRule::constructWithRect(IntRect(50, 0, 100, 50)), WS_CHILD | WS_VISIBLE, 0);
    ASSERT_NE(first.handle(), nullptr);
    ASSERT_NE(second.handle(), nullptr);
    EXPECT_EQ(first.kind(), KindPanel);
    EXPECT_TRUE(first.wheelScrolls());
    // Only the difference is checked: the number counts on from panel to panel, so its start
    // depends on what ran earlier in the process.
    int a = 0, b = 0;
    ASSERT_EQ(sscanf(first.windowClassName().c_str(), "BRX:t8:n%d", &a), 1);
    ASSERT_EQ(sscanf(second.windowClassName().c_str(), "BRX:t8:n%d", &b), 1);
    EXPECT_EQ(b, a + 1);
    char className[64] = {};
    // Windows itself is asked, so the name the panel reports must be the one its window was really
    // created with.
    GetClassNameA(first.handle(), className, sizeof(className));
    EXPECT_STREQ(className, first.windowClassName().c_str());

    DrawContext* own = first.drawContext();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->window(), &first);
    DrawContext extra(&first);
    // Pushing answers the context that was current before, popping the one taken off.
    EXPECT_EQ(first.pushDrawContext(&extra), own);
    EXPECT_EQ(first.drawContext(), &extra);
    EXPECT_EQ(first.popDrawContext(), &extra);
    EXPECT_EQ(first.drawContext(), own);
    // The panel's own context can be popped too. From then on the test holds it and deletes it at
    // the end.
    EXPECT_EQ(first.popDrawContext(), own);
    EXPECT_EQ(first.drawContext(), nullptr) << "no current context until another is pushed";
    // Popping an empty stack answers null and leaves it empty.
    EXPECT_EQ(first.popDrawContext(), nullptr);
    EXPECT_EQ(first.drawContext(), nullptr);
    delete own;
}

TEST(Panel, AdoptsADialogItem)
{
    ControlHost host;
    HWND item = host.addItem("STATIC", "", 0, 500, IntRect(5, 5, 80, 40));
    // With a number in place of a layout, the panel takes over the existing child window with that
    // id and creates none.
    Panel adopted(&host, 500);
    EXPECT_EQ(adopted.handle(), item);
    EXPECT_EQ(WindowFromHandle(item), &adopted);
    ASSERT_NE(adopted.drawContext(), nullptr);
    EXPECT_EQ(adopted.drawContext()->fontCount(), 1);
    // No item has the id 599, so the panel stays without a window and without a context.
    Panel none(&host, 599);
    EXPECT_EQ(none.handle(), nullptr);
    EXPECT_EQ(none.drawContext(), nullptr);
}

// An owner that answers tip requests from a settable answer and counts its button presses.
class TipOwner : public Window {
public:
    // A popup without a parent, placed by screen coordinates, so client point (20, 20) of an owner
    // at (100, 100) is (120, 120) on the screen.
    TipOwner(const IntRect& r) : Window(nullptr, LayoutRule::constructWithRect(r), 0)
    {
        ControlHostApp();
        registerClass("BrxTipOwner", 0, nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(COLOR_BTNSHADOW + 1)), nullptr);
        createHandle("BrxTipOwner", "owner", WS_POPUP | WS_VISIBLE, 0, &r, nullptr, 0);
    }
    // This is how the tip asks: lParam carries the address of a TipInfo, which the owner fills in
    // place before it returns.
    void onDeferred(LPARAM lParam) override
    {
        ++requests;
        TipInfo* tip = reinterpret_cast<TipInfo*>(lParam);
        tip->text = text.c_str();
        tip->rect = rect;
        tip->align = align;
        tip->show = show;
    }
    // Counts the presses that still reach the owner when a tip is in front of it.
    int onButtonDown(WindowMessage&) override
    {
        ++presses;
        return 0;
    }
    std::string text = "Cell text";
    // In client coordinates of the owner; the tip is placed over this rectangle.
    IntRect rect{10, 10, 60, 30};
    // With -1 the tip starts at the rectangle's left edge and grows to the right, with 1 it grows
    // to the left.
    int align = -1;
    int show = 1;
    int requests = 0;
    int presses = 0;
};

struct PaintCounter {
    int n = 0;
    int count(WindowMessage&) { ++n; return 0; }
};

// Stands in for the keyboard, so that the result does not depend on whether the real Ctrl key is
// down.
bool ctrlHeld = false;
bool readCtrl() { return ctrlHeld; }

struct HoverFixture : ::testing::Test {
    void TearDown() override
    {
        // The reader is set for the class and not for one tip, so it would carry over into the
        // next test.
        HoverTip::setControlKeyReader(nullptr);
        ctrlHeld = false;
        PumpMessages(5);
    }
    // Moves the mouse to a client point of the owner and tells the owner.
    static void moveTo(Window& owner, int x, int y)
    {
        const IntPoint s = owner.clientToScreen(IntPoint(x, y));
        SetCursorPos(s.x, s.y);
        // The message is sent, not posted: the owner has handled the move by the time moveTo
        // returns, and nothing needs to be pumped.
        SendMessageA(owner.handle(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    }
};

TEST_F(HoverFixture, ShowsWhatTheOwnerAnswersAndHidesOnAClick)
{
    TipOwner owner(IntRect(100, 100, 400, 300));
    HoverTip tip(&owner, 0);
    PaintCounter paints;
    tip.addHandler(&paints, &PaintCounter::count, WM_PAINT);
    moveTo(owner, 20, 20);
    POINT cursor;
    GetCursorPos(&cursor);
    // Some displays do not let a program place the cursor; the positions checked below would mean
    // nothing there, so the test is skipped.
    if (cursor.x != 120 || cursor.y != 120)
        GTEST_SKIP() << "the cursor cannot be placed on this display";
    EXPECT_GE(owner.requests, 1);
    ASSERT_TRUE(tip.isShown());
    EXPECT_TRUE(IsWindowVisible(tip.handle()));
    // While the tip is shown, the owner holds the mouse capture.
    EXPECT_EQ(GetCapture(), owner.handle());
    const IntRect shown = ScreenRect(tip.handle());
    // The owner's corner at 100 plus the rectangle's 10 gives 110, in both directions.
    EXPECT_EQ(shown.left, 110);
    EXPECT_EQ(shown.top, 110);
    EXPECT_GE(shown.width(), 50) << "at least the owner's rectangle";
    // The display may expose the new window more than once; count from when its painting has settled.
    for (int settled = -1; settled != paints.n;) {
        // The loop ends when a whole round of pumping brings no further paint. Starting at -1, it
        // runs at least once.
        settled = paints.n;
        PumpMessages(60);
    }
    const int paintsAfterShow = paints.n;
    EXPECT_GE(paintsAfterShow, 1);

    // The same answer at another point changes nothing.
    const int asked = owner.requests;
    moveTo(owner, 25, 22);
    PumpMessages(20);
    // The owner is asked again on each move; it is the unchanged answer that spares the repaint.
    EXPECT_GT(owner.requests, asked);
    EXPECT_EQ(paints.n, paintsAfterShow);
    EXPECT_TRUE(ScreenRect(tip.handle()).equals(shown));

    // A new text is painted.
    owner.text = "Another cell text that is longer";
    moveTo(owner, 26, 22);
    PumpMessages(20);
    EXPECT_GT(paints.n, paintsAfterShow);
    EXPECT_GT(ScreenRect(tip.handle()).width(), shown.width());

    // A press in the owner hides the tip and still reaches the owner.
    SendMessageA(owner.handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(26, 22));
    EXPECT_FALSE(tip.isShown());
    EXPECT_FALSE(IsWindowVisible(tip.handle()));
    EXPECT_EQ(owner.presses, 1);

    // An owner that wants no tip here.
    owner.show = 0;
    moveTo(owner, 30, 30);
    EXPECT_FALSE(tip.isShown());
}

TEST_F(HoverFixture, WaitsForTheDelayUnlessCtrlIsHeld)
{
    TipOwner owner(IntRect(100, 100, 400, 300));
    HoverTip tip(&owner, 200);
    HoverTip::setControlKeyReader(&readCtrl);
    moveTo(owner, 20, 20);
    EXPECT_FALSE(tip.isShown());
    EXPECT_TRUE(tip.isWaiting());
    // The owner is not asked before the delay is over, so it has no work for a mouse just passing
    // by.
    EXPECT_EQ(owner.requests, 0);
    // The timers are fired by hand, as no message loop runs here.
    ControlHostApp()->fireTimers();
    EXPECT_FALSE(tip.isShown()) << "200 ms have not passed";
    // Waits in steps of 10 ms and gives up after 5000, so a tip that does not appear fails the
    // test and does not hang it.
    for (int waited = 0; waited < 5000 && !tip.isShown(); waited += 10) {
        Sleep(10);
        ControlHostApp()->fireTimers();
    }
    POINT cursor;
    GetCursorPos(&cursor);
    if (cursor.x != 120 || cursor.y != 120)
        GTEST_SKIP() << "the cursor cannot be placed on this display";
    EXPECT_TRUE(tip.isShown());
    EXPECT_FALSE(tip.isWaiting());
    tip.hide();

    ctrlHeld = true;
    // No timer is fired after this move, so the tip can come from the move alone.
    moveTo(owner, 22, 20);
    EXPECT_TRUE(tip.isShown()) << "with Ctrl held the tip shows at once";
    EXPECT_FALSE(tip.isWaiting());
}

TEST_F(HoverFixture, StaysInsideTheWorkAreaAtItsEdges)
{
    const IntRect work = WorkArea();
    // An owner at the right edge, its cell running out of the screen.
    TipOwner owner(IntRect(work.right - 200, work.top + 50, work.right, work.top + 250));
    // The owner is 200 wide and ends at the work area's edge, so a rectangle up to 300 reaches 100
    // pixels beyond it.
    owner.rect = IntRect(150, 10, 300, 30);
    owner.text = "A cell near the right edge of the screen";
    HoverTip tip(&owner, 0);
    moveTo(owner, 160, 20);
    POINT cursor;
    GetCursorPos(&cursor);
    // Client x 160 in a 200-pixel owner is 40 pixels from the right edge.
    if (cursor.x != work.right - 40)
        GTEST_SKIP() << "the cursor cannot be placed on this display";
    ASSERT_TRUE(tip.isShown());
    IntRect r = ScreenRect(tip.handle());
    EXPECT_EQ(r.right, work.right) << "moved left by what stuck out";
    EXPECT_GE(r.left, work.left);
    Screenshot("tip-at-right-edge");

    // Growing to the left from a cell at the left edge: moved right.
    TipOwner left(IntRect(work.left, work.top + 300, work.left + 200, work.top + 500));
    // The rectangle is just 20 pixels wide at the screen's left edge, so a longer text growing to
    // the left has to leave the work area.
    left.rect = IntRect(0, 10, 20, 30);
    left.align = 1;
    left.text = "Grows to the left past the screen edge";
    HoverTip leftTip(&left, 0);
    moveTo(left, 10, 20);
    ASSERT_TRUE(leftTip.isShown());
    r = ScreenRect(leftTip.handle());
    EXPECT_EQ(r.left, work.left);
    Screenshot("tip-at-left-edge");
    leftTip.hide();

    // Wider than the work area: the work area's width and one line per width.
    std::string wide;
    while (static_cast<int>(wide.size()) < 600)
        wide += "a long text without end ";
    owner.text = wide;
    // Hidden first, so that the next move shows the tip afresh with the long text.
    tip.hide();
    moveTo(owner, 161, 20);
    ASSERT_TRUE(tip.isShown());
    const IntRect placed = tip.placement();
    EXPECT_EQ(placed.width(), work.width());
    EXPECT_GE(placed.left, work.left);
    EXPECT_LE(placed.right, work.right);
    // The text is measured again here with the owner's font, so the expected height follows the
    // font of the machine.
    DrawContext measure;
    measure.begin();
    measure.pushFont(owner.font());
    const IntPoint oneLine = measure.textExtent(wide.c_str());
    const IntPoint x = measure.textExtent("X");
    measure.popFont();
    measure.end();
    // Two widths of "X" are added as a margin. With a work area of 1000, a text of 2980 and an X
    // of 10, 3000 / 1000 + 1 gives 4 lines, and 4 * 20 = 80 pixels of height.
    const int lines = (oneLine.x + 2 * x.x) / work.width() + 1;
    EXPECT_EQ(placed.height(), lines * 20) << "the owner's 20-pixel cell, once per line";
}

TEST(ToolTip, ToolsAddedAndRemoved)
{
    ControlHost host;
    auto* button = new PushButton(&host, LayoutRule::constructWithRect(IntRect(10, 10, 100, 40)),
                                  WS_CHILD | WS_VISIBLE, "Tip", 600);
    ToolTip tips(&host, 0);
    ASSERT_NE(tips.handle(), nullptr);
    EXPECT_EQ(tips.addTool(button, "Presses the button"), 1);
    // The common control is asked for its own count, so the tool is known to have arrived there
    // and not just in the wrapper.
    EXPECT_EQ(SendMessageA(tips.handle(), TTM_GETTOOLCOUNT, 0, 0), 1);
    // A null text is accepted for a tool that exists.
    EXPECT_EQ(tips.setToolText(button, nullptr), 1);
    EXPECT_EQ(tips.removeTool(button), 1);
    EXPECT_EQ(SendMessageA(tips.handle(), TTM_GETTOOLCOUNT, 0, 0), 0);
    // A Window object without a window handle gives the control nothing to watch, so it is refused
    // just as null is.
    Window windowless(&host, nullptr, 0);
    EXPECT_EQ(tips.addTool(&windowless, "x"), 0);
    EXPECT_EQ(tips.addTool(nullptr, "x"), 0);
    tips.disableWindow();
    EXPECT_FALSE(IsWindowEnabled(tips.handle()));
    tips.enableWindow();
    EXPECT_TRUE(IsWindowEnabled(tips.handle()));
}

} // namespace
