// The editing commands on the test display, driven through the command line with typed values and points
// and picks at world points: fillets, chamfers, offsets, trims, breaks, outline repair, arrays, stretches,
// aligns, the clipboard and erasing. Each result is compared with hand-computed coordinates, every command
// is undone to the part it found, and the outlines left are written out for shapely
// (check_edited_outlines.py).

#include "EditorTestKit.h"

#include "editor/CommandBar.h"
#include "editor/EditSteps.h"
#include "framework/tests/Screenshot.h"
#include "editor/EditorRules.h"
#include "geometry/GapSet.h"
#include "geometry/GeometryHooks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

using namespace editortest;

namespace {

constexpr double EditTestPi = 3.14159265358979323846;

// Compares x and y separately and ignores any z. The default 1e-9 suits points that come from
// plain sums; callers pass 1e-6 where sines, cosines or square roots enter.
bool EditNear(const Point3& p, double x, double y, double tol = 1e-9)
{
    return std::fabs(p.x - x) < tol && std::fabs(p.y - y) < tol;
}

// Puts all the elements given into one path on one open island. A test that wants loose lines
// therefore calls this once per line, and each line then has its own index in the part.
Island* EditLoose(std::initializer_list<PathElement*> elements)
{
    return KitIsland(KitPath(elements), IslandOpen);
}

// One outline for shapely, in a file of its own (the test program runs in shards): its area, and the
// polygon it must lie near (none: the area alone).
void EditRecord(const std::string& name, Island* island, double area, const std::string& expected = "")
{
    const std::filesystem::path folder(BINARY_DIR "/editor/edited_outlines");
    // Does nothing when the folder is already there, so the tests can write their files in any
    // order and from several processes.
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / (name + ".txt"));
    // The stream's default of six significant digits would write an area such as 4463.49540849 as
    // 4463.5.
    out.precision(12);
    // The fields are parted by blanks with none added before the ring, so OutlineRing and the
    // expected text must each bring their own leading blank, as EditRingText does.
    out << name << ' ' << area << " 0.0001 0.01" << OutlineRing(island);
    if (!expected.empty())
        out << " |" << expected;
    out << '\n';
}

// The editor as it shows the result, photographed when the run asks for pictures.
void EditShot(PartCanvas& c, const char* name)
{
    // Redraw the result of the last command before the view is changed and the picture taken.
    c.refresh(1, 1);
    // The whole part in view: copies may lie beyond the box shown before.
    Extent whole;
    c.workingPart->extents(whole, MaskContour);
    c.showBox(whole);
    c.invalidate();
    c.update();
    PumpMessages(100);
    // The screenshot helper waits through this callback, which keeps the window's messages running
    // instead of blocking them.
    TakeScreenshot(name, [](int ms) { PumpMessages(ms); });
}

// Lists the contour elements in chain order, so tests can name a side by its index. The pointers
// belong to the island: fetch the list again after a command or an undo, because the elements may
// have been replaced.
std::vector<PathElement*> EditElements(Island* island)
{
    std::vector<PathElement*> list;
    ElementIterator it(MaskContour, island);
    // A valid iterator already stands on its first element and advance() returns true at the end,
    // hence the do-while. An island without contour elements gives an empty list.
    if (it.isValid())
        do
            list.push_back(it.element());
        while (!it.advance());
    return list;
}

Extent IslandBoxOf(Island* island)
{
    Extent box;
    // Invalidate before asking, so that the box is worked out from the elements as they stand
    // after the edit and not from values kept earlier.
    island->invalidate(true);
    island->extents(box, MaskContour);
    return box;
}

// The middle of the bounding box, not the centre of gravity. The two agree for the rectangles and
// the straight chain measured here, also after a turn.
Point3 EditCentre(Island* island)
{
    const Extent box = IslandBoxOf(island);
    return Point3((box.minX() + box.maxX()) / 2, (box.minY() + box.maxY()) / 2);
}

// Each test opens a part, types and picks its way through a command, checks the islands of the
// working part and then undoes. The same canvas serves every open() within a test, so a command
// still waiting for input has to be ended before the next check that depends on it.
class EditingOnScreen : public DraftingTest {
protected:
    void SetUp() override
    {
        DraftingTest::SetUp();
        storePrompts({3, 50, 69, 109, 110, 967, 1910, 2136, 2167, 2286, 2400, 2401, 2402, 2403, 2404, 2430, 2433, 2434,
                      2435, 2436, 2437, 2438, 2439, 2440, 2441, 2444, 2445, 2446, 2447, 2448, 2449, 2450, 2451, 2452,
                      2453, 2454, 2600});
    }
    // Shows the part and keeps a copy of it for the undo checks. A further call replaces that
    // copy, so comparisons with it refer to the part opened last.
    PartCanvas& open(Part* part)
    {
        PartCanvas& c = openDrafting(part, "editing");
        // Cloned from the canvas's working part after opening, so anything opening itself does to
        // the part is in the copy too and can't show up as a difference.
        before.reset(c.workingPart->clone(0));
        return c;
    }
    // A pick at a world point, as a click there would make it.
    void pickAt(const Point3& p)
    {
        // The pointer position is set as well as the point passed, as in a real click, so both
        // agree for whatever step reads them. Other tests set the position alone and feed a null
        // point.
        canvas->currentPoint = p;
        canvas->feedPoint(&p, 1);
    }
    // Each string is one line ended with Enter. A command's name and the answers to its steps can
    // follow each other in one list: "fillet", "25" starts the command and gives its radius.
    void lines(std::initializer_list<const char*> typed)
    {
        for (const char* line : typed)
            canvas->enterCommand(line);
    }
    // Looks the island up in the current working part on each call. An undo puts another part in
    // place, so a pointer taken before it must not be used after it.
    Island* island(int n) const { return canvas->workingPart->island(n); }
    int islands() const { return canvas->workingPart->islandCount(); }
    // Undo takes the part back to the one the test opened with.
    void expectUndoneToStart(const char* what)
    {
        // Takes back one step. A command that records more than one needs the others undone before
        // this call.
        canvas->undo(0, 1);
        EXPECT_TRUE(canvas->workingPart->equals(*before, 0)) << what;
    }
    // The Edit menu's undo item names the step just made, as a user reads it.
    void expectUndoItem(const char* step)
    {
        // The call needs somewhere to report whether the item is enabled; the text alone is
        // compared. It has to be read before the undo, while the step is still the latest.
        bool enabled = false;
        EXPECT_EQ(std::string(canvas->editor->undoMenuText(enabled).c_str()),
                  DictionaryString(1030) + " " + step + "\tCtrl+Z");
    }
    std::unique_ptr<Part> before;
};

Part* EditPartOf(Island* island)
{
    auto* part = new Part;
    part->appendIsland(island);
    return part;
}

// The first line ends in the corner and the second starts there. A cut corner therefore shows at
// the end point of island 0 and at the start point of island 1.
Part* TwoLinesAtACorner(double size = 100)
{
    auto* part = new Part;
    part->appendIsland(EditLoose({new LineElement(0, size, 0, 0)}));
    part->appendIsland(EditLoose({new LineElement(0, 0, size, 0)}));
    return part;
}

}  // namespace

