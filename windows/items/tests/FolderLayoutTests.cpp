/*
 * Checks how a folder's list layout (view style, row orders, icon positions and columns) is
 * written to the layout file and handed back to the rows of a list. Each file test works in its
 * own scratch folder: rows are written through a FolderLayout, the file is read into fresh rows or
 * changed byte by byte first, and the rows are compared by name. The full read and write carry
 * positions and columns, while the name-only pair touches orders and leaves the rest of the file
 * as it was. Damaged bytes are made either by cutting a good file or by building one from parts.
 */
#include "windows/items/FolderLayout.h"

#include "ItemWindowsTestKit.h"
#include "database/FilterTerm.h"
#include "foundation/TypeRegistry.h"
#include "foundation/tests/TestKit.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using itemtests::LayoutRow;
using itemtests::LayoutRowList;
using testkit::ScratchFolder;

// Points as pairs, which the test macros compare and print.
std::pair<int, int> LayoutPoint(IntPoint point)
{
    return {point.x, point.y};
}
// The value of a position that was never stored. Both coordinates are INT_MAX, so a real point
// such as (-5, 40) cannot be taken for it.
const std::pair<int, int> LayoutNoPosition = {INT_MAX, INT_MAX};

// Each test gets a scratch folder of its own, so a layout file left by one is not read by the
// next.
class FolderLayoutFile : public ::testing::Test {
protected:
    void SetUp() override { itemtests::RegisterItemWindowTestClasses(); }

    String layoutPath() const { return scratch / FolderLayout::FileName; }

    ScratchFolder scratch;
};

// The bytes of a position.dat made by hand: the archive header, then one block whose parts are given.
struct LayoutFileBytes {
    // Appends the four bytes of the value as they lie in memory, with no conversion of byte order.
    static void put(std::string& to, int32_t value) { to.append(reinterpret_cast<const char*>(&value), 4); }
    // A name is its length with the closing zero counted, then the text and that zero: "A" gives
    // the number 2 followed by two bytes.
    static void putName(std::string& to, const char* text)
    {
        put(to, int32_t(std::strlen(text) + 1));
        to.append(text, std::strlen(text) + 1);
    }
    // Puts a length before each part and then the header before them. The length in the header
    // counts the parts together with their own length numbers: parts of 8 and 6 bytes give 4 + 8 +
    // 4 + 6 = 22. The five header numbers take 20 bytes, which is where the first part's length
    // then stands.
    static std::string file(const std::vector<std::string>& parts)
    {
        std::string body;
        for (const std::string& part : parts) {
            put(body, int32_t(part.size()));
            body += part;
        }
        std::string bytes;
        put(bytes, FolderLayout::FileTypeId);
        put(bytes, ArchiveBlockTag);
        put(bytes, ArchiveDoubleTag);
        put(bytes, FolderLayout::TypeId);
        put(bytes, int32_t(body.size()));
        return bytes + body;
    }
};

