#include "foundation/WindowsVersion.h"

#include <windows.h>

bool IsWindowsNT()
{
    OSVERSIONINFOEXA extended = {};
    extended.dwOSVersionInfoSize = sizeof extended;
    if (GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&extended)))
        return extended.dwPlatformId == VER_PLATFORM_WIN32_NT;
    // Older platforms refuse the extended record.
    OSVERSIONINFOA basic = {};
    basic.dwOSVersionInfoSize = sizeof basic;
    if (GetVersionExA(&basic))
        return basic.dwPlatformId == VER_PLATFORM_WIN32_NT;
    return false;
}

int GdiCoordinateLimit()
{
    return IsWindowsNT() ? 0 : 0x7F00;
}
