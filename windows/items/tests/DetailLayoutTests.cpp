// The job item window's layout file against bytes laid out by hand: written, read and written again the
// same; the older one-list file; a file that stops early; the marker of older lists; damage; and the drop
// rule of the reorder page.

#include "windows/items/DetailLayout.h"

#include "ItemWindowsTestKit.h"
#include "database/FilterTerm.h"
#include "foundation/Dictionary.h"
#include "foundation/tests/TestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testkit::ScratchFolder;

// Little-endian pieces of an archive: ints, counted texts with their terminator, and blocks of one part.
struct LayoutBytes {
    std::string bytes;
    // The int is copied as it lies in memory, so the pieces are little-endian only because the
    // host is. Returning the object lets calls chain in file order.
    LayoutBytes& i32(int32_t v)
    {
        bytes.append(reinterpret_cast<const char*>(&v), 4);
        return *this;
    }
    LayoutBytes& text(const char* s)
    {
        const std::string t(s);
        // The count includes the terminator, so "" is written as a 1 and one zero byte, five bytes
        // in all.
        i32(int32_t(t.size() + 1));
        bytes.append(t);
        bytes.push_back('\0');
        return *this;
    }
    LayoutBytes& block(int32_t id, const LayoutBytes& body)
    {
        // The first size covers the second size field as well as the body, hence the 4. A
        // four-byte body gives id, 8, 4 and then the body, 16 bytes in all.
        i32(id).i32(int32_t(body.bytes.size() + 4)).i32(int32_t(body.bytes.size()));
        bytes.append(body.bytes);
        return *this;
    }
    static LayoutBytes header(int32_t fileType)
    {
        LayoutBytes b;
        return b.i32(fileType).i32(17099701).i32(2410100);
    }
};

// With an empty caption the body is 4 + 5 + 4 = 13 bytes and the block 25. The flag comes last,
// which the cut in the damage test relies on.
LayoutBytes TabEntryBytes(int id, const char* caption, int flag)
{
    LayoutBytes body;
    body.i32(id).text(caption).i32(flag);
    LayoutBytes entry;
    return entry.block(DetailTabEntry::TypeId, body);
}

// The vectors run in parallel, so flags needs at least as many values as ids. The marker follows
// the last entry but still lies inside the list's block and counts towards its size.
LayoutBytes TabListBytes(const std::vector<int>& ids, const std::vector<int>& flags, int marker)
{
    LayoutBytes body;
    body.i32(int32_t(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i)
        body.bytes.append(TabEntryBytes(ids[i], "", flags[i]).bytes);
    body.i32(marker);
    LayoutBytes list;
    return list.block(DetailTabList::TypeId, body);
}

LayoutBytes EmptySelectionBytes()
{
    LayoutBytes body;
    body.i32(0);
    LayoutBytes selection;
    return selection.block(SelectionSet::TypeId, body);
}

std::vector<int> TabIds(const DetailTabList& tabs)
{
    std::vector<int> ids;
    for (const DetailTabEntry* entry : tabs.entries)
        ids.push_back(entry->id);
    return ids;
}

std::vector<int> TabFlags(const DetailTabList& tabs)
{
    std::vector<int> flags;
    for (const DetailTabEntry* entry : tabs.entries)
        flags.push_back(entry->flag);
    return flags;
}

class DetailLayoutFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        itemtests::RegisterItemWindowTestClasses();
        // The defaults must be in place before a load, because a missing, damaged or short file is
        // completed from them.
        tabs.defaults = DetailWindowTabDefaults;
    }
    // Nothing is reset here: a second call in one test overwrites the same file and loads into
    // whatever fields and tabs already hold.
    int load(const std::string& bytes)
    {
        EXPECT_TRUE(testkit::WriteBytes(path.c_str(), bytes));
        return LoadDetailLayout(path.c_str(), fields, tabs);
    }

    ScratchFolder scratch;
    String path = scratch / "MDETAIL.BRX";
    SelectionSet fields;
    DetailTabList tabs;
};

