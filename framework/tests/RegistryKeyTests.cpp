/*
 * Reads a small real registry key through RegistryKey and RegistryValue: path forms, value lookup,
 * text conversion and the nesting of open and close. The fixture writes the key with plain Windows
 * calls before each test and deletes it afterwards, so the classes under test only ever read. The
 * last two tests go through the foundation's registry hook instead, as the start-up does. That
 * hook, the working folder and the program paths are shared by the whole process, so those tests
 * put back or clear what they changed.
 */
#include "framework/RegistryKey.h"

#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// Each test builds its own key under HKEY_CURRENT_USER in the test prefix and removes it afterwards.
class RegistryKeyTest : public ::testing::Test {
protected:
    // The process id keeps test programs that run side by side out of each other's keys.
    std::string sub = "Software\\DuctworkTests\\RegistryKey" + std::to_string(GetCurrentProcessId());
    // The Windows calls take the root as a handle and use sub; RegistryKey expects the root's name
    // inside the path and gets full.
    std::string full = "HKEY_CURRENT_USER\\" + sub;

    void SetUp() override
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, sub.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        // Six values are written to this key in all, and several tests expect exactly that count,
        // so another value here changes them too.
        setText(key, "First", REG_SZ, "one");
        DWORD number = 42;
        RegSetValueExA(key, "Second", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
        setText(key, "Install Path", REG_SZ, "C:\\BRX\\");
        // An empty name addresses the key's default value, which the tests look up as "(Default)".
        setText(key, "", REG_SZ, "unnamed");
        setText(key, "Expanded", REG_EXPAND_SZ, "%TEMP%\\x");
        // Stored without its terminator, as some installers write texts.
        RegSetValueExA(key, "Bare", 0, REG_SZ, reinterpret_cast<const BYTE*>("abc"), 3);
        HKEY child = nullptr;
        // One call creates both levels, Child and Grand; the handle returned is that of Grand.
        RegCreateKeyExA(key, "Child\\Grand", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr);
        setText(child, "Leaf", REG_SZ, "deep");
        RegCloseKey(child);
        RegCloseKey(key);
    }
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, sub.c_str()); }

    static void setText(HKEY key, const char* name, DWORD type, const char* text)
    {
        // The size includes the terminator, so "one" is stored as 4 bytes.
        RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(text), DWORD(std::strlen(text) + 1));
    }
};

TEST_F(RegistryKeyTest, RootNamesAndSeparators)
{
    struct Case {
        std::string path;
        bool opens;
    } cases[] = {
        {full, true},
        {"HKEY_CURRENT_USER/" + sub, true},
        {full + "/Child/Grand", true},
        {full + "\\Child\\Grand", true},
        {"HKEY_CURRENT_USER", true},                 // the root itself
        {"hkey_current_user\\" + sub, false},        // root names are case-sensitive
        {"HKCU\\" + sub, false},
        {full + "\\Missing", false},
        {"", false},
    };
    for (const Case& c : cases) {
        RegistryKey key(c.path.c_str(), true);
        EXPECT_EQ(key.isOpen(), c.opens ? 1 : 0) << c.path;
    }
    // Separators of both kinds are mixed here; the stored path has backslashes only and no longer
    // names the root.
    RegistryKey slashed(("HKEY_CURRENT_USER/" + sub + "/Child/Grand").c_str(), true);
    EXPECT_STREQ(slashed.subKeyPath().c_str(), (sub + "\\Child\\Grand").c_str());
    EXPECT_STREQ(slashed.stringValue("Leaf").c_str(), "deep");
}

TEST_F(RegistryKeyTest, FindsValuesByNameIgnoringCase)
{
    RegistryKey key(full.c_str(), true);
    ASSERT_TRUE(key.isOpen());
    // The subkey Child is not counted, only the values.
    EXPECT_EQ(key.valueCount(), 6);

    // The lookup ignores case but the value reports its stored spelling. Each value found is a new
    // object that the caller deletes.
    RegistryValue* third = key.findValue("install path");
    ASSERT_NE(third, nullptr);
    EXPECT_STREQ(third->name().c_str(), "Install Path");
    EXPECT_EQ(third->type(), REG_SZ);
    EXPECT_STREQ(third->stringValue().c_str(), "C:\\BRX\\");
    delete third;

    RegistryValue* unnamed = key.findValue("(Default)");
    ASSERT_NE(unnamed, nullptr);
    EXPECT_STREQ(unnamed->name().c_str(), "(Default)");
    EXPECT_STREQ(unnamed->stringValue().c_str(), "unnamed");
    delete unnamed;

    EXPECT_EQ(key.findValue("Nothing"), nullptr);
}

