/*
 * Runs a wizard in which the user picks an action and then, as the action needs, job files or the
 * header and address of a new job. The pages share their state through the sheet: the first page
 * writes the chosen action, and each later page reads it when it is about to be shown and answers
 * 0 if the action has no use for it. Input is taken in onKillActive, and only on the way forward
 * or at the finish. choose() runs the wizard and tells whether there is a result to read from the
 * sheet.
 */
#include "frame/JobStartSheet.h"

#include "controls/Button.h"
#include "controls/FolderComboBox.h"
#include "controls/ImageButton.h"
#include "controls/ListBox.h"
#include "controls/ListView.h"
#include "controls/ShellFolderView.h"
#include "controls/TabWindow.h"
#include "database/Database.h"
#include "exchange/ProcessTable.h"
#include "exchange/processes/ProcessDialog.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/ShellOperation.h"
#include "framework/Application.h"
#include "framework/GdiObject.h"
#include "framework/ImageList.h"
#include "framework/MessageBox.h"
#include "jobs/Job.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

enum : int {
    TextNewBlankJob = 3458, TextNewTakeoffJob = 3459, TextNewBlankEstimate = 3928, TextNewTakeoffEstimate = 3929,
    TextHotFolder = 4422, TextOpenJob = 1741, TextOpenJobTakeoff = 9946, TextAddJobFiles = 3460,
    TextEachFile = 3461, TextCatalogue = 3462, TextCataloguePartImport = 3463, TextFilesTab = 3457,
    TextCatalogueTab = 261, TextNewTab = 10416,
};
// The first page's icons: the wizard's own (images 0 to 6) and the hot folder's activity icon (image 7).
constexpr int FirstWizardIcon = 7018, WizardIconCount = 7, HotFolderIcon = 1029;
// These are positions in the image list filled by JobStartChoicePage::onInit, so the icons must be
// added there in this same order.
constexpr int ImageBlank = 0, ImageTakeoff = 1, ImageOpen = 2, ImageOpenTakeoff = 3, ImageCatalogue = 4,
              ImageCatalogueImport = 5, ImageJobFiles = 6, ImageHotFolder = 7;
// The first tab names the new job without the menu item's dots.
constexpr int TabTexts[JobStartSheet::TabCount] = {TextNewTab, TextFilesTab, TextCatalogueTab};
// The application image list's pictures of the files page's buttons: a folder with an arrow up, a page, lines,
// a plus, a cross and a pencil.
constexpr int UpImage = 28, IconsImage = 13, DetailsImage = 30, AddImage = 16, RemoveImage = 10, ProcessImage = 12;

const char* const JobExtension = ".BXJ";
const char* const EstimateExtension = ".ESJ";
const char* const TemplateExtension = ".JOT";

void ErrorBox(Window* owner, int text, int title)
{
    MessageAnswer answer;
    ShowMessageBox(answer, owner, DictionaryText(text), DictionaryText(title), MB_OK | MB_ICONERROR);
}

// Posted: the wizard titles its window after the page once the page has agreed to be shown.
void SetSheetTitle(JobStartSheet* wizard, int text)
{
    // Only the pointer travels with the message, so the text must still exist when the message is
    // handled.
    if (wizard->handle())
        PostMessageA(wizard->handle(), PSM_SETTITLEA, 0, reinterpret_cast<LPARAM>(DictionaryText(text)));
}

// Whether the path's extension is one of a comma-separated list of patterns ("*.BXJ,*.ESJ"), case ignored.
bool ExtensionFits(const String& path, const String& patterns)
{
    const String extension = FileExtension(path.c_str());
    std::string rest(patterns.c_str());
    size_t at = 0;
    // For "*.BXJ,*.ESJ" the first comma is at 5 and gives "*.BXJ"; the search goes on at 6, finds
    // no further comma and takes the end, 11, giving "*.ESJ". Then at becomes 12 and the loop
    // ends.
    while (at <= rest.size()) {
        const size_t comma = std::min(rest.find(',', at), rest.size());
        std::string one = rest.substr(at, comma - at);
        // Strips leading blanks and stars, leaving ".BXJ" to compare. A pattern of nothing but
        // stars becomes empty and fits no file.
        one.erase(0, one.find_first_not_of(" *"));
        if (!one.empty() && extension.equalsNoCase(one.c_str()))
            return true;
        at = comma + 1;
    }
    return false;
}

}  // namespace

