// What the part previews draw, without a window: the part grey under its cut outline in the tool colours,
// the rotation-limit lines clipped to the drawing's box, and the rectangular parts of sheets and previews.

#include "MachineTestKit.h"

#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/tests/GeometryTestSupport.h"
#include "geometry/tests/ViewTestKit.h"
#include "tables/machines/ColourTable.h"
#include "tables/machines/PartPreviewView.h"
#include "tables/machines/RectangleParts.h"

#include <memory>

using namespace machinetest;

namespace {

TEST(RotationLine, ThroughTheCentreClippedToTheBox)
{
    const Extent wide = Extent::fromBounds(0, 0, 400, 100);
    const Extent square = Extent::fromBounds(0, 0, 100, 100);
    struct Case {
        const char* what;
        const Extent& box;
        double angle;
        double tolerance;
        bool drawn;
        Point3 from, to;
    } cases[] = {
        {"45 degrees through a wide box meets the bottom and the top", wide, 45, 0.001, true, Point3(150, 0), Point3(250, 100)},
        {"0.0004 degrees in metric units is horizontal", wide, 0.0004, 0.001, true, Point3(0, 50), Point3(400, 50)},
        {"359.9996 too", wide, 359.9996, 0.001, true, Point3(0, 50), Point3(400, 50)},
        {"0.0004 degrees in imperial units is not", wide, 0.0004, 0.00005, true, Point3(0, 50 - 200 * 6.981317e-6), Point3(400, 50 + 200 * 6.981317e-6)},
        {"90 degrees is vertical", wide, 90, 0.001, true, Point3(200, 0), Point3(200, 100)},
        {"270 too", wide, 270.0005, 0.001, true, Point3(200, 0), Point3(200, 100)},
        {"180 degrees meets the left and the right", wide, 180, 0.001, true, Point3(0, 50), Point3(400, 50)},
        {"10 degrees meets the left and the right", wide, 10, 0.001, true, Point3(0, 50 - 200 * 0.17632698), Point3(400, 50 + 200 * 0.17632698)},
        // Through two corners: each corner counts once, so the line runs corner to corner.
        {"45 degrees through a square runs corner to corner", square, 45, 0.001, true, Point3(0, 0), Point3(100, 100)},
        {"a box without size has no line", Extent::fromBounds(5, 5, 5, 5), 30, 0.001, false, Point3(), Point3()},
    };
    for (const Case& c : cases) {
        Point3 from, to;
        ASSERT_EQ(RotationLineInBox(c.box, c.angle, c.tolerance, from, to), c.drawn) << c.what;
        if (!c.drawn)
            continue;
        EXPECT_POINT(from, c.from.x, c.from.y) << c.what;
        EXPECT_POINT(to, c.to.x, c.to.y) << c.what;
    }
}

// A square as a part of one outer cutting island, clockwise from the lower left.
Part* Square(double x, double y, double size)
{
    return MakeRectanglePart(Extent::fromBounds(x, y, x + size, y + size), IslandOuter, "CT", 0);
}

class PreviewDrawing : public MachineFolderTest {
protected:
    void SetUp() override
    {
        MachineFolderTest::SetUp();
        ASSERT_EQ(db->loadAll(0), 1);
        colours = &ColoursOf(*db);
        canvas.fill(colours->colourByName("NC_SH"));
        MapUnitsToPixels(view, canvas, 10, 190);
    }
    int count(const char* key) { return CountColour(canvas, colours->colourByName(key)); }

