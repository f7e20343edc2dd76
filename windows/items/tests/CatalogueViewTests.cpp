// The catalogue view in a main frame whose MDI client records the requests: tree, tool bar, list and
// search bar on a fixture catalogue, a sort from the menu, and what closing keeps in FOLDERS.INI.

#include "framework/tests/TestMdiFrame.h"
#include "windows/items/CatalogueView.h"

#include "ItemWindowsTestKit.h"
#include "controls/FolderBrowseDialog.h"
#include "controls/ToolBar.h"
#include "database/Database.h"
#include "database/TakeoffSettings.h"
#include "exchange/processes/CatalogueExportOptionsDialog.h"
#include "controls/tests/ControlHost.h"
#include "foundation/Hooks.h"
#include "foundation/tests/TestKit.h"
#include "frame/FrameRequest.h"
#include "framework/Application.h"
#include "framework/Menu.h"
#include "framework/tests/ModalScript.h"
#include "windows/items/CatalogueItemList.h"
#include "windows/items/ItemFolderSettings.h"
#include "windows/items/ItemFolderTree.h"
#include "windows/items/ItemSearchBar.h"
#include "controls/TextOutputWindow.h"
#include "items/model/Item.h"
#include "items/model/Parameter.h"
#include "jobs/JobItem.h"

#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace {

using itemtests::CatalogueRecorder;
using testkit::ScratchFolder;

// A job is open throughout the view tests.
struct ViewJobs : CatalogueJobHolder {
    bool jobIsOpen() const override { return true; }
};

