// recpost: the plain-word controller that also records every call it receives, with its arguments, one line
// a call, so that a run of the program can be compared with what a controller was asked to do. The trace
// goes to the file the environment variable RECPOST_TRACE names, else "recpost.trc" in the machine folder
// (the host folder), else in the current folder. Not shipped.

#include "plugins/basepost/BasePost.h"
#include "plugins/common/PluginExports.h"

#include <cstdio>
#include <cstdlib>
#include <new>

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

class RecPost : public BasePost {
public:
    using BasePost::BasePost;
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
    if (const char* named = std::getenv("RECPOST_TRACE"); named && named[0])
        path.assign(named);
    else if (context && context->hostFolder && context->hostFolder[0])
        path.assignFormat("%srecpost.trc", context->hostFolder);
    else
        path.assign("recpost.trc");
    if (RecTraceFile)
        std::fclose(RecTraceFile);
    RecTraceFile = std::fopen(path.c_str(), "wt");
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
