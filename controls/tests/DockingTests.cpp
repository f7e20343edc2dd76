// Bars on an MDI frame, moved by the real mouse (SendInput on the test display): docked on each side in a
// rebar of its own (ids 51 to 54, laid out top, left, right, bottom), torn off into floating windows,
// docked again from a floating window, floating windows sized by their edges, the frame's commands reaching
// every button, and the bar layout hiding, showing and restoring everything. Screenshots of bars on all four
// sides and floating are saved as docking-four-sides.png and docking-moved.png.

#include "ControlHost.h"

#include "controls/BarHooks.h"
#include "controls/FloatingToolBar.h"
#include "controls/ReBar.h"
#include "controls/ToolBar.h"
#include "framework/CommandEntryList.h"
#include "framework/MdiFrame.h"
#include "framework/Menu.h"
#include "framework/tests/ModalScript.h"

#include <gtest/gtest.h>
#include <commctrl.h>

#include <string>
#include <vector>

namespace {

// A frame whose own commands are counted.
class BarFrame : public MdiFrame {
public:
    BarFrame()
        : MdiFrame("Bars", LayoutRule::constructWithRect(IntRect(0, 0, 900, 640)), WS_OVERLAPPEDWINDOW | WS_VISIBLE)
    {
    }
    using MdiFrame::onCommand;
    int onCommand(WindowMessage& m) override
    {
        commands.push_back(LOWORD(m.wParam));
        return 1;
    }
    std::vector<int> commands;
};

struct DockingFixture : ::testing::Test {
    void SetUp() override
    {
        ControlHostApp()->loadImageCache();
        InstallFrameBarHooks();
        frame = new BarFrame();
        Menu* menuBar = Menu::constructNew(-1, frame);
        Menu* edit = Menu::constructPopup(-1, nullptr);
        edit->appendText("&Cut", 601);
        edit->appendText("&Copy", 602);
        menuBar->appendSubmenu(edit, "&Edit");
        frame->setMenu(menuBar, true);
        Menu* windowMenu = Menu::constructNew(-1, nullptr);
        windowMenu->appendSubmenu(Menu::constructPopup(-1, nullptr), "&Window");
        client = new MdiClient(frame, WS_VISIBLE, windowMenu, 1000);
        frame->setClient(client);
        // Five bars: one for each side and one floating.
        const int sides[] = {DockTop, DockLeft, DockRight, DockBottom, BarFloating};
        for (int i = 0; i < 5; ++i) {
            auto* bar = new ToolBar(frame, 100 + i);
            bar->useSharedImages();
            for (int b = 0; b < 3 + i; ++b)
                bar->addButton(601 + (b + i) % 8, (3 * i + b) % 40, "Tip");
            bar->setText((std::string("Bar ") + std::to_string(i)).c_str());
            bars.push_back(bar);
            layout.add(100 + i, bar, sides[i], IntPoint(300, 200), true);
        }
        frame->setBarLayout(&layout);
        frame->applyBarLayout();
        PumpMessages(30);
    }
    void TearDown() override
    {
        SendMouse(0, 1200, 1000);
        PumpMessages(5);
        frame->setBarLayout(nullptr);
        delete frame;
        PumpMessages(5);
    }
    ReBar* dock(int side) { return static_cast<ReBar*>(frame->dockBarOf(side)); }
    IntPoint frameClient(int x, int y) { return frame->clientToScreen(IntPoint(x, y)); }
    IntRect frameClientRect()
    {
        IntRect r;
        frame->clientRect(r);
        return r;
    }
    // An empty part of a bar: the gap between its first two buttons.
    IntPoint emptyPartOf(ToolBar* bar)
    {
        const IntRect a = bar->item(0)->rect();
        const bool vertical = bar->barOrientation() == CCS_VERT;
        return bar->clientToScreen(vertical ? IntPoint((a.left + a.right) / 2, a.bottom)
                                            : IntPoint(a.right, (a.top + a.bottom) / 2));
    }
    void drag(const IntPoint& from, const IntPoint& to) { DragMouse(from, to); }
    BarFrame* frame = nullptr;
    MdiClient* client = nullptr;
    std::vector<ToolBar*> bars;
    CommandEntryList layout;
};

TEST_F(DockingFixture, ALayoutPutsBarsOnFourSidesInRebarsOfTheirOwnAndOneFloating)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(frame->dockSideOf(100 + i), layout.find(100 + i)->defaultSide) << "bar " << i;
    EXPECT_EQ(frame->dockSideOf(104), 0);
    EXPECT_EQ(frame->floatingIndexOf(104), 0);
    EXPECT_EQ(frame->floatingIndexOf(100), -1);

