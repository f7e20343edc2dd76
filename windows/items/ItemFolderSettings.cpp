/*
 * Keeps the tree of item folders, stores it as lines of an ini file and collects the items found
 * in the folders. In the file a line's key holds switch, role, depth and name, so load rebuilds
 * the tree from the order of the lines and appendLines writes them parent first. keys, values and
 * selectionIndex are the exchange area with the ini entries: the two lists are filled just for a
 * read or a write and emptied afterwards. place enters a folder in both its sibling list and
 * allFolders, and the clean-up relies on that.
 */
#include "windows/items/ItemFolderSettings.h"

#include "foundation/CursorList.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "framework/MessageBox.h"
#include "jobs/ItemFile.h"
#include "jobs/JobItem.h"

#include <windows.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// The role names of the folder properties dialog.
constexpr int MsgRoleOrdinary = 144;
constexpr int MsgRoleJobImport = 3990;
constexpr int MsgRoleEstimating = 982;
constexpr int MsgRoleSpecialA = 3987;
constexpr int MsgRoleSpecialB = 3988;
constexpr int MsgRoleSpecialC = 3989;
constexpr int MsgRoleOther = 333;
// Refused folder names.
constexpr int MsgFolderNameEmpty = 961;
constexpr int MsgFolderNamePlus = 962;
constexpr int MsgNameBadCharacters = 271;
constexpr int MsgFolderErrorTitle = 290;

// The position of a word is the number kept in the setting: OFF is 0 and ON is 1.
const char* const FolderSwitchWords[] = {"OFF", "ON"};

bool FolderFileIsHidden(const String& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
}

