// The cost of the perforated plate's hole grid up to the largest grid the class accepts (100,000 holes, the
// bound that keeps a pitch typed too small from developing millions), and of many sections on one sheet.
// Printed per development: median and 95th percentile of single rounds, with the holes or cuts made.
// Usage: bench_RoundCapBench [seconds per case]   (default 2)

#include "database/Database.h"
#include "foundation/bench/BenchTiming.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "items/round/ItemClass1232.h"
#include "items/round/ItemClass1324.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The islands of the first part less its outline: the holes of a plate, the cuts of the sections.
int IslandsBesideTheOutline(Item& item)
{
    item.developFlatPattern();
    return item.parts.count() > 0 ? item.parts.at(0)->islandCount() - 1 : 0;
}

void Report(const char* name, Item& item, double seconds, const char* what)
{
    if (item.checkDimensions(0) != -1) {
        std::printf("  %-40s refused by its checks\n", name);
        return;
    }
    int made = 0;
    const RoundSpread spread = MillisecondsSpread(seconds, 3, [&] { made = IslandsBesideTheOutline(item); });
    std::printf("  %-40s %7d %s  median %9.3f ms  p95 %9.3f ms  (%d rounds)\n", name, made, what, spread.median,
                spread.p95, spread.rounds);
}

// A square perforated plate of the side with holes of 5 at the pitch, as many as fit.
std::unique_ptr<ItemClass1232> Perforated(double side, double pitch)
{
    auto plate = std::make_unique<ItemClass1232>(127);
    plate->ensureCalculated();
    const double values[] = {side, side, 0, 50, 50, pitch, pitch, 1000000, 1000000, 5};
    for (int n = 0; n < 10; ++n)
        if (n != 2)
            plate->parameter(n)->value = values[n];
    return plate;
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(0.2, std::atof(argv[1])) : 2.0;
    std::printf("perforated plates, per development:\n");
    const struct {
        const char* name;
        double side, pitch;
    } plates[] = {{"600 at a pitch of 100", 600, 100},
                  {"1000 at a pitch of 10", 1000, 10},
                  {"3000 at a pitch of 12", 3000, 12},
                  {"3000 at a pitch of 9.2 (the largest grid)", 3000, 9.2},
                  {"3000 at a pitch of 9 (one step more)", 3000, 9}};
    for (const auto& p : plates) {
        auto plate = Perforated(p.side, p.pitch);
        Report(p.name, *plate, seconds, "holes");
    }

    std::printf("sections on one sheet, per development:\n");
    for (int count : {10, 100, 1000}) {
        ItemClass1324 sections(1);
        sections.ensureCalculated();
        for (int i = 0; i < count; ++i)
            sections.optionDialog();
        char name[64];
        std::snprintf(name, sizeof name, "%d sections of 200", count);
        Report(name, sections, seconds, "cuts");
    }
    return 0;
}
