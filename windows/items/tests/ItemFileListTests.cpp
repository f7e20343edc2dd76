// The item file list under Wine: the lock states of the rows (the folder's own locks read once per pass, a
// shortcut's target asked in its own folder), the columns chosen by the user and the icons' places, both
// kept with the folder, and the picture pass's box.

#include "windows/items/ItemFileList.h"

#include "controls/ProgressBox.h"

#include "ItemWindowsTestKit.h"
#include "controls/tests/ControlHost.h"
#include "database/SelectionDialog.h"
#include "foundation/tests/TestKit.h"
#include "framework/tests/ModalScript.h"
#include "windows/items/ItemFolderSettings.h"

#include <gtest/gtest.h>

#include <commctrl.h>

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

}  // namespace
