// The campost plug-in: the CAM file filter behind the shared export shell.

#include "plugins/campost/CamFileFilter.h"
#include "plugins/common/PluginExports.h"

#include <new>

PPL_EXPORT int32_t Create(PplHostContext* context)
{
    if (!PluginContextUsable(context))
        return 0;
    return PluginInstallController(new (std::nothrow) CamFileFilter(context));
}

PPL_EXPORT const char* Extension(void)
{
    return "CAM";
}

PPL_EXPORT const char* IsBrxPostProcessor(void)
{
    return "CAM File Filter";
}
