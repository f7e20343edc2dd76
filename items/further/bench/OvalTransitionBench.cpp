// The cost of developing the flat-oval transitions and offsets: one developFlatPattern per round, median and
// 95th percentile, each class with its defaults, the transition with both branches also at 1600 x 800 with
// branches of 400, the mitred offset also at the largest size a shop builds it (2000 x 1000 over 4000,
// offset 1500) rolled and as surfaces; then the oval-to-round
// transition's girth error: the developed edges of each end against pi R and 2 (W - D) + pi D, at three
// segment counts.
// Usage: bench_OvalTransitionBench [seconds per case]   (default 1)

#include "database/Database.h"
#include "foundation/Trig.h"
#include "foundation/bench/BenchTiming.h"
#include "items/further/bench/DevelopmentTiming.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "items/further/ItemClass1249.h"
#include "items/further/ItemClass1250.h"
#include "items/further/ItemClass1252.h"
#include "items/further/ItemClass1253.h"
#include "items/further/ItemClass1315.h"
#include "items/further/ItemClass1345.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct OvalBenchCase {
    const char* name;
    int32_t classId;
    int pattern;
    std::vector<std::pair<int, double>> values;
    std::vector<std::pair<int, double>> options;
};

Item* MakeOvalBenchItem(int32_t classId, int pattern)
{
    switch (classId) {
    case ItemClass1249::TypeId: return new ItemClass1249(pattern);
    case ItemClass1250::TypeId: return new ItemClass1250(pattern);
    case ItemClass1253::TypeId: return new ItemClass1253(pattern);
    case ItemClass1315::TypeId: return new ItemClass1315(pattern);
    case ItemClass1345::TypeId: return new ItemClass1345(pattern);
    default: return new ItemClass1252(pattern);
    }
}

// The developed length of edge A (which 0) or edge B (1) over the pieces: each piece's four paths run along
// its first side, edge A, its second side and edge B (without an owner the paths carry no connector tags).
double OvalBenchEdgeLength(Item& item, int which)
{
    double total = 0;
    for (int p = 0; p < item.parts.count(); ++p) {
        Part* part = item.parts.at(p);
        Island* island = part && part->islandCount() == 1 ? part->island(0) : nullptr;
        IslandPath* path = island && island->pathCount() == 4 ? island->path(1 + 2 * which) : nullptr;
        if (!path)
            continue;
        for (PathElement* element : path->elements)
            if (element)
                total += element->length();
    }
    return total;
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(0.1, std::atof(argv[1])) : 1.0;
    GetDatabase();
    const std::vector<std::pair<int, double>> largest = {{0, 2000}, {1, 1000}, {2, 4000}, {3, 1500}, {4, 200},
                                                         {5, 200}};
    const OvalBenchCase cases[] = {
        {"oval to round 1250 pattern 103, 4 pieces", ItemClass1250::TypeId, 103, {}, {{0, 1}}},
        {"oval to oval 1253 pattern 163, 4 pieces", ItemClass1253::TypeId, 163, {}, {{0, 1}}},
        {"rectangular to oval 1249 pattern 104", ItemClass1249::TypeId, 104, {}, {}},
        {"oval offset 1315, joints at both ends", ItemClass1315::TypeId, 1, {}, {{4, 1}}},
        // Both offsets centred (1e6 + 2), both branches on the half-rounds, the main in two pieces.
        {"oval transition 1345, both branches", ItemClass1345::TypeId, 894, {{5, 1000002}, {6, 1000002}}, {{0, 2}}},
        {"oval transition 1345, both branches, 1600 x 800", ItemClass1345::TypeId, 894,
         {{0, 1600}, {1, 800}, {2, 1600}, {3, 800}, {4, 2400}, {5, 1000002}, {6, 1000002}, {9, 400}, {10, 400},
          {11, 800}, {18, 400}, {19, 400}, {20, 800}},
         {{0, 2}}},
        {"oval mitred offset 1252, rolled", ItemClass1252::TypeId, 1, {}, {}},
        {"oval mitred offset 1252, surfaces", ItemClass1252::TypeId, 1, {}, {{1, 1}}},
        {"oval mitred offset 1252, 2000 x 1000, rolled", ItemClass1252::TypeId, 1, largest, {}},
        {"oval mitred offset 1252, 2000 x 1000, surfaces", ItemClass1252::TypeId, 1, largest, {{1, 1}}},
    };
    std::printf("flat-oval transitions and offsets, per flat-pattern development:\n");
    for (const OvalBenchCase& c : cases) {
        std::unique_ptr<Item> item(MakeOvalBenchItem(c.classId, c.pattern));
        ReportDevelopments(c.name, *item, c.values, c.options, seconds);
    }
    std::printf("oval to round 1250 pattern 123 (W 400, D 200, R 250), developed girths against the closed forms:\n");
    ItemClass1250 item(123);
    item.ensureCalculated();
    item.readDimensions();
    const double oval = 2 * (item.W - item.Dp) + Pi * item.Dp, round = Pi * item.R;
    for (int n : {24, 48, 96}) {
        item.developSegments(n);
        const double a = OvalBenchEdgeLength(item, 0), b = OvalBenchEdgeLength(item, 1);
        std::printf("  %3d segments  oval edge %.6f (error %+.2e)  round edge %.6f (error %+.2e)\n", n, a, a - oval, b,
                    b - round);
    }
    return 0;
}
