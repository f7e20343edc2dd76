// The island offset: outlines and holes grown or shrunk with round, bevelled and intersected corners, the
// lead paths run round there and back, and the deletions before the move.

#include "geometry/IslandOffset.h"

#include "geometry/tests/IslandTestKit.h"

#include <cmath>
#include <memory>

namespace {

class IslandOffsetTest : public UnitsTest {};

int CountKind(Island& island, int kind)
{
    int n = 0;
    for (int p = 0; p < island.pathCount(); ++p)
        for (int i = 0; i < island.path(p)->count(); ++i)
            n += island.path(p)->element(i)->kind == kind;
    return n;
}

TEST_P(IslandOffsetTest, SquaresGrowAndShrinkWithTheirCornerJoins)
{
    enum Join { Round, Bevel, None };
    struct Case {
        const char* name;
        int kind;
        bool clockwise;
        double distance;
        Join join;
        double area;    // signed: outlines positive, holes negative
        int lines, arcs;
    };
    const double rounded = 120 * 120 - (4 - Pi) * 100;
    const Case cases[] = {
        {"outline grown round", IslandOuter, true, 10, Round, rounded, 4, 4},
        {"outline grown sharp", IslandOuter, true, 10, Bevel, 14400, 4, 0},
        {"outline shrunk", IslandOuter, true, -10, Round, 6400, 4, 0},
        {"hole shrunk", IslandInner, false, 10, Round, -6400, 4, 0},
        {"hole grown round", IslandInner, false, -10, Round, -rounded, 4, 4},
        {"hole grown sharp", IslandInner, false, -10, Bevel, -14400, 4, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Island> island(PolygonIsland(c.kind, SquareCorners(0, 0, 100, c.clockwise)));
        IslandOffset offset;
        ASSERT_EQ(offset.offsetIsland(island.get(), c.distance, 0, 0, 0, 0), 1) << c.name;
        EXPECT_EQ(offset.cornerPoints.size(), 4u) << c.name;
        if (c.join == Round)
            offset.roundCorners();
        else if (c.join == Bevel)
            offset.bevelCorners();
        offset.tidyOffsetIsland();
        ASSERT_EQ(offset.resultIsland(), island.get());
        EXPECT_TRUE(island->isClosed(true)) << c.name;
        EXPECT_NEAR(island->signedArea(), c.area, 0.01) << c.name;
        EXPECT_EQ(CountKind(*island, KindLine), c.lines) << c.name;
        EXPECT_EQ(CountKind(*island, KindArc), c.arcs) << c.name;
    }
}

TEST_P(IslandOffsetTest, BevelsCutCornersThatMeetTooFarOut)
{
    // A sharp spike: the extended sides of the 20-degree tip meet far beyond twice the distance.
    std::unique_ptr<Island> island(
        PolygonIsland(IslandOuter, {Point3(0, 0), Point3(50, 280), Point3(100, 0)}));
    IslandOffset offset;
    ASSERT_EQ(offset.offsetIsland(island.get(), 5, 0, 0, 0, 0), 1);
    EXPECT_GE(offset.bevelCorners(), 3);
    offset.tidyOffsetIsland();
    EXPECT_TRUE(island->isClosed(true));
    EXPECT_GT(CountKind(*island, KindLine), 3);   // the tip got its two bevel lines
}

TEST_P(IslandOffsetTest, LeadPathsAreRunRoundThereAndBack)
{
    auto island = std::make_unique<Island>(IslandOpen);
    IslandPath* lead = LinePath({Point3(0, 0), Point3(10, 0)}, false);
    lead->processKind = ProcessLeadIn;
    island->appendPath(lead);
    IslandOffset offset;
    ASSERT_EQ(offset.offsetIsland(island.get(), 2, 0, 0, 0, 0), 1);
    ASSERT_EQ(lead->count(), 2);
    EXPECT_EQ(offset.cornerPoints.size(), 2u);
    // The reversed copy first, moved to its own left; then the lead, moved to its left.
    EXPECT_POINT(lead->element(0)->startPoint(), 10, -2);
    EXPECT_POINT(lead->element(0)->endPoint(), 0, -2);
    EXPECT_POINT(lead->element(1)->startPoint(), 0, 2);
    EXPECT_POINT(lead->element(1)->endPoint(), 10, 2);
}

TEST_P(IslandOffsetTest, DeletionsComeFirstAndDistanceZeroMovesNothing)
{
    std::unique_ptr<Island> island(PolygonIsland(IslandOuter, SquareCorners(0, 0, 100, true)));
    IslandPath* lead = LinePath({Point3(-5, 0), Point3(0, 0)}, false);
    lead->processKind = ProcessLeadIn;
    island->appendPath(lead);
    IslandOffset offset;
    EXPECT_EQ(offset.offsetIsland(island.get(), 0, 1, 0, 0, 0), 1);
    EXPECT_TRUE(offset.cornerPoints.empty());
    ASSERT_EQ(island->pathCount(), 1);
    EXPECT_EQ(island->path(0)->processKind, ProcessLeadIn);
    EXPECT_POINT(island->path(0)->element(0)->startPoint(), -5, 0);

    EXPECT_EQ(offset.offsetIsland(island.get(), 3, 0, 1, 0, 0), 0);   // the lead dropped, nothing left
    EXPECT_EQ(offset.resultIsland(), nullptr);
    EXPECT_EQ(offset.offsetIsland(nullptr, 3, 0, 0, 0, 0), 0);
}

INSTANTIATE_UNITS(IslandOffsetTest);

} // namespace
