// Scroll bars: the actions of scroll messages, position notices (once, and only for a real move), a thumb
// dragged through a range longer than 16 bits; a window's own bars, reached by scroll messages without a
// sender, and the mouse wheel. Track bars and tab windows.

#include "ControlHost.h"

#include "controls/ScrollBar.h"
#include "controls/TabWindow.h"
#include "controls/TrackBar.h"

#include <gtest/gtest.h>
#include <commctrl.h>

#include <vector>

namespace {

// Records every position notice (message 0x8000) of a bar.
struct Notices {
    std::vector<int> positions;
    // Reads the position from the whole wParam, which has room for values beyond 16 bits.
    int moved(WindowMessage& m)
    {
        positions.push_back(static_cast<int>(m.wParam));
        return 1;
    }
};

// A host that counts wheel zooms.
class WheelHost : public ControlHost {
public:
    // Folds the direction into the sign, so one number shows both: zooming out by 120 is recorded
    // as -120.
    int onWheelZoom(bool zoomOut, int amount) override
    {
        zooms.push_back(zoomOut ? -amount : amount);
        return 1;
    }
    std::vector<int> zooms;
};

struct ScrollFixture : ::testing::Test {
    void SetUp() override
    {
        ControlHostApp();
        InstallScrollBarHooks();
        host = new WheelHost();
    }
    void TearDown() override
    {
        delete host;
        PumpMessages(5);
    }
    // Windows passes a null sender for a window's own bar and the control's handle for a separate
    // one, hence the default. The high word, a thumb position, stays 0.
    LRESULT scroll(unsigned message, int code, HWND sender = nullptr)
    {
        return SendMessageA(host->handle(), message, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(sender));
    }
    // The delta travels as a signed 16-bit value in the high word. The casts cut -120 to 0xFF88,
    // so its sign bits stay out of the key flags in the low word.
    void wheel(int delta, unsigned keys)
    {
        SendMessageA(host->handle(), WM_MOUSEWHEEL, MAKEWPARAM(keys, static_cast<WORD>(static_cast<short>(delta))),
                     MAKELPARAM(100, 100));
    }
    WheelHost* host = nullptr;
};

TEST_F(ScrollFixture, ScrollMessagesMoveTheWindowsOwnBarAndReportThePositionAskedFor)
{
    EXPECT_EQ(host->verticalScrollBar(), nullptr) << "made on first use";
    ScrollBar* bar = host->ensureVerticalScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(host->ensureVerticalScrollBar(), bar);
    EXPECT_EQ(bar->parent(), host);
    // With range 0 to 100 and page 10 the last reachable position is 100 - 10 + 1 = 91.
    bar->setScroll(0, 100, 10, 1, true);
    EXPECT_EQ(bar->pageStep(), 10);
    Notices notices;
    bar->onScroll(&notices, &Notices::moved);

    struct Case {
        int code;
        int position;
        int notice; // -1: none
    };
    // From 50 a line moves by 1 and a page by 10. SB_BOTTOM asks for 100 and the notice says so,
    // while the bar stops at 91. SB_ENDSCROLL neither moves nor reports.
    const Case cases[] = {
        {SB_LINEDOWN, 51, 51}, {SB_LINEUP, 49, 49}, {SB_PAGEUP, 40, 40}, {SB_PAGEDOWN, 60, 60},
        {SB_TOP, 0, 0},        {SB_BOTTOM, 91, 100}, {SB_ENDSCROLL, 50, -1},
    };
    for (const Case& c : cases) {
        // Returns to 50 without a notice, so each case starts alike and records only its own.
        bar->setPosition(50, true, false);
        notices.positions.clear();
        EXPECT_EQ(scroll(WM_VSCROLL, c.code), 1) << c.code;
        EXPECT_EQ(bar->position(), c.position) << c.code;
        EXPECT_EQ(notices.positions, c.notice < 0 ? std::vector<int>{} : std::vector<int>{c.notice}) << c.code;
    }

    // The horizontal bar answers WM_HSCROLL without a sender once it exists.
    EXPECT_EQ(scroll(WM_HSCROLL, SB_LINEDOWN), 0) << "no horizontal bar yet";
    ScrollBar* across = host->ensureHorizontalScrollBar();
    across->setScroll(0, 30, 5, 3, true);
    // SB_LINEDOWN and SB_LINERIGHT have the same value, so this moves right by the line step, 3.
    EXPECT_EQ(scroll(WM_HSCROLL, SB_LINEDOWN), 1);
    EXPECT_EQ(across->position(), 3);

    host->removeVerticalScrollBar();
    EXPECT_EQ(host->verticalScrollBar(), nullptr);
    // Once the bar is removed the message finds nobody to handle it, so it answers 0 where it
    // answered 1 before.
    EXPECT_EQ(scroll(WM_VSCROLL, SB_LINEDOWN), 0);
}

TEST_F(ScrollFixture, APositionIsReportedOnlyWhenItMovesAndThenOnce)
{
    ScrollBar* bar = host->ensureVerticalScrollBar();
    bar->setScroll(0, 100, 10, 1, true);
    Notices notices;
    bar->onScroll(&notices, &Notices::moved);
    bar->setPosition(80, true, true);
    EXPECT_EQ(notices.positions, std::vector<int>{80});
    notices.positions.clear();
    EXPECT_EQ(bar->setPosition(80, true, true), 80);
    EXPECT_TRUE(notices.positions.empty()) << "already there";

    // The last position is now 50 - 10 + 1 = 41, below the current 80.
    bar->setRange(0, 50, true);
    EXPECT_EQ(bar->position(), 41);
    EXPECT_EQ(notices.positions, std::vector<int>{41}) << "the range pushed it back: reported once";
    bar->setRange(0, 60, true);
    EXPECT_EQ(notices.positions.size(), 1u) << "a wider range leaves it where it is";
    // A larger page lowers the limit as a smaller range does: 60 - 30 + 1 = 31.
    bar->setPage(30, true, true);
    EXPECT_EQ(bar->position(), 31);
    EXPECT_EQ(bar->pageStep(), 30);
    EXPECT_EQ(notices.positions, (std::vector<int>{41, 31}));

    bar->reset();
    EXPECT_EQ(bar->position(), 0);
    // Start at -1 so that the zeros expected below must have been written by range().
    int low = -1, high = -1;
    bar->range(low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 0);
    bar->removeOnScroll(&notices, &Notices::moved);
}

TEST_F(ScrollFixture, AThumbDraggedInARangeBeyondSixteenBitsLandsWhereItIsDropped)
{
    HWND control = host->addItem("SCROLLBAR", "", SBS_VERT, 40, IntRect(20, 10, 40, 290));
    auto* bar = new ScrollBar(host, SB_CTL);
    bar->attach(control);
    // A scroll message carries the thumb position in 16 bits, where 70000 would arrive as 4464.
    // The range is chosen so that a position cut that way misses the expected one by far.
    bar->setScroll(0, 100000, 1, 1, true);
    Notices notices;
    bar->onScroll(&notices, &Notices::moved);
    PumpMessages(20);

    SCROLLBARINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetScrollBarInfo(control, OBJID_CLIENT, &info));
    // At position 0 the thumb begins where the upper arrow ends.
    const int arrow = info.xyThumbTop;
    const int thumb = info.xyThumbBottom - info.xyThumbTop;
    // The distance the thumb can travel: the bar's length less both arrows and the thumb itself.
    // Leaving the thumb in would put the drop point too far down.
    const int track = (info.rcScrollBar.bottom - info.rcScrollBar.top) - 2 * arrow - thumb;
    const int x = (info.rcScrollBar.left + info.rcScrollBar.right) / 2;
    // Grabs the middle of the thumb. The bar's rectangle is in screen coordinates and the thumb's
    // offsets count from its top, so they are added.
    const int from = info.rcScrollBar.top + info.xyThumbTop + thumb / 2;
    // Seven tenths of the travel stands for position 70000 of 100000.
    const int to = from + track * 7 / 10;
    // Queued at once: the bar's own drag loop takes them while the button is down.
    SendMouse(0, x, from);
    SendMouse(MOUSEEVENTF_LEFTDOWN, x, from);
    SendMouse(0, x, (from + to) / 2);
    SendMouse(0, x, to);
    SendMouse(MOUSEEVENTF_LEFTUP, x, to);
    PumpMessages(100);

