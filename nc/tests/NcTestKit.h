#pragma once
// The NC tests' fixture: a scratch database and working folder with the dictionary open, the built test
// plug-ins by path, and the log the bad plug-ins keep in the environment.

#include "database/tests/DatabaseTestKit.h"
#include "tables/machines/Machine.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace nctest {

// A built plug-in: "basepost" beside the others, "bad/<name>" for the bad set.
inline String PluginPath(const char* name)
{
    String path("Z:" BINARY_DIR "/plugins/");
    path.append(name);
    path.append(".VPL");
    return path;
}

inline std::string BadLog()
{
    char text[8192];
    DWORD n = GetEnvironmentVariableA("BADPOST_LOG", text, sizeof text);
    return n > 0 && n < sizeof text ? std::string(text, n) : std::string();
}

inline void ClearBadLog()
{
    SetEnvironmentVariableA("BADPOST_LOG", nullptr);
}

class NcTest : public dbtest::DatabaseFolderTest {
protected:
    void SetUp() override
    {
        DatabaseFolderTest::SetUp();
        ClearBadLog();
    }
};

// A 3000 x 1500 table writing two decimals, for programs read back through a plug-in the test names.
class TableTest : public NcTest {
protected:
    Machine machine;
    void SetUp() override
    {
        NcTest::SetUp();
        machine.name = "Table";
        machine.sizeX = 3000;
        machine.sizeY = 1500;
        machine.ncDecimals = 1; // two decimals
    }
};

// Puts one of userpost's fixture MACHINE.CFG files ("essi" or "rs274") into the machine's folder.
inline void CopyUserPostConfig(Machine& machine, const char* dialect)
{
    String folder = machine.folderPath();
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string from = std::string("Z:" SOURCE_DIR "/plugins/userpost/tests/") + dialect + "/MACHINE.CFG";
    ASSERT_TRUE(CopyFileA(from.c_str(), folder.plus("MACHINE.CFG").c_str(), FALSE)) << from;
}

}
