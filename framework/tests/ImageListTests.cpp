// Image lists and the image cache: strips cut into images, bitmaps and masks that do not fit, the images
// of disabled and coloured buttons against pictures computed here, blended drawing, and the application's
// cache of bitmap 1010.

#include "PixelTools.h"
#include "TestWindows.h"

#include "framework/Bitmap.h"
#include "framework/BitmapDisplay.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/ImageCache.h"
#include "framework/ImageList.h"
#include "framework/Menu.h"

#include <gtest/gtest.h>
#include <commctrl.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// The pictures below paint with this colour and the lists are told Colour(192, 192, 192) as the
// mask colour. The two must stay equal, or the parts meant to be transparent would be drawn as
// grey.
const COLORREF Clear = RGB(192, 192, 192);

// A screen-compatible bitmap whose pixels come from a function.
Bitmap* paintedBitmap(int width, int height, const std::function<COLORREF(int x, int y)>& pixel)
{
    DrawContext screen;
    Bitmap* bitmap = Bitmap::constructCompatible(IntPoint(width, height), &screen);
    HDC dc = CreateCompatibleDC(nullptr);
    // A device context made from null is a memory context that matches the screen, so the
    // compatible bitmap can be selected into it and painted pixel by pixel.
    HGDIOBJ old = SelectObject(dc, bitmap->handle);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixelV(dc, x, y, pixel(x, y));
    // GDI lets a bitmap be selected into one device context at a time, so it is taken out before
    // the context is deleted and the bitmap is handed on to a list.
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

// Image index drawn on a background, as the list gives it.
COLORREF imagePixel(const ImageList& list, int index, int x, int y, Colour background)
{
    // The list composes a new picture on the given background for each call, and it is deleted
    // here after one pixel is read. A transparent pixel therefore comes back as the background
    // colour, which is how the tests below see the mask.
    Bitmap* picture = list.bitmap(index, background);
    const COLORREF c = BitmapPixel(picture, x, y);
    delete picture;
    return c;
}

// The destructor destroys the list, so it is also released when a failed ASSERT leaves the test
// early.
struct OwnedList {
    ImageList list;
    OwnedList(int size, unsigned flags) : list(IntPoint(size, size), flags, 0, 1) {}
    ~OwnedList() { list.destroy(); }
};

TEST(ImageList, AStripIsCutFromItsFirstCellToTheEnd)
{
    TestApp();
    const COLORREF cells[5] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0), RGB(0, 255, 255)};
    // The cell number is x / 16, so columns 0 to 79 run through the five colours. The lower eight
    // rows carry the mask colour in all cells.
    Bitmap* strip = paintedBitmap(80, 16, [&](int x, int y) { return y < 8 ? cells[x / 16] : Clear; });
    OwnedList images(16, ILC_COLOR24 | ILC_MASK);
    // The strip holds 80 / 16 = 5 cells and cell 0 is skipped. The answer is the index of the last
    // image added, not how many were added, so an empty list gives 3 and not 4.
    EXPECT_EQ(images.list.addStrip(strip, IntPoint(16, 16), 1, -1, true, Colour(192, 192, 192)), 3)
        << "four images from cell 1, the last at index 3";
    ASSERT_EQ(images.list.count(), 4);
    for (int i = 0; i < 4; ++i) {
        // Image i comes from strip cell i + 1 because cell 0 was skipped. Row 3 lies in the
        // coloured half and row 12 in the clear half.
        EXPECT_EQ(imagePixel(images.list, i, 5, 3, Colour(0, 0, 0)), cells[i + 1]) << i;
        EXPECT_EQ(imagePixel(images.list, i, 5, 12, Colour(10, 20, 30)), RGB(10, 20, 30)) << "the mask colour is clear";
    }
    // With no strip there is no last index to report, so the answer is -1. Zero would mean that
    // one image was added.
    EXPECT_EQ(images.list.addStrip(nullptr, IntPoint(16, 16), 0, -1, false, Colour(192, 192, 192)), -1);
}

