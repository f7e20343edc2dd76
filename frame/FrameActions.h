#pragma once
// The frame's job actions on items, sheets, AutoNest and sheet NC output. They reach the frame only through
// FrameActionHost, so they run (and are tested) without a main frame: the frame implements the host, owns
// one FrameActions and hands its requests and commands to it.
//
// Frame actions answer 1 for done and 0 for refused or failed and show their own refusals, except where a
// caller needs more (writeSheetsNc and runAutoNest answer a FrameActionStatus).

#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <atomic>
#include <memory>

class AddItemsRequest;
class AutoNestWindow;
class DecoilerSettings;
class ItemCollection;
class ItemWindowRequest;
class Job;
class JobItem;
class NcFileNaming;
class NestOptions;
class Sheet;
class SheetNcWriter;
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

// The set-up switches that adding items reads.
struct ItemAddingSwitches {
    int autoNumberNames = 0;       // split items count their names up instead of taking a comma list
    int numberReferences = 0;      // both on: split items count their reference texts up too
    int numberReferencesToo = 0;
    int saveAfterItems = 0;        // save the job once saveAfterItemsCount items were added
    int saveAfterItemsCount = 0;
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
    virtual ItemAddingSwitches addingSwitches() { return {}; }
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

    // --- modal steps of sheet NC output (the tests answer them)
    // The NC output options sheet; 0 on Cancel, else 1 with the reuse-the-job's-numbers choice.
    virtual int runNcOptions(NcFileNaming& naming, Job& job, int& useJobNumbers);
    // Runs the writer's work on a modal progress box; answers the box's result (-1 cancelled).
    virtual int runNcProgress(class FrameActions& actions);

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

    // --- sheets and AutoNest (SheetActions.cpp)
    // 1 when nothing stands in the way of changing the sheet(s): the sheets window does not show them, or
    // the user let it close.
    int closeSheetView(const Sheet* sheet);
    int closeSheetViews(const DynPtrArray<Sheet>& sheets);
    int closeAllSheetViews();
    // Request 19 (items of the selection; null: all) and processes (batch). Interactive: Done once the run
    // has started.
    FrameActionStatus runAutoNest(const DynPtrArray<JobItem>* items, bool batch);
    // Request 24.
    int isAutoNestRunning();
    // Request 23: the NC files of the sheets at the rows (after a question when ask is set); always 1.
    int deleteSheetNcFiles(const CursorList<int>& rows, bool ask, bool refresh);

    // 1 when the job may be changed; otherwise the user is told so (the job's lock rules) and 0. Output that
    // the job records (NC programs, the decoiler file, remnants) is written only for a job that may change.
    int jobMayChange(Job& job);

    // --- sheet NC output (SheetNcOutput.cpp)
    // Request 16 (batch 0), command 823 (the job's sheets of kind 1) and processes (batch 1).
    FrameActionStatus writeSheetsNc(const DynPtrArray<Sheet>& sheets, int jobSheets, int batch);
    // The progress box's work: the current writer's run.
    int WriteSheetsNcWork(std::atomic<int>* stop, void* box);

    // --- decoiler output (DecoilerOutput.cpp)
    // Command 855 and processes (batch): the job's straights, and its sheets when asked, through the decoiler
    // settings' plug-in; the output file is recorded on the job, which is saved.
    FrameActionStatus runDecoilerOutput(int includeSheets, bool batch);

    // Items added since the last save; the frame sets it to 0 when the job closes.
    int addedItems = 0;
    // Set only while sheet output runs.
    SheetNcWriter* currentNcWriter = nullptr;   // owned

private:
    // Counts added items and saves once the set-up's count is reached.
    void countAddedItems(int count);

    FrameActionHost& host;
};
