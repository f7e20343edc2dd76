#pragma once
// Helpers shared by the tests of every folder: a scratch folder, whole-file reads and writes, the
// foundation's test data folder, and a recorder of what the foundation shows the user.

#include "foundation/DateTime.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/String.h"

#include <windows.h>

#include <string>
#include <vector>

namespace testkit {

// A fresh folder under the platform's temporary folder ('/' separators, ending in '/'), removed with its
// contents afterwards.
class ScratchFolder {
public:
    ScratchFolder()
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        static int serial;
        path.format("%sscratch-%lu-%d/", temp, GetCurrentProcessId(), ++serial);
        for (int i = 1; i <= path.length(); ++i)
            if (*path.at(i) == '\\')
                *path.at(i) = '/';
        CreateDirectoryA(path.c_str(), nullptr);
    }
    ~ScratchFolder() { File::removeFolder(path.c_str(), false); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    String operator/(const char* name) const { return path.plus(name); }
    // The folder as settings name folders: without the closing '/'.
    String withoutSlash() const
    {
        String folder(path);
        return folder.dropRight(1);
    }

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

// A file of the foundation's test data folder in the sources. Wine maps the host's root to drive Z:;
// naming the drive keeps the path good whatever the current drive is.
inline String DataPath(const char* name)
{
    String path(SOURCE_DIR "/foundation/tests/data/");
    if (path.firstChar() == '/')
        path.insertAt("Z:", 1);
    path.append(name);
    return path;
}

// A date and time by its fields, the day of the week left zero.
inline DateTime Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0)
{
    DateTime value;
    value.year = uint16_t(year);
    value.month = uint16_t(month);
    value.day = uint16_t(day);
    value.hour = uint16_t(hour);
    value.minute = uint16_t(minute);
    value.second = uint16_t(second);
    value.milliseconds = uint16_t(ms);
    return value;
}

// Records every message the foundation shows while it lives and answers with a chosen button.
class Messages {
public:
    struct Shown {
        std::string text;
        std::string caption;
        unsigned type;
    };

    explicit Messages(int answerWith = AnswerOk) : saved(TheFoundationHooks().message)
    {
        shown().clear();
        answer() = answerWith;
        TheFoundationHooks().message = &record;
    }
    ~Messages() { TheFoundationHooks().message = saved; }
    // Takes the hook back from whoever took it since (an application made after the recorder installs its
    // own boxes); theirs is what the recorder leaves behind.
    void listen()
    {
        if (TheFoundationHooks().message != &record) {
            saved = TheFoundationHooks().message;
            TheFoundationHooks().message = &record;
        }
    }
    Messages(const Messages&) = delete;
    Messages& operator=(const Messages&) = delete;

    static std::vector<Shown>& shown()
    {
        static std::vector<Shown> list;
        return list;
    }
    std::size_t count() const { return shown().size(); }
    const Shown& operator[](std::size_t i) const { return shown()[i]; }
    // Whether the dictionary's text number `message` was shown.
    bool showed(int message) const
    {
        for (const Shown& one : shown())
            if (one.text == TheDictionary().text(message))
                return true;
        return false;
    }

private:
    static int record(const char* text, const char* caption, unsigned type)
    {
        shown().push_back({text ? text : "", caption ? caption : "", type});
        return answer();
    }
    static int& answer()
    {
        static int chosen = AnswerOk;
        return chosen;
    }
    int (*saved)(const char*, const char*, unsigned);
};

}  // namespace testkit