TEST_F(RegistryKeyTest, OnlyPlainTextsReadAsText)
{
    // An empty answer has several meanings: the value is missing, it is a number, or it is an
    // expandable text, which is neither expanded nor returned raw.
    RegistryKey key(full.c_str(), true);
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"First", "one"}, {"Expanded", ""}, {"Second", ""}, {"Bare", "abc"}, {"Missing", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(key.stringValue(c.name).c_str(), c.text) << c.name;

    RegistryValue* number = key.findValue("Second");
    ASSERT_NE(number, nullptr);
    // Asserted rather than expected, because the copy below reads 4 bytes from the data.
    ASSERT_EQ(number->size(), 4);
    DWORD stored = 0;
    std::memcpy(&stored, number->data(), 4);
    EXPECT_EQ(stored, 42u);
    delete number;
}

// Texts as installers leave them: empty (only the terminator), without a terminator, a single byte, no
// bytes at all, and the unnamed default.
TEST_F(RegistryKeyTest, OddlyStoredTextsReadWithoutFault)
{
    HKEY raw = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, sub.c_str(), 0, KEY_SET_VALUE, &raw), ERROR_SUCCESS);
    struct Case {
        const char* name;
        const char* bytes;
        DWORD size;
        const char* text;
    } cases[] = {
        {"Empty", "", 1, ""},
        {"NoBytes", "", 0, ""},
        {"OneByte", "q", 1, "q"},
        {"Unterminated", "abc", 3, "abc"},
        {"", "", 1, ""}, // the unnamed default, empty
    };
    for (const Case& c : cases)
        ASSERT_EQ(RegSetValueExA(raw, c.name, 0, REG_SZ, reinterpret_cast<const BYTE*>(c.bytes), c.size),
                  ERROR_SUCCESS);
    RegCloseKey(raw);

    RegistryKey key(full.c_str(), true);
    for (const Case& c : cases) {
        // The default value is written under an empty name but asked for as "(Default)".
        const char* asked = *c.name ? c.name : "(Default)";
        EXPECT_STREQ(key.stringValue(asked).c_str(), c.text) << asked;
        // The same text is read a second time through the value object, so both ways to it are
        // held to the same result.
        RegistryValue* value = key.findValue(asked);
        ASSERT_NE(value, nullptr) << asked;
        EXPECT_STREQ(value->stringValue().c_str(), c.text) << asked;
        delete value;
    }
}

TEST_F(RegistryKeyTest, NestedOpensCloseAtTheOuterClose)
{
    // Without the second argument the constructor leaves the key closed.
    RegistryKey key(full.c_str());
    EXPECT_FALSE(key.isOpen());
    // Without an open key only the self-opening operations answer.
    EXPECT_EQ(key.findValue("First"), nullptr);
    EXPECT_STREQ(key.stringValue("First").c_str(), "");
    // valueCount and valueAt open the key for themselves and close it again, so it still counts as
    // closed further down.
    EXPECT_EQ(key.valueCount(), 6);
    RegistryValue* first = key.valueAt(0);
    ASSERT_NE(first, nullptr);
    delete first;
    EXPECT_EQ(key.valueAt(99), nullptr);
    EXPECT_FALSE(key.isOpen());

    // The depth runs 1, 2, 1, 0: the second open returns the same handle, and only the last close
    // really closes the key.
    HKEY outer = key.open();
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(key.open(), outer);
    key.close();
    EXPECT_TRUE(key.isOpen());
    EXPECT_STREQ(key.stringValue("First").c_str(), "one");
    key.close();
    EXPECT_FALSE(key.isOpen());
    EXPECT_EQ(key.openDepth(), 0);
}

