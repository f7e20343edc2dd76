#include "windows/items/ItemFolderTree.h"

#include "foundation/CommonTexts.h"
#include "foundation/CursorList.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "framework/Application.h"
#include "framework/GdiObject.h"
#include "framework/ImageList.h"
#include "framework/Menu.h"
#include "framework/MessageBox.h"
#include "windows/items/ItemFileList.h"
#include "windows/items/ItemFolderPropertiesDialog.h"
#include "windows/items/ItemFolderSettings.h"

#include <windows.h>
#include <commctrl.h>

#include <utility>
#include <vector>

namespace {

// Icon resources in image order: root, folder, missing, remote, disabled, roles 2, 1, 3, 4, 5, then the
// same roles on another computer.
const int FolderTreeIcons[] = {4014, 4012, 4016, 4015, 4017, 4179, 4178, 4184, 4185, 4186,
                               4208, 4209, 4205, 4206, 4207};
enum : int { FolderImageRoot = 0, FolderImagePlain = 1, FolderImageMissing = 2, FolderImageRemote = 3,
             FolderImageDisabled = 4 };

constexpr int MsgTreeRoot = 261;
constexpr int MsgTreeNewFolderName = 136;
constexpr int MsgNewFolderEntry = 964;
constexpr int MsgPropertiesEntry = 264;
constexpr int MsgDelete = 266;
constexpr int MsgDeleteTitle = 813;
constexpr int MsgAndBelow = 963;
constexpr int MsgCannotUndo = 267;
constexpr int MsgEnable = 459;
constexpr int MsgDisable = 460;
constexpr int MsgBelowToo = 2217;
constexpr int MsgQuestionTitle = 49;
constexpr int MsgIsNotValid = 360;
constexpr int MsgDisableMissing = 2216;
constexpr int MsgMove = 12062;   // a text of its own: 1012 names the rapid moves' colour
constexpr int MsgConfirmTitle = 1580;

bool FolderPathIsRemote(const String& path)
{
    if (path.length() >= 2 && (path.firstChar() == '/' || path.firstChar() == '\\') &&
        (*path.at(2) == '/' || *path.at(2) == '\\'))
        return true;
    if (path.length() >= 2 && *path.at(2) == ':') {
        char root[] = {path.firstChar(), ':', '\\', '\0'};
        return GetDriveTypeA(root) == DRIVE_REMOTE;
    }
    return false;
}

// -1 when the path cannot be read, else whether it is a folder.
int FolderPathState(const String& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return -1;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
}

int TreeAnswer(Window* owner, const String& text, int titleMessage, unsigned type)
{
    MessageAnswer answer;
    ShowMessageBox(answer, owner, text.c_str(), DictionaryText(titleMessage), type);
    return answer.answer;
}

ItemFolder* FolderOf(const TreeItem* item)
{
    return item ? static_cast<ItemFolder*>(item->data) : nullptr;
}

}  // namespace

int FolderStateImage(const ItemFolder* folder)
{
    if (!folder)
        return FolderImageRoot;
    if (!folder->enabled)
        return FolderImageDisabled;
    if (folder->path.isEmpty())
        return FolderImageRoot;
    const bool remote = FolderPathIsRemote(folder->path);
    const int state = FolderPathState(folder->path);
    if (state < 0)
        return FolderImageMissing;
    if (state == 0)
        return remote ? FolderImageRemote : FolderImageMissing;
    // Roles 1 to 5 in image order, local then remote.
    static const int roleImages[] = {0, 6, 5, 7, 8, 9};
    if (folder->role >= 1 && folder->role <= 5)
        return roleImages[folder->role] + (remote ? 5 : 0);
    return remote ? FolderImageRemote : FolderImagePlain;
}

bool FolderIsShowable(const ItemFolder* folder)
{
    return folder && folder->enabled && !folder->path.isEmpty() && FolderPathState(folder->path) == 1;
}

ItemFolderTree::ItemFolderTree(Window* parent, LayoutRule* rule, unsigned style, int controlId,
                               ItemFolderSettings* settings, ItemFileList* fileList)
    : TreeView(parent, rule, style | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS |
                                 TVS_SHOWSELALWAYS | WS_HSCROLL | WS_VSCROLL, controlId),
      settings(settings), fileList(fileList)
{
    auto* images = new ImageList(IntPoint(16, 16), ILC_COLOR8 | ILC_MASK, 15, 1);
    for (int id : FolderTreeIcons)
        images->addIcon(new Icon(ResourceRef(id)), true);
    if (ImageList* old = setImages(images)) {
        old->destroy();
        delete old;
    }
    onSelChanged(this, &ItemFolderTree::onSelectionChanged);
    fillTree(fileList != nullptr);
    if (TreeItem* top = root())
        expand(top);
    if (fileList)
        showSelection();
}

