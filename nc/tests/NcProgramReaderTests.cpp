// Programs read back through zovizpost: the commands of each line, the drawn elements, the running cut
// length, arcs that close into circles.

#include "geometry/CircleElement.h"
#include "geometry/PathElement.h"
#include "geometry/TextElement.h"
#include "nc/NcProgramReader.h"
#include "nc/tests/NcTestKit.h"
#include "tables/machines/Machine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class NcProgramReaderTest : public nctest::NcTest {
protected:
    Machine zoviz;
    void SetUp() override
    {
        NcTest::SetUp();
        zoviz.name = "Zoviz";
        zoviz.sizeX = 3000;
        zoviz.sizeY = 1500;
        zoviz.ncDecimals = 2;
        zoviz.pluginPath = nctest::PluginPath("zovizpost");
    }
};

TEST_F(NcProgramReaderTest, GoldenProgramLengthsAndRanges)
{
    NcProgramReader reader(&zoviz, false);
    ASSERT_EQ(reader.plugin().created(), 1);
    std::vector<String> lines;
    ASSERT_TRUE(NcProgramReader::readProgramLines(SOURCE_DIR "/plugins/zovizpost/tests/golden/zoviz-cut.B3", lines));
    ASSERT_EQ(lines.size(), 32u);
    EXPECT_GT(reader.parseText(lines, nullptr, false), 30);
    EXPECT_EQ(reader.buildElements(), 9) << "two traverses, six straight cuts and the arc";
    // Lead-in 10, cut 90, a quarter of radius 50, 150 and 50 back, and the marker's 10.
    const double cut = 10 + 90 + 25 * 3.14159265358979 + 150 + 50 + 10;
    EXPECT_NEAR(reader.totalLength(), cut, cut * 0.001);
    EXPECT_DOUBLE_EQ(reader.lengthAtLine(31), reader.totalLength());
    EXPECT_DOUBLE_EQ(reader.lengthAtLine(8), 0) << "nothing cut before the tool comes on";
    EXPECT_EQ(reader.lineKind(0), 3) << "a remark line";
    // Line 16 is the arc (G02...): one command, one element, ending at (250, 50).
    EXPECT_EQ(reader.commandRange(16, false), reader.commandRange(16, true));
    const int arc = reader.lineElements(16, true);
    ASSERT_GE(arc, 0);
    Point3 end = reader.element(arc)->endPoint();
    EXPECT_NEAR(end.x, 250, 1e-6);
    EXPECT_NEAR(end.y, 50, 1e-6);
    Point3 after = reader.positionAfterLine(16);
    EXPECT_NEAR(after.x, 250, 1e-6);
    reader.clear();
    EXPECT_EQ(reader.commandCount(), 0);
    EXPECT_EQ(reader.elementCount(), 0);

    // The features program, in the second dialect (tool on M03, off M05), cuts 100 to its last line.
    zoviz.enabledFeatures = "FT0";
    NcProgramReader features(&zoviz, false);
    features.prepare("8.B3");
    std::vector<String> featureLines;
    ASSERT_TRUE(NcProgramReader::readProgramLines(SOURCE_DIR "/plugins/zovizpost/tests/golden/zoviz-features.B3",
                                                  featureLines));
    features.parseText(featureLines, nullptr, false);
    EXPECT_GT(features.buildElements(), 0);
    EXPECT_NEAR(features.totalLength(), 100, 0.1);
    EXPECT_DOUBLE_EQ(features.lengthAtLine(int(featureLines.size()) - 1), features.totalLength());
}

TEST_F(NcProgramReaderTest, ArcsClosingWithinTheToleranceAreCircles)
{
    NcProgramReader reader(&zoviz, false);
    ASSERT_EQ(reader.plugin().created(), 1);
    // Centre (9, 0), radius 1: sweeps of 0.05 and of 180 degrees.
    std::vector<String> lines = {"G90", "G00X10.000Y0.000", "M04", "G03X9.99999962Y0.00087266I9.000J0.000",
                                 "G03X8.000Y0.000I9.000J0.000", "M03"};
    reader.parseText(lines, nullptr, false);
    ASSERT_EQ(reader.buildElements(), 3);
    EXPECT_EQ(reader.element(1)->typeId(), CircleElement::TypeId);
    EXPECT_NE(reader.element(2)->typeId(), CircleElement::TypeId) << "a half turn stays an arc";
    EXPECT_NEAR(reader.totalLength(), 2 * 3.14159265358979 + 3.14159265358979, 1e-3);
}

}

