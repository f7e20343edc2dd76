// The cadpost plug-in: the CAD file filter behind the shared export shell.

#include "plugins/cadpost/CadFileFilter.h"
#include "plugins/common/PluginExports.h"

#include <new>

PPL_EXPORT int32_t Create(PplHostContext* context)
{
    if (!PluginContextUsable(context))
        return 0;
    return PluginInstallController(new (std::nothrow) CadFileFilter(context));
}

PPL_EXPORT const char* Extension(void)
{
    return "CAD";
}

PPL_EXPORT const char* IsBrxPostProcessor(void)
{
    return "Vantor CAD File Filter";
}