    // The thumb moves in whole pixels and each is worth many positions, so the result can only be
    // near 70000.
    EXPECT_NEAR(bar->position(), 70000, 1500);
    ASSERT_FALSE(notices.positions.empty());
    EXPECT_NEAR(notices.positions.back(), 70000, 1500);
}

TEST_F(ScrollFixture, TheWheelScrollsByAQuarterPageAndZoomsWithCtrl)
{
    ScrollBar* down = host->ensureVerticalScrollBar();
    ScrollBar* across = host->ensureHorizontalScrollBar();
    down->setScroll(0, 100, 20, 1, true);
    across->setScroll(0, 200, 40, 1, true);

    wheel(-120, 0);
    EXPECT_EQ(down->position(), 0) << "wheel scrolling is off";
    host->setWheelScrolling(true);

    struct Case {
        int delta;
        unsigned keys;
        int vertical, horizontal;
    };
    // The cases build on each other, as nothing is reset between them: down goes 0, 5, 10, 5. With
    // Shift it stays at 5, and the horizontal bar moves by a quarter of its own page, 40 / 4 = 10.
    const Case cases[] = {
        {-120, 0, 5, 0},           // towards the user: down by page / 4
        {-360, 0, 10, 0},          // one step whatever the delta
        {120, 0, 5, 0},
        {-120, MK_SHIFT, 5, 10},   // Shift: sideways
    };
    for (const Case& c : cases) {
        wheel(c.delta, c.keys);
        EXPECT_EQ(down->position(), c.vertical) << c.delta << " " << c.keys;
        EXPECT_EQ(across->position(), c.horizontal) << c.delta << " " << c.keys;
    }

    wheel(-120, MK_CONTROL);
    EXPECT_EQ(host->zooms, std::vector<int>{-120}) << "Ctrl+wheel zooms out";
    EXPECT_EQ(down->position(), 5);

    // A vertical bar that cannot scroll leaves the wheel to the horizontal one.
    down->setScroll(0, 10, 20, 1, true);
    wheel(-120, 0);
    EXPECT_EQ(across->position(), 20);
}

