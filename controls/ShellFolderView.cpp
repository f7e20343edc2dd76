#include "controls/ShellFolderView.h"

#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "framework/Application.h"
#include "framework/ImageList.h"
#include "framework/MessageBox.h"

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

namespace {

// Dictionary texts: the column titles and the warning at the top of the namespace.
enum : int { TextName = 15, TextSize = 130, TextModified = 920, TextNoFolderAbove = 921 };

const unsigned ItemBits = SFGAO_LINK | SFGAO_FOLDER | SFGAO_FILESYSTEM;

// An empty list is the desktop, which the view keeps as no root at all.
Pidl rootOrDesktop(ShellItemList& shell, Pidl pidl)
{
    if (ShellItemList::isEmptyPidl(pidl))
        shell.freePidl(pidl);
    return pidl;
}

// The busy cursor and the mouse capture of a refill: clicks must not reach a half-filled list.
class FillGuard {
public:
    explicit FillGuard(Window* view) : view(view)
    {
        if (Application* app = TheApp())
            app->pushBusyCursor(view);
        if (view->handle())
            SetCapture(view->handle());
    }
    ~FillGuard()
    {
        if (view->handle() && GetCapture() == view->handle())
            ReleaseCapture();
        if (Application* app = TheApp())
            app->popBusyCursor(view);
    }
    FillGuard(const FillGuard&) = delete;
    FillGuard& operator=(const FillGuard&) = delete;

private:
    Window* view;
};

} // namespace

// ---- ShellFolderViewItem

ShellFolderViewItem::ShellFolderViewItem(ListView* owner, const char* displayName, int image, Pidl pidl,
                                         unsigned attributes)
    : ListViewItem(owner, displayName, image, nullptr), pidl(pidl), attributes(attributes)
{
}

ShellFolderViewItem::~ShellFolderViewItem()
{
    ShellItemList allocator;
    allocator.freePidl(pidl);
}

// ---- ShellFolderView

ShellFolderView::ShellFolderView(Window* parent, LayoutRule* rule, unsigned style, int controlId,
                                 const char* startPath, const char* extensionsText)
    : ListView(parent, rule, style | LVS_SHAREIMAGELISTS, controlId)
{
    setFilter(extensionsText, false);
    if (startPath && *startPath)
        browse(startPath);
    else
        showFolder(nullptr);
}

ShellFolderView::ShellFolderView(Window* dialog, int itemId, int noEntry)
    : ListView(dialog, itemId), noFolderEntry(noEntry)
{
}

ShellFolderView* ShellFolderView::constructForItem(Window* dialog, int itemId, int noFolderEntry)
{
    return new ShellFolderView(dialog, itemId, noFolderEntry);
}

ShellFolderView::~ShellFolderView()
{
    // The rows' lists go while the view is whole.
    reset();
    extensions.deleteAllObjects();
    shell.release();
}

void ShellFolderView::postToParent(unsigned message, WPARAM wParam)
{
    Window* target = parent();
    if (target && target->handle())
        PostMessageA(target->handle(), message, wParam, reinterpret_cast<LPARAM>(this));
}

void ShellFolderView::setFilter(const char* extensionsText, bool reload)
{
    extensions.deleteAllObjects();
    String text(extensionsText);
    while (!text.isEmpty()) {
        String entry = text.takeField(',');
        entry.trim(0);
        if (entry.isEmpty())
            continue;
        // "*.bmp" and ".bmp" alike; ".*" keeps its star.
        String extension = entry.equals(String(".*")) || entry.equals(String("*.*")) ? String(".*")
                                                                                    : FileExtension(entry.c_str());
        if (!extension.isEmpty())
            extensions.insertAt(new String(extension));
    }
    if (reload)
        refresh();
}

// ---------------------------------------------------------------- filling

