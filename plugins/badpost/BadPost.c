/* Plug-ins that fail the host's checks one way each, built from this one source with a switch per library.
 * They record what the host calls in the environment variable BADPOST_LOG, which outlives the library. */

#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

#define BAD_EXPORT __declspec(dllexport)

static void BadLog(const char* line)
{
    char old[4096];
    DWORD n = GetEnvironmentVariableA("BADPOST_LOG", old, sizeof old);
    if (n >= sizeof old)
        n = 0;
    old[n] = '\0';
    char joined[4096 + 256];
    snprintf(joined, sizeof joined, "%s%s\n", old, line);
    SetEnvironmentVariableA("BADPOST_LOG", joined);
}

#ifndef BADPOST_NOT_A_POST
BAD_EXPORT const char* IsBrxPostProcessor(void)
{
    return "Bad Post";
}
#endif

BAD_EXPORT int32_t FileVersion(void)
{
    return BADPOST_VERSION;
}

BAD_EXPORT int32_t Create(void* context)
{
    (void)context;
    BadLog("Create");
    return BADPOST_CREATE;
}

BAD_EXPORT void Destroy(void)
{
    BadLog("Destroy");
}

BAD_EXPORT const char* Extension(void)
{
    return "BAD";
}

/* The few drawing exports it has; PPLToolOn, PPLPark, PPLLeadInEnd and the rest are missing on purpose. */
BAD_EXPORT void PPLRemark(const char* format, const char* text)
{
    char line[1100];
    snprintf(line, sizeof line, "PPLRemark %s %s", format, text);
    BadLog(line);
}

BAD_EXPORT void PPLTraverseTo(double x, double y)
{
    char line[128];
    snprintf(line, sizeof line, "PPLTraverseTo %.3f %.3f", x, y);
    BadLog(line);
}

BAD_EXPORT void PPLBinary(void* block)
{
    (void)block;
    BadLog("PPLBinary");
}

#ifdef BADPOST_STUCK_PARSE
/* A parser that answers every call with an empty command and never moves the position on. */
typedef struct BadArgs {
    double* values;
    char* text;
    int32_t code;
    int32_t count;
} BadArgs;

static BadArgs BadStuckCommand;

BAD_EXPORT BadArgs* PPLParse(const char* line, int32_t* position)
{
    (void)line;
    (void)position;
    return &BadStuckCommand;
}

BAD_EXPORT void PPLDiscard(BadArgs* block)
{
    (void)block;
}
#endif
