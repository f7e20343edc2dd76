// Suppliers' price lists read from small hand-written samples, and the clash warning's choices and buttons
// worked out from its flags.

#include "costing/imports/ClashWarning.h"
#include "costing/imports/PriceLists.h"

#include "costing/imports/tests/LegacyImportTestKit.h"
#include "tables/materials/SupplierTable.h"

#include <gtest/gtest.h>

namespace {

using legacytest::Fixture;

// Runs the price list importers on small samples and compares the suppliers, items and tables they
// build, then checks the clash warning's layout without opening a window. The import tests share
// the fixture's message log, so a duplicate price is read back as the text that was shown.
// Supplier records and item slots count from 1, table rows, columns and cells from 0.
class PriceListTest : public legacytest::LegacyImportTest {};

TEST_F(PriceListTest, ActionairLinesStopAtTheFirstFieldThatDoesNotParse)
{
    // An entry is five fields (letters, number, two sizes, price) and counts only when all five
    // parse. In the second case 1A is no number, so AB 12 is kept and AB 14, though well formed,
    // is not reached.
    struct Case {
        const char* line;
        size_t entries;
    } cases[] = {
        {"GR 100 0 0 4.50 GR 200 0 0 6.00", 2},
        {"AB 12 0 0 1.00 AB 1A 0 0 2.00 AB 14 0 0 3.00", 1},
        {"AB 12 0 0 x1.00", 0},
        {"AB 12 0 0", 0},
        {"AB -12 0 0 1", 0},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseActionairLine(c.line).size(), c.entries) << c.line;
    // A line past the limit: the field cut at the limit is not read, nothing beyond it.
    std::string longLine;
    // Each repeat is 16 characters, so at least three whole entries lie past the limit; reading
    // them would push the count above limit / 16.
    while (longLine.size() < size_t(ActionairLineLimit) + 50)
        longLine += "GR 100 0 0 1.25 ";
    const auto entries = ParseActionairLine(longLine);
    EXPECT_EQ(entries.size(), size_t(ActionairLineLimit) / 16);
}

TEST_F(PriceListTest, ActionairBlocksDuplicatesAndLetters)
{
    SupplierTable suppliers;
    EXPECT_EQ(ImportActionairPriceList(Fixture("pricelists/actionair.txt").c_str(), suppliers), 4);
    ASSERT_EQ(suppliers.count(false), 1);
    const Supplier& actionair = suppliers.record(1);
    EXPECT_STREQ(actionair.name.c_str(), "Actionair");
    ASSERT_EQ(actionair.itemSlots(), 4);
    const char* names[] = {"GR 100", "GR 200", "VD 150", "AB 12"};
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(actionair.itemOrNull(i + 1)->code.c_str(), names[i]);
    // The duplicate is told and the later price kept.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Duplicate cost added (\"GR 100\"), bp1=0.0, bp2=0.0; 4.50->5.00");
    EXPECT_DOUBLE_EQ(actionair.itemOrNull(1)->table(0).cell(0, 0), 5.0);
    const SupplierItem& damper = *actionair.itemOrNull(3);
    EXPECT_EQ(damper.columnKind, 8);
    EXPECT_EQ(damper.rowKind, 7);
    // The two sizes of VD 150, 1 and 2, become the column key and the row key of its single price.
    EXPECT_DOUBLE_EQ(damper.table(0).columnKey(0), 1);
    EXPECT_DOUBLE_EQ(damper.table(0).rowKey(0), 2);
    EXPECT_DOUBLE_EQ(damper.table(0).cell(0, 0), 7.25);
    EXPECT_FALSE(actionair.itemOrNull(1)->columnUnit.isSet());

    // A list that will not open adds no supplier.
    SupplierTable empty;
    EXPECT_EQ(ImportActionairPriceList(Fixture("pricelists/none.txt").c_str(), empty), 0);
    EXPECT_EQ(empty.count(true), 0);
}

TEST_F(PriceListTest, WaterlooTablesHaveTwoSizeAxes)
{
    SupplierTable suppliers;
    EXPECT_EQ(ImportWaterlooPriceList(Fixture("pricelists/grilles.gbp").c_str(), suppliers), 2);
    ASSERT_EQ(suppliers.count(false), 1);
    const Supplier& waterloo = suppliers.record(1);
    EXPECT_STREQ(waterloo.name.c_str(), "Waterloo");
    ASSERT_EQ(waterloo.itemSlots(), 2);
    const SupplierItem& first = *waterloo.itemOrNull(1);
    EXPECT_STREQ(first.code.c_str(), "grilles");
    EXPECT_EQ(first.columnKind, 8);
    EXPECT_EQ(first.rowKind, 7);
    const ValueTable& t = first.table(0);
    ASSERT_EQ(t.rowCount(), 3);
    ASSERT_EQ(t.columnCount(), 2);
    EXPECT_DOUBLE_EQ(t.rowKey(2), 300);
    EXPECT_DOUBLE_EQ(t.columnKey(1), 250);
    // Cells are addressed column first, then row: with 2 columns and 3 rows, cell(1, 2) is the
    // last one.
    EXPECT_DOUBLE_EQ(t.cell(0, 1), 2.5);
    EXPECT_DOUBLE_EQ(t.cell(1, 0), 4.5);
    EXPECT_DOUBLE_EQ(t.cell(1, 1), 0) << "the value that does not parse stops its line";
    EXPECT_DOUBLE_EQ(t.cell(1, 2), 0);
    EXPECT_DOUBLE_EQ(waterloo.itemOrNull(2)->table(0).cell(0, 0), 9);
}

TEST(ClashWarningLayoutTest, ChoicesAndButtonsFollowTheFlags)
{
    // Bits 1, 2 and 4 of offer enable the three choices, 0x8000 adds the extra button and 0x4000
    // Cancel. The buttons present end at place 2 and an absent one gets -1: 0x8001 has no Cancel,
    // so OK takes 1 and extra 2. In initial the lowest bit wins (0x5 selects 0), and no bit
    // selects choice 1.
    struct Case {
        int initial, offer;
        int selected;
        bool enabled[3];
        int ok, extra, cancel;
    } cases[] = {
        {0x4, 0xC003, 2, {true, true, false}, 0, 1, 2},
        {0x1, 0x8001, 0, {true, false, false}, 1, 2, -1},
        {0x0, 0x4007, 1, {true, true, true}, 1, -1, 2},
        {0x2, 0x0007, 1, {true, true, true}, 2, -1, -1},
        {0x5, 0xC007, 0, {true, true, true}, 0, 1, 2},
    };
    for (const Case& c : cases) {
        const ClashWarningLayout layout = ClashWarningLayout::of(c.initial, c.offer);
        EXPECT_EQ(layout.selected, c.selected) << c.initial << " " << c.offer;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(layout.enabled[i], c.enabled[i]) << c.offer << " choice " << i;
        EXPECT_EQ(layout.okPlace, c.ok);
        EXPECT_EQ(layout.extraPlace, c.extra);
        EXPECT_EQ(layout.cancelPlace, c.cancel);
    }
    // The answer is the choice's bit, 1 << 2 = 4; the second argument adds 0x80, so choice 0 gives
    // 0x81.
    EXPECT_EQ(ClashWarningLayout::result(2, false), 4);
    EXPECT_EQ(ClashWarningLayout::result(0, true), 0x81);
    EXPECT_EQ(ClashCancelled, 16385);
}

}  // namespace
