// Notch cutting: the V and the slit at a corner of a clockwise contour, the depths the seam and the
// allowances give, the corner measured where the allowance offsets cross, short neighbours giving way,
// and the cases that leave the contour as it was.

#include "geometry/tests/IslandTestKit.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

class NotchCuttingTest : public UnitsTest {
protected:
    void SetUp() override
    {
        UnitsTest::SetUp();
        static int seamStandIn;
        GeometryHooks& hooks = TheGeometryHooks();
        hooks.seamRecord = [](int) { return reinterpret_cast<const Seam*>(&seamStandIn); };
        // Side 0 has allowance 1 and notch value 3, side 1 allowance 2 and notch value 4.
        hooks.seamAllowance = [](const Seam&, int side) { return side == 0 ? 1.0 : 2.0; };
        hooks.seamNotchValue = [](const Seam&, int side) { return side == 0 ? 3.0 : 4.0; };
    }
    void TearDown() override
    {
        GeometryHooks& hooks = TheGeometryHooks();
        hooks.seamRecord = nullptr;
        hooks.seamAllowance = nullptr;
        hooks.seamNotchValue = nullptr;
        UnitsTest::TearDown();
    }
};

// An island of line paths: each path runs through its points, and the notch (when given) ends the path
// whose index is given.
struct Fixture {
    std::unique_ptr<Island> island;
    NotchElement* notch = nullptr;   // owned by the island
};

Fixture Build(const std::vector<std::vector<Point3>>& paths, int notchPath, NotchElement* notch, int32_t kind = IslandOuter)
{
    Fixture f;
    f.island = std::make_unique<Island>(kind);
    for (size_t p = 0; p < paths.size(); ++p) {
        IslandPath* path = LinePath(paths[p], false);
        if (int(p) == notchPath)
            path->append(notch);
        f.island->appendPath(path);
    }
    f.notch = notch;
    return f;
}

// The clockwise rectangle from (0, 0) through the corner (0, 10) to (20, 10) and (20, 0); the notch
// between the left edge (first path) and the top edge (second path).
Fixture Rectangle(NotchElement* notch)
{
    return Build({{Point3(0, 0), Point3(0, 10)}, {Point3(0, 10), Point3(20, 10), Point3(20, 0), Point3(0, 0)}}, 0,
                 notch);
}

ElementIterator OnNotch(Fixture& f)
{
    ElementIterator it(MaskAll, f.island.get());
    while (it.element() != f.notch)
        it.advance();
    return it;
}

// Every contour element's ends in walk order, to see whether a cut changed anything.
std::vector<Point3> Ends(Island& island)
{
    std::vector<Point3> points;
    ElementIterator it(MaskContour, &island);
    if (it.isValid()) {
        do {
            points.push_back(it.element()->startPoint());
            points.push_back(it.element()->endPoint());
        } while (!it.advance());
    }
    return points;
}

void ExpectSameEnds(const std::vector<Point3>& a, const std::vector<Point3>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_POINT(b[i], a[i].x, a[i].y) << i;
}

// The elements flagged as notch pieces, in walk order.
std::vector<PathElement*> NotchPieces(Island& island)
{
    std::vector<PathElement*> pieces;
    ElementIterator it(MaskContour, &island);
    if (it.isValid()) {
        do
            if (it.element()->hasFlag(ElementNotchPiece))
                pieces.push_back(it.element());
        while (!it.advance());
    }
    return pieces;
}

} // namespace

