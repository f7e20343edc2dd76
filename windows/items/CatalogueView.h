#pragma once
// The main frame's one window on the item catalogue: the registered folders as a tree on the left; on the
// right a tool bar over the catalogue item list; the item search bar above the tree. It refers to the
// frame's item folder settings and job holder and hands the list the frame's MDI client for its requests.

#include "framework/MdiFrame.h"

class CatalogueItemList;
class CatalogueJobHolder;
class ItemFolder;
class ItemFolderSettings;
class ItemFolderTree;
class Icon;
class ItemSearchBar;
class Panel;
class ToolBarHost;
class ToolBar;

enum : int {
    CmdCatalogueToggleTools = 5990,
    CmdCatalogueToggleSearch = 5991,
    CmdCatalogueNewFolder = 7703,
    CmdCatalogueDeleteFolder = 7704,
    CmdCatalogueFolderProperties = 7705,
    CmdCatalogueFocusSwitch = 7736,
    CmdCatalogueRefresh = 5829,
    CmdCatalogueFocusSearch = 5871,
    CmdCatalogueSearchAgain = 5872,
    CmdCatalogueTemplateExport = 7785,
};

class CatalogueView : public MdiChild {
public:
    // featureFlags: 0x100 the list's part-editor entry, 0x200 the catalogue's editing commands.
    CatalogueView(Window* client, const char* title, ItemFolderSettings* settings, CatalogueJobHolder* jobs,
                  int featureFlags);
    ~CatalogueView() override;

    using MdiChild::onCommand;

    // The frame's calls.
    bool storeFolders();
    ItemFolder* selectedFolder();
    void refreshFolders(ItemFolder* folder);
    void refreshList();
    void refreshAll();

    int onCommand(WindowMessage& m) override;
    int onUpdateRequest(WindowMessage& m) override;
    int onClose(WindowMessage& m) override;
    int onChildNotice(WindowMessage& m) override;
    int onConsoleCommand(ConsoleLine* line) override;
    // The typed line as the console hands it over; answers whether it was one of the view's commands.
    bool runTypedCommand(Window* console, const char* text);

    CatalogueItemList* itemList() const { return list; }
    ItemFolderTree* folderTree() const { return tree; }
    ItemSearchBar* searchBar() const { return searchTools; }
    ToolBar* toolBar() const { return tools; }
    int sortEntryCount() const { return sortEntries; }
    // The command of the view; answers whether it was one.
    bool runCommand(int id);
    // The folder shown, with the database's choice lists, for the outside data-entry program.
    void exportTemplates();

private:
    void buildMenu();
    // The menu's states and the sort entries, one per column of the list, before the menu opens.
    void updateMenu();
    int onMenuPopup(WindowMessage& m);
    void showBar(Window* bar, bool shown);

    ItemFolderSettings* settings;   // not owned: the frame's
    int featureFlags;
    Panel* group = nullptr;         // children from here on
    ToolBarHost* divider = nullptr; // between the folder tree and the group, bound to the settings' split
    ToolBar* tools = nullptr;
    CatalogueItemList* list = nullptr;
    ItemSearchBar* searchTools = nullptr;
    ItemFolderTree* tree = nullptr;
    Icon* windowIcon = nullptr;     // owned; this window's own, not its class's (other children share that)
    bool closed = false;
    int sortEntries = 0;            // entries of the sort submenu built last
};
