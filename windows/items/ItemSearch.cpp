#include "windows/items/ItemSearch.h"

#include "foundation/Archive.h"
#include "foundation/Dictionary.h"
#include "foundation/DynPtrArray.h"
#include "foundation/File.h"
#include "framework/MessageBox.h"
#include "jobs/ItemFile.h"
#include "jobs/JobItem.h"
#include "windows/items/ItemFileList.h"
#include "windows/items/ItemFolderSettings.h"
#include "windows/items/ItemFolderTree.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace {
constexpr int MsgNothingFound = 3876;
constexpr int MsgSearchTitle = 3877;

// The first .ITM file or .COL folder of the folder that matches (files first), or an empty name.
String ScanFolderForItem(const String& folderPath, const char* text, int mode, const CursorList<String>* excluded)
{
    CursorList<String> names;
    ListFolder(folderPath.c_str(), ItemFileExtension(true).c_str(), ListFiles, names);
    ListFolder(folderPath.c_str(), ColFileExtension(true).c_str(), ListFolders, names);
    for (const String& name : names)
        if (MatchItemFile(folderPath.plusString(name).c_str(), text, mode, excluded))
            return name;
    return String();
}
}  // namespace

bool MatchSearchValue(const String& value, const char* text)
{
    if (!text)
        text = "";
    // The matcher refuses every pattern on an empty value; here "*" stands for an empty run as well.
    if (value.isEmpty()) {
        while (*text == '*')
            ++text;
        return *text == '\0';
    }
    return value.matchWildcard(text, true);
}

bool MatchItemFile(const char* path, const char* text, int mode, const CursorList<String>* excluded)
{
    if (!path)
        return false;
    if (excluded)
        for (const String& skip : *excluded)
            if (skip.comparePath(path) == 0)
                return false;
    if (mode == SearchByFileName) {
        String name = FileNamePart(path, false);
        CutExtension(name);
        return MatchSearchValue(name, text);
    }
    if (mode != SearchByPatternNumber && mode != SearchByPatternAlias)
        return false;
    JobItem item;
    // A damaged file matches nothing, without a box for each search that passes it.
    if (!item.loadSummaryFromFile(path, ArchiveIgnoreAll, 0))
        return false;
    String value;
    if (mode == SearchByPatternNumber)
        value.setInt(item.patternNumber);
    else
        value = item.itemReference;
    return MatchSearchValue(value, text);
}

String FindItemInFolders(ItemFolderTree* tree, const char* text, int mode, bool backwards,
                         const CursorList<String>* excluded, bool select)
{
    if (!tree || !tree->folderSettings())
        return String();
    ItemFileList* list = tree->itemFileList();
    std::vector<ItemFolder*> folders(tree->folderSettings()->allFolders.begin(), tree->folderSettings()->allFolders.end());
    if (backwards)
        std::reverse(folders.begin(), folders.end());
    ItemFolder* start = tree->selectedFolder();
    auto at = std::find(folders.begin(), folders.end(), start);
    const bool started = start && at != folders.end();
    if (started)
        std::rotate(folders.begin(), at, folders.end());

    ItemFolder* foundFolder = nullptr;
    String foundName;
    bool byScan = false;
    bool fromSelected = false;
    for (size_t i = 0; i < folders.size() && !foundFolder; ++i) {
        ItemFolder* folder = folders[i];
        if (!folder || !folder->enabled)
            continue;
        if (i == 0 && started && list && list->isShown()) {
            int fromRow = -1;
            const int first = list->firstSelected();
            if (first >= 0 && list->nextItem(first, 2u /* LVNI_SELECTED */) < 0) {
                fromRow = first;
                fromSelected = true;
            }
            const int row = list->searchRows(text, mode, backwards, fromRow);
            if (row >= 0) {
                foundFolder = folder;
                foundName = list->rowFileName(row);
            }
            continue;
        }
        if (!FolderIsShowable(folder))
            continue;
        String name = ScanFolderForItem(AsFolderPath(folder->path.c_str()), text, mode, excluded);
        if (!name.isEmpty()) {
            foundFolder = folder;
            foundName = name;
            byScan = true;
        }
    }
    // Round the end: the rows before the selected one in the folder the search started in.
    if (!foundFolder && fromSelected) {
        const int row = list->searchRows(text, mode, backwards, -1);
        if (row >= 0) {
            foundFolder = folders[0];
            foundName = list->rowFileName(row);
        }
    }
    if (!foundFolder)
        return String();
    String path = AsFolderPath(foundFolder->path.c_str()).plusString(foundName);
    if (select && list) {
        if (tree->selectedFolder() != foundFolder)
            tree->selectFolder(foundFolder);
        const int row = byScan ? list->searchRows(text, mode, backwards, -1) : list->findRowByFileName(foundName.c_str());
        if (row >= 0) {
            list->selectOnly(list->itemIndex(row), true);
            list->ensureVisible(row, false);
            SetFocus(list->handle());
        }
    }
    return path;
}

String SearchItemFolders(ItemFolderTree* tree, const char* text, int mode, bool backwards, Window* owner)
{
    String path = FindItemInFolders(tree, text, mode, backwards, nullptr, true);
    if (path.isEmpty()) {
        MessageAnswer answer;
        ShowMessageBox(answer, owner, DictionaryText(MsgNothingFound), DictionaryText(MsgSearchTitle),
                       MB_OK | MB_ICONERROR);
    }
    return path;
}
