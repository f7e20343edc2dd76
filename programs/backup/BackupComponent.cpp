/*
 * Builds, searches, stores and zips a tree of folders with the file names found in them.
 * scanFolder creates the nodes from disk and moveContentsTo transfers their contents into another
 * node. addFilesToZip then orders the files of ticked nodes and notes the prefix it cut from their
 * names, which is why it has to run before saveIndex writes the tree. loadIndex rebuilds the tree
 * through the same io routine, and collectRestorable lists what can be taken back. The path
 * functions at the end work on text alone and never look at the disk.
 */
#include "programs/backup/BackupComponent.h"

#include "controls/ProgressBox.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "foundation/ZipLibrary.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

// Three kinds share the text "Cad Parts", so a name does not identify a kind. ComponentPlain and
// unknown values give an empty string, not null.
const char* ComponentKindName(int kind)
{
    switch (kind) {
    case ComponentProjects: return "Projects";
    case ComponentCnc: return "Cnc Folder";
    case ComponentDatabase: return "Database";
    case ComponentItemFolders: return "Item Folders";
    case ComponentCadParts:
    case ComponentVexaParts:
    case ComponentFilters: return "Cad Parts";
    case ComponentReports: return "Reports and Exports";
    case ComponentRemnants: return "Remnants";
    case ComponentImages: return "Images";
    case ComponentInstallation: return "Installation";
    default: return "";
    }
}

namespace {

// A null flag means that the work cannot be stopped.
bool Stopped(const std::atomic<int>* stop)
{
    return stop && stop->load() != 0;
}

void StepOf(ProgressBox* progress)
{
    if (progress && progress->progressBar())
        progress->progressBar()->step();
}

String FolderOf(const char* path)
{
    File folder(path);
    folder.asFolder();
    return folder.name;
}

}  // namespace

// A null or empty folder leaves the node's folder empty, as for a node that groups others or is
// filled later by moveContentsTo.
BackupComponent::BackupComponent(int kind, const char* folder) : kind(kind), name(ComponentKindName(kind))
{
    if (folder && *folder)
        this->folder = FolderOf(folder);
}

// Looks at direct children only and answers the first match; deeper nodes are not searched.
BackupComponent* BackupComponent::findChildOfKind(int wanted) const
{
    for (BackupComponent* child : children)
        if (child->kind == wanted)
            return child;
    return nullptr;
}

BackupComponent* BackupComponent::findFolder(const char* path)
{
    if (folder.comparePath(path) == 0)
        return this;
    for (BackupComponent* child : children)
        if (BackupComponent* found = child->findFolder(path))
            return found;
    return nullptr;
}

// Files are stored as bare names, so the full path is put together for the comparison. The answer
// is the node that lists the file.
BackupComponent* BackupComponent::findFile(const char* path)
{
    for (const String& file : files)
        if (folder.plusString(file).comparePath(path) == 0)
            return this;
    for (BackupComponent* child : children)
        if (BackupComponent* found = child->findFile(path))
            return found;
    return nullptr;
}

// File names are added to those the target already has. The children change owner, so the source
// can be deleted afterwards without taking them along.
void BackupComponent::moveContentsTo(BackupComponent& target)
{
    target.kind = kind;
    target.folder = folder;
    target.selected = selected;
    target.reserved = reserved;
    for (const String& file : files)
        target.files.insertAt(file);
    files.clear();
    children.moveRangeTo(0, children.count(), target.children);
}

// Answers how many nodes this call appended, which is less than the full number when the flag is
// raised on the way. An unticked node is left out itself, but its children are still visited.
int BackupComponent::collectRestorable(DynPtrArray<BackupComponent>& list, const std::atomic<int>* stop)
{
    if (Stopped(stop))
        return 0;
    int count = 0;
    if (selected && !files.isEmpty()) {
        list.insertAt(this);
        ++count;
    }
    for (BackupComponent* child : children) {
        if (Stopped(stop))
            break;
        count += child->collectRestorable(list, stop);
    }
    return count;
}

void BackupComponent::clearTree()
{
    children.deleteAllObjects();
    files.clear();
    name = "";
}

