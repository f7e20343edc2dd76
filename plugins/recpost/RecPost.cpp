// recpost: the plain-word controller that also records every call it receives, with its arguments, one line
// a call, so that a run of the program can be compared with what a controller was asked to do. The trace
// goes to the file the environment variable RECPOST_TRACE names, else "recpost.trc" in the machine folder
// (the host folder), else in the current folder; with RECPOST_APPEND set, every program of a run is added
// to it. RECPOST_PASSES scripts the answers to the pass question: a comma-separated list ("1,1,0", then 0),
// or "always". Not shipped.

#include "plugins/basepost/BasePost.h"
#include "plugins/common/PluginExports.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <windows.h>

namespace {

FILE* RecTraceFile = nullptr;

void RecTraceLine(const char* line)
{
    if (!RecTraceFile)
        return;
    std::fputs(line, RecTraceFile);
    std::fputc('\n', RecTraceFile);
    std::fflush(RecTraceFile);
}

// The live environment (the host may set it after this library's start-up).
PluginString RecEnvironment(const char* name)
{
    char text[1024];
    DWORD n = GetEnvironmentVariableA(name, text, sizeof text);
    PluginString value;
    if (n > 0 && n < sizeof text)
        value.assign(text);
    return value;
}

class RecPost : public BasePost {
public:
    using BasePost::BasePost;
    int moreToolPasses(int count) override
    {
        PluginString script = RecEnvironment("RECPOST_PASSES");
        if (std::strcmp(script.c_str(), "always") == 0)
            return 1;
        // The answer for this pass: the count-th entry of the list.
        const char* p = script.c_str();
        for (int i = 1; i < count && p && *p; ++i) {
            p = std::strchr(p, ',');
            if (p)
                ++p;
        }
        return p && *p ? std::atoi(p) : 0;
    }
    ~RecPost() override
    {
        PluginSetCallTrace(nullptr);
        if (RecTraceFile)
            std::fclose(RecTraceFile);
        RecTraceFile = nullptr;
    }
};

}

PPL_EXPORT int32_t Create(PplHostContext* context)
{
    if (!PluginContextUsable(context))
        return 0;
    auto* controller = new (std::nothrow) RecPost(context);
    if (!controller)
        return 0;
    PluginString path;
    if (PluginString named = RecEnvironment("RECPOST_TRACE"); named.c_str()[0])
        path.assign(named.c_str());
    else if (context && context->hostFolder && context->hostFolder[0])
        path.assignFormat("%srecpost.trc", context->hostFolder);
    else
        path.assign("recpost.trc");
    if (RecTraceFile)
        std::fclose(RecTraceFile);
    const bool append = RecEnvironment("RECPOST_APPEND").c_str()[0] != 0;
    RecTraceFile = std::fopen(path.c_str(), append ? "at" : "wt");
    PluginSetCallTrace(&RecTraceLine);
    RecTraceLine("Create");
    return PluginInstallController(controller);
}

PPL_EXPORT const char* Extension(void)
{
    RecTraceLine("Extension");
    return "NC";
}

PPL_EXPORT const char* IsBrxPostProcessor(void)
{
    return "Recording Post Processor";
}
