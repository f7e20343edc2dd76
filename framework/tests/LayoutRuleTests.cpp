// Layout rules on handle-less groups (pure arithmetic of the shares), one pass over real child windows,
// and saving and restoring a window's placement.

#include "TestWindows.h"

#include "framework/LayoutRule.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A group whose visibility a test can switch, as a shown or hidden window would.
struct Group : WindowGroup {
    // The tests create child groups with new and do not delete them. Destroying the parent
    // destroys the child and the child frees its rule, which the counting test further down
    // checks.
    Group(Window* parent, LayoutRule* rule, bool shown = true) : WindowGroup(parent, rule) { setVisibleFlag(shown); }
    void setShown(bool on) { setVisibleFlag(on); }
};

// The parent has no window above it, so its rule's rectangle is the area that arrange() shares
// out. Holding it in a unique_ptr ends the whole tree with the test.
std::unique_ptr<Group> makeParent(const IntRect& r)
{
    return std::make_unique<Group>(nullptr, LayoutRule::constructWithRect(r));
}

// The reference should not be kept beyond the life of the window's rule. The callers pass it
// straight to expectRect.
const IntRect& rectOf(Window* w)
{
    return w->layoutRule()->rectangle();
}

// A mismatch is reported without ending the test, so one run shows both rectangles for every
// window that is off.
void expectRect(const IntRect& r, const IntRect& expected, const char* what)
{
    EXPECT_TRUE(r.equals(expected)) << what << ": got (" << r.left << ", " << r.top << ", " << r.right << ", "
                                    << r.bottom << ") wanted (" << expected.left << ", " << expected.top << ", "
                                    << expected.right << ", " << expected.bottom << ")";
}

TEST(LayoutRules, DocksTakeStripsAndTheFillTakesTheRest)
{
    struct Case {
        int side;
        IntRect dock;
        IntRect fill;
    };
    // Rectangles are left, top, right, bottom, with right and bottom just outside the area. A left
    // dock of 100 ends at 100 and the fill starts at 100, so plain docks neither overlap nor leave
    // a gap.
    const Case cases[] = {
        {DockLeft, {0, 0, 100, 300}, {100, 0, 400, 300}},
        {DockTop, {0, 0, 400, 100}, {0, 100, 400, 300}},
        {DockRight, {300, 0, 400, 300}, {0, 0, 300, 300}},
        {DockBottom, {0, 200, 400, 300}, {0, 0, 400, 200}},
    };
    for (const Case& c : cases) {
        auto parent = makeParent(IntRect(0, 0, 400, 300));
        // The order of creation is the order of layout. The dock has to be made before the fill,
        // because a fill takes the whole area left at its turn and a later window gets nothing.
        Window* dock = new Group(parent.get(), new DockLayoutRule(c.side, 100));
        Window* fill = new Group(parent.get(), new FillLayoutRule());
        parent->layoutRule()->arrange();
        expectRect(rectOf(dock), c.dock, "dock");
        expectRect(rectOf(fill), c.fill, "fill");
        // Once the fill has had its turn the remainder is the empty rectangle at the origin, not a
        // zero-width strip at the fill's edge.
        expectRect(parent->layoutRule()->remainingArea(), IntRect(0, 0, 0, 0), "left over");
        expectRect(fill->layoutRule()->offeredArea(), c.fill, "offered to the fill");
        EXPECT_EQ(dock->layoutRule()->kind(), 2);
        EXPECT_EQ(fill->layoutRule()->kind(), 1);
    }
}

