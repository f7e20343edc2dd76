/*
 * Builds the program's main window and keeps the state its document windows share: the open job,
 * the settings, the recent files, the web links and the pointers to the child windows. The
 * constructor sets up the client, the menu and the settings, then asks for the login, and only
 * after that loads the tables and opens a job. Child windows are made through functions looked up
 * in TheFrameWindowService, which may be absent; refreshWindowPointers clears the pointer of a
 * window that has gone, so methods call it before they use one. Closing runs from onClose, which a
 * window or the job can refuse, to close, which saves and releases.
 */
#include "frame/MainFrame.h"

#include "controls/IntroWindow.h"
#include "controls/ShellModeWindow.h"
#include "controls/UserList.h"
#include "database/Database.h"
#include "database/DatabaseTableType.h"
#include "database/UserOptions.h"
#include "exchange/ProcessTable.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/IniFile.h"
#include "foundation/ProgramPaths.h"
#include "frame/FrameWindows.h"
#include "frame/HotFolder.h"
#include "frame/StartupLogin.h"
#include "framework/Application.h"
#include "framework/CommonDialogs.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "framework/Menu.h"
#include "framework/MessageBox.h"
#include "nc/NcFileNaming.h"
#include "nesting/AutoNestTexts.h"
#include "nesting/NestOptions.h"
#include "nesting/Sheet.h"
#include "nesting/windows/AutoNestWindow.h"
#include "reports/ReportFieldCatalogue.h"
#include "reports/ReportSettings.h"

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace {

enum : int {
    TextFrameTitle = 1176, TextReadOnly = 1407, TextDefaultJobName = 136, TextNoEntries = 38, TextItemsViewTitle = 1605,
    TextQuantitiesTitle = 1350, TextCatalogueTitle = 261, TextDrawingTitle = 3489, TextNestingFinished = 603, TextAutoNestTitle = 1015,
    TextRecentEstimate = 2961, TextRecentTemplate = 4389,
};

constexpr int FirstChildId = 40000;
// Caps the frame's own list in the constructor and the menu entries in buildRecentJobsMenu.
constexpr int MostRecentJobs = 5;
constexpr int MostWebLinks = 9;

// The position of a name is the number kept in openJobStyle, 0 for ICON and 1 for DETAIL. The
// count passed in readSettings must follow the length of this array.
const char* const OpenJobStyleNames[] = {"ICON", "DETAIL"};

// A folder name as the frame keeps it: '/' separators and a closing '/'.
String FolderName(const String& folder)
{
    // The frame joins file names straight onto these folders, as in
    // mainFolder.plus("PRINT96.INI"), so the closing separator has to be there.
    File name(folder);
    name.asFolder();
    return name.name;
}

// The popup and position of the first item whose command id passes, searched through the submenus.
bool FindMenuCommand(HMENU menu, bool (*wanted)(int id), HMENU& owner, int& position)
{
    // Depth first: an item is tested before its own submenu is entered. owner and position are
    // written only on success, so after false they hold what the caller put there.
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        // For an item that opens a submenu GetMenuItemID gives -1, which lies outside the command
        // ranges; such an item is never taken itself, only searched below.
        if (wanted(static_cast<int>(GetMenuItemID(menu, i)))) {
            owner = menu;
            position = i;
            return true;
        }
        if (HMENU sub = GetSubMenu(menu, i))
            if (FindMenuCommand(sub, wanted, owner, position))
                return true;
    }
    return false;
}

bool IsWebLinkCommand(int id)
{
    return id >= CmdWebLinkFirst && id <= CmdWebLinkLast;
}

bool IsRecentJobCommand(int id)
{
    return id >= CmdRecentJobFirst && id <= CmdRecentJobLast;
}

// The part of a "name=target" line before the '=' (the whole line without one) and after it, trimmed.
std::string LinkPart(const String& entry, bool target)
{
    const std::string line(entry.c_str());
    // Only the first '=' divides the line, so a target may contain more of them: "Shop = a?b=c"
    // gives the name "Shop" and the target "a?b=c". A line without '=' has an empty target.
    const size_t equals = line.find('=');
    std::string part = target ? (equals == std::string::npos ? std::string() : line.substr(equals + 1))
                              : line.substr(0, equals);
    const size_t first = part.find_first_not_of(" \t");
    const size_t last = part.find_last_not_of(" \t");
    // A part of blanks only has no first character to keep and comes back empty; substr must not
    // be reached with npos, which would throw.
    return first == std::string::npos ? std::string() : part.substr(first, last - first + 1);
}

