// Fonts made from text styles: from a reference character cell and from a reference font.

#include "database/TextStyle.h"

#include "foundation/LogFont.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(TextStyleFont, ScaledStylesTakeTheCellAndFixedOnesTheirOwnSize)
{
    DrawContext screen;
    const double cell[2] = {8, 16};
    TextStyle style;
    style.face = "DejaVu Sans";
    style.size.x = 0.5;
    style.size.y = 2.0;
    style.bold = 1;
    style.underlined = 1;
    std::unique_ptr<Font> scaled(style.makeFont(cell, &screen));
    LogFont record = scaled->logFont();
    EXPECT_EQ(record.lfWidth, 4);
    EXPECT_EQ(record.lfHeight, 32);
    EXPECT_EQ(record.lfWeight, 700);
    EXPECT_EQ(record.lfItalic, 0);
    EXPECT_EQ(record.lfUnderline, 1);
    EXPECT_EQ(record.lfCharSet, 1);
    EXPECT_STREQ(record.faceName().c_str(), "DejaVu Sans");

    style.fixed = 1;
    style.bold = 0;
    style.italic = 1;
    style.size.x = 6.0;
    style.size.y = 10.05;
    std::unique_ptr<Font> fixed(style.makeFont(cell, &screen));
    record = fixed->logFont();
    const IntPoint expected = DecipointsToPixels(60, 100, &screen);
    EXPECT_EQ(record.lfWidth, expected.x);
    EXPECT_EQ(record.lfHeight, expected.y) << "points cut to whole tenths";
    EXPECT_LT(record.lfHeight, 0);
    EXPECT_EQ(record.lfWeight, 400);
    EXPECT_EQ(record.lfItalic, 1);
}

TEST(TextStyleFont, FontsFromAReferenceFont)
{
    LogFont reference;
    reference.setFaceName("DejaVu Serif");
    reference.lfHeight = 20;
    struct Case { const char* face; double x, y; int width, height; const char* expectedFace; } cases[] = {
        {"DejaVu Sans", 1.0, 1.0, 0, 20, "DejaVu Sans"},
        {"", 2.0, 1.0, 20, 20, "DejaVu Serif"},
        {"DejaVu Sans", 1.0, 1.5, 10, 30, "DejaVu Sans"},
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.face = c.face;
        style.size.x = c.x;
        style.size.y = c.y;
        std::unique_ptr<Font> font(style.makeFontFrom(reference));
        LogFont record = font->logFont();
        EXPECT_EQ(record.lfWidth, c.width) << c.face << " " << c.x << "x" << c.y;
        EXPECT_EQ(record.lfHeight, c.height) << c.face << " " << c.x << "x" << c.y;
        EXPECT_STREQ(record.faceName().c_str(), c.expectedFace);
    }
}

}
