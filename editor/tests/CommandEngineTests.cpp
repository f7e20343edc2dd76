// The command engine on the test display, driven through the command bar with real keys and clicks: the
// command line's words, numbers and points, the bar's point-form characters, starting and restarting
// commands, the step driver's stop values and repeat, picking by frame and by span, the picked items'
// layer protection, and the input steps.

#include "EditorTestKit.h"

#include "controls/EditBox.h"
#include "controls/StatusBar.h"
#include "editor/CommandBar.h"
#include "editor/EditCommand.h"
#include "editor/SliceRuler.h"
#include "editor/StepHandlers.h"
#include "foundation/IntGeometry.h"
#include "framework/Application.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/GeometryHooks.h"
#include "geometry/MarkElement.h"
#include "geometry/NotchElement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using namespace editortest;

namespace {

// The two islands of the engine's part: a 400 x 300 rectangle at the origin and a 100 x 100 square
// apart from it at (600, 0).
Part* EnginePart()
{
    auto* part = new Part;
    part->appendIsland(KitRectangle(0, 0, 400, 300));
    part->appendIsland(KitRectangle(600, 0, 100, 100));
    return part;
}

bool EngineSamePoint(const Point3& p, double x, double y)
{
    return std::fabs(p.x - x) < 1e-6 && std::fabs(p.y - y) < 1e-6;
}

// A hidden layer 5, for the protection rule.
bool EngineLayerState(int layer, bool& shown, bool& locked)
{
    shown = layer != 5;
    locked = false;
    return layer == 5;
}

class CommandEngineOnScreen : public DraftingTest {
protected:
    void SetUp() override
    {
        DraftingTest::SetUp();
        TheDictionary().storeText("step to come", 8890);
        storePrompts({120, 160, 967, 2167, 2400, 2401, 2402, 2403, 2439, 2440, 2446, 2621, 2770});
    }
    PartCanvas& open(Part* part = nullptr) { return openDrafting(part ? part : EnginePart(), "engine"); }
};

}  // namespace

TEST_F(CommandEngineOnScreen, TypedWordsStartCommandsAndTheHistoryKeepsEachLineOnce)
{
    PartCanvas& c = open();
    ASSERT_NE(c.commandBar, nullptr);
    EXPECT_EQ(word(), "default");
    EXPECT_EQ(c.commands.count(), 63);

    typeLine("LINE");
    EXPECT_EQ(word(), "line");
    EXPECT_EQ(c.stepIndex, 0);
    typeLine(" z ");
    EXPECT_EQ(word(), "zoom");
    typeLine("zz top");   // names nothing: the running command starts again at its first step
    EXPECT_EQ(word(), "zoom");
    EXPECT_EQ(c.stepIndex, 1);   // BoxMode passed on to the first corner

    c.enterCommand("line");
    c.enterCommand("line");
    const size_t entries = c.history.size();
    EXPECT_EQ(c.history.back().c_str(), std::string("line"));
    EXPECT_STREQ(c.history.at(entries - 2).c_str(), "zz top");
    // Ctrl+Enter steps back through the history into the field.
    SetFocus(c.commandBar->input->handle());
    PressKey(VK_RETURN, false, true);
    EXPECT_STREQ(c.commandBar->text().c_str(), "zz top");
}

TEST_F(CommandEngineOnScreen, TheBarSwitchesThePointFormWhileTyping)
{
    PartCanvas& c = open();
    SetFocus(c.commandBar->input->handle());
    const bool relative = c.relativeMode;
    TypeText("@");
    EXPECT_NE(c.relativeMode, relative);
    EXPECT_STREQ(c.commandBar->text().c_str(), "");
    TypeText("@");
    EXPECT_EQ(c.relativeMode, relative);

    const struct {
        const char* typed;
        bool polar;
    } cases[] = {{"10<20", true}, {"10,20", false}, {"5<30", true}, {"10,20<5", false}};
    for (const auto& k : cases) {
        c.commandBar->setPrompt(nullptr, "");
        TypeText(k.typed);
        EXPECT_EQ(c.polarMode, k.polar) << k.typed;
    }
    c.polarMode = false;

    // Prompts and answers are shown as they are, percent signs and all.
    c.enterCommand("zoom");
    c.currentCommand.stepPrompts.at(static_cast<size_t>(c.stepIndex)) = "100% %s %d";
    c.showPrompt("5%");
    EXPECT_NE(std::string(c.commandBar->promptText().c_str()).find("100% %s %d"), std::string::npos);
    EXPECT_STREQ(c.commandBar->text().c_str(), "5%");
}

