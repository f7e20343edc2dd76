// The sheet view's pixels on the test display: the pointer marker hidden in nested brackets and a rubber
// box drawn twice leave the picture as it was; a zoom box shows the world box asked for; a picture of a
// test sheet with the snapped marker and cut order labels is left in the build folder (and photographed
// with SCREENSHOT_DIR set); and real clicks by xdotool number three parts in cut order (real-clicks.sh runs
// that test).

#include "windows/sheets/tests/SheetTestKit.h"

#include "foundation/tests/TestKit.h"
#include "framework/Bitmap.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "geometry/tests/IslandTestKit.h"
#include "windows/sheets/CutOrderTool.h"
#include "windows/sheets/ZoomTool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using sheettest::RecordingSheetView;
using sheettest::SamePixels;
using sheettest::SheetViewHost;
using sheettest::TestItems;

// A sheet outline with five square parts on it, each a TestItems box.
struct TestSheet {
    TestSheet()
    {
        part = std::make_unique<Part>();
        part->appendIsland(PolygonIsland(IslandOuter, SquareCorners(10, 10, 380, true)));
        for (int i = 0; i < 5; ++i) {
            const double x = 30 + (i % 3) * 120, y = 40 + (i / 3) * 170;
            part->appendIsland(PolygonIsland(IslandOuter, SquareCorners(x, y, 100, true)));
            boxes.push_back(Extent::fromBounds(x, y, x + 100, y + 100));
        }
    }
    std::unique_ptr<Part> part;
    std::vector<Extent> boxes;
};

class SheetViewPictures : public sheettest::SheetViewTest {
protected:
    void SetUp() override
    {
        SheetViewTest::SetUp();
        host = std::make_unique<SheetViewHost>(Extent::fromBounds(0, 0, 600, 400));
        view().part = sheet.part.get();
        view().invalidate();
        PumpMessages(30);
    }
    void TearDown() override
    {
        host.reset();
        SheetViewTest::TearDown();
    }
    RecordingSheetView& view() { return host->view(); }
    Point3 exact(double x, double y) const { return host->world(host->client(Point3(x, y))); }

    TestSheet sheet;
    std::unique_ptr<SheetViewHost> host;
};

} // namespace

TEST_F(SheetViewPictures, NestedMarkerBracketsAndARubberBoxDrawnTwiceLeaveThePixels)
{
    std::unique_ptr<Bitmap> bare = host->pixels();
    host->move(exact(200, 150));
    std::unique_ptr<Bitmap> marked = host->pixels();
    std::string where;
    EXPECT_FALSE(SamePixels(bare.get(), marked.get())) << "the marker shows";

    view().hideMarker();
    view().hideMarker();
    EXPECT_TRUE(SamePixels(bare.get(), host->pixels().get(), &where)) << "hidden: " << where;
    view().showMarker();
    EXPECT_EQ(view().markerHideCount(), 1);
    EXPECT_TRUE(SamePixels(bare.get(), host->pixels().get(), &where)) << "one bracket still open: " << where;
    view().showMarker();
    EXPECT_TRUE(SamePixels(marked.get(), host->pixels().get(), &where)) << "shown again: " << where;
    view().showMarker();
    EXPECT_EQ(view().markerHideCount(), 0) << "an unmatched show changes nothing";

    // A rubber box across the parts and the marker, drawn and drawn again.
    view().startRubberBox(exact(20, 20));
    view().moveRubberBox(exact(380, 300), false);
    view().drawRubberBox();
    EXPECT_FALSE(SamePixels(marked.get(), host->pixels().get())) << "the box shows";
    view().drawRubberBox();
    EXPECT_TRUE(SamePixels(marked.get(), host->pixels().get(), &where)) << "box erased: " << where;

    // The snapped symbol is the marker's too, and goes the same way.
    view().setSnapFlags(SnapEnds);
    host->move(exact(132, 139));
    EXPECT_EQ(view().currentSnap().kind, SnapEnds);
    host->move(exact(200, 150));
    EXPECT_EQ(view().currentSnap().kind, SnapNone);
    EXPECT_TRUE(SamePixels(marked.get(), host->pixels().get(), &where)) << "after the snap symbol: " << where;
}

TEST_F(SheetViewPictures, ARepaintUnderTheMarkerLeavesNoStalePicture)
{
    // The marker stands on a corner of a part; the part moves away and the view repaints while the marker
    // shows. Moving on must not bring the old corner back with the marker's saved background.
    const Point3 corner = exact(130, 140), away = exact(330, 360);
    host->move(corner);
    std::unique_ptr<Part> moved(sheet.part->clone(0));
    moved->move(Point3(0, -35));
    view().part = moved.get();
    view().invalidate();
    PumpMessages(30);
    host->move(away);
    std::unique_ptr<Bitmap> after = host->pixels();
    // The whole view painted afresh, the marker hidden meanwhile, is the picture there should be.
    view().invalidateWorldBox(nullptr);
    PumpMessages(30);
    std::string where;
    EXPECT_TRUE(SamePixels(after.get(), host->pixels().get(), &where)) << where;
    view().part = sheet.part.get();
}

