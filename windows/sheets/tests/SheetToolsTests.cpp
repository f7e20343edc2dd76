// The select, move and rotate, zoom and measure tools on the recording view, driven by posted mouse
// messages at world points with keys held through the key-state reader: what each tells the view, in
// which order, and what the view's test document makes of it.

#include "windows/sheets/tests/SheetTestKit.h"

#include "framework/tests/ModalScript.h"
#include "nesting/NestOptions.h"
#include "windows/sheets/MeasureTool.h"
#include "windows/sheets/MoveRotateTool.h"
#include "windows/sheets/SelectTool.h"
#include "windows/sheets/ZoomTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using sheettest::RecordingSheetView;
using sheettest::SheetViewHost;
using sheettest::TestItems;

class SheetToolsOnScreen : public sheettest::SheetViewTest {
protected:
    void SetUp() override
    {
        SheetViewTest::SetUp();
        InstalledNestOptions().view.rotationStep = 15;
        host = std::make_unique<SheetViewHost>(Extent::fromBounds(0, 0, 600, 400));
        items.install(view());
    }
    void TearDown() override
    {
        host.reset();
        SheetViewTest::TearDown();
    }
    RecordingSheetView& view() { return host->view(); }
    Point3 exact(double x, double y) const { return host->world(host->client(Point3(x, y))); }
    template <class Tool> Tool* use(Tool* tool)
    {
        view().selectTool(view().appendTool(tool));
        view().clearLog();
        return tool;
    }
    // The logged notifications whose opcodes are among these.
    std::vector<std::string> only(std::initializer_list<int> opcodes) const
    {
        const std::set<int> wanted(opcodes);
        std::vector<std::string> out;
        for (size_t i = 0; i < host->view().notices.size(); ++i)
            if (wanted.count(host->view().notices[i].opcode))
                out.push_back(host->view().log[i]);
        return out;
    }
    std::vector<int> opcodes(std::initializer_list<int> among) const
    {
        const std::set<int> wanted(among);
        std::vector<int> out;
        for (const ToolNotice& n : host->view().notices)
            if (wanted.count(n.opcode))
                out.push_back(n.opcode);
        return out;
    }

    // Three boxes in a row; the first selected.
    TestItems items{{Extent::fromBounds(50, 50, 150, 150), Extent::fromBounds(250, 50, 350, 150),
                     Extent::fromBounds(450, 50, 550, 150)}};
    std::unique_ptr<SheetViewHost> host;
};

// The move tool's change, named by its dictionary text.
std::string EditChange()
{
    return std::string("60 ") + DictionaryText(1408);
}

} // namespace

TEST_F(SheetToolsOnScreen, MoveToolClickTogglesASelectedItemOffAndShiftAddsToTheSelection)
{
    use(new MoveRotateTool(&view()));
    items.selected = {0};

    // A click on the selected item takes it out: the change opened for the press closes dropped.
    host->click(ButtonLeft, exact(100, 100));
    EXPECT_TRUE(items.selected.empty());
    EXPECT_EQ(only({3, 4, 42, 60, 61}), (std::vector<std::string>{EditChange(), "3 0", "42", "61 0"}));

    // Without keys a press on another item replaces the selection, and it stays selected on release.
    items.selected = {0};
    view().clearLog();
    host->click(ButtonLeft, exact(300, 100));
    EXPECT_EQ(items.selected, (std::vector<int>{1}));
    EXPECT_EQ(only({3, 4}), (std::vector<std::string>{"3 -1", "4 1"}));

    // With Shift (or Ctrl, or Alt) it joins the selection.
    for (int key : {VK_SHIFT, VK_CONTROL, VK_MENU}) {
        items.selected = {1};
        view().clearLog();
        HeldKeys keys{key};
        host->click(ButtonLeft, exact(500, 100));
        EXPECT_EQ(items.selected, (std::vector<int>{1, 2})) << "key " << key;
        EXPECT_EQ(only({3, 4}), (std::vector<std::string>{"4 2"})) << "key " << key;
    }

    // A click on empty space clears the selection through the rubber box; the middle button does nothing.
    view().clearLog();
    host->click(ButtonMiddle, exact(200, 300));
    EXPECT_TRUE(view().log.empty());
    host->click(ButtonLeft, exact(200, 300));
    EXPECT_TRUE(items.selected.empty());
    EXPECT_EQ(only({3, 5, 60}), (std::vector<std::string>{"3 -1"}));
}

