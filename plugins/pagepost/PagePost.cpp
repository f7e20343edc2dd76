// The machine set-up pages' test plug-ins, one source built twice: autopost asks for automatic loading and
// supports cutting tables only, featurepost supports cutting and punching tables and two optional
// features. Both write as the plain-word controller does. Not shipped.

#include "plugins/basepost/BasePost.h"
#include "plugins/common/PluginExports.h"

#include <new>

namespace {

class PagePost : public BasePost {
public:
    using BasePost::BasePost;
#ifdef PAGEPOST_AUTOLOAD
    const char* toolSupport() override { return "*AUTOLOAD*,CT1"; }
    const char* featureSupport() override { return ""; }
#else
    const char* toolSupport() override { return "CT1,PT1"; }
    const char* featureSupport() override { return "FT6,FT8"; }
#endif
};

}  // namespace

PPL_EXPORT int32_t Create(PplHostContext* context)
{
    if (!PluginContextUsable(context))
        return 0;
    return PluginInstallController(new (std::nothrow) PagePost(context));
}

PPL_EXPORT const char* Extension(void)
{
#ifdef PAGEPOST_AUTOLOAD
    return "AL";
#else
    return "FP";
#endif
}

PPL_EXPORT const char* IsBrxPostProcessor(void)
{
#ifdef PAGEPOST_AUTOLOAD
    return "Autoload Test Post Processor";
#else
    return "Feature Test Post Processor";
#endif
}
