// The cost of the oval mains with branches: per development (main blank with its openings, collars) and per
// 3D model, the median and 95th percentile of single rounds, for the oval main with four branches (300 x
// 200, its four default straight collars) and for the main with twenty branches added on demand (straight
// collars of 75 spread along a main of 4000 at the rotations the command gives them).
// Usage: bench_OvalMainBranchesBench [seconds per case]   (default 2)

#include "items/branches/ItemClass1293.h"
#include "items/branches/ItemClass1357.h"
#include "items/model/bench/ItemBuildTiming.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(0.2, std::atof(argv[1])) : 2.0;
    std::printf("oval main with up to four branches, per build:\n");
    ItemClass1293 four(1);
    four.ensureCalculated();
    four.parameterValue(ItemClass1293::MainDepth) = 200;
    ReportItemBuilds("four branches", four, seconds);
    std::printf("main with branches added on demand, per build:\n");
    ItemClass1357 twenty(1);
    twenty.ensureCalculated();
    twenty.parameterValue(ItemClass1357::MainLength) = 4000;
    for (int a = 1; a <= 20; ++a) {
        twenty.addBranch(ItemClass1357::StyleStraight);
        twenty.parameterValue(ItemClass1357::branchParameter(a) + ItemClass1357::BranchPosition) = 100 + 190 * (a - 1);
    }
    ReportItemBuilds("twenty branches", twenty, seconds);
    return 0;
}
