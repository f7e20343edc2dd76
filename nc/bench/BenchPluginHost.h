#pragma once
// The NC benchmarks' start: the program folder as the main path, and the plug-in named on the command line
// or the built one by name, as a full path.

#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "foundation/String.h"

#include <windows.h>

// The plug-in's full path; folder becomes the benchmark's own folder.
inline String BenchPluginPath(int argc, char** argv, const char* builtName, String& folder)
{
    char self[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, self, MAX_PATH);
    folder = FolderPart(n > 0 && n < MAX_PATH ? self : ".", false);
    String plugin = argc > 1 ? String(argv[1]) : folder.plus("../plugins/").plus(builtName);
    char full[MAX_PATH];
    n = GetFullPathNameA(plugin.c_str(), MAX_PATH, full, nullptr);
    if (n > 0 && n < MAX_PATH)
        plugin = full;
    ProgramPaths& paths = TheProgramPaths();
    paths.addPath(PathMain, folder.c_str());
    paths.loaded = 1;
    return plugin;
}
