#pragma once
// The folder chooser above file lists: the desktop, its first-level entries and the drives, plus the chain
// of folders down to the folder shown, each with its system icon and indented by its depth. It can steer a
// shell folder view and follow it. Each item's data is the folder's absolute item-id list, owned here.
// Bound to a String: the selected folder's path.

#include "controls/IconComboBox.h"
#include "framework/ShellItemList.h"

#include <vector>

class ShellFolderView;

class FolderComboBox : public IconComboBox {
public:
    // The folder of path and all its subfolders, then the variable's folder selected.
    FolderComboBox(Window* parent, int itemId, const char* path, String* variable);
    // The standard entries; with a view the combo shows the view's folder, follows it, and makes it browse
    // to the folder chosen here; a click on upButton makes the view go one level up.
    FolderComboBox(Window* parent, int itemId, ShellFolderView* view, Window* upButton);
    ~FolderComboBox() override;

    int save() override;
    int load() override;

    // Appends the folder under its own label at indent 0; 0 when the path cannot be parsed.
    int addPath(const char* path, const char* label);
    // The folder and all its subfolders; the number of folders added.
    int addPathTree(const char* path);
    // The item's index; -1 when the folder is not listed, -2 when the path cannot be parsed.
    int selectPath(const char* path);
    // The selected folder's file-system path ('/' separators); empty when none.
    String selectedPath();
    // Drops the items of a previous path and lists the chain down to the folder (an absolute list, not
    // taken over), selecting it; null selects the desktop.
    void showFolder(ConstPidl folder);
    // Rebuilds the desktop, its entries and the drives.
    void fillStandard();

    int depthBelowDrives() const { return baseDepth; }
    ConstPidl itemPidl(int systemIndex);

private:
    // The subfolders' absolute lists (the caller's) in the shell's order; null parent: the desktop's.
    std::vector<Pidl> childFolders(ConstPidl parentFolder);
    // Inserts the parent's subfolders (null: the desktop's) from start on, in the shell's order; the count.
    int addChildren(ConstPidl parentFolder, int start, int indent);
    int addTree(ConstPidl folder, int indent);
    // An item for the absolute list (taken over, freed when the item cannot be inserted) with its name (or
    // the label) and small system icon; the system index or -1.
    int insertFolder(Pidl folder, int indent, int index, const char* label = nullptr);
    int findPidl(ConstPidl folder);
    void releaseItem(int systemIndex);
    void releaseAll();

    int onFolderOpened(WindowMessage& m);
    int onSelectionChange(WindowMessage& m);
    int onUpClicked(WindowMessage& m);

    ShellItemList shell;               // rooted at the desktop
    ShellFolderView* view = nullptr;   // not owned
    Window* upButton = nullptr;        // not owned
    Window* viewParent = nullptr;      // where the view's notices arrive
    int baseDepth = 0;
};
