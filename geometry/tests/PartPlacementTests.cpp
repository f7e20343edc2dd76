// The tests nesting asks of parts (points, overlaps, containment, sliding clear) and the matching of a
// part against a turned or mirrored copy.

#include "foundation/Trig.h"
#include "geometry/Part.h"
#include "geometry/tests/IslandTestKit.h"

#include <cmath>
#include <memory>

namespace {

class PartPlacementTest : public UnitsTest {
protected:
    void SetUp() override
    {
        UnitsTest::SetUp();
        RegisterIslandTypes();
    }
};

Island* Square(double x, double y, double size)
{
    return PolygonIsland(IslandOuter, SquareCorners(x, y, size, true));
}

Island* Hole(double x, double y, double size)
{
    return PolygonIsland(IslandInner, SquareCorners(x, y, size, false));
}

// A 10 x 10 square whose lead-in of length 3 sticks out of its right side.
Island* SquareWithLeadIn()
{
    Island* island = Square(0, 0, 10);
    auto* lead = new IslandPath("CT");
    lead->processKind = ProcessLeadIn;
    lead->append(new LineElement(13, 5, 10, 5));
    island->paths.insertAt(lead, 0);
    island->lead.inKind = 1;
    island->lead.inLength = 3;
    island->invalidate(true);
    return island;
}

} // namespace

// The gap decides whether the lead paths count: NoValue leaves them out, a gap up to the lead's length
// takes them in, and 0 always does.
TEST_P(PartPlacementTest, OverlapsAtCountsLeadsUpToTheGap)
{
    struct Case {
        double offset;
        double gap;
        int overlap;
    };
    const Case cases[] = {{9, NoValue, 1}, {11, NoValue, 0}, {11, 2, 1}, {11, 0, 1}, {11, 4, 0}, {30, 0, 0}, {-9, 2, 1}};
    auto mine = PartOf({SquareWithLeadIn()});
    auto theirs = PartOf({Square(0, 0, 10)});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << " gap " << c.gap);
        EXPECT_EQ(mine->overlapsAt(*theirs, Point3(c.offset, 0), c.gap, true, false), c.overlap);
    }
}

// The other part is the outline of a 10 x 10 square grown by the distance: it clears at 10 + distance.
TEST_P(PartPlacementTest, SlideToFindsTheClearingOffsetAlongEitherAxis)
{
    double resolution = metric ? 0.01 : 0.001;
    for (double distance : {0.5, 3.0}) {
        auto mine = PartOf({Square(0, 0, 10)});
        auto grown = PartOf({Square(-distance, -distance, 10 + 2 * distance)});
        for (bool alongX : {true, false}) {
            SCOPED_TRACE(testing::Message() << "distance " << distance << (alongX ? " along x" : " along y"));
            double offset = 0;
            mine->slideTo(offset, *grown, distance, NoValue, alongX);
            EXPECT_NEAR(offset, 10 + distance, resolution);
        }
    }
}

TEST_P(PartPlacementTest, ContainsPointKnowsHolesAndTheRepeatStrip)
{
    auto part = PartOf({Square(0, 0, 100), Hole(40, 40, 20)});
    part->repeatCount = 3;
    part->repeatPitch = 200;
    struct Case {
        Point3 point;
        bool useRepeat;
        bool inside;
    };
    const Case cases[] = {{Point3(20, 20), false, true},   {Point3(50, 50), false, false},
                          {Point3(150, 50), false, false}, {Point3(20, 220), false, false},
                          {Point3(20, 220), true, true},   {Point3(50, 450), true, false},
                          {Point3(20, 620), true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.point.x << ", " << c.point.y << ") repeat " << c.useRepeat);
        EXPECT_EQ(part->containsPoint(c.point, c.useRepeat), c.inside);
    }
}

TEST_P(PartPlacementTest, RepeatStripsShiftOverlapsByThePitch)
{
    auto strip = PartOf({Square(0, 0, 10)});
    strip->repeatCount = 3;
    strip->repeatPitch = 30;
    auto atThirdPiece = PartOf({Square(5, 65, 10)});
    auto between = PartOf({Square(0, 45, 10)});
    EXPECT_EQ(strip->overlaps(*atThirdPiece, 0, false, true, true, false), 1);
    EXPECT_EQ(strip->overlaps(*atThirdPiece, 0, false, true, false, false), 0);
    EXPECT_EQ(strip->overlaps(*between, 0, false, true, true, false), 0);
    // A part lying wholly inside another crosses nothing: only the containment test sees it.
    auto big = PartOf({Square(0, 0, 100)});
    auto small = PartOf({Square(40, 40, 10)});
    EXPECT_EQ(big->overlaps(*small, 0, false, true, false, false), 0);
    EXPECT_EQ(big->overlaps(*small, 0, true, true, false, false), 1);
}

