// The slice mode on the test display: the slice rulers and their scales, lines drawn, lengthened and
// deleted with real mouse input, and the slice command replacing the part by its pieces as one undo step.

#include "EditorTestKit.h"

#include "controls/ToolBar.h"
#include "database/Database.h"
#include "database/Setup.h"
#include "editor/SliceDialogs.h"
#include "editor/SliceRuler.h"
#include "framework/tests/ModalScript.h"
#include "framework/tests/Screenshot.h"
#include "geometry/GeometryHooks.h"

#include <gtest/gtest.h>

using namespace editortest;

namespace {

class SliceModeOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prepare();
        f = std::make_unique<EditorFrame>();
    }
    void TearDown() override
    {
        f.reset();
        job.reset();
    }
    // The editor in slice mode on a part of a job.
    PartEditor* openSlicing(Part* part)
    {
        // A frame of its own each time: a second request would go to the open editor.
        f.reset();
        f = std::make_unique<EditorFrame>();
        job = std::make_unique<Job>();
        item = AddToJob(*job, KitItem("Slice", {part}));
        PartEditRequest request(item, 0, nullptr);
        request.job = job.get();
        request.askFileName = 0;
        request.initialMode = ModeSelect;
        editor = f->open(request);
        editor->routeCommand(9824);
        PumpMessages(50);
        canvas = editor->canvas;
        return editor;
    }
    SliceRuler* ruler(int side) const { return dynamic_cast<SliceRuler*>(canvas->ruler(side)); }
    std::vector<int> scaleFactorsSigns(SliceRuler* r) const
    {
        std::vector<int> signs;
        for (int i = 0; i < r->scaleCount(); ++i)
            signs.push_back(r->scaleFactor(i) > 0 ? 1 : -1);
        return signs;
    }

    std::unique_ptr<EditorFrame> f;
    std::unique_ptr<Job> job;
    JobItem* item = nullptr;
    PartEditor* editor = nullptr;
    PartCanvas* canvas = nullptr;
};

Part* SliceRectangle(double w, double h)
{
    auto* part = new Part;
    part->appendIsland(KitRectangle(0, 0, w, h));
    return part;
}

// The pieces' material, the holes taken off.
double ItemArea(JobItem& item)
{
    double total = 0;
    for (JobPart* part : item.parts)
        if (part && part->geometry)
            total += std::fabs(part->geometry->area());
    return total;
}

}  // namespace

TEST_F(SliceModeOnScreen, TheRulersGetTheirScalesAndStepThroughThem)
{
    struct Case {
        const char* name;
        double w, h;
        int left, top;   // scales of the vertical and the horizontal ruler
    } cases[] = {
        {"50 x 200", 50, 200, 6, 6},
        // No wider than 100 tolerances: no percent of the width.
        {"narrower than 100 tolerances", 90 * UnitTolerance(), 200, 6, 4},
    };
    for (const Case& c : cases) {
        openSlicing(SliceRectangle(c.w, c.h));
        ASSERT_EQ(editor->mode, ModeSlice) << c.name;
        SliceRuler* left = ruler(RulerLeft);
        SliceRuler* top = ruler(RulerTop);
        ASSERT_NE(left, nullptr) << c.name;
        ASSERT_NE(top, nullptr) << c.name;
        EXPECT_EQ(left->scaleCount(), c.left) << c.name;
        EXPECT_EQ(top->scaleCount(), c.top) << c.name;
        bool percent = false;
        for (int i = 0; i < top->scaleCount(); ++i)
            percent = percent || std::string(top->scaleName(i).c_str()) == TheDictionary().text(3662);
        EXPECT_EQ(percent, c.top == 6) << c.name;
        editor->routeCommand(9801);
        PumpMessages(20);
        EXPECT_EQ(ruler(RulerTop), nullptr) << "leaving the slice mode takes the slice rulers";
    }

    openSlicing(SliceRectangle(2000, 1000));
    SliceRuler* top = ruler(RulerTop);
    ASSERT_NE(top, nullptr);
    EXPECT_FALSE(top->previousEnabled());
    EXPECT_TRUE(top->nextEnabled());
    // The width in percent from the left, then from the right: falling labels.
    EXPECT_EQ(scaleFactorsSigns(top), (std::vector<int>{1, 1, 1, -1, -1, -1}));
    top->current = 3;
    top->updateButtons();
    top->invalidate();
    top->update();
    PumpMessages(30);
    ASSERT_GE(top->tickLabels.size(), 3u);
    EXPECT_GT(std::atof(top->tickLabels.front().c_str()), std::atof(top->tickLabels.back().c_str()));
    while (top->nextScale()) {
    }
    const int last = top->current;
    EXPECT_EQ(last, top->scaleCount() - 1);
    EXPECT_FALSE(top->nextScale()) << "beeps";
    EXPECT_EQ(top->current, last);
    EXPECT_FALSE(top->nextEnabled());
    EXPECT_TRUE(top->previousEnabled());

    SliceRuler single(canvas, RulerBottom, 32);
    EXPECT_FALSE(single.nextEnabled());
    EXPECT_FALSE(single.previousEnabled());
    EXPECT_FALSE(single.previousScale());
}

