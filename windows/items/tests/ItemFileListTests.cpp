// The item file list under Wine: the lock states of the rows (the folder's own locks read once per pass, a
// shortcut's target asked in its own folder), the columns chosen by the user and the icons' places, both
// kept with the folder, and the picture pass's box.

#include "windows/items/ItemFileList.h"

#include "controls/ProgressBox.h"
#include "framework/Bitmap.h"

#include "ItemWindowsTestKit.h"
#include "controls/tests/ControlHost.h"
#include "database/SelectionDialog.h"
#include "foundation/tests/TestKit.h"
#include "framework/tests/ModalScript.h"
#include "windows/items/ItemFolderSettings.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using testkit::ScratchFolder;

class ItemFileListOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        itemtests::RegisterItemWindowTestClasses();
        itemtests::WriteFixtureCatalogue(scratch.path);
    }
    void TearDown() override
    {
        if (list)
            DestroyWindow(list->handle());
        PumpMessages(10);
    }

    ItemFileList* makeList(bool lockMode)
    {
        list = new ItemFileList(&host, LayoutRule::constructWithRect(IntRect(0, 0, 700, 400)),
                                WS_CHILD | WS_VISIBLE | LVS_REPORT, 7214, &folder, true, true, 0, lockMode);
        waitForLoader();
        return list;
    }
    void waitForLoader()
    {
        for (int i = 0; i < 200 && list->loaderRunning(); ++i)
            PumpMessages(10);
        PumpMessages(20);
    }
    ItemFileEntry* rowNamed(const char* name)
    {
        for (int row = 0; row < list->itemCount(); ++row)
            if (list->rowName(row).equals(String(name)))
                return list->entryAt(row);
        return nullptr;
    }
    // What the control itself shows in a cell.
    std::string shownCell(const char* name, int column)
    {
        for (int row = 0; row < list->itemCount(); ++row)
            if (list->rowName(row).equals(String(name))) {
                char text[128] = "";
                ListView_GetItemText(list->handle(), row, column, text, sizeof(text));
                return text;
            }
        return "?";
    }

    ScratchFolder scratch;
    ItemFolder folder{"Catalogue", scratch.path.c_str(), 1, nullptr};
    ControlHost host{IntRect(20, 20, 740, 460)};
    ItemFileList* list = nullptr;   // a child of the host
};

TEST_F(ItemFileListOnScreen, LockStatesFollowTheFolderAndAShortcutsOwnFolder)
{
    // A lock written by another program in lower case; a shortcut to a locked item elsewhere.
    ASSERT_TRUE(testkit::WriteBytes((scratch / "Taper.lok").c_str(), "user"));
    CreateDirectoryA((scratch / "elsewhere").c_str(), nullptr);
    ASSERT_TRUE(CopyFileA((scratch / "Taper.ITM").c_str(), (scratch / "elsewhere/Far.ITM").c_str(), FALSE));
    ASSERT_TRUE(testkit::WriteBytes((scratch / "elsewhere/Far.LOK").c_str(), "user"));
    ASSERT_TRUE(itemtests::WriteShortcut((scratch / "Far.LNK").c_str(), (scratch / "elsewhere/Far.ITM").c_str()));

    makeList(true);
    ASSERT_TRUE(rowNamed("Taper") && rowNamed("Round straight") && rowNamed("Far"));
    EXPECT_EQ(rowNamed("Taper")->lockShown, 1);
    EXPECT_EQ(rowNamed("Round straight")->lockShown, 0);
    EXPECT_EQ(rowNamed("Far")->lockShown, 1);

    // The next pass reads the folder again.
    ASSERT_TRUE(DeleteFileA((scratch / "Taper.lok").c_str()));
    ASSERT_TRUE(testkit::WriteBytes((scratch / "Round straight.LOK").c_str(), "user"));
    list->refresh(false);
    waitForLoader();
    EXPECT_EQ(rowNamed("Taper")->lockShown, 0);
    EXPECT_EQ(rowNamed("Round straight")->lockShown, 1);
}

