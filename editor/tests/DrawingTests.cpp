// The drawing commands on the test display, driven through the command bar with typed points and real
// clicks: rectangles, ellipses, arcs by three points, by points and radius and by tangent, polylines closed
// with "c", circles and the unrolled cylinder; outlines that join the one they start on; reference marks.
// Every committed closed outline is written out for shapely to measure (check_drawn_outlines.py).

#include "EditorTestKit.h"

#include "controls/StatusBar.h"
#include "database/Units.h"
#include "editor/DraftGeometry.h"
#include "editor/SnapPoint.h"
#include "geometry/EllipseElement.h"
#include "geometry/MarkElement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace editortest;

namespace {

constexpr double DrawTestPi = 3.14159265358979323846;

bool DrawNear(const Point3& p, double x, double y, double tol = 1e-6)
{
    return std::fabs(p.x - x) < tol && std::fabs(p.y - y) < tol;
}

// The outlines for shapely: name, expected area, relative tolerance, ring, in a file of each name (the
// test program runs in shards side by side, and one file written by all of them came out garbled).
void DrawRecord(const std::string& name, Island* island, double area, double relative)
{
    static std::set<std::string> written;
    const std::filesystem::path folder(BINARY_DIR "/editor/drawn_outlines");
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / (name + ".txt"), written.insert(name).second ? std::ios::trunc : std::ios::app);
    out.precision(12);
    out << name << ' ' << area << ' ' << relative << OutlineRing(island) << '\n';
}

int DrawCountKind(Island* island, int kind)
{
    int n = 0;
    for (IslandPath* path : island->paths)
        for (PathElement* e : path->elements)
            n += e->kind == kind ? 1 : 0;
    return n;
}

class DrawingOnScreen : public DraftingTest {
protected:
    void SetUp() override
    {
        DraftingTest::SetUp();
        storePrompts({69, 160, 967, 1190, 1385, 1777, 1920, 2400, 2401, 2431, 2432, 2437, 2439, 2440, 2770, 2771,
                      2772, 3951, 3952});
    }
    // The editor drafting on the part (an empty one when none), its bar showing.
    PartCanvas& open(Part* part = nullptr)
    {
        if (!part) {
            part = new Part;
            // A far corner keeps the view still while the tests draw near the origin.
            part->appendIsland(KitIsland(KitPath({new LineElement(-500, -500, -499, -500)}), IslandOpen));
        }
        return openDrafting(part, "drawing");
    }
    // Lines sent as the bar sends them.
    void enter(std::initializer_list<const char*> lines)
    {
        for (const char* line : lines)
            canvas->enterCommand(line);
    }
    Island* newest() const { return canvas->workingPart->island(canvas->workingPart->islandCount() - 1); }
    int islands() const { return canvas->workingPart->islandCount(); }
};

}  // namespace

TEST_F(DrawingOnScreen, RectanglesRoundTheirCornersAndLoseTheirShortSidesAtHalfTheSmallerSide)
{
    open();
    const struct {
        const char* radius;
        double r;
        int lines, arcs;
    } cases[] = {{"0", 0, 4, 0}, {"10", 10, 4, 4}, {"25", 25, 2, 4}};
    for (const auto& k : cases) {
        const int before = islands();
        typeLine("rectangle");
        typeLine("0,0");
        typeLine("100,50");
        typeLine(k.radius);
        ASSERT_EQ(islands(), before + 1) << k.radius;
        Island* drawn = newest();
        EXPECT_EQ(DrawCountKind(drawn, KindLine), k.lines) << k.radius;
        EXPECT_EQ(DrawCountKind(drawn, KindArc), k.arcs) << k.radius;
        EXPECT_TRUE(drawn->isClosed(true)) << k.radius;
        const double area = 5000 - (4 - DrawTestPi) * k.r * k.r;
        EXPECT_NEAR(std::fabs(drawn->signedArea()), area, 1e-6 * area) << k.radius;
        DrawRecord(std::string("rectangle_r") + k.radius, drawn, area, 0.001);
    }
    // A box without height adds nothing.
    const int before = islands();
    enter({"rectangle", "0,0", "100,0", "0"});
    EXPECT_EQ(islands(), before);
    EXPECT_EQ(word(), "default");
}

