// The userpost controller in-process on a scripted host: MACHINE.CFG as it is read and checked, the tool,
// corner and lead-in behaviour its switches choose, and programs read back through its templates.

#include "plugins/common/tests/PluginTestKit.h"
#include "plugins/userpost/UserPostProcessor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// A plain word-address dialect: one word per line, remarks in brackets.
const char* const UserWordAddress = R"(; a word-address dialect
program_start=%%$O%i$
program_end=M30$
line=G01_X%.3f_Y%.3f$
traverse=G00_X%.3f_Y%.3f$
cw_arc=G02_X%.3f_Y%.3f_I%.3f_J%.3f$
ccw_arc=G03_X%.3f_Y%.3f_I%.3f_J%.3f$
feedrate=F%.0f$
stop=M00$
remark_start=(
remark_end=)$
units_mm=G21$
motion_absolute=G90$
motion_relative=G91$
corner_stop_on=M61$
corner_stop_off=M60$
kerf_left=G41$
kerf_off=G40$
[Cutting]
tool_select=T1_M06$
tool_on=M07$
tool_off=M08$
tool_globals=TI02,TI03
[Marking]
tool_select=T4_M06$
tool_on=M09$
tool_off=M10$
tool_globals=TI03,TI22
[Switches]
)";

// The host is declared before the processor because members are built in that order and the
// processor takes host.get() in its own initialiser; swapping them would hand over a pointer from
// a host not yet constructed.
struct UserRun {
    plugintest::ScriptedHost host;
    UserPostProcessor post{host.get()};

    // Runs the steps between opening and closing an output file and returns what landed in it. The
    // config goes in before initialise, and the decimal count is set after it. The file is closed
    // before it is read, so output still buffered is in the text too.
    std::string written(const std::string& config, const std::function<void()>& steps, double unitFactor = 1,
                        int decimals = 3)
    {
        // One fixed path serves all runs, so a later run reuses the file of an earlier one. That
        // works because the text is returned as a string, but tests using this helper must not run
        // at the same time in one build folder.
        const std::string path = std::string(BINARY_DIR) + "/plugins/userpost-output.USR";
        post.loadConfigText(config.c_str());
        post.initialise(0, 3000, 1500, unitFactor, 1, 0, 0);
        post.setDecimalPlaces(decimals);
        EXPECT_EQ(post.fileCreate(path.c_str(), 0), 1);
        steps();
        EXPECT_EQ(post.fileClose(), 1);
        return plugintest::WrittenText(path);
    }
};

TEST(MachineConfigFile, EntriesSectionsAndUnderscores)
{
    // An underscore stands for a space and a dollar for a line end. The text for matching lacks
    // the final line end, since programs are read back line by line. Entries before a section
    // header belong to "NT".
    MachineConfig plain;
    plain.readText("line=G01_X%.3f_Y%.3f$\n");
    EXPECT_STREQ(plain.lookup("line"), "G01 X%.3f Y%.3f\n");
    EXPECT_STREQ(plain.matchText("line"), "G01 X%.3f Y%.3f");
    EXPECT_STREQ(plain.entry(0).section.c_str(), "NT");

    MachineConfig kept;
    // The switch acts from its own line onwards and is not stored as an entry, which is why three
    // lines give a count of two. The carriage return before the last line end is dropped as well.
    kept.readText("traverse=G00_X%.3f_Y%.3f$\nkeep_underscore=1\nline=G01_X%.3f_Y%.3f$\r\n");
    EXPECT_STREQ(kept.lookup("traverse"), "G00 X%.3f Y%.3f\n") << "only lines after the switch keep them";
    EXPECT_STREQ(kept.lookup("line"), "G01_X%.3f_Y%.3f\n");
    EXPECT_EQ(kept.entryCount(), 2);

    // Six entries come out of this: tool_on twice, tool_off, essi, the empty block_step and " key
    // ". The commented line and the one without an equals sign are not counted.
    MachineConfig sections;
    sections.readText("; tool_on=ignored\n[Cutting]\ntool_on=M07$\n[Marking]\ntool_on=M09$\n[Unknown]\n"
                      "tool_off=M10$\n[Switches]\nessi=1.9\nblock_step=\nno equals here\n key =v\n");
    EXPECT_STREQ(sections.lookupInSection("tool_on", "CT1"), "M07\n");
    EXPECT_STREQ(sections.lookupInSection("tool_on", "MT4"), "M09\n");
    // No section here serves a PT tool, and the lookup does not fall back to another family's
    // codes.
    EXPECT_EQ(sections.lookupInSection("tool_on", "PT1"), nullptr);
    EXPECT_STREQ(sections.lookup("tool_on"), "M07\n") << "the first in the file";
    EXPECT_STREQ(sections.lookupInSection("tool_off", "MT4"), "M10\n") << "an unknown section keeps the last";
    // A fraction is cut off, not rounded: 1.9 gives 1.
    EXPECT_EQ(sections.switchValue("essi", 0), 1);
    EXPECT_EQ(sections.switchValue("block_step", 5), 5) << "an empty switch keeps its default";
    EXPECT_STREQ(sections.lookup(" key "), "v") << "keys are taken as they stand";
    EXPECT_EQ(sections.entryCount(), 6);
}

