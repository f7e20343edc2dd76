// The defaults sheet's facing page on screen: a new facing cancelled leaves the list as it was, one
// accepted is written with the material table on OK and reads back equal; without right 2 nothing is
// offered and the file keeps its bytes. And the facings' print-out and list texts.

#include "MaterialPageKit.h"
#include "controls/tests/RealInput.h"
#include "framework/tests/ModalScript.h"

#include "controls/PropertySheet.h"
#include "foundation/Dictionary.h"
#include "tables/materials/FacingEditors.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

using namespace materialtest;

namespace {

// Each test starts with one facing, Foil, already saved, so that Material.BRX exists and its bytes
// can be compared after the sheet closes. The sheet is modal: a ModalScript started before run()
// does the clicking from inside, in steps that either act or wait for a window to come or go.
struct FacingPageOnScreenTest : OnScreenPageTest<RegisterMaterialTable> {
    void SetUp() override
    {
        OnScreenPageTest::SetUp();
        OpenTestDictionary();
        messages.listen();
        auto* foil = new Facing("Foil");
        foil->costPerArea = 2.5;
        foil->timePerArea = 1.25;
        materials().addFacing(foil);
        ASSERT_TRUE(materials().save());
    }

    // Runs the page: the new button, the facing dialog closed with the button, then the sheet's OK.
    int runNewFacing(int dialogButton, MaterialTablePage*& shown)
    {
        PropertySheet sheet(host, "Defaults", PSH_NOAPPLYNOW, false);
        auto* page = new MaterialTablePage(&sheet, materials());
        sheet.addPage(page);
        shown = page;
        int rows = -1;
        ModalScript script;
        script.then([&] { return page->handle() && page->list(); })
            .then([&] {
                // The click is queued, not carried out here, so this step can end before the modal
                // dialog opens and the next step can wait for it.
                QueueClickOnItem(page->handle(), MaterialTablePage::ItemNew);
                return true;
            })
            .then([&] { return ShownThreadDialog(sheet.handle()) != nullptr; })
            .then([&] {
                SaveScreenshot(dialogButton == IDOK ? "facing-dialog" : "facing-dialog-cancelled");
                QueueClickOnItem(ShownThreadDialog(sheet.handle()), dialogButton);
                return true;
            })
            .then([&] { return ShownThreadDialog(sheet.handle()) == nullptr; })
            .then([&] {
                // Counted while the sheet is still up, since the list's window does not outlive
                // it.
                rows = page->list()->itemCount();
                SaveScreenshot("facing-page");
                sheet.pressButton(PSBTN_OK);
                return true;
            });
        script.start(40, 40000);
        sheet.run(1);
        EXPECT_TRUE(script.finished());
        // The sheet is local to this function, so the caller must not be left with a pointer to
        // its page.
        shown = nullptr;
        return rows;
    }
};

TEST_F(FacingPageOnScreenTest, ANewFacingIsSavedWithTheTableAndACancelledOneLeavesNoTrace)
{
    MaterialTablePage* page = nullptr;
    const std::string before = testkit::ReadBytes(path("Material.BRX").c_str());
    // One row is Foil alone. After the OK run below there are two.
    EXPECT_EQ(runNewFacing(IDCANCEL, page), 1);
    EXPECT_EQ(materials().facingCount(), 1) << "the cancelled facing left no slot behind";
    EXPECT_EQ(runNewFacing(IDOK, page), 2);
    ASSERT_EQ(materials().facingCount(), 2);
    // Facing slots count from 1, unlike material slots: Foil is 1 and the new one 2.
    EXPECT_STREQ(materials().facingSlot(2)->name.c_str(), DictionaryText(136));
    EXPECT_NE(testkit::ReadBytes(path("Material.BRX").c_str()), before) << "OK saved the table";

    // A second table loaded from the path compares what reached the disk, not what is still in
    // memory. The doubles are compared exactly because the file stores them in full.
    MaterialTable read;
    ASSERT_TRUE(read.load(path("Material.BRX").c_str(), 0));
    ASSERT_EQ(read.facingCount(), 2);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_STREQ(read.facingSlot(i)->name.c_str(), materials().facingSlot(i)->name.c_str());
        EXPECT_EQ(read.facingSlot(i)->costPerArea, materials().facingSlot(i)->costPerArea);
        EXPECT_EQ(read.facingSlot(i)->timePerArea, materials().facingSlot(i)->timePerArea);
    }
}

TEST_F(FacingPageOnScreenTest, WithoutRightTwoTheNewButtonIsOffAndTheFileKeepsItsBytes)
{
    // The rights are cut down before the page is made, so it never exists with the right to change
    // tables.
    TheUser().rights = RightMenus;
    const std::string before = testkit::ReadBytes(path("Material.BRX").c_str());
    PropertySheet sheet(host, "Defaults", PSH_NOAPPLYNOW, false);
    auto* page = new MaterialTablePage(&sheet, materials());
    sheet.addPage(page);
    // Starts as false, so a script that never reaches its check cannot pass for a disabled button.
    bool newOff = false;
    ModalScript script;
    script.then([&] { return page->handle() && page->list(); })
        .then([&] {
            // Asked from inside the script because the button exists only while the sheet runs.
            // The sheet is then closed with OK, not Cancel: it is the accepted sheet that must
            // leave the file alone.
            newOff = !IsWindowEnabled(GetDlgItem(page->handle(), MaterialTablePage::ItemNew));
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start(40, 20000);
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(newOff);
    EXPECT_EQ(testkit::ReadBytes(path("Material.BRX").c_str()), before);
}

TEST(FacingPrintout, EachFacingGetsItsHeadingAndTable)
{
    // The two differ where the list texts differ: Foil has no origin and option 0, Scrim comes
    // from Branch with option 1.
    Facing foil("Foil");
    foil.costPerArea = 2.5;
    Facing merged("Scrim");
    merged.origin = "Branch";
    merged.option = 1;
    TablePrintout out("Facings");
    PrintFacings(out, {&foil, &merged});
    const std::string text = out.plainText().c_str();
    EXPECT_NE(text.find("\"Foil\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"Scrim\""), std::string::npos) << text;
    // Two pieces for each facing, a heading and a grid, so piece 1 is Foil's grid.
    ASSERT_EQ(out.pieces.size(), 4u);
    ASSERT_EQ(out.pieces[1].kind, TablePrintPiece::Grid);
    ASSERT_EQ(out.pieces[1].grid.rows.size(), 5u) << "heading, cost, time, rate and a closing row";
    // Row 1 is the cost, below the heading row, and column 1 its value: 2.5 is printed with two
    // decimals.
    EXPECT_STREQ(out.pieces[1].grid.rows[1][1].c_str(), "2.50");
    EXPECT_STREQ(FacingListCell(merged, 0).c_str(), "Scrim (Branch)") << "a merged facing shows its origin";
    EXPECT_STREQ(FacingListCell(merged, 4).c_str(), DictionaryText(66));
    EXPECT_STREQ(FacingListCell(foil, 4).c_str(), DictionaryText(65));
}

} // namespace
