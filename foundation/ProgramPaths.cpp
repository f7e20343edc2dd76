/*
 * Keeps one process-wide table of installation folders and answers lookups by path kind.
 * LocateInstallFolder prepares it by settling the working folder, the INI name and the list of
 * kinds. The first lookup through path then runs readIni, which takes the folders from the INI
 * file and derives missing ones from MAIN, or falls back on BRX.CFG, and saves what it filled in.
 * Later lookups use the loaded table until reset empties it. Folders are stored without a trailing
 * separator, so path adds the '/' itself before a file name.
 */
#include "foundation/ProgramPaths.h"

#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/IniFile.h"

#include <windows.h>

#include <vector>

namespace {

// One row ties a path kind to its INI key and default subfolder. MAIN has a null subfolder, which
// must not be appended, so AddOrder leaves MAIN out.
struct KindInfo {
    int kind;
    const char* key;
    const char* subfolder; // under MAIN
};

// In the order the PROGRAM PATHS section is bound.
const KindInfo Kinds[] = {
    {PathMain, "MAIN", nullptr},           {PathProject, "PROJECT", "/drawings"},
    {PathDatabase, "DATABASE", "/database"}, {PathDxf, "DXF", "/dxfs"},
    {PathParts, "PARTS", "/parts"},         {PathCnc, "CNC", "/cnc"},
    {PathFilters, "FILTERS", "/filters"},   {PathRemnants, "REMNANTS", "/remnants"},
    {PathImages, "IMAGES", "/images"},      {PathReports, "REPORTS", "/mis"},
};
constexpr int KindCount = int(sizeof Kinds / sizeof Kinds[0]);

// The order in which the folders under MAIN are added to the table.
const int AddOrder[] = {PathDatabase, PathProject, PathDxf, PathParts, PathCnc,
                        PathRemnants, PathImages, PathReports, PathFilters};

// Ends with -1, where LocateInstallFolder stops copying. Kind 12, the temporary folder, is absent
// because Windows supplies it rather than the INI file.
const int DefaultKinds[] = {3, 4, 9, 15, 5, 8, 32, 33, 34, 35, -1};

const char* const Section = "PROGRAM PATHS";

// The answer indexes both Kinds and the values array of readIni. Callers there use it unchecked,
// so a kind named in AddOrder or in readIni's loops must also have a row in Kinds.
int SlotOf(int kind)
{
    for (int i = 0; i < KindCount; ++i)
        if (Kinds[i].kind == kind)
            return i;
    return -1;
}

void MakeFolderName(String& folder)
{
    // Positions in a String count from 1. The text "C:\BRX\" becomes "C:/BRX".
    for (int i = 1; i <= folder.length(); ++i)
        if (*folder.at(i) == '\\')
            *folder.at(i) = '/';
    while (folder.lastChar() == '/')
        folder.dropRight(1);
}

// The folder ending in '/', ready for a file name.
String AsFolderPrefix(const char* text)
{
    String folder(text);
    MakeFolderName(folder);
    folder.appendChar('/');
    return folder;
}

String ExecutableFolder()
{
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameA(nullptr, buffer.data(), DWORD(buffer.size()));
        if (n == 0)
            return String();
        // A full buffer means the name was cut off, so only an answer below its size is whole;
        // otherwise the size doubles, from 260 to 520 and on.
        if (n < buffer.size())
            break;
        buffer.resize(buffer.size() * 2);
    }
    String path(buffer.data());
    return FolderPart(path.c_str(), false);
}

