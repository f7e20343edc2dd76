/*
 * Shows a job's properties on several pages and writes them to the job as each page is validated.
 * The header page edits copies of the header's texts and keeps a folder tree in step with the
 * disk, while the revisions page works on clones of the job's revisions. Folder commands act on
 * the disk at once, so cancelling the sheet does not undo them. The totals page recomputes its
 * rows whenever it becomes active, and the custom field page lets a record form edit the header's
 * values. In read-only mode the pages' validate methods store nothing in the job.
 */
#include "jobs/windows/JobPropertySheet.h"

#include "controls/Button.h"
#include "controls/EditBox.h"
#include "controls/InputDialog.h"
#include "database/RecordFormPanel.h"
#include "database/SelectionDialog.h"
#include "foundation/CursorList.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "framework/LayoutRule.h"
#include "jobs/Job.h"
#include "jobs/JobNameRules.h"
#include "jobs/JobRevision.h"
#include "jobs/windows/ProjectPropertySheet.h"
#include "tables/materials/AddressDialog.h"
#include "tables/materials/CustomFieldEdit.h"

#include <algorithm>

namespace {

enum : int {
    TextJobSheet = 8396, TextCompanyAddress = 865, TextCustomerAddress = 866, TextHeaderPage = 8387,
    TextErrorTitle = 8390, TextFolderPrompt = 3032, TextNewFolderCaption = 3033, TextFolderExists = 3035,
    TextFolderNotMade = 3034, TextNoFolder = 3036, TextDeleteTitle = 268, TextDeleteEmpty = 3299,
    TextDeleteFull = 3297, TextDeleteContents = 3298, TextFolderNotDeleted = 812, TextFolderNotRenamed = 936,
    TextFolderWord = 1083, TextRevisionsPage = 2971, TextNewRevisionQuestion = 3040, TextNewRevisionTitle = 3041,
    TextSwitchRevision = 3044, TextSwitchRevisionNote = 3045, TextSwitchRevisionTitle = 3046, TextTotalsPage = 2906, TextChooseTotals = 2283, TextDefaultButton = 162, TextFileWord = 8388, TextFileExists = 8389
};

// The comparison ignores case, so "a.jot" and "A.JOT" both count.
bool IsJotPath(const String& path)
{
    return FileExtension(path.c_str()).equalsNoCase(".JOT");
}

void ErrorBox(int message, const char* path)
{
    String text;
    text.format("%s\n\n%s", DictionaryText(message), path);
    FoundationMessage(text.c_str(), DictionaryText(TextErrorTitle), HookOk | HookIconError);
}

}

JobHeaderPage::JobHeaderPage(PropertySheet* sheet, Job& job, bool readOnly, bool renameAllowed)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(TextHeaderPage)), job(job),
      readOnly(readOnly), renameAllowed(renameAllowed)
{
    takeHeader();
}

// Copies the header into the members that the controls edit, so typing does not reach the job
// before validate. It runs in the constructor, when there is no window yet, hence the handle test
// at the end.
void JobHeaderPage::takeHeader()
{
    const JobHeader& header = job.header;
    root = FolderWithoutSlash(header.baseFolder.c_str());
    jobName = header.name;
    reference = header.reference;
    field1 = header.jobField1;
    field2 = header.jobField2;
    archiveSwitch = header.archive;
    jotFile = IsJotPath(header.path);
    // A job whose path is set but whose file is gone also counts as new, and so gets the folder
    // tree and the folder buttons.
    newJob = header.path.isEmpty() || !FileExists(header.path.c_str());
    if (handle())
        firstInvalidControl();
}

