/*
 * Checks how a view maps world coordinates to pixels and back, how the display switches are
 * stored, and where arrow heads, markers and parts leave ink. The fitting tests compare numbers:
 * the context supplies the resolution, fit derives scale and origin from a rectangle and a world
 * box, and the mapping calls are held against values worked out by hand. The drawing tests paint
 * on a memory canvas and probe single pixels. MapUnitsToPixels sets the scale itself, so a test
 * that wants another zoom must assign it afterwards.
 */
#include "foundation/tests/ArchiveTestKit.h"
#include "geometry/DisplayFlags.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/ViewTransform.h"
#include "geometry/tests/IslandTestKit.h"
#include "geometry/tests/ViewTestKit.h"

#include <cmath>
#include <memory>

namespace {

using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;

// --- fitting

TEST(ViewTransformFit, ScaleTable)
{
    struct Case {
        const char* name;
        Extent box;
        IntRect rect;
        double unitsPerDeviceMm;
    };
    // 200 pixels are 52.92 mm at 96 dpi, so a box 400 high needs 400 / 52.92 = 7.56 units per
    // millimetre. The wide box reaches the same figure by its width: 600 units over 79.375 mm.
    const double heightMm = 200 / PixelsPerMm96;
    const Case cases[] = {
        {"a box of nothing fits at 1", Extent::fromBounds(5, 5, 5, 5), IntRect(0, 0, 300, 200), 1},
        {"no width: by the height", Extent::fromBounds(5, 0, 5, 400), IntRect(0, 0, 300, 200), 400 / heightMm},
        {"a wide box: by the width", Extent::fromBounds(0, 0, 600, 10), IntRect(0, 0, 300, 200),
         600 / (300 / PixelsPerMm96)},
        {"a rectangle of no width leaves 1", Extent::fromBounds(0, 0, 600, 400), IntRect(10, 0, 10, 200), 1},
        {"nor one of no height", Extent::fromBounds(0, 0, 600, 400), IntRect(0, 7, 300, 7), 1},
        {"an inverted box does not turn the picture over", Extent::fromBounds(10, 10, 0, 0), IntRect(0, 0, 300, 200), 1},
    };
    // Smaller than the rectangles fitted below: the scale comes from the rectangle passed in, and
    // the context is needed for its resolution.
    Canvas canvas(8, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewTransform view;
        view.fit(&canvas.dc(), c.rect, c.box);
        EXPECT_EQ(view.drawContext, &canvas.dc());
        EXPECT_NEAR(view.pixelsPerMmX, PixelsPerMm96, 1e-12);
        EXPECT_NEAR(view.unitsPerDeviceMm, c.unitsPerDeviceMm, 1e-9);
    }
}

TEST(ViewTransformFit, AnUnfittedMappingIsHarmlessAndANullContextChangesNothing)
{
    ViewTransform view;
    EXPECT_EQ(view.unitsPerDeviceMm, 1);
    IntPoint p = view.worldToScreen(10, 20);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, -20);
    EXPECT_TRUE(std::isfinite(view.screenToWorld(IntPoint(3, 4)).x));
    view.fit(nullptr, IntRect(0, 0, 100, 100), Extent::fromBounds(0, 0, 1000, 1000));
    EXPECT_EQ(view.drawContext, nullptr);
    EXPECT_EQ(view.unitsPerDeviceMm, 1);
}

TEST(ViewTransformFit, TheBoxIsCentredWithItsTopLeftCornerAtTheAreasTopLeft)
{
    Canvas canvas(8, 8);
    ViewTransform view;
    const IntRect rect(20, 10, 420, 310);
    const Extent box = Extent::fromBounds(-30, 15, 170, 65);   // wide: fits by the width, centred vertically
    view.fit(&canvas.dc(), rect, box);
    // The box is 200 by 50 and the area 400 by 300, so two pixels show one unit and the picture is
    // about 400 by 100 pixels. Its top left corner then belongs at x = 20 and y = 10 + (300 - 100)
    // / 2 = 110. The tolerance of 1 absorbs the truncation to whole pixels.
    int pixelW = int(box.width() * view.pixelsPerMmX / view.unitsPerDeviceMm);
    int pixelH = int(box.height() * view.pixelsPerMmY / view.unitsPerDeviceMm);
    IntPoint topLeft = view.worldToScreen(box.min.x, box.max.y);
    EXPECT_NEAR(topLeft.x, rect.left + (rect.width() - pixelW) / 2, 1);
    EXPECT_NEAR(topLeft.y, rect.top + (rect.height() - pixelH) / 2, 1);
    IntPoint bottomRight = view.worldToScreen(box.max.x, box.min.y);
    EXPECT_NEAR(bottomRight.x, rect.right, 1);
    EXPECT_NEAR(bottomRight.y - topLeft.y, pixelH, 1);
}