String RegistryFolder(const char* valuePath)
{
    auto read = TheFoundationHooks().registryText;
    String keyPath(valuePath);
    int slash = keyPath.findChar('\\', keyPath.length(), -1);
    int other = keyPath.findChar('/', keyPath.length(), -1);
    // The last separator of either kind splits the key from the value name:
    // "HKEY_LOCAL_MACHINE\SOFTWARE\X\Install Path" asks for the value "Install Path". Position 0
    // means there is no separator.
    if (other > slash)
        slash = other;
    if (!read || slash == 0)
        return String();
    String valueName = keyPath.cut(slash, keyPath.length());
    valueName.cut(1, 1);
    std::vector<char> text(MAX_PATH + 1);
    int n = read(keyPath.c_str(), valueName.c_str(), text.data(), int(text.size()));
    // An answer of at least the buffer's size is taken as the text's length: 300 against 261 bytes
    // leads to a second read with 301, one more for the terminating zero.
    if (n >= int(text.size())) {
        text.resize(std::size_t(n) + 1);
        n = read(keyPath.c_str(), valueName.c_str(), text.data(), int(text.size()));
    }
    if (n <= 0 || n >= int(text.size()))
        return String();
    return AsFolderPrefix(text.data());
}

} // namespace

ProgramPaths::ProgramPaths() = default;

ProgramPaths::~ProgramPaths()
{
    paths.deleteAllObjects();
}

ProgramPaths& TheProgramPaths()
{
    static ProgramPaths table;
    return table;
}

const String* ProgramPaths::folderOf(int kind) const
{
    // The pointer leads into the table and holds only until readIni or reset deletes the entries.
    for (const PathEntry* entry : paths)
        if (entry && entry->kind == kind)
            return &entry->folder;
    return nullptr;
}

bool ProgramPaths::hasKind(int kind)
{
    return kinds.indexOf(kind, 0) >= 0;
}

void ProgramPaths::addPath(int kind, const char* folder)
{
    PathEntry* entry = new PathEntry{kind, String(folder)};
    MakeFolderName(entry->folder);
    paths.insertAt(entry, -1);
}

void ProgramPaths::reset()
{
    paths.deleteAllObjects();
    loaded = 0;
}

int ProgramPaths::readConfig()
{
    String name;
    DWORD n = GetEnvironmentVariableA("BRX.CFG", nullptr, 0);
    if (n > 0) {
        std::vector<char> buffer(n);
        if (GetEnvironmentVariableA("BRX.CFG", buffer.data(), n) < n)
            name.assign(buffer.data());
    }
    if (name.isEmpty())
        name.assign("C:/BRX.CFG");
    File file(name);
    if (!file.open(FileRead | FileText))
        return 0;
    String line;
    // The line number is the path kind, so the position in the file counts, not the word before
    // '='; an empty line still uses up its number. A third line "MAIN=C:\BRX" is stored as kind 3
    // with folder "C:/BRX".
    for (int number = 1; number <= 20; ++number) {
        int more = file.readLine(line, '\n', 32, 255);
        int equals = line.findChar('=');
        if (equals)
            line.cut(1, equals);
        line.trim(0);
        if (!line.isEmpty())
            addPath(number, line.c_str());
        if (!more)
            break;
    }
    return 1;
}

