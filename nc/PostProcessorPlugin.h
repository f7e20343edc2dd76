#pragma once
// One loaded post-processor plug-in: the three acceptance checks (IsBrxPostProcessor, FileVersion 15,
// Create answering 1), the host context it was created with, and unloading. Every user of a plug-in (NC
// writing, the NC program reader, the part import, the machine set-up pages) holds one of these.
//
// A plug-in name is resolved only in the machine's folder and the program's plug-in folder, never along
// the system's search path or from the current folder, where a same-named library would be run.

#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <memory>

class PostParameterSource;
class PostProcessorModule;

class PostProcessorPlugin {
public:
    PostProcessorPlugin();
    // Loads at once with no host context of the caller's (a new parameter source is made).
    PostProcessorPlugin(const char* path, const char* hostText, bool interactive);
    ~PostProcessorPlugin();
    PostProcessorPlugin(const PostProcessorPlugin&) = delete;
    PostProcessorPlugin& operator=(const PostProcessorPlugin&) = delete;

    // hostText: the machine folder (becomes the context's hostFolder and is searched for a bare name).
    // The plug-in takes ownership of a context given to it. True when Create answered 1.
    bool load(const char* path, const char* hostText, bool interactive, PostParameterSource* context = nullptr);
    void unload();
    bool isLoaded() const { return createdValue == 1; }
    // The path, or the dictionary's "no post processor".
    String displayName() const;
    String extension();
    String description();
    PostProcessorModule* module() const { return loadedModule.get(); }
    PostParameterSource* hostContext() const { return context.get(); }
    const String& path() const { return pluginPath; }
    int created() const { return createdValue; }

    // The file a plug-in name stands for: the name itself when it is a full path to a file; otherwise its
    // file part in the machine folder, then in the program's plug-in folder. Empty when none exists.
    static String resolvePath(const char* name, const char* machineFolder);
    // The plug-ins beside the machine's own (every "*.VPL" of its folder, by the same rule), or, for a
    // machine that names none yet, those of the program's plug-in folder, loaded quietly one at a time: the
    // paths and descriptions of those that load. A file whose export table (read as data) lacks the
    // plug-in's checks is never loaded, so no other library's start-up code runs.
    static void listPlugins(const char* pluginPath, const char* machineFolder, DynPtrArray<String>& paths,
                            DynPtrArray<String>& descriptions);

private:
    std::unique_ptr<PostProcessorModule> loadedModule;
    String pluginPath;
    int createdValue = 0;
    std::unique_ptr<PostParameterSource> context;
};
