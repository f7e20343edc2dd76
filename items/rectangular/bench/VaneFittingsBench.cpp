// The cost of the fittings that carry splitters and air turns: the rectangular bend with two splitters
// (blanks, vane lines and hole rows on both cheeks), the square-throat bend with its air turn rail, and the
// bullhead tee with its two vanes and two dividers (hole rows along arcs and the blade) and with air turns.
// Printed per development and per model build: median and 95th percentile of single rounds.
// Usage: bench_VaneFittingsBench [seconds per case]   (default 2)

#include "items/model/ItemModelHooks.h"
#include "items/model/bench/BenchItemOwner.h"
#include "items/model/bench/ItemBuildTiming.h"
#include "items/rectangular/ItemClass1005.h"
#include "items/rectangular/ItemClass1218.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The sets of the item it holds name record 1, as a job item keeps as many sets as its item asks for.
class VaneBenchOwner : public BenchItemOwner {
public:
    explicit VaneBenchOwner(Item& item) : item(item) {}
    int splitterRecordIndex(int n) const override { return n < item.splitterSetCount() ? 1 : 0; }
    int airturnRecordIndex(int n) const override { return n < item.airturnSetCount() ? 1 : 0; }
    Item& item;
};

bool BenchSplitter(int index, SplitterRecordFacts& out)
{
    out.endFold1 = 20;
    out.endFold2 = 10;
    out.maxPitch = 50;
    out.fixingSize = 5;
    out.endDistance = 25;
    out.makePart = 1;
    return index == 1;
}

int BenchBlades(int index, double, std::vector<double>& positions)
{
    positions.insert(positions.end(), {200, 400});
    return index == 1 ? 2 : 0;
}

bool BenchAirturn(int index, double x, double y, double, double, double t, AirturnRecordFacts& out)
{
    out.vanePitch = 50;
    out.railHoleSize = 6;
    out.railHolePitch = 35;
    out.holeSpread = 20;
    out.vaneHoleSize = HoleCodeNothing;
    out.railLength = t + std::hypot(x, y);
    out.vaneCount = int(out.railLength / out.vanePitch) - 1;
    return index == 1;
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(0.2, std::atof(argv[1])) : 2.0;
    ItemModelHooks& hooks = TheItemModelHooks();
    hooks.splitterRecord = BenchSplitter;
    hooks.splitterBladePositions = BenchBlades;
    hooks.airturnRecord = BenchAirturn;
    std::printf("fittings with splitters and air turns:\n");

    ItemClass1005 bend(1);
    VaneBenchOwner bendOwner(bend);
    bend.setOwner(&bendOwner);
    bend.ensureCalculated();
    bend.parameter(2)->value = 600;
    bend.parameter(7)->value = SpecialValueBase;
    ReportItemBuilds("bend 1005, two splitters", bend, seconds);

    ItemClass1005 square(20);
    VaneBenchOwner squareOwner(square);
    square.setOwner(&squareOwner);
    square.ensureCalculated();
    square.parameter(2)->value = 600;
    ReportItemBuilds("square-throat bend 1005 (20), air turns", square, seconds);

    ItemClass1218 tee(1);
    VaneBenchOwner teeOwner(tee);
    tee.setOwner(&teeOwner);
    tee.ensureCalculated();
    for (int n : {11, 12})
        tee.parameter(n)->value = SpecialValueBase;
    tee.parameter(13)->value = 300;
    tee.parameter(14)->value = 200;
    tee.option(15)->value = 1;
    ReportItemBuilds("bullhead tee 1218, vanes and dividers", tee, seconds);

    ItemClass1218 squareTee(ItemClass1218::SquarePattern);
    VaneBenchOwner squareTeeOwner(squareTee);
    squareTee.setOwner(&squareTeeOwner);
    squareTee.ensureCalculated();
    ReportItemBuilds("bullhead tee 1218 (13), air turns", squareTee, seconds);
    return 0;
}
