// How fast the NC program window's reader and drawing go: lines per second for reading back a program of
// 100,000 lines through zovizpost (parsed with subroutine expansion, as the window does, then its
// elements built and its compensation sides worked out), the memory the process holds then, and the time
// of a repaint of the drawing at the last line of a program of 20,000 elements, with the retraces searched
// by the index and by the plain comparison.
// Usage: bench_NcProgramBench [lines] [elements]   (default 100000 and 20000; needs a display; the plug-in
// is the build's, found beside this program's folder)

#include "controls/bench/BenchHost.h"
#include "nc/bench/BenchPluginHost.h"
#include "database/Database.h"
#include "database/PersistentClasses.h"
#include "geometry/GeometryClasses.h"
#include "framework/Application.h"
#include "framework/LayoutRule.h"
#include "nc/NcProgramReader.h"
#include "tables/machines/ColourTable.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineTables.h"
#include "windows/sheets/NcProgramView.h"

#include <windows.h>
#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// A program of square contours of 4 cuts each (7 lines and 5 elements with the traverse), until it has the
// lines.
std::vector<String> Program(int lines)
{
    std::vector<String> out = {"(12)", "%", "P12", "(METRIC)", "G71", "G90", "F1500.0", "G41"};
    char text[96];
    for (int i = 0; static_cast<int>(out.size()) < lines - 1; ++i) {
        const double x = (i % 100) * 25.0, y = (i / 100 % 60) * 25.0;
        std::snprintf(text, sizeof text, "G00X%.3fY%.3f", x, y);
        out.emplace_back(text);
        out.emplace_back("M04");
        for (const auto& [dx, dy] : {std::pair{0.0, 20.0}, {20.0, 20.0}, {20.0, 0.0}, {0.0, 0.0}}) {
            std::snprintf(text, sizeof text, "G01X%.3fY%.3f", x + dx, y + dy);
            out.emplace_back(text);
        }
        out.emplace_back("M03");
    }
    out.emplace_back("M30");
    return out;
}

size_t WorkingSetBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    return K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters) ? counters.WorkingSetSize : 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int lineCount = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int elementCount = argc > 2 ? std::atoi(argv[2]) : 20000;
    SetTheApp(new Application(GetModuleHandleA(nullptr)));
    String folder;
    const String plugin = BenchPluginPath(1, argv, "zovizpost.VPL", folder);
    RegisterPersistentClasses();
    RegisterGeometryClasses();
    RegisterMachineTables();
    SetCurrentDatabase(new Database);
    ColoursOf(GetDatabase()).supplyDefaults();
    Machine zoviz;
    zoviz.name = "Zoviz";
    zoviz.sizeX = 3000;
    zoviz.sizeY = 1500;
    zoviz.ncDecimals = 3;
    zoviz.pluginPath = plugin;

    NcProgramReader reader(&zoviz, false);
    if (reader.plugin().created() != 1) {
        std::printf("zovizpost did not load from %s\n", zoviz.pluginPath.c_str());
        return 1;
    }
    std::vector<String> lines = Program(lineCount);
    const size_t before = WorkingSetBytes();
    Clock::time_point start = Clock::now();
    reader.parseText(lines, nullptr, true);
    const double parse = Seconds(start);
    start = Clock::now();
    reader.buildElements();
    const double build = Seconds(start);
    std::printf("read back %d lines: %d commands, %d elements\n", int(lines.size()), reader.commandCount(),
                reader.elementCount());
    std::printf("  parse %.3f s (%.0f lines/s), elements %.3f s; working set %.1f MB (%.1f MB more)\n", parse,
                lines.size() / (parse > 0 ? parse : 1e-9), build, WorkingSetBytes() / 1048576.0,
                (WorkingSetBytes() - before) / 1048576.0);

    // The drawing: a program of about elementCount elements, shown to its last line.
    std::vector<String> drawn = Program(elementCount * 7 / 5 + 9);
    NcProgramReader program(&zoviz, false);
    program.parseText(drawn, nullptr, true);
    program.buildElements();
    BenchHost host("NC program drawing");
    auto* view = new NcProgramView(&host, &program, new FillLayoutRule(), WS_CHILD | WS_VISIBLE);
    host.layoutRule()->rearrange();
    start = Clock::now();
    view->computeSides();
    const double sides = Seconds(start);
    view->fitProgram();
    view->showUpTo(-1, static_cast<int>(drawn.size()) - 1);
    PumpBenchMessages();
    std::printf("drawing of %d elements: sides %.3f s\n", program.elementCount(), sides);
    for (bool plain : {false, true}) {
        view->setPlainRetraceSearch(plain);
        const int repaints = plain ? 1 : 5;
        start = Clock::now();
        for (int i = 0; i < repaints; ++i)
            RedrawWindow(view->handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        std::printf("  repaint at the last line, retraces by %s: %.1f ms\n", plain ? "plain comparison" : "index",
                    Seconds(start) * 1000 / repaints);
    }
    return 0;
}
