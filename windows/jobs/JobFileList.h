#pragma once
// The job files of one project folder (jobs, estimates and templates), or the recent files, as the job window
// shows them: a worker lists the names and the list reads each job on the user-interface thread, one by one,
// so that no job crosses threads and the list fills at once. Each row shows report fields read from its job
// and marks a job or estimate that is open elsewhere (its lock file exists). A folder watcher follows the
// other workstations on the shared projects folder; a file is read again only when its time changed.

#include "controls/ListView.h"
#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <cstdint>
#include <string>
#include <unordered_set>

class FolderWatcher;
class JobFileItem;
class JobListSettings;
class ProgressBox;

enum : unsigned {
    // Sent by the listing worker to its list: one piece of row work (lParam a JobFileListWork).
    MsgJobFileRowWork = 32791,
};

// The list's commands and those it puts into its menus for the job window.
enum : int {
    CmdJobDelete = 7799,
    CmdJobProperties = 7800,
    CmdJobLargeIcons = 7801,
    CmdJobSmallIcons = 7802,
    CmdJobListView = 7803,
    CmdJobDetails = 7804,
    CmdJobColumns = 7805,
    CmdJobAutoArrange = 7806,
    CmdJobSnapToGrid = 7807,
    CmdJobRefresh = 7808,
    CmdJobOpen = 7810,
    CmdJobBreakLock = 7811,
    CmdJobCut = 7820,
    CmdJobCopy = 7821,
    CmdJobPaste = 7822,
    CmdJobSaveAs = 7826,
    CmdJobSortFirst = 7950,   // + column index
    JobSortEntries = 40,
};

// Breaking another workstation's lock is a right of its own.
constexpr unsigned JobRightBreakLocks = 32;

// The images of the rows: the kinds' icons, and the two kinds a lock can mark.
enum : int { JobImageJob = 0, JobImageEstimate = 1, JobImageTemplate = 2, JobImageLockedJob = 3, JobImageLockedEstimate = 4 };

// The row image of a job file: by its extension, plus the locked mark for a job or estimate whose lock file
// (".BXK" for jobs, ".ELK" for estimates, beside it) exists.
int JobFileImage(const char* path);
String JobFileLockPath(const char* path);

// The path with '/' separators and a closing '/'.
String JobFolderPath(const char* path);

// The column catalogue of the job files (report fields of the job, the first four shown by default).
const int* JobFileColumns();

// The extension patterns of a listing and of its watch, by the two switches ("" when neither is set).
struct JobFilePatterns {
    String list;
    String watch;
};
JobFilePatterns JobFilePatternsFor(int jobs, int estimates);

// One piece of the worker's row work, as the message carries it. Rows travel in runs: one sent message a
// row made the list wait on the message loop's wake-ups rather than on its own work.
struct JobFileListWork {
    int code = 0;        // 0 reserve, 1 insert, 2 load, 3 busy cursor, 4 arrow cursor, 5 finished
    int index = 0;       // the first row of a load, or the first path of an insert
    int count = 1;       // rows (paths) of the run
    CursorList<String>* paths = nullptr;   // an insert's, the worker's
    int inNameOrder = 1;
};

class JobFileList : public ListView {
public:
    // On the dialog's item; settings are the window's (not owned).
    JobFileList(Window* dialog, int itemId, JobListSettings* settings);
    ~JobFileList() override;

    using ListView::onCommand;

    // Columns, view kind, auto-arrange and sort key from the settings.
    void applySettings();
    // Column widths, sort key, view kind and auto-arrange into the settings.
    void storeSettings();
    // Lists the folder's files of the kinds switched on (or the recent files, when folder is the shell's
    // recent-documents folder); the watcher follows once the listing is done.
    int setFolder(const char* folder, int jobs, int estimates);
    // full: listed again from the start; else the rows brought in line with the folder in place.
    void refresh(int full);
    // The list shown in recent mode; the caller's, not owned.
    void setRecentFiles(const DynPtrArray<String>* list) { recentFiles = list; }

    int selectedCount() { return selectedPositions().count(); }
    // Empty when i is out of range.
    String selectedPath(int i);
    // Appends a copy of each selected path; answers how many.
    int selectedPaths(CursorList<String>& out);
    bool isRecentMode() const { return recentMode != 0; }
    // Selects the row of the path (case ignored) and scrolls to it; 1 when found.
    int selectPath(const char* path);
    void chooseColumns();
    // The list's own commands; answers whether it was one.
    bool runCommand(int id);

    const String& folder() const { return shownFolder; }
    const JobFilePatterns& patterns() const { return filePatterns; }
    FolderWatcher* watcher() const { return folderWatcher; }
    bool listing() const;
    // How many times a job file was read: a row whose file kept its time is not read again.
    int readCount() const { return reads; }
    JobFileItem* rowAt(int displayIndex);

    void onDestroy() override;
    int onCommand(WindowMessage& m) override;
    void onDeleteKey() override;
    bool fillItemContextMenu(Menu& menu) override;
    bool fillBackgroundContextMenu(Menu& menu) override;
    int compareItems(const ListViewItem& a, const ListViewItem& b, int column) override;

private:
    class Lister;

    int onRowWork(WindowMessage& m);
    int onFolderChanged(WindowMessage& m);
    void stopListing();
    void startWatcher();
    void dropWatcher();
    // The files the list shows now: the recent ones that exist, or the folder's by the list patterns.
    void collectFiles(CursorList<String>& out) const;
    int insertRow(const char* path, int inNameOrder);
    // The row image by the lock names read once for the shown folder (a missing file asked for by name
    // reads the whole folder under Wine and on shared drives).
    int rowImage(const char* path) const;
    void readLockNames();
    // Reads the row's job when its file is new or changed, and writes the row's cells and image.
    void loadRow(int displayIndex);
    void setRowImage(int displayIndex);
    void setUpImages();
    String sortEntryText(int column);
    bool anyLockedSelected();

    JobListSettings* settings;               // not owned
    String shownFolder;                      // ends in '/'
    JobFilePatterns filePatterns;
    int jobs = -1;
    int estimates = -1;
    int recentMode = 0;
    const DynPtrArray<String>* recentFiles = nullptr;   // the window's, not owned
    CursorList<String> clipboard;
    int clipboardMode = 0;
    Lister* lister = nullptr;                // owned
    FolderWatcher* folderWatcher = nullptr;  // a child, deleted here
    int reads = 0;
    bool imagesReady = false;
    std::unordered_set<std::string> lockNames;   // the shown folder's lock files, lower case
};
