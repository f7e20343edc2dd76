// TrueType glyph outlines through GDI: DejaVu Sans, loaded privately from Debian's font folder. The segments
// are written out for fontTools, which reads the same glyphs' contours itself and flattens them anew
// (check_glyph_outlines.py).

#include "TextIslandKit.h"

#include "editor/GlyphOutlineText.h"
#include "editor/TrueTypeText.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/PathElement.h"
#include "framework/GdiObject.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <string>

using namespace texttest;

namespace {

constexpr const char* DejaVuFile = "Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans.ttf";
// An em of 16384 pixels: the outline's 1/64 pixel steps stay well below a millionth of the em.
constexpr int EmPixels = 16384;

class GlyphOutlineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_GT(AddFontResourceExA(DejaVuFile, FR_PRIVATE, nullptr), 0) << "DejaVu Sans (fonts-dejavu-core)";
        glyphs.setFont(Font::constructFromFace("DejaVu Sans", IntPoint(0, -EmPixels), 400));
        ASSERT_NE(glyphs.currentFont(), nullptr);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, glyphs.currentFont()->hfont());
        char face[64] = {};
        GetTextFaceA(dc, sizeof face, face);
        SelectObject(dc, old);
        DeleteDC(dc);
        ASSERT_STREQ(face, "DejaVu Sans");
    }
    void TearDown() override { RemoveFontResourceExA(DejaVuFile, FR_PRIVATE, nullptr); }

    GlyphOutlineText glyphs;
};

TEST_F(GlyphOutlineTest, SegmentsWrittenForFontTools)
{
    std::string folder = BINARY_DIR "/editor/glyphs";
    std::filesystem::create_directories(folder);
    for (char c : {'O', 'l', 'g'})
        for (int quality : {1, 8}) {
            ASSERT_TRUE(glyphs.setQuality(quality));
            glyphs.buildGlyph(static_cast<unsigned char>(c));
            ASSERT_FALSE(glyphs.segmentList().empty()) << c;
            std::string name = folder + "/" + std::to_string(int(c)) + "_" + std::to_string(quality) + ".txt";
            FILE* out = std::fopen(name.c_str(), "w");
            ASSERT_NE(out, nullptr);
            std::fprintf(out, "%d %d %d\n", int(c), quality, EmPixels);
            for (const GlyphSegment& s : glyphs.segmentList()) {
                EXPECT_TRUE(s.start.x != s.end.x || s.start.y != s.end.y) << "no zero-length segments";
                std::fprintf(out, "%d %.9f %.9f %.9f %.9f\n", s.contour, s.start.x, s.start.y, s.end.x, s.end.y);
            }
            std::fclose(out);
        }
    glyphs.setQuality(1);
    glyphs.buildGlyph('O');
    size_t coarse = glyphs.segmentList().size();
    glyphs.setQuality(8);
    glyphs.buildGlyph('O');
    EXPECT_GT(glyphs.segmentList().size(), coarse);
}

TEST_F(GlyphOutlineTest, SpaceQualityAndExtents)
{
    glyphs.buildGlyph('O');
    glyphs.buildGlyph(' ');
    EXPECT_TRUE(glyphs.segmentList().empty());
    Extent none = glyphs.glyphExtents();
    EXPECT_EQ(none.min.x, 0);
    EXPECT_EQ(none.min.y, 0);
    EXPECT_EQ(none.max.x, 0);
    EXPECT_EQ(none.max.y, 0);

    EXPECT_FALSE(glyphs.setQuality(0));
    EXPECT_FALSE(glyphs.setQuality(101));
    EXPECT_EQ(glyphs.currentQuality(), GlyphOutlineText::DefaultQuality);
    EXPECT_TRUE(glyphs.setQuality(100));

    // Every glyph stands at the same origin: the text's box is the union of the two.
    glyphs.buildGlyph('l');
    Extent l = glyphs.glyphExtents();
    glyphs.buildGlyph('g');
    Extent g = glyphs.glyphExtents();
    Extent both = glyphs.textExtents("lg");
    EXPECT_DOUBLE_EQ(both.min.y, std::min(l.min.y, g.min.y));
    EXPECT_DOUBLE_EQ(both.max.y, std::max(l.max.y, g.max.y));
    EXPECT_DOUBLE_EQ(both.max.x, std::max(l.max.x, g.max.x));
}