TEST(MachineConfigFile, AtMost102EntriesAndLinesOf249)
{
    std::string text;
    for (int i = 0; i < 103; ++i)
        text += "key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    MachineConfig config;
    config.readText(text.c_str());
    EXPECT_EQ(config.entryCount(), 102);
    EXPECT_STREQ(config.lookup("key101"), "101");
    EXPECT_EQ(config.lookup("key102"), nullptr);
    EXPECT_NE(std::strstr(config.messages().c_str(), "line 103"), nullptr) << config.messages().c_str();

    MachineConfig longLine;
    longLine.readText(("remark_start=" + std::string(300, 'x') + "\nline=G01\n").c_str());
    // The limit covers the whole line: "remark_start=" takes 13 of the 249 characters and leaves
    // 236 for the value. The cut-off rest must not be taken for a new line, which the next lookup
    // confirms.
    EXPECT_EQ(std::strlen(longLine.lookup("remark_start")), 249u - 13u);
    EXPECT_STREQ(longLine.lookup("line"), "G01");
}

// A template is checked against the values its key is written with; a failing one is refused and named.
TEST(MachineConfigFile, TemplatesThatWouldReadWhatIsNotPassedAreRefused)
{
    struct Case {
        const char* line;
        bool taken;
    };
    // The allowed conversions depend on the key. A move is passed two doubles and an arc four, so
    // a third or fifth conversion would read past the arguments. An integer key refuses %.1f and a
    // double key refuses %i. A star would consume an extra int as the width, and %Lf expects a
    // long double. Flags, widths, "lf" and a doubled percent are fine.
    const Case cases[] = {
        {"line=G01_X%.3f_Y%.3f$", true},
        {"line=G01_X%-+08.3lf_Y%g%%$", true},
        {"program_start=O%04i$", true},
        {"block=N%d_", true},
        {"cw_arc=G02X%fY%fI%fJ%f$", true},
        {"stop=M00_%s_%n$", true}, // written as it stands, never formatted
        {"line=G01_X%s$", false},
        {"line=G01_X%.3f%n$", false},
        {"line=G01_X%*f$", false},
        {"line=G01_X%.3f_Y%.3f_Z%.3f$", false},
        {"cw_arc=G02X%fY%fI%fJ%fK%f$", false},
        {"program_start=O%.1f$", false},
        {"feedrate=F%i$", false},
        {"dwell=G04_P%Lf$", false},
        {"auto_load=Q%", false},
    };
    for (const Case& c : cases) {
        MachineConfig config;
        config.readText((std::string("; first\n") + c.line + "\n").c_str());
        const char* key = config.entry(0).key.c_str();
        EXPECT_EQ(config.lookup(key) != nullptr, c.taken) << c.line;
        EXPECT_EQ(config.messages().isEmpty(), c.taken) << c.line;
        if (!c.taken) {
            EXPECT_NE(std::strstr(config.messages().c_str(), "line 2 refused"), nullptr) << config.messages().c_str();
        }
    }

    // A refused template writes nothing, and its message comes in the program as one whole remark: the
    // brackets of the refused lines do not reach it.
    UserRun run;
    // Neither move has a usable template, so both leave no trace. ABSOLUTE appears as a remark
    // without G90 because this config has no motion_absolute line.
    const std::string text = run.written(
        "remark_start=(\nremark_end=)$\nline=G01_X%s)_(Y$\ntraverse=G00_(X%)$\nprogram_start=O%i$\n", [&] {
            run.post.programStart(5);
            run.post.absoluteMotion();
            run.post.traverseTo(5, 0, nullptr);
            run.post.moveLinear(10, 0, nullptr);
        });
    // The messages follow the program number. They quote only the key and the faulty conversion,
    // so a stray bracket from the template cannot close the remark early.
    EXPECT_EQ(text, "O5\n(MACHINE.CFG line 3 refused, line: \"%s\" is not a number conversion)\n"
                    "(MACHINE.CFG line 4 refused, traverse: a conversion that is not a number)\n"
                    "(ABSOLUTE)\n");
}

