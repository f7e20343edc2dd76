// Times the specifications:
// - applyToJobItem over 10,000 job items (round straights of sizes spread over the rows, two connectors
//   and a seam each) against a specification of 200 rows, whose right row lies anywhere in it;
// - saving and loading "Specs.BRX" with 300 specifications of 200 rows each, with the file's size.
// Each time is the best of three rounds. Usage: bench_SpecApplicationBench [items] [rows] [specifications]

#include "database/Database.h"
#include "database/bench/BenchDatabaseFolder.h"
#include "foundation/bench/BenchTiming.h"
#include "jobs/SpecApplication.h"
#include "jobs/bench/BenchJobClasses.h"
#include "jobs/bench/BenchStraightItem.h"
#include "tables/further/SpecTable.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int SpecRounds = 3;

// Rows for round ducts of material 0, 25 wider each, every fourth for another class; connectors and
// seams by row.
ParameterSet* BenchSpecification(int rows, int n)
{
    auto* set = new ParameterSet(0, "");
    set->name.format("Specification %d", n);
    set->shortName.format("S%d", n);
    for (int r = 0; r < rows; ++r) {
        ParameterList* row = set->insertList(-1);
        row->value(1000) = r % 7 == 0 ? 2 : 4;
        row->value(3000) = 0;
        row->value(1001) = 100 + 25.0 * r;
        row->value(1005) = r % 4 == 3 ? 2 : 255;
        row->value(3001) = 0;
        row->value(2000) = 1 + r % 2;
        row->value(2001) = 1;
    }
    return set;
}

void BenchApply(int items, int rows)
{
    ParameterSet* spec = BenchSpecification(rows, 0);
    DynPtrArray<JobItem> jobItems;
    for (int i = 0; i < items; ++i) {
        JobItem* item = MakeBenchStraightItem(i, 1);
        item->item->parameter(0)->value = 100 + (i * 37) % (25 * rows);
        item->item->ensureCalculated();
        // Its ends declared by the item, as a job item in the catalogue state has them.
        item->mode = 0;
        item->refreshFromItem(0, 0);
        jobItems.insertAt(item);
    }
    int applied = 0;
    const double ms = BestMilliseconds(SpecRounds, [&] {
        applied = 0;
        for (JobItem* item : jobItems)
            applied += applyToJobItem(*spec, *item) ? 1 : 0;
    });
    std::printf("applyToJobItem over %d job items against %d rows: %.1f ms (%.2f us per item; %d found a row for "
                "every step)\n",
                items, rows, ms, 1000.0 * ms / items, applied);
    jobItems.deleteAllObjects();
    delete spec;
}

void BenchFile(int specifications, int rows)
{
    SpecTable& table = *SpecificationsOf(GetDatabase());
    table.clear();
    for (int n = 0; n < specifications; ++n)
        table.add(BenchSpecification(rows, n));
    bool saved = true;
    const double saveMs = BestMilliseconds(SpecRounds, [&] { saved = saved && table.save(); });
    const long bytes = FileBytes(std::string(table.filePath().c_str()));
    bool loaded = true;
    const double loadMs = BestMilliseconds(SpecRounds, [&] {
        loaded = loaded && table.load(0) && table.count(false) == specifications;
    });
    std::printf("Specs.BRX with %d specifications of %d rows: %.2f MB; save %.1f ms, load %.1f ms%s\n",
                specifications, rows, bytes / 1048576.0, saveMs, loadMs,
                saved && loaded ? "" : " (A SAVE OR LOAD FAILED)");
    table.clear();
}

}  // namespace

int main(int argc, char** argv)
{
    const int items = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int rows = argc > 2 ? std::atoi(argv[2]) : 200;
    const int specifications = argc > 3 ? std::atoi(argv[3]) : 300;
    RegisterBenchJobClasses();
    RegisterSpecTable();
    BenchDatabaseFolder folder("specifications");
    BenchApply(items, rows);
    BenchFile(specifications, rows);
    return 0;
}
