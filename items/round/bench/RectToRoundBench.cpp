// The cost of developing the rectangular-to-round transition (600 x 400 to 250, offset 200 both ways) in one,
// two, four and eight pieces at segment counts from the diameter table's default of 48 up to 480.
// Printed per development: median and 95th percentile of single rounds, with the parts made.
// Usage: bench_RectToRoundBench [seconds per case]   (default 2)

#include "foundation/bench/BenchTiming.h"
#include "items/round/ItemClass1220.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(0.2, std::atof(argv[1])) : 2.0;
    std::printf("rectangular-to-round transition, per development:\n");
    const struct {
        int choice, pieces;
    } counts[] = {{2, 1}, {0, 2}, {1, 4}, {3, 8}};
    for (const auto& c : counts) {
        for (int n : {48, 96, 240, 480}) {
            ItemClass1220 item(1);
            item.ensureCalculated();
            item.option(0)->value = c.choice;
            item.readDimensions();
            int made = 0;
            const RoundSpread spread = MillisecondsSpread(seconds, 3, [&] {
                item.developSections(n);
                made = item.parts.count();
            });
            std::printf("  %d piece(s), %3d segments  %d parts  median %9.3f ms  p95 %9.3f ms  (%d rounds)\n",
                        c.pieces, n, made, spread.median, spread.p95, spread.rounds);
        }
    }
    return 0;
}
