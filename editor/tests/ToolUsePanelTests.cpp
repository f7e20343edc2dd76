// The tool use panel with real clicks on the canvas: it shows for a selection of one island and goes with
// the selection; a closed island on a layer that cuts a side becomes inside within one island and outside
// within two; "NT0" keeps the side; Apply sets the island in one undo step; Close empties the selection.

#include "EditorTestKit.h"

#include "editor/ToolUsePanel.h"
#include "framework/tests/Screenshot.h"
#include "tables/machines/LeadTable.h"
#include "tables/machines/ToolDefaults.h"

#include <gtest/gtest.h>

using namespace editortest;

namespace {

class ToolUsePanelOnScreen : public MouseModeTest {
protected:
    // Three nested squares, all outlines as they come: 0 to 300, 50 to 250 and 100 to 200.
    PartCanvas& open()
    {
        auto* part = new Part;
        part->appendIsland(KitRectangle(0, 0, 300, 300));
        part->appendIsland(KitRectangle(50, 50, 200, 200));
        part->appendIsland(KitRectangle(100, 100, 100, 100));
        return openPart(part, "tool use", ModeSelect);
    }
    // The layer chosen from the panel's list as the user's choice sends it.
    static void chooseLayer(HWND panel, const char* name)
    {
        HWND list = GetDlgItem(panel, ToolUsePanel::ItemLayerName);
        const LRESULT at = SendMessageA(list, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(name));
        ASSERT_GE(at, 0) << name;
        SendMessageA(list, CB_SETCURSEL, WPARAM(at), 0);
        SendMessageA(panel, WM_COMMAND, MAKEWPARAM(ToolUsePanel::ItemLayerName, CBN_SELCHANGE), LPARAM(list));
        PumpMessages(20);
    }
    static int shownSide(HWND panel)
    {
        return int(SendDlgItemMessageA(panel, ToolUsePanel::ItemCutSide, CB_GETCURSEL, 0, 0));
    }
};

TEST_F(ToolUsePanelOnScreen, TheCutSideFollowsHowManyIslandsHoldTheIslandAndApplySetsIt)
{
    // Closed islands of the cutting layer get a cut side.
    ToolDefaultsOf(GetDatabase()).set("CT", "", "", "", 1, 0);
    PartCanvas& c = open();
    ASSERT_NE(c.islandPanel, nullptr);
    EXPECT_FALSE(c.islandPanel->shown()) << "hidden until something is selected";

    // The middle square, inside one other.
    ClickAt(c, Point3(50, 150));
    ASSERT_EQ(c.selection.count(), 1);
    ASSERT_TRUE(c.islandPanel->shown());
    HWND panel = c.islandPanel->handle();
    chooseLayer(panel, "CT");
    EXPECT_EQ(c.islandPanel->cutSide, 1);
    EXPECT_EQ(shownSide(panel), 1);
    // "NT0" leaves the side as it was.
    chooseLayer(panel, "NT0");
    EXPECT_EQ(c.islandPanel->cutSide, 1);
    chooseLayer(panel, "CT");
    TakeScreenshot("tool_use_panel", [](int ms) { PumpMessages(ms); });
    const int steps = c.undoHistory.count();
    SendDlgItemMessageA(panel, ToolUsePanel::ItemApply, BM_CLICK, 0, 0);
    PumpMessages(30);
    EXPECT_EQ(c.undoHistory.count(), steps + 1);
    EXPECT_EQ(c.workingPart->island(1)->kind, IslandInner);
    EXPECT_FALSE(c.workingPart->island(1)->needsReversal());

    // The inner square, inside two: outside again. A click elsewhere takes the selection along.
    ClickAt(c, Point3(100, 150));
    ASSERT_EQ(c.selection.count(), 1);
    EXPECT_EQ(c.selection.at(0)->island, c.workingPart->island(2));
    chooseLayer(panel, "CT");
    EXPECT_EQ(c.islandPanel->cutSide, 2);
    EXPECT_EQ(c.workingPart->island(1)->kind, IslandInner) << "the panel changes nothing before Apply";

    // Close hides the panel and empties the selection.
    SendDlgItemMessageA(panel, ToolUsePanel::ItemClose, BM_CLICK, 0, 0);
    PumpMessages(30);
    EXPECT_FALSE(c.islandPanel->shown());
    EXPECT_EQ(c.selection.count(), 0);
}

// The layer's lead set gives the lead of the side worked out; another side chosen takes that side's lead of
// the set, and Apply builds it on the island.
TEST_F(ToolUsePanelOnScreen, TheLeadSetGivesTheLeadOfTheCutSide)
{
    LeadTable& leads = LeadsOf(GetDatabase());
    auto* set = new LeadSet("Panel set");
    set->innerLead.inKind = 1;
    set->innerLead.inLength = 7;
    set->outerLead.inKind = 1;
    set->outerLead.inLength = 9;
    const int at = leads.insertSet(set, -1);
    ToolDefaultsOf(GetDatabase()).set("CT", "Panel set", "", "", 1, 0);
    PartCanvas& c = open();
    ClickAt(c, Point3(50, 150));
    ASSERT_TRUE(c.islandPanel->shown());
    HWND panel = c.islandPanel->handle();
    chooseLayer(panel, "CT");
    EXPECT_EQ(c.islandPanel->leadIndex, at);
    EXPECT_EQ(c.islandPanel->cutSide, 1);
    EXPECT_DOUBLE_EQ(c.islandPanel->lead.inLength, 7);
    HWND sides = GetDlgItem(panel, ToolUsePanel::ItemCutSide);
    SendMessageA(sides, CB_SETCURSEL, 2, 0);
    SendMessageA(panel, WM_COMMAND, MAKEWPARAM(ToolUsePanel::ItemCutSide, CBN_SELCHANGE), LPARAM(sides));
    PumpMessages(20);
    EXPECT_DOUBLE_EQ(c.islandPanel->lead.inLength, 9);
    SendDlgItemMessageA(panel, ToolUsePanel::ItemApply, BM_CLICK, 0, 0);
    PumpMessages(30);
    Island* island = c.workingPart->island(1);
    EXPECT_EQ(island->kind, IslandOuter);
    EXPECT_DOUBLE_EQ(island->lead.inLength, 9);
    EXPECT_GT(island->pathCount(), 1) << "a lead-in path was built";
    leads.removeSet(at);
    ToolDefaultsOf(GetDatabase()).set("CT", "", "", "", 1, 0);
}

TEST_F(ToolUsePanelOnScreen, TheSelectionEmptiedHidesThePanel)
{
    PartCanvas& c = open();
    ClickAt(c, Point3(0, 150));
    ASSERT_TRUE(c.islandPanel->shown());
    EXPECT_STREQ(c.islandPanel->pathName.c_str(), "CT");
    ClickAt(c, Point3(150, 150));   // the middle of the inner square: nothing near
    EXPECT_EQ(c.selection.count(), 0);
    EXPECT_FALSE(c.islandPanel->shown());
}

}  // namespace
