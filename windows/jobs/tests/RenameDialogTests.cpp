// The rename dialog on fixture folders: which boxes it offers for which renames, the details it lists, and
// what its closing box says (nothing rewritten; the item file another window holds named).

#include "windows/jobs/RenameDialog.h"

#include "controls/tests/ControlHost.h"
#include "foundation/File.h"
#include "foundation/ShellOperation.h"
#include "foundation/tests/TestKit.h"
#include "framework/MessageBox.h"
#include "jobs/RenamePropagation.h"
#include "tables/further/RenameSet.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

// The two arrays are matched by index, so a rename is one entry at the same place in each. Adding
// to both in one call keeps them equally long.
void AddPair(DynPtrArray<String>& olds, DynPtrArray<String>& news, const char* from, const char* to)
{
    olds.insertAt(new String(from), -1);
    news.insertAt(new String(to), -1);
}

// Makes one supplier entry for a RenameSet. The old and the new supplier lists are matched by
// index too, and so are the items inside each pair of entries.
SupplierNames* Supplier(const char* name, std::initializer_list<const char*> items)
{
    auto* entry = new SupplierNames;
    entry->name = name;
    // A nullptr in the list becomes a null entry and not an empty string, so a test can put a gap
    // among the items.
    for (const char* item : items)
        entry->items.insertAt(item ? new String(item) : nullptr, -1);
    return entry;
}

std::string ItemText(HWND dialog, int id)
{
    // Zeroed first, so an item that is not there reads as "". Text beyond 511 characters would be
    // cut, which is ample for the short renames here.
    char text[512] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// The item's own visibility, whether the dialog is on the screen or not.
bool Shown(HWND dialog, int id)
{
    // IsWindowVisible would ask the parents as well and say no for each item of a hidden dialog.
    // The style bit belongs to the item alone. An id that is not in the dialog reads as hidden.
    return (GetWindowLongA(GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0;
}

int Height(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    return r.bottom - r.top;
}

// Each test gets its own scratch folder with Items and Projects/South in it, and its own record of
// the message boxes.
struct RenameDialogTest : ::testing::Test {
    void SetUp() override
    {
        ControlHostApp();
        OpenTestDictionary();
        // Message boxes answer themselves from here on, and their texts gather in boxes. Without
        // this validate() would wait for a user at its closing box.
        SetUnattended(true, &boxes);
        File(String(folders.path).plus("Items/")).createFolder();
        File(String(folders.path).plus("Projects/South/")).createFolder();
    }
    // The box recorder points into this fixture, so it has to be let go before the fixture is
    // destroyed.
    void TearDown() override { SetUnattended(false, nullptr); }
    String path(const char* name) const { return folders / name; }
    // A failed ASSERT_TRUE leaves only this helper: the test is marked failed, but its body runs
    // on.
    void write(const char* name, const char* bytes) { ASSERT_TRUE(testkit::WriteBytes(path(name).c_str(), bytes)); }

    testkit::ScratchFolder folders;
    String boxes;
};

TEST_F(RenameDialogTest, TheDetailsListEachKindUnderItsHeading)
{
    // The null items stand in both Acme entries at index 1 and must give no line in the list.
    RenameSet set;
    // A renamed supplier with one renamed item; a supplier whose name stayed (another case) with one.
    set.oldSuppliers.insertAt(Supplier("Acme", {"A-1", nullptr}), -1);
    set.newSuppliers.insertAt(Supplier("Acme Ltd", {"A-100", nullptr}), -1);
    // Only the case differs, so "Bolt" gets no supplier line of its own. Its item still does, and
    // that line shows the new spelling: "Bolt: B-2" -> "BOLT: B-20".
    set.oldSuppliers.insertAt(Supplier("Bolt", {"B-2"}), -1);
    set.newSuppliers.insertAt(Supplier("BOLT", {"B-20"}), -1);
    AddPair(set.oldSpecs, set.newSpecs, "Medium", "Middle");
    AddPair(set.oldMaterials, set.newMaterials, "Galv", "Galvanised");
    // The whole text is compared, so the order of the kinds counts as well: suppliers with their
    // items, then specifications, then materials. Each heading and each line brings its own line
    // break in front, hence the leading one.
    EXPECT_STREQ(RenameListText(set).c_str(),
                 "\nSuppliers:\n \"Acme\" -> \"Acme Ltd\"\n \"Acme: A-1\" -> \"Acme Ltd: A-100\"\n \"Bolt: B-2\" -> "
                 "\"BOLT: B-20\"\nSpecifications:\n \"Medium\" -> \"Middle\"\nMaterials:\n \"Galv\" -> \"Galvanised\"");
    // An empty set gives no headings either.
    EXPECT_STREQ(RenameListText(RenameSet()).c_str(), "");
}

// Material renames alone: only item files are offered; OK touches no job, names the item file another
// window holds, and says nothing needed rewriting.
TEST_F(RenameDialogTest, MaterialRenamesOfferItemFilesOnlyAndTheHeldItemIsNamed)
{
    write("Items/Held.ITM", "item");
    // The .LOK file of the same name beside the item file is what marks it as held, and its text
    // names the holder.
    write("Items/Held.LOK", "Other User\r\n");
    write("Projects/North.BXJ", "job");
    RenameSet set;
    AddPair(set.oldMaterials, set.newMaterials, "Galv", "Galvanised");
    RenameDialog dialog(nullptr, set, {path("Items")}, path("Projects").c_str());
    // run(0) comes back with the window standing, so the test can work the dialog itself without a
    // modal script.
    dialog.run(0);
    HWND h = dialog.handle();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, RenameDialog::ItemItemFiles)));
    EXPECT_EQ(IsDlgButtonChecked(h, RenameDialog::ItemItemFiles), BST_CHECKED);
    // Materials do not concern job files, so that box is both greyed and cleared.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, RenameDialog::ItemJobFiles)));
    EXPECT_EQ(IsDlgButtonChecked(h, RenameDialog::ItemJobFiles), BST_UNCHECKED);
    // Status and header take turns: the header shows while the user chooses, the status once
    // validate() has begun.
    EXPECT_FALSE(Shown(h, RenameDialog::ItemStatus));
    EXPECT_TRUE(Shown(h, RenameDialog::ItemHeader));

    // Collapsed the renames are below the window's end; the details button shows them.
    EXPECT_EQ(ItemText(h, RenameDialog::ItemDetails), "Details >>");
    const int collapsed = Height(h);
    dialog.setExpanded(true);
    // The margin of 40 pixels asks for real room for the list, not a pixel or two of difference.
    EXPECT_GT(Height(h), collapsed + 40);
    EXPECT_EQ(ItemText(h, RenameDialog::ItemDetails), "<< Details");
    // The edit control needs "\r\n" where RenameListText gives "\n", and the leading line break is
    // gone.
    EXPECT_EQ(ItemText(h, RenameDialog::ItemRenames), "Materials:\r\n \"Galv\" -> \"Galvanised\"");

    // Called directly in place of a click on OK. The window still stands afterwards, so its items
    // can be read below.
    EXPECT_EQ(dialog.validate(), 0);
    EXPECT_EQ(Height(h), collapsed) << "collapsed again while the files are looked at";
    EXPECT_TRUE(Shown(h, RenameDialog::ItemStatus));
    EXPECT_FALSE(Shown(h, RenameDialog::ItemHeader));
    const std::string said = dialog.resultText.c_str();
    // Found at position 0: the summary comes first and the files left alone follow it.
    EXPECT_EQ(said.find("No file needed rewriting."), 0u) << said;
    // The path is named in the shell's form, so the fixture's path goes through ToShellPath before
    // it is looked for.
    EXPECT_NE(said.find(ToShellPath(path("Items/Held.ITM").c_str()).c_str()), std::string::npos) << said;
    EXPECT_NE(std::string(boxes.c_str()).find("No file needed rewriting."), std::string::npos) << boxes.c_str();
    // Neither the job, the held item nor the other user's lock may have changed by a byte.
    EXPECT_EQ(testkit::ReadBytes(path("Projects/North.BXJ").c_str()), "job");
    EXPECT_EQ(testkit::ReadBytes(path("Items/Held.ITM").c_str()), "item");
    EXPECT_EQ(testkit::ReadBytes(path("Items/Held.LOK").c_str()), "Other User\r\n");
    dialog.close();
}