TEST(UserPostOutput, ToolsCornersAndLeadIns)
{
    struct Case {
        const char* what;
        // The dialect ends with its [Switches] header, so lines added here fall into that section
        // even without a header of their own.
        const char* extra; // lines added to the word-address dialect
        std::function<void(UserPostProcessor&, plugintest::ScriptedHost&)> steps;
        const char* expected;
    };
    const Case cases[] = {
        {"the same tool twice selects once", "",
         [](UserPostProcessor& p, auto&) { p.toolSelect("CT1"); p.toolSelect("CT1"); }, "T1 M06\n"},
        {"FT*18: the second tool stops first", "",
         [](UserPostProcessor& p, auto&) {
             // With this feature active the stop template M00 goes out before a change of tool,
             // but not before the first selection. The doubled percent in program_start comes out
             // as one, because that template is formatted.
             p.activeFeatures.assign("FT*18");
             p.programStart(1);
             p.toolSelect("CT1");
             p.toolSelect("MT4");
         },
         "%\nO1\nT1 M06\nM00\nT4 M06\n"},
        {"tools by family: the marker's codes", "",
         [](UserPostProcessor& p, auto&) {
             p.toolSelect("MT4");
             p.toolOn();
             p.toolOff();
         },
         "T4 M06\nM09\nM10\n"},
        {"non-fly mode: every sharp corner stops", "",
         [](UserPostProcessor& p, plugintest::ScriptedHost& h) {
             // A corner given to slowCorner belongs to the end of the move that follows it.
             // Against the limit of 30, the turns of 90 put M61 after the first and third moves,
             // while the turn of 10 writes nothing.
             h.numbers["TI11"] = 30;
             h.numbers["TI03"] = 1000;
             p.absoluteMotion();
             p.slowCorner(0, 90);
             p.moveLinear(10, 0, nullptr);
             p.slowCorner(0, 10);
             p.moveLinear(20, 0, nullptr);
             p.slowCorner(0, 90);
             p.moveLinear(20, 10, nullptr);
         },
         "(ABSOLUTE)\nG90\nF1000\nG01 X10.000 Y0.000\nM61\nG01 X20.000 Y0.000\nG01 X20.000 Y10.000\nM61\n"},
        {"fly mode: stops switched on and off once", "[Switches]\nfly_mode=1\n",
         [](UserPostProcessor& p, plugintest::ScriptedHost& h) {
             // Here M61 and M60 are states, not single stops: the second turn of 90 repeats
             // nothing because stops are already on, and the turn of 10 brings M60 before the last
             // move.
             h.numbers["TI11"] = 30;
             h.numbers["TI03"] = 1000;
             p.absoluteMotion();
             p.slowCorner(0, 90);
             p.moveLinear(10, 0, nullptr);
             p.slowCorner(0, 90);
             p.moveLinear(10, 10, nullptr);
             p.slowCorner(0, 10);
             p.moveLinear(20, 10, nullptr);
         },
         "(ABSOLUTE)\nG90\nF1000\nG01 X10.000 Y0.000\nM61\nG01 X10.000 Y10.000\nM60\nG01 X20.000 Y10.000\n"},
        {"lead-in feed 0: the lead-in waits for the cut's feed", "",
         [](UserPostProcessor& p, plugintest::ScriptedHost& h) {
             // TI41 is left unset, so the lead-in has no feed of its own and is held back until
             // the cut's feed is known. F1000 then stands before the lead-in and is not repeated
             // for the cut.
             h.numbers["TI03"] = 1000;
             p.absoluteMotion();
             p.leadInStart();
             p.moveLinear(5, 0, nullptr);
             p.leadInEnd();
             p.moveLinear(50, 0, nullptr);
         },
         "(ABSOLUTE)\nG90\nF1000\nG01 X5.000 Y0.000\nG01 X50.000 Y0.000\n"},
        {"lead-in feed 500: written at once with its feed", "",
         [](UserPostProcessor& p, plugintest::ScriptedHost& h) {
             h.numbers["TI03"] = 1000;
             // With its own feed the lead-in need not wait, and the cut writes F1000 because the
             // feed has changed from 500.
             h.numbers["TI41"] = 500;
             p.absoluteMotion();
             p.leadInStart();
             p.moveLinear(5, 0, nullptr);
             p.leadInEnd();
             p.moveLinear(50, 0, nullptr);
         },
         "(ABSOLUTE)\nG90\nF500\nG01 X5.000 Y0.000\nF1000\nG01 X50.000 Y0.000\n"},
        {"a traverse waits for the tool selection", "",
         [](UserPostProcessor& p, auto&) {
             p.absoluteMotion();
             // The traverse is held although it is called first: T1 M06 must precede it, and it
             // must still be out before M07 so that the tool does not start at the old position.
             p.traverseTo(100, 50, nullptr);
             p.toolSelect("CT1");
             p.toolOn();
         },
         "(ABSOLUTE)\nG90\nT1 M06\nG00 X100.000 Y50.000\nM07\n"},
        {"unless the switch is off", "select_before_traverse=0\n",
         [](UserPostProcessor& p, auto&) {
             p.absoluteMotion();
             p.traverseTo(100, 50, nullptr);
             p.toolSelect("CT1");
             p.toolOn();
         },
         "(ABSOLUTE)\nG90\nG00 X100.000 Y50.000\nT1 M06\nM07\n"},
    };
    for (const Case& c : cases) {
        // A fresh run for each case keeps the selected tool, last feed, corner state and any held
        // move from leaking into the next one.
        UserRun run;
        EXPECT_EQ(run.written(std::string(UserWordAddress) + c.extra, [&] { c.steps(run.post, run.host); }),
                  c.expected)
            << c.what;
    }
}

