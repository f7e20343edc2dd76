// Times carrying renamed records into catalogue folders of 20, 200 and 2,000 item files (a developed round straight
// each): half of them name the renamed material and specification and are rewritten, half name neither and
// are only read; a second run over the same folder finds nothing left to rewrite. Usage:
// bench_RenamePropagationBench [items]

#include "database/Database.h"
#include "database/DatabaseMerger.h"
#include "database/bench/BenchDatabaseFolder.h"
#include "foundation/bench/BenchTiming.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "jobs/RenamePropagation.h"
#include "jobs/bench/BenchJobClasses.h"
#include "jobs/bench/BenchStraightItem.h"
#include "tables/further/RenameSet.h"
#include "tables/further/SpecTable.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/SupplierTable.h"
#include "tables/materials/TimeTable.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

Material* Sheet(const char* name)
{
    auto* material = new Material(MaterialSheet);
    material->name = name;
    material->addGauge(new Gauge(0.8, 0));
    return material;
}

double Milliseconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double BenchRenames(int items)
{
    BenchDatabaseFolder folder("rename-propagation");
    Database& db = GetDatabase();
    db.nameTimingTables();
    MaterialTable& materials = *MaterialsOf(db);
    SpecTable& specs = *SpecificationsOf(db);
    // The records every size names: made by the first, their names given back after each.
    if (materials.materialCount() == 0) {
        materials.addMaterial(Sheet("Galv"));
        materials.addMaterial(Sheet("Alu"));
        specs.add(new ParameterSet(0, "Medium"));
        specs.add(new ParameterSet(0, "Low"));
    }
    const std::string items_folder = folder.path + "\\Items\\";
    CreateDirectoryA(items_folder.c_str(), nullptr);
    bool ok = true;
    for (int i = 0; i < items; ++i) {
        std::unique_ptr<JobItem> item(MakeBenchStraightItem(i, 2));
        const bool renamed = i % 2 == 0;
        item->material = renamed ? 0 : 1;
        for (JobPart* part : item->parts)
            part->material = item->material;
        item->specificationIndex = renamed ? 1 : 2;
        ok = ok && item->saveToFile((items_folder + "I" + std::to_string(i) + ".ITM").c_str(), 0) == 1;
    }
    RenameSet set;
    set.snapshotMaterials(materials);
    set.snapshotSpecs(specs);
    materials.materialSlot(0)->name = "Galvanised";
    specs.recordOrNull(1)->name = "Middle";
    set.compareMaterials(materials);
    set.compareSpecs(specs);

    RenamePropagation first(set);
    const double firstMs = Milliseconds([&] { first.updateItemFolder(items_folder.c_str()); });
    RenamePropagation second(set);
    const double secondMs = Milliseconds([&] { second.updateItemFolder(items_folder.c_str()); });
    ok = ok && first.itemFilesWritten == (items + 1) / 2 && second.itemFilesWritten == 0;
    std::printf("renames over %d item files: %.1f ms (%d rewritten), again %.1f ms (%d rewritten)%s\n", items, firstMs,
                first.itemFilesWritten, secondMs, second.itemFilesWritten, ok ? "" : " (A WRITE OR COUNT FAILED)");
    std::printf("  per file %.2f ms, then %.2f ms; peak working set %.1f MB\n", firstMs / items, secondMs / items,
                PeakWorkingSetMegabytes());
    materials.materialSlot(0)->name = "Galv";
    specs.recordOrNull(1)->name = "Medium";
    return firstMs;
}

}  // namespace

int main(int argc, char** argv)
{
    const int items = argc > 1 ? std::max(20, std::atoi(argv[1])) : 2000;
    RegisterBenchJobClasses();
    RegisterSpecTable();
    RegisterSupplierTable();
    RegisterTimeTables();
    InstallDatabaseMerger();
    // A hundredth, a tenth and all the files, and the growth per 10x.
    double before = 0;
    for (const int size : {items / 100, items / 10, items}) {
        const double ms = BenchRenames(size);
        if (before > 0)
            std::printf("  growth x%.1f for x10 the files%s\n", ms / before,
                        size == items ? " (bound: 2,000 files in 2 s)" : "");
        before = ms;
    }
    return 0;
}
