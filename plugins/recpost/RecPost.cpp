// recpost: the plain-word controller that also records every call it receives, with its arguments, one line
// a call, so that a run of the program can be compared with what a controller was asked to do. The trace
// goes to the file the environment variable RECPOST_TRACE names, else "recpost.trc" in the machine folder
// (the host folder), else in the current folder; with RECPOST_APPEND set, every program of a run is added
// to it. RECPOST_PASSES scripts the answers to the pass question: a comma-separated list ("1,1,0", then 0),
// or "always"; RECPOST_ROUNDING a corner radius it asks for. Its parser reads a small language of its own, one command a line, for the reader's tests:
// "LINE x1 y1 x2 y2", "ARC sx sy ex ey cx cy clockwise", "ON x y tool", "OFF", "TEXT x y height width angle
// text", "CALL n", "SUB n", "ENDSUB" and remarks in parentheses. As an import filter: RECPOST_TOOLS is its
// tool-support answer ("*FILTER*" makes it a filter), RECPOST_BINARY set makes it read binary files, whose
// commands are the same words, one a line. Not shipped.

#include "plugins/basepost/BasePost.h"
#include "plugins/common/PluginExports.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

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
    PluginString toolAnswer;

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
    int rounding() override
    {
        const double radius = std::atof(RecEnvironment("RECPOST_ROUNDING").c_str());
        if (radius <= 0)
            return 0;
        *PplArgsValue(currentBlock, 1) = radius;
        return 1;
    }
    PplArgs* parse(const char* line, int& at) override
    {
        const int end = line ? static_cast<int>(std::strlen(line)) : 0;
        if (at < 0 || at >= end) {
            at = end;
            return nullptr;
        }
        const char* text = line + at;
        at = end;
        double v[7] = {};
        int code = -1;
        int count = 0;
        int used = 0;
        const char* words = nullptr;
        if (std::sscanf(text, "ARC %lf %lf %lf %lf %lf %lf %lf", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]) == 7) {
            code = 7;
            count = 7;
        } else if (std::sscanf(text, "ON %lf %lf %n", &v[0], &v[1], &used) == 2) {
            code = 2;
            count = 2;
            words = text + used;
        } else if (std::strncmp(text, "OFF", 3) == 0) {
            code = 3;
        } else if (std::sscanf(text, "TEXT %lf %lf %lf %lf %lf %n", &v[0], &v[1], &v[2], &v[3], &v[4], &used) == 5) {
            code = 22;
            count = 5;
            words = text + used;
        } else if (std::sscanf(text, "LINE %lf %lf %lf %lf", &v[0], &v[1], &v[2], &v[3]) == 4) {
            code = 6;
            count = 4;
        } else if (std::sscanf(text, "CALL %lf", &v[0]) == 1) {
            code = 33;
            count = 1;
        } else if (std::sscanf(text, "SUB %lf", &v[0]) == 1) {
            code = 34;
            count = 1;
        } else if (std::strncmp(text, "ENDSUB", 6) == 0) {
            code = 35;
        } else if (text[0] == '(') {
            // The remark's text goes with it: a reader marks "RIP CUT" contours by it.
            code = 1;
            words = text;
        }
        if (code < 0)
            return nullptr;
        PplArgs* args = PplArgsCreate(code, count);
        for (int i = 0; args && i < count; ++i)
            *PplArgsValue(args, i) = v[i];
        if (words)
            PplArgsText(args, words);
        return args;
    }
    const char* toolSupport() override
    {
        toolAnswer = RecEnvironment("RECPOST_TOOLS");
        return toolAnswer.c_str()[0] ? toolAnswer.c_str() : BasePost::toolSupport();
    }
    int isBinary() override { return RecEnvironment("RECPOST_BINARY").c_str()[0] ? 1 : 0; }
    // One line of the buffer a call, read by the text parser.
    PplArgs* parseBinary(const unsigned char* buffer, int& at, int length) override
    {
        if (!buffer || at < 0 || at >= length) {
            at = length;
            return nullptr;
        }
        int end = at;
        while (end < length && buffer[end] != '\n')
            ++end;
        PluginString line;
        line.assign(std::string(reinterpret_cast<const char*>(buffer) + at, static_cast<size_t>(end - at)).c_str());
        at = end + 1;
        int inLine = 0;
        PplArgs* args = parse(line.c_str(), inLine);
        // A line of no command still answers a block, so that the host reads on.
        return args ? args : PplArgsCreate(1, 0);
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
