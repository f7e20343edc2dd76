#include "foundation/ProgramPaths.h"

#include "foundation/Dictionary.h"
#include "foundation/IniFile.h"
#include "foundation/tests/TestKit.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

using namespace testkit;

namespace {

// Each test runs on the global table with its own working folder and BRX.CFG, and puts everything back.
class ProgramPathsTest : public ::testing::Test {
protected:
    ScratchFolder dir;
    std::string savedFolder = WorkingFolder();
    std::string savedConfig;
    bool hadConfig = false;

    // The scratch folder as the table stores folders: no trailing '/'.
    std::string root = dir.withoutSlash().c_str();

    void SetUp() override
    {
        char buffer[1024];
        DWORD n = GetEnvironmentVariableA("BRX.CFG", buffer, sizeof buffer);
        hadConfig = n > 0 && n < sizeof buffer;
        if (hadConfig)
            savedConfig = buffer;
        SetEnvironmentVariableA("BRX.CFG", (dir / "BRX.CFG").c_str());
        SetWorkingFolder(dir.path.c_str());
    }
    void TearDown() override
    {
        SetWorkingFolder(savedFolder.c_str());
        SetEnvironmentVariableA("BRX.CFG", hadConfig ? savedConfig.c_str() : nullptr);
        ProgramPaths& table = TheProgramPaths();
        table.reset();
        table.iniName.free();
        table.kinds.clear();
        table.useConfigFile = 1;
        TheFoundationHooks().registryText = nullptr;
    }

