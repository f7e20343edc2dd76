/*
 * Builds the catalogue window from a folder tree, an item list, a tool bar and a search bar, and
 * routes its commands between them. Menu choices, tool buttons and registered keys meet in
 * runCommand, which acts itself or passes the command on to the list or the tree. The frame's
 * settings object is shared state: the divider works on its split, the toggles flip its bar flags,
 * and closing puts the search mode there before the tree stores the settings. Menu and button
 * states are worked out afresh from the list, the tree and those settings. The template export
 * runs here from the first question to the closing message.
 */
#include "windows/items/CatalogueView.h"

#include "controls/FolderBrowseDialog.h"
#include "controls/Panel.h"
#include "controls/ProgressBox.h"
#include "controls/ToolBar.h"
#include "controls/ToolBarHost.h"
#include "database/Database.h"
#include "exchange/processes/CatalogueExportOptionsDialog.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/CommonDialogs.h"
#include "framework/GdiObject.h"
#include "framework/ImageList.h"
#include "framework/LayoutRule.h"
#include "framework/Menu.h"
#include "framework/MessageBox.h"
#include "jobs/DataEntryTemplateExport.h"
#include "windows/items/CatalogueItemList.h"
#include "windows/items/ItemFolderSettings.h"
#include "windows/items/ItemFolderTree.h"
#include "windows/items/ItemSearchBar.h"

#include <windows.h>
#include <commctrl.h>

#include <atomic>

namespace {

constexpr int MsgCatalogueFolderMenu = 10120;
constexpr int MsgCatalogueViewMenu = 285;
constexpr int MsgToolBarEntry = 3186;
constexpr int MsgSearchBarEntry = 3877;
constexpr int MsgDeleteRegistration = 266;
constexpr int MsgArrangeMenu = 286;
constexpr int MsgLineUpIcons = 287;
constexpr int MsgCatalogueColumns = 1772;
constexpr int MsgNoColumns = 38;
constexpr int MsgTemplateExport = 3847;
constexpr int MsgInformationTitle = 274;
constexpr int MsgChooseFolder = 277;
constexpr int MsgExportDone = 81;
constexpr int MsgExportTitle = 4163;
constexpr int MsgExportFailed = 4164;

constexpr int ToolImagesBitmap = 4158;
constexpr int ViewIconId = 7213;
constexpr int ToolBarHeight = 26;
constexpr int DividerWidth = 4;
constexpr int SearchBarHeight = 28;

// The view's tool bar: command, image of its strip, tooltip message; 0 a separator.
struct CatalogueTool {
    int command;
    int image;
    int message;
};
// Buttons appear in the order of these rows. A view command added here also has to stand in
// viewCommands in onUpdateRequest, or its button is neither enabled nor checked there.
const CatalogueTool CatalogueTools[] = {
    {CmdItemFolderTop, 24, 1634}, {0, 0, 0},
    {CmdItemLargeIcons, 25, 1986}, {CmdItemSmallIcons, 26, 1987}, {CmdItemListView, 27, 1988},
    {CmdItemDetails, 28, 284},
};

}  // namespace

