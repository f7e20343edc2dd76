// Writes one program of a large sheet through zovizpost (2,000 contours of 100 moves: 200,000 elements),
// looking every export up by name as the host does, then the same calls through pointers looked up once
// (measured only), and reads the file back through NcProgramReader.
// Usage: bench_ProgramWriteReadBench [zovizpost path]  (default: the build's plugins folder)

#include "nc/bench/BenchPluginHost.h"
#include "nc/NcProgramReader.h"
#include "nc/PostProcessorModule.h"
#include "nc/PostProcessorPlugin.h"
#include "tables/machines/Machine.h"

#include <windows.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

double WriteBenchMilliseconds(std::chrono::steady_clock::time_point begin)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

constexpr int WriteBenchContours = 2000;
constexpr int WriteBenchMoves = 100;

// One contour: a 100-sided polygon of radius 10 about a grid point; each call is one export looked up.
template <typename LineTo, typename Traverse, typename Off>
long long WriteBenchSheet(LineTo lineTo, Traverse traverse, Off toolOff)
{
    // The three callables may be lambdas around the module's methods or bare export pointers. Both
    // timings thus run the same loop and the same arithmetic, and differ only in how a call
    // reaches the plug-in. Each contour makes 1 + 100 + 1 = 102 calls, so the sheet returns
    // 204,000.
    long long calls = 0;
    for (int c = 0; c < WriteBenchContours; ++c) {
        const double cx = 15 + (c % 50) * 28.0;
        const double cy = 15 + (c / 50) * 28.0;
        traverse(cx + 10, cy);
        ++calls;
        for (int i = 1; i <= WriteBenchMoves; ++i) {
            // Starts at i = 1 because the traverse has already reached angle 0; the last move
            // returns to that point.
            const double a = 2 * 3.14159265358979 * i / WriteBenchMoves;
            lineTo(cx + 10 * std::cos(a), cy + 10 * std::sin(a));
            ++calls;
        }
        toolOff();
        ++calls;
    }
    return calls;
}

}

int main(int argc, char** argv)
{
    String folder;
    String plugin = BenchPluginPath(argc, argv, "zovizpost.VPL", folder);

    PostProcessorPlugin host;
    if (!host.load(plugin.c_str(), nullptr, false)) {
        std::fprintf(stderr, "cannot load %s\n", plugin.c_str());
        return 1;
    }
    PostProcessorModule& module = *host.module();
    const String output = folder.plus("bench-sheet.B3");
    // Both timed writes start with these six calls through the module, so in the second one they
    // are not made through the cached pointers.
    auto startProgram = [&] {
        module.PPLFileCreate(output.c_str(), 0);
        module.PPLInitialise(0, 3000, 1500, 1, 1, 0, 0);
        module.callWithValues("PPLProgramStart", nullptr, {1});
        module.PPLSetDecimalPlaces(3);
        module.PPLAbsoluteMotion();
        module.PPLToolSelect("CT1");
    };
    auto begin = std::chrono::steady_clock::now();
    startProgram();
    // The 6 stands for the calls of startProgram; with the two closing calls added below, the
    // total is 6 + 204,000 + 2 = 204,008.
    long long calls = 6 + WriteBenchSheet([&](double x, double y) { module.PPLLineTo(x, y); },
                                          [&](double x, double y) { module.PPLTraverseTo(x, y); },
                                          [&] { module.PPLToolOff(); });
    module.PPLProgramEnd(0, 0, 0);
    module.PPLFileClose();
    calls += 2;
    const double byName = WriteBenchMilliseconds(begin);
    // The size is taken before the second write goes to the same path, so it belongs to the run by
    // name. It stays 0 if the query fails.
    WIN32_FILE_ATTRIBUTE_DATA info{};
    GetFileAttributesExA(output.c_str(), GetFileExInfoStandard, &info);
    const double size = static_cast<double>(info.nFileSizeLow) + 4294967296.0 * info.nFileSizeHigh;

    // These look-ups are made before the clock is restarted and are not part of byPointer.
    auto lineTo = reinterpret_cast<PplPointExport>(module.lookUp("PPLLineTo", true));
    auto traverse = reinterpret_cast<PplPointExport>(module.lookUp("PPLTraverseTo", true));
    auto off = reinterpret_cast<void (*)()>(module.lookUp("PPLToolOff", true));
    // Stays -1, and is printed so, when one of the three exports is not found and the second write
    // is left out.
    double byPointer = -1;
    if (lineTo && traverse && off) {
        begin = std::chrono::steady_clock::now();
        startProgram();
        WriteBenchSheet(lineTo, traverse, off);
        module.PPLProgramEnd(0, 0, 0);
        module.PPLFileClose();
        byPointer = WriteBenchMilliseconds(begin);
    }
    // Both files are closed by now. The three export pointers and module must not be used past
    // this line; the reader below gets its plug-in through machine.pluginPath instead.
    host.unload();

    Machine machine;
    machine.name = "Bench";
    machine.sizeX = 3000;
    machine.sizeY = 1500;
    machine.ncDecimals = 2;
    machine.pluginPath = plugin;
    std::vector<String> lines;
    // The lines are fetched from disk before the clock starts, so the read time leaves out the
    // file access.
    NcProgramReader::readProgramLines(output.c_str(), lines);
    begin = std::chrono::steady_clock::now();
    // Made inside the timed stretch, so the read time includes setting up the reader, whereas the
    // write times began with the plug-in already loaded.
    NcProgramReader reader(&machine, false);
    const int commands = reader.parseText(lines, nullptr, false);
    // Works on what parseText left in the reader, so it has to come second; totalLength() is asked
    // only after both.
    const int elements = reader.buildElements();
    const double reading = WriteBenchMilliseconds(begin);

    std::printf("program of %d contours, %d elements\n", WriteBenchContours, WriteBenchContours * WriteBenchMoves);
    std::printf("write, exports looked up by name: %.0f ms, %lld export look-ups\n", byName, calls);
    std::printf("write, pointers looked up once (measured only): %.0f ms\n", byPointer);
    std::printf("file size: %.0f bytes, %zu lines\n", size, lines.size());
    std::printf("read back: %.0f ms, %d commands, %d elements, cut length %.1f\n", reading, commands, elements,
                reader.totalLength());
    DeleteFileA(output.c_str());
    return 0;
}
