// Links drawn into a memory surface take their kind's colour; a clip box that misses them draws nothing.

#include "cutpaths/IslandLink.h"
#include "geometry/GeometryHooks.h"
#include "geometry/tests/ViewTestKit.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Hands out one static table, built on the first call and kept until the program ends, so the
// pointer that the hook returns stays good for every draw in the test.
const DrawingColours* LinkTestColours()
{
    static TestColours colours = [] {
        TestColours c;
        c.set("TW_CH", Colour(255, 0, 0)).set("TW_BR", Colour(0, 0, 255));
        return c;
    }();
    return &colours;
}

TEST(LinkDrawing, KindsTakeTheirColoursAndAMissedClipBoxDrawsNothing)
{
    // The colour hook is shared by the whole program, so the old one is put back at the end. The
    // checks in between are EXPECTs, which carry on after a failure and so reach that line.
    auto saved = TheGeometryHooks().colourTable;
    TheGeometryHooks().colourTable = &LinkTestColours;
    struct Case {
        std::unique_ptr<IslandLink> link;
        Colour colour;
    };
    Case cases[2] = {{std::make_unique<ChLink>(), Colour(255, 0, 0)}, {std::make_unique<BrLink>(), Colour(0, 0, 255)}};
    for (Case& c : cases) {
        // The two kinds keep their points in different PointLink bases, so one of these casts
        // yields null and the other gives access to p1 and p2.
        auto* points = dynamic_cast<PointLink<ChainSettings>*>(c.link.get());
        auto* bridge = dynamic_cast<PointLink<BridgeSettings>*>(c.link.get());
        Point3& p1 = points ? points->p1 : bridge->p1;
        Point3& p2 = points ? points->p2 : bridge->p2;
        p1 = Point3(10, 10);
        p2 = Point3(60, 10);

        Canvas canvas(100, 50);
        ViewTransform view;
        MapUnitsToPixels(view, canvas, 0, 40);
        EXPECT_EQ(c.link->draw(view, 1, nullptr), 1);
        EXPECT_TRUE(InkNear(canvas, 12, 30, c.colour)) << "the square about the first point";
        EXPECT_TRUE(InkNear(canvas, 35, 30, c.colour)) << "the joining line";

        Canvas missed(100, 50);
        ViewTransform missedView;
        MapUnitsToPixels(missedView, missed, 0, 40);
        // The link spans x 10 to 60 at y 10, well short of a box that begins at 200.
        Extent away = Extent::fromBounds(200, 200, 300, 300);
        EXPECT_EQ(c.link->draw(missedView, 1, &away), 0);
        EXPECT_EQ(CountColour(missed, c.colour), 0);
    }
    TheGeometryHooks().colourTable = saved;
}

}  // namespace
