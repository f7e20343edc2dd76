/* Decoiler plug-ins that fail the host's checks one way each, built from this one source with a switch per
 * library. Create notes its call in the environment variable BADDECOILER_LOG, which outlives the library. */

#include <stdint.h>
#include <windows.h>

#define BAD_EXPORT __declspec(dllexport)

static int handleValue;

#ifndef BADDECOILER_NO_ISBRX
BAD_EXPORT int32_t IsBrxDecoilerProcessor(int32_t protocol)
{
    (void)protocol;
    return BADDECOILER_ANSWER;
}
#endif

BAD_EXPORT const char* BrxDecoilerProcessorName(int32_t protocol)
{
    (void)protocol;
    return "Bad decoiler";
}

BAD_EXPORT void* Create(int32_t argument)
{
    (void)argument;
    SetEnvironmentVariableA("BADDECOILER_LOG", "Create");
    return &handleValue;
}

BAD_EXPORT void Destroy(void* handle)
{
    (void)handle;
}

#ifndef BADDECOILER_NO_PROCESS
BAD_EXPORT int32_t Process(void* handle, int32_t code, void* data)
{
    (void)handle;
    (void)code;
    (void)data;
    return 1;
}
#endif
