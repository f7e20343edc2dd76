// The item list of a new installation printed through the print dialog to the real printer queue (the CUPS
// queue on the PDF backend): a job of 30 round straights and rectangular tapers. Runs only when
// frame/tests/print_queue_check.sh drives it; that script reads the PDF back and compares it with the
// preview's pages and the rows written here.

#include "controls/tests/ControlHost.h"
#include "database/RecordContext.h"
#include "database/ReportField.h"
#include "database/TableRegistry.h"
#include "framework/tests/ModalScript.h"
#include "items/model/Item.h"
#include "items/model/ItemClasses.h"
#include "items/rectangular/RectangularItemClasses.h"
#include "items/round/RoundItemClasses.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "layouts/DefaultReports.h"
#include "layouts/DocumentClasses.h"
#include "layouts/PrintDialog.h"
#include "layouts/ReportPanel.h"
#include "reports/ReportFieldCatalogue.h"
#include "reports/ReportSettings.h"
#include "database/Database.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialTable.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <winspool.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Searches the item class table in order and calls the first matching entry's factory with the
// pattern. Entries without a factory are passed over. Without a match the result is null, which
// the test checks before using the fitting.
Item* MakeRoadFitting(int classId, int pattern)
{
    int count = 0;
    const ItemClassEntry* rows = ItemClassTable(count);
    for (int i = 0; i < count; ++i)
        if (rows[i].classId == classId && rows[i].factory)
            return rows[i].factory(pattern);
    return nullptr;
}

// Reads one field's text for the record set in the context. The copy opened here is freed on
// return, and an unknown id gives an empty text.
std::string RoadFieldText(int fieldId, RecordContext& context)
{
    std::unique_ptr<ReportField> field(GetTableRegistry().openCopy(fieldId));
    if (!field)
        return "";
    field->setContext(&context);
    String out;
    field->valueText(out, fieldId, 0, UnitCode(UnitCodeUnset), 0);
    return out.c_str();
}

class PrintQueueReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* check = std::getenv("BRX_PRINT_CHECK");
        const char* queue = std::getenv("BRX_PRINT_QUEUE");
        // Both variables must be set and not empty. Otherwise the skip ends SetUp and the test's
        // body doesn't run.
        if (!check || !*check || !queue || !*queue)
            GTEST_SKIP() << "the printer queue checks run from frame/tests/print_queue_check.sh";
        folder = check;
        // The test names no printer to the preview or the dialog, so the queue has to be the
        // default before either is made.
        ASSERT_TRUE(SetDefaultPrinterA(queue));
        ControlHostApp();
        OpenTestDictionary();
        RegisterReportFields(FieldGroupAll);
        // The static runs the document registration once per process, while the calls around it
        // run again for each test.
        static const bool registered = [] {
            RegisterDocumentClasses();
            return true;
        }();
        (void)registered;
        InstallRoundItemClasses();
        InstallRectangularItemClasses();
        host = std::make_unique<ControlHost>(IntRect(20, 20, 620, 620));
    }
    void write(const std::string& name, const std::string& text)
    {
        // Binary mode writes line feeds unchanged, so the script can split the rows on them.
        if (FILE* out = std::fopen((folder + "/" + name).c_str(), "wb")) {
            std::fwrite(text.data(), 1, text.size(), out);
            std::fclose(out);
        }
    }

    std::string folder;
    std::unique_ptr<ControlHost> host;
};

TEST_F(PrintQueueReport, TheDefaultItemListOfThirtyFittingsPrintsAsThePreviewCountsIt)
{
    Job job;
    job.header.name = "Tower 7 North";
    RecordContext context(&job);
    // Two materials with a gauge each, for the rows to name.
    static const bool tablesRegistered = [] {
        RegisterMaterialTable();
        return true;
    }();
    (void)tablesRegistered;
    Database database;
    Database* previous = CurrentDatabaseOverride();
    // The local database stands in as the current one while the rows are read and the report is
    // printed. The previous one is put back before the local is destroyed.
    SetCurrentDatabase(&database);
    MaterialTable* materials = MaterialsOf(database);
    ASSERT_NE(materials, nullptr);
    int materialIndex[2] = {};
    for (int m = 0; m < 2; ++m) {
        auto* material = new Material();
        material->name = m == 0 ? "Galvanised" : "Aluminium";
        material->addGauge(new Gauge(m == 0 ? 0.8 : 1.2, 0));
        // The index that the table gives back is what the job items store as their material, so
        // the materials are added first.
        materialIndex[m] = materials->addMaterial(material);
    }
    std::string rows;
    for (int i = 1; i <= 30; ++i) {
        // Odd numbers become round straights and even ones tapers, so neighbouring rows differ in
        // kind.
        const bool round = i % 2 == 1;
        Item* fitting = MakeRoadFitting(round ? 1010 : 1217, round ? 40 : 1);
        ASSERT_NE(fitting, nullptr);
        fitting->ensureCalculated();
        auto* item = new JobItem();
        item->setItem(fitting);
        item->itemNumber.format("R-%02d", i);
        item->itemName = round ? "Round straight" : "Rectangular taper";
        // The quantity repeats every seven items and the material every three. Item 3 has quantity
        // 4 in aluminium, item 8 has 2 in galvanised.
        item->quantity = 1 + i % 7;
        item->material = materialIndex[i % 3 == 0 ? 1 : 0];
        item->gauge = 0;
        job.addItem(item, false, false);
        // The record is set before the three fields are read, so each row of the file belongs to
        // the item just added.
        context.setRecord(item);
        rows += RoadFieldText(20, context) + "\t" + RoadFieldText(29, context) + "\t" + RoadFieldText(22, context) + "\n";
    }
    write("report.rows", rows);

    const std::string path = folder + "/DEFAULT.IRP";
    // The template is saved to disk first, because the report kind below refers to it by path.
    ASSERT_TRUE(SaveDefaultItemReport(path.c_str()));
    ReportSettings settings;
    auto* kind = new ReportTemplateKind(&settings, "BRXQUEUE_report", path.c_str());
    kind->active = 1;
    settings.kinds.insertAt(kind);

    // The preview's count of pages, on the same printer.
    {
        // The preview gives the page count to compare with the PDF. Its block ends before the
        // dialog opens, so it is gone by the time printing begins.
        ReportPrintout preview(host.get(), kind, "", &job, nullptr);
        ASSERT_GT(preview.pageCount(), 0);
        write("report.pages", std::to_string(preview.pageCount()) + "\n");
    }
    PrintDialog dialog(host.get(), &settings, &job, PrintDialog::ModePrint, "Tower 7 North");
    ModalScript guard;
    // Started ahead of the modal run, the guard can end a dialog that doesn't close by itself, and
    // timedOut() then reports it.
    guard.start(40, 60000);
    dialog.run(1);
    EXPECT_FALSE(guard.timedOut());
    EXPECT_TRUE(dialog.everySelectedPrinted());
    SetCurrentDatabase(previous);
}

} // namespace
