// The stress loading editor in its sheet on the test display: read-only for a user without the
// administrator bit, and new, delete, rename and OK for an administrator.

#include "StiffeningTestKit.h"
#include "controls/tests/ControlHost.h"
#include "framework/tests/ModalScript.h"

#include "controls/ComboBox.h"
#include "controls/PropertySheet.h"
#include "controls/ToolBar.h"
#include "database/DatabaseHooks.h"
#include "database/ValueGrid.h"
#include "framework/User.h"
#include "tables/components/StressLoadPage.h"
#include "tables/materials/Material.h"

#include <string>
#include <vector>

using namespace stiffeningtest;

namespace {

// Fixture for the editor running in a real sheet. It adds a host window, one material and three
// stress loading records on top of the table folder from StiffeningFolderTest.
struct StressPageOnScreenTest : StiffeningFolderTest {
    ControlHost* host = nullptr;
    // Read when the fixture is constructed, so it holds the rights from before the test body
    // changes the global user. TearDown writes it back so that later tests start from the same
    // rights.
    unsigned savedRights = TheUser().rights;

    void SetUp() override
    {
        StiffeningFolderTest::SetUp();
        // The application's images, as the program loads them at start-up.
        static bool images = ControlHostApp()->loadImageCache() >= 0;
        (void)images;
        host = new ControlHost(IntRect(40, 40, 640, 520));
        // The logged-in user's rights decide, as at start-up.
        TheDatabaseHooks().hasRights = [](unsigned mask) { return TheUser().hasRights(mask); };
        auto* galv = new Material;
        galv->name = "Galv";
        galv->addGauge(new Gauge(1.0, 20));
        galv->addGauge(new Gauge(0.6, 24));
        MaterialsOf(*db)->addMaterial(galv);
        // The order matters: the tests refer to these records by index, 0 "Galv", 1 "Steel" and 2
        // "Zinc".
        for (const char* name : {"Galv", "Steel", "Zinc"}) {
            auto* r = new StressLoad(name);
            r->resize(2, 2, false);
            // Two columns and two rows, with the row keys matching the thicknesses of the two
            // gauges added above, 0.6 and 1.0.
            r->columnKey(0) = 500;
            r->columnKey(1) = 1000;
            r->rowKey(0) = 0.6;
            r->rowKey(1) = 1.0;
            r->cell(1, 1, 0) = 42;
            r->cell(1, 1, 1) = 84;
            stressLoading().add(r);
        }
    }
    void TearDown() override
    {
        TheUser().rights = savedRights;
        delete host;
        // Lets messages still queued after the host window went be handled before the base fixture
        // takes down the folder and database.
        PumpMessages(5);
        StiffeningFolderTest::TearDown();
    }
    static bool enabled(Window* w) { return w && IsWindowEnabled(w->handle()); }
    static bool enabledItem(Window* page, int id) { return IsWindowEnabled(GetDlgItem(page->handle(), id)) != 0; }
    // Lists the record names in table order, so that one comparison checks count, order and
    // spelling together.
    static std::vector<std::string> names(const StressLoadTable& table)
    {
        std::vector<std::string> out;
        for (int i = 0; i < table.count(); ++i)
            out.push_back(table.record(i)->name.c_str());
        return out;
    }
};

} // namespace

TEST_F(StressPageOnScreenTest, WithoutTheAdministratorBitThePageIsReadOnly)
{
    // Any right other than the administrator's will do here. The point is a user who has some
    // rights and still may not edit.
    TheUser().rights = RightChangeShared;
    PropertySheet sheet(host, "Stress Loading Tables", PSH_NOAPPLYNOW, false);
    auto* page = new StressLoadPage(&sheet, stressLoading());
    sheet.addPage(page);

    // Each flag starts at the value that fails if the script never reaches its step. toolsOff has
    // to start true because the loop ands into it, and script.finished() covers the case where the
    // loop never ran.
    bool listed = false, gridShown = false, gridReadOnly = false, toolsOff = true, layersOn = false,
         secondLayer = false;
    ModalScript script;
    // The page's windows come into being only once the sheet runs, so this step returns false
    // until the grid has a handle, and the steps after it can use the controls.
    script.then([&] { return page->handle() && page->grid() && page->grid()->handle(); })
        .then([&] {
            listed = page->recordList()->count() == 3 && page->shownRecord() == 0;
            gridShown = enabled(page->grid()) && page->grid()->table().columnCount() == 2;
            gridReadOnly = page->grid()->readOnly();
            for (int id : {StressLoadPage::NewId, StressLoadPage::DeleteId, StressLoadPage::RenameId})
                toolsOff = toolsOff && !enabledItem(page, id);
            layersOn = page->layerBar()->item(0) && page->layerBar()->item(0)->isDown();
            SaveScreenshot("stress-loading-read-only");
            return true;
        })
        .then([&] {
            // SendMessage returns only after the page has handled the command, so the layer and
            // the button state can be read on the next line.
            SendMessageA(page->handle(), WM_COMMAND, MAKEWPARAM(StressLoadPage::SecondLayerId, 1), 0);
            secondLayer = page->grid()->layer() == 1 && page->layerBar()->item(1)->isDown();
            EXPECT_EQ(page->addRecord("Galv"), -1) << "refused without the right";
            sheet.pressButton(PSBTN_CANCEL);
            return true;
        });
    // The script has to be started first, because run does not return until the sheet is closed
    // and it is the script that closes it.
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(listed);
    EXPECT_TRUE(gridShown) << "the chosen record shows";
    EXPECT_TRUE(gridReadOnly);
    EXPECT_TRUE(toolsOff) << "new, delete and rename are off";
    EXPECT_TRUE(layersOn);
    EXPECT_TRUE(secondLayer) << "both loadings can be looked at";
}

