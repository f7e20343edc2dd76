#pragma once
// TWMAIN's one top-level window: the MDI frame that holds the document windows, owns the open job and the
// program-wide settings (BRX.INI, the NC file numbering, the item folders, the print set-up), carries the
// main menu and its keys, logs the user in at start-up, hosts the Shell Mode console and decides what
// happens when the program closes. Document windows reach it by deferred requests on its MDI client.
//
// The job actions are in MainFrameJob.cpp, the menu commands in MainFrameCommands.cpp and the requests in
// MainFrameRequests.cpp.

#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "frame/DeferredRequest.h"
#include "frame/FrameActions.h"
#include "exchange/ProcessRun.h"
#include "frame/MenuState.h"
#include "framework/MdiFrame.h"
#include "jobs/Job.h"

#include <memory>
#include <vector>

class ActivityNotice;
class AutoNestWindow;
class FileWatcher;
class HotFolder;
class RenameSet;
class JobStartSheet;
class IniFile;
class IntroWindow;
class ItemFolderSettings;
class ItemWindowRequest;
class JobItem;
class Machine;
class NcFileNaming;
class ProcessReportKinds;
class ProcessTable;
class RenameSet;
class ReportSettings;

// Messages to the MDI client.
constexpr unsigned MsgAutoNestDone = 32791;

// The frame's answers of saveJob.
enum : int { SaveNothing = 0, SaveDone = 1, SaveCancelled = 2, SaveEditorRefused = -2 };

// The modes of openJob.
enum : int {
    OpenAsk = 0, OpenNewJob = 1, OpenNewJobQuantities = 2, OpenJobFile = 3, OpenJobFileQuantities = 4,
    OpenAddJobFiles = 5, OpenCatalogueOnly = 6, OpenPartImport = 7, OpenCloseAndAsk = 8, OpenEachFile = 9,
    OpenHotFolder = 10
};

// A file dialog's request and answer; the frame's file dialogs all go through chooseFile.
struct FrameFileChoice {
    bool save = false;
    String title;
    String path;                     // the proposed file or the starting folder ('/' separators)
    DynPtrArray<String> filters;     // description, pattern, description, pattern ... (owning)
    int filterIndex = 1;             // 1-based; the chosen filter afterwards
    String chosen;                   // empty: cancelled
    bool multiple = false;           // open only: several files may be chosen
    std::vector<String> chosenFiles; // with multiple: every file chosen ('/' separators)
    FrameFileChoice() : filters(true) {}
    void addFilter(const char* description, const char* pattern);
};

class RenameSet;

class MainFrame : public MdiFrame, public FrameRequestActions {
public:
    // Logs in, loads the data, opens the first job (the path's, else a new one) and shows itself
    // maximised; when the login fails it posts a close to itself and does nothing more.
    // The splash, when given, steps aside for the login dialog and comes back on top afterwards.
    MainFrame(const char* title, const char* jobPath, IntroWindow* splash = nullptr);
    ~MainFrame() override;

    using MdiFrame::onCommand;
    int onClose(WindowMessage& m) override;
    void close() override;
    int onCommand(WindowMessage& m) override;
    int onChildNotice(WindowMessage& m) override;
    int onChildClosed(WindowMessage& m);

    void updateTitle();
    // The number of MDI children; every window pointer whose window is no longer a child is cleared.
    int refreshWindowPointers();
    int refreshJobWindows(int bringForward);
    // 0 when every document window closed, else the refusing window's answer.
    int closeDocumentWindows();
    // The frame's one window of a kind: brought forward when it is open, else made by make (which answers
    // null when no maker is installed) and kept in window.
    MdiChild* showOnce(MdiChild*& window, MdiChild* (*make)(MainFrame& frame));
    MdiChild* showCatalogueView();
    // The remnant library: made once, titled by the command's text, and brought forward afterwards.
    MdiChild* showRemnantLibrary();
    // The items view, made once, else brought forward.
    MdiChild* showItemsView();
    MdiChild* showQDetailWindow();
    // Command 801 and request 6: the sheets window made once (after the way is cleared) and afterwards
    // brought forward on the sheet (null: as it stands). 0 without an open job.
    int showNDetailWindow(Sheet* sheet);
    // The sheet the sheets window shows; null without one.
    Sheet* sheetsWindowSheet();
    // The sheets window lets go of its selection before the job is saved or changed.
    void putDownSheetsSelection();
    // Closes a job item window that is open, then opens one for the request.
    MdiChild* showMDetailWindow(const ItemWindowRequest& request);
    int onAutoNestFinished(WindowMessage& m);
    int buildWebLinksMenu();
    void buildRecentJobsMenu(bool enabled);
    // The menu text of a recent job: relative to the PROJECT folder, '\' separators, the kind's suffix.
    String recentJobText(int index) const;