ItemFolderTree::~ItemFolderTree() = default;

void ItemFolderTree::addBranch(ItemFolder* top, TreeItem* topParent, bool selectSaved)
{
    // Its own stack rather than recursion: a damaged FOLDERS.INI can nest folders thousands deep.
    std::vector<std::pair<ItemFolder*, TreeItem*>> pending{{top, topParent}};
    TreeItem* saved = nullptr;
    while (!pending.empty()) {
        auto [folder, parentItem] = pending.back();
        pending.pop_back();
        auto* item = new TreeItem(this, folder->name.c_str(), FolderStateImage(folder), folder);
        if (!insertItem(item, parentItem, nullptr, false, false)) {
            delete item;
            continue;
        }
        if (selectSaved && settings && folder == settings->selectedFolder)
            saved = item;
        for (int i = folder->children.count() - 1; i >= 0; --i)
            if (ItemFolder* child = folder->children.at(i))
                pending.emplace_back(child, item);
    }
    if (saved)
        select(saved);
}

int ItemFolderTree::fillTree(bool selectSaved)
{
    const bool wasSuspended = suspended;
    suspended = true;
    deleteAll();
    auto* top = new TreeItem(this, DictionaryText(MsgTreeRoot), FolderImageRoot, nullptr);
    if (!insertItem(top, nullptr, nullptr, false, false)) {
        delete top;
        suspended = wasSuspended;
        return 0;
    }
    if (settings)
        for (ItemFolder* folder : settings->rootFolders)
            if (folder)
                addBranch(folder, top, selectSaved);
    expand(top);
    suspended = wasSuspended;
    return itemCount() - 1;
}

void ItemFolderTree::setIcons()
{
    for (TreeItem* item : itemArray())
        if (item)
            item->setImage(FolderStateImage(FolderOf(item)));
}

void ItemFolderTree::refill()
{
    ItemFolder* keep = selectedFolder();
    suspended = true;
    SendMessageA(handle(), WM_SETREDRAW, FALSE, 0);
    fillTree(false);
    setIcons();
    if (TreeItem* top = root())
        expand(top);
    TreeItem* again = keep ? findByData(keep) : nullptr;
    suspended = false;
    if (again) {
        select(again);
    } else {
        if (fileList)
            fileList->setFolder(nullptr, false);
        select(root());
    }
    SendMessageA(handle(), WM_SETREDRAW, TRUE, 0);
    invalidate();
}

bool ItemFolderTree::selectFolder(ItemFolder* folder)
{
    TreeItem* item = folder ? findByData(folder) : nullptr;
    if (!item)
        return false;
    if (selection() == item)
        showSelection();
    else
        select(item);
    return true;
}

bool ItemFolderTree::ensureVisible(ItemFolder* folder)
{
    TreeItem* item = folder ? findByData(folder) : nullptr;
    return item && scrollTo(item, false);
}

ItemFolder* ItemFolderTree::selectedFolder()
{
    return FolderOf(selection());
}

int ItemFolderTree::onSelectionChanged(WindowMessage&)
{
    showSelection();
    return 0;
}

void ItemFolderTree::showSelection()
{
    if (suspended || !fileList)
        return;
    TreeItem* item = selection();
    ItemFolder* folder = FolderOf(item);
    if (folder && folder->enabled && !folder->path.isEmpty() && FolderPathState(folder->path) != 1) {
        String question;
        question.format("\"%s\" %s.\n\n%s?", folder->name.c_str(), DictionaryText(MsgIsNotValid),
                        DictionaryText(MsgDisableMissing));
        if (TreeAnswer(this, question, TextWarningTitle, MB_YESNO | MB_ICONERROR) == IDYES)
            setEnabled(*item, false, true);
    }
    if (item)
        item->setImage(FolderStateImage(folder));
    fileList->setFolder(folder, FolderIsShowable(folder));
}