int JobHeaderPage::onInit(WindowMessage&)
{
    // The root has to exist before the tree is filled from disk; for an existing job it is left
    // alone.
    if (newJob && !root.isEmpty())
        File(root.plus("/")).createFolder();
    SetDlgItemTextA(handle(), RootId, root.c_str());
    // The boxes are tied to members, which validate reads after the base class has run its own
    // validate.
    new EditBox(this, NameId, &jobName);
    new EditBox(this, ReferenceId, &reference);
    new EditBox(this, Field1Id, &field1);
    new EditBox(this, Field2Id, &field2);
    new CheckBox(this, ArchiveId, &archiveSwitch);
    folders = new TreeView(this, TreeId);
    // Preselects the job's project area below the root: root "C:/Jobs" with area "North" looks for
    // "C:/Jobs/North". If no such folder is found, reloadTree selects the top.
    reloadTree(job.header.projectArea.isEmpty() ? root.c_str()
                                                 : root.plus("/").plusString(job.header.projectArea).c_str());
    onButton(this, &JobHeaderPage::onNewFolder, NewFolderId);
    onButton(this, &JobHeaderPage::onDeleteFolder, DeleteFolderId);
    onButton(this, &JobHeaderPage::onRenameFolder, RenameFolderId);
    // The archive kind can change only while nothing is in the job, never for a template.
    const bool archiveFree = !readOnly && !jotFile && job.isEmpty();
    EnableWindow(GetDlgItem(handle(), ArchiveId), archiveFree ? TRUE : FALSE);
    // Folders can be chosen and changed only for a new job; an existing one stays in the folder of
    // its file, as targetPath also assumes.
    for (int id : {NewFolderId, DeleteFolderId, RenameFolderId})
        EnableWindow(GetDlgItem(handle(), id), newJob && !readOnly ? TRUE : FALSE);
    EnableWindow(folders->handle(), newJob && !readOnly ? TRUE : FALSE);
    if (readOnly)
        for (int id : {NameId, ReferenceId, Field1Id, Field2Id})
            SendMessageA(GetDlgItem(handle(), id), EM_SETREADONLY, TRUE, 0);
    SetFocus(GetDlgItem(handle(), NameId));
    // Zero, unlike the other pages, because the focus was set by hand just above; a Windows dialog
    // told TRUE here would move it to its default control.
    return 0;
}

// Turns a tree item into a path by climbing to the top. The top item's own text is left out
// because root already stands for it: "Hall" under "North" under the top gives root plus
// "/North/Hall". A null item gives an empty string.
String JobHeaderPage::pathOf(TreeItem* item)
{
    if (!item)
        return String();
    std::vector<String> levels;
    // Inserted at the front, since the climb meets the deepest folder first.
    for (TreeItem* at = item; at && at->parent(); at = at->parent())
        levels.insert(levels.begin(), at->text);
    String path(root);
    for (const String& level : levels)
        path.append("/").appendString(level);
    return path;
}

// Empty when there is no tree or no selection, which validate uses to detect that no folder was
// chosen.
String JobHeaderPage::selectedFolder()
{
    return folders ? pathOf(folders->selection()) : String();
}

// Reads the whole folder tree below path from disk by recursion, and on the way notes the item
// whose path matches select. A null select matches nothing.
void JobHeaderPage::fillBranch(TreeItem* parent, const String& path, const char* select)
{
    if (select && path.comparePath(select) == 0)
        toSelect = parent;
    CursorList<String> names;
    ListFolder(path.plus("/").c_str(), "*", ListFolders, names);
    for (const String& name : names) {
        TreeItem* child = folders->insertItem(new TreeItem(folders, name.c_str(), -1, nullptr), parent, nullptr, false,
                                              false);
        if (child)
            fillBranch(child, path.plus("/").plusString(name), select);
    }
}

// Rebuilds the tree from disk after each folder change, so the path to select must be the one
// valid after that change.
void JobHeaderPage::reloadTree(const char* select)
{
    if (!folders)
        return;
    folders->deleteAll();
    // Cleared with the items, as the old pointer named one that deleteAll has just removed;
    // fillBranch sets it again if the folder is found.
    toSelect = nullptr;
    TreeItem* top = folders->insertItem(new TreeItem(folders, FileNamePart(root.c_str(), false).c_str(), -1, nullptr),
                                        nullptr, nullptr, false, false);
    if (!top)
        return;
    fillBranch(top, root, select);
    folders->expand(top);
    folders->select(toSelect ? toSelect : top);
    if (toSelect)
        folders->scrollTo(toSelect, false);
}

