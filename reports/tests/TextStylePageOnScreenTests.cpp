// The text style page in its sheet on the test display: the style's face chosen, its width factor on the
// track bar, the bold box, and OK writing the page into the style while Cancel leaves it.

#include "controls/PropertySheet.h"
#include "controls/ScrollBar.h"
#include "database/TextStyle.h"
#include "reports/pages/TextStylePage.h"
#include "reports/tests/PageSheetKit.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <windows.h>

#include <cstdio>
#include <string>

namespace {
// The base set-up runs first, then the scroll bar hooks are installed, so each test of this
// fixture runs with both in place.
struct TextStylePageOnScreen : PageSheetOnScreen {
    void SetUp() override
    {
        PageSheetOnScreen::SetUp();
        InstallScrollBarHooks();
    }
};

// The buffer starts zeroed, so a missing control gives an empty string instead of stray bytes.
// Text beyond 127 characters is cut off.
std::string ItemText(HWND page, int id)
{
    char text[128] = {};
    GetWindowTextA(GetDlgItem(page, id), text, sizeof(text));
    return text;
}
} // namespace

TEST_F(TextStylePageOnScreen, OpensOnTheStyleAndWritesBackOnOkOnly)
{
    using P = TextStylePage;
    // Each pass builds its own style, sheet and page, so nothing the Cancel pass did can reach the
    // OK pass.
    for (int button : {PSBTN_CANCEL, PSBTN_OK}) {
        SCOPED_TRACE(button == PSBTN_OK ? "OK" : "Cancel");
        TextStyle style;
        style.face = "Tahoma";
        style.size = Point3{0.6, 1.0, 0};
        PropertySheet sheet(host.get(), "Properties", PSH_NOAPPLYNOW, false);
        auto* page = new P(&sheet, &style, nullptr);
        sheet.addPage(page);
        std::string widthShown, heightShown, faceShown, widthAfter;
        int trackAt = -1, trackAfter = -1;
        bool widthOn = false;
        // The callback only collects what the controls show. The checks come after runPage, once
        // the button has had its effect on the style.
        runPage(sheet, page, [&](HWND h) {
            widthShown = ItemText(h, P::ItemWidthText);
            heightShown = ItemText(h, P::ItemHeightText);
            char face[64] = {};
            HWND combo = GetDlgItem(h, P::ItemFace);
            // CB_GETCURSEL answers -1 when nothing is selected. The face then stays empty, which
            // leads to the skip further down.
            const LRESULT at = SendMessageA(combo, CB_GETCURSEL, 0, 0);
            if (at >= 0)
                SendMessageA(combo, CB_GETLBTEXT, WPARAM(at), reinterpret_cast<LPARAM>(face));
            faceShown = face;
            trackAt = int(SendMessageA(GetDlgItem(h, P::ItemWidth), TBM_GETPOS, 0, 0));
            widthOn = IsWindowEnabled(GetDlgItem(h, P::ItemWidth)) != 0;
            SendMessageA(GetDlgItem(h, P::ItemBold), BM_CLICK, 0, 0);
            // Two steps right on the width bar, by the keyboard.
            HWND bar = GetDlgItem(h, P::ItemWidth);
            SetFocus(bar);
            // The steps go from index 2 (/2) over 3 (/1.33) to 4 (x1), so the text must follow the
            // bar while the page is open.
            for (int i = 0; i < 2; i++) {
                SendMessageA(bar, WM_KEYDOWN, VK_RIGHT, 0);
                SendMessageA(bar, WM_KEYUP, VK_RIGHT, 0);
            }
            widthAfter = ItemText(h, P::ItemWidthText);
            trackAfter = int(SendMessageA(bar, TBM_GETPOS, 0, 0));
            if (button == PSBTN_OK)
                SaveScreenshot("text-style-page");
        }, button);
        // The stored 0.6 is shown as the nearest table entry, 0.5, written as a fraction.
        EXPECT_EQ(widthShown, "/2");
        EXPECT_EQ(heightShown, "x1");
        EXPECT_EQ(trackAt, 2);
        EXPECT_TRUE(widthOn);
        EXPECT_EQ(trackAfter, 4);
        EXPECT_EQ(widthAfter, "x1");
        // The checks above hold without the font. GTEST_SKIP returns from the whole test, so a
        // skip in the Cancel pass also leaves out the OK pass.
        if (faceShown.empty())
            GTEST_SKIP() << "the display offers no Tahoma";
        EXPECT_EQ(faceShown, "Tahoma");
        const bool ok = button == PSBTN_OK;
        EXPECT_EQ(style.bold, ok ? 1 : 0);
        // Cancel has to leave the exact 0.6, not the 0.5 the page displayed for it. OK stores the
        // factor of the last bar position.
        EXPECT_DOUBLE_EQ(style.size.x, ok ? 1.0 : 0.6);
        EXPECT_STREQ(style.face.c_str(), "Tahoma");
    }
}