namespace {

// A program whose moves leave the geometry's working range builds nothing (1e23 to 1e308 were taken, and an
// area or length of them overflows), and says which command it was; a torch count past any gantry's, or one
// that is no int, is one torch.
TEST_F(NcProgramReaderTest, GeometryBeyondTheWorkingRangeBuildsNothing)
{
    struct Case {
        const char* move;
        int beyond;   // the command's index, -1 none
    } cases[] = {{"G01X100.000Y500.000", -1},
                 {"G01X100000000000000000000000.000Y500.000", 3},
                 {"G01X100.000Y-10000000000.000", 3},
                 {"G02X10.000Y0.000I1000000000000.000J0.000", 3},
                 // A number is read whole: an exponent is part of it, and one that is no number is none.
                 {"G01X1e308Y100.000", 3},
                 {"G01X1e2Y500.000", -1},
                 {"G01X1eY100.000", 3},
                 {"G01X1.5.3Y100.000", 3},
                 {"G01X1e-999999Y500.000", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        NcProgramReader reader(&zoviz, false);
        ASSERT_EQ(reader.plugin().created(), 1);
        std::vector<String> lines = {"G90", "G00X0.000Y500.000", "M04", c.move, "M03"};
        reader.parseText(lines, nullptr, false);
        const int built = reader.buildElements();
        EXPECT_EQ(reader.beyondRangeCommand(), c.beyond);
        if (c.beyond >= 0) {
            EXPECT_EQ(built, 0);
            EXPECT_EQ(reader.elementCount(), 0);
        } else {
            EXPECT_EQ(built, 2);
        }
    }
    for (const char* torches : {"(MULTITORCH 2147483648 100)", "(MULTITORCH 5000 1)", "(MULTITORCH -3 1)"}) {
        NcProgramReader reader(&zoviz, false);
        std::vector<String> lines = {"(HOME=TOP RIGHT)", torches, "G90", "G00X0.000Y500.000", "M04",
                                     "G01X100.000Y500.000", "M03"};
        reader.parseText(lines, nullptr, false);
        EXPECT_EQ(reader.buildElements(), 2) << torches << ": one torch";
    }
}

TEST_F(NcProgramReaderTest, TorchCopiesCountEveryTorch)
{
    NcProgramReader reader(&zoviz, false);
    ASSERT_EQ(reader.plugin().created(), 1);
    std::vector<String> lines = {"(HOME=TOP RIGHT)", "(MULTITORCH 3 100)", "G90", "G00X0.000Y500.000", "M04",
                                 "G01X100.000Y500.000", "M03"};
    reader.parseText(lines, nullptr, false);
    ASSERT_EQ(reader.buildElements(), 4) << "the traverse, the cut and two copies";
    EXPECT_NEAR(reader.totalLength(), 300, 1e-6);
    const double y = reader.element(1)->startPoint().y;
    EXPECT_NEAR(reader.element(2)->startPoint().y, y - 100, 1e-6) << "copies go down from a top home corner";
    EXPECT_NEAR(reader.element(3)->startPoint().y, y - 200, 1e-6);
}

}

namespace {

TEST_F(NcProgramReaderTest, AParserThatDoesNotMoveOnEndsTheLine)
{
    zoviz.pluginPath = nctest::PluginPath("bad/stuckpost");
    NcProgramReader reader(&zoviz, false);
    ASSERT_EQ(reader.plugin().created(), 1);
    std::vector<String> lines = {"G01X1Y1", "G01X2Y2"};
    // A filter may answer a few commands from one place (a tool change before its entity); one that never
    // moves on is left after the fourth.
    EXPECT_EQ(reader.parseText(lines, nullptr, false), 8) << "four commands a line, then the next line";
    EXPECT_EQ(reader.commandRange(1, true), 7);
}

}

namespace {

TEST_F(NcProgramReaderTest, LinesAfterTheEndOfTheSheetAreOutsideTheProgram)
{
    NcProgramReader reader(&zoviz, false);
    ASSERT_EQ(reader.plugin().created(), 1);
    EXPECT_STREQ(reader.plugin().extension().c_str(), "B3");
    EXPECT_STREQ(reader.description().c_str(), "Zoviz Post Processor");
    std::vector<String> lines = {"G90", "G01X10.000Y0.000", "(END OF SHEET)", "G01X20.000Y0.000", "M30"};
    reader.parseText(lines, nullptr, false);
    EXPECT_EQ(reader.lineKind(1), 0);
    EXPECT_EQ(reader.lineKind(3), 1);
    EXPECT_EQ(reader.lineKind(4), 1);
    EXPECT_EQ(reader.commandRange(4, true), reader.commandRange(1, true)) << "no command kept after the end";
}

}

namespace {

// recpost's own small language: a subroutine defined after the end of the sheet and called twice.
TEST_F(NcProgramReaderTest, SubroutineBodiesAreSkippedOrCopiedAfterEachCall)
{
    zoviz.pluginPath = nctest::PluginPath("recpost");
    const std::vector<String> program = {"LINE 0 0 10 0", "CALL 1",   "LINE 10 0 10 10", "CALL 1",
                                         "(END OF SHEET)", "SUB 1",   "LINE 0 0 5 5",    "ENDSUB"};
    {
        NcProgramReader reader(&zoviz, false);
        ASSERT_EQ(reader.plugin().created(), 1);
        std::vector<String> lines = program;
        reader.parseText(lines, nullptr, false);
        EXPECT_EQ(lines.size(), program.size());
        EXPECT_EQ(reader.buildElements(), 2) << "the body is not drawn without expansion";
        for (int line : {5, 6, 7})
            EXPECT_EQ(reader.lineKind(line), 1) << line;
    }
    NcProgramReader reader(&zoviz, false);
    std::vector<std::string> statuses;
    reader.status = [&](const char* text) { statuses.emplace_back(text); };
    std::vector<String> lines = program;
    reader.parseText(lines, nullptr, true);
    const std::vector<std::string> expanded = {"LINE 0 0 10 0", "CALL 1",   "SUB 1", "LINE 0 0 5 5", "ENDSUB",
                                               "LINE 10 0 10 10", "CALL 1", "SUB 1", "LINE 0 0 5 5", "ENDSUB",
                                               "(END OF SHEET)", "SUB 1",  "LINE 0 0 5 5", "ENDSUB"};
    ASSERT_EQ(lines.size(), expanded.size());
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_STREQ(lines[i].c_str(), expanded[i].c_str()) << i;
    EXPECT_EQ(reader.buildElements(), 4) << "each call draws the body once; the definition is not drawn";
    EXPECT_EQ(reader.lineKind(3), 0);
    EXPECT_EQ(reader.lineKind(12), 1);
    const std::vector<std::string> told = {DictionaryText(927), "Expanding Subroutines", DictionaryText(713)};
    EXPECT_EQ(statuses, told);
}

// Texts of a marking program: one element, or with "FT*19" two lines split at the middle field.
TEST_F(NcProgramReaderTest, TextsBecomeTextElements)
{
    struct Case {
        const char* features;
        std::vector<std::string> texts;
    } cases[] = {
        {"", {"A1,B2,C3"}},
        {"FT*19", {"C3", "A1,B2"}},
    };
    for (const Case& c : cases) {
        zoviz.pluginPath = nctest::PluginPath("recpost");
        zoviz.enabledFeatures = c.features;
        NcProgramReader reader(&zoviz, false);
        std::vector<String> lines = {"TEXT 100 50 0 0 0 A1,B2,C3"};
        ASSERT_EQ(reader.parseText(lines, nullptr, false), 1);
        ASSERT_EQ(reader.buildElements(), int(c.texts.size()));
        for (size_t i = 0; i < c.texts.size(); ++i) {
            auto* text = static_cast<TextElement*>(reader.element(int(i)));
            EXPECT_STREQ(text->text.c_str(), c.texts[i].c_str());
            EXPECT_DOUBLE_EQ(text->height, 12.0) << "no height: 12 on a metric system";
        }
    }
}

}
