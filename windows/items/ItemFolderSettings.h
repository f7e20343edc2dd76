#pragma once
// The shop's registered item folders and the catalogue view's few options, kept in FOLDERS.INI in the
// working folder. The main frame keeps one instance while it runs; the folder browser and the imports make
// short-lived ones to find the folders of a role.
//
// One ITEM FOLDERS line per folder, depth first: the key is "!" for a disabled folder, "#role#" for a role
// other than 0, one "+" per level, then the name; the value is the folder's path ("/" separators, ending
// with "/"). The lines must read back exactly as written: shops keep these files for years.
//
// A path without a drive or a leading slash names a folder below the folder of FOLDERS.INI, so that an
// installation can be copied or moved with its catalogue: the folders carry the resolved path, and the
// file keeps the relative one.

#include "foundation/DynPtrArray.h"
#include "foundation/IniFile.h"
#include "foundation/String.h"

#include <functional>
#include <vector>

class JobItem;
class Window;

// Folder roles; the dictionary names them in the folder properties dialog.
enum : int {
    FolderRoleOrdinary = 0,
    FolderRoleJobImport = 1,     // the tagged-text job import finds its items here
    FolderRoleEstimating = 2,    // the estimating import loads the items of this folder
    FolderRoleSpecialA = 3,
    FolderRoleSpecialB = 4,
    FolderRoleSpecialC = 5,
};
// The dictionary message naming a role (roles outside 0 to 5 share one).
int FolderRoleMessage(int role);

// The answer bits of a collect filter.
enum : int { CollectKeep = 1, CollectStop = 4 };
using CollectFilter = std::function<int(JobItem& item, const String& path)>;

class ItemFolder {
public:
    ItemFolder(const char* name, const char* path, int enabled, ItemFolder* parent);
    ItemFolder(const ItemFolder&) = delete;
    ItemFolder& operator=(const ItemFolder&) = delete;

    // A new child at the end of the children; whoever owns the folders (the settings) takes it too.
    ItemFolder* addChild(const char* name, const char* path, int enabled);
    ItemFolder* firstChild() const { return children.count() ? children.at(0) : nullptr; }
    ItemFolder* nextSibling() const;
    int depth() const;
    bool isInside(const ItemFolder* ancestor) const;

    // Appends the job items read from the folder's item files to list (the list takes them): its *.ITM
    // files, with withLinks the targets of its *.LNK files, with withCollections its .COL and .CAL folders,
    // with withChildren its registered children. Hidden files only with withHidden; quickLoad reads the
    // summary only. The filter answers CollectKeep and CollectStop bits; stopFlag, when given, ends the walk
    // once set. Answers the number appended.
    int collectItems(DynPtrArray<JobItem>& list, bool withLinks, bool withCollections, bool withChildren,
                     const CollectFilter& filter, int* stopFlag, bool withHidden, bool quickLoad) const;

    String name;
    String path;         // resolved: what every lookup and listing uses
    String storedPath;   // the relative path FOLDERS.INI names, kept on save while it still leads to path
    int role = FolderRoleOrdinary;
    int enabled = 1;
    DynPtrArray<ItemFolder> children{false};   // display order; the settings own the folders
    ItemFolder* parent = nullptr;

private:
    int collectPath(const String& folderPath, DynPtrArray<JobItem>& list, bool withLinks, bool withCollections,
                    const CollectFilter& filter, int* stopFlag, bool withHidden, bool quickLoad) const;
};

// One folder of a tree walk in display order, with the folder it now hangs under (null: a root).
struct FolderLink {
    ItemFolder* folder;
    ItemFolder* parent;
};

class ItemFolderSettings {
public:
    explicit ItemFolderSettings(const char* path);
    ~ItemFolderSettings();
    ItemFolderSettings(const ItemFolderSettings&) = delete;
    ItemFolderSettings& operator=(const ItemFolderSettings&) = delete;

    // Reads the file and rebuilds the tree; a missing file gives an empty tree and the defaults. Answers
    // whether the file was read.
    int load();
    // Writes the tree and the options. Answers the number of folders written, or -1 when the file could
    // not be written (the caller tells the user: the edits would be lost otherwise).
    int save();

    // Lookups skip disabled folders; folderForPath does not.
    ItemFolder* folderById(int role) const;
    ItemFolder* folderByName(const char* name) const;
    ItemFolder* folderForPath(const char* filePath) const;

    // A new folder at the end of parent's children (a new root without parent), owned by the settings. A
    // relative path is resolved and kept relative in the file; so is a folder inside the settings' folder.
    ItemFolder* addFolder(ItemFolder* parent, const char* name, const char* path, int enabled);
    // Re-links every folder of the walk (the folder tree's items, depth first) and deletes the folders the
    // walk no longer reaches. With takeSelection the selected folder becomes `selected`. Answers the number
    // of folders reached.
    int rebuildFrom(const std::vector<FolderLink>& walk, bool takeSelection, ItemFolder* selected);
    // Removes the folder and its descendants from the tree and deletes them.
    void removeFolder(ItemFolder* folder);
    void clear();

    const String& fileName() const { return file.fileName(); }
    // A folder's path as FOLDERS.INI may name it: a relative one taken from the folder of FOLDERS.INI,
    // any other as it is.
    String resolvedPath(const char* stored) const;
    // The folder of FOLDERS.INI, as a full path.
    String settingsFolder() const;

    DynPtrArray<ItemFolder> allFolders;          // file order; owning
    DynPtrArray<ItemFolder> rootFolders{false};
    ItemFolder* selectedFolder = nullptr;
    int selectionIndex = 0;
    double split = 75.0;
    int showSearch = 0;
    int tools = 0;
    int searchMode = 3;

private:
    ItemFolder* newFolder(const char* name, const char* path, int enabled) const;
    void place(ItemFolder* folder, ItemFolder* parent);
    void appendLines(ItemFolder* folder, int depth, int& counter);

    IniFile file;
    DynPtrArray<String> keys;     // only while reading or writing
    DynPtrArray<String> values;
};

// The key of a folder's line at the given depth.
String FolderLineKey(const ItemFolder& folder, int depth);
// A path as a folder path: "/" separators and a trailing "/" (empty stays empty).
String AsFolderPath(const char* path);
// Whether a path names its place from some other folder: not empty, without a drive or a leading slash.
bool IsRelativeFolderPath(const char* path);

// Trims the name and checks that it can be part of a FOLDERS.INI key: not empty, not starting with "+",
// without "=". A refused name is explained in an error box when a window is given. Answers 1 when valid.
int ValidateFolderName(String& name, Window* parentWindow);
