// The shared drawing routines: holes at a running spacing (and the spacings that never step), hole rows,
// the outline point numbers of round sections, rounded rectangles, cone sectors and arc strips measured
// here and by shapely, bevelled seam edges, the notches of duct-end edges and connector tabs.

#include "items/model/tests/DrawingTestKit.h"

#include "geometry/CircleElement.h"
#include "geometry/ElementIterator.h"
#include "geometry/NotchElement.h"
#include "geometry/tests/CheckerTestKit.h"

#include <cmath>

using namespace itemtest;

namespace {

int CountKind(const IslandPath& path, int kind)
{
    int n = 0;
    for (const PathElement* element : path.elements)
        n += element && element->kind == kind;
    return n;
}

// A new part with a 400 x 400 outline round the origin.
void DrawSquareOutline(Item& item)
{
    item.beginPart();
    item.beginIsland(IslandOuter, 1);
    item.beginPath(1, 0);
    item.setPenPosition(-200, 200);
    item.lineBy(400, 0);
    item.lineBy(0, -400);
    item.lineBy(-400, 0);
    item.lineBy(0, 400);
    item.finishPath();
    item.finishIsland(0, 0);
}

} // namespace

// The metric tolerance of a running spacing is 0.04 x 25 = 1, the imperial one 0.04.
TEST_F(DrawingTest, HolesFollowTheRunningSpacingAlongAnEdge)
{
    struct Case {
        bool imperial;
        double length, spacing, toNext;
        std::vector<double> holesAt;
        double answer;
    } cases[] = {
        {false, 100, 30, 10, {10, 40, 70, 100}, 30},
        {false, 100, 30, 120, {}, 20},
        {false, 100, 30, 100.5, {100.5}, 30.5},     // within the tolerance past the end: placed there
        {false, 100, 30, 0, {0, 30, 60, 90}, 20},
        // Spacings that would never step or step thousands of times: the first hole only, no next one.
        {false, 100, 0, 10, {10}, NoNextHole},
        {false, 100, -5, 10, {10}, NoNextHole},
        {false, 100, 0.5, 10, {10}, NoNextHole},
        {true, 4, 1.2, 0.4, {0.4, 1.6, 2.8, 4.0}, 1.2},
        {true, 4, 0.02, 0.4, {0.4}, NoNextHole},
    };
    for (const Case& c : cases) {
        setImperial(c.imperial);
        item->beginPart();
        item->setPenPosition(5, 7);
        double answer = item->placeHolesAlongLine(c.length, 90, 6, c.spacing, c.toNext, 0, 0);
        EXPECT_NEAR(answer, c.answer, 1e-9) << c.length << " spacing " << c.spacing << " toNext " << c.toNext;
        std::vector<Point3> holes = holeCentres();
        ASSERT_EQ(holes.size(), c.holesAt.size()) << "spacing " << c.spacing << " toNext " << c.toNext;
        for (size_t i = 0; i < holes.size(); ++i) {
            EXPECT_NEAR(holes[i].x, 5, 1e-9);
            EXPECT_NEAR(holes[i].y, 7 + c.holesAt[i], 1e-9);
        }
        EXPECT_NEAR(item->penY, 7 + c.length, 1e-9) << "the pen ends at the edge's end";
    }
}

TEST_F(DrawingTest, RunningHolesAlternateSizesAndCodes)
{
    item->beginPart();
    item->placeHolesAlongLine(100, 0, 10, 30, 10, 0, 0, 6);
    std::vector<double> radii;
    for (int i = 0; i < item->currentPart->islandCount(); ++i)
        radii.push_back(static_cast<CircleElement*>(item->currentPart->island(i)->path(0)->element(0))->r);
    EXPECT_EQ(radii, (std::vector<double>{5, 3, 5, 3}));

    // With codes, -1000 and -1001 are point marks (on the mark and cut layers) and -1002 nothing; without
    // codes they are diameters below 0, which draw nothing.
    struct Case {
        double size;
        int codes;
        int islands;
    } cases[] = {{HoleCodeMarkLine, 1, 4}, {HoleCodeMarkCut, 1, 4}, {HoleCodeNothing, 1, 0}, {HoleCodeMarkLine, 0, 0}};
    for (const Case& c : cases) {
        item->beginPart();
        item->placeHolesAlongLine(100, 0, c.size, 30, 10, c.codes, 0);
        ASSERT_EQ(item->currentPart->islandCount(), c.islands) << c.size << " codes " << c.codes;
        if (c.islands) {
            const Island* mark = item->currentPart->island(0);
            EXPECT_EQ(mark->kind, IslandOpen);
            EXPECT_EQ(mark->path(0)->element(0)->kind, KindPoint);
        }
    }
}