String PathOfKind(int kind)
{
    String path;
    ProgramPaths::pathString(path, kind);
    return path;
}

} // namespace

// The result ends in '/', which recentJobText relies on when it compares a path with the project
// folder.
String FrameFolderOfKind(int kind)
{
    return FolderName(PathOfKind(kind));
}

// Each filter takes two places in the list, description first and pattern second. chooseFile hands
// the strings on in this order, so a single one added by other means would shift every pair after
// it.
void FrameFileChoice::addFilter(const char* description, const char* pattern)
{
    filters.insertAt(new String(description), -1);
    filters.insertAt(new String(pattern), -1);
}

// The order of the steps matters: the menu bar must stand before readSettings fills in the web
// links, mainFolder must be set before the settings file is named after it, and the login must
// come before the tables are loaded. On a refused login the constructor returns early, with
// ncNaming, reportSettings and itemFolders not set up.
MainFrame::MainFrame(const char* title, const char* jobPath, IntroWindow* splash)
    : MdiFrame(title, new LayoutRule(), WS_OVERLAPPEDWINDOW)
{
    processes = std::make_unique<ProcessTable>();
    actionHost = MakeFrameActionHost(*this);
    // The actions work through the host and keep to it, so the host is made first; the destructor
    // drops the actions before anything else they could reach.
    actions = std::make_unique<FrameActions>(*actionHost);
    setRecentFileMaximum(MostRecentJobs);
    show(SW_HIDE);

    Menu* windowMenu = Menu::constructFromResource(ResourceRef(WindowMenuResource), nullptr);
    auto* client = new MdiClient(this, WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, windowMenu, FirstChildId);
    setClient(client);
    client->create();
    // Both handlers name this frame as their receiver, and the destructor takes them off the
    // client again with the same arguments.
    client->addHandler(this, &MainFrame::onAutoNestFinished, MsgAutoNestDone);
    client->addHandler(this, &MainFrame::handleRequest, MsgFrameRequest);
    client->show(SW_SHOW);

    setIcon(new Icon(ResourceRef(MainFrameIconResource)));

    if (Application* app = TheApp())
        if (Window* console = app->openConsole(this, 'C', KeyCtrl | KeyShift, false))
            ConsolePrintf(console, "TW4100 Console\n");

    buildMenuBar();
    bindCommands();

    // readSettings builds the path of BRX.INI from this folder and gives the folder its closing
    // separator at the end; the file names joined to it further down count on that.
    mainFolder = WorkingFolder();
    readSettings();

    openMode = 0;
    // The top-most splash would cover the login dialog.
    if (splash && splash->handle() && !TheUserList().hasNoUsersFolder())
        SendMessageA(splash->handle(), WM_CLOSE, 0, 0);
    if (!login()) {
        // The window cannot be destroyed inside its own constructor, so the close is posted. When
        // it arrives, onClose sees closeAtOnce and goes straight to close, without asking
        // documents or the job.
        closeAtOnce = true;
        postClose();
        return;
    }
    LoadDatabaseAfterLogin();

    ncNaming = std::make_unique<NcFileNaming>(mainFolder.c_str(), 0);
    if (FrameWindowService& windows = TheFrameWindowService(); windows.loadItemFolders)
        itemFolders = windows.loadItemFolders(mainFolder.plus("FOLDERS.INI").c_str());
    // The fields take their captions from the dictionary and their values from the loaded tables.
    RegisterReportFields(FieldGroupAll);
    reportSettings.reset(PrintSetup(mainFolder.plus("PRINT96.INI").c_str()));

    String backup = FolderName(mainFolder.plus("backup"));
    File(backup).createFolder();
    job.setAutoSaveFolder(backup.c_str());
    job.setNcNumbering(nullptr);

    processes->load();
    processes->sortByName();

    // A path given at the start is tried first. Only a job that really opened goes onto the recent
    // list and counts as named; otherwise the block below starts as if no path had been given.
    if (jobPath && *jobPath && openJob(OpenJobFile, jobPath)) {
        if (job.opened) {
            addRecentFile(jobPath);
            jobNamed = true;
        }
    }
    // With openJobMode set the user is asked first, in front of the frame, which has been hidden
    // until now. When that opens nothing, or the option is off, a new job is started, so the frame
    // does not stay without one merely because the question was cancelled.
    if (!job.opened) {
        UserOptions& options = GetDatabase().userOptions();
        int opened = 0;
        if (options.openJobMode != 0) {
            show(SW_SHOWMAXIMIZED);
            opened = openJob(OpenAsk);
        }
        if (!opened)
            openJob(options.detailOption == 1 ? OpenNewJobQuantities : OpenNewJob);
    }
    show(SW_SHOWMAXIMIZED);
    update();
    // A display without a window manager maps the new window over the top-most splash; raising the
    // splash puts it back on top for its last seconds. Raised, not hidden and shown again: there Wine
    // waits two seconds for a window manager to confirm the hiding.
    if (splash && splash->handle() && splash->isVisible()) {
        const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
        // Already top-most, it would not be restacked: it leaves the top-most band and comes back.
        SetWindowPos(splash->handle(), HWND_NOTOPMOST, 0, 0, 0, 0, keep);
        SetWindowPos(splash->handle(), HWND_TOPMOST, 0, 0, 0, 0, keep);
        splash->update();
    }
}