// Works by recursion, one level of depth per call. A stop request ends the listing early and
// leaves a node with what was found so far.
BackupComponent* BackupComponent::scanFolder(const char* folder, int kind, CursorList<String>& patterns, int depth,
                                             ProgressBox* progress, const std::atomic<int>* stop)
{
    if (!folder || !*folder)
        return nullptr;
    auto* node = new BackupComponent(ComponentPlain, folder);
    node->kind = kind;
    // The shown name is the last part of the folder without its extension: "C:/Jobs/Steel.col/"
    // loses its final '/', gives "Steel.col" and ends as "Steel".
    String last = node->folder;
    last.dropRight(1);
    node->name = FileNamePart(last.c_str(), false);
    CutExtension(node->name);

    // The list belongs to the caller and is changed here, so the "*.*" is still in it after the
    // call.
    if (patterns.isEmpty())
        patterns.insertAt(String("*.*"));
    for (const String& pattern : patterns) {
        if (Stopped(stop))
            break;
        ListFolder(node->folder.c_str(), pattern.c_str(), ListFiles, node->files);
        StepOf(progress);
    }
    // Depth 0 lists the folder alone and depth 1 adds its direct sub-folders. A sub-folder without
    // matches comes back as null and is not attached.
    if (depth > 0) {
        CursorList<String> subfolders;
        ListFolder(node->folder.c_str(), "*.*", ListFolders, subfolders);
        for (const String& sub : subfolders) {
            if (Stopped(stop))
                break;
            if (BackupComponent* child =
                    scanFolder(node->folder.plusString(sub).c_str(), kind, patterns, depth - 1, progress, stop))
                node->appendChild(child);
            StepOf(progress);
        }
    }
    // The sub-folders are done by now, so a folder without files of its own survives when
    // something below it matched.
    if (node->isEmpty()) {
        delete node;
        return nullptr;
    }
    return node;
}

// Reading and writing pass through the same calls in the same order, and that order is the stored
// format. A field added, dropped or moved on one side makes existing indexes unreadable.
int BackupComponent::io(Archive& archive)
{
    const bool reading = archive.isReading();
    archive.ioInt(kind);
    archive.ioString(name);
    archive.ioInt(reserved);
    archive.ioString(folder);
    archive.ioString(base);
    archive.endFixedPart();

    int childCount = children.count();
    archive.ioCount(childCount);
    if (reading) {
        children.deleteAllObjects();
        for (int i = 0; i < childCount && !archive.failed(); ++i)
            if (BackupComponent* child = archive.readObjectAs<BackupComponent>())
                children.insertAt(child);
    } else {
        for (BackupComponent* child : children)
            archive.writeObject(child);
    }
    archive.endFixedPart();

    // An unticked node keeps its children in the index but none of its own names.
    int fileCount = selected ? files.count() : 0;
    archive.ioCount(fileCount, 4);
    if (reading) {
        files.clear();
        for (int i = 0; i < fileCount && !archive.failed(); ++i) {
            String file;
            archive.ioString(file);
            files.insertAt(file);
        }
        // Runs backwards because removing an entry shifts the ones after it. The children have
        // already pruned themselves while being read.
        for (int i = children.count() - 1; i >= 0; --i)
            if (children.at(i)->isEmpty())
                children.removeAt(i, true);
        // The tick is not stored, so a node that has been read starts out ticked.
        selected = 1;
    } else if (selected) {
        for (String& file : files)
            archive.ioString(file);
    }
    return archive.endBlock();
}

// The failure state is taken before closing, and close runs in either case. Both must succeed,
// since the last data may reach the disk only on closing.
bool BackupComponent::saveIndex(const char* path)
{
    Archive archive(path, ArchiveWrite, IndexFileType);
    if (archive.failed())
        return false;
    archive.ioObject(this);
    const bool good = !archive.failed();
    return archive.close() && good;
}

// Reads into this node and replaces its children and file names, so a failed load can leave a
// partly filled tree.
bool BackupComponent::loadIndex(const char* path)
{
    Archive archive(path, ArchiveRead, IndexFileType);
    if (archive.failed())
        return false;
    archive.ioObject(this);
    const bool good = !archive.failed();
    archive.close();
    return good;
}

