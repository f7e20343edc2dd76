// The split bar under the real mouse: its place beside a proportionally docked neighbour, the sizing
// cursor, a drag that changes the neighbour's share (clamped inside the host), and the tracking rectangle
// that drawing twice takes off the screen again. The window's pixels before, during and after a drag that
// ends where it began are left as controls/split_before.bmp, split_during.bmp and split_after.bmp for
// ImageMagick's compare (a CTest step).

#include "ControlHost.h"

#include "controls/Panel.h"
#include "controls/ToolBarHost.h"
#include "framework/Bitmap.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SplitFixture : ::testing::Test {
    void SetUp() override
    {
        host = new ControlHost(IntRect(40, 40, 640, 440));
        neighbour = new Panel(host, new ProportionalDockLayoutRule(DockLeft, 10), WS_CHILD | WS_VISIBLE, 0);
        split = new ToolBarHost(host, neighbour, &share, 6);
        rest = new Panel(host, new FillLayoutRule(), WS_CHILD | WS_VISIBLE, 0);
        host->layoutRule()->arrange();
        host->update();
        PumpMessages(20);
    }
    void TearDown() override
    {
        SendMouse(0, 1200, 1000);
        PumpMessages(5);
        delete host;
        PumpMessages(5);
    }
    IntRect clientArea()
    {
        IntRect r;
        host->clientRect(r);
        return r;
    }
    IntPoint barCentre()
    {
        IntRect r;
        split->clientRect(r);
        return host->clientToScreen(r.centre());
    }
    ControlHost* host = nullptr;
    Panel* neighbour = nullptr;
    ToolBarHost* split = nullptr;
    Panel* rest = nullptr;
    double share = 25;
};

TEST_F(SplitFixture, TheBarStandsBesideItsNeighbourAndADragMovesItsShare)
{
    const IntRect area = clientArea();
    const int n = static_cast<int>(area.width() * 0.25);
    EXPECT_EQ(neighbour->layoutRule()->windowRectInParent().right, n + 1) << "the share came from share";
    IntRect bar;
    split->clientRect(bar);
    EXPECT_TRUE(bar.equals(IntRect(n, 0, n + 6, area.bottom)));
    EXPECT_TRUE(split->isVertical());
    EXPECT_EQ(rest->layoutRule()->windowRectInParent().left, n + 6);

    const IntPoint grip = barCentre();
    SendMouse(0, grip.x, grip.y);
    PumpMessages(10);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_SIZEWE));

    SendMouse(MOUSEEVENTF_LEFTDOWN, grip.x, grip.y);
    PumpMessages(10);
    EXPECT_TRUE(split->isDragging());
    EXPECT_EQ(GetCapture(), host->handle());
    SendMouse(0, grip.x + 50, grip.y);
    PumpMessages(10);
    SendMouse(MOUSEEVENTF_LEFTUP, grip.x + 50, grip.y);
    PumpMessages(20);
    EXPECT_FALSE(split->isDragging());
    EXPECT_NE(GetCapture(), host->handle());
    const double moved = 25 + 50.0 / area.width() * 100;
    EXPECT_DOUBLE_EQ(share, moved) << "computed in doubles";
    EXPECT_DOUBLE_EQ(dynamic_cast<ProportionalDockLayoutRule*>(neighbour->layoutRule())->percentage(), moved);
    EXPECT_EQ(neighbour->layoutRule()->windowRectInParent().right, static_cast<int>(area.width() * moved * 0.01) + 1);

    // Dragged far beyond the host's left edge, the bar stops at thickness / 2 + 1.
    const IntPoint again = barCentre();
    const IntPoint from = host->screenToClient(again);
    SendMouse(0, again.x, again.y);
    SendMouse(MOUSEEVENTF_LEFTDOWN, again.x, again.y);
    PumpMessages(10);
    SendMouse(0, 2, again.y);
    PumpMessages(10);
    SendMouse(MOUSEEVENTF_LEFTUP, 2, again.y);
    PumpMessages(20);
    EXPECT_DOUBLE_EQ(share, moved + (4 - from.x) * 100.0 / area.width());
}

TEST_F(SplitFixture, TheTrackingRectangleDrawnTwiceLeavesTheScreenAsItWas)
{
    const std::string folder = BINARY_DIR "/controls/";
    for (const char* name : {"split_before.bmp", "split_during.bmp", "split_after.bmp"})
        DeleteFileA((folder + name).c_str());
    const IntPoint grip = barCentre();
    SendMouse(0, grip.x, grip.y);
    PumpMessages(20);
    Bitmap* before = host->captureBitmap(true);
    SendMouse(MOUSEEVENTF_LEFTDOWN, grip.x, grip.y);
    PumpMessages(10);
    SendMouse(0, grip.x + 80, grip.y);
    PumpMessages(10);
    Bitmap* during = host->captureBitmap(true);
    // Back to where it began: the drag moves nothing, so the screen must come back exactly.
    SendMouse(0, grip.x, grip.y);
    PumpMessages(10);
    SendMouse(MOUSEEVENTF_LEFTUP, grip.x, grip.y);
    PumpMessages(30);
    Bitmap* after = host->captureBitmap(true);
    ASSERT_TRUE(before && during && after);
    EXPECT_DOUBLE_EQ(share, 25);
    EXPECT_EQ(before->saveAs((folder + "split_before.bmp").c_str(), 24), 1);
    EXPECT_EQ(during->saveAs((folder + "split_during.bmp").c_str(), 24), 1);
    EXPECT_EQ(after->saveAs((folder + "split_after.bmp").c_str(), 24), 1);
    delete before;
    delete during;
    delete after;
}

} // namespace
