/*
 * Wraps one shell folder, named by an item-id list called the root, and runs the shell's file
 * operations on paths. The folder and the shell's allocator are COM objects held under two lock
 * counts: the first lock fetches the object and the last unlock releases it. Item-id lists handed
 * to the information methods are relative to the root, and absolute() joins them to it where the
 * shell wants a full list. An enumeration keeps the folder locked from enumerate to endEnumerate.
 * transferItems sorts its sources into groups of copies, moves and shortcuts and then carries the
 * groups out through the other methods.
 */
#include "framework/ShellItemList.h"

#include "foundation/CommonTexts.h"
#include "foundation/CursorList.h"
#include "foundation/Dictionary.h"
#include "foundation/DynPtrArray.h"
#include "foundation/File.h"
#include "foundation/ShellOperation.h"
#include "framework/Application.h"
#include "framework/MessageBox.h"
#include "framework/ShellItem.h"
#include "framework/Window.h"

#include <windows.h>
#include <mapi.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstring>
#include <utility>

namespace {

// Dictionary texts of the transfers.
enum : int {
    TextCopyOf = 1136,
    TextCannotLinkFolder = 1171,
    TextCopyFolderInstead = 1172,
    TextShortcutTo = 1173,
    TextTransferFailed = 1174,
};

HWND HandleOf(Window* window)
{
    return window ? window->handle() : nullptr;
}

// The shell's windows belong to the main window whenever there is one.
HWND OperationOwner(Window* window)
{
    Application* app = TheApp();
    if (app && app->mainWindow && app->mainWindow->handle())
        return app->mainWindow->handle();
    return HandleOf(window);
}

// Without confirmation the shell answers "yes to all" itself, so existing targets are overwritten
// without a question.
unsigned ConfirmFlags(int confirm)
{
    return confirm ? 0u : unsigned(FOF_NOCONFIRMATION);
}

ShellPathList PathList(const CursorList<String>& paths)
{
    ShellPathList list;
    for (const String& path : paths)
        list.add(path.c_str());
    return list;
}

// A path from the shell in the program's form.
String ProgramPath(const char* shellPath)
{
    File path(shellPath);
    path.normaliseSlashes();
    return path.name;
}

// The entries of an extension list ("*.itm; .col"): trimmed, and cut to their extension when a '.' follows
// the first character.
CursorList<String> ExtensionEntries(const char* extensions)
{
    CursorList<String> entries;
    String text(extensions);
    while (!text.isEmpty()) {
        // Taking the field also removes it from text, which is what brings the loop to its end.
        String entry = text.takeField(';');
        entry.trim(0);
        if (entry.isEmpty())
            continue;
        // Positions count from 1 and the search starts at 2, so a leading dot is passed over.
        // "*.itm" has its dot at 2 and loses one character, giving ".itm"; ".col" has no later dot
        // and stays whole. "*.*" becomes ".*", the form ExtensionListed looks for.
        int dot = entry.findChar('.', 2);
        if (dot > 0)
            entry.cut(1, dot - 1);
        entries.insertAt(entry);
    }
    return entries;
}

// Extensions compare exactly: ".ITM" is not ".itm".
bool ExtensionListed(const CursorList<String>& entries, const char* path, bool anyEntry)
{
    // With anyEntry a listed ".*" accepts every path, one without an extension included. Otherwise
    // ".*" is compared like the other entries.
    String extension = FileExtension(path);
    for (const String& entry : entries)
        if ((anyEntry && entry.equalsNoCase(".*")) || entry.equals(extension))
            return true;
    return false;
}

// Copies or moves each pair whose target is free straight away, one file call a pair, and keeps the pairs
// that did not go for the shell, which asks about a target that is there and tells what failed. The shell
// walks its own list of names for every file (thousands of files took seconds a hundred); a pair done here
// costs one call.
void TransferFreePairs(CursorList<String>& from, CursorList<String>& to, bool move)
{
    // The two lists pair by position and are walked in step, so to must have at least as many
    // entries as from.
    CursorList<String> leftFrom, leftTo;
    auto target = to.begin();
    for (const String& source : from) {
        const String& pairedTarget = *target;
        ++target;
        // Both calls refuse an existing target: TRUE tells CopyFileA so, and MoveFileExA without
        // flags does not replace. Without flags it does not move a file to another volume either.
        // Such pairs stay in the lists for the shell.
        const bool done = move ? MoveFileExA(source.c_str(), pairedTarget.c_str(), 0) != 0
                               : CopyFileA(source.c_str(), pairedTarget.c_str(), TRUE) != 0;
        if (!done) {
            leftFrom.insertAt(source);
            leftTo.insertAt(pairedTarget);
        }
    }
    // The caller's lists now hold just the leftover pairs, still in step. When every pair went
    // through both are empty, which copyFiles and moveFiles answer with success.
    from = std::move(leftFrom);
    to = std::move(leftTo);
}

}  // namespace

// ---------------------------------------------------------------- basics

ShellItemList::ShellItemList(Pidl root) : rootList(root) {}