// A whole view in a real frame: settings come from an INI file in the scratch folder, the view is
// a child of the MDI client, and the client passes frame requests to recorder. Tests drive the
// view mostly with the messages a user's menu choice would send.
class CatalogueViewOnScreen : public ::testing::Test {
protected:
    // Order matters: files and INI first, then the settings read from them, then the frame, which
    // supplies the client, and last the view, which needs both settings and client.
    void SetUp() override
    {
        itemtests::RegisterItemWindowTestClasses();
        // The catalogue gets a folder of its own, so the INI file beside it does not lie among the
        // item files.
        CreateDirectoryA((scratch / "catalogue").c_str(), nullptr);
        itemtests::WriteFixtureCatalogue(scratch / "catalogue/");
        // Two folders are listed, but the directory of Gone is never made. SELECTION=0 picks the
        // first entry, and the search settings differ from what the first test leaves behind, so
        // its changes can be seen in the file.
        String ini;
        ini.format("[ITEM FOLDERS]\r\n#1#Catalogue=%scatalogue/\r\n+Gone=%sgone/\r\n[GENERAL]\r\nSELECTION=0\r\n"
                   "SHOW SEARCH=ON\r\nTOOLS=ON\r\nSEARCH MODE=39\r\n",
                   scratch.path.c_str(), scratch.path.c_str());
        ASSERT_TRUE(testkit::WriteBytes(settingsPath.c_str(), ini.c_str()));
        ASSERT_TRUE(settings.load());

        Application* app = ControlHostApp();
        // Being static, this loads the images once for the whole run, although SetUp runs again
        // for each test.
        static const int images = app->loadImageCache();
        (void)images;
        // Cleared before a new frame is made, so that the application does not start out with a
        // main window from earlier.
        app->mainWindow = nullptr;
        // Fills client as well as returning the frame, so the handler can only be added after this
        // line.
        frame = MakeTestMdiFrame(700, client);
        client->addHandler(&recorder, &CatalogueRecorder::onRequest, MsgFrameRequest);
        PumpMessages(20);
        view = new CatalogueView(client, "Item Catalogue", &settings, &jobs, CatalogueEditing);
        view->create();
        SendMessageA(client->handle(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(view->handle()), 0);
        PumpMessages(50);
        waitForLoader();
    }
    void TearDown() override
    {
        // A test may have closed the view already. IsWindow is false for a null handle, so the
        // message is sent only to a window that still exists.
        if (IsWindow(viewHandle()))
            SendMessageA(viewHandle(), WM_CLOSE, 0, 0);
        PumpMessages(20);
        // The client goes down with the frame, so the handler is taken off while the client is
        // still there.
        client->removeHandler(&recorder, &CatalogueRecorder::onRequest, MsgFrameRequest);
        DestroyWindow(frame->handle());
        PumpMessages(10);
        // The application object outlives the test, and without these two lines it would keep
        // pointers to destroyed windows.
        TheApp()->mainWindow = nullptr;
        TheApp()->mdiClient = nullptr;
    }

    // Null when there is no view. A test that closes the view itself must set view to null or to a
    // new one, because TearDown comes through here.
    HWND viewHandle() const { return view ? view->handle() : nullptr; }
    void waitForLoader()
    {
        for (int i = 0; i < 300 && view->itemList()->loaderRunning(); ++i)
            PumpMessages(10);
        PumpMessages(20);
    }

    ScratchFolder scratch;
    String settingsPath = scratch / "FOLDERS.INI";
    // Built from settingsPath, which is built from scratch, so the three must stay in this order.
    // The view works on this object and has to be gone before it is.
    ItemFolderSettings settings{settingsPath.c_str()};
    ViewJobs jobs;
    CatalogueRecorder recorder;
    MdiFrame* frame = nullptr;
    MdiClient* client = nullptr;
    CatalogueView* view = nullptr;   // a child of the client
};

TEST_F(CatalogueViewOnScreen, ShowsTheSelectedFolderSortsFromTheMenuAndKeepsItsOptions)
{
    CatalogueItemList* list = view->itemList();
    ASSERT_TRUE(list->isShown());
    EXPECT_EQ(list->itemCount(), 5);
    // SELECTION=0 in the INI file names the first folder.
    EXPECT_EQ(view->selectedFolder(), settings.allFolders.at(0));
    EXPECT_TRUE(IsWindowVisible(view->searchBar()->handle()));
    EXPECT_TRUE(IsWindowVisible(view->toolBar()->handle()));
    EXPECT_EQ(view->searchBar()->mode(), 39);
    EXPECT_TRUE(SendMessageA(viewHandle(), WM_GETICON, ICON_SMALL, 0)) << "the view's own icon";
    // The search text box shows beside the mode and inside the bar.
    HWND searchBox = GetDlgItem(view->searchBar()->handle(), ItemSearchTextBox);
    ASSERT_TRUE(searchBox);
    EXPECT_TRUE(IsWindowVisible(searchBox));
    RECT boxRect{}, barRect{};
    GetWindowRect(searchBox, &boxRect);
    GetWindowRect(view->searchBar()->handle(), &barRect);
    EXPECT_GT(boxRect.right - boxRect.left, 40);
    EXPECT_GT(boxRect.bottom - boxRect.top, 10);
    EXPECT_TRUE(boxRect.left >= barRect.left && boxRect.right <= barRect.right);
    // A box without any border would not show on the bar's face.
    EXPECT_TRUE((GetWindowLongA(searchBox, GWL_STYLE) & WS_BORDER) ||
                (GetWindowLongA(searchBox, GWL_EXSTYLE) & WS_EX_CLIENTEDGE));

    // Details view is needed for the sort by column that follows, and LVS_REPORT is checked after
    // it.
    SendMessageA(viewHandle(), WM_COMMAND, CmdItemDetails, 0);
    // Before the menu opens its sort submenu gets one entry per column of the list.
    SendMessageA(viewHandle(), WM_INITMENUPOPUP, 0, 0);
    Menu* menu = view->childMenu();
    ASSERT_TRUE(menu);
    EXPECT_GT(list->columnCount(), 3);
    EXPECT_EQ(view->sortEntryCount(), list->columnCount());
    // The sort commands are numbered on from CmdItemSortFirst, so + 3 is the fourth column.
    std::string fourth = menu->textOf(CmdItemSortFirst + 3).c_str();
    fourth.erase(std::remove(fourth.begin(), fourth.end(), '&'), fourth.end());   // the menu's mnemonic
    EXPECT_EQ(fourth, std::string(list->sortEntryText(3).c_str()));
    // One past the last column must not exist. GetMenuState answers -1 for a command that is not
    // in the menu.
    EXPECT_EQ(GetMenuState(menu->handle(), CmdItemSortFirst + list->columnCount(), MF_BYCOMMAND), UINT(-1));
    EXPECT_FALSE(GetMenuState(menu->handle(), CmdItemEditColumns, MF_BYCOMMAND) & MF_GRAYED);
    SendMessageA(viewHandle(), WM_COMMAND, CmdItemSortFirst + 3, 0);
    waitForLoader();
    EXPECT_EQ(list->viewStyle(), LVS_REPORT);
    // The key counts columns from 1, so the command with offset 3 gives 4.
    EXPECT_EQ(list->sortKey(), 4) << "the fourth column, ascending";
    view->folderTree()->expand(view->folderTree()->root());
    PumpMessages(50);
    Screenshot("catalogue_view");

    // The search bar hidden and the view closed: the options and the tree reach the file.
    SendMessageA(viewHandle(), WM_COMMAND, CmdCatalogueToggleSearch, 0);
    EXPECT_FALSE(IsWindowVisible(view->searchBar()->handle()));
    // Closing is what writes the options; the file is read again only after this.
    SendMessageA(viewHandle(), WM_CLOSE, 0, 0);
    PumpMessages(20);
    // The view has been closed, and TearDown must not reach for it again.
    view = nullptr;
    // A second object, so the values below come from the file and not from what the first one
    // still holds in memory.
    ItemFolderSettings again(settingsPath.c_str());
    ASSERT_TRUE(again.load());
    // Was ON in the file SetUp wrote and was switched off by the toggle, while the tool bar and
    // the mode were left as they were.
    EXPECT_EQ(again.showSearch, 0);
    EXPECT_EQ(again.tools, 1);
    EXPECT_EQ(again.searchMode, 39);
    // The folder whose directory does not exist stays in the list when the options are saved.
    EXPECT_EQ(again.allFolders.count(), 2);
    EXPECT_EQ(again.selectedFolder, again.allFolders.at(0));
    EXPECT_EQ(FrameRequest::liveCount(), 0);
}

TEST_F(CatalogueViewOnScreen, WithoutTheEditingFlagFoldersCannotBeMadeButCollectionsStillOpen)
{
    // SetUp opened a view with the editing flag. It is closed, and one with no flags takes its
    // place on the same settings.
    SendMessageA(viewHandle(), WM_CLOSE, 0, 0);
    PumpMessages(20);
    view = new CatalogueView(client, "Item Catalogue", &settings, &jobs, 0);
    view->create();
    SendMessageA(client->handle(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(view->handle()), 0);
    PumpMessages(50);
    waitForLoader();
    CatalogueItemList* list = view->itemList();
    ASSERT_TRUE(list->isShown());

    // The menu brings its entries up to date when it is about to open, so this message has to come
    // before their state is read.
    SendMessageA(viewHandle(), WM_INITMENUPOPUP, 0, 0);
    Menu* menu = view->childMenu();
    ASSERT_TRUE(menu);
    for (int command : {int(CmdCatalogueNewCollection), int(CmdCatalogueNewCatalogue)})
        EXPECT_TRUE(GetMenuState(menu->handle(), UINT(command), MF_BYCOMMAND) & MF_GRAYED) << command;
    // Sent directly to the view, past the greyed menu entry, so the view itself has to refuse it.
    SendMessageA(viewHandle(), WM_COMMAND, CmdCatalogueNewCollection, 0);
    PumpMessages(20);
    EXPECT_EQ(list->itemCount(), 5) << "no new collection";

    // Browsing and opening a collection stay.
    for (int row = 0; row < list->itemCount(); ++row)
        if (list->rowName(row).equals(String("Ducts")))
            list->selectOnly(list->itemIndex(row), false);
    list->runCommand(CmdItemOpenFolder);
    waitForLoader();
    EXPECT_EQ(list->goToFolderTop(0), 0);
    SendMessageA(viewHandle(), WM_COMMAND, CmdItemFolderTop, 0);
    waitForLoader();
    EXPECT_EQ(list->goToFolderTop(0), 1);
}

// The template export: the options dialog, the proposed name (the folder entry's, in the working folder),
// a typed name of another extension written as .QDF beside its database file; Cancel writes nothing and
// leaves the takeoff settings alone; the database-only choice greys the pictures and writes no template.
TEST_F(CatalogueViewOnScreen, TemplateExportWritesTheFolderOrTheDatabaseOnly)
{
    // A reference to the settings of the one database, shared by whatever runs in this process.
    // The copy below serves both for comparing and for putting them back at the end.
    TakeoffSettings& takeoff = GetDatabase().takeoff();
    const TakeoffSettings kept = takeoff;
    // Puts the working folder back in its destructor, so it is restored even when an ASSERT leaves
    // the test early.
    struct KeptFolder {
        std::string folder = WorkingFolder();
        ~KeptFolder() { SetWorkingFolder(folder.c_str()); }
    } keptFolder;
    SetWorkingFolder(scratch.path.c_str());
    // A real click: the box changes and tells the dialog.
    auto tick = [](HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); };
    // #32770 is the class of every standard Windows dialog, so a control that belongs to the
    // options dialog is what identifies it. Null means not there yet, and the step is tried again.
    auto optionsDialog = [] {
        HWND dialog = FindThreadWindow("#32770");
        return dialog && GetDlgItem(dialog, CatalogueExportOptionsDialog::ItemDatabaseOnly) ? dialog : nullptr;
    };

    {   // Cancel: nothing asked further, nothing written.
        ModalScript script;
        script.then([&] {
            HWND dialog = optionsDialog();
            if (!dialog)
                return false;
            // Changes an option before cancelling; otherwise the check below could not tell a
            // discarded choice from one never made.
            tick(dialog, CatalogueExportOptionsDialog::ItemSpecification);
            ClickItem(dialog, IDCANCEL);
            return true;
        });
        // The script must be running before the command is sent, since SendMessage returns only
        // when the dialogs are closed.
        script.start();
        SendMessageA(viewHandle(), WM_COMMAND, CmdCatalogueTemplateExport, 0);
        script.stop();
        EXPECT_TRUE(script.finished());
        // The tick was made in the dialog only, so the shared setting still has its old value.
        EXPECT_EQ(takeoff.exchangeOption5477, kept.exchangeOption5477);
    }

    std::string proposed;
    {
        ModalScript script;
        script
            .then([&] {
                HWND dialog = optionsDialog();
                if (!dialog)
                    return false;
                TakeScreenshot("template_export_options", [](int ms) { PumpMessages(ms); });
                tick(dialog, CatalogueExportOptionsDialog::ItemGauge);
                ClickItem(dialog, IDOK);
                return true;
            })
            .then([&] {
                HWND dialog = FindThreadWindow("#32770");
                // The file dialog has the same window class as the options dialog, so this step
                // waits for the field it is going to read and fill.
                if (!dialog || !GetDlgItem(dialog, 1148))
                    return false;
                char name[MAX_PATH] = {};
                GetDlgItemTextA(dialog, 1148, name, sizeof name);
                proposed = name;
                std::string typed = std::string(scratch.path.c_str()) + "Ducts.txt";
                // The scratch path uses forward slashes, while the Windows file dialog wants
                // backslashes in a typed path.
                std::replace(typed.begin(), typed.end(), '/', '\\');
                SetDlgItemTextA(dialog, 1148, typed.c_str());
                ClickItem(dialog, IDOK);
                return true;
            });
        script.start();
        SendMessageA(viewHandle(), WM_COMMAND, CmdCatalogueTemplateExport, 0);
        script.stop();
        EXPECT_TRUE(script.finished());
    }
    EXPECT_NE(proposed.find("Catalogue.QDF"), std::string::npos) << proposed;
    // The tick turns the option over, so the expected value is the opposite of the kept one:
    // non-zero becomes 0, and 0 becomes 1.
    EXPECT_EQ(takeoff.exchangeOption5478, kept.exchangeOption5478 ? 0 : 1) << "OK keeps the choices";
    std::ifstream written((scratch / "Ducts.QDF").c_str());
    std::vector<std::string> lines;
    for (std::string line; std::getline(written, line);)
        lines.push_back(line);
    // An ASSERT, because front and back may not be called on an empty vector.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "QDE VERSION");
    EXPECT_EQ(lines.back(), "END");
    // The typed extension is replaced and not kept: Ducts.txt gives Ducts.QDF and no .txt file.
    EXPECT_FALSE(FileExists((scratch / "Ducts.txt").c_str()));
    EXPECT_TRUE(FileExists((scratch / "database.qdd").c_str()));

    // The first export has already left a database file in the scratch folder, so the second run
    // gets a folder without one.
    CreateDirectoryA((scratch / "only").c_str(), nullptr);
    bool picturesGrey = false;
    {
        ModalScript script;
        script
            .then([&] {
                HWND dialog = optionsDialog();
                if (!dialog)
                    return false;
                tick(dialog, CatalogueExportOptionsDialog::ItemDatabaseOnly);
                // Read while the dialog is still open and after the tick, whose notice is what
                // greys the two controls.
                picturesGrey = !IsWindowEnabled(GetDlgItem(dialog, CatalogueExportOptionsDialog::ItemPictures)) &&
                               !IsWindowEnabled(GetDlgItem(dialog, CatalogueExportOptionsDialog::ItemPictureSize));
                ClickItem(dialog, IDOK);
                return true;
            })
            .then([&] {
                HWND dialog = FindThreadWindow("#32770");
                if (!dialog || !GetDlgItem(dialog, FolderBrowseDialog::ItemPath))
                    return false;
                SetDlgItemTextA(dialog, FolderBrowseDialog::ItemPath, (scratch / "only").c_str());
                ClickItem(dialog, IDOK);
                return true;
            });
        script.start();
        SendMessageA(viewHandle(), WM_COMMAND, CmdCatalogueTemplateExport, 0);
        script.stop();
        EXPECT_TRUE(script.finished());
    }
    EXPECT_TRUE(picturesGrey);
    EXPECT_TRUE(FileExists((scratch / "only/database.qdd").c_str()));
    EXPECT_FALSE(FileExists((scratch / "only/x.QDF").c_str()));
    // Takes back the option that the OK above changed, so that later tests find the settings as
    // they were.
    takeoff = kept;
}

}  // namespace

