// The drawing operations, judged by the pixels they leave in a memory DIB section.

#include "DrawingTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A bitmap of its own (not selected anywhere) with pixels set by colourAt.
Bitmap* MakeBitmap(int w, int h, const std::function<Colour(int, int)>& colourAt)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    // A negative height makes the bitmap top-down, so row 0 is the top one and pixel (x, y) lies
    // at y * w + x. Rows of 32-bit pixels need no padding.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* pixels = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    auto* bits = static_cast<uint32_t*>(pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Colour c = colourAt(x, y);
            // A 32-bit DIB pixel holds red in bits 16 to 23 and blue in the lowest byte, the
            // reverse of a COLORREF. Storing the colour's own value would swap red and blue.
            bits[y * w + x] = uint32_t(c.red()) << 16 | uint32_t(c.green()) << 8 | uint32_t(c.blue());
        }
    return Bitmap::constructFromHandle(dib, true, true);
}

TEST(DrawPrimitives, LinesStopAtTheCoordinateLimit)
{
    // Logical x 32500 lands on the surface's first column, so the limit shows as a pixel column.
    struct Case { int limit; int inkColumns; } cases[] = {{32512, 12}, {0, 64}};
    for (const Case& c : cases) {
        LimitScope limit(c.limit);
        Surface s(64, 4);
        // Logical 32500 becomes column 0, so 32512 is column 12. A GDI line leaves out its last
        // point, hence ink in columns 0 to 11, twelve in all. Without a limit the line runs on to
        // 40000 and fills the 64 columns.
        s.dc().setWindowOrigin(IntPoint(32500, 0));
        Pen pen(Black);
        s.dc().pushPen(&pen);
        EXPECT_NE(s.dc().line(IntPoint(32400, 1), IntPoint(40000, 1)), 0);
        std::string expected(64, '.');
        expected.replace(0, size_t(c.inkColumns), size_t(c.inkColumns), '#');
        expected += "\n";
        EXPECT_EQ(s.picture(Black, 0, 1, 64, 2), expected) << "limit " << c.limit;
        // The pen is a local that dies before the surface, whose context would still have it on
        // its stack.
        s.dc().popPen();
    }
    LimitScope limit(32512);
    Surface s(16, 16);
    Pen pen(Black);
    s.dc().pushPen(&pen);
    // Both ends lie left of the square, so the line is refused with 0 and nothing is drawn;
    // firstInkRow answers -1 for a surface without ink.
    EXPECT_EQ(s.dc().line(IntPoint(-40000, -40000), IntPoint(-35000, 40000)), 0);
    EXPECT_EQ(s.firstInkRow(), -1);
    s.dc().popPen();
}

TEST(DrawPrimitives, PolylineClipsTheCallersPointsAndNeedsTwo)
{
    LimitScope limit(32512);
    Surface s(8, 4);
    Pen pen(Black);
    s.dc().pushPen(&pen);
    IntPoint one[1] = {IntPoint(1, 1)};
    EXPECT_EQ(s.dc().polyline(one, 1), 0);
    EXPECT_EQ(s.firstInkRow(), -1);
    // Clipping writes the moved points back into the caller's array, so the array can't be const
    // and a caller who needs the original points has to keep a copy.
    IntPoint points[3] = {IntPoint(-40000, 2), IntPoint(40000, 2), IntPoint(40000, 50000)};
    EXPECT_NE(s.dc().polyline(points, 3), 0);
    EXPECT_TRUE(points[0].equals(IntPoint(-32512, 2)));
    EXPECT_TRUE(points[1].equals(IntPoint(32512, 2)));
    // The next segment starts at the moved point, from which it leaves the square at once.
    EXPECT_TRUE(points[2].equals(IntPoint(32512, 2)));
    EXPECT_EQ(s.picture(Black, 0, 2, 8, 3), "########\n");
    s.dc().popPen();
}