// Frees the root first, while an allocator that is already held can still serve. The counts are
// then set to zero whatever locks were outstanding, so a later unlock finds nothing left to
// release.
void ShellItemList::release()
{
    freePidl(rootList);
    if (folder)
        folder->Release();
    folder = nullptr;
    folderLocks = 0;
    if (shellMalloc)
        shellMalloc->Release();
    shellMalloc = nullptr;
    mallocLocks = 0;
}

int ShellItemList::lockFolder()
{
    // The second test tries again after a failed bind even inside an outer lock, so a nested lock
    // can succeed where the outer one did not.
    if (folderLocks == 0 || !folder) {
        if (folder)
            folder->Release();
        folder = nullptr;
        IShellFolder* desktop = nullptr;
        if (SUCCEEDED(SHGetDesktopFolder(&desktop))) {
            // A size of 2 is a lone end mark and 0 is a null root; both mean the desktop itself,
            // and there is nothing to bind to.
            if (pidlSize(rootList) > 2) {
                IShellFolder* bound = nullptr;
                if (SUCCEEDED(desktop->BindToObject(reinterpret_cast<LPCITEMIDLIST>(rootList), nullptr,
                                                    IID_IShellFolder, reinterpret_cast<void**>(&bound))))
                    folder = bound;
                // The bound folder holds its own reference, so the desktop can go. In the other
                // branch the desktop's reference passes to folder and must not be released here.
                desktop->Release();
            } else {
                folder = desktop;
            }
        }
    }
    // The count rises even when no folder could be had, so a lock that answered 0 needs its unlock
    // too.
    ++folderLocks;
    return folder ? 1 : 0;
}

// Answers 1 when no folder is held any more, 0 while an outer lock keeps it.
int ShellItemList::unlockFolder()
{
    if (folderLocks > 0)
        --folderLocks;
    if (folderLocks == 0 && folder) {
        folder->Release();
        folder = nullptr;
    }
    return folder ? 0 : 1;
}

int ShellItemList::lockMalloc()
{
    if (mallocLocks == 0 || !shellMalloc) {
        if (shellMalloc)
            shellMalloc->Release();
        shellMalloc = nullptr;
        if (FAILED(SHGetMalloc(&shellMalloc)))
            shellMalloc = nullptr;
    }
    // As with the folder, a failed lock is counted and has to be undone by unlockMalloc.
    ++mallocLocks;
    return shellMalloc ? 1 : 0;
}

int ShellItemList::unlockMalloc()
{
    if (mallocLocks > 0)
        --mallocLocks;
    if (mallocLocks == 0 && shellMalloc) {
        shellMalloc->Release();
        shellMalloc = nullptr;
    }
    return shellMalloc ? 0 : 1;
}

int ShellItemList::setRoot(Pidl pidl)
{
    // A locked folder was bound from the old root, and a change now would leave folder and
    // rootList naming different places. On refusal the new list stays with the caller.
    if (folderLocks > 0) {
        MessageAnswer answer;
        ShowInfoMessage(answer, "%s", "Shell Folder must be Unlocked to change its Root");
        return 0;
    }
    freePidl(rootList);
    // The root now belongs to this object and is later given to freePidl, so it must come from the
    // shell's allocator and not be freed by the caller.
    rootList = pidl;
    return 1;
}

// ---------------------------------------------------------------- item-id lists

Pidl ShellItemList::specialFolder(Window* window, int csidl)
{
    LPITEMIDLIST pidl = nullptr;
    // The list is absolute, counted from the desktop, and the caller has to free it with freePidl.
    if (FAILED(SHGetSpecialFolderLocation(HandleOf(window), csidl, &pidl)))
        return nullptr;
    return reinterpret_cast<Pidl>(pidl);
}

Pidl ShellItemList::parsePath(Window* window, const char* path)
{
    if (!path || !*path || !lockFolder()) {
        unlockFolder();
        return nullptr;
    }
    WideString wide(ToShellPath(path).c_str());
    LPITEMIDLIST pidl = nullptr;
    // The name is parsed relative to this object's folder. With a null root that is the desktop,
    // so a full file system path gives an absolute list, which is how ShellListFiles obtains its
    // root. The cast is needed because the interface takes a non-const text.
    if (FAILED(folder->ParseDisplayName(HandleOf(window), nullptr, const_cast<wchar_t*>(wide.c_str()), nullptr, &pidl,
                                        nullptr)))
        pidl = nullptr;
    unlockFolder();
    return reinterpret_cast<Pidl>(pidl);
}

int ShellItemList::freePidl(Pidl& pidl)
{
    if (!pidl || !lockMalloc()) {
        unlockMalloc();
        return 0;
    }
    shellMalloc->Free(pidl);
    // The parameter is a reference, so the caller's own pointer is cleared and cannot be mistaken
    // for a live list.
    pidl = nullptr;
    unlockMalloc();
    return 1;
}

Pidl ShellItemList::allocPidl(int size)
{
    if (size <= 0 || !lockMalloc()) {
        unlockMalloc();
        return nullptr;
    }
    void* block = shellMalloc->Alloc(SIZE_T(size));
    // A zeroed block already reads as an empty list, and concatPidls relies on this for its end
    // mark when the second list is null.
    if (block)
        std::memset(block, 0, size_t(size));
    unlockMalloc();
    return static_cast<Pidl>(block);
}