TEST_F(DrawingTest, HolesFollowTheRunningSpacingAlongAnArc)
{
    // A quarter circle of radius 100 from 0 to 90 degrees: the pen on it at 0 puts its centre at (0, 0).
    const double quarter = 50 * Pi;
    item->beginPart();
    item->setPenPosition(100, 0);
    double answer = item->placeHolesAlongArc(100, 0, 90, 0, 4, quarter / 3, 0, 0, 0);
    EXPECT_NEAR(answer, quarter / 3, 1e-9);
    std::vector<Point3> holes = holeCentres();
    ASSERT_EQ(holes.size(), 4u);
    for (size_t i = 0; i < holes.size(); ++i) {
        EXPECT_NEAR(holes[i].x, 100 * cosd(30.0 * i), 1e-9);
        EXPECT_NEAR(holes[i].y, 100 * sind(30.0 * i), 1e-9);
    }
    // Clockwise from 90 back to 0, the next hole beyond the arc.
    item->beginPart();
    item->setPenPosition(0, 100);
    EXPECT_NEAR(item->placeHolesAlongArc(100, 90, 0, 1, 4, 20, quarter + 30, 0, 0), 30, 1e-9);
    EXPECT_TRUE(holeCentres().empty());
    EXPECT_NEAR(item->penX, 100, 1e-9);
    EXPECT_NEAR(item->penY, 0, 1e-9);
    // A spacing of 0: one hole, the pen at the arc's end, no next hole.
    item->beginPart();
    item->setPenPosition(100, 0);
    EXPECT_EQ(item->placeHolesAlongArc(100, 0, 90, 0, 4, 0, 10, 0, 0), NoNextHole);
    EXPECT_EQ(holeCentres().size(), 1u);
    EXPECT_NEAR(item->penX, 0, 1e-9);
    EXPECT_NEAR(item->penY, 100, 1e-9);
}

TEST_F(DrawingTest, HoleRowsCountTheirLastHoleOnlyWhenAsked)
{
    struct Case {
        int count, lastToo, restore;
        size_t holes;
        double penX;
    } cases[] = {{4, 0, 0, 3, 20}, {4, 1, 0, 4, 20}, {4, 1, 1, 4, 0}, {1, 1, 0, 1, 0}, {0, 0, 0, 0, 0},
                 {0, 1, 0, 0, 0}, {-3, 1, 0, 0, 0}};
    for (const Case& c : cases) {
        item->beginPart();
        item->drawHoleRow(2, c.count, 5, 10, 0, c.lastToo, c.restore);
        std::vector<Point3> holes = holeCentres();
        EXPECT_EQ(holes.size(), c.holes) << "count " << c.count << " lastToo " << c.lastToo;
        // The end gaps at both ends of the row, the inner gap between.
        if (holes.size() == 4) {
            EXPECT_NEAR(holes[3].x - holes[2].x, 5, 1e-9);
        }
        if (holes.size() >= 3) {
            EXPECT_NEAR(holes[2].x - holes[1].x, 10, 1e-9);
        }
        EXPECT_NEAR(item->penX, c.penX, 1e-9);
    }
}

TEST(SegmentNumbers, QuadrantPointsAreDoubled)
{
    struct Case {
        double angle;
        int n, fullTurn, index;
    } cases[] = {{0, 24, 0, 0},   {90, 24, 0, 8},   {180, 24, 0, 16}, {270, 24, 0, 24}, {360, 24, 1, 32},
                 {360, 24, 0, 0}, {45, 24, 0, 4},   {300, 24, 0, 27}, {-90, 24, 0, 24}, {100, 24, 0, 10},
                 {90, 16, 0, 6},  {270, 16, 0, 18}, {90, 48, 0, 14}};
    for (const Case& c : cases)
        EXPECT_EQ(Item::segmentIndexForAngle(c.angle, c.n, c.fullTurn), c.index) << c.angle << " n " << c.n;
    EXPECT_EQ(Item::angleForSegmentIndex(8, 24, 0), 90);
    EXPECT_EQ(Item::angleForSegmentIndex(4, 24, 0), 45);
    EXPECT_EQ(Item::angleForSegmentIndex(0, 24, 1), 360);
    EXPECT_EQ(Item::angleForSegmentIndex(31, 24, 0), 0);

    // Every index comes back through its angle, except the neighbours of the quadrant points, which
    // stand for the quadrant point itself.
    for (int n : {16, 24, 48}) {
        const int quadrants[] = {0, (n + 8) / 4, (n + 8) / 2, (3 * n + 24) / 4};
        for (int i = 0; i <= n + 7; ++i) {
            int expected = i;
            for (int q : quadrants)
                if (i == q - 1 || i == q + 1 || (q == 0 && i == n + 7))
                    expected = q;
            EXPECT_EQ(Item::segmentIndexForAngle(Item::angleForSegmentIndex(i, n, 0), n, 0), expected)
                << "index " << i << " of " << n;
        }
    }
}

