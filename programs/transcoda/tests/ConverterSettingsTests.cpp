// The stored settings and the rules on them: supported types, the file filter, row paths, typed storage
// paths.

#include "programs/transcoda/ConverterSettings.h"

#include "EngineTestKit.h"

#include <gtest/gtest.h>

namespace transcoda {
namespace {

using testkit::ScratchFolder;

// Types in the list are separated by runs of spaces, so "  htm   html  txt " holds three types and
// "A.TxT" style names match the last one. An empty list supports nothing, and neither a name
// without a dot nor one that ends in its dot has a type to match.
TEST(ConverterSettingsTests, SupportedTypesCompareTheTextAfterTheFirstDotWithoutCase)
{
    struct Case {
        const wchar_t* types;
        const wchar_t* name;
        bool supported;
    } cases[] = {
        {L"txt", L"a.txt", true},
        {L"txt", L"b.TXT", true},
        {L"txt", L"c.htm", false},
        {L"txt", L"d.txt.bak", false}, // its extension is "txt.bak"
        {L"txt.bak", L"d.txt.bak", true},
        {L"txt", L"noextension", false},
        {L"txt", L"ends.", false},
        {L"", L"a.txt", false},
        {L"  htm   html  txt ", L"a.TxT", true},
        {L"txt htm html", L"page.html", true},
    };
    for (const Case& c : cases) {
        ConverterSettings settings;
        settings.defaultType = c.types;
        EXPECT_EQ(settings.isSupportedType(c.name), c.supported) << "'" << c.types << "' / " << c.name;
    }
}

// The label gets the patterns in brackets, then the same patterns after a bar, and this pair goes
// in front of the caller's entry for all files. That entry already carries the closing "||", so
// nothing is added after it.
TEST(ConverterSettingsTests, FileFilterListsTheTypesBeforeAllFiles)
{
    const std::wstring all = L"所有文件(*.*)|*.*||";
    ConverterSettings settings;
    EXPECT_EQ(settings.fileFilter(L"所有支持类型", all),
              L"所有支持类型(*.txt;*.htm;*.html)|*.txt;*.htm;*.html|所有文件(*.*)|*.*||");
    // A list of nothing but spaces holds no type; the supported-types entry is then left out
    // whole, not written with an empty pattern.
    settings.defaultType = L"  ";
    EXPECT_EQ(settings.fileFilter(L"所有支持类型", all), all);
}

// "C:" without its backslash would mean the current folder of the drive, so the root keeps it
// while "C:\docs" has none. JoinPath has to allow for both forms: it adds a backslash after
// "C:\docs" but not after "C:\".
TEST(ConverterSettingsTests, RowPathsKeepTheBackslashOfADriveRootOnly)
{
    struct Case {
        const wchar_t* path;
        bool split;
        const wchar_t* folder;
        const wchar_t* name;
    } cases[] = {
        {L"C:\\a.txt", true, L"C:\\", L"a.txt"},
        {L"C:\\docs\\a.txt", true, L"C:\\docs", L"a.txt"},
        {L"\\\\server\\share\\b.txt", true, L"\\\\server\\share", L"b.txt"},
        {L"a.txt", false, L"", L""},
    };
    for (const Case& c : cases) {
        std::wstring folder, name;
        // A path without a backslash is refused, and folder and name are then not looked at.
        ASSERT_EQ(SplitPath(c.path, folder, name), c.split) << c.path;
        if (!c.split)
            continue;
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(JoinPath(folder, name), c.path);
    }
}

TEST(ConverterSettingsTests, ForbiddenCharactersAreTheNineOfFileNames)
{
    // Each character is tried alone after a plain letter, so one that is not refused fails by
    // itself, and its code is printed.
    for (wchar_t c : std::wstring(L"\\/:*?\"<>|"))
        EXPECT_TRUE(HasForbiddenCharacter(std::wstring(L"a") + c)) << int(c);
    EXPECT_FALSE(HasForbiddenCharacter(L"_-. 文件"));
    EXPECT_EQ(TrimSpaces(L"  txt htm  "), L"txt htm");
    EXPECT_EQ(TrimSpaces(L"   "), L"");
}

TEST(ConverterSettingsTests, StoragePathChecksRunInTheirOrder)
{
    ScratchFolder scratch;
    const std::wstring missing = scratch / L"new";
    // The rows depend on their order because three of them share one missing folder. Declining
    // leaves it missing, so the next row lacks two levels and creation fails; the row after it
    // creates the single missing level. Moved earlier, that row would stop the other two from
    // asking as they do.
    struct Case {
        std::wstring typed;
        bool createAnswer;
        PathCheck check;
        std::wstring stored; // when accepted
        bool asked;
    } cases[] = {
        {L"   ", true, PathCheck::Empty, L"", false},
        {L"relative\\folder", true, PathCheck::NotFullPath, L"", false},
        {L"C:", true, PathCheck::Accepted, L"C:\\", false},
        {L"  " + scratch.path + L"  ", true, PathCheck::Accepted, scratch.path, false},
        {missing, false, PathCheck::CreateDeclined, L"", true},
        {missing + L"\\deeper\\still", true, PathCheck::CreateFailed, L"", true},
        {missing, true, PathCheck::Accepted, missing, true},
        // Two backslashes pass the full-path test; the existence test decides.
        {L"\\\\nosuchserver\\share", false, PathCheck::CreateDeclined, L"", true},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.typed << "'");
        bool asked = false;
        PathQuestions questions;
        questions.createMissing = [&](const std::wstring&) {
            asked = true;
            return c.createAnswer;
        };
        // CheckStoragePath changes the path in place, trimming it and completing "C:" to "C:\", so
        // it works on a copy.
        std::wstring path = c.typed;
        EXPECT_EQ(CheckStoragePath(path, questions), c.check);
        EXPECT_EQ(asked, c.asked);
        if (c.check == PathCheck::Accepted) {
            EXPECT_EQ(path, c.stored);
        }
    }
    // INVALID_FILE_ATTRIBUTES has the directory bit set as well, so it must be ruled out before
    // the bit means anything.
    const DWORD attributes = GetFileAttributesW(missing.c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
}

TEST(ConverterSettingsTests, SettingsRoundTripAndDamagedValuesKeepTheirDefaults)
{
    // The test works on the real key of the current user; without this, settings left by an
    // earlier run would hide the first start.
    RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKeyPath);
    ConverterSettings fresh;
    fresh.load();
    EXPECT_TRUE(fresh.isFirstRun());
    EXPECT_EQ(fresh.policy, ConflictPolicy::Ask);