TEST_F(EditingOnScreen, WithNoCommandRunningTheCommandLineAsksForACommandInPlainWords)
{
    auto* part = new Part;
    part->appendIsland(KitRectangle(0, 0, 100, 50));
    open(part);
    const std::string shown = canvas->commandBar->promptText().c_str();
    // Searching backwards from position 0 can match at the very beginning alone, so this tests
    // that the prompt starts with the dictionary text.
    EXPECT_EQ(shown.rfind(DictionaryString(10607), 0), 0u) << shown;
    // In menu texts an ampersand marks the access key; a prompt taken from a menu entry would show
    // it.
    EXPECT_EQ(shown.find('&'), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Command Line"), std::string::npos) << "the menu text of the remnant window: " << shown;
}

TEST_F(EditingOnScreen, FilletsOfTwoLinesCutBackTheRadiusAndJoinParallelAndCrossingLines)
{
    open(TwoLinesAtACorner());
    lines({"fillet", "25"});
    // The picks are well beyond the 25 that the fillet cuts off, on the part of each line that
    // stays.
    pickAt(Point3(0, 60));
    pickAt(Point3(60, 0));
    EXPECT_EQ(word(), "default");
    std::vector<PathElement*> first = EditElements(island(0));
    // The arc is appended to the island of the line picked first, while the second line stays on
    // its own island.
    ASSERT_EQ(first.size(), 2u);
    // In a right angle the tangent points lie one radius from the corner: (0,25) and (25,0), with
    // the centre at (25,25).
    EXPECT_TRUE(EditNear(first[0]->endPoint(), 0, 25));
    EXPECT_EQ(first[1]->kind, KindArc);
    EXPECT_TRUE(EditNear(first[1]->centre(), 25, 25));
    EXPECT_TRUE(EditNear(first[1]->endPoint(), 25, 0));
    EXPECT_TRUE(EditNear(EditElements(island(1))[0]->startPoint(), 25, 0));
    expectUndoneToStart("fillet");

    // Parallel lines: a half circle from the first line's end to the foot on the second.
    auto* parallel = new Part;
    parallel->appendIsland(EditLoose({new LineElement(0, 0, 100, 0)}));
    // The second line starts at x = 150, beyond the first line's end at 100, so joining them
    // shortens it to 100.
    parallel->appendIsland(EditLoose({new LineElement(150, 20, 0, 20)}));
    open(parallel);
    lines({"fillet", "25"});
    pickAt(Point3(20, 0));
    pickAt(Point3(30, 20));
    first = EditElements(island(0));
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1]->kind, KindArc);
    // The lines are 20 apart, so the half circle has radius 10 and its centre at (100,10). The
    // typed 25 plays no part in it.
    EXPECT_TRUE(EditNear(first[1]->centre(), 100, 10));
    EXPECT_TRUE(EditNear(EditElements(island(1))[0]->startPoint(), 100, 20));
    expectUndoneToStart("parallel");

    // Crossing lines keep the sides they were picked on.
    auto* crossing = new Part;
    crossing->appendIsland(EditLoose({new LineElement(0, 0, 100, 100)}));
    crossing->appendIsland(EditLoose({new LineElement(0, 100, 100, 0)}));
    open(crossing);
    lines({"fillet", "10"});
    // The lines cross at (50,50). The picks select the lower left part of the first and the lower
    // right part of the second, which meet at a right angle. Radius 10 cuts 10 off each, leaving
    // ends near (42.93,42.93) and (57.07,42.93).
    pickAt(Point3(20, 20));
    pickAt(Point3(80, 20));
    first = EditElements(island(0));
    std::vector<PathElement*> second = EditElements(island(1));
    ASSERT_EQ(first.size(), 2u);
    EXPECT_TRUE(EditNear(first[0]->startPoint(), 0, 0));
    EXPECT_TRUE(EditNear(second[0]->endPoint(), 100, 0));
    EXPECT_NEAR(first[1]->radius(), 10, 1e-9);
    // Both ends are computed, so the arc is checked against the second line's new start rather
    // than against written-out numbers, with the wider tolerance.
    EXPECT_TRUE(EditNear(first[1]->endPoint(), second[0]->startPoint().x, second[0]->startPoint().y, 1e-6));
    expectUndoneToStart("crossing");
}

TEST_F(EditingOnScreen, AFilletThatFindsNoWayLeavesThePartAsItWas)
{
    // The crossing is found and both lines trimmed to it, but a radius this large fits no corner.
    auto* crossing = new Part;
    crossing->appendIsland(EditLoose({new LineElement(0, 0, 100, 100)}));
    crossing->appendIsland(EditLoose({new LineElement(0, 100, 100, 0)}));
    PartCanvas& c = open(crossing);
    // From the crossing to the end of each line is about 70.7, while the tangent points of radius
    // 500 would lie 500 away. The trims to the crossing must be taken back as well, which the
    // comparison with the opened part shows.
    lines({"fillet", "500"});
    pickAt(Point3(20, 20));
    pickAt(Point3(80, 20));
    EXPECT_TRUE(c.workingPart->equals(*before, 0));
}

TEST_F(EditingOnScreen, FilletsRoundEveryCornerOfAPickedRectangle)
{
    auto* part = new Part;
    part->appendIsland(KitRectangle(0, 0, 100, 50));
    PartCanvas& c = open(part);
    // "a" picks the whole part first, and the command then works on those picks. They are empty
    // again once it is done.
    lines({"a", "fillets", "25"});
    EXPECT_EQ(c.pickedItems.count(), 0);
    Island* rounded = island(0);
    int arcs = 0;
    // Arcs are counted, not elements, because two fillets of 25 use up the whole of each 50 long
    // side and leave no straight piece there.
    for (PathElement* e : EditElements(rounded))
        arcs += e->kind == KindArc ? 1 : 0;
    EXPECT_EQ(arcs, 4);
    EXPECT_TRUE(rounded->isClosed(true));
    // Each corner loses a 25 x 25 square less a quarter circle. The four together lose (4 - pi) *
    // 625, about 536.50, which leaves about 4463.50.
    const double area = 5000 - (4 - EditTestPi) * 625;
    // The sign of the area depends on the direction of the outline, which is of no interest here.
    EXPECT_NEAR(std::fabs(rounded->signedArea()), area, 1e-6);
    EditRecord("fillets_rectangle", rounded, area);
    EditShot(c, "editor-fillets");
    expectUndoneToStart("fillets");
}

TEST_F(EditingOnScreen, ChamfersByAngleOrDistancesKeepOrTrimTheLinesAndAskAgainForCurves)
{
    open(TwoLinesAtACorner());
    // The answers are a distance, "a" for an angle, the angle, and "t" to trim the lines. Choosing
    // the angle turns the command into polarchamfer, so that is the word now running.
    lines({"chamfer", "10", "a", "45", "t"});
    ASSERT_EQ(word(), "polarchamfer");
    pickAt(Point3(0, 60));
    pickAt(Point3(60, 0));
    std::vector<PathElement*> first = EditElements(island(0));
    ASSERT_EQ(first.size(), 2u);
    EXPECT_TRUE(EditNear(first[0]->endPoint(), 0, 10));
    EXPECT_TRUE(EditNear(first[1]->startPoint(), 0, 10));
    // At 45 degrees the cut is as long on the second line as on the first: 10 * tan 45 = 10.
    EXPECT_TRUE(EditNear(first[1]->endPoint(), 10, 0));
    EXPECT_TRUE(EditNear(EditElements(island(1))[0]->startPoint(), 10, 0));
    expectUndoneToStart("polarchamfer");

    // Without "t" the chamfer line is added and both lines still run to the corner.
    open(TwoLinesAtACorner());
    // A second distance in place of "a" leads to rectchamfer, and "n" leaves the lines untrimmed.
    lines({"chamfer", "25", "25", "n"});
    ASSERT_EQ(word(), "rectchamfer");
    pickAt(Point3(0, 60));
    pickAt(Point3(60, 0));
    first = EditElements(island(0));
    ASSERT_EQ(first.size(), 2u);
    EXPECT_TRUE(EditNear(first[0]->endPoint(), 0, 0));
    EXPECT_TRUE(EditNear(first[1]->startPoint(), 0, 25));
    EXPECT_TRUE(EditNear(first[1]->endPoint(), 25, 0));
    EXPECT_TRUE(EditNear(EditElements(island(1))[0]->startPoint(), 0, 0));

    // A distance longer than an element leaves the corner.
    PartCanvas& shortLines = open(TwoLinesAtACorner(20));
    // This word goes straight to the trim question without asking for distances, so it works with
    // the ones it already holds. The chamfer above entered 25 and 25, more than these lines of 20.
    lines({"rectchamfer", "t"});
    pickAt(Point3(0, 10));
    pickAt(Point3(10, 0));
    EXPECT_TRUE(shortLines.workingPart->equals(*before, 0));

    // An arc is not straight: the pick is asked for again.
    auto* withArc = TwoLinesAtACorner();
    // The arguments are the centre (300,0), radius 50 and the angles 0 to 180, so the pick at
    // (300,50) below meets the top of the arc.
    withArc->appendIsland(EditLoose({new ArcElement(300, 0, 50, 0, 180, 0)}));
    PartCanvas& again = open(withArc);
    lines({"rectchamfer", "t"});
    pickAt(Point3(300, 50));
    // The arc is not kept as a pick, and both the step and the command stay as they were.
    EXPECT_EQ(again.pickedItems.count(), 0);
    EXPECT_EQ(again.currentStepKind(), StepKind::PickOrSelection);
    EXPECT_EQ(word(), "rectchamfer");
}

