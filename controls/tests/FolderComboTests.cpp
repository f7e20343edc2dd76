// The folder chooser on the shell of the test prefix: the standard entries, the chain down to a folder
// shown and dropped again for another, paths it does not list, the tree of a folder bound to a path, and a
// folder view steered and followed.

#include "RealInput.h"

#include "controls/Button.h"
#include "controls/FolderComboBox.h"
#include "controls/ShellFolderView.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives a FolderComboBox against real shell folders: every test gets a folder at the root of
// drive C: with a child B, its name carrying the process id so that two runs at once don't share
// it. The first test hands the combo parsed item lists and counts the rows that come and go, the
// second roots a tree at the scratch folder and writes the choice into a string, and the third
// ties the combo to a view and an Up button through window messages. The helpers read rows by
// index, so the tests work out positions from the drive's row.
struct FolderComboFixture : HostedControlTest {
    void SetUp() override
    {
        HostedControlTest::SetUp();
        // A folder at the root of drive C:, so that its depth below the drive is known.
        root = String().format("C:/FolderCombo%lu", GetCurrentProcessId());
        inner = String().format("%s/B", root.c_str());
        // The parent comes first, because CreateDirectoryA makes only the last folder of a path. A
        // folder that already exists just makes the call fail, and the test goes on with it.
        CreateDirectoryA(root.c_str(), nullptr);
        CreateDirectoryA(inner.c_str(), nullptr);
    }
    void TearDown() override
    {
        HostedControlTest::TearDown();
        // B goes before its parent: RemoveDirectoryA removes only empty folders.
        RemoveDirectoryA(inner.c_str());
        RemoveDirectoryA(root.c_str());
    }
    FolderComboBox* standardCombo(int id, ShellFolderView* view = nullptr, Window* up = nullptr)
    {
        // The item must exist before the FolderComboBox is built, which finds it by its id. For a
        // drop-down list the rectangle's height takes in the dropped part, hence 330.
        host->addItem("COMBOBOX", "", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL, id,
                      IntRect(10, 10, 300, 330));
        return new FolderComboBox(host, id, view, up);
    }
    // The item's text, or "" past the end.
    static std::string textAt(FolderComboBox& combo, int index)
    {
        IconComboItem* item = combo.item(index);
        return item ? item->text.c_str() : "";
    }
    // Takes only an index inside the list; unlike textAt it has no answer for a missing item.
    static int indentAt(FolderComboBox& combo, int index) { return combo.item(index)->indent; }
    // Compares the whole text and answers the first match, or -1, which the tests use to show that
    // a row is gone.
    static int find(FolderComboBox& combo, const std::string& text)
    {
        for (int i = 0; i < combo.count(); ++i)
            if (textAt(combo, i) == text)
                return i;
        return -1;
    }
    // The caller frees the result with desktop.freePidl.
    Pidl parse(const String& path) { return desktop.parsePath(nullptr, path.c_str()); }

    ShellItemList desktop;
    String root, inner;
};

TEST_F(FolderComboFixture, TheChainDownToAFolderFollowsItsDriveAndGoesForAnother)
{
    FolderComboBox* combo = standardCombo(405);
    ASSERT_GT(combo->count(), 3);
    const int base = combo->depthBelowDrives();
    EXPECT_EQ(indentAt(*combo, 0), 0) << "the desktop";
    EXPECT_EQ(indentAt(*combo, 1), 1) << "its entries";
    EXPECT_GE(base, 2);
    int driveC = -1;
    // Both tests are needed: the depth keeps out entries at other levels, and the search for "C:"
    // allows for a display name that also holds the volume's label.
    for (int i = 0; i < combo->count() && driveC < 0; ++i)
        if (indentAt(*combo, i) == base && textAt(*combo, i).find("C:") != std::string::npos)
            driveC = i;
    ASSERT_GE(driveC, 0) << "drive C among the drives";

    Pidl folder = parse(inner);
    ASSERT_NE(folder, nullptr);
    const int before = combo->count();
    combo->showFolder(folder);
    desktop.freePidl(folder);
    // Cuts off "C:/", three characters, because the row shows the folder's own name and not its
    // path.
    const std::string a = std::string(root.c_str()).substr(3);
    // One row for the scratch folder and one for B, directly below the drive; the drive itself was
    // listed before.
    ASSERT_EQ(combo->count(), before + 2);
    EXPECT_EQ(textAt(*combo, driveC + 1), a);
    EXPECT_EQ(indentAt(*combo, driveC + 1), base + 1);
    EXPECT_EQ(textAt(*combo, driveC + 2), "B");
    EXPECT_EQ(indentAt(*combo, driveC + 2), base + 2);
    EXPECT_EQ(combo->selectedIndex(), driveC + 2);
    EXPECT_STREQ(combo->selectedPath().c_str(), inner.c_str());

    // The dropped list as the user sees it.
    SetForegroundWindow(host->handle());
    combo->setFocus(false);
    SendMessageA(combo->handle(), CB_SHOWDROPDOWN, TRUE, 0);
    PumpMessages(50);
    Screenshot("folder-combo");
    EXPECT_EQ(SendMessageA(combo->handle(), CB_GETDROPPEDSTATE, 0, 0), TRUE);
    SendMessageA(combo->handle(), CB_SHOWDROPDOWN, FALSE, 0);

    Pidl other = parse(String("C:/windows"));
    ASSERT_NE(other, nullptr);
    combo->showFolder(other);
    desktop.freePidl(other);
    EXPECT_EQ(find(*combo, a), -1) << "the previous chain is gone";
    EXPECT_EQ(find(*combo, "B"), -1);
    // Two rows went and one came: C:/windows lies one level below the drive, so the count is one
    // above the standard list.
    EXPECT_EQ(combo->count(), before + 1);
    const int shown = combo->selectedIndex();
    EXPECT_EQ(indentAt(*combo, shown), base + 1);

    // The folder exists and parses, but its row went with the old chain. That gives -1, while a
    // path that can't be parsed gives -2.
    EXPECT_EQ(combo->selectPath(inner.c_str()), -1) << "not listed";
    EXPECT_EQ(combo->selectedIndex(), shown) << "the selection stays";
    EXPECT_EQ(combo->selectPath("C:/no such folder here/x"), -2) << "cannot be parsed";
    combo->showFolder(nullptr);
    EXPECT_EQ(combo->selectedIndex(), 0) << "no folder: the desktop";
    EXPECT_EQ(combo->count(), before);
}