TEST_F(DetailLayoutFile, TheDefaultLayoutIsWrittenAsLaidOutAndReadBackTheSame)
{
    EXPECT_EQ(LoadDetailLayout(path.c_str(), fields, tabs), 0);   // no file: the defaults
    EXPECT_EQ(TabIds(tabs), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(tabs.flaggedId(), 1);
    ASSERT_EQ(SaveDetailLayout(path.c_str(), fields, tabs), 1);

    LayoutBytes tabsBody;
    tabsBody.i32(5);
    const int messages[] = {32, 75, 1614, 186, 7791};
    for (int i = 0; i < 5; ++i)
        tabsBody.bytes.append(TabEntryBytes(i + 1, DictionaryText(messages[i]), i == 0 ? 1 : 0).bytes);
    tabsBody.i32(0);
    // A type 2 file holds two selection blocks and then the tab list, in that order.
    LayoutBytes golden = LayoutBytes::header(2);
    golden.bytes.append(EmptySelectionBytes().bytes);
    golden.bytes.append(EmptySelectionBytes().bytes);
    golden.block(DetailTabList::TypeId, tabsBody);
    const std::string written = testkit::ReadBytes(path.c_str());
    EXPECT_EQ(written, golden.bytes);

    // Fresh objects make sure that the second save can only write what the load brought in. The
    // first bytes were kept in a string because this save goes to the same path.
    DetailTabList again;
    again.defaults = DetailWindowTabDefaults;
    SelectionSet againFields;
    EXPECT_EQ(LoadDetailLayout(path.c_str(), againFields, again), 1);
    ASSERT_EQ(SaveDetailLayout(path.c_str(), againFields, again), 1);
    EXPECT_EQ(testkit::ReadBytes(path.c_str()), written);
}

TEST_F(DetailLayoutFile, AnOlderFileNamesTheFieldsByItsFlaggedEntries)
{
    LayoutBytes older = LayoutBytes::header(1);
    // A type 1 file has a single list in the tab list's format, but its ids are fields. Entries 5
    // and 9 are flagged and become the chosen fields, 7 is dropped, and the tabs come from the
    // defaults.
    older.bytes.append(TabListBytes({5, 7, 9}, {1, 0, 1}, 0).bytes);
    EXPECT_EQ(load(older.bytes), 1);
    std::vector<int> ids;
    fields.fieldIds(ids);
    EXPECT_EQ(ids, (std::vector<int>{5, 9}));
    EXPECT_EQ(TabIds(tabs), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(DetailLayoutFile, AFileEndingAfterTheFieldsRebuildsTheTabs)
{
    // This flagged entry must be gone after the load; if it survived, the flagged id would be 3
    // instead of 1.
    tabs.entries.insertAt(new DetailTabEntry(3, "", 1));
    LayoutBytes early = LayoutBytes::header(2);
    early.bytes.append(EmptySelectionBytes().bytes);
    EXPECT_EQ(load(early.bytes), 1);
    EXPECT_EQ(TabIds(tabs), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(tabs.flaggedId(), 1);
}

TEST_F(DetailLayoutFile, TheMarkerOfOlderListsFlagsOneEntryWhenItNamesOne)
{
    struct Case {
        int marker;
        std::vector<int> flags;
    };
    // The marker is a zero-based index, and 0 means that the entries' own flags stand. Marker 2
    // clears the flags of entries 0 and 3 and sets that of entry 2, the one with id 3.
    const Case cases[] = {
        {0, {1, 0, 0, 1, 0}},
        {2, {0, 0, 1, 0, 0}},
        {5, {1, 0, 0, 1, 0}},    // past the list: names nothing
        {40, {1, 0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        LayoutBytes file = LayoutBytes::header(2);
        file.bytes.append(EmptySelectionBytes().bytes);
        file.bytes.append(EmptySelectionBytes().bytes);
        file.bytes.append(TabListBytes({1, 2, 3, 4, 5}, {1, 0, 0, 1, 0}, c.marker).bytes);
        EXPECT_EQ(load(file.bytes), 1) << c.marker;
        EXPECT_EQ(TabFlags(tabs), c.flags) << c.marker;
    }
}

TEST_F(DetailLayoutFile, ADamagedFileGivesTheDefaultsAndIsNeverHalfRead)
{
    LayoutBytes good = LayoutBytes::header(2);
    good.bytes.append(EmptySelectionBytes().bytes);
    good.bytes.append(EmptySelectionBytes().bytes);
    good.bytes.append(TabListBytes({3, 1, 2}, {1, 0, 0}, 0).bytes);

    LayoutBytes hugeCount = LayoutBytes::header(2);
    hugeCount.bytes.append(EmptySelectionBytes().bytes);
    hugeCount.bytes.append(EmptySelectionBytes().bytes);
    LayoutBytes body;
    // The count promises a million entries where one follows, so a reader has to notice that the
    // data runs out.
    body.i32(1000000).bytes.append(TabEntryBytes(3, "", 1).bytes);
    body.i32(0);
    hugeCount.block(DetailTabList::TypeId, body);

    const std::string cases[] = {
        good.bytes.substr(0, good.bytes.size() - 9),   // cut inside the last entry
        hugeCount.bytes,
        std::string("not a layout file at all"),
    };
    for (const std::string& damaged : cases) {
        // Both objects start with content unlike the defaults, so a load that fails without
        // clearing them is noticed.
        fields.columns.deleteAllObjects();
        fields.columns.insertAt(new FilterTerm(99));
        tabs.entries.deleteAllObjects();
        tabs.entries.insertAt(new DetailTabEntry(3, "", 1));
        EXPECT_EQ(load(damaged), 0);
        EXPECT_EQ(fields.columns.count(), 0);
        EXPECT_EQ(TabIds(tabs), (std::vector<int>{1, 2, 3, 4, 5}));
        EXPECT_EQ(tabs.flaggedId(), 1);
    }
    EXPECT_EQ(load(good.bytes), 1);
    // The file's own order 3, 1, 2 is kept, and the default tabs it lacks, 4 and 5, are added
    // behind.
    EXPECT_EQ(TabIds(tabs), (std::vector<int>{3, 1, 2, 4, 5}));
    EXPECT_EQ(tabs.flaggedId(), 3);
}

TEST(DetailTabListMoves, ADroppedRowLandsAtItsTarget)
{
    struct Case {
        int from;
        int to;
        std::vector<int> order;
    };
    // The target is the row's index after the move. Taking 1 out of 0 1 2 3 4 leaves 0 2 3 4, and
    // putting it in at 3 gives 0 2 3 1 4.
    const Case cases[] = {
        {1, 3, {0, 2, 3, 1, 4}},
        {3, 1, {0, 3, 1, 2, 4}},
        {2, 2, {0, 1, 2, 3, 4}},
        {0, 4, {1, 2, 3, 4, 0}},
    };
    for (const Case& c : cases) {
        DetailTabList list;
        for (int id = 0; id < 5; ++id)
            list.entries.insertAt(new DetailTabEntry(id));
        EXPECT_EQ(list.moveEntry(c.from, c.to), c.from != c.to);
        EXPECT_EQ(TabIds(list), c.order) << c.from << " onto " << c.to;
    }
}

}  // namespace

namespace {

TEST(DetailTabListClicks, SingleChoiceKeepsOneFlagAndMultiChoiceToggles)
{
    DetailTabList list;
    for (int id = 0; id < 4; ++id)
        list.entries.insertAt(new DetailTabEntry(id, "", id == 0 ? 1 : 0));
    // Row 3 comes twice: in single choice a click on the flagged row leaves it flagged, so the
    // list never ends up without a choice.
    for (int row : {2, 3, 3, 1}) {
        list.clickFlag(row, true);
        int flagged = 0;
        for (const DetailTabEntry* entry : list.entries)
            flagged += entry->flag;
        EXPECT_EQ(flagged, 1);
        EXPECT_EQ(list.flaggedIndex(), row);
    }
    // Row 1 is still flagged from the loop. In multi-choice a click changes its own row alone, so
    // 2 goes on and 1 goes off.
    list.clickFlag(2, false);
    list.clickFlag(1, false);
    EXPECT_EQ(list.at(2)->flag, 1);
    EXPECT_EQ(list.at(1)->flag, 0);
}

}  // namespace
