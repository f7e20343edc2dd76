// The item folder tree over registered folders on disk: a folder whose path vanished, a drop onto a child,
// deleting a registration, and a tree thousands of levels deep.

#include "windows/items/ItemFolderTree.h"

#include "ItemWindowsTestKit.h"
#include "controls/tests/ControlHost.h"
#include "foundation/tests/TestKit.h"
#include "jobs/JobItem.h"
#include "framework/MessageBox.h"
#include "framework/tests/ModalScript.h"
#include "windows/items/ItemFileList.h"
#include "windows/items/ItemFolderPropertiesDialog.h"
#include "windows/items/ItemFolderSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using testkit::ScratchFolder;

// Each test starts with three registrations: Here, its child Kid, and Gone, whose folder is not
// made on disk. The tree receives both the settings and the list, so a change of selection shows
// in the list beside it.
class FolderTreeOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        itemtests::RegisterItemWindowTestClasses();
        // The outer folder comes first, because CreateDirectoryA does not create missing parents.
        CreateDirectoryA((scratch / "here").c_str(), nullptr);
        CreateDirectoryA((scratch / "here/kid").c_str(), nullptr);
        // The content is plain text and no real item, which is enough to see later whether the
        // file is still there.
        testkit::WriteBytes((scratch / "here/kid/keep.ITM").c_str(), "kept");
        here = settings.addFolder(nullptr, "Here", (scratch / "here/").c_str(), 1);
        kid = settings.addFolder(here, "Kid", (scratch / "here/kid/").c_str(), 1);
        gone = settings.addFolder(nullptr, "Gone", (scratch / "gone/").c_str(), 1);
        // Set before the tree is built, so that the tree opens with Here selected.
        settings.selectedFolder = here;
        list = new ItemFileList(&host, LayoutRule::constructWithRect(IntRect(200, 0, 600, 400)),
                                WS_CHILD | WS_VISIBLE | LVS_REPORT, 7214, nullptr, false, false, 0, false);
        tree = new ItemFolderTree(&host, LayoutRule::constructWithRect(IntRect(0, 0, 200, 400)),
                                  WS_CHILD | WS_VISIBLE, 7200, &settings, list);
        PumpMessages(20);
    }

    // The items of the tree carry the folder pointer as their data. A folder the tree does not
    // show gives null, so tests that use the result directly rely on the folder being listed.
    TreeItem* itemOf(ItemFolder* folder) { return tree->findByData(folder); }

    // Members are destroyed in reverse order: the host goes first, while the settings its tree was
    // given still exist, and the scratch folder goes last.
    ScratchFolder scratch;
    ItemFolderSettings settings{(scratch / "FOLDERS.INI").c_str()};
    ItemFolder* here = nullptr;
    ItemFolder* kid = nullptr;
    ItemFolder* gone = nullptr;
    ControlHost host{IntRect(20, 20, 640, 440)};
    ItemFileList* list = nullptr;   // children of the host
    ItemFolderTree* tree = nullptr;
};