// Creates the folder under the selected one and selects the new folder. Returns 1 on success; on
// failure it tells the user, returns 0 and leaves the tree as it was.
int JobHeaderPage::makeFolder(const char* name)
{
    String made;
    const String parent = selectedFolder();
    switch (MakeJobFolder(root.c_str(), parent.c_str(), name, made)) {
    case FolderDone: reloadTree(made.c_str()); return 1;
    case FolderExists:
        FoundationMessage(DictionaryText(TextFolderExists), DictionaryText(TextErrorTitle), HookOk | HookIconError);
        return 0;
    default: ErrorBox(TextFolderNotMade, parent.plus("/").plus(name ? name : "").c_str()); return 0;
    }
}

// On success the tree is reloaded at the new path, since the old one no longer exists. A failure
// shows the old path and the wanted name.
int JobHeaderPage::renameFolder(const char* name)
{
    String made;
    const String old = selectedFolder();
    if (RenameJobFolder(root.c_str(), old.c_str(), name, made) == FolderDone) {
        reloadTree(made.c_str());
        return 1;
    }
    String text;
    text.format("%s\n\n%s\n->\n%s", DictionaryText(TextFolderNotRenamed), old.c_str(), name ? name : "");
    FoundationMessage(text.c_str(), DictionaryText(TextErrorTitle), HookOk | HookIconError);
    return 0;
}

// Deletes without asking; the question belongs to onDeleteFolder. Afterwards the folder that held
// the deleted one is selected.
int JobHeaderPage::deleteFolder()
{
    const String folder = selectedFolder();
    if (DeleteJobFolder(root.c_str(), folder.c_str(), true) == FolderDone) {
        reloadTree(FolderPart(folder.c_str(), true).c_str());
        return 1;
    }
    ErrorBox(TextFolderNotDeleted, folder.c_str());
    return 0;
}

int JobHeaderPage::onNewFolder(WindowMessage&)
{
    String name;
    InputDialog input(this, DictionaryText(TextNewFolderCaption), DictionaryText(TextFolderPrompt), &name);
    input.run(1);
    if (input.accepted)
        makeFolder(name.c_str());
    return 1;
}

int JobHeaderPage::onRenameFolder(WindowMessage&)
{
    // The root itself cannot be renamed here, because root and the paths built from it would no
    // longer fit the disk. onDeleteFolder refuses the root in the same way.
    const String folder = selectedFolder();
    if (folder.comparePath(root.c_str()) == 0)
        return 1;
    String name = FileNamePart(folder.c_str(), false);
    const String old = name;
    String caption;
    caption.format("%s \"%s\"", DictionaryText(TextFolderWord), old.c_str());
    InputDialog input(this, caption.c_str(), DictionaryText(TextFolderPrompt), &name);
    input.run(1);
    // Cancelling, an empty name or an unchanged one leaves the disk alone.
    if (input.accepted && !name.isEmpty() && !name.equals(old))
        renameFolder(name.c_str());
    return 1;
}

int JobHeaderPage::onDeleteFolder(WindowMessage&)
{
    const String folder = selectedFolder();
    if (folder.comparePath(root.c_str()) == 0)
        return 1;
    const String name = FileNamePart(folder.c_str(), false);
    String text;
    // A folder with files gets the stronger wording, which asks about its contents too; only Yes
    // leads to the deletion.
    if (FolderHoldsFiles(folder.c_str()))
        text.format("%s \"%s\"!\n\n%s?", DictionaryText(TextDeleteFull), name.c_str(), DictionaryText(TextDeleteContents));
    else
        text.format("%s \"%s\"", DictionaryText(TextDeleteEmpty), name.c_str());
    if (FoundationMessage(text.c_str(), DictionaryText(TextDeleteTitle), HookYesNo | HookIconWarning) == AnswerYes)
        deleteFolder();
    return 1;
}