// The typed commands on the selected item files of the catalogue: what they print, and what the files hold
// when read back.
class CatalogueCommandsOnScreen : public CatalogueViewOnScreen {
protected:
    // Runs one line as if typed in the console and returns what it printed. Commands that rewrite
    // item files can set the list loading again, so it waits before the caller goes on.
    std::string typed(const char* line)
    {
        const std::string text =
            itemtests::TypedTranscript(frame, [&](Window* console) { view->runTypedCommand(console, line); });
        waitForLoader();
        return text;
    }
    // Selects the rows of the named files only.
    void selectFiles(std::initializer_list<const char*> names)
    {
        CatalogueItemList* list = view->itemList();
        list->selectOnly(-1, false);
        for (int row = 0; row < list->itemCount(); ++row)
            for (const char* name : names)
                if (std::string path = list->entryAt(row)->path.c_str();
                    path.size() >= strlen(name) && path.compare(path.size() - strlen(name), strlen(name), name) == 0)
                    list->selectItems(list->itemIndex(row), false);
    }
    // Loads the file from disk, so a test sees what was written and not what the list holds.
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    std::unique_ptr<JobItem> readBack(const char* name)
    {
        auto item = std::make_unique<JobItem>();
        EXPECT_TRUE(item->loadFromFile((scratch / "catalogue/").plus(name).c_str(), 0, 0, false));
        return item;
    }
    // The parameter that the typed commands call 2, at index 1 counting from zero. The order is
    // rebuilt after the calculation and before it is read. The pointer belongs to the item, so the
    // caller must keep the item alive while using it.
    Parameter* second(JobItem& item)
    {
        item.item->ensureCalculated();
        item.item->rebuildParameterOrder(1);
        return item.item->parameterInOrder(1);
    }
};

