#pragma once
// The one table of the installation's folders, looked up by path kind. Filled on first use from the
// PROGRAM PATHS section of BRX.INI (defaults under the main folder are written back, so the next start finds
// every folder in the file), or from the configuration file BRX.CFG.

#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

// Path kinds. Kinds 6 and 7 exist only when BRX.CFG gives lines 6 and 7.
enum : int {
    PathMain = 3, PathProject = 4, PathParts = 5, PathCnc = 8, PathDatabase = 9, PathTemporary = 12, PathDxf = 15,
    PathFilters = 32, PathRemnants = 33, PathImages = 34, PathReports = 35
};

struct PathEntry {
    int kind;
    String folder; // '/' separators, no trailing '/'
};

class ProgramPaths {
public:
    ProgramPaths();
    ~ProgramPaths();

    ProgramPaths(const ProgramPaths&) = delete;
    ProgramPaths& operator=(const ProgramPaths&) = delete;

    // The folder of a kind, with "/" and fileName appended when one is given; empty when no source gave the
    // kind. create makes a missing folder (with its parents); mustExist reports a missing file (the path is
    // answered all the same). Answers out.
    String& path(String& out, int kind, bool create = false, const char* fileName = nullptr, bool mustExist = false);
    // The same on the global table, in the argument order most callers use.
    static String& pathString(String& out, int kind, const char* fileName = nullptr, bool mustExist = false,
                              bool create = false);

    bool hasKind(int kind);
    // Stores the text as a folder name: '/' separators, no trailing separator. The first entry of a kind wins.
    void addPath(int kind, const char* folder);
    // Reads BRX.CFG (named by the environment variable BRX.CFG, else C:/BRX.CFG); answers whether it opened.
    int readConfig();
    // The loading step; answers whether an installation folder was found.
    int readIni();
    // Forgets the table, so the next lookup loads it again.
    void reset();

    int loaded = 0;
    int useConfigFile = 1;    // 0: the working folder is the default main folder, BRX.CFG is not read
    String iniName;           // empty until LocateInstallFolder
    DynPtrArray<PathEntry> paths;
    CursorList<int> kinds;    // the kinds this program uses

private:
    const String* folderOf(int kind) const;
};

ProgramPaths& TheProgramPaths();

// Decides where the installation is: the working folder when it holds iniName, else the folder that the
// registry value names, else the program's own folder; that folder becomes the working folder. kinds ends
// with a negative value (null: the default list). registryValuePath is a key path and value name,
// "HKEY_LOCAL_MACHINE\\SOFTWARE\\...\\Install Path", or null.
void LocateInstallFolder(const char* iniName, const int* kinds, int useConfigFile, const char* registryValuePath);
