#pragma once
// The NC tests' fixture: a scratch database and working folder with the dictionary open, the built test
// plug-ins by path, and the log the bad plug-ins keep in the environment.

#include "database/tests/DatabaseTestKit.h"

#include <windows.h>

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

}
