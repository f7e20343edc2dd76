/*
 * Shows shell folders as a tree whose branches exist only while they are open. Expanding an item
 * enumerates its folder and inserts the subfolders; collapsing deletes them again but keeps the
 * expand mark. Each item's data is an absolute item-id list that onItemDeleted frees, so nodes
 * have to be deleted while this class can still hear the notices. An optional watcher calls
 * refresh, which compares the shown branches with the disk, and it is paused while the tree works.
 * Selecting by path or list walks down from a top-level item, opening one level at a time.
 */
#include "controls/TreeList.h"

#include "controls/FolderWatcher.h"
#include "controls/ShellFolderView.h"
#include "framework/Application.h"
#include "framework/ImageList.h"

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

namespace {

const unsigned SmallIcon = SHGFI_SYSICONINDEX | SHGFI_SMALLICON;

bool isDesktopList(ConstPidl pidl)
{
    // An item-id list ends with a two-byte zero, so a list of 2 bytes holds no item at all and
    // means the desktop, as null does.
    return !pidl || ShellItemList::pidlSize(pidl) <= 2;
}

// The watcher rests while the tree works on what it watches, and goes on afterwards if it ran.
class WatcherPause {
public:
    explicit WatcherPause(ShellFolderWatcher* watcher) : watcher(watcher), wasRunning(watcher && watcher->pause()) {}
    ~WatcherPause()
    {
        if (watcher)
            watcher->resumeIf(wasRunning);
    }
    WatcherPause(const WatcherPause&) = delete;
    WatcherPause& operator=(const WatcherPause&) = delete;

private:
    ShellFolderWatcher* watcher;
    bool wasRunning;
};

// A folder of the namespace, bound for one piece of work.
Pidl folderRoot(ShellItemList& shell, ConstPidl absolute)
{
    return isDesktopList(absolute) ? nullptr : shell.copyPidl(absolute);
}

} // namespace

TreeList::TreeList(Window* dialog, int itemId, String* bound, const char* initialPath, bool watch)
    : TreeView(dialog, itemId), watchChanges(watch)
{
    ctrlKind = ValueText;
    bindString(bound);
    drivesList = shell.specialFolder(this, CSIDL_DRIVES);
    networkList = shell.specialFolder(this, CSIDL_NETWORK);
    onSelChanged(this, &TreeList::onSelectionChanged);
    // The system's icons are shared: the tree only wraps them.
    if (ImageList* old = setImages(new ImageList(ShellItemList::systemSmallImageList(), false))) {
        old->destroy();
        delete old;
    }
    if (initialPath && *initialPath)
        setRootPath(initialPath);
    else
        setRoot(nullptr, true);
    // load selects an item in the tree, so the root must already be in place.
    load();
}

