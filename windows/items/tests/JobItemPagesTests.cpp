// The job item pages and their attachment grids: the stacked layout by weights, the rows' labels, what the
// pages show for a job item with and without an item object, the focus hand-over and its change notice,
// and that nothing reaches the job item before the page is saved.

#include "windows/items/AttachmentGrids.h"
#include "windows/items/JobItemPages.h"

#include "ItemWindowsTestKit.h"
#include "controls/Button.h"
#include "controls/MultiboxCell.h"
#include "controls/tests/ControlHost.h"
#include "items/model/Item.h"
#include "jobs/JobItem.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/DamperReference.h"
#include "tables/components/SeamReference.h"
#include "tables/materials/MaterialPickers.h"
#include "windows/items/ItemOptionGrid.h"
#include "windows/items/ParameterGrid.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(StackGridRects, WeightsShareTheHeightAndTheLeftoverWidensTheGaps)
{
    const IntRect client(0, 0, 300, 200);
    struct Case {
        std::array<int, 5> weights;
        int gap;
        int margin;
        std::array<IntRect, 5> rects;
    };
    const Case cases[] = {
        // 200 - 4 gaps of 2 = 192 over 17 shares of 11: 187 used, 5 left, each gap 2 + 5 / 5.
        {{7, 3, 3, 2, 2}, 2, 6,
         {IntRect(0, 0, 294, 77), IntRect(0, 80, 294, 113), IntRect(0, 116, 294, 149), IntRect(0, 152, 294, 174),
          IntRect(0, 177, 294, 199)}},
        // Dampers without seams: their own weight-2 share, the hidden grids empty.
        {{7, 0, 0, 0, 2}, 2, 6, {IntRect(0, 0, 294, 154), IntRect(), IntRect(), IntRect(), IntRect(0, 156, 294, 200)}},
        // Without parameter lists: no margin, the connectors alone take the height.
        {{0, 0, 3, 0, 0}, 2, 0, {IntRect(), IntRect(), IntRect(0, 0, 300, 198), IntRect(), IntRect()}},
        // Nothing to show.
        {{0, 0, 0, 0, 0}, 2, 6, {}},
    };
    for (const Case& c : cases) {
        const std::array<IntRect, 5> rects = StackGridRects(c.weights, client, c.gap, c.margin);
        for (size_t i = 0; i < 5; ++i)
            EXPECT_TRUE(rects[i].equals(c.rects[i]))
                << c.weights[0] << c.weights[4] << " grid " << i << ": " << rects[i].left << "," << rects[i].top
                << "," << rects[i].right << "," << rects[i].bottom;
    }
}

TEST(AttachmentRowLabels, TheLabelComesFirstWithTwoBlanks)
{
    EXPECT_STREQ(AttachmentRowLabel(String("Body"), 'S', 0).c_str(), "Body  S1");
    EXPECT_STREQ(AttachmentRowLabel(String(""), 'D', 2).c_str(), "D3");
}

// A job item with two connectors and a damper but no seams, and no item object.
void FitJobItem(JobItem& item)
{
    item.parameterValues = {400, 300};
    item.connectors.insertAt(new ConnectorReference(0, "Main", 2));
    item.connectors.insertAt(new ConnectorReference(0, "Branch", 2));
    item.dampers.insertAt(new DamperReference(0, 0, "Main"));
}

// Counts the pages' change notices that reach the host.
struct NoticeCounter {
    int onNotice(WindowMessage&)
    {
        ++count;
        return 1;
    }
    int count = 0;
};

class JobItemPagesOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        itemtests::RegisterItemWindowTestClasses();
        host = std::make_unique<ControlHost>(IntRect(20, 20, 520, 420));
        host->addHandler(&notices, &NoticeCounter::onNotice, MsgJobItemPageChanged);
    }
    void TearDown() override { host.reset(); }

    JobItemAttachmentsPage* attachmentsPage(JobItem* item, bool withoutParameterLists)
    {
        auto* page = new JobItemAttachmentsPage(host.get(), LayoutRule::constructWithRect(IntRect(0, 0, 480, 360)),
                                                item, withoutParameterLists, false);
        page->show(SW_SHOW);
        return page;
    }
    JobItemSidesPage* sidesPage(JobItem* item)
    {
        auto* page = new JobItemSidesPage(host.get(), LayoutRule::constructWithRect(IntRect(0, 0, 480, 360)), item,
                                          false);
        page->show(SW_SHOW);
        return page;
    }

    JobItem jobItem;
    NoticeCounter notices;
    std::unique_ptr<ControlHost> host;
};

