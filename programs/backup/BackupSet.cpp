/*
 * Collects the data of an installation into a component tree, packs it into a zip with an index,
 * and restores files from such a zip. For a backup, buildCurrentInstallation creates the branches,
 * scan fills them, and runBackup calls prepareBackup, the caller's archive work, and mailArchive
 * if asked. For a restore, readArchiveIndex loads the tree from the zip and extractArchive writes
 * back the ticked nodes, comparing their folders with restoreFolder and installationFolders.
 * Problems met while archiving, mailing or extracting gather in report, which BackupOutcomeText
 * turns into the final message.
 */
#include "programs/backup/BackupSet.h"

#include "controls/ProgressBox.h"
#include "foundation/DebugLog.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "foundation/TypeRegistry.h"
#include "foundation/ZipLibrary.h"
#include "framework/ShellItemList.h"
#include "jobs/JobItem.h"
#include "windows/items/ItemFolderSettings.h"

#include <windows.h>

#include <cctype>
#include <initializer_list>
#include <string>
#include <unordered_set>

namespace {

// createArchive stores the index under this name and readArchiveIndex looks it up by the same
// name. Changing it makes existing archives unreadable.
constexpr const char* BackupIndexName = "index.brx";

bool SetStopped(const std::atomic<int>* stop)
{
    return stop && stop->load() != 0;
}

// A program folder, made when it is configured but missing, with its final '/'.
String InstallFolder(int kind)
{
    String folder;
    ProgramPaths::pathString(folder, kind, nullptr, false, true);
    // An empty answer stays empty and does not become "/", so scanFolder answers null for it and
    // does not scan the root of a drive.
    if (!folder.isEmpty() && folder.lastChar() != '/')
        folder.appendChar('/');
    return folder;
}

CursorList<String> Patterns(std::initializer_list<const char*> list)
{
    CursorList<String> patterns;
    for (const char* pattern : list)
        patterns.insertAt(String(pattern));
    return patterns;
}

// Lets the scans and the restore report progress without testing for a missing box or bar at each
// call. A push needs its pop, or later steps count in the wrong stage.
struct SetProgress {
    ProgressBox* box;
    ProgressBar* bar() const { return box ? box->progressBar() : nullptr; }
    void push(int steps) const
    {
        if (bar())
            bar()->pushStage(steps);
    }
    void step() const
    {
        if (bar())
            bar()->step();
    }
    void pop() const
    {
        if (bar())
            bar()->popStage();
    }
};

// A path as String::comparePath sees it: case and slash kind ignored.
std::string PathKey(const String& path)
{
    // "C:\Img\A.BMP" becomes "c:/img/a.bmp", so two spellings of one path share a key in the hash
    // set.
    std::string key(path.c_str());
    for (char& c : key)
        c = c == '\\' ? '/' : char(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

bool HasExtension(const String& path, const char* extension)
{
    return FileExtension(path.c_str()).equalsNoCase(extension);
}

// Takes the folders of unticked nodes too: the list describes where the installation keeps its
// data, not what was chosen for backup.
void CollectFolders(const BackupComponent& node, CursorList<String>& folders)
{
    if (!node.folder.isEmpty())
        folders.insertAt(node.folder);
    for (const BackupComponent* child : node.children)
        CollectFolders(*child, folders);
}

// A relative entry may be restored only below the restore folder: no root, no "." or ".." part, no ':'.
bool SafeRelativeEntry(const String& path)
{
    const char* text = path.c_str();
    if (!*text || *text == '/' || *text == '\\' || std::strchr(text, ':'))
        return false;
    String segment;
    // The loop runs up to and including the closing zero, so the last part is tested as well and
    // "a/.." is refused. A name that merely contains dots, such as "a..b", passes.
    for (const char* c = text;; ++c) {
        if (*c == '/' || *c == '\\' || !*c) {
            if (segment.equals(String(".")) || segment.equals(String("..")))
                return false;
            segment = "";
            if (!*c)
                break;
        } else {
            segment.appendChar(*c);
        }
    }
    return true;
}

}  // namespace

// The root starts as ComponentPlain. It becomes ComponentInstallation when scan moves the main
// folder's own files into it.
BackupSet::BackupSet() : BackupComponent(ComponentPlain, nullptr) {}

// Locating the installation comes first because the default restore folder is then taken from the
// program's main path.
void BackupSet::load(const char* settingsName)
{
    LocateInstallFolder(settingsName, nullptr, 0, "HKEY_LOCAL_MACHINE\\SOFTWARE\\BRXLTD\\TW4100\\Install Path");
    restoreFolder = InstallFolder(PathMain);
}

// Lines also go to the debug log, because the final message shows just the first twenty.
void BackupSet::note(const String& line)
{
    report.insertAt(line);
    TheDebugLog().printf("\n%s", line.c_str());
}

// Creates empty branches for scan to fill. scanInto looks its target up by kind and does nothing
// when there is none, so a kind left out here is never backed up.
void BackupSet::buildCurrentInstallation()
{
    clear();
    name.format("Current Installation (%s)", InstallFolder(PathMain).c_str());
    for (int kind : {ComponentProjects, ComponentCnc, ComponentDatabase, ComponentItemFolders, ComponentCadParts,
                     ComponentReports, ComponentRemnants})
        appendChild(new BackupComponent(kind));
}

void BackupSet::scanInto(int kind, const char* folder, CursorList<String>& patterns, int depth,
                         ProgressBox* progress, const std::atomic<int>* stop)
{
    BackupComponent* target = findChildOfKind(kind);
    if (!target)
        return;
    if (BackupComponent* found = scanFolder(folder, kind, patterns, depth, progress, stop)) {
        // The target keeps its own name, for example "Projects", and takes over the scanned
        // children; the emptied node can then be deleted.
        found->moveContentsTo(*target);
        delete found;
    }
}

// Needs the branches made by buildCurrentInstallation. Branches that stay empty are removed at the
// end, so another scan needs them built again.
void BackupSet::scan(ProgressBox* progress, const std::atomic<int>* stop)
{
    const SetProgress bar{progress};
    // Eight steps: one for the main folder's own files and one for each of the seven rows below.
    bar.push(8);
    CursorList<String> own = Patterns({"*.ini", "*.brx"});
    if (BackupComponent* found =
            scanFolder(InstallFolder(PathMain).c_str(), ComponentInstallation, own, 0, progress, stop)) {
        found->moveContentsTo(*this);
        delete found;
    }
    bar.step();

    struct Scanner {
        int kind;
        int pathKind;
        std::initializer_list<const char*> patterns;
        int depth;
    };
    // The rows for item folders and CAD parts have no path or patterns because their own routines
    // are called for them. Depth 0 takes a folder alone, the 1 for the database adds its direct
    // sub-folders, and ScanAllLevels follows projects all the way down.
    static const Scanner scanners[] = {
        {ComponentProjects, PathProject, {"*.ESJ", "*.BXJ", "PROJECT.BRX"}, ScanAllLevels},
        {ComponentCnc, PathCnc, {"*.*"}, 0},
        {ComponentItemFolders, 0, {}, 0},
        {ComponentDatabase, PathDatabase, {"*.brx", "material.inf", "toolbase.txt"}, 1},
        {ComponentRemnants, PathRemnants, {"*.rem"}, 0},
        {ComponentReports, PathReports,
         {"*.irp", "*.nrp", "*.prp", "*.mrp", "*.wzn", "*.pwn", "*.lbl", "*.lzn", "*.dzn", "*.vzn", "*.ozn",
          "*.izn", "*.szn", "*.czn", "*.nzn", "*.prd", "*.iex", "*.pex", "*.jex", "*.nex", "*.txt", "print96.ini"},
         0},
        {ComponentCadParts, 0, {}, 0},
    };
    for (const Scanner& scanner : scanners) {
        if (SetStopped(stop))
            break;
        if (scanner.kind == ComponentItemFolders) {
            scanItemFolders(stop);
        } else if (scanner.kind == ComponentCadParts) {
            scanCadParts(progress, stop);
        } else {
            CursorList<String> patterns = Patterns(scanner.patterns);
            scanInto(scanner.kind, InstallFolder(scanner.pathKind).c_str(), patterns, scanner.depth, progress, stop);
        }
        bar.step();
    }
    bar.pop();
    // Runs from the end because removal shifts the later entries; true has the array delete the
    // branch as well.
    for (int i = children.count() - 1; i >= 0; --i)
        if (children.at(i)->isEmpty())
            children.removeAt(i, true);
}

// Hangs up to three nodes below the CAD branch, one per row that finds files. A missing branch
// ends the call without any scan.
void BackupSet::scanCadParts(ProgressBox* progress, const std::atomic<int>* stop)
{
    BackupComponent* cad = findChildOfKind(ComponentCadParts);
    if (!cad)
        return;
    const SetProgress bar{progress};
    bar.push(3);
    struct CadScan {
        int pathKind;
        const char* pattern;
        int kind;
        const char* name;
    };
    static const CadScan scans[] = {
        {PathDxf, "*.dxf", ComponentCadParts, "DXF Files"},
        {PathParts, "*.prt", ComponentVexaParts, "VEXA Parts"},
        {PathFilters, "*.*", ComponentFilters, "Filters"},
    };
    for (const CadScan& cadScan : scans) {
        CursorList<String> patterns = Patterns({cadScan.pattern});
        if (BackupComponent* found = scanFolder(InstallFolder(cadScan.pathKind).c_str(), cadScan.kind, patterns,
                                                ScanAllLevels, progress, stop)) {
            // The fixed name replaces the disk folder's name that scanFolder gave the node.
            found->name = cadScan.name;
            cad->appendChild(found);
        }
        bar.step();
    }
    bar.pop();
}

// The root folders come from folders.ini in the working folder, and scanItemFolder follows each
// one down. The stop flag is tested between roots, so a root already begun is finished.
void BackupSet::scanItemFolders(const std::atomic<int>* stop)
{
    BackupComponent* items = findChildOfKind(ComponentItemFolders);
    if (!items)
        return;
    ItemFolderSettings settings(String(WorkingFolder()).plus("folders.ini").c_str());
    settings.load();
    for (const ItemFolder* folder : settings.rootFolders) {
        if (SetStopped(stop))
            break;
        scanItemFolder(*items, *folder);
    }
}

// Pictures from the program's images folder gather in one Images child of the node. A picture from
// elsewhere goes to the node in this subtree that already has its folder, or to a new "Associated
// Bitmaps" node.
void BackupSet::addBitmap(BackupComponent& node, const String& bitmap, const String& images)
{
    const String folderPart = FolderPart(bitmap.c_str(), false);
    const String namePart = FileNamePart(bitmap.c_str(), false);
    if (folderPart.comparePath(images.c_str()) != 0) {
        // The search starts at the node itself, so an icon lying beside its items is added to the
        // node's own file list.
        BackupComponent* holder = node.findFolder(folderPart.c_str());
        if (!holder) {
            holder = new BackupComponent(ComponentPlain, folderPart.c_str());
            holder->name = "Associated Bitmaps";
            node.appendChild(holder);
        }
        holder->files.insertAt(namePart);
        return;
    }
    BackupComponent* pictures = node.findChildOfKind(ComponentImages);
    if (!pictures) {
        pictures = new BackupComponent(ComponentImages, folderPart.c_str());
        node.appendChild(pictures);
    }
    pictures->files.insertAt(namePart);
}

// Builds the node for one item folder, adds pictures its items use from elsewhere, then recurses
// into collections on disk and into the configured child folders. The node is attached to its
// parent last, and only if something was found.
void BackupSet::scanItemFolder(BackupComponent& parent, const ItemFolder& itemFolder)
{
    CursorList<String> patterns = Patterns({"*.itm", "*.lnk", "*.bmp", "*.wav", "position.dat"});
    BackupComponent* node = scanFolder(itemFolder.path.c_str(), ComponentItemFolders, patterns, 0, nullptr, nullptr);
    if (node) {
        const String images = InstallFolder(PathImages);
        // The node is not in the set yet, so a picture it lists already is looked for in it too, by a
        // hash of its paths: a folder of thousands of items would otherwise compare every pair.
        std::unordered_set<std::string> listed;
        for (const String& fileName : node->files)
            listed.insert(PathKey(node->folder.plusString(fileName)));
        // Works on a copy because addBitmap may add to node->files during the loop, which would
        // change the list being walked.
        CursorList<String> names = node->files;
        for (const String& fileName : names) {
            String path = node->folder.plusString(fileName);
            if (HasExtension(path, ".lnk")) {
                ShellItemList shell;
                // A shortcut is followed so that the icon of the item it points to is found. If it
                // cannot be resolved there is no icon to look for, but the .lnk file itself stays
                // in the list.
                path = shell.resolveLink(path.c_str());
                if (path.isEmpty())
                    continue;
            }
            // For "a.itm" this is "a.bmp" in the same folder. An icon equal to it is the default
            // picture and gets no entry of its own here.
            String defaultBitmap = path;
            ChangeExtension(".bmp", defaultBitmap);
            String icon;
            if (HasExtension(path, ".itm")) {
                JobItem item;
                if (item.loadSummaryFromFile(path.c_str(), 0, 0)) {
                    item.setNamesFromPath(path.c_str(), false);
                    icon = item.iconPath(path.c_str());
                }
            }
            // An icon is added if it exists, is not the default and is not listed yet. The hash
            // covers this node; findFile covers what the set already holds and comes last because
            // it walks the whole tree.
            if (!icon.isEmpty() && icon.comparePath(defaultBitmap.c_str()) != 0 && FileExists(icon.c_str()) &&
                !listed.count(PathKey(icon)) && !findFile(icon.c_str())) {
                addBitmap(*node, icon, images);
                listed.insert(PathKey(icon));
            }
        }
        node->name = itemFolder.name;
        node->kind = ComponentItemFolders;
    } else {
        // Nothing matched in the folder itself, but collections or child folders may still hold
        // items and need a parent. If they turn out empty, the node is deleted below.
        node = new BackupComponent(ComponentItemFolders, itemFolder.path.c_str());
        node->name = itemFolder.name;
    }

    CursorList<String> collections;
    for (const char* pattern : {"*.col", "*.cal"}) {
        // Cleared for each pattern; otherwise the *.col folders would be scanned again in the
        // *.cal pass.
        collections.clear();
        ListFolder(node->folder.c_str(), pattern, ListFolders, collections);
        for (const String& sub : collections) {
            // A collection inherits the enabled state of the folder it lies in, so collections
            // below a disabled folder come out unticked too.
            ItemFolder inner(sub.c_str(), node->folder.plusString(sub).c_str(), itemFolder.enabled, nullptr);
            scanItemFolder(*node, inner);
        }
    }
    // A disabled folder still shows in the tree, but its files are not ordered into the zip unless
    // its node is ticked again.
    if (itemFolder.enabled == 0)
        node->selected = 0;
    for (const ItemFolder* child : itemFolder.children)
        scanItemFolder(*node, *child);
    if (node->isEmpty())
        delete node;
    else
        parent.appendChild(node);
}

// Unpacks the index into the working folder, loads it into this set and deletes the copy whether
// or not that worked. False means that the archive did not open, has no index or holds one that
// could not be read.
bool BackupSet::readArchiveIndex()
{
    const String index = String(WorkingFolder()).plus(BackupIndexName);
    if (FileExists(index.c_str()))
        File(index).remove();
    // The user's restore folder is put back after loading, so reading another archive does not
    // change the chosen target.
    const String keptRestoreFolder = restoreFolder;
    bool read = false;
    {
        ZipLibrary zip;
        if (zip.open(archivePath.c_str(), ZipReadOnly)) {
            const int entry = zip.find(BackupIndexName, nullptr, 0);
            if (entry >= 0 && zip.extractOne(entry, WorkingFolder(), nullptr, 1, 0, 0, 0))
                read = loadIndex(index.c_str());
            zip.close();
        }
    }
    restoreFolder = keptRestoreFolder;
    File(index).remove();
    return read;
}

// Tries INSTALL.zip, then INSTALL1.zip up to INSTALL9998.zip in the working folder. When all are
// taken it turns to the system's temporary folder; an empty string means that no name could be
// made there either.
String BackupSet::mailArchiveName()
{
    const String folder(WorkingFolder());
    for (int n = 0; n <= 9998; ++n) {
        String candidate;
        if (n == 0)
            candidate.format("%sINSTALL.zip", folder.c_str());
        else
            candidate.format("%sINSTALL%i.zip", folder.c_str(), n);
        if (!FileExists(candidate.c_str()))
            return candidate;
    }
    char temporaryFolder[MAX_PATH] = "";
    char temporary[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, temporaryFolder);
    if (!GetTempFileNameA(temporaryFolder, "brx", 0, temporary))
        return String();
    // The system made the file to reserve the name; only the ".zip" beside it is used.
    DeleteFileA(temporary);
    String name(temporary);
    ChangeExtension(".zip", name);
    return name;
}

// BackupRefused means that the user kept an existing index file and nothing should run.
// BackupMarkedFailed means that the target folder is missing and was not created. indexPath is set
// before either of the ready results, since createArchive and runBackup rely on it.
int BackupSet::prepareBackup()
{
    report.clear();
    const String index = String(WorkingFolder()).plus(BackupIndexName);
    if (FileExists(index.c_str())) {
        String question;
        question.format("%s\n\nThe Archive index file already exists! Overwrite it?", index.c_str());
        if (FoundationMessage(question.c_str(), "Problem", HookIconWarning | HookYesNo) != AnswerYes)
            return BackupRefused;
        File(index).remove();
    }
    indexPath = index;

    if (emailFlag) {
        archivePath = mailArchiveName();
        return BackupReady;
    }
    // A bare name such as "ibackup.zip" is placed in the working folder; a path with a slash of
    // either kind is kept as given.
    if (!std::strchr(archivePath.c_str(), '/') && !std::strchr(archivePath.c_str(), '\\'))
        archivePath = String(WorkingFolder()).plusString(archivePath);
    const String folder = FolderPart(archivePath.c_str(), false);
    File place(folder);
    if (folder.isEmpty() || place.isFolder())
        return BackupReady;
    String question;
    question.format("Path does not Exist\n\n%s\n\nCreate it Now ?", folder.c_str());
    if (FoundationMessage(question.c_str(), "Problem", HookIconWarning | HookYesNo) != AnswerYes)
        return BackupMarkedFailed;
    place.asFolder();
    return place.createFolder() ? BackupReady : BackupMarkedFailed;
}

// Writes the new archive beside the old one and swaps them by renaming, so a failed or stopped
// compression leaves the old archive as it was.
bool BackupSet::createArchive(const char* path, ZipProgress* progress, std::atomic<int>* stop)
{
    const String target(path);
    // For "ibackup.zip" the work goes to "ibackup.zip.new" in the same folder, so the final step
    // is a rename and not a copy.
    const String partial = target.plus(".new");
    bool made = false;
    {
        ZipLibrary zip;
        if (!zip.open(partial.c_str(), ZipCreate))
            return false;
        // Ordering the files comes before saving the index because addFilesToZip sets the base of
        // the nodes, and the index has to carry it for the restore.
        if (SetStopped(stop) || addFilesToZip(zip, stop) == 0) {
            FoundationMessage("Nothing Selected to Backup", "Warning", HookIconWarning);
        } else if (SetStopped(stop) || !saveIndex(indexPath.c_str())) {
            FoundationMessage("Unable to Create Index file", "Operation Aborted", HookIconError);
        } else if (zip.orderFile(indexPath.c_str(), indexPath.c_str(), 0)) {
            zip.setProgress(progress, 0, stop);
            // The compression happens here; until then files are merely ordered. The index file
            // must therefore stay on disk up to this point.
            made = zip.compress(nullptr, nullptr, 2, 0, -1, nullptr) != 0;
            if (!made)
                note(String("The archive could not be written: ").plusString(zip.lastError()));
            zip.setProgress(nullptr, 0, nullptr);
        }
        zip.close();
        zip.unload();
    }
    if (!made) {
        File(partial).remove();
        return false;
    }
    // Only a complete new archive pushes the old one aside.
    if (FileExists(target.c_str())) {
        // "ibackup.zip" is kept as "ibackup.bak". An earlier .bak is deleted first, because the
        // rename needs a free name, so one older generation survives.
        String backup = target;
        ChangeExtension(".bak", backup);
        if (FileExists(backup.c_str()))
            File(backup).remove();
        if (!File(target).rename(FileNamePart(backup.c_str(), false).c_str())) {
            note(String("The old archive could not be kept as ").plusString(backup));
            File(partial).remove();
            return false;
        }
    }
    // If this rename fails, the finished archive remains under its ".new" name and the previous
    // one under ".bak".
    if (!File(partial).rename(FileNamePart(target.c_str(), false).c_str())) {
        note(String("The archive could not be renamed to ").plusString(target));
        return false;
    }
    return true;
}

bool BackupSet::mailArchive(HWND owner)
{
    bool sent = false;
    // The mail library is loaded when needed, so the program also runs on a machine without it;
    // the user then gets a message and the result is false.
    if (HMODULE mail = LoadLibraryA("mapi32.dll")) {
        using SendDocuments = ULONG(WINAPI*)(ULONG_PTR, LPSTR, LPSTR, LPSTR, ULONG);
        auto send = reinterpret_cast<SendDocuments>(reinterpret_cast<void*>(GetProcAddress(mail, "MAPISendDocuments")));
        if (send) {
            char delimiter[] = ";";
            String files = archivePath;
            // MAPISendDocuments answers 0 for success. It takes writable strings, hence the
            // character array and the String copy.
            sent = send(reinterpret_cast<ULONG_PTR>(owner), delimiter, files.buffer(), nullptr, 0) == 0;
        } else {
            FoundationMessage("Unable to access MAPISendDocuments in mapi32.dll", "Error", HookIconError);
        }
        FreeLibrary(mail);
    } else {
        FoundationMessage("Can't find interface to email functions", "Error", HookIconError);
    }
    // An archive that did not go out is the only copy of the work: it stays for the user to send.
    if (sent)
        File(archivePath).remove();
    else
        note(String("The archive was not mailed and is kept at ").plusString(archivePath));
    return sent;
}

// Answers 0 for success and 1 otherwise. The caller supplies the archive step as archiveWork,
// where 0 also means success.
int BackupSet::runBackup(HWND owner, const std::function<int()>& archiveWork)
{
    const int prepared = prepareBackup();
    // Returns before the removal below, so the index file that the user chose to keep is not
    // deleted.
    if (prepared == BackupRefused)
        return 1;
    bool failed = prepared == BackupMarkedFailed;
    if (archiveWork() != 0)
        failed = true;
    // Mailing is tried only after an archive was made without failure; a failed mailing fails the
    // whole backup.
    if (emailFlag && !failed && !mailArchive(owner))
        failed = true;
    // The index was needed on disk just to be packed, so it goes whether the backup worked or not.
    File(indexPath).remove();
    return failed ? 1 : 0;
}

int BackupSet::runRestore(const std::function<int()>& archiveWork)
{
    report.clear();
    return archiveWork() != 0 ? 1 : 0;
}

// Scans a separate set, so the tree loaded from the archive stays as it is. The main folder is
// entered first and counts even when the scan finds nothing in it.
void BackupSet::collectInstallationFolders()
{
    installationFolders.clear();
    const String main = InstallFolder(PathMain);
    if (!main.isEmpty())
        installationFolders.insertAt(main);
    BackupSet current;
    current.buildCurrentInstallation();
    current.scan(nullptr, nullptr);
    CollectFolders(current, installationFolders);
}

// Handles one node at a time: select its entries, extract them, clear the selection. A file that
// is missing or refused is noted and skipped while the rest goes on, but it turns the result to
// false.
bool BackupSet::extractArchive(const char* path, ProgressBox* progress, std::atomic<int>* stop)
{
    ZipLibrary zip;
    if (!zip.open(path, ZipReadOnly)) {
        note(String("The archive could not be opened: ").plusString(zip.lastError()));
        return false;
    }
    // The false makes the array non-owning; the nodes belong to the tree and must outlive it.
    DynPtrArray<BackupComponent> nodes(false);
    if (collectRestorable(nodes, stop) == 0) {
        zip.close();
        return false;
    }
    // Needs a full scan of the installation, so the list is built at the first restore and used
    // again afterwards.
    if (installationFolders.isEmpty())
        collectInstallationFolders();
    File restoreTarget(restoreFolder);
    restoreTarget.asFolder();
    // A folder stored with its full path is accepted if it lies in the restore folder or in a
    // folder the current installation uses.
    auto allowedAbsolute = [&](const String& folder) {
        if (PathIsInside(folder.c_str(), restoreTarget.name.c_str()))
            return true;
        for (const String& allowed : installationFolders)
            if (PathIsInside(folder.c_str(), allowed.c_str()))
                return true;
        return false;
    };

    const SetProgress bar{progress};
    bar.push(nodes.count());
    zip.setProgress(progress, 0, stop);
    bool failed = false;
    int missing = 0;
    int refused = 0;
    for (BackupComponent* node : nodes) {
        if (SetStopped(stop))
            break;
        int chosen = 0;
        bool first = true;
        bool absolute = false;
        bool targetAllowed = false;
        String target;
        for (const String& fileName : node->files) {
            const String wanted = node->folder.plusString(fileName);
            // With base "C:/BRX/", the wanted "C:/BRX/Parts/a.prt" was stored as "Parts/a.prt";
            // the base lets the search match the two.
            const int entry = zip.find(wanted.c_str(), node->base.c_str(), 0);
            if (entry < 0) {
                note(String("Missing from the archive: ").plusString(wanted));
                ++missing;
                continue;
            }
            const String storedFolder = zip.entryFolder(entry);
            // The first file found decides for the whole node, because addFilesToZip gives all
            // files of a node the same prefix. A stored folder equal to the node's folder means
            // full paths and extraction to that place; otherwise the target is the restore folder.
            if (first) {
                first = false;
                absolute = storedFolder.comparePath(node->folder.c_str()) == 0;
                target = absolute ? storedFolder : restoreTarget.name;
                targetAllowed = absolute ? allowedAbsolute(storedFolder) : true;
            }
            const String stored = storedFolder.plusString(zip.entryName(entry));
            // A full-path entry depends on the folder check made once for the node. A relative
            // entry is tested by itself: it may have no root and no dot parts, and must resolve to
            // a place below the target, so "Parts/../../x.ini" is refused.
            const bool safe = targetAllowed && (absolute || (PathRoot(stored.c_str()).isEmpty() &&
                                                             SafeRelativeEntry(stored) &&
                                                             PathIsInside(target.plusString(stored).c_str(),
                                                                          target.c_str())));
            if (!safe) {
                note(String("Not restored, outside the chosen folders: ")
                         .plusString(absolute ? stored : target.plusString(stored)));
                ++refused;
                continue;
            }
            zip.select(entry, 1);
            ++chosen;
        }
        if (chosen > 0) {
            TheDebugLog().printf("\nExtract %i files to folder %s (%s)", chosen, target.c_str(),
                                 absolute ? "ABS" : "REL");
            bar.push(1);
            // A restore onto a new machine makes the folders it restores into.
            File(target).createFolder();
            // For a full-path node the target already is the stored folder. For a relative node
            // the stored sub-folders still have to follow the target, which is why the flag
            // differs.
            if (!zip.extractSelected(target.c_str(), nullptr, 1, 0, absolute ? 0 : 1, 0)) {
                note(String("Could not restore into ").plusString(target).plus(": ").plusString(zip.lastError()));
                failed = true;
            }
            bar.pop();
        }
        bar.step();
        // Without this, the next node would extract these entries again into its own target.
        zip.unselectAll();
    }
    bar.pop();
    zip.setProgress(nullptr, 0, nullptr);
    zip.close();
    zip.unload();
    String summary;
    if (missing) {
        summary.format("%i file(s) listed in the index are missing from the archive and were not restored", missing);
        note(summary);
    }
    if (refused) {
        summary.format("%i file(s) would have been written outside the chosen folders and were not restored", refused);
        note(summary);
    }
    return !failed && missing == 0 && refused == 0;
}

// Loading an index creates the child nodes from their stored type, so this has to run before
// readArchiveIndex.
void RegisterBackupClasses()
{
    RegisterType<BackupComponent>(BackupComponent::TypeId);
}

String BackupOutcomeText(int result, const CursorList<String>& report)
{
    String text(result ? "There were errors reported" : "Backup was Successful");
    int shown = 0;
    for (const String& line : report) {
        if (shown == 0)
            text.append("\n");
        // With 25 report lines, the first 20 are shown, followed by "... and 5 more".
        if (++shown > 20) {
            text.appendFormat("\n... and %i more (see the debug log)", report.count() - 20);
            break;
        }
        text.append("\n").appendString(line);
    }
    return text;
}