    ConverterSettings saved;
    saved.separator = L"-";
    saved.policy = ConflictPolicy::AutoRename;
    saved.defaultPath = L"D:\\转换";
    saved.defaultType = L"txt";
    ASSERT_TRUE(saved.save());
    ConverterSettings read;
    read.load();
    EXPECT_EQ(read.separator, L"-");
    EXPECT_EQ(read.policy, ConflictPolicy::AutoRename);
    EXPECT_EQ(read.defaultPath, L"D:\\转换");
    EXPECT_EQ(read.defaultType, L"txt");

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, SettingsKeyPath, 0, KEY_WRITE, &key), ERROR_SUCCESS);
    const DWORD outOfRange = 9;
    RegSetValueExW(key, L"overwritemode", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&outOfRange), sizeof outOfRange);
    // A number is stored where load expects text. The values saved before were AutoRename and
    // "txt", so the Ask and "txt htm html" expected below can come only from the defaults.
    RegSetValueExW(key, L"defaultType", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&outOfRange), sizeof outOfRange);
    RegCloseKey(key);
    ConverterSettings damaged;
    damaged.load();
    EXPECT_EQ(damaged.policy, ConflictPolicy::Ask);
    EXPECT_EQ(damaged.defaultType, L"txt htm html");
    RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKeyPath);
}

} // namespace
} // namespace transcoda
