#pragma once
// Asks for a photograph of the test display, saved as $SCREENSHOT_DIR/<name>.png, and waits for it while
// pumping the caller's messages so the windows stay painted. The picture is taken from the shell side by
// the runner of the test programs (tools/run-test-program, which CTest uses; it passes the request folder
// in SCREENSHOT_REQUESTS when SCREENSHOT_DIR is set). A test program never starts the photographer itself:
// a Unix program started from inside Wine may take the test program's place and end its run.

#include <windows.h>

#include <cstdlib>
#include <string>

template <class PumpFunction>
void TakeScreenshot(const char* name, PumpFunction pump)
{
    const char* requests = std::getenv("SCREENSHOT_REQUESTS");
    if (!requests || !*requests)
        return;
    pump(200);
    const std::string base = std::string(requests) + "/" + name;
    const std::string done = base + ".done";
    DeleteFileA(done.c_str());
    HANDLE request = CreateFileA((base + ".request").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (request == INVALID_HANDLE_VALUE)
        return;
    CloseHandle(request);
    for (int i = 0; i < 300 && GetFileAttributesA(done.c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
        pump(100);
    DeleteFileA(done.c_str());
}
