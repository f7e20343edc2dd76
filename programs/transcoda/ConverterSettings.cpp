/*
 * Keeps the converter's settings in the current user's registry and holds the string and path
 * rules built on them. load() lays the stored values over what the object already holds, and
 * save() writes them back under the same value names, so a name changed in one must be changed in
 * the other. The space-separated type list goes through one splitter to serve both the extension
 * test and the file dialog's filter. The path functions treat the backslash alone as separator,
 * and CheckStoragePath asks its question only through the callback it is given.
 */
#include "programs/transcoda/ConverterSettings.h"

#include <windows.h>

#include <vector>

namespace transcoda {

namespace {

// Runs of spaces and spaces at either end give no empty parts: " txt  htm " yields "txt" and
// "htm".
std::vector<std::wstring> SplitAtSpaces(const std::wstring& text)
{
    std::vector<std::wstring> parts;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(L' ', at);
        if (start == std::wstring::npos)
            break;
        const std::size_t end = text.find(L' ', start);
        parts.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        at = end == std::wstring::npos ? text.size() : end;
    }
    return parts;
}

bool ReadString(HKEY key, const wchar_t* name, std::wstring& value)
{
    DWORD type = 0, bytes = 0;
    // The first query fetches only type and size, so a value that is not REG_SZ is turned down
    // before anything is allocated and the caller's text stays as it was.
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS || type != REG_SZ)
        return false;
    // The registry does not promise a terminator in string data. The extra zeroed element ends the
    // text anyway: 4 bytes holding "ab" get a buffer of three characters.
    std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &bytes) != ERROR_SUCCESS)
        return false;
    value = buffer.data();
    return true;
}

bool WriteString(HKEY key, const wchar_t* name, const std::wstring& value)
{
    // The size is in bytes and counts the terminator, so "_" is stored as 4 bytes.
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

} // namespace

void ConverterSettings::load()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, SettingsKeyPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    ReadString(key, L"separateor", separator);
    ReadString(key, L"defaultpath", defaultPath);
    ReadString(key, L"defaultType", defaultType);
    DWORD type = 0, value = 0, bytes = sizeof value;
    // bytes goes in as the room available, so stored data longer than a DWORD fails the query and
    // leaves the policy untouched.
    if (RegQueryValueExW(key, L"overwritemode", nullptr, &type, reinterpret_cast<BYTE*>(&value), &bytes) ==
            ERROR_SUCCESS &&
        type == REG_DWORD)
        policy = value <= 3 ? static_cast<ConflictPolicy>(value) : ConflictPolicy::Ask;
    RegCloseKey(key);
}

bool ConverterSettings::save() const
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, SettingsKeyPath, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const DWORD mode = static_cast<DWORD>(policy);
    // The chain stops at the first write that fails; the values before it are then already stored
    // although save() answers false.
    const bool ok = WriteString(key, L"separateor", separator) &&
                    RegSetValueExW(key, L"overwritemode", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&mode),
                                   sizeof mode) == ERROR_SUCCESS &&
                    WriteString(key, L"defaultpath", defaultPath) && WriteString(key, L"defaultType", defaultType);
    RegCloseKey(key);
    return ok;
}

bool ConverterSettings::isSupportedType(const std::wstring& fileName) const
{
    const std::size_t dot = fileName.find(L'.');
    if (defaultType.empty() || dot == std::wstring::npos || dot + 1 == fileName.size())
        return false;
    const std::wstring extension = fileName.substr(dot + 1);
    for (const std::wstring& type : SplitAtSpaces(defaultType))
        if (CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, type.c_str(), -1, extension.c_str(), -1) ==
            CSTR_EQUAL)
            return true;
    return false;
}

std::wstring ConverterSettings::fileFilter(const std::wstring& allSupported, const std::wstring& allFiles) const
{
    std::wstring patterns;
    // For "txt htm" the patterns are "*.txt;*.htm", used once inside the parentheses and once as
    // the pattern part. An empty type list leaves only allFiles.
    for (const std::wstring& type : SplitAtSpaces(defaultType))
        patterns += (patterns.empty() ? L"*." : L";*.") + type;
    std::wstring filter;
    if (!patterns.empty())
        filter = allSupported + L"(" + patterns + L")|" + patterns + L"|";
    return filter + allFiles;
}

bool HasForbiddenCharacter(const std::wstring& text)
{
    return text.find_first_of(L"\\/:*?\"<>|") != std::wstring::npos;
}

std::wstring TrimSpaces(const std::wstring& text)
{
    const std::size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring::npos)
        return std::wstring();
    return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name)
{
    if (!folder.empty() && folder.back() == L'\\')
        return folder + name;
    return folder + L"\\" + name;
}

bool SplitPath(const std::wstring& path, std::wstring& folder, std::wstring& name)
{
    const std::size_t slash = path.find_last_of(L'\\');
    if (slash == std::wstring::npos)
        return false;
    name = path.substr(slash + 1);
    // "C:\a.txt" gives the folder "C:\", since "C:" without the backslash means the drive's
    // current folder. "C:\x\a.txt" gives "C:\x".
    folder = slash > 0 && path[slash - 1] == L':' ? path.substr(0, slash + 1) : path.substr(0, slash);
    return true;
}

PathCheck CheckStoragePath(std::wstring& path, const PathQuestions& questions)
{
    path = TrimSpaces(path);
    if (path.empty())
        return PathCheck::Empty;
    const bool drive = path.size() >= 2 && path[1] == L':';
    if (!drive && path.rfind(L"\\\\", 0) != 0)
        return PathCheck::NotFullPath;
    // "C:" alone names the drive's root, which exists whatever the drive's current folder.
    const std::wstring probe = path.back() == L':' ? path + L"\\" : path;
    const DWORD attributes = GetFileAttributesW(probe.c_str());
    // A plain file at this path counts as missing too and leads to the question. CreateDirectoryW
    // makes only the last level, so a missing parent folder ends in CreateFailed.
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        if (!questions.createMissing || !questions.createMissing(path))
            return PathCheck::CreateDeclined;
        if (!CreateDirectoryW(path.c_str(), nullptr))
            return PathCheck::CreateFailed;
    }
    if (path.back() == L':')
        path += L"\\";
    return PathCheck::Accepted;
}

} // namespace transcoda
