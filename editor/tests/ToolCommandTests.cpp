// The editor's tool commands on the test display, typed into the command bar with real keys: the length
// of the picks, the grid spacing, zoom to a box, dimensions and labels, TrueType text, and the common-line
// layout, first against a builder and a
// cutting-time estimate of the test's own, then against the geometry's builder. The block of copies is
// written out for shapely (check_common_block.py).

#include "EditorTestKit.h"

#include "editor/DialogRules.h"
#include "editor/DimensionStyleDialog.h"
#include "editor/EditSteps.h"
#include "editor/HoleDialogs.h"
#include "controls/StatusBar.h"
#include "editor/ConnectorTextDialog.h"
#include "editor/PartInfoDialog.h"
#include "editor/PickedItem.h"
#include "editor/PathAssignDialog.h"
#include "editor/ScaleDialog.h"
#include "editor/SimplifyDialogs.h"
#include "editor/SnapSettingsDialog.h"
#include "editor/TextDialog.h"
#include "editor/TranslateDialog.h"
#include "framework/tests/ModalScript.h"
#include "framework/tests/PixelTools.h"
#include "geometry/GeometryHooks.h"
#include "frame/RunApplication.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "nc/tests/NcTestKit.h"
#include "reports/ReportSettings.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineTables.h"
#include "tables/machines/ToolTable.h"
#include "geometry/CircleElement.h"
#include "geometry/EditorShape.h"
#include "geometry/LineElement.h"
#include "geometry/MarkElement.h"
#include "geometry/Lead.h"
#include "geometry/TextElement.h"
#include "geometry/tests/ViewTestKit.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace editortest;

namespace {

Extent ToolBoxOf(Island* island)
{
    Extent box;
    island->invalidate(true);
    island->extents(box, MaskContour);
    return box;
}

int ToolElementCount(Part& part, uint32_t mask)
{
    int n = 0;
    for (Island* island : part.islands) {
        ElementIterator it(mask, island);
        n += it.count();
    }
    return n;
}

// A 100 x 50 rectangle with a hole of radius 5 near its lower left corner, at (20, 10): where the hole
// lands tells how a copy was turned or mirrored.
Part* MarkedRectangle()
{
    auto* part = new Part;
    part->appendIsland(KitRectangle(0, 0, 100, 50));
    part->appendIsland(KitIsland(KitPath({new CircleElement(20, 10, 5, 0, 0)}), IslandInner));
    return part;
}

// The same with a lead-in of 7 on its outline.
Part* MarkedRectangleWithLead()
{
    Part* part = MarkedRectangle();
    Lead lead;
    lead.inKind = 1;
    lead.inLength = 7;
    part->island(0)->applyLeads(lead);
    return part;
}

class ToolCommandsOnScreen : public DraftingTest {
protected:
    void SetUp() override
    {
        DraftingTest::SetUp();
        storePrompts({126, 160, 2400, 2401, 2443, 2447, 2448, 2770});
        wasUnattended = SetUnattended(true, &capture);
    }
    void TearDown() override
    {
        SetUnattended(wasUnattended);
        DraftingTest::TearDown();
    }
    PartCanvas& open(Part* part) { return openDrafting(part, "tools"); }
    void pickAt(const Point3& p)
    {
        canvas->currentPoint = p;
        canvas->feedPoint(&p, 1);
    }
    Island* island(int n) const { return canvas->workingPart->island(n); }
    int islands() const { return canvas->workingPart->islandCount(); }
    std::string status() const { return canvas->editor->statusBar->pane(0)->text().c_str(); }
    // A script's first step: the dialog shown, kept in the handle.
    static ModalScript::Step waitForDialog(HWND& dialog)
    {
        return [&dialog] {
            dialog = FindThreadWindow("#32770");
            return dialog != nullptr;
        };
    }
    // The marked rectangle's hole picked and copied to the clipboard.
    PartEditor& copyTheHole()
    {
        canvas->pickIsland(island(1));
        canvas->editor->routeCommand(9851);
        EXPECT_EQ(canvas->clipboard.count(), 1);
        return *canvas->editor;
    }
    // A script's first step: the file dialog shown (its name field there), kept in the handle.
    static ModalScript::Step waitForFileDialog(HWND& dialog)
    {
        return [&dialog] {
            dialog = FindThreadWindow("#32770");
            return dialog != nullptr && GetDlgItem(dialog, 1148) != nullptr;
        };
    }
    // The menu item's dialog run under the script; false when the script did not finish in time.
    bool runMenuDialog(int id, ModalScript& script)
    {
        script.start();
        canvas->editor->routeCommand(id);
        script.stop();
        return !script.timedOut();
    }
    // "common" typed with its gap, counts and arrangement.
    void common(const char* gap, const char* rows, const char* perRow, const char* arrangement)
    {
        for (const char* line : {"common", gap, rows, perRow, arrangement})
            typeLine(line);
    }
    // The builder of the test: none made (the copies stay), or a part of one rectangle over the block.
    void fakeBuilder(bool builds)
    {
        canvas->commonLineBuild = [this, builds](Part& part, double offset, double tolerance, int& succeeded) -> Part* {
            ++builds_;
            offsetSeen = offset;
            toleranceSeen = tolerance;
            succeeded = builds ? 1 : 0;
            if (!builds)
                return nullptr;
            Extent box;
            part.invalidate(true, false, true);
            part.extents(box, MaskContour);
            auto* made = new Part;
            made->appendIsland(KitRectangle(box.minX(), box.minY(), box.width(), box.height()));
            return made;
        };
    }
    String capture;
    bool wasUnattended = false;
    int builds_ = 0;
    double offsetSeen = 0, toleranceSeen = 0;
};

}  // namespace

TEST_F(ToolCommandsOnScreen, LengthShowsTheSumOfThePickedElementsInTheUsersUnits)
{
    auto* part = new Part;
    part->appendIsland(KitIsland(KitPath({new LineElement(0, 0, 10, 0)}), IslandOpen));
    part->appendIsland(KitIsland(KitPath({new LineElement(0, 100, 0, 120)}), IslandOpen));
    PartCanvas& c = open(part);
    typeLine("length");
    pickAt(Point3(5, 0));
    pickAt(Point3(0, 110));
    ASSERT_EQ(c.pickedItems.count(), 2);
    c.finishStep(0);
    EXPECT_EQ(status(), FormatLength(30).c_str());
    EXPECT_NE(status().find("30"), std::string::npos) << status();
}

TEST_F(ToolCommandsOnScreen, GridTakesTheTypedSpacingAndZeroOrNothingTurnsAutomaticSpacingOn)
{
    PartCanvas& c = open(MarkedRectangle());
    const struct {
        const char* typed;
        bool automatic;
        double x, y;
    } cases[] = {{"10,5", false, 10, 5}, {"0,0", true, 10, 5}, {"25,40", false, 25, 40}};
    for (const auto& k : cases) {
        c.autoGridSpacing = !k.automatic;
        typeLine("grid");
        typeLine(k.typed);
        EXPECT_EQ(c.autoGridSpacing, k.automatic) << k.typed;
        EXPECT_DOUBLE_EQ(c.gridSpacing.x, k.x) << k.typed;
        EXPECT_DOUBLE_EQ(c.gridSpacing.y, k.y) << k.typed;
        EXPECT_EQ(word(), "default") << k.typed;
    }
}

TEST_F(ToolCommandsOnScreen, ZoomShowsTheSameBoxWhicheverCornerComesFirst)
{
    auto* part = new Part;
    part->appendIsland(KitRectangle(0, 0, 400, 300));
    PartCanvas& c = open(part);
    const Point3 a(50, 40), b(250, 160);
    Extent shown[2];
    for (int order = 0; order < 2; ++order) {
        c.showAll();
        typeLine("zoom");
        pickAt(order ? b : a);
        pickAt(order ? a : b);
        shown[order] = c.shownBox;
        EXPECT_EQ(word(), "default");
    }
    for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(shown[k].contains(Point3(50, 40)) && shown[k].contains(Point3(250, 160)));
        EXPECT_LT(shown[k].width(), 400) << "zoomed in";
    }
    EXPECT_NEAR(shown[0].minX(), shown[1].minX(), 1e-9);
    EXPECT_NEAR(shown[0].minY(), shown[1].minY(), 1e-9);
    EXPECT_NEAR(shown[0].maxX(), shown[1].maxX(), 1e-9);
    EXPECT_NEAR(shown[0].maxY(), shown[1].maxY(), 1e-9);
}

TEST_F(ToolCommandsOnScreen, CommonOneByOneMakesNoCopyAndOnlyTakesTheLeadsAway)
{
    Part* part = MarkedRectangleWithLead();
    const int withLeads = ToolElementCount(*part, MaskAll);
    ASSERT_GT(withLeads, ToolElementCount(*part, MaskContour)) << "the fixture has a lead";
    PartCanvas& c = open(part);
    fakeBuilder(true);
    common("1", "1", "1", "c");
    EXPECT_EQ(builds_, 0);
    EXPECT_EQ(islands(), 2);
    EXPECT_EQ(ToolElementCount(*c.workingPart, MaskAll), ToolElementCount(*c.workingPart, MaskContour));
    EXPECT_EQ(word(), "default");
}

