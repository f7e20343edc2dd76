// Times job item costing as a rate change asks for it: 5,000 round straights of four checked parts with
// seams and connectors, a fabrication and an installation time record each, costed once; then the shop's
// first fabrication rate changes and every item is costed again (no lines), and once more with the full
// breakdown built under a line per item. Each time is the best of three rounds.
// Usage: bench_CostingBench [items]

#include "costing/bench/CostingBenchSetup.h"
#include "database/CostLine.h"
#include "database/bench/BenchDatabaseFolder.h"
#include "foundation/bench/BenchTiming.h"
#include "jobs/bench/BenchStraightItem.h"
#include "tables/materials/TimeTable.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int CostRounds = 3;

TimeRecord* BenchTimeRecord(double minutes)
{
    auto* record = new TimeRecord;
    record->rowKind = 1;
    record->values.resize(1, 1, false);
    record->values.rowKey(0) = 1e9;
    record->values.cell(0, 0) = minutes;
    return record;
}

void BenchCosting(int items)
{
    BenchDatabaseFolder folder("job-item-costing");
    Database& db = GetDatabase();
    PriceBenchMaterials(db);
    CostTable& costs = *CostsOf(db);
    costs.reset();
    costs.materialPricing = 0;
    costs.fabricationRate(0)->value = 40;
    costs.installationRate(0)->value = 55;
    const int fabrication = FabricationTimesOf(db)->add(BenchTimeRecord(12));
    const int installation = InstallationTimesOf(db)->add(BenchTimeRecord(20));

    DynPtrArray<JobItem> list;
    for (int i = 0; i < items; ++i) {
        JobItem* item = MakeBenchStraightItem(i, 4);
        for (JobPart* part : item->parts)
            part->check(false);
        item->fabricationTimeIndex = fabrication;
        item->erectionTimeIndex = installation;
        list.insertAt(item);
    }
    for (JobItem* item : list)
        item->computeCosts(nullptr);

    double rate = 40;
    const double plainMs = BestMilliseconds(CostRounds, [&] {
        costs.fabricationRate(0)->value = ++rate;
        for (JobItem* item : list)
            item->computeCosts(nullptr);
    });
    const double linesMs = BestMilliseconds(CostRounds, [&] {
        for (JobItem* item : list) {
            CostLine root("item");
            item->computeCosts(&root);
        }
    });
    double total = 0;
    for (JobItem* item : list)
        total += item->quantityCost(item->addCostLines(CostSellingAll, nullptr));
    std::printf("%d job items costed after a rate change: %.1f ms, %.2f us per item\n", items, plainMs,
                1000.0 * plainMs / items);
    std::printf("  with the cost breakdown built: %.1f ms, %.2f us per item (job total %.2f)\n", linesMs,
                1000.0 * linesMs / items, total);
    list.deleteAllObjects();
}

} // namespace

int main(int argc, char** argv)
{
    const int items = argc > 1 ? std::atoi(argv[1]) : 5000;
    RegisterCostingBenchClasses();
    BenchCosting(items);
    return 0;
}