    // --- the job (MainFrameJob.cpp)
    int openJob(int mode, const char* path = nullptr, int style = -1);
    // An older two-file job read into the open job under its status box; 1 when both files read.
    int importOlderJob(const char* path);
    int saveJob(int force, int askName, int asTemplate);
    int closeJob(int ask, int removeBackup, int closeWindows);
    int autoSaveJob(int force);
    int quickSave();
    int chooseAndOpenJob();
    void refreshAfterJobChange();
    int reloadDatabaseIfJobEmpty();
    // The remembered project folder cleared when it lies outside the PROJECT folder or is gone.
    void checkProjectFolder();

    // --- the hot folder and the job start wizard (MainFrameHotFolder.cpp)
    // 1 when watching started; 0 when already watching, without PROCESS/, or while another program watches.
    int startImportFolderWatch();
    int stopImportFolderWatch();
    // The watcher's file-found message: its lParam is the found file's path.
    int processImportFolder(WindowMessage& m);
    // One dropped file from PENDING/ to COMPLETE/ (what the message runs).
    void processImportFile(const char* pendingPath);
    bool isImportRunning() const { return importRunning; }
    bool isWatchingImportFolder() const { return importWatcher != nullptr; }

    // --- commands (MainFrameCommands.cpp)
    int updateMenus(WindowMessage& m);
    MenuConditions menuConditions();
    FrameActionStatus printReports(int kindFilter, int print, int skipChooser, const CursorList<int>* selection);
    JobItem* loadItemFile(const char* path, bool asCatalogueItem);
    void refreshItemWindows(const DynPtrArray<JobItem>* items, int activeOnly);
    void refreshItemWindow(JobItem* item);
    // Whoever recorded renames of the tables' records (the console, the table editors) hands them here: the
    // rename dialog carries them into the item folders' files and the projects folder's jobs, and the item
    // windows show the new names. Answers 1 when it was confirmed; 0 at once without renames or dialog.
    int runRenameDialog(const RenameSet& renames);

    // --- requests (MainFrameRequests.cpp)
    int handleRequest(WindowMessage& m);
    int addItems(AddItemsRequest& request) override;
    int addItemFiles(AddItemFilesRequest& request) override;
    // The item properties sheet on the request's items (one item, or several); after OK they take what
    // was given and their windows are refreshed.
    int editItems(EditItemsRequest& request) override;
    int editItemPart(EditItemPartRequest& request) override;
    int takePartsOff(TakePartsOffRequest& request) override;
    int openItem(OpenItemRequest& request) override;
    int removeItems(RemoveItemsRequest& request) override;
    int saveItems(SaveItemsRequest& request) override;
    int importParts(ImportPartsRequest& request) override;
    int exportPartsDxf(ExportPartsDxfRequest& request) override;
    int exportSelection(ExportSelectionRequest& request) override;
    int replaceItem(ReplaceItemRequest& request) override;
    int writeSheetsNc(WriteSheetsNcRequest& request) override;
    // The catalogue view shows the folder (a part file conversion's new one).
    int showCatalogueFolder(ShowCatalogueFolderRequest& request) override;
    // The one-part programs of the job's separately formed parts (command 856).
    int writeJobNc(int batch);
    int runAutoNest(AutoNestRequest& request) override;
    int printReports(PrintReportsRequest& request) override;
    int deleteSheetNcFiles(DeleteNcFilesRequest& request) override;
    int isAutoNestRunning() override;
    int refreshItemWindows(RefreshItemsRequest& request) override;
    int showNcProgram(ShowNcProgramRequest& request) override;
    // The remnant file read and shown in the remnant window (made on first use); a file that does not
    // read is named and nothing opens. Always 1.
    int showRemnant(ShowRemnantRequest& request) override;
    int showSheet(ShowSheetRequest& request) override;
    int deleteSheets(DeleteSheetsRequest& request) override;
    int clearSheets(ClearSheetsRequest& request) override;
    int createRemnants(CreateRemnantsRequest& request) override;
    int showSheetDialog(SheetDialogRequest& request) override;

