#pragma once
// The sheet view tests' fixture, for the general tools here and for the tools of the nest and remnant
// views that build on them:
// - RecordingSheetView, a SheetView that writes down every notification a tool sends and answers each
//   from a table of its own (an answer, or a function of the notice), with a part whose elements it snaps
//   to and paints;
// - TestItems, a small document of boxes with a selection and a cut order, that answers the selection,
//   move, turn and cut order notifications of such a view;
// - SheetViewHost, a frame on the test display with a recording view filling it, and mouse messages
//   posted to the view at world points (keys are held through framework/tests/HeldKeys.h);
// - SheetViewTest, a scratch database with the nesting options and the shop's colours.

#include "controls/tests/ControlHost.h"
#include "framework/FrameWindow.h"
#include "framework/tests/HeldKeys.h"
#include "nesting/tests/NestingTestKit.h"
#include "windows/sheets/SheetView.h"

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Bitmap;
class Part;

namespace sheettest {

// A notification in a line: its opcode and the arguments its row names ("60 Edit", "50 (10,0)", "3 -1").
std::string Describe(const ToolNotice& notice);

class RecordingSheetView : public SheetView {
public:
    using Answer = std::function<int(ToolNotice&)>;

    // A child filling the parent, with the marker and the tooltip.
    explicit RecordingSheetView(Window* parent);

    int onToolNotify(ToolNotice& notice) override;
    int canSwitchTool(int oldType, int newType) override;
    SnapResult snap(const Point3& point, double tolerance, int snapFlags) override;
    Cursor* hoverCursor() override;
    // The background in "NC_SH", the part's elements in white, then the current tool's overlay.
    int paint(WindowMessage& m) override;

    // An opcode's answer from now on; without one the view does not know the opcode.
    void answer(int opcode, int value) { answers[opcode] = [value](ToolNotice&) { return value; }; }
    void answerWith(int opcode, Answer function) { answers[opcode] = std::move(function); }
    void forget(int opcode) { answers.erase(opcode); }

    // The notifications the tools sent (the view's own hover questions left out), as lines.
    std::vector<std::string> log;
    // The same notices whole.
    std::vector<ToolNotice> notices;
    // Whether a tool switch is allowed, and the switches asked (old and new type).
    int allowSwitch = 1;
    std::vector<std::pair<int, int>> switchesAsked;
    // Snapped to and painted when set (not owned).
    Part* part = nullptr;
    // The cursor over an item; the view's arrow by default.
    Cursor* hover = nullptr;
    int hoverQuestions = 0;

    void clearLog()
    {
        log.clear();
        notices.clear();
    }

private:
    std::map<int, Answer> answers;
};

// Boxes in world units: the items of a test document. Selection indexes are places in the selection,
// unselected indexes item numbers, cut order indexes places in the order.
class TestItems {
public:
    explicit TestItems(std::vector<Extent> boxes);
    // The view answers 1 to 7, 9, 20, 21, 23, 41, 50 and 51 from these items from now on; 42 (drop) with
    // dropAnswer.
    void install(RecordingSheetView& view);

    // The item whose box holds the point, -1 none.
    int itemAt(const Point3& point) const;
    bool isSelected(int item) const;

    std::vector<Extent> boxes;
    std::vector<int> selected;      // item numbers in the order they were selected
    std::vector<int> order;         // item numbers in cut order
    Extent sheet;                   // what counts as on the sheet
    Point3 moved;                   // the sum of the move vectors
    double angle = 0;               // the selection's angle after the turns
    int dropAnswer = 1;
};

// A frame with a recording view, made and shown at a given world extent.
class SheetViewHost {
public:
    // The frame's client is width x height pixels; the view shows the world box without margins.
    SheetViewHost(const Extent& world, int width = 600, int height = 400);
    ~SheetViewHost();
    SheetViewHost(const SheetViewHost&) = delete;
    SheetViewHost& operator=(const SheetViewHost&) = delete;

    RecordingSheetView& view() const { return *shown; }
    FrameWindow& frame() const { return *host; }

    // A world point as the view's client pixel, and as a screen pixel.
    IntPoint client(const Point3& world) const;
    IntPoint screen(const Point3& world) const;
    // The world point of a client pixel (so that posted points are exact).
    Point3 world(const IntPoint& client) const;

    // Mouse messages posted to the view at a world point and dispatched; button 1 left, 2 right, 4 middle.
    void move(const Point3& at);
    void press(int button, const Point3& at);
    void release(int button, const Point3& at);
    void click(int button, const Point3& at);
    // The view's pixels now (what the screen shows of its client area).
    std::unique_ptr<Bitmap> pixels() const;

private:
    void post(unsigned message, const Point3& at, WPARAM wParam);

    std::unique_ptr<FrameWindow> host;
    RecordingSheetView* shown = nullptr;   // a child of the frame
};

// The pixels the screen shows now of a view's client area.
std::unique_ptr<Bitmap> ViewPixels(SheetView* view);

// Whether two bitmaps of one size hold the same pixels; the first difference goes to where.
bool SamePixels(Bitmap* a, Bitmap* b, std::string* where = nullptr);

// A database folder with the nesting options and the shop's default colours, the test dictionary, the
// application and the scroll bars of the controls layer.
class SheetViewTest : public nesttest::NestingTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace sheettest
