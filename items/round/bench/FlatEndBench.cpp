// The cost of developing the round duct with one flattened end (D 300, h 100, one piece and two) at segment
// counts from the diameter table's default of 48 up to 480 (chords of 2 mm round the 300 mm end).
// Printed per development: median and 95th percentile of single rounds, with the parts made.
// Usage: bench_FlatEndBench [seconds per case]   (default 2)

#include "foundation/bench/BenchTiming.h"
#include "items/round/ItemClass1288.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(0.2, std::atof(argv[1])) : 2.0;
    std::printf("round duct with one flattened end, per development:\n");
    for (int pieces : {1, 2}) {
        for (int n : {48, 96, 240, 480}) {
            ItemClass1288 item(1);
            item.ensureCalculated();
            item.option(1)->value = pieces - 1;
            item.readDimensions();
            int made = 0;
            const RoundSpread spread = MillisecondsSpread(seconds, 3, [&] {
                item.developWithSegments(n);
                made = item.parts.count();
            });
            std::printf("  %d piece(s), %3d segments  %d parts  median %9.3f ms  p95 %9.3f ms  (%d rounds)\n", pieces,
                        n, made, spread.median, spread.p95, spread.rounds);
        }
    }
    return 0;
}