TEST_F(CommandEngineOnScreen, NumbersAndPointsFollowTheDecimalCharacterAndTheRubberLine)
{
    PartCanvas& c = open();
    // A box: its first point starts the rubber line, reaches the picked points once, and the second ends it.
    typeLine("zoom");
    typeLine("10,20");
    ASSERT_EQ(c.pickedPoints.size(), 1u);
    EXPECT_TRUE(EngineSamePoint(c.pickedPoints[0], 10, 20));
    ASSERT_NE(c.rubberLine, nullptr);
    EXPECT_EQ(c.boxMode, 1);
    EXPECT_EQ(c.stepIndex, 2);

    // A lone number runs along the rubber line towards the pointer.
    c.rubberLine->setStartPoint(Point3(0, 0, 0));
    c.currentPoint = Point3(0, 50, 0);
    c.enterCommand("100");
    EXPECT_TRUE(EngineSamePoint(c.movedStartPoint, 0, 100));
    EXPECT_EQ(c.rubberLine, nullptr);
    EXPECT_EQ(c.boxMode, -1);
    EXPECT_EQ(word(), "default");   // the zoom's action comes later; the command ended

    // With ',' as the decimal character 10,20 is the number 10.2, a value.
    TheApp()->decimalSeparator = ',';
    c.enterCommand("zoom");
    c.enterCommand("10,20");
    EXPECT_EQ(c.stepIndex, 2);
    EXPECT_DOUBLE_EQ(c.currentCommand.defaultValues.at(0), 10.2);
    EXPECT_TRUE(c.pickedPoints.empty());
    TheApp()->decimalSeparator = '.';

    // -5 at the end step of "arc2" is not an angle: it is kept as the step's value.
    c.enterCommand("arc2");
    c.stepIndex = 5;
    c.enterCommand("-5");
    EXPECT_EQ(word(), "default");
    EXPECT_DOUBLE_EQ(c.findCommand("arc2")->defaultValues.at(0), -5);
}

TEST_F(CommandEngineOnScreen, OptionWordsToggleAndPrintIsNeverTheAnswer)
{
    PartCanvas& c = open();
    // "nopreselects" twice: "none" becomes the idle command and then "default" again.
    typeLine("nopreselects");
    EXPECT_EQ(word(), "none");
    EXPECT_FALSE(EditorSettings::preselect());
    typeLine("nopreselects");
    EXPECT_EQ(word(), "default");
    EXPECT_TRUE(EditorSettings::preselect());

    const bool ortho = c.orthoOn;
    c.enterCommand("ortho");
    EXPECT_NE(c.orthoOn, ortho);
    c.enterCommand("nsc 3");
    EXPECT_EQ(c.circleSegments, 360);
    c.enterCommand("nsc 24");
    EXPECT_EQ(c.circleSegments, 24);

    // The words found anywhere take the line whole, a longer word too: nothing starts.
    typeLine("zoom");
    c.enterCommand("misprinted");
    EXPECT_EQ(word(), "zoom");
    EXPECT_EQ(c.stepIndex, 1);
    c.startCommand("default");

    // "check" marks the part passed and then goes on as a word: the running command starts again.
    c.editor->currentPart()->checkFlags = 0;
    c.enterCommand("check");
    EXPECT_EQ(c.editor->currentPart()->checkFlags, CheckClean);

    // At an answer step the typed line is the answer, but "print" is an option wherever it stands.
    typeLine("a");
    ASSERT_GT(c.pickedItems.count(), 0);
    typeLine("array");
    ASSERT_EQ(c.currentStepKind(), StepKind::OptionAnswer);
    typeLine("print");
    EXPECT_EQ(c.currentStepKind(), StepKind::OptionAnswer);
    EXPECT_STREQ(c.currentCommand.defaultText(-1).c_str(), "r");
    typeLine("p");
    EXPECT_STREQ(c.findCommand("array")->defaultTexts.at(0).c_str(), "p");
}

