/*
 * Moves and splits the start of an island's contour and checks where it then begins, how its paths
 * are divided and what startOffset and splitStart record. Each case builds an island from corner
 * lists, places an ElementIterator on an element or hands over a point, makes the change, and
 * reads the contour back through Starts. Elements are counted over the whole contour, across path
 * borders, so an ordinal passed to seek can fall in the middle of a path. Closed islands must stay
 * closed with the same area or length, while open ones can only swap their two ends.
 */
#include "foundation/Trig.h"
#include "geometry/tests/IslandTestKit.h"

#include <memory>

namespace {

// The member puts the lead shaper hook in place before each test body and clears it afterwards,
// since the framework makes a new fixture object per test.
class IslandStartTest : public ::testing::Test {
protected:
    LeadShaperInstalled shaper;
};

// Ten lines along the x axis, 10 each.
Island* Stroke()
{
    // Eleven points from x = 0 to x = 100 give ten lines, because the path is not closed.
    std::vector<Point3> points;
    for (int i = 0; i <= 10; ++i)
        points.push_back(Point3(10 * i, 0));
    auto* island = new Island(IslandOpen);
    island->appendPath(LinePath(points, false));
    return island;
}

// Start point of each contour element in walking order. advance() answers true when the walk is
// over, so the body runs before the test, and isValid() keeps an island without elements out of
// the loop.
std::vector<Point3> Starts(Island& island)
{
    std::vector<Point3> starts;
    ElementIterator it(MaskContour, &island);
    if (it.isValid()) {
        do
            starts.push_back(it.element()->startPoint());
        while (!it.advance());
    }
    return starts;
}

} // namespace

TEST_F(IslandStartTest, OpenIslandTurnsRoundOnlyFromItsSecondHalf)
{
    std::unique_ptr<Island> island(Stroke());
    ElementIterator at(MaskContour, island.get());
    // Element 3 of ten lies in the first half, so the near end is already the start: the call
    // succeeds and changes nothing.
    at.seek(3);
    EXPECT_TRUE(island->rotateStart(at, true));
    EXPECT_POINT(Starts(*island).front(), 0, 0);
    EXPECT_EQ(island->startOffset, 0);

    // Element 6 is in the second half, so the stroke is reversed and starts at x = 100. The offset
    // becomes 9, the old ordinal of the line that now comes first.
    at.seek(6);
    EXPECT_TRUE(island->rotateStart(at, true));
    EXPECT_POINT(Starts(*island).front(), 100, 0);
    EXPECT_EQ(island->startOffset, 9);
    EXPECT_EQ(at.ordinal(), 0) << "the position ends on the new first element";

    // Without keepOffset the count goes back to 0.
    at.seek(9);
    // On the reversed stroke element 9 is the line from x = 10 to x = 0, again in the second half,
    // so this call turns the stroke back.
    EXPECT_TRUE(island->rotateStart(at, false));
    EXPECT_POINT(Starts(*island).front(), 0, 0);
    EXPECT_EQ(island->startOffset, 0);
}