TEST_F(SliceModeOnScreen, LinesDrawnLengthenedAndDeletedWithTheMouse)
{
    openSlicing(SliceRectangle(2000, 1000));
    // Snap on: a press and a second press at the same point make no line.
    editor->routeCommand(9916);
    ASSERT_TRUE(canvas->sliceSnapOn);
    ClickAt(*canvas, Point3(500, 200));
    ClickAt(*canvas, Point3(500, 200));
    EXPECT_EQ(canvas->sliceLines.count(), 0);
    ASSERT_NE(canvas->rubberLine, nullptr) << "the second press began a new line";
    MoveTo(*canvas, Point3(500, 800));
    ClickAt(*canvas, Point3(500, 800));
    ASSERT_EQ(canvas->sliceLines.count(), 1);
    PathElement* line = canvas->sliceLines.at(0);
    EXPECT_STREQ(SliceLabel(line), "v") << "a vertical line is labelled so when linked";
    const double pixel = canvas->pixelLength(1);
    EXPECT_NEAR(line->endPoint().y, 800, 2 * pixel);
    delete canvas->rubberLine;
    canvas->rubberLine = nullptr;

    // Snap off: pressed at its end, the end follows the pointer along the line's own direction.
    editor->routeCommand(9921);
    ClickAt(*canvas, line->endPoint());
    ASSERT_NE(canvas->rubberLine, nullptr);
    EXPECT_EQ(canvas->sliceDragEnd, 1);
    MoveTo(*canvas, Point3(700, 900));
    ClickAt(*canvas, Point3(700, 900));
    ASSERT_EQ(canvas->sliceLines.count(), 1);
    line = canvas->sliceLines.at(0);
    EXPECT_NEAR(line->endPoint().x, line->startPoint().x, 1e-9) << "still vertical";
    EXPECT_NEAR(line->endPoint().y, 900, 2 * pixel) << "lengthened";

    // A horizontal line ending on it is linked; a right click on the vertical one takes it and its links.
    editor->routeCommand(9916);
    ClickAt(*canvas, Point3(line->startPoint().x + pixel, 500));
    MoveTo(*canvas, Point3(1900, 500));
    ClickAt(*canvas, Point3(1900, 500));
    delete canvas->rubberLine;
    canvas->rubberLine = nullptr;
    ASSERT_EQ(canvas->sliceLines.count(), 2);
    PathElement* vertical = canvas->sliceLines.at(0);
    PathElement* horizontal = canvas->sliceLines.at(1);
    ASSERT_NE(editor->sliceGraph.nodeOf(vertical), nullptr);
    EXPECT_TRUE(editor->sliceLinked(horizontal));
    EXPECT_NEAR(horizontal->startPoint().x, vertical->startPoint().x, 1e-9) << "joined at the corner";
    editor->routeCommand(9921);
    // The vertical line moved by its middle: the horizontal one that ends on it follows.
    ClickAt(*canvas, Point3(vertical->startPoint().x, 300));
    ASSERT_EQ(canvas->rubberLine, vertical);
    EXPECT_EQ(canvas->sliceDragEnd, 0);
    MoveTo(*canvas, Point3(300, 300));
    ClickAt(*canvas, Point3(300, 300));
    EXPECT_NEAR(vertical->startPoint().x, vertical->endPoint().x, 1e-9) << "moved, not turned";
    EXPECT_NEAR(vertical->startPoint().x, 300, 2 * pixel);
    EXPECT_NEAR(horizontal->startPoint().x, vertical->startPoint().x, 1e-9) << "drawn out to it";
    EXPECT_NEAR(horizontal->endPoint().x, 1900, 2 * pixel) << "its far end stays";
    ClickAt(*canvas, Point3(vertical->startPoint().x, 300), true);
    ASSERT_EQ(canvas->sliceLines.count(), 1);
    EXPECT_EQ(canvas->sliceLines.at(0), horizontal);
    EXPECT_FALSE(editor->sliceLinked(horizontal));

    // The slicer's rows, and the top ruler in percent of the width, for the picture.
    const int before = canvas->sliceLines.count();
    editor->routeCommand(9907);
    EXPECT_EQ(canvas->sliceLines.count(), before + editor->ratioChoice + 1);
    ruler(RulerTop)->nextScale();
    ruler(RulerTop)->nextScale();
    ruler(RulerLeft)->nextScale();
    ruler(RulerLeft)->nextScale();
    canvas->invalidate();
    canvas->update();
    TakeScreenshot("editor-slice-mode", [](int ms) { PumpMessages(ms); });

    // A line taken up when the mode is left stays among the slice lines.
    const int kept = canvas->sliceLines.count();
    ClickAt(*canvas, Point3(1200, horizontal->startPoint().y));
    ASSERT_NE(canvas->rubberLine, nullptr);
    EXPECT_EQ(canvas->sliceLines.count(), kept - 1) << "taken up";
    editor->routeCommand(9801);
    PumpMessages(20);
    EXPECT_EQ(canvas->sliceLines.count(), kept);
    EXPECT_EQ(canvas->rubberLine, nullptr);
}

