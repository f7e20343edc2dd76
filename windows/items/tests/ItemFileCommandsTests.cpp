// The item file list's file commands under Wine, on a scratch catalogue: an item's picture and sound go
// with it, another item's never do, and a refused command changes nothing.

#include "windows/items/ItemFileList.h"

#include "ItemWindowsTestKit.h"
#include "controls/InputDialog.h"
#include "database/DatabaseHooks.h"
#include "controls/tests/ControlHost.h"
#include "foundation/ProgramPaths.h"
#include "foundation/ShellOperation.h"
#include "foundation/tests/TestKit.h"
#include "framework/Bitmap.h"
#include "framework/Menu.h"
#include "framework/MessageBox.h"
#include "framework/tests/HeldKeys.h"
#include "framework/tests/ModalScript.h"
#include "database/SelectionDialog.h"
#include "database/SelectionSet.h"
#include "controls/tests/RealInput.h"
#include "windows/items/ItemFolderSettings.h"
#include "items/model/Item.h"
#include "items/model/Parameter.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "windows/items/MaterialGaugeDialog.h"
#include "windows/items/RenameItemsDialog.h"
#include "windows/items/ItemSoundDialog.h"
#include "jobs/windows/ItemCollectionPage.h"
#include "costing/tables/TerminalAssignmentDialog.h"
#include "database/Database.h"
#include "framework/Dialog.h"
#include "controls/PropertySheet.h"
#include "tables/materials/CustomFieldEditors.h"
#include "tables/materials/CustomFields.h"
#include "windows/items/DetailWindowModes.h"
#include "framework/Dispatch.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using testkit::ScratchFolder;
using testkit::WriteBytes;

// Deletes what it is handed by hand and writes down the flags, as the shell would without its bin.
struct RecordingShell {
    // Installed for the lifetime of the object. Tests put it in a block of its own so that the
    // former runner is back when the block ends.
    RecordingShell() { previous = SetShellOperationRunner(&run); }
    ~RecordingShell() { SetShellOperationRunner(previous); }
    // The flags and the list are function statics because the runner is a plain function without
    // an object. They outlast each RecordingShell and are not cleared, so a check for an empty
    // list must come before the first recorded deletion.
    static unsigned& flags()
    {
        static unsigned value = 0;
        return value;
    }
    static std::vector<std::string>& deleted()
    {
        static std::vector<std::string> list;
        return list;
    }
    // Walks the zero-separated path list up to the empty entry that closes it. Each path is
    // written down whatever the operation is, but only a delete touches the disk.
    static int run(SHFILEOPSTRUCTA* op)
    {
        flags() = op->fFlags;
        for (const char* p = op->pFrom; *p; p += std::strlen(p) + 1) {
            deleted().push_back(p);
            // DeleteFileA fails on a folder, so the second call takes over for it; that one in
            // turn succeeds only on an empty folder.
            if (op->wFunc == FO_DELETE && !DeleteFileA(p))
                RemoveDirectoryA(p);
        }
        return 0;
    }
    ShellOperationRunner previous;
};

// Sets up one small catalogue per test and shows it in a list window. The tests drive the list
// through its commands, then compare the files on disk, the rows and the collected message texts.
// A makeList call must come before the helpers that read rows, since list is null until then.
class ItemFileCommandsOnScreen : public ::testing::Test {
protected:
    // The catalogue has three plain items, of which A owns a picture and a sound, a collection B
    // with one item inside and a picture beside it, and an empty collection. A.bmp and B.bmp hold
    // text, not bitmap data, which is enough for moving and deleting them.
    void SetUp() override
    {
        itemtests::RegisterItemWindowTestClasses();
        for (const char* name : {"Tee", "A", "C"})
            itemtests::WriteFixturePlainItem(scratch / (std::string(name) + ".ITM").c_str(), name);
        WriteBytes((scratch / "A.bmp").c_str(), "picture of A");
        WriteBytes((scratch / "A.wav").c_str(), "sound of A");
        CreateDirectoryA((scratch / "B.COL").c_str(), nullptr);
        itemtests::WriteFixturePlainItem(scratch / "B.COL/In B.ITM", "In B");
        WriteBytes((scratch / "B.bmp").c_str(), "picture of the collection B");
        CreateDirectoryA((scratch / "Empty.COL").c_str(), nullptr);
        // From here on questions answer themselves and their texts are gathered in said.
        wasUnattended = SetUnattended(true, &said);
    }
    // The unattended state is put back first, then the window goes while host and folder still
    // exist, as the members are destroyed after TearDown.
    void TearDown() override
    {
        SetUnattended(wasUnattended);
        if (list)
            DestroyWindow(list->handle());
        PumpMessages(10);
    }

    // Makes the list as a child of host and returns once the background loader is done, so the
    // rows can be used at once. A second call replaces the pointer without destroying the first
    // window; the caller has to do that before.
    ItemFileList* makeList(int features = 0)
    {
        list = new ItemFileList(&host, LayoutRule::constructWithRect(IntRect(0, 0, 700, 400)),
                                WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, 7215, &folder, true, true,
                                features, false);
        waitForLoader();
        return list;
    }
    // Waits at most 200 rounds of 10 ms, about two seconds, and then goes on even if the loader
    // still runs. The last 20 ms let messages posted at its end be handled.
    void waitForLoader()
    {
        for (int i = 0; i < 200 && list->loaderRunning(); ++i)
            PumpMessages(10);
        PumpMessages(20);
    }
    // The first row of that name, or -1. Rows may move when the list is refreshed, so tests look
    // the row up again each time and do not keep the number.
    int rowOf(const char* name)
    {
        for (int row = 0; row < list->itemCount(); ++row)
            if (list->rowName(row).equals(String(name)))
                return row;
        return -1;
    }
    // For a name that is not listed the row is -1, which goes on to entryAt as it is; tests that
    // depend on the entry check the pointer.
    ItemFileEntry* entry(const char* name) { return list->entryAt(rowOf(name)); }
    // Clears the selection first and then adds the rows one by one. Row numbers are turned into
    // item indexes, because the selection calls work with those.
    void selectOnly(std::initializer_list<const char*> names)
    {
        list->selectOnly(-1, false);
        for (const char* name : names)
            list->selectItems(list->itemIndex(rowOf(name)), false);
    }
    bool exists(const char* name) { return FileExists((scratch / name).c_str()); }
    // Hands over the collected texts and empties the buffer, so the next check sees only what was
    // said after this call.
    std::string takeSaid()
    {
        std::string text(said.c_str());
        said = String();
        return text;
    }

    ScratchFolder scratch;
    // Uses scratch.path, so scratch has to stay declared before it: members are built in the order
    // of their declaration.
    ItemFolder folder{"Catalogue", scratch.path.c_str(), 1, nullptr};
    ControlHost host{IntRect(20, 20, 740, 460)};
    ItemFileList* list = nullptr;
    String said;
    bool wasUnattended = false;
};

TEST_F(ItemFileCommandsOnScreen, RenameMovesOnlyItsOwnCompanionsAndRefusesTakenNames)
{
    makeList();
    struct Case {
        const char* from;
        const char* to;
        bool renamed;
        const char* told;                     // part of the warning, "" for none
        std::vector<const char*> present;     // afterwards
        std::vector<const char*> absent;
    };
    // The cases run in this order on one catalogue. A must stay A through the two refusals before
    // it becomes D, and B.bmp must survive them because the last case moves it to E.bmp.
    const Case cases[] = {
        // The file system takes tee for Tee.
        {"Tee", "tee", false, "'tee' ", {"Tee.ITM"}, {}},
        {"A", "x/y?z", false, "'/?'", {"A.ITM", "A.bmp", "A.wav"}, {}},
        // B.bmp is the collection's picture: neither taken nor deleted.
        {"A", "B", false, "'B.bmp' ", {"A.ITM", "A.bmp", "A.wav", "B.bmp", "B.COL"}, {"B.ITM"}},
        {"A", "D", true, "", {"D.ITM", "D.bmp", "D.wav", "B.bmp"}, {"A.ITM", "A.bmp", "A.wav"}},
        // A collection's picture follows it too.
        {"B", "E", true, "", {"E.COL", "E.bmp", "E.COL/In B.ITM"}, {"B.COL", "B.bmp"}},
    };
    for (const Case& c : cases) {
        // The entry is kept across the rename, since its path is compared afterwards: the command
        // has to change this object along with the file.
        ItemFileEntry* row = entry(c.from);
        ASSERT_NE(row, nullptr) << c.from;
        takeSaid();
        EXPECT_EQ(list->renameEntry(row, c.to), c.renamed ? 1 : 0) << c.from << " to " << c.to;
        const std::string text = takeSaid();
        if (*c.told)
            EXPECT_NE(text.find(c.told), std::string::npos) << text;
        else
            EXPECT_EQ(text, "");
        for (const char* name : c.present)
            EXPECT_TRUE(exists(name)) << c.from << " to " << c.to << ": " << name;
        for (const char* name : c.absent)
            EXPECT_FALSE(exists(name)) << c.from << " to " << c.to << ": " << name;
        if (c.renamed) {
            // The extension comes from the kind of the entry, so the same check serves an item
            // (D.ITM) and a collection (E.COL).
            EXPECT_STREQ(row->path.c_str(), (scratch / c.to).plusString(ItemFileKindExtension(row->kind)).c_str());
            EXPECT_STREQ(list->rowName(rowOf(c.to)).c_str(), c.to);
        }
    }
}

