// Islands and parts drawn into a memory surface in the colours of a colour table.

#include "geometry/Part.h"
#include "geometry/PartRecord.h"
#include "geometry/tests/IslandTestKit.h"
#include "geometry/tests/ViewTestKit.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

// The seven colours differ from each other and from the white background, so a single pixel tells
// what was drawn there.
const Colour Outer(0, 0, 255), Inner(255, 0, 0), Open(0, 255, 0), Marking(255, 128, 0), PenTool(1, 2, 3),
    GapColour(40, 40, 40), Editor(255, 0, 55);

// The tool colours as the views hand them down: the colour table's "TC" keys without the prefix.
TestColours ToolColours()
{
    TestColours colours;
    colours.set("CT_O", Outer).set("CT_I", Inner).set("CT_C", Open).set("MT", Marking).set("PT", PenTool);
    colours.set("ST", GapColour);
    return colours;
}

// World (0, 0) at pixel (20, 180), one unit a pixel, y up.
class IslandDrawingTest : public ::testing::Test {
protected:
    IslandDrawingTest() { MapUnitsToPixels(view, canvas, 20, 180); }
    int px(double x) const { return 20 + int(std::lround(x)); }
    // Pixel rows count downwards, hence the subtraction: world (0, 75) is read at pixel (20, 105).
    int py(double y) const { return 180 - int(std::lround(y)); }
    Colour at(double x, double y) { return canvas.at(px(x), py(y)); }

    LeadShaperInstalled shaper;
    // Holds world x from -20 to 199 and y from -19 to 180; points to be probed must stay within
    // that.
    Canvas canvas{220, 200};
    ViewTransform view;
    TestColours colours = ToolColours();
};

TEST_F(IslandDrawingTest, ContoursTakeTheColourOfTheirKindAndOtherLayersTheirOwn)
{
    Part part;
    part.appendIsland(PolygonIsland(IslandOuter, SquareCorners(0, 0, 150, true)));
    part.appendIsland(PolygonIsland(IslandInner, SquareCorners(20, 20, 40, false)));
    auto* open = new Island(IslandOpen);
    open->appendPath(LinePath({Point3(80, 20), Point3(130, 20)}, false));
    part.appendIsland(open);
    auto* marks = new Island(IslandOpen);
    // The table has no key "MT2"; the path is expected in the colour of "MT". Both paths sit on an
    // open island, yet neither takes the open contour's colour: the path's name goes before the
    // island's kind.
    marks->appendPath(LinePath({Point3(80, 60), Point3(130, 60)}, false, "MT2"));
    marks->appendPath(LinePath({Point3(80, 90), Point3(130, 90)}, false, "pt"));
    part.appendIsland(marks);

    part.draw(&view, nullptr, &colours, 1, 1, 0, 1025);
    EXPECT_TRUE(at(0, 75).equals(Outer));
    EXPECT_TRUE(at(20, 40).equals(Inner));
    EXPECT_TRUE(at(100, 20).equals(Open));
    EXPECT_TRUE(at(100, 60).equals(Marking));
    EXPECT_TRUE(at(100, 90).equals(PenTool)) << "the table finds keys ignoring case";

    // Another colour in the table, another picture.
    colours.set("CT_O", Colour(10, 200, 30));
    part.draw(&view, nullptr, &colours, 1, 1, 0, 1025);
    EXPECT_TRUE(at(0, 75).equals(Colour(10, 200, 30)));
    // Without a table the context's pen draws.
    canvas.fill(White);
    part.draw(&view, nullptr, nullptr, 1, 1, 0, 1025);
    EXPECT_TRUE(at(0, 75).equals(Black));
    EXPECT_TRUE(at(100, 60).equals(Black));
}

TEST_F(IslandDrawingTest, LeadPathsOnlyWithShowLeads)
{
    Island* island = PolygonIsland(IslandOuter, SquareCorners(50, 50, 100, true));
    IslandPath* leadIn = LinePath({Point3(30, 100), Point3(50, 100)}, false);
    leadIn->processKind = ProcessLeadIn;
    island->paths.insertAt(leadIn, 0);
    std::unique_ptr<Island> owner(island);
    // With leads switched off the contour still appears and the path marked as a lead-in does not.
    // Switched on, it takes the colour of the outer contour it belongs to. The probe at (40, 100)
    // lies on the lead alone, away from the edge at x = 50.
    island->draw(&view, nullptr, &colours, 0, 1, 1025);
    EXPECT_TRUE(at(50, 75).equals(Outer));
    EXPECT_TRUE(at(40, 100).equals(White));
    island->draw(&view, nullptr, &colours, 1, 1, 1025);
    EXPECT_TRUE(at(40, 100).equals(Outer));
}

