// The tool usage tally: lines by tool name, the traverse, and its stored form.

#include "DatabaseTestKit.h"

#include "database/ToolUsageTally.h"
#include "foundation/tests/ArchiveTestKit.h"

#include <memory>

using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;

namespace {

class ToolUsageTallyTest : public ::testing::Test {
protected:
    dbtest::Messages messages;
    std::string path = archivetest::ScratchPath("tally.bin");
    void SetUp() override { dbtest::Prepare(); }

    std::vector<uint8_t> write(ToolUsageTally& tally)
    {
        Archive out(path.c_str(), ArchiveWrite);
        EXPECT_EQ(out.writeObject(&tally), 1);
        EXPECT_EQ(out.close(), 1);
        return archivetest::ReadFileBytes(path);
    }
    // The object read back, or null when the file is refused.
    ToolUsageTally* read(const Bytes& bytes, int* error = nullptr)
    {
        archivetest::WriteFileBytes(path, bytes);
        Archive in(path.c_str(), ArchiveRead);
        auto* tally = in.readObjectAs<ToolUsageTally>();
        if (error)
            *error = in.error();
        return tally;
    }
};

Bytes Lists(std::vector<const char*> names, std::vector<double> times, std::vector<double> distances,
            std::vector<int32_t> counts)
{
    Bytes b;
    b.str("Laser 3000");
    b.i32(int32_t(names.size()));
    for (const char* name : names)
        b.str(name);
    b.i32(int32_t(times.size()));
    for (double t : times)
        b.f64(t);
    b.i32(int32_t(distances.size()));
    for (double d : distances)
        b.f64(d);
    b.i32(int32_t(counts.size()));
    for (int32_t c : counts)
        b.i32(c);
    b.f64(7.5).f64(250.0).i32(4);
    return b;
}

TEST_F(ToolUsageTallyTest, LinesByNameIgnoringCaseAndTheTraverse)
{
    ToolUsageTally tally("Laser");
    EXPECT_EQ(tally.currentLine(), ToolUsageTally::Traverse);
    tally.addTime(3);
    tally.addDistance(40);
    tally.addCount(1);
    EXPECT_EQ(tally.selectOrAdd("NT0"), 0);
    EXPECT_EQ(tally.selectOrAdd("CT1"), 1);
    EXPECT_EQ(tally.selectOrAdd("nt0"), 0) << "one line for NT0 whatever its case";
    EXPECT_EQ(tally.lineCount(), 2);
    EXPECT_DOUBLE_EQ(tally.addTime(10), 0);
    EXPECT_DOUBLE_EQ(tally.addTime(5), 10) << "answers the previous value";
    EXPECT_EQ(tally.addCount(2), 0);

    EXPECT_STREQ(tally.select(-1).c_str(), "TRV");
    tally.addTime(2);
    EXPECT_STREQ(tally.select(7).c_str(), "") << "out of range: no name";
    tally.addTime(1); // no line: the traverse
    EXPECT_DOUBLE_EQ(tally.traverseTime, 6);
    EXPECT_DOUBLE_EQ(tally.traverseDistance, 40);
    EXPECT_EQ(tally.traverseCount, 1);
    EXPECT_DOUBLE_EQ(tally.totalTime(false), 15) << "the traverse only when asked";
    EXPECT_DOUBLE_EQ(tally.totalTime(true), 21);
    EXPECT_TRUE(tally.selectByName("Ct1"));
    EXPECT_STREQ(tally.currentName(false).c_str(), "CT1");
    EXPECT_FALSE(tally.selectByName("PT1"));
    tally.select(-1);
    EXPECT_STREQ(tally.currentLabel().c_str(), "Traverse");
    EXPECT_STREQ(tally.currentName(false).c_str(), "");
}

TEST_F(ToolUsageTallyTest, WrittenReadAndWrittenAgainAsTheGoldenBytes)
{
    ToolUsageTally tally("Laser 3000");
    tally.addLine("NT0", 12.5, 1000, 3);
    tally.addLine(nullptr, 0.25, 2, 1); // a missing name is written empty
    tally.traverseTime = 7.5;
    tally.traverseDistance = 250;
    tally.traverseCount = 4;
    Bytes golden = Header(0).add(Block(ToolUsageTally::TypeId, {Lists({"NT0", ""}, {12.5, 0.25}, {1000, 2}, {3, 1}), Bytes()}));
    EXPECT_EQ(write(tally), golden.v);

    std::unique_ptr<ToolUsageTally> back(read(golden));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->currentLine(), ToolUsageTally::Traverse) << "the current line is not stored";
    EXPECT_EQ(back->lineCount(), 2);
    EXPECT_STREQ(back->machineName.c_str(), "Laser 3000");
    EXPECT_EQ(write(*back), golden.v);
    EXPECT_EQ(messages.count(), 0u);
}

TEST_F(ToolUsageTallyTest, UnequalOrOversizedCountsAreADamagedFile)
{
    struct Case {
        const char* what;
        Bytes part;
    };
    Bytes oversized;
    oversized.str("Laser 3000").i32(1000).str("NT0");
    const Case cases[] = {
        {"one time short", Lists({"NT0", "CT1"}, {1}, {1, 2}, {1, 2})},
        {"one count too many", Lists({"NT0"}, {1}, {1}, {1, 2})},
        {"a count beyond the bytes left", oversized},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int error = 0;
        std::unique_ptr<ToolUsageTally> back(read(Header(0).add(Block(ToolUsageTally::TypeId, {c.part, Bytes()})), &error));
        EXPECT_EQ(back, nullptr) << "nothing half read comes back";
        EXPECT_NE(error & ArchiveBadLength, 0);
    }
}

}