TEST_F(SliceModeOnScreen, SlicingReplacesThePartByItsPiecesAsOneUndoStep)
{
    openSlicing(SliceRectangle(2000, 1000));
    // A full-height line placed with the mouse at x = 1000.
    MoveTo(*canvas, Point3(1000, 500));
    editor->routeCommand(9917);
    ASSERT_NE(canvas->rubberLine, nullptr);
    MoveTo(*canvas, Point3(1000, 500));
    canvas->rubberLine->move(Point3(1000 - canvas->rubberLine->startPoint().x, 0));
    editor->routeCommand(9920);
    PumpMessages(30);
    JobItem& edited = editor->editedItem;
    ASSERT_EQ(edited.parts.count(), 2) << "the pieces";
    EXPECT_NEAR(ItemArea(edited), 2e6, 2e6 * 1e-6);
    EXPECT_EQ(canvas->sliceLines.count(), 0) << "the lines were used";
    EXPECT_EQ(canvas->undoHistory.count(), 1);

    canvas->undo(0, 1);
    PumpMessages(30);
    ASSERT_EQ(edited.parts.count(), 1) << "undo restores the part";
    EXPECT_NEAR(ItemArea(edited), 2e6, 1e-6);

    // A line outside the part cuts nothing: no undo step, the part as it was.
    editor->routeCommand(9824);
    PumpMessages(20);
    const int steps = canvas->undoHistory.count();
    auto* outside = new LineElement(3000, 1500, 3000, -500);
    outside->setLabel("v");
    canvas->sliceLines.insertAt(outside);
    EXPECT_EQ(editor->slice(), 0);
    EXPECT_EQ(edited.parts.count(), 1);
    EXPECT_EQ(canvas->undoHistory.count(), steps);
    EXPECT_EQ(canvas->sliceLines.count(), 1) << "kept for another try";
    // Escape takes the lines away; the mode stays.
    editor->routeCommand(9870);
    PumpMessages(20);
    EXPECT_EQ(canvas->sliceLines.count(), 0);
    EXPECT_EQ(editor->mode, ModeSlice);
}

