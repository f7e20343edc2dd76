// Times the hit test the sheet's cut-path tools run at every mouse move: the nearest contour point over all
// islands of a sheet of 300 parts (an outline of 200 elements and a round hole each, on a grid), for the
// lead tool's rule and the chain tool's, at points along a sweep across the sheet. Prints the time per move.
// Usage: bench_SheetPickBench [parts]

#include "cutpaths/SheetPick.h"
#include "geometry/ArcElement.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;

// A clockwise polygon of many sides round the centre: a part outline of n elements.
Island* Outline(double cx, double cy, double r, int n)
{
    auto* island = new Island(IslandOuter);
    auto* path = new IslandPath("CT", 0);
    for (int i = 0; i < n; ++i) {
        const double a0 = -2 * Pi * i / n, a1 = -2 * Pi * (i + 1) / n;
        path->append(LineElement::fromPoints(Point3(cx + r * std::cos(a0), cy + r * std::sin(a0)),
                                             Point3(cx + r * std::cos(a1), cy + r * std::sin(a1))));
    }
    island->appendPath(path);
    return island;
}

Island* Hole(double cx, double cy, double r)
{
    auto* island = new Island(IslandInner);
    auto* path = new IslandPath("CT", 0);
    path->append(new ArcElement(cx, cy, r, 0, 180, 0));
    path->append(new ArcElement(cx, cy, r, 180, 360, 0));
    island->appendPath(path);
    return island;
}

} // namespace

int main(int argc, char** argv)
{
    const int parts = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const int columns = 20;
    std::vector<std::unique_ptr<Island>> owned;
    std::vector<Island*> islands;
    for (int i = 0; i < parts; ++i) {
        const double cx = 60 + 120 * (i % columns), cy = 60 + 120 * (i / columns);
        owned.emplace_back(Outline(cx, cy, 50, 200));
        owned.emplace_back(Hole(cx, cy, 15));
    }
    for (auto& island : owned)
        islands.push_back(island.get());
    const double width = 120.0 * columns, height = 120.0 * ((parts + columns - 1) / columns);

    const int moves = 2000;
    for (int tool : {PickLead, PickChain}) {
        int hits = 0;
        const auto begin = std::chrono::steady_clock::now();
        for (int m = 0; m < moves; ++m) {
            SheetPick pick;
            pick.point = Point3(width * m / moves, height * ((m * 7) % moves) / moves);
            if (NearestOverIslands(islands, pick, 17.0, tool, nullptr) < NoValue)
                ++hits;
        }
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        std::printf("%s tool, %d parts (%zu islands): %.4f ms per mouse move, %d of %d moves on a contour\n",
                    tool == PickLead ? "lead" : "chain", parts, islands.size(), ms / moves, hits, moves);
    }
    return 0;
}
