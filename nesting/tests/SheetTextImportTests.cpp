// Keyed sheet texts read into sheets: the header, part blocks with leads, annotations and rotations, and
// files that announce more than they hold or are damaged.

#include "foundation/Dictionary.h"
#include "fuzz/FuzzMutator.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "nesting/KeyedSheetText.h"
#include "nesting/Sheet.h"
#include "nesting/tests/NestingTestKit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class KeyedSheetTextTest : public nesttest::NestingTest {
protected:
    // The text in a file of the scratch folder; its path.
    std::string written(const std::string& text, const char* name = "sheet.REL")
    {
        const std::string path = std::string(folder.path.c_str()) + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // The contour's own elements, the lead pieces left out.
    static int ContourElements(Island& island, int* kerf = nullptr)
    {
        int n = 0;
        for (IslandPath* path : island.paths) {
            if (path->isLeadPiece())
                continue;
            n += path->count();
            if (kerf)
                *kerf = path->directionCode;
        }
        return n;
    }
    static std::string Fixture()
    {
        std::ifstream in(SOURCE_DIR "/nesting/tests/keyed/sheet.REL", std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
};

TEST_F(KeyedSheetTextTest, TheFixtureSheet)
{
    Sheet sheet;
    const std::string path = written(Fixture());
    // Three parts announced, two blocks in the file: both kept, the message names index 2, the answer 0.
    EXPECT_EQ(sheet.readTextFile(path.c_str()), 0);
    ASSERT_NE(sheet.outline, nullptr);
    EXPECT_STREQ(sheet.outline->name.c_str(), "SHEET-7");
    Extent box;
    sheet.outline->extents(box, 0);
    EXPECT_NEAR(box.maxX() - box.minX(), 2500, 1e-9);
    EXPECT_NEAR(box.maxY() - box.minY(), 1250, 1e-9);
    ASSERT_NE(sheet.partList, nullptr);
    ASSERT_EQ(sheet.partList->count(), 2);
    std::vector<std::string> titles;
    for (size_t i = 0; i < messages.count(); ++i)
        titles.push_back(messages[i].caption);
    const std::string blockTitle = std::string(DictionaryText(905)) + " 2";
    const std::string annotationTitle = DictionaryText(906);
    EXPECT_EQ(titles, (std::vector<std::string>{annotationTitle, blockTitle}))
        << "the annotation before any contour is told and reading goes on";
    EXPECT_EQ(messages[1].text, path);

    // "material" in lower case is the key; the line after it is skipped, the next one is the name.
    KeyedSheetText text(Fixture());
    KeyedSheetHeader header;
    text.readHeader(header);
    EXPECT_EQ(header.material, "MILD STEEL");
    EXPECT_DOUBLE_EQ(header.thickness, 1.5);
    EXPECT_EQ(header.wireGauge, 16);
    EXPECT_EQ(header.announced, 3);

    Part& first = *sheet.partList->part(0);
    EXPECT_STREQ(first.name.c_str(), "BLANK-A");
    EXPECT_EQ(first.number, 4);
    ASSERT_EQ(first.islandCount(), 1) << "the lead-in line is not a contour";
    Island& plate = *first.island(0);
    int kerf = -1;
    EXPECT_EQ(ContourElements(plate, &kerf), 4);
    EXPECT_TRUE(plate.lead.hasLeadIn()) << "a lead attached where the lead-in ended";
    EXPECT_GT(plate.pathCount(), 1) << "the lead is a path of its own";
    EXPECT_EQ(kerf, 1) << "KERF LEFT";
    // Turned to 90 degrees where the file draws it; the reference point taken at 0 degrees: the corner
    // that was lower left before the turn, now lower right.
    EXPECT_NEAR(first.angle, 90, 1e-9);
    first.extents(box, 751);
    EXPECT_NEAR(box.minX(), 100, 1e-6);
    EXPECT_NEAR(box.maxX(), 300, 1e-6);
    EXPECT_NEAR(first.origin.x, 300, 1e-6);
    EXPECT_NEAR(first.origin.y, 50, 1e-6);

    Part& second = *sheet.partList->part(1);
    EXPECT_STREQ(second.name.c_str(), "BLANK-B");
    ASSERT_EQ(second.islandCount(), 1);
    EXPECT_FALSE(second.island(0)->lead.hasLeadIn()) << "leads off: the lead-in block attaches nothing";
    EXPECT_EQ(ContourElements(*second.island(0)), 4) << "three lines and the arc, the lead-in left out";
    EXPECT_EQ(second.island(0)->pathCount(), 1);
    EXPECT_STREQ(second.island(0)->label.c_str(), "B-5");
}

TEST_F(KeyedSheetTextTest, HeaderKeys)
{
    struct Case {
        const char* what;
        std::string text;
        int result;
        const char* name;
        double length;
    };
    const std::string blockless = "x\nsheet name\nS1\nMaterial\nskipped\nname\nLENGTH\n100\nWIDTH\n50\nSHEET START\n\n";
    const Case cases[] = {
        {"keys in any case; no NUMBER OF PARTS reads no block", blockless, 1, "S1", 100},
        {"no SHEET START: 0, with the outline", "x\nSHEET NAME\nS2\nLENGTH\n7\nWIDTH\n3\n", 0, "S2", 7},
        {"a key on the last line is not found", "x\nSHEET NAME\nS3\nLENGTH\n8\nSHEET START", 0, "S3", 8},
        {"a missing key leaves the rest", "x\nLENGTH\n9\nSHEET NAME\nS4\nSHEET START\nNUMBER OF PARTS\n0\n", 1, "S4",
         0},
        {"control characters and blanks round a key", "x\n\t SHEET NAME \x01\r\nS5\r\nSHEET START\n\n", 1, "S5", 0},
    };
    for (const Case& c : cases) {
        Sheet sheet;
        EXPECT_EQ(sheet.readTextFile(written(c.text).c_str()), c.result) << c.what;
        ASSERT_NE(sheet.outline, nullptr) << c.what;
        EXPECT_STREQ(sheet.outline->name.c_str(), c.name) << c.what;
        Extent box;
        sheet.outline->extents(box, 0);
        EXPECT_NEAR(box.maxX() - box.minX(), c.length, 1e-9) << c.what;
        EXPECT_EQ(sheet.materialIndex, -1) << "no such material: unresolved";
    }
    Sheet none;
    EXPECT_EQ(none.readTextFile((std::string(folder.path.c_str()) + "missing.REL").c_str()), 0);
    EXPECT_EQ(none.partList, nullptr) << "a file that does not open makes no list";
}

// Sizes and coordinates past the geometry's working range (1e23 to 1e308 were taken), and header numbers
// that do not read: the sheet is read no further, the part of that block is not kept, and the user is told
// the line.
TEST_F(KeyedSheetTextTest, ValuesBeyondTheWorkingRangeStopTheSheet)
{
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        const char* what;
        std::string text;
        const char* line;
    } cases[] = {
        {"sheet length", replaced(Fixture(), "LENGTH\n2500\n", "LENGTH\n1e23\n"), "Line 12 "},
        {"a move", replaced(Fixture(), "MOVE\n90\n", "MOVE\n1e308\n"), "Line 41 "},
        // Header numbers that do not read: before, an empty sheet that the import took for a good one.
        {"a length with letters", replaced(Fixture(), "LENGTH\n2500\n", "LENGTH\n25OO\n"), "Line 12: \"25OO\""},
        {"a width of 0", replaced(Fixture(), "WIDTH\n1250\n", "WIDTH\n0\n"), "Line 14: \"0\""},
        {"a negative width", replaced(Fixture(), "WIDTH\n1250\n", "WIDTH\n-1250\n"), "Line 14: \"-1250\""},
        {"a part count in words", replaced(Fixture(), "NUMBER OF PARTS\n3\n", "NUMBER OF PARTS\nthree\n"),
         "Line 17: \"three\""},
        {"a negative part count", replaced(Fixture(), "NUMBER OF PARTS\n3\n", "NUMBER OF PARTS\n-3\n"),
         "Line 17: \"-3\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.shown().clear();
        Sheet sheet;
        const std::string path = written(c.text);
        EXPECT_EQ(sheet.readTextFile(path.c_str()), 0);
        EXPECT_EQ(sheet.partList ? sheet.partList->count() : 0, 0);
        ASSERT_EQ(messages.count(), 1u);
        EXPECT_NE(messages[0].text.find(path), std::string::npos) << messages[0].text;
        EXPECT_NE(messages[0].text.find(c.line), std::string::npos) << messages[0].text;
    }
}

// Damaged copies of the fixture: every read ends, and whatever it says the sheet holds a list and an
// outline it can answer for.
TEST_F(KeyedSheetTextTest, DamagedFilesEndCleanly)
{
    const std::vector<std::string> corpus = {Fixture()};
    FuzzRandom random(3);
    int parts = 0;
    for (int i = 0; i < 400; ++i) {
        const std::string input = FuzzMutate(random, corpus[0], corpus);
        Sheet sheet;
        sheet.readTextFile(written(input).c_str());
        if (sheet.partList) {
            parts += sheet.partList->count();
            Extent box;
            sheet.partList->extents(box, 751);
        }
    }
    EXPECT_GT(parts, 100) << "most damaged copies still hold readable blocks";
}

}