MainFrame::~MainFrame()
{
    stopImportFolderWatch();
    actions.reset();
    if (MdiClient* c = client()) {
        c->removeHandler(this, &MainFrame::onAutoNestFinished, MsgAutoNestDone);
        c->removeHandler(this, &MainFrame::handleRequest, MsgFrameRequest);
    }
    // close has usually freed the folders already and set the pointer to null; this covers a frame
    // destroyed without passing through close, and the null test prevents a second free.
    if (itemFolders)
        if (FrameWindowService& windows = TheFrameWindowService(); windows.freeItemFolders)
            windows.freeItemFolders(itemFolders);
    itemFolders = nullptr;
    if (Application* app = TheApp())
        app->closeConsole();
}

void MainFrame::buildMenuBar()
{
    Menu* bar = Menu::constructFromResource(ResourceRef(MainMenuResource), this);
    // A bar without a handle means the menu resource did not load; there are then no items to
    // remove, but the bar is still set.
    if (bar->handle()) {
        bar->remove(CmdSurvey, false);
        bar->removeCommands(HasNoAction);
    }
    setMenu(bar, true);
    // The document windows' menus and the window menu go before Help.
    setMenuInsertion(1);
}

// Each entry is bound to the address of a field: readEntries fills the fields, and writeEntries
// later takes their values from there. A new setting therefore needs only its field and an
// addEntry before readEntries.
void MainFrame::readSettings()
{
    settingsFile = std::make_unique<IniFile>(mainFolder.plus("BRX.INI").c_str());
    IniFile& file = *settingsFile;
    file.addEntry(IniEntry::stringEntry("GENERAL", "PROJECT DIR", &projectFolder, ""));
    file.addEntry(IniEntry::stringEntry("GENERAL", "PART DIR", &partFolder, ""));
    file.addEntry(IniEntry::stringEntry("GENERAL", "IMPORT DIR", &importFolder, ""));
    file.addEntry(IniEntry::stringEntry("GENERAL", "IMPORT TYPE", &importType, ""));
    file.addEntry(IniEntry::listEntry("RECENT FILES", &recentList));
    file.addEntry(IniEntry::stringEntry("GENERAL", "LAST USER", &lastUser, ""));
    file.addEntry(IniEntry::stringEntry("GENERAL", "KTP IMPORT", &itemImportType, "KTP"));
    file.addEntry(IniEntry::stringEntry("GENERAL", "SUPPORT", &supportAddress, ""));
    file.addEntry(IniEntry::choiceEntry("GENERAL", "OPEN JOB STYLE", &openJobStyle, 0, OpenJobStyleNames, 2));
    file.addEntry(IniEntry::listEntry("WEB LINKS", &webLinks));
    file.addEntry(IniEntry::stringEntry("GENERAL", "NEWJOBTYPE", &newJobType, ""));
    file.addEntry(IniEntry::stringEntry("SURVEYING", "LASTSURVEYJOB", &lastSurveyJob, ""));
    file.addEntry(IniEntry::stringEntry("SURVEYING", "LASTBXJSURVEY", &lastMajSurvey, ""));
    file.readEntries();
    // Both steps need the entries read, and the web links also need the menu bar: without one
    // buildWebLinksMenu returns 0.
    takeRecentFilesFromSettings();
    webLinkCount = buildWebLinksMenu();

    // Empty settings fall back to the program's own folders before FolderName brings all of them
    // to one form. Since the fields are bound to the entries, the filled-in folders are also what
    // the next write stores.
    if (projectFolder.isEmpty())
        projectFolder = PathOfKind(PathProject);
    if (partFolder.isEmpty())
        partFolder = PathOfKind(PathMain);
    if (importFolder.isEmpty())
        importFolder = PathOfKind(PathDxf).plus("/");
    projectFolder = FolderName(projectFolder);
    partFolder = FolderName(partFolder);
    importFolder = FolderName(importFolder);
    mainFolder = FolderName(mainFolder);
}

