// The CAD filter over whole buffers in both layouts: layout detection, the tool changes between cutting
// and text, arcs and circles, refused attributes, the float list's limits and files cut short.

#include "plugins/cadpost/CadFileFilter.h"
#include "plugins/common/tests/PluginTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using plugintest::ParsedCommand;

std::vector<ParsedCommand> CadRead(const std::vector<unsigned char>& bytes)
{
    plugintest::ScriptedHost host;
    CadFileFilter cad(host.get());
    return plugintest::ParseBuffer(cad, bytes);
}

// A headered file of the given 64-byte records.
std::vector<unsigned char> CadHeadered(const std::vector<std::pair<int, std::vector<float>>>& records)
{
    std::vector<unsigned char> bytes(32, 0);
    bytes[0] = 1;
    bytes[16] = 999 & 0xFF;
    bytes[17] = 999 >> 8;
    bytes[26] = static_cast<unsigned char>(records.size());
    for (const auto& [type, floats] : records) {
        std::vector<unsigned char> r(64, 0);
        r[4] = static_cast<unsigned char>(type);
        for (size_t i = 0; i < floats.size(); ++i)
            std::memcpy(&r[8 + 4 * i], &floats[i], 4);
        bytes.insert(bytes.end(), r.begin(), r.end());
    }
    return bytes;
}

const std::vector<int> CadNamedCodes = {PplToolOffCommand, PplToolOnCommand, PplMoveCommand, PplMoveCommand,
                                        PplArcCommand,     PplToolOffCommand, PplToolOnCommand, PplTextCommand};

TEST(CadFileFilter, TheNamedLayout)
{
    const auto bytes = plugintest::ReadBytes(SOURCE_DIR "/plugins/tests/fixtures/named.CAD");
    const auto got = CadRead(bytes);
    // Tool off and on "CT" before the first line; the bare line after it; the arc; the line of attribute
    // 0x8123 dropped; tool off and on "MT" before the text.
    ASSERT_EQ(plugintest::Codes(got), CadNamedCodes);
    EXPECT_EQ(got[1].text, "CT");
    EXPECT_EQ(got[6].text, "MT");
    const std::vector<double> line = {0, 0, 100, 0, 0};
    ASSERT_EQ(got[2].values.size(), line.size());
    for (size_t i = 0; i < line.size(); ++i)
        EXPECT_NEAR(got[2].values[i], line[i], 1e-9) << "metres to millimetres " << i;
    EXPECT_NEAR(got[3].values.at(3), 100, 1e-9) << "the bare line continues the first";
    EXPECT_EQ(got[4].values.at(6), 1) << "a sweep of -1.5708 runs clockwise";
    EXPECT_NEAR(got[4].values.at(0), 100, 1e-6);
    EXPECT_NEAR(got[4].values.at(1), 100, 1e-6);
    EXPECT_EQ(got[7].text, "MT");
    EXPECT_NEAR(got[7].values.at(2), 10, 1e-9) << "the height in millimetres";
}

TEST(CadFileFilter, NamedFilesCutShortEndCleanly)
{
    const auto bytes = plugintest::ReadBytes(SOURCE_DIR "/plugins/tests/fixtures/named.CAD");
    ASSERT_GT(bytes.size(), 100u);
    size_t previous = 0;
    for (size_t n = 0; n <= bytes.size(); ++n) {
        const std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
        const size_t count = CadRead(cut).size();
        EXPECT_GE(count, previous) << "a longer piece of the file says no less, at " << n;
        previous = count;
    }
    EXPECT_EQ(previous, CadNamedCodes.size());
}

TEST(CadFileFilter, TheHeaderedLayout)
{
    const auto got = CadRead(plugintest::ReadBytes(SOURCE_DIR "/plugins/tests/fixtures/headered.CAD"));
    const std::vector<int> expected = {PplToolOnCommand, PplMoveCommand, PplMoveCommand, PplCircleCommand,
                                       PplArcCommand, PplMoveCommand};
    ASSERT_EQ(plugintest::Codes(got), expected) << "no EMaterial: headered; nine values yield nothing";
    EXPECT_EQ(got[1].values, (std::vector<double>{10, 10, 110, 10, 0}));
    EXPECT_EQ(got[3].values, (std::vector<double>{80, 60, 80, 60, 60, 60, 0, 0}));
    // About (60, 60), radius 20, from 360 degrees turning -90: (80, 60) to (60, 40), clockwise.
    const std::vector<double> arc = {80, 60, 60, 40, 60, 60, 1, 0};
    for (size_t i = 0; i < arc.size(); ++i)
        EXPECT_NEAR(got[4].values.at(i), arc[i], 1e-4) << i;
    EXPECT_EQ(got[5].values, (std::vector<double>{5, 6, 7, 8, 0})) << "fourteen values, no end mark";
}

TEST(CadFileFilter, HeaderedRecordsAndTheirLimits)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::vector<float>>> records;
        size_t cutTo; // 0: the whole file
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"missing line values are 0", {{1, {1, 2, 3, 4, 5, 6}}}, 0, {PplMoveCommand}},
        {"a type-2 record of nine values yields nothing", {{2, {1, 1, 3, 3, 1, 1, 1, 1, 1}}}, 0, {}},
        {"a record the end of the file cuts off yields nothing", {{0, {}}, {1, {1, 2, 3, 4, 5, 6, 7, 8}}}, 32 + 64 + 40,
         {PplToolOnCommand}},
        {"records past the count are not read", {{0, {}}}, 0, {PplToolOnCommand}},
    };
    for (const Case& c : cases) {
        auto bytes = CadHeadered(c.records);
        if (c.cutTo)
            bytes.resize(c.cutTo);
        if (std::string(c.what).find("past the count") != std::string::npos)
            bytes.insert(bytes.end(), 64, 1);
        EXPECT_EQ(plugintest::Codes(CadRead(bytes)), c.codes) << c.what;
    }
    const auto got = CadRead(CadHeadered({{1, {1, 2, 3, 4, 5, 6}}}));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].values, (std::vector<double>{5, 6, 0, 0, 0}));
    // No closing block at all: nothing, and the end of the buffer.
    EXPECT_TRUE(CadRead(std::vector<unsigned char>(200, 7)).empty());
}

TEST(CadFileFilter, AttributesThatDropALine)
{
    // The fixture's refused line alone, behind its material mark.
    const auto bytes = plugintest::ReadBytes(SOURCE_DIR "/plugins/tests/fixtures/named.CAD");
    const char name[] = "ELineEntity";
    std::vector<size_t> at;
    for (size_t i = 0; i + sizeof name - 1 <= bytes.size(); ++i)
        if (std::memcmp(&bytes[i], name, sizeof name - 1) == 0)
            at.push_back(i);
    ASSERT_EQ(at.size(), 2u);
    std::vector<unsigned char> one(bytes.begin() + 0x10, bytes.begin() + 0x20);
    one.insert(one.end(), bytes.begin() + static_cast<long>(at[1]), bytes.begin() + static_cast<long>(at[1]) + 57);
    EXPECT_TRUE(CadRead(one).empty()) << "attribute 0x8123";
    for (int attribute : {0x8000, 0x80FF, 0xFFFF}) {
        std::vector<unsigned char> accepted = one;
        accepted[16 + 11 + 42] = static_cast<unsigned char>(attribute & 0xFF);
        accepted[16 + 11 + 43] = static_cast<unsigned char>(attribute >> 8);
        EXPECT_EQ(plugintest::Codes(CadRead(accepted)),
                  (std::vector<int>{PplToolOffCommand, PplToolOnCommand, PplMoveCommand}))
            << attribute;
    }
}

}