TEST_F(DrawingTest, RoundedRectanglesRunClockwiseOutsideAndCounterClockwiseAsHoles)
{
    const double area = 200 * 100 - (4 - Pi) * 100;   // 19,914.16
    struct Case {
        const char* name;
        int outer;
        double radius, shift;
        double area;
        int arcs, lines;
        double top;
    } cases[] = {
        {"rectangle_r10", 1, 10, 0, area, 4, 4, 0},
        {"rectangle_r10_hole", 0, 10, 0, -area, 4, 4, 0},
        {"rectangle_r0", 1, 0, 0, 20000, 0, 4, 0},
        {"rectangle_r10_hole_shift5", 0, 10, 5, -area, 4, 4, 5},
    };
    for (const Case& c : cases) {
        item->beginPart();
        item->setPenPosition(0, 0);
        EXPECT_EQ(item->drawRoundedRectangle(100, 200, c.outer, c.radius, 0, 0, c.shift, 0), 1);
        Island* island = item->currentPart->island(0);
        EXPECT_NEAR(island->signedArea(), c.area, 0.01) << c.name;
        const IslandPath& path = *island->path(0);
        EXPECT_EQ(CountKind(path, KindArc), c.arcs) << c.name;
        EXPECT_EQ(CountKind(path, KindLine), c.lines) << c.name;
        Extent box;
        island->extents(box, MaskContour);
        EXPECT_NEAR(box.max.y, c.top, 1e-9) << c.name << ": the top-left corner is the pen";
        EXPECT_NEAR(box.min.x, 0, 1e-9);
        EXPECT_NEAR(item->penX, c.outer ? c.radius : 0, 1e-9) << "the pen ends at the contour's start";
        item->finishPart(0, 0);
        DumpOutlines(c.name, *lastPart(), c.outer ? std::fabs(c.area) : -1);
    }
    // Centred on the pen; a plain rectangle part has its top-left corner at the origin.
    item->beginPart();
    item->setPenPosition(50, 50);
    item->drawRoundedRectangle(100, 200, 1, 10, 0, 1, 0, 0);
    Extent box;
    item->currentPart->island(0)->extents(box, MaskContour);
    EXPECT_NEAR(box.min.x, -50, 1e-9);
    EXPECT_NEAR(box.max.y, 100, 1e-9);
    item->drawRectanglePart(30, 40);
    lastPart()->island(0)->extents(box, MaskContour);
    EXPECT_NEAR(box.min.y, -30, 1e-9);
    EXPECT_NEAR(box.max.x, 40, 1e-9);
}

TEST_F(DrawingTest, HoleShapesAreClosedCounterClockwiseIslands)
{
    DrawSquareOutline(*item);
    item->setPenPosition(-150, 150);
    EXPECT_EQ(item->drawSlotHole(60, 20, -1, 0, 0, 30), 1);
    item->setPenPosition(140, 150);
    EXPECT_EQ(item->drawEllipseHole(40, 20, 36, 0), 1);
    item->setPenPosition(0, 0);
    item->drawCurvedSlots(120, 8, 60, 45, 4);
    item->drawHoleCircle(50, 6, 0, 6);
    item->setPenPosition(-180, -180);
    item->drawHoleGrid(3, 2, 20, 15, 4);
    EXPECT_NEAR(item->penX, -180, 1e-9) << "the grid leaves the pen where it started";
    Part* part = item->currentPart;
    ASSERT_EQ(part->islandCount(), 1 + 1 + 1 + 4 + 6 + 6);
    // The obround of 60 x 20: a 40 x 20 rectangle and a circle of radius 10.
    EXPECT_NEAR(part->island(1)->signedArea(), -(40 * 20 + Pi * 100), 0.01);
    EXPECT_NEAR(part->island(2)->signedArea(), -Pi * 40 * 20 * std::sin(2 * Pi / 36) / (2 * Pi / 36), 0.01);
    // A curved slot: the ring sector between 112 and 128 over 60 along the centre line, and two half ends.
    EXPECT_NEAR(part->island(3)->signedArea(), -(60 * 16 + Pi * 64), 0.01);
    for (int i = 1; i < part->islandCount(); ++i) {
        EXPECT_LT(part->island(i)->signedArea(), 0) << "hole " << i;
        EXPECT_EQ(part->island(i)->kind, IslandInner);
    }
    item->finishPart(0, 0);
    DumpOutlines("hole_shapes", *lastPart(), 160000);
}

