// The cost of the round pieces an owner develops: a gored bend of 300 on a throat radius of 150 through 90
// degrees in 5 segments, segment by segment in one piece and in four strips, and a cone 400 to 200 over 300
// cut into 3 rings (48 segments, no diameter table); a branch of 100 on that cone as the reducer tap (stub
// and opening) and as its elbow in one blank. Printed in milliseconds per development (median and 95th
// percentile of single rounds).
// Usage: bench_RoundPieceBench [seconds per case]   (default 1)

#include "foundation/bench/BenchTiming.h"
#include "geometry/Island.h"
#include "items/components/ReducerElbowBranchTap.h"
#include "items/components/RoundBranchPiece.h"
#include "items/components/SegmentedBend.h"
#include "items/model/Passer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

void ReportPiece(const char* name, Item& component, const std::function<void()>& develop, double seconds)
{
    const RoundSpread spread = MillisecondsSpread(seconds, 20, develop);
    std::printf("  %-40s %2d parts  median %8.3f ms  p95 %8.3f ms\n", name, component.parts.count(), spread.median,
                spread.p95);
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(0.2, std::atof(argv[1])) : 1.0;
    Item owner;
    std::printf("round pieces, per development:\n");
    RoundSegmentedBend bend(&owner, 300, 300, 150, 90, 50, 50, 0, 5);
    Passer bendPasser;
    bendPasser.addInt1(0);
    bendPasser.addInt1(1);
    bendPasser.addInt1(2);
    bendPasser.addInt2(1);
    ReportPiece("gored bend, 5 segments, by segment", bend, [&] { bend.develop(&bendPasser, 1, 1, 0, 2); }, seconds);
    ReportPiece("gored bend, 5 segments, 4 strips", bend, [&] { bend.develop(&bendPasser, 4, 0, 0, 2); }, seconds);
    RoundBranchPiece cone(&owner, 400, 200, 300, 0, 0, 30, 30, 1, 0, 90);
    cone.ringCount = 3;
    Passer conePasser;
    conePasser.addInt1(1);
    conePasser.addInt1(2);
    conePasser.addInt2(1);
    conePasser.addInt2(1);
    ReportPiece("cone 400 to 200 over 300, 3 rings", cone, [&] {
        cone.develop(&conePasser, 0, nullptr, 2);
        cone.cutIntoRings();
    }, seconds);
    ReducerBranchTap tap(&owner, 400, 200, 300, 0, 100, 150, 90, 2147483647.0, 0, 0);
    Passer tapPasser;
    tapPasser.addInt1(1);
    tapPasser.addInt1(2);
    tapPasser.addInt2(1);
    ReportPiece("reducer tap 100 on it, with opening", tap, [&] {
        tap.developStub(&tapPasser);
        std::unique_ptr<Island> opening(tap.openingOutline());
    }, seconds);
    ReducerElbowBranchTap elbow(&owner, 400, 200, 300, 0, 100, 250, 60, 2147483647.0, 60, 40, 0);
    ReportPiece("its elbow at 60, one blank", elbow, [&] { elbow.develop(&tapPasser, 1); }, seconds);
    return 0;
}