TEST_F(ItemFileCommandsOnScreen, TheRenameCommandAsksForOneNameOrReplacesInSeveral)
{
    itemtests::WriteFixturePlainItem(scratch / "Duct 1.ITM", "Duct 1");
    itemtests::WriteFixturePlainItem(scratch / "Duct 2.ITM", "Duct 2");
    makeList();

    selectOnly({"C"});
    ModalScript one;
    // One selected row brings up the plain input dialog. Until it is shown the step returns false
    // and is tried again.
    one.then([] {
        HWND dialog = ShownThreadDialog(nullptr);
        if (!dialog || !GetDlgItem(dialog, InputDialog::ItemEdit))
            return false;
        SetDlgItemTextA(dialog, InputDialog::ItemEdit, "Cap");
        ClickItem(dialog, IDOK);
        return true;
    });
    // Started before the command, because runCommand does not return until the dialog is closed
    // and the script is what closes it.
    one.start();
    list->runCommand(CmdItemRename);
    one.stop();
    EXPECT_TRUE(one.finished());
    EXPECT_TRUE(exists("Cap.ITM"));
    EXPECT_FALSE(exists("C.ITM"));

    // Three rows, two of which hold the find text.
    selectOnly({"Duct 1", "Duct 2", "Tee"});
    ModalScript several;
    // With several rows selected the same command opens the find and replace dialog instead.
    several.then([] {
        HWND dialog = ShownThreadDialog(nullptr);
        if (!dialog || !GetDlgItem(dialog, RenameItemsDialog::ItemFind))
            return false;
        TakeScreenshot("rename_items_dialog", [](int ms) { PumpMessages(ms); });
        // "Duct 1" becomes "Pipe 1" and "Duct 2" becomes "Pipe 2". Tee does not contain the text
        // and has to keep its name without a message about it.
        SetDlgItemTextA(dialog, RenameItemsDialog::ItemFind, "Duct");
        SetDlgItemTextA(dialog, RenameItemsDialog::ItemReplace, "Pipe");
        ClickItem(dialog, IDOK);
        return true;
    });
    several.start();
    list->runCommand(CmdItemRename);
    several.stop();
    EXPECT_TRUE(several.finished());
    for (const char* name : {"Pipe 1.ITM", "Pipe 2.ITM", "Tee.ITM"})
        EXPECT_TRUE(exists(name)) << name;
    EXPECT_FALSE(exists("Duct 1.ITM"));
    EXPECT_EQ(takeSaid(), "");
}

TEST_F(ItemFileCommandsOnScreen, DeleteFindsCompanionsByPathAndAsksAsTheShiftKeySays)
{
    makeList();
    {   // An empty collection goes at once, without a question.
        RecordingShell shell;
        selectOnly({"Empty"});
        list->runCommand(CmdItemDelete);
        waitForLoader();
        EXPECT_FALSE(exists("Empty.COL"));
        EXPECT_EQ(takeSaid(), "");
        // Removing an empty collection does not go through the shell runner at all, so nothing is
        // recorded.
        EXPECT_TRUE(RecordingShell::deleted().empty());
        EXPECT_EQ(rowOf("Empty"), -1);
    }
    {   // A row showing another entry's name deletes its own files only: C's row reads "B".
        RecordingShell shell;
        ItemFileEntry* c = entry("C");
        ASSERT_NE(c, nullptr);
        // The text is changed in the entry and in the control, so neither of them can lead the
        // command to C's files; only the path still says C.
        c->text = "B";
        list->setItemText(rowOf("C"), 0, "B");
        // A sound is added to show that companions are found from the path too. Were they looked
        // up by the shown name, B.bmp would be deleted and C.wav left behind.
        WriteBytes((scratch / "C.wav").c_str(), "sound of C");
        list->selectOnly(list->itemIndex(rowOf("C")), false);
        list->runCommand(CmdItemDelete);
        waitForLoader();
        const std::string question = takeSaid();
        EXPECT_NE(question.find("send \"C.ITM\" to the Recycle Bin"), std::string::npos) << question;
        // FOF_ALLOWUNDO is the shell's flag for using the Recycle Bin, which is what the question
        // promised.
        EXPECT_TRUE(RecordingShell::flags() & FOF_ALLOWUNDO);
        EXPECT_FALSE(exists("C.ITM"));
        EXPECT_FALSE(exists("C.wav"));
        EXPECT_TRUE(exists("B.bmp")) << "the collection's picture stays";
        EXPECT_TRUE(exists("B.COL"));
    }
    {   // Shift: the delete question, and gone for good through the real shell.
        // Held to the end of the block, so the key is down when the command looks at it. The
        // recording shell of the block before is gone by now.
        HeldKeys shift{VK_SHIFT};
        selectOnly({"A", "Tee"});
        list->runCommand(CmdItemDelete);
        waitForLoader();
        const std::string question = takeSaid();
        EXPECT_NE(question.find("delete these 2 items?"), std::string::npos) << question;
        for (const char* name : {"A.ITM", "A.bmp", "A.wav", "Tee.ITM"})
            EXPECT_FALSE(exists(name)) << name;
    }
    EXPECT_EQ(rowOf("A"), -1);
    EXPECT_EQ(rowOf("Tee"), -1);
    // The collection whose name C had borrowed is still listed.
    EXPECT_GE(rowOf("B"), 0);
}

TEST_F(ItemFileCommandsOnScreen, PasteAfterCutMovesCompanionsAndRefusesShortcuts)
{
    ScratchFolder other;
    ItemFolder otherFolder{"Other", other.path.c_str(), 1, nullptr};
    makeList();
    // Builds the background menu afresh for each call and reads whether the two paste entries are
    // enabled. For an entry that is missing GetMenuState returns all bits set, which counts as
    // disabled here.
    auto pasteStates = [this] {
        Menu* menu = Menu::constructPopup(0, list);
        list->fillBackgroundContextMenu(*menu);
        auto enabled = [menu](int id) {
            return !(GetMenuState(menu->handle(), UINT(id), MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));
        };
        // Both states are read before the menu is destroyed, since the handle is useless
        // afterwards.
        std::pair<bool, bool> states(enabled(CmdItemPaste), enabled(CmdItemPasteLinks));
        delete menu;
        return states;
    };
    EXPECT_EQ(pasteStates(), std::make_pair(false, false)) << "nothing remembered";

    selectOnly({"A"});
    // A copy leaves the files where they are, so pasting them and pasting shortcuts to them are
    // both offered.
    list->runCommand(CmdItemCopy);
    EXPECT_EQ(pasteStates(), std::make_pair(true, true));
    list->runCommand(CmdItemCut);
    EXPECT_EQ(pasteStates(), std::make_pair(true, false)) << "no shortcuts to files on the move";

    // The same list is moved to the second folder; what it remembers from the cut has to survive
    // that change.
    list->setFolder(&otherFolder, true);
    waitForLoader();
    // The command is run although its menu entry is disabled. It has to refuse by itself: a
    // shortcut to A.ITM would point at nothing once the cut file is moved.
    list->runCommand(CmdItemPasteLinks);
    EXPECT_FALSE(FileExists((other / "A.LNK").c_str()));
    EXPECT_TRUE(exists("A.ITM"));

    list->runCommand(CmdItemPaste);
    waitForLoader();
    for (const char* name : {"A.ITM", "A.bmp", "A.wav"}) {
        EXPECT_TRUE(FileExists((other / name).c_str())) << name;
        EXPECT_FALSE(exists(name)) << name;
    }
    EXPECT_TRUE(exists("B.bmp"));
    EXPECT_GE(rowOf("A"), 0);
    // After a cut has been pasted the list forgets it, because the remembered paths no longer
    // exist. That is also why both paste entries are disabled again.
    EXPECT_TRUE(list->clipboard().isEmpty());
    EXPECT_FALSE(list->clipboardCut());
    EXPECT_EQ(pasteStates(), std::make_pair(false, false));
}