void MainFrame::takeRecentFilesFromSettings()
{
    // The list is kept most recent first; adding from the oldest keeps that order.
    for (int i = recentList.count() - 1; i >= 0; --i)
        if (String* path = recentList.at(i); path && !path->isEmpty())
            addRecentFile(path->c_str());
    // Raised only after the loop. Until then onRecentFilesChanged returns at once, so adding a
    // file cannot empty recentList while the loop is still reading it, nor write a half-filled
    // list to disk.
    recentListRead = true;
}

// Written at each change, not only when the frame closes: a run ended by a crash or a kill keeps its list.
// The whole file, as closing writes it, so that the sections keep their places.
void MainFrame::onRecentFilesChanged()
{
    // There is nothing to write to before readSettings has made the file or after close has
    // dropped it.
    if (!settingsFile || !recentListRead)
        return;
    putRecentFilesIntoSettings();
    settingsFile->writeEntries();
}

void MainFrame::putRecentFilesIntoSettings()
{
    // The frame's list is the master and recentList its copy for the settings file. It is rebuilt
    // from scratch, most recent first, the order takeRecentFilesFromSettings expects.
    recentList.deleteAllObjects();
    for (int i = 0; i < recentFileCount(); ++i)
        recentList.insertAt(new String(recentFile(i)), -1);
}

void MainFrame::saveSettings()
{
    if (!settingsFile)
        return;
    putRecentFilesIntoSettings();
    settingsFile->writeEntries();
    // Each table refuses on its own while it holds an estimate's records or the user may not change it.
    if (File(PathOfKind(PathDatabase)).isFolder()) {
        Database& database = GetDatabase();
        for (int member : {MemberNesting, MemberSetup, MemberMaterials, MemberToolDefaults})
            database.saveMember(member);
    }
}

// Returns 0 when the user was not let in, on which the constructor closes the frame. The user's
// rights are connected only after a granted login.
int MainFrame::login()
{
    updateTitle();
    const int granted = LogInAtStartup(this, lastUser);
    if (granted)
        ConnectUserRights();
    return granted;
}

// With auxText1 "A12" and the job name "Duct" the title becomes "TWMAIN (A12 - Duct)", the first
// word being the dictionary's title where there is one. A job with neither text gets no brackets,
// and the read-only mark appears only for a job whose file exists.
void MainFrame::updateTitle()
{
    // Without a dictionary the window still says which program it is.
    String text(*DictionaryText(TextFrameTitle) ? DictionaryText(TextFrameTitle) : "TWMAIN");
    if (job.opened) {
        String jobText;
        if (!job.header.auxText1.isEmpty())
            jobText.format("%s - ", job.header.auxText1.c_str());
        jobText.append(job.header.name.c_str());
        if (!jobText.isEmpty())
            text.append(" (").append(jobText.c_str()).append(")");
        // A saved job opened without its lock keeps no change: the title says so before a change is made.
        if (FileExists(job.header.path.c_str()) && !job.canModify(nullptr))
            text.append(" [").append(DictionaryText(TextReadOnly)).append("]");
    }
    setText(text.c_str());
}

int MainFrame::onClose(WindowMessage&)
{
    const bool atOnce = closeAtOnce;
    // Set before any window closes: onChildClosed would otherwise take the last one going for the
    // user's own doing and open the next job in the middle of the shutdown.
    closing = true;
    if (atOnce) {
        close();
        return 0;
    }
    // The windows go first and the job after them; either may refuse, and the job is not asked at
    // all when a window did.
    if (closeDocumentWindows() == 0 && closeJob(1, 1, 1)) {
        close();
        return 0;
    }
    // The close was refused. The flag has to fall again, or closing the last window later would no
    // longer lead to the choice of a job. Windows closed before the refusal stay closed.
    closing = false;
    refreshWindowPointers();
    if (itemsView)
        itemsView->activate();
    return 1;
}