// A hole drawn with the check goes again when the part checker refuses it: the strict check refuses holes
// across the outline, the plain one also holes outside it.
TEST_F(DrawingTest, CheckedHolesTheCheckerRefusesGo)
{
    RegisterDatabaseTable(MemberMachines, &ToolTypesOnly());
    DrawSquareOutline(*item);
    struct Case {
        const char* name;
        double x, y;
        bool slot;
        int check;
        int kept;
    } cases[] = {
        {"inside", 0, 0, false, 1, 1},
        {"across the edge", 200, 0, false, 1, 0},
        {"a slot inside, strict", 100, 100, true, 2, 1},
        {"a slot across the edge, strict", -200, 100, true, 2, 0},
        {"outside", 600, 0, false, 1, 0},
        {"outside, strict", 600, 0, false, 2, 1},
        {"across the edge, unchecked", 200, 0, false, 0, 1},
    };
    Part* part = item->currentPart;
    for (const Case& c : cases) {
        int before = part->islandCount();
        item->setPenPosition(c.x, c.y);
        int answer = c.slot ? item->drawSlotHole(60, 20, -1, 0, c.check, 0) : item->drawCircleHole(20, 0, 0, c.check);
        EXPECT_EQ(answer, c.kept) << c.name;
        EXPECT_EQ(part->islandCount(), before + c.kept) << c.name;
    }
    EXPECT_EQ(item->checkPart(nullptr, true), 0) << "the unchecked hole across the edge is refused now";
    RegisterDatabaseTable(MemberMachines, nullptr);
}

TEST_F(DrawingTest, ConeSectorsAndArcStrips)
{
    struct Cone {
        const char* name;
        double outer, inner, slope, sweep;
        double area;
    } cones[] = {
        {"cone_r300_r100_sweep90", 300, 100, 0, 90, 62831.853},
        {"cone_slope60", 300, 100, 60, 90, 125663.706},   // R and r doubled, the sweep halved
        {"cone_slope80", 300, 100, 80, 90, 80000 * Pi / 4 / cosd(75)},   // steeper than 75 taken as 75
        {"cone_slope75", 300, 100, 75, 90, 80000 * Pi / 4 / cosd(75)},
    };
    for (const Cone& c : cones) {
        item->drawConeSegmentPart(c.outer, c.inner, c.slope, c.sweep, 1, 2, 0, 1, 0);
        Part* part = lastPart();
        ASSERT_EQ(part->islandCount(), 1) << c.name;
        EXPECT_NEAR(part->island(0)->signedArea(), c.area, 0.01) << c.name;
        DumpOutlines(c.name, *part, c.area);
    }
    // The inner arc carries seam 1, the radial edges connectors 1 and 2; the outer arc is plain.
    const Island& cone = *item->parts.at(0)->island(0);
    int seams = 0, connectors = 0;
    for (const IslandPath* path : cone.paths) {
        seams += path->isSeamTag() && path->seamIndex() == 1;
        connectors += path->isConnectorTag() && path->count() > 0 && path->element(0)->kind == KindLine;
    }
    EXPECT_EQ(seams, 1);
    EXPECT_EQ(connectors, 2);

    int before = item->parts.count();
    item->drawConeSegmentPart(100, 100, 0, 90, 0, 0, 0, 0, 0);
    EXPECT_EQ(item->parts.count(), before) << "no cone without a ring between the radii";

    for (bool imperial : {false, true}) {
        setImperial(imperial);
        double scale = imperial ? 0.04 : 1;
        item->drawArcStripPart(100 * scale, 50 * scale, 90, 1, 1, 2, 0, 0);
        Extent box;
        lastPart()->island(0)->extents(box, MaskContour);
        EXPECT_NEAR(box.max.x - box.min.x, 157.0796 * scale, 1e-4);
        EXPECT_NEAR(box.max.y - box.min.y, 50 * scale, 1e-9);
        EXPECT_NEAR(lastPart()->island(0)->signedArea(), 157.0796 * 50 * scale * scale, 1e-2 * scale);
        DumpOutlines(imperial ? "arc_strip_imperial" : "arc_strip", *lastPart(), 7853.98 * scale * scale);
    }
    before = item->parts.count();
    item->drawArcStripPart(0, 50, 90, 1, 1, 2, 0, 0);
    EXPECT_EQ(item->parts.count(), before);
}