// Composes the full path for a typed name. A new job takes the folder selected in the tree, an
// existing one its current folder: "B" typed for a job in "C:/Jobs/North" gives "C:/Jobs/North/B"
// plus the extension for the job's kind and archive switch.
String JobHeaderPage::targetPath(const char* typedName)
{
    String folder = newJob ? selectedFolder() : FolderWithoutSlash(FolderPart(job.header.path.c_str(), false).c_str());
    folder.append("/").append(typedName).append(JobFileExtension(jotFile, archiveSwitch != 0));
    return folder;
}

// Makes all checks before the first write to the header, so a refusal leaves the job's header as
// it was. Returns 0 to accept and nonzero to keep the user on the page.
int JobHeaderPage::validate()
{
    if (readOnly)
        return 0;
    const int refused = CaptionedDialog::validate();
    if (refused)
        return refused;
    if (newJob && selectedFolder().isEmpty()) {
        FoundationMessage(DictionaryText(TextNoFolder), DictionaryText(TextErrorTitle), HookOk | HookIconError);
        SetFocus(folders->handle());
        return 1;
    }
    const String target = targetPath(jobName.c_str());
    // The name is checked only when the path changes. Otherwise the job's own file on disk would
    // be reported as a file already there.
    if (target.comparePath(job.header.path.c_str()) != 0) {
        // An empty name, a device name or one ending in a dot would make a file the job could not own.
        if (!IsValidJobName(jobName.c_str())) {
            FoundationMessage(DictionaryText(TextJobNameInvalid), DictionaryText(TextJobNameTitle),
                              HookOk | HookIconWarning);
            SetFocus(GetDlgItem(handle(), NameId));
            return 1;
        }
        if (FileExists(target.c_str())) {
            String text;
            text.format("%s \"%s\", %s \"%s\"\n\n%s", DictionaryText(TextFolderWord),
                        FileNamePart(FolderWithoutSlash(FolderPart(target.c_str(), false).c_str()).c_str(), false).c_str(),
                        DictionaryText(TextFileWord), FileNamePart(target.c_str(), false).c_str(),
                        DictionaryText(TextFileExists));
            FoundationMessage(text.c_str(), DictionaryText(TextJobNameTitle), HookOk | HookIconWarning);
            SetFocus(GetDlgItem(handle(), NameId));
            return 1;
        }
    }
    JobHeader& header = job.header;
    header.reference = reference;
    header.jobField1 = field1;
    header.jobField2 = field2;
    // A template's archive flag is kept, as its switch is disabled in onInit.
    if (!jotFile)
        header.archive = archiveSwitch;
    // An existing job's file is renamed by its owner's save, and only where renaming is allowed.
    if (newJob || renameAllowed)
        header.setName(target.c_str());
    return 0;
}

JobTotalsPage::JobTotalsPage(PropertySheet* sheet, Job& job, JobTotals& totals)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(TextTotalsPage)), job(job), totals(totals)
{
}

int JobTotalsPage::onInit(WindowMessage&)
{
    onButton(this, &JobTotalsPage::onChoose, ChooseId);
    rebuild();
    return 1;
}

// Recomputed on each visit, because other pages may have changed the job since the rows were made.
int JobTotalsPage::onSetActive()
{
    rebuild();
    return CaptionedDialog::onSetActive();
}

