/*
 * Walks the user through a backup or a restore and then runs it. The pages share one BackupSet and
 * the wizard's direction, and ShownIn lets pages skip themselves when the direction does not need
 * them. A backup goes from the type page, which scans the installation, through the component tree
 * to the output options; a restore goes from the archive page, which reads the index, to the same
 * tree. The set's component tree therefore has to be filled before ComponentPage shows it, and the
 * ticks are written back when that page is left. At the end finish runs the archive work inside a
 * progress box and shows the closing message.
 */
#include "programs/backup/BackupWizard.h"

#include "controls/Button.h"
#include "controls/EditBox.h"
#include "controls/FolderBrowseDialog.h"
#include "controls/ProgressBox.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "framework/Application.h"
#include "framework/CommonDialogs.h"
#include "framework/Menu.h"

#include <windows.h>
#include <commctrl.h>

#include <cstring>

// Looks for the switches as plain, case-sensitive substrings, so position does not matter and
// longer words containing them match too. The backup test comes first: "-restore -backup" answers
// BackupDirection.
int BackupDirectionOf(const char* commandLine)
{
    if (!commandLine)
        return BackupNone;
    if (std::strstr(commandLine, "-backup"))
        return BackupDirection;
    if (std::strstr(commandLine, "-restore"))
        return RestoreDirection;
    return BackupNone;
}

// ---------------------------------------------------------------- wizard and runs

BackupWizard::BackupWizard(BackupSet* set, int direction)
    : PropertySheet(nullptr, "BRX Backup Wizard", PSH_WIZARD, false), direction(direction), set(set)
{
    // The order of these calls gives the page indexes that setStartPage uses: 0 is ModePage, 1
    // RestoreArchivePage, 2 BackupTypePage. A page inserted in front shifts them, and the start
    // page below must then change too. A direction known from the start bypasses the mode page.
    addPage(new ModePage(this));
    addPage(new RestoreArchivePage(this));
    addPage(new BackupTypePage(this));
    addPage(new ComponentPage(this));
    addPage(new OutputOptionsPage(this));
    setStartPage(direction == BackupDirection ? 2 : direction == RestoreDirection ? 1 : 0);
}

namespace {

// The archive work of a run inside a progress box, and what the work answered.
struct ArchiveRun {
    BackupSet* set;
    bool restore;
    // Stays 0 until work reports, so when work never sets it only the box's result code can tell
    // of a failure.
    int failed = 0;
    // Two opposite conventions meet here: the archive calls and this return value are true on
    // success, while failed is 1 on failure.
    int work(std::atomic<int>* stop, void* extra)
    {
        auto* box = ProgressBox::of(extra);
        box->sendStatusf("%s %s", restore ? "Restoring Archive" : "Creating Archive",
                         FileNamePart(set->archivePath.c_str(), false).c_str());
        // The installation's folders, where full-path entries may go, as a scan finds them now.
        if (restore)
            set->collectInstallationFolders();
        const bool done = restore ? set->extractArchive(set->archivePath.c_str(), box, stop)
                                  : set->createArchive(set->archivePath.c_str(), box, stop);
        failed = done ? 0 : 1;
        return done;
    }
    int runIn(Window* owner)
    {
        ProgressBox box(owner, this, &ArchiveRun::work, 0, true);
        box.run(1);
        // Either source is enough to fail the run. The answer is 0 for success, as BackupSet
        // expects from archiveWork.
        return failed || box.resultCode() != 0 ? 1 : 0;
    }
};

}  // namespace

int BackupWizard::runBackup()
{
    // The ArchiveRun is a temporary that lives only until runIn returns, so the progress box and
    // its work have to be finished by then.
    return set->runBackup(handle(), [this] { return ArchiveRun{set, false}.runIn(this); });
}

int BackupWizard::runRestore()
{
    return set->runRestore([this] { return ArchiveRun{set, true}.runIn(this); });
}

// With neither direction set nothing is run, result stays 0 and the closing message still appears.
int BackupWizard::finish()
{
    int result = 0;
    if (direction == BackupDirection)
        result = runBackup();
    else if (direction == RestoreDirection)
        result = runRestore();
    FoundationMessage(BackupOutcomeText(result, set->report).c_str(), "Operation Complete",
                      result ? HookIconError : HookIconInformation);
    return result;
}

// ---------------------------------------------------------------- pages

namespace {

// A page skipped in this direction. The sheet shows a page's window when it first makes it, before asking
// the page, so a page that declines hides itself, or it would cover the page the wizard goes on to.
int ShownIn(CaptionedDialog& page, bool wanted)
{
    if (!wanted && page.handle())
        ShowWindow(page.handle(), SW_HIDE);
    return wanted ? 1 : 0;
}

}  // namespace