    // --- NC programs (MainFrameNcPrograms.cpp)
    // The NC program window on the file for the machine (null: the current one), a child of its own per
    // file; null when the sheet windows are not installed.
    MdiChild* showNcProgramWindow(const char* path, const Machine* machine);
    // Command 835: the file dialog with a filter per machine, then the machine that reads the file back
    // (asked when the choice is in doubt). Answers 1 when a window opened.
    int openNcProgram();
    // Command 834: the job files chosen in the projects folder, with their decoiler output and sheet NC
    // files, go in one shell delete that can be undone. The open job's file and a job open elsewhere stay.
    // Answers the number of job files handed to the shell.
    int deleteJobFiles();

    // --- Shell Mode commands (ShellCommands.cpp)
    int onConsoleCommand(ConsoleLine* line) override;
    friend class ShellCommands;

    // --- processes (MainFrameProcesses.cpp)
    // Runs the stored process at the index on the open job, unattended: 1 when every chosen step
    // succeeded. The run's console lines and captured boxes are appended to *lines; the capture is always
    // detached before it returns. Quiet: no closing notice.
    int runProcess(int index, bool quiet, String* lines = nullptr);
    // The process dialog (command 919); a process it asked to run runs at once. Answers 1.
    int chooseAndRunProcess();

    // --- exports (MainFrameExports.cpp)
    // The export window of the kind over the open job. Answers 1.
    int openExportWindow(int kind);
    // The sheet of the user options and the shop's job stages; on OK the stages and options are saved and
    // the open job's stages brought in line. Answers 1.
    int editExportSettings();
    // The nest schedule of the open job for the other nesting system, after its layer sheet. Answers 1.
    int writeNestSchedule();
    // The cost detail sheet on the open job; its settings in CDETAIL.BRX of the working folder.
    int openCostDetail();
    // The older estimating database's estimate chosen in its dialog, its items added to the open job.
    int onImportEstimateFiles();
    // The cost data exchange of a time table (mode 1, 2), the supplier table (3) or the specification table
    // (4), importing or exporting.
    int openTableExchange(int mode, bool importing);
    // Asks for a survey job, runs the estimating survey on the open job and shows its dialog.
    int onEstimatingSurvey();
    // The job property sheet (command 807) with its totals page, renaming allowed.
    int editJobProperties();
    // The template editor of a report type on the set-up and the open job.
    int editReportTemplates(int templateType);
    // File > Settings > Nest Report Settings... and File > Report Templates > Labels; both save the print set-up.
    int editNestReportSettings();
    int editLabelLayouts();
    // The job worksheet layouts, on the report settings and the open job; the settings saved afterwards.
    int editWorksheetLayouts();
    // Raises the unattended level with the capture; answers the start tick count.
    unsigned beginUnattended(String* capture);
    int runProcessSteps(int index);
    // Logs the elapsed time, lowers the unattended level and detaches the capture; unless quiet, shows
    // what was captured.
    void endUnattended(unsigned startTicks, bool quiet);
    void buildProcessesMenu(bool enabled);
    ProcessTable& processTable() { return *processes; }
    // What a process run and the process dialog reach through: the database, the print set-up's report
    // kinds (kept in kinds while the context is used) and the NC numbering.
    ProcessRunContext processRunContext(std::unique_ptr<ProcessReportKinds>& kinds);

