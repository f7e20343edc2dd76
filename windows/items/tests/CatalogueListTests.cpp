// The catalogue item list on a fixture catalogue under Wine: the rows it shows, sorting, opening a
// collection in place, following a file deleted behind its back, and the requests it hands the frame.

#include "windows/items/CatalogueItemList.h"

#include "ItemWindowsTestKit.h"
#include "controls/tests/ControlHost.h"
#include "foundation/tests/TestKit.h"
#include "foundation/Dictionary.h"
#include "frame/FrameRequest.h"
#include "windows/items/ItemFolderSettings.h"

#include "framework/Menu.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstdlib>

#include <string>
#include <vector>

namespace {

using itemtests::CatalogueRecorder;
using itemtests::RecordedCatalogueRequest;
using testkit::ScratchFolder;

// Answers the list's question whether a job is open. The list holds the address of this object, so
// a test can flip open halfway: true makes activating a file ask to add it to the job, false makes
// the same activation ask to open the item.
struct CatalogueJobs : CatalogueJobHolder {
    bool jobIsOpen() const override { return open; }
    bool open = true;
};

// One list window on real files in a scratch folder. Selection notices go to host, which is the
// parent, and requests for the frame go to frameClient, where recorder writes them down for the
// tests to read afterwards.
class CatalogueListOnScreen : public ::testing::Test {
protected:
    // The files are written before setFolder, which starts reading them, and both handlers are in
    // place before the list exists, so that no early notice or request is missed.
    void SetUp() override
    {
        itemtests::RegisterItemWindowTestClasses();
        itemtests::WriteFixtureCatalogue(scratch.path);
        host.addHandler(this, &CatalogueListOnScreen::onSelectionNotice, MsgItemFileSelection);
        frameClient.addHandler(&recorder, &CatalogueRecorder::onRequest, MsgFrameRequest);
        list = new CatalogueItemList(&host, LayoutRule::constructWithRect(IntRect(0, 0, 700, 400)),
                                     WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT, 7214, &frameClient, &jobs,
                                     CatalogueEditing);
        list->setFolder(&folder, true);
        waitForLoader();
    }
    // The list goes first, while the host and frameClient it points to are still alive. The count
    // of live requests must then be zero: a request nobody released would show here, after
    // whichever test made it.
    void TearDown() override
    {
        DestroyWindow(list->handle());
        PumpMessages(10);
        EXPECT_EQ(FrameRequest::liveCount(), 0);
    }

    // The sender's pointer comes in lParam, so notices from another list are not counted. A
    // non-zero wParam means selected and zero means deselected; the conditional picks which
    // counter goes up.
    int onSelectionNotice(WindowMessage& m)
    {
        if (reinterpret_cast<ItemFileList*>(m.lParam) == list)
            ++(m.wParam ? selectedNotices : deselectedNotices);
        return 1;
    }

    // Loading goes on after setFolder or a command returns, so rows may be read only after this.
    // It gives up silently after 200 rounds of 10 ms; a loader that hangs then shows as wrong rows
    // in the caller. The last pump handles what the loader left in the message queue.
    void waitForLoader()
    {
        for (int i = 0; i < 200 && list->loaderRunning(); ++i)
            PumpMessages(10);
        PumpMessages(20);
    }

    std::vector<std::string> rowNames()
    {
        std::vector<std::string> names;
        for (int row = 0; row < list->itemCount(); ++row)
            names.push_back(list->rowName(row).c_str());
        return names;
    }

    // Gives the first row whose whole name matches, or -1 when none does.
    int rowOf(const char* name)
    {
        for (int row = 0; row < list->itemCount(); ++row)
            if (list->rowName(row).equals(String(name)))
                return row;
        return -1;
    }

    // Clears the selection with -1 and then adds row by row, so an empty list of names leaves
    // nothing selected. The names must be on show, as rowOf's answer goes straight to itemIndex.
    // The pump lets the notices reach the host before a test reads the counters.
    void selectRows(std::initializer_list<const char*> names)
    {
        list->selectOnly(-1, false);
        for (const char* name : names)
            list->selectItems(list->itemIndex(rowOf(name)), false);
        PumpMessages(10);
    }

    String pathOf(const char* file) const { return scratch / file; }