TEST_P(NotchCuttingTest, VOfSizeFiveAtTheCornerOfAClockwiseRectangle)
{
    const double apex = 5 * std::sqrt(0.5);   // 3.5355
    struct Case {
        double halfWidth;
        double shift;   // how far both lines move to the right: x (1 - sin 45)
    } cases[] = {{0, 0}, {1, 1 - std::sqrt(0.5)}};
    for (const Case& c : cases) {
        Fixture f = Rectangle(new NotchElement(5, 90, 1, 0));
        ElementIterator it = OnNotch(f);
        ASSERT_EQ(f.notch->cutInto(it, c.halfWidth, c.halfWidth), 1);
        EXPECT_EQ(it.element(), f.notch) << "the iterator ends on the notch";

        std::vector<PathElement*> pieces = NotchPieces(*f.island);
        ASSERT_EQ(pieces.size(), 2u);
        // I-A runs along +x (its right is -y), A-J' along +y (its right is +x).
        EXPECT_POINT(pieces[0]->startPoint(), 0, 10 - apex - c.shift);
        EXPECT_POINT(pieces[0]->endPoint(), apex, 10 - apex - c.shift);
        EXPECT_POINT(pieces[1]->startPoint(), apex + c.shift, 10 - apex);
        EXPECT_POINT(pieces[1]->endPoint(), apex + c.shift, 10);
        // The neighbours are trimmed to I and J'.
        EXPECT_POINT(f.island->path(0)->element(0)->endPoint(), 0, 10 - apex);
        ElementIterator after(it);
        after.setFilter(MaskContour);
        EXPECT_EQ(after.element(), pieces[0]);
        EXPECT_POINT(f.island->path(1)->element(2)->startPoint(), apex, 10);
    }
}

TEST_P(NotchCuttingTest, ASlitInsertsTwoCoincidentLinesAndTrimsNothing)
{
    Fixture f = Rectangle(new NotchElement(5, 0, 1, 0));
    std::vector<Point3> before = Ends(*f.island);
    ElementIterator it = OnNotch(f);
    ASSERT_EQ(f.notch->cutInto(it, 1, 1), 1);
    std::vector<PathElement*> pieces = NotchPieces(*f.island);
    ASSERT_EQ(pieces.size(), 2u);
    const double apex = 5 * std::sqrt(0.5);
    EXPECT_POINT(pieces[0]->startPoint(), 0, 10);
    EXPECT_POINT(pieces[0]->endPoint(), apex, 10 - apex);
    EXPECT_POINT(pieces[1]->startPoint(), apex, 10 - apex);
    EXPECT_POINT(pieces[1]->endPoint(), 0, 10);
    // Without the two pieces the contour is what it was.
    for (PathElement* piece : pieces)
        for (IslandPath* path : f.island->paths)
            path->elements.eraseValue(piece, true);
    ExpectSameEnds(before, Ends(*f.island));
}

TEST_P(NotchCuttingTest, NotchesThatAreNotCutLeaveTheContourAsItWas)
{
    struct Case {
        const char* name;
        double size;
        int tagBefore;   // 0 none, 1 connector, 2 seam (side 0)
        int tagAfter;
    } cases[] = {
        {"zero size", 0, 0, 0},
        {"seam beside a connector", 5, 2, 1},
        {"connector beside a seam", 5, 1, 2},
        {"the seam's depth on an untagged path", NotchSizeOfSeam, 0, 0},
        {"allowances of untagged paths", NotchSizeOfAllowances, 0, 0},
    };
    for (const Case& c : cases) {
        Fixture f = Rectangle(new NotchElement(c.size, 90, 1, 0));
        IslandPath* paths[2] = {f.island->path(0), f.island->path(1)};
        int tags[2] = {c.tagBefore, c.tagAfter};
        for (int k = 0; k < 2; ++k) {
            if (tags[k] == 1)
                paths[k]->setConnectorTag(3, 1, 1, 0, 0, false);
            else if (tags[k] == 2)
                paths[k]->setSeamTag(2, 0, 1, 0, 0);
        }
        std::vector<Point3> before = Ends(*f.island);
        ElementIterator it = OnNotch(f);
        EXPECT_EQ(f.notch->cutInto(it, 0, 0), 0) << c.name;
        EXPECT_EQ(it.element(), f.notch) << c.name;
        ExpectSameEnds(before, Ends(*f.island));
    }
}

