#pragma once
// The wizard with which work begins. Its first page offers, as large icons on three tabs, what the user may
// start with: a new blank or takeoff job or estimate, or (where the installation has a hot folder, PROCESS/
// in the MAIN folder) no job at all while the hot folder is watched; opening a job file, putting the items
// of several job files into a new job, or running a process on a batch of job files; or the item catalogue.
// The files page chooses the job files and the process, the job header page and the address page fill in
// the new job. Each page after the first is shown only for the actions it serves.

#include "controls/CaptionedDialog.h"
#include "controls/PropertySheet.h"
#include "exchange/ProcessRun.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "jobs/windows/JobPropertySheet.h"
#include "tables/materials/AddressDialog.h"

#include <vector>

class CheckBox;
class FolderComboBox;
class Job;
class JobStartList;
class ListBox;
class ProcessComboBox;
class ProcessTable;
class ShellFolderView;
class TabWindow;

// One icon of the first page.
struct JobStartEntry {
    int text;     // dictionary number of its label
    int image;    // index in the page's image list
    int action;   // what choosing it starts
};

class JobStartSheet : public PropertySheet {
public:
    static constexpr int TitleText = 1740;
    // The low byte of an action is the mode the frame opens the job in; the estimate mark makes a new job an
    // estimate.
    enum : int {
        ActionNone = 0, ActionNewJob = 1, ActionNewTakeoff = 2, ActionOpenFile = 3, ActionOpenFileTakeoff = 4,
        ActionAddJobFiles = 5, ActionCatalogue = 6, ActionCataloguePartImport = 7, ActionEachFile = 9,
        ActionHotFolder = 10, EstimateMark = 256
    };
    // What the first page may offer: the plain job entries, the file actions with the hot folder, and the
    // catalogue's part import.
    enum : int { OfferJobEntries = 2, OfferFileActions = 64, OfferSecondCatalogue = 256, OfferAll = 0xFFFF };
    enum : int { TabNewJob = 0, TabFiles = 1, TabCatalogue = 2, TabCount = 3 };

    // job: the new job whose header and address the last pages edit (not owned). processes and context:
    // the files page's process choice (the table is not owned and may be null: no choice). showAtStart and
    // viewStyle (each may be null) are the caller's options bound to the first page's check box and to the
    // files page's view buttons. takeoffFirst puts the takeoff entries before the blank ones.
    JobStartSheet(Window* parent, Job* job, ProcessTable* processes, const ProcessRunContext& context,
                  int processIndex, bool hotFolderOn, int* showAtStart, int* viewStyle, int initialAction,
                  bool takeoffFirst = false, int offer = OfferAll);
    ~JobStartSheet() override;

    // The entries of a tab, in their order.
    static std::vector<JobStartEntry> tabEntries(int tab, int offer, bool hotFolderOn, bool takeoffFirst);

    int onWizardFinish() override;
    // Runs the wizard modally; true when the user finished it (action, files and processIndex then say what
    // to start).
    bool choose();

    // The low byte of the action.
    int mode() const { return action & 0xFF; }
    bool isEstimate() const { return (action & EstimateMark) != 0 || archivedConfirmed != 0; }
    // The files page's extensions for the action: every job kind to open (the jobs only without the job
    // entries), jobs to add, jobs and estimates to run a process on; empty for the other actions.
    static String fileExtensions(int action, int offer);

    int action;
    DynPtrArray<String> files{true};   // the files page's chosen paths, '/' separators
    int processIndex;
    int archivedConfirmed = 0;
    Job* job;                          // not owned
    ProcessTable* processes;           // not owned; may be null
    ProcessRunContext context;
    int* showAtStartOption;
    int* viewStyle;
    int offer;
    bool hotFolderOn;
    bool takeoffFirst;
    bool finished = false;
};