TEST_F(StressPageOnScreenTest, TheAdministratorAddsDeletesRenamesAndOkCopiesBack)
{
    TheUser().rights = RightsAll;
    PropertySheet sheet(host, "Stress Loading Tables", PSH_NOAPPLYNOW, false);
    auto* page = new StressLoadPage(&sheet, stressLoading());
    sheet.addPage(page);
    std::vector<std::string> edited;
    // -2 and -1 are none of the indexes expected below, so a step that did not run cannot pass for
    // a right result.
    int shownAfterMiddle = -2, shownAfterLast = -2, added = -1;
    bool toolsOn = true;
    std::vector<double> offered;
    ModalScript script;
    script.then([&] { return page->handle() && page->grid() && page->grid()->handle(); })
        .then([&] {
            for (int id : {StressLoadPage::NewId, StressLoadPage::DeleteId, StressLoadPage::RenameId})
                toolsOn = toolsOn && enabledItem(page, id);
            EXPECT_FALSE(page->grid()->readOnly());
            // From Galv, Steel, Zinc, deleting 1 leaves Galv, Zinc, and index 1 now shows Zinc.
            // Deleting 1 again removes the last record, so the selection falls back to 0.
            EXPECT_TRUE(page->deleteRecord(1));
            shownAfterMiddle = page->shownRecord();
            EXPECT_TRUE(page->deleteRecord(1));
            shownAfterLast = page->shownRecord();
            // Record 0 is still called "Galv" at this point, so this also shows that a second
            // record of the same name is accepted. It lands at index 1, behind the existing one.
            added = page->addRecord("Galv");
            EXPECT_TRUE(page->renameRecord(0, "Galvanised"));
            // Taken from the page's own copy before OK is pressed, to be compared with the
            // database's table after the sheet has closed.
            edited = names(page->copy());
            SaveScreenshot("stress-loading-administrator");
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(toolsOn);
    EXPECT_EQ(shownAfterMiddle, 1) << "the one that followed the deleted one";
    EXPECT_EQ(shownAfterLast, 0) << "after the last, the one before";
    EXPECT_EQ(added, 1);
    EXPECT_EQ(edited, (std::vector<std::string>{"Galvanised", "Galv"}));
    EXPECT_EQ(names(stressLoading()), edited) << "OK copies the page's table back";
    // A record made through the page has its three layers from the start, though nothing was
    // entered in it.
    EXPECT_EQ(stressLoading().record(1)->layerCount(), 3);
}

TEST_F(StressPageOnScreenTest, TheNestingOptionsSheetSavesWhatItAccepted)
{
    TheUser().rights = RightsAll;
    db->loaded = 1;
    ModalScript script;
    script.then([&] {
        // EditStressLoading makes its own sheet, so the test holds no object to press and looks
        // for the window by "#32770", the Windows class of dialogs.
        HWND sheetWindow = FindThreadWindow("#32770");
        // Returning false has the script try this step again later, until the sheet is on the
        // screen.
        if (!sheetWindow || !IsWindowVisible(sheetWindow))
            return false;
        SendMessageA(sheetWindow, PSM_PRESSBUTTON, PSBTN_OK, 0);
        return true;
    });
    script.start();
    // Blocks until the script has pressed OK.
    EXPECT_TRUE(EditStressLoading(host));
    EXPECT_TRUE(script.finished());
    // A fresh table loaded from disk shows that accepting the sheet wrote the file, which the
    // table in memory could not prove.
    StressLoadTable saved;
    ASSERT_TRUE(saved.load(1));
    EXPECT_EQ(names(saved), (std::vector<std::string>{"Galv", "Steel", "Zinc"}));
}