TEST(DrawPrimitives, GradientBandsRunFromTheFirstColourToTheSecond)
{
    Surface s(100, 4);
    // The last argument is the width of a band: 100 columns make ten bands. The first and last
    // have exactly the given colours, so the red rises over nine steps, by about 28 on average.
    s.dc().gradientRect(IntRect(0, 0, 100, 4), Black, Red, 10);
    // Starts below 0 so that the first band, whose red is 0, also passes the test for a rise.
    int previousRed = -1;
    for (int band = 0; band < 10; ++band) {
        const Colour c = s.at(band * 10, 0);
        for (int x = band * 10; x < band * 10 + 10; ++x)
            for (int y = 0; y < 4; ++y)
                ASSERT_TRUE(s.is(x, y, c)) << "band " << band << " is one colour, at " << x << "," << y;
        EXPECT_GT(c.red(), previousRed);
        EXPECT_EQ(c.green() + c.blue(), 0);
        previousRed = c.red();
    }
    EXPECT_TRUE(s.at(0, 0).equals(Black));
    EXPECT_TRUE(s.at(99, 3).equals(Red));

    Surface lines(100, 2);
    // With bands one pixel wide the red climbs about 2.6 per column, still enough for a strict
    // rise after rounding. The final value may be one short of full red.
    lines.dc().gradientRect(IntRect(0, 0, 100, 2), Black, Red, 1);
    previousRed = -1;
    for (int x = 0; x < 100; ++x) {
        EXPECT_GT(lines.at(x, 0).red(), previousRed) << "one line per column";
        EXPECT_TRUE(lines.at(x, 1).equals(lines.at(x, 0)));
        previousRed = lines.at(x, 0).red();
    }
    EXPECT_GE(previousRed, 254);

    Surface none(10, 2);
    // Left equals right, so there is no width to divide into bands and nothing may be drawn.
    none.dc().gradientRect(IntRect(5, 0, 5, 2), Black, Red, 1);
    EXPECT_EQ(none.firstInkRow(), -1);
}

TEST(DrawPrimitives, HatchPixelsAllHaveEvenParity)
{
    // The rectangles start on even and odd corners and include one a single column wide: of column
    // 2, rows 3 to 11, only rows 4, 6, 8 and 10 are inked.
    const IntRect rects[] = {{0, 0, 4, 4}, {1, 0, 5, 4}, {3, 2, 11, 9}, {0, 1, 7, 6}, {2, 3, 3, 12}, {5, 5, 16, 7}};
    for (const IntRect& r : rects) {
        Surface s(16, 16);
        s.dc().hatchRect(r, Black);
        EXPECT_EQ(s.dc().penCount(), 0);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool inside = r.containsPoint(IntPoint(x, y));
                const bool inked = s.is(x, y, Black);
                // The pattern hangs on the surface's coordinates, not on the rectangle's corner,
                // so neighbouring hatched areas join without a seam. For (1, 0, 5, 4) the corner
                // pixel (1, 0) stays blank and (1, 1) is inked. The test also holds for negative
                // differences, because -1 % 2 is -1 and not 0.
                ASSERT_EQ(inked, inside && (x - y) % 2 == 0)
                    << "rect " << r.left << "," << r.top << "," << r.right << "," << r.bottom << " pixel " << x << ","
                    << y << "\n" << s.picture(Black);
            }
    }
}

TEST(DrawPrimitives, FillOutsideFillsOnlyTheBandsAroundTheInnerRectangle)
{
    Brush red(Red);
    Surface same(10, 10);
    // With equal rectangles all four bands are empty.
    same.dc().fillOutside(IntRect(0, 0, 10, 10), IntRect(0, 0, 10, 10), &red);
    EXPECT_EQ(same.firstInkRow(), -1);

    Surface s(10, 10);
    // Leaves rows 0 to 2 above, rows 8 and 9 below, columns 0 and 1 on the left and columns 7 to 9
    // on the right: 75 red pixels around 25 white ones.
    const IntRect inner(2, 3, 7, 8);
    s.dc().fillOutside(IntRect(0, 0, 10, 10), inner, &red);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(s.is(x, y, Red), !inner.containsPoint(IntPoint(x, y))) << x << "," << y;
}

TEST(DrawPrimitives, FillPolygonUsesTheBrushForItsDurationOnly)
{
    Surface s(10, 10);
    Brush red(Red);
    IntPoint square[4] = {IntPoint(2, 2), IntPoint(8, 2), IntPoint(8, 8), IntPoint(2, 8)};
    EXPECT_NE(s.dc().fillPolygon(square, 4, &red), 0);
    // The brush passed in is off the stack again after the call. If it stayed there, the context
    // would later delete a local variable.
    EXPECT_EQ(s.dc().brushCount(), 0);
    EXPECT_TRUE(s.is(5, 5, Red));
    EXPECT_TRUE(s.is(0, 0, White));
    EXPECT_TRUE(red.isValid()) << "the brush stays the caller's";
}

