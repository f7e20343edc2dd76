// The sheet picture drawn into a memory bitmap of fixed size: what it draws is read back from the pixels
// and from the labels it reports; the pictures are left as nesting/sheet_picture_*.bmp for a look.

#include "nesting/SheetPicture.h"
#include "nesting/tests/NestingTestKit.h"
#include "nesting/tests/PictureBitmap.h"

#include "framework/DrawContext.h"
#include "jobs/JobItem.h"
#include "nesting/Sheet.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace nesttest;

// Tests here build a sheet on the stack, place layouts on it, acquire its part list, draw into a
// bitmap and release the list again. The order matters: DrawSheet draws nothing while the list is
// missing, and layouts have to be placed before the list is acquired to show up in it.
class SheetPictureTest : public NestingTest {
protected:
    JobPart* namedPart(const char* item, int number, double side)
    {
        // The part's number and its item's name are what the overlay labels are built from, so
        // "Elbow" with number 3 reads Elbow/3.
        JobPart* part = addPart(4, side);
        part->number = number;
        static_cast<JobItem*>(part->owner)->itemName = item;
        return part;
    }
    NestLayout* place(Sheet& sheet, JobPart* part, double x, double y)
    {
        // EXPECT rather than ASSERT, because a gtest ASSERT cannot be used in a function that
        // returns a value. The new layout is then fetched as the last one in the list.
        EXPECT_GT(sheet.layouts.addLayout(part, Point3(x, y), 0, true, 1, 0, 1), 0);
        return sheet.layouts.layout(sheet.layouts.count() - 1);
    }
};

TEST_F(SheetPictureTest, WithoutAPartListNothingIsDrawn)
{
    Sheet sheet(-1, -1, SheetOutline(1000, 500, "S"), nullptr, nullptr);
    // The layout is there on purpose: the result stays empty because of the missing part list, not
    // because the sheet has nothing on it.
    place(sheet, addPart(2, 100), 100, 100);
    PictureBitmap bitmap(400, 200);
    SheetPicture picture(&sheet, nullptr);
    const IntRect r = picture.DrawSheet(&bitmap.context, IntRect(0, 0, 400, 200));
    EXPECT_EQ(r.right - r.left, 0);
    EXPECT_EQ(r.bottom - r.top, 0);
    EXPECT_EQ(bitmap.count(0xFFFFFF), 400 * 200);
    EXPECT_EQ(picture.DrawSheet(nullptr, IntRect(0, 0, 400, 200)).right, 0);
}

TEST_F(SheetPictureTest, LineWidthsByIndex)
{
    // Indexes 0 to 4 have their own widths; an index outside that range, negative ones included,
    // falls back to one pixel.
    const int widths[][2] = {{0, 1}, {1, 2}, {2, 4}, {3, 6}, {4, 10}, {5, 1}, {7, 1}, {-1, 1}};
    for (const auto& w : widths)
        EXPECT_EQ(SheetPictureLineWidth(w[0]), w[1]) << w[0];
    // Index 7 draws the outline one pixel wide: the left edge is a single column of black.
    Sheet sheet(-1, -1, SheetOutline(1000, 500, "S"), nullptr, nullptr);
    // No layout is placed, so the outline is the only black the scanned row can meet.
    ASSERT_EQ(sheet.acquirePartList(2), 1);
    for (int index : {7, 4}) {
        PictureBitmap bitmap(400, 200);
        SheetPictureSettings settings;
        settings.lineWidthIndex = index;
        SheetPicture picture(&sheet, &settings);
        const IntRect r = picture.DrawSheet(&bitmap.context, IntRect(0, 0, 400, 200));
        // The row halfway up stays clear of the horizontal edges, and 40 columns reach the left
        // edge but not the right one.
        const int y = (r.top + r.bottom) / 2;
        int black = 0;
        for (int x = 0; x < 40; ++x)
            black += bitmap.at(x, y) == 0;
        EXPECT_EQ(black, index == 7 ? 1 : 5 /* half of 10 inside the picture */) << index;
    }
    sheet.releasePartList();
}