TEST_F(DrawingOnScreen, InInchesACircleTakesItsInchRadiusAndARectangleItsInchCorners)
{
    GetDatabase().setup().unitSystem = 1;
    struct Metric {
        ~Metric() { GetDatabase().setup().unitSystem = 0; }
    } back;
    PartCanvas& c = open();
    ASSERT_FALSE(CurrentUnits().isMetric());
    // The radius offered is an inch; the right button takes it.
    enter({"circle", "1.5,1.5"});
    c.finishStep(0);
    auto* circle = dynamic_cast<CircleElement*>(newest()->path(0)->element(0));
    ASSERT_NE(circle, nullptr);
    EXPECT_NEAR(circle->r, 1, 1e-12);
    c.finishStep(0);
    enter({"rectangle", "0,0", "2.5,1.25", "0.25"});
    Island* drawn = newest();
    EXPECT_EQ(DrawCountKind(drawn, KindLine), 4);
    EXPECT_EQ(DrawCountKind(drawn, KindArc), 4);
    const double area = 2.5 * 1.25 - (4 - DrawTestPi) * 0.0625;
    EXPECT_NEAR(std::fabs(drawn->signedArea()), area, 1e-9);
    DrawRecord("rectangle_inch", drawn, area, 0.001);
    // Half the smaller side: the short sides go.
    enter({"rectangle", "0,2", "2.5,3.25", "0.625"});
    EXPECT_EQ(DrawCountKind(newest(), KindLine), 2);
    EXPECT_EQ(DrawCountKind(newest(), KindArc), 4);
}

TEST_F(DrawingOnScreen, AnEllipseOfTwentyIsFortyArcsCloseToItsArea)
{
    PartCanvas& c = open();
    enter({"ellipse", "0,0", "100,0", "40", "20"});
    ASSERT_EQ(islands(), 2);
    Island* drawn = newest();
    EXPECT_EQ(DrawCountKind(drawn, KindArc), 40);
    EXPECT_TRUE(drawn->isClosed(true));
    const double area = DrawTestPi * 100 * 40;
    EXPECT_NEAR(std::fabs(drawn->signedArea()), area, 0.005 * area);
    DrawRecord("ellipse", drawn, area, 0.005);
    // Turned with its first axis.
    enter({"ellipse", "0,0", "0,100", "40", "4"});
    EXPECT_EQ(DrawCountKind(newest(), KindArc), 8);
    Extent box;
    newest()->extents(box, MaskContour);
    EXPECT_NEAR(box.maxY() - box.minY(), 200, 1);
    EXPECT_NEAR(box.maxX() - box.minX(), 80, 1);
    (void)c;
}

TEST_F(DrawingOnScreen, TwoSegmentsAndCCloseATriangleAndTheRightButtonKeepsAnOpenLine)
{
    PartCanvas& c = open();
    typeLine("line");
    typeLine("0,0");
    typeLine("100,0");
    typeLine("100,100");
    typeLine("c");
    ASSERT_EQ(islands(), 2);
    Island* triangle = newest();
    EXPECT_EQ(DrawCountKind(triangle, KindLine), 3);
    EXPECT_TRUE(triangle->isClosed(true));
    EXPECT_NEAR(std::fabs(triangle->signedArea()), 5000, 1e-6);
    DrawRecord("triangle", triangle, 5000, 1e-6);
    EXPECT_EQ(word(), "default");
    EXPECT_EQ(c.rubberLine, nullptr);

    // The right button ends an open polyline into the part; a second click on the same place adds nothing.
    enter({"line", "0,200", "50,200", "50,200", "50,250"});
    c.finishStep(0);
    ASSERT_EQ(islands(), 3);
    EXPECT_EQ(DrawCountKind(newest(), KindLine), 2);
    EXPECT_FALSE(newest()->isClosed(true));
    ASSERT_NE(c.lastDrawnElement, nullptr);
    EXPECT_TRUE(DrawNear(c.lastDrawnElement->endPoint(), 50, 250));
    // Drawn on layer 0 it stays an island of its own even from the end of the last one.
    enter({"line", "50,250", "80,250"});
    c.finishStep(0);
    EXPECT_EQ(islands(), 4);
}

