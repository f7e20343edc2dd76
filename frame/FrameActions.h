#pragma once
// The frame's job actions on items, item files, part imports, sheets, AutoNest and sheet NC output. They
// reach the frame only through FrameActionHost, so they run (and are tested) without a main frame: the frame
// implements the host, owns one FrameActions and hands its requests and commands to it.
//
// Frame actions answer 1 for done and 0 for refused or failed and show their own refusals, except where a
// caller needs more (writeSheetsNc and runAutoNest answer a FrameActionStatus, the item file and import
// actions what they wrote or made).

#include "database/SetupSwitches.h"
#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "frame/FrameWindows.h"
#include "nc/SheetNcWriter.h"

#include <atomic>
#include <memory>
#include <vector>

class AddItemsRequest;
class ImportPartsRequest;
class AutoNestWindow;
class DecoilerSettings;
class FrameActions;
class ItemCollection;
class ItemWindowRequest;
class Job;
class JobItem;
class NcFileNaming;
class NestOptions;
class PartImport;
class ReportSettings;
class Sheet;
class Window;

// The busy cursor over the window while the frame works, put back however the work ends.
class FrameBusyCursor {
public:
    explicit FrameBusyCursor(Window* window);
    ~FrameBusyCursor();
    FrameBusyCursor(const FrameBusyCursor&) = delete;
    FrameBusyCursor& operator=(const FrameBusyCursor&) = delete;

private:
    Window* window;   // not owned; may be null
};

// What an output action came to, for the processes that run it; other callers may ignore it.
enum class FrameActionStatus { Done, NothingToDo, Cancelled, Failed };


// A status line with a bar over the frame while a loop works; the actions set its text and progress.
class FrameStatus {
public:
    virtual ~FrameStatus() = default;
    virtual void text(const char* line) = 0;
    virtual void progress(int done, int total) = 0;
    // Out of the way of a dialog, and back.
    virtual void hide(bool hidden) = 0;
};

// The part import dialog's start and what the user chose in it.
struct PartImportChoice {
    String folder;        // where the dialog starts, and the folder it ended in
    String file;          // the file (or pattern) it offers first, and the first file chosen
    int kind = 0;         // the file kind it offers first (PartFileDxf ...), and the kind chosen
    int kinds = 15;       // the kinds it offers: bits 1 DXF, 2 profile, 4 NC read back, 8 filter
    int check = 0;        // the part check: separate outlines become items of their own
};

// What the actions need of the frame. Members with a body have a sound default for a frame without that
// window or dialog; the rest the frame must give.
class FrameActionHost {
public:
    virtual ~FrameActionHost() = default;

    // --- state
    // The open job; null when none.
    virtual Job* openJob() = 0;
    // The owner of the boxes and sheets the actions show (the frame window); may be null.
    virtual Window* ownerWindow() = 0;
    // The MDI client, parent of the AutoNest window.
    virtual Window* mdiClient() = 0;
    // The frame's NC file numbering for sheet output (NC.INI).
    virtual NcFileNaming* sheetNaming() = 0;
    // The database's nesting options, handed to the AutoNest window.
    virtual NestOptions* nestOptions() = 0;
    // The set-up switches that adding items reads; by default the current database's.
    virtual ItemAddingSwitches addingSwitches();
    // The set-up's autosave switch: AutoNest and NC output save the job first when it is on.
    virtual int autoSaveOption() { return 0; }

    // --- the frame's window pointers, read again before every use
    virtual void refreshWindowPointers() {}
    virtual AutoNestWindow* autoNestWindow() = 0;
    virtual void setAutoNestWindow(AutoNestWindow* window) = 0;
    // The sheet the sheets window shows; null when it shows none or does not exist.
    virtual const Sheet* sheetsWindowSheet() { return nullptr; }
    // Asks the MDI client to close the sheets window; 0 when the window refused.
    virtual int closeSheetsWindow() { return 1; }
    // Whether the sheets window exists; it shows the sheet at the index of the job's sheets, comes to the
    // front, or is made showing the sheet (null: its first); 0 when it could not be made.
    virtual bool sheetsWindowExists() { return false; }
    virtual void showInSheetsWindow(int index) { (void)index; }
    virtual void activateSheetsWindow() {}
    virtual int openSheetsWindow(Sheet* sheet)
    {
        (void)sheet;
        return 0;
    }

