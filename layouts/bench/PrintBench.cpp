// Pages per second of a 2,000-row listing: paginated into memory against the printer, and printed to the
// system's default printer (under tools/printer.sh the CUPS queue on the PDF backend). The print figure is
// the time until the spooler has taken the last page; CUPS turns the job into a PDF after that.
// Usage: bench_PrintBench [rows]

#include "controls/bench/BenchHost.h"
#include "foundation/bench/BenchTiming.h"
#include "framework/Application.h"
#include "layouts/PrintTable.h"
#include "layouts/PrintTextBlock.h"
#include "layouts/PrinterDC.h"
#include "layouts/PrintoutPanel.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

PrintoutPanel* MakeListing(Window* host, PrinterDC* printer, int rows)
{
    auto* panel = new PrintoutPanel(host, LayoutRule::constructWithRect(IntRect(0, 0, 400, 560)), WS_CHILD, printer);
    panel->addItem(new PrintTableRow(PrintItem::KindHeader, 0, RowRepeated | RowNumberRight, "Page %i"));
    auto* block = new PrintTextBlock(0);
    block->addLine(new PrintTextLine(60, -1, 1, 0));
    block->addLine(new PrintTextLine(40, 1, 1, 0));
    block->setLineText(0, true, EntryBottomBorder, "Item");
    block->setLineText(1, true, EntryBottomBorder, "Length (mm)");
    for (int r = 1; r <= rows; ++r) {
        block->setLineText(0, false, 0, ("Straight duct " + std::to_string(r)).c_str());
        block->setLineText(1, false, 0, std::to_string(1250 + r % 7 * 250).c_str());
    }
    panel->addItem(block);
    return panel;
}

} // namespace

int main(int argc, char** argv)
{
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    SetTheApp(new Application(GetModuleHandleA(nullptr)));
    BenchHost host("Print bench");
    PrinterDC printer("");
    if (!printer.hasDevice()) {
        std::printf("print bench: no default printer\n");
        return 1;
    }
    int pages = 0;
    const double paginateMs = BestMilliseconds(3, [&] {
        PrintoutPanel* panel = MakeListing(&host, &printer, rows);
        pages = panel->paginate(nullptr, false);
        delete panel;
    });
    PrintoutPanel* panel = MakeListing(&host, &printer, rows);
    pages = panel->paginate(nullptr, false);
    panel->firstPage = 1;
    panel->lastPage = pages;
    int printed = 0;
    const double printMs = BestMilliseconds(1, [&] { printed = panel->print("BRXBENCH_listing"); });
    std::printf("printer %s: %d rows, %d pages\n", printer.printerName().c_str(), rows, pages);
    std::printf("paginate into memory: %.1f ms, %.0f pages/s\n", paginateMs, pages / (paginateMs / 1000.0));
    std::printf("print to the spooler: %.1f ms, %.1f pages/s%s\n", printMs, pages / (printMs / 1000.0),
                printed ? "" : " (the print failed)");
    delete panel;
    return printed ? 0 : 1;
}