ModePage::ModePage(BackupWizard* wizard)
    : CaptionedDialog(wizard, ResourceRef(ModeTemplate), "BRX Backup Wizard"), wizard(wizard)
{
}

int ModePage::onInit(WindowMessage&)
{
    // The radio group is bound straight to wizard->direction, so a value other than the two
    // directions is replaced before the group is made. Backup is the default.
    if (wizard->direction != BackupDirection && wizard->direction != RestoreDirection)
        wizard->direction = BackupDirection;
    new RadioGroup(this, ItemModeGroup, ItemModeBackup, ItemModeRestore, &wizard->direction);
    firstInvalidControl();
    return 1;
}

int ModePage::onKillActive(int)
{
    invalidControl();
    return 1;
}

RestoreArchivePage::RestoreArchivePage(BackupWizard* wizard)
    : CaptionedDialog(wizard, ResourceRef(RestoreArchiveTemplate), "BRX Restore"), wizard(wizard)
{
}

int RestoreArchivePage::onInit(WindowMessage&)
{
    // Both boxes are bound to the set's own strings, so the set has to outlive this page.
    new EditBox(this, ItemArchivePath, &wizard->set->archivePath);
    new EditBox(this, ItemRestoreFolder, &wizard->set->restoreFolder);
    onCommand(this, &RestoreArchivePage::onBrowseArchive, ItemArchiveBrowse, BN_CLICKED);
    onCommand(this, &RestoreArchivePage::onBrowseFolder, ItemRestoreBrowse, BN_CLICKED);
    firstInvalidControl();
    return 1;
}

int RestoreArchivePage::onSetActive()
{
    return ShownIn(*this, wizard->direction == RestoreDirection);
}

int RestoreArchivePage::onBrowseArchive(WindowMessage&)
{
    // The pattern in these pages is invalidControl before bound values are read and
    // firstInvalidControl after they have been changed in code. Keep both calls around any new
    // access.
    invalidControl();
    static const char* const filters[] = {"BRX Backup Archives (*.ZIP)", "*.ZIP", nullptr};
    OpenFileDialog dialog(this, "Select Archive to Restore", wizard->set->archivePath.c_str(), filters);
    String chosen = dialog.fileName();
    // An empty name means nothing was chosen; the path then stays as it was.
    if (!chosen.isEmpty()) {
        ChangeExtension(".ZIP", chosen);
        wizard->set->archivePath = chosen;
        firstInvalidControl();
    }
    return 1;
}

int RestoreArchivePage::onBrowseFolder(WindowMessage&)
{
    invalidControl();
    FolderBrowseDialog dialog(this, "Select Path to Restore To", wizard->set->restoreFolder.c_str());
    dialog.run(1);
    if (dialog.accepted) {
        wizard->set->restoreFolder = dialog.folder();
        firstInvalidControl();
    }
    return 1;
}

// Reads the archive's index into the set on leaving, because the component page shows that tree
// next. An unreadable archive gives a message and the answer 0 instead of 1.
int RestoreArchivePage::onKillActive(int)
{
    invalidControl();
    if (Application* app = TheApp())
        app->pushBusyCursor(this);
    const bool read = wizard->set->readArchiveIndex();
    // The busy cursor is taken back before the error message can open. TheApp may be null, hence
    // the test at both calls.
    if (Application* app = TheApp())
        app->popBusyCursor(this);
    if (read)
        return 1;
    String text;
    text.format("Unable to Extract Index from Archive\n\n%s", wizard->set->archivePath.c_str());
    FoundationMessage(text.c_str(), "Error", HookIconError);
    return 0;
}

BackupTypePage::BackupTypePage(BackupWizard* wizard)
    : CaptionedDialog(wizard, ResourceRef(BackupTypeTemplate), "BRX Backup"), wizard(wizard)
{
}

int BackupTypePage::onInit(WindowMessage& m)
{
    group = new RadioGroup(this, ItemBackupTypeGroup, ItemCurrentJob, ItemSpecifyFiles, &backupType);
    firstInvalidControl();
    // The first and last choices of the group are greyed out, so a click cannot pick them.
    EnableWindow(GetDlgItem(handle(), ItemCurrentJob), FALSE);
    EnableWindow(GetDlgItem(handle(), ItemSpecifyFiles), FALSE);
    group->onClick(this, &BackupTypePage::onTypeClicked);
    // Called by hand once, so that the wizard buttons match the initial selection before any
    // click.
    onTypeClicked(m);
    return 1;
}

int BackupTypePage::onTypeClicked(WindowMessage&)
{
    // Without a group the choice is -1, which leaves the buttons untouched. Choice 0 ends the
    // wizard on this page, while 1 and 2 lead on.
    const int choice = group ? group->selection() : -1;
    if (choice == 0)
        wizard->setWizardButtons(PSWIZB_FINISH);
    else if (choice == 1 || choice == 2)
        wizard->setWizardButtons(PSWIZB_NEXT);
    return 0;
}

