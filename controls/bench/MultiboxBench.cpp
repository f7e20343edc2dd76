// How long the grid takes with a big table: filling 10,000 rows of four cells, scrolling a page, repainting
// everything, stepping with Tab, validating and saving. Needs a display; prints milliseconds.

#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "controls/ScrollBar.h"
#include "framework/Application.h"
#include "framework/LayoutRule.h"

#include <windows.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int Rows = 10000;

// Gives milliseconds as a double, so only the difference between two calls means anything. The
// counter's frequency does not change while the system runs, so it is asked for once, at the first
// call.
double now()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    // Both counts become doubles before the division, so fractions of a millisecond survive:
    // 25,000 ticks at 10,000,000 a second give 2.5.
    return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Handles what is waiting and returns without blocking. PeekMessage also hands out WM_PAINT for
// invalid windows, so a pump inside a timed stretch adds the pending painting to the figure.
void pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

class Host : public Window {
public:
    explicit Host(const IntRect& r) : Window(nullptr, LayoutRule::constructWithRect(r), 0)
    {
        // A class brush may be a system colour's index plus one, cast to a pointer.
        registerClass("BrxBenchHost", 0, nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(COLOR_BTNFACE + 1)),
                      nullptr);
        createHandle("BrxBenchHost", "Grid", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, &r, nullptr, 0);
        SendMessageA(handle(), WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    }
};

// The cells are constructed with the addresses of these elements. The vectors therefore get their
// full size at once and must not grow, since growing would move the elements.
struct Table {
    std::vector<String> names = std::vector<String>(Rows);
    std::vector<double> lengths = std::vector<double>(Rows);
    std::vector<int> counts = std::vector<int>(Rows);
};

// Makes the grid and lets its first painting finish, so that a caller taking its start time
// afterwards does not measure it. The caller deletes the grid.
Multibox* makeGrid(Host& host)
{
    auto* grid = new Multibox(&host, LayoutRule::constructWithRect(IntRect(0, 0, 600, 400)), WS_VISIBLE, nullptr, 1);
    grid->columns.insertAt(new MultiboxColumn(10, 1, ""), -1);
    grid->columns.insertAt(new MultiboxColumn(40, -1, "Name"), -1);
    grid->columns.insertAt(new MultiboxColumn(25, 1, "Length"), -1);
    grid->columns.insertAt(new MultiboxColumn(25, 1, "Count"), -1);
    host.update();
    pump();
    return grid;
}

// Stores the row's values before making the cells on them. The values stay inside the limits given
// to the cells: lengths run from 100 to 10,099 and counts from 1 to 50. The last arguments do not
// repeat between rows: row 5 uses 15, 16 and 17.
void fillRow(Multibox* grid, Table& table, int r)
{
    table.names[static_cast<size_t>(r)].format("Item %i", r);
    table.lengths[static_cast<size_t>(r)] = 100.0 + r;
    table.counts[static_cast<size_t>(r)] = r % 50 + 1;
    auto* number = new LabelCell(grid, "", -1);
    number->setLabelKind(3);
    grid->setCell(0, r, number);
    grid->setCell(1, r, new TextCell(grid, &table.names[static_cast<size_t>(r)], 3 * r));
    grid->setCell(2, r, new NumberCell(grid, &table.lengths[static_cast<size_t>(r)], 0, 20000, 1, 2, 3 * r + 1));
    grid->setCell(3, r, new IntCell(grid, &table.counts[static_cast<size_t>(r)], 1, 50, 3 * r + 2));
}

} // namespace

int main()
{
    auto* app = new Application(GetModuleHandleA(nullptr));
    SetTheApp(app);
    InstallScrollBarHooks();
    Host host(IntRect(20, 20, 620, 420));
    Table table;

    Multibox* grid = makeGrid(host);
    double start = now();
    grid->insertRows(0, Rows);
    for (int r = 0; r < Rows; ++r)
        fillRow(grid, table, r);
    pump();
    const double fill = now() - start;

    start = now();
    ScrollBar* down = grid->verticalScrollBar();
    // Kept in a variable because the summary prints it after this grid is gone.
    const int page = grid->metrics().visibleRows;
    // Each step is pumped, because otherwise the invalid areas of ten steps would merge into fewer
    // paintings.
    for (int i = 1; i <= 10; ++i) {
        down->setPosition(i * page, true, true);
        pump();
    }
    const double scroll = (now() - start) / 10;

    start = now();
    // Nothing is pumped here, so the figure covers what refresh does before it returns.
    for (int i = 0; i < 10; ++i)
        grid->refresh();
    const double repaint = (now() - start) / 10;

    grid->setFocus();
    // Only six cells follow this one in the last two rows, so ten steps also time what nextCell
    // does at the table's end.
    grid->setCurrentCell(CellPosition(1, Rows - 2), true);
    start = now();
    for (int i = 0; i < 10; ++i)
        grid->nextCell();
    const double tab = (now() - start) / 10;

    start = now();
    const int valid = grid->validate();
    const double validate = now() - start;
    start = now();
    grid->save();
    const double save = now() - start;
    // Each grid goes before the next one is made, and before fillRow writes the shared table
    // again.
    delete grid;

    grid = makeGrid(host);
    start = now();
    grid->suspendRedraw();
    grid->insertRows(0, Rows);
    for (int r = 0; r < Rows; ++r)
        fillRow(grid, table, r);
    // Resuming and pumping belong to the measured time, so painting put off until now is still
    // counted.
    grid->resumeRedraw(true, true);
    pump();
    const double fillSuspended = now() - start;
    delete grid;

    grid = makeGrid(host);
    start = now();
    // Every row is inserted, filled and painted before the next, and the figure is the average of
    // one row.
    for (int r = 0; r < 100; ++r) {
        grid->insertRows(r, 1);
        fillRow(grid, table, r);
        pump();
    }
    const double appendShown = (now() - start) / 100;
    delete grid;

    grid = makeGrid(host);
    start = now();
    grid->suspendRedraw();
    // Differs from the suspended fill above in calling insertRows once per row. The figure is the
    // total for 1,000 rows, not an average.
    for (int r = 0; r < 1000; ++r) {
        grid->insertRows(r, 1);
        fillRow(grid, table, r);
    }
    grid->resumeRedraw(true, true);
    pump();
    const double append = now() - start;
    delete grid;

    std::printf("Multibox, %i rows of 4 cells, 600 x 400 pixels (%i rows visible)\n", Rows, page);
    std::printf("fill (insertRows once, setCell 40,000 times): %9.1f ms\n", fill);
    std::printf("fill with redraw suspended:                   %9.1f ms\n", fillSuspended);
    std::printf("append a row, shown at once (average of 100): %9.2f ms\n", appendShown);
    std::printf("append 1,000 rows one at a time, suspended:   %9.1f ms\n", append);
    std::printf("scroll one page (average of 10):              %9.2f ms\n", scroll);
    std::printf("repaint grid and panes (average of 10):       %9.2f ms\n", repaint);
    std::printf("Tab to the next cell (average of 10):         %9.2f ms\n", tab);
    std::printf("validate 40,000 cells:                        %9.1f ms (%s)\n", validate, valid ? "valid" : "invalid");
    std::printf("save 40,000 cells:                            %9.1f ms\n", save);
    return 0;
}