TEST_P(NotchCuttingTest, TheSeamsNotchValueIsTheDepthOfASeamNotch)
{
    // Size -1 on a seam path of side 1: the seam's notch value 4 both ways, measured where the offsets
    // (4 each way) cross at the right-angled corner: 4 sqrt 2 = 5.66 <= (4 + 1) 5, so that is the depth.
    Fixture f = Rectangle(new NotchElement(NotchSizeOfSeam, 0, 1, 0));
    f.island->path(0)->setSeamTag(2, 1, 1, 0, 0);
    ElementIterator it = OnNotch(f);
    ASSERT_EQ(f.notch->cutInto(it, 0, 0), 1);
    std::vector<PathElement*> pieces = NotchPieces(*f.island);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_NEAR(pieces[0]->length(), 4 * std::sqrt(2.0), 1e-9);
}

TEST_P(NotchCuttingTest, AllowanceDepthIsMeasuredWhereTheOffsetLinesCross)
{
    // Allowances 1 (before) and 2 (after); the corner's inside angle chosen so that the two edges, moved
    // in by their allowances, cross 12 or 20 from the corner. 12 <= (2 + 1) 5 is the depth; 20 is not, and
    // the larger allowance 2 is taken instead. A right angle crosses at sqrt 5.
    struct Case {
        double insideAngle;
        double depth;
    } cases[] = {{14.374260074059617, 12}, {8.605154459865648, 2}, {90, std::sqrt(5.0)}};
    for (const Case& c : cases) {
        double out = c.insideAngle - 90;
        Point3 tip(100 * cosd(out), 100 * sind(out));
        Fixture f = Build({{Point3(0, -100), Point3(0, 0)}, {Point3(0, 0), tip, Point3(0, -100)}}, 0,
                          new NotchElement(NotchSizeOfAllowances, 0, 1, 0));
        f.island->path(0)->setSeamTag(2, 0, 1, 0, 0);
        f.island->path(1)->setSeamTag(2, 1, 1, 0, 0);
        ElementIterator it = OnNotch(f);
        ASSERT_EQ(f.notch->cutInto(it, 0, 0), 1) << c.insideAngle;
        std::vector<PathElement*> pieces = NotchPieces(*f.island);
        ASSERT_EQ(pieces.size(), 2u);
        // The slit runs from the corner along the bisector, half the inside angle from each edge.
        double bisector = c.insideAngle / 2 - 90;
        EXPECT_POINT(pieces[0]->startPoint(), 0, 0);
        EXPECT_POINT(pieces[0]->endPoint(), c.depth * cosd(bisector), c.depth * sind(bisector));
    }
}

TEST_P(NotchCuttingTest, AShortNeighbourGivesWayToTheLongerElementBeyond)
{
    // The left edge ends in a piece of 0.1, less than 5 % of the depth 5: the piece goes, and the V is cut
    // against the edge before it, whose end (0, 9.9) is the corner now.
    Fixture f = Build({{Point3(0, 0), Point3(0, 9.9), Point3(0, 10)},
                       {Point3(0, 10), Point3(20, 10), Point3(20, 0), Point3(0, 0)}},
                      0, new NotchElement(5, 90, 1, 0));
    ElementIterator it = OnNotch(f);
    ASSERT_EQ(f.notch->cutInto(it, 0, 0), 1);
    const double apex = 5 * std::sqrt(0.5);
    f.island->purgeEmptyPaths(true);
    IslandPath* left = f.island->path(0);
    ASSERT_EQ(left->count(), 2);   // the trimmed edge and the notch
    EXPECT_POINT(left->element(0)->endPoint(), 0, 9.9 - apex);
    std::vector<PathElement*> pieces = NotchPieces(*f.island);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_POINT(pieces[0]->endPoint(), apex, 9.9 - apex);
    EXPECT_POINT(pieces[1]->endPoint(), apex, 10);
}

TEST_P(NotchCuttingTest, AVWhoseSideMeetsNoElementLeavesTheIslandAsItWas)
{
    // A 2 x 2 square notched 5 deep: the first side's line misses the left edge, and the walk back over
    // the bottom and right edges comes to the top edge, where the other side starts.
    Fixture f = Build({{Point3(0, 0), Point3(0, 2)}, {Point3(0, 2), Point3(2, 2), Point3(2, 0), Point3(0, 0)}}, 0,
                      new NotchElement(5, 90, 1, 0));
    std::vector<Point3> before = Ends(*f.island);
    ElementIterator it = OnNotch(f);
    EXPECT_EQ(f.notch->cutInto(it, 0, 0), 0);
    ExpectSameEnds(before, Ends(*f.island));
}

