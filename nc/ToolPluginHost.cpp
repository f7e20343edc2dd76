/*
 * Fills the hook table of ToolPluginSupport with functions that reach a plug-in through
 * PostProcessorPlugin. The load hook returns an adapter that owns its plug-in and passes each
 * question on to the module, so the plug-in stays loaded as long as the adapter lives. The
 * extension and probe hooks load a plug-in only for the length of one call. The resolve and list
 * hooks go straight to PostProcessorPlugin.
 */
#include "nc/ToolPluginHost.h"

#include "nc/PostProcessorModule.h"
#include "nc/PostProcessorPlugin.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolPluginSupport.h"

namespace {

class LoadedToolPlugin : public ToolPluginSupport {
public:
    bool load(const Machine& machine)
    {
        const String folder = machine.folderPath();
        // A plug-in that loads but has no module counts as a failure, which is what lets module()
        // dereference without a test.
        return plugin.load(machine.pluginPath.c_str(), folder.c_str(), false) && plugin.module();
    }

    String toolSupport() override { return module().PPLToolSupport(); }
    String globalSupport(const char* stem) override { return module().PPLGlobalSupport(stem); }
    String detailSupport(const char* stem) override { return module().PPLDetailSupport(stem); }
    String conditionSupport(const char* stem) override { return module().PPLConditionSupport(stem); }
    String questionSupport() override { return module().PPLQuestionSupport(); }
    void multiTorchCapability() override { module().callWithValues("PPLMultiTorchCapability", nullptr, {0.0}); }
    void collectToolSupport(const char* stem, DynPtrArray<ToolItem>& items) override
    {
        module().collectToolSupport(stem, items);
    }
    bool supportsCondition(const char* stem, const ToolItem& item) override
    {
        return module().supportsCondition(stem, item);
    }

private:
    // Valid only after load() returned true; LoadMachinePlugin drops the adapter otherwise.
    PostProcessorModule& module() { return *plugin.module(); }

    PostProcessorPlugin plugin;
};

std::unique_ptr<ToolPluginSupport> LoadMachinePlugin(const Machine& machine)
{
    auto loaded = std::make_unique<LoadedToolPlugin>();
    if (!loaded->load(machine))
        return nullptr;
    return loaded;
}

String PluginExtensionOf(const char* path, const char* machineFolder)
{
    PostProcessorPlugin plugin;
    // A failed load gives an empty String, the same answer as a plug-in whose extension is empty.
    return plugin.load(path, machineFolder, false) ? plugin.extension() : String();
}

bool ProbePluginFile(const char* path, const char* machineFolder, bool interactive, PluginFacts& facts)
{
    PostProcessorPlugin plugin;
    // On failure facts keeps what the caller had in it.
    if (!plugin.load(path, machineFolder, interactive) || !plugin.module())
        return false;
    facts.description = plugin.description();
    facts.extension = plugin.extension();
    facts.toolSupport = plugin.module()->PPLToolSupport();
    facts.featureSupport = plugin.module()->PPLFeatureSupport();
    return true;
}

}  // namespace

void InstallToolPluginHost()
{
    TheToolPluginHooks().load = &LoadMachinePlugin;
    TheToolPluginHooks().resolve = &PostProcessorPlugin::resolvePath;
    TheToolPluginHooks().list = &PostProcessorPlugin::listPlugins;
    TheToolPluginHooks().extension = &PluginExtensionOf;
    TheToolPluginHooks().probe = &ProbePluginFile;
}
