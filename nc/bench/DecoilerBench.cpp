// Time of a decoiler run of a job of 5,000 straights (two materials, a full-length and a remainder record
// each) through recdecoiler, with the calls per second the host makes.
// Usage: bench_DecoilerBench [plug-in] [repeats]   (default: the built recdecoiler.DPL, 5)

#include "nc/bench/BenchPluginHost.h"
#include "database/Database.h"
#include "jobs/Job.h"
#include "jobs/JobClasses.h"
#include "jobs/JobItem.h"
#include "nc/DecoilerRun.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/DuctSplit.h"
#include "tables/components/SeamTable.h"
#include "tables/components/StiffenerTable.h"
#include "tables/machines/DecoilerSettings.h"
#include "tables/machines/MachineTables.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialTable.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    String folder;
    String plugin = BenchPluginPath(argc, argv, "decoiler/recdecoiler.DPL", folder);
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    RegisterMachineTables();
    RegisterMaterialTable();
    RegisterSeamTable();
    RegisterConnectorTable();
    RegisterStiffenerTable();
    RegisterJobClasses();
    auto* db = new Database;
    SetCurrentDatabase(db);
    MaterialTable& materials = *MaterialsOf(*db);
    for (const char* name : {"GALV", "ALU"}) {
        auto* material = new Material;
        material->name = name;
        material->gauges.insertAt(new Gauge(0.8, 22), -1);
        material->gauges.insertAt(new Gauge(1.0, 20), -1);
        materials.addMaterial(material);
    }
    Job job;
    job.header.name = "BENCH";
    const int straights = 5000;
    for (int i = 0; i < straights; ++i) {
        auto* item = new JobItem;
        item->itemName.format("S%d", i + 1);
        item->itemType = 2;
        item->quantity = 1 + i % 3;
        item->material = (i / 250) % 2;
        item->gauge = (i / 50) % 2;
        item->blankList = new DuctSplit;
        item->blankList->sectionLength = 1500;
        item->blankList->fullSections = 2;
        item->blankList->remainder = 600 + i % 100;
        item->blankList->addPiece(700, {300}, 1);
        item->blankList->addPiece(700, {400}, 2);
        job.items.insertAt(item, -1);
    }
    DecoilerSettings settings;
    settings.pluginFile = plugin;
    settings.outputToCnc = 0;
    settings.outputFolder = folder;
    settings.windowChoice = 1;
    settings.windowValuesB[0] = 100;
    String path = settings.outputPath("BENCH");
    double best = 1e9;
    int items = 0;
    for (int r = 0; r < repeats; ++r) {
        DecoilerRun run(path.c_str(), settings);
        if (!run.plugin().isValid()) {
            std::fprintf(stderr, "%s is not a usable decoiler\n", plugin.c_str());
            return 1;
        }
        auto start = std::chrono::steady_clock::now();
        run.run(&job, false, true);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        items = run.report().itemsCounted;
    }
    // Per straight: two queries and two records; per run: open, job start and end, totals, count, close,
    // custom-straight question and one material block at each of the 39 changes.
    const long calls = 4L * straights + 7 + 39;
    std::printf("decoiler run of %d straights (%d counted), %ld calls: %.1f ms, %.0f calls per second\n", straights,
                items, calls, best * 1000, calls / best);
    File(path).remove();
    SetCurrentDatabase(nullptr);
    delete db;
    return 0;
}
