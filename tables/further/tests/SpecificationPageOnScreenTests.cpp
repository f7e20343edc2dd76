// The specification page in its sheet on the test display: a specification made with the new dialog,
// given rows for two materials, rows copied from one material to another with the copy dialog, OK writing
// the table; the measure tabs and their commands; without the right to change tables every changing
// command is refused and the file stays as it was.

#include "FurtherPageOnScreenKit.h"

#include "controls/PropertySheet.h"
#include "controls/tests/RealInput.h"
#include "foundation/Hooks.h"
#include "foundation/tests/TestKit.h"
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
#include "tables/materials/MaterialDialog.h"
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
        // The static is initialised once per process, so the tables are registered a single time
        // however many tests use this fixture. It has to happen before the lines below ask the
        // database for its material and connector tables.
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
        // This set takes slot 1, so a specification made later gets slot 2. Its rows differ in
        // 1004, and each different value becomes a measure tab. The material is not given, which
        // makes these rows count for material 0, Galvanised; the material page test relies on
        // that.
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
        // The file must exist before each test, because some of them compare its bytes before and
        // after a sheet is closed.
        ASSERT_TRUE(specs().save());
    }
    SpecTable& specs() { return *SpecificationsOf(*db); }

};

TEST_F(SpecificationPageOnScreen, ASpecificationMadeGivenRowsAndCopiedIsWrittenOnOk)
{
    // The sheet runs modally, so the test's own code stops until it closes. Everything done to the
    // page is therefore put in script steps that run in the meantime and leave their findings in
    // the locals declared below.
    PropertySheet sheet(host, "Tables", PSH_NOAPPLYNOW, false);
    auto* page = new SpecificationPage(&sheet, nullptr, 0);
    sheet.addPage(page);
    int made = 0, copied = -1, offered = -1;
    std::string newCaption;
    ModalScript script;
    // A step that returns false has not been met yet and is tried again, so steps like this one
    // wait for a window or a state, and those returning true act once.
    script.then([&] { return page->handle() && page->rows(); })
        .then([&] {
            // The click is posted, not sent. The dialog it opens is modal, and a sent message
            // would not return until that dialog closed, leaving the script stuck in this step.
            PostMessageA(page->handle(), WM_COMMAND, MAKEWPARAM(SpecificationPage::NewId, BN_CLICKED), 0);
            return true;
        })
        .then([&] { return DialogWith(sheet, NewSpecificationDialog::NameId) != nullptr; })
        .then([&] {
            HWND dialog = DialogWith(sheet, NewSpecificationDialog::NameId);
            newCaption = WindowText(dialog);
            SetDlgItemTextA(dialog, NewSpecificationDialog::NameId, "Shop spec");
            // The buttons 3182 to 3185 stand for modes 0 to 3, so 3183 must come back from the
            // file as mode 1.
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
            // The rows are edited on the page's own copy of the table and not in the database.
            // They reach the file only through OK, which is what the reread below depends on. The
            // new set already has its first row.
            set->list(0)->value(1001) = 300;
            set->list(0)->value(2000) = 1;
            ParameterList* steel = set->insertList(-1);
            steel->value(1000) = 2;
            steel->value(3000) = 1;
            steel->value(1001) = 800;
            steel->value(3001) = 1;
            // The rows were changed behind the list's back, so it has to be filled again before
            // the copy command works from what it shows.
            page->rows()->refill();
            PostMessageA(page->handle(), WM_COMMAND, MAKEWPARAM(SpecificationPage::CopyRowsId, BN_CLICKED), 0);
            return true;
        })
        .then([&] { return DialogWith(sheet, CopyRowsDialog::SourceId) != nullptr; })
        .then([&] {
            HWND dialog = DialogWith(sheet, CopyRowsDialog::SourceId);
            // The selection below is made by message, which sends the dialog no notice of a
            // change. The copy therefore depends on the choice that stands when OK is pressed.
            offered = int(SendDlgItemMessageA(dialog, CopyRowsDialog::MaterialId, CB_GETCOUNT, 0, 0));
            // Steel's rows into Galvanised.
            SendDlgItemMessageA(dialog, CopyRowsDialog::MaterialId, CB_SETCURSEL, 1, 0);
            SaveScreenshot("spec-copy-rows");
            ClickItem(dialog, IDOK);
            return true;
        })
        .then([&] { return DialogWith(sheet, CopyRowsDialog::SourceId) == nullptr; })
        .then([&] {
            // The list shows the rows of one material only. The set has three rows by now, but
            // Steel's own is not among those shown, which leaves 2.
            copied = page->rows()->itemCount();
            SaveScreenshot("spec-page");
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    // The script has to be started before the sheet runs, since run returns only when the last
    // step has pressed a button.
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(newCaption, TheDictionary().text(1448));
    EXPECT_EQ(made, 2);
    EXPECT_EQ(offered, 2) << "both materials have rows";
    EXPECT_EQ(copied, 2) << "Galvanised's row and Steel's copied in";

    // A fresh table read from disk shows what OK wrote, independent of what the database or the
    // page holds in memory.
    SpecTable reread;
    ASSERT_TRUE(reread.load(1));
    ASSERT_NE(reread.recordOrNull(2), nullptr);
    const ParameterSet& written = reread.record(2);
    EXPECT_STREQ(written.name.c_str(), "Shop spec");
    EXPECT_EQ(written.mode, 1);
    // Row 0 is Galvanised with limit 300, row 1 is Steel with 800, and row 2 is the copy. The copy
    // keeps the limit of 800 and takes material 0, and Steel's original stays where it was.
    ASSERT_EQ(written.listCount(), 3);
    EXPECT_EQ(written.list(2)->valueOf(3000), 0) << "the copy under the page's material";
    EXPECT_EQ(written.list(2)->valueOf(1001), 800);
}

TEST_F(SpecificationPageOnScreen, MeasureTabsAndTheirCommands)
{
    PropertySheet sheet(host, "Tables", PSH_NOAPPLYNOW, false);
    // The last argument opens the page on slot 1, the measured set, whose three values give the
    // tabs 100, 200 and 300.
    auto* page = new SpecificationPage(&sheet, nullptr, 1);
    sheet.addPage(page);
    std::vector<double> tabs, afterDelete, afterLast;
    double selectedAfterDelete = -1, selectedAfterLast = -1;
    std::string origin, afterDetach;
    // The start values are the opposite of what is expected, so a script that never reached its
    // step cannot pass by accident.
    bool detachOn = false, detachAfter = true;
    int printedNotes = 0;
    ModalScript script;
    script.then([&] { return page->handle() && page->rows(); })
        .then([&] {
            tabs = page->measures();
            // Tabs are counted from 0, so this picks 200. Once it is deleted, 300 moves to
            // position 1 and is selected. Deleting position 1 again removes the last tab, and the
            // selection falls back to 100.
            page->chooseMeasureTab(1);
            page->deleteMeasure(true);
            afterDelete = page->measures();
            selectedAfterDelete = page->currentMeasure();
            page->chooseMeasureTab(1);
            page->deleteMeasure(true);
            afterLast = page->measures();
            selectedAfterLast = page->currentMeasure();
            // Adding 400 gives the page two measures again, which is why the printout below has
            // two notes.
            page->newMeasure(400, true);
            origin = WindowText(GetDlgItem(page->handle(), SpecificationPage::OriginId));
            detachOn = IsWindowEnabled(GetDlgItem(page->handle(), SpecificationPage::DetachId)) != 0;
            // The origin text and the button's state are read before and after. Detaching must
            // clear the J9 shown on the page and then disable its own command, as nothing is left
            // to detach from.
            page->detachFromOrigin(true);
            afterDetach = WindowText(GetDlgItem(page->handle(), SpecificationPage::OriginId));
            detachAfter = IsWindowEnabled(GetDlgItem(page->handle(), SpecificationPage::DetachId)) != 0;
            TablePrintout out("Specifications");
            page->fillPrintout(out, true);
            for (const TablePrintPiece& p : out.pieces)
                printedNotes += p.kind == TablePrintPiece::Note ? 1 : 0;
            SaveScreenshot("spec-page-measures");
            // Cancel discards the deletions on the page's copy. The page object can still be asked
            // for its measures after run returns.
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
    // The bytes are taken before the sheet is opened, so that any write by the page or by OK would
    // show as a difference at the end.
    const std::string before = ReadBytes(path("Specs.BRX").c_str());
    // The rights are replaced by this single one, which does not include changing tables. They are
    // set before the page is made, so it is built under them.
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
            // The chain stops at the first command that succeeds, so a result of false proves that
            // all five were tried and refused. Making a specification returns its slot, where 0
            // means none was made.
            changed = page->deleteMeasure(true) || page->newMeasure(900, false) || page->changeMeasure(5) ||
                      page->newSpecification(String("X"), 0, false) != 0 || page->deleteSpecification(true);
            SaveScreenshot("spec-page-read-only");
            // OK is pressed and not Cancel, because only OK could write the table. An unchanged
            // file after Cancel would prove nothing.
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


// The material page keeps the specifications in step on its own copy: a material copied to new (both
// questions answered Yes) joins every row of the one it copies, a deleted one leaves its rows; OK writes
// the specification file, Cancel leaves the database's specifications and the file as they were.
TEST_F(SpecificationPageOnScreen, TheMaterialPageCopiesAndDropsTheMaterialsSpecificationRows)
{
    // Ducts has two rows for Galvanised and one for Steel, so what is copied and what is dropped
    // show up as different counts.
    auto* ducts = new ParameterSet(0, "Ducts");
    for (int material : {0, 0, 1}) {
        ParameterList* row = ducts->insertList(-1);
        row->value(1000) = 2;
        row->value(3000) = material;
    }
    const int ductsIndex = specs().add(ducts);
    ASSERT_TRUE(specs().save());
    // Counts rows in the database's table and not in the page's copy, and only in Ducts. The
    // record is looked up again on each call, because OK may have put other content in the table
    // since the last one.
    auto rowsFor = [&](int material) {
        int n = 0;
        const ParameterSet& set = specs().record(ductsIndex);
        for (int i = 0; i < set.listCount(); ++i)
            n += set.list(i) && set.list(i)->value(3000) == material;
        return n;
    };
    const std::string before = ReadBytes(path("Specs.BRX").c_str());
    testkit::Messages messages(AnswerYes);
    // The Cancel round comes first and must leave everything as it was, or the OK round would not
    // begin with the same two materials and reach the same numbers.
    for (const bool ok : {false, true}) {
        PropertySheet sheet(host, "Setup", PSH_NOAPPLYNOW, false);
        auto* page = new MaterialDialog(&sheet, *MaterialsOf(*db), MaterialSheet, 0, 0);
        sheet.addPage(page);
        int made = -1, changes = -1;
        ModalScript script;
        script.then([&] { return page->handle() && page->shownMaterial() == 0; })
            .then([&] {
                // Both clicks in this script raise a question about the specifications, and each
                // is answered Yes. Without that the rows would not follow the material.
                messages.listen();
                QueueClickOnItem(page->handle(), MaterialDialog::ItemNew);
                return true;
            })
            .then([&] { return page->shownMaterial() == 2; })
            .then([&] {
                made = page->shownMaterial();
                // The delete command works on the material being shown, so Steel has to be brought
                // up first. Its slot then becomes empty and is not closed up, and the new material
                // keeps number 2.
                page->showMaterial(1);
                QueueClickOnItem(page->handle(), MaterialDialog::ItemDelete);
                return true;
            })
            .then([&] { return page->workingTable().materialSlot(1) == nullptr; })
            .then([&] {
                changes = page->specificationChanges();
                SaveScreenshot(ok ? "material-page-specs-ok" : "material-page-specs-cancel");
                sheet.pressButton(ok ? PSBTN_OK : PSBTN_CANCEL);
                return true;
            });
        script.start(40, 40000);
        sheet.run(1);
        EXPECT_TRUE(script.finished());
        EXPECT_EQ(made, 2);
        // The five are two rows of Ducts and three of Measured; the one dropped is Steel's row in
        // Ducts, which makes 6.
        EXPECT_EQ(changes, 6) << "five rows of the first material copied (the measured rows are its too), one dropped";
        if (!ok) {
            EXPECT_EQ(rowsFor(2), 0) << "Cancel keeps the database's specifications";
            EXPECT_EQ(rowsFor(1), 1);
            EXPECT_EQ(ReadBytes(path("Specs.BRX").c_str()), before);
        }
    }
    // Galvanised keeps its own two rows, the new material gets two of its own, and Steel's single
    // row is gone.
    EXPECT_EQ(rowsFor(0), 2);
    EXPECT_EQ(rowsFor(2), 2) << "the copy joined the rows of the material it copies";
    EXPECT_EQ(rowsFor(1), 0) << "the deleted material's rows went with it";
    EXPECT_NE(ReadBytes(path("Specs.BRX").c_str()), before) << "OK wrote the specification file";
    std::vector<std::string> asked;
    // The messages of both rounds are gathered here. Only those that begin with text 2308 concern
    // the specifications, and each round asks twice: first about adding, then about removing.
    for (const testkit::Messages::Shown& shown : testkit::Messages::shown())
        if (shown.text.find(DictionaryText(2308)) == 0)
            asked.push_back(shown.text);
    const std::string adding = std::string(DictionaryText(2308)) + ".\n" + DictionaryText(2309) + "?";
    const std::string removing = std::string(DictionaryText(2308)) + ".\n" + DictionaryText(2101) + "?";
    EXPECT_EQ(asked, (std::vector<std::string>{adding, removing, adding, removing}));
}

}  // namespace
