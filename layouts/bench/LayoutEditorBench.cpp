// The layout editor window repainting a page layout of 200 cells, each showing a report field, at the
// whole page and zoomed in twice and four times, on the default printer's page.
// Usage: bench_LayoutEditorBench [cells]

#include "controls/bench/BenchHost.h"
#include "database/Database.h"
#include "database/ReportField.h"
#include "database/TableRegistry.h"
#include "foundation/bench/BenchTiming.h"
#include "framework/Application.h"
#include "layouts/DocumentClasses.h"
#include "layouts/LabelLayout.h"
#include "layouts/LayoutEditorWindow.h"
#include "layouts/PrinterDC.h"
#include "reports/ReportFieldCatalogue.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// Makes the grid of cells with the layout's own split operations, gives every cell a report field,
// and then times forced repaints of the editor window at three zoom levels.
int main(int argc, char** argv)
{
    const int wanted = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    SetTheApp(new Application(GetModuleHandleA(nullptr)));
    RegisterDocumentClasses();
    Database database;
    SetCurrentDatabase(&database);
    RegisterReportFields(FieldGroupAll);
    BenchHost host("Layout editor bench");
    PrinterDC printer("");
    if (!printer.hasDevice()) {
        std::printf("layout editor bench: no default printer\n");
        return 1;
    }
    auto* editor = new LayoutEditorWindow(&host, LayoutRule::constructWithRect(IntRect(0, 0, 780, 600)),
                                          WS_CHILD | WS_VISIBLE, true, 0, &printer);
    auto* layout = new LabelLayout();
    editor->setLayout(layout, 1);
    const IntRect page = editor->setPage(210, 297, true);
    // Rows of ten cells: split off a row at a time, then split the row across.
    const int rows = (wanted + 9) / 10;
    for (int row = 1; row < rows; ++row)
        layout->splitHorizontally(IntPoint(page.left + 1, page.top + page.height() * row / rows), 0);
    // Each split goes to the cell under a point, so the point is set 2 below the row's top edge to
    // fall inside that row and not on the cut.
    for (int row = 0; row < rows && layout->cellCount() < wanted; ++row)
        for (int column = 1; column < 10 && layout->cellCount() < wanted; ++column)
            layout->splitVertically(IntPoint(page.left + page.width() * column / 10,
                                             page.top + page.height() * row / rows + 2),
                                    0);
    const TableRegistry& registry = GetTableRegistry();
    for (int i = 0; i < layout->cellCount(); ++i)
        layout->cells.at(i)->fieldId = registry.prototypeAt(i % registry.prototypeCount())->id;
    const int placed = editor->rebuildFields();
    // Messages left over from the set-up are handled now, so that their painting does not fall
    // into the measured time.
    PumpBenchMessages();
    std::printf("printer %s, %d cells, %d with a field\n", printer.printerName().c_str(), layout->cellCount(), placed);
    const struct {
        const char* name;
        int zoomIns;
    } levels[] = {{"whole page", 0}, {"zoomed in twice", 2}, {"zoomed in four times", 4}};
    for (const auto& level : levels) {
        // Every level starts from the whole page, so the steps do not add up: the last level is
        // four steps in, not six.
        editor->zoomToPage();
        for (int i = 0; i < level.zoomIns; ++i)
            editor->zoomIn(nullptr);
        PumpBenchMessages();
        const double ms = BestMilliseconds(5, [&] {
            InvalidateRect(editor->handle(), nullptr, TRUE);
            // UpdateWindow sends the paint message straight to the window and returns when it has
            // been handled, so the whole repaint lies inside the measured call.
            UpdateWindow(editor->handle());
        });
        std::printf("%s: a repaint in %.2f ms\n", level.name, ms);
    }
    SetCurrentDatabase(nullptr);
    return 0;
}
