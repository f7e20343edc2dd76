/*
 * Checks numbered entry lists: how numbers are given out, what lookups answer when nothing
 * matches, how linked files are counted and removed, and how a list is stored. The lists are
 * filled through setName, which keeps the number it is handed, while addNew and addCopy choose one
 * themselves. The storage test writes a filled list, reads a hand-built file into another list and
 * writes that one again, comparing bytes both times. No list is shared between tests; only the
 * registration is done once for all of them.
 */
#include "costing/NumberedEntry.h"

#include "database/DatabaseCheckReport.h"
#include "foundation/tests/ArchiveTestKit.h"

#include <gtest/gtest.h>

namespace {

using archivetest::Block;
using archivetest::Bytes;

class NumberedEntryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterNumberedEntries(); }
    static NumberedEntryList Numbers(std::initializer_list<int> numbers)
    {
        NumberedEntryList list;
        for (int n : numbers)
            list.setName(n, "x");
        return list;
    }
};

TEST_F(NumberedEntryTest, NewNumbersStartAboveTheFloorOrTheLargest)
{
    // The new number is one more than the larger of the floor and the greatest number present:
    // here 120 beats 100 and gives 121, while {5, 2} with floor 100 gives 101. addNew answers the
    // index of the entry, counted from 0.
    NumberedEntryList list = Numbers({3, 120, 7});
    EXPECT_EQ(list.addNew("A", 100), 3);
    EXPECT_EQ(list.entryAt(3).number, 121);
    list = Numbers({5, 2});
    list.addNew("B", 100);
    EXPECT_EQ(list.byNumber(101).name.c_str(), std::string("B"));
    NumberedEntryList empty;
    empty.addNew("C", 1);
    EXPECT_EQ(empty.entryAt(0).number, 2);
    empty.clear();
    empty.addNew("D", -5);
    EXPECT_EQ(empty.entryAt(0).number, 0) << "an empty list's largest counts as -1";

    NumberedEntry copy(7, "Copied");
    copy.flag = 1;
    // The copy's own 7 is dropped although no entry here has it: the list holds 5, 2 and 101, so
    // the copy becomes 102. Its other fields come along.
    list.addCopy(copy, 0);
    EXPECT_EQ(list.entryAt(list.count() - 1).number, 102);
    EXPECT_EQ(list.entryAt(list.count() - 1).flag, 1);
}

TEST_F(NumberedEntryTest, LookupsNeverFailAndSetNameAppendsTheNumberGiven)
{
    NumberedEntryList list = Numbers({10, 20});
    // An index outside the list gives a blank entry numbered 0, and so does an unknown number
    // below. A 0 is therefore no proof of a match; indexOfNumber tells the two apart with -1.
    EXPECT_EQ(list.entryAt(-1).number, 0);
    EXPECT_TRUE(list.entryAt(-1).name.isEmpty());
    EXPECT_EQ(list.entryAt(list.count()).number, 0);
    EXPECT_EQ(list.indexOfNumber(20), 1);
    EXPECT_EQ(list.indexOfNumber(30), -1);
    EXPECT_EQ(list.byNumber(30).number, 0);

    // setName answers a position counted from 1, unlike addNew: number 20 stands at index 1 and
    // gives 2.
    EXPECT_EQ(list.setName(20, "Twenty"), 2);
    EXPECT_STREQ(list.byNumber(20).name.c_str(), "Twenty");
    EXPECT_EQ(list.setName(57, "New one"), 3);
    EXPECT_EQ(list.entryAt(2).number, 57);

    NumberedEntry wanted(0, "Twenty");
    wanted.text2 = "";
    EXPECT_EQ(list.findNumber(wanted, 1), 20) << "by name, text and flag";
    EXPECT_EQ(list.findNumber(NumberedEntry(57, "other"), 0), 57) << "by number";
    EXPECT_EQ(list.findNumber(NumberedEntry(99, "other"), 0), -1);

    list.sortByNumber();
    // Appended behind 57 although smaller, since setName does not keep the list in order; the
    // second sort brings 5 to the front.
    list.setName(5, "Five");
    list.sortByNumber();
    EXPECT_EQ(list.entryAt(0).number, 5);
    EXPECT_EQ(list.entryAt(3).number, 57);

    NumberedEntry shown(7, "Spiral");
    shown.linkedFile = "c:/docs/spiral.pdf";
    EXPECT_STREQ(shown.text(true, true).c_str(), "  7: Spiral (c:/docs/spiral.pdf)");
    EXPECT_STREQ(shown.text(false, false).c_str(), "Spiral");
}