// The first page's icons: selecting one and double-clicking it drive the wizard's buttons.
class JobStartList : public ListView {
public:
    JobStartList(JobStartChoicePage* page, int itemId) : ListView(page, itemId), page(page) {}
    void onItemSelected(const ListItemChange&) override { page->selectionChanged(); }
    void onItemActivate() override { page->activated(); }

private:
    JobStartChoicePage* page;
};

// ---------------------------------------------------------------- JobStartSheet

JobStartSheet::JobStartSheet(Window* parent, Job* newJob, ProcessTable* table, const ProcessRunContext& runContext,
                             int process, bool hotFolder, int* showAtStart, int* style, int initialAction,
                             bool takeoff, int offerBits)
    : PropertySheet(parent, DictionaryText(TitleText), PSH_WIZARD, false), action(initialAction),
      processIndex(process), job(newJob), processes(table), context(runContext), showAtStartOption(showAtStart),
      viewStyle(style), offer(offerBits), hotFolderOn(hotFolder), takeoffFirst(takeoff)
{
    // A negative index means no process is chosen. It moves to the first process if the table has
    // one; otherwise it stays negative, and the files page refuses to go on with ActionEachFile.
    if (processIndex < 0 && processes && processes->count() > 0)
        processIndex = 0;
    // The order of adding is the order in which Next walks through the pages. Pages that do not
    // suit the action pass themselves over in onSetActive, so the sheet needs no branching of its
    // own.
    addPage(new JobStartChoicePage(this));
    addPage(new JobFilesPage(this));
    // The header and address pages edit the new job directly, so they exist only when there is
    // one.
    if (job) {
        addPage(new JobStartHeaderPage(this, *job));
        addPage(new JobStartAddressPage(this, job->header.customerAddress));
    }
}

JobStartSheet::~JobStartSheet() = default;

// Builds the rows of one tab from the arguments alone, without touching a window. An unknown tab
// gives an empty list.
std::vector<JobStartEntry> JobStartSheet::tabEntries(int tab, int offerBits, bool hotFolder, bool takeoff)
{
    std::vector<JobStartEntry> entries;
    switch (tab) {
    case TabNewJob: {
        const bool jobs = (offerBits & OfferJobEntries) != 0;
        // Adds one kind, blank or takeoff: the job entry only when jobs are offered, the estimate
        // entry in any case. The estimate has the same action code with EstimateMark added.
        auto add = [&](bool takeoffEntries) {
            const int image = takeoffEntries ? ImageTakeoff : ImageBlank;
            const int code = takeoffEntries ? ActionNewTakeoff : ActionNewJob;
            if (jobs)
                entries.push_back({takeoffEntries ? TextNewTakeoffJob : TextNewBlankJob, image, code});
            entries.push_back({takeoffEntries ? TextNewTakeoffEstimate : TextNewBlankEstimate, image, code | EstimateMark});
        };
        // The preferred kind comes first. With takeoff set and jobs offered, the rows are takeoff
        // job, takeoff estimate, blank job, blank estimate; without jobs only the two estimates
        // remain.
        add(takeoff);
        add(!takeoff);
        // The hot folder entry needs both the offer bit and a hot folder that is switched on.
        if ((offerBits & OfferFileActions) && hotFolder)
            entries.push_back({TextHotFolder, ImageHotFolder, ActionHotFolder});
        break;
    }
    case TabFiles:
        entries.push_back({TextOpenJob, ImageOpen, ActionOpenFile});
        entries.push_back({TextOpenJobTakeoff, ImageOpenTakeoff, ActionOpenFileTakeoff});
        if (offerBits & OfferFileActions) {
            entries.push_back({TextAddJobFiles, ImageJobFiles, ActionAddJobFiles});
            entries.push_back({TextEachFile, ImageJobFiles, ActionEachFile});
        }
        break;
    case TabCatalogue:
        entries.push_back({TextCatalogue, ImageCatalogue, ActionCatalogue});
        if (offerBits & OfferSecondCatalogue)
            entries.push_back({TextCataloguePartImport, ImageCatalogueImport, ActionCataloguePartImport});
        break;
    default:
        break;
    }
    return entries;
}

