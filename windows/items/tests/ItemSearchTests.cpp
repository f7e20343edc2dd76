/*
 * Tests item searching at two levels: one file against a text with stars through MatchItemFile,
 * and a walk over registered folders through FindItemInFolders and SearchItemFolders. The first
 * test writes small item files to a scratch folder and runs a table of texts and modes over them.
 * The on-screen tests build a host window with a file list and a folder tree over two folders.
 * There a find moves the selection, and the next find starts from it, so the order of the calls
 * within a test matters.
 */
#include "windows/items/ItemSearch.h"

#include "ItemWindowsTestKit.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/tests/TestKit.h"
#include "jobs/JobItem.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

namespace {

using testkit::ScratchFolder;

TEST(ItemSearch, WholeValuesMatchWithStarsWithoutRegardToCase)
{
    itemtests::RegisterItemWindowTestClasses();
    ScratchFolder scratch;
    struct SearchItem {
        const char* file;
        int pattern;
        const char* alias;
    };
    // Patterns 12 and 120 share their first digits, so a search that matched only the beginning
    // would show up. Bend has an empty alias for the "*" case.
    const SearchItem items[] = {{"Taper.ITM", 12, "TR-12"}, {"tee.ITM", 120, "T-120"}, {"Bend.ITM", 7, ""}};
    for (const SearchItem& made : items) {
        JobItem item;
        item.patternNumber = made.pattern;
        item.itemReference = made.alias;
        ASSERT_TRUE(item.saveToFile((scratch / made.file).c_str(), 0)) << made.file;
    }
    ASSERT_TRUE(testkit::WriteBytes((scratch / "Broken.ITM").c_str(), "not an item"));

    struct SearchCase {
        const char* file;
        const char* text;
        int mode;
        bool found;
    };
    // "12" fits pattern 12 but not 120, while "12*" fits both, since a star may stand for no
    // characters. "taper" finds Taper.ITM, so the extension may be left out, but "tape" is not a
    // whole name. Mode 40 is none of the three search modes used above it and must match nothing,
    // even with "*".
    const SearchCase cases[] = {
        {"Taper.ITM", "T*", SearchByFileName, true},
        {"tee.ITM", "T*", SearchByFileName, true},
        {"Bend.ITM", "T*", SearchByFileName, false},
        {"Taper.ITM", "taper", SearchByFileName, true},
        {"Taper.ITM", "tape", SearchByFileName, false},
        {"Taper.ITM", "12", SearchByPatternNumber, true},
        {"tee.ITM", "12", SearchByPatternNumber, false},
        {"tee.ITM", "12*", SearchByPatternNumber, true},
        {"Taper.ITM", "12*", SearchByPatternNumber, true},
        {"tee.ITM", "t-120", SearchByPatternAlias, true},
        {"Taper.ITM", "*12", SearchByPatternAlias, true},
        {"Bend.ITM", "*", SearchByPatternAlias, true},
        {"Broken.ITM", "*", SearchByPatternNumber, false},
        {"Taper.ITM", "*", 40, false},
    };
    for (const SearchCase& c : cases)
        EXPECT_EQ(MatchItemFile((scratch / c.file).c_str(), c.text, c.mode, nullptr), c.found)
            << c.file << " " << c.text << " mode " << c.mode;

    CursorList<String> excluded;
    String other = scratch / "Taper.ITM";
    // String positions run from 1 to length() inclusive here. The excluded path gets backslashes
    // and capitals while the searched one keeps '/' and its own case, so the exclusion must hold
    // across both differences.
    for (int i = 1; i <= other.length(); ++i)
        if (*other.at(i) == '/')
            *other.at(i) = '\\';
    other.toUpper();
    excluded.insertAt(other);
    EXPECT_FALSE(MatchItemFile((scratch / "Taper.ITM").c_str(), "*", SearchByFileName, &excluded));
}

}  // namespace

// Searching the registered folders from the tree's selection: two folders of items, the first shown.
#include "controls/tests/ControlHost.h"
#include "framework/MessageBox.h"
#include "windows/items/ItemFileList.h"
#include "windows/items/ItemFolderSettings.h"
#include "windows/items/ItemFolderTree.h"

#include <windows.h>

