// Times filling the connector list and the connector picker from a table of 5,000 rectangular connectors
// in 50 groups (names with numbers, so the natural order has work to do): the list's rows under their
// group headings on the dimensions page, and the picker's rows by name under the same headings. Each
// figure is the best of five rounds.
// Usage: bench_ConnectorListBench [records]   (default 5,000; needs a display)

#include "controls/bench/BenchHost.h"
#include "database/Database.h"
#include "database/bench/BenchDatabaseFolder.h"
#include "foundation/bench/BenchTiming.h"
#include "framework/Application.h"
#include "tables/components/ConnectorPickers.h"
#include "tables/components/ConnectorTable.h"
#include "tables/further/ComponentEditors.h"
#include "tables/materials/ParameterSet.h"

#include <cstdio>
#include <cstdlib>

namespace {
constexpr int ConnectorBenchRounds = 5;
constexpr int ConnectorBenchGroups = 50;
}  // namespace

int main(int argc, char** argv)
{
    const int records = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5000;
    SetTheApp(new Application(GetModuleHandleA(nullptr)));
    RegisterParameterSetClasses();
    RegisterConnectorTable();
    const BenchDatabaseFolder database("connector-list-bench");
    ConnectorTable table;
    unsigned state = 4711;
    for (int i = 0; i < records; ++i) {
        state = state * 1103515245u + 12345u;
        String name;
        name.format("Flange %u-%d", (state >> 8) % 10000u, i);
        auto* record = new RectangularConnector(name.c_str());
        record->group.format("Group %d", int((state >> 4) % ConnectorBenchGroups));
        record->sizeB = 20 + i % 40;
        table.add(record);
    }

    BenchHost host("Connector list bench");
    auto* list = new ConnectorListView(&host, LayoutRule::constructWithRect(IntRect(0, 0, 760, 280)), 1, table,
                                       ConnectorRectangular, ConnectorPageDimensions);
    int index = 0;
    auto* picker = new ConnectorPicker(&host, LayoutRule::constructWithRect(IntRect(0, 300, 300, 560)), WS_VISIBLE, 2,
                                       &index, &table, ConnectorRectangular, true, true);
    const double listMs = BestMilliseconds(ConnectorBenchRounds, [&] { list->fill(); });
    const double pickerMs = BestMilliseconds(ConnectorBenchRounds, [&] { picker->fill(); });
    PumpBenchMessages();
    std::printf("connectors %d in %d groups\n", records, int(list->groups().names.size()) - 1);
    std::printf("list fill (rows %d): %.1f ms\n", list->rowCount(), listMs);
    std::printf("picker fill (rows %d): %.1f ms\n", picker->listView()->rowCount(), pickerMs);
    return 0;
}