// The order of construction matters. The window must exist before its children, the group before
// the tool bar and list that live in it, and the list before the tree, whose constructor takes it.
// The settings are kept by pointer and must outlive the view.
CatalogueView::CatalogueView(Window* client, const char* title, ItemFolderSettings* settings,
                             CatalogueJobHolder* jobs, int featureFlags)
    : MdiChild(client, title, LayoutRule::constructWithRect(IntRect(0, 0, 900, 600)),
               WS_CHILD | WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN),
      settings(settings), featureFlags(featureFlags)
{
    // The children are made on the window.
    create();
    windowIcon = new Icon(ResourceRef(ViewIconId));
    if (windowIcon->hicon())
        for (WPARAM size : {WPARAM(ICON_SMALL), WPARAM(ICON_BIG)})
            SendMessageA(handle(), WM_SETICON, size, reinterpret_cast<LPARAM>(windowIcon->hicon()));
    // The menu is made while list and tree are still null, which is one reason updateMenu returns
    // early without them.
    buildMenu();
    setBackgroundColour(Colour::fromValue(GetSysColor(COLOR_BTNFACE)), false);

    group = new Panel(this, new ProportionalDockLayoutRule(DockRight, settings->split), WS_CHILD | WS_VISIBLE |
                                                                                            WS_CLIPCHILDREN, 0);
    // The divider gets the address of the same split value that the group's layout rule was built
    // with, so the settings object has to stay in place as long as the divider exists.
    divider = new ToolBarHost(this, group, &settings->split, DividerWidth);
    tools = new ToolBar(group, new DockLayoutRule(DockTop, ToolBarHeight, true), WS_CHILD, 7201);
    auto* toolImages = new ImageList(IntPoint(16, 16), ILC_COLOR24 | ILC_MASK, 0, 1);
    toolImages->addStrip(new Bitmap(ResourceRef(ToolImagesBitmap)), IntPoint(16, 16), 0, -1, true,
                         Colour(192, 192, 192));
    tools->setImageList(toolImages, true);
    tools->rebuildDerivedImages(true);
    for (const CatalogueTool& tool : CatalogueTools) {
        if (!tool.command)
            tools->addSeparator();
        else
            tools->addButton(tool.command, tool.image, DictionaryText(tool.message));
    }
    list = new CatalogueItemList(group, new FillLayoutRule(), 0x44300000 | WS_VISIBLE, 7214, client, jobs,
                                 featureFlags);
    // The search bar is made before the tree, so it learns of the tree afterwards through setTree;
    // its mode comes from the settings and goes back there in onClose.
    searchTools = new ItemSearchBar(this, new DockLayoutRule(DockTop, SearchBarHeight, true), WS_CHILD, 108);
    searchTools->setMode(settings->searchMode);
    tree = new ItemFolderTree(this, new FillLayoutRule(), 0x44300000 | WS_VISIBLE, 7200, settings, list);
    searchTools->setTree(tree);
    // Both bars were created without WS_VISIBLE, so these two calls decide whether they appear at
    // all.
    showBar(tools, settings->tools != 0);
    showBar(searchTools, settings->showSearch != 0);
    // The keys are registered under this view's pointer, and the destructor takes them back by the
    // same pointer. F3 is registered twice, with 0 and with 1 as last argument, and both lead to
    // the same search command.
    if (Application* app = TheApp()) {
        app->addKeyCommand(this, CmdCatalogueFocusSwitch, VK_TAB, 0);
        app->addKeyCommand(this, CmdCatalogueRefresh, VK_F5, 0);
        app->addKeyCommand(this, CmdCatalogueFocusSearch, VK_F2, 0);
        app->addKeyCommand(this, CmdCatalogueSearchAgain, VK_F3, 0);
        app->addKeyCommand(this, CmdCatalogueSearchAgain, VK_F3, 1);
    }
    if (layoutRule())
        layoutRule()->rearrange();
    // The keyboard starts in the list; CmdCatalogueFocusSwitch moves it to the tree and back.
    SetFocus(list->handle());
}

// The application must drop the key commands first, as they refer to this view. The icon is
// deleted here because the view made it for itself; the settings are left alone, being the
// frame's.
CatalogueView::~CatalogueView()
{
    if (Application* app = TheApp())
        app->removeKeyCommands(this);
    delete windowIcon;
}

void CatalogueView::buildMenu()
{
    Menu* bar = Menu::constructNew(-1, this);
    Menu* folders = Menu::constructPopup(-1, this);
    folders->appendText(DictionaryText(260), CmdCatalogueNewCollection);
    folders->appendText(DictionaryText(4271), CmdCatalogueNewCatalogue);
    folders->appendSeparator();
    folders->appendText(DictionaryText(964), CmdCatalogueNewFolder);
    folders->appendSeparator();
    folders->appendText(DictionaryText(MsgTemplateExport), CmdCatalogueTemplateExport);
    folders->appendSeparator();
    folders->appendText(DictionaryText(MsgDeleteRegistration), CmdCatalogueDeleteFolder);
    folders->appendText(DictionaryText(264), CmdCatalogueFolderProperties);
    bar->appendSubmenu(folders, DictionaryText(MsgCatalogueFolderMenu));
    Menu* views = Menu::constructPopup(-1, this);
    views->appendText(DictionaryText(1986), CmdItemLargeIcons);
    views->appendText(DictionaryText(1987), CmdItemSmallIcons);
    views->appendText(DictionaryText(1988), CmdItemListView);
    views->appendText(DictionaryText(284), CmdItemDetails);
    views->appendSeparator();
    views->appendText(DictionaryText(1406), CmdItemAutoArrange);
    Menu* sorts = Menu::constructPopup(-1, this);
    // A disabled placeholder stands in the sort submenu from the start. It carries the first sort
    // command, the id from which updateMenu later replaces the entries with the list's columns.
    sorts->appendText(DictionaryText(MsgNoColumns), CmdItemSortFirst);
    sorts->enable(CmdItemSortFirst, false);
    views->appendSubmenu(sorts, DictionaryText(MsgArrangeMenu));
    views->appendText(DictionaryText(MsgLineUpIcons), CmdItemSnapToGrid);
    views->appendText(DictionaryText(MsgCatalogueColumns), CmdItemEditColumns);
    views->appendSeparator();
    views->appendText(DictionaryText(MsgToolBarEntry), CmdCatalogueToggleTools);
    views->appendText(DictionaryText(MsgSearchBarEntry), CmdCatalogueToggleSearch);
    bar->appendSubmenu(views, DictionaryText(MsgCatalogueViewMenu));
    setMenu(bar, true);
    // Each opening popup runs updateMenu first, so the states set there need not be kept up to
    // date between openings.
    onInitMenuPopup(this, &CatalogueView::onMenuPopup);
}