// Text is judged by the rows it inks and by the rectangle it answers, measured with the same font.
struct WrappedText : ::testing::Test {
    // Declared before the font, so the font is destroyed first. TearDown therefore has to pop it,
    // or the surface's context would be left with a dangling pointer.
    Surface s{220, 200};
    Font font{[] {
        LogFont f;
        f.setFaceName("DejaVu Sans Mono");
        // Negative, so 13 is the character height without internal leading. The face is
        // monospaced, which lets the tests below count widths in characters.
        f.lfHeight = -13;
        return f;
    }()};
    int h = 0;
    int margin = 0;
    void SetUp() override
    {
        s.dc().pushFont(&font);
        s.dc().setBkMode(TRANSPARENT);
        s.dc().setTextColor(Black);
        // The distance between two lines: the text height plus one. Text is kept half the width of
        // an "X" away from the box's left and right sides. Both are measured with the pushed font,
        // so the push has to come first.
        h = s.dc().textExtent("X").y + 1;
        margin = s.dc().textExtent("X").x / 2;
        // Stops the test if measuring failed, since a tiny height would make the row checks
        // meaningless.
        ASSERT_GT(h, 5);
    }
    void TearDown() override { s.dc().popFont(); }
    bool inkBetween(int top, int bottom)
    {
        for (int y = top; y < bottom; ++y)
            if (s.rowHasInk(y))
                return true;
        return false;
    }
};

TEST_F(WrappedText, EmptyTextDrawsNothingAndAnswersHeightMinusOne)
{
    const IntRect r = s.dc().drawWrappedText(IntRect(10, 20, 200, 150), "", 2, 2);
    EXPECT_EQ(r.top, 20);
    // The bottom is the top plus the number of lines times h, less 1. No lines at all thus give a
    // height of -1, and the left side is still moved in by the margin.
    EXPECT_EQ(r.height(), -1);
    EXPECT_EQ(r.left, 10 + margin);
    EXPECT_EQ(s.firstInkRow(), -1);
}

TEST_F(WrappedText, NewlinesMakeLinesAndAnEmptyParagraphAnEmptyLine)
{
    const IntRect r = s.dc().drawWrappedText(IntRect(0, 10, 200, 190), "a\n\nb", 2, 2);
    // Three lines, because the empty paragraph takes a full line height although it leaves no ink.
    EXPECT_EQ(r.bottom, 10 + 3 * h - 1);
    EXPECT_TRUE(inkBetween(10, 10 + h));
    EXPECT_FALSE(inkBetween(10 + h, 10 + 2 * h));
    EXPECT_TRUE(inkBetween(10 + 2 * h, 10 + 3 * h));
}

TEST_F(WrappedText, WordsWrapWithinTheWidth)
{
    const int available = 20 * s.dc().textExtent("n").x;
    // The margins are added so that exactly 20 characters' width is left for text. Top and bottom
    // are equal, which means a box without a lower limit.
    const IntRect box(0, 0, available + 2 * margin, 0);
    const IntRect r = s.dc().drawWrappedText(box, "one two three four five six seven eight nine ten", 2, 2);
    // Turns the answered bottom back into a number of lines. The text has 48 characters, so lines
    // below 20 characters need at least three.
    const int lines = (r.bottom + 1) / h;
    EXPECT_EQ((r.bottom + 1) % h, 0);
    EXPECT_GE(lines, 3);
    EXPECT_LT(r.width(), available);
    EXPECT_GT(r.width(), available / 2);
}

