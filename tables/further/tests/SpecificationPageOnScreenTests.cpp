// The specification page in its sheet on the test display: a specification made with the new dialog,
// given rows for two materials, rows copied from one material to another with the copy dialog, OK writing
// the table; the measure tabs and their commands; without the right to change tables every changing
// command is refused and the file stays as it was.

#include "FurtherPageOnScreenKit.h"

#include "controls/PropertySheet.h"
#include "database/TablePrintout.h"
#include "foundation/Dictionary.h"
#include "tables/components/Connector.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/SeamTable.h"
#include "tables/components/SplitterTable.h"
#include "tables/components/StiffenerTable.h"
#include "tables/further/SpecRowEditors.h"
#include "tables/further/SpecTable.h"
#include "tables/further/SpecificationPage.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/tests/MaterialTestKit.h"

#include <commctrl.h>

#include <string>
#include <vector>

using namespace furthertest;
using dbtest::ReadBytes;

namespace {

struct SpecificationPageOnScreen : FurtherPageOnScreen {
    void SetUp() override
    {
        FurtherPageOnScreen::SetUp();
        static bool registered = [] {
            RegisterMaterialTable();
            RegisterSeamTable();
            RegisterConnectorTable();
            RegisterStiffenerTable();
            RegisterSplitterTable();
            RegisterSpecTable();
            return true;
        }();
        (void)registered;
        materialtest::Fill(*MaterialsOf(*db), {materialtest::MakeMaterial("Galvanised", {{0.8}, {1.0}}),
                                               materialtest::MakeMaterial("Steel", {{1.5}, {2.0}})});
        ConnectorsOf(*db)->add(new RectangularConnector("Flange"));
        auto* measured = new ParameterSet(0, "Measured");
        measured->mode = 3;
        measured->origin = "J9";
        for (double m : {100.0, 200.0, 300.0}) {
            ParameterList* r = measured->insertList(-1);
            r->value(1000) = 2;
            r->value(1001) = 500;
            r->value(1004) = m;
        }
        specs().add(measured);
        ASSERT_TRUE(specs().save());
    }
    SpecTable& specs() { return *SpecificationsOf(*db); }

};

TEST_F(SpecificationPageOnScreen, ASpecificationMadeGivenRowsAndCopiedIsWrittenOnOk)
{
    PropertySheet sheet(host, "Tables", PSH_NOAPPLYNOW, false);
    auto* page = new SpecificationPage(&sheet, nullptr, 0);
    sheet.addPage(page);
    int made = 0, copied = -1, offered = -1;
    std::string newCaption;
    ModalScript script;
    script.then([&] { return page->handle() && page->rows(); })
        .then([&] {
            PostMessageA(page->handle(), WM_COMMAND, MAKEWPARAM(SpecificationPage::NewId, BN_CLICKED), 0);
            return true;
        })
        .then([&] { return DialogWith(sheet, NewSpecificationDialog::NameId) != nullptr; })
        .then([&] {
            HWND dialog = DialogWith(sheet, NewSpecificationDialog::NameId);
            newCaption = WindowText(dialog);
            SetDlgItemTextA(dialog, NewSpecificationDialog::NameId, "Shop spec");
            CheckRadioButton(dialog, 3182, 3185, 3183);   // two sizes
            SaveScreenshot("spec-new-dialog");
            ClickItem(dialog, IDOK);
            return true;
        })
        .then([&] { return DialogWith(sheet, NewSpecificationDialog::NameId) == nullptr; })
        .then([&] {
            made = page->currentIndex();
            // The new specification's row for Galvanised, a second one, then a row for Steel.
            ParameterSet* set = page->copy().recordOrNull(made);
            set->list(0)->value(1001) = 300;
            set->list(0)->value(2000) = 1;
            ParameterList* steel = set->insertList(-1);
            steel->value(1000) = 2;
            steel->value(3000) = 1;
            steel->value(1001) = 800;
            steel->value(3001) = 1;
            page->rows()->refill();
            PostMessageA(page->handle(), WM_COMMAND, MAKEWPARAM(SpecificationPage::CopyRowsId, BN_CLICKED), 0);
            return true;
        })
        .then([&] { return DialogWith(sheet, CopyRowsDialog::SourceId) != nullptr; })
        .then([&] {
            HWND dialog = DialogWith(sheet, CopyRowsDialog::SourceId);
            offered = int(SendDlgItemMessageA(dialog, CopyRowsDialog::MaterialId, CB_GETCOUNT, 0, 0));
            // Steel's rows into Galvanised.
            SendDlgItemMessageA(dialog, CopyRowsDialog::MaterialId, CB_SETCURSEL, 1, 0);
            SaveScreenshot("spec-copy-rows");
            ClickItem(dialog, IDOK);
            return true;
        })
        .then([&] { return DialogWith(sheet, CopyRowsDialog::SourceId) == nullptr; })
        .then([&] {
            copied = page->rows()->itemCount();
            SaveScreenshot("spec-page");
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(newCaption, TheDictionary().text(1448));
    EXPECT_EQ(made, 2);
    EXPECT_EQ(offered, 2) << "both materials have rows";
    EXPECT_EQ(copied, 2) << "Galvanised's row and Steel's copied in";

    SpecTable reread;
    ASSERT_TRUE(reread.load(1));
    ASSERT_NE(reread.recordOrNull(2), nullptr);
    const ParameterSet& written = reread.record(2);
    EXPECT_STREQ(written.name.c_str(), "Shop spec");
    EXPECT_EQ(written.mode, 1);
    ASSERT_EQ(written.listCount(), 3);
    EXPECT_EQ(written.list(2)->valueOf(3000), 0) << "the copy under the page's material";
    EXPECT_EQ(written.list(2)->valueOf(1001), 800);
}

TEST_F(SpecificationPageOnScreen, MeasureTabsAndTheirCommands)
{
    PropertySheet sheet(host, "Tables", PSH_NOAPPLYNOW, false);
    auto* page = new SpecificationPage(&sheet, nullptr, 1);
    sheet.addPage(page);
    std::vector<double> tabs, afterDelete, afterLast;
    double selectedAfterDelete = -1, selectedAfterLast = -1;
    std::string origin, afterDetach;
    bool detachOn = false, detachAfter = true;
    int printedNotes = 0;
    ModalScript script;
    script.then([&] { return page->handle() && page->rows(); })
        .then([&] {
            tabs = page->measures();
            page->chooseMeasureTab(1);
            page->deleteMeasure(true);
            afterDelete = page->measures();
            selectedAfterDelete = page->currentMeasure();
            page->chooseMeasureTab(1);
            page->deleteMeasure(true);
            afterLast = page->measures();
            selectedAfterLast = page->currentMeasure();
            page->newMeasure(400, true);
            origin = WindowText(GetDlgItem(page->handle(), SpecificationPage::OriginId));
            detachOn = IsWindowEnabled(GetDlgItem(page->handle(), SpecificationPage::DetachId)) != 0;
            page->detachFromOrigin(true);
            afterDetach = WindowText(GetDlgItem(page->handle(), SpecificationPage::OriginId));
            detachAfter = IsWindowEnabled(GetDlgItem(page->handle(), SpecificationPage::DetachId)) != 0;
            TablePrintout out("Specifications");
            page->fillPrintout(out, true);
            for (const TablePrintPiece& p : out.pieces)
                printedNotes += p.kind == TablePrintPiece::Note ? 1 : 0;
            SaveScreenshot("spec-page-measures");
            sheet.pressButton(PSBTN_CANCEL);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(tabs, (std::vector<double>{100, 200, 300}));
    EXPECT_EQ(afterDelete, (std::vector<double>{100, 300}));
    EXPECT_EQ(selectedAfterDelete, 300) << "the tab that moved into its place";
    EXPECT_EQ(afterLast, (std::vector<double>{100}));
    EXPECT_EQ(selectedAfterLast, 100) << "the new last one";
    EXPECT_EQ(page->measures(), (std::vector<double>{100, 400}));
    EXPECT_NE(origin.find("J9"), std::string::npos) << origin;
    EXPECT_TRUE(detachOn);
    EXPECT_EQ(afterDetach, "");
    EXPECT_FALSE(detachAfter);
    EXPECT_EQ(printedNotes, 2) << "one section per measure with rows";
}

TEST_F(SpecificationPageOnScreen, WithoutTheRightNothingChangesAndTheTabCommandsAreOff)
{
    const std::string before = ReadBytes(path("Specs.BRX").c_str());
    TheUser().rights = RightAdministrator;
    PropertySheet sheet(host, "Tables", PSH_NOAPPLYNOW, false);
    auto* page = new SpecificationPage(&sheet, nullptr, 1);
    sheet.addPage(page);
    std::vector<bool> enabled;
    bool changed = true;
    ModalScript script;
    script.then([&] { return page->handle() && page->rows(); })
        .then([&] {
            for (int id : {int(CmdSpecChangeMeasure), int(CmdSpecNewMeasure), int(CmdSpecDeleteMeasure),
                           int(SpecificationPage::NewId), int(SpecificationPage::DeleteId),
                           int(SpecificationPage::CopyRowsId)})
                enabled.push_back(IsWindowEnabled(GetDlgItem(page->handle(), id)) != 0);
            changed = page->deleteMeasure(true) || page->newMeasure(900, false) || page->changeMeasure(5) ||
                      page->newSpecification(String("X"), 0, false) != 0 || page->deleteSpecification(true);
            SaveScreenshot("spec-page-read-only");
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, false, false, false}));
    EXPECT_FALSE(changed);
    EXPECT_EQ(ReadBytes(path("Specs.BRX").c_str()), before);
}

}  // namespace
