// Programs read back through zovizpost: the commands of each line, the drawn elements, the running cut
// length, arcs that close into circles.

#include "geometry/CircleElement.h"
#include "geometry/PathElement.h"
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
    EXPECT_EQ(reader.parseText(lines, nullptr, false), 2) << "one command a line, then the next line";
    EXPECT_EQ(reader.commandRange(1, true), 1);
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