// Breaking locks: offered to a user with the right, enabled only when a selected item has a lock beside it,
// and the confirmed locks go; without the right the entry is not there.
TEST_F(ItemFileCommandsOnScreen, BreakingLocksIsOfferedForHeldItemsAndRemovesTheConfirmedOnes)
{
    // The lock is a file beside the item with the item's name and the extension LOK; what it
    // contains does not matter here.
    WriteBytes((scratch / "A.LOK").c_str(), "held by someone");
    makeList();
    // Reports two things: present tells whether the menu has the entry at all, the result whether
    // it is enabled. The state is asked for only when the entry exists.
    auto breakState = [this](bool& present) {
        Menu* menu = Menu::constructPopup(0, list);
        list->fillItemContextMenu(*menu);
        present = menu->positionOf(CmdItemBreakLocks) >= 0;
        const bool enabled =
            present && !(GetMenuState(menu->handle(), UINT(CmdItemBreakLocks), MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));
        delete menu;
        return enabled;
    };
    bool present = false;
    selectOnly({"C"});
    EXPECT_FALSE(breakState(present)) << "C holds no lock";
    EXPECT_TRUE(present);
    // One locked item among the selected is enough to enable the entry.
    selectOnly({"A", "C"});
    EXPECT_TRUE(breakState(present));

    auto& rights = TheDatabaseHooks().hasRights;
    const auto kept = rights;
    // Grants each right except the one with the value 32, which is thus the one the entry depends
    // on.
    rights = [](unsigned mask) { return (mask & 32u) == 0; };
    breakState(present);
    // Put back right after the menu was read, so the command below runs with the user's rights as
    // they were. The selection is still A and C.
    rights = kept;
    EXPECT_FALSE(present) << "without the right the entry is not offered";

    list->runCommand(CmdItemBreakLocks);
    EXPECT_FALSE(exists("A.LOK")) << "the unattended question answers Yes";
    EXPECT_TRUE(exists("A.ITM"));
    EXPECT_NE(takeSaid().find("A"), std::string::npos) << "the holder was asked about";
}

