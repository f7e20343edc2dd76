// The control base on real windows: binding dialog items, texts, recreation, focus notices, Tab between
// controls, colours and scrolling.

#include "ControlHost.h"

#include "controls/Button.h"
#include "controls/StaticText.h"
#include "framework/GdiObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs controls against real windows: a test puts plain Win32 children or self-made controls on a
// fresh ControlHost, then compares what the control object reports with what Win32 says about its
// handle. Messages are mostly sent straight to a window procedure, so results can be checked on
// the next line without pumping. The host stands in for the framework's parent: it steps Tab
// through its children and counts the commands that reach it.
struct ControlFixture : ::testing::Test {
    void SetUp() override { host = std::make_unique<ControlHost>(); }
    void TearDown() override
    {
        // The host goes first, so that messages left by its destruction are dispatched before the
        // next test makes its window.
        host.reset();
        PumpMessages(5);
    }
    // Takes edges, not a size: at(10, 10, 120, 40) is a place 110 wide and 30 high.
    LayoutRule* at(int left, int top, int right, int bottom)
    {
        return LayoutRule::constructWithRect(IntRect(left, top, right, bottom));
    }
    std::unique_ptr<ControlHost> host;
};

TEST_F(ControlFixture, DialogItemsBindByIdAndMissingItemsLeaveNoWindow)
{
    HWND item = host->addItem("STATIC", "From template", 0, 300, IntRect(10, 10, 200, 30));
    // The constructor looks the id up among the host's children, so the item has to exist before
    // the control.
    auto* bound = new StaticText(host.get(), 300);
    EXPECT_EQ(bound->handle(), item);
    EXPECT_TRUE(bound->isDialogItem());
    EXPECT_TRUE(bound->isVisible());
    EXPECT_STREQ(bound->text().c_str(), "From template");
    EXPECT_EQ(WindowFromHandle(item), bound);

    // No child has id 399. The control still exists without a window, and its calls must answer 0,
    // an empty text or null.
    auto* missing = new StaticText(host.get(), 399);
    EXPECT_EQ(missing->handle(), nullptr);
    EXPECT_EQ(missing->setText(String("x")), 0);
    EXPECT_EQ(missing->setTextF("%d", 1), 0);
    EXPECT_STREQ(missing->text().c_str(), "");
    EXPECT_EQ(missing->scrollLine(1, 1), 0);
    EXPECT_EQ(missing->beginDraw(), nullptr);

    // Recreating a dialog item makes a window of the control's own at the item's place.
    HWND second = host->addItem("STATIC", "Item", 0, 301, IntRect(10, 40, 200, 60));
    auto* item2 = new StaticText(host.get(), 301);
    EXPECT_EQ(item2->recreate(), 1);
    EXPECT_FALSE(item2->isDialogItem());
    EXPECT_NE(item2->handle(), second);
    EXPECT_STREQ(item2->text().c_str(), "Item");
    // The control was given only a parent and an id, so this rectangle can only have come from the
    // item.
    EXPECT_TRUE(item2->layoutRule()->windowRectInParent().equals(IntRect(10, 40, 200, 60)));

    // A dialog item's window is its dialog's: deleting the control leaves it.
    delete bound;
    EXPECT_TRUE(IsWindow(item));
    // The handle outlives the control, so its entry in the lookup must go, or it would lead to a
    // deleted object.
    EXPECT_EQ(WindowFromHandle(item), nullptr);
}

