// Holes reaching over the outline's edge become notches in it: the outline follows the hole inside and
// keeps its own paths outside; holes inside, outside, or crossing more than twice stay as they are.

#include "geometry/ArcElement.h"
#include "geometry/OutlineNotches.h"
#include "geometry/Part.h"
#include "geometry/tests/IslandTestKit.h"

#include <cmath>

namespace {

class OutlineNotchesTest : public UnitsTest {
protected:
    void SetUp() override
    {
        UnitsTest::SetUp();
        RegisterIslandTypes();
    }
};

Island* Outline(double x1, double y1, double x2, double y2)
{
    return PolygonIsland(IslandOuter, {Point3(x1, y1), Point3(x1, y2), Point3(x2, y2), Point3(x2, y1)});
}

Island* Hole(double x1, double y1, double x2, double y2)
{
    return PolygonIsland(IslandInner, {Point3(x1, y1), Point3(x2, y1), Point3(x2, y2), Point3(x1, y2)});
}

double Area(Island& island)
{
    island.invalidate(true);
    return island.signedArea();
}

} // namespace

// A square hole over the right edge notches it: 100 - 2 x 2, eight edges, closed, clockwise, no hole left;
// a round hole half over the top edge takes half a circle out and its arc goes into the outline.
TEST_P(OutlineNotchesTest, HoleOverTheEdgeBecomesANotch)
{
    auto part = PartOf({Outline(0, 0, 10, 10), Hole(8, 4, 12, 6)});
    EXPECT_EQ(NotchCrossingHoles(*part), 1);
    ASSERT_EQ(part->islandCount(), 1);
    Island* outline = part->island(0);
    EXPECT_EQ(outline->kind, IslandOuter);
    EXPECT_TRUE(outline->isClosed(true));
    EXPECT_NEAR(Area(*outline), 96, 1e-9);
    EXPECT_EQ(ElementIterator(MaskContour, outline).count(), 8);
    EXPECT_FALSE(outline->containsPoint(Point3(9, 5), nullptr));
    EXPECT_TRUE(outline->containsPoint(Point3(9, 3), nullptr));

    auto* round = new Island(IslandInner);
    auto* path = new IslandPath("CT");
    path->append(new ArcElement(5, 10, 2, 0, 180, 0));
    path->append(new ArcElement(5, 10, 2, 180, 360, 0));
    round->appendPath(path);
    auto notched = PartOf({Outline(0, 0, 10, 10), round});
    EXPECT_EQ(NotchCrossingHoles(*notched), 1);
    ASSERT_EQ(notched->islandCount(), 1);
    EXPECT_NEAR(Area(*notched->island(0)), 100 - 2 * std::acos(-1.0), 1e-6);
    EXPECT_FALSE(notched->island(0)->containsPoint(Point3(5, 9), nullptr));
}

// What stays: a hole inside, a hole beside the part, and a bar crossing the part from edge to edge (four
// crossings).
TEST_P(OutlineNotchesTest, OtherHolesStay)
{
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
    } cases[] = {{"inside", 2, 2, 4, 4}, {"beside", 12, 2, 14, 4}, {"bar", -1, 4, 11, 6}};
    for (const Case& c : cases) {
        auto part = PartOf({Outline(0, 0, 10, 10), Hole(c.x1, c.y1, c.x2, c.y2)});
        EXPECT_EQ(NotchCrossingHoles(*part), 0) << c.name;
        ASSERT_EQ(part->islandCount(), 2) << c.name;
        EXPECT_NEAR(Area(*part->island(0)), 100, 1e-9) << c.name;
    }
}

INSTANTIATE_UNITS(OutlineNotchesTest);