// Replaces all rows with freshly computed ones. The values are computed even without a window, so
// shown is up to date although no rows are made.
void JobTotalsPage::rebuild()
{
    // The old windows go first; the new rows reuse their control ids.
    for (HWND row : rowWindows)
        DestroyWindow(row);
    rowWindows.clear();
    HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    shown = totals.compute(job);
    SetCursor(previous);
    if (!handle())
        return;
    // Rows ten dialog units apart inside the group box, label right-aligned beside its value; rows that do
    // not fit stay out.
    RECT group{};
    GetWindowRect(GetDlgItem(handle(), GroupId), &group);
    // Treats the rectangle as two points and moves it from screen to client coordinates, in which
    // child windows are placed.
    MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&group), 2);
    // MapDialogRect turns dialog units into pixels for this dialog's font. With a font whose base
    // height is 16 pixels, 10 vertical units become 20 pixels.
    RECT units{0, 0, 4, 10};
    MapDialogRect(handle(), &units);
    const int rowHeight = units.bottom;
    const int middle = (group.left + group.right) / 2;
    const HFONT font = HFONT(SendMessageA(handle(), WM_GETFONT, 0, 0));
    // Starts one and a half rows below the top of the group box, which leaves room for its
    // caption.
    int top = group.top + rowHeight + rowHeight / 2;
    // Keeps 4 pixels free at the bottom. With rows of 20 pixels in a box from 0 to 100, rows start
    // at 30, 50 and 70; one at 90 would end at 110 and is left out.
    for (size_t i = 0; i < shown.size() && top + rowHeight <= group.bottom - 4; ++i, top += rowHeight) {
        // Two ids per row, label first: row 2 has FirstRowId + 4 and FirstRowId + 5.
        const int id = FirstRowId + int(2 * i);
        HWND label = CreateWindowExA(0, "STATIC", shown[i].label.c_str(), WS_CHILD | WS_VISIBLE | SS_RIGHT,
                                     group.left + 8, top, middle - group.left - 12, rowHeight, handle(),
                                     HMENU(INT_PTR(id)), nullptr, nullptr);
        HWND value = CreateWindowExA(0, "STATIC", shown[i].text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT, middle + 4,
                                     top, group.right - middle - 12, rowHeight, handle(), HMENU(INT_PTR(id + 1)),
                                     nullptr, nullptr);
        for (HWND row : {label, value}) {
            // A window made with CreateWindowExA does not take over the dialog's font, so it is
            // set for each; the handle is kept for the next rebuild to destroy.
            SendMessageA(row, WM_SETFONT, WPARAM(font), FALSE);
            rowWindows.push_back(row);
        }
    }
}

int JobTotalsPage::onChoose(WindowMessage&)
{
    PropertySheet sheet(this, DictionaryText(TextChooseTotals), PSH_NOAPPLYNOW, true);
    auto* choice = new SelectionDialog(&sheet, totals.selection, DictionaryText(TextTotalsPage));
    sheet.addPage(choice);
    sheet.setExtraButton(DictionaryText(TextDefaultButton));
    sheet.setInitialSize(IntPair(246, 148));
    sheet.setMinTrackSize(IntPair(128, 132));
    sheet.run(1);
    // The choice page is read after the sheet has closed but while it is still in scope. An
    // unchanged selection costs neither a save nor a new computation.
    if (choice->changed()) {
        totals.save();
        rebuild();
    }
    return 1;
}

JobRevisionsPage::JobRevisionsPage(PropertySheet* sheet, Job& job, bool readOnly)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(TextRevisionsPage)), job(job),
      selected(job.currentRevision), readOnly(readOnly)
{
    // Clones keep edits away from the job until validate, so a cancelled sheet leaves the job's
    // revisions as they were.
    for (const JobRevision* revision : job.revisions)
        if (revision)
            working.insertAt(revision->clone());
}

JobRevisionsPage::~JobRevisionsPage() = default;

int JobRevisionsPage::onInit(WindowMessage&)
{
    onCommand(this, &JobRevisionsPage::onRevisionChange, RevisionId);
    onButton(this, &JobRevisionsPage::onNewRevision, NewRevisionId);
    // The names go in before showRevision, which can select only an entry that exists.
    fillNames();
    showRevision(selected);
    if (readOnly)
        for (int id : {NameId, DescriptionId, NewRevisionId})
            EnableWindow(GetDlgItem(handle(), id), FALSE);
    return 1;
}