class JobStartChoicePage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 7017;
    static constexpr int CaptionText = 3456;
    enum : int {
        ItemList = 7281, ItemTabs = 7282, ItemShowAtStart = 7291, NoChoiceText = 3464, ErrorTitle = 290,
        ArchivedText = 2956, ArchivedQuestion = 2957, ArchivedTitle = 2958
    };

    explicit JobStartChoicePage(JobStartSheet* sheet);

    int onInit(WindowMessage& m) override;
    int onSetActive() override;
    int onKillActive(int direction) override;

    // The tab shown and the entry chosen in the list: its action, 0 when none is selected.
    void showTab(int tab);
    int shownTab() const { return tab; }
    int selectedAction();
    void selectionChanged();
    void activated();
    // What leaving forward does with the chosen action: 0 refuses (nothing chosen).
    int takeChoice(int chosen);

private:
    int onTabChange(WindowMessage& m);
    void fillTab();
    // Finish on the catalogue tab and for the hot folder, Next for the rest.
    bool finishesHere(int chosen) const;
    void updateButtons();

    JobStartSheet* wizard;
    JobStartList* list = nullptr;
    TabWindow* tabs = nullptr;
    CheckBox* showAtStart = nullptr;
    std::vector<JobStartEntry> entries;
    int tab = JobStartSheet::TabNewJob;
};

// The job files to open, add or run a process on, chosen in a folder view, and the process of a batch.
class JobFilesPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 7025;
    enum : int {
        ItemFolder = 7283, ItemView = 7284, ItemUp = 7285, ItemIcons = 7286, ItemDetails = 7287, ItemProcess = 7288,
        ItemProcessLabel = 7289, ItemProcessButton = 7290, ItemChosen = 7292, ItemAdd = 7293, ItemRemove = 7294,
        CaptionText = 9945, OpenTitle = 3468, FilesTitle = 3469, NothingChosen = 682, NoProcess = 3930, ErrorTitle = 290
    };

    explicit JobFilesPage(JobStartSheet* sheet);

    int onInit(WindowMessage& m) override;
    int onSetActive() override;
    int onKillActive(int direction) override;
    int onSize(WindowMessage& m) override;

    // The actions that choose several files keep a list of them.
    bool choosesSeveral() const;
    // Adds each selected file of the view that is no folder and not chosen yet; the count added.
    int addSelected();
    // Adds the file (a shortcut's target) when it exists, is no folder, fits the action and is not chosen
    // yet; false otherwise.
    bool addFile(const String& path);
    void removeSelected();
    // The chosen files that do not fit the action leave the list (a batch run's estimates, for an import).
    void dropUnfittingFiles();
    const std::vector<String>& chosenPaths() const { return chosen; }
    ShellFolderView* folderView() const { return view; }

private:
    int onAdd(WindowMessage& m);
    int onRemove(WindowMessage& m);
    int onIcons(WindowMessage& m);
    int onDetails(WindowMessage& m);
    int onProcessButton(WindowMessage& m);
    int onFileActivated(WindowMessage& m);
    void setViewStyle(int style);
    void arrange();

    JobStartSheet* wizard;
    ShellFolderView* view = nullptr;       // children of the page
    FolderComboBox* folders = nullptr;
    ListBox* chosenList = nullptr;
    ProcessComboBox* processChoice = nullptr;
    std::vector<String> chosen;
    String shownExtensions;                // what the view shows now; empty before the first showing
    bool browsed = false;
};

// The new job's header, for a new job and for the job the files are added to.
class JobStartHeaderPage : public JobHeaderPage {
public:
    static constexpr int NewJobTitle = 3465, AddFilesTitle = 3466;

    JobStartHeaderPage(JobStartSheet* sheet, Job& job);

    int onSetActive() override;
    int onKillActive(int direction) override;

private:
    JobStartSheet* wizard;
};

// The new job's customer address.
class JobStartAddressPage : public AddressDialog {
public:
    static constexpr int CaptionText = 3467;

    JobStartAddressPage(JobStartSheet* sheet, Address& address);

    int onSetActive() override;
    int onKillActive(int direction) override;

private:
    JobStartSheet* wizard;
};