TEST_F(SliceModeOnScreen, TheSliceLineDialogPlacesALineAtAPercentageAndSlices)
{
    openSlicing(SliceRectangle(2000, 1000));
    HWND dialog = nullptr;
    double shownY = 0;
    bool refusedStayedOpen = false;
    ModalScript script;
    script
        .then([&dialog] { return (dialog = ShownThreadDialog(nullptr)) != nullptr; })
        .then([&] {
            // Neither direction ticked: the percentage mode ticks horizontal and lays the line at half height.
            ClickDialogItem(dialog, SliceLineDialog::ItemPercent);
            EXPECT_EQ(IsDlgButtonChecked(dialog, SliceLineDialog::ItemHorizontal), BST_CHECKED);
            PathElement* guide = canvas->sliceLines.at(canvas->sliceLines.count() - 1);
            shownY = guide ? guide->startPoint().y : 0;
            TakeScreenshot("editor-slice-line-dialog", [](int ms) { PumpMessages(ms); });
            // 100 per cent is refused: OK leaves the dialog open.
            SetDlgItemTextA(dialog, SliceLineDialog::ItemPercentage, "100");
            PumpMessages(20);
            ClickItem(dialog, IDOK);
            PumpMessages(40);
            refusedStayedOpen = IsWindow(dialog) && IsWindowVisible(dialog);
            SetDlgItemTextA(dialog, SliceLineDialog::ItemPercentage, "30");
            PumpMessages(20);
            ClickItem(dialog, IDOK);
            return true;
        });
    script.start();
    editor->routeCommand(9926);
    script.stop();
    EXPECT_FALSE(script.timedOut());
    EXPECT_NEAR(shownY, 500, 1e-6);
    EXPECT_TRUE(refusedStayedOpen);
    // Sliced at 30 per cent of the height.
    JobItem& edited = editor->editedItem;
    ASSERT_EQ(edited.parts.count(), 2);
    EXPECT_NEAR(ItemArea(edited), 2e6, 1e-3);
    Extent low;
    edited.parts.at(0)->geometry->extents(low, MaskContour);
    Extent high;
    edited.parts.at(1)->geometry->extents(high, MaskContour);
    EXPECT_NEAR(std::min(low.height(), high.height()), 0.3 * 1000.2 - 0.1, 1e-6);
}

TEST_F(SliceModeOnScreen, LinesFromUncutLayersAndTheSliceSettings)
{
    // No uncut layer: the "Sorry" box, no lines.
    openSlicing(SliceRectangle(2000, 1000));
    std::string told;
    {
        const bool wasUnattended = SetUnattended(false);
        ModalScript script;
        script.then([&told] {
            HWND box = ShownThreadDialog(nullptr);
            if (!box)
                return false;
            told = WindowText(box);
            ClickItem(box, IDOK);
            return true;
        });
        script.start();
        editor->routeCommand(9925);
        script.stop();
        SetUnattended(wasUnattended);
        EXPECT_FALSE(script.timedOut());
    }
    EXPECT_EQ(told, "Sorry");
    EXPECT_EQ(canvas->sliceLines.count(), 0);

    // A line on the locked built-in layer, which is not cut, becomes a slice line when its row is ticked.
    Part* part = SliceRectangle(2000, 1000);
    Island* drawing = KitIsland(KitPath({new LineElement(1000, -10, 1000, 1010)}), IslandOpen);
    drawing->setLayer(-1);
    part->appendIsland(drawing);
    openSlicing(part);
    int rows = 0;
    {
        ModalScript script;
        script.then([&rows] {
            HWND dialog = ShownThreadDialog(nullptr);
            if (!dialog)
                return false;
            rows = GetDlgItem(dialog, 9601) ? 1 : 0;
            ClickDialogItem(dialog, 9601);
            ClickItem(dialog, IDOK);
            return true;
        });
        script.start();
        editor->routeCommand(9925);
        script.stop();
        EXPECT_FALSE(script.timedOut());
    }
    EXPECT_EQ(rows, 1);
    ASSERT_EQ(canvas->sliceLines.count(), 1);
    EXPECT_STREQ(SliceLabel(canvas->sliceLines.at(0)), "v") << "made from the layer, vertical";
    editor->routeCommand(9920);
    PumpMessages(20);
    JobItem& edited = editor->editedItem;
    ASSERT_EQ(edited.parts.count(), 2);
    for (JobPart* piece : edited.parts) {
        int onLayer = 0;
        for (Island* island : piece->geometry->islands)
            onLayer += island && island->layer == -1;
        EXPECT_EQ(onLayer, 1) << "every piece keeps the uncut drawing";
    }

    // The settings dialog keeps what OK was given, the values switch in the set-up's own part.
    EditorSettings::setKeepSliceLines(false);
    EditorSettings::setSliceValuesOn(false);
    {
        ModalScript script;
        script.then([] {
            HWND dialog = ShownThreadDialog(nullptr);
            if (!dialog)
                return false;
            ClickDialogItem(dialog, SliceSettingsDialog::ItemKeepLines);
            ClickDialogItem(dialog, SliceSettingsDialog::ItemValuesSwitch);
            ClickItem(dialog, IDOK);
            return true;
        });
        script.start();
        editor->routeCommand(9927);
        script.stop();
        EXPECT_FALSE(script.timedOut());
    }
    EXPECT_TRUE(EditorSettings::keepSliceLines());
    EXPECT_EQ(GetDatabase().setup().switches.slice.sliceValuesOn, 1);
    EditorSettings::setKeepSliceLines(false);
    EditorSettings::setSliceValuesOn(false);
}

