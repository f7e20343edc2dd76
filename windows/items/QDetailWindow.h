#pragma once
// The item quantities window: the estimator's take-off. Item folders and files on the left; the chosen
// item file loaded into a working job item (not yet the job's) on the right with its picture or 3D model,
// its dimensions and attachments and its record form; the job's items along the bottom. Adding hands the
// working item to the frame (request 1, sent) and keeps a copy on screen for the next entry; taking from
// an existing item replaces a larger like item of the job by a reduced copy (request 21). The frame makes
// the window once and activates it afterwards.

#include "controls/Panel.h"
#include "database/SelectionSet.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "framework/MdiFrame.h"
#include "windows/items/DetailLayout.h"

class Bitmap;
class CollectionListBox;
class CostRecordBar;
class Icon;
class ItemFileList;
class ItemFolderSettings;
class ItemFolderTree;
class ItemSearchBar;
class Job;
class JobItem;
class JobItemAttachmentsPage;
class JobItemListView;
class Panel;
class PushButton;
class QDetailDigitizer;
struct HWND__;
typedef HWND__* HWND;
class RecordFormPanel;
class StatusBar;
class View3DWindow;
class PartPreviewView;

enum : int {
    CmdQtyAdd = 7738,
    CmdQtyClear = 7739,
    CmdQtyNextField = 7740,
    CmdQtyPreviousField = 7741,
    CmdQtyClose = 7742,
    CmdQtyPreview = 7743,
    CmdQtyRecalculate = 7744,
    CmdQtySettings = 7745,
    CmdQtyDefaultPanes = 7746,
    CmdQtyFormMode = 7753,
    CmdQtyModel = 7754,
    CmdQtyExtraOver = 7755,
    CmdQtyCostRecord = 7766,
    CmdQtyRefresh = 7767,
    CmdQtyCostBar = 7768,
    CmdQtyTakeFrom = 7769,
    CmdQtyDigitizer = 7772,
    CmdQtyCalibrate = 7773,
    CmdQtyAddWithPages = 7774,
    CmdQtySearchBar = 7792,
    CmdQtyFocusSearch = 5871,
    CmdQtySearchAgain = 5872,
};

// The panes of the focus ring, by id.
enum : int { QtyPaneJobItems = 1, QtyPaneTree = 2, QtyPaneFiles = 3, QtyPaneAttachments = 4, QtyPaneForm = 5 };

// The default field tables (pairs of report field id and on, ending at 0).
extern const int QtyPlainFields[];
extern const int QtyCollectionFields[];
extern const int QtyCatalogueFields[];
extern const int QtyFormFields[];
extern const DetailTabDefault QtyPaneDefaults[];

class QDetailWindow : public MdiChild {
public:
    QDetailWindow(Window* client, const char* title, Job* job, ItemFolderSettings* folders, int featureFlags);
    ~QDetailWindow() override;

    using MdiChild::onCommand;

    // The frame's calls.
    void refresh(bool all, const DynPtrArray<JobItem>* items);
    void clearJobItems();
    void stopLoading();
    void showNewJobItem(JobItem* item, int flag);
    // The job list's rows of items the job is about to delete.
    void dropItemRows(const std::vector<const JobItem*>& items);
    void refreshFolders();

    // The working item takes the panes' values; 1 accepted.
    int acceptValues();
    // 0 when a straight it needs for extra over cannot be found or made.
    int linkExtraOver();
    void priceInJob();
    // Adds the working item (or the collection), or takes its quantity from an existing item; answers the
    // cost data check (0 when nothing was done).
    int addItem(bool takeFromExisting);
    // 1 when the replacement was asked of the frame and the job took it.
    int takeFromExisting(JobItem* newItem);

    // QDETAIL.BRX (the working folder's, or the path): 1 written; 1 when a file was read.
    int writeLayoutFile(const char* path = nullptr);
    int readLayoutFile(const char* path, bool apply);
    // The live state into the layout record and the list settings; the layout record onto the children.
    void storeSettings();
    void applySettings();
    // The layout sheet (command 7745).
    void runSettingsSheet();
    const String& layoutPath() const { return layoutFile; }
    SelectionSet& fieldSelection(int which);

    // Runs the window's command; answers whether it was one.
    bool runCommand(int id);
    // Loads the item file list's selection as the working item.
    void loadSelection();