TEST_F(SheetViewPictures, AZoomBoxShowsTheWorldBoxItSpans)
{
    view().selectTool(view().appendTool(new ZoomTool(&view())));
    const Point3 from = exact(100, 100), to = exact(300, 200);
    host->press(ButtonLeft, from);
    host->move(exact(200, 150));
    host->move(to);
    host->release(ButtonLeft, to);
    PumpMessages(20);
    // The box's width fills the view (it is the narrower fit), centred on the box.
    const Extent shown = view().visibleWorldBox();
    const double pixel = std::fabs(view().transform.screenToWorldX(1));
    IntRect client;
    view().clientRect(client);
    EXPECT_NEAR(view().transform.worldToScreen(from).x, view().drawingRect().left, 1);
    EXPECT_NEAR(view().transform.worldToScreen(to).x, view().drawingRect().right, 1);
    EXPECT_NEAR(shown.centre().x, (from.x + to.x) / 2, 2 * pixel);
    EXPECT_NEAR(shown.centre().y, (from.y + to.y) / 2, 2 * pixel);
    EXPECT_LE(shown.minY(), from.y);
    EXPECT_GE(shown.maxY(), to.y);
    // The part corner at (150, 140) sits where the transform puts it: its outline's pixel is white.
    PumpMessages(20);
    const IntPoint corner = host->client(Point3(150, 140));
    EXPECT_EQ(PixelOf(view().handle(), corner.x, corner.y).value, Colour(255, 255, 255).value);
}

TEST_F(SheetViewPictures, ATestSheetWithTheMarkerAndCutOrderLabels)
{
    TestItems items(sheet.boxes);
    items.install(view());
    auto* tool = new CutOrderTool(&view(), ToolCutOrder);
    view().selectTool(view().appendTool(tool));
    for (int item : {4, 0, 2}) {
        const Point3 at = exact(items.boxes[item].centre().x, items.boxes[item].centre().y);
        host->move(at);
        host->click(ButtonLeft, at);
    }
    EXPECT_EQ(items.order, (std::vector<int>{4, 0, 2, 1, 3}));
    view().setSnapFlags(SnapEnds | SnapNearest);
    host->move(exact(247, 213));
    EXPECT_EQ(view().currentSnap().kind, SnapEnds);
    PumpMessages(50);
    std::unique_ptr<Bitmap> picture(view().captureBitmap(true));
    ASSERT_TRUE(picture);
    const std::string file = BINARY_DIR "/windows/sheets/sheet_view_cut_order.bmp";
    EXPECT_EQ(picture->saveAs(file.c_str(), 24), 1);
    Screenshot("sheet-view-cut-order");
    // The label of the last placed item is yellow, the others green.
    const IntPoint current = host->client(items.boxes[2].centre());
    const IntPoint other = host->client(items.boxes[1].centre());
    EXPECT_EQ(PixelOf(view().handle(), current.x - 7, current.y).value, CutOrderTool::currentColour().value);
    EXPECT_EQ(PixelOf(view().handle(), other.x - 7, other.y).value, CutOrderTool::otherColour().value);
}

// Run by real-clicks.sh: the script clicks the three screen points this test writes, with xdotool.
TEST_F(SheetViewPictures, RealClicksNumberThreePartsInCutOrder)
{
    const char* pointsFile = std::getenv("SHEET_CLICK_FILE");
    if (!pointsFile || !*pointsFile)
        GTEST_SKIP() << "run by real-clicks.sh, which clicks with xdotool";
    TestItems items(sheet.boxes);
    items.install(view());
    view().selectTool(view().appendTool(new CutOrderTool(&view(), ToolCutOrder)));
    view().clearLog();
    std::string points;
    for (int item : {3, 1, 4}) {
        const IntPoint p = host->screen(items.boxes[item].centre());
        points += std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    }
    String wineName("Z:");
    wineName.append(pointsFile);
    ASSERT_TRUE(testkit::WriteBytes(wineName.c_str(), points));
    auto kept = [&] {
        int n = 0;
        for (const std::string& line : view().log)
            n += line == "61 1" ? 1 : 0;
        return n;
    };
    for (int i = 0; i < 1500 && kept() < 3; ++i)
        PumpMessages(10);
    PumpMessages(100);
    EXPECT_EQ(kept(), 3);
    EXPECT_EQ(items.order, (std::vector<int>{3, 1, 4, 0, 2}));
    // The marker stands where the pointer clicked last, drawn over the label there.
    const IntPoint last = host->client(items.boxes[4].centre());
    EXPECT_EQ(view().markerHideCount(), 0);
    EXPECT_EQ(PixelOf(view().handle(), last.x - 7, last.y).value, Colour(255, 255, 255).value);
    EXPECT_EQ(PixelOf(view().handle(), last.x - 20, last.y).value, Colour(255, 255, 255).value);
    // The script photographs the display, then takes the file away.
    for (int i = 0; i < 1000 && GetFileAttributesA(wineName.c_str()) != INVALID_FILE_ATTRIBUTES; ++i)
        PumpMessages(10);
}