TEST_F(SheetToolsOnScreen, DraggingThenTurningWithTheRightButtonAndMovingOnIsOneChange)
{
    use(new MoveRotateTool(&view()));
    items.selected = {0};
    // Grabbed 20 right of the box's centre, so that the right press has a direction from it.
    host->press(ButtonLeft, exact(120, 100));
    EXPECT_TRUE(view().holdsCapture());
    host->move(exact(130, 100));
    host->press(ButtonRight, exact(130, 100));
    const Point3 centre = items.boxes[0].centre();
    // A quarter turn about the selection's centre, then the right button up: moving goes on.
    host->move(exact(centre.x, centre.y + 20));
    EXPECT_NEAR(items.angle, 90, 1e-9);
    host->release(ButtonRight, exact(centre.x, centre.y + 20));
    EXPECT_TRUE(view().holdsCapture()) << "the left button is still down";
    host->move(exact(centre.x + 10, centre.y + 20));
    host->release(ButtonLeft, exact(centre.x + 10, centre.y + 20));
    EXPECT_FALSE(view().holdsCapture());

    EXPECT_EQ(opcodes({42, 50, 51, 60, 61}), (std::vector<int>{60, 50, 51, 50, 42, 61}));
    EXPECT_EQ(only({61}), (std::vector<std::string>{"61 1"}));
    EXPECT_NEAR(items.moved.x, exact(130, 100).x - exact(120, 100).x + 10, 1.5);
    EXPECT_EQ(items.selected, (std::vector<int>{0})) << "a drag deselects nothing";
}

TEST_F(SheetToolsOnScreen, ATurnEndedWithoutMovingOnKeepsItsChangeAndTheSelection)
{
    // After moving and turning, the left button comes up where the right one did: nothing moved in the
    // resumed drag, yet the drag as a whole changed the sheet.
    use(new MoveRotateTool(&view()));
    items.selected = {0};
    host->press(ButtonLeft, exact(120, 100));
    host->move(exact(130, 100));
    host->press(ButtonRight, exact(130, 100));
    const Point3 centre = items.boxes[0].centre();
    host->move(exact(centre.x, centre.y + 20));
    host->release(ButtonRight, exact(centre.x, centre.y + 20));
    host->release(ButtonLeft, exact(centre.x, centre.y + 20));
    EXPECT_EQ(only({3, 61}), (std::vector<std::string>{"61 1"}));
    EXPECT_EQ(items.selected, (std::vector<int>{0}));
}

TEST_F(SheetToolsOnScreen, ARefusedDropAndALostSelectionEndTheDragAndDropTheChange)
{
    use(new MoveRotateTool(&view()));
    items.selected = {0};
    items.dropAnswer = 0;
    host->press(ButtonLeft, exact(100, 100));
    host->move(exact(110, 100));
    host->release(ButtonLeft, exact(110, 100));
    EXPECT_EQ(only({42, 61}), (std::vector<std::string>{"42", "61 0"}));

    // The view drops the selection during a drag: the next move ends it as if both buttons came up.
    items.dropAnswer = 1;
    items.selected = {0};
    view().clearLog();
    host->press(ButtonLeft, exact(110, 100));
    host->move(exact(115, 100));
    items.selected.clear();
    host->move(exact(120, 100));
    EXPECT_EQ(only({42, 61}), (std::vector<std::string>{"42", "61 1"}));
    EXPECT_FALSE(view().holdsCapture());

    // Another tool taking over in the middle of a drag closes the change first.
    items.selected = {0};
    view().clearLog();
    host->press(ButtonLeft, exact(120, 100));
    host->move(exact(125, 100));
    view().selectTool(-1);
    EXPECT_EQ(only({42, 61}), (std::vector<std::string>{"42", "61 1"}));
}

