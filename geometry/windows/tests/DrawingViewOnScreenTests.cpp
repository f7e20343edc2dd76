// A drawing view in a real frame on the test display, driven by the keyboard and the wheel through the
// platform's input queue: the zoom keys of the frame it is bound to, Ctrl + wheel, its scroll bars, the
// rulers, the tracer's marker moved from another thread, and a picture of a labelled part with rulers and
// grid. The view's pixels before a zoom and after zooming back are left as geometry/drawing_view_*.bmp for
// ImageMagick's compare (a CTest step); with SCREENSHOT_DIR set the display is photographed too.

#include "controls/ScrollBar.h"
#include "controls/tests/ControlHost.h"
#include "framework/Bitmap.h"
#include "framework/FrameWindow.h"
#include "framework/LayoutRule.h"
#include "geometry/DisplayFlags.h"
#include "geometry/tests/PanelPartKit.h"
#include "geometry/tests/ViewTestKit.h"
#include "geometry/windows/DrawingView.h"
#include "geometry/windows/ViewRuler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// A view of one part: the grid, the part in tool colours and its edge labels, on black.
class PartView : public DrawingView {
public:
    PartView(Window* parent, Part* shown) : DrawingView(parent, new FillLayoutRule(), WS_CHILD | WS_VISIBLE, 0), part(shown)
    {
        setBackgroundColour(Colour(0, 0, 0), false);
        tools.set("CT_O", Colour(80, 160, 255)).set("CT_I", Colour(255, 80, 80)).set("CT_C", Colour(0, 255, 0));
        tools.set("MT", Colour(255, 128, 0)).set("PT", Colour(255, 255, 255)).set("ST", Colour(0, 0, 0));
    }
    int paint(WindowMessage&) override
    {
        DrawContext* dc = drawContext();
        Pen grid(Colour(70, 70, 70));
        dc->pushPen(&grid);
        drawGrid();
        dc->popPen();
        part->draw(&transform, nullptr, &tools, 1, 1, 0, 1025);
        dc->setBkMode(TRANSPARENT);
        dc->setTextColor(Colour(255, 255, 0));
        transform.drawAnnotations();
        return 1;
    }

    Part* part;   // not owned
    TestColours tools;
};

// What a tracer would draw, written down.
class RecordingTracer : public TracerPainter {
public:
    explicit RecordingTracer(std::vector<std::string>& log) : log(log) {}
    void drawMove(DrawingView&, const TracerPosition& from, const TracerPosition& to) override
    {
        log.push_back("move from " + std::string(from.isNone() ? "none" : "marker") + " to " + std::to_string(to.index));
    }
    void eraseMarker(DrawingView&, const TracerPosition& at) override { log.push_back("erase " + std::to_string(at.index)); }
    std::vector<std::string>& log;
};

void PressKey(WORD key)
{
    INPUT input[2] = {};
    input[0].type = INPUT_KEYBOARD;
    input[0].ki.wVk = key;
    input[1] = input[0];
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
    PumpMessages(40);
}

// The wheel turned with Ctrl held: a negative delta turns it towards the user.
void CtrlWheel(int delta)
{
    INPUT input[3] = {};
    input[0].type = INPUT_KEYBOARD;
    input[0].ki.wVk = VK_CONTROL;
    input[1].type = INPUT_MOUSE;
    input[1].mi.dwFlags = MOUSEEVENTF_WHEEL;
    input[1].mi.mouseData = static_cast<DWORD>(delta);
    input[2] = input[0];
    input[2].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(3, input, sizeof(INPUT));
    PumpMessages(40);
}

class DrawingViewOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ControlHostApp();
        InstallScrollBarHooks();
        part.reset(DuctPanelPart());
        frame = std::make_unique<FrameWindow>(nullptr, LayoutRule::constructWithRect(IntRect(40, 40, 700, 540)),
                                              WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, "Drawing view", false);
        frame->create();
        view = new PartView(frame.get(), part.get());
        frame->show(SW_SHOW);
        frame->layoutRule()->arrange();
        Extent box;
        part->extents(box, 2220);
        const IntPoint margins(16, 16);
        view->setExtents(box, false, &margins);
        SetForegroundWindow(frame->handle());
        view->setFocus();
        PumpMessages(50);
    }
    void TearDown() override
    {
        frame.reset();
        PumpMessages(5);
    }

    // The screen point of a client point of the view, with the mouse moved there.
    Point3 pointTo(const IntPoint& client)
    {
        const IntPoint screen = view->clientToScreen(client);
        SendMouse(0, screen.x, screen.y);
        PumpMessages(20);
        return view->transform.screenToWorld(client);
    }
    double pixel() const { return view->transform.screenToWorldX(1); }

    LeadShaperInstalled shaper;
    LabelFixtures fixtures;
    std::unique_ptr<Part> part;
    std::unique_ptr<FrameWindow> frame;
    PartView* view = nullptr;   // a child of the frame
};

