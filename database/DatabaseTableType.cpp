#include "database/DatabaseTableType.h"

#include "database/CadSettings.h"
#include "database/Database.h"
#include "database/Setup.h"
#include "database/TakeoffSettings.h"
#include "database/UserOptions.h"
#include "foundation/Archive.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

template <class T> Persistent* Make()
{
    return new T();
}

const DatabaseTableType SetupType = [] {
    DatabaseTableType type;
    type.create = &Make<Setup>;
    type.fileName = Setup::FileName;
    type.fileType = Setup::FileType;
    type.load = [](Persistent& member, int reportMissing) { return static_cast<Setup&>(member).load(reportMissing); };
    type.save = [](Persistent& member) { return static_cast<Setup&>(member).save(); };
    type.prepare = [](Persistent& member) { static_cast<Setup&>(member).ensureCurrencies(); };
    return type;
}();

const DatabaseTableType UserOptionsType = [] {
    DatabaseTableType type;
    type.create = &Make<UserOptions>;
    type.fileName = UserOptions::FileName;
    type.load = [](Persistent& member, int) { return int(static_cast<UserOptions&>(member).load()); };
    type.save = [](Persistent& member) { return int(static_cast<UserOptions&>(member).save()); };
    return type;
}();

const DatabaseTableType TakeoffType = [] {
    DatabaseTableType type;
    type.create = &Make<TakeoffSettings>;
    type.fileName = TakeoffSettings::FileName;
    type.load = [](Persistent& member, int reportMissing) {
        return static_cast<TakeoffSettings&>(member).load(reportMissing);
    };
    type.save = [](Persistent& member) { return static_cast<TakeoffSettings&>(member).save(); };
    return type;
}();

const DatabaseTableType CadSettingsType = [] {
    DatabaseTableType type;
    type.create = &Make<CadSettings>;
    type.fileName = CadSettings::FileName;
    type.flags = TableReadOnly | TableInWorkingFolder;
    type.load = [](Persistent& member, int reportMissing) {
        return static_cast<CadSettings&>(member).load(reportMissing);
    };
    return type;
}();

const DatabaseTableType*& Slot(int member)
{
    static const DatabaseTableType* types[DatabaseMemberCount] = {};
    static bool builtIn = [] {
        types[MemberSetup] = &SetupType;
        types[MemberUserOptions] = &UserOptionsType;
        types[MemberTakeoff] = &TakeoffType;
        types[MemberCadSettings] = &CadSettingsType;
        return true;
    }();
    (void)builtIn;
    return types[member];
}

}  // namespace

void RegisterDatabaseTable(DatabaseMember member, const DatabaseTableType* type)
{
    // The root's own members are part of it, not plugged in.
    bool builtIn = member == MemberSetup || member == MemberUserOptions || member == MemberTakeoff
        || member == MemberCadSettings;
    if (member >= 0 && member < DatabaseMemberCount && !builtIn)
        Slot(member) = type;
}

const DatabaseTableType* DatabaseTableTypeOf(int member)
{
    if (member < 0 || member >= DatabaseMemberCount)
        return nullptr;
    return Slot(member);
}

String DatabaseFolder()
{
    String folder;
    ProgramPaths::pathString(folder, PathDatabase);
    return folder;
}

String DatabaseFilePath(const char* fileName)
{
    String path = DatabaseFolder();
    path.appendChar('/');
    path.append(fileName);
    return path;
}

namespace {

// The same path with another extension (the part after the last '.' of the file name).
String WithExtension(const String& path, const char* extension)
{
    String changed(path);
    int slash = 0;
    for (int i = changed.length(); i >= 1 && !slash; --i)
        if (*changed.at(i) == '/' || *changed.at(i) == '\\')
            slash = i;
    int dot = 0;
    for (int i = changed.length(); i > slash && !dot; --i)
        if (*changed.at(i) == '.')
            dot = i;
    if (dot)
        changed.keepRange(1, dot - 1);
    changed.append(extension);
    return changed;
}

}  // namespace

int UseLegacyFileName(String& path, const char* oldExtension)
{
    if (FileExists(path.c_str()))
        return 0;
    String older = WithExtension(path, oldExtension);
    if (!FileExists(older.c_str()))
        return 0;
    File file(older);
    if (file.moveTo(path.c_str(), false, nullptr, false))
        return 0;
    path = older;
    return 1;
}

namespace {

String TablePath(const DatabaseTableType& type)
{
    if (type.flags & TableInWorkingFolder) {
        String path(WorkingFolder());
        path.append(type.fileName);
        return path;
    }
    return DatabaseFilePath(type.fileName);
}

}  // namespace