TEST(ImageList, ABitmapOfAnotherSizeIsScaledAndAMaskThatDoesNotFitIsMadeAgain)
{
    TestApp();
    OwnedList images(16, ILC_COLOR24 | ILC_MASK);
    // Left half red, right half the mask colour; the given mask would keep everything.
    Bitmap* big = paintedBitmap(32, 32, [](int x, int) { return x < 16 ? RGB(255, 0, 0) : Clear; });
    Bitmap* opaqueMask = Bitmap::constructFromHandle(CreateBitmap(32, 32, 1, 1, nullptr), true);
    ASSERT_EQ(images.list.addBitmap(big, opaqueMask, true, Colour(192, 192, 192)), 0);
    IMAGEINFO info{};
    ASSERT_TRUE(ImageList_GetImageInfo(images.list.handle(), 0, &info));
    // The stored cell has the list's size, not that of the 32 x 32 bitmap given.
    EXPECT_EQ(info.rcImage.right - info.rcImage.left, 16);
    // Scaling 32 to 16 moves the edge between red and clear from column 16 to column 8. Columns 1
    // and 7 lie left of it, 9 and 14 right of it. The blue background differs from both source
    // colours, so a transparent pixel cannot be mistaken for a painted one.
    for (int x : {1, 7}) {
        EXPECT_EQ(imagePixel(images.list, 0, x, 8, Colour(0, 0, 255)), RGB(255, 0, 0)) << x;
    }
    for (int x : {9, 14}) {
        EXPECT_EQ(imagePixel(images.list, 0, x, 8, Colour(0, 0, 255)), RGB(0, 0, 255)) << x << ": transparent";
    }

    Icon* first = images.list.icon(0);
    EXPECT_NE(first, nullptr);
    // The icon belongs to the caller, who deletes it. An index outside the list gives null
    // instead.
    delete first;
    EXPECT_EQ(images.list.icon(1), nullptr) << "past the end";
    EXPECT_EQ(images.list.icon(-5), nullptr);
}

TEST(ImageList, ButtonImagesMatchPicturesComputedPixelByPixel)
{
    TestApp();
    // These four colours differ from one another and from the colours of the source picture, so a
    // wrong pixel shows which rule painted it.
    const COLORREF Face = RGB(200, 200, 150), Text = RGB(0, 0, 200), Light = RGB(250, 250, 240),
                   Shadow = RGB(100, 100, 100);
    SystemColours colours{{COLOR_BTNFACE, Face}, {COLOR_BTNTEXT, Text}, {COLOR_BTNHIGHLIGHT, Light},
                          {COLOR_BTNSHADOW, Shadow}};
    // An 8 x 8 picture: black, white, red and clear pixels in a pattern.
    auto source = [](int x, int y) -> COLORREF {
        // The pattern mixes the colours within a few pixels. At (2, 0) the sum is 2 and x + y is
        // 2, which gives red; at (6, 0) the sum is 6, again case 2, but x + y is divisible by 3,
        // which gives clear.
        switch ((x + 2 * y) % 4) {
        case 0: return RGB(0, 0, 0);
        case 1: return RGB(255, 255, 255);
        case 2: return (x + y) % 3 ? RGB(200, 0, 0) : Clear;
        default: return Clear;
        }
    };
    OwnedList images(8, ILC_COLOR24 | ILC_MASK);
    ASSERT_EQ(images.list.addBitmap(paintedBitmap(8, 8, source), nullptr, true, Colour(192, 192, 192)), 0);

    // Text colour: the face where clear, the button text where black, the picture elsewhere.
    Bitmap* coloured = images.list.textColourBitmap(0);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const COLORREF s = source(x, y);
            const COLORREF expected = s == Clear ? Face : s == RGB(0, 0, 0) ? Text : s;
            EXPECT_EQ(BitmapPixel(coloured, x, y), expected) << x << "," << y;
        }
    }
    delete coloured;

    // Disabled: the shape (what is neither clear nor white) in highlight shifted by one, under the shape
    // in shadow, on the face.
    std::vector<COLORREF> expected(64, Face);
    auto shape = [&](int x, int y) { return source(x, y) != Clear && source(x, y) != RGB(255, 255, 255); };
    // The black pixel at (0, 0) puts a highlight at index 9, which is (1, 1). The bounds drop what
    // would leave the picture: without the test on x, a pixel at (7, 0) would land at index 16,
    // the start of row 2.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (shape(x, y) && x + 1 < 8 && y + 1 < 8)
                expected[(y + 1) * 8 + x + 1] = Light;
    // Shadow is written after the highlight, so it would win where the two meet. In this pattern
    // they do not: a step of (1, 1) adds 3 to x + 2y, which takes a black pixel to a clear one and
    // a red pixel to a white one.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (shape(x, y))
                expected[y * 8 + x] = Shadow;
    Bitmap* disabled = images.list.disabledBitmap(0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(BitmapPixel(disabled, x, y), expected[y * 8 + x]) << x << "," << y;
    delete disabled;
}

