// The status bar: panes placed from the right with their windows moved into the parts the control
// reports, the default message of pane 0, the side it docks on, and a height change that lays its parent
// out again.

#include "ControlHost.h"

#include "controls/Panel.h"
#include "controls/StatusBar.h"
#include "framework/tests/ModalScript.h"

#include <gtest/gtest.h>
#include <commctrl.h>

#include <string>
#include <vector>

namespace {

// A host whose client area is 500 pixels wide (its border takes one pixel on each side).
ControlHost* HostOf500()
{
    // The right edge is exclusive: 562 - 60 = 502, less the two border pixels. The caller deletes
    // the host, and the tests delete nothing else.
    return new ControlHost(IntRect(60, 60, 562, 362));
}

// Asks the system control rather than the StatusBar object, so it shows what is really on display.
// SB_GETTEXT is given no buffer size, so texts read here must stay below 256 characters.
std::string PaneText(StatusBar* bar, int pane)
{
    char text[256] = {};
    SendMessageA(bar->handle(), SB_GETTEXTA, static_cast<WPARAM>(pane), reinterpret_cast<LPARAM>(text));
    return text;
}

// The rectangle is in the parent's coordinates. For a window in the bar it can be compared
// directly with SB_GETRECT, which answers in the bar's own.
IntRect WindowIn(Window* w)
{
    return w->layoutRule()->windowRectInParent();
}

TEST(StatusBar, WindowPanesArePlacedFromTheRightInThePartsTheControlReports)
{
    // Opened first because the default message of pane 0 comes from the dictionary.
    OpenTestDictionary();
    ControlHost* host = HostOf500();
    auto* bar = new StatusBar(host, nullptr, 0, 77);
    ASSERT_NE(bar->handle(), nullptr);
    EXPECT_EQ(bar->kind(), KindStatusBar);
    auto* left = new Panel(bar, new LayoutRule(), WS_CHILD | WS_VISIBLE, 0);
    auto* right = new Panel(bar, new LayoutRule(), WS_CHILD | WS_VISIBLE, 0);
    // Pane 0 exists from the start, so the first added pane gets index 1. A null pane is refused
    // with -1, and the part count below stays at three.
    EXPECT_EQ(bar->addPane(new StatusPane(bar, left, 60, 0)), 1);
    EXPECT_EQ(bar->addPane(new StatusPane(bar, right, 60, 0)), 2);
    EXPECT_EQ(bar->addPane(nullptr), -1);
    PumpMessages(10);

    int edges[3] = {};
    ASSERT_EQ(SendMessageA(bar->handle(), SB_GETPARTS, 3, reinterpret_cast<LPARAM>(edges)), 3);
    // SB_GETPARTS gives the right edge of each part. Counted back from 500, the two panes of 60
    // start at 440 and 380, and pane 0 takes what is left.
    EXPECT_EQ(std::vector<int>(edges, edges + 3), (std::vector<int>{380, 440, 500}));
    int part = 1;
    for (Window* w : {left, right}) {
        RECT r{};
        SendMessageA(bar->handle(), SB_GETRECT, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(&r));
        EXPECT_TRUE(WindowIn(w).equals(IntRect(r.left, r.top, r.right, r.bottom))) << "part " << part;
        ++part;
    }

    // Pane 0 without a text shows the default message; other panes show nothing.
    EXPECT_EQ(PaneText(bar, 0), TheDictionary().text(StatusReadyMessage));
    EXPECT_STRNE(TheDictionary().text(StatusReadyMessage), "");
    // setPaneText returns the text shown until now, which for an unset pane 0 is the default
    // message. Passing null clears the pane's own text.
    EXPECT_STREQ(bar->setPaneText("Saving", 0).c_str(), TheDictionary().text(StatusReadyMessage));
    EXPECT_EQ(PaneText(bar, 0), "Saving");
    EXPECT_STREQ(bar->setPaneText(nullptr, 0).c_str(), "Saving") << "the previous text";
    EXPECT_EQ(PaneText(bar, 0), TheDictionary().text(StatusReadyMessage));
    bar->setPaneText("12 parts", 1);
    EXPECT_STREQ(bar->setPaneText(nullptr, 1).c_str(), "12 parts");
    EXPECT_EQ(PaneText(bar, 1), "");
    // An index out of range changes nothing and gives an empty string; setPaneStyle answers 0 in
    // the same case.
    EXPECT_STREQ(bar->setPaneText("lost", 7).c_str(), "") << "a pane that does not exist";
    EXPECT_EQ(bar->setPaneStyle(SBT_POPOUT, 0), 1);
    EXPECT_EQ(bar->pane(0)->style, SBT_POPOUT);
    EXPECT_EQ(bar->setPaneStyle(SBT_POPOUT, 9), 0);
    Screenshot("status-bar");

    // A wider host moves the panes along with the bar's right end.
    host->setRect(IntRect(60, 60, 662, 362), true);
    PumpMessages(10);
    ASSERT_EQ(SendMessageA(bar->handle(), SB_GETPARTS, 3, reinterpret_cast<LPARAM>(edges)), 3);
    EXPECT_EQ(std::vector<int>(edges, edges + 3), (std::vector<int>{480, 540, 600}));
    RECT last{};
    SendMessageA(bar->handle(), SB_GETRECT, 2, reinterpret_cast<LPARAM>(&last));
    EXPECT_TRUE(WindowIn(right).equals(IntRect(last.left, last.top, last.right, last.bottom)));
    // The pane began at 440 before, so a left edge beyond 500 proves that it moved.
    EXPECT_GT(last.left, 500);
    delete host;
}

TEST(StatusBar, DocksAtTheTopWithCcsTopElseAtTheBottomAndDoublingItsHeightShrinksTheRest)
{
    struct Case {
        unsigned style;
        int side;
    };
    // CCS_BOTTOM is made of two bits, one of which is CCS_TOP. The third case therefore catches a
    // check that looks at the CCS_TOP bit alone.
    for (const Case c : {Case{CCS_TOP, DockTop}, Case{0, DockBottom}, Case{CCS_BOTTOM, DockBottom}}) {
        ControlHost* host = HostOf500();
        auto* bar = new StatusBar(host, "Ready", c.style, 77);
        auto* rest = new Panel(host, new FillLayoutRule(), WS_CHILD | WS_VISIBLE, 0);
        host->layoutRule()->arrange();
        PumpMessages(10);
        EXPECT_EQ(bar->dockSide(), c.side) << c.style;
        EXPECT_TRUE(bar->style() & CCS_NORESIZE) << "the rule places it, not the control";
        EXPECT_EQ(bar->style() & CCS_BOTTOM, 0u) << "the side bits went to the rule";
        IntRect client;
        host->clientRect(client);
        // The natural height depends on the system's font and theme, so the checks below are made
        // relative to it.
        const int h = bar->height();
        EXPECT_GT(h, 10);
        const IntRect placed = WindowIn(bar);
        EXPECT_EQ(placed.height(), h);
        EXPECT_EQ(c.side == DockTop ? placed.top : placed.bottom, c.side == DockTop ? 0 : client.bottom) << c.style;
        EXPECT_EQ(WindowIn(rest).height(), client.height() - h);

        // setHeight returns the previous height. No arrange() follows here, so the new sizes below
        // show that the bar had its parent laid out itself.
        EXPECT_EQ(bar->setHeight(2 * h), h);
        PumpMessages(10);
        EXPECT_EQ(WindowIn(bar).height(), 2 * h);
        EXPECT_EQ(WindowIn(rest).height(), client.height() - 2 * h) << "the parent was laid out again";
        EXPECT_EQ(c.side == DockTop ? WindowIn(rest).top : WindowIn(rest).bottom,
                  c.side == DockTop ? 2 * h : client.bottom - 2 * h);
        delete host;
    }
}

} // namespace
