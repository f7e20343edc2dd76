// The stored bar arrangement: its bytes against a layout built by hand from the format, reading over the
// program's own entries (newer bars keep their defaults, unknown ids are ignored), placements that would
// put a bar out of reach, and damaged files.

#include "framework/CommandEntryList.h"
#include "foundation/tests/ArchiveTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;
using archivetest::ReadFileBytes;
using archivetest::ScratchPath;
using archivetest::WriteFileBytes;

// Ties each class to the type id its blocks carry in an archive. The tests that write or read a
// file call it first; the sort test touches no archive and does without.
void RegisterEntryTypes()
{
    RegisterType<CommandEntry>(CommandEntry::TypeId);
    RegisterType<CommandEntryList>(CommandEntryList::TypeId);
}

// Spells out an entry as eight 32-bit numbers in a fixed order, without using the class's own
// writer. A change to that writer therefore shows up as a difference in bytes instead of altering
// both sides of the comparison.
Bytes EntryBlock(int32_t id, int32_t visible, int32_t side, int32_t order, IntRect r)
{
    return Block(CommandEntry::TypeId,
                 {Bytes().i32(id).i32(visible).i32(side).i32(order).i32(r.left).i32(r.top).i32(r.right).i32(r.bottom)});
}

// The layout files of the detail windows: an archive without a file-type id holding the list's block.
Bytes LayoutFile(std::initializer_list<Bytes> entries)
{
    Bytes body;
    // The count comes first in the list's block and the entry blocks are nested after it, so two
    // entries give the number 2 followed by two blocks.
    body.i32(int32_t(entries.size()));
    for (const Bytes& e : entries)
        body.add(e);
    return Header(0).add(Block(CommandEntryList::TypeId, {body}));
}

// The program's list: a tool bar docked on top, a palette floating at (50, 100), a hidden bar on the left.
void FillDefaults(CommandEntryList& list)
{
    // The arguments are id, a null pointer, side, floating position and visibility. Side 0 floats,
    // 1 is left and 2 is top. A position alone gives an empty rectangle: (50, 100) becomes (50,
    // 100, 50, 100).
    list.add(100, nullptr, 2, IntPoint(0, 0), true);
    list.add(101, nullptr, 0, IntPoint(50, 100), true);
    list.add(102, nullptr, 1, IntPoint(0, 0), false);
}

int Write(CommandEntryList& list, const std::string& path)
{
    Archive archive(path.c_str(), ArchiveWrite);
    const int wrote = archive.writeObject(&list);
    // Closing stands on the left of the && so that it happens even when writing the object failed;
    // the answer is 1 only if both succeeded.
    return archive.close() && wrote ? 1 : 0;
}

// Reads over the entries the list already holds, so callers fill in the defaults first. A file
// refused on opening gives 0, the same answer the tests expect for one that fails while being
// read.
int Read(CommandEntryList& list, const std::string& path)
{
    Archive archive(path.c_str(), ArchiveRead);
    if (archive.error())
        return 0;
    return archive.ioObject(&list);
}

// The compared values of an entry, copied out so that an expected state can be kept apart from its
// list or written as a plain braced table.
struct Placement {
    int id, visible, side, order;
    IntRect r;
};

std::vector<Placement> Placements(const CommandEntryList& list)
{
    std::vector<Placement> out;
    for (int i = 0; i < list.count(); ++i) {
        const CommandEntry* e = list.at(i);
        out.push_back({e->id, e->visible, e->side, e->order, e->floatRect});
    }
    return out;
}

void ExpectPlacements(const CommandEntryList& list, const std::vector<Placement>& expected, const char* what)
{
    const std::vector<Placement> got = Placements(list);
    // A failed ASSERT leaves only this helper, not the calling test. It has to come before the
    // loop, which indexes expected by the size of got.
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].id, expected[i].id) << what << " entry " << i;
        EXPECT_EQ(got[i].visible, expected[i].visible) << what << " entry " << i;
        EXPECT_EQ(got[i].side, expected[i].side) << what << " entry " << i;
        EXPECT_EQ(got[i].order, expected[i].order) << what << " entry " << i;
        EXPECT_TRUE(got[i].r.equals(expected[i].r)) << what << " entry " << i << ": " << got[i].r.left << ","
                                                   << got[i].r.top << "," << got[i].r.right << "," << got[i].r.bottom;
    }
}

