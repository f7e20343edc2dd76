// The chain offset of imported polylines: at distance 0 the chain's ends only meet within the tolerance
// and empty slots go; at a distance the chain moves to the left of its travel with round outside corners
// and trimmed inside ones. The moved chains are left for shapely's offset curve and buffer to judge.

#include "geometry/ChainOffset.h"

#include "foundation/CursorList.h"
#include "geometry/ArcElement.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/tests/GeometryTestSupport.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

class ChainOffsetTest : public UnitsTest {};

// Gives the caller a new path to delete. An open run of n corners makes n - 1 lines, and `closed`
// adds the line from the last corner back to the first, so four closed corners make four lines.
// The list must not be empty when `closed` is set.
IslandPath* ChainPolyline(const std::vector<Point3>& corners, bool closed)
{
    auto* path = new IslandPath("CT");
    for (size_t i = 0; i + 1 < corners.size(); ++i)
        path->append(LineElement::fromPoints(corners[i], corners[i + 1]));
    if (closed)
        path->append(LineElement::fromPoints(corners.back(), corners.front()));
    return path;
}

TEST_P(ChainOffsetTest, DistanceZeroJoinsEndsWithinToleranceAndPurgesEmptySlots)
{
    const double tiny = metric ? 0.0004 : 0.00002;   // inside the unit tolerance
    IslandPath path("CT");
    path.append(new LineElement(0, 0, 10, 0));
    // With this empty slot between three lines, the 3 expected from run() and from the path shows
    // that the slot has gone and no line with it.
    path.elements.insertAt(nullptr, -1);
    path.append(new LineElement(10 + tiny, tiny, 10, 10));
    path.append(new LineElement(10, 10, tiny, -tiny));
    ChainOffset chain(path, 0, path.count() - 1, 0, UnitTolerance());
    EXPECT_EQ(chain.run(), 3);
    ASSERT_EQ(path.count(), 3);
    for (int i = 0; i < 3; ++i) {
        // The modulo wraps round, so the last line's end is held against the first line's start.
        // The comparison is exact: joined ends must share one point, not merely lie near each
        // other.
        const Point3 end = path.element(i)->endPoint(), next = path.element((i + 1) % 3)->startPoint();
        EXPECT_EQ(end.x, next.x) << i;
        EXPECT_EQ(end.y, next.y) << i;
    }
    // Ends further apart than the tolerance stay apart.
    IslandPath apart("CT");
    // The gap here is a whole unit, from 10 to 11, and the second line must still start at 11
    // afterwards.
    apart.append(new LineElement(0, 0, 10, 0));
    apart.append(new LineElement(11, 0, 20, 0));
    ChainOffset(apart, 0, 1, 0, UnitTolerance()).run();
    EXPECT_POINT(apart.element(1)->startPoint(), 11, 0);
}

TEST_P(ChainOffsetTest, MovedChainsMatchShapely)
{
    struct Case {
        const char* name;
        std::vector<Point3> corners;
        bool closed;
        double distance;
    };
    // A positive distance moves the chain to the left of its travel. The clockwise rectangle
    // therefore grows, while the counter-clockwise shape shrinks, except that its notch at (30,
    // 20) turns right and so gets a round corner. The zigzag turns left once and then right twice,
    // so changing the sign swaps which corners are rounded and which are trimmed.
    const Case cases[] = {
        {"open zigzag left", {{0, 0}, {50, 0}, {50, 40}, {100, 40}, {120, 0}}, false, 5},
        {"open zigzag right", {{0, 0}, {50, 0}, {50, 40}, {100, 40}, {120, 0}}, false, -5},
        {"closed clockwise", {{0, 0}, {0, 60}, {80, 60}, {80, 0}}, true, 5},
        {"closed counter-clockwise", {{0, 0}, {80, 0}, {80, 60}, {30, 20}, {0, 60}}, true, 5},
    };
    // The file name carries the unit system, so that the metric and imperial runs don't overwrite
    // each other's record.
    std::ofstream out(std::string(BINARY_DIR) + "/geometry/chain_offsets_" + (metric ? "metric" : "imperial") +
                      ".txt");
    for (const Case& c : cases) {
        IslandPath* path = ChainPolyline(c.corners, c.closed);
        const int made = ChainOffset(*path, 0, path->count() - 1, c.distance, UnitTolerance()).run();
        EXPECT_GE(made, path->count()) << c.name;
        // One continuous chain.
        for (int i = 0; i + 1 < path->count(); ++i)
            EXPECT_POINT(path->element(i)->endPoint(), path->element(i + 1)->startPoint().x,
                         path->element(i + 1)->startPoint().y)
                << c.name << " at " << i;
        // Each record is a C line with the shape, distance and corner count, then the input
        // corners, then an R line with the point count and the moved chain's points. The counts
        // tell a reader where each list ends.
        out << "C " << (c.closed ? "closed" : "open") << ' ' << c.distance << ' ' << c.corners.size() << '\n';
        for (const Point3& p : c.corners)
            out << p.x << ' ' << p.y << '\n';
        CursorList<Point3> points;
        points.insertAt(path->element(0)->startPoint());
        for (PathElement* e : path->elements)
            e->appendPoints(points);
        out << "R " << points.count() << '\n';
        out.precision(10);
        for (int i = 0; i < points.count(); ++i)
            out << points.at(i).x << ' ' << points.at(i).y << '\n';
        // run() reworked this path in place, so it can go only after its points are written.
        delete path;
    }
}

INSTANTIATE_UNITS(ChainOffsetTest);

}  // namespace