bool FolderPathIsFolder(const String& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

// The table is indexed by the role, so it must follow the order of the role values; any number
// outside it gets the text for other roles.
int FolderRoleMessage(int role)
{
    static const int messages[] = {MsgRoleOrdinary, MsgRoleJobImport, MsgRoleEstimating,
                                   MsgRoleSpecialA, MsgRoleSpecialB, MsgRoleSpecialC};
    return role >= 0 && role <= FolderRoleSpecialC ? messages[role] : MsgRoleOther;
}

String AsFolderPath(const char* path)
{
    File folder(path ? path : "");
    folder.asFolder();
    return folder.name;
}

// "Items" and "../Items" are relative; an empty or null path, a leading slash and a drive letter
// are not, so "C:Items" is left alone too. The cast keeps letters above 127 from reaching isalpha
// as negative numbers, which it does not allow.
bool IsRelativeFolderPath(const char* path)
{
    if (!path || !*path || *path == '/' || *path == '\\')
        return false;
    return !(std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':');
}

// --- one folder

ItemFolder::ItemFolder(const char* name, const char* path, int enabled, ItemFolder* parent)
    : name(name ? name : ""), path(path ? path : ""), enabled(enabled), parent(parent)
{
}

// Enters the child in this folder's children alone, not in the allFolders of the settings, through
// which folders are found and freed. A folder that is to belong to the settings goes in through
// addFolder.
ItemFolder* ItemFolder::addChild(const char* childName, const char* childPath, int childEnabled)
{
    auto* child = new ItemFolder(childName, childPath, childEnabled, this);
    children.insertAt(child, -1);
    return child;
}

// Null for the last child and also for a root, because the roots' order is kept by the settings
// and not by a parent.
ItemFolder* ItemFolder::nextSibling() const
{
    if (!parent)
        return nullptr;
    const DynPtrArray<ItemFolder>& siblings = parent->children;
    for (int i = 0; i + 1 < siblings.count(); ++i)
        if (siblings.at(i) == this)
            return siblings.at(i + 1);
    return nullptr;
}

int ItemFolder::depth() const
{
    int n = 0;
    for (const ItemFolder* up = parent; up; up = up->parent)
        ++n;
    return n;
}

// A folder is not inside itself: the climb starts at its parent. A null ancestor gives false.
bool ItemFolder::isInside(const ItemFolder* ancestor) const
{
    for (const ItemFolder* up = parent; up; up = up->parent)
        if (up == ancestor)
            return true;
    return false;
}

// Takes this folder's own files first, then goes down the tree, and returns the number added.
// stopFlag is looked at before each child, so it can be set from outside or by the filter. It is
// also what carries a filter's stop to the other folders; without it, a stop ends just the
// directory being read.
int ItemFolder::collectItems(DynPtrArray<JobItem>& list, bool withLinks, bool withCollections, bool withChildren,
                             const CollectFilter& filter, int* stopFlag, bool withHidden, bool quickLoad) const
{
    int added = 0;
    if (!path.isEmpty())
        added += collectPath(AsFolderPath(path.c_str()), list, withLinks, withCollections, filter, stopFlag,
                             withHidden, quickLoad);
    if (withChildren)
        for (const ItemFolder* child : children)
            if (child && !(stopFlag && *stopFlag))
                added += child->collectItems(list, withLinks, withCollections, true, filter, stopFlag, withHidden,
                                             quickLoad);
    return added;
}

int ItemFolder::collectPath(const String& folderPath, DynPtrArray<JobItem>& list, bool withLinks,
                            bool withCollections, const CollectFilter& filter, int* stopFlag, bool withHidden,
                            bool quickLoad) const
{
    if ((stopFlag && *stopFlag) || !FolderPathIsFolder(folderPath))
        return 0;
    CursorList<String> names;
    ListFolder(folderPath.c_str(), ItemFileExtension(true).c_str(), ListFiles, names);
    if (withLinks)
        ListFolder(folderPath.c_str(), LinkFileExtension(true).c_str(), ListFiles, names);
    // Files and links stand before this index, directories from it on. With 3 files, 1 link and 2
    // directories it is 4, and entries 4 and 5 are entered as folders. This counts on ListFolder
    // adding to the end of names.
    const int firstCollection = names.count();
    if (withCollections) {
        ListFolder(folderPath.c_str(), ColFileExtension(true).c_str(), ListFolders, names);
        ListFolder(folderPath.c_str(), CalFileExtension(true).c_str(), ListFolders, names);
    }
    int added = 0;
    int index = 0;
    for (const String& entryName : names) {
        // Counted at the top of the loop, so that entries skipped by a continue still move the
        // index on.
        const bool collection = index++ >= firstCollection;
        if (stopFlag && *stopFlag)
            break;
        String entry = folderPath.plusString(entryName);
        // Tests the entry itself; for a link that is the link file, before its target is known.
        if (!withHidden && FolderFileIsHidden(entry))
            continue;
        if (collection) {
            added += collectPath(AsFolderPath(entry.c_str()), list, withLinks, withCollections, filter, stopFlag,
                                 withHidden, quickLoad);
            continue;
        }
        File link(entry);
        // From here on entry is the target, so the item is loaded from there and the filter sees
        // that path. A link that cannot be resolved is passed over.
        if (link.isShortcut()) {
            if (!link.resolveShortcut())
                continue;
            entry = link.name;
        }
        auto* item = new JobItem();
        int read = quickLoad ? item->loadSummaryFromFile(entry.c_str(), 0, 0)
                             : item->loadFromFile(entry.c_str(), 0, 0, false);
        // An unreadable file is skipped without asking the filter, and is not counted.
        if (!read) {
            delete item;
            continue;
        }
        int answer = filter ? filter(*item, entry) : CollectKeep;
        // The list takes over a kept item; a refused one is deleted here. Keep and stop are
        // separate bits: an answer with both adds this item and then ends the search.
        if (answer & CollectKeep) {
            list.insertAt(item, -1);
            ++added;
        } else {
            delete item;
        }
        if ((answer & CollectStop) && stopFlag)
            *stopFlag = 1;
        if (answer & CollectStop)
            break;
    }
    return added;
}

// --- the settings

ItemFolderSettings::ItemFolderSettings(const char* path) : file(path)
{
    // Each entry is bound to a member: readEntries fills the members and writeEntries takes their
    // values, so save has nothing to copy for the GENERAL values.
    file.addEntry(IniEntry::pairListEntry("ITEM FOLDERS", &keys, &values, nullptr, nullptr));
    file.addEntry(IniEntry::intEntry("GENERAL", "SELECTION", &selectionIndex, 0));
    file.addEntry(IniEntry::doubleEntry("GENERAL", "SPLIT", &split, 75.0));
    file.addEntry(IniEntry::choiceEntry("GENERAL", "SHOW SEARCH", &showSearch, 0, FolderSwitchWords, 2));
    file.addEntry(IniEntry::choiceEntry("GENERAL", "TOOLS", &tools, 0, FolderSwitchWords, 2));
    file.addEntry(IniEntry::intEntry("GENERAL", "SEARCH MODE", &searchMode, 3));
}

ItemFolderSettings::~ItemFolderSettings()
{
    clear();
    keys.deleteAllObjects();
    values.deleteAllObjects();
}

// The folders are freed through allFolders, where place has entered each one. rootFolders just
// drops its pointers, which would otherwise lead to the same folders a second time.
void ItemFolderSettings::clear()
{
    rootFolders.setSize(0);
    allFolders.deleteAllObjects();
    selectedFolder = nullptr;
}

void ItemFolderSettings::place(ItemFolder* folder, ItemFolder* parent)
{
    folder->parent = parent;
    if (parent)
        parent->children.insertAt(folder, -1);
    else
        rootFolders.insertAt(folder, -1);
    allFolders.insertAt(folder, -1);
}

int ItemFolderSettings::load()
{
    clear();
    int read = file.readEntries();
    ItemFolder* previous = nullptr;
    int previousDepth = 0;
    for (int i = 0; i < keys.count(); ++i) {
        const String* keyText = keys.at(i);
        const String* valueText = values.at(i);
        if (!keyText)
            continue;
        const char* key = keyText->c_str();
        int enabled = 1;
        int role = FolderRoleOrdinary;
        // The marks are read in the order FolderLineKey writes them. "!#2#++Doors" is a disabled
        // folder of role 2 at depth 2 named "Doors".
        if (*key == '!') {
            enabled = 0;
            ++key;
        }
        if (*key == '#') {
            char* end = nullptr;
            role = int(std::strtol(key + 1, &end, 10));
            key = end;
            if (*key)
                ++key;   // the closing '#'
        }
        int depth = 0;
        while (key[depth] == '+')
            ++depth;
        // A name made only of '+' keeps them and stands at the top.
        if (key[depth] == '\0')
            depth = 0;
        auto* folder = newFolder(key + depth, valueText ? valueText->c_str() : "", enabled);
        folder->role = role;
        ItemFolder* parent = nullptr;
        // A line can be just one level deeper than the one before. After depth 0, a line with
        // "+++" becomes a child at depth 1, and that corrected depth is what the next line is
        // compared with.
        if (previous && depth > previousDepth) {
            parent = previous;
            depth = previousDepth + 1;
        } else if (previous && depth == previousDepth) {
            parent = previous->parent;
        } else if (previous) {
            // Climbs from the previous folder to its ancestor on this line's level and shares its
            // parent. From depth 3 to depth 1 that is two steps up. At depth 0 the parent is null,
            // which makes the folder a root.
            ItemFolder* level = previous;
            for (int up = previousDepth - depth; up > 0 && level; --up)
                level = level->parent;
            parent = level ? level->parent : nullptr;
        } else {
            depth = 0;   // the first line is a root however many '+' it has
        }
        place(folder, parent);
        // The selection is stored as a line number, counted over the lines as they stand in the
        // file.
        if (i == selectionIndex)
            selectedFolder = folder;
        previous = folder;
        previousDepth = depth;
    }
    keys.deleteAllObjects();
    values.deleteAllObjects();
    // If no enabled folder has the job import role, an enabled folder named "RIR" that is still
    // ordinary takes it. A role the user has given it is not overwritten.
    if (!folderById(FolderRoleJobImport)) {
        ItemFolder* rir = folderByName("RIR");
        if (rir && rir->role == FolderRoleOrdinary)
            rir->role = FolderRoleJobImport;
    }
    return read;
}

// The counterpart of the parsing in load: a disabled folder of role 2 at depth 1 named "Doors"
// gives "!#2#+Doors". An ordinary role is left out, as load assumes it.
String FolderLineKey(const ItemFolder& folder, int depth)
{
    String key;
    if (!folder.enabled)
        key.appendChar('!');
    if (folder.role != FolderRoleOrdinary)
        key.appendFormat("#%i#", folder.role);
    key.appendRepeated('+', depth);
    key.appendString(folder.name);
    return key;
}

void ItemFolderSettings::appendLines(ItemFolder* folder, int depth, int& counter)
{
    keys.insertAt(new String(FolderLineKey(*folder, depth)), -1);
    // The relative path stays while the folder still leads where it did: one the user has changed since
    // is written as given.
    const bool relative = !folder->storedPath.isEmpty()
                          && AsFolderPath(resolvedPath(folder->storedPath.c_str()).c_str())
                                     .comparePath(AsFolderPath(folder->path.c_str()).c_str()) == 0;
    // storedPath is written as it was read, and path is the full form used while running.
    // Comparing both resolved shows whether the user has moved the folder since.
    values.insertAt(new String(relative ? folder->storedPath : folder->path), -1);
    // The counter numbers the lines parent first. With roots A and C and a child B of A they get A
    // 0, B 1 and C 2, the order in which load meets them again.
    if (folder == selectedFolder)
        selectionIndex = counter;
    ++counter;
    for (ItemFolder* child : folder->children)
        if (child)
            appendLines(child, depth + 1, counter);
}

int ItemFolderSettings::save()
{
    keys.deleteAllObjects();
    values.deleteAllObjects();
    // Stays -1 when no written folder is the selected one, and load then matches no line.
    selectionIndex = -1;
    int counter = 0;
    for (ItemFolder* root : rootFolders)
        if (root)
            appendLines(root, 0, counter);
    int written = file.writeEntries();
    keys.deleteAllObjects();
    values.deleteAllObjects();
    // Answers the number of folders written, which is 0 for an empty tree, so failure needs the
    // separate -1.
    return written ? counter : -1;
}

// The first match in allFolders wins, and disabled folders are passed over.
ItemFolder* ItemFolderSettings::folderById(int role) const
{
    for (ItemFolder* folder : allFolders)
        if (folder && folder->enabled && folder->role == role)
            return folder;
    return nullptr;
}

ItemFolder* ItemFolderSettings::folderByName(const char* name) const
{
    for (ItemFolder* folder : allFolders)
        if (folder && folder->enabled && folder->name.equalsNoCase(name ? name : ""))
            return folder;
    return nullptr;
}

// Expects the path of a file and compares its folder part. Both sides go through AsFolderPath, so
// a missing closing separator makes no difference. Disabled folders are found as well.
ItemFolder* ItemFolderSettings::folderForPath(const char* filePath) const
{
    String wanted = AsFolderPath(FolderPart(filePath ? filePath : "", false).c_str());
    for (ItemFolder* folder : allFolders)
        if (folder && AsFolderPath(folder->path.c_str()).equals(wanted))
            return folder;
    return nullptr;
}

String ItemFolderSettings::settingsFolder() const
{
    return resolvedPath(".");
}

// Relative paths are taken from the folder of the settings file, not from the current directory.
// Others, the empty one included, come back unchanged, and null becomes an empty string.
String ItemFolderSettings::resolvedPath(const char* stored) const
{
    if (!IsRelativeFolderPath(stored))
        return String(stored ? stored : "");
    String joined = AsFolderPath(FolderPart(file.fileName().c_str(), false).c_str());
    joined.append(stored);
    // The settings file may be named from the current folder; GetFullPathName also takes out "." and "..".
    char full[MAX_PATH];
    // 0 means failure, and a result of MAX_PATH or more means the buffer was too small and holds
    // no usable path; in both cases the joined path is used.
    const DWORD length = GetFullPathNameA(joined.c_str(), MAX_PATH, full, nullptr);
    File resolved(length == 0 || length >= MAX_PATH ? joined.c_str() : full);
    resolved.normaliseSlashes();
    return resolved.name;
}

// Gives a folder with both forms of its path but in no list yet. It has to go to place, which
// makes it part of the tree and lets clear free it.
ItemFolder* ItemFolderSettings::newFolder(const char* name, const char* path, int enabled) const
{
    auto* folder = new ItemFolder(name, resolvedPath(path).c_str(), enabled, nullptr);
    if (IsRelativeFolderPath(path))
        folder->storedPath = path;
    return folder;
}

ItemFolder* ItemFolderSettings::addFolder(ItemFolder* parent, const char* name, const char* path, int enabled)
{
    ItemFolder* folder = newFolder(name, path, enabled);
    // A new folder inside the installation is named from it too, so that it moves with the installation.
    if (folder->storedPath.isEmpty() && !folder->path.isEmpty()) {
        // A path that does not come out relative leaves storedPath empty, and save then writes the
        // full path.
        File inside(RelativePath(settingsFolder().c_str(), AsFolderPath(folder->path.c_str()).c_str()));
        inside.normaliseSlashes();
        if (IsRelativeFolderPath(inside.name.c_str()))
            folder->storedPath = inside.name;
    }
    place(folder, parent);
    return folder;
}

// Takes over a new arrangement of the folders. The order of walk becomes the order of the
// siblings. Each folder may occur once, and a parent named in it must be listed too, because
// folders left out are deleted at the end. Returns the number of folders placed.
int ItemFolderSettings::rebuildFrom(const std::vector<FolderLink>& walk, bool takeSelection, ItemFolder* selected)
{
    // The old set is remembered because allFolders is about to be refilled; comparing the two
    // shows which folders were left out.
    DynPtrArray<ItemFolder> before(false);
    for (ItemFolder* folder : allFolders)
        before.insertAt(folder, -1);
    allFolders.setSize(0);
    rootFolders.setSize(0);
    // All the child lists are emptied before the first place call. Doing it in the same loop could
    // wipe children already entered in a parent that comes later.
    for (const FolderLink& link : walk)
        if (link.folder)
            link.folder->children.setSize(0);
    int reached = 0;
    for (const FolderLink& link : walk) {
        if (!link.folder)
            continue;
        place(link.folder, link.parent);
        ++reached;
    }
    if (takeSelection)
        selectedFolder = selected;
    // The selection is dropped along with its folder, also when it was passed in by this call, so
    // that selectedFolder does not point to freed memory.
    for (ItemFolder* folder : before)
        if (folder && allFolders.indexOf(folder) < 0) {
            if (selectedFolder == folder)
                selectedFolder = nullptr;
            delete folder;
        }
    return reached;
}

// Ignores null and folders that are not in these settings; otherwise the folder goes with
// everything below it.
void ItemFolderSettings::removeFolder(ItemFolder* folder)
{
    if (!folder || allFolders.indexOf(folder) < 0)
        return;
    // Each call takes the child out of this folder's children, which is what ends the loop. That
    // depends on the child being in allFolders, since the call returns at once for a folder it
    // does not find there.
    while (ItemFolder* child = folder->firstChild())
        removeFolder(child);
    DynPtrArray<ItemFolder>& siblings = folder->parent ? folder->parent->children : rootFolders;
    int at = siblings.indexOf(folder);
    if (at >= 0)
        siblings.removeAt(at, false);
    allFolders.removeAt(allFolders.indexOf(folder), false);
    if (selectedFolder == folder)
        selectedFolder = nullptr;
    delete folder;
}

// Answers 1 for a usable name and 0 for a refused one. The caller's string is trimmed in either
// case. Without a parent window the refusal is silent.
int ValidateFolderName(String& name, Window* parentWindow)
{
    name.trim(0);
    String problem;
    // A leading '+' is refused because load counts it as depth: "+Doors" would come back as
    // "Doors" one level down.
    if (name.isEmpty())
        problem.format("%s.", DictionaryText(MsgFolderNameEmpty));
    else if (name.firstChar() == '+')
        problem.format("%s '+'.", DictionaryText(MsgFolderNamePlus));
    else if (name.findChar('=') > 0)
        problem.format("%s '='.", DictionaryText(MsgNameBadCharacters));
    if (problem.isEmpty())
        return 1;
    if (parentWindow) {
        MessageAnswer answer;
        ShowMessageBox(answer, parentWindow, problem.c_str(), DictionaryText(MsgFolderErrorTitle), MB_OK | MB_ICONERROR);
    }
    return 0;
}
