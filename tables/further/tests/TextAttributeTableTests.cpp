// The text attribute mapping: its file byte for byte, the prefix matching rules, a damaged file set aside.

#include "tables/further/TextAttributeTable.h"
#include "tables/further/tests/FurtherTablesTestKit.h"

#include <gtest/gtest.h>

namespace {

using namespace furthertest;
using dbtest::ReadBytes;
using dbtest::WriteBytes;

// Builds an entry for a table or for addEntry; the test bodies never delete what they pass on.
TextAttribute* NewTextAttribute(int32_t attribute, const char* prefix, int32_t enabled = 1)
{
    auto* e = new TextAttribute;
    e->attribute = attribute;
    e->text = prefix;
    e->enabled = enabled;
    return e;
}

// Registers the table type once per process, after the base class has set up its folder and
// database.
class TextAttributeTest : public FurtherFolderTest {
protected:
    void SetUp() override
    {
        FurtherFolderTest::SetUp();
        static bool registered = [] {
            RegisterTextAttributeTable();
            return true;
        }();
        (void)registered;
    }
    TextAttributeTable& mapping() { return *TextAttributesOf(*db); }
};

TEST_F(TextAttributeTest, FileReadsAndWritesByteForByte)
{
    // Each entry is two numbers and its text. MAT's second number is 0 and reads back below as
    // enabled 0, so that one is the entry's own switch.
    const Bytes q = Block(TextAttribute::TypeId, {Bytes().i32(0).i32(1).str("Q")});
    const Bytes mat = Block(TextAttribute::TypeId, {Bytes().i32(1).i32(0).str("MAT")});
    Bytes list;
    list.i32(2).i32(0).add(q).i32(0).add(mat).i32(0);
    const Bytes golden = Header(1).add(Block(TextAttributeTable::TypeId, {list}));
    const String file = path("TEXTATTS.BRX");
    // The bytes are put together by hand rather than by save(), so an error made alike in reading
    // and writing cannot hide.
    WriteBytes(file.c_str(), archivetest::AsString(golden));
    WriteBytes(FurtherGoldenPath("TEXTATTS", ".golden").c_str(), archivetest::AsString(golden));
    ASSERT_TRUE(mapping().load(1));
    EXPECT_EQ(mapping().enabled, 0);
    ASSERT_EQ(mapping().count(), 2);
    EXPECT_STREQ(mapping().entry(1)->text.c_str(), "MAT");
    EXPECT_EQ(mapping().entry(1)->enabled, 0);
    // Asking for a position past the last entry gives null.
    EXPECT_EQ(mapping().entry(2), nullptr);
    ASSERT_TRUE(mapping().save());
    const std::string rewritten = ReadBytes(file.c_str());
    // The rewritten bytes are stored beside the golden ones before the comparison, so both can be
    // inspected when it fails.
    WriteBytes(FurtherGoldenPath("TEXTATTS", ".rewritten").c_str(), rewritten);
    EXPECT_EQ(rewritten, archivetest::AsString(golden));

    // The mapping still holds two entries and enabled 0 from the first load. The failed load
    // therefore has to empty it and set the switch back to 1, and it also has to tell the user.
    WriteBytes(file.c_str(), "not a mapping");
    EXPECT_FALSE(mapping().load(1));
    EXPECT_FALSE(messages.shown().empty());
    EXPECT_EQ(mapping().count(), 0);
    EXPECT_EQ(mapping().enabled, 1) << "an unreadable file leaves the mapping enabled";
    // Once this save is through, the unreadable bytes must be found under the .BAD name instead of
    // being lost to the new file.
    ASSERT_TRUE(mapping().save());
    EXPECT_EQ(ReadBytes(path("TEXTATTS.BAD").c_str()), "not a mapping");
}

TEST_F(TextAttributeTest, TheFirstEnabledPrefixThatBeginsTheTextWins)
{
    struct Case {
        std::vector<const char*> prefixes;   // attributes 1, 2, ... in this order
        const char* text;
        int attribute;
        const char* rest;
    };
    // Order beats length: with "MA" before "MAT", the text "MAT304" gives attribute 1 and leaves
    // "T304". Matching heeds case, an empty prefix is passed over although every text begins with
    // it, and without a match the result is -1 and the text stays whole.
    const Case cases[] = {
        {{"MAT", "MA"}, "MAT304", 1, "304"},
        {{"MA", "MAT"}, "MAT304", 1, "T304"},
        {{"mat"}, "MAT304", -1, "MAT304"},
        {{"", "Q"}, "Q5", 2, "5"},
        {{"Q"}, "X5", -1, "X5"},
    };
    for (const Case& c : cases) {
        TextAttributeTable table;
        int attribute = 1;
        for (const char* prefix : c.prefixes)
            table.addEntry(NewTextAttribute(attribute++, prefix));
        // match() changes its argument by cutting off the prefix it found, so each case needs a
        // String of its own.
        String text(c.text);
        EXPECT_EQ(table.match(text), c.attribute) << c.text;
        EXPECT_STREQ(text.c_str(), c.rest) << c.text;
    }

    TextAttributeTable table;
    table.addEntry(NewTextAttribute(1, "Q", 0));
    table.addEntry(NewTextAttribute(2, "Q"));
    String text("Q5");
    EXPECT_EQ(table.match(text), 2) << "a disabled entry never matches";
    // Removes the enabled entry, attribute 2, at position 1. Position 7 does not exist and must
    // leave the table as it is, so one entry remains.
    table.removeEntry(1);
    table.removeEntry(7);
    EXPECT_EQ(table.count(), 1);

    // assign() carries the table's switch over and makes new entries: the pointers differ, yet the
    // copy's only entry has attribute 1 like its source.
    TextAttributeTable copy;
    copy.enabled = 1;
    table.enabled = 0;
    copy.assign(table);
    EXPECT_EQ(copy.enabled, 0);
    ASSERT_EQ(copy.count(), 1);
    EXPECT_NE(copy.entry(0), table.entry(0));
    EXPECT_EQ(copy.entry(0)->attribute, 1);
}

}  // namespace