// Answers the file patterns an action accepts. They serve as the filter of the view and as the
// test for chosen files, and an empty answer tells the files page that the action has no need of
// it.
String JobStartSheet::fileExtensions(int chosen, int offerBits)
{
    String text;
    // The low byte holds the action itself; marks such as EstimateMark are masked off.
    switch (chosen & 0xFF) {
    case ActionOpenFile:
    case ActionOpenFileTakeoff:
        // When jobs are not offered, their extension is left out and the list is "*.ESJ,*.JOT".
        if (offerBits & OfferJobEntries)
            text.format("*%s,*%s,*%s", JobExtension, EstimateExtension, TemplateExtension);
        else
            text.format("*%s,*%s", EstimateExtension, TemplateExtension);
        break;
    case ActionAddJobFiles: text.format("*%s", JobExtension); break;
    case ActionEachFile: text.format("*%s,*%s", JobExtension, EstimateExtension); break;
    default: break;
    }
    return text;
}

int JobStartSheet::onWizardFinish()
{
    finished = true;
    return 0;
}

bool JobStartSheet::choose()
{
    // Reset on each run, so that an earlier finish does not count for this one. After a cancel the
    // action may already be set by the first page, which is why finished is tested as well.
    finished = false;
    run(1);
    return finished && action != ActionNone;
}

// ---------------------------------------------------------------- JobStartChoicePage

JobStartChoicePage::JobStartChoicePage(JobStartSheet* sheet)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(CaptionText)), wizard(sheet)
{
}

// Creates the controls before fillTab, which needs the list, and starts on the tab stored in tab.
int JobStartChoicePage::onInit(WindowMessage&)
{
    tabs = new TabWindow(this, ItemTabs);
    for (int i = 0; i < JobStartSheet::TabCount; ++i)
        tabs->insertItem(new TabItem(DictionaryText(TabTexts[i]), -1, i), -1);
    tabs->setCurSel(tab);
    tabs->onSelChange(this, &JobStartChoicePage::onTabChange);

    list = new JobStartList(this, ItemList);
    auto* images = new ImageList(IntPoint(32, 32), ILC_COLOR32 | ILC_MASK, WizardIconCount + 1, 2);
    list->setLargeImages(images, true);
    // Adds images 0 to 6 and after them the hot folder's as image 7, matching the Image constants.
    for (int i = 0; i < WizardIconCount; ++i)
        list->addIcon(new Icon(ResourceRef(FirstWizardIcon + i)), true);
    list->addIcon(new Icon(ResourceRef(HotFolderIcon)), true);
    list->setBackgroundColour(Colour::fromValue(GetSysColor(COLOR_APPWORKSPACE)), false);
    // 44 x 48 dialog units between the icons.
    RECT spacing{0, 0, 44, 48};
    // Turns dialog units into pixels by the dialog's font, so the gaps grow with the text.
    MapDialogRect(handle(), &spacing);
    ListView_SetIconSpacing(list->handle(), spacing.right, spacing.bottom);

    // The check box is part of the dialog template, so without an option to store it has to be
    // hidden. showAtStart then stays unset, and onKillActive saves nothing.
    if (wizard->showAtStartOption) {
        showAtStart = new CheckBox(this, ItemShowAtStart, wizard->showAtStartOption);
    } else if (HWND box = GetDlgItem(handle(), ItemShowAtStart)) {
        ShowWindow(box, SW_HIDE);
    }
    fillTab();
    return 1;
}

// Can be called before the page has its controls: the number is then only stored, and onInit
// selects that tab. A number out of range changes nothing.
void JobStartChoicePage::showTab(int shown)
{
    if (shown < 0 || shown >= JobStartSheet::TabCount)
        return;
    tab = shown;
    // Sets the tab control only when it differs, as it does not when the call comes from
    // onTabChange.
    if (tabs && tabs->getCurSel() != tab)
        tabs->setCurSel(tab);
    fillTab();
    updateButtons();
}

int JobStartChoicePage::onTabChange(WindowMessage&)
{
    showTab(tabs->getCurSel());
    return 1;
}