TEST(LayoutRules, EarlierChildrenTakeFirstAndGroupsLayOutTheirOwnChildren)
{
    // Top bar over the full width, then a left bar in the height below it, then the rest.
    auto parent = makeParent(IntRect(10, 20, 410, 320));
    Window* top = new Group(parent.get(), new DockLayoutRule(DockTop, 30));
    Window* left = new Group(parent.get(), new DockLayoutRule(DockLeft, 50));
    Window* rest = new Group(parent.get(), new FillLayoutRule());
    // These two belong to rest, so they share its rectangle and not the parent's. The single
    // arrange() on the parent reaches them as well.
    Window* inner = new Group(rest, new DockLayoutRule(DockBottom, 20));
    Window* innerFill = new Group(rest, new FillLayoutRule());
    parent->layoutRule()->arrange();
    // The parent starts at (10, 20), and the children's rectangles use the same coordinates
    // instead of starting again at zero. The top bar ends at 20 + 30 = 50, the left bar begins
    // there and ends at 10 + 50 = 60, and the inner dock starts at 320 - 20 = 300.
    expectRect(rectOf(top), IntRect(10, 20, 410, 50), "top");
    expectRect(rectOf(left), IntRect(10, 50, 60, 320), "left");
    expectRect(rectOf(rest), IntRect(60, 50, 410, 320), "rest");
    expectRect(rectOf(inner), IntRect(60, 300, 410, 320), "inner dock");
    expectRect(rectOf(innerFill), IntRect(60, 50, 410, 300), "inner fill");

    // A second pass gives the same result: nothing accumulates.
    parent->layoutRule()->arrange();
    expectRect(rectOf(rest), IntRect(60, 50, 410, 320), "rest again");
}

TEST(LayoutRules, ProportionalDocksOverlapTheirNeighbourByOnePixel)
{
    struct Case {
        int side;
        double percent;
        IntRect dock;
        IntRect fill;
        int least = 0;
    };
    // The share is truncated and the dock gets one pixel more. For a left dock of 25 %, 401 x 0.25
    // = 100.25 becomes 100: the dock covers 0 to 101 and the fill starts at 100, so column 100
    // belongs to both. A share of 0 % still leaves a dock one pixel wide. A least extent replaces
    // a smaller share before the extra pixel is added: 150 instead of 50 gives a strip from 50 to
    // 201, 151 high.
    const Case cases[] = {
        {DockLeft, 25, {0, 0, 101, 201}, {100, 0, 401, 201}},
        {DockTop, 25, {0, 0, 401, 51}, {0, 50, 401, 201}},
        {DockRight, 25, {300, 0, 401, 201}, {0, 0, 301, 201}},
        {DockBottom, 50, {0, 100, 401, 201}, {0, 0, 401, 101}},
        {DockLeft, 0, {0, 0, 1, 201}, {0, 0, 401, 201}},
        {DockLeft, 33.3, {0, 0, 134, 201}, {133, 0, 401, 201}}, // 401 x 0.333 = 133.5, truncated
        {DockBottom, 25, {0, 50, 401, 201}, {0, 0, 401, 51}, 150},  // a strip kept at its least height
        {DockBottom, 25, {0, 150, 401, 201}, {0, 0, 401, 151}, 20}, // its share when that is more
    };
    for (const Case& c : cases) {
        auto parent = makeParent(IntRect(0, 0, 401, 201));
        auto* rule = new ProportionalDockLayoutRule(c.side, c.percent);
        // The least extent has to be set before the layout pass that is checked. Zero, the default
        // of a case, leaves the share as it is.
        rule->setLeastExtent(c.least);
        Window* dock = new Group(parent.get(), rule);
        Window* fill = new Group(parent.get(), new FillLayoutRule());
        parent->layoutRule()->arrange();
        expectRect(rectOf(dock), c.dock, "proportional");
        expectRect(rectOf(fill), c.fill, "fill");
        EXPECT_EQ(dock->layoutRule()->kind(), 3);
    }
}

