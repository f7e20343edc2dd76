// The cost of the round branch taps an owner develops per branch, at 48 segments (no diameter table): the
// opening unrolled onto the main and handed to its blank, and the stub developed into its pieces, for the
// straight tap at 90 and 45 degrees with an offset, the shoe, the tapered tap and the conical one, each a
// 200 branch on a 400 main. Printed in microseconds per opening and per development (median and 95th
// percentile of single rounds).
// Usage: bench_BranchTapBench [seconds per case]   (default 1)

#include "foundation/bench/BenchTiming.h"
#include "items/components/ConicalBranchTap.h"
#include "items/components/RunWrap.h"
#include "items/components/ShoeBranchTap.h"
#include "items/components/StraightBranchTap.h"
#include "items/components/TaperedBranchTap.h"
#include "items/model/Passer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

void Report(const char* name, Item& owner, const std::function<std::unique_ptr<BranchTap>()>& make, double seconds)
{
    // Each case cuts into a blank of its own: every opening handed over stays on it.
    RoundRunWrap main(&owner, 400, 1000, 0, 0, nullptr);
    main.develop(nullptr, 0, 0, 0);
    std::unique_ptr<BranchTap> tap = make();
    const RoundSpread opening = MillisecondsSpread(seconds, 20, [&] { tap->cutOpening(main, 0); });
    int pieces = 0;
    const RoundSpread stub = MillisecondsSpread(seconds, 20, [&] {
        Passer passer;
        passer.addInt1(3);
        passer.addInt2(1);
        tap->developStub(&passer);
        pieces = tap->parts.count();
    });
    std::printf("  %-34s opening median %8.1f us  p95 %8.1f us   stub (%d pieces) median %8.1f us  p95 %8.1f us\n",
                name, opening.median * 1000, opening.p95 * 1000, pieces, stub.median * 1000, stub.p95 * 1000);
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(0.2, std::atof(argv[1])) : 1.0;
    Item owner;
    std::printf("round branch taps, d 200 on D 400, 48 segments, per opening and per stub development:\n");
    Report("straight, 90 degrees", owner, [&] {
        return std::unique_ptr<BranchTap>(RoundStraightBranchTap(&owner, 400, 200, 150, 90, 300, 0, 90, 50, 0, 0));
    }, seconds);
    Report("straight, 45 degrees, offset 50", owner, [&] {
        return std::unique_ptr<BranchTap>(RoundStraightBranchTap(&owner, 400, 200, 150, 45, 300, 50, 90, 50, 0, 0));
    }, seconds);
    Report("straight, 90 degrees, four pieces", owner, [&] {
        auto tap = RoundStraightBranchTap(&owner, 400, 200, 150, 90, 300, 0, 90, 50, 0, 0);
        tap->setSplitAngles(0, 4);
        return std::unique_ptr<BranchTap>(std::move(tap));
    }, seconds);
    Report("shoe, heel at 45 degrees", owner, [&] {
        return std::unique_ptr<BranchTap>(RoundShoeBranchTap(&owner, 400, 200, 150, 45, 300, 0, 90, 50, 0, 90));
    }, seconds);
    Report("tapered, walls at 60 degrees", owner, [&] {
        return std::unique_ptr<BranchTap>(RoundTaperedBranchTap(&owner, 400, 200, 150, 60, 300, 0, 90, 50));
    }, seconds);
    Report("conical, base 300", owner, [&] {
        return std::unique_ptr<BranchTap>(
            std::make_unique<ConicalBranchTap>(&owner, 400, 200, 150, 90, 300, 0, 90, 50, 300, 300, 0));
    }, seconds);
    return 0;
}