TEST_F(FolderLayoutFile, AFullWriteAndReadRestoreViewOrdersAndPositions)
{
    // The rows are name, order, large position and small position. Taper has a position but no
    // order (-1), so the two must come back independently of each other.
    LayoutRowList list({{"Bend", 2, {10, 20}, {1, 2}}, {"Taper", -1, {-5, 40}, {3, 4}}, {"Tee", 0, {70, 20}, {5, 6}}});
    list.style = 1;   // details
    list.arranged = false;
    FolderLayout written;
    written.buildDefaultColumns();
    // Without columns the later comparison of the column counts would hold for two empty layouts
    // and prove nothing.
    ASSERT_GT(written.columns.columns.count(), 0);
    ASSERT_TRUE(WriteFolderLayout(written, scratch.path.c_str(), list));
    // The file the struct reader of the checks reads.
    String kept(BINARY_DIR "/windows/items/position.dat");
    ASSERT_TRUE(testkit::WriteBytes(kept.c_str(), testkit::ReadBytes(layoutPath().c_str())));

    // Rows created afresh, in another order, one of them new.
    LayoutRowList again({{"Tee"}, {"New"}, {"Bend"}, {"Taper"}});
    FolderLayout read;
    ASSERT_TRUE(ReadFolderLayout(read, scratch.path.c_str(), again));
    EXPECT_EQ(again.style, 1);
    EXPECT_FALSE(again.arranged);
    // Rows are matched by name and not by index: Tee was written last and is read first, yet gets
    // its order 0. New is not in the file and is left with -1.
    EXPECT_EQ(again.rows[0].order, 0);
    EXPECT_EQ(again.rows[1].order, -1);
    EXPECT_EQ(again.rows[2].order, 2);
    EXPECT_EQ(again.rows[3].order, -1);
    EXPECT_EQ(LayoutPoint(again.rows[3].large), std::make_pair(-5, 40)) << "a version-1 block keeps its positions as stored";
    EXPECT_EQ(LayoutPoint(again.rows[0].small), std::make_pair(5, 6));
    EXPECT_EQ(LayoutPoint(again.rows[1].large), LayoutNoPosition);
    EXPECT_EQ(read.columns.columns.count(), written.columns.columns.count());
    EXPECT_EQ(read.columns.columns.at(0)->fieldId, 3);
    EXPECT_DOUBLE_EQ(read.columns.columns.at(0)->width, 1.2);

    // Auto-arranged: no positions are stored and none are handed to the rows.
    list.arranged = true;
    ASSERT_TRUE(WriteFolderLayout(written, scratch.path.c_str(), list));
    // The row brings positions of its own, so a read that wrongly handed one out would be seen:
    // (1, 1) has to survive.
    LayoutRowList placed({{"Bend", -1, {1, 1}, {1, 1}}});
    ASSERT_TRUE(ReadFolderLayout(read, scratch.path.c_str(), placed));
    EXPECT_TRUE(placed.arranged);
    EXPECT_EQ(LayoutPoint(placed.rows[0].large), std::make_pair(1, 1));
    EXPECT_EQ(LayoutPoint(read.largePositions[0]), LayoutNoPosition);
}

TEST_F(FolderLayoutFile, ANameOnlyWriteKeepsPositionsAndDropsNamesWithoutOrder)
{
    LayoutRowList full({{"A", 1, {10, 10}, {1, 1}}, {"B", 2, {20, 20}, {2, 2}}, {"C", 3, {30, 30}, {3, 3}}});
    full.arranged = false;
    FolderLayout layout;
    layout.buildDefaultColumns();
    ASSERT_TRUE(WriteFolderLayout(layout, scratch.path.c_str(), full));

    // A list without positions mode: B lost its order, D is new.
    LayoutRowList names({{"A", 5}, {"B", -1}, {"D", 0}});
    ASSERT_TRUE(WriteFolderLayoutNames(scratch.path.c_str(), names));
    FolderLayout stored;
    ASSERT_EQ(stored.readFile(scratch.path.c_str()), 0);
    ASSERT_EQ(stored.count(), 2);
    EXPECT_EQ(std::string(stored.names[0].c_str()), "A");
    EXPECT_EQ(stored.orders[0], 5);
    // The list gave A no position, so (10, 10) can only come from the file written before.
    EXPECT_EQ(LayoutPoint(stored.largePositions[0]), std::make_pair(10, 10));
    EXPECT_EQ(std::string(stored.names[1].c_str()), "D");
    EXPECT_EQ(LayoutPoint(stored.largePositions[1]), LayoutNoPosition);
    EXPECT_EQ(stored.columns.columns.count(), layout.columns.columns.count()) << "the file's columns stay";

    // C brings order 7 but is no longer in the file, so the read takes the order away instead of
    // leaving the old one.
    LayoutRowList back({{"D"}, {"A"}, {"C", 7}});
    ASSERT_TRUE(ReadFolderLayoutNames(scratch.path.c_str(), back));
    EXPECT_EQ(back.rows[0].order, 0);
    EXPECT_EQ(back.rows[1].order, 5);
    EXPECT_EQ(back.rows[2].order, -1);
}

