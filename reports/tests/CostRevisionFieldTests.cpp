#include "costing/tests/ItemCostingKit.h"

#include "database/RecordContext.h"
#include "foundation/Dictionary.h"
#include "jobs/Job.h"
#include "jobs/JobRevision.h"
#include "reports/JobItemField.h"
#include "reports/fields/CostField.h"
#include "reports/fields/RevisionField.h"

#include <gtest/gtest.h>

namespace {

class MoneyFieldTest : public costtest::ItemCostingTest {
protected:
    void SetUp() override
    {
        ItemCostingTest::SetUp();
        job.quantity = 4;
        addRectangle(1000, 500);
        slot(SlotFabricationCost).set(3.0);
        slot(SlotFabricationCost).locked = 1;
        slot(SlotInstallationCost).set(2.0);
        slot(SlotInstallationCost).locked = 1;
        job.computeCosts(nullptr);
        context.setRecord(&job);
    }
    double number(ReportField& field, int id, int mode = 0, int index = 0)
    {
        field.setContext(&context);
        return field.numericValue(id, index, UnitCode(UnitCodeUnset), mode);
    }
    std::string text(ReportField& field, int id, int index = 0)
    {
        field.setContext(&context);
        String out("x");
        field.valueText(out, id, index, UnitCode(UnitCodeUnset), 0);
        return out.c_str();
    }
    Job document;
    RecordContext context{&document};
};

TEST_F(MoneyFieldTest, CostTotalsAreCostingsOwnSumsWithTheSameMasks)
{
    struct MaskCase {
        int id;
        uint32_t mask;
        bool wholeQuantity;
    };
    const MaskCase cases[] = {{133, 0xFFFFFF, false},  {231, 0xFFFFFF, true},  {31, 0xFFFFFFF, false},
                              {32, 0xFFFFFFF, true},   {234, 0xFFFFFF7, false}, {235, 0xFFFFFF7, true},
                              {232, 0xFFFFF7, false},  {233, 0xFFFFF7, true},   {5022, 0xFFFFFD, false},
                              {5021, 0xFFFFFFD, false}};
    CostField field(31, "Total", "", 0x2111);
    // A made item, then one that only gets installed, then one made without installation.
    for (int scope : {0, 1, 2}) {
        job.workScope = scope;
        for (const MaskCase& c : cases) {
            const double sum = job.addCostLines(c.mask, nullptr);
            EXPECT_DOUBLE_EQ(number(field, c.id), c.wholeQuantity ? job.quantityCost(sum) : sum)
                << c.id << " scope " << scope;
        }
    }
    job.workScope = 0;
    EXPECT_GT(number(field, 31), 0.0);
    EXPECT_EQ(text(field, 99999), "0.00");
    EXPECT_EQ(field.unitCode(0).word, uint32_t(FieldMoneyUnit));
}

TEST_F(MoneyFieldTest, CostPartsFollowWhatTheItemsScopeTakesIn)
{
    CostField field(218, "Material", "", 0x2111);
    ASSERT_GT(job.materialCost(false), 0.0);
    EXPECT_DOUBLE_EQ(number(field, 218), job.materialCost(false));
    EXPECT_DOUBLE_EQ(number(field, 223), job.quantityCost(job.materialCost(false)));
    EXPECT_DOUBLE_EQ(number(field, 220), 3.0);
    EXPECT_DOUBLE_EQ(number(field, 219), 2.0);
    job.workScope = 1;   // installation only: nothing supplied or made here
    for (int id : {218, 223, 220, 222})
        EXPECT_EQ(number(field, id), 0.0) << id;
    EXPECT_DOUBLE_EQ(number(field, 219), 2.0);
}

TEST_F(MoneyFieldTest, BookedAmountAndWhatIsLeftToBook)
{
    CostField field(261, "Left", "", 0x3111);
    const double total = job.quantityCost(job.addCostLines(0xFFFFFFF, nullptr));
    ASSERT_GT(total, 0.0);
    EXPECT_DOUBLE_EQ(number(field, 261), total);
    job.attachmentParameters.extraAmount = total;
    EXPECT_NEAR(number(field, 261), 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(number(field, 260), total);
}

// One field of each default mode asked in every mode, on an item of quantity 4 costed by the piece.
TEST_F(MoneyFieldTest, DisplayModesMoveByTheQuantity)
{
    const double perPiece = job.addCostLines(0xFFFFFFF, nullptr);
    struct ModeCase {
        int id, flags, mode;
        double expected;
    };
    const ModeCase cases[] = {
        {31, 0x2111, 0, perPiece},          {31, 0x2111, 0x1000, perPiece},
        {31, 0x2111, 0x3000, 4 * perPiece}, {32, 0x3111, 0, 4 * perPiece},
        {32, 0x3111, 0x2000, perPiece},     {32, 0x3111, 0x1000, perPiece},
    };
    for (const ModeCase& c : cases) {
        CostField field(c.id, "Cost", "", c.flags);
        EXPECT_DOUBLE_EQ(number(field, -1, c.mode), c.expected) << c.id << " mode " << c.mode;
    }
    CostField field(31, "Cost", "", 0x2111);
    String mode;
    field.modeText(mode, 0x3000);
    EXPECT_STREQ(mode.c_str(), DictionaryText(3129));
}

// The costed weight of one piece moves to the whole quantity; the ONorm values are lengths but the last.
TEST_F(MoneyFieldTest, WeightForTheQuantityAndTheOnormUnits)
{
    const double weight = job.totalWeight();
    ASSERT_GT(weight, 0.0);
    JobItemField total(30, "Weight", "", 0x2111);
    EXPECT_DOUBLE_EQ(number(total, -1, 0x3000), 4 * weight);
    EXPECT_DOUBLE_EQ(number(total, -1, 0), weight);
    for (int id = 600; id <= 612; id++) {
        JobItemField onorm(id, "ONorm", "", 0x111);
        EXPECT_EQ(onorm.unitCode(-1).isSet(), id != 612) << id;
        if (id != 612) {
            EXPECT_EQ(onorm.unitCode(-1).dimension(), UnitLength) << id;
        }
    }
}

// Without an item object field 5005 shows the costed area, never below the cost table's least area.
TEST_F(MoneyFieldTest, SecondAreaIsTheCostedAreaRaisedToTheLeastArea)
{
    JobItemField field(5005, "Area", "", 0x1111);
    const double costed = job.area();
    ASSERT_GT(costed, 0.0);
    EXPECT_DOUBLE_EQ(number(field, 5005, 0x1000), costed);
    costs().minimumArea = 2.0e6;   // 2 m² in the base area unit
    EXPECT_DOUBLE_EQ(number(field, 5005, 0x1000), 2.0);
    costs().minimumArea = 0.1e6;
    EXPECT_DOUBLE_EQ(number(field, 5005, 0x1000), costed);
}

TEST_F(MoneyFieldTest, ReadingTheSupplierPriceLeavesTheItemAsItWas)
{
    job.setExcludedFromCutting(1);
    job.supplierPriced = 0;
    CostField field(483, "Supplier", "", 0x2111);
    EXPECT_EQ(number(field, 483), 0.0);   // no supplier record
    EXPECT_EQ(job.isExcludedFromCutting(), 1);
    EXPECT_EQ(job.supplierPriced, 0);
}

TEST_F(MoneyFieldTest, RevisionInstancesStatesAndValues)
{
    document.header.date.year = 2026;
    document.header.date.month = 3;
    document.header.date.day = 14;
    const double net = job.addCostLines(0xFFFFFF, nullptr);
    RevisionField state(291, "State", "", 0x10);

    // No history: one first-state instance.
    EXPECT_EQ(state.instanceCount(-1), 0);   // without a context
    state.setContext(&context);
    EXPECT_EQ(state.instanceCount(-1), 1);
    EXPECT_EQ(number(state, 291), 1);
    EXPECT_EQ(number(state, 294), 0);
    EXPECT_EQ(text(state, 292), DictionaryText(12066));
    EXPECT_EQ(text(state, 293), document.header.date.dateText().c_str());
    EXPECT_DOUBLE_EQ(number(state, 406), job.quantityCost(1.0));
    EXPECT_DOUBLE_EQ(number(state, 289), net);
    EXPECT_EQ(number(state, 290), 0.0);
    // An index past the instances reads nothing.
    EXPECT_EQ(text(state, 292, 1), "");
    EXPECT_EQ(number(state, 291, 0, 1), 0.0);

    // Added in revision 2, the job at revision 3: only the entry's instance.
    for (int r = 0; r < 4; ++r) {
        auto* revision = new JobRevision;
        revision->name.format("Rev %i", r);
        revision->date = "01.02.2026";
        document.revisions.insertAt(revision);
    }
    document.currentRevision = 3;
    job.revisionHistory = new RevisionHistory;
    job.revisionHistory->add(new RevisionEntry(2, RevisionAdded, 0));
    EXPECT_EQ(state.instanceCount(-1), 1);
    EXPECT_EQ(number(state, 291), 1);
    EXPECT_EQ(number(state, 294), 2);
    EXPECT_EQ(text(state, 292), "Rev 2");
    EXPECT_EQ(text(state, 293), "01.02.2026");

    // A later negative change that is no replacement: removed, the net total in 290.
    job.revisionHistory->add(new RevisionEntry(3, RevisionRemoved, -2.0));
    ASSERT_EQ(state.instanceCount(-1), 2);
    EXPECT_EQ(number(state, 291, 0, 1), 2);
    EXPECT_DOUBLE_EQ(number(state, 290, 0, 1), net);
    EXPECT_EQ(number(state, 289, 0, 1), 0.0);
    EXPECT_DOUBLE_EQ(number(state, 406, 0, 1), -2.0);
    EXPECT_EQ(text(state, 291, 1), DictionaryText(2977));
    EXPECT_EQ(text(state, 406, 1), "-2");

    // A replacement shows state 3 whatever its change; an entry past the job's revision is not counted.
    job.revisionHistory->entries.at(1)->replaced = 1;
    EXPECT_EQ(number(state, 291, 0, 1), 3);
    document.currentRevision = 2;
    EXPECT_EQ(state.instanceCount(-1), 1);
    delete job.revisionHistory;
    job.revisionHistory = nullptr;

    struct ChoiceCase {
        int value, choice;
    };
    for (const ChoiceCase& c : {ChoiceCase{1, 0}, ChoiceCase{2, 1}, ChoiceCase{3, 2}, ChoiceCase{7, 7}}) {
        EXPECT_EQ(state.choiceOfValue(c.value), c.choice);
        EXPECT_EQ(state.valueOfChoice(c.choice), c.value);
    }
    EXPECT_EQ(state.choiceCount(), 3);
    EXPECT_EQ(RevisionField(294, "Revision", "", 0x12).choiceCount(), 0);
}

} // namespace