int BackupTypePage::onSetActive()
{
    return ShownIn(*this, wizard->direction == BackupDirection);
}

// Answers 1 even when the scan was stopped, so the caller judges the outcome by the box's result
// code.
int BackupTypePage::scanWork(std::atomic<int>* stop, void* extra)
{
    auto* box = ProgressBox::of(extra);
    box->sendStatusf("%s", "Scanning Installation");
    wizard->set->scan(box, stop);
    return 1;
}

// Going back leaves the set alone. Going forward always empties the tree first, so a repeated
// visit does not add to an earlier scan; only type 1 then builds and scans the installation. After
// a nonzero result code the tree may be partly filled, and the next forward move clears it again.
int BackupTypePage::onKillActive(int direction)
{
    if (direction != LeaveForward)
        return 1;
    invalidControl();
    wizard->set->clear();
    if (backupType != 1)
        return 1;
    wizard->set->buildCurrentInstallation();
    ProgressBox box(this, this, &BackupTypePage::scanWork, 0, true);
    box.run(1);
    return box.resultCode() == 0 ? 1 : 0;
}

OutputOptionsPage::OutputOptionsPage(BackupWizard* wizard)
    : CaptionedDialog(wizard, ResourceRef(OutputOptionsTemplate), "BRX Backup - Output Options"), wizard(wizard)
{
}

int OutputOptionsPage::onInit(WindowMessage&)
{
    // The radio index is the reverse of the flag: emailFlag 0 selects index 1 (disk), anything
    // else index 0 (mail). onKillActive turns it back.
    output = wizard->set->emailFlag == 0 ? 1 : 0;
    group = new RadioGroup(this, ItemOutputGroup, ItemMail, ItemDisk, &output);
    new EditBox(this, ItemArchiveName, &wizard->set->archivePath);
    onCommand(this, &OutputOptionsPage::onBrowse, ItemOutputBrowse, BN_CLICKED);
    group->onClick(this, &OutputOptionsPage::onOutputClicked);
    firstInvalidControl();
    // Has to follow firstInvalidControl, since it reads the group's selection.
    followOutput();
    return 1;
}

void OutputOptionsPage::followOutput()
{
    // Only the mail choice disables the archive name and its browse button; a missing group or no
    // selection leaves them enabled.
    const BOOL on = group && group->selection() == 0 ? FALSE : TRUE;
    EnableWindow(GetDlgItem(handle(), ItemArchiveName), on);
    EnableWindow(GetDlgItem(handle(), ItemOutputBrowse), on);
}

int OutputOptionsPage::onOutputClicked(WindowMessage&)
{
    followOutput();
    return 0;
}

int OutputOptionsPage::onBrowse(WindowMessage&)
{
    static const char* const filters[] = {"Cabinet Files (*.ZIP)", "*.ZIP", nullptr};
    OpenFileDialog dialog(this, "Select Output Filename", wizard->set->archivePath.c_str(), filters);
    String chosen = dialog.fileName();
    if (!chosen.isEmpty()) {
        ChangeExtension(".ZIP", chosen);
        wizard->set->archivePath = chosen;
        firstInvalidControl();
        followOutput();
    }
    return 1;
}

int OutputOptionsPage::onSetActive()
{
    return ShownIn(*this, wizard->direction == BackupDirection);
}

int OutputOptionsPage::onKillActive(int)
{
    invalidControl();
    wizard->set->emailFlag = output == 0 ? 1 : 0;
    return 1;
}

// ---------------------------------------------------------------- component tree

String ComponentTree::itemText(const BackupComponent& node)
{
    String text = node.name;
    // Counts the node's own files, not those of its children: "Jobs" with 3 files reads "Jobs (3
    // files)", and with none just "Jobs".
    if (node.files.count() != 0)
        text.appendFormat(" (%i files)", node.files.count());
    return text;
}

// Adds a node and then, recursively, its children below it. Each item keeps a bare pointer to its
// node, so the tree must be filled again after the set's components are rebuilt. If an item cannot
// be inserted, its whole branch is left out.
void ComponentTree::insertNode(BackupComponent& node, TreeItem* parent)
{
    TreeItem* item = insertItem(new TreeItem(this, itemText(node).c_str(), 0, &node), parent, nullptr, false, false);
    if (!item)
        return;
    item->setCheckState(node.selected ? 1 : 0);
    for (BackupComponent* child : node.children)
        insertNode(*child, item);
}