TEST_F(CommandEngineOnScreen, RestartsDefaultsAndTheDriversStopValues)
{
    PartCanvas& c = open();
    // "all" runs as soon as it starts: both islands, and back to the idle command.
    typeLine("a");
    EXPECT_EQ(c.pickedItems.count(), 2);
    EXPECT_EQ(word(), "default");

    // With picks, "move" passes its pick step; started again it stays at step 0, "copy" passes it.
    typeLine("move");
    EXPECT_EQ(c.stepIndex, 1);
    typeLine("move");
    EXPECT_EQ(c.stepIndex, 0);
    typeLine("copy");
    EXPECT_EQ(word(), "copy");
    EXPECT_EQ(c.stepIndex, 1);

    // A value typed at the second step of "chamfer" is offered there after another command ran.
    typeLine("chamfer");
    typeLine("7");
    typeLine("3");
    // Its action hands over to the form the second answer chose.
    EXPECT_EQ(word(), "rectchamfer");
    c.startCommand("line");
    typeLine("chamfer");
    EXPECT_STREQ(c.commandBar->text().c_str(), FormatLength(7).c_str());
    typeLine("");
    EXPECT_EQ(c.stepIndex, 1);
    EXPECT_STREQ(c.commandBar->text().c_str(), "3");
    EXPECT_DOUBLE_EQ(c.currentCommand.defaultValue(1), 3);

    // A step that offers a text takes any line as its answer, a command word too.
    typeLine("line");
    EXPECT_EQ(word(), "rectchamfer");
    EXPECT_STREQ(c.findCommand("chamfer")->defaultTexts.at(1).c_str(), "line");

    // RepeatLast2 at index 4 of "line" makes index 2 current.
    c.startCommand("line");
    c.stepIndex = 3;
    c.nextStep(0);
    EXPECT_EQ(c.stepIndex, 2);
    EXPECT_EQ(c.currentStepKind(), StepKind::Point);

    // Moves within a thousandth are the same place.
    c.feedMove(Point3(50, 50, 0));
    c.feedMove(Point3(50.0005, 50.0005, 0));
    EXPECT_TRUE(EngineSamePoint(c.lastMovePoint, 50, 50));
    c.feedMove(Point3(50.002, 50, 0));
    EXPECT_TRUE(EngineSamePoint(c.lastMovePoint, 50.002, 50));
}

TEST_F(CommandEngineOnScreen, TheRightButtonEndsTheBoxAndEscapeRunsOffTheCommandWithoutStartingSteps)
{
    PartCanvas& c = open();
    typeLine("zoom");
    ClickAt(c, Point3(100, 100, 0));
    ASSERT_NE(c.rubberLine, nullptr);
    EXPECT_EQ(c.stepIndex, 2);
    const IntPoint p = ScreenPointOf(c, Point3(150, 150, 0));
    SendMouse(0, p.x, p.y);
    PumpMessages(10);
    SendMouse(MOUSEEVENTF_RIGHTDOWN, p.x, p.y);
    SendMouse(MOUSEEVENTF_RIGHTUP, p.x, p.y);
    PumpMessages(30);
    EXPECT_EQ(c.rubberLine, nullptr);
    EXPECT_EQ(c.boxMode, -1);
    EXPECT_EQ(word(), "default");

    // With the setting on, the right button at the idle pick step starts the last remembered command.
    // (Each press apart from the last, which would make a double click.)
    EditorSettings::setRepeatOnRightClick(true);
    typeLine("move");
    c.startCommand("default");
    const IntPoint q = ScreenPointOf(c, Point3(200, 120, 0));
    SendMouse(0, q.x, q.y);
    SendMouse(MOUSEEVENTF_RIGHTDOWN, q.x, q.y);
    SendMouse(MOUSEEVENTF_RIGHTUP, q.x, q.y);
    PumpMessages(30);
    EXPECT_EQ(word(), "move");
    EditorSettings::setRepeatOnRightClick(false);
    c.startCommand("default");
    SendMouse(0, p.x, p.y);
    SendMouse(MOUSEEVENTF_RIGHTDOWN, p.x, p.y);
    SendMouse(MOUSEEVENTF_RIGHTUP, p.x, p.y);
    PumpMessages(30);
    EXPECT_EQ(word(), "default");

    // Escape passes the zoom's action step without starting it: its message never shows.
    c.editor->statusBar->setPaneText("", 0);
    typeLine("zoom");
    SetFocus(c.handle());
    PressKey(VK_ESCAPE);
    EXPECT_EQ(word(), "default");
    EXPECT_EQ(c.stepIndex, 0);
    EXPECT_STRNE(c.editor->statusBar->pane(0)->text().c_str(), DictionaryText(8890));
}