TEST_F(FolderTreeOnScreen, AVanishedFolderAsksToBeDisabledAndNoLeavesItGreyAndEmpty)
{
    EXPECT_EQ(tree->selectedFolder(), here);
    EXPECT_TRUE(list->isShown());
    EXPECT_EQ(itemOf(here)->image, 1) << "an ordinary local folder";
    // Image 2 marks a folder whose path is not found on disk.
    EXPECT_EQ(itemOf(gone)->image, 2);

    // A real box, answered No.
    const bool wasUnattended = SetUnattended(false);
    String question;
    ModalScript script;
    // A step that returns false is not done yet. This one waits until a box is up, then answers it
    // and returns true.
    script.then([&question] {
        HWND box = ShownThreadDialog(nullptr);
        if (!box)
            return false;
        // The box's text is one of its children; the window text is the title.
        char text[512] = {};
        // The button captions hold no quotation mark, so the child text that has one is the
        // question.
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (GetWindowTextA(child, text, sizeof(text)) > 0 && std::strchr(text, '"'))
                question = text;
        ClickItem(box, IDNO);
        return true;
    });
    // The script has to be running before the selection: selectFolder does not return while the
    // box is open, so nothing after it could answer.
    script.start();
    // Answering No does not undo the selection: the call still succeeds, and the folder stays
    // enabled with its grey image.
    EXPECT_TRUE(tree->selectFolder(gone));
    script.stop();
    SetUnattended(wasUnattended);
    EXPECT_TRUE(script.finished());
    EXPECT_NE(std::string(question.c_str()).find("\"Gone\""), std::string::npos) << question.c_str();
    EXPECT_EQ(gone->enabled, 1);
    EXPECT_EQ(itemOf(gone)->image, 2);
    // The list is emptied as well as hidden, so no items of Here stay behind in it.
    EXPECT_FALSE(list->isShown());
    EXPECT_EQ(list->itemCount(), 0);
}

TEST_F(FolderTreeOnScreen, ADropOntoOwnChildIsRefusedWithoutAQuestion)
{
    String said;
    const bool wasUnattended = SetUnattended(true, &said);
    // Here under its own child would close a ring of parents, so this is refused outright.
    EXPECT_FALSE(tree->confirmDrop(*itemOf(here), *itemOf(kid)));
    // Kid already lies under Here, so this drop would change nothing. The text of an unattended
    // box goes into said, and its being empty proves that no question was put.
    EXPECT_FALSE(tree->confirmDrop(*itemOf(kid), *itemOf(here))) << "onto its own parent";
    EXPECT_TRUE(said.isEmpty()) << said.c_str();
    // Anywhere else the user is asked (the unattended box says yes).
    EXPECT_TRUE(tree->confirmDrop(*itemOf(kid), *itemOf(gone)));
    EXPECT_FALSE(said.isEmpty());
    SetUnattended(wasUnattended);
}

TEST_F(FolderTreeOnScreen, DeletingARegistrationLeavesTheDiskFolderAlone)
{
    String said;
    const bool wasUnattended = SetUnattended(true, &said);
    // The command works on the selected folder, so the selection and its messages must be through
    // before it runs.
    tree->select(itemOf(here));
    PumpMessages(10);
    tree->runCommand(CmdFolderDelete);
    SetUnattended(wasUnattended);
    // Deleting Here takes its child Kid along, so of three registrations just Gone is left.
    EXPECT_EQ(settings.allFolders.count(), 1);
    EXPECT_EQ(settings.allFolders.at(0)->name.c_str(), std::string("Gone"));
    EXPECT_EQ(tree->findByData(kid), nullptr);
    EXPECT_TRUE(FileExists((scratch / "here/kid/keep.ITM").c_str()));
    // A second settings object reads the file, which shows that the command itself saved: the test
    // never calls save.
    ItemFolderSettings again((scratch / "FOLDERS.INI").c_str());
    EXPECT_TRUE(again.load());
    EXPECT_EQ(again.allFolders.count(), 1) << "the registration is gone from the file as well";
}

}  // namespace

