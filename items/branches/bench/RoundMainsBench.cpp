// The cost of the tapered and inclined round mains: per development and per 3D model, the median and 95th
// percentile of single rounds, of the main with tapered branches developed directly (pattern 383: two
// flared pieces in halves and the main's uncovered strips) and of the main with two inclined branches whose
// collars are each cut in eight, with their defaults and with large sizes.
// Usage: bench_RoundMainsBench [seconds per case]   (default 2)

#include "items/branches/ItemClass1244.h"
#include "items/branches/ItemClass1245.h"
#include "items/model/bench/ItemBuildTiming.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(0.2, std::atof(argv[1])) : 2.0;
    std::printf("tapered and inclined round mains, per build:\n");
    ItemClass1244 direct(383);
    direct.ensureCalculated();
    ReportItemBuilds("tapered branches 383 (direct) defaults", direct, seconds);
    ItemClass1244 bigDirect(383);
    bigDirect.ensureCalculated();
    bigDirect.parameterValue(ItemClass1244::MainDiameter) = 1600;
    bigDirect.parameterValue(ItemClass1244::MainLength) = 2400;
    bigDirect.parameterValue(ItemClass1244::groupStart(0)) = 800;
    bigDirect.parameterValue(ItemClass1244::groupStart(0) + ItemClass1244::GroupLength) = 500;
    ReportItemBuilds("tapered branches 383 (direct) 800 on 1600", bigDirect, seconds);
    ItemClass1245 eight(1);
    eight.ensureCalculated();
    eight.optionValue(ItemClass1245::BranchSeams) = 6;
    ReportItemBuilds("inclined branches, eight seams, defaults", eight, seconds);
    ItemClass1245 bigEight(1);
    bigEight.ensureCalculated();
    bigEight.optionValue(ItemClass1245::BranchSeams) = 6;
    bigEight.parameterValue(ItemClass1245::MainDiameter) = 1600;
    bigEight.parameterValue(ItemClass1245::MainLength) = 3000;
    for (int k = 0; k < 2; ++k) {
        bigEight.parameterValue(ItemClass1245::groupStart(k)) = 800;
        bigEight.parameterValue(ItemClass1245::groupStart(k) + ItemClass1245::GroupLength) = 400;
        bigEight.parameterValue(ItemClass1245::groupStart(k) + ItemClass1245::GroupPosition) = 1000;
    }
    ReportItemBuilds("inclined branches, eight seams, 800 on 1600", bigEight, seconds);
    return 0;
}