void JobStartChoicePage::fillTab()
{
    entries = JobStartSheet::tabEntries(tab, wizard->offer, wizard->hotFolderOn, wizard->takeoffFirst);
    if (!list)
        return;
    list->deleteAllItems(false);
    int chosen = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const JobStartEntry& entry = entries[i];
        // The item's data pointer carries the action code as a number, which selectedAction turns
        // back. It points at nothing and must not be followed or deleted.
        list->insertItem(new ListViewItem(list, DictionaryText(entry.text), entry.image,
                                          reinterpret_cast<void*>(intptr_t(entry.action))),
                         -1);
        // The action held by the wizard is looked for on the new job tab only, with its estimate
        // mark, so a blank job does not match a blank estimate. On the other tabs, or without a
        // match, the first row is selected.
        if (tab == JobStartSheet::TabNewJob && entry.action == wizard->action)
            chosen = int(i);
    }
    if (!entries.empty())
        list->selectItems(chosen, true);
}

// The catalogue entries and the hot folder ask for nothing more, so the wizard ends on this page.
// All other entries lead to Next.
bool JobStartChoicePage::finishesHere(int chosen) const
{
    return tab == JobStartSheet::TabCatalogue || chosen == JobStartSheet::ActionHotFolder;
}

void JobStartChoicePage::updateButtons()
{
    wizard->setWizardButtons(finishesHere(selectedAction()) ? PSWIZB_FINISH : PSWIZB_NEXT);
}

int JobStartChoicePage::onSetActive()
{
    // Needed on every showing: a later page has set buttons of its own before the user comes back.
    updateButtons();
    return -2;
}

int JobStartChoicePage::selectedAction()
{
    // The list is missing until onInit has run; that counts as no selection.
    const int row = list ? list->firstSelected() : -1;
    if (row < 0)
        return JobStartSheet::ActionNone;
    ListViewItem* item = list->itemAt(row);
    return item ? int(reinterpret_cast<intptr_t>(item->data)) : JobStartSheet::ActionNone;
}

void JobStartChoicePage::selectionChanged()
{
    updateButtons();
}

void JobStartChoicePage::activated()
{
    // Presses the same button that updateButtons has put up, so a double click passes through the
    // checks of onKillActive like a click on the button.
    wizard->pressButton(finishesHere(selectedAction()) ? PSBTN_FINISH : PSBTN_NEXT);
}

int JobStartChoicePage::onKillActive(int direction)
{
    // Going back or leaving without a result needs no valid choice.
    if (direction != LeaveForward && direction != LeaveFinish)
        return 1;
    // Answering 0 keeps the page open after takeChoice has shown its error. The check box is saved
    // only once the choice has been accepted.
    if (!takeChoice(selectedAction()))
        return 0;
    if (showAtStart)
        showAtStart->save();
    return 1;
}

// Stores the action and settles the questions that hang on it. Answers 0 when nothing is selected,
// else 1.
int JobStartChoicePage::takeChoice(int chosen)
{
    // The user may come back and choose again, so an earlier Yes must not be carried over to the
    // new choice.
    wizard->archivedConfirmed = 0;
    wizard->action = chosen;
    if (chosen == JobStartSheet::ActionNone) {
        ErrorBox(this, NoChoiceText, ErrorTitle);
        return 0;
    }
    const int mode = chosen & 0xFF;
    // A new job while the tables hold an estimate's records may only become an estimate.
    if ((mode == JobStartSheet::ActionNewJob || mode == JobStartSheet::ActionNewTakeoff) &&
        GetDatabase().isNotLoaded() && !(chosen & JobStartSheet::EstimateMark)) {
        String question;
        question.format("%s\n\n%s?", DictionaryText(ArchivedText), DictionaryText(ArchivedQuestion));
        MessageAnswer answer;
        // The answer does not hold the wizard up: Yes sets archivedConfirmed, No leaves it at 0,
        // and both go on to the next page.
        ShowMessageBox(answer, this, question.c_str(), DictionaryText(ArchivedTitle), MB_YESNO | MB_ICONQUESTION);
        if (answer.answer == IDYES)
            wizard->archivedConfirmed = 1;
    }
    // Done after the action and archivedConfirmed are settled. The header page reads the header
    // again when shown, and so picks up what is set here.
    if (chosen != JobStartSheet::ActionHotFolder && wizard->job)
        wizard->job->setArchive(wizard->isEstimate() ? 1 : 0);
    return 1;
}

