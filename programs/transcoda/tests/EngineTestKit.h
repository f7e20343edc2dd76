/*
 * Gives tests a folder of their own below the temp directory, and writes or reads whole files in
 * one call. A ScratchFolder creates its directory when constructed, builds paths into it with the
 * / operator and removes the tree when destroyed, so it must outlive whatever uses those paths.
 * WriteBytes reports failure through its result, while ReadBytes returns a marker text that shows
 * up in a failed comparison.
 */
#pragma once
// A scratch folder with whole-file reads and writes, in wide paths as the engine takes them.

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace transcoda::testkit {

class ScratchFolder {
public:
    ScratchFolder()
    {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        // Shared by the objects of the process, so two folders in one test end in "-1" and "-2".
        static int serial;
        const std::wstring name = std::wstring(temp) + L"transcoda-" + std::to_wstring(GetCurrentProcessId()) +
                                  L"-" + std::to_wstring(++serial);
        // Process ids come back: a folder an earlier process of this id left is passed over, not shared.
        path = name;
        for (int taken = 1; taken < 1000; ++taken) {
            // Only a name already taken leads to another try; a different error ends the loop.
            if (CreateDirectoryW(path.c_str(), nullptr) || GetLastError() != ERROR_ALREADY_EXISTS)
                break;
            path = name + L"-" + std::to_wstring(taken);
        }
    }
    ~ScratchFolder() { removeTree(path); }
    // A copy would remove the same tree a second time, under the feet of the other object.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::wstring operator/(const std::wstring& name) const { return path + L"\\" + name; }

    // The names in a folder of it, sorted.
    std::vector<std::wstring> list(const std::wstring& folder = L".") const
    {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW found;
        // The default "." searches the scratch folder itself; a folder that cannot be searched
        // gives an empty list.
        HANDLE search = FindFirstFileW((*this / folder + L"\\*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return names;
        do {
            const std::wstring name = found.cFileName;
            if (name != L"." && name != L"..")
                names.push_back(name);
        } while (FindNextFileW(search, &found));
        FindClose(search);
        std::sort(names.begin(), names.end());
        return names;
    }

    std::wstring path;

private:
    // Empties the folder before removing it, since RemoveDirectoryW takes only empty directories.
    static void removeTree(const std::wstring& folder)
    {
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = found.cFileName;
                if (name == L"." || name == L"..")
                    continue;
                const std::wstring full = folder + L"\\" + name;
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    removeTree(full);
                else {
                    // DeleteFileW refuses a read-only file, so the attribute is cleared first.
                    SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
                    DeleteFileW(full.c_str());
                }
            } while (FindNextFileW(search, &found));
            FindClose(search);
        }
        RemoveDirectoryW(folder.c_str());
    }
};

inline bool WriteBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    // A short write counts as a failure too.
    const bool done = WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
    CloseHandle(file);
    return done;
}

inline std::string ReadBytes(const std::wstring& path)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "<missing>";
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD got = 0;
    // An empty file skips the read and comes back as an empty string, distinct from both markers.
    if (!bytes.empty() && !ReadFile(file, bytes.data(), DWORD(bytes.size()), &got, nullptr))
        bytes = "<unreadable>";
    CloseHandle(file);
    return bytes;
}

} // namespace transcoda::testkit