TEST_F(ToolCommandsOnScreen, CommonTurnsOrMirrorsEveryOddCopyAndMirrorsEveryOddRowTopToBottom)
{
    // Where the hole of copy (row, column) sits in its copy's box, by arrangement.
    struct Expect {
        double x, y;
    };
    const struct {
        const char* arrangement;
        Expect plain, oddColumn, oddRow, both;
    } cases[] = {
        {"c", {20, 10}, {20, 10}, {20, 10}, {20, 10}},
        {"r", {20, 10}, {80, 40}, {20, 40}, {80, 10}},
        {"m", {20, 10}, {80, 10}, {20, 40}, {80, 40}},
    };
    for (const auto& k : cases) {
        open(MarkedRectangle());
        fakeBuilder(false);
        common("2", "3", "4", k.arrangement);
        ASSERT_EQ(islands(), 24) << k.arrangement;
        EXPECT_EQ(builds_, 1);
        EXPECT_DOUBLE_EQ(offsetSeen, 1) << "half the gap";
        EXPECT_DOUBLE_EQ(toleranceSeen, 1) << "metric";
        builds_ = 0;
        // Every outline's box names its row and column; the hole inside it tells its arrangement.
        int checked = 0;
        for (int n = 0; n < islands(); ++n) {
            if (island(n)->kind != IslandOuter)
                continue;
            const Extent box = ToolBoxOf(island(n));
            const int column = static_cast<int>(std::lround(box.minX() / 102));
            const int row = static_cast<int>(std::lround(box.minY() / 52));
            EXPECT_NEAR(box.minX(), column * 102, 0.02) << k.arrangement;
            EXPECT_NEAR(box.minY(), row * 52, 0.02) << k.arrangement;
            const Expect& e = (row % 2) ? ((column % 2) ? k.both : k.oddRow) : ((column % 2) ? k.oddColumn : k.plain);
            bool found = false;
            for (int h = 0; h < islands(); ++h) {
                if (island(h)->kind != IslandInner)
                    continue;
                const Extent hole = ToolBoxOf(island(h));
                const Point3 centre((hole.minX() + hole.maxX()) / 2, (hole.minY() + hole.maxY()) / 2);
                if (box.contains(centre)) {
                    found = true;
                    EXPECT_NEAR(centre.x - box.minX(), e.x, 0.02) << k.arrangement << " row " << row << " column " << column;
                    EXPECT_NEAR(centre.y - box.minY(), e.y, 0.02) << k.arrangement << " row " << row << " column " << column;
                }
            }
            EXPECT_TRUE(found);
            ++checked;
        }
        EXPECT_EQ(checked, 12) << k.arrangement;
    }
}

TEST_F(ToolCommandsOnScreen, CommonAsksOnlyWhenTheCommonLinePartCutsSlower)
{
    const struct {
        double t0, t1;
        bool asked;
    } cases[] = {{20, 10, false}, {20, 20, false}, {10, 20, true}};
    for (const auto& k : cases) {
        PartCanvas& c = open(MarkedRectangle());
        fakeBuilder(true);
        int timed = 0;
        c.cutTimeOf = [&timed, k](Part&) { return timed++ == 0 ? k.t0 : k.t1; };
        capture = String();
        common("1", "2", "2", "c");
        EXPECT_EQ(timed, 2);
        EXPECT_EQ(std::string(capture.c_str()).find("Common Line Cutting") != std::string::npos, k.asked)
            << k.t0 << " " << k.t1 << ": " << capture.c_str();
        if (k.asked) {
            EXPECT_NE(std::string(capture.c_str()).find("WARNING!"), std::string::npos);
        }
        // Accepted (the unattended box answers Yes): the block became the builder's one rectangle.
        ASSERT_EQ(canvas->workingPart->islandCount(), 1) << k.t0 << " " << k.t1;
        const Extent box = ToolBoxOf(canvas->workingPart->island(0));
        EXPECT_NEAR(box.width(), 201, 0.02);
        EXPECT_NEAR(box.height(), 101, 0.02);
    }
}

TEST_F(ToolCommandsOnScreen, CommonRefusesABlockOfMoreThanAMillionElementsAndLeavesThePart)
{
    Part* part = MarkedRectangleWithLead();
    PartCanvas& c = open(part);
    std::unique_ptr<Part> before(c.workingPart->clone(0));
    fakeBuilder(true);
    const int steps = c.undoHistory.count();
    common("1", "2000", "2000", "c");
    EXPECT_EQ(builds_, 0);
    EXPECT_TRUE(c.workingPart->equals(*before, 0)) << "leads and all";
    EXPECT_EQ(c.undoHistory.count(), steps);
    EXPECT_EQ(status(), DictionaryString(4601));
    EXPECT_EQ(word(), "default");
}

TEST_F(ToolCommandsOnScreen, CommonPacksABlockOfRectanglesAtTheGapAndTheGeometryBuilderJoinsIt)
{
    auto* part = new Part;
    part->appendIsland(KitRectangle(0, 0, 100, 50));
    PartCanvas& c = open(part);
    fakeBuilder(false);
    common("1", "3", "4", "c");
    ASSERT_EQ(islands(), 12);
    // The block for shapely: twelve disjoint rectangles filling 403 x 152.
    const std::filesystem::path folder(BINARY_DIR "/editor");
    std::filesystem::create_directories(folder);
    {
        std::ofstream out(folder / "common_block.txt");
        out.precision(12);
        for (int n = 0; n < islands(); ++n)
            out << OutlineRing(island(n)) << '\n';
    }
    c.undo(0, 1);
    ASSERT_EQ(c.workingPart->islandCount(), 1);

    // The geometry's own builder: one part whose outlines share their cuts. Its cuts run down the middle
    // of the gaps, so its outer cut lies half a gap outside the block.
    c.commonLineBuild = nullptr;
    common("1", "3", "4", "c");
    Part& joined = *c.workingPart;
    Extent box;
    joined.invalidate(true, false, true);
    joined.extents(box, MaskContour);
    EXPECT_NEAR(box.minX(), -0.5, 0.05);
    EXPECT_NEAR(box.minY(), -0.5, 0.05);
    EXPECT_NEAR(box.maxX(), 403.5, 0.05);
    EXPECT_NEAR(box.maxY(), 152.5, 0.05);
    int shared = 0;
    for (Island* i : joined.islands)
        if (i && i->kind == IslandOpen)
            ++shared;
    EXPECT_GT(shared, 0) << "the common cuts are open islands";
}

TEST_F(ToolCommandsOnScreen, DimensionsKeepTheClickedOrderAndRadialOnesTakeOnlyCircles)
{
    auto* part = MarkedRectangle();
    PartCanvas& c = open(part);
    // The second corner clicked first stays the first point.
    typeLine("diml");
    pickAt(Point3(100, 0));
    pickAt(Point3(0, 0));
    // Drawn once, the dimension shows its measure, which the text step offers.
    PumpMessages(50);
    ASSERT_EQ(c.workingPart->shapes.count(), 1);
    auto* linear = dynamic_cast<LinearDimension*>(c.workingPart->shapes.at(0));
    ASSERT_NE(linear, nullptr);
    EXPECT_TRUE(linear->firstPoint.x == 100 && linear->firstPoint.y == 0);
    EXPECT_TRUE(linear->secondPoint.x == 0 && linear->secondPoint.y == 0);
    // Its text placed and kept as offered.
    pickAt(Point3(50, -30));
    PumpMessages(30);
    typeLine("");
    EXPECT_EQ(word(), "default");
    EXPECT_EQ(linear->previewed, 0);
    ASSERT_NE(linear->textElement, nullptr);
    const struct {
        Point3 at;
        int shapes;
    } radial[] = {{Point3(100, 25), 1}, {Point3(25, 10), 2}};
    for (const auto& k : radial) {
        typeLine("dimrad");
        pickAt(k.at);
        EXPECT_EQ(c.workingPart->shapes.count(), k.shapes) << k.at.x;
        c.finishStep(1);
        c.startCommand("default");
    }
    EXPECT_NE(dynamic_cast<RadialDimension*>(c.workingPart->shapes.at(1)), nullptr);
    c.undo(0, 1);
    EXPECT_EQ(c.workingPart->shapes.count(), 1) << "each shape has its undo step";
}