// A position in the box is used as an index into working, so the names must be added in that
// list's order.
void JobRevisionsPage::fillNames()
{
    HWND box = GetDlgItem(handle(), RevisionId);
    SendMessageA(box, CB_RESETCONTENT, 0, 0);
    for (const JobRevision* revision : working)
        SendMessageA(box, CB_ADDSTRING, 0, LPARAM(revision->name.c_str()));
}

// Saves the two text boxes into the working revision at selected. Call it before selected changes,
// or the texts land in the wrong revision. The buffer holds at most 4095 characters and the
// closing zero.
void JobRevisionsPage::storeTexts()
{
    JobRevision* revision = working.at(selected);
    if (!revision || !handle())
        return;
    char text[4096] = {};
    GetDlgItemTextA(handle(), NameId, text, sizeof(text));
    revision->name = text;
    GetDlgItemTextA(handle(), DescriptionId, text, sizeof(text));
    revision->description = text;
}

// Shows one working revision and makes it the selected one. An index out of range clears and
// disables the texts but leaves selected unchanged, and the summary then falls back to index 0.
void JobRevisionsPage::showRevision(int index)
{
    const JobRevision* revision = working.at(index);
    const bool any = index >= 0 && index < working.count() && revision;
    if (any)
        selected = index;
    SendMessageA(GetDlgItem(handle(), RevisionId), CB_SETCURSEL, any ? WPARAM(index) : WPARAM(-1), 0);
    SetDlgItemTextA(handle(), NameId, any ? revision->name.c_str() : "");
    SetDlgItemTextA(handle(), DescriptionId, any ? revision->description.c_str() : "");
    for (int id : {NameId, DescriptionId})
        EnableWindow(GetDlgItem(handle(), id), any ? TRUE : FALSE);
    SetDlgItemTextA(handle(), SummaryId, RevisionSummary(job, any ? index : 0).c_str());
}

int JobRevisionsPage::onRevisionChange(WindowMessage& m)
{
    // The box sends other notifications too, such as opening its list; only a new selection
    // matters.
    if (HIWORD(m.wParam) != CBN_SELCHANGE)
        return 0;
    storeTexts();
    fillNames();
    showRevision(int(SendMessageA(GetDlgItem(handle(), RevisionId), CB_GETCURSEL, 0, 0)) >= 0
                     ? int(SendMessageA(GetDlgItem(handle(), RevisionId), CB_GETCURSEL, 0, 0))
                     : selected);
    return 1;
}

// The texts on screen are stored first, as showRevision replaces them. With 3 revisions the new
// one is made for index 3 and then shown as the last. It reaches job.revisions only in validate.
void JobRevisionsPage::addRevision()
{
    storeTexts();
    working.insertAt(job.newRevision(working.count()));
    fillNames();
    showRevision(working.count() - 1);
}

int JobRevisionsPage::onNewRevision(WindowMessage&)
{
    String text;
    text.format("%s?", DictionaryText(TextNewRevisionQuestion));
    if (FoundationMessage(text.c_str(), DictionaryText(TextNewRevisionTitle), HookYesNo | HookIconWarning) == AnswerYes)
        addRevision();
    return 1;
}

// Writes the working revisions to the job and, if the user agrees, switches to the one on screen.
// A No to that question still keeps the edited texts.
int JobRevisionsPage::validate()
{
    const int refused = CaptionedDialog::validate();
    if (refused || readOnly)
        return refused;
    storeTexts();
    bool switchTo = false;
    // Asked only if the page shows another revision than the job's current one.
    if (selected != job.currentRevision && selected < working.count()) {
        String text;
        text.format("%s -> \"%s\"?\n\n%s", DictionaryText(TextSwitchRevision), working.at(selected)->name.c_str(),
                    DictionaryText(TextSwitchRevisionNote));
        switchTo = FoundationMessage(text.c_str(), DictionaryText(TextSwitchRevisionTitle),
                                     HookYesNo | HookIconWarning) == AnswerYes;
    }
    // The job's revision objects are replaced, so pointers to them must not be kept across this
    // call. The job gets clones, and the page goes on owning its working list.
    job.revisions.deleteAllObjects();
    for (const JobRevision* revision : working)
        job.revisions.insertAt(revision->clone());
    // Only after the list is replaced, since selected may be a revision added here: with 2 in the
    // job and a third just made, index 2 does not exist before the loop.
    if (switchTo)
        job.setCurrentRevision(selected);
    return 0;
}

