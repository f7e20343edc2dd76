// The shell folder list on scratch folders: the extension filter (exact, case included), browsing to a file
// and to a folder, shortcuts to folders opened from the list, files reported to the parent, a refresh that
// leaves the system's icons alone, going up from the desktop, the size sort, and names that look like formats.

#include "RealInput.h"

#include "controls/HeaderControl.h"
#include "controls/ShellFolderView.h"
#include "foundation/tests/TestKit.h"
#include "framework/LayoutRule.h"
#include "framework/MessageBox.h"
#include "framework/tests/ModalScript.h"

#include <gtest/gtest.h>
#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace testkit;

namespace {

void Write(const String& path, const char* text)
{
    ASSERT_TRUE(WriteBytes(path.c_str(), text)) << path.c_str();
}

// The notices the parent receives.
struct FolderNotices {
    std::vector<unsigned> posted;
    std::vector<WPARAM> params;
    int on(WindowMessage& m)
    {
        posted.push_back(m.message);
        params.push_back(m.wParam);
        return 1;
    }
    void clear()
    {
        posted.clear();
        params.clear();
    }
    // The view's own "selection went" notice carries its id; the list's selection changes carry 0 or 1.
    int selectionWentNotices(int viewId) const
    {
        int count = 0;
        for (size_t i = 0; i < posted.size(); ++i)
            count += posted[i] == MsgFolderSelection && params[i] == WPARAM(viewId);
        return count;
    }
};

struct ShellFolderFixture : ::testing::Test {
    void SetUp() override
    {
        ControlHostApp();
        OpenTestDictionary();
        host = new ControlHost(IntRect(20, 20, 520, 420));
        Write(dir / "a.itm", "a");
        Write(dir / "b.ITM", "b");
        Write(dir / "c.col", "c");
        Write(dir / "zero.itm", "");
        Write(dir / "ten.itm", "0123456789");
        Write(dir / "100%s.itm", "%s");
        CreateDirectoryA((dir / "sub").c_str(), nullptr);
        CreateDirectoryA((dir / "sub/inner").c_str(), nullptr);
        Write(dir / "sub/y.itm", "y");
        for (unsigned message : {unsigned(MsgFolderOpened), unsigned(MsgFileActivated)})
            host->addHandler(&notices, &FolderNotices::on, message);
    }
    void TearDown() override
    {
        delete host;
        PumpMessages(5);
    }
    ShellFolderView* makeView(const char* path, const char* filter)
    {
        return new ShellFolderView(host, LayoutRule::constructWithRect(IntRect(10, 10, 490, 390)), LVS_REPORT | WS_VISIBLE,
                                   900, path, filter);
    }
    // The file names of the rows, sorted.
    static std::vector<std::string> names(ShellFolderView* view)
    {
        std::vector<std::string> list;
        for (int row = 0; row < view->itemCount(); ++row)
            list.push_back(view->folderItemAt(row)->fileName.c_str());
        std::sort(list.begin(), list.end());
        return list;
    }
    static int rowNamed(ShellFolderView* view, const char* name)
    {
        for (int row = 0; row < view->itemCount(); ++row)
            if (view->folderItemAt(row)->fileName.equals(String(name)))
                return row;
        return -1;
    }
    ScratchFolder dir;
    ControlHost* host = nullptr;
    FolderNotices notices;
};

TEST_F(ShellFolderFixture, TheFilterTakesFoldersAndExactExtensionsAndStarTakesEveryFile)
{
    ShellFolderView* view = makeView(dir.path.c_str(), "*.itm");
    EXPECT_EQ(names(view), (std::vector<std::string>{"100%s.itm", "a.itm", "sub", "ten.itm", "zero.itm"}))
        << "no b.ITM: extensions compare exactly";
    EXPECT_STREQ(view->currentFolder().c_str(), dir.path.c_str());
    view->setFilter(".*", true);
    EXPECT_EQ(names(view), (std::vector<std::string>{"100%s.itm", "a.itm", "b.ITM", "c.col", "sub", "ten.itm", "zero.itm"}));
    view->setFilter(" .col , *.ITM", true);
    EXPECT_EQ(names(view), (std::vector<std::string>{"b.ITM", "c.col", "sub"}));

    // The column titles from the dictionary; a name holding a format stays as it is.
    EXPECT_STREQ(view->columnText(0).c_str(), "Name");
    EXPECT_STREQ(view->columnText(1).c_str(), "Size");
    EXPECT_STREQ(view->columnText(2).c_str(), "Modified");
    view->setFilter("", true);
    const int odd = rowNamed(view, "100%s.itm");
    ASSERT_GE(odd, 0);
    EXPECT_EQ(view->cellText(odd, 0).find("100%s"), 1) << view->cellText(odd, 0).c_str();
    EXPECT_STREQ(view->cellText(odd, 1).c_str(), "2 bytes");
    EXPECT_STREQ(view->cellText(rowNamed(view, "sub"), 1).c_str(), "") << "folders have no size";
    Screenshot("shell-folder-view");
}

TEST_F(ShellFolderFixture, BrowsingToAFileShowsItsFolderWithTheFileSelected)
{
    ShellFolderView* view = makeView(dir.path.c_str(), ".itm");
    EXPECT_EQ(view->browse((dir / "sub/y.itm").c_str()), 1);
    EXPECT_STREQ(view->currentFolder().c_str(), (dir / "sub/").c_str());
    ASSERT_GE(view->selectedIndex(), 0);
    EXPECT_STREQ(view->itemPath(-1).c_str(), "y.itm");
    EXPECT_EQ(view->isFileAt(-1), 1);

    EXPECT_EQ(view->browse(dir.path.c_str()), 0) << "a folder";
    EXPECT_STREQ(view->currentFolder().c_str(), dir.path.c_str());
    EXPECT_EQ(view->browse("sub"), 0) << "relative to the folder shown";
    EXPECT_STREQ(view->currentFolder().c_str(), (dir / "sub/").c_str());
    EXPECT_EQ(view->browse((dir / "no such folder/x.itm").c_str()), 0);
    EXPECT_STREQ(view->currentFolder().c_str(), (dir / "sub/").c_str()) << "unchanged";
    EXPECT_EQ(view->goUp(false), 1);
    EXPECT_STREQ(view->currentFolder().c_str(), dir.path.c_str());
}

TEST_F(ShellFolderFixture, AShortcutToAFolderOpensItAndAFileIsReportedToTheParent)
{
    ShellItemList shell;
    ASSERT_EQ(shell.createLink(nullptr, (dir / "sub").c_str(), "to sub", (dir / "to sub.lnk").c_str()), 1);
    ShellFolderView* view = makeView(dir.path.c_str(), ".itm");
    const int link = rowNamed(view, "to sub.lnk");
    ASSERT_GE(link, 0) << "a shortcut to a folder passes the filter";
    EXPECT_EQ(view->folderItemAt(link)->attributes & SFGAO_FOLDER, unsigned(SFGAO_FOLDER));

    view->setFocus();
    view->selectOnly(view->itemIndex(link), true);
    RECT r{};
    r.left = LVIR_LABEL;
    SendMessageA(view->handle(), LVM_GETITEMRECT, WPARAM(link), reinterpret_cast<LPARAM>(&r));
    ClickAt(view->handle(), r.left + 8, (r.top + r.bottom) / 2, true);
    PumpFor(50);
    EXPECT_STREQ(view->currentFolder().c_str(), (dir / "sub/").c_str());
    EXPECT_EQ(notices.posted, std::vector<unsigned>{MsgFolderOpened});

    notices.clear();
    const int file = rowNamed(view, "y.itm");
    ASSERT_GE(file, 0);
    view->selectOnly(view->itemIndex(file), true);
    TypeKey(view->handle(), VK_RETURN);
    PumpFor(50);
    EXPECT_EQ(notices.posted, std::vector<unsigned>{MsgFileActivated});
    EXPECT_STREQ(view->currentFolder().c_str(), (dir / "sub/").c_str()) << "the view stays";

    // Browsing to the shortcut file itself shows its target.
    EXPECT_EQ(view->browse((dir / "to sub.lnk").c_str()), 0);
    EXPECT_STREQ(view->currentFolder().c_str(), (dir / "sub/").c_str());
}

TEST_F(ShellFolderFixture, ARefreshShowsNewFilesKeepsTheSystemIconsAndTellsTheParentTheSelectionWent)
{
    ShellFolderView* view = makeView(dir.path.c_str(), ".itm");
    HIMAGELIST icons = ShellItemList::systemSmallImageList();
    const int iconCount = ImageList_GetImageCount(icons);
    ASSERT_GT(iconCount, 0);
    host->addHandler(&notices, &FolderNotices::on, MsgFolderSelection);
    // A list selects its first row when it gains the focus without a selection: a focus that arrived
    // only after the refresh, on a loaded display, would select a row again.
    SetForegroundWindow(host->handle());
    SetFocus(view->handle());
    const DWORD focusDeadline = GetTickCount() + 10000;
    while ((GetForegroundWindow() != host->handle() || GetFocus() != view->handle()) && int(focusDeadline - GetTickCount()) > 0)
        PumpFor(10);
    ASSERT_EQ(GetFocus(), view->handle());
    view->selectOnly(view->itemIndex(rowNamed(view, "a.itm")), false);
    PumpFor(20);
    notices.clear();

    Write(dir / "new.itm", "n");
    EXPECT_EQ(view->refresh(), 1);
    PumpFor(50);
    EXPECT_GE(rowNamed(view, "new.itm"), 0);
    EXPECT_EQ(view->selectedIndex(), -1);
    // Posted once: the selection is gone. (A late focus may add the list's own notices, carrying 0 or 1.)
    EXPECT_EQ(notices.selectionWentNotices(900), 1) << ::testing::PrintToString(notices.params);
    // The system's icons serve every program: the view never empties them.
    EXPECT_GE(ImageList_GetImageCount(icons), iconCount);
    for (int row = 0; row < view->itemCount(); ++row) {
        const int image = view->itemImage(row);
        EXPECT_TRUE(image >= 0 && image < ImageList_GetImageCount(icons)) << row;
    }

    // Without a selection the view does not say the selection went. A list that gains the focus without a
    // selection selects its first row, and on a loaded display an activation can come late and hand the
    // focus back to it: disabled, the list can take no focus, so nothing selects a row behind the test's back.
    SetFocus(host->handle());
    EnableWindow(view->handle(), FALSE);
    PumpFor(20);
    view->selectOnly(-1, false);
    PumpFor(20);
    notices.clear();
    ASSERT_EQ(view->selectedIndex(), -1);
    view->refresh();
    PumpFor(50);
    EXPECT_EQ(notices.selectionWentNotices(900), 0) << ::testing::PrintToString(notices.params);
}

TEST_F(ShellFolderFixture, GoingUpFromTheDesktopWarnsOnlyWhenAsked)
{
    ShellFolderView* view = makeView(nullptr, "");
    EXPECT_EQ(view->hasRoot(), 0);
    EXPECT_GT(view->itemCount(), 0) << "the desktop's items";
    String shown;
    const bool was = SetUnattended(true, &shown);
    EXPECT_EQ(view->goUp(false), 0);
    EXPECT_TRUE(shown.isEmpty()) << shown.c_str();
    EXPECT_EQ(view->goUp(true), 0);
    EXPECT_NE(shown.find("There is no folder above the desktop."), 0);
    SetUnattended(was, nullptr);
    EXPECT_EQ(view->hasRoot(), 0);
}

TEST_F(ShellFolderFixture, TheSizeSortPutsEmptyFilesBeforeLargerOnes)
{
    // A sparse file past 2 GB: the difference of its size and a small one does not fit an int.
    HANDLE huge = CreateFileA((dir / "huge.itm").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(huge, INVALID_HANDLE_VALUE);
    LARGE_INTEGER end{};
    end.QuadPart = 3000000000LL;
    ASSERT_TRUE(SetFilePointerEx(huge, end, nullptr, FILE_BEGIN) && SetEndOfFile(huge));
    CloseHandle(huge);
    ShellFolderView* view = makeView(dir.path.c_str(), ".itm");
    HeaderControl* header = view->header();
    ASSERT_NE(header, nullptr);
    RECT r{};
    SendMessageA(header->handle(), HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    ClickAt(header->handle(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_EQ(view->sortKey(), 2);
    EXPECT_LT(rowNamed(view, "zero.itm"), rowNamed(view, "ten.itm"));
    EXPECT_LT(rowNamed(view, "a.itm"), rowNamed(view, "ten.itm"));
    EXPECT_EQ(rowNamed(view, "huge.itm"), view->itemCount() - 1);
    std::vector<uint32_t> sizes;
    for (int row = 0; row < view->itemCount(); ++row)
        sizes.push_back(view->folderItemAt(row)->record.size());
    EXPECT_TRUE(std::is_sorted(sizes.begin(), sizes.end()));
    Screenshot("shell-folder-view-by-size");
}

} // namespace
