// Allowances on part edges: seam allowances raised square, tapered, cut short, taken away and with notch
// profiles; corner elements and named notches resolved on the raised edges; plain notch markers cut into
// the contour with the tools' offsets. Coordinates worked out by hand; the contours also go to shapely.

#include "geometry/NotchApplier.h"
#include "geometry/Part.h"
#include "geometry/tests/ContourWorkKit.h"

#include <cmath>
#include <memory>

namespace {

class ContourAllowanceTest : public UnitsTest {
protected:
    LeadShaperInstalled leadShaper;
    ContourTables tables;
};

// --- seam allowances

// A 100 x 50 outline (width as given) whose top edge carries seam 1.
std::unique_ptr<Island> SeamTopRectangle(double width = 100, int seam = 1)
{
    return std::unique_ptr<Island>(EdgeIsland(
        IslandOuter, {EdgePath(Point3(0, 0), Point3(0, 50)), SeamEdge(Point3(0, 50), Point3(width, 50), seam),
                      EdgePath(Point3(width, 50), Point3(width, 0)), EdgePath(Point3(width, 0), Point3(0, 0))}));
}

TEST_P(ContourAllowanceTest, SeamAllowancesRaiseTheEdge)
{
    const double shortTaper = 15.0 * 5 / 11;
    struct Case {
        const char* name;
        double width;
        double angle;
        std::vector<Point3> corners;
    } cases[] = {
        {"square", 100, 90,
         {Point3(0, 0), Point3(0, 50), Point3(0, 60), Point3(100, 60), Point3(100, 50), Point3(100, 0)}},
        {"tapered", 100, 45,
         {Point3(0, 0), Point3(0, 50), Point3(10, 60), Point3(90, 60), Point3(100, 50), Point3(100, 0)}},
        // Half the edge, then 5/11 of the chord: the two tapers leave a short raised stretch.
        {"short edge", 15, 45,
         {Point3(0, 0), Point3(0, 50), Point3(shortTaper, 60), Point3(15 - shortTaper, 60), Point3(15, 50),
          Point3(15, 0)}},
    };
    for (const Case& c : cases) {
        FakeSeam seam;
        seam.allowance[0] = seam.allowance[1] = 10;
        seam.hasNotch = true;
        seam.angleSide0 = c.angle;
        tables.seams[1] = seam;
        std::unique_ptr<Island> island = SeamTopRectangle(c.width);
        IslandOffset work;
        EXPECT_EQ(work.applySeamAllowances(island.get()), 0);
        EXPECT_PRED_FORMAT2(SameCorners, Corners(*island), c.corners) << c.name;
        ContourRecorder::record(std::string("seam_") + (c.width < 100 ? "short" : c.angle == 90 ? "square" : "tapered"),
                                *island, c.corners, metric);
        // Applied once: a second pass finds nothing pending.
        work.applySeamAllowances(island.get());
        EXPECT_PRED_FORMAT2(SameCorners, Corners(*island), c.corners) << c.name << ", second pass";
    }
}

// A seam edge of two lines that dips 5 at its middle: raised 10, the two lines cross above the dip and
// meet there, as the raised outline of a concave corner (or a joint drawn a hair off tangent) must, once
// round; without the trim the raise ran on past the crossing and back, a loop no machine cuts.
TEST_P(ContourAllowanceTest, RaisedNeighboursOfASeamEdgeMeetWhereTheyCross)
{
    const double length = std::sqrt(50.0 * 50.0 + 5.0 * 5.0);
    const double up = 10 * 50 / length, along = 10 * 5 / length;
    const Point3 apex(50, 45 + 10 * length / 50);
    struct Case {
        const char* name;
        int notch;
        std::vector<Point3> corners;
    } cases[] = {
        {"square raise", 32002,
         {Point3(0, 0), Point3(0, 50), Point3(along, 50 + up), apex, Point3(100 - along, 50 + up), Point3(100, 50),
          Point3(100, 0)}},
        // No profile to place: the general method's raise, closed up to its neighbours.
        {"notch without a profile", 9,
         {Point3(0, 0), Point3(0, 50), Point3(along, 50 + up), apex, Point3(100 - along, 50 + up), Point3(100, 50),
          Point3(100, 0)}},
    };
    tables.notches.emplace(9, FakeNotch(2, {}));
    for (const Case& c : cases) {
        FakeSeam seam;
        seam.allowance[0] = 10;
        seam.hasNotch = true;
        seam.notch = c.notch;
        tables.seams[1] = seam;
        auto* dipped = LinePath({Point3(0, 50), Point3(50, 45), Point3(100, 50)}, false);
        dipped->setSeamTag(1, 0, 1, 1, 0);
        std::unique_ptr<Island> island(EdgeIsland(
            IslandOuter, {EdgePath(Point3(0, 0), Point3(0, 50)), dipped, EdgePath(Point3(100, 50), Point3(100, 0)),
                          EdgePath(Point3(100, 0), Point3(0, 0))}));
        IslandOffset work;
        work.applySeamAllowances(island.get());
        EXPECT_PRED_FORMAT2(SameCorners, Corners(*island), c.corners) << c.name;
        ContourRecorder::record(std::string("seam_dip_") + (c.notch == 9 ? "general" : "simple"), *island, c.corners,
                                metric);
    }

    // The chords of a gentle curve: raised, they open a gap within the tolerance, which a drawing read
    // elsewhere does not close. They meet exactly.
    tables.seams[1].notch = 32002;
    const double drop = 50 * 0.5 * UnitTolerance() / 10;
    auto* chords = LinePath({Point3(0, 50), Point3(50, 50), Point3(100, 50 - drop)}, false);
    chords->setSeamTag(1, 0, 1, 1, 0);
    std::unique_ptr<Island> curve(EdgeIsland(
        IslandOuter, {EdgePath(Point3(0, 0), Point3(0, 50)), chords, EdgePath(Point3(100, 50 - drop), Point3(100, 0)),
                      EdgePath(Point3(100, 0), Point3(0, 0))}));
    IslandOffset work;
    work.applySeamAllowances(curve.get());
    std::vector<PathElement*> raised;
    for (PathElement* e : chords->elements)
        if (e && e->kind == KindLine && e->startPoint().y > 55 && e->endPoint().y > 55)
            raised.push_back(e);
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(Distance(raised[0]->endPoint(), raised[1]->startPoint(), 0), 0);
}

// A strip that reaches over a short edge beside it crosses the contour a few elements on: the loop between
// goes and the outline is the part with its strips, once round.
TEST_P(ContourAllowanceTest, AStripReachingOverAShortNeighbourCutsAwayTheLoop)
{
    const double s = 10 / std::sqrt(2.0);
    FakeSeam seam;
    seam.allowance[0] = 10;
    seam.allowance[1] = 4;
    seam.hasNotch = true;
    tables.seams[1] = seam;
    // A slanted seam edge down into a concave corner and on along a tab 10 wide: raised 10, the slant's
    // strip passes the tab and meets its far side.
    auto* slant = LinePath({Point3(100, 100), Point3(60, 60), Point3(70, 60)}, false);
    slant->setSeamTag(1, 0, 1, 1, 0);
    std::unique_ptr<Island> tab(EdgeIsland(
        IslandOuter, {EdgePath(Point3(0, 0), Point3(0, 100)), EdgePath(Point3(0, 100), Point3(100, 100)), slant,
                      EdgePath(Point3(70, 60), Point3(70, 0)), EdgePath(Point3(70, 0), Point3(0, 0))}));
    // A corner notch 10 square whose edges carry the seam's two sides: the 10 strip fills the notch and
    // the 4 strip lies inside it.
    std::unique_ptr<Island> notch(EdgeIsland(
        IslandOuter, {EdgePath(Point3(0, 0), Point3(0, 90)), SeamEdge(Point3(0, 90), Point3(10, 90), 1, 1),
                      SeamEdge(Point3(10, 90), Point3(10, 100), 1, 0), EdgePath(Point3(10, 100), Point3(100, 100)),
                      EdgePath(Point3(100, 100), Point3(100, 0)), EdgePath(Point3(100, 0), Point3(0, 0))}));
    struct Case {
        const char* name;
        Island* island;
        std::vector<Point3> corners;
    } cases[] = {
        {"tab", tab.get(),
         {Point3(0, 0), Point3(0, 100), Point3(100, 100), Point3(100 + s, 100 - s), Point3(70, 70 - 2 * s),
          Point3(70, 0)}},
        {"notch", notch.get(),
         {Point3(0, 0), Point3(0, 90), Point3(0, 100), Point3(10, 100), Point3(100, 100), Point3(100, 0)}},
    };
    for (const Case& c : cases) {
        IslandOffset work;
        work.applySeamAllowances(c.island);
        EXPECT_PRED_FORMAT2(SameCorners, Corners(*c.island), c.corners) << c.name;
        EXPECT_EQ(work.isFreeOfCrossings(nullptr, 0, 0), 1) << c.name;
        ContourRecorder::record(std::string("seam_loop_") + c.name, *c.island, c.corners, metric);
    }
}

TEST_P(ContourAllowanceTest, ANegativeSeamAllowanceCutsAwayWhatItPasses)
{
    FakeSeam seam;
    seam.allowance[0] = -5;
    seam.hasNotch = true;
    tables.seams[1] = seam;
    // A small chamfer at the top left corner lies wholly above the lowered edge.
    auto* left = LinePath({Point3(0, 0), Point3(0, 47), Point3(3, 50)}, false);
    std::unique_ptr<Island> island(EdgeIsland(
        IslandOuter, {left, SeamEdge(Point3(3, 50), Point3(100, 50)), EdgePath(Point3(100, 50), Point3(100, 0)),
                      EdgePath(Point3(100, 0), Point3(0, 0))}));
    Part part;
    part.appendIsland(island.release());
    part.applySeamAllowances();
    const std::vector<Point3> expected{Point3(0, 0), Point3(0, 45), Point3(100, 45), Point3(100, 0)};
    EXPECT_PRED_FORMAT2(SameCorners, Corners(*part.island(0)), expected);
    ContourRecorder::record("seam_negative", *part.island(0), expected, metric);
}

TEST_P(ContourAllowanceTest, NotchProfilesArePlacedAtBothEnds)
{
    FakeSeam seam;
    seam.allowance[0] = 10;
    seam.hasNotch = true;
    seam.notch = 7;
    tables.seams[2] = seam;
    // Up 1, along 2, up 2: a step 3 high into each corner of the raised edge.
    tables.notches.emplace(7, FakeNotch(2, {Point3(1, 0), Point3(0, 2), Point3(2, 0)}));
    std::unique_ptr<Island> island = SeamTopRectangle(100, 2);
    IslandOffset work;
    work.applySeamAllowances(island.get());
    const std::vector<Point3> expected{Point3(0, 0),  Point3(0, 57),  Point3(0, 58),   Point3(2, 58),  Point3(2, 60),
                                       Point3(98, 60), Point3(98, 58), Point3(100, 58), Point3(100, 57), Point3(100, 0)};
    EXPECT_PRED_FORMAT2(SameCorners, Corners(*island), expected);
    ContourRecorder::record("seam_profiles", *island, expected, metric);

    // The right neighbour slants away: only one crossing is found, so no profile is placed and the raise
    // stays square, its neighbours closed up to it.
    tables.notches.emplace(8, FakeNotch(2, {Point3(8, 0)}));
    tables.seams[2].notch = 8;
    std::unique_ptr<Island> slanted(EdgeIsland(
        IslandOuter, {EdgePath(Point3(0, 0), Point3(0, 50)), SeamEdge(Point3(0, 50), Point3(100, 50), 2),
                      EdgePath(Point3(100, 50), Point3(200, 0)), EdgePath(Point3(200, 0), Point3(0, 0))}));
    work.applySeamAllowances(slanted.get());
    const std::vector<Point3> square{Point3(0, 0), Point3(0, 60), Point3(80, 60), Point3(200, 0)};
    EXPECT_PRED_FORMAT2(SameCorners, Corners(*slanted), square);
    ContourRecorder::record("seam_one_crossing", *slanted, square, metric);
}

// --- corner elements and named notches

// A 100 x 50 outline whose top and right edges carry seam 3 (allowance 5), with a marker between them: at the
// end of the top edge's path (corner elements take that path's allowance) or on a path of its own.
std::unique_ptr<Island> MarkedCorner(PathElement* marker, bool ownPath = true)
{
    IslandPath* top = SeamEdge(Point3(0, 50), Point3(100, 50), 3);
    IslandPath* markerPath = ownPath ? new IslandPath("CT") : top;
    markerPath->append(marker);
    std::vector<IslandPath*> edges{EdgePath(Point3(0, 0), Point3(0, 50)), top};
    if (ownPath)
        edges.push_back(markerPath);
    edges.push_back(SeamEdge(Point3(100, 50), Point3(100, 0), 3));
    edges.push_back(EdgePath(Point3(100, 0), Point3(0, 0)));
    return std::unique_ptr<Island>(EdgeIsland(IslandOuter, edges));
}

// An L whose concave corner lies between two seam-3 edges, with markers between them (as above).
std::unique_ptr<Island> MarkedConcaveCorner(std::vector<PathElement*> markers, bool ownPath = true)
{
    IslandPath* down = SeamEdge(Point3(50, 100), Point3(50, 50), 3);
    IslandPath* markerPath = ownPath ? new IslandPath("CT") : down;
    for (PathElement* marker : markers)
        markerPath->append(marker);
    std::vector<IslandPath*> edges{EdgePath(Point3(0, 0), Point3(0, 100)), EdgePath(Point3(0, 100), Point3(50, 100)), down};
    if (ownPath)
        edges.push_back(markerPath);
    edges.push_back(SeamEdge(Point3(50, 50), Point3(100, 50), 3));
    edges.push_back(EdgePath(Point3(100, 50), Point3(100, 0)));
    edges.push_back(EdgePath(Point3(100, 0), Point3(0, 0)));
    return std::unique_ptr<Island>(EdgeIsland(IslandOuter, edges));
}

NamedNotchElement* NamedNotch(int notchIndex)
{
    auto* notch = new NamedNotchElement(0, 0, 0, 0);
    notch->notchIndex = notchIndex;
    return notch;
}

class NotchPassTest : public ContourAllowanceTest {
protected:
    void SetUp() override
    {
        ContourAllowanceTest::SetUp();
        FakeSeam seam;
        seam.allowance[0] = seam.allowance[1] = 5;
        tables.seams[3] = seam;
        tables.notches.emplace(11, FakeNotch(1, {}));
    }
    IslandOffset work{1, nullptr, -1, -1};
};

TEST_P(NotchPassTest, CornerElements)
{
    const std::vector<Point3> plain{Point3(0, 0), Point3(0, 55), Point3(105, 55), Point3(105, 0)};
    struct Case {
        const char* name;
        double value;
        std::vector<Point3> corners;
    } cases[] = {
        // Over 10 on either side of the corner the edge lies back by the allowance.
        {"set back", 10,
         {Point3(0, 0), Point3(0, 55), Point3(90, 55), Point3(90, 50), Point3(100, 50), Point3(100, 40), Point3(105, 40),
          Point3(105, 0)}},
        {"nothing", 0, plain},
        // At a convex corner the raised edges do not meet: no relief.
        {"relief where the edges do not meet", -1, plain},
    };
    work.notchSetup.reliefWidth = 8;
    for (const Case& c : cases) {
        auto* corner = new PlaceholderElement(c.value);
        std::unique_ptr<Island> island = MarkedCorner(corner, false);
        EXPECT_EQ(work.applyNotches(island.get(), 0), 0);
        EXPECT_PRED_FORMAT2(SameCorners, Corners(*island), c.corners) << c.name;
        EXPECT_EQ(corner->flag, 0) << c.name;
        if (c.value > 0)
            ContourRecorder::record("corner_set_back", *island, c.corners, metric);
        // Resolved once: a second pass leaves the marker and the contour alone.
        work.applyNotches(island.get(), 0);
        EXPECT_PRED_FORMAT2(SameCorners, Corners(*island), c.corners) << c.name << ", second pass";
    }
}

TEST_P(NotchPassTest, AReliefAtAConcaveCornerIsAsWideAsTheSetUpSays)
{
    // A relief of 8 mm, or of 0.3 inch: the search halves its step for at most 19 moves.
    const double width = metric ? 8 : 0.3;
    work.notchSetup.reliefWidth = width;
    std::unique_ptr<Island> island = MarkedConcaveCorner({new PlaceholderElement(-1)}, false);
    work.applyNotches(island.get(), 0);
    std::vector<Point3> corners = Corners(*island);
    ASSERT_EQ(corners.size(), 10u);
    // The two points where the relief leaves the raised edges lie the width apart.
    const Point3 onFirst = corners[3], onSecond = corners[7];
    EXPECT_NEAR(Distance(onFirst, onSecond, 0), width, 10 * UnitTolerance());
    const double s = width / std::sqrt(2.0);
    EXPECT_NEAR(onFirst.y, 55 + s, 10 * UnitTolerance());
    EXPECT_NEAR(onSecond.x, 55 + s, 10 * UnitTolerance());
    const std::vector<Point3> expected{Point3(0, 0),   Point3(0, 100),        Point3(55, 100), Point3(55, onFirst.y),
                                       Point3(50, onFirst.y), Point3(50, 50), Point3(onSecond.x, 50),
                                       Point3(onSecond.x, 55), Point3(100, 55), Point3(100, 0)};
    EXPECT_PRED_FORMAT2(SameCorners, corners, expected);
    ContourRecorder::record("corner_relief", *island, expected, metric);
}

TEST_P(NotchPassTest, NamedNotches)
{
    // A straight notch (kind 1) at a plain outside corner: two step lines down to the corner and out.
    NamedNotchElement* notch = NamedNotch(11);
    std::unique_ptr<Island> island = MarkedCorner(notch);
    work.applyNotches(island.get(), 0);
    const std::vector<Point3> stepped{Point3(0, 0),  Point3(0, 55),  Point3(100, 55),
                                      Point3(100, 50), Point3(105, 50), Point3(105, 0)};
    EXPECT_PRED_FORMAT2(SameCorners, Corners(*island), stepped);
    EXPECT_EQ(notch->active, 0);
    ContourRecorder::record("named_notch_steps", *island, stepped, metric);
    work.applyNotches(island.get(), 0);
    EXPECT_PRED_FORMAT2(SameCorners, Corners(*island), stepped) << "second pass";

    // Two at a concave corner, paired: the edges meet and a plain notch of the set-up's size is left there.
    work.notchSetup.pairedNotches = 1;
    work.notchSetup.plainNotchSize = 3;
    work.notchSetup.plainNotchOpening = 90;
    std::unique_ptr<Island> pair = MarkedConcaveCorner({NamedNotch(11), NamedNotch(11)});
    work.applyNotches(pair.get(), 0);
    EXPECT_EQ(CountKind(*pair, KindNotch), 1);
    EXPECT_PRED_FORMAT2(SameCorners, Corners(*pair),
                        (std::vector<Point3>{Point3(0, 0), Point3(0, 100), Point3(55, 100), Point3(55, 55), Point3(100, 55),
                                             Point3(100, 0)}));
}

// Decided: the notch set-up (paired notches, the plain notch's size and opening, the relief width) has no
// field in the shop's set-up yet, so the record carries it and whoever runs the pass fills it; a fresh
// record pairs nothing, puts plain notches of no size and cuts no relief.
TEST_P(NotchPassTest, TheNotchSetUpIsHeldByTheRecord)
{
    IslandOffset fresh(1, nullptr, -1, -1);
    EXPECT_EQ(fresh.notchSetup.pairedNotches, 0);
    EXPECT_EQ(fresh.notchSetup.plainNotchSize, 0);
    EXPECT_EQ(fresh.notchSetup.plainNotchOpening, 0);
    EXPECT_EQ(fresh.notchSetup.reliefWidth, 0);
    // Without a relief width a negative corner element cuts nothing at a concave corner either.
    std::unique_ptr<Island> island = MarkedConcaveCorner({new PlaceholderElement(-1)}, false);
    fresh.applyNotches(island.get(), 0);
    EXPECT_PRED_FORMAT2(SameCorners, Corners(*island),
                        (std::vector<Point3>{Point3(0, 0), Point3(0, 100), Point3(55, 100), Point3(55, 55), Point3(100, 55),
                                             Point3(100, 0)}));
}

TEST_P(NotchPassTest, WhatThePassLeavesAlone)
{
    // Closing fails when nothing is left: the island gets its paths back.
    std::unique_ptr<Island> empty(PolygonIsland(IslandOuter, {Point3(5, 5), Point3(5, 5), Point3(5, 5)}));
    work.applyNotches(empty.get(), 0);
    EXPECT_EQ(CountKind(*empty, KindLine), 3);
    // No kind, or no allowance mode: untouched.
    std::unique_ptr<Island> open = MarkedCorner(NamedNotch(11));
    open->kind = IslandOpen;
    work.applyNotches(open.get(), 0);
    EXPECT_EQ(CountKind(*open, KindLine), 4);
    std::unique_ptr<Island> island = MarkedCorner(NamedNotch(11));
    IslandOffset kerf(0, nullptr, 0, 0);
    kerf.applyNotches(island.get(), 0);
    EXPECT_PRED_FORMAT2(SameCorners, Corners(*island),
                        (std::vector<Point3>{Point3(0, 0), Point3(0, 50), Point3(100, 50), Point3(100, 0)}));
}

// --- plain notch markers cut into the contour

// A 100 x 50 outline with plain notch markers at three corners and a lead-in.
std::unique_ptr<Part> NotchedPart()
{
    auto* path = new IslandPath("CT");
    const Point3 corners[] = {Point3(0, 0), Point3(0, 50), Point3(100, 50), Point3(100, 0)};
    for (int i = 0; i < 4; ++i) {
        path->append(LineElement::fromPoints(corners[i], corners[(i + 1) % 4]));
        if (i < 3)
            path->append(new NotchElement(5, 90, 1, 0));
    }
    auto* island = new Island(IslandOuter);
    island->appendPath(path);
    Lead lead;
    lead.inKind = 1;
    lead.inLength = 5;
    island->applyLeads(lead);
    auto part = std::make_unique<Part>();
    part->appendIsland(island);
    return part;
}

// The same cuts made one by one with fixed offsets.
std::vector<Point3> CutByHand(double before, double after)
{
    std::unique_ptr<Part> part = NotchedPart();
    Island& island = *part->island(0);
    island.removeLeads();
    for (;;) {
        ElementIterator it(MaskAll, &island);
        while (it.isValid() && it.element()->kind != KindNotch)
            if (it.advance())
                break;
        if (!it.isValid() || it.element()->kind != KindNotch)
            break;
        auto* notch = static_cast<NotchElement*>(it.element());
        notch->cutInto(it, before, after);
        it.locateElement(notch);
        it.replaceCurrent(nullptr, true);
    }
    island.purgeEmptyPaths(true);
    return Corners(island);
}

TEST_P(ContourAllowanceTest, PlainNotchesAreCutWithTheToolsOffsets)
{
    std::unique_ptr<Part> part = NotchedPart();
    NotchApplier applier(part.get(), nullptr, 0, 0);
    Island& island = *part->island(0);
    EXPECT_EQ(applier.applied, 3);
    EXPECT_EQ(CountKind(island, KindNotch), 0);
    EXPECT_EQ(CountKind(island, KindLine, ElementNotchPiece), 6);
    int leadIns = 0;
    for (IslandPath* path : island.paths) {
        EXPECT_GT(path->count(), 0);
        leadIns += path->processKind == ProcessLeadIn;
    }
    EXPECT_EQ(leadIns, 1);
    const std::vector<Point3> plain = CutByHand(0, 0);
    EXPECT_PRED_FORMAT2(SameCorners, Corners(island), plain);

    FakeMachine machine;
    machine.kerfWidths = {{"CT", 2}};
    FakeMachine withoutKerf;
    FakeMachine postKerfed = machine;
    postKerfed.preKerfed = false;
    struct Case {
        const char* name;
        const FakeMachine* machine;
        double offset;
    } cases[] = {{"pre-kerfed", &machine, 1}, {"post-kerfed", &postKerfed, 0}, {"no TI04", &withoutKerf, 0}};
    for (const Case& c : cases) {
        std::unique_ptr<Part> cut = NotchedPart();
        NotchApplier(cut.get(), c.machine->asMachine(), 0, 0);
        EXPECT_PRED_FORMAT2(SameCorners, Corners(*cut->island(0)), CutByHand(c.offset, c.offset)) << c.name;
    }
    EXPECT_EQ(NotchApplier::halfToolValue(island.path(1), machine.asMachine(), 0, 0), 1);
    EXPECT_EQ(NotchApplier::halfToolValue(nullptr, machine.asMachine(), 0, 0), 0);
    EXPECT_EQ(NotchApplier::halfToolValue(island.path(1), nullptr, 0, 0), 0);

    // An island of notch markers only keeps them.
    Part markers;
    auto* only = new Island(IslandOuter);
    auto* path = new IslandPath("CT");
    path->append(new NotchElement(5, 90, 1, 0));
    path->append(new NotchElement(5, 90, 1, 0));
    only->appendPath(path);
    markers.appendIsland(only);
    NotchApplier(&markers, nullptr, 0, 0);
    EXPECT_EQ(CountKind(*only, KindNotch), 2);
}

} // namespace

INSTANTIATE_UNITS(ContourAllowanceTest);
INSTANTIATE_UNITS(NotchPassTest);
