// The P57 controller in-process on a scripted host: reading its function codes back, and the tool codes
// the golden programs do not reach.

#include "plugins/common/tests/PluginTestKit.h"
#include "plugins/p57post/P57PostProcessor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using P57Parsed = plugintest::ParsedCommand;

P57Parsed P57Parse(P57PostProcessor& post, const char* line)
{
    // Each line is parsed from its start and has to be used up to its end, including lines that
    // answer no block.
    int at = 0;
    P57Parsed p = plugintest::ParseOnce(post, line, at);
    EXPECT_EQ(at, static_cast<int>(std::strlen(line))) << line;
    return p;
}

TEST(P57Reading, FunctionCodes)
{
    plugintest::ScriptedHost host;
    P57PostProcessor post(host.get());
    post.initialise(0, 3000, 1500, 1, 1, 0, 0);
    post.setDecimalPlaces(2);
    struct Case {
        const char* line;
        int code;
        std::vector<double> values;
        const char* text;
    };
    // Code -1 and the empty texts come from ParseOnce, which gives them for a missing block and a
    // null text. The tool-on lines carry 0, 0 because nothing has moved yet.
    const Case cases[] = {
        {"41+250", PplDwellCommand, {0.25}, ""},
        {"41", PplDwellCommand, {0}, ""},
        {"39+1500", PplFeedCommand, {1500}, ""},
        {"0", PplStopCommand, {}, ""},
        {"7", PplToolOnCommand, {0, 0}, "CT"},
        {"9", PplToolOnCommand, {0, 0}, "MT"},
        {"13", PplToolOnCommand, {0, 0}, "PT"},
        {"8", PplToolOffCommand, {}, ""},
        {"14", PplToolOffCommand, {}, ""},
        {"15", PplToolSelectCommand, {}, "MT"},
        {"16", PplToolDeselectCommand, {}, ""},
        {"29", PplKerfCommand, {1}, ""},
        {"30", PplKerfCommand, {2}, ""},
        {"38", PplKerfCommand, {0}, ""},
        {"103+4", PplEndOfProgramCommand, {}, ""},
        {"99", PplEndOfProgramCommand, {}, ""},
        {"70", PplUnitsCommand, {1}, ""},
        {"71", PplUnitsCommand, {0}, ""},
        {"79+1", -1, {}, ""},
    };
    // One controller reads all the lines, so their order counts: 71 comes after 70 and leaves
    // metric units for the moves below.
    for (const Case& c : cases) {
        P57Parsed p = P57Parse(post, c.line);
        EXPECT_EQ(p.code, c.code) << c.line;
        EXPECT_EQ(p.values, c.values) << c.line;
        EXPECT_EQ(p.text, c.text) << c.line;
    }
    // 81 and 82 switch the reading's motion: a move after 81 is taken from the last point.
    EXPECT_EQ(P57Parse(post, "82").code, -1);
    // With two decimals, 1000 stands for 10.00. The values are the start, the end and a trailing
    // 0.
    P57Parsed first = P57Parse(post, "+1000+1000");
    EXPECT_EQ(first.values, (std::vector<double>{0, 0, 10, 10, 0}));
    EXPECT_EQ(P57Parse(post, "81").code, -1);
    P57Parsed second = P57Parse(post, "+1000+1000");
    // The same text now ends at 10 + 10 = 20. Had 81 been ignored, the end would have stayed at
    // 10, 10.
    EXPECT_EQ(second.values, (std::vector<double>{10, 10, 20, 20, 0}));
}

TEST(P57Output, AnswersAndTools)
{
    plugintest::ScriptedHost host;
    P57PostProcessor post(host.get());
    // This call also selects PT1. It is made before the file is created, so no printer select code
    // shows up in the expected text.
    EXPECT_STREQ(post.globalSupport("PT1"), "TI03,TI06,TI22,TI23,TI24,TI25,TI45");
    EXPECT_STREQ(post.detailSupport("CT2"), "TI03,TI04,TI07");
    EXPECT_EQ(post.detailSupport("MT4"), nullptr);
    EXPECT_EQ(post.textCapability("PT1"), 1);
    EXPECT_EQ(post.textCapability("MT4"), 0);

    const std::string path = std::string(BINARY_DIR) + "/plugins/p57-output.B3";
    host.numbers["TI03"] = 900;
    post.initialise(0, 3000, 1500, 1, 1, 0, 0);
    post.setDecimalPlaces(1);
    ASSERT_EQ(post.fileCreate(path.c_str(), 0), 1);
    post.toolSelect("MT4");
    // The repeated select and on calls must leave no trace, so 11 and 9 each appear once in the
    // text.
    post.toolSelect("MT4");
    post.toolOn();
    post.toolOn();
    post.toolOff();
    // The marker is already off, so this adds only its deselect code 12 and no second 10.
    post.toolDeselect();
    post.toolSelect("CT2");
    // The kerf side has to be set before toolOn, which writes it as 30 ahead of the 7. The feed is
    // still 900, so there is no second 39+900.
    post.kerfSetting = 2;
    post.toolOn();
    post.toolOff();
    // The remark lines stand between 3 and 4, and the table code 79+3 that endOfSheet passes on
    // follows them.
    post.endOfSheet(1, 1, 20);
    ASSERT_EQ(post.fileClose(), 1);
    // Marker once: select, on with its feed, off, deselect; the cutter with its kerf and feed unchanged.
    EXPECT_EQ(plugintest::WrittenText(path), "11\n9\n39+900\n10\n12\n30\n7\n8\n38\n3\nEND OF SHEET\nPARK CENTRAL\n4\n79+3\n");
}

}