// The canvas's pixels in the colour of the part's dimensions, once it has painted.
int DimensionPixels(PartCanvas& c)
{
    RedrawWindow(c.handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpMessages(20);
    RECT r{};
    GetClientRect(c.handle(), &r);
    PixelCanvas shot(r.right, r.bottom);
    HDC screen = GetDC(c.handle());
    BitBlt(shot.dc, 0, 0, r.right, r.bottom, screen, 0, 0, SRCCOPY);
    ReleaseDC(c.handle(), screen);
    auto table = TheGeometryHooks().colourTable;
    const DrawingColours* colours = table ? table() : nullptr;
    const Colour dm = colours ? colours->colourByName("PC_DM") : Colour(0, 0, 0);
    const COLORREF wanted = RGB(dm.red(), dm.green(), dm.blue());
    int n = 0;
    for (int y = 0; y < r.bottom; ++y)
        for (int x = 0; x < r.right; ++x)
            n += shot.at(x, y) == wanted ? 1 : 0;
    return n;
}

// Typed points only, with a text step whose prompt has no text (as in an installation whose dictionary
// lacks it): Enter takes the offered measure, the text stands at the typed place, and the canvas draws the
// dimension in its own colour once the command has ended; undone, it is gone from the canvas.
TEST_F(ToolCommandsOnScreen, ADimensionOfTypedPointsShowsItsMeasureOnTheCanvas)
{
    const std::string prompt = DictionaryString(3503);
    TheDictionary().storeText("", 3503);
    PartCanvas& c = open(MarkedRectangle());
    const int before = DimensionPixels(c);
    for (const char* line : {"diml", "0,0", "0,50", "120,25", ""})
        typeLine(line);
    PumpMessages(30);
    TheDictionary().storeText(prompt.c_str(), 3503);
    ASSERT_EQ(c.workingPart->shapes.count(), 1);
    auto* linear = dynamic_cast<LinearDimension*>(c.workingPart->shapes.at(0));
    ASSERT_NE(linear, nullptr);
    ASSERT_NE(linear->textElement, nullptr);
    ASSERT_FALSE(linear->textElement->text.isEmpty()) << "the offered measure, not an empty text";
    EXPECT_EQ(std::stod(linear->textElement->text.c_str()), 50);
    EXPECT_NEAR(linear->textPosition().x, 120, 1e-9);
    EXPECT_NEAR(linear->textPosition().y, 25, 1e-9);
    EXPECT_GT(DimensionPixels(c), before + 20) << "drawn after the command ended";
    c.undo(0, 1);
    EXPECT_EQ(DimensionPixels(c), before);
}

TEST_F(ToolCommandsOnScreen, TrueTextAddsTheDialogsIslandsAndAnEmptyTextAddsNothing)
{
    constexpr const char* font = "Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans.ttf";
    ASSERT_GT(AddFontResourceExA(font, FR_PRIVATE, nullptr), 0) << "DejaVu Sans (fonts-dejavu-core)";
    const struct {
        const char* text;
        bool added;
    } cases[] = {{"AB", true}, {"", false}};
    for (const auto& k : cases) {
        PartCanvas& c = open(MarkedRectangle());
        c.textSettings.faceName = "DejaVu Sans";
        const int steps = c.undoHistory.count();
        HWND seen = nullptr;
        ModalScript script;
        script
            .then(waitForDialog(seen))
            .then([&seen, &k] {
                HWND edit = GetDlgItem(seen, TextDialog::ItemText);
                SetFocus(edit);
                SendMessageA(edit, EM_SETSEL, 0, -1);
                SendMessageA(edit, WM_CLEAR, 0, 0);
                PumpMessages(20);
                TypeText(k.text);
                TakeScreenshot(*k.text ? "truetext_dialog" : "truetext_dialog_empty", [](int ms) { PumpMessages(ms); });
                return true;
            })
            .then([&seen] {
                RECT r{};
                GetWindowRect(GetDlgItem(seen, IDOK), &r);
                const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
                SendMouse(0, x, y);
                SendMouse(MOUSEEVENTF_LEFTDOWN, x, y);
                SendMouse(MOUSEEVENTF_LEFTUP, x, y);
                return true;
            });
        script.start();
        typeLine("truetext");
        script.stop();
        EXPECT_FALSE(script.timedOut()) << k.text;
        if (k.added) {
            EXPECT_GT(islands(), 2) << "the outlines of AB";
            EXPECT_EQ(c.pickedItems.count(), islands() - 2) << "and picked, to be placed";
            EXPECT_GT(c.undoHistory.count(), steps);
        } else {
            EXPECT_EQ(islands(), 2);
            EXPECT_EQ(c.undoHistory.count(), steps);
        }
        c.finishStep(1);
    }
    RemoveFontResourceExA(font, FR_PRIVATE, nullptr);
}

namespace {

double ToolItemNumber(HWND dialog, int id)
{
    char text[64] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return std::atof(text);
}

}  // namespace

TEST_F(ToolCommandsOnScreen, TheScaleDialogConvertsToInchesOrScalesToANewWidth)
{
    auto* part = new Part;
    part->appendIsland(KitRectangle(0, 0, 100, 50));
    PartCanvas& c = open(part);
    HWND dialog = nullptr;
    double inchesWide = 0, inchesHigh = 0, factor = 0, newHeight = 0;
    ModalScript script;
    script
        .then(waitForDialog(dialog))
        .then([&] {
            ClickDialogItem(dialog, ScaleDialog::ItemToInches);
            inchesWide = ToolItemNumber(dialog, ScaleDialog::ItemNewWidth);
            inchesHigh = ToolItemNumber(dialog, ScaleDialog::ItemNewHeight);
            TakeScreenshot("scale_dialog_inches", [](int ms) { PumpMessages(ms); });
            // The new width typed over: the factor and the height follow.
            ClickDialogItem(dialog, ScaleDialog::ItemNewWidth);
            SendDlgItemMessageA(dialog, ScaleDialog::ItemNewWidth, EM_SETSEL, 0, -1);
            TypeText("200");
            factor = ToolItemNumber(dialog, ScaleDialog::ItemFactor);
            newHeight = ToolItemNumber(dialog, ScaleDialog::ItemNewHeight);
            TakeScreenshot("scale_dialog_width", [](int ms) { PumpMessages(ms); });
            return true;
        })
        .then([&dialog] {
            ClickDialogItem(dialog, IDOK);
            return true;
        });
    EXPECT_TRUE(runMenuDialog(9813, script));
    EXPECT_NEAR(inchesWide, 3.937, 0.001);
    EXPECT_NEAR(inchesHigh, 1.969, 0.001);
    EXPECT_NEAR(factor, 2, 1e-9);
    EXPECT_NEAR(newHeight, 100, 1e-9);
    // OK scaled the part by 2, in one undo step.
    const Extent box = ToolBoxOf(canvas->workingPart->island(0));
    EXPECT_NEAR(box.width(), 200, 1e-6);
    EXPECT_NEAR(box.height(), 100, 1e-6);
    canvas->undo(0, 1);
    EXPECT_NEAR(ToolBoxOf(canvas->workingPart->island(0)).width(), 100, 1e-6);
}

TEST_F(ToolCommandsOnScreen, PartInformationCountsTheToolLayersIslandsElementsAndSize)
{
    auto* part = new Part;
    part->appendIsland(KitRectangle(0, 0, 100, 50));
    part->appendIsland(KitRectangle(200, 0, 100, 50));
    part->appendIsland(KitIsland(KitPath({new LineElement(0, 100, 50, 100)}, "MT"), IslandOpen));
    PartCanvas& c = open(part);
    std::string shown;
    ModalScript script;
    script
        .then([&shown] {
            HWND dialog = FindThreadWindow("#32770");
            if (!dialog)
                return false;
            char text[1024] = {};
            GetDlgItemTextA(dialog, PartInfoDialog::ItemText, text, sizeof text);
            shown = text;
            TakeScreenshot("part_information", [](int ms) { PumpMessages(ms); });
            SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
            return true;
        });
    EXPECT_TRUE(runMenuDialog(9812, script));
    const auto label = [](int n) {
        std::string s = DictionaryString(n);
        s.erase(std::remove(s.begin(), s.end(), '&'), s.end());
        return s;
    };
    const std::string expected = label(1009) + " 2 \r\n" + label(219) + " 1 \r\n" + label(1039) + " 3 \r\n" + label(265) +
                                 " 9 \r\n" + label(130) + " 300.000 x 100.000 \r\n";
    EXPECT_EQ(shown, expected);
    // A part of an item model counts its cutting contours in one line.
    const std::string modelled = PartInfoText(c, true).c_str();
    EXPECT_EQ(modelled.rfind(label(1038) + " 2 \r\n", 0), 0u) << modelled;
}

TEST_F(ToolCommandsOnScreen, ToolUsePutsTwoConsecutivePickedEdgesIntoOnePathOfTheTypedLayer)
{
    auto* part = new Part;
    part->appendIsland(KitRectangle(0, 0, 100, 50));
    PartCanvas& c = open(part);
    typeLine("tooluse");
    // The top and the right side, one after the other on the outline.
    pickAt(Point3(50, 50));
    pickAt(Point3(100, 25));
    ASSERT_EQ(c.pickedItems.count(), 2);
    HWND dialog = nullptr;
    ModalScript script;
    script
        .then(waitForDialog(dialog))
        .then([&dialog] {
            ClickDialogItem(dialog, PathAssignDialog::ItemLayerName);
            SendMessageA(GetDlgItem(dialog, PathAssignDialog::ItemLayerName), CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
            TypeText("MT");
            ClickDialogItem(dialog, PathAssignDialog::ItemApply);
            TakeScreenshot("path_assign_dialog", [](int ms) { PumpMessages(ms); });
            ClickDialogItem(dialog, IDOK);
            return true;
        });
    script.start();
    c.finishStep(0);
    script.stop();
    EXPECT_FALSE(script.timedOut());
    Island* island = c.workingPart->island(0);
    ASSERT_EQ(island->paths.count(), 3);
    const char* names[] = {"CT", "MT", "CT"};
    const int counts[] = {1, 2, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(island->path(i)->name.c_str(), names[i]) << i;
        EXPECT_EQ(island->path(i)->count(), counts[i]) << i;
    }
    EXPECT_EQ(c.pickedItems.count(), 0);
    c.finishStep(1);
}

// The holes of set shape: a radius of 0 is refused and the dialog stays; a corner radius above half the
// height makes a slot; each hole becomes the part's first island, inner and picked, centred on the snapped
// point, with the move command running and one undo step.
TEST_F(ToolCommandsOnScreen, HolesOfSetShapeAreSizedThenPlacedAtTheSnappedPointToBeMoved)
{
    PartCanvas& c = open(MarkedRectangle());
    c.currentPoint = Point3(40, 20);
    const Point3 here = c.snappedPoint();
    auto typeAndOk = [](HWND dialog, int id, const char* text) {
        SetDlgItemTextA(dialog, id, text);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(dialog, IDOK)));
        PumpMessages(40);
    };
    bool stayedOpen = false;
    HWND dialog = nullptr;
    ModalScript circle;
    circle.then(waitForDialog(dialog)).then([&] {
        typeAndOk(dialog, CircleDialog::ItemRadius, "0");
        stayedOpen = IsWindow(dialog) && IsWindowVisible(dialog);
        TakeScreenshot("circle_hole_dialog", [](int ms) { PumpMessages(ms); });
        typeAndOk(dialog, CircleDialog::ItemRadius, "20");
        return true;
    });
    const int before = islands();
    ASSERT_TRUE(runMenuDialog(9838, circle));
    EXPECT_TRUE(stayedOpen) << "a hole of no size is refused";
    ASSERT_EQ(islands(), before + 1);
    auto* round = dynamic_cast<CircleElement*>(island(0)->path(0)->element(0));
    ASSERT_NE(round, nullptr);
    EXPECT_DOUBLE_EQ(round->r, 20);
    EXPECT_NEAR(round->cx, here.x, 1e-9);
    EXPECT_NEAR(round->cy, here.y, 1e-9);
    EXPECT_EQ(island(0)->kind, IslandInner);
    EXPECT_STREQ(c.currentCommand.word.c_str(), "move");
    c.finishStep(1);

    ModalScript rectangle;
    rectangle.then(waitForDialog(dialog)).then([&] {
        SetDlgItemTextA(dialog, RectangleDialog::ItemWidth, "100");
        SetDlgItemTextA(dialog, RectangleDialog::ItemHeight, "40");
        SetDlgItemTextA(dialog, RectangleDialog::ItemCornerRadius, "60");
        TakeScreenshot("rectangle_hole_dialog", [](int ms) { PumpMessages(ms); });
        typeAndOk(dialog, RectangleDialog::ItemAngle, "0");
        return true;
    });
    ASSERT_TRUE(runMenuDialog(9839, rectangle));
    ASSERT_EQ(islands(), before + 2);
    Island* slot = island(0);
    Extent box;
    slot->extents(box, 2220);
    EXPECT_NEAR(box.width(), 100, 1e-9);
    EXPECT_NEAR(box.height(), 40, 1e-9);
    EXPECT_NEAR((box.minX() + box.maxX()) / 2, here.x, 1e-9);
    EXPECT_NEAR((box.minY() + box.maxY()) / 2, here.y, 1e-9);
    int vertical = 0, arcs = 0;
    for (int i = 0; i < slot->path(0)->count(); ++i) {
        PathElement* element = slot->path(0)->element(i);
        if (auto* line = dynamic_cast<LineElement*>(element))
            vertical += std::fabs(line->startPoint().x - line->endPoint().x) < 1e-9;
        else
            ++arcs;
    }
    EXPECT_EQ(vertical, 0) << "a slot: the ends are half circles";
    EXPECT_EQ(arcs, 4);
    bool enabled = false;
    EXPECT_NE(std::string(c.editor->undoMenuText(enabled).c_str()).find(DictionaryText(2754)), std::string::npos);
    c.finishStep(1);
}

