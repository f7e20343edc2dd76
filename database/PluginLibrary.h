#pragma once
// A dynamic library whose exports are called by name with one integer argument; the post-processor and
// decoiler plug-in hosts build on it.

#include "foundation/String.h"

struct HINSTANCE__;

class PluginLibrary {
public:
    // Loads the library by its full path (a relative name is taken from the working folder, never from
    // the system's search path). An empty name binds the program itself. A library that cannot be loaded
    // is reported once, here (unless quiet), and every later call answers 0.
    explicit PluginLibrary(const char* name, bool quiet = false);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    // The export's answer; 0 when the library is not loaded or the export is missing (reported unless
    // quiet).
    int call(const char* exportName, int argument, bool quiet);
    // The export's address, looked up now; null when the library is not loaded or the export is missing
    // (reported unless quiet). The caller casts it to the export's own type.
    void* lookUp(const char* exportName, bool quiet);
    bool isLoaded() const { return module != nullptr; }
    const String& path() const { return fullPath; }

    String name;

private:
    String fullPath;
    HINSTANCE__* module = nullptr;
    bool ownModule = false; // the program itself: never freed
};

// The process-wide empty text: the module name of resources that lie in the program itself.
const String& GlobalEmptyString();
