// The cost of the cone-ended round body: per development and per 3D model, the median and 95th percentile of
// single rounds, for pattern 834 in 64 sectors a half with openings and both collars (640 parts), and for
// 309 with both halves split on a turned main (saddle edges on four quarter strips).
// Usage: bench_ConeEndedBench [seconds per case]   (default 2)

#include "items/model/bench/ItemBuildTiming.h"
#include "items/transitions/ItemClass1273.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace {

std::unique_ptr<Item> ConeEndedMade(int pattern, const std::vector<std::pair<int, double>>& values,
                                    int orientation = 0)
{
    auto* item = new ItemClass1273(pattern);
    item->ensureCalculated();
    for (const auto& [n, value] : values)
        item->parameter(n)->value = value;
    if (orientation)
        item->optionValue(ItemClass1273::MainOrientation) = orientation;
    return std::unique_ptr<Item>(item);
}

} // namespace

int main(int argc, char** argv)
{
    using Body = ItemClass1273;
    const double seconds = argc > 1 ? std::max(0.2, std::atof(argv[1])) : 2.0;
    std::printf("cone-ended round body, per build:\n");
    auto sectors = ConeEndedMade(834, {{Body::Slope, 30}, {Body::ConeOpening, 200}, {Body::FarOpening, 100},
                                       {Body::SectorCount, 64}});
    ReportItemBuilds("834, 64 sectors a half, both collars", *sectors, seconds);
    auto saddle = ConeEndedMade(309, {{Body::Radius, 150}, {Body::Slope, 30}, {Body::ConeOpening, 100},
                                      {Body::FirstSplit, 0}, {Body::SecondSplit, 0}}, 1);
    ReportItemBuilds("309, both halves split, main turned", *saddle, seconds);
    return 0;
}