TEST_F(CatalogueCommandsOnScreen, ChangeIconSetsOrClearsTheIconPaths)
{
    // Nothing is selected yet, and without an argument the command prints its usage.
    EXPECT_EQ(typed("changeicon"), "\nUsage: changeicon <newbitmap>");
    selectFiles({"Taper.ITM", "Round straight.ITM"});
    EXPECT_EQ(typed("changeicon picture.png"), "\n2 Item(s) changed");
    // The name was typed with .png but is stored with .bmp: the command puts its own extension in
    // place of the typed one.
    EXPECT_NE(std::string(readBack("Taper.ITM")->storedIconPath.c_str()).find("picture.bmp"), std::string::npos);
    // The word default is not taken as a file name; it empties the stored path in both files.
    EXPECT_EQ(typed("changeicon default"), "\n2 Item(s) changed");
    EXPECT_TRUE(readBack("Taper.ITM")->storedIconPath.isEmpty());
    EXPECT_TRUE(readBack("Round straight.ITM")->storedIconPath.isEmpty());
}

TEST_F(CatalogueCommandsOnScreen, ChangeDimSetsTheValueOrTheLockAndWritesOnlyWhatChanged)
{
    selectFiles({"Taper.ITM"});
    const String path = scratch / "catalogue/Taper.ITM";
    // The three forms are tried on the same file one after another, so each step also shows that
    // the one before was kept: +L locks, a number sets the value, and -L unlocks.
    EXPECT_EQ(typed("changedim 2 +L"), "\n1 Item(s) changed");
    std::unique_ptr<JobItem> locked = readBack("Taper.ITM");
    EXPECT_TRUE(second(*locked)->isLocked());
    EXPECT_EQ(typed("changedim 2 450"), "\n1 Item(s) changed");
    std::unique_ptr<JobItem> set = readBack("Taper.ITM");
    EXPECT_DOUBLE_EQ(second(*set)->value, 450);
    EXPECT_TRUE(second(*set)->isLocked()) << "a value keeps the lock";
    EXPECT_EQ(typed("changedim 2 -L"), "\n1 Item(s) changed");
    std::unique_ptr<JobItem> unlocked = readBack("Taper.ITM");
    EXPECT_FALSE(second(*unlocked)->isLocked());
    EXPECT_DOUBLE_EQ(second(*unlocked)->value, 450) << "an unlock keeps the value";
    // Taken after the last change, so the bytes serve to show that a command without a value
    // writes nothing at all.
    const std::string bytes = testkit::ReadBytes(path.c_str());
    EXPECT_EQ(typed("changedim 2"), "");
    EXPECT_EQ(testkit::ReadBytes(path.c_str()), bytes);
}