TEST_F(ScrollFixture, ATrackBarRangesItsValueOnlyWhenMinimumIsBelowMaximum)
{
    host->addItem(TRACKBAR_CLASSA, "", TBS_HORZ, 50, IntRect(10, 10, 200, 40));
    int value = 3;
    auto* track = new TrackBar(host, 50, &value, 0, 10);
    EXPECT_EQ(track->position(), 3);
    // Zero means out of range: 12 lies above the maximum of 10.
    EXPECT_EQ(track->inRangeInt(12), 0);
    track->setPosition(12, true, false);
    EXPECT_EQ(track->position(), 10) << "the control keeps its range";

    EXPECT_EQ(track->setRange(5, 5, true), 1);
    EXPECT_FALSE(track->rangeOn()) << "minimum equal to maximum: no range check";
    // With the check off, 99 passes although the range is 5 to 5.
    EXPECT_EQ(track->inRangeInt(99), 1);

    track->setRange(0, 100, true);
    Notices notices;
    track->onScroll(&notices, &Notices::moved);
    // Setting the position by message notifies nobody, so the next line sends the host the scroll
    // message a user's drag would cause, with the track bar as sender.
    SendMessageA(track->handle(), TBM_SETPOS, TRUE, 42);
    SendMessageA(host->handle(), WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 42), reinterpret_cast<LPARAM>(track->handle()));
    EXPECT_EQ(notices.positions, std::vector<int>{42});
    // Stores the position in the int whose address the constructor was given.
    track->save();
    EXPECT_EQ(value, 42);
}

TEST_F(ScrollFixture, TabsKeepTheirItemsInTheControlsOrder)
{
    auto* tabs = new TabWindow(host, LayoutRule::constructWithRect(IntRect(10, 10, 380, 200)), WS_VISIBLE, 60);
    ASSERT_NE(tabs->handle(), nullptr);
    // Two tabs share the data 9, so that the lookups below must choose between them. Index -1
    // appends.
    for (const auto& [text, data] : {std::pair{"Duct", 5}, std::pair{"Fittings", 9}, std::pair{"Seams", 9}})
        tabs->insertItem(new TabItem(text, -1, data), -1);
    auto* fourth = new TabItem("Notches", -1, 4);
    EXPECT_EQ(tabs->insertItem(fourth, -1), 3);
    EXPECT_EQ(tabs->itemCount(), 4);
    EXPECT_EQ(tabs->item(3), fourth);
    EXPECT_EQ(tabs->indexOfData(9), 1) << "the first of two";
    EXPECT_EQ(tabs->indexOfData(77), -1);
    EXPECT_EQ(tabs->itemData(3), 4);
    // There is no tab 8; the answer is 0, which a tab's data could also be.
    EXPECT_EQ(tabs->itemData(8), 0);

    // The 1 reports success and is not an index: the tab with data 4 stands at 3.
    EXPECT_EQ(tabs->selectByData(4), 1);
    EXPECT_EQ(tabs->getCurSel(), 3);
    tabs->setItemText(0, "Straights");
    char text[32] = {};
    TCITEMA record{};
    record.mask = TCIF_TEXT;
    record.pszText = text;
    record.cchTextMax = sizeof(text);
    // Asks the control itself for the label, which shows that the new text reached the window and
    // not just the TabItem.
    SendMessageA(tabs->handle(), TCM_GETITEMA, 0, reinterpret_cast<LPARAM>(&record));
    EXPECT_STREQ(text, "Straights");

    EXPECT_EQ(tabs->deleteItem(1), 1);
    EXPECT_EQ(tabs->itemCount(), 3);
    EXPECT_EQ(tabs->indexOfData(9), 1) << "the second 9 moved up";
    // An index past the end deletes nothing and gives 0, and a null item is refused with -1.
    EXPECT_EQ(tabs->deleteItem(7), 0);
    EXPECT_EQ(tabs->insertItem(nullptr, 0), -1);

    IntRect client, content;
    tabs->clientRect(client);
    tabs->contentRect(content);
    EXPECT_GT(content.top, client.top) << "the page area lies below the tabs";
    EXPECT_LT(content.width(), client.width());
    EXPECT_EQ(tabs->deleteAll(), 1);
    EXPECT_EQ(tabs->itemCount(), 0);
    // The item list must empty along with the control, or the two would no longer match by index.
    EXPECT_EQ(tabs->tabItems().count(), 0);
}

} // namespace
