// A 2,000-item report: the list report's run over the job, the body built from its output lines, the
// pagination, and the pages per second to the default printer (under tools/printer.sh the CUPS queue on
// the PDF backend), beside the same listing printed by a minimal program of plain spooler and text calls
// through the same driver.
// Usage: bench_ReportBench [items]

#include "controls/bench/BenchHost.h"
#include "database/ColumnSet.h"
#include "database/FilterTerm.h"
#include "database/RecordContext.h"
#include "database/ReportField.h"
#include "database/TableRegistry.h"
#include "foundation/bench/BenchTiming.h"
#include "framework/Application.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "layouts/DocumentClasses.h"
#include "layouts/ListReport.h"
#include "layouts/PrinterDC.h"
#include "layouts/ReportPanel.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The item's name and pattern number.
class BenchItemField : public ReportField {
public:
    BenchItemField(int id, const char* caption, int flags) : ReportField(id, caption, "", flags) {}
    ReportField* clone() const override { return new BenchItemField(*this); }
    // The record comes from the context unchecked, so the field fits reports over job items alone.
    // Without a context or a record the value is 0.
    double numericValue(int, int, UnitCode, int) const override
    {
        const auto* item = context ? static_cast<const JobItem*>(context->record) : nullptr;
        return item ? item->patternNumber : 0.0;
    }
    // Clears the text first, so a missing record leaves an empty cell. Field 2 goes through
    // numericValue and the unit's formatting; other ids give the item's name.
    void valueText(String& out, int, int, UnitCode unit, int) const override
    {
        const auto* item = context ? static_cast<const JobItem*>(context->record) : nullptr;
        out = "";
        if (!item)
            return;
        if (id == 2)
            format(out, numericValue(-1, 0, unit, 0), unit);
        else
            out = item->itemName;
    }
};

// The first arguments, 1 and 2, are the ids of the fields main registers; a change to either id
// has to be made in both places.
void FillBenchReport(ListReport& report)
{
    auto* section = report.sections.insertAt(new ColumnSet());
    section->columns.insertAt(new FilterTerm(1, 60, -1));
    section->columns.insertAt(new FilterTerm(2, 40, 1));
}

// The same rows with nothing but the spooler's document calls and TextOut, one line per row.
double MinimalPrint(const char* printerName, int items, int& pages)
{
    // Without a device context the function returns -1 and leaves pages alone; main takes a
    // negative time as the sign to leave this comparison out.
    HDC dc = CreateDCA(nullptr, printerName, nullptr, nullptr);
    if (!dc)
        return -1;
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    const int line = metrics.tmHeight + metrics.tmExternalLeading;
    const int height = GetDeviceCaps(dc, VERTRES);
    const int width = GetDeviceCaps(dc, HORZRES);
    const int perPage = line > 0 ? std::max(1, height / line - 2) : 1;
    pages = 0;
    const double ms = BestMilliseconds(1, [&] {
        DOCINFOA info{};
        info.cbSize = sizeof info;
        info.lpszDocName = "BRXBENCH_minimal";
        // This return leaves just the lambda: pages stays 0 and the device context is still
        // deleted below.
        if (StartDocA(dc, &info) <= 0)
            return;
        // The header counts pages while the inner loop advances row, so the outer loop ends once
        // the last row is out.
        for (int row = 1; row <= items; ++pages) {
            StartPage(dc);
            TextOutA(dc, 0, 0, "Name", 4);
            for (int y = line; y < perPage * line && row <= items; y += line, ++row) {
                const std::string name = "Straight duct " + std::to_string(row);
                // Must stay in step with the patternNumber main gives its items, or the two
                // printouts no longer hold the same rows.
                const std::string number = std::to_string(row % 97);
                TextOutA(dc, 0, y, name.c_str(), static_cast<int>(name.size()));
                // Multiplying before dividing keeps the integer result: a width of 4961 puts the
                // second column at 2976.
                TextOutA(dc, width * 6 / 10, y, number.c_str(), static_cast<int>(number.size()));
            }
            EndPage(dc);
        }
        EndDoc(dc);
    });
    DeleteDC(dc);
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    const int items = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    SetTheApp(new Application(GetModuleHandleA(nullptr)));
    RegisterDocumentClasses();
    TableRegistry& registry = GetTableRegistry();
    registry.add(new BenchItemField(1, "Name", 0));
    registry.add(new BenchItemField(2, "Number", FieldKindPlainNumber | FieldNumeric));
    BenchHost host("Report bench");
    Job job;
    for (int i = 1; i <= items; ++i) {
        auto* item = new JobItem();
        item->itemName.format("Straight duct %d", i);
        // Numbers run from 0 to 96 and repeat, so item 97 has 0 and item 98 has 1.
        item->patternNumber = i % 97;
        job.addItem(item, false, false);
    }
    // The panel gets the job by address; the job is a local of main and so still exists when the
    // panel is deleted at the end.
    auto* panel = new ReportPanel(&host, "", &job, "BRXBENCH_report", "", ReportKindItems);
    if (!panel->printerContext() || !panel->printerContext()->hasDevice()) {
        std::printf("report bench: no default printer\n");
        return 1;
    }
    FillBenchReport(panel->query());
    int rows = 0;
    // The run has to come before the body is built, since the body is made from the output lines
    // it leaves.
    const double runMs = BestMilliseconds(3, [&] { rows = panel->query().run(ReportKindItems, nullptr, 0, -1); });
    // Each round builds the body afresh, so that every pagination lays the items out from the start.
    double buildMs = 1e300, paginateMs = 1e300;
    int pages = 0;
    for (int round = 0; round < 3; ++round) {
        // Clearing the old body is timed as part of the build, while pagination is timed apart
        // from both.
        buildMs = std::min(buildMs, BestMilliseconds(1, [&] {
            panel->clear(false);
            panel->buildBody(nullptr, false);
        }));
        paginateMs = std::min(paginateMs, BestMilliseconds(1, [&] { pages = panel->paginate(nullptr, false); }));
    }
    // The page range can be set only now, as the count comes from the pagination; 1 to pages
    // prints the whole report.
    panel->firstPage = 1;
    panel->lastPage = pages;
    int printed = 0;
    // Timed once, unlike the steps above, because a repeat would send another job to the printer.
    const double printMs = BestMilliseconds(1, [&] { printed = panel->print("BRXBENCH_report"); });
    const String printerName = panel->printerContext()->printerName();
    int minimalPages = 0;
    // Takes the name of the panel's own printer, so that both figures come from the same device.
    const double minimalMs = MinimalPrint(printerName.c_str(), items, minimalPages);
    std::printf("printer %s: %d items, %d rows, %d pages\n", printerName.c_str(), items, rows, pages);
    std::printf("run the query: %.1f ms\nbuild the body: %.1f ms\npaginate: %.1f ms\n", runMs, buildMs, paginateMs);
    // Milliseconds become seconds before the division: 40 pages in 2000 ms are 20 pages/s.
    std::printf("report to the spooler: %.1f ms, %.1f pages/s%s\n", printMs, pages / (printMs / 1000.0),
                printed ? "" : " (the print failed)");
    if (minimalMs >= 0)
        std::printf("minimal program, same rows: %d pages, %.1f ms, %.1f pages/s\n", minimalPages, minimalMs,
                    minimalPages / (minimalMs / 1000.0));
    delete panel;
    // The exit code follows the report's print alone; a minimal print that failed does not change
    // it.
    return printed ? 0 : 1;
}
