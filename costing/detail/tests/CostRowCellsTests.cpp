// The cost row list's own cells, their order, and the resets of its page.

#include "costing/detail/CostRowCells.h"
#include "costing/detail/tests/CostDetailKit.h"

#include "database/TableRegistry.h"

namespace {

using CostRowCellsTest = detailtest::CostDetailTest;

// Builds small cost tables from ducts and fixed costs, opens them, then reads cells, resets rows
// and groups rows. Cell tests compare CostRowCellOf with the table's own rowTotal, so a cell has
// to follow the same value kinds and flags as the table. Most tests change row state directly
// after open(), since the rows come into being there. The grouping test also fills the shared
// table registry and empties it again at its end.
TEST_F(CostRowCellsTest, AColumnSortsByTheValueItShows)
{
    // The first row's shown total is the larger only through its item extra material: the net value
    // without extras would order the rows the other way.
    addDuct(500, 400, 1, 20, 5, "Duct A");
    addDuct(500, 400, 1, 21, 5, "Duct B");
    costs().materialMarkupPercent = 25;
    open();
    table.row(0)->slots[SlotMaterial].remaining += 3;
    table.row(0)->slots[SlotItemExtra].remaining = 2.5;
    // These two asserts prove the setup: the order by CostAll and the order by CostNet are
    // opposite. Without that, a cell built from the wrong value kind could still compare correctly
    // below.
    ASSERT_GT(table.rowTotal(0, CostAll), table.rowTotal(1, CostAll));
    ASSERT_LT(table.rowTotal(0, CostNet), table.rowTotal(1, CostNet));
    for (int field : {CostRowTotal, CostRowUnitTotal}) {
        const CostRowCell a = CostRowCellOf(table, 0, field);
        const CostRowCell b = CostRowCellOf(table, 1, field);
        // Both directions are checked, because a comparison that is not antisymmetric would break
        // a sort.
        EXPECT_EQ(CompareCostRowCells(a, b), 1) << field;
        EXPECT_EQ(CompareCostRowCells(b, a), -1) << field;
    }
    // With this flag at 0 the same cell shows the raw value, so a cell read earlier does not match
    // one read now.
    table.showWithPercentages = 0;
    EXPECT_DOUBLE_EQ(CostRowCellOf(table, 0, CostRowTotal).number, table.rowTotal(0, CostRaw));

    const CostRowCell name = CostRowCellOf(table, 0, CostRowName);
    EXPECT_FALSE(name.numeric);
    EXPECT_STREQ(name.text.c_str(), "Duct A");
    EXPECT_EQ(CompareCostRowCells(CostRowCellOf(table, 1, CostRowName), name), 1);
    EXPECT_FALSE(IsCostRowField(5));
    // The table has two rows; a row index past the end gives an empty text.
    EXPECT_STREQ(CostRowCellOf(table, 9, CostRowTotal).text.c_str(), "");
}

TEST_F(CostRowCellsTest, CellsOfAGroupedRowAndOfFixedCosts)
{
    addDuct(500, 400, 2);
    addDuct(500, 400, 3);
    shop.addItem(FixedCost(1234.5, "Crane hire"), false, false);
    open();
    // The two ducts differ in quantity alone and share row 0, while the fixed cost gets row 1. The
    // quantity cell therefore shows 2 + 3 = 5, and the name cell lists both names even though they
    // are equal.
    ASSERT_EQ(rowsText(), "0 1 | 2");
    table.row(0)->extraAmount = 10;
    EXPECT_STREQ(CostRowCellOf(table, 0, CostRowName).text.c_str(), "Duct, Duct");
    EXPECT_STREQ(CostRowCellOf(table, 1, CostRowName).text.c_str(), "Crane hire");
    EXPECT_STREQ(CostRowCellOf(table, 0, CostRowQuantity).text.c_str(), "5");
    EXPECT_STREQ(CostRowCellOf(table, 1, CostRowTotal).text.c_str(), "1,234.50");
    // The open amount is the shown total less the booked 10; the booked cell returns that 10
    // itself.
    EXPECT_NEAR(CostRowCellOf(table, 0, CostRowOpen).number, table.rowTotal(0, CostAll) - 10, 1e-9);
    EXPECT_EQ(CostRowCellOf(table, 0, CostRowBooked).number, 10);
}

TEST_F(CostRowCellsTest, ResetsKeepOrClearTheBookedAmounts)
{
    addDuct(500, 400, 1);
    addDuct(900, 400, 1);
    open();
    // Both rows start with changed factors, a hold and a booked amount, so a reset that reaches
    // too far or not far enough shows up.
    for (int r = 0; r < 2; ++r) {
        table.row(r)->factors[0] = 0.5;
        table.row(r)->factors[4] = 1.2;
        table.row(r)->extraFlag = 1;
        table.row(r)->extraAmount = 9;
    }
    table.spreadFactor = 1.2;
    // Row 1 alone is reset. Its factors return to the neutral 1.0 and its hold is dropped, while
    // row 0 and the table-wide spread factor stay as they were.
    ResetCostRows(table, {1}, false);
    EXPECT_EQ(table.row(1)->extraAmount, 9) << "resetting selected rows keeps what was booked";
    EXPECT_EQ(table.row(1)->held(), 0);
    EXPECT_EQ(table.row(1)->factors[0], 1.0);
    EXPECT_EQ(table.row(0)->factors[0], 0.5);
    EXPECT_EQ(table.spreadFactor, 1.2);
    ResetCostRows(table, allRows(), true);
    EXPECT_EQ(table.row(0)->extraAmount, 0);
    EXPECT_EQ(table.row(0)->factors[4], 1.0);
    EXPECT_EQ(table.spreadFactor, 1.0);
    // The reset must also refresh the stored total, or it would still reflect the old factors.
    EXPECT_NEAR(table.total, rowsTotal(CostAll), 1e-9);
}

TEST_F(CostRowCellsTest, RowsAreGroupedByAFieldsTextInTheOrderTheTextsAppear)
{
    const char* descriptions[] = {"Roof", "Wall", "Roof", "roof"};
    double width = 400;
    // The widths run 500, 600, 700, 800, so the four ducts do not merge into one row by size.
    for (const char* text : descriptions)
        addDuct(width += 100, 400, 1)->extraText = text;
    open();
    TableRegistry& registry = GetTableRegistry();
    // The registry is shared beyond this test, so it is emptied before use and once more at the
    // end.
    registry.reset();
    registry.add(new detailtest::DescriptionField(285, "Description"));
    RecordContext context(&shop);

    CostRowGroups groups = GroupCostRows(table, 285, context);
    ASSERT_EQ(groups.headings.size(), 3u) << "texts compare exactly";
    EXPECT_STREQ(groups.headings[0].c_str(), "Roof");
    EXPECT_STREQ(groups.headings[1].c_str(), "Wall");
    // Roof opens group 0 and Wall group 1, the second Roof returns to group 0, and the lower-case
    // roof opens group 2.
    EXPECT_EQ(groups.groupOfRow, (std::vector<int>{0, 1, 0, 2}));

    for (JobItem* item : {shop.itemAt(1), shop.itemAt(3)})
        item->extraText = "Roof";
    EXPECT_EQ(GroupCostRows(table, 285, context).headings.size(), 1u) << "one text, one heading";

    // 286 is not registered, and it is treated like 0 and -1.
    for (int none : {0, -1, 286})
        EXPECT_FALSE(GroupCostRows(table, none, context).grouped()) << none << ": no grouping";
    // The row's first member points into entries; -1 there leaves the row without an item. The row
    // keeps its place in groupOfRow and is marked -1.
    table.entries[size_t(table.row(0)->members[0])] = -1;
    EXPECT_EQ(GroupCostRows(table, 285, context).groupOfRow[0], -1) << "a row without an item";
    registry.reset();
}

} // namespace