TEST_F(JobItemPagesOnScreen, AJobItemWithoutItemObjectShowsItsValuesAndHidesTheEmptyGrids)
{
    FitJobItem(jobItem);
    JobItemAttachmentsPage* page = attachmentsPage(&jobItem, false);
    PumpMessages(20);
    EXPECT_TRUE(page->parameterGrid()->isListMode());
    EXPECT_EQ(page->parameterGrid()->rowCount(), 3);   // two values and the add row
    EXPECT_EQ(page->weights(), (std::array<int, 5>{7, 0, 3, 0, 2}));
    EXPECT_FALSE(IsWindowVisible(page->optionGrid()->handle()));
    EXPECT_FALSE(IsWindowVisible(page->seamGrid()->handle()));
    EXPECT_TRUE(IsWindowVisible(page->damperGrid()->handle()));
    EXPECT_EQ(page->connectorGrid()->rowCount(), 2);
    String label;
    page->connectorGrid()->cell(0, 1)->text(label);
    EXPECT_STREQ(label.c_str(), "Branch C2");
    page->damperGrid()->cell(0, 0)->text(label);
    EXPECT_STREQ(label.c_str(), "Main  D1");
    RECT damper{}, connector{};
    GetWindowRect(page->damperGrid()->handle(), &damper);
    GetWindowRect(page->connectorGrid()->handle(), &connector);
    // Weights 3 and 2 of one share.
    EXPECT_EQ((connector.bottom - connector.top) * 2, (damper.bottom - damper.top) * 3);
    Screenshot("job_item_attachments_page");

    // Everything empty: nothing shown, and validation passes.
    JobItem bare;
    page->setJobItem(&bare);
    EXPECT_EQ(page->validate(), 1);
    page->setJobItem(nullptr);
    EXPECT_EQ(page->weights(), (std::array<int, 5>{}));
    for (Control* grid : page->grids())
        EXPECT_FALSE(IsWindowVisible(grid->handle()));
    EXPECT_EQ(page->validate(), 1);
    EXPECT_EQ(page->save(), 0);
}

TEST_F(JobItemPagesOnScreen, PickingARecordMarksTheUsersChoiceButOnlySaveWritesTheIndex)
{
    FitJobItem(jobItem);
    JobItemAttachmentsPage* page = attachmentsPage(&jobItem, true);
    PumpMessages(20);
    ConnectorGrid* grid = page->connectorGrid();
    ASSERT_EQ(grid->rowCount(), 2);
    ASSERT_EQ(grid->columnCount(), 3);
    grid->cell(1, 1)->intValue = 3;
    EXPECT_EQ(jobItem.connectors.at(1)->connectorIndex, 0) << "nothing before the page is saved";
    // The picker's change notice: the row becomes the user's choice, its check shows it.
    SendMessageA(grid->handle(), MsgCellChanged, 1, 1);
    EXPECT_EQ(jobItem.connectors.at(1)->chosenByUser, 1);
    EXPECT_TRUE(dynamic_cast<CheckCell*>(grid->cell(2, 1))->isChecked());
    EXPECT_EQ(jobItem.connectors.at(0)->chosenByUser, 0);
    // A click on a check is no pick.
    SendMessageA(grid->handle(), MsgCellChanged, 2, 0);
    EXPECT_EQ(jobItem.connectors.at(0)->chosenByUser, 0);
    grid->cell(1, 0)->intValue = 2;
    ASSERT_EQ(page->save(), 1);
    EXPECT_EQ(jobItem.connectors.at(0)->connectorIndex, 2);

    // Read-only: no check column and shut pickers.
    page->connectorGrid()->setOwner(&jobItem, true);
    EXPECT_EQ(grid->columnCount(), 2);
    EXPECT_FALSE(grid->cell(1, 0)->isEnabled());
}