    // Rebars 51 to 54, in the children's order top, left, right, bottom, all before the client.
    std::vector<int> order;
    for (Window* child : frame->children())
        if (child->kind() == KindReBar)
            order.push_back(GetDlgCtrlID(child->handle()));
    EXPECT_EQ(order, (std::vector<int>{52, 51, 53, 54}));
    EXPECT_GT(frame->children().indexOf(client), frame->children().indexOf(dock(DockBottom)));
    for (int side = DockLeft; side <= DockBottom; ++side) {
        ASSERT_NE(dock(side), nullptr);
        EXPECT_EQ(GetParent(bars[size_t(side == DockTop ? 0 : side == DockLeft ? 1 : side == DockRight ? 2 : 3)]->handle()),
                  dock(side)->handle());
        EXPECT_EQ(dock(side)->isVertical(), side == DockLeft || side == DockRight);
    }
    EXPECT_EQ(bars[1]->barOrientation(), CCS_VERT) << "the left rebar turns its bar";

    // Each rebar's dock rule follows its thickness; the client fills what they leave.
    const IntRect inner = frameClientRect();
    const IntRect area = client->layoutRule()->windowRectInParent();
    for (int side = DockLeft; side <= DockBottom; ++side) {
        auto* rule = dynamic_cast<DockLayoutRule*>(dock(side)->layoutRule());
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->size(), dock(side)->thickness()) << "side " << side;
        EXPECT_GT(rule->size(), 20) << "side " << side;
    }
    EXPECT_EQ(area.top, inner.top + dock(DockTop)->thickness());
    EXPECT_EQ(area.left, inner.left + dock(DockLeft)->thickness());
    EXPECT_EQ(area.right, inner.right - dock(DockRight)->thickness());
    EXPECT_EQ(area.bottom, inner.bottom - dock(DockBottom)->thickness());

    auto* floating = static_cast<FloatingToolBar*>(frame->floatingBar(0));
    EXPECT_TRUE(IsWindowVisible(floating->handle()));
    EXPECT_EQ(WindowText(floating->handle()), "Bar 4") << "the window takes its first bar's title";
    Screenshot("docking-four-sides");
}

