// The cost of the round branch fitting with collars: per development (main blank with its openings, collars)
// and per 3D model, the median and 95th percentile of single rounds, for the defaults and for twenty branches
// of 100 along a main of 4100.
// Usage: bench_CollaredTeeBench [seconds per case]   (default 2)

#include "items/branches/ItemClass1226.h"
#include "items/model/bench/ItemBuildTiming.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(0.2, std::atof(argv[1])) : 2.0;
    std::printf("round branch fitting with collars, per build:\n");
    ItemClass1226 plain(1);
    plain.ensureCalculated();
    ReportItemBuilds("defaults", plain, seconds);
    ItemClass1226 twenty(830);
    twenty.ensureCalculated();
    twenty.parameterValue(1) = 4100;
    for (int g = 0; g < 20; ++g) {
        twenty.parameterValue(ItemClass1226::groupStart(g)) = 100;
        twenty.parameterValue(ItemClass1226::groupStart(g) + 3) = 100 + 200 * g;
    }
    ReportItemBuilds("twenty branches", twenty, seconds);
    return 0;
}
