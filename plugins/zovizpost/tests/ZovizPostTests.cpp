// The Zoviz controller in-process on a scripted host: the program frame, tool words, kerf, dwell, tables,
// lead-ins and the parsing of its own words.

#include "plugins/common/tests/PluginTestKit.h"
#include "plugins/zovizpost/ZovizPostProcessor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

// The host is declared before the post because the post's initialiser calls host.get(). The post
// carries state between calls, such as the last M word and the kerf lock, so a run is meant for
// one program.
struct ZovizRun {
    plugintest::ScriptedHost host;
    ZovizPostProcessor post{host.get()};

    // Creates the output file, runs programStart with the given block and then the steps, closes
    // the file and returns its text. The frame therefore precedes whatever the steps write.
    std::string written(const char* features, int number, double tableValue, const std::function<void()>& steps)
    {
        const std::string path = std::string(BINARY_DIR) + "/plugins/zoviz-output.B3";
        post.initialise(0, 3000, 1500, 1, 1, 0, 0);
        post.setDecimalPlaces(3);
        post.activeFeatures.assign(features);
        EXPECT_EQ(post.fileCreate(path.c_str(), 0), 1);
        // Slot 0 carries the program number and slot 3 the table value. With 0 in slot 3 the
        // expected texts have no table word; program 2 with value 3 gives "M79 T2", and program 7
        // with value 1 gives "M79 T1".
        PplArgs* block = PplArgsCreate(0, 5);
        *PplArgsValue(block, 0) = number;
        *PplArgsValue(block, 3) = tableValue;
        // The block is lent to the post for programStart alone. The pointer is cleared before the
        // block is destroyed, so the steps cannot reach freed memory.
        post.currentBlock = block;
        post.programStart(number);
        post.currentBlock = nullptr;
        PplArgsDestroy(block);
        steps();
        EXPECT_EQ(post.fileClose(), 1);
        return plugintest::WrittenText(path);
    }
};

// Compares the whole output with the expected text, so an extra or missing line fails a row just
// as a wrong word does.
TEST(ZovizOutput, ProgramFrameAndTools)
{
    struct Case {
        const char* what;
        const char* features;
        int number;
        double tableValue;
        std::function<void(ZovizPostProcessor&)> steps;
        const char* expected;
    };
    const Case cases[] = {
        {"program 12", "", 12, 0, [](ZovizPostProcessor&) {}, "(12)\n%\nP12\n(STD WADR)\n"},
        {"FT*26 drops the number block", "FT*26", 12, 0, [](ZovizPostProcessor&) {}, "(12)\n%\n(STD WADR)\n"},
        {"cutting tool standard: on M04, off M03; twice on writes once", "", 1, 0,
         [](ZovizPostProcessor& p) { p.toolSelect("CT1"); p.toolOn(); p.toolOn(); p.toolOff(); },
         "(1)\n%\nP1\n(STD WADR)\nM04\nM03\n"},
        {"WADR2: on M03, off M05", "FT0", 1, 0,
         [](ZovizPostProcessor& p) { p.toolSelect("CT2"); p.toolOn(); p.toolOff(); },
         "(1)\n%\nP1\n(WADR2)\nM03\nM05\n"},
        {"the marker selected once, again after a deselect", "", 1, 0,
         [](ZovizPostProcessor& p) {
             // The second select writes nothing because the marker is already active. The deselect
             // writes "M70 T1" and forgets it, so the third select writes "M71 T1" again.
             p.toolSelect("MT4");
             p.toolSelect("MT4");
             p.toolDeselect();
             p.toolSelect("MT4");
         },
         "(1)\n%\nP1\n(STD WADR)\nM71 T1\nM70 T1\nM71 T1\n"},
        {"FT*20: one kerf word until the next program", "FT*20", 1, 0,
         [](ZovizPostProcessor& p) { p.kerfLeft(0, 0); p.kerfRight(0, 0); p.kerfOff(); },
         "(1)\n%\nP1\n(STD WADR)\nG41\n"},
        {"dwells", "", 1, 0, [](ZovizPostProcessor& p) { p.dwell(1.5); p.dwell(0.05); },
         "(1)\n%\nP1\n(STD WADR)\nG04 F1.5\nG04\n"},
        {"an even program on two tables", "", 2, 3, [](ZovizPostProcessor&) {},
         "(2)\n%\nP2\n(STD WADR)\nM79 T2\n"},
        {"an odd one", "", 7, 1, [](ZovizPostProcessor&) {}, "(7)\n%\nP7\n(STD WADR)\nM79 T1\n"},
        {"FT*27: zero after absolute", "FT*27", 1, 0, [](ZovizPostProcessor& p) { p.absoluteMotion(); },
         "(1)\n%\nP1\n(STD WADR)\n(ABSOLUTE)\nG90\nG92X0.000Y0.000\n"},
        {"autoload and the end", "", 1, 0,
         [](ZovizPostProcessor& p) { p.autoReload(4, 0); p.programEnd(); },
         "(1)\n%\nP1\n(STD WADR)\n(AUTOLOAD)\nG103 Q4\n(END OF PROGRAM)\nM30\n"},
        {"end of sheet parking central", "", 1, 0, [](ZovizPostProcessor& p) { p.endOfSheet(1, 1, 50); },
         "(1)\n%\nP1\n(STD WADR)\n(END OF SHEET)\n(PARK CENTRAL)\nM79 T3\n"},
    };
    // A new run per row keeps the kerf lock, dialect and last tool word of one case out of the
    // next.
    for (const Case& c : cases) {
        ZovizRun run;
        EXPECT_EQ(run.written(c.features, c.number, c.tableValue, [&] { c.steps(run.post); }), c.expected)
            << c.what;
    }
}