TEST_F(ItemFileListOnScreen, ThePicturePassBoxStaysHiddenAndItsCancelStopsThePass)
{
    // The pass starts with the list; its box waits a minute before it shows.
    list = new ItemFileList(&host, LayoutRule::constructWithRect(IntRect(0, 0, 700, 400)),
                            WS_CHILD | WS_VISIBLE | LVS_REPORT, 7214, &folder, true, true, 0, false);
    ASSERT_GE(list->itemCount(), 3);
    ProgressBox* box = list->loaderBox();
    ASSERT_TRUE(box && box->handle());
    EXPECT_FALSE(IsWindowVisible(box->handle()));
    // Cancel before the worker's first row reaches the list: no row is brought up to date.
    ClickItem(box->handle(), IDCANCEL);
    waitForLoader();
    EXPECT_FALSE(list->loaderRunning());
    EXPECT_EQ(box->resultCode(), -1);
    EXPECT_FALSE(IsWindow(box->handle())) << "the box closes when its pass ends";
    int waiting = 0;
    for (int row = 0; row < list->itemCount(); ++row)
        waiting += list->itemImage(row) == 4 ? 1 : 0;
    EXPECT_EQ(waiting, list->itemCount());

    // The next pass, left alone, brings every row up to date and closes its box.
    list->refresh(false);
    box = list->loaderBox();
    ASSERT_TRUE(box && box->handle());
    waitForLoader();
    EXPECT_EQ(box->resultCode(), 0);
    EXPECT_FALSE(IsWindow(box->handle()));
    for (int row = 0; row < list->itemCount(); ++row)
        EXPECT_NE(list->itemImage(row), 4) << "row " << row;
}

TEST_F(ItemFileListOnScreen, ChosenColumnsShowAtOnceAndStayWithTheFolder)
{
    makeList(false);
    ASSERT_TRUE(list->canEditColumns());
    const int columns = list->columnCount();
    ASSERT_GT(columns, 2);
    const std::string pattern = shownCell("Round straight", 1);
    EXPECT_EQ(pattern, "40");
    const std::string secondCaption = list->columnText(2).c_str();

    // OK without a change: the columns are made again and every cell still shows its value.
    bool unchangedSeen = false;
    {
        ModalScript script;
        script.then([] { return ShownThreadDialog(nullptr) != nullptr; }).then([&] {
            HWND sheet = ShownThreadDialog(nullptr);
            HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
            unchangedSeen = page && GetDlgItem(page, SelectionDialog::ItemColumns) != nullptr;
            ClickItem(sheet, IDOK);
            return true;
        });
        script.start(40, 8000);
        EXPECT_TRUE(list->runCommand(CmdItemEditColumns));
        EXPECT_FALSE(script.timedOut());
    }
    waitForLoader();
    EXPECT_TRUE(unchangedSeen);
    EXPECT_EQ(list->columnCount(), columns);
    EXPECT_EQ(shownCell("Round straight", 1), pattern);

    // The pattern column taken out: the rows are made again with the columns after it moved up.
    {
        ModalScript script;
        script.then([] { return ShownThreadDialog(nullptr) != nullptr; }).then([&] {
            HWND sheet = ShownThreadDialog(nullptr);
            HWND dialog = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
            HWND chosen = GetDlgItem(dialog, SelectionDialog::ItemColumns);
            SendMessageA(chosen, LB_SETCURSEL, 1, 0);
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(SelectionDialog::ItemColumns, LBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(chosen));
            ClickItem(dialog, SelectionDialog::ItemRemove);
            ClickItem(sheet, IDOK);
            return true;
        });
        script.start(40, 8000);
        list->runCommand(CmdItemEditColumns);
        EXPECT_FALSE(script.timedOut());
    }
    waitForLoader();
    EXPECT_EQ(list->columnCount(), columns - 1);
    EXPECT_EQ(std::string(list->columnText(1).c_str()), secondCaption);
    EXPECT_EQ(list->itemCount(), 5);

    // The folder keeps its columns: a list opened on it again shows the same.
    DestroyWindow(list->handle());
    PumpMessages(10);
    makeList(false);
    EXPECT_EQ(list->columnCount(), columns - 1);
    EXPECT_EQ(std::string(list->columnText(1).c_str()), secondCaption);
}

