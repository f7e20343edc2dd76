// Word-address output and parsing through a controller that adds only a program number.

#include "plugins/common/WordAddressPostProcessor.h"
#include "plugins/common/tests/PluginTestKit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

class WordAddressTestPost : public WordAddressPostProcessor {
public:
    using WordAddressPostProcessor::WordAddressPostProcessor;
    void programStart(int number) override { writeBlock("O%i", number); }
};

// The caller supplies the controller, so kerf, feed and motion mode are whatever it already holds.
// The file is closed before it is read, so that pending words are included.
std::string WordAddressWritten(WordAddressTestPost& post, double unitFactor, int decimals,
                               const std::function<void()>& steps)
{
    const std::string path = std::string(BINARY_DIR) + "/plugins/word-address.nc";
    post.initialise(0, 3000, 1500, unitFactor, 1, 0, 0);
    post.setDecimalPlaces(decimals);
    EXPECT_EQ(post.fileCreate(path.c_str(), 0), 1);
    steps();
    EXPECT_EQ(post.fileClose(), 1);
    return plugintest::WrittenText(path);
}

TEST(WordAddressOutput, MovesAndWords)
{
    struct Case {
        const char* what;
        double unitFactor;
        int decimals;
        // The steps take the controller as a parameter because the table is built before any
        // controller exists.
        std::function<void(WordAddressTestPost&)> steps;
        const char* expected;
    };
    const Case cases[] = {
        {"a cut of 100 from the origin", 1, 3,
         [](WordAddressTestPost& p) { p.absoluteMotion(); p.moveLinear(100, 0, nullptr); },
         "(ABSOLUTE)\nG90\nG01X100.000Y0.000\n"},
        {"writeX with two decimals", 1, 2, [](WordAddressTestPost& p) { p.writeX(12.345); p.newLine(); },
         "X12.35\n"},
        {"writeX in inches", 1 / 25.4, 3, [](WordAddressTestPost& p) { p.writeX(25.4); p.newLine(); },
         "X1.000\n"},
        {"no decimals", 1, 0, [](WordAddressTestPost& p) { p.writeY(7.6); p.newLine(); }, "Y8\n"},
        {"a traverse to the current position", 1, 3,
         [](WordAddressTestPost& p) { p.absoluteMotion(); p.traverseTo(0, 0, nullptr); }, "(ABSOLUTE)\nG90\n"},
        {"a line shorter than a step", 1, 2,
         [](WordAddressTestPost& p) { p.relativeMotion(); p.moveLinear(0.004, 0, nullptr); },
         "(RELATIVE)\nG91\n"},
        {"a relative arc: centre from the start", 1, 1,
         [](WordAddressTestPost& p) { p.relativeMotion(); p.moveArcClockwise(20, 0, 10, 0, nullptr); },
         "(RELATIVE)\nG91\nG02X20.0Y0.0I10.0J0.0\n"},
        {"kerf words open the next block, once", 1, 1,
         [](WordAddressTestPost& p) {
             p.absoluteMotion();
             // Kerf words get no line of their own. G41 waits and is put in front of the next
             // move, and the second identical call adds nothing. G40 is later put in front of the
             // move to 5, 5 in the same way.
             p.kerfLeft(0, 0);
             p.kerfLeft(0, 0);
             p.moveLinear(5, 0, nullptr);
             p.kerfOff();
             p.moveLinear(5, 5, nullptr);
         },
         "(ABSOLUTE)\nG90\nG41G01X5.0Y0.0\nG40G01X5.0Y5.0\n"},
        {"feed once per change, units, pause, end", 1, 1,
         [](WordAddressTestPost& p) {
             p.writeFeed(1200);
             // The feed equals the one just written, so only one F1200.0 appears.
             p.writeFeed(1200);
             p.metricUnits();
             p.pause();
             p.programEnd();
         },
         "F1200.0\n(METRIC)\nG71\n(PAUSE)\nM00\nM02\n"},
    };
    for (const Case& c : cases) {
        // Each case gets a new controller, because a remembered feed, kerf side or position would
        // suppress words that the next case expects.
        WordAddressTestPost post(nullptr);
        EXPECT_EQ(WordAddressWritten(post, c.unitFactor, c.decimals, [&] { c.steps(post); }), c.expected)
            << c.what;
    }
}

// The codes and values one line gives, group by group.
std::string WordAddressParsed(WordAddressTestPost& post, const char* line)
{
    std::string out;
    int at = 0;
    const int end = static_cast<int>(std::char_traits<char>::length(line));
    // The guard ends the loop after 100 groups, and the check at the bottom ends it as soon as a
    // parse fails to move the position. A parser that stalls thus fails the test instead of
    // hanging it.
    for (int guard = 0; at < end && guard < 100; ++guard) {
        int before = at;
        PplArgs* args = post.parse(line, at);
        if (args) {
            out += std::to_string(args->code);
            for (int i = 0; i < args->count; ++i) {
                // A stream prints 10 as "10", where std::to_string would give "10.000000" and make
                // the expected texts unwieldy.
                std::ostringstream v;
                v << ' ' << args->values[i];
                out += v.str();
            }
            out += ';';
            // The parser hands over ownership of the block, so it is freed here once its values
            // are copied.
            PplArgsDestroy(args);
        }
        EXPECT_GT(at, before) << "the position moves on " << line;
        if (at <= before)
            break;
    }
    return out;
}

TEST(WordAddressParsing, GroupsModalMotionArcsAndDwell)
{
    WordAddressTestPost post(nullptr);
    post.initialise(0, 3000, 1500, 1, 1, 0, 0);
    post.setDecimalPlaces(3);
    post.absoluteMotion();
    // The line answers code 0 and moves nothing, as the next line still starts at 0, 0.
    EXPECT_EQ(WordAddressParsed(post, "X5Y5"), "0;") << "coordinates before any motion";
    // One line gives two commands: the move as start, end and a trailing 0, then the feed. The
    // order of these lines matters, because the following X30 starts at the 10, 20 reached here.
    EXPECT_EQ(WordAddressParsed(post, "G01X10Y20F100"), "6 0 0 10 20 0;13 100;");
    EXPECT_EQ(WordAddressParsed(post, "X30"), "6 10 20 30 20 0;") << "modal motion, Y kept";
    EXPECT_EQ(WordAddressParsed(post, "G04"), "0;");
    // G04 is still in force from the line before. Otherwise F50 would answer "13 50;", as F100 did
    // above.
    EXPECT_EQ(WordAddressParsed(post, "F50"), "0;") << "a feed after a dwell is its time";
    EXPECT_EQ(WordAddressParsed(post, "(PART A)"), "1;");

    // A second controller starts at 0, 0 without the modal state left by the lines above.
    WordAddressTestPost relative(nullptr);
    relative.initialise(0, 3000, 1500, 1, 1, 0, 0);
    relative.setDecimalPlaces(3);
    relative.relativeMotion();
    EXPECT_EQ(WordAddressParsed(relative, "G02X10Y0I5J0"), "7 0 0 10 0 5 0 1 0;")
        << "the centre is measured from the start; clockwise";
    // This arc starts at 10, 0, where the first one ended. Its end is 10 + 10 = 20 and its centre
    // 10 + 5 = 15, and the direction value is 0 for counter-clockwise.
    EXPECT_EQ(WordAddressParsed(relative, "G03X10Y0I5J0"), "7 10 0 20 0 15 0 0 0;");
}

}