int LoadDatabaseFile(Persistent& member, const DatabaseTableType& type, int reportMissing)
{
    if (!type.fileName)
        return 0;
    String path = TablePath(type);
    if (type.importLegacy) {
        // An older file of its own layout: imported before anything can rename it over the current name.
        if (!FileExists(path.c_str())) {
            String older = WithExtension(path, ".INF");
            if (FileExists(older.c_str()))
                return type.importLegacy(member, older.c_str());
        }
    } else if (!(type.flags & TableKeepsLegacyFile)) {
        UseLegacyFileName(path, ".INF");
    }
    return ReadTableFile(member, path.c_str(), type.fileType ? type.fileType : 1, nullptr, reportMissing)
        == TableFileRead;
}

int SaveDatabaseFile(Persistent& member, const DatabaseTableType& type)
{
    if (!type.fileName || (type.flags & TableReadOnly))
        return 0;
    return WriteTableFile(member, TablePath(type).c_str(), type.fileType ? type.fileType : 1);
}

// ------------------------------------------------------------------------------------------------
// Damaged files

namespace {

// Texts of the damaged-file rule.
enum : int { TextFileError = 252, TextFileDamaged = 8110, TextFileKept = 8111, TextNotSetAside = 8112 };

// The files read as damaged and not yet set aside (the user-interface thread's own list).
std::vector<std::string>& DamagedFiles()
{
    static std::vector<std::string> files;
    return files;
}

std::vector<std::string>::iterator FindDamaged(const char* path)
{
    std::vector<std::string>& files = DamagedFiles();
    String wanted(path);
    for (auto it = files.begin(); it != files.end(); ++it)
        if (wanted.comparePath(it->c_str()) == 0)
            return it;
    return files.end();
}

void Tell(const String& text)
{
    FoundationMessage(text.c_str(), TheDictionary().text(TextFileError), HookOk | HookIconWarning);
}

}  // namespace

String SetAsideName(const char* path)
{
    String stem(path);
    CutExtension(stem);
    String name = stem.plus(".BAD");
    for (int n = 1; FileExists(name.c_str()) && n < 1000; ++n)
        name.format("%s%d.BAD", stem.c_str(), n);
    return name;
}

TableFileState ReadTableFile(Persistent& member, const char* path, int32_t fileType, const int* acceptedIds,
                             int reportMissing, int toleratedErrors)
{
    // The archive's own box only for a missing file that the caller wants reported; every other failure
    // is told once, below, with what becomes of the file.
    Archive archive(path, ArchiveRead, fileType, reportMissing ? ~ArchiveOpenReadFailed : ArchiveIgnoreAll,
                    acceptedIds);
    if (archive.errorBits() == ArchiveOpenReadFailed && !FileExists(path))
        return TableFileMissing;
    if (!archive.failed())
        archive.ioObject(&member);
    if ((archive.errorBits() & ~toleratedErrors) == 0)
        return TableFileRead;

    return RefuseTableFile(path, archive.errorText(archive.errorBits(), false).c_str());
}

TableFileState RefuseTableFile(const char* path, const char* reason)
{
    if (FindDamaged(path) == DamagedFiles().end())
        DamagedFiles().push_back(path);
    Dictionary& dictionary = TheDictionary();
    String text;
    text.format("%s\n%s\n\n%s\n\n%s\n%s", dictionary.text(TextFileDamaged), path, reason ? reason : "",
                dictionary.text(TextFileKept), SetAsideName(path).c_str());
    Tell(text);
    return TableFileDamaged;
}

bool SetAsideDamagedFile(const char* path)
{
    auto noted = FindDamaged(path);
    if (noted == DamagedFiles().end())
        return true;
    if (FileExists(path)) {
        String aside = SetAsideName(path);
        if (!MoveFileExA(path, aside.c_str(), MOVEFILE_WRITE_THROUGH)) {
            String text;
            text.format("%s\n%s", TheDictionary().text(TextNotSetAside), path);
            Tell(text);
            return false;
        }
    }
    DamagedFiles().erase(noted);
    return true;
}

int WriteTableFile(Persistent& member, const char* path, int32_t fileType)
{
    if (!GetDatabase().maySaveTables() || !SetAsideDamagedFile(path))
        return 0;
    Archive archive(path, ArchiveWrite, fileType);
    if (archive.failed())
        return 0;
    archive.ioObject(&member);
    return archive.close();
}

int WriteTableFileOrTell(Persistent& member, const char* path, int32_t fileType, int failedMessage)
{
    if (!GetDatabase().maySaveTables())
        return 0;
    if (WriteTableFile(member, path, fileType))
        return 1;
    FoundationMessage(path, TheDictionary().text(failedMessage), HookOk | HookIconWarning);
    return 0;
}
