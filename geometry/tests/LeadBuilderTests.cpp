#include "geometry/GeometryHooks.h"
#include "geometry/LeadBuilder.h"
#include "geometry/tests/IslandTestKit.h"

#include <algorithm>
#include <fstream>
#include <memory>

namespace {

class LeadBuilderTest : public ::testing::Test {
protected:
    LeadShaperInstalled shaper;
};

// A clockwise outline 100 x 100 whose cut starts half-way up its left edge, so the start is straight.
Island* StraightStartSquare()
{
    return PolygonIsland(IslandOuter, {Point3(0, 50), Point3(0, 100), Point3(100, 100), Point3(100, 0), Point3(0, 0)});
}

Lead Settings(int inKind, double inLength, int outKind, double outLength, double overcut = 0)
{
    Lead lead;
    lead.inKind = inKind;
    lead.inLength = inLength;
    lead.outKind = outKind;
    lead.outLength = outLength;
    lead.overcut = overcut;
    return lead;
}

int CountPaths(Island& island, int processKind)
{
    int n = 0;
    for (IslandPath* path : island.paths)
        n += path && path->processKind == processKind ? 1 : 0;
    return n;
}

// Start, end and middle of the lead element, the shape every kind is judged by.
struct LeadCase {
    int kind;
    bool side;
    Point3 inStart, inMiddle;    // the lead-in ends at the cut's start (0, 50)
    Point3 outMiddle, outEnd;    // the lead-out starts there
};

} // namespace

TEST_F(LeadBuilderTest, EveryBuiltInKindOnAStraightStart)
{
    // Lengths 10; the left side is outside the outline, the right side inside it.
    const LeadCase cases[] = {
        {1, false, Point3(-10, 50), Point3(-5, 50), Point3(-5, 50), Point3(-10, 50)},
        {2, false, Point3(0, 40), Point3(0, 45), Point3(0, 55), Point3(0, 60)},
        {3, false, Point3(-8.660254, 45), Point3(-4.330127, 47.5), Point3(-4.330127, 52.5), Point3(-8.660254, 55)},
        {4, false, Point3(-10, 50), Point3(-5, 45), Point3(-5, 55), Point3(-10, 50)},
        {5, false, Point3(-5, 45), Point3(-1.464466, 46.464466), Point3(-1.464466, 53.535534), Point3(-5, 55)},
        {1, true, Point3(10, 50), Point3(5, 50), Point3(5, 50), Point3(10, 50)},
        {3, true, Point3(8.660254, 45), Point3(4.330127, 47.5), Point3(4.330127, 52.5), Point3(8.660254, 55)},
        {4, true, Point3(10, 50), Point3(5, 45), Point3(5, 55), Point3(10, 50)},
        {5, true, Point3(5, 45), Point3(1.464466, 46.464466), Point3(1.464466, 53.535534), Point3(5, 55)},
    };
    for (const LeadCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.side ? " right" : " left"));
        std::unique_ptr<Island> island(StraightStartSquare());
        ElementIterator at(MaskContour, island.get());
        LeadBuilder builder(at, Settings(c.kind, 10, c.kind, 10), false, c.side, true);
        EXPECT_NEAR(builder.cornerAngle, c.side ? -180 : 180, 1e-9);
        ASSERT_TRUE(builder.leadIn && builder.leadOut);
        EXPECT_POINT(builder.leadIn->startPoint(), c.inStart.x, c.inStart.y);
        EXPECT_POINT(builder.leadIn->midPoint(), c.inMiddle.x, c.inMiddle.y);
        EXPECT_POINT(builder.leadIn->endPoint(), 0, 50);
        EXPECT_POINT(builder.leadOut->startPoint(), 0, 50);
        EXPECT_POINT(builder.leadOut->midPoint(), c.outMiddle.x, c.outMiddle.y);
        EXPECT_POINT(builder.leadOut->endPoint(), c.outEnd.x, c.outEnd.y);
        if (c.kind >= 4) {
            EXPECT_EQ(static_cast<ArcElement*>(builder.leadIn)->clockwise, c.side ? 1 : 0);
        }
        EXPECT_EQ(builder.extra, nullptr);
        EXPECT_TRUE(builder.isBuilt());
    }
}