TEST_F(DrawingOnScreen, TheEndsOfALineBeingDrawnAreSnapPointsUntilItIsDone)
{
    PartCanvas& c = open();
    c.snaps.snapMaskMode = true;
    c.snaps.snapMask = c.snaps.snapMaskSaved = SnapBit(SnapEnd);
    auto draftEnds = [&c] {
        std::vector<std::pair<double, double>> ends;
        for (SnapPoint* s : c.snaps.snapPoints)
            if (s && s->tag == SnapTagDraft && s->kind == SnapEnd)
                ends.emplace_back(s->point.x, s->point.y);
        std::sort(ends.begin(), ends.end());
        return ends;
    };
    enter({"line", "0,0", "100,0", "100,100"});
    EXPECT_EQ(draftEnds(), (std::vector<std::pair<double, double>>{{0, 0}, {100, 0}, {100, 100}}));
    // A zoom in the middle keeps them.
    c.refresh(0, 1);
    EXPECT_EQ(draftEnds().size(), 3u);
    // A click a few pixels from the first point lands on it: the right button then leaves a closed outline.
    ClickAt(c, Point3(c.pixelLength(3), c.pixelLength(2), 0));
    c.finishStep(0);
    ASSERT_EQ(islands(), 2);
    EXPECT_TRUE(newest()->isClosed(true));
    EXPECT_NEAR(std::fabs(newest()->signedArea()), 5000, 1e-9) << OutlineRing(newest());
    EXPECT_TRUE(draftEnds().empty());
    // Dropped with the outline when the drawing is abandoned.
    enter({"line", "300,0", "400,0"});
    EXPECT_EQ(draftEnds().size(), 2u);
    c.resetTransient();
    EXPECT_TRUE(draftEnds().empty());
}

TEST_F(DrawingOnScreen, OnALayerALineFromAnOutlinesEndJoinsItAndCMakesAnIslandOfItsOwn)
{
    auto* part = new Part;
    Island* open = KitIsland(KitPath({new LineElement(0, 0, 100, 0)}), IslandOpen);
    open->setLayer(3);
    part->appendIsland(open);
    Island* other = KitIsland(KitPath({new LineElement(0, 300, 100, 300)}), IslandOpen);
    other->setLayer(4);
    part->appendIsland(other);
    PartCanvas& c = this->open(part);
    c.currentLayer = 3;
    // From the end, and to the start (drawn backwards onto it): both chain on, no new island.
    enter({"line", "100,0", "100,50"});
    c.finishStep(0);
    enter({"line", "-50,0", "0,0"});
    c.finishStep(0);
    ASSERT_EQ(islands(), 2);
    Island* joined = c.workingPart->island(0);
    ASSERT_EQ(joined->path(0)->count(), 3);
    EXPECT_TRUE(DrawNear(joined->path(0)->element(0)->startPoint(), -50, 0));
    EXPECT_TRUE(DrawNear(joined->path(0)->element(2)->endPoint(), 100, 50));
    // An arc from the outline's end chains on as a line does.
    enter({"arcs", "100,50", "110,60", "100,70"});
    c.finishStep(0);
    ASSERT_EQ(islands(), 2);
    ASSERT_EQ(joined->path(0)->count(), 4);
    ASSERT_NE(dynamic_cast<ArcElement*>(joined->path(0)->element(3)), nullptr);
    EXPECT_TRUE(DrawNear(joined->path(0)->element(3)->startPoint(), 100, 50, 1e-9));
    EXPECT_TRUE(DrawNear(joined->path(0)->element(3)->endPoint(), 100, 70, 1e-9));
    // Another layer's end is no join; nor is a line closed with "c".
    enter({"line", "100,300", "100,350"});
    c.finishStep(0);
    EXPECT_EQ(islands(), 3);
    enter({"line", "100,50", "0,50", "c"});
    EXPECT_EQ(islands(), 4);
    EXPECT_TRUE(newest()->isClosed(true));
    EXPECT_NE(c.latestUndoForPart(), nullptr);
}

