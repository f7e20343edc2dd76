// The cost of the round breeches developed by the item: per development (the legs, and the main for the
// developed-main breeches) and per 3D model, the median and 95th percentile of single rounds, for the
// defaults and for a main of 1250 with legs of 800 (the segment count is the diameter table's, 48 without
// one).
// Usage: bench_AngledBreechesBench [seconds per case]   (default 2)

#include "items/model/bench/ItemBuildTiming.h"
#include "items/transitions/ItemClass1242.h"
#include "items/transitions/ItemClass1367.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(0.2, std::atof(argv[1])) : 2.0;
    std::printf("round breeches developed by the item, per build:\n");
    ItemClass1242 angled(1);
    angled.ensureCalculated();
    ReportItemBuilds("two angled legs, defaults", angled, seconds);
    ItemClass1242 large(1);
    large.ensureCalculated();
    large.parameterValue(ItemClass1242::MainDiameter) = 1250;
    large.parameterValue(ItemClass1242::Leg1Diameter) = 800;
    large.parameterValue(ItemClass1242::Leg2Diameter) = 800;
    ReportItemBuilds("two angled legs, main 1250, legs 800", large, seconds);
    ItemClass1242 offset(73);
    offset.ensureCalculated();
    ReportItemBuilds("offset legs (73), defaults", offset, seconds);
    ItemClass1367 developed(1);
    developed.ensureCalculated();
    ReportItemBuilds("developed main, defaults", developed, seconds);
    return 0;
}