// Translate and rotate with the part's marks A (30, 10) and B (70, 40): B in both to fields puts B in
// distance and angle; A for x alone computes them from (30, 40); from A to B moves the whole part by
// (40, 30) when nothing is picked.
TEST_F(ToolCommandsOnScreen, TranslateTakesMarkPointsAndMovesTheWholePartFromOneToTheOther)
{
    Part* part = new Part;
    part->appendIsland(KitRectangle(0, 0, 100, 50));
    part->appendIsland(KitIsland(KitPath({new MarkElement(Point3(30, 10), "A", 1, 0),
                                          new MarkElement(Point3(70, 40), "B", 1, 0)}),
                                 IslandOpen));
    PartCanvas& c = open(part);
    c.loadPart(1, 0);
    auto choose = [](HWND dialog, int id, const char* prefix) {
        HWND box = GetDlgItem(dialog, id);
        const LRESULT index = SendMessageA(box, CB_FINDSTRING, WPARAM(-1), LPARAM(prefix));
        SendMessageA(box, CB_SETCURSEL, WPARAM(index), 0);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(box));
        PumpMessages(20);
        return index >= 0;
    };
    auto text = [](HWND dialog, int id) {
        char buffer[128] = {};
        GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
        return std::string(buffer);
    };
    std::string bothDistance, bothAngle;
    double xOnlyDistance = 0, xOnlyAngle = 0;
    bool found = true;
    HWND dialog = nullptr;
    ModalScript script;
    script.then(waitForDialog(dialog)).then([&] {
        found = choose(dialog, TranslateDialog::ItemToX, "B[") && choose(dialog, TranslateDialog::ItemToY, "B[");
        bothDistance = text(dialog, TranslateDialog::ItemDistance);
        bothAngle = text(dialog, TranslateDialog::ItemAngle);
        found = found && choose(dialog, TranslateDialog::ItemToX, "A[");
        xOnlyDistance = std::atof(text(dialog, TranslateDialog::ItemDistance).c_str());
        xOnlyAngle = std::atof(text(dialog, TranslateDialog::ItemAngle).c_str());
        found = found && choose(dialog, TranslateDialog::ItemToX, "B[") &&
                choose(dialog, TranslateDialog::ItemFromX, "A[") && choose(dialog, TranslateDialog::ItemFromY, "A[");
        TakeScreenshot("translate_dialog", [](int ms) { PumpMessages(ms); });
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(dialog, IDOK)));
        return true;
    });
    ASSERT_TRUE(runMenuDialog(9811, script));
    EXPECT_TRUE(found);
    EXPECT_EQ(bothDistance.rfind("B[", 0), 0u) << bothDistance;
    EXPECT_EQ(bothAngle.rfind("B[", 0), 0u) << bothAngle;
    EXPECT_NEAR(xOnlyDistance, 50, 1e-3);
    EXPECT_NEAR(xOnlyAngle, std::atan2(40.0, 30.0) * 180 / 3.14159265358979323846, 1e-1);
    Extent box = ToolBoxOf(island(0));
    EXPECT_NEAR(box.minX(), 40, 1e-9);
    EXPECT_NEAR(box.minY(), 30, 1e-9);
    EXPECT_NEAR(box.width(), 100, 1e-9);
}