TEST_F(JobItemPagesOnScreen, FocusGoesToTheFieldsGridsAndStepsThroughTheGridsWithANotice)
{
    FitJobItem(jobItem);
    jobItem.seams.insertAt(new SeamReference(0, 0, 1, "Body"));
    JobItemAttachmentsPage* page = attachmentsPage(&jobItem, false);
    PumpMessages(20);
    struct Case {
        int code;
        Control* grid;
    };
    const Case cases[] = {{PageFieldParameters, page->parameterGrid()}, {PageFieldConnectors, page->connectorGrid()},
                          {PageFieldSeams, page->seamGrid()}, {PageFieldDampers, page->damperGrid()}};
    for (const Case& c : cases) {
        EXPECT_EQ(page->focusField(c.code), -1);
        PumpMessages(10);
        EXPECT_TRUE(c.grid->hasFocus(true)) << c.code;
        Window* editor = nullptr;
        int code = 0;
        EXPECT_EQ(page->focusedCell(editor, code), 1) << c.code;
        EXPECT_EQ(code, c.code);
    }
    EXPECT_EQ(page->focusField(17), -1);

    // The order is parameters, options, connectors, seams, dampers; past the last wraps to the first.
    EXPECT_EQ(page->grids().count(), 5);
    notices.count = 0;
    EXPECT_EQ(page->nextControl(page->damperGrid(), true), page->parameterGrid());
    EXPECT_EQ(page->nextControl(page->damperGrid(), false), nullptr);
    EXPECT_EQ(page->previousControl(page->connectorGrid(), false), page->optionGrid());
    EXPECT_EQ(notices.count, 3);

    // Without parameter lists the connector grid takes the focus and the grids the whole width.
    JobItemAttachmentsPage* bare = attachmentsPage(&jobItem, true);
    PumpMessages(20);
    bare->setFocus();
    PumpMessages(10);
    EXPECT_TRUE(bare->connectorGrid()->hasFocus(true));
    RECT client{}, grid{};
    GetClientRect(bare->handle(), &client);
    GetWindowRect(bare->connectorGrid()->handle(), &grid);
    EXPECT_EQ(grid.right - grid.left, client.right);
}

TEST_F(JobItemPagesOnScreen, TheSidesPageWritesOnSaveAndNoticesSideClicksOnlyWithAnItemObject)
{
    jobItem.secondPassEnabled = 1;
    jobItem.firstPassSide = JobItemSidesPage::InsideSide;
    jobItem.secondPassSide = JobItemSidesPage::OutsideSide;
    jobItem.secondPassConnectors.insertAt(new ConnectorReference(0, "Outer", 2));
    jobItem.secondPassSeams.insertAt(new SeamReference(0, 0, 1, "Outer"));
    JobItemSidesPage* page = sidesPage(&jobItem);
    PumpMessages(20);
    EXPECT_EQ(page->sideChoice(0)->selection(), 0);
    EXPECT_EQ(page->sideChoice(1)->selection(), 1);
    EXPECT_EQ(page->connectorGrid()->rowCount(), 1);
    EXPECT_EQ(page->seamGrid()->rowCount(), 1);
    EXPECT_EQ(page->focusOrder().count(), 6);
    Screenshot("job_item_sides_page");

    // No item object: a click changes the choice but tells nobody.
    notices.count = 0;
    SendMessageA(page->sideChoice(0)->button(1)->handle(), BM_CLICK, 0, 0);
    PumpMessages(10);
    EXPECT_EQ(page->sideChoice(0)->selection(), 1);
    EXPECT_EQ(notices.count, 0);
    EXPECT_EQ(jobItem.firstPassSide, JobItemSidesPage::InsideSide) << "nothing before the page is saved";

    // No job item shown: saving writes nothing.
    page->setJobItem(nullptr);
    EXPECT_EQ(page->save(), 0);
    EXPECT_EQ(jobItem.firstPassSide, JobItemSidesPage::InsideSide);
    page->setJobItem(&jobItem);
    ASSERT_EQ(page->save(), 1);
    EXPECT_EQ(jobItem.firstPassSide, JobItemSidesPage::OutsideSide);
    EXPECT_EQ(jobItem.secondPassSide, JobItemSidesPage::OutsideSide);

    // With an item object the click is told.
    jobItem.setItem(itemtests::MakeFixtureFitting(1010, 40));
    SendMessageA(page->sideChoice(1)->button(0)->handle(), BM_CLICK, 0, 0);
    PumpMessages(10);
    EXPECT_EQ(notices.count, 1);
    EXPECT_EQ(page->nextControl(page->seamGrid(), true), page->materialChoice(0));
    EXPECT_EQ(notices.count, 2);
}

}  // namespace
