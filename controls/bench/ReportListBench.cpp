// The report list as a record picker of a big table shows it: rows gathered under 20 group rows. How long
// filling (two cells a row), sorting by the first column (each group on its own, beside std::sort of the
// same keys with the same comparison), sorting back the other way, the first paint and scrolling a page
// take.
// Usage: bench_ReportListBench [rows]   (default 10,000; needs a display)

#include "BenchHost.h"

#include "controls/HeaderControl.h"
#include "controls/ReportListView.h"
#include "framework/Application.h"
#include "framework/LayoutRule.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Groups = 20;

double Milliseconds(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Repaint(ReportListView* list)
{
    RedrawWindow(list->handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ERASENOW | RDW_ALLCHILDREN);
}

} // namespace

int main(int argc, char** argv)
{
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    SetTheApp(new Application(GetModuleHandleA(nullptr)));
    std::vector<std::string> names;
    std::vector<int> keys;
    names.reserve(size_t(n));
    unsigned state = 12345;
    for (int i = 0; i < n; ++i) {
        state = state * 1103515245u + 12345u;
        char name[64];
        std::snprintf(name, sizeof name, "Fitting %u-%d", (state >> 8) % 100000u, i % 97);
        names.push_back(name);
        keys.push_back(int((state >> 4) % Groups));
    }

    BenchHost host("Report list bench");
    auto* list = new ReportListView(&host, LayoutRule::constructWithRect(IntRect(0, 0, 760, 560)), WS_VISIBLE, 1, true);
    list->insertColumn(-1, "Name", 300, -1);
    list->insertColumn(-1, "Number", 120, 1);
    list->setCollapsibleGroups(true);
    PumpBenchMessages();

    auto start = Clock::now();
    for (int g = 0; g < Groups; ++g) {
        const std::string text = "Kind " + std::to_string(g + 1);
        list->addGroup(new ReportGroupRow(list, g, text.c_str(), -1, nullptr, true));
    }
    for (int i = 0; i < n; ++i) {
        const int shown = list->addRow(new ReportTextRow(list, names[size_t(i)].c_str(), -1, nullptr), keys[size_t(i)]);
        list->setCellTextF(shown, 1, "%d", i);
    }
    const double fill = Milliseconds(start);

    start = Clock::now();
    list->sortBy(0, false, true);
    const double sort = Milliseconds(start);
    start = Clock::now();
    list->sortBy(0, true, true);
    const double sortBack = Milliseconds(start);

    // The same keys in the same groups, by the same comparison, through std::sort.
    std::vector<std::vector<String>> byGroup(Groups);
    for (int i = 0; i < n; ++i)
        byGroup[size_t(keys[size_t(i)])].push_back(String(names[size_t(i)].c_str()));
    start = Clock::now();
    for (auto& run : byGroup)
        std::sort(run.begin(), run.end(),
                  [](const String& a, const String& b) { return a.compareNatural(b.c_str(), true) < 0; });
    const double standard = Milliseconds(start);

    start = Clock::now();
    Repaint(list);
    const double paint = Milliseconds(start);

    start = Clock::now();
    SendMessageA(list->handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
    UpdateWindow(list->handle());
    const double page = Milliseconds(start);

    std::printf("report list, %d rows in %d groups: fill %8.1f ms, sort %7.1f ms (std::sort of the same keys %7.1f ms), "
                "sort back %7.1f ms, first paint %6.1f ms, scroll a page %6.1f ms\n",
                n, Groups, fill, sort, standard, sortBack, paint, page);
    return 0;
}