TEST_F(DrawingTest, BevelledSeamEdgesTakeAThirdEachOnShortEdges)
{
    struct Case {
        double length, startRun, finishRun;
        std::vector<double> plainBefore, seam, plainAfter;
    } cases[] = {
        {90, 0, 0, {14.1421}, {70}, {14.1421}},
        {15, 0, 0, {std::hypot(5.0, 10.0)}, {5}, {std::hypot(5.0, 10.0)}},
        {90, 4, 6, {}, {4, 14.1421, 70, 14.1421, 6}, {}},
    };
    for (const Case& c : cases) {
        item->beginPart();
        item->beginIsland(IslandOuter, 1);
        item->setPenPosition(0, 0);
        item->drawBevelledSeamEdge(c.length, 0, 1, 0, c.startRun, c.finishRun);
        EXPECT_NEAR(item->penX, c.length + c.startRun + c.finishRun, 1e-9) << "the edge ends on its line";
        EXPECT_NEAR(item->penY, 0, 1e-9);
        std::vector<std::vector<double>> expected;
        for (const auto* list : {&c.plainBefore, &c.seam, &c.plainAfter})
            if (!list->empty())
                expected.push_back(*list);
        ASSERT_EQ(item->currentIsland->pathCount(), int(expected.size())) << c.length;
        for (int p = 0; p < item->currentIsland->pathCount(); ++p) {
            IslandPath* path = item->currentIsland->path(p);
            ASSERT_EQ(path->count(), int(expected[size_t(p)].size()));
            for (int e = 0; e < path->count(); ++e)
                EXPECT_NEAR(path->element(e)->length(), expected[size_t(p)][size_t(e)], 1e-4);
            EXPECT_EQ(path->isSeamTag(), expected[size_t(p)] == c.seam) << "only the middle carries the seam";
        }
    }
}

// Corner notches of a duct-end edge: the wrapper flags switch them off when the takeoff settings ask.
TEST_F(DrawingTest, EdgeNotchesFollowTheWrapperFlags)
{
    struct Case {
        int edgeConnectorMode, partFlags;
        double length;
        int notchPaths, edgePaths;
    } cases[] = {
        {0, 5, 100, 2, 1}, {1, 0, 100, 2, 1}, {1, 1, 100, 1, 1}, {1, 4, 100, 1, 1}, {1, 5, 100, 0, 1},
        {0, 0, 0.01, 0, 0},   // not above 0.0004 x 25: nothing at all
    };
    for (const Case& c : cases) {
        takeoff().edgeConnectorMode = c.edgeConnectorMode;
        item->partFlags = c.partFlags;
        item->beginPart();
        item->beginIsland(IslandOuter, 1);
        item->drawEdgeWithConnectors(c.length, 90, 2, 1, 1, 1, 0, 0, 2, 3, -1, 7, 1, 1);
        int notches = 0, edges = 0;
        for (const IslandPath* path : item->currentIsland->paths) {
            if (path->count() == 1 && path->element(0)->kind == KindNamedNotch) {
                ++notches;
                EXPECT_EQ(static_cast<const NamedNotchElement*>(path->element(0))->value, 3)
                    << "the finish notch takes the start's value";
            } else {
                ++edges;
                EXPECT_EQ(path->connectorIndex(), 4);
                EXPECT_EQ(path->connectorReferenceNumber(), 2);
                EXPECT_EQ(path->useConnectorAllowanceB, 1);
                EXPECT_EQ(path->pathValue, 7);
            }
        }
        EXPECT_EQ(notches, c.notchPaths) << "mode " << c.edgeConnectorMode << " flags " << c.partFlags;
        EXPECT_EQ(edges, c.edgePaths);
    }
    // A missing reference still draws the edge, without a tag.
    item->beginPart();
    item->beginIsland(IslandOuter, 1);
    item->drawConnectorEdge(50, 0, 9, 0, 0, 0, 1, 0, 0, 0);
    ASSERT_EQ(item->currentIsland->pathCount(), 1);
    EXPECT_EQ(item->currentIsland->path(0)->connectorIndex(), 0);
    EXPECT_EQ(item->currentIsland->path(0)->connectorReferenceNumber(), -1);
}