TEST(LayoutRules, HiddenWindowsWithSkippingRulesTakeNoSpace)
{
    auto parent = makeParent(IntRect(0, 0, 400, 300));
    // The last argument of the rule makes it skip a hidden window. The group also starts hidden,
    // so neither dock takes a strip in the first pass.
    Group* dock = new Group(parent.get(), new DockLayoutRule(DockLeft, 100, true), false);
    Group* proportional = new Group(parent.get(), new ProportionalDockLayoutRule(DockTop, 50, true), false);
    Group* skippingFill = new Group(parent.get(), new FillLayoutRule(true), false);
    Group* fill = new Group(parent.get(), new FillLayoutRule());
    parent->layoutRule()->arrange();
    expectRect(rectOf(fill), IntRect(0, 0, 400, 300), "everything for the shown fill");
    // A skipped window reports an empty offer, so a caller can tell that it was passed over.
    expectRect(dock->layoutRule()->offeredArea(), IntRect(), "nothing offered to the hidden dock");
    expectRect(skippingFill->layoutRule()->offeredArea(), IntRect(), "nor to the hidden fill");

    // Switching the flag on a group lays nothing out by itself, so the parent is arranged again
    // afterwards.
    dock->setShown(true);
    proportional->setShown(true);
    parent->layoutRule()->arrange();
    expectRect(rectOf(dock), IntRect(0, 0, 100, 300), "shown dock");
    // The left dock was created first, so this one starts at 100. Half of the height of 300 is
    // 150, plus the shared pixel gives 151, and the fill begins at 150.
    expectRect(rectOf(proportional), IntRect(100, 0, 400, 151), "shown proportional");
    expectRect(rectOf(fill), IntRect(100, 150, 400, 300), "fill after the docks");
    skippingFill->setShown(true);
    parent->layoutRule()->arrange();
    // The skipping fill was created before the plain fill, so as soon as it is shown it uses up
    // the area.
    expectRect(rectOf(skippingFill), IntRect(100, 150, 400, 300), "the shown skipping fill takes the rest");
    expectRect(rectOf(fill), IntRect(0, 0, 0, 0), "nothing left for the last fill");
}

TEST(LayoutRules, DockSizeChangesLayTheParentOutAgain)
{
    auto parent = makeParent(IntRect(0, 0, 400, 300));
    auto* rule = new DockLayoutRule(DockRight, 100);
    new Group(parent.get(), rule);
    Window* fill = new Group(parent.get(), new FillLayoutRule());
    parent->layoutRule()->arrange();
    // No arrange() follows: changing the size lays the parent out by itself. The dock now takes
    // 150 from the right, which leaves 400 - 150 = 250 for the fill.
    rule->setSize(150);
    EXPECT_EQ(rule->size(), 150);
    expectRect(rectOf(fill), IntRect(0, 0, 250, 300), "fill after the resize");
}

TEST(LayoutRules, AnchorCodesMoveEachEdgeWithTheParent)
{
    // The parent grows from 400 x 300 to 800 x 600; the child starts at (100, 50, 200, 150).
    struct Case {
        int code;
        int dx; // added to a horizontal edge
        int dy; // added to a vertical edge
    };
    // An edge moves by the truncated share of the new extent less the truncated share of the old
    // one. For code 3 across, that is 200 - 100 = 100. The two shares are truncated separately,
    // not their difference.
    const Case cases[] = {
        {1, 0, 0},       // fixed to the left / top
        {2, 400, 300},   // fixed to the right / bottom
        {3, 100, 75},    // 25 %
        {4, 200, 150},   // 50 %
        {5, 300, 225},   // 75 %
        {6, 133, 100},   // 33.3 %: t(266.4) - t(133.2) and t(199.8) - t(99.9)
        {7, 266, 200},   // 66.6 %: t(532.8) - t(266.4) and t(399.6) - t(199.8)
        {0, 0, 0},       // no code: the edge stays
    };
    for (const Case& c : cases) {
        auto parent = makeParent(IntRect(0, 0, 400, 300));
        Window* child = new Group(parent.get(), nullptr);
        child->layoutRule()->setRect(IntRect(100, 50, 200, 150));
        // The codes stand for left, top, right and bottom. An entry with a null window ends the
        // table and is not counted in the answer.
        const AnchorEntry table[] = {{child, c.code, c.code, c.code, c.code}, {nullptr, 0, 0, 0, 0}};
        EXPECT_EQ(parent->anchorChildren(table), 1);
        EXPECT_EQ(child->layoutRule()->kind(), 5);
        // Anchoring records where the child stands in the parent's present area, so the rectangles
        // of parent and child have to be set before it.
        expectRect(rectOf(child), IntRect(100, 50, 200, 150), "first layout keeps the rectangle");
        parent->layoutRule()->setRect(IntRect(0, 0, 800, 600));
        parent->layoutRule()->arrange();
        expectRect(rectOf(child), IntRect(100 + c.dx, 50 + c.dy, 200 + c.dx, 150 + c.dy), "after growing");
        // Growing back to the old size returns the child to where it was.
        parent->layoutRule()->setRect(IntRect(0, 0, 400, 300));
        // Because the truncated shares depend on the extents alone, going back gives the same step
        // with the opposite sign: code 6 moves an edge by 133 and then by -133. Rounding therefore
        // does not pile up as a window is resized to and fro.
        parent->layoutRule()->arrange();
        expectRect(rectOf(child), IntRect(100, 50, 200, 150), "after shrinking back");
    }
}

