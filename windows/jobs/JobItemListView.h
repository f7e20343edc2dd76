#pragma once
// The open job's items as a list: one row per job item with its report-field columns and its picture (its
// icon file, else the item drawn), and the item menu through which the user asks the frame to open, edit,
// delete, duplicate, print, export, nest or cost the selected items. Pictures are made row by row on the
// user-interface thread at a worker's request, after the rows are shown.

#include "foundation/String.h"
#include "windows/jobs/DetailListView.h"

#include <cstdint>
#include <vector>

class JobItem;
class OneShotTimer;
class PartCheckDialog;
class ProgressBox;

enum : int {
    CmdItemOpen = 7716,
    CmdItemEditParts = 7717,
    CmdItemToCatalogue = 7718,
    CmdJobItemDelete = 7719,
    CmdJobItemProperties = 7720,
    CmdItemDxf = 7721,
    CmdItemPartCheck = 7722,
    CmdItemCostDetails = 7748,
    CmdItemAutoNest = 7751,
    CmdItemExport = 7753,
    CmdItemRevisionDelete = 7770,
    CmdItemDuplicate = 7771,
    CmdItemSpecification = 7777,
    CmdItemPrint = 7790,
    CmdItemPrintPreview = 7791,
    CmdItemQuantityChange = 7827,
    CmdItemNcFirst = 7950,
    ItemNcEntryLimit = 49,
    MsgItemRowIcon = 32791,      // sent by the icon worker: make the picture of row wParam
};

// The NC submenu's entries of an item: one per part among its first 49 whose NC file is named, each with
// its part index. With none the submenu holds one disabled entry.
struct ItemNcEntry {
    int partIndex = 0;
    String text;
};
std::vector<ItemNcEntry> ItemNcEntries(const std::vector<String>& partNcFiles);
// The NC file of each of the item's parts: the program a part formed apart was written to, else empty.
std::vector<String> ItemPartNcFiles(const JobItem& item);

class JobItemRow : public ListViewItem {
public:
    JobItemRow(ListView* owner, JobItem* item);

    JobItem* item() const { return static_cast<JobItem*>(data); }

    String itemName;
    String iconPath;       // the icon file name as last used for the row
    int itemNumber = 0;    // the job's running number of the item when the row was texted
};

class JobItemListView : public DetailListView {
public:
    // The first image of item pictures; below are the standard images.
    static constexpr int FirstPicture = 7;

    JobItemListView(Window* parent, LayoutRule* rule, unsigned style, int controlId, Window* frameWindow, Job* job,
                    int featureFlags);
    ~JobItemListView() override;

    // A new item of the job: its row appended (when it passes the filter), sorted in, shown.
    void addItem(JobItem* item, int refreshAll);
    // The cost record choice the rows are filtered by (the owner's int; null or below 0: every record).
    void setGroupFilter(const int* choice) { groupFilter = choice; }
    // Whether the item is listed.
    bool passesFilter(const JobItem* item) const;
    // Rows brought in line with the listed items (null: the job's items).
    void updateRowsFor(const DynPtrArray<JobItem>* list);
    void stopIconWorker();
    bool iconWorkerRunning() const;
    // The box of the running icon pass (null when none runs); it shows itself only after a long while.
    ProgressBox* iconProgressBox() const { return iconBox; }
    // The rows of items about to leave the job go at once, before the job deletes the items.
    void dropRowsOf(const std::vector<const JobItem*>& items);
    // The picture of the row (the worker's request, also called directly).
    void makeRowIcon(int displayIndex);
    // The cache's entries and how often a row found its picture there.
    int iconCacheSize() const { return int(iconCache.size()); }
    int iconCacheHits() const { return cacheHits; }
    // Every row's picture made at once, without the worker (the benchmark's and the tests' pass).
    void makeAllIcons();
    // The row of the item, -1 none.
    int rowOfItem(const JobItem* item);
    // The selected rows' items that are still in the job, in display order.
    std::vector<JobItem*> selectedItems();
    // Their places in the job's item list.
    std::vector<int> selectedIndexes();
    // Whether AutoNest runs, as the frame answers (code 24).
    bool autoNestRunning();
    // The item menu as it would open now (the caller's).
    Menu* buildItemMenu();
    void fillItemMenu(Menu& menu);
    // The parts of the selected items that fail the part check, in the part check dialog; asked from the
    // menu, a check that finds nothing says so.
    void runPartCheck(bool fromMenu);
    // The part check dialog while it exists (null: none).
    PartCheckDialog* partCheckDialog() const { return partCheck; }
    // A part check dialog the user closed is destroyed; one still open is shown or hidden.
    void showPartCheck(bool visible);

    void rebuild(int keepWidths) override;
    void loadRows() override;
    void updateRows() override { updateRowsFor(nullptr); }
    void refreshRows(int withHeadings) override;
    void setupColumns() override;
    String columnsTitle() override;
    void setCurrentObject(void* object) override;
    bool runCommand(int id) override;
    bool fillItemContextMenu(Menu& menu) override;
    void onItemActivate() override;
    void onDeleteKey() override;
    void onDestroy() override;

private:
    struct IconCacheEntry {
        String path;
        int image = -1;
        uint64_t fileTime = 0;
    };
    class IconPass;

    JobItemRow* rowAt(int displayIndex) { return static_cast<JobItemRow*>(itemAt(displayIndex)); }
    void textRow(int displayIndex);
    int appendRow(JobItem* item);
    int standardImage(const JobItem* item) const;
    void addStandardImages();
    void resortRows();
    void startIconWorker();
    int onRowIcon(WindowMessage& m);
    static int onRefreshTimer(void* self);
    bool jobHasRevisions() const;
    void postDelete(int whole);
    void showCostDetails();
    void duplicateItems();
    // After Duplicate with names given: the copies whose name another item has are listed in one question;
    // Yes counts their names on until each is free.
    void checkCopyNames(const std::vector<JobItem*>& copies);
    void changeSpecification();
    void changeQuantity();
    void showNcProgram(int partIndex);
    // The part check dialog after the rows changed: gone when the user closed it, else listed again.
    void followPartCheck();

    std::vector<IconCacheEntry> iconCache;
    OneShotTimer* refreshTimer = nullptr;   // owned
    int pendingFullRefresh = 0;
    const int* groupFilter = nullptr;       // not owned
    IconPass* iconPass = nullptr;           // owned: what the box's worker runs
    ProgressBox* iconBox = nullptr;         // owned: shown only when the pass takes long
    int cacheHits = 0;
    int lastAnswer = 0;                     // the last code 24 answer
    PartCheckDialog* partCheck = nullptr;   // owned
};
