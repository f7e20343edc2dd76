// The cost of the round breeches: per development (the two halves, or an outer and a crotch panel a leg)
// and per 3D model, the median and 95th percentile of single rounds, at the diameter table's segment count
// (48 when the installation has no rows; each leg's arc then has 24 steps), for the breeches with two
// middle outlets and for four radial legs, each at its defaults and ten times the size.
// Usage: bench_RoundBreechesBench [seconds per case]   (default 2)

#include "items/model/bench/ItemBuildTiming.h"
#include "items/transitions/ItemClass1322.h"
#include "items/transitions/ItemClass1323.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<Item> BreechesMade(Item* item, double scale, int lengths)
{
    item->ensureCalculated();
    for (int n = 0; n < lengths; ++n)
        item->parameter(n)->value *= scale;
    return std::unique_ptr<Item>(item);
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(0.2, std::atof(argv[1])) : 2.0;
    std::printf("round breeches, per build (segments %d):\n", ItemClass1322(0).diameterRowValue(200));
    for (double scale : {1.0, 10.0}) {
        auto two = BreechesMade(new ItemClass1322(ItemClass1322::TwoMiddlePattern), scale, ItemClass1322::Tilt1);
        ReportItemBuilds(scale == 1 ? "two legs, two middle outlets" : "the same, ten times the size", *two, seconds);
        auto radial = BreechesMade(new ItemClass1323(1), scale, ItemClass1323::Tilt1);
        ReportItemBuilds(scale == 1 ? "four radial legs" : "the same, ten times the size", *radial, seconds);
    }
    return 0;
}