TEST(LayoutRules, AnchorCombinationsStretchOrFollow)
{
    auto parent = makeParent(IntRect(0, 0, 400, 300));
    Window* stretch = new Group(parent.get(), nullptr);
    Window* follow = new Group(parent.get(), nullptr);
    Window* byReference = new Group(parent.get(), nullptr);
    stretch->layoutRule()->setRect(IntRect(10, 10, 390, 290));
    follow->layoutRule()->setRect(IntRect(300, 10, 380, 40));
    byReference->layoutRule()->setRect(IntRect(190, 10, 210, 40));
    // The table takes the address of this value instead of a code, and the percentage is read
    // through it. It is static so that it outlives the call that reads the table.
    static double half = 50;
    const AnchorEntry table[] = {
        {stretch, 1, 1, 2, 2},
        {follow, 2, 1, 2, 1},
        {byReference, &half, 1, &half, 1},
        {nullptr, 0, 0, 0, 0},
    };
    EXPECT_EQ(parent->anchorChildren(table), 3);
    // The parent grows and moves its origin.
    parent->layoutRule()->setRect(IntRect(20, 0, 620, 400));
    // The left edge moved by 20 and the right edge by 220. Edges with code 1 follow the left, so
    // 10 becomes 30, and edges with code 2 follow the right, so 390 becomes 610. With code 2 on
    // both sides the window shifts as a whole and keeps its width.
    parent->layoutRule()->arrange();
    expectRect(rectOf(stretch), IntRect(30, 10, 610, 390), "margins kept");
    expectRect(rectOf(follow), IntRect(520, 10, 600, 40), "width kept, right margin kept");
    // 50 % of the new area is 320, of the old 200: the centred window stays centred.
    expectRect(rectOf(byReference), IntRect(310, 10, 330, 40), "centred");
    // A new percentage has no effect by itself: edges move by the change of the parent's area, and
    // that is zero here.
    half = 0;
    parent->layoutRule()->arrange();
    expectRect(rectOf(byReference), IntRect(310, 10, 330, 40), "an unchanged parent moves nothing");
}