// ---------------------------------------------------------------- JobFilesPage

JobFilesPage::JobFilesPage(JobStartSheet* sheet)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(CaptionText)), wizard(sheet)
{
}

// These two actions collect files from any number of folders in the chosen list. The others take
// what is selected in the view at the moment of leaving.
bool JobFilesPage::choosesSeveral() const
{
    const int mode = wizard->mode();
    return mode == JobStartSheet::ActionAddJobFiles || mode == JobStartSheet::ActionEachFile;
}

int JobFilesPage::onInit(WindowMessage&)
{
    ImageList* images = TheApp() ? TheApp()->imageList() : nullptr;
    // The view and the Up button come first because the folder choice is given both of them.
    view = ShellFolderView::constructForItem(this, ItemView, 0);
    auto* up = new ImageButton(this, ItemUp, images, UpImage, false, nullptr, false);
    folders = new FolderComboBox(this, ItemFolder, view, up);
    new ImageButton(this, ItemIcons, images, IconsImage, false, nullptr, false);
    new ImageButton(this, ItemDetails, images, DetailsImage, false, nullptr, false);
    new ImageButton(this, ItemAdd, images, AddImage, false, nullptr, false);
    new ImageButton(this, ItemRemove, images, RemoveImage, false, nullptr, false);
    new ImageButton(this, ItemProcessButton, images, ProcessImage, false, nullptr, false);
    chosenList = new ListBox(this, ItemChosen, nullptr);
    // Without a process table there is no process choice, so every use of processChoice tests it
    // first.
    if (wizard->processes) {
        processChoice = new ProcessComboBox(this, ItemProcess, *wizard->processes, true);
        processChoice->selectIndex(wizard->processIndex);
    }
    onButton(this, &JobFilesPage::onAdd, ItemAdd);
    onButton(this, &JobFilesPage::onRemove, ItemRemove);
    onButton(this, &JobFilesPage::onIcons, ItemIcons);
    onButton(this, &JobFilesPage::onDetails, ItemDetails);
    onButton(this, &JobFilesPage::onProcessButton, ItemProcessButton);
    addHandler(this, &JobFilesPage::onFileActivated, MsgFileActivated);
    setViewStyle(wizard->viewStyle ? *wizard->viewStyle : 0);
    return 1;
}

// Fits the page to the action each time it is shown, since the user can go back and choose another
// one: the title, single or multiple selection, visible controls, filter and buttons. The files
// chosen earlier are kept as far as they still fit.
int JobFilesPage::onSetActive()
{
    const int mode = wizard->mode();
    const String extensions = JobStartSheet::fileExtensions(wizard->action, wizard->offer);
    // Only the actions that open or take job files have a files page.
    if (extensions.isEmpty())
        return 0;
    const bool several = choosesSeveral();
    SetSheetTitle(wizard, several ? FilesTitle : OpenTitle);
    if (view) {
        // The selection style is changed on the existing control, so the view keeps its place when
        // the action changes.
        LONG_PTR style = GetWindowLongPtrA(view->handle(), GWL_STYLE);
        style = several ? (style & ~LONG_PTR(LVS_SINGLESEL)) : (style | LVS_SINGLESEL);
        SetWindowLongPtrA(view->handle(), GWL_STYLE, style);
    }
    for (int id : {int(ItemChosen), int(ItemAdd), int(ItemRemove)})
        ShowWindow(GetDlgItem(handle(), id), several ? SW_SHOW : SW_HIDE);
    // The process controls need both an action that takes several files and a process table.
    const bool withProcess = several && processChoice;
    for (int id : {int(ItemProcess), int(ItemProcessLabel), int(ItemProcessButton)})
        ShowWindow(GetDlgItem(handle(), id), withProcess ? SW_SHOW : SW_HIDE);
    dropUnfittingFiles();
    if (!browsed) {
        // The first showing goes to the new job's folder when it is there.
        browsed = true;
        String folder = wizard->job ? FolderPart(wizard->job->header.path.c_str(), true) : String();
        if (view) {
            view->setFilter(extensions.c_str(), false);
            // Falls back on refresh when the job has no folder, when the folder does not exist, or
            // when browsing to it fails.
            if (folder.isEmpty() || !File(folder).isFolder() || !view->browse(folder.c_str()))
                view->refresh();
            // The folder choice shows where the view went.
            if (folders)
                folders->showFolder(view->rootPidl());
        }
    } else if (view && !extensions.equals(shownExtensions)) {
        // The action has changed since the last showing and with it the accepted files; the folder
        // stays the one the user was in.
        view->setFilter(extensions.c_str(), true);
    } else if (view) {
        view->refresh();
    }
    shownExtensions = extensions;
    // The set of visible controls may have changed without a change of size, so onSize alone would
    // not place them.
    arrange();
    // Adding job files goes on to the header page; opening files and running a process over each
    // file end here.
    const bool nextPage = mode == JobStartSheet::ActionAddJobFiles;
    wizard->setWizardButtons(PSWIZB_BACK | (nextPage ? PSWIZB_NEXT : PSWIZB_FINISH));
    return -2;
}

