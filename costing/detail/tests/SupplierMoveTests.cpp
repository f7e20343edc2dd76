// Moving a supplier line's items to another supplier: matched by the supplier item's name, naturally and
// without regard to case and blanks; items without a supplier item follow the supplier alone.

#include "costing/detail/SupplierMove.h"
#include "costing/detail/tests/CostDetailKit.h"

#include "tables/materials/SupplierItem.h"
#include "tables/materials/SupplierTable.h"

namespace {

// Plans a move with PlanSupplierMove and then carries it out with ApplySupplierMove, checking the
// job items afterwards. The fixture creates suppliers from lists of item names and ducts that
// refer to them by index. The plan holds the collected items and the names the new supplier lacks;
// applying it changes the supplier and, where a name matches, the item index. Suppliers and ducts
// are set up before open(), as the plan is made from the open table.
class SupplierMoveTest : public detailtest::CostDetailTest {
protected:
    int supplierWith(const char* name, std::initializer_list<const char*> codes)
    {
        auto* supplier = new Supplier(name);
        for (const char* code : codes) {
            auto* entry = new SupplierItem;
            entry->code = code;
            supplier->addItem(entry);
        }
        return SuppliersOf(*db)->add(supplier);
    }
    // supplierItem counts from 1 in the order of the codes given to supplierWith; 0 means the duct
    // has no supplier item.
    JobItem* boughtFrom(int supplier, int supplierItem, double width)
    {
        JobItem* item = addDuct(width, 300, 1);
        item->supplierIndex = supplier;
        item->supplierItemIndex = supplierItem;
        return item;
    }
};

TEST_F(SupplierMoveTest, MatchedItemsMoveWithTheirItemAndTheMissingAreNamedOnce)
{
    const int acme = supplierWith("Acme", {"Flange 20", "Damper", "Hanger"});
    // The order is reversed and the spelling differs in case and blanks, so keeping the old index
    // 1 would pick the hanger instead of the flange.
    const int bolt = supplierWith("Bolt", {"hanger", "FLANGE  20"});
    JobItem* flange = boughtFrom(acme, 1, 400);
    JobItem* damper = boughtFrom(acme, 2, 500);
    JobItem* secondDamper = boughtFrom(acme, 2, 600);
    JobItem* loose = boughtFrom(acme, 0, 700);
    JobItem* other = boughtFrom(bolt, 1, 800);
    open();

    const SupplierMove move = PlanSupplierMove(table, *SuppliersOf(*db), acme, bolt);
    ASSERT_EQ(move.items.size(), 4u) << "the other supplier's item is not collected";
    ASSERT_EQ(move.missing.size(), 1u) << "the damper is named once";
    EXPECT_STREQ(move.missing[0].c_str(), "Damper");
    // The names are Flange 20 and Damper. Both dampers share one name, the duct without a supplier
    // item adds none, and the hanger is not used by any duct.
    EXPECT_EQ(move.names.size(), 2u);

    // The flange alone is counted. The loose duct also moves, but the count covers items that have
    // a supplier item.
    EXPECT_EQ(ApplySupplierMove(move, bolt), 1);
    EXPECT_EQ(flange->supplierIndex, bolt);
    EXPECT_EQ(flange->supplierItemIndex, 2) << "by name, ignoring case and blanks";
    EXPECT_EQ(damper->supplierIndex, acme) << "not listed by the new supplier: stays";
    // An unmatched item keeps its old index along with its old supplier; changing one without the
    // other would make it point at a different article.
    EXPECT_EQ(secondDamper->supplierItemIndex, 2);
    EXPECT_EQ(loose->supplierIndex, bolt) << "without a supplier item only the supplier changes";
    EXPECT_EQ(other->supplierIndex, bolt);
    EXPECT_EQ(other->supplierItemIndex, 1);
}

TEST_F(SupplierMoveTest, ASupplierListingNoneOfTheItemsMovesOnlyTheItemsWithoutOne)
{
    const int acme = supplierWith("Acme", {"Flange"});
    // An empty list means that no name can match.
    const int empty = supplierWith("Empty", {});
    JobItem* flange = boughtFrom(acme, 1, 400);
    JobItem* loose = boughtFrom(acme, 0, 500);
    open();

    const SupplierMove move = PlanSupplierMove(table, *SuppliersOf(*db), acme, empty);
    EXPECT_EQ(move.missing.size(), 1u);
    // A result of 0 does not mean that nothing was changed: the loose duct below has the new
    // supplier.
    EXPECT_EQ(ApplySupplierMove(move, empty), 0) << "no item with a supplier item changed";
    EXPECT_EQ(flange->supplierIndex, acme);
    EXPECT_EQ(flange->supplierItemIndex, 1);
    EXPECT_EQ(loose->supplierIndex, empty);
}

} // namespace
