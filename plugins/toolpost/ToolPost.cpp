// The toolpost test plug-in: the plain-word controller with fixed tool support texts, so that the tool
// table windows' tests know what the plug-in offers. Cutting tables: the global code TI06, the per-material
// feed TI03 and the condition CC01 with its items TI05 and TI07; marking tables: the global code TI22 and
// CC02 with TI08 only. Not shipped.

#include "plugins/basepost/BasePost.h"
#include "plugins/common/PluginExports.h"

#include <cstring>
#include <new>

namespace {

class ToolPost : public BasePost {
public:
    using BasePost::BasePost;
    const char* toolSupport() override { return "CT1,MT4,DT1"; }
    const char* globalSupport(const char* code) override
    {
        return code && std::strncmp(code, "MT", 2) == 0 ? "TI22" : "TI06";
    }
    const char* detailSupport(const char*) override { return "TI03"; }
    const char* conditionSupport(const char* code) override
    {
        return code && std::strncmp(code, "MT", 2) == 0 ? "CC02,TI08" : "CC01,TI05,TI07";
    }
    const char* questionSupport() override { return "CC01"; }
};

}  // namespace

PPL_EXPORT int32_t Create(PplHostContext* context)
{
    if (!PluginContextUsable(context))
        return 0;
    return PluginInstallController(new (std::nothrow) ToolPost(context));
}

PPL_EXPORT const char* Extension(void)
{
    return "NC";
}

PPL_EXPORT const char* IsBrxPostProcessor(void)
{
    return "Tool Table Test Post Processor";
}