void MainFrame::close()
{
    stopImportFolderWatch();
    saveSettings();
    // The document windows were given the address of this job, so they are closed before it is
    // saved and reset.
    if (job.opened) {
        closeDocumentWindows();
        saveJob(0, 0, 0);
        FrameBusyCursor busy(this);
        job.reset();
        job.opened = 0;
    }
    ncNaming.reset();
    reportSettings.reset();
    if (itemFolders)
        if (FrameWindowService& windows = TheFrameWindowService(); windows.freeItemFolders)
            windows.freeItemFolders(itemFolders);
    itemFolders = nullptr;
    // From here on onRecentFilesChanged and saveSettings do nothing, so a late call cannot write
    // the file again.
    settingsFile.reset();
    if (Application* app = TheApp())
        app->closeConsole();
    show(SW_HIDE);
}

int MainFrame::onChildNotice(WindowMessage& m)
{
    MdiFrame::onChildNotice(m);
    return onChildClosed(m);
}

int MainFrame::onChildClosed(WindowMessage& m)
{
    // The closing window has left the client's children before its notice comes.
    const int children = refreshWindowPointers();
    // Only a notice with a non-zero lParam counts, and then only when no live child is left.
    const bool lastOne = m.lParam != 0 && children == 0;
    // The next job is offered only when the user closed the last window himself: not while the
    // frame closes, not while a job is being opened or an import runs, since these close windows
    // on their own, and only with the user's option on.
    if (lastOne && !closing && job.opened && GetDatabase().userOptions().childCloseOption && !openingJob &&
        !importRunning)
        openJob(OpenCloseAndAsk);
    return 0;
}

// Returns the number of live children, including those no field points to. Without a client the
// count is 0 and all the pointers are cleared.
int MainFrame::refreshWindowPointers()
{
    MdiClient* c = client();
    int count = 0;
    if (c)
        for (Window* child : c->children())
            if (child && child->handle() && !child->isBeingDeleted())
                ++count;
    auto isChild = [c](Window* window) {
        if (!c || !window)
            return false;
        for (Window* child : c->children())
            if (child == window && child->handle() && !child->isBeingDeleted())
                return true;
        return false;
    };
    // The loop takes the addresses of the fields so that it can clear them. A new field for a
    // child window must be added here, or it keeps pointing to its window after that has been
    // deleted. The nesting window stands apart because its pointer has another type.
    for (MdiChild** pointer : {&sheetsWindow, &itemsView, &catalogueView, &partEditor, &jobItemWindow,
                               &quantitiesWindow, &drawingWindow, &remnantWindow})
        if (!isChild(*pointer))
            *pointer = nullptr;
    if (!isChild(autoNestWindow))
        autoNestWindow = nullptr;
    return count;
}

// When the window refuses to close it is still a child, so a field passed here keeps its value;
// showMDetailWindow tells a refusal by that. A local copy passed here is not cleared, because the
// refresh knows only the fields.
void MainFrame::closeChild(MdiChild*& window)
{
    if (window && client())
        client()->closeChild(window);
    refreshWindowPointers();
}

// With bringForward 0 the open windows are only asked to redraw. Otherwise the view that suits
// openMode comes forward and the other one closes, so the items view and the quantities window
// replace each other. Without an open job the job's windows are closed.
int MainFrame::refreshJobWindows(int bringForward)
{
    refreshWindowPointers();
    updateTitle();
    if (job.opened) {
        // The items view and the quantities window come with their own pieces; until then a job shows in
        // no window of its own.
        if (sheetsWindow)
            sheetsWindow->postUpdateRequest();
        if (!bringForward) {
            if (itemsView)
                itemsView->postUpdateRequest();
            if (quantitiesWindow)
                quantitiesWindow->postUpdateRequest();
        } else if (openMode == OpenNewJobQuantities || openMode == OpenJobFileQuantities) {
            closeChild(itemsView);
            showQDetailWindow();
        } else {
            closeChild(quantitiesWindow);
            if (itemsView)
                itemsView->activate();
        }
    } else {
        closeChild(sheetsWindow);
        closeChild(itemsView);
        closeChild(quantitiesWindow);
        closeChild(jobItemWindow);
    }
    return 1;
}

int MainFrame::closeDocumentWindows()
{
    MdiClient* c = client();
    if (!c)
        return 0;
    // Counted down because a closed window leaves the list: the indices still to come stay valid.
    for (int i = c->children().count() - 1; i >= 0; --i) {
        Window* child = c->children().at(i);
        if (!child || !child->handle() || child->kind() != KindMdiChild)
            continue;
        // The first refusal ends the run and its code goes to the caller; the windows not yet
        // reached stay open. 0 means that all closed.
        if (int refused = c->closeChild(static_cast<MdiChild*>(child))) {
            refreshWindowPointers();
            return refused;
        }
    }
    refreshWindowPointers();
    return 0;
}