namespace {

TEST_F(FolderTreeOnScreen, ANewFolderRegistersItsSubFoldersButNotCollectionsOrCatalogues)
{
    // Parents precede their children in the list, as each call makes one level. The .COL and .CAL
    // folders are the ones that must not be registered.
    for (const char* made : {"shop", "shop/a", "shop/a/deep", "shop/b.COL", "shop/c.CAL"})
        CreateDirectoryA((scratch / made).c_str(), nullptr);
    // With the root selected the new folder gets no parent, as "Shop<>" below shows.
    tree->select(tree->root());
    PumpMessages(10);
    const String shopPath = scratch / "shop";
    ModalScript script;
    script.then([&shopPath] {
        HWND dialog = ShownThreadDialog(nullptr);
        // Until the dialog with this check box is up the step reports that it is not done, so it
        // fills in no other window.
        if (!dialog || !GetDlgItem(dialog, ItemFolderPropertiesDialog::ItemAddSubFolders))
            return false;
        SetDlgItemTextA(dialog, ItemFolderPropertiesDialog::ItemName, "Shop");
        SetDlgItemTextA(dialog, ItemFolderPropertiesDialog::ItemPath, shopPath.c_str());
        SendDlgItemMessageA(dialog, ItemFolderPropertiesDialog::ItemAddSubFolders, BM_SETCHECK, BST_CHECKED, 0);
        ClickItem(dialog, IDOK);
        return true;
    });
    // Started first, because the command does not return until the dialog is closed.
    script.start();
    tree->runCommand(CmdFolderNew);
    script.stop();
    EXPECT_TRUE(script.finished());

    std::string names;
    for (const ItemFolder* folder : settings.allFolders)
        names += std::string(folder->name.c_str()) + "<" + (folder->parent ? folder->parent->name.c_str() : "") + "> ";
    // Sub-folders are registered to any depth, each after its parent: Shop, then a, then deep
    // under a. Together with the first three that makes the six folders read back below.
    EXPECT_EQ(names, "Here<> Kid<Here> Gone<> Shop<> a<Shop> deep<a> ");
    EXPECT_EQ(tree->selectedFolder()->name.c_str(), std::string("Shop"));
    ItemFolderSettings again((scratch / "FOLDERS.INI").c_str());
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.allFolders.count(), 6) << "the new registrations are written at once";
}

}  // namespace

namespace {

// Folders registered 5,000 levels deep (2,000 were the most the recursive walks took): the tree shows them,
// collects them, walks their items and writes them all.
TEST_F(FolderTreeOnScreen, AFolderTreeThousandsOfLevelsDeepIsShownCollectedAndWritten)
{
    constexpr int Levels = 5000;
    // The nesting exists in the registrations alone. On disk there is one folder with one item.
    CreateDirectoryA((scratch / "deep").c_str(), nullptr);
    JobItem item;
    item.patternNumber = 7;
    ASSERT_TRUE(item.saveToFile((scratch / "deep/bottom.ITM").c_str(), 0));
    ItemFolder* deepest = kid;
    // The levels in between all name the same path, which does not exist, so they add no items to
    // a walk.
    for (int level = 0; level < Levels; ++level)
        deepest = settings.addFolder(deepest, "Level", (scratch / "absent/").c_str(), 1);
    deepest->path = (scratch / "deep/").c_str();
    // The folders were added behind the tree's back, so it has to be filled again before it can
    // find them.
    tree->refill();
    PumpMessages(5);
    ASSERT_NE(tree->findByData(deepest), nullptr);

    DynPtrArray<TreeItem> below(false);
    // Below Here lie Kid and the 5,000 levels, 5,001 in all.
    EXPECT_EQ(itemOf(here)->collectDescendants(below), Levels + 1);
    EXPECT_EQ(below.at(below.count() - 1), tree->findByData(deepest)) << "depth first";

    DynPtrArray<JobItem> found;
    // The one item comes from the deepest folder. The text file in Kid is no readable item and is
    // not counted.
    EXPECT_EQ(here->collectItems(found, false, false, true, nullptr, nullptr, false, true), 1);
    // The test of the count guards at(0): with no item found, the comparison fails on 0 instead of
    // reading past the list.
    EXPECT_EQ(found.count() == 1 ? found.at(0)->patternNumber : 0, 7);
    found.deleteAllObjects();

    EXPECT_TRUE(tree->storeSettings(false));
    // Here, Kid and Gone add three to the 5,000 levels.
    EXPECT_EQ(settings.allFolders.count(), Levels + 3) << "every folder reached";
}

}  // namespace