TEST_F(SliceModeOnScreen, RealMouseDrawsLengthensAndDeletesSliceLines)
{
    if (!std::getenv("EDITOR_INPUT_REQUESTS"))
        GTEST_SKIP() << "run by real-mouse.sh, which clicks with xdotool";
    openSlicing(SliceRectangle(2000, 1000));
    ToolBar* bar = editor->toolBars[2];
    ASSERT_NE(bar, nullptr);
    auto clickBar = [&](int id) {
        const int index = bar->indexOf(id);
        ASSERT_GE(index, 0) << id;
        const IntRect button = bar->item(index)->rect();
        const RECT r{button.left, button.top, button.right, button.bottom};
        ASSERT_EQ(MouseXClick(MouseScreenCentre(bar->handle(), &r)), 0) << id;
    };
    clickBar(9916);
    ASSERT_TRUE(canvas->sliceSnapOn);
    // A press and a second press at the same point: no line.
    ASSERT_EQ(MouseXClick(ScreenPointOf(*canvas, Point3(500, 200))), 0);
    ASSERT_EQ(MouseXClick(ScreenPointOf(*canvas, Point3(500, 200))), 0);
    EXPECT_EQ(canvas->sliceLines.count(), 0) << "a line of no length is dropped";
    ASSERT_EQ(MouseXClick(ScreenPointOf(*canvas, Point3(500, 800))), 0);
    ASSERT_EQ(canvas->sliceLines.count(), 1);
    // The right button drops the line just begun.
    ASSERT_EQ(MouseXClick(ScreenPointOf(*canvas, Point3(500, 800)), 3), 0);
    EXPECT_EQ(canvas->rubberLine, nullptr);
    ASSERT_EQ(canvas->sliceLines.count(), 1);
    PathElement* line = canvas->sliceLines.at(0);
    const double pixel = canvas->pixelLength(1);

    // Snap off: the end taken and put down off the line's direction stays on it.
    clickBar(9921);
    ASSERT_FALSE(canvas->sliceSnapOn);
    const Point3 start = line->startPoint();
    ASSERT_EQ(MouseXClick(ScreenPointOf(*canvas, line->endPoint())), 0);
    ASSERT_NE(canvas->rubberLine, nullptr);
    ASSERT_EQ(MouseXClick(ScreenPointOf(*canvas, Point3(800, 950))), 0);
    ASSERT_EQ(canvas->sliceLines.count(), 1);
    line = canvas->sliceLines.at(0);
    EXPECT_NEAR(line->endPoint().x, start.x, 1e-9) << "the direction kept";
    EXPECT_NEAR(line->endPoint().y, 950, 2 * pixel) << "lengthened";
    EXPECT_EQ(MouseAskDisplay({"screenshot", "slice_mode_real_mouse"}), 0);

    // A right click on the line deletes it.
    ASSERT_EQ(MouseXClick(ScreenPointOf(*canvas, Point3(start.x, 600)), 3), 0);
    EXPECT_EQ(canvas->sliceLines.count(), 0);
}
