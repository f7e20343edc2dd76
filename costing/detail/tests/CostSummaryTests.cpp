// The summary lines, by cost class and by cost source, and the cost group table.

#include "costing/detail/CostSummary.h"
#include "costing/detail/tests/CostDetailKit.h"

#include "foundation/Dictionary.h"

namespace {

// Checks the summaries against the totals of the cost table they are computed from. fill() sets up
// one shared job of ducts, bought-in valves and a fixed cost, with a different percentage per
// mark-up so that a mixed-up rate is noticed. The tests then summarise the open table by cost
// class, by source or by cost group, with and without a filter. Sums over the lines have to meet
// computeTotal() or the raw row totals.
class CostSummaryTest : public detailtest::CostDetailTest {
protected:
    // Two ducts (one of a second size), two bought-in items of two suppliers' names and a third of the
    // first name, and a fixed cost.
    void fill()
    {
        // The costIndex values 1 and 2 are the record numbers that the difficulty filter selects
        // by.
        addDuct(500, 400, 2)->costIndex = 1;
        addDuct(900, 400, 1)->costIndex = 2;
        boughtIn("Zeta", 300);
        boughtIn("alpha", 400);
        boughtIn("ZETA", 500);
        shop.addItem(FixedCost(70), false, false);
        costs().materialMarkupPercent = 20;
        costs().fabricationMarkupPercent = 10;
        costs().finalMarkupPercent = 5;
        open();
    }
    // Makes a duct count as bought in. With supplierIndex at -1 the summary takes its text from
    // supplierName, so the three calls in fill() need no supplier table.
    void boughtIn(const char* supplier, double width)
    {
        JobItem* item = addDuct(width, 300, 1, 0, 0, "Valve");
        item->excludedFromCutting = 1;
        item->supplierIndex = -1;
        item->supplierName = supplier;
    }
    // Flattens the lines to "class:text " with a trailing blank, so one string comparison covers
    // number, order and wording.
    static std::string Texts(const CostClassSummary& summary)
    {
        std::string out;
        for (const CostClassLine& line : summary.lines)
            out += std::to_string(line.costClass) + ":" + line.text.c_str() + " ";
        return out;
    }
};

TEST_F(CostSummaryTest, OneLinePerCostClassAndBoughtInItemsBySupplierText)
{
    fill();
    const CostClassSummary summary = SummariseByCostClass(table, CostSummaryFilter());
    const int ductClass = shop.itemAt(0)->costClass();
    // The expected text below relies on this: the ducts' class has to come before 7 for bought-in
    // items and 8 for fixed costs.
    ASSERT_LT(ductClass, 7);
    // Six items give four lines: both ducts share one, Zeta and ZETA share one under the spelling
    // met first, and alpha and the fixed cost have their own. Alpha precedes Zeta, so the order
    // ignores case; by plain character codes the capital Z would come first.
    EXPECT_EQ(Texts(summary), std::to_string(ductClass) + ":" + shop.itemAt(0)->costClassName(ductClass).c_str() +
                                  " 7:*alpha* 7:*Zeta* 8:" + shop.itemAt(5)->costClassName(8).c_str() + " ");
    double sum = 0;
    for (const CostClassLine& line : summary.lines)
        sum += summary.share(line);
    EXPECT_NEAR(sum, 100, 1e-9);
    EXPECT_NEAR(summary.grandTotal, table.computeTotal(), 1e-9);
    // Rows 0 and 1 are the two ducts, which stay separate rows but fall into one class line.
    EXPECT_NEAR(summary.lines[0].raw, table.rowTotal(0, CostRaw) + table.rowTotal(1, CostRaw), 1e-9);
    EXPECT_EQ(summary.lines[0].rate, 20);
    EXPECT_EQ(summary.lines.back().rate, 0) << "fixed costs carry no mark-up";
    EXPECT_NEAR(summary.lines.back().total, 70, 1e-9);

    CostSummaryFilter excluded;
    // Group 1 holds the bought-in items, so the duct and fixed cost lines disappear.
    excluded.costGroup = 1;
    EXPECT_EQ(Texts(SummariseByCostClass(table, excluded)), "7:*alpha* 7:*Zeta* ");
}

TEST_F(CostSummaryTest, DifficultyRecordsWithoutItemsGiveZeroLines)
{
    fill();
    CostSummaryFilter filter;
    filter.byDifficulty = true;
    // The ducts carry records 1 and 2, so nothing matches 7. The class summary still keeps its
    // four lines, each at zero.
    filter.difficulties = {7};
    const CostClassSummary simple = SummariseByCostClass(table, filter);
    EXPECT_EQ(simple.lines.size(), 4u);
    for (const CostClassLine& line : simple.lines)
        EXPECT_EQ(line.total, 0) << line.text.c_str();

    costs().splitMarkupMode = 1;
    const std::vector<CostSummaryLine> detailed = SummariseBySource(table, filter);
    ASSERT_EQ(detailed.size(), 4u) << "only the fixed lines and the total";
    EXPECT_STREQ(detailed[0].name.c_str(), DictionaryText(134));
    EXPECT_STREQ(detailed[1].name.c_str(), DictionaryText(2704));
    EXPECT_STREQ(detailed[2].name.c_str(), DictionaryText(2705));
    EXPECT_STREQ(detailed[3].name.c_str(), DictionaryText(3075));
    for (const CostSummaryLine& line : detailed) {
        EXPECT_EQ(line.quantity, 0);
        EXPECT_EQ(line.finalPrice, 0);
        // The quantity is 0 here as well. A plain 0 / 0 would give NaN, which never equals 0, so
        // this also checks the empty case of the unit price.
        EXPECT_EQ(line.unitPrice, 0);
    }

    filter.difficulties = {1};
    const CostClassSummary first = SummariseByCostClass(table, filter);
    EXPECT_NEAR(first.lines[0].raw, table.rowTotal(0, CostRaw), 1e-9) << "the duct of record 1 alone";
}

TEST_F(CostSummaryTest, SourceLinesAddUpToTheTotalLine)
{
    costs().splitMarkupMode = 1;
    fill();
    const std::vector<CostSummaryLine> lines = SummariseBySource(table, CostSummaryFilter());
    // Three fixed lines and the total line are the least there can be, which makes the indexes
    // used below valid.
    ASSERT_GE(lines.size(), 4u);
    const CostSummaryLine& total = lines.back();
    EXPECT_STREQ(total.name.c_str(), DictionaryText(3075));
    EXPECT_NEAR(total.finalPrice, table.computeTotal(), 1e-6);
    double cost = 0;
    // Stops one short of the end, because the last line is the total being checked.
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        cost += lines[i].cost;
    EXPECT_NEAR(total.cost, cost, 1e-9);
    // The cost column is raw, without mark-ups, whereas finalPrice above is compared with the full
    // table total.
    EXPECT_NEAR(total.cost, rowsTotal(CostRaw), 1e-6);
    // Material without a supplier: its area and 20% on it.
    EXPECT_GT(lines[0].quantity, 0);
    EXPECT_NEAR(lines[0].markUpPercent, 20, 1e-9);
    EXPECT_NEAR(lines[1].markUpPercent, 10, 1e-9);
    EXPECT_NEAR(lines[1].unitPrice * lines[1].quantity, lines[1].cost, 1e-9);
}

TEST_F(CostSummaryTest, TheCostGroupTableCountsEveryRowInItsOwnGroup)
{
    fill();
    CostSummaryFilter fixedOnly;
    // The filter picks the fixed costs, yet the group totals and the grand total must still cover
    // the whole job. It narrows the minutes alone, which are 0 because a fixed cost has none.
    fixedOnly.costGroup = 2;
    const CostGroupTotals totals = SumCostGroups(table, fixedOnly);
    EXPECT_NEAR(totals.grandTotal, table.computeTotal(), 1e-9);
    EXPECT_NEAR(totals.groups[0].total + totals.groups[1].total + totals.groups[2].total, totals.grandTotal, 1e-9);
    EXPECT_NEAR(totals.groups[2].total, 70, 1e-9);
    EXPECT_GT(totals.groups[0].total, 0);
    EXPECT_GT(totals.groups[1].total, 0);
    EXPECT_NEAR(totals.share(2), 70 / totals.grandTotal * 100, 1e-9);
    EXPECT_EQ(totals.fabricationMinutes, 0) << "hours only of the chosen group";
    // An empty result has a grand total of 0, and its share is defined as 0 instead of a division
    // by it.
    EXPECT_EQ(CostGroupTotals().share(0), 0);
}

} // namespace
