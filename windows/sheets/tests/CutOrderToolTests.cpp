// The cut order tool on the recording view: clicks number the items in turn, a right click moves the place
// the numbering goes on from, the current item clicked again changes nothing, every label has one box
// size, and a new activation starts from the first place again.

#include "windows/sheets/tests/SheetTestKit.h"

#include "windows/sheets/CutOrderTool.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using sheettest::RecordingSheetView;
using sheettest::SheetViewHost;
using sheettest::TestItems;

std::vector<Extent> RowOfBoxes(int count, double size, double gap)
{
    std::vector<Extent> boxes;
    for (int i = 0; i < count; ++i)
        boxes.push_back(Extent::fromBounds(20 + i * (size + gap), 150, 20 + i * (size + gap) + size, 150 + size));
    return boxes;
}

class CutOrderToolOnScreen : public sheettest::SheetViewTest {
protected:
    void SetUp() override
    {
        SheetViewTest::SetUp();
        host = std::make_unique<SheetViewHost>(Extent::fromBounds(0, 0, 600, 400));
        items.install(view());
        tool = new CutOrderTool(&view(), ToolCutOrder);
        view().selectTool(view().appendTool(tool));
        view().clearLog();
    }
    void TearDown() override
    {
        host.reset();
        SheetViewTest::TearDown();
    }
    RecordingSheetView& view() { return host->view(); }
    // The item's box centre, as the pointer reaches it.
    Point3 at(int item) const { return host->world(host->client(items.boxes[item].centre())); }
    void clickItem(int item, int button = ButtonLeft)
    {
        host->move(at(item));
        host->click(button, at(item));
    }
    std::vector<std::string> changes() const
    {
        std::vector<std::string> out;
        for (size_t i = 0; i < host->view().notices.size(); ++i) {
            const int op = host->view().notices[i].opcode;
            if (op == OpOpenChange || op == OpMove || op == OpCloseChange)
                out.push_back(host->view().log[i]);
        }
        return out;
    }

    TestItems items{RowOfBoxes(5, 80, 30)};
    std::unique_ptr<SheetViewHost> host;
    CutOrderTool* tool = nullptr;   // the view's
};

} // namespace

TEST_F(CutOrderToolOnScreen, ClicksNumberTheItemsInTurnAndARightClickMovesThePlaceToGoOnFrom)
{
    EXPECT_EQ(tool->currentPosition(), 5) << "no current item in range after activation";
    clickItem(3);
    clickItem(1);
    clickItem(4);
    // Item 3 is cut first, then 1, then 4; the rest keep their order behind them.
    EXPECT_EQ(items.order, (std::vector<int>{3, 1, 4, 0, 2}));
    EXPECT_EQ(changes(), (std::vector<std::string>{"60 Cut Order", "50 3 to 0", "61 1", "60 Cut Order", "50 2 to 1",
                                                   "61 1", "60 Cut Order", "50 4 to 2", "61 1"}));
    EXPECT_EQ(tool->currentPosition(), 2);

    // A right click on the item numbered 2, then a click on another: that one becomes number 3.
    clickItem(1, ButtonRight);
    EXPECT_EQ(tool->currentPosition(), 1);
    view().clearLog();
    clickItem(2);
    EXPECT_EQ(items.order, (std::vector<int>{3, 1, 2, 4, 0}));
    EXPECT_EQ(changes(), (std::vector<std::string>{"60 Cut Order", "50 4 to 2", "61 1"}));

    // The current item clicked again opens no change; nor does a click beside every item.
    view().clearLog();
    clickItem(2);
    host->move(Point3(300, 350));
    host->click(ButtonLeft, Point3(300, 350));
    EXPECT_TRUE(changes().empty());
    EXPECT_EQ(items.order, (std::vector<int>{3, 1, 2, 4, 0}));
}

TEST_F(CutOrderToolOnScreen, ANewActivationStartsFromTheFirstPlaceAgain)
{
    clickItem(2);
    clickItem(4);
    EXPECT_EQ(items.order, (std::vector<int>{2, 4, 0, 1, 3}));
    view().selectTool(-1);
    EXPECT_EQ(tool->currentPosition(), -1);
    view().selectTool(0);
    view().clearLog();
    clickItem(1);
    EXPECT_EQ(items.order, (std::vector<int>{1, 2, 4, 0, 3}));
    EXPECT_EQ(changes(), (std::vector<std::string>{"60 Cut Order", "50 3 to 0", "61 1"}));
}

TEST_F(CutOrderToolOnScreen, HoveringAnItemAsksWithTenPixelsAndShowsTheCutOrderCursor)
{
    host->move(at(0));
    const ToolNotice* asked = nullptr;
    for (const ToolNotice& n : view().notices)
        if (n.opcode == OpCutOrderItemAt)
            asked = &n;
    ASSERT_NE(asked, nullptr);
    ASSERT_TRUE(asked->tolerance.has_value());
    EXPECT_NEAR(*asked->tolerance, tool->pixelsToWorld(10, true), 1e-12);
    EXPECT_EQ(tool->hoverIndex(), 0);
    EXPECT_NE(view().shownCursor(), tool->defaultCursor());
    host->move(Point3(300, 350));
    EXPECT_EQ(tool->hoverIndex(), -1);
    EXPECT_EQ(view().shownCursor(), tool->defaultCursor());
}

TEST_F(CutOrderToolOnScreen, LabelsOfOneAndOfAThousandHaveOneBoxSize)
{
    TestItems many(RowOfBoxes(1000, 0.5, 0.1));
    many.install(view());
    IntRect first, thousandth;
    ASSERT_EQ(tool->drawLabel(0, CutOrderTool::otherColour(), &first), 1);
    ASSERT_EQ(tool->drawLabel(999, CutOrderTool::otherColour(), &thousandth), 1);
    EXPECT_EQ(first.width(), thousandth.width());
    EXPECT_EQ(first.height(), thousandth.height());
    EXPECT_GT(first.width(), 8);
    EXPECT_EQ(tool->drawLabel(1000, CutOrderTool::otherColour()), 0) << "no such item";
    EXPECT_EQ(tool->drawLabel(-1, CutOrderTool::otherColour()), 0);
    items.install(view());
}
