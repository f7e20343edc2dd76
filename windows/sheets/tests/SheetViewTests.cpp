// The sheet view on its own: snapping to element ends and points on elements in a table of cases, the ortho
// constraint, the tooltip's texts, tool switching with a refusal, the routing of posted mouse messages to
// the current tool with the snap, the ortho constraint and keys held through the key-state reader, and the
// cut start and island lead edits the start tool asks for.

#include "windows/sheets/tests/SheetTestKit.h"

#include "database/Units.h"
#include "framework/tests/ModalScript.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/tests/IslandTestKit.h"
#include "reports/pages/IslandLeadDialog.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using sheettest::RecordingSheetView;
using sheettest::SheetViewHost;

struct Segment {
    Point3 from, to;
};

// One open island of one line per segment, in the given order.
Part* LinesPart(const std::vector<Segment>& segments)
{
    auto* part = new Part;
    for (const Segment& s : segments) {
        auto* path = new IslandPath("CT", 0);
        path->append(LineElement::fromPoints(s.from, s.to));
        auto* island = new Island(IslandOpen);
        island->appendPath(path);
        part->appendIsland(island);
    }
    return part;
}

// A tool that writes down what reaches it and answers set values.
class ProbeTool : public SheetViewTool {
public:
    ProbeTool(SheetView* view, int type, std::vector<std::string>& log) : SheetViewTool(view, type), log(log) {}
    int activate() override
    {
        log.push_back("activate " + std::to_string(type()));
        return 1;
    }
    int deactivate() override
    {
        log.push_back("deactivate " + std::to_string(type()));
        return 1;
    }
    Cursor* onButtonDown(const Point3& p, int buttons, int keys) override
    {
        downs.push_back({p, buttons, keys});
        toolState = 1;
        return nullptr;
    }
    Cursor* onButtonUp(const Point3& p, int buttons, int keys) override
    {
        ups.push_back({p, buttons, keys});
        toolState = 0;
        return nullptr;
    }
    Cursor* onMouseMove(const Point3& p, int keys) override
    {
        moves.push_back({p, 0, keys});
        return nullptr;
    }
    int tooltipText(String& out, const Point3&) override
    {
        out = text.c_str();
        return text.empty() ? 0 : 1;
    }
    int wantsOrtho() override { return ortho; }
    Point3 anchorPoint() override { return anchor; }

    struct Event {
        Point3 point;
        int buttons;
        int keys;
    };
    std::vector<std::string>& log;
    std::vector<Event> downs, ups, moves;
    std::string text;
    int ortho = 0;
    Point3 anchor;
};

class SheetViewOnScreen : public sheettest::SheetViewTest {
protected:
    void SetUp() override
    {
        SheetViewTest::SetUp();
        host = std::make_unique<SheetViewHost>(Extent::fromBounds(0, 0, 600, 400));
    }
    void TearDown() override
    {
        host.reset();
        SheetViewTest::TearDown();
    }
    RecordingSheetView& view() { return host->view(); }
    // The world point of the pixel a point falls on, so that what is posted there comes back exactly.
    Point3 exact(const Point3& p) const { return host->world(host->client(p)); }
    ProbeTool* addProbe(int type)
    {
        auto* tool = new ProbeTool(&view(), type, toolLog);
        view().appendTool(tool);
        return tool;
    }

    std::unique_ptr<SheetViewHost> host;
    std::vector<std::string> toolLog;
};

} // namespace