TEST_F(CommandEngineOnScreen, FramesPickIslandsOnlyWhenCrossingOrWhole)
{
    PartCanvas& c = open();
    // An island pick step: a window frame through the rectangle's right side takes nothing of it.
    typeLine("stitch");
    ASSERT_EQ(c.currentStepKind(), StepKind::Pick);
    const Point3 left(300, 150, 0), right(500, 250, 0);
    ClickAt(c, left);
    ASSERT_TRUE(c.dragging);
    MoveTo(c, right);
    ClickAt(c, right);
    EXPECT_FALSE(c.dragging);
    EXPECT_EQ(c.pickedItems.count(), 0);
    EXPECT_EQ(c.stepIndex, 0);   // the frame's click picks and does not advance

    // The frame from right to left crosses: the rectangle is picked whole. (It starts a little apart from
    // the last click, which would be a double click.)
    const Point3 farRight(510, 260, 0);
    ClickAt(c, farRight);
    MoveTo(c, left);
    ClickAt(c, left);
    ASSERT_EQ(c.pickedItems.count(), 1);
    EXPECT_EQ(c.pickedItems.at(0)->kind, PickedIsland);
    EXPECT_EQ(c.pickedItems.at(0)->island(), c.workingPart->island(0));
    EXPECT_EQ(c.stepIndex, 0);

    // Element picks: the crossing frame takes the side it cuts.
    c.clearPickedItems(0);
    typeLine("move");
    ASSERT_EQ(c.currentStepKind(), StepKind::PickOrSelection);
    ClickAt(c, farRight);
    MoveTo(c, left);
    ClickAt(c, left);
    ASSERT_EQ(c.pickedItems.count(), 1);
    EXPECT_EQ(c.pickedItems.at(0)->kind, PickedElement);
    EXPECT_TRUE(EngineSamePoint(c.pickedItems.at(0)->element()->startPoint(), 400, 300));
    EXPECT_EQ(c.stepIndex, 0);
}

TEST_F(CommandEngineOnScreen, UnpickingAnElementOfAWholeIslandLeavesTheOthersAndSpansTakeWhatTheFilterSkips)
{
    auto* part = new Part;
    // One path: line, notch, mark, line, line, line.
    part->appendIsland(KitIsland(KitPath({new LineElement(0, 0, 100, 0), new NotchElement(5, 5, 0, 0),
                                          new MarkElement(Point3(100, 0, 0), "m", 0, 0),
                                          new LineElement(100, 0, 100, 100), new LineElement(100, 100, 0, 100),
                                          new LineElement(0, 100, 0, 0)})));
    PartCanvas& c = open(part);
    Island* island = c.workingPart->island(0);

    c.pickIsland(island);
    ElementIterator second(MaskContour, island);
    second.advance();
    ASSERT_EQ(c.findElementPick(second, -1, nullptr), 0);   // the element counts as picked with its island
    c.unpickElement(second, 0, MaskContour);
    ASSERT_EQ(c.pickedItems.count(), 3);
    for (PickedItem* item : c.pickedItems) {
        EXPECT_EQ(item->kind, PickedElement);
        EXPECT_NE(item->element(), second.element());
    }

    // Lines 1 and 2 picked: the notch between them comes along, the mark only when asked.
    const struct {
        int withMarks;
        int expected;
    } cases[] = {{0, 3}, {1, 4}};
    for (const auto& k : cases) {
        c.clearPickedItems(0);
        ElementIterator it(MaskContour, island);
        c.pickElement(it, -1, nullptr);
        it.advance();
        c.pickElement(it, -1, nullptr);
        c.completeSpans(k.withMarks);
        EXPECT_EQ(c.pickedItems.count(), k.expected) << k.withMarks;
        EXPECT_EQ(c.pickedItems.at(1)->element()->kind, KindNotch);
    }
    // Lines 1 and 3: line 2 passes the filter and is not picked, so nothing is inserted.
    c.clearPickedItems(0);
    ElementIterator it(MaskContour, island);
    c.pickElement(it, -1, nullptr);
    it.advance();
    it.advance();
    c.pickElement(it, -1, nullptr);
    c.completeSpans(1);
    EXPECT_EQ(c.pickedItems.count(), 2);
}