int CatalogueView::onMenuPopup(WindowMessage&)
{
    updateMenu();
    return 0;
}

void CatalogueView::updateMenu()
{
    Menu* menu = childMenu();
    if (!menu || !list || !tree)
        return;
    const bool shown = list->isShown();
    const int view = list->viewStyle();
    // The order is that of the Windows list-view styles, not of the menu: LVS_ICON 0, LVS_REPORT
    // 1, LVS_SMALLICON 2, LVS_LIST 3. The mask 3 keeps just the type bits, so a report view gives
    // index 1 and checks CmdItemDetails. Rearranging the array would check the wrong entry.
    const int viewCommands[] = {CmdItemLargeIcons, CmdItemDetails, CmdItemSmallIcons, CmdItemListView};
    for (int command : viewCommands)
        menu->check(command, shown && command == viewCommands[view & 3]);
    menu->check(CmdItemAutoArrange, list->autoArranges());
    menu->check(CmdCatalogueToggleTools, settings->tools != 0);
    menu->check(CmdCatalogueToggleSearch, settings->showSearch != 0);
    const bool editing = shown && (featureFlags & CatalogueEditing);
    // Both entries need the editing bit, a shown list and a true answer from goToFolderTop(0).
    // runCommand repeats the same test, because a command can reach it without going through the
    // menu.
    menu->enable(CmdCatalogueNewCollection, editing && list->goToFolderTop(0));
    menu->enable(CmdCatalogueNewCatalogue, editing && list->goToFolderTop(0));
    menu->enable(CmdCatalogueDeleteFolder, tree->selectedFolder() != nullptr);
    menu->enable(CmdCatalogueTemplateExport, editing);
    menu->enable(CmdCatalogueFolderProperties, tree->selectedFolder() != nullptr);
    menu->enable(CmdItemSnapToGrid, shown && list->itemCount() > 0);
    menu->enable(CmdItemEditColumns, list->canEditColumns());
    DynPtrArray<String> sorts;
    // At most ItemFileSortEntries columns get an entry, which matches the id range that runCommand
    // passes on to the list. With no columns the array stays empty and the text for no columns is
    // handed over for that case.
    for (int column = 0; column < list->columnCount() && column < ItemFileSortEntries; ++column)
        sorts.insertAt(new String(list->sortEntryText(column)), -1);
    menu->replaceItems(CmdItemSortFirst, ItemFileSortEntries, &sorts, DictionaryText(MsgNoColumns), true);
    // The count has to be read before the strings are deleted, and the strings have to live until
    // replaceItems has returned.
    sortEntries = sorts.count();
    sorts.deleteAllObjects();
}

// Showing or hiding a bar changes the room left for its neighbours, so the layout is run again
// after each change. A null bar is ignored.
void CatalogueView::showBar(Window* bar, bool shown)
{
    if (!bar)
        return;
    bar->show(shown ? SW_SHOW : SW_HIDE);
    if (layoutRule())
        layoutRule()->rearrange();
}

bool CatalogueView::storeFolders()
{
    return tree && tree->storeSettings(true);
}

ItemFolder* CatalogueView::selectedFolder()
{
    return tree ? tree->selectedFolder() : nullptr;
}

