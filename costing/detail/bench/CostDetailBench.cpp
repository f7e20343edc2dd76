// Times the cost detail table on a large job: 5,000 round straights in 50 alike kinds (and then 5,000
// kinds, where every item is compared with every row before it), costed once; the
// rows built with alike items grouped (buildRows with the full refresh, as the sheet opens), ungrouped
// and grouped again, and a new total distributed over every row. Each time is the best of three rounds.
// Usage: bench_CostDetailBench [items]

#include "costing/bench/CostingBenchSetup.h"
#include "costing/detail/CostDetailTable.h"
#include "database/bench/BenchDatabaseFolder.h"
#include "foundation/bench/BenchTiming.h"
#include "jobs/Job.h"
#include "jobs/bench/BenchStraightItem.h"
#include "tables/materials/TimeTable.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int DetailRounds = 3;

class QuietPrompts : public DistributionPrompts {
public:
    bool confirmLowering() override { return true; }
    void reportRemainder(double remainder) override { left = remainder; }
    double left = 0.0;
};

void BenchCostDetail(int items, int kinds)
{
    BenchDatabaseFolder folder("cost-detail");
    Database& db = GetDatabase();
    PriceBenchMaterials(db);
    CostTable& costs = *CostsOf(db);
    costs.reset();
    costs.materialPricing = 0;
    costs.materialMarkupPercent = 15;
    costs.finalMarkupPercent = 8;

    Job job;
    job.setLockingEnabled(0);
    job.reset();
    for (int i = 0; i < items; ++i) {
        JobItem* item = MakeBenchStraightItem(i % kinds, 4);
        for (JobPart* part : item->parts)
            part->check(false);
        job.addItem(item, false, false);
    }
    job.costAllItems(0);

    CostDetailTable table;
    table.setJob(&job);
    for (int i = 0; i < job.itemCount(); ++i)
        table.entries.push_back(i);
    const double buildMs = BestMilliseconds(DetailRounds, [&] { table.initialise(nullptr); });
    const int groupedRows = table.rowCount();
    const double ungroupMs = BestMilliseconds(DetailRounds, [&] {
        table.groupAlike = 1;
        table.initialise(nullptr);
        table.setGroupAlike(0);
    });
    const int ungroupedRows = table.rowCount();
    const double regroupMs = BestMilliseconds(DetailRounds, [&] {
        table.setGroupAlike(0);
        table.setGroupAlike(1);
    });
    const int regroupedRows = table.rowCount();
    std::vector<int> all;
    for (int r = 0; r < table.rowCount(); ++r)
        all.push_back(r);
    const DistributionWeights weights;
    QuietPrompts prompts;
    const double before = table.computeTotal();
    const double distributeMs = BestMilliseconds(DetailRounds, [&] {
        table.distributeAmount(all, 1000.0, &weights, prompts);
    });
    const double after = table.computeTotal();
    std::printf("%d job items of %d kinds into %d rows (buildRows and refresh): %.1f ms\n", items, kinds, groupedRows,
                buildMs);
    std::printf("  ungrouped into %d rows (with a fresh build): %.1f ms\n", ungroupedRows, ungroupMs);
    std::printf("  ungrouped and regrouped into %d rows: %.1f ms\n", regroupedRows, regroupMs);
    std::printf("  1,000.00 distributed over every row: %.1f ms (total %.2f -> %.2f over %d rounds)\n", distributeMs,
                before, after, DetailRounds);
}

} // namespace

int main(int argc, char** argv)
{
    const int items = argc > 1 ? std::atoi(argv[1]) : 5000;
    RegisterCostingBenchClasses();
    // Fifty kinds of straight, so that alike items group into rows of a hundred; then every item its own.
    BenchCostDetail(items, 50);
    BenchCostDetail(items, items);
    return 0;
}