TEST_F(DrawingOnScreen, ArcsChainTheirLastPointAndPointsInALineMakeNoArc)
{
    PartCanvas& c = open();
    enter({"arcs", "0,0", "10,10", "20,0", "30,-10", "40,0"});
    ASSERT_EQ(islands(), 3);
    auto* first = dynamic_cast<ArcElement*>(c.workingPart->island(1)->path(0)->element(0));
    auto* second = dynamic_cast<ArcElement*>(c.workingPart->island(2)->path(0)->element(0));
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(DrawNear(first->centre(), 10, 0));
    EXPECT_NEAR(first->r, 10, 1e-9);
    EXPECT_TRUE(first->clockwise);
    EXPECT_TRUE(DrawNear(second->startPoint(), 20, 0, 1e-9));
    EXPECT_TRUE(DrawNear(second->centre(), 30, 0));
    EXPECT_FALSE(second->clockwise);
    EXPECT_EQ(word(), "arcs");
    c.finishStep(0);
    EXPECT_EQ(word(), "default");

    for (const char* third : {"20,0", "0,20"}) {
        const int before = islands();
        enter({"arcs", "0,0", third[0] == '2' ? "10,0" : "0,10", third});
        EXPECT_EQ(islands(), before) << third;
        c.finishStep(0);
    }
}

TEST_F(DrawingOnScreen, TheTangentArcTurnsLeftAndATooShortRadiusCentresOnTheChord)
{
    PartCanvas& c = open();
    enter({"line", "0,0", "10,0"});
    c.finishStep(0);
    enter({"arc4", "20,10"});
    auto* tangent = dynamic_cast<ArcElement*>(newest()->path(0)->element(0));
    ASSERT_NE(tangent, nullptr);
    EXPECT_FALSE(tangent->clockwise);
    EXPECT_NEAR(tangent->r, 10, 1e-9);
    EXPECT_TRUE(DrawNear(tangent->centre(), 10, 10, 1e-9));
    EXPECT_TRUE(DrawNear(tangent->endPoint(), 20, 10, 1e-9));

    // arc1: start, end, then a radius below half the chord.
    enter({"arc1", "0,100", "20,100", "5"});
    auto* half = dynamic_cast<ArcElement*>(newest()->path(0)->element(0));
    ASSERT_NE(half, nullptr);
    EXPECT_TRUE(DrawNear(half->centre(), 10, 100, 1e-9));
    EXPECT_NEAR(half->r, 10, 1e-9);
    // A radius that spans the chord: the centre nearer the half circle's, on the chord's bisector.
    enter({"arc1", "0,200", "20,200", "26"});
    auto* wide = dynamic_cast<ArcElement*>(newest()->path(0)->element(0));
    ASSERT_NE(wide, nullptr);
    EXPECT_NEAR(wide->r, 26, 1e-9);
    EXPECT_NEAR(wide->cx, 10, 1e-9);
    EXPECT_NEAR(std::fabs(wide->cy - 200), 24, 1e-9);
    // arc2: start, centre, and an included angle of 90.
    enter({"arc2", "100,0", "100,-50", "90"});
    auto* quarter = dynamic_cast<ArcElement*>(newest()->path(0)->element(0));
    ASSERT_NE(quarter, nullptr);
    EXPECT_NEAR(quarter->r, 50, 1e-9);
    EXPECT_NEAR(quarter->sweep(), 90, 1e-6);
    EXPECT_EQ(word(), "default");
}

TEST_F(DrawingOnScreen, ACircleTakesItsTypedRadiusAndIsPicked)
{
    PartCanvas& c = open();
    enter({"circle", "50,50", "20"});
    ASSERT_EQ(islands(), 2);
    auto* circle = dynamic_cast<CircleElement*>(newest()->path(0)->element(0));
    ASSERT_NE(circle, nullptr);
    EXPECT_NEAR(circle->r, 20, 1e-12);
    EXPECT_EQ(c.pickedItems.count(), 1);
    DrawRecord("circle", newest(), DrawTestPi * 400, 0.001);
    c.finishStep(0);
    EXPECT_EQ(word(), "default");
}

