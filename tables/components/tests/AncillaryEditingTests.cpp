// What the ancillary cells, pickers and printout show and store: the supplier price encoding, the texts of
// cells naming records of the right kind, of another kind or of nothing, and the printed blocks per kind.

#include "AncillaryEditingKit.h"

#include "database/RecordTable.h"
#include "database/TablePrintout.h"
#include "foundation/Dictionary.h"
#include "tables/components/Ancillary.h"
#include "tables/components/AncillaryReport.h"
#include "tables/components/AncillaryEditing.h"
#include "tables/components/AncillaryTable.h"
#include "tables/materials/SupplierTable.h"

namespace {

// Exercises the functions behind the ancillary cells, printout and list without opening a window.
// A test fills the fixture's tables, or builds records by hand, then calls a cell, print or list
// function and compares the texts and numbers it yields. Records are named by the number that add
// returns, starting at 1, so the order in which a test adds them is part of its data. The report
// fixture further down stands on the same scratch database.
class AncillaryEditingTest : public ancillarytest::AncillaryFolderTest {};

TEST_F(AncillaryEditingTest, SupplierPriceIsAPlainPriceOrAnEncodedSupplierItem)
{
    Ancillary bolt(1, "Bolt");
    // The record starts out linked, so that storing a plain price has a link to clear.
    bolt.supplierIndex = 4;
    bolt.supplierItemIndex = 1;
    StoreSupplierPrice(bolt, 12.5);
    EXPECT_EQ(bolt.values[RatePiecePrice], 12.5);
    EXPECT_EQ(bolt.supplierIndex, 0) << "typing a price unlinks";
    EXPECT_EQ(bolt.supplierItemIndex, 0);
    EXPECT_EQ(SupplierPriceValue(bolt), 12.5);

    // A supplier item travels through the price cell as one negative number, the supplier times
    // 65536 plus the item: for 2 and 3 that is -(131072 + 3) = -131075. The sign tells it from a
    // typed price.
    const double code = SupplierPriceCode(2, 3);
    EXPECT_EQ(code, -(2.0 * 65536 + 3));
    // Storing a code sets the link and zeroes the 12.5 stored before, so the record carries either
    // a price of its own or a link.
    StoreSupplierPrice(bolt, code);
    EXPECT_EQ(bolt.supplierIndex, 2);
    EXPECT_EQ(bolt.supplierItemIndex, 3);
    EXPECT_EQ(bolt.values[RatePiecePrice], 0);
    EXPECT_EQ(SupplierPriceValue(bolt), code);

    // Without that item in the supplier table the cell shows the stored price.
    EXPECT_STREQ(SupplierPriceText(bolt, suppliers()).c_str(), "0.00");
    // The link in the record says supplier 2, item 3, so "FL-20" has to be the third item added
    // here.
    auto* supplier = new Supplier("Ductparts");
    for (const char* itemCode : {"A", "B", "FL-20"}) {
        auto* item = new SupplierItem;
        item->code = itemCode;
        supplier->addItem(item);
    }
    // "First" takes number 1 and so moves "Ductparts" to number 2, where the link points.
    suppliers().add(new Supplier("First"));
    suppliers().add(supplier);
    EXPECT_STREQ(SupplierPriceText(bolt, suppliers()).c_str(), "Ductparts: FL-20");
}

TEST_F(AncillaryEditingTest, CellsShowTheRecordOrWhyThereIsNone)
{
    EXPECT_EQ(AncillaryPageKind(ancillaries()), 1) << "an empty table opens on kind 1";
    // The kind-2 record goes in first, because the page kind follows the first record of the
    // table.
    const int gasket = ancillaries().add(new Ancillary(2, "Gasket"));
    const int bolt = ancillaries().add(new Ancillary(1, "Bolt"));
    // Leaves a number that once named a record: the add takes the slot after the bolt, and the
    // remove empties it.
    ancillaries().remove(ancillaries().add(new Ancillary(1, "Gone")));
    const int gone = bolt + 1;
    EXPECT_EQ(AncillaryPageKind(ancillaries()), 2);

    // Two texts stand for no record: this one for a number that leads to no fitting record, the
    // one from false for a plain 0.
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
    // The last argument is the kind the cell accepts. With kind 1 the bolt shows its name, while
    // the gasket, though present in the table, reads as missing.
    for (const Case& c : cases)
        EXPECT_EQ(std::string(AncillaryCellText(ancillaries(), c.number, 1).c_str()), c.text) << c.number;
}

}  // namespace