TEST(LayoutRules, RealChildWindowsAreMovedToTheirShares)
{
    TestApp();
    TestWindow top;
    top.create();
    ASSERT_NE(top.handle(), nullptr);
    auto* left = new TestWindow(&top);
    left->create();
    auto* rest = new TestWindow(&top);
    rest->create();
    // The rules are given after the windows exist. The children were created left first, so the
    // dock takes its 60 pixels before the fill.
    left->setLayoutRule(new DockLayoutRule(DockLeft, 60), false, false);
    rest->setLayoutRule(new FillLayoutRule(), false, false);
    top.layoutRule()->arrange();
    Pump(5);
    RECT client;
    // The expected sizes come from the client area, since borders and caption take an unknown part
    // of the window's size. It is read again after the resize for the same reason.
    GetClientRect(top.handle(), &client);
    expectRect(left->layoutRule()->windowRectInParent(), IntRect(0, 0, 60, client.bottom), "left window");
    expectRect(rest->layoutRule()->windowRectInParent(), IntRect(60, 0, client.right, client.bottom), "fill window");

    // Resizing the parent lays its children out from its WM_SIZE.
    SetWindowPos(top.handle(), nullptr, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER);
    Pump(5);
    GetClientRect(top.handle(), &client);
    expectRect(rest->layoutRule()->windowRectInParent(), IntRect(60, 0, client.right, client.bottom), "after resize");
}

TEST(LayoutRules, SettingTheRuleAlreadyInUseKeepsIt)
{
    struct CountedRule : DockLayoutRule {
        // The counter lies outside the rule, so it can still be read after the rule is gone.
        explicit CountedRule(int* deaths) : DockLayoutRule(DockLeft, 100), deaths(deaths) {}
        ~CountedRule() override { ++*deaths; }
        int* deaths;
    };
    int deaths = 0;
    auto parent = makeParent(IntRect(0, 0, 400, 300));
    Window* child = new Group(parent.get(), new CountedRule(&deaths));
    LayoutRule* rule = child->layoutRule();
    // Both settings of the keep flag are tried because each could go wrong in its own way: handing
    // the rule back would give the caller one that is still in use, and freeing it would leave the
    // window with a dead one.
    for (bool keepOld : {false, true}) {
        EXPECT_EQ(child->setLayoutRule(rule, keepOld, true), nullptr) << "nothing to hand back, keep " << keepOld;
        // These checks end the test on failure, since the lines after them would otherwise use a
        // rule that has been deleted.
        ASSERT_EQ(deaths, 0);
        ASSERT_EQ(child->layoutRule(), rule);
        parent->layoutRule()->arrange();
        expectRect(rectOf(child), IntRect(0, 0, 100, 300), "the rule still lays the child out");
    }
    parent.reset();
    EXPECT_EQ(deaths, 1) << "the window frees its rule once";
}

TEST(WindowPlacement, RestoringFitsTheRectangleIntoTheWorkArea)
{
    TestApp();
    TestWindow top;
    top.create();
    ASSERT_NE(top.handle(), nullptr);
    // This rectangle sets the size that a restored placement is measured against, 300 x 200.
    top.layoutRule()->setRect(IntRect(0, 0, 300, 200));
    const IntRect work = WorkArea();

    // Partly off the right edge: moved inside.
    EXPECT_EQ(top.restorePlacement(IntRect(work.right - 100, work.top + 10, work.right + 200, work.top + 210), false, false), 1);
    IntRect r;
    // Both start as true, so the false values expected below must have been written by
    // placement().
    bool maximised = true, minimised = true;
    EXPECT_EQ(top.placement(r, maximised, minimised), 1);
    EXPECT_FALSE(maximised);
    EXPECT_FALSE(minimised);
    // The wanted rectangle is 300 wide and sticks out by 200 on the right. It is shifted left by
    // 200 and keeps its size; it is not cut off at the edge.
    expectRect(r, IntRect(work.right - 300, work.top + 10, work.right, work.top + 210), "moved inside");

    // Far smaller than half the rule rectangle: not restored, nothing moves.
    EXPECT_EQ(top.restorePlacement(IntRect(0, 0, 40, 40), false, false), 0);
    top.placement(r, maximised, minimised);
    EXPECT_EQ(r.width(), 300);
    // An empty rectangle is refused in the same way.
    EXPECT_EQ(top.restorePlacement(IntRect(), false, false), 0);
}

} // namespace