TEST_F(EditingOnScreen, OffsetsGoThroughThePointOrByATypedOrMeasuredDistance)
{
    auto lineAt = [] {
        auto* part = new Part;
        part->appendIsland(EditLoose({new LineElement(0, 0, 100, 0)}));
        return part;
    };
    const struct {
        const char* distance;   // typed at the distance step; none: measured by two clicks 7 apart
        const char* side;
        // With "t" the copy runs through the point itself. With a distance the point just chooses
        // the side: 10 towards (50,-5) gives y = -10, and the measured 7 towards (50,40) gives y =
        // 7.
        double y;
    } cases[] = {{"t", "50,30", 30}, {"10", "50,-5", -10}, {nullptr, "50,40", 7}};
    for (const auto& k : cases) {
        PartCanvas& c = open(lineAt());
        lines({"offset"});
        ASSERT_EQ(c.currentStepKind(), StepKind::OffsetDistance);
        if (k.distance) {
            lines({k.distance});
        } else {
            // Two clicks away from the line, so that they measure 207 - 200 = 7 without touching
            // it.
            const Point3 a(200, 200), b(200, 207);
            c.feedPoint(&a, 1);
            c.feedPoint(&b, 1);
            // The measured length becomes the command's first default value and must not be left
            // behind as a rotation angle.
            EXPECT_DOUBLE_EQ(c.currentCommand.defaultValue(0), 7);
            EXPECT_EQ(c.rotationAngle, 0);
        }
        pickAt(Point3(50, 0));
        ASSERT_EQ(c.currentStepKind(), StepKind::Point) << k.side;
        lines({k.side});
        std::vector<PathElement*> made = EditElements(island(0));
        // The offset line joins the island of the line it came from, after the original.
        ASSERT_EQ(made.size(), 2u) << k.side;
        EXPECT_TRUE(EditNear(made[1]->startPoint(), 0, k.y)) << k.side;
        EXPECT_TRUE(EditNear(made[1]->endPoint(), 100, k.y)) << k.side;
        // The command waits for the next element.
        EXPECT_EQ(word(), "offset");
        // Escape ends the command, which is waiting for another element, before the undo.
        c.finishStep(1);
        expectUndoneToStart(k.side);
    }
    // A turn without a second point after a measured offset leaves the picks where they are.
    PartCanvas& c = open(lineAt());
    lines({"offset"});
    const Point3 a(200, 200), b(200, 207);
    c.feedPoint(&a, 1);
    c.feedPoint(&b, 1);
    c.finishStep(1);
    lines({"a"});
    // A start point left at HugePoint() means that no second point was given, so ending the turn
    // must not rotate the picks by anything the measuring left over.
    c.movedStartPoint = HugePoint();
    c.endDragRotate(0);
    EXPECT_TRUE(c.workingPart->equals(*before, 0));
}

TEST_F(EditingOnScreen, TrimsTakeTheSideOfTheTrimPointAndBreaksSplitOrChangeNothing)
{
    auto trimPart = [] {
        // The horizontal line is the one to be trimmed; the vertical one crosses it at x = 80 and
        // serves as the cutting edge.
        auto* part = new Part;
        part->appendIsland(EditLoose({new LineElement(0, 20, 100, 20)}));
        part->appendIsland(EditLoose({new LineElement(80, 0, 80, 40)}));
        return part;
    };
    const struct {
        double at;
        // The piece under the trim point goes: at 90 the line keeps 0 to 80, at 40 it keeps 80 to
        // 100.
        Point3 start, end;
    } trims[] = {{90, {0, 20}, {80, 20}}, {40, {80, 20}, {100, 20}}};
    for (const auto& k : trims) {
        PartCanvas& c = open(trimPart());
        lines({"trim"});
        pickAt(Point3(80, 30));
        // finishStep(0) is the finish, which closes the choice of cutting edges and leads on to
        // the trim points. finishStep(1), used further down, is Escape.
        c.finishStep(0);
        ASSERT_EQ(c.currentStepKind(), StepKind::TrimPoint);
        pickAt(Point3(k.at, 20));
        std::vector<PathElement*> left = EditElements(island(0));
        ASSERT_EQ(left.size(), 1u) << k.at;
        EXPECT_TRUE(EditNear(left[0]->startPoint(), k.start.x, k.start.y)) << k.at;
        EXPECT_TRUE(EditNear(left[0]->endPoint(), k.end.x, k.end.y)) << k.at;
        c.finishStep(1);
        expectUndoneToStart("trim");
    }

    const struct {
        const char *first, *second;
        std::vector<double> ends;   // start and end x of each piece left
    } breaks[] = {{"30,0", "60,0", {0, 30, 60, 100}}, {"30,50", "60,50", {0, 100}}, {"30,0", "60,50", {0, 30, 30, 100}}};
    for (const auto& k : breaks) {
        auto* part = new Part;
        part->appendIsland(EditLoose({new LineElement(0, 0, 100, 0)}));
        open(part);
        lines({"break"});
        pickAt(Point3(50, 0));
        lines({k.first, k.second});
        std::vector<PathElement*> pieces = EditElements(island(0));
        // Each piece has two entries in the list, and this check also keeps the indices in the
        // loop below within it.
        ASSERT_EQ(pieces.size() * 2, k.ends.size()) << k.first << ' ' << k.second;
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_NEAR(pieces[i]->startPoint().x, k.ends[2 * i], 1e-9);
            EXPECT_NEAR(pieces[i]->endPoint().x, k.ends[2 * i + 1], 1e-9);
        }
        // Read in all three cases: even the break that leaves the line whole is recorded as a
        // step, so a single undo fits each of them.
        expectUndoItem("Break");
        expectUndoneToStart("break");
    }
}

TEST_F(EditingOnScreen, RepairJoinsFourLooseLinesOfASquareIntoOneClosedOutline)
{
    auto* part = new Part;
    // The lines are given out of order, and they don't all run the same way round: the third has
    // to be reversed to close the chain from (100,0) back to (0,0).
    part->appendIsland(EditLoose({new LineElement(100, 100, 100, 0)}));
    part->appendIsland(EditLoose({new LineElement(0, 0, 0, 100)}));
    part->appendIsland(EditLoose({new LineElement(0, 0, 100, 0)}));
    part->appendIsland(EditLoose({new LineElement(0, 100, 100, 100)}));
    PartCanvas& c = open(part);
    lines({"custrepair"});
    // The command is already running, so this answers its request for picks; the finish then
    // starts the repair.
    c.pickAll();
    c.finishStep(0);
    ASSERT_EQ(islands(), 1);
    EXPECT_TRUE(island(0)->isClosed(true));
    // The pieces were open islands; the joined one has to change its kind, too.
    EXPECT_EQ(island(0)->kind, IslandOuter);
    EXPECT_NEAR(std::fabs(island(0)->signedArea()), 10000, 1e-9);
    EditRecord("repaired_square", island(0), 10000, " 0 0 0 100 100 100 100 0");
    c.finishStep(1);
    expectUndoneToStart("custrepair");
}