void JobFilesPage::dropUnfittingFiles()
{
    // Switching from a batch run to an import leaves the estimates out.
    const String extensions = JobStartSheet::fileExtensions(wizard->action, wizard->offer);
    // Entry i of chosen and row i of the list box are taken to be the same file, so both are
    // removed together. Going from the end keeps the lower indices valid.
    for (int i = int(chosen.size()) - 1; i >= 0; --i)
        if (!ExtensionFits(chosen[size_t(i)], extensions)) {
            chosen.erase(chosen.begin() + i);
            if (chosenList)
                chosenList->deleteItem(i);
        }
}

// Adds one file to the chosen ones. Answers false, with nothing added, for a file that is missing,
// a folder, of the wrong kind or already there.
bool JobFilesPage::addFile(const String& given)
{
    String path(given);
    // A shortcut is replaced by its target before any test, so the extension checked and the path
    // stored are those of the real file.
    if (FileExtension(path.c_str()).equalsNoCase(".LNK"))
        path = ResolveLink(path.c_str());
    File file(path);
    file.normaliseSlashes();
    path = file.name;
    if (path.isEmpty() || !FileExists(path.c_str()) || File(path).isFolder() ||
        !ExtensionFits(path, JobStartSheet::fileExtensions(wizard->action, wizard->offer)))
        return false;
    // Comes after the link is resolved and the slashes are made alike, so that a file and a
    // shortcut to it count as the same.
    for (const String& known : chosen)
        if (known.comparePath(path.c_str()) == 0)
            return false;
    chosen.push_back(path);
    if (chosenList) {
        const int at = chosenList->addString(FileNamePart(path.c_str(), false).c_str());
        // The new row is selected, so Remove takes back what has just been added.
        chosenList->addToSelection(at);
    }
    return true;
}

int JobFilesPage::addSelected()
{
    if (!view)
        return 0;
    const String folder = view->currentFolder();
    int added = 0;
    // Shortcuts are let through by their extension even where isFileAt does not count them as
    // files; addFile then judges the target. The answer counts only files really added, not
    // duplicates.
    for (int row = view->firstSelected(); row >= 0; row = view->nextItem(row, LVNI_SELECTED))
        if (view->isFileAt(row) || FileExtension(view->itemPath(row).c_str()).equalsNoCase(".LNK"))
            added += addFile(folder.plusString(view->itemPath(row))) ? 1 : 0;
    return added;
}

void JobFilesPage::removeSelected()
{
    if (!chosenList)
        return;
    for (int i = chosenList->count() - 1; i >= 0; --i)
        if (SendMessageA(chosenList->handle(), LB_GETSEL, WPARAM(i), 0) > 0) {
            chosenList->deleteItem(i);
            if (size_t(i) < chosen.size())
                chosen.erase(chosen.begin() + i);
        }
}

int JobFilesPage::onAdd(WindowMessage&)
{
    addSelected();
    return 1;
}

int JobFilesPage::onRemove(WindowMessage&)
{
    removeSelected();
    return 1;
}