TEST(CommandEntryList, WritesReadsAndWritesAgainTheGoldenBytes)
{
    RegisterEntryTypes();
    CommandEntryList list;
    FillDefaults(list);
    // The user's arrangement: the tool bar second on the left, the palette floating in a window.
    list.at(0)->side = 1;
    list.at(0)->order = 1;
    // Replaces the empty default rectangle with one of 200 by 50, because a floating bar without a
    // size is refused on reading.
    list.at(1)->floatRect = IntRect(40, 60, 240, 110);
    EXPECT_EQ(list.at(2)->order, -1) << "no band position until one is recorded";

    // The hidden bar 102 is expected in the file too: visibility is a stored value, not a reason
    // to leave an entry out. Bars without a band position are stored with order -1.
    const Bytes golden = LayoutFile({
        EntryBlock(100, 1, 1, 1, IntRect(0, 0, 0, 0)),
        EntryBlock(101, 1, 0, -1, IntRect(40, 60, 240, 110)),
        EntryBlock(102, 0, 1, -1, IntRect(0, 0, 0, 0)),
    });
    const std::string path = ScratchPath("bars.brx");
    ASSERT_EQ(Write(list, path), 1);
    EXPECT_EQ(ReadFileBytes(path), golden.v);

    CommandEntryList again;
    // Starts from the plain defaults, which differ from the arrangement in the side and order of
    // 100 and the rectangle of 101. Those values can only match afterwards if they came from the
    // file.
    FillDefaults(again);
    ASSERT_EQ(Read(again, path), 1);
    ExpectPlacements(again, Placements(list), "read back");
    const std::string second = ScratchPath("bars2.brx");
    // Writing the list that was read must give the same bytes, which catches anything reading
    // changes that the placement comparison does not look at.
    ASSERT_EQ(Write(again, second), 1);
    EXPECT_EQ(ReadFileBytes(second), golden.v);
}

TEST(CommandEntryList, ReadingKeepsTheProgramsEntries)
{
    RegisterEntryTypes();
    // An older build stored 100 and 101 only, a bar 7 this build no longer has, and 101 with a bad side.
    const std::string path = ScratchPath("older.brx");
    // The unknown bar 7 comes first on purpose: its block must be passed over in full for 100 and
    // 101 behind it to be read correctly.
    WriteFileBytes(path, LayoutFile({
        EntryBlock(7, 1, 3, 0, IntRect()),
        EntryBlock(100, 0, 4, 2, IntRect()),
        EntryBlock(101, 1, 0, -1, IntRect(10, 20, 110, 60)),
    }));
    CommandEntryList list;
    FillDefaults(list);
    list.at(2)->side = 3; // moved since the defaults were set: the file's silence brings the default back
    ASSERT_EQ(Read(list, path), 1);
    ExpectPlacements(list,
                     {{100, 0, 4, 2, IntRect()},
                      {101, 1, 0, -1, IntRect(10, 20, 110, 60)},
                      {102, 0, 1, -1, IntRect()}},
                     "older file");
    EXPECT_EQ(list.indexOf(7), -1) << "unknown stored ids are ignored";
}

