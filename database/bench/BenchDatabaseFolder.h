#pragma once
// A fresh temporary folder made the database folder of a benchmark run, as if the database had been
// loaded, so that the tables load and save there; the folder goes with the object.

#include "database/Database.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"

#include <windows.h>

#include <string>

class BenchDatabaseFolder {
public:
    explicit BenchDatabaseFolder(const char* name)
    {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        path = std::string(temp) + name + "-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(path.c_str(), nullptr);
        ProgramPaths& paths = TheProgramPaths();
        paths.addPath(PathDatabase, path.c_str());
        paths.loaded = 1;
        GetDatabase().loaded = 1;
    }
    ~BenchDatabaseFolder() { File::removeFolder(path.c_str(), false); }
    BenchDatabaseFolder(const BenchDatabaseFolder&) = delete;
    BenchDatabaseFolder& operator=(const BenchDatabaseFolder&) = delete;

    std::string path;
};
