/* A library that is no plug-in, and a plug-in, that each leave a line in a marker file whenever their start-up
 * code runs: the listing tests see from it which libraries of a folder were loaded, and how often. The marker
 * goes to the folder named by the environment variable PLUGIN_MARKER_FOLDER, as MARKER_NAME.attached. */

#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

static void MarkStart(void)
{
    char folder[MAX_PATH];
    DWORD n = GetEnvironmentVariableA("PLUGIN_MARKER_FOLDER", folder, sizeof folder);
    if (n == 0 || n >= sizeof folder)
        return;
    char path[MAX_PATH + 64];
    snprintf(path, sizeof path, "%s\\%s.attached", folder, MARKER_NAME);
    HANDLE file = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ, NULL, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, "started\n", 8, &written, NULL);
    CloseHandle(file);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    (void)instance;
    (void)reserved;
    if (reason == DLL_PROCESS_ATTACH)
        MarkStart();
    return TRUE;
}

#ifdef MARKER_PLUGIN
__declspec(dllexport) const char* IsBrxPostProcessor(void)
{
    return "Marker Post Processor";
}

__declspec(dllexport) int32_t FileVersion(void)
{
    return 15;
}

__declspec(dllexport) int32_t Create(void* context)
{
    (void)context;
    return 1;
}

__declspec(dllexport) void Destroy(void)
{
}
#else
/* Something to export, so the library has an export table that lacks the plug-in's names. */
__declspec(dllexport) int32_t MarkerValue(void)
{
    return 7;
}
#endif
