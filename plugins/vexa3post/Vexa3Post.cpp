// The vexa3post plug-in: the VEXA3 file filter behind the shared export shell.

#include "plugins/common/PluginExports.h"
#include "plugins/vexa3post/Vexa3FileFilter.h"

#include <new>

PPL_EXPORT int32_t Create(PplHostContext* context)
{
    if (!PluginContextUsable(context))
        return 0;
    return PluginInstallController(new (std::nothrow) Vexa3FileFilter(context));
}

PPL_EXPORT const char* Extension(void)
{
    return "CMP";
}

PPL_EXPORT const char* IsBrxPostProcessor(void)
{
    return "VEXA3 File Filter";
}
