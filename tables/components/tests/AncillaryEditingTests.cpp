// What the ancillary cells and pickers show and store: the supplier price encoding and the texts of cells
// naming records of the right kind, of another kind, or of nothing.

#include "AncillaryEditingKit.h"

#include "database/RecordTable.h"
#include "foundation/Dictionary.h"
#include "tables/components/AncillaryEditing.h"
#include "tables/components/AncillaryTable.h"
#include "tables/materials/SupplierTable.h"

namespace {

class AncillaryEditingTest : public ancillarytest::AncillaryFolderTest {};

TEST_F(AncillaryEditingTest, SupplierPriceIsAPlainPriceOrAnEncodedSupplierItem)
{
    Ancillary bolt(1, "Bolt");
    bolt.supplierIndex = 4;
    bolt.supplierItemIndex = 1;
    StoreSupplierPrice(bolt, 12.5);
    EXPECT_EQ(bolt.values[RatePiecePrice], 12.5);
    EXPECT_EQ(bolt.supplierIndex, 0) << "typing a price unlinks";
    EXPECT_EQ(bolt.supplierItemIndex, 0);
    EXPECT_EQ(SupplierPriceValue(bolt), 12.5);

    const double code = SupplierPriceCode(2, 3);
    EXPECT_EQ(code, -(2.0 * 65536 + 3));
    StoreSupplierPrice(bolt, code);
    EXPECT_EQ(bolt.supplierIndex, 2);
    EXPECT_EQ(bolt.supplierItemIndex, 3);
    EXPECT_EQ(bolt.values[RatePiecePrice], 0);
    EXPECT_EQ(SupplierPriceValue(bolt), code);

    // Without that item in the supplier table the cell shows the stored price.
    EXPECT_STREQ(SupplierPriceText(bolt, suppliers()).c_str(), "0.00");
    auto* supplier = new Supplier("Ductparts");
    for (const char* itemCode : {"A", "B", "FL-20"}) {
        auto* item = new SupplierItem;
        item->code = itemCode;
        supplier->addItem(item);
    }
    suppliers().add(new Supplier("First"));
    suppliers().add(supplier);
    EXPECT_STREQ(SupplierPriceText(bolt, suppliers()).c_str(), "Ductparts: FL-20");
}

TEST_F(AncillaryEditingTest, CellsShowTheRecordOrWhyThereIsNone)
{
    EXPECT_EQ(AncillaryPageKind(ancillaries()), 1) << "an empty table opens on kind 1";
    const int gasket = ancillaries().add(new Ancillary(2, "Gasket"));
    const int bolt = ancillaries().add(new Ancillary(1, "Bolt"));
    ancillaries().remove(ancillaries().add(new Ancillary(1, "Gone")));
    const int gone = bolt + 1;
    EXPECT_EQ(AncillaryPageKind(ancillaries()), 2);

    String noneMissing = NoneRecordName(true);
    struct Case {
        double number;
        std::string text;
    } cases[] = {
        {double(bolt), "Bolt"},
        {double(gasket), noneMissing.c_str()},   // a record of another kind
        {double(gone), noneMissing.c_str()},     // an empty slot
        {0, NoneRecordName(false).c_str()},
        {-100000, DictionaryText(2463)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(AncillaryCellText(ancillaries(), c.number, 1).c_str()), c.text) << c.number;
}

}  // namespace