TEST(GlyphOutlineTextAlone, FixedPointAndCurves)
{
    struct Case {
        int32_t fixed;
        double value;
    } cases[] = {{0x00018000, 1.5}, {int32_t(0xFFFF8000u), -0.5}, {int32_t(0xFFFE0000u), -2.0}, {1, 1.0 / 65536}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(GlyphOutlineText::fixedToDouble(c.fixed), c.value);

    GlyphOutlineText text;
    ASSERT_TRUE(text.setQuality(1));
    Point3 end(10, 0);
    text.addCurve(0, Point3(0, 0), Point3(5, 5), end);
    ASSERT_EQ(text.segmentList().size(), 1u) << "quality 1: one straight segment per piece";
    EXPECT_DOUBLE_EQ(text.segmentList()[0].end.x, 10);

    ASSERT_TRUE(text.setQuality(3));
    Point3 same(0, 0);
    text.addCurve(0, Point3(0, 0), Point3(0, 0), same);
    EXPECT_EQ(text.segmentList().size(), 1u) << "a curve that does not move adds nothing";

    Font* none = nullptr;
    text.setFont(none);
    text.buildGlyph('A');
    EXPECT_TRUE(text.segmentList().empty()) << "no font, no outline";
}

TEST(TrueTypeTextCells, WidthSteps)
{
    struct Case {
        int step, width;
    } cases[] = {{20, 50}, {40, 250}, {0, 10}, {15, 40}, {21, 60}};
    for (const Case& c : cases)
        EXPECT_EQ(TextCellWidth(c.step), c.width) << c.step;
}

TEST_F(GlyphOutlineTest, TextBecomesIslandsLaidOutEachWay)
{
    TrueTypeTextBuilder builder;
    TextSettings settings;
    DynPtrArray<Island> islands;
    EXPECT_EQ(builder.build(settings, "DejaVu Sans", "", 8, islands), 0);
    EXPECT_EQ(builder.build(settings, "DejaVu Sans", " ", 8, islands), 0);
    EXPECT_EQ(islands.count(), 0);

    // "AB": A has an outer contour and its counter, B an outer and two counters.
    ASSERT_EQ(builder.build(settings, "DejaVu Sans", "AB", 8, islands), 5);
    Extent a = IslandsBox(islands, 0, 2), b = IslandsBox(islands, 2, 5);
    EXPECT_GT(b.min.x, a.max.x) << "left to right";
    EXPECT_LT(std::max(a.height(), b.height()), 100) << "the height is the whole font box's, accents included";
    EXPECT_GT(std::max(a.height(), b.height()), 50);
    EXPECT_TRUE(WriteTextIslands(BINARY_DIR "/editor/glyphs/AB.islands", islands));
    islands.deleteAllObjects();

    settings.stacked = 1;
    ASSERT_EQ(builder.build(settings, "DejaVu Sans", "AB", 8, islands), 5);
    a = IslandsBox(islands, 0, 2), b = IslandsBox(islands, 2, 5);
    EXPECT_GE(b.min.y, a.max.y) << "stacked: the second on top";
    islands.deleteAllObjects();

    settings.reversed = 1;
    ASSERT_EQ(builder.build(settings, "DejaVu Sans", "ABA", 8, islands), 7);
    a = IslandsBox(islands, 0, 2), b = IslandsBox(islands, 2, 5);
    Extent third = IslandsBox(islands, 5, 7);
    EXPECT_LE(b.max.y, a.min.y) << "stacked and reversed: the second under";
    EXPECT_LE(third.max.y, b.min.y) << "the third goes on without overlapping";
    islands.deleteAllObjects();

    settings.stacked = 0;
    ASSERT_EQ(builder.build(settings, "DejaVu Sans", "AB", 8, islands), 5);
    a = IslandsBox(islands, 0, 2), b = IslandsBox(islands, 2, 5);
    EXPECT_LT(b.max.x, a.min.x) << "reversed: right to left";
    islands.deleteAllObjects();
}

} // namespace