// Import item geometry: the catalogue's file dialog picks an item file, whose first part's islands come in
// picked, in one undo step, hanging on the mouse from the snapped point; Cancel, or a damaged file, brings
// nothing.
TEST_F(ToolCommandsOnScreen, ImportItemGeometryBringsTheChosenItemFilesIslandsToBeMoved)
{
    // An item file holds the item with the records it uses: every stored class is needed to read it.
    static const bool itemsRead = [] {
        RegisterAllPersistentClasses();
        return true;
    }();
    (void)itemsRead;
    PartCanvas& c = open(MarkedRectangle());
    const std::string folder = BINARY_DIR "/editor/item_geometry";
    std::filesystem::create_directories(folder);
    {
        auto* plate = new Part;
        plate->appendIsland(KitRectangle(0, 0, 80, 40));
        std::unique_ptr<JobItem> source(KitItem("Plate", {plate}));
        ASSERT_TRUE(source->saveToFile((folder + "/Plate.ITM").c_str(), 0));
    }
    auto browser = [](HWND& dialog) -> ModalScript::Step {
        return [&dialog] {
            dialog = FindThreadWindow("#32770");
            if (!dialog)
                dialog = FindThreadWindow(Dialog::FrameClassName);
            return dialog != nullptr && GetDlgItem(dialog, 4855) != nullptr;
        };
    };
    const int before = islands();
    HWND dialog = nullptr;
    ModalScript cancel;
    cancel.then(browser(dialog)).then([&] {
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), LPARAM(GetDlgItem(dialog, IDCANCEL)));
        return true;
    });
    ASSERT_TRUE(runMenuDialog(9840, cancel));
    EXPECT_EQ(islands(), before);

    // The item block's first part length zeroed (after the file type, the two header tags, the block's type
    // id and total length): refused as every reader of item files refuses it, the box naming the damage,
    // nothing brought in and the file left as it was.
    std::string damaged = testkit::ReadBytes((folder + "/Plate.ITM").c_str());
    ASSERT_GT(damaged.size(), 24u);
    damaged.replace(20, 4, 4, '\0');
    ASSERT_TRUE(testkit::WriteBytes((folder + "/Damaged.ITM").c_str(), damaged));
    capture = String();
    ModalScript refused;
    refused.then(browser(dialog)).then([&] {
        SetDlgItemTextA(dialog, 4855, (folder + "/Damaged.ITM").c_str());
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(dialog, IDOK)));
        return true;
    });
    ASSERT_TRUE(runMenuDialog(9840, refused));
    EXPECT_EQ(islands(), before);
    EXPECT_NE(std::string(capture.c_str()).find("Error 64"), std::string::npos) << capture.c_str();
    EXPECT_EQ(testkit::ReadBytes((folder + "/Damaged.ITM").c_str()), damaged);

    const Point3 here = c.snappedPoint();
    ModalScript script;
    script.then(browser(dialog)).then([&] {
        SetDlgItemTextA(dialog, 4855, (folder + "/Plate.ITM").c_str());
        TakeScreenshot("item_geometry_browser", [](int ms) { PumpMessages(ms); });
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(dialog, IDOK)));
        return true;
    });
    ASSERT_TRUE(runMenuDialog(9840, script));
    ASSERT_EQ(islands(), before + 1);
    Extent box;
    Island* added = canvas->workingPart->island(islands() - 1);
    added->extents(box, 2220);
    EXPECT_NEAR(box.width(), 80, 1e-9);
    EXPECT_NEAR(box.minX(), here.x, 1e-9) << "its origin on the snapped point";
    EXPECT_NEAR(box.minY(), here.y, 1e-9);
    EXPECT_STREQ(c.currentCommand.word.c_str(), "move");
    bool enabled = false;
    EXPECT_NE(std::string(c.editor->undoMenuText(enabled).c_str()).find(DictionaryText(1625)), std::string::npos);
    c.finishStep(1);
}

// The DXF export: the name typed with its extension or without writes one file for the item's one part,
// holding its outline and its hole, and says so.
TEST_F(ToolCommandsOnScreen, DxfExportWritesTheItemsPartUnderTheChosenName)
{
    open(MarkedRectangle());
    const std::string folder = BINARY_DIR "/editor/dxf_export";
    std::filesystem::create_directories(folder);
    std::filesystem::remove(folder + "/plate.DXF");
    capture = String();
    HWND dialog = nullptr;
    ModalScript script;
    script
        .then(waitForFileDialog(dialog))
        .then([&] {
            std::string typed = "Z:" + folder + "/plate.dxf";
            std::replace(typed.begin(), typed.end(), '/', '\\');
            SetDlgItemTextA(dialog, 1148, typed.c_str());
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(dialog, IDOK)));
            return true;
        });
    ASSERT_TRUE(runMenuDialog(9822, script));
    std::ifstream file(folder + "/plate.DXF");
    ASSERT_TRUE(file.good());
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("CIRCLE"), std::string::npos);
    EXPECT_NE(text.find("EOF"), std::string::npos);
    EXPECT_NE(std::string(capture.c_str()).find(DictionaryText(9128)), std::string::npos) << capture.c_str();
}

// Paste into a new part: the copied hole alone in a new part at the current index, where it was copied
// from; the part as it was follows; one undo step puts the item back as it was.
TEST_F(ToolCommandsOnScreen, PasteIntoANewPartPutsTheClipboardInAPartBeforeTheCurrentOne)
{
    PartCanvas& c = open(MarkedRectangle());
    PartEditor& editor = copyTheHole();
    editor.routeCommand(9937);
    ASSERT_EQ(editor.editedItem.parts.count(), 2);
    EXPECT_EQ(editor.currentPartIndex(), 0);
    ASSERT_EQ(islands(), 1);
    Extent box = ToolBoxOf(island(0));
    EXPECT_NEAR(box.minX(), 15, 1e-9);
    EXPECT_NEAR(box.minY(), 5, 1e-9);
    EXPECT_EQ(editor.editedItem.parts.at(1)->geometry->islandCount(), 2);
    c.undo(0, 1);
    ASSERT_EQ(editor.editedItem.parts.count(), 1);
    EXPECT_EQ(editor.editedItem.parts.at(0)->geometry->islandCount(), 2);
}

// The dimension style: Cancel keeps the database's appearance; a negative gap keeps the dialog open; OK
// takes the typed sizes and the frame; the arrow kind shows and cannot be chosen.
TEST_F(ToolCommandsOnScreen, TheDimensionStyleEditsTheDatabasesAppearanceOnOkOnly)
{
    open(MarkedRectangle());
    // The later tests of this program draw with the appearance as it was.
    struct KeptAppearance {
        ShapeAppearance values;
        KeptAppearance()
        {
            if (auto* own = dynamic_cast<ShapeAppearance*>(GetDatabase().setup().editorShapeSettings))
                values.assign(*own);
        }
        ~KeptAppearance()
        {
            if (auto* own = dynamic_cast<ShapeAppearance*>(GetDatabase().setup().editorShapeSettings))
                own->assign(values);
        }
    } kept;
    HWND dialog = nullptr;
    auto press = [&dialog](int id) {
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(dialog, id)));
        PumpMessages(30);
    };
    for (int button : {IDCANCEL, IDOK}) {
        bool refused = false, arrowsOff = false;
        std::string arrow;
        ModalScript script;
        script.then(waitForDialog(dialog)).then([&] {
            SetDlgItemTextA(dialog, DimensionStyleDialog::ItemOvershoot, "12.5");
            SendDlgItemMessageA(dialog, DimensionStyleDialog::ItemLabelFrame, BM_CLICK, 0, 0);
            SetDlgItemTextA(dialog, DimensionStyleDialog::ItemGap, "-1");
            press(IDOK);
            refused = IsWindow(dialog) && IsWindowVisible(dialog);
            SetDlgItemTextA(dialog, DimensionStyleDialog::ItemGap, "3");
            arrowsOff = !IsWindowEnabled(GetDlgItem(dialog, DimensionStyleDialog::ItemArrowKind));
            char text[64] = {};
            GetDlgItemTextA(dialog, DimensionStyleDialog::ItemArrowKind, text, sizeof text);
            arrow = text;
            TakeScreenshot("dimension_style_dialog", [](int ms) { PumpMessages(ms); });
            press(button);
            return true;
        });
        ASSERT_TRUE(runMenuDialog(9899, script));
        auto* appearance = dynamic_cast<ShapeAppearance*>(GetDatabase().setup().editorShapeSettings);
        ASSERT_NE(appearance, nullptr);
        EXPECT_TRUE(refused) << "a gap below 0";
        EXPECT_TRUE(arrowsOff);
        EXPECT_EQ(arrow, "Closed Arrow");
        if (button == IDCANCEL) {
            EXPECT_NE(appearance->overshoot, 12.5);
            EXPECT_EQ(appearance->labelFrame, 0);
        } else {
            EXPECT_EQ(appearance->overshoot, 12.5);
            EXPECT_EQ(appearance->gap, 3);
            EXPECT_NE(appearance->labelFrame, 0);
        }
    }
}

TEST_F(ToolCommandsOnScreen, TheSnapSettingsTakeTheTickedKindsAndOneRadiusCheckAtATime)
{
    PartCanvas& c = open(MarkedRectangle());
    c.snaps.snapMask = 0x1;   // end points only
    c.snaps.pickRadius = 25;
    c.searchRadiusOn = 1;
    c.searchRadius = UnlimitedSearchRadius;
    bool bothTicked = true;
    ModalScript script;
    script
        .then([] { return FindThreadWindow("#32770") != nullptr; })
        .then([&bothTicked] {
            HWND dialog = FindThreadWindow("#32770");
            // Middle points on, end points off; the pick radius check unticks the unlimited one.
            ClickDialogItem(dialog, SnapSettingsDialog::KindItems[1]);
            ClickDialogItem(dialog, SnapSettingsDialog::KindItems[0]);
            ClickDialogItem(dialog, SnapSettingsDialog::ItemFromPickRadius);
            bothTicked = IsDlgButtonChecked(dialog, SnapSettingsDialog::ItemUnlimited) == BST_CHECKED &&
                         IsDlgButtonChecked(dialog, SnapSettingsDialog::ItemFromPickRadius) == BST_CHECKED;
            TakeScreenshot("snap_settings_dialog", [](int ms) { PumpMessages(ms); });
            ClickDialogItem(dialog, IDOK);
            return true;
        });
    EXPECT_TRUE(runMenuDialog(9014, script));
    EXPECT_FALSE(bothTicked);
    EXPECT_EQ(c.snaps.snapMask, 0x2);
    EXPECT_EQ(c.searchRadiusOn, 1);
    EXPECT_EQ(c.searchRadius, 25);
}

