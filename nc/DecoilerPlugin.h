#pragma once
// One decoiler processor plug-in (a .DPL library): loaded by its path, accepted only when it says it is a
// decoiler processor, and created once; every later call goes to the handle it gave. Process and Retrieve
// are looked up afresh at each call, and a missing one answers 0.

#include "database/PluginLibrary.h"
#include "foundation/String.h"

#include <cstdint>
#include <memory>
#include <vector>

class DecoilerPlugin {
public:
    // An empty path loads nothing: it would bind the program's own exports.
    explicit DecoilerPlugin(const char* path);
    ~DecoilerPlugin();
    DecoilerPlugin(const DecoilerPlugin&) = delete;
    DecoilerPlugin& operator=(const DecoilerPlugin&) = delete;

    bool isDecoiler();
    bool isValid() const { return handle != nullptr; }
    String name();
    int process(int code, void* data);
    int retrieve(int code, int index);
    // The path as given.
    const String& path() const { return givenPath; }

private:
    String givenPath;
    std::unique_ptr<PluginLibrary> library;
    void* handle = nullptr;
};

// A usable plug-in of a folder: its path and its display name.
struct DecoilerPluginEntry {
    String path;
    String name;
};

// Every usable "*.dpl" plug-in in the folder of the given plug-in path, by file name order. A file whose
// export table (read as data) lacks IsBrxDecoilerProcessor or Create is never loaded.
std::vector<DecoilerPluginEntry> FindDecoilerPlugins(const char* configuredPluginPath);
