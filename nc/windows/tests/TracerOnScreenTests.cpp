// The tracer on its thread in a drawing view on the test display: positions reach the view, the trace is
// painted, and a thousand starts and stops while playing end without a hang (a watchdog ends the program
// with a failure if they do not). With SCREENSHOT_DIR set the view is photographed.

#include "nc/tests/NcTestKit.h"
#include "nc/windows/Tracer.h"
#include "nc/windows/TracerWindow.h"

#include "controls/ScrollBar.h"
#include "controls/tests/ControlHost.h"
#include "framework/DrawContext.h"
#include "framework/FrameWindow.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "geometry/LineElement.h"
#include "geometry/CircleElement.h"

#include <commctrl.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

namespace {

bool ScreenSamePoint(Point3 a, Point3 b)
{
    return a.equals(b);
}

// A view that paints its trace as a sheet view does.
class TraceView : public DrawingView {
public:
    explicit TraceView(Window* parent) : DrawingView(parent, new FillLayoutRule(), WS_CHILD | WS_VISIBLE, 0)
    {
        setBackgroundColour(Colour(255, 255, 255), false);
    }
    int paint(WindowMessage&) override
    {
        if (auto* tracer = dynamic_cast<Tracer*>(tracerPainter())) {
            tracer->redraw(nullptr);
            tracer->drawMarker(tracerMarker, transform);
        }
        return 1;
    }
};

// Ends the program with a failure unless disarmed in time.
class TracerWatchdog {
public:
    TracerWatchdog(const char* what, DWORD limitMs)
        : worker([this, what, limitMs] {
              const DWORD start = GetTickCount();
              while (!disarmed.load()) {
                  if (GetTickCount() - start > limitMs) {
                      std::fprintf(stderr, "watchdog: %s did not end within %lu ms\n", what, limitMs);
                      std::fflush(stderr);
                      TerminateProcess(GetCurrentProcess(), 3);
                  }
                  Sleep(50);
              }
          })
    {
    }
    ~TracerWatchdog()
    {
        disarmed.store(true);
        worker.join();
    }

private:
    std::atomic<bool> disarmed{false};
    std::thread worker;
};

// Pumps until the condition holds or the time is up.
template <class F> bool PumpUntilTraced(F condition, DWORD limitMs)
{
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > limitMs)
            return false;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return true;
}

class TracerOnScreen : public nctest::NcTest {
protected:
    void SetUp() override
    {
        NcTest::SetUp();
        ControlHostApp();
        InstallScrollBarHooks();
        frame = std::make_unique<FrameWindow>(nullptr, LayoutRule::constructWithRect(IntRect(40, 40, 640, 440)),
                                              WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, "Tracer view", false);
        frame->create();
        view = new TraceView(frame.get());
        frame->show(SW_SHOW);
        frame->layoutRule()->arrange();
        // Two outlines with a hole, cut in order.
        for (int i = 0; i < 2; ++i) {
            auto* outer = new Island(IslandOuter);
            auto* path = new IslandPath("CT");
            const double x = 100 + 400 * i;
            path->append(new LineElement(x, 100, x + 300, 100));
            path->append(new LineElement(x + 300, 100, x + 300, 400));
            path->append(new LineElement(x + 300, 400, x, 400));
            path->append(new LineElement(x, 400, x, 100));
            outer->appendPath(path);
            auto* hole = new Island(IslandInner);
            auto* round = new IslandPath("CT");
            round->append(new CircleElement(x + 150, 250, 60, 0, 0));
            hole->appendPath(round);
            islands.insertAt(hole);
            islands.insertAt(outer);
        }
        const IntPoint margins(16, 16);
        view->setExtents(Extent(Point3(0, 0, 0), Point3(1000, 500, 0)), false, &margins);
        PumpMessages(50);
    }
    void TearDown() override
    {
        view->setTracer(nullptr);
        frame.reset();
        PumpMessages(5);
        islands.deleteAllObjects();
        NcTest::TearDown();
    }

    DynPtrArray<Island> islands{true};
    std::unique_ptr<FrameWindow> frame;
    TraceView* view = nullptr;
};

TEST_F(TracerOnScreen, PlaybackMovesTheMarkerAndPaintsTheTrace)
{
    TracerWatchdog watchdog("the playback", 60000);
    Tracer* tracer = StartTrace(*view, islands, 0, nullptr, 0, 0);
    ASSERT_EQ(view->tracerPainter(), tracer);
    ASSERT_GT(tracer->stepCount(), 10);
    // x1000: the whole run (about 7 s at 750 mm/s) in a few milliseconds of playback.
    tracer->queueCommand(TraceSpeedCommand + 20);
    ASSERT_TRUE(PumpUntilTraced([&] { return view->tracerMarker.index == tracer->stepCount() - 1; }, 20000));
    EXPECT_TRUE(ScreenSamePoint(view->tracerMarker.point, Point3(0, 0, 0)));
    // Paused first, so the pass that jumps moves no further.
    tracer->queueCommand(TracePause);
    tracer->queueCommand(TraceGoToStart);
    ASSERT_TRUE(PumpUntilTraced([&] { return view->tracerMarker.index == 0; }, 5000));
    // Half-way, held there, and painted.
    tracer->queueCommand(TracePause);
    tracer->queueCommand(TraceSpeedCommand + 10);
    ASSERT_TRUE(PumpUntilTraced([&] { return view->tracerMarker.index >= 6; }, 20000));
    tracer->queueCommand(TracePause);
    PumpMessages(100);
    view->invalidate();
    PumpMessages(100);
    Screenshot("tracer_view_half_way");
    // Redrawing leaves the view's pens as they were.
    ASSERT_NE(view->transform.drawContext, nullptr);
    const int pens = view->transform.drawContext->penCount();
    tracer->redraw(nullptr);
    EXPECT_EQ(view->transform.drawContext->penCount(), pens);
    // Escape without anyone to ask stops the run, and the view lets the tracer go.
    tracer->queueCommand(TraceStop);
    ASSERT_TRUE(PumpUntilTraced([&] { return view->tracerPainter() == nullptr; }, 5000));
    EXPECT_TRUE(view->tracerMarker.isNone());
}

