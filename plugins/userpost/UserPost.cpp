// The userpost plug-in: UserPostProcessor behind the shared export shell. Without MACHINE.CFG in the machine
// folder there is nothing to write with, and Create refuses.

#include "plugins/common/PluginExports.h"
#include "plugins/userpost/UserPostProcessor.h"

#include <new>

PPL_EXPORT int32_t Create(PplHostContext* context)
{
    if (!PluginContextUsable(context))
        return 0;
    auto* controller = new (std::nothrow) UserPostProcessor(context);
    if (!controller)
        return 0;
    if (!controller->loadConfig()) {
        delete controller;
        return 0;
    }
    return PluginInstallController(controller);
}

PPL_EXPORT const char* Extension(void)
{
    return "USR";
}

PPL_EXPORT const char* IsBrxPostProcessor(void)
{
    return "User Post Processor";
}