// Style 1 shows details, and any other value shows icons. The normalised value, 0 or 1, is written
// back through the caller's pointer, so the choice outlives the wizard.
void JobFilesPage::setViewStyle(int style)
{
    if (view)
        view->setViewKind(style == 1 ? ListViewReport : ListViewIcon);
    if (wizard->viewStyle)
        *wizard->viewStyle = style == 1 ? 1 : 0;
}

int JobFilesPage::onIcons(WindowMessage&)
{
    setViewStyle(0);
    return 1;
}

int JobFilesPage::onDetails(WindowMessage&)
{
    setViewStyle(1);
    return 1;
}

int JobFilesPage::onProcessButton(WindowMessage&)
{
    if (!wizard->processes)
        return 1;
    // Takes over the current choice first, so that the dialog opens on the process the user sees
    // selected.
    if (processChoice)
        wizard->processIndex = processChoice->selectedIndex();
    ProcessDialog dialog(this, *wizard->processes, wizard->context, wizard->processIndex, 0);
    dialog.setReportKinds(wizard->context.reportKinds);
    dialog.run(1);
    if (dialog.accepted)
        wizard->processIndex = dialog.chosenIndex;
    // Refilled whether or not the dialog was accepted; the index is selected afterwards, on the
    // new rows.
    if (processChoice) {
        processChoice->refill(*wizard->processes, true);
        processChoice->selectIndex(wizard->processIndex);
    }
    return 1;
}

int JobFilesPage::onFileActivated(WindowMessage&)
{
    if (!view || view->isFileAt(-1) == 0)
        return 1;
    // Where several files are collected, activating one adds the selection to the list and the
    // page stays. Otherwise it finishes the wizard, and onKillActive reads the selected file.
    if (choosesSeveral())
        addSelected();
    else
        wizard->pressButton(PSBTN_FINISH);
    return 1;
}

// Gathers the paths in a local list and checks them before touching the wizard, so a refused step
// leaves the wizard's files as they were.
int JobFilesPage::onKillActive(int direction)
{
    if (direction != LeaveForward && direction != LeaveFinish)
        return 1;
    std::vector<String> paths;
    if (choosesSeveral()) {
        paths = chosen;
    } else if (view) {
        const String folder = view->currentFolder();
        // Only real files are taken here; folders and other rows in the selection are passed over,
        // and if nothing remains the page stays open with an error.
        for (int row = view->firstSelected(); row >= 0; row = view->nextItem(row, LVNI_SELECTED))
            if (view->isFileAt(row))
                paths.push_back(folder.plusString(view->itemPath(row)));
    }
    if (paths.empty()) {
        ErrorBox(this, NothingChosen, ErrorTitle);
        return 0;
    }
    if (processChoice)
        wizard->processIndex = processChoice->selectedIndex();
    // Only a run over each file needs a process; the other actions go on with a negative index.
    if (wizard->mode() == JobStartSheet::ActionEachFile && wizard->processIndex < 0) {
        ErrorBox(this, NoProcess, ErrorTitle);
        return 0;
    }
    // Replaced and not extended: going back and forward again would otherwise enter every file
    // twice. The list takes new copies, which are deleted here on the next pass.
    wizard->files.deleteAllObjects();
    for (const String& path : paths)
        wizard->files.insertAt(new String(path), -1);
    return 1;
}

int JobFilesPage::onSize(WindowMessage&)
{
    arrange();
    return 0;
}

