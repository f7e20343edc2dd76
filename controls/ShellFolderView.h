#pragma once
// A list of one shell folder as the system's file windows show it: names, system icons, sizes and dates,
// folders and files together, shortcuts to folders taken for folders, optionally only files of given
// extensions. The user opens folders and shortcuts in it; the parent window is told (lParam always the
// view):
//   0x8014 posted, wParam the view's id: a folder (or a shortcut to one) was activated and is usually shown
//          now;
//   0x8015 posted, wParam the view's id: a file was activated; the view does nothing itself;
//   0x8016 sent, wParam 1 / 0: an item became selected / deselected; posted, wParam the view's id: the
//          contents were reloaded while an item was selected (the selection is gone).
// Extensions compare exactly, case included: ".ITM" is not ".itm".

#include "controls/ListView.h"
#include "framework/ShellItem.h"
#include "framework/ShellItemList.h"

enum : unsigned {
    MsgFolderOpened = 0x8014,
    MsgFileActivated = 0x8015,
    MsgFolderSelection = 0x8016,
};

class ShellFolderViewItem : public ListViewItem {
public:
    // Takes over pidl (relative to the view's folder); frees it when the row goes.
    ShellFolderViewItem(ListView* owner, const char* displayName, int image, Pidl pidl, unsigned attributes);
    ~ShellFolderViewItem() override;

    Pidl pidl;
    // SFGAO_LINK | SFGAO_FOLDER | SFGAO_FILESYSTEM, with the folder bit for shortcuts that lead to folders.
    unsigned attributes;
    ShellItem record;     // the find data: name, size, times (zero when the shell had none)
    String fileName;      // the name part of the item's file-system path
};

class ShellFolderView : public ListView {
public:
    // Child form: shows startPath (the desktop without one) filtered by the comma-separated extensions.
    ShellFolderView(Window* parent, LayoutRule* rule, unsigned style, int controlId, const char* startPath,
                    const char* extensions);
    // Dialog-item form: shows nothing until told to browse. With noFolderEntry, activating a folder only
    // tells the parent.
    static ShellFolderView* constructForItem(Window* dialog, int itemId, int noFolderEntry);
    ~ShellFolderView() override;

    using ListView::onNotify;

    void refill() override;
    void onItemDeselected(const ListItemChange& change) override;
    void onItemSelected(const ListItemChange& change) override;
    void onItemActivate() override;
    int compareItems(const ListViewItem& a, const ListViewItem& b, int column) override;
    bool onColumnClick(int column) override;

    // Entries such as "*.itm, .col" become ".itm" and ".col"; ".*" takes every file.
    void setFilter(const char* extensionsText, bool reload);
    // A folder or a file path (a file shows its folder with the file selected: answer 1), or a path
    // relative to the folder shown; a shortcut file leads to its target. 0 when nothing could be found.
    int browse(const char* path);
    // Shows the folder of an absolute item-id list; with adopt the view takes the list over, else it copies.
    int browsePidl(Pidl pidl, bool adopt);
    // The same with the list always copied; with adopt the given list is freed.
    int browseAbsolute(Pidl pidl, bool adopt);
    // A sub-folder given relative to the folder shown; with adopt the given list is freed.
    int browseChild(Pidl pidl, bool adopt);
    // Shows the folder above; at the desktop answers 0 and, with warn, says so.
    int goUp(bool warn);
    // Reloads the folder.
    int refresh();
    // The folder's file-system path ending in '/', empty at the desktop and outside the file system.
    String currentFolder();
    ConstPidl rootPidl() const { return shell.root(); }
    int hasRoot() const { return shell.root() ? 1 : 0; }
    // index: a display index, or the first selected row when negative.
    int isFileAt(int index);
    String itemPath(int index);
    int selectedIndex() { return firstSelected(); }
    int selectItem(int index);
    // onItemActivate when exactly one item is selected; 0 otherwise.
    int activateSelection();
    ShellFolderViewItem* folderItemAt(int index);

    // Message 0x8016 from any control, on the parent.
    template <class T, class U> int onSelectionChange(T* target, int (U::*handler)(WindowMessage&))
    {
        return parent() ? parent()->addHandler(target, handler, MsgFolderSelection) : 0;
    }

private:
    ShellFolderView(Window* dialog, int itemId, int noFolderEntry);
    // The new folder (owned by the view from here on; null = the desktop) with a fresh listing.
    int showFolder(Pidl root);
    void postToParent(unsigned message, WPARAM wParam);

    DynPtrArray<String> extensions;   // owning
    int noFolderEntry = 0;
    ShellItemList shell;              // its root is the folder shown; null the desktop
};
