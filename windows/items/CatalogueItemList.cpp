#include "windows/items/CatalogueItemList.h"

#include "database/DatabaseHooks.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "framework/Menu.h"
#include "frame/FrameRequest.h"
#include "jobs/JobItem.h"

#include <windows.h>
#include <commctrl.h>

namespace {

constexpr int MsgAddToJob = 742;
constexpr int MsgOpenItem = 1408;
constexpr int MsgOpenInPartEditor = 1057;
constexpr int MsgOpenAsNew = 741;
constexpr int MsgNewCollection = 260;
constexpr int MsgNewCatalogue = 4271;
constexpr int MsgNewMenu = 744;
constexpr int MsgNewFolderName = 932;
constexpr int MsgImportParts = 9902;
constexpr int MsgConvertPartFiles = 2314;
constexpr int MsgConvertPartFilesSecond = 2315;
constexpr int ImportAllKinds = 15;
// The frame's part file conversion, in its two forms.
constexpr int ConvertPartFiles = 16;
constexpr int ConvertPartFilesSecond = 32;
constexpr int LastNumberedName = 99;

}  // namespace

CatalogueItemList::CatalogueItemList(Window* parent, LayoutRule* rule, unsigned style, int controlId,
                                     Window* frameClient, CatalogueJobHolder* jobs, int featureFlags)
    : ItemFileList(parent, rule, style, controlId, nullptr, false, true, featureFlags, true), client(frameClient),
      jobs(jobs)
{
}

void CatalogueItemList::requestAddItems()
{
    auto* request = new AddItemFilesRequest();
    const DynPtrArray<ListViewItem>& rows = itemArray();
    for (int position : selectedPositions())
        if (auto* entry = static_cast<ItemFileEntry*>(rows.at(position)))
            request->paths.insertAt(new String(entry->path));
    PostFrameRequest(client, request);
}

void CatalogueItemList::requestOpen(int mode, int flag)
{
    const int row = firstSelected();
    ItemFileEntry* entry = entryAt(row);
    if (!entry)
        return;
    PostFrameRequest(client, new OpenItemRequest(nullptr, entry->path.c_str(), mode, flag));
}

void CatalogueItemList::requestPartImport(int kinds)
{
    if (!isShown())
        return;
    PostFrameRequest(client, new ImportPartsRequest("", currentPath().c_str(), "", 0, kinds));
}

String CatalogueItemList::newFolderName(int kind)
{
    const String extension = ItemFileKindExtension(kind);
    String base(DictionaryText(MsgNewFolderName));
    String name(base);
    for (int number = 2; number <= LastNumberedName; ++number) {
        String path = currentPath().plusString(name).plusString(extension);
        // The last number is taken without a look: a folder of 98 new folders has given up on names.
        if (number == LastNumberedName || !FileExists(path.c_str()))
            break;
        name.format("%s %i", base.c_str(), number);
    }
    return name;
}

String CatalogueItemList::newFolder(int kind)
{
    if (!isShown())
        return String();
    String path = currentPath().plusString(newFolderName(kind)).plusString(ItemFileKindExtension(kind));
    if (!CreateDirectoryA(path.c_str(), nullptr))
        return String();
    refresh(false);
    return path;
}

bool CatalogueItemList::runCommand(int id)
{
    switch (id) {
    case CmdCatalogueAddToJob:
        if (isShown() && jobOpen())
            requestAddItems();
        return true;
    case CmdCatalogueOpen:
        if (isShown())
            requestOpen(0, 0);
        return true;
    case CmdCatalogueOpenPartEditor:
        if (isShown())
            requestOpen(0, 1);
        return true;
    case CmdCatalogueOpenAsNew:
        if (isShown())
            requestOpen(1, 0);
        return true;
    case CmdCatalogueNewCollection:
        newFolder(ItemFileCollection);
        return true;
    case CmdCatalogueNewCatalogue:
        newFolder(ItemFileCatalogue);
        return true;
    case CmdCatalogueImportParts:
        requestPartImport(ImportAllKinds);
        return true;
    case CmdCatalogueConvertPartFiles:
        requestPartImport(ConvertPartFiles);
        return true;
    case CmdCatalogueConvertPartFilesSecond:
        requestPartImport(ConvertPartFilesSecond);
        return true;
    default:
        return ItemFileList::runCommand(id);
    }
}