namespace {

class ItemSearchOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        itemtests::RegisterItemWindowTestClasses();
        CreateDirectoryA((scratch / "one").c_str(), nullptr);
        CreateDirectoryA((scratch / "two").c_str(), nullptr);
        // Directories, not files, although their names carry extensions. They stand only in the
        // second folder, so they can be searched both from outside it and from within it.
        CreateDirectoryA((scratch / "two/Tcol.COL").c_str(), nullptr);
        CreateDirectoryA((scratch / "two/Tcal.CAL").c_str(), nullptr);
        for (const char* file : {"one/Alpha.ITM", "one/Tango.ITM", "one/beta.ITM", "one/tee.ITM", "two/Zulu.ITM"}) {
            JobItem item;
            item.itemName = FileNamePart(file, false);
            ASSERT_TRUE(item.saveToFile((scratch / file).c_str(), 0));
        }
        one = settings.addFolder(nullptr, "One", (scratch / "one/").c_str(), 1);
        two = settings.addFolder(nullptr, "Two", (scratch / "two/").c_str(), 1);
        // Set before the tree is constructed, so the tree starts from settings that already name
        // the first folder. The list comes before the tree because the tree's constructor takes
        // it.
        settings.selectedFolder = one;
        list = new ItemFileList(&host, LayoutRule::constructWithRect(IntRect(200, 0, 600, 400)),
                                WS_CHILD | WS_VISIBLE | LVS_REPORT, 7214, nullptr, false, false, 0, false);
        tree = new ItemFolderTree(&host, LayoutRule::constructWithRect(IntRect(0, 0, 200, 400)),
                                  WS_CHILD | WS_VISIBLE, 7200, &settings, list);
        // Rows are loaded while messages are pumped. The loop ends as soon as the loader stops,
        // and after 100 rounds at the latest, so a stuck loader cannot hang the run.
        for (int i = 0; i < 100 && list->loaderRunning(); ++i)
            PumpMessages(10);
    }

    void selectName(const char* file)
    {
        list->selectOnly(list->itemIndex(list->findRowByFileName(file)), false);
        PumpMessages(10);
    }
    std::string selectedFile()
    {
        ItemFileEntry* entry = list->selectedEntry();
        // With false the name keeps its extension, which the comparisons with "Tango.ITM" need.
        // The result is copied into the std::string before the temporary is destroyed.
        return entry ? FileNamePart(entry->path.c_str(), false).c_str() : "";
    }
    std::string find(const char* text, int mode, bool backwards)
    {
        String path = FindItemInFolders(tree, text, mode, backwards, nullptr, true);
        PumpMessages(10);
        return path.isEmpty() ? "" : FileNamePart(path.c_str(), false).c_str();
    }

    ScratchFolder scratch;
    // Members are initialised in declaration order, so scratch must stay above settings, whose
    // path is made from it.
    ItemFolderSettings settings{(scratch / "FOLDERS.INI").c_str()};
    ItemFolder* one = nullptr;
    ItemFolder* two = nullptr;
    ControlHost host{IntRect(20, 20, 640, 440)};
    ItemFileList* list = nullptr;
    ItemFolderTree* tree = nullptr;
};

TEST_F(ItemSearchOnScreen, TheNextMatchAfterTheSelectedRowThenTheOtherFolders)
{
    // Rows in file order: Alpha, beta, Tango, tee.
    selectName("Alpha.ITM");
    // From Alpha the next row, beta, does not fit, so Tango is the answer. It is now selected, and
    // the same call then goes on to tee.
    EXPECT_EQ(find("T*", SearchByFileName, false), "Tango.ITM");
    EXPECT_EQ(selectedFile(), "Tango.ITM");
    EXPECT_EQ(find("T*", SearchByFileName, false), "tee.ITM");
    // Past the last T row of the first folder: the second folder, where only .ITM files and .COL names
    // count (Tcal.CAL does not).
    EXPECT_EQ(find("T*", SearchByFileName, false), "Tcol.COL");
    EXPECT_EQ(tree->selectedFolder(), two);
    EXPECT_EQ(selectedFile(), "Tcol.COL");

    // In the starting folder every row counts, catalogue folders too.
    selectName("Zulu.ITM");
    // No name in the first folder fits "Tc*", so the answer must come from the folder the search
    // started in.
    EXPECT_EQ(find("Tc*", SearchByFileName, false), "Tcal.CAL");
    // Backwards: the rows upwards, then the other folders in reverse order.
    EXPECT_EQ(find("Tc*", SearchByFileName, true), "Tcol.COL");
    EXPECT_EQ(find("A*", SearchByFileName, true), "Alpha.ITM");
    EXPECT_EQ(tree->selectedFolder(), one);

    // Round the end of the starting folder: the rows before the selected one.
    selectName("tee.ITM");
    // tee is the last row and Zulu, Tcol and Tcal do not fit "B*", so the search has to come round
    // to beta.
    EXPECT_EQ(find("B*", SearchByFileName, false), "beta.ITM");
}

TEST_F(ItemSearchOnScreen, NothingFoundSaysSoAndKeepsTheSelection)
{
    selectName("beta.ITM");
    String said;
    // The message text goes into said instead of waiting for a user. The earlier setting is put
    // back afterwards so that later tests are not affected.
    const bool wasUnattended = SetUnattended(true, &said);
    EXPECT_TRUE(SearchItemFolders(tree, "Nothing*", SearchByFileName, false, &host).isEmpty());
    SetUnattended(wasUnattended);
    EXPECT_NE(std::string(said.c_str()).find(DictionaryText(3876)), std::string::npos) << said.c_str();
    EXPECT_EQ(selectedFile(), "beta.ITM");
    EXPECT_EQ(tree->selectedFolder(), one);
}

}  // namespace
