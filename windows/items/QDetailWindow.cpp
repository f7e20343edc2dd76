#include "windows/items/QDetailWindow.h"

#include "controls/Button.h"
#include "controls/Panel.h"
#include "controls/PropertySheet.h"
#include "database/SelectionDialog.h"
#include "controls/StatusBar.h"
#include "controls/ToolBarHost.h"
#include "database/Database.h"
#include "database/RecordFormPanel.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "frame/FrameRequest.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/Dispatch.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "framework/Menu.h"
#include "framework/MessageBox.h"
#include "items/model/Item.h"
#include "items/model/windows/ItemPartsPreviewDialog.h"
#include "database/TakeoffSettings.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "jobs/JobPartPreview.h"
#include "tables/machines/PartPreviewView.h"
#include "jobs/JobRevision.h"
#include "tables/materials/CostTable.h"
#include "windows/items/CollectionListBox.h"
#include "windows/items/CostRecordBar.h"
#include "windows/items/DetailWindowModes.h"
#include "windows/items/ItemFileList.h"
#include "windows/items/ItemFolderSettings.h"
#include "windows/items/ItemFolderTree.h"
#include "windows/items/ItemSearchBar.h"
#include "windows/items/JobItemPages.h"
#include "windows/items/ParameterGrid.h"
#include "windows/items/QDetailEntries.h"
#include "windows/items/QDetailLayoutFile.h"
#include "windows/items/QDetailDigitizer.h"
#include "windows/items/TabListPage.h"
#include "windows/items/TakeFromItemDialog.h"
#include "windows/items/View3DWindow.h"
#include "windows/jobs/JobItemListView.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>

const int QtyPlainFields[] = {20, 1, 29, 1, 5, 1, 19, 1, 229, 0, 359, 0, 387, 0, 438, 0, 9, 0, 330, 0, 433, 0, 40, 0,
                              480, 0, 17, 0, 174, 0, 8, 0, 112, 0, 113, 0, 202, 0, 242, 0, 401, 0, 148, 0, 236, 0,
                              411, 0, 413, 0, 491, 0, 492, 0, 0};
const int QtyCollectionFields[] = {3, 1, 29, 1, 17, 1, 229, 1, 174, 1, 8, 1, 0};
const int QtyCatalogueFields[] = {3, 1, 20, 1, 29, 1, 17, 1, 229, 1, 174, 1, 8, 1, 0};
const int QtyFormFields[] = {28, 1, 33, 1, 259, 1, 29, 1, 5, 1, 19, 1, 218, 1, 20, 1, 17, 1, 8, 1, 328, 0, 220, 0,
                             438, 0, 329, 0, 219, 0, 3, 0, 30, 0, 43, 0, 174, 0, 229, 0, 359, 0, 387, 0, 236, 0,
                             9, 0, 330, 0, 433, 0, 148, 0, 112, 0, 113, 0, 202, 0, 242, 0, 401, 0, 361, 0, 491, 0,
                             492, 0, 0};
const DetailTabDefault QtyPaneDefaults[] = {
    {QtyPaneJobItems, 1605, 0}, {QtyPaneTree, 1611, 0}, {QtyPaneFiles, 1612, 1},
    {QtyPaneAttachments, 1613, 0}, {QtyPaneForm, 1614, 0}, {-1, 0, 0},
};