// Answers the bytes of the whole list with its end mark. Each item starts with a 16-bit size that
// includes those two bytes, and a size of 0 ends the list. Items of 20 and 30 bytes give 20 + 30 +
// 2 = 52; an empty list gives 2 and a null one 0.
int ShellItemList::pidlSize(ConstPidl pidl)
{
    if (!pidl)
        return 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(pidl);
    int size = 0;
    for (;;) {
        USHORT item;
        std::memcpy(&item, bytes + size, sizeof item);   // items need not be aligned
        if (item == 0)
            return size + 2;
        size += item;
    }
}

Pidl ShellItemList::concatPidls(ConstPidl first, ConstPidl second)
{
    // The first list gives up its end mark so that the second follows directly. With 52 bytes and
    // 22 bytes the result takes 50 + 22 = 72. Two null lists give an empty list of 2 bytes, not
    // null.
    const int firstBytes = first ? pidlSize(first) - 2 : 0;
    const int secondBytes = second ? pidlSize(second) : 2;
    Pidl joined = allocPidl(firstBytes + secondBytes);
    if (!joined)
        return nullptr;
    auto* bytes = reinterpret_cast<unsigned char*>(joined);
    if (firstBytes > 0)
        std::memcpy(bytes, first, size_t(firstBytes));
    if (second)
        std::memcpy(bytes + firstBytes, second, size_t(secondBytes));
    return joined;
}

namespace {

// The byte offsets of the items of a list, in order.
CursorList<int> ItemOffsets(ConstPidl pidl)
{
    CursorList<int> offsets;
    const auto* bytes = reinterpret_cast<const unsigned char*>(pidl);
    // A null list ends the loop before the first read and has no offsets. Items of 20 and 30 bytes
    // give the offsets 0 and 20.
    for (int at = 0; pidl;) {
        USHORT item;
        std::memcpy(&item, bytes + at, sizeof item);
        if (item == 0)
            break;
        offsets.insertAt(at);
        at += item;
    }
    return offsets;
}

}  // namespace

Pidl ShellItemList::parentPidl(ConstPidl pidl)
{
    CursorList<int> items = ItemOffsets(pidl);
    // A list of one item hangs directly below the desktop and gets null here, as do an empty and a
    // null list.
    if (items.count() < 2)
        return nullptr;
    Pidl parent = copyPidl(pidl);
    if (parent) {
        const USHORT end = 0;
        // Writing an end mark over the size of the last item cuts that item off: with offsets 0
        // and 20 the zero goes to byte 20 and the first item remains. The copy keeps its full
        // block, and the caller's list is untouched.
        std::memcpy(reinterpret_cast<unsigned char*>(parent) + items.at(items.count() - 1), &end, sizeof end);
    }
    return parent;
}

Pidl ShellItemList::relativePidl(ConstPidl parent, ConstPidl child)
{
    if (!child)
        return nullptr;
    if (!parent)
        return copyPidl(child);
    // Just the number of the parent's items is used and their contents are not compared, so parent
    // must really be an ancestor of child.
    const int parentItems = ItemOffsets(parent).count();
    CursorList<int> childItems = ItemOffsets(child);
    if (childItems.count() <= parentItems)
        return nullptr;
    // Skips as many items as the parent has: for a parent of 2 items and a child of 3, the copy
    // starts at the child's third item and runs to its end mark. A child with no more items than
    // the parent has answered null above.
    const auto* rest = reinterpret_cast<const unsigned char*>(child) + childItems.at(parentItems);
    return copyPidl(reinterpret_cast<ConstPidl>(rest));
}

int ShellItemList::comparePidls(ConstPidl a, ConstPidl b)
{
    // Null sorts before a list, and two nulls are equal.
    if (!a || !b)
        return a ? 1 : b ? -1 : 0;
    int order = 0;
    if (lockFolder()) {
        HRESULT result = folder->CompareIDs(0, reinterpret_cast<LPCITEMIDLIST>(a), reinterpret_cast<LPCITEMIDLIST>(b));
        // The order sits in the low 16 bits of the result as a signed number; the cast to short
        // turns 0xFFFF into -1 where a plain int would read 65535.
        order = short(HRESULT_CODE(result));
    }
    unlockFolder();
    return order;
}

// Gives a new list that the caller must free. A null pidl stands for the root itself; a null root
// means that pidl already counts from the desktop, so a copy is enough.
Pidl ShellItemList::absolute(ConstPidl pidl)
{
    if (!pidl)
        return rootList ? copyPidl(rootList) : nullptr;
    return rootList ? concatPidls(rootList, pidl) : copyPidl(pidl);
}

// ---------------------------------------------------------------- item information

