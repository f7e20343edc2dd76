// The part label sequence of a large nested job (500 sheets of 100 placed parts from 100 items, with nest
// and item labels), and the labels of a page painted into a memory context of the default printer.
// Usage: bench_LabelBench [sheets [parts per sheet]]

#include "controls/bench/BenchHost.h"
#include "cutpaths/CutPathClasses.h"
#include "database/Database.h"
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
#include "layouts/LabelPrintout.h"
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
#include <string>

// Builds the job in memory and times the label sequence twice, without and with nest and item
// labels, then saves a small label layout to a temporary file and times the painting of pages made
// from it.
int main(int argc, char** argv)
{
    // A count below 1, or text that is not a number and so reads as 0, becomes 1.
    const int sheets = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
    const int perSheet = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100;
    SetTheApp(new Application(GetModuleHandleA(nullptr)));
    RegisterGeometryClasses();
    RegisterMachineTables();
    RegisterJobClasses();
    RegisterCutPathClasses();
    RegisterNestingClasses();
    RegisterDocumentClasses();
    Database database;
    // The current database is a local of main, set by its address, so it has to be unset before
    // main returns.
    SetCurrentDatabase(&database);
    RegisterReportFields(FieldGroupAll);
    BenchHost host("Label bench");

    Job job;
    const int items = 100;
    for (int i = 0; i < items; ++i) {
        auto* item = new JobItem();
        item->itemName.format("Straight %d", i + 1);
        item->itemNumber.format("%d", 1001 + i);
        item->quantity = 1;
        // The defaults give 500 * 100 / 100 + 1 = 501, one more than the 500 times each item is
        // placed below. The added 1 also keeps the value above zero when the division gives 0, as
        // for one sheet of ten parts.
        auto* part = new JobPart(item, MakeRectanglePart(Extent::fromBounds(0, 0, 100, 50), IslandOuter, "CT", 0),
                                 0, 0, sheets * perSheet / items + 1, 0, 0);
        item->parts.insertAt(part);
        job.items.insertAt(item);
    }
    // Ten layouts a sheet, each of one item's part placed perSheet / 10 times.
    const int layoutsPerSheet = std::min(10, perSheet);
    for (int s = 0; s < sheets; ++s) {
        auto* sheet = new Sheet(-1, -1, MakeRectanglePart(Extent::fromBounds(0, 0, 3000, 1500), IslandOuter, "CT", 0),
                                nullptr, nullptr);
        for (int l = 0; l < layoutsPerSheet; ++l) {
            // The items are taken in turn across the sheets: sheet 0 uses items 0 to 9, sheet 1
            // items 10 to 19, and sheet 10 starts again at item 0.
            JobPart* part = job.itemAt((s * layoutsPerSheet + l) % items)->parts.at(0);
            // Origins 110 apart leave a gap of 10 between parts 100 wide; the tenth starts at
            // 1000, well inside the sheet's 3000.
            sheet->layouts.addLayout(part, Point3(10 + l * 110, 10), 0, false, 1, 0, 0);
            sheet->layouts.layout(l)->parts.entries.at(0)->count = perSheet / layoutsPerSheet;
        }
        job.sheets.insertAt(sheet);
    }
    LabelSwitches switches;
    size_t labels = 0;
    const double plainMs = BestMilliseconds(3, [&] { labels = PartLabelSequence(job, false, false, switches).size(); });
    size_t withNestAndItem = 0;
    // The same job and switches as before with both flags on, so the difference between the two
    // times is the cost of the extra labels.
    const double fullMs = BestMilliseconds(3, [&] { withNestAndItem = PartLabelSequence(job, true, true, switches).size(); });
    std::printf("sequence of %d sheets x %d parts: %zu part labels in %.1f ms; with nest and item labels %zu in %.1f ms\n",
                sheets, perSheet, labels, plainMs, withNestAndItem, fullMs);

    // A layout of the item number, the part number and the item name.
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string zone = std::string(temp) + "label-bench.LZN";
    {
        LabelLayout layout;
        layout.horizontalGuides.insertAt(new LayoutGuide(33));
        layout.horizontalGuides.insertAt(new LayoutGuide(66));
        const int fields[] = {20, 21, 3};
        for (int c = 0; c < 3; ++c) {
            auto* cell = layout.cells.insertAt(new LayoutCell());
            cell->guides[EdgeLeft] = layout.defaultGuide(EdgeLeft);
            cell->guides[EdgeRight] = layout.defaultGuide(EdgeRight);
            // Two guides make three rows. Cell c lies between guides c - 1 and c, so cell 1 has
            // guide 0 above and guide 1 below, while the outer edges of the first and last cell
            // fall on the layout's default guides.
            cell->guides[EdgeTop] = c == 0 ? layout.defaultGuide(EdgeTop) : layout.horizontalGuides.at(c - 1);
            cell->guides[EdgeBottom] = c == 2 ? layout.defaultGuide(EdgeBottom) : layout.horizontalGuides.at(c);
            cell->fieldId = fields[c];
            cell->makeElement(nullptr);
        }
        // The printout is given its layout by file name, through the kind's zoneFile, so it has to
        // be on disk before the printout is made.
        layout.save(zone.c_str());
    }
    LabelKind kind(nullptr, ReportTypePartLabels);
    kind.zoneFile = zone.c_str();
    PartLabelPrintout printout(&host, &kind, nullptr, nullptr, "", &job, nullptr);
    if (!printout.printerContext() || !printout.printerContext()->hasDevice()) {
        std::printf("label bench: no default printer\n");
        return 1;
    }
    printout.build(nullptr);
    DrawContext memory(DrawContext::Compatible, printout.printerContext());
    // At most 50 pages are painted, which bounds the run for a large job; the time a page is
    // worked out from this number and not from lastPage.
    const int pages = std::min(printout.lastPage, 50);
    const double paintMs = BestMilliseconds(1, [&] {
        // The memory context takes the place of the printout's own while the pages are drawn, and
        // must be popped again, as it is a local that the printout would otherwise go on using.
        printout.pushDrawContext(&memory);
        for (int page = 1; page <= pages; ++page)
            printout.printPage(page);
        printout.popDrawContext();
    });
    std::printf("printer %s: %d labels a page, %d pages painted into memory: %.2f ms a page\n",
                printout.printerContext()->printerName().c_str(), printout.labelsPerPage(), pages, paintMs / pages);
    printout.acquireSheets(-1, -1);
    DeleteFileA(zone.c_str());
    SetCurrentDatabase(nullptr);
    return 0;
}