TEST_F(LeadBuilderTest, NoElementForZeroLengthZeroKindOrUnknownKind)
{
    const Lead settings[] = {Settings(1, 0, 0, 10), Settings(0, 10, 6, 10), Settings(99, 10, 0, 0)};
    int expectOut[] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<Island> island(StraightStartSquare());
        ElementIterator at(MaskContour, island.get());
        LeadBuilder builder(at, settings[i], false, false, true);
        EXPECT_EQ(builder.leadIn, nullptr) << i;
        EXPECT_EQ(builder.leadOut != nullptr, expectOut[i] != 0) << i;
        EXPECT_FALSE(builder.isBuilt()) << i;
    }
}

TEST_F(LeadBuilderTest, KindsAreFittedToTheCorner)
{
    // Straight lines in and out of a closed contour would retrace each other: the lead-out takes V/3.
    {
        std::unique_ptr<Island> island(StraightStartSquare());
        ElementIterator at(MaskContour, island.get());
        LeadBuilder builder(at, Settings(1, 10, 1, 10), false, false, false);
        EXPECT_EQ(builder.lead().outKind, 3);
        EXPECT_POINT(builder.leadOut->endPoint(), -8.660254, 55);
    }
    // A hole starting on a corner that turns towards the lead side: tangent and arc kinds become kind 3.
    {
        std::unique_ptr<Island> hole(PolygonIsland(IslandInner, SquareCorners(0, 0, 100, false)));
        ElementIterator at(MaskContour, hole.get());
        LeadBuilder builder(at, Settings(4, 10, 2, 10), false, false, false);
        EXPECT_NEAR(builder.cornerAngle, 90, 1e-9);
        EXPECT_EQ(builder.lead().inKind, 3);
        EXPECT_EQ(builder.lead().outKind, 3);
    }
    // The same kinds on a straight start stay.
    {
        std::unique_ptr<Island> island(StraightStartSquare());
        ElementIterator at(MaskContour, island.get());
        LeadBuilder builder(at, Settings(4, 10, 2, 10), false, false, false);
        EXPECT_EQ(builder.lead().inKind, 4);
        EXPECT_EQ(builder.lead().outKind, 2);
    }
    // An open stroke gets tangent lines and no overcut, whatever it asked for.
    {
        auto* open = new Island(IslandOpen);
        open->appendPath(LinePath({Point3(0, 0), Point3(50, 0), Point3(50, 30)}, false));
        std::unique_ptr<Island> island(open);
        ElementIterator at(MaskContour, island.get());
        LeadBuilder builder(at, Settings(4, 10, 1, 5, 3), false, false, false);
        EXPECT_EQ(builder.lead().inKind, 2);
        EXPECT_EQ(builder.lead().outKind, 2);
        EXPECT_EQ(builder.lead().overcut, 0);
        EXPECT_POINT(builder.leadIn->startPoint(), -10, 0);
        EXPECT_POINT(builder.leadOut->startPoint(), 50, 30);
        EXPECT_POINT(builder.leadOut->endPoint(), 50, 35);
        EXPECT_EQ(builder.extra, nullptr);
    }
}

