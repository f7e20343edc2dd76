// The cost of developing the fittings that lay their walls flat from true 3D lengths: the reducing radius
// elbow (sloped cheeks, throat and heel strips), the angled transition with end 2 turned by 15 degrees (four
// warped walls) and the fitting on a curved seat at 48 segments (rings, two triangulated surfaces, three
// pieces). Printed per development: median and 95th percentile of single rounds.
// Usage: bench_RadiusFittingsBench [seconds per case]   (default 2)

#include "database/Database.h"
#include "foundation/bench/BenchTiming.h"
#include "items/rectangular/ItemClass1230.h"
#include "items/rectangular/ItemClass1281.h"
#include "items/rectangular/ItemClass1327.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void Report(const char* name, Item& item, double seconds)
{
    item.ensureCalculated();
    int parts = 0;
    const RoundSpread spread = MillisecondsSpread(seconds, 5, [&] {
        item.buildParts(0, nullptr);
        parts = item.parts.count();
    });
    std::printf("  %-46s %3d parts  median %8.3f ms  p95 %8.3f ms  (%d rounds)\n", name, parts, spread.median,
                spread.p95, spread.rounds);
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(0.2, std::atof(argv[1])) : 2.0;
    std::printf("radius fittings, per development (flat developments of %d segments):\n",
                GetDatabase().patternSegments());
    ItemClass1230 elbow(1);
    Report("reducing radius elbow 1230, defaults", elbow, seconds);
    ItemClass1281 transition(1);
    transition.ensureCalculated();
    transition.parameter(10)->value = 15;
    Report("angled transition 1281, B = 15", transition, seconds);
    ItemClass1327 seat(1);
    Report("fitting on a curved seat 1327, defaults", seat, seconds);
    return 0;
}