String ShellItemList::displayName(ConstPidl pidl, unsigned flags)
{
    String name;
    if (!pidl || !lockFolder()) {
        unlockFolder();
        return name;
    }
    STRRET answer{};
    if (SUCCEEDED(folder->GetDisplayNameOf(reinterpret_cast<LPCITEMIDLIST>(pidl), SHGDNF(flags), &answer))) {
        // The shell chooses among three forms of answer: a wide text it allocated, an offset into
        // the item, or characters inside the answer itself.
        switch (answer.uType) {
        case STRRET_WSTR: {
            int n = WideCharToMultiByte(CP_ACP, 0, answer.pOleStr, -1, nullptr, 0, nullptr, nullptr);
            // The count includes the terminating zero, so 1 is an empty name and 0 a failed
            // conversion; name stays empty for both.
            if (n > 1) {
                name.reserve(n);
                WideCharToMultiByte(CP_ACP, 0, answer.pOleStr, -1, name.buffer(), n, nullptr, nullptr);
                name.syncLength();
            }
            // The wide text belongs to the caller of GetDisplayNameOf and has to be freed here,
            // also when the name was empty.
            CoTaskMemFree(answer.pOleStr);
            break;
        }
        case STRRET_OFFSET:
            // The name lies inside the item's own bytes, so the offset is added to the list the
            // caller passed in.
            name.assign(reinterpret_cast<const char*>(pidl) + answer.uOffset);
            break;
        case STRRET_CSTR:
            name.assign(answer.cStr);
            break;
        default:
            break;
        }
    }
    unlockFolder();
    return name;
}

unsigned ShellItemList::attributes(ConstPidl pidl, unsigned mask)
{
    if (!pidl || !lockFolder()) {
        unlockFolder();
        return 0;
    }
    // The mask goes in as the question and the answer comes back in the same variable. The folder
    // may set bits that were not asked for, hence the second masking at the return.
    SFGAOF bits = mask;
    LPCITEMIDLIST items[] = {reinterpret_cast<LPCITEMIDLIST>(pidl)};
    if (FAILED(folder->GetAttributesOf(1, items, &bits)))
        bits = 0;
    unlockFolder();
    return unsigned(bits) & mask;
}

String ShellItemList::path(ConstPidl pidl)
{
    String result;
    Pidl full = absolute(pidl);
    if (!full)
        return result;
    char text[MAX_PATH] = "";
    // Fails for items with no place in the file system, such as virtual folders, and result then
    // stays empty.
    if (SHGetPathFromIDListA(reinterpret_cast<LPCITEMIDLIST>(full), text))
        result = ProgramPath(text);
    freePidl(full);
    return result;
}

int ShellItemList::findData(ConstPidl pidl, ShellItem& record)
{
    record = ShellItem();
    if (!pidl || !lockFolder()) {
        unlockFolder();
        return 0;
    }
    // The call fills a WIN32_FIND_DATAA, and a ShellItem has exactly that layout, so the record
    // can be passed directly. It was zeroed first, so the early return leaves an empty record.
    HRESULT result = SHGetDataFromIDListA(folder, reinterpret_cast<LPCITEMIDLIST>(pidl), SHGDFIL_FINDDATA, &record,
                                          int(sizeof record));
    unlockFolder();
    return SUCCEEDED(result) ? 1 : 0;
}

int ShellItemList::iconIndex(ConstPidl pidl, unsigned flags)
{
    Pidl full = absolute(pidl);
    if (!full)
        return 0;
    SHFILEINFOA info{};
    // With SHGFI_PIDL the first argument is taken as an absolute item-id list and not as a text,
    // which explains the cast. The caller's flags decide which icon is looked up.
    SHGetFileInfoA(reinterpret_cast<const char*>(full), 0, &info, sizeof info, flags | SHGFI_PIDL);
    freePidl(full);
    return info.iIcon;
}