TEST_F(EditingOnScreen, PolarArraysStepByCountOrCountLessOneAndKeepOrientationWhenAsked)
{
    const struct {
        const char* angle;
        const char* turn;
        double step;
        // The full circle is divided by the count, 360 / 4 = 90. A part of a circle has copies at
        // both its ends and is divided by one less, 180 / 3 = 60.
        bool turned;
    } cases[] = {{"360", "y", 90, true}, {"180", "y", 60, true}, {"360", "n", 90, false}};
    for (const auto& k : cases) {
        auto* part = new Part;
        part->appendIsland(KitRectangle(0, 0, 20, 10));
        PartCanvas& c = open(part);
        // The first point is the middle of the rectangle and the second the centre of the array,
        // 100 to its left. The count of 4 includes the original.
        lines({"a", "array", "p", "10,5", "-90,5", "4", k.angle, k.turn});
        ASSERT_EQ(islands(), 4) << k.angle;
        for (int n = 0; n < 4; ++n) {
            const double a = n * k.step * EditTestPi / 180;
            const Point3 centre = EditCentre(island(n));
            // The middles lie on a circle of radius 100 about (-90,5) whether or not the copies
            // are turned. With a step of 60 the second one is at about (-40,91.6).
            EXPECT_TRUE(EditNear(centre, -90 + 100 * std::cos(a), 5 + 100 * std::sin(a), 1e-6)) << k.angle << ' ' << n;
            // The second copy stands upright when turned with the step of 90 or 60 degrees.
            if (n == 1) {
                const double width = IslandBoxOf(island(n)).width();
                // A 20 x 10 rectangle turned by a has a box 20|cos a| + 10|sin a| wide: 10 at 90
                // degrees and about 18.66 at 60. Unturned it stays 20.
                const double upright = 20 * std::fabs(std::cos(a)) + 10 * std::fabs(std::sin(a));
                EXPECT_NEAR(width, k.turned ? upright : 20, 1e-6) << k.angle;
            }
        }
        if (k.step == 60)
            EditShot(c, "editor-polar-array");
        expectUndoneToStart("polararray");
        EXPECT_EQ(word(), "default");
    }
}

TEST_F(EditingOnScreen, RectangularArraysAddNothingForOneByOneOrAThousandAndRefuseTooManyElements)
{
    // A square and a chain of ten lines.
    auto arrayPart = [] {
        auto* part = new Part;
        part->appendIsland(KitRectangle(0, 0, 10, 10));
        auto* chain = new IslandPath("CT");
        for (int i = 0; i < 10; ++i)
            chain->append(new LineElement(100 + i * 10, 0, 110 + i * 10, 0));
        part->appendIsland(KitIsland(chain, IslandOpen));
        return part;
    };
    PartCanvas& c = open(arrayPart());
    // A copy of the box, taken before the command changes the view, for comparison afterwards.
    const Extent shownBefore = c.shownBox;
    lines({"a", "array", "r", "3", "2", "20", "30"});
    // Three columns by two rows are six places, one of them held by the originals. Five copies of
    // both islands join the two already there, 12 in all.
    ASSERT_EQ(islands(), 2 + 2 * 5);
    // The copies grew past the box shown: the view takes them all in.
    Extent whole;
    c.workingPart->extents(whole, MaskContour);
    EXPECT_FALSE(shownBefore.contains(whole.min) && shownBefore.contains(whole.max));
    EXPECT_TRUE(c.shownBox.contains(whole.min) && c.shownBox.contains(whole.max));
    // The last copy is the chain's, two columns and one row away.
    EXPECT_TRUE(EditNear(EditCentre(island(islands() - 1)), 150 + 40, 30, 1e-6));
    EXPECT_EQ(word(), "default");
    expectUndoneToStart("rectarray");
    const struct {
        const char *columns, *rows;
    } nothing[] = {{"1", "1"}, {"1000", "1"}, {"999", "999"}};
    for (const auto& k : nothing) {
        PartCanvas& again = open(arrayPart());
        // The history's length before the command, so a refusal can be told from an array that was
        // made and taken back.
        const int steps = again.undoHistory.count();
        lines({"a", "array", "r", k.columns, k.rows, "20", "30"});
        EXPECT_EQ(islands(), 2) << k.columns << 'x' << k.rows;
        EXPECT_EQ(word(), "default") << k.columns << 'x' << k.rows;
        // 999 x 999 copies of 14 elements are refused before anything is recorded.
        if (std::string(k.columns) == "999") {
            EXPECT_EQ(again.undoHistory.count(), steps);
        }
    }
    // The arguments are the number of copies, without the original, and the number of elements.
    // 998,000 copies of 10 are too many; 9,999 copies of 10 still pass.
    EXPECT_TRUE(ArrayTooLarge(999.0 * 999 - 1, 10));
    EXPECT_FALSE(ArrayTooLarge(100.0 * 100 - 1, 10));
    (void)c;
}

TEST_F(EditingOnScreen, StretchAlignAndAlign2MoveScaleAndTurnAsTheirPointsSay)
{
    auto square = [] {
        auto* part = new Part;
        part->appendIsland(KitRectangle(0, 0, 100, 50));
        return part;
    };
    // The reference straight above the base scales y alone.
    open(square());
    // Base, reference and target point. In y the scale is 100 / 50 = 2. In x the base and the
    // reference coincide, so there is no distance to scale by and the width stays.
    lines({"a", "stretch", "0,0", "0,50", "0,100"});
    Extent box = IslandBoxOf(island(0));
    EXPECT_NEAR(box.width(), 100, 1e-9);
    EXPECT_NEAR(box.height(), 100, 1e-9);
    EditRecord("stretched", island(0), 10000, " 0 0 0 100 100 100 100 0");
    expectUndoneToStart("stretch");

    // Lines of the same direction only move the picks.
    open(square());
    // Each source point is followed by its target: (0,0) goes to (200,10) and (100,0) to (300,10).
    // Both pairs run along x, so no turn is left, just the shift by (200,10).
    lines({"a", "align", "0,0", "200,10", "100,0", "300,10"});
    box = IslandBoxOf(island(0));
    EXPECT_TRUE(EditNear(box.min, 200, 10));
    EXPECT_NEAR(box.width(), 100, 1e-9);
    expectUndoneToStart("align");

    // align2: the click keeps the turn the preview shows; the finish turns the picks back.
    for (bool click : {true, false}) {
        PartCanvas& c = open(square());
        lines({"a", "align2", "0,0", "100,0"});
        ASSERT_EQ(c.currentStepKind(), StepKind::DoAlign2);
        // Turns the reference direction from along x to straight up, 90 degrees. The 100 x 50
        // rectangle then covers x from -50 to 0 and y from 0 to 100.
        c.feedMove(Point3(0, 100));
        if (click) {
            // A direction of 45 degrees, which the pointer never showed. If the click took its own
            // position, the left edge would be at about -35.4 instead of -50.
            const Point3 elsewhere(70, 70);
            c.feedPoint(&elsewhere, 1);
            box = IslandBoxOf(island(0));
            EXPECT_NEAR(box.minX(), -50, 1e-9);
            EXPECT_NEAR(box.maxY(), 100, 1e-9);
        } else {
            c.finishStep(0);
            EXPECT_TRUE(c.workingPart->equals(*before, 0));
        }
        EXPECT_EQ(word(), "default");
    }
}

