// What the material report and the supplier printout hold, built without the print window.

#include "MaterialTestKit.h"

#include "database/TablePrintout.h"
#include "foundation/Dictionary.h"
#include "tables/materials/MaterialReport.h"
#include "tables/materials/SupplierItem.h"
#include "tables/materials/SupplierReport.h"
#include "tables/materials/SupplierTable.h"

#include <string>

using materialtest::Fill;
using materialtest::MakeMaterial;

namespace {

class TableReportTest : public materialtest::MaterialFolderTest {};

std::vector<const TablePrintGrid*> ReportGrids(const TablePrintout& out)
{
    std::vector<const TablePrintGrid*> grids;
    for (const TablePrintPiece& piece : out.pieces)
        if (piece.kind == TablePrintPiece::Grid)
            grids.push_back(&piece.grid);
    return grids;
}

int ReportPieces(const TablePrintout& out, TablePrintPiece::Kind kind)
{
    int n = 0;
    for (const TablePrintPiece& piece : out.pieces)
        n += piece.kind == kind ? 1 : 0;
    return n;
}

bool ReportHas(const TablePrintout& out, const std::string& text)
{
    return std::string(out.plainText().c_str()).find(text) != std::string::npos;
}

TEST_F(TableReportTest, TheMaterialReportListsGaugesByThicknessWithEverySheetSize)
{
    Fill(materials(), {MakeMaterial("Galv", {{1.2, 18}, {0.8, 22}}), MakeMaterial("Felt", {{25}}, MaterialInsulation),
                       MakeMaterial("Bare", {})});
    Gauge* thick = materials().materialSlot(0)->gaugeSlot(0);
    thick->sheetSizes = {Size(2000, 1000), Size(2500, 1250)};
    thick->selectedSheet = 1;

    TablePrintout out(MaterialReportTitle(MaterialSheet));
    EXPECT_EQ(PrintMaterials(out, materials(), MaterialSheet, true, 0, nullptr), 2) << "insulation left out";
    EXPECT_TRUE(ReportHas(out, std::string(DictionaryText(134)) + ": Galv"));
    EXPECT_TRUE(ReportHas(out, std::string(DictionaryText(134)) + ": Bare"));
    const std::vector<const TablePrintGrid*> grids = ReportGrids(out);
    ASSERT_EQ(grids.size(), 1u) << "a material without gauges prints none instead of a table";
    const TablePrintGrid& g = *grids[0];
    ASSERT_EQ(g.rows.size(), 4u) << "heading, two gauges, the second sheet size";
    EXPECT_EQ(g.rows[0].size(), 8u);
    EXPECT_STREQ(g.rows[1][1].c_str(), "22") << "thinner first";
    EXPECT_STREQ(g.rows[2][1].c_str(), "18");
    EXPECT_STREQ(g.rows[2][7].c_str(), "") << "the first size is not the chosen one";
    EXPECT_STREQ(g.rows[3][1].c_str(), "") << "a further size row holds only the size";
    EXPECT_STREQ(g.rows[3][7].c_str(), DictionaryText(1604));
    EXPECT_EQ(g.rowBorders.back(), PrintRowLast);
    EXPECT_TRUE(ReportHas(out, std::string(DictionaryText(122)) + ": " + DictionaryText(38)));

    TablePrintout felt(MaterialReportTitle(MaterialInsulation));
    EXPECT_FALSE(PrintMaterial(felt, materials(), 0, MaterialInsulation, nullptr)) << "another kind";
    EXPECT_FALSE(PrintMaterial(felt, materials(), 7, MaterialInsulation, nullptr)) << "no such slot";
    EXPECT_EQ(PrintMaterials(felt, materials(), MaterialInsulation, false, 1, nullptr), 1);
    EXPECT_EQ(ReportGrids(felt).size(), 2u) << "insulation adds the labour table";
}

TEST_F(TableReportTest, TheSupplierPrintoutHasEveryLayerAndWholeNotes)
{
    SupplierTable table;
    auto* acme = new Supplier("Acme");
    acme->percentage = 12.5;
    auto* item = new SupplierItem;
    item->code = "Flange";
    item->columnKind = 13;
    item->table(0).resize(2, 2, true);
    item->addLayer("Steel", 5, 0);
    item->notes = String(std::string(2000, 'w').c_str());
    acme->addItem(item);
    auto* other = new SupplierItem;
    other->code = "Clip";
    acme->addItem(other);
    table.add(acme);
    table.add(new Supplier("Brix"));

    TablePrintout out("Suppliers");
    EXPECT_EQ(PrintSuppliers(out, table, false, 1), 1);
    EXPECT_TRUE(ReportHas(out, std::string(DictionaryText(2703)) + ": 12.50%"));
    EXPECT_TRUE(ReportHas(out, std::string(DictionaryText(3282)) + ": " + DictionaryText(2499) + " <="));
    EXPECT_TRUE(ReportHas(out, std::string(DictionaryText(3283)) + ": " + DictionaryText(44)))
        << "no row kind prints as not given";
    EXPECT_TRUE(ReportHas(out, std::string(DictionaryText(134)) + ": " + DictionaryText(4315)))
        << "the first layer is for any material";
    EXPECT_TRUE(ReportHas(out, std::string(DictionaryText(134)) + ": Steel"));
    EXPECT_EQ(ReportPieces(out, TablePrintPiece::Values), 3) << "two layers of one item, one of the other";
    EXPECT_EQ(ReportPieces(out, TablePrintPiece::PageBreak), 3);
    ASSERT_EQ(ReportPieces(out, TablePrintPiece::Note), 1);
    for (const TablePrintPiece& piece : out.pieces) {
        if (piece.kind == TablePrintPiece::Note) {
            EXPECT_EQ(piece.text.length(), 2000) << "a long note is never cut";
        }
    }

    TablePrintout one("Item");
    PrintSupplier(one, *acme, 2);
    EXPECT_EQ(ReportPieces(one, TablePrintPiece::Values), 1) << "only the chosen item";
    EXPECT_FALSE(ReportHas(one, "Flange"));

    TablePrintout all("Suppliers");
    EXPECT_EQ(PrintSuppliers(all, table, true, 1), 2);
}

}  // namespace
