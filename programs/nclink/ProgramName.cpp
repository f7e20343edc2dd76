/*
 * Judges a program name by its text alone, and a path by whether its absolute folder part equals
 * the absolute form of the folder.
 */
#include "programs/nclink/ProgramName.h"

#include "foundation/File.h"
#include "foundation/String.h"

#include <windows.h>

#include <cctype>
#include <cstring>
#include <vector>

namespace {

String FullPath(const char* path)
{
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        // On success the count leaves out the terminating zero; when the buffer is too small it
        // includes it, so a count not below the size means grow and ask again.
        DWORD n = GetFullPathNameA(path, DWORD(buffer.size()), buffer.data(), nullptr);
        if (n == 0)
            return String();
        if (n < buffer.size())
            return String(buffer.data());
        buffer.resize(n + 1);
    }
}

} // namespace

bool IsSafeProgramName(const char* name)
{
    String text(name);
    if (text.isEmpty() || std::isspace(static_cast<unsigned char>(text.firstChar())) ||
        std::isspace(static_cast<unsigned char>(text.lastChar())))
        return false;
    if (std::strpbrk(text.c_str(), "\\/:*?\"<>|"))
        return false;
    if (text.equals(String(".")) || text.find("..") == 1)
        return false;
    return !IsDeviceName(text.c_str());
}

bool PathStaysInFolder(const char* path, const char* folder)
{
    String full = FullPath(path);
    String base = FullPath(folder);
    if (full.isEmpty() || base.isEmpty())
        return false;
    if (base.lastChar() != '\\' && base.lastChar() != '/')
        base.appendChar('\\');
    int last = full.findChar('\\', full.length(), -1);
    if (last == 0)
        return false;
    // Keeps the separator, as base does: "C:\NC\7.B3" has its last one at 6 of 10, so 4 characters
    // go and "C:\NC\" is left.
    full.dropRight(full.length() - last);
    return full.comparePath(base.c_str()) == 0;
}
