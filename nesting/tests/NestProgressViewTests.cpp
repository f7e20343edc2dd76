// The nest progress view: its senders without a view or window, and on the test display the status text,
// the overlay list and a photograph of a sheet with two layouts, a raster overlay and the status bar.

#include "nesting/NestProgressView.h"

#include "controls/tests/ControlHost.h"
#include "framework/DibImage.h"
#include "framework/LayoutRule.h"
#include "nesting/NestCandidate.h"
#include "nesting/Sheet.h"
#include "tables/machines/ColourTable.h"
#include "nesting/tests/NestingTestKit.h"

#include <gtest/gtest.h>

namespace {

// Each sender takes the view as a pointer that may be null and then returns an empty value: no
// text, 0 or a null overlay. The calls without a result pass by returning at all.
TEST(NestProgressSenders, WithoutAViewNothingHappens)
{
    EXPECT_EQ(std::string(NestViewSetStatus(nullptr, "busy").c_str()), "");
    NestOverlay overlay;
    EXPECT_EQ(NestViewPushOverlay(nullptr, &overlay, true), 0);
    EXPECT_EQ(NestViewPopOverlay(nullptr), nullptr);
    NestViewRedraw(nullptr);
    NestViewSetSheet(nullptr, nullptr);
    NestViewSetOrientation(nullptr, 3);
    EXPECT_EQ(NestProgressView::current(), nullptr);
}

TEST(NestProgressViewOnScreen, StatusTextsAndTheOverlayList)
{
    // The host is declared before the view, so the view is destroyed first, while its parent still
    // exists.
    ControlHost host(IntRect(20, 20, 620, 420));
    ASSERT_NE(host.handle(), nullptr) << GetLastError();
    NestProgressView view(&host, LayoutRule::constructWithRect(IntRect(0, 0, 600, 400)));
    ASSERT_NE(view.handle(), nullptr) << GetLastError();
    // Setting a status returns the text it replaces, so a caller can put the old one back; the
    // first call has nothing to return.
    EXPECT_EQ(std::string(NestViewSetStatus(&view, "Nesting sheet 1").c_str()), "");
    EXPECT_EQ(std::string(NestViewSetStatus(&view, "Nesting sheet 2").c_str()), "Nesting sheet 1");
    EXPECT_EQ(std::string(NestStatusPrintf(&view, "%s %d", "Sheet", 3).c_str()), "Nesting sheet 2");
    EXPECT_EQ(std::string(view.statusText().c_str()), "Sheet 3");

    EXPECT_EQ(NestViewPopOverlay(&view), nullptr);
    NestOverlay first, second;
    // A push returns the number of overlays now in the list, and a pop hands back the pointer
    // pushed last, or null once the list is empty.
    EXPECT_EQ(NestViewPushOverlay(&view, &first, false), 1);
    EXPECT_EQ(NestViewPushOverlay(&view, &second, true), 2);
    EXPECT_EQ(NestViewPopOverlay(&view), &second);
    EXPECT_EQ(NestViewPopOverlay(&view), &first);
    EXPECT_EQ(NestViewPopOverlay(&view), nullptr);

    NestViewSetOrientation(&view, 3);
    EXPECT_EQ(view.nestingCorner(), 3);
    PumpMessages();
}

// The view's client area as a .bmp in the build folder, for the comparison with its reference.
bool SaveViewPicture(NestProgressView& view, const std::string& name)
{
    IntRect r;
    view.clientRect(r);
    HDC screen = GetDC(view.handle());
    HDC memory = CreateCompatibleDC(screen);
    // The bitmap is made to match the screen context: a new memory context holds a monochrome
    // bitmap, and matching that one would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, r.width(), r.height());
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, r.width(), r.height(), screen, 0, 0, SRCCOPY);
    // The bitmap has to leave the memory context before it is used further, since DeleteObject
    // fails on a bitmap that is still selected.
    SelectObject(memory, old);
    DibImage image;
    const bool made = image.create(bitmap, nullptr, 24) != nullptr;
    const std::string path = std::string(BINARY_DIR) + "/nesting/" + name + ".bmp";
    // A failed conversion skips the save but not the clean-up below, so the handles are released
    // on either outcome.
    const bool saved = made && image.save(path.c_str()) != 0;
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(view.handle(), screen);
    return saved;
}

class NestProgressPictureOnScreen : public nesttest::NestingTest {};

// A sheet with two layouts, a raster overlay and a status text, seen from corner 0 and from corner 3.
TEST_F(NestProgressPictureOnScreen, SheetLayoutsRasterAndStatusFromTwoCorners)
{
    ColourTable& colours = ColoursOf(GetDatabase());
    colours.add("NC_SH", 0, Colour(255, 255, 224));
    colours.add("NC_UR", 0, Colour(0, 128, 0));
    colours.add("TC_CT_O", 0, Colour(0, 0, 160));
    JobPart* big = addPart(1, 120);
    JobPart* small = addPart(1, 60, 20);
    Sheet sheet(0, 0, nesttest::SheetOutline(500, 300, "S1"), nullptr, nullptr);
    sheet.layouts.addLayout(big, Point3(20, 20), 0, false, 1, 0, 0);
    sheet.layouts.addLayout(small, Point3(200, 40), 0, false, 1, 0, 0);
    NestRaster raster(10.0);
    // At a cell size of 10, the widest span, cells 28 to 46 in row 11, covers x 280 to 460 and y
    // 110 to 120, inside the 500 x 300 sheet.
    raster.addSpanAt(CellSpan{30, 45}, 10);
    raster.addSpanAt(CellSpan{28, 46}, 11);
    raster.addSpanAt(CellSpan{30, 40}, 12);
    raster.normalise(true);
    NestOverlay overlay;
    overlay.kind = NestOverlay::Raster;
    // The overlay only points at the raster, which must therefore live as long as the overlay is
    // shown.
    overlay.raster = &raster;
    overlay.colour = 0x0000FF;

    // Host and view come after the sheet, raster and overlay, so they are destroyed before the
    // objects the view was given.
    ControlHost host(IntRect(20, 20, 520, 370));
    NestProgressView view(&host, LayoutRule::constructWithRect(IntRect(0, 0, 500, 350)));
    ASSERT_NE(view.handle(), nullptr);
    NestViewSetSheet(&view, &sheet);
    NestViewPushOverlay(&view, &overlay, false);
    NestViewSetStatus(&view, "Nesting sheet 1 of 2");
    // The order matters: the corner is set, the redraw requested and the messages pumped before
    // the copy, or the picture could still show the previous state.
    for (int corner : {0, 3}) {
        NestViewSetOrientation(&view, corner);
        NestViewRedraw(&view);
        PumpMessages(100);
        // This checks only that the file was written, not what it shows; the corner in the name
        // keeps the second picture from overwriting the first.
        EXPECT_TRUE(SaveViewPicture(view, "progress-corner" + std::to_string(corner)));
    }
    // Two redraws must leave the overlay in the list; the pop also takes it off the view before it
    // goes out of scope.
    EXPECT_EQ(NestViewPopOverlay(&view), &overlay);
}

} // namespace