    std::string lookup(int kind)
    {
        String out;
        return ProgramPaths::pathString(out, kind).c_str();
    }
};

std::string Lines(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

} // namespace

// A fresh installation: every folder defaults under the working folder and the section afterwards holds
// all ten keys, in the order they are bound, with the rest of the file untouched.
TEST_F(ProgramPathsTest, FreshInstallationWritesItsDefaultsBack)
{
    ASSERT_TRUE(WriteBytes((dir / "BRX.INI").c_str(), Lines({"[PROGRAM PATHS]", "", "[GENERAL]", "x=1"})));
    Messages messages;
    LocateInstallFolder("BRX.INI", nullptr, 0, nullptr);
    EXPECT_EQ(WorkingFolder(), std::string(dir.path.c_str()));

    struct Case {
        int kind;
        std::string folder;
    } cases[] = {
        {PathMain, root},
        {PathProject, root + "/drawings"},
        {PathParts, root + "/parts"},
        {PathCnc, root + "/cnc"},
        {PathDatabase, root + "/database"},
        {PathDxf, root + "/dxfs"},
        {PathFilters, root + "/filters"},
        {PathRemnants, root + "/remnants"},
        {PathImages, root + "/images"},
        {PathReports, root + "/mis"},
        {6, ""}, // only BRX.CFG gives kinds 6 and 7
        {1000, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lookup(c.kind), c.folder) << c.kind;
    EXPECT_EQ(messages.count(), 0u);

    std::string temporary = lookup(PathTemporary);
    EXPECT_FALSE(temporary.empty());
    EXPECT_EQ(temporary.find('\\'), std::string::npos);
    EXPECT_NE(temporary.back(), '/');

    EXPECT_EQ(ReadBytes((dir / "BRX.INI").c_str()),
              Lines({"[PROGRAM PATHS]", "MAIN=" + root, "PROJECT=" + root + "/drawings",
                     "DATABASE=" + root + "/database", "DXF=" + root + "/dxfs", "PARTS=" + root + "/parts",
                     "CNC=" + root + "/cnc", "FILTERS=" + root + "/filters", "REMNANTS=" + root + "/remnants",
                     "IMAGES=" + root + "/images", "REPORTS=" + root + "/mis", "", "[GENERAL]", "x=1"}));

    EXPECT_TRUE(TheProgramPaths().hasKind(PathReports));
    EXPECT_FALSE(TheProgramPaths().hasKind(6));
}

TEST_F(ProgramPathsTest, NoIniAnywhereStillGivesDefaultsAndWritesTheFile)
{
    LocateInstallFolder("BRX.INI", nullptr, 0, nullptr);
    EXPECT_EQ(lookup(PathDatabase), root + "/database");
    std::string written = ReadBytes((dir / "BRX.INI").c_str());
    EXPECT_EQ(written.rfind("[PROGRAM PATHS]\r\nMAIN=" + root + "\r\n", 0), 0u) << written;
}

// Folders given in the file are used as given, trailing separators dropped; asking with create makes the
// missing folder with its parents.
TEST_F(ProgramPathsTest, IniFoldersAndCreation)
{
    ASSERT_TRUE(WriteBytes((dir / "BRX.INI").c_str(),
                           Lines({"[PROGRAM PATHS]", "MAIN=" + root + "/", "DATABASE=" + root + "\\db\\sub\\",
                                  "CNC=" + root + "/nc"})));
    const int kinds[] = {PathMain, PathDatabase, PathCnc, -1, PathReports};
    LocateInstallFolder("BRX.INI", kinds, 0, nullptr);
    EXPECT_EQ(lookup(PathMain), root);
    EXPECT_EQ(lookup(PathReports), ""); // beyond the list's end marker: not used

    String database = dir / "db/sub";
    EXPECT_FALSE(File(database).isFolder());
    String out;
    EXPECT_STREQ(ProgramPaths::pathString(out, PathDatabase, "TOOLDFLT.BRX", false, true).c_str(),
                 (root + "/db/sub/TOOLDFLT.BRX").c_str());
    EXPECT_TRUE(File(database).isFolder());
}

TEST_F(ProgramPathsTest, MissingMustExistFileIsReportedAndAnswered)
{
    LocateInstallFolder("BRX.INI", nullptr, 0, nullptr);
    Messages messages;
    String out;
    std::string expected = root + "/database/NONE.BRX";
    EXPECT_EQ(std::string(ProgramPaths::pathString(out, PathDatabase, "NONE.BRX", true, true).c_str()), expected);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages[0].text, expected);
    EXPECT_EQ(messages[0].caption, TheDictionary().text(240));
    EXPECT_EQ(messages[0].type & 0xF0, unsigned(HookIconError));
    ASSERT_TRUE(WriteBytes(expected.c_str(), "x"));
    ProgramPaths::pathString(out, PathDatabase, "NONE.BRX", true, false);
    EXPECT_EQ(messages.count(), 1u);
}

// When the file names no main folder and the configuration file is allowed, BRX.CFG gives the folders by
// line number, and they are written back into the file.
TEST_F(ProgramPathsTest, ConfigurationFileByLineNumber)
{
    std::vector<std::string> lines(21, "");
    lines[2] = "MAIN=" + root + "/main";
    lines[3] = "PROJECT=" + root + "/main/jobs=old";  // only the first '=' parts key from folder
    lines[5] = "SIX= \t";                             // empty: skipped
    lines[6] = "no key at all";
    lines[8] = "DATABASE =  C:\\data\\base\\  ";
    lines[20] = "TWENTY-ONE=C:/ignored";
    std::string cfg;
    for (const std::string& line : lines)
        cfg += line + "\r\n";
    ASSERT_TRUE(WriteBytes((dir / "BRX.CFG").c_str(), cfg));
    ASSERT_TRUE(WriteBytes((dir / "BRX.INI").c_str(), Lines({"[PROGRAM PATHS]", "MAIN="})));

    LocateInstallFolder("BRX.INI", nullptr, 1, nullptr);
    struct Case {
        int kind;
        std::string folder;
    } cases[] = {
        {PathMain, root + "/main"},
        {PathProject, root + "/main/jobs=old"},
        {PathDatabase, "C:/data/base"},
        {6, ""},
        {7, "no key at all"},
        {PathRemnants, root + "/main/remnants"},
        {PathReports, root + "/main/mis"},
        {21, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lookup(c.kind), c.folder) << c.kind;

    String main, database, images;
    IniFile ini((dir / "BRX.INI").c_str());
    ini.addEntry(IniEntry::stringEntry("PROGRAM PATHS", "MAIN", &main, ""));
    ini.addEntry(IniEntry::stringEntry("PROGRAM PATHS", "DATABASE", &database, ""));
    ini.addEntry(IniEntry::stringEntry("PROGRAM PATHS", "IMAGES", &images, ""));
    ini.readEntries();
    EXPECT_EQ(std::string(main.c_str()), root + "/main");
    EXPECT_STREQ(database.c_str(), "C:/data/base");
    EXPECT_EQ(std::string(images.c_str()), root + "/main/images");
}

// No installation anywhere: the first lookup says so once; later lookups answer empty texts quietly.
TEST_F(ProgramPathsTest, CorruptInstallationIsReportedOnce)
{
    Messages messages;
    LocateInstallFolder("BRX.INI", nullptr, 1, nullptr); // no BRX.INI, no BRX.CFG
    EXPECT_EQ(lookup(PathDatabase), "");
    EXPECT_EQ(lookup(PathMain), "");
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages[0].caption, "Corrupt Installation");
    EXPECT_EQ(messages[0].text, "Unable to locate Program Paths in\n\n" + std::string(dir.path.c_str()) + "BRX.INI");

    // A program without a settings file reads BRX.CFG only.
    ProgramPaths tool;
    String out;
    EXPECT_STREQ(tool.path(out, PathMain).c_str(), "");
    ASSERT_EQ(messages.count(), 2u);
    EXPECT_EQ(messages[1].text, "Unable to locate Program Paths\n\nBRX.CFG=[DRIVE:\\PATH\\FILE] must be set up "
                                "to point to your BRX.CFG file");

    ASSERT_TRUE(WriteBytes((dir / "BRX.CFG").c_str(), "A=x\r\nB=y\r\nMAIN=C:\\brx\\\r\n"));
    ProgramPaths configured;
    EXPECT_STREQ(configured.path(out, PathMain).c_str(), "C:/brx");
    EXPECT_STREQ(configured.path(out, 1).c_str(), "x");
    EXPECT_STREQ(configured.path(out, PathTemporary).c_str(), ""); // only BRX.CFG is read
    EXPECT_EQ(messages.count(), 2u);
}

TEST_F(ProgramPathsTest, AddPathMakesFolderNames)
{
    ProgramPaths table;
    table.loaded = 1;
    table.addPath(4, "C:\\jobs\\");
    table.addPath(4, "D:/second"); // the first entry of a kind wins
    table.addPath(5, "E:/parts//");
    String out;
    EXPECT_STREQ(table.path(out, 4).c_str(), "C:/jobs");
    EXPECT_STREQ(table.path(out, 5, false, "a.prt").c_str(), "E:/parts/a.prt");
}

namespace {

std::string registryFolder;
std::string registryKeyAsked;
std::string registryValueAsked;

int FakeRegistry(const char* keyPath, const char* valueName, char* out, int size)
{
    registryKeyAsked = keyPath;
    registryValueAsked = valueName;
    lstrcpynA(out, registryFolder.c_str(), size);
    return int(registryFolder.size());
}

} // namespace

// Not in the working folder: the registry's install path, then the program's own folder.
TEST_F(ProgramPathsTest, LocatesTheInstallationThroughTheRegistry)
{
    ScratchFolder install;
    ASSERT_TRUE(WriteBytes((install / "BRX.INI").c_str(), Lines({"[PROGRAM PATHS]"})));
    registryFolder = install.path.c_str();
    registryFolder.pop_back(); // stored without its separator, and with the platform's
    for (char& c : registryFolder)
        if (c == '/')
            c = '\\';
    TheFoundationHooks().registryText = FakeRegistry;

    LocateInstallFolder("BRX.INI", nullptr, 0, "HKEY_LOCAL_MACHINE\\SOFTWARE\\BRXLTD\\TW4100\\Install Path");
    EXPECT_EQ(registryKeyAsked, "HKEY_LOCAL_MACHINE\\SOFTWARE\\BRXLTD\\TW4100");
    EXPECT_EQ(registryValueAsked, "Install Path");
    EXPECT_STREQ(WorkingFolder(), install.path.c_str());
    std::string installRoot = install.withoutSlash().c_str();
    EXPECT_EQ(lookup(PathImages), installRoot + "/images");

    // Nowhere to be found: the working folder stays.
    SetWorkingFolder(dir.path.c_str());
    registryFolder = root;
    LocateInstallFolder("NOWHERE.INI", nullptr, 0, "HKEY_LOCAL_MACHINE\\SOFTWARE\\BRXLTD\\TW4100\\Install Path");
    EXPECT_STREQ(WorkingFolder(), dir.path.c_str());
}

TEST_F(ProgramPathsTest, FallsBackToTheProgramsOwnFolder)
{
    char module[MAX_PATH];
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    String programFolder = FolderPart(module, false);
    String iniName;
    iniName.format("located-%lu.ini", GetCurrentProcessId());
    String iniPath = programFolder.plus(iniName.c_str());
    ASSERT_TRUE(WriteBytes(iniPath.c_str(), Lines({"[PROGRAM PATHS]", "MAIN=C:/somewhere"})));

    registryFolder = root; // holds no such file
    TheFoundationHooks().registryText = FakeRegistry;
    LocateInstallFolder(iniName.c_str(), nullptr, 0, "HKEY_LOCAL_MACHINE\\SOFTWARE\\X\\Install Path");
    EXPECT_STREQ(WorkingFolder(), programFolder.c_str());
    EXPECT_EQ(lookup(PathMain), "C:/somewhere");
    DeleteFileA(iniPath.c_str());
}