TEST_F(ControlFixture, RecreatingKeepsPlaceVisibilityAndFocusNotices)
{
    // BS_NOTIFY makes a Win32 button send its focus notices to the parent.
    auto* button = new PushButton(host.get(), at(10, 10, 120, 40), WS_CHILD | WS_VISIBLE | BS_NOTIFY, "Press", 310);
    ASSERT_NE(button->handle(), nullptr);
    EXPECT_EQ(button->handlerCount(), 2) << "the set-focus and kill-focus notices";
    EXPECT_EQ(SendMessageA(button->handle(), WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB, DLGC_WANTTAB);
    EXPECT_NE(button->dialogCode() & DLGC_DEFPUSHBUTTON, 0u);

    HWND old = button->handle();
    // Changed before recreate(), so that the check for BS_MULTILINE below shows the new window
    // taking the control's current style.
    button->setStyle(button->style() | BS_MULTILINE);
    EXPECT_EQ(button->recreate(), 1);
    EXPECT_NE(button->handle(), old);
    EXPECT_FALSE(IsWindow(old));
    EXPECT_TRUE(IsWindowVisible(button->handle()));
    EXPECT_TRUE(button->hasStyle(BS_MULTILINE));
    EXPECT_STREQ(button->text().c_str(), "Press");
    // Still two: recreating must not add the notices a second time.
    EXPECT_EQ(button->handlerCount(), 2);
    const IntRect r = button->layoutRule()->windowRectInParent();
    EXPECT_TRUE(r.equals(IntRect(10, 10, 120, 40)));
}

TEST_F(ControlFixture, TabMovesTheFocusThroughTheTabRoot)
{
    SetForegroundWindow(host->handle());
    SetActiveWindow(host->handle());
    auto* first = new PushButton(host.get(), at(10, 10, 110, 40), WS_CHILD | WS_VISIBLE | WS_TABSTOP, "1", 320);
    auto* second = new PushButton(host.get(), at(10, 50, 110, 80), WS_CHILD | WS_VISIBLE | WS_TABSTOP, "2", 321);
    auto* third = new PushButton(host.get(), at(10, 90, 110, 120), WS_CHILD | WS_VISIBLE | WS_TABSTOP, "3", 322);
    SetFocus(first->handle());
    if (GetFocus() != first->handle())
        GTEST_SKIP() << "this display gives no focus";

    // Sent messages leave the key state alone, so Shift is set explicitly; a Shift left down would
    // reverse the direction.
    BYTE keys[256] = {};
    SetKeyboardState(keys);
    SendMessageA(first->handle(), WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(GetFocus(), second->handle());
    SendMessageA(second->handle(), WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(GetFocus(), third->handle());
    // In ControlHost::step the third child has index 2; one further is 3, and (3 + 3) % 3 wraps to
    // 0. Backwards from 0 it is (-1 + 3) % 3 = 2.
    SendMessageA(third->handle(), WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(GetFocus(), first->handle()) << "the top tab root wraps";

    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    SendMessageA(first->handle(), WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(GetFocus(), third->handle());
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);

    // Without a tab root the key goes on to the control.
    host->setTabRoot(false);
    EXPECT_EQ(SendMessageA(third->handle(), WM_KEYDOWN, VK_TAB, 0), 0);
    EXPECT_EQ(GetFocus(), third->handle());
}

TEST_F(ControlFixture, ColoursScrollingAndHandlers)
{
    auto* label = new StaticText(host.get(), at(10, 10, 200, 60), WS_CHILD | WS_VISIBLE | WS_VSCROLL, "x", 330);
    ASSERT_NE(label->handle(), nullptr);
    label->setBackgroundColour(Colour(10, 20, 30), false);
    const Colour previous = label->setTextColour(Colour(200, 0, 0), false);
    EXPECT_EQ(previous.value, GetSysColor(COLOR_BTNTEXT));
    HDC dc = GetDC(host->handle());
    // Win32 asks the parent for a static's colours, so the message goes to the host with the
    // label's handle. The reply is the brush; the two colours are set on the DC.
    const LRESULT brush = SendMessageA(host->handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(label->handle()));
    EXPECT_EQ(brush, reinterpret_cast<LRESULT>(label->backgroundBrush()->hbrush()));
    EXPECT_EQ(GetTextColor(dc), RGB(200, 0, 0));
    EXPECT_EQ(GetBkColor(dc), RGB(10, 20, 30));
    ReleaseDC(host->handle(), dc);

    SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 10, 5, 0, 0};
    SetScrollInfo(label->handle(), SB_VERT, &info, FALSE);
    EXPECT_EQ(label->scrollLine(1, 0), 1);
    EXPECT_EQ(GetScrollPos(label->handle(), SB_VERT), 0) << "nothing above the top";
    for (int i = 0; i < 8; ++i)
        label->scrollLine(1, 1);
    EXPECT_EQ(GetScrollPos(label->handle(), SB_VERT), 6) << "the last page starts at 10 - 5 + 1";

    // A handler on the control's own list runs for its reflected commands.
    struct Counter {
        int n = 0;
        int count(WindowMessage&) { ++n; return 1; }
    } counter;
    HWND item = host->addItem("BUTTON", "b", BS_PUSHBUTTON, 331, IntRect(10, 70, 100, 95));
    // Declared after counter and so destroyed before it, as the handler holds the counter's
    // address.
    Button button(host.get(), 331);
    ASSERT_EQ(button.handle(), item);
    button.setHandler(&counter, &Counter::count);
    // The click sends WM_COMMAND to the host, whose onCommand counts it and returns 0; the
    // button's own handler runs as well.
    SendMessageA(item, BM_CLICK, 0, 0);
    EXPECT_EQ(counter.n, 1);
    EXPECT_EQ(host->commands, 1) << "the parent was asked first";
}

} // namespace