namespace {

enum : int {
    MsgTitle = 1350,
    MsgAddMenu = 10114,
    MsgTakeFrom = 3145,
    MsgClear = 1771,
    MsgRecalculate = 821,
    MsgPreview = 820,
    MsgCostRecord = 3209,
    MsgExtraOver = 10115,
    MsgKeyHome = 10116,
    MsgKeyEnd = 10117,
    MsgAddWithPages = 3354,
    MsgDigitizer = 3217,
    MsgCalibrate = 3218,
    MsgDefaultPanes = 1773,
    MsgFormMode = 2888,
    MsgModel = 2889,
    MsgCostBar = 3133,
    MsgSearchBar = 3877,
    MsgRefresh = 773,
    MsgSettings = 1772,
    MsgLive = 3014,
    MsgArchived = 3015,
    MsgExtraOverOn = 3016,
    MsgExtraOverOff = 3017,
    MsgLeftOut = 3018,
    MsgInformation = 274,
    MsgErrorTitle = 251,
    MsgNoStraight = 3068,
    MsgButtonPreview = 1609,
    MsgButtonTake = 3145,
    MsgAddToJob = 1610,
    MsgTakeQuestion = 4514,
    MsgTakeQuantity = 4515,
    MsgTakeNone = 4516,
    MsgTakeQuestionTitle = 4517,
    MsgTakeSplitFailed = 4518,
    MsgTakeChangeFailed = 4519,
    MsgTakeRefused = 4521,
    MsgLayoutDamaged = 4522,
    MsgLayoutMenu = 4523,
    MsgLayoutTitle = 1616,
    MsgDefaultEntry = 1604,
    MsgPaneOrder = 1615,
    MsgPlainFields = 1614,
    MsgFormFields = 3442,
    MsgCollectionFields = 3020,
    MsgCatalogueFields = 4276,
    MsgFileColumns = 10405,
};

constexpr int WindowIconId = 7213;
constexpr int StatusBarId = 101;
// The tablet's drawing scale, shown only with a tablet: after the revision, database and extra-over panes.
constexpr int ScalePane = 4;
constexpr int ScalePaneWidth = 50;
constexpr int FileListId = 7214;
constexpr int SearchBarId = 108;
constexpr int TreeId = 7200;
constexpr int CollectionListId = 7222;
constexpr int CostBarId = 107;
constexpr int JobItemListId = 7211;
constexpr int SplitterWidth = 4;
constexpr int SearchBarHeight = 28;
constexpr int CostBarHeight = 26;
constexpr int ButtonWidth = 120;

// A status bar button as wide as its caption needs in the button's font, and no narrower than the rest.
int ButtonPaneWidth(Window& button, const char* caption)
{
    HWND handle = button.handle();
    HDC dc = handle ? GetDC(handle) : nullptr;
    if (!dc)
        return ButtonWidth;
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(handle, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32A(dc, caption, lstrlenA(caption), &size);
    SelectObject(dc, old);
    ReleaseDC(handle, dc);
    return std::max(ButtonWidth, static_cast<int>(size.cx) + 2 * GetSystemMetrics(SM_CXEDGE) + 16);
}

// The working item's picture, centred on the button face; nothing without one.
class QtyPicturePane : public Panel {
public:
    QtyPicturePane(Window* parent, LayoutRule* rule, Bitmap** picture)
        : Panel(parent, rule, WS_CHILD | WS_CLIPSIBLINGS, 0), picture(picture)
    {
    }
    int paint(WindowMessage& m) override
    {
        auto* ps = reinterpret_cast<PAINTSTRUCT*>(m.lParam);
        if (!ps || !handle())
            return 0;
        RECT r;
        GetClientRect(handle(), &r);
        FillRect(ps->hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
        Bitmap* shown = picture ? *picture : nullptr;
        if (!shown || !shown->hbitmap())
            return 1;
        const IntPoint size = shown->size();
        HDC memory = CreateCompatibleDC(ps->hdc);
        HGDIOBJ old = SelectObject(memory, shown->hbitmap());
        BitBlt(ps->hdc, (r.right - size.x) / 2, (r.bottom - size.y) / 2, size.x, size.y, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
        return 1;
    }

private:
    Bitmap** picture;
};

String MenuLabel(int message, const char* keys)
{
    String label(DictionaryText(message));
    if (keys && *keys)
        label.appendChar('\t').appendString(keys);
    return label;
}

int& ExtraOverSwitch()
{
    static int fallback = 0;
    CostTable* costs = CostsOf(GetDatabase());
    return costs ? costs->rateItemsEnabled : fallback;
}

bool Ask(Window* owner, const char* text, const char* title, unsigned flags, int yes)
{
    MessageAnswer answer;
    ShowMessageBox(answer, owner, text, title, flags);
    return answer.answer == yes;
}

void Tell(Window* owner, const char* text, int title, unsigned flags)
{
    MessageAnswer answer;
    ShowMessageBox(answer, owner, text, DictionaryText(title), flags);
}

// Shows or hides a pane only when that changes it, and answers whether it did: showing a shown pane lays
// its parent out again, and a lay-out that moves nothing still erases the form's waiting rows at once.
bool ShowPane(Window* pane, bool shown)
{
    if (!pane || !pane->handle())
        return false;
    const bool now = (GetWindowLongA(pane->handle(), GWL_STYLE) & WS_VISIBLE) != 0;
    if (now == shown && (pane->isVisible() != 0) == shown)
        return false;
    pane->show(shown ? SW_SHOW : SW_HIDE);
    return true;
}

}  // namespace

QDetailWindow::QDetailWindow(Window* client, const char* title, Job* job, ItemFolderSettings* folders,
                             int featureFlags)
    : MdiChild(client, title, LayoutRule::constructWithRect(IntRect(0, 0, 980, 640)),
               WS_CHILD | WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN),
      job(job), folders(folders), features(featureFlags)
{
    plainFields.setOwner(QtyPlainFields, CataloguePairs);
    collectionFields.setOwner(QtyCollectionFields, CataloguePairs);
    formFields.setOwner(QtyFormFields, CataloguePairs);
    catalogueFields.setOwner(QtyCatalogueFields, CataloguePairs);
    for (SelectionSet* set : {&plainFields, &collectionFields, &formFields, &catalogueFields})
        set->rebuild();
    panes.defaults = QtyPaneDefaults;
    panes.ensureDefaults(true);
    // The file list's columns, kept here for the list and stored in QDETAIL.BRX.
    layout.columns.setOwner(ItemFileColumnList(), CatalogueWidths);
    char folder[MAX_PATH] = {}, name[MAX_PATH] = {};
    if (GetTempPathA(MAX_PATH, folder) && GetTempFileNameA(folder, "", 0, name))
        scratchFile = name;

    layoutFile = String(WorkingFolder()).plus("QDETAIL.BRX");
    create();
    // The tablet is kept only when its context opened; it waits for command 7772. Made before the
    // status bar, which has a scale pane only with a tablet.
    if (const int setting = TheItemWindowSwitches().digitizerSetting; setting != -1) {
        digitizer = new QDetailDigitizer(this, setting != 2);
        if (!digitizer->isOpen()) {
            delete digitizer;
            digitizer = nullptr;
        }
    }
    buildChildren(title);
    windowIcon = new Icon(ResourceRef(WindowIconId));
    if (windowIcon->hicon())
        for (WPARAM size : {WPARAM(ICON_SMALL), WPARAM(ICON_BIG)})
            SendMessageA(handle(), WM_SETICON, size, reinterpret_cast<LPARAM>(windowIcon->hicon()));
    buildMenu();
    readLayoutFile(layoutFile.c_str(), false);
    applyPanePercentages();
    tree->fillTree(true);
    applySettings();
    registerKeys();
    if (layoutRule())
        layoutRule()->rearrange();
    focusInitialPane();
    updateStatusBar();
    // Made active before its menus were built, the window gives the frame's bar its menus now.
    if (Window* client = parent(); client && isActive())
        if (auto* frame = dynamic_cast<MdiFrame*>(client->parent())) {
            if (frame->mergedChild() && frame->mergedChild() != this)
                frame->unmergeChildMenu(frame->mergedChild());
            if (frame->mergedChild() != this)
                frame->mergeChildMenu(this);
            if (frame->handle())
                DrawMenuBar(frame->handle());
        }
    if (job)
        job->canModify(handle());
}

QDetailWindow::~QDetailWindow()
{
    if (Application* app = TheApp())
        app->removeKeyCommands(this);
    delete digitizer;
    digitizer = nullptr;
    delete working;
    working = nullptr;
    delete picture;
    if (!scratchFile.isEmpty() && FileExists(scratchFile.c_str()))
        DeleteFileA(scratchFile.c_str());
    delete windowIcon;
}

void QDetailWindow::buildChildren(const char* title)
{
    setBackgroundColour(Colour::fromValue(GetSysColor(COLOR_BTNFACE)), false);
    status = new StatusBar(this, title, 0x4000003, StatusBarId);
    if (!status->handle())
        status->create();
    status->setPaneStyle(SBT_NOBORDERS, 0);
    status->setHeight(std::max(status->height(), 28));
    status->addTextPane(120, "", 0);
    status->addTextPane(140, "", 0);
    status->addTextPane(140, "", 0);
    if (digitizer)
        status->addTextPane(ScalePaneWidth, "", 0);
    struct QtyButton {
        int id;
        int message;
        PushButton** button;
    };
    const QtyButton buttons[] = {
        {CmdQtyPreview, MsgButtonPreview, &previewButton},
        {CmdQtyRecalculate, MsgRecalculate, &recalculateButton},
        {CmdQtyTakeFrom, MsgButtonTake, &takeButton},
        {CmdQtyAdd, MsgAddToJob, &addButton},
    };
    for (const QtyButton& b : buttons) {
        *b.button = new PushButton(status, nullptr, WS_CHILD | WS_VISIBLE, DictionaryText(b.message), b.id);
        status->addPane(new StatusPane(status, *b.button, ButtonPaneWidth(**b.button, DictionaryText(b.message)), 0));
        status->onCommand(this, &QDetailWindow::onStatusButton, b.id);
    }
    status->layoutPanes();

    // Group A: the folders and their files.
    groupAPanel = new Panel(this, new ProportionalDockLayoutRule(DockLeft, layout.panes[1]),
                            WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0);
    groupAPanel->setBackgroundColour(Colour::fromValue(GetSysColor(COLOR_BTNFACE)), false);
    new ToolBarHost(this, groupAPanel, &layout.panes[1], SplitterWidth);
    files = new ItemFileList(groupAPanel, new ProportionalDockLayoutRule(DockBottom, layout.panes[0]),
                             0x40300005 | WS_VISIBLE, FileListId, nullptr, false, false, features, false);
    files->setAllowOpen(false);
    new ToolBarHost(groupAPanel, files, &layout.panes[0], SplitterWidth);
    search = new ItemSearchBar(groupAPanel, new DockLayoutRule(DockBottom, SearchBarHeight, true), WS_CHILD,
                               SearchBarId);
    tree = new ItemFolderTree(groupAPanel, new FillLayoutRule(), 0x4030002f | WS_VISIBLE, TreeId, folders, files);
    search->setTree(tree);
    search->show(SW_HIDE);
    groupAPanel->addHandler(this, &QDetailWindow::onFileSelection, MsgItemFileSelection);

    // Group B: the working item.
    groupBPanel = new Panel(this, new ProportionalDockLayoutRule(DockTop, layout.panes[2]),
                            WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0);
    groupBPanel->setBackgroundColour(Colour::fromValue(GetSysColor(COLOR_BTNFACE)), false);
    new ToolBarHost(this, groupBPanel, &layout.panes[2], SplitterWidth);
    groupCPanel = new Panel(groupBPanel, new ProportionalDockLayoutRule(DockRight, layout.panes[3], true),
                            WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0);
    groupCPanel->setBackgroundColour(Colour::fromValue(GetSysColor(COLOR_BTNFACE)), false);
    new ToolBarHost(groupBPanel, groupCPanel, &layout.panes[3], SplitterWidth);
    attachments = new JobItemAttachmentsPage(groupCPanel, new FillLayoutRule(true), nullptr, false, false);
    attachments->show(SW_HIDE);
    JobItemAttachmentsPage::onChange(attachments, this, &QDetailWindow::onPageChange);
    collectionBox = new CollectionListBox(groupCPanel, new FillLayoutRule(true), 0x40300002, CollectionListId);
    SendMessageA(collectionBox->handle(), WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    collectionBox->show(SW_HIDE);
    form = new RecordFormPanel(groupBPanel, new ProportionalDockLayoutRule(DockBottom, layout.panes[4], true),
                               nullptr, features, &plainFields, nullptr, -1);
    form->show(SW_HIDE);
    new ToolBarHost(groupBPanel, form, &layout.panes[4], SplitterWidth);
    picturePane = new QtyPicturePane(groupBPanel, new FillLayoutRule(true), &picture);
    view3d = new View3DWindow(groupBPanel, new FillLayoutRule(true), 0x40800000, 0, "", 5, nullptr, false);
    view3d->show(SW_HIDE);
    // A job item of parts alone (no item object) shows its first part here.
    partView = new PartPreviewView(groupBPanel, new FillLayoutRule(true), false, nullptr, false, false);
    partView->show(SW_HIDE);

    // The job's items.
    costBar = new CostRecordBar(this, new DockLayoutRule(DockTop, CostBarHeight, true), CostBarId);
    costBar->show(SW_HIDE);
    jobItems = new JobItemListView(this, new FillLayoutRule(), 0x46300000 | WS_VISIBLE, JobItemListId, parent(), job,
                                   features);
    costBar->attach(jobItems, true);
    jobItems->setViewKind(ListViewReport);

    for (int id = QtyPaneJobItems; id <= QtyPaneForm; ++id)
        panes.setDataOfId(id, paneWindow(id));
}

Window* QDetailWindow::paneWindow(int id) const
{
    switch (id) {
    case QtyPaneJobItems: return jobItems;
    case QtyPaneTree: return tree;
    case QtyPaneFiles: return files;
    case QtyPaneAttachments: return attachments;
    case QtyPaneForm: return form;
    default: return nullptr;
    }
}

void QDetailWindow::buildMenu()
{
    Menu* bar = Menu::constructNew(7737, this);
    Menu* items = Menu::constructPopup(-1, this);
    items->appendText(MenuLabel(MsgAddMenu, DictionaryText(MsgKeyEnd)).c_str(), CmdQtyAdd);
    items->appendText(DictionaryText(MsgTakeFrom), CmdQtyTakeFrom);
    items->appendText(MenuLabel(MsgClear, DictionaryText(MsgKeyHome)).c_str(), CmdQtyClear);
    items->appendSeparator();
    items->appendText(MenuLabel(MsgRecalculate, "F7").c_str(), CmdQtyRecalculate);
    items->appendText(MenuLabel(MsgPreview, "F8").c_str(), CmdQtyPreview);
    items->appendText(DictionaryText(MsgCostRecord), CmdQtyCostRecord);
    items->appendSeparator();
    items->appendText(DictionaryText(MsgExtraOver), CmdQtyExtraOver);
    items->appendText(DictionaryText(MsgAddWithPages), CmdQtyAddWithPages);
    items->appendSeparator();
    items->appendText(DictionaryText(MsgDigitizer), CmdQtyDigitizer);
    items->appendText(DictionaryText(MsgCalibrate), CmdQtyCalibrate);
    bar->appendSubmenu(items, DictionaryText(MsgTitle));
    Menu* views = Menu::constructPopup(-1, this);
    views->appendText(MenuLabel(MsgDefaultPanes, "F12").c_str(), CmdQtyDefaultPanes);
    views->appendText(DictionaryText(MsgFormMode), CmdQtyFormMode);
    views->appendText(DictionaryText(MsgModel), CmdQtyModel);
    views->appendText(DictionaryText(MsgCostBar), CmdQtyCostBar);
    views->appendText(DictionaryText(MsgSearchBar), CmdQtySearchBar);
    views->appendSeparator();
    views->appendText(MenuLabel(MsgRefresh, "F5").c_str(), CmdQtyRefresh);
    views->appendText(DictionaryText(MsgSettings), CmdQtySettings);
    bar->appendSubmenu(views, DictionaryText(MsgLayoutMenu));
    setMenu(bar, true);
    onInitMenuPopup(this, &QDetailWindow::onMenuPopup);
}

int QDetailWindow::onMenuPopup(WindowMessage&)
{
    updateMenu();
    return 0;
}

void QDetailWindow::updateMenu()
{
    Menu* menu = childMenu();
    if (!menu)
        return;
    const bool item = working != nullptr;
    const bool revision = job && job->currentRevision > 0;
    menu->enable(CmdQtyAdd, item);
    menu->enable(CmdQtyClear, item);
    menu->enable(CmdQtyRecalculate, item);
    menu->enable(CmdQtyPreview, item && working->item);
    menu->enable(CmdQtyTakeFrom, item && revision);
    menu->check(CmdQtyFormMode, layout.formMode != 0);
    menu->check(CmdQtyModel, layout.modelShown != 0);
    menu->check(CmdQtyCostBar, layout.costBarShown != 0);
    menu->check(CmdQtySearchBar, layout.searchBarShown != 0);
    menu->check(CmdQtyAddWithPages, TheItemWindowSwitches().addItemsSwitch != 0);
    menu->check(CmdQtyExtraOver, ExtraOverSwitch() != 0);
    menu->enable(CmdQtyDigitizer, digitizer != nullptr);
    menu->enable(CmdQtyCalibrate, digitizer != nullptr);
    menu->check(CmdQtyDigitizer, digitizerActive);
}

void QDetailWindow::registerKeys()
{
    Application* app = TheApp();
    if (!app)
        return;
    struct Key {
        int id;
        int key;
        int modifiers;
    };
    const Key keys[] = {
        {CmdQtyAdd, VK_END, 0},          {CmdQtyClear, VK_HOME, 0},         {CmdQtyRecalculate, VK_F7, 0},
        {CmdQtyPreview, VK_F8, 0},       {CmdQtyCostRecord, VK_F9, 0},      {CmdQtyDefaultPanes, VK_F12, 0},
        {CmdQtyRefresh, VK_F5, 0},       {CmdQtyNextField, VK_TAB, 0},      {CmdQtyNextField, VK_RETURN, 0},
        {CmdQtyNextField, VK_TAB, KeyCtrl}, {CmdQtyNextField, VK_RETURN, KeyCtrl},
        {CmdQtyPreviousField, VK_TAB, KeyShift}, {CmdQtyPreviousField, VK_RETURN, KeyShift},
        {CmdQtyPreviousField, VK_ESCAPE, 0}, {CmdQtyFocusSearch, VK_F2, 0}, {CmdQtySearchAgain, VK_F3, 0},
        {CmdQtySearchAgain, VK_F3, KeyShift},
    };
    for (const Key& k : keys)
        app->addKeyCommand(this, k.id, k.key, k.modifiers);
}

// --- the tablet

void QDetailWindow::switchDigitizer()
{
    if (!digitizer)
        return;
    if (digitizerActive) {
        digitizer->stopPackets();
        digitizerActive = false;
    } else if (digitizer->calibrate()) {
        digitizer->startPackets();
        digitizerActive = true;
    } else {
        // The calibration dialog left packets flowing.
        digitizer->stopPackets();
    }
    updateMenu();
}

void QDetailWindow::recalibrateDigitizer()
{
    if (!digitizer)
        return;
    digitizerActive = digitizer->recalibrate() != 0;
    if (digitizerActive)
        digitizer->startPackets();
    else
        digitizer->stopPackets();
    updateMenu();
}

int QDetailWindow::digitizerField(HWND& editor)
{
    editor = nullptr;
    int code = 0;
    // Outside form mode a dimension is in the attachments page; the quantity stays in the record form.
    if (!layout.formMode && attachments) {
        Window* cell = nullptr;
        if (attachments->focusedCell(cell, code) && cell) {
            editor = cell->handle();
            return code;
        }
    }
    if (form) {
        Control* control = nullptr;
        form->focusedEditor(control, code);
        if (control && control->handle()) {
            editor = control->handle();
            return code;
        }
    }
    return 0;
}

void QDetailWindow::focusDigitizerPane(int pane)
{
    Window* target = pane == 1 ? static_cast<Window*>(files) : pane == 2 ? static_cast<Window*>(jobItems)
                                                                          : static_cast<Window*>(tree);
    if (pane == 0 && (!target || !target->handle() || !IsWindowVisible(target->handle()))) {
        focusInitialPane();
        return;
    }
    if (target && target->handle())
        SetFocus(target->handle());
}

void QDetailWindow::focusDigitizerField(int field)
{
    const bool onPage = field == PageFieldParameters || field == PageFieldConnectors || field == PageFieldSeams;
    if (onPage && !layout.formMode && attachments)
        attachments->focusField(field);
    else if (form)
        form->focusField(field);
}

void QDetailWindow::setExtraOverFromTablet(int on)
{
    ExtraOverSwitch() = on;
    if (working)
        priceInJob();
    updateStatusBar();
}

void QDetailWindow::showJobItemCostDetails()
{
    if (!jobItems)
        return;
    // The number the template typed waits in the input queue: the list takes it (and chooses its row)
    // before the dialog opens, which would take the keys itself.
    MSG message;
    while (PeekMessageA(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    jobItems->runCommand(CmdItemCostDetails);
}

void QDetailWindow::focusInitialPane()
{
    Window* pane = static_cast<Window*>(panes.flaggedData());
    if (!pane || !pane->handle() || !IsWindowVisible(pane->handle()))
        pane = files;
    if (pane && pane->handle())
        SetFocus(pane->handle());
}

// --- the frame's calls

void QDetailWindow::refresh(bool all, const DynPtrArray<JobItem>* items)
{
    if (costBar)
        costBar->refill();
    if (all) {
        jobItems->rebuild(1);
        jobItems->loadOrUpdate(0);
        dropWorkingItem();
        loadSelection();
    } else {
        jobItems->updateRowsFor(items);
        if (form && working)
            form->refreshCostChoice(false, false);
    }
    updateStatusBar();
}

void QDetailWindow::clearJobItems()
{
    jobItems->rebuild(1);
}

void QDetailWindow::stopLoading()
{
    jobItems->stopIconWorker();
}

void QDetailWindow::showNewJobItem(JobItem* item, int)
{
    jobItems->addItem(item, 0);
}

void QDetailWindow::dropItemRows(const std::vector<const JobItem*>& items)
{
    jobItems->dropRowsOf(items);
}

void QDetailWindow::refreshFolders()
{
    reloadLock = true;
    tree->refill();
    files->refresh(false);
    reloadLock = false;
}

int QDetailWindow::onUpdateRequest(WindowMessage&)
{
    refresh(false, nullptr);
    return 1;
}

int QDetailWindow::onMessage(WindowMessage& m)
{
    if (m.message == WM_MDIACTIVATE) {
        const bool active = reinterpret_cast<HWND>(m.lParam) == handle();
        if (active) {
            refresh(false, nullptr);
            if (paneKind == 2 && view3d)
                view3d->resume();
            if (digitizer && digitizerActive)
                digitizer->startPackets();
        } else {
            // A deactivation comes before the panes are made, too.
            if (tree)
                tree->storeSettings(true);
            if (view3d)
                view3d->pause();
            if (digitizer && digitizerActive)
                digitizer->stopPackets();
        }
    }
    return MdiChild::onMessage(m);
}

void QDetailWindow::onSysColorChange()
{
    setBackgroundColour(Colour::fromValue(GetSysColor(COLOR_BTNFACE)), true);
    MdiChild::onSysColorChange();
}

int QDetailWindow::onClose(WindowMessage& m)
{
    if (busy)
        return 1;
    if (!closed) {
        closed = true;
        dropWorkingItem();
        files->stopLoader();
        files->saveLayout();
        jobItems->stopIconWorker();
        writeLayoutFile();
        clearPanes();
        if (tree)
            tree->storeSettings(true);
    }
    return MdiChild::onClose(m);
}

// --- loading

int QDetailWindow::onFileSelection(WindowMessage& m)
{
    // A deselection comes before the next selection; the selection alone is loaded.
    if (busy || reloadLock || m.wParam == 0)
        return 1;
    loadSelection();
    return 1;
}

void QDetailWindow::loadSelection()
{
    if (busy)
        return;
    collection.deleteAllObjects();
    inCollection = false;
    inCatalogueFolder = false;
    // Two or more selected rows load nothing.
    const int first = files ? files->firstSelected() : -1;
    const bool single = first >= 0 && files->nextItem(first, LVNI_SELECTED) < 0;
    ItemFileEntry* entry = single ? files->selectedEntry() : nullptr;
    const String path = entry ? entry->path : String();
    JobItem* loaded = nullptr;
    switch (QDetailEntryOf(path.c_str())) {
    case QDetailEntry::Item: loaded = LoadQuantityItem(path.c_str()); break;
    case QDetailEntry::Collection: {
        inCollection = true;
        if (Application* app = TheApp())
            app->pushBusyCursor(this);
        const int leftOut = LoadCollectionMembers(path.c_str(), collection);
        if (Application* app = TheApp())
            app->popBusyCursor(this);
        if (!collection.isEmpty()) {
            loaded = new JobItem();
            NameAfterFolder(*loaded, path.c_str());
        }
        if (leftOut > 0) {
            String text;
            text.format("%s (x%i)", DictionaryText(MsgLeftOut), leftOut);
            Tell(this, text.c_str(), MsgInformation, MB_OK | MB_ICONWARNING);
        }
        if (!loaded)
            inCollection = false;
        break;
    }
    case QDetailEntry::CatalogueFolder:
        inCatalogueFolder = true;
        loaded = LoadCatalogueFolderItem(path.c_str());
        if (collectionBox->fillFromCatalogueFolder(path.c_str(), *loaded))
            NameAfterFolder(*loaded, path.c_str());
        break;
    default: break;
    }
    showJobItem(loaded, loaded ? path.c_str() : "");
}

void QDetailWindow::dropWorkingItem()
{
    if (!working)
        return;
    if (view3d)
        view3d->showItem(nullptr, nullptr, false, false);
    if (partView)
        ShowJobPart(*partView, nullptr, false);
    attachments->setJobItem(nullptr);
    form->setRecord(nullptr, features);
    if (job)
        job->resetItemTemplate();
    delete working;
    working = nullptr;
}

void QDetailWindow::showJobItem(JobItem* item, const char* path)
{
    if (view3d)
        view3d->showItem(nullptr, nullptr, false, false);
    if (partView)
        ShowJobPart(*partView, nullptr, false);
    delete picture;
    picture = nullptr;
    if (item != working) {
        dropWorkingItem();
        working = item;
    }
    if (!working) {
        clearPanes();
        setText(DictionaryText(MsgTitle));
        updateStatusBar();
        return;
    }
    if (path && *path) {
        workingFile = path;
        prepareItem(*working);
        if (costBar && costBar->choice() > 0)
            working->costIndex = costBar->choice();
        refillPanes(false);
        String title;
        title.format("%s - %s", DictionaryText(MsgTitle), working->itemName.c_str());
        setText(title.c_str());
    } else {
        refillPanes(true);
    }
    updateStatusBar();
}

void QDetailWindow::clearPanes()
{
    paneKind = 0;
    collectionBox->clearRows();
    collectionBox->show(SW_HIDE);
    attachments->setJobItem(nullptr);
    attachments->show(SW_HIDE);
    form->setRecord(nullptr, features);
    form->show(SW_HIDE);
    picturePane->show(SW_SHOW);
    if (view3d)
        view3d->show(SW_HIDE);
    if (partView)
        partView->show(SW_HIDE);
    InvalidateRect(picturePane->handle(), nullptr, TRUE);
}

void QDetailWindow::prepareItem(JobItem& item)
{
    if (!item.keepsParts(false) && item.usesMaterial() && job && (item.material < 0 || item.gauge < 0)) {
        item.material = job->templateMaterial();
        item.gauge = job->templateGauge();
    }
    if (item.item)
        item.recalculate(1, 1, 1);
    if (item.quantity < 1)
        item.quantity = 1;
    rememberedQuantity = item.quantity;
    if (job)
        job->applyItemDefaults(item, false);
    item.applySpecification(1);
    if (&item == working)
        priceInJob();
}

const SelectionSet& QDetailWindow::selectionInUse() const
{
    if (inCollection)
        return collectionFields;
    if (inCatalogueFolder)
        return catalogueFields;
    return layout.formMode ? formFields : plainFields;
}

void QDetailWindow::refillPanes(bool recompute)
{
    filling = true;
    String picturePath = working->iconPath(workingFile.c_str());
    if (recompute)
        prepareItem(*working);
    const bool model = working->item && !working->hasCategory32() && layout.modelShown;
    // Collections and catalogue folders show a picture or a model, never a part.
    const bool partsAlone = !model && !working->item && !inCollection && !inCatalogueFolder &&
                            layout.modelShown && working->parts.count() > 0 && working->parts.at(0);
    const int kind = model ? 2 : partsAlone ? 3 : 1;
    SelectionSet fields;
    const bool ownFields = working->ownFields && !inCollection && !inCatalogueFolder;
    fields.copyFrom(ownFields ? *working->ownFields : selectionInUse());
    if (working->item && !layout.formMode && !inCollection && !inCatalogueFolder)
        for (int id : {28, 33, 259})
            fields.removeField(id);
    if (kind == 1 && !picturePath.isEmpty() && FileExists(picturePath.c_str())) {
        picture = Bitmap::constructFromFile(picturePath.c_str(), false, false);
        if (picture && !picture->hbitmap()) {
            delete picture;
            picture = nullptr;
        }
    }
    form->setColumns(&fields, false);
    form->setRecord(working, features);
    if (inCollection)
        collectionBox->fillFromCollection(collection, *working);
    const bool neither = layout.formMode || inCatalogueFolder || (!working->item && !inCollection);
    if (neither) {
        if (attachments->jobItem())
            attachments->setJobItem(nullptr);
        showGroupCChild(nullptr);
    } else if (inCollection) {
        showGroupCChild(collectionBox);
    } else {
        attachments->setJobItem(working);
        showGroupCChild(attachments);
    }
    bool moved = ShowPane(form, true);
    InvalidateRect(form->handle(), nullptr, TRUE);

    if (previewButton)
        EnableWindow(previewButton->handle(), working->item ? TRUE : FALSE);
    if (recalculateButton)
        EnableWindow(recalculateButton->handle(), working->item || kind == 3 ? TRUE : FALSE);
    if (kind == 2) {
        working->item->buildModel(0, 0);
        view3d->showItem(working->item, picturePath.c_str(), false, true);
        moved |= ShowPane(picturePane, false);
        moved |= ShowPane(partView, false);
        moved |= ShowPane(view3d, true);
    } else if (kind == 3) {
        moved |= ShowPane(picturePane, false);
        moved |= ShowPane(view3d, false);
        moved |= ShowPane(partView, true);
    } else {
        moved |= ShowPane(view3d, false);
        moved |= ShowPane(partView, false);
        moved |= ShowPane(picturePane, true);
        InvalidateRect(picturePane->handle(), nullptr, TRUE);
    }
    // Laid out again only when a pane came or went: a lay-out that moves nothing costs a paint on every add.
    if ((moved || paneKind != kind) && groupBPanel->layoutRule())
        groupBPanel->layoutRule()->rearrange();
    paneKind = kind;
    // The part is fitted to the view's size, known once the view is laid out.
    if (kind == 3)
        ShowJobPart(*partView, working->parts.at(0), false);
    filling = false;
}

void QDetailWindow::showGroupCChild(Window* shown)
{
    ShowPane(attachments, shown == attachments);
    ShowPane(collectionBox, shown == collectionBox);
    if (groupCPanel->layoutRule())
        groupCPanel->layoutRule()->rearrange();
}

void QDetailWindow::applyPanePercentages()
{
    const double* set = layout.formMode ? layout.formPanes : layout.panes;
    suspendRedraw();
    auto proportional = [](Window* window) {
        return window ? dynamic_cast<ProportionalDockLayoutRule*>(window->layoutRule()) : nullptr;
    };
    if (auto* rule = proportional(files))
        rule->setPercentage(set[0]);
    if (auto* rule = proportional(groupAPanel))
        rule->setPercentage(set[1]);
    if (auto* rule = proportional(groupBPanel))
        rule->setPercentage(set[2]);
    if (auto* rule = proportional(groupCPanel))
        rule->setPercentage(set[3]);
    // In form mode the record form stands at the right, beside a collapsed group C.
    form->setLayoutRule(new ProportionalDockLayoutRule(layout.formMode ? DockRight : DockBottom, set[4], true), false,
                        false);
    if (layoutRule())
        layoutRule()->rearrange();
    if (groupBPanel->layoutRule())
        groupBPanel->layoutRule()->rearrange();
    resumeRedraw(true, true);
}

void QDetailWindow::updateStatusBar()
{
    if (!status)
        return;
    const JobRevision* revision = job && job->currentRevision > 0 ? job->currentRevisionRecord() : nullptr;
    status->setPaneText(revision ? revision->name.c_str() : "", 1);
    status->setPaneText(DictionaryText(MsgLive), 2);
    status->setPaneText(DictionaryText(ExtraOverSwitch() ? MsgExtraOverOn : MsgExtraOverOff), 3);
    if (digitizer) {
        String scale;
        scale.format("1:%1.0f", digitizer->measure().scale);
        status->setPaneText(scale.c_str(), ScalePane);
    }
    if (addButton)
        EnableWindow(addButton->handle(), working ? TRUE : FALSE);
    if (takeButton)
        EnableWindow(takeButton->handle(), working && job && job->currentRevision > 0 ? TRUE : FALSE);
}

// --- commands

int QDetailWindow::onStatusButton(WindowMessage& m)
{
    runCommand(int(LOWORD(m.wParam)));
    return 1;
}

int QDetailWindow::onCommand(WindowMessage& m)
{
    return runCommand(int(LOWORD(m.wParam))) ? 1 : MdiChild::onCommand(m);
}

bool QDetailWindow::runCommand(int id)
{
    if (busy)
        return id >= CmdQtyAdd && id <= CmdQtySearchBar;
    switch (id) {
    case CmdQtyAdd:
    case CmdQtyTakeFrom:
        if (addItem(id == CmdQtyTakeFrom))
            focusInitialPane();
        return true;
    case CmdQtyClear:
        dropWorkingItem();
        loadSelection();
        focusInitialPane();
        return true;
    case CmdQtyRecalculate: recalculate(); return true;
    case CmdQtyPreview: previewParts(); return true;
    case CmdQtyCostRecord:
        if (costBar && costBar->newRecord() > 0 && working) {
            working->costIndex = costBar->choice();
            form->refreshCostChoice(true, true);
        }
        return true;
    case CmdQtyExtraOver: {
        int& on = ExtraOverSwitch();
        on = on ? 0 : 1;
        if (working)
            priceInJob();
        updateStatusBar();
        return true;
    }
    case CmdQtyAddWithPages: {
        int& on = TheItemWindowSwitches().addItemsSwitch;
        on = on ? 0 : 1;
        return true;
    }
    case CmdQtyDigitizer: switchDigitizer(); return true;
    case CmdQtyCalibrate: recalibrateDigitizer(); return true;
    case CmdQtyDefaultPanes: {
        const QDetailLayout defaults;
        for (int i = 0; i < 5; ++i) {
            layout.panes[i] = defaults.panes[i];
            layout.formPanes[i] = defaults.formPanes[i];
        }
        layout.listViewKind = defaults.listViewKind;
        applyPanePercentages();
        return true;
    }
    case CmdQtyFormMode:
        layout.formMode = layout.formMode ? 0 : 1;
        if (working)
            refillPanes(false);
        applyPanePercentages();
        return true;
    case CmdQtyModel:
        layout.modelShown = layout.modelShown ? 0 : 1;
        if (working)
            refillPanes(false);
        return true;
    case CmdQtyCostBar: toggleCostBar(); return true;
    case CmdQtySearchBar: toggleSearchBar(); return true;
    case CmdQtyRefresh:
        reloadLock = true;
        tree->refill();
        files->refresh(false);
        reloadLock = false;
        refresh(false, nullptr);
        focusInitialPane();
        return true;
    case CmdQtySettings: runSettingsSheet(); return true;
    case CmdQtyNextField:
    case CmdQtyPreviousField: moveFocus(id == CmdQtyNextField); return true;
    case CmdQtyClose:
        PostMessageA(handle(), WM_CLOSE, 0, 0);
        return true;
    case CmdQtyFocusSearch:
        if (layout.searchBarShown)
            search->focus();
        return true;
    case CmdQtySearchAgain:
        if (layout.searchBarShown)
            search->search(this);
        return true;
    default: return false;
    }
}

void QDetailWindow::toggleCostBar()
{
    layout.costBarShown = layout.costBarShown ? 0 : 1;
    if (layout.costBarShown)
        costBar->refill();
    costBar->show(layout.costBarShown ? SW_SHOW : SW_HIDE);
    if (layoutRule())
        layoutRule()->rearrange();
}

void QDetailWindow::toggleSearchBar()
{
    layout.searchBarShown = layout.searchBarShown ? 0 : 1;
    search->show(layout.searchBarShown ? SW_SHOW : SW_HIDE);
    if (groupAPanel->layoutRule())
        groupAPanel->layoutRule()->rearrange();
}

void QDetailWindow::recalculate()
{
    if (!working || !acceptValues())
        return;
    working->computeCosts(nullptr);
    form->load();
    if (working->item)
        valueUpdate();
    else if (paneKind == 3 && partView)
        InvalidateRect(partView->handle(), nullptr, TRUE);
}

void QDetailWindow::previewParts()
{
    if (!working || !working->item || !acceptValues())
        return;
    Item* item = working->item;
    if (view3d)
        view3d->pause();
    if (item->validate(0, 1) && item->buildParts(1, this) && item->parts.count() > 0) {
        ItemPartsPreviewDialog preview(this, item->parts, working, GetDatabase().takeoff().previewOption);
        preview.run(1);
        item->readDimensions();
    }
    if (view3d)
        view3d->resume();
    attachments->load();
    form->load();
}

int QDetailWindow::onPageChange(WindowMessage&)
{
    valueUpdate();
    return 1;
}

void QDetailWindow::valueUpdate()
{
    if (filling || !working)
        return;
    if (!attachments->validate() || !form->validate()) {
        MessageBeep(MB_ICONWARNING);
        return;
    }
    if (working->item && acceptValues()) {
        if (working->item->validate(0, 0)) {
            working->applySpecification(1);
            if (paneKind == 2) {
                working->item->buildModel(0, 0);
                view3d->showItem(working->item, nullptr, false, true);
            }
        }
        priceInJob();
        attachments->load();
        form->load();
    }
}

// --- the focus ring

int QDetailWindow::paneOf(Window* window) const
{
    if (!window || !window->handle())
        return 0;
    for (int id = QtyPaneJobItems; id <= QtyPaneForm; ++id) {
        Window* pane = paneWindow(id);
        if (pane && pane->handle() && (pane->handle() == window->handle() || IsChild(pane->handle(), window->handle())))
            return id;
    }
    return 0;
}

Window* QDetailWindow::paneAfter(Window* focused, bool forward)
{
    const int count = panes.count();
    if (count == 0)
        return nullptr;
    const int current = paneOf(focused);
    int index = current ? panes.indexOfId(current) : -1;
    if (index < 0)
        return static_cast<Window*>(panes.flaggedData());
    // Panes that are hidden (no working item) are passed over.
    for (int step = 0; step < count; ++step) {
        index = (index + (forward ? 1 : count - 1)) % count;
        auto* pane = static_cast<Window*>(panes.at(index)->data);
        if (pane && pane->handle() && IsWindowVisible(pane->handle()))
            return pane;
    }
    return nullptr;
}

void QDetailWindow::moveFocus(bool forward)
{
    if (layout.searchBarShown && search->hasFocus() && forward) {
        search->search(this);
        return;
    }
    Window* focused = WindowFromHandle(GetFocus());
    const int current = paneOf(focused);
    if (current) {
        Window* pane = paneWindow(current);
        if (Window* inside = forward ? pane->nextControl(focused, false) : pane->previousControl(focused, false)) {
            inside->setFocus();
            return;
        }
    }
    const int lastIndex = panes.count() - 1;
    const bool leavingLast = forward && current && panes.indexOfId(current) == lastIndex;
    if (leavingLast && working) {
        String text;
        text.format("\"%s\"\n\n%s?", working->fullName().c_str(), DictionaryText(MsgAddToJob));
        if (Ask(this, text.c_str(), DictionaryText(MsgTitle), MB_YESNO | MB_ICONQUESTION, IDYES)) {
            if (addItem(false))
                focusInitialPane();
            return;
        }
    }
    if (Window* next = paneAfter(focused, forward)) {
        SetFocus(next->handle());
        // The dimensions take the keys in their first value, as the job item window gives them.
        if (next == attachments && attachments->parameterGrid() && attachments->parameterGrid()->isVisible())
            attachments->parameterGrid()->focusFirstEditable();
    }
}

// --- adding

int QDetailWindow::acceptValues()
{
    if (!working)
        return 0;
    if (!attachments->validate() || !form->validate()) {
        MessageBeep(MB_ICONWARNING);
        return 0;
    }
    if (attachments->jobItem())
        attachments->save();
    form->save();
    if (inCatalogueFolder)
        return collectionBox->takeIntoCatalogueItem(*working, workingFile.c_str());
    if (inCollection)
        return 1;
    int result = 1;
    const int edited = working->quantity;
    working->quantity = rememberedQuantity;
    if (working->item) {
        if (!working->item->validate(0, 0)) {
            result = 0;
        } else {
            working->applySpecification(1);
            if (!recalculateWorking())
                result = 0;
        }
    } else {
        for (JobPart* part : working->parts)
            if (part) {
                part->material = working->material;
                part->gauge = working->gauge;
            }
        if (working->isPartItem())
            working->patternNumber = 997;
    }
    if (result) {
        if (edited != rememberedQuantity && !working->changeQuantity(edited - rememberedQuantity, nullptr))
            result = 0;
        else
            rememberedQuantity = working->quantity;
        if (working->mode == 0)
            working->setMode(1);
    }
    return result;
}

// A recalculation declares the working item's connectors, seams and dampers anew: the grids bound to the
// old ones would read and write them once freed, so they take the new ones.
int QDetailWindow::recalculateWorking()
{
    const int done = working->recalculate(1, 0, 0);
    if (attachments->jobItem() == working)
        attachments->setJobItem(working);
    return done;
}

int QDetailWindow::linkExtraOver()
{
    if (!working)
        return 0;
    if (working->costState == 1)
        working->setState(0);
    if (!ExtraOverSwitch() || !working->canBeRateItem())
        return 1;
    if (working->isMeasuredPattern()) {
        working->setState(1);
        return 1;
    }
    // A fitting goes extra over a straight of its own kind already in the job.
    if (job)
        for (JobItem* straight : job->items)
            if (straight && straight->isMeasuredPattern() && straight->maskedCategoryBits() == working->maskedCategoryBits()) {
                working->setState(1);
                return 1;
            }
    return 0;
}

void QDetailWindow::priceInJob()
{
    if (!working || !job || (!layout.formMode && job->currentRevision <= 0))
        return;
    linkExtraOver();
    if (working->item && working->item->validate(0, 0))
        recalculateWorking();
    job->items.insertAt(working, -1);
    job->costItem(job->items.count() - 1, nullptr, 0);
    job->items.removeAt(job->items.count() - 1, false);
}

int QDetailWindow::addItem(bool takeFrom)
{
    if (busy || !working || !acceptValues())
        return 0;
    if (!linkExtraOver()) {
        String text;
        text.format("%s %s", DictionaryText(MsgNoStraight), working->fullName().c_str());
        Tell(this, text.c_str(), MsgErrorTitle, MB_OK | MB_ICONERROR);
        return 0;
    }
    // Missing supplier prices or labour times would price the item at nothing: the user decides.
    if (!working->checkCostSetup(this))
        return 0;
    busy = true;
    bool changed = false;
    if (inCollection) {
        collectionBox->applyToMembers(*working, collection);
        DynPtrArray<JobItem> copies(true);
        auto* request = new AddItemsRequest;
        request->asOneCollection = 1;
        for (JobItem* member : collection) {
            if (!member)
                continue;
            auto* copy = new JobItem();
            copy->assign(*member);
            copy->itemNumber = "";
            copies.insertAt(copy);
            member->setState(ExtraOverSwitch() && member->canBeRateItem() ? 1 : 0);
            request->items.insertAt(member);
        }
        // The job takes the members it is given; the window keeps copies for the next entry.
        collection.setOwns(false);
        collection.deleteAllObjects();
        collection.setOwns(true);
        SendFrameRequest(parent(), request);
        for (JobItem* copy : copies)
            collection.insertAt(copy);
        copies.setOwns(false);
    } else if (takeFrom) {
        priceInJob();
        takeFromExisting(working);
    } else {
        working->keepLastUsedConnectorSize();
        auto* copy = new JobItem();
        copy->assign(*working);
        copy->itemNumber = "";
        auto* request = new AddItemsRequest;
        request->items.insertAt(working);
        request->splitQuantities = TheItemWindowSwitches().addItemsSwitch;
        request->refreshAll = job ? KeepsItemNumber(*job, *working) : 0;
        JobItem* handed = working;
        SendFrameRequest(parent(), request);
        // The job owns what it took; what it refused stays the window's to delete.
        if (!job || job->items.indexOf(handed) < 0)
            delete handed;
        working = copy;
        changed = true;
    }
    busy = false;
    if (changed)
        showJobItem(working, nullptr);
    else if (inCollection)
        refillPanes(true);
    updateStatusBar();
    return 1;
}

int QDetailWindow::takeFromExisting(JobItem* newItem)
{
    if (!job || !newItem)
        return 0;
    std::vector<JobItem*> candidates = TakeFromCandidates(*job, *newItem);
    if (candidates.empty()) {
        Tell(this, DictionaryText(MsgTakeNone), MsgErrorTitle, MB_OK | MB_ICONERROR);
        return 0;
    }
    JobItem* chosen = candidates.front();
    if (candidates.size() > 1) {
        TakeFromItemDialog chooser(this, candidates);
        chooser.run(1);
        if (chooser.chosen < 0 || size_t(chooser.chosen) >= candidates.size())
            return 0;
        chosen = candidates[size_t(chooser.chosen)];
    } else {
        String text;
        text.format("%s: \"%s x%s\". %s x%s ?", DictionaryText(MsgTakeQuestion), chosen->fullName().c_str(),
                    TakeFromQuantityText(*chosen).c_str(), DictionaryText(MsgTakeQuantity),
                    TakeFromQuantityText(*newItem).c_str());
        if (!Ask(this, text.c_str(), DictionaryText(MsgTakeQuestionTitle), MB_YESNO | MB_ICONWARNING, IDYES))
            return 0;
    }
    ReducedCopyFault fault = ReducedCopyFault::None;
    JobItem* copy = ReducedCopy(*chosen, *newItem, fault);
    if (fault != ReducedCopyFault::None) {
        Tell(this, DictionaryText(fault == ReducedCopyFault::Split ? MsgTakeSplitFailed : MsgTakeChangeFailed),
             MsgErrorTitle, MB_OK | MB_ICONERROR);
        return 0;
    }
    SendFrameRequest(parent(), new ReplaceItemRequest(chosen, copy, 1));
    // The frame answers nothing: the job tells whether it took the change (the replaced item leaves the
    // job, or stays only as removed in the current revision).
    if (job->items.indexOf(chosen) >= 0 && !chosen->isAbsentInRevision(job->currentRevision)) {
        Tell(this, DictionaryText(MsgTakeRefused), MsgErrorTitle, MB_OK | MB_ICONWARNING);
        return 0;
    }
    return 1;
}

// --- QDETAIL.BRX and the layout sheet

SelectionSet& QDetailWindow::fieldSelection(int which)
{
    switch (which) {
    case 1: return collectionFields;
    case 2: return formFields;
    case 3: return catalogueFields;
    default: return plainFields;
    }
}

namespace {

// The layout record's file list views (0 icons, 1 small icons, 2 list, 3 report) as the list's styles.
int ListStyleOfKind(int kind)
{
    switch (kind) {
    case 0: return LVS_ICON;
    case 1: return LVS_SMALLICON;
    case 2: return LVS_LIST;
    default: return LVS_REPORT;
    }
}

int KindOfListStyle(int style)
{
    switch (style) {
    case LVS_ICON: return 0;
    case LVS_SMALLICON: return 1;
    case LVS_LIST: return 2;
    default: return 3;
    }
}

}  // namespace

void QDetailWindow::storeSettings()
{
    files->storeColumns(true);
    layout.listViewKind = KindOfListStyle(files->viewStyle());
    if (ItemFolder* folder = tree->selectedFolder())
        layout.lastFolder = folder->path;
    layout.searchMode = search->mode();
    jobItems->storeColumnWidths();
}

int QDetailWindow::writeLayoutFile(const char* path)
{
    storeSettings();
    panes.clearDefaultCaptions();
    const QDetailLayoutObjects objects{&jobItems->settings(), &panes, &layout, &plainFields, &collectionFields,
                                       &formFields, &catalogueFields};
    const int written = WriteQDetailLayout(path && *path ? path : layoutFile.c_str(), objects);
    panes.fillCaptions();
    return written;
}

int QDetailWindow::readLayoutFile(const char* path, bool apply)
{
    const QDetailLayoutObjects objects{&jobItems->settings(), &panes, &layout, &plainFields, &collectionFields,
                                       &formFields, &catalogueFields};
    const QDetailLayoutRead read = ReadQDetailLayout(path, objects);
    const bool taken = read == QDetailLayoutRead::Read || read == QDetailLayoutRead::ReadOlder;
    if (!taken) {
        // Never half read: the list's columns, the panes and the selections all take their defaults.
        jobItems->rebindColumns();
        for (int i = 0; i < 4; ++i)
            fieldSelection(i).rebuild();
        const QDetailLayout defaults;
        for (int i = 0; i < 5; ++i) {
            layout.panes[i] = defaults.panes[i];
            layout.formPanes[i] = defaults.formPanes[i];
        }
        panes.ensureDefaults(true);
        panes.rebuildFromDefaults(true);
        layout.columns.rebuild();
    }
    if (read == QDetailLayoutRead::Damaged) {
        String text;
        text.format("%s: %s", path, DictionaryText(MsgLayoutDamaged));
        Tell(this, text.c_str(), MsgErrorTitle, MB_OK | MB_ICONWARNING);
    }
    panes.ensureDefaults(true);
    panes.fillCaptions();
    for (int id = QtyPaneJobItems; id <= QtyPaneForm; ++id)
        panes.setDataOfId(id, paneWindow(id));
    if (panes.flaggedIndex() < 0)
        panes.flagOnly(panes.indexOfId(QtyPaneFiles));
    if (apply)
        applySettings();
    return taken ? 1 : 0;
}

void QDetailWindow::applySettings()
{
    if (handle())
        SetCapture(handle());
    files->setViewStyle(ListStyleOfKind(layout.listViewKind));
    files->setColumns(&layout.columns, files->isShown());
    // The first folder of the stored path, in the order the folders were made; none leaves the tree alone.
    if (folders && !layout.lastFolder.isEmpty())
        for (ItemFolder* folder : folders->allFolders)
            if (folder && folder->path.equalsNoCase(layout.lastFolder.c_str())) {
                tree->selectFolder(folder);
                break;
            }
    tree->setFileList(files);
    costBar->refill();
    costBar->show(layout.costBarShown ? SW_SHOW : SW_HIDE);
    search->setMode(layout.searchMode);
    search->show(layout.searchBarShown ? SW_SHOW : SW_HIDE);
    if (groupAPanel->layoutRule())
        groupAPanel->layoutRule()->rearrange();
    if (layoutRule())
        layoutRule()->rearrange();
    jobItems->rebuild(0);
    jobItems->loadOrUpdate(0);
    if (GetCapture() == handle())
        ReleaseCapture();
}

void QDetailWindow::runSettingsSheet()
{
    if (busy)
        return;
    storeSettings();
    PropertySheet sheet(this, DictionaryText(MsgLayoutTitle), PSH_NOAPPLYNOW, false);
    sheet.setInitialSize(IntPair(246, 148));
    sheet.setMinTrackSize(IntPair(128, 132));
    sheet.setExtraButton(DictionaryText(MsgDefaultEntry));
    auto* order = new TabListPage(&sheet, panes, DictionaryText(MsgPaneOrder), false, true);
    sheet.addPage(order);
    sheet.addPage(new SelectionDialog(&sheet, plainFields, DictionaryText(MsgPlainFields)));
    sheet.addPage(new SelectionDialog(&sheet, formFields, DictionaryText(MsgFormFields)));
    sheet.addPage(new SelectionDialog(&sheet, collectionFields, DictionaryText(MsgCollectionFields)));
    sheet.addPage(new SelectionDialog(&sheet, catalogueFields, DictionaryText(MsgCatalogueFields)));
    sheet.addPage(new SelectionDialog(&sheet, layout.columns, DictionaryText(MsgFileColumns)));
    auto* columns = new SelectionDialog(&sheet, jobItems->settings().columns, jobItems->columnsTitle().c_str());
    sheet.addPage(columns);
    sheet.run(1);
    if (!sheet.allAccepted())
        return;
    panes.assign(order->editedCopy());
    panes.fillCaptions();
    for (int id = QtyPaneJobItems; id <= QtyPaneForm; ++id)
        panes.setDataOfId(id, paneWindow(id));
    jobItems->applyColumnChoice(columns->changed());
    jobItems->rebuild(1);
    jobItems->loadOrUpdate(0);
    if (working) {
        form->save();
        refillPanes(false);
    }
    // The rows are made again with the chosen columns; the selection stays, so the working item does too.
    reloadLock = true;
    files->setColumns(&layout.columns, true);
    reloadLock = false;
    focusInitialPane();
}