TEST(ZovizOutput, LeadInAfterItsFeedAndHeightControl)
{
    // The host's numbers come back in the text: TI03 = 1200 as "F1200.0" and TI07 = 0.5 as "G04
    // F0.5". TI91 = 5 lies above CC03 = 2, which is why M14 follows the dwell and M15 precedes the
    // tool off.
    ZovizRun run;
    run.host.numbers["TI03"] = 1200;
    run.host.numbers["TI104"] = 1;
    run.host.numbers["TI07"] = 0.5;
    run.host.numbers["TI91"] = 5;
    run.host.numbers["CC03"] = 2;
    const std::string text = run.written("", 3, 0, [&] {
        ZovizPostProcessor& p = run.post;
        p.absoluteMotion();
        p.toolSelect("CT1");
        p.traverseTo(10, 10, nullptr);
        // The kerf side is set before the tool goes on, and the expected text has G41 ahead of
        // M04. Its G40 comes after the M03 of toolOff.
        p.kerfSetting = 1;
        p.toolOn();
        // The moves to 12 and 14 are held back until the lead-in ends, so that the feed can be
        // written ahead of them.
        p.leadInStart();
        p.lineTo(12, 10);
        p.lineTo(14, 10);
        p.leadInEnd();
        p.lineTo(20, 10);
        p.toolOff();
    });
    EXPECT_EQ(text, "(3)\n%\nP3\n(STD WADR)\n(ABSOLUTE)\nG90\nG00X10.000Y10.000\nG41\nM04\nG04 F0.5\nM14\n"
                    "F1200.0\nG01X12.000Y10.000\nG01X14.000Y10.000\nG01X20.000Y10.000\nM15\nM03\nG40\n")
        << "the feed block comes before the held-back lead-in; height control off while TI91 is above CC03";
}

// Turns a line into a compact trace: the code of each parsed command, a space and its text if it
// has one, then ';'. Code 2 with text CT reads "2 CT;".
std::string ZovizParsed(ZovizPostProcessor& post, const char* line)
{
    std::string out;
    int at = 0;
    const int end = static_cast<int>(std::char_traits<char>::length(line));
    while (at < end) {
        int before = at;
        // parse moves the position on by itself and may answer null for a stretch that yields no
        // command, so null does not end the loop.
        if (PplArgs* args = post.parse(line, at)) {
            out += std::to_string(args->code);
            if (args->text)
                out += std::string(" ") + args->text;
            out += ';';
            // The caller owns the parsed arguments and must destroy them once their text has been
            // copied.
            PplArgsDestroy(args);
        }
        // A parse that does not advance would repeat for ever, so the loop ends there and the
        // comparison shows what is absent.
        if (at <= before)
            break;
    }
    return out;
}

// The same M03 must read as tool off in one dialect and tool on in the other. The standard checks
// share one processor, so the last one also shows that a lone T1 no longer profits from the M70 or
// M71 of an earlier line.
TEST(ZovizParsing, DialectWordsAndToolSelection)
{
    plugintest::ScriptedHost host;
    host.numbers["TI01"] = 1;
    ZovizPostProcessor standard(host.get());
    standard.initialise(0, 3000, 1500, 1, 1, 0, 0);
    EXPECT_EQ(ZovizParsed(standard, "M03"), "3;") << "tool off in the standard dialect";
    EXPECT_EQ(ZovizParsed(standard, "M04"), "2 CT;");
    EXPECT_EQ(ZovizParsed(standard, "G41"), "10;");
    EXPECT_EQ(ZovizParsed(standard, "M71 T1"), "0;17 MT;") << "T1 after M71 selects the marker";
    EXPECT_EQ(ZovizParsed(standard, "M70 T1"), "0;18;");
    EXPECT_EQ(ZovizParsed(standard, "T1"), "0;") << "a T word without M70/M71";

    ZovizPostProcessor wadr2(host.get());
    wadr2.initialise(0, 3000, 1500, 1, 1, 0, 0);
    // The dialect is set through the public field because no program start with FT0 runs here.
    wadr2.wadr2 = 1;
    EXPECT_EQ(ZovizParsed(wadr2, "M03"), "2 CT;") << "tool on in WADR2";
    EXPECT_EQ(ZovizParsed(wadr2, "M05"), "3;");
}

}