TEST_F(SheetToolsOnScreen, SnapAngleRoundsWholeDegreesToTheStep)
{
    auto* tool = use(new MoveRotateTool(&view()));
    struct Case {
        double step;
        double angle;
        int keys;
        double snapped;
    } cases[] = {
        {15, 37.9, 0, 30},     // remainder 7 of 37: 7 / 15 below a half
        {15, 38, 0, 45},       // remainder 8
        {15, 7.9, 0, 0},       // the fraction goes first: 7 is below half a step
        {15, 37.9, ToolKeyCtrl, 0},
        {15, 50, ToolKeyCtrl, 90},
        {15, 37.9, ToolKeyShift, 37.9},
        {0, 37.9, 0, 37.9},
        {-5, 37.9, 0, 37.9},
        {15, -37.9, 0, -30},   // a negative angle rounds as its mirror
        {15, -38, 0, -45},
        {15, 360, 0, 360},
        {std::nan(""), 37.9, 0, 37.9},   // a step no file should hold turns freely
        {1e300, 37.9, 0, 37.9},
    };
    for (const Case& c : cases) {
        InstalledNestOptions().view.rotationStep = c.step;
        EXPECT_DOUBLE_EQ(tool->snapAngle(c.angle, c.keys), c.snapped)
            << "step " << c.step << " angle " << c.angle << " keys " << c.keys;
    }
    // The view has the last word on the angle.
    InstalledNestOptions().view.rotationStep = 15;
    view().answerWith(OpFitAngle, [](ToolNotice& n) {
        n.value = 180;
        return 1;
    });
    EXPECT_DOUBLE_EQ(tool->snapAngle(38, 0), 180);
    EXPECT_EQ(view().log.back(), "43 45");
}

TEST_F(SheetToolsOnScreen, SelectToolClicksPickAndDropAndItsBoxSelectsWhatItHolds)
{
    use(new SelectTool(&view()));
    EXPECT_EQ(view().viewMode(), 2);
    host->click(ButtonLeft, exact(300, 100));
    EXPECT_EQ(items.selected, (std::vector<int>{1}));
    host->click(ButtonLeft, exact(100, 100));
    EXPECT_EQ(items.selected, (std::vector<int>{1, 0}));
    host->click(ButtonLeft, exact(300, 100));
    EXPECT_EQ(items.selected, (std::vector<int>{0}));
    EXPECT_EQ(only({3, 4}), (std::vector<std::string>{"4 1", "4 0", "3 0"}));
    items.selected.clear();
    view().clearLog();
    host->press(ButtonLeft, exact(40, 40));
    host->move(exact(200, 200));
    host->move(exact(360, 160));
    host->release(ButtonLeft, exact(360, 160));
    EXPECT_EQ(only({3, 4, 5}), (std::vector<std::string>{"5 1"}));
    EXPECT_EQ(items.selected, (std::vector<int>{0, 1}));
    EXPECT_TRUE(view().rubberBox().isEmpty()) << "reset after the drag";
}

TEST_F(SheetToolsOnScreen, SelectToolsRightClickMenuActsOnTheItemWhileTheToolIsCurrent)
{
    auto* tool = use(new SelectTool(&view()));
    items.selected = {0};
    auto menuTexts = [&](const Point3& at) {
        std::vector<std::string> seen;
        ModalScript script;
        script.then([&] { return TakeShownMenuTexts(seen); });
        script.start(20, 3000);
        host->click(ButtonRight, at);
        PumpMessages(50);
        return seen;
    };

    // Empty space: no menu at all.
    EXPECT_TRUE(menuTexts(exact(200, 300)).empty());
    EXPECT_EQ(tool->menuItem(), -1);

    // On the selected item; in shape nesting the second command and a separator come first.
    EXPECT_EQ(menuTexts(exact(100, 100)), (std::vector<std::string>{DictionaryText(264)}));
    EXPECT_EQ(tool->menuItem(), 0);
    EXPECT_TRUE(tool->menuItemSelected());
    setLayoutMode(true);
    EXPECT_EQ(menuTexts(exact(300, 100)), (std::vector<std::string>{DictionaryText(4079), "", DictionaryText(264)}));
    EXPECT_EQ(tool->menuItem(), 1);
    EXPECT_FALSE(tool->menuItemSelected());
    setLayoutMode(false);

    view().clearLog();
    SendMessageA(view().handle(), WM_COMMAND, SelectTool::CommandFirst, 0);
    SendMessageA(view().handle(), WM_COMMAND, SelectTool::CommandSecond, 0);
    EXPECT_EQ(view().log, (std::vector<std::string>{"53 1 unselected", "58 1 unselected"}));

    // Another tool current meanwhile: the commands do nothing.
    view().selectTool(view().appendTool(new ZoomTool(&view())));
    view().clearLog();
    SendMessageA(view().handle(), WM_COMMAND, SelectTool::CommandFirst, 0);
    EXPECT_TRUE(view().log.empty());
}