    // --- other frame actions
    virtual int autoSaveJob(bool forced) = 0;
    virtual int saveJob(bool forced) = 0;
    virtual int quickSave() = 0;
    virtual void refreshJobWindows() = 0;
    virtual void refreshItemWindows(const DynPtrArray<JobItem>& items, bool activeOnly) = 0;
    // The job item of an item file (a link file resolved first); null when it does not load.
    virtual JobItem* loadItemFile(const char* path) = 0;
    // A single added item goes into the active item list (the items view or the quantities window).
    virtual void insertIntoActiveItemList(JobItem* item, bool refreshAll) = 0;
    // The job item window through the window service; 0 when it could not open.
    virtual int openItemWindow(const ItemWindowRequest& request) = 0;

    // --- opening items, item files, part exports and imports (ItemActions.cpp, ItemFiles.cpp,
    // PartImports.cpp); the defaults are the real dialogs over the owner
    virtual ReportSettings* reportSettings() { return nullptr; }
    // The items view and the quantities window forget the job's item rows before the job removes them.
    virtual void dropItemRows(const std::vector<int>& rows) { (void)rows; }
    // The one part editor takes the order (an open one is asked first); 0 when none could open, and the
    // order's item is then still the caller's.
    virtual int openPartEditor(const PartEditorOrder& order);
    // The item properties dialog on one job item; 1 when confirmed.
    virtual int editItem(JobItem* item);
    // The item file dialog in its save form; the path chosen, empty when closed without one.
    virtual String chooseItemFile(const char* title, const char* suggestion, const char* fileType);
    // The folder dialog; the folder chosen with '/' separators and a closing '/', empty when cancelled.
    virtual String chooseFolder(const char* title, const char* start);
    // The catalogue view or the quantities window, whichever is the active document window, lists its
    // files again.
    virtual void refreshActiveItemFiles() {}
    // A status popup over the owner (null: none).
    virtual std::unique_ptr<FrameStatus> openStatus(const char* text);
    // The long-message window: a short text, the lines in its details, its caption, and an icon of the
    // message-box flags.
    virtual void showLines(const char* text, const char* lines, const char* caption, unsigned icon);
    // The part import dialog from the choice; on OK the choice holds what was chosen and the items
    // imported are appended (the caller's). 1 on OK.
    virtual int runPartImport(PartImportChoice& choice, DynPtrArray<JobItem>& items);
    // The rename dialog for a group of imported items of one name.
    virtual void renameDuplicates(const std::vector<JobItem*>& group, int addToJob);
    // The item material dialog over items that are about to become item files.
    virtual void chooseItemMaterials(const std::vector<JobItem*>& items);
    // The part material dialog over imported items without material or gauge; total: the import's count.
    virtual void choosePartMaterials(const std::vector<JobItem*>& items, int total);
    // Runs the current parts-list importer's read (BifImportWork) on a progress box's worker.
    virtual void runPartListImport(FrameActions& actions);

    // --- modal steps of sheet NC output (the tests answer them)
    // The NC output options sheet; 0 on Cancel, else 1 with the reuse-the-job's-numbers choice.
    virtual int runNcOptions(NcFileNaming& naming, Job& job, int& useJobNumbers);
    // Runs the writer's work on a modal progress box; answers the box's result (-1 cancelled).
    virtual int runNcProgress(class FrameActions& actions);
    // The questions of the one-part programs of the job's formed parts (the file each goes to ...); the
    // default keeps the system's dialogs.
    virtual void partNcQuestions(SheetNcWriter::Questions& questions) { (void)questions; }
    // The machine preparation dialog on the sheets, modal, opened on the first; 1 after OK.
    virtual int runSheetDialog(Job& job, std::vector<Sheet*>& sheets);

    // --- decoiler output
    // The database's first decoiler settings; null without any.
    virtual DecoilerSettings* decoilerSettings();
    // The decoiler output dialog on the path and the include-sheets choice; 0 on Cancel.
    virtual int runDecoilerDialog(String& path, int& includeSheets, DecoilerSettings& settings);
};

class FrameActions {
public:
    explicit FrameActions(FrameActionHost& host);
    ~FrameActions();
    FrameActions(const FrameActions&) = delete;
    FrameActions& operator=(const FrameActions&) = delete;

