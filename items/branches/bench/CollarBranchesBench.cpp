// The cost of the round mains with collar branches: per development (main blank with its openings, collars)
// and per 3D model, the median and 95th percentile of single rounds, for the main with up to twenty collar
// branches (its two defaults, and twenty branches of 100 along a main of 4100) and for the main with four
// branch groups (its defaults: four branches of four types).
// Usage: bench_CollarBranchesBench [seconds per case]   (default 2)

#include "items/branches/ItemClass1262.h"
#include "items/branches/ItemClass1343.h"
#include "items/model/bench/ItemBuildTiming.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(0.2, std::atof(argv[1])) : 2.0;
    std::printf("round main with collar branches, per build:\n");
    ItemClass1343 plain(1);
    plain.ensureCalculated();
    ReportItemBuilds("two branches", plain, seconds);
    ItemClass1343 twenty(1);
    twenty.ensureCalculated();
    twenty.parameterValue(ItemClass1343::MainLength) = 4100;
    for (int g = 0; g < ItemClass1343::GroupCount; ++g) {
        const int k = ItemClass1343::groupStart(g);
        twenty.parameterValue(k + ItemClass1343::GroupDiameter) = 100;
        twenty.parameterValue(k + ItemClass1343::GroupOpeningLength) = 150;
        twenty.parameterValue(k + ItemClass1343::GroupOpeningWidth) = 100;
        twenty.parameterValue(k + ItemClass1343::GroupPosition) = 25 + 200 * g;
        twenty.parameterValue(k + ItemClass1343::GroupRotation) = g % 2 ? 270 : 90;
    }
    ReportItemBuilds("twenty branches", twenty, seconds);
    std::printf("round main with four branch groups, per build:\n");
    ItemClass1262 four(1);
    four.ensureCalculated();
    ReportItemBuilds("four branches", four, seconds);
    return 0;
}
