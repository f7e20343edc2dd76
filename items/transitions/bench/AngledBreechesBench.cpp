// The cost of the round breeches developed by the item: per development (the legs, and the main for the
// developed-main breeches) and per 3D model, the median and 95th percentile of single rounds, for the
// defaults and for a main of 1250 with legs of 800 at the scratch database's count (48 without a diameter
// table), then each development at the larger counts a diameter table may give (multiples of 24).
// Usage: bench_AngledBreechesBench [seconds per case]   (default 2)

#include "items/model/bench/ItemBuildTiming.h"
#include "items/transitions/ItemClass1242.h"
#include "items/transitions/ItemClass1367.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

template <class Breeches> void ReportSegmentCounts(const char* name, Breeches& item, double seconds)
{
    for (int n : {96, 144, 192}) {
        int parts = 0;
        const RoundSpread development = MillisecondsSpread(seconds, 5, [&] {
            item.resetParts(1);
            item.readDimensions();
            item.developAt(n);
            parts = item.parts.count();
        });
        std::printf("  %-38s n = %3d  development %3d parts  median %7.3f ms  p95 %7.3f ms  (%d rounds)\n", name, n,
                    parts, development.median, development.p95, development.rounds);
    }
}

} // namespace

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
    std::printf("at larger segment counts:\n");
    ReportSegmentCounts("two angled legs, main 1250, legs 800", large, seconds);
    ReportSegmentCounts("offset legs (73), defaults", offset, seconds);
    ReportSegmentCounts("developed main, defaults", developed, seconds);
    return 0;
}