    // --- the shop's tables (MainFrameTables.cpp)
    // The supplier, fabrication time, installation time and cost tables on one sheet (857); Cancel leaves
    // every table as it was, OK saves them for a user who may and costs the job again.
    int editSupplierTables();
    // The set-up (822), cutting (871) and cost (886) options sheets; applied, the job's items follow them.
    int editSetupOptions();
    int editCuttingOptions();
    int editCostOptions();
    int editAddressBook();
    // The seam list (832); confirmed by a user who may change tables, the job's items are made again.
    int editSeamList();
    // The database check (885); records deleted, the job's items are made again.
    int checkDatabase();
    // The logged-in user's password (868), without a users folder nothing.
    int editUserPassword();
    // The defaults sheet (828): the shop's component tables, each page saving its own; the names of the
    // specifications and materials are recorded before and compared after; renamed ones go through the
    // rename dialog into the item and job files.
    int editDefaults();
    // The about box (849) over the version, the build and the active sheets window's own line.
    int showAbout();
    String aboutText();
    // Mail to support (887): an unnamed job with items is saved first, else the mail goes without it.
    int mailToSupport();
    // The focused list of any window as a table printout (Ctrl+F12); 0, and nothing shown, for a focus
    // on no list.
    int printFocusedTable();
    // With develop, every item without pieces on sheets is developed again; then the whole job is costed.
    void rebuildJobItems(bool develop);

    // --- item file imports (MainFrameImports.cpp): the count of job items added
    int importItemFile(const char* path, bool unattended);
    int onImportItemFiles();

    // --- the part editor, part imports and the parts list (MainFrameParts.cpp)
    // The one part editor takes the order: the open one is activated and asked, else a new one opens.
    // Answers 1 when an editor took it.
    int openPartEditor(const PartEditorOrder& order);
    // Command 830: the part import of kinds 15 into the job, after its changeability check.
    int onImportParts();
    // Command 879: a parts-list file chosen and imported into the job.
    int onImportBifFile();
    // The catalogue's part file conversion into the folder (form 0 or 1 of its menu): the files chosen,
    // converted under a progress box and summed up. Answers the items written.
    int importPrtFile(const char* folder, int form);
    int importBifFile(const char* path, bool quiet);
    // The part import dialog on the remembered folder and type (BRX.INI's IMPORT DIR and IMPORT TYPE),
    // which it leaves as the user chose them. 1 on OK.
    int runPartImportDialog(PartImportChoice& choice, DynPtrArray<JobItem>& items);
    // The item folder browser's save form when the item windows give one, else the frame's save dialog.
    String chooseItemFile(const char* title, const char* suggestion, const char* fileType);
    const String& rememberedImportType() const { return importType; }
    void setRememberedImport(const char* folder, const char* type)
    {
        importFolder = folder ? folder : "";
        importType = type ? type : "";
    }

    // What the frame's actions and the tests look at.
    Job& openJobDocument() { return job; }
    bool jobIsOpen() const { return job.opened != 0; }
    bool isJobNamed() const { return jobNamed; }
    int lastOpenMode() const { return openMode; }
    const String& projectDir() const { return projectFolder; }
    void setProjectDir(const char* folder) { projectFolder = folder ? folder : ""; }
    IniFile* settings() const { return settingsFile.get(); }
    NcFileNaming* ncFileNaming() const { return ncNaming.get(); }
    ItemFolderSettings* itemFolderSettings() const { return itemFolders; }
    ReportSettings* reportSettingsOf() const { return reportSettings.get(); }
    int webLinkItems() const { return webLinkCount; }
    int& itemsAddedSinceSave() { return actions->addedItems; }
    FrameActions& jobActions() { return *actions; }

    // The document windows (not owned: each deletes itself when it closes).
    MdiChild* sheetsWindow = nullptr;
    MdiChild* itemsView = nullptr;
    MdiChild* catalogueView = nullptr;
    MdiChild* partEditor = nullptr;
    MdiChild* jobItemWindow = nullptr;
    AutoNestWindow* autoNestWindow = nullptr;
    MdiChild* quantitiesWindow = nullptr;
    MdiChild* drawingWindow = nullptr;
    MdiChild* remnantWindow = nullptr;

protected:
    // Runs the open or save dialog; answers whether a file was chosen. Tests put their answer here.
    virtual bool chooseFile(FrameFileChoice& choice);
    // A message box over the frame; answers the button.
    virtual int ask(const char* text, const char* caption, unsigned type);
    // The same with a box that applies the answer to the remaining questions; *toAll tells whether it was ticked.
    virtual int askForAll(const char* text, const char* caption, unsigned type, int* toAll);
    // Runs the job start wizard; answers whether the user finished it. Tests put their answer here.
    virtual bool chooseJobStart(JobStartSheet& sheet);
    // The closing notice of a process run; captured null when nothing was captured.
    virtual void showProcessResult(const char* title, const char* caption, const String* captured);

private:
    void buildMenuBar();
    void bindCommands();
    void readSettings();
    void saveSettings();
    int login();
    int onMenuCommand(WindowMessage& m);
    int runCommand(int id);
    void openWebLink(int index);
    void openRecentJob(int index);
    int onRequestMessage(WindowMessage& m);
    void closeChild(MdiChild*& window);
    void takeRecentFilesFromSettings();
    void putRecentFilesIntoSettings();
    void onRecentFilesChanged() override;