TEST_F(IslandStartTest, ClosedIslandRotatesItsPathsAndKeepsTheSplitPathTogether)
{
    // A clockwise square in four paths A, B, C, D; A and D share their settings.
    const Point3 p[] = {Point3(0, 0),     Point3(0, 50),   Point3(0, 100), Point3(50, 100),
                        Point3(100, 100), Point3(100, 50), Point3(100, 0), Point3(50, 0)};
    // The eight elements are numbered 0 for A, 1 for B, 2 to 4 for C and 5 to 7 for D. Rotation
    // must preserve this cyclic order, whatever happens to the path borders.
    auto* island = new Island(IslandOuter);
    island->appendPath(LinePath({p[0], p[1]}, false, "CT"));
    island->appendPath(LinePath({p[1], p[2]}, false, "MT"));
    island->appendPath(LinePath({p[2], p[3], p[4], p[5]}, false, "PT"));
    island->appendPath(LinePath({p[5], p[6], p[7], p[0]}, false, "CT"));
    std::unique_ptr<Island> owner(island);
    // Taken before any rotation: a new start must alter neither the size nor the sign, as the
    // direction of travel stays the same.
    double area = island->signedArea();

    ElementIterator at(MaskContour, island);
    at.seek(3);   // the middle element of C
    // C is cut before element 3. Its elements 3 and 4 lead, D and A follow as one path of 3 + 1
    // elements, then B, and C's element 2 closes the ring as a path of its own.
    EXPECT_TRUE(island->rotateStart(at, true));
    ASSERT_EQ(island->pathCount(), 4);
    EXPECT_STREQ(island->path(0)->name.c_str(), "PT");
    EXPECT_EQ(island->path(0)->count(), 2);
    EXPECT_STREQ(island->path(1)->name.c_str(), "CT");
    EXPECT_EQ(island->path(1)->count(), 4) << "D and A joined, D's elements first";
    EXPECT_POINT(island->path(1)->element(0)->startPoint(), 100, 50);
    EXPECT_POINT(island->path(1)->element(3)->endPoint(), 0, 50);
    EXPECT_STREQ(island->path(2)->name.c_str(), "MT");
    EXPECT_STREQ(island->path(3)->name.c_str(), "PT");
    EXPECT_EQ(island->path(3)->count(), 1);
    EXPECT_POINT(island->path(3)->element(0)->startPoint(), 0, 100);
    EXPECT_EQ(island->startOffset, 3);
    // Records that one path now lies on both sides of the start, which the next rotation needs to
    // know to put it together again.
    EXPECT_EQ(island->splitStart, 1);
    EXPECT_TRUE(island->isClosed(true));
    EXPECT_NEAR(island->signedArea(), area, 1e-9);

    // Moving on again rejoins the split path first: the offsets add up modulo the element count.
    at.seek(7);
    // Position 7 of the rotated ring is the original element 2, the first of C, starting at (0,
    // 100). The offset (3 + 7) % 8 = 2 therefore still counts from the original start.
    EXPECT_TRUE(island->rotateStart(at, true));
    EXPECT_EQ(island->startOffset, (3 + 7) % 8);
    EXPECT_POINT(Starts(*island).front(), 0, 100);
    EXPECT_EQ(Starts(*island).size(), 8u);
    EXPECT_TRUE(island->isClosed(true));
}

TEST_F(IslandStartTest, ClosedIslandOfOnePathTurnsWithinIt)
{
    std::unique_ptr<Island> island(PolygonIsland(IslandOuter, SquareCorners(0, 0, 100, true)));
    ElementIterator at(MaskContour, island.get());
    // Element 2 runs from (100, 100) to (100, 0). With a single path there is nothing to split
    // off: its elements turn in place and the path count stays 1.
    at.seek(2);
    EXPECT_TRUE(island->rotateStart(at, true));
    ASSERT_EQ(island->pathCount(), 1);
    auto starts = Starts(*island);
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_POINT(starts[0], 100, 100);
    EXPECT_POINT(starts[1], 100, 0);
    EXPECT_POINT(starts[2], 0, 0);
    EXPECT_POINT(starts[3], 0, 100);
    EXPECT_EQ(island->startOffset, 2);
    EXPECT_TRUE(island->isClosed(true));
}

TEST_F(IslandStartTest, MoveStartSnapsToANearEnd)
{
    struct Case {
        double snap;
        Point3 start;
        size_t elements;
    };
    // The given point projects onto the left side at (0, 99.7), 0.3 short of the corner. A snap of
    // 0.5 reaches the corner and keeps four elements; 0.2 does not, so the side is cut there and a
    // fifth element appears.
    const Case cases[] = {{0.5, Point3(0, 100), 4}, {0.2, Point3(0, 99.7), 5}};
    for (const Case& c : cases) {
        std::unique_ptr<Island> island(PolygonIsland(IslandOuter, SquareCorners(0, 0, 100, true)));
        EXPECT_TRUE(island->moveStartTo(Point3(0.1, 99.7), nullptr, false, c.snap));
        auto starts = Starts(*island);
        EXPECT_POINT(starts.front(), c.start.x, c.start.y);
        EXPECT_EQ(starts.size(), c.elements);
        EXPECT_TRUE(island->isClosed(true));
        EXPECT_NEAR(island->length(MaskContour), 400, 1e-9);
    }

    // An open stroke only turns round, towards the nearer end.
    std::unique_ptr<Island> stroke(Stroke());
    // The end at x = 100 is about 30 away and the one at x = 0 about 70, so the first call turns
    // the stroke. The second finds it right already and must not turn it back, yet still answers
    // true.
    EXPECT_TRUE(stroke->moveStartTo(Point3(70, 1), nullptr, true, 0.5));
    EXPECT_POINT(Starts(*stroke).front(), 100, 0);
    EXPECT_TRUE(stroke->moveStartTo(Point3(70, 1), nullptr, true, 0.5));
    EXPECT_POINT(Starts(*stroke).front(), 100, 0) << "already starting at the nearer end";
}

