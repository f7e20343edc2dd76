/*
 * Checks how the cost detail table groups job items into rows, totals them, writes adjustments
 * back and spreads amounts over the rows. Most tests add ducts or fixed costs to the fixture's
 * job, call open to cost it and build the rows, then change rows or percentages and compare totals
 * and factors. Rows are written as text such as "0 1 | 2", meaning items 0 and 1 share the first
 * row. Changes made to items after open show up only once the rows are built or refreshed again.
 */
#include "costing/detail/tests/CostDetailKit.h"

#include <array>
#include <functional>

namespace {

using detailtest::CostDetailTest;
using detailtest::RecordedPrompts;

using TableTest = CostDetailTest;

// Row and member numbers outside the table are answered with null or 0, so callers may ask without
// checking first.
TEST_F(TableTest, NoItemsNoRowsAndNoTotal)
{
    open();
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_EQ(table.computeTotal(), 0.0);
    EXPECT_EQ(table.initialised, 1);
    EXPECT_EQ(table.itemAt(0, 0), nullptr);
    EXPECT_EQ(table.rowTotal(-1, CostAll), 0.0);
}

// Items 0 and 1 differ only in quantity, which does not keep them apart; item 2 has another size.
// Each case changes item 1 alone, so any difference must split the first row.
TEST_F(TableTest, AlikeItemsShareARowUnlessTheirAdjustmentsDiffer)
{
    struct Case {
        const char* what;
        std::function<void(AttachmentParameters&)> change;
        const char* rows;
    };
    const Case cases[] = {
        {"alike", [](AttachmentParameters&) {}, "0 1 | 2"},
        {"a kind factor", [](AttachmentParameters& r) { r.factors[1] = 1.2; }, "0 | 1 | 2"},
        {"the held flag", [](AttachmentParameters& r) { r.extraFlag = 1; }, "0 | 1 | 2"},
        {"the booked amount", [](AttachmentParameters& r) { r.extraAmount = 10; }, "0 | 1 | 2"},
    };
    for (const Case& c : cases) {
        shop.reset();
        addDuct(500, 400, 2);
        addDuct(500, 400, 3);
        addDuct(800, 400, 1);
        open();
        // The change comes after costing, which never touches the adjustments.
        c.change(shop.itemAt(1)->attachmentParameters);
        // Builds the rows again without costing, so that only the adjustment can cause the split.
        table.initialise(nullptr);
        EXPECT_EQ(rowsText(), c.rows) << c.what;
    }
    // The last case leaves item 1 with a booked amount of its own, so there are still three rows
    // here.
    ASSERT_EQ(table.rowCount(), 3);
    // A grouped row sums its members' quantities and booked amounts.
    shop.itemAt(1)->attachmentParameters.extraAmount = 0;
    // Equal amounts make the first two items alike again: their row then shows 2 + 3 = 5 pieces
    // and 7 + 7 = 14 booked.
    for (JobItem* item : shop.items)
        item->attachmentParameters.extraAmount = 7;
    table.initialise(nullptr);
    ASSERT_EQ(rowsText(), "0 1 | 2");
    EXPECT_EQ(table.rowQuantity(0), 5);
    EXPECT_DOUBLE_EQ(table.row(0)->booked(), 14);
    EXPECT_NEAR(table.rowTotal(0, CostRaw), 5 * table.unitTotal(0, CostRaw), 1e-9);
    EXPECT_GT(table.materialValue(0, CostRaw), 0);
}

TEST_F(TableTest, UngroupingSharesTheBookedAmountAndRegroupingMergesBack)
{
    for (int i = 0; i < 3; ++i)
        addDuct(500, 400, 1 + i);
    for (JobItem* item : shop.items)
        item->attachmentParameters.extraAmount = 30;
    open();
    ASSERT_EQ(rowsText(), "0 1 2");
    EXPECT_DOUBLE_EQ(table.row(0)->booked(), 90);
    EXPECT_EQ(table.rowQuantity(0), 6);

    // Setting the mode it already has answers 0 and leaves the rows alone.
    EXPECT_EQ(table.setGroupAlike(1), 0);
    EXPECT_EQ(table.setGroupAlike(0), 1);
    // The members split off follow the first one in reverse order, so row 1 holds item 2 with 3
    // pieces and row 2 holds item 1 with 2.
    EXPECT_EQ(rowsText(), "0 | 2 | 1");
    const double quantities[] = {1, 3, 2};
    for (int r = 0; r < 3; ++r) {
        // The 90 booked is shared evenly by member. Sharing by quantity would give 15, 45 and 30.
        EXPECT_DOUBLE_EQ(table.row(r)->booked(), 30) << r;
        EXPECT_EQ(table.rowQuantity(r), quantities[r]) << r;
    }

    // Rows that were adjusted apart stay apart.
    table.row(2)->factors[0] = 1.5;
    // Row 2, which holds item 1, now has its own factor. Only items 0 and 2 merge, giving 1 + 3 =
    // 4 pieces and 30 + 30 = 60 booked.
    EXPECT_EQ(table.setGroupAlike(1), 1);
    EXPECT_EQ(rowsText(), "0 2 | 1");
    EXPECT_EQ(table.rowQuantity(0), 4);
    EXPECT_DOUBLE_EQ(table.row(0)->booked(), 60);
}

// Two fixed costs with the same text and amount would count as alike if they were ducts; they must
// stay apart both in the first build and after regrouping.
TEST_F(TableTest, FixedCostRowsNeverMerge)
{
    addDuct(500, 400, 1);
    shop.addItem(FixedCost(100), false, false);
    shop.addItem(FixedCost(100), false, false);
    open();
    EXPECT_EQ(rowsText(), "0 | 1 | 2");
    EXPECT_TRUE(table.isFixedCostRow(1));
    EXPECT_FALSE(table.isFixedCostRow(0));
    table.setGroupAlike(0);
    table.setGroupAlike(1);
    EXPECT_EQ(rowsText(), "0 | 1 | 2");
    EXPECT_DOUBLE_EQ(table.rowTotal(1, CostAll), 100);
}

TEST_F(TableTest, FinalMarkupOnlyOutsideTheSplitModeAndNeverOnFixedCosts)
{
    addDuct(500, 400, 2);
    shop.addItem(FixedCost(100), false, false);
    costs().finalMarkupPercent = 10;
    costs().insulationMarkupPercent = 50;
    open();
    // Fixed after costing, so the row has to be refreshed before it shows the 8 per piece.
    Lock(*shop.itemAt(0), SlotInsulationCost, 8);
    table.refreshRow(0, false);

    const double net = table.rowTotal(0, CostRaw);
    ASSERT_GT(net, 0);
    // Insulation counts only in the split mode, so neither the 8 nor its 50 percent mark-up shows
    // yet.
    EXPECT_EQ(table.insulationValue(0, CostAll), 0.0);
    EXPECT_NEAR(table.rowTotal(0, CostAll), net * 1.1, 1e-9);
    EXPECT_NEAR(table.rowTotal(0, CostNoSpread & ~CostSurcharge), net, 1e-9);
    EXPECT_DOUBLE_EQ(table.rowTotal(1, CostAll), 100);

    costs().splitMarkupMode = 1;
    EXPECT_NEAR(table.insulationValue(0, CostRaw), 8, 1e-9);
    // Two pieces at 8 with 50 percent on top add 24, and the final 10 percent no longer applies.
    EXPECT_NEAR(table.rowTotal(0, CostAll), net + 2 * 8 * 1.5, 1e-9);
    // In this mode the percentage is taken of the marked-up price: a net of 90 becomes 100, where
    // adding 10 percent would give 99.
    costs().finalMarkupMode = 1;
    costs().splitMarkupMode = 0;
    EXPECT_NEAR(table.rowTotal(0, CostAll), net * 100 / 90, 1e-9);
}

// Runs once without and once with a current revision, because removal deletes the item from the
// job in the first case and keeps it there in the second.
TEST_F(TableTest, RemovingAFixedCostKeepsTheOtherEntriesInStep)
{
    for (int revision : {0, 1}) {
        shop.reset();
        if (revision) {
            shop.revisions.insertAt(shop.newRevision(0));
            ASSERT_EQ(shop.setCurrentRevision(1), 1);
        }
        addDuct(500, 400, 1);
        open();
        ASSERT_EQ(table.addFixedCostItem(FixedCost(50)), 1);
        addDuct(600, 400, 1);
        // The duct was added to the job directly, so its index has to be entered by hand before
        // the rows are built.
        table.entries.push_back(2);
        table.buildRows(nullptr);
        ASSERT_EQ(rowsText(), "0 | 1 | 2");
        EXPECT_EQ(table.removeFixedCostRow(0), 0) << "not a fixed cost";

        ASSERT_EQ(table.removeFixedCostRow(1), 1);
        // The emptied row stays in place with entry -1, so the numbers of the rows after it remain
        // valid.
        EXPECT_TRUE(table.row(1)->members.empty());
        EXPECT_EQ(table.entries[1], -1);
        // Kept in the job for its revision history, the item keeps its place and so do the others.
        EXPECT_EQ(table.entries[2], revision ? 2 : 1) << revision;
        EXPECT_EQ(shop.itemCount(), revision ? 3 : 2);
        // Whichever index the last duct now has, row 2 must still lead to it; without the revision
        // it moved from 2 to 1.
        EXPECT_EQ(table.itemAt(2, 0), shop.items.at(revision ? 2 : 1));
        EXPECT_EQ(table.removeFixedCostRow(1), 0) << "already removed";
    }
}

TEST_F(TableTest, ApplyingWritesTheAdjustmentsIntoEveryMember)
{
    addDuct(500, 400, 1);
    addDuct(500, 400, 2);
    addDuct(800, 400, 1);
    open();
    ASSERT_EQ(rowsText(), "0 1 | 2");
    table.row(0)->factors[0] = 1.25;
    table.row(0)->extraFlag = 1;
    table.row(0)->extraAmount = 50;
    table.spreadFactor = 1.5;
    table.applyToJob();
    // Factor and held flag are copied to both members, while the booked 50 is split evenly into 25
    // each despite their different quantities.
    for (int i : {0, 1}) {
        const AttachmentParameters& record = shop.itemAt(i)->attachmentParameters;
        EXPECT_EQ(record.factors[0], 1.25);
        EXPECT_EQ(record.extraFlag, 1);
        EXPECT_EQ(record.extraAmount, 25);
    }
    EXPECT_EQ(shop.itemAt(2)->attachmentParameters.factors[0], 1.0);
    // The spread factor belongs to the whole job, so it goes to the job and not to the items.
    EXPECT_EQ(shop.costFactor, 1.5);
    // The rows built again from the items are what they were.
    table.initialise(nullptr);
    EXPECT_EQ(rowsText(), "0 1 | 2");
    // Summing the two halves gives 50 again, so applying and rebuilding loses nothing.
    EXPECT_EQ(table.row(0)->extraAmount, 50);
}

TEST_F(TableTest, CancellingRestoresChangedPercentagesAndRecostsOnlyThen)
{
    addDuct(500, 400, 1);
    costs().fabricationMarkupPercent = 10;
    open();
    const double computed = shop.itemAt(0)->attachmentParameters.slots[SlotMaterial].remaining;
    ASSERT_GT(computed, 0);
    // Plants a value that any recosting would overwrite, which shows whether one took place.
    auto tamper = [this] { shop.itemAt(0)->attachmentParameters.slots[SlotMaterial].remaining = 999; };

    tamper();
    // The flag alone, with the percentages as they were, is cleared without recosting.
    table.changed = 1;
    table.restoreCostTablePercentages();
    EXPECT_EQ(table.changed, 0);
    EXPECT_EQ(shop.itemAt(0)->attachmentParameters.slots[SlotMaterial].remaining, 999) << "nothing recosted";

    costs().fabricationMarkupPercent = 30;
    costs().materialSurchargePercent = 4;
    // The flag is 0 by now, so it is the percentages differing from those at opening that bring
    // the restore and the recosting, which replaces the planted 999.
    table.restoreCostTablePercentages();
    EXPECT_EQ(costs().fabricationMarkupPercent, 10);
    EXPECT_EQ(costs().materialSurchargePercent, 0);
    EXPECT_DOUBLE_EQ(shop.itemAt(0)->attachmentParameters.slots[SlotMaterial].remaining, computed);
}

// ------------------------------------------------------------------------------------------------
// Distribution

using DistributionTest = CostDetailTest;

TEST_F(DistributionTest, WeightsGivePercentagesOnlyWhenSomethingIsChecked)
{
    DistributionWeights weights;
    EXPECT_EQ(weights.flags[KindInsulation], 0);
    double p[KindCount];
    ASSERT_TRUE(weights.percentages(p));
    EXPECT_NEAR(p[KindMaterial] + p[KindFabrication] + p[KindInstallation], 100, 1e-9);
    // Material's 9 out of 9 + 5 + 1 makes 60 percent, with fabrication still at its default
    // weight.
    weights.weights[KindMaterial] = 9;
    weights.weights[KindInstallation] = 1;
    weights.percentages(p);
    EXPECT_NEAR(p[KindMaterial], 60, 1e-9);
    EXPECT_EQ(p[KindInsulation], 0);

    for (int& flag : weights.flags)
        flag = 0;
    EXPECT_FALSE(weights.percentages(p));
    addDuct(500, 400, 1);
    open();
    RecordedPrompts prompts;
    // Nothing checked, no weights and no rows are each refused with 0 before any factor changes,
    // and no remainder is reported.
    EXPECT_EQ(table.distributeAmount(allRows(), 100, &weights, prompts), 0);
    EXPECT_EQ(table.distributeAmount(allRows(), 100, nullptr, prompts), 0);
    const DistributionWeights defaults;
    EXPECT_EQ(table.distributeAmount({}, 100, &defaults, prompts), 0);
    EXPECT_EQ(table.row(0)->factors[0], 1.0);
    EXPECT_TRUE(prompts.remainders.empty());

    // The insulation flag is chosen when the weights are constructed, so the mode has to be set
    // first and a new object made.
    costs().splitMarkupMode = 1;
    EXPECT_EQ(DistributionWeights().flags[KindInsulation], 1);
}

// The ducts differ in quantity and two of them lack one kind of cost, so the amount cannot simply
// be divided evenly. The second change starts from the total that the first one reached.
TEST_F(DistributionTest, ANewTotalIsReachedToTheCentWithTheFinalMarkup)
{
    addDuct(500, 400, 2);
    addDuct(900, 700, 1, 35, 0);
    addDuct(300, 300, 4, 0, 12);
    costs().finalMarkupPercent = 12;
    costs().materialMarkupPercent = 20;
    open();
    const DistributionWeights weights;
    for (double change : {250.0, -120.0}) {
        const double before = table.computeTotal();
        RecordedPrompts prompts;
        EXPECT_EQ(table.distributeAmount(allRows(), change, &weights, prompts), 1);
        EXPECT_NEAR(table.computeTotal(), before + change, 0.005) << change;
        EXPECT_TRUE(prompts.remainders.empty()) << "a remainder below 0.005 shows no box";
    }
}

TEST_F(DistributionTest, LoweringByTheWholeTotalZeroesEveryKindFactor)
{
    addDuct(500, 400, 2);
    addDuct(900, 700, 1);
    open();
    // Only material weighted: its share cannot take the whole total, so the question comes.
    DistributionWeights weights;
    weights.flags[KindFabrication] = weights.flags[KindInstallation] = 0;
    RecordedPrompts refuse(false);
    // A refusal must leave the factors untouched and report the full amount with its negative
    // sign.
    EXPECT_EQ(table.distributeAmount(allRows(), -table.computeTotal(), &weights, refuse), 0);
    EXPECT_EQ(refuse.questions, 1);
    ASSERT_EQ(refuse.remainders.size(), 1u);
    EXPECT_NEAR(refuse.remainders[0], -table.computeTotal(), 1e-9) << "the whole amount reported";
    EXPECT_EQ(table.row(0)->factors[0], 1.0);

    RecordedPrompts agree(true);
    EXPECT_EQ(table.distributeAmount(allRows(), -table.computeTotal(), &weights, agree), 1);
    // Once agreed, the lowering also zeroes fabrication and installation, although only material
    // was checked.
    for (int r = 0; r < table.rowCount(); ++r)
        for (int k : {KindMaterial, KindFabrication, KindInstallation})
            EXPECT_EQ(table.row(r)->kindFactor(k), 0.0) << r << " " << k;
    EXPECT_NEAR(table.computeTotal(), 0, 1e-9);
    EXPECT_TRUE(agree.remainders.empty());
}

// Factors multiply, so a kind worth 0 stays 0 at any factor. With fabrication the only kind
// checked, all 40 comes back as the remainder and the factor keeps its 1.0.
TEST_F(DistributionTest, RaisingWithoutEligibleRowsReportsTheRemainder)
{
    addDuct(500, 400, 2, 0, 5);
    open();
    DistributionWeights weights;
    weights.flags[KindMaterial] = weights.flags[KindInstallation] = 0;   // fabrication only, which is 0
    RecordedPrompts prompts;
    EXPECT_EQ(table.distributeAmount(allRows(), 40, &weights, prompts), 0);
    ASSERT_EQ(prompts.remainders.size(), 1u);
    EXPECT_DOUBLE_EQ(prompts.remainders[0], 40);
    EXPECT_EQ(table.row(0)->factors[1], 1.0);
}

TEST_F(DistributionTest, HeldRowsNeverChange)
{
    addDuct(500, 400, 2);
    addDuct(900, 700, 1);
    shop.addItem(FixedCost(80), false, false);
    open();
    // Marks the first row as held; both the distribution and the spreading must then pass it by
    // and use the second row.
    table.row(0)->extraFlag = 1;
    const DistributionWeights weights;
    RecordedPrompts prompts;
    EXPECT_EQ(table.distributeAmount(allRows(), 60, &weights, prompts), 1);
    EXPECT_EQ(table.spreadFixedCosts(), 0);
    for (double f : table.row(0)->factors)
        EXPECT_EQ(f, 1.0);
    // Factor 4 carries the spread of fixed costs, so a value other than 1.0 shows that the second
    // row took the 80.
    EXPECT_NE(table.row(1)->factors[4], 1.0);
    // A held row can be neither raised nor lowered, even with all the weight on material, a kind
    // it has a value of.
    EXPECT_FALSE(table.canRaise(0, std::array<double, 4>{100, 0, 0, 0}.data()));
    EXPECT_FALSE(table.canLower(0, std::array<double, 4>{100, 0, 0, 0}.data()));
}

TEST_F(DistributionTest, SpreadingKeepsTheJobTotal)
{
    addDuct(500, 400, 2);
    addDuct(900, 700, 1, 33.33, 7.77);
    shop.addItem(FixedCost(123.45), false, false);
    costs().finalMarkupPercent = 7;
    open();
    const double before = table.computeTotal();
    // Taken before spreading, because the expected factor is built from the totals of the rows
    // that will carry the fixed cost.
    const double others = table.rowTotal(0, CostAll) + table.rowTotal(1, CostAll);
    EXPECT_EQ(table.spreadFixedCosts(), 0);
    EXPECT_NEAR(table.computeTotal(), before, 0.005);
    EXPECT_EQ(table.row(2)->factors[4], 0);
    // If the other rows came to 1000, each would be multiplied by 1123.45 / 1000 = 1.12345, while
    // the fixed row's own factor drops to 0; the job total stays the same.
    EXPECT_NEAR(table.spreadFactor, (others + 123.45) / others, 1e-12);
    // Spreading again from the spread state changes nothing.
    EXPECT_EQ(table.spreadFixedCosts(), 0);
    EXPECT_NEAR(table.computeTotal(), before, 0.005);
}

TEST_F(DistributionTest, FixedRowsOnlyAreNotSpread)
{
    shop.addItem(FixedCost(80), false, false);
    shop.addItem(FixedCost(20), false, false);
    open();
    // With no other row to carry them, the whole 80 + 20 is answered as unspread and the factors
    // stay at 1.0.
    EXPECT_DOUBLE_EQ(table.spreadFixedCosts(), 100);
    EXPECT_EQ(table.spreadFactor, 1.0);
    EXPECT_EQ(table.row(0)->factors[4], 1.0);
}

// One row has no pieces and the other is worth nothing, so a division by quantity or by total
// would give infinity or NaN. Only finiteness is checked, not how much was distributed.
TEST_F(DistributionTest, ZeroQuantitiesAndTotalsLeaveNoInfinity)
{
    addDuct(500, 400, 0);
    addDuct(500, 400, 1, 0, 0);
    open();
    // Fabrication and installation are already 0, so removing material brings this row's total to
    // 0.
    table.row(1)->factors[0] = 0;
    const DistributionWeights weights;
    RecordedPrompts prompts;
    table.distributeAmount(allRows(), 50, &weights, prompts);
    table.distributeAmount(allRows(), -50, &weights, prompts);
    table.spreadFixedCosts();
    const double none[KindCount] = {0, 0, 0, 0};
    table.setRowTargets(0, none);
    for (int r = 0; r < table.rowCount(); ++r) {
        EXPECT_TRUE(AllFinite(*table.row(r))) << r;
        for (double f : table.row(r)->factors)
            EXPECT_TRUE(std::isfinite(f)) << r;
        EXPECT_TRUE(std::isfinite(table.rowTotal(r, CostAll)));
    }
    EXPECT_TRUE(std::isfinite(table.computeTotal()));
}

TEST_F(DistributionTest, RowTargetsReportWhatCouldNotBeReached)
{
    addDuct(500, 400, 1, 0, 5);
    open();
    const double material = table.materialValue(0, CostAll);
    // Targets go by kind, with insulation second, while the factors have their own order:
    // fabrication is the third target but factor 1, and installation the fourth target but factor
    // 2.
    const double targets[KindCount] = {2 * material, 0, 15, 10};
    // Fabrication is 0 and cannot be scaled: its 15 is the shortfall.
    EXPECT_NEAR(table.setRowTargets(0, targets), -15, 1e-9);
    EXPECT_NEAR(table.row(0)->factors[0], 2, 1e-12);
    // Installation goes from 5 to 10, hence a factor of 2.
    EXPECT_NEAR(table.row(0)->factors[2], 2, 1e-12);
    EXPECT_EQ(table.row(0)->factors[1], 1.0);
}

} // namespace