TEST_F(CommandEngineOnScreen, AHiddenOtherLayerIsProtectedAndTheCurrentLayerIsNot)
{
    PartCanvas& c = open();
    auto keep = TheGeometryHooks().layerState;
    TheGeometryHooks().layerState = EngineLayerState;
    Island* hidden = c.workingPart->island(1);
    hidden->setLayer(5);
    PickedItem element(PickedElement, new ElementIterator(MaskContour, hidden));
    PathElement* side = element.element();
    const Point3 start = side->startPoint();
    element.move(Point3(10, 0, 0), 0);
    element.erase(0, c.workingPart);
    EXPECT_TRUE(EngineSamePoint(side->startPoint(), start.x, start.y));
    EXPECT_FALSE(element.isEmpty());
    std::unique_ptr<PickedItem> copy(element.clone(0));
    EXPECT_TRUE(copy->isEmpty());

    // On the current layer it is edited though hidden.
    element.move(Point3(10, 0, 0), 5);
    EXPECT_TRUE(EngineSamePoint(side->startPoint(), start.x + 10, start.y));
    element.erase(5, c.workingPart);
    EXPECT_TRUE(element.isEmpty());
    EXPECT_EQ(hidden->path(0)->elements.count(), 3);
    PickedItem whole(PickedIsland, new ElementIterator(MaskContour, hidden));
    whole.erase(5, c.workingPart);
    EXPECT_EQ(c.workingPart->islandCount(), 1);
    c.refresh(1, 1);
    TheGeometryHooks().layerState = keep;
}

TEST_F(CommandEngineOnScreen, PicksOutlineWithBreaksAndDrawInTheirCutSideColours)
{
    auto* part = new Part;
    part->appendIsland(KitRectangle(0, 0, 400, 300));
    part->appendIsland(KitIsland(KitPath({new LineElement(100, 100, 100, 150), new LineElement(100, 150, 150, 150),
                                          new LineElement(150, 150, 100, 100)}),
                                 IslandInner));
    part->appendIsland(KitIsland(KitPath({new LineElement(500, 0, 500, 200)}), IslandOpen));
    PartCanvas& c = open(part);
    ViewTransform& view = c.transform;

    // The whole outline is one chain; a clip box that misses the right side breaks it there.
    PickedItem outer(PickedIsland, new ElementIterator(MaskContour, c.workingPart->island(0)));
    IntPolylineList whole;
    outer.appendOutline(view, whole, nullptr, 0);
    ASSERT_EQ(whole.count(), 1);
    EXPECT_EQ(whole.polyline(0)->count(), 5);
    const Extent leftSide(Point3(-10, -10, 0), Point3(10, 310, 0));
    IntPolylineList broken;
    outer.appendOutline(view, broken, &leftSide, 0);
    ASSERT_GE(broken.count(), 2);
    EXPECT_EQ(broken.polyline(0)->count(), 3);
    EXPECT_TRUE(broken.polyline(1)->at(0).equals(view.worldToScreen(Point3(400, 0, 0))));
    IntPolylineList none;
    const Extent farAway(Point3(1000, 1000, 0), Point3(1100, 1100, 0));
    outer.appendOutline(view, none, &farAway, 0);
    EXPECT_TRUE(none.count() == 0 || none.polyline(0)->isEmpty());

    // Each island's first element, first painted over in a plain pen (the erase form), then in its colour.
    const ColourTable& colours = ColoursOf(GetDatabase());
    const Colour plain(1, 2, 3);
    struct CutSideCase {
        int island;
        Point3 onElement;
        const char* key;
    } cases[] = {{0, Point3(0, 150, 0), "TC_CT_O"}, {1, Point3(100, 125, 0), "TC_CT_I"}, {2, Point3(500, 100, 0), "TC_CT_C"}};
    DrawContext* dc = c.drawContext();
    ASSERT_NE(dc, nullptr);
    for (const CutSideCase& k : cases) {
        PickedItem pick(PickedElement, new ElementIterator(MaskContour, c.workingPart->island(k.island)));
        const IntPoint at = view.worldToScreen(k.onElement);
        dc->begin();
        Pen pen(plain);
        dc->pushPen(&pen);
        pick.draw(view, nullptr, 1, 0);
        dc->popPen();
        EXPECT_EQ(dc->pixel(at).value, plain.value) << k.key;
        pick.draw(view, nullptr, 0, 0);
        EXPECT_EQ(dc->pixel(at).value, colours.colourByName(k.key).value) << k.key;
        dc->end();
    }

    // A lead path is drawn only when every element is asked for.
    c.workingPart->island(2)->path(0)->processKind = ProcessLeadIn;
    PickedItem lead(PickedElement, new ElementIterator(MaskAll, c.workingPart->island(2)));
    const IntPoint onLead = view.worldToScreen(Point3(500, 100, 0));
    dc->begin();
    Pen pen(plain);
    dc->pushPen(&pen);
    lead.draw(view, nullptr, 1, 0);
    EXPECT_NE(dc->pixel(onLead).value, plain.value);
    lead.draw(view, nullptr, 1, 1);
    EXPECT_EQ(dc->pixel(onLead).value, plain.value);
    dc->popPen();
    dc->end();
}