    // Must stay above folder: members are built in the order they are declared, and folder's
    // initializer reads scratch.path.
    ScratchFolder scratch;
    ItemFolder folder{"Catalogue", scratch.path.c_str(), 1, nullptr};
    ControlHost host{IntRect(20, 20, 740, 460)};
    ControlHost frameClient{IntRect(0, 0, 10, 10), false};
    CatalogueRecorder recorder;
    CatalogueJobs jobs;
    CatalogueItemList* list = nullptr;   // a child of the host
    int selectedNotices = 0;
    int deselectedNotices = 0;
};

TEST_F(CatalogueListOnScreen, RowsSortingAndCollectionsOpenedInPlace)
{
    // Kinds in their order (collections, items, shortcuts, catalogues); the plain file X.CAL is no folder.
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"Ducts", "Round straight", "Taper", "Link", "More"}));
    // The shortcut keeps its own kind even though it leads to an item; where it leads is kept
    // apart, in target.
    EXPECT_EQ(list->entryAt(rowOf("Link"))->kind, ItemFileLink);
    EXPECT_EQ(list->entryAt(rowOf("Link"))->target.comparePath(pathOf("Taper.ITM").c_str()), 0);
    EXPECT_GT(list->columnCount(), 3);
    Screenshot("catalogue_list");

    // Sorting by the first column puts the names in order across the kinds: Link, which stood
    // after Taper as a shortcut, now comes second.
    list->runCommand(CmdItemSortFirst);
    waitForLoader();
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"Ducts", "Link", "More", "Round straight", "Taper"}));

    selectRows({"Ducts"});
    list->runCommand(CmdItemOpenFolder);
    waitForLoader();
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"First in ducts", "Second in ducts"}));
    // The answer is 0 while the inside of a collection is shown, and 1 once the command below has
    // gone back to the folder's own five rows.
    EXPECT_EQ(list->goToFolderTop(0), 0);
    // Ducts is a collection, so this stays false here; it turns true further down, inside the
    // catalogue More.
    EXPECT_FALSE(list->isInCatalogueFolder());
    list->runCommand(CmdItemFolderTop);
    waitForLoader();
    EXPECT_EQ(list->goToFolderTop(0), 1);
    EXPECT_EQ(list->itemCount(), 5);

    selectRows({"More"});
    list->runCommand(CmdItemOpenFolder);
    waitForLoader();
    EXPECT_TRUE(list->isInCatalogueFolder());
    list->runCommand(CmdItemFolderTop);
    waitForLoader();
}

TEST_F(CatalogueListOnScreen, AFileDeletedOutsideLeavesTheListAtTheNextNotice)
{
    // Without this check a row missing from the start would end the loop below at once and look
    // like a deletion that was followed.
    ASSERT_NE(rowOf("Round straight"), -1);
    ASSERT_TRUE(DeleteFileA(pathOf("Round straight.ITM").c_str()));
    // Nothing tells the list directly. The change has to arrive through the message loop, so the
    // wait ends as soon as the row is gone, or after 300 rounds.
    for (int i = 0; i < 300 && rowOf("Round straight") >= 0; ++i)
        PumpMessages(10);
    EXPECT_EQ(rowOf("Round straight"), -1);
    EXPECT_EQ(list->itemCount(), 4);
}

TEST_F(CatalogueListOnScreen, ActivationAndCommandsHandTheFrameExactlyTheChosenFiles)
{
    // Loading may already have sent notices, so both counters restart and the 1 below belongs to
    // Taper alone.
    selectedNotices = deselectedNotices = 0;
    selectRows({"Taper"});
    EXPECT_EQ(selectedNotices, 1);
    list->onItemActivate();
    selectRows({"Round straight", "Link"});
    list->runCommand(CmdCatalogueAddToJob);
    // With nothing selected, requestAddItems still sends a request, with no paths in it; that is
    // record 2.
    selectRows({});
    list->requestAddItems();
    jobs.open = false;
    selectRows({"Taper"});
    list->onItemActivate();
    list->runCommand(CmdCatalogueOpenAsNew);
    PumpMessages(20);

    const std::vector<RecordedCatalogueRequest>& got = recorder.records;
    // One request each from the activation, the add command, the empty add, the activation without
    // a job and the open as new. It is an ASSERT because the lines below index up to 4.
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0].code, AddItemFilesRequest::Code);
    EXPECT_EQ(got[0].paths, (std::vector<std::string>{pathOf("Taper.ITM").c_str()}));
    // Both files travel in one request, and the shortcut goes as its own .LNK file, not as the
    // item it leads to.
    EXPECT_EQ(got[1].paths,
              (std::vector<std::string>{pathOf("Round straight.ITM").c_str(), pathOf("Link.LNK").c_str()}));
    EXPECT_EQ(got[2].code, AddItemFilesRequest::Code);
    EXPECT_TRUE(got[2].paths.empty());
    EXPECT_EQ(got[3].code, OpenItemRequest::Code);
    EXPECT_EQ(got[3].paths, (std::vector<std::string>{pathOf("Taper.ITM").c_str()}));
    EXPECT_EQ(got[3].mode, 0);
    EXPECT_EQ(got[4].mode, 1);
    // Taper leaves the selection at the second call of selectRows and the pair at the third, which
    // makes 1 + 2 = 3 rows.
    EXPECT_GE(deselectedNotices, 3);
}

