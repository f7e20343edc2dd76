// Times the development of a job's items and the sheet fit of their parts:
// - rebuilding a job of 5,000 items, round straights (D 400) and rectangular tapers in turn, each job item
//   taking its developed parts (seam allowances raised, equal parts merged), with the process's peak
//   working set after it;
// - PartRotator::fitToSheet per part over every part of the first 500 items, turned 30 degrees: each of
//   the four strategies (as it is, minimum area, long side, short side) alone on a 1500 x 3000 sheet, and
//   all four in turn on a sheet that none fits, so that every one runs.
// Usage: bench_JobItemDevelopmentBench [items]

#include "database/Database.h"
#include "database/PersistentClasses.h"
#include "database/bench/BenchDatabaseFolder.h"
#include "jobs/bench/BenchJobClasses.h"
#include "foundation/bench/BenchTiming.h"
#include "geometry/ElementIterator.h"
#include "geometry/GeometryClasses.h"
#include "geometry/Part.h"
#include "items/model/ItemClasses.h"
#include "items/rectangular/ItemClass1217.h"
#include "items/rectangular/RectangularItemClasses.h"
#include "items/round/ItemClass1010.h"
#include "items/round/RoundItemClasses.h"
#include "jobs/JobClasses.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "jobs/PartRotator.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/ItemAttachments.h"
#include "tables/components/Seam.h"
#include "tables/components/SeamTable.h"
#include "tables/machines/MachineTables.h"
#include "tables/materials/MaterialTable.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int FitItems = 500;

void StockFixtureSheets()
{
    MaterialTable* table = MaterialsOf(GetDatabase());
    auto* galv = new Material;
    galv->name = "GALV";
    auto* sheet = new Gauge(0.8, 0);
    sheet->sheetSizes = {Size(1250, 2500), Size(1500, 3000)};
    sheet->selectedSheet = 1;
    galv->gauges.insertAt(sheet);
    table->addMaterial(galv);
    SeamsOf(GetDatabase())->add(new Seam("Lock", 8, 12));
}

JobItem* NewJobItem(int i)
{
    auto* jobItem = new JobItem;
    jobItem->material = 0;
    jobItem->gauge = 0;
    jobItem->quantity = 2;
    jobItem->itemType = 1;
    if (i % 2 == 0) {
        auto* straight = new ItemClass1010(40);
        straight->ensureCalculated();
        jobItem->setItem(straight);
    } else {
        auto* taper = new ItemClass1217(1);
        taper->ensureCalculated();
        jobItem->setItem(taper);
    }
    return jobItem;
}

} // namespace

int main(int argc, char** argv)
{
    const int items = argc > 1 ? std::atoi(argv[1]) : 5000;
    RegisterBenchJobClasses();
    BenchDatabaseFolder folder("job-item-development");
    StockFixtureSheets();

    DynPtrArray<JobItem> job;
    for (int i = 0; i < items; ++i)
        job.insertAt(NewJobItem(i));
    int failed = 0;
    int parts = 0;
    const double rebuildMs = BestMilliseconds(1, [&] {
        for (JobItem* jobItem : job)
            failed += jobItem->rebuild() == 1 ? 0 : 1;
    });
    for (const JobItem* jobItem : job)
        parts += jobItem->parts.count();
    std::printf("rebuild of %d items (straights and tapers): %.1f ms, %.3f ms per item, %d job parts, %d failed; "
                "peak working set %.1f MB\n",
                items, rebuildMs, rebuildMs / items, parts, failed, PeakWorkingSetMegabytes());

    std::vector<JobPart*> fitted;
    for (int i = 0; i < std::min(FitItems, job.count()); ++i)
        for (JobPart* part : job.at(i)->parts)
            if (part && part->geometry)
                fitted.push_back(part);
    // The parts turned 30 degrees, so that every strategy has a turn to find; each strategy alone on the
    // 1500 x 3000 sheet, then all four in turn on a sheet none of them fits, where every one runs.
    std::vector<std::unique_ptr<Part>> copies;
    for (JobPart* part : fitted) {
        copies.emplace_back(part->geometry->clone());
        Extent box;
        copies.back()->extents(box, MaskContour);
        copies.back()->rotate(box.centre(), 30, false);
    }
    struct Run {
        const char* name;
        Size sheet;
        std::vector<int> strategies;
    } runs[] = {
        {"as it is", Size(1500, 3000), {0, -1}},
        {"minimum area", Size(1500, 3000), {1, -1}},
        {"long side", Size(1500, 3000), {2, -1}},
        {"short side", Size(1500, 3000), {3, -1}},
        {"all four, none fits", Size(200, 200), {0, 1, 2, 3, -1}},
    };
    for (const Run& run : runs) {
        int fits = 0;
        const double fitMs = BestMilliseconds(3, [&] {
            fits = 0;
            for (auto& copy : copies) {
                PartRotator rotator(copy.get(), 0, 90);
                fits += rotator.fitToSheet(run.sheet, run.strategies.data()) == 0 ? 1 : 0;
            }
        });
        std::printf("fitToSheet %-20s %8.4f ms per part over %zu parts turned 30 degrees (%d fit)\n", run.name,
                    fitMs / double(copies.size()), copies.size(), fits);
    }
    job.deleteAllObjects();
    return failed == 0 ? 0 : 1;
}
