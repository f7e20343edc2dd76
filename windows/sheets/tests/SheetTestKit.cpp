/*
 * Drives the sheet tools with real window messages and writes down what they tell the view. A
 * mouse message posted by the host reaches the view's current tool, which sends notices back
 * through onToolNotify, where they are logged as text and answered from the view's table. The test
 * document fills that table with functions over its boxes, selection and cut order, so one notice
 * changes the document and later ones see the change. The document must outlive the view's use of
 * it, and the fixture's database and colours must stand before a host is built.
 */
#include "windows/sheets/tests/SheetTestKit.h"

#include "controls/ScrollBar.h"
#include "framework/Bitmap.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "framework/tests/ModalScript.h"
#include "framework/tests/PixelTools.h"
#include "geometry/Part.h"
#include "tables/machines/ColourTable.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace sheettest {

namespace {

// Keeps the stream's default of six significant digits and no trailing zeros: 10.0 gives "10",
// 37.9 gives "37.9". Differences beyond the sixth digit do not show in a log line.
std::string Number(double v)
{
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string PointText(const Point3& p)
{
    return "(" + Number(p.x) + "," + Number(p.y) + ")";
}

} // namespace

std::string Describe(const ToolNotice& n)
{
    std::string line = std::to_string(n.opcode);
    switch (n.opcode) {
    case OpSelectedAt: case OpUnselectedAt: case OpOnSheet: case OpTooltip:
        return line + " " + PointText(n.point);
    case OpDeselect: case OpSelect: case OpSelectInBox: case OpCloseChange:
        return line + " " + std::to_string(n.index);
    case OpLabelPlace:
        return line + " " + std::to_string(n.index);
    case OpCutOrderItemAt:
        // A missing tolerance is spelled out, so that it cannot be mistaken for a tolerance of 0.
        return line + " " + PointText(n.point) + (n.tolerance ? " " + Number(*n.tolerance) : " unlimited");
    case OpFitAngle: case OpRotate:
        return line + " " + Number(n.value);
    case OpMove:
        // The opcode has two meanings: from the move tool it carries a vector in point, otherwise
        // a place in the cut order and the place to go to.
        if (n.toolType == ToolMoveRotate)
            return line + " " + PointText(n.point);
        return line + " " + std::to_string(n.index) + " to " + std::to_string(n.second);
    case OpFirstItemCommand: case OpSecondItemCommand:
        return line + " " + std::to_string(n.index) + (n.second ? " selected" : " unselected");
    case OpOpenChange: case OpCommandLine:
        return line + " " + n.text.c_str();
    case OpPrompt:
        return line + " " + std::to_string(n.index) + " " + n.text.c_str();
    default:
        return line;
    }
}

// ------------------------------------------------------------------------------------------------
// RecordingSheetView

RecordingSheetView::RecordingSheetView(Window* parent)
    : SheetView(parent, new FillLayoutRule(), WS_CHILD | WS_VISIBLE)
{
    setBackgroundColour(ColoursOf(GetDatabase()).colourByName("NC_SH"), false);
    setMarkerEnabled(true);
    createTooltip();
}

int RecordingSheetView::onToolNotify(ToolNotice& notice)
{
    // Hover questions are counted and kept out of the log, but still get their answer below.
    if (isAskingHover())
        ++hoverQuestions;
    else {
        // Logged before it is answered, because an answer may write into the notice: if the tool
        // asks about 45 and the answer sets 180, the line still says 45.
        log.push_back(Describe(notice));
        notices.push_back(notice);
    }
    auto found = answers.find(notice.opcode);
    return found == answers.end() ? NotHandled : found->second(notice);
}

int RecordingSheetView::canSwitchTool(int oldType, int newType)
{
    switchesAsked.emplace_back(oldType, newType);
    return allowSwitch;
}

SnapResult RecordingSheetView::snap(const Point3& point, double tolerance, int snapFlags)
{
    SnapResult result(SnapNone);
    snapToElements(point, tolerance, snapFlags, part, result);
    snapToGrid(point, tolerance, snapFlags, result);
    return result;
}

Cursor* RecordingSheetView::hoverCursor()
{
    return hover ? hover : SheetView::hoverCursor();
}

int RecordingSheetView::paint(WindowMessage&)
{
    DrawContext* dc = drawContext();
    if (!dc)
        return 1;
    if (part) {
        Pen white(Colour(255, 255, 255), PS_SOLID, 1);
        dc->pushPen(&white);
        transform.drawPart(part);
        // The pen lives in this block, so it has to be popped before the block ends and destroys
        // it.
        dc->popPen();
    }
    if (SheetViewTool* tool = currentTool())
        tool->paint(dc);
    return 1;
}

// ------------------------------------------------------------------------------------------------
// TestItems

TestItems::TestItems(std::vector<Extent> items) : boxes(std::move(items))
{
    for (int i = 0; i < int(boxes.size()); ++i) {
        order.push_back(i);
        // The first box is taken as it is, not united with a default Extent, which could add area
        // that no box covers. Later moves of the boxes leave the sheet as it was.
        sheet = i == 0 ? boxes[0] : sheet.united(boxes[i]);
    }
}

int TestItems::itemAt(const Point3& point) const
{
    // Where boxes overlap, the lowest item number wins.
    for (int i = 0; i < int(boxes.size()); ++i)
        if (boxes[i].contains(point))
            return i;
    return -1;
}

bool TestItems::isSelected(int item) const
{
    return std::find(selected.begin(), selected.end(), item) != selected.end();
}

// The functions keep a pointer to these items, and the box selection a reference to the view, so
// both must exist for as long as notices can arrive. Installing again replaces the earlier
// answers.
void TestItems::install(RecordingSheetView& view)
{
    view.answerWith(OpSelectedAt, [this](ToolNotice& n) {
        const int item = itemAt(n.point);
        auto at = std::find(selected.begin(), selected.end(), item);
        // The answer is a place in the selection, not an item number: with items 1 and 0 selected
        // in that order, a point in item 0 gives 1.
        return item >= 0 && at != selected.end() ? int(at - selected.begin()) : -1;
    });
    view.answerWith(OpUnselectedAt, [this](ToolNotice& n) {
        const int item = itemAt(n.point);
        return item >= 0 && !isSelected(item) ? item : -1;
    });
    view.answerWith(OpDeselect, [this](ToolNotice& n) {
        // A negative index clears the selection; an index past its end changes nothing and is
        // still answered with 1.
        if (n.index < 0)
            selected.clear();
        else if (n.index < int(selected.size()))
            selected.erase(selected.begin() + n.index);
        return 1;
    });
    view.answerWith(OpSelect, [this](ToolNotice& n) {
        if (n.index < 0 || n.index >= int(boxes.size()) || isSelected(n.index))
            return -1;
        selected.push_back(n.index);
        return int(selected.size()) - 1;
    });
    view.answerWith(OpSelectInBox, [this, &view](ToolNotice&) {
        // Works on a copy, so normalising it leaves the view's rubber box alone. An item needs
        // both corners inside: a box from (40,40) to (360,160) takes one spanning 250 to 350 in x,
        // but not one spanning 450 to 550.
        Extent box = view.rubberBox();
        box.normalise();
        for (int i = 0; i < int(boxes.size()); ++i)
            if (!isSelected(i) && box.contains(boxes[i].min) && box.contains(boxes[i].max))
                selected.push_back(i);
        return 1;
    });
    view.answerWith(OpSelectionBox, [this](ToolNotice& n) {
        // With nothing selected the notice's box stays as the sender left it.
        for (size_t i = 0; i < selected.size(); ++i)
            n.box = i == 0 ? boxes[selected[0]] : n.box.united(boxes[selected[i]]);
        return 1;
    });
    view.answerWith(OpSelectedCount, [this](ToolNotice&) { return int(selected.size()); });
    view.answerWith(OpSelectionPlace, [this](ToolNotice& n) {
        Extent box;
        for (size_t i = 0; i < selected.size(); ++i)
            box = i == 0 ? boxes[selected[0]] : box.united(boxes[selected[i]]);
        n.point = box.centre();
        n.value = angle;
        return 1;
    });
    view.answerWith(OpCutOrderCount, [this](ToolNotice&) { return int(order.size()); });
    view.answerWith(OpLabelPlace, [this](ToolNotice& n) {
        if (n.index < 0 || n.index >= int(order.size()))
            return 0;
        n.point = boxes[order[n.index]].centre();
        return 1;
    });
    view.answerWith(OpCutOrderItemAt, [this](ToolNotice& n) {
        const int item = itemAt(n.point);
        auto at = std::find(order.begin(), order.end(), item);
        return item >= 0 && at != order.end() ? int(at - order.begin()) : -1;
    });
    view.answerWith(OpOnSheet, [this](ToolNotice& n) { return sheet.contains(n.point) ? 1 : 0; });
    view.answerWith(OpMove, [this](ToolNotice& n) {
        if (n.toolType == ToolMoveRotate) {
            moved.add(n.point);
            // The boxes shift at once, so hit tests later in the same drag already use the new
            // places.
            for (int item : selected)
                boxes[item].offset(n.point);
            return 1;
        }
        if (n.index < 0 || n.index >= int(order.size()))
            return 0;
        const int item = order[n.index];
        order.erase(order.begin() + n.index);
        // The target counts places after the removal: moving place 0 to 2 in {0,1,2} leaves {1,2},
        // then gives {1,2,0}. A target of 5 is clamped to 2 and also appends.
        order.insert(order.begin() + std::clamp(n.second, 0, int(order.size())), item);
        return 1;
    });
    view.answerWith(OpRotate, [this](ToolNotice& n) {
        angle += n.value;
        return 1;
    });
    // Read at each drop, so a test may change dropAnswer after install.
    view.answerWith(OpDrop, [this](ToolNotice&) { return dropAnswer; });
}

// ------------------------------------------------------------------------------------------------
// SheetViewHost

SheetViewHost::SheetViewHost(const Extent& world, int width, int height)
{
    ControlHostApp();
    InstallScrollBarHooks();
    // The real pointer out of the way, so that only the posted messages move the view's pointer.
    SendMouse(0, 2, 2);
    // A bare popup has no caption or border, so the window rectangle is also the client area: 600
    // x 400 placed at (40,40) ends at (640,440).
    host = std::make_unique<FrameWindow>(nullptr, LayoutRule::constructWithRect(IntRect(40, 40, 40 + width, 40 + height)),
                                         WS_POPUP | WS_CLIPCHILDREN, "Sheet view", false);
    host->create();
    shown = new RecordingSheetView(host.get());
    host->show(SW_SHOW);
    // Arranged before the extents are set, so that the world box is fitted to the view's final
    // size.
    host->layoutRule()->arrange();
    const IntPoint noMargins(0, 0);
    shown->setExtents(world, false, &noMargins);
    SetForegroundWindow(host->handle());
    shown->setFocus();
    PumpMessages(50);
}

SheetViewHost::~SheetViewHost()
{
    host.reset();
    PumpMessages(5);
}

IntPoint SheetViewHost::client(const Point3& world) const
{
    return shown->transform.worldToScreen(world);
}

IntPoint SheetViewHost::screen(const Point3& world) const
{
    return shown->clientToScreen(client(world));
}

Point3 SheetViewHost::world(const IntPoint& client) const
{
    return shown->transform.screenToWorld(client);
}

// The world point is reduced to a whole client pixel, so a test that compares coordinates should
// first pass its point through client and world. The message is dispatched before this returns,
// and results can be checked straight away.
void SheetViewHost::post(unsigned message, const Point3& at, WPARAM wParam)
{
    const IntPoint p = client(at);
    PostMessageA(shown->handle(), message, wParam, MAKELPARAM(p.x, p.y));
    PumpMessages(5);
}

void SheetViewHost::move(const Point3& at)
{
    post(WM_MOUSEMOVE, at, 0);
}

void SheetViewHost::press(int button, const Point3& at)
{
    // The flags name just the button pressed. With the left button already held, a right press
    // carries MK_RBUTTON alone, where a real mouse would add MK_LBUTTON. Any unknown button value
    // counts as left.
    post(button == ButtonRight ? WM_RBUTTONDOWN : button == ButtonMiddle ? WM_MBUTTONDOWN : WM_LBUTTONDOWN, at,
         button == ButtonRight ? MK_RBUTTON : button == ButtonMiddle ? MK_MBUTTON : MK_LBUTTON);
}

void SheetViewHost::release(int button, const Point3& at)
{
    post(button == ButtonRight ? WM_RBUTTONUP : button == ButtonMiddle ? WM_MBUTTONUP : WM_LBUTTONUP, at, 0);
}

void SheetViewHost::click(int button, const Point3& at)
{
    press(button, at);
    release(button, at);
}

std::unique_ptr<Bitmap> SheetViewHost::pixels() const
{
    return ViewPixels(shown);
}

std::unique_ptr<Bitmap> ViewPixels(SheetView* view)
{
    IntRect r;
    view->clientRect(r);
    DrawContext* dc = view->drawContext();
    std::unique_ptr<Bitmap> copy(Bitmap::constructCompatible(IntPoint(r.width(), r.height()), dc));
    dc->begin();
    HDC source = dc->hdc();
    HDC memory = CreateCompatibleDC(source);
    HGDIOBJ before = SelectObject(memory, copy->hbitmap());
    BitBlt(memory, 0, 0, r.width(), r.height(), source, 0, 0, SRCCOPY);
    // GDI lets a bitmap be selected into one context at a time, so it is taken out before the
    // context is deleted and the copy handed on.
    SelectObject(memory, before);
    DeleteDC(memory);
    dc->end();
    return copy;
}

bool SamePixels(Bitmap* a, Bitmap* b, std::string* where)
{
    // A null bitmap is reported as a size difference too.
    if (!a || !b || a->size().x != b->size().x || a->size().y != b->size().y) {
        if (where)
            *where = "sizes differ";
        return false;
    }
    const IntPoint size = a->size();
    const std::vector<COLORREF> pa = BitmapPixels(a), pb = BitmapPixels(b);
    for (size_t i = 0; i < pa.size(); ++i)
        if (pa[i] != pb[i]) {
            // The index runs row by row: at a width of 600, index 1205 is pixel (5,2).
            if (where)
                *where = "pixel (" + std::to_string(int(i % size_t(size.x))) + "," +
                         std::to_string(int(i / size_t(size.x))) + ")";
            return false;
        }
    return true;
}

// ------------------------------------------------------------------------------------------------
// SheetViewTest

void SheetViewTest::SetUp()
{
    NestingTest::SetUp();
    ControlHostApp();
    OpenTestDictionary();
    // Needed before a recording view is made, since its constructor looks up its background colour
    // in the database's table.
    ColoursOf(*db).supplyDefaults();
}

void SheetViewTest::TearDown()
{
    // Messages still queued are dispatched while the database exists. Fixtures with a host destroy
    // it before calling this.
    PumpMessages(5);
    NestingTest::TearDown();
}

} // namespace sheettest
