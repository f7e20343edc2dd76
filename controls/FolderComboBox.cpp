#include "controls/FolderComboBox.h"

#include "controls/ShellFolderView.h"
#include "framework/ImageList.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <vector>

FolderComboBox::FolderComboBox(Window* parent, int itemId, const char* path, String* variable)
    : IconComboBox(parent, itemId, nullptr)
{
    ctrlKind = ValueText;
    setImageList(new ImageList(ShellItemList::systemSmallImageList(), false), true, false);
    addPathTree(path);
    bindString(variable);
    load();
}

FolderComboBox::FolderComboBox(Window* parent, int itemId, ShellFolderView* folderView, Window* up)
    : IconComboBox(parent, itemId, nullptr), view(folderView), upButton(up)
{
    ctrlKind = ValueText;
    setImageList(new ImageList(ShellItemList::systemSmallImageList(), false), true, false);
    fillStandard();
    if (view) {
        showFolder(view->rootPidl());
        viewParent = view->parent();
        if (viewParent)
            viewParent->addHandler(this, &FolderComboBox::onFolderOpened, MsgFolderOpened);
    }
    onCommand(this, &FolderComboBox::onSelectionChange, controlId(), CBN_SELCHANGE);
    if (upButton && parent)
        parent->onCommand(this, &FolderComboBox::onUpClicked, static_cast<int>(GetDlgCtrlID(upButton->handle())),
                          BN_CLICKED);
}

FolderComboBox::~FolderComboBox()
{
    if (viewParent)
        viewParent->removeHandlersOf(this);
    if (upButton && parent())
        parent()->removeHandlersOf(this);
    releaseAll();
    clear();
}

ConstPidl FolderComboBox::itemPidl(int systemIndex)
{
    IconComboItem* shown = item(systemIndex);
    return shown ? reinterpret_cast<ConstPidl>(shown->data) : nullptr;
}

void FolderComboBox::releaseItem(int systemIndex)
{
    IconComboItem* shown = item(systemIndex);
    if (!shown || !shown->data)
        return;
    Pidl pidl = reinterpret_cast<Pidl>(shown->data);
    shell.freePidl(pidl);
    shown->data = 0;
}

void FolderComboBox::releaseAll()
{
    for (IconComboItem* shown : items) {
        Pidl pidl = reinterpret_cast<Pidl>(shown->data);
        shell.freePidl(pidl);
        shown->data = 0;
    }
}

