/*
 * Turns a plug-in name into a loaded, accepted and created post processor, and takes it down
 * again. load resolves the name to an existing file, opens it as a module, puts it through the
 * checks and hands Create a host context; the first failure ends the chain with a message.
 * createdValue records the outcome and decides whether unload must call Destroy. listPlugins runs
 * the same load quietly on each candidate in a folder, using a temporary object.
 */
#include "nc/PostProcessorPlugin.h"

#include "foundation/CursorList.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/LibraryExports.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "nc/PostParameterSource.h"
#include "nc/PostProcessorModule.h"

namespace {
enum : int {
    MsgWrongKind = 249, MsgLoadTitle = 290, MsgNoPostProcessor = 303, MsgVersion = 717, MsgNotAPostProcessor = 941,
    MsgPostProcessorMissing = 942, MsgRequired = 1176, MsgPostProcessorRefused = 9140
};
enum : unsigned { PluginTaskModal = 0x2000 };

// "C:/a.VPL" and "/a.VPL" pass. "C:a.VPL" and "sub/a.VPL" don't, because they depend on a current
// folder.
bool PluginIsFullPath(const char* name)
{
    if (!name || !name[0])
        return false;
    bool slash0 = name[0] == '/' || name[0] == '\\';
    bool drive = ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')) && name[1] == ':' &&
                 (name[2] == '/' || name[2] == '\\');
    return slash0 || drive;
}

// A folder text ending in its separator.
String PluginFolderText(const char* folder)
{
    String text(folder ? folder : "");
    // An empty folder stays empty; with a separator added it would turn into the root folder.
    if (!text.isEmpty() && text.lastChar() != '/' && text.lastChar() != '\\')
        text.appendChar('/');
    return text;
}
}

PostProcessorPlugin::PostProcessorPlugin() = default;

PostProcessorPlugin::PostProcessorPlugin(const char* path, const char* hostText, bool interactive)
{
    if (path)
        load(path, hostText, interactive, nullptr);
}

PostProcessorPlugin::~PostProcessorPlugin()
{
    unload();
}

String PostProcessorPlugin::resolvePath(const char* name, const char* machineFolder)
{
    if (!name || !name[0])
        return String();
    // A full path to a file that no longer exists is not the end: "D:/old/a.VPL" goes on as
    // "a.VPL" in the two folders below.
    if (PluginIsFullPath(name) && FileExists(name))
        return String(name);
    String file = FileNamePart(name, true);
    if (file.isEmpty())
        return String();
    String inMachine = PluginFolderText(machineFolder);
    // A relative machine folder is skipped, as it would be looked up from the current folder.
    if (!inMachine.isEmpty() && PluginIsFullPath(inMachine.c_str())) {
        inMachine.appendString(file);
        if (FileExists(inMachine.c_str()))
            return inMachine;
    }
    String inProgram;
    ProgramPaths::pathString(inProgram, PathMain, file.c_str());
    if (PluginIsFullPath(inProgram.c_str()) && FileExists(inProgram.c_str()))
        return inProgram;
    return String();
}

bool PostProcessorPlugin::load(const char* path, const char* hostText, bool interactive, PostParameterSource* given)
{
    // Ownership is taken before anything can return, so a given context is freed on every failing
    // path too. It must not be the context already held here, because unload frees that one.
    std::unique_ptr<PostParameterSource> offered(given);
    unload();
    pluginPath = String();
    if (!path)
        return false;

    const Dictionary& texts = TheDictionary();
    String message;
    String resolved = resolvePath(path, hostText);
    if (resolved.isEmpty()) {
        message.format("%s\n\n  [%s]", texts.text(MsgPostProcessorMissing), path);
    } else {
        // Quiet: a file that will not load is told once, below, as not being a post processor.
        loadedModule = std::make_unique<PostProcessorModule>(resolved.c_str(), true);
        auto isPost = reinterpret_cast<PplIsBrxPostProcessorExport>(loadedModule->lookUp("IsBrxPostProcessor", true));
        // The checks run in order and stop at the first failure. A missing FileVersion counts as
        // version 0 and is refused; a plug-in answering 14 where 15 is required gets a message
        // naming both numbers.
        auto version = reinterpret_cast<PplFileVersionExport>(loadedModule->lookUp("FileVersion", true));
        int answered = 0;
        if (!isPost || !isPost()) {
            message.format("%s\n\n  [%s]", texts.text(MsgNotAPostProcessor), resolved.c_str());
        } else if ((answered = version ? version() : 0) != PPL_FILE_VERSION) {
            message.format("%s\n", texts.text(MsgWrongKind));
            message.appendFormat("%s: %s %i\n", texts.text(MsgRequired), texts.text(MsgVersion), PPL_FILE_VERSION);
            message.appendFormat("%s: %s %i", resolved.c_str(), texts.text(MsgVersion), answered);
        } else {
            // The context is stored, and its folder set, before Create runs: the plug-in may read
            // the folder during Create and hold on to the address afterwards.
            context = offered ? std::move(offered) : std::make_unique<PostParameterSource>();
            if (hostText)
                context->setHostFolder(hostText);
            auto create = reinterpret_cast<PplCreateExport>(loadedModule->lookUp("Create", !interactive));
            // A missing Create gives 0 and is treated like a refusal.
            createdValue = create ? create(context.get()) : 0;
            // Any non-zero answer keeps the path and the context, and obliges unload to call
            // Destroy. Only an answer of 1 makes load return true.
            if (createdValue != 0) {
                pluginPath = resolved;
            } else {
                // A plug-in that needs its settings (userpost's MACHINE.CFG) refuses without them: say where.
                const char* folder = context->hostFolder;
                message.format("%s\n\n  [%s]", texts.text(MsgPostProcessorRefused), resolved.c_str());
                if (folder && folder[0])
                    message.appendFormat("\n  [%s]", folder);
                // Released only after the message has taken the folder text, which belongs to the
                // context.
                context.reset();
            }
        }
    }
    // A load that isn't interactive drops the message, and the caller learns of the failure from
    // the return value alone.
    if (interactive && !message.isEmpty())
        FoundationMessage(message.c_str(), texts.text(MsgLoadTitle), HookOk | HookIconError | PluginTaskModal);
    return createdValue == 1;
}

