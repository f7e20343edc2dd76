// The costing's marks on a job item survive a save: the exclusion a supplier without a price suspended for
// one costing, and the item priced through its measure copy. The stored bytes of the marks are checked by
// the job item record tests.

#include "costing/tests/ItemCostingKit.h"

#include "foundation/Dictionary.h"
#include "items/round/ItemClass1010.h"
#include "jobs/Job.h"
#include "tables/materials/SupplierItem.h"
#include "tables/materials/SupplierTable.h"

namespace {

using costtest::ItemCostingTest;

class CostingFlagsStored : public ItemCostingTest {
protected:
    // The item as a job file gives it back: its records named, written, read again and bound by name.
    std::unique_ptr<JobItem> savedAndReopened(JobItem& item)
    {
        item.bindRecordNames(1, false, false);
        bool failed = true;
        std::unique_ptr<JobItem> again = read<JobItem>(write(item), failed);
        EXPECT_FALSE(failed);
        if (again)
            again->bindRecordNames(2, false, false);
        return again;
    }
    // A supplier item that the supplier does not sell: its one price is the not-available mark.
    SupplierItem* supplierWithoutPrice()
    {
        auto* supplier = new Supplier("ACME");
        auto* entry = new SupplierItem;
        entry->code = "SP-1";
        entry->columnKind = 6;
        entry->table(0).resize(1, 1, false);
        entry->table(0).columnKey(0) = 1e9;
        entry->table(0).cell(0, 0) = NotAvailablePrice;
        supplier->addItem(entry);
        job.supplierIndex = SuppliersOf(*db)->add(supplier);
        job.supplierItemIndex = 1;
        return entry;
    }
};

TEST_F(CostingFlagsStored, ABoughtOutItemSavedBetweenCostingsIsBoughtOutAgain)
{
    addRectangle(1000, 500);
    SupplierItem* entry = supplierWithoutPrice();
    job.setExcludedFromCutting(1);
    job.computeCosts(nullptr);
    ASSERT_FALSE(job.isExcludedFromCutting()) << "made for this one costing";

    std::unique_ptr<JobItem> reopened = savedAndReopened(job);
    ASSERT_NE(reopened, nullptr);
    EXPECT_FALSE(reopened->isExcludedFromCutting()) << "saved as the costing left it";
    EXPECT_EQ(reopened->restoreExclusion, 1);

    // The supplier sells it now: the next costing after reopening buys it out again, as it would have
    // without the save.
    entry->table(0).cell(0, 0) = 25;
    reopened->computeCosts(nullptr);
    EXPECT_TRUE(reopened->isExcludedFromCutting()) << "bought out: its parts go to no nesting";
    EXPECT_EQ(reopened->restoreExclusion, 0);
    EXPECT_EQ(reopened->supplierPriced, 1);
    EXPECT_DOUBLE_EQ(reopened->attachmentParameters.slots[SlotMaterial].remaining, 25);
    std::unique_ptr<JobItem> priced = savedAndReopened(*reopened);
    ASSERT_NE(priced, nullptr);
    EXPECT_EQ(priced->supplierPriced, 1);
    EXPECT_TRUE(priced->isExcludedFromCutting());
}

TEST_F(CostingFlagsStored, AnItemPricedThroughItsMeasureCopyShowsTheDerivedLinesAfterReopening)
{
    CostTable& table = costs();
    table.equivalentLengthFlag[1] = 1;   // round: a 1 m standard measure
    table.equivalentLengthValue[1] = 1;
    auto* straight = new ItemClass1010(40);
    straight->ensureCalculated();
    straight->parameterValue(1) = 2400;
    job.setItem(straight);
    job.rebuild();
    job.attachmentParameters.byMeasure = 1;

    Job whole;
    whole.setLockingEnabled(0);
    whole.reset();
    whole.items.insertAt(savedAndReopened(job).release());
    whole.costItem(0, nullptr, 0);
    ASSERT_TRUE(whole.items.at(0)->hasDerivedCosts()) << "priced through the measure copy";
    std::unique_ptr<JobItem> reopened = savedAndReopened(*whole.items.at(0));
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->hasDerivedCosts());

    Job again;
    again.setLockingEnabled(0);
    again.reset();
    again.items.insertAt(reopened.release());
    std::unique_ptr<CostLine> details(again.costDetails(0));
    ASSERT_NE(details, nullptr);
    const CostLine* derived = FindLine(*details, DictionaryText(2785));
    ASSERT_NE(derived, nullptr) << Titles(*details);
    EXPECT_GT(derived->value, 0);
    const CostLine* total = FindLine(*details, DictionaryText(2706));
    ASSERT_NE(total, nullptr) << Titles(*details);
    EXPECT_GE(total->value, derived->value);
    // The same costing rule holds: a derived item in state 1 compares equal with one that is not.
    JobItem other;
    other.copyFrom(*again.items.at(0), true);
    other.costState = 0;
    again.items.at(0)->costState = 1;
    EXPECT_EQ(again.items.at(0)->hasSameCosting(other, false), 1);
}

} // namespace