TEST_F(IslandDrawingTest, ANegativeOvercutWipesItsStretchInTheBackground)
{
    std::unique_ptr<Island> island(PolygonIsland(IslandOuter, SquareCorners(50, 50, 100, true)));
    IslandPath* stretch = LinePath({Point3(50, 50), Point3(50, 70)}, false);
    stretch->processKind = ProcessExtension;
    // Retraces the first 20 units of the left edge and comes after the contour in the island,
    // matching the overcut of -20. The probe at y = 60 falls within the wiped stretch, the one at
    // y = 90 beyond its end at 70.
    island->appendPath(stretch);
    island->lead.overcut = -20;
    island->draw(&view, nullptr, &colours, 1, 1, 1025);
    EXPECT_TRUE(at(50, 60).equals(White));
    EXPECT_TRUE(at(51, 60).equals(White)) << "three pixels wide";
    EXPECT_TRUE(at(50, 90).equals(Outer));
}

TEST_F(IslandDrawingTest, GapsAreThreePixelsWideInTheGapColourAndPlacedFirst)
{
    std::unique_ptr<Island> island(PolygonIsland(IslandOuter, SquareCorners(0, 0, 100, true)));
    // Width 10 and four gaps on a contour of 400 put the centres at 50, 150, 250 and 350. The
    // second is 50 past the corner (0, 100), so it lies at (50, 100) on the top edge, where the
    // pixels are probed.
    island->setGaps(10, 4, 0, nullptr);
    ASSERT_EQ(island->gaps->gaps.count(), 4);
    // Back to their uncut records (centre and width), as a file may bring them: no display elements.
    island->restoreGaps();
    ASSERT_TRUE(island->gaps->gaps.at(0)->elements.isEmpty());
    island->draw(&view, nullptr, &colours, 1, 1, 1025);
    EXPECT_FALSE(island->gaps->gaps.at(0)->elements.isEmpty()) << "placed before drawing";
    // The gap on the top edge covers x 45 to 55.
    for (int dy : {-1, 0, 1})
        EXPECT_TRUE(canvas.at(px(50), py(100) + dy).equals(GapColour)) << dy;
    EXPECT_FALSE(canvas.at(px(50), py(100) + 2).equals(GapColour));
    EXPECT_TRUE(at(25, 100).equals(Outer));
    canvas.fill(White);
    island->draw(&view, nullptr, &colours, 1, 0, 1025);
    EXPECT_TRUE(at(50, 100).equals(Outer)) << "showGaps 0";
    // Without a table the gaps take the background of the context.
    canvas.fill(White);
    canvas.dc().setBkColor(Colour(7, 8, 9));
    island->draw(&view, nullptr, nullptr, 1, 1, 1025);
    EXPECT_TRUE(at(50, 100).equals(Colour(7, 8, 9)));
}

TEST_F(IslandDrawingTest, RepeatsDrawCopiesAStepApartAndTheCachesStay)
{
    Part part;
    part.appendIsland(PolygonIsland(IslandOuter, SquareCorners(0, 0, 30, true)));
    // Copies go up the y axis by the pitch: the square of 30 appears at y 0, 50 and 100, so its
    // left edge is met at y = 15, 65 and 115. A fourth copy would show at 165.
    part.repeatCount = 3;
    part.repeatPitch = 50;
    Extent box;
    part.extents(box, MaskContour);
    // Kept from before the drawing, to show that drawing the copies leaves the cached box and its
    // mask as extents filled them.
    const int32_t mask = part.extentsMask;
    const Extent cached = part.cachedBox;
    DrawOptions options(&view, nullptr, &colours);
    part.drawWith(options, true);
    for (int copy = 0; copy < 3; ++copy)
        EXPECT_TRUE(at(0, 15 + 50 * copy).equals(Outer)) << copy;
    EXPECT_TRUE(at(0, 15 + 150).equals(White));
    EXPECT_EQ(options.repeatCount, 1) << "the record's own repeats come back";
    EXPECT_EQ(part.extentsMask, mask);
    EXPECT_EQ(part.cachedBox.max.y, cached.max.y);

    // The extra pen marks the copies after the first.
    canvas.fill(White);
    Pen extra(Colour(200, 0, 200));
    options.extraPen = &extra;
    part.drawWith(options, true);
    EXPECT_TRUE(at(0, 15).equals(Outer));
    EXPECT_TRUE(at(0, 65).equals(Colour(200, 0, 200)));
    EXPECT_TRUE(at(0, 115).equals(Colour(200, 0, 200)));
}

TEST_F(IslandDrawingTest, APartDrawnAtAnOffsetIsThePartMovedAndDrawn)
{
    Part part;
    part.appendIsland(PolygonIsland(IslandOuter, SquareCorners(0, 0, 60, true)));
    part.appendIsland(RoundHoleIsland());
    part.appendIsland(SlotIsland());
    // Fractions of a pixel on purpose: both ways of shifting must round to the same pixels, which
    // a whole-number offset would not put to the test.
    const Point3 offset(37.25, 21.5);
    for (Island* island : part.islands)
        for (IslandPath* path : island->paths)
            path->drawElements(view, nullptr, &offset);
    // GDI may hold drawing calls back in a batch. The bits are read straight from memory next, so
    // the batch has to be carried out first; without this the copy could lack the last lines.
    GdiFlush();
    std::vector<uint32_t> atOffset(canvas.bits, canvas.bits + canvas.width * canvas.height);
    canvas.fill(White);
    std::unique_ptr<Part> moved(part.clone());
    moved->move(offset);
    for (Island* island : moved->islands)
        for (IslandPath* path : island->paths)
            path->drawElements(view, nullptr, nullptr);
    GdiFlush();
    // Guards the comparison below, which two blank pictures would pass as well.
    EXPECT_NE(CountColour(canvas, Black), 0);
    EXPECT_TRUE(std::memcmp(atOffset.data(), canvas.bits, atOffset.size() * 4) == 0);
}