TEST_P(NotchCuttingTest, SmallIslandsEndTheSideWalk)
{
    // One, two and three elements, the notch 50 deep after the first: no side meets an element, and each
    // walk stops where it began or where the other side's walk stands.
    std::vector<std::vector<Point3>> islands = {
        {Point3(0, 0), Point3(1, 0)},
        {Point3(0, 0), Point3(1, 0), Point3(1, 1)},
        {Point3(0, 0), Point3(1, 0), Point3(1, 1), Point3(0, 1)},
    };
    for (const auto& corners : islands) {
        std::vector<std::vector<Point3>> paths = {{corners[0], corners[1]}};
        if (corners.size() > 2)
            paths.push_back(std::vector<Point3>(corners.begin() + 1, corners.end()));
        Fixture f = Build(paths, 0, new NotchElement(50, 90, 1, 0), IslandOpen);
        std::vector<Point3> before = Ends(*f.island);
        ElementIterator it = OnNotch(f);
        EXPECT_EQ(f.notch->cutInto(it, 0, 0), 0) << corners.size() - 1 << " elements";
        ExpectSameEnds(before, Ends(*f.island));
    }
}

TEST_P(NotchCuttingTest, AnIslandTurnedForTheNotchComesBackInItsOwnDirection)
{
    Fixture f = Rectangle(new NotchElement(5, 90, 0, 0));
    double area = f.island->signedArea();
    Point3 start = f.island->path(0)->element(0)->startPoint();
    ElementIterator it = OnNotch(f);
    f.notch->cutInto(it, 0, 0);
    EXPECT_EQ(it.element(), f.notch);
    f.island->invalidate(true);
    EXPECT_GT(f.island->signedArea() * area, 0) << "still clockwise";
    ElementIterator first(MaskContour, f.island.get());
    EXPECT_POINT(first.element()->startPoint(), start.x, start.y);
}

TEST_P(NotchCuttingTest, TheIteratorMustStandOnThisNotch)
{
    Fixture f = Rectangle(new NotchElement(5, 90, 1, 0));
    std::vector<Point3> before = Ends(*f.island);
    ElementIterator it(MaskAll, f.island.get());
    EXPECT_EQ(f.notch->cutInto(it, 0, 0), 0) << "on the left edge, not on the notch";
    ExpectSameEnds(before, Ends(*f.island));
}

TEST_P(NotchCuttingTest, NeighbourAtLeastKeepsOrReplacesTheShortElement)
{
    struct Case {
        double minLength;
        bool forward;
        bool removed;
        Point3 answerStart;
    } cases[] = {
        {0, true, false, Point3(0, 9.9)},      // no minimum: the element itself
        {0.05, true, false, Point3(0, 9.9)},   // long enough
        {0.5, true, true, Point3(0, 10)},      // the longer top edge after it
        {0.5, false, true, Point3(0, 0)},      // the longer edge before it
    };
    for (const Case& c : cases) {
        auto island = std::make_unique<Island>(IslandOuter);
        island->appendPath(LinePath({Point3(0, 0), Point3(0, 9.9), Point3(0, 10), Point3(20, 10)}, false));
        ElementIterator it(MaskContour, island.get());
        it.advance();
        PathElement* answer = PathElement::neighbourAtLeast(it, c.forward, false, c.minLength);
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(it.element(), answer);
        EXPECT_POINT(answer->startPoint(), c.answerStart.x, c.answerStart.y);
        EXPECT_EQ(island->path(0)->element(1) == nullptr, c.removed) << c.minLength;
    }
    // A copy is the caller's.
    auto island = std::make_unique<Island>(IslandOuter);
    island->appendPath(LinePath({Point3(0, 0), Point3(0, 10)}, false));
    ElementIterator it(MaskContour, island.get());
    std::unique_ptr<PathElement> copy(PathElement::neighbourAtLeast(it, true, true, 0));
    EXPECT_NE(copy.get(), island->path(0)->element(0));
}

INSTANTIATE_UNITS(NotchCuttingTest);
