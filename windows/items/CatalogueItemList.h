#pragma once
// The item file list of the catalogue view: besides listing the catalogue folder it turns the user's
// choices into requests to the main frame. Activating rows adds their files to the open job (request 2);
// without a job a user with the right to edit items opens the item instead (request 5). Every request is
// posted to the frame's MDI client, which carries it out and deletes it.

#include "windows/items/ItemFileList.h"

// What the list asks of the frame's job holder.
class CatalogueJobHolder {
public:
    virtual ~CatalogueJobHolder() = default;
    virtual bool jobIsOpen() const = 0;
};

enum : int {
    CmdCatalogueAddToJob = 7712,
    CmdCatalogueOpen = 7710,
    CmdCatalogueOpenPartEditor = 7752,
    CmdCatalogueOpenAsNew = 7714,
    CmdCatalogueNewCollection = 7713,
    CmdCatalogueNewCatalogue = 7819,
    CmdCatalogueImportParts = 7707,
    CmdCatalogueConvertPartFiles = 7749,
    CmdCatalogueConvertPartFilesSecond = 7750,
};

// Feature bits of the catalogue lists.
enum : int { CatalogueOpenPartEditor = 0x100, CatalogueEditing = 0x200 };

// The right to open catalogue items for editing.
constexpr unsigned RightEditItems = 16;

class CatalogueItemList : public ItemFileList {
public:
    CatalogueItemList(Window* parent, LayoutRule* rule, unsigned style, int controlId, Window* frameClient,
                      CatalogueJobHolder* jobs, int featureFlags);

    // Request 2 with the paths of the selected rows, in the order they were selected.
    void requestAddItems();
    // Request 5 for the current row: no job item, the row's path, the mode and the flag.
    void requestOpen(int mode, int flag);
    // Request 11 for the folder shown: the part import, whose items become item files there (kinds 15),
    // or the part file conversion into it (16, or 32 for its second form).
    void requestPartImport(int kinds = 15);
    // A new .COL or .CAL folder in the folder shown; answers its path, empty when none was made.
    String newFolder(int kind);
    // The first free name of a new collection or catalogue folder.
    String newFolderName(int kind);

    bool runCommand(int id) override;
    void onItemActivate() override;
    bool fillItemContextMenu(Menu& menu) override;
    bool fillBackgroundContextMenu(Menu& menu) override;

private:
    bool jobOpen() const { return jobs && jobs->jobIsOpen(); }

    Window* client;               // not owned: the frame's MDI client
    CatalogueJobHolder* jobs;     // not owned
};