    // --- adding items to the job (ItemAdding.cpp)
    // Request 1: the request's job items join the job (one collection each, or one for all). Items the job
    // does not take stay the sender's.
    int addItems(AddItemsRequest& request);
    // Request 2: the item files (a .COL or .CAL path is a folder of them) join the job; one plain file
    // opens in the job item window instead.
    int addItemFiles(const DynPtrArray<String>& paths);
    // The common road: checks, pages, splitting, adding, refresh and the save-after-items rule. Takes the
    // collections' items and leaves the collections empty or deleted; the caller frees the list.
    int addItemsToJob(DynPtrArray<ItemCollection>& collections, int showPages, int splitQuantities, int refreshAll);
    // One job item without pages.
    int addSingleItem(JobItem* item, int refreshAll);

    // --- opening, unplacing, removing and replacing job items (ItemActions.cpp)
    // Request 5: the request's item, or the item file of the path, in the job item window or the part
    // editor (which take it). Answers 1 when a window took it.
    int openItem(JobItem* item, const char* path, int fromCatalogue, int partEditorOnly);
    // Request 4: a job item in the part editor (target 1) or the job item window, or, without an item
    // object and not a part item, in its properties dialog.
    int editItemPart(JobItem* item, int target);
    // Takes the item's pieces off every sheet that holds them; 1 when every such sheet let them go. The
    // for-all answers are the caller's when given.
    int unplaceItem(JobItem* item, bool refresh, int* yesToAll = nullptr, int* noToAll = nullptr);
    // Request 28: a job item whose changed parts are about to replace its placed ones; after a question its
    // pieces leave the sheets. 1 when none is placed any longer, 0 when the user said No or a sheet kept
    // them.
    int takePartsOff(JobItem* item);
    // Request 7: the items at the rows (indexes in the job) leave the job (whole) or, whole 0, their removal
    // is recorded in the current revision. Placed pieces are taken off first, after a question. Answers
    // how many items the job removed.
    int removeItems(const CursorList<int>& rows, int whole, int ask);
    // Request 21: the job's old item gives way to the new one, which the job then owns; 1 when replaced. A
    // new item the job did not take is deleted.
    int replaceItem(JobItem* oldItem, JobItem* newItem, int flag);
    // The editor mode an item opens in: drafting (9) while a part is unchecked or has nothing to cut, or
    // for an item with a category; else inspection (0).
    static int PartEditorMode(const JobItem& item);

    // --- item files and part exports (ItemFiles.cpp)
    // The item as an item file at the path (a folder, or a path ending in a separator, asks for the file);
    // its 64 x 64 picture beside it when asked. The path written; empty when nothing was (the item is
    // then deleted when deleteIfUnsaved is set).
    String saveItemFile(JobItem* item, const char* path, int deleteIfUnsaved, int askOverwrite, int writePicture,
                        int refresh);
    // Each item as folder + its name (its description without one) + ".ITM"; an empty folder is asked for.
    // Answers how many files were written.
    int saveItemFiles(const DynPtrArray<JobItem>& items, const char* folder, int deleteIfUnsaved, int askOverwrite,
                      int writePicture, int refresh);
    // Request 14: the flat parts of item files (a .COL or .CAL path is a folder of them) or of job items as
    // DXF files in a folder the user chooses. Answers how many items were written.
    int exportItemFilesDxf(const DynPtrArray<String>& paths);
    int exportItemsDxf(const DynPtrArray<JobItem>& items);
    // The item file path of a name in the folder: the name made a valid file name; a name that as it stands
    // would lead out of the folder is refused (empty, after a message).
    static String ItemPathInFolder(const char* folder, const char* name, const char* extension);

    // --- part and parts-list import (PartImports.cpp)
    // Request 11 (without the part file conversion): the part import dialog unless the request brings its
    // items, then the items prepared and added to the job, saved as item files, or one opened in the part
    // editor. 1 when items were handled.
    int importParts(ImportPartsRequest& request, PartImportChoice& choice);
    // The items of the request: part texts bound, separate outlines split into items of their own (check),
    // names and materials from the texts; then duplicate names and missing materials settled. Answers how
    // many items the split added.
    int prepareImportedItems(ImportPartsRequest& request, int check);
    int reviewDuplicateNames(ImportPartsRequest& request, DynPtrArray<JobItem>& items);
    void applyDefaultMaterial(JobItem& item);
    int askMissingMaterials(ImportPartsRequest& request);
    // The parts-list file's items into the job; quiet (the hot folder) shows nothing and leaves its notes and
    // errors with the unattended capture. Answers how many items it made.
    int importBifFile(const char* path, bool quiet);
    // The progress box's work: the current importer's read.
    int BifImportWork(std::atomic<int>* stop, void* box);
    // The kind of a remembered import type ("NC,part1.nc"; the name looked up ignoring case, 0 when it is
    // none of DXF, PRF, NC, FILTER) and its file part; and the type remembered after a choice (the old
    // kind name kept when the chosen kind has none).
    static int ImportTypeKind(const char* type, String* file);
    static String ImportTypeAfter(const char* oldType, int kind, const char* file);

