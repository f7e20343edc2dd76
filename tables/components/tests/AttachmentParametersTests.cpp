// The cost breakdown record: its slots, the quantity, the category values with the cost table's mark-ups,
// the supplier's percentage and the lines they leave, and its stored form.

#include "database/CostLine.h"
#include "database/tests/DatabaseTestKit.h"
#include "foundation/tests/ArchiveTestKit.h"
#include "tables/components/AttachmentParameters.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/SupplierTable.h"

using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;

namespace {

// The cost tests need the material, supplier and cost tables beside the record class. The base
// set-up runs first because costs() and suppliers() look their tables up in its database.
class CostRecordTest : public dbtest::DatabaseFolderTest {
protected:
    void SetUp() override
    {
        DatabaseFolderTest::SetUp();
        // A static local is initialised once per process, so the classes are registered for the
        // first test only, although SetUp runs before each one.
        static bool registered = [] {
            RegisterMaterialTable();
            RegisterSupplierTable();
            RegisterCostTable();
            RegisterAttachmentParameters();
            return true;
        }();
        (void)registered;
        // A test sets just the cost fields it is about, so the others must start from their reset
        // values.
        costs().reset();
    }
    CostTable& costs() { return *CostsOf(*db); }
    SupplierTable& suppliers() { return *SuppliersOf(*db); }
};

// Fills the fields directly instead of through set(), which ignores a locked slot, so a locked
// slot can be given its value in one go.
AttachmentParameter Slot(double remaining, int locked = 0)
{
    AttachmentParameter slot;
    slot.value = remaining;
    slot.remaining = remaining;
    slot.locked = locked;
    return slot;
}

} // namespace

TEST(AttachmentParameter, LockedSlotsKeepTheirValue)
{
    AttachmentParameter slot;
    slot.set(12);
    slot.locked = 1;
    slot.set(30);
    EXPECT_DOUBLE_EQ(slot.value, 12);
    slot.clear(false);
    EXPECT_DOUBLE_EQ(slot.remaining, 12) << "a soft clear spares a locked slot";
    // The hard clear takes the lock off as well as the value, which is why the next set() gets
    // through.
    slot.clear(true);
    EXPECT_DOUBLE_EQ(slot.value, 0);
    EXPECT_EQ(slot.locked, 0);
    slot.set(30);
    EXPECT_DOUBLE_EQ(slot.remaining, 30);
}

TEST(AttachmentParameter, EqualityToleranceAndDeduction)
{
    // The limit lies between these two: a difference of 0.0005 still counts as equal, 0.001 no
    // longer does.
    EXPECT_TRUE(Slot(0).equals(Slot(0.0005)));
    EXPECT_FALSE(Slot(0).equals(Slot(0.001)));
    EXPECT_FALSE(Slot(10).equals(Slot(10, 1))) << "the lock counts";

    AttachmentParameter slot = Slot(10);
    // 10 - 4 * 2 leaves 2. The second deduction would take 12 from that 2 and stops at 0.
    slot.deduct(Slot(4), 2.0, false);
    EXPECT_DOUBLE_EQ(slot.remaining, 2);
    slot.deduct(Slot(4), 3.0, false);
    EXPECT_DOUBLE_EQ(slot.remaining, 0) << "never below 0";
    // Direct starts again from the value, not from the remaining 0: 10 - 4 gives 6.
    slot.deduct(Slot(4), 3.0, true);
    EXPECT_DOUBLE_EQ(slot.remaining, 6) << "direct ignores the measure";
}

