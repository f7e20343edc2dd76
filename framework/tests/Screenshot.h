#pragma once
// Photographs the test display into $SCREENSHOT_DIR/<name>.png with ImageMagick (nothing without the
// variable), pumping the caller's messages meanwhile so the windows stay painted.

#include <windows.h>

#include <cstdlib>
#include <string>

template <class PumpFunction>
void TakeScreenshot(const char* name, PumpFunction pump)
{
    const char* folder = std::getenv("SCREENSHOT_DIR");
    if (!folder || !*folder)
        return;
    pump(200);
    std::string line = std::string("/usr/bin/import -window root ") + folder + "/" + name + ".png";
    const std::string file = std::string("Z:") + folder + "/" + name + ".png";
    DeleteFileA(file.c_str());
    STARTUPINFOA si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return;
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    // A Unix program's handle does not tell when it ends: wait until the picture stops growing.
    long long last = -1;
    for (int i = 0; i < 200; ++i) {
        pump(100);
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!GetFileAttributesExA(file.c_str(), GetFileExInfoStandard, &data))
            continue;
        const long long size = (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        if (size > 0 && size == last)
            break;
        last = size;
    }
}