TEST_F(SheetPictureTest, OverlayLabelsByMode)
{
    Sheet first(-1, -1, SheetOutline(1000, 500, "A"), nullptr, nullptr);
    // Twelve layouts on the sheet before make the two numberings differ: layout numbers start
    // again at 1 on the second sheet, while running numbers go on at 12 + 1 = 13.
    for (int i = 0; i < 12; ++i)
        place(first, addPart(1, 50), 60 * i, 0);
    Sheet sheet(-1, -1, SheetOutline(1000, 500, "B"), nullptr, nullptr);
    place(sheet, namedPart("Elbow", 3, 200), 100, 100);
    NestLayout* mirrored = place(sheet, namedPart("Tee", 7, 200), 500, 100);
    // A mirrored layout gets a trailing minus on its label, whichever of the label modes is
    // chosen.
    mirrored->mirrored = 1;
    job.sheets.insertAt(&first);
    job.sheets.insertAt(&sheet);
    job.numberSheets();
    // The sheets belong to this function, so the job must let go of them without deleting them.
    // The later one goes first, as removing index 0 would shift it. The numbers given by
    // numberSheets stay with the sheet.
    job.sheets.removeAt(1, false);
    job.sheets.removeAt(0, false);
    ASSERT_EQ(sheet.acquirePartList(2), 1);

    const struct {
        int mode;
        std::vector<std::string> labels;
    } cases[] = {{SheetOverlayItemAndPart, {"Elbow/3", "Tee/7-"}},
                 {SheetOverlayLayoutNumber, {"1", "2-"}},
                 {SheetOverlayRunningNumber, {"13", "14-"}},
                 {SheetOverlayItemName, {"Elbow", "Tee-"}},
                 {SheetOverlayNone, {}}};
    for (const auto& c : cases) {
        PictureBitmap bitmap(400, 200);
        SheetPictureSettings settings;
        settings.overlayMode = c.mode;
        SheetPicture picture(&sheet, &settings);
        picture.DrawSheet(&bitmap.context, IntRect(0, 0, 400, 200));
        std::vector<std::string> drawn;
        for (const String& text : picture.drawnLabels)
            drawn.push_back(text.c_str());
        EXPECT_EQ(drawn, c.labels) << c.mode;
        if (c.mode == SheetOverlayRunningNumber)
            bitmap.save("sheet_picture_running_numbers.bmp");
    }
    sheet.releasePartList();
}

// A label wider than its part is left out with conditional overlays, and drawn across without.
TEST_F(SheetPictureTest, ConditionalOverlaysLeaveOutLabelsWiderThanTheirPart)
{
    Sheet sheet(-1, -1, SheetOutline(1000, 500, "S"), nullptr, nullptr);
    // At 400 pixels for 1000 units this part is about 16 pixels wide, too narrow for its name,
    // while the 300 wide one below has about 120 pixels for three letters.
    place(sheet, namedPart("A rather long item name", 1, 40), 100, 100);
    place(sheet, namedPart("Cap", 2, 300), 400, 100);
    ASSERT_EQ(sheet.acquirePartList(2), 1);
    for (int conditional : {1, 0}) {
        PictureBitmap bitmap(400, 200);
        SheetPictureSettings settings;
        settings.overlayMode = SheetOverlayItemName;
        settings.conditionalOverlays = conditional;
        SheetPicture picture(&sheet, &settings);
        picture.DrawSheet(&bitmap.context, IntRect(0, 0, 400, 200));
        // The size is asserted first because front() on an empty vector is undefined.
        ASSERT_EQ(picture.drawnLabels.size(), conditional ? 1u : 2u);
        EXPECT_STREQ(picture.drawnLabels.front().c_str(), conditional ? "Cap" : "A rather long item name");
    }
    sheet.releasePartList();
}

