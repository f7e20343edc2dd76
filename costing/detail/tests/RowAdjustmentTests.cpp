// The decisions of the row adjustment, booked amount and rate dialogs.

#include "costing/detail/RateEntries.h"
#include "costing/detail/RowAdjustment.h"
#include "costing/detail/tests/CostDetailKit.h"

#include "tables/materials/SupplierTable.h"

namespace {

using detailtest::CostDetailTest;
using detailtest::RecordedPrompts;

// Drives the logic behind the dialogs without any window: a test sets the public fields as a user
// would, calls the matching changed method, then apply(), book() or writeBack(). SetUp opens a
// table of two rows, the first with quantity 2, under a final mark-up of 10%. Callbacks stand for
// the weights dialog and count how often it is asked for. The expected results cover both the
// returned decision and what is left in the table, above all that a refused entry changes nothing.
class AdjustmentTest : public CostDetailTest {
protected:
    void SetUp() override
    {
        CostDetailTest::SetUp();
        addDuct(500, 400, 2);
        addDuct(900, 400, 1, 0, 5);
        costs().finalMarkupPercent = 10;
        open();
    }
    DistributionWeights weights;
    RecordedPrompts prompts;
    int weightRuns = 0;
    // The comma expression counts the call and then returns true, which means the weights were
    // accepted.
    std::function<bool(DistributionWeights&)> accept = [this](DistributionWeights&) { return ++weightRuns, true; };
};

TEST_F(AdjustmentTest, SeveralRowsOnlyByTotal)
{
    RowAdjustment several(table, {0, 1}, weights);
    EXPECT_FALSE(several.methodAvailable(RowAdjustment::ByKind));
    EXPECT_FALSE(several.methodAvailable(RowAdjustment::ByUnitPrice));
    EXPECT_TRUE(several.methodAvailable(RowAdjustment::ByTotal));
    EXPECT_NEAR(several.total, table.computeTotal(), 1e-9);

    several.total += 100;
    const double before = table.computeTotal();
    EXPECT_EQ(several.apply(accept, prompts), RowAdjustment::Adjusted);
    EXPECT_EQ(weightRuns, 1);
    // Half a cent of tolerance: the new total is met to the cent, not to the last digit.
    EXPECT_NEAR(table.total, before + 100, 0.005);
    // Adjusted rows are held by default, so later spreading leaves them alone.
    EXPECT_TRUE(table.row(0)->held() && table.row(1)->held());

    RowAdjustment one(table, {1}, weights);
    EXPECT_TRUE(one.methodAvailable(RowAdjustment::ByKind));
}

TEST_F(AdjustmentTest, ByKindOnlyWhatHasAValueAndAnUnreachableTargetStays)
{
    RowAdjustment one(table, {1}, weights);
    one.method = RowAdjustment::ByKind;
    EXPECT_TRUE(one.kindEditable(KindMaterial));
    EXPECT_FALSE(one.kindEditable(KindFabrication)) << "0 on this row";
    EXPECT_TRUE(one.kindEditable(KindInstallation));
    EXPECT_FALSE(one.kindEditable(KindInsulation));

    // Typing a kind value does not update the totals; kindsChanged() has to follow.
    one.kinds[KindInstallation] = 8;
    one.kindsChanged();
    // Kind values exclude the final mark-up, which is added on top: a material of 20 would give
    // (20 + 8) * 1.1 = 30.8.
    EXPECT_NEAR(one.unitTotal, (one.kinds[KindMaterial] + 8) * 1.1, 1e-9);
    // This row has quantity 1, so unit price and total agree.
    EXPECT_NEAR(one.total, one.unitTotal, 1e-9);

    one.kinds[KindFabrication] = 12;   // as if typed: the row has none to scale
    // A kind is reached by scaling what the row already has, and 0 times any factor stays 0. The
    // result falls 12 short, reported as -12.
    EXPECT_EQ(one.apply(accept, prompts), RowAdjustment::Shortfall);
    EXPECT_NEAR(one.shortfall, -12, 1e-9);
    for (double f : table.row(1)->factors)
        EXPECT_EQ(f, 1.0) << "a refused OK leaves the row";
    EXPECT_FALSE(table.row(1)->held());

    // The same object is used again after the refusal, so a failed apply() must leave it usable.
    one.kinds[KindFabrication] = 0;
    one.holdAfterwards = 0;
    EXPECT_EQ(one.apply(accept, prompts), RowAdjustment::Adjusted);
    EXPECT_NEAR(table.installationValue(1, CostAll), 8, 1e-9);
    EXPECT_FALSE(table.row(1)->held()) << "hold afterwards cleared";
    // Setting values by kind needs no distribution, so the weights callback is never asked.
    EXPECT_EQ(weightRuns, 0);
}

TEST_F(AdjustmentTest, ByUnitPriceAndANewTotalOfZero)
{
    RowAdjustment one(table, {0}, weights);
    one.method = RowAdjustment::ByUnitPrice;
    one.unitTotal = 50;
    one.unitTotalChanged();
    // Unit price 50 times quantity 2 gives 100.
    EXPECT_EQ(one.total, 100);
    EXPECT_EQ(one.apply(accept, prompts), RowAdjustment::Adjusted);
    EXPECT_NEAR(table.rowTotal(0, CostAll), 100, 0.005);

    auto refuse = [this](DistributionWeights&) { return ++weightRuns, false; };
    RowAdjustment again(table, {0, 1}, weights);
    again.total = 1;
    // A refused weights dialog ends the adjustment with a result of its own.
    EXPECT_EQ(again.apply(refuse, prompts), RowAdjustment::WeightsCancelled);
    again.total = 0;
    EXPECT_EQ(again.apply(refuse, prompts), RowAdjustment::Adjusted) << "no weights asked for 0";
    // One call came from the unit price adjustment and one from the refused total of 1; the total
    // of 0 added none.
    EXPECT_EQ(weightRuns, 2);
    // Row 0 keeps its 100 because it is held, so the requested 0 can reach row 1 alone.
    EXPECT_NEAR(table.total, 100, 1e-6) << "the first row, held by its own adjustment, stays";
    EXPECT_NEAR(table.rowTotal(1, CostAll), 0, 1e-9);
}

TEST_F(AdjustmentTest, BookingTheWholeRemainderBooksExactlyTheRowTotal)
{
    BookedAmount booking(table, 0);
    ASSERT_TRUE(booking.hasRow());
    const double total = table.rowTotal(0, CostAll);
    struct Case {
        double already;
        double amount;   // beyond the booked amount so far
        bool taken;
        double booked;
    };
    // Rounded to cents so that the remainder is uneven: a total of 100 would split into 33.33 and
    // 66.67.
    const double third = std::round(total / 3 * 100) / 100;
    const Case cases[] = {
        {0, third, true, third},
        {third, total - third, true, total},               // the whole remainder: exactly the row total
        {third, -third, true, 0},                          // minus the booked amount
        {third, total - third + 0.011, false, third},      // beyond by more than 0.01: refused
        {third, -third - 0.011, false, third},
    };
    for (const Case& c : cases) {
        table.row(0)->extraAmount = c.already;
        // A new object per case, created after the booked amount has been set on the row.
        BookedAmount dialog(table, 0);
        EXPECT_EQ(dialog.book(c.amount), c.taken) << c.already << " " << c.amount;
        // Compared exactly on purpose. Adding third and total - third in floating point can miss
        // the total by a last digit, so booking the remainder must store the row total itself.
        EXPECT_EQ(table.row(0)->booked(), c.booked) << c.already << " " << c.amount;
    }
    // The last case was refused, so a third is still booked here and 1 more leaves total - third -
    // 1.
    EXPECT_NEAR(BookedAmount(table, 0).remainingAfter(1), total - third - 1, 1e-9);
    // Row 7 does not exist, and even an amount of 0 is refused.
    EXPECT_FALSE(BookedAmount(table, 7).book(0));
}

// ------------------------------------------------------------------------------------------------

TEST_F(AdjustmentTest, RateEntriesWriteBackOnlyRealChanges)
{
    costs().fabricationMarkupPercent = 10;
    auto entries = CostRateEntries(costs(), nullptr, {});
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_STREQ(entries.back()->name.c_str(), DictionaryText(2742)) << "the final mark-up last";
    // Without split mark-ups an entry has no second value, so the pointer must be tested before
    // use.
    EXPECT_EQ(entries[1]->second, nullptr);
    RateEntry& fabrication = *entries[2];
    ASSERT_EQ(fabrication.value, &costs().fabricationMarkupPercent);
    // A difference of 0.0005 counts as unchanged: the stored 10 stays and no change is reported.
    // The 0.5 further down is written.
    fabrication.working = 10.0005;
    EXPECT_FALSE(fabrication.writeBack());
    EXPECT_EQ(costs().fabricationMarkupPercent, 10);
    fabrication.working = 10.5;
    EXPECT_TRUE(fabrication.writeBack());
    EXPECT_EQ(costs().fabricationMarkupPercent, 10.5);

    costs().splitMarkupMode = 1;
    SupplierTable& suppliers = *SuppliersOf(*db);
    const int acme = suppliers.add(new Supplier("Acme"));
    // No supplier was added under 9, so its entry edits the record that the table returns for an
    // unknown index.
    auto split = CostRateEntries(costs(), &suppliers, {acme, 9});
    ASSERT_EQ(split.size(), 7u);
    EXPECT_STREQ(split[2]->name.c_str(), "Acme");
    EXPECT_EQ(split[3]->value, &suppliers.record(9, false)->percentage) << "the none record";
    EXPECT_NE(split[1]->second, nullptr);
    // Changing the second value alone is enough for writeBack() to report a change. In split mode
    // the last entry is the installation one, not the final mark-up.
    split[6]->secondWorking = 3;
    EXPECT_TRUE(split[6]->writeBack());
    EXPECT_EQ(costs().installationMarkup2Percent, 3);
}

TEST_F(AdjustmentTest, TheLoadedDatabasesOwnRatesAreNotEdited)
{
    EXPECT_FALSE(RatesEditable(costs())) << "loaded from its data folder";
    // A cost table built on its own belongs to no loaded database and may be edited.
    CostTable copy;
    EXPECT_TRUE(RatesEditable(copy));
    db->loaded = 0;
    EXPECT_TRUE(RatesEditable(costs()));

    LabourRates rates(costs());
    ASSERT_GE(rates.fabrication.size(), 1u);
    // Nothing has been altered yet, so the first write-back reports no change.
    EXPECT_FALSE(rates.writeBack());
    rates.installation[0] = 61.5;
    EXPECT_TRUE(rates.writeBack());
    EXPECT_EQ(costs().installationRateValue(0), 61.5);
}

} // namespace