    bool closeAtOnce = false;
    std::unique_ptr<IniFile> settingsFile;
    bool closing = false;
    bool openingJob = false;
    std::unique_ptr<NcFileNaming> ncNaming;
    ItemFolderSettings* itemFolders = nullptr;     // owned, through the window service
    std::unique_ptr<ReportSettings> reportSettings;
    // The actions on items, sheets, AutoNest and sheet NC output, and what they ask of the frame.
    std::unique_ptr<FrameActionHost> actionHost;
    std::unique_ptr<FrameActions> actions;
    int webLinkCount = 0;
    DynPtrArray<String> webLinks{true};
    DynPtrArray<String> recentList{true};          // RECENT FILES as read and written
    bool recentListRead = false;                   // set once the settings file has given its list
    String lastUser;
    String mainFolder;
    String projectFolder;
    String partFolder;
    String importFolder;
    String importType;
    Job job;
    bool jobNamed = false;
    int openMode = 0;
    int openJobStyle = 0;
    String itemImportType;
    String newJobType;
    String lastMajSurvey;
    String lastSurveyJob;
    String supportAddress;
    // The hot folder: its watcher and status window (children of the frame), its folders and lock, and
    // the file in work.
    FileWatcher* importWatcher = nullptr;
    ActivityNotice* importStatus = nullptr;
    std::unique_ptr<HotFolder> hotFolder;
    bool importRunning = false;
    bool stopWatchAfterImport = false;
    int onImportWaiting(WindowMessage& m);
    int onStopImportWatch(WindowMessage& m);
    int importDroppedFile(const String& workPath, const String& extension, String& processName);
    void closeImportedJob();
    // What the job start wizard chose: the mode to open in, the job files and the process to run on them.
    // The new job's header is the wizard's job's.
    struct JobStartChoice {
        int mode = OpenAsk;
        std::vector<String> files;
        int processIndex = -1;
    };
    // Mode 0 of openJob: the wizard on a new job under a default name, which holds the header chosen; 0
    // when nothing was chosen (MainFrameJobStart.cpp).
    int askJobStart(int style, Job& fresh, JobStartChoice& choice);
    // The job window (open job style 2): the chosen file as the only path, shown as the user options ask.
    int askJobFromList(JobStartChoice& choice);
    // Mode 5: the open job takes the items and sheets of each file; the process runs once on the whole.
    int addJobFiles(const std::vector<String>& paths, int processIndex);
    // Mode 9: each file loaded, processed, saved and closed in turn.
    int processEachFile(const std::vector<String>& paths, int processIndex);
    // The stored processes and the unattended runs (each run's capture and what it replaced).
    std::unique_ptr<ProcessTable> processes;
    struct UnattendedState {
        String* capture;
        String* consoleOutput;
        bool wasUnattended;
    };
    std::vector<UnattendedState> unattendedStates;
    String* unattendedCapture = nullptr;
};

// The folder of a path kind as the frame keeps folders: '/' separators and a closing '/'.
String FrameFolderOfKind(int kind);

// The frame's side of the item, sheet and NC actions (MainFrameRequests.cpp).
std::unique_ptr<FrameActionHost> MakeFrameActionHost(MainFrame& frame);

// The frame's window menu (the MDI client's) and its main menu.
enum : int { MainMenuResource = 800, WindowMenuResource = 840, MainFrameIconResource = 104 };