TEST_F(DrawingTest, ConnectorTabsAreCentredAlongTheEdge)
{
    takeoff().spacingThreshold = 10;
    takeoff().spacingSize = 50;
    struct Case {
        double distance;
        int end;
        std::vector<double> centres;
    } cases[] = {
        {300, 1, {250, 500, 750}},
        {0, 1, {}},       // a spacing of 0 would count millions of tabs: none
        {-20, 1, {}},
        {300, 2, {}},     // connector record 4 asks for no tabs
    };
    for (const Case& c : cases) {
        takeoff().spacingDistance = c.distance;
        item->beginPart();
        item->setPenPosition(0, 0);
        item->drawConnectorTabs(c.end, 1000, 0);
        Part* part = item->currentPart;
        ASSERT_EQ(part->islandCount(), int(c.centres.size())) << c.distance << " end " << c.end;
        for (int i = 0; i < part->islandCount(); ++i) {
            PathElement* tab = part->island(i)->path(0)->element(0);
            EXPECT_NEAR((tab->startPoint().x + tab->endPoint().x) / 2, c.centres[size_t(i)], 1e-9);
            EXPECT_NEAR(tab->startPoint().y, 10, 1e-9) << "set in by the threshold";
            EXPECT_NEAR(tab->length(), 50, 1e-9);
        }
        EXPECT_EQ(item->penX, 0) << "the drawing state comes back";
    }
}

TEST_F(DrawingTest, SelectionOfSeamsAndConnectors)
{
    item->useSeam(2, 1, 1, 3);
    EXPECT_EQ(item->seamIndex, 2);
    EXPECT_EQ(item->seamReferenceNumber, 2);
    EXPECT_EQ(item->seamLetter, 3);
    item->useSeam(7, 0, 0, 0);
    EXPECT_EQ(item->seamIndex, 0);
    EXPECT_EQ(item->seamReferenceNumber, -1);
    EXPECT_EQ(item->seamSide, 1) << "a missing reference leaves the side";
    item->useEndConnector(1, 2, 1, 1);
    EXPECT_EQ(item->connectorIndex, 3);
    EXPECT_EQ(item->connectorEnd, 2);
    item->useEndConnector(0, 0, 0, 0);
    EXPECT_EQ(item->connectorReferenceNumber, -1);
    EXPECT_EQ(item->connectorEnd, 2);
}

// Two holes near the ends of a seam, where both of its allowances leave room for them.
TEST_F(DrawingTest, SeamEndHolesNeedRoomInBothAllowances)
{
    struct Case {
        int seam;
        double diameter, inset;
        int mode;
        double length;
        std::vector<double> holesAt;
    } cases[] = {
        {1, 8, 0, 4, 200, {50, 150}},
        {1, 8, 30, 4, 200, {30, 170}},
        {1, 24, 0, 4, 200, {}},      // a radius of 12 does not fit an allowance of 10
        {2, 8, 0, 4, 200, {50, 150}},
        {2, 20, 0, 4, 200, {}},      // side 1 of seam 2 allows only 8
        {1, 8, 0, 4, 40, {10, 30}},
        {1, 8, 0, 4, 16, {}},        // the inset of 4 is no more than the radius
        {1, 8, 0, 4, 34, {8.5, 25.5}},
        {1, 8, 0, 0, 200, {}},       // no inset and no divisor: nothing rather than a division by 0
        {9, 8, 0, 4, 200, {}},       // no such seam
    };
    for (const Case& c : cases) {
        takeoff().seamValue1 = c.diameter;
        takeoff().seamValue2 = c.inset;
        takeoff().seamMode = c.mode;
        for (int restore : {0, 1}) {
            item->beginPart();
            item->setPenPosition(0, 0);
            item->drawSeamEndHoles(c.length, 0, c.seam, restore);
            std::vector<Point3> holes = holeCentres();
            ASSERT_EQ(holes.size(), c.holesAt.size()) << "seam " << c.seam << " length " << c.length;
            for (size_t i = 0; i < holes.size(); ++i) {
                EXPECT_NEAR(holes[i].x, c.holesAt[i], 1e-9);
                EXPECT_EQ(item->currentPart->island(int(i))->holeMark, 1);
            }
            double end = holes.empty() || restore ? 0 : c.length;
            EXPECT_NEAR(item->penX, end, 1e-9) << "restore " << restore;
        }
    }
}
