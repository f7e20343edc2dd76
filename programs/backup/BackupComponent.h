#pragma once
// One node of BRXBACK's component tree: a kind of data (projects, the database, an item folder ...), the
// folder its file names are relative to, the names it contributes, and its sub-components. The same tree
// is the index stored as the last entry of every backup archive, so a restore shows what was saved.

#include "foundation/Archive.h"
#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <atomic>

class ProgressBox;
class ZipLibrary;

// Component kinds; the constructor names each node after its kind.
enum : int {
    ComponentProjects = 1, ComponentCnc = 2, ComponentDatabase = 3, ComponentItemFolders = 4, ComponentCadParts = 5,
    ComponentVexaParts = 6, ComponentFilters = 7, ComponentReports = 8, ComponentRemnants = 9, ComponentImages = 10,
    ComponentPlain = 11, ComponentInstallation = 12
};

// The largest scan depth: every level below the folder.
constexpr int ScanAllLevels = 2147483647;

class BackupComponent : public Persistent {
public:
    static constexpr int32_t TypeId = 3080101;
    // The index is an archive of this file type.
    static constexpr int32_t IndexFileType = 1;

    explicit BackupComponent(int kind = ComponentPlain, const char* folder = nullptr);
    ~BackupComponent() override = default;

    int32_t typeId() const override { return TypeId; }
    // Three parts: the node's own fields, its children, its file names (only of a ticked node). Reading
    // prunes children that came back empty, bottom-up.
    int io(Archive& archive) override;

    bool isEmpty() const { return files.isEmpty() && children.isEmpty(); }
    BackupComponent* findChildOfKind(int wanted) const;
    // Depth first from this node: the first node whose folder is path, and the first that lists path.
    BackupComponent* findFolder(const char* path);
    BackupComponent* findFile(const char* path);
    // The target takes kind, folder, tick and reserved value (not the name), the file names and the children.
    void moveContentsTo(BackupComponent& target);
    // Appends every ticked node with files, depth first; the list does not own them.
    int collectRestorable(DynPtrArray<BackupComponent>& list, const std::atomic<int>* stop);
    // The folder's files matching patterns (an empty list gets "*.*"), depth levels of sub-folders below;
    // a new node, or null when nothing matched anywhere.
    static BackupComponent* scanFolder(const char* folder, int kind, CursorList<String>& patterns, int depth,
                                       ProgressBox* progress, const std::atomic<int>* stop);

    bool saveIndex(const char* path);
    bool loadIndex(const char* path);
    // Orders the files of the ticked nodes into the zip, depth first; answers the count ordered. Nodes
    // inside the installation folder store names relative to it and remember it as their base.
    int addFilesToZip(ZipLibrary& zip, const std::atomic<int>* stop);

    void appendChild(BackupComponent* child) { children.insertAt(child); }
    // Deletes the children, clears the file names and the name.
    void clearTree();

    int kind;
    String name;
    String folder;     // '/' separators, ending in '/'
    String base;       // empty, or the installation folder the zip entries are relative to
    int reserved = 0;
    int selected = 1;
    CursorList<String> files;
    DynPtrArray<BackupComponent> children;   // owning
};

// The name the tree shows for a kind.
const char* ComponentKindName(int kind);
// A path with '/' separators whose "." parts are dropped and ".." parts climb; empty when it climbs above
// its root or has none (a relative path). A folder keeps its final '/'.
String ResolvedPath(const char* path);
// Whether path lies in folder (or is it), both resolved; false when either cannot be resolved.
bool PathIsInside(const char* path, const char* folder);