TEST_F(LeadBuilderTest, LeadCrossingTheContourIsShortened)
{
    // A hole 20 x 20 cut from the middle of its bottom edge: a lead-in of 30 would run through the top
    // edge at 20; it keeps half of that.
    std::unique_ptr<Island> hole(PolygonIsland(IslandInner, {Point3(10, 0), Point3(20, 0), Point3(20, 20),
                                                               Point3(0, 20), Point3(0, 0)}));
    ElementIterator at(MaskContour, hole.get());
    LeadBuilder builder(at, Settings(1, 30, 0, 0), false, false, false);
    EXPECT_DOUBLE_EQ(builder.lead().inLength, 10);
    EXPECT_POINT(builder.leadIn->startPoint(), 10, 10);
    EXPECT_POINT(builder.leadIn->endPoint(), 10, 0);

    // A lead that touches the contour only at its own start is left as it is.
    std::unique_ptr<Island> square(StraightStartSquare());
    ElementIterator start(MaskContour, square.get());
    LeadBuilder free(start, Settings(1, 30, 0, 0), false, false, false);
    EXPECT_DOUBLE_EQ(free.lead().inLength, 30);
}

TEST_F(LeadBuilderTest, OvercutRunsOnOrStopsShort)
{
    {
        std::unique_ptr<Island> island(StraightStartSquare());
        ElementIterator at(MaskContour, island.get());
        LeadBuilder builder(at, Settings(1, 10, 1, 10, 5), false, false, false);
        ASSERT_TRUE(builder.extra);
        EXPECT_POINT(builder.extra->startPoint(), 0, 50);
        EXPECT_POINT(builder.extra->endPoint(), 0, 55);
        EXPECT_EQ(builder.lead().outKind, 1) << "with an overcut the two lines no longer meet";
        EXPECT_POINT(builder.leadOut->startPoint(), 0, 55);
        EXPECT_POINT(builder.leadOut->endPoint(), -10, 55);
    }
    {
        std::unique_ptr<Island> island(StraightStartSquare());
        ElementIterator at(MaskContour, island.get());
        LeadBuilder builder(at, Settings(1, 10, 1, 10, -5), false, false, false);
        ASSERT_TRUE(builder.extra);
        EXPECT_POINT(builder.extra->startPoint(), 0, 50);
        EXPECT_POINT(builder.extra->endPoint(), 0, 45);
        EXPECT_POINT(builder.leadOut->startPoint(), 0, 45);
        EXPECT_POINT(builder.leadOut->endPoint(), -10, 45);
    }
}

TEST_F(LeadBuilderTest, ArcCornerLoopOfARightTurn)
{
    // Clockwise square: the corner at (0, 100) turns right by 90 degrees.
    std::unique_ptr<Island> island(PolygonIsland(IslandOuter, SquareCorners(0, 0, 100, true)));
    ElementIterator at(MaskContour, island.get());
    at.advance();
    Lead lead;
    lead.loopKind = 3;
    lead.loopSize = 4;
    LeadBuilder builder;
    builder.buildCornerLoop(at, lead, false, false);
    ASSERT_TRUE(builder.isBuilt());
    EXPECT_POINT(builder.leadOut->startPoint(), 0, 100);
    EXPECT_POINT(builder.leadOut->endPoint(), 0, 102);
    EXPECT_POINT(builder.leadIn->startPoint(), -2, 102 - 2);
    EXPECT_POINT(builder.leadIn->endPoint(), 0, 100);
    auto* arc = static_cast<ArcElement*>(builder.extra);
    ASSERT_EQ(arc->kind, KindArc);
    EXPECT_POINT(arc->centre(), -2, 102);
    EXPECT_DOUBLE_EQ(arc->r, 2);
    EXPECT_NEAR(arc->sweep(), 270, 1e-9);
    EXPECT_POINT(arc->startPoint(), 0, 102);
    EXPECT_POINT(arc->endPoint(), -2, 100);

    // A turn smaller than the loop angle gets no loop.
    lead.loopAngle = 91;
    builder.buildCornerLoop(at, lead, false, false);
    EXPECT_FALSE(builder.isBuilt());
}