TEST_F(FolderLayoutFile, AnOlderBlockShiftsNegativePositionsAndTwoRowsOfOneNameGiveTheFirst)
{
    // Written as today, then the version flag taken off the end, as blocks were before it existed.
    FolderLayout older;
    older.autoArrange = 0;
    older.buildDefaultColumns();
    // The smallest large coordinates are x = -10 and y = -3, from different items. Without the
    // version flag both items are moved by (10, 3): Bend from (-10, 5) to (0, 8), Tee from (20,
    // -3) to (30, 0). The small positions hold nothing negative and stay.
    older.addName("Bend", IntPoint(-10, 5), IntPoint(4, 4), 3);
    older.addName("Tee", IntPoint(20, -3), IntPoint(8, 9), 5);
    older.orders.resize(1);   // one order for two names
    ASSERT_TRUE(older.writeFile(scratch.path.c_str()));
    std::string bytes = testkit::ReadBytes(layoutPath().c_str());
    bytes.resize(bytes.size() - 4);
    // Lowers the length stored at the offset by the four bytes that were cut off. The copies go
    // through memcpy because the number may lie unaligned in the string.
    auto shorten = [&bytes](size_t at) {
        int32_t n;
        std::memcpy(&n, bytes.data() + at, 4);
        n -= 4;
        std::memcpy(bytes.data() + at, &n, 4);
        return size_t(n);
    };
    auto partLength = [&bytes](size_t at) {
        int32_t n;
        std::memcpy(&n, bytes.data() + at, 4);
        return size_t(n);
    };
    shorten(16);   // the block's total length
    // The first part's length is at 20, so the second part's length follows at 24 plus that
    // length. One more step of the same kind reaches the last part, which held the flag and must
    // shrink with the block, or the lengths would no longer agree with the bytes.
    const size_t second = 20 + 4 + partLength(20);
    shorten(second + 4 + partLength(second));
    ASSERT_TRUE(testkit::WriteBytes(layoutPath().c_str(), bytes));

    LayoutRowList list({{"Bend"}, {"Bend"}, {"Tee"}});
    FolderLayout layout;
    ASSERT_TRUE(ReadFolderLayout(layout, scratch.path.c_str(), list));
    EXPECT_EQ(LayoutPoint(list.rows[0].large), std::make_pair(0, 8));
    EXPECT_EQ(LayoutPoint(list.rows[2].large), std::make_pair(30, 0));
    EXPECT_EQ(LayoutPoint(list.rows[0].small), std::make_pair(4, 4)) << "small positions are shifted on their own";
    EXPECT_EQ(list.rows[0].order, 3);
    EXPECT_EQ(list.rows[1].order, -1) << "the second row of the name gets nothing";
    EXPECT_EQ(LayoutPoint(list.rows[1].large), LayoutNoPosition);
    EXPECT_EQ(list.rows[2].order, -1) << "orders padded to the names";
}

