// The cost of the dished end with 1000 gores made as 1000 gore parts, each with its edges' seam holes, and
// of the eccentric round reducer triangulated at the largest segment count (500 pieces round: 500
// segments): per development and per 3D model, the median and 95th percentile of single rounds with the
// parts, holes and faces each round made.
// Usage: bench_RoundTransitionBench [seconds per case]   (default 2)

#include "geometry/Part.h"
#include "items/model/ItemModelHooks.h"
#include "items/model/bench/BenchItemOwner.h"
#include "items/model/bench/ItemBuildTiming.h"
#include "items/transitions/ItemClass1221.h"
#include "items/transitions/ItemClass1279.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int BenchGoreConnectorIndex = 7;

// The gores' edge connector leaves 15 and 10 beside their edges, so that the seam holes fit.
bool BenchGoreConnector(int index, ConnectorRecordFacts& out)
{
    if (index != BenchGoreConnectorIndex)
        return false;
    out.values[0] = 15;
    out.values[1] = 10;
    return true;
}

class GoreBenchOwner : public BenchItemOwner {
public:
    bool connectorReference(int n, int, ConnectorReferenceFacts& out) const override
    {
        if (n != 1)
            return false;
        out.connectorIndex = BenchGoreConnectorIndex;
        return true;
    }
};

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(0.2, std::atof(argv[1])) : 2.0;
    TheItemModelHooks().connectorRecord = BenchGoreConnector;
    GoreBenchOwner owner;
    ItemClass1279 cap(1);
    cap.setOwner(&owner);
    cap.ensureCalculated();
    cap.optionValue(ItemClass1279::Gores) = 1000;
    cap.optionValue(ItemClass1279::GoreParts) = 1000;
    cap.optionValue(ItemClass1279::HolesPerEdge) = 4;
    cap.optionValue(ItemClass1279::HoleDiameter) = 4;
    cap.optionValue(ItemClass1279::HoleEndDistance) = 20;
    std::printf("dished end, 1000 gores:\n");
    ReportItemBuilds("1000 gore parts with seam holes", cap, seconds);
    const int holes = cap.parts.count() > 0 ? cap.parts.at(0)->islandCount() - 1 : 0;
    std::printf("  %-46s %d holes a gore, %d in all\n", "", holes, holes * cap.parts.count());
    ItemClass1221 reducer(1);
    reducer.ensureCalculated();
    reducer.optionValue(ItemClass1221::Pieces) = 500;
    reducer.readDimensions();
    std::printf("eccentric reducer, triangulated at %d segments:\n", reducer.segments);
    ReportItemBuilds("500 pieces round", reducer, seconds);
    reducer.optionValue(ItemClass1221::Pieces) = 1;
    reducer.readDimensions();
    std::printf("eccentric reducer, triangulated at %d segments:\n", reducer.segments);
    ReportItemBuilds("one piece", reducer, seconds);
    return 0;
}