TEST_F(WrappedText, AWordWiderThanTheBoxEndsInAnEllipsis)
{
    const char* word = "Antidisestablishmentarianism";
    const int available = 10 * s.dc().textExtent("n").x;
    // The longest start of the word that fits with "..." behind it.
    std::string expected = "...";
    for (size_t n = 1; n < std::strlen(word); ++n) {
        std::string trial = std::string(word, n) + "...";
        // Strictly less: a text exactly as wide as the space doesn't fit. With ten characters of
        // room the result is "Antidi...", nine characters. If not even one letter fitted, the dots
        // alone would remain.
        if (s.dc().textExtent(trial.c_str()).x < available)
            expected = trial;
    }
    const IntRect r = s.dc().drawWrappedText(IntRect(0, 0, available + 2 * margin, 0), word, 2, 2);
    EXPECT_EQ(r.width(), s.dc().textExtent(expected.c_str()).x);
    EXPECT_EQ(r.bottom, h - 1) << "one line";
}

TEST_F(WrappedText, TabsCountAsEightBlanks)
{
    const IntRect r = s.dc().drawWrappedText(IntRect(0, 0, 220, 0), "\tX", 2, 2);
    // A tab at the start of a line adds to the width like typed blanks, so the answer is nine
    // characters wide.
    EXPECT_EQ(r.width(), s.dc().textExtent("        X").x);
}

TEST_F(WrappedText, AFullBoxDropsTheRestButKeepsLaterEmptyLines)
{
    // Two lines fit; "c" and "d" are dropped while the empty paragraph between them still counts.
    const IntRect r = s.dc().drawWrappedText(IntRect(0, 0, 200, 2 * h), "a\nb\nc\n\nd", 2, 2);
    // The third line counted is the empty paragraph, so the answered bottom can lie below the box,
    // here at 3h - 1 against 2h.
    EXPECT_EQ(r.bottom, 3 * h - 1);
    EXPECT_TRUE(inkBetween(0, h));
    EXPECT_TRUE(inkBetween(h, 2 * h));
    EXPECT_FALSE(inkBetween(2 * h, 200));
}

TEST_F(WrappedText, VerticalAlignmentPlacesTheBlockInABoundedBox)
{
    // 2 is the top, 1 the bottom and 0 the middle. With an h of 15 the block would start at rows
    // 0, 85 and 42.
    struct Case { int vAlign; int top; } cases[] = {{2, 0}, {1, 100 - h}, {0, (100 - h) / 2}};
    for (const Case& c : cases) {
        s.fill(White);
        s.dc().drawWrappedText(IntRect(0, 0, 200, 100), "Ag", 2, c.vAlign);
        EXPECT_GE(s.firstInkRow(), c.top) << "vAlign " << c.vAlign;
        EXPECT_LT(s.lastInkRow(), c.top + h) << "vAlign " << c.vAlign;
    }
}

TEST_F(WrappedText, HorizontalAlignmentUsesTheMargins)
{
    const int width = s.dc().textExtent("Ag").x;
    // 2 is left, 1 right and 0 centred between the margins. With a margin of 4 and a text 16 wide,
    // the text would start at columns 4, 180 and 92.
    struct Case { int hAlign; int left; } cases[] = {{2, margin}, {1, 200 - margin - width},
                                                       {0, margin + (200 - 2 * margin - width) / 2}};
    for (const Case& c : cases) {
        s.fill(White);
        s.dc().drawWrappedText(IntRect(0, 0, 200, 0), "Ag", c.hAlign, 2);
        int firstInkColumn = -1;
        // Columns form the outer loop, so the first hit is the leftmost ink on the line.
        for (int x = 0; x < 220 && firstInkColumn < 0; ++x)
            for (int y = 0; y < h; ++y)
                if (!s.is(x, y, White)) {
                    firstInkColumn = x;
                    break;
                }
        EXPECT_GE(firstInkColumn, c.left) << "hAlign " << c.hAlign;
        // A glyph's ink may begin a little to the right of where the glyph is placed, hence the
        // allowance of three columns.
        EXPECT_LE(firstInkColumn, c.left + 3) << "hAlign " << c.hAlign;
    }
}

TEST_F(WrappedText, EqualTopAndBottomNeverRunOutOfRoomAndIgnoreVerticalAlignment)
{
    std::string many;
    for (int i = 0; i < 40; ++i)
        many += "x\n";
    many += "x";
    // An alignment of 1 would push the text to the bottom of a bounded box; here it has no effect
    // and the first line starts at the top. The 41 lines count in full even where they run off the
    // surface.
    const IntRect r = s.dc().drawWrappedText(IntRect(0, 0, 200, 0), many.c_str(), 2, 1);
    EXPECT_EQ(r.bottom, 41 * h - 1);
    EXPECT_LT(s.firstInkRow(), h);
}

