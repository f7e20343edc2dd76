// The canvas's mouse modes with real input: island selection by click and by window and crossing frames,
// the switch to the start-point mode near a start point, and a start point moved with its leads kept and
// undone in one step.

#include "EditorTestKit.h"

#include "geometry/Lead.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

using namespace editortest;

namespace {

// The left button pressed at one world point, moved there in steps and released at another.
void MouseDrag(PartCanvas& canvas, const Point3& from, const Point3& to)
{
    const IntPoint a = ScreenPointOf(canvas, from), b = ScreenPointOf(canvas, to);
    SendMouse(0, a.x, a.y);
    PumpMessages(20);
    SendMouse(MOUSEEVENTF_LEFTDOWN, a.x, a.y);
    PumpMessages(20);
    for (int i = 1; i <= 4; ++i) {
        SendMouse(0, a.x + (b.x - a.x) * i / 4, a.y + (b.y - a.y) * i / 4);
        PumpMessages(15);
    }
    SendMouse(MOUSEEVENTF_LEFTUP, b.x, b.y);
    PumpMessages(30);
}

bool MouseSelected(PartCanvas& c, int island)
{
    return c.selectionIndexOf(c.workingPart->island(island)) >= 0;
}

class MouseOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prepare();
        job = std::make_unique<Job>();
        f = std::make_unique<EditorFrame>();
    }
    void TearDown() override
    {
        f.reset();
        job.reset();
    }
    // Two 100 x 100 squares 200 apart (islands 1 and 2) between two small ones that keep the view wide, in
    // inspection with the selection mode.
    PartCanvas& open()
    {
        auto* part = new Part;
        part->appendIsland(KitRectangle(0, 0, 10, 10));
        part->appendIsland(KitRectangle(50, 50, 100, 100));
        part->appendIsland(KitRectangle(350, 50, 100, 100));
        part->appendIsland(KitRectangle(700, 300, 10, 10));
        item = AddToJob(*job, KitItem("mouse", {part}));
        PartEditRequest request(item, 0, nullptr);
        request.job = job.get();
        request.askFileName = 0;
        request.initialMode = ModeSelect;
        editor = f->open(request);
        PumpMessages(30);
        return *editor->canvas;
    }
    // A click far from everything: the selection and the hover go.
    void clickAway(PartCanvas& c) { ClickAt(c, Point3(250, 250, 0)); }

    std::unique_ptr<Job> job;
    std::unique_ptr<EditorFrame> f;
    JobItem* item = nullptr;
    PartEditor* editor = nullptr;
};

}  // namespace

TEST_F(MouseOnScreen, WindowFramesTakeWholeIslandsCrossingFramesAlsoWhatTheyCrossAndAFarClickEmpties)
{
    PartCanvas& c = open();
    ASSERT_EQ(editor->mode, ModeSelect);
    // Left to right over the first square and half the second: only the first.
    MouseDrag(c, Point3(20, 20, 0), Point3(400, 180, 0));
    EXPECT_TRUE(MouseSelected(c, 1));
    EXPECT_FALSE(MouseSelected(c, 2));
    EXPECT_FALSE(c.dragging);
    clickAway(c);
    EXPECT_EQ(c.selection.count(), 0);
    // Right to left over the same: both.
    MouseDrag(c, Point3(400, 180, 0), Point3(20, 20, 0));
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
    Island* square = c.workingPart->island(1);
    Lead lead;
    lead.inKind = 1;
    lead.inLength = 5;
    square->applyLeads(lead);
    ASSERT_EQ(square->lead.inKind, 1);
    const int steps = c.undoHistory.count();
    MouseDrag(c, Point3(50, 50, 0), Point3(150, 100, 0));
    ElementIterator first(MaskContour, square);
    ASSERT_TRUE(first.isValid());
    EXPECT_NEAR(first.element()->startPoint().x, 150, 1);
    EXPECT_NEAR(first.element()->startPoint().y, 100, 1);
    EXPECT_EQ(square->lead.inKind, 1);
    EXPECT_DOUBLE_EQ(square->lead.inLength, 5);
    EXPECT_TRUE(square->isClosed(true));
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

namespace {

// Runs a command of the X display (ImageMagick's import) beside the test, pumping the test's messages
// until it ends: the windows it drives are ours.
int MouseRunOnDisplay(const std::string& commands)
{
    char display[64] = {};
    GetEnvironmentVariableA("DISPLAY", display, sizeof display);
    std::string line = "/bin/sh -c \"DISPLAY=" + std::string(display) + " " + commands + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    for (int i = 0; i < 600 && WaitForSingleObject(process.hProcess, 10) == WAIT_TIMEOUT; ++i)
        PumpMessages(5);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    PumpMessages(50);
    return static_cast<int>(code);
}

}  // namespace

TEST(MouseDrawingOnScreen, ARectangleDrawnWithTheMouseIsSavedWithItsArea)
{
    Prepare();
    EditorSettings::setSnapMask(1);   // element ends
    Job job;
    EditorFrame f;
    // Two strokes whose ends give the rectangle's corners (20, 20) and (220, 120).
    auto* part = new Part;
    part->appendIsland(KitIsland(KitPath({new LineElement(0, 0, 20, 20)}), IslandOpen));
    part->appendIsland(KitIsland(KitPath({new LineElement(220, 120, 240, 140)}), IslandOpen));
    JobItem* item = KitItem("drawn", {part});
    PartEditRequest request(item, 0, nullptr);
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string path = std::string(temp) + "editor_drawn_item.itm";
    request.fileName = path.c_str();
    request.askFileName = 0;
    request.initialMode = ModeDrafting;
    PartEditor* editor = f.open(request);
    PartCanvas& c = *editor->canvas;
    SendMessageA(editor->handle(), WM_COMMAND, 9901, 0);
    ASSERT_TRUE(c.currentCommand.word.equalsNoCase("rectangle"));
    // Both corners clicked, then the right button takes the radius as offered (0).
    ClickAt(c, Point3(20, 20, 0));
    ClickAt(c, Point3(220, 120, 0));
    const IntPoint here = ScreenPointOf(c, Point3(220, 120, 0));
    SendMouse(MOUSEEVENTF_RIGHTDOWN, here.x, here.y);
    PumpMessages(10);
    SendMouse(MOUSEEVENTF_RIGHTUP, here.x, here.y);
    PumpMessages(50);
    ASSERT_EQ(c.workingPart->islandCount(), 3) << c.currentCommand.word.c_str() << " step " << c.stepIndex;
    EXPECT_NEAR(c.workingPart->area(), 20000, 1e-6);

    // The drafting menu bar and tool bars over the drawn part, for a look.
    EXPECT_EQ(MouseRunOnDisplay("import -window root " BINARY_DIR "/editor/drafting_bars.png"), 0);
    // Checked, then saved with the OK button.
    editor->currentPart()->checkFlags = CheckClean;
    ClickButton(editor->okButton);
    PumpMessages(100);
    ASSERT_FALSE(f.recorder.records.empty());
    const RecordedRequest& saved = f.recorder.records.back();
    EXPECT_EQ(saved.code, SaveItemsRequest::Code);
    ASSERT_EQ(saved.partAreas.size(), 1u);
    EXPECT_NEAR(saved.partAreas[0], 20000, 1e-6);
    EditorSettings::setSnapMask(0);
    std::remove(path.c_str());
    std::remove((path.substr(0, path.size() - 4) + ".LOK").c_str());
}
