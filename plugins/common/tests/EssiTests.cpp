// ESSI output and reading through a controller that adds only a program number.

#include "plugins/common/EssiPostProcessor.h"
#include "plugins/common/tests/PluginTestKit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <vector>
#include <string>

namespace {

// Supplies the program number block and counts the calls to parseOther, so that a test can tell a
// line handed to the controller from one the shared parser dealt with itself.
class EssiTestPost : public EssiPostProcessor {
public:
    using EssiPostProcessor::EssiPostProcessor;
    void programStart(int number) override { writeBlock("%i", number); }
    PplArgs* parseOther(const char* line, int& position) override
    {
        ++othersSeen;
        return EssiPostProcessor::parseOther(line, position);
    }
    int othersSeen = 0;
};

// Runs the steps between opening and closing the file and returns its text. The decimals are set
// before the file is opened, so every number in it uses them. Each call uses the same path, so the
// text is read back before another call can replace it.
std::string EssiWritten(EssiTestPost& post, double unitFactor, int decimals, const std::function<void()>& steps)
{
    const std::string path = std::string(BINARY_DIR) + "/plugins/essi.nc";
    post.initialise(0, 3000, 1500, unitFactor, 1, 0, 0);
    post.setDecimalPlaces(decimals);
    EXPECT_EQ(post.fileCreate(path.c_str(), 0), 1);
    steps();
    EXPECT_EQ(post.fileClose(), 1);
    return plugintest::WrittenText(path);
}

TEST(EssiOutput, NumbersMovesAndBlocks)
{
    // Coordinates are signed whole counts of the last decimal, and a zero is its sign alone: at
    // two decimals a move of (0.01, 0) is +1+. An arc adds its centre and one last sign, minus for
    // clockwise and plus for anticlockwise, so +2000++1000+- ends at (20, 0) around (10, 0). With
    // the inch factor, 25.4 becomes 1.00 and is written +100. The feed drops its fraction, 1500.7
    // giving 1500.
    struct Case {
        const char* what;
        double unitFactor;
        int decimals;
        std::function<void(EssiTestPost&)> steps;
        const char* expected;
    };
    // 1234.5 is exact in binary: the formatter rounds it to even, so 12.345 at two decimals is +1234.
    const Case cases[] = {
        {"12.345 at two decimals", 1, 2, [](EssiTestPost& p) { p.writeX(12.345); p.newLine(); }, "+1234\n"},
        {"-0.004 is a lone plus", 1, 2, [](EssiTestPost& p) { p.writeX(-0.004); p.newLine(); }, "+\n"},
        {"-0.006 rounds to a step", 1, 2, [](EssiTestPost& p) { p.writeX(-0.006); p.newLine(); }, "-1\n"},
        {"negatives bring their own sign", 1, 3, [](EssiTestPost& p) { p.writeY(-25.4); p.newLine(); },
         "-25400\n"},
        {"inches", 1 / 25.4, 2, [](EssiTestPost& p) { p.writeX(25.4); p.newLine(); }, "+100\n"},
        {"a relative line below half a step writes nothing", 1, 2,
         [](EssiTestPost& p) { p.relativeMotion(); p.moveLinear(0.004, 0, nullptr); }, "3\nRELATIVE\n4\n81\n"},
        {"one step is written", 1, 2,
         [](EssiTestPost& p) { p.relativeMotion(); p.moveLinear(0.01, 0, nullptr); }, "3\nRELATIVE\n4\n81\n+1+\n"},
        {"a relative traverse below a step writes nothing", 1, 2,
         [](EssiTestPost& p) { p.relativeMotion(); p.traverseTo(0.004, 0.004, nullptr); },
         "3\nRELATIVE\n4\n81\n"},
        {"the clockwise arc", 1, 2,
         [](EssiTestPost& p) { p.relativeMotion(); p.moveArcClockwise(20, 0, 10, 0, nullptr); },
         "3\nRELATIVE\n4\n81\n+2000++1000+-\n"},
        {"an anticlockwise absolute arc", 1, 1,
         [](EssiTestPost& p) { p.absoluteMotion(); p.moveArcAnticlockwise(10, 10, 10, 0, nullptr); },
         "3\nABSOLUTE\n4\n82\n+100+100+100++\n"},
        {"a remark stays open until the next block", 1, 2,
         [](EssiTestPost& p) { p.remark("ONE"); p.remark("TWO"); p.writeBlock("7"); },
         "3\nONE\nTWO\n4\n7\n"},
        {"function codes", 1, 2,
         [](EssiTestPost& p) {
             // The second kerfLeft adds nothing, so 29 appears once, before 30 for the right side
             // and 38 for off.
             p.kerfLeft(0, 0); p.kerfLeft(0, 0); p.kerfRight(0, 0); p.kerfOff(); p.optionalStop();
             p.inchUnits(); p.programEnd();
         },
         "29\n30\n38\n1\n3\nINCH\n4\n70\n63\n"},
        {"pause", 1, 2, [](EssiTestPost& p) { p.pause(); }, "3\nPAUSE\n4\n0\n"},
        {"a changed feed, once", 1, 2, [](EssiTestPost& p) { p.writeFeed(1500.7); p.writeFeed(1500.7); },
         "39+1500\n"},
    };
    // A new host and writer for each case, because kerf side, last feed, motion mode and position
    // would otherwise carry over and change the next case's text.
    for (const Case& c : cases) {
        plugintest::ScriptedHost host;
        EssiTestPost post(host.get());
        EXPECT_EQ(EssiWritten(post, c.unitFactor, c.decimals, [&] { c.steps(post); }), c.expected) << c.what;
    }
}

TEST(EssiOutput, NonFiniteValuesMoveNowhere)
{
    plugintest::ScriptedHost host;
    EssiTestPost post(host.get());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Both values come out as a lone plus, the same as zero, so no "nan" or "inf" text can reach
    // the program.
    EXPECT_EQ(EssiWritten(post, 1, 2, [&] { post.writeX(nan); post.writeY(std::numeric_limits<double>::infinity()); post.newLine(); }), "++\n");
}

using Parsed = plugintest::ParsedCommand;

// A whole line's one block.
Parsed EssiParse(EssiTestPost& post, const char* line)
{
    int at = 0;
    Parsed p = plugintest::ParseOnce(post, line, at);
    // The whole line has to be used up by one call, so this helper suits only lines that hold a
    // single block.
    EXPECT_EQ(at, static_cast<int>(std::strlen(line))) << line;
    return p;
}

TEST(EssiReading, BlocksBackToCommands)
{
    plugintest::ScriptedHost host;
    EssiTestPost post(host.get());
    post.initialise(0, 3000, 1500, 1, 1, 0, 0);
    post.setDecimalPlaces(2);
    // The expected values below depend on this mode: each pair of numbers is a distance from the
    // point before.
    post.relativeMotion();

    Parsed move = EssiParse(post, "+1000-500");
    EXPECT_EQ(move.code, PplMoveCommand);
    // At two decimals 1000 is 10 and -500 is -5. The values are start, end and a flag. The reader
    // keeps its position between calls, so the lines that follow start from here and cannot be
    // reordered.
    EXPECT_EQ(move.values, (std::vector<double>{0, 0, 10, -5, 0}));
    Parsed flagged = EssiParse(post, "$++250");
    // The lone plus is no move in x, and 250 takes y from -5 to -2.5. The leading $ turns the last
    // value to 1.
    EXPECT_EQ(flagged.values, (std::vector<double>{10, -5, 10, -2.5, 1}));
    // The arc of the writer's example, read back: the centre is measured from the start.
    Parsed arc = EssiParse(post, "+2000++1000+-");
    EXPECT_EQ(arc.code, PplArcCommand);
    // From (10, -2.5), 2000 leads to x 30 and 1000 puts the centre at x 20. The 1 after the centre
    // means clockwise, from the closing minus.
    EXPECT_EQ(arc.values, (std::vector<double>{10, -2.5, 30, -2.5, 20, -2.5, 1, 0}));
    Parsed anticlockwise = EssiParse(post, "-2000+-1000++");
    // The closing plus gives 0, anticlockwise, and -2000 leads from x 30 back to 10.
    EXPECT_EQ(anticlockwise.values[6], 0);
    EXPECT_NEAR(anticlockwise.values[2], 10, 1e-9);

    // A remark block: its lines are remarks, its opener and closer nothing.
    EXPECT_EQ(EssiParse(post, "3").code, -1);
    Parsed remark = EssiParse(post, "MATERIAL 304 SS");
    // Inside a remark block the line's first word can select a more specific command, and the text
    // then holds just what follows it.
    EXPECT_EQ(remark.code, PplMaterialCommand);
    EXPECT_EQ(remark.text, "304 SS");
    // Would be a move outside the block; here the open remark has to win, which shows that the
    // reader remembers the 3 from an earlier call.
    EXPECT_EQ(EssiParse(post, "+10+10").code, PplRemarkCommand);
    EXPECT_EQ(EssiParse(post, "4").code, -1);

    // One, three or four signs are not moves: the controller's function codes.
    for (const char* line : {"39+1500", "1+2+3+4", "1+2+3+4+5", "99"}) {
        // The count is taken afresh for each line, so every line must reach parseOther exactly
        // once. Two signs make a move and five make an arc; these lines have one, three, four and
        // none.
        const int before = post.othersSeen;
        EXPECT_EQ(EssiParse(post, line).code, -1) << line;
        EXPECT_EQ(post.othersSeen, before + 1) << line;
    }
}

// What was written is read back to the same points, in both motion modes and with an inch unit factor.
TEST(EssiReading, ReadsBackWhatWasWritten)
{
    for (double unitFactor : {1.0, 1 / 25.4}) {
        for (bool relative : {false, true}) {
            plugintest::ScriptedHost host;
            EssiTestPost writer(host.get());
            const std::string text = EssiWritten(writer, unitFactor, 2, [&] {
                if (relative)
                    writer.relativeMotion();
                else
                    writer.absoluteMotion();
                writer.traverseTo(100, 100, nullptr);
                writer.moveLinear(200, 100, nullptr);
                // A quarter circle of radius 50 from (200, 100) to (250, 50), with end and centre
                // differing so that a mix-up would show.
                writer.moveArcClockwise(250, 50, 200, 50, nullptr);
                writer.moveLinear(100, 50, nullptr);
            });
            // A separate reader starts from the same position as the writer did; the writer itself
            // now stands at the last point. It needs the same unit factor, decimals and motion
            // mode, or the counts would turn into other distances.
            EssiTestPost reader(host.get());
            reader.initialise(0, 3000, 1500, unitFactor, 1, 0, 0);
            reader.setDecimalPlaces(2);
            if (relative)
                reader.relativeMotion();
            else
                reader.absoluteMotion();
            std::vector<Parsed> moves;
            size_t start = 0;
            while (start < text.size()) {
                size_t end = text.find('\n', start);
                std::string line = text.substr(start, end - start);
                start = end + 1;
                // Remark and mode lines are parsed as well, to keep the reader's state in step
                // with the text; just the moves and arcs are kept.
                Parsed p = EssiParse(reader, line.c_str());
                if (p.code == PplMoveCommand || p.code == PplArcCommand)
                    moves.push_back(p);
            }
            // Stops the test here on a wrong count, because the checks below index all four
            // entries.
            ASSERT_EQ(moves.size(), 4u) << text;
            // One written step in drawing units: 0.01 with factor 1, and 0.254 with the inch
            // factor. There 100 is written as 3.94 and reads back as 100.076, which is within a
            // step.
            const double step = 0.01 / unitFactor;
            EXPECT_NEAR(moves[0].values[2], 100, step);
            EXPECT_NEAR(moves[1].values[2], 200, step);
            EXPECT_NEAR(moves[2].values[2], 250, step);
            EXPECT_NEAR(moves[2].values[3], 50, step);
            EXPECT_NEAR(moves[2].values[4], 200, step);
            EXPECT_NEAR(moves[2].values[5], 50, step);
            EXPECT_EQ(moves[2].values[6], 1);
            EXPECT_NEAR(moves[3].values[2], 100, step);
            EXPECT_NEAR(moves[3].values[3], 50, step);
        }
    }
}

}
