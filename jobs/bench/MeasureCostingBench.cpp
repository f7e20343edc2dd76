// Times costing a job by measure with a costing that prices by length (the job's own work, not the
// costing engine's): 5,000 items, half of them fittings (round straights with openings, of four lengths)
// combined into measured runs of their diameter, the other half measured runs priced through copies of the
// standard measure length; then costAllItems over all of them, and once more with the copies made again.
// Usage: bench_MeasureCostingBench [items]

#include "database/CostLine.h"
#include "database/bench/BenchDatabaseFolder.h"
#include "foundation/bench/BenchTiming.h"
#include "items/round/ItemClass1010.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobItemServices.h"
#include "jobs/bench/BenchJobClasses.h"
#include "tables/components/Seam.h"
#include "tables/components/SeamTable.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/MaterialTable.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

JobItem* RoundRun(int pattern, double diameter, double length)
{
    auto* jobItem = new JobItem;
    jobItem->material = 0;
    jobItem->gauge = 0;
    jobItem->quantity = 2;
    jobItem->itemType = 1;
    auto* straight = new ItemClass1010(pattern);
    straight->ensureCalculated();
    straight->parameterValue(0) = diameter;
    straight->parameterValue(1) = length;
    jobItem->setItem(straight);
    jobItem->rebuild();
    return jobItem;
}

} // namespace

int main(int argc, char** argv)
{
    const int items = argc > 1 ? std::max(2, std::atoi(argv[1])) : 5000;
    RegisterBenchJobClasses();
    RegisterCostTable();
    BenchDatabaseFolder folder("measure-costing");
    auto* galv = new Material;
    galv->name = "GALV";
    galv->gauges.insertAt(new Gauge(0.8, 0));
    MaterialsOf(GetDatabase())->addMaterial(galv);
    SeamsOf(GetDatabase())->add(new Seam("Lock", 8, 12));
    CostTable* costs = CostsOf(GetDatabase());
    if (!costs) {
        std::fprintf(stderr, "bench_MeasureCostingBench: no cost table\n");
        return 1;
    }
    costs->equivalentLengthFlag[1] = 1;
    costs->equivalentLengthValue[1] = 1;
    costs->rateItemsEnabled = 1;
    costs->rateItemsRound = 1;
    TheJobItemServices().computeCosts = [](JobItem& item, CostLine*) {
        item.attachmentParameters.slots[0].value = item.item ? item.item->costMeasure() * 0.01 : 0;
    };

    Job job;
    job.setLockingEnabled(0);
    job.reset();
    const double diameters[] = {200, 250, 315, 400, 500};
    std::vector<int> fittings;
    for (int i = 0; i < items; ++i) {
        const double d = diameters[(i / 2) % 5];
        if (i % 2 == 0) {
            job.items.insertAt(RoundRun(40, d, 1000 + 500 * (i % 4)));
        } else {
            fittings.push_back(job.items.count());
            job.items.insertAt(RoundRun(78, d, 300 + 100 * (i % 4)));
        }
    }
    int taken = 0;
    const double combineMs = BestMilliseconds(1, [&] { taken = job.combineIntoMeasureItems(nullptr, fittings, {}); });
    std::printf("combineIntoMeasureItems: %d of %zu fittings taken, %.1f ms\n", taken, fittings.size(), combineMs);
    int costed = 0;
    const double allMs = BestMilliseconds(3, [&] { costed = job.costAllItems(0); });
    std::printf("costAllItems over %d items (copies kept): %.1f ms, %.3f ms per item, %d measure copies\n", costed,
                allMs, allMs / costed, job.measureCopies.count());
    const double freshMs = BestMilliseconds(3, [&] { costed = job.costAllItems(1); });
    std::printf("costAllItems over %d items (copies made again): %.1f ms, %.3f ms per item, %d measure copies\n",
                costed, freshMs, freshMs / costed, job.measureCopies.count());
    return 0;
}
