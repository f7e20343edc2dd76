// The arithmetic of the layout editor window and the page frame dialog, without a window: the zoomed view,
// the grid step nearest a point size, the page fitted into the client area and the transform between
// client and printer pixels, and the header and footer bands of a page.

#include "layouts/LayoutEditorWindow.h"
#include "layouts/PageFrameDialog.h"

#include <gtest/gtest.h>

namespace {

TEST(LayoutEditorGeometry, ZoomKeepsTheCentreWithIntegerHalves)
{
    struct Case {
        IntRect view;
        IntPoint centre;
        double factor;
        IntRect zoomed;
    };
    const Case cases[] = {
        // 0.75 x 701 = 525.75 is 525 high, halves 375 and 262.
        {{0, 0, 1000, 701}, {500, 350}, 0.75, {125, 88, 875, 612}},
        {{0, 0, 1000, 701}, {500, 350}, 1.5, {-250, -175, 1250, 875}},
        {{100, 100, 200, 200}, {0, 0}, 1.0, {-50, -50, 50, 50}},
    };
    for (const Case& c : cases) {
        const IntRect got = ZoomedView(c.view, c.centre, c.factor);
        EXPECT_TRUE(got.equals(c.zoomed)) << got.left << "," << got.top << "," << got.right << "," << got.bottom;
    }
    const IntRect in = ZoomedView(IntRect(0, 0, 1000, 701), IntPoint(500, 350), 0.75);
    EXPECT_EQ(in.width(), 750);
    EXPECT_EQ(in.height(), 524); // two halves of 262
}

TEST(LayoutEditorGeometry, TheGridNearestAPointSizeTakesTheFirstOnATie)
{
    // 1 pixel, then 8, 10, 12 and 14 points at 72 pixels an inch.
    const std::vector<IntPoint> steps = {{1, 1}, {8, 8}, {10, 10}, {12, 12}, {14, 14}};
    struct Case {
        int height, index;
    };
    const Case cases[] = {{11, 2}, {12, 3}, {13, 3}, {9, 1}, {0, 0}, {100, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(NearestGridStep(steps, c.height), c.index) << c.height;
    EXPECT_EQ(NearestGridStep({}, 10), -1);
}

TEST(LayoutEditorGeometry, ThePageFitsTheClientAtItsProportionsAndPointsGoBothWays)
{
    // A 200 x 100 mm page on a screen of 4 pixels a millimetre: 800 x 400, halved into 400 x 300.
    const IntRect fitted = FitPageInClient(IntRect(0, 0, 400, 300), 200, 100, 4, 4, false);
    EXPECT_TRUE(fitted.equals(IntRect(0, 50, 400, 250)));
    // With the margin a twentieth of the client stays free on each side.
    const IntRect inner = FitPageInClient(IntRect(0, 0, 400, 300), 200, 100, 4, 4, true);
    EXPECT_TRUE(inner.equals(IntRect(20, 60, 380, 240)));
    EXPECT_TRUE(FitPageInClient(IntRect(0, 0, 0, 300), 200, 100, 4, 4, false).equals(IntRect()));
    EXPECT_TRUE(FitPageInClient(IntRect(0, 0, 400, 300), 0, 100, 4, 4, false).equals(IntRect()));

    LayoutViewTransform transform{IntRect(1000, 2000, 5000, 4000), fitted};
    ASSERT_TRUE(transform.valid());
    const IntPoint corner = transform.toLayout(IntPoint(0, 50));
    EXPECT_EQ(corner.x, 1000);
    EXPECT_EQ(corner.y, 2000);
    const IntPoint middle = transform.toLayout(IntPoint(200, 150));
    EXPECT_EQ(middle.x, 3000);
    EXPECT_EQ(middle.y, 3000);
    const IntPoint back = transform.toClient(IntPoint(3000, 3000));
    EXPECT_EQ(back.x, 200);
    EXPECT_EQ(back.y, 150);
    EXPECT_FALSE((LayoutViewTransform{IntRect(), fitted}).valid());
}

TEST(LayoutEditorGeometry, HeaderAndFooterBandsFillTheirLinesAtTheTopAndTheBottom)
{
    EXPECT_DOUBLE_EQ(PageFrameLineHeight(12, 600), 100.0);
    const IntRect page(50, 60, 4850, 6960);
    struct Case {
        int lines;
        bool footer;
        IntRect band;
    };
    const Case cases[] = {
        {0, false, {50, 60, 4850, 60}},       // no header: an empty band
        {8, false, {50, 60, 4850, 860}},
        {3, true, {50, 6660, 4850, 6960}},    // three lines of 12 points at 600 dpi: 300 pixels
        {0, true, {50, 6960, 4850, 6960}},
    };
    for (const Case& c : cases) {
        const IntRect got = PageFrameBand(page, c.lines, PageFrameLineHeight(12, 600), c.footer);
        EXPECT_TRUE(got.equals(c.band)) << c.lines << (c.footer ? " footer" : " header");
    }
}

} // namespace
