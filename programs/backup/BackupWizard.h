#pragma once
// BRXBACK's wizard: choose backup or restore, scan the installation or read an archive's index, tick the
// components in a tree, and run the backup or the restore on Finish. The pages only edit the backup set
// and the direction; the set does the work (BackupSet).

#include "controls/CaptionedDialog.h"
#include "controls/PropertySheet.h"
#include "controls/TreeView.h"
#include "framework/Dialog.h"
#include "programs/backup/BackupSet.h"

class RadioGroup;
class StaticText;

// Directions of the run.
enum : int { BackupNone = -1, BackupDirection = 0, RestoreDirection = 1 };

// Resources and controls of the program.
enum : int {
    BackupTypeTemplate = 100, ComponentTemplate = 101, OutputOptionsTemplate = 103, RestoreArchiveTemplate = 104,
    ComponentFilesTemplate = 105, ModeTemplate = 106,
    ItemCurrentJob = 500, ItemInstalledComponents = 501, ItemSpecifyFiles = 502, ItemComponentTree = 512,
    ItemClearAll = 513, ItemTickAll = 514, ItemComponentHeading = 515, ItemBackupTypeGroup = 516,
    ItemArchiveName = 517, ItemOutputGroup = 518, ItemMail = 519, ItemDisk = 520, ItemOutputBrowse = 521,
    ItemArchivePath = 523, ItemArchiveBrowse = 524, ItemFileList = 526, ItemFilesFolder = 527, ItemFilesName = 528,
    ItemModeGroup = 529, ItemModeBackup = 530, ItemModeRestore = 531, ItemRestoreFolder = 532,
    ItemRestoreBrowse = 533, CommandViewFiles = 800
};
// Posted by the component page to itself to title the wizard once the sheet has done so.
enum : unsigned { MsgComponentTitle = 0x8000 + 0x231 };

// The direction the command line asks for: "-backup" anywhere (exact case) wins over "-restore".
int BackupDirectionOf(const char* commandLine);

class BackupWizard : public PropertySheet {
public:
    BackupWizard(BackupSet* set, int direction);
    int onWizardFinish() override { return finish(); }
    // Runs the backup or the restore and tells the outcome; nonzero keeps the wizard open.
    int finish();
    int runBackup();
    int runRestore();

    int direction;
    BackupSet* set;   // not owned
};

class ModePage : public CaptionedDialog {
public:
    ModePage(BackupWizard* wizard);
    int onInit(WindowMessage& m) override;
    int onKillActive(int direction) override;
    BackupWizard* wizard;
};

class RestoreArchivePage : public CaptionedDialog {
public:
    RestoreArchivePage(BackupWizard* wizard);
    int onInit(WindowMessage& m) override;
    int onSetActive() override;
    int onKillActive(int direction) override;
    int onBrowseArchive(WindowMessage& m);
    int onBrowseFolder(WindowMessage& m);
    BackupWizard* wizard;
};

class BackupTypePage : public CaptionedDialog {
public:
    BackupTypePage(BackupWizard* wizard);
    int onInit(WindowMessage& m) override;
    int onSetActive() override;
    int onKillActive(int direction) override;
    int onTypeClicked(WindowMessage& m);
    // The scan, on the progress box's worker.
    int scanWork(std::atomic<int>* stop, void* box);
    BackupWizard* wizard;
    int backupType = 1;
    RadioGroup* group = nullptr;   // a child
};

class ComponentTree : public TreeView {
public:
    ComponentTree(Window* dialog, int itemId) : TreeView(dialog, itemId) {}
    void fill(BackupComponent& root);
    void store();
    bool fillItemContextMenu(Menu& menu, TreeItem& item) override;
    int onMessage(WindowMessage& m) override;
    // The text of a node's item: its name, and its number of files when it has any.
    static String itemText(const BackupComponent& node);

private:
    void insertNode(BackupComponent& node, TreeItem* parent);
};

class ComponentPage : public CaptionedDialog {
public:
    ComponentPage(BackupWizard* wizard);
    int onInit(WindowMessage& m) override;
    int onSetActive() override;
    int onKillActive(int direction) override;
    int onMessage(WindowMessage& m) override;
    int onTickAll(WindowMessage& m);
    int onClearAll(WindowMessage& m);
    BackupWizard* wizard;
    ComponentTree* tree = nullptr;   // a child
};

class OutputOptionsPage : public CaptionedDialog {
public:
    OutputOptionsPage(BackupWizard* wizard);
    int onInit(WindowMessage& m) override;
    int onSetActive() override;
    int onKillActive(int direction) override;
    int onOutputClicked(WindowMessage& m);
    int onBrowse(WindowMessage& m);
    void followOutput();
    BackupWizard* wizard;
    int output = 1;
    RadioGroup* group = nullptr;   // a child
};

class ComponentFilesDialog : public Dialog {
public:
    ComponentFilesDialog(Window* owner, BackupComponent& node);
    int onInit(WindowMessage& m) override;
    BackupComponent& node;
};

// The program: registrations, OLE, the set, the wizard.
int BackupMain(const char* commandLine);
// The classes BRXBACK reads: the index's nodes and what the item summaries hold.
void RegisterBackupProgramClasses();