TEST_F(CostRecordTest, QuantityResetAndCopies)
{
    AttachmentParameters record;
    record.count = 3;
    record.measure = 2.5;
    EXPECT_DOUBLE_EQ(record.quantity(), 7.5) << "by measure unless byMeasure is 0";
    EXPECT_EQ(record.quantityUnit().value(), 0x100u);
    record.byMeasure = 0;
    EXPECT_DOUBLE_EQ(record.quantity(), 3);
    EXPECT_EQ(record.quantityUnit().value(), 0x50000u);

    // Slot i holds i + 1, so every slot has something to lose: slot 0 must still read 1 after the
    // reset, while slot 5 gives up its 6.
    for (int i = 0; i < AttachmentParameters::SlotCount; ++i)
        record.slots[i].set(i + 1);
    record.factors[2] = 2;
    record.supplierIndex = 4;
    record.reset(false, false);
    EXPECT_DOUBLE_EQ(record.slots[0].value, 1) << "slot 0 stays";
    EXPECT_DOUBLE_EQ(record.slots[5].value, 0);
    EXPECT_EQ(record.byMeasure, 0) << "byMeasure stays";
    EXPECT_EQ(record.count, 1);
    EXPECT_EQ(record.supplierIndex, -1);
    EXPECT_DOUBLE_EQ(record.factors[2], 1);

    AttachmentParameters byLength;
    byLength.count = 4;
    byLength.measure = 1.5;
    AttachmentParameters copy;
    // 4 pieces of 1.5 are folded into one piece of 6. add() counts its argument the same way, so 6
    // + 4 * 1.5 gives 12.
    copy.copyFrom(byLength, false);
    EXPECT_EQ(copy.count, 1);
    EXPECT_DOUBLE_EQ(copy.measure, 6) << "a count by measure becomes one length";
    copy.add(byLength);
    EXPECT_DOUBLE_EQ(copy.measure, 12);
}

TEST_F(CostRecordTest, CategoriesWithMarkupsAndFactors)
{
    costs().materialMarkupPercent = 25;
    costs().materialMarkupMode = 1;
    AttachmentParameters record;
    // Slot 0 already contains the amount in slot 11: without CostWithSlot11 the 40 comes off the
    // 300, with the bit the 300 stands.
    record.slots[0].set(300);
    record.slots[11].set(40);
    record.slots[3].set(50);

    EXPECT_DOUBLE_EQ(record.costCategory1(0), 260) << "slot 11 left out";
    EXPECT_DOUBLE_EQ(record.costCategory1(CostWithSlot11), 300);
    // A margin is a share of the selling price, so 300 / (1 - 0.25) gives 400. As a mark-up on the
    // cost the same 25 gives 300 * 1.25 = 375.
    EXPECT_DOUBLE_EQ(record.costCategory1(CostWithSlot11 | CostMarkup), 400) << "margin of 25";
    costs().materialMarkupMode = 0;
    EXPECT_DOUBLE_EQ(record.costCategory1(CostWithSlot11 | CostMarkup), 375) << "mark-up of 25";
    costs().materialMarkupMode = 1;
    // At 100 the margin's divisor, 1 - 1, would be 0, so the value has to come back without the
    // mark-up.
    costs().materialMarkupPercent = 100;
    EXPECT_DOUBLE_EQ(record.costCategory1(CostWithSlot11 | CostMarkup), 300) << "a margin of 100 changes nothing";
    costs().materialMarkupPercent = 25;

    // Each bit picks its own factor: the category bit takes factors[0], 300 * 2, and the overall
    // bit factors[4], 300 * 0.5.
    record.factors[0] = 2;
    record.factors[4] = 0.5;
    EXPECT_DOUBLE_EQ(record.costCategory1(CostWithSlot11 | CostCategoryFactor), 600);
    EXPECT_DOUBLE_EQ(record.costCategory1(CostWithSlot11 | CostOverallFactor), 150);
    EXPECT_DOUBLE_EQ(record.costCategory4(CostCategoryFactor), 50) << "fabrication has its own factor";
    EXPECT_DOUBLE_EQ(record.costCategory2(CostMarkup), 0) << "insulation only with extended costing";
}

