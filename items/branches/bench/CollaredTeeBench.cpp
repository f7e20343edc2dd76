// The cost of the round branch fitting with collars: per development (main blank with its openings, collars)
// and per 3D model, the median and 95th percentile of single rounds, for the defaults and for twenty branches
// of 100 along a main of 4100.
// Usage: bench_CollaredTeeBench [seconds per case]   (default 2)

#include "foundation/bench/BenchTiming.h"
#include "items/branches/ItemClass1226.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void ReportTee(const char* name, Item& item, double seconds)
{
    int parts = 0, faces = 0;
    const RoundSpread development = MillisecondsSpread(seconds, 5, [&] {
        item.buildParts(0, nullptr);
        parts = item.parts.count();
    });
    const RoundSpread model = MillisecondsSpread(seconds, 5, [&] {
        item.buildModel(0, 0);
        faces = item.model ? item.model->faces.count() : 0;
    });
    std::printf("  %-34s development %3d parts  median %7.3f ms  p95 %7.3f ms  (%d rounds)\n", name, parts,
                development.median, development.p95, development.rounds);
    std::printf("  %-34s model %5d faces        median %7.3f ms  p95 %7.3f ms  (%d rounds)\n", "", faces,
                model.median, model.p95, model.rounds);
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(0.2, std::atof(argv[1])) : 2.0;
    std::printf("round branch fitting with collars, per build:\n");
    ItemClass1226 plain(1);
    plain.ensureCalculated();
    ReportTee("defaults", plain, seconds);
    ItemClass1226 twenty(830);
    twenty.ensureCalculated();
    twenty.parameterValue(1) = 4100;
    for (int g = 0; g < 20; ++g) {
        twenty.parameterValue(ItemClass1226::groupStart(g)) = 100;
        twenty.parameterValue(ItemClass1226::groupStart(g) + 3) = 100 + 200 * g;
    }
    ReportTee("twenty branches", twenty, seconds);
    return 0;
}
