#pragma once
// transcoda's stored settings and the rules built on them, apart from the windows: the supported file
// types, the add-files filter, the checks of typed names and paths, and the paths of a list row.

#include "programs/transcoda/ConversionEngine.h"

#include <functional>
#include <string>

namespace transcoda {

// HKEY_CURRENT_USER\Software\<registry key word>\<application title>\Settings.
inline constexpr const wchar_t* RegistryKeyWord = L"Lorvane";
inline constexpr const wchar_t* SettingsKeyPath = L"Software\\Lorvane\\transcoda\\Settings";
inline constexpr const wchar_t* FirstRunPath = L"FirstRun";
// Where converted files go when the first start's folder question is cancelled.
inline constexpr const wchar_t* FallbackStoragePath = L"c:\\transcoda Files";

struct ConverterSettings {
    std::wstring separator = L"_";                   // `separateor`
    ConflictPolicy policy = ConflictPolicy::Ask;     // `overwritemode`
    std::wstring defaultPath = FirstRunPath;         // `defaultpath`
    std::wstring defaultType = L"txt htm html";      // `defaultType`

    // A value that is missing or of another type keeps its default; a policy out of range is Ask.
    void load();
    // False when the key could not be written.
    bool save() const;
    bool isFirstRun() const { return defaultPath == FirstRunPath; }

    // The extension after the first dot of the name is one of defaultType's (without case).
    bool isSupportedType(const std::wstring& fileName) const;
    // The add-files dialog's filter, "|" between its parts.
    std::wstring fileFilter(const std::wstring& allSupported, const std::wstring& allFiles) const;
};

// Backslash, slash, colon, asterisk, question mark, double quote, less-than, greater-than, vertical bar.
bool HasForbiddenCharacter(const std::wstring& text);
std::wstring TrimSpaces(const std::wstring& text);

// A list row's paths: the folder, a backslash unless it ends in one, and the name.
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name);
// A path split at its last backslash into name and folder; the folder of a drive root keeps its backslash.
// False when there is no backslash.
bool SplitPath(const std::wstring& path, std::wstring& folder, std::wstring& name);

// The checks of a typed storage path, in their order; each failure names the text to show.
enum class PathCheck { Accepted, Empty, NotFullPath, CreateDeclined, CreateFailed };
struct PathQuestions {
    // Asked with the path: create the missing folder? True for yes.
    std::function<bool(const std::wstring& path)> createMissing;
};
// Trims the path, tests it and, when accepted, leaves it normalised ("C:" becomes "C:\").
PathCheck CheckStoragePath(std::wstring& path, const PathQuestions& questions);

} // namespace transcoda
