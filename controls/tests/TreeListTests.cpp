// The tree of shell folders on scratch folders, and the folder browser that stands on it: branches filled
// only when opened, a drive root's path, a deep folder selected through collapsed branches, a folder
// deleted on disk leaving at the next change notice, the linked folder list; the browser's start folder,
// a typed file path refused with a beep, F5 and the Select button.

#include "RealInput.h"

#include "controls/EditBox.h"
#include "controls/FolderBrowseDialog.h"
#include "controls/FolderWatcher.h"
#include "controls/ShellFolderView.h"
#include "controls/TreeList.h"
#include "foundation/tests/TestKit.h"
#include "framework/LayoutRule.h"
#include "framework/tests/ModalScript.h"

#include <gtest/gtest.h>
#include <commctrl.h>
#include <shlobj.h>

#include <string>
#include <vector>

using namespace testkit;

namespace {

// Works on a copy and leaves the argument alone. Characters of a String are counted from 1, so the
// loop runs up to and including length(). The tests use it for the Windows form of a path, which
// the browser's field shows and accepts.
String withBackslashes(const String& path)
{
    String text(path);
    for (int i = 1; i <= text.length(); ++i)
        if (*text.at(i) == '/')
            *text.at(i) = '\\';
    return text;
}

// Lists the direct children only, in the order of the tree. A null item gives an empty list, and
// so does a branch that has not been opened, since it has no items yet.
std::vector<std::string> childNames(TreeItem* item)
{
    std::vector<std::string> names;
    for (TreeItem* child = item ? item->firstChild() : nullptr; child; child = child->nextSibling())
        names.push_back(child->text.c_str());
    return names;
}

struct TreeListFixture : ::testing::Test {
    void SetUp() override
    {
        ControlHostApp();
        OpenTestDictionary();
        host = new ControlHost(IntRect(20, 20, 420, 420));
        // The control is created first, with the id 1232; each TreeList of the tests is then made
        // on it by that id.
        host->addItem(WC_TREEVIEWA, "", TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER,
                      1232, IntRect(10, 10, 390, 390));
        // CreateDirectoryA makes a single level, so parents come before their children.
        CreateDirectoryA((dir / "alpha").c_str(), nullptr);
        CreateDirectoryA((dir / "alpha/deep").c_str(), nullptr);
        CreateDirectoryA((dir / "alpha/deep/deeper").c_str(), nullptr);
        CreateDirectoryA((dir / "beta").c_str(), nullptr);
        // A file beside the folders, which the tree must not show and the browser must not accept.
        ASSERT_TRUE(WriteBytes((dir / "file.itm").c_str(), "x"));
    }
    void TearDown() override
    {
        // The host and its tree go before the scratch folder, which as a member lasts until the
        // fixture itself is destroyed.
        delete host;
        PumpMessages(5);
    }
    ScratchFolder dir;
    ControlHost* host = nullptr;
};

TEST_F(TreeListFixture, BranchesFillOnlyWhenOpenedAndHoldFoldersOnly)
{
    auto* tree = new TreeList(host, 1232, nullptr, dir.path.c_str(), false);
    TreeItem* top = tree->root();
    ASSERT_NE(top, nullptr);
    // The root shows a button although nothing is below it yet: the mark says that there may be
    // sub-folders, and the items are made when the branch is opened.
    EXPECT_EQ(tree->itemCount(), 1) << "nothing below the root before it is opened";
    EXPECT_TRUE(top->hasChildrenMark());
    EXPECT_EQ(top->flag, 1);
    tree->expand(top);
    EXPECT_EQ(childNames(top), (std::vector<std::string>{"alpha", "beta"}));
    TreeItem* beta = top->firstChild()->nextSibling();
    EXPECT_TRUE(top->firstChild()->hasChildrenMark());
    tree->expand(beta);
    EXPECT_FALSE(beta->hasChildrenMark()) << "a folder without sub-folders loses its button once opened";

    // Closed again by a click on its button, the branch gives its items back but keeps the button.
    const IntRect label = tree->itemRect(top, true);
    const int y = (label.top + label.bottom) / 2;
    int buttonX = -1;
    // The button's place depends on the control's indent, so it is searched for: from the left
    // edge towards the label, at half the label's height, until the hit test reports the button.
    // Two pixels are added to click inside it and not on its edge.
    for (int x = 0; x < label.left && buttonX < 0; ++x)
        if (tree->hitFlags(top, IntPoint(x, y)) & TVHT_ONITEMBUTTON)
            buttonX = x + 2;
    ASSERT_GE(buttonX, 0);
    ClickAt(tree->handle(), buttonX, y);
    // Closing removes the items, so pointers such as beta must not be used from here on. The next
    // opening reads the folder again.
    EXPECT_EQ(top->firstChild(), nullptr);
    EXPECT_TRUE(top->hasChildrenMark());
    EXPECT_EQ(tree->itemCount(), 1);
}

TEST_F(TreeListFixture, ADeepFolderIsReachedThroughCollapsedBranchesAndADriveRootEndsInOneSlash)
{
    String bound;
    // Without a start folder the tree begins at the desktop, so a path on a drive has to be
    // reached through the computer and the drive.
    auto* tree = new TreeList(host, 1232, &bound, nullptr, false);
    ASSERT_NE(tree->root(), nullptr) << "the desktop";
    EXPECT_EQ(tree->selectByText((dir / "alpha/deep/deeper").c_str(), false), 1);
    EXPECT_STREQ(tree->selectedPath().c_str(), (dir / "alpha/deep/deeper/").c_str());
    int opened = 0;
    // Starts at the parent, as the selected folder itself need not be open; only the branches
    // above it must be.
    for (TreeItem* up = tree->selection()->parent(); up; up = up->parent()) {
        EXPECT_TRUE(tree->isExpanded(up)) << up->text.c_str();
        ++opened;
    }
    EXPECT_GE(opened, 4) << "desktop, computer, drive and the folders on the way";
    tree->save();
    EXPECT_STREQ(bound.c_str(), (dir / "alpha/deep/deeper/").c_str());

    EXPECT_EQ(tree->selectByText("C:/", false), 1);
    EXPECT_STREQ(tree->selectedPath().c_str(), "C:/");
    // An empty path and a missing folder both return 0, while a folder that was found returns 1.
    EXPECT_EQ(tree->selectByText("", false), 0);
    EXPECT_EQ(tree->selectByText((dir / "no such folder").c_str(), false), 0);

    // Loading selects the bound folder again.
    bound = dir / "beta/";
    tree->load();
    EXPECT_STREQ(tree->selectedPath().c_str(), (dir / "beta/").c_str());
    tree->show(SW_SHOW);
    Screenshot("tree-list-deep-folder");
}

TEST_F(TreeListFixture, AFolderDeletedOnDiskLeavesAtTheNextChangeNotice)
{
    // The last argument asks for a watcher; the other tests pass false, so nothing changes their
    // trees on its own.
    auto* tree = new TreeList(host, 1232, nullptr, dir.path.c_str(), true);
    ASSERT_NE(tree->folderWatcher(), nullptr);
    tree->expand(tree->root());
    ASSERT_EQ(childNames(tree->root()), (std::vector<std::string>{"alpha", "beta"}));
    PumpFor(1200);   // the watcher's first round notes how things are
    // The disk may change only after that first round. A folder deleted earlier would be missing
    // from the watcher's starting picture, and its going would not count as a change.
    ASSERT_TRUE(RemoveDirectoryA((dir / "beta").c_str()));
    CreateDirectoryA((dir / "gamma").c_str(), nullptr);
    for (int i = 0; i < 60 && childNames(tree->root()).size() != 2u; ++i)
        PumpFor(100);
    // Looks every 100 milliseconds for up to six seconds and stops as soon as the names fit.
    // Messages keep running meanwhile, which the tree needs to take in the notice.
    for (int i = 0; i < 60 && childNames(tree->root()) != std::vector<std::string>{"alpha", "gamma"}; ++i)
        PumpFor(100);
    EXPECT_EQ(childNames(tree->root()), (std::vector<std::string>{"alpha", "gamma"}));
}

TEST_F(TreeListFixture, TheLinkedFolderListFollowsTheSelection)
{
    auto* tree = new TreeList(host, 1232, nullptr, dir.path.c_str(), false);
    auto* view = new ShellFolderView(host, LayoutRule::constructWithRect(IntRect(0, 0, 10, 10)), LVS_REPORT, 901, nullptr, "");
    // The view starts without a folder and is linked before anything is selected, so the path it
    // shows can only have come from the tree.
    tree->setLinkedView(view);
    // The root has no children until it is opened, so firstChild() would be null without this.
    tree->expand(tree->root());
    tree->select(tree->root()->firstChild());
    EXPECT_STREQ(view->currentFolder().c_str(), (dir / "alpha/").c_str());
}

// ---------------------------------------------------------------- the folder browser

struct Beeps {
    // The beep handler is a plain function with no object behind it, so the list has to be static.
    // It therefore lasts from one test to the next, and the fixture clears it in SetUp.
    static std::vector<unsigned>& heard()
    {
        static std::vector<unsigned> list;
        return list;
    }
    static void record(unsigned frequency, unsigned) { heard().push_back(frequency); }
};

struct BrowseFixture : TreeListFixture {
    void SetUp() override
    {
        TreeListFixture::SetUp();
        Beeps::heard().clear();
        // The handler is global to the program. The former one is kept and put back in TearDown,
        // so later tests do not record their beeps here.
        previousBeep = SetBeepHandler(&Beeps::record);
    }
    void TearDown() override
    {
        SetBeepHandler(previousBeep);
        TreeListFixture::TearDown();
    }
    BeepHandler previousBeep = nullptr;
};

TEST_F(BrowseFixture, TheStartFolderIsTheNearestExistingFolderWithinTenLevels)
{
    struct Case {
        String start;
        String expected;
    };
    // The search goes up one level at a time. In "alpha/b/c.txt" neither c.txt nor b exists, so
    // alpha is found. Nine numbered levels and x take exactly ten steps up to the scratch folder;
    // with a tenth number it would be eleven, and the result is empty. The last case needs a
    // machine without a drive Q.
    const Case cases[] = {
        {dir / "alpha/b/c.txt", dir / "alpha/"},
        {dir / "alpha", dir / "alpha/"},
        {dir / "file.itm", dir.path},
        {dir / "1/2/3/4/5/6/7/8/9/x", dir.path},
        {dir / "1/2/3/4/5/6/7/8/9/10/x", String()},
        {String("Q:/nowhere/at/all"), String()},
    };
    for (const Case& c : cases) {
        // The dialog is never run: the start folder is settled by the constructor.
        FolderBrowseDialog dialog(host, "Folder", c.start.c_str());
        EXPECT_STREQ(dialog.startFolder().c_str(), c.expected.c_str()) << c.start.c_str();
    }
}

TEST_F(BrowseFixture, ATypedFileBeepsAndStaysF5RebuildsAndSelectNeedsAFileSystemFolder)
{
    FolderBrowseDialog dialog(host, "Choose the item folder:", (dir / "alpha/b/c.txt").c_str());
    // The steps run while the dialog is open and only note what they see; the checks follow when
    // run() has returned.
    bool selectedAtStart = false, refusedFile = false, stayedOpen = false, fieldSelected = false;
    bool sawNewFolder = false, disabledOnComputer = false, enabledAgain = false;
    std::string shownPath;
    ModalScript script;
    // The window and its tree come into being inside run(), so the first step just waits for both.
    script.then([&] { return dialog.handle() != nullptr && dialog.tree != nullptr; })
        .then([&] {
            shownPath = WindowText(GetDlgItem(dialog.handle(), FolderBrowseDialog::ItemPath));
            selectedAtStart = dialog.tree->selectedPath().equals(dir / "alpha/");
            SaveScreenshot("folder-browse-dialog");
            // A file's path typed into the field is no folder.
            SetDlgItemTextA(dialog.handle(), FolderBrowseDialog::ItemPath, (dir / "file.itm").c_str());
            ClickItem(dialog.handle(), IDOK);
            return true;
        })
        .then([&] {
            // Exactly one beep, with frequency 0; a second one would fail the comparison too.
            refusedFile = Beeps::heard() == std::vector<unsigned>{0};
            stayedOpen = IsWindowVisible(dialog.handle()) && !dialog.accepted;
            // Starting values that cannot pass the check below, so it holds only if the field
            // really fills them in.
            DWORD from = 1, to = 0;
            SendMessageA(GetDlgItem(dialog.handle(), FolderBrowseDialog::ItemPath), EM_GETSEL,
                         reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
            fieldSelected = from == 0 && to == DWORD((dir / "file.itm").length());
            // A folder made meanwhile shows after F5.
            dialog.tree->expand(dialog.tree->selection());
            CreateDirectoryA((dir / "alpha/made later").c_str(), nullptr);
            TypeKey(dialog.tree->handle(), VK_F5);
            // Asked for again after F5, since rebuilding may replace the items and an older
            // pointer could be stale.
            TreeItem* alpha = dialog.tree->selection();
            sawNewFolder = alpha && childNames(alpha) == std::vector<std::string>{"deep", "made later"};
            // The computer has no file-system path: nothing to select.
            ShellItemList shell;
            Pidl drives = shell.specialFolder(nullptr, CSIDL_DRIVES);
            dialog.tree->select(dialog.tree->findFolder(drives));
            // The id list was needed only to find the item and is given back once that is
            // selected.
            shell.freePidl(drives);
            disabledOnComputer = !IsWindowEnabled(GetDlgItem(dialog.handle(), IDOK));
            dialog.tree->selectByText((dir / "beta").c_str(), false);
            enabledAgain = IsWindowEnabled(GetDlgItem(dialog.handle(), IDOK)) != 0;
            ClickItem(dialog.handle(), IDOK);
            return true;
        });
    script.start();
    // Does not return until the dialog is closed, so the script has to be running already.
    dialog.run(1);
    script.stop();
    EXPECT_FALSE(script.timedOut());
    EXPECT_TRUE(selectedAtStart);
    EXPECT_EQ(shownPath, std::string(withBackslashes(dir / "alpha/").c_str()));
    EXPECT_TRUE(refusedFile);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(fieldSelected);
    EXPECT_TRUE(sawNewFolder);
    EXPECT_TRUE(disabledOnComputer);
    EXPECT_TRUE(enabledAgain);
    EXPECT_EQ(dialog.accepted, 1);
    // The result comes from the tree this time, in forward slashes and with one at the end.
    EXPECT_STREQ(dialog.folder().c_str(), (dir / "beta/").c_str());
}

TEST_F(BrowseFixture, ATypedFolderWinsOverTheTreesAndIsTakenInTheProgramsForm)
{
    FolderBrowseDialog dialog(host, "Folder", nullptr);
    bool startedAtDrives = false;
    ModalScript script;
    script.then([&] { return dialog.handle() != nullptr && dialog.tree != nullptr; })
        .then([&] {
            // Without a start folder the first selection is an item that has no path, so there is
            // nothing to accept and the button is disabled.
            startedAtDrives = dialog.tree->selectedPath().isEmpty()
                && !IsWindowEnabled(GetDlgItem(dialog.handle(), IDOK));
            dialog.tree->selectByText((dir / "beta").c_str(), false);
            // Typed after the selection, so that the two disagree: the tree stands on beta and the
            // field names alpha/deep. The field wins, and its backslashes and missing end are
            // turned into the form with forward slashes and one at the end.
            SetDlgItemTextA(dialog.handle(), FolderBrowseDialog::ItemPath, withBackslashes(dir / "alpha/deep").c_str());
            ClickItem(dialog.handle(), IDOK);
            return true;
        });
    script.start();
    dialog.run(1);
    script.stop();
    EXPECT_TRUE(startedAtDrives);
    EXPECT_EQ(dialog.accepted, 1);
    EXPECT_STREQ(dialog.folder().c_str(), (dir / "alpha/deep/").c_str());
    EXPECT_TRUE(Beeps::heard().empty());
}

} // namespace
