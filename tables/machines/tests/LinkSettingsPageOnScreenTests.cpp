// The chain and bridge settings page on the test display, driven by control id: which group shows which
// record, the field checks, what OK and Cancel leave in the records, and the page without the right to
// change tables. With SCREENSHOT_DIR set the page of both records is photographed.

#include "MachineScreenKit.h"

#include "controls/PropertySheet.h"
#include "tables/machines/LinkSettingsDialog.h"

#include <prsht.h>

#include <cstdlib>
#include <string>

using namespace machinetest;

namespace {

// Gives each test two records with four different numbers, 3.0, 0.25, 4.0 and 0.75, so a field
// that shows the wrong record or the wrong value is noticed. runPage does the driving; the small
// static helpers read the state of single controls.
class LinkSettingsPageOnScreen : public MachinePageTest {
protected:
    void SetUp() override
    {
        MachinePageTest::SetUp();
        chain.size = 3.0;
        chain.overcut = 0.25;
        bridge.size = 4.0;
        bridge.overcut = 0.75;
    }
    // The page on the records, with the step run while it shows; the step answers the button that ends it.
    void runPage(ChainSettings* c, BridgeSettings* b, const std::function<int(HWND)>& step)
    {
        PropertySheet sheet(&host, "Links", PSH_NOAPPLYNOW, false);
        // Made with new and handed to the sheet; the test never deletes it. The script uses the
        // pointer while the sheet runs.
        auto* page = new LinkSettingsDialog(&sheet, c, b);
        sheet.addPage(page);
        ModalScript script;
        // The handle is null until the page's window has been made, and controls on a page not yet
        // visible would all count as hidden.
        script.then([&] { return page->handle() != nullptr && IsWindowVisible(page->handle()); });
        script.then([&] {
            // The step looks at the page before a button is pressed, since the controls may be
            // gone afterwards. A negative answer would press nothing and report this script step
            // as not done.
            const int button = step(page->handle());
            if (button >= 0)
                sheet.pressButton(button);
            return button >= 0;
        });
        // A refused OK leaves the sheet open: it is cancelled then.
        script.then([&] {
            // After an accepted OK or a Cancel there is no page window left and nothing to press.
            // Without this step a refused OK would keep run from returning.
            if (IsWindow(page->handle()))
                sheet.pressButton(PSBTN_CANCEL);
            return true;
        });
        // The script has to be started first, because run does not return until the sheet is
        // closed.
        script.start();
        sheet.run(1);
        EXPECT_FALSE(script.timedOut());
    }
    // A control that does not exist has a null handle and counts as not visible, the same as a
    // hidden one.
    static bool shown(HWND page, int id) { return IsWindowVisible(GetDlgItem(page, id)) != FALSE; }
    // Screen coordinates, good for comparing two controls of the same page but not for fixed
    // numbers.
    static int top(HWND page, int id)
    {
        RECT r{};
        GetWindowRect(GetDlgItem(page, id), &r);
        return r.top;
    }
    // Text that is not a number reads as 0, as does an empty field; the fixture's values are all
    // different from 0, so that cannot pass for a right answer.
    static double number(HWND page, int id)
    {
        char text[64] = {};
        GetDlgItemTextA(page, id, text, sizeof text);
        return std::atof(text);
    }
    // Looks at the edit style and not at whether the control is enabled: a read-only field can
    // still be selected and copied from.
    static bool readOnly(HWND page, int id)
    {
        return (GetWindowLongA(GetDlgItem(page, id), GWL_STYLE) & ES_READONLY) != 0;
    }