TEST_F(SheetViewOnScreen, EndsBeatPointsOnElementsAndCarryTheirOwnDistance)
{
    // Element a ends at (100, 0); element b runs up x = 108 with its middle at (108, 0).
    const Segment a{Point3(0, 0), Point3(100, 0)}, b{Point3(108, -50), Point3(108, 50)};
    const Segment shortLine{Point3(200, 5), Point3(200, -3)};
    const double none = SnapResult::NoDistance;
    struct Case {
        const char* what;
        std::vector<Segment> elements;
        Point3 pointer;
        int flags;
        int kind;
        Point3 point;
        double distance;
    } cases[] = {
        {"the end wins over the nearer middle of another element", {a, b}, Point3(104, 1), SnapEnds | SnapNearest,
         SnapEnds, Point3(100, 0), std::hypot(4.0, 1.0)},
        {"whichever element comes first", {b, a}, Point3(104, 1), SnapEnds | SnapNearest, SnapEnds, Point3(100, 0),
         std::hypot(4.0, 1.0)},
        {"without the end flag the nearest point", {a, b}, Point3(104, 1), SnapNearest, SnapNearest, Point3(108, 1), 4},
        {"a nearer end replaces the start with its own distance", {shortLine}, Point3(200, -1), SnapEnds, SnapEnds,
         Point3(200, -3), 2},
        {"nothing within the tolerance", {a}, Point3(50, 30), SnapEnds | SnapNearest, SnapNone, Point3(), none},
        {"outside the part's box", {a}, Point3(-20, 0), SnapEnds | SnapNearest, SnapNone, Point3(), none},
        {"flags 0 snap nothing", {a}, Point3(100, 1), 0, SnapNone, Point3(), none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Part> part(LinesPart(c.elements));
        SnapResult result(SnapNone);
        EXPECT_EQ(view().snapToElements(c.pointer, 10, c.flags, part.get(), result), c.kind != SnapNone ? 1 : 0);
        EXPECT_EQ(result.kind, c.kind);
        EXPECT_NEAR(result.point.x, c.point.x, 1e-9);
        EXPECT_NEAR(result.point.y, c.point.y, 1e-9);
        EXPECT_NEAR(result.distance, c.distance, 1e-9);
    }
}

TEST_F(SheetViewOnScreen, OrthoModeOneKeepsTheAnchorsYAndTwoTurnsVerticalFromEqualOffsets)
{
    const Point3 anchor(10, 10);
    struct Case {
        int mode;
        Point3 pointer;
        Point3 constrained;
    } cases[] = {
        {1, Point3(11, 90), Point3(11, 10)},   // almost vertical, still horizontal
        {1, Point3(40, 12), Point3(40, 10)},
        {2, Point3(20, 19), Point3(20, 10)},   // |dy| 9 < |dx| 10
        {2, Point3(20, 20), Point3(10, 20)},   // |dy| = |dx|: vertical
        {2, Point3(0, 21), Point3(10, 21)},
        {5, Point3(-20, -19), Point3(-20, 10)},
    };
    for (const Case& c : cases) {
        view().setOrthoMode(c.mode);
        const Point3 p = view().constrainOrtho(c.pointer, anchor);
        EXPECT_EQ(p.x, c.constrained.x) << "mode " << c.mode << " at " << c.pointer.x << "," << c.pointer.y;
        EXPECT_EQ(p.y, c.constrained.y) << "mode " << c.mode << " at " << c.pointer.x << "," << c.pointer.y;
    }
}

TEST_F(SheetViewOnScreen, APointerNearAnEndSnapsAndTheTooltipNamesItWithoutAndTheToolSpeaks)
{
    std::unique_ptr<Part> part(LinesPart({{Point3(100, 100), Point3(300, 100)}}));
    view().part = part.get();
    ProbeTool* tool = addProbe(40);
    tool->text = "probe text";
    view().selectTool(0);

    // Flags 0: nothing snaps, the tool's point is the pointer's and the tooltip is the tool's.
    const Point3 nearEnd = exact(Point3(303, 102));
    host->move(nearEnd);
    EXPECT_EQ(view().currentSnap().kind, SnapNone);
    ASSERT_FALSE(tool->moves.empty());
    EXPECT_EQ(tool->moves.back().point.x, nearEnd.x);
    String text;
    ASSERT_EQ(view().tooltipText(text, host->client(nearEnd)), 1);
    EXPECT_STREQ(text.c_str(), "probe text");

    // With the end flag the same pointer lands on the end, and the tooltip says where.
    view().setSnapFlags(SnapEnds | SnapNearest);
    host->move(nearEnd);
    EXPECT_EQ(view().currentSnap().kind, SnapEnds);
    EXPECT_EQ(tool->moves.back().point.x, 300);
    EXPECT_EQ(tool->moves.back().point.y, 100);
    EXPECT_EQ(view().cursorPosition().x, 300);
    ASSERT_EQ(view().tooltipText(text, host->client(nearEnd)), 1);
    const std::string expected = std::string(DictionaryText(2171)) + " @ (" + DisplayNumber(300).c_str() + "," +
                                 DisplayNumber(100).c_str() + ")";
    EXPECT_EQ(std::string(text.c_str()), expected);
    // The tooltip control asks the view for its text by notification, as it does when it shows.
    NMTTDISPINFOA info{};
    info.hdr.idFrom = reinterpret_cast<UINT_PTR>(view().handle());
    info.hdr.code = TTN_GETDISPINFOA;
    info.uFlags = TTF_IDISHWND;
    SetCursorPos(host->screen(nearEnd).x, host->screen(nearEnd).y);
    SendMessageA(view().handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(std::string(info.szText), expected);

    // A press goes to the tool at the snapped point, and a tool left busy holds the mouse until released.
    host->press(ButtonLeft, nearEnd);
    ASSERT_EQ(tool->downs.size(), 1u);
    EXPECT_EQ(tool->downs[0].point.x, 300);
    EXPECT_EQ(tool->downs[0].buttons, ButtonLeft);
    EXPECT_TRUE(view().holdsCapture());
    EXPECT_EQ(GetCapture(), view().handle());
    host->release(ButtonLeft, nearEnd);
    EXPECT_FALSE(view().holdsCapture());
    EXPECT_EQ(GetCapture(), nullptr);
    view().part = nullptr;
}

TEST_F(SheetViewOnScreen, KeysReachTheToolThroughTheKeyReaderAndOrthoFollowsTheToolsAnchor)
{
    ProbeTool* tool = addProbe(40);
    view().selectTool(0);
    const Point3 at = exact(Point3(200, 150));
    {
        HeldKeys keys{VK_SHIFT, VK_MENU};
        host->move(at);
        host->press(ButtonRight, at);
    }
    ASSERT_FALSE(tool->moves.empty());
    EXPECT_EQ(tool->moves.back().keys, ToolKeyShift | ToolKeyAlt);
    ASSERT_EQ(tool->downs.size(), 1u);
    EXPECT_EQ(tool->downs[0].keys, ToolKeyShift | ToolKeyAlt);
    EXPECT_EQ(tool->downs[0].buttons, ButtonRight);
    {
        HeldKeys keys{VK_CONTROL};
        host->release(ButtonRight, at);
    }
    EXPECT_EQ(tool->ups.back().keys, ToolKeyCtrl);
    EXPECT_EQ(tool->ups.back().buttons, ButtonRight);

    // The constraint applies only to a tool that wants it, about the tool's anchor.
    view().setOrthoMode(1);
    const Point3 off = exact(Point3(260, 190));
    host->move(off);
    EXPECT_EQ(tool->moves.back().point.y, off.y) << "this tool wants no ortho";
    tool->ortho = 1;
    tool->anchor = Point3(0, 150);
    host->move(off);
    EXPECT_EQ(tool->moves.back().point.x, off.x);
    EXPECT_EQ(tool->moves.back().point.y, 150);
}

TEST_F(SheetViewOnScreen, AnUnknownTypeLeavesNoToolAndARefusedSwitchActivatesTheOldToolAgain)
{
    addProbe(ToolSelect);
    addProbe(ToolZoom);
    view().selectToolOfType(ToolZoom);
    EXPECT_EQ(view().currentToolIndex(), 1);
    toolLog.clear();

    EXPECT_EQ(view().selectToolOfType(77), 1) << "answers the previous index";
    EXPECT_EQ(view().currentTool(), nullptr);
    EXPECT_EQ(toolLog, (std::vector<std::string>{"deactivate 3"}));
    EXPECT_EQ(view().switchesAsked.back(), std::make_pair(int(ToolZoom), int(ToolNone)));

    view().selectToolOfType(ToolSelect);
    toolLog.clear();
    view().allowSwitch = 0;
    view().selectToolOfType(ToolZoom);
    EXPECT_EQ(view().currentToolIndex(), 0);
    EXPECT_EQ(toolLog, (std::vector<std::string>{"deactivate 0", "activate 0"}));

    // Selecting the current tool again deactivates and re-activates it.
    view().allowSwitch = 1;
    toolLog.clear();
    view().selectTool(0);
    EXPECT_EQ(toolLog, (std::vector<std::string>{"deactivate 0", "activate 0"}));

    // Without a tool the routing only keeps the cursor.
    view().selectTool(-1);
    host->move(exact(Point3(50, 50)));
    host->click(ButtonLeft, exact(Point3(50, 50)));
    EXPECT_FALSE(view().holdsCapture());
}

TEST_F(SheetViewOnScreen, TheHoverCursorNeedsAnItemAndAViewThatDoesNotKnowTheHitTestsShowsTheArrow)
{
    addProbe(40);
    view().selectTool(0);
    std::unique_ptr<Cursor> hand(new Cursor(IDC_HAND));
    view().hover = hand.get();
    host->move(exact(Point3(100, 100)));
    EXPECT_GT(view().hoverQuestions, 0);
    EXPECT_NE(view().shownCursor(), hand.get()) << "a view that knows no hit tests has nothing under the pointer";

    view().answer(OpUnselectedAt, 0);   // item 0: a valid answer, not "unknown"
    host->move(exact(Point3(101, 100)));
    EXPECT_EQ(view().shownCursor(), hand.get());
    EXPECT_TRUE(view().log.empty()) << "the view's own questions are not the tool's";
    view().forget(OpUnselectedAt);
    host->move(exact(Point3(102, 100)));
    EXPECT_NE(view().shownCursor(), hand.get());
    view().hover = nullptr;
}

TEST_F(SheetViewOnScreen, CutStartsAndIslandLeadsNeedAValidPositionAndTheUsersConfirmation)
{
    LeadShaperInstalled shaper;
    ASSERT_EQ(db->loadAll(0), 1);
    std::unique_ptr<Island> island(PolygonIsland(IslandOuter, SquareCorners(0, 0, 100, true)));
    ElementIterator nowhere;
    EXPECT_EQ(view().setCutStart(nowhere), 0);
    EXPECT_EQ(view().editIslandLeads(nowhere), 0) << "no dialog without an island";

    // The third element becomes the first of the island's cutting.
    ElementIterator third(MaskContour, island.get());
    ASSERT_TRUE(third.seek(2));
    const Point3 startBefore = third.element()->startPoint();
    ASSERT_EQ(view().setCutStart(third), 1);
    ElementIterator first(MaskContour, island.get());
    EXPECT_EQ(first.element()->startPoint().x, startBefore.x);
    EXPECT_EQ(first.element()->startPoint().y, startBefore.y);

    // The lead dialog: Cancel leaves the island, OK applies the lead chosen.
    auto answer = [&](int button) {
        ModalScript script;
        script.then([&] {
            HWND dialog = ShownThreadDialog(host->frame().handle());
            if (!dialog)
                return false;
            if (button == IDOK) {
                HWND kinds = GetDlgItem(dialog, IslandLeadDialog::ItemInKind);
                for (int i = 0; i < int(SendMessageA(kinds, CB_GETCOUNT, 0, 0)); ++i)
                    if (SendMessageA(kinds, CB_GETITEMDATA, WPARAM(i), 0) == 1) {
                        SendMessageA(kinds, CB_SETCURSEL, WPARAM(i), 0);
                        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IslandLeadDialog::ItemInKind, CBN_SELCHANGE),
                                     reinterpret_cast<LPARAM>(kinds));
                    }
                SetWindowTextA(GetDlgItem(dialog, IslandLeadDialog::ItemInValue), "7");
            }
            ClickItem(dialog, button);
            return true;
        });
        script.start(40, 8000);
        ElementIterator position(MaskContour, island.get());
        const int answered = view().editIslandLeads(position);
        EXPECT_TRUE(script.finished());
        return answered;
    };
    const int pathsBefore = island->pathCount();
    EXPECT_EQ(answer(IDCANCEL), 0);
    EXPECT_EQ(island->pathCount(), pathsBefore);
    EXPECT_EQ(answer(IDOK), 1);
    EXPECT_EQ(island->lead.inKind, 1);
    EXPECT_DOUBLE_EQ(island->lead.inLength, 7);
    EXPECT_GT(island->pathCount(), pathsBefore);
}
