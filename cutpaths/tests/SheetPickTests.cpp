// The hit rules of the sheet's cut-path tools on a stroke, a plate and its hole.

#include "cutpaths/SheetPick.h"
#include "geometry/tests/IslandTestKit.h"

#include <memory>

namespace {

// The stroke runs along y = 0 from x 0 to 100, the plate covers y 200 to 300 above it, and the
// hole covers x 40 to 60 and y 240 to 260 inside the plate.
struct PickSheet {
    std::unique_ptr<Island> stroke;
    std::unique_ptr<Island> plate{PolygonIsland(IslandOuter, SquareCorners(0, 200, 100, true))};
    std::unique_ptr<Island> hole{PolygonIsland(IslandInner, SquareCorners(40, 240, 20, false))};

    PickSheet()
    {
        // Eleven points make ten elements of length 10, so the stroke has joints that are not
        // ends. A tool limited to ends must pass over the joint at x 50 even when the pick is
        // beside it.
        std::vector<Point3> points;
        for (int i = 0; i <= 10; ++i)
            points.push_back(Point3(10 * i, 0));
        stroke.reset(new Island(IslandOpen));
        stroke->appendPath(LinePath(points, false));
    }
    // The pointers are borrowed and hold only while the sheet lives.
    std::vector<Island*> all() const { return {stroke.get(), plate.get(), hole.get()}; }
};

} // namespace

TEST(SheetPick, EachToolFindsWhatItMayTake)
{
    // The values index the wanted array below, so both must keep the same order.
    enum Which { None, Stroke, Plate, Hole };
    struct Case {
        const char* what;
        int tool;
        Point3 at;
        double maxDistance;
        bool excludeStroke;
        bool filterStroke;
        Which found;
        Point3 point;
    };
    // In the first row the pick at x 52 is 48 from the right end and 52 from the left, so (100, 0)
    // wins; a limit of 5 then rules out both. For the cut order, the plate's start (0, 200) is
    // about 14.1 from (10, 210), inside the limit of 20.
    const Case cases[] = {
        // Open strokes: the chain and start tools take only their ends, never the middle of an element.
        {"chain near the middle", PickChain, Point3(52, -1), NoValue, false, false, Stroke, Point3(100, 0)},
        {"chain near the start", PickChain, Point3(3, -2), NoValue, false, false, Stroke, Point3(0, 0)},
        {"chain, ends too far", PickChain, Point3(52, -1), 5, false, false, None, Point3()},
        {"start near the middle", PickCutStart, Point3(48, -1), NoValue, false, false, Stroke, Point3(0, 0)},
        {"lead on the middle", PickLead, Point3(52, -1), 5, false, false, Stroke, Point3(52, 0)},
        {"bridge skips strokes", PickBridge, Point3(52, -1), 5, false, false, None, Point3()},
        {"bridge on the plate", PickBridge, Point3(52, 198), 5, false, false, Plate, Point3(52, 200)},
        {"cut order: the start", PickCutOrder, Point3(10, 210), 20, false, false, Plate, Point3(0, 200)},
        {"hole's edge", PickLead, Point3(41, 250), 5, false, false, Hole, Point3(40, 250)},
        {"excluded", PickLead, Point3(52, -1), 5, true, false, None, Point3()},
        {"excluded, the next", PickLead, Point3(52, 8), 500, true, false, Plate, Point3(52, 200)},
        {"filtered for chains", PickChain, Point3(3, -2), 5, false, true, None, Point3()},
        {"filter is the links'", PickLead, Point3(3, -2), 5, false, true, Stroke, Point3(3, 0)},
        {"far off every box", PickLead, Point3(500, 500), 5, false, false, None, Point3()},
    };
    for (const Case& c : cases) {
        PickSheet sheet;
        std::vector<Island*> islands = sheet.all();
        Island* wanted[] = {nullptr, sheet.stroke.get(), sheet.plate.get(), sheet.hole.get()};
        IslandFilter filter;
        if (c.filterStroke)
            filter = [&](Island& island) { return &island != sheet.stroke.get(); };
        SheetPick pick;
        // The point goes in as the pick and comes out as the place found; when nothing is found it
        // keeps its value.
        pick.point = c.at;
        double d = NearestOverIslands(islands, pick, c.maxDistance, c.tool,
                                      c.excludeStroke ? sheet.stroke.get() : nullptr, filter);
        if (c.found == None) {
            // NoValue has two uses: as the limit it sets no bound, and as the result it means that
            // nothing was found.
            EXPECT_EQ(d, NoValue) << c.what;
            EXPECT_FALSE(pick.island()) << c.what;
            EXPECT_POINT(pick.point, c.at.x, c.at.y);
            continue;
        }
        EXPECT_LT(d, NoValue) << c.what;
        EXPECT_EQ(pick.island(), wanted[c.found]) << c.what;
        EXPECT_POINT(pick.point, c.point.x, c.point.y) << c.what;
        ASSERT_TRUE(pick.isValid()) << c.what;
        PathElement* element = pick.position.element();
        // Ties the reported element to the reported point: the element's closest point to it must
        // be that point itself.
        EXPECT_NEAR(element->closestPoint(pick.point).distanceTo(pick.point), 0, 1e-9) << c.what << ": on its element";
    }
}
