/*
 * Places gaps on closed, open and curved contours and follows them until they are cut out. The
 * order matters: setGaps or addGap places the gaps, markGaps puts a mark into the contour for each
 * placed piece, and cutGapsAtMarks replaces the marks by paths named "NT0" that cover the
 * stretches. Before cutting, restoreGaps takes the gaps back to centre and width and relayoutGaps
 * places them again. Throughout, the contour must stay closed and keep its length. The curved
 * cases run in both unit systems, since their walks depend on the tolerance.
 */
#include "geometry/tests/IslandTestKit.h"

#include <cstring>
#include <memory>

namespace {

class IslandGapTest : public ::testing::Test {
protected:
    LeadShaperInstalled shaper;
};

// A clockwise square 100 x 100 from the origin: up the left edge first.
Island* Square()
{
    return PolygonIsland(IslandOuter, SquareCorners(0, 0, 100, true));
}

// Along the x axis from 0 to 100 in two elements: placed gaps end on y = 0 here.
Island* Bar()
{
    auto* island = new Island(IslandOpen);
    island->appendPath(LinePath({Point3(0, 0), Point3(50, 0), Point3(100, 0)}, false));
    return island;
}

// For a placed gap these are the two ends of its stretch in the direction of the contour. After
// restoreGaps the same fields hold the centre and, as x of the second, the width: (0, 45) and (0,
// 55) become (0, 50) and (10, 0).
struct Span {
    Point3 first;
    Point3 second;
};

// Copies the points, so a result can still be compared after the gaps have been placed again; an
// island without a gap set gives an empty list.
std::vector<Span> Spans(Island& island)
{
    std::vector<Span> spans;
    if (island.gaps)
        for (Gap* gap : island.gaps->gaps)
            spans.push_back({gap->firstPoint, gap->secondPoint});
    return spans;
}

int CountNamed(Island& island, const char* name)
{
    int n = 0;
    for (IslandPath* path : island.paths)
        n += path && path->name.equalsNoCase(name) ? 1 : 0;
    return n;
}

// Picks out the marks with flag value 32, in the order of the paths. The pointers lead into the
// island's own elements: cutGapsAtMarks takes these marks out, so the list has to be fetched anew
// after cutting.
std::vector<MarkElement*> GapMarks(Island& island)
{
    std::vector<MarkElement*> marks;
    for (IslandPath* path : island.paths)
        for (PathElement* element : path->elements)
            if (element && element->kind == KindMark && static_cast<MarkElement*>(element)->markFlags == 32)
                marks.push_back(static_cast<MarkElement*>(element));
    return marks;
}

} // namespace

