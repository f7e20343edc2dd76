#pragma once
// The bridge to the platform's shell: shell folders by item-id lists (PIDLs), folder contents with the
// shell's names, icons and attributes, the file operations with the shell's progress window, the
// transfer of catalogue item files with their pictures and sounds, shortcut files, and starting and
// mailing documents. A ShellItemList lives on the stack for one task; its folder and allocator locks are
// taken and released inside each operation, so nothing stays bound between calls but the root.
//
// Paths inside the program use '/'; every path handed to the shell goes through ToShellPath and paths
// coming back have '/' again.

#include "foundation/String.h"

#include <cstdint>

template <class T> class CursorList;
template <class T> class DynPtrArray;
class Window;
struct ShellItem;

// The same declarations as the platform's headers give, so that this header needs none of them.
struct _ITEMIDLIST;
struct _IMAGELIST;
struct IShellFolder;
struct IMalloc;
struct IEnumIDList;
typedef _ITEMIDLIST* Pidl;
typedef const _ITEMIDLIST* ConstPidl;

class ShellItemList {
public:
    // Takes over root (null: the desktop).
    explicit ShellItemList(Pidl root = nullptr);
    ~ShellItemList() { release(); }
    ShellItemList(const ShellItemList&) = delete;
    ShellItemList& operator=(const ShellItemList&) = delete;

    // Frees the root and lets go of the folder and the allocator.
    void release();
    // The root's IShellFolder (the desktop's without a root), held while locked; 1 when one is held.
    int lockFolder();
    // 1 when no folder is held afterwards.
    int unlockFolder();
    int lockMalloc();
    int unlockMalloc();
    // Refused (with a notice) while the folder is locked; otherwise the old root goes and pidl is taken over.
    int setRoot(Pidl pidl);
    ConstPidl root() const { return rootList; }
    IShellFolder* lockedFolder() const { return folder; }

    // --- item-id lists (relative to the root unless said otherwise); the caller frees what it is given
    // with freePidl.
    Pidl specialFolder(Window* window, int csidl);
    Pidl parsePath(Window* window, const char* path);
    int freePidl(Pidl& pidl);
    // A zero-filled block from the shell's allocator.
    Pidl allocPidl(int size);
    // Bytes including the terminating zero (2 for an empty list); 0 for null.
    static int pidlSize(ConstPidl pidl);
    // Nothing but the terminating zero: the desktop, as an absolute list. False for null.
    static bool isEmptyPidl(ConstPidl pidl) { return pidl && pidlSize(pidl) <= 2; }
    Pidl concatPidls(ConstPidl first, ConstPidl second);
    Pidl copyPidl(ConstPidl pidl) { return concatPidls(nullptr, pidl); }
    // The list without its last item; null for null, an empty or a one-item list.
    Pidl parentPidl(ConstPidl pidl);
    // The part of child beyond parent (all of child when parent is null); null when child is null or not
    // longer than parent.
    Pidl relativePidl(ConstPidl parent, ConstPidl child);
    // The folder's order of two items; with one side null, 1 when only a is set, -1 when only b is.
    int comparePidls(ConstPidl a, ConstPidl b);
    int samePidl(ConstPidl a, ConstPidl b) { return comparePidls(a, b) == 0 ? 1 : 0; }

    // --- item information
    String displayName(ConstPidl pidl, unsigned flags);
    unsigned attributes(ConstPidl pidl, unsigned mask);
    // The file-system path of root + pidl ('/' separators); empty for items that have none.
    String path(ConstPidl pidl);
    int findData(ConstPidl pidl, ShellItem& record);
    int iconIndex(ConstPidl pidl, unsigned flags);
    static _IMAGELIST* systemImageList();
    static _IMAGELIST* systemSmallImageList();

    // --- enumeration: the folder stays locked from enumerate to endEnumerate.
    IEnumIDList* enumerate(Window* window, unsigned flags);
    Pidl nextItem(IEnumIDList* enumerator);
    void endEnumerate(IEnumIDList*& enumerator);

    // --- file operations through the shell, with its simple progress window. confirm 0 lets the shell
    // ask nothing. Each answers 1 for success.
    // Deletes to the Recycle Bin with allowUndo; 1 when none of the paths exists afterwards, 0 for none.
    int deleteFiles(Window* window, const CursorList<String>& paths, int confirm, int allowUndo);
    int deleteFile(Window* window, const char* path, int confirm, int allowUndo);
    // Pairs from the two lists: 0 when their lengths differ, 1 when both are empty.
    int copyFiles(Window* window, const CursorList<String>& fromPaths, const CursorList<String>& toPaths, int confirm);
    int copyFile(Window* window, const char* from, const char* to, int confirm);
    // 1 only when the shell reports success and nothing aborted, every source is gone and every target
    // exists; a pair whose source and target are the same text needs nothing.
    int moveFiles(Window* window, const CursorList<String>& fromPaths, const CursorList<String>& toPaths, int confirm);
    int moveFile(Window* window, const char* from, const char* to, int confirm);
    int renameFile(Window* window, const char* from, const char* to, int confirm);
    // Copies, moves or links catalogue item files into destinationFolder, each with its associated files
    // (same name, extensions such as ".wav;.bmp"). Answers the number of shell operations done; after a
    // move in which every move succeeded, sources is emptied.
    int transferItems(Window* window, CursorList<String>& sources, const char* destinationFolder, int move,
                      int linkMode, const char* associatedExtensions);

    // --- shortcuts
    int createLink(Window* window, const char* target, const char* description, const char* linkFile);
    String resolveLink(const char* linkFile);

private:
    Pidl absolute(ConstPidl pidl);

    int folderLocks = 0;
    IMalloc* shellMalloc = nullptr;   // held while locked
    int mallocLocks = 0;
    Pidl rootList = nullptr;          // owned; null = the desktop
    IShellFolder* folder = nullptr;   // held while locked
};

// Appends to list the items of shell's root folder that pass the extension filter (";"-separated, such as
// "*.itm;*.col"; ".*" takes every file; folders and items outside the file system always pass); the caller
// owns and frees them. Answers how many were appended.
int ShellListItems(Window* window, DynPtrArray<_ITEMIDLIST>& list, ShellItemList& shell, const char* extensions,
                   unsigned flags);
// Appends a new ShellItem for each item of folderPath whose extension is one of extensions.
int ShellListFiles(Window* window, DynPtrArray<ShellItem>& records, const char* folderPath, const char* extensions,
                   unsigned flags);
// Opens a document or starts a program as the shell does (verb "open", the working folder as its folder).
int ShellOpen(Window* window, const char* path, const char* parameters, int showCommand);
// Hands a message to the mail client's compose window (MAPI, mapi32.dll loaded for the call): subject,
// text, one attachment and one recipient, each optional. window must be given. 1 when the mail client
// took the message.
int SendMail(Window* window, const char* attachment, const char* subject, const char* text, const char* recipient);
