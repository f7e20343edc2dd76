// How the table print list cuts a value table layer and list-view columns into printed blocks.

#include "DatabaseTestKit.h"
#include "ValueTableKit.h"

#include "database/TablePrintBlocks.h"
#include "database/TablePrintout.h"
#include "database/ValueTable.h"

namespace {

// Cells of 0 print nothing, so the keyed cells are cleared where a test wants blanks.
ValueTable Table(int columns, int rows)
{
    // The keys are 10, 20 for the columns and 100, 200 and so on for the rows. The fill clears the
    // cells but not the keys, which still print as headings.
    ValueTable t = valuetabletest::KeyedTable(columns, rows);
    t.fill(0, -1);
    return t;
}

// Turns the row into standard strings, which EXPECT_EQ can compare and print.
std::vector<std::string> Texts(const std::vector<String>& row)
{
    std::vector<std::string> out;
    for (const String& s : row)
        out.emplace_back(s.c_str());
    return out;
}

}  // namespace

// A block has room for 16 printed columns of 6.25 percent, 100 in all: the key column and 15 table
// rows. So 31 rows split into 15, 15 and 1, printed as 16, 16 and 2 columns. A short block keeps
// the 6.25 instead of stretching, and a table without rows gives no block.
TEST(TablePrintBlocks, AValueTableLayerPrintsInBlocksOfFifteenRows)
{
    dbtest::Prepare();
    struct Case {
        int rows;
        std::vector<size_t> printedColumns;   // per block: the key column and the rows
    };
    const Case cases[] = {{15, {16}}, {16, {16, 2}}, {31, {16, 16, 2}}, {0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        std::vector<PrintColumnBlock> blocks = ValueTableBlocks(Table(2, c.rows), 0);
        ASSERT_EQ(blocks.size(), c.printedColumns.size());
        for (size_t b = 0; b < blocks.size(); ++b) {
            EXPECT_EQ(blocks[b].widthPercent, std::vector<double>(c.printedColumns[b], 6.25));
            ASSERT_EQ(blocks[b].rows.size(), 3u) << "the headings and one line per table column";
            EXPECT_EQ(blocks[b].rows[0].size(), c.printedColumns[b]);
        }
    }
    std::vector<PrintColumnBlock> two = ValueTableBlocks(Table(2, 16), 0);
    // Table rows run across the page, so the second block starts with the key of the sixteenth
    // row, 16 * 100.
    EXPECT_EQ(Texts(two[1].rows[0]), (std::vector<std::string>{"", "1600.00"})) << "the corner is empty";
}

TEST(TablePrintBlocks, CellsShowTwoDecimalsNothingForZeroAndTheMarkerText)
{
    dbtest::Prepare();
    ValueTable t = Table(2, 3);
    t.addLayer(-1);
    // The nearest double to 1.005 lies just below it, hence the expected "1.00" and not "1.01".
    t.cell(0, 0, 1) = 1.005;
    t.cell(1, 0, 1) = ValueTable::Marker;
    t.cell(0, 2, 1) = -2.5;
    // Written to layer 0 while layer 1 is printed, so its place in the first line must stay empty.
    t.cell(0, 1, 0) = 99;   // another layer
    std::vector<PrintColumnBlock> blocks = ValueTableBlocks(t, 1);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(Texts(blocks[0].rows[0]), (std::vector<std::string>{"", "100.00", "200.00", "300.00"}));
    EXPECT_EQ(Texts(blocks[0].rows[1]), (std::vector<std::string>{"10.00", "1.00", "", "-2.50"}));
    EXPECT_EQ(Texts(blocks[0].rows[2]), (std::vector<std::string>{"20.00", "n/a", "", ""}));
}

TEST(TablePrintBlocks, ListColumnsRepeatTheFrozenOnesInEachBlock)
{
    using Blocks = std::vector<std::vector<int>>;
    struct Case {
        const char* what;
        std::vector<int> widths;
        int frozen, perBlock;
        Blocks blocks;
    };
    const std::vector<int> ten(10, 50);
    // With 10 columns, 1 frozen and 4 a block, each block has 3 places for new columns, and the
    // remaining 9 make three blocks. Hidden columns do not use up the limit. When the frozen
    // columns fill it, a block still takes one new column and exceeds the limit, since otherwise
    // the list would not advance.
    const Case cases[] = {
        {"10 columns, 1 frozen, 4 a block", ten, 1, 4, {{0, 1, 2, 3}, {0, 4, 5, 6}, {0, 7, 8, 9}}},
        {"no limit: one block", ten, 0, 0, {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}},
        {"a limit above the count", {5, 5, 5}, 1, 9, {{0, 1, 2}}},
        {"hidden columns are left out", {5, 0, 5, 0, 5}, 1, 2, {{0, 2}, {0, 4}}},
        {"every width 0 prints nothing", {0, 0, 0}, 1, 2, {}},
        {"frozen columns fill the limit", {5, 5, 5, 5}, 2, 2, {{0, 1, 2}, {0, 1, 3}}},
        {"everything frozen", {5, 5}, 3, 2, {{0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ListColumnBlocks(c.widths, c.frozen, c.perBlock), c.blocks);
    }
}

TEST(TablePrintout, CollectsBoundedLinesNotesAndLayers)
{
    dbtest::Prepare();
    TablePrintout out("Title");
    const std::string longName(3000, 'n');
    // The result is the length after cutting, not the 3007 characters asked for.
    EXPECT_EQ(out.printf("\n%s: %s", "Name", longName.c_str()), 1023) << "a line is cut to the buffer";
    out.printf("%s", "\n");
    ASSERT_EQ(out.pieces.size(), 1u) << "consecutive lines join";
    EXPECT_EQ(out.printf(nullptr), 0);

    // A note of any length stays whole, as its own piece.
    out.note(String(longName.c_str()));
    EXPECT_EQ(out.pieces.back().kind, TablePrintPiece::Note);
    EXPECT_EQ(out.pieces.back().text.length(), 3000);

    ValueTable table = Table(2, 3);
    table.addLayer(-1);
    table.addLayer(-1);
    out.values(table, 2);
    // The piece points at the caller's table, so the table has to live until the printout is done
    // with it.
    EXPECT_EQ(out.pieces.back().table, &table) << "not copied";
    EXPECT_EQ(out.pieces.back().layer, 2);
    EXPECT_FALSE(ShowTablePrintout(nullptr, out)) << "no print window installed";
}