// Three copies at pitch 100 on a sheet of strips: two grey dashed outlines, 100 and 200 higher.
TEST_F(SheetPictureTest, FurtherStripCopiesAreGreyDashedOutlines)
{
    setLayoutMode(true);
    Sheet sheet(-1, -1, SheetOutline(1000, 500, "S"), nullptr, nullptr);
    NestLayout* layout = place(sheet, addPart(3, 50), 100, 50);
    layout->copies = 3;
    layout->pitch = 100;
    ASSERT_EQ(sheet.stripCount(), 3);
    ASSERT_EQ(sheet.acquirePartList(2), 1);
    PictureBitmap bitmap(400, 200);
    SheetPicture picture(&sheet, nullptr);
    const IntRect r = picture.DrawSheet(&bitmap.context, IntRect(0, 0, 400, 200));
    // Only the copies beyond the first count: 3 - 1 = 2.
    EXPECT_EQ(picture.copiesDrawn, 2);
    bitmap.save("sheet_picture_strip_copies.bmp");
    // The grey rows are the tops and bottoms of the copies: y 300, 250, 200 and 150 in world units.
    const double scale = double(r.bottom - r.top) / 500;
    std::vector<int> rows = bitmap.greyRows();
    // The part covers y 50 to 100, so its copies cover 150 to 200 and 250 to 300. Pixel rows run
    // downwards, hence the highest world value comes first; at 0.4 pixels per unit, 300 lies 120
    // rows above the sheet's bottom.
    const double tops[] = {300, 250, 200, 150};
    ASSERT_EQ(rows.size(), 4u);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_NEAR(rows[i], r.bottom - tops[i] * scale, 1.5) << i;
    sheet.releasePartList();
}

// The nest windows' background: the usable area in the area colour, the margins in the background's.
TEST_F(SheetPictureTest, TheAreaPainterFillsTheAreaAndItsMargins)
{
    Sheet sheet(-1, -1, SheetOutline(1000, 500, "S"), nullptr, nullptr);
    place(sheet, addPart(1, 200), 100, 100);
    ASSERT_EQ(sheet.acquirePartList(2), 1);
    const Colour margins(0, 0, 255);
    SheetAreaPainter painter(&sheet, false, &margins);
    painter.setColours(Colour(192, 192, 192), Colour(0, 0, 0), Colour(255, 255, 255));
    PictureBitmap bitmap(400, 200);
    // The view is 2000 x 1000 units on 400 x 200 pixels, 5 units per pixel, so the sheet takes up
    // only pixels 100 to 300 across and 50 to 150 down. The parts are drawn afterwards, or the
    // area's fill would cover them.
    const Extent whole = painter.drawArea(&bitmap.context, IntRect(0, 0, 400, 200),
                                          Extent::fromBounds(-500, -250, 1500, 750));
    painter.drawParts(&bitmap.context, nullptr);
    bitmap.save("sheet_area_painter.bmp");
    // The tolerance of 6 units is just over one pixel.
    EXPECT_NEAR(whole.minX(), -500, 6);
    EXPECT_NEAR(whole.maxX(), 1500, 6);
    // Pixels (10, 10) and (390, 190) lie outside the sheet in opposite corners. Pixel (250, 100)
    // is world (750, 250), on the sheet but right of the part, which ends at x 300.
    EXPECT_EQ(bitmap.at(10, 10), 0x0000FFu);
    EXPECT_EQ(bitmap.at(390, 190), 0x0000FFu);
    EXPECT_EQ(bitmap.at(250, 100), 0xC0C0C0u);
    // The part's outline in the outline colour.
    const IntPoint corner = painter.worldToScreen(Point3(300, 150, 0));
    // The point is on the part's right edge, near pixel (160, 120), away from its corners.
    // Scanning two pixels to either side crosses that vertical line even when rounding shifts it.
    int black = 0;
    for (int dx = -2; dx <= 2; ++dx)
        black += bitmap.at(corner.x + dx, corner.y) == 0;
    EXPECT_GT(black, 0);
    sheet.releasePartList();
}

} // namespace