int ProgramPaths::readIni()
{
    paths.deleteAllObjects();
    loaded = 0;
    if (iniName.isEmpty()) {
        readConfig();
        loaded = 1;
        return paths.count() > 0;
    }

    // The entries bound below point into this array, so it is declared before ini and outlives it;
    // a folder filled in later is what writeEntries saves.
    String values[KindCount];
    String iniPath(WorkingFolder());
    iniPath.appendString(iniName);
    IniFile ini(iniPath.c_str());
    for (int i = 0; i < KindCount; ++i)
        // MAIN is bound whatever the list: every other default hangs from it.
        if (Kinds[i].kind == PathMain || hasKind(Kinds[i].kind))
            ini.addEntry(IniEntry::stringEntry(Section, Kinds[i].key, &values[i], ""));
    ini.readEntries();

    String& main = values[SlotOf(PathMain)];
    bool changed = false;
    MakeFolderName(main);
    if (main.isEmpty() && useConfigFile == 0) {
        main.assign(WorkingFolder());
        MakeFolderName(main);
        changed = true;
    }
    if (!main.isEmpty()) {
        addPath(PathMain, main.c_str());
        loaded = 1;
        for (int kind : AddOrder) {
            if (!hasKind(kind))
                continue;
            String& value = values[SlotOf(kind)];
            // With MAIN at "C:/BRX", an empty DXF entry becomes "C:/BRX/dxfs".
            if (value.isEmpty()) {
                value = main;
                value.append(Kinds[SlotOf(kind)].subfolder);
                changed = true;
            }
            addPath(kind, value.c_str());
        }
    } else if (useConfigFile == 1 && readConfig()) {
        loaded = 1;
        for (int kind : {PathMain, PathProject, PathDatabase, PathDxf, PathParts, PathCnc})
            if (const String* folder = folderOf(kind))
                values[SlotOf(kind)] = *folder;
        // main refers to the MAIN slot, which the loop above may have filled. The four kinds here
        // are 32 to 35, beyond the 20 lines read from BRX.CFG, so they can only be derived from
        // MAIN.
        if (!main.isEmpty()) {
            for (int kind : {PathRemnants, PathFilters, PathImages, PathReports}) {
                String& value = values[SlotOf(kind)];
                value = main;
                value.append(Kinds[SlotOf(kind)].subfolder);
                if (hasKind(kind))
                    addPath(kind, value.c_str());
            }
        }
        changed = true;
    }
    // Whether the installation was found; the temporary folder below is there on every machine and so
    // cannot vouch for it.
    bool found = loaded != 0 && paths.count() > 0;

    char temporary[MAX_PATH + 1];
    DWORD n = GetTempPathA(MAX_PATH + 1, temporary);
    if (n > 0 && n <= MAX_PATH)
        addPath(PathTemporary, temporary);

    if (loaded && changed)
        ini.writeEntries(Section, nullptr);
    // Set even after a failure, so path reports a missing installation once and later lookups go
    // straight to the table; reset allows a new attempt.
    loaded = 1;
    return found;
}

String& ProgramPaths::path(String& out, int kind, bool create, const char* fileName, bool mustExist)
{
    // Emptied first, so each early return leaves out empty; fileName must therefore not point into
    // it.
    out.free();
    if (!loaded && !readIni()) {
        String message("Unable to locate Program Paths");
        if (!iniName.isEmpty())
            message.appendFormat(" in\n\n%s%s", WorkingFolder(), iniName.c_str());
        else
            message.append("\n\nBRX.CFG=[DRIVE:\\PATH\\FILE] must be set up to point to your BRX.CFG file");
        FoundationMessage(message.c_str(), "Corrupt Installation", HookOk | HookIconInformation);
        return out;
    }
    const String* folder = folderOf(kind);
    if (!folder)
        return out;
    out = *folder;
    if (create) {
        File made(out.plus("/"));
        if (!made.isFolder())
            made.createFolder(true);
    }
    if (fileName && *fileName) {
        out.appendChar('/');
        out.append(fileName);
        if (mustExist && !FileExists(out.c_str()))
            FoundationMessage(out.c_str(), TheDictionary().text(240), HookOk | HookIconError);
    }
    return out;
}

String& ProgramPaths::pathString(String& out, int kind, const char* fileName, bool mustExist, bool create)
{
    return TheProgramPaths().path(out, kind, create, fileName, mustExist);
}

void LocateInstallFolder(const char* iniName, const int* kinds, int useConfigFile, const char* registryValuePath)
{
    ProgramPaths& table = TheProgramPaths();
    table.iniName.assign(iniName);
    // Loading waits for the next lookup, by which time the working folder and kinds are set below;
    // readIni looks for the INI file in that working folder.
    table.reset();

    String here(WorkingFolder());
    if (!FileExists(here.plus(iniName).c_str())) {
        String folder;
        if (registryValuePath && *registryValuePath)
            folder = RegistryFolder(registryValuePath);
        // The program's own folder when the registry names none that holds the file.
        if (folder.isEmpty() || !FileExists(folder.plus(iniName).c_str()))
            folder = AsFolderPrefix(ExecutableFolder().c_str());
        if (!folder.isEmpty() && FileExists(folder.plus(iniName).c_str()))
            SetWorkingFolder(folder.c_str());
    }

    table.useConfigFile = useConfigFile;
    table.kinds.clear();
    for (const int* kind = kinds ? kinds : DefaultKinds; *kind >= 0; ++kind)
        table.kinds.insertAt(*kind, -1);
}