TEST_F(IslandDrawingTest, LayersDecideWhetherAnIslandIsDrawn)
{
    struct Case {
        const char* name;
        bool shown, locked;
        // Bit 1 asks for selectable islands and bit 2 for locked ones. The hidden case asks for
        // both with 3 and still expects nothing, so being shown is a condition apart from the
        // mask.
        int mask;
        bool drawn;
    } cases[] = {
        {"shown, selectable, asked for selectable islands", true, false, 1, true},
        {"shown, but only locked islands asked for", true, false, 2, false},
        {"hidden", false, false, 3, false},
        {"locked, asked for locked islands", true, true, 2, true},
        {"locked, asked for selectable ones", true, true, 1, false},
    };
    // Static, so that the lambda below can read them without a capture while the loop changes them
    // from case to case.
    static bool shown, locked;
    TheGeometryHooks().layerState = [](int, bool& s, bool& l) {
        s = shown;
        l = locked;
        return true;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown = c.shown;
        locked = c.locked;
        canvas.fill(White);
        std::unique_ptr<Island> island(PolygonIsland(IslandOuter, SquareCorners(0, 0, 50, true)));
        island->setLayer(3);
        island->draw(&view, nullptr, &colours, 1, 1, c.mask);
        EXPECT_EQ(at(0, 25).equals(Outer), c.drawn);
    }
    // Cleared because the hooks outlive the test, and the lambda would answer for the tests that
    // follow.
    TheGeometryHooks().layerState = nullptr;
}

// A laid-out dimension of the part editor: a line in the pen it is given.
class TestShape : public PartRecord {
public:
    int32_t typeId() const override { return 99000001; }
    // There are no fields to read or write, so the record goes straight to the end of its block.
    int io(Archive& archive) override { return archive.endBlock(); }
    PartRecord* clone() const override { return new TestShape; }
    bool isLaidOut() const override { return true; }
    // Brings no colour along: with neither pen nor table of its own the line shows whichever pen
    // the part has selected, which is what the test reads at (50, 120).
    void draw(ViewTransform& view) override { LineElement(0, 120, 100, 120).draw(view, nullptr, nullptr); }
};

TEST_F(IslandDrawingTest, TheEditorsShapesInTheShopsDimensionColour)
{
    // Static, so the hook can return its address without a capture. The dimension colour is set
    // here and not in the table passed to draw, so the probe shows which of the two was asked.
    static TestColours shop;
    shop.set("PC_DM", Editor);
    TheGeometryHooks().colourTable = []() -> const DrawingColours* { return &shop; };
    Part part;
    part.appendIsland(PolygonIsland(IslandOuter, SquareCorners(0, 0, 50, true)));
    part.shapes.insertAt(new TestShape, -1);
    part.draw(&view, nullptr, &colours, 1, 0, 0, 1025);
    EXPECT_TRUE(at(50, 120).equals(White)) << "only with the second switch";
    part.draw(&view, nullptr, &colours, 1, 1, 0, 1025);
    EXPECT_TRUE(at(50, 120).equals(Editor));
    EXPECT_TRUE(at(0, 25).equals(Outer));
    TheGeometryHooks().colourTable = nullptr;
}

TEST_F(IslandDrawingTest, APartListDrawsEveryPartAndAClipBoxLeavesOutTheRest)
{
    PartList list;
    for (double x : {0.0, 100.0}) {
        auto* part = new Part;
        part->appendIsland(PolygonIsland(IslandOuter, SquareCorners(x, 0, 50, true)));
        list.add(part);
    }
    // A null entry in the list must be passed over when drawing.
    list.add(nullptr);
    list.draw(&view, nullptr, &colours, 1);
    EXPECT_TRUE(at(0, 25).equals(Outer));
    EXPECT_TRUE(at(100, 25).equals(Outer));
    canvas.fill(White);
    // The first part spans x from 0 to 50 and lies wholly outside the box, which begins at 90; the
    // second, from 100 to 150, lies wholly inside. The canvas is filled before, so nothing of the
    // first drawing can be taken for a result.
    const Extent clip = Extent::fromBounds(90, -10, 200, 60);
    list.draw(&view, &clip, &colours, 1);
    EXPECT_TRUE(at(0, 25).equals(White));
    EXPECT_TRUE(at(100, 25).equals(Outer));
}

} // namespace