void ItemFolderTree::setEnabled(TreeItem& item, bool enabled, bool askAboutChildren)
{
    ItemFolder* folder = FolderOf(&item);
    if (!folder)
        return;
    DynPtrArray<TreeItem> below(false);
    item.collectDescendants(below);
    bool withChildren = false;
    if (askAboutChildren && below.count() > 0) {
        String question;
        question.format("\"%s\": %s %s?", item.text.c_str(), DictionaryText(enabled ? MsgEnable : MsgDisable),
                        DictionaryText(MsgBelowToo));
        withChildren = TreeAnswer(this, question, MsgQuestionTitle, MB_YESNO | MB_ICONQUESTION) == IDYES;
    }
    folder->enabled = enabled ? 1 : 0;
    item.setImage(FolderStateImage(folder));
    if (withChildren)
        for (TreeItem* child : below)
            if (ItemFolder* childFolder = FolderOf(child)) {
                childFolder->enabled = enabled ? 1 : 0;
                child->setImage(FolderStateImage(childFolder));
            }
}

void ItemFolderTree::toggleSelected()
{
    TreeItem* item = selection();
    ItemFolder* folder = FolderOf(item);
    if (!folder)
        return;
    setEnabled(*item, !folder->enabled, true);
    showSelection();
}

void ItemFolderTree::deleteSelected()
{
    TreeItem* item = selection();
    ItemFolder* folder = FolderOf(item);
    if (!folder || !settings)
        return;
    String question;
    question.format("'%s'%s\n\n%s", folder->name.c_str(), item->firstChild() ? DictionaryText(MsgAndBelow) : "",
                    DictionaryText(MsgCannotUndo));
    if (TreeAnswer(this, question, MsgDeleteTitle, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (fileList && fileList->shownFolder() && (fileList->shownFolder() == folder ||
                                                 fileList->shownFolder()->isInside(folder)))
        fileList->setFolder(nullptr, false);
    suspended = true;
    deleteItem(item, true);
    settings->removeFolder(folder);
    suspended = false;
    storeSettings(true);
    showSelection();
}

bool ItemFolderTree::storeSettings(bool takeSelection)
{
    if (!settings)
        return false;
    std::vector<FolderLink> walk;
    DynPtrArray<TreeItem> all(false);
    if (TreeItem* top = root())
        top->collectDescendants(all);
    for (TreeItem* item : all)
        if (ItemFolder* folder = FolderOf(item))
            walk.push_back({folder, FolderOf(item->parent())});
    settings->rebuildFrom(walk, takeSelection, selectedFolder());
    return settings->save() >= 0;
}

void ItemFolderTree::addSubFoldersFromDisk(ItemFolder* top, TreeItem* topItem)
{
    // Depth first as a recursion would go, with a stack of its own: one level per open folder.
    struct Level {
        ItemFolder* folder;
        TreeItem* item;
        String base;
        std::vector<String> names;
        size_t next = 0;
    };
    std::vector<Level> levels;
    auto open = [&levels](ItemFolder* folder, TreeItem* item) {
        if (!folder || !item || !FolderIsShowable(folder))
            return;
        Level level{folder, item, AsFolderPath(folder->path.c_str()), {}};
        CursorList<String> names;
        ListFolder(level.base.c_str(), "*.*", ListFolders, names);
        for (const String& name : names)
            level.names.push_back(name);
        levels.push_back(std::move(level));
    };
    open(top, topItem);
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next >= level.names.size()) {
            levels.pop_back();
            continue;
        }
        const String name = level.names[level.next++];
        // Collections and catalogues are items of the folder, not folders of the tree.
        const String extension = FileExtension(name.c_str());
        if (extension.equalsNoCase(".COL") || extension.equalsNoCase(".CAL"))
            continue;
        String childPath = level.base.plusString(name);
        childPath.appendChar('/');
        ItemFolder* child = settings->addFolder(level.folder, name.c_str(), childPath.c_str(), 1);
        auto* childItem = new TreeItem(this, child->name.c_str(), FolderStateImage(child), child);
        if (!insertItem(childItem, level.item, nullptr, false, false)) {
            delete childItem;
            continue;
        }
        open(child, childItem);
    }
}

