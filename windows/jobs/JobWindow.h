#pragma once
// The dialog in which the user picks a job file to open: the project folders on the left (with the recent
// files as a further entry), the chosen folder's job files on the right, a tool bar over each and a choice of
// the file types. The main frame runs it modally and reads chosenPath afterwards. Its view and columns are
// kept in "jobb.brx" in the working folder.

#include "controls/FormDialog.h"
#include "exchange/processes/JobListSettings.h"
#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <memory>

class CheckBox;
class Database;
class Job;
class DialogItem;
class JobFileList;
class ToolBar;
class TreeList;

// The menu's text without its key marks.
String WithoutKeyMark(const char* text);
// A name typed for a project folder: one plain folder name (no separators, drive, "." or "..", nothing the
// platform takes for a device or drops at its end).
bool ProjectNameAllowed(const char* name);

// The job files deleted in one shell operation, each under its lock: a file open elsewhere (its lock held)
// is left out, after one question whether to go on with the others. Answers how many were handed to the
// shell.
int DeleteJobFiles(Window* owner, const CursorList<String>& paths);
// Each existing lock asked about (once for all when the user says so) and removed on Yes; answers how many
// went.
int BreakJobLocks(Window* owner, const CursorList<String>& paths);

// The database a job file is read into for editing: made and set up as at start-up, current while it lives;
// the database that was current before is current again when it goes, whatever way the edit ends.
class ScratchDatabase {
public:
    ScratchDatabase();
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;
    Database& database() { return *scratch; }

private:
    Database* previous;   // null: the static database
    std::unique_ptr<Database> scratch;
};

// The job file read into the job with its records (into the current database), under its lock when it can
// be had; readOnly says whether it may be changed. 0 when it could not be read.
int ReadJobForEdit(Job& job, const char* path, bool& readOnly);

// The window's stored place when it is not empty and lies on a screen (in part at least); an empty rectangle
// otherwise: the window is then centred.
RECT KeptJobWindowRect(const JobListSettings& settings);

class JobWindow : public FormDialog {
public:
    static constexpr int TemplateId = 7026;
    enum : int {
        ItemList = 7295,
        ItemListFrame = 7296,
        ItemTree = 7297,
        ItemTreeFrame = 7298,
        ItemFileType = 7299,
        ItemShowAtStart = 7325,
        ListBarId = 100,
        TreeBarId = 200,
    };
    enum : int {
        CmdNewJob = 7798,
        CmdNewEstimate = 7823,
        CmdUp = 7812,
        CmdNewProject = 7813,
        CmdDeleteProject = 7814,
        CmdRenameProject = 7815,
        CmdRefreshAll = 7816,
        CmdProjectProperties = 5877,
    };

    // initialFolder outside the projects folder gives the projects folder. showAtStart: the caller's
    // variable for the check box (null hides it). recent: the caller's recent files, replaced by the
    // window's own list when the user confirms (null: none).
    JobWindow(Window* parent, const char* initialFolder, int jobs, int estimates, int* showAtStart,
              DynPtrArray<String>* recent);
    ~JobWindow() override;

    int onInit(WindowMessage& m) override;
    int validate() override;
    int onCancel() override;
    int onClose(WindowMessage& m) override;

    const String& chosenPath() const { return chosen; }
    const String& shownFolder() const { return folder; }
    JobFileList* fileList() const { return list; }
    TreeList* folderTree() const { return tree; }
    JobListSettings& listSettings() { return settings; }
    // Where the view is kept; tests point it elsewhere before the window opens.
    void setSettingsPath(const char* path) { settingsPath = path; }

    // The commands on the selected files and the selected project folder.
    void deleteSelectedFiles();
    void breakSelectedLocks();
    void newProject();
    void deleteProject();
    void renameProject();
    void editProjectProperties();
    // The selected job's information form (or its property sheet), read-only when it is open elsewhere.
    void showProperties();
    // A copy of the selected job under the name, number, kind and folder the user gives.
    void saveSelectedAs();
    // A new job (or estimate) in the selected folder, on its property pages; saved when confirmed.
    void newJob(int estimate);

private:
    int onTreeSelection(WindowMessage& m);
    int onListSelection(WindowMessage& m);
    int onOpen(WindowMessage& m);
    int onWindowCommand(WindowMessage& m);
    int onFileType(WindowMessage& m);
    void updateListButtons();
    // After a new job or its properties closed with the form's open-now: the selected job is opened.
    void openSelected();
    // The view into the settings and "jobb.brx", the check box into the caller's variable.
    void keepView();
    bool treeRootSelected();
    // The tree brought up to date and the folder selected in it.
    void showFolder(const String& shown);

    String folder;                  // ends in '/'
    String projectsRoot;            // ends in '/'
    int jobs;
    int estimates;
    int fileType;                   // bit 1 jobs, bit 2 estimates
    int* showAtStart;               // the caller's, or null
    int showAtStartValue = 0;
    DynPtrArray<String> recentFiles{true};   // owning: the window's copy
    DynPtrArray<String>* callerRecent;       // not owned
    JobListSettings settings;
    String settingsPath;
    String chosen;
    String fileTypeTexts[3];

    TreeList* tree = nullptr;       // children of the dialog
    JobFileList* list = nullptr;
    ToolBar* listBar = nullptr;
    ToolBar* treeBar = nullptr;
    CheckBox* showBox = nullptr;
    DialogItem* listFrame = nullptr;
    DialogItem* treeFrame = nullptr;
    bool viewKept = false;
};