TEST_F(IslandStartTest, StartCandidates)
{
    auto* island = new Island(IslandOpen);
    island->appendPath(LinePath({Point3(0, 0), Point3(10, 0)}, false));
    std::unique_ptr<Island> open(island);
    ElementIterator at(MaskContour, open.get());
    // Both ends are 5 across and 1 up from the point, hence the square root of 26. The second
    // query is 1 from the far end.
    EXPECT_NEAR(open->nearestStartCandidate(Point3(5, 1), at), std::sqrt(26.0), 1e-12) << "a tie goes to the start";
    EXPECT_NEAR(open->nearestStartCandidate(Point3(9, 0), at), 1, 1e-12);

    std::unique_ptr<Island> square(PolygonIsland(IslandOuter, SquareCorners(0, 0, 100, true)));
    ElementIterator corner(MaskContour, square.get());
    // The corner (100, 100) is 2 and 3 away, giving the square root of 13. Besides the distance,
    // the call leaves the iterator on the element that starts at that corner.
    EXPECT_NEAR(square->nearestStartCandidate(Point3(98, 97), corner), std::sqrt(13.0), 1e-12);
    EXPECT_POINT(corner.element()->startPoint(), 100, 100);

    std::unique_ptr<Island> empty(new Island(IslandOuter));
    // Without elements there is no candidate, which is told by NoValue rather than by a distance.
    EXPECT_EQ(empty->nearestStartCandidate(Point3(0, 0), corner), NoValue);
}

TEST_F(IslandStartTest, SplitAtAPoint)
{
    // Forward: the position ends on the piece that starts at the point, which begins a new path.
    std::unique_ptr<Island> island(PolygonIsland(IslandOuter, SquareCorners(0, 0, 100, true)));
    ElementIterator at(MaskContour, island.get());
    // The first side, from (0, 0) to (0, 100), is cut into lengths of 30 and 70. The shorter piece
    // stays in path 0, and the longer one opens path 1, so the element index drops to 0.
    EXPECT_TRUE(island->splitAt(at, Point3(0, 30), true));
    EXPECT_EQ(island->pathCount(), 2);
    EXPECT_POINT(at.element()->startPoint(), 0, 30);
    EXPECT_EQ(at.elementIndex, 0);
    EXPECT_EQ(at.pathIndex, 1);

    // Backward: it ends on the piece that ends there; the rest of the path goes to a new one.
    std::unique_ptr<Island> other(PolygonIsland(IslandOuter, SquareCorners(0, 0, 100, true)));
    ElementIterator back(MaskContour, other.get());
    EXPECT_TRUE(other->splitAt(back, Point3(0, 30), false));
    EXPECT_POINT(back.element()->endPoint(), 0, 30);
    EXPECT_EQ(other->pathCount(), 2);
    EXPECT_EQ(other->path(0)->count(), 1);

    // A circle is cut into two arcs in two paths.
    auto* disc = new Island(IslandInner);
    auto* path = new IslandPath("CT");
    path->append(new CircleElement(0, 0, 10, 0, 0));
    disc->appendPath(path);
    std::unique_ptr<Island> round(disc);
    ElementIterator onCircle(MaskContour, round.get());
    // The point is the top of the circle. The circle element is replaced by arcs, and since no
    // part of the outline may be lost, their lengths must add up to the full circumference.
    EXPECT_TRUE(round->splitAt(onCircle, Point3(0, 10), true));
    ASSERT_EQ(round->pathCount(), 2);
    EXPECT_EQ(round->path(0)->element(0)->kind, KindArc);
    EXPECT_POINT(onCircle.element()->startPoint(), 0, 10);
    EXPECT_NEAR(round->length(MaskContour), 2 * Pi * 10, 1e-9);

    // An iterator of another island is refused.
    EXPECT_FALSE(island->splitAt(onCircle, Point3(0, 10), true));
}