// At most one window of a kind: a living one is activated, otherwise make opens it and its pointer
// is stored. make is a plain function pointer, so the callers' lambdas capture nothing and get the
// frame as an argument. The result is null without a client or when the service has no such
// function.
MdiChild* MainFrame::showOnce(MdiChild*& window, MdiChild* (*make)(MainFrame& frame))
{
    refreshWindowPointers();
    if (window) {
        window->activate();
        return window;
    }
    if (!client())
        return nullptr;
    window = make(*this);
    return window;
}

MdiChild* MainFrame::showCatalogueView()
{
    return showOnce(catalogueView, [](MainFrame& frame) -> MdiChild* {
        auto make = TheFrameWindowService().openCatalogueView;
        return make ? make(frame.client(), DictionaryText(TextCatalogueTitle), frame.itemFolders, &frame.job)
                    : nullptr;
    });
}

MdiChild* MainFrame::showItemsView()
{
    return showOnce(itemsView, [](MainFrame& frame) -> MdiChild* {
        auto make = TheFrameWindowService().openItemsView;
        return make ? make(frame.client(), DictionaryText(TextItemsViewTitle), &frame.job, WorkingFolder()) : nullptr;
    });
}

MdiChild* MainFrame::showQDetailWindow()
{
    return showOnce(quantitiesWindow, [](MainFrame& frame) -> MdiChild* {
        auto make = TheFrameWindowService().openQuantitiesWindow;
        return make ? make(frame.client(), DictionaryText(TextQuantitiesTitle), &frame.job, frame.itemFolders)
                    : nullptr;
    });
}

int MainFrame::showNDetailWindow(Sheet* sheet)
{
    return jobIsOpen() ? actions->showSheetsWindow(sheet) : 0;
}

Sheet* MainFrame::sheetsWindowSheet()
{
    refreshWindowPointers();
    auto shown = TheFrameWindowService().sheetsWindowSheet;
    return sheetsWindow && shown ? shown(sheetsWindow) : nullptr;
}

void MainFrame::putDownSheetsSelection()
{
    refreshWindowPointers();
    if (auto putDown = TheFrameWindowService().putDownSheetsWindowSelection; sheetsWindow && putDown)
        putDown(sheetsWindow);
}

MdiChild* MainFrame::showRemnantLibrary()
{
    return showOnce(drawingWindow, [](MainFrame& frame) -> MdiChild* {
        auto make = TheFrameWindowService().openRemnantLibrary;
        return make ? make(frame.client(), DictionaryText(TextDrawingTitle)) : nullptr;
    });
}

MdiChild* MainFrame::showMDetailWindow(const ItemWindowRequest& request)
{
    refreshWindowPointers();
    // The item window is replaced, not reused, as each request shows something else. If the
    // pointer is still set after closing, the old window refused, and the new one is not opened
    // over it.
    if (jobItemWindow)
        closeChild(jobItemWindow);
    if (jobItemWindow)
        return nullptr;
    FrameWindowService& windows = TheFrameWindowService();
    if (!windows.openJobItemWindow || !client())
        return nullptr;
    jobItemWindow = windows.openJobItemWindow(client(), request);
    return jobItemWindow;
}