TEST(ImageList, BlendedDrawingMixesTheImageWithTheHighlight)
{
    TestApp();
    OwnedList images(16, ILC_COLOR24 | ILC_MASK);
    ASSERT_EQ(images.list.addBitmap(paintedBitmap(16, 16, [](int x, int) { return x < 8 ? RGB(200, 0, 0) : Clear; }),
                                    nullptr, true, Colour(192, 192, 192)),
              0);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    DrawContext screen;
    Bitmap* target = Bitmap::constructCompatible(IntPoint(16, 16), &screen);
    BitmapDisplay display(target, &screen);
    Brush white(Colour(255, 255, 255));
    // White differs from the picture's red and from the mask colour, so the clear half can be
    // checked after drawing.
    display.fillRect(IntRect(0, 0, 16, 16), &white);
    ASSERT_EQ(images.list.drawBlended(display, 0, IntPoint(0, 0), true), 1);
    // Half intensity in the highlight colour, on average over the image (a blend may be a dither).
    int sum[3] = {};
    // The sums cover just the painted half, 16 rows of 8 columns, hence the division by 128 below.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            const COLORREF c = display.pixel(IntPoint(x, y)).value;
            sum[0] += GetRValue(c);
            sum[1] += GetGValue(c);
            sum[2] += GetBValue(c);
        }
    }
    // The source colour is (200, 0, 0), so green and blue come from the highlight alone. A
    // highlight of (0, 120, 215) would give (100, 60, 107), with 24 allowed either way.
    const int expected[3] = {(200 + GetRValue(highlight)) / 2, GetGValue(highlight) / 2, GetBValue(highlight) / 2};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(sum[i] / 128, expected[i], 24) << "channel " << i << ", highlight " << std::hex << highlight;
    EXPECT_EQ(display.pixel(IntPoint(12, 8)).value, RGB(255, 255, 255)) << "clear stays clear";

    // The target is not cleared first: the unblended image has to cover the blended one completely
    // where it is opaque.
    ASSERT_EQ(images.list.drawBlended(display, 0, IntPoint(0, 0), false), 1);
    EXPECT_EQ(display.pixel(IntPoint(3, 8)).value, RGB(200, 0, 0)) << "unblended: the image as it is";
}

TEST(ImageCache, AResourceIsAddedOncePerSizeAndAnsweredAtTheSamePosition)
{
    TestApp();
    ImageCache cache;
    EXPECT_EQ(cache.imageList(16, 16), nullptr);
    EXPECT_EQ(cache.add(ToolBarImagesBitmap, IntPoint(16, 16), ILC_COLOR4), 0);
    ImageList* list = cache.imageList(16, 16);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 40) << "every cell of the 640 x 16 strip";
    EXPECT_TRUE(list->isMasked()) << "cache lists keep masks";
    // A repeated resource is found again and gives its first position.
    EXPECT_EQ(cache.add(ToolBarImagesBitmap, IntPoint(16, 16), ILC_COLOR4), 0);
    EXPECT_EQ(list->count(), 40) << "added once";
    // Positions count resources, not images: the strip's 40 images take position 0 together.
    EXPECT_EQ(cache.add(MenuCheckBitmap, IntPoint(16, 16), ILC_COLOR4), 1) << "a second resource, position 1";

    EXPECT_EQ(cache.imageList(24, 24), nullptr) << "nothing of that size yet";
    // Positions start again at 0 for a new size, although the same resource is already held at 16
    // x 16.
    EXPECT_EQ(cache.add(ToolBarImagesBitmap, IntPoint(24, 24), ILC_COLOR24), 0);
    ASSERT_NE(cache.imageList(24, 24), nullptr);
    EXPECT_EQ(cache.count(), 2);
    // The cache gives up its lists here, so the pointer kept in list is not used after this.
    cache.clear();
    EXPECT_EQ(cache.count(), 0);
    EXPECT_EQ(cache.imageList(16, 16), nullptr);
}

TEST(ImageCache, TheApplicationsListIsTheToolBarStrip)
{
    Application* app = TestApp();
    app->loadImageCache();
    ImageList* list = app->imageList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->size().x, 16);
    EXPECT_EQ(list->count(), 40);
    // Without an argument the application answers its 16-pixel list. Asking for a size that was
    // not loaded gives null; the list is not made on demand.
    const IntPoint other(24, 24);
    EXPECT_EQ(app->imageList(&other), nullptr);
    // Loading again must not append the strip a second time, which would make 80 images.
    app->loadImageCache();
    EXPECT_EQ(list->count(), 40);
}

} // namespace
