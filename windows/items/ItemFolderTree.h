#pragma once
// The registered item folders as a tree under one root item: each folder's state shown by its icon,
// selecting one shows it in the file list, and the user enables, disables, deletes, renames and moves the
// registrations. Folders on disk are never touched: only their registration in FOLDERS.INI changes.

#include "controls/TreeView.h"

#include <vector>

class ItemFileList;
class ItemFolder;
class ItemFolderSettings;

enum : int {
    CmdFolderNew = 5805,
    CmdFolderDelete = 5806,
    CmdFolderProperties = 5807,
    CmdFolderToggle = 5808,
};

// The image of a folder's state (root item: none), and whether the file list may show it.
int FolderStateImage(const ItemFolder* folder);
bool FolderIsShowable(const ItemFolder* folder);

class ItemFolderTree : public TreeView {
public:
    ItemFolderTree(Window* parent, LayoutRule* rule, unsigned style, int controlId, ItemFolderSettings* settings,
                   ItemFileList* fileList);
    ~ItemFolderTree() override;

    using TreeView::onCommand;

    // Deletes every item and adds the root and the settings' folders depth first; with selectSaved the
    // settings' selected folder is selected. Answers the number of folder items.
    int fillTree(bool selectSaved);
    // The tree again from the settings, the selected folder kept when it is still there.
    void refill();
    bool selectFolder(ItemFolder* folder);
    bool ensureVisible(ItemFolder* folder);
    ItemFolder* selectedFolder();
    void setReadOnlyTree(bool on) { readOnlyTree = on; }
    void setFileList(ItemFileList* list) { fileList = list; }
    ItemFileList* itemFileList() const { return fileList; }
    ItemFolderSettings* folderSettings() const { return settings; }
    // The settings take the tree's order (and, when asked, its selection) and are written; answers whether
    // the file was written (the settings file tells the user when it could not be).
    bool storeSettings(bool takeSelection);

    // The folder commands; answers whether it was one of them.
    bool runCommand(int id);
    int onCommand(WindowMessage& m) override;

    bool fillItemContextMenu(Menu& menu, TreeItem& item) override;
    bool acceptLabelEdit(TreeItem& item, const char* text, int maximumLength) override;
    bool allowLabelEdit(TreeItem& item) override;
    void onItemDeleted(TreeItem& item) override;
    bool canDropOn(TreeItem& dragged, TreeItem& target) override;
    bool confirmDrop(TreeItem& dragged, TreeItem& target) override;

private:
    int onSelectionChanged(WindowMessage& m);
    void showSelection();
    void addBranch(ItemFolder* folder, TreeItem* parentItem, bool selectSaved);
    void setIcons();
    void toggleSelected();
    void deleteSelected();
    void newFolder();
    void editSelected();
    // Registers every sub-folder of the folder's path on disk below it, depth first.
    void addSubFoldersFromDisk(ItemFolder* folder, TreeItem* item);
    // Enables or disables the item's folder, and its descendants when the user says so.
    void setEnabled(TreeItem& item, bool enabled, bool askAboutChildren);

    ItemFolderSettings* settings;   // not owned
    ItemFileList* fileList;         // not owned
    bool readOnlyTree = false;
    bool suspended = false;
};
