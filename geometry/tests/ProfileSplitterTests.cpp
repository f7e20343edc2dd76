// Profile splitting: a part cut along a profile into the parts of its two sides, the seam sides on the new
// edges, holes and strokes, the clipping of islands to an outline and the trimming of a line to the cutting
// contours. The cuts of straight, arc and lead outlines and of random polygons are also written out for
// shapely to judge against its own split (check_profile_splits.py).

#include "geometry/ContourOperations.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"
#include "geometry/ProfileSplitter.h"
#include "geometry/tests/IslandTestKit.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

class ProfileSplitterTest : public UnitsTest {
protected:
    void SetUp() override
    {
        // The override replaces the base SetUp, so that has to be called explicitly, and it comes
        // before the island types are registered.
        UnitsTest::SetUp();
        RegisterIslandTypes();
    }
};

// The clockwise outline through the corners from (x1, y1) to (x2, y2).
Island* Box(double x1, double y1, double x2, double y2, int32_t kind = IslandOuter, const char* name = "CT")
{
    bool clockwise = kind == IslandOuter;
    // Both orders start at (x1, y1), but an outline goes up the left side first and a hole along
    // the bottom first. Tests that work with positions along the contour or with element numbers
    // depend on this: element 2 of an outline is its right side, starting at (x2, y2).
    std::vector<Point3> corners = clockwise
                                      ? std::vector<Point3>{Point3(x1, y1), Point3(x1, y2), Point3(x2, y2), Point3(x2, y1)}
                                      : std::vector<Point3>{Point3(x1, y1), Point3(x2, y1), Point3(x2, y2), Point3(x1, y2)};
    auto* island = new Island(kind);
    island->appendPath(LinePath(corners, true, name));
    return island;
}

Island* Stroke(const std::vector<Point3>& points, const char* name = "")
{
    auto* island = new Island(IslandOpen);
    island->appendPath(LinePath(points, false, name));
    return island;
}

int ContourCount(Island& island)
{
    // Marks do not count under this mask: the split tests insert one at a corner and the count
    // stays the same. Loops that look for marks use another mask.
    ElementIterator it(MaskContour, &island);
    return it.count();
}

double ClosingGap(Island& island)
{
    // The distance from the end of the last contour element back to the start of the first, zero
    // for a ring that closes exactly. It is checked next to isClosed to put a number on the
    // closure.
    return FirstStartPoint(island, MaskContour).distanceTo(LastEndPoint(island, MaskContour));
}

// The material of a part: outlines less holes.
double PartArea(Part& part)
{
    double total = 0;
    for (Island* island : part.islands) {
        if (!island || island->kind == IslandOpen)
            continue;
        // Invalidated before the area is read, so that the sum reflects the elements as they now
        // stand.
        island->invalidate(true);
        // The absolute value makes the sum independent of the direction the rings run in; the kind
        // alone decides the sign. A 10 by 10 outline with a 4 by 4 hole gives 100 - 16 = 84.
        total += island->kind == IslandOuter ? std::fabs(island->signedArea()) : -std::fabs(island->signedArea());
    }
    return total;
}

// The path of the island that holds an element on the vertical line x.
IslandPath* PathOnLine(Island& island, double x)
{
    for (IslandPath* path : island.paths) {
        if (!path)
            continue;
        // Both ends must lie on the line. In the left half of a box cut at x = 10, the top and
        // bottom edges touch the line with one end and must not be taken for the cut edge. The
        // first match wins, and the path still belongs to its island.
        for (PathElement* element : path->elements)
            if (element && std::fabs(element->startPoint().x - x) < 1e-9 && std::fabs(element->endPoint().x - x) < 1e-9)
                return path;
    }
    return nullptr;
}

} // namespace

TEST_P(ProfileSplitterTest, ARectangleCutAcrossItsMiddleGivesAPartOnEachSide)
{
    auto part = PartOf({Box(0, 0, 20, 10)});
    // The profile travels upwards and overshoots the rectangle by 5 at both ends, so it crosses
    // the bottom and top edges rather than ending on them. Left of its travel is the half from x =
    // 0 to 10.
    std::unique_ptr<Island> profile(Stroke({Point3(10, -5), Point3(10, 15)}));
    ProfileSplitter splitter;
    ASSERT_TRUE(splitter.setup(*part, *profile, 0, 0));
    // A count of -1 means that nothing has been built yet, as opposed to 0, which is a side
    // without parts.
    EXPECT_EQ(splitter.firstCount(), -1) << "before build";
    EXPECT_EQ(splitter.firstGroup(0, false), nullptr);
    ASSERT_EQ(splitter.build(true, true), 2);
    ASSERT_EQ(splitter.firstCount(), 1);
    ASSERT_EQ(splitter.secondCount(), 1);
    EXPECT_EQ(splitter.totalCount(), 2);

    // Side 1 lies left of the profile's travel.
    struct Expected {
        Part* part;
        double minX;
    } sides[] = {{splitter.firstGroup(0, false), 0}, {splitter.secondGroup(0, false), 10}};
    for (const Expected& side : sides) {
        ASSERT_EQ(side.part->islandCount(), 1);
        Island* outline = side.part->island(0);
        EXPECT_EQ(outline->kind, IslandOuter);
        EXPECT_TRUE(outline->isClosed(true));
        EXPECT_LT(ClosingGap(*outline), GeometryTolerance());
        EXPECT_EQ(ContourCount(*outline), 4) << "three edges of the rectangle and the profile's stretch";
        // Signed area is positive for clockwise rings, so this checks the direction and the size
        // of the 10 by 10 half together.
        EXPECT_NEAR(outline->signedArea(), 100, 1e-9) << "clockwise";
        Extent box;
        outline->extents(box, MaskContour);
        EXPECT_NEAR(box.minX(), side.minX, 1e-9);
        EXPECT_NEAR(box.width(), 10, 1e-9);
    }

    // With true as its second argument, the call hands the part over and the caller must delete
    // it; with false the splitter keeps it. Emptying the slot prevents a second owner, and an
    // index past the end also gives null.
    Part* taken = splitter.firstGroup(0, true);
    ASSERT_NE(taken, nullptr);
    delete taken;
    EXPECT_EQ(splitter.firstGroup(0, true), nullptr) << "the slot was emptied";
    EXPECT_EQ(splitter.secondGroup(1, false), nullptr);
}