TEST_F(FolderLayoutFile, ADamagedFileGivesTheDefaultLayoutAndGoes)
{
    LayoutRowList full({{"A", 1, {10, 10}, {1, 1}}, {"B", 2, {20, 20}, {2, 2}}});
    full.style = 3;
    full.arranged = false;
    FolderLayout layout;
    layout.buildDefaultColumns();
    ASSERT_TRUE(WriteFolderLayout(layout, scratch.path.c_str(), full));
    const std::string good = testkit::ReadBytes(layoutPath().c_str());

    // The names part claims 100000 entries and holds one, so a reader that trusted the count would
    // run past the part's end.
    std::string hugeCount;
    LayoutFileBytes::put(hugeCount, 0);
    LayoutFileBytes::put(hugeCount, 0);
    std::string names;
    LayoutFileBytes::put(names, 100000);   // more names than the part has bytes
    LayoutFileBytes::putName(names, "A");
    struct DamageCase {
        const char* what;
        std::string bytes;
    };
    // The first two cases cut a good file at different depths. The last one changes the leading
    // four bytes only; its length is given by hand because the text contains zeros.
    const DamageCase cases[] = {
        {"cut in the names", good.substr(0, 40)},
        {"cut in the columns", good.substr(0, good.size() - 30)},
        {"a count beyond the bytes left", LayoutFileBytes::file({hugeCount, names})},
        {"another file type", std::string("\x07\0\0\0", 4) + good.substr(4)},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testkit::WriteBytes(layoutPath().c_str(), c.bytes));
        // Style, arrangement and orders start away from their defaults, so the checks below show
        // that a failed read resets them. The positions of the rows are not part of that reset.
        LayoutRowList list({{"A", 9, {1, 1}, {1, 1}}, {"B", 9}});
        list.style = 1;
        list.arranged = false;
        FolderLayout read;
        EXPECT_FALSE(ReadFolderLayout(read, scratch.path.c_str(), list));
        EXPECT_EQ(list.style, 0);
        EXPECT_TRUE(list.arranged);
        EXPECT_EQ(list.rows[0].order, -1);
        EXPECT_EQ(LayoutPoint(list.rows[0].large), std::make_pair(1, 1));
        EXPECT_EQ(read.count(), 0);
        EXPECT_EQ(read.columns.columns.count(), layout.columns.columns.count());
        EXPECT_FALSE(FileExists(layoutPath().c_str()));

        // The name-only read leaves the rows' orders alone.
        ASSERT_TRUE(testkit::WriteBytes(layoutPath().c_str(), c.bytes));
        LayoutRowList names({{"A", 4}});
        EXPECT_FALSE(ReadFolderLayoutNames(scratch.path.c_str(), names));
        EXPECT_EQ(names.rows[0].order, 4);
    }

    // A missing file is the default layout without being bad news.
    LayoutRowList none({{"A", 4}});
    FolderLayout empty;
    // The loop does not establish whether its last name-only read left a file, so it is removed
    // here before the missing case is tried.
    File(layoutPath()).remove();
    EXPECT_FALSE(ReadFolderLayout(empty, scratch.path.c_str(), none));
    EXPECT_EQ(none.rows[0].order, -1);
}

TEST_F(FolderLayoutFile, TheRecordIsRegisteredAndReadsInsideOtherArchives)
{
    ASSERT_TRUE(GetTypeRegistry().contains(FolderLayout::TypeId));
    String path = scratch / "inside.brx";
    FolderLayout layout;
    layout.addName("X", IntPoint(1, 2), IntPoint(3, 4), 7);
    {
        // The writing archive ends with this block, so the file is closed before the second
        // archive opens it.
        Archive archive(path.c_str(), ArchiveWrite, 9);
        ASSERT_TRUE(archive.writeObject(&layout));
        ASSERT_TRUE(archive.close());
    }
    Archive archive(path.c_str(), ArchiveRead, 9);
    // The object read belongs to the caller, who deletes it at the end of the test.
    auto* read = archive.readObjectAs<FolderLayout>();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->orders[0], 7);
    EXPECT_EQ(LayoutPoint(read->smallPositions[0]), std::make_pair(3, 4));
    delete read;
}

TEST(FolderLayoutView, ListStylesAndViewCodesCorrespond)
{
    FolderLayout layout;
    const int styles[] = {0, 1, 2, 3};
    // The two numberings differ from 1 on: style 1 is code 3, 2 is 1 and 3 is 2. Both directions
    // are checked, as a mix-up would swap views in stored files.
    const int codes[] = {0, 3, 1, 2};
    for (int i = 0; i < 4; ++i) {
        layout.setViewStyle(styles[i]);
        EXPECT_EQ(layout.viewCode, codes[i]);
        EXPECT_EQ(layout.viewStyle(), styles[i]);
    }
}

}  // namespace
