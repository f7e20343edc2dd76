// The time table page in a sheet on the test display: layers added with real clicks on the tool bar (the
// questions answered by the fixture's recorder), up to four (then Add is off), one removed; and without right 2 nothing can be
// changed and nothing is saved.

#include "MaterialTestKit.h"
#include "controls/tests/ControlHost.h"
#include "framework/tests/ModalScript.h"

#include "controls/PropertySheet.h"
#include "controls/ToolBar.h"
#include "controls/ToolButton.h"
#include "database/DatabaseHooks.h"
#include "database/ValueGrid.h"
#include "framework/User.h"
#include "tables/materials/TimeTableDialog.h"

#include <gtest/gtest.h>

#include <windows.h>

using namespace materialtest;

namespace {

struct TimeTablePageOnScreenTest : RegisteredTableTest<RegisterTimeTables> {
    ControlHost* host = nullptr;
    unsigned savedRights = TheUser().rights;

    void SetUp() override
    {
        RegisteredTableTest::SetUp();
        static bool images = ControlHostApp()->loadImageCache() >= 0;
        (void)images;
        OpenTestDictionary();
        // The application answers questions by itself; the recorder takes them back.
        messages.listen();
        host = new ControlHost(IntRect(40, 40, 700, 600));
        TheDatabaseHooks().hasRights = [](unsigned mask) { return TheUser().hasRights(mask); };
        auto* record = new TimeRecord;
        record->name = "Straight";
        record->columnKind = 2;
        record->values.resize(2, 2, false);
        record->values.columnKey(0) = 500;
        record->values.columnKey(1) = 1000;
        record->values.rowKey(0) = 1;
        record->values.rowKey(1) = 2;
        record->values.cell(1, 1) = 90;
        times().add(record);
    }
    void TearDown() override
    {
        TheUser().rights = savedRights;
        delete host;
        PumpMessages(5);
        RegisteredTableTest::TearDown();
    }
    TimeTable& times() { return *FabricationTimesOf(*db); }
    // A real click on a tool bar button, left in the input queue: the sheet's own loop takes it after the
    // step, so that the question it opens is answered by the next step.
    static void clickTool(ToolBar* bar, int id)
    {
        const ToolButton* button = bar->item(bar->indexOf(id));
        ASSERT_NE(button, nullptr);
        IntRect r = button->rect();
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(bar->handle(), &p);
        SendMouse(0, p.x, p.y);
        SendMouse(MOUSEEVENTF_LEFTDOWN, p.x, p.y);
        SendMouse(MOUSEEVENTF_LEFTUP, p.x, p.y);
    }
    static bool toolEnabled(ToolBar* bar, int id)
    {
        const ToolButton* button = bar->item(bar->indexOf(id));
        return button && button->enabled;
    }
    // How the next questions are answered (the recorder of the fixture takes them).
    static void answerWith(int answer) { testkit::Messages chosen(answer); }
};

TEST_F(TimeTablePageOnScreenTest, LayersAreAddedUpToFourAndOneRemoved)
{
    TheUser().rights = RightsAll;
    PropertySheet sheet(host, "Suppliers and Costs", PSH_NOAPPLYNOW, false);
    auto* page = new TimeTableDialog(&sheet, times(), true, true, false, 0);
    sheet.addPage(page);
    bool addOffAtFour = false, removeOnAtFour = false;
    int copied = -1;
    auto layerCount = [&] { return page->workingCopy().values.layerCount(); };
    ModalScript script;
    script.then([&] { return page->handle() && page->layerBar() && page->layerBar()->handle(); });
    for (int i = 0; i < 3; ++i) {
        script.then([&, i] {
                  answerWith(i == 0 ? AnswerYes : AnswerNo);
                  clickTool(page->layerBar(), TimeTableDialog::ItemAddLayer);
                  return true;
              })
            .then([&, i] { return layerCount() == i + 2; });
    }
    script.then([&] {
              copied = int(page->workingCopy().values.cell(1, 1, 1));
              addOffAtFour = !toolEnabled(page->layerBar(), TimeTableDialog::ItemAddLayer);
              removeOnAtFour = toolEnabled(page->layerBar(), TimeTableDialog::ItemRemoveLayer);
              SaveScreenshot("time-table-page");
              clickTool(page->layerBar(), TimeTableDialog::ItemFirstLayer + 1);
              return true;
          })
        .then([&] { return page->shownLayer() == 1; })
        .then([&] {
            answerWith(AnswerYes);
            clickTool(page->layerBar(), TimeTableDialog::ItemRemoveLayer);
            return true;
        })
        .then([&] { return layerCount() == 3; })
        .then([&] {
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start(40, 40000);
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(copied, 90) << "Yes copies the layer shown";
    EXPECT_TRUE(addOffAtFour) << "four layers at most";
    EXPECT_TRUE(removeOnAtFour);
    const TimeRecord* saved = times().recordOrNull(1);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->values.layerCount(), 3) << "OK writes the working copy back";
    EXPECT_EQ(saved->values.cell(1, 1, 1), 0) << "the copied layer went, a zero layer moved up";
    TimeTable reread(TimeTable::FabricationInfo);
    ASSERT_TRUE(reread.load(1));
    EXPECT_EQ(reread.recordOrNull(1)->values.layerCount(), 3) << "and saves the table";
}

TEST_F(TimeTablePageOnScreenTest, WithoutRightTwoNothingChangesAndNothingIsSaved)
{
    TheUser().rights = RightMenus;
    PropertySheet sheet(host, "Suppliers and Costs", PSH_NOAPPLYNOW, false);
    auto* page = new TimeTableDialog(&sheet, times(), true, true, false, 0);
    sheet.addPage(page);
    bool readOnly = false, newOff = false, deleteOff = false, addOff = false, gridReadOnly = false;
    ModalScript script;
    script.then([&] { return page->handle() && page->layerBar() && page->grid(); })
        .then([&] {
            readOnly = page->isReadOnly();
            newOff = !IsWindowEnabled(GetDlgItem(page->handle(), TimeTableDialog::ItemNew));
            deleteOff = !IsWindowEnabled(GetDlgItem(page->handle(), TimeTableDialog::ItemDelete));
            addOff = !toolEnabled(page->layerBar(), TimeTableDialog::ItemAddLayer);
            gridReadOnly = page->grid()->readOnly();
            EXPECT_EQ(page->addLayer(false), -1);
            SaveScreenshot("time-table-page-read-only");
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(newOff);
    EXPECT_TRUE(deleteOff) << "no delete offered";
    EXPECT_TRUE(addOff);
    EXPECT_TRUE(gridReadOnly);
    EXPECT_EQ(GetFileAttributesA(path("FTimes.BRX").c_str()), INVALID_FILE_ATTRIBUTES) << "nothing saved";
}

}  // namespace