// The folder is selected after the refill, so that the new contents of the tree are searched for
// it. With null the selection stays as the refill leaves it, which is how refreshAll calls it.
void CatalogueView::refreshFolders(ItemFolder* folder)
{
    if (!tree)
        return;
    tree->refill();
    if (folder)
        tree->selectFolder(folder);
}

void CatalogueView::refreshList()
{
    if (list)
        list->refresh(true);
}

void CatalogueView::refreshAll()
{
    refreshFolders(nullptr);
    refreshList();
}

// True means that the id belongs to the view, even when a condition kept it from doing anything;
// onCommand then does not ask the base class. False comes back for foreign ids and while the list
// or tree is missing. For some ids the answer is the list's own.
bool CatalogueView::runCommand(int id)
{
    if (!list || !tree)
        return false;
    switch (id) {
    case CmdItemFolderTop:
        // The list is asked to go up only when goToFolderTop(0) answers false, the same condition
        // that enables the tool button.
        if (list->isShown() && !list->goToFolderTop(0))
            list->runCommand(id);
        return true;
    case CmdCatalogueToggleTools:
        settings->tools = !settings->tools;
        showBar(tools, settings->tools != 0);
        return true;
    case CmdCatalogueToggleSearch:
        settings->showSearch = !settings->showSearch;
        showBar(searchTools, settings->showSearch != 0);
        return true;
    case CmdCatalogueNewFolder:
        // The view's folder commands have ids of their own and are translated here to the ones the
        // tree understands.
        tree->runCommand(CmdFolderNew);
        return true;
    case CmdCatalogueDeleteFolder:
        tree->runCommand(CmdFolderDelete);
        return true;
    case CmdCatalogueFolderProperties:
        tree->runCommand(CmdFolderProperties);
        return true;
    case CmdCatalogueNewCollection:
    case CmdCatalogueNewCatalogue:
        if ((featureFlags & CatalogueEditing) && list->isShown() && list->goToFolderTop(0))
            list->runCommand(id);
        return true;
    case CmdCatalogueFocusSwitch:
        // Only focus on the list itself moves to the tree. From anywhere else, the search bar
        // included, the list gets it.
        SetFocus(GetFocus() == list->handle() ? tree->handle() : list->handle());
        return true;
    case CmdCatalogueRefresh:
        list->refresh(true);
        return true;
    case CmdCatalogueFocusSearch:
        // With the bar hidden the key does nothing but still counts as handled, so focus cannot
        // land in an invisible window.
        if (settings->showSearch)
            searchTools->focus();
        return true;
    case CmdCatalogueSearchAgain:
        if (settings->showSearch)
            searchTools->search(this);
        return true;
    case CmdCatalogueTemplateExport:
        exportTemplates();
        return true;
    default:
        break;
    }
    // The first test takes in every id from CmdItemLargeIcons to CmdItemDetails, so a new command
    // numbered between them would go to the list too. The sort range ends before CmdItemSortFirst
    // + ItemFileSortEntries.
    if ((id >= CmdItemLargeIcons && id <= CmdItemDetails) || id == CmdItemSnapToGrid || id == CmdItemAutoArrange ||
        id == CmdItemEditColumns || (id >= CmdItemSortFirst && id < CmdItemSortFirst + ItemFileSortEntries))
        return list->runCommand(id);
    return false;
}

