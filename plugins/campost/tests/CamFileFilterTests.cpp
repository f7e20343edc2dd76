// The CAM file filter reading part lists line by line as the host drives it: profiles, holes, the item's
// texts and numbers, and the end mark anywhere.

#include "plugins/campost/CamFileFilter.h"
#include "plugins/common/tests/PluginTestKit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using plugintest::ParsedCommand;

// Every line through parse until it answers nothing, as the reader's text loop.
std::vector<ParsedCommand> CamRead(CamFileFilter& cam, const std::vector<std::string>& lines)
{
    std::vector<ParsedCommand> out;
    for (const std::string& line : lines) {
        int at = 0;
        const int end = static_cast<int>(line.size());
        int stalled = 0;
        while (at < end && stalled <= 3) {
            const int before = at;
            ParsedCommand p = plugintest::ParseOnce(cam, line.c_str(), at);
            EXPECT_LE(at, end);
            if (p.code < 0)
                break;
            out.push_back(p);
            stalled = at <= before ? stalled + 1 : 0;
        }
    }
    return out;
}

struct CamRun {
    plugintest::ScriptedHost host;
    CamFileFilter cam{host.get()};
    CamRun()
    {
        cam.initialise(0, 3000, 1500, 1, 1, 0, 0);
        cam.setDecimalPlaces(3);
        cam.transform.setAbsolute();
    }
};

TEST(CamFileFilter, AnswersAsAnInputFilter)
{
    CamRun run;
    EXPECT_STREQ(run.cam.toolSupport(), "*FILTER*");
    EXPECT_EQ(run.cam.isBinary(), 0);
}

TEST(CamFileFilter, ListsAndTheirEdges)
{
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"three points: tool on, two moves, tool off",
         {"* Profile, No of points", "3", "0 0 0", "10 0 0", "10 10 0", "*"},
         {PplToolOnCommand, PplMoveCommand, PplMoveCommand, PplToolOffCommand}},
        {"a point line starting with * is skipped and not counted",
         {"* Profile, No of points", "3", "0 0 0", "* note", "10 0 0", "10 10 0", "*"},
         {PplToolOnCommand, PplMoveCommand, PplMoveCommand, PplToolOffCommand}},
        {"END*OF*FILE inside a list ends the cut and the list",
         {"* Profile, No of points", "4", "0 0 0", "10 0 0", "xx END*OF*FILE", "10 10 0"},
         {PplToolOnCommand, PplMoveCommand, PplToolOffCommand}},
        {"two holes: on, circle, off, on, circle, off",
         {"* No. of lines of drill data", "2", "40 A 40 10", "80 A 40 10", "*"},
         {PplToolOnCommand, PplArcCommand, PplToolOffCommand, PplToolOnCommand, PplArcCommand,
          PplToolOffCommand}},
        {"the column header inside a list leaves it going",
         {"* Profile, No of points", "2", "*  X-ABS A      DIM     TOOL", "0 0 0", "5 0 0", "*"},
         {PplToolOnCommand, PplMoveCommand, PplToolOffCommand}},
    };
    for (const Case& c : cases) {
        CamRun run;
        EXPECT_EQ(plugintest::Codes(CamRead(run.cam, c.lines)), c.codes) << c.what;
    }
}

TEST(CamFileFilter, TheItemsTextsAndNumbers)
{
    CamRun run;
    const std::vector<ParsedCommand> got =
        CamRead(run.cam, {"* Contract : C1234 PHASE-2", "   * Mark : M17 x", "* Grade", "S275", "* Stock Size",
                          "1250 X 2.5 X 3", "* Component No.", "COMP-1", "* Quantity", "12"});
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[0].code, PplContractCommand);
    EXPECT_EQ(got[0].text, "C1234");
    EXPECT_EQ(got[1].code, PplMarkCommand);
    EXPECT_EQ(got[1].text, "M17");
    EXPECT_EQ(got[2].code, PplMaterialCommand);
    EXPECT_EQ(got[2].text, "S275");
    EXPECT_EQ(got[3].code, PplGaugeCommand);
    EXPECT_DOUBLE_EQ(got[3].values.at(0), 2.5) << "the number after the first X";
    EXPECT_EQ(got[4].code, PplComponentCommand);
    EXPECT_EQ(got[4].text, "COMP-1");
    EXPECT_EQ(got[5].code, PplQuantityCommand);
    EXPECT_DOUBLE_EQ(got[5].values.at(0), 12);
}

TEST(CamFileFilter, YIsTurnedOverBeforeTheTransform)
{
    // Home at the bottom left: a file y of 100 is -100 on the drawing; home at the top left of a 1500 long
    // sheet, the same point comes out where that corner's inverse puts it.
    for (int corner : {0, 3}) {
        CamRun run;
        run.cam.initialise(corner, 3000, 1500, 1, 1, 0, 0);
        run.cam.transform.setAbsolute();
        const auto got = CamRead(run.cam, {"* Profile, No of points", "2", "0 0 0", "50 100 0", "*"});
        ASSERT_EQ(got.size(), 3u);
        double x = 0, y = 0;
        run.cam.transform.fromMachine(50, -100, x, y);
        EXPECT_NEAR(got[1].values.at(2), x, 1e-9) << corner;
        EXPECT_NEAR(got[1].values.at(3), y, 1e-9) << corner;
        if (corner == 0) {
            EXPECT_NEAR(got[1].values.at(3), -100, 1e-9);
        }
    }
}

TEST(CamFileFilter, TheFixtureFile)
{
    CamRun run;
    std::ifstream in(SOURCE_DIR "/plugins/tests/fixtures/part.CAM");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_GT(lines.size(), 20u);
    const auto got = CamRead(run.cam, lines);
    const std::vector<int> expected = {PplContractCommand, PplMarkCommand, PplMaterialCommand, PplGaugeCommand,
                                       PplComponentCommand, PplQuantityCommand, PplToolOnCommand, PplMoveCommand,
                                       PplMoveCommand, PplMoveCommand, PplMoveCommand, PplToolOffCommand,
                                       PplToolOnCommand, PplArcCommand, PplToolOffCommand, PplToolOnCommand,
                                       PplArcCommand, PplToolOffCommand, PplToolOffCommand};
    EXPECT_EQ(plugintest::Codes(got), expected);
    // The first hole: centre (40, -40), diameter 10, started on its right.
    ASSERT_EQ(got.size(), expected.size());
    const std::vector<double> hole = {45, -40, 45, -40, 40, -40, 0, 0};
    ASSERT_EQ(got[13].values.size(), hole.size());
    for (size_t i = 0; i < hole.size(); ++i)
        EXPECT_NEAR(got[13].values[i], hole[i], 1e-9) << i;
}

}