_IMAGELIST* ShellItemList::systemImageList()
{
    SHFILEINFOA info{};
    // With this flag the call answers the handle of the image list. The list belongs to the system
    // and must not be destroyed; the root path merely gives the call something to look up.
    return reinterpret_cast<_IMAGELIST*>(SHGetFileInfoA("C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX));
}

_IMAGELIST* ShellItemList::systemSmallImageList()
{
    SHFILEINFOA info{};
    return reinterpret_cast<_IMAGELIST*>(
        SHGetFileInfoA("C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
}

// ---------------------------------------------------------------- enumeration

IEnumIDList* ShellItemList::enumerate(Window* window, unsigned flags)
{
    if (!lockFolder()) {
        unlockFolder();
        return nullptr;
    }
    IEnumIDList* enumerator = nullptr;
    // A folder without matching items may answer S_FALSE, which counts as a success code but
    // brings no enumerator; hence the exact test for S_OK.
    if (folder->EnumObjects(HandleOf(window), SHCONTF(flags), &enumerator) != S_OK || !enumerator) {
        unlockFolder();
        return nullptr;
    }
    // The folder lock taken above stays in force on this way out, and endEnumerate gives it back.
    // After a null answer there is nothing to give back.
    return enumerator;
}

Pidl ShellItemList::nextItem(IEnumIDList* enumerator)
{
    LPITEMIDLIST item = nullptr;
    // A null enumerator answers like an exhausted one, so a loop over a failed enumerate simply
    // does not run. The caller owns the item it gets.
    if (!enumerator || enumerator->Next(1, &item, nullptr) != S_OK)
        return nullptr;
    return reinterpret_cast<Pidl>(item);
}

// Pairs with a successful enumerate: releases the enumerator, clears the caller's pointer and
// returns the folder lock. With a null pointer it leaves the locks alone, matching enumerate,
// which has already undone its own lock.
void ShellItemList::endEnumerate(IEnumIDList*& enumerator)
{
    if (!enumerator)
        return;
    enumerator->Release();
    enumerator = nullptr;
    unlockFolder();
}

int ShellListItems(Window* window, DynPtrArray<_ITEMIDLIST>& list, ShellItemList& shell, const char* extensions,
                   unsigned flags)
{
    CursorList<String> entries = ExtensionEntries(extensions);
    // Holding both locks across the loop spares the calls made for each item from fetching the
    // folder and the allocator again and again.
    shell.lockFolder();
    shell.lockMalloc();
    IEnumIDList* enumerator = shell.enumerate(window, flags);
    int appended = 0;
    while (Pidl item = shell.nextItem(enumerator)) {
        String path = shell.path(item);
        unsigned bits = shell.attributes(item, SFGAO_LINK | SFGAO_FOLDER | SFGAO_FILESYSTEM);
        bool isFolder = bits & SFGAO_FOLDER;
        // A shortcut to a folder is shown as the folder it leads to.
        if ((bits & (SFGAO_LINK | SFGAO_FILESYSTEM)) == (SFGAO_LINK | SFGAO_FILESYSTEM) && !isFolder)
            isFolder = File(shell.resolveLink(path.c_str())).isFolder();
        // The extension list narrows file system files alone: folders, shortcuts to folders and
        // items outside the file system pass whatever it says, and an empty list lets everything
        // through.
        bool included = entries.isEmpty() || isFolder || !(bits & SFGAO_FILESYSTEM) ||
                        ExtensionListed(entries, path.c_str(), true);
        if (included) {
            // An accepted item lives on in list, so it is freed just in the other branch.
            list.insertAt(item);
            ++appended;
        } else {
            shell.freePidl(item);
        }
    }
    shell.endEnumerate(enumerator);
    shell.unlockMalloc();
    shell.unlockFolder();
    return appended;
}

int ShellListFiles(Window* window, DynPtrArray<ShellItem>& records, const char* folderPath, const char* extensions,
                   unsigned flags)
{
    CursorList<String> entries = ExtensionEntries(extensions);
    String folderName(folderPath);
    // When the path is not a folder its folder part is listed instead, so naming a file lists the
    // files beside it.
    if (!File(folderName).isFolder())
        folderName = FolderPart(folderPath, false);
    // This helper has no root and so stands for the desktop, against which a full path can be
    // parsed; the resulting list becomes the root of shell.
    ShellItemList desktop;
    ShellItemList shell(desktop.parsePath(window, folderName.c_str()));
    // A null root would mean the desktop, and without this test a path that cannot be parsed would
    // list the desktop's items.
    if (!shell.root())
        return 0;
    IEnumIDList* enumerator = shell.enumerate(window, flags);
    int appended = 0;
    while (Pidl item = shell.nextItem(enumerator)) {
        // Folders and virtual items get no exemption here, unlike in ShellListItems, and ".*" is
        // no wildcard.
        if (entries.isEmpty() || ExtensionListed(entries, shell.path(item).c_str(), false)) {
            ShellItem* record = new ShellItem;
            if (shell.findData(item, *record)) {
                records.insertAt(record);
                ++appended;
            } else {
                delete record;
            }
        }
        // The records hold copies of the data, so the item is freed whether or not it was taken.
        shell.freePidl(item);
    }
    shell.endEnumerate(enumerator);
    return appended;
}

// ---------------------------------------------------------------- file operations

int ShellItemList::deleteFiles(Window* window, const CursorList<String>& paths, int confirm, int allowUndo)
{
    ShellPathList list = PathList(paths);
    if (list.count() == 0)
        return 0;
    // FOF_ALLOWUNDO makes the shell use the recycle bin where it can; without it the files are
    // deleted for good.
    unsigned flags = FOF_SIMPLEPROGRESS | ConfirmFlags(confirm) | (allowUndo ? unsigned(FOF_ALLOWUNDO) : 0u);
    ShellFileOperation(FO_DELETE, list, nullptr, OperationOwner(window), flags, "Delete Items and associated data");
    // Judged by what is left, not by the shell's answer: a user who declined one file kept that file.
    for (const String& path : paths)
        if (!path.isEmpty() && FileExists(path.c_str()))
            return 0;
    return 1;
}

int ShellItemList::deleteFile(Window* window, const char* path, int confirm, int allowUndo)
{
    CursorList<String> paths;
    paths.insertAt(String(path));
    return deleteFiles(window, paths, confirm, allowUndo);
}

int ShellItemList::copyFiles(Window* window, const CursorList<String>& fromPaths, const CursorList<String>& toPaths,
                             int confirm)
{
    // Sources and targets belong together by position, so lists of different length are refused
    // before anything is copied.
    if (fromPaths.count() != toPaths.count())
        return 0;
    // Nothing to copy is a success; transferItems arrives here with empty lists when
    // TransferFreePairs has done every pair.
    if (fromPaths.isEmpty())
        return 1;
    ShellPathList to = PathList(toPaths);
    // FOF_MULTIDESTFILES makes the shell read the second list as one target for each source;
    // without it the first target would be taken as a folder for all of them.
    return ShellFileOperation(FO_COPY, PathList(fromPaths), &to, OperationOwner(window),
                              FOF_NOCONFIRMMKDIR | FOF_SIMPLEPROGRESS | FOF_MULTIDESTFILES | ConfirmFlags(confirm),
                              "Copy Items and associated data");
}

int ShellItemList::copyFile(Window* window, const char* from, const char* to, int confirm)
{
    // One source against one target, without FOF_MULTIDESTFILES, so the source may be a wildcard
    // and the target the folder that receives the matches. transferItems copies folders this way.
    ShellPathList target(to);
    return ShellFileOperation(FO_COPY, ShellPathList(from), &target, OperationOwner(window),
                              FOF_NOCONFIRMMKDIR | FOF_SIMPLEPROGRESS | ConfirmFlags(confirm),
                              "Copy Items and associated data");
}

int ShellItemList::moveFiles(Window* window, const CursorList<String>& fromPaths, const CursorList<String>& toPaths,
                             int confirm)
{
    if (fromPaths.count() != toPaths.count())
        return 0;
    CursorList<String> from, to;
    auto target = toPaths.begin();
    for (const String& source : fromPaths) {
        const String& pairedTarget = *target;
        ++target;
        // A pair with exactly equal names is dropped and counts as moved. A pair that differs in
        // case stays in, since the move still changes how the name is written.
        if (!source.equals(pairedTarget)) {
            from.insertAt(source);
            to.insertAt(pairedTarget);
        }
    }
    if (from.isEmpty())
        return 1;
    ShellPathList targets = PathList(to);
    int answered = ShellFileOperation(FO_MOVE, PathList(from), &targets, OperationOwner(window),
                                      FOF_NOCONFIRMMKDIR | FOF_SIMPLEPROGRESS | FOF_MULTIDESTFILES | ConfirmFlags(confirm),
                                      "Move Items and associated data");
    // The shell's answer alone does not say that every pair moved: each source must be gone and each
    // target there (a source that differs from its target in case only is the target itself).
    if (!answered)
        return 0;
    for (int i = 0; i < from.count(); ++i) {
        if (!FileExists(to.at(i).c_str()))
            return 0;
        if (from.at(i).comparePath(to.at(i).c_str()) != 0 && FileExists(from.at(i).c_str()))
            return 0;
    }
    return 1;
}

// Goes through moveFiles with lists of one, so that a single move gets the same check of the disk
// afterwards.
int ShellItemList::moveFile(Window* window, const char* from, const char* to, int confirm)
{
    CursorList<String> fromPaths, toPaths;
    fromPaths.insertAt(String(from));
    toPaths.insertAt(String(to));
    return moveFiles(window, fromPaths, toPaths, confirm);
}

// Passes on the shell's answer as it is; the disk is not checked afterwards as in moveFiles.
int ShellItemList::renameFile(Window* window, const char* from, const char* to, int confirm)
{
    ShellPathList target(to);
    return ShellFileOperation(FO_RENAME, ShellPathList(from), &target, OperationOwner(window),
                              FOF_SIMPLEPROGRESS | ConfirmFlags(confirm), "Rename Items and associated data");
}

// Runs in two phases: the loop decides for each source what to do and collects the paths, and the
// groups are carried out after it. Shortcuts are the exception and are made inside the loop.
// Sources that do not exist are skipped without counting as failures. The answer is the number of
// operations that succeeded.
int ShellItemList::transferItems(Window* window, CursorList<String>& sources, const char* destinationFolder, int move,
                                 int linkMode, const char* associatedExtensions)
{
    CursorList<String> associatedExtensionList;
    String text(associatedExtensions);
    while (!text.isEmpty()) {
        String entry = text.takeField(';');
        entry.trim(0);
        // Entries must start with their dot to count: ".col" is taken, "*.col" is ignored.
        if (entry.firstChar() == '.')
            associatedExtensionList.insertAt(entry);
    }
    // Shortcuts win over moving, since a shortcut to a file that was moved away would lead
    // nowhere.
    if (move && linkMode)
        move = 0;
    File destinationName(destinationFolder);
    destinationName.asFolder();
    const String& destination = destinationName.name;

    // The move setting holds for all sources, so in one call either the copy lists or the move
    // lists fill, not both. Each "From" list pairs by position with its "To" list.
    CursorList<String> copyFrom, copyTo, moveFrom, moveTo;             // one shell operation each
    CursorList<String> folderCopyFrom, folderCopyTo, folderMoveFrom, folderMoveTo;   // one per folder
    int done = 0;
    int failures = 0;
    enum class Action { Nothing, Copy, Move, Link };
    for (const String& source : sources) {
        if (!FileExists(source.c_str()))
            continue;
        String name(source);
        // Leaves the bare file name in name and answers the folder, so that joining folder and
        // name gives the source again.
        String folder = SplitFolder(name, false);
        const bool isFolder = File(source).isFolder();
        const bool isLink = FileExtension(name.c_str()).equalsNoCase(".lnk");
        // Companion files share the source's base name: for "a.itm" and the extension ".col",
        // "a.col" is taken along when it exists. The source itself is left out when its own
        // extension is listed.
        CursorList<String> associated;
        for (const String& extension : associatedExtensionList) {
            String other(name);
            ChangeExtension(extension.c_str(), other);
            if (!other.equals(name) && FileExists(folder.plusString(other).c_str()))
                associated.insertAt(other);
        }

        // This starting value matters in one case: a folder in link mode with no window to ask in
        // falls through the choices below and is copied.
        Action action = Action::Copy;
        if (move) {
            // A file that already lies in the destination needs no move; this is not counted as a
            // failure.
            action = destination.equals(folder) ? Action::Nothing : Action::Move;
        } else if (!linkMode || isLink) {
            // In link mode an existing shortcut is copied, so that no shortcut to a shortcut
            // arises.
            action = Action::Copy;
        } else if (!isFolder) {
            action = Action::Link;
        } else if (window) {
            String question;
            question.format("%s \"%s\"\n\n%s?", DictionaryText(TextCannotLinkFolder), source.c_str(), DictionaryText(TextCopyFolderInstead));
            MessageAnswer answer;
            ShowMessageBox(answer, window, question.c_str(), DictionaryText(TextWarningTitle), MB_YESNO | MB_ICONQUESTION);
            action = answer.answer == IDYES ? Action::Copy : Action::Nothing;
            // A "No" counts as a failure, so the closing message appears for it as well.
            if (action == Action::Nothing)
                ++failures;
        }

        // A copy into its own folder is named "Copy of ..." beside the original.
        const bool sameFolder = destination.equals(folder);
        // Used for the source and its companions alike, so they keep a common base name: "a.itm"
        // and "a.col" both get the same words in front.
        auto targetName = [&](const String& original) {
            String target;
            if (action == Action::Copy && sameFolder)
                target.format("%s %s", DictionaryText(TextCopyOf), original.c_str());
            else
                target = original;
            return destination.plusString(target);
        };
        // Files and companions share one batch chosen by the action; the references are not used
        // for the other two actions.
        CursorList<String>& pairFrom = action == Action::Move ? moveFrom : copyFrom;
        CursorList<String>& pairTo = action == Action::Move ? moveTo : copyTo;
        switch (action) {
        case Action::Nothing:
            break;
        case Action::Copy:
        case Action::Move:
            if (!isFolder) {
                pairFrom.insertAt(folder.plusString(name));
                pairTo.insertAt(targetName(name));
            } else if (action == Action::Copy) {
                // A folder is copied by its contents, with the target naming the new folder
                // itself. It cannot join the file batch, because that pairs each source with one
                // target file.
                folderCopyFrom.insertAt(folder.plusString(name).plus("/*.*"));
                folderCopyTo.insertAt(targetName(name));
            } else {
                folderMoveFrom.insertAt(folder.plusString(name));
                folderMoveTo.insertAt(targetName(name));
            }
            // Companions go into the file batch even when the source is a folder.
            for (const String& other : associated) {
                pairFrom.insertAt(folder.plusString(other));
                pairTo.insertAt(targetName(other));
            }
            break;
        // The shortcut gets the source's name without its extension after the dictionary's words.
        // Companions get no shortcuts of their own.
        case Action::Link: {
            String bare(name);
            CutExtension(bare);
            String linkFile;
            linkFile.format("%s%s%s.lnk", destination.c_str(), DictionaryText(TextShortcutTo), bare.c_str());
            if (createLink(window, folder.plusString(name).c_str(), "B.R.X. Item file Link", linkFile.c_str()))
                ++done;
            else
                ++failures;
            break;
        }
        }
    }

    // Counts one operation and passes its result through, so that the moves below can keep their
    // own count as well. A batch of files counts once: five files and two folders copied give 3.
    auto count = [&](int succeeded) {
        succeeded ? ++done : ++failures;
        return succeeded;
    };
    if (!copyFrom.isEmpty()) {
        // Takes the pairs with a free target out of the lists; the shell then gets the rest and
        // may ask about them. If none are left, copyFiles answers 1 and the batch still counts as
        // done.
        TransferFreePairs(copyFrom, copyTo, false);
        count(copyFiles(window, copyFrom, copyTo, 1));
    }
    for (int i = 0; i < folderCopyFrom.count(); ++i) {
        // The contents ("/*.*") go into a folder that must be there first: a shell that finds one file in
        // the source would otherwise copy it under the folder's name.
        CreateDirectoryA(folderCopyTo.at(i).c_str(), nullptr);
        count(copyFile(window, folderCopyFrom.at(i).c_str(), folderCopyTo.at(i).c_str(), 1));
    }
    int moved = 0;
    int moveFailures = 0;
    if (!moveFrom.isEmpty()) {
        TransferFreePairs(moveFrom, moveTo, true);
        count(moveFiles(window, moveFrom, moveTo, 1)) ? ++moved : ++moveFailures;
    }
    for (int i = 0; i < folderMoveFrom.count(); ++i)
        count(moveFile(window, folderMoveFrom.at(i).c_str(), folderMoveTo.at(i).c_str(), 1)) ? ++moved : ++moveFailures;
    // The caller's list names files that are gone only when every move went through.
    if (moved > 0 && moveFailures == 0)
        sources.clear();
    // One message stands for all failures together, and without a window there is none; the caller
    // then has just the count of what succeeded.
    if (failures > 0 && window) {
        MessageAnswer answer;
        ShowMessageBox(answer, window, DictionaryText(TextTransferFailed), DictionaryText(TextInformation), MB_OK | MB_ICONEXCLAMATION);
    }
    return done;
}

// ---------------------------------------------------------------- shortcuts

int ShellItemList::createLink(Window* window, const char* target, const char* description, const char* linkFile)
{
    Pidl item = parsePath(window, target);
    // The parsed list is relative to this object's root, while a shortcut needs one that counts
    // from the desktop. The first list is no longer needed once the joined one exists.
    Pidl full = item ? absolute(item) : nullptr;
    freePidl(item);
    if (!full || !linkFile)
        return 0;
    int made = 0;
    IShellLinkA* link = nullptr;
    // The calling thread must have initialised COM, or no link object is made and the answer is 0.
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&link)))) {
        IPersistFile* file = nullptr;
        // The file interface is asked for last, so it is obtained only after the target and the
        // description were accepted, and its release belongs inside this branch.
        if (SUCCEEDED(link->SetIDList(reinterpret_cast<LPCITEMIDLIST>(full))) &&
            SUCCEEDED(link->SetDescription(description ? description : "")) &&
            SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            // IPersistFile takes a wide path even though the link object is used through its ANSI
            // interface.
            WideString wide(ToShellPath(linkFile).c_str());
            made = SUCCEEDED(file->Save(wide.c_str(), TRUE)) ? 1 : 0;
            file->Release();
        }
        link->Release();
    }
    freePidl(full);
    return made;
}

