// Nest report pages of a large nested job (200 sheets of ten layouts) painted into a memory context of the
// default printer and printed to that printer (under tools/printer.sh the CUPS queue on the PDF backend),
// one sheet a page and four a page (the grid form) and one a page with a part listing of each sheet (the
// listing form), in pages a second, with the building time. The print figure is the time until the spooler
// has taken the last page.
// Usage: bench_NestReportBench [sheets]

#include "controls/bench/BenchHost.h"
#include "cutpaths/CutPathClasses.h"
#include "database/ColumnSet.h"
#include "database/Database.h"
#include "database/FilterTerm.h"
#include "foundation/bench/BenchTiming.h"
#include "framework/Application.h"
#include "framework/DrawContext.h"
#include "geometry/GeometryClasses.h"
#include "geometry/Island.h"
#include "jobs/Job.h"
#include "jobs/JobClasses.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "layouts/DocumentClasses.h"
#include "layouts/LabelLayout.h"
#include "layouts/ListReport.h"
#include "layouts/NestReportPrintout.h"
#include "layouts/PrinterDC.h"
#include "nesting/NestLayout.h"
#include "nesting/NestingClasses.h"
#include "nesting/Sheet.h"
#include "reports/ReportFieldCatalogue.h"
#include "reports/ReportSettings.h"
#include "tables/machines/MachineTables.h"
#include "tables/machines/RectangleParts.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

// Builds the job, writes a page frame and a parts listing to temporary files, and runs each of the
// three report forms through the same steps: build, paint into memory, print. The exit code is 1
// when there is no printer or a print failed.
int main(int argc, char** argv)
{
    const int sheets = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    SetTheApp(new Application(GetModuleHandleA(nullptr)));
    RegisterGeometryClasses();
    RegisterMachineTables();
    RegisterJobClasses();
    RegisterCutPathClasses();
    RegisterNestingClasses();
    RegisterDocumentClasses();
    Database database;
    SetCurrentDatabase(&database);
    RegisterReportFields(FieldGroupAll);
    BenchHost host("Nest report bench");

    Job job;
    const int items = 20;
    for (int i = 0; i < items; ++i) {
        auto* item = new JobItem();
        item->itemNumber.format("%d", 1001 + i);
        item->quantity = 1;
        item->parts.insertAt(new JobPart(item, MakeRectanglePart(Extent::fromBounds(0, 0, 100, 50), IslandOuter, "CT", 0),
                                         0, 0, sheets, 0, 0));
        job.items.insertAt(item);
    }
    for (int s = 0; s < sheets; ++s) {
        auto* sheet = new Sheet(-1, -1, MakeRectanglePart(Extent::fromBounds(0, 0, 3000, 1500), IslandOuter, "CT", 0),
                                nullptr, nullptr);
        for (int l = 0; l < 10; ++l) {
            // Each sheet starts one item further on than the one before, so that the sheets
            // differ: sheet 0 holds items 0 to 9, and sheet 15 holds items 15 to 19 and then 0 to
            // 4.
            sheet->layouts.addLayout(job.itemAt((s + l) % items)->parts.at(0), Point3(10 + l * 110, 10), 0, false, 1, 0, 0);
            sheet->layouts.layout(l)->parts.entries.at(0)->count = 10;
        }
        job.sheets.insertAt(sheet);
    }
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string frame = std::string(temp) + "nest-bench.CZN";
    {
        HeaderFooterLayout layout;
        // The header and the footer are label layouts of their own and get the same single cell,
        // both showing the same field.
        for (LabelLayout* band : {&layout.header, &layout.footer}) {
            auto* cell = band->cells.insertAt(new LayoutCell());
            cell->fieldId = 12;
            cell->makeElement(nullptr);
        }
        layout.headerHeight = 2;
        layout.footerHeight = 1;
        // The report kinds below name the frame by its path, so it is written before the first of
        // them is used.
        layout.save(frame.c_str());
    }
    const std::string listingPath = std::string(temp) + "nest-bench.PRP";
    {
        ListReport listing(&job);
        auto* section = listing.sections.insertAt(new ColumnSet());
        section->columns.insertAt(new FilterTerm(20, 30));
        section->columns.insertAt(new FilterTerm(21, 30));
        listing.save(listingPath.c_str(), false);
    }
    ReportSettings settings;
    // The listing is registered in the settings under a name, and the third form asks for it by
    // that name; the two texts must stay the same for the listing to be found.
    auto* listingKind = new ReportTemplateKind(&settings, "Sheet parts", listingPath.c_str());
    listingKind->typeCode = ReportTypeParts;
    settings.kinds.insertAt(listingKind);
    bool failed = false;
    // The number is the sheets a page in the grid form; 0 stands for the listing form, which also
    // has one sheet a page.
    for (int form : {1, 4, 0}) {
        NestPrintoutKind kind(&settings);
        kind.zoneFile = frame.c_str();
        kind.perPage = form == 0 ? 1 : form;
        kind.listingName = form == 0 ? "Sheet parts" : "";
        // Declared outside the timed call so that the printout outlives the measurement of its
        // construction. It comes after the kind it points to and is therefore destroyed before it,
        // at the end of each round.
        std::unique_ptr<NestReportPrintout> made;
        const double buildMs = BestMilliseconds(1, [&] { made = std::make_unique<NestReportPrintout>(&host, &kind, "", &job, nullptr); });
        NestReportPrintout& printout = *made;
        if (!printout.printerContext() || !printout.printerContext()->hasDevice()) {
            std::printf("nest report bench: no default printer\n");
            return 1;
        }
        DrawContext memory(DrawContext::Compatible, printout.printerContext());
        // The page count is taken once and serves both measurements, the painting into memory and
        // the printing.
        const int pages = printout.lastPage;
        const double ms = BestMilliseconds(1, [&] {
            printout.pushDrawContext(&memory);
            for (int page = 1; page <= pages; ++page)
                printout.printPage(page);
            printout.popDrawContext();
        });
        int printed = 0;
        // Printing comes after the memory context has been popped, so these pages go through the
        // printout's own context.
        const double printMs = BestMilliseconds(1, [&] { printed = printout.print("BRXBENCH_nest_report"); });
        // Pages a second are pages * 1000 / milliseconds: 200 pages in 4000 ms give 50. A time of
        // 0 prints 0.0 instead of dividing by it.
        std::printf("printer %s: %d sheets, %s, %d pages built in %.0f ms, into memory: %.1f pages a second, "
                    "to the printer: %.1f pages a second%s\n",
                    printout.printerContext()->printerName().c_str(), sheets,
                    printout.listingForm() ? "listing form" : form == 4 ? "grid form, 4 a page" : "grid form, 1 a page",
                    pages, buildMs, ms > 0 ? pages * 1000.0 / ms : 0.0, printMs > 0 ? pages * 1000.0 / printMs : 0.0,
                    printed ? "" : " (the print failed)");
        // A failed print is remembered but does not end the loop, so the remaining forms are still
        // measured and the temporary files are still deleted.
        failed = failed || !printed;
    }
    DeleteFileA(frame.c_str());
    DeleteFileA(listingPath.c_str());
    // Unset while the local database still exists, because the current database is held by
    // address.
    SetCurrentDatabase(nullptr);
    return failed ? 1 : 0;
}