TEST(CommandEntryList, StoredPlacementsThatWouldLoseABarGiveItsDefaults)
{
    RegisterEntryTypes();
    struct Case {
        const char* what;
        Bytes stored;
        bool kept;
    };
    // The accepted sides run from 0 to 4 and the order starts at -1. No rectangle may be inverted,
    // and a floating one must also have a size: left 10 with right 10 is refused. A docked bar may
    // have an empty rectangle, since its place comes from side and order.
    const Case cases[] = {
        {"side 5", EntryBlock(101, 1, 5, 0, IntRect(10, 20, 110, 60)), false},
        {"side -1", EntryBlock(101, 1, -1, 0, IntRect(10, 20, 110, 60)), false},
        {"order -2", EntryBlock(101, 1, 2, -2, IntRect()), false},
        {"floating, empty rectangle", EntryBlock(101, 1, 0, -1, IntRect(10, 20, 10, 60)), false},
        {"floating, inverted rectangle", EntryBlock(101, 1, 0, -1, IntRect(110, 60, 10, 20)), false},
        {"docked, inverted rectangle", EntryBlock(101, 1, 3, 0, IntRect(0, 9, 0, 0)), false},
        {"docked right, empty rectangle", EntryBlock(101, 1, 3, 0, IntRect()), true},
        {"floating with a size", EntryBlock(101, 0, 0, -1, IntRect(10, 20, 110, 60)), true},
    };
    for (const Case& c : cases) {
        const std::string path = ScratchPath("placement.brx");
        WriteFileBytes(path, LayoutFile({c.stored}));
        CommandEntryList list;
        FillDefaults(list);
        ASSERT_EQ(Read(list, path), 1) << c.what;
        const CommandEntry* e = list.find(101);
        if (c.kept) {
            // The default left edge is 50, while the two kept cases store 0 and 10, so any other
            // value than 50 shows that the stored rectangle was taken over.
            EXPECT_NE(e->floatRect.left, 50) << c.what << ": the stored placement is used";
        } else {
            // A refused placement is dropped as a whole, not field by field. With side 5 the
            // stored rectangle (10, 20, 110, 60) is sound in itself, yet the default rectangle
            // must come back with the default side.
            EXPECT_EQ(e->side, 0) << c.what;
            EXPECT_EQ(e->visible, 1) << c.what;
            EXPECT_TRUE(e->floatRect.equals(IntRect(50, 100, 50, 100))) << c.what;
        }
    }
}

TEST(CommandEntryList, ADamagedFileLeavesTheDefaults)
{
    RegisterEntryTypes();
    // Both entries differ from the defaults (100 hidden on side 3, 101 docked on side 4), so an
    // entry applied before the damage was noticed would show in the comparison.
    const Bytes good = LayoutFile({
        EntryBlock(100, 0, 3, 0, IntRect()),
        EntryBlock(101, 1, 4, 1, IntRect()),
    });
    CommandEntryList defaults;
    FillDefaults(defaults);
    const std::vector<Placement> expected = Placements(defaults);
    const std::string path = ScratchPath("damaged.brx");
    archivetest::Messages messages;
    // Cut anywhere, the file reads as damaged and no entry changes.
    for (size_t n = 0; n + 1 < good.size(); ++n) {
        // Keeps the first n bytes, beginning with an empty file at n = 0.
        Bytes cut;
        cut.raw(good.v.data(), n);
        WriteFileBytes(path, cut);
        // A new list for each cut keeps a change made by one damaged file from being blamed on the
        // next.
        CommandEntryList list;
        FillDefaults(list);
        // Taken anew before each read, so that a message from an earlier cut cannot satisfy the
        // check for this one.
        const size_t before = messages.count();
        EXPECT_EQ(Read(list, path), 0) << "cut at " << n;
        EXPECT_GT(messages.count(), before) << "the user is told, cut at " << n;
        ExpectPlacements(list, expected, "cut file");
    }
    // A count larger than the entries that follow.
    Bytes overcount = good;
    // The count is the first number inside the list's block, 12 bytes after the block begins. This
    // turns the stored 2 into 9 while only two entry blocks follow.
    overcount.v[Header(0).size() + 12] = 9;
    WriteFileBytes(path, overcount);
    CommandEntryList list;
    FillDefaults(list);
    EXPECT_EQ(Read(list, path), 0);
    ExpectPlacements(list, expected, "count too large");
}

TEST(CommandEntryList, SortPutsDockedSidesInBandOrderAndFloatingLast)
{
    CommandEntryList list;
    // Read together with orders, by position: 13 is on side 1; 14 and 12 share side 2 with orders
    // 0 and 1; 11 is on side 4. The floating 10 and 15 tie and keep the order in which they were
    // added, although their side number 0 is the lowest.
    const int sides[] = {0, 4, 2, 1, 2, 0};
    const int orders[] = {-1, 0, 1, 0, 0, -1};
    for (int i = 0; i < 6; ++i) {
        list.add(10 + i, nullptr, sides[i], IntPoint(), true);
        list.at(i)->order = orders[i];
    }
    list.sort();
    std::vector<int> ids;
    for (int i = 0; i < list.count(); ++i)
        ids.push_back(list.at(i)->id);
    EXPECT_EQ(ids, (std::vector<int>{13, 14, 12, 11, 10, 15}));
}

} // namespace