// The thread's own key state, as GetKeyState reads it.
void EngineHoldControl(bool held)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = held ? 0x80 : 0;
    SetKeyboardState(keys);
}

TEST_F(CommandEngineOnScreen, CtrlHoldsASliceLineOnTheTicksOfItsRuler)
{
    PartCanvas& c = open();
    auto* left = new SliceRuler(&c, RulerLeft, 48);
    auto* top = new SliceRuler(&c, RulerTop, 32);
    c.adoptRuler(left, 48);
    c.adoptRuler(top, 32);
    // The step follows the span: every 10 with minor ticks at 5, 15 ... over 100; 5 over 37; 1 over 12.
    struct {
        double end, firstMinor, step;
        size_t count;
    } spans[] = {{37, 2.5, 5, 16}, {12, 0.5, 1, 24}, {100, 5, 10, 20}};
    for (const auto& k : spans) {
        left->computeTicks(0, k.end);
        ASSERT_EQ(left->tickPositions.size(), k.count) << k.end;
        EXPECT_DOUBLE_EQ(left->tickPositions[1], k.firstMinor) << k.end;
        EXPECT_DOUBLE_EQ(left->tickPositions[2], k.step) << k.end;
    }
    top->computeTicks(0, 100);
    // In a second scale from 200 on at half the world's units, value 10 lies at 220.
    top->current = top->addScale(Point3(200, 0, 0), 0.5);
    EXPECT_DOUBLE_EQ(top->fromRuler(10), 220);
    EXPECT_DOUBLE_EQ(top->toRuler(220), 10);
    top->current = 0;
    c.snaps.currentSnapIndex = -1;
    delete c.rubberLine;
    c.rubberLine = new LineElement(0, 0, 0, 0);
    struct {
        const char* code;
        bool ctrl;
        double x, y;
    } cases[] = {{"h", true, 37, 45}, {"v", true, 35, 43}, {"h", false, 37, 43}, {"m", true, 37, 43}, {"", true, 37, 43}};
    for (const auto& k : cases) {
        c.rubberLine->setLabel(*k.code ? k.code : nullptr);
        c.currentPoint = Point3(37, 43, 0);
        EngineHoldControl(k.ctrl);
        const Point3 p = c.snappedPoint();
        EngineHoldControl(false);
        EXPECT_TRUE(EngineSamePoint(p, k.x, k.y)) << k.code << k.ctrl << " " << p.x << " " << p.y;
    }
    // A ruler with no ticks leaves the point where it is.
    left->tickPositions.clear();
    c.rubberLine->setLabel("h");
    EngineHoldControl(true);
    EXPECT_TRUE(EngineSamePoint(c.snappedPoint(), 37, 43));
    EngineHoldControl(false);
    delete c.rubberLine;
    c.rubberLine = nullptr;
}

