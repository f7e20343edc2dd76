// A report list of many rows, as a large item folder or remnant list gives one: how long reserving,
// filling (three cells a row), sorting by a text and by a number column, the first paint, and selecting
// every row and then only one (dropped by the list or, as after a click, by the control) take, with stored
// texts and with texts asked for when shown.
// Usage: bench_ListViewBench [rows]   (default 10,000; needs a display)

#include "BenchHost.h"

#include "controls/ListView.h"
#include "framework/Application.h"
#include "framework/LayoutRule.h"

#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Row {
    std::string name;
    int size;
    std::string date;
};

// Column 0 by name, column 1 by size; in text-callback mode the cells come from the rows.
class BenchList : public ListView {
public:
    BenchList(Window* parent, bool callback)
        : ListView(parent, LayoutRule::constructWithRect(IntRect(0, 0, 760, 560)), LVS_REPORT | WS_VISIBLE, 1)
    {
        if (callback)
            enableTextCallback();
        insertColumn(0, "Name", 300, LVCFMT_LEFT, -1);
        insertColumn(1, "Size", 120, LVCFMT_RIGHT, -1);
        insertColumn(2, "Modified", 200, LVCFMT_LEFT, -1);
    }
    int compareItems(const ListViewItem& a, const ListViewItem& b, int column) override
    {
        const Row* x = static_cast<const Row*>(a.data);
        const Row* y = static_cast<const Row*>(b.data);
        if (column == 1)
            return x->size < y->size ? -1 : x->size > y->size ? 1 : 0;
        return lstrcmpiA(x->name.c_str(), y->name.c_str());
    }
    String cellText(int displayIndex, int column) override
    {
        if (!textCallbackOn())
            return ListView::cellText(displayIndex, column);
        ListViewItem* item = itemAt(displayIndex);
        const Row* row = item ? static_cast<const Row*>(item->data) : nullptr;
        if (!row)
            return String();
        String text;
        if (column == 0)
            text = row->name.c_str();
        else if (column == 1)
            text.format("%d bytes", row->size);
        else
            text = row->date.c_str();
        return text;
    }
};

void Measure(const std::vector<Row>& rows, bool callback)
{
    BenchHost host("List bench");
    auto* list = new BenchList(&host, callback);
    PumpBenchMessages();
    const int n = int(rows.size());

    auto start = Clock::now();
    list->reserve(n);
    const double reserve = Milliseconds(start);

    start = Clock::now();
    list->suspendRedraw();
    for (int i = 0; i < n; ++i) {
        const Row& row = rows[size_t(i)];
        const int shown = list->insertItemAt(new ListViewItem(list, row.name.c_str(), -1, const_cast<Row*>(&row)), i);
        if (!callback) {
            list->setItemTextF(shown, 1, "%d bytes", row.size);
            list->setItemText(shown, 2, row.date.c_str());
        }
    }
    list->resumeRedraw(false, false);
    const double fill = Milliseconds(start);

    start = Clock::now();
    list->sortItems(0, false, true);
    const double sortByName = Milliseconds(start);
    start = Clock::now();
    list->sortItems(1, true, true);
    const double sortBySize = Milliseconds(start);

    start = Clock::now();
    list->invalidate(nullptr, true);
    RedrawWindow(list->handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ERASENOW | RDW_ALLCHILDREN);
    const double paint = Milliseconds(start);

    start = Clock::now();
    list->selectItems(-1, false);
    const double selectAll = Milliseconds(start);
    const int selected = list->selectedPositions().count();
    start = Clock::now();
    list->selectOnly(0, false);
    const double selectOne = Milliseconds(start);

    // A click on one row while every row is selected: the control drops the others itself, row by row, with
    // a notice for each.
    list->selectItems(-1, false);
    start = Clock::now();
    LVITEMA dropped{};
    dropped.stateMask = LVIS_SELECTED;
    for (int row = 1; row < n; ++row)
        SendMessageA(list->handle(), LVM_SETITEMSTATE, WPARAM(row), reinterpret_cast<LPARAM>(&dropped));
    PumpBenchMessages();
    const double click = Milliseconds(start);
    const int afterClick = list->selectedPositions().count();

    std::printf("%-15s %6d rows: reserve %7.1f ms, fill %8.1f ms, sort by name %7.1f ms, by size %7.1f ms, "
                "first paint %6.1f ms, select all %7.1f ms (%d selected), back to one %7.1f ms, dropped by the control %7.1f ms "
                "(%d left selected)\n",
                callback ? "text callback" : "stored texts", n, reserve, fill, sortByName, sortBySize, paint, selectAll,
                selected, selectOne, click, afterClick);
    list->deleteAllItems(false);
}

} // namespace

int main(int argc, char** argv)
{
    const int n = argc > 1 ? std::atoi(argv[1]) : 10000;
    SetTheApp(new Application(GetModuleHandleA(nullptr)));
    std::vector<Row> rows;
    rows.reserve(size_t(n));
    unsigned state = 12345;
    for (int i = 0; i < n; ++i) {
        state = state * 1103515245u + 12345u;
        char name[64];
        std::snprintf(name, sizeof name, "ITEM-%05u-%03d.itm", (state >> 8) % 100000u, i % 997);
        char date[32];
        std::snprintf(date, sizeof date, "%02d/%02d/2024 %02d:%02d", 1 + i % 28, 1 + i % 12, i % 24, i % 60);
        rows.push_back({name, int((state >> 4) % 5000000u), date});
    }
    Measure(rows, false);
    Measure(rows, true);
    return 0;
}