TEST_F(LeadBuilderTest, IslandLeadsAtEveryToolChangeAndLoopsAtCorners)
{
    // The outline's first two edges are cut by one tool and the last two by another.
    auto* island = new Island(IslandOuter);
    island->appendPath(LinePath({Point3(0, 0), Point3(0, 100), Point3(100, 100)}, false, "CT"));
    island->appendPath(LinePath({Point3(100, 100), Point3(100, 0), Point3(0, 0)}, false, "MT"));
    std::unique_ptr<Island> owner(island);
    Lead lead = Settings(1, 5, 2, 5);
    lead.loopKind = 1;
    lead.loopSize = 3;
    EXPECT_TRUE(island->applyLeads(lead));
    EXPECT_EQ(CountPaths(*island, ProcessLeadIn), 2);
    EXPECT_EQ(CountPaths(*island, ProcessLeadOut), 2);
    // One loop at each corner inside a path: three pieces each, the middle one not cutting.
    EXPECT_EQ(CountPaths(*island, ProcessJoinedLeads), 6);
    int untooled = 0;
    for (IslandPath* path : island->paths)
        untooled += path->name.equalsNoCase("NT0") ? 1 : 0;
    EXPECT_EQ(untooled, 2);
    EXPECT_EQ(island->lead.inKind, 1);
    EXPECT_EQ(island->lead.loopKind, 1);
    // The contour itself is walked unchanged: same corners, same order.
    Extent box;
    island->extents(box, MaskContour);
    EXPECT_POINT(box.min, 0, 0);
    EXPECT_POINT(box.max, 100, 100);
    EXPECT_NEAR(island->length(MaskContour), 400, 1e-9);

    // Removing the leads leaves the two contour paths.
    EXPECT_TRUE(island->removeLeads());
    int contour = 0;
    for (IslandPath* path : island->paths)
        contour += path->processKind == ProcessContour && !path->name.equalsNoCase("NT0") ? 1 : 0;
    EXPECT_EQ(CountPaths(*island, ProcessJoinedLeads), 0);
    EXPECT_EQ(CountPaths(*island, ProcessLeadIn), 0);
    EXPECT_GE(contour, 2);
    EXPECT_NEAR(island->length(MaskContour), 400, 1e-9);
}

TEST_F(LeadBuilderTest, CustomLeadIsPlacedAsDrawn)
{
    // Drawn leaving its attach point along +x: five along, then 7.5 to the left.
    auto* shape = new IslandPath("CT");
    shape->append(new LineElement(0, 0, 5, 0));
    shape->append(new LineElement(5, 0, 5, 7.5));
    Lead lead;
    lead.inKind = CustomLeadKind;
    lead.inLength = 99;
    lead.inShape = shape;
    std::unique_ptr<Island> island(StraightStartSquare());
    EXPECT_TRUE(island->applyLeads(lead));
    EXPECT_DOUBLE_EQ(lead.inLength, 12.5) << "a custom lead is as long as its shape";
    ASSERT_EQ(CountPaths(*island, ProcessLeadIn), 1);
    IslandPath* in = island->path(0);
    ASSERT_EQ(in->processKind, ProcessLeadIn);
    ASSERT_EQ(in->count(), 2);
    // Mirrored to arrive at the start, turned to the direction of the cut, on the outside.
    EXPECT_POINT(in->element(0)->startPoint(), -7.5, 45);
    EXPECT_POINT(in->element(0)->endPoint(), 0, 45);
    EXPECT_POINT(in->element(1)->endPoint(), 0, 50);
}

