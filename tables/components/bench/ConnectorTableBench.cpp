// Times the connector table:
// - save and load of 5,000 connectors (the three classes in turn) with 10 draw-parameter rows each,
//   beside a raw read of the same file;
// - 10,000 findOrAsk calls that find their connector (nothing to ask), names spread over the table, as an
//   item file or import naming connectors does; as time per call.
// Each figure is the best of five rounds. Usage: bench_ConnectorTableBench [connectors] [calls]

#include "database/Database.h"
#include "database/bench/BenchDatabaseFolder.h"
#include "foundation/ProgramPaths.h"
#include "foundation/bench/BenchTiming.h"
#include "tables/components/ConnectorTable.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/ParameterSet.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {


constexpr int Rounds = 5;
int RowsEach = 10;

// Names share their first characters in groups, as shops name flanges, so the 8-character key has work.
String NameOf(int i)
{
    String name;
    name.format("F%05d flange %d", i, i % 7);
    return name;
}

void FillTable(ConnectorTable& table, int connectors)
{
    for (int i = 0; i < connectors; ++i) {
        int type = i % 3;
        table.create(type, NameOf(i).c_str(), 20 + i % 50, type ? 10 : 0, 0, 0, i % 9, 5, 6, nullptr);
        Connector* c = table.recordOrNull(i + 1);
        c->drawParameters->lists.deleteAllObjects();
        for (int r = 0; r < RowsEach; ++r) {
            ParameterList* row = c->drawParameters->insertList(-1);
            row->value(1) = 100.0 * (r + 1);
            row->value(2) = 99999;
            for (int id = 3; id <= 9; ++id)
                row->value(id) = r + id;
        }
    }
}

void BenchFile(int connectors)
{
    ConnectorTable table;
    FillTable(table, connectors);
    bool saved = true;
    double saveMs = BestMilliseconds(Rounds, [&] { saved = saved && table.save(); });
    String path = table.filePath();
    long bytes = FileBytes(path.c_str());

    bool loaded = true;
    ConnectorTable reader;
    double loadMs = BestMilliseconds(Rounds, [&] { loaded = loaded && reader.load(0); });
    loaded = loaded && reader.count(false) == connectors;

    double rawMs = RawReadMilliseconds(Rounds, {path.c_str()});
    std::printf("Connectr.BRX: %d connectors x %d draw rows, %.2f MB%s\n", connectors, RowsEach, bytes / 1048576.0,
                saved && loaded ? "" : " (A SAVE OR LOAD FAILED)");
    std::printf("  save %.2f ms, load %.2f ms, raw read of the file %.2f ms (load = %.1f x raw read)\n", saveMs,
                loadMs, rawMs, rawMs > 0 ? loadMs / rawMs : 0.0);
}

void BenchFindOrAsk(int connectors, int calls)
{
    ConnectorTable table;
    FillTable(table, connectors);
    long found = 0;
    double ms = BestMilliseconds(Rounds, [&] {
        for (int n = 0; n < calls; ++n) {
            int i = int((n * 7919L) % connectors);
            int type = i % 3;
            found += table.findOrAsk(type, NameOf(i).c_str(), 20 + i % 50, 10, 0, 0, 0) == i + 1;
        }
    });
    std::printf("findOrAsk over %d connectors, %d calls that find (nothing asked): %.2f ms, %.2f us per call "
                "(%ld of %d found the right one)\n",
                connectors, calls, ms, ms * 1000.0 / calls, found / Rounds, calls);
}

} // namespace

int main(int argc, char** argv)
{
    int connectors = argc > 1 ? std::atoi(argv[1]) : 5000;
    int calls = argc > 2 ? std::atoi(argv[2]) : 10000;
    RowsEach = argc > 3 ? std::atoi(argv[3]) : RowsEach;
    RegisterParameterSetClasses();
    RegisterConnectorTable();

    const BenchDatabaseFolder database("connector-bench");

    BenchFile(connectors);
    BenchFindOrAsk(connectors, calls);
    return 0;
}
