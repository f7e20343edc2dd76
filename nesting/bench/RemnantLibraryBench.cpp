// The remnant library on a folder of 2,000 remnant files: its first scan reads every file's record, the
// second finds every write time unchanged and reads none; then the time to read one remnant and draw its
// large and small thumbnails, per file.
// Usage: bench_RemnantLibraryBench [count]

#include "cutpaths/CutPathClasses.h"
#include "database/Database.h"
#include "database/DatabaseMerger.h"
#include "database/PersistentClasses.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "geometry/GeometryClasses.h"
#include "geometry/Island.h"
#include "jobs/JobClasses.h"
#include "nesting/NestingClasses.h"
#include "nesting/RemnantLibrary.h"
#include "nesting/RemnantThumbnail.h"
#include "nesting/Sheet.h"
#include "tables/machines/MachineTables.h"
#include "tables/machines/RectangleParts.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialTable.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

double LibraryBenchNow()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

int main(int argc, char** argv)
{
    const int n = argc > 1 ? std::atoi(argv[1]) : 2000;
    RegisterPersistentClasses();
    RegisterGeometryClasses();
    RegisterMachineTables();
    RegisterMaterialTable();
    RegisterJobClasses();
    RegisterCutPathClasses();
    RegisterNestingClasses();
    InstallDatabaseMerger();
    Database database;
    SetCurrentDatabase(&database);
    auto* steel = new Material;
    steel->name = "STEEL";
    steel->gauges.insertAt(new Gauge(1.0, 0), -1);
    MaterialsOf(database)->addMaterial(steel);

    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "remnant-library-bench-" + std::to_string(GetCurrentProcessId());
    const std::string store = folder + "\\REMNANTS";
    CreateDirectoryA(folder.c_str(), nullptr);
    CreateDirectoryA(store.c_str(), nullptr);
    ProgramPaths& paths = TheProgramPaths();
    paths.reset();
    paths.addPath(PathDatabase, folder.c_str());
    paths.addPath(PathRemnants, store.c_str());
    paths.loaded = 1;

    double t0 = LibraryBenchNow();
    char name[32];
    for (int i = 0; i < n; ++i) {
        std::snprintf(name, sizeof name, "R%05d", i);
        Sheet sheet(0, 0, MakeRectanglePart(Extent::fromBounds(0, 0, 1000 + i % 500, 500), IslandOuter, "CT", 0),
                    nullptr, nullptr);
        RemnantRecord record(sheet);
        record.usedPercent = i % 100;
        sheet.writeRemnantFile((store + "\\" + name + ".rem").c_str(), &record, 1);
    }
    const double written = LibraryBenchNow() - t0;

    RemnantFolderRecords library(store.c_str());
    RemnantFilter filter;
    filter.material = "STEEL";
    filter.thickness = 1.0;
    t0 = LibraryBenchNow();
    library.scan(nullptr, filter);
    const double first = LibraryBenchNow() - t0;
    t0 = LibraryBenchNow();
    library.scan(nullptr, filter);
    const double second = LibraryBenchNow() - t0;

    const int drawn = n < 200 ? n : 200;
    t0 = LibraryBenchNow();
    for (int i = 0; i < drawn; ++i) {
        RemnantRecord* record = library.record(i);
        Sheet sheet;
        if (!sheet.readRemnantFile(library.remnantPath(*record).c_str(), nullptr))
            continue;
        RemnantThumbnail thumbnail = MakeRemnantThumbnail(sheet, *record, 32, 16, false);
        FreeRemnantThumbnail(thumbnail);
    }
    const double thumbnails = LibraryBenchNow() - t0;

    std::printf("remnant files written: %d in %.1f ms\n", n, written * 1000);
    std::printf("library scan, first:  %.1f ms (%d records)\n", first * 1000, library.count());
    std::printf("library scan, second: %.1f ms\n", second * 1000);
    std::printf("thumbnails (read, 32 and 16 pixels): %.2f ms per file over %d files\n",
                drawn ? thumbnails * 1000 / drawn : 0.0, drawn);

    for (int i = 0; i < n; ++i) {
        std::snprintf(name, sizeof name, "R%05d", i);
        DeleteFileA((store + "\\" + name + ".rem").c_str());
    }
    RemoveDirectoryA(store.c_str());
    RemoveDirectoryA(folder.c_str());
    SetCurrentDatabase(nullptr);
    return 0;
}
