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

#include "tables/materials/MaterialLayerDialog.h"
#include "tables/materials/SupplierPickers.h"

namespace {

TEST_F(TableReportTest, SupplierItemListsAndMaterialLayers)
{
    SupplierTable table;
    auto* acme = new Supplier("Acme");
    for (const char* code : {"b10", "B9", "a"}) {
        auto* item = new SupplierItem;
        item->code = code;
        acme->addItem(item);
    }
    table.add(acme);
    auto* brix = new Supplier("Brix");
    auto* gone = new SupplierItem;
    gone->code = "x";
    brix->addItem(new SupplierItem);
    brix->addItem(gone);
    brix->removeItem(1);
    table.add(brix);

    auto texts = [](const std::vector<SupplierItemEntry>& entries) {
        std::vector<std::string> out;
        for (const SupplierItemEntry& e : entries)
            out.emplace_back(e.text.c_str());
        return out;
    };
    const std::vector<SupplierItemEntry> plain = SupplierItemEntries(&table, 0, false, false);
    EXPECT_EQ(texts(plain), (std::vector<std::string>{"Acme: b10", "Acme: B9", "Acme: a", "Brix: x"}))
        << "stored order, no supplier entries";
    EXPECT_EQ(plain[3].data, 2 * 65536 + 2);
    const std::vector<SupplierItemEntry> drawn = SupplierItemEntries(&table, 0, true, true);
    EXPECT_EQ(texts(drawn), (std::vector<std::string>{DictionaryText(38), "Acme", "a", "B9", "b10", "Brix", "x"}));
    EXPECT_EQ(SupplierItemEntryFor(drawn, 2, 5), 5) << "a deleted item selects its supplier";
    EXPECT_EQ(SupplierItemEntryFor(drawn, 1, 2), 3);
    EXPECT_EQ(SupplierItemEntryFor(drawn, 3, 1), -1);
    EXPECT_EQ(texts(SupplierItemEntries(&table, 1, false, false)), (std::vector<std::string>{"b10", "B9", "a"}));

    // Material layers: "any material" only while the item has one layer; a copy without its values keeps
    // the keys.
    Fill(materials(), {MakeMaterial("Steel", {{1}}), MakeMaterial("Felt", {{25}}, MaterialInsulation)});
    SupplierItem& item = *acme->itemOrNull(1);
    item.table(0).resize(2, 1, false);
    item.table(0).columnKey(1) = 200;
    item.table(0).cell(1, 0) = 7;
    std::vector<String> names = MaterialLayerNames(item, &materials());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_STREQ(names[0].c_str(), DictionaryText(4315));
    EXPECT_EQ(AddMaterialLayer(item, String(DictionaryText(4315)), 5, 0, false), 1);
    EXPECT_TRUE(item.materialNames[1].isEmpty()) << "any material is stored empty";
    EXPECT_EQ(item.table(1).columnKey(1), 200);
    EXPECT_EQ(item.table(1).cell(1, 0), 0);
    EXPECT_EQ(AddMaterialLayer(item, String("Steel"), 0, 0, true), 2);
    EXPECT_EQ(item.table(2).cell(1, 0), 7);
    EXPECT_EQ(MaterialLayerNames(item, &materials()).size(), 1u);
}

}  // namespace

#include "tables/materials/CostTable.h"
#include "tables/materials/TimeTable.h"

namespace {

TEST_F(TableReportTest, ATimeRecordPrintsEveryLayerWithItsRate)
{
    CostTable costs;
    costs.addFabricationRate("Shop", 10);
    const int welding = costs.addFabricationRate("Welding", 12.5);
    TimeTable table(TimeTable::FabricationInfo);
    auto* record = new TimeRecord;
    record->name = "Straight";
    record->values.resize(2, 2, false);
    record->values.addLayer(0);
    record->layerRates[1] = welding;
    record->notes = "Seal every joint";
    table.add(record);
    table.add(new TimeRecord);

    TablePrintout out("Fabrication times");
    EXPECT_EQ(PrintTimeRecords(out, table, false, 1, &costs, true), 1);
    EXPECT_TRUE(ReportHas(out, std::string(DictionaryText(3293)) + " 2: " + DictionaryText(2591) + " \"Welding\" @ 12.50"));
    EXPECT_EQ(ReportPieces(out, TablePrintPiece::Values), 2);
    EXPECT_EQ(ReportPieces(out, TablePrintPiece::Note), 1);
    EXPECT_EQ(ReportPieces(out, TablePrintPiece::PageBreak), 1);
    TablePrintout all("Fabrication times");
    EXPECT_EQ(PrintTimeRecords(all, table, true, 1, nullptr, true), 2) << "without a cost table the rates print unnamed";
}

}  // namespace
