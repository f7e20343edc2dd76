#pragma once
// A copy of an installation for a test of its own: what the copy must change to stand on its own.

#include "foundation/File.h"

#include <windows.h>

#include <cctype>
#include <string>

namespace testkit {

// A copy of an installation made to name its own folders: FOLDERS.INI lists the catalogue's folders, and
// one that names them by the full path of the installation it was copied from would have the copy browse,
// and write into, the original. Names of `from` (either separator, any case) become names of `to`.
inline void NameCopiedFolders(const std::string& from, const std::string& to)
{
    const std::string settings = to + "\\FOLDERS.INI";
    std::string text;
    {
        File file(settings.c_str());
        if (!file.open(FileRead))
            return;
        text.resize(std::size_t(file.size()));
        file.read(text.data(), file.size());
    }
    const auto fullName = [](const std::string& path, char separator) {
        char full[MAX_PATH] = "";
        GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
        std::string name = full;
        for (char& c : name)
            if (c == '\\' || c == '/')
                c = separator;
        while (!name.empty() && name.back() == separator)
            name.pop_back();
        return name;
    };
    const auto lowered = [](std::string name) {
        for (char& c : name)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return name;
    };
    bool changed = false;
    for (char separator : {'/', '\\'}) {
        const std::string old = lowered(fullName(from, separator)), now = fullName(to, separator);
        if (old.empty())
            continue;
        std::string out;
        const std::string low = lowered(text);
        size_t done = 0;
        for (size_t at = low.find(old); at != std::string::npos; at = low.find(old, at + old.size())) {
            // Only the folder itself, not one whose name merely begins so.
            const char next = at + old.size() < low.size() ? low[at + old.size()] : '\n';
            if (next != '/' && next != '\\' && next != '\r' && next != '\n')
                continue;
            out += text.substr(done, at - done) + now;
            done = at + old.size();
            changed = true;
        }
        text = out + text.substr(done);
    }
    File file(settings.c_str());
    if (changed && file.open(FileWrite))
        file.write(text.data(), int(text.size()));
}

} // namespace testkit
