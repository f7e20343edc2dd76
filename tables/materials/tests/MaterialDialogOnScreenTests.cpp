// The material dialog in a sheet on the test display: a material copied to new with a real click (its
// gauges kept, density 0), a gauge added and one cancelled (the material unchanged), OK writing the copy
// back; without right 2 nothing is offered and nothing saved, though the table in memory takes the edits.

#include "MaterialPageKit.h"
#include "controls/tests/RealInput.h"
#include "framework/tests/ModalScript.h"

#include "controls/Multibox.h"
#include "controls/PropertySheet.h"
#include "foundation/Dictionary.h"
#include "tables/materials/GaugeDialog.h"
#include "tables/materials/MaterialDialog.h"

#include <gtest/gtest.h>

#include <windows.h>

using namespace materialtest;

namespace {

// Galv and Felt take slots 0 and 1, so a new material shows up as slot 2. The table is not saved
// here: Material.BRX does not exist yet, and finding it after a test proves that the dialog saved.
struct MaterialDialogOnScreenTest : OnScreenPageTest<RegisterMaterialTable> {
    void SetUp() override
    {
        OnScreenPageTest::SetUp();
        OpenTestDictionary();
        messages.listen();
        Fill(materials(), {MakeMaterial("Galv", {{0.8, 22}, {1.0, 20}}), MakeMaterial("Felt", {{25}}, MaterialInsulation)});
        materials().materialSlot(0)->baseDensity = 7850;
        materials().materialSlot(0)->gaugeSlot(0)->sheetSizes = {Size(2000, 1000), Size(2500, 1250)};
    }
    static void answerWith(int answer) { testkit::Messages chosen(answer); }
};

TEST_F(MaterialDialogOnScreenTest, AMaterialIsCopiedToNewAndAGaugeAddedOrCancelled)
{
    PropertySheet sheet(host, "Setup", PSH_NOAPPLYNOW, false);
    // The page edits a working table of its own and hands it back on OK. The -1 asks for no
    // particular material, so the first sheet material, Galv, is shown.
    auto* page = new MaterialDialog(&sheet, materials(), MaterialSheet, GaugeOptionSheetSizes, -1);
    sheet.addPage(page);
    int copied = -1, gaugesAfterCancel = -1, rows = 0, sizeRows = 0, sizeRowsAfter = 0;
    ModalScript script;
    script.then([&] { return page->handle() && page->gaugeList(); })
        .then([&] {
            rows = page->gaugeList()->itemCount();
            // The answer is set before the click, because the New button asks its question while
            // the click is handled. Yes makes the new material a copy of the one shown.
            answerWith(AnswerYes);
            QueueClickOnItem(page->handle(), MaterialDialog::ItemNew);
            return true;
        })
        .then([&] { return page->shownMaterial() == 2; })
        .then([&] {
            copied = page->shownMaterial();
            QueueClickOnItem(page->handle(), MaterialDialog::ItemNewGauge);
            return true;
        })
        .then([&] { return ShownThreadDialog(sheet.handle()) != nullptr; })
        .then([&] {
            SaveScreenshot("gauge-dialog");
            // The cast gives null for any other dialog; the row counts then become -1 and fail
            // their checks below instead of crashing the script.
            auto* dialog = dynamic_cast<GaugeDialog*>(WindowFromHandle(ShownThreadDialog(sheet.handle())));
            sizeRows = dialog && dialog->sizeGrid() ? dialog->sizeGrid()->rowCount() : -1;
            if (dialog)
                dialog->appendSheet();
            sizeRowsAfter = dialog && dialog->sizeGrid() ? dialog->sizeGrid()->rowCount() : -1;
            QueueClickOnItem(ShownThreadDialog(sheet.handle()), IDCANCEL);
            return true;
        })
        .then([&] { return ShownThreadDialog(sheet.handle()) == nullptr; })
        .then([&] {
            // Counted in the working table, since materials() does not have the copy before the
            // sheet's OK.
            gaugesAfterCancel = page->workingTable().materialSlot(copied)->gaugeCount();
            QueueClickOnItem(page->handle(), MaterialDialog::ItemNewGauge);
            return true;
        })
        .then([&] { return ShownThreadDialog(sheet.handle()) != nullptr; })
        .then([&] {
            QueueClickOnItem(ShownThreadDialog(sheet.handle()), IDOK);
            return true;
        })
        .then([&] { return ShownThreadDialog(sheet.handle()) == nullptr; })
        .then([&] {
            SaveScreenshot("material-dialog");
            // This OK carries the working table over to materials() and saves it; until then the
            // edits belong to the page.
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start(40, 40000);
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(rows, 2);
    ASSERT_EQ(copied, 2);
    EXPECT_EQ(gaugesAfterCancel, 2) << "a cancelled new gauge leaves the material as it was";
    EXPECT_EQ(sizeRows, 1) << "a new gauge's size grid holds only the add button";
    EXPECT_EQ(sizeRowsAfter, 2);
    const Material* made = materials().materialSlot(2);
    ASSERT_NE(made, nullptr) << "OK wrote the copy back";
    EXPECT_STREQ(made->name.c_str(), DictionaryText(136));
    EXPECT_EQ(made->baseDensity, 0);
    // Galv's two gauges and the accepted one. The cancelled gauge would have made it four.
    EXPECT_EQ(made->gaugeCount(), 3) << "the copied gauges and the added one";
    EXPECT_TRUE(exists("Material.BRX")) << "saved";
}

TEST_F(MaterialDialogOnScreenTest, WithoutRightTwoNothingIsOfferedOrSaved)
{
    // Set before the page is built, so the page opens without the right to change tables.
    TheUser().rights = RightMenus;
    PropertySheet sheet(host, "Setup", PSH_NOAPPLYNOW, false);
    auto* page = new MaterialDialog(&sheet, materials(), MaterialSheet, 0, -1);
    sheet.addPage(page);
    bool newOff = false, deleteOff = false, listReadOnly = false;
    ModalScript script;
    script.then([&] { return page->handle() && page->gaugeList(); })
        .then([&] {
            newOff = !IsWindowEnabled(GetDlgItem(page->handle(), MaterialDialog::ItemNew)) &&
                     !IsWindowEnabled(GetDlgItem(page->handle(), MaterialDialog::ItemNewGauge));
            deleteOff = !IsWindowEnabled(GetDlgItem(page->handle(), MaterialDialog::ItemDelete));
            listReadOnly = page->gaugeList()->isReadOnly();
            // The methods themselves refuse, with -1 and false, so the rule does not hang on the
            // disabled buttons alone.
            EXPECT_EQ(page->newMaterial(true), -1);
            EXPECT_FALSE(page->deleteMaterial());
            // Written straight into the working table, which stands in for an edit, as the
            // controls are off. OK still takes it into memory, and only the file is left out.
            page->workingTable().materialSlot(0)->description = "edited";
            SaveScreenshot("material-dialog-read-only");
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(newOff);
    EXPECT_TRUE(deleteOff);
    EXPECT_TRUE(listReadOnly);
    EXPECT_FALSE(exists("Material.BRX")) << "nothing saved";
    EXPECT_STREQ(materials().materialSlot(0)->description.c_str(), "edited") << "but the table in memory has the edits";
}

}  // namespace