TEST_F(SheetToolsOnScreen, ZoomToolTakesEightPixelsForAClickAndNineForABox)
{
    use(new ZoomTool(&view()));
    const IntPoint start = host->client(Point3(300, 200));
    struct Case {
        int dx, dy;
        int button;
        bool box;
    } cases[] = {{8, 8, ButtonLeft, false}, {9, 4, ButtonLeft, true}, {3, 9, ButtonRight, true}, {8, 8, ButtonRight, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << " x " << c.dy << " button " << c.button);
        view().showAll();
        PumpMessages(10);
        const Extent before = view().shownBox;
        const Point3 from = host->world(start);
        const Point3 to = host->world(IntPoint(start.x + c.dx, start.y + c.dy));
        host->press(c.button, from);
        host->move(to);
        host->release(c.button, to);
        if (c.box) {
            Extent dragged(from, to);
            dragged.normalise();
            EXPECT_NEAR(view().shownBox.minX(), dragged.minX(), 1e-9);
            EXPECT_NEAR(view().shownBox.maxY(), dragged.maxY(), 1e-9);
            EXPECT_NEAR(view().shownBox.width(), dragged.width(), 1e-9);
        } else {
            const double factor = c.button == ButtonLeft ? 0.5 : 1.5;
            EXPECT_NEAR(view().shownBox.width(), before.width() * factor, 1e-6);
            // About the release point: the box's centre moved there.
            EXPECT_NEAR(view().shownBox.centre().x, to.x, 1e-6);
            EXPECT_NEAR(view().shownBox.centre().y, to.y, 1e-6);
        }
        EXPECT_TRUE(view().rubberBox().isEmpty());
    }
}

TEST_F(SheetToolsOnScreen, MeasureToolStartsOnlyOnTheLeftButtonAloneAndLeavesNoTrace)
{
    auto* tool = use(new MeasureTool(&view()));
    tool->onButtonDown(exact(100, 100), ButtonLeft | ButtonRight, 0);
    EXPECT_EQ(tool->state(), 0) << "both buttons start nothing";
    host->press(ButtonRight, exact(100, 100));
    EXPECT_EQ(tool->state(), 0);
    host->release(ButtonRight, exact(100, 100));

    host->move(exact(90, 90));
    PumpMessages(20);
    std::unique_ptr<Bitmap> before = host->pixels();
    host->press(ButtonLeft, exact(100, 100));
    EXPECT_EQ(tool->state(), MeasureTool::StateMeasuring);
    host->move(exact(300, 250));
    EXPECT_TRUE(tool->isShown());
    EXPECT_NEAR(tool->end().x, exact(300, 250).x, 1e-9);
    std::unique_ptr<Bitmap> during = host->pixels();
    host->press(ButtonRight, exact(300, 250));
    EXPECT_EQ(tool->start().x, exact(100, 100).x) << "the right button does not start again";
    host->release(ButtonLeft, exact(300, 250));
    EXPECT_EQ(tool->state(), 0);
    host->move(exact(90, 90));
    PumpMessages(20);
    std::unique_ptr<Bitmap> after = host->pixels();
    std::string where;
    EXPECT_FALSE(sheettest::SamePixels(before.get(), during.get())) << "the measurement shows";
    EXPECT_TRUE(sheettest::SamePixels(before.get(), after.get(), &where)) << where;
}