void ComponentTree::fill(BackupComponent& root)
{
    // Redrawing is off while the items are replaced, to avoid flicker. Turning it on again does
    // not repaint what was missed, hence the InvalidateRect at the end.
    SendMessageA(handle(), WM_SETREDRAW, FALSE, 0);
    deleteAll();
    insertNode(root, nullptr);
    SendMessageA(handle(), WM_SETREDRAW, TRUE, 0);
    // The parameter hides the method of the same name, so this-> is needed to reach the tree's top
    // item.
    if (TreeItem* top = this->root())
        expand(top);
    InvalidateRect(handle(), nullptr, TRUE);
}

// Copies the ticks back into the nodes through the item pointers, so it must run while the nodes
// that fill was given still exist.
void ComponentTree::store()
{
    for (TreeItem* item : itemArray())
        if (auto* node = static_cast<BackupComponent*>(item->data))
            node->selected = item->isChecked() ? 1 : 0;
}

bool ComponentTree::fillItemContextMenu(Menu& menu, TreeItem& item)
{
    // The menu command arrives later without its item, and onMessage takes the node from the
    // selection. Selecting here makes that the item the menu was opened on.
    select(&item);
    auto* node = static_cast<BackupComponent*>(item.data);
    const bool any = node && !node->files.isEmpty();
    AppendMenuA(menu.handle(), MF_STRING | (any ? 0 : MF_GRAYED), CommandViewFiles, "View Files");
    return true;
}

int ComponentTree::onMessage(WindowMessage& m)
{
    if (m.message == WM_COMMAND && LOWORD(m.wParam) == CommandViewFiles) {
        if (TreeItem* item = selection())
            if (auto* node = static_cast<BackupComponent*>(item->data)) {
                ComponentFilesDialog dialog(this, *node);
                dialog.run(1);
            }
        return 1;
    }
    return TreeView::onMessage(m);
}

ComponentPage::ComponentPage(BackupWizard* wizard)
    : CaptionedDialog(wizard, ResourceRef(ComponentTemplate), nullptr), wizard(wizard)
{
}

int ComponentPage::onInit(WindowMessage&)
{
    tree = new ComponentTree(this, ItemComponentTree);
    tree->enableCheckBoxes();
    tree->setCascadeChecks(true);
    tree->fill(*wizard->set);
    onCommand(this, &ComponentPage::onTickAll, ItemTickAll, BN_CLICKED);
    onCommand(this, &ComponentPage::onClearAll, ItemClearAll, BN_CLICKED);
    return 1;
}

int ComponentPage::onTickAll(WindowMessage&)
{
    if (TreeItem* top = tree->root())
        top->setCheck(true, true);
    return 1;
}

int ComponentPage::onClearAll(WindowMessage&)
{
    if (TreeItem* top = tree->root())
        top->setCheck(false, true);
    return 1;
}

int ComponentPage::onSetActive()
{
    const bool backup = wizard->direction == BackupDirection;
    const char* title = backup ? "Select Components to Backup" : "Select Components to Restore";
    // The sheet puts the page's own caption in its title after this answer, so the title follows later.
    SetWindowTextA(wizard->handle(), title);
    PostMessageA(handle(), MsgComponentTitle, 0, 0);
    SetDlgItemTextA(handle(), ItemComponentHeading, title);
    // The set may have been scanned again or loaded from another archive since the page was made,
    // so the items are rebuilt on each activation.
    if (tree)
        tree->fill(*wizard->set);
    // A backup still has the output options ahead and gets Next; for a restore this is the last
    // step, so it gets Finish.
    wizard->setWizardButtons(backup ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK | PSWIZB_FINISH);
    return -2;
}

int ComponentPage::onMessage(WindowMessage& m)
{
    if (m.message == MsgComponentTitle) {
        SetWindowTextA(wizard->handle(), wizard->direction == BackupDirection ? "Select Components to Backup"
                                                                               : "Select Components to Restore");
        return 1;
    }
    return CaptionedDialog::onMessage(m);
}

// Stores the ticks whichever way the page is left, so they survive the refill when the user
// returns to an unchanged set.
int ComponentPage::onKillActive(int)
{
    if (tree)
        tree->store();
    return 1;
}

ComponentFilesDialog::ComponentFilesDialog(Window* owner, BackupComponent& node)
    : Dialog(owner, ResourceRef(ComponentFilesTemplate), 1, 0), node(node)
{
}

int ComponentFilesDialog::onInit(WindowMessage&)
{
    String title;
    title.format("%i File(s)", node.files.count());
    SetWindowTextA(handle(), title.c_str());
    SetDlgItemTextA(handle(), ItemFilesName, node.name.c_str());
    SetDlgItemTextA(handle(), ItemFilesFolder, node.folder.c_str());
    // The message is sent, not posted, so the string's pointer only has to stay valid during the
    // call.
    for (const String& file : node.files)
        SendDlgItemMessageA(handle(), ItemFileList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(file.c_str()));
    centre(true);
    return 1;
}
