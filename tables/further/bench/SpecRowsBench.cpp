// Times the specification row list over a table of 300 specifications of 200 rows each (two materials,
// two shapes, sizes in steps): filling the list with the rows of one view of every specification in turn,
// and the printout of one specification (every material, shape and class section with its rows). Each
// figure is the best of five rounds.
// Usage: bench_SpecRowsBench [specifications] [rows]   (defaults 300 and 200; needs a display)

#include "controls/bench/BenchHost.h"
#include "database/Database.h"
#include "database/TablePrintout.h"
#include "database/bench/BenchDatabaseFolder.h"
#include "foundation/bench/BenchTiming.h"
#include "framework/Application.h"
#include "framework/LayoutRule.h"
#include "tables/components/ConnectorTable.h"
#include "tables/further/SpecRowEditors.h"
#include "tables/further/SpecRows.h"
#include "tables/further/SpecTable.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/ParameterSet.h"

#include <cstdio>
#include <cstdlib>

namespace {
constexpr int SpecBenchRounds = 5;
}  // namespace

int main(int argc, char** argv)
{
    const int specifications = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const int rows = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
    SetTheApp(new Application(GetModuleHandleA(nullptr)));
    RegisterMaterialTable();
    RegisterConnectorTable();
    RegisterSpecTable();
    const BenchDatabaseFolder database("spec-rows-bench");
    MaterialTable& materials = *MaterialsOf(GetDatabase());
    for (const char* name : {"Galvanised", "Steel"}) {
        auto* m = new Material;
        m->name = name;
        m->gauges.insertAt(new Gauge(0.8, 0), -1);
        m->gauges.insertAt(new Gauge(1.0, 0), -1);
        materials.addMaterial(m);
    }
    ConnectorsOf(GetDatabase())->add(new RectangularConnector("Flange"));
    SpecTable table;
    for (int s = 0; s < specifications; ++s) {
        String name;
        name.format("Spec %d", s);
        auto* spec = new ParameterSet(0, name.c_str());
        spec->mode = 1;
        for (int r = 0; r < rows; ++r) {
            ParameterList* row = spec->insertList(-1);
            row->value(1000) = r % 4 < 2 ? 2 : 4;
            row->value(3000) = r % 2;
            row->value(1001) = 100 + 50 * (r / 4);
            row->value(1003) = 100 + 25 * (r % 7);
            row->value(3001) = r % 2;
            row->value(2000) = 1;
        }
        table.add(spec);
    }

    BenchHost host("Specification rows bench");
    auto* list = new SpecRowListView(&host, LayoutRule::constructWithRect(IntRect(0, 0, 760, 400)),
                                     WS_CHILD | WS_VISIBLE | WS_BORDER, 1);
    int shown = 0;
    const double fillMs = BestMilliseconds(SpecBenchRounds, [&] {
        shown = 0;
        for (int s = 1; s <= table.count(true); ++s) {
            list->setView(table.recordOrNull(s), 2, 0, 0, 255);
            shown += list->itemCount();
        }
    });
    size_t pieces = 0;
    const double printMs = BestMilliseconds(SpecBenchRounds, [&] {
        TablePrintout out("Specifications");
        PrintSpecifications(out, table, {1}, SpecRowTables::current());
        pieces = out.pieces.size();
    });
    PumpBenchMessages();
    std::printf("specifications %d x rows %d\n", specifications, rows);
    std::printf("row list filled for every specification (%d lines): %.1f ms\n", shown, fillMs);
    std::printf("printout of one specification (%zu pieces): %.1f ms\n", pieces, printMs);
    return 0;
}