TEST_F(CommandEngineOnScreen, StitchesSnapOnlyToStitchPointsAndTheNextCommandHasTheMaskAgain)
{
    PartCanvas& c = open();
    c.snaps.snapMaskSaved = c.snaps.snapMask = 0x1FFF;
    for (const char* stitch : {"remstitch", "manstitch"}) {
        typeLine(stitch);
        if (c.currentStepKind() == StepKind::Value)
            typeLine("");
        ASSERT_EQ(c.currentStepKind(), StepKind::Point) << stitch;
        EXPECT_FALSE(c.snaps.snapMaskMode);
        EXPECT_EQ(c.snaps.snapMask, 11);
        typeLine("line");
        EXPECT_TRUE(c.snaps.snapMaskMode);
        EXPECT_EQ(c.snaps.snapMask, 0x1FFF);
    }
}

TEST_F(CommandEngineOnScreen, MoveTakesABasePointADragPointAndATypedOffset)
{
    PartCanvas& c = open();
    typeLine("a");
    ASSERT_EQ(c.pickedItems.count(), 2);
    typeLine("move");
    ASSERT_EQ(c.currentStepKind(), StepKind::Point);
    typeLine("0,0");
    ASSERT_EQ(c.currentStepKind(), StepKind::DragTo);
    typeLine("10,0");
    // The offset step starts from the origin with relative input.
    ASSERT_EQ(c.currentStepKind(), StepKind::Offset);
    EXPECT_TRUE(c.relativeMode);
    typeLine("5,0");
    EXPECT_EQ(word(), "default");
    EXPECT_EQ(c.pickedItems.count(), 0);
    Extent box;
    c.workingPart->island(0)->invalidate(false);
    c.workingPart->island(0)->extents(box, MaskContour);
    EXPECT_DOUBLE_EQ(box.minX(), 15);
    // The move could be undone: its step was pushed when the drag began.
    EXPECT_NE(c.latestUndoForPart(), nullptr);
    EXPECT_FALSE(c.relativeMode);
}

TEST_F(CommandEngineOnScreen, ASpanPicksEveryElementFromTheAnchorToItsEnd)
{
    PartCanvas& c = open();
    typeLine("move");
    ASSERT_EQ(c.currentStepKind(), StepKind::PickOrSelection);
    ClickAt(c, Point3(0, 150, 0));   // the left side: picked, and the span's anchor
    ASSERT_EQ(c.pickedItems.count(), 1);
    ASSERT_NE(c.spanAnchor.island, nullptr);
    // The right side as the span's end: both ways round are equally long, so the walk goes forwards.
    ElementIterator right(MaskContour, c.workingPart->island(0));
    right.seek(2);
    EXPECT_TRUE(c.spanIsForward(right));
    c.spanEnd = right;
    c.spanForward = true;
    c.pickSpanToAnchor(0);
    ASSERT_EQ(c.pickedItems.count(), 3);
    EXPECT_TRUE(EngineSamePoint(c.pickedItems.at(1)->element()->startPoint(), 0, 300));
    EXPECT_TRUE(EngineSamePoint(c.pickedItems.at(2)->element()->startPoint(), 400, 300));
    EXPECT_EQ(c.spanEnd.island, nullptr);
    EXPECT_EQ(c.spanAnchor.element(), right.element());
    EXPECT_EQ(c.stepIndex, 0);
}

TEST_F(CommandEngineOnScreen, FilterWordsPickShortLinesAndTheTwinsAmongThem)
{
    auto* part = EnginePart();
    // Two short lines on top of each other, and one short line alone.
    part->appendIsland(KitIsland(KitPath({new LineElement(100, 100, 120, 100)}), IslandOpen));
    part->appendIsland(KitIsland(KitPath({new LineElement(120, 100, 100, 100)}), IslandOpen));
    part->appendIsland(KitIsland(KitPath({new LineElement(200, 100, 230, 100)}), IslandOpen));
    PartCanvas& c = open(part);
    c.enterCommand("filterl 50");
    EXPECT_EQ(c.pickedItems.count(), 3);
    c.enterCommand("filterx 50");
    ASSERT_EQ(c.pickedItems.count(), 2);
    for (PickedItem* item : c.pickedItems)
        EXPECT_DOUBLE_EQ(item->element()->midPoint().x, 110);
    EXPECT_EQ(word(), "default");
}