TEST_F(FolderComboFixture, AFolderTreeBoundToAPathSelectsAndSavesIt)
{
    host->addItem("COMBOBOX", "", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL, 406,
                  IntRect(10, 10, 300, 200));
    // A copy, so that saving through the combo changes this string and leaves the fixture's path
    // for TearDown.
    String chosen = inner;
    auto* combo = new FolderComboBox(host, 406, root.c_str(), &chosen);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(indentAt(*combo, 0), 0);
    EXPECT_EQ(textAt(*combo, 1), "B");
    EXPECT_EQ(indentAt(*combo, 1), 2) << "each level two further in";
    EXPECT_EQ(combo->selectedIndex(), 1) << "the variable's folder";
    // Selecting and saving are separate steps; the variable is checked after save(), which puts
    // the path of the selected row in it.
    combo->select(0);
    combo->save();
    EXPECT_STREQ(chosen.c_str(), root.c_str());
    EXPECT_EQ(combo->addPath("C:/windows", "System"), 1);
    EXPECT_EQ(textAt(*combo, 2), "System");
    EXPECT_EQ(combo->addPath("C:/no such folder here", "None"), 0);
}

TEST_F(FolderComboFixture, AFolderViewIsSteeredAndFollowed)
{
    // The view and the button are made before the combo, whose constructor takes both pointers.
    auto* view = new ShellFolderView(host, LayoutRule::constructWithRect(IntRect(10, 40, 390, 260)),
                                     WS_CHILD | WS_VISIBLE | WS_BORDER, 408, root.c_str(), "");
    auto* up = new PushButton(host, LayoutRule::constructWithRect(IntRect(310, 10, 390, 34)), WS_CHILD | WS_VISIBLE,
                              "Up", 407);
    FolderComboBox* combo = standardCombo(405, view, up);
    const int base = combo->depthBelowDrives();
    EXPECT_EQ(indentAt(*combo, combo->selectedIndex()), base + 1) << "the view's folder is shown";

    // The view opens B and says so: the combo follows.
    view->browse(inner.c_str());
    // The view's path ends in a slash and the fixture's doesn't, so one is added for the
    // comparison.
    ASSERT_EQ(std::string(view->currentFolder().c_str()), std::string(inner.c_str()) + "/");
    // The notice carries the view's id and its pointer. It is posted, so the combo can't follow
    // until messages are pumped.
    PostMessageA(host->handle(), MsgFolderOpened, 408, reinterpret_cast<LPARAM>(view));
    PumpMessages(20);
    EXPECT_EQ(textAt(*combo, combo->selectedIndex()), "B");

    // Choosing the drive in the combo makes the view browse there.
    const int drive = combo->selectedIndex() - 2;
    // Windows sends CBN_SELCHANGE only for a choice made by the user, so the test sends the
    // command to the host itself. With the drive, the scratch folder and B on three rows in
    // sequence, the drive is two above the selection.
    combo->select(drive);
    SendMessageA(host->handle(), WM_COMMAND, MAKEWPARAM(405, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo->handle()));
    EXPECT_STREQ(view->currentFolder().c_str(), "C:/");
    EXPECT_EQ(combo->selectedIndex(), drive);
    EXPECT_EQ(find(*combo, "B"), -1);

    // Up goes to My Computer with the view.
    SendMessageA(up->handle(), BM_CLICK, 0, 0);
    PumpMessages(20);
    EXPECT_EQ(indentAt(*combo, combo->selectedIndex()), base - 1) << "the drives' folder";
    // My Computer is no folder of the file system, so there is no path to give.
    EXPECT_TRUE(view->currentFolder().isEmpty());
}

} // namespace