TEST_F(LeadBuilderTest, NegativeOvercutIsCutOffTheContourAtOutput)
{
    std::unique_ptr<Island> island(StraightStartSquare());
    EXPECT_TRUE(island->applyLeads(*std::make_unique<Lead>(Settings(1, 10, 1, 10, -5))));
    EXPECT_EQ(CountPaths(*island, ProcessExtension), 1);
    EXPECT_EQ(LeadBuilder::applyNegativeOvercut(*island), 1);
    EXPECT_EQ(CountPaths(*island, ProcessExtension), 0);
    EXPECT_EQ(island->lead.overcut, 0);
    Point3 end;
    ElementEndPoint(*island, end, MaskContour);
    EXPECT_POINT(end, 0, 45);
    EXPECT_NEAR(island->length(MaskContour), 395, 1e-9);
    EXPECT_EQ(LeadBuilder::applyNegativeOvercut(*island), 0) << "nothing is cut twice";
}

TEST_F(LeadBuilderTest, GapLeadTemplatesAreBuiltRoundTheOrigin)
{
    std::unique_ptr<Island> island(StraightStartSquare());
    island->buildGapLeadTemplates(Settings(1, 10, 1, 10));
    ASSERT_TRUE(island->gapLeadIn && island->gapLeadOut);
    EXPECT_EQ(island->gapLeadIn->processKind, ProcessLeadIn);
    EXPECT_POINT(island->gapLeadIn->element(0)->startPoint(), 0, 10);
    EXPECT_POINT(island->gapLeadIn->element(0)->endPoint(), 0, 0);
    EXPECT_EQ(island->gapLeadOut->processKind, ProcessLeadOut);
    EXPECT_POINT(island->gapLeadOut->element(0)->startPoint(), 0, 0);
    EXPECT_POINT(island->gapLeadOut->element(0)->endPoint(), 0, 10);
}

namespace {

Point3 Mirrored(const Point3& p)
{
    return Point3(-p.x, p.y);
}

std::vector<Point3> MirroredCorners(const std::vector<Point3>& corners)
{
    std::vector<Point3> out;
    for (const Point3& p : corners)
        out.push_back(Mirrored(p));
    return out;
}

// Start, middle and end of an element, the middle taken half-way along it so arcs are judged by their side.
void ExpectMirrorImage(PathElement* left, PathElement* right, const char* what)
{
    SCOPED_TRACE(what);
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->kind, right->kind);
    EXPECT_POINT(right->startPoint(), -left->startPoint().x, left->startPoint().y);
    EXPECT_POINT(right->midPoint(), -left->midPoint().x, left->midPoint().y);
    EXPECT_POINT(right->endPoint(), -left->endPoint().x, left->endPoint().y);
    EXPECT_NEAR(right->length(), left->length(), 1e-9);
}

} // namespace