TEST_F(EditingOnScreen, PastesErasesAndTheClipboardKeepIslandsApart)
{
    auto* part = new Part;
    part->appendIsland(KitRectangle(0, 0, 100, 50));
    part->appendIsland(KitRectangle(200, 0, 50, 50));
    part->appendIsland(EditLoose({new LineElement(0, 200, 100, 200)}));
    PartCanvas& c = open(part);
    // Elements of two islands: two clipboard islands.
    lines({"move"});
    pickAt(Point3(50, 0));
    pickAt(Point3(225, 50));
    ASSERT_EQ(c.pickedItems.count(), 2);
    c.copyToClipboard(1);
    EXPECT_EQ(c.clipboard.count(), 2);
    c.finishStep(1);
    // Two pastes: two copies, each picked in its turn.
    c.clearPickedItems(0);
    c.enterCommand("paste");
    c.enterCommand("paste");
    EXPECT_EQ(islands(), 3 + 2 + 2);
    // Just the two islands of the second paste. Had the picks of the first been kept, there would
    // be four.
    EXPECT_EQ(c.pickedItems.count(), 2);
    c.finishStep(1);
    // The last element of an island goes with its island.
    c.clearPickedItems(0);
    // Counted here because the pastes have added islands.
    const int count = islands();
    lines({"erase"});
    // The loose line is the single element of its island, so erasing it must leave no empty island
    // behind.
    pickAt(Point3(50, 200));
    c.finishStep(0);
    EXPECT_EQ(islands(), count - 1);
}