// The order matters: Destroy needs the library's code still loaded, and the context goes last
// because the plug-in was given its address. With createdValue back at 0, a second call does not
// run Destroy again. pluginPath is kept until the next load.
void PostProcessorPlugin::unload()
{
    if (createdValue != 0 && loadedModule) {
        if (auto destroy = reinterpret_cast<PplDestroyExport>(loadedModule->lookUp("Destroy", false)))
            destroy();
    }
    createdValue = 0;
    loadedModule.reset();
    context.reset();
}

String PostProcessorPlugin::displayName() const
{
    return pluginPath.isEmpty() ? String(TheDictionary().text(MsgNoPostProcessor)) : pluginPath;
}

String PostProcessorPlugin::extension()
{
    if (!loadedModule)
        return String();
    auto function = reinterpret_cast<PplExtensionExport>(loadedModule->lookUp("Extension", false));
    const char* text = function ? function() : nullptr;
    return String(text ? text : "");
}

// The export that serves as the first check also supplies the description: null means no post
// processor, and a text is what gets shown.
String PostProcessorPlugin::description()
{
    if (!loadedModule)
        return String();
    auto function = reinterpret_cast<PplIsBrxPostProcessorExport>(loadedModule->lookUp("IsBrxPostProcessor", true));
    const char* text = function ? function() : nullptr;
    return String(text ? text : "");
}

void PostProcessorPlugin::listPlugins(const char* pluginPath, const char* machineFolder, DynPtrArray<String>& paths,
                                      DynPtrArray<String>& descriptions)
{
    String folder;
    if (!pluginPath || !pluginPath[0]) {
        // Nothing chosen yet: the plug-ins the installation keeps in the program's folder.
        ProgramPaths::pathString(folder, PathMain);
        if (!PluginIsFullPath(folder.c_str()))
            return;
        // File names are joined on directly below, so the folder has to end in a separator.
        folder = PluginFolderText(folder.c_str());
    } else {
        String resolved = resolvePath(pluginPath, machineFolder);
        // A chosen plug-in that can't be found gives an empty list; the program's folder is not
        // tried in its place.
        if (resolved.isEmpty())
            return;
        folder = FolderPart(resolved.c_str(), false);
    }
    CursorList<String> names;
    ListFolder(folder.c_str(), "*.VPL", ListFiles, names);
    for (int i = 0; i < names.count(); ++i) {
        String candidate = folder.plusString(names.at(i));
        // Loading a library runs its start-up code: only one that exports the three checks is loaded.
        if (!LibraryExportsAll(candidate.c_str(), {"IsBrxPostProcessor", "FileVersion", "Create"}))
            continue;
        // Declared inside the loop, so each plug-in is destroyed and unloaded before the next
        // candidate is loaded.
        PostProcessorPlugin plugin;
        if (!plugin.load(candidate.c_str(), machineFolder, false))
            continue;
        // Path and description are added in the same pass, so equal positions in the two arrays
        // belong together if both started at the same length. The description must be fetched
        // here, while the library is still loaded.
        paths.insertAt(new String(plugin.displayName()));
        descriptions.insertAt(new String(plugin.description()));
    }
}