    // The tablet's calls: the focused dimension (28) or count (29) field with its editor, else 0; a pane
    // to focus (0 tree, 1 files, 2 job items); a field to focus; the extra-over switch set.
    int digitizerField(HWND& editor);
    void focusDigitizerPane(int pane);
    void focusDigitizerField(int field);
    void setExtraOverFromTablet(int on);
    // The job items list's cost details of its selection.
    void showJobItemCostDetails();
    // The tablet when one was found, and whether it is switched on (command 7772).
    QDetailDigitizer* tablet() const { return digitizer; }
    bool tabletActive() const { return digitizerActive; }
    // The revision, database, extra-over and (with a tablet) scale panes, and the add buttons.
    void updateStatusBar();

    int onCommand(WindowMessage& m) override;
    int onClose(WindowMessage& m) override;
    int onMessage(WindowMessage& m) override;
    int onUpdateRequest(WindowMessage& m) override;
    void onSysColorChange() override;

    // What the tests look at.
    JobItem* workingItem() const { return working; }
    const String& workingPath() const { return workingFile; }
    const DynPtrArray<JobItem>& collectionMembers() const { return collection; }
    bool collectionMode() const { return inCollection; }
    bool catalogueFolderMode() const { return inCatalogueFolder; }
    int itemPaneKind() const { return paneKind; }
    int shownQuantity() const { return rememberedQuantity; }
    bool formMode() const { return layout.formMode != 0; }
    QDetailLayout& layoutRecord() { return layout; }
    DetailTabList& paneOrder() { return panes; }
    ItemFileList* fileList() const { return files; }
    ItemFolderTree* folderTree() const { return tree; }
    JobItemListView* jobItemList() const { return jobItems; }
    JobItemAttachmentsPage* attachmentsPage() const { return attachments; }
    RecordFormPanel* recordForm() const { return form; }
    CollectionListBox* collectionList() const { return collectionBox; }
    Window* groupC() const { return groupCPanel; }
    StatusBar* statusBar() const { return status; }
    // 3: the first part of a job item without an item object.
    PartPreviewView* partPreview() const { return partView; }
    // Where the focus ring goes from the focused window: the next pane's window (wrapping).
    Window* paneAfter(Window* focused, bool forward);
    // The pane holding the window, 0 none.
    int paneOf(Window* window) const;

private:
    void buildChildren(const char* title);
    void buildMenu();
    void updateMenu();
    int onMenuPopup(WindowMessage& m);
    int onFileSelection(WindowMessage& m);
    int onPageChange(WindowMessage& m);
    int onStatusButton(WindowMessage& m);
    void registerKeys();
    void focusInitialPane();
    void showJobItem(JobItem* item, const char* path);
    void dropWorkingItem();
    void clearPanes();
    void refillPanes(bool recompute);
    void prepareItem(JobItem& item);
    int recalculateWorking();
    void applyPanePercentages();
    void recalculate();
    void previewParts();
    void valueUpdate();
    void moveFocus(bool forward);
    void toggleSearchBar();
    void toggleCostBar();
    void showGroupCChild(Window* shown);
    Window* paneWindow(int id) const;
    const SelectionSet& selectionInUse() const;

    void switchDigitizer();
    void recalibrateDigitizer();

    Job* job;                          // not owned: the frame's
    ItemFolderSettings* folders;       // not owned
    int features;
    JobItem* working = nullptr;        // owned
    String workingFile;
    DynPtrArray<JobItem> collection{true};
    bool inCollection = false;
    bool inCatalogueFolder = false;
    int rememberedQuantity = 0;
    int paneKind = 0;
    Bitmap* picture = nullptr;         // owned
    bool busy = false;
    bool filling = false;
    bool reloadLock = false;
    bool closed = false;
    String scratchFile;
    SelectionSet plainFields;
    SelectionSet collectionFields;
    SelectionSet formFields;
    SelectionSet catalogueFields;
    QDetailLayout layout;
    DetailTabList panes;
    String layoutFile;

    StatusBar* status = nullptr;       // children from here on
    PushButton* addButton = nullptr;
    PushButton* takeButton = nullptr;
    PushButton* previewButton = nullptr;
    PushButton* recalculateButton = nullptr;
    Panel* groupAPanel = nullptr;
    ItemFileList* files = nullptr;
    ItemSearchBar* search = nullptr;
    ItemFolderTree* tree = nullptr;
    Panel* groupBPanel = nullptr;
    Panel* groupCPanel = nullptr;
    JobItemAttachmentsPage* attachments = nullptr;
    CollectionListBox* collectionBox = nullptr;
    RecordFormPanel* form = nullptr;
    Panel* picturePane = nullptr;
    View3DWindow* view3d = nullptr;
    PartPreviewView* partView = nullptr;
    CostRecordBar* costBar = nullptr;
    JobItemListView* jobItems = nullptr;
    Icon* windowIcon = nullptr;        // owned
    QDetailDigitizer* digitizer = nullptr; // owned; only when the tablet opened
    bool digitizerActive = false;
};