void CatalogueItemList::onItemActivate()
{
    if (jobOpen())
        requestAddItems();
    else if (UserHasRights(RightEditItems))
        requestOpen(0, 0);
    else
        ItemFileList::onItemActivate();
}

bool CatalogueItemList::fillItemContextMenu(Menu& menu)
{
    const DynPtrArray<ListViewItem>& rows = itemArray();
    const CursorList<int>& chosen = selectedPositions();
    ItemFileEntry* current = entryAt(firstSelected());
    if (!current)
        return ItemFileList::fillItemContextMenu(menu);
    if (!current->isFolder()) {
        const bool several = chosen.count() > 1;
        const bool mayOpen = UserHasRights(RightEditItems);
        const bool link = current->kind == ItemFileLink;
        menu.appendText(DictionaryText(MsgOpenItem), CmdCatalogueOpen);
        menu.enable(CmdCatalogueOpen, !several && !link && mayOpen);
        if ((featureFlags & CatalogueOpenPartEditor) && current->jobItem && current->jobItem->hasCategoryBits()) {
            menu.appendText(DictionaryText(MsgOpenInPartEditor), CmdCatalogueOpenPartEditor);
            // A fitting in the catalogue state has its parts developed on the way to the editor.
            menu.enable(CmdCatalogueOpenPartEditor, !several && !link && mayOpen);
        }
        menu.appendSeparator();
    }
    bool anyModeZeroCategory = false;
    for (int position : chosen) {
        auto* entry = static_cast<ItemFileEntry*>(rows.at(position));
        if (entry && entry->jobItem && entry->jobItem->hasCategoryBits() && entry->jobItem->mode == 0)
            anyModeZeroCategory = true;
    }
    if (chosen.count() == 1 || !anyModeZeroCategory) {
        menu.appendText(DictionaryText(MsgAddToJob), CmdCatalogueAddToJob);
        menu.enable(CmdCatalogueAddToJob, jobOpen());
        menu.appendText(DictionaryText(MsgOpenAsNew), CmdCatalogueOpenAsNew);
        menu.appendSeparator();
        if (jobOpen())
            menu.setDefault(CmdCatalogueAddToJob);
    }
    ItemFileList::fillItemContextMenu(menu);
    return menu.itemCount() > 0;
}

bool CatalogueItemList::fillBackgroundContextMenu(Menu& menu)
{
    if (featureFlags & CatalogueEditing) {
        auto* additions = Menu::constructPopup(0, this);
        additions->appendText(DictionaryText(MsgNewCollection), CmdCatalogueNewCollection);
        additions->appendText(DictionaryText(MsgNewCatalogue), CmdCatalogueNewCatalogue);
        additions->appendText(DictionaryText(MsgImportParts), CmdCatalogueImportParts);
        // New folders only at the folder's top: a collection holds items, not further folders.
        const bool atTop = isShown() && goToFolderTop(0);
        additions->enable(CmdCatalogueNewCollection, atTop);
        additions->enable(CmdCatalogueNewCatalogue, atTop);
        additions->appendSeparator();
        additions->appendText(DictionaryText(MsgConvertPartFiles), CmdCatalogueConvertPartFiles);
        additions->appendText(DictionaryText(MsgConvertPartFilesSecond), CmdCatalogueConvertPartFilesSecond);
        additions->enable(CmdCatalogueImportParts, isShown());
        additions->enable(CmdCatalogueConvertPartFiles, isShown());
        additions->enable(CmdCatalogueConvertPartFilesSecond, isShown());
        menu.appendSubmenu(additions, DictionaryText(MsgNewMenu));
        menu.appendSeparator();
    }
    ItemFileList::fillBackgroundContextMenu(menu);
    return menu.itemCount() > 0;
}
