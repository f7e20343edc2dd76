// The cost of developing a straight rectangular duct 600 x 400 over a 20 m run through its wrap, as its
// owner's build runs it in a job item that cuts runs to sheet lengths of 2400 (eight full lengths and one of 800): arrangements 0 (one piece)
// and 3 (four walls), each piece cut across its girth for a sheet 1250 wide, the blank records written.
// Printed per development (median and 95th percentile of single rounds).
// Usage: bench_WrapDevelopmentBench [seconds per case]   (default 2)

#include "foundation/bench/BenchTiming.h"
#include "items/components/RectangularDuctWrap.h"
#include "items/model/Passer.h"
#include "jobs/JobItem.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// A straight duct that cuts its run to sheet lengths and its pieces to the sheet's width.
class WrapBenchDuct : public Item {
public:
    explicit WrapBenchDuct(int arrangement) : arrangement(arrangement) { patternNumber = 1; }
    int category() override { return CategoryRectangular; }
    int classFlagA() override { return 1; }
    void declareConnectors() override
    {
        declareConnector(0, 0, 1, 0, "A", 1);
        declareConnector(0, 0, 1, 0, "B", 1);
        declareSeam(2, 1, "Corner");
        declareSeam(2, 2, "Joint");
    }
    void developFlatPattern() override
    {
        resetParts(1);
        Passer passer;
        passer.addInt1(1);
        passer.addInt1(2);
        passer.addInt1(0);
        passer.addInt2(1);
        passer.addInt2(0);
        passer.addInt2(0);
        passer.addInt2(2);
        RectangularDuctWrap wrap(this, 600, 400, 20000, &passer, arrangement, 0);
        wrap.sheetWidth = 1250;
        wrap.splitAcrossWidth = 1;
        wrap.developFlatPattern();
        wrap.copyPiecesToOwner();
    }

    int arrangement;
};

void Report(const char* name, int arrangement, double seconds)
{
    JobItem jobItem;
    jobItem.setBlankLength(2400);
    jobItem.setItem(new WrapBenchDuct(arrangement));
    jobItem.redeclareAttachments();
    int parts = 0;
    const RoundSpread spread = MillisecondsSpread(seconds, 5, [&] {
        jobItem.item->buildParts(0, nullptr);
        parts = jobItem.item->parts.count();
    });
    std::printf("  %-44s %4d parts  median %8.3f ms  p95 %8.3f ms  (%d rounds)\n", name, parts, spread.median,
                spread.p95, spread.rounds);
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(0.2, std::atof(argv[1])) : 2.0;
    std::printf("rectangular wraps 600 x 400 over 20 m on sheets 2400 x 1250, per development:\n");
    Report("arrangement 0, one piece cut across the girth", 0, seconds);
    Report("arrangement 3, four walls", 3, seconds);
    return 0;
}
