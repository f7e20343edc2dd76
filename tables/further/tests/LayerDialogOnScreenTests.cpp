// The layer page in its sheet on the test display: the uncut tab with its on flags, a layer switched off
// greying its name, a layer added, and OK writing the copy into the database's table and its file.

#include "FurtherTablesTestKit.h"
#include "controls/tests/ControlHost.h"
#include "framework/tests/ModalScript.h"

#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "controls/PropertySheet.h"
#include "database/DatabaseHooks.h"
#include "framework/User.h"
#include "tables/further/LayerDialog.h"

#include <commctrl.h>
#include "foundation/TypeRegistry.h"

#include <gtest/gtest.h>

namespace {

using namespace furthertest;

// Gives each test a layer table of one cut and two uncut layers, together with a host window for
// the sheet.
struct LayerDialogOnScreen : FurtherFolderTest {
    ControlHost* host = nullptr;
    unsigned savedRights = TheUser().rights;

    void SetUp() override
    {
        FurtherFolderTest::SetUp();
        // Runs once per process, since the types and the image list outlast a single test. The
        // result of loading the images is kept but not checked.
        static bool registered = [] {
            RegisterLayerTable();
            RegisterType<LayerToolAssignment>(LayerToolAssignment::TypeId);
            return ControlHostApp()->loadImageCache() >= 0;
        }();
        (void)registered;
        host = new ControlHost(IntRect(40, 40, 640, 520));
        TheDatabaseHooks().hasRights = [](unsigned mask) { return TheUser().hasRights(mask); };
        TheUser().rights = RightsAll;
        auto add = [&](const char* name, const char* tool, int32_t kind) {
            auto* r = new LayerToolAssignment(name, tool, name, 3);
            r->recordKind = kind;
            LayersOf(*db)->add(r);
        };
        // The order matters: the layers become records 1, 2 and 3, so the first row of the uncut
        // tab is "Text", record 2, which the test looks up by that number at the end.
        add("Outline", "CT", LayerKindCut);
        add("Text", "NT0", LayerKindUncut);
        add("Bends", "NT0", LayerKindUncut);
    }
    void TearDown() override
    {
        TheUser().rights = savedRights;
        delete host;
        PumpMessages(5);
        FurtherFolderTest::TearDown();
    }
};

TEST_F(LayerDialogOnScreen, UncutTabOnFlagAddAndApply)
{
    PropertySheet sheet(host, "Cutting options", PSH_NOAPPLYNOW, false);
    auto* page = new LayerDialog(&sheet);
    sheet.addPage(page);
    // The starting values are the opposite of what is expected or impossible as a count, so a step
    // that never ran fails the checks after the sheet closes.
    int cutRows = -1, uncutRows = -1, rowsAfterAdd = -1;
    bool nameEnabledAfterOff = true, checkEnabledAfterOff = false;
    ModalScript script;
    // Holds the script back until the grid has a window, as the next step reads its rows.
    script.then([&] { return page->handle() && page->grid() && page->grid()->handle(); })
        .then([&] {
            cutRows = page->grid()->rowCount();
            page->selectTab(LayerEditing::TabUncut);
            // Rows now count within the uncut layers, so row 0 below means "Text" and not
            // "Outline".
            uncutRows = page->grid()->rowCount();
            // The first uncut layer switched off, as a click on its check cell leaves it.
            page->editing().rowRecord(0)->enabled = 0;
            page->grid()->load();
            // Posted rather than sent, so the message is handled after this step returns; the
            // cells' state is therefore read in the next step.
            PostMessageA(page->grid()->handle(), MsgCellChanged, page->columnOf(LayerDialog::ColumnOn), 0);
            return true;
        })
        .then([&] {
            MultiboxCell* name = page->grid()->cell(page->columnOf(LayerDialog::ColumnName), 0);
            MultiboxCell* on = page->grid()->cell(page->columnOf(LayerDialog::ColumnOn), 0);
            nameEnabledAfterOff = name && name->isEnabled();
            checkEnabledAfterOff = on && on->isEnabled();
            ClickItem(page->handle(), LayerDialog::ItemAddRow);
            // Read straight after the click: 2 uncut rows and the new one give 3.
            rowsAfterAdd = page->grid()->rowCount();
            SaveScreenshot("layers-uncut-tab");
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(cutRows, 1);
    EXPECT_EQ(uncutRows, 2);
    EXPECT_FALSE(nameEnabledAfterOff) << "a switched-off layer greys its name";
    EXPECT_TRUE(checkEnabledAfterOff) << "and can be switched on again";
    EXPECT_EQ(rowsAfterAdd, 3);

    LayerTable& own = *LayersOf(*db);
    // The 3 layers of SetUp and the added one make 4. The edits were made through the page's
    // editing object, so finding them in the database's table shows that OK carried them over.
    EXPECT_EQ(own.count(false), 4);
    EXPECT_EQ(own.record(2, true)->enabled, 0);
    // The new layer was added with the uncut tab selected and takes its kind from there.
    EXPECT_EQ(own.record(4, true)->recordKind, LayerKindUncut);
    // A separate table loaded from disk shows that OK also wrote the file, which the table in
    // memory could not prove.
    LayerTable reread;
    ASSERT_TRUE(reread.load(1));
    EXPECT_EQ(reread.count(false), 4);
}

}  // namespace
