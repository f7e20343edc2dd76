// The canvas's mouse modes with real input: island selection by click and by window and crossing frames,
// the switch to the start-point mode near a start point, a start point moved with its leads kept and
// undone in one step, and the right button on a start opening the island's lead dialog.

#include "EditorTestKit.h"

#include "controls/ToolBar.h"
#include "controls/ToolButton.h"
#include "framework/tests/ModalScript.h"
#include "geometry/Lead.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace editortest;

namespace {

int MouseContourCount(Island* island)
{
    int n = 0;
    ElementIterator it(MaskContour, island);
    if (it.isValid())
        do
            ++n;
        while (!it.advance());
    return n;
}

bool MouseSelected(PartCanvas& c, int island)
{
    return c.selectionIndexOf(c.workingPart->island(island)) >= 0;
}

class MouseOnScreen : public MouseModeTest {
protected:
    // Two 100 x 100 squares 200 apart (islands 1 and 2) between two small ones that keep the view wide, in
    // inspection with the selection mode; when asked, an open outline from (350, 250) to (450, 300) after them.
    PartCanvas& open(bool openOutline = false)
    {
        auto* part = new Part;
        part->appendIsland(KitRectangle(0, 0, 10, 10));
        part->appendIsland(KitRectangle(50, 50, 100, 100));
        part->appendIsland(KitRectangle(350, 50, 100, 100));
        part->appendIsland(KitRectangle(700, 300, 10, 10));
        if (openOutline)
            part->appendIsland(KitIsland(
                KitPath({new LineElement(350, 250, 450, 250), new LineElement(450, 250, 450, 300)}), IslandOpen));
        return openPart(part, "mouse", ModeSelect);
    }
    // The first square with a straight lead-in of 5.
    Island* squareWithLead(PartCanvas& c)
    {
        Island* square = c.workingPart->island(1);
        Lead lead;
        lead.inKind = 1;
        lead.inLength = 5;
        square->applyLeads(lead);
        return square;
    }
    // A click far from everything: the selection and the hover go.
    void clickAway(PartCanvas& c) { ClickAt(c, Point3(250, 250, 0)); }
};

}  // namespace

TEST_F(MouseOnScreen, WindowFramesTakeWholeIslandsCrossingFramesAlsoWhatTheyCrossAndAFarClickEmpties)
{
    PartCanvas& c = open();
    ASSERT_EQ(editor->mode, ModeSelect);
    // Left to right over the first square and half the second: only the first.
    DragBetween(c, Point3(20, 20, 0), Point3(400, 180, 0));
    EXPECT_TRUE(MouseSelected(c, 1));
    EXPECT_FALSE(MouseSelected(c, 2));
    EXPECT_FALSE(c.dragging);
    clickAway(c);
    EXPECT_EQ(c.selection.count(), 0);
    // Right to left over the same: both.
    DragBetween(c, Point3(400, 180, 0), Point3(20, 20, 0));
    EXPECT_TRUE(MouseSelected(c, 1));
    EXPECT_TRUE(MouseSelected(c, 2));
    EXPECT_FALSE(MouseSelected(c, 0));
    clickAway(c);
    EXPECT_EQ(c.selection.count(), 0);
    // A click on a side takes its island.
    ClickAt(c, Point3(450, 100, 0));
    EXPECT_TRUE(MouseSelected(c, 2));
    EXPECT_EQ(c.selection.count(), 1);
    EXPECT_EQ(editor->mode, ModeSelect);
}

TEST_F(MouseOnScreen, NearAStartPointThePressTakesTheStartUnlessTwoAreSelected)
{
    PartCanvas& c = open();
    c.selectAllIslands();
    ASSERT_EQ(c.selection.count(), 4);
    const IntPoint start = ScreenPointOf(c, Point3(50, 50, 0));
    SendMouse(0, start.x + 3, start.y);
    PumpMessages(20);
    SendMouse(MOUSEEVENTF_LEFTDOWN, start.x + 3, start.y);
    PumpMessages(20);
    EXPECT_EQ(editor->mode, ModeSelect);
    SendMouse(MOUSEEVENTF_LEFTUP, start.x + 3, start.y);
    PumpMessages(20);
    clickAway(c);
    SendMouse(0, start.x + 3, start.y);
    PumpMessages(20);
    SendMouse(MOUSEEVENTF_LEFTDOWN, start.x + 3, start.y);
    PumpMessages(20);
    EXPECT_EQ(editor->mode, ModeStartPoint);
    EXPECT_EQ(c.editedIsland, c.workingPart->island(1));
    SendMouse(MOUSEEVENTF_LEFTUP, start.x + 3, start.y);
    PumpMessages(30);
}