TEST_F(IslandGapTest, Layouts)
{
    struct Case {
        const char* name;
        bool closed;
        double width;
        int count;
        int atEnds;
        std::vector<Span> spans;
    };
    // On the closed contour the step is 400 / 4 = 100; at the ends the centres move to 0, 100, 200
    // and 300, and the gap at 0 becomes a half on each side of the start. On the open one the gap
    // widths come off first: three gaps leave 100 - 30 = 70, which makes two stretches of 35
    // between gaps at the ends, or four of 17.5 if the contour begins and ends with a cut stretch.
    const Case cases[] = {
        {"closed, centres at 50, 150, 250, 350", true, 10, 4, 0,
         {{Point3(0, 45), Point3(0, 55)}, {Point3(45, 100), Point3(55, 100)},
          {Point3(100, 55), Point3(100, 45)}, {Point3(55, 0), Point3(45, 0)}}},
        {"closed at the ends: one gap across the start in two halves", true, 10, 4, 1,
         {{Point3(0, 0), Point3(0, 5)}, {Point3(0, 95), Point3(5, 100)}, {Point3(95, 100), Point3(100, 95)},
          {Point3(100, 5), Point3(95, 0)}, {Point3(5, 0), Point3(0, 0)}}},
        {"open at the ends", false, 10, 3, 1,
         {{Point3(0, 0), Point3(10, 0)}, {Point3(45, 0), Point3(55, 0)}, {Point3(90, 0), Point3(100, 0)}}},
        {"open, one gap at the ends makes two", false, 10, 1, 1,
         {{Point3(0, 0), Point3(10, 0)}, {Point3(90, 0), Point3(100, 0)}}},
        {"open, cut stretches at both ends", false, 10, 3, 0,
         {{Point3(17.5, 0), Point3(27.5, 0)}, {Point3(45, 0), Point3(55, 0)}, {Point3(72.5, 0), Point3(82.5, 0)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Island> island(c.closed ? Square() : Bar());
        island->setGaps(c.width, c.count, c.atEnds, nullptr);
        ASSERT_TRUE(island->gaps);
        // Placed by setGaps at once, with no separate call to layoutGaps.
        EXPECT_EQ(island->gaps->pending, 0);
        auto spans = Spans(*island);
        ASSERT_EQ(spans.size(), c.spans.size());
        for (size_t i = 0; i < spans.size(); ++i) {
            EXPECT_POINT(spans[i].first, c.spans[i].first.x, c.spans[i].first.y);
            EXPECT_POINT(spans[i].second, c.spans[i].second.x, c.spans[i].second.y);
            // Four gaps at the ends of a closed contour make five entries; the first and the last
            // are the halves, 5 long each.
            bool half = c.closed && c.atEnds && (i == 0 || i + 1 == spans.size());
            // Measured along the contour: the gap from (0, 95) round the corner to (5, 100) is 10
            // long, though its ends are only 7.07 apart.
            EXPECT_NEAR(island->gaps->gaps.at(int(i))->length(), half ? 5 : 10, 1e-9);
        }
        // Placing again puts every gap where it was, also where a placed gap ends on y = 0.
        island->relayoutGaps();
        auto again = Spans(*island);
        ASSERT_EQ(again.size(), spans.size());
        for (size_t i = 0; i < spans.size(); ++i) {
            EXPECT_POINT(again[i].first, spans[i].first.x, spans[i].first.y);
            EXPECT_POINT(again[i].second, spans[i].second.x, spans[i].second.y);
        }
        EXPECT_NEAR(island->length(MaskContour), c.closed ? 400 : 100, 1e-9) << "the contour is not changed";
    }
}

TEST_F(IslandGapTest, NothingToLayOut)
{
    std::unique_ptr<Island> island(Square());
    island->setGaps(0, 4, 0, nullptr);
    EXPECT_EQ(island->gaps, nullptr) << "width 0 removes the gaps";
    island->setGaps(10, 0, 0, nullptr);
    EXPECT_EQ(island->gaps, nullptr);
    // Four gaps of 120 need 480, more than the 400 there are. Unlike a width or count of 0, this
    // keeps the set, without gaps in it, so callers must not take a set for proof that there are
    // gaps.
    island->setGaps(120, 4, 0, nullptr);
    ASSERT_TRUE(island->gaps) << "gaps wider than the contour leave an empty set";
    EXPECT_EQ(island->gaps->gaps.count(), 0);
    // The two failures differ: -1 if the gaps do not fit on the contour, -2 if the island has no
    // contour at all.
    EXPECT_EQ(island->layoutGaps(), -1);
    std::unique_ptr<Island> empty(new Island(IslandOuter));
    empty->gaps = new GapSet(10, 2, 0, nullptr);
    EXPECT_EQ(empty->layoutGaps(), -2);
}

TEST_F(IslandGapTest, GapsBecomeUntooledStretchesAtTheirMarks)
{
    struct Case {
        int atEnds;
        int marks;
        int gaps;       // the two halves across the start make one gap
        int untooled;   // and two "NT0" paths, at the front and at the back
    };
    for (const Case& c : {Case{0, 4, 4, 4}, Case{1, 5, 4, 5}}) {
        SCOPED_TRACE(c.atEnds ? "at the ends" : "evenly");
        std::unique_ptr<Island> island(Square());
        island->setGaps(10, 4, c.atEnds, nullptr);
        island->markGaps();
        auto marks = GapMarks(*island);
        ASSERT_EQ(int(marks.size()), c.marks);
        // The result counts gaps, not marks: with a gap across the start five marks give five
        // untooled paths but four gaps, because the two halves belong together.
        EXPECT_EQ(island->cutGapsAtMarks(), c.gaps);
        EXPECT_TRUE(GapMarks(*island).empty());
        EXPECT_EQ(CountNamed(*island, "NT0"), c.untooled);
        for (IslandPath* path : island->paths) {
            if (!path->name.equalsNoCase("NT0"))
                continue;
            bool half = c.atEnds && (path == island->path(0) || path == island->path(island->pathCount() - 1));
            EXPECT_NEAR(path->length(), half ? 5 : 10, 1e-9);
        }
        EXPECT_TRUE(island->isClosed(true));
        // Cutting divides the contour into paths and takes nothing away, so the untooled stretches
        // still count towards its 400.
        EXPECT_NEAR(island->length(MaskContour), 400, 1e-9);
        if (c.atEnds) {
            // The gap across the start: the first path and the last are its two halves.
            EXPECT_STREQ(island->path(0)->name.c_str(), "NT0");
            EXPECT_POINT(island->path(0)->startPoint(), 0, 0);
            EXPECT_POINT(island->path(0)->endPoint(), 0, 5);
            IslandPath* last = island->path(island->pathCount() - 1);
            EXPECT_STREQ(last->name.c_str(), "NT0");
            EXPECT_POINT(last->startPoint(), 5, 0);
            EXPECT_POINT(last->endPoint(), 0, 0);
        } else {
            // With no gap at the start, path 0 is the tooled stretch up to (0, 45) and the first
            // untooled one follows it.
            EXPECT_POINT(island->path(1)->startPoint(), 0, 45);
            EXPECT_POINT(island->path(1)->endPoint(), 0, 55);
        }
    }
}

TEST_F(IslandGapTest, GapLeadsFrameEachGap)
{
    // Gives a lead for assignment 2 alone and refuses the others, so the gaps get leads of length
    // 3 and the contour itself gets none from here.
    TheGeometryHooks().layerLead = [](const char*, int assignment, int, Lead& out) {
        if (assignment != 2)
            return false;
        out.inKind = out.outKind = 1;
        out.inLength = out.outLength = 3;
        return true;
    };
    std::unique_ptr<Island> island(Square());
    island->setGaps(10, 4, 0, nullptr);
    Gap* first = island->gaps->gaps.at(0);
    ASSERT_TRUE(first->lead);
    // Covered stretch, mark, then the lead-in and the lead-out the tool makes at the gap's two ends.
    ASSERT_EQ(first->elements.count(), 4);
    EXPECT_EQ(first->elements.at(1)->kind, KindMark);
    // The leads of 3 at each end do not count: the length of a gap is the stretch it covers.
    EXPECT_NEAR(first->length(), 10, 1e-9);
    // The contour runs up the left edge, so the tool leaves at (0, 45), where the gap begins, and
    // comes back at (0, 55), where it ends. Both leads lie outside the outer contour, at x below
    // 0. Once cut, the order along the island is therefore lead-out, untooled stretch, lead-in.
    EXPECT_POINT(first->elements.at(2)->startPoint(), -3, 55);
    EXPECT_POINT(first->elements.at(2)->endPoint(), 0, 55);
    EXPECT_POINT(first->elements.at(3)->startPoint(), 0, 45);
    EXPECT_POINT(first->elements.at(3)->endPoint(), -3, 45);

    island->markGaps();
    EXPECT_EQ(island->cutGapsAtMarks(), 4);
    int at = -1;
    for (int i = 0; i < island->pathCount(); ++i)
        if (island->path(i)->name.equalsNoCase("NT0") && at < 0)
            at = i;
    // Makes sure that a path stands before the untooled one; otherwise at - 1 would be no valid
    // index.
    ASSERT_GT(at, 0);
    IslandPath* out = island->path(at - 1);
    IslandPath* in = island->path(at + 1);
    EXPECT_EQ(out->processKind, ProcessLeadOut);
    EXPECT_POINT(out->startPoint(), 0, 45);
    EXPECT_POINT(out->endPoint(), -3, 45);
    EXPECT_POINT(island->path(at)->startPoint(), 0, 45);
    EXPECT_POINT(island->path(at)->endPoint(), 0, 55);
    EXPECT_EQ(in->processKind, ProcessLeadIn);
    EXPECT_POINT(in->startPoint(), -3, 55);
    EXPECT_POINT(in->endPoint(), 0, 55);
}

TEST_F(IslandGapTest, MarkLengthJustBelowAWholeNumberIsRounded)
{
    std::unique_ptr<Island> island(Square());
    // The width falls short of 10 by 0.0004. The mark must carry exactly 10 and sit at the centre
    // of the gap.
    island->addGap(Point3(0, 50), 9.9996, nullptr);
    ASSERT_TRUE(island->gaps);
    island->markGaps();
    auto marks = GapMarks(*island);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_DOUBLE_EQ(marks[0]->value, 10);
    EXPECT_POINT(marks[0]->position, 0, 50);
}

TEST_F(IslandGapTest, RemovingRestoringAndSharingGaps)
{
    std::unique_ptr<Island> island(Square());
    island->setGaps(10, 4, 0, nullptr);
    // The point lies 1 outside the right edge, beside the gap centred at (100, 50), which is the
    // third and so has index 2. The middle of the square is 50 from each edge, too far for a reach
    // of 2, and gives -1.
    EXPECT_EQ(island->findGapNear(Point3(101, 50), 2), 2);
    EXPECT_EQ(island->findGapNear(Point3(50, 50), 2), -1);
    EXPECT_TRUE(island->removeGapNear(Point3(101, 50), 2));
    EXPECT_EQ(island->gaps->gaps.count(), 3);
    // Three gaps are left, so 3 is one past the last index; both calls must refuse and change
    // nothing.
    EXPECT_FALSE(island->removeGap(-1));
    EXPECT_FALSE(island->removeGap(3));

    // Restored gaps are a centre and a width again; placing them again gives the same stretches.
    auto placed = Spans(*island);
    island->restoreGaps();
    auto restored = Spans(*island);
    EXPECT_POINT(restored[0].first, 0, 50);
    EXPECT_POINT(restored[0].second, 10, 0);
    EXPECT_EQ(island->gaps->gaps.at(0)->elements.count(), 0);
    island->restoreGaps();
    EXPECT_POINT(Spans(*island)[0].second, 10, 0) << "restoring twice changes nothing";
    island->relayoutGaps();
    EXPECT_POINT(Spans(*island)[1].first, placed[1].first.x, placed[1].first.y);

    // A gap far off the contour is dropped; the others stay.
    island->gaps->gaps.insertAt(new Gap(Point3(500, 500), Point3(10, 0), nullptr), -1);
    // The gap added above is in restored form, a centre at (500, 500) and a width of 10, and goes
    // because that centre is not near the contour.
    island->dropStrayGaps();
    EXPECT_EQ(island->gaps->gaps.count(), 3);

    // Sharing with an island elsewhere: the copies are strays there and go again.
    std::unique_ptr<Island> other(PolygonIsland(IslandOuter, SquareCorners(300, 0, 50, true)));
    // The other island had no set before and must have none afterwards: when all the copies go,
    // the set goes too, whereas setGaps with gaps that do not fit leaves an empty one.
    island->shareGaps(*other, true);
    EXPECT_EQ(other->gaps, nullptr);
    EXPECT_EQ(island->gaps->gaps.count(), 3);

    // Index 0 each time, as the remaining gaps move up after a removal.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(island->removeGap(0));
    EXPECT_TRUE(island->removeGap(0));
    EXPECT_EQ(island->gaps, nullptr) << "the last gap takes its set with it";
    EXPECT_FALSE(island->removeGap(0));
}

// Gaps on curves: the mark must sit on the contour and each cut must take exactly the gap's width, with and
// without gap leads, in both unit systems (the walks and pieces work to the unit tolerance).
namespace {

class CurvedGapTest : public UnitsTest {
protected:
    LeadShaperInstalled shaper;
};
INSTANTIATE_UNITS(CurvedGapTest);

// A named function rather than a lambda, so that the test can choose between its address and
// nullptr in one expression. Like the hook above, it answers for assignment 2 alone.
bool GapLeads(const char*, int assignment, int, Lead& out)
{
    if (assignment != 2)
        return false;
    out.inKind = out.outKind = 1;
    out.inLength = out.outLength = 3;
    return true;
}

Island* RoundHole(double r)
{
    auto* hole = new Island(IslandInner);
    auto* round = new IslandPath("PT");
    round->append(new CircleElement(0, 0, r, 0, 0));
    hole->appendPath(round);
    return hole;
}

// A clockwise 100 x 100 outline with corner arcs of radius 30, from (0, 30) up the left edge.
Island* RoundedSquare()
{
    auto* island = new Island(IslandOuter);
    auto* path = new IslandPath("CT");
    path->append(new LineElement(0, 30, 0, 70));
    path->append(new ArcElement(30, 70, 30, 180, 90, 1));
    path->append(new LineElement(30, 100, 70, 100));
    path->append(new ArcElement(70, 70, 30, 90, 0, 1));
    path->append(new LineElement(100, 70, 100, 30));
    path->append(new ArcElement(70, 30, 30, 0, 270, 1));
    path->append(new LineElement(70, 0, 30, 0));
    path->append(new ArcElement(30, 30, 30, 270, 180, 1));
    island->appendPath(path);
    return island;
}

double LengthNamed(Island& island, const char* name)
{
    double total = 0;
    for (IslandPath* path : island.paths)
        if (path && path->name.equalsNoCase(name))
            total += path->length();
    return total;
}

// Counts lines, arcs and circles shorter than the tolerance, the slivers a cut right beside an
// element's end could leave. Marks are not counted.
int ShortElements(Island& island)
{
    int n = 0;
    for (IslandPath* path : island.paths)
        for (PathElement* element : path->elements)
            if (element && (element->kind == KindLine || element->kind == KindArc || element->kind == KindCircle) &&
                element->length() < UnitTolerance())
                ++n;
    return n;
}

} // namespace

TEST_P(CurvedGapTest, GapsOnArcsAndCirclesTakeTheirWidth)
{
    const double turn = 2 * Pi * 50;
    // Four straight edges of 40 make 160, and the four quarter arcs of radius 30 add up to one
    // full circle, about 348.5 together.
    const double outline = 160 + 2 * Pi * 30;
    struct Case {
        const char* name;
        // Makes a fresh island for each pass, because cutting changes the contour and the same
        // case runs once without and once with leads.
        Island* (*make)();
        int count;          // laid out evenly; 0: one gap placed at the point below
        int atEnds;
        Point3 at;
        int gaps;
        double untooled;
    };
    const Case cases[] = {
        {"round hole, four gaps", [] { return RoundHole(50); }, 4, 0, {}, 4, 40},
        {"round hole, one across its start", [] { return RoundHole(50); }, 4, 1, {}, 4, 40},
        {"round hole, one gap", [] { return RoundHole(50); }, 0, 0, Point3(0, 50), 1, 10},
        {"gap inside a corner arc", &RoundedSquare, 0, 0, Point3(30 - 30 * std::sqrt(0.5), 70 + 30 * std::sqrt(0.5)),
         1, 10},
        {"rounded outline, eight gaps", &RoundedSquare, 8, 0, {}, 8, 80},
        {"rounded outline, at the ends", &RoundedSquare, 8, 1, {}, 8, 80},
    };
    for (bool leads : {false, true}) {
        TheGeometryHooks().layerLead = leads ? &GapLeads : nullptr;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (leads ? ", with gap leads" : ", without gap leads"));
            std::unique_ptr<Island> island(c.make());
            double before = island->length(MaskContour);
            EXPECT_NEAR(before, c.make == &RoundedSquare ? outline : turn, 1e-6);
            if (c.count)
                island->setGaps(10, c.count, c.atEnds, nullptr);
            else
                island->addGap(c.at, 10, nullptr);
            ASSERT_TRUE(island->gaps);
            island->markGaps();
            for (MarkElement* mark : GapMarks(*island)) {
                int pathIndex = -1, elementIndex = -1;
                // The search gets a copy, so the mark keeps its place whatever is written back to
                // the point.
                Point3 onContour = mark->position;
                EXPECT_LT(island->nearestPathElement(onContour, pathIndex, elementIndex), UnitTolerance())
                    << "the mark sits on the contour";
            }
            EXPECT_EQ(island->cutGapsAtMarks(), c.gaps);
            // Small errors of up to eight cuts can add up, hence ten times the tolerance instead
            // of one.
            EXPECT_NEAR(LengthNamed(*island, "NT0"), c.untooled, 10 * UnitTolerance());
            // Cutting with gap leads adds lead paths to the island, but they are not part of
            // MaskContour, so the length from before the cut holds in both passes.
            EXPECT_NEAR(island->length(MaskContour), before, 10 * UnitTolerance());
            EXPECT_EQ(ShortElements(*island), 0) << "no pieces of nothing left behind";
            EXPECT_TRUE(island->isClosed(true));
        }
    }
}

TEST_P(CurvedGapTest, GapAcrossTheStartOfACircleWrapsRound)
{
    std::unique_ptr<Island> island(RoundHole(50));
    island->addGap(Point3(50, 0), 10, nullptr);
    ASSERT_TRUE(island->gaps);
    Gap* gap = island->gaps->gaps.at(0);
    // The width must be taken across the point where the circle begins. Five units of arc on a
    // radius of 50 are 0.1 radian, so the ends come to about (49.75, -4.99) and (49.75, 4.99),
    // with the first below the axis as the circle runs counter-clockwise.
    EXPECT_NEAR(gap->length(), 10, 10 * UnitTolerance());
    EXPECT_POINT(gap->midPoint(), 50, 0);
    // Seen from either side of the start.
    EXPECT_LT(gap->firstPoint.y, 0);
    EXPECT_GT(gap->secondPoint.y, 0);
}

TEST_P(CurvedGapTest, FailedWalkLeavesTheContourAlone)
{
    // A gap mark off the contour (a damaged file, a contour edited after marking): no walk starts there.
    std::unique_ptr<Island> island(RoundedSquare());
    island->setGaps(10, 4, 0, nullptr);
    island->markGaps();
    // The second mark rather than the first: a cut that worked gap by gap would already have
    // divided the contour at mark 0 when it failed here, so an unchanged island shows that a
    // failure leaves no half-finished work behind.
    MarkElement* mark = GapMarks(*island).at(1);
    mark->position = Point3(mark->position.x + 5, mark->position.y + 5);
    // Cloned after the mark has been moved, so that the moved mark is part of what must be
    // unchanged.
    std::unique_ptr<Island> before(island->clone());
    EXPECT_EQ(island->cutGapsAtMarks(), -1);
    // A clone's gap set is pending again, so the loose comparison: the paths and their elements.
    EXPECT_TRUE(island->sameAs(*before, true)) << "nothing cut, nothing lost";
    EXPECT_EQ(CountNamed(*island, "NT0"), 0);
}