TEST_F(DrawingOnScreen, TheMapperUnrollsHeightsOverItsAxis)
{
    auto* part = new Part;
    for (double y : {100.0, 50.0, 0.0})
        part->appendIsland(KitIsland(KitPath({new LineElement(10, y, 11, y)}), IslandOpen));
    PartCanvas& c = open(part);
    // The part reaches the editor moved to its corner: x as it came.
    const double x = c.workingPart->island(0)->path(0)->element(0)->startPoint().x;
    enter({"a", "mapper"});
    ASSERT_EQ(c.pickedItems.count(), 3);
    ASSERT_EQ(c.currentStepKind(), StepKind::Point);
    enter({"0,0", "200,0", "100"});
    EXPECT_EQ(word(), "default");
    const double expected[] = {100 * DrawTestPi / 2, 100 * DrawTestPi / 6, 0};
    for (int i = 0; i < 3; ++i) {
        PathElement* e = c.workingPart->island(i)->path(0)->element(0);
        EXPECT_NEAR(e->startPoint().y, expected[i], 1e-6) << i;
        EXPECT_NEAR(e->startPoint().x, x, 1e-9) << i;
    }
    // Along a slanted axis the same: a point on the axis stays.
    EXPECT_NEAR(UnrolledHeight(-50, 100), -100 * DrawTestPi / 6, 1e-9);
    EXPECT_NEAR(UnrolledHeight(150, 100), 100 * DrawTestPi / 2, 1e-9);
}

TEST_F(DrawingOnScreen, MarksCountUpAndIpReplacesAndTheReadoutCanBeOff)
{
    PartCanvas& c = open(RectangleAndArc());
    for (int i = 0; i < 3; ++i)
        c.placeMark(Point3(0, 10.0 * i, 0));
    c.markKind = 16;
    c.placeMark(Point3(100, 0, 0));
    c.markKind = 4;
    c.placeMark(Point3(100, 50, 0));
    c.placeMark(Point3(0, 50, 0));
    std::vector<std::string> texts;
    for (Island* island : c.workingPart->islands)
        for (IslandPath* path : island->paths)
            for (PathElement* e : path->elements)
                if (auto* mark = dynamic_cast<MarkElement*>(e))
                    texts.push_back(mark->text.c_str());
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"Ip", "R1", "R2", "R3", "R4"}));

    // The rubber line's readout in pane 1, and none while it is off.
    enter({"line", "0,0"});
    c.currentPoint = Point3(30, 40, 0);
    Point3 p(30, 40, 0);
    c.moveRubberLine(&p);
    EXPECT_NE(std::string(c.editor->statusBar->pane(1)->text().c_str()).find("@"), std::string::npos);
    c.editor->statusBar->setPaneText("kept", 1);
    c.enterCommand("ruler");
    c.editor->statusBar->setPaneText("kept", 1);
    Point3 q(60, 80, 0);
    c.moveRubberLine(&q);
    EXPECT_STREQ(c.editor->statusBar->pane(1)->text().c_str(), "kept");
}

TEST(DraftGeometry, BulgeTangentAndRadiusCentres)
{
    EXPECT_TRUE(DrawNear(BulgePoint(Point3(5, 7, 0), Point3(0, 0, 0), Point3(10, 0, 0)), 5, 7));
    EXPECT_TRUE(DrawNear(BulgePoint(Point3(1, -3, 0), Point3(0, 0, 0), Point3(10, 0, 0)), 5, -3));
    ArcElement arc;
    EXPECT_FALSE(TangentArcThrough(Point3(10, 0, 0), 0, Point3(30, 0, 0), arc));
    ASSERT_TRUE(TangentArcThrough(Point3(10, 0, 0), 0, Point3(20, -10, 0), arc));
    EXPECT_TRUE(arc.clockwise);
    EXPECT_TRUE(DrawNear(arc.centre(), 10, -10, 1e-9));
    EXPECT_TRUE(DrawNear(ArcCentreForRadius(Point3(0, 0, 0), Point3(10, 0, 0), 13, Point3(5, -1, 0)), 5, -12, 1e-9));
    Point3 t1, t2;
    ASSERT_TRUE(TangentLineBetween(Point3(0, 0, 0), 10, Point3(100, 0, 0), 10, false, Point3(50, 20, 0), t1, t2));
    EXPECT_TRUE(DrawNear(t1, 0, 10, 1e-9));
    EXPECT_TRUE(DrawNear(t2, 100, 10, 1e-9));
    ASSERT_TRUE(TangentLineBetween(Point3(0, 0, 0), 10, Point3(100, 0, 0), 10, true, Point3(100, -20, 0), t1, t2));
    EXPECT_NEAR(std::hypot(t1.x, t1.y), 10, 1e-9);
    EXPECT_NEAR(std::hypot(t2.x - 100, t2.y), 10, 1e-9);
    EXPECT_GT(t1.y, 0);
    EXPECT_LT(t2.y, 0);
}