void ShellFolderView::refill()
{
    if (!handle())
        return;
    setSmallImages(new ImageList(ShellItemList::systemSmallImageList(), false), true);
    setLargeImages(new ImageList(ShellItemList::systemImageList(), false), true);
    FillGuard guard(this);
    shell.lockFolder();
    shell.lockMalloc();

    RECT client{};
    GetClientRect(handle(), &client);
    const int w = client.right - 16 > 0 ? int(client.right) - 16 : 0;
    const Dictionary& texts = TheDictionary();
    insertColumn(0, texts.text(TextName), w / 2, LVCFMT_LEFT, -1);
    insertColumn(1, texts.text(TextSize), w / 4, LVCFMT_RIGHT, -1);
    insertColumn(2, texts.text(TextModified), w / 4, LVCFMT_LEFT, -1);

    String filter;
    for (const String* extension : extensions) {
        if (!filter.isEmpty())
            filter.appendChar(';');
        filter.appendString(*extension);
    }
    DynPtrArray<_ITEMIDLIST> listed(false);
    const int count = ShellListItems(this, listed, shell, filter.c_str(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN);
    reserve(count);

    // One icon lookup per extension: files of one kind share their icon.
    CursorList<String> iconExtensions;
    CursorList<int> iconIndexes;
    int row = 0;
    for (int i = 0; i < listed.count(); ++i) {
        Pidl pidl = listed.at(i);
        unsigned bits = shell.attributes(pidl, ItemBits);
        const String name = shell.displayName(pidl, SHGDN_NORMAL);
        const String path = shell.path(pidl);
        if ((bits & (SFGAO_LINK | SFGAO_FILESYSTEM)) == (SFGAO_LINK | SFGAO_FILESYSTEM) && !(bits & SFGAO_FOLDER)
            && File(shell.resolveLink(path.c_str())).isFolder())
            bits |= SFGAO_FOLDER;
        int icon;
        const String extension = FileExtension(path.c_str());
        if ((bits & SFGAO_FOLDER) || !(bits & SFGAO_FILESYSTEM) || extension.isEmpty()) {
            icon = shell.iconIndex(pidl, SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
        } else {
            const int known = iconExtensions.indexOf(extension);
            if (known >= 0) {
                icon = iconIndexes.at(known);
            } else {
                icon = shell.iconIndex(pidl, SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
                iconExtensions.insertAt(extension);
                iconIndexes.insertAt(icon);
            }
        }
        auto* item = new ShellFolderViewItem(this, name.c_str(), icon, pidl, bits);
        item->fileName = FileNamePart(path.c_str(), false);
        const int shown = insertItemAt(item, row++);
        if (shown < 0)
            continue;
        if (shell.findData(pidl, item->record)) {
            setItemText(shown, 1, item->record.sizeText().c_str());
            setItemText(shown, 2, item->record.modifiedText().c_str());
        }
    }

    shell.unlockMalloc();
    sortItems(0, false, true);
    shell.unlockFolder();
}

int ShellFolderView::showFolder(Pidl root)
{
    reset();
    if (!shell.setRoot(rootOrDesktop(shell, root)))
        return 0;
    refill();
    return 1;
}

int ShellFolderView::refresh()
{
    const bool hadSelection = selectedIndex() >= 0;
    reset();
    refill();
    if (hadSelection)
        postToParent(MsgFolderSelection, WPARAM(controlId()));
    return 1;
}

// ---------------------------------------------------------------- the ListView hooks

int ShellFolderView::compareItems(const ListViewItem& a, const ListViewItem& b, int column)
{
    const auto& x = static_cast<const ShellFolderViewItem&>(a);
    const auto& y = static_cast<const ShellFolderViewItem&>(b);
    switch (column) {
    case 1: {
        // Sizes compare as numbers: a difference of two sizes may not fit an int.
        const uint32_t p = x.record.size();
        const uint32_t q = y.record.size();
        return p < q ? -1 : p > q ? 1 : 0;
    }
    case 2:
        return ShellItem::compareModified(x.record, y.record);
    default:
        return shell.comparePidls(x.pidl, y.pidl);
    }
}

bool ShellFolderView::onColumnClick(int column)
{
    // The folder stays bound for the whole sort instead of once per comparison.
    shell.lockFolder();
    sortItems(column, sortKey() == column + 1, true);
    shell.unlockFolder();
    return true;
}

void ShellFolderView::onItemSelected(const ListItemChange&)
{
    if (Window* target = parent())
        if (target->handle())
            SendMessageA(target->handle(), MsgFolderSelection, 1, reinterpret_cast<LPARAM>(this));
}

void ShellFolderView::onItemDeselected(const ListItemChange&)
{
    if (Window* target = parent())
        if (target->handle())
            SendMessageA(target->handle(), MsgFolderSelection, 0, reinterpret_cast<LPARAM>(this));
}

void ShellFolderView::onItemActivate()
{
    ShellFolderViewItem* item = folderItemAt(-1);
    if (!item)
        return;
    if ((item->attributes & SFGAO_FOLDER) || !(item->attributes & SFGAO_FILESYSTEM)) {
        bool shown = false;
        if ((item->attributes & SFGAO_LINK) && !shell.attributes(item->pidl, SFGAO_FOLDER)) {
            // A shortcut file that leads to a folder: that folder, wherever it is.
            ShellItemList desktop;
            const String target = shell.resolveLink(shell.path(item->pidl).c_str());
            if (Pidl absolute = target.isEmpty() ? nullptr : desktop.parsePath(this, target.c_str()))
                shown = browseAbsolute(absolute, true) != 0;
        }
        if (!shown && !noFolderEntry)
            browseChild(item->pidl, false);
        postToParent(MsgFolderOpened, WPARAM(controlId()));
        return;
    }
    postToParent(MsgFileActivated, WPARAM(controlId()));
}

// ---------------------------------------------------------------- browsing

int ShellFolderView::browse(const char* path)
{
    ShellItemList desktop;
    String wanted(path);
    Pidl found = wanted.isEmpty() ? nullptr : desktop.parsePath(this, wanted.c_str());
    if (!found && !wanted.isEmpty() && !wanted.equals(String("\\")) && !wanted.equals(String("//"))) {
        String relative = currentFolder();
        if (!relative.isEmpty()) {
            relative.appendString(wanted);
            if ((found = desktop.parsePath(this, relative.c_str())) != nullptr)
                wanted = relative;
        }
    }
    if (!found) {
        if (hasRoot())
            return 0;
        showFolder(desktop.specialFolder(this, CSIDL_DRIVES));
        return 0;
    }
    String itemPath = desktop.path(found);
    if (FileExtension(itemPath.c_str()).equalsNoCase(".lnk")) {
        const String target = desktop.resolveLink(itemPath.c_str());
        if (!target.isEmpty() && FileExists(target.c_str())) {
            if (Pidl resolved = desktop.parsePath(this, target.c_str())) {
                desktop.freePidl(found);
                found = resolved;
                itemPath = desktop.path(found);
            }
        }
    }
    // Only what the file system calls a file shows its folder; a namespace item without a path is a folder.
    const DWORD fileAttributes = itemPath.isEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(itemPath.c_str());
    String fileName;
    Pidl folder = found;
    if (fileAttributes != INVALID_FILE_ATTRIBUTES && !(fileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        fileName = FileNamePart(itemPath.c_str(), false);
        folder = desktop.parentPidl(found);
        desktop.freePidl(found);
    }
    const bool same = (folder && shell.root() && desktop.samePidl(folder, shell.root()))
                   || (!shell.root() && (!folder || ShellItemList::isEmptyPidl(folder)));
    // A view that has not been filled yet fills even for the folder it has.
    if (same && columnCount() > 0)
        desktop.freePidl(folder);
    else
        showFolder(folder);
    if (fileName.isEmpty())
        return 0;
    const int rows = itemCount();
    for (int row = 0; row < rows; ++row) {
        ShellFolderViewItem* item = folderItemAt(row);
        if (item && item->fileName.equals(fileName)) {
            selectItem(row);
            return 1;
        }
    }
    return 0;
}

int ShellFolderView::browsePidl(Pidl pidl, bool adopt)
{
    return showFolder(adopt ? pidl : shell.copyPidl(pidl));
}

int ShellFolderView::browseAbsolute(Pidl pidl, bool adopt)
{
    Pidl copy = shell.copyPidl(pidl);
    if (adopt)
        shell.freePidl(pidl);
    return showFolder(copy);
}

int ShellFolderView::browseChild(Pidl pidl, bool adopt)
{
    // The new root is made before the rows (and their lists) go.
    Pidl child = shell.concatPidls(shell.root(), pidl);
    if (adopt)
        shell.freePidl(pidl);
    return showFolder(child);
}

int ShellFolderView::goUp(bool warn)
{
    if (!hasRoot()) {
        if (warn) {
            MessageAnswer answer;
            ShowMessageBox(answer, this, TheDictionary().text(TextNoFolderAbove), TheDictionary().text(TextWarningTitle),
                           MB_ICONWARNING);
        }
        return 0;
    }
    return showFolder(shell.parentPidl(shell.root()));
}

String ShellFolderView::currentFolder()
{
    String folder = shell.root() ? shell.path(nullptr) : String();
    if (!folder.isEmpty() && folder.lastChar() != '/')
        folder.appendChar('/');
    return folder;
}

// ---------------------------------------------------------------- items

ShellFolderViewItem* ShellFolderView::folderItemAt(int index)
{
    return static_cast<ShellFolderViewItem*>(itemAt(index < 0 ? firstSelected() : index));
}

int ShellFolderView::isFileAt(int index)
{
    ShellFolderViewItem* item = folderItemAt(index);
    return item && (item->attributes & SFGAO_FILESYSTEM) && !(item->attributes & SFGAO_FOLDER) ? 1 : 0;
}

String ShellFolderView::itemPath(int index)
{
    ShellFolderViewItem* item = folderItemAt(index);
    return item ? item->fileName : String();
}

int ShellFolderView::selectItem(int index)
{
    if (!handle() || index < 0)
        return 0;
    setState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ensureVisible(index, false);
    return 1;
}

int ShellFolderView::activateSelection()
{
    if (selectedPositions().count() != 1)
        return 0;
    onItemActivate();
    return 1;
}