TEST_F(DockingFixture, TheFramesCommandsReachTheMenuAndEveryKindOfBar)
{
    // A bar of the frame's own layout, docked on top without a rebar.
    auto* own = new ToolBar(frame, new DockLayoutRule(DockTop, 0), WS_CHILD, 200);
    own->useSharedImages();
    own->addButton(601, 4, "Cut");
    own->layout();
    // Docked, in a rebar, floating, and the others that carry the id.
    std::vector<ToolBar*> holders{own};
    for (ToolBar* bar : bars)
        if (bar->indexOf(601) >= 0)
            holders.push_back(bar);
    ASSERT_GE(holders.size(), 3u);
    ASSERT_EQ(holders.back(), bars[4]);
    const int expected = 1 + static_cast<int>(holders.size());
    EXPECT_EQ(frame->enableCommand(601, false), expected);
    EXPECT_EQ(GetMenuState(frame->menu()->handle(), 601, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
    for (ToolBar* bar : holders)
        EXPECT_EQ(bar->item(bar->indexOf(601))->enabled, 0) << bar->barId();
    EXPECT_EQ(frame->checkCommand(601, true), expected);
    EXPECT_EQ(GetMenuState(frame->menu()->handle(), 601, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    for (ToolBar* bar : holders)
        EXPECT_TRUE(bar->item(bar->indexOf(601))->isDown()) << bar->barId();
    frame->enableCommand(601, true);

    // A click on a floating bar's button reaches the frame.
    ToolBar* floating = bars[4];
    const IntPoint button = floating->clientToScreen(floating->item(1)->rect().centre());
    drag(button, button);
    EXPECT_EQ(frame->commands, (std::vector<int>{floating->item(1)->command()}));
}

TEST_F(DockingFixture, DraggedBarsDockOnEachSideFloatInTheMiddleAndAlwaysFloatWithShift)
{
    ToolBar* bar = bars[0];
    const IntRect inner = frameClientRect();
    const int midX = (inner.left + inner.right) / 2, midY = (inner.top + inner.bottom) / 2;
    // Points in each side's edge zone, outside the other rebars.
    const IntPoint zones[5] = {{}, frameClient(inner.left + 3, midY), frameClient(midX, inner.top + 3),
                               frameClient(inner.right - 3, midY), frameClient(midX, inner.bottom - 3)};

    // A press on an empty part of the bar in its rebar starts the rebar's drag.
    const IntPoint start = emptyPartOf(bar);
    SendMouse(0, start.x, start.y);
    PumpMessages(10);
    SendMouse(MOUSEEVENTF_LEFTDOWN, start.x, start.y);
    PumpMessages(10);
    EXPECT_TRUE(dock(DockTop)->isDragging());
    EXPECT_EQ(dock(DockTop)->draggedId(), 100);
    SendMouse(MOUSEEVENTF_LEFTUP, start.x, start.y);
    PumpMessages(10);
    EXPECT_FALSE(dock(DockTop)->isDragging());
    EXPECT_EQ(frame->dockSideOf(100), DockTop) << "released inside its rebar: it stays";

    for (int side : {DockLeft, DockRight, DockBottom, DockTop}) {
        drag(emptyPartOf(bar), zones[side]);
        EXPECT_EQ(frame->dockSideOf(100), side) << "dragged to side " << side;
        EXPECT_EQ(layout.find(100)->side, side);
        EXPECT_EQ(GetParent(bar->handle()), dock(side)->handle());
    }

    drag(emptyPartOf(bar), frameClient(midX, midY));
    EXPECT_EQ(frame->dockSideOf(100), 0) << "dropped in the middle it floats";
    ASSERT_GE(frame->floatingIndexOf(100), 0);
    EXPECT_EQ(layout.find(100)->side, BarFloating);

    // With Shift held a bar floats even when dropped on a side's edge zone or another rebar. (Under Wine the
    // pointer's own events bring the key state back to the X server's, which SendInput's Shift never
    // reaches: the drag's last step is made here with the thread's key state set.)
    ToolBar* left = bars[1];
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    ASSERT_LT(GetKeyState(VK_SHIFT), 0);
    EXPECT_EQ(frame->moveBar(101, zones[DockRight]), 1);
    const int floatingAt = frame->floatingIndexOf(101);
    EXPECT_EQ(frame->moveBar(101, zones[DockBottom]), 0) << "a floating bar with Shift held stays afloat";
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(frame->floatingIndexOf(101), floatingAt);
    EXPECT_EQ(frame->dockSideOf(101), 0);
    EXPECT_GE(frame->floatingIndexOf(101), 0);
    EXPECT_EQ(left->barOrientation(), 0) << "a floating bar lies horizontal";

    // Without Shift, a floating bar dropped in the middle stays where it is, and a docked bar dropped just
    // inside its own edge zone does nothing.
    EXPECT_EQ(frame->moveBar(101, frameClient(midX, midY)), 0);
    EXPECT_EQ(frame->moveBar(102, zones[DockRight]), 0);
    EXPECT_EQ(frame->moveBar(999, zones[DockRight]), 0) << "a bar the frame does not hold";
    Screenshot("docking-moved");
}

TEST_F(DockingFixture, AFloatingWindowDraggedOverADockAreaDocksItsBarAndStopsMoving)
{
    auto* floating = static_cast<FloatingToolBar*>(frame->floatingBar(0));
    ToolBar* bar = bars[4];
    IntRect before;
    floating->windowRect(before);
    // Moved by its client area (the bar's empty part hands the press to the window).
    const IntPoint grip = emptyPartOf(bar);
    const IntPoint free = frameClient(500, 300);
    drag(grip, free);
    IntRect after;
    floating->windowRect(after);
    EXPECT_EQ(after.left - before.left, free.x - grip.x);
    EXPECT_EQ(after.top - before.top, free.y - grip.y);
    EXPECT_EQ(frame->floatingIndexOf(104), 0) << "moving around the middle it keeps floating";

    // Over the bottom rebar the bar docks; the window stops moving and hides.
    const IntPoint press = emptyPartOf(bar);
    SendMouse(0, press.x, press.y);
    PumpMessages(10);
    SendMouse(MOUSEEVENTF_LEFTDOWN, press.x, press.y);
    PumpMessages(10);
    EXPECT_TRUE(floating->isMoving());
    IntRect bottom;
    dock(DockBottom)->windowRect(bottom);
    const IntPoint over((bottom.left + bottom.right) / 2, (bottom.top + bottom.bottom) / 2);
    SendMouse(0, over.x, over.y);
    PumpMessages(10);
    EXPECT_EQ(frame->dockSideOf(104), DockBottom);
    EXPECT_FALSE(floating->isMoving());
    EXPECT_NE(GetCapture(), floating->handle());
    EXPECT_FALSE(IsWindowVisible(floating->handle()));
    SendMouse(MOUSEEVENTF_LEFTUP, over.x, over.y);
    PumpMessages(10);
    EXPECT_EQ(frame->dockSideOf(104), DockBottom);
}

TEST_F(DockingFixture, AFloatingWindowSizedByItsEdgesFollowsItsBar)
{
    auto* floating = static_cast<FloatingToolBar*>(frame->floatingBar(0));
    ToolBar* bar = bars[4]; // seven buttons in one row
    IntRect client;
    floating->clientRect(client);
    IntRect frameRect;
    floating->windowRect(frameRect);

    // The right edge dragged left by two buttons: five fit in a row, the window takes the bar's new size.
    const int step = bar->item(1)->rect().left - bar->item(0)->rect().left;
    const IntPoint edge(frameRect.right - 2, (frameRect.top + frameRect.bottom) / 2);
    ASSERT_EQ(SendMessageA(floating->handle(), WM_NCHITTEST, 0, MAKELPARAM(edge.x, edge.y)), HTRIGHT);
    drag(edge, IntPoint(frameRect.right - 2 * step, edge.y));
    EXPECT_EQ(bar->item(5)->rect().left, bar->item(0)->rect().left) << "the sixth button starts the second row";
    IntRect narrow;
    floating->clientRect(narrow);
    EXPECT_LT(narrow.width(), client.width());
    EXPECT_GT(narrow.height(), client.height()) << "a second row";
    IntPoint needed;
    bar->convertPoint(needed, IntPoint(narrow.width(), narrow.height()));
    EXPECT_EQ(needed.x, narrow.width()) << "the window is the bar's own size";
    EXPECT_EQ(needed.y, narrow.height());

    // The bottom edge dragged down asks for no more rows: nothing changes.
    floating->windowRect(frameRect);
    const IntPoint bottom((frameRect.left + frameRect.right) / 2, frameRect.bottom - 2);
    ASSERT_EQ(SendMessageA(floating->handle(), WM_NCHITTEST, 0, MAKELPARAM(bottom.x, bottom.y)), HTBOTTOM);
    drag(bottom, IntPoint(bottom.x, bottom.y + 80));
    IntRect taller;
    floating->clientRect(taller);
    EXPECT_TRUE(taller.equals(narrow));

    // The left edge is swallowed: the window keeps its place and size.
    floating->windowRect(frameRect);
    const IntPoint leftEdge(frameRect.left + 1, (frameRect.top + frameRect.bottom) / 2);
    drag(leftEdge, IntPoint(leftEdge.x - 60, leftEdge.y));
    IntRect same;
    floating->windowRect(same);
    EXPECT_TRUE(same.equals(frameRect));
}

TEST_F(DockingFixture, HidingShowingAndAStoredLayoutRestoreEveryBar)
{
    // A second bar on top: two bands in the top rebar.
    frame->dockBar(DockTop, bars[3], 103);
    ASSERT_EQ(dock(DockTop)->bandCount(), 2);
    EXPECT_FALSE(IsWindowVisible(dock(DockBottom)->handle())) << "the emptied rebar hides";
    EXPECT_EQ(frame->saveBarLayout(), 5);
    EXPECT_EQ(layout.find(103)->side, DockTop);
    EXPECT_EQ(layout.find(103)->order, 1);
    EXPECT_EQ(layout.find(100)->order, 0);
    const IntRect floatingPlace = layout.find(104)->floatRect;
    EXPECT_GT(floatingPlace.width(), 0);

    frame->hideBar(-1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(frame->isBarShown(100 + i));
        EXPECT_FALSE(IsWindowVisible(bars[size_t(i)]->handle())) << i;
        EXPECT_EQ(frame->dockSideOf(100 + i) + frame->floatingIndexOf(100 + i), -1) << i;
    }
    for (int side = DockLeft; side <= DockBottom; ++side)
        EXPECT_FALSE(IsWindowVisible(dock(side)->handle())) << side;
    EXPECT_TRUE(client->layoutRule()->windowRectInParent().equals(frameClientRect())) << "the client takes it all";

    frame->showBar(-1);
    EXPECT_EQ(dock(DockTop)->barIdAt(0), 100);
    EXPECT_EQ(dock(DockTop)->barIdAt(1), 103);
    EXPECT_EQ(frame->dockSideOf(101), DockLeft);
    EXPECT_EQ(frame->dockSideOf(102), DockRight);
    ASSERT_GE(frame->floatingIndexOf(104), 0);
    auto* floating = static_cast<FloatingToolBar*>(frame->floatingBar(frame->floatingIndexOf(104)));
    // Back at its place; the size is what the bar asks for in it, which may add the 2-pixel margin the
    // window's fitting keeps around a bar.
    const IntRect back = floating->rectInParent();
    EXPECT_TRUE(back.topLeft().equals(floatingPlace.topLeft()));
    EXPECT_GE(back.width(), floatingPlace.width());
    EXPECT_LE(back.width(), floatingPlace.width() + 2);
    EXPECT_GE(back.height(), floatingPlace.height());
    EXPECT_LE(back.height(), floatingPlace.height() + 2);

    // A stored arrangement (as read from the user's settings) replaces the current one.
    CommandEntryList stored;
    const int sides[] = {DockBottom, DockBottom, BarFloating, DockRight, DockLeft};
    for (int i = 0; i < 5; ++i) {
        stored.add(100 + i, bars[size_t(i)], sides[i], IntPoint(200, 150), i != 3);
        stored.at(i)->order = 4 - i;
    }
    frame->replaceBarLayout(&stored, true);
    EXPECT_EQ(layout.find(104)->side, BarFloating) << "the old layout saw the current places first";
    EXPECT_EQ(dock(DockBottom)->barIdAt(0), 101) << "bands in their stored order";
    EXPECT_EQ(dock(DockBottom)->barIdAt(1), 100);
    EXPECT_GE(frame->floatingIndexOf(102), 0);
    EXPECT_EQ(frame->dockSideOf(104), DockLeft);
    EXPECT_FALSE(frame->isBarShown(103));
    EXPECT_EQ(frame->dockSideOf(103) + frame->floatingIndexOf(103), -1);
    frame->setBarLayout(&layout);
}

TEST_F(DockingFixture, ARebarsThicknessFollowsItsHeightNotices)
{
    ReBar* top = dock(DockTop);
    frame->dockBar(DockTop, bars[3], 103);
    auto* rule = dynamic_cast<DockLayoutRule*>(top->layoutRule());
    ASSERT_NE(rule, nullptr);
    const int oneRow = rule->size();
    EXPECT_EQ(oneRow, top->thickness());

    // The second band breaks onto a row of its own: the rebar grows, tells its parent, and the rule follows.
    REBARBANDINFOA band{};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_STYLE;
    band.fStyle = RBBS_CHILDEDGE | RBBS_BREAK;
    SendMessageA(top->handle(), RB_SETBANDINFOA, 1, reinterpret_cast<LPARAM>(&band));
    PumpMessages(20);
    EXPECT_GT(top->thickness(), oneRow);
    EXPECT_EQ(rule->size(), top->thickness());
    EXPECT_EQ(client->layoutRule()->windowRectInParent().top, frameClientRect().top + top->thickness());
}

} // namespace
