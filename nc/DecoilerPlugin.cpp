/*
 * Binds a plug-in library's exports by name, drives one processor object through them, and lists
 * the usable plug-ins of a folder. The constructor checks the library's kind before it creates
 * anything, and the handle it ends with decides whether process and retrieve reach the library or
 * answer 0. The folder search builds a short-lived instance for each library that passes the
 * export test.
 */
#include "nc/DecoilerPlugin.h"

#include "foundation/CursorList.h"
#include "foundation/File.h"
#include "foundation/LibraryExports.h"
#include "plugins/common/DecoilerAbi.h"

namespace {

using DplNameExport = const char*(__cdecl*)(int32_t);
using DplCreateExport = void*(__cdecl*)(int32_t);
using DplDestroyExport = void(__cdecl*)(void*);
using DplProcessExport = int32_t(__cdecl*)(void*, int32_t, void*);
using DplRetrieveExport = int32_t(__cdecl*)(void*, int32_t, int32_t);

constexpr int DplProtocol = 3;

}  // namespace

DecoilerPlugin::DecoilerPlugin(const char* path) : givenPath(path ? path : "")
{
    if (givenPath.isEmpty())
        return;
    library = std::make_unique<PluginLibrary>(givenPath.c_str(), true);
    if (!library->isLoaded() || !isDecoiler())
        return;
    // A missing Create and a Create that returns null end the same way: the handle stays null and
    // isValid() answers false.
    if (auto create = reinterpret_cast<DplCreateExport>(library->lookUp("Create", true)))
        handle = create(0);
}

DecoilerPlugin::~DecoilerPlugin()
{
    // Destroy is looked up in the library, so it has to run before the library object is reset.
    if (handle) {
        if (auto destroy = reinterpret_cast<DplDestroyExport>(library->lookUp("Destroy", true)))
            destroy(handle);
        handle = nullptr;
    }
    library.reset();
}

bool DecoilerPlugin::isDecoiler()
{
    // The answer must be above 2: 3 is accepted, while 2 or 0 is not.
    return library && library->isLoaded() && library->call("IsBrxDecoilerProcessor", DplProtocol, true) > 2;
}

String DecoilerPlugin::name()
{
    if (!library || !library->isLoaded())
        return String("");
    auto function = reinterpret_cast<DplNameExport>(library->lookUp("BrxDecoilerProcessorName", true));
    const char* text = function ? function(DplProtocol) : nullptr;
    return String(text ? text : "");
}

int DecoilerPlugin::process(int code, void* data)
{
    // The constructor sets the handle only after the library has loaded, so a non-null handle also
    // vouches for the library pointer used below.
    if (!handle)
        return 0;
    auto function = reinterpret_cast<DplProcessExport>(library->lookUp("Process", true));
    return function ? function(handle, code, data) : 0;
}

int DecoilerPlugin::retrieve(int code, int index)
{
    if (!handle)
        return 0;
    auto function = reinterpret_cast<DplRetrieveExport>(library->lookUp("Retrieve", true));
    return function ? function(handle, code, index) : 0;
}

std::vector<DecoilerPluginEntry> FindDecoilerPlugins(const char* configuredPluginPath)
{
    std::vector<DecoilerPluginEntry> found;
    if (!configuredPluginPath || !*configuredPluginPath)
        return found;
    String folder = FolderPart(configuredPluginPath, false);
    CursorList<String> names;
    ListFolder(folder.c_str(), "*.dpl", ListFiles, names);
    for (int i = 0; i < names.count(); ++i) {
        String candidate = folder.plusString(names.at(i));
        // Loading a library runs its start-up code: only one that exports the decoiler's entry points is.
        if (!LibraryExportsAll(candidate.c_str(), {"IsBrxDecoilerProcessor", "Create"}))
            continue;
        // Lives for one pass of the loop, so its handle is given back before the next candidate is
        // loaded.
        DecoilerPlugin plugin(candidate.c_str());
        if (plugin.isValid())
            found.push_back({candidate, plugin.name()});
    }
    return found;
}
