#pragma once
// The tree of shell folders below a root (the desktop or a given folder). Each branch is filled when it
// is opened and emptied when it is closed; a folder watcher keeps the shown folders in step with the disk;
// a linked folder list can follow the selection; the bound String holds the selected folder as a path with
// '/' separators and a closing '/'.
//
// Every item carries as data the absolute item-id list of its folder, owned by the tree; its image is the
// folder's small system icon and its flag is 1.

#include "controls/TreeView.h"
#include "framework/ShellItemList.h"

class ShellFolderView;
class ShellFolderWatcher;

class TreeList : public TreeView {
public:
    // Dialog-item form. The root is the initial path's folder, else the desktop; then the bound String is
    // loaded. With watchChanges a watcher follows the folders shown.
    TreeList(Window* dialog, int itemId, String* bound, const char* initialPath, bool watchChanges);
    ~TreeList() override;

    void onDestroy() override;
    int save() override;
    int load() override;
    void onExpanding(TreeItem& item) override;
    void onCollapsed(TreeItem& item) override;
    void onItemDeleted(TreeItem& item) override;

    // The root from a file-system path; an unknown path gives the desktop.
    void setRootPath(const char* path);
    // Clears the tree and shows the folder of the absolute list (null: the desktop) as the one top item;
    // with owned the tree frees the list.
    void setRoot(Pidl idList, bool owned);
    // A top-level item for a special folder (its shell folder code) or an absolute list, with the text
    // given or the folder's display name; inserted last, without an expand mark.
    TreeItem* addSpecialFolder(int folderCode, const char* text);
    TreeItem* addFolderItem(ConstPidl idList, const char* text);
    // The selected folder's path ('/' separators, ending in '/'); empty when nothing is selected or the
    // item is no file-system folder.
    String selectedPath();
    // Selects the folder of the path as selectId does (with expand the folder is opened too); 0 for an empty
    // path or one that cannot be parsed.
    int selectByText(const char* path, bool expand);
    // Opens every level from the top item down to the folder of the absolute list and selects it; stops
    // quietly at the first level not found. Answers 1 when the folder itself was selected.
    int selectId(ConstPidl idList);
    // Brings every shown branch up to date with the disk.
    void refresh();

    void setLinkedView(ShellFolderView* view) { linkedView = view; }
    ShellFolderWatcher* folderWatcher() const { return watcher; }
    ConstPidl rootId() const { return rootList; }
    static ConstPidl idOf(const TreeItem& item) { return static_cast<ConstPidl>(item.data); }
    // The item showing the folder of an absolute list, null when it is not shown.
    TreeItem* findFolder(ConstPidl idList);

private:
    int onSelectionChanged(WindowMessage& m);
    int onFolderChanged(WindowMessage& m);
    void clearTree();
    // A new item for a folder (the absolute list is taken over) under parent, placed by the folder's order.
    TreeItem* insertFolder(TreeItem& parent, ShellItemList& folder, ConstPidl child, Pidl absolute, bool shellOrder);
    bool keepsShellOrder(ConstPidl folder);
    void fillBranch(TreeItem& item);
    void bringUpToDate(TreeItem& item);
    unsigned attributesOf(ConstPidl absolute, unsigned mask);

    Pidl rootList = nullptr;        // owned when ownsRoot
    bool ownsRoot = false;
    bool watchChanges = false;
    ShellFolderWatcher* watcher = nullptr;   // a child window, deleted here
    ShellFolderView* linkedView = nullptr;   // not owned
    bool syncing = false;
    ShellItemList shell;            // the desktop: the allocator and the item-id operations
    Pidl drivesList = nullptr;      // owned: My Computer and Network keep the shell's order of their items
    Pidl networkList = nullptr;     // owned
};