TEST_F(RegistryKeyTest, KeptOpenKeyStaysOpenThroughCloses)
{
    // Passing true holds one level from the start, so the depth goes 1, 2 and back to 1, and the
    // key stays open.
    RegistryKey key(full.c_str(), true);
    key.open();
    key.close();
    EXPECT_EQ(key.valueCount(), 6);
    EXPECT_TRUE(key.isOpen());
    EXPECT_EQ(key.openDepth(), 1);
}

TEST_F(RegistryKeyTest, MissingKeyAnswersNothing)
{
    // Even a key asked to stay open must cope with a failed open: it answers with zero, null or
    // empty text.
    RegistryKey key((full + "\\Missing").c_str(), true);
    EXPECT_FALSE(key.isOpen());
    EXPECT_EQ(key.valueCount(), 0);
    EXPECT_EQ(key.valueAt(0), nullptr);
    EXPECT_EQ(key.findValue("First"), nullptr);
    EXPECT_STREQ(key.stringValue("First").c_str(), "");
    // The failed open is retried once the nest is closed and the key exists.
    key.close();
    HKEY made = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, (sub + "\\Missing").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &made,
                    nullptr);
    RegCloseKey(made);
    EXPECT_NE(key.open(), nullptr);
    key.close();
}

TEST_F(RegistryKeyTest, HookReadsTextsForTheFoundation)
{
    InstallRegistryHook();
    auto read = TheFoundationHooks().registryText;
    ASSERT_NE(read, nullptr);
    char out[8];
    // The result is the text's length without its terminator: 7 characters, which just fit the 8
    // bytes of out.
    EXPECT_EQ(read(full.c_str(), "Install Path", out, sizeof out), 7);
    EXPECT_STREQ(out, "C:\\BRX\\");
    char small[4];
    // Four bytes hold three characters and the terminator. The result is still 7, by which a
    // caller can tell that the text was cut.
    EXPECT_EQ(read(full.c_str(), "Install Path", small, sizeof small), 7);
    EXPECT_STREQ(small, "C:\\");
    // The buffer still holds the earlier text, so this also shows that a missing value empties it.
    EXPECT_EQ(read(full.c_str(), "Missing", out, sizeof out), 0);
    EXPECT_STREQ(out, "");
    TheFoundationHooks().registryText = nullptr;
}

// The start-up's search for the installation, through the real registry.
TEST_F(RegistryKeyTest, InstallFolderFromTheRegistry)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string folder = std::string(temp) + "registryinstall-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    {
        // The inner scope destroys the File before the search looks for it.
        File ini((folder + "\\BRX.INI").c_str());
        ASSERT_TRUE(ini.open(FileWrite | FileText));
        ini.writeText("[PROGRAM PATHS]\n");
    }
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, sub.c_str(), 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    // Replaces the fixture's value of this name, and without a trailing separator; the search has
    // to add one.
    setText(key, "Install Path", REG_SZ, folder.c_str());
    RegCloseKey(key);

    // Copied into a string of its own, since the working folder changes before it is needed again.
    std::string saved = WorkingFolder();
    // Starts in a folder that does not exist, so the file can only be found through the registry.
    SetWorkingFolder((folder + "\\nothing-here").c_str());
    InstallRegistryHook();
    // The last argument is the key's path with the value's name as its final part.
    LocateInstallFolder("BRX.INI", nullptr, 0, (full + "\\Install Path").c_str());
    std::string expected = folder + "/";
    for (char& c : expected)
        if (c == '\\')
            c = '/';
    EXPECT_STREQ(WorkingFolder(), expected.c_str());

    // The working folder is moved back before the temporary folder is removed.
    SetWorkingFolder(saved.c_str());
    TheFoundationHooks().registryText = nullptr;
    // This table is shared by the process, so what the search may have left in it is cleared for
    // the tests that follow.
    ProgramPaths& table = TheProgramPaths();
    table.reset();
    table.iniName.free();
    table.kinds.clear();
    File::removeFolder(folder.c_str(), false);
}
