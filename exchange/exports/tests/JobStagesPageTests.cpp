// The job stages page on the test display: an empty list leaves only New, the first stage does not move
// up, moving and the definition choice reach the caller's list on OK and not on Cancel.

#include "exchange/exports/JobStagesPage.h"
#include "exchange/exports/tests/ExportTestKit.h"

#include "controls/PropertySheet.h"
#include "controls/tests/ControlHost.h"
#include "controls/tests/RealInput.h"
#include "controls/tests/SheetScript.h"
#include "framework/tests/ModalScript.h"

#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace exporttest {
namespace {

// Tests that show the page collect what they need inside the script, while the window exists, and
// check it after RunSheet returns.
class JobStagesPageTest : public ExportTest {
protected:
    void SetUp() override
    {
        ControlHostApp();
        OpenTestDictionary();
        ExportTest::SetUp();
    }
    static DatedRecord Stage(const char* name)
    {
        DatedRecord stage;
        stage.name = name;
        return stage;
    }
    // Maps control ids to their enabled state. IsWindowEnabled gives FALSE for a null handle, so a
    // control missing from the page reads as disabled.
    static std::map<int, bool> States(HWND page)
    {
        std::map<int, bool> states;
        for (int id : {5567, 5568, 5569, 5570, 5581, 5571, 5576, 5620, 5572, 5573, 5574, 5575, 5578})
            states[id] = IsWindowEnabled(GetDlgItem(page, id)) != FALSE;
        return states;
    }
};

TEST_F(JobStagesPageTest, EmptyListLeavesOnlyNewOnScreen)
{
    CursorList<DatedRecord> stages;
    PropertySheet sheet(nullptr, "Stages", PSH_NOAPPLYNOW, false);
    auto* page = new JobStagesPage(&sheet, stages);
    sheet.addPage(page);
    std::map<int, bool> states;
    RunSheet(sheet, {Once([&] {
                 states = States(page->handle());
                 SaveScreenshot("job-stages-empty");
             })},
             PSBTN_CANCEL);
    EXPECT_TRUE(states[JobStagesPage::ItemNew]);
    for (auto [id, on] : states) {
        // The list control is left out because this test makes no demand on its state.
        if (id != JobStagesPage::ItemNew && id != JobStagesPage::ItemList)
            EXPECT_FALSE(on) << id;
    }
}

TEST_F(JobStagesPageTest, FirstStageStaysAndMovesReachTheListOnOkOnScreen)
{
    // The one saved definition, which the page should offer as ITEMS.IEX.
    ExportSettings items(ExportKindItem, "ITEMS");
    column(items, ItemName);
    ASSERT_EQ(items.save(), 1);
    CursorList<DatedRecord> stages;
    for (const char* name : {"Cut", "Folded", "Delivered"})
        stages.insertAt(Stage(name));
    // Matches no saved definition. Cancel has to leave it in place, while OK has to store the
    // stage with an empty name.
    stages.at(0).exportName = "GONE.IEX";
    // Cancel goes first because it must leave the list as it was; after OK the order has changed
    // and the second pass would start from other stages.
    for (int button : {PSBTN_CANCEL, PSBTN_OK}) {
        PropertySheet sheet(nullptr, "Stages", PSH_NOAPPLYNOW, false);
        auto* page = new JobStagesPage(&sheet, stages);
        sheet.addPage(page);
        std::map<int, bool> before, after;
        // Starts as true so that the check below fails if the script never reaches the step that
        // clears it.
        bool upMoved = true;
        RunSheet(sheet,
                 {Once([&] {
                      before = States(page->handle());
                      QueueClickOnItem(page->handle(), JobStagesPage::ItemUp);
                  }),
                  [&] {
                      // A refused move changes nothing that could be waited for, so the click gets
                      // a fixed time to arrive before the states are read again.
                      PumpFor(100);
                      after = States(page->handle());
                      upMoved = page->selected != 0;
                      // The step after this one waits until the selection has followed the stage
                      // from 0 to 1.
                      QueueClickOnItem(page->handle(), JobStagesPage::ItemDown);
                      return true;
                  },
                  [&] { return page->selected == 1; },
                  Once([&] { SaveScreenshot("job-stages-moved"); })},
                 button);
        if (button == PSBTN_CANCEL)
            EXPECT_STREQ(stages.at(0).exportName.c_str(), "GONE.IEX") << "Cancel leaves the list alone";
        EXPECT_FALSE(before[JobStagesPage::ItemUp]) << "the first stage cannot go up";
        EXPECT_TRUE(before[JobStagesPage::ItemDown]);
        EXPECT_EQ(before, after) << "a refused move leaves every button as it was";
        EXPECT_FALSE(upMoved);
        // Has to stop the test when it fails, since the next line reads the first entry.
        ASSERT_EQ(page->offered.size(), 1u);
        EXPECT_STREQ(page->offered[0].c_str(), "ITEMS.IEX");
    }
    // One move down on Cut, Folded, Delivered gives Folded, Cut, Delivered, so the stage that held
    // GONE.IEX is now at 1.
    ASSERT_EQ(stages.count(), 3);
    EXPECT_STREQ(stages.at(0).name.c_str(), "Folded");
    EXPECT_STREQ(stages.at(1).name.c_str(), "Cut");
    EXPECT_TRUE(stages.at(1).exportName.isEmpty()) << "a definition no longer offered is cleared once stored";
}

// Drives the page's list without showing the sheet. Only and Second become Second and Only after
// the move up, Second is renamed First, and two deletions follow the selection until the working
// list is empty and selected is -1.
TEST_F(JobStagesPageTest, ListCommandsWithoutAWindow)
{
    CursorList<DatedRecord> stages;
    stages.insertAt(Stage("Only"));
    PropertySheet sheet(nullptr, "Stages", PSH_NOAPPLYNOW, false);
    JobStagesPage page(&sheet, stages);
    page.addStage(String("Second"));
    EXPECT_EQ(page.selected, 1);
    EXPECT_FALSE(page.move(1)) << "the last stage cannot go down";
    EXPECT_TRUE(page.move(-1));
    EXPECT_STREQ(page.working.at(0).name.c_str(), "Second");
    page.renameSelected(String("First"));
    page.deleteSelected();
    page.deleteSelected();
    EXPECT_EQ(page.selected, -1);
    EXPECT_EQ(stages.count(), 1) << "the caller's list waits for OK";
}

} // namespace
} // namespace exporttest