namespace {

int ToolTextElements(Part& part)
{
    int n = 0;
    for (Island* island : part.islands)
        for (IslandPath* path : island->paths)
            for (PathElement* e : path->elements)
                n += dynamic_cast<TextElement*>(e) ? 1 : 0;
    return n;
}

}  // namespace

TEST_F(ToolCommandsOnScreen, AutoTextIsMadeOnceAndCancelPutsItsValuesBack)
{
    PartCanvas& c = open(MarkedRectangle());
    // First run: the label made at the part's centre, its x typed over, OK.
    ModalScript first;
    first
        .then([] { return FindThreadWindow("#32770") != nullptr; })
        .then([] {
            HWND dialog = FindThreadWindow("#32770");
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, ConnectorTextDialog::ItemText))) << "no text editing";
            ClickDialogItem(dialog, ConnectorTextDialog::ItemX);
            SendDlgItemMessageA(dialog, ConnectorTextDialog::ItemX, EM_SETSEL, 0, -1);
            TypeText("30");
            TakeScreenshot("connector_text_dialog", [](int ms) { PumpMessages(ms); });
            ClickDialogItem(dialog, IDOK);
            return true;
        });
    EXPECT_TRUE(runMenuDialog(9814, first));
    ASSERT_EQ(ToolTextElements(*c.workingPart), 1);
    TextElement* label = c.autoTextLabel(false);
    ASSERT_NE(label, nullptr);
    EXPECT_DOUBLE_EQ(label->x, 30);
    EXPECT_DOUBLE_EQ(label->y, 25) << "the part's centre";
    // Second run: the same label; edits cancelled go back, though the canvas showed them.
    double shownX = 0;
    ModalScript second;
    second
        .then([] { return FindThreadWindow("#32770") != nullptr; })
        .then([&shownX, label] {
            HWND dialog = FindThreadWindow("#32770");
            ClickDialogItem(dialog, ConnectorTextDialog::ItemX);
            SendDlgItemMessageA(dialog, ConnectorTextDialog::ItemX, EM_SETSEL, 0, -1);
            TypeText("70");
            shownX = label->x;
            ClickDialogItem(dialog, IDCANCEL);
            return true;
        });
    EXPECT_TRUE(runMenuDialog(9814, second));
    EXPECT_EQ(ToolTextElements(*c.workingPart), 1) << "the first label edited again";
    EXPECT_DOUBLE_EQ(shownX, 70);
    EXPECT_DOUBLE_EQ(c.autoTextLabel(false)->x, 30);
}

TEST_F(ToolCommandsOnScreen, ANewConnectorLabelCancelledLeavesThePartAgain)
{
    PartCanvas& c = open(MarkedRectangle());
    c.editor->setMode(ModeConnector, 1);
    PumpMessages(20);
    const struct {
        const char* typed;
        int button;
        int labels;
    } cases[] = {{"", IDCANCEL, 0}, {"A1", IDOK, 1}};
    for (const auto& k : cases) {
        ModalScript script;
        script
            .then([] { return FindThreadWindow("#32770") != nullptr; })
            .then([&k] {
                HWND dialog = FindThreadWindow("#32770");
                ClickDialogItem(dialog, ConnectorTextDialog::ItemText);
                SendDlgItemMessageA(dialog, ConnectorTextDialog::ItemText, EM_SETSEL, 0, -1);
                TypeText(k.typed);
                ClickDialogItem(dialog, k.button);
                return true;
            });
        script.start();
        ClickAt(c, Point3(50, 40));
        script.stop();
        EXPECT_FALSE(script.timedOut()) << k.typed;
        EXPECT_EQ(ToolTextElements(*c.workingPart), k.labels) << k.typed;
    }
    TextElement* label = nullptr;
    for (Island* island : c.workingPart->islands)
        for (IslandPath* path : island->paths)
            for (PathElement* e : path->elements)
                if (auto* t = dynamic_cast<TextElement*>(e))
                    label = t;
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->text.c_str(), "A1");
}

namespace {

// A circle of radius 100 about (150, 150) drawn as 72 chords, beside a 40 x 40 square at (400, 0).
Part* ChordedCircleAndSquare()
{
    auto* path = new IslandPath("CT");
    for (int i = 0; i < 72; ++i) {
        const double a = i * 5 * 3.14159265358979323846 / 180, b = (i + 1) * 5 * 3.14159265358979323846 / 180;
        path->append(new LineElement(150 + 100 * std::cos(a), 150 + 100 * std::sin(a), 150 + 100 * std::cos(b),
                                     150 + 100 * std::sin(b)));
    }
    auto* part = new Part;
    part->appendIsland(KitIsland(path));
    part->appendIsland(KitRectangle(400, 0, 40, 40));
    return part;
}

}  // namespace

// Simplify: the picked islands only without a pick says there is nothing to do and changes nothing; the
// whole part at the settings' tolerance fits the chords with far fewer elements in one undo step, and says
// by how much; the bars' positions go back into the database's record.
TEST_F(ToolCommandsOnScreen, SimplifyFitsTheChordsOfTheWholePartOrSaysThereIsNothingPicked)
{
    PartCanvas& c = open(ChordedCircleAndSquare());
    PartEditorDefaults& settings = GetDatabase().setup().editorDefaults;
    const PartEditorDefaults kept = settings;
    settings.reset();
    auto run = [&](int scopeItem, bool moveBar) {
        HWND dialog = nullptr;
        ModalScript script;
        script.then(waitForDialog(dialog)).then([&] {
            SendDlgItemMessageA(dialog, scopeItem, BM_CLICK, 0, 0);
            if (moveBar) {
                // The tolerance bar one step up: 0.2 for all three.
                SendDlgItemMessageA(dialog, SimplifySettingsDialog::ItemTolerance, TBM_SETPOS, TRUE, 4);
                TakeScreenshot("simplify_settings_dialog", [](int ms) { PumpMessages(ms); });
            }
            ClickDialogItem(dialog, IDOK);
            return true;
        });
        return runMenuDialog(9834, script);
    };
    const int steps = c.undoHistory.count();
    capture = String();
    ASSERT_TRUE(run(SimplifySettingsDialog::ItemSelected, false));
    EXPECT_NE(std::string(capture.c_str()).find(DictionaryText(682)), std::string::npos) << capture.c_str();
    EXPECT_EQ(c.undoHistory.count(), steps);
    EXPECT_EQ(settings.flag, 0);
    EXPECT_DOUBLE_EQ(settings.value1, 0.1) << "the unset tolerance stored as it showed";

    capture = String();
    ASSERT_TRUE(run(SimplifySettingsDialog::ItemWholePart, true));
    EXPECT_EQ(settings.flag, 1);
    EXPECT_DOUBLE_EQ(settings.value2, 0.2);
    EXPECT_EQ(c.undoHistory.count(), steps + 1);
    const int after = ToolElementCount(*c.workingPart, 751);
    EXPECT_LT(after, 20) << "76 elements before";
    EXPECT_NE(std::string(capture.c_str()).find(DictionaryText(2752)), std::string::npos) << capture.c_str();
    Extent box = ToolBoxOf(c.workingPart->island(0));
    EXPECT_NEAR(box.width(), 200, 0.5);
    settings = kept;
}

// Separate: two outlines become two parts, the left one first, in one step that undo takes back; a part of
// one piece pushes no undo step.
TEST_F(ToolCommandsOnScreen, SeparateMakesAPartOfEachPieceAndLeavesAPartOfOnePiece)
{
    PartCanvas& c = open(ChordedCircleAndSquare());
    PartEditor& editor = *c.editor;
    editor.routeCommand(9823);
    ASSERT_EQ(editor.editedItem.parts.count(), 2);
    EXPECT_EQ(editor.editedItem.parts.at(0)->geometry->islandCount(), 1);
    Extent first = ToolBoxOf(editor.editedItem.parts.at(0)->geometry->island(0));
    EXPECT_NEAR(first.width(), 200, 1e-6) << "the circle, left of the square, first";
    EXPECT_NEAR(ToolBoxOf(editor.editedItem.parts.at(1)->geometry->island(0)).width(), 40, 1e-9);
    const int steps = c.undoHistory.count();
    editor.routeCommand(9823);
    EXPECT_EQ(editor.editedItem.parts.count(), 2);
    EXPECT_EQ(c.undoHistory.count(), steps) << "one piece";
    c.undo(0, 1);
    ASSERT_EQ(editor.editedItem.parts.count(), 1);
    EXPECT_EQ(editor.editedItem.parts.at(0)->geometry->islandCount(), 2);
}