// The first side takes the profile's own seam side and the second its counterpart: 0 becomes 1 and
// 1 becomes 0, while 2 stays 2 on both. Seam index, reference, letter and allowance flag are the
// same on the two new edges.
TEST_P(ProfileSplitterTest, TheNewEdgesCarryTheSeamSideOfTheirSide)
{
    struct Case {
        const char* name;
        int seamIndex;   // -1: an untagged path
        int side;
        int firstSide;   // -1: a plain edge
        int secondSide;
    } cases[] = {
        {"side 0", 5, 0, 0, 1},
        {"side 1", 5, 1, 1, 0},
        {"side 2", 5, 2, 2, 2},
        {"untagged: seam index 0", -1, 0, -1, -1},
    };
    for (const Case& c : cases) {
        auto part = PartOf({Box(0, 0, 20, 10)});
        std::unique_ptr<Island> profile(Stroke({Point3(10, -5), Point3(10, 15)}));
        // For -1 the path is left untagged, and the new edges must then come out with no tooling
        // at all.
        if (c.seamIndex >= 0)
            profile->path(0)->setSeamTag(c.seamIndex, c.side, 1, 7, 1);
        ProfileSplitter splitter;
        ASSERT_TRUE(splitter.setup(*part, *profile, 0, 0));
        ASSERT_EQ(splitter.build(true, true), 2) << c.name;
        int expected[2] = {c.firstSide, c.secondSide};
        Part* parts[2] = {splitter.firstGroup(0, false), splitter.secondGroup(0, false)};
        for (int k = 0; k < 2; ++k) {
            // The other vertical edges of the two halves lie at x = 0 and x = 20, so the only edge
            // to be found at 10 is the one the profile put in.
            IslandPath* edge = PathOnLine(*parts[k]->island(0), 10);
            ASSERT_NE(edge, nullptr) << c.name;
            if (expected[k] < 0) {
                EXPECT_EQ(edge->toolingMode, ToolingNone) << c.name;
                continue;
            }
            EXPECT_TRUE(edge->isSeamTag()) << c.name;
            EXPECT_EQ(edge->seamIndex(), c.seamIndex) << c.name;
            EXPECT_EQ(edge->tagSubIndex(), expected[k]) << c.name << " side " << k + 1;
            EXPECT_EQ(edge->seamReferenceNumber(), 7);
            EXPECT_EQ(edge->letterNumber, 1);
            EXPECT_EQ(edge->allowanceFlag, 1);
        }
    }
}

TEST_P(ProfileSplitterTest, HolesTheProfileMissesGoWholeIntoThePartThatEnclosesThem)
{
    // Holes of 4 by 4 at equal distances from the cut, one on either side. Neither touches x = 10,
    // so each must arrive with its four elements and reduce its half from 100 to 84.
    Island* left = Box(2, 2, 6, 6, IslandInner);
    Island* right = Box(14, 2, 18, 6, IslandInner);
    auto part = PartOf({Box(0, 0, 20, 10), left, right});
    std::unique_ptr<Island> profile(Stroke({Point3(10, -5), Point3(10, 15)}));
    ProfileSplitter splitter;
    splitter.setup(*part, *profile, 0, 0);
    ASSERT_EQ(splitter.build(true, true), 2);
    Part* parts[2] = {splitter.firstGroup(0, false), splitter.secondGroup(0, false)};
    double holeX[2] = {2, 14};
    for (int k = 0; k < 2; ++k) {
        ASSERT_EQ(parts[k]->islandCount(), 2);
        Island* hole = parts[k]->island(0);
        EXPECT_EQ(hole->kind, IslandInner) << "the hole before the outline that holds it";
        EXPECT_EQ(ContourCount(*hole), 4) << "whole";
        Extent box;
        hole->extents(box, MaskContour);
        EXPECT_NEAR(box.minX(), holeX[k], 1e-9);
        EXPECT_NEAR(PartArea(*parts[k]), 100 - 16, 1e-9);
    }
}

