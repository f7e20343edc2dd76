/*
 * Edits a job item in an MDI child window on a working copy, so that the source stays untouched
 * until accept assigns the copy back. build creates the bars, the tab pages and the 3D views
 * around that copy. Each change then passes through collectPages, which validates all pages and
 * saves them into the copy, after which the model, views and pages are refreshed. The building
 * flag silences the handlers while tabs are filled or selected by code. onClose tears the windows
 * down before the copy they show, and finishClosing returns the lock and the source.
 */
#include "windows/items/MDetailWindow.h"

#include "controls/PropertySheet.h"   // first: it takes back the name the system headers define
#include "controls/Button.h"
#include "controls/Panel.h"
#include "controls/StatusBar.h"
#include "controls/TabWindow.h"
#include "controls/ToolBar.h"
#include "controls/ToolBarHost.h"
#include "costing/tables/CostEditorKit.h"
#include "costing/tables/CostRecordsPage.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/Setup.h"
#include "database/RecordFormPanel.h"
#include "database/TakeoffSettings.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "frame/FrameRequest.h"
#include "framework/Application.h"
#include "framework/Dispatch.h"
#include "framework/LayoutRule.h"
#include "framework/Menu.h"
#include "items/model/Item.h"
#include "items/model/windows/ItemPartsPreviewDialog.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "windows/items/DetailWindowModes.h"
#include "windows/items/DimensionEditor.h"
#include "windows/items/DimensionPickView.h"
#include "windows/items/ItemOptionGrid.h"
#include "windows/items/ItemStructureDialog.h"
#include "windows/items/JobItemPages.h"
#include "windows/items/ParameterGrid.h"
#include "windows/items/PartsListDialog.h"
#include "windows/items/TabListPage.h"
#include "windows/items/View3DWindow.h"

#include <algorithm>

#include <windows.h>

namespace {

// The cost record chooser's title: the form's table sheet would say only "Table".
constexpr int TextCostRecordChooser = 10413;

// The file name the automatic DXF export starts from: the item's number in the set-up's folder; an empty
// folder leaves the choice to the item (the installation's DXF folder).
String DxfExportBase(const String& folder, const JobItem& item)
{
    // An empty base is passed on as it is, without a number appended.
    if (folder.isEmpty())
        return String();
    String base(folder);
    // A separator is added when the folder lacks one: "D:/out" and the number 12 give "D:/out/12",
    // and so does "D:/out/".
    if (base.lastChar() != '/' && base.lastChar() != '\\')
        base.appendChar('/');
    base.appendString(MakeValidFileName(item.itemNumber.c_str(), true));
    return base;
}

constexpr int MsgDetailTitle = 1770;
constexpr int MsgAccept = 827;
constexpr int MsgAcceptKey = 10117;
constexpr int MsgApply = 821;
constexpr int MsgPreview = 820;
constexpr int MsgCancel = 48;
constexpr int MsgCancelMenu = 1774;
constexpr int MsgCancelKey = 1775;
constexpr int MsgAddOption = 3354;
constexpr int MsgLayoutSettings = 1772;
constexpr int MsgCostRecord = 3209;
// The parts list bar's label has a number of its own: 1395 is the read-only mark of item titles and columns.
constexpr int MsgPartsListBar = 7812;
constexpr int MsgEditPartsList = 4575;
constexpr int MsgStructure = 1408;
constexpr int PartsRowComboWidth = 150;
constexpr int StatusBarId = 101;
constexpr int TabWindowId = 7200;
constexpr int ButtonPaneWidth = 60;
constexpr double ViewAreaShare = 60;
constexpr int SplitterWidth = 3;
// The strip asks for a quarter of the page's height. On a page 400 pixels high that is 100, which
// the least height below raises to 150.
constexpr double DimensionStripShare = 25;
// The strip's controls reach 145 pixels down: below that its text field and accept button were cut off.
constexpr int DimensionStripLeastHeight = 150;

// The tab captions by kind.
struct DetailTabCaption {
    int kind;
    int message;
};
const DetailTabCaption DetailTabCaptions[] = {{DetailTabParameters, 185}, {DetailTabOptions, 146}, {DetailTabRecord, 239},
                                             {DetailTabAttachments, 186}, {DetailTabSides, 7791}};

// A kind without a table row gets an empty caption rather than a null pointer.
const char* DetailTabText(int kind)
{
    for (const DetailTabCaption& caption : DetailTabCaptions)
        if (caption.kind == kind)
            return DictionaryText(caption.message);
    return "";
}

// Without an item, default facts are used, so the field catalogue can still be chosen.
JobItemFacts DetailFactsOf(const JobItem* item)
{
    return item ? item->fieldFacts() : JobItemFacts();
}

void DetailBeep()
{
    MessageBeep(MB_ICONWARNING);
}

}  // namespace

MDetailWindow::MDetailWindow(Window* client, const ItemWindowRequest& request)
    : MdiChild(client, DictionaryText(MsgDetailTitle), LayoutRule::constructWithRect(IntRect(0, 0, 900, 600)),
               WS_CHILD | WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN),
      openRequest(request), client(client)
{
    // The picture takes the item file's path with the extension exchanged, so "duct/a.x" becomes
    // "duct/a.bmp". Without a path the views get an empty picture path.
    if (!openRequest.path.isEmpty()) {
        picturePath = openRequest.path;
        ChangeExtension(".bmp", picturePath);
    }
    // The field set and the tab defaults have to be in place before build, which loads the saved
    // layout into both.
    fields.setOwner(SelectionSet::catalogueFor(DetailFactsOf(openRequest.item)), CataloguePairs);
    tabOrder.defaults = DetailWindowTabDefaults;
    create();
    build();
}

// The key commands name this window as their target, so they are removed from the application
// before it goes. The working copy is deleted last, after onClose has taken down the pages and
// views that point into it.
MDetailWindow::~MDetailWindow()
{
    if (Application* app = TheApp())
        app->removeKeyCommands(this);
    delete copy;
}