// Two ways lead out of the options dialog: the database alone goes to a fixed file name in a
// chosen folder, anything else to a file the user names. Cancelling a dialog, or any answer but
// Yes to a question, ends the method before something is written.
void CatalogueView::exportTemplates()
{
    if (!list || !list->isShown() || !list->shownFolder() || !(featureFlags & CatalogueEditing))
        return;
    MessageAnswer answer;
    if (GetDatabase().isNotLoaded()) {
        ShowMessageBox(answer, this,
                       "The current Database is an Archived Database\n\nContinue and Export Archived Database "
                       "with Templates?",
                       DictionaryText(MsgInformationTitle), MB_YESNO | MB_ICONQUESTION);
        if (answer.answer != IDYES)
            return;
    }
    const String source = list->currentPath();
    String working(WorkingFolder());
    // The folder name is appended directly to this path, so a separator must end it: "C:/Work" and
    // "Ducts" would otherwise join to "C:/WorkDucts".
    if (!working.isEmpty() && working.lastChar() != '/' && working.lastChar() != '\\')
        working.appendChar('/');
    CatalogueExportOptionsDialog options(this, GetDatabase().takeoff());
    options.run(1);
    if (!options.accepted)
        return;
    if (options.databaseOnly()) {
        FolderBrowseDialog folder(this, DictionaryText(MsgChooseFolder), working.c_str());
        folder.run(1);
        if (!folder.accepted)
            return;
        // This run gets neither stop flag nor progress bar, and the method returns before the
        // overwrite question and the closing message, which belong to the named file only.
        DataEntryTemplateExport run(folder.folder().plus("x.QDF").c_str(), source.c_str());
        run.run(nullptr, nullptr, options.options());
        return;
    }
    String proposed = working.plus(list->shownFolder()->name.c_str());
    ChangeExtension(".QDF", proposed);
    SaveFileDialog save(this, "Create Text Template File", proposed.c_str());
    if (!save.chosen)
        return;
    String target = save.fileName();
    // The extension is set again because the user may have typed another. The existence test comes
    // after it and so checks the name really written: "parts.txt" is tested as "parts.QDF".
    ChangeExtension(".QDF", target);
    if (FileExists(target.c_str())) {
        ShowMessageBox(answer, this, target.c_str(), "Overwrite File", MB_YESNO | MB_ICONQUESTION);
        if (answer.answer != IDYES)
            return;
    }
    const IntPair size = IntPair(148, 64).inPixels();
    String line;
    line.format("Exporting %s", FileNamePart(target.c_str(), false).c_str());
    auto* popup = new StatusPopup(this, line.c_str(), IntPoint(size.x, size.y), 0, -1);
    popup->show();
    popup->setProgress(100, 0);
    const std::atomic<int> stop{0};
    int written = 0;
    {
        // The block ends the exporter's life before the popup is deleted, since the exporter was
        // given the popup's progress bar.
        DataEntryTemplateExport run(target.c_str(), source.c_str());
        written = run.run(&stop, popup->progressBar(), options.options());
    }
    delete popup;
    // The export writes aside, so a failed run leaves any earlier file as it was.
    ShowMessageBox(answer, this, DictionaryText(written ? MsgExportDone : MsgExportFailed),
                   DictionaryText(MsgExportTitle), MB_OK | MB_ICONINFORMATION);
}

// The low word of wParam holds the command id. An id that runCommand does not claim goes on to the
// base class.
int CatalogueView::onCommand(WindowMessage& m)
{
    return runCommand(int(LOWORD(m.wParam))) ? 1 : MdiChild::onCommand(m);
}

int CatalogueView::onUpdateRequest(WindowMessage&)
{
    if (!list || !tree)
        return 0;
    const bool shown = list->isShown();
    // The button is the reverse of the new collection and catalogue entries, which need
    // goToFolderTop(0) to be true.
    tools->enableButton(CmdItemFolderTop, shown && !list->goToFolderTop(0));
    const int view = list->viewStyle();
    const int viewCommands[] = {CmdItemLargeIcons, CmdItemDetails, CmdItemSmallIcons, CmdItemListView};
    for (int command : viewCommands) {
        tools->enableButton(command, shown);
        tools->checkButton(command, shown && command == viewCommands[view & 3]);
    }
    updateMenu();
    return 0;
}

int CatalogueView::onChildNotice(WindowMessage& m)
{
    if (!list || !tree || closed)
        return 0;
    // A notice that carries this window's own handle asks for a reload of tree and list; one with
    // another handle only has the tree store its settings.
    if (reinterpret_cast<HWND>(m.lParam) == handle()) {
        tree->refill();
        list->refresh(true);
        // The list takes the keys only from the catalogue's own windows: a refresh that comes while another
        // window is in use or still opening (a job item opened from here) must not take its keys, or a
        // Delete typed there would go to the list.
        const HWND focused = GetFocus();
        if (focused && (focused == handle() || IsChild(handle(), focused)))
            SetFocus(list->handle());
    } else {
        tree->storeSettings(true);
    }
    return 0;
}

int CatalogueView::onClose(WindowMessage& m)
{
    // The flag lets the closing work run once and makes onChildNotice ignore later notices, so
    // nothing is refilled or stored again after this. The loader is stopped before the layout is
    // saved.
    if (tree && list && !closed) {
        closed = true;
        list->stopLoader();
        list->saveLayout();
        // The mode has to be in the settings before storeSettings runs, or the store would still
        // find the old one.
        settings->searchMode = searchTools->mode();
        tree->storeSettings(true);
    }
    return MdiChild::onClose(m);
}