// The control window of a tracer whose thread is not started, so its queue can be read.
TEST_F(TracerOnScreen, TheControlWindowQueuesCommands)
{
    auto* tracer = new Tracer(view);
    tracer->loadPaths(islands, 0, nullptr, 0, 0);
    view->setTracer(tracer);
    TracerWindow* window = tracer->showWindow();
    ASSERT_NE(window, nullptr);
    PumpMessages(50);
    const HWND h = window->handle();
    auto title = [&] {
        char text[64] = {};
        GetWindowTextA(h, text, sizeof text);
        return std::string(text);
    };
    EXPECT_EQ(title(), "Tracer (Real Time)");
    EXPECT_EQ(tracer->takeCommand(), TraceSpeedCommand + 10);
    // The keypad's keys, past either end.
    for (int i = 0; i < 12; ++i)
        SendMessageA(h, WM_COMMAND, TracerWindow::KeySlower, 0);
    EXPECT_EQ(window->speedIndex(), 0);
    EXPECT_EQ(title(), "Tracer (/1000)");
    for (int i = 0; i < 25; ++i)
        SendMessageA(h, WM_COMMAND, TracerWindow::KeyFaster, 0);
    EXPECT_EQ(title(), "Tracer (x1000)");
    // The track bar moved by the user.
    const HWND bar = GetDlgItem(h, TracerWindow::ItemSpeed);
    SendMessageA(bar, TBM_SETPOS, TRUE, 13);
    SendMessageA(h, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 13), reinterpret_cast<LPARAM>(bar));
    PumpMessages(20);
    EXPECT_EQ(title(), "Tracer (x8)");
    tracer->removeCommand(0);

    // A step button held down keeps its command queued; released, the command goes.
    const HWND step = GetDlgItem(h, TracerWindow::ItemStepForward);
    SendMessageA(step, BM_SETSTATE, TRUE, 0);
    window->repeatTick();
    EXPECT_EQ(window->heldCommand(), TraceStepForward);
    EXPECT_TRUE(tracer->hasCommand(TraceStepForward));
    EXPECT_EQ(tracer->takeCommand(), TraceStepForward);
    window->repeatTick();
    EXPECT_TRUE(tracer->hasCommand(TraceStepForward));
    SendMessageA(step, BM_SETSTATE, FALSE, 0);
    window->repeatTick();
    EXPECT_EQ(window->heldCommand(), 0);
    EXPECT_FALSE(tracer->hasCommand(TraceStepForward));

    // Buttons, the follow key and Escape.
    SendMessageA(GetDlgItem(h, TracerWindow::ItemStart), BM_CLICK, 0, 0);
    SendMessageA(GetDlgItem(h, TracerWindow::ItemPause), BM_CLICK, 0, 0);
    SendMessageA(h, WM_COMMAND, TracerWindow::KeyFollow, 0);
    SendMessageA(h, WM_COMMAND, IDCANCEL, 0);
    PumpMessages(20);
    std::vector<int> queued;
    for (int c = tracer->takeCommand(); c; c = tracer->takeCommand())
        queued.push_back(c);
    EXPECT_EQ(queued, (std::vector<int>{TraceGoToStart, TracePause, TraceNextFollowMode, TraceStop}));
    EXPECT_TRUE(IsWindow(h));
    Screenshot("tracer_window");
}

TEST_F(TracerOnScreen, AThousandStartsAndStopsWhilePlayingEndWithoutAHang)
{
    TracerWatchdog watchdog("1,000 starts and stops", 240000);
    int moved = 0;
    for (int cycle = 0; cycle < 1000; ++cycle) {
        Tracer* tracer = StartTrace(*view, islands, 0, nullptr, 0, 0);
        tracer->queueCommand(TraceSpeedCommand + 20);
        // Some cycles wait for a position first; some end through Escape, the rest are stopped by the view.
        if (cycle % 4 == 0)
            moved += PumpUntilTraced([&] { return view->tracerMarker.index > 0; }, 2000) ? 1 : 0;
        else
            PumpMessages(0);
        if (cycle % 10 == 9) {
            tracer->queueCommand(TraceStop);
            ASSERT_TRUE(PumpUntilTraced([&] { return view->tracerPainter() == nullptr; }, 5000)) << cycle;
        } else {
            view->setTracer(nullptr);
        }
    }
    EXPECT_EQ(moved, 250);
    // Ends and positions of the stopped runs still queued are ignored.
    PumpMessages(50);
    EXPECT_EQ(view->tracerPainter(), nullptr);
}

} // namespace