TEST_P(ProfileSplitterTest, AProfileAlongAnEdgeRemovesItAndCutsAtItsEnds)
{
    auto part = PartOf({Box(0, 0, 20, 10)});
    // The profile runs to the right along the top edge, so its left side is the empty space above
    // y = 10, and the whole rectangle falls to the second side. The count stays at 4, because the
    // stretch between the two corners takes the place of the edge it covers.
    std::unique_ptr<Island> profile(Stroke({Point3(-5, 10), Point3(25, 10)}));
    ProfileSplitter splitter;
    splitter.setup(*part, *profile, 0, 0);
    EXPECT_EQ(splitter.build(true, true), 1);
    EXPECT_EQ(splitter.firstCount(), 0) << "nothing lies left of the profile";
    ASSERT_EQ(splitter.secondCount(), 1);
    Island* outline = splitter.secondGroup(0, false)->island(0);
    EXPECT_TRUE(outline->isClosed(true));
    EXPECT_EQ(ContourCount(*outline), 4) << "the top edge replaced by the profile's stretch";
    EXPECT_NEAR(outline->signedArea(), 200, 1e-9);

    // A profile that lies along the middle of the edge only does not cross the rectangle, which keeps
    // its edge.
    std::unique_ptr<Island> inside(Stroke({Point3(5, 10), Point3(15, 10)}));
    ProfileSplitter along;
    along.setup(*part, *inside, 0, 0);
    EXPECT_EQ(along.build(true, true), 1);
    // With no crossing there is one part, and the test accepts it on either side. What matters is
    // that the outline comes back closed with its four elements.
    Part* whole = along.firstCount() == 1 ? along.firstGroup(0, false) : along.secondGroup(0, false);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(ContourCount(*whole->island(0)), 4);
    EXPECT_TRUE(whole->island(0)->isClosed(true));
}

TEST_P(ProfileSplitterTest, AnOpenIslandCrossedByTheProfileGivesOpenPieces)
{
    // The stroke runs from x = 2 to 18 and is cut at 10, leaving two pieces of length 8. They keep
    // its direction, so the second starts at the cut, (10, 5), and in both parts the open piece
    // comes before the outline.
    auto part = PartOf({Box(0, 0, 20, 10), Stroke({Point3(2, 5), Point3(18, 5)}, "MT")});
    std::unique_ptr<Island> profile(Stroke({Point3(10, -5), Point3(10, 15)}));
    ProfileSplitter splitter;
    splitter.setup(*part, *profile, 0, 0);
    ASSERT_EQ(splitter.build(true, true), 2);
    Part* parts[2] = {splitter.firstGroup(0, false), splitter.secondGroup(0, false)};
    double strokeStart[2] = {2, 10};
    for (int k = 0; k < 2; ++k) {
        ASSERT_EQ(parts[k]->islandCount(), 2);
        Island* piece = parts[k]->island(0);
        EXPECT_EQ(piece->kind, IslandOpen);
        EXPECT_STREQ(piece->primaryName().c_str(), "MT");
        ASSERT_EQ(ContourCount(*piece), 1);
        EXPECT_NEAR(piece->length(MaskContour), 8, 1e-9);
        EXPECT_POINT(FirstStartPoint(*piece, MaskContour), strokeStart[k], 5);
        EXPECT_EQ(parts[k]->island(1)->kind, IslandOuter);
    }
}

TEST_P(ProfileSplitterTest, AProfileOfLengthZeroBuildsNothing)
{
    auto part = PartOf({Box(0, 0, 20, 10)});
    std::unique_ptr<Island> profile(Stroke({Point3(10, 5), Point3(10, 5)}));
    ProfileSplitter splitter;
    EXPECT_FALSE(splitter.setup(*part, *profile, 0, 0));
    // A profile that setup turned down makes build return -1, yet the counts then read 0, unlike
    // the -1 before any build. A splitter that was never given a source returns 0 from build
    // instead.
    EXPECT_EQ(splitter.build(true, true), -1);
    EXPECT_EQ(splitter.firstCount(), 0);
    EXPECT_EQ(splitter.secondCount(), 0);
    EXPECT_EQ(splitter.firstGroup(0, true), nullptr);

    ProfileSplitter empty;
    EXPECT_EQ(empty.build(true, true), 0) << "no source";
}

TEST_P(ProfileSplitterTest, BuildFromElementTagsTheNewPath)
{
    auto part = PartOf({Box(0, 0, 20, 10)});
    LineElement line(10, -5, 10, 15);
    ProfileSplitter splitter;
    // Takes a single element in place of a profile island, with the tag given as numbers. Seam 4
    // on side 1 gives the first side 1 and the second side 0, the same exchange as with a tagged
    // profile. A null element is refused with false.
    ASSERT_TRUE(splitter.buildFromElement(*part, &line, 4, 1, 2, 0, 0));
    EXPECT_EQ(splitter.seamIndex, 4);
    EXPECT_EQ(splitter.firstSide, 1);
    EXPECT_EQ(splitter.secondSide, 0);
    EXPECT_EQ(splitter.seamReference, 2);
    EXPECT_EQ(splitter.seamState, 0);
    EXPECT_FALSE(splitter.buildFromElement(*part, nullptr, 4, 1, 2, 0, 0));
}