// The order matters throughout: the copy comes before the pages that bind to it, the pages before
// the layout that sets their fields, and the layout before the tabs whose order it gives.
void MDetailWindow::build()
{
    accepted = cancelled = false;
    // While this is set, notices from tabs, pages and the row combo are ignored; the half-built
    // window has nothing to apply yet.
    building = true;
    delete copy;
    copy = new JobItem;
    if (openRequest.item)
        copy->assign(*openRequest.item);

    String title;
    text(title);
    title.append(" - ");
    title.append(copy->fullName().c_str());
    setText(title.c_str());

    const DetailModeRow* mode = DetailMode(openRequest.kind);
    editable = openRequest.editable != 0;
    // Modes that work on the item file take its lock. If another holder has it, the window still
    // opens, but read-only.
    if (mode && mode->locksItemFile && openRequest.item) {
        locked = openRequest.item->lock(handle(), openRequest.path.c_str()) != 0;
        if (!locked) {
            // The lock's depth grew either way; a failed lock is given back at once.
            openRequest.item->unlock();
            editable = false;
        }
    }
    ApplyDetailModeDefaults(openRequest, *copy);
    char folder[MAX_PATH] = {}, name[MAX_PATH] = {};
    // With a unique number of 0, GetTempFileNameA also creates the file on disk; onClose deletes
    // it.
    if (GetTempPathA(MAX_PATH, folder) && GetTempFileNameA(folder, "", 0, name))
        modelFile = name;
    // The model is built before buildViews hands the item to the 3D views.
    if (copy->item)
        copy->item->buildModel(0, 0);

    buildStatusBar();
    setBackgroundColour(Colour::fromValue(GetSysColor(COLOR_BTNFACE)), false);
    // The view area docks to the left with its share, the splitter changes viewShare, and the page
    // area made afterwards fills what remains.
    viewArea = new WindowGroup(this, new ProportionalDockLayoutRule(DockLeft, viewShare));
    new ToolBarHost(this, viewArea, &viewShare, SplitterWidth);
    pageArea = new WindowGroup(this, new FillLayoutRule());
    // The bar for choosing a parts list row exists when the job item carries such rows. Without it
    // rowCombo stays null, which the later methods check.
    if (copy->partsListRows) {
        const int height = MulDiv(12, HIWORD(GetDialogBaseUnits()), 8);
        partsBar = new ToolBar(pageArea, new DockLayoutRule(DockTop, height), WS_CHILD | WS_VISIBLE, DetailPartsListBar);
        // Made under a group without a window of its own: the handle comes with the window laid out.
        if (!partsBar->handle())
            partsBar->create();
        partsBar->loadStandardImages();
        partsBar->addTextButton(DictionaryText(MsgPartsListBar), -1, 0);
        rowCombo = new PartsListRowCombo(partsBar, LayoutRule::constructWithRect(IntRect(0, 0, PartsRowComboWidth, 200)),
                                         WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
                                         PartsListRowCombo::ComboId, &partsRow, copy->partsListRows);
        if (!rowCombo->handle())
            rowCombo->create();
        partsBar->addHostedCombo(rowCombo, PartsRowComboWidth, "");
        partsBar->addButton(CmdDetailEditPartsList, 12, DictionaryText(MsgEditPartsList));
        rowCombo->onSelect(this, &MDetailWindow::onPartsRowChosen);
    }
    tabs = new TabWindow(pageArea, new FillLayoutRule(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, TabWindowId);
    SendMessageA(tabs->handle(), WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    buildMenu();
    buildPages();

    // The saved layout overrides the defaults set in the constructor. It must be read before
    // rebuildTabs, which follows the tab order, and after buildPages, since showRecordFields needs
    // the record form.
    String layout(WorkingFolder());
    layout.append(LayoutFileName);
    LoadDetailLayout(layout.c_str(), fields, tabOrder);
    showRecordFields();

    rebuildTabs();
    // Registered after the first filling of the tabs, so that filling cannot reach the handler.
    tabs->onSelChange(this, &MDetailWindow::onTabChange);
    buildViews();
    if (layoutRule())
        layoutRule()->rearrange();
    building = false;
    show(SW_SHOW);
    // The tab flagged in the layout opens first if this item has it, otherwise the leftmost one.
    // With tabs for options and record and a flag on sides, the options tab opens.
    const int flagged = tabOrder.flaggedId();
    const std::vector<int> kinds = tabKinds();
    int first = kinds.empty() ? DetailTabParameters : kinds.front();
    for (int kind : kinds)
        if (kind == flagged)
            first = kind;
    tabs->selectByData(first);
    showTab(first);
    if (rowCombo) {
        // The bar's windows exist only now that the window is laid out.
        rowCombo->fill();
        // Nothing has been typed yet, so the pages are not collected before the row is applied.
        applyPartsListRow(false);
        if (openRequest.kind == 6)
            editPartsList();
    }
}

// Places the push buttons as panes on the status bar and gathers the usable ones in ring, the list
// that nextControl and previousControl walk.
void MDetailWindow::buildStatusBar()
{
    const DetailModeRow* mode = DetailMode(openRequest.kind);
    status = new StatusBar(this, mode ? DictionaryText(mode->statusText) : "", 0, StatusBarId);
    if (!status->handle())
        status->create();
    status->setPaneStyle(SBT_NOBORDERS, 0);
    // The bar is made twice its normal height so that the buttons fit.
    status->setHeight(status->height() * 2);
    struct DetailButton {
        int id;
        const char* text;
        bool shown;
        bool enabled;
    };
    String optionText;
    // valueFor both decides whether the item has an option button and fills in its caption.
    // optionText must outlive the table below, which keeps a pointer to its characters.
    const bool optionButton = copy->item && editable && copy->item->valueFor(optionText);
    const bool partItem = copy->hasCategory32() != 0;
    const bool structureButton = partItem && IsCatalogueDetailMode(openRequest.kind);
    // The order of the rows is the order of the panes and of the keyboard steps. Apply and cancel
    // are shown and enabled in every mode, so ring has at least these two.
    const DetailButton buttons[] = {
        {DetailButtonOptions, optionText.c_str(), optionButton, true},
        {DetailButtonStructure, DictionaryText(MsgStructure), structureButton, true},
        {DetailButtonPreview, DictionaryText(MsgPreview), true, !partItem},
        {DetailButtonApply, DictionaryText(MsgApply), true, true},
        {DetailButtonCancel, DictionaryText(MsgCancel), true, true},
        {DetailButtonOk, DictionaryText(MsgAccept), true, editable},
    };
    for (const DetailButton& b : buttons) {
        if (!b.shown)
            continue;
        auto* push = new PushButton(status, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP, b.text, b.id);
        status->addPane(new StatusPane(status, push, ButtonPaneWidth, 0));
        // A disabled button stays visible but out of ring. The structure button is enabled yet
        // left out too, so the keyboard steps pass it by.
        if (!b.enabled)
            EnableWindow(push->handle(), FALSE);
        else if (b.id != DetailButtonStructure)
            ring.insertAt(push);
        // The buttons sit on the status bar, which is their parent and gets their clicks.
        status->onCommand(this, &MDetailWindow::onStatusButton, b.id);
    }
    status->layoutPanes();
}

// Builds the command menu and the keys that send the same command ids, so a menu item, a key and a
// status button all end in onCommand.
void MDetailWindow::buildMenu()
{
    Menu* bar = Menu::constructNew(-1, this);
    Menu* commands = Menu::constructPopup(-1, this);
    String label;
    label.format("%s\t%s", DictionaryText(MsgAccept), DictionaryText(MsgAcceptKey));
    commands->appendText(label.c_str(), CmdDetailAccept);
    label.format("%s\tF7", DictionaryText(MsgApply));
    commands->appendText(label.c_str(), CmdDetailApply);
    label.format("%s\tF8", DictionaryText(MsgPreview));
    commands->appendText(label.c_str(), CmdDetailPreview);
    commands->appendText(DictionaryText(MsgCostRecord), CmdDetailCostRecord);
    commands->appendText(DictionaryText(MsgAddOption), CmdDetailAddOption);
    label.format("%s...", DictionaryText(MsgLayoutSettings));
    commands->appendText(label.c_str(), CmdDetailLayout);
    commands->appendSeparator();
    label.format("%s\t%s", DictionaryText(MsgCancelMenu), DictionaryText(MsgCancelKey));
    commands->appendText(label.c_str(), CmdDetailCancel);
    bar->appendSubmenu(commands, DictionaryText(MsgDetailTitle));
    setMenu(bar, true);
    // WM_INITMENU arrives before the menu opens, so the enabled states and the check mark are
    // computed at that moment and need no upkeep between.
    addHandler(this, &MDetailWindow::onUpdateRequest, WM_INITMENU);

    addKeyCommand(CmdDetailAccept, VK_END, 0);
    addKeyCommand(CmdDetailApply, VK_F7, 0);
    addKeyCommand(CmdDetailPreview, VK_F8, 0);
    addKeyCommand(CmdDetailCostRecord, VK_F9, 0);
    addKeyCommand(CmdDetailCancel, VK_ESCAPE, 0);
    // Enter and Shift+Enter step through buttons and tabs instead of accepting the window;
    // accepting is on the End key.
    addKeyCommand(CmdDetailNextControl, VK_RETURN, 0);
    addKeyCommand(CmdDetailPreviousControl, VK_RETURN, KeyShift);
}

// Creates every page at once as a child of the tab window and leaves all hidden; showTab later
// brings one forward.
void MDetailWindow::buildPages()
{
    const bool catalogue = IsCatalogueDetailMode(openRequest.kind);
    // The pages share the tab's area: a hidden one takes none of it.
    options = new ItemOptionGrid(tabs, new FillLayoutRule(true), WS_CHILD | WS_CLIPSIBLINGS, nullptr,
                                 ItemOptionGrid::GridId, copy->item, this, true, catalogue, !editable);
    if (openRequest.kind == 2 && (copy->categoryBits & JobCategoryKeepsParts)) {
        // The grid above, the dimension editor's strip docked below it.
        auto* page = new Panel(tabs, new FillLayoutRule(true), WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0);
        if (!page->handle())
            page->create();
        page->setBackgroundColour(Colour::fromValue(GetSysColor(COLOR_BTNFACE)), false);
        auto* stripRule = new ProportionalDockLayoutRule(DockBottom, DimensionStripShare);
        // On a low window the percentage alone would give the strip too little height for its
        // controls.
        stripRule->setLeastExtent(DimensionStripLeastHeight);
        dimensions = new DimensionEditor(page, stripRule, nullptr, copy);
        parameters = new ParameterGrid(page, new FillLayoutRule(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, nullptr,
                                       ParameterGrid::GridId);
        // The editor is made before the grid, so the two are joined afterwards.
        dimensions->setGrid(parameters);
        // parameterPage is the window to show and hide, while parameters is the grid to load and
        // focus. They differ here, where a panel holds the grid, and are the same window in the
        // other branch.
        parameterPage = page;
    } else {
        parameters = new ParameterGrid(tabs, new FillLayoutRule(true), WS_CHILD | WS_CLIPSIBLINGS, nullptr,
                                       ParameterGrid::GridId);
        parameterPage = parameters;
    }
    reloadParameters();
    record = new RecordFormPanel(tabs, new FillLayoutRule(true), copy, DetailFieldMask(openRequest.kind), &fields,
                                 nullptr, -1);
    // The page leaves out its own parameter and option grids, because this window shows those on
    // tabs of their own.
    attachments = new JobItemAttachmentsPage(tabs, new FillLayoutRule(true), copy, true, !editable);
    sides = new JobItemSidesPage(tabs, new FillLayoutRule(true), copy, !editable);
    // Both pages speak to the tab window: one registration serves them.
    JobItemAttachmentsPage::onChange(attachments, this, &MDetailWindow::onPageChange);

    // pageOf must know each of these kinds by now, since its answer is used without a check.
    for (int kind : {DetailTabOptions, DetailTabParameters, DetailTabRecord, DetailTabAttachments, DetailTabSides})
        pageOf(kind)->show(SW_HIDE);
}

// Answers the window that showTab shows for a kind, or null for an unknown kind. For the
// parameters that is the surrounding panel where there is one, not the grid.
Window* MDetailWindow::pageOf(int kind) const
{
    switch (kind) {
    case DetailTabParameters: return parameterPage;
    case DetailTabOptions: return options;
    case DetailTabRecord: return record;
    case DetailTabAttachments: return attachments;
    case DetailTabSides: return sides;
    default: return nullptr;
    }
}

// Brings the pages up to date with the copy after an apply. keepRecord spares the record form when
// it sent the change itself, so it is not reloaded during its own notice.
void MDetailWindow::reloadItemPages(bool keepRecord)
{
    if (attachments)
        attachments->setJobItem(copy);
    if (sides) {
        sides->setJobItem(copy);
        sides->load();
    }
    if (record && !keepRecord)
        record->load();
}

// Adds or removes the sides tab after a change that gives the item a second side or takes it away.
// If the tabs already agree with the copy, nothing is touched.
void MDetailWindow::refreshSidesTab()
{
    const std::vector<int> kinds = tabKinds();
    const bool shown = std::find(kinds.begin(), kinds.end(), int(DetailTabSides)) != kinds.end();
    if (shown == DetailHasSecondSide(*copy))
        return;
    // The place is noted before the tabs are rebuilt. If the sides tab was open at index 4 and
    // goes, four tabs remain, and min(4, 3) selects index 3.
    const int index = tabs->getCurSel();
    rebuildTabs();
    // The old value is put back rather than false, because the caller may itself be in a building
    // phase.
    const bool wasBuilding = building;
    building = true;
    if (currentKind == DetailTabSides || !tabs->selectByData(currentKind))
        tabs->setCurSel(std::max(0, std::min(index, tabs->itemCount() - 1)));
    building = wasBuilding;
    // The page is changed when the selection ended on another kind; otherwise the open page keeps
    // its focus.
    const int now = tabs->getCurSel() >= 0 ? tabs->itemData(tabs->getCurSel()) : DetailTabParameters;
    if (now != currentKind)
        showTab(now);
}

int MDetailWindow::onPageChange(WindowMessage& m)
{
    // Late notices, from pages being filled or from a window already decided, are answered without
    // applying.
    if (building || accepted || cancelled)
        return 1;
    // The record form sends the same notice when its material or gauge changes.
    if (!apply(record && m.lParam == reinterpret_cast<LPARAM>(record)))
        DetailBeep();
    return 1;
}

// The grid works on the item object when there is one and on the job item's own list otherwise.
void MDetailWindow::reloadParameters()
{
    if (copy->item)
        parameters->setItem(copy->item, copy, true, !editable);
    else
        parameters->setList(copy, true, !editable);
}

// Creates one 3D view of the copy's item and records it in viewList, which redrawing, pausing and
// closing all go through.
View3DWindow* MDetailWindow::addView(Window* parent, LayoutRule* rule, int number)
{
    auto* view = new View3DWindow(parent, rule, WS_CHILD | WS_VISIBLE | WS_BORDER, 0, picturePath.c_str(), number,
                                  copy->item, false);
    viewList.insertAt(view);
    view->invalidate(nullptr, false);
    return view;
}

// Fills the view area in one of three ways: with the dimension editor's views, with a plain panel
// when there is no item to draw, or with one, two or four 3D views.
void MDetailWindow::buildViews()
{
    if (dimensions) {
        // The pick view of the dimension editor below the first view.
        if (!copy->hasCategory32() && copy->item)
            dimensions->setView(addView(viewArea, new ProportionalDockLayoutRule(DockTop, 50), 1));
        // The pick view is attached after the first 3D view, which has already docked to the upper
        // half.
        dimensions->attachPickView(viewArea, this);
        return;
    }
    if (copy->hasCategory32() || !copy->item) {
        auto* plain = new Panel(viewArea, new FillLayoutRule(), WS_CHILD | WS_VISIBLE, 0);
        plain->setBackgroundColour(Colour::fromValue(GetSysColor(COLOR_BTNFACE)), true);
        return;
    }
    switch (DetailViewCount(ItemViewCount(copy->item))) {
    case 1:
        addView(viewArea, new FillLayoutRule(), 1);
        break;
    case 2:
        addView(viewArea, new ProportionalDockLayoutRule(DockTop, 50), 1);
        addView(viewArea, new FillLayoutRule(), 2);
        break;
    // Any other count gives four views in two rows of two: each group takes half the height, and
    // the views share its width.
    default: {
        auto* upper = new WindowGroup(viewArea, new ProportionalDockLayoutRule(DockTop, 50));
        addView(upper, new ProportionalDockLayoutRule(DockLeft, 50), 1);
        addView(upper, new FillLayoutRule(), 2);
        auto* lower = new WindowGroup(viewArea, new FillLayoutRule());
        addView(lower, new ProportionalDockLayoutRule(DockLeft, 50), 3);
        addView(lower, new FillLayoutRule(), 4);
        break;
    }
    }
}

// Before the tabs exist, and after onClose has cleared the pointer, the list is empty.
std::vector<int> MDetailWindow::tabKinds() const
{
    std::vector<int> kinds;
    if (!tabs)
        return kinds;
    for (int i = 0; i < tabs->itemCount(); ++i)
        kinds.push_back(tabs->itemData(i));
    return kinds;
}

// Refills the tabs: DetailTabKinds says which kinds the copy has, and tabOrder says in what
// sequence. A kind missing from tabOrder gets no tab. The selection is lost, so callers select a
// tab again afterwards.
void MDetailWindow::rebuildTabs()
{
    const bool wasBuilding = building;
    building = true;
    tabs->deleteAll();
    const std::vector<int> present = DetailTabKinds(*copy);
    for (const DetailTabEntry* entry : tabOrder.entries)
        for (int kind : present)
            if (kind == entry->id)
                tabs->insertItem(new TabItem(DetailTabText(kind), -1, kind), -1);
    building = wasBuilding;
}

PushButton* MDetailWindow::button(int id) const
{
    if (!status)
        return nullptr;
    // Panes may hold windows other than push buttons, which the cast filters out. A button that
    // was not shown is not found, and the answer is null.
    for (int i = 0; i < status->paneCount(); ++i)
        if (StatusPane* pane = status->pane(i))
            if (auto* push = dynamic_cast<PushButton*>(pane->window); push && push->controlId() == id)
                return push;
    return nullptr;
}

// Menu items, keys and status buttons arrive here with their ids in the low word of wParam.
// Commands handled here answer 1; the rest go to the base class.
int MDetailWindow::onCommand(WindowMessage& m)
{
    switch (LOWORD(m.wParam)) {
    case CmdDetailAccept:
    case DetailButtonOk: accept(); return 1;
    case CmdDetailApply:
    case DetailButtonApply:
        if (!apply())
            DetailBeep();
        return 1;
    case CmdDetailPreview:
    case DetailButtonPreview: previewParts(); return 1;
    case CmdDetailCancel:
    case DetailButtonCancel: cancel(); return 1;
    case CmdDetailAddOption: toggleAddOption(); return 1;
    case CmdDetailCostRecord: chooseCostRecord(); return 1;
    case CmdDetailEditPartsList: editPartsList(); return 1;
    case CmdDetailLayout: showLayoutSettings(); return 1;
    case DetailButtonOptions: runItemOptionDialog(); return 1;
    case DetailButtonStructure: runSpecialItemDialog(); return 1;
    case CmdDetailNextControl:
    case CmdDetailPreviousControl: {
        Window* focused = WindowFromHandle(GetFocus());
        const bool forward = LOWORD(m.wParam) == CmdDetailNextControl;
        if (Window* next = forward ? nextControl(focused, true) : previousControl(focused, true))
            next->setFocus();
        return 1;
    }
    default: return MdiChild::onCommand(m);
    }
}

// The status bar is the buttons' parent and receives their clicks; this passes them to the same
// switch as the menu.
int MDetailWindow::onStatusButton(WindowMessage& m)
{
    return onCommand(m);
}

int MDetailWindow::onUpdateRequest(WindowMessage&)
{
    updateMenu();
    return 0;
}

void MDetailWindow::updateMenu()
{
    Menu* menu = childMenu();
    if (!menu)
        return;
    menu->enable(CmdDetailAccept, editable);
    menu->enable(CmdDetailPreview, copy && !copy->hasCategory32());
    menu->check(CmdDetailAddOption, TheItemWindowSwitches().addItemsSwitch != 0);
    menu->enable(CmdDetailAddOption, openRequest.kind == 4);
    menu->enable(CmdDetailCostRecord, openRequest.allowsCommand7776());
}

void MDetailWindow::showRecordFields()
{
    // The fields are removed from a local copy, so neither the item's own choice nor the window's
    // saved set loses them.
    SelectionSet shown;
    // The item's own choice, when it made one, before the window's.
    shown.copyFrom(copy && copy->ownFields ? *copy->ownFields : fields);
    // The parameter grid shows these.
    for (int field : {28, 33, 259})
        shown.removeField(field);
    record->setColumns(&shown, true);
}

void MDetailWindow::showLayoutSettings()
{
    if (!RunDetailLayoutSheet(this, tabOrder, fields))
        return;
    // Values typed into the form are saved into the copy before its columns are rebuilt.
    record->save();
    // A part item's form keeps the fields its job module chose.
    if (!copy->hasCategory32())
        showRecordFields();
    // The tabs are refilled in the new order and the open kind is selected again; the flag keeps
    // this from being taken for a click on a tab.
    building = true;
    rebuildTabs();
    tabs->selectByData(currentKind);
    building = false;
}

void MDetailWindow::chooseCostRecord()
{
    if (!openRequest.allowsCommand7776() || !record || accepted || cancelled)
        return;
    // The load at the end refreshes the form from the copy, so what the user typed must be in the
    // copy first.
    record->save();
    // The chooser starts at the record in use. The second callback takes over the page's current
    // record when the sheet asks for it.
    int chosen = copy->costIndex;
    const bool chosenOk = RunFormTableSheet(
        *record, [&](PropertySheet* sheet) -> CaptionedDialog* { return new CostRecordsPage(sheet, nullptr, chosen); },
        [&](CaptionedDialog& page) {
            chosen = static_cast<CostRecordsPage&>(page).currentRecord();
            return true;
        },
        TextCostRecordChooser);
    if (!chosenOk)
        return;
    copy->costIndex = chosen;
    // Saving the cost tables depends on the user's right to change them; the choice for this item
    // is kept either way.
    if (CostTable* costs = CostsOf(GetDatabase()); costs && MayChangeCostTables())
        costs->save();
    record->load();
}

void MDetailWindow::editPartsList()
{
    if (!copy->partsListRows || accepted || cancelled)
        return;
    // The dialog works on the rows held by the copy, so entries still on the pages are collected
    // into the copy first.
    if (!collectPages()) {
        DetailBeep();
        return;
    }
    PartsListDialog dialog(this, copy->partsListRows, FolderPart(openRequest.path.c_str(), false));
    dialog.run(1);
    if (!dialog.accepted)
        return;
    // Rows may have been deleted in the dialog. With row 2 chosen and two rows left, the choice
    // falls back to row 0 before the combo is filled again.
    if (partsRow >= copy->partsListRows->rows.count())
        partsRow = 0;
    rowCombo->fill();
    applyPartsListRow(false);
}

// Puts the values of the chosen parts list row into the copy, then rebuilds the model and the open
// page. collect is false where the pages have nothing new or were collected just before.
int MDetailWindow::applyPartsListRow(bool collect)
{
    if (!copy->partsListRows || !rowCombo)
        return 0;
    if (collect && !collectPages()) {
        DetailBeep();
        return 0;
    }
    // The combo writes its selection into partsRow, which is read just below.
    rowCombo->save();
    // Applying a row may change the item's name, so the name is kept and put back.
    const String name = copy->itemName;
    // The window's pages and views show the item object: it is built here, not made again.
    const int answer = copy->applyPartsListRow(partsRow, 0);
    copy->itemName = name;
    // An item that doesn't validate keeps its old model and views, but the page below is still
    // refreshed so that the row's values can be seen.
    if (Item* item = copy->item; item && item->validate(0, 1)) {
        item->buildModel(1, 0);
        redrawViews();
    }
    // While the window is still being built, showTab would move the focus and reload too early.
    if (!building && currentKind > 0)
        showTab(currentKind);
    return answer;
}

int MDetailWindow::onPartsRowChosen(WindowMessage&)
{
    if (!building && !applyPartsListRow(true))
        DetailBeep();
    return 1;
}

// The switch is shared by the item windows, not kept per window; accept passes it to the hand-over
// request.
void MDetailWindow::toggleAddOption()
{
    if (openRequest.kind != 4)
        return;
    int& on = TheItemWindowSwitches().addItemsSwitch;
    on = on ? 0 : 1;
    // The switch is the shop's: kept for the next start when the user may change the tables.
    if (UserHasRights(RightChangeTables))
        GetDatabase().setup().save();
}

// Works in two passes: each page has to validate before any is saved. A refusal answers 0 with no
// page written into the copy.
int MDetailWindow::collectPages()
{
    if (rowCombo)
        rowCombo->save();
    Control* pages[] = {options, parameters, record};
    for (Control* page : pages)
        if (page && !page->validate())
            return 0;
    if ((attachments && !attachments->validate()) || (sides && !sides->validate()))
        return 0;
    // Pages share fields (the sides page's first material and gauge are the record form's): the shown
    // page, the one the user edited, saves last so that a hidden page's older values never win.
    const auto savePage = [this](int kind) {
        switch (kind) {
        case DetailTabOptions: if (options) options->save(); break;
        case DetailTabParameters: if (parameters) parameters->save(); break;
        case DetailTabRecord: if (record) record->save(); break;
        case DetailTabAttachments: if (attachments) attachments->save(); break;
        case DetailTabSides: if (sides) sides->save(); break;
        default: break;
        }
    };
    // With the record tab open, the options, parameters, attachments and sides are saved first and
    // the record after them.
    for (int kind : {DetailTabOptions, DetailTabParameters, DetailTabRecord, DetailTabAttachments, DetailTabSides})
        if (kind != currentKind)
            savePage(kind);
    savePage(currentKind);
    return 1;
}

void MDetailWindow::redrawViews()
{
    for (View3DWindow* view : viewList)
        view->showItem(copy->item, nullptr, false, true);
}

// Takes the pages into the copy and refreshes the window without touching the source. The answer
// is 0 when a page refuses or the window is already decided, and 1 otherwise.
int MDetailWindow::apply(bool keepRecord)
{
    if (accepted || cancelled)
        return 0;
    if (!collectPages())
        return 0;
    if (Item* item = copy->item) {
        // Values the item rejects stay in the copy, but the model and the views keep their last
        // valid state.
        if (item->validate(0, 1)) {
            item->buildModel(1, 0);
            redrawViews();
            // Building the model can change dimensions, so an open parameter grid is read again.
            // On other tabs showTab does this when the grid is next opened.
            if (currentKind == DetailTabParameters) {
                item->readDimensions();
                parameters->load();
            }
        }
    }
    reloadItemPages(keepRecord);
    // This comes last because the collected values may have given the item a second side or
    // removed it.
    refreshSidesTab();
    return 1;
}

// Runs in a fixed order: collect the pages, validate, build the parts, take the picture, assign
// the copy to the source, export, and hand the source over. Each failure beeps and answers 0,
// leaving the window open.
int MDetailWindow::accept()
{
    if (!editable || accepted || cancelled)
        return 0;
    if (!collectPages()) {
        DetailBeep();
        return 0;
    }
    Item* item = copy->item;
    // The owner's parts are prepared before the pages are reloaded, so that the pages and the
    // validation work on the current state.
    if (item)
        item->prepareOwnerParts(1);
    reloadItemPages();
    if (!item || item->validate(0, 1)) {
        // Set early so that notices sent during the steps below are not applied; the failure paths
        // reset it.
        accepted = true;
        // Mode 1 takes the parts over without building them; all others build them first and stop
        // if that fails.
        if (openRequest.kind == 1) {
            record->save();
            if (item)
                copy->takePartsFromItem(item, 0, openRequest.kind);
        } else {
            if (item && !item->buildParts(0, this)) {
                DetailBeep();
                accepted = false;
                return 0;
            }
            if (item)
                copy->takePartsFromItem(item, 1, openRequest.kind);
            // The specification used here becomes the default for the item's main category in the
            // takeoff settings.
            GetDatabase().takeoff().categoryDefault(copy->mainCategory()) = copy->specificationIndex;
        }
    }
    if (accepted) {
        const DetailModeRow* mode = DetailMode(openRequest.kind);
        if (mode && mode->savesPicture && !copy->hasCategory32() && !copy->isExcludedFromCutting() &&
            !viewList.isEmpty()) {
            if (item)
                item->buildModel(0, 0);
            // The picture comes from the last view in the list, with the model built afresh. An
            // item without views, as in part items, gets none.
            View3DWindow* last = viewList.at(viewList.count() - 1);
            last->showItem(item, nullptr, false, false);
            last->makePicture(false, 0);
        }
        JobItem* source = openRequest.item;
        // This is where the source first changes. The export, the job refresh and the hand-over
        // below use the source and so have to follow it.
        if (source)
            source->assign(*copy);
        const ItemWindowSwitches& switches = TheItemWindowSwitches();
        if (mode && mode->exportsDxf && source && switches.automaticDxfExport)
            source->exportPartsDxf(DxfExportBase(switches.dxfFolder, *source).c_str(), 0);
        if (openRequest.kind == 3 && openRequest.job && source)
            openRequest.job->refreshItem(source);
        // Before the hand-over: the job may take the item over.
        if (openRequest.kind == 4 && source)
            source->keepLastUsedConnectorSize();
        FrameRequest* handOver = BuildHandOverRequest(openRequest, switches.addItemsSwitch);
        const intptr_t answer = handOver ? sendRequest(handOver) : 0;
        // An answer of 0, which also stands for having no request to send, withdraws the
        // acceptance. Mode 3 is exempt, since it refreshes the job's item directly.
        if (answer == 0 && openRequest.kind != 3)
            accepted = false;
    }
    // An item that failed its validation arrives here too, with accepted still false.
    if (!accepted) {
        DetailBeep();
        return 0;
    }
    postClose();
    return 1;
}

intptr_t MDetailWindow::sendRequest(FrameRequest* request)
{
    return SendFrameRequest(client, request);
}

// Also called from onClose when the window is closed without a decision. closed is already true
// then, so no second close is posted.
void MDetailWindow::cancel()
{
    cancelled = true;
    if (openRequest.kind == 4 && openRequest.job)
        openRequest.job->resetItemTemplate();
    if (!closed)
        postClose();
}

void MDetailWindow::previewParts()
{
    Item* item = copy->item;
    if (!item || copy->hasCategory32())
        return;
    if (!collectPages()) {
        DetailBeep();
        return;
    }
    // The views rest while the parts are built and the preview is open; the matching resume below
    // also runs when the validation or the building fails.
    for (View3DWindow* view : viewList)
        view->pause();
    if (item->validate(0, 1) && item->buildParts(1, this)) {
        ItemPartsPreviewDialog preview(this, item->parts, copy, GetDatabase().takeoff().previewOption);
        preview.run(1);
        // Building the parts can change the item's dimensions, so the grid is read again after the
        // preview.
        item->readDimensions();
        parameters->load();
    }
    for (View3DWindow* view : viewList)
        view->resume();
}

void MDetailWindow::runItemOptionDialog()
{
    if (!copy->item)
        return;
    copy->item->optionDialog();
    // The dialog changed the item directly; apply rebuilds from it, and showTab reloads the open
    // page.
    apply();
    showTab(currentKind);
}

// Takes the item away from the grids and the two job item pages, so that none of them works on an
// item the structure dialog may replace. runSpecialItemDialog binds them again.
void MDetailWindow::unbindPages()
{
    parameters->setItem(nullptr, nullptr, true, !editable);
    options->setItem(nullptr, this, true, !editable);
    attachments->setJobItem(nullptr);
    sides->setJobItem(nullptr);
}

void MDetailWindow::runSpecialItemDialog()
{
    if (!IsCatalogueDetailMode(openRequest.kind) || !copy->hasCategory32() || accepted || cancelled)
        return;
    if (!collectPages()) {
        DetailBeep();
        return;
    }
    unbindPages();
    {
        ItemStructureDialog dialog(this, copy);
        dialog.run(1);
    }
    // The item is fetched from the copy again after the dialog; a pointer taken earlier might be
    // out of date.
    if (Item* item = copy->item; item && item->validate(0, 1))
        item->buildModel(1, 0);
    reloadParameters();
    options->setItem(copy->item, this, true, !editable);
    reloadItemPages();
    rebuildTabs();
    const bool wasBuilding = building;
    building = true;
    // The structure may have changed which tabs exist. If the open kind is gone, the parameters
    // tab takes its place.
    const int kind = tabs->selectByData(currentKind) ? currentKind : DetailTabParameters;
    tabs->selectByData(kind);
    building = wasBuilding;
    showTab(kind);
}

// currentKind still names the page being left, so apply saves that page last and its values win.
// It changes when showTab opens the new page.
int MDetailWindow::onTabChange(WindowMessage&)
{
    if (building)
        return 0;
    const int index = tabs->getCurSel();
    const int kind = index >= 0 ? tabs->itemData(index) : -1;
    // A refused page keeps the user where the mistake is: the old tab is selected again and its
    // page stays open.
    if (!apply()) {
        DetailBeep();
        building = true;
        tabs->selectByData(currentKind);
        building = false;
        return 1;
    }
    // Applying may have rebuilt the tabs (the sides tab comes or goes): the chosen page is found again by its
    // kind, not by the place the click chose.
    building = true;
    const bool stillThere = kind >= 0 && tabs->selectByData(kind);
    building = false;
    showTab(stillThere ? kind : (tabs->getCurSel() >= 0 ? tabs->itemData(tabs->getCurSel()) : DetailTabParameters));
    return 1;
}

// Hides all pages, refreshes the chosen one from the copy, then shows it and gives it the focus.
// It does not save what a page held, so callers collect first where edits may be pending.
void MDetailWindow::showTab(int kind)
{
    for (int other : {DetailTabOptions, DetailTabParameters, DetailTabRecord, DetailTabAttachments, DetailTabSides})
        if (Window* shown = pageOf(other))
            shown->show(SW_HIDE);
    Item* item = copy->item;
    Window* page = nullptr;
    switch (kind) {
    case DetailTabParameters:
        // The dimensions are read from the item before the grid is filled, so the grid shows the
        // item's present values.
        if (item)
            item->readDimensions();
        reloadParameters();
        page = parameterPage;
        break;
    case DetailTabOptions:
        if (item)
            item->readDimensions();
        options->setItem(item, this, true, !editable);
        page = options;
        break;
    case DetailTabRecord:
        // The record form and the attachment pages show what the owner's parts hold, so these are
        // prepared before loading.
        if (item)
            item->prepareOwnerParts(1);
        record->load();
        page = record;
        break;
    case DetailTabAttachments:
    case DetailTabSides:
        if (item) {
            item->readDimensions();
            item->prepareOwnerParts(1);
        }
        if (kind == DetailTabAttachments) {
            attachments->setJobItem(copy);
            attachments->load();
        } else {
            sides->setJobItem(copy);
            sides->load();
        }
        page = pageOf(kind);
        break;
    // An unknown kind leaves all pages hidden and currentKind as it was.
    default:
        return;
    }
    currentKind = kind;
    page->show(SW_SHOW);
    // Hidden pages take no room, so the area has to be laid out again once another page is
    // visible.
    if (layoutRule())
        layoutRule()->rearrange();
    // The two grids also move to a first cell the user can fill in; the other pages place their
    // own focus.
    if (kind == DetailTabParameters) {
        parameters->setFocus();
        parameters->focusFirstEditable();
    } else if (kind == DetailTabOptions) {
        options->setFocus();
        options->focusFirstValue();
    } else {
        page->setFocus();
    }
}

// The keyboard round goes through the tabs from left to right, then through the status buttons,
// then back to the first tab. The wrap argument has no effect, since the round is closed.
Window* MDetailWindow::nextControl(Window* from, bool)
{
    for (int i = 0; i < ring.count(); ++i)
        if (ring.at(i) == from) {
            if (i + 1 < ring.count())
                return ring.at(i + 1);
            tabs->setCurSel(0);
            showTab(tabs->itemData(0));
            // For the parameters the grid is answered, not the panel that may surround it.
            return currentKind == DetailTabParameters ? parameters : pageOf(currentKind);
        }
    const int next = tabs->getCurSel() + 1;
    if (next < tabs->itemCount()) {
        tabs->setCurSel(next);
        // The handler is called directly, so the page being left is applied as after a click. If
        // it refuses, the old tab comes back and its page is answered.
        WindowMessage change;
        onTabChange(change);
        return currentKind == DetailTabParameters ? parameters : pageOf(currentKind);
    }
    return ring.at(0);
}

// The same round backwards: from the first button to the last tab, and from the first tab to the
// last button.
Window* MDetailWindow::previousControl(Window* from, bool)
{
    for (int i = 0; i < ring.count(); ++i)
        if (ring.at(i) == from) {
            if (i > 0)
                return ring.at(i - 1);
            const int last = tabs->itemCount() - 1;
            tabs->setCurSel(last);
            showTab(tabs->itemData(last));
            return currentKind == DetailTabParameters ? parameters : pageOf(currentKind);
        }
    const int previous = tabs->getCurSel() - 1;
    if (previous >= 0) {
        tabs->setCurSel(previous);
        WindowMessage change;
        onTabChange(change);
        return currentKind == DetailTabParameters ? parameters : pageOf(currentKind);
    }
    return ring.count() ? ring.at(ring.count() - 1) : nullptr;
}

// Writes the file that build reads, so field choice and tab order carry over to the next window.
int MDetailWindow::saveLayout()
{
    String layout(WorkingFolder());
    layout.append(LayoutFileName);
    return SaveDetailLayout(layout.c_str(), fields, tabOrder);
}

int MDetailWindow::onClose(WindowMessage& m)
{
    // The teardown runs once, even if a further close message arrives.
    if (!closed) {
        closed = true;
        // Saved before the windows go, while the tab order and the fields are still in use.
        saveLayout();
        // The pages and views show the working copy's item: they go before it.
        for (View3DWindow* view : viewList)
            delete view;
        // Emptied so that no later loop over the views meets a deleted one.
        viewList.setSize(0);
        // The pick view tells the editor of every move: it goes before the editor does.
        if (dimensions) {
            delete dimensions->pickView();
            // The editor is a child of the parameter page and goes with the tabs; the pointer is
            // cleared and not deleted here.
            dimensions = nullptr;
        }
        // Deleting the tab window takes its pages with it, so each pointer to a page is cleared
        // along with it.
        delete tabs;
        tabs = nullptr;
        options = nullptr;
        parameters = nullptr;
        parameterPage = nullptr;
        record = nullptr;
        attachments = nullptr;
        sides = nullptr;
        if (!modelFile.isEmpty())
            DeleteFileA(modelFile.c_str());
        // Closing the window by its frame counts as cancelling, which also resets the job's
        // template in mode 4.
        if (!accepted && !cancelled)
            cancel();
        finishClosing();
    }
    return MdiChild::onClose(m);
}

void MDetailWindow::finishClosing()
{
    // locked is true if build obtained the lock, so a window that opened read-only after a failed
    // lock gives nothing back. The unlock comes before the source is released below.
    if (locked && openRequest.item) {
        openRequest.item->unlock();
        locked = false;
    }
    // The release is told the mode and how the window ended, which together settle what becomes of
    // the source.
    ReleaseDetailSource(openRequest.kind, accepted, cancelled, openRequest.item);
}