    ChainSettings chain;
    BridgeSettings bridge;
};

using Page = LinkSettingsDialog;

// With only a bridge record the bridge group moves up to where the chain group would be. What the
// page shows is collected inside the step and checked after the sheet has closed.
TEST_F(LinkSettingsPageOnScreen, OneBridgeLinkShowsInTheUpperGroupAndCancelChangesNothing)
{
    bool chainHidden = false, bridgeShown = false, upper = false;
    double size = 0, overcut = 0;
    runPage(nullptr, &bridge, [&](HWND h) {
        chainHidden = !shown(h, Page::ItemChainGroup) && !shown(h, Page::ItemChainSize) &&
                      !shown(h, Page::ItemChainOvercutLabel);
        bridgeShown = shown(h, Page::ItemBridgeGroup) && shown(h, Page::ItemBridgeSize) &&
                      shown(h, Page::ItemBridgeOvercut);
        // A hidden window keeps its rectangle, so the unseen chain controls still tell where the
        // upper group belongs.
        upper = top(h, Page::ItemBridgeGroup) == top(h, Page::ItemChainGroup) &&
                top(h, Page::ItemBridgeOvercut) == top(h, Page::ItemChainOvercut);
        size = number(h, Page::ItemBridgeSize);
        overcut = number(h, Page::ItemBridgeOvercut);
        // Gives Cancel something to throw away; without a changed field the check of bridge.size
        // below would prove nothing.
        SetDlgItemTextA(h, Page::ItemBridgeSize, "9");
        return PSBTN_CANCEL;
    });
    EXPECT_TRUE(chainHidden) << "nothing of the chain group";
    EXPECT_TRUE(bridgeShown);
    EXPECT_TRUE(upper) << "the bridge group in the chain group's place";
    EXPECT_DOUBLE_EQ(size, 4.0);
    EXPECT_DOUBLE_EQ(overcut, 0.75);
    EXPECT_EQ(bridge.size, 4.0) << "Cancel";
    EXPECT_EQ(bridge.overcut, 0.75);
}

TEST_F(LinkSettingsPageOnScreen, OkTakesANegativeOvercutAndRefusesANegativeSize)
{
    struct Case {
        const char* size;
        const char* overcut;
        bool taken;
    };
    for (const Case& c : {Case{"5", "-1.5", true}, Case{"-1", "0.1", false}}) {
        // A new record for each case, so the values taken in the first do not reach the second.
        ChainSettings record;
        record.size = 3.0;
        record.overcut = 0.25;
        bool bridgeHidden = false;
        runPage(&record, nullptr, [&](HWND h) {
            bridgeHidden = !shown(h, Page::ItemBridgeGroup) && !shown(h, Page::ItemBridgeSize);
            SetDlgItemTextA(h, Page::ItemChainSize, c.size);
            SetDlgItemTextA(h, Page::ItemChainOvercut, c.overcut);
            return PSBTN_OK;
        });
        EXPECT_TRUE(bridgeHidden);
        EXPECT_EQ(record.size, c.taken ? 5.0 : 3.0) << c.size;
        EXPECT_EQ(record.overcut, c.taken ? -1.5 : 0.25) << c.size;
    }
    EXPECT_EQ(bridge.size, 4.0) << "only the link's own record";
}

// Runs the page twice, with and without the right to change tables. All four fields must turn
// read-only without it, while the values shown stay the same, and OK with nothing typed must leave
// the records as they were.
TEST_F(LinkSettingsPageOnScreen, BothRecordsShowOneAGroupAndWithoutTheRightTheFieldsAreReadOnly)
{
    for (bool right : {true, false}) {
        // The right is shared state outside this loop, which is why it is put back to true at the
        // end of the test.
        mayChange() = right;
        int readOnlyFields = 0;
        double values[4] = {};
        runPage(&chain, &bridge, [&](HWND h) {
            const int ids[] = {Page::ItemChainSize, Page::ItemChainOvercut, Page::ItemBridgeSize, Page::ItemBridgeOvercut};
            for (int i = 0; i < 4; ++i) {
                readOnlyFields += readOnly(h, ids[i]) ? 1 : 0;
                values[i] = number(h, ids[i]);
            }
            // One picture is enough, taken in the pass where the fields can be edited.
            if (right)
                SaveScreenshot("link_settings_page");
            return PSBTN_OK;
        });
        EXPECT_EQ(readOnlyFields, right ? 0 : 4);
        EXPECT_DOUBLE_EQ(values[0], 3.0);
        EXPECT_DOUBLE_EQ(values[1], 0.25);
        EXPECT_DOUBLE_EQ(values[2], 4.0);
        EXPECT_DOUBLE_EQ(values[3], 0.75);
        EXPECT_EQ(chain.size, 3.0);
        EXPECT_EQ(bridge.overcut, 0.75);
    }
    mayChange() = true;
}

} // namespace
