#include "windows/jobs/JobWindow.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/ToolBar.h"
#include "controls/ToolButton.h"
#include "controls/TreeList.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "framework/Bitmap.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "frame/MainFrame.h"
#include "framework/Menu.h"
#include "windows/jobs/JobFileList.h"

#include <windows.h>
#include <shlobj.h>

#include <string>

namespace {

enum : int {
    JobWindowTextCaption = 4082,
    JobWindowTextRecentFiles = 1040,
    JobWindowTextJobs = 1177,
    JobWindowTextEstimates = 2954,
    JobWindowTextAllJobs = 2955,
    JobWindowTextNewJob = 1740,
    JobWindowTextNewEstimate = 3928,
    JobWindowTextDelete = 1743,
    JobWindowTextProperties = 864,
    JobWindowTextSaveAs = 4655,
    JobWindowTextLargeIcons = 1986,
    JobWindowTextSmallIcons = 1987,
    JobWindowTextList = 1988,
    JobWindowTextDetails = 284,
    JobWindowTextColumns = 1772,
    JobWindowTextUp = 1634,
    JobWindowTextNewProject = 3030,
    JobWindowTextDeleteProject = 3262,
    JobWindowTextRenameProject = 3263,
    JobWindowTextProjectProperties = 4277,
};

constexpr int ColumnsBitmapId = 4132;
constexpr int JobIconId = 7027;
constexpr int EstimateIconId = 7028;
constexpr int FileTypeWidth = 150;
// The standard images of the program's tool bars that the job window's buttons show.
constexpr int BarImageDelete = 10, BarImageProperties = 12, BarImageSaveAs = 36, BarImageViews = 25, BarImageDetails = 28,
              BarImageUp = 24, BarImageNewFolder = 16, BarImageProjectProperties = 3;


bool LiesInside(const String& path, const String& root)
{
    return !root.isEmpty() && path.length() >= root.length() &&
           _strnicmp(path.c_str(), root.c_str(), size_t(root.length())) == 0;
}

// A tool bar where the template keeps its frame: the frame is hidden and the bar takes its place.
ToolBar* BarInFrame(Window* dialog, int frameId, int barId)
{
    const IntRect place = DialogItemRect(dialog->handle(), frameId);
    ShowWindow(GetDlgItem(dialog->handle(), frameId), SW_HIDE);
    return new ToolBar(dialog, LayoutRule::constructWithRect(place), WS_CHILD | WS_VISIBLE, barId);
}

}  // namespace

JobWindow::JobWindow(Window* parent, const char* initialFolder, int jobs, int estimates, int* showAtStart,
                     DynPtrArray<String>* recent)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), jobs(jobs ? 1 : 0), estimates(estimates ? 1 : 0),
      showAtStart(showAtStart), callerRecent(recent), settingsPath(JobListSettings::defaultPath())
{
    projectsRoot = JobFolderPath(FrameFolderOfKind(PathProject).c_str());
    folder = JobFolderPath(initialFolder);
    if (!LiesInside(folder, projectsRoot) || !File(folder).isFolder())
        folder = projectsRoot;
    fileType = (this->jobs ? 1 : 0) | (this->estimates ? 2 : 0);
    if (fileType == 0) {
        fileType = 1;
        this->jobs = 1;
    }
    if (recent)
        for (const String* path : *recent)
            if (path && recentFiles.count() < 10)
                recentFiles.insertAt(new String(*path));
    if (showAtStart)
        showAtStartValue = *showAtStart;
}

JobWindow::~JobWindow() = default;

