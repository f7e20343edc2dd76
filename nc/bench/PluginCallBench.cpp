// Times calls into a loaded plug-in looked up by name at every call (as the host does) beside the same
// calls through a pointer looked up once, and parameter look-ups by name on a bound tool table.
// Usage: bench_PluginCallBench [plug-in path]  (default: basepost.VPL of the build's plugins folder)

#include "nc/bench/BenchPluginHost.h"
#include "nc/PostParameterSource.h"
#include "nc/PostProcessorModule.h"
#include "nc/PostProcessorPlugin.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolTable.h"

#include <windows.h>

#include <chrono>
#include <cstdio>

namespace {

double CallBenchMilliseconds(std::chrono::steady_clock::time_point begin)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

}

int main(int argc, char** argv)
{
    String folder;
    String plugin = BenchPluginPath(argc, argv, "basepost.VPL", folder);

    PostProcessorPlugin host;
    if (!host.load(plugin.c_str(), nullptr, false)) {
        std::fprintf(stderr, "cannot load %s\n", plugin.c_str());
        return 1;
    }
    PostProcessorModule& module = *host.module();
    const int calls = 1000000;
    // Collects the results of all three loops and decides the exit code at the end, which keeps
    // the values in use.
    double sum = 0;

    auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i)
        sum += module.PPLCurrentFeed();
    double byName = CallBenchMilliseconds(begin);

    // Looked up once, before the clock is restarted, so the second loop times bare calls. The
    // difference between the two loops is then the price of finding the export by name. The
    // pointer holds only while host keeps the plug-in loaded.
    auto cached = reinterpret_cast<PplDoubleExport>(module.lookUp("PPLCurrentFeed", true));
    begin = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i)
        sum += cached();
    double byPointer = CallBenchMilliseconds(begin);

    Machine machine;
    auto* table = new ToolTable("Plasma torch");
    table->stem = "CT1";
    // Codes run from TI01 to TI60, one ahead of i, so TI03 is the third tool and TI58 the
    // fifty-eighth.
    for (int i = 0; i < 60; ++i) {
        String code;
        code.format("TI%02d", i + 1);
        table->tools.insertAt(new Tool(code.c_str(), "value", i, ToolKindNumber));
    }
    machine.toolTables.insertAt(table);
    PostParameterSource source;
    source.bind(table, nullptr, &machine);
    const int lookups = 100000;
    begin = std::chrono::steady_clock::now();
    for (int i = 0; i < lookups; ++i) {
        double value = 0;
        // Odd passes ask for a code near the start of the table and even ones for a code near its
        // end, so the average does not favour a search from one side.
        source.operations->numberByName(&source, i % 2 ? "TI03" : "TI58", 0, &value);
        sum += value;
    }
    double parameters = CallBenchMilliseconds(begin);

    // Milliseconds times 1000 over the calls gives microseconds each: 500 ms for 1,000,000 calls
    // prints as 0.500 us.
    std::printf("%d calls looked up by name: %.1f ms (%.3f us a call)\n", calls, byName, byName * 1000 / calls);
    std::printf("%d calls through a cached pointer: %.1f ms (%.3f us a call)\n", calls, byPointer,
                byPointer * 1000 / calls);
    std::printf("%d parameter look-ups by name: %.1f ms (%.3f us a look-up)\n", lookups, parameters,
                parameters * 1000 / lookups);
    return sum < 0 ? 1 : 0;
}
