// The cost of developing the rectangular straight 1223 with its defaults (400 x 400 x 1000, one piece) in a
// job item, and of the full rebuild against a sheet list that takes no piece: constructions 0, 2, 1, 3 and 4,
// each tried on the sheets, then once more with the user's own (six developments).
// Printed per development of the item (median and 95th percentile of single rounds).
// Usage: bench_StraightRetryBench [seconds per case]   (default 2)

#include "foundation/bench/BenchTiming.h"
#include "items/rectangular/ItemClass1223.h"
#include "jobs/JobItem.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// A job item whose sheets take every piece.
class FittingSheetsJobItem : public JobItem {
public:
    bool partsTooLarge(const DynPtrArray<Part>&, std::vector<int32_t>&) override { return false; }
};

// A job item whose sheets are all too small.
class UndersizedSheetsJobItem : public JobItem {
public:
    bool partsTooLarge(const DynPtrArray<Part>& given, std::vector<int32_t>& indexes) override
    {
        for (int i = 0; i < given.count(); ++i)
            indexes.push_back(i);
        return !indexes.empty();
    }
};

template <class Owner> void ReportStraight(const char* name, double seconds)
{
    Owner jobItem;
    jobItem.setItem(new ItemClass1223(1));
    jobItem.redeclareAttachments();
    auto* straight = static_cast<ItemClass1223*>(jobItem.item);
    int parts = 0;
    const RoundSpread spread = MillisecondsSpread(seconds, 5, [&] {
        straight->buildParts(0, nullptr);
        parts = straight->parts.count();
    });
    std::printf("  %-46s %d developments %d parts  median %8.3f ms  p95 %8.3f ms  (%d rounds)\n", name,
                straight->developments, parts, spread.median, spread.p95, spread.rounds);
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(0.2, std::atof(argv[1])) : 2.0;
    std::printf("rectangular straight 1223, per development:\n");
    ReportStraight<FittingSheetsJobItem>("defaults, pieces fit", seconds);
    ReportStraight<UndersizedSheetsJobItem>("defaults, no sheet takes a piece (full retry)", seconds);
    return 0;
}