TEST(ViewTransformFit, EveryFlipModeGivesNormalisedRectanglesThatMapBack)
{
    Canvas canvas(8, 8);
    const Extent box = Extent::fromBounds(-40, 12.5, 95, 80);
    for (int mode : {FlipNone, FlipBoth, FlipXOnly, FlipYOnly}) {
        SCOPED_TRACE(mode);
        ViewTransform view;
        view.setFlipMode(mode, false);
        view.fit(&canvas.dc(), IntRect(0, 0, 500, 400), box);
        // A mirrored axis swaps which world edge comes out at the smaller pixel, so the corners
        // have to be sorted again after mapping.
        IntRect r = view.rectToScreen(box, false);
        EXPECT_LE(r.left, r.right);
        EXPECT_LE(r.top, r.bottom);
        IntRect grown = view.rectToScreen(box, true);
        EXPECT_EQ(grown.right, r.right + 1);
        EXPECT_EQ(grown.bottom, r.bottom + 1);
        Extent back = view.screenRectToWorld(r, false);
        // The world size of one pixel, here 135 / 500 = 0.27 units. Mapping to whole pixels and
        // back can lose up to that much at an edge.
        double pixel = view.unitsPerDeviceMm / view.pixelsPerMmX;
        EXPECT_NEAR(back.min.x, box.min.x, pixel);
        EXPECT_NEAR(back.min.y, box.min.y, pixel);
        EXPECT_NEAR(back.max.x, box.max.x, pixel);
        EXPECT_NEAR(back.max.y, box.max.y, pixel);
        Extent wider = view.screenRectToWorld(r, true);
        EXPECT_NEAR(wider.width(), back.width() + 2 * pixel, 1e-9);
    }
}

TEST(ViewTransformFit, FlipModesSetTheFlagsAndRefitOnlyWithAContext)
{
    ViewTransform view;
    view.setFlipMode(7, false);
    EXPECT_EQ(view.flipX, 0);
    EXPECT_EQ(view.flipY, 1);
    // Asks for a refit before any fit has supplied a context: the flags must still change, and the
    // view stays unattached.
    view.setFlipMode(3, true);
    EXPECT_EQ(view.flipX, 1);
    EXPECT_EQ(view.flipY, 0);
    EXPECT_EQ(view.drawContext, nullptr);

    Canvas canvas(8, 8);
    view.setFlipMode(7, false);
    view.fit(&canvas.dc(), IntRect(0, 0, 200, 100), Extent::fromBounds(0, 0, 50, 50));
    IntPoint before = view.worldToScreen(0, 0);
    // No rectangle or box is passed, so the refit has to reuse those of the last fit. Only the y
    // flip differs between the two modes, which is why x must stay put.
    view.setFlipMode(FlipNone, true);
    IntPoint after = view.worldToScreen(0, 0);
    EXPECT_EQ(after.x, before.x);
    EXPECT_NE(after.y, before.y) << "refitted without the y flip: the box's bottom now lies at the top";
}

TEST(ViewTransformFit, FitPartTakesTheMarginsOffTheRectangle)
{
    Canvas canvas(8, 8);
    Part part;
    part.appendIsland(PolygonIsland(IslandOuter, SquareCorners(0, 0, 100, true)));
    ViewTransform view;
    IntRect rect(0, 0, 400, 200);
    EXPECT_EQ(view.fitPart(nullptr, &canvas.dc(), rect, 10), 0);
    EXPECT_EQ(view.fitPart(&part, nullptr, rect, 10), 0);
    // The rectangle is passed by reference, so the two refused calls must leave it as it was.
    EXPECT_EQ(rect.right, 400);
    EXPECT_EQ(view.fitPart(&part, &canvas.dc(), rect, 10), 1);
    // The margin is a percentage of each dimension, taken off both sides: 40 of 400 and 20 of 200.
    // That leaves 320 by 160 pixels, and the square part of 100 units is limited by the 160.
    EXPECT_EQ(rect.left, 40);
    EXPECT_EQ(rect.right, 360);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.bottom, 180);
    EXPECT_NEAR(view.unitsPerDeviceMm, 100 / (160 / PixelsPerMm96), 1e-9);
}