TreeList::~TreeList()
{
    // With the watcher gone first, onItemDeleted has nothing to unregister for the nodes deleted
    // below. The selection handler goes too, so the dying tree does not steer the linked view.
    delete watcher;
    watcher = nullptr;
    removeSelChanged(this, &TreeList::onSelectionChanged);
    // The nodes go now, while onItemDeleted can still free their lists.
    if (handle())
        SendMessageA(handle(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    // Items still in the array got no deletion notice, for example because the window no longer
    // exists. Their lists are freed here; the base destructor deletes the objects.
    for (TreeItem* item : items) {
        Pidl pidl = static_cast<Pidl>(item->data);
        shell.freePidl(pidl);
        item->data = nullptr;
    }
    if (ownsRoot)
        shell.freePidl(rootList);
    shell.freePidl(drivesList);
    shell.freePidl(networkList);
    shell.release();
}

void TreeList::onDestroy()
{
    if (watcher)
        watcher->pause();
    TreeView::onDestroy();
}

int TreeList::save()
{
    textValue = selectedPath();
    return ValueLink::save();
}

int TreeList::load()
{
    const int answer = ValueLink::load();
    if (answer && !textValue.isEmpty())
        selectByText(textValue.c_str(), false);
    return answer;
}

// ---------------------------------------------------------------- the root and top-level items

void TreeList::clearTree()
{
    // Deleting the nodes can move the selection many times, so the handler is off meanwhile and
    // the linked view does not browse along. Dropping the watcher first spares a removal for each
    // node.
    delete watcher;
    watcher = nullptr;
    removeSelChanged(this, &TreeList::onSelectionChanged);
    deleteAll();
    onSelChanged(this, &TreeList::onSelectionChanged);
}

void TreeList::setRootPath(const char* path)
{
    setRoot(path && *path ? shell.parsePath(this, path) : nullptr, true);
}

void TreeList::setRoot(Pidl idList, bool owned)
{
    // The old root list is freed before the new one is read, so idList must not be the tree's own
    // rootList. A list passed with owned false is only borrowed and has to outlive its use as
    // root.
    clearTree();
    if (ownsRoot)
        shell.freePidl(rootList);
    if (watchChanges) {
        watcher = new ShellFolderWatcher(this, nullptr, true);
        watcher->setChangeHandler(this, &TreeList::onFolderChanged);
    }
    if (idList) {
        rootList = idList;
        ownsRoot = owned;
    } else {
        rootList = shell.specialFolder(this, CSIDL_DESKTOP);
        ownsRoot = true;
    }
    Pidl itemList = shell.copyPidl(rootList);
    auto* top = new TreeItem(this, shell.displayName(itemList, SHGDN_NORMAL).c_str(), shell.iconIndex(itemList, SmallIcon),
                             itemList, 1);
    if (watcher)
        watcher->addItem(itemList, true);
    if (!insertItem(top, nullptr, nullptr, true, true)) {
        shell.freePidl(itemList);
        delete top;
    }
    // The thread starts last, when the top folder has been handed to the watcher.
    if (watcher)
        watcher->thread().start();
}

TreeItem* TreeList::addFolderItem(ConstPidl idList, const char* text)
{
    if (!idList)
        return nullptr;
    // The item gets its own copy; the caller keeps idList, which is why addSpecialFolder can free
    // its list afterwards.
    Pidl itemList = shell.copyPidl(idList);
    const String name = text && *text ? String(text) : shell.displayName(itemList, SHGDN_NORMAL);
    auto* item = new TreeItem(this, name.c_str(), shell.iconIndex(itemList, SmallIcon), itemList, 1);
    if (!insertItem(item, nullptr, nullptr, false, false)) {
        shell.freePidl(itemList);
        delete item;
        return nullptr;
    }
    return item;
}

TreeItem* TreeList::addSpecialFolder(int folderCode, const char* text)
{
    Pidl special = shell.specialFolder(this, folderCode);
    TreeItem* item = addFolderItem(special, text);
    shell.freePidl(special);
    return item;
}

// ---------------------------------------------------------------- filling branches

bool TreeList::keepsShellOrder(ConstPidl folder)
{
    return isDesktopList(folder) || (drivesList && shell.samePidl(folder, drivesList))
        || (networkList && shell.samePidl(folder, networkList));
}

unsigned TreeList::attributesOf(ConstPidl absolute, unsigned mask)
{
    if (isDesktopList(absolute))
        return shell.attributes(absolute, mask);
    // A folder answers for its direct children only, so the list is split into the parent and the
    // last id.
    ShellItemList parentFolder(shell.parentPidl(absolute));
    Pidl last = shell.relativePidl(parentFolder.root(), absolute);
    const unsigned bits = parentFolder.attributes(last, mask);
    shell.freePidl(last);
    return bits;
}

TreeItem* TreeList::insertFolder(TreeItem& parentItem, ShellItemList& folder, ConstPidl child, Pidl absolute,
                                 bool shellOrder)
{
    const unsigned bits = folder.attributes(child, SFGAO_HASSUBFOLDER);
    auto* item = new TreeItem(this, folder.displayName(child, SHGDN_NORMAL).c_str(), folder.iconIndex(child, SmallIcon),
                              absolute, 1);
    TreeItem* before = nullptr;
    if (shellOrder) {
        // The shell's own order: before the first child it puts after this one.
        for (TreeItem* sibling = parentItem.firstChild(); sibling && !before; sibling = sibling->nextSibling()) {
            Pidl relative = shell.relativePidl(folder.root(), idOf(*sibling));
            if (relative && folder.comparePidls(child, relative) < 0)
                before = sibling;
            shell.freePidl(relative);
        }
    }
    // Without a sibling found, shell order appends: with C: and E: shown, D: goes before E:, but
    // F: goes last. Other folders are sorted by text. On failure the list taken over is freed
    // here, so the caller must not touch it.
    if (!insertItem(item, &parentItem, before, (bits & SFGAO_HASSUBFOLDER) != 0, !shellOrder)) {
        shell.freePidl(absolute);
        delete item;
        return nullptr;
    }
    if (watcher)
        watcher->addItem(absolute, true);
    return item;
}

void TreeList::onExpanding(TreeItem& item)
{
    // Holding Escape stops branches from being filled, which ends a long expansion of many levels.
    // The key's high bit makes the short value negative while it is down.
    if (item.firstChild() || GetAsyncKeyState(VK_ESCAPE) < 0)
        return;
    fillBranch(item);
}

void TreeList::fillBranch(TreeItem& item)
{
    // Declared first, so it is destroyed last and the watcher rests until the whole branch is
    // filled.
    WatcherPause pause(watcher);
    ConstPidl absolute = idOf(item);
    ShellItemList folder(folderRoot(shell, absolute));
    const bool shellOrder = keepsShellOrder(absolute);
    Application* app = TheApp();
    if (app)
        app->pushBusyCursor(this);
    IEnumIDList* enumerator = folder.enumerate(this, SHCONTF_FOLDERS);
    int added = 0;
    while (Pidl child = folder.nextItem(enumerator)) {
        if (folder.attributes(child, SFGAO_FOLDER) & SFGAO_FOLDER) {
            if (TreeItem* made = insertFolder(item, folder, child, shell.concatPidls(absolute, child), shellOrder)) {
                ++added;
                // The new item has no children yet, so this only enumerates its folder to set an
                // exact expand mark. It costs one more enumeration per subfolder, 40 for a branch
                // of 40.
                if (watcher)
                    bringUpToDate(*made);
            }
        }
        folder.freePidl(child);
    }
    const bool enumerated = enumerator != nullptr;
    folder.endEnumerate(enumerator);
    if (app)
        app->popBusyCursor(this);
    // An empty folder loses its mark. If the enumeration could not start, the mark stays and the
    // user can try again.
    if (enumerated && added == 0)
        item.clearChildrenMark();
}

void TreeList::onCollapsed(TreeItem& item)
{
    // The mark is kept so that the branch can be opened, and filled afresh, later.
    deleteChildren(&item, true, true);
}

void TreeList::onItemDeleted(TreeItem& item)
{
    Pidl pidl = static_cast<Pidl>(item.data);
    if (watcher && pidl) {
        WatcherPause pause(watcher);
        // The watcher needs the list to find its entry, so this comes before the list is freed.
        watcher->removeItem(pidl);
    }
    shell.freePidl(pidl);
    item.data = nullptr;
}

// Matches the folder's present subfolders with the item's children and recurses into the matches.
// With A, B and C shown and A, C and D on disk, D is inserted and B is deleted. An item without
// children stays unfilled: only its mark is renewed, and only when there is a watcher. New items
// take that short path too, so the recursion goes no deeper than what is shown.
void TreeList::bringUpToDate(TreeItem& item)
{
    const bool hadChildren = item.firstChild() != nullptr;
    if (!hadChildren && !watcher)
        return;
    ConstPidl absolute = idOf(item);
    ShellItemList folder(folderRoot(shell, absolute));
    const bool shellOrder = keepsShellOrder(absolute);
    DynPtrArray<TreeItem> seen(false);
    bool anyFolder = false;
    IEnumIDList* enumerator = folder.enumerate(this, SHCONTF_FOLDERS);
    while (Pidl child = folder.nextItem(enumerator)) {
        if (folder.attributes(child, SFGAO_FOLDER) & SFGAO_FOLDER) {
            anyFolder = true;
            TreeItem* match = nullptr;
            for (TreeItem* existing = item.firstChild(); existing && !match; existing = existing->nextSibling()) {
                Pidl relative = shell.relativePidl(folder.root(), idOf(*existing));
                if (relative && folder.comparePidls(child, relative) == 0)
                    match = existing;
                shell.freePidl(relative);
            }
            if (!match && hadChildren)
                match = insertFolder(item, folder, child, shell.concatPidls(absolute, child), shellOrder);
            if (match) {
                seen.insertAt(match);
                bringUpToDate(*match);
            }
        }
        folder.freePidl(child);
    }
    const bool enumerated = enumerator != nullptr;
    folder.endEnumerate(enumerator);
    // Children whose folders are gone.
    for (TreeItem* child = item.firstChild(); child;) {
        // The next sibling is fetched first, because deleteItem destroys the child.
        TreeItem* next = child->nextSibling();
        if (seen.indexOf(child) < 0)
            deleteItem(child, true);
        child = next;
    }
    // Set after the deletions, since deleteItem may clear the mark itself. Without an enumeration
    // nothing was seen, all children went, and the folder's attributes decide.
    const bool mark = enumerated ? anyFolder : (attributesOf(absolute, SFGAO_HASSUBFOLDER) & SFGAO_HASSUBFOLDER) != 0;
    if (mark)
        item.setChildrenMark();
    else
        item.clearChildrenMark();
}

void TreeList::refresh()
{
    suspendRedraw();
    {
        WatcherPause pause(watcher);
        Application* app = TheApp();
        if (app)
            app->pushBusyCursor(this);
        for (TreeItem* top = root(); top; top = top->nextSibling())
            bringUpToDate(*top);
        if (app)
            app->popBusyCursor(this);
    }
    resumeRedraw(true, false);
}

int TreeList::onFolderChanged(WindowMessage&)
{
    refresh();
    return 0;
}

// ---------------------------------------------------------------- selection

TreeItem* TreeList::findFolder(ConstPidl idList)
{
    for (TreeItem* item : items)
        if (item->data && shell.samePidl(idOf(*item), idList))
            return item;
    return nullptr;
}

String TreeList::selectedPath()
{
    TreeItem* item = selection();
    String path = item && item->data ? shell.path(idOf(*item)) : String();
    // C:/Docs becomes C:/Docs/, while C:/ stays as it is.
    if (!path.isEmpty() && path.lastChar() != '/')
        path.appendChar('/');
    return path;
}

int TreeList::selectByText(const char* path, bool expandToo)
{
    if (!path || !*path)
        return 0;
    Pidl pidl = shell.parsePath(this, path);
    if (!pidl)
        return 0;
    const int answer = selectId(pidl);
    if (answer && expandToo)
        expand(selection());
    shell.freePidl(pidl);
    return answer;
}

int TreeList::selectId(ConstPidl idList)
{
    if (!handle())
        return 0;
    // The chain of folders from the desktop down to the one wanted.
    DynPtrArray<_ITEMIDLIST> chain(false);
    // Each parent is put in front, so C:/Docs gives desktop, My Computer, C:, Docs at indexes 0 to
    // 3. The links are separate lists, all freed at the end.
    for (Pidl link = shell.copyPidl(idList); link; link = shell.parentPidl(chain.at(0)))
        chain.insertAt(link, 0);
    if (chain.isEmpty() || !isDesktopList(chain.at(0)))
        chain.insertAt(shell.specialFolder(this, CSIDL_DESKTOP), 0);
    // The deepest link a top-level item shows is where the walk starts.
    TreeItem* current = nullptr;
    int at = -1;
    // Searching only above the index already found lets a later top-level item win just when it
    // shows a deeper link. In that example a desktop root starts at 0, a root of C: at 2.
    for (TreeItem* top = root(); top; top = top->nextSibling())
        for (int i = chain.count() - 1; i > at; --i)
            if (top->data && shell.samePidl(idOf(*top), chain.at(i))) {
                current = top;
                at = i;
                break;
            }
    while (current && at + 1 < chain.count()) {
        // Opening the item fills it through onExpanding before the call returns, so the children
        // can be searched at once. The wanted folder itself is not opened.
        expand(current);
        TreeItem* next = nullptr;
        for (TreeItem* child = current->firstChild(); child && !next; child = child->nextSibling())
            if (child->data && shell.samePidl(idOf(*child), chain.at(at + 1)))
                next = child;
        if (!next)
            break;
        current = next;
        ++at;
    }
    // If a level was missing, the deepest folder found is still selected, but the answer is 0.
    const bool reached = current && at == chain.count() - 1;
    if (current)
        select(current);
    for (Pidl& link : chain)
        shell.freePidl(link);
    return reached ? 1 : 0;
}

int TreeList::onSelectionChanged(WindowMessage&)
{
    // syncing stops the round trip when browsing the linked view changes the tree's selection in
    // turn.
    if (syncing || !linkedView)
        return 0;
    TreeItem* item = selection();
    if (!item || !item->data)
        return 0;
    syncing = true;
    linkedView->browsePidl(static_cast<Pidl>(item->data), false);
    syncing = false;
    return 0;
}