TEST_F(ItemFileListOnScreen, DraggedIconsKeepTheirPlacesAndTheRowsFollowThem)
{
    makeList(false);
    list->runCommand(CmdItemLargeIcons);
    if (list->autoArranges())
        list->runCommand(CmdItemAutoArrange);
    ASSERT_FALSE(list->autoArranges());
    // The user drags the icons into one column, the last row at the top: only the control knows.
    const int rows = list->itemCount();
    std::vector<std::string> dragged;
    for (int row = 0; row < rows; ++row) {
        POINT at{20, 20 + 90 * (rows - 1 - row)};
        SendMessageA(list->handle(), LVM_SETITEMPOSITION32, WPARAM(row), reinterpret_cast<LPARAM>(&at));
        dragged.insert(dragged.begin(), list->rowName(row).c_str());
    }
    list->saveLayout();
    DestroyWindow(list->handle());
    PumpMessages(10);

    makeList(false);
    EXPECT_EQ(list->viewStyle(), LVS_ICON);
    EXPECT_FALSE(list->autoArranges());
    std::vector<std::string> shown;
    for (int row = 0; row < list->itemCount(); ++row)
        shown.push_back(list->rowName(row).c_str());
    EXPECT_EQ(shown, dragged) << "top to bottom";
    EXPECT_EQ(list->itemPosition(0).y, 20);
    EXPECT_EQ(list->itemPosition(1).y, 110);

    // Opened once more, every icon is where it was.
    std::vector<std::pair<int, int>> places;
    for (int row = 0; row < list->itemCount(); ++row)
        places.emplace_back(list->itemPosition(row).x, list->itemPosition(row).y);
    list->saveLayout();
    DestroyWindow(list->handle());
    PumpMessages(10);
    makeList(false);
    std::vector<std::pair<int, int>> again;
    for (int row = 0; row < list->itemCount(); ++row)
        again.emplace_back(list->itemPosition(row).x, list->itemPosition(row).y);
    EXPECT_EQ(again, places);
}

// What a row shows: its name, its cells, a picture or its kind's icon, its lock mark.
std::string ShownRow(ItemFileList& list, int row)
{
    std::string shown = list.rowName(row).c_str();
    for (int column = 0; column < list.columnCount(); ++column)
        shown += std::string("|") + list.cellText(row, column).c_str();
    const int image = list.itemImage(row);
    shown += image > ItemFileWaitingImage ? "|picture" : "|icon " + std::to_string(image);
    if (const ItemFileEntry* entry = list.entryAt(row))
        shown += entry->lockShown ? "|locked" : "|free";
    return shown;
}

std::string FileOfRow(ItemFileList& list, int row)
{
    const ItemFileEntry* entry = list.entryAt(row);
    return entry ? FileNamePart(entry->path.c_str(), false).c_str() : "?";
}

std::vector<std::string> ShownRows(ItemFileList& list)
{
    std::vector<std::string> rows;
    for (int row = 0; row < list.itemCount(); ++row)
        rows.push_back(ShownRow(list, row));
    return rows;
}

