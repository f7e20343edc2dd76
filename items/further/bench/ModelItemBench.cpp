// The cost of the steel member's and the hose's models, the whole product of these model-only items: one
// model build (the calculation done, the parameters ordered, the faces built, the member's holes cut, the
// hose's path smoothed, resampled and measured) per round, median and 95th percentile. Each at its
// defaults; a 12 m I-section with 100 holes (every hole through both faces of the web); a hose along a
// drawn path of 20 m at a rib pitch of 1 (a ring every half millimetre along the smoothed path); and the
// same at the smallest pitch the option allows, which only the ring cap keeps finite.
// Usage: bench_ModelItemBench [seconds per case]   (default 1)

#include "database/Database.h"
#include "items/further/bench/ModelBuildTiming.h"
#include "items/further/ItemClass1333.h"
#include "items/further/ItemClass1355.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {


std::unique_ptr<ItemClass1333> Hose(double length, double pitch)
{
    auto hose = std::make_unique<ItemClass1333>(1);
    hose->ensureCalculated();
    hose->optionValue(ItemClass1333::RibPitch) = pitch;
    // A path of that length as drawn, with turns the spline rounds off: 0.4 of it along x, 0.3 along y,
    // 0.3 up.
    for (const Point3D& p : {Point3D(0, 0, 0), Point3D(length * 0.4, 0, 0), Point3D(length * 0.4, length * 0.3, 0),
                             Point3D(length * 0.4, length * 0.3, length * 0.3)})
        hose->addPathPoint(p, 0);
    return hose;
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(0.1, std::atof(argv[1])) : 1.0;
    GetDatabase();
    std::printf("steel member and hose models, per model build:\n");
    {
        ItemClass1355 member(1);
        member.ensureCalculated();
        ReportModelBuilds("member 1355, defaults", member, seconds);
        member.parameterValue(ItemClass1355::Length) = 12000;
        member.parameterValue(ItemClass1355::FirstHole) = 150;
        member.parameterValue(ItemClass1355::HoleAlong) = 100;
        member.parameterValue(ItemClass1355::HolePitch) = 117;
        member.parameterValue(ItemClass1355::HoleCount) = 100;
        member.parameterValue(ItemClass1355::HoleDepth) = 1e6;
        ReportModelBuilds("member 1355, 12 m, 100 holes", member, seconds);
    }
    {
        ItemClass1333 hose(1);
        hose.ensureCalculated();
        ReportModelBuilds("hose 1333, defaults", hose, seconds);
    }
    {
        auto hose = Hose(20000, 1);
        ReportModelBuilds("hose 1333, 20 m path at rib pitch 1", *hose, seconds);
        std::printf("    measured length %.1f mm, %d rings\n", hose->parameterValue(ItemClass1333::Length),
                    hose->resampledPath.count());
        auto finest = Hose(20000, 0.01);
        ReportModelBuilds("hose 1333, 20 m path at rib pitch 0.01 (capped)", *finest, seconds);
        std::printf("    %d rings\n", finest->resampledPath.count());
    }
    return 0;
}
