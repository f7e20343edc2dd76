// Time of loading a trace of 100,000 steps (1,000 contours of 100 moves) and of redrawing it all, on a
// display context, with the current step in the middle.
// Usage: bench_TracerBench [repeats]   (default 5)

#include "framework/DrawContext.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/ViewTransform.h"
#include "nc/windows/Tracer.h"
#include "tables/machines/ColourTable.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

double TracerBenchSeconds(std::chrono::steady_clock::time_point start)
{
    // A steady clock never runs backwards, so the difference cannot be negative; the result is in
    // seconds, and the printout multiplies by 1000.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    // atoi gives 0 for text that is no number, and max raises 0 or less to 1, so each loop below
    // runs at least once.
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    DynPtrArray<Island> islands(true);
    for (int c = 0; c < 1000; ++c) {
        auto* island = new Island(IslandOuter);
        auto* path = new IslandPath("CT");
        // Forty contours to a row, 300 apart: c = 41 lands at (300, 300), and c = 999 at (11700,
        // 7200).
        const double x = (c % 40) * 300, y = (c / 40) * 300;
        // A zig-zag of 99 moves and the way back: 100 elements.
        for (int m = 0; m < 99; ++m)
            path->append(new LineElement(x + m * 2, y + (m % 2) * 200, x + (m + 1) * 2, y + ((m + 1) % 2) * 200));
        // Starts where the zig-zag ended: the last move, m = 98, goes to x + 99 * 2 and, 99 being
        // odd, to y + 200.
        path->append(new LineElement(x + 198, y + 200, x, y));
        island->appendPath(path);
        islands.insertAt(island);
    }
    ColourTable colours;
    colours.supplyDefaults();
    Tracer tracer(nullptr);
    // Above any real time, so the first run replaces it; the fastest run is kept, which other load
    // on the computer disturbs least.
    double load = 1e9;
    for (int r = 0; r < repeats; ++r) {
        auto start = std::chrono::steady_clock::now();
        tracer.loadPaths(islands, 0, nullptr, 0, 0, 0, &colours);
        load = std::min(load, TracerBenchSeconds(start));
    }
    TraceState middle;
    middle.index = tracer.stepCount() / 2;
    // Half of that step's own duration, so the shown point lies within the step and not at its
    // end.
    middle.value = tracer.step(middle.index)->duration / 2;
    middle.point = tracer.pointAt(middle.index, middle.value);
    tracer.setShownState(middle);

    DrawContext dc;
    ViewTransform view;
    dc.begin();
    view.fit(&dc, IntRect(0, 0, 1200, 900), Extent::fromBounds(-100, -100, 12100, 7600));
    double redraw = 1e9, clipped = 1e9;
    // Contours begin at multiples of 300, so this corner meets columns and rows 0 to 3: 16 of the
    // 1000.
    const Extent corner = Extent::fromBounds(0, 0, 1000, 1000);
    for (int r = 0; r < repeats; ++r) {
        auto start = std::chrono::steady_clock::now();
        tracer.redrawOn(view, nullptr);
        redraw = std::min(redraw, TracerBenchSeconds(start));
        start = std::chrono::steady_clock::now();
        tracer.redrawOn(view, &corner);
        clipped = std::min(clipped, TracerBenchSeconds(start));
    }
    dc.end();
    std::printf("trace of %d steps in %d groups loaded: %.1f ms\n", tracer.stepCount(), tracer.groupCount(),
                load * 1000);
    std::printf("redraw of every step: %.1f ms; of the groups meeting a 1000 x 1000 clip: %.1f ms\n",
                redraw * 1000, clipped * 1000);
    islands.deleteAllObjects();
    return 0;
}
