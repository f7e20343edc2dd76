/*
 * Builds an MDI child whose tab control holds two list views and an optional bar, and passes menu
 * commands, keys and the frame's calls on to the list in front. Both lists are created whatever
 * the feature bits say; the bits only decide which tabs exist, so a list can be live without a
 * tab. tabIndex names the tab whose list is showing and changes only in showCurrentTab, which is
 * why currentList keeps answering the old list until that has run. View settings live inside the
 * lists: they are read from the layout file during construction and written back on the first
 * close.
 */
#include "windows/items/ItemsView.h"

#include "controls/PropertySheet.h"
#include "controls/TabWindow.h"
#include "database/SelectionDialog.h"
#include "foundation/Archive.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "framework/Application.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "framework/Menu.h"
#include "framework/MessageBox.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobTotals.h"
#include "windows/items/CostRecordBar.h"
#include "windows/items/ItemFolderSettings.h"
#include "windows/jobs/JobItemListView.h"
#include "windows/jobs/SheetListView.h"

#include <windows.h>
#include <commctrl.h>

namespace {

enum : int {
    MsgViewPopup = 3124,
    MsgToolBarEntry = 3186,
    MsgItemsTab = 8301,
    MsgSheetsTab = 3864,
    MsgNoColumns = 38,
    MsgColumnsSheet = 1605,
    MsgDefaults = 1604,
};
constexpr int ViewIconId = 7213;
constexpr int BarHeight = 26;
constexpr const char* LayoutFileName = "detail.brx";

}  // namespace