TEST_P(ProfileSplitterTest, EndMarksWhereTheCutMeetsConnectorEdges)
{
    // The left edge carries a connector: with markConnectorEnds the bridge of the left part starts and
    // ends with a mark, because the piece's first and last elements lie on the connector-tagged path.
    auto* outline = new Island(IslandOuter);
    // The left half is built from three separate paths, so that its top and bottom edges can carry
    // tags of their own. Both of these, path 0 and path 2, end on the cut at x = 10; the upright
    // path between them is untagged.
    outline->appendPath(LinePath({Point3(10, 0), Point3(0, 0)}, false));
    outline->appendPath(LinePath({Point3(0, 0), Point3(0, 10)}, false));
    outline->appendPath(LinePath({Point3(0, 10), Point3(10, 10)}, false));
    outline->path(0)->setConnectorTag(1, 1, 1, 0, 0, false);
    outline->path(2)->setConnectorTag(1, 1, 1, 0, 0, false);
    outline->appendPath(LinePath({Point3(10, 10), Point3(20, 10), Point3(20, 0), Point3(10, 0)}, false));
    auto part = PartOf({outline});
    std::unique_ptr<Island> profile(Stroke({Point3(10, -5), Point3(10, 15)}));
    for (int connectorEnds : {0, 1}) {
        ProfileSplitter splitter;
        splitter.setup(*part, *profile, connectorEnds, 0);
        // The second argument switches off the second side, so build returns 1 and not 2, although
        // the profile does divide the rectangle.
        ASSERT_EQ(splitter.build(true, false), 1);
        int marks = 0;
        // This mask lets the iterator stop on marks, which the contour mask passes over. The loop
        // tests after the first step, so it needs an island with at least one element; advance
        // returns true once the round is complete.
        ElementIterator it(MaskNoLeads, splitter.firstGroup(0, false)->island(0));
        do
            marks += it.element()->kind == KindMark ? 1 : 0;
        while (!it.advance());
        EXPECT_EQ(marks, connectorEnds ? 2 : 0);
    }
}

TEST_P(ProfileSplitterTest, ClipIslandsToOutlineNotchesTheOutlineAndKeepsOpenIslandsFirst)
{
    // The slot sticks out over the right edge at x = 20, with its half from 15 to 20 inside. The
    // second hole lies fully inside and the third fully outside, so of five islands three remain:
    // the stroke, the inner hole and the outline.
    Island* slot = Box(15, 4, 25, 6, IslandInner);
    Island* hole = Box(4, 4, 6, 6, IslandInner);
    Island* outside = Box(30, 4, 32, 6, IslandInner);
    Island* stroke = Stroke({Point3(1, 1), Point3(3, 1)}, "MT");
    auto part = PartOf({Box(0, 0, 20, 10), slot, hole, outside, stroke});
    EXPECT_TRUE(ClipIslandsToOutline(*part, 0, 0));
    ASSERT_EQ(part->islandCount(), 3);
    EXPECT_EQ(part->island(0)->kind, IslandOpen) << "the stroke first";
    EXPECT_EQ(part->island(1)->kind, IslandInner) << "the hole, whole";
    EXPECT_EQ(ContourCount(*part->island(1)), 4);
    Island* outline = part->island(2);
    EXPECT_EQ(outline->kind, IslandOuter);
    EXPECT_TRUE(outline->isClosed(true));
    // The inner half of the slot measures 5 by 2, hence 200 - 10. The eight elements are the left,
    // top and bottom edges, the right edge in two pieces and the three sides of the notch.
    EXPECT_NEAR(outline->signedArea(), 200 - 10, 1e-9) << "the slot's inner half cut out of the outline";
    EXPECT_EQ(ContourCount(*outline), 8);

    // Without an outer island there is nothing to clip against, and the result is false.
    auto noOuter = PartOf({Box(2, 2, 4, 4, IslandInner)});
    EXPECT_FALSE(ClipIslandsToOutline(*noOuter, 0, 0));
}