// A loop at a left turn cut with the side set (the island runs the other way round) is the mirror image of
// the loop at the matching right turn: outside the part, the arc of kind 3 turning the other way.
TEST_F(LeadBuilderTest, CornerLoopsOfALeftTurnWithTheSideSetMirrorTheRightTurn)
{
    const std::vector<Point3> clockwise = SquareCorners(0, 0, 100, true);   // (0, 100) turns right
    for (int kind = 1; kind <= 3; ++kind) {
        SCOPED_TRACE(testing::Message() << "loop kind " << kind);
        Lead lead;
        lead.loopKind = kind;
        lead.loopSize = 4;
        std::unique_ptr<Island> right(PolygonIsland(IslandOuter, clockwise));
        std::unique_ptr<Island> left(PolygonIsland(IslandOuter, MirroredCorners(clockwise)));
        ElementIterator atRight(MaskContour, right.get());
        ElementIterator atLeft(MaskContour, left.get());
        atRight.advance();
        atLeft.advance();
        LeadBuilder rightLoop, leftLoop;
        rightLoop.buildCornerLoop(atRight, lead, false, false);
        leftLoop.buildCornerLoop(atLeft, lead, false, true);
        ASSERT_TRUE(rightLoop.isBuilt());
        ASSERT_TRUE(leftLoop.isBuilt());
        EXPECT_NEAR(leftLoop.cornerAngle, -270, 1e-9);
        ExpectMirrorImage(rightLoop.leadOut, leftLoop.leadOut, "run on past the corner");
        ExpectMirrorImage(rightLoop.leadIn, leftLoop.leadIn, "run back into the corner");
        if (kind == 1) {
            EXPECT_EQ(leftLoop.extra, nullptr);
            continue;
        }
        ExpectMirrorImage(rightLoop.extra, leftLoop.extra, "connection");
        if (kind == 3) {
            // Straights of s/2, an arc of radius s/2 over 270 degrees, clockwise, centred outside the part.
            auto* arc = static_cast<ArcElement*>(leftLoop.extra);
            EXPECT_NEAR(leftLoop.leadOut->length(), 2, 1e-9);
            EXPECT_NEAR(leftLoop.leadIn->length(), 2, 1e-9);
            EXPECT_DOUBLE_EQ(arc->r, 2);
            EXPECT_NEAR(arc->sweep(), 270, 1e-9);
            EXPECT_EQ(arc->clockwise, 1);
            EXPECT_POINT(arc->centre(), 2, 102);
            EXPECT_POINT(arc->startPoint(), 0, 102);
            EXPECT_POINT(arc->endPoint(), 2, 100);
        }
    }

    // With the side set a right turn bends towards the leads: no loop there.
    std::unique_ptr<Island> right(PolygonIsland(IslandOuter, clockwise));
    ElementIterator at(MaskContour, right.get());
    at.advance();
    Lead lead;
    lead.loopKind = 3;
    lead.loopSize = 4;
    LeadBuilder none;
    none.buildCornerLoop(at, lead, false, true);
    EXPECT_FALSE(none.isBuilt());
}

// A custom shape cut with the side set lands as the mirror image of the same shape on the mirrored outline
// cut with the side clear: on the outside, arriving at and leaving from the cut's start.
TEST_F(LeadBuilderTest, CustomShapesWithTheSideSetMirrorTheOtherSide)
{
    const std::vector<Point3> corners = {Point3(0, 50), Point3(0, 100), Point3(100, 100), Point3(100, 0),
                                         Point3(0, 0)};
    auto hook = [] {
        auto* shape = new IslandPath("CT");
        shape->append(new LineElement(0, 0, 5, 0));
        shape->append(new ArcElement(5, 2, 2, 270, 90, 0));
        return shape;
    };
    for (double overcut : {0.0, 3.0, -3.0}) {
        SCOPED_TRACE(testing::Message() << "overcut " << overcut);
        Lead lead;
        lead.inKind = CustomLeadKind;
        lead.outKind = CustomLeadKind + 1;
        lead.inShape = hook();
        lead.outShape = hook();
        lead.inLength = lead.outLength = lead.inShape->length();
        lead.overcut = overcut;
        std::unique_ptr<Island> clear(PolygonIsland(IslandOuter, corners));
        std::unique_ptr<Island> set(PolygonIsland(IslandOuter, MirroredCorners(corners)));
        ElementIterator atClear(MaskContour, clear.get());
        ElementIterator atSet(MaskContour, set.get());
        LeadBuilder onClear(atClear, lead, true, false, false);
        LeadBuilder onSet(atSet, lead, true, true, false);
        for (int process : {int(ProcessLeadIn), int(ProcessLeadOut)}) {
            IslandPath* a = nullptr;
            IslandPath* b = nullptr;
            for (IslandPath* path : clear->paths)
                a = path->processKind == process ? path : a;
            for (IslandPath* path : set->paths)
                b = path->processKind == process ? path : b;
            ASSERT_TRUE(a && b) << process;
            ASSERT_EQ(a->count(), 2);
            ASSERT_EQ(b->count(), 2);
            for (int i = 0; i < 2; ++i)
                ExpectMirrorImage(a->element(i), b->element(i), process == ProcessLeadIn ? "in" : "out");
            // The shape stays outside the part (x < 0 on the side-clear outline).
            for (int i = 0; i < 2; ++i)
                EXPECT_LE(a->element(i)->midPoint().x, 1e-9);
        }
    }
}

