// The VEXA3 filter over whole buffers: the opening tool on, lines and arcs, records of other types, and
// buffers that end inside a record.

#include "plugins/common/tests/PluginTestKit.h"
#include "plugins/vexa3post/Vexa3FileFilter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using plugintest::ParsedCommand;

std::vector<unsigned char> Vexa3Record(int type, std::vector<float> floats, unsigned char direction)
{
    std::vector<unsigned char> r(Vexa3FileFilter::RecordSize, 0);
    r[7] = static_cast<unsigned char>(type);
    for (size_t i = 0; i < floats.size() && i < 5; ++i)
        std::memcpy(&r[12 + 4 * i], &floats[i], 4);
    r[32] = direction;
    return r;
}

TEST(Vexa3FileFilter, TheFixtureFile)
{
    plugintest::ScriptedHost host;
    Vexa3FileFilter vexa(host.get());
    EXPECT_EQ(vexa.isBinary(), 1);
    EXPECT_STREQ(vexa.toolSupport(), "*FILTER*");
    const auto bytes = plugintest::ReadBytes(SOURCE_DIR "/plugins/tests/fixtures/square.CMP");
    ASSERT_EQ(bytes.size(), 6u * 37);
    const auto got = plugintest::ParseBuffer(vexa, bytes);
    const std::vector<int> expected = {PplToolOnCommand, PplMoveCommand, PplMoveCommand, PplArcCommand,
                                       PplMoveCommand, PplMoveCommand};
    ASSERT_EQ(plugintest::Codes(got), expected) << "the record of type 3 yields nothing";
    EXPECT_EQ(got[0].text, "CT");
    EXPECT_EQ(got[0].values, (std::vector<double>{0, 0}));
    EXPECT_EQ(got[5].values, (std::vector<double>{0, 100, 0, 0, 0}));
}

TEST(Vexa3FileFilter, RecordsAndTails)
{
    plugintest::ScriptedHost host;
    {
        // Centre (10, 0), radius 5, from 0 to 90 degrees: (15, 0) to (10, 5).
        Vexa3FileFilter vexa(host.get());
        const auto got = plugintest::ParseBuffer(vexa, Vexa3Record(2, {10, 0, 5, 0, 90}, 1));
        ASSERT_EQ(got.size(), 2u);
        const std::vector<double> arc = {15, 0, 10, 5, 10, 0, 1, 0};
        ASSERT_EQ(got[1].values.size(), arc.size());
        for (size_t i = 0; i < arc.size(); ++i)
            EXPECT_NEAR(got[1].values[i], arc[i], 1e-6) << i;
    }
    {
        // A type-3 record: nothing, and the position still moves by 37.
        Vexa3FileFilter vexa(host.get());
        auto bytes = Vexa3Record(3, {1, 2, 3, 4, 5}, 0);
        int at = 0;
        PplArgsDestroy(vexa.parseBinary(bytes.data(), at, 37));
        EXPECT_EQ(at, 0) << "the opening tool on leaves the position";
        EXPECT_EQ(vexa.parseBinary(bytes.data(), at, 37), nullptr);
        EXPECT_EQ(at, 37);
    }
    struct Tail {
        const char* what;
        size_t length;
        size_t commands;
    };
    const Tail tails[] = {{"an empty file: the tool on only", 0, 1},
                          {"a 20-byte tail after a line ends with the line", 57, 2},
                          {"a file shorter than a record", 20, 1}};
    for (const Tail& t : tails) {
        Vexa3FileFilter vexa(host.get());
        auto bytes = Vexa3Record(1, {0, 0, 10, 0}, 0);
        bytes.resize(t.length, 0x7F);
        std::vector<unsigned char> exact(bytes.begin(), bytes.end());
        size_t got = 0;
        // The empty buffer is never parsed by the host; the controller is asked once as if it were.
        if (exact.empty()) {
            int at = 0;
            PplArgs* args = vexa.parseBinary(nullptr, at, 0);
            got += args ? 1 : 0;
            PplArgsDestroy(args);
            EXPECT_EQ(vexa.parseBinary(nullptr, at, 0), nullptr);
            EXPECT_EQ(at, 0);
        } else {
            got = plugintest::ParseBuffer(vexa, exact).size();
        }
        EXPECT_EQ(got, t.commands) << t.what;
    }
}

TEST(Vexa3FileFilter, EveryProgramStartOpensWithTheToolOn)
{
    plugintest::ScriptedHost host;
    Vexa3FileFilter vexa(host.get());
    const auto line = Vexa3Record(1, {0, 0, 10, 0}, 0);
    EXPECT_EQ(plugintest::ParseBuffer(vexa, line).size(), 2u);
    vexa.programStart(0);
    EXPECT_EQ(plugintest::Codes(plugintest::ParseBuffer(vexa, line)),
              (std::vector<int>{PplToolOnCommand, PplMoveCommand}));
}

}
