// The supplier page in a sheet on the test display: a material layer added, renamed and removed with real
// clicks (the only layer refused), the not-available mark kept through multiply and add; without right 2
// nothing can be changed and nothing is saved; and the new-record dialog's answers.

#include "MaterialPageKit.h"
#include "controls/tests/RealInput.h"
#include "framework/tests/ModalScript.h"

#include "controls/EditBox.h"
#include "controls/ItemStyle.h"
#include "framework/ImageList.h"
#include "framework/LayoutRule.h"
#include "controls/PropertySheet.h"
#include "tables/materials/MaterialLayerDialog.h"
#include "tables/materials/NewRecordDialog.h"
#include "tables/materials/PriceGrid.h"
#include "tables/materials/SupplierPickers.h"
#include "tables/materials/SupplierTable.h"
#include "tables/materials/SupplierTableDialog.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

using namespace materialtest;

namespace {

// Each test opens a real sheet or dialog whose run blocks until it closes, so a ModalScript is
// started first and works the window from inside. A step that returns false is tried again, which
// is how steps wait for a window or a result. The tables start with one supplier, Acme, holding
// one 2 x 2 item, Flange, both counted from 1.
struct SupplierPageOnScreenTest : OnScreenPageTest<RegisterSupplierTable> {
    void SetUp() override
    {
        // The base comes first, since the tables filled below belong to the database it opens.
        OnScreenPageTest::SetUp();
        OpenTestDictionary();
        messages.listen();
        Fill(materials(), {MakeMaterial("Steel", {{1.0}}), MakeMaterial("Felt", {{25}}, MaterialInsulation)});
        auto* acme = new Supplier("Acme");
        auto* flange = new SupplierItem;
        flange->code = "Flange";
        flange->table(0).resize(2, 2, false);
        flange->table(0).columnKey(0) = 100;
        flange->table(0).columnKey(1) = 200;
        // The one price set here is the probe: a change that reaches the wrong layer would alter
        // this 40.
        flange->table(0).cell(1, 1) = 40;
        acme->addItem(flange);
        suppliers().add(acme);
    }
    SupplierTable& suppliers() { return *SuppliersOf(*db); }
    static void answerWith(int answer) { testkit::Messages chosen(answer); }
};

TEST_F(SupplierPageOnScreenTest, AMaterialLayerIsAddedRenamedAndRemovedButNeverTheOnlyOne)
{
    PropertySheet sheet(host, "Suppliers and Costs", PSH_NOAPPLYNOW, false);
    auto* page = new SupplierTableDialog(&sheet, suppliers(), true, true, false, 0, 0);
    sheet.addPage(page);
    // The clicks change the page's working copy while the sheet is open, so the steps watch that
    // copy and not the supplier table.
    auto layers = [&] { return page->workingCopy().layerCount(); };
    size_t askedBefore = 0;
    bool markKept = false;
    ModalScript script;
    // The page has to exist and show item 1 before a click on its buttons can act on the item.
    script.then([&] { return page->handle() && page->grid() && page->shownItem() == 1; })
        .then([&] {
            // The click is queued, not carried out at once. The button opens a modal dialog, and a
            // direct call would not return to the script until that dialog had closed.
            QueueClickOnItem(page->handle(), SupplierTableDialog::ItemAddLayer);
            return true;
        })
        .then([&] { return ShownThreadDialog(sheet.handle()) != nullptr; })
        .then([&] {
            HWND dialog = ShownThreadDialog(sheet.handle());
            // "Any material" first (one layer so far), then the sheet material.
            HWND names = GetDlgItem(dialog, MaterialLayerDialog::ItemName);
            SendMessageA(names, CB_SETCURSEL, 1, 0);
            SaveScreenshot("material-layer-dialog");
            QueueClickOnItem(dialog, IDOK);
            return true;
        })
        .then([&] { return layers() == 2; })
        .then([&] {
            QueueClickOnItem(page->handle(), SupplierTableDialog::ItemRenameLayer);
            return true;
        })
        .then([&] { return ShownThreadDialog(sheet.handle()) != nullptr; })
        .then([&] {
            HWND dialog = ShownThreadDialog(sheet.handle());
            HWND edit = FindEditChild(dialog);
            SetWindowTextA(edit, "Copper");
            QueueClickOnItem(dialog, IDOK);
            return true;
        })
        .then([&] { return page->workingCopy().materialNames[1].equals(String("Copper")); })
        .then([&] {
            // The mark survives multiply and add; its menu command clears it.
            page->grid()->runMarkCommand(PriceGrid::CommandNotAvailable, {0, 0});
            page->adjust(true, 2);
            page->adjust(false, 5);
            // An ordinary cell of the new layer would have been changed by the multiply and the
            // add; the marked one must still hold the marker. The result is stored because the
            // grid is gone once the sheet closes.
            markKept = page->grid()->table().cell(0, 0, 0) == ValueTable::Marker;
            SaveScreenshot("supplier-page");
            // The answer is set before the click is queued, since the question comes up only after
            // this step has returned.
            answerWith(AnswerYes);
            QueueClickOnItem(page->handle(), SupplierTableDialog::ItemRemoveLayer);
            return true;
        })
        .then([&] { return layers() == 1; })
        .then([&] {
            // The number of messages so far is noted, so that the check after the run can tell
            // whether the second removal asked anything.
            askedBefore = messages.shown().size();
            QueueClickOnItem(page->handle(), SupplierTableDialog::ItemRemoveLayer);
            return true;
        })
        .then([&] {
            // OK ends the blocking run and stores the working copy.
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start(40, 40000);
    sheet.run(1);
    // A sheet that closed too early or a step that timed out shows here first; the checks below
    // mean something only if all steps ran.
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(markKept);
    EXPECT_EQ(messages.shown().size(), askedBefore) << "the only layer goes without a question: refused";
    const SupplierItem* saved = suppliers().supplierItem(1, 1, true);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->layerCount(), 1);
    // Had the adjustment reached the first layer, the price would be 40 * 2 + 5 = 85.
    EXPECT_EQ(saved->table(0).cell(1, 1), 40) << "multiply and add acted on the added layer, which went";
    EXPECT_TRUE(exists("SUPPLIER.BRX")) << "OK saves";
}

TEST_F(SupplierPageOnScreenTest, WithoutRightTwoNothingChangesAndNothingIsSaved)
{
    // The rights are cut down before the page is made, so it never exists with the right to
    // change.
    TheUser().rights = RightMenus;
    PropertySheet sheet(host, "Suppliers and Costs", PSH_NOAPPLYNOW, false);
    auto* page = new SupplierTableDialog(&sheet, suppliers(), true, true, false, 0, 0);
    sheet.addPage(page);
    // The controls can be examined only while the sheet is open, so the script stores what it sees
    // and the checks follow after the run.
    bool readOnly = false, newOff = false, deleteOff = false, gridReadOnly = false;
    ModalScript script;
    script.then([&] { return page->handle() && page->grid(); })
        .then([&] {
            readOnly = page->isReadOnly();
            newOff = !IsWindowEnabled(GetDlgItem(page->handle(), SupplierTableDialog::ItemNewItem)) &&
                     !IsWindowEnabled(GetDlgItem(page->handle(), SupplierTableDialog::ItemNewSupplier));
            deleteOff = !IsWindowEnabled(GetDlgItem(page->handle(), SupplierTableDialog::ItemDeleteItem)) &&
                        !IsWindowEnabled(GetDlgItem(page->handle(), SupplierTableDialog::ItemDeleteSupplier));
            gridReadOnly = page->grid()->readOnly();
            // These calls go past the disabled buttons: the methods have to refuse by themselves,
            // with -1 for no layer and 0 for no supplier.
            EXPECT_EQ(page->addLayer(String("Steel"), 0, -1, false), -1);
            EXPECT_EQ(page->addSupplier(), 0);
            SaveScreenshot("supplier-page-read-only");
            // The sheet is closed with OK, not Cancel, so the missing file shows that even OK
            // saves nothing here.
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(newOff);
    EXPECT_TRUE(deleteOff) << "no delete offered";
    EXPECT_TRUE(gridReadOnly);
    EXPECT_FALSE(exists("SUPPLIER.BRX")) << "nothing saved";
}

TEST_F(SupplierPageOnScreenTest, TheNewRecordDialogOffersWhatExistsAndSettlesItsAnswer)
{
    SupplierTable none;
    bool onlyBlank = false, blankChosen = false;
    // With an empty table and no current item there is nothing to copy. The cast gives the null
    // pointer its type, supplier item.
    NewRecordDialog empty(host, &none, static_cast<const SupplierItem*>(nullptr));
    ModalScript script;
    script.then([&] { return ShownThreadDialog(nullptr) != nullptr; })
        .then([&] {
            HWND dialog = ShownThreadDialog(nullptr);
            onlyBlank = !IsWindowEnabled(GetDlgItem(dialog, NewRecordDialog::ItemCopyCurrent)) &&
                        !IsWindowEnabled(GetDlgItem(dialog, NewRecordDialog::ItemCopyItem));
            blankChosen = IsDlgButtonChecked(dialog, NewRecordDialog::ItemBlank) == BST_CHECKED;
            QueueClickOnItem(dialog, IDOK);
            return true;
        });
    script.start();
    empty.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(onlyBlank);
    EXPECT_TRUE(blankChosen);
    // The choice counts only if the dialog was accepted, so the test stops here otherwise.
    ASSERT_TRUE(empty.accepted);
    EXPECT_EQ(empty.choice.mode, NewRecordChoice::Blank);
    EXPECT_TRUE(empty.choice.resize) << "no size asked: 1 x 1";
    EXPECT_EQ(empty.choice.columns, 1);
    EXPECT_EQ(empty.choice.rows, 1);

    // Copying a listed supplier item shows its size.
    int columns = 0;
    std::string listed;
    // There is still no current item, but the table now has one to list, so copying from the list
    // is possible.
    NewRecordDialog copy(host, &suppliers(), static_cast<const SupplierItem*>(nullptr));
    ModalScript second;
    second.then([&] { return ShownThreadDialog(nullptr) != nullptr; })
        .then([&] {
            QueueClickOnItem(ShownThreadDialog(nullptr), NewRecordDialog::ItemCopyItem);
            return true;
        })
        .then([&] { return IsDlgButtonChecked(ShownThreadDialog(nullptr), NewRecordDialog::ItemCopyItem) == BST_CHECKED; })
        .then([&] {
            HWND dialog = ShownThreadDialog(nullptr);
            // LB_GETTEXT takes no buffer length, so the buffer has to hold the whole entry; "Acme:
            // Flange" needs 13 bytes with its end.
            char text[64] = {};
            SendDlgItemMessageA(dialog, NewRecordDialog::ItemList, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
            listed = text;
            // Without a success flag a failed read gives 0, which the check for 2 columns catches.
            columns = int(GetDlgItemInt(dialog, NewRecordDialog::ItemColumns, nullptr, FALSE));
            QueueClickOnItem(dialog, IDOK);
            return true;
        });
    second.start();
    copy.run(1);
    EXPECT_TRUE(second.finished());
    EXPECT_EQ(listed, "Acme: Flange");
    EXPECT_EQ(columns, 2);
    EXPECT_EQ(copy.choice.mode, NewRecordChoice::CopySupplierItem);
    // The dialog hands back the table's own item, not a copy, so the pointers are compared.
    EXPECT_EQ(copy.chosenItem, suppliers().supplierItem(1, 1, true));
}

}  // namespace

// Owner-drawn pickers show per item or per measure by picture; plain ones carry no pictures.
TEST_F(SupplierPageOnScreenTest, OwnerDrawnPickersPictureWhetherAnEntryCountsPerItemOrPerMeasure)
{
    auto* sheetMetal = new SupplierItem;
    sheetMetal->code = "Sheet";
    // This becomes item 2 of supplier 1 and counts per measure, while Flange as item 1 counts per
    // item.
    sheetMetal->perMeasure = 1;
    suppliers().recordOrNull(1)->addItem(sheetMetal);
    // Both pickers get the addresses of these variables, so they are declared first and outlive
    // them.
    int supplier = 1, item = 2;
    constexpr unsigned PlainStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST;
    SupplierItemComboBox drawn(host, LayoutRule::constructWithRect(IntRect(10, 10, 200, 200)),
                               PlainStyle | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 700, &supplier, &item, &suppliers(),
                               false);
    SupplierItemComboBox plain(host, LayoutRule::constructWithRect(IntRect(10, 40, 200, 200)), PlainStyle, 701,
                               &supplier, &item, &suppliers(), false);
    // The test stops here without an image list, because the next line uses it.
    ASSERT_NE(drawn.images(), nullptr);
    EXPECT_EQ(drawn.images()->count(), 2);
    EXPECT_EQ(plain.images(), nullptr);
    struct Case {
        intptr_t data;
        int image;
        int indent;
    };
    // An entry's number is the supplier times SupplierItemScale plus the item. With item 0 it is
    // the supplier's own line, without picture or indent; + 1 is Flange with picture 0, + 2 is
    // Sheet with picture 1.
    for (Case c : {Case{SupplierItemScale, -1, 0}, Case{SupplierItemScale + 1, 0, 2}, Case{SupplierItemScale + 2, 1, 2}}) {
        ItemStyle style;
        drawn.itemStyle(style, c.data);
        EXPECT_EQ(style.image, c.image) << c.data;
        EXPECT_EQ(style.indent, c.indent) << c.data;
    }
    ItemStyle plainStyle;
    // The same entry has picture 1 in the owner-drawn picker, so the difference comes from the
    // style alone.
    plain.itemStyle(plainStyle, SupplierItemScale + 2);
    EXPECT_EQ(plainStyle.image, -1) << "no pictures without the image list";
    // Waiting messages are handled first, so that the pickers are painted before the screenshot.
    PumpMessages(5);
    SaveScreenshot("supplier-item-pictures");
}