TEST(UserPostOutput, EssiCoordinates)
{
    UserRun run;
    const std::string text = run.written("[Switches]\nessi=1\n", [&] {
        run.post.relativeMotion();
        run.post.moveLinear(0, 0, nullptr); // below a step: nothing
        run.post.writeFeed(0);
        run.post.moveLinear(-0.4, 12.3, nullptr);
        // The numbers are increments: X goes up by 20, Y does not change and gives a lone "+", the
        // centre lies 10 along X and 0 along Y, and the closing "-" marks the clockwise direction.
        run.post.moveArcClockwise(20, 12.3, 10, 12.3, nullptr);
    }, 1, 0);
    // Zero decimals: -0.4 and 0 are a lone "+", 12.3 is 12. Without remark templates no remark is written
    // (its bare text would run into the next block).
    EXPECT_EQ(text, "++12\n+20++10+-\n");
}

// Templates get the machine's units, as the other writers give them: an inch machine gets inches.
TEST(UserPostOutput, TemplateCoordinatesInTheMachinesUnits)
{
    UserRun run;
    const std::string text = run.written(UserWordAddress, [&] {
        // The dialect has no template for inches, so this leaves just the remark.
        run.post.inchUnits();
        run.post.absoluteMotion();
        run.post.moveLinear(25.4, 50.8, nullptr);
        // The centre is written as an absolute point by default: 50.8 and 25.4 become I2 and J1.
        // Measured from the arc's start at X1 Y2 they would have been 1 and -1.
        run.post.moveArcClockwise(76.2, 25.4, 50.8, 25.4, nullptr);
    }, 1 / 25.4, 3);
    EXPECT_EQ(text, "(INCH)\n(ABSOLUTE)\nG90\nG01 X1.000 Y2.000\nG02 X3.000 Y1.000 I2.000 J1.000\n");
}

using UserParsed = plugintest::ParsedCommand;