TEST_F(ItemFileCommandsOnScreen, AHiddenItemStaysListedButIsNotCollected)
{
    // Hiding is offered inside a catalogue folder.
    CreateDirectoryA((scratch / "Bends.CAL").c_str(), nullptr);
    itemtests::WriteFixturePlainItem(scratch / "Bends.CAL/Bend 1.ITM", "Bend 1");
    itemtests::WriteFixturePlainItem(scratch / "Bends.CAL/Bend 2.ITM", "Bend 2");
    makeList();
    // The list goes into the folder, and the rows from here on are those inside Bends.CAL. The
    // loader has to finish before one of them can be selected.
    ASSERT_TRUE(list->openEntry(entry("Bends")));
    waitForLoader();
    selectOnly({"Bend 1"});
    Menu* menu = Menu::constructPopup(0, list);
    list->fillItemContextMenu(*menu);
    // This also proves that the entry is there: for a missing one GetMenuState sets all bits and
    // the result would not be 0.
    EXPECT_EQ(GetMenuState(menu->handle(), CmdItemHide, MF_BYCOMMAND) & MF_CHECKED, 0u);
    delete menu;

    list->runCommand(CmdItemHide);
    const String bend1 = scratch / "Bends.CAL/Bend 1.ITM";
    // Hiding is kept as the file's hidden attribute, so it holds for whoever else opens the
    // folder.
    EXPECT_TRUE(GetFileAttributesA(bend1.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_GE(rowOf("Bend 1"), 0);
    menu = Menu::constructPopup(0, list);
    list->fillItemContextMenu(*menu);
    EXPECT_NE(GetMenuState(menu->handle(), CmdItemHide, MF_BYCOMMAND) & MF_CHECKED, 0u);
    delete menu;

    // A second folder object on the same path, so the collecting reads the disk and does not
    // depend on the list shown.
    ItemFolder bends{"Bends", (scratch / "Bends.CAL").c_str(), 1, nullptr};
    DynPtrArray<JobItem> items;
    bends.collectItems(items, false, false, false, CollectFilter(), nullptr, false, true);
    ASSERT_EQ(items.count(), 1);
    EXPECT_STREQ(items.at(0)->itemName.c_str(), "Bend 2");
    // The array holds plain pointers to the loaded items, so they are deleted by hand.
    items.deleteAllObjects();

    // The command works as a switch: run again on the same selection it makes the file visible.
    list->runCommand(CmdItemHide);
    EXPECT_FALSE(GetFileAttributesA(bend1.c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

// The values of the item file's unlocked parameters in display order.
std::vector<double> UnlockedValues(const String& path)
{
    JobItem item;
    std::vector<double> values;
    if (!item.loadFromFile(path.c_str(), 0, 0, false) || !item.item)
        return values;
    // The order has to be built before parameterInOrder is asked; the result is how many
    // parameters are shown.
    const int shown = item.item->rebuildParameterOrder(1);
    for (int i = 0; i < shown; ++i)
        if (Parameter* p = item.item->parameterInOrder(i); p && !p->isLocked())
            values.push_back(p->value);
    return values;
}

TEST_F(ItemFileCommandsOnScreen, ADefinitionFileMakesItemsInsideTheFolderOnly)
{
    CreateDirectoryA((scratch / "Tapers.CAL").c_str(), nullptr);
    ASSERT_TRUE(itemtests::WriteFixtureFitting(scratch / "Tapers.CAL/Taper.ITM", 1217, 1));
    const std::vector<double> template_ = UnlockedValues(scratch / "Tapers.CAL/Taper.ITM");
    // X1 below gives two values, so a third one is needed to see that the rest comes from the
    // template.
    ASSERT_GE(template_.size(), 3u);
    const String definition = scratch / "catalogs.txt";
    WriteBytes(definition.c_str(),
               "; name, then the unlocked parameters\r\n"
               "X1,100,200\r\n"
               "Copy only\r\n"
               ",5\r\n"
               "..\\evil,1\r\n"
               "C:\\Windows\\odd,300\r\n"
               "Bad,abc\r\n"
               "Negative,-100\r\n"
               "Nothing,0\r\n"
               "Huge,1e300\r\n"
               "Second,100,-5\r\n");
    makeList();
    ASSERT_TRUE(list->openEntry(entry("Tapers")));
    waitForLoader();
    selectOnly({"Taper"});
    Menu* menu = Menu::constructPopup(0, list);
    list->fillItemContextMenu(*menu);
    // 0xFFFFFFFF is the answer for an entry that the menu does not have.
    EXPECT_NE(GetMenuState(menu->handle(), CmdItemFromDefinitionFile, MF_BYCOMMAND), 0xFFFFFFFFu);
    delete menu;

    testkit::Messages told;
    told.listen();
    EXPECT_EQ(list->createItemsFromDefinition(entry("Taper"), definition.c_str()), 3);
    std::vector<double> x1 = UnlockedValues(scratch / "Tapers.CAL/X1.itm");
    // The size is checked before the values, since the vector is empty when the file was not made.
    ASSERT_EQ(x1.size(), template_.size());
    EXPECT_EQ(x1[0], 100);
    EXPECT_EQ(x1[1], 200);
    // The line for X1 ends after two values; the third keeps what the template has.
    EXPECT_EQ(x1[2], template_[2]);
    EXPECT_EQ(UnlockedValues(scratch / "Tapers.CAL/Copy only.itm"), template_);
    // The colon and the backslashes of the name each become a dash, so "C:\Windows\odd" turns into
    // a plain file name in this folder and not into a path.
    EXPECT_TRUE(FileExists((scratch / "Tapers.CAL/C--Windows-odd.itm").c_str()));
    // Nothing outside the folder, and the two unusable lines named.
    EXPECT_FALSE(FileExists((scratch / "evil.itm").c_str()));
    EXPECT_FALSE(FileExists((scratch / "Tapers.CAL/..-evil.itm").c_str()));
    EXPECT_FALSE(FileExists((scratch / "Tapers.CAL/Bad.itm").c_str()));
    // The refusals come together in one message, not in one box per line.
    ASSERT_EQ(told.count(), 1u);
    EXPECT_NE(told[0].text.find("evil"), std::string::npos) << told[0].text;
    EXPECT_NE(told[0].text.find("Bad"), std::string::npos) << told[0].text;
    // Values no taper develops with: each line named with its number and the dimension, nothing written.
    JobItem taper;
    ASSERT_TRUE(taper.loadFromFile((scratch / "Tapers.CAL/Taper.ITM").c_str(), 0, 0, false));
    taper.item->rebuildParameterOrder(1);
    // The names of the first two dimensions are taken from the template itself, so the expected
    // texts do not depend on the language shown.
    String first, second;
    taper.item->parameterInOrder(0)->displayName(first);
    taper.item->parameterInOrder(1)->displayName(second);
    // Each entry pairs the line number with the dimension at fault. Second has a good first value,
    // 100, and fails on the second, -5, so the message must name the other dimension. The value
    // 1e300 is quoted as it was typed, the others as numbers.
    const struct {
        const char* name;
        int line;
        std::string dimension;
    } refused[] = {{"Negative", 8, std::string(first.c_str()) + " -100"},
                   {"Nothing", 9, std::string(first.c_str()) + " 0"},
                   {"Huge", 10, std::string(first.c_str()) + " \"1e300\""},
                   {"Second", 11, std::string(second.c_str()) + " -5"}};
    for (const auto& r : refused) {
        EXPECT_FALSE(FileExists((scratch / (std::string("Tapers.CAL/") + r.name + ".itm").c_str()).c_str())) << r.name;
        const std::string line = "line " + std::to_string(r.line) + ", \"" + r.name + "\"";
        const size_t at = told[0].text.find(line);
        ASSERT_NE(at, std::string::npos) << told[0].text;
        // The search starts at the line's own mention, so a dimension named for an earlier line
        // does not count.
        EXPECT_NE(told[0].text.find(r.dimension, at), std::string::npos) << told[0].text;
    }
    EXPECT_GE(rowOf("X1"), 0) << "the list shows the new items";

    // A second run asks before it replaces (the unattended box says yes).
    WriteBytes(definition.c_str(), "X1,150\n");
    takeSaid();
    // The result counts the replaced file like a new one.
    EXPECT_EQ(list->createItemsFromDefinition(entry("Taper"), definition.c_str()), 1);
    EXPECT_NE(takeSaid().find("\"X1.itm\" already exists"), std::string::npos);
    EXPECT_EQ(UnlockedValues(scratch / "Tapers.CAL/X1.itm")[0], 150);
}

// A 32 x 32 bitmap file of one colour.
void WritePicture(const String& path, COLORREF colour)
{
    std::unique_ptr<Bitmap> picture(Bitmap::constructDib(IntPoint(32, 32)));
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, picture->hbitmap());
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all{0, 0, 32, 32};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    // The bitmap is taken out of the device context before that is deleted and before the picture
    // is saved, since it should not be in use by a context then.
    SelectObject(dc, old);
    DeleteDC(dc);
    ASSERT_TRUE(picture->saveAs(path.c_str(), 24));
}

// A later last-write time than any the fixture gave, as another workstation's save would leave.
void TouchLater(const String& path, int seconds)
{
    // Permission to write attributes is enough for changing the time, and the sharing flags let
    // others keep the file open.
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    FILETIME time;
    GetSystemTimeAsFileTime(&time);
    ULARGE_INTEGER t{{time.dwLowDateTime, time.dwHighDateTime}};
    t.QuadPart += uint64_t(seconds) * 10000000u;
    time.dwLowDateTime = t.LowPart;
    time.dwHighDateTime = t.HighPart;
    // The creation and access times are passed as null and stay as they are.
    SetFileTime(file, nullptr, nullptr, &time);
    CloseHandle(file);
}

TEST_F(ItemFileCommandsOnScreen, PicturesAndSoundsAreFoundByTheirNamingRules)
{
    CreateDirectoryA((scratch / "Bends.CAL").c_str(), nullptr);
    WritePicture(scratch / "Bends.CAL/Bends.bmp", RGB(0, 0, 255));
    // The shortcut has no sound of its own at first, so its target A is asked.
    testkit::WriteShortcut((scratch / "Link.LNK").c_str(), (scratch / "A.ITM").c_str());
    makeList();

    // The picture beside the item; none beside C; a catalogue folder's from inside it.
    EXPECT_EQ(ItemFileList::picturePath(*entry("A")).comparePath((scratch / "A.bmp").c_str()), 0);
    // The picture path is returned even when no such file exists, whereas a missing sound gives an
    // empty text; callers have to test the two differently.
    EXPECT_FALSE(FileExists(ItemFileList::picturePath(*entry("C")).c_str()));
    EXPECT_EQ(ItemFileList::picturePath(*entry("Bends")).comparePath((scratch / "Bends.CAL/Bends.bmp").c_str()), 0);
    // A shortcut without its own sound plays its target's; C has none.
    EXPECT_EQ(ItemFileList::soundPath(*entry("Link")).comparePath((scratch / "A.wav").c_str()), 0);
    EXPECT_STREQ(ItemFileList::soundPath(*entry("C")).c_str(), "");
    // Once a sound lies beside the shortcut it comes before the target's.
    WriteBytes((scratch / "Link.wav").c_str(), "its own");
    EXPECT_EQ(ItemFileList::soundPath(*entry("Link")).comparePath((scratch / "Link.wav").c_str()), 0);
}

TEST_F(ItemFileCommandsOnScreen, APictureIsLoadedWhenNewOrChangedAndNeverFromAFileThatIsNoBitmap)
{
    // Written before the list is made, so the first pass of the loader finds it.
    WritePicture(scratch / "C.bmp", RGB(255, 0, 0));
    makeList();
    // A.bmp holds text: the kind's icon stays. C shows its picture, after the kinds' images.
    EXPECT_EQ(list->itemImage(rowOf("A")), ItemFileItem);
    EXPECT_EQ(list->itemImage(rowOf("Tee")), ItemFileItem);
    EXPECT_EQ(list->itemImage(rowOf("B")), ItemFileCollection);
    const int shown = list->itemImage(rowOf("C"));
    // The images of the kinds and the waiting image come first, so an index beyond them is a
    // picture loaded from a file.
    EXPECT_GT(shown, ItemFileWaitingImage);

    // Taken before the refresh and used after it: the test relies on refresh(false) keeping the
    // entry object of a row that is still there.
    ItemFileEntry* c = entry("C");
    // loadPicture returns a bitmap only if the file is new or changed since it was last loaded,
    // and null otherwise. The caller owns what it gets.
    std::unique_ptr<Bitmap> again(ItemFileList::loadPicture(*c, nullptr));
    EXPECT_EQ(again, nullptr) << "unchanged since the loader's pass";
    WritePicture(scratch / "C.bmp", RGB(0, 255, 0));
    // The new file could carry nearly the same time as the old one, so the time is set five
    // seconds ahead to make the change certain to be noticed.
    TouchLater(scratch / "C.bmp", 5);
    list->refresh(false);
    waitForLoader();
    EXPECT_EQ(list->itemImage(rowOf("C")), shown) << "replaced in place";
    again.reset(ItemFileList::loadPicture(*c, nullptr));
    EXPECT_EQ(again, nullptr) << "the changed picture was taken by the pass";

    // A picture that appears later gets an image of its own.
    WritePicture(scratch / "Tee.bmp", RGB(0, 0, 0));
    list->refresh(false);
    waitForLoader();
    // Tee had the icon of its kind until now. Its image must be a new one and not share C's place,
    // or a later change of one picture would alter both rows.
    EXPECT_GT(list->itemImage(rowOf("Tee")), ItemFileWaitingImage);
    EXPECT_NE(list->itemImage(rowOf("Tee")), shown);
}

// The images folder of the test, the pictures the list opened, and the program paths put back after.
struct PictureEditing {
    // Replaces the program's paths by the given images folder alone. The list of opened pictures
    // is cleared here, so each test counts from zero.
    explicit PictureEditing(const String& images)
    {
        ProgramPaths& paths = TheProgramPaths();
        paths.reset();
        paths.addPath(PathImages, images.c_str());
        paths.loaded = 1;
        opened().clear();
        previous = SetItemPictureOpener(&record);
    }
    ~PictureEditing()
    {
        SetItemPictureOpener(previous);
        TheProgramPaths().reset();
    }
    static std::vector<std::string>& opened()
    {
        static std::vector<std::string> list;
        return list;
    }
    // Stands in for the opening of a picture: the path is written down, no program is started, and
    // 1 reports success.
    static int record(Window*, const char* path)
    {
        opened().push_back(path);
        return 1;
    }
    ItemPictureOpener previous;
};

// The picture path the item file itself names, read afresh.
String StoredPicture(const String& itemPath)
{
    JobItem item;
    item.loadFromFile(itemPath.c_str(), 0, 0, false);
    return item.iconPath(itemPath.c_str());
}

TEST_F(ItemFileCommandsOnScreen, EditingAPictureMakesItFromTheBlankAndOpensOnlyBitmaps)
{
    const String images = scratch / "images";
    CreateDirectoryA(images.c_str(), nullptr);
    WritePicture(images.plus("/blank.bmp"), RGB(255, 255, 255));
    WritePicture(scratch / "A.bmp", RGB(10, 20, 30));
    WriteBytes((scratch / "x.exe").c_str(), "MZ not a picture");
    {   // An item file naming a program as its picture.
        JobItem item;
        item.loadFromFile((scratch / "C.ITM").c_str(), 0, 0, false);
        // The file exists, so the refusal further down has to come from what kind of file it is
        // and not from a missing picture.
        item.storedIconPath = scratch / "x.exe";
        ASSERT_TRUE(item.saveToFile((scratch / "C.ITM").c_str(), 0));
    }
    PictureEditing editing(images);
    makeList();

    // Tee has no picture: the blank becomes its picture in the images folder, and the item file says so.
    selectOnly({"Tee"});
    // Three effects are checked: the blank is copied under the item's name, the item file names
    // the copy, and the copy is what is opened.
    list->runCommand(CmdItemEditPicture);
    const String teePicture = images.plus("/Tee.bmp");
    EXPECT_TRUE(FileExists(teePicture.c_str()));
    EXPECT_EQ(StoredPicture(scratch / "Tee.ITM").comparePath(teePicture.c_str()), 0);
    // The count is asserted first because the next line reads the newest entry by its index.
    ASSERT_EQ(PictureEditing::opened().size(), 1u);
    EXPECT_EQ(String(PictureEditing::opened()[0].c_str()).comparePath(teePicture.c_str()), 0);

    // A's picture lies beside it: opened as it is, unless Left Ctrl and Shift move it to the images folder.
    selectOnly({"A"});
    list->runCommand(CmdItemEditPicture);
    ASSERT_EQ(PictureEditing::opened().size(), 2u);
    EXPECT_EQ(String(PictureEditing::opened()[1].c_str()).comparePath((scratch / "A.bmp").c_str()), 0);
    {
        // The keys are held for this one command. Afterwards the item file names the picture in
        // the images folder, so later edits would open that one.
        HeldKeys keys{VK_LCONTROL, VK_SHIFT};
        list->runCommand(CmdItemEditPicture);
    }
    EXPECT_TRUE(FileExists(images.plus("/A.bmp").c_str()));
    EXPECT_EQ(StoredPicture(scratch / "A.ITM").comparePath(images.plus("/A.bmp").c_str()), 0);
    EXPECT_EQ(PictureEditing::opened().size(), 3u);

    // The program is told about, not started.
    selectOnly({"C"});
    takeSaid();
    list->runCommand(CmdItemEditPicture);
    // Still three: the refused picture did not reach the opener, and the message names the file
    // instead.
    EXPECT_EQ(PictureEditing::opened().size(), 3u);
    EXPECT_NE(takeSaid().find("x.exe"), std::string::npos);

    // Without a blank in the images folder a collection gets a plain bitmap beside it.
    DeleteFileA(images.plus("/blank.bmp").c_str());
    selectOnly({"B"});
    // The fixture's B.bmp is only text, and it would count as an existing picture; it goes so that
    // the collection has none.
    DeleteFileA((scratch / "B.bmp").c_str());
    list->runCommand(CmdItemEditPicture);
    // Loading the file back shows that a real bitmap was written, 64 by 64 in size.
    std::unique_ptr<Bitmap> made(Bitmap::constructFromFile((scratch / "B.bmp").c_str(), false, false));
    ASSERT_TRUE(made && made->hbitmap());
    EXPECT_EQ(made->size().x, 64);
    EXPECT_EQ(made->size().y, 64);
    EXPECT_EQ(PictureEditing::opened().size(), 4u);
}

// A wave file of a few silent samples, its last byte telling it apart.
std::string SmallWave(char mark)
{
    std::string data(8, '\0');
    data.back() = mark;
    // The numbers of a wave file have their lowest byte first, so 44 is written as the bytes 44,
    // 0, 0, 0 whatever the machine.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    return "RIFF" + u32(uint32_t(36 + data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) +
           u32(8000) + u16(1) + u16(8) + "data" + u32(uint32_t(data.size())) + data;
}

// Opened in binary mode, so no line ends are changed on reading. A missing file gives an empty
// text, which equals no SmallWave.
std::string FileBytes(const String& path)
{
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[256];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            bytes.append(buffer, n);
        std::fclose(f);
    }
    return bytes;
}

TEST_F(ItemFileCommandsOnScreen, EditingASoundStartsFromTheBlankAndCopiesAChosenFileUnderTheItemsName)
{
    const String database = scratch / "database";
    CreateDirectoryA(database.c_str(), nullptr);
    CreateDirectoryA((scratch / "sounds").c_str(), nullptr);
    // The chosen file lies outside the catalogue folder itself and has its own mark, so a copy can
    // be told from the blank.
    const String bell = scratch / "sounds/bell.wav";
    WriteBytes(bell.c_str(), SmallWave('b'));
    // B.ITM beside the collection B.COL: B.wav would be the sound of both.
    itemtests::WriteFixturePlainItem(scratch / "B.ITM", "B plain");
    ProgramPaths& paths = TheProgramPaths();
    paths.reset();
    paths.addPath(PathDatabase, database.c_str());
    paths.loaded = 1;
    // A plain child in the multimedia window's place, remembering the file it was made on.
    static std::vector<std::string> madeOn;
    madeOn.clear();
    // The maker is replaced when the object is made and put back when it goes, also when an
    // assertion leaves the test early.
    struct Stand {
        SoundWindowMaker previous = SetSoundWindowMaker([](HWND parent, const char* path) {
            madeOn.push_back(path);
            return CreateWindowA("STATIC", path, WS_CHILD | WS_VISIBLE, 0, 0, 300, 40, parent, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        });
        ~Stand() { SetSoundWindowMaker(previous); }
    } stand;
    makeList();

    // No blank sound to start from: told, nothing made.
    selectOnly({"Tee"});
    takeSaid();
    list->runCommand(CmdItemEditSound);
    EXPECT_NE(takeSaid().find("blank.wav"), std::string::npos);
    EXPECT_FALSE(exists("Tee.wav"));

    // The blank is marked '0' and the chosen file 'b', so the contents of the result tell which of
    // them was used.
    WriteBytes(database.plus("/blank.wav").c_str(), SmallWave('0'));
    struct Case {
        const char* row;
        const char* chosen;   // "" Cancel
        const char* sound;    // the row's sound afterwards, "" none
    };
    // The cases build on each other: after the first, Tee must have no sound again, and the second
    // starts from the blank once more.
    const Case cases[] = {
        {"Tee", "", ""},   // the blank copied for the dialog goes again on Cancel
        {"Tee", "sounds/bell.wav", "b"},
        {"A", "sounds/bell.wav", "b"},   // over its own sound only
    };
    for (const Case& c : cases) {
        selectOnly({c.row});
        // An empty path stands for Cancel in the step below.
        const String chosen = *c.chosen ? scratch / c.chosen : String();
        bool shown = false;
        ModalScript script;
        script.then([&] {
            HWND dialog = ShownThreadDialog(nullptr);
            if (!dialog || !GetDlgItem(dialog, ItemSoundDialog::ItemChoose))
                return false;
            auto* sound = dynamic_cast<ItemSoundDialog*>(WindowFromHandle(dialog));
            // The flag needs both the dialog object and its sound window, so a dialog without the
            // window fails the check.
            shown = sound && sound->mediaWindow();
            if (std::string(c.row) == "A")
                TakeScreenshot("item_sound_dialog", [](int ms) { PumpMessages(ms); });
            if (sound && !chosen.isEmpty()) {
                sound->choose(chosen.c_str());
                ClickItem(dialog, IDOK);
            } else {
                ClickItem(dialog, IDCANCEL);
            }
            return true;
        });
        script.start();
        list->runCommand(CmdItemEditSound);
        script.stop();
        EXPECT_TRUE(script.finished()) << c.row;
        EXPECT_TRUE(shown) << c.row;
        EXPECT_EQ(takeSaid(), "") << c.row;
        const std::string own = std::string(c.row) + ".wav";
        if (*c.sound) {
            const std::string bytes = FileBytes(scratch / own.c_str());
            EXPECT_EQ(bytes, SmallWave(*c.sound)) << c.row;
        } else {
            // The file made from the blank for the dialog must not be left behind as if the user
            // had chosen it.
            EXPECT_FALSE(exists(own.c_str())) << c.row;
        }
        // Choosing copies the file; it is neither moved nor written to.
        EXPECT_EQ(FileBytes(bell), SmallWave('b')) << "the chosen file stays where it was";
        ASSERT_FALSE(madeOn.empty());
        // The first window matters here, since choosing another file may make further ones.
        EXPECT_EQ(String(madeOn.front().c_str()).comparePath((scratch / own.c_str()).c_str()), 0)
            << "the window opens on the item's own sound";
        madeOn.clear();
    }

    // The collection's sound is not an item's to change.
    list->selectOnly(-1, false);
    // The row is found by kind and file name. rowOf stops at the first row of a name, and for B
    // that may be the collection.
    for (int row = 0; row < list->itemCount(); ++row) {
        const ItemFileEntry* at = list->entryAt(row);
        if (at->kind == ItemFileItem && FileNamePart(at->path.c_str(), false).equals(String("B.ITM")))
            list->selectItems(list->itemIndex(row), false);
    }
    ASSERT_NE(list->selectedEntry(), nullptr);
    takeSaid();
    list->runCommand(CmdItemEditSound);
    // The refusal names the file that both would share, and no B.wav is made.
    EXPECT_NE(takeSaid().find("B.wav"), std::string::npos);
    EXPECT_FALSE(exists("B.wav"));
    paths.reset();
}

TEST_F(ItemFileCommandsOnScreen, ACollectionsPropertiesGiveItsItemFilesTheValuesUnderTheirLocks)
{
    makeList();
    struct Case {
        bool accept;
        const char* pallet;   // of the collection's item file afterwards
    };
    // Cancel comes first because both passes work on the same file: after OK the pallet is P7 and
    // a later Cancel could not show that nothing was written.
    for (const Case c : {Case{false, ""}, Case{true, "P7"}}) {
        selectOnly({"B"});
        bool locked = false;
        ModalScript script;
        script.then([&] {
            HWND sheet = ShownThreadDialog(nullptr);
            HWND page = nullptr;
            // The page is a child window of the sheet. It is recognised by its pallet field, as
            // the sheet may have other children.
            for (HWND child = sheet ? GetWindow(sheet, GW_CHILD) : nullptr; child && !page;
                 child = GetWindow(child, GW_HWNDNEXT))
                if (GetDlgItem(child, ItemCollectionPage::PalletId))
                    page = child;
            if (!page)
                return false;
            // Read while the sheet is up; after the command the lock must be gone, whichever
            // button was pressed.
            locked = FileExists((scratch / "B.COL/In B.LOK").c_str());
            // The value is typed in the Cancel pass too, so that pass proves the text is thrown
            // away.
            SetDlgItemTextA(page, ItemCollectionPage::PalletId, "P7");
            if (c.accept)
                TakeScreenshot("collection_properties", [](int ms) { PumpMessages(ms); });
            ClickItem(sheet, c.accept ? IDOK : IDCANCEL);
            return true;
        });
        script.start();
        list->runCommand(CmdItemProperties);
        script.stop();
        EXPECT_TRUE(script.finished());
        EXPECT_TRUE(locked) << "the item file is locked while the page shows";
        EXPECT_FALSE(exists("B.COL/In B.LOK"));
        // A fresh object is loaded from the collection's item file, since the command is meant to
        // change the file itself.
        JobItem item;
        ASSERT_TRUE(item.loadFromFile((scratch / "B.COL/In B.ITM").c_str(), 0, 0, false));
        EXPECT_STREQ(item.pallet.c_str(), c.pallet) << (c.accept ? "OK" : "Cancel");
    }
}

TEST_F(ItemFileCommandsOnScreen, TheMaterialDialogGivesItsChoiceOnlyToItemsThatLackOne)
{
    // Three situations: an item without a material, one with material 1 and gauge 2 already, and
    // one with no fitting in it, which uses no material.
    JobItem lacking, chosen, plain;
    lacking.setItem(itemtests::MakeFixtureFitting(1217, 1));
    chosen.setItem(itemtests::MakeFixtureFitting(1010, 40));
    chosen.material = 1;
    chosen.gauge = 2;
    plain.itemName = "no material used";
    // The list holds four pointers, one of them null. The text counts three, so the null is passed
    // over.
    MaterialGaugeDialog dialog(&host, -1, -1, std::vector<JobItem*>{&lacking, nullptr, &chosen, &plain});
    EXPECT_EQ(std::string(dialog.countText().c_str()).rfind("1/3 ", 0), 0u) << dialog.countText().c_str();

    // OK without a choice keeps the dialog open; Cancel leaves every item as it was.
    bool stayed = false;
    ModalScript script;
    script
        .then([] {
            HWND shown = ShownThreadDialog(nullptr);
            if (!shown || !GetDlgItem(shown, MaterialGaugeDialog::ItemChoice))
                return false;
            TakeScreenshot("material_gauge_dialog", [](int ms) { PumpMessages(ms); });
            // Confirms with nothing chosen. The next step must still find the dialog and then
            // cancels it.
            ClickItem(shown, IDOK);
            return true;
        })
        .then([&stayed] {
            HWND shown = ShownThreadDialog(nullptr);
            stayed = shown && GetDlgItem(shown, MaterialGaugeDialog::ItemChoice);
            if (shown)
                ClickItem(shown, IDCANCEL);
            return true;
        });
    script.start();
    dialog.run(1);
    script.stop();
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(stayed);
    EXPECT_EQ(lacking.material, -1);

    // The choice is put straight into the dialog object, after its window has closed, so
    // applyChoice is tested without the controls.
    dialog.material = 3;
    dialog.gauge = 4;
    // The result is the number of items changed: one, as chosen has a material and plain uses
    // none.
    EXPECT_EQ(dialog.applyChoice(), 1);
    EXPECT_EQ(lacking.material, 3);
    EXPECT_EQ(lacking.gauge, 4);
    // The material goes down to the parts of the item as well; insulation is left out of the
    // check.
    for (JobPart* part : lacking.parts)
        if (part && !part->isInsulation())
            EXPECT_EQ(part->material, 3);
    EXPECT_EQ(chosen.material, 1);
    EXPECT_EQ(chosen.gauge, 2);
    EXPECT_LT(plain.material, 0) << "an item that uses no material keeps none";
}

// Where each item menu entry stands among its neighbours, and whether it is enabled (-1: not in the menu).
struct ItemMenuState {
    int position;
    bool enabled;
};

// The position is looked up first, because the state of a missing entry would have all bits set
// and could be misread.
ItemMenuState MenuEntry(Menu& menu, int id)
{
    const int position = menu.positionOf(id);
    if (position < 0)
        return {-1, false};
    return {position, !(GetMenuState(menu.handle(), UINT(id), MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED))};
}

TEST_F(ItemFileCommandsOnScreen, TheItemMenuOffersEachCommandForTheRowsItTakes)
{
    testkit::WriteShortcut((scratch / "Link.LNK").c_str(), (scratch / "A.ITM").c_str());
    // The feature bit adds the sound and job item entries; the end of the test makes a list
    // without it.
    makeList(ItemFileSounds);
    struct Case {
        std::initializer_list<const char*> rows;
        bool sound, picture, jobItem, settings;
    };
    // The flags tell which entries are enabled for the rows: sound, picture, job item and
    // settings, in this order.
    const Case cases[] = {
        {{"Tee"}, true, true, true, true},
        {{"Link"}, false, true, true, true},        // a shortcut's sound is its target's
        {{"Tee", "A"}, false, false, false, true},  // several: only the commands that take them all
        {{"B"}, true, true, false, false},          // a collection is no job item
        {{"B", "Tee"}, false, false, false, true},
    };
    for (const Case& c : cases) {
        selectOnly(c.rows);
        std::unique_ptr<Menu> menu(Menu::constructPopup(0, list));
        list->fillItemContextMenu(*menu);
        const std::string label = std::string(*c.rows.begin()) + (c.rows.size() > 1 ? " and more" : "");
        const ItemMenuState sound = MenuEntry(*menu, CmdItemEditSound);
        const ItemMenuState picture = MenuEntry(*menu, CmdItemEditPicture);
        const ItemMenuState jobItem = MenuEntry(*menu, CmdItemEditJobItem);
        const ItemMenuState settings = MenuEntry(*menu, CmdItemSettingsBatch);
        const ItemMenuState properties = MenuEntry(*menu, CmdItemProperties);
        EXPECT_EQ(sound.enabled, c.sound) << label;
        EXPECT_EQ(picture.enabled, c.picture) << label;
        EXPECT_EQ(jobItem.enabled, c.jobItem) << label;
        EXPECT_EQ(settings.enabled, c.settings) << label;
        // Sound, picture, a separator, the job item; then the settings of several and the properties.
        EXPECT_EQ(picture.position, sound.position + 1) << label;
        EXPECT_EQ(jobItem.position, picture.position + 2) << label;
        EXPECT_EQ(settings.position, jobItem.position + 2) << label;
        EXPECT_EQ(properties.position, settings.position + 1) << label;
    }
    // Without the list's feature bit the picture stands alone.
    DestroyWindow(list->handle());
    makeList(0);
    selectOnly({"Tee"});
    std::unique_ptr<Menu> menu(Menu::constructPopup(0, list));
    list->fillItemContextMenu(*menu);
    EXPECT_EQ(MenuEntry(*menu, CmdItemEditSound).position, -1);
    EXPECT_EQ(MenuEntry(*menu, CmdItemEditJobItem).position, -1);
    EXPECT_TRUE(MenuEntry(*menu, CmdItemEditPicture).enabled);
}

// The item file's barcode product, written first by the test and read back after a command.
int StoredProduct(const String& path)
{
    JobItem item;
    return item.loadFromFile(path.c_str(), 0, 0, false) ? int(item.terminalProduct) : -1;
}

// Loads the item, changes the one value and saves it again, so the rest of the file stays as it
// was.
void StoreProduct(const String& path, int product)
{
    JobItem item;
    ASSERT_TRUE(item.loadFromFile(path.c_str(), 0, 0, false));
    item.terminalProduct = product;
    ASSERT_TRUE(item.saveToFile(path.c_str(), 0));
}

TEST_F(ItemFileCommandsOnScreen, TheSettingsOfSeveralItemsGoToEveryChosenItemFileUnderItsLock)
{
    struct Case {
        bool accept;
        bool heldElsewhere;   // A's lock is another user's
        int tee, a;           // their products afterwards
    };
    const Case cases[] = {
        {false, false, 3, 5},
        {true, false, 0, 0},
        {true, true, 0, 5},   // A is left out and told about; Tee still takes the choice
    };
    for (const Case& c : cases) {
        // Written anew for each case, since an accepted case leaves 0 in the files. C gets a
        // product too, to show that an item not selected is left alone.
        StoreProduct(scratch / "Tee.ITM", 3);
        StoreProduct(scratch / "A.ITM", 5);
        StoreProduct(scratch / "C.ITM", 3);
        if (c.heldElsewhere)
            WriteBytes((scratch / "A.LOK").c_str(), "held by someone");
        makeList(ItemFileSounds);
        // The collection among the rows is no item of the batch.
        selectOnly({"Tee", "A", "B"});
        takeSaid();
        bool locked = false;
        int shownProduct = 0;
        ModalScript script;
        script.then([&] {
            HWND dialog = ShownThreadDialog(nullptr);
            if (!dialog || !GetDlgItem(dialog, TerminalAssignmentDialog::ItemProduct))
                return false;
            // The batch takes its own locks before the dialog is shown, and Tee is free in each of
            // the cases.
            locked = exists("Tee.LOK");
            if (auto* batch = dynamic_cast<TerminalAssignmentDialog*>(WindowFromHandle(dialog)))
                shownProduct = batch->product;
            if (c.accept && !c.heldElsewhere)
                TakeScreenshot("item_settings_batch", [](int ms) { PumpMessages(ms); });
            // "None" is the list's first entry.
            SendDlgItemMessageA(dialog, TerminalAssignmentDialog::ItemProduct, CB_SETCURSEL, 0, 0);
            ClickItem(dialog, c.accept ? IDOK : IDCANCEL);
            return true;
        });
        script.start();
        list->runCommand(CmdItemSettingsBatch);
        script.stop();
        const std::string label = std::string(c.accept ? "OK" : "Cancel") + (c.heldElsewhere ? ", A held" : "");
        EXPECT_TRUE(script.finished()) << label;
        EXPECT_TRUE(locked) << label;
        // Tee has 3 and A has 5, so with both in the batch the dialog shows the mark for several
        // values. With A held elsewhere only Tee is left and its 3 is shown.
        EXPECT_EQ(shownProduct, c.heldElsewhere ? 3 : int(TerminalAssignmentDialog::SeveralValues)) << label;
        EXPECT_EQ(StoredProduct(scratch / "Tee.ITM"), c.tee) << label;
        EXPECT_EQ(StoredProduct(scratch / "A.ITM"), c.a) << label;
        EXPECT_EQ(StoredProduct(scratch / "C.ITM"), 3) << label << ": C was not chosen";
        EXPECT_FALSE(exists("Tee.LOK")) << label;
        // A lock that the command did not take must not be removed by it.
        EXPECT_EQ(exists("A.LOK"), c.heldElsewhere) << label << ": another user's lock stays";
        EXPECT_EQ(takeSaid().find(DictionaryText(4839)) != std::string::npos, c.heldElsewhere) << label;
        // The foreign lock is cleared away, so it cannot hold A in a later case.
        DeleteFileA((scratch / "A.LOK").c_str());
        DestroyWindow(list->handle());
        // Set to null so that TearDown does not destroy the same window a second time.
        list = nullptr;
        PumpMessages(10);
    }
}

// An optional field of the shop's own, offered to single items by hand, for as long as the test runs.
struct OptionalItemField {
    // Adds the field to the database's definitions of item fields, which are shared by the whole
    // program; the destructor must therefore take out exactly this one.
    explicit OptionalItemField(int number)
    {
        definitions = ItemFieldDefinitions(GetDatabase());
        auto* field = new CustomFieldDefinition(CustomFieldText);
        field->name = "Damper tag";
        field->optional = 1;
        field->defaultValue.fieldNumber = number;
        field->defaultValue.setText("none");
        // The pointer returned is kept, because it is what the destructor looks the definition up
        // by.
        added = definitions->definitions.insertAt(field, -1);
    }
    ~OptionalItemField()
    {
        definitions->definitions.eraseValue(added, true);
    }
    CustomFieldDefinitions* definitions = nullptr;
    CustomFieldDefinition* added = nullptr;
};

TEST_F(ItemFileCommandsOnScreen, AFieldGivenOnTheItemsOwnFieldsPageReadsBackFromTheItemFile)
{
    constexpr int FieldNumber = 57;
    OptionalItemField field(FieldNumber);
    makeList(ItemFileSounds);
    struct Case {
        int command;
        bool accept;
    };
    // Properties are tried on Tee and Edit Job Item on A. For each of the two Cancel comes before
    // OK, so the file cannot hold the field from an earlier pass when Cancel is checked.
    const Case cases[] = {
        {CmdItemProperties, false}, {CmdItemProperties, true}, {CmdItemEditJobItem, false}, {CmdItemEditJobItem, true}};
    for (const Case& c : cases) {
        const std::string label = std::string(c.command == CmdItemProperties ? "properties" : "job item") +
                                  (c.accept ? ", OK" : ", Cancel");
        const char* row = c.command == CmdItemProperties ? "Tee" : "A";
        selectOnly({row});
        const String path = scratch / (std::string(row) + ".ITM").c_str();
        const String lock = scratch / (std::string(row) + ".LOK").c_str();
        bool locked = false;
        bool pressed = false;
        std::string caption;
        // Edit Job Item's sheet has its own tabs (for its Default button); the properties' is the system's.
        const bool ownTabs = c.command == CmdItemEditJobItem;
        // The two kinds of sheet are found and answered in different ways; these two helpers hide
        // that from the steps below.
        auto shownSheet = [&] { return ownTabs ? ShownThreadSheet(nullptr) : ShownThreadDialog(nullptr); };
        // The button is pressed by a queued message, so the step can return before the sheet
        // begins to close.
        auto press = [&](HWND sheet, bool ok) {
            if (ownTabs)
                QueueClickOnItem(sheet, ok ? IDOK : IDCANCEL);
            else
                PostMessageA(sheet, PSM_PRESSBUTTON, ok ? PSBTN_OK : PSBTN_CANCEL, 0);
        };
        ModalScript script;
        script.then([&] {
            HWND sheet = shownSheet();
            if (!sheet)
                return false;
            // The item's own fields are the sheet's last page, made when its tab is first shown.
            auto* shown = dynamic_cast<PropertySheet*>(WindowFromHandle(sheet));
            if (!shown || shown->pageCount() < 2)
                return false;
            // Showing the last tab creates its page, and the short wait lets that happen before
            // the page is used.
            shown->selectPage(shown->pageCount() - 1, true);
            PumpMessages(20);
            auto* page = dynamic_cast<CustomFieldItemPage*>(shown->lastPage());
            if (page && !page->definitionList())
                return false;
            if (!page)
                return false;
            char text[200] = {};
            GetWindowTextA(sheet, text, sizeof text);
            caption = text;
            locked = FileExists(lock.c_str());
            // The first definition offered is selected and added to the item.
            page->definitionList()->selectItems(page->definitionList()->itemIndex(0), false);
            EXPECT_TRUE(page->addChosen()) << label;
            if (c.accept && c.command == CmdItemEditJobItem)
                TakeScreenshot("item_edit_job_item", [](int ms) { PumpMessages(ms); });
            press(sheet, c.accept);
            pressed = true;
            return true;
        });
        // A sheet that refused its OK is still shown: it is cancelled, and the test says so.
        bool refused = false;
        int waited = 0;
        // Waits for the sheet to close. The first 49 calls that still find it ask for another try;
        // the 50th cancels it, because runCommand would otherwise never return.
        script.then([&] {
            HWND sheet = shownSheet();
            if (!sheet)
                return true;
            if (++waited < 50)
                return false;
            char text[200] = {};
            GetWindowTextA(sheet, text, sizeof text);
            fprintf(stderr, "still shown: '%s'\n", text);
            refused = true;
            press(sheet, false);
            return true;
        });
        script.start();
        list->runCommand(c.command);
        script.stop();
        EXPECT_TRUE(pressed) << label;
        EXPECT_FALSE(refused) << label;
        EXPECT_TRUE(locked) << label;
        EXPECT_NE(caption.find(row), std::string::npos) << label << ": " << caption;
        EXPECT_FALSE(FileExists(lock.c_str())) << label;
        JobItem item;
        ASSERT_TRUE(item.loadFromFile(path.c_str(), 0, 0, false)) << label;
        const CustomFieldValue* value = item.customValues.findByNumber(FieldNumber);
        // The field has to be in the file after OK and absent after Cancel. Its text "none" is the
        // default of the definition, as nothing was typed.
        EXPECT_EQ(value != nullptr, c.accept) << label;
        if (value)
            EXPECT_STREQ(value->asText().c_str(), "none") << label;
    }
}

// Edit Job Item opens on the item's own record fields: a field taken away is kept in the item file, the
// other values stay; Default then gives the choice up, so the file holds none again.
TEST_F(ItemFileCommandsOnScreen, EditJobItemKeepsTheItemsOwnFieldsUntilDefaultGivesThemUp)
{
    makeList(ItemFileSounds);
    selectOnly({"A"});
    const String path = scratch / "A.ITM";
    // The ids of the fields stored in the item file, or the single value -1 when the item has no
    // choice of its own. An empty result would mean a choice without fields, which is something
    // else.
    auto ownFields = [&] {
        JobItem item;
        std::vector<int> ids;
        EXPECT_TRUE(item.loadFromFile(path.c_str(), 0, 0, false));
        if (!item.ownFields)
            return std::vector<int>{-1};
        item.ownFields->fieldIds(ids);
        return ids;
    };
    EXPECT_EQ(ownFields(), std::vector<int>{-1}) << "a catalogue item starts with none";
    // Declared outside the loop, since it is filled while the sheet is open and compared after it
    // has closed.
    std::vector<int> offered;
    // The first pass makes a choice and the second gives it up, so the order cannot be turned
    // round.
    for (bool giveUp : {false, true}) {
        ModalScript script;
        script.then([&] {
            HWND sheet = ShownThreadSheet(nullptr);
            auto* shown = sheet ? dynamic_cast<PropertySheet*>(WindowFromHandle(sheet)) : nullptr;
            auto* choice = shown ? dynamic_cast<SelectionDialog*>(shown->firstPage()) : nullptr;
            // The page object may exist before its window does; the step waits for the window, as
            // the messages below go to its controls.
            if (!choice || !choice->handle())
                return false;
            if (giveUp) {
                QueueClickOnItem(sheet, 1225);
                // The click is only queued, so it is let through here before OK is queued behind
                // it.
                PumpMessages(10);
            } else {
                // Taken before the removal, as it is the full set that the result is compared
                // with.
                choice->workingSet().fieldIds(offered);
                // Setting the selection by message does not notify the dialog, so the change
                // notice is sent by hand on the next line.
                SendDlgItemMessageA(choice->handle(), SelectionDialog::ItemColumns, LB_SETCURSEL, 0, 0);
                SendMessageA(choice->handle(), WM_COMMAND,
                             MAKEWPARAM(SelectionDialog::ItemColumns, LBN_SELCHANGE),
                             reinterpret_cast<LPARAM>(GetDlgItem(choice->handle(), SelectionDialog::ItemColumns)));
                QueueClickOnItem(choice->handle(), SelectionDialog::ItemRemove);
                PumpMessages(10);
            }
            QueueClickOnItem(sheet, IDOK);
            return true;
        });
        script.start();
        list->runCommand(CmdItemEditJobItem);
        script.stop();
        EXPECT_TRUE(script.finished()) << giveUp;
        PumpMessages(20);
        if (giveUp) {
            EXPECT_EQ(ownFields(), std::vector<int>{-1}) << "Default gives the choice up";
        } else {
            ASSERT_GT(offered.size(), 1u);
            // The entry removed was the first, so fields {a, b, c} must be stored as {b, c}, in
            // the same order.
            EXPECT_EQ(ownFields(), std::vector<int>(offered.begin() + 1, offered.end()))
                << "the item keeps the fields without the first";
        }
    }
}

// Records what the list asked to be played; "" for a stop.
struct RecordingPlayer {
    // works tells whether a sound can be played. The recordings are cleared last, so each player
    // begins with empty lists.
    explicit RecordingPlayer(bool works)
    {
        starts() = works;
        previous = SetItemSoundPlayer(&play);
        // The alert sound is replaced as well, so a beep is written down and not heard.
        previousAlert = SetAlertSoundHandler([](unsigned type) { alerts().push_back(type); });
        played().clear();
        alerts().clear();
    }
    ~RecordingPlayer()
    {
        SetItemSoundPlayer(previous);
        SetAlertSoundHandler(previousAlert);
    }
    // A null path is a request to stop: it is recorded as an empty text and succeeds even when
    // sounds are set to fail.
    static bool play(const char* path)
    {
        played().push_back(path ? path : "");
        return !path || starts();
    }
    static bool& starts()
    {
        static bool value = true;
        return value;
    }
    static std::vector<std::string>& played()
    {
        static std::vector<std::string> list;
        return list;
    }
    static std::vector<unsigned>& alerts()
    {
        static std::vector<unsigned> list;
        return list;
    }
    ItemSoundPlayer previous;
    AlertSoundHandler previousAlert;
};

TEST_F(ItemFileCommandsOnScreen, ASelectedItemPlaysItsSoundWhenTheSetUpSaysSo)
{
    testkit::WriteShortcut((scratch / "Link.LNK").c_str(), (scratch / "A.ITM").c_str());
    makeList(ItemFileSounds);
    // A reference to the program's own switch, so assigning to it changes the setting; the old
    // value is put back at the end.
    int& playing = TheItemWindowSwitches().playItemSounds;
    const int wasPlaying = playing;
    struct Case {
        const char* row;
        int switchOn;
        bool starts;
        const char* played;   // the file asked for, "" a stop, null nothing asked
        bool beep;
    };
    const Case cases[] = {
        {"A", 1, true, "A.wav", false},
        {"Link", 1, true, "A.wav", false},   // the target's sound
        {"C", 1, true, "", false},           // none: what plays stops
        {"A", 1, false, "A.wav", true},      // a sound that cannot play beeps
        {"A", 0, true, nullptr, false},
    };
    for (const Case& c : cases) {
        // The selection is cleared and the messages are handled before the player is installed, so
        // a stop caused by this does not count as a request of the case.
        list->selectOnly(-1, false);
        PumpMessages(10);
        playing = c.switchOn;
        // Made anew in each round, which gives every case empty lists and puts the former handlers
        // back afterwards.
        RecordingPlayer player(c.starts);
        list->selectItems(list->itemIndex(rowOf(c.row)), false);
        PumpMessages(10);
        const std::string label = std::string(c.row) + (c.switchOn ? "" : ", switched off");
        if (!c.played) {
            EXPECT_TRUE(RecordingPlayer::played().empty()) << label;
        } else {
            // Exactly one request: a selection must not start the sound twice, nor send a stop
            // before it.
            ASSERT_EQ(RecordingPlayer::played().size(), 1u) << label;
            const std::string asked = RecordingPlayer::played().front();
            if (*c.played)
                EXPECT_EQ(String(asked.c_str()).comparePath((scratch / c.played).c_str()), 0) << label << ": " << asked;
            else
                EXPECT_EQ(asked, "") << label;
        }
        // The beep belongs to a sound that was found but would not play. C has no sound at all and
        // stays silent.
        EXPECT_EQ(RecordingPlayer::alerts().size(), c.beep ? 1u : 0u) << label;
    }
    playing = wasPlaying;
}

}  // namespace
