// The cost of the directly drawn rectangular bodies: per development (all panels and wrapper strips) and per
// 3D model, the median and 95th percentile of single rounds, for the shaped-end body with its defaults and
// for an independent-half body split on both sides with an opening on each face (eight panels cut by
// openings, four strips), and the same body ten times as long and wide.
// Usage: bench_RectBodyBench [seconds per case]   (default 2)

#include "items/model/bench/ItemBuildTiming.h"
#include "items/transitions/ItemClass1267.h"
#include "items/transitions/ItemClass1274.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace {

std::unique_ptr<Item> Made(Item* item, const std::vector<std::pair<int, double>>& values)
{
    item->ensureCalculated();
    for (const auto& [n, value] : values)
        item->parameter(n)->value = value;
    return std::unique_ptr<Item>(item);
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(0.2, std::atof(argv[1])) : 2.0;
    std::printf("directly drawn rectangular bodies, per build:\n");
    auto shaped = Made(new ItemClass1267(1), {});
    ReportItemBuilds("shaped ends, defaults", *shaped, seconds);
    using Halves = ItemClass1274;
    auto split = Made(new Halves(1), {{Halves::LeftStraight, 600}, {Halves::RightStraight, 600},
                                      {Halves::LeftStartRadius, 50}, {Halves::RightEndRadius, 80},
                                      {Halves::FarOpening, 100}, {Halves::NearOpening, 160},
                                      {Halves::LeftSplit, 200}, {Halves::RightSplit, 250}});
    ReportItemBuilds("independent halves, split, both openings", *split, seconds);
    auto large = Made(new Halves(1), {{Halves::LeftHalf, 2000}, {Halves::RightHalf, 2000},
                                      {Halves::LeftStraight, 6000}, {Halves::RightStraight, 6000},
                                      {Halves::LeftStartRadius, 500}, {Halves::RightEndRadius, 800},
                                      {Halves::FarOpening, 1000}, {Halves::NearOpening, 1600},
                                      {Halves::LeftSplit, 2000}, {Halves::RightSplit, 2500}});
    ReportItemBuilds("the same, ten times the size", *large, seconds);
    return 0;
}