int MainFrame::onAutoNestFinished(WindowMessage&)
{
    refreshWindowPointers();
    job.sortSheets(false);
    refreshJobWindows(0);
    if (autoNestWindow) {
        // The texts and this flag are taken from the nesting window and its engine now, because
        // the window is closed below and nothing of it may be read after that. A stopped run
        // counts as not placed and reports neither parts left out nor faults.
        const bool placed = !autoNestWindow->wasStopped() && !job.sheets.isEmpty();
        String leftOut;
        if (!autoNestWindow->wasStopped() && !autoNestWindow->engine.leftOut.isEmpty())
            leftOut.format("%s%s", DictionaryText(TextNestLeftOut), autoNestWindow->engine.leftOut.c_str());
        // Sheets that cannot be cut as they lie: the run does not end as complete, and says which parts to move.
        String faults;
        if (!autoNestWindow->wasStopped() && !autoNestWindow->engine.placementFaults.isEmpty())
            faults.format("%s\n%s", DictionaryText(TextNestCheckKept), autoNestWindow->engine.placementFaults.c_str());
        // closeChild takes a reference to an MdiChild pointer, which the field of the derived type
        // cannot bind to; hence the local copy.
        MdiChild* nestWindow = autoNestWindow;
        closeChild(nestWindow);
        autoNestWindow = nullptr;
        // Without a sheets window to show the nest, the run ends with its notice, which lists what it left
        // out and why.
        if (placed && sheetsWindow) {
            sheetsWindow->activate();
        } else if (itemsView) {
            itemsView->activate();
            itemsView->postUpdateRequest();
        }
        // Faults outrank the rest and carry the left-out parts along in one message. Without
        // faults a notice comes when nothing was placed, no sheets window shows the result or
        // parts were left out; a complete nest on view ends silently.
        if (!faults.isEmpty()) {
            if (!leftOut.isEmpty())
                faults.appendFormat("\n%s", leftOut.c_str());
            showProcessResult(DictionaryText(TextNestCheckTitle), DictionaryText(TextAutoNestTitle), &faults);
        } else if (!placed || !sheetsWindow || !leftOut.isEmpty()) {
            if (leftOut.isEmpty())
                ask(DictionaryText(TextNestingFinished), DictionaryText(TextAutoNestTitle), MB_OK | MB_ICONINFORMATION);
            else
                showProcessResult(DictionaryText(TextNestingFinished), DictionaryText(TextAutoNestTitle), &leftOut);
        }
    }
    return 1;
}

// The item of the menu (or of one of its submenus) that opens the popup, greyed or enabled.
static bool GreyParentItem(HMENU menu, HMENU popup, bool grey)
{
    for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
        HMENU sub = GetSubMenu(menu, i);
        if (!sub)
            continue;
        if (sub == popup) {
            // The item is found by the handle of the popup it opens and addressed by its position.
            EnableMenuItem(menu, i, MF_BYPOSITION | (grey ? MF_GRAYED : MF_ENABLED));
            return true;
        }
        if (GreyParentItem(sub, popup, grey))
            return true;
    }
    return false;
}

int MainFrame::buildWebLinksMenu()
{
    Menu* bar = menu();
    if (!bar)
        return 0;
    // Every item from 910 on goes; the first new one takes the placeholder's place.
    HMENU popup = nullptr;
    int position = -1;
    HMENU owner = nullptr;
    int at = -1;
    // The search starts anew after each deletion, since the positions behind the deleted item move
    // up. It ends when no web link command is left; the place of the first one found is kept for
    // the new items.
    while (FindMenuCommand(bar->handle(), &IsWebLinkCommand, owner, at)) {
        if (!popup) {
            popup = owner;
            position = at;
        }
        DeleteMenu(owner, at, MF_BYPOSITION);
    }
    if (!popup)
        return 0;
    int count = 0;
    for (String* entry : webLinks) {
        if (!entry || count >= MostWebLinks)
            continue;
        // The links follow each other from the kept place: with position 2 and three links they
        // land at 2, 3 and 4, with the commands CmdWebLinkFirst to CmdWebLinkFirst + 2.
        InsertMenuA(popup, position + count, MF_BYPOSITION | MF_STRING, CmdWebLinkFirst + count,
                    LinkPart(*entry, false).c_str());
        ++count;
    }
    // The grey entry carries a web link command, so that a later rebuild finds the place again.
    if (count == 0)
        InsertMenuA(popup, position, MF_BYPOSITION | MF_STRING | MF_GRAYED, CmdWebLinkFirst,
                    DictionaryText(TextNoEntries));
    // Without links the submenu itself is grey: a user does not open it to find nothing there.
    GreyParentItem(bar->handle(), popup, count == 0);
    return count;
}

