#pragma once
// What the start-up and main frame tests share: the one application object, copying a new installation into
// a fixture folder, and putting back what a start-up connected (hooks, the logged-in user).

#include "controls/UserList.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "foundation/CursorList.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "foundation/String.h"
#include "frame/RunApplication.h"
#include "framework/Application.h"
#include "frame/RunApplication.h"
#include "foundation/tests/CopiedInstallation.h"
#include "framework/User.h"
#include "geometry/GeometryHooks.h"

#include <windows.h>

#include <string>
#include <vector>

inline Application* FrameTestApplication()
{
    static Application* app = [] {
        Application* made = TheApp();
        if (!made) {
            made = new Application(GetModuleHandleA(nullptr));
            SetTheApp(made);
        }
        return made;
    }();
    return app;
}

// A settings sheet whose questions the test answers, in order (OK once the answers run out), and whose
// boxes it counts.
template <class Sheet>
class Answered : public Sheet {
public:
    using Sheet::Sheet;
    std::vector<int> answers;
    std::vector<std::string> asked;

protected:
    int ask(const char* text, unsigned) override
    {
        asked.push_back(text);
        if (answers.empty())
            return IDOK;
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
};

// Copies a folder's files and subfolders into another; a copied installation names its own folders.
inline void CopyInstallationTree(const String& from, const String& to)
{
    CreateDirectoryA(to.c_str(), nullptr);
    CursorList<String> names;
    ListFolder(from.c_str(), "*", ListFiles | ListFolders, names);
    for (const String& name : names) {
        String source = from.plus("/").plusString(name);
        String target = to.plus("/").plusString(name);
        DWORD attributes = GetFileAttributesA(source.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            CopyInstallationTree(source, target);
        else
            CopyFileA(source.c_str(), target.c_str(), FALSE);
    }
    testkit::NameCopiedFolders(from.c_str(), to.c_str());
}

// The hooks the login and the loaded tables connected, and the logged-in user, as before any start-up.
inline void ResetStartupConnections()
{
    GeometryHooks& hooks = TheGeometryHooks();
    ConnectGeometryHooks(DatabaseGeometrySlots());
    hooks.isMetric = nullptr;
    hooks.segmentsForDiameter = nullptr;
    hooks.setupGeometryTolerance = nullptr;
    hooks.partGeometryOption = nullptr;
    TheDatabaseHooks() = DatabaseHooks();
    TheFoundationHooks().userDisplayName = nullptr;
    TheUser().rights = 0;
    TheUser().name = "";
    TheUser().id = 0;
    TheUserList().setFolder("");
}

// What the start-up does before it makes the main frame, on the installation in folder (ending in '/'):
// the installation found there, the stored types registered and its dictionary opened without a language.
inline void PrepareFrameStart(const String& folder)
{
    SetWorkingFolder(folder.c_str());
    TheProgramPaths().reset();
    LocateInstallFolder("BRX.INI", nullptr, 0, "HKEY_LOCAL_MACHINE\\SOFTWARE\\BRXLTD\\TW4100\\Install Path");
    RegisterAllFrameworkTypes();
    String noLanguage;
    TheDictionary().open(folder.plus("diction.ary").c_str(), noLanguage);
    RegisterAllPersistentClasses();
}

// The build's new installation with its dictionary copied into folder (ending in '/') and prepared as the
// start-up prepares it before the main frame; answers the working folder to put back afterwards.
inline String StartOnNewInstallation(const String& folder, const char* buildFolder)
{
    FrameTestApplication();
    String saved = WorkingFolder();
    const String build(buildFolder);
    CopyFileA(build.plus("/diction.ary").c_str(), folder.plus("diction.ary").c_str(), FALSE);
    CopyInstallationTree(build.plus("/new-installation"), String(folder).dropRight(1));
    PrepareFrameStart(folder);
    return saved;
}

// What a start-up on it connected given back, and the working folder put back.
inline void EndOnNewInstallation(const String& savedWorking)
{
    ResetStartupConnections();
    SetWorkingFolder(savedWorking.c_str());
    TheProgramPaths().reset();
}

// The folder of the running program as the system names it, ending in a separator.
inline String RunningProgramFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    folder.erase(folder.find_last_of("\\/") + 1);
    return String(folder.c_str());
}

// A fresh copy of the installation in the temporary folder under the name, with the built dictionary beside
// the benchmark programs (bench/../diction.ary); answers its folder, without a closing separator.
inline String CopyInstallationForBench(const String& source, const char* name)
{
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    String folder = String(temp).plus(name);
    File::removeFolder(folder.c_str());
    CopyInstallationTree(source, folder);
    CopyFileA(RunningProgramFolder().plus("../diction.ary").c_str(), folder.plus("/diction.ary").c_str(), FALSE);
    return folder;
}

