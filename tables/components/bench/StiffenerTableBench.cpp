// Times the stiffener table:
// - save and load of 2,000 stiffeners with 20 bar rows each, beside a raw read of the same file;
// - 100,000 barsForSize calls over sizes spread across the rows, as placing stiffening positions along the
//   ducts of a large job does; as time per call.
// Each figure is the best of five rounds. Usage: bench_StiffenerTableBench [stiffeners] [rows] [calls]

#include "database/Database.h"
#include "database/bench/BenchDatabaseFolder.h"
#include "foundation/bench/BenchTiming.h"
#include "tables/components/StiffenerTable.h"
#include "tables/materials/ParameterSet.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int StiffenerRounds = 5;

// Rows of bar counts every 100 up to rows x 100.
void FillStiffeners(StiffenerTable& table, int stiffeners, int rows)
{
    for (int i = 0; i < stiffeners; ++i) {
        String name;
        name.format("Stiffener %d", i);
        auto* s = new Stiffener(name.c_str());
        s->frameLongAllowance = 50;
        s->frameShortAllowance = 40;
        s->barAncillary = 1 + i % 7;
        for (int r = 0; r < rows; ++r) {
            ParameterList* row = s->barsBySize->insertList(-1);
            row->value(Stiffener::SizeParameter) = 100.0 * (r + 1);
            row->value(Stiffener::BarCountParameter) = r / 4 + 1;
        }
        table.add(s);
    }
}

void BenchStiffenerFile(int stiffeners, int rows)
{
    StiffenerTable table;
    FillStiffeners(table, stiffeners, rows);
    bool saved = true;
    double saveMs = BestMilliseconds(StiffenerRounds, [&] { saved = saved && table.save(); });
    String path = table.filePath();
    long bytes = FileBytes(path.c_str());

    bool loaded = true;
    StiffenerTable reader;
    double loadMs = BestMilliseconds(StiffenerRounds, [&] { loaded = loaded && reader.load(0); });
    loaded = loaded && reader.count(false) == stiffeners;

    double rawMs = RawReadMilliseconds(StiffenerRounds, {path.c_str()});
    std::printf("STIFFNER.BRX: %d stiffeners x %d bar rows, %.2f MB%s\n", stiffeners, rows, bytes / 1048576.0,
                saved && loaded ? "" : " (A SAVE OR LOAD FAILED)");
    std::printf("  save %.2f ms, load %.2f ms, raw read of the file %.2f ms (load = %.1f x raw read)\n", saveMs,
                loadMs, rawMs, rawMs > 0 ? loadMs / rawMs : 0.0);
}

void BenchBarsForSize(int rows, int calls)
{
    StiffenerTable table;
    FillStiffeners(table, 1, rows);
    const Stiffener& s = table.record(1);
    long bars = 0;
    double ms = BestMilliseconds(StiffenerRounds, [&] {
        for (int n = 0; n < calls; ++n)
            bars += s.barsForSize(double((n * 7919L) % (rows * 100 + 50)));
    });
    std::printf("barsForSize over %d rows, %d calls: %.2f ms, %.3f us per call (checksum %ld)\n", rows, calls, ms,
                ms * 1000.0 / calls, bars / StiffenerRounds);
}

} // namespace

int main(int argc, char** argv)
{
    int stiffeners = argc > 1 ? std::atoi(argv[1]) : 2000;
    int rows = argc > 2 ? std::atoi(argv[2]) : 20;
    int calls = argc > 3 ? std::atoi(argv[3]) : 100000;
    RegisterParameterSetClasses();
    RegisterStiffenerTable();

    const BenchDatabaseFolder database("stiffener-bench");

    BenchStiffenerFile(stiffeners, rows);
    BenchBarsForSize(rows, calls);
    return 0;
}