TEST_P(ProfileSplitterTest, CutLayerGroupingTrimsALineToTheCuttingOutlines)
{
    Island* line = Stroke({Point3(-5, 5), Point3(35, 5)}, "MT");
    auto part = PartOf({Box(0, 0, 10, 10), Box(20, 0, 30, 10), line});
    // The constructor does the whole job and changes the part in place; the object is not used
    // afterwards. The line from -5 to 35 is replaced by its stretches inside the two boxes, so
    // three islands become four.
    CutLayerGrouping grouping(*part, line, false);
    ASSERT_EQ(part->islandCount(), 4);
    std::vector<std::pair<double, double>> spans;
    for (int k = 0; k < 2; ++k) {
        Island* stretch = part->island(k);
        EXPECT_EQ(stretch->kind, IslandOpen);
        EXPECT_STREQ(stretch->primaryName().c_str(), "MT");
        Extent box;
        stretch->extents(box, MaskContour);
        EXPECT_NEAR(box.minY(), 5, 1e-9);
        EXPECT_NEAR(box.maxY(), 5, 1e-9);
        spans.emplace_back(box.minX(), box.maxX());
    }
    // The stretches come first in the part, but which of the two leads is not laid down. Sorting
    // by x makes the checks independent of that order.
    std::sort(spans.begin(), spans.end());
    EXPECT_NEAR(spans[0].first, 0, 1e-9);
    EXPECT_NEAR(spans[0].second, 10, 1e-9);
    EXPECT_NEAR(spans[1].first, 20, 1e-9);
    EXPECT_NEAR(spans[1].second, 30, 1e-9);

    // A line on a cutting layer stays, unless forced.
    Island* cutting = Stroke({Point3(-5, 5), Point3(35, 5)}, "CT");
    auto kept = PartOf({Box(0, 0, 10, 10), cutting});
    CutLayerGrouping untouched(*kept, cutting, false);
    ASSERT_EQ(kept->islandCount(), 2);
    // The same pointer at the same index shows that the line was left alone, not replaced by an
    // equal copy.
    EXPECT_EQ(kept->island(1), cutting);
    // Forced, the line on "CT" is trimmed like any other: a length of 40 becomes the 10 inside the
    // box, and the new stretch moves to the front.
    CutLayerGrouping forced(*kept, cutting, true);
    ASSERT_EQ(kept->islandCount(), 2);
    EXPECT_EQ(kept->island(0)->kind, IslandOpen);
    EXPECT_NEAR(kept->island(0)->length(MaskContour), 10, 1e-9);
}

// ------------------------------------------------------------------------------------------------
// The contour operations on their own

TEST_P(ProfileSplitterTest, ContourPositionsAndSplits)
{
    std::unique_ptr<Island> island(Box(0, 0, 20, 10));   // left, top, right, bottom: 60 round
    // A point off the contour counts as its nearest contour point. (21, 5) falls on (20, 5), which
    // is 10 + 20 + 5 = 35 from the start, and (10, -1) falls on (10, 0), giving 10 + 20 + 10 + 10
    // = 50. The corner where the ring closes reads 0, not 60.
    struct Case {
        Point3 point;
        double position;
    } cases[] = {{Point3(0, 0), 0}, {Point3(0, 4), 4}, {Point3(5, 10), 15}, {Point3(21, 5), 35}, {Point3(10, -1), 50}};
    for (const Case& c : cases)
        EXPECT_NEAR(ContourPosition(*island, c.point), c.position, 1e-9) << c.position;
    // No point at all stands for the full length of the contour.
    EXPECT_NEAR(ContourPosition(*island, NoPoint()), 60, 1e-9);
    EXPECT_POINT(PointAtPosition(*island, 35, nullptr), 20, 5);
    EXPECT_POINT(PointAtPosition(*island, 99, nullptr), 0, 0) << "clamped to the end";
    EXPECT_POINT(FirstStartPoint(*island, MaskContour), 0, 0);
    EXPECT_POINT(LastEndPoint(*island, MaskContour), 0, 0);
    std::unique_ptr<Island> empty(new Island(IslandOpen));
    EXPECT_TRUE(IsNoPoint(FirstStartPoint(*empty, MaskContour)));

    // Inside an element: the piece before goes in front, the position stays on the piece after.
    ElementIterator position(MaskContour, island.get());
    ASSERT_TRUE(SplitIslandAt(*island, Point3(5, 10), position, 0, false));
    EXPECT_POINT(position.element()->startPoint(), 5, 10);
    EXPECT_EQ(ContourCount(*island), 5);
    // At an element's end the next element starts there; with a mark of choice 1 the position is on it.
    ASSERT_TRUE(SplitIslandAt(*island, Point3(20, 10), position, 1, false));
    ASSERT_EQ(position.element()->kind, KindMark);
    position.advance();
    EXPECT_POINT(position.element()->startPoint(), 20, 10);
    // The corner already ends one element and starts the next, so the count stays at 5 from the
    // first split; the inserted mark is not a contour element.
    EXPECT_EQ(ContourCount(*island), 5) << "nothing cut";
    // Choice 2 leaves the position after the mark.
    ASSERT_TRUE(SplitIslandAt(*island, Point3(20, 4), position, 2, false));
    EXPECT_POINT(position.element()->startPoint(), 20, 4);

    // An iterator over an empty island has no element to cut, so the split reports false.
    ElementIterator nowhere(MaskContour, empty.get());
    EXPECT_FALSE(SplitContourAt(nowhere, Point3(0, 0), 0, false));
}

