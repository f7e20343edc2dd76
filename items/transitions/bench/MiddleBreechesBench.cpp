// The cost of the rectangular breeches with a middle outlet: per development (two cheeks, two throat
// wrappers, two heel strips) and per 3D model, the median and 95th percentile of single rounds, with both
// legs and the middle outlet: the defaults (offsets given), the offsets calculated, and straight heels; and
// the breeches with end depths and offsets, its ends as deep as the main end (flat cheeks) and with its
// defaults (ends deeper than the main end, the cheeks developed from their true distances).
// Usage: bench_MiddleBreechesBench [seconds per case]   (default 2)

#include "items/model/bench/ItemBuildTiming.h"
#include "items/transitions/ItemClass1227.h"
#include "items/transitions/ItemClass1290.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(0.2, std::atof(argv[1])) : 2.0;
    std::printf("rectangular breeches with a middle outlet, both legs, per build:\n");
    ItemClass1227 given(1);
    given.ensureCalculated();
    ReportItemBuilds("defaults, offsets given", given, seconds);
    ItemClass1227 calculated(10);
    calculated.ensureCalculated();
    ReportItemBuilds("offsets calculated (10)", calculated, seconds);
    ItemClass1227 straight(10);
    straight.ensureCalculated();
    straight.optionValue(ItemClass1227::Heel1) = 1;
    straight.optionValue(ItemClass1227::Heel2) = 1;
    ReportItemBuilds("straight heels (10)", straight, seconds);
    ItemClass1290 ends(1);
    ends.ensureCalculated();
    for (int n : {int(ItemClass1290::Depth), int(ItemClass1290::MiddleDepth), int(ItemClass1290::Depth1),
                  int(ItemClass1290::Depth2)})
        ends.parameterValue(n) = 400;
    ReportItemBuilds("end depths and offsets (1290), equal depths", ends, seconds);
    ItemClass1290 developed(1);
    developed.ensureCalculated();
    ReportItemBuilds("1290 defaults, cheeks developed", developed, seconds);
    ItemClass1290 offsets(1);
    offsets.ensureCalculated();
    offsets.parameterValue(ItemClass1290::Depth) = 500;
    offsets.parameterValue(ItemClass1290::EndOffset1) = 50;
    offsets.parameterValue(ItemClass1290::MiddleOffset) = 30;
    offsets.optionValue(ItemClass1290::HeelDevelopment1) = 1;
    ReportItemBuilds("1290 depth offsets, heel through middle", offsets, seconds);
    return 0;
}