namespace {

// The shoelace formula, for rings that don't repeat their first point at the end. It gives the
// same area for either direction; an empty ring gives 0.
double EditRingArea(const std::vector<Point3>& ring)
{
    double twice = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Point3& a = ring[i];
        // The remainder leads from the last point back to the first and so closes the ring.
        const Point3& b = ring[(i + 1) % ring.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

std::string EditRingText(const std::vector<Point3>& ring)
{
    std::ostringstream out;
    out.precision(12);
    // A blank goes before each number, so the text can follow the bar that EditRecord writes.
    for (const Point3& p : ring)
        out << ' ' << p.x << ' ' << p.y;
    return out.str();
}

}  // namespace

TEST_F(EditingOnScreen, AVeeNotchRunsOntoTheNeighbourAndFlipsWithTheSidePoint)
{
    // The notch is 10 wide about x = 3, so it would run from -2 to 8. The 2 beyond the corner
    // continue down the left side to (0,48). The chord from there to (8,50) measures sqrt(64 + 4).
    const double root = std::sqrt(68.0);
    const struct {
        const char* side;
        // The apex lies 5 from the typed point (3,50), at right angles to that chord: 5 * (2,-8) /
        // sqrt(68) is about (1.21,-4.85). The side point decides the sign.
        Point3 apex;
    } cases[] = {{"3,40", {3 + 10 / root, 50 - 40 / root}}, {"3,60", {3 - 10 / root, 50 + 40 / root}}};
    for (const auto& k : cases) {
        auto* part = new Part;
        part->appendIsland(KitRectangle(0, 0, 100, 50));
        PartCanvas& c = open(part);
        lines({"veenotch"});
        pickAt(Point3(50, 50));
        lines({"3,50", "10", "5", k.side});
        EXPECT_EQ(word(), "default");
        std::vector<PathElement*> chain = EditElements(island(0));
        // Four sides and the two lines of the vee. The rectangle's chain starts at (0,0) and goes
        // up the left side, so the notch follows element 0.
        ASSERT_EQ(chain.size(), 6u) << k.side;
        EXPECT_TRUE(EditNear(chain[0]->endPoint(), 0, 48));
        EXPECT_TRUE(EditNear(chain[1]->endPoint(), k.apex.x, k.apex.y)) << k.side;
        EXPECT_TRUE(EditNear(chain[2]->endPoint(), 8, 50));
        EXPECT_TRUE(island(0)->isClosed(true));
        const std::vector<Point3> expected = {{0, 0}, {0, 48}, k.apex, {8, 50}, {100, 50}, {100, 0}};
        EditRecord(std::string("vee_notch_") + (k.apex.y < 50 ? "in" : "out"), island(0), EditRingArea(expected),
                   EditRingText(expected));
        if (k.apex.y < 50)
            EditShot(c, "editor-vee-notch");
        expectUndoneToStart("veenotch");
    }
}

namespace {

// Points of the arc about (cx, cy) from angle a to angle b (degrees, counter-clockwise), the end left out.
void EditArcPoints(std::vector<Point3>& ring, double cx, double cy, double r, double a, double b)
{
    // Ten points to a degree, so a half circle gets 1800. At least one point is written, even for
    // a very short arc.
    const int n = std::max(1, static_cast<int>(std::ceil((b - a) * 10)));
    for (int i = 0; i < n; ++i) {
        // The last step stops short of b, so the next piece can begin with that point without
        // repeating it.
        const double t = (a + (b - a) * i / n) * EditTestPi / 180;
        ring.push_back(Point3(cx + r * std::cos(t), cy + r * std::sin(t)));
    }
}

}  // namespace

TEST_F(EditingOnScreen, NotchesAndTagsCutIntoAnArcKeepTheArcEitherSide)
{
    // A 100 x 50 box under a half circle of radius 50: the features go in at its top, 10 wide.
    const double half = 5.0 / 50 * 180 / EditTestPi;
    const Point3 e1(50 + 50 * std::cos((90 - half) * EditTestPi / 180), 50 + 50 * std::sin((90 - half) * EditTestPi / 180));
    // The opening is symmetrical about x = 50. e1, at about (54.99,99.75), is where the chain
    // reaches it coming up from the right, and e2 is where the arc goes on.
    const Point3 e2(100 - e1.x, e1.y);
    const struct {
        const char* word;
        std::vector<const char*> typed;
        // The points between e1 and e2 in chain order: the single tip of a vee, or the two bottom
        // corners of the tag, 5 below the ends of its opening.
        std::vector<Point3> notch;
    } cases[] = {
        {"veenotch", {"50,100", "10", "5", "50,80"}, {{50, 95}}},
        {"slopingnotch", {"50,103", "50,85", "10"}, {{50, 85}}},
        {"tag", {"50,100", "10", "5", "50,80"}, {{e1.x, e1.y - 5}, {e2.x, e2.y - 5}}},
    };
    for (const auto& k : cases) {
        auto* domed = new IslandPath("CT");
        domed->append(new LineElement(0, 50, 0, 0));
        domed->append(new LineElement(0, 0, 100, 0));
        domed->append(new LineElement(100, 0, 100, 50));
        // Runs counter-clockwise from (100,50) over the top to (0,50), where the first line began,
        // and so closes the outline.
        domed->append(new ArcElement(50, 50, 50, 0, 180, 0));
        PartCanvas& c = open(EditPartOf(KitIsland(domed)));
        lines({k.word});
        // A point on the arc at 60 degrees, outside the opening, which starts at about 84. The
        // pick names the element and the typed values place the feature.
        pickAt(Point3(50 + 50 * std::cos(EditTestPi / 3), 50 + 50 * std::sin(EditTestPi / 3)));
        for (const char* line : k.typed)
            lines({line});
        EXPECT_EQ(word(), "default") << k.word;
        std::vector<PathElement*> chain = EditElements(island(0));
        // Three box lines, two pieces of the arc, and one line more than there are points between
        // e1 and e2: 7 elements with one such point, 8 with the tag's two.
        ASSERT_EQ(chain.size(), 3 + 2 + k.notch.size() + 1) << k.word;
        EXPECT_EQ(chain[3]->kind, KindArc) << k.word;
        EXPECT_EQ(chain.back()->kind, KindArc) << k.word;
        EXPECT_TRUE(EditNear(chain[3]->endPoint(), e1.x, e1.y, 1e-6)) << k.word;
        EXPECT_TRUE(EditNear(chain.back()->startPoint(), e2.x, e2.y, 1e-6)) << k.word;
        EXPECT_TRUE(island(0)->isClosed(true)) << k.word;
        std::vector<Point3> expected = {{0, 50}, {0, 0}, {100, 0}};
        EditArcPoints(expected, 50, 50, 50, 0, 90 - half);
        expected.push_back(e1);
        expected.insert(expected.end(), k.notch.begin(), k.notch.end());
        // Begins at e2 and leaves out (0,50), which is already the first point of the ring.
        // Likewise (100,50) came from the first piece of the arc.
        EditArcPoints(expected, 50, 50, 50, 90 + half, 180);
        EditRecord(std::string("arc_") + k.word, island(0), EditRingArea(expected), EditRingText(expected));
        if (std::string(k.word) == "veenotch")
            EditShot(c, "editor-arc-vee-notch");
        expectUndoneToStart(k.word);
    }
}

TEST_F(EditingOnScreen, StitchesTakeTheLeadOfTheToolRecordNamedLikeTheirPath)
{
    // The hooks are shared by the whole program, so the one replaced here is kept and put back at
    // the end.
    auto keep = TheGeometryHooks().layerLead;
    // Stands in for the tool records: it knows path name "CT" with assignment 1 and reports no
    // record for anything else, leaving the lead untouched.
    TheGeometryHooks().layerLead = [](const char* layer, int assignment, int, Lead& out) {
        if (std::string(layer) != "CT" || assignment != 1)
            return false;
        out.inKind = 1;
        out.inLength = 7;
        return true;
    };
    for (const char* layer : {"CT", "MT"}) {
        auto* plate = new IslandPath(layer);
        plate->append(new LineElement(0, 0, 0, 50));
        plate->append(new LineElement(0, 50, 100, 50));
        plate->append(new LineElement(100, 50, 100, 0));
        plate->append(new LineElement(100, 0, 0, 0));
        PartCanvas& c = open(EditPartOf(KitIsland(plate)));
        lines({"stitch"});
        pickAt(Point3(50, 0));
        c.finishStep(0);
        // The 4 is the number of stitches, and the last answer says whether they also go at the
        // ends.
        lines({"5", "4", "n"});
        ASSERT_NE(island(0)->gaps, nullptr) << layer;
        const Lead* lead = island(0)->gaps->leadTemplate;
        if (std::string(layer) == "CT") {
            ASSERT_NE(lead, nullptr);
            EXPECT_EQ(lead->inKind, 1);
            EXPECT_NEAR(lead->inLength, 7, 1e-12);
        } else {
            EXPECT_EQ(lead, nullptr) << "no tool record: stitches without a lead";
        }
        expectUndoneToStart("stitch");
    }
    TheGeometryHooks().layerLead = keep;
}

TEST_F(EditingOnScreen, ASlitDrawnEitherWayCutsOutToTheFarPointAndBack)
{
    // The picked side lies at y = 50, so one point is on it and the other 20 inside. Both orders
    // must give the same slit, starting from the side.
    for (const auto& ends : {std::pair{"50,50", "50,30"}, std::pair{"50,30", "50,50"}}) {
        auto* part = new Part;
        part->appendIsland(KitRectangle(0, 0, 100, 50));
        open(part);
        lines({"slit"});
        pickAt(Point3(60, 50));
        lines({ends.first, ends.second});
        IslandPath* slit = nullptr;
        for (IslandPath* path : island(0)->paths)
            if (path && path->processKind == ProcessChainLink)
                slit = path;
        ASSERT_NE(slit, nullptr) << ends.first;
        // One line out to the far point and one back over the same ground, so the outline
        // continues from where it left.
        ASSERT_EQ(slit->count(), 2);
        EXPECT_TRUE(EditNear(slit->element(0)->startPoint(), 50, 50)) << ends.first;
        EXPECT_TRUE(EditNear(slit->element(0)->endPoint(), 50, 30)) << ends.first;
        EXPECT_TRUE(EditNear(slit->element(1)->endPoint(), 50, 50)) << ends.first;
        // Picking the point in the middle of the top side splits it, which makes five pieces; the
        // slit adds two.
        EXPECT_EQ(EditElements(island(0)).size(), 7u);
        expectUndoneToStart("slit");
    }
}

TEST_F(EditingOnScreen, SlottedHolesTagsPerpendicularsAndStitches)
{
    // A slot of length 0 is a circle of two half arcs joined by two lines of no length.
    auto* part = new Part;
    part->appendIsland(KitRectangle(0, 0, 100, 50));
    PartCanvas& c = open(part);
    lines({"slottedhole", "50,25", "0", "20", "0"});
    ASSERT_EQ(islands(), 2);
    Island* slot = island(1);
    std::vector<PathElement*> hole;
    // Goes through the paths themselves rather than the contour iterator, so no mask decides what
    // is counted.
    for (IslandPath* path : slot->paths)
        for (PathElement* e : path->elements)
            hole.push_back(e);
    ASSERT_EQ(hole.size(), 4u);
    EXPECT_EQ(hole[0]->kind, KindArc);
    EXPECT_EQ(hole[2]->kind, KindArc);
    EXPECT_TRUE(EditNear(hole[0]->centre(), 50, 25));
    EXPECT_NEAR(hole[1]->length(), 0, 1e-9);
    EXPECT_NEAR(hole[3]->length(), 0, 1e-9);
    // The new slot stays picked for the offset that follows; "0,0" answers that without moving it.
    EXPECT_EQ(c.pickedItems.count(), 1);
    lines({"0,0"});
    EXPECT_EQ(word(), "default");

    // A slot of length 40 across at 90 degrees.
    lines({"slottedhole", "50,25", "40", "10", "90"});
    Island* along = island(islands() - 1);
    // The 40 is the distance between the centres of the end arcs. With half the width of 10 added
    // at each end the slot is 50 long, upright because of the 90 degrees.
    EXPECT_NEAR(IslandBoxOf(along).height(), 50, 1e-9);
    EXPECT_NEAR(IslandBoxOf(along).width(), 10, 1e-9);
    // A 40 x 10 rectangle and two half circles of radius 5.
    EditRecord("slotted_hole", along, 400 + EditTestPi * 25);
    c.finishStep(1);

    // A tag 10 wide and 5 high on the top side, outwards.
    auto* tagged = new Part;
    tagged->appendIsland(KitRectangle(0, 0, 100, 50));
    open(tagged);
    lines({"tag"});
    pickAt(Point3(60, 50));
    lines({"50,50", "10", "5", "50,70"});
    std::vector<PathElement*> chain = EditElements(island(0));
    // The tag splits the top side in two, which makes five pieces, and adds three lines of its
    // own.
    ASSERT_EQ(chain.size(), 8u);
    EXPECT_TRUE(EditNear(chain[1]->endPoint(), 45, 50));
    EXPECT_TRUE(EditNear(chain[2]->endPoint(), 45, 55));
    EXPECT_TRUE(EditNear(chain[3]->endPoint(), 55, 55));
    EXPECT_TRUE(EditNear(chain[4]->endPoint(), 55, 50));
    const std::vector<Point3> withTag = {{0, 0}, {0, 50}, {45, 50}, {45, 55}, {55, 55}, {55, 50}, {100, 50}, {100, 0}};
    EditRecord("tag", island(0), EditRingArea(withTag), EditRingText(withTag));
    expectUndoItem("Notch");
    expectUndoneToStart("tag");

    // A perpendicular from a point to the top side.
    auto* plain = new Part;
    plain->appendIsland(KitRectangle(0, 0, 100, 50));
    open(plain);
    lines({"perp"});
    pickAt(Point3(60, 50));
    lines({"30,20"});
    chain = EditElements(island(0));
    // The new line goes into the outline's island directly after the side it meets, at index 2,
    // and runs from the typed point to the foot at (30,50).
    ASSERT_EQ(chain.size(), 5u);
    EXPECT_TRUE(EditNear(chain[2]->startPoint(), 30, 20));
    EXPECT_TRUE(EditNear(chain[2]->endPoint(), 30, 50));
    expectUndoItem("Perpendicular");
    expectUndoneToStart("perp");

    // Stitches: the dictionary's word for yes counts as "y".
    TheDictionary().storeText("Oui", 66);
    const std::string yes = DictionaryString(66);
    for (const std::string& answer : {yes, std::string("n")}) {
        auto* stitched = new Part;
        stitched->appendIsland(KitRectangle(0, 0, 100, 50));
        PartCanvas& s = open(stitched);
        lines({"stitch"});
        pickAt(Point3(50, 0));
        s.finishStep(0);
        lines({"5", "4", answer.c_str()});
        ASSERT_NE(island(0)->gaps, nullptr) << answer;
        // Yes puts stitches at the ends too, "n" does not. The word from the dictionary must have
        // the effect of yes.
        EXPECT_EQ(island(0)->gaps->atEnds, answer == "n" ? 0 : 1) << answer;
        EXPECT_EQ(island(0)->gaps->count, 4);
        // The step stays for the next pick.
        EXPECT_EQ(s.currentStepKind(), StepKind::DoStitch);
    }
}

TEST_F(EditingOnScreen, JunctionAndRectangularNotchesCutIntoTheCornerOfTwoLines)
{
    const struct {
        const char* word;
        std::vector<const char*> typed;
        std::vector<Point3> ring;
    } cases[] = {
        {"junctionnotch", {"5", "10", "20,30"}, {{0, 0}, {0, 40}, {5, 40}, {5, 45}, {10, 45}, {10, 50}, {100, 50}, {100, 0}}},
        {"rectnotch", {"10", "5"}, {{0, 0}, {0, 45}, {10, 45}, {10, 50}, {100, 50}, {100, 0}}},
    };
    for (const auto& k : cases) {
        auto* part = new Part;
        part->appendIsland(KitRectangle(0, 0, 100, 50));
        open(part);
        lines({k.word});
        pickAt(Point3(0, 25));
        pickAt(Point3(50, 50));
        for (const char* line : k.typed)
            lines({line});
        EXPECT_EQ(word(), "default") << k.word;
        std::vector<PathElement*> chain = EditElements(island(0));
        // The loop below indexes both lists by the same number, so their lengths must agree first.
        ASSERT_EQ(chain.size(), k.ring.size()) << k.word;
        for (size_t i = 0; i < chain.size(); ++i)
            EXPECT_TRUE(EditNear(chain[i]->startPoint(), k.ring[i].x, k.ring[i].y)) << k.word << ' ' << i;
        EXPECT_TRUE(island(0)->isClosed(true)) << k.word;
        EditRecord(k.word, island(0), EditRingArea(k.ring), EditRingText(k.ring));
        expectUndoneToStart(k.word);
    }
}

TEST_F(EditingOnScreen, MirroredIslandsStayOneClosedChainAndCopiesKeepTheOriginal)
{
    for (const char* keep : {"y", "n"}) {
        auto* part = new Part;
        part->appendIsland(KitRectangle(0, 0, 100, 50));
        open(part);
        // The axis is the upright line x = 200, so x from 0 to 100 becomes 300 to 400 and y stays.
        lines({"a", "mirror", "200,0", "200,100", keep});
        const bool copied = std::string(keep) == "y";
        ASSERT_EQ(islands(), copied ? 2 : 1) << keep;
        // The last island is the mirrored one either way: the copy when the original is kept,
        // otherwise the original itself.
        Island* mirrored = island(islands() - 1);
        const Extent box = IslandBoxOf(mirrored);
        EXPECT_TRUE(EditNear(box.min, 300, 0)) << keep;
        EXPECT_TRUE(EditNear(box.max, 400, 50)) << keep;
        EXPECT_TRUE(mirrored->isClosed(true)) << keep;
        // Mirroring reverses the sense of an outline, so the size of the area is compared without
        // its sign.
        EXPECT_NEAR(std::fabs(mirrored->signedArea()), 5000, 1e-9) << keep;
        expectUndoneToStart("mirror");
    }
}

TEST_F(EditingOnScreen, AMoveEndedByTheFinishOrEscapeLeavesThePicksAndATypedPointMovesByPointLessBase)
{
    auto square = [] {
        auto* part = new Part;
        part->appendIsland(KitRectangle(0, 0, 100, 50));
        return part;
    };
    // The setting is shared between tests, so it is set here rather than taken as found.
    EditorSettings::setNoOffsets(false);
    // The finish puts the picks back and still offers the offset; Escape puts them back too.
    for (int stop : {0, 1}) {
        PartCanvas& c = open(square());
        lines({"a", "move", "10,10"});
        ASSERT_EQ(c.currentStepKind(), StepKind::DragTo);
        // (The canvas stays from one run to the next and takes a repeated pointer position as no move.)
        c.currentPoint = Point3(40, 40 - 10 * stop);
        c.feedMove(c.currentPoint);
        // The picks move by pointer less base: (40,40) - (10,10) in the first run, (40,30) -
        // (10,10) in the second.
        EXPECT_TRUE(EditNear(IslandBoxOf(island(0)).min, 30, 30 - 10 * stop)) << stop;
        c.finishStep(stop);
        EXPECT_FALSE(c.dragRunning()) << stop;
        EXPECT_TRUE(c.workingPart->equals(*before, 0)) << stop;
        if (stop == 0) {
            EXPECT_EQ(word(), "moveselrel");
        }
    }

    open(square());
    // The last "0,0" answers the offset offered after the move. One undo then takes back both.
    lines({"a", "move", "10,10", "40,30", "0,0"});
    EXPECT_TRUE(EditNear(IslandBoxOf(island(0)).min, 30, 20));
    expectUndoneToStart("typed move");
}

TEST_F(EditingOnScreen, DraggedPicksFollowThePointerInAnInvertedOutlineOverThePictureTheDragFound)
{
    auto* part = new Part;
    part->appendIsland(KitRectangle(0, 0, 100, 50));
    // This rectangle is not picked; it belongs to the picture that must stay in place under the
    // drag.
    part->appendIsland(KitRectangle(150, 0, 40, 40));
    PartCanvas& c = open(part);
    EditorSettings::setNoOffsets(false);
    // Finish the drawing first, so that the drag starts over a complete picture of the part.
    c.refresh(1, 1);
    c.update();
    PumpMessages(50);
    lines({"move"});
    pickAt(Point3(50, 50));
    pickAt(Point3(100, 25));
    c.finishStep(0);
    lines({"0,50"});
    ASSERT_TRUE(c.dragRunning());
    ASSERT_GT(c.rubberPolylines[0].count(), 0);
    std::unique_ptr<Bitmap> found = CaptureCanvas(c);
    // The two picked sides follow the pointer; the picture underneath stays the part as it was.
    c.currentPoint = Point3(60, 30);
    c.feedMove(c.currentPoint);
    // Index 1 is the top side. It starts at the base point (0,50), so its start follows the
    // pointer exactly.
    PathElement* top = EditElements(island(0))[1];
    EXPECT_TRUE(EditNear(top->startPoint(), 60, 30));
    // The working part has already moved while the preview part still holds the part as opened.
    EXPECT_TRUE(c.previewPart->equals(*before, 0));
    std::unique_ptr<Bitmap> during = CaptureCanvas(c);
    // Back at the base point the outline stands where it started: the pixels are those the drag found.
    c.currentPoint = Point3(0, 50);
    c.feedMove(c.currentPoint);
    std::unique_ptr<Bitmap> returned = CaptureCanvas(c);
    SaveCanvasPictures("move_drag", {{"found", found.get()}, {"during", during.get()}, {"returned", returned.get()}});
    // A repaint keeps the outline over the picture the drag found.
    c.currentPoint = Point3(60, 30);
    c.feedMove(c.currentPoint);
    c.invalidate();
    c.update();
    PumpMessages(50);
    TakeScreenshot("editor-drag-preview", [](int ms) { PumpMessages(ms); });

    // The click moves them the rest of the way and offers an offset, which moves them again.
    c.currentPoint = Point3(20, 60);
    // No point is passed, so the click takes the pointer position set just before.
    c.feedPoint(nullptr, 1);
    EXPECT_FALSE(c.dragRunning());
    EXPECT_TRUE(EditNear(EditElements(island(0))[1]->startPoint(), 20, 60));
    EXPECT_EQ(word(), "moveselrel");
    lines({"5,0"});
    EXPECT_TRUE(EditNear(EditElements(island(0))[1]->startPoint(), 25, 60));
    // The right side ended at (100,0). The move adds (20,10) and the offset (5,0), which makes
    // (125,10).
    EXPECT_TRUE(EditNear(EditElements(island(0))[2]->endPoint(), 125, 10));
    EXPECT_EQ(word(), "default");
    expectUndoneToStart("drag move");

    // Without offsets the move's own offset step follows.
    open(EditPartOf(KitRectangle(0, 0, 100, 50)));
    EditorSettings::setNoOffsets(true);
    lines({"a", "move", "0,0"});
    canvas->currentPoint = Point3(10, 0);
    canvas->feedMove(canvas->currentPoint);
    canvas->feedPoint(nullptr, 1);
    EXPECT_EQ(word(), "move");
    EXPECT_EQ(canvas->currentStepKind(), StepKind::Offset);
    EXPECT_TRUE(EditNear(IslandBoxOf(island(0)).min, 10, 0));
    // Put back for the tests that run after this one.
    EditorSettings::setNoOffsets(false);

    // The stretch preview shows the picked chain stretched towards the pointer and moves nothing.
    open(EditPartOf(KitRectangle(0, 0, 100, 50)));
    lines({"a", "stretch", "0,0", "0,50"});
    ASSERT_TRUE(canvas->dragRunning());
    canvas->currentPoint = Point3(0, 100);
    canvas->feedMove(canvas->currentPoint);
    ASSERT_EQ(canvas->rubberPolylines[0].count(), 1);
    IntPointArray* stretched = canvas->rubberPolylines[0].polyline(0);
    // Four corners, with the first repeated to close the outline.
    ASSERT_EQ(stretched->count(), 5);
    // The outline is held in screen coordinates, so the expected heights are converted as well.
    // Taking the smaller and the larger of the two avoids relying on which way y runs on the
    // screen.
    const IntPoint low = canvas->transform.worldToScreen(0, 0), high = canvas->transform.worldToScreen(0, 100);
    int highest = stretched->at(0).y, lowest = stretched->at(0).y;
    for (int i = 0; i < stretched->count(); ++i) {
        highest = std::min(highest, stretched->at(i).y);
        lowest = std::max(lowest, stretched->at(i).y);
    }
    EXPECT_EQ(highest, std::min(low.y, high.y));
    EXPECT_EQ(lowest, std::max(low.y, high.y));
    EXPECT_TRUE(canvas->workingPart->equals(*before, 0));
    canvas->finishStep(0);
    EXPECT_FALSE(canvas->dragRunning());
    EXPECT_TRUE(canvas->workingPart->equals(*before, 0));
}

TEST_F(EditingOnScreen, ExtendReachesThePickedBoundaryAndTheOtherEditsUndoToThePartTheyFound)
{
    auto* part = new Part;
    part->appendIsland(EditLoose({new LineElement(0, 0, 0, 100)}));
    // The line stops 20 short of the boundary at x = 0 and lies level with its middle, so the
    // extension meets it at (0,50).
    part->appendIsland(EditLoose({new LineElement(20, 50, 80, 50)}));
    PartCanvas& c = open(part);
    lines({"extend"});
    pickAt(Point3(0, 10));
    c.finishStep(0);
    // The end nearer the point reaches the boundary; the other stays.
    pickAt(Point3(25, 50));
    std::vector<PathElement*> reached = EditElements(island(1));
    ASSERT_EQ(reached.size(), 1u);
    EXPECT_TRUE(EditNear(reached[0]->startPoint(), 0, 50));
    EXPECT_TRUE(EditNear(reached[0]->endPoint(), 80, 50));
    c.finishStep(1);
    expectUndoneToStart("extend");

    // Copying and pasting record the copy and then its move: two steps back.
    const struct {
        const char* what;
        // How many steps the edit records. The last one is taken back by expectUndoneToStart, so
        // the loop below undoes one fewer.
        int undos;
        std::function<void(PartCanvas&)> run;
    } edits[] = {
        {"align2", 1,
         [&](PartCanvas& e) {
             lines({"a", "align2", "0,0", "100,0"});
             e.currentPoint = Point3(0, 100);
             e.feedMove(e.currentPoint);
             e.feedPoint(nullptr, 1);
         }},
        {"copy", 2, [&](PartCanvas&) { lines({"a", "copy", "0,0", "20,0", "0,0"}); }},
        {"erase", 1,
         [&](PartCanvas& e) {
             lines({"erase"});
             pickAt(Point3(50, 50));
             e.finishStep(0);
         }},
        {"paste", 1,
         [&](PartCanvas& e) {
             lines({"a"});
             e.copyToClipboard(1);
             lines({"paste"});
             // Escape ends the paste before any move, so the copy is the single step to undo.
             e.finishStep(1);
         }},
        {"slottedhole", 1, [&](PartCanvas&) { lines({"slottedhole", "50,25", "40", "10", "0", "0,0"}); }},
    };
    for (const auto& k : edits) {
        PartCanvas& e = open(EditPartOf(KitRectangle(0, 0, 100, 50)));
        k.run(e);
        // Without this an edit that did nothing would pass the undo check.
        EXPECT_FALSE(e.workingPart->equals(*before, 0)) << k.what;
        for (int n = 1; n < k.undos; ++n)
            e.undo(0, 1);
        expectUndoneToStart(k.what);
    }
}

TEST_F(EditingOnScreen, UndoEmptiesThePicksThatPointedIntoThePartItReplaced)
{
    auto* part = new Part;
    part->appendIsland(KitRectangle(0, 0, 100, 50));
    PartCanvas& c = open(part);
    lines({"a", "rotate", "0,0", "90"});
    // A quarter turn about the origin takes x from 0 to 100 into y, and y from 0 to 50 into x from
    // -50 to 0.
    EXPECT_TRUE(EditNear(IslandBoxOf(island(0)).min, -50, 0));
    // Picks the turned rectangle, so the picks refer to the very part that the undo is about to
    // replace.
    lines({"a"});
    ASSERT_EQ(c.pickedItems.count(), 1);
    c.undo(0, 1);
    EXPECT_EQ(c.pickedItems.count(), 0);
    EXPECT_TRUE(c.workingPart->equals(*before, 0));
    // A command that empties the picks first meets none from the part that went.
    lines({"trim"});
    EXPECT_EQ(word(), "trim");

    // An undo in the middle of a drag lets the drag go with the picks: the click after it moves nothing.
    PartCanvas& d = open(EditPartOf(KitRectangle(0, 0, 100, 50)));
    lines({"a", "move", "10,10"});
    // Away from the base point, so the rectangle has really moved by (31,33) when the undo comes.
    d.currentPoint = Point3(41, 43);
    d.feedMove(d.currentPoint);
    ASSERT_TRUE(d.dragRunning());
    d.undo(0, 1);
    EXPECT_FALSE(d.dragRunning());
    // Without a running drag or picks this click must neither finish the move nor change the
    // restored part.
    d.feedPoint(nullptr, 1);
    EXPECT_TRUE(d.workingPart->equals(*before, 0));
}