TEST(ViewTransformMapping, HalvesRoundUpSoNegativeCoordinatesAreCutTowardsZero)
{
    ViewTransform view;
    view.flipY = 0;
    struct Case {
        double world;
        int screen;
    } cases[] = {{2.5, 3}, {2.4999, 2}, {-2.5, -2}, {-2.7, -2}, {-0.5, 0}, {-3.0, -3}};
    // The fraction is cut off first, and one is added only for a positive fraction of at least a
    // half. Adding a half and then truncating would differ: -3.0 would become -2 instead of -3.
    for (const Case& c : cases) {
        EXPECT_EQ(view.worldToScreen(c.world, 0).x, c.screen) << c.world;
        EXPECT_EQ(view.worldToScreen(0, c.world).y, c.screen) << c.world;
    }
    view.flipY = 1;
    // The sign changes before the rounding: 2.7 becomes -2.7 and is cut to -2, while -2.5 becomes
    // 2.5 and goes up to 3. Rounding first would give -3 and 2.
    EXPECT_EQ(view.worldToScreen(0, 2.7).y, -2);
    EXPECT_EQ(view.worldToScreen(0, -2.5).y, 3);
}

TEST(ViewTransformMapping, ScreenOffsetsAreWorldOffsetsUnderTheFlips)
{
    ViewTransform view;
    // Two units per millimetre at four pixels per millimetre make half a unit per pixel. The
    // single-axis calls convert distances and ignore the origin, so 10 gives 5 and, with y up, -5.
    // The point call subtracts the origin first: (110 - 100) / 2 = 5 and -(40 - 50) / 2 = 5.
    view.unitsPerDeviceMm = 2;
    view.pixelsPerMmX = 4;
    view.pixelsPerMmY = 4;
    view.originX = 100;
    view.originY = 50;
    EXPECT_DOUBLE_EQ(view.screenToWorldX(10), 5);
    EXPECT_DOUBLE_EQ(view.screenToWorldY(10), -5);
    Point3 p = view.screenToWorld(IntPoint(110, 40));
    EXPECT_POINT(p, 5, 5);
    IntPoint back = view.worldToScreen(p);
    EXPECT_EQ(back.x, 110);
    EXPECT_EQ(back.y, 40);
}

// --- display flags

Bytes FlagsBlock(std::initializer_list<Bytes> parts)
{
    // Each entry of parts holds one group of switches in stored order, so passing fewer groups
    // builds a block that ends early.
    return Header(0).add(Block(DisplayFlags::TypeId, parts));
}

TEST(DisplayFlagsRecord, WritesReadsAndWritesAgainAsTheGoldenBytes)
{
    RegisterIslandTypes();
    RecordFolder folder;
    DisplayFlags flags;
    flags.showSeamNumbers = 0;
    flags.showSeamNames = 1;
    // From here on each switch is set opposite to its default, so one that was not read back would
    // show up in the second file.
    flags.showConnectorNumbers = 0;
    flags.showConnectorNames = 1;
    flags.showConnectorOffsets = 1;
    flags.showPartCaption = 0;
    flags.showPathLengths = 1;
    Bytes golden = FlagsBlock({Bytes().i32(0).i32(1), Bytes().i32(0).i32(1).i32(1), Bytes().i32(0).i32(1)});
    std::string first = folder.path("flags.dat"), second = folder.path("again.dat");
    ASSERT_TRUE(WriteRecord(first, &flags));
    EXPECT_EQ(FileBytes(first), golden.v);
    int error = -1;
    std::unique_ptr<DisplayFlags> back(ReadRecord<DisplayFlags>(first, error));
    ASSERT_TRUE(back);
    EXPECT_EQ(error, 0);
    ASSERT_TRUE(WriteRecord(second, back.get()));
    EXPECT_EQ(FileBytes(second), golden.v);
}

TEST(DisplayFlagsRecord, OlderBlocksLeaveTheLaterSwitchesAtTheirDefaults)
{
    RegisterIslandTypes();
    RecordFolder folder;
    struct Case {
        const char* name;
        Bytes file;
        int32_t expected[7];
    } cases[] = {
        {"ends after the seam switches", FlagsBlock({Bytes().i32(0).i32(1)}), {0, 1, 1, 0, 0, 1, 0}},
        {"ends after the connector switches", FlagsBlock({Bytes().i32(0).i32(1), Bytes().i32(0).i32(1).i32(1)}),
         {0, 1, 0, 1, 1, 1, 0}},
    };
    // The leading values come from the file and the rest are defaults. In the first case 0, 1 are
    // stored and 1, 0, 0, 1, 0 must be filled in; in the second only the final 1, 0 are.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = folder.path("old.dat");
        archivetest::WriteFileBytes(file, c.file);
        int error = -1;
        std::unique_ptr<DisplayFlags> flags(ReadRecord<DisplayFlags>(file, error));
        ASSERT_TRUE(flags);
        EXPECT_EQ(error, 0);
        // Must list the switches in the same order as the expected arrays, since they are compared
        // by index.
        const int32_t got[7] = {flags->showSeamNumbers,      flags->showSeamNames,   flags->showConnectorNumbers,
                                flags->showConnectorNames,   flags->showConnectorOffsets, flags->showPartCaption,
                                flags->showPathLengths};
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(got[i], c.expected[i]) << "switch " << i;
    }
}