// Splits the text into lines and parses each until its end is reached, since one line may hold
// several commands. Results with a negative code are dropped.
std::vector<UserParsed> UserReadBack(UserPostProcessor& reader, const std::string& text)
{
    std::vector<UserParsed> all;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // On a last line without a line end, end is npos; the huge count is then clipped by substr
        // to the rest of the text.
        const std::string line = text.substr(start, end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        int at = 0;
        // Stops a parser that does not advance the position from looping forever; the check after
        // the loop turns that into a failure naming the line.
        int guard = 0;
        while (at < static_cast<int>(line.size()) && guard++ < 100) {
            UserParsed p = plugintest::ParseOnce(reader, line.c_str(), at);
            if (p.code >= 0)
                all.push_back(p);
        }
        EXPECT_LT(guard, 100) << line;
    }
    return all;
}

// Reading applies the exact inverse of the writer: the same points back with inch and scale factors too.
TEST(UserPostReading, ReadsBackWhatWasWritten)
{
    // The value is pasted after "essi=", so the third one carries a line break and adds a block
    // template on a line of its own.
    for (const char* essi : {"0", "1", "0\nblock=N%i_"}) {
        for (double unitFactor : {1.0, 1 / 25.4}) {
            const std::string config = std::string(UserWordAddress) + "essi=" + essi + "\n";
            UserRun writer;
            const std::string text = writer.written(config, [&] {
                writer.host.numbers["TI03"] = 1000;
                writer.post.programStart(3);
                writer.post.absoluteMotion();
                writer.post.toolSelect("CT1");
                writer.post.traverseTo(100, 100, nullptr);
                // No step calls toolOn, yet one tool-on is expected below: lineTo itself switches
                // the tool on before the first cut.
                writer.post.lineTo(200, 100);
                writer.post.clockwiseArcTo(250, 50, 200, 50);
                writer.post.lineTo(100, 50);
                writer.post.toolOff();
                writer.post.programEnd();
            }, unitFactor, 2);
            // The reader gets its own host without the feed number, so the 1000 checked below can
            // come only from the text. It needs the writer's config, unit factor and decimals,
            // because the inverse depends on them.
            plugintest::ScriptedHost host;
            UserPostProcessor reader(host.get());
            reader.loadConfigText(config.c_str());
            reader.initialise(0, 3000, 1500, unitFactor, 1, 0, 0);
            reader.setDecimalPlaces(2);
            reader.programStart(0);
            reader.absoluteMotion();
            std::vector<UserParsed> moves;
            int toolOns = 0;
            std::vector<double> feeds;
            for (const UserParsed& p : UserReadBack(reader, text)) {
                if (p.code == PplMoveCommand || p.code == PplArcCommand)
                    moves.push_back(p);
                // The family "CT" must be recovered from the code alone: M07 stands in the
                // [Cutting] section, M09 in [Marking].
                toolOns += p.code == PplToolOnCommand && p.text == "CT";
                if (p.code == PplFeedCommand)
                    feeds.push_back(p.values.at(0));
            }
            const std::string what = std::string("essi ") + essi + " unit factor " + std::to_string(unitFactor) + "\n" + text;
            EXPECT_EQ(toolOns, 1) << what;
            // Compared exactly, unlike the points: the feed must return as 1000 under both unit
            // factors.
            EXPECT_EQ(feeds, std::vector<double>{1000}) << what;
            // The traverse counts as a move too, giving traverse, line, arc and line. The
            // assertion ends the test here on a wrong count, before the indexing below could run
            // past the end.
            ASSERT_EQ(moves.size(), 4u) << what;
            // Two decimals resolve 0.01 of a machine unit, which is 0.01 before the transform at
            // factor 1 and 0.254 at 1/25.4.
            const double step = 0.01 / unitFactor;
            const double expected[4][2] = {{100, 100}, {200, 100}, {250, 50}, {100, 50}};
            for (int i = 0; i < 4; ++i) {
                EXPECT_NEAR(moves[i].values[2], expected[i][0], step) << what;
                EXPECT_NEAR(moves[i].values[3], expected[i][1], step) << what;
            }
            // For an arc, values 4 and 5 hold the centre as an absolute point, whichever form the
            // program used, and value 6 is 1 for clockwise.
            EXPECT_NEAR(moves[2].values[4], 200, step) << what;
            EXPECT_NEAR(moves[2].values[5], 50, step) << what;
            EXPECT_EQ(moves[2].values[6], 1) << what;
            if (std::strstr(essi, "block")) {
                // The traverse is the sixth line written, after the percent sign, O3, the ABSOLUTE
                // remark, G90 and T1 M06.
                EXPECT_NE(text.find("N6 G00 X"), std::string::npos) << what;
            }
        }
    }
}

}
