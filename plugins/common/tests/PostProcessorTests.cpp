// The post-processor base through the plain-word controller: text output rules, deferred lead-ins, the
// program-level moves, feeds and the parsing support.

#include "plugins/basepost/BasePost.h"
#include "plugins/common/tests/PluginTestKit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

// The runs in this file share this one path, so each text has to be read back before the next run
// replaces the file.
std::string BaseOutputPath()
{
    return std::string(BINARY_DIR) + "/plugins/base-output.nc";
}

// What the controller writes to its NC file while `steps` run, line ends as "\n".
std::string WrittenBy(BasePost& post, const std::function<void()>& steps)
{
    post.initialise(0, 3000, 1500, 1, 1, 0, 0);
    post.setDecimalPlaces(1);
    EXPECT_EQ(post.fileCreate(BaseOutputPath().c_str(), 0), 1);
    steps();
    // Closing has to come before reading, because pending words reach the file only then. That is
    // how "TAIL" gets written without a line end.
    EXPECT_EQ(post.fileClose(), 1);
    std::ifstream in(BaseOutputPath(), std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    std::string plain;
    // Only a carriage return directly before a line feed is dropped. A lone one stays in the text
    // and fails the comparison.
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            plain += text[i];
    return plain;
}

TEST(PostProcessorBase, LinesBlocksAndRemarks)
{
    BasePost post(nullptr);
    EXPECT_EQ(WrittenBy(post, [&] { post.writeBlockText(""); }), "") << "an empty block writes nothing";
    EXPECT_EQ(WrittenBy(post, [&] { post.writeBlock(nullptr); post.newLine(); }), "\n") << "newLine: one empty line";
    // Words wait on an open line. An empty block then ends that line, although it writes nothing
    // when no words are pending.
    EXPECT_EQ(WrittenBy(post, [&] { post.writeWords("G41"); post.writeBlockText(""); }), "G41\n");
    EXPECT_EQ(WrittenBy(post, [&] { post.writeWords("G41"); post.remark("ON"); }), "G41(ON)\n")
        << "a remark ends the line that holds pending words";
    EXPECT_EQ(WrittenBy(post, [&] { post.suppressRemarks(1); post.remark("GONE"); post.writeBlock("M30"); }),
              "M30\n");
    // All runs in this test use the same controller, so suppression is lifted again before the
    // long remark further down.
    post.suppressRemarks(0);
    EXPECT_EQ(WrittenBy(post, [&] { post.writeWords("TAIL"); }), "TAIL") << "closing writes what is pending";
    std::string longText(1500, 'a');
    // The size is one opening parenthesis, 1023 characters of the 1500, then the closing
    // parenthesis and the line feed: 1026 in all.
    EXPECT_EQ(WrittenBy(post, [&] { post.remark("%s", longText.c_str()); }).size(), 1u + 1023 + 2)
        << "a formatted text is cut to 1023 characters; the closer still follows";
}

TEST(PostProcessorBase, BlockNumbersFromTheTemplate)
{
    BasePost post(nullptr);
    std::string text = WrittenBy(post, [&] {
        // The counter is used first and stepped afterwards: 10, then 15. The "no block" prefix is
        // stripped from its line, which takes no number, so O7 leaves no gap between N10 and N15.
        post.blockTemplate.assign("N%i ");
        post.blockCounter = 10;
        post.blockStep = 5;
        post.writeBlock("G00");
        post.writeBlock("no blockO7");
        post.writeBlock("G01");
    });
    EXPECT_EQ(text, "N10 G00\nO7\nN15 G01\n");
}

TEST(PostProcessorBase, DeferredLeadInFollowsTheFeed)
{
    plugintest::ScriptedHost host;
    host.numbers["TI03"] = 1200;
    BasePost post(host.get());
    std::string text = WrittenBy(post, [&] {
        post.blockTemplate.assign("N%i ");
        post.writeBlock("G00");
        // From here the move and SKIP are held back. The feed line and M07 therefore come out
        // ahead of G01 X10.0 Y0.0, although the move was issued first, and they take N2 and N3.
        post.leadInStart();
        post.lineTo(10, 0);
        post.writeBlock("no blockSKIP");
        post.leadInEnd();
        post.writeBlock("M08");
    });
    EXPECT_EQ(text, "N1 G00\nN2 G01 F1200\nN3 M07\nN4 G01 X10.0 Y0.0\nSKIP\nN5 M08\n")
        << "held lines are numbered when they are written, in their order";
}

TEST(PostProcessorBase, PierceCrossAndEndOfSheet)
{
    plugintest::ScriptedHost host;
    host.numbers = {{"TI07", 1.5}, {"TI23", 0}};
    BasePost post(host.get());
    EXPECT_EQ(WrittenBy(post, [&] { post.pierce(5, 5); }), "G00 X5.0 Y5.0\n(PIERCE)\nM07\nG04 P1.50\nM08\n");
    // The same controller picks up the new entry, so the host's numbers are looked up while it
    // works and not just once at construction.
    host.numbers["TI104"] = 1;
    EXPECT_EQ(WrittenBy(post, [&] { post.pierce(5, 5); }), "G00 X5.0 Y5.0\n(PIERCE)\nM07\nM08\n")
        << "TI104 leaves out the dwell";
    EXPECT_EQ(WrittenBy(post, [&] { post.cross(5, 5); }), "") << "TI23 0: no cross";
    EXPECT_EQ(WrittenBy(post, [&] { post.endOfSheet(0, 1, 10); post.nextTable(); }), "(END OF SHEET)\n");
    post.sheetFlags = 1;
    // Only the effect on home matters here, so the text is dropped. Home goes from 0 to the sheet
    // width plus the gap: 3000 + 100 = 3100.
    WrittenBy(post, [&] { post.endOfSheet(1, 1, 100); });
    EXPECT_DOUBLE_EQ(post.homeX, 3100) << "sheet flag 1: home moves to the second table";
}

TEST(PostProcessorBase, FeedsAndCorners)
{
    plugintest::ScriptedHost host;
    host.numbers = {{"TI03", 2000}, {"TI08", 40}, {"TI09", 100}, {"TI10", 5}};
    BasePost post(host.get());
    post.initialise(0, 3000, 1500, 1, 1, 0, 0);
    EXPECT_EQ(post.feedChanged(100.9, 1), 100);
    EXPECT_EQ(post.feedChanged(100.4, 1), 0) << "same integer part";
    EXPECT_EQ(post.feedChanged(0.5, 1), 0) << "below one unit";
    // The feed is stored even when no change is reported: 100.4 replaced 100.9 although the answer
    // was 0. The 0.5 below one unit was not stored.
    EXPECT_DOUBLE_EQ(post.currentFeed, 100.4);
    // With TI03 at 2000 and TI08 at 40, radius 10 gives 1000, radius 0 gives 5 percent or 100, and
    // radius 40 gives the full 2000.
    EXPECT_DOUBLE_EQ(post.smallArcFeed(10, 0), 1000) << "a quarter of TI08: half the feed";
    EXPECT_DOUBLE_EQ(post.smallArcFeed(0, 0), 100) << "radius 0: TI10 percent";
    EXPECT_DOUBLE_EQ(post.smallArcFeed(40, 0), 2000);

    BasePost alone(nullptr);
    // Without a host the limits are the defaults. 361 sets both flags and 360 clears both, so the
    // comparison is strict and each call sets the flags anew instead of adding to them.
    alone.slowCorner(361, 0);
    EXPECT_EQ(alone.cornerAboveLimit + alone.cornerAboveSecondLimit, 2);
    alone.slowCorner(360, 0);
    EXPECT_EQ(alone.cornerAboveLimit + alone.cornerAboveSecondLimit, 0);
}

TEST(PostProcessorBase, ParseRemarkAndNumbers)
{
    BasePost post(nullptr);
    post.initialise(0, 3000, 1500, 1, 1, 0, 0);
    struct Case {
        const char* line;
        int code;
        double value;
        const char* text;
    } cases[] = {
        {"(MATERIAL GALV STEEL)\n", 28, 0, "GALV STEEL"},
        {"(MATERIAL ALU", 28, 0, "ALU"},
        {"(GAUGE 1.5)\n", 29, 1.5, nullptr},
        {"(MULTITORCH 3 250.5)\n", 23, 3, nullptr},
        {"(HOME=TOP RIGHT)\n", 31, 3, nullptr},
        {"(ORIGIN=BOTTOM RIGHT)\n", 30, 2, nullptr},
        {"(PART 12)\n", 1, 0, "PART 12)\n"},
    };
    for (const Case& c : cases) {
        // Parsing starts behind the opening parenthesis, which the caller has already used.
        int at = 1;
        PplArgs* args = post.parseRemark(c.line, at);
        // This has to stop the test, because the lines below read through the pointer.
        ASSERT_NE(args, nullptr) << c.line;
        EXPECT_EQ(args->code, c.code) << c.line;
        EXPECT_EQ(at, static_cast<int>(std::string(c.line).size())) << "the rest of the line is used";
        if (args->count > 0) {
            EXPECT_DOUBLE_EQ(args->values[0], c.value) << c.line;
        }
        if (c.text) {
            EXPECT_STREQ(args->text, c.text) << c.line;
        }
        PplArgsDestroy(args);
    }
    // The corner is left over from the ORIGIN= line in the loop, so this check depends on the loop
    // having used the same controller.
    EXPECT_EQ(post.transform.corner(), 2) << "ORIGIN= sets the transform's corner";

    int at = 0;
    EXPECT_DOUBLE_EQ(PostProcessor::parseNumber(" - 8192.125X", at, '.'), -8192.125)
        << "exact where single precision lost the third decimal";
    // The position stops on the X at index 11, having passed the leading space, the sign, the
    // space after the sign and the digits.
    EXPECT_EQ(at, 11);
    at = 0;
    EXPECT_EQ(PostProcessor::parseInt("  +42;", at), 42);
    EXPECT_EQ(PostProcessor::intAfter("G01 X", "X"), 0) << "a key that ends the line";
    EXPECT_DOUBLE_EQ(PostProcessor::numberAfter("G01 X12.5 Y3", "Y"), 3);
}

}
