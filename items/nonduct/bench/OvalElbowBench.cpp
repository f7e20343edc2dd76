// The cost of developing the oval mitred elbow: one developFlatPattern per round, median and 95th
// percentile, at its defaults and at the largest size a shop builds it (2000 by 1000 with a deep heel cut),
// and how far the triangulated heel piece's developed sides stray from their lengths in space (the chords
// of the two heel arcs).
// Usage: bench_OvalElbowBench [seconds per case]   (default 1)

#include "database/Database.h"
#include "foundation/Trig.h"
#include "foundation/bench/BenchTiming.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"
#include "items/nonduct/ItemClass1305.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// The largest difference between a developed outline side of the heel piece and its arc's chord.
double HeelSideError(ItemClass1305& elbow)
{
    Part* piece = elbow.parts.at(elbow.parts.count() - 1);
    const double chord = 2 * elbow.R * sind(elbow.a / elbow.K);
    double worst = 0;
    for (int i = 0; piece && i < piece->islandCount(); ++i)
        for (int p = 0; p < piece->island(i)->pathCount(); ++p) {
            IslandPath* path = piece->island(i)->path(p);
            for (int e = 0; e < path->count(); ++e)
                if (PathElement* element = path->element(e))
                    worst = std::max(worst, std::fabs(element->length() - chord));
        }
    return worst;
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(0.1, std::atof(argv[1])) : 1.0;
    GetDatabase();
    const struct {
        const char* name;
        std::vector<std::pair<int, double>> values;
    } cases[] = {
        {"oval elbow 1305, defaults", {}},
        {"oval elbow 1305, 2000 x 1000, cut 400", {{0, 2000}, {1, 1000}, {2, 400}, {3, 500}, {4, 500}}},
        {"oval elbow 1305, 2000 x 1000, cut through", {{0, 2000}, {1, 1000}, {2, 500}, {3, 500}, {4, 500}}},
    };
    std::printf("oval mitred elbow, per flat-pattern development:\n");
    for (const auto& c : cases) {
        ItemClass1305 elbow(1);
        elbow.ensureCalculated();
        for (const auto& [n, value] : c.values)
            elbow.parameter(n)->value = value;
        int parts = 0;
        const RoundSpread spread = MillisecondsSpread(seconds, 3, [&] {
            elbow.developFlatPattern();
            parts = elbow.parts.count();
        });
        std::printf("  %-44s %d parts  median %8.3f ms  p95 %8.3f ms  (%d rounds)  heel side error %.2e"
                    " (K %d, limit %.4f)\n",
                    c.name, parts, spread.median, spread.p95, spread.rounds, HeelSideError(elbow), elbow.K,
                    0.0002 * elbow.unitScale());
    }
    return 0;
}
