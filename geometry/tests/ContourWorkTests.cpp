// The contour work record: edge distances, the element services, gap closing and loop removal, and kerf
// compensation, on small islands whose results are worked out by hand (and left for the shapely check).

#include "geometry/tests/ContourWorkKit.h"

#include <cmath>
#include <memory>

namespace {

class ContourWorkTest : public UnitsTest {
protected:
    LeadShaperInstalled leadShaper;
    ContourTables tables;
};

TEST_P(ContourWorkTest, EdgeDistancesFollowTheModes)
{
    FakeMachine machine;
    machine.kerfWidths = {{"CT1", 2}, {"CT", 3}};
    IslandPath cut("CT1", 1), unknown("ZZ9", 1), noSide("CT1", 0), doubled("CT1", 0), right("CT1", 2), byType("CT", 1);
    doubled.toolingMode = ToolingDoubledLine;

    IslandOffset plain;
    EXPECT_EQ(plain.material, -1);
    EXPECT_EQ(plain.gauge, -1);
    for (IslandPath* path : {&cut, &unknown, &noSide, &doubled, &right})
        EXPECT_EQ(plain.halfKerf(*path), 0) << path->name.c_str();

    IslandOffset kerf(0, machine.asMachine(), 3, 4);
    EXPECT_TRUE(kerf.kerfMode && !kerf.allowanceMode);
    struct Case {
        IslandPath* path;
        double half;
    } cases[] = {{&cut, 1}, {&unknown, 0}, {&noSide, 0}, {&doubled, 1}, {&right, -1}, {&byType, 1.5}};
    for (const Case& c : cases)
        EXPECT_EQ(kerf.halfKerf(*c.path), c.half) << c.path->name.c_str() << " side " << c.path->directionCode;
    EXPECT_EQ(machine.material, 3);
    EXPECT_EQ(machine.gauge, 4);
    kerf.kerfSign = -1;
    EXPECT_EQ(kerf.halfKerf(right), 1);
    EXPECT_EQ(kerf.halfKerf(cut), -1);

    // Allowance mode wins when both are on; without either the record's own distance.
    IslandPath edge("CT1", 1);
    edge.setPathValue(7);
    IslandOffset both(0, machine.asMachine(), 3, 4);
    both.allowanceMode = 1;
    EXPECT_EQ(both.edgeDistance(edge), 7);
    both.setAllowanceMode(false);
    EXPECT_EQ(both.edgeDistance(edge), 1);
    IslandOffset none;
    none.distance = 5;
    EXPECT_EQ(none.edgeDistance(edge), 5);
    // An allowance that is not pending adds nothing.
    edge.allowanceFlag = 0;
    EXPECT_EQ(IslandOffset::pathAllowance(edge), 0);
    IslandOffset byAllowance(1, nullptr, 0, 0);
    EXPECT_TRUE(byAllowance.allowanceMode && !byAllowance.kerfMode);
}

TEST_P(ContourWorkTest, ElementServices)
{
    // ExtendLineElement: distance 0 answers 1 on anything, a line moves its end, an arc refuses.
    ArcElement arc(0, 0, 10, 0, 90, 0);
    EXPECT_EQ(ExtendLineElement(&arc, 0, 1), 1);
    EXPECT_EQ(ExtendLineElement(&arc, 5, 1), 0);
    EXPECT_POINT(arc.endPoint(), 0, 10);
    LineElement line(0, 0, 10, 0);
    EXPECT_EQ(ExtendLineElement(&line, 5, 1), 1);
    EXPECT_POINT(line.endPoint(), 15, 0);
    EXPECT_EQ(ExtendLineElement(&line, -3, 0), 1);
    EXPECT_POINT(line.startPoint(), 3, 0);

    Point3 p(10, 0), q(1, 1);
    EXPECT_EQ(NearerPointFirst(p, q, Point3(0, 0), Point3(2, 0)), 1);
    EXPECT_POINT(p, 1, 1);
    EXPECT_EQ(NearerPointFirst(p, q, Point3(0, 0), Point3(2, 0)), 0);

    // Parallel lines never join; crossing ones meet where they cross.
    LineElement a(0, 0, 10, 0), b(0, 5, 10, 5);
    JoinElements(&a, &b);
    EXPECT_POINT(a.endPoint(), 10, 0);
    EXPECT_POINT(b.startPoint(), 0, 5);
    LineElement c(5, 5, 5, 20);
    JoinElements(&a, &c);
    EXPECT_POINT(a.endPoint(), 5, 0);
    EXPECT_POINT(c.startPoint(), 5, 0);
    JoinElements(nullptr, &c);
}

TEST_P(ContourWorkTest, AxisRunsMoveIntoPathsOfTheirOwn)
{
    // A staircase: horizontal, vertical, slanted, vertical.
    auto build = [] {
        return EdgeIsland(IslandOpen, {LinePath({Point3(0, 0), Point3(10, 0), Point3(10, 10), Point3(20, 20),
                                                 Point3(20, 30)},
                                                false)});
    };
    IslandPath model("MT", 2);
    for (bool vertical : {true, false}) {
        std::unique_ptr<Island> island(build());
        SeparateAxisRuns(island.get(), &model, -1, vertical);
        // Every element on the axis sits in a path of the model's; nothing else does.
        int onAxis = 0;
        for (IslandPath* path : island->paths)
            for (PathElement* e : path->elements) {
                const bool isVertical = std::fabs(e->startPoint().x - e->endPoint().x) < UnitTolerance();
                const bool isHorizontal = std::fabs(e->startPoint().y - e->endPoint().y) < UnitTolerance();
                const bool wanted = vertical ? isVertical : isHorizontal;
                EXPECT_EQ(path->name.equals("MT"), wanted) << (vertical ? "vertical" : "horizontal");
                onAxis += wanted;
            }
        EXPECT_EQ(onAxis, vertical ? 2 : 1);
        EXPECT_EQ(CountKind(*island, KindLine), 4);
        EXPECT_EQ(island->pathCount(), vertical ? 4 : 2);
    }
    // A run that ends the path is dropped on request (the last vertical one); earlier runs stay.
    for (bool drop : {false, true}) {
        std::unique_ptr<Island> island(build());
        SeparateAxisRuns(island.get(), &model, -1, true, drop);
        EXPECT_EQ(island->pathCount(), drop ? 3 : 4);
        EXPECT_EQ(CountKind(*island, KindLine), drop ? 3 : 4);
        EXPECT_TRUE(island->path(island->pathCount() - 1)->name.equals("MT") != drop);
    }
}

// --- gap closing and loop removal

Island* RaisedSquare(double allowance)
{
    return EdgeIsland(IslandOuter, {EdgePath(Point3(0, 0), Point3(0, 100), allowance),
                                    EdgePath(Point3(0, 100), Point3(100, 100), allowance),
                                    EdgePath(Point3(100, 100), Point3(100, 0), allowance),
                                    EdgePath(Point3(100, 0), Point3(0, 0), allowance)});
}

TEST_P(ContourWorkTest, ConvexCornersStayOpenUntilTheLoopsAreRemoved)
{
    std::unique_ptr<Island> island(RaisedSquare(10));
    IslandOffset work(1, nullptr, -1, -1);
    ASSERT_EQ(work.offsetEdges(island.get()), 1);
    ElementIterator start(MaskContour, island.get());
    EXPECT_EQ(work.closeGaps(start, 0, nullptr, 0, 0), 1);
    EXPECT_CORNERS(*island, Point3(-10, 0), Point3(0, 110), Point3(110, 100), Point3(100, -10));
    EXPECT_EQ(work.removeLoops(nullptr, 0, 0), 1);
    EXPECT_CORNERS(*island, Point3(-10, -10), Point3(-10, 110), Point3(110, 110), Point3(110, -10));
    ContourRecorder::record("raised_square", *island,
                            {Point3(-10, -10), Point3(-10, 110), Point3(110, 110), Point3(110, -10)}, metric);
}

TEST_P(ContourWorkTest, RaisedSeamEdgesOfAnAnnularSectorStandAsFlaps)
{
    // A ring's piece: the inner arc, the end edge out at sa, the outer arc back, the start edge in along the
    // x axis. Each radial edge moves out by its seam side's allowance, and its ends are closed square to it
    // (the flap folds along the old edge), the arcs keeping their radii and ends.
    tables.seams[1].allowance[0] = 25;
    tables.seams[1].allowance[1] = 8;
    const double Ri = 200, Ro = 300;
    struct Case {
        double sa;
        int endSide, startSide;
    } cases[] = {{90, 0, 1}, {60, 1, 0}, {120, 0, 0}, {180, 1, 1}};
    for (const Case& c : cases) {
        const double de = tables.seams[1].allowance[c.endSide], ds = tables.seams[1].allowance[c.startSide];
        const double a = c.sa * Pi / 180;
        auto* inner = new IslandPath("CT", 1);
        inner->append(new ArcElement(0, 0, Ri, 0, c.sa, 0));
        auto* outer = new IslandPath("CT", 1);
        outer->append(new ArcElement(0, 0, Ro, c.sa, 0, 1));
        const Point3 u(std::cos(a), std::sin(a)), n(-de * std::sin(a), de * std::cos(a));
        std::unique_ptr<Island> island(EdgeIsland(
            IslandOuter, {inner, SeamEdge(Point3(Ri * u.x, Ri * u.y), Point3(Ro * u.x, Ro * u.y), 1, c.endSide), outer,
                          SeamEdge(Point3(Ro, 0), Point3(Ri, 0), 1, c.startSide)}));
        IslandOffset work(1, nullptr, -1, -1);
        ASSERT_EQ(work.offsetEdges(island.get()), 1) << c.sa;
        ASSERT_EQ(work.finishCurrentIsland(), 1) << c.sa;
        work.clear();
        EXPECT_CORNERS(*island, Point3(Ri, -ds), Point3(Ri, 0), Point3(Ri * u.x, Ri * u.y),
                       Point3(Ri * u.x + n.x, Ri * u.y + n.y), Point3(Ro * u.x + n.x, Ro * u.y + n.y),
                       Point3(Ro * u.x, Ro * u.y), Point3(Ro, 0), Point3(Ro, -ds))
            << c.sa;
        EXPECT_EQ(CountKind(*island, KindLine), 6) << c.sa;
        EXPECT_EQ(CountKind(*island, KindArc), 2) << c.sa;
        for (IslandPath* path : island->paths) {
            EXPECT_EQ(path->allowanceFlag, 0) << c.sa << ": raised once";
            for (PathElement* e : path->elements) {
                if (e->kind == KindArc)
                    EXPECT_NEAR(e->radius(), e->radius() < (Ri + Ro) / 2 ? Ri : Ro, 1e-9) << c.sa;
            }
        }
    }
}

TEST_P(ContourWorkTest, StrictClosingBridgesWhatNothingElseCloses)
{
    // The second edge starts behind the first one's end: no crossing can be trimmed to.
    auto build = [](const char* second) {
        return EdgeIsland(IslandOuter, {EdgePath(Point3(0, 0), Point3(10, 0), 0, "CT1", 1),
                                        EdgePath(Point3(-5, 5), Point3(-5, 15), 0, second, 1),
                                        EdgePath(Point3(-5, 15), Point3(0, 0), 0, "CT1", 1)});
    };
    FakeMachine machine;
    machine.kerfWidths = {{"CT1", 2}, {"CT2", 4}};
    struct Case {
        const char* name;
        int strict;
        bool kerf;
        const char* second;
        int result;
        int lines;
    } cases[] = {
        {"strict", 1, false, "CT1", 0, 4},
        {"loose, same distance", 0, false, "CT1", 0, 3},
        {"loose, distances differ", 0, true, "CT2", 0, 4},
        {"loose, distances alike", 0, true, "CT1", 0, 3},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Island> island(build(c.second));
        IslandOffset work = c.kerf ? IslandOffset(0, machine.asMachine(), 0, 0) : IslandOffset();
        work.island = island.get();
        ElementIterator start(MaskContour, island.get());
        EXPECT_EQ(work.closeGaps(start, c.strict, nullptr, 0, 0), c.result) << c.name;
        EXPECT_EQ(CountKind(*island, KindLine), c.lines) << c.name;
        if (c.lines == 4)
            EXPECT_CORNERS(*island, Point3(0, 0), Point3(10, 0), Point3(-5, 5), Point3(-5, 15)) << c.name;
    }
}

TEST_P(ContourWorkTest, NearlyParallelNeighboursAreBridgedNotJoined)
{
    // 0.05 degrees apart: their crossing lies more than a metre back, and is never taken.
    const Point3 farEnd = Point3(10, 1).offsetPolar(100, 0.05);
    std::unique_ptr<Island> island(EdgeIsland(
        IslandOpen, {EdgePath(Point3(0, 0), Point3(10, 0)), EdgePath(Point3(10, 1), farEnd)}));
    IslandOffset work;
    work.island = island.get();
    ElementIterator start(MaskContour, island.get());
    work.closeGaps(start, 0, nullptr, 0, 0);
    PathElement* first = island->path(0)->element(0);
    EXPECT_POINT(first->endPoint(), 10, 0);
    EXPECT_POINT(island->path(1)->element(1)->startPoint(), 10, 1);
    ElementIterator it(MaskContour, island.get());
    it.locateElement(first);
    it.advance();
    EXPECT_POINT(it.element()->startPoint(), 10, 0);
    EXPECT_POINT(it.element()->endPoint(), 10, 1);
}

TEST_P(ContourWorkTest, OneCrossingCutsAwayExactlyTheElementsBetween)
{
    // The first edge is crossed by the third; the second, parallel to the first, lies in the loop.
    std::unique_ptr<Island> island(EdgeIsland(
        IslandOuter, {LinePath({Point3(0, 0), Point3(10, 0)}, false),
                      LinePath({Point3(10, 4), Point3(14, 4), Point3(2, -4), Point3(0, -4)}, false)}));
    // One path, so that the search within the path reaches the crossing element.
    IslandPath* second = island->path(1);
    for (PathElement* e : second->elements)
        island->path(0)->append(e);
    second->elements.setSize(0);
    island->paths.removeAt(1, true);
    IslandOffset work;
    work.island = island.get();
    EXPECT_EQ(work.removeLoops(nullptr, 0, 0), 1);
    EXPECT_CORNERS(*island, Point3(0, 0), Point3(8, 0), Point3(2, -4));
}

TEST_P(ContourWorkTest, TinyGapsAreLeftAlone)
{
    std::unique_ptr<Island> island(EdgeIsland(
        IslandOpen, {EdgePath(Point3(0, 0), Point3(10, 0)), EdgePath(Point3(10.0005, 0), Point3(10.0005, 10))}));
    IslandOffset work;
    work.island = island.get();
    ElementIterator start(MaskContour, island.get());
    EXPECT_EQ(work.closeGaps(start, 1, nullptr, 0, 0), 1);
    EXPECT_EQ(CountKind(*island, KindLine), 2);
    EXPECT_POINT(island->path(0)->element(0)->endPoint(), 10, 0);
}

TEST_P(ContourWorkTest, TaperMarksSlopeTheAllowanceEdge)
{
    // The top edge (allowance 10) ends in a taper mark pointing at the unmoved corner; the right edge is plain.
    struct Case {
        double angle;
        double run;
    } cases[] = {{45, 10}, {30, 10 / std::tan(Pi / 6)}, {5, 50}};
    for (const Case& c : cases) {
        IslandPath* top = EdgePath(Point3(0, 100), Point3(100, 100), 10);
        top->append(new MarkElement(Point3(100, 100), "", MarkAtEnd, c.angle));
        std::unique_ptr<Island> island(EdgeIsland(IslandOpen, {top, EdgePath(Point3(100, 100), Point3(100, 0))}));
        IslandOffset work(1, nullptr, -1, -1);
        work.offsetEdges(island.get());
        ElementIterator start(MaskContour, island.get());
        work.closeGaps(start, 0, nullptr, 0, 0);
        EXPECT_CORNERS(*island, Point3(0, 110), Point3(100 - c.run, 110), Point3(100, 100)) << c.angle;
        // The mark is used up: a second closing tapers nothing more.
        ElementIterator again(MaskContour, island.get());
        work.closeGaps(again, 0, nullptr, 0, 0);
        EXPECT_EQ(CountKind(*island, KindLine), 3) << c.angle;
    }
}

// --- kerf compensation

// A 100 x 50 outline with a 20 x 20 hole, each path on the layer and kerf side given.
std::unique_ptr<Island> KerfOutline(int side)
{
    return std::unique_ptr<Island>(
        PolygonIsland(IslandOuter, {Point3(0, 0), Point3(0, 50), Point3(100, 50), Point3(100, 0)}, side));
}

std::unique_ptr<Island> KerfHole(int side)
{
    return std::unique_ptr<Island>(PolygonIsland(IslandInner, SquareCorners(40, 15, 20, false), side));
}

TEST_P(ContourWorkTest, KerfMovesOutlinesOutAndHolesIn)
{
    FakeMachine machine;
    machine.kerfWidths = {{"CT", 2}};
    // Either kerf side puts the cut on the waste side: the sign follows the island's direction.
    for (int side : {1, 2}) {
        std::unique_ptr<Island> outline = KerfOutline(side), hole = KerfHole(side);
        IslandOffset outer(0, machine.asMachine(), 0, 0), inner(0, machine.asMachine(), 0, 0);
        const int a = outer.kerfIsland(outline.get(), 0, nullptr, 1, 0);
        const int b = inner.kerfIsland(hole.get(), 0, nullptr, 1, 0);
        EXPECT_EQ(a & (KerfFreeOfCrossings | KerfCrossesItself | KerfClosingFailed), KerfFreeOfCrossings) << side;
        EXPECT_EQ(b & (KerfFreeOfCrossings | KerfCrossesItself | KerfClosingFailed), KerfFreeOfCrossings) << side;
        EXPECT_EQ(outer.kerfSign, side == 1 ? 1 : -1);
        EXPECT_CORNERS(*outline, Point3(-1, -1), Point3(-1, 51), Point3(101, 51), Point3(101, -1)) << side;
        EXPECT_CORNERS(*hole, Point3(41, 16), Point3(59, 16), Point3(59, 34), Point3(41, 34)) << side;
        if (side == 1) {
            ContourRecorder::record("kerf_outline", *outline,
                                    {Point3(-1, -1), Point3(-1, 51), Point3(101, 51), Point3(101, -1)}, metric);
            ContourRecorder::record("kerf_hole", *hole, {Point3(41, 16), Point3(59, 16), Point3(59, 34), Point3(41, 34)},
                                    metric);
        }
    }
    // A path whose kerf side runs against the island's moves the other way: into the part.
    std::unique_ptr<Island> mixed(EdgeIsland(
        IslandOuter, {EdgePath(Point3(0, 0), Point3(0, 50), 0, "CT", 1), EdgePath(Point3(0, 50), Point3(100, 50), 0, "CT", 2),
                      EdgePath(Point3(100, 50), Point3(100, 0), 0, "CT", 1), EdgePath(Point3(100, 0), Point3(0, 0), 0, "CT", 1)}));
    IslandOffset work(0, machine.asMachine(), 0, 0);
    work.kerfIsland(mixed.get(), 0, nullptr, 1, 0);
    EXPECT_CORNERS(*mixed, Point3(-1, -1), Point3(-1, 49), Point3(101, 49), Point3(101, -1));
}

TEST_P(ContourWorkTest, NothingToCompensate)
{
    FakeMachine machine;
    machine.kerfWidths = {{"CT", 2}};
    // No kerf side, no matching table, no machine: answer 1 and nothing moves.
    FakeMachine other;
    struct Case {
        const char* name;
        int side;
        const FakeMachine* machine;
    } cases[] = {{"no kerf side", 0, &machine}, {"no table", 1, &other}, {"no machine", 1, nullptr}};
    for (const Case& c : cases) {
        std::unique_ptr<Island> outline = KerfOutline(c.side);
        IslandOffset work(0, c.machine ? c.machine->asMachine() : nullptr, 0, 0);
        EXPECT_EQ(work.kerfIsland(outline.get(), 0, nullptr, 1, 0), 1) << c.name;
        EXPECT_CORNERS(*outline, Point3(0, 0), Point3(0, 50), Point3(100, 50), Point3(100, 0)) << c.name;
    }
    // A record in allowance mode does no kerf work.
    std::unique_ptr<Island> outline = KerfOutline(1);
    IslandOffset allowance(1, machine.asMachine(), 0, 0);
    EXPECT_EQ(allowance.kerfIsland(outline.get(), 0, nullptr, 1, 0), 0);
    EXPECT_EQ(allowance.kerfIsland(nullptr, 0, nullptr, 1, 0), 0);
}

TEST_P(ContourWorkTest, ASlitPushedApartIsBridgedByOneLine)
{
    FakeMachine machine;
    machine.kerfWidths = {{"CT", 2}};
    // A zero-width slit down from the top edge: down at x = 40 and straight back up.
    std::unique_ptr<Island> island(PolygonIsland(
        IslandOuter, {Point3(0, 0), Point3(0, 50), Point3(40, 50), Point3(40, 30), Point3(40, 50), Point3(100, 50),
                      Point3(100, 0)},
        1));
    IslandOffset work(0, machine.asMachine(), 0, 0);
    work.kerfIsland(island.get(), 0, nullptr, 1, 0);
    // Each side pushed back by 1.5 kerfs and the two joined by a line one half kerf beyond the slit's end.
    EXPECT_CORNERS(*island, Point3(-1, -1), Point3(-1, 51), Point3(39.5, 51), Point3(39.5, 31), Point3(40.5, 31),
                   Point3(40.5, 51), Point3(101, 51), Point3(101, -1));
}

TEST_P(ContourWorkTest, AnIslandThatLosesEverythingGetsItsPathsBack)
{
    FakeMachine machine;
    machine.kerfWidths = {{"CT", 2}};
    // Every element is shorter than the closing can keep.
    const double s = 0.2 * GeometryTolerance();
    std::unique_ptr<Island> island(PolygonIsland(IslandOuter, {Point3(0, 0), Point3(0, s), Point3(s, s), Point3(s, 0)}, 1));
    IslandOffset work(0, machine.asMachine(), 0, 0);
    work.kerfIsland(island.get(), 0, nullptr, 1, 0);
    EXPECT_CORNERS(*island, Point3(0, 0), Point3(0, s), Point3(s, s), Point3(s, 0));
}

TEST_P(ContourWorkTest, AcuteCornersGetARelief)
{
    FakeMachine machine;
    machine.kerfWidths = {{"CT", 2}};
    // A V slot of 30 degrees cut down into the top edge.
    const double depth = 10 / std::tan(15 * Pi / 180);
    const Point3 apex(50, 100 - depth);
    auto build = [&] {
        return std::unique_ptr<Island>(PolygonIsland(
            IslandOuter, {Point3(0, 0), Point3(0, 100), Point3(40, 100), apex, Point3(60, 100), Point3(100, 100), Point3(100, 0)},
            1));
    };
    // Off: the corner is left to the closing.
    std::unique_ptr<Island> off = build();
    IslandOffset plain(0, machine.asMachine(), 0, 0);
    EXPECT_EQ(plain.relieveAcuteCorners(off.get(), 1), 0);
    EXPECT_EQ(CountKind(*off, KindLine), 7);

    machine.relievesAcuteCorners = true;
    std::unique_ptr<Island> on = build();
    IslandOffset relief(0, machine.asMachine(), 0, 0);
    EXPECT_EQ(relief.relieveAcuteCorners(on.get(), 1), 1);
    // Out along the bisector (straight up) as far as the slot's side is long, and back.
    const double side = Distance(Point3(40, 100), apex, 0);
    EXPECT_CORNERS(*on, Point3(0, 0), Point3(0, 100), Point3(40, 100), apex, Point3(50, apex.y + side), apex,
                   Point3(60, 100), Point3(100, 100), Point3(100, 0));
}

// A straight lead-in into the start point at 60 degrees to the first element, as long as asked: the lead
// builder would fit its leads to the hole by itself.
bool StraightLeadIn(Island& island, Lead& settings, bool)
{
    ElementIterator it(MaskContour, &island);
    if (!it.isValid() || !settings.hasLeadIn())
        return false;
    const Point3 start = it.element()->startPoint();
    auto* path = new IslandPath(it.path()->name.c_str());
    path->processKind = ProcessLeadIn;
    path->append(LineElement::fromPoints(start.offsetPolar(settings.inLength, it.element()->startAngle() + 60), start));
    island.paths.insertAt(path, it.pathIndex);
    island.lead.assign(settings);
    return true;
}

TEST_P(ContourWorkTest, LeadsThatCrossTheContourMoveTheStartThenShrink)
{
    TheGeometryHooks().shapeLeads = &StraightLeadIn;
    FakeMachine machine;
    machine.kerfWidths = {{"CT", 2}};
    struct Case {
        const char* name;
        std::vector<Point3> corners;
        double lead;
        int bits;
    } cases[] = {
        // From the middle of the bottom, then its corner, then the middle of the left side the lead crosses
        // the other side; from the top left corner it runs down inside.
        {"another start clears it",
         {Point3(20, 0), Point3(40, 0), Point3(40, 5), Point3(40, 10), Point3(20, 10), Point3(0, 10), Point3(0, 5),
          Point3(0, 0)},
         12, KerfStartMoved},
        {"no start clears it", SquareCorners(0, 0, 10, false), 15, KerfStartMoved | KerfLeadsShortened},
        {"clear at once", SquareCorners(0, 0, 40, false), 9, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Island> hole(PolygonIsland(IslandInner, c.corners, 1));
        Lead lead;
        lead.inKind = 1;
        lead.inLength = c.lead;
        hole->applyLeads(lead);
        IslandOffset work(0, machine.asMachine(), 0, 0);
        const int result = work.kerfIsland(hole.get(), 0, nullptr, 1, 0);
        EXPECT_EQ(result & (KerfStartMoved | KerfLeadsShortened), c.bits) << c.name;
        EXPECT_EQ(work.leadsAreClear(hole.get()), 1) << c.name;
        EXPECT_TRUE(result & KerfFreeOfCrossings) << c.name;
    }
    // The start that cleared the lead: the top left corner.
    std::unique_ptr<Island> hole(PolygonIsland(IslandInner, cases[0].corners, 1));
    Lead lead;
    lead.inKind = 1;
    lead.inLength = 12;
    hole->applyLeads(lead);
    IslandOffset work(0, machine.asMachine(), 0, 0);
    work.kerfIsland(hole.get(), 0, nullptr, 1, 0);
    EXPECT_POINT(Corners(*hole).front(), 1, 9);
}

TEST_P(ContourWorkTest, TheProgressRunsToItsEnd)
{
    struct Bar : ContourProgress {
        void setPosition(double p) override
        {
            EXPECT_GE(p, last) << "the bar went back";
            last = p;
        }
        double last = 0;
    } bar;
    FakeMachine machine;
    machine.kerfWidths = {{"CT", 2}};
    std::unique_ptr<Island> outline = KerfOutline(1);
    IslandOffset work(0, machine.asMachine(), 0, 0);
    work.kerfIsland(outline.get(), 1, &bar, 100, 10);
    EXPECT_EQ(bar.last, 100);
}

} // namespace

INSTANTIATE_UNITS(ContourWorkTest);