void MainFrame::openWebLink(int index)
{
    // The n-th entry that has a target, counted among those only.
    int seen = 0;
    for (String* entry : webLinks) {
        if (!entry)
            continue;
        const std::string target = LinkPart(*entry, true);
        if (target.empty())
            continue;
        if (seen++ == index) {
            ShellExecuteA(handle(), "open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
            return;
        }
    }
}

String MainFrame::recentJobText(int index) const
{
    const std::string path(recentFile(index).c_str());
    const std::string project(FrameFolderOfKind(PathProject).c_str());
    std::string shown = path;
    if (!project.empty() && path.size() > project.size() &&
        String(path.substr(0, project.size()).c_str()).equalsNoCase(project.c_str()))
        shown = path.substr(project.size());
    const String extension = FileExtension(path.c_str());
    std::string text = shown;
    if (extension.equalsNoCase(".BXJ") || extension.equalsNoCase(".ESJ"))
        text = shown.substr(0, shown.size() - size_t(extension.length()));
    if (extension.equalsNoCase(".ESJ"))
        text += std::string(" (") + DictionaryText(TextRecentEstimate) + ")";
    else if (extension.equalsNoCase(".JOT"))
        text += std::string(" (") + DictionaryText(TextRecentTemplate) + ")";
    std::string numbered = std::to_string(index + 1) + " " + text;
    // Position 0 is always a digit of the number, so the search for separators can start behind
    // it.
    for (size_t i = 1; i < numbered.size(); ++i)
        if (numbered[i] == '/')
            numbered[i] = '\\';
    return String(numbered.c_str());
}

void MainFrame::buildRecentJobsMenu(bool enabled)
{
    Menu* bar = menu();
    if (!bar || !bar->handle())
        return;
    HMENU popup = nullptr;
    int position = 0;
    // The popup is known only by the recent job command it holds; without one there is no place to
    // build the list.
    if (!FindMenuCommand(bar->handle(), &IsRecentJobCommand, popup, position))
        return;
    // Counted down so that a deletion does not move items still to be looked at. Other items of
    // the popup stay.
    for (int i = GetMenuItemCount(popup) - 1; i >= 0; --i) {
        if (IsRecentJobCommand(static_cast<int>(GetMenuItemID(popup, i))))
            DeleteMenu(popup, i, MF_BYPOSITION);
    }
    const int count = recentFileCount() < MostRecentJobs ? recentFileCount() : MostRecentJobs;
    for (int i = 0; i < count; ++i)
        InsertMenuA(popup, position + i, MF_BYPOSITION | MF_STRING | (enabled ? 0 : MF_GRAYED),
                    CmdRecentJobFirst + i, recentJobText(i).c_str());
    // The grey placeholder keeps a recent job command in the menu, by which the next call finds
    // the popup.
    if (count == 0)
        InsertMenuA(popup, position, MF_BYPOSITION | MF_STRING | MF_GRAYED, CmdRecentJobFirst,
                    DictionaryText(TextNoEntries));
}

void MainFrame::openRecentJob(int index)
{
    if (index < 0 || index >= recentFileCount())
        return;
    // Held in a String of its own, because opening a job can change the recent list that the index
    // refers to.
    const String path(recentFile(index));
    openJob(GetDatabase().userOptions().detailOption == 1 ? OpenJobFileQuantities : OpenJobFile, path.c_str());
}

bool MainFrame::chooseFile(FrameFileChoice& choice)
{
    std::vector<const char*> filters;
    for (String* text : choice.filters)
        filters.push_back(text ? text->c_str() : "");
    // The dialog reads the filters up to a null pointer, so this must be the last one added. The
    // pointers refer to the strings in choice.filters, which must stay unchanged until the dialog
    // is done.
    filters.push_back(nullptr);
    if (choice.save) {
        SaveFileDialog dialog(this, choice.title.c_str(), choice.path.c_str(), filters.data(), choice.filterIndex);
        if (!dialog.chosen)
            return false;
        choice.chosen = dialog.fileName();
        // Written back after a choice, so the caller learns which filter was used; a cancelled
        // dialog leaves the whole choice as it was.
        choice.filterIndex = dialog.filterIndex();
    } else {
        OpenFileDialog dialog(this, choice.title.c_str(), choice.path.c_str(), filters.data(), choice.filterIndex,
                              choice.multiple);
        if (!dialog.chosen)
            return false;
        choice.chosen = dialog.fileName();
        choice.filterIndex = dialog.filterIndex();
        if (choice.multiple)
            for (int i = 0; i < dialog.fileCount(); ++i) {
                File each(dialog.fileNameAt(i));
                each.normaliseSlashes();
                choice.chosenFiles.push_back(each.name);
            }
    }
    // The dialog returns Windows separators; the frame compares and keeps paths with '/'.
    File chosen(choice.chosen);
    chosen.normaliseSlashes();
    choice.chosen = chosen.name;
    return !choice.chosen.isEmpty();
}

int MainFrame::ask(const char* text, const char* caption, unsigned type)
{
    MessageAnswer answer;
    ShowMessageBox(answer, this, text, caption, type);
    return answer.answer;
}

int MainFrame::askForAll(const char* text, const char* caption, unsigned type, int* toAll)
{
    MessageAnswer answer;
    ShowMessageBox(answer, this, text, caption, type, 1);
    // toAll may be null for a caller who does not need to know whether the answer holds for the
    // remaining questions too.
    if (toAll)
        *toAll = answer.toAll;
    return answer.answer;
}
