/*
 * Keeps one shared hook table and loads a machine's plug-in through it, or answers null.
 */
#include "tables/machines/ToolPluginSupport.h"

ToolPluginHooks& TheToolPluginHooks()
{
    static ToolPluginHooks hooks;
    return hooks;
}

std::unique_ptr<ToolPluginSupport> LoadToolPlugin(const Machine& machine)
{
    return TheToolPluginHooks().load ? TheToolPluginHooks().load(machine) : nullptr;
}