TEST_F(MouseOnScreen, AMovedStartKeepsItsLeadsAndOneUndoStepRestoresIt)
{
    PartCanvas& c = open();
    Island* square = squareWithLead(c);
    ASSERT_EQ(square->lead.inKind, 1);
    const int steps = c.undoHistory.count();
    DragBetween(c, Point3(50, 50, 0), Point3(150, 100, 0));
    ElementIterator first(MaskContour, square);
    ASSERT_TRUE(first.isValid());
    EXPECT_NEAR(first.element()->startPoint().x, 150, 1);
    EXPECT_NEAR(first.element()->startPoint().y, 100, 1);
    EXPECT_EQ(square->lead.inKind, 1);
    EXPECT_DOUBLE_EQ(square->lead.inLength, 5);
    EXPECT_TRUE(square->isClosed(true));
    ASSERT_EQ(c.undoHistory.count(), steps + 1);
    EXPECT_EQ(MouseContourCount(square), 5);
    // Moved again: from the outline the undo step holds, so the first move's split does not stay behind.
    DragBetween(c, Point3(150, 100, 0), Point3(100, 150, 0));
    ElementIterator moved(MaskContour, square);
    ASSERT_TRUE(moved.isValid());
    EXPECT_NEAR(moved.element()->startPoint().x, 100, 1);
    EXPECT_NEAR(moved.element()->startPoint().y, 150, 1);
    EXPECT_EQ(MouseContourCount(square), 5);
    EXPECT_NEAR(std::fabs(square->signedArea()), 10000, 1e-6);
    EXPECT_EQ(square->lead.inKind, 1);
    ASSERT_EQ(c.undoHistory.count(), steps + 1);
    UndoStep* step = c.latestUndoForPart();
    ASSERT_NE(step, nullptr);
    EXPECT_NE(std::string(step->actionText.c_str()).find(DictionaryString(3650)), std::string::npos);
    c.undo(0, 1);
    ElementIterator again(MaskContour, c.workingPart->island(1));
    ASSERT_TRUE(again.isValid());
    EXPECT_NEAR(again.element()->startPoint().x, 50, 1e-9);
    EXPECT_NEAR(again.element()->startPoint().y, 50, 1e-9);
}

TEST_F(MouseOnScreen, AnOpenOutlinesStartTakenToItsFarEndTurnsItRoundAndBackAgain)
{
    // Element ends snap, so the pointer lands on the far end exactly.
    EditorSettings::setSnapMask(1);
    struct NoSnaps {
        ~NoSnaps() { EditorSettings::setSnapMask(0); }
    } back;
    PartCanvas& c = open(true);
    Island* outline = c.workingPart->island(4);
    const int steps = c.undoHistory.count();
    auto start = [outline] {
        ElementIterator first(MaskContour, outline);
        return first.isValid() ? first.element()->startPoint() : Point3(HugeCoordinate, HugeCoordinate, 0);
    };
    DragBetween(c, Point3(350, 250, 0), Point3(450, 300, 0));
    EXPECT_NEAR(start().x, 450, 1e-9);
    EXPECT_NEAR(start().y, 300, 1e-9);
    DragBetween(c, Point3(450, 300, 0), Point3(350, 250, 0));
    EXPECT_NEAR(start().x, 350, 1e-9);
    EXPECT_NEAR(start().y, 250, 1e-9);
    EXPECT_EQ(MouseContourCount(outline), 2);
    EXPECT_EQ(c.undoHistory.count(), steps + 1);
}

TEST_F(MouseOnScreen, TheRightButtonOnAStartEditsTheLeadAndAnAcceptedLeadIsOneUndoStep)
{
    PartCanvas& c = open();
    Island* square = squareWithLead(c);
    ASSERT_EQ(square->lead.inKind, 1);
    const int steps = c.undoHistory.count();
    const IntPoint start = ScreenPointOf(c, Point3(50, 50, 0));
    for (int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button == IDOK ? "OK" : "Cancel");
        HWND dialog = nullptr;
        ModalScript script;
        script.then([&] { return (dialog = FindThreadWindow("#32770")) != nullptr && IsWindowVisible(dialog); })
            .then([&] {
                HWND value = GetDlgItem(dialog, 4577);
                SetFocus(value);
                SetWindowTextA(value, "7");
                if (button == IDOK)
                    SaveScreenshot("part-editor-island-lead");
                RECT r;
                GetWindowRect(GetDlgItem(dialog, button), &r);
                const IntPoint at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
                DragMouse(at, at);
                return true;
            });
        script.start(40, 8000);
        SendMouse(0, start.x + 3, start.y);
        PumpMessages(20);
        SendMouse(MOUSEEVENTF_RIGHTDOWN, start.x + 3, start.y);
        PumpMessages(20);
        SendMouse(MOUSEEVENTF_RIGHTUP, start.x + 3, start.y);
        PumpMessages(30);
        EXPECT_TRUE(script.finished());
        EXPECT_EQ(c.editedIsland, nullptr);
        if (button == IDCANCEL) {
            EXPECT_EQ(c.undoHistory.count(), steps);
            EXPECT_DOUBLE_EQ(square->lead.inLength, 5);
        } else {
            EXPECT_EQ(c.undoHistory.count(), steps + 1);
            EXPECT_DOUBLE_EQ(square->lead.inLength, 7);
        }
    }
}