namespace {

// The header's custom fields as the record form reaches them in header mode.
class HeaderExtraFields : public FormHeader {
public:
    explicit HeaderExtraFields(CustomFieldValues& values) : values(values) {}
    // Numbers may have gaps, so the count alone could fall short: fields 1, 2 and 5 are three
    // values but need 5. makeExtraFieldEditor returns null for the numbers between.
    int extraFieldCount() override { return std::max(values.values.count(), values.highestNumber()); }
    Control* makeExtraFieldEditor(int number, Window* parent, LayoutRule* rule, int controlId) override
    {
        CustomFieldValue* value = values.findByNumber(number);
        return value ? CustomFieldEdit::create(*value, parent, rule, controlId) : nullptr;
    }

private:
    // A reference to the job header's own values, so the job must outlive the page.
    CustomFieldValues& values;
};

} // namespace

JobRecordPage::JobRecordPage(PropertySheet* sheet, Job& job, bool readOnly)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(4151)), job(job),
      fields(std::make_unique<HeaderExtraFields>(job.header.customFields)), readOnly(readOnly)
{
    shown.setFieldIds({439});
}

JobRecordPage::~JobRecordPage() = default;

// The form gets no item here; it works on the header's custom fields instead. These are passed
// with setHeader before load, which fills the form.
int JobRecordPage::onInit(WindowMessage&)
{
    RECT client{};
    GetClientRect(handle(), &client);
    panel = new RecordFormPanel(this, LayoutRule::constructWithRect(IntRect(4, 4, client.right - 4, client.bottom - 4)),
                                nullptr, readOnly ? 0 : -1, &shown, nullptr, 0);
    // The second argument has no bit set when read-only and every bit set (-1) otherwise.
    panel->setHeader(fields.get(), readOnly ? 0 : -1);
    panel->show(SW_SHOW);
    panel->load();
    // The form knows no read-only fields of its own: the whole panel takes no input.
    if (readOnly)
        EnableWindow(panel->handle(), FALSE);
    return 1;
}

// A read-only page or one never opened skips the form and leaves the answer to the base class.
int JobRecordPage::validate()
{
    if (panel && !readOnly && (!panel->validate() || !panel->save()))
        return 1;
    return CaptionedDialog::validate();
}

JobPropertySheet::JobPropertySheet(Window* parent, Job& job, bool withTotals, bool renameAllowed,
                                   bool withInformation, bool readOnly)
    : PropertySheet(parent, DictionaryText(TextJobSheet), PSH_NOAPPLYNOW, false)
{
    if (withTotals) {
        // Loaded before its page is made, as the page holds a reference to the sheet's totals and
        // computes from them once opened.
        totals.load();
        totalsView = new JobTotalsPage(this, job, totals);
        addPage(totalsView);
    }
    // Read-only overrides the caller's permission to rename.
    header = new JobHeaderPage(this, job, readOnly, renameAllowed && !readOnly);
    addPage(header);
    // Without custom fields the record page would be empty, so it is left out.
    if (job.header.customFields.values.count() > 0) {
        record = new JobRecordPage(this, job, readOnly);
        addPage(record);
    }
    if (withInformation) {
        information = new ProjectSpecificationsPage(this, job.header, readOnly);
        addPage(information);
    }
    addPage(new AddressDialog(this, job.header.companyAddress, DictionaryText(TextCompanyAddress), readOnly));
    addPage(new AddressDialog(this, job.header.customerAddress, DictionaryText(TextCustomerAddress), readOnly));
    revisions = new JobRevisionsPage(this, job, readOnly);
    addPage(revisions);
}
