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
    CmdCatalogueNewPartsList = 5895,
    CmdCatalogueExportDxf = 7715,
    CmdCatalogueApplySpecifications = 7786,
    CmdCatalogueNewPartItem = 7708,
    CmdCatalogueNewDrawnItem = 7709,
    CmdCatalogueNewUserItem = 7817,
    CmdCatalogueNewRectangularEnd = 7760,
    CmdCatalogueNewOnormRectangularStraight = 7763,
    CmdCatalogueNewRectangularStraight = 7756,
    CmdCatalogueNewRoundEnd = 7761,
    CmdCatalogueNewOnormRoundStraight = 7764,
    CmdCatalogueNewRoundStraight = 7757,
    CmdCatalogueNewOvalEnd = 7794,
    CmdCatalogueNewOnormOvalStraight = 7795,
    CmdCatalogueNewOvalStraight = 7793,
};

// Feature bits of the catalogue lists.
enum : int { CatalogueSpecifications = 0x20, CatalogueOpenPartEditor = 0x100, CatalogueEditing = 0x200 };

class JobItem;

// The user-defined items the catalogue makes by hand, in the order of its Special menu: the command, its
// menu text, the pattern number, the category bits beside 32 and the ONorm code of the item.
struct CatalogueUserItem {
    int command;
    int text;
    int pattern;
    int categoryBits;
    int onormCode;
};
const CatalogueUserItem* CatalogueUserItems(int& count);
// A new job item named name in folder (with its '/') for one of those commands, holding its free item with
// the dimensions, connectors and seam of its shape; null for another command.
JobItem* MakeCatalogueUserItem(int command, const String& folder, const String& name);
// A new drawn item: category 1 and one empty part of kind 33, for the part editor.
JobItem* MakeCatalogueDrawnItem(const String& folder, const String& name);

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
    // The first free name of a new item in the folder shown: message 136, then with 2 to 98 behind it;
    // when all are taken, the 98th.
    String newItemName() const;
    // Request 5 for a new user-defined item of the command (mode 1, flag 0), or a drawn item (flag 1).
    bool requestNewItem(int command);
    // The item properties on a new part item; OK saves it as folder + name + ".ITM" (request 9, sent).
    // Answers whether it was handed to the frame.
    bool newPartItem();
    // The row's item file in a new job item with a new active parts list of its values, for the item window
    // (request 5, mode 6); an unreadable file is reported.
    bool requestPartsList();
    // Request 14 with the selected paths.
    void requestExportDxf();
    // The selected item files take the specifications chosen for them, in place; the items left as they
    // were are listed in one message. Answers that report, empty when all took them or on Cancel.
    String applySpecifications();

    bool runCommand(int id) override;
    void onItemActivate() override;
    bool fillItemContextMenu(Menu& menu) override;
    bool fillBackgroundContextMenu(Menu& menu) override;

private:
    void fillSpecialMenu(Menu& menu);
    bool jobOpen() const { return jobs && jobs->jobIsOpen(); }

    Window* client;               // not owned: the frame's MDI client
    CatalogueJobHolder* jobs;     // not owned
};
