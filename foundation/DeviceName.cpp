#include "foundation/DeviceName.h"

#include <cctype>
#include <cstring>
#include <initializer_list>

bool IsDeviceName(const char* name)
{
    if (!name)
        return false;
    const auto separator = [](char c) { return c == '\\' || c == '/'; };
    // "\\.\" opens the device namespace whatever follows; "\\?\" only hands the rest on unchanged.
    if (separator(name[0]) && separator(name[1]) && (name[2] == '.' || name[2] == '?') && separator(name[3])) {
        if (name[2] == '.')
            return true;
        name += 4;
    }
    // A device is one in any folder: only the last part of a path counts, after a drive's colon too.
    for (const char* at = name; *at; ++at)
        if (separator(*at) || *at == ':')
            name = at + 1;
    size_t length = std::strcspn(name, ".");
    while (length > 0 && name[length - 1] == ' ')
        --length;
    auto same = [&](const char* device) {
        if (std::strlen(device) != length)
            return false;
        for (size_t i = 0; i < length; ++i)
            if (std::toupper(static_cast<unsigned char>(name[i])) != static_cast<unsigned char>(device[i]))
                return false;
        return true;
    };
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"})
        if (same(device))
            return true;
    if (length != 4)
        return false;
    const unsigned char last = static_cast<unsigned char>(name[3]);
    const bool number = (last >= '1' && last <= '9') || last == 0xB9 || last == 0xB2 || last == 0xB3;
    if (!number)
        return false;
    length = 3;
    return same("COM") || same("LPT");
}