TEST_F(MouseOnScreen, AnUndoInTheMiddleOfAStartDragLeavesNothingHeld)
{
    PartCanvas& c = open();
    const int steps = c.undoHistory.count();
    DragBetween(c, Point3(50, 50, 0), Point3(150, 100, 0));
    ASSERT_EQ(c.undoHistory.count(), steps + 1);
    ASSERT_EQ(editor->mode, ModeStartPoint);
    // Pressed on the moved start; the undo reloads the part (the held island goes) before the release.
    const IntPoint s = ScreenPointOf(c, Point3(150, 100, 0));
    SendMouse(0, s.x, s.y);
    PumpMessages(20);
    SendMouse(MOUSEEVENTF_LEFTDOWN, s.x, s.y);
    PumpMessages(20);
    ASSERT_NE(c.editedIsland, nullptr);
    c.undo(0, 1);
    EXPECT_EQ(c.editedIsland, nullptr);
    SendMouse(0, s.x + 30, s.y + 30);
    PumpMessages(20);
    SendMouse(MOUSEEVENTF_LEFTUP, s.x + 30, s.y + 30);
    PumpMessages(30);
    ElementIterator first(MaskContour, c.workingPart->island(1));
    ASSERT_TRUE(first.isValid());
    EXPECT_NEAR(first.element()->startPoint().x, 50, 1e-9);
    EXPECT_NEAR(first.element()->startPoint().y, 50, 1e-9);
    EXPECT_EQ(MouseContourCount(c.workingPart->island(1)), 4);
    EXPECT_EQ(c.undoHistory.count(), steps);
}

TEST(MouseDrawingOnScreen, RealMouseDrawsARectangleThatOkSavesWithItsArea)
{
    if (!std::getenv("EDITOR_INPUT_REQUESTS"))
        GTEST_SKIP() << "run by real-mouse.sh, which clicks with xdotool";
    Prepare();
    EditorSettings::setSnapMask(1);   // element ends
    Job job;
    EditorFrame f;
    // Two strokes whose ends give the rectangle's corners (20, 20) and (220, 120).
    auto* part = new Part;
    part->appendIsland(KitIsland(KitPath({new LineElement(0, 0, 20, 20)}), IslandOpen));
    part->appendIsland(KitIsland(KitPath({new LineElement(220, 120, 240, 140)}), IslandOpen));
    JobItem* item = AddToJob(job, KitItem("drawn", {part}));
    PartEditRequest request(item, 0, nullptr);
    request.job = &job;
    request.askFileName = 0;
    request.initialMode = ModeDrafting;
    PartEditor* editor = f.open(request);
    PartCanvas& c = *editor->canvas;
    // The draw bar's rectangle button, clicked on the display.
    ToolBar* bar = editor->toolBars[0];
    ASSERT_NE(bar, nullptr);
    const int index = bar->indexOf(9901);
    ASSERT_GE(index, 0);
    const IntRect button = bar->item(index)->rect();
    const RECT buttonRect{button.left, button.top, button.right, button.bottom};
    ASSERT_EQ(MouseXClick(MouseScreenCentre(bar->handle(), &buttonRect)), 0);
    ASSERT_TRUE(c.currentCommand.word.equalsNoCase("rectangle")) << c.currentCommand.word.c_str();
    // Both corners clicked, then the right button takes the radius as offered (0).
    ASSERT_EQ(MouseXClick(ScreenPointOf(c, Point3(20, 20, 0))), 0);
    ASSERT_EQ(MouseXClick(ScreenPointOf(c, Point3(220, 120, 0))), 0);
    ASSERT_EQ(MouseXClick(ScreenPointOf(c, Point3(220, 120, 0)), 3), 0);
    ASSERT_EQ(c.workingPart->islandCount(), 3) << c.currentCommand.word.c_str() << " step " << c.stepIndex;
    EXPECT_NEAR(c.workingPart->area(), 20000, 1e-6);

    // The drafting menu bar and tool bars over the drawn part, for a look.
    EXPECT_EQ(MouseAskDisplay({"screenshot", "drafting_bars"}), 0);
    // Checked, then saved with the OK button into the job: the frame is told to show the item again.
    editor->currentPart()->checkFlags = CheckClean;
    ASSERT_EQ(MouseXClick(MouseScreenCentre(editor->okButton->handle())), 0);
    PumpMessages(100);
    const RecordedRequest* refresh = nullptr;
    for (const RecordedRequest& record : f.recorder.records)
        if (record.code == RefreshItemsRequest::Code)
            refresh = &record;
    ASSERT_NE(refresh, nullptr);
    EXPECT_EQ(RefreshItemsRequest::Code, 25);
    ASSERT_EQ(refresh->partAreas.size(), 1u);
    EXPECT_NEAR(refresh->partAreas[0], 20000, 1e-6);
    EditorSettings::setSnapMask(0);
}