// --- arrow heads

class ArrowHeadTest : public UnitsTest {};

TEST_P(ArrowHeadTest, ATriangleOfTheSizeBehindTheTip)
{
    // A hundred units per device millimetre of zoom: a twentieth of a unit along the line is 19 pixels.
    Canvas canvas(200, 120);
    ViewTransform view;
    MapUnitsToPixels(view, canvas, 40, 60);
    // Has to follow MapUnitsToPixels, which would overwrite it. The arrow's size of 5 is in device
    // millimetres, so this zoom moves the tip but does not enlarge the triangle.
    view.unitsPerDeviceMm = 0.01;
    LineElement line(0, 0, 1, 0);
    Brush black(Black);
    canvas.dc().pushBrush(&black);
    view.drawArrow(&line, 0.05, false, 5);
    canvas.dc().popBrush();
    // Below a hundred unit tolerances the tip stands at the start; in inches 0.05 is well above that.
    int tipX = metric ? 40 : 40 + int(std::lround(0.05 * PixelsPerMm96 / 0.01));
    // The back corners 5 mm (13.4 pixels) away at 135 degrees either side: a triangle pointing right.
    EXPECT_TRUE(InkNear(canvas, tipX - 2, 60, Black, 0));
    EXPECT_FALSE(InkNear(canvas, tipX + 2, 60, Black, 0));
    // The triangle is as high on each side of the line as the distance back from the tip. Ten
    // pixels back, 6 off the line is therefore inside and 13 is outside.
    EXPECT_TRUE(InkNear(canvas, tipX - 10, 60 - 6, Black, 0));
    EXPECT_TRUE(InkNear(canvas, tipX - 10, 60 + 6, Black, 0));
    EXPECT_FALSE(InkNear(canvas, tipX - 10, 60 - 13, Black, 0));
    EXPECT_FALSE(InkNear(canvas, tipX - 17, 60, Black, 0)) << "nothing behind the back edge";
}

TEST_P(ArrowHeadTest, FromTheEndTheArrowTurnsRound)
{
    Canvas canvas(200, 120);
    ViewTransform view;
    MapUnitsToPixels(view, canvas, 20, 60);
    LineElement line(0, 0, 150, 0);
    Brush black(Black);
    canvas.dc().pushBrush(&black);
    view.drawArrow(&line, 50, true, 5);   // 100 units from the start, pointing back
    canvas.dc().popBrush();
    // The tip is at pixel 20 + (150 - 50) = 120. The arrow points left, so its body lies to the
    // right of that.
    EXPECT_TRUE(InkNear(canvas, 122, 60, Black, 0));
    EXPECT_FALSE(InkNear(canvas, 118, 60, Black, 0));
}

TEST_P(ArrowHeadTest, AnElementArrowHeadOfTheUnitToleranceDrawsNothing)
{
    Canvas canvas(120, 120);
    ViewTransform view;
    MapUnitsToPixels(view, canvas, 60, 60);
    // One tolerance now covers 100 device millimetres, about 378 pixels, so a blank canvas after
    // the first call comes from the size limit and not from a head too small to see.
    view.unitsPerDeviceMm = UnitTolerance() / 100;   // a tolerance is many pixels here
    LineElement line(-UnitTolerance() * 10, 0, 0, 0);
    // A size equal to the tolerance still counts as too small. The blank canvas also shows that
    // this call does not draw the line itself.
    line.drawArrowHead(view, UnitTolerance(), nullptr);
    EXPECT_EQ(canvas.firstInkRow(), -1);
    line.drawArrowHead(view, UnitTolerance() * 1.5, nullptr);
    EXPECT_NE(canvas.firstInkRow(), -1);
    // Two strokes back from the end at 150 degrees either side: up-left and down-left of the tip.
    EXPECT_TRUE(InkNear(canvas, 55, 57, Black, 1));
    EXPECT_TRUE(InkNear(canvas, 55, 63, Black, 1));
    EXPECT_FALSE(InkNear(canvas, 65, 60, Black, 1));
}

