// The scribe font: reading SCRIBE.FNT, laying texts out in strokes, and the font the installation ships,
// written as a drawing for ezdxf to count.

#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "geometry/ScribeFont.h"
#include "geometry/TextElement.h"
#include "geometry/tests/IslandTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A heading, A of two strokes (60 wide), B of one (40 wide), a character without points, an empty line,
// and Q whose second point is damaged.
constexpr const char* ScribeFixture =
    "scribe test font\r\n"
    "A 0,0|30,100|60,0|U12,40|48,40|\r\n"
    "B 0,0|0,100|40,100|\r\n"
    "C\r\n"
    "\r\n"
    "Q   0,0|zz,10|\n";

int ScribeLineCount(const Part& part)
{
    int n = 0;
    for (Island* island : part.islands)
        for (int i = 0; i < island->pathCount(); ++i) {
            EXPECT_STREQ(island->path(i)->name.c_str(), "MT");
            n += island->path(i)->elements.count();
        }
    return n;
}

Extent ScribeBox(Part& part)
{
    Extent box;
    part.extents(box, 2220);
    return box;
}

// The box of stroke islands, which a part takes over from the list.
Extent StrokesBox(DynPtrArray<Island>& strokes)
{
    Part all;
    for (Island* island : strokes)
        all.appendIsland(island);
    strokes.setOwns(false);
    return ScribeBox(all);
}

class ScribeFontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterIslandTypes();
        ASSERT_EQ(font.parse(ScribeFixture), 3);
    }
    ScribeFont font;
};

TEST_F(ScribeFontTest, ReadsGlyphLines)
{
    EXPECT_EQ(font.characters, "ABQ");
    EXPECT_EQ(font.loaded, 1);
    EXPECT_EQ(font.characterAt(1), 'B');
    EXPECT_EQ(font.characterAt(3), 0);
    EXPECT_EQ(font.glyphCopy('C'), nullptr);
    // The pen-up starts a second stroke: two islands, three lines.
    std::unique_ptr<Part> a(font.glyphCopy('A'));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->islandCount(), 2);
    EXPECT_EQ(ScribeLineCount(*a), 3);
    // A point that breaks the syntax reads as 0: Q is one line from (0, 0) to (0, 10).
    std::unique_ptr<Part> q(font.glyphCopy('Q'));
    ASSERT_TRUE(q);
    EXPECT_EQ(ScribeLineCount(*q), 1);
    Extent box = ScribeBox(*q);
    EXPECT_EQ(box.width(), 0);
    EXPECT_EQ(box.height(), 10);
    // A copy is the caller's: changing it leaves the font alone.
    a->move(Point3(500, 0));
    std::unique_ptr<Part> again(font.glyphCopy('A'));
    EXPECT_EQ(ScribeBox(*again).minX(), 0);

    EXPECT_EQ(font.addCharacter('Z', 0), 4);
    EXPECT_EQ(font.characterAt(0), 'Z');
    EXPECT_EQ(font.addCharacter('Y', 99), 5);
    EXPECT_EQ(font.characterAt(4), 'Y');
    EXPECT_EQ(ScribeFont().load("no such folder/SCRIBE.FNT"), 0);
}

TEST_F(ScribeFontTest, LaysTextsOut)
{
    // A at 0, the pen then at 60 + 20; the missing blank adds 20 + 50: B starts at 150.
    std::unique_ptr<Part> part(font.makeTextPart("a b", -1, nullptr));
    ASSERT_TRUE(part);
    ASSERT_EQ(part->islandCount(), 3);
    Extent box = ScribeBox(*part);
    EXPECT_DOUBLE_EQ(box.minX(), 0);
    EXPECT_DOUBLE_EQ(box.maxX(), 190);
    EXPECT_DOUBLE_EQ(box.minY(), -50);
    EXPECT_DOUBLE_EQ(box.maxY(), 50);
    Extent b;
    part->island(2)->extents(b, 2220);
    EXPECT_DOUBLE_EQ(b.minX(), 150);

    struct Case {
        int alignment;
        double minX, maxX;
    } cases[] = {{1, -190, 0}, {0, -95, 95}, {5, -95, 95}};
    for (const Case& c : cases) {
        std::unique_ptr<Part> aligned(font.makeTextPart("A B", c.alignment, nullptr));
        Extent e = ScribeBox(*aligned);
        EXPECT_DOUBLE_EQ(e.minX(), c.minX) << c.alignment;
        EXPECT_DOUBLE_EQ(e.maxX(), c.maxX) << c.alignment;
    }
    EXPECT_EQ(font.makeTextPart("??", 0, nullptr), nullptr);
}

TEST_F(ScribeFontTest, StrokesOfATextElement)
{
    DynPtrArray<Island> strokes;
    TextElement none("?-?", 0, 0, 10, 0, 0, 1);
    EXPECT_EQ(font.textElementStrokes(none, strokes), 0);
    EXPECT_EQ(strokes.count(), 0);

    // Ten units high, starting at (100, 200): "AB" is 60 + 20 + 40 font units, so 12 long.
    TextElement ab("ab", 100, 200, 10, -1, 0, 1);
    ASSERT_EQ(font.textElementStrokes(ab, strokes), 3);
    Extent box = StrokesBox(strokes);
    EXPECT_NEAR(box.minX(), 100, 1e-9);
    EXPECT_NEAR(box.maxX(), 112, 1e-9);
    EXPECT_NEAR(box.minY(), 195, 1e-9);
    EXPECT_NEAR(box.maxY(), 205, 1e-9);

    // Turned a quarter: the strokes run up from the anchor.
    DynPtrArray<Island> turned;
    TextElement up("AB", 0, 0, 10, -1, 90, 1);
    ASSERT_EQ(font.textElementStrokes(up, turned), 3);
    Extent u = StrokesBox(turned);
    EXPECT_NEAR(u.minY(), 0, 1e-9);
    EXPECT_NEAR(u.maxY(), 12, 1e-9);
    EXPECT_NEAR(u.minX(), -5, 1e-9);
}

// The installation's font has every character labels use, each 100 units high; its strokes of "AZ09-/.#"
// go to a drawing that ezdxf reads back (34 lines).
TEST(ShippedScribeFont, HasEveryLabelCharacterAndDrawsThem)
{
    RegisterIslandTypes();
    ScribeFont font;
    ASSERT_EQ(font.load(SOURCE_DIR "/geometry/fonts/SCRIBE.FNT"), 40);
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-/.#")) {
        std::unique_ptr<Part> glyph(font.glyphCopy(c));
        ASSERT_TRUE(glyph) << c;
        Extent box;
        glyph->extents(box, 2220);
        EXPECT_LE(box.maxY(), 100) << c;
        EXPECT_GE(box.minX(), 0) << c;
    }
    std::unique_ptr<Part> text(font.makeTextPart("AZ09-/.#", -1, nullptr));
    ASSERT_TRUE(text);
    EXPECT_EQ(ScribeLineCount(*text), 34);
    EXPECT_EQ(text->writeDxf(BINARY_DIR "/geometry/scribe_text.dxf", false), 1);
}

} // namespace