TEST_P(PartPlacementTest, LiesInsideSamplesTheOtherOutline)
{
    auto sheet = PartOf({Square(0, 0, 100), Hole(40, 40, 20)});
    struct Case {
        const char* what;
        Island* island;
        int inside;
    };
    const Case cases[] = {{"small square inside", Square(10, 10, 10), 1},
                          {"straddling the edge", Square(90, 50, 20), 0},
                          {"in the hole", Square(45, 45, 10), 0},
                          {"far away", Square(300, 300, 10), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto other = PartOf({c.island});
        EXPECT_EQ(sheet->liesInside(*other, false, 4, false), c.inside);
    }
    auto strip = PartOf({Square(10, 10, 10)});
    strip->repeatCount = 2;
    strip->repeatPitch = 100;
    EXPECT_EQ(sheet->liesInside(*strip, false, 4, false), 1);
    EXPECT_EQ(sheet->liesInside(*strip, false, 4, true), 0);
}

namespace {

// An L-shaped outline with a round hole: no turn or mirror of it maps it onto itself, and the element
// nearest its box centre is one only.
std::unique_ptr<Part> LPart()
{
    auto part = std::make_unique<Part>();
    part->appendIsland(PolygonIsland(IslandOuter, {Point3(0, 0), Point3(0, 80), Point3(40, 80), Point3(40, 25),
                                                   Point3(100, 25), Point3(100, 0)}));
    auto* hole = new Island(IslandInner);
    auto* round = new IslandPath("CT");
    round->append(new CircleElement(20, 60, 5, 0, 0));
    hole->appendPath(round);
    part->appendIsland(hole);
    Extent box;
    part->extents(box, MaskSelectableAll);
    return part;
}

void ExpectSameGeometry(Part& a, Part& b)
{
    ASSERT_EQ(a.islandCount(), b.islandCount());
    for (int i = 0; i < a.islandCount(); ++i)
        EXPECT_TRUE(a.island(i)->sameAs(*b.island(i), true)) << "island " << i;
}

} // namespace

TEST_P(PartPlacementTest, AlignToFindsTurnedCopiesAndRightAnglesOnlyRefusesOthers)
{
    struct Case {
        double turn;
        bool rightAnglesOnly;
        int aligned;
    };
    const Case cases[] = {{90, true, 1}, {270, true, 1}, {180, false, 1}, {45, true, 0}, {45, false, 1}, {0, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "turn " << c.turn << (c.rightAnglesOnly ? " right angles only" : ""));
        auto mine = LPart();
        std::unique_ptr<Part> other(mine->clone(0));
        other->rotate(other->pivot, c.turn, true);
        other->move(Point3(500, -300));
        EXPECT_EQ(mine->alignTo(other.get(), 0, c.rightAnglesOnly), c.aligned);
        if (c.aligned)
            ExpectSameGeometry(*mine, *other);
    }
    auto mine = LPart();
    EXPECT_EQ(mine->alignTo(nullptr, 0, false), 0);
}

TEST_P(PartPlacementTest, AlignMirroredToFindsMirroredCopies)
{
    auto mine = LPart();
    std::unique_ptr<Part> other(mine->clone(0));
    other->mirror(other->pivot, false);
    // The other part was developed that way, not mirrored: its islands carry no mirror flag.
    for (Island* island : other->islands)
        island->mirrored = 0;
    other->mirrored = 0;
    other->rotate(other->pivot, 90, true);
    other->move(Point3(-250, 40));

    auto turnedOnly = LPart();
    EXPECT_EQ(turnedOnly->alignTo(other.get(), 0, true), 0);
    mine->mirrored = 1;
    EXPECT_EQ(mine->alignMirroredTo(other.get(), 0, true), 1);
    EXPECT_EQ(mine->mirrored, 0);
    ExpectSameGeometry(*mine, *other);
}

INSTANTIATE_UNITS(PartPlacementTest);