// The folder menu's part commands: the part import, and the part file conversion in its two forms, each a
// request for the folder shown with its kinds.
TEST_F(CatalogueListOnScreen, TheNewMenuImportsOrConvertsPartFilesIntoTheFolderShown)
{
    Menu* menu = Menu::constructPopup(0, list);
    list->fillBackgroundContextMenu(*menu);
    const struct {
        int command;
        int kinds;
    } cases[] = {{CmdCatalogueImportParts, 15}, {CmdCatalogueConvertPartFiles, 16},
                 {CmdCatalogueConvertPartFilesSecond, 32}};
    for (const auto& one : cases) {
        // GetMenuState answers -1, with every bit set, for a command the menu does not have, so a
        // missing entry fails here just like a greyed one.
        EXPECT_FALSE(GetMenuState(menu->handle(), UINT(one.command), MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED))
            << one.command;
        list->runCommand(one.command);
    }
    delete menu;
    PumpMessages(20);
    ASSERT_EQ(recorder.records.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(recorder.records[i].code, ImportPartsRequest::Code);
        EXPECT_EQ(recorder.records[i].flag, cases[i].kinds);
        ASSERT_EQ(recorder.records[i].paths.size(), 1u);
        EXPECT_EQ(String(recorder.records[i].paths[0].c_str()).comparePath(list->currentPath().c_str()), 0);
    }
}

TEST_F(CatalogueListOnScreen, ARealDoubleClickAddsTheRowToTheJob)
{
    const int row = rowOf("Taper");
    RECT r{};
    // LVM_GETITEMRECT reads from left which part of the row is wanted, then overwrites the
    // rectangle with the coordinates.
    r.left = LVIR_LABEL;
    ASSERT_TRUE(SendMessageA(list->handle(), LVM_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&r)));
    POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // The click comes from outside the program, so the label's middle is turned from list to
    // screen coordinates.
    ClientToScreen(list->handle(), &at);
    // The script that runs this test clicks twice with xdotool where the file says, then waits for us.
    const char* clickFile = std::getenv("ITEM_CLICK_FILE");
    if (!clickFile || !*clickFile)
        GTEST_SKIP() << "run by real-click.sh, which clicks with xdotool";
    // Wine shows the Unix root as drive Z:, so /tmp/click becomes Z:/tmp/click.
    String wineName("Z:");
    wineName.append(clickFile);
    ASSERT_TRUE(testkit::WriteBytes(wineName.c_str(), std::to_string(at.x) + " " + std::to_string(at.y) + "\n"));
    for (int i = 0; i < 1000 && recorder.records.empty(); ++i)
        PumpMessages(10);
    // Goes on pumping after the first request, so that a second one from the same double click
    // would be recorded and fail the count below.
    PumpMessages(300);
    std::string seen;
    for (const RecordedCatalogueRequest& record : recorder.records)
        seen += std::to_string(record.code) + ":" + std::to_string(record.paths.size()) + " ";
    ASSERT_EQ(recorder.records.size(), 1u) << seen;
    EXPECT_EQ(recorder.records[0].code, AddItemFilesRequest::Code);
    EXPECT_EQ(recorder.records[0].paths, (std::vector<std::string>{pathOf("Taper.ITM").c_str()}));
}

TEST_F(CatalogueListOnScreen, NewCollectionFoldersTakeTheFirstFreeName)
{
    // The first folder takes the bare dictionary text. That name is then in use, so the second
    // gets " 2" before the extension; there is no " 1".
    const String first = list->newFolder(ItemFileCollection);
    const String second = list->newFolder(ItemFileCollection);
    String base(DictionaryText(932));
    ASSERT_FALSE(base.isEmpty());
    EXPECT_EQ(FileNamePart(first.c_str(), false).comparePath(base.plus(".COL").c_str()), 0) << first.c_str();
    EXPECT_EQ(FileNamePart(second.c_str(), false).comparePath(base.plus(" 2.COL").c_str()), 0) << second.c_str();
    waitForLoader();
    // The five fixture rows and the two new collections.
    EXPECT_EQ(list->itemCount(), 7);
}

}  // namespace