// A specification rename offers both; a job open elsewhere and an estimate are left, a file that is no job
// is not rewritten, and the box says nothing needed it.
TEST_F(RenameDialogTest, JobFilesOpenElsewhereAndEstimatesAreLeftAlone)
{
    write("Projects/North.BXJ", "job");
    // A job is held through a .BXK file, as an item is through its .LOK.
    write("Projects/North.BXK", "Other User\r\n");
    write("Projects/Quote.ESJ", "estimate");
    write("Projects/South/Broken.BXJ", "broken");
    RenameSet set;
    AddPair(set.oldSpecs, set.newSpecs, "Medium", "Middle");
    // The folder "Missing" is not created anywhere: looking through it must neither stop the run
    // nor add to the closing text.
    RenameDialog dialog(nullptr, set, {path("Items"), path("Missing")}, path("Projects").c_str());
    dialog.run(0);
    HWND h = dialog.handle();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, RenameDialog::ItemJobFiles)));
    EXPECT_EQ(IsDlgButtonChecked(h, RenameDialog::ItemJobFiles), BST_CHECKED);
    EXPECT_EQ(dialog.validate(), 0);
    EXPECT_EQ(dialog.jobFilesWritten, 0);
    // Equality, not a search: unlike a held item file, the held job is not named in the result.
    EXPECT_STREQ(dialog.resultText.c_str(), "No file needed rewriting.");
    EXPECT_EQ(testkit::ReadBytes(path("Projects/North.BXJ").c_str()), "job");
    EXPECT_EQ(testkit::ReadBytes(path("Projects/Quote.ESJ").c_str()), "estimate");
    EXPECT_EQ(testkit::ReadBytes(path("Projects/South/Broken.BXJ").c_str()), "broken");
    EXPECT_FALSE(FileExists(path("Projects/South/Broken.BXK").c_str())) << "our lock went with the refused read";
    dialog.close();
}

TEST(RenameResult, CountsAndTheItemFilesLeftAreSaid)
{
    OpenTestDictionary();
    RenameSet set;
    // The counts are set by hand and no file is touched; only the wording is under test.
    RenamePropagation done(set);
    done.itemFilesWritten = 3;
    done.jobFilesWritten = 1;
    // The wording is fixed whatever the count, so a single job reads "1 job files".
    EXPECT_STREQ(RenameResultText(done).c_str(), "Summary:\n\n3 item files rewritten\n1 job files rewritten");
    // Fourteen files, I0 to I13. The first twelve end with I11, so the "..." line must follow it
    // directly, and I12 and I13 stay out.
    for (int i = 0; i < 14; ++i)
        done.lockedItemFiles.push_back(String("C:/Items/I").plus(std::to_string(i).c_str()).plus(".ITM"));
    const std::string text = RenameResultText(done).c_str();
    EXPECT_NE(text.find("C:\\Items\\I11.ITM\n  ..."), std::string::npos) << text;
    EXPECT_EQ(text.find("I12.ITM"), std::string::npos) << "twelve are named, the rest counted as ...";
}

}  // namespace