void ItemFolderTree::newFolder()
{
    TreeItem* parentItem = selection() ? selection() : root();
    ItemFolder* parentFolder = FolderOf(parentItem);
    String path;
    if (parentFolder) {
        path = AsFolderPath(parentFolder->path.c_str());
        path.append(DictionaryText(MsgTreeNewFolderName));
    }
    auto* folder = new ItemFolder(DictionaryText(MsgTreeNewFolderName), path.c_str(), 1, nullptr);
    ItemFolderPropertiesDialog dialog(this, folder, true);
    dialog.run(1);
    if (!dialog.accepted) {
        delete folder;
        return;
    }
    ItemFolder* added = settings->addFolder(parentFolder, folder->name.c_str(), folder->path.c_str(), 1);
    added->role = folder->role;
    delete folder;
    suspended = true;
    auto* item = new TreeItem(this, added->name.c_str(), FolderStateImage(added), added);
    if (!insertItem(item, parentItem, nullptr, false, false)) {
        delete item;
        settings->removeFolder(added);
        suspended = false;
        return;
    }
    if (dialog.addSubFolders)
        addSubFoldersFromDisk(added, item);
    suspended = false;
    select(item);
    storeSettings(true);
}

void ItemFolderTree::editSelected()
{
    TreeItem* item = selection();
    ItemFolder* folder = FolderOf(item);
    if (!folder)
        return;
    ItemFolderPropertiesDialog dialog(this, folder, false);
    dialog.run(1);
    if (!dialog.accepted)
        return;
    item->setText(folder->name.c_str());
    item->setImage(FolderStateImage(folder));
    if (fileList)
        fileList->setFolder(folder, FolderIsShowable(folder));
    storeSettings(true);
}

bool ItemFolderTree::runCommand(int id)
{
    if (readOnlyTree)
        return id >= CmdFolderNew && id <= CmdFolderToggle;
    switch (id) {
    case CmdFolderNew: newFolder(); return true;
    case CmdFolderProperties: editSelected(); return true;
    case CmdFolderToggle: toggleSelected(); return true;
    case CmdFolderDelete: deleteSelected(); return true;
    default: return false;
    }
}

int ItemFolderTree::onCommand(WindowMessage& m)
{
    return runCommand(int(LOWORD(m.wParam))) ? 1 : TreeView::onCommand(m);
}

bool ItemFolderTree::fillItemContextMenu(Menu& menu, TreeItem& item)
{
    if (readOnlyTree)
        return false;
    select(&item);
    ItemFolder* folder = FolderOf(&item);
    menu.appendText(DictionaryText(MsgNewFolderEntry), CmdFolderNew);
    menu.appendSeparator();
    menu.appendText(DictionaryText(folder && !folder->enabled ? MsgEnable : MsgDisable), CmdFolderToggle);
    menu.appendSeparator();
    menu.appendText(DictionaryText(MsgDelete), CmdFolderDelete);
    menu.appendSeparator();
    menu.appendText(DictionaryText(MsgPropertiesEntry), CmdFolderProperties);
    menu.enable(CmdFolderToggle, folder != nullptr);
    menu.enable(CmdFolderDelete, folder != nullptr);
    menu.enable(CmdFolderProperties, folder != nullptr);
    return true;
}

bool ItemFolderTree::allowLabelEdit(TreeItem& item)
{
    return !readOnlyTree && FolderOf(&item) != nullptr;
}

bool ItemFolderTree::acceptLabelEdit(TreeItem& item, const char* text, int)
{
    ItemFolder* folder = FolderOf(&item);
    String name(text ? text : "");
    if (!folder || !ValidateFolderName(name, this))
        return false;
    folder->name = name;
    return true;
}

void ItemFolderTree::onItemDeleted(TreeItem&)
{
    // The folders belong to the settings.
}

bool ItemFolderTree::canDropOn(TreeItem& dragged, TreeItem& target)
{
    if (readOnlyTree || &target == &dragged || dragged.parent() == &target || target.isInside(&dragged))
        return false;
    return FolderOf(&dragged) != nullptr;
}

bool ItemFolderTree::confirmDrop(TreeItem& dragged, TreeItem& target)
{
    if (!canDropOn(dragged, target))
        return false;
    String question;
    question.format("%s \"%s\" -> \"%s\"\n\n%s", DictionaryText(MsgMove), dragged.text.c_str(), target.text.c_str(),
                    DictionaryText(MsgCannotUndo));
    return TreeAnswer(this, question, MsgConfirmTitle, MB_YESNO | MB_ICONWARNING) == IDYES;
}