TEST_P(ProfileSplitterTest, SplitAtBreaksMakesOneIslandPerRun)
{
    // A contour with two breaks (the profile removed two stretches): two runs, the one across the start
    // of the island joined up.
    auto* island = new Island(IslandOuter);
    island->appendPath(LinePath({Point3(0, 2), Point3(0, 10), Point3(8, 10)}, false));
    island->appendPath(LinePath({Point3(12, 10), Point3(20, 10), Point3(20, 0), Point3(12, 0)}, false));
    island->appendPath(LinePath({Point3(8, 0), Point3(0, 0)}, false));
    std::unique_ptr<Island> owner(island);
    DynPtrArray<Island> runs(true);
    ASSERT_EQ(SplitAtBreaks(*island, runs), 3);
    // The breaks: after (8, 10), after (12, 0), after (0, 0) against (0, 2).
    EXPECT_POINT(FirstStartPoint(*runs.at(0), MaskContour), 12, 10);
    EXPECT_POINT(FirstStartPoint(*runs.at(1), MaskContour), 8, 0);
    EXPECT_POINT(FirstStartPoint(*runs.at(2), MaskContour), 0, 2);
    EXPECT_EQ(ContourCount(*runs.at(2)), 2);
    // Runs keep the kind of their island even though they are open chains. A ring without breaks,
    // as below, comes back as one run with its four elements.
    for (Island* run : runs)
        EXPECT_EQ(run->kind, IslandOuter);

    std::unique_ptr<Island> closed(Box(0, 0, 5, 5));
    DynPtrArray<Island> whole(true);
    EXPECT_EQ(SplitAtBreaks(*closed, whole), 1);
    EXPECT_EQ(ContourCount(*whole.at(0)), 4);
}

// ------------------------------------------------------------------------------------------------
// The part checker steps the splitting uses

TEST_P(ProfileSplitterTest, CheckerStepsDropShortElementsAndEmptyIslands)
{
    // Half the tolerance, so that a line of this length is certain to count as too short.
    double shortLength = GeometryTolerance() / 2;
    auto* mixed = new Island(IslandOuter);
    auto* path = LinePath({Point3(0, 0), Point3(0, 10), Point3(0, 10 + shortLength)}, false);
    path->append(new RectangleElement(2, 2, 4, 4));
    mixed->appendPath(path);
    auto* tiny = new Island(IslandOpen);
    tiny->appendPath(LinePath({Point3(50, 50), Point3(50 + shortLength, 50)}, false));
    auto* point = new Island(IslandOpen);
    auto* pointPath = new IslandPath("PT");
    pointPath->append(new PointElement(30, 30, 0));
    point->appendPath(pointPath);
    auto* unmarked = new Island(IslandOpen);
    unmarked->appendPath(LinePath({Point3(60, 60), Point3(60 + shortLength, 60), Point3(70, 60)}, false));
    // Holds a short line as well, like the others, but its check mark is cleared, so both of its
    // elements must survive.
    unmarked->checkMark = 0;
    auto part = PartOf({mixed, tiny, point, unmarked, nullptr});

    PartChecker checker(part.get());
    // The result is not the number of things removed: it is 0 although one line, the whole tiny
    // stroke and the null slot disappear. The survivors are the same objects in the same order.
    EXPECT_EQ(checker.removeShortElements(true), 0);
    ASSERT_EQ(part->islandCount(), 3) << "the tiny stroke and the empty slot went";
    EXPECT_EQ(part->island(0), mixed);
    EXPECT_EQ(mixed->path(0)->count(), 2) << "the short line went, the rectangle stayed";
    EXPECT_EQ(part->island(1), point) << "a point has no length to be too short";
    EXPECT_EQ(unmarked->path(0)->count(), 2) << "islands not marked for checking are left alone";

    // Given no part, the checker makes one and owns it. That part is empty, so there are no
    // islands to remove.
    PartChecker own(nullptr);
    EXPECT_TRUE(own.ownsPart);
    EXPECT_EQ(own.removeEmptyIslands(), 0);
}

TEST_P(ProfileSplitterTest, CheckerStartPointStep)
{
    struct Case {
        int corner;
        Point3 start;
    } cases[] = {{0, Point3(0, 0)}, {1, Point3(0, 10)}, {2, Point3(20, 0)}, {3, Point3(20, 10)}};
    for (const Case& c : cases) {
        std::unique_ptr<Island> outline(Box(0, 0, 20, 10));
        // Element 2 is the right side, which starts at (20, 10). Corner 3 is that very point, so
        // placeStart reports 0 there and 1 for the other three corners, where it has to move the
        // start.
        outline->rotateStartAt(0, 2, false);   // starting at (20, 10)
        Part holder;
        PartChecker checker(&holder);
        int moved = checker.placeStart(*outline, c.corner);
        EXPECT_EQ(moved, c.corner == 3 ? 0 : 1) << c.corner;
        EXPECT_POINT(FirstStartPoint(*outline, MaskContour), c.start.x, c.start.y);
        EXPECT_TRUE(outline->isClosed(true));
    }

    // A hole starts at the middle of the element whose lead has the most room: a long side.
    std::unique_ptr<Island> hole(Box(0, 0, 10, 4, IslandInner));
    // The hole measures 10 by 4. The middle of a long side is at x = 5, and y may be 0 or 4, since
    // the two long sides are equally good. Splitting that side leaves the total at 2 * (10 + 4) =
    // 28.
    hole->lead.inLength = 1;
    Part holder;
    PartChecker checker(&holder);
    EXPECT_EQ(checker.placeStart(*hole, 0), 1);
    Point3 start = FirstStartPoint(*hole, MaskContour);
    EXPECT_NEAR(start.x, 5, 1e-9);
    EXPECT_TRUE(start.y == 0 || start.y == 4);
    EXPECT_NEAR(hole->length(MaskContour), 28, 1e-9);

    // Only closed "CT" contours.
    std::unique_ptr<Island> marking(Box(0, 0, 20, 10, IslandOuter, "MT"));
    // The start is turned away from corner 0 first. Without that, the 0 below could simply mean
    // that the contour already started in the right place.
    marking->rotateStartAt(0, 2, false);
    EXPECT_EQ(checker.placeStart(*marking, 0), 0);
}

