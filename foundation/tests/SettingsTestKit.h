#pragma once
// Helpers of the tests that write settings, XML and path files: a scratch folder, whole-file reads and
// writes, the test data folder, and a recorder of what the foundation shows the user.

#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/String.h"

#include <windows.h>

#include <string>
#include <vector>

namespace settingstest {

// A fresh folder under the platform's temporary folder ('/' separators, ending in '/'), removed with its
// contents afterwards.
class Scratch {
public:
    Scratch()
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        static int serial;
        path.format("%ssettingstests-%lu-%d/", temp, GetCurrentProcessId(), ++serial);
        for (int i = 1; i <= path.length(); ++i)
            if (*path.at(i) == '\\')
                *path.at(i) = '/';
        CreateDirectoryA(path.c_str(), nullptr);
    }
    ~Scratch() { File::removeFolder(path.c_str(), false); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    String operator/(const char* name) const { return path.plus(name); }

    String path;
};

inline std::string ReadBytes(const char* name)
{
    File file(name);
    if (!file.open(FileRead))
        return "<missing>";
    std::string bytes(std::size_t(file.size()), '\0');
    file.read(bytes.data(), file.size());
    return bytes;
}

inline bool WriteBytes(const char* name, const std::string& bytes)
{
    File file(name);
    return file.open(FileWrite) && file.write(bytes.data(), int(bytes.size())) == int(bytes.size());
}

// A file of the test data folder in the sources. Wine maps the host's root to drive Z:; naming the drive
// keeps the path good whatever the current drive is.
inline String DataPath(const char* name)
{
    String path(SOURCE_DIR "/foundation/tests/data/");
    if (path.firstChar() == '/')
        path.insertAt("Z:", 1);
    path.append(name);
    return path;
}

// Records every message the foundation shows while it lives and answers OK.
class Messages {
public:
    struct Shown {
        std::string text;
        std::string caption;
        unsigned type;
    };

    Messages() : saved(TheFoundationHooks().message)
    {
        shown().clear();
        TheFoundationHooks().message = [](const char* text, const char* caption, unsigned type) {
            shown().push_back({text ? text : "", caption ? caption : "", type});
            return int(AnswerOk);
        };
    }
    ~Messages() { TheFoundationHooks().message = saved; }
    Messages(const Messages&) = delete;
    Messages& operator=(const Messages&) = delete;

    static std::vector<Shown>& shown()
    {
        static std::vector<Shown> list;
        return list;
    }
    std::size_t count() const { return shown().size(); }
    const Shown& operator[](std::size_t i) const { return shown()[i]; }

private:
    int (*saved)(const char*, const char*, unsigned);
};

} // namespace settingstest
