/*
 * Splits a full registry path into a predefined root and a subkey path, opens the subkey read-only
 * on demand and copies its values out by index. Opens are counted, so valueCount and valueAt can
 * bracket themselves with open and close while an outer open keeps the handle alive. A lookup by
 * name walks the values through those two. InstallRegistryHook hands the foundation code a text
 * reader built on the same class.
 */
#include "framework/RegistryKey.h"

#include "foundation/Hooks.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

RegistryValue::RegistryValue(const char* name, int type) : rawName(name), valueType(type) {}

RegistryValue::~RegistryValue()
{
    std::free(bytes);
}

void RegistryValue::setData(int size)
{
    std::free(bytes);
    bytes = nullptr;
    dataSize = size > 0 ? size : 0;
    // The spare zero byte keeps a REG_SZ stored without its terminator readable as text.
    if (dataSize > 0)
        bytes = static_cast<unsigned char*>(std::calloc(std::size_t(dataSize) + 1, 1));
}

String RegistryValue::name() const
{
    return rawName.isEmpty() ? String("(Default)") : String(rawName);
}

String RegistryValue::stringValue() const
{
    String text;
    if (valueType != REG_SZ || !bytes)
        return text;
    const char* chars = reinterpret_cast<const char*>(bytes);
    // Reads up to the first zero byte or the end of the data, whichever comes first: five bytes
    // "ab", 0, "cd" give "ab".
    int n = 0;
    while (n < dataSize && chars[n])
        ++n;
    // An empty text has no buffer to write into: reserve(0) releases it.
    if (n == 0)
        return text;
    text.reserve(n);
    std::memcpy(text.buffer(), chars, std::size_t(n));
    text.buffer()[n] = 0;
    text.syncLength();
    return text;
}

namespace {
struct RootName {
    const char* name;
    HKEY key;
};
}

RegistryKey::RegistryKey(const char* fullPath, bool keep)
{
    static const RootName roots[] = {
        {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},   {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
        {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},   {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
        {"HKEY_USERS", HKEY_USERS},
    };
    const char* rest = fullPath ? fullPath : "";
    for (const RootName& r : roots) {
        std::size_t n = std::strlen(r.name);
        // The match is by exact case, and an unknown root leaves root null with the whole text as
        // path, so open() then has nothing to open.
        if (std::strncmp(rest, r.name, n) == 0) {
            root = r.key;
            rest += n;
            if (*rest)
                ++rest; // the separator after the root name
            break;
        }
    }
    path.assign(rest);
    // Positions in a String count from 1, hence the loop from 1 up to and including the length.
    for (int i = 1; i <= path.length(); ++i)
        if (*path.at(i) == '/')
            *path.at(i) = '\\';
    if (keep) {
        open();
        keepOpen = 1;
    }
}

RegistryKey::~RegistryKey()
{
    if (handle)
        RegCloseKey(handle);
    handle = nullptr;
    openCount = 0;
}

HKEY RegistryKey::open()
{
    if (!handle && openCount == 0 && root) {
        HKEY opened = nullptr;
        if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &opened) == ERROR_SUCCESS)
            handle = opened;
    }
    // Counted even when the open failed, so that each open pairs with one close.
    ++openCount;
    return handle;
}

void RegistryKey::close()
{
    if (openCount > 0)
        --openCount;
    if (openCount == 0 && handle) {
        RegCloseKey(handle);
        handle = nullptr;
    }
}

int RegistryKey::valueCount()
{
    // Stays 0 when the key cannot be opened, because the query is then skipped.
    DWORD count = 0;
    if (open() && RegQueryInfoKeyA(handle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr,
                                   nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        count = 0;
    close();
    return int(count);
}

RegistryValue* RegistryKey::valueAt(int index)
{
    RegistryValue* value = nullptr;
    DWORD longestName = 0, longestData = 0;
    if (open() && index >= 0 &&
        RegQueryInfoKeyA(handle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &longestName,
                         &longestData, nullptr, nullptr) == ERROR_SUCCESS) {
        // The reported longest name leaves out the terminating zero, for which RegEnumValueA needs
        // room: a longest name of 7 characters asks for 8. Both sizes are overwritten with the
        // actual ones by the call.
        DWORD nameSize = longestName + 1, dataSize = longestData + 1;
        char* name = static_cast<char*>(std::calloc(nameSize, 1));
        BYTE* data = static_cast<BYTE*>(std::calloc(dataSize, 1));
        DWORD type = DWORD(-1);
        if (name && data &&
            RegEnumValueA(handle, DWORD(index), name, &nameSize, nullptr, &type, data, &dataSize) == ERROR_SUCCESS) {
            value = new RegistryValue(name, int(type));
            value->setData(int(dataSize));
            if (dataSize > 0)
                std::memcpy(value->data(), data, dataSize);
        }
        std::free(name);
        std::free(data);
    }
    close();
    return value;
}

// Compares with name() and not the raw name, which is how "(Default)" matches. Values passed over
// on the way are deleted here.
RegistryValue* RegistryKey::findValue(const char* name)
{
    if (!handle)
        return nullptr;
    int count = valueCount();
    for (int i = 0; i < count; ++i) {
        RegistryValue* value = valueAt(i);
        if (value && value->name().equalsNoCase(name))
            return value;
        delete value;
    }
    return nullptr;
}

String RegistryKey::stringValue(const char* name)
{
    RegistryValue* value = findValue(name);
    String text;
    if (value)
        text = value->stringValue();
    delete value;
    return text;
}

// Answers the full length even when the text was cut to fit: 10 characters read into a buffer of 4
// leave 3 and a zero there, and the answer is 10.
static int ReadRegistryText(const char* keyPath, const char* valueName, char* out, int size)
{
    RegistryKey key(keyPath, true);
    String text = key.stringValue(valueName);
    if (out && size > 0) {
        int n = text.length() < size ? text.length() : size - 1;
        std::memcpy(out, text.c_str(), std::size_t(n));
        out[n] = 0;
    }
    return text.length();
}

void InstallRegistryHook()
{
    TheFoundationHooks().registryText = ReadRegistryText;
}
