// The table editors' printouts in the print window: the material report and a one-supplier table paginated
// on the test printer.

#include "layouts/PrintTextBlock.h"
#include "layouts/PrintoutPanel.h"
#include "layouts/TablePrintList.h"
#include "layouts/TablePrintoutWindow.h"
#include "layouts/tests/TablePrintListFixture.h"
#include "layouts/tests/TestPrinter.h"

#include "controls/tests/ControlHost.h"
#include "database/TablePrintout.h"
#include "foundation/ProgramPaths.h"
#include "foundation/tests/TestKit.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialReport.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/SupplierItem.h"
#include "tables/materials/SupplierReport.h"
#include "tables/materials/SupplierTable.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Adds the pagination step to the inherited print list fixture, so a test only has to fill a
// TablePrintout and compare page counts.
class TablePrintoutOnScreen : public TablePrintListOnScreen {
protected:
    // The print list has to run before its printout can be asked for a page count. The messages
    // pumped in between let the window finish its pending work first.
    int pages(const TablePrintout& out)
    {
        FillTablePrintList(*list, out);
        list->run(false, false);
        PumpMessages(10);
        return list->printout()->pageCount();
    }
};

TEST_F(TablePrintoutOnScreen, TheMaterialReportOfTwoMaterialsFitsOnePage)
{
    MaterialTable table;
    for (const char* name : {"Galv", "Alu"}) {
        auto* material = new Material(MaterialSheet);
        material->name = name;
        // Six gauges per material run from 0.5 with number 26 to 1.0 with number 21, each with two
        // sheet sizes.
        for (int g = 0; g < 6; ++g) {
            auto* gauge = new Gauge(0.5 + 0.1 * g, 26 - g);
            gauge->sheetSizes = {Size(2000, 1000), Size(2500, 1250)};
            material->addGauge(gauge);
        }
        table.addMaterial(material);
    }
    TablePrintout out(MaterialReportTitle(MaterialSheet));
    // The return value counts the materials put into the printout. The assertion ends the test
    // here on a wrong count, so the page check below never judges an incomplete report.
    ASSERT_EQ(PrintMaterials(out, table, MaterialSheet, true, 0, nullptr), 2);
    EXPECT_EQ(pages(out), 1);
    EXPECT_EQ(list->printout()->lastProblems(), 0) << "every text fits its column";
    Screenshot("material-report");
}

TEST_F(TablePrintoutOnScreen, AOneSupplierTablePrintsEachLayerOnItsOwnPage)
{
    SupplierTable table;
    auto* supplier = new Supplier("Acme");
    auto* item = new SupplierItem;
    item->code = "Flange";
    item->notes = "Delivered in bundles of ten; prices per piece.";
    // 40 columns print as 40 lines down the page: two such layers do not share a page.
    item->table(0).resize(40, 10, false);
    // Keys run from 100 to 4000; c + 1 keeps the first one from being zero.
    for (int c = 0; c < 40; ++c)
        item->table(0).columnKey(c) = 100.0 * (c + 1);
    item->addLayer("Steel", 5, 0);
    supplier->addItem(item);
    table.add(supplier);
    TablePrintout out("Suppliers");
    // One supplier gives a count of 1, although its item has two layers; the layers only show in
    // the page count of 2 below.
    ASSERT_EQ(PrintSuppliers(out, table, true, 0), 1);
    EXPECT_EQ(pages(out), 2);
    Screenshot("supplier-table-print");
}

}  // namespace