// The order matters. The lists must exist before readLayoutFile, which reads straight into their
// settings, and the settings must be in place before showCurrentTab, which looks at windowFlag to
// decide whether the bar appears.
ItemsView::ItemsView(Window* client, const char* title, Job* job, const char* folder, int featureFlags)
    : MdiChild(client, title, LayoutRule::constructWithRect(IntRect(0, 0, 900, 560)),
               WS_CHILD | WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN),
      job(job), features(featureFlags)
{
    create();
    windowIcon = new Icon(ResourceRef(ViewIconId));
    if (windowIcon->hicon())
        for (WPARAM size : {WPARAM(ICON_SMALL), WPARAM(ICON_BIG)})
            SendMessageA(handle(), WM_SETICON, size, reinterpret_cast<LPARAM>(windowIcon->hicon()));
    buildMenu();
    setBackgroundColour(Colour::fromValue(GetSysColor(COLOR_BTNFACE)), false);

    tabWindow = new TabWindow(this, new FillLayoutRule(), 0x42000000 | WS_CLIPCHILDREN, 7002);
    // The insertion order has to match itemsTabIndex and sheetsTabIndex, which work out the
    // positions from the feature bits alone and never ask the tab control.
    if (features & ItemsViewItemsTab)
        tabWindow->insertItem(new TabItem(DictionaryText(MsgItemsTab), -1, 0), -1);
    if (features & ItemsViewSheetsTab)
        tabWindow->insertItem(new TabItem(DictionaryText(MsgSheetsTab), -1, 1), -1);
    SendMessageA(tabWindow->handle(), WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    // Without the feature bit bar stays null, so every use of it is guarded by a test.
    if (features & ItemsViewCostBar)
        bar = new CostRecordBar(tabWindow, new DockLayoutRule(DockTop, BarHeight, true), 107);
    itemsList = new JobItemListView(tabWindow, new FillLayoutRule(true), 0x44000000, 7211, client, job, features);
    itemsList->setAutoArrange(true, false);
    if (bar)
        bar->attach(itemsList, true);
    // Made even when its tab is missing: refresh, clearLists and the layout file code use both
    // lists without a null test.
    sheetsList = new SheetListView(tabWindow, new FillLayoutRule(true), 0x44000000, 7212, client, job, features);
    sheetsList->setAutoArrange(true, false);
    tabWindow->show(SW_SHOW);

    // A null folder counts as an empty one. The path is kept because onClose writes to the same
    // file.
    layoutFile = AsFolderPath(folder ? folder : "");
    layoutFile.append(LayoutFileName);
    // Without stored settings the job items show as a table: their columns are what the list is for.
    if (!readLayoutFile(false) || !FileExists(layoutFile.c_str()))
        itemsList->setViewKind(ListViewReport);
    itemsList->rebuild(0);
    sheetsList->rebuild(0);
    // The change handler is attached after this selection, so it cannot bring up the first list;
    // the direct call to showCurrentTab does that and sets tabIndex for the first time.
    tabWindow->setCurSel(0);
    tabWindow->onSelChange(this, &ItemsView::onTabChange);
    showCurrentTab();
    // Both keys are registered under this window, and the destructor has to take them back.
    if (Application* app = TheApp()) {
        app->addKeyCommand(this, CmdItemsViewNextTab, VK_TAB, 0);
        app->addKeyCommand(this, CmdDetailRefresh, VK_F5, 0);
    }
    if (layoutRule())
        layoutRule()->rearrange();
}

ItemsView::~ItemsView()
{
    // Otherwise the application would keep key commands that point at a destroyed window.
    if (Application* app = TheApp())
        app->removeKeyCommands(this);
    // WM_SETICON passes no ownership to the window, so the icon is still ours to delete.
    delete windowIcon;
}

int ItemsView::itemsTabIndex() const
{
    return (features & ItemsViewItemsTab) ? 0 : -1;
}

// The items tab, when present, comes first: with both bits set the answer is 1, with the sheets
// bit alone it is 0, and -1 means there is no such tab.
int ItemsView::sheetsTabIndex() const
{
    if (!(features & ItemsViewSheetsTab))
        return -1;
    return (features & ItemsViewItemsTab) ? 1 : 0;
}

DetailListView* ItemsView::currentList()
{
    // This test has to come first. A missing tab's index is also -1, so with tabIndex still at -1
    // the comparisons below would match a tab that does not exist and answer its list.
    if (tabIndex < 0)
        return nullptr;
    if (tabIndex == itemsTabIndex())
        return itemsList;
    if (tabIndex == sheetsTabIndex())
        return sheetsList;
    return nullptr;
}

// --- menu

void ItemsView::buildMenu()
{
    Menu* menuBar = Menu::constructNew(5810, this);
    Menu* views = Menu::constructPopup(-1, this);
    views->appendText(DictionaryText(1986), CmdDetailLargeIcons);
    views->appendText(DictionaryText(1987), CmdDetailSmallIcons);
    views->appendText(DictionaryText(1988), CmdDetailList);
    views->appendText(DictionaryText(284), CmdDetailReport);
    views->appendSeparator();
    Menu* sorts = Menu::constructPopup(-1, this);
    // A disabled entry that holds the first sort id until updateMenu puts the list's columns in
    // its place.
    sorts->appendText(DictionaryText(MsgNoColumns), CmdDetailSortFirst);
    sorts->enable(CmdDetailSortFirst, false);
    views->appendSubmenu(sorts, DictionaryText(286));
    views->appendText(DictionaryText(287), CmdDetailSnapToGrid);
    views->appendText(DictionaryText(1406), CmdDetailAutoArrange);
    views->appendSeparator();
    views->appendText(DictionaryText(773), CmdDetailRefresh);
    views->appendText(DictionaryText(1772), CmdDetailColumnsSheet);
    views->appendSeparator();
    views->appendText(DictionaryText(MsgToolBarEntry), CmdItemsViewToggleBar);
    menuBar->appendSubmenu(views, DictionaryText(MsgViewPopup));
    setMenu(menuBar, true);
    onInitMenuPopup(this, &ItemsView::onMenuPopup);
}

// Check marks and sort entries are worked out each time a popup opens, so code that changes a view
// need not touch the menu.
int ItemsView::onMenuPopup(WindowMessage&)
{
    updateMenu();
    return 0;
}

void ItemsView::updateMenu()
{
    Menu* menu = childMenu();
    DetailListView* list = currentList();
    if (!menu)
        return;
    menu->check(CmdDetailAutoArrange, list && list->autoArranges());
    // With no list in front the kind is -1, which matches none of the four entries and leaves them
    // all unchecked.
    const int kind = list ? list->viewKind() : -1;
    // Relies on the four view commands having consecutive ids in the order of the view kinds 0 to
    // 3: kind 2 checks CmdDetailLargeIcons + 2.
    for (int i = 0; i < 4; ++i)
        menu->check(CmdDetailLargeIcons + i, kind == i);
    DynPtrArray<String> sorts;
    // The entry's position is the column number, which runCommand gets back by subtracting
    // CmdDetailSortFirst. Columns past DetailSortEntries get no entry because runCommand accepts
    // no ids beyond that range.
    for (int column = 0; list && column < list->columnCount() && column < DetailSortEntries; ++column)
        sorts.insertAt(new String(list->sortEntryText(column)), -1);
    menu->replaceItems(CmdDetailSortFirst, DetailSortEntries, &sorts, DictionaryText(MsgNoColumns), true);
    sortEntries = sorts.count();
    // The strings were allocated in the loop above and are freed only after the menu has been
    // filled from them.
    sorts.deleteAllObjects();
    const bool barPossible = bar && itemsList && itemsTabIndex() >= 0;
    menu->enable(CmdItemsViewToggleBar, barPossible);
    menu->check(CmdItemsViewToggleBar, barPossible && itemsList->settings().windowFlag != 0);
}

// --- tabs and the bar

bool ItemsView::barShown()
{
    // Answers the stored wish, not what is on screen: it stays true while the sheets tab is in
    // front and the bar is hidden.
    return bar && itemsList && itemsList->settings().windowFlag != 0;
}

void ItemsView::showBar(bool shown)
{
    if (!bar)
        return;
    // Refilled before it appears, so that it does not come up with old contents. The layout then
    // runs again because the list's space depends on whether the bar is there.
    if (shown)
        bar->refill();
    bar->show(shown ? SW_SHOW : SW_HIDE);
    if (tabWindow && tabWindow->layoutRule())
        tabWindow->layoutRule()->rearrange();
    // The list moved under the bar: what it drew there before goes with a full repaint.
    if (tabWindow && tabWindow->handle())
        RedrawWindow(tabWindow->handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

int ItemsView::onTabChange(WindowMessage&)
{
    showCurrentTab();
    return 0;
}

void ItemsView::showCurrentTab()
{
    // Hiding must come before tabIndex is reassigned, since currentList finds the old list through
    // it. The bar goes with the items list, but windowFlag is left alone so that it returns with
    // that tab.
    if (DetailListView* old = currentList()) {
        old->show(SW_HIDE);
        if (old == itemsList)
            showBar(false);
    }
    // A tab control without a selection answers -1; currentList is then null and nothing is shown.
    tabIndex = tabWindow ? tabWindow->getCurSel() : -1;
    DetailListView* list = currentList();
    if (!list)
        return;
    if (list == itemsList && barShown())
        showBar(true);
    list->show(SW_SHOW);
    if (tabWindow && tabWindow->layoutRule())
        tabWindow->layoutRule()->rearrange();
    // The list catches up here with changes made while it was hidden, which refresh had left out.
    list->loadOrUpdate(1);
    SetFocus(list->handle());
}

int ItemsView::showTab(int which)
{
    const int index = which == 0 ? itemsTabIndex() : sheetsTabIndex();
    // Answers 0 both for a tab that does not exist and for the one already in front.
    if (index < 0 || index == tabIndex)
        return 0;
    tabWindow->setCurSel(index);
    showCurrentTab();
    return 1;
}

// --- the frame's calls

void ItemsView::refresh(bool all, const DynPtrArray<JobItem>* items)
{
    if (bar && currentList() == itemsList)
        bar->refill();
    // Both lists are rebuilt so that the hidden one keeps no outdated rows, but only the one in
    // front is loaded. The other loads when showCurrentTab brings it up.
    if (all) {
        itemsList->rebuild(1);
        sheetsList->rebuild(1);
        if (DetailListView* list = currentList())
            list->loadOrUpdate(0);
        return;
    }
    // items matters only in this branch, and onUpdateRequest passes null for it.
    if (currentList() == itemsList)
        itemsList->updateRowsFor(items);
    else if (currentList() == sheetsList)
        sheetsList->loadOrUpdate(1);
}

void ItemsView::clearLists()
{
    itemsList->rebuild(1);
    sheetsList->rebuild(1);
}

void ItemsView::stopLoading()
{
    itemsList->stopIconWorker();
}

void ItemsView::showNewJobItem(JobItem* item, int)
{
    itemsList->addItem(item, 0);
}

void ItemsView::dropItemRows(const std::vector<const JobItem*>& items)
{
    itemsList->dropRowsOf(items);
}

int ItemsView::onUpdateRequest(WindowMessage&)
{
    refresh(false, nullptr);
    return 1;
}

int ItemsView::onMessage(WindowMessage& m)
{
    // Windows sends WM_MDIACTIVATE to the child losing activation as well as to the one gaining
    // it. lParam is the one gaining it, so the refresh runs only on the way in. The base class
    // still gets the message.
    if (m.message == WM_MDIACTIVATE && reinterpret_cast<HWND>(m.lParam) == handle()) {
        refresh(false, nullptr);
        if (DetailListView* list = currentList())
            SetFocus(list->handle());
    }
    return MdiChild::onMessage(m);
}

void ItemsView::onSysColorChange()
{
    // The background is kept as a fixed colour value, so it has to be fetched again when the
    // system colours change.
    setBackgroundColour(Colour::fromValue(GetSysColor(COLOR_BTNFACE)), true);
    MdiChild::onSysColorChange();
}

int ItemsView::onClose(WindowMessage& m)
{
    // A close can arrive more than once, but the file is written only the first time. This happens
    // before the base class handles the message, while the lists are still there to be read.
    if (!closed) {
        closed = true;
        itemsList->stopIconWorker();
        writeLayoutFile();
    }
    return MdiChild::onClose(m);
}

// --- commands

int ItemsView::onCommand(WindowMessage& m)
{
    return runCommand(int(LOWORD(m.wParam))) ? 1 : MdiChild::onCommand(m);
}

void ItemsView::columnsSheet()
{
    // The widths on screen go into the settings first, because the pages are built from
    // settings().columns.
    itemsList->storeColumnWidths();
    sheetsList->storeColumnWidths();
    PropertySheet sheet(this, DictionaryText(MsgColumnsSheet), PSH_NOAPPLYNOW, false);
    sheet.setInitialSize(IntPair(246, 132));
    sheet.setMinTrackSize(IntPair(128, 64));
    sheet.setExtraButton(DictionaryText(MsgDefaults));
    // A page stays null when its tab is missing, and the tests after the run skip it.
    SelectionDialog* itemsPage = nullptr;
    SelectionDialog* sheetsPage = nullptr;
    if (itemsTabIndex() >= 0) {
        itemsPage = new SelectionDialog(&sheet, itemsList->settings().columns, DictionaryText(MsgItemsTab));
        sheet.addPage(itemsPage);
    }
    if (sheetsTabIndex() >= 0) {
        sheetsPage = new SelectionDialog(&sheet, sheetsList->settings().columns, DictionaryText(MsgSheetsTab));
        sheet.addPage(sheetsPage);
    }
    sheet.run(1);
    if (!sheet.allAccepted())
        return;
    if (itemsPage)
        itemsList->applyColumnChoice(itemsPage->changed());
    if (sheetsPage)
        sheetsList->applyColumnChoice(sheetsPage->changed());
}

// Answers true for any id of the view, even when there is no list to act on; only foreign ids go
// on to the base class in onCommand.
bool ItemsView::runCommand(int id)
{
    switch (id) {
    case CmdItemsViewNextTab: {
        const int count = tabWindow->itemCount();
        // Guards the remainder against a count of zero. With two tabs, tab 1 leads to (1 + 1) % 2
        // = 0; a single tab leads back to itself.
        if (count > 0) {
            tabWindow->setCurSel((tabWindow->getCurSel() + 1) % count);
            showCurrentTab();
        }
        return true;
    }
    case CmdDetailRefresh:
        if (DetailListView* list = currentList()) {
            if (list == itemsList && bar)
                bar->refill();
            list->rebuild(1);
            list->loadOrUpdate(0);
        }
        return true;
    case CmdItemsViewToggleBar:
        if (bar && itemsTabIndex() >= 0) {
            // A reference into the list's settings, so the change is saved with the layout. On the
            // sheets tab only the flag changes, and the bar follows when the items tab comes up.
            int& flag = itemsList->settings().windowFlag;
            flag = flag ? 0 : 1;
            if (currentList() == itemsList)
                showBar(flag != 0);
        }
        return true;
    case CmdDetailColumnsSheet: columnsSheet(); return true;
    case CmdDetailLargeIcons:
    case CmdDetailSmallIcons:
    case CmdDetailList:
    case CmdDetailReport:
    case CmdDetailSnapToGrid:
    case CmdDetailAutoArrange:
        if (DetailListView* list = currentList())
            list->runCommand(id);
        return true;
    default: break;
    }
    // The offset is the column: CmdDetailSortFirst + 2 sorts by column 2.
    if (id >= CmdDetailSortFirst && id < CmdDetailSortFirst + DetailSortEntries) {
        if (DetailListView* list = currentList())
            list->sortByColumn(id - CmdDetailSortFirst);
        return true;
    }
    return false;
}

// --- detail.brx

int ItemsView::writeLayoutFile(const char* path)
{
    Archive archive(path && *path ? path : layoutFile.c_str(), ArchiveWrite, 1);
    if (archive.error())
        return 0;
    // Items list first, then sheets list: readLayoutFile expects the same order. After a failure
    // nothing more is written.
    for (DetailListView* list : {static_cast<DetailListView*>(itemsList), static_cast<DetailListView*>(sheetsList)})
        if (!archive.failed())
            archive.writeObject(&list->settings());
    const bool written = !archive.failed();
    // close stands first so that it runs even after a failed write; the answer is 1 only when both
    // went well.
    return archive.close() && written ? 1 : 0;
}

// A missing file, or one that merely cannot be opened, gives default columns without a message and
// answers true. Only damage answers false, which is why the constructor asks for the file's
// existence separately.
bool ItemsView::readLayoutFile(bool reload)
{
    DetailListView* lists[] = {itemsList, sheetsList};
    bool read[] = {false, false};
    bool damaged = false;
    String why;
    if (FileExists(layoutFile.c_str())) {
        Archive archive(layoutFile.c_str(), ArchiveRead, 1);
        if (!archive.error()) {
            // Stops at the first list that fails, since the position of the next one is then
            // unknown.
            for (int i = 0; i < 2 && !damaged; ++i) {
                read[i] = archive.ioObject(&lists[i]->settings()) != 0 && !archive.failed();
                damaged = !read[i];
            }
            // Older files keep the job totals' field selection after the lists; a file of this version ends
            // after them, and reading on would report it as cut short.
            if (!damaged && archive.tell() < uint32_t(archive.size())) {
                SelectionSet totals;
                if (archive.ioObject(&totals) && !totals.columns.isEmpty()) {
                    JobTotals stored;
                    // The old selection is taken over only when no totals are stored yet, so newer
                    // stored ones are not overwritten.
                    if (!stored.load()) {
                        stored.selection.copyFrom(totals);
                        stored.save();
                    }
                }
            }
        } else if (archive.errorBits() != ArchiveOpenReadFailed) {
            damaged = true;
        }
        // The text is fetched here because the archive ends with this block, while the message
        // comes later.
        if (damaged)
            why = archive.errorText(archive.errorBits(), false);
        archive.close();
    }
    // A damaged file leaves no list half-read: both take their default columns, and the user hears once.
    for (int i = 0; i < 2; ++i)
        if (damaged || !read[i]) {
            lists[i]->rebindColumns();
            lists[i]->settings().windowFlag = 0;
        }
    if (damaged) {
        String text;
        text.format("%s: %s", layoutFile.c_str(), why.c_str());
        MessageAnswer answer;
        ShowMessageBox(answer, this, text.c_str(), DictionaryText(TextWarningTitle), MB_OK | MB_ICONWARNING);
    }
    // The constructor passes false because it rebuilds and loads the lists itself.
    if (reload)
        for (DetailListView* list : lists) {
            list->rebuild(0);
            list->loadOrUpdate(0);
        }
    return !damaged;
}