INSTANTIATE_UNITS(ArrowHeadTest);

TEST(ViewTransformDrawing, TheDrawingOperationsDoNothingUnattached)
{
    Part part;
    part.appendIsland(PolygonIsland(IslandOuter, SquareCorners(0, 0, 10, true)));
    // This view has a part but no context, so each drawing call below must return without touching
    // one.
    ViewTransform view(&part);
    view.drawPart(&part);
    view.drawMarker(Point3(), 1, true);
    view.drawIslandArrow(part.island(0), 1, 1);
    view.drawText(Point3(), "x", 0, 0);
    view.drawAnnotations();
    Canvas canvas(50, 50);
    // The reverse case: a context is given but the temporary view has no part, and the answer is
    // an empty rectangle.
    IntRect none = ViewTransform().fitAndDrawPart(&canvas.dc(), IntRect(0, 0, 50, 50), MaskContour);
    EXPECT_TRUE(none.equals(IntRect()));
    none = ViewTransform().drawPartInBox(&canvas.dc(), IntRect(0, 0, 50, 50), Extent::fromBounds(0, 0, 1, 1));
    EXPECT_TRUE(none.equals(IntRect()));
    EXPECT_EQ(canvas.firstInkRow(), -1);
}

TEST(ViewTransformDrawing, FitAndDrawPartAnswersThePartsRectangle)
{
    Canvas canvas(220, 120);
    Part part;
    part.appendIsland(PolygonIsland(IslandOuter, SquareCorners(0, 0, 100, true)));
    ViewTransform view(&part);
    IntRect r = view.fitAndDrawPart(&canvas.dc(), IntRect(10, 10, 210, 110), MaskContour);
    // The square is limited by the height of 100 pixels, so a unit is a pixel and the left edge
    // lies at 10 + (200 - 100) / 2 = 60. Right and bottom are one pixel beyond the last edge,
    // hence 161 and 111.
    EXPECT_NEAR(r.left, 60, 1);
    EXPECT_NEAR(r.top, 10, 1);
    EXPECT_NEAR(r.right, 161, 1);
    EXPECT_NEAR(r.bottom, 111, 1);
    EXPECT_TRUE(InkNear(canvas, 60, 60, Black, 1));
    EXPECT_TRUE(InkNear(canvas, 110, 10, Black, 1));
    // The box is the part's clip: what lies outside the world box shown is not drawn.
    canvas.fill(White);
    IntRect inBox = view.drawPartInBox(&canvas.dc(), IntRect(0, 0, 220, 120), Extent::fromBounds(0, 0, 50, 50));
    EXPECT_LT(inBox.left, inBox.right);
    EXPECT_LT(inBox.top, inBox.bottom);
    // The box shows the lower left quarter of the square at 120 / 50 = 2.4 pixels per unit. Row
    // 100 is about 8 units above the bottom, so the ink found there is the square's left side.
    EXPECT_TRUE(InkNear(canvas, inBox.left, 100, Black, 1));
    EXPECT_FALSE(InkNear(canvas, inBox.left - 5, 100, Black, 1));
}

TEST(ViewTransformDrawing, MarkersAndIslandArrows)
{
    Canvas canvas(200, 200);
    ViewTransform view;
    MapUnitsToPixels(view, canvas, 20, 180);
    Island* outer = PolygonIsland(IslandOuter, SquareCorners(0, 0, 150, true));
    Part part;
    part.appendIsland(outer);
    view.drawOuterStartMarkers(&part, 2);
    // A ring of about 7.5 pixels round the start corner.
    EXPECT_TRUE(InkNear(canvas, 20 + 7, 180, Black, 1));
    // The centre stays blank, so the marker is an outline and not a filled disc.
    EXPECT_FALSE(canvas.is(20, 180, Black));
    canvas.fill(White);
    Brush black(Black);
    canvas.dc().pushBrush(&black);
    // Clockwise from the lower left: up the left side, 10 mm (37 whole pixels, here units) from the start.
    view.drawIslandArrow(outer, 10, 3);
    canvas.dc().popBrush();
    // 10 * 3.78 = 37.8 is cut to 37, which puts the tip at row 143. The arrow points up, so its
    // body is below the tip, at larger row numbers.
    int tipY = 180 - int(std::trunc(10 * PixelsPerMm96));
    EXPECT_TRUE(InkNear(canvas, 20, tipY + 3, Black, 0));
    EXPECT_FALSE(InkNear(canvas, 20, tipY - 3, Black, 0));
}

} // namespace