TEST_F(WrappedText, GivenColoursAreUsedAndRestored)
{
    const Colour blue = Blue;
    // The colour is passed by address and is optional. It holds for this call alone: the black set
    // in SetUp is back afterwards.
    s.dc().drawWrappedText(IntRect(0, 0, 200, 0), "MMMM", 2, 2, &blue);
    bool anyBlue = false;
    for (int y = 0; y < h && !anyBlue; ++y)
        for (int x = 0; x < 200; ++x)
            if (s.is(x, y, Blue)) {
                anyBlue = true;
                break;
            }
    EXPECT_TRUE(anyBlue);
    EXPECT_TRUE(s.dc().textColor().equals(Black));
}

TEST(DrawPrimitives, BackgroundBitmapsTileFromTheCorner)
{
    // A blue tile marked red at its own corner: every copy shows one red pixel.
    auto corner = [](int x, int y) { return x == 0 && y == 0 ? Red : Blue; };
    Bitmap* tile = MakeBitmap(16, 16, corner);
    const Colour green(0, 255, 0);

    Surface s(40, 20);
    // Copies start at columns 0, 16 and 32 and rows 0 and 16; those on the right and at the bottom
    // are cut off by the surface. The fill colour shows nowhere, because the tiles leave no gap.
    s.dc().paintBackground(tile, false, false, green);
    int reds = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            if (s.is(x, y, Red)) {
                ++reds;
                EXPECT_TRUE(x % 16 == 0 && y % 16 == 0) << x << "," << y;
            } else {
                EXPECT_TRUE(s.is(x, y, Blue)) << x << "," << y;
            }
        }
    EXPECT_EQ(reds, 6) << "three columns, two rows";

    // A shifted origin exposes margins that take the fill colour.
    Surface shifted(40, 20);
    shifted.dc().setViewportOrigin(IntPoint(4, 2));
    shifted.dc().paintBackground(tile, false, false, green);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            // The tiles start at the viewport origin, so red appears at columns 4, 20 and 36 and
            // rows 2 and 18. The margin is tested first, because the remainders mean nothing left
            // of or above the origin.
            const Colour expected = x < 4 || y < 2 ? green : (x - 4) % 16 == 0 && (y - 2) % 16 == 0 ? Red : Blue;
            ASSERT_TRUE(shifted.is(x, y, expected)) << x << "," << y;
        }

    Surface stretched(40, 20);
    // One copy is stretched over the whole area: 40 / 16 = 2.5 columns and 20 / 16 = 1.25 rows per
    // pixel of the tile.
    stretched.dc().paintBackground(tile, true, false, green);
    EXPECT_TRUE(stretched.is(0, 0, Red));
    EXPECT_TRUE(stretched.is(1, 0, Red)) << "the corner pixel spreads over 2.5 columns";
    EXPECT_TRUE(stretched.is(39, 19, Blue));
    delete tile;
}

TEST(DrawPrimitives, BitmapsDrawAtAPointAndDisplaysCopyStretched)
{
    auto quarters = [](int x, int y) { return x < 1 && y < 1 ? Red : Blue; };
    Bitmap* small = MakeBitmap(2, 2, quarters);
    Surface s(6, 6);
    // The point is the bitmap's upper left corner: two by two pixels cover columns 3 and 4 and
    // rows 2 and 3. The white pixels checked lie just outside.
    EXPECT_NE(s.dc().drawBitmap(IntPoint(3, 2), small), 0);
    EXPECT_TRUE(s.is(3, 2, Red));
    EXPECT_TRUE(s.is(4, 3, Blue));
    EXPECT_TRUE(s.is(2, 2, White));
    EXPECT_TRUE(s.is(5, 4, White));
    EXPECT_EQ(s.dc().drawBitmap(IntPoint(0, 0), nullptr), 0);

    BitmapDisplay source(small, nullptr);
    Surface target(4, 4);
    // The copy fills the target's full size, so each of the four source pixels becomes a block of
    // two by two.
    EXPECT_NE(source.copyTo(target.display, SRCCOPY), 0);
    EXPECT_EQ(target.picture(Red), "##..\n##..\n....\n....\n");
}

}