TEST_F(TextStylePageOnScreen, TheAlignmentPageShowsAnUnknownAlignmentAsLeftAndChangesTheStyleOnlyOnOk)
{
    using P = TextStyleFramePage;
    for (int button : {PSBTN_CANCEL, PSBTN_OK}) {
        SCOPED_TRACE(button == PSBTN_OK ? "OK" : "Cancel");
        TextStyle style;
        // 5 is none of the known alignments -1, 0 and 1. The two switches below start at opposite
        // values, so the clicks test one turning off and the other turning on.
        style.hAlign = 5;
        style.vAlign = 1;
        style.extraFlag = 1;
        style.frame = 0;
        // The clicks below do not concern the colours. They are set to distinct values to show
        // that writing the page back leaves them alone.
        style.textColour = Colour(10, 20, 30);
        style.backColour = Colour(200, 210, 220);
        PropertySheet sheet(host.get(), "Properties", PSH_NOAPPLYNOW, false);
        auto* page = new P(&sheet, &style);
        sheet.addPage(page);
        bool leftShown = false, bottomShown = false, centredShown = false;
        runPage(sheet, page, [&](HWND h) {
            leftShown = IsDlgButtonChecked(h, P::ItemLeft) == BST_CHECKED;
            centredShown = IsDlgButtonChecked(h, P::ItemHCentred) == BST_CHECKED;
            bottomShown = IsDlgButtonChecked(h, P::ItemBottom) == BST_CHECKED;
            // Both switches turned and the vertical choice moved, as a user clicks them.
            ClickControlCentre(GetDlgItem(h, P::ItemCaptionFirst));
            ClickControlCentre(GetDlgItem(h, P::ItemFrame));
            ClickControlCentre(GetDlgItem(h, P::ItemTop));
            if (button == PSBTN_OK)
                SaveScreenshot("text-style-frame-page");
        }, button);
        EXPECT_TRUE(leftShown);
        EXPECT_FALSE(centredShown);
        EXPECT_TRUE(bottomShown);
        const bool ok = button == PSBTN_OK;
        // The horizontal buttons are never clicked, yet OK turns 5 into -1: the page writes the
        // choice it shows, and an unknown value is shown as left.
        EXPECT_EQ(style.hAlign, ok ? -1 : 5);
        // Bottom is stored as 1 and top as -1, so the click on the top button changes the sign.
        EXPECT_EQ(style.vAlign, ok ? -1 : 1);
        EXPECT_EQ(style.extraFlag, ok ? 0 : 1);
        EXPECT_EQ(style.frame, ok ? 1 : 0);
        EXPECT_EQ(style.textColour.value, Colour(10, 20, 30).value);
        EXPECT_EQ(style.backColour.value, Colour(200, 210, 220).value);
    }
}

TEST(TextStyleFramePage, ChoicesAndAlignmentsMapBothWays)
{
    struct Case {
        int32_t stored;
        int choice;
        int32_t back;
    };
    // Known values survive the round trip: 0 becomes choice 1 and then 0 again. Unknown ones do
    // not: 5 and -7 both become choice 0 and come back as -1.
    const Case cases[] = {{-1, 0, -1}, {0, 1, 0}, {1, 2, 1}, {5, 0, -1}, {-7, 0, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(TextStyleFramePage::choiceOf(c.stored), c.choice) << c.stored;
        EXPECT_EQ(TextStyleFramePage::alignOf(c.choice, 99), c.back) << c.stored;
    }
    // A choice outside 0 to 2 returns the second argument, so a caller can pass the present
    // alignment to keep it when no button is chosen.
    EXPECT_EQ(TextStyleFramePage::alignOf(3, 99), 99);
    EXPECT_EQ(TextStyleFramePage::alignOf(-1, 99), 99);
}