namespace {

class AncillaryReportTest : public ancillarytest::AncillaryFolderTest {};

TEST_F(AncillaryReportTest, AKindPrintsItsRecordsByNameWithTheRatesItApplies)
{
    // Number 10 is added before number 9, so neither the order of adding nor a comparison by
    // character, where '1' comes before '9', gives the order expected below.
    auto* b = new Ancillary(AncillaryKindItem, "Bracket 10");
    b->values[4] = 2.5;
    ancillaries().add(b);
    ancillaries().add(new Ancillary(AncillaryKindItem, "Bracket 9"));
    auto* linked = new Ancillary(AncillaryKindSupplierPriced, "Damper");
    // The supplier table is empty, so this link finds nothing and only the two stored texts can be
    // printed.
    linked->supplierIndex = 3;
    linked->supplierItemIndex = 1;
    linked->supplierName = "Gone";
    linked->supplierItemCode = "D1";
    ancillaries().add(linked);

    TablePrintout out("Ancillaries");
    PrintAncillaries(out, ancillaries(), false, AncillaryKindItem, &suppliers());
    // Points into out.pieces and ends on the last grid there, so nothing may be printed to out
    // while it is in use.
    const TablePrintGrid* grid = nullptr;
    for (const TablePrintPiece& piece : out.pieces)
        if (piece.kind == TablePrintPiece::Grid)
            grid = &piece.grid;
    ASSERT_NE(grid, nullptr);
    // One column per bit in the kind's mask plus one for the name: three applied rates make four
    // columns.
    const size_t rates = size_t(__builtin_popcount(AncillaryTable::maskOfKind(AncillaryKindItem)));
    ASSERT_EQ(grid->widthPercent.size(), rates + 1);
    // A heading row and the two records of this kind; the damper is of another kind and stays out.
    ASSERT_EQ(grid->rows.size(), 3u);
    EXPECT_STREQ(grid->rows[1][0].c_str(), "Bracket 9") << "natural order";
    EXPECT_STREQ(grid->rows[2][0].c_str(), "Bracket 10");
    EXPECT_EQ(grid->rowBorders, (std::vector<int>{PrintRowBoxed, PrintRowSides, PrintRowLast}));
    EXPECT_EQ(out.pieces.back().kind, TablePrintPiece::PageBreak);

    TablePrintout priced("Ancillaries");
    PrintAncillaryKind(priced, ancillaries(), AncillaryKindSupplierPriced, &suppliers());
    bool marked = false;
    for (const TablePrintPiece& piece : priced.pieces)
        if (piece.kind == TablePrintPiece::Grid)
            marked = std::string(piece.grid.rows[1][1].c_str()) == "*Gone: D1*";
    EXPECT_TRUE(marked) << "a missing supplier item prints the stored names";

    // The table has no record of this kind, yet its block still has to print a text.
    TablePrintout none("Ancillaries");
    PrintAncillaryKind(none, ancillaries(), AncillaryKindVane, nullptr);
    EXPECT_NE(std::string(none.plainText().c_str()).find(DictionaryText(38)), std::string::npos);

    // With true the kind argument does not narrow the output: two kinds have records here, but all
    // eleven end with a page break.
    TablePrintout all("Ancillaries");
    PrintAncillaries(all, ancillaries(), true, 0, nullptr);
    int breaks = 0;
    for (const TablePrintPiece& piece : all.pieces)
        breaks += piece.kind == TablePrintPiece::PageBreak ? 1 : 0;
    EXPECT_EQ(breaks, 11) << "one block per selectable kind";
}

}  // namespace

namespace {

TEST_F(AncillaryReportTest, TheListShowsOnlyTheRatesItsKindApplies)
{
    auto* item = new Ancillary(AncillaryKindItem, "Hanger");
    item->values[4] = 1.5;
    item->values[0] = 9;   // a per-piece price the kind does not apply
    // Heading and cell must agree column by column, so that no value stands under a blank heading
    // and no heading above a blank cell.
    std::vector<int> withText;
    for (int c = 0; c < AncillaryListColumns; ++c)
        if (!AncillaryListHeading(AncillaryKindItem, c).isEmpty()) {
            withText.push_back(c);
            EXPECT_FALSE(AncillaryListCell(*item, c, nullptr).isEmpty()) << c;
        } else {
            EXPECT_TRUE(AncillaryListCell(*item, c, nullptr).isEmpty()) << c;
        }
    EXPECT_EQ(withText, (std::vector<int>{0, 2, 4, 6})) << "name, price, weight and time A per length";
    EXPECT_EQ(std::string(AncillaryListCell(*item, 2, nullptr).c_str()).substr(0, 3), "1.5");

    // A plain character comparison would put "Rod 10" first twice over, by the capital and by the
    // digit 1, so the positive result needs both rules.
    Ancillary a(AncillaryKindItem, "Rod 10");
    Ancillary b(AncillaryKindItem, "rod 9");
    a.values[4] = 1;
    b.values[4] = 2;
    EXPECT_GT(CompareAncillaryRows(a, b, 0), 0) << "natural order ignoring case";
    EXPECT_LT(CompareAncillaryRows(a, b, 2), 0) << "by value";
    // This record was not handed to a table, so the test frees it itself.
    delete item;
}

}  // namespace