void JobFilesPage::arrange()
{
    HWND page = handle();
    // A size message can arrive before onInit has made the view.
    if (!page || !view)
        return;
    RECT area{};
    GetClientRect(page, &area);
    // Maps 4 by 8 dialog units to pixels, from which all measures follow. If they come out as 6 by
    // 13, margin is 6, line is 13 * 14 / 8 = 22 and buttonWidth is 28.
    RECT unit{0, 0, 4, 8};
    MapDialogRect(page, &unit);
    const int margin = unit.right;          // 4 dialog units
    const int line = unit.bottom * 14 / 8;  // 14 dialog units
    // Skips a control the page does not have and keeps every size at 1 or more, since a very small
    // page makes the differences negative.
    auto place = [page](int id, int x, int y, int w, int h) {
        if (HWND item = GetDlgItem(page, id))
            MoveWindow(item, x, y, w > 0 ? w : 1, h > 0 ? h : 1, TRUE);
    };
    const int width = area.right - 2 * margin;
    const int buttonWidth = line + margin;
    // The folder choice and the view buttons along the top.
    place(ItemFolder, margin, margin, width - 3 * (buttonWidth + margin), line * 8);
    // Relies on the three buttons having consecutive ids from ItemUp on. With the measures above
    // and a page 600 wide they start at 498, 532 and 566, and the last one ends at 594, one margin
    // from the edge.
    for (int i = 0; i < 3; ++i)
        place(ItemUp + i, area.right - margin - (3 - i) * (buttonWidth + margin) + margin, margin, buttonWidth, line);
    const int top = margin * 2 + line;
    const bool several = choosesSeveral();
    const bool withProcess = several && processChoice;
    // Leaves room for the process row only when it is shown; otherwise the lists reach down to the
    // margin.
    const int bottom = area.bottom - margin - (withProcess ? line + margin : 0);
    if (!several) {
        place(ItemView, margin, top, width, bottom - top);
        return;
    }
    const int listWidth = width / 3;
    // The view gets what the list, the buttons and two gaps leave. For a width of 588 the list
    // takes 196 and the view 588 - 196 - 28 - 12 = 352, so the chosen list runs from 398 to 594.
    const int viewWidth = width - listWidth - buttonWidth - 2 * margin;
    place(ItemView, margin, top, viewWidth, bottom - top);
    const int buttonsX = margin + viewWidth + margin;
    place(ItemAdd, buttonsX, top + line, buttonWidth, line);
    place(ItemRemove, buttonsX, top + 2 * line + margin, buttonWidth, line);
    place(ItemChosen, buttonsX + buttonWidth + margin, top, listWidth, bottom - top);
    if (withProcess) {
        const int y = bottom + margin;
        const int labelWidth = width / 5;
        // Half a margin lower and one margin less in height, which centres the label on its row.
        place(ItemProcessLabel, margin, y + margin / 2, labelWidth, line - margin);
        place(ItemProcess, margin + labelWidth + margin, y, width / 2, line * 8);
        place(ItemProcessButton, margin + labelWidth + margin + width / 2 + margin, y, buttonWidth, line);
    }
}

// ---------------------------------------------------------------- the new job's pages

JobStartHeaderPage::JobStartHeaderPage(JobStartSheet* sheet, Job& job) : JobHeaderPage(sheet, job, false, true), wizard(sheet)
{
}

// Shown for a new job and for adding job files; any other action passes the page over. A new job
// goes on to the address, while adding files finishes here, because the address page declines that
// action.
int JobStartHeaderPage::onSetActive()
{
    const int mode = wizard->mode();
    const bool newJob = mode == JobStartSheet::ActionNewJob || mode == JobStartSheet::ActionNewTakeoff;
    if (!newJob && mode != JobStartSheet::ActionAddJobFiles)
        return 0;
    // The first page may have made the job an estimate since this page took the header.
    takeHeader();
    SetSheetTitle(wizard, newJob ? NewJobTitle : AddFilesTitle);
    wizard->setWizardButtons(PSWIZB_BACK | (newJob ? PSWIZB_NEXT : PSWIZB_FINISH));
    return -2;
}

int JobStartHeaderPage::onKillActive(int direction)
{
    if (direction != LeaveForward && direction != LeaveFinish)
        return 1;
    // A wizard's pages hear no OK: going on is when the header takes what was typed.
    return apply() == 0 ? 1 : 0;
}

JobStartAddressPage::JobStartAddressPage(JobStartSheet* sheet, Address& address)
    : AddressDialog(sheet, address, DictionaryText(CaptionText), false), wizard(sheet)
{
}

// Only a new job has an address to enter, and this is its last page, so it offers Finish where the
// header page offered Next.
int JobStartAddressPage::onSetActive()
{
    const int mode = wizard->mode();
    if (mode != JobStartSheet::ActionNewJob && mode != JobStartSheet::ActionNewTakeoff)
        return 0;
    wizard->setWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    return -2;
}

int JobStartAddressPage::onKillActive(int direction)
{
    if (direction != LeaveForward && direction != LeaveFinish)
        return 1;
    // Any answer of apply() other than 0 keeps the page open, so the wizard cannot finish with an
    // address that was not taken.
    return apply() == 0 ? 1 : 0;
}