// Paste into a new item: the copied hole goes to the job as an item of its own with one part, after its
// properties sheet; the edited item keeps its one part as it was, and the clipboard and undo are emptied.
TEST_F(ToolCommandsOnScreen, PasteIntoANewItemSendsTheCopyToTheJobAndTheItemKeepsItsPart)
{
    PartCanvas& c = open(MarkedRectangle());
    PartEditor& editor = copyTheHole();
    bool sheetShown = false;
    ModalScript script;
    script
        .then([] { return FindThreadWindow("#32770") != nullptr; })
        .then([&sheetShown] {
            HWND sheet = FindThreadWindow("#32770");
            sheetShown = true;
            TakeScreenshot("paste_new_item_properties", [](int ms) { PumpMessages(ms); });
            SendMessageA(sheet, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(sheet, IDOK)));
            return true;
        });
    const size_t before = f->recorder.records.size();
    ASSERT_TRUE(runMenuDialog(9947, script));
    EXPECT_TRUE(sheetShown);
    ASSERT_EQ(f->recorder.records.size(), before + 1);
    const RecordedRequest& sent = f->recorder.records.back();
    EXPECT_EQ(sent.code, 1);
    ASSERT_EQ(sent.partAreas.size(), 1u);
    EXPECT_NEAR(std::fabs(sent.partAreas[0]), 3.14159265358979 * 25, 0.5) << "the hole alone";
    ASSERT_EQ(editor.editedItem.parts.count(), 1);
    EXPECT_EQ(editor.editedItem.parts.at(0)->geometry->islandCount(), 2);
    EXPECT_EQ(c.clipboard.count(), 0);
    EXPECT_EQ(c.undoHistory.count(), 0);
}

// NC of a part in a main folder of its own: NC.INI numbers it, the machine's post-processor (recpost,
// which records its calls) writes it into the NC folder, and the file dialog's proposal is kept.
struct NcPartRun {
    explicit NcPartRun(const char* name) : main(std::string(BINARY_DIR "/editor/") + name), cnc(main + "/cnc")
    {
        std::filesystem::remove_all(main);
        std::filesystem::create_directories(cnc);
        std::filesystem::create_directories(main + "/mis");
        std::ofstream(main + "/NC.INI") << "[CNC FILENAMES]\nNEXT SHEET NUMBER=4711\n";
        // The first entry of a kind wins: the table's own ones step aside until the run is over.
        ProgramPaths& table = TheProgramPaths();
        String loaded;
        table.path(loaded, PathMain);   // loads the table, which would otherwise forget what is added
        for (const PathEntry* entry : table.paths)
            keptPaths.emplace_back(entry->kind, entry->folder);
        for (int i = table.paths.count() - 1; i >= 0; --i) {
            const int kind = table.paths.at(i)->kind;
            if (kind == PathMain || kind == PathCnc || kind == PathReports)
                table.paths.removeAt(i, true);
        }
        table.addPath(PathMain, ("Z:" + main).c_str());
        table.addPath(PathCnc, ("Z:" + cnc).c_str());
        table.addPath(PathReports, ("Z:" + main + "/mis").c_str());
        SetEnvironmentVariableA("RECPOST_TRACE", ("Z:" + trace()).c_str());
        MachineList& machines = MachinesOf(GetDatabase());
        machines.machines.insertAt(nctest::RecpostMachine("REC"));
        keptMachine = GetDatabase().setup().currentMachine;
        GetDatabase().setup().currentMachine = machines.count() - 1;
    }
    ~NcPartRun()
    {
        MachineList& machines = MachinesOf(GetDatabase());
        GetDatabase().setup().currentMachine = keptMachine;
        machines.machines.removeAt(machines.count() - 1, true);
        ProgramPaths& table = TheProgramPaths();
        table.paths.deleteAllObjects();
        table.paths.setSize(0);
        for (const auto& [kind, folder] : keptPaths)
            table.addPath(kind, folder.c_str());
        SetEnvironmentVariableA("RECPOST_TRACE", nullptr);
    }
    std::string trace() const { return main + "/calls.trc"; }
    // The script's steps that confirm the proposed file once waitForFile has seen its dialog.
    void confirmFile(ModalScript& script, HWND& dialog, ModalScript::Step waitForFile)
    {
        script.then(std::move(waitForFile)).then([this, &dialog] {
            char text[MAX_PATH] = {};
            GetDlgItemTextA(dialog, 1148, text, sizeof text);
            proposed = text;
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(dialog, IDOK)));
            return true;
        });
    }
    const std::string main, cnc;
    std::string proposed;
    std::vector<std::pair<int, String>> keptPaths;
    int keptMachine = -1;
};

