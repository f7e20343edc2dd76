// The basepost plug-in: BasePost behind the shared export shell.

#include "plugins/basepost/BasePost.h"
#include "plugins/common/PluginExports.h"

#include <new>


PPL_EXPORT int32_t Create(PplHostContext* context)
{
    if (!PluginContextUsable(context))
        return 0;
    return PluginInstallController(new (std::nothrow) BasePost(context));
}

PPL_EXPORT const char* Extension(void)
{
    return "NC";
}

PPL_EXPORT const char* IsBrxPostProcessor(void)
{
    return "Plain Word Post Processor";
}