// A custom kind whose shape is absent or empty makes no lead, on either side.
TEST_F(LeadBuilderTest, ACustomKindWithoutAShapeMakesNoLead)
{
    for (bool empty : {false, true}) {
        Lead lead = Settings(CustomLeadKind, 10, CustomLeadKind + 3, 10);
        if (empty)
            lead.inShape = new IslandPath("CT");
        std::unique_ptr<Island> island(StraightStartSquare());
        ElementIterator at(MaskContour, island.get());
        LeadBuilder builder(at, lead, true, false, false);
        EXPECT_FALSE(builder.isBuilt()) << empty;
        EXPECT_EQ(island->pathCount(), 1) << empty;
    }
}

namespace {

// The rings and lead paths of a clockwise 100 x 50 part with a 20 x 10 hole, led and looped every way, for
// check_lead_shapes.py: "CASE text", then "ISLAND kind n" and "PATH islandKind processKind moves n" blocks,
// each followed by its points.
void WritePoints(std::ostream& out, const CursorList<Point3>& points)
{
    for (const Point3& p : points)
        out << p.x << " " << p.y << "\n";
}

void WriteLedIsland(std::ostream& out, Island& island)
{
    CursorList<Point3> ring;
    ElementIterator it(MaskContour, &island);
    if (it.isValid()) {
        ring.insertAt(it.element()->startPoint(), -1);
        do
            it.element()->appendPoints(ring);
        while (!it.advance());
    }
    out << "ISLAND " << island.kind << " " << ring.count() << "\n";
    WritePoints(out, ring);
    for (IslandPath* path : island.paths) {
        if (!path || path->processKind == ProcessContour)
            continue;
        CursorList<Point3> points;
        if (path->count() > 0)
            points.insertAt(path->element(0)->startPoint(), -1);
        for (PathElement* element : path->elements)
            element->appendPoints(points);
        out << "PATH " << island.kind << " " << path->processKind << " " << (path->name.equalsNoCase("NT0") ? 1 : 0)
            << " " << points.count() << "\n";
        WritePoints(out, points);
    }
}

std::vector<Point3> Scaled(std::vector<Point3> corners, double scale)
{
    for (Point3& p : corners)
        p = Point3(p.x * scale, p.y * scale);
    return corners;
}

} // namespace