TEST_F(CatalogueCommandsOnScreen, AFileLockedElsewhereIsSkippedAndLeftAsItWas)
{
    selectFiles({"Taper.ITM", "Round straight.ITM"});
    const String taper = scratch / "catalogue/Taper.ITM";
    const std::string bytes = testkit::ReadBytes(taper.c_str());
    // Another workstation holds the taper's lock file open.
    HANDLE held = CreateFileA((scratch / "catalogue/Taper.lok").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const std::string printed = typed("changeicon other");
    // Closed before the checks, so that a failing one does not leave the file held.
    CloseHandle(held);
    EXPECT_NE(printed.find("Taper.ITM: in use elsewhere, not changed"), std::string::npos) << printed;
    // Two files are selected and one is skipped, so the count is 1: a locked file does not stop
    // the others.
    EXPECT_NE(printed.find("\n1 Item(s) changed"), std::string::npos) << printed;
    EXPECT_EQ(testkit::ReadBytes(taper.c_str()), bytes);
    EXPECT_FALSE(readBack("Round straight.ITM")->storedIconPath.isEmpty());
}

TEST_F(CatalogueCommandsOnScreen, RemoveCustomWithoutANumberListsTheTypesOnly)
{
    selectFiles({"Taper.ITM"});
    const std::string bytes = testkit::ReadBytes((scratch / "catalogue/Taper.ITM").c_str());
    // The heading stands alone because there are no user-defined types here to list under it.
    EXPECT_EQ(typed("removecustom"), "\nUser Defined Types:");
    EXPECT_EQ(testkit::ReadBytes((scratch / "catalogue/Taper.ITM").c_str()), bytes);
    // An unknown word is answered with false, so the caller can tell that no command took it.
    EXPECT_FALSE(view->runTypedCommand(nullptr, "nosuchcommand"));
}
