#pragma once
// The document windows of the item folders and the part editor, which lie above the frame: the frame opens
// the catalogue view, the job item window and the part editor, and keeps the installation's item folder
// settings, only through these entries. The item windows fill theirs at start-up (InstallFrameItemWindows),
// the part editor its own (InstallFramePartEditor), the sheet windows the remnant library and the NC
// program window (InstallFrameSheetWindows); without them the frame opens none of those windows and keeps
// no folder settings.

#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <vector>

class ItemFolder;
class ItemFolderSettings;
class JobItem;
class Machine;
class ItemWindowRequest;
class Job;
class MdiChild;
class MdiClient;
class NestOptions;
class RemnantRecord;
class RenameSet;
class ReportSettings;
class Sheet;
class Window;

// What the frame knows of an item it hands to the part editor; the editor makes its own request of it.
struct PartEditorOrder {
    JobItem* item = nullptr;     // the editor takes it when it came from a file or is new (addToJob)
    String path;                 // the item file, or the folder a new item is saved into; empty: the job's item
    Job* job = nullptr;          // the open job, or none
    int addToJob = 0;            // the item is new and joins the job when saved
    int askFileName = 0;         // saving asks for the file's name
    int readOnly = 0;
    int closeFlags = 0;          // 0x80: an item opened as new (discarding asks)
    int initialMode = 0;         // 0 inspection, 9 drafting
    ReportSettings* reportSettings = nullptr;
};

struct FrameWindowService {
    // The installation's item folder settings (FOLDERS.INI at the path), made and loaded; the frame frees
    // them with freeItemFolders when it closes.
    ItemFolderSettings* (*loadItemFolders)(const char* settingsPath) = nullptr;
    void (*freeItemFolders)(ItemFolderSettings* folders) = nullptr;
    // The catalogue view as a new child of the client, titled, on the folders; it asks the job whether one
    // is open.
    MdiChild* (*openCatalogueView)(MdiClient* client, const char* title, ItemFolderSettings* folders, const Job* job) =
        nullptr;
    // The catalogue view's list shows its folder's files again; its part import of the folder it shows
    // (a request to the frame).
    void (*refreshCatalogueList)(MdiChild* catalogueView) = nullptr;
    void (*startCataloguePartImport)(MdiChild* catalogueView) = nullptr;
    // The job item window, made for the request (which it copies).
    MdiChild* (*openJobItemWindow)(MdiClient* client, const ItemWindowRequest& request) = nullptr;
    // The items of the estimating folder of the working folder's FOLDERS.INI as new job items (the caller's);
    // false when the installation names no estimating folder.
    bool (*loadEstimatingItems)(std::vector<JobItem*>& items) = nullptr;
    // The part editor: the open one (the frame's, or null) is activated and takes the order, else a new one
    // opens on the client. Answers the editor, null when none could open (the order's item is then still
    // the caller's).
    MdiChild* (*openPartEditor)(MdiClient* client, MdiChild* openEditor, const PartEditorOrder& order) = nullptr;
    // The item folder browser in its save form: the path chosen, empty when closed without one; with an
    // empty suggestion the folder alone is asked for (several items are saved under their own names), as
    // the folder's path ending in '/'. Without it the frame's own save dialog asks.
    String (*chooseItemFile)(MdiClient* client, const char* title, const char* suggestion,
                             ItemFolderSettings* folders, const char* fileType) = nullptr;
    // The rename dialog for a group of imported items of one name, and the item material dialog over
    // items without material; without them the names and materials stay as they came.
    void (*renameItems)(MdiClient* client, const std::vector<JobItem*>& group, int addToJob) = nullptr;
    void (*chooseItemMaterials)(MdiClient* client, const std::vector<JobItem*>& items) = nullptr;
    // The NC program window on the file, read back for the machine (null: the current machine), as a new
    // child of the client; null when none could open. The sheet windows fill it at start-up.
    MdiChild* (*openNcProgramWindow)(MdiClient* client, const char* path, const Machine* machine) = nullptr;
    // The items view as a new child of the client, titled, over the job; its lists' layout file lives in the
    // folder.
    MdiChild* (*openItemsView)(MdiClient* client, const char* title, Job* job, const char* folder) = nullptr;
    // The part file conversion into the catalogue folder (form 0 or 1): the files chosen, converted and
    // summed up; answers the items written. The catalogue view shows an item folder (null: its list is
    // shown again), with refreshFolders its tree rebuilt first.
    int (*convertPartFiles)(MdiClient* client, ItemFolderSettings* folders, const char* folder, int form) = nullptr;
    void (*showCatalogueFolder)(MdiChild* catalogueView, ItemFolder* folder, int refreshFolders) = nullptr;
    // The item quantities window as a new child of the client, titled, over the job and the folders.
    MdiChild* (*openQuantitiesWindow)(MdiClient* client, const char* title, Job* job, ItemFolderSettings* folders) =
        nullptr;
    // A job item the frame added shown in the items view's or the quantities window's list.
    void (*showNewJobItem)(MdiChild* window, JobItem* item) = nullptr;
    // The items view's or the quantities window's rows of items the job is about to delete go first.
    void (*dropJobItemRows)(MdiChild* window, const std::vector<const JobItem*>& items) = nullptr;
    // The remnant library as a new child of the client, titled.
    MdiChild* (*openRemnantLibrary)(MdiClient* client, const char* title) = nullptr;
    // The remnant window as a new child of the client on a remnant read from its file: the window takes
    // the sheet and the record (and deletes them) in every case.
    MdiChild* (*openRemnantWindow)(MdiClient* client, Sheet* sheet, RemnantRecord* record, const char* path) = nullptr;
    // The open remnant window shows another remnant (taking the sheet and the record in every case); false
    // when the user kept the one shown.
    bool (*showRemnantInWindow)(MdiChild* window, Sheet* sheet, RemnantRecord* record, const char* path) = nullptr;
    // The job window, modal, on the project folder: the job file chosen, empty when closed without one.
    // showAtStart is its check box's variable (null hides the box); recent the recent files it offers,
    // replaced by its own list when a file was chosen. The job windows fill it at start-up
    // (InstallFrameJobWindows).
    String (*chooseJobFile)(Window* owner, const char* folder, int* showAtStart, DynPtrArray<String>* recent) =
        nullptr;
    // The sheets window as a new child of the client on the nesting options and the job, showing the sheet
    // (null: the first of its first material), its requests sent to the target.
    MdiChild* (*openSheetsWindow)(MdiClient* client, NestOptions* options, Job* job, Sheet* sheet,
                                  Window* requestTarget) = nullptr;
    // The sheet at the index of the job's sheets shown in it; the sheet it shows (null: none); shown again
    // after the job changed (full: its material and sheet lists too); its selection put down before the
    // job is saved or changed.
    void (*showSheetsWindowSheet)(MdiChild* window, int index) = nullptr;
    Sheet* (*sheetsWindowSheet)(MdiChild* window) = nullptr;
    void (*refreshSheetsWindow)(MdiChild* window, int full) = nullptr;
    void (*putDownSheetsWindowSelection)(MdiChild* window) = nullptr;
    // The rename dialog, modal over owner: the renamed records carried into the item files of the enabled
    // folders and the job files under jobRoot. 1 when confirmed; 0 at once when the set holds no rename.
    int (*runRenameDialog)(Window* owner, const RenameSet& renames, ItemFolderSettings* folders,
                           const char* jobRoot) = nullptr;
    // The sheets window's own line in the about box.
    String (*sheetsWindowVersionText)() = nullptr;
};
FrameWindowService& TheFrameWindowService();