TEST_F(LeadBuilderTest, PartAndHoleLedEveryWayForTheOutsideCheck)
{
    // Cuts starting half-way along an edge and at a corner; kind 2 runs along the edge before a straight
    // start, so it is taken at corners only, and custom shapes (placed as drawn, never shortened) on
    // straight starts only.
    const std::vector<Point3> outerStraight = {Point3(0, 25), Point3(0, 50), Point3(100, 50), Point3(100, 0), Point3(0, 0)};
    const std::vector<Point3> outerCorner = {Point3(0, 0), Point3(0, 50), Point3(100, 50), Point3(100, 0)};
    const std::vector<Point3> holeStraight = {Point3(50, 20), Point3(60, 20), Point3(60, 30), Point3(40, 30), Point3(40, 20)};
    const std::vector<Point3> holeCorner = {Point3(40, 20), Point3(60, 20), Point3(60, 30), Point3(40, 30)};
    auto reversed = [](std::vector<Point3> corners) {
        std::reverse(corners.begin() + 1, corners.end());
        return corners;
    };
    auto hook = [](double scale) {
        // Leaving the attach point along +x and bending away from the contour at once (a straight start
        // along +x would run on the contour itself).
        auto* shape = new IslandPath("CT");
        shape->append(new ArcElement(0, 3 * scale, 3 * scale, 270, 0, 0));
        shape->append(new LineElement(3 * scale, 3 * scale, 3 * scale, 5 * scale));
        return shape;
    };
    int leadPaths = 0;
    for (bool metric : {true, false}) {
        static bool units;
        units = metric;
        TheGeometryHooks().isMetric = [] { return units; };
        double scale = metric ? 1 : 1 / 25.4;
        std::ofstream out(std::string(BINARY_DIR) + (metric ? "/geometry/lead_shapes_metric.txt"
                                                             : "/geometry/lead_shapes_imperial.txt"));
        out.precision(12);
        for (int kind : {1, 2, 3, 4, 5, CustomLeadKind})
            for (bool straight : {true, false})
                for (bool turned : {false, true})   // the outline counter-clockwise, the hole clockwise
                    for (int loop = 1; loop <= 3; ++loop)
                        for (double overcut : {0.0, 2.0, -2.0}) {
                            // A tangent lead-out after a cut that stops short runs back over the part of
                            // the contour left uncut: by design, so it is left out here.
                            if ((kind == 2 && (straight || overcut < 0)) || (kind >= CustomLeadKind && !straight))
                                continue;
                            Lead lead = Settings(kind, 6 * scale, kind, 6 * scale, overcut * scale);
                            lead.loopKind = loop;
                            lead.loopSize = 4 * scale;
                            if (kind >= CustomLeadKind) {
                                lead.inShape = hook(scale);
                                lead.outShape = hook(scale);
                            }
                            std::vector<Point3> outer = straight ? outerStraight : outerCorner;
                            std::vector<Point3> hole = straight ? holeStraight : holeCorner;
                            std::unique_ptr<Island> part(PolygonIsland(IslandOuter,
                                                                       Scaled(turned ? reversed(outer) : outer, scale)));
                            std::unique_ptr<Island> inner(PolygonIsland(IslandInner,
                                                                        Scaled(turned ? reversed(hole) : hole, scale)));
                            Lead forHole(lead);
                            ASSERT_TRUE(part->applyLeads(lead));
                            ASSERT_TRUE(inner->applyLeads(forHole));
                            out << "CASE kind " << kind << (straight ? " straight" : " corner")
                                << (turned ? " turned" : "") << " loop " << loop << " overcut " << overcut
                                << (metric ? " metric" : " imperial") << "\n";
                            WriteLedIsland(out, *part);
                            WriteLedIsland(out, *inner);
                            leadPaths += part->pathCount() + inner->pathCount() - 2;
                        }
    }
    TheGeometryHooks().isMetric = nullptr;
    EXPECT_GT(leadPaths, 500);
}

// A cut starting on a corner with an overcut ends part-way along an edge: its lead-out leaves square to the
// edge there, on the lead side, not in the corner's bisector turned into the part.
TEST_F(LeadBuilderTest, TheLeadOutAfterAnOvercutLeavesFromAStraightRun)
{
    struct Case {
        int kind;
        double overcut;
        Point3 from, to;
    };
    const Case cases[] = {
        {1, 2, Point3(0, 2), Point3(-6, 2)},    // the bisector would have run into the part
        {3, 2, Point3(0, 2), Point3(-5.196152, 5)},
        {1, -2, Point3(2, 0), Point3(2, -6)},
        {3, -2, Point3(2, 0), Point3(-1, -5.196152)},
        {2, 2, Point3(0, 2), Point3(-6, 2)},    // the tangent keeps the direction of the edge into the corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " overcut " << c.overcut);
        std::unique_ptr<Island> island(PolygonIsland(IslandOuter, SquareCorners(0, 0, 100, true)));
        ElementIterator at(MaskContour, island.get());
        LeadBuilder builder(at, Settings(c.kind, 6, c.kind, 6, c.overcut), false, false, true);
        ASSERT_TRUE(builder.leadOut && builder.extra);
        EXPECT_POINT(builder.leadOut->startPoint(), c.from.x, c.from.y);
        EXPECT_POINT(builder.leadOut->endPoint(), c.to.x, c.to.y);
    }
}
