/*
 * Sets up a throwaway environment for benchmarks that read remnant files. The constructor
 * registers the classes, makes its own database the current one, creates the folders and points
 * the program paths at them; write then fills the store, and the destructor deletes the files and
 * folders. The current database and the program paths are shared by the whole program, so a second
 * store alive at the same time would take them over.
 */
#pragma once
// The remnant benchmarks' store: a database with the material STEEL 1.0 and a remnant folder of its own in
// the temporary folder, filled with n remnant files R00000.rem ... (1000 + i % 500 by 500, i % 100 used),
// removed again at the end.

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
#include "nesting/RemnantRecord.h"
#include "nesting/Sheet.h"
#include "tables/machines/MachineTables.h"
#include "tables/machines/RectangleParts.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialTable.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

inline double RemnantBenchNow()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

class RemnantBenchStore {
public:
    explicit RemnantBenchStore(const char* tag)
    {
        RegisterPersistentClasses();
        RegisterGeometryClasses();
        RegisterMachineTables();
        RegisterMaterialTable();
        RegisterJobClasses();
        RegisterCutPathClasses();
        RegisterNestingClasses();
        InstallDatabaseMerger();
        SetCurrentDatabase(&database);
        auto* steel = new Material;
        steel->name = "STEEL";
        steel->gauges.insertAt(new Gauge(1.0, 0), -1);
        MaterialsOf(database)->addMaterial(steel);

        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        // The process id keeps two runs of one benchmark apart. The path from GetTempPathA ends
        // with a backslash, so the tag follows directly.
        folder = std::string(temp) + tag + "-" + std::to_string(GetCurrentProcessId());
        store = folder + "\\REMNANTS";
        CreateDirectoryA(folder.c_str(), nullptr);
        CreateDirectoryA(store.c_str(), nullptr);
        ProgramPaths& paths = TheProgramPaths();
        paths.reset();
        paths.addPath(PathDatabase, folder.c_str());
        paths.addPath(PathRemnants, store.c_str());
        paths.loaded = 1;
    }
    ~RemnantBenchStore()
    {
        // RemoveDirectoryA takes only empty folders, so the files go first, then the inner folder,
        // then the outer one. The current database is unset before the member it points to is
        // destroyed.
        for (int i = 0; i < written; ++i)
            DeleteFileA(path(i).c_str());
        RemoveDirectoryA(store.c_str());
        RemoveDirectoryA(folder.c_str());
        SetCurrentDatabase(nullptr);
    }
    // A copy would delete the same files and unset the current database when it ends.
    RemnantBenchStore(const RemnantBenchStore&) = delete;
    RemnantBenchStore& operator=(const RemnantBenchStore&) = delete;

    // Answers the seconds it took.
    double write(int n)
    {
        // The time covers building each sheet and record as well as writing it. File 507, for
        // example, is 1007 by 500 and 7 percent used.
        const double start = RemnantBenchNow();
        for (int i = 0; i < n; ++i) {
            Sheet sheet(0, 0, MakeRectanglePart(Extent::fromBounds(0, 0, 1000 + i % 500, 500), IslandOuter, "CT", 0),
                        nullptr, nullptr);
            RemnantRecord record(sheet);
            record.usedPercent = i % 100;
            sheet.writeRemnantFile(path(i).c_str(), &record, 1);
        }
        // The destructor deletes this many names, counted from R00000.
        written = n;
        return RemnantBenchNow() - start;
    }
    std::string path(int i) const
    {
        char name[32];
        std::snprintf(name, sizeof name, "R%05d", i);
        return store + "\\" + name + ".rem";
    }

    Database database;
    std::string folder;
    std::string store;

private:
    int written = 0;
};
