// The automatic grouping of the gored bend on sheets no group fits (every group tried, then the gores one by
// one: n (n + 1) / 2 + 2 groupings), and the bend cut from a 100 m tube filled with short fillers.
// The grouping: the groupings tried and developed, median and 95th percentile of single rounds, before (every
// grouping developed) and after, and the after median's growth per 10x gores. The tube: the cuts made.
// Usage: bench_GoredBendBench [seconds per case]   (default 2)

#include "database/Database.h"
#include "foundation/bench/BenchTiming.h"
#include "geometry/Part.h"
#include "items/model/bench/BenchItemOwner.h"
#include "items/round/ItemClass1009.h"
#include "items/round/ItemClass1328.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// An owner whose sheets are too small for every part; nothing else of a job item.
class GoredBenchOwner : public BenchItemOwner {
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
    std::printf("gored bend, automatic grouping on undersized sheets:\n");
    std::printf("  %5s %9s %11s %11s %12s %12s %12s %12s %8s\n", "gores", "tried", "dev before", "dev after",
                "median bef", "p95 before", "median aft", "p95 after", "growth");
    double previous = 0;
    int previousGores = 0;
    for (int gores : {4, 20, 100}) {
        RoundSpread spread[2];
        int tried = 0, developed[2] = {0, 0};
        for (int plain : {1, 0}) {
            ItemClass1009 bend(1);
            bend.setOwner(&owner);
            bend.ensureCalculated();
            bend.option(0)->value = gores;
            bend.option(9)->value = 1;
            bend.developEveryGrouping = plain != 0;
            spread[plain] = MillisecondsSpread(seconds, 1, [&] {
                bend.option(14)->value = bend.option(15)->value = 0;
                bend.developFlatPattern();
                tried = bend.developments;
                developed[plain] = bend.groupingsDeveloped;
            });
        }
        const double growth = previous > 0 ? std::pow(spread[0].median / previous,
                                                      1.0 / std::log10(double(gores) / previousGores))
                                           : 0;
        std::printf("  %5d %9d %11d %11d %9.3f ms %9.3f ms %9.3f ms %9.3f ms %7.1fx\n", gores, tried, developed[1],
                    developed[0], spread[1].median, spread[1].p95, spread[0].median, spread[0].p95, growth);
        previous = spread[0].median;
        previousGores = gores;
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