TEST_F(NumberedEntryTest, LinkedFilesAreReportedAndRemovedIgnoringCase)
{
    NumberedEntryList list = Numbers({1, 2, 3, 4});
    list.entryPointer(0)->linkedFile = "C:/Docs/A.pdf";
    list.entryPointer(2)->linkedFile = "c:/docs/a.PDF";
    list.entryPointer(3)->linkedFile = "c:/docs/b.pdf";
    DatabaseCheckReport report;
    EXPECT_EQ(list.reportLinkedFiles(report), 2) << "the second link to a.pdf is no news";
    // All four entries count as good slots, also the one without a link and the repeated one.
    EXPECT_EQ(report.goodSlots, 4);
    EXPECT_EQ(list.removeByLinkedFile("c:/docs/a.pdf"), 2);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.removeByLinkedFile(""), 1) << "an empty link is the empty path";
}

// The stored form built by hand: count, each entry as its own block (value before flag), the setting.
TEST_F(NumberedEntryTest, WriteReadWriteGivesTheSameBytes)
{
    auto entryBlock = [](int number, const char* name, const char* text, int value, int flag, const char* link) {
        return Block(NumberedEntry::TypeId, {Bytes().i32(number).str(name).str(text).i32(value).i32(flag).str(link)});
    };
    const Bytes golden = Block(NumberedEntryList::TypeId,
                               {Bytes()
                                    .i32(2)
                                    .add(entryBlock(101, "Galvanised", "galv", 7, 0, ""))
                                    .add(entryBlock(5, "Stainless", "ss", 200, 1, "c:/docs/ss.pdf"))
                                    .i32(4)});

    NumberedEntryList list;
    list.setName(101, "Galvanised");
    list.entryPointer(0)->text2 = "galv";
    list.setName(5, "Stainless");
    NumberedEntry* second = list.entryPointer(1);
    second->text2 = "ss";
    second->value = 200;
    second->flag = 1;
    second->linkedFile = "c:/docs/ss.pdf";
    list.setting = 4;
    const Bytes written = archivetest::ObjectBlock(list);
    EXPECT_EQ(archivetest::AsString(written), archivetest::AsString(golden));

    const std::string path = archivetest::ScratchPath("numbered.bin");
    archivetest::WriteFileBytes(path, Bytes().add(archivetest::Header(0)).add(golden));
    // Filled with other entries and another setting first, so that anything left over from before
    // the read would show.
    NumberedEntryList read = Numbers({1, 2, 3});
    read.setting = 9;
    {
        // The inner block ends the archive's life before the file is deleted, as Windows does not
        // normally delete a file that is still held open.
        Archive archive(path.c_str(), ArchiveRead, 0);
        EXPECT_EQ(archive.ioObject(&read), 1);
        EXPECT_FALSE(archive.failed());
    }
    DeleteFileA(path.c_str());
    ASSERT_EQ(read.count(), 2) << "reading replaces the contents";
    EXPECT_EQ(read.entryAt(1).value, 200);
    EXPECT_EQ(read.entryAt(1).flag, 1);
    EXPECT_EQ(archivetest::AsString(archivetest::ObjectBlock(read)), archivetest::AsString(golden));

    NumberedEntryList copy;
    copy.assign(read);
    EXPECT_EQ(copy.setting, 4);
    // Clearing resets the setting as well as the entries.
    copy.clear();
    EXPECT_EQ(copy.count(), 0);
    EXPECT_EQ(copy.setting, 0);
}

} // namespace