int FolderComboBox::insertFolder(Pidl folder, int indent, int index, const char* label)
{
    if (!folder)
        return -1;
    SHFILEINFOA info{};
    SHGetFileInfoA(reinterpret_cast<const char*>(folder), 0, &info, sizeof info,
                   SHGFI_PIDL | SHGFI_DISPLAYNAME | SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    auto* made = new IconComboItem;
    made->text = label ? label : info.szDisplayName;
    made->icon = info.iIcon;
    made->indent = indent;
    made->data = reinterpret_cast<intptr_t>(folder);
    const int at = insertItem(made, index);
    if (at < 0)
        shell.freePidl(folder);
    return at;
}

int FolderComboBox::findPidl(ConstPidl folder)
{
    const int n = count();
    for (int i = 0; i < n; ++i) {
        ConstPidl listed = itemPidl(i);
        const bool desktop = ShellItemList::isEmptyPidl(listed);
        if (ShellItemList::isEmptyPidl(folder) ? desktop : (listed && !desktop && shell.samePidl(listed, folder)))
            return i;
    }
    return -1;
}

std::vector<Pidl> FolderComboBox::childFolders(ConstPidl parentFolder)
{
    ShellItemList folder(parentFolder ? shell.copyPidl(parentFolder) : nullptr);
    std::vector<Pidl> children;
    folder.lockFolder();
    folder.lockMalloc();
    IEnumIDList* enumerator = folder.enumerate(this, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS);
    while (Pidl child = folder.nextItem(enumerator)) {
        if (folder.attributes(child, SFGAO_FOLDER))
            children.push_back(child);
        else
            folder.freePidl(child);
    }
    folder.endEnumerate(enumerator);
    std::stable_sort(children.begin(), children.end(),
                     [&](Pidl a, Pidl b) { return folder.comparePidls(a, b) < 0; });
    for (Pidl& child : children) {
        Pidl full = folder.concatPidls(parentFolder, child);
        folder.freePidl(child);
        child = full;
    }
    folder.unlockMalloc();
    folder.unlockFolder();
    std::erase(children, nullptr);
    return children;
}

int FolderComboBox::addChildren(ConstPidl parentFolder, int start, int indent)
{
    int added = 0;
    for (Pidl child : childFolders(parentFolder))
        if (insertFolder(child, indent, start + added) >= 0)
            ++added;
    return added;
}

void FolderComboBox::fillStandard()
{
    releaseAll();
    clear();
    Pidl desktop = shell.specialFolder(this, CSIDL_DESKTOP);
    if (insertFolder(desktop, 0, -1) < 0)
        return;
    addChildren(nullptr, 1, 1);
    Pidl drives = shell.specialFolder(this, CSIDL_DRIVES);
    const int at = drives ? findPidl(drives) : -1;
    shell.freePidl(drives);
    if (at < 0)
        return;
    baseDepth = item(at)->indent + 1;
    addChildren(itemPidl(at), at + 1, baseDepth);
}

void FolderComboBox::showFolder(ConstPidl folder)
{
    for (int i = count() - 1; i >= 0; --i) {
        IconComboItem* shown = item(i);
        if (shown && shown->indent > baseDepth) {
            releaseItem(i);
            deleteItem(i);
        }
    }
    if (!folder) {
        select(0);
        return;
    }
    // The chain from the desktop down: the first k items of the list for k = 0 .. its length.
    std::vector<Pidl> chain;
    for (Pidl step = shell.copyPidl(folder); step && !ShellItemList::isEmptyPidl(step); step = shell.parentPidl(step))
        chain.push_back(step);
    std::reverse(chain.begin(), chain.end());
    int last = 0;
    int depth = 1;
    size_t k = 0;
    for (; k < chain.size(); ++k) {
        const int listed = findPidl(chain[k]);
        if (listed < 0)
            break;
        last = listed;
        depth = item(listed)->indent + 1;
        shell.freePidl(chain[k]);
    }
    for (; k < chain.size(); ++k) {
        if (insertFolder(chain[k], depth++, last + 1) < 0)
            break;
        ++last;
    }
    for (++k; k < chain.size(); ++k)
        shell.freePidl(chain[k]);
    select(last);
}

int FolderComboBox::addTree(ConstPidl folder, int indent)
{
    SHFILEINFOA info{};
    info.dwAttributes = SFGAO_FOLDER;
    SHGetFileInfoA(reinterpret_cast<const char*>(folder), 0, &info, sizeof info,
                   SHGFI_PIDL | SHGFI_ATTRIBUTES | SHGFI_ATTR_SPECIFIED);
    if (!(info.dwAttributes & SFGAO_FOLDER) || insertFolder(shell.copyPidl(folder), indent, -1) < 0)
        return 0;
    int added = 1;
    for (Pidl child : childFolders(folder)) {
        added += addTree(child, indent + 2);
        shell.freePidl(child);
    }
    return added;
}

int FolderComboBox::addPathTree(const char* path)
{
    Pidl folder = shell.parsePath(this, path);
    if (!folder)
        return 0;
    const int added = addTree(folder, 0);
    shell.freePidl(folder);
    return added;
}

int FolderComboBox::addPath(const char* path, const char* label)
{
    Pidl folder = shell.parsePath(this, path);
    if (!folder)
        return 0;
    return insertFolder(folder, 0, -1, label) >= 0 ? 1 : 0;
}

int FolderComboBox::selectPath(const char* path)
{
    Pidl folder = shell.parsePath(this, path);
    if (!folder)
        return -2;
    const int at = findPidl(folder);
    shell.freePidl(folder);
    if (at >= 0)
        select(at);
    return at;
}

String FolderComboBox::selectedPath()
{
    ConstPidl folder = itemPidl(selectedIndex());
    return folder ? shell.path(folder) : String();
}

int FolderComboBox::save()
{
    textValue = selectedPath();
    return ValueLink::save();
}

int FolderComboBox::load()
{
    const int answer = ValueLink::load();
    if (answer)
        selectPath(textValue.c_str());
    return answer;
}

int FolderComboBox::onFolderOpened(WindowMessage& m)
{
    if (view && reinterpret_cast<Window*>(m.lParam) == view)
        showFolder(view->rootPidl());
    return 0;
}

int FolderComboBox::onSelectionChange(WindowMessage&)
{
    ConstPidl folder = itemPidl(selectedIndex());
    if (!view || !folder)
        return 0;
    // The chosen item's list goes when showFolder drops deeper items: the view gets its own copy first.
    view->browsePidl(const_cast<Pidl>(folder), false);
    showFolder(view->rootPidl());
    return 1;
}

int FolderComboBox::onUpClicked(WindowMessage&)
{
    if (!view)
        return 0;
    view->goUp(true);
    showFolder(view->rootPidl());
    return 1;
}