TEST_F(DrawingViewOnScreen, TheBoundFrameAnswersTheZoomKeys)
{
    view->bindZoomCommands(frame.get());
    EXPECT_EQ(view->zoomCommandWindow(), frame.get());
    const Extent all = view->extents;
    const double w = all.width(), h = all.height();

    // F3 over the view: half the size, about the cursor's world point.
    const Point3 at = pointTo(IntPoint(200, 150));
    PressKey(VK_F3);
    EXPECT_NEAR(view->shownBox.width(), w / 2, 1e-9);
    EXPECT_NEAR(view->shownBox.centre().x, at.x, 1e-9);
    EXPECT_NEAR(view->shownBox.centre().y, at.y, 1e-9);

    PressKey(VK_F5);
    EXPECT_NEAR(view->shownBox.width(), w, 1e-9) << "F5 shows all";
    EXPECT_NEAR(view->shownBox.height(), h, 1e-9);

    // From the menu (notification code 0) about the centre.
    SendMessageA(frame->handle(), WM_COMMAND, MAKEWPARAM(CmdZoomIn, 0), 0);
    EXPECT_NEAR(view->shownBox.width(), w / 2, 1e-9);
    EXPECT_NEAR(view->shownBox.centre().x, all.centre().x, 1e-9);
    EXPECT_NEAR(view->shownBox.centre().y, all.centre().y, 1e-9);

    // F4 out again by half, about the cursor.
    const Point3 out = pointTo(IntPoint(300, 250));
    PressKey(VK_F4);
    EXPECT_NEAR(view->shownBox.width(), w * 0.75, 1e-9);
    EXPECT_NEAR(view->shownBox.centre().x, out.x, 1e-9);

    // F2 pans to the cursor by whole pixels.
    const Point3 pan = pointTo(IntPoint(250, 200));
    PressKey(VK_F2);
    EXPECT_NEAR(view->shownBox.width(), w * 0.75, 1e-9) << "panning keeps the size";
    EXPECT_NEAR(view->shownBox.centre().x, pan.x, pixel());
    EXPECT_NEAR(view->shownBox.centre().y, pan.y, pixel());

    // A key with the cursor outside the view zooms about the centre.
    PressKey(VK_F5);
    SendMouse(0, 5, 5);
    PumpMessages(20);
    PressKey(VK_F3);
    EXPECT_NEAR(view->shownBox.centre().x, all.centre().x, 1e-9);
    EXPECT_NEAR(view->shownBox.width(), w / 2, 1e-9);

    // Unbound, the frame's keys reach no view.
    view->unbindZoomCommands();
    PressKey(VK_F5);
    EXPECT_NEAR(view->shownBox.width(), w / 2, 1e-9);
}

TEST_F(DrawingViewOnScreen, CtrlWheelZoomsByATenthWhateverTheAmount)
{
    pointTo(IntPoint(200, 150));
    const double w = view->extents.width();
    struct Step {
        int delta;
        double factor;
    } steps[] = {{-120, 0.9}, {-480, 0.9}, {120, 1.1}, {360, 1.1}};
    double expected = w;
    for (const Step& s : steps) {
        CtrlWheel(s.delta);
        expected *= s.factor;
        EXPECT_NEAR(view->shownBox.width(), expected, 1e-9) << "delta " << s.delta;
        EXPECT_NEAR(view->shownBox.centre().x, view->extents.centre().x, 1e-9);
    }
}

TEST_F(DrawingViewOnScreen, ItsScrollBarsFollowAndMoveTheShownBox)
{
    ScrollBar* horizontal = view->horizontalScrollBar<ScrollBar>();
    ASSERT_NE(horizontal, nullptr);
    int low = 0, high = 0;
    horizontal->range(low, high);
    EXPECT_EQ(high, 0) << "everything is visible";

    ASSERT_EQ(view->zoomIn(nullptr, 0.25), 1);
    PumpMessages(20);
    horizontal->range(low, high);
    EXPECT_EQ(high, DrawingArea::ScrollRange);
    const int before = horizontal->position();
    const double left = view->shownBox.min.x;
    SendMessageA(view->handle(), WM_HSCROLL, SB_PAGEDOWN, 0);
    PumpMessages(20);
    const int moved = horizontal->position() - before;
    EXPECT_GT(moved, 0);
    EXPECT_NEAR(view->shownBox.min.x - left, moved / view->scrollScaleX, pixel());
}