int JobWindow::onInit(WindowMessage&)
{
    setText(Menu::plainText(DictionaryText(JobWindowTextCaption)).c_str());
    settings.load(settingsPath.c_str());
    listFrame = new DialogItem(this, ItemListFrame);
    treeFrame = new DialogItem(this, ItemTreeFrame);
    showBox = new CheckBox(this, ItemShowAtStart, &showAtStartValue);
    if (!showAtStart)
        ShowWindow(GetDlgItem(handle(), ItemShowAtStart), SW_HIDE);

    String pattern;
    pattern.format("*%s", ".BXJ");
    fileTypeTexts[0].format("%s (%s)", DictionaryText(JobWindowTextJobs), pattern.c_str());
    pattern.format("*%s", ".ESJ");
    fileTypeTexts[1].format("%s (%s)", DictionaryText(JobWindowTextEstimates), pattern.c_str());
    pattern.format("*%s;*%s", ".BXJ", ".ESJ");
    fileTypeTexts[2].format("%s (%s)", DictionaryText(JobWindowTextAllJobs), pattern.c_str());

    tree = new TreeList(this, ItemTree, &folder, projectsRoot.c_str(), false);
    // The entry's text is the menu's, without its key mark.
    const String recentText = WithoutKeyMark(DictionaryText(JobWindowTextRecentFiles));
    tree->addSpecialFolder(CSIDL_RECENT, recentText.c_str());

    listBar = BarInFrame(this, ItemListFrame, ListBarId);
    listBar->loadStandardImages();
    const int k = listBar->imageCount();
    listBar->addBitmap(new Bitmap(ResourceRef(ColumnsBitmapId)), true, Colour(192, 192, 192));
    listBar->addIcon(new Icon(ResourceRef(JobIconId)), true);
    listBar->addIcon(new Icon(ResourceRef(EstimateIconId)), true);
    struct Button {
        int command, image, tip;
    };
    const Button listButtons[] = {
        {CmdNewJob, k + 1, JobWindowTextNewJob}, {CmdNewEstimate, k + 2, JobWindowTextNewEstimate}, {0, 0, 0},
        {CmdJobDelete, BarImageDelete, JobWindowTextDelete}, {CmdJobProperties, BarImageProperties, JobWindowTextProperties},
        {0, 0, 0}, {CmdJobSaveAs, BarImageSaveAs, JobWindowTextSaveAs}, {0, 0, 0},
        {CmdJobLargeIcons, BarImageViews, JobWindowTextLargeIcons}, {CmdJobSmallIcons, BarImageViews + 1, JobWindowTextSmallIcons},
        {CmdJobListView, BarImageViews + 2, JobWindowTextList}, {CmdJobDetails, BarImageDetails, JobWindowTextDetails}, {0, 0, 0},
        {CmdJobColumns, k, JobWindowTextColumns}, {0, 0, 0},
    };
    for (const Button& b : listButtons) {
        if (!b.command)
            listBar->addSeparator();
        else
            listBar->addButton(b.command, b.image, DictionaryText(b.tip));
    }
    // The choice is filled before the bar hosts it, so that it shows the current type at once.
    auto* types = new ComboBox(listBar, LayoutRule::constructWithRect(IntRect()), CBS_DROPDOWNLIST | WS_CHILD | WS_VSCROLL,
                               ItemFileType, &fileType);
    types->setByData(true);
    for (int i = 0; i < 3; ++i)
        types->addString(fileTypeTexts[i].c_str(), i + 1);
    types->load();
    listBar->addHostedCombo(types, FileTypeWidth, "");

    treeBar = BarInFrame(this, ItemTreeFrame, TreeBarId);
    if (!treeBar->useSharedImages())
        treeBar->loadStandardImages();
    treeBar->addButton(CmdUp, BarImageUp, DictionaryText(JobWindowTextUp));
    treeBar->addSeparator();
    treeBar->addButton(CmdNewProject, BarImageNewFolder, DictionaryText(JobWindowTextNewProject));
    treeBar->addButton(CmdDeleteProject, BarImageDelete, DictionaryText(JobWindowTextDeleteProject));
    treeBar->addButton(CmdRenameProject, BarImageProperties, DictionaryText(JobWindowTextRenameProject));
    treeBar->addSeparator();
    treeBar->addButton(CmdProjectProperties, BarImageProjectProperties, DictionaryText(JobWindowTextProjectProperties));

    for (int id : {int(CmdJobLargeIcons), int(CmdJobSmallIcons), int(CmdJobListView), int(CmdJobDetails),
                   int(CmdJobColumns), int(CmdJobOpen), int(CmdUp), int(CmdRefreshAll), int(CmdJobDelete),
                   int(CmdJobBreakLock), int(CmdNewProject), int(CmdDeleteProject), int(CmdRenameProject),
                   int(CmdProjectProperties), int(CmdJobProperties), int(CmdJobSaveAs),
                   int(CmdNewJob), int(CmdNewEstimate)})
        onCommand(this, &JobWindow::onWindowCommand, id);
    onCommand(this, &JobWindow::onFileType, ItemFileType);

    list = new JobFileList(this, ItemList, &settings);
    list->setRecentFiles(&recentFiles);
    list->setFolder(folder.c_str(), jobs, estimates);

    const AnchorEntry anchors[] = {
        {listBar, 1, 1, 2, 1},
        {treeBar, 1, 1, 1, 1},
        {tree, 1, 1, 1, 2},
        {list, 1, 1, 2, 2},
        {okButton(), 2, 2, 2, 2},
        {cancelButton(), 2, 2, 2, 2},
        {showBox, 1, 2, 2, 2},
        {nullptr, 0, 0, 0, 0},
    };
    anchorChildren(anchors);

    WindowMessage none;
    onTreeSelection(none);
    // Where it was closed, when that is still on a screen; else centred. Maximized again when closed so.
    if (const RECT kept = KeptJobWindowRect(settings); !IsRectEmpty(&kept))
        SetWindowPos(handle(), nullptr, kept.left, kept.top, kept.right - kept.left, kept.bottom - kept.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    else
        centre(true);
    if (settings.viewValues[3])
        ShowWindow(handle(), SW_MAXIMIZE);

    addKeyCommand(CmdRefreshAll, VK_F5, 0);
    tree->setFocus();
    tree->onSelChanged(this, &JobWindow::onTreeSelection);
    list->addHandler(this, &JobWindow::onListSelection, MsgItemNotice);
    list->onItemActivated(this, &JobWindow::onOpen);
    return 0;
}

bool JobWindow::treeRootSelected()
{
    TreeItem* selected = tree ? tree->selection() : nullptr;
    return selected && selected == tree->root();
}

int JobWindow::onTreeSelection(WindowMessage&)
{
    if (!tree || !list)
        return 0;
    tree->save();
    folder = JobFolderPath(folder.c_str());
    list->setFolder(folder.c_str(), jobs, estimates);
    const bool recent = list->isRecentMode();
    treeBar->enableButton(CmdUp, !treeRootSelected() && !recent);
    for (int id : {int(CmdNewProject), int(CmdDeleteProject), int(CmdRenameProject), int(CmdProjectProperties)})
        treeBar->enableButton(id, !recent);
    for (int id : {int(CmdNewJob), int(CmdNewEstimate)})
        listBar->enableButton(id, !recent);
    updateListButtons();
    return 0;
}

int JobWindow::onListSelection(WindowMessage&)
{
    updateListButtons();
    return 0;
}

void JobWindow::updateListButtons()
{
    if (!list)
        return;
    const int selected = list->selectedCount();
    EnableWindow(GetDlgItem(handle(), IDOK), selected == 1);
    listBar->enableButton(CmdJobDelete, selected >= 1 && !list->isRecentMode());
    listBar->enableButton(CmdJobProperties, selected == 1 && !list->isRecentMode());
    listBar->enableButton(CmdJobSaveAs, selected == 1 && !list->isRecentMode());
}

int JobWindow::onFileType(WindowMessage&)
{
    if (fileType < 1 || fileType > 3)
        return 1;
    jobs = fileType & 1 ? 1 : 0;
    estimates = fileType & 2 ? 1 : 0;
    list->setFolder(folder.c_str(), jobs, estimates);
    updateListButtons();
    return 1;
}

int JobWindow::onWindowCommand(WindowMessage& m)
{
    const int id = int(LOWORD(m.wParam));
    switch (id) {
    case CmdJobLargeIcons:
    case CmdJobSmallIcons:
    case CmdJobListView:
    case CmdJobDetails: list->runCommand(id); return 1;
    case CmdJobColumns: list->chooseColumns(); return 1;
    case CmdJobOpen: {
        WindowMessage none;
        return onOpen(none);
    }
    case CmdUp:
        if (!list->isRecentMode())
            if (TreeItem* selected = tree->selection(); selected && selected->parent())
                tree->select(selected->parent());
        return 1;
    case CmdRefreshAll:
        tree->refresh();
        list->refresh(0);
        return 1;
    case CmdJobDelete: deleteSelectedFiles(); return 1;
    case CmdJobBreakLock: breakSelectedLocks(); return 1;
    case CmdNewProject: newProject(); return 1;
    case CmdDeleteProject: deleteProject(); return 1;
    case CmdRenameProject: renameProject(); return 1;
    case CmdProjectProperties: editProjectProperties(); return 1;
    case CmdJobProperties: showProperties(); return 1;
    case CmdJobSaveAs: saveSelectedAs(); return 1;
    case CmdNewJob: newJob(0); return 1;
    case CmdNewEstimate: newJob(1); return 1;
    default: return 0;
    }
}

int JobWindow::onOpen(WindowMessage&)
{
    // The same road as the open button, so that a refusal beeps there too.
    SendMessageA(handle(), WM_COMMAND, MAKEWPARAM(IDOK, 1), 0);
    return 1;
}

int JobWindow::validate()
{
    if (FormDialog::validate() != 0)
        return 1;
    if (list && list->selectedCount() == 1) {
        chosen = list->selectedPath(0);
        if (callerRecent) {
            callerRecent->deleteAllObjects();
            for (const String* path : recentFiles)
                if (path)
                    callerRecent->insertAt(new String(*path));
        }
    }
    if (chosen.isEmpty()) {
        AlertSound(MB_ICONEXCLAMATION);
        accepted = 0;
        return 1;
    }
    accepted = 1;
    keepView();
    return 0;
}

int JobWindow::onClose(WindowMessage& m)
{
    keepView();
    return FormDialog::onClose(m);
}

int JobWindow::onCancel()
{
    keepView();
    return FormDialog::onCancel();
}

RECT KeptJobWindowRect(const JobListSettings& settings)
{
    const RECT kept{settings.windowRect[0], settings.windowRect[1], settings.windowRect[2], settings.windowRect[3]};
    if (kept.right <= kept.left || kept.bottom <= kept.top || !MonitorFromRect(&kept, MONITOR_DEFAULTTONULL))
        return RECT{};
    return kept;
}

void JobWindow::keepView()
{
    if (viewKept)
        return;
    viewKept = true;
    settings.viewValues[3] = IsZoomed(handle()) ? 1 : 0;
    // The normal place, so that a window closed maximized comes back to it when it is restored.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (GetWindowPlacement(handle(), &placement)) {
        const RECT& normal = placement.rcNormalPosition;
        settings.windowRect[0] = normal.left;
        settings.windowRect[1] = normal.top;
        settings.windowRect[2] = normal.right;
        settings.windowRect[3] = normal.bottom;
    }
    if (list)
        list->storeSettings();
    settings.save(settingsPath.c_str());
    if (showAtStart && showBox) {
        showBox->save();
        *showAtStart = showAtStartValue;
    }
}