TEST_F(CostRecordTest, MarkupLinesGoUnderTheGivenLine)
{
    costs().materialMarkupPercent = 25;
    costs().materialMarkupMode = 1;
    AttachmentParameters record;
    record.slots[0].set(300);

    CostLine plain("Material");
    EXPECT_DOUBLE_EQ(record.costCategory1(CostMarkup, &plain), 400);
    ASSERT_EQ(plain.childCount(), 1);
    EXPECT_STREQ(plain.child(0)->note.c_str(), "@ 25.0%");
    // The child line carries the value reached after the mark-up, not the 100 that was added.
    EXPECT_DOUBLE_EQ(plain.child(0)->value, 400);
    EXPECT_STREQ(plain.child(0)->title.c_str(), "Mark-up");

    record.factors[0] = 2;
    CostLine scaled("Material");
    EXPECT_DOUBLE_EQ(record.costCategory1(CostMarkup | CostCategoryFactor, &scaled), 800);
    ASSERT_EQ(scaled.childCount(), 1);
    // The star tells that the category factor is in the value too: 400 * 2 = 800.
    EXPECT_STREQ(scaled.child(0)->note.c_str(), "@ 25.0%*");

    // Extended costing: the mark-up as a mark-up, the surcharge by the category's mode, each its line.
    costs().splitMarkupMode = 1;
    // With the split on, the 25 is taken as a mark-up although the mode is still 1, giving 375.
    // The mode goes to the surcharge instead: 20 as a margin is 375 / 0.8, the same as 375 * 1.25.
    costs().materialMarkup2Percent = 20;
    record.factors[0] = 1;
    CostLine both("Material");
    EXPECT_DOUBLE_EQ(record.costCategory1(CostMarkup | CostSurcharge, &both), 375 * 1.25);
    ASSERT_EQ(both.childCount(), 2);
    EXPECT_STREQ(both.child(1)->note.c_str(), "@ 20.0% (margin)");
    EXPECT_DOUBLE_EQ(both.child(1)->value, 375 * 1.25);

    CostLine none("Material");
    EXPECT_DOUBLE_EQ(record.costCategory1(0, &none), 300);
    EXPECT_EQ(none.childCount(), 0) << "no valuation bits, no lines";
}

TEST_F(CostRecordTest, TheSuppliersPercentageReplacesTheMaterialMarkup)
{
    costs().materialMarkupPercent = 25;
    costs().materialMarkup2Percent = 10;
    costs().splitMarkupMode = 1;
    Supplier* acme = new Supplier("Acme");
    acme->percentage = 50;
    suppliers().add(acme);
    AttachmentParameters record;
    record.slots[0].set(100);

    // Index 1 names the supplier just added. Its 50 takes the place of the 25, 100 * 1.5 = 150,
    // and the surcharge of 10 goes on top, 150 * 1.1 = 165.
    record.supplierIndex = 1;
    EXPECT_DOUBLE_EQ(record.costCategory1(CostMarkup), 150);
    EXPECT_DOUBLE_EQ(record.costCategory1(CostMarkup | CostSurcharge), 165);
    EXPECT_DOUBLE_EQ(record.costCategory1(CostSurcharge), 100) << "the surcharge only with the supplier's mark-up";
    // No supplier has index 7, and the cost table's own 25 does not step in for it.
    record.supplierIndex = 7;
    CostLine line("Material");
    EXPECT_DOUBLE_EQ(record.costCategory1(CostMarkup | CostSurcharge, &line), 100) << "a missing supplier: neither";
    EXPECT_EQ(line.childCount(), 0);
}

TEST_F(CostRecordTest, StoredForm)
{
    AttachmentParameters record;
    record.slots[0].set(12.5);
    record.slots[0].locked = 1;
    record.slots[3].set(4);
    record.factors[4] = 1.5;
    record.extraFlag = 2;
    record.extraAmount = 3.25;
    record.byMeasure = 0;
    record.count = 6;
    record.supplierIndex = 2;

    Bytes fixed;
    // set() wrote the same number to value and remaining, so a slot's block holds v twice and then
    // its lock.
    for (int i = 0; i < AttachmentParameters::SlotCount; ++i) {
        double v = i == 0 ? 12.5 : i == 3 ? 4 : 0;
        fixed.add(Block(AttachmentParameter::TypeId, {Bytes().f64(v).f64(v).i32(i == 0)}));
    }
    // The expected bytes are laid out by hand, so a changed field order shows here even when
    // writing and reading still agree with each other.
    Bytes golden = Header(1);
    golden.add(Block(AttachmentParameters::TypeId, {fixed, Bytes().f64(1).f64(1).f64(1).f64(1).f64(1.5).i32(2).f64(3.25),
                                                    Bytes().i32(0).f64(0).i32(6).i32(2)}));
    std::string written = dbtest::WriteRecord(path("record.bin").c_str(), record);
    EXPECT_EQ(written, std::string(golden.v.begin(), golden.v.end()));

    AttachmentParameters read;
    ASSERT_TRUE(dbtest::ReadRecord(path("record.bin").c_str(), read));
    EXPECT_TRUE(read.equals(record));
    EXPECT_EQ(read.supplierIndex, 2);
    EXPECT_EQ(read.count, 6);
}