    // --- sheets and AutoNest (SheetActions.cpp)
    // 1 when nothing stands in the way of changing the sheet(s): the sheets window does not show them, or
    // the user let it close.
    int closeSheetView(const Sheet* sheet);
    int closeSheetViews(const DynPtrArray<Sheet>& sheets);
    int closeAllSheetViews();
    // Request 6 and command 801: the sheets window on the sheet (null: as it stands), made once after the
    // way is cleared and brought forward afterwards. 0 without an open job.
    int showSheetsWindow(Sheet* sheet);
    // Request 19 (items of the selection; null: all) and processes (batch). Interactive: Done once the run
    // has started.
    FrameActionStatus runAutoNest(const DynPtrArray<JobItem>* items, bool batch);
    // Request 24.
    int isAutoNestRunning();
    // Request 23: the NC files of the sheets at the rows (after a question when ask is set); always 1.
    int deleteSheetNcFiles(const CursorList<int>& rows, bool ask, bool refresh);
    // The sheet emptied of the item's pieces (every piece without an item), its NC files deleted first after
    // a question (for-all when the answer flags are given); 1 when done or nothing was to do.
    int clearSheet(Sheet* sheet, const JobItem* item, bool refresh, int* yesToAll, int* noToAll);
    // Request 10: the sheets at the rows emptied, one NC question for all of them when asked (without ask
    // as answered Yes for all); once the answers stand at Yes for all with three or more rows left, their NC
    // files go at once. Answers the number of sheets emptied.
    int clearSheets(const CursorList<int>& rows, bool ask, bool refresh);
    // Request 8: after a question on the rows that hold parts, the sheets emptied and those left without
    // parts and NC output deleted, taken remnants given back first. Answers the number emptied.
    int deleteSheets(const CursorList<int>& rows, bool ask);
    // Request 12: every sheet at the rows (null: all) made a stored remnant; the failures are told by count.
    // Answers the number made.
    int createRemnants(const CursorList<int>* rows);
    // Request 27: the machine preparation dialog on the listed sheets that are still the job's (the list
    // was made before the request arrived). 1 after OK, which refreshes the job windows; 0 with none left.
    int showSheetDialog(const DynPtrArray<Sheet>& sheets);

    // 1 when the job may be changed; otherwise the user is told so (the job's lock rules) and 0. Output that
    // the job records (NC programs, the decoiler file, remnants) is written only for a job that may change.
    int jobMayChange(Job& job);

    // --- sheet NC output (SheetNcOutput.cpp)
    // Request 16 (batch 0), command 823 (the job's sheets of kind 1) and processes (batch 1).
    FrameActionStatus writeSheetsNc(const DynPtrArray<Sheet>& sheets, int jobSheets, int batch);
    // The progress box's work: the current writer's run.
    int WriteSheetsNcWork(std::atomic<int>* stop, void* box);
    // Command 856: one program for every separately formed part of the items that keep such parts apart,
    // numbered from LATHE.INI (the job's recorded lathe range reused in batch when enough of it is left).
    FrameActionStatus writeJobNc(int batch);

    // --- decoiler output (DecoilerOutput.cpp)
    // Command 855 and processes (batch): the job's straights, and its sheets when asked, through the decoiler
    // settings' plug-in; the output file is recorded on the job, which is saved.
    FrameActionStatus runDecoilerOutput(int includeSheets, bool batch);

    // Items added since the last save; the frame sets it to 0 when the job closes.
    int addedItems = 0;
    // Set only while sheet output runs.
    SheetNcWriter* currentNcWriter = nullptr;   // owned
    // Set only while a parts-list file is read.
    PartImport* currentPartList = nullptr;      // owned

private:
    // Counts added items and saves once the set-up's count is reached.
    void countAddedItems(int count);

    FrameActionHost& host;
};