// ------------------------------------------------------------------------------------------------
// Cuts judged by shapely

namespace {

// The chord tolerance of the rings written out; the checker allows for it.
double ChordTolerance()
{
    return UnitsAreMetric() ? 0.001 : 0.00005;
}

void WriteRing(std::ostream& out, const char* tag, int value, Island& island)
{
    // One record per line: the tag, the kind of the island as a number, then the points of the
    // ring.
    out << tag << " " << value << " ";
    WriteFineRing(out, island, ChordTolerance());
}

// Splits the part along the profile, checks every outline in place and writes the case out.
void SplitForShapely(std::ostream& out, const std::string& name, Part& part, Island& profile)
{
    // An ASSERT in here leaves this function but not its caller, so the remaining cases still run.
    // The trace puts the name of the case into any failure message.
    SCOPED_TRACE(name);
    out << "CASE " << name << "\n";
    // Written before the cut, so the file holds the rings that the splitter was given. Open
    // islands are left out here and among the results, since they have no area to compare.
    for (Island* island : part.islands)
        if (island && island->kind != IslandOpen)
            WriteRing(out, "SOURCE", island->kind, *island);
    out << "PROFILE ";
    WriteRingPoints(out, profile);

    ProfileSplitter splitter;
    ASSERT_TRUE(splitter.setup(part, profile, 0, 0));
    ASSERT_GT(splitter.build(true, true), 0);
    double total = 0;
    for (int side = 1; side <= 2; ++side) {
        int count = side == 1 ? splitter.firstCount() : splitter.secondCount();
        for (int k = 0; k < count; ++k) {
            Part* piece = side == 1 ? splitter.firstGroup(k, false) : splitter.secondGroup(k, false);
            for (Island* island : piece->islands) {
                if (!island || island->kind == IslandOpen)
                    continue;
                EXPECT_TRUE(island->isClosed(true));
                EXPECT_LT(ClosingGap(*island), GeometryTolerance());
                WriteRing(out, "RESULT", island->kind, *island);
            }
            total += PartArea(*piece);
        }
    }
    // The pieces of both sides must add up to the source: a 20 by 10 rectangle gives 100 + 100 =
    // 200, with 0.0002 to spare. Below an area of 1 the allowance stops shrinking and stays at
    // 1e-6. The source is measured again after the cut, so this relies on the splitter leaving it
    // unchanged.
    EXPECT_NEAR(total, PartArea(part), 1e-6 * std::max(1.0, PartArea(part)));
    out << "END\n";
}

// A star-shaped polygon round the centre, clockwise: simple whatever the radii.
Island* RandomStar(std::mt19937& random, double scale)
{
    std::uniform_real_distribution<double> radius(0.3 * scale, scale);
    std::uniform_real_distribution<double> step(10, 50);
    std::vector<Point3> corners;
    // The angle grows by 10 to 50 degrees per corner, and the gap that closes the ring is at most
    // about 55, so no gap reaches 180 and the polygon winds once round the centre. That gives 8 to
    // 36 corners. The minus sign on the angle makes it clockwise, as an outer island needs.
    for (double a = 0; a < 355; a += step(random)) {
        double r = radius(random);
        corners.push_back(Point3(r * cosd(-a), r * sind(-a)));
    }
    auto* island = new Island(IslandOuter);
    island->appendPath(LinePath(corners, true, "CT"));
    return island;
}

} // namespace