TEST_F(DrawingViewOnScreen, ARulerDocksOnItsSideAndASecondOneReplacesIt)
{
    auto rulersOnTop = [&] {
        int n = 0;
        for (Window* child : view->children())
            if (auto* r = dynamic_cast<ViewRuler*>(child))
                n += r->side() == RulerTop ? 1 : 0;
        return n;
    };
    EXPECT_EQ(view->showRuler(5, -1), 0);
    ASSERT_EQ(view->showRuler(RulerTop, -1), 1);
    PumpMessages(20);
    IntRect client;
    view->clientRect(client);
    const IntRect docked = view->ruler(RulerTop)->layoutRule()->windowRectInParent();
    EXPECT_EQ(docked.top, 0);
    EXPECT_EQ(docked.height(), 32);
    EXPECT_EQ(docked.width(), client.width());
    EXPECT_EQ(view->drawingRect().top, 32 + view->marginY);

    ASSERT_EQ(view->showRuler(RulerTop, 20), 1);
    PumpMessages(20);
    EXPECT_EQ(rulersOnTop(), 1) << "replaced, not added";
    EXPECT_EQ(view->ruler(RulerTop)->layoutRule()->windowRectInParent().height(), 20);
    EXPECT_EQ(view->drawingRect().top, 20 + view->marginY);

    EXPECT_EQ(view->hideRuler(RulerTop), 1);
    EXPECT_EQ(view->hideRuler(RulerTop), 0);
    EXPECT_FALSE(view->hasRuler(RulerTop));
    EXPECT_EQ(view->drawingRect().top, view->marginY);
}

TEST_F(DrawingViewOnScreen, TheTracersThreadMovesTheMarker)
{
    std::vector<std::string> log;
    view->setTracer(new RecordingTracer(log));
    EXPECT_TRUE(view->tracerMarker.isNone());
    // The tracer's records outlive their messages.
    static TracerPosition steps[2];
    steps[0].point = Point3(100, 50, 0);
    steps[0].index = 7;
    steps[1].point = Point3(120, 60, 0);
    steps[1].index = 8;
    const HWND target = view->handle();
    std::thread worker([target] {
        for (TracerPosition& step : steps)
            PostMessageA(target, MsgTracerStep, 0, reinterpret_cast<LPARAM>(&step));
    });
    worker.join();
    PumpMessages(30);
    EXPECT_EQ(log, (std::vector<std::string>{"move from none to 7", "move from marker to 8"}));
    EXPECT_EQ(view->tracerMarker.index, 8);
    EXPECT_DOUBLE_EQ(view->tracerMarker.point.x, 120);

    std::thread finisher([target] { PostMessageA(target, MsgTracerStep, 1, 0); });
    finisher.join();
    PumpMessages(30);
    EXPECT_EQ(log.back(), "erase 8");
    EXPECT_TRUE(view->tracerMarker.isNone());
}

TEST_F(DrawingViewOnScreen, APartWithLabelsRulersAndGridRepaintsTheSameAfterZoomingBack)
{
    const std::string folder = BINARY_DIR "/geometry/";
    for (const char* name : {"drawing_view_before.bmp", "drawing_view_zoomed.bmp", "drawing_view_after.bmp"})
        DeleteFileA((folder + name).c_str());
    DisplayFlags flags;
    EXPECT_EQ(view->transform.collectAnnotations(part.get(), AsJobItem(PanelJobItem), flags, true), 4);
    for (int side = RulerLeft; side <= RulerBottom; ++side)
        view->showRuler(side, -1);
    view->setGrid(true);
    view->showAll();
    SendMouse(0, 5, 5);
    PumpMessages(100);
    Screenshot("drawing_view");

    std::unique_ptr<Bitmap> before(view->captureBitmap(true));
    view->zoomIn(nullptr, 0.25);
    PumpMessages(50);
    std::unique_ptr<Bitmap> zoomed(view->captureBitmap(true));
    view->showAll();
    PumpMessages(50);
    std::unique_ptr<Bitmap> after(view->captureBitmap(true));
    ASSERT_TRUE(before && zoomed && after);
    EXPECT_EQ(before->saveAs((folder + "drawing_view_before.bmp").c_str(), 24), 1);
    EXPECT_EQ(zoomed->saveAs((folder + "drawing_view_zoomed.bmp").c_str(), 24), 1);
    EXPECT_EQ(after->saveAs((folder + "drawing_view_after.bmp").c_str(), 24), 1);
}

} // namespace
