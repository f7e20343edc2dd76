// Costing by measure with a costing that prices by length: straight runs through a copy of the standard
// measure length (made once, reused), fittings added by length into a measured run and costed through it,
// and an item that may join nothing costed on its own with the scale factors of an equal item before it.

#include "jobs/tests/JobDevelopmentKit.h"

#include "database/CostLine.h"
#include "foundation/Dictionary.h"
#include "items/round/ItemClass1010.h"
#include "jobs/Job.h"
#include "jobs/JobItemServices.h"
#include "tables/materials/CostTable.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using jobtest::JobDevelopmentTest;

constexpr int MeasuredRun = 40, FittingRun = 78;
// The fake costing's price: 0.01 a millimetre of the item object's cost measure.
constexpr double PricePerMillimetre = 0.01;

class MeasureCostingTest : public JobDevelopmentTest {
protected:
    void SetUp() override
    {
        JobDevelopmentTest::SetUp();
        saved = TheJobItemServices();
        TheJobItemServices().computeCosts = [](JobItem& item, CostLine* line) {
            item.attachmentParameters.slots[0].value = item.item ? item.item->costMeasure() * PricePerMillimetre : 0;
            if (line)
                line->addChild(new CostLine("priced", UnitCodeUnset, UnitCodeUnset, item.attachmentParameters.slots[0].value));
        };
        costs = CostsOf(*db);
        ASSERT_NE(costs, nullptr);
        costs->equivalentLengthFlag[1] = 1;   // round: 1 m standard measure
        costs->equivalentLengthValue[1] = 1;
        costs->rateItemsEnabled = 1;
        costs->rateItemsRound = 1;
        whole.setLockingEnabled(0);
        whole.reset();
    }
    void TearDown() override
    {
        TheJobItemServices() = saved;
        JobDevelopmentTest::TearDown();
    }
    // A round straight of that pattern and length in the job, developed.
    JobItem* addRun(int pattern, double length, int quantity = 1)
    {
        auto* item = new JobItem;
        auto object = std::make_unique<ItemClass1010>(pattern);
        object->ensureCalculated();
        object->parameterValue(1) = length;
        item->setItem(object.release());
        item->material = Galv;
        item->gauge = Gauge08;
        item->quantity = quantity;
        item->itemType = 1;
        // A run of no length is no part yet: it is only what fittings add their lengths to.
        const int built = item->rebuild();
        if (length > 0)
            EXPECT_EQ(built, 1) << pattern << " " << length;
        whole.items.insertAt(item);
        return item;
    }
    JobItemServices saved;
    CostTable* costs = nullptr;
    Job whole;
};

TEST_F(MeasureCostingTest, MeasuredRunsShareOneCopyOfTheStandardLength)
{
    JobItem* first = addRun(MeasuredRun, 2400);
    JobItem* second = addRun(MeasuredRun, 3600);
    whole.costItem(0, nullptr, 0);
    ASSERT_EQ(whole.measureCopies.count(), 1);
    const JobItem& copy = *whole.measureCopies.at(0);
    EXPECT_EQ(copy.quantity, 1);
    EXPECT_NEAR(copy.item->costMeasure(), 1000, 1e-9);
    EXPECT_EQ(first->costValueB, 1);
    EXPECT_NEAR(first->attachmentParameters.slots[0].value, 1000 * PricePerMillimetre, 1e-9) << "priced per metre";
    whole.costItem(0, nullptr, 0);
    whole.costItem(1, nullptr, 0);
    EXPECT_EQ(whole.measureCopies.count(), 1) << "the copy is reused";
    EXPECT_EQ(second->costValueB, 1);
    EXPECT_EQ(whole.measureCopy(*first, 1.0, nullptr), nullptr) << "no copy of 1.0 or less";
    EXPECT_EQ(whole.measureCopies.count(), 1);
    whole.recostMeasureCopies(1);
    EXPECT_EQ(whole.measureCopies.count(), 0);

    // With the standard measure off the run is costed on its own.
    costs->equivalentLengthFlag[1] = 0;
    whole.costItem(1, nullptr, 0);
    EXPECT_EQ(second->costValueB, 0);
    EXPECT_NEAR(second->attachmentParameters.slots[0].value, 3600 * PricePerMillimetre, 1e-9);
}

TEST_F(MeasureCostingTest, FittingsAddTheirLengthsToTheirRun)
{
    JobItem* run = addRun(MeasuredRun, 0);
    JobItem* a = addRun(FittingRun, 1000);
    JobItem* b = addRun(FittingRun, 500);
    ASSERT_TRUE(a->canBeRateItem());
    EXPECT_EQ(whole.combineIntoMeasureItems(nullptr, {0, 1, 2, 7}, {}), 2);
    EXPECT_NEAR(run->item->costMeasure(), 1500, 1e-9);
    EXPECT_EQ(a->costState, 1);
    EXPECT_EQ(b->costState, 1);
    EXPECT_EQ(run->costState, 1) << "in use as the measure item";
    EXPECT_TRUE(a->isFittingRateItem());
    EXPECT_NEAR(a->attachmentParameters.slots[0].value, 1000 * PricePerMillimetre, 1e-9) << "the run's metre";

    // The member's breakdown says it was costed in its measure item.
    std::unique_ptr<CostLine> details(whole.costDetails(2));
    ASSERT_TRUE(details);
    bool said = false;
    for (int i = 0; i < details->childCount(); ++i)
        said = said || details->child(i)->title.find(TheDictionary().text(3531)) == 1;
    EXPECT_TRUE(said);
    EXPECT_EQ(whole.costDetails(9), nullptr);

    // Taken once, an item is not taken again.
    EXPECT_EQ(whole.combineIntoMeasureItems(nullptr, {1}, {}), 0);
    EXPECT_NEAR(run->item->costMeasure(), 1500, 1e-9);
}

TEST_F(MeasureCostingTest, AnItemThatJoinsNothingTakesTheFactorsOfAnEqualOne)
{
    costs->rateItemsRound = 0;
    JobItem* earlier = addRun(FittingRun, 800);
    JobItem* later = addRun(FittingRun, 800);
    earlier->attachmentParameters.factors[0] = 1.5;
    earlier->attachmentParameters.factors[4] = 0.9;
    whole.costFactor = 1.25;
    whole.costItem(0, nullptr, 1);
    EXPECT_DOUBLE_EQ(earlier->attachmentParameters.factors[4], 1.25) << "no equal item before it";
    EXPECT_DOUBLE_EQ(earlier->attachmentParameters.factors[0], 1.5);
    whole.costItem(1, nullptr, 1);
    EXPECT_EQ(later->costState, 0);
    EXPECT_NEAR(later->attachmentParameters.slots[0].value, 800 * PricePerMillimetre, 1e-9);
    for (int k = 0; k < AttachmentParameters::FactorCount; ++k)
        EXPECT_DOUBLE_EQ(later->attachmentParameters.factors[k], earlier->attachmentParameters.factors[k]) << k;
    EXPECT_EQ(whole.combineIntoMeasureItems(nullptr, {1}, {}), 0) << "may not join";
}

} // namespace