// A file made in a folder beside and moved in whole, so that the folder's watcher sees one change.
void MoveIn(const String& made, const String& path)
{
    ASSERT_TRUE(MoveFileExA(made.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) << path.c_str();
}

// A catalogue folder of some hundreds of items, some with pictures and locks: after each change a refresh
// visits the rows the change touched and no other, and the list shows what a list read afresh shows, its
// rows in the order they had with a new file after them.
TEST_F(ItemFileListOnScreen, ARefreshVisitsOnlyTheTouchedRowsAndShowsWhatAFreshListShows)
{
    const String beside = scratch / "beside/";
    CreateDirectoryA(beside.c_str(), nullptr);
    std::unique_ptr<Bitmap> picture(Bitmap::constructDib(IntPoint(16, 16)));
    ASSERT_TRUE(picture && picture->hbitmap());
    for (int i = 0; i < 300; ++i) {
        String name;
        name.format("Item %03d", i);
        ASSERT_TRUE(itemtests::WriteFixturePlainItem(scratch.path.plusString(name).plus(".ITM"), name.c_str()));
        if (i % 10 == 0)
            ASSERT_TRUE(picture->saveAs(scratch.path.plusString(name).plus(".bmp").c_str(), 24));
        if (i % 25 == 0)
            ASSERT_TRUE(testkit::WriteBytes(scratch.path.plusString(name).plus(".LOK").c_str(), "user"));
    }
    // A shortcut is visited at every refresh (its target may lie anywhere), and the folder's watcher may
    // refresh besides the test: without one the visits are exact.
    ASSERT_TRUE(DeleteFileA((scratch / "Link.LNK").c_str()));
    makeList(true);
    for (int i = 0; i < 600 && list->loaderRunning(); ++i)
        PumpMessages(10);
    ASSERT_FALSE(list->loaderRunning());

    struct Change {
        const char* what;
        std::function<void()> make;
        int visits;
        const char* gone;
    };
    const Change changes[] = {
        {"nothing", [] {}, 0, nullptr},
        {"an item written again",
         [&] {
             ASSERT_TRUE(itemtests::WriteFixturePlainItem(beside.plus("Item 007.ITM"), "Seventh renamed"));
             MoveIn(beside.plus("Item 007.ITM"), scratch.path.plus("Item 007.ITM"));
         },
         1, nullptr},
        {"a picture made",
         [&] {
             ASSERT_TRUE(picture->saveAs(beside.plus("Item 008.bmp").c_str(), 24));
             MoveIn(beside.plus("Item 008.bmp"), scratch.path.plus("Item 008.bmp"));
         },
         1, nullptr},
        {"a lock taken", [&] { MoveIn(beside.plus("x"), scratch.path.plus("Item 009.LOK")); }, 1, nullptr},
        {"a lock released", [&] { ASSERT_TRUE(DeleteFileA(scratch.path.plus("Item 025.LOK").c_str())); }, 1, nullptr},
        {"a new item",
         [&] {
             ASSERT_TRUE(itemtests::WriteFixturePlainItem(beside.plus("Item 999.ITM"), "Item 999"));
             MoveIn(beside.plus("Item 999.ITM"), scratch.path.plus("Item 999.ITM"));
         },
         1, nullptr},
        {"an item gone", [&] { ASSERT_TRUE(DeleteFileA(scratch.path.plus("Item 010.ITM").c_str())); }, 0, "Item 010.ITM"},
    };
    ASSERT_TRUE(testkit::WriteBytes(beside.plus("x").c_str(), "user"));
    for (const Change& c : changes) {
        std::vector<std::string> before;
        for (int row = 0; row < list->itemCount(); ++row)
            if (!c.gone || FileOfRow(*list, row) != c.gone)
                before.push_back(FileOfRow(*list, row));
        const int visits = list->rowVisits();
        c.make();
        list->refresh(false);
        for (int i = 0; i < 600 && list->loaderRunning(); ++i)
            PumpMessages(10);
        // The folder's watcher may have refreshed first: a row is still visited once.
        EXPECT_EQ(list->rowVisits() - visits, c.visits) << c.what;

        std::vector<std::string> order;
        for (int row = 0; row < list->itemCount(); ++row)
            order.push_back(FileOfRow(*list, row));
        if (std::string(c.what) == "a new item")
            before.push_back("Item 999.ITM");
        EXPECT_EQ(order, before) << c.what;

        std::vector<std::string> shown = ShownRows(*list);
        ItemFileList* kept = list;
        list = nullptr;
        makeList(true);
        for (int i = 0; i < 600 && list->loaderRunning(); ++i)
            PumpMessages(10);
        std::vector<std::string> fresh = ShownRows(*list);
        DestroyWindow(list->handle());
        list = kept;
        std::sort(shown.begin(), shown.end());
        std::sort(fresh.begin(), fresh.end());
        EXPECT_EQ(shown, fresh) << c.what;
    }
}

}  // namespace
