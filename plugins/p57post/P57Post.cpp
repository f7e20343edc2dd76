// The p57post plug-in: P57PostProcessor behind the shared export shell.

#include "plugins/common/PluginExports.h"
#include "plugins/p57post/P57PostProcessor.h"

#include <new>

PPL_EXPORT int32_t Create(PplHostContext* context)
{
    // The context is checked first, because the constructor is handed the same one.
    if (!PluginContextUsable(context))
        return 0;
    // A failed allocation gives a null pointer here instead of an exception leaving the export.
    return PluginInstallController(new (std::nothrow) P57PostProcessor(context));
}

PPL_EXPORT const char* Extension(void)
{
    return "B3";
}

PPL_EXPORT const char* IsBrxPostProcessor(void)
{
    return "Zoviz ESSI Post Processor (P57)";
}