TEST_F(ToolCommandsOnScreen, NcOfThePartIsWrittenInTheNcFolderUnderTheNumberOfNcIni)
{
    open(MarkedRectangle());
    NcPartRun run("nc_part");
    HWND dialog = nullptr;
    ModalScript script;
    run.confirmFile(script, dialog, waitForFileDialog(dialog));
    ASSERT_TRUE(runMenuDialog(9806, script));
    EXPECT_NE(run.proposed.find("4711"), std::string::npos) << run.proposed;
    EXPECT_TRUE(std::filesystem::exists(run.cnc + "/4711.NC")) << run.proposed;
    std::ifstream calls(run.trace());
    std::string all((std::istreambuf_iterator<char>(calls)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("PPLSetHome"), std::string::npos) << "the post-processor wrote the program";
}

namespace {

std::vector<std::string> PrintOffered;

int PrintOfferedChoice(Window*, ReportSettings& settings, int)
{
    for (ReportKind* kind : settings.kinds)
        PrintOffered.push_back(kind->name.c_str());
    return 0;
}

}  // namespace

// Printing a part offers the request's part reports (kind 13) only; with none there is nothing to choose and
// nothing is shown.
TEST_F(ToolCommandsOnScreen, PrintingOffersOnlyThePartReportsAndNothingWithoutOne)
{
    open(MarkedRectangle());
    ReportSettings settings;
    auto add = [&settings](int type, const char* name) {
        auto* kind = new ReportTemplateKind(&settings, name, "");
        kind->typeCode = type;
        settings.kinds.insertAt(kind);
    };
    add(13, "Part A");
    add(1, "Item list");
    add(13, "Part B");
    canvas->editor->request.reportSettings = &settings;
    const ReportSelectionEditor kept = TheReportSelectionEditor();
    TheReportSelectionEditor() = &PrintOfferedChoice;
    PrintOffered.clear();
    canvas->editor->routeCommand(9932);
    EXPECT_EQ(PrintOffered, (std::vector<std::string>{"Part A", "Part B"}));
    PrintOffered.clear();
    settings.kinds.removeAt(2, true);
    settings.kinds.removeAt(0, true);
    canvas->editor->routeCommand(9930);
    EXPECT_TRUE(PrintOffered.empty());
    TheReportSelectionEditor() = kept;
    canvas->editor->request.reportSettings = nullptr;
}

// With the set-up's print-after-NC switch on, the part's NC program is followed by the choice among the
// sheet reports of PRINT96.INI in the main folder: the nest printout, nests, parts and tools, each
// unmarked and set to all pages once. With the switch off nothing is offered.
TEST_F(ToolCommandsOnScreen, NcOfThePartOffersTheSheetReportsWhenThePrintSwitchIsOn)
{
    open(MarkedRectangle());
    NcPartRun run("nc_print");
    for (const char* name : {"Items.IRP", "Nests.NRP", "Parts.PRP", "Tools.MRP", "Ancillaries.ARP"})
        std::ofstream(run.main + "/mis/" + name) << "x";
    {
        std::ofstream ini(run.main + "/PRINT96.INI");
        ini << "[ACTIVE REPORTS]\nNests\nParts\n";
    }
    ReportTemplateReaders& readers = TheReportTemplateReaders();
    const ReportTemplateReaders keptReaders = readers;
    readers.reportName = [](const char* path, String& name) {
        name = FileNamePart(path, false);
        CutExtension(name);
        return true;
    };
    const ReportSelectionEditor kept = TheReportSelectionEditor();
    static std::vector<std::pair<int, std::string>> offered;
    static bool freshState = true;
    TheReportSelectionEditor() = [](Window*, ReportSettings& settings, int) {
        for (ReportKind* kind : settings.kinds) {
            offered.emplace_back(kind->typeCode, kind->name.c_str());
            freshState = freshState && kind->active == 0 && kind->firstPage == 1 && kind->lastPage == 0 &&
                         kind->copies == 1;
        }
        return 0;
    };
    const bool keptSwitch = EditorSettings::printAfterNc();
    for (bool on : {true, false}) {
        offered.clear();
        EditorSettings::setPrintAfterNc(on);
        HWND dialog = nullptr;
        ModalScript script;
        run.confirmFile(script, dialog, waitForFileDialog(dialog));
        EXPECT_TRUE(runMenuDialog(9806, script)) << on;
        if (!on) {
            EXPECT_TRUE(offered.empty());
            continue;
        }
        std::vector<int> types;
        std::string names;
        for (const auto& [type, name] : offered) {
            types.push_back(type);
            names += name + ";";
        }
        std::sort(types.begin(), types.end());
        EXPECT_EQ(types, (std::vector<int>{1, 4, 5, 6})) << names;
        EXPECT_TRUE(freshState) << "every kind unmarked, all pages, one copy";
    }
    EditorSettings::setPrintAfterNc(keptSwitch);
    TheReportSelectionEditor() = kept;
    readers = keptReaders;
}

namespace {

// A 400 x 300 rectangle with a linear dimension and a label inside it.
Part* RectangleWithShapes()
{
    auto* part = new Part;
    part->appendIsland(KitRectangle(0, 0, 400, 300));
    auto* dimension = new LinearDimension(Point3(100, 100), Point3(300, 100));
    dimension->refreshText();
    dimension->trackPoint(Point3(200, 140));
    part->shapes.insertAt(dimension);
    auto* label = new TextLabel("Note", Point3(150, 200), Point3(250, 240), 0, Point3(120, 180));
    label->textHeight = 20;
    label->refreshText();
    part->shapes.insertAt(label);
    return part;
}

std::vector<int> ShapesShown(Part& part)
{
    std::vector<int> shown;
    for (PartRecord* record : part.shapes)
        shown.push_back(dynamic_cast<EditorShape*>(record)->visible);
    return shown;
}

}  // namespace

TEST_F(ToolCommandsOnScreen, ErasingAPickedDimensionAndLabelHidesThemAndUndoShowsThemAgain)
{
    PartCanvas& c = open(RectangleWithShapes());
    ASSERT_EQ(c.workingPart->shapes.count(), 2);
    // Picked first, then erased from the menu's key (Ctrl+Delete), which takes what is picked at once.
    for (PartRecord* shape : c.workingPart->shapes)
        c.pickShape(shape);
    ASSERT_EQ(c.pickedItems.count(), 2);
    const int steps = c.undoHistory.count();
    SendMessageA(c.editor->handle(), WM_COMMAND, CmdDeletePicked, 0);
    EXPECT_EQ(c.undoHistory.count(), steps + 1);
    EXPECT_EQ(c.workingPart->shapes.count(), 2) << "hidden, not taken out of the part";
    EXPECT_EQ(ShapesShown(*c.workingPart), (std::vector<int>{0, 0}));
    EXPECT_EQ(c.workingPart->island(0)->pathCount(), 1) << "the outline stays";
    c.undo(0, 1);
    EXPECT_EQ(ShapesShown(*c.workingPart), (std::vector<int>{1, 1}));
}

TEST(PickedShapes, AnAlignedDimensionDrawnThenDrawnErasingLeavesThePixelsItFound)
{
    Prepare();
    Canvas surface(320, 200);
    ViewTransform view;
    MapUnitsToPixels(view, surface, 40, 160);
    // Something to draw across: a dark band under half the dimension.
    Brush dark(Colour(40, 40, 40));
    surface.dc().fillRect(IntRect(0, 60, 160, 140), &dark);
    AlignedDimension shape(Point3(0, 0), Point3(200, 60));
    shape.refreshText();
    shape.trackPoint(Point3(80, 70));
    PickedItem item(PickedShape, &shape);
    GdiFlush();
    const std::vector<uint32_t> before(surface.bits, surface.bits + surface.width * surface.height);
    Pen pen(Colour(255, 0, 0));
    surface.dc().pushPen(&pen);
    const int rop = surface.dc().setRop2(R2_NOTXORPEN);
    item.draw(view, nullptr, 0, 0);
    GdiFlush();
    const std::vector<uint32_t> shown(surface.bits, surface.bits + surface.width * surface.height);
    item.draw(view, nullptr, 1, 0);
    GdiFlush();
    surface.dc().setRop2(rop);
    surface.dc().popPen();
    const std::vector<uint32_t> after(surface.bits, surface.bits + surface.width * surface.height);
    EXPECT_NE(shown, before) << "the shape's own drawing showed nothing";
    EXPECT_TRUE(after == before) << "the erasing drawing left pixels behind";
    // No box of its own, and a turn leaves it where it is.
    Extent box;
    item.extents(box);
    EXPECT_FALSE(box.isValid() && !box.isEmpty());
    item.rotate(Point3(0, 0), 90, 0);
    EXPECT_TRUE(shape.secondPoint.x == 200 && shape.secondPoint.y == 60);
}

TEST_F(ToolCommandsOnScreen, BaseQtyMakesTheTypedNumberThePartsCountPerItemUnlessThePartRefusesOrTheNumberIsBad)
{
    open(MarkedRectangle());
    PartEditor& editor = *canvas->editor;
    JobPart* part = editor.currentPart();
    ASSERT_NE(part, nullptr);
    editor.editedItem.quantity = 3;
    const struct Case {
        const char* line;
        int placed;      // pieces already on sheets
        int unlimited;
        int perItem;     // after the line, from a base of 2
        bool told;
    } cases[] = {
        {"baseqty 5", 0, 0, 5, false},
        {"baseqty 2", 0, 0, 2, false},
        {"BASEQTY 1", 0, 0, 1, false},
        {"baseqty 2", 1, 0, 2, false},
        {"baseqty 0", 1, 0, 2, true},
        {"baseqty 5", 1, 0, 2, true},
        {"baseqty 5", 0, 1, 2, true},
        {"baseqty 0", 0, 0, 2, true},
        {"baseqty -4", 0, 0, 2, true},
        {"baseqty 2.5", 0, 0, 2, true},
        {"baseqty five", 0, 0, 2, true},
        {"baseqty 100000", 0, 0, 2, true},
        {"baseqty 99999999999999999999", 0, 0, 2, true},
        {"baseqty", 0, 0, 2, true},
    };
    for (const Case& k : cases) {
        part->perItem = 2;
        part->placed = k.placed;
        part->unlimited = k.unlimited;
        part->remaining = 2 * 3 - k.placed;
        capture = "";
        canvas->enterCommand(k.line);
        EXPECT_EQ(word(), "default") << k.line << ": taken as an option, not a command";
        EXPECT_EQ(part->perItem, k.perItem) << k.line;
        if (!k.told && !k.unlimited && k.placed == 0)
            EXPECT_EQ(part->remaining, k.perItem * 3) << k.line << ": every item's pieces still to nest";
        if (k.told)
            EXPECT_EQ(part->remaining, 2 * 3 - k.placed) << k.line;
        EXPECT_EQ(!capture.isEmpty(), k.told) << k.line << ": " << capture.c_str();
    }
    // Typed with real keys, the line acts the same.
    part->placed = 0;
    part->unlimited = 0;
    typeLine("baseqty 4");
    EXPECT_EQ(part->perItem, 4);
    EXPECT_EQ(word(), "default");
}

TEST_F(ToolCommandsOnScreen, BaseQtyWithoutAPartChangesNothing)
{
    PartEditRequest request = PartEditRequest::forJob(job.get(), nullptr);
    request.initialMode = ModeDrafting;
    PartEditor* editor = f->open(request);
    ASSERT_NE(editor, nullptr);
    canvas = editor->canvas;
    ASSERT_EQ(editor->currentPart(), nullptr);
    capture = "";
    canvas->enterCommand("baseqty 5");
    EXPECT_TRUE(capture.isEmpty()) << capture.c_str();
}

TEST_F(ToolCommandsOnScreen, RepairTakesTheFlaggedElementsAwayInOneUndoStepThenJoinsLooseElements)
{
    // A square whose outline carries two elements of no length, which the drawing and the checker skip.
    auto* part = new Part;
    part->appendIsland(KitIsland(KitPath({new LineElement(0, 0, 0, 200), new LineElement(0, 200, 0, 200),
                                          new LineElement(0, 200, 200, 200), new LineElement(200, 200, 200, 0),
                                          new ArcElement(200, 0, 0, 0, 90, 0), new LineElement(200, 0, 0, 0)})));
    open(part);
    PartEditor& editor = *canvas->editor;
    editor.toggleDrafting(1, 0);
    ASSERT_EQ(editor.draftingState, StateInspection);
    auto elements = [this] { return static_cast<int>(canvas->workingPart->island(0)->path(0)->elements.count()); };
    ASSERT_EQ(canvas->workingPart->removeFlaggedElements(true), 2);
    const int steps = canvas->undoHistory.count();
    SendMessageA(editor.handle(), WM_COMMAND, 9894, 0);
    EXPECT_EQ(elements(), 4);
    EXPECT_EQ(canvas->workingPart->removeFlaggedElements(true), 0);
    EXPECT_EQ(canvas->undoHistory.count(), steps + 1);
    EXPECT_EQ(editor.draftingState, StateOneCommand);
    EXPECT_EQ(word(), "custrepair");
    canvas->undo(0, 1);
    EXPECT_EQ(elements(), 6);
    EXPECT_EQ(canvas->workingPart->removeFlaggedElements(true), 2);
    // Nothing flagged: no undo step that would undo nothing, and the join is offered all the same.
    canvas->workingPart->removeFlaggedElements(false);
    canvas->startCommand("default");
    const int clean = canvas->undoHistory.count();
    SendMessageA(editor.handle(), WM_COMMAND, 9894, 0);
    EXPECT_EQ(canvas->undoHistory.count(), clean);
    EXPECT_EQ(word(), "custrepair");
}