    Canvas canvas{220, 200};
    ViewTransform view;
    ColourTable* colours = nullptr;
    const Extent box = Extent::fromBounds(0, 0, 200, 180);
};

TEST_F(PreviewDrawing, ThePartGreyUnderItsCutOutlineInToolColours)
{
    std::unique_ptr<Part> part(Square(20, 20, 100)), outline(Square(40, 40, 100));
    PreviewContent content;
    content.part = part.get();
    content.cutOutline = outline.get();
    DrawPreviewContent(view, content, *colours, nullptr, box);
    const Colour grey = colours->colourByName("NC_UR"), outer = colours->colourByName("TC_CT_O");
    IntPoint partLeft = view.worldToScreen(20, 70), outlineLeft = view.worldToScreen(40, 70);
    EXPECT_TRUE(canvas.is(partLeft.x, partLeft.y, grey)) << "the part in grey";
    EXPECT_TRUE(canvas.is(outlineLeft.x, outlineLeft.y, outer)) << "the outline in the outer cutting colour";
    IntPoint partInsideOutline = view.worldToScreen(120, 50);
    EXPECT_TRUE(canvas.is(partInsideOutline.x, partInsideOutline.y, grey)) << "lines under the outline cross it";

    // The insulation outline around it.
    std::unique_ptr<Part> insulation(Square(10, 10, 150));
    content.insulationOutline = insulation.get();
    DrawPreviewContent(view, content, *colours, nullptr, box);
    const IntPoint insulationLeft = view.worldToScreen(10, 70);
    EXPECT_TRUE(canvas.is(insulationLeft.x, insulationLeft.y, colours->colourByName("PSK_INSUL")));
    content.insulationOutline = nullptr;

    // Without an outline the part itself takes the tool colours.
    canvas.fill(colours->colourByName("NC_SH"));
    content.cutOutline = nullptr;
    DrawPreviewContent(view, content, *colours, nullptr, box);
    EXPECT_TRUE(canvas.is(partLeft.x, partLeft.y, outer));
    EXPECT_EQ(count("NC_UR"), 0);
    EXPECT_EQ(count("TC_SL"), 0) << "a range of 360 draws no rotation lines";
}

TEST_F(PreviewDrawing, RotationLimitsAndTheSecondAngle)
{
    PreviewContent content;
    const Colour selection = colours->colourByName("TC_SL");
    IntPoint centre = view.worldToScreen(100, 90);
    struct Case {
        const char* what;
        double range, second;
        bool middle, limits, secondLine;
    } cases[] = {
        {"a range of 30 draws the middle line and both limits", 30, AngleNotSet, true, true, false},
        {"a range of 0 only the middle line", 0, AngleNotSet, true, false, false},
        {"no range, the second angle", AngleNotSet, 90, false, false, true},
        {"a range hides the second angle", 30, 90, true, true, false},
    };
    for (const Case& c : cases) {
        canvas.fill(colours->colourByName("NC_SH"));
        content.rotationAngle = 0;
        content.rotationRange = c.range;
        content.secondAngle = c.second;
        DrawPreviewContent(view, content, *colours, nullptr, box);
        EXPECT_EQ(canvas.is(centre.x + 50, centre.y, selection), c.middle) << c.what;
        // The limit at 30 degrees, half-way out to the right: dotted, so within a pixel or two.
        const IntPoint up = view.worldToScreen(100 + 60, 90 + 60 * 0.57735);
        const IntPoint down = view.worldToScreen(100 + 60, 90 - 60 * 0.57735);
        EXPECT_EQ(InkNear(canvas, up.x, up.y, selection, 2), c.limits) << c.what;
        EXPECT_EQ(InkNear(canvas, down.x, down.y, selection, 2), c.limits) << c.what;
        EXPECT_EQ(canvas.is(centre.x, centre.y - 40, colours->colourByName("MP_HI")), c.secondLine) << c.what;
    }
    content.showLines = false;
    canvas.fill(colours->colourByName("NC_SH"));
    DrawPreviewContent(view, content, *colours, nullptr, box);
    EXPECT_EQ(count("TC_SL"), 0) << "lines switched off";
}

class RectanglePart : public UnitsTest {};

TEST_P(RectanglePart, OneIslandOfFourLinesClockwiseFromTheLowerLeft)
{
    const Extent box = metric ? Extent::fromBounds(-50, 20, 1950, 1020) : Extent::fromBounds(2, 3, 98, 51);
    std::unique_ptr<Part> part(MakeRectanglePart(box, IslandOuter, "CT", 2));
    ASSERT_EQ(part->islandCount(), 1);
    Island* island = part->island(0);
    EXPECT_EQ(island->kind, IslandOuter);
    ASSERT_EQ(island->paths.count(), 1);
    IslandPath* path = island->path(0);
    EXPECT_STREQ(path->name.c_str(), "CT");
    EXPECT_EQ(path->directionCode, 2);
    ASSERT_EQ(path->count(), 4);
    const Point3 corners[] = {box.min, box.cornerMinXMaxY(), box.max, box.cornerMaxXMinY(), box.min};
    for (int i = 0; i < 4; ++i) {
        auto* line = dynamic_cast<LineElement*>(path->element(i));
        ASSERT_NE(line, nullptr);
        EXPECT_POINT(line->startPoint(), corners[i].x, corners[i].y) << "line " << i;
        EXPECT_POINT(line->endPoint(), corners[i + 1].x, corners[i + 1].y) << "line " << i;
    }
    EXPECT_NEAR(part->area(), box.area(), box.area() * 1e-12) << "clockwise: a positive outer area";
    Extent extents;
    part->extents(extents, 2220);
    EXPECT_POINT(extents.min, box.min.x, box.min.y);
    EXPECT_POINT(extents.max, box.max.x, box.max.y);
}

INSTANTIATE_UNITS(RectanglePart);

} // namespace