String ShellItemList::resolveLink(const char* linkFile)
{
    // Brought into the program's form of slashes, so the answer can go straight to File, as
    // ShellListItems does.
    return ProgramPath(ResolveLink(linkFile).c_str());
}

// ---------------------------------------------------------------- starting and mailing

int ShellOpen(Window* window, const char* path, const char* parameters, int showCommand)
{
    Application* app = TheApp();
    HWND owner = HandleOf(window);
    // Without a window of its own the call is owned by the main window, if there is one.
    if (!owner)
        owner = OperationOwner(nullptr);
    String directory = app ? ToShellPath(app->workingFolder().c_str()) : String();
    // The program starts in the application's working folder; with none known, null lets it
    // inherit the current directory.
    HINSTANCE result = ShellExecuteA(owner, "open", ToShellPath(path).c_str(), parameters,
                                     directory.isEmpty() ? nullptr : directory.c_str(), showCommand);
    // ShellExecuteA answers a number in the guise of a handle: values above 32 mean success, the
    // others are error codes.
    return reinterpret_cast<INT_PTR>(result) > 32 ? 1 : 0;
}

int SendMail(Window* window, const char* attachment, const char* subject, const char* text, const char* recipient)
{
    if (!window)
        return 0;
    // Loaded at run time, so the program also starts on a machine without this library; mailing
    // then answers 0.
    HMODULE mapi = LoadLibraryA("mapi32.dll");
    if (!mapi)
        return 0;
    MapiMessage message{};
    message.lpszSubject = const_cast<char*>(subject);
    message.lpszNoteText = const_cast<char*>(text);
    MapiFileDesc file{};
    // The MAPI records hold bare pointers into these texts, which therefore stand outside the
    // branch and live until the send call has returned. The same goes for name and address below.
    String pathName, fileName;
    if (attachment && *attachment) {
        pathName = ToShellPath(attachment);
        fileName = FileNamePart(attachment, false);
        file.nPosition = 0;
        file.lpszPathName = pathName.buffer();
        file.lpszFileName = fileName.buffer();
        message.nFileCount = 1;
        message.lpFiles = &file;
    }
    MapiRecipDesc to{};
    String name(recipient), address;
    if (!name.isEmpty()) {
        // The prefix tells MAPI which kind of address follows. With an empty recipient the message
        // goes out without one, and the user fills it in.
        address.format("SMTP:%s", recipient);
        to.ulRecipClass = MAPI_TO;
        to.lpszName = name.buffer();
        to.lpszAddress = address.buffer();
        message.nRecipCount = 1;
        message.lpRecips = &to;
    }
    int sent = 0;
    auto send = reinterpret_cast<LPMAPISENDMAIL>(reinterpret_cast<void*>(GetProcAddress(mapi, "MAPISendMail")));
    // MAPI_DIALOG shows the message to the user before it is sent. Cancelling there gives a code
    // other than SUCCESS_SUCCESS and so answers 0, like a failure.
    if (send)
        sent = send(0, reinterpret_cast<ULONG_PTR>(window->handle()), &message, MAPI_DIALOG, 0) == SUCCESS_SUCCESS;
    // The function pointer is dead from here on, so the library may be released only after the
    // call.
    FreeLibrary(mapi);
    return sent;
}
