// The cost of developing the flat parts of the cabinet, the ridge penetration, the octagonal bend, the
// mitred elbow, the round offset, the round tees on tapered mains, the round multi-leg breeches and the
// breeches with gored legs: one developFlatPattern per round, median and 95th percentile, each class with its
// defaults and at the largest size a shop builds it (a diameter of 2000, the cabinet with ten columns and ten
// rows, the four-branch tee at D1 1000, the breeches' main of 2000), the offset as pieces and as strips.
// Usage: bench_FurtherFittingBench [seconds per case]   (default 1)

#include "database/Database.h"
#include "foundation/bench/BenchTiming.h"
#include "items/further/bench/DevelopmentTiming.h"
#include "items/further/Cabinet.h"
#include "items/further/ItemClass1243.h"
#include "items/further/ItemClass1246.h"
#include "items/further/ItemClass1264.h"
#include "items/further/ItemClass1268.h"
#include "items/further/ItemClass1283.h"
#include "items/further/ItemClass1311.h"
#include "items/further/ItemClass1272.h"
#include "items/further/ItemClass1354.h"
#include "items/further/ItemClass1362.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct FurtherBenchCase {
    const char* name;
    int32_t classId;
    int pattern;
    std::vector<std::pair<int, double>> values;    // parameters
    std::vector<std::pair<int, double>> options;
};

Item* MakeFurtherItem(int32_t classId, int pattern)
{
    switch (classId) {
    case Cabinet::TypeId: return new Cabinet(pattern);
    case ItemClass1311::TypeId: return new ItemClass1311(pattern);
    case ItemClass1362::TypeId: return new ItemClass1362(pattern);
    case ItemClass1283::TypeId: return new ItemClass1283(pattern);
    case ItemClass1243::TypeId: return new ItemClass1243(pattern);
    case ItemClass1264::TypeId: return new ItemClass1264(pattern);
    case ItemClass1268::TypeId: return new ItemClass1268(pattern);
    case ItemClass1354::TypeId: return new ItemClass1354(pattern);
    case ItemClass1272::TypeId: return new ItemClass1272(pattern);
    default: return new ItemClass1246(pattern);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(0.1, std::atof(argv[1])) : 1.0;
    GetDatabase();
    const FurtherBenchCase cases[] = {
        {"cabinet 1347, defaults", Cabinet::TypeId, 1, {}, {}},
        {"cabinet 1347, 10 x 10, two doors", Cabinet::TypeId, 1, {{0, 3000}, {1, 2500}}, {{0, 10}, {1, 10}, {4, 2}}},
        {"ridge 1311, defaults", ItemClass1311::TypeId, 1, {}, {}},
        {"ridge 1311, D 2000", ItemClass1311::TypeId, 1, {{0, 2000}, {1, 1000}, {3, 200}}, {}},
        {"octagonal bend 1362, defaults", ItemClass1362::TypeId, 1, {}, {}},
        {"octagonal bend 1362, D 2000", ItemClass1362::TypeId, 1, {{0, 2000}, {1, 1000}}, {}},
        {"mitred elbow 1283, defaults", ItemClass1283::TypeId, 1, {}, {}},
        {"mitred elbow 1283, D 2000", ItemClass1283::TypeId, 1, {{0, 2000}, {1, 2000}, {3, 500}, {4, 500}}, {}},
        {"offset 1246, defaults", ItemClass1246::TypeId, 1, {}, {}},
        {"offset 1246, D 2000 to 1000", ItemClass1246::TypeId, 1, {{0, 2000}, {1, 1000}, {2, 4000}, {3, 2000}}, {}},
        {"offset 1246 pattern 386, strips", ItemClass1246::TypeId, 386, {}, {{4, 3}}},
        {"offset 1246 pattern 386, D 2000 in 8 strips", ItemClass1246::TypeId, 386, {{0, 2000}, {2, 4000}, {3, 2000}},
         {{4, 8}}},
        {"reducing tee 1264, defaults", ItemClass1264::TypeId, 1, {}, {}},
        {"two-branch tee 1268, defaults", ItemClass1268::TypeId, 1, {}, {}},
        {"four-branch tee 1243, defaults", ItemClass1243::TypeId, 1, {}, {}},
        // Every size of the defaults times 2.5: D1 1000, four branches of 500.
        {"four-branch tee 1243, D1 1000, four branches", ItemClass1243::TypeId, 1,
         {{0, 1000}, {1, 625}, {2, 1750}, {5, 500}, {6, 250}, {8, 625}, {12, 500}, {13, 250}, {15, 625}, {19, 500},
          {20, 250}, {22, 625}, {26, 500}, {27, 250}, {29, 625}},
         {}},
        {"round breeches 1354, defaults", ItemClass1354::TypeId, 1, {}, {}},
        // A main of 2000 into five legs of 1000, each in four pieces.
        {"round breeches 1354, D 2000, five legs of 1000", ItemClass1354::TypeId, 1,
         {{0, 2000}, {1, 1000}, {6, 1500}, {7, 800}}, {{3, 2}}},
        {"gored breeches 1272, defaults", ItemClass1272::TypeId, 1, {}, {}},
        {"gored breeches 1272 pattern 821", ItemClass1272::TypeId, 821, {}, {}},
        // A main of 2000 into two oval legs of 1200 x 800, twenty gores each, apart.
        {"gored breeches 1272, M 2000, 20 gores", ItemClass1272::TypeId, 1,
         {{0, 2000}, {1, 800}, {2, 400}, {3, 800}, {4, 1200}, {5, 800}, {6, 1200}, {7, 800}, {11, 600}, {12, 600}},
         {{4, 20}, {5, 20}, {6, 1}}},
    };
    // Round developments take their segment count from the diameter table (48 for every size without one).
    Cabinet probe(1);
    std::printf("further fittings, per flat-pattern development (%d segments at D 200, %d at D 2000):\n",
                probe.diameterRowValue(200), probe.diameterRowValue(2000));
    for (const FurtherBenchCase& c : cases) {
        std::unique_ptr<Item> item(MakeFurtherItem(c.classId, c.pattern));
        ReportDevelopments(c.name, *item, c.values, c.options, seconds);
    }
    return 0;
}
