// The cost of the fittings cut from cones: per development and per 3D model, the median and 95th
// percentile of single rounds, for the reducing tee with twenty added branch groups, the reducer with ten
// rings of 24 openings and the three-cone weather cap with 100 slots.
// Usage: bench_ConicalMainsBench [seconds per case]   (default 2)

#include "items/branches/ItemClass1255.h"
#include "items/branches/ItemClass1302.h"
#include "items/branches/ItemClass1316.h"
#include "items/model/bench/ItemBuildTiming.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// Three fittings are timed in turn, each calculated once before its sizes are overwritten in
// place. Validity is printed ahead of each timing, so figures for a fitting that fails its check
// can be recognised; the run goes on either way and returns 0.
int main(int argc, char** argv)
{
    // Text that is no number reads as 0 and is raised to the 0.2 second minimum.
    const double seconds = argc > 1 ? std::max(0.2, std::atof(argv[1])) : 2.0;
    std::printf("fittings cut from cones, per build:\n");

    ItemClass1302 tee(1);
    tee.ensureCalculated();
    tee.parameterValue(ReducingMain::Diameter1) = 600;
    tee.parameterValue(ReducingMain::Diameter2) = 400;
    tee.parameterValue(ReducingMain::Length) = 4300;
    // Each group is added before its start index is used to fill it. Positions run from 100 to 100
    // + 200 * 19 = 3900, inside the length of 4300, and the rotation alternates between 90 and
    // 270.
    for (int g = 0; g < 20; ++g) {
        tee.addBranchGroup(ItemClass1302::TypeStraight);
        const int n = ItemClass1302::groupStart(g);
        tee.parameterValue(n + ItemClass1302::BranchDiameter) = 100;
        tee.parameterValue(n + ItemClass1302::BranchLength) = 150;
        tee.parameterValue(n + ItemClass1302::BranchPosition) = 100 + 200 * g;
        tee.parameterValue(n + ItemClass1302::BranchRotation) = g % 2 ? 270 : 90;
    }
    std::printf("  (reducing tee valid: %s)\n", tee.checkDimensions(0) == -1 ? "yes" : "no");
    ReportItemBuilds("reducing tee, twenty branch groups", tee, seconds);

    ItemClass1316 rings(1);
    rings.ensureCalculated();
    rings.parameterValue(ReducingMain::Diameter1) = 800;
    rings.parameterValue(ReducingMain::Diameter2) = 600;
    rings.parameterValue(ReducingMain::Length) = 2000;
    // Ten rings of 24 make 240 openings. The rings stand 180 apart, the last at 150 + 180 * 9 =
    // 1770 on a length of 2000.
    for (int j = 0; j < 10; ++j) {
        rings.addOpeningGroup(ItemClass1316::TypeCircle);
        const int n = ItemClass1316::groupStart(j);
        rings.parameterValue(n + ItemClass1316::OpeningSize) = 40;
        rings.parameterValue(n + ItemClass1316::RingPosition) = 150 + 180 * j;
        rings.parameterValue(n + ItemClass1316::OpeningCount) = 24;
        rings.parameterValue(n + ItemClass1316::FirstAngle) = 5;
    }
    std::printf("  (reducer with rings valid: %s)\n", rings.checkDimensions(0) == -1 ? "yes" : "no");
    ReportItemBuilds("reducer, ten rings of 24 openings", rings, seconds);

    // The pattern number passed here selects the three-cone form. The slots are set through
    // options rather than parameters; 100 slots of width 4 take up 400 in all.
    ItemClass1255 cap(ItemClass1255::ThreeConePattern);
    cap.ensureCalculated();
    cap.parameterValue(ItemClass1255::HoodEndDiameter) = 300;
    cap.parameterValue(ItemClass1255::ThirdEndDiameter) = 350;
    cap.parameterValue(ItemClass1255::ThirdLength) = 150;
    cap.optionValue(ItemClass1255::SlotWidth) = 4;
    cap.optionValue(ItemClass1255::SlotLength) = 20;
    cap.optionValue(ItemClass1255::SlotCount) = 100;
    cap.optionValue(ItemClass1255::SlotOffset) = 10;
    std::printf("  (weather cap valid: %s)\n", cap.checkDimensions(0) == -1 ? "yes" : "no");
    ReportItemBuilds("weather cap, 100 slots", cap, seconds);
    return 0;
}