TEST_P(ProfileSplitterTest, CutsForShapely)
{
    LeadShaperInstalled shaper;
    // Angles are not scaled, only lengths and radii: the 20 by 10 rectangle becomes 0.8 by 0.4 in
    // the imperial run.
    double u = metric ? 1 : 0.04;   // lengths in the database's unit
    std::string file = std::string(BINARY_DIR) + "/geometry/profile_splits_" + (metric ? "metric" : "imperial") + ".txt";
    std::ofstream out(file);
    // Seventeen significant digits are enough to read a double back unchanged, so the checker
    // works on exactly the coordinates written.
    out.precision(17);

    auto scaled = [u](double x, double y) { return Point3(x * u, y * u); };
    auto box = [&](double x1, double y1, double x2, double y2, int32_t kind) {
        return Box(x1 * u, y1 * u, x2 * u, y2 * u, kind);
    };
    {
        auto part = PartOf({box(0, 0, 20, 10, IslandOuter)});
        std::unique_ptr<Island> profile(Stroke({scaled(10, -5), scaled(10, 15)}));
        SplitForShapely(out, "rectangle", *part, *profile);
    }
    {
        // A U cut across both arms, with a hole in the base the profile crosses and one it misses.
        auto* u_shape = new Island(IslandOuter);
        u_shape->appendPath(LinePath({scaled(0, 0), scaled(0, 20), scaled(6, 20), scaled(6, 8), scaled(14, 8), scaled(14, 20),
                                      scaled(20, 20), scaled(20, 0)},
                                     true, "CT"));
        auto part = PartOf({u_shape, box(2, 2, 4, 4, IslandInner), box(10, 2, 16, 5, IslandInner)});
        // At y = 12 the line passes above the base, which ends at 8, and cuts off the tops of both
        // arms. Left of its travel are thus two parts, and the rest with both holes is one. The
        // second profile, at x = 13, goes through the base between the arms and opens the hole
        // from 10 to 16.
        std::unique_ptr<Island> profile(Stroke({scaled(-5, 12), scaled(25, 12)}));
        SplitForShapely(out, "u-shape", *part, *profile);
        std::unique_ptr<Island> down(Stroke({scaled(13, -5), scaled(13, 25)}));
        SplitForShapely(out, "u-shape-through-hole", *part, *down);
    }
    {
        // A slot outline of lines and half circles with a round hole, cut straight, across an arc and by a
        // bent profile through the hole.
        auto* slot = new Island(IslandOuter);
        auto* path = new IslandPath("CT");
        path->append(new LineElement(0, 0, 40 * u, 0));
        // The arc runs from 270 to 90 degrees round (40, 10), that is from (40, 0) by the right to
        // (40, 20), where the next line starts.
        path->append(new ArcElement(40 * u, 10 * u, 10 * u, 270, 90, 0));
        path->append(new LineElement(40 * u, 20 * u, 0, 20 * u));
        path->append(new ArcElement(0, 10 * u, 10 * u, 90, 270, 0));
        slot->appendPath(path);
        // The elements were added counterclockwise. The call gives the outline the direction that
        // goes with its kind, and the round hole gets the same treatment below.
        slot->orient();
        auto* round = new Island(IslandInner);
        auto* roundPath = new IslandPath("CT");
        roundPath->append(new CircleElement(20 * u, 10 * u, 4 * u, 0, 0));
        round->appendPath(roundPath);
        round->orient();
        auto part = PartOf({slot, round});
        // At x = 30 the cut meets the two straight sides and passes the hole, which reaches from
        // 16 to 24.
        std::unique_ptr<Island> straight(Stroke({scaled(30, -5), scaled(30, 25)}));
        SplitForShapely(out, "slot-straight", *part, *straight);
        // This line enters and leaves through the right-hand arc, at about (44.9, 1.3) and (49.7,
        // 12.5), so one piece is bounded by an arc and a single chord.
        std::unique_ptr<Island> acrossArc(Stroke({scaled(38, -15), scaled(55, 25)}));
        SplitForShapely(out, "slot-across-arc", *part, *acrossArc);
        // The middle point is the centre of the round hole, so the two segments of the profile
        // join where there is no material.
        std::unique_ptr<Island> bent(Stroke({scaled(10, -5), scaled(20, 10), scaled(30, 25)}));
        SplitForShapely(out, "slot-bent-through-hole", *part, *bent);
    }
    {
        // An outline with a lead-in and a lead-out: the leads are no part of the contour that is cut.
        Island* outline = box(0, 0, 30, 20, IslandOuter);
        Lead lead;
        lead.inKind = 1;
        lead.inLength = 3 * u;
        lead.outKind = 1;
        lead.outLength = 3 * u;
        ASSERT_TRUE(outline->applyLeads(lead));
        // Makes sure that the leads really became paths of their own; otherwise the case would
        // repeat a plain rectangle.
        ASSERT_GT(outline->pathCount(), 1);
        auto part = PartOf({outline});
        // The diagonal meets the left edge at (0, 1) and the right edge at (30, 19), close to two
        // opposite corners.
        std::unique_ptr<Island> profile(Stroke({scaled(-5, -2), scaled(35, 22)}));
        SplitForShapely(out, "leads-diagonal", *part, *profile);
    }
    // Random star polygons cut by random lines: several pieces on a side where the profile crosses arms.
    std::mt19937 random(metric ? 5101 : 5102);
    std::uniform_real_distribution<double> angle(0, 180);
    std::uniform_real_distribution<double> offset(-0.6, 0.6);
    for (int n = 0; n < 60; ++n) {
        auto part = PartOf({RandomStar(random, 50 * u)});
        double a = angle(random);
        // The line passes at most 30 from the centre of a star whose corners lie 15 to 50 away,
        // before scaling.
        double d = offset(random) * 50 * u;
        // The point of the line nearest to the centre. With a = 0 and d = 30 it is (0, 30), and
        // the profile runs from (-80, 30) to (80, 30). Its ends are at least 80 from the centre
        // and so outside any star, whose corners reach 50.
        Point3 normal(cosd(a + 90) * d, sind(a + 90) * d);
        std::unique_ptr<Island> profile(
            Stroke({Point3(normal.x - 80 * u * cosd(a), normal.y - 80 * u * sind(a)),
                    Point3(normal.x + 80 * u * cosd(a), normal.y + 80 * u * sind(a))}));
        SplitForShapely(out, "star-" + std::to_string(n), *part, *profile);
    }
}

INSTANTIATE_UNITS(ProfileSplitterTest);
