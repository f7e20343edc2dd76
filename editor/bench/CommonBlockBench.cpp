// Time of the "common" layout without a window: a block of 3 rows of 4 copies of a part of 500 elements
// (a 100 x 50 rectangle whose sides are split into 125 lines each) packed at a gap of 1, and the
// common-line build of that block. Prints the elements in and out and the seconds of each.
// Usage: bench_CommonBlockBench [repetitions]   (default 3; the figures are the best of them)

#include "database/PersistentClasses.h"
#include "editor/CommonBlock.h"
#include "geometry/CommonLineBuilder.h"
#include "geometry/ElementIterator.h"
#include "geometry/GeometryClasses.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/bench/BenchCuttingLayer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

double BlockNow()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Part* SplitRectangle(int perSide)
{
    auto* path = new IslandPath("CT");
    const Point3 corners[5] = {Point3(0, 0), Point3(0, 50), Point3(100, 50), Point3(100, 0), Point3(0, 0)};
    for (int side = 0; side < 4; ++side)
        for (int k = 0; k < perSide; ++k) {
            const Point3 a = corners[side].interpolate(corners[side + 1], double(k) / perSide);
            const Point3 b = corners[side].interpolate(corners[side + 1], double(k + 1) / perSide);
            path->append(LineElement::fromPoints(a, b));
        }
    auto* island = new Island(IslandOuter);
    island->appendPath(path);
    auto* part = new Part;
    part->appendIsland(island);
    return part;
}

}  // namespace

int main(int argc, char** argv)
{
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    RegisterPersistentClasses();
    RegisterGeometryClasses();
    RegisterBenchCuttingLayer();
    std::unique_ptr<Part> part(SplitRectangle(125));
    double layTime = 1e30, buildTime = 1e30;
    size_t copies = 0;
    int elementsIn = 0, elementsOut = 0;
    for (int r = 0; r < repetitions; ++r) {
        double start = BlockNow();
        auto laid = LayCommonBlock(*part, 3, 4, 1.0, CommonArrangement::Copy);
        layTime = std::min(layTime, BlockNow() - start);
        copies = laid.size();
        Part block;
        block.appendIsland(part->island(0)->clone());
        for (auto& island : laid)
            block.appendIsland(island.release());
        elementsIn = ContourElementCount(block);
        CommonLineBuilder builder;
        builder.setParameters(0.5, 1.0, 0);
        DynPtrArray<Part> parts(false);
        parts.insertAt(&block);
        start = BlockNow();
        std::unique_ptr<Part> built(builder.build(parts, nullptr, 0));
        buildTime = std::min(buildTime, BlockNow() - start);
        elementsOut = built ? ContourElementCount(*built) : 0;
    }
    std::printf("%-34s %9s %9s %10s\n", "step", "in", "out", "seconds");
    std::printf("%-34s %9d %9d %10.4f\n", "common 3 x 4 of 500 elements: lay", ContourElementCount(*part),
                static_cast<int>(copies + 1) * ContourElementCount(*part), layTime);
    std::printf("%-34s %9d %9d %10.4f\n", "common 3 x 4: common-line build", elementsIn, elementsOut, buildTime);
    return 0;
}
