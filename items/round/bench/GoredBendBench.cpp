// The automatic grouping of the gored bend on sheets no group fits (every group tried, then the gores one by
// one: n (n + 1) / 2 + 2 developments), and the bend cut from a 100 m tube filled with short fillers.
// Printed per development: the developments or cuts made, median and 95th percentile of single rounds.
// Usage: bench_GoredBendBench [seconds per case]   (default 2)

#include "database/Database.h"
#include "foundation/bench/BenchTiming.h"
#include "geometry/Part.h"
#include "items/model/bench/BenchOwner.h"
#include "items/round/ItemClass1009.h"
#include "items/round/ItemClass1328.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// An owner whose sheets are too small for every part; nothing else of a job item.
class GoredBenchOwner : public BenchOwner {
public:
    bool partsTooLarge(const DynPtrArray<Part>& tried, std::vector<int32_t>& indexes) override
    {
        for (int i = 0; i < tried.count(); ++i)
            indexes.push_back(i);
        return !indexes.empty();
    }
};

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(0.2, std::atof(argv[1])) : 2.0;
    GoredBenchOwner owner;
    std::printf("gored bend, automatic grouping on undersized sheets, per development:\n");
    for (int gores : {4, 20, 100}) {
        ItemClass1009 bend(1);
        bend.setOwner(&owner);
        bend.ensureCalculated();
        bend.option(0)->value = gores;
        bend.option(9)->value = 1;
        int made = 0;
        const RoundSpread spread = MillisecondsSpread(seconds, 1, [&] {
            bend.option(14)->value = bend.option(15)->value = 0;
            bend.developFlatPattern();
            made = bend.developments;
        });
        std::printf("  %3d gores  %6d developments  median %10.3f ms  p95 %10.3f ms  (%d rounds)\n", gores, made,
                    spread.median, spread.p95, spread.rounds);
    }
    std::printf("bend cut from a tube, per layout and development:\n");
    const struct {
        double tube, filler1, filler2;
    } tubes[] = {{100000, 300, 120}, {100000, 5, 2}};
    for (const auto& t : tubes) {
        ItemClass1328 tube(1);
        tube.setOwner(&owner);
        tube.ensureCalculated();
        tube.option(3)->value = t.tube;
        tube.option(4)->value = t.filler1;
        tube.option(5)->value = t.filler2;
        int cuts = 0;
        const RoundSpread spread = MillisecondsSpread(seconds, 3, [&] {
            tube.developFlatPattern();
            cuts = tube.parts.count() > 0 ? tube.parts.at(0)->islandCount() : 0;
        });
        std::printf("  tube %.0f, fillers %.0f and %.0f  %6d cuts  median %10.3f ms  p95 %10.3f ms  (%d rounds)\n",
                    t.tube, t.filler1, t.filler2, cuts, spread.median, spread.p95, spread.rounds);
    }
    return 0;
}
