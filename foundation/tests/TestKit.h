#pragma once
// Helpers shared by the tests of every folder: a scratch folder, whole-file reads and writes, the
// foundation's test data folder, and a recorder of what the foundation shows the user.

#include "foundation/DateTime.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/String.h"

#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

namespace testkit {

// Removes the folder and everything in it with the platform's own calls. File::removeFolder hands the
// sub-folders to the shell, which under Wine refuses some names (an item file "..-Up.ITM" that a test wrote
// on purpose), and a folder left behind would be found again by a later process (see NewTempFolder).
inline bool RemoveTree(const std::string& folder)
{
    std::string base = folder;
    while (!base.empty() && (base.back() == '/' || base.back() == '\\'))
        base.pop_back();
    if (base.empty())
        return false;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((base + "\\*").c_str(), &found);
    bool good = true;
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..")
                continue;
            const std::string entry = base + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                good = RemoveTree(entry) && good;
                continue;
            }
            // A read-only file refuses deletion until the attribute goes.
            if (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
                SetFileAttributesA(entry.c_str(), FILE_ATTRIBUTE_NORMAL);
            good = DeleteFileA(entry.c_str()) && good;
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    return RemoveDirectoryA(base.c_str()) && good;
}

// A new, empty folder under the platform's temporary folder, named from the stem, the process id and a
// running number; the path as the platform gives it, ending in its separator. Process ids come back once
// their process has ended, and a folder an earlier process could not remove would otherwise hand its files
// to the next process of that id: a name that is taken is passed over.
inline std::string NewTempFolder(const char* stem)
{
    char temp[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, temp);
    static std::atomic<int> serial{0};
    const std::string name = std::string(temp) + stem + "-" + std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(++serial);
    std::string path = name;
    for (int taken = 1; taken < 1000; ++taken) {
        if (CreateDirectoryA(path.c_str(), nullptr) || GetLastError() != ERROR_ALREADY_EXISTS)
            break;
        path = name + "-" + std::to_string(taken);
    }
    return path + "\\";
}

// A fresh folder under the platform's temporary folder ('/' separators, ending in '/'), removed with its
// contents afterwards.
class ScratchFolder {
public:
    ScratchFolder()
    {
        path = NewTempFolder("scratch").c_str();
        for (int i = 1; i <= path.length(); ++i)
            if (*path.at(i) == '\\')
                *path.at(i) = '/';
    }
    ~ScratchFolder() { RemoveTree(path.c_str()); }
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