// Orders the names only; the caller compresses them later. The count covers the orders the zip
// accepted.
int BackupComponent::addFilesToZip(ZipLibrary& zip, const std::atomic<int>* stop)
{
    int count = 0;
    if (selected) {
        String main;
        bool relative = false;
        // Plain nodes, such as folders of associated bitmaps, keep their full folder in the zip
        // even when they lie below the installation.
        if (kind != ComponentPlain) {
            ProgramPaths::pathString(main, PathMain, nullptr, false, true);
            if (!main.isEmpty())
                main.appendChar('/');
            // The final '/' is part of the prefix: C:/AB/ is not inside C:/A.
            relative = !main.isEmpty() && folder.length() >= main.length() &&
                       String(std::string(folder.c_str(), size_t(main.length())).c_str()).comparePath(main.c_str()) == 0;
        }
        // With the main folder "C:/BRX/", the folder "C:/BRX/Parts/" is stored as "Parts/", and
        // the main folder itself as an empty prefix. A folder elsewhere keeps its full path.
        const String inside = relative ? String(folder.c_str() + main.length()) : folder;
        for (const String& file : files) {
            if (Stopped(stop))
                break;
            if (zip.orderFile(folder.plusString(file).c_str(), inside.plusString(file).c_str(), 0))
                ++count;
        }
        // The restore hands this base to zip.find together with the full path, so a relative entry
        // can be found again. It has to be set before the index is saved.
        if (relative)
            base = main;
    }
    for (BackupComponent* child : children) {
        if (Stopped(stop))
            break;
        count += child->addFilesToZip(zip, nullptr);
    }
    return count;
}

// "C:\A\.\B\..\C" becomes "C:/A/C": the root "C:/" is split off, "." is skipped and ".." removes
// the part before it.
String ResolvedPath(const char* path)
{
    std::string text(path ? path : "");
    for (char& c : text)
        if (c == '\\')
            c = '/';
    std::string root;
    size_t rest = 0;
    if (text.size() >= 2 && text[1] == ':' && std::isalpha(static_cast<unsigned char>(text[0]))) {
        root = text.substr(0, 2) + "/";
        rest = 2;
    } else if (text.size() >= 3 && text[0] == '/' && text[1] == '/' && text[2] != '/') {
        // A server root takes the server and the share.
        size_t server = text.find('/', 2);
        // For "//srv/data/jobs/a.itm" the root is "//srv/data/" and the parts start at "jobs", so
        // ".." cannot climb out of the share. "//srv" and "//srv/" name no share and give an empty
        // result.
        size_t share = server == std::string::npos ? std::string::npos : text.find('/', server + 1);
        if (server == std::string::npos || server + 1 >= text.size())
            return String();
        root = (share == std::string::npos ? text : text.substr(0, share)) + "/";
        rest = share == std::string::npos ? text.size() : share;
    } else {
        return String();   // relative, or rooted on whatever drive is current
    }
    std::vector<std::string> parts;
    bool endsInDots = false;
    size_t at = rest;
    // The end position is still allowed, which yields one last empty part. Empty parts are
    // skipped, so doubled slashes collapse too.
    while (at <= text.size()) {
        size_t next = text.find('/', at);
        if (next == std::string::npos)
            next = text.size();
        std::string part = text.substr(at, next - at);
        if (part == "..") {
            if (parts.empty())
                return String();
            parts.pop_back();
            // A path ending in dots names a folder: "C:/A/B/.." must come out as "C:/A/", with its
            // final '/'.
            endsInDots = true;
        } else if (part == ".") {
            endsInDots = true;
        } else if (!part.empty()) {
            parts.push_back(part);
            endsInDots = false;
        }
        at = next + 1;
    }
    const bool folderEnd = endsInDots || text.back() == '/';
    std::string out = root;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i)
            out.push_back('/');
        out += parts[i];
    }
    // Without any parts the result is the bare root, which already ends in '/'.
    if (folderEnd && !parts.empty())
        out.push_back('/');
    return String(out.c_str());
}

// The comparison ignores case. Both sides get a final '/', so "C:/AB" does not count as lying in
// "C:/A", while a folder does lie in itself.
bool PathIsInside(const char* path, const char* folder)
{
    String inner = ResolvedPath(path);
    String outer = ResolvedPath(folder);
    if (inner.isEmpty() || outer.isEmpty())
        return false;
    if (inner.lastChar() != '/')
        inner.appendChar('/');
    if (outer.lastChar() != '/')
        outer.appendChar('/');
    return inner.length() >= outer.length() && _strnicmp(inner.c_str(), outer.c_str(), size_t(outer.length())) == 0;
}
